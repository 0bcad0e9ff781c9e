// The object tree of one connection: owners, their types and their objects from the local index, with a filter,
// virtual rows, keys, type-ahead, drag text and a context menu. Pages of 200 objects are asked for as their rows
// come into view, each once.
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, type KeyboardEvent, type ReactNode } from "react";
import type { MesajTuru } from "../bildirim/depo";
import { agacAra, agacAraToplam, agacObjeler, agacOwnerlar, agacTipler, ddlAl, olcumKaydet } from "../cagri/sarmalayicilar";
import { arayuzMetin, objeTipiAdi } from "../dil/metin";
import { useMenuKapat } from "../ortak/menu-kapat";
import { hataMetni } from "../hata/aciklama";
import { esitGirdi, type SonGirdi } from "../depolar/son-acilanlar";
import { FAVORI_DEGISTI, favoriDegistir, favoriMi, favorileriOku } from "../depolar/favoriler";
import { govdeTipiMi, tipIkonu } from "../ortak/ikonlar";
import { objeSihirbazMenusu, ownerMenusu, tipMenusu } from "../sihirbaz/agacMenusu";
import { sihirbazAc as varsayilanSihirbaz } from "../sihirbaz/Katman";
import {
  ddlKopyasi,
  eksikSayfalar,
  FILTRE_EN_AZ,
  gosterilecekOwnerlar,
  hitSatirlari,
  onerekBul,
  onerekTamponu,
  PAY_SATIR,
  SATIR_PX,
  SAYFA_BOYU,
  satirlariKur,
  sayfaAnahtari,
  sayilariYenile,
  seciliMetin,
  surukleMetni,
  tipAnahtari,
  type AramaSatir,
  type ObjeSatir,
  type OwnerOzet,
  type Satir,
  type TipOzet,
} from "./model";
import { gorunurAralik } from "../ortak/SanalListe";
import "./agac.css";

export interface NesneAgaciOzellikleri {
  // The tree's open connection, or none (the call layer then uses the active one).
  baglanti: string | null;
  // The connected user name (decides the own-schema view).
  kullanici: string | null;
  // Makes the tree's connection the active one before an object is opened.
  etkinlestir?: () => void;
  onObjeAc: (owner: string, tip: string, ad: string, hedef?: string | null) => void;
  onMesaj: (metin: string, tur?: MesajTuru) => void;
  onVeriSorgula?: (owner: string, tablo: string) => void;
  onDerle?: (baglanti: string, owner: string, tip: string, ad: string) => void;
  onBagimliliklar?: (owner: string, tip: string, ad: string) => void;
  // From an object row (owner, type and name), a type row (owner and type) or an owner row (owner alone).
  onDisaAktar?: (owner: string, tip?: string | null, ad?: string | null) => void;
  onDdlAc?: (owner: string, tip: string, ad: string) => void;
  onTestBlogu?: (baglanti: string | null, owner: string, tip: string, ad: string) => void;
  onVeriAktar?: (owner: string, tablo: string) => void;
  // Opens a query in a new worksheet (the materialized-view logs).
  onSorguAc?: (sql: string, baslik: string) => void;
  // Wizards and approved-statement dialogs: the tree's own by default.
  sihirbazAc?: Parameters<typeof ownerMenusu>[1];
}

interface MenuOgesi {
  metin: string;
  eylem: () => void;
  baslik?: boolean;
  testid?: string;
}

const VARSAYILAN_YUKSEKLIK = 400;
const EN_FAZLA_GORUNUR_PX = 420;

const DERLENIR = new Set(["PROCEDURE", "FUNCTION", "PACKAGE", "PACKAGE BODY", "TRIGGER", "VIEW", "TYPE", "TYPE BODY"]);
const DDL_ACILIR = new Set([
  "TABLE", "VIEW", "MATERIALIZED VIEW", "SEQUENCE", "TRIGGER", "TYPE", "TYPE BODY", "PROCEDURE", "FUNCTION",
  "PACKAGE", "PACKAGE BODY", "DATABASE LINK",
]);
const ACILIR = new Set([
  "PROCEDURE", "FUNCTION", "TRIGGER", "VIEW", "TYPE", "TYPE BODY", "DATABASE LINK", "MATERIALIZED VIEW", "INDEX",
  "SYNONYM",
]);

