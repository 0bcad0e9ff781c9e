// The connection manager: the saved definitions beside the form of one of them. It saves, tests, duplicates and
// deletes, assigns groups, exports and deletes in bulk, imports other tools' files and exports the list; it asks
// before unsaved changes are left (also when the window is closed or Escape is pressed), and hands a connect to the
// main window, which answers through the bridge. Every change of the list goes to the main window at once.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { ayarlar } from "../ayarlar/depo";
import { yerelDepo } from "../ayarlar/yerel-depo";
import {
  baglantiIceAktarDosyasiAc,
  baglantiKaydet,
  baglantiListesi,
  baglantiSil,
  baglantiTestEt,
  dosyaKaydet,
} from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import type { BaglantilarOzellikleri } from "../pencere/gorunumler";
import { OnayDiyalogu } from "../ortak/OnayDiyalogu";
import { renkleriOku } from "../solpanel/baglanti-listesi";
import { BaglantiFormu, type FormNotu } from "./BaglantiFormu";
import { disaAktarmaMetni, ONERILEN_AD } from "./disa-aktar";
import { dosyaOku, iceAktar, sifreliVar, type OkumaSonucu } from "./ice-aktar";
import { kopyaAdi } from "./kopya";
import {
  degisti,
  denetle,
  kullaniciBos,
  normallestir,
  portCoz,
  tanimOku,
  VARSAYILAN_KULLANICI,
  yeniTanim,
  type FormAlani,
  type Tanim,
} from "./tanim";
import { YoneticiListesi, type ListeNotu } from "./YoneticiListesi";
import "./yonetici.css";

interface FormDurumu {
  // Bumped whenever another definition is loaded: a late test result of the one before is dropped.
  nesil: number;
  // The name the definition was loaded under; null for one never saved.
  yuklenenAd: string | null;
  yuklenen: Tanim;
  alanlar: Tanim;
  portMetni: string;
  sifre: string;
  sonDeneme: Tanim | null;
  // Shown as the provisional row at the end of the list.
  taslak: boolean;
  alanHatasi: FormAlani | null;
  not: FormNotu | null;
}

const formKur = (nesil: number, t: Tanim, yuklenenAd: string | null, yuklenen: Tanim, taslak: boolean): FormDurumu => ({
  nesil,
  yuklenenAd,
  yuklenen,
  alanlar: t,
  portMetni: String(t.port),
  sifre: "",
  sonDeneme: null,
  taslak,
  alanHatasi: null,
  not: null,
});

const formTanimi = (f: FormDurumu): Tanim => ({ ...f.alanlar, port: portCoz(f.portMetni) });
const formDegisti = (f: FormDurumu): boolean => degisti(formTanimi(f), f.yuklenen, f.sonDeneme, f.sifre);

type Soru = { tur: "ayril"; coz(c: "kaydet" | "at" | null): void } | { tur: "toplu-sil"; adlar: string[] };

