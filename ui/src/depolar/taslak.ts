// Unsaved edits of source tabs, kept in local storage across restarts ("kaynak-taslaklar"). At most 50 are kept,
// the oldest pushed out first; a draft whose tab is open is never pushed out, since its edits would then be lost at
// the next start. Unreadable content is an empty store; a failed write is dropped.
import { yerelDepo } from "../ayarlar/yerel-depo";
import type { KaynakHedefi } from "./sekmeler";

export const TASLAK_ANAHTARI = "kaynak-taslaklar";
export const TASLAK_SINIRI = 50;
export const TASLAK_GECIKMESI_MS = 300;

export interface Taslak {
  metin: string;
  zaman: number;
}

export const taslakAnahtari = (baglanti: string | null, k: Pick<KaynakHedefi, "owner" | "tip" | "obje">): string =>
  `${baglanti ?? ""}::${k.owner}.${k.tip}.${k.obje}`;

// The draft keys of the source tabs open in this page, each with its pending write.
interface Bekleyen {
  iptal(): void;
  hemen(): void;
}
const acik = new Map<string, { bekleyen: Bekleyen | null }>();

export function acikKaydet(anahtar: string): () => void {
  const kayit: { bekleyen: Bekleyen | null } = { bekleyen: null };
  acik.set(anahtar, kayit);
  return () => {
    if (acik.get(anahtar) === kayit) acik.delete(anahtar);
  };
}

function oku(): Record<string, Taslak> {
  try {
    const ham = yerelDepo()?.getItem(TASLAK_ANAHTARI);
    const o: unknown = ham ? JSON.parse(ham) : {};
    if (typeof o !== "object" || o === null || Array.isArray(o)) return {};
    const r: Record<string, Taslak> = {};
    for (const [k, v] of Object.entries(o as Record<string, unknown>)) {
      const t = v as Partial<Taslak> | null;
      if (t && typeof t.metin === "string" && typeof t.zaman === "number") r[k] = { metin: t.metin, zaman: t.zaman };
    }
    return r;
  } catch {
    return {};
  }
}

function yaz(t: Record<string, Taslak>): void {
  try {
    yerelDepo()?.setItem(TASLAK_ANAHTARI, JSON.stringify(t));
  } catch {
    // storage full or refused: drafts behave as absent
  }
}

export function taslakOku(anahtar: string): Taslak | null {
  return oku()[anahtar] ?? null;
}

export function taslakKaydet(anahtar: string, metin: string, zaman = Date.now()): void {
  const t = oku();
  t[anahtar] = { metin, zaman };
  const fazla = Object.keys(t).length - TASLAK_SINIRI;
  if (fazla > 0) {
    const atilabilir = Object.entries(t)
      .filter(([k]) => k !== anahtar && !acik.has(k))
      .sort((a, b) => a[1].zaman - b[1].zaman)
      .slice(0, fazla);
    for (const [k] of atilabilir) delete t[k];
  }
  yaz(t);
}

export function taslakSil(anahtar: string): void {
  const t = oku();
  if (!(anahtar in t)) return;
  delete t[anahtar];
  yaz(t);
}

// A write 300 ms after the last change; a later change restarts the delay.
export function taslakPlanla(anahtar: string, yap: () => void): void {
  const k = acik.get(anahtar);
  if (!k) {
    yap();
    return;
  }
  k.bekleyen?.iptal();
  const z = setTimeout(() => {
    k.bekleyen = null;
    yap();
  }, TASLAK_GECIKMESI_MS);
  k.bekleyen = {
    iptal: () => clearTimeout(z),
    hemen: () => {
      clearTimeout(z);
      k.bekleyen = null;
      yap();
    },
  };
}

// Carries out the pending write now (page hidden or unloading, tab closing).
export function taslakBosalt(anahtar: string): void {
  acik.get(anahtar)?.bekleyen?.hemen();
}

// Drops a pending write (the text was compiled or loaded over, or the tab closed without compiling).
export function taslakIptal(anahtar: string): void {
  const k = acik.get(anahtar);
  k?.bekleyen?.iptal();
  if (k) k.bekleyen = null;
}
