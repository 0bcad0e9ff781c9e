// Column lists for completion and hover: one `kolonlar_getir` per table shared for 30 s from its request, a failure
// remembered as none for as long.
import { kolonlarGetir } from "../../cagri/sarmalayicilar";

export interface KolonSatiri {
  COLUMN_NAME: string;
  DATA_TYPE?: string | null;
  CHAR_LENGTH?: number | string | null;
  CHAR_USED?: string | null;
  DATA_PRECISION?: number | string | null;
  DATA_SCALE?: number | string | null;
  NULLABLE?: string | null;
}

export interface KolonListesi {
  owner: string;
  tablo: string;
  kolonlar: KolonSatiri[];
}

const SURE_MS = 30_000;
const onbellek = new Map<string, { zaman: number; sonuc: Promise<KolonListesi | null> }>();

function oku(x: unknown): KolonListesi | null {
  const o = x as Partial<KolonListesi> | null;
  if (!o || typeof o !== "object" || !Array.isArray(o.kolonlar)) return null;
  return {
    owner: String(o.owner ?? ""),
    tablo: String(o.tablo ?? ""),
    kolonlar: o.kolonlar.filter((k): k is KolonSatiri => !!k && typeof (k as KolonSatiri).COLUMN_NAME === "string"),
  };
}

export function kolonlar(baglanti: string | null, owner: string | null | undefined, tablo: string): Promise<KolonListesi | null> {
  const anahtar = `${baglanti ?? ""}|${owner ?? ""}|${tablo}`;
  const simdi = Date.now();
  const k = onbellek.get(anahtar);
  if (k && simdi - k.zaman < SURE_MS) return k.sonuc;
  const sonuc = kolonlarGetir(owner ?? null, tablo, baglanti).then(oku, () => null);
  onbellek.set(anahtar, { zaman: simdi, sonuc });
  return sonuc;
}

const dolu = (v: unknown) => v !== undefined && v !== null && String(v) !== "";

export function kolonTipMetni(k: KolonSatiri): string {
  const tip = k.DATA_TYPE ?? "";
  let s = tip;
  if (tip.includes("CHAR") && dolu(k.CHAR_LENGTH)) s += `(${k.CHAR_LENGTH}${k.CHAR_USED === "C" ? " CHAR" : ""})`;
  else if (tip === "NUMBER" && dolu(k.DATA_PRECISION))
    s += `(${k.DATA_PRECISION}${dolu(k.DATA_SCALE) && String(k.DATA_SCALE) !== "0" ? `,${k.DATA_SCALE}` : ""})`;
  if (k.NULLABLE === "N") s += " · NOT NULL";
  return s;
}

// For tests: a fresh window.
export function kolonOnbeleginiSifirla(): void {
  onbellek.clear();
}
