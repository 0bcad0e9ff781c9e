// The data-import wizard: a CSV or XLSX file parsed here, its columns mapped to the table's, every value checked
// against its column before anything runs, then all rows in one `veri_ice_aktar` call (one transaction). The
// controller reads the columns and the file and runs the import; this view keeps the choices and the checks.
import { useEffect, useMemo, useRef, useState, useSyncExternalStore } from "react";
import { ayarlar } from "../ayarlar";
import { arayuzDili, arayuzMetin } from "../dil/metin";
import { useKatmanKacisi } from "../ortak/katman-yigini";
import { OnizlemeKutusu } from "../sema/OnizlemeKutusu";
import { ICE_AKTAR_CAGRILARI, IceAktarDenetcisi } from "./denetci";
import {
  denetle,
  eslenenler,
  gonderilecekler,
  insertIfadesi,
  kaynakAdlari,
  ondalikBul,
  ondalikOrnekleri,
  otomatikEsleme,
  type Ondalik,
} from "./donusum";
import { EslemeTablosu, KaynakOnizlemesi } from "./parcalar";
import "./iceaktar.css";

export interface VeriIceAktarOzellikleri {
  baglanti: string | null;
  owner: string;
  tablo: string;
  prod: boolean;
  onKapat(): void;
  onBitti(mesaj: string): void;
}

type OndalikSecimi = "otomatik" | Ondalik;

export { dosyaSatirlari } from "./denetci";

