// The update dialogs over the main window: the offer with its notes and the install's progress, and "up to date".
import { useState, type ReactNode } from "react";
import { flushSync } from "react-dom";
import { arayuzMetin } from "../dil/metin";
import { hataMetni } from "../hata";
import { useKatmanKacisi } from "../ortak/katman-yigini";
import { guncellemeKurVeYenidenBaslat, PROGRAM_SURUMU, type GuncellemeTeklifi } from "./guncelleme";
import "./guncelleme.css";

export type NotBlogu = { tur: "paragraf"; metin: string } | { tur: "liste"; maddeler: string[] };

// Plain text: list items ("-", "*" or "•" and a space) run together into one list, every other line is a paragraph.
export function notBloklari(notlar: string): NotBlogu[] {
  const bloklar: NotBlogu[] = [];
  for (const ham of notlar.split("\n")) {
    const satir = ham.trim();
    if (!satir) continue;
    const madde = /^[-*•]\s+(.*)$/u.exec(satir);
    if (madde) {
      const son = bloklar[bloklar.length - 1];
      if (son?.tur === "liste") son.maddeler.push(madde[1]!);
      else bloklar.push({ tur: "liste", maddeler: [madde[1]!] });
    } else {
      bloklar.push({ tur: "paragraf", metin: satir });
    }
  }
  return bloklar;
}

export function surumNotlari(notlar: string): ReactNode {
  return notBloklari(notlar).map((b, i) =>
    b.tur === "paragraf" ? (
      <p key={i}>{b.metin}</p>
    ) : (
      <ul key={i}>
        {b.maddeler.map((m, j) => (
          <li key={j}>{m}</li>
        ))}
      </ul>
    ),
  );
}

function Cerceve(p: { baslik: string; kapat: () => void; kapatilamaz?: boolean; children: ReactNode }) {
  useKatmanKacisi(() => {
    if (!p.kapatilamaz) p.kapat();
  });
  return (
    <div
      className="palet-fon guncelleme-fon"
      onMouseDown={(e) => {
        if (e.target === e.currentTarget && !p.kapatilamaz) p.kapat();
      }}
    >
      <div className="guncelleme-diyalog" role="dialog" aria-modal="true" aria-label={p.baslik}>
        <div className="guncelleme-baslik">
          <h2>{p.baslik}</h2>
          <button
            type="button"
            className="guncelleme-kapat"
            aria-label={arayuzMetin("ortak.kapat")}
            disabled={p.kapatilamaz}
            onClick={p.kapat}
          >
            ×
          </button>
        </div>
        {p.children}
      </div>
    </div>
  );
}

export function GuncellemePenceresi({ teklif, onKapat }: { teklif: GuncellemeTeklifi; onKapat: () => void }) {
  const [kuruluyor, setKuruluyor] = useState(false);
  const [yuzde, setYuzde] = useState(0);
  const [hata, setHata] = useState<string | null>(null);
  const kur = () => {
    setKuruluyor(true);
    setHata(null);
    setYuzde(0);
    // Each figure is drawn as it comes: the last two arrive together, and 99 must not be folded into 100.
    guncellemeKurVeYenidenBaslat(teklif, (n) => flushSync(() => setYuzde(n))).catch((e: unknown) => {
      setKuruluyor(false);
      setHata(hataMetni(e));
    });
  };
  return (
    <Cerceve baslik={arayuzMetin("guncelleme.baslik", teklif.version)} kapat={onKapat} kapatilamaz={kuruluyor}>
      {teklif.body.trim() !== "" && <div className="guncelleme-notlar">{surumNotlari(teklif.body)}</div>}
      {hata && (
        <div className="guncelleme-hata" role="alert">
          {hata}
        </div>
      )}
      <div className="guncelleme-dugmeler">
        {kuruluyor ? (
          <span className="guncelleme-ilerleme" role="status">
            {arayuzMetin("guncelleme.kuruluyor", yuzde)}
          </span>
        ) : (
          <>
            <button type="button" className="birincil" onClick={kur}>
              {arayuzMetin("guncelleme.indir-kur")}
            </button>
            <button type="button" onClick={onKapat}>
              {arayuzMetin("guncelleme.sonra")}
            </button>
          </>
        )}
      </div>
    </Cerceve>
  );
}

export function GuncelPenceresi({ onKapat }: { onKapat: () => void }) {
  return (
    <Cerceve baslik={arayuzMetin("guncelleme.guncel-baslik")} kapat={onKapat}>
      <p>{arayuzMetin("guncelleme.guncel-metin", PROGRAM_SURUMU)}</p>
      <div className="guncelleme-dugmeler">
        <button type="button" className="birincil" autoFocus onClick={onKapat}>
          {arayuzMetin("guncelleme.tamam")}
        </button>
      </div>
    </Cerceve>
  );
}
