// Texts of maximising the editor or the result of a worksheet.
const metinler = {
  "buyut.ipucu": ["Maximise the editor, then the result, then back to normal", "Önce editörü, sonra sonucu büyüt, sonra normale dön"], // not given: English and Turkish
  "buyut.durum-editor": ["Editor maximised", "Editör büyütüldü"], // not given: English and Turkish
  "buyut.durum-sonuc": ["Result maximised", "Sonuç büyütüldü"], // not given: English and Turkish
  "buyut.durum-normal": ["Normal layout", "Normal yerleşim"], // not given: English and Turkish
  "buyut.kosu-normal": ["Running — back to the normal layout to show the result", "Çalışıyor — sonucu göstermek için normal yerleşime dönüldü"], // not given: English and Turkish
  "buyut.worksheet-yok": ["Maximise works in a worksheet — open one first", "Büyütme bir worksheet'te çalışır — önce bir tane aç"], // not given: Turkish
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