export function VeriIceAktarDiyalogu(o: VeriIceAktarOzellikleri) {
  const ortam = useRef(o);
  ortam.current = o;
  const [d] = useState(() => new IceAktarDenetcisi(ICE_AKTAR_CAGRILARI, () => ortam.current));
  const { hedefler, dosyaAdi, satirlar, dosyaNo, hata, calisiyor } = useSyncExternalStore(d.dinle, d.anlik);
  const [baslikVar, setBaslikVar] = useState(true);
  // The user's choices, kept only while the names and targets they were made for stay.
  const [elle, setElle] = useState<{ anahtar: string; m: Record<string, number> }>({ anahtar: "", m: {} });
  const [secim, setSecim] = useState<OndalikSecimi>(() => ayarlar().iceAktarOndalik);
  const [atla, setAtla] = useState(false);
  const [prodKabul, setProdKabul] = useState(false);
  useKatmanKacisi(d.kapat);

  useEffect(() => d.hedefleriYukle(), [d, o.baglanti, o.owner, o.tablo]);

  const adlar = useMemo(
    () => (satirlar ? kaynakAdlari(satirlar, baslikVar, (n) => arayuzMetin("import.kolon-n", n)) : []),
    [satirlar, baslikVar],
  );
  // A new file rebuilds the mapping even when its names are the same.
  const adAnahtari = `${satirlar === null ? "" : dosyaNo}\u0001${adlar.join("\u0000")}`;
  // New names or new targets rebuild the mapping over the user's choices.
  const eslemeAnahtari = `${adAnahtari}\u0002${(hedefler ?? []).map((h) => h.ad).join("\u0000")}`;
  const otomatik = useMemo(
    () => (hedefler ? otomatikEsleme(hedefler, adlar) : {}),
    // The names' text is the key; the array is new on every parse.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [eslemeAnahtari],
  );
  const esleme = useMemo(
    () => (elle.anahtar === eslemeAnahtari ? { ...otomatik, ...elle.m } : otomatik),
    [elle, eslemeAnahtari, otomatik],
  );

  const veri = useMemo(() => (satirlar ? (baslikVar ? satirlar.slice(1) : satirlar) : []), [satirlar, baslikVar]);
  const eslenen = useMemo(() => (hedefler ? eslenenler(hedefler, esleme) : []), [hedefler, esleme]);
  const algilanan = useMemo(() => ondalikBul(ondalikOrnekleri(veri, eslenen), arayuzDili()), [veri, eslenen]);
  const ayrac: Ondalik = secim === "otomatik" ? algilanan : secim;
  const sorunlar = useMemo(() => denetle(veri, eslenen, ayrac), [veri, eslenen, ayrac]);
  const hatalilar = useMemo(() => new Set(sorunlar.map((s) => s.satir)), [sorunlar]);
  const sorunHaritasi = useMemo(() => {
    const m = new Map<string, string>();
    for (const s of sorunlar) {
      const k = `${s.satir}:${s.kolon}`;
      const metin = `${s.hedef}: ${arayuzMetin(s.anahtar, s.deger)}`;
      m.set(k, m.has(k) ? `${m.get(k)}\n${metin}` : metin);
    }
    return m;
  }, [sorunlar]);
  const zorunluEksik = (hedefler ?? []).filter((h) => h.zorunlu && (esleme[h.ad] ?? -1) < 0).map((h) => h.ad);
  const sql = eslenen.length > 0 ? insertIfadesi(o.owner, o.tablo, eslenen) : "";
  const calisabilir =
    !!o.baglanti &&
    !calisiyor &&
    eslenen.length > 0 &&
    veri.length > 0 &&
    zorunluEksik.length === 0 &&
    (hatalilar.size === 0 || atla) &&
    (!o.prod || prodKabul);

  const calistir = () => {
    if (calisabilir) void d.calistir(sql, () => gonderilecekler(veri, eslenen, ayrac, atla ? hatalilar : new Set()));
  };

  const onizlemeSayisi = Math.max(1, ayarlar().iceAktarOnizlemeSatir);
  const baslik = arayuzMetin("import.baslik", `${o.owner}.${o.tablo}`);
  return (
    <div
      className="palet-fon"
      onMouseDown={(e) => {
        if (e.target === e.currentTarget) d.kapat();
      }}
    >
      <div className="iceaktar" role="dialog" aria-modal="true" aria-label={baslik}>
        <h2>{baslik}</h2>
        <div className="iceaktar-arac">
          <button type="button" onClick={() => void d.dosyaSec()} disabled={calisiyor}>
            {arayuzMetin("import.dosya-sec")}
          </button>
          {dosyaAdi && <span className="iceaktar-dosya">{dosyaAdi}</span>}
          <label>
            <input type="checkbox" checked={baslikVar} onChange={(e) => setBaslikVar(e.target.checked)} /> {arayuzMetin("import.baslik-satiri")}
          </label>
          <label>
            {arayuzMetin("import.ondalik")}{" "}
            <select value={secim} onChange={(e) => setSecim(e.target.value as OndalikSecimi)}>
              <option value="otomatik">
                {satirlar ? arayuzMetin("import.ondalik-otomatik-algilanan", algilanan) : arayuzMetin("import.ondalik-otomatik")}
              </option>
              <option value=",">{arayuzMetin("import.ondalik-virgul")}</option>
              <option value=".">{arayuzMetin("import.ondalik-nokta")}</option>
            </select>
          </label>
        </div>
        {hata !== null && (
          <div className="iceaktar-hata" role="alert">
            {hata}
          </div>
        )}
        {!satirlar ? (
          <p className="iceaktar-not">{arayuzMetin("import.dosya-yok")}</p>
        ) : (
          <KaynakOnizlemesi
            adlar={adlar}
            veri={veri}
            onizlemeSayisi={onizlemeSayisi}
            sorunHaritasi={sorunHaritasi}
            hataliSayisi={hatalilar.size}
            atla={atla}
            onAtla={setAtla}
          />
        )}
        <h3>{arayuzMetin("import.esleme")}</h3>
        {!hedefler ? (
          <p className="iceaktar-not">{arayuzMetin("import.hedef-yukleniyor")}</p>
        ) : (
          <EslemeTablosu
            hedefler={hedefler}
            adlar={adlar}
            esleme={esleme}
            onSec={(ad, v) => setElle((x) => ({ anahtar: eslemeAnahtari, m: { ...(x.anahtar === eslemeAnahtari ? x.m : {}), [ad]: v } }))}
          />
        )}
        {zorunluEksik.length > 0 && <div className="iceaktar-uyari">{arayuzMetin("import.zorunlu-uyari", zorunluEksik.join(", "))}</div>}
        {satirlar && hedefler && eslenen.length === 0 && <div className="iceaktar-uyari">{arayuzMetin("import.esleme-yok")}</div>}
        {sql !== "" && <OnizlemeKutusu sql={sql} />}
        {o.prod && (
          <label className="iceaktar-prod">
            <input type="checkbox" checked={prodKabul} onChange={(e) => setProdKabul(e.target.checked)} /> {arayuzMetin("sema.prod-kabul")}
          </label>
        )}
        <div className="iceaktar-dugmeler">
          <button type="button" onClick={d.kapat} disabled={calisiyor}>
            {arayuzMetin("ortak.vazgec")}
          </button>
          <button type="button" className="birincil" onClick={calistir} disabled={!calisabilir}>
            {arayuzMetin(calisiyor ? "import.calisiyor" : "import.calistir")}
          </button>
        </div>
      </div>
    </div>
  );
}

export default VeriIceAktarDiyalogu;