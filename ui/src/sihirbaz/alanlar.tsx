// Small form pieces of the wizards.
import { useEffect, useState, type ReactNode } from "react";
import { describeGetir } from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";

export function Alan({ etiket, genis, children }: { etiket: string; genis?: boolean; children: ReactNode }) {
  return (
    <label className={`sema-alan${genis ? " genis" : ""}`}>
      <span>{etiket}</span>
      {children}
    </label>
  );
}

export function Metin({
  etiket,
  deger,
  onDegis,
  genis,
  ipucu,
  ad,
  gizli,
  salt,
  onEnter,
}: {
  etiket: string;
  deger: string;
  onDegis(x: string): void;
  genis?: boolean;
  ipucu?: string;
  ad?: string;
  gizli?: boolean;
  salt?: boolean;
  onEnter?(): void;
}) {
  return (
    <Alan etiket={etiket} genis={genis}>
      <input
        type={gizli ? "password" : "text"}
        name={ad}
        value={deger}
        placeholder={ipucu}
        readOnly={salt}
        autoComplete="off"
        spellCheck={false}
        onChange={(e) => onDegis(e.currentTarget.value)}
        onKeyDown={(e) => {
          if (e.key === "Enter" && onEnter) {
            e.preventDefault();
            onEnter();
          }
        }}
      />
    </Alan>
  );
}

export function UzunMetin({ etiket, deger, onDegis, ipucu, ad }: { etiket: string; deger: string; onDegis(x: string): void; ipucu?: string; ad?: string }) {
  return (
    <Alan etiket={etiket} genis>
      <textarea name={ad} value={deger} placeholder={ipucu} spellCheck={false} onChange={(e) => onDegis(e.currentTarget.value)} />
    </Alan>
  );
}

export function Secim<T extends string>({
  etiket,
  deger,
  secenekler,
  onDegis,
  ad,
}: {
  etiket: string;
  deger: T;
  secenekler: readonly (T | readonly [T, string])[];
  onDegis(x: T): void;
  ad?: string;
}) {
  return (
    <Alan etiket={etiket}>
      <select name={ad} value={deger} onChange={(e) => onDegis(e.currentTarget.value as T)}>
        {secenekler.map((s) => {
          const [d, m] = typeof s === "string" ? [s, s] : s;
          return (
            <option key={d} value={d}>
              {m}
            </option>
          );
        })}
      </select>
    </Alan>
  );
}

export function Kutu({ etiket, deger, onDegis, kapali, ad }: { etiket: string; deger: boolean; onDegis(x: boolean): void; kapali?: boolean; ad?: string }) {
  return (
    <label className="sema-secenek">
      <input type="checkbox" name={ad} checked={deger} disabled={kapali} onChange={(e) => onDegis(e.currentTarget.checked)} />
      {etiket}
    </label>
  );
}

export function OwnerSecimi({ deger, ownerlar, onDegis }: { deger: string; ownerlar: readonly string[]; onDegis(x: string): void }) {
  const liste = ownerlar.includes(deger) ? ownerlar : [deger, ...ownerlar];
  return <Secim etiket={arayuzMetin("ortak.owner")} ad="owner" deger={deger} secenekler={liste} onDegis={onDegis} />;
}

// The chosen columns in their chosen order: a tick per column, the order list with up and down.
export function KolonSecici({
  etiket,
  kolonlar,
  secili,
  onDegis,
}: {
  etiket: string;
  kolonlar: readonly string[];
  secili: readonly string[];
  onDegis(x: string[]): void;
}) {
  const tasi = (i: number, yon: number) => {
    const l = [...secili];
    const j = i + yon;
    if (j < 0 || j >= l.length) return;
    [l[i], l[j]] = [l[j]!, l[i]!];
    onDegis(l);
  };
  return (
    <div className="sema-kolonlar">
      <span className="sema-alan">{etiket}</span>
      {kolonlar.length === 0 ? (
        <p className="sema-not">{arayuzMetin("indeks.kolon-yok")}</p>
      ) : (
        <div className="sema-secenekler">
          {kolonlar.map((k) => (
            <Kutu
              key={k}
              etiket={k}
              deger={secili.includes(k)}
              onDegis={(x) => onDegis(x ? [...secili, k] : secili.filter((s) => s !== k))}
            />
          ))}
        </div>
      )}
      {secili.length > 1 &&
        secili.map((k, i) => (
          <div key={k} className="sema-kolon-satiri">
            <span>
              {i + 1}. {k}
            </span>
            <button type="button" aria-label={arayuzMetin("indeks.yukari")} disabled={i === 0} onClick={() => tasi(i, -1)}>
              ↑
            </button>
            <button type="button" aria-label={arayuzMetin("indeks.asagi")} disabled={i === secili.length - 1} onClick={() => tasi(i, 1)}>
              ↓
            </button>
          </div>
        ))}
    </div>
  );
}

export interface TabloBilgisi {
  kolonlar: string[];
  indeksler: string[];
  triggerlar: string[];
  kisitlar: string[];
  pk: string[];
}

const satirlar = (y: unknown, alan: string): Record<string, unknown>[] => {
  const l = typeof y === "object" && y !== null ? (y as Record<string, unknown>)[alan] : null;
  return Array.isArray(l) ? l.filter((r): r is Record<string, unknown> => typeof r === "object" && r !== null) : [];
};
const deger = (r: Record<string, unknown>, k: string): string => String(r[k] ?? r[k.toLowerCase()] ?? "");

export function tabloBilgisiCoz(y: unknown): TabloBilgisi {
  const kisitlar = satirlar(y, "kisitlar");
  const pk = kisitlar.find((r) => deger(r, "CONSTRAINT_TYPE") === "P");
  return {
    kolonlar: satirlar(y, "kolonlar").map((r) => deger(r, "COLUMN_NAME")).filter(Boolean),
    indeksler: satirlar(y, "indeksler").map((r) => deger(r, "INDEX_NAME")).filter(Boolean),
    triggerlar: satirlar(y, "triggerlar").map((r) => deger(r, "TRIGGER_NAME")).filter(Boolean),
    kisitlar: kisitlar.map((r) => deger(r, "CONSTRAINT_NAME")).filter(Boolean),
    pk: pk ? deger(pk, "KOLONLAR").split(",").map((s) => s.trim()).filter(Boolean) : [],
  };
}

// A table's columns and names through the describe command; `verilen` (from the caller) is used as it is.
export function useTabloBilgisi(baglanti: string | null, verilen?: Partial<TabloBilgisi>) {
  const [bilgi, setBilgi] = useState<TabloBilgisi>({ kolonlar: [], indeksler: [], triggerlar: [], kisitlar: [], pk: [], ...verilen });
  const [hata, setHata] = useState<string | null>(null);
  const [istek, setIstek] = useState<{ owner: string; tablo: string; n: number } | null>(null);
  useEffect(() => {
    if (!istek) return;
    if (!baglanti) {
      setHata(arayuzMetin("sema.baglanti-yok"));
      return;
    }
    let gecerli = true;
    describeGetir(baglanti, istek.owner, istek.tablo).then(
      (y) => {
        if (!gecerli) return;
        setHata(null);
        setBilgi(tabloBilgisiCoz(y));
      },
      (e: unknown) => gecerli && setHata(hataMetni(e)),
    );
    return () => {
      gecerli = false;
    };
  }, [istek, baglanti]);
  const yukle = (owner: string, tablo: string) => {
    if (tablo) setIstek((i) => ({ owner, tablo, n: (i?.n ?? 0) + 1 }));
  };
  return { bilgi, hata, yukle };
}
