// The import wizard's two tables: the file's first rows with each faulty cell marked, and the mapping of the
// table's columns to the file's. They only draw; the choices go back to the dialog.
import { arayuzMetin, sayiMetni } from "../dil/metin";
import type { HedefKolon } from "./donusum";

export interface KaynakOnizlemesiOzellikleri {
  adlar: readonly string[];
  veri: readonly string[][];
  onizlemeSayisi: number;
  // The problems of a cell by "row:column".
  sorunHaritasi: ReadonlyMap<string, string>;
  hataliSayisi: number;
  atla: boolean;
  onAtla(v: boolean): void;
}

export function KaynakOnizlemesi({ adlar, veri, onizlemeSayisi, sorunHaritasi, hataliSayisi, atla, onAtla }: KaynakOnizlemesiOzellikleri) {
  return (
    <>
      <h3>{arayuzMetin("import.kaynak-onizleme", onizlemeSayisi)}</h3>
      <div className="iceaktar-onizleme">
        <table>
          <thead>
            <tr>
              {adlar.map((a, i) => (
                <th key={i}>{a}</th>
              ))}
            </tr>
          </thead>
          <tbody>
            {veri.slice(0, onizlemeSayisi).map((s, r) => (
              <tr key={r}>
                {adlar.map((_, k) => {
                  const sorun = sorunHaritasi.get(`${r}:${k}`);
                  return (
                    <td key={k} className={sorun ? "iceaktar-sorunlu" : undefined} title={sorun}>
                      {s[k] ?? ""}
                    </td>
                  );
                })}
              </tr>
            ))}
          </tbody>
        </table>
      </div>
      <div className="iceaktar-not">{arayuzMetin("import.satir-sayisi", sayiMetni(veri.length))}</div>
      {hataliSayisi > 0 && (
        <div className="iceaktar-uyari">
          {arayuzMetin("import.hatali-satir", sayiMetni(hataliSayisi))}{" "}
          <label>
            <input type="checkbox" checked={atla} onChange={(e) => onAtla(e.target.checked)} /> {arayuzMetin("import.hatalilari-atla")}
          </label>
        </div>
      )}
    </>
  );
}

export interface EslemeTablosuOzellikleri {
  hedefler: readonly HedefKolon[];
  adlar: readonly string[];
  esleme: Readonly<Record<string, number>>;
  onSec(hedef: string, kaynak: number): void;
}

export function EslemeTablosu({ hedefler, adlar, esleme, onSec }: EslemeTablosuOzellikleri) {
  return (
    <table className="iceaktar-esleme">
      <tbody>
        {hedefler.map((h) => (
          <tr key={h.ad}>
            <td>
              {h.ad}
              {h.zorunlu && " *"}
            </td>
            <td className="iceaktar-tip">{h.tip}</td>
            <td>
              <select
                aria-label={h.ad}
                value={esleme[h.ad] ?? -1}
                onChange={(e) => onSec(h.ad, Number(e.target.value))}
              >
                <option value={-1}>{arayuzMetin("import.atla")}</option>
                {adlar.map((a, i) => (
                  <option key={i} value={i}>
                    {a}
                  </option>
                ))}
              </select>
            </td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}
