// The statement a dialog is about to run, read-only, with a copy button; passwords are masked here and in the
// copied text (what runs is the statement as it is).
import { useEffect, useRef, useState } from "react";
import { arayuzMetin } from "../dil/metin";
import { sifreyiMaskele } from "../sql/maske";
import "./onay.css";

export interface OnizlemeKutusuOzellikleri {
  sql: string;
  // In place of "Statement to run" when the text is not about to run.
  baslik?: string;
  not?: string;
  kopyaMetni?: string;
  hata?: string;
}

const KOPYALANDI_MS = 1500;

// A wizard writes the passwords it inserted as IDENTIFIED BY "********"; those stay as they are, every other
// IDENTIFIED BY clause is masked.
const MASKELI_CUMLE = 'IDENTIFIED BY "********"';
export function onizlemeMaskesi(metin: string): string {
  return metin.split(MASKELI_CUMLE).map(sifreyiMaskele).join(MASKELI_CUMLE);
}

export function OnizlemeKutusu({ sql, baslik, not, kopyaMetni, hata }: OnizlemeKutusuOzellikleri) {
  const [kopyalandi, setKopyalandi] = useState(false);
  const zamanlayici = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(zamanlayici.current), []);

  const kopyala = (): void => {
    void navigator.clipboard?.writeText(onizlemeMaskesi(kopyaMetni ?? sql)).then(() => {
      setKopyalandi(true);
      clearTimeout(zamanlayici.current);
      zamanlayici.current = setTimeout(() => setKopyalandi(false), KOPYALANDI_MS);
    });
  };

  return (
    <div className="onizleme-kutusu">
      <div className="onizleme-baslik">
        <span>
          {baslik ?? arayuzMetin("sema.onizleme")}
          {not ? ` · ${not}` : ""}
        </span>
        <button type="button" disabled={hata !== undefined || !sql.trim()} onClick={kopyala}>
          {arayuzMetin(kopyalandi ? "sema.kopyalandi" : "ortak.kopyala")}
        </button>
      </div>
      <pre className="onizleme-metin">{hata !== undefined ? `-- ${hata}` : onizlemeMaskesi(sql)}</pre>
    </div>
  );
}

// The tick box a production connection asks for before Run; nothing on other connections.
export function ProdKabulKutusu({
  prod,
  isaretli,
  onDegis,
}: {
  prod: boolean;
  isaretli: boolean;
  onDegis: (isaretli: boolean) => void;
}) {
  if (!prod) return null;
  return (
    <label className="prod-kabul">
      <input type="checkbox" checked={isaretli} onChange={(e) => onDegis(e.currentTarget.checked)} />
      {arayuzMetin("sema.prod-kabul")}
    </label>
  );
}
