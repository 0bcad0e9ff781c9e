// The exports' link to the core and the settings: save dialogs, whole binary values, the current settings.
import { ayarlar } from "../ayarlar/depo";
import { dosyaKaydet, dosyaKaydetIkili, ikiliTamOku } from "../cagri/sarmalayicilar";
import { arayuzDili } from "../dil/metin";
import type { AktarimOrtami, KaydedilenDosya } from "./calistir";

const kayit = (r: unknown): KaydedilenDosya | null => {
  const k = r as Partial<KaydedilenDosya> | null | undefined;
  return k && typeof k.yol === "string" ? { ad: typeof k.ad === "string" ? k.ad : k.yol, yol: k.yol } : null;
};

export function aktarimOrtami(): AktarimOrtami {
  const a = ayarlar();
  return {
    ayar: {
      aktarAyrac: a.aktarAyrac,
      aktarSarmalayici: a.aktarSarmalayici,
      aktarSatirSonu: a.aktarSatirSonu,
      aktarBaslikSatiri: a.aktarBaslikSatiri !== false,
      aktarXlsxSayfaAdi: a.aktarXlsxSayfaAdi,
      tarihFormati: a.tarihFormati,
      zamanDamgasiFormati: a.zamanDamgasiFormati,
      dil: arayuzDili(),
    },
    kaydetMetin: async (icerik, ad) => kayit(await dosyaKaydet(icerik, null, ad)),
    kaydetIkili: async (b, ad) => kayit(await dosyaKaydetIkili(b, ad)),
    getir: ikiliTamOku,
  };
}
