// The source tab: one stored object's text in the code editor, read-only unless switched to editing, with its
// members, drafts kept across restarts, a quiet check against the database's text, and the compile action with its
// conflict check, status badge, error panel and markers.
import { GitKaynakNotu } from "../git/kaynak/GitKaynakNotu";
import { useEffect, useMemo, useRef, useState } from "react";
import { ddlAl, kaynakDerle, kaynakGetir, kaynakGetirTaze } from "../cagri/sarmalayicilar";
import { yerelDepo } from "../ayarlar/yerel-depo";
import { calistirmaTusu } from "../kisayol";
import { arayuzMetin, objeTipiAdi } from "../dil/metin";
import type { BreakpointSatiri, EditorKontrolu } from "../editor/KodEditoru";
import KodEditoru from "../editor/TembelEditor";
import { hataMetni } from "../hata/aciklama";
import { OnayDiyalogu } from "../ortak/OnayDiyalogu";
import type { ObjeAcma } from "../sekme/obje";
import type { KaynakHedefi } from "../depolar/sekmeler";
import {
  aktifUye,
  ddlMetni,
  derlemeMesaji,
  derlemeSonucu,
  duzenlenirMi,
  ilkSatir,
  isaretler,
  paketMi,
  panelSatirlari,
  testBloguAdaylari,
  UYE_SIRA_ANAHTARI,
  UYE_TAVANI,
  uyeler,
  uyeSatiri,
  uyeSatirlari,
  uyeSirasi,
  type DerlemeSonucu,
  type UyeSirasi,
} from "./model";
import { acikKaydet, TASLAK_GECIKMESI_MS, taslakAnahtari, taslakBosalt, taslakIptal, taslakKaydet, taslakOku, taslakPlanla, taslakSil } from "../depolar/taslak";
import "./kaynak.css";

type Mesaj = (metin: string, tur?: "hata" | "uyari" | "bilgi" | "durum") => void;

export interface KaynakGorunumuOzellikleri {
  kaynak: KaynakHedefi;
  baglanti: string | null;
  acikBaglantilar: readonly string[];
  // Shown and the target of the window's actions.
  aktif: boolean;
  tema?: "acik" | "koyu";
  onMesaj: Mesaj;
  onKirli(kirli: boolean): void;
  onOlcum(etiket: string, ms: number, ayrinti: string): void;
  onImlec(satir: number, kolon: number): void;
  onObjeAc(a: ObjeAcma): void;
  onTanimGit(kelime: string, niteleyici: string | null): void;
  onWorksheetAc(sql: string, baslik: string): void;
  disKontrol?(k: EditorKontrolu): void;
  // The debugger's side, once it lands: this object's breakpoints, its stop line here, and a margin click.
  debug?: { breakpointlar: readonly BreakpointSatiri[]; duranSatir: number | null; degistir(satir: number): void };
}

interface Sonuc {
  icerik: string;
  nereden: string;
  sure_ms: number;
}

type Durum = { tur: "yukleniyor" } | { tur: "bekliyor" } | { tur: "hata"; metin: string } | { tur: "yuklendi" };

const sonucu = (y: unknown): Sonuc => {
  const o = (y ?? {}) as Partial<Sonuc>;
  return {
    icerik: typeof o.icerik === "string" ? o.icerik : "",
    nereden: typeof o.nereden === "string" ? o.nereden : "db",
    sure_ms: typeof o.sure_ms === "number" ? o.sure_ms : 0,
  };
};

function siraOku(): UyeSirasi {
  try {
    return uyeSirasi(yerelDepo()?.getItem(UYE_SIRA_ANAHTARI));
  } catch {
    return "kaynak";
  }
}

