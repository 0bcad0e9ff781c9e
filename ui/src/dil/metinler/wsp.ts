// Texts of a worksheet moved out into its own window, and of moving it back.
const metinler = {
  "wsp.ayir": ["Move to New Window", "Yeni Pencereye Taşı"], // not given: Turkish
  "wsp.yalniz-worksheet": ["Only worksheets can be moved to a separate window", "Yalnız worksheet'ler ayrı bir pencereye taşınabilir"], // not given: Turkish
  "wsp.kosarken-ayrilmaz": ["{0}: a query is running — wait for it or cancel it, then move the worksheet", "{0}: bir sorgu çalışıyor — bitmesini bekle ya da iptal et, sonra worksheet'i taşı"], // not given: Turkish
  "wsp.debug-ayrilmaz": ["{0} is being debugged — finish debugging first", "{0} debug ediliyor — önce debug'ı bitir"],
  "wsp.acilamadi": ["Could not open the window: {0}", "Pencere açılamadı: {0}"], // not given: Turkish
  "wsp.ayrildi": ["{0} moved to its own window — closing that window brings it back here", "{0} kendi penceresine taşındı — o pencereyi kapatınca buraya geri gelir"], // not given: Turkish
  "wsp.geri-al": ["Back to Main Window", "Ana Pencereye Geri Al"], // not given: Turkish
  "wsp.geri-al-ipucu": ["Move this worksheet back into the main window as a tab", "Bu worksheet'i sekme olarak ana pencereye geri al"], // not given: English and Turkish
  "wsp.kosarken-donmez": ["A query is running — wait for it or cancel it before moving the worksheet back", "Bir sorgu çalışıyor — worksheet'i geri almadan önce bitmesini bekle ya da iptal et"], // not given: Turkish
  "wsp.baglanti-yok": ["Not connected", "Bağlı değil"], // not given: Turkish
  "wsp.ayri-pencerede": ["In a separate window", "Ayrı pencerede açık"], // not given: English and Turkish
  "wsp.imlec": ["Ln {0}, Col {1}", "Satır {0}, Kolon {1}"], // not given: Turkish
  "wsp.debug-ana-pencerede": ["debugging runs in the main window — move the worksheet back first", "debug ana pencerede çalışır — önce worksheet'i ana pencereye al"],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
