// Texts of a worksheet moved out into its own window, and of moving it back.
const metinler = {
  "wsp.ayir": ["Move to New Window", "Yeni Pencereye Taşı"], // draft wording, the Turkish
  "wsp.yalniz-worksheet": ["Only worksheets can be moved to a separate window", "Yalnız worksheet'ler ayrı bir pencereye taşınabilir"], // draft wording, the Turkish
  "wsp.kosarken-ayrilmaz": ["{0}: a query is running — wait for it or cancel it, then move the worksheet", "{0}: bir sorgu çalışıyor — bitmesini bekle ya da iptal et, sonra worksheet'i taşı"], // draft wording, the Turkish
  "wsp.debug-ayrilmaz": ["{0} is being debugged — finish debugging first", "{0} debug ediliyor — önce debug'ı bitir"],
  "wsp.acilamadi": ["Could not open the window: {0}", "Pencere açılamadı: {0}"], // draft wording, the Turkish
  "wsp.ayrildi": ["{0} moved to its own window — closing that window brings it back here", "{0} kendi penceresine taşındı — o pencereyi kapatınca buraya geri gelir"], // draft wording, the Turkish
  "wsp.geri-al": ["Back to Main Window", "Ana Pencereye Geri Al"], // draft wording, the Turkish
  "wsp.geri-al-ipucu": ["Move this worksheet back into the main window as a tab", "Bu worksheet'i sekme olarak ana pencereye geri al"], // draft wording, both texts
  "wsp.kosarken-donmez": ["A query is running — wait for it or cancel it before moving the worksheet back", "Bir sorgu çalışıyor — worksheet'i geri almadan önce bitmesini bekle ya da iptal et"], // draft wording, the Turkish
  "wsp.baglanti-yok": ["Not connected", "Bağlı değil"], // draft wording, the Turkish
  "wsp.ayri-pencerede": ["In a separate window", "Ayrı pencerede açık"], // draft wording, both texts
  "wsp.imlec": ["Ln {0}, Col {1}", "Satır {0}, Kolon {1}"], // draft wording, the Turkish
  "wsp.debug-ana-pencerede": ["debugging runs in the main window — move the worksheet back first", "debug ana pencerede çalışır — önce worksheet'i ana pencereye al"],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
