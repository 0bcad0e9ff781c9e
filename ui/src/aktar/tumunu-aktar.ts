// Every row of a result's query streamed into an XLSX file by the core: a path, the cursor, the file session,
// chunk after chunk until the cursor is done or the user cancels. The calls come in, so tests drive it alone.
import { hataMetni } from "../hata/aciklama";
import { ikiliMi } from "./bicim";
import { ikilileriCoz, type IkiliGetirici } from "./ikili";

export interface ImlecYaniti {
  kolonlar?: string[];
  tipler?: string[] | null;
  satirlar?: Record<string, unknown>[];
  bitti?: boolean;
  ayniOturum?: boolean;
}

export interface TumunuAktarCagrilari {
  yolSor(onerilenAd: string): Promise<string | null>;
  sorguBaslat(baglanti: string, sql: string, oturum: string | null): Promise<ImlecYaniti>;
  sorguDevam(baglanti: string, oturum: string | null): Promise<ImlecYaniti>;
  sorguKapat(baglanti: string, oturum: string | null): Promise<void>;
  baslat(yol: string, kolonlar: string[], tipler: string[] | null): Promise<void>;
  parca(satirlar: Record<string, unknown>[]): Promise<number>;
  bitir(): Promise<{ satirSayisi: number; yol: string; kesilen?: number }>;
  iptal(): Promise<void>;
  getir: IkiliGetirici;
}

export type TumunuAktarDurumu =
  | { tur: "yol" }
  | { tur: "yaziliyor"; satir: number; ayniOturum: boolean | null }
  | { tur: "bitti"; satir: number; yol: string; ayniOturum: boolean; kesilen: number; eksikIkili: number }
  | { tur: "iptal" }
  | { tur: "hata"; metin: string }
  | { tur: "kapandi" };

export interface TumunuAktarIstegi {
  baglanti: string;
  sql: string;
  oturum: string;
  onerilenAd: string;
}

// Binary cells go to the core as upper-case hex text; the count is of those whose whole content could not be had.
async function ikiliMetne(satirlar: Record<string, unknown>[], kolonlar: string[], getir: IkiliGetirici): Promise<{ satirlar: Record<string, unknown>[]; eksik: number }> {
  if (!satirlar.some((s) => kolonlar.some((k) => ikiliMi(s[k])))) return { satirlar, eksik: 0 };
  const { hexler, eksik } = await ikilileriCoz(satirlar, kolonlar, getir);
  const yeni = satirlar.map((s) => {
    const o: Record<string, unknown> = { ...s };
    for (const k of kolonlar) {
      const d = s[k];
      if (ikiliMi(d)) o[k] = hexler.get(d) ?? (d.hex ?? "").toUpperCase();
    }
    return o;
  });
  return { satirlar: yeni, eksik };
}

export async function tumunuAktar(
  istek: TumunuAktarIstegi,
  c: TumunuAktarCagrilari,
  iptalMi: () => boolean,
  bildir: (d: TumunuAktarDurumu) => void,
): Promise<void> {
  bildir({ tur: "yol" });
  let yol: string | null;
  try {
    yol = await c.yolSor(istek.onerilenAd);
  } catch (e) {
    bildir({ tur: "hata", metin: hataMetni(e) });
    return;
  }
  if (!yol) return bildir({ tur: "kapandi" });
  bildir({ tur: "yaziliyor", satir: 0, ayniOturum: null });
  let imlecAcik = false;
  let oturum: string | null = null;
  let dosyaAcik = false;
  try {
    let y = await c.sorguBaslat(istek.baglanti, istek.sql, istek.oturum);
    imlecAcik = true;
    const ayniOturum = y.ayniOturum === true;
    oturum = ayniOturum ? istek.oturum : null;
    const kolonlar = y.kolonlar ?? [];
    await c.baslat(yol, kolonlar, y.tipler ?? null);
    dosyaAcik = true;
    let yazilan = 0;
    let eksikIkili = 0;
    bildir({ tur: "yaziliyor", satir: 0, ayniOturum });
    let ilk = true;
    for (;;) {
      if (y.satirlar && y.satirlar.length > 0) {
        const r = await ikiliMetne(y.satirlar, kolonlar, c.getir);
        eksikIkili += r.eksik;
        yazilan = await c.parca(r.satirlar);
        bildir({ tur: "yaziliyor", satir: yazilan, ayniOturum });
      }
      const dahaVar = ilk ? y.bitti === false : y.bitti !== true;
      ilk = false;
      if (iptalMi() || !dahaVar) break;
      y = await c.sorguDevam(istek.baglanti, oturum);
    }
    if (iptalMi()) {
      dosyaAcik = false;
      await c.iptal();
      bildir({ tur: "iptal" });
    } else {
      dosyaAcik = false;
      const b = await c.bitir();
      bildir({ tur: "bitti", satir: b.satirSayisi, yol: b.yol, ayniOturum, kesilen: b.kesilen ?? 0, eksikIkili });
    }
  } catch (e) {
    if (dosyaAcik) await c.iptal().catch(() => {});
    bildir({ tur: "hata", metin: hataMetni(e) });
  } finally {
    if (imlecAcik) await c.sorguKapat(istek.baglanti, oturum).catch(() => {});
  }
}
