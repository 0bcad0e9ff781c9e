// Describe tab of a table: header, its tabs, their columns and empty texts, dependencies and DDL.
const metinler = {
  "desc.veri-aktar": ["⇪ Import…", "⇪ İçe aktar…"], // not given: Turkish
  "desc.islem-acik": ["Transaction open in this tab — edited/locked rows stay locked until you commit or roll back", "Bu sekmede işlem açık — düzenlenen/kilitlenen satırlar Commit ya da Rollback'e kadar kilitli"],
  "desc.baglanti": ["Describe needs a connection", "Describe için bağlantı gerekli"],
  "desc.yukleniyor": ["Loading describe…", "Describe yükleniyor…"],
  "desc.artik-yok": ["{0} no longer exists in the database (dropped). The details below are from before.", "{0} artık veritabanında yok (düşürüldü). Aşağıdaki bilgiler önceki hâlidir."],
  "desc.nesne-yok": ["{0} does not exist in the database (any more) — the object list was refreshed.", "{0} veritabanında yok (artık) — nesne listesi tazelendi."],
  "desc.hata": ["Describe error ({0}): {1}", "Describe hatası ({0}): {1}"],
  "desc.istatistik": ["{0} rows · last analyzed {1}", "{0} satır · son analiz {1}"],
  "desc.kolonlar": ["Columns", "Kolonlar"], // not given: English and Turkish
  "desc.veri": ["Data", "Veri"], // not given: English and Turkish
  "desc.veri-yukleniyor": ["Loading data…", "Veri yükleniyor…"],
  "desc.veri-hata": ["Could not fetch data: {0}", "Veri alınamadı: {0}"],
  "desc.anahtarlar": ["Keys", "Anahtarlar"], // not given: English and Turkish
  "desc.kontroller": ["Checks", "Kontroller"], // not given: English and Turkish
  "desc.indeksler": ["Indexes", "İndeksler"], // not given: English and Turkish
  "desc.triggerlar": ["Triggers", "Trigger'lar"], // not given: English and Turkish
  "desc.grantlar": ["Grants", "Grant'lar"], // not given: English and Turkish
  "desc.ddl": ["DDL", "DDL"], // not given: English and Turkish
  "desc.kolon-bos": ["No columns", "Kolon yok"], // not given: English and Turkish
  "desc.anahtar-bos": ["No primary, unique or foreign keys", "Birincil, tekil ya da yabancı anahtar yok"], // not given: English and Turkish
  "desc.kontrol-bos": ["No check constraints", "Check kısıtı yok"], // not given: English and Turkish
  "desc.indeks-bos": ["No indexes", "İndeks yok"], // not given: English and Turkish
  "desc.trigger-bos": ["No triggers", "Trigger yok"], // not given: English and Turkish
  "desc.grant-bos": ["No grants on this table", "Bu tabloda grant yok"], // not given: English and Turkish
  "desc.ddl-yukleniyor": ["Fetching DDL…", "DDL alınıyor…"],
  "desc.ddl-yok": ["Could not fetch DDL", "DDL alınamadı"],
  "desc.ddl-hata": ["Could not fetch DDL: {0}", "DDL alınamadı: {0}"],
  "desc.ddl-ek": ["Dependent DDL (indexes)", "Bağımlı DDL (indeksler)"],
  "desc.k-kolon": ["Column", "Kolon"], // not given: English and Turkish
  "desc.k-tip": ["Type", "Tip"], // not given: English and Turkish
  "desc.k-uzunluk": ["Length", "Uzunluk"], // not given: English and Turkish
  "desc.k-null": ["Nullable", "Null olabilir"], // not given: English and Turkish
  "desc.k-varsayilan": ["Default", "Varsayılan"], // not given: English and Turkish
  "desc.k-referans": ["References", "Referans"], // not given: English and Turkish
  "desc.k-teklik": ["Uniqueness", "Teklik"], // not given: English and Turkish
  "desc.k-olay": ["Event", "Olay"], // not given: English and Turkish
  "desc.k-alan": ["Grantee", "Yetki alan"], // not given: English and Turkish
  "desc.k-yetkiler": ["Privileges", "Yetkiler"], // not given: English and Turkish
  "desc.eylemler": ["Actions", "Eylemler"], // not given: English and Turkish
  "desc.bagimliliklar": ["Dependencies", "Bağımlılıklar"], // not given: English and Turkish
  "desc.bagimli-yukleniyor": ["Loading dependencies…", "Bağımlılıklar yükleniyor…"],
  "desc.bagimli-hata": ["Could not fetch dependencies: {0}", "Bağımlılıklar alınamadı: {0}"],
  "desc.bagimli-kullandigi": ["Objects this table uses", "Bu tablonun kullandığı objeler"], // not given: English and Turkish
  "desc.bagimli-kullanan": ["Objects that use this table", "Bu tabloyu kullanan objeler"], // not given: English and Turkish
  "desc.bagimli-kullandigi-bos": ["This table uses no other object", "Bu tablo başka bir obje kullanmıyor"], // not given: English and Turkish
  "desc.bagimli-kullanan-bos": ["No object uses this table", "Bu tabloyu kullanan obje yok"], // not given: English and Turkish
  "desc.ac": ["Open", "Aç"], // not given: English and Turkish
  "desc.stats-topla": ["Gather statistics", "İstatistik topla"], // not given: English and Turkish
  "desc.stats-baslik": ["Gather statistics: {0}", "İstatistik topla: {0}"], // not given: English and Turkish
  "desc.segment": ["{0} MB", "{0} MB"],
  "desc.partitionlar": ["Partitions", "Partition'lar"], // not given: English and Turkish
  "desc.part-ozet": ["{0} partitioned by ({1}) · {2} partitions", "({1}) üzerinde {0} partition · {2} parça"],
  "desc.part-bos": ["No partitions", "Partition yok"], // not given: English and Turkish
  "desc.k-pozisyon": ["Position", "Sıra"], // not given: English and Turkish
  "desc.k-highvalue": ["High value", "Üst değer"], // not given: English and Turkish
  "desc.k-satirlar": ["Rows", "Satır"], // not given: English and Turkish
  "desc.k-altsayi": ["Subpartitions", "Alt partition"], // not given: English and Turkish
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
