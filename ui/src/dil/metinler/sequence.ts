// Sequence wizard: creating, modifying and dropping a sequence.
const metinler = {
  "sequence.baslik-degistir": ["Modify sequence {0}", "{0} sequence'ını değiştir"], // draft wording, both texts
  "sequence.degistir-menu": ["Modify sequence…", "Sequence'ı değiştir…"], // draft wording, the Turkish
  "sequence.sil-baslik": ["Drop sequence {0}", "{0} sequence'ını düşür"], // draft wording, both texts
  "sequence.ad": ["Sequence name", "Sequence adı"], // draft wording, both texts
  "sequence.baslangic": ["Start with", "Başlangıç"], // draft wording, both texts
  "sequence.artis": ["Increment by", "Artış"], // draft wording, both texts
  "sequence.min": ["Minimum", "En küçük değer"], // draft wording, both texts
  "sequence.min-ipucu": ["Empty: NOMINVALUE", "Boş: NOMINVALUE"], // draft wording, both texts
  "sequence.max": ["Maximum", "En büyük değer"], // draft wording, both texts
  "sequence.max-ipucu": ["Empty: NOMAXVALUE", "Boş: NOMAXVALUE"], // draft wording, both texts
  "sequence.cache": ["Cache", "Cache"], // draft wording, both texts
  "sequence.cache-ipucu": ["0 or empty: NOCACHE", "0 ya da boş: NOCACHE"], // draft wording, both texts
  "sequence.son-deger": ["last number: {0}", "son değer: {0}"], // draft wording, both texts
  "sequence.yukleniyor": ["Loading sequence…", "Sequence yükleniyor…"], // draft wording, both texts
  "sequence.yeniden-baslat": ["RESTART with a new start value", "Yeni başlangıç değeriyle yeniden başlat (RESTART)"], // draft wording, both texts
  "sequence.yeniden-baslat-notu": ["RESTART START WITH needs Oracle 18c or later; the start value can only be changed this way.", "RESTART START WITH Oracle 18c ve sonrasında çalışır; başlangıç değeri yalnız bu yolla değiştirilebilir."], // draft wording, both texts
  "sequence.olustur": ["Create sequence", "Sequence'ı oluştur"], // draft wording, both texts
  "sequence.degistir": ["Modify sequence", "Sequence'ı değiştir"], // draft wording, both texts
  "sequence.sayi-degil": ["“{0}” is not a whole number", "“{0}” bir tam sayı değil"],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
