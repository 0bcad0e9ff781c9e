// Texts of maximising the editor or the result of a worksheet.
const metinler = {
  "buyut.ipucu": ["Maximise the editor, then the result, then back to normal", "Önce editörü, sonra sonucu büyüt, sonra normale dön"], // draft wording, both texts
  "buyut.durum-editor": ["Editor maximised", "Editör büyütüldü"], // draft wording, both texts
  "buyut.durum-sonuc": ["Result maximised", "Sonuç büyütüldü"], // draft wording, both texts
  "buyut.durum-normal": ["Normal layout", "Normal yerleşim"], // draft wording, both texts
  "buyut.kosu-normal": ["Running — back to the normal layout to show the result", "Çalışıyor — sonucu göstermek için normal yerleşime dönüldü"], // draft wording, both texts
  "buyut.worksheet-yok": ["Maximise works in a worksheet — open one first", "Büyütme bir worksheet'te çalışır — önce bir tane aç"], // draft wording, the Turkish
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
