// Quick-open palette: object and source search.
const metinler = {
  "palet.giris": ["Search objects…  (p: package · t: table · v: view · k: search in source)", "Obje ara…  (p: paket · t: tablo · v: view · k: kaynakta ara)"],
  "palet.db-ariyor": ["Searching the database source too…", "Veritabanındaki kaynakta da aranıyor…"],
  "palet.db-zaman-asimi": ["Database source search timed out after {0} s — results above are from the local index only; try a more specific term", "Veritabanındaki kaynak araması {0} sn'de zaman aşımına uğradı — yukarıdakiler yalnız yerel dizinden; daha özgül bir terim dene"],
  "palet.db-hata": ["Database source search failed: {0}", "Veritabanındaki kaynak araması yapılamadı: {0}"],
  "palet.bos": ["No results", "Sonuç yok"],
  "palet.baglanti-yok": ["Connect first — Quick Open searches the connection's local metadata index.", "Önce bir bağlantıya bağlan — Hızlı aç, bağlantının yerel metadata indeksinde arar."],
  "palet.indeks-yok": ["This connection has no metadata index yet — search here once the metadata sync finishes.", "Bu bağlantının metadata indeksi henüz yok — metadata senkronu bitince burada arayabilirsin."],
  "palet.arama-hatasi": ["The search could not be run (details are in the log).", "Arama yapılamadı (ayrıntı günlükte)."],
  "palet.mod-obje": ["Objects", "Objeler"],
  "palet.mod-kaynak": ["Search in source", "Kaynakta arama"],
  "palet.sonuc-sayisi": ["{0} results", "{0} sonuç"],
  "palet.rehber": ["↑↓ select · Enter open · Esc close · prefixes: p: package · t: table · v: view · k: source", "↑↓ seç · Enter aç · Esc kapat · önekler: p: paket · t: tablo · v: view · k: kaynak"],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