const sayiMetni = (n: number) => n.toLocaleString(document.documentElement.lang || undefined);
const simdi = () => performance.now();
const sessiz = (p: Promise<unknown>) => void p.catch(() => {});

function sonrakiKare(f: () => void) {
  if (typeof requestAnimationFrame === "function") requestAnimationFrame(() => f());
  else setTimeout(f, 0);
}

export function NesneAgaci(o: NesneAgaciOzellikleri) {
  const { baglanti, kullanici, onMesaj } = o;
  const [ownerlar, setOwnerlar] = useState<OwnerOzet[] | null>(null);
  const [yuklemeHatasi, setYuklemeHatasi] = useState(false);
  const [acikOwnerlar, setAcikOwnerlar] = useState<ReadonlySet<string>>(new Set());
  const [acikTipler, setAcikTipler] = useState<ReadonlySet<string>>(new Set());
  const [tipler, setTipler] = useState<ReadonlyMap<string, readonly TipOzet[]>>(new Map());
  const [sayfalar, setSayfalar] = useState<ReadonlyMap<string, readonly ObjeSatir[]>>(new Map());
  const istenen = useRef(new Set<string>());
  const [filtre, setFiltre] = useState("");
  const [hitler, setHitler] = useState<{ metin: string; hitler: AramaSatir[] } | null>(null);
  const [toplam, setToplam] = useState<{ metin: string; sayi: number } | null>(null);
  const filtreNo = useRef(0);
  const [imlec, setImlec] = useState(0);
  const [secili, setSecili] = useState<ReadonlySet<number>>(new Set());
  const capa = useRef(0);
  const onerek = useRef<{ metin: string; zaman: number } | null>(null);
  const [ilerleme, setIlerleme] = useState<{ alinan: number; toplam: number } | null>(null);
  const [kaydirma, setKaydirma] = useState(0);
  const [yukseklik, setYukseklik] = useState(VARSAYILAN_YUKSEKLIK);
  const [menu, setMenu] = useState<{ x: number; y: number; ogeler: MenuOgesi[] } | null>(null);
  const listeRef = useRef<HTMLDivElement>(null);
  const kokRef = useRef<HTMLDivElement>(null);
  const canli = useRef(true);
  useEffect(() => {
    canli.current = true;
    return () => {
      canli.current = false;
    };
  }, []);

  // ---- loading ----
  const tipleriYukle = useCallback(
    async (owner: string) => {
      const t = await agacTipler(owner, baglanti);
      if (!canli.current) return;
      setTipler((m) => new Map(m).set(owner, t.map((x) => ({ tip: x.tip, sayi: Number(x.sayi) || 0 }))));
    },
    [baglanti],
  );

  useEffect(() => {
    const bas = simdi();
    agacOwnerlar<OwnerOzet[]>(baglanti).then(
      (hepsi) => {
        if (!canli.current) return;
        const liste = (Array.isArray(hepsi) ? hepsi : []).map((x) => ({ owner: String(x.owner), sayi: Number(x.sayi) || 0 }));
        const { ownerlar: g, genislet } = gosterilecekOwnerlar(liste, kullanici);
        setOwnerlar(g);
        const toplam = liste.reduce((t, x) => t + x.sayi, 0);
        sessiz(olcumKaydet("agac_acilis", Math.round(simdi() - bas), `obje=${toplam} owner=${liste.length}`));
        if (genislet) {
          setAcikOwnerlar(new Set([genislet]));
          tipleriYukle(genislet).catch(() => {});
        }
      },
      () => {
        if (canli.current) setYuklemeHatasi(true);
      },
    );
    // Loaded once per tree: the panel makes a new tree when the index changes as a whole.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  // ---- events of the window ----
  useEffect(() => {
    const senkron = (e: Event) => {
      const d = (e as CustomEvent).detail as { alinan?: number; toplam?: number } | null;
      setIlerleme(d ? { alinan: Number(d.alinan) || 0, toplam: Number(d.toplam) || 0 } : null);
    };
    const degisti = (e: Event) => {
      const d = ((e as CustomEvent).detail ?? {}) as { baglanti?: string | null; owner?: string };
      if ((d.baglanti ?? "") !== (baglanti ?? "")) return;
      const owner = d.owner;
      if (owner) {
        setSayfalar((m) => new Map([...m].filter(([k]) => !k.startsWith(`${owner}|`))));
        for (const k of [...istenen.current]) if (k.startsWith(`${owner}|`)) istenen.current.delete(k);
        setTipler((m) => {
          if (m.has(owner)) tipleriYukle(owner).catch(() => {});
          return m;
        });
      }
      agacOwnerlar<OwnerOzet[]>(baglanti).then(
        (yeni) => {
          if (!canli.current || !Array.isArray(yeni)) return;
          setOwnerlar((g) => (g ? sayilariYenile(g, yeni.map((x) => ({ owner: String(x.owner), sayi: Number(x.sayi) || 0 }))) : g));
        },
        () => {},
      );
    };
    window.addEventListener("talbr-senkron", senkron);
    window.addEventListener("talbr-indeks-degisti", degisti);
    return () => {
      window.removeEventListener("talbr-senkron", senkron);
      window.removeEventListener("talbr-indeks-degisti", degisti);
    };
  }, [baglanti, tipleriYukle]);

  // ---- the filter ----
  useEffect(() => {
    const metin = filtre.trim();
    const no = ++filtreNo.current;
    if (metin.length < FILTRE_EN_AZ) {
      setHitler(null);
      return;
    }
    const bas = simdi();
    agacAraToplam<number>(metin, baglanti).then(
      (t) => {
        if (no === filtreNo.current) setToplam({ metin, sayi: Number(t) });
      },
      () => {},
    );
    agacAra<AramaSatir[]>(metin, baglanti).then(
      (l) => {
        if (no !== filtreNo.current || !canli.current) return;
        const liste = Array.isArray(l) ? l : [];
        setHitler({ metin, hitler: liste });
        setImlec(0);
        setSecili(new Set());
        sessiz(olcumKaydet("agac_filtre", Math.round(simdi() - bas), `aranan=${metin} sonuc=${liste.length}`));
      },
      () => {},
    );
  }, [filtre, baglanti]);

  // ---- rows ----
  const satirlar = useMemo<Satir[]>(
    () =>
      hitler
        ? hitSatirlari(hitler.hitler)
        : satirlariKur({ ownerlar: ownerlar ?? [], acikOwnerlar, acikTipler, tipler, sayfalar }),
    [hitler, ownerlar, acikOwnerlar, acikTipler, tipler, sayfalar],
  );
  const filtreModu = hitler !== null;
  const { bas, son } = gorunurAralik(satirlar.length, kaydirma, yukseklik, SATIR_PX, PAY_SATIR);
  const icerikPx = satirlar.length * SATIR_PX;

  // Pages of the rows in view, each asked for once; a failed page keeps its rows at "…".
  useEffect(() => {
    if (filtreModu) return;
    const favoriler = favorileriOku();
    for (const e of eksikSayfalar(satirlar, bas, son, istenen.current)) {
      istenen.current.add(e.anahtar);
      const adlar = favoriler.filter((f) => f.owner === e.owner && f.tip === e.tip).map((f) => f.ad);
      agacObjeler<ObjeSatir[]>(e.owner, e.tip, e.sayfa * SAYFA_BOYU, SAYFA_BOYU, baglanti, adlar).then(
        (l) => {
          if (!canli.current || !istenen.current.has(e.anahtar)) return;
          setSayfalar((m) => new Map(m).set(sayfaAnahtari(e.owner, e.tip, e.sayfa), Array.isArray(l) ? l : []));
        },
        () => {},
      );
    }
  }, [satirlar, bas, son, filtreModu, baglanti]);

  // The panel sizes itself from the content's height.
  useLayoutEffect(() => {
    const kap = kokRef.current?.closest<HTMLElement>(".baglanti-agac, .baglanti-agaci");
    kap?.style.setProperty("--agac-icerik", `${icerikPx}px`);
  }, [icerikPx]);
  useEffect(() => {
    const l = listeRef.current;
    if (!l || typeof ResizeObserver === "undefined") return;
    const g = new ResizeObserver(() => setYukseklik(l.clientHeight || VARSAYILAN_YUKSEKLIK));
    g.observe(l);
    return () => g.disconnect();
  }, []);

  // ---- actions ----
  const ownerTersle = useCallback(
    (owner: string) => {
      const bas0 = simdi();
      const kayit = () => sonrakiKare(() => sessiz(olcumKaydet("agac_genislet", Math.round(simdi() - bas0), `owner=${owner}`)));
      if (acikOwnerlar.has(owner)) {
        setAcikOwnerlar((s) => {
          const y = new Set(s);
          y.delete(owner);
          return y;
        });
        return;
      }
      const ac = () => {
        setAcikOwnerlar((s) => new Set(s).add(owner));
        kayit();
      };
      if (tipler.has(owner)) ac();
      else tipleriYukle(owner).then(ac, () => {});
    },
    [acikOwnerlar, tipler, tipleriYukle],
  );
  const tipTersle = useCallback((owner: string, tip: string, sayi: number) => {
    const bas0 = simdi();
    const k = tipAnahtari(owner, tip);
    setAcikTipler((s) => {
      const y = new Set(s);
      if (y.has(k)) y.delete(k);
      else y.add(k);
      return y;
    });
    sonrakiKare(() => sessiz(olcumKaydet("agac_genislet", Math.round(simdi() - bas0), `tip=${owner}.${tip} sayi=${sayi}`)));
  }, []);

  const ac = useCallback(
    (owner: string, tip: string, ad: string, hedef?: string | null) => {
      o.etkinlestir?.();
      o.onObjeAc(owner, tip, ad, hedef ?? null);
    },
    [o],
  );

  const satirAc = (r: Satir) => {
    if (r.tur === "owner") ownerTersle(r.owner);
    else if (r.tur === "tip") tipTersle(r.owner, r.tip, r.sayi);
    else if (r.tur === "obje" && r.obje) ac(r.owner, r.tip, r.obje.ad);
    else if (r.tur === "hit") ac(r.hit.owner, r.hit.tip, r.hit.ad);
  };

  const panoya = (metin: string, basari: string) => {
    const pano = typeof navigator === "undefined" ? undefined : navigator.clipboard;
    if (!pano) return;
    pano.writeText(metin).then(
      () => onMesaj(basari),
      (e: unknown) => onMesaj(hataMetni(e), "hata"),
    );
  };

  const ddlKopyala = (owner: string, tip: string, ad: string) => {
    const b = baglanti;
    if (!b) return;
    ddlAl(b, owner, tip, ad).then(
      (y) => {
        const k = ddlKopyasi(y);
        if ("hata" in k) onMesaj(hataMetni(k.hata), "hata");
        else panoya(k.metin, arayuzMetin("agac.ddl-kopyalandi", `${owner}.${ad}`));
      },
      (e: unknown) => onMesaj(hataMetni(e), "hata"),
    );
  };

  const favoriTersle = (g: SonGirdi) => {
    const once = favoriMi(favorileriOku(), g);
    if (!favoriDegistir(g)) return;
    window.dispatchEvent(new CustomEvent(FAVORI_DEGISTI));
    onMesaj(arayuzMetin(once ? "agac.favori-cikarildi" : "agac.favori-eklendi", `${g.owner}.${g.ad}`));
  };

  const objeMenusu = (owner: string, tip: string, ad: string): MenuOgesi[] => {
    const m = (anahtar: string, eylem: () => void, ...arg: unknown[]): MenuOgesi => ({ metin: arayuzMetin(anahtar, ...arg), eylem });
    const l: MenuOgesi[] = [];
    const sihirbaz = objeSihirbazMenusu(owner, tip, ad, { onSorguAc: o.onSorguAc }, sihirbazaGit);
    l.push(...sihirbaz.once);
    if ((tip === "TABLE" || tip === "VIEW") && o.onVeriSorgula) {
      const f = o.onVeriSorgula;
      l.push(m("agac.veri-sorgula", () => (o.etkinlestir?.(), f(owner, ad))));
    }
    if (tip === "TABLE") {
      l.push(m("agac.describe", () => ac(owner, "TABLE", ad)));
      l.push(m("agac.bagimliliklar", () => ac(owner, "TABLE", ad, "bagimliliklar")));
      if (o.onVeriAktar && baglanti) {
        const f = o.onVeriAktar;
        l.push(m("agac.veri-aktar", () => (o.etkinlestir?.(), f(owner, ad))));
      }
    }
    if (DERLENIR.has(tip) && o.onDerle && baglanti) {
      const f = o.onDerle;
      l.push({ ...m("agac.derle", () => (o.etkinlestir?.(), f(baglanti, owner, tip, ad))), testid: "menu-derle" });
    }
    if ((tip === "PROCEDURE" || tip === "FUNCTION") && o.onTestBlogu) {
      const f = o.onTestBlogu;
      l.push(m("agac.test-blogu", () => (o.etkinlestir?.(), f(baglanti, owner, tip, ad))));
    }
    if (tip !== "TABLE" && o.onBagimliliklar) {
      const f = o.onBagimliliklar;
      l.push(m("agac.bagimliliklar", () => (o.etkinlestir?.(), f(owner, tip, ad))));
    }
    if (baglanti) l.push(m("agac.ddl-kopyala", () => ddlKopyala(owner, tip, ad)));
    if (DDL_ACILIR.has(tip) && o.onDdlAc) {
      const f = o.onDdlAc;
      l.push(m("agac.ddl-ac", () => (o.etkinlestir?.(), f(owner, tip, ad))));
    }
    l.push(m("agac.ad-kopyala", () => panoya(`${owner}.${ad}`, arayuzMetin("agac.ad-kopyalandi", `${owner}.${ad}`))));
    const g: SonGirdi = { owner, tip, ad };
    const fav = favorileriOku().some((x) => esitGirdi(x, g));
    l.push(m(fav ? "agac.favori-cikar" : "agac.favori-ekle", () => favoriTersle(g)));
    if (o.onDisaAktar) {
      const f = o.onDisaAktar;
      l.push(m("agac.disa-aktar", () => f(owner, tip, ad)));
    }
    l.push(...sihirbaz.sonra);
    if (tip === "PACKAGE" || tip === "PACKAGE BODY") {
      l.push(m("agac.spec-ac", () => ac(owner, "PACKAGE", ad)));
      l.push(m("agac.body-ac", () => ac(owner, "PACKAGE BODY", ad)));
    }
    if (ACILIR.has(tip)) {
      const anahtar = tip === "VIEW" ? "agac.tanim-ac" : tip === "INDEX" || tip === "SYNONYM" ? "agac.ddl-ac" : "agac.kaynak-ac";
      l.push(m(anahtar, () => ac(owner, tip, ad)));
    }
    return l;
  };

  // A wizard of this tree works on the tree's connection, made the active one first.
  const sihirbazaGit: NonNullable<NesneAgaciOzellikleri["sihirbazAc"]> = (istek) => {
    o.etkinlestir?.();
    (o.sihirbazAc ?? varsayilanSihirbaz)({ ...istek, baglanti: baglanti ?? istek.baglanti });
  };

  const menuAc = (r: Satir, x: number, y: number) => {
    const disaAktar = (owner: string, tip: string | null) => {
      const f = o.onDisaAktar;
      return f ? [{ metin: arayuzMetin("agac.disa-aktar"), eylem: () => f(owner, tip, null) }] : [];
    };
    if (r.tur === "owner" && baglanti) {
      setMenu({ x, y, ogeler: [...ownerMenusu(r.owner, sihirbazaGit), ...disaAktar(r.owner, null)] });
      return;
    }
    if (r.tur === "tip" && baglanti) {
      const ogeler = [...tipMenusu(r.owner, r.tip, sihirbazaGit), ...disaAktar(r.owner, r.tip)];
      if (ogeler.length) setMenu({ x, y, ogeler });
      return;
    }
    const hedef = r.tur === "hit" ? r.hit : r.tur === "obje" && r.obje ? { owner: r.owner, tip: r.tip, ad: r.obje.ad } : null;
    if (!hedef) return;
    setMenu({ x, y, ogeler: objeMenusu(hedef.owner, hedef.tip, hedef.ad) });
  };
  const menuyuKapat = useCallback(() => setMenu(null), []);
  useMenuKapat(menu !== null, "agac-menu", menuyuKapat);

  // ---- keys ----
  const imleceGit = (i: number, genislet: boolean) => {
    const n = Math.max(0, Math.min(satirlar.length - 1, i));
    setImlec(n);
    if (genislet) {
      const a = Math.min(capa.current, n);
      const b = Math.max(capa.current, n);
      setSecili(new Set(Array.from({ length: b - a + 1 }, (_, k) => a + k)));
    } else {
      capa.current = n;
      setSecili(new Set([n]));
    }
    const l = listeRef.current;
    if (l) {
      const ust = n * SATIR_PX;
      if (ust < l.scrollTop) l.scrollTop = ust;
      else if (ust + SATIR_PX > l.scrollTop + l.clientHeight) l.scrollTop = ust + SATIR_PX - l.clientHeight;
    }
  };

  const tus = (e: KeyboardEvent<HTMLDivElement>) => {
    const r = satirlar[imlec];
    const komut = e.metaKey || e.ctrlKey;
    if (e.key === "ArrowDown" || e.key === "ArrowUp") {
      e.preventDefault();
      imleceGit(imlec + (e.key === "ArrowDown" ? 1 : -1), e.shiftKey);
    } else if (e.key === "ArrowRight" && r && !filtreModu) {
      e.preventDefault();
      if ((r.tur === "owner" || r.tur === "tip") && !r.acik) satirAc(r);
      else if (r.tur === "owner" || r.tur === "tip") imleceGit(imlec + 1, false);
    } else if (e.key === "ArrowLeft" && r && !filtreModu) {
      e.preventDefault();
      if ((r.tur === "owner" || r.tur === "tip") && r.acik) satirAc(r);
      else if (r.tur === "tip" || r.tur === "obje") {
        const ust = r.tur === "tip" ? "owner" : "tip";
        for (let i = imlec - 1; i >= 0; i--)
          if (satirlar[i]?.tur === ust) {
            imleceGit(i, false);
            break;
          }
      }
    } else if (e.key === "Enter" && r) {
      e.preventDefault();
      satirAc(r);
    } else if (komut && e.key.toLowerCase() === "c") {
      e.preventDefault();
      const metin = seciliMetin(satirlar, secili.size ? secili : [imlec]);
      const pano = typeof navigator === "undefined" ? undefined : navigator.clipboard;
      if (metin && pano) pano.writeText(metin).catch(() => {});
    } else if (!komut && !e.altKey && /^[A-Za-z0-9_]$/.test(e.key)) {
      e.preventDefault();
      onerek.current = onerekTamponu(onerek.current, e.key, e.timeStamp || simdi());
      const i = onerekBul(satirlar, imlec, onerek.current.metin);
      if (i !== null) imleceGit(i, false);
    }
  };

  // ---- drawing ----
  const satirCiz = (r: Satir, i: number): ReactNode => {
    const sinif = ["agac-satir", `agac-${r.tur}`];
    if (secili.has(i)) sinif.push("secili");
    if (i === imlec) sinif.push("imlec");
    let icerik: ReactNode;
    let surukle: string | null = null;
    if (r.tur === "owner") {
      icerik = (
        <>
          <span className="agac-ok" aria-hidden="true">{r.acik ? "▾" : "▸"}</span>
          <span className="agac-ad">{r.owner}</span>
          <span className="agac-sayi">{sayiMetni(r.sayi)}</span>
        </>
      );
    } else if (r.tur === "tip") {
      icerik = (
        <>
          <span className="agac-ok" aria-hidden="true">{r.acik ? "▾" : "▸"}</span>
          <span className="agac-ikon" aria-hidden="true">{tipIkonu(r.tip)}</span>
          <span className="agac-ad">{objeTipiAdi(r.tip)}</span>
          <span className="agac-sayi">{sayiMetni(r.sayi)}</span>
        </>
      );
    } else if (r.tur === "obje") {
      if (!r.obje) icerik = <span className="agac-bekliyor">…</span>;
      else {
        if (r.obje.durum === "INVALID") sinif.push("gecersiz");
        surukle = surukleMetni(r.owner, r.obje.ad);
        icerik = <span className="agac-ad">{r.obje.ad}</span>;
      }
    } else {
      if (r.hit.durum === "INVALID") sinif.push("gecersiz");
      surukle = surukleMetni(r.hit.owner, r.hit.ad);
      icerik = (
        <>
          <span className="agac-ikon" aria-hidden="true">{tipIkonu(r.hit.tip)}</span>
          <span className="agac-ad">{r.hit.ad}</span>
          {govdeTipiMi(r.hit.tip) && <span className="agac-hit-tip">{objeTipiAdi(r.hit.tip)}</span>}
          <span className="agac-sahip">{r.hit.owner}</span>
        </>
      );
    }
    return (
      <div
        key={i}
        className={sinif.join(" ")}
        role="treeitem"
        aria-selected={secili.has(i)}
        aria-expanded={r.tur === "owner" || r.tur === "tip" ? r.acik : undefined}
        style={{ top: i * SATIR_PX }}
        draggable={surukle !== null}
        onDragStart={surukle === null ? undefined : (e) => e.dataTransfer.setData("text/plain", surukle)}
        onClick={(e) => {
          listeRef.current?.focus();
          imleceGit(i, e.shiftKey);
          if (r.tur === "owner" || r.tur === "tip") satirAc(r);
        }}
        onDoubleClick={() => (r.tur === "obje" || r.tur === "hit") && satirAc(r)}
        onContextMenu={(e) => {
          e.preventDefault();
          // The row's menu only: not the connections panel's menu of its empty area as well.
          e.stopPropagation();
          imleceGit(i, false);
          menuAc(r, e.clientX, e.clientY);
        }}
      >
        {icerik}
      </div>
    );
  };

  const gorunen: ReactNode[] = [];
  for (let i = bas; i < son; i++) gorunen.push(satirCiz(satirlar[i]!, i));

  let ustSatir: ReactNode = null;
  if (hitler && hitler.hitler.length === 0) ustSatir = arayuzMetin("agac.eslesme-yok", hitler.metin);
  else if (hitler && toplam && toplam.metin === hitler.metin && toplam.sayi > hitler.hitler.length)
    ustSatir = arayuzMetin("agac.tavan", sayiMetni(hitler.hitler.length), sayiMetni(toplam.sayi));

  return (
    <div className="nesne-agaci" ref={kokRef}>
      <input
        className="agac-filtre"
        type="search"
        value={filtre}
        placeholder={arayuzMetin("agac.filtre")}
        aria-label={arayuzMetin("agac.filtre")}
        onChange={(e) => setFiltre(e.target.value)}
        onKeyDown={(e) => {
          if (e.key === "ArrowDown") {
            e.preventDefault();
            listeRef.current?.focus();
            imleceGit(0, false);
          }
        }}
      />
      {ilerleme && baglanti && (
        <div className="agac-ilerleme">{arayuzMetin("agac.senkron-suruyor", sayiMetni(ilerleme.alinan), sayiMetni(ilerleme.toplam))}</div>
      )}
      {ustSatir && <div className="agac-not">{ustSatir}</div>}
      {yuklemeHatasi && (ownerlar ?? []).length === 0 ? (
        <div className="agac-not">{arayuzMetin("agac.indeks-yok")}</div>
      ) : (
        <div
          className="agac-liste"
          ref={listeRef}
          role="tree"
          tabIndex={0}
          style={{ height: Math.max(SATIR_PX, Math.min(icerikPx, EN_FAZLA_GORUNUR_PX)) }}
          onScroll={(e) => setKaydirma(e.currentTarget.scrollTop)}
          onKeyDown={tus}
        >
          <div className="agac-ara-bosluk" style={{ height: icerikPx }}>
            {gorunen}
          </div>
        </div>
      )}
      {menu && (
        <div className="solpanel-menu agac-menu" role="menu" style={{ left: menu.x, top: menu.y }}>
          {menu.ogeler.map((m, i) =>
            m.baslik ? (
              <div key={i} className="agac-menu-baslik" role="presentation">
                {m.metin}
              </div>
            ) : (
            <button
              key={i}
              type="button"
              role="menuitem"
              data-testid={m.testid}
              onClick={() => {
                menuyuKapat();
                m.eylem();
              }}
            >
              {m.metin}
            </button>
            ),
          )}
        </div>
      )}
    </div>
  );
}
