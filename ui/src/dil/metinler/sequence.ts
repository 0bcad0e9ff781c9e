// Sequence wizard: creating, modifying and dropping a sequence.
const metinler = {
  "sequence.baslik-degistir": ["Modify sequence {0}", "{0} sequence'ını değiştir"], // not given: English and Turkish
  "sequence.degistir-menu": ["Modify sequence…", "Sequence'ı değiştir…"], // not given: Turkish
  "sequence.sil-baslik": ["Drop sequence {0}", "{0} sequence'ını düşür"], // not given: English and Turkish
  "sequence.ad": ["Sequence name", "Sequence adı"], // not given: English and Turkish
  "sequence.baslangic": ["Start with", "Başlangıç"], // not given: English and Turkish
  "sequence.artis": ["Increment by", "Artış"], // not given: English and Turkish
  "sequence.min": ["Minimum", "En küçük değer"], // not given: English and Turkish
  "sequence.min-ipucu": ["Empty: NOMINVALUE", "Boş: NOMINVALUE"], // not given: English and Turkish
  "sequence.max": ["Maximum", "En büyük değer"], // not given: English and Turkish
  "sequence.max-ipucu": ["Empty: NOMAXVALUE", "Boş: NOMAXVALUE"], // not given: English and Turkish
  "sequence.cache": ["Cache", "Cache"], // not given: English and Turkish
  "sequence.cache-ipucu": ["0 or empty: NOCACHE", "0 ya da boş: NOCACHE"], // not given: English and Turkish
  "sequence.son-deger": ["last number: {0}", "son değer: {0}"], // not given: English and Turkish
  "sequence.yukleniyor": ["Loading sequence…", "Sequence yükleniyor…"], // not given: English and Turkish
  "sequence.yeniden-baslat": ["RESTART with a new start value", "Yeni başlangıç değeriyle yeniden başlat (RESTART)"], // not given: English and Turkish
  "sequence.yeniden-baslat-notu": ["RESTART START WITH needs Oracle 18c or later; the start value can only be changed this way.", "RESTART START WITH Oracle 18c ve sonrasında çalışır; başlangıç değeri yalnız bu yolla değiştirilebilir."], // not given: English and Turkish
  "sequence.olustur": ["Create sequence", "Sequence'ı oluştur"], // not given: English and Turkish
  "sequence.degistir": ["Modify sequence", "Sequence'ı değiştir"], // not given: English and Turkish
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
