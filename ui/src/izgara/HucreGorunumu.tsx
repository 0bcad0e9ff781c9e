// The cell viewer: a long or multi-line text with its size, wrapping, copy and save; a binary value with its
// size, text or hex, a picture when the whole content is here, and saving the whole content.
import { useEffect, useRef, useState } from "react";
import { arayuzMetin } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import { hexCoz, taban64Coz } from "../aktar/ikili";
import { Katman } from "../ortak/Katman";
import { boyutMetni, ikiliMi, resimTuru, type Hucre, type IkiliHucre } from "../aktar/bicim";

export interface HucreKaydedici {
  metin(icerik: string, onerilenAd: string): Promise<unknown>;
  ikili(baytlar: Uint8Array, onerilenAd: string): Promise<unknown>;
  getir(token: string): Promise<Uint8Array>;
}

const UZUN_METIN = 200;

// "{column}.{extension}": the picture type's, "txt" for text, else "bin".
export function ikiliDosyaAdi(kolon: string, d: IkiliHucre): string {
  const tur = resimTuru(d.hex ?? "");
  const uzanti = tur ? (tur === "JPEG" ? "jpg" : tur.toLowerCase()) : d.metin !== undefined ? "txt" : "bin";
  return `${kolon}.${uzanti}`;
}

// The whole content: from the cell when whole, else fetched by its token.
export async function ikiliIcerik(d: IkiliHucre, getir: (t: string) => Promise<Uint8Array>): Promise<Uint8Array> {
  if (d.taban64 && !d.kesildi) return taban64Coz(d.taban64);
  if (!d.kesildi && (d.hex ?? "").length === d.boyut * 2) return hexCoz(d.hex ?? "");
  if (!d.token) throw new Error(arayuzMetin("grid.ikili-kesildi"));
  return getir(d.token);
}

const hexSatirlari = (hex: string) => (hex.toUpperCase().match(/.{1,32}/g) ?? []).map((s) => s.match(/../g)!.join(" ")).join("\n");

export function HucreGorunumu({ kolon, deger, kaydet, onKapat }: { kolon: string; deger: Hucre; kaydet: HucreKaydedici; onKapat(): void }) {
  const [kaydir, setKaydir] = useState(true);
  const [hexGoster, setHexGoster] = useState(false);
  const [durum, setDurum] = useState<{ metin: string; hata: boolean } | null>(null);
  const zaman = useRef<ReturnType<typeof setTimeout> | null>(null);
  useEffect(() => () => void (zaman.current && clearTimeout(zaman.current)), []);
  const goster = (metin: string, hata: boolean, ms: number) => {
    if (zaman.current) clearTimeout(zaman.current);
    setDurum({ metin, hata });
    zaman.current = setTimeout(() => setDurum(null), ms);
  };

  let govde: React.ReactNode;
  let eylemler: React.ReactNode;
  if (ikiliMi(deger)) {
    const tur = resimTuru(deger.hex ?? "");
    const resim = tur && deger.taban64 && !deger.kesildi ? `data:image/${tur.toLowerCase()};base64,${deger.taban64}` : null;
    const metinVar = deger.metin !== undefined;
    govde = (
      <>
        <p className="hucre-bilgi">
          {boyutMetni(deger.boyut)}
          {tur ? ` · ${tur}` : ""}
        </p>
        {deger.kesildi && <p className="aktar-not">{arayuzMetin("grid.ikili-kesildi")}</p>}
        {resim && <img className="hucre-resim" src={resim} alt={kolon} data-testid="hucre-resim" />}
        {metinVar && (
          <div className="hucre-sekme">
            <button type="button" aria-pressed={!hexGoster} onClick={() => setHexGoster(false)}>
              {arayuzMetin("grid.ikili-metin")}
            </button>
            <button type="button" aria-pressed={hexGoster} onClick={() => setHexGoster(true)}>
              {arayuzMetin("grid.ikili-hex")}
            </button>
          </div>
        )}
        <pre className="hucre-metin">{metinVar && !hexGoster ? deger.metin : hexSatirlari(deger.hex ?? "")}</pre>
      </>
    );
    eylemler = (
      <button
        type="button"
        data-testid="hucre-ikili-kaydet"
        onClick={async () => {
          goster(arayuzMetin("grid.ikili-kaydet-yukleniyor"), false, 60000);
          try {
            const b = await ikiliIcerik(deger, kaydet.getir);
            const r = await kaydet.ikili(b, ikiliDosyaAdi(kolon, deger));
            if (r) goster(arayuzMetin("grid.aktar-tamam", (r as { ad?: string }).ad ?? ""), false, 3000);
            else goster(arayuzMetin("grid.aktar-iptal"), false, 3000);
          } catch (e) {
            goster(arayuzMetin("grid.ikili-kaydet-hata", hataMetni(e)), true, 4000);
          }
        }}
      >
        {arayuzMetin("grid.ikili-kaydet")}
      </button>
    );
  } else {
    const metin = deger === null || deger === undefined ? "" : String(deger);
    const satir = metin.split(/\r\n|\r|\n/).length;
    govde = (
      <>
        {(metin.length > UZUN_METIN || satir > 1) && <p className="hucre-bilgi">{arayuzMetin("grid.metin-boyut", metin.length, satir)}</p>}
        <label className="hucre-kaydir">
          <input type="checkbox" checked={kaydir} onChange={(e) => setKaydir(e.target.checked)} /> {arayuzMetin("grid.satir-kaydir")}
        </label>
        <pre className={`hucre-metin${kaydir ? " kaydir" : ""}`}>{metin}</pre>
      </>
    );
    eylemler = (
      <>
        <button type="button" onClick={() => void navigator.clipboard?.writeText(metin).catch(() => {})}>
          {arayuzMetin("ortak.kopyala")}
        </button>
        <button
          type="button"
          onClick={async () => {
            try {
              const r = await kaydet.metin(metin, `${kolon.toLowerCase()}.txt`);
              goster(r ? arayuzMetin("grid.aktar-tamam", (r as { ad?: string }).ad ?? "") : arayuzMetin("grid.aktar-iptal"), false, 3000);
            } catch (e) {
              goster(arayuzMetin("grid.aktar-hata", hataMetni(e)), true, 8000);
            }
          }}
        >
          {arayuzMetin("grid.metin-kaydet")}
        </button>
      </>
    );
  }
  return (
    <Katman baslik={kolon} onVazgec={onKapat}>
      <div className="hucre-gorunumu" data-testid="hucre-gorunumu">
        {govde}
        {durum && <p className={durum.hata ? "aktar-uyari" : "aktar-not"} data-testid="hucre-durum">{durum.metin}</p>}
        <div className="onay-dugmeler">
          {eylemler}
          <button type="button" className="birincil" onClick={onKapat}>
            {arayuzMetin("ortak.kapat")}
          </button>
        </div>
      </div>
    </Katman>
  );
}

