// The left panel's Git folder: a file tree over one project's working folder with the files' Git status, by
// folder or by type, a filter over every file, and the file work of its context menu (open, create, rename,
// delete, stage, diff, history, revert, deploy as a script). It reads only when asked; it has no timer.
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, type KeyboardEvent, type MouseEvent, type ReactNode } from "react";
import { createPortal } from "react-dom";
import {
  gitDiff,
  gitDosyaDurumlari,
  gitDosyaGecmisi,
  gitDosyaGeriAl,
  gitDosyaGoster,
  gitDosyaOku,
  gitDosyaOlustur,
  gitDosyaSil,
  gitDosyaYenidenAdlandir,
  gitKlasorListele,
  gitStage,
  gitTumDosyalar,
} from "../cagri/sarmalayicilar";
import { macMi } from "../ayarlar/platform";
import { arayuzMetin, arayuzYereli } from "../dil/metin";
import { useMenuKapat } from "../ortak/menu-kapat";
import { OnayDiyalogu, type OnayDugmesi } from "../ortak/OnayDiyalogu";
import { useKatmanKacisi } from "../ortak/katman-yigini";
import { favoriDegistir, favoriMi, favorileriOku } from "../depolar/favoriler";
import { hataNormal } from "./hata";
import type { GitProjeKaydi } from "./model";
import {
  birlestir,
  deployEdilebilir,
  deployMetni,
  dosyaAdi,
  gecerliAd,
  grupEtiketi,
  klasoreGoreli,
  projeSec,
  klasorRozetleri,
  stageYollari,
  turGruplari,
  ustKlasor,
  yolDurumu,
  dosyaGrubu,
  type DosyaGrubu,
} from "./panel";
import { FiltreKutusu } from "./FiltreKutusu";
import { SanalListe } from "./SanalListe";
import { TembelDiff } from "./TembelDiff";
import "./git.css";

export type PanelMesaji = (metin: string, tur?: "hata" | "uyari" | "bilgi" | "durum") => void;

export interface GitPaneliOzellikleri {
  projeler: readonly GitProjeKaydi[];
  aktifBaglanti: string | null;
  prod: boolean;
  // Changes whenever any project's status summary changes.
  yenileAnahtari: string;
  // The absolute path of the active editor tab's file.
  acikDosya: string | null;
  // "Show in panel" from an editor tab.
  gosterIstek?: { n: number; yol: string } | null;
  // The panel header's slot for the toolbar.
  aracYeri?: HTMLElement | null;
  onDosyaAc(d: { ad: string; icerik: string; yol: string }): void;
  onBetikAc(baslik: string, sql: string): void;
  onGitSayfasi(proje: string, yol: string | null): void;
  onAyarlar(): void;
  onMesaj: PanelMesaji;
}

interface Girdi {
  ad: string;
  yol: string;
  klasor: boolean;
}

type Satir =
  | { tur: "kok"; yol: ""; derinlik: 0 }
  | { tur: "klasor" | "dosya"; yol: string; ad: string; derinlik: number; alt?: string }
  | { tur: "grup"; grup: DosyaGrubu; sayi: number; yol: string; derinlik: 0 }
  | { tur: "yukleniyor"; yol: string; derinlik: number };

type AdDiyalogu = { tur: "dosya" | "klasor" | "adlandir"; ust: string; eski: string | null; metin: string };

const PROJE_ANAHTARI = "gitpanel-proje";
const GORUNUM_ANAHTARI = "gitpanel-gorunum";
const ODAK_ARALIGI_MS = 2000;
const FILTRE_EN_COK = 5000;
const SATIR_BOY = 22;

const oku = (k: string) => {
  try {
    return localStorage.getItem(k);
  } catch {
    return null;
  }
};
const yaz = (k: string, v: string) => {
  try {
    localStorage.setItem(k, v);
  } catch {
    // Storage refused: the choice lasts for this session only.
  }
};

const girdileriOku = (x: unknown): Girdi[] =>
  Array.isArray(x)
    ? x.filter((g): g is Girdi => typeof g === "object" && g !== null && typeof g.ad === "string" && typeof g.yol === "string").map((g) => ({ ad: g.ad, yol: g.yol, klasor: g.klasor === true }))
    : [];