export default function BaglantiYoneticisi(p: BaglantilarOzellikleri) {
  const [liste, setListe] = useState<unknown[] | null>(null);
  const [listeHatasi, setListeHatasi] = useState<string | null>(null);
  const tanimlar = useMemo(() => (liste ?? []).map(tanimOku), [liste]);
  const tanimlarRef = useRef(tanimlar);
  tanimlarRef.current = tanimlar;

  const [form, setFormHam] = useState<FormDurumu>(() => formKur(0, yeniTanim(), null, yeniTanim(), false));
  const formRef = useRef(form);
  const setForm = useCallback((f: FormDurumu | ((o: FormDurumu) => FormDurumu)) => {
    formRef.current = typeof f === "function" ? f(formRef.current) : f;
    setFormHam(formRef.current);
  }, []);

  const [mesgul, setMesgul] = useState({ kayit: false, test: false, baglanti: false, silme: false });
  const mesgulYap = (k: keyof typeof mesgul, v: boolean) => setMesgul((m) => ({ ...m, [k]: v }));
  // The save under way: resolves with its error text, or null when it went through.
  const kayitSozu = useRef<Promise<string | null> | null>(null);

  const [aranan, setAranan] = useState("");
  const [coklu, setCoklu] = useState(false);
  const [kutular, setKutular] = useState<ReadonlySet<string>>(new Set());
  const [listeNotu, setListeNotu] = useState<ListeNotu | null>(null);
  const [listeMesgul, setListeMesgul] = useState(false);
  const [parolaSorusu, setParolaSorusu] = useState<OkumaSonucu | null>(null);
  const [parola, setParola] = useState("");
  const [soru, setSoru] = useState<Soru | null>(null);
  const katman = useRef(false);
  const renkler = useMemo(() => renkleriOku(yerelDepo()), []);

  const { onListe, onMesaj, baglan, kapatmaDenetle, onKapat } = p;

  // ---- loading a definition into the form ----
  const yukle = useCallback(
    (t: Tanim, not: FormNotu | null = null) =>
      setForm((f) => ({ ...formKur(f.nesil + 1, t, t.ad, t, false), not })),
    [setForm],
  );
  const yeniBaslat = useCallback(
    (taslak: boolean) => setForm((f) => formKur(f.nesil + 1, yeniTanim(), null, yeniTanim(), taslak)),
    [setForm],
  );
  // The copy counts as changed: against a blank definition, not against its source.
  const cogaltBaslat = useCallback(
    (kaynak: Tanim) => {
      const t = { ...kaynak, ad: kopyaAdi(kaynak.ad, tanimlarRef.current.map((x) => x.ad)) };
      setForm((f) => formKur(f.nesil + 1, t, null, yeniTanim(), true));
    },
    [setForm],
  );

  // A new list from the core: kept, sent to main, and an unchanged form follows it (a deleted one empties).
  const listeAl = useCallback(
    (l: unknown[]) => {
      setListe(l);
      setListeHatasi(null);
      onListe(l);
      const yeni = l.map(tanimOku);
      tanimlarRef.current = yeni;
      setKutular((k) => new Set([...k].filter((a) => yeni.some((t) => t.ad === a))));
      const f = formRef.current;
      if (f.yuklenenAd === null || formDegisti(f)) return;
      const t = yeni.find((x) => x.ad === f.yuklenenAd);
      if (!t) yeniBaslat(false);
      else setForm((o) => ({ ...o, yuklenen: t, alanlar: t, portMetni: String(t.port) }));
    },
    [onListe, yeniBaslat, setForm],
  );

  // ---- opening: the list, then what the request asks for ----
  const istek = useRef({ secim: p.secim, eylem: p.eylem, hata: p.hata, uygulandi: false });
  const listeyiGetir = useCallback(() => {
    setListeHatasi(null);
    baglantiListesi().then(
      (l) => {
        const dizi = Array.isArray(l) ? l : [];
        setListe(dizi);
        const liste = dizi.map(tanimOku);
        tanimlarRef.current = liste;
        const r = istek.current;
        if (r.uygulandi) return;
        r.uygulandi = true;
        const t = r.secim ? liste.find((x) => x.ad === r.secim) : undefined;
        if (r.secim && !t) yeniBaslat(false);
        else if (!t) yeniBaslat(true);
        else if (r.eylem === "cogalt") cogaltBaslat(t);
        else yukle(t, r.hata ? { tur: "hata", metin: r.hata } : null);
      },
      (e: unknown) => setListeHatasi(hataMetni(e)),
    );
  }, [yukle, yeniBaslat, cogaltBaslat]);
  useEffect(() => listeyiGetir(), [listeyiGetir]);

  // ---- saving ----
  const kaydet = useCallback(async (): Promise<boolean> => {
    const f = formRef.current;
    const ham = formTanimi(f);
    const red = denetle(ham);
    if (red) {
      setForm((o) => ({ ...o, alanHatasi: red.alan, not: { tur: "hata", metin: arayuzMetin(red.anahtar) } }));
      return false;
    }
    // What is sent is on screen: a blank user shows as the account used, the group trimmed, the port filled.
    const t = normallestir(ham);
    const eskiAd = f.yuklenenAd !== null && f.yuklenenAd !== t.ad ? f.yuklenenAd : null;
    const sifre = f.sifre;
    const nesil = f.nesil;
    setForm((o) => ({ ...o, alanlar: t, portMetni: String(t.port), sonDeneme: t, alanHatasi: null, not: null }));
    mesgulYap("kayit", true);
    const soz = (async () => {
      try {
        const l = await baglantiKaydet(t, sifre === "" ? null : sifre, eskiAd);
        const dizi = Array.isArray(l) ? l : [];
        const kayitli = dizi.map(tanimOku).find((x) => x.ad === t.ad) ?? t;
        if (formRef.current.nesil === nesil) {
          setForm((o) => ({ ...o, yuklenenAd: t.ad, yuklenen: kayitli, sifre: "", taslak: false }));
        }
        listeAl(dizi);
        return null;
      } catch (e) {
        const h = hataMetni(e);
        if (formRef.current.nesil === nesil) setForm((o) => ({ ...o, not: { tur: "hata", metin: h } }));
        return h;
      }
    })();
    kayitSozu.current = soz;
    const h = await soz;
    if (kayitSozu.current === soz) kayitSozu.current = null;
    mesgulYap("kayit", false);
    return h === null;
  }, [listeAl, setForm]);

  // ---- leaving unsaved changes ----
  const ayrilabilir = useCallback(async (): Promise<boolean> => {
    if (kayitSozu.current) return (await kayitSozu.current) === null;
    if (!formDegisti(formRef.current)) return true;
    const c = await new Promise<"kaydet" | "at" | null>((coz) => setSoru({ tur: "ayril", coz }));
    setSoru(null);
    if (c === "kaydet") return kaydet();
    return c === "at";
  }, [kaydet]);

  // The window's close request: a save under way is waited for, and its failure reported to main, since this
  // window will not be there to show it.
  useEffect(() => {
    kapatmaDenetle(async () => {
      const s = kayitSozu.current;
      if (s) {
        const h = await s;
        if (h !== null) onMesaj(arayuzMetin("by.kayit-kapanista-dustu", formTanimi(formRef.current).ad, h));
        return true;
      }
      return ayrilabilir();
    });
    return () => kapatmaDenetle(null);
  }, [kapatmaDenetle, ayrilabilir, onMesaj]);

  const kapatmayaCalis = useCallback(async () => {
    if (await ayrilabilir()) onKapat();
  }, [ayrilabilir, onKapat]);
  useEffect(() => {
    const tus = (e: KeyboardEvent) => {
      if (e.key !== "Escape" || e.defaultPrevented || katman.current) return;
      e.preventDefault();
      void kapatmayaCalis();
    };
    window.addEventListener("keydown", tus);
    return () => window.removeEventListener("keydown", tus);
  }, [kapatmayaCalis]);

  // ---- the list's actions ----
  const sec = useCallback(
    async (ad: string) => {
      if (formRef.current.yuklenenAd === ad) return true;
      const t = tanimlarRef.current.find((x) => x.ad === ad);
      if (!t || !(await ayrilabilir())) return false;
      yukle(t);
      return true;
    },
    [ayrilabilir, yukle],
  );

  const baglanFormdan = useCallback(
    async (yeniSifre: string | null) => {
      const s = kayitSozu.current;
      if (s) {
        if ((await s) !== null) return;
      } else if (formRef.current.yuklenenAd === null || formDegisti(formRef.current)) {
        if (!(await kaydet())) return;
      }
      const ad = formRef.current.yuklenenAd;
      if (ad === null) return;
      mesgulYap("baglanti", true);
      setForm((o) => ({ ...o, not: null, alanHatasi: null }));
      const h = await baglan(ad, yeniSifre);
      // Connected: the window goes.
      if (h === null) return;
      mesgulYap("baglanti", false);
      if (formRef.current.yuklenenAd === ad) setForm((o) => ({ ...o, not: { tur: "hata", metin: h } }));
    },
    [kaydet, baglan, setForm],
  );

  const satirBaglan = useCallback(
    async (ad: string) => {
      if (await sec(ad)) await baglanFormdan(null);
    },
    [sec, baglanFormdan],
  );

  const test = () => {
    const f = formRef.current;
    const ham = formTanimi(f);
    if (kullaniciBos(ham.kullanici)) setForm((o) => ({ ...o, alanlar: { ...o.alanlar, kullanici: VARSAYILAN_KULLANICI } }));
    const t = normallestir(ham);
    mesgulYap("test", true);
    setForm((o) => ({ ...o, not: null, alanHatasi: null }));
    baglantiTestEt(t, f.sifre === "" ? null : f.sifre).then(
      (y) => {
        mesgulYap("test", false);
        if (formRef.current.nesil !== f.nesil) return;
        const db = (y as { db?: { DB?: unknown } } | null)?.db?.DB;
        const ek = db !== undefined && db !== null && db !== "" ? ` — ${String(db)}` : "";
        setForm((o) => ({ ...o, not: { tur: "basari", metin: arayuzMetin("by.test-basarili", ek) } }));
      },
      (e: unknown) => {
        mesgulYap("test", false);
        if (formRef.current.nesil !== f.nesil) return;
        setForm((o) => ({ ...o, not: { tur: "hata", metin: hataMetni(e, { baglanirken: true }) } }));
      },
    );
  };

  const sil = () => {
    const ad = formRef.current.yuklenenAd;
    if (ad === null) return;
    mesgulYap("silme", true);
    baglantiSil(ad).then(
      (l) => {
        mesgulYap("silme", false);
        listeAl(Array.isArray(l) ? l : []);
        if (formRef.current.yuklenenAd === ad) yeniBaslat(false);
      },
      (e: unknown) => {
        mesgulYap("silme", false);
        setForm((o) => ({ ...o, not: { tur: "hata", metin: hataMetni(e) } }));
      },
    );
  };

  const cogalt = async () => {
    if (!(await ayrilabilir())) return;
    const f = formRef.current;
    // After a discard the copy is of the saved definition.
    cogaltBaslat(formDegisti(f) ? f.yuklenen : formTanimi(f));
  };

  const yeni = async () => {
    if (await ayrilabilir()) yeniBaslat(true);
  };

  // Bulk work never stops at a failing item: it counts, then takes the list again.
  const topluCalis = async (adlar: string[], is: (ad: string) => Promise<unknown>) => {
    setListeMesgul(true);
    setListeNotu(null);
    let basarisiz = 0;
    for (const ad of adlar) {
      try {
        await is(ad);
      } catch {
        basarisiz++;
      }
    }
    try {
      const l = await baglantiListesi();
      listeAl(Array.isArray(l) ? l : []);
    } catch (e) {
      setListeHatasi(hataMetni(e));
    }
    setListeMesgul(false);
    setListeNotu({
      tur: basarisiz > 0 ? "hata" : "bilgi",
      metin: arayuzMetin("by.toplu-sonuc", adlar.length - basarisiz, adlar.length, basarisiz),
    });
  };

  const grupAta = (grup: string) => {
    const secili = tanimlar.filter((t) => kutular.has(t.ad));
    void topluCalis(
      secili.map((t) => t.ad),
      (ad) => baglantiKaydet(normallestir({ ...tanimlarRef.current.find((x) => x.ad === ad)!, grup }), null, null),
    );
  };

  const disaAktar = async (secilenler: Tanim[]) => {
    setListeNotu(null);
    try {
      const r = (await dosyaKaydet(disaAktarmaMetni(secilenler), null, ONERILEN_AD)) as { yol?: unknown } | null;
      if (r && typeof r.yol === "string")
        setListeNotu({ tur: "bilgi", metin: arayuzMetin("by.disa-aktar-ozet", secilenler.length, r.yol) });
    } catch (e) {
      setListeNotu({ tur: "hata", metin: hataMetni(e) });
    }
  };

  // ---- import ----
  const aktar = async (o: OkumaSonucu, parolaMetni: string | null) => {
    setParolaSorusu(null);
    setParola("");
    setListeMesgul(true);
    const s = await iceAktar(o, {
      mevcut: tanimlarRef.current.map((t) => t.ad),
      kaydet: (t, sifre) => baglantiKaydet(t, sifre, null),
      varsayilanOrtam: ayarlar().sqlDevOrtam || "dev",
      parola: parolaMetni,
    });
    if (s.liste) listeAl(s.liste);
    setListeMesgul(false);
    setListeNotu({
      tur: s.rapor.anahtar === "by.ice-aktar-parola-yanlis" ? "hata" : "bilgi",
      metin: arayuzMetin(s.rapor.anahtar, ...s.rapor.argumanlar),
    });
  };

  const iceAktarBaslat = async () => {
    setListeNotu(null);
    let r: unknown;
    try {
      r = await baglantiIceAktarDosyasiAc();
    } catch (e) {
      setListeNotu({ tur: "hata", metin: hataMetni(e) });
      return;
    }
    const icerik = (r as { icerik?: unknown } | null)?.icerik;
    if (typeof icerik !== "string") return;
    const o = dosyaOku(icerik);
    if (sifreliVar(o) && ayarlar().sqlDevParola !== "atla") setParolaSorusu(o);
    else await aktar(o, null);
  };

  const parolaBlogu = parolaSorusu && (
    <form
      className="by-parola"
      onSubmit={(e) => {
        e.preventDefault();
        if (parola !== "") void aktar(parolaSorusu, parola);
      }}
    >
      <p>{arayuzMetin("by.ice-aktar-parola-sor")}</p>
      <input
        type="password"
        autoComplete="off"
        value={parola}
        placeholder={arayuzMetin("by.ice-aktar-parola-yer-tutucu")}
        aria-label={arayuzMetin("by.ice-aktar-parola-yer-tutucu")}
        onChange={(e) => setParola(e.target.value)}
      />
      <div className="by-dugmeler">
        <button type="submit" className="birincil" disabled={parola === ""}>
          {arayuzMetin("by.ice-aktar-parola-aktar")}
        </button>
        <button type="button" onClick={() => void aktar(parolaSorusu, null)}>
          {arayuzMetin("by.ice-aktar-parola-atla")}
        </button>
      </div>
    </form>
  );

  const gruplar = useMemo(
    () => [...new Set(tanimlar.map((t) => (t.grup ?? "").trim()).filter((g) => g !== ""))].sort(),
    [tanimlar],
  );
  const degistiMi = formDegisti(form);

  return (
    <div className="pencere-cerceve by-pencere" data-gorunum="baglantilar">
      <YoneticiListesi
        tanimlar={tanimlar}
        yuklendi={liste !== null}
        listeHatasi={listeHatasi}
        acik={p.acik}
        secili={form.yuklenenAd}
        taslak={form.taslak && form.yuklenenAd === null}
        kutular={kutular}
        coklu={coklu}
        aranan={aranan}
        renkler={renkler}
        not={listeNotu}
        mesgul={listeMesgul}
        ek={parolaBlogu}
        onAra={setAranan}
        onYenile={listeyiGetir}
        onSec={(ad) => void sec(ad)}
        onBaglan={(ad) => void satirBaglan(ad)}
        onKutu={(ad) =>
          setKutular((k) => {
            const y = new Set(k);
            if (y.has(ad)) y.delete(ad);
            else y.add(ad);
            return y;
          })
        }
        onTumu={(s, adlar) => setKutular(s ? new Set(adlar) : new Set())}
        onCoklu={(a) => {
          setCoklu(a);
          if (!a) setKutular(new Set());
        }}
        onGrupAta={grupAta}
        onTopluDisaAktar={() => void disaAktar(tanimlar.filter((t) => kutular.has(t.ad)))}
        onTopluSil={() => {
          katman.current = true;
          setSoru({ tur: "toplu-sil", adlar: tanimlar.filter((t) => kutular.has(t.ad)).map((t) => t.ad) });
        }}
        onBitti={() => {
          setKutular(new Set());
          setCoklu(false);
        }}
        onYeni={() => void yeni()}
        onIceAktar={() => void iceAktarBaslat()}
        onDisaAktar={() => void disaAktar(tanimlar)}
      />
      <BaglantiFormu
        key={form.nesil}
        alanlar={form.alanlar}
        portMetni={form.portMetni}
        sifre={form.sifre}
        yeni={form.yuklenenAd === null}
        degisti={degistiMi}
        acik={form.yuklenenAd !== null && p.acik.includes(form.yuklenenAd)}
        gruplar={gruplar}
        alanHatasi={form.alanHatasi}
        not={form.not}
        mesgul={mesgul}
        onAlan={(k) =>
          setForm((o) => ({ ...o, alanlar: { ...o.alanlar, ...k }, alanHatasi: o.alanHatasi && k[o.alanHatasi] !== undefined ? null : o.alanHatasi }))
        }
        onPort={(m) => setForm((o) => ({ ...o, portMetni: m }))}
        onSifre={(m) => setForm((o) => ({ ...o, sifre: m }))}
        onKaydet={() => void kaydet()}
        onTest={test}
        onBaglan={(s) => void baglanFormdan(s)}
        onSil={sil}
        onCogalt={() => void cogalt()}
        onKatman={(a) => (katman.current = a)}
      />
      {soru?.tur === "ayril" && (
        <OnayDiyalogu
          baslik={arayuzMetin("by.at-baslik")}
          mesaj={arayuzMetin("by.at-aciklama")}
          dugmeler={[
            { etiket: arayuzMetin("by.kaydet"), tur: "birincil", yap: () => soru.coz("kaydet") },
            { etiket: arayuzMetin("by.at"), tur: "tehlike", yap: () => soru.coz("at") },
          ]}
          onVazgec={() => soru.coz(null)}
        />
      )}
      {soru?.tur === "toplu-sil" && (
        <OnayDiyalogu
          mesaj={arayuzMetin("by.toplu-sil-onay", soru.adlar.length)}
          dugmeler={[
            {
              etiket: arayuzMetin("by.toplu-sil"),
              tur: "tehlike",
              yap: () => {
                setSoru(null);
                katman.current = false;
                void topluCalis(soru.adlar, (ad) => baglantiSil(ad));
              },
            },
          ]}
          onVazgec={() => {
            setSoru(null);
            katman.current = false;
          }}
        />
      )}
    </div>
  );
}
