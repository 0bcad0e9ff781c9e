// Each window holds its own copy of the settings record, read from the shared local storage when the page loads
// and taken from another window's announcement of a change (the bridge).
import { ESKI_VARSAYILAN_FONT, VARSAYILAN, VARSAYILAN_FONT, type AyarKaydi } from "./kayit";
import { yerelDepo as yerelDepolama } from "./yerel-depo";

export const DEPO_ANAHTARI = "ayarlar";

export type AyarDinleyici = (kayit: AyarKaydi) => void;

export interface AyarOrtami {
  depolama(): Storage | null;
  kok(): HTMLElement | null;
  // The core's language as the host announced it in the page; the page's own default when it says nothing.
  cekirdekDili?(): "tr" | "en" | null;
}

// The host puts `<meta name="talbr-dil">` into every page, so a record that has no language of its own starts in
// the language the core was saved with rather than telling the core to switch to the default.
export function sayfadakiCekirdekDili(): "tr" | "en" | null {
  if (typeof document === "undefined") return null;
  const d = document.querySelector('meta[name="talbr-dil"]')?.getAttribute("content");
  return d === "tr" || d === "en" ? d : null;
}

export interface AyarDeposu {
  ayarlar(): AyarKaydi;
  guncelle(kismi: Partial<AyarKaydi>): void;
  sifirla(): void;
  depodanYukle(): void;
  // Takes a record another window announced, read as a stored one is; anything that is not a record is ignored.
  kayittanYukle(okunan: unknown): void;
  dinle(dinleyici: AyarDinleyici): () => void;
  uygula(): void;
}

// Keys the defaults do not know are kept, and stored values are taken as they are: the import check is the only
// type check, so a record written by a newer version survives this one.
function birlestir(okunan: unknown, dil: "tr" | "en" | null): AyarKaydi | null {
  if (typeof okunan !== "object" || okunan === null || Array.isArray(okunan)) return null;
  const varsayilan: AyarKaydi = dil ? { ...VARSAYILAN, dil } : { ...VARSAYILAN };
  const kayit = { ...varsayilan, ...(okunan as Partial<AyarKaydi>) };
  if (kayit.editorFontAilesi === ESKI_VARSAYILAN_FONT) kayit.editorFontAilesi = VARSAYILAN_FONT;
  return kayit;
}

function oku(depolama: Storage | null, dil: "tr" | "en" | null): AyarKaydi {
  try {
    const okunan: unknown = JSON.parse(depolama?.getItem(DEPO_ANAHTARI) ?? "{}");
    return birlestir(okunan, dil) ?? birlestir({}, dil)!;
  } catch {
    return birlestir({}, dil)!;
  }
}

function ozellikAyarla(kok: HTMLElement, ad: string, deger: unknown, varsayilan: string): void {
  if (deger === varsayilan || deger === undefined) kok.removeAttribute(ad);
  else kok.setAttribute(ad, String(deger));
}

export function ayarDeposuOlustur(ortam: AyarOrtami): AyarDeposu {
  const cekirdekDili = () => (ortam.cekirdekDili ?? sayfadakiCekirdekDili)();
  let kayit = oku(ortam.depolama(), cekirdekDili());
  const dinleyiciler = new Set<AyarDinleyici>();

  const uygula = () => {
    const kok = ortam.kok();
    if (!kok) return;
    ozellikAyarla(kok, "data-vurgu", kayit.vurguRengi, "amber");
    ozellikAyarla(kok, "data-koyu-stil", kayit.koyuStil, "tallowbracken");
  };

  const duyur = () => {
    for (const d of [...dinleyiciler]) {
      try {
        d(kayit);
      } catch (e) {
        console.error("a settings subscriber failed:", e);
      }
    }
  };

  const yazVeDuyur = (yeni: AyarKaydi) => {
    kayit = yeni;
    try {
      ortam.depolama()?.setItem(DEPO_ANAHTARI, JSON.stringify(kayit));
    } catch (e) {
      // This window goes on with the change; the other windows keep what the storage holds.
      console.error("the settings could not be stored:", e);
    }
    uygula();
    duyur();
  };

  uygula();

  return {
    ayarlar: () => kayit,
    guncelle: (kismi) => yazVeDuyur({ ...kayit, ...kismi }),
    sifirla: () => yazVeDuyur({ ...VARSAYILAN, dil: kayit.dil }),
    depodanYukle: () => {
      kayit = oku(ortam.depolama(), cekirdekDili());
      uygula();
      duyur();
    },
    kayittanYukle: (okunan) => {
      const yeni = birlestir(okunan, cekirdekDili());
      if (!yeni) return;
      kayit = yeni;
      uygula();
      duyur();
    },
    dinle: (dinleyici) => {
      dinleyiciler.add(dinleyici);
      return () => {
        dinleyiciler.delete(dinleyici);
      };
    },
    uygula,
  };
}

const depo = ayarDeposuOlustur({
  depolama: yerelDepolama,
  kok: () => (typeof document === "undefined" ? null : document.documentElement),
});

export const ayarDeposu: AyarDeposu = depo;
export const ayarlar = (): AyarKaydi => depo.ayarlar();
export const ayarlariGuncelle = (kismi: Partial<AyarKaydi>): void => depo.guncelle(kismi);
export const ayarlariSifirla = (): void => depo.sifirla();
export const ayarlariDepodanYukle = (): void => depo.depodanYukle();
export const ayarDinle = (dinleyici: AyarDinleyici): (() => void) => depo.dinle(dinleyici);
export const uygula = (): void => depo.uygula();
