// The result window of a background query: the kept rows (at most the first 1000) in the result grid, over the
// main window; Escape or a click on the backdrop closes it, a backdrop click just after opening does not.
import { useEffect, useRef, useState } from "react";
import { arayuzMetin } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import SonucIzgarasi from "../izgara/SonucIzgarasi";
import type { Satir } from "../izgara/model";
import { useKatmanKacisi } from "../ortak/katman-yigini";
import { basitSorguTablosu } from "../worksheet/yardimcilar";
import "./icerik.css";
import { tekBosluk, type IsKaydi } from "./uzun-isler";

interface KayitliSonuc {
  kolonlar: string[];
  tipler: string[];
  satirlar: Satir[];
  bitti: boolean;
}

function sonucCoz(x: unknown): KayitliSonuc | null {
  if (!x || typeof x !== "object") return null;
  const r = x as Record<string, unknown>;
  const dizi = (v: unknown) => (Array.isArray(v) ? v : []);
  return {
    kolonlar: dizi(r.kolonlar).map(String),
    tipler: dizi(r.tipler).map(String),
    satirlar: dizi(r.satirlar) as Satir[],
    bitti: r.bitti !== false,
  };
}

const ARKA_TIK_KORUMASI_MS = 400;

export function IsSonucPenceresi({
  i,
  sonucAl,
  onKapat,
  onMesaj,
}: {
  i: IsKaydi;
  sonucAl(id: number): Promise<unknown>;
  onKapat(): void;
  onMesaj(metin: string, tur: "hata" | "uyari" | "bilgi"): void;
}) {
  const [durum, setDurum] = useState<{ tur: "yukleniyor" } | { tur: "hata"; metin: string } | { tur: "tamam"; s: KayitliSonuc | null }>({
    tur: "yukleniyor",
  });
  const acilis = useRef(performance.now());
  const kapat = useRef(onKapat);
  kapat.current = onKapat;
  useKatmanKacisi(() => kapat.current());
  useEffect(() => {
    let gecerli = true;
    sonucAl(i.id).then(
      (x) => gecerli && setDurum({ tur: "tamam", s: sonucCoz(x) }),
      (e: unknown) => gecerli && setDurum({ tur: "hata", metin: hataMetni(e) }),
    );
    return () => {
      gecerli = false;
    };
  }, [i.id, sonucAl]);
  const duz = tekBosluk(i.sql);
  const baslik = arayuzMetin("is.sonuc-baslik", `#${i.id}`);
  return (
    <div
      className="palet-fon"
      onMouseDown={(e) => {
        if (e.target === e.currentTarget && performance.now() - acilis.current >= ARKA_TIK_KORUMASI_MS) kapat.current();
      }}
    >
      <div className="onay-diyalogu is-sonuc-penceresi" role="dialog" aria-modal="true" aria-label={baslik}>
        <h2>{baslik}</h2>
        {durum.tur === "yukleniyor" && <p>{arayuzMetin("is.sonuc-yukleniyor")}</p>}
        {durum.tur === "hata" && <p className="is-sonuc-uyari">{durum.metin}</p>}
        {durum.tur === "tamam" && !durum.s && <p>{arayuzMetin("is.sonuc-yok")}</p>}
        {durum.tur === "tamam" && durum.s && (
          <>
            <p className="is-sonuc-ozet" title={i.sql}>
              {arayuzMetin(durum.s.bitti ? "is.sonuc-ozet" : "is.sonuc-ozet-tavan", String(durum.s.satirlar.length))}
              {` · ${[...duz].slice(0, 120).join("")}`}
            </p>
            <div className="is-sonuc-izgara">
              <SonucIzgarasi
                kolonlar={durum.s.kolonlar}
                tipler={durum.s.tipler}
                satirlar={durum.s.satirlar}
                bittiMi={durum.s.bitti}
                aktarimAdi={basitSorguTablosu(i.sql)}
                onMesaj={onMesaj}
              />
            </div>
          </>
        )}
      </div>
    </div>
  );
}
