// The source tab: one stored object's text in the code editor, read-only unless switched to editing, with its
// members, drafts kept across restarts, a quiet check against the database's text, and the compile action with its
// conflict check, status badge, error panel and markers. The state and the work are the controller's (denetci.ts);
// this only draws it.
import { GitKaynakNotu } from "../git/kaynak/GitKaynakNotu";
import { useEffect, useMemo, useRef, useState, useSyncExternalStore } from "react";
import { arayuzMetin, objeTipiAdi } from "../dil/metin";
import type { BreakpointSatiri, EditorKontrolu } from "../editor/KodEditoru";
import KodEditoru from "../editor/TembelEditor";
import { OnayDiyalogu } from "../ortak/OnayDiyalogu";
import {
  aktifUye,
  duzenlenirMi,
  isaretler,
  paketMi,
  panelSatirlari,
  UYE_TAVANI,
  uyeler,
  uyeSatirlari,
  uyeSirasi,
  type UyeSirasi,
} from "./model";
import { acikKaydet, taslakAnahtari, taslakBosalt } from "../depolar/taslak";
import { KAYNAK_CAGRILARI, KaynakDenetcisi, type KaynakDurumu, type KaynakOrtami } from "./denetci";
import "./kaynak.css";

export interface KaynakGorunumuOzellikleri extends KaynakOrtami {
  // Shown and the target of the window's actions.
  aktif: boolean;
  tema?: "acik" | "koyu";
  onImlec(satir: number, kolon: number): void;
  disKontrol?(k: EditorKontrolu): void;
  // The debugger's side, once it lands: this object's breakpoints, its stop line here, and a margin click.
  debug?: { breakpointlar: readonly BreakpointSatiri[]; duranSatir: number | null; degistir(satir: number): void };
}

