// Index wizard and the index actions of a table.
const metinler = {
  "indeks.tur": ["Type", "Tür"], // not given: English and Turkish
  "indeks.tur-normal": ["Normal", "Normal"], // not given: English and Turkish
  "indeks.tur-unique": ["Unique", "Unique"], // not given: English and Turkish
  "indeks.tur-bitmap": ["Bitmap", "Bitmap"], // not given: English and Turkish
  "indeks.tur-reverse": ["Reverse key", "Reverse key"], // not given: English and Turkish
  "indeks.ifade": ["Function-based expression", "Fonksiyon tabanlı ifade"], // not given: English and Turkish
  "indeks.ifade-ipucu": ["Optional, e.g. UPPER(LAST_NAME) — used instead of the chosen columns", "İsteğe bağlı, ör. UPPER(LAST_NAME) — seçilen kolonların yerine kullanılır"], // not given: English and Turkish
  "indeks.yerel": ["LOCAL (partitioned table)", "LOCAL (partition'lı tablo)"], // not given: English and Turkish
  "indeks.gorunmez": ["INVISIBLE — the optimizer ignores it", "INVISIBLE — optimizer kullanmaz"], // not given: English and Turkish
  "indeks.sikistir": ["COMPRESS", "COMPRESS"], // not given: English and Turkish
  "indeks.tablo": ["Table", "Tablo"], // not given: English and Turkish
  "indeks.kolonlari-getir": ["Load columns", "Kolonları getir"], // not given: English and Turkish
  "indeks.tablo-ipucu": ["TABLE or OWNER.TABLE — Enter loads its columns", "TABLO ya da ŞEMA.TABLO — Enter kolonlarını getirir"], // not given: English and Turkish
  "indeks.ekle": ["+ Index", "+ İndeks"], // not given: English and Turkish
  "indeks.ad": ["Index name", "İndeks adı"], // not given: English and Turkish
  "indeks.tablespace": ["Tablespace", "Tablespace"], // not given: English and Turkish
  "indeks.tablespace-ipucu": ["Empty: the schema's default tablespace", "Boş: şemanın varsayılan tablespace'i"], // not given: English and Turkish
  "indeks.kolonlar": ["Columns", "Kolonlar"], // not given: English and Turkish
  "indeks.sira": ["Column order", "Kolon sırası"], // not given: English and Turkish
  "indeks.kolon-yok": ["No columns — load the table's columns first", "Kolon yok — önce tablonun kolonlarını getir"], // not given: English and Turkish
  "indeks.kolon-secilmedi": ["Choose at least one column", "En az bir kolon seç"], // not given: English and Turkish
  "indeks.yukari": ["Move up", "Yukarı taşı"], // not given: English and Turkish
  "indeks.asagi": ["Move down", "Aşağı taşı"], // not given: English and Turkish
  "indeks.olustur": ["Create index", "İndeksi oluştur"], // not given: English and Turkish
  "indeks.rebuild": ["Rebuild", "Yeniden oluştur"], // not given: English and Turkish
  "indeks.rebuild-baslik": ["Rebuild index {0}", "{0} indeksini yeniden oluştur"], // not given: English and Turkish
  "indeks.unusable": ["Mark unusable", "Kullanılamaz yap"], // not given: English and Turkish
  "indeks.unusable-baslik": ["Mark index {0} unusable", "{0} indeksini kullanılamaz yap"], // not given: English and Turkish
  "indeks.sil-baslik": ["Drop index {0}", "{0} indeksini düşür"], // not given: English and Turkish
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
