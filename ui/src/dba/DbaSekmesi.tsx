// The DBA tab: the sections built so far, under their groups, one shown at a time.
import { useState, type ReactNode } from "react";
import { arayuzMetin } from "../dil/metin";
import { AqBolumu } from "./AqBolumu";
import { InvalidBolumu } from "./InvalidBolumu";
import { ParametreBolumu } from "./ParametreBolumu";
import "./dba.css";

export interface DbaBolumTanimi {
  id: string;
  etiket: string;
  grup: string;
  goster(baglanti: string | null, mesaj: DbaMesaji): ReactNode;
}

export type DbaMesaji = (metin: string, tur?: "hata" | "uyari" | "bilgi" | "durum") => void;

export const DBA_BOLUMLERI: readonly DbaBolumTanimi[] = [
  { id: "aq", etiket: "dba.aq", grup: "dba.grup-zamanlama", goster: (b) => <AqBolumu baglanti={b} /> },
  { id: "parametre", etiket: "dba.parametre", grup: "dba.grup-yonetim", goster: (b) => <ParametreBolumu baglanti={b} /> },
  { id: "invalid", etiket: "dba.invalid", grup: "dba.grup-yonetim", goster: (b, m) => <InvalidBolumu key={b ?? ""} baglanti={b} onMesaj={m} /> },
];

const sessiz: DbaMesaji = () => {};

export function DbaSekmesi({ baglanti, bolum, onMesaj = sessiz }: { baglanti: string | null; bolum?: string | null; onMesaj?: DbaMesaji }) {
  const [secili, setSecili] = useState(() => DBA_BOLUMLERI.find((b) => b.id === bolum)?.id ?? DBA_BOLUMLERI[0]!.id);
  const gruplar = [...new Set(DBA_BOLUMLERI.map((b) => b.grup))];
  const s = DBA_BOLUMLERI.find((b) => b.id === secili) ?? DBA_BOLUMLERI[0]!;
  return (
    <div className="dba-sayfa">
      <nav className="dba-cubuk" aria-label="DBA">
        {gruplar.map((g) => (
          <div key={g} className="dba-grup">
            <div className="dba-grup-ad">{arayuzMetin(g)}</div>
            {DBA_BOLUMLERI.filter((b) => b.grup === g).map((b) => (
              <button
                key={b.id}
                type="button"
                data-dba-bolum={b.id}
                aria-pressed={b.id === s.id}
                className={b.id === s.id ? "secili" : undefined}
                onClick={() => setSecili(b.id)}
              >
                {arayuzMetin(b.etiket)}
              </button>
            ))}
          </div>
        ))}
      </nav>
      <section className="dba-govde" aria-label={arayuzMetin(s.etiket)}>
        <h3>{arayuzMetin(s.etiket)}</h3>
        {s.goster(baglanti, onMesaj)}
      </section>
    </div>
  );
}
