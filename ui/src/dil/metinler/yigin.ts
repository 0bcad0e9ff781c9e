// Texts of the expanded call-stack viewer in a worksheet result.
const metinler = {
  "yigin.geri": ["← Back to the error", "← Hataya dön"], // draft wording, both texts
  "yigin.sekmede-ac": ["Open in a tab", "Sekmede aç"], // draft wording, both texts
  "yigin.satir": ["line {0}", "satır {0}"], // draft wording, both texts
  "yigin.yukleniyor": ["Loading source…", "Kaynak yükleniyor…"], // draft wording, both texts
  "yigin.ipucu": ["Click a frame to see its source at that line", "Kaynağını o satırda görmek için bir çerçeveye tıkla"], // draft wording, both texts
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
