// The header row of the wizard's tables: one column per text key ("" leaves a column unnamed); keys after a
// "#" are numeric columns.
import { arayuzMetin } from "../dil/metin";

export function TabloBasligi({ kolonlar }: { kolonlar: readonly string[] }) {
  return (
    <thead>
      <tr>
        {kolonlar.map((k, i) =>
          k.startsWith("#") ? (
            <th key={i} className="sayi">
              {arayuzMetin(k.slice(1))}
            </th>
          ) : (
            <th key={i}>{k ? arayuzMetin(k) : null}</th>
          ),
        )}
      </tr>
    </thead>
  );
}