export function KaynakGorunumu(o: KaynakGorunumuOzellikleri) {
  const k = o.kaynak;
  const { owner, tip, obje } = k;
  const tamAd = `${owner}.${obje}`;
  const anahtar = taslakAnahtari(o.baglanti, k);
  const ozRef = useRef(o);
  ozRef.current = o;
  const acikMi = () => o.baglanti !== null && ozRef.current.acikBaglantilar.includes(o.baglanti);

  const [durum, setDurum] = useState<Durum>({ tur: "yukleniyor" });
  const [yenile, setYenile] = useState(0);
  // The editor is made anew with this text whenever `surum` moves.
  const [editor, setEditor] = useState<{ surum: number; metin: string; ilk: number }>({ surum: 0, metin: "", ilk: 1 });
  const yuklenen = useRef("");
  const metin = useRef("");
  const dokunuldu = useRef(false);
  const kirli = useRef(false);
  const [gorunenMetin, setGorunenMetin] = useState("");
  const [yeniDb, setYeniDb] = useState<string | null>(null);
  const [duzenleme, setDuzenleme] = useState(false);
  const [panel, setPanel] = useState(false);
  const [arama, setArama] = useState("");
  const [sira, setSira] = useState<UyeSirasi>(siraOku);
  const [imlec, setImlec] = useState(1);
  const [derleme, setDerleme] = useState<DerlemeSonucu | null>(null);
  const [derleniyor, setDerleniyor] = useState(false);
  const [cakisma, setCakisma] = useState<string | null>(null);
  const kontrol = useRef<EditorKontrolu | null>(null);
  const yuklemeNo = useRef(0);

  const kirliAyarla = (v: boolean) => {
    if (kirli.current === v) return;
    kirli.current = v;
    ozRef.current.onKirli(v);
  };
  const yeniEditor = (t: string) => {
    metin.current = t;
    setGorunenMetin(t);
    setEditor((e) => ({ surum: e.surum + 1, metin: t, ilk: ilkSatir(t, ozRef.current.kaynak) }));
  };

  // The database's text becomes the loaded and shown one; the draft and the banners go.
  const dbSurumu = (t: string) => {
    yuklenen.current = t;
    dokunuldu.current = false;
    taslakIptal(anahtar);
    taslakSil(anahtar);
    kirliAyarla(false);
    yeniEditor(t);
    setYeniDb(null);
    setCakisma(null);
  };

  const tazelik = async () => {
    if (k.ddl || k.uye || !acikMi()) return;
    let taze: string;
    try {
      taze = sonucu(await kaynakGetirTaze(o.baglanti, owner, tip, obje)).icerik;
    } catch {
      return;
    }
    if (taze === yuklenen.current) return;
    if (metin.current === yuklenen.current) {
      dbSurumu(taze);
      ozRef.current.onMesaj(arayuzMetin("kaynak.tazelendi", tamAd), "bilgi");
    } else if (taze !== metin.current) {
      setYeniDb(taze);
    }
  };

  // Loading, again when the object or the reload counter changes.
  useEffect(() => {
    const no = ++yuklemeNo.current;
    const acikti = acikMi();
    setDurum({ tur: "yukleniyor" });
    const bas = performance.now();
    const getir = async (): Promise<Sonuc | { hata: string; kesin?: boolean }> => {
      if (!k.ddl) return sonucu(await kaynakGetir(o.baglanti, owner, tip, obje));
      // No connection to wait for: the DDL tab says what it needs.
      if (!o.baglanti) return { hata: arayuzMetin("kaynak.ddl-baglanti"), kesin: true };
      const d = ddlMetni(await ddlAl(o.baglanti, owner, tip, obje), k);
      return "hata" in d ? d : { icerik: d.metin, nereden: "db", sure_ms: Math.round(performance.now() - bas) };
    };
    const basarisiz = (m: string, kesin = false) => {
      if (!acikti && !kesin) {
        setDurum({ tur: "bekliyor" });
        if (acikMi()) setYenile((n) => n + 1);
        return;
      }
      setDurum({ tur: "hata", metin: m });
      ozRef.current.onMesaj(arayuzMetin("kaynak.acilamadi", tamAd, m), "hata");
    };
    getir().then(
      (r) => {
        if (no !== yuklemeNo.current) return;
        if ("hata" in r) return basarisiz(r.hata, r.kesin);
        yuklenen.current = r.icerik;
        dokunuldu.current = false;
        kirliAyarla(false);
        let goster = r.icerik;
        if (!k.ddl) {
          const t = taslakOku(anahtar);
          if (t && t.metin !== r.icerik) {
            goster = t.metin;
            if (!k.uye) {
              dokunuldu.current = true;
              kirliAyarla(true);
            }
          }
        }
        yeniEditor(goster);
        setDurum({ tur: "yuklendi" });
        ozRef.current.onOlcum("kaynak_ui", r.sure_ms, `${tamAd} ${r.nereden}`);
        if (r.nereden === "cache") void tazelik();
      },
      (e: unknown) => {
        if (no === yuklemeNo.current) basarisiz(hataMetni(e));
      },
    );
    // The object's identity and the counter decide a reload; the rest is read through refs.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [owner, tip, obje, k.ddl, k.uye, yenile]);

  // A waiting tab, or one showing an error, loads again once its connection is open.
  const acikAnahtar = o.acikBaglantilar.join("\u0000");
  useEffect(() => {
    if ((durum.tur === "bekliyor" || durum.tur === "hata") && acikMi()) setYenile((n) => n + 1);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [acikAnahtar]);

  // Coming back to the tab checks the database again.
  const oncekiAktif = useRef(o.aktif);
  useEffect(() => {
    if (o.aktif && !oncekiAktif.current && durum.tur === "yuklendi") void tazelik();
    oncekiAktif.current = o.aktif;
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [o.aktif]);

  // A new request for the same tab may ask for another member or line.
  const ilkIstek = useRef(true);
  useEffect(() => {
    if (ilkIstek.current) {
      ilkIstek.current = false;
      return;
    }
    kontrol.current?.satiraGit(ilkSatir(metin.current, k));
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [k.hedef, k.satir]);

  // The draft key is known to the store while the tab is open; a pending write is carried out when the page hides,
  // unloads or the tab goes.
  useEffect(() => {
    const birak = acikKaydet(anahtar);
    const bosalt = () => taslakBosalt(anahtar);
    const gizlendi = () => {
      if (document.visibilityState === "hidden") bosalt();
    };
    window.addEventListener("pagehide", bosalt);
    document.addEventListener("visibilitychange", gizlendi);
    return () => {
      window.removeEventListener("pagehide", bosalt);
      document.removeEventListener("visibilitychange", gizlendi);
      bosalt();
      birak();
    };
  }, [anahtar]);

  // The members follow the text a moment after typing stops: a long package is not split on every key.
  const uyeZamani = useRef<ReturnType<typeof setTimeout> | null>(null);
  useEffect(() => () => {
    if (uyeZamani.current !== null) clearTimeout(uyeZamani.current);
  }, []);
  const degisti = (t: string) => {
    if (t === metin.current) return;
    metin.current = t;
    if (uyeZamani.current !== null) clearTimeout(uyeZamani.current);
    uyeZamani.current = setTimeout(() => {
      uyeZamani.current = null;
      setGorunenMetin(metin.current);
    }, TASLAK_GECIKMESI_MS);
    if (k.ddl || k.uye) return;
    dokunuldu.current = true;
    const d = t !== yuklenen.current;
    kirliAyarla(d);
    taslakPlanla(anahtar, () => (d ? taslakKaydet(anahtar, t) : taslakSil(anahtar)));
  };

  // ---- compile -------------------------------------------------------------------------------------------------

  const derleSimdi = async () => {
    const b = o.baglanti;
    if (!b) return;
    setCakisma(null);
    setDerleniyor(true);
    const gonderilen = metin.current;
    try {
      const s = derlemeSonucu(await kaynakDerle(b, owner, tip, obje, gonderilen));
      setDerleme(s);
      yuklenen.current = gonderilen;
      taslakIptal(anahtar);
      taslakSil(anahtar);
      kirliAyarla(metin.current !== gonderilen);
      o.onMesaj(derlemeMesaji(owner, obje, s), s.durum === "VALID" ? "bilgi" : "uyari");
    } catch (e) {
      o.onMesaj(arayuzMetin("kaynak.derleme-hatasi", hataMetni(e)), "hata");
    } finally {
      setDerleniyor(false);
    }
  };

  const derle = async () => {
    if (!o.baglanti) {
      o.onMesaj(arayuzMetin("kaynak.derleme-baglanti"), "uyari");
      return;
    }
    try {
      const t = sonucu(await kaynakGetirTaze(o.baglanti, owner, tip, obje)).icerik;
      if (t !== yuklenen.current && t !== metin.current) {
        setCakisma(t);
        return;
      }
    } catch {
      // without the database's text there is nothing to compare: the compile goes on
    }
    await derleSimdi();
  };

  // ---- members and test blocks ---------------------------------------------------------------------------------

  const uyeListesi = useMemo(() => uyeler(gorunenMetin), [gorunenMetin]);
  const satirlar = useMemo(() => uyeSatirlari(uyeListesi.uyeler, arama, sira), [uyeListesi, arama, sira]);
  const aktifU = aktifUye(uyeListesi.uyeler, imlec);

  const testEt = (ad: string | null, satir: number | null) => {
    const r = testBloguAdaylari(metin.current, k, ad, satir, calistirmaTusu());
    if ("yok" in r) o.onMesaj(r.yok, "uyari");
    else o.onWorksheetAc(r.blok, arayuzMetin("kaynak.test-baslik", r.uye));
  };

  const tanimGit = (kelime: string, niteleyici: string | null) => {
    const icinde = !niteleyici || niteleyici.toUpperCase() === obje.toUpperCase();
    if (paketMi(tip) && !k.ddl && icinde && uyeSatiri(metin.current, kelime) !== null) {
      o.onObjeAc({ owner, tip: "PACKAGE BODY", obje, uye: kelime });
      return;
    }
    o.onTanimGit(kelime, niteleyici);
  };

  const isaretListesi = useMemo(() => isaretler(derleme, k.satir), [derleme, k.satir]);
  const panelListesi = panelSatirlari(derleme);
  const duzenlenir = duzenlenirMi(k);
  const ddlDegil = !k.ddl;

  // ---- view ----------------------------------------------------------------------------------------------------

  const arac = (
    <div className="ws-arac kaynak-arac" role="toolbar">
      <span className="kaynak-baslik">
        {`${tamAd} · ${objeTipiAdi(tip)}`}
        {k.ddl && ` · DDL · ${arayuzMetin("kaynak.salt-okunur")}`}
        {k.uye && ` · ${k.uye} · ${arayuzMetin("kaynak.salt-okunur")}`}
      </span>
      {derleme && (
        <span className={`ws-rozet ${derleme.durum === "VALID" ? "rozet-valid" : "rozet-invalid"}`} data-testid="derleme-durum">
          {derleme.durum}
        </span>
      )}
      <span className="ws-bosluk" />
      <button
        type="button"
        title={arayuzMetin(duzenleme ? "kaynak.bul-degistir-ipucu" : "kaynak.bul-ipucu")}
        aria-label={arayuzMetin(duzenleme ? "kaynak.bul-degistir-ipucu" : "kaynak.bul-ipucu")}
        onClick={() => kontrol.current?.bul(duzenleme)}
      >
        🔍
      </button>
      {uyeListesi.uyeler.length > 0 && (
        <button type="button" className="kaynak-icerik-dugme" aria-pressed={panel} title={arayuzMetin("kaynak.icerik-ipucu")} onClick={() => setPanel(!panel)}>
          {arayuzMetin("kaynak.icerik")}
        </button>
      )}
      {duzenlenir && (
        <button
          type="button"
          className="kaynak-duzenle"
          aria-pressed={duzenleme}
          title={arayuzMetin(duzenleme ? "kaynak.okumaya-don" : "kaynak.duzenlemeye-gec")}
          onClick={() => setDuzenleme(!duzenleme)}
        >
          {arayuzMetin(duzenleme ? "kaynak.duzenleme" : "kaynak.salt-okunur")}
        </button>
      )}
      {duzenlenir && duzenleme && (
        <button type="button" className="birincil" data-testid="kaynak-derle" disabled={derleniyor} onClick={() => void derle()}>
          {arayuzMetin(derleniyor ? "kaynak.derleniyor" : "kaynak.derle")}
        </button>
      )}
      {paketMi(tip) && ddlDegil && (
        <>
          {(["PACKAGE", "PACKAGE BODY"] as const).map((t) => (
            <button
              key={t}
              type="button"
              className={`kaynak-spec-body${tip === t ? " secili" : ""}`}
              aria-pressed={tip === t}
              onClick={() => o.onObjeAc({ owner, tip: t, obje })}
            >
              {t === "PACKAGE" ? "Spec" : "Body"}
            </button>
          ))}
        </>
      )}
    </div>
  );

  let govde;
  if (durum.tur === "yukleniyor") govde = <div className="kaynak-durum">{arayuzMetin("kaynak.yukleniyor")}</div>;
  else if (durum.tur === "bekliyor")
    govde = <div className="kaynak-durum">{arayuzMetin("kaynak.baglaninca-yuklenecek", o.baglanti ?? "—")}</div>;
  else if (durum.tur === "hata") govde = <div className="kaynak-durum kaynak-hata">{durum.metin}</div>;
  else
    govde = (
      <div className="kaynak-orta">
        <div className="kaynak-editor">
          <KodEditoru
            key={editor.surum}
            icerik={editor.metin}
            ilkSatir={editor.ilk}
            aktif={o.aktif}
            yerImiAnahtari={`${k.ddl ? "kaynak-ddl" : "kaynak"}:${owner}.${tip}.${obje}`}
            saltOkunur={!(duzenlenir && duzenleme)}
            baglanti={o.baglanti}
            isaretler={isaretListesi}
            {...(o.debug && !k.ddl
              ? { breakpointSatirlari: o.debug.breakpointlar, duranSatir: o.debug.duranSatir, onBreakpointDegis: o.debug.degistir }
              : {})}
            {...(o.tema ? { tema: o.tema } : {})}
            onImlec={(s, c) => {
              setImlec(s);
              o.onImlec(s, c);
            }}
            onDegisim={(t) => degisti(t)}
            onOlcum={(e, ms, a) => o.onOlcum(e, ms, a)}
            onTanimGit={(kelime, nit) => tanimGit(kelime, nit)}
            onTestEt={(kelime, _nit, satir) => testEt(kelime || null, satir)}
            disKontrol={(c) => {
              kontrol.current = c;
              o.disKontrol?.(c);
            }}
          />
        </div>
        {panel && uyeListesi.uyeler.length > 0 && (
          <UyePaneli
            satirlar={satirlar}
            toplam={uyeListesi.uyeler.length}
            tavan={uyeListesi.tavan}
            arama={arama}
            sira={sira}
            aktifSatir={aktifU?.satir ?? null}
            onArama={setArama}
            onSira={(s) => {
              setSira(s);
              try {
                yerelDepo()?.setItem(UYE_SIRA_ANAHTARI, s);
              } catch {
                // not kept; the choice still holds in this tab
              }
            }}
            onGit={(s) => kontrol.current?.satiraGit(s)}
            onTest={(ad, s) => testEt(ad, s)}
          />
        )}
      </div>
    );

  return (
    <div className="kaynak-gorunumu" data-kaynak={`${owner}.${tip}.${obje}`}>
      {arac}
      {ddlDegil && !k.uye && <GitKaynakNotu baglanti={o.baglanti} owner={owner} tip={tip} ad={obje} />}
      {yeniDb !== null && (
        <div className="kaynak-afis" role="status">
          <span>{arayuzMetin("kaynak.db-degisti", tamAd)}</span>
          <button type="button" onClick={() => dbSurumu(yeniDb)}>
            {arayuzMetin("kaynak.db-surumunu-yukle")}
          </button>
          <button type="button" onClick={() => setYeniDb(null)}>
            {arayuzMetin("kaynak.benimkini-tut")}
          </button>
        </div>
      )}
      {govde}
      {panelListesi.length > 0 && (
        <div className="derleme-paneli" data-testid="derleme-paneli">
          {panelListesi.map((r, i) => (
            <div key={i} className={`derleme-satir ${r.uyari ? "uyari" : "hata"}`}>
              <b>{r.konum}</b> {r.metin}
            </div>
          ))}
        </div>
      )}
      {cakisma !== null && (
        <OnayDiyalogu
          baslik={arayuzMetin("kaynak.cakisma-baslik")}
          mesaj={arayuzMetin("kaynak.cakisma-mesaj", tamAd)}
          dugmeler={[
            {
              etiket: arayuzMetin("kaynak.db-surumunu-yukle"),
              tur: "birincil",
              yap: () => {
                const t = cakisma;
                dbSurumu(t);
              },
            },
            { etiket: arayuzMetin("kaynak.yine-de-derle"), tur: "tehlike", yap: () => void derleSimdi() },
          ]}
          onVazgec={() => setCakisma(null)}
        />
      )}
    </div>
  );
}

interface UyePaneliOzellikleri {
  satirlar: ReturnType<typeof uyeSatirlari>;
  toplam: number;
  tavan: boolean;
  arama: string;
  sira: UyeSirasi;
  aktifSatir: number | null;
  onArama(s: string): void;
  onSira(s: UyeSirasi): void;
  onGit(satir: number): void;
  onTest(ad: string, satir: number): void;
}

function UyePaneli(p: UyePaneliOzellikleri) {
  const sayi = p.arama.trim() ? `${p.satirlar.length}/${p.toplam}` : String(p.toplam);
  return (
    <div className="kaynak-uyeler" data-testid="kaynak-uyeler">
      <div className="kaynak-uye-baslik">
        <input
          type="search"
          placeholder={arayuzMetin("kaynak.uye-ara")}
          aria-label={arayuzMetin("kaynak.uye-ara")}
          value={p.arama}
          onChange={(e) => p.onArama(e.target.value)}
          onKeyDown={(e) => {
            if (e.key === "Escape" && p.arama) {
              e.preventDefault();
              e.stopPropagation();
              p.onArama("");
            }
          }}
        />
        <select aria-label={arayuzMetin("kaynak.uye-sira")} value={p.sira} onChange={(e) => p.onSira(uyeSirasi(e.target.value))}>
          <option value="kaynak">{arayuzMetin("kaynak.uye-sira-kaynak")}</option>
          <option value="ad">{arayuzMetin("kaynak.uye-sira-ad")}</option>
          <option value="tur">{arayuzMetin("kaynak.uye-sira-tur")}</option>
        </select>
        <span className="kaynak-uye-sayi">{sayi}</span>
      </div>
      {p.tavan && <div className="kaynak-uye-not">{arayuzMetin("kaynak.uye-tavan", String(UYE_TAVANI))}</div>}
      <div className="kaynak-uye-liste">
        {p.satirlar.length === 0 && <div className="kaynak-uye-not">{arayuzMetin("kaynak.uye-yok", p.arama.trim())}</div>}
        {p.satirlar.map((r) => (
          <div key={`${r.uye.satir}`}>
            {r.grup && <div className="kaynak-uye-grup">{arayuzMetin(r.grup)}</div>}
            <div
              className={`kaynak-uye${r.uye.satir === p.aktifSatir ? " aktif" : ""}`}
              role="button"
              tabIndex={0}
              title={arayuzMetin("kaynak.uye-satir", r.uye.satir)}
              onClick={() => p.onGit(r.uye.satir)}
              onKeyDown={(e) => e.key === "Enter" && p.onGit(r.uye.satir)}
            >
              <span className={`kaynak-uye-tur ${r.uye.tur}`}>{r.uye.tur === "prc" ? "PRC" : "FN"}</span>
              <span className="kaynak-uye-ad">
                {r.eslesme ? (
                  <>
                    {r.uye.ad.slice(0, r.eslesme.bas)}
                    <mark>{r.uye.ad.slice(r.eslesme.bas, r.eslesme.son)}</mark>
                    {r.uye.ad.slice(r.eslesme.son)}
                  </>
                ) : (
                  r.uye.ad
                )}
                {r.cift && <span className="kaynak-uye-no">:{r.uye.satir}</span>}
              </span>
              <button
                type="button"
                className="kaynak-uye-test"
                title={arayuzMetin("kaynak.test-ipucu")}
                aria-label={arayuzMetin("kaynak.test-ipucu")}
                onClick={(e) => {
                  e.stopPropagation();
                  p.onTest(r.uye.ad, r.uye.satir);
                }}
              >
                ▶
              </button>
            </div>
          </div>
        ))}
      </div>
    </div>
  );
}

export default KaynakGorunumu;
