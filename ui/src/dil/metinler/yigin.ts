// Texts of the expanded call-stack viewer in a worksheet result.
const metinler = {
  "yigin.geri": ["← Back to the error", "← Hataya dön"], // not given: English and Turkish
  "yigin.sekmede-ac": ["Open in a tab", "Sekmede aç"], // not given: English and Turkish
  "yigin.satir": ["line {0}", "satır {0}"], // not given: English and Turkish
  "yigin.yukleniyor": ["Loading source…", "Kaynak yükleniyor…"], // not given: English and Turkish
  "yigin.ipucu": ["Click a frame to see its source at that line", "Kaynağını o satırda görmek için bir çerçeveye tıkla"], // not given: English and Turkish
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