function AracCubugu({ d, g, o, uyeVar }: { d: KaynakDenetcisi; g: KaynakDurumu; o: KaynakGorunumuOzellikleri; uyeVar: boolean }) {
  const k = o.kaynak;
  const { owner, tip, obje } = k;
  const { derleme, duzenleme } = g;
  const duzenlenir = duzenlenirMi(k);
  return (
    <div className="ws-arac kaynak-arac" role="toolbar">
      <span className="kaynak-baslik">
        {`${owner}.${obje} · ${objeTipiAdi(tip)}`}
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
        onClick={() => d.kontrol?.bul(duzenleme)}
      >
        🔍
      </button>
      {uyeVar && (
        <button type="button" className="kaynak-icerik-dugme" aria-pressed={g.panel} title={arayuzMetin("kaynak.icerik-ipucu")} onClick={() => d.panelDegistir()}>
          {arayuzMetin("kaynak.icerik")}
        </button>
      )}
      {duzenlenir && (
        <button
          type="button"
          className="kaynak-duzenle"
          aria-pressed={duzenleme}
          title={arayuzMetin(duzenleme ? "kaynak.okumaya-don" : "kaynak.duzenlemeye-gec")}
          onClick={() => d.duzenlemeDegistir()}
        >
          {arayuzMetin(duzenleme ? "kaynak.duzenleme" : "kaynak.salt-okunur")}
        </button>
      )}
      {duzenlenir && duzenleme && (
        <button type="button" className="birincil" data-testid="kaynak-derle" disabled={g.derleniyor} onClick={() => void d.derle()}>
          {arayuzMetin(g.derleniyor ? "kaynak.derleniyor" : "kaynak.derle")}
        </button>
      )}
      {paketMi(tip) && !k.ddl && (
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
}

// The editor, and the members' panel beside it when it is open.
function Orta({ d, g, o, uyeListesi }: { d: KaynakDenetcisi; g: KaynakDurumu; o: KaynakGorunumuOzellikleri; uyeListesi: ReturnType<typeof uyeler> }) {
  const k = o.kaynak;
  const { owner, tip, obje } = k;
  const satirlar = useMemo(() => uyeSatirlari(uyeListesi.uyeler, g.arama, g.sira), [uyeListesi, g.arama, g.sira]);
  const isaretListesi = useMemo(() => isaretler(g.derleme, k.satir), [g.derleme, k.satir]);
  const aktifU = aktifUye(uyeListesi.uyeler, g.imlec);
  return (
    <div className="kaynak-orta">
      <div className="kaynak-editor">
        <KodEditoru
          key={g.editor.surum}
          icerik={g.editor.metin}
          ilkSatir={g.editor.ilk}
          aktif={o.aktif}
          yerImiAnahtari={`${k.ddl ? "kaynak-ddl" : "kaynak"}:${owner}.${tip}.${obje}`}
          saltOkunur={!(duzenlenirMi(k) && g.duzenleme)}
          baglanti={o.baglanti}
          isaretler={isaretListesi}
          {...(o.debug && !k.ddl
            ? { breakpointSatirlari: o.debug.breakpointlar, duranSatir: o.debug.duranSatir, onBreakpointDegis: o.debug.degistir }
            : {})}
          {...(o.tema ? { tema: o.tema } : {})}
          onImlec={(s, c) => {
            d.imlecYaz(s);
            o.onImlec(s, c);
          }}
          onDegisim={(t) => d.degisti(t)}
          onOlcum={(e, ms, a) => o.onOlcum(e, ms, a)}
          onTanimGit={(kelime, nit) => d.tanimGit(kelime, nit)}
          onTestEt={(kelime, _nit, satir) => d.testEt(kelime || null, satir)}
          disKontrol={(c) => {
            d.kontrol = c;
            o.disKontrol?.(c);
          }}
        />
      </div>
      {g.panel && uyeListesi.uyeler.length > 0 && (
        <UyePaneli
          satirlar={satirlar}
          toplam={uyeListesi.uyeler.length}
          tavan={uyeListesi.tavan}
          arama={g.arama}
          sira={g.sira}
          aktifSatir={aktifU?.satir ?? null}
          onArama={(a) => d.aramaYaz(a)}
          onSira={(s) => d.siraSec(s)}
          onGit={(s) => d.kontrol?.satiraGit(s)}
          onTest={(ad, s) => d.testEt(ad, s)}
        />
      )}
    </div>
  );
}

export function KaynakGorunumu(o: KaynakGorunumuOzellikleri) {
  const k = o.kaynak;
  const { owner, tip, obje } = k;
  const tamAd = `${owner}.${obje}`;
  const anahtar = taslakAnahtari(o.baglanti, k);
  const ozRef = useRef(o);
  ozRef.current = o;
  const [d] = useState(() => new KaynakDenetcisi(KAYNAK_CAGRILARI, () => ozRef.current, o.aktif));
  const g = useSyncExternalStore(d.dinle, d.anlik);
  useEffect(() => () => d.kapat(), [d]);

  // Loading, again when the object changes.
  useEffect(() => d.yukle(), [d, owner, tip, obje, k.ddl, k.uye]);

  // A waiting tab, or one showing an error, loads again once its connection is open.
  const acikAnahtar = o.acikBaglantilar.join("\u0000");
  useEffect(() => d.baglantilarDegisti(), [d, acikAnahtar]);

  // Coming back to the tab checks the database again.
  useEffect(() => d.aktifDegisti(o.aktif), [d, o.aktif]);

  // A new request for the same tab may ask for another member or line.
  const ilkIstek = useRef(true);
  useEffect(() => {
    if (ilkIstek.current) {
      ilkIstek.current = false;
      return;
    }
    d.hedefDegisti();
  }, [d, k.hedef, k.satir]);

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

  const uyeListesi = useMemo(() => uyeler(g.gorunenMetin), [g.gorunenMetin]);
  const panelListesi = panelSatirlari(g.derleme);
  const { durum, yeniDb, cakisma } = g;

  let govde;
  if (durum.tur === "yukleniyor") govde = <div className="kaynak-durum">{arayuzMetin("kaynak.yukleniyor")}</div>;
  else if (durum.tur === "bekliyor")
    govde = <div className="kaynak-durum">{arayuzMetin("kaynak.baglaninca-yuklenecek", o.baglanti ?? "—")}</div>;
  else if (durum.tur === "hata") govde = <div className="kaynak-durum kaynak-hata">{durum.metin}</div>;
  else govde = <Orta d={d} g={g} o={o} uyeListesi={uyeListesi} />;

  return (
    <div className="kaynak-gorunumu" data-kaynak={`${owner}.${tip}.${obje}`}>
      <AracCubugu d={d} g={g} o={o} uyeVar={uyeListesi.uyeler.length > 0} />
      {!k.ddl && !k.uye && <GitKaynakNotu baglanti={o.baglanti} owner={owner} tip={tip} ad={obje} />}
      {yeniDb !== null && (
        <div className="kaynak-afis" role="status">
          <span>{arayuzMetin("kaynak.db-degisti", tamAd)}</span>
          <button type="button" onClick={() => d.dbSurumu(yeniDb)}>
            {arayuzMetin("kaynak.db-surumunu-yukle")}
          </button>
          <button type="button" onClick={() => d.yeniDbKapat()}>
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
            { etiket: arayuzMetin("kaynak.db-surumunu-yukle"), tur: "birincil", yap: () => d.dbSurumu(cakisma) },
            { etiket: arayuzMetin("kaynak.yine-de-derle"), tur: "tehlike", yap: () => void d.derleSimdi() },
          ]}
          onVazgec={() => d.cakismaKapat()}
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
