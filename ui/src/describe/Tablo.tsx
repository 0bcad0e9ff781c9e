// A plain list of the describe view: one header row of labels, a cell per column (null as empty), an optional
// trailing actions column; an empty list shows its empty text instead.
import type { ReactNode } from "react";
import { arayuzMetin } from "../dil/metin";
import { hucre, type Satir } from "./model";

export interface TabloKolonu {
  anahtar: string;
  etiket: string;
  goster?: (s: Satir) => ReactNode;
  sinif?: string;
}

export interface TabloOzellikleri {
  kolonlar: readonly TabloKolonu[];
  satirlar: readonly Satir[];
  bosMetin: string;
  eylemler?: ((s: Satir) => ReactNode) | undefined;
  satirAnahtari?: (s: Satir, i: number) => string;
}

export function Tablo({ kolonlar, satirlar, bosMetin, eylemler, satirAnahtari }: TabloOzellikleri) {
  if (satirlar.length === 0) return <div className="desc-bos">{bosMetin}</div>;
  return (
    <table className="desc-tablo">
      <thead>
        <tr>
          {kolonlar.map((k) => (
            <th key={k.anahtar}>{arayuzMetin(k.etiket)}</th>
          ))}
          {eylemler && <th>{arayuzMetin("desc.eylemler")}</th>}
        </tr>
      </thead>
      <tbody>
        {satirlar.map((s, i) => (
          <tr key={satirAnahtari ? satirAnahtari(s, i) : i}>
            {kolonlar.map((k) => (
              <td key={k.anahtar} className={k.sinif}>
                {k.goster ? k.goster(s) : hucre(s, k.anahtar)}
              </td>
            ))}
            {eylemler && <td className="desc-eylem-hucre">{eylemler(s)}</td>}
          </tr>
        ))}
      </tbody>
    </table>
  );
}
