// Index wizard and the index actions of a table.
const metinler = {
  "indeks.tur": ["Type", "Tür"], // draft wording, both texts
  "indeks.tur-normal": ["Normal", "Normal"], // draft wording, both texts
  "indeks.tur-unique": ["Unique", "Unique"], // draft wording, both texts
  "indeks.tur-bitmap": ["Bitmap", "Bitmap"], // draft wording, both texts
  "indeks.tur-reverse": ["Reverse key", "Reverse key"], // draft wording, both texts
  "indeks.ifade": ["Function-based expression", "Fonksiyon tabanlı ifade"], // draft wording, both texts
  "indeks.ifade-ipucu": ["Optional, e.g. UPPER(LAST_NAME) — used instead of the chosen columns", "İsteğe bağlı, ör. UPPER(LAST_NAME) — seçilen kolonların yerine kullanılır"], // draft wording, both texts
  "indeks.yerel": ["LOCAL (partitioned table)", "LOCAL (partition'lı tablo)"], // draft wording, both texts
  "indeks.gorunmez": ["INVISIBLE — the optimizer ignores it", "INVISIBLE — optimizer kullanmaz"], // draft wording, both texts
  "indeks.sikistir": ["COMPRESS", "COMPRESS"], // draft wording, both texts
  "indeks.tablo": ["Table", "Tablo"], // draft wording, both texts
  "indeks.kolonlari-getir": ["Load columns", "Kolonları getir"], // draft wording, both texts
  "indeks.tablo-ipucu": ["TABLE or OWNER.TABLE — Enter loads its columns", "TABLO ya da ŞEMA.TABLO — Enter kolonlarını getirir"], // draft wording, both texts
  "indeks.ekle": ["+ Index", "+ İndeks"], // draft wording, both texts
  "indeks.ad": ["Index name", "İndeks adı"], // draft wording, both texts
  "indeks.tablespace": ["Tablespace", "Tablespace"], // draft wording, both texts
  "indeks.tablespace-ipucu": ["Empty: the schema's default tablespace", "Boş: şemanın varsayılan tablespace'i"], // draft wording, both texts
  "indeks.kolonlar": ["Columns", "Kolonlar"], // draft wording, both texts
  "indeks.sira": ["Column order", "Kolon sırası"], // draft wording, both texts
  "indeks.kolon-yok": ["No columns — load the table's columns first", "Kolon yok — önce tablonun kolonlarını getir"], // draft wording, both texts
  "indeks.kolon-secilmedi": ["Choose at least one column", "En az bir kolon seç"], // draft wording, both texts
  "indeks.yukari": ["Move up", "Yukarı taşı"], // draft wording, both texts
  "indeks.asagi": ["Move down", "Aşağı taşı"], // draft wording, both texts
  "indeks.olustur": ["Create index", "İndeksi oluştur"], // draft wording, both texts
  "indeks.rebuild": ["Rebuild", "Yeniden oluştur"], // draft wording, both texts
  "indeks.rebuild-baslik": ["Rebuild index {0}", "{0} indeksini yeniden oluştur"], // draft wording, both texts
  "indeks.unusable": ["Mark unusable", "Kullanılamaz yap"], // draft wording, both texts
  "indeks.unusable-baslik": ["Mark index {0} unusable", "{0} indeksini kullanılamaz yap"], // draft wording, both texts
  "indeks.sil-baslik": ["Drop index {0}", "{0} indeksini düşür"], // draft wording, both texts
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
