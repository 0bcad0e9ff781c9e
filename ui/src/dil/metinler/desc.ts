// Describe tab of a table: header, its tabs, their columns and empty texts, dependencies and DDL.
const metinler = {
  "desc.veri-aktar": ["⇪ Import…", "⇪ İçe aktar…"], // draft wording, the Turkish
  "desc.islem-acik": ["Transaction open in this tab — edited/locked rows stay locked until you commit or roll back", "Bu sekmede işlem açık — düzenlenen/kilitlenen satırlar Commit ya da Rollback'e kadar kilitli"],
  "desc.baglanti": ["Describe needs a connection", "Describe için bağlantı gerekli"],
  "desc.yukleniyor": ["Loading describe…", "Describe yükleniyor…"],
  "desc.artik-yok": ["{0} no longer exists in the database (dropped). The details below are from before.", "{0} artık veritabanında yok (düşürüldü). Aşağıdaki bilgiler önceki hâlidir."],
  "desc.nesne-yok": ["{0} does not exist in the database (any more) — the object list was refreshed.", "{0} veritabanında yok (artık) — nesne listesi tazelendi."],
  "desc.hata": ["Describe error ({0}): {1}", "Describe hatası ({0}): {1}"],
  "desc.istatistik": ["{0} rows · last analyzed {1}", "{0} satır · son analiz {1}"],
  "desc.kolonlar": ["Columns", "Kolonlar"], // draft wording, both texts
  "desc.veri": ["Data", "Veri"], // draft wording, both texts
  "desc.veri-yukleniyor": ["Loading data…", "Veri yükleniyor…"],
  "desc.veri-hata": ["Could not fetch data: {0}", "Veri alınamadı: {0}"],
  "desc.anahtarlar": ["Keys", "Anahtarlar"], // draft wording, both texts
  "desc.kontroller": ["Checks", "Kontroller"], // draft wording, both texts
  "desc.indeksler": ["Indexes", "İndeksler"], // draft wording, both texts
  "desc.triggerlar": ["Triggers", "Trigger'lar"], // draft wording, both texts
  "desc.grantlar": ["Grants", "Grant'lar"], // draft wording, both texts
  "desc.ddl": ["DDL", "DDL"], // draft wording, both texts
  "desc.kolon-bos": ["No columns", "Kolon yok"], // draft wording, both texts
  "desc.anahtar-bos": ["No primary, unique or foreign keys", "Birincil, tekil ya da yabancı anahtar yok"], // draft wording, both texts
  "desc.kontrol-bos": ["No check constraints", "Check kısıtı yok"], // draft wording, both texts
  "desc.indeks-bos": ["No indexes", "İndeks yok"], // draft wording, both texts
  "desc.trigger-bos": ["No triggers", "Trigger yok"], // draft wording, both texts
  "desc.grant-bos": ["No grants on this table", "Bu tabloda grant yok"], // draft wording, both texts
  "desc.ddl-yukleniyor": ["Fetching DDL…", "DDL alınıyor…"],
  "desc.ddl-yok": ["Could not fetch DDL", "DDL alınamadı"],
  "desc.ddl-hata": ["Could not fetch DDL: {0}", "DDL alınamadı: {0}"],
  "desc.ddl-ek": ["Dependent DDL (indexes)", "Bağımlı DDL (indeksler)"],
  "desc.k-kolon": ["Column", "Kolon"], // draft wording, both texts
  "desc.k-tip": ["Type", "Tip"], // draft wording, both texts
  "desc.k-uzunluk": ["Length", "Uzunluk"], // draft wording, both texts
  "desc.k-null": ["Nullable", "Null olabilir"], // draft wording, both texts
  "desc.k-varsayilan": ["Default", "Varsayılan"], // draft wording, both texts
  "desc.k-referans": ["References", "Referans"], // draft wording, both texts
  "desc.k-teklik": ["Uniqueness", "Teklik"], // draft wording, both texts
  "desc.k-olay": ["Event", "Olay"], // draft wording, both texts
  "desc.k-alan": ["Grantee", "Yetki alan"], // draft wording, both texts
  "desc.k-yetkiler": ["Privileges", "Yetkiler"], // draft wording, both texts
  "desc.eylemler": ["Actions", "Eylemler"], // draft wording, both texts
  "desc.bagimliliklar": ["Dependencies", "Bağımlılıklar"], // draft wording, both texts
  "desc.bagimli-yukleniyor": ["Loading dependencies…", "Bağımlılıklar yükleniyor…"],
  "desc.bagimli-hata": ["Could not fetch dependencies: {0}", "Bağımlılıklar alınamadı: {0}"],
  "desc.bagimli-kullandigi": ["Objects this table uses", "Bu tablonun kullandığı objeler"], // draft wording, both texts
  "desc.bagimli-kullanan": ["Objects that use this table", "Bu tabloyu kullanan objeler"], // draft wording, both texts
  "desc.bagimli-kullandigi-bos": ["This table uses no other object", "Bu tablo başka bir obje kullanmıyor"], // draft wording, both texts
  "desc.bagimli-kullanan-bos": ["No object uses this table", "Bu tabloyu kullanan obje yok"], // draft wording, both texts
  "desc.ac": ["Open", "Aç"], // draft wording, both texts
  "desc.stats-topla": ["Gather statistics", "İstatistik topla"], // draft wording, both texts
  "desc.stats-baslik": ["Gather statistics: {0}", "İstatistik topla: {0}"], // draft wording, both texts
  "desc.segment": ["{0} MB", "{0} MB"],
  "desc.partitionlar": ["Partitions", "Partition'lar"], // draft wording, both texts
  "desc.part-ozet": ["{0} partitioned by ({1}) · {2} partitions", "({1}) üzerinde {0} partition · {2} parça"],
  "desc.part-bos": ["No partitions", "Partition yok"], // draft wording, both texts
  "desc.k-pozisyon": ["Position", "Sıra"], // draft wording, both texts
  "desc.k-highvalue": ["High value", "Üst değer"], // draft wording, both texts
  "desc.k-satirlar": ["Rows", "Satır"], // draft wording, both texts
  "desc.k-altsayi": ["Subpartitions", "Alt partition"], // draft wording, both texts
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