export function GitPaneli(o: GitPaneliOzellikleri) {
  const [secilenAd, setSecilenAd] = useState(() => oku(PROJE_ANAHTARI));
  const proje = projeSec(o.projeler, secilenAd, o.aktifBaglanti);
  const [gorunum, setGorunum] = useState<"klasor" | "tur">(() => (oku(GORUNUM_ANAHTARI) === "tur" ? "tur" : "klasor"));
  const [klasorler, setKlasorler] = useState<ReadonlyMap<string, Girdi[]>>(new Map());
  const [acik, setAcik] = useState<ReadonlySet<string>>(new Set());
  const [acikGruplar, setAcikGruplar] = useState<ReadonlySet<DosyaGrubu>>(new Set());
  const [durumlar, setDurumlar] = useState<ReadonlyMap<string, string>>(new Map());
  const [tumDosyalar, setTumDosyalar] = useState<string[] | null>(null);
  const [kokHata, setKokHata] = useState<string | null>(null);
  const [filtre, setFiltre] = useState("");
  const [secim, setSecim] = useState<ReadonlySet<string>>(new Set());
  const [capa, setCapa] = useState<string | null>(null);
  const [menu, setMenu] = useState<{ x: number; y: number; satir: Satir } | null>(null);
  const [adDiyalogu, setAdDiyalogu] = useState<AdDiyalogu | null>(null);
  const [onay, setOnay] = useState<{ baslik?: string; mesaj: string; dugmeler: OnayDugmesi[] } | null>(null);
  const [diff, setDiff] = useState<{ yol: string; eski: string; yeni: string } | null>(null);
  const [gecmis, setGecmis] = useState<{ yol: string; girdiler: unknown[] | null } | null>(null);
  const [degisenDeploy, setDegisenDeploy] = useState<{ yollar: string[]; secili: ReadonlySet<string> } | null>(null);
  const [kaydir, setKaydir] = useState<{ yol: string; n: number } | null>(null);
  const listeRef = useRef<HTMLDivElement>(null);
  const kokRef = useRef<HTMLDivElement>(null);
  // Below 240 pixels two toolbar buttons move into a "⋯" menu.
  const [dar, setDar] = useState(false);
  const [digerMenu, setDigerMenu] = useState<{ x: number; y: number } | null>(null);
  const filtreRef = useRef<HTMLInputElement>(null);
  const projeRef = useRef<string | null>(null);
  projeRef.current = proje?.ad ?? null;
  const sonTam = useRef(0);
  const oRef = useRef(o);
  oRef.current = o;

  const hata = useCallback((e: unknown) => oRef.current.onMesaj(arayuzMetin("gitpanel.hata", hataNormal(e)), "hata"), []);
  const guncel = (p: string) => projeRef.current === p;

  // ---- reads ----
  const klasorOku = useCallback(
    (p: string, yol: string) =>
      gitKlasorListele(p, yol).then(
        (x) => {
          if (!guncel(p)) return;
          setKlasorler((m) => new Map(m).set(yol, girdileriOku(x)));
          if (yol === "") setKokHata(null);
        },
        (e: unknown) => {
          if (!guncel(p)) return;
          if (yol === "") setKokHata(hataNormal(e));
          else {
            setKlasorler((m) => new Map(m).set(yol, []));
            hata(e);
          }
        },
      ),
    [hata],
  );
  const durumOku = useCallback((p: string) => {
    gitDosyaDurumlari(p).then(
      (x) => {
        if (!guncel(p) || !Array.isArray(x)) return;
        const m = new Map<string, string>();
        for (const d of x) if (typeof d?.yol === "string" && typeof d?.durum === "string") m.set(d.yol, d.durum);
        setDurumlar(m);
      },
      () => {},
    );
  }, []);
  const tumunuOku = useCallback(
    (p: string) =>
      gitTumDosyalar(p).then(
        (x) => {
          if (guncel(p)) setTumDosyalar(Array.isArray(x) ? x.filter((y): y is string => typeof y === "string") : []);
        },
        (e: unknown) => {
          if (!guncel(p)) return;
          setTumDosyalar([]);
          hata(e);
        },
      ),
    [hata],
  );

  const klasorAnahtari = proje ? `${proje.ad}\u0000${proje.klasor_yolu}` : "";
  useEffect(() => {
    setKlasorler(new Map());
    setAcik(new Set());
    setDurumlar(new Map());
    setTumDosyalar(null);
    setKokHata(null);
    setSecim(new Set());
    const p = projeRef.current;
    if (!p) return;
    sonTam.current = Date.now();
    void klasorOku(p, "");
    durumOku(p);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [klasorAnahtari]);

  // The all-files list, once, when the type view or a filter needs it.
  const tumGerekli = gorunum === "tur" || filtre.trim() !== "";
  useEffect(() => {
    if (tumGerekli && tumDosyalar === null && projeRef.current) void tumunuOku(projeRef.current);
  }, [tumGerekli, tumDosyalar, tumunuOku]);

  useEffect(() => {
    if (projeRef.current) durumOku(projeRef.current);
  }, [o.yenileAnahtari, durumOku]);
  useEffect(() => {
    const kaydedildi = () => projeRef.current && durumOku(projeRef.current);
    window.addEventListener("talbr-dosya-kaydedildi", kaydedildi);
    return () => window.removeEventListener("talbr-dosya-kaydedildi", kaydedildi);
  }, [durumOku]);

  const acikRef = useRef(acik);
  acikRef.current = acik;
  const klasorlerRef = useRef(klasorler);
  klasorlerRef.current = klasorler;
  const tumRef = useRef(tumDosyalar);
  tumRef.current = tumDosyalar;
  const tamYenile = useCallback(() => {
    const p = projeRef.current;
    if (!p) return;
    sonTam.current = Date.now();
    void klasorOku(p, "");
    for (const k of acikRef.current) if (klasorlerRef.current.has(k)) void klasorOku(p, k);
    durumOku(p);
    if (tumRef.current !== null) void tumunuOku(p);
  }, [klasorOku, durumOku, tumunuOku]);
  useEffect(() => {
    const odak = () => Date.now() - sonTam.current > ODAK_ARALIGI_MS && tamYenile();
    window.addEventListener("focus", odak);
    return () => window.removeEventListener("focus", odak);
  }, [tamYenile]);

  // After a change from the panel.
  const degisti = () => {
    const p = projeRef.current;
    if (!p) return;
    durumOku(p);
    if (tumRef.current !== null) void tumunuOku(p);
  };

  // ---- rows ----
  const rozetler = useMemo(() => klasorRozetleri(durumlar), [durumlar]);
  const fNormal = filtre.trim().toLowerCase();
  const satirlar = useMemo<Satir[]>(() => {
    if (!proje) return [];
    const l: Satir[] = [{ tur: "kok", yol: "", derinlik: 0 }];
    if (fNormal) {
      const hepsi = (tumDosyalar ?? []).filter((y) => dosyaAdi(y).toLowerCase().includes(fNormal)).slice(0, FILTRE_EN_COK);
      for (const y of hepsi) l.push({ tur: "dosya", yol: y, ad: dosyaAdi(y), derinlik: 1, alt: ustKlasor(y) });
      return l;
    }
    if (gorunum === "tur") {
      if (tumDosyalar === null) return [...l, { tur: "yukleniyor", yol: "", derinlik: 1 }];
      for (const [g, dosyalar] of turGruplari(tumDosyalar)) {
        l.push({ tur: "grup", grup: g, sayi: dosyalar.length, yol: `#${g}`, derinlik: 0 });
        if (acikGruplar.has(g))
          for (const y of [...dosyalar].sort((a, b) => dosyaAdi(a).toLowerCase().localeCompare(dosyaAdi(b).toLowerCase(), arayuzYereli())))
            l.push({ tur: "dosya", yol: y, ad: dosyaAdi(y), derinlik: 1, alt: ustKlasor(y) });
      }
      return l;
    }
    const ekle = (klasor: string, derinlik: number) => {
      const g = klasorler.get(klasor);
      if (!g) {
        l.push({ tur: "yukleniyor", yol: klasor, derinlik });
        return;
      }
      for (const e of g) {
        l.push({ tur: e.klasor ? "klasor" : "dosya", yol: e.yol, ad: e.ad, derinlik });
        if (e.klasor && acik.has(e.yol)) ekle(e.yol, derinlik + 1);
      }
    };
    if (klasorler.has("")) ekle("", 1);
    return l;
  }, [proje, fNormal, tumDosyalar, gorunum, acikGruplar, klasorler, acik]);

  // A row scrolled into the middle once it is listed.
  useLayoutEffect(() => {
    if (!kaydir) return;
    const i = satirlar.findIndex((s) => s.yol === kaydir.yol && s.tur !== "kok" && s.tur !== "yukleniyor");
    const el = listeRef.current?.querySelector<HTMLElement>(".git-sanal");
    if (i < 0 || !el) return;
    const ust = i * SATIR_BOY;
    // Into the middle, unless a key moved it within the view.
    if (kaydir.n >= 0 || ust < el.scrollTop || ust + SATIR_BOY > el.scrollTop + el.clientHeight)
      el.scrollTop = Math.max(0, ust - el.clientHeight / 2);
    el.dispatchEvent(new Event("scroll"));
    setKaydir(null);
  }, [kaydir, satirlar]);

  // ---- actions ----
  const klasorDegistir = (yol: string) => {
    const p = projeRef.current;
    if (!p) return;
    setAcik((a) => {
      const y = new Set(a);
      if (y.has(yol)) y.delete(yol);
      else {
        y.add(yol);
        if (!klasorler.has(yol)) void klasorOku(p, yol);
      }
      return y;
    });
  };

  const dosyaAc = (yol: string) => {
    const p = projeRef.current;
    if (!p) return;
    gitDosyaOku<{ ad?: unknown; icerik?: unknown; yol?: unknown }>(p, yol).then(
      (d) => {
        if (typeof d?.icerik !== "string") return;
        o.onDosyaAc({ ad: typeof d.ad === "string" ? d.ad : dosyaAdi(yol), icerik: d.icerik, yol: typeof d.yol === "string" ? d.yol : yol });
      },
      hata,
    );
  };

  const tikla = (s: Satir, e: MouseEvent) => {
    if (s.tur === "grup") {
      setAcikGruplar((g) => {
        const y = new Set(g);
        if (y.has(s.grup)) y.delete(s.grup);
        else y.add(s.grup);
        return y;
      });
      return;
    }
    if (s.tur !== "klasor" && s.tur !== "dosya") return;
    const tersle = macMi() ? e.metaKey : e.ctrlKey;
    if (tersle) {
      setSecim((m) => {
        const y = new Set(m);
        if (y.has(s.yol)) y.delete(s.yol);
        else y.add(s.yol);
        return y;
      });
      setCapa(s.yol);
      return;
    }
    if (e.shiftKey && capa !== null) {
      const yollar = satirlar.filter((x) => x.tur === "klasor" || x.tur === "dosya").map((x) => x.yol);
      const a = yollar.indexOf(capa);
      const b = yollar.indexOf(s.yol);
      if (a >= 0 && b >= 0) {
        setSecim(new Set(yollar.slice(Math.min(a, b), Math.max(a, b) + 1)));
        return;
      }
    }
    setSecim(new Set([s.yol]));
    setCapa(s.yol);
    if (s.tur === "klasor") klasorDegistir(s.yol);
    else dosyaAc(s.yol);
  };

  // Keys in the tree move the single selection and open, close or toggle what it is on.
  const tus = (e: KeyboardEvent<HTMLDivElement>) => {
    const secilebilir = satirlar.filter((x) => x.tur === "dosya" || x.tur === "klasor" || x.tur === "grup");
    const simdiki = capa ?? [...secim][0] ?? null;
    const i = secilebilir.findIndex((x) => x.yol === simdiki);
    const s = i >= 0 ? secilebilir[i]! : undefined;
    const sec = (x: Satir | undefined) => {
      if (!x) return;
      setSecim(new Set([x.yol]));
      setCapa(x.yol);
      setKaydir({ yol: x.yol, n: -1 });
    };
    const acikMi = (x: Satir) => (x.tur === "grup" ? acikGruplar.has(x.grup) : acik.has(x.yol));
    const degistir = (x: Satir) => {
      if (x.tur === "grup")
        setAcikGruplar((g) => {
          const y = new Set(g);
          if (y.has(x.grup)) y.delete(x.grup);
          else y.add(x.grup);
          return y;
        });
      else if (x.tur === "klasor") klasorDegistir(x.yol);
    };
    switch (e.key) {
      case "ArrowDown":
        sec(secilebilir[Math.min(secilebilir.length - 1, i + 1)]);
        break;
      case "ArrowUp":
        sec(secilebilir[Math.max(0, i - 1)]);
        break;
      case "ArrowRight":
        if (s && (s.tur === "klasor" || s.tur === "grup") && !acikMi(s)) degistir(s);
        break;
      case "ArrowLeft":
        if (s && (s.tur === "klasor" || s.tur === "grup") && acikMi(s)) degistir(s);
        else if (s && gorunum === "klasor" && !fNormal && ustKlasor(s.yol) !== "") sec(secilebilir.find((x) => x.yol === ustKlasor(s.yol)));
        break;
      case "Enter":
        if (s?.tur === "dosya") dosyaAc(s.yol);
        else if (s) degistir(s);
        break;
      default:
        return;
    }
    e.preventDefault();
  };

  const mutlak = (yol: string) => (proje ? `${proje.klasor_yolu.replace(/\/+$/, "")}/${yol}` : yol);

  const hedefDosyalar = (s: Satir): string[] => {
    if (secim.size > 1) return [...secim].filter((y) => satirlar.some((x) => x.yol === y && x.tur === "dosya"));
    return s.tur === "dosya" ? [s.yol] : [];
  };
  const hedefler = (s: Satir): string[] => (secim.size > 1 ? [...secim] : [s.yol]);

  const stageEt = (yollar: string[]) => {
    const p = projeRef.current;
    if (!p) return;
    const l = stageYollari(yollar, durumlar);
    gitStage(p, l).then(() => {
      o.onMesaj(arayuzMetin("gitpanel.eklendi", l.length), "bilgi");
      durumOku(p);
    }, hata);
  };

  const sil = (yollar: string[]) => {
    const p = projeRef.current;
    if (!p) return;
    setOnay({
      mesaj: yollar.length === 1 ? arayuzMetin("gitpanel.sil-onay", yollar[0]) : arayuzMetin("gitpanel.sil-onay-cok", yollar.length),
      dugmeler: [
        {
          etiket: arayuzMetin("ortak.sil"),
          tur: "tehlike",
          yap: () => {
            setOnay(null);
            void (async () => {
              for (const y of yollar) {
                try {
                  await gitDosyaSil(p, y);
                } catch (e) {
                  hata(e);
                }
              }
              if (!guncel(p)) return;
              for (const k of new Set(yollar.map(ustKlasor))) void klasorOku(p, k);
              setKlasorler((m) => new Map([...m].filter(([k]) => !yollar.some((y) => k === y || k.startsWith(y + "/")))));
              setSecim(new Set());
              degisti();
              o.onMesaj(arayuzMetin("gitpanel.silindi", yollar.length), "bilgi");
            })();
          },
        },
      ],
    });
  };

  const adOnayla = async () => {
    const p = projeRef.current;
    const d = adDiyalogu;
    if (!p || !d) return;
    const ad = gecerliAd(d.metin);
    if (ad === null) {
      o.onMesaj(arayuzMetin("gitpanel.ad-gecersiz"), "uyari");
      return;
    }
    const hedef = birlestir(d.ust, ad);
    try {
      if (d.tur === "adlandir") await gitDosyaYenidenAdlandir(p, d.eski!, hedef);
      else await gitDosyaOlustur(p, hedef, d.tur === "klasor");
    } catch (e) {
      hata(e);
      return;
    }
    if (!guncel(p)) return;
    setAdDiyalogu(null);
    if (d.tur === "adlandir" && d.eski)
      setKlasorler((m) => new Map([...m].filter(([k]) => !(k === d.eski || k.startsWith(d.eski + "/")))));
    if (d.ust) setAcik((a) => new Set(a).add(d.ust));
    void klasorOku(p, d.ust);
    setSecim(new Set([hedef]));
    setCapa(hedef);
    degisti();
    if (d.tur === "dosya") dosyaAc(hedef);
  };

  const geriAl = (yol: string) => {
    const p = projeRef.current;
    if (!p) return;
    setOnay({
      mesaj: arayuzMetin("gitpanel.geri-al-onay", yol),
      dugmeler: [
        {
          etiket: arayuzMetin("git.diff-revert"),
          tur: "tehlike",
          yap: () => {
            setOnay(null);
            gitDosyaGeriAl(p, yol).then(() => {
              o.onMesaj(arayuzMetin("gitpanel.geri-alindi", dosyaAdi(yol)), "bilgi");
              void klasorOku(p, ustKlasor(yol));
              durumOku(p);
            }, hata);
          },
        },
      ],
    });
  };

  const diffGoster = (yol: string) => {
    const p = projeRef.current;
    if (!p) return;
    gitDiff<{ eski?: unknown; yeni?: unknown }>(p, yol).then(
      (d) => setDiff({ yol, eski: typeof d?.eski === "string" ? d.eski : "", yeni: typeof d?.yeni === "string" ? d.yeni : "" }),
      hata,
    );
  };

  const gecmisGoster = (yol: string) => {
    const p = projeRef.current;
    if (!p) return;
    setGecmis({ yol, girdiler: null });
    gitDosyaGecmisi(p, yol).then(
      (l) => setGecmis((g) => (g?.yol === yol ? { yol, girdiler: Array.isArray(l) ? l : [] } : g)),
      (e: unknown) => {
        setGecmis(null);
        hata(e);
      },
    );
  };

  const deploy = async (yollar: string[]) => {
    const p = projeRef.current;
    if (!p) return;
    const uygun = yollar.filter(deployEdilebilir);
    if (uygun.length === 0) return o.onMesaj(arayuzMetin("gitpanel.deploy-uygun-yok"), "uyari");
    const baglanti = o.aktifBaglanti;
    if (!baglanti) return o.onMesaj(arayuzMetin("gitpanel.deploy-baglanti-yok"), "uyari");
    const yap = async () => {
      let metinler: { yol: string; icerik: string }[];
      try {
        metinler = await Promise.all(
          uygun.map(async (y) => {
            const d = await gitDosyaOku<{ icerik?: unknown }>(p, y);
            return { yol: y, icerik: typeof d?.icerik === "string" ? d.icerik : "" };
          }),
        );
      } catch (e) {
        hata(e);
        return;
      }
      const baslik =
        uygun.length === 1 ? arayuzMetin("gitpanel.deploy-baslik", dosyaAdi(uygun[0]!)) : arayuzMetin("gitpanel.deploy-baslik-cok", uygun.length);
      o.onBetikAc(baslik, deployMetni(metinler));
    };
    if (!o.prod) return yap();
    setOnay({
      baslik: arayuzMetin("gitpanel.prod-baslik"),
      mesaj: arayuzMetin("gitpanel.prod-onay", baglanti, uygun.length),
      dugmeler: [
        {
          etiket: arayuzMetin("gitpanel.deploy"),
          tur: "tehlike",
          yap: () => {
            setOnay(null);
            void yap();
          },
        },
      ],
    });
  };

  const degisenleriDeploy = () => {
    const l = [...durumlar]
      .filter(([y, d]) => (d === "yeni" || d === "degisti") && deployEdilebilir(y))
      .map(([y]) => y)
      .sort();
    if (l.length === 0) return o.onMesaj(arayuzMetin("gitpanel.degisen-yok"), "bilgi");
    setDegisenDeploy({ yollar: l, secili: new Set(l) });
  };

  const panelde = useCallback(
    (mutlakYol: string | null) => {
      const p = projeRef.current;
      const pr = oRef.current.projeler.find((x) => x.ad === p);
      if (!p || !pr) return;
      if (!mutlakYol) return oRef.current.onMesaj(arayuzMetin("gitpanel.acik-dosya-yok"), "uyari");
      const yol = klasoreGoreli(mutlakYol, pr.klasor_yolu);
      if (yol === null) return oRef.current.onMesaj(arayuzMetin("gitpanel.repo-disinda"), "uyari");
      setFiltre("");
      if (gorunum === "tur") setAcikGruplar((g) => new Set(g).add(dosyaGrubu(yol)));
      else {
        const atalar: string[] = [];
        for (let k = ustKlasor(yol); k !== ""; k = ustKlasor(k)) atalar.unshift(k);
        if (!klasorlerRef.current.has("")) void klasorOku(p, "");
        for (const k of atalar) if (!klasorlerRef.current.has(k)) void klasorOku(p, k);
        setAcik((a) => new Set([...a, ...atalar]));
      }
      setSecim(new Set([yol]));
      setCapa(yol);
      setKaydir({ yol, n: 1 });
    },
    [gorunum, klasorOku],
  );
  useEffect(() => {
    const dinle = (e: Event) => panelde((e as CustomEvent<{ yol?: unknown }>).detail?.yol as string | null);
    window.addEventListener("talbr-git-panelde-goster", dinle);
    return () => window.removeEventListener("talbr-git-panelde-goster", dinle);
  }, [panelde]);
  const sonGoster = useRef<number | null>(null);
  useEffect(() => {
    const g = o.gosterIstek;
    if (!g || g.n === sonGoster.current || !proje) return;
    sonGoster.current = g.n;
    panelde(g.yol);
  }, [o.gosterIstek, proje, panelde]);

  useEffect(() => {
    const el = kokRef.current;
    if (!el || typeof ResizeObserver === "undefined") return;
    const g = new ResizeObserver(() => setDar(el.getBoundingClientRect().width < 240));
    g.observe(el);
    return () => g.disconnect();
  }, [proje !== null]);

  // ---- view ----
  if (!proje) {
    return (
      <div className="git-panel git-panel-bos">
        <p>{arayuzMetin("gitpanel.repo-yok")}</p>
        <button type="button" onClick={o.onAyarlar}>
          {arayuzMetin("gitpanel.ayarlardan-sec")}
        </button>
      </div>
    );
  }

  const daralt = () => {
    setAcik(new Set());
    setAcikGruplar(new Set());
  };
  const aracDugmesi = (anahtar: string, simge: string, yap: () => void) => (
    <button type="button" title={arayuzMetin(anahtar)} aria-label={arayuzMetin(anahtar)} onClick={yap}>
      {simge}
    </button>
  );
  const arac = (
    <div className="git-panel-arac">
      {aracDugmesi("gitpanel.yenile", "⟳", tamYenile)}
      {!dar && aracDugmesi("gitpanel.daralt", "⊟", daralt)}
      {!dar && aracDugmesi("gitpanel.acik-dosyayi-goster", "◎", () => panelde(o.acikDosya))}
      {aracDugmesi("gitpanel.degisenleri-deploy", "⇪", degisenleriDeploy)}
      {dar && (
        <button
          type="button"
          title={arayuzMetin("gitpanel.diger")}
          aria-label={arayuzMetin("gitpanel.diger")}
          onClick={(e) => {
            const r = e.currentTarget.getBoundingClientRect();
            setDigerMenu({ x: r.left, y: r.bottom });
          }}
        >
          ⋯
        </button>
      )}
    </div>
  );

  const satirCiz = (s: Satir): ReactNode => {
    const girinti = { paddingLeft: 6 + 14 * s.derinlik + (s.tur === "yukleniyor" ? 16 : 0) };
    if (s.tur === "kok") {
      const r = rozetler.get("");
      return (
        <div key="kok" className="git-p-satir git-p-kok" style={{ paddingLeft: 6 }} title={proje.klasor_yolu}>
          {o.projeler.length > 1 ? (
            <select
              aria-label={arayuzMetin("gitpanel.proje")}
              value={proje.ad}
              onChange={(e) => {
                yaz(PROJE_ANAHTARI, e.target.value);
                setSecilenAd(e.target.value);
              }}
            >
              {o.projeler.map((p) => (
                <option key={p.ad} value={p.ad}>
                  {p.ad}
                </option>
              ))}
            </select>
          ) : (
            <strong>{proje.ad}</strong>
          )}
          <span className="git-satir-alt">{proje.klasor_yolu}</span>
          {r && <span className={`git-p-rozet git-p-durum-${r}`} title={arayuzMetin(`gitpanel.rozet-${r}`)} />}
        </div>
      );
    }
    if (s.tur === "yukleniyor")
      return (
        <div key={`y:${s.yol}`} className="git-p-satir git-soluk" style={girinti}>
          {arayuzMetin("gitpanel.yukleniyor")}
        </div>
      );
    if (s.tur === "grup")
      return (
        <div
          key={s.yol}
          className={`git-p-satir git-p-grup${secim.has(s.yol) ? " secili" : ""}`}
          style={girinti}
          role="treeitem"
          data-git-p-grup={s.grup}
          aria-selected={secim.has(s.yol)}
          aria-expanded={acikGruplar.has(s.grup)}
          onClick={(e) => tikla(s, e)}
        >
          <span className="git-p-ok">{acikGruplar.has(s.grup) ? "▾" : "▸"}</span>
          <span className="git-satir-ad">{arayuzMetin(grupEtiketi(s.grup))}</span>
          <span className="git-soluk">{s.sayi}</span>
        </div>
      );
    const durum = s.tur === "dosya" ? yolDurumu(s.yol, durumlar) : yolDurumu(s.yol, durumlar) === "yoksayilan" ? "yoksayilan" : (rozetler.get(s.yol) ?? null);
    const rozet = s.tur === "klasor" && durum && durum !== "yoksayilan" ? durum : null;
    return (
      <div
        key={`${s.tur}:${s.yol}`}
        role="treeitem"
        aria-selected={secim.has(s.yol)}
        aria-expanded={s.tur === "klasor" ? acik.has(s.yol) : undefined}
        className={`git-p-satir${secim.has(s.yol) ? " secili" : ""}${durum ? ` git-p-durum-${durum}` : ""}`}
        data-git-p-yol={s.yol}
        data-git-p-durum={durum ?? undefined}
        style={girinti}
        title={s.yol}
        onClick={(e) => tikla(s, e)}
        onContextMenu={(e) => {
          e.preventDefault();
          if (!secim.has(s.yol)) {
            setSecim(new Set([s.yol]));
            setCapa(s.yol);
          }
          setMenu({ x: e.clientX, y: e.clientY, satir: s });
        }}
      >
        <span className="git-p-ok">{s.tur === "klasor" ? (acik.has(s.yol) ? "▾" : "▸") : ""}</span>
        <span className="git-satir-ad">{s.ad}</span>
        {s.alt !== undefined && <span className="git-satir-alt">{s.alt}</span>}
        {rozet && <span className={`git-p-rozet git-p-durum-${rozet}`} title={arayuzMetin(`gitpanel.rozet-${rozet}`)} />}
      </div>
    );
  };

  return (
    <div className="git-panel" data-git-panel={proje.ad} ref={kokRef}>
      {o.aracYeri ? createPortal(arac, o.aracYeri) : arac}
      <div className="git-panel-ust">
        <FiltreKutusu
          ref={filtreRef}
          deger={filtre}
          etiket={arayuzMetin("gitpanel.filtre")}
          onDegis={setFiltre}
          onAsagi={() => listeRef.current?.focus()}
        />
        <div className="git-panel-gorunum" role="group" aria-label={arayuzMetin("gitpanel.gorunum")}>
          {(["klasor", "tur"] as const).map((g) => (
            <button
              key={g}
              type="button"
              aria-pressed={gorunum === g}
              onClick={() => {
                setGorunum(g);
                yaz(GORUNUM_ANAHTARI, g);
              }}
            >
              {arayuzMetin(`gitpanel.gorunum-${g}`)}
            </button>
          ))}
        </div>
      </div>
      <div className="git-panel-liste" ref={listeRef} role="tree" tabIndex={0} onKeyDown={tus}>
        {kokHata !== null ? (
          <div className="git-bos-satir">
            <p className="git-uyari">{kokHata}</p>
            <button type="button" onClick={o.onAyarlar}>
              {arayuzMetin("gitpanel.ayarlardan-sec")}
            </button>
          </div>
        ) : (
          <>
            <SanalListe satirlar={satirlar} boy={SATIR_BOY} ciz={satirCiz} enFazla={listeRef.current?.clientHeight || 600} />
            {fNormal && tumDosyalar !== null && satirlar.length === 1 && <div className="git-bos-satir">{arayuzMetin("gitpanel.eslesme-yok")}</div>}
          </>
        )}
      </div>

      {menu && (
        <BaglamMenusu
          x={menu.x}
          y={menu.y}
          onKapat={() => setMenu(null)}
          ogeler={menuOgeleri(menu.satir)}
        />
      )}
      {digerMenu && (
        <BaglamMenusu
          x={digerMenu.x}
          y={digerMenu.y}
          onKapat={() => setDigerMenu(null)}
          ogeler={[
            { anahtar: "gitpanel.daralt", yap: daralt },
            { anahtar: "gitpanel.acik-dosyayi-goster", yap: () => panelde(o.acikDosya) },
          ]}
        />
      )}
      {adDiyalogu && (
        <AdDiyaloguGorunumu
          d={adDiyalogu}
          onDegis={(metin) => setAdDiyalogu((d) => (d ? { ...d, metin } : d))}
          onOnayla={() => void adOnayla()}
          onVazgec={() => setAdDiyalogu(null)}
        />
      )}
      {onay && <OnayDiyalogu baslik={onay.baslik} mesaj={onay.mesaj} dugmeler={onay.dugmeler} onVazgec={() => setOnay(null)} />}
      {diff && (
        <GenisDiyalog baslik={`${arayuzMetin("git.diff-baslik")} — ${diff.yol}`} onKapat={() => setDiff(null)}>
          <TembelDiff
            eski={diff.eski}
            yeni={diff.yeni}
            durum={durumlar.get(diff.yol) === "yeni" ? "yeni" : durumlar.get(diff.yol) === "silindi" ? "silindi" : null}
            solEtiket="HEAD"
            sagEtiket={arayuzMetin("gitpanel.calisma-kopyasi")}
            tema={document.documentElement.getAttribute("data-tema") === "koyu" ? "koyu" : "acik"}
            boy={420}
          />
        </GenisDiyalog>
      )}
      {gecmis && (
        <GenisDiyalog baslik={arayuzMetin("gitpanel.gecmis-baslik", dosyaAdi(gecmis.yol))} onKapat={() => setGecmis(null)}>
          {gecmis.girdiler === null ? (
            <div className="git-bos-satir">{arayuzMetin("gitpanel.yukleniyor")}</div>
          ) : gecmis.girdiler.length === 0 ? (
            <div className="git-bos-satir">{arayuzMetin("gitpanel.gecmis-yok")}</div>
          ) : (
            <table className="git-gecmis">
              <tbody>
                {gecmis.girdiler.map((g, i) => {
                  const x = (typeof g === "object" && g !== null ? g : {}) as { oid?: unknown; zaman?: unknown; yazar?: unknown; ozet?: unknown };
                  const oid = String(x.oid ?? "");
                  return (
                    <tr key={oid || i}>
                      <td title={oid} className="git-kod">
                        {oid.slice(0, 8)}
                      </td>
                      <td>{typeof x.zaman === "number" ? new Date(x.zaman * 1000).toLocaleString(arayuzYereli()) : ""}</td>
                      <td>{String(x.yazar ?? "")}</td>
                      <td>{String(x.ozet ?? "")}</td>
                    </tr>
                  );
                })}
              </tbody>
            </table>
          )}
        </GenisDiyalog>
      )}
      {degisenDeploy && (
        <GenisDiyalog baslik={arayuzMetin("gitpanel.degisenleri-deploy")} onKapat={() => setDegisenDeploy(null)}>
          <p>{arayuzMetin("gitpanel.degisen-aciklama", o.aktifBaglanti ?? "—")}</p>
          <div className="git-deploy-liste">
            {degisenDeploy.yollar.map((y) => (
              <label key={y} className="git-satir">
                <input
                  type="checkbox"
                  checked={degisenDeploy.secili.has(y)}
                  onChange={() =>
                    setDegisenDeploy((d) => {
                      if (!d) return d;
                      const s = new Set(d.secili);
                      if (s.has(y)) s.delete(y);
                      else s.add(y);
                      return { ...d, secili: s };
                    })
                  }
                />
                <span className="git-satir-ad">{y}</span>
              </label>
            ))}
          </div>
          <div className="onay-dugmeler">
            <button
              type="button"
              className="birincil"
              disabled={degisenDeploy.secili.size === 0}
              onClick={() => {
                const l = degisenDeploy.yollar.filter((y) => degisenDeploy.secili.has(y));
                setDegisenDeploy(null);
                void deploy(l);
              }}
            >
              {arayuzMetin("gitpanel.deploy-secilenler")}
            </button>
          </div>
        </GenisDiyalog>
      )}
    </div>
  );

  function menuOgeleri(s: Satir): { anahtar: string; yap: () => void }[] {
    const l: { anahtar: string; yap: () => void }[] = [];
    const dosyalar = hedefDosyalar(s);
    const tekDosya = secim.size <= 1 && s.tur === "dosya";
    const ust = s.tur === "klasor" ? s.yol : ustKlasor(s.yol);
    const p = proje!.ad;
    if (dosyalar.length > 0) l.push({ anahtar: "gitpanel.ac", yap: () => dosyalar.forEach(dosyaAc) });
    l.push({ anahtar: "gitpanel.yeni-dosya", yap: () => setAdDiyalogu({ tur: "dosya", ust, eski: null, metin: "" }) });
    l.push({ anahtar: "gitpanel.yeni-klasor", yap: () => setAdDiyalogu({ tur: "klasor", ust, eski: null, metin: "" }) });
    if (secim.size <= 1 && s.tur !== "kok" && "ad" in s)
      l.push({ anahtar: "gitpanel.adlandir", yap: () => setAdDiyalogu({ tur: "adlandir", ust: ustKlasor(s.yol), eski: s.yol, metin: s.ad }) });
    l.push({ anahtar: "ortak.sil", yap: () => sil(hedefler(s)) });
    l.push({ anahtar: "gitpanel.dosya-bul", yap: () => filtreRef.current?.focus() });
    if (tekDosya) {
      const g = { owner: p, tip: "DOSYA", ad: s.yol };
      l.push({
        anahtar: favoriMi(favorileriOku(), g) ? "solpanel.favori-cikar" : "solpanel.favori-ekle",
        yap: () => void favoriDegistir(g),
      });
    }
    l.push({ anahtar: "gitpanel.yol-kopyala", yap: () => void navigator.clipboard?.writeText(hedefler(s).map(mutlak).join("\n")).catch(hata) });
    l.push({ anahtar: macMi() ? "gitpanel.finder-goster" : "gitpanel.explorer-goster", yap: () => void gitDosyaGoster(p, s.yol).catch(hata) });
    l.push({ anahtar: "gitpanel.git-ekle", yap: () => stageEt(hedefler(s)) });
    l.push({ anahtar: "gitpanel.git-commit", yap: () => o.onGitSayfasi(p, tekDosya ? s.yol : null) });
    l.push({ anahtar: "gitpanel.git-degisiklikler", yap: () => o.onGitSayfasi(p, null) });
    if (tekDosya) {
      l.push({ anahtar: "gitpanel.git-diff", yap: () => diffGoster(s.yol) });
      const d = durumlar.get(s.yol);
      if (d && d !== "yoksayilan") l.push({ anahtar: "gitpanel.git-geri-al", yap: () => geriAl(s.yol) });
      l.push({ anahtar: "gitpanel.git-gecmis", yap: () => gecmisGoster(s.yol) });
    }
    const uygun = dosyalar.filter(deployEdilebilir);
    if (uygun.length > 0) l.push({ anahtar: uygun.length > 1 ? "gitpanel.deploy-secilenler" : "gitpanel.deploy", yap: () => void deploy(dosyalar) });
    return l;
  }
}

function BaglamMenusu({ x, y, ogeler, onKapat }: { x: number; y: number; ogeler: { anahtar: string; yap: () => void }[]; onKapat(): void }) {
  const ref = useRef<HTMLDivElement>(null);
  const [yer, setYer] = useState({ x, y });
  useMenuKapat(true, "git-p-menu", onKapat);
  // Kept inside the window.
  useLayoutEffect(() => {
    const el = ref.current;
    if (!el) return;
    const r = el.getBoundingClientRect();
    setYer({ x: Math.max(0, Math.min(x, window.innerWidth - r.width - 4)), y: Math.max(0, Math.min(y, window.innerHeight - r.height - 4)) });
  }, [x, y]);
  return createPortal(
    <div className="sekme-menusu git-p-menu" role="menu" ref={ref} style={{ left: yer.x, top: yer.y }}>
      {ogeler.map((o) => (
        <button
          key={o.anahtar}
          type="button"
          role="menuitem"
          data-menu={o.anahtar}
          onClick={() => {
            onKapat();
            o.yap();
          }}
        >
          {arayuzMetin(o.anahtar)}
        </button>
      ))}
    </div>,
    document.body,
  );
}

function AdDiyaloguGorunumu({ d, onDegis, onOnayla, onVazgec }: { d: AdDiyalogu; onDegis(m: string): void; onOnayla(): void; onVazgec(): void }) {
  useKatmanKacisi(onVazgec);
  const baslik = arayuzMetin(d.tur === "dosya" ? "gitpanel.yeni-dosya" : d.tur === "klasor" ? "gitpanel.yeni-klasor" : "gitpanel.adlandir");
  return createPortal(
    <div className="palet-fon" onMouseDown={(e) => e.target === e.currentTarget && onVazgec()}>
      <div className="onay-diyalogu git-ad-diyalogu" role="dialog" aria-modal="true" aria-label={baslik}>
        <h2>{baslik}</h2>
        <label>
          <span className="git-soluk">{d.ust ? `${d.ust}/` : arayuzMetin("gitpanel.kok")}</span>
          <input
            autoFocus
            value={d.metin}
            onChange={(e) => onDegis(e.target.value)}
            onKeyDown={(e) => {
              if (e.key === "Enter") {
                e.preventDefault();
                onOnayla();
              }
            }}
          />
        </label>
        <div className="onay-dugmeler">
          <button type="button" className="birincil" onClick={onOnayla}>
            {arayuzMetin("ortak.onayla")}
          </button>
          <button type="button" onClick={onVazgec}>
            {arayuzMetin("ortak.vazgec")}
          </button>
        </div>
      </div>
    </div>,
    document.body,
  );
}

function GenisDiyalog({ baslik, children, onKapat }: { baslik: string; children: ReactNode; onKapat(): void }) {
  useKatmanKacisi(onKapat);
  return createPortal(
    <div className="palet-fon" onMouseDown={(e) => e.target === e.currentTarget && onKapat()}>
      <div className="onay-diyalogu git-genis-diyalog" role="dialog" aria-modal="true" aria-label={baslik}>
        <h2>{baslik}</h2>
        {children}
        <div className="onay-dugmeler">
          <button type="button" onClick={onKapat}>
            {arayuzMetin("git.hata-kapat")}
          </button>
        </div>
      </div>
    </div>,
    document.body,
  );
}

export default GitPaneli;
