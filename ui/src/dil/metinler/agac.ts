// Object tree: filter, owner rows and the context menu of an object.
const metinler = {
  "agac.eslesme-yok": ["No object matches “{0}”.", "“{0}” ile eşleşen obje yok."], // draft wording, the Turkish
  "agac.senkron-suruyor": ["Metadata sync in progress ({0}/{1}) — the list may be incomplete.", "Metadata senkronu sürüyor ({0}/{1}) — liste eksik olabilir."], // draft wording, the Turkish
  "agac.tavan": ["Showing {0} of {1} matches (up to 100 per type) — narrow the filter", "{1} eşleşmeden {0} tanesi gösteriliyor (tip başına en çok 100) — filtreyi daralt"], // draft wording, the Turkish
  "agac.filtre": ["Filter…", "Filtrele…"], // draft wording, the Turkish
  "agac.indeks-yok": ["No index yet — pick a connection, the sync starts automatically.", "Henüz indeks yok — bir bağlantı seç, senkron kendiliğinden başlar."], // draft wording, the Turkish
  "agac.veri-sorgula": ["Query data (first 100)", "Veriyi sorgula (ilk 100)"], // draft wording, the Turkish
  "agac.describe": ["Describe", "Describe"], // draft wording, the Turkish
  "agac.spec-ac": ["Open spec", "Spec'i aç"], // draft wording, the Turkish
  "agac.body-ac": ["Open body", "Body'yi aç"], // draft wording, the Turkish
  "agac.tanim-ac": ["Open definition", "Tanımı aç"], // draft wording, the Turkish
  "agac.kaynak-ac": ["Open source", "Kaynağı aç"], // draft wording, the Turkish
  "agac.ddl-ac": ["Open DDL", "DDL'i aç"], // draft wording, the Turkish
  "agac.veri-baslik": ["{0} (data)", "{0} (veri)"], // draft wording, the Turkish
  "agac.disa-aktar": ["Export…", "Dışa aktar…"], // draft wording, the Turkish
  "agac.bagimliliklar": ["Dependencies", "Bağımlılıklar"], // draft wording, the Turkish
  "agac.derle": ["Compile", "Derle"],
  "agac.test-blogu": ["Generate test block", "Test bloğu oluştur"], // draft wording, the Turkish
  "agac.derlendi": ["{0} compiled", "{0} derlendi"],
  "agac.derlenemedi": ["{0} did not compile: {1}", "{0} derlenemedi: {1}"],
  "agac.bagimlilik-baslik": ["Dependencies: {0}", "Bağımlılıklar: {0}"], // draft wording, the Turkish
  "agac.ddl-kopyala": ["Copy DDL", "DDL'i kopyala"],
  "agac.ddl-kopyalandi": ["DDL of {0} copied to clipboard", "{0} DDL'i panoya kopyalandı"],
  "agac.ad-kopyala": ["Copy name", "Adı kopyala"], // draft wording, the Turkish
  "agac.ad-kopyalandi": ["Copied: {0}", "Kopyalandı: {0}"], // draft wording, the Turkish
  "agac.favori-ekle": ["Add to favourites", "Favorilere ekle"], // draft wording, the Turkish
  "agac.favori-cikar": ["Remove from favourites", "Favorilerden çıkar"], // draft wording, the Turkish
  "agac.favori-eklendi": ["{0} added to favourites", "{0} favorilere eklendi"], // draft wording, the Turkish
  "agac.favori-cikarildi": ["{0} removed from favourites", "{0} favorilerden çıkarıldı"], // draft wording, the Turkish
  "agac.veri-aktar": ["Import data…", "Veri içe aktar…"], // draft wording, the Turkish
  "agac.sema-yeni": ["New in {0}", "{0} içinde yeni"], // draft wording, the Turkish
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
