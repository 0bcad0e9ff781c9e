// Texts of the schema export window: steps, settings form, profiles, runs and progress.
const metinler = {
  "exp.kat.kosular": ["Runs", "Koşular"], // not given: Turkish
  "exp.kat.kosular-aciklama": ["Earlier runs in the output folder: resume an unfinished one, open its folder or delete it.", "Çıktı dizinindeki önceki koşular: yarım kalanı sürdür, klasörünü aç ya da sil."], // not given: English and Turkish
  "exp.nav.kosular-alt": ["{0} runs · {1} unfinished", "{0} koşu · {1} yarım"], // not given: English and Turkish
  "exp.kosu-durum.bitti": ["Finished", "Bitti"], // not given: English and Turkish
  "exp.kosu-durum.yarim": ["Unfinished", "Yarım"], // not given: English and Turkish
  "exp.kosu-durum.hatali": ["Finished with errors", "Hatalarla bitti"], // not given: English and Turkish
  "exp.kosu-durum.suruyor": ["Running", "Sürüyor"], // not given: English and Turkish
  "exp.kolon-kosu": ["Run", "Koşu"], // not given: English and Turkish
  "exp.kolon-baslangic": ["Started", "Başlangıç"], // not given: English and Turkish
  "exp.kosu-yok": ["No runs in this folder yet.", "Bu dizinde henüz koşu yok."], // not given: English and Turkish
  "exp.kosu-dizin-yok": ["Choose an output folder (Output step) to see its runs.", "Koşuları görmek için bir çıktı dizini seç (Çıktı adımı)."], // not given: English and Turkish
  "exp.kosu-sil": ["Delete", "Sil"], // not given: English and Turkish
  "exp.kosu-sil-soru": ["Delete this run's folder with all its files?", "Bu koşunun klasörü tüm dosyalarıyla silinsin mi?"], // not given: English and Turkish
  "exp.kosu-sil-evet": ["Yes, delete", "Evet, sil"], // not given: English and Turkish
  "exp.kosu-silindi": ["Run deleted: {0}", "Koşu silindi: {0}"], // not given: English and Turkish
  "exp.kosu-ayar-yok": ["This run has no stored settings — it cannot be resumed", "Bu koşunun kayıtlı ayarı yok — sürdürülemez"], // not given: English and Turkish
  "exp.duraklat": ["Pause", "Duraklat"], // not given: English and Turkish
  "exp.surdur": ["Resume", "Sürdür"], // not given: English and Turkish
  "exp.iptal-ediliyor": ["Cancelling — running jobs finish first…", "İptal ediliyor — süren işler önce biter…"], // not given: English and Turkish
  "exp.duraklatildi": ["Paused — running jobs finish, no new job starts.", "Duraklatıldı — süren işler biter, yeni iş başlamaz."], // not given: English and Turkish
  "exp.yenile": ["⟳ Refresh", "⟳ Yenile"], // not given: English and Turkish
  "exp.kosu-baslik": ["Exporting {0} → {1}", "{0} dışa aktarılıyor → {1}"], // not given: English and Turkish
  "exp.kosu-bitti": ["Export finished: {0}", "Dışa aktarma bitti: {0}"], // not given: English and Turkish
  "exp.kosu-iptal": ["Export cancelled", "Dışa aktarma iptal edildi"], // not given: English and Turkish
  "exp.kosu-hata": ["Export failed: {0}", "Dışa aktarma başarısız: {0}"], // not given: English and Turkish
  "exp.sayac-objeler": ["Objects", "Objeler"], // not given: English and Turkish
  "exp.sayac-satir": ["Rows", "Satır"], // not given: English and Turkish
  "exp.sayac-yazilan": ["Written", "Yazılan"], // not given: English and Turkish
  "exp.sayac-hiz": ["Rate", "Hız"], // not given: English and Turkish
  "exp.kalan-sure": ["about {0} left", "yaklaşık {0} kaldı"], // not given: English and Turkish
  "exp.sayac-sure": ["Elapsed", "Geçen süre"], // not given: English and Turkish
  "exp.sayac-hatali": ["{0} failed", "{0} hatalı"], // not given: English and Turkish
  "exp.kolon-durum": ["Status", "Durum"], // not given: English and Turkish
  "exp.kolon-obje": ["Object", "Obje"], // not given: English and Turkish
  "exp.kolon-asama": ["Stage", "Aşama"], // not given: English and Turkish
  "exp.kolon-satir": ["Rows", "Satır"], // not given: English and Turkish
  "exp.kolon-boyut": ["Size", "Boyut"], // not given: English and Turkish
  "exp.kolon-sure": ["Time", "Süre"], // not given: English and Turkish
  "exp.kolon-oturum": ["Session", "Oturum"], // not given: English and Turkish
  "exp.durum.kosuyor": ["running", "sürüyor"], // not given: English and Turkish
  "exp.durum.tamam": ["done", "tamam"], // not given: English and Turkish
  "exp.durum.hata": ["failed", "hata"], // not given: English and Turkish
  "exp.durum.atlandi": ["skipped", "atlandı"], // not given: English and Turkish
  "exp.asama.Ddl": ["DDL", "DDL"], // not given: English and Turkish
  "exp.asama.Constraint": ["Constraints", "Constraint'ler"], // not given: English and Turkish
  "exp.asama.Index": ["Indexes", "İndeksler"], // not given: English and Turkish
  "exp.asama.RefConstraint": ["Foreign keys", "Foreign key'ler"], // not given: English and Turkish
  "exp.asama.Veri": ["Data", "Veri"], // not given: English and Turkish
  "exp.kosu-not": ["The window can be closed; the run continues in the background and reopens here.", "Pencereyi kapatabilirsin; koşu arka planda sürer ve burada yeniden açılır."], // not given: Turkish
  "exp.hatalari-goster": ["Show errors ({0})", "Hataları göster ({0})"], // not given: English and Turkish
  "exp.iptal": ["Cancel run", "Koşuyu iptal et"], // not given: English and Turkish
  "exp.iptal-soru": ["Cancel the export? Files already written stay; the run can be resumed later.", "Dışa aktarma iptal edilsin mi? Yazılan dosyalar kalır; koşu sonra sürdürülebilir."], // not given: English and Turkish
  "exp.iptal-evet": ["Yes, cancel", "Evet, iptal et"], // not given: English and Turkish
  "exp.klasoru-ac": ["Open folder", "Klasörü aç"], // not given: English and Turkish
  "exp.yeni-kosu": ["New export", "Yeni dışa aktarma"], // not given: English and Turkish
  "exp.devam-baslik": ["Unfinished run found", "Yarım kalmış koşu var"], // not given: English and Turkish
  "exp.devam-aciklama": ["{0} of {1} objects were done in {2} (started {3}). Resuming skips them.", "{2} içinde {1} objenin {0} tanesi bitmiş ({3} başladı). Sürdürünce bunlar atlanır."], // not given: English and Turkish
  "exp.devam-sifirdan": ["Start from scratch", "Sıfırdan başla"], // not given: English and Turkish
  "exp.devam-et": ["Resume ({0} left)", "Sürdür ({0} kaldı)"], // not given: English and Turkish
  "exp.dizin-sec": ["Choose…", "Seç…"], // not given: English and Turkish (English follows the folder button's label)
  "exp.dizin-yok-uyari": ["Choose an output folder first.", "Önce bir çıktı dizini seç."], // not given: English and Turkish
  "exp.kosu-suruyor": ["An export is already running — wait for it to end or cancel it.", "Zaten süren bir dışa aktarma var — bitmesini bekle ya da iptal et."], // not given: English and Turkish
  "exp.plan-bos": ["Nothing to export — the scope selects no objects.", "Dışa aktarılacak bir şey yok — kapsam hiç obje seçmiyor."], // not given: English and Turkish
  "exp.indeks-yok": ["This connection has no metadata index yet — sync metadata first.", "Bu bağlantının metadata indeksi henüz yok — önce metadata senkronla."], // not given: English and Turkish
  "exp.basladi": ["Export started: {0}", "Dışa aktarma başladı: {0}"], // not given: English and Turkish
  "exp.baslik": ["Schema export", "Şema dışa aktarma"], // not given: English and Turkish
  "exp.once-baglan": ["Connect to a database first — the export wizard works on a connection", "Önce bir veritabanına bağlan — dışa aktarma sihirbazı bir bağlantı üzerinde çalışır"], // not given: Turkish
  "exp.profil": ["Profile", "Profil"], // not given: English and Turkish
  "exp.profil-son": ["Last used settings", "Son kullanılan ayarlar"], // not given: English and Turkish
  "exp.profil-sonkul": ["Last used", "Son kullanım"], // not given: English and Turkish
  "exp.adimlar": ["Steps", "Adımlar"], // not given: English and Turkish
  "exp.kat.kapsam": ["Scope", "Kapsam"], // not given: Turkish
  "exp.kat.kapsam-aciklama": ["Which schemas, object types and names the export takes.", "Dışa aktarmanın alacağı şemalar, obje tipleri ve adlar."], // not given: English and Turkish
  "exp.kat.ddl": ["DDL", "DDL"], // not given: Turkish
  "exp.kat.ddl-aciklama": ["How the CREATE statements are written.", "CREATE ifadelerinin nasıl yazılacağı."], // not given: English and Turkish
  "exp.kat.veri": ["Data", "Veri"], // not given: Turkish
  "exp.kat.veri-aciklama": ["Table data: file formats and how rows and values are written.", "Tablo verisi: dosya biçimleri, satır ve değerlerin nasıl yazılacağı."], // not given: English and Turkish
  "exp.kat.cikti": ["Output", "Çıktı"], // not given: Turkish
  "exp.kat.cikti-aciklama": ["Where the files go, how they are named and laid out, and how the run behaves.", "Dosyaların nereye yazılacağı, nasıl adlandırılıp yerleşeceği ve koşunun davranışı."], // not given: English and Turkish
  "exp.kat.profil": ["Profiles", "Profiller"], // not given: Turkish
  "exp.kat.profil-aciklama": ["Save these settings under a name and load them again later.", "Bu ayarları bir adla kaydet, sonra yeniden yükle."], // not given: English and Turkish
  "exp.kat.ozet": ["Summary", "Özet"], // not given: Turkish
  "exp.kat.ozet-aciklama": ["Check what will be exported, then start.", "Nelerin dışa aktarılacağını gözden geçir, sonra başlat."], // not given: English and Turkish
  "exp.tahmin": ["Total: {0} objects", "Toplam: {0} obje"], // not given: English and Turkish
  "exp.baslat": ["Start export ({0} objects)", "Dışa aktarmayı başlat ({0} obje)"], // not given: English and Turkish
  "exp.profil-kaydet-kisa": ["Save as profile…", "Profil olarak kaydet…"], // not given: English and Turkish
  "exp.ozet-dizin-yok": ["no output folder chosen", "çıktı dizini seçilmedi"], // not given: English and Turkish
  "exp.ozet-kapali": ["off", "kapalı"], // not given: English and Turkish
  "exp.nav.kapsam-alt": ["{0} schemas · {1} objects", "{0} şema · {1} obje"], // not given: English and Turkish
  "exp.nav.ddl-alt": ["storage {0} · grants {1}", "storage {0} · grant {1}"], // not given: English and Turkish
  "exp.nav.profil-alt": ["{0} profiles", "{0} profil"], // not given: English and Turkish
  "exp.nav.ozet-alt": ["{0} objects", "{0} obje"], // not given: English and Turkish
  "exp.semalar": ["Schemas", "Şemalar"], // not given: English and Turkish
  "exp.semalar-alt": ["{0} schemas in the index", "indekste {0} şema"], // not given: English and Turkish
  "exp.sema-ekle": ["+ Add schema…", "+ Şema ekle…"], // not given: English and Turkish
  "exp.tipler": ["Object types", "Obje tipleri"], // not given: English and Turkish
  "exp.tip-tumu": ["All", "Tümü"], // not given: English and Turkish
  "exp.tip-hicbiri": ["None", "Hiçbiri"], // not given: English and Turkish
  "exp.tip-kod": ["Code only", "Yalnız kod"], // not given: English and Turkish
  "exp.tip-not.PACKAGE": ["spec + body", "spec + body"], // not given: English and Turkish
  "exp.tip-not.TYPE": ["spec + body", "spec + body"], // not given: English and Turkish
  "exp.tip-not.INDEX": ["also with the tables (DDL step)", "tablolarla da gelir (DDL adımı)"], // not given: English and Turkish
  "exp.tip-not.JOB": ["scheduler jobs, schedules and programs", "scheduler job, schedule ve program'ları"], // not given: English and Turkish
  "exp.tip.GRANT": ["Grants", "Grant'ler"], // not given: English and Turkish
  "exp.tip.COMMENT": ["Comments", "Yorumlar"], // not given: English and Turkish
  "exp.tip-sanal": ["per object", "obje başına"], // not given: Turkish
  "exp.filtre": ["Name filter", "Ad filtresi"], // not given: English and Turkish
  "exp.filtre-alt": ["Comma-separated; % and _ work as in LIKE; start a pattern with re: for a regular expression.", "Virgülle ayır; % ve _ LIKE'taki gibi çalışır; düzenli ifade için kalıba re: ile başla."], // not given: English and Turkish
  "exp.dahil": ["Include", "Dahil et"], // not given: English and Turkish
  "exp.haric": ["Exclude", "Hariç tut"], // not given: English and Turkish
  "exp.kapsam.bagimlilar": ["Dependent objects", "Bağımlı objeler"], // not given: English and Turkish
  "exp.kapsam.bagimlilar-ip": ["Also take the objects the selection depends on", "Seçimin bağlı olduğu objeleri de al"], // not given: English and Turkish
  "exp.kapsam.sistemHaric": ["Leave out system objects", "Sistem objelerini dışarıda bırak"], // not given: English and Turkish
  "exp.kapsam.sistemHaric-ip": ["Skips system-generated names (SYS_…, BIN$…, ISEQ$$…, MLOG$…, AQ$… and the like)", "Sistemin ürettiği adları atlar (SYS_…, BIN$…, ISEQ$$…, MLOG$…, AQ$… vb.)"], // not given: English and Turkish
  "exp.kapsam.yalnizValid": ["Only VALID objects", "Yalnız VALID objeler"], // not given: English and Turkish
  "exp.kapsam.yalnizValid-ip": ["Objects whose status is not VALID are left out", "Durumu VALID olmayan objeler dışarıda kalır"], // not given: English and Turkish
  "exp.secililer": ["Selected objects", "Seçili objeler"], // not given: English and Turkish
  "exp.secililer-alt": ["{0} objects picked — they are exported whatever the filters say", "{0} obje seçili — filtreler ne derse desin dışa aktarılır"], // not given: English and Turkish
  "exp.eslesenler": ["Matching objects", "Eşleşen objeler"], // not given: English and Turkish
  "exp.eslesenler-alt": ["{0} objects · {1} ms", "{0} obje · {1} ms"], // not given: English and Turkish
  "exp.kolon-sema": ["Schema", "Şema"], // not given: English and Turkish
  "exp.kolon-tip": ["Type", "Tip"], // not given: English and Turkish
  "exp.kolon-adet": ["Count", "Adet"], // not given: English and Turkish
  "exp.kolon-invalid": ["Invalid", "Invalid"], // not given: English and Turkish
  "exp.eslesme-yok": ["No objects match this scope.", "Bu kapsama uyan obje yok."], // not given: English and Turkish
  "exp.ornekler": ["Examples ({0})", "Örnekler ({0})"], // not given: English and Turkish
  "exp.profiller": ["Saved profiles", "Kayıtlı profiller"], // not given: English and Turkish
  "exp.profil-ad": ["Name", "Ad"], // not given: English and Turkish
  "exp.profil-baglanti": ["Connection", "Bağlantı"], // not given: English and Turkish
  "exp.profil-genel": ["all connections", "tüm bağlantılar"], // not given: English and Turkish
  "exp.profil-yukle": ["Load", "Yükle"], // not given: English and Turkish
  "exp.profil-yok": ["No saved profiles yet.", "Henüz kayıtlı profil yok."], // not given: English and Turkish
  "exp.profil-kaydet-baslik": ["Save the current settings as a profile", "Geçerli ayarları profil olarak kaydet"], // not given: English and Turkish
  "exp.profil-ad-ornek": ["e.g. Nightly DDL backup", "ör. Gece DDL yedeği"], // not given: English and Turkish
  "exp.profil-bagla": ["Only for this connection", "Yalnız bu bağlantı için"], // not given: English and Turkish
  "exp.profil-bagla-ip": ["Off: the profile is offered for every connection", "Kapalıysa profil her bağlantıda sunulur"], // not given: English and Turkish
  "exp.profil-kaydedildi": ["Profile saved: {0}", "Profil kaydedildi: {0}"], // not given: English and Turkish
  "exp.profil-yuklendi": ["Profile loaded: {0}", "Profil yüklendi: {0}"], // not given: English and Turkish
  "exp.ozet-objeler": ["Objects", "Objeler"], // not given: English and Turkish
  "exp.ozet-objeler-deger": ["{0} objects in {1} groups", "{1} grupta {0} obje"], // not given: English and Turkish
  "exp.ozet-invalid": ["{0} invalid", "{0} invalid"], // not given: English and Turkish
  "exp.ozet-icerik": ["Content", "İçerik"], // not given: English and Turkish
  "exp.ozet-ddl": ["constraints: {0} · storage {1} · grants {2}", "constraint: {0} · storage {1} · grant {2}"], // not given: English and Turkish
  "exp.ozet-veri": ["{0} · row limit {1}", "{0} · satır sınırı {1}"], // not given: English and Turkish
  "exp.ozet-kosu": ["Run", "Koşu"], // not given: English and Turkish
  "exp.ozet-kosu-deger": ["{0} sessions · buffer {1} rows · split at {2}", "{0} oturum · tampon {1} satır · bölme {2}"], // not given: English and Turkish
  "exp.grup.ddl.ifade": ["Statements", "İfadeler"], // not given: English and Turkish
  "exp.grup.ddl.fiziksel": ["Physical attributes", "Fiziksel özellikler"], // not given: English and Turkish
  "exp.grup.ddl.bagli": ["Dependent objects", "Bağlı objeler"], // not given: English and Turkish
  "exp.grup.ddl.kurallar": ["Rewrite rules", "Yeniden yazma kuralları"], // not given: English and Turkish
  "exp.grup.veri.bicim": ["Format", "Biçim"], // not given: English and Turkish
  "exp.grup.veri.deger": ["Values", "Değerler"], // not given: English and Turkish
  "exp.grup.veri.csv": ["CSV", "CSV"], // not given: English and Turkish
  "exp.grup.veri.xlsxjson": ["Excel and JSON", "Excel ve JSON"], // not given: English and Turkish
  "exp.grup.cikti.konum": ["Location", "Konum"], // not given: English and Turkish
  "exp.grup.cikti.duzen": ["Layout", "Düzen"], // not given: English and Turkish
  "exp.grup.cikti.metin": ["Text", "Metin"], // not given: English and Turkish
  "exp.grup.cikti.kosu": ["Run", "Koşu"], // not given: English and Turkish
  "exp.kurallar-aciklama": ["Find-and-replace applied to every DDL text, in list order, after the built-in rewrites. Start with re: for a regular expression; $1, $2 insert its groups.", "Her DDL metnine, yerleşik dönüşümlerden sonra liste sırasıyla uygulanan bul-değiştir. Düzenli ifade için re: ile başla; $1, $2 grupları ekler."], // not given: English and Turkish
  "exp.kural-tip": ["Type", "Tip"], // not given: English and Turkish
  "exp.kural-bul": ["Find", "Bul"], // not given: English and Turkish
  "exp.kural-degistir": ["Replace with", "Yerine"], // not given: English and Turkish
  "exp.kural-not": ["Note", "Not"], // not given: English and Turkish
  "exp.kural-hepsi": ["All types", "Tüm tipler"], // not given: English and Turkish
  "exp.kural-yeni": ["New rule", "Yeni kural"], // not given: English and Turkish
  "exp.kural-yeni-ip": ["A rule with an empty Find does nothing and is dropped when the settings are loaded again", "Bul alanı boş kural bir şey yapmaz; ayarlar yeniden yüklenince atılır"], // not given: English and Turkish
  "exp.kural-ekle": ["+ Add rule", "+ Kural ekle"], // not given: English and Turkish
  "exp.ddl.dahil": ["Export DDL", "DDL'i dışa aktar"], // not given: English and Turkish
  "exp.ddl.drop": ["DROP before CREATE", "CREATE'ten önce DROP"], // not given: English and Turkish
  "exp.ddl.drop-ip": ["Writes a DROP statement in front of each object's DDL (tables with CASCADE CONSTRAINTS)", "Her objenin DDL'inin önüne DROP ifadesi yazar (tablolarda CASCADE CONSTRAINTS ile)"], // not given: English and Turkish
  "exp.ddl.orReplace": ["CREATE OR REPLACE", "CREATE OR REPLACE"], // not given: English and Turkish
  "exp.ddl.orReplace-ip": ["Off: every CREATE OR REPLACE becomes CREATE", "Kapalıysa her CREATE OR REPLACE, CREATE olur"], // not given: English and Turkish
  "exp.ddl.sonlandirici": ["Statement terminator", "İfade sonlandırıcı"], // not given: English and Turkish
  "exp.ddl.sonlandirici-ip": ["PL/SQL units always end with a / line when a terminator is on", "Sonlandırıcı açıkken PL/SQL birimleri her zaman / satırıyla biter"], // not given: English and Turkish
  "exp.ddl.pretty": ["Pretty layout", "Düzenli yerleşim (pretty)"], // not given: English and Turkish
  "exp.ddl.semaAdi": ["Schema names", "Şema adları"], // not given: English and Turkish
  "exp.ddl.semaAdi-ip": ["Keep the owner before object names, drop it, or replace it with a target schema", "Obje adlarının önündeki sahibi koru, kaldır ya da hedef şemayla değiştir"], // not given: English and Turkish
  "exp.ddl.hedefSema": ["Target schema", "Hedef şema"], // not given: English and Turkish
  "exp.ddl.uzunlukSemantigi": ["Length semantics", "Uzunluk semantiği"], // not given: English and Turkish
  "exp.ddl.uzunlukSemantigi-ip": ["BYTE or CHAR after every character column length, or no unit", "Her karakter kolonu uzunluğundan sonra BYTE ya da CHAR, ya da birimsiz"], // not given: English and Turkish
  "exp.ddl.varsayilanlar": ["Column defaults and NOT NULLs", "Kolon varsayılanları ve NOT NULL'lar"], // not given: Turkish
  "exp.ddl.gorunmezSutunlar": ["Invisible / virtual columns", "Görünmez / sanal kolonlar"], // not given: Turkish
  "exp.ddl.gorunmezSutunlar-ip": ["Turn off for an 11g target", "11g hedef için kapat"], // not given: Turkish
  "exp.ddl.storage": ["Storage clauses", "Storage ifadeleri"], // not given: English and Turkish
  "exp.ddl.storage-ip": ["STORAGE (INITIAL, NEXT …); off keeps the DDL portable between databases", "STORAGE (INITIAL, NEXT …); kapalıyken DDL veritabanları arasında taşınabilir kalır"], // not given: English and Turkish
  "exp.ddl.tablespace": ["Tablespaces", "Tablespace'ler"], // not given: English and Turkish
  "exp.ddl.tablespace-ip": ["Leave out to use the target's default tablespace, keep as in the source, or remap", "Hedefin varsayılan tablespace'i için çıkar, kaynaktaki gibi bırak ya da eşle"], // not given: English and Turkish
  "exp.ddl.tablespaceEsleme": ["Tablespace mapping", "Tablespace eşlemesi"], // not given: English and Turkish
  "exp.ddl.tablespaceEsleme-ip": ["SOURCE=TARGET pairs separated by commas, e.g. USERS=DATA1, IDX=DATA2", "Virgülle ayrılmış KAYNAK=HEDEF çiftleri, ör. USERS=DATA1, IDX=DATA2"], // not given: English and Turkish
  "exp.ddl.segment": ["Segment attributes (LOGGING, COMPRESS…)", "Segment özellikleri (LOGGING, COMPRESS…)"], // not given: English and Turkish
  "exp.ddl.bolumleme": ["Partitioning", "Bölümleme (partitioning)"], // not given: English and Turkish
  "exp.ddl.constraintler": ["Constraints", "Constraint'ler"], // not given: English and Turkish
  "exp.ddl.constraintler-ip": ["Inside the CREATE TABLE, as separate statements in their own files, or not at all", "CREATE TABLE içinde, kendi dosyalarında ayrı ifadeler olarak ya da hiç"], // not given: English and Turkish
  "exp.ddl.fkSona": ["Foreign keys last", "Foreign key'ler en sonda"], // not given: English and Turkish
  "exp.ddl.fkSona-ip": ["Foreign keys get their own files after all tables, so the script runs in any table order", "Foreign key'ler tüm tablolardan sonra kendi dosyalarına yazılır; betik tablo sırasından bağımsız çalışır"], // not given: English and Turkish
  "exp.ddl.indexler": ["Indexes", "İndeksler"], // not given: English and Turkish
  "exp.ddl.indexler-ip": ["Indexes that back a primary or unique key come with their constraint", "Primary ya da unique key'i taşıyan indeksler kendi constraint'leriyle gelir"], // not given: English and Turkish
  "exp.ddl.triggerlar": ["Triggers with their table", "Trigger'lar tablosuyla"], // not given: English and Turkish
  "exp.ddl.grantlar": ["Grants", "Grant'ler"], // not given: English and Turkish
  "exp.ddl.grantlar-ip": ["Object grants after each object's DDL (not for triggers, synonyms, DB links and jobs)", "Her objenin DDL'inden sonra obje yetkileri (trigger, synonym, DB link ve job hariç)"], // not given: English and Turkish
  "exp.ddl.yorumlar": ["Table and column comments", "Tablo ve kolon yorumları"], // not given: English and Turkish
  "exp.ddl.sequenceBaslangic": ["Sequence START WITH", "Sequence START WITH"], // not given: English and Turkish
  "exp.ddl.sequenceBaslangic-ip": ["Current value continues where the source stands; 1 restarts; none leaves the clause out", "Güncel değer kaynağın kaldığı yerden sürer; 1 baştan başlatır; hiçbiri ifadeyi çıkarır"], // not given: English and Turkish
  "exp.ddl.istatistik": ["Optimizer statistics", "Optimizer istatistikleri"], // not given: English and Turkish
  "exp.ddl.istatistik-ip": ["Appends the table's statistics; a failure to read them is ignored", "Tablonun istatistiklerini ekler; okunamazlarsa atlanır"], // not given: English and Turkish
  "exp.ddl.dosyaBasi": ["Text at the top of each file", "Her dosyanın başındaki metin"], // not given: English and Turkish
  "exp.ddl.dosyaBasi-ip": ["Written after the header comment of every DDL file and INSERT data file, e.g. SET DEFINE OFF", "Her DDL dosyasının ve INSERT veri dosyasının başlık yorumundan sonra yazılır, ör. SET DEFINE OFF"], // not given: English and Turkish
  "exp.ddl.dosyaSonu": ["Text at the end of each DDL file", "Her DDL dosyasının sonundaki metin"], // not given: English and Turkish
  "exp.veri.dahil": ["Export table data", "Tablo verisini dışa aktar"], // not given: English and Turkish
  "exp.veri.bicimler": ["File formats", "Dosya biçimleri"], // not given: English and Turkish
  "exp.veri.bicimler-ip": ["Each chosen format gets its own file per table", "Seçilen her biçim, tablo başına kendi dosyasını alır"], // not given: English and Turkish
  "exp.bicim.insert": ["INSERT (SQL)", "INSERT (SQL)"], // not given: English and Turkish
  "exp.bicim.csv": ["CSV", "CSV"], // not given: English and Turkish
  "exp.bicim.xlsx": ["Excel (XLSX)", "Excel (XLSX)"], // not given: English and Turkish
  "exp.bicim.json": ["JSON", "JSON"], // not given: English and Turkish
  "exp.bicim.sqlldr": ["SQL*Loader", "SQL*Loader"], // not given: English and Turkish
  "exp.veri.insertTuru": ["Statement shape", "İfade biçimi"], // not given: English and Turkish
  "exp.veri.insertTuru-ip": ["INSERT ALL groups many rows into one statement; MERGE can be run again without duplicates", "INSERT ALL birçok satırı tek ifadede toplar; MERGE yinelenme olmadan yeniden çalıştırılabilir"], // not given: English and Turkish
  "exp.veri.commitSikligi": ["COMMIT every", "Her şu kadarda COMMIT"], // not given: English and Turkish
  "exp.veri.satirLimiti": ["Row limit per table", "Tablo başına satır sınırı"], // not given: English and Turkish
  "exp.veri.satirLimiti-ip": ["0 = all rows", "0 = tüm satırlar"], // not given: English and Turkish
  "exp.veri.siralama": ["Row order", "Satır sırası"], // not given: English and Turkish
  "exp.veri.siralama-ip": ["Ordering by primary key gives the same files on every run", "Primary key'e göre sıralama her koşuda aynı dosyaları verir"], // not given: English and Turkish
  "exp.veri.whereFiltresi": ["WHERE filter", "WHERE filtresi"], // not given: English and Turkish
  "exp.veri.whereFiltresi-ip": ["Added to every table's data query, e.g. ROWNUM <= 1000", "Her tablonun veri sorgusuna eklenir, ör. ROWNUM <= 1000"], // not given: English and Turkish
  "exp.veri.tarihBicimi": ["Dates in SQL", "SQL'de tarihler"], // not given: English and Turkish
  "exp.veri.tarihBicimi-ip": ["How DATE and TIMESTAMP values are written in INSERT files", "DATE ve TIMESTAMP değerlerinin INSERT dosyalarına nasıl yazılacağı"], // not given: English and Turkish
  "exp.veri.nullGosterimi": ["NULL in CSV", "CSV'de NULL"], // not given: English and Turkish
  "exp.veri.ondalik": ["Decimal separator in CSV", "CSV'de ondalık ayırıcı"], // not given: English and Turkish
  "exp.veri.lob": ["LOB columns", "LOB kolonları"], // not given: English and Turkish
  "exp.veri.lob-ip": ["Inline writes LOB values up to the size limit; skip leaves LOB columns out", "Satır içi, LOB değerlerini boyut sınırına kadar yazar; atla LOB kolonlarını dışarıda bırakır"], // not given: English and Turkish
  "exp.veri.lobSinirKb": ["Inline LOB limit", "Satır içi LOB sınırı"], // not given: English and Turkish
  "exp.veri.csvAyirici": ["Field separator", "Alan ayırıcı"], // not given: English and Turkish
  "exp.veri.csvBaslik": ["Header row", "Başlık satırı"], // not given: English and Turkish
  "exp.veri.csvTirnak": ["Quote every text value", "Her metin değerini tırnakla"], // not given: English and Turkish
  "exp.veri.csvBom": ["UTF-8 BOM", "UTF-8 BOM"], // not given: English and Turkish
  "exp.veri.csvBom-ip": ["Lets Excel open UTF-8 CSV files with the right characters", "Excel'in UTF-8 CSV dosyalarını doğru karakterlerle açmasını sağlar"], // not given: English and Turkish
  "exp.veri.xlsxDuzen": ["Workbooks", "Çalışma kitapları"], // not given: English and Turkish
  "exp.veri.xlsxDuzen-ip": ["One workbook per table, or all tables as sheets of one workbook", "Tablo başına bir çalışma kitabı ya da tüm tablolar tek kitapta sayfa olarak"], // not given: English and Turkish
  "exp.veri.xlsxTipli": ["Typed cells", "Tipli hücreler"], // not given: English and Turkish
  "exp.veri.xlsxTipli-ip": ["Numbers and dates as Excel numbers and dates instead of text", "Sayı ve tarihler metin yerine Excel sayısı ve tarihi olarak"], // not given: English and Turkish
  "exp.veri.jsonBicimi": ["JSON layout", "JSON düzeni"], // not given: English and Turkish
  "exp.veri.jsonBicimi-ip": ["One array of row objects, or one row object per line (NDJSON)", "Satır objelerinden tek dizi ya da satır başına bir obje (NDJSON)"], // not given: English and Turkish
  "exp.cikti.dizin": ["Output folder", "Çıktı dizini"], // not given: English and Turkish
  "exp.cikti.altKlasor": ["Run folder name", "Koşu klasörü adı"], // not given: English and Turkish
  "exp.cikti.altKlasor-ip": ["{baglanti} = connection name, {tarih} = date and time of the start", "{baglanti} = bağlantı adı, {tarih} = başlangıç tarihi ve saati"], // not given: English and Turkish
  "exp.cikti.mevcutDosya": ["Existing files", "Mevcut dosyalar"], // not given: English and Turkish
  "exp.cikti.zip": ["Pack as ZIP", "ZIP olarak paketle"], // not given: English and Turkish
  "exp.cikti.zip-ip": ["At the end the run folder is packed into one ZIP next to it and the folder is removed", "Sonunda koşu klasörü yanına tek bir ZIP olarak paketlenir ve klasör silinir"], // not given: English and Turkish
  "exp.cikti.duzen": ["File layout", "Dosya düzeni"], // not given: English and Turkish
  "exp.cikti.duzen-ip": ["Numbered folders per object type, one file per object side by side, or everything merged into one script", "Obje tipine göre numaralı klasörler, yan yana obje başına bir dosya ya da hepsi tek betikte"], // not given: English and Turkish
  "exp.cikti.adKalibi": ["File name pattern", "Dosya adı kalıbı"], // not given: English and Turkish
  "exp.cikti.adKalibi-ip": ["{sema}, {obje}, {tip} and {no} are replaced", "{sema}, {obje}, {tip} ve {no} yerine konur"], // not given: English and Turkish
  "exp.cikti.bagimlilikSirasi": ["Dependency order", "Bağımlılık sırası"], // not given: English and Turkish
  "exp.cikti.bagimlilikSirasi-ip": ["Files are ordered so that each object comes after the objects it needs", "Dosyalar her obje ihtiyaç duyduğu objelerden sonra gelecek şekilde sıralanır"], // not given: English and Turkish
  "exp.cikti.anaBetik": ["Load script", "Yükleme betiği"], // not given: English and Turkish
  "exp.cikti.anaBetik-ip": ["Writes _yukle.sql, which runs every file in order", "Tüm dosyaları sırayla çalıştıran _yukle.sql'i yazar"], // not given: English and Turkish
  "exp.cikti.baslikYorumu": ["Header comment", "Başlık yorumu"], // not given: English and Turkish
  "exp.cikti.baslikYorumu-ip": ["Every file starts with a comment naming its source and time", "Her dosya kaynağını ve zamanını belirten bir yorumla başlar"], // not given: English and Turkish
  "exp.cikti.kodlama": ["Encoding", "Kodlama"], // not given: English and Turkish
  "exp.cikti.satirSonu": ["Line ends", "Satır sonları"], // not given: English and Turkish
  "exp.cikti.bolmeMb": ["Split files above", "Şunun üstündeki dosyaları böl"], // not given: English and Turkish
  "exp.cikti.bolmeMb-ip": ["Data files and the single script are cut into numbered parts at a statement boundary; 0 = never", "Veri dosyaları ve tek betik ifade sınırında numaralı parçalara bölünür; 0 = hiç"], // not given: English and Turkish
  "exp.cikti.paralel": ["Parallel sessions", "Paralel oturum"], // not given: English and Turkish
  "exp.cikti.paralel-ip": ["Each worker opens its own database session", "Her işçi kendi veritabanı oturumunu açar"], // not given: English and Turkish
  "exp.ddl-onizleme": ["DDL preview", "DDL önizleme"], // not given: English and Turkish
  "exp.ddl-onizleme-getir": ["Show preview", "Önizlemeyi göster"], // not given: English and Turkish
  "exp.ddl-onizleme-bos": ["The scope holds no object to preview.", "Kapsamda önizlenecek obje yok."], // not given: English and Turkish
  "exp.cikti.tampon": ["Fetch buffer", "Getirme tamponu"], // not given: English and Turkish
  "exp.cikti.hataOlursa": ["When a job fails", "Bir iş başarısız olursa"], // not given: English and Turkish
  "exp.cikti.hataOlursa-ip": ["Continue counts and lists the failures; stop starts no new job after the first one", "Devam et hataları sayıp listeler; dur ilk hatadan sonra yeni iş başlatmaz"], // not given: English and Turkish
  "exp.cikti.devamEt": ["Offer to resume", "Sürdürmeyi öner"], // not given: English and Turkish
  "exp.cikti.devamEt-ip": ["When an unfinished run with the same settings exists, offer to continue it", "Aynı ayarlarla yarım kalmış bir koşu varsa sürdürmeyi öner"], // not given: English and Turkish
  "exp.cikti.bitince": ["When finished", "Bitince"], // not given: English and Turkish
  "exp.cikti.bitince-ip": ["What happens when the run ends", "Koşu bittiğinde ne olacağı"], // not given: English and Turkish
  "exp.birim.satir": ["rows", "satır"], // not given: English and Turkish
  "exp.birim.KB": ["KB", "KB"], // not given: English and Turkish
  "exp.birim.MB": ["MB", "MB"], // not given: English and Turkish
  "exp.birim.oturum": ["sessions", "oturum"], // not given: English and Turkish
  "exp.sec.drop.yok": ["No DROP", "DROP yok"], // not given: English and Turkish
  "exp.sec.drop.drop": ["DROP", "DROP"], // not given: English and Turkish
  "exp.sec.drop.drop-if-exists": ["DROP IF EXISTS", "DROP IF EXISTS"], // not given: English and Turkish
  "exp.sec.sonlandirici.;": [";", ";"], // not given: English and Turkish
  "exp.sec.sonlandirici.;/": ["; + /", "; + /"], // not given: English and Turkish (English follows the option text "; + /")
  "exp.sec.sonlandirici.yok": ["None", "Yok"], // not given: English and Turkish
  "exp.sec.semaAdi.yok": ["Leave out", "Çıkar"], // not given: English and Turkish
  "exp.sec.semaAdi.kaynak": ["As in source", "Kaynaktaki gibi"], // not given: English and Turkish
  "exp.sec.semaAdi.yeniden": ["Rename", "Yeniden adlandır"], // not given: English and Turkish
  "exp.sec.uzunlukSemantigi.kaynak": ["As in source", "Kaynaktaki gibi"], // not given: English and Turkish
  "exp.sec.uzunlukSemantigi.byte": ["BYTE", "BYTE"], // not given: English and Turkish
  "exp.sec.uzunlukSemantigi.char": ["CHAR", "CHAR"], // not given: English and Turkish
  "exp.sec.uzunlukSemantigi.yok": ["No unit", "Birimsiz"], // not given: English and Turkish
  "exp.sec.tablespace.yok": ["Leave out", "Çıkar"], // not given: English and Turkish
  "exp.sec.tablespace.kaynak": ["As in source", "Kaynaktaki gibi"], // not given: English and Turkish
  "exp.sec.tablespace.esle": ["Remap", "Eşle"], // not given: English and Turkish
  "exp.sec.constraintler.yok": ["None", "Yok"], // not given: English and Turkish
  "exp.sec.constraintler.icinde": ["In CREATE TABLE", "CREATE TABLE içinde"], // not given: English and Turkish
  "exp.sec.constraintler.ayri": ["Separate", "Ayrı"], // not given: English and Turkish
  "exp.sec.indexler.yok": ["None", "Yok"], // not given: English and Turkish
  "exp.sec.indexler.icinde": ["With the table", "Tabloyla"], // not given: English and Turkish
  "exp.sec.indexler.ayri": ["Separate", "Ayrı"], // not given: English and Turkish
  "exp.sec.sequenceBaslangic.tanim": ["None", "Yok"], // not given: English and Turkish
  "exp.sec.sequenceBaslangic.guncel": ["Current value", "Güncel değer"], // not given: English and Turkish
  "exp.sec.sequenceBaslangic.bir": ["1", "1"], // not given: English and Turkish
  "exp.sec.insertTuru.tek": ["One INSERT per row", "Satır başına bir INSERT"], // not given: English and Turkish
  "exp.sec.insertTuru.all": ["INSERT ALL", "INSERT ALL"], // not given: English and Turkish
  "exp.sec.insertTuru.merge": ["MERGE", "MERGE"], // not given: English and Turkish
  "exp.sec.siralama.yok": ["Unordered", "Sırasız"], // not given: English and Turkish
  "exp.sec.siralama.pk": ["By primary key", "Primary key'e göre"], // not given: English and Turkish
  "exp.sec.tarihBicimi.to_date": ["TO_DATE(…)", "TO_DATE(…)"], // not given: English and Turkish
  "exp.sec.tarihBicimi.literal": ["DATE '…' literal", "DATE '…' sabiti"], // not given: English and Turkish
  "exp.sec.tarihBicimi.iso": ["ISO text", "ISO metin"], // not given: English and Turkish
  "exp.sec.nullGosterimi.bos": ["Empty", "Boş"], // not given: English and Turkish
  "exp.sec.nullGosterimi.NULL": ["NULL", "NULL"], // not given: English and Turkish
  "exp.sec.nullGosterimi.\\N": ["\\N", "\\N"], // not given: English and Turkish
  "exp.sec.ondalik..": ["Point (1234.5)", "Nokta (1234.5)"], // not given: English and Turkish
  "exp.sec.ondalik.,": ["Comma (1234,5)", "Virgül (1234,5)"], // not given: English and Turkish
  "exp.sec.lob.atla": ["Skip", "Atla"], // not given: English and Turkish
  "exp.sec.lob.satir-ici": ["Inline", "Satır içi"], // not given: English and Turkish
  "exp.sec.lob.harici": ["External", "Harici"], // not given: English and Turkish
  "exp.sec.csvAyirici.,": [",", ","], // not given: English and Turkish
  "exp.sec.csvAyirici.;": [";", ";"], // not given: English and Turkish
  "exp.sec.csvAyirici.tab": ["Tab", "Sekme"], // not given: English and Turkish
  "exp.sec.csvAyirici.|": ["|", "|"], // not given: English and Turkish
  "exp.sec.xlsxDuzen.obje-basina": ["One per table", "Tablo başına bir"], // not given: English and Turkish
  "exp.sec.xlsxDuzen.tek-kitap": ["Single workbook", "Tek kitap"], // not given: English and Turkish
  "exp.sec.jsonBicimi.dizi": ["Array", "Dizi"], // not given: English and Turkish
  "exp.sec.jsonBicimi.ndjson": ["NDJSON", "NDJSON"], // not given: English and Turkish
  "exp.sec.mevcutDosya.uzerine": ["Overwrite", "Üzerine yaz"], // not given: English and Turkish
  "exp.sec.mevcutDosya.sor": ["Ask", "Sor"], // not given: English and Turkish
  "exp.sec.mevcutDosya.atla": ["Skip", "Atla"], // not given: English and Turkish
  "exp.sec.mevcutDosya.numarala": ["Write numbered copies", "Numaralı kopya yaz"], // not given: English and Turkish
  "exp.cakisma-baslik": ["Files already exist", "Dosyalar zaten var"], // not given: English and Turkish
  "exp.cakisma-mesaj": ["{0} output file(s) already exist in {1}:", "{1} içinde {0} çıktı dosyası zaten var:"], // not given: English and Turkish
  "exp.sec.duzen.tek": ["Single script", "Tek betik"], // not given: English and Turkish
  "exp.sec.duzen.obje-basina": ["One file per object", "Obje başına dosya"], // not given: English and Turkish
  "exp.sec.duzen.tip-klasorleri": ["Folders by type", "Tip klasörleri"], // not given: English and Turkish
  "exp.sec.satirSonu.LF": ["LF (Unix)", "LF (Unix)"], // not given: English and Turkish
  "exp.sec.satirSonu.CRLF": ["CRLF (Windows)", "CRLF (Windows)"], // not given: English and Turkish
  "exp.sec.hataOlursa.devam": ["Continue", "Devam et"], // not given: English and Turkish
  "exp.sec.hataOlursa.dur": ["Stop", "Dur"], // not given: English and Turkish
  "exp.sec.bitince.klasor": ["Open folder", "Klasörü aç"], // not given: English and Turkish
  "exp.sec.bitince.bildir": ["Notify", "Bildir"], // not given: English and Turkish
  "exp.sec.bitince.yok": ["Nothing", "Hiçbir şey"], // not given: English and Turkish
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
