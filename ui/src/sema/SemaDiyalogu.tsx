// The frame every schema dialog shares: title, form, the statement preview, the long-operation bar, a warning,
// the production acceptance box, the error of the last run and the run and cancel buttons. It owns the run: one
// at a time, closing is off while it goes, a failure keeps the dialog open with its inputs.
import { useState, type ReactNode } from "react";
import { arayuzMetin } from "../dil/metin";
import { HataKarti } from "../hata/HataKarti";
import { hataMetni } from "../hata/aciklama";
import { useKatmanKacisi } from "../ortak/katman-yigini";
import { OnizlemeKutusu, ProdKabulKutusu, onizlemeMaskesi } from "./OnizlemeKutusu";
import { YarimKalanCalisma } from "./calistir";
import { UzunIslemCubugu, type UzunIslemCagrilari } from "./UzunIslemCubugu";
import "./sema.css";

export interface SemaDiyaloguOzellikleri {
  baslik: string;
  // The dialog's own class (e.g. "indeks-sihirbazi").
  sinif?: string;
  baglanti: string | null;
  prod: boolean;
  onizleme: { sql: string; kopya?: string; hata?: string; not?: string };
  // The form is complete.
  hazir: boolean;
  // Why it is not, shown under the form.
  engel?: string | null;
  uyari?: ReactNode;
  dugme: string;
  tehlike?: boolean;
  // Run pressed without a connection says so (otherwise the button stays off).
  baglantisizBasilir?: boolean;
  // The run's error as plain text instead of the card.
  duzHata?: boolean;
  calistir(baglanti: string): Promise<string>;
  onKapat(): void;
  onBitti(mesaj: string): void;
  uzunIslem?: UzunIslemCagrilari;
  children?: ReactNode;
  // Between the warning and the acceptance box (an option box).
  ek?: ReactNode;
}

export function SemaDiyalogu(p: SemaDiyaloguOzellikleri) {
  const [calisiyor, setCalisiyor] = useState(false);
  const [kabul, setKabul] = useState(false);
  const [hata, setHata] = useState<string | null>(null);
  const [yarim, setYarim] = useState<YarimKalanCalisma | null>(null);
  const kapat = () => {
    if (!calisiyor) p.onKapat();
  };
  useKatmanKacisi(kapat);

  const calistir = () => {
    if (!p.baglanti) {
      setHata(arayuzMetin("sema.baglanti-yok"));
      return;
    }
    setCalisiyor(true);
    setHata(null);
    setYarim(null);
    p.calistir(p.baglanti).then(
      (mesaj) => {
        setCalisiyor(false);
        p.onBitti(mesaj);
        p.onKapat();
      },
      (e: unknown) => {
        setCalisiyor(false);
        setHata(hataMetni(e instanceof YarimKalanCalisma ? e.neden : e));
        setYarim(e instanceof YarimKalanCalisma ? e : null);
      },
    );
  };

  const etkin = !calisiyor && p.hazir && (!p.prod || kabul) && (!!p.baglanti || !!p.baglantisizBasilir);
  return (
    <div
      className="palet-fon"
      onMouseDown={(e) => {
        if (e.target === e.currentTarget) kapat();
      }}
    >
      <div className={`sema-diyalogu ${p.sinif ?? ""}`} role="dialog" aria-modal="true" aria-label={p.baslik}>
        <div className="sema-ust">
          <h2>{p.baslik}</h2>
          <button type="button" className="kapat" aria-label={arayuzMetin("ortak.kapat")} disabled={calisiyor} onClick={kapat}>
            ×
          </button>
        </div>
        <div className="sema-govde">
          {p.children && <div className="sema-form">{p.children}</div>}
          {p.engel && <p className="sema-engel">{p.engel}</p>}
          <OnizlemeKutusu sql={p.onizleme.sql} kopyaMetni={p.onizleme.kopya} hata={p.onizleme.hata} not={p.onizleme.not} />
          <UzunIslemCubugu calisiyor={calisiyor} baglanti={p.baglanti} cagri={p.uzunIslem} />
          {p.uyari && <div className="sema-uyari">{p.uyari}</div>}
          {p.ek}
          <ProdKabulKutusu prod={p.prod} isaretli={kabul} onDegis={setKabul} />
          {hata !== null && (p.duzHata ? <p className="sema-hata-duz" role="alert">{hata}</p> : <HataKarti metin={hata} />)}
          {yarim && <YarimRaporu r={yarim} />}
        </div>
        <div className="onay-dugmeler">
          <button type="button" disabled={calisiyor} onClick={kapat}>
            {arayuzMetin("ortak.vazgec")}
          </button>
          <button type="button" className={p.tehlike ? "tehlike" : "birincil"} disabled={!etkin} onClick={calistir}>
            {calisiyor ? arayuzMetin("sema.calisiyor") : p.dugme}
          </button>
        </div>
      </div>
    </div>
  );
}

// Each statement of a list that stopped half-way with what became of it; passwords masked as in the preview.
function YarimRaporu({ r }: { r: YarimKalanCalisma }) {
  const satirlar: [string, string][] = [
    ...r.calisan.map((s): [string, string] => ["sema.yarim-calisti", s]),
    ["sema.yarim-hatali", r.hatali],
    ...r.calismayan.map((s): [string, string] => ["sema.yarim-calismadi", s]),
  ];
  return (
    <div className="sema-yarim" role="status">
      <p>{arayuzMetin("sema.yarim-baslik", r.calisan.length, satirlar.length)}</p>
      <ul>
        {satirlar.map(([durum, s], i) => (
          <li key={i} className={durum.slice("sema.".length)}>
            <span className="sema-yarim-durum">{arayuzMetin(durum)}</span> <code>{onizlemeMaskesi(s)}</code>
          </li>
        ))}
      </ul>
    </div>
  );
}
