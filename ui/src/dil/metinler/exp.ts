// Texts of the schema export window: steps, settings form, profiles, runs and progress.
const metinler = {
  "exp.kat.kosular": ["Runs", "Koşular"], // draft wording, the Turkish
  "exp.kat.kosular-aciklama": ["Earlier runs in the output folder: resume an unfinished one, open its folder or delete it.", "Çıktı dizinindeki önceki koşular: yarım kalanı sürdür, klasörünü aç ya da sil."], // draft wording, both texts
  "exp.nav.kosular-alt": ["{0} runs · {1} unfinished", "{0} koşu · {1} yarım"], // draft wording, both texts
  "exp.kosu-durum.bitti": ["Finished", "Bitti"], // draft wording, both texts
  "exp.kosu-durum.yarim": ["Unfinished", "Yarım"], // draft wording, both texts
  "exp.kosu-durum.hatali": ["Finished with errors", "Hatalarla bitti"], // draft wording, both texts
  "exp.kosu-durum.suruyor": ["Running", "Sürüyor"], // draft wording, both texts
  "exp.kolon-kosu": ["Run", "Koşu"], // draft wording, both texts
  "exp.kolon-baslangic": ["Started", "Başlangıç"], // draft wording, both texts
  "exp.kosu-yok": ["No runs in this folder yet.", "Bu dizinde henüz koşu yok."], // draft wording, both texts
  "exp.kosu-dizin-yok": ["Choose an output folder (Output step) to see its runs.", "Koşuları görmek için bir çıktı dizini seç (Çıktı adımı)."], // draft wording, both texts
  "exp.kosu-sil": ["Delete", "Sil"], // draft wording, both texts
  "exp.kosu-sil-soru": ["Delete this run's folder with all its files?", "Bu koşunun klasörü tüm dosyalarıyla silinsin mi?"], // draft wording, both texts
  "exp.kosu-sil-evet": ["Yes, delete", "Evet, sil"], // draft wording, both texts
  "exp.kosu-silindi": ["Run deleted: {0}", "Koşu silindi: {0}"], // draft wording, both texts
  "exp.kosu-ayar-yok": ["This run has no stored settings — it cannot be resumed", "Bu koşunun kayıtlı ayarı yok — sürdürülemez"], // draft wording, both texts
  "exp.duraklat": ["Pause", "Duraklat"], // draft wording, both texts
  "exp.surdur": ["Resume", "Sürdür"], // draft wording, both texts
  "exp.iptal-ediliyor": ["Cancelling — running jobs finish first…", "İptal ediliyor — süren işler önce biter…"], // draft wording, both texts
  "exp.duraklatildi": ["Paused — running jobs finish, no new job starts.", "Duraklatıldı — süren işler biter, yeni iş başlamaz."], // draft wording, both texts
  "exp.yenile": ["⟳ Refresh", "⟳ Yenile"], // draft wording, both texts
  "exp.kosu-baslik": ["Exporting {0} → {1}", "{0} dışa aktarılıyor → {1}"], // draft wording, both texts
  "exp.kosu-bitti": ["Export finished: {0}", "Dışa aktarma bitti: {0}"], // draft wording, both texts
  "exp.kosu-iptal": ["Export cancelled", "Dışa aktarma iptal edildi"], // draft wording, both texts
  "exp.kosu-hata": ["Export failed: {0}", "Dışa aktarma başarısız: {0}"], // draft wording, both texts
  "exp.sayac-objeler": ["Objects", "Objeler"], // draft wording, both texts
  "exp.sayac-satir": ["Rows", "Satır"], // draft wording, both texts
  "exp.sayac-yazilan": ["Written", "Yazılan"], // draft wording, both texts
  "exp.dosya-sayisi": ["{0} files", "{0} dosya"],
  "exp.sayac-hiz": ["Rate", "Hız"], // draft wording, both texts
  "exp.kalan-sure": ["about {0} left", "yaklaşık {0} kaldı"], // draft wording, both texts
  "exp.sayac-sure": ["Elapsed", "Geçen süre"], // draft wording, both texts
  "exp.sayac-hatali": ["{0} failed", "{0} hatalı"], // draft wording, both texts
  "exp.kolon-durum": ["Status", "Durum"], // draft wording, both texts
  "exp.kolon-obje": ["Object", "Obje"], // draft wording, both texts
  "exp.kolon-asama": ["Stage", "Aşama"], // draft wording, both texts
  "exp.kolon-satir": ["Rows", "Satır"], // draft wording, both texts
  "exp.kolon-boyut": ["Size", "Boyut"], // draft wording, both texts
  "exp.kolon-sure": ["Time", "Süre"], // draft wording, both texts
  "exp.kolon-oturum": ["Session", "Oturum"], // draft wording, both texts
  "exp.durum.kosuyor": ["running", "sürüyor"], // draft wording, both texts
  "exp.durum.tamam": ["done", "tamam"], // draft wording, both texts
  "exp.durum.hata": ["failed", "hata"], // draft wording, both texts
  "exp.durum.atlandi": ["skipped", "atlandı"], // draft wording, both texts
  "exp.asama.Ddl": ["DDL", "DDL"], // draft wording, both texts
  "exp.asama.Constraint": ["Constraints", "Constraint'ler"], // draft wording, both texts
  "exp.asama.Index": ["Indexes", "İndeksler"], // draft wording, both texts
  "exp.asama.RefConstraint": ["Foreign keys", "Foreign key'ler"], // draft wording, both texts
  "exp.asama.Veri": ["Data", "Veri"], // draft wording, both texts
  "exp.kosu-not": ["The window can be closed; the run continues in the background and reopens here.", "Pencereyi kapatabilirsin; koşu arka planda sürer ve burada yeniden açılır."], // draft wording, the Turkish
  "exp.hatalari-goster": ["Show errors ({0})", "Hataları göster ({0})"], // draft wording, both texts
  "exp.iptal": ["Cancel run", "Koşuyu iptal et"], // draft wording, both texts
  "exp.iptal-soru": ["Cancel the export? Files already written stay; the run can be resumed later.", "Dışa aktarma iptal edilsin mi? Yazılan dosyalar kalır; koşu sonra sürdürülebilir."], // draft wording, both texts
  "exp.iptal-evet": ["Yes, cancel", "Evet, iptal et"], // draft wording, both texts
  "exp.klasoru-ac": ["Open folder", "Klasörü aç"], // draft wording, both texts
  "exp.yeni-kosu": ["New export", "Yeni dışa aktarma"], // draft wording, both texts
  "exp.devam-baslik": ["Unfinished run found", "Yarım kalmış koşu var"], // draft wording, both texts
  "exp.devam-aciklama": ["{0} of {1} objects were done in {2} (started {3}). Resuming skips them.", "{2} içinde {1} objenin {0} tanesi bitmiş ({3} başladı). Sürdürünce bunlar atlanır."], // draft wording, both texts
  "exp.devam-sifirdan": ["Start from scratch", "Sıfırdan başla"], // draft wording, both texts
  "exp.devam-et": ["Resume ({0} left)", "Sürdür ({0} kaldı)"], // draft wording, both texts
  "exp.dizin-sec": ["Choose…", "Seç…"], // draft wording, both texts (English follows the folder button's label)
  "exp.dizin-yok-uyari": ["Choose an output folder first.", "Önce bir çıktı dizini seç."], // draft wording, both texts
  "exp.kosu-suruyor": ["An export is already running — wait for it to end or cancel it.", "Zaten süren bir dışa aktarma var — bitmesini bekle ya da iptal et."], // draft wording, both texts
  "exp.plan-bos": ["Nothing to export — the scope selects no objects.", "Dışa aktarılacak bir şey yok — kapsam hiç obje seçmiyor."], // draft wording, both texts
  "exp.indeks-yok": ["This connection has no metadata index yet — sync metadata first.", "Bu bağlantının metadata indeksi henüz yok — önce metadata senkronla."], // draft wording, both texts
  "exp.basladi": ["Export started: {0}", "Dışa aktarma başladı: {0}"], // draft wording, both texts
  "exp.baslik": ["Schema export", "Şema dışa aktarma"], // draft wording, both texts
  "exp.once-baglan": ["Connect to a database first — the export wizard works on a connection", "Önce bir veritabanına bağlan — dışa aktarma sihirbazı bir bağlantı üzerinde çalışır"], // draft wording, the Turkish
  "exp.profil": ["Profile", "Profil"], // draft wording, both texts
  "exp.profil-son": ["Last used settings", "Son kullanılan ayarlar"], // draft wording, both texts
  "exp.profil-sonkul": ["Last used", "Son kullanım"], // draft wording, both texts
  "exp.adimlar": ["Steps", "Adımlar"], // draft wording, both texts
  "exp.kat.kapsam": ["Scope", "Kapsam"], // draft wording, the Turkish
  "exp.kat.kapsam-aciklama": ["Which schemas, object types and names the export takes.", "Dışa aktarmanın alacağı şemalar, obje tipleri ve adlar."], // draft wording, both texts
  "exp.kat.ddl": ["DDL", "DDL"], // draft wording, the Turkish
  "exp.kat.ddl-aciklama": ["How the CREATE statements are written.", "CREATE ifadelerinin nasıl yazılacağı."], // draft wording, both texts
  "exp.kat.veri": ["Data", "Veri"], // draft wording, the Turkish
  "exp.kat.veri-aciklama": ["Table data: file formats and how rows and values are written.", "Tablo verisi: dosya biçimleri, satır ve değerlerin nasıl yazılacağı."], // draft wording, both texts
  "exp.kat.cikti": ["Output", "Çıktı"], // draft wording, the Turkish
  "exp.kat.cikti-aciklama": ["Where the files go, how they are named and laid out, and how the run behaves.", "Dosyaların nereye yazılacağı, nasıl adlandırılıp yerleşeceği ve koşunun davranışı."], // draft wording, both texts
  "exp.kat.profil": ["Profiles", "Profiller"], // draft wording, the Turkish
  "exp.kat.profil-aciklama": ["Save these settings under a name and load them again later.", "Bu ayarları bir adla kaydet, sonra yeniden yükle."], // draft wording, both texts
  "exp.kat.ozet": ["Summary", "Özet"], // draft wording, the Turkish
  "exp.kat.ozet-aciklama": ["Check what will be exported, then start.", "Nelerin dışa aktarılacağını gözden geçir, sonra başlat."], // draft wording, both texts
  "exp.tahmin": ["Total: {0} objects", "Toplam: {0} obje"], // draft wording, both texts
  "exp.baslat": ["Start export ({0} objects)", "Dışa aktarmayı başlat ({0} obje)"], // draft wording, both texts
  "exp.profil-kaydet-kisa": ["Save as profile…", "Profil olarak kaydet…"], // draft wording, both texts
  "exp.ozet-dizin-yok": ["no output folder chosen", "çıktı dizini seçilmedi"], // draft wording, both texts
  "exp.ozet-kapali": ["off", "kapalı"], // draft wording, both texts
  "exp.nav.kapsam-alt": ["{0} schemas · {1} objects", "{0} şema · {1} obje"], // draft wording, both texts
  "exp.nav.ddl-alt": ["storage {0} · grants {1}", "storage {0} · grant {1}"], // draft wording, both texts
  "exp.nav.profil-alt": ["{0} profiles", "{0} profil"], // draft wording, both texts
  "exp.nav.ozet-alt": ["{0} objects", "{0} obje"], // draft wording, both texts
  "exp.semalar": ["Schemas", "Şemalar"], // draft wording, both texts
  "exp.semalar-alt": ["{0} schemas in the index", "indekste {0} şema"], // draft wording, both texts
  "exp.sema-ekle": ["+ Add schema…", "+ Şema ekle…"], // draft wording, both texts
  "exp.tipler": ["Object types", "Obje tipleri"], // draft wording, both texts
  "exp.tip-tumu": ["All", "Tümü"], // draft wording, both texts
  "exp.tip-hicbiri": ["None", "Hiçbiri"], // draft wording, both texts
  "exp.tip-kod": ["Code only", "Yalnız kod"], // draft wording, both texts
  "exp.tip-not.PACKAGE": ["spec + body", "spec + body"], // draft wording, both texts
  "exp.tip-not.TYPE": ["spec + body", "spec + body"], // draft wording, both texts
  "exp.tip-not.INDEX": ["also with the tables (DDL step)", "tablolarla da gelir (DDL adımı)"], // draft wording, both texts
  "exp.tip-not.JOB": ["scheduler jobs, schedules and programs", "scheduler job, schedule ve program'ları"], // draft wording, both texts
  "exp.tip.GRANT": ["Grants", "Grant'ler"], // draft wording, both texts
  "exp.tip.COMMENT": ["Comments", "Yorumlar"], // draft wording, both texts
  "exp.tip-sanal": ["per object", "obje başına"], // draft wording, the Turkish
  "exp.filtre": ["Name filter", "Ad filtresi"], // draft wording, both texts
  "exp.filtre-alt": ["Comma-separated; % and _ work as in LIKE; start a pattern with re: for a regular expression.", "Virgülle ayır; % ve _ LIKE'taki gibi çalışır; düzenli ifade için kalıba re: ile başla."], // draft wording, both texts
  "exp.dahil": ["Include", "Dahil et"], // draft wording, both texts
  "exp.haric": ["Exclude", "Hariç tut"], // draft wording, both texts
  "exp.kapsam.bagimlilar": ["Dependent objects", "Bağımlı objeler"], // draft wording, both texts
  "exp.kapsam.bagimlilar-ip": ["Also take the objects the selection depends on", "Seçimin bağlı olduğu objeleri de al"], // draft wording, both texts
  "exp.kapsam.sistemHaric": ["Leave out system objects", "Sistem objelerini dışarıda bırak"], // draft wording, both texts
  "exp.kapsam.sistemHaric-ip": ["Skips system-generated names (SYS_…, BIN$…, ISEQ$$…, MLOG$…, AQ$… and the like)", "Sistemin ürettiği adları atlar (SYS_…, BIN$…, ISEQ$$…, MLOG$…, AQ$… vb.)"], // draft wording, both texts
  "exp.kapsam.yalnizValid": ["Only VALID objects", "Yalnız VALID objeler"], // draft wording, both texts
  "exp.kapsam.yalnizValid-ip": ["Objects whose status is not VALID are left out", "Durumu VALID olmayan objeler dışarıda kalır"], // draft wording, both texts
  "exp.secililer": ["Selected objects", "Seçili objeler"], // draft wording, both texts
  "exp.secililer-alt": ["{0} objects picked — they are exported whatever the filters say", "{0} obje seçili — filtreler ne derse desin dışa aktarılır"], // draft wording, both texts
  "exp.eslesenler": ["Matching objects", "Eşleşen objeler"], // draft wording, both texts
  "exp.eslesenler-alt": ["{0} objects · {1} ms", "{0} obje · {1} ms"], // draft wording, both texts
  "exp.kolon-sema": ["Schema", "Şema"], // draft wording, both texts
  "exp.kolon-tip": ["Type", "Tip"], // draft wording, both texts
  "exp.kolon-adet": ["Count", "Adet"], // draft wording, both texts
  "exp.kolon-invalid": ["Invalid", "Invalid"], // draft wording, both texts
  "exp.eslesme-yok": ["No objects match this scope.", "Bu kapsama uyan obje yok."], // draft wording, both texts
  "exp.ornekler": ["Examples ({0})", "Örnekler ({0})"], // draft wording, both texts
  "exp.profiller": ["Saved profiles", "Kayıtlı profiller"], // draft wording, both texts
  "exp.profil-ad": ["Name", "Ad"], // draft wording, both texts
  "exp.profil-baglanti": ["Connection", "Bağlantı"], // draft wording, both texts
  "exp.profil-genel": ["all connections", "tüm bağlantılar"], // draft wording, both texts
  "exp.profil-yukle": ["Load", "Yükle"], // draft wording, both texts
  "exp.profil-yok": ["No saved profiles yet.", "Henüz kayıtlı profil yok."], // draft wording, both texts
  "exp.profil-kaydet-baslik": ["Save the current settings as a profile", "Geçerli ayarları profil olarak kaydet"], // draft wording, both texts
  "exp.profil-ad-ornek": ["e.g. Nightly DDL backup", "ör. Gece DDL yedeği"], // draft wording, both texts
  "exp.profil-bagla": ["Only for this connection", "Yalnız bu bağlantı için"], // draft wording, both texts
  "exp.profil-bagla-ip": ["Off: the profile is offered for every connection", "Kapalıysa profil her bağlantıda sunulur"], // draft wording, both texts
  "exp.profil-kaydedildi": ["Profile saved: {0}", "Profil kaydedildi: {0}"], // draft wording, both texts
  "exp.profil-yuklendi": ["Profile loaded: {0}", "Profil yüklendi: {0}"], // draft wording, both texts
  "exp.ozet-objeler": ["Objects", "Objeler"], // draft wording, both texts
  "exp.ozet-objeler-deger": ["{0} objects in {1} groups", "{1} grupta {0} obje"], // draft wording, both texts
  "exp.ozet-invalid": ["{0} invalid", "{0} invalid"], // draft wording, both texts
  "exp.ozet-icerik": ["Content", "İçerik"], // draft wording, both texts
  "exp.ozet-ddl": ["constraints: {0} · storage {1} · grants {2}", "constraint: {0} · storage {1} · grant {2}"], // draft wording, both texts
  "exp.ozet-veri": ["{0} · row limit {1}", "{0} · satır sınırı {1}"], // draft wording, both texts
  "exp.ozet-kosu": ["Run", "Koşu"], // draft wording, both texts
  "exp.ozet-kosu-deger": ["{0} sessions · buffer {1} rows · split at {2}", "{0} oturum · tampon {1} satır · bölme {2}"], // draft wording, both texts
  "exp.grup.ddl.ifade": ["Statements", "İfadeler"], // draft wording, both texts
  "exp.grup.ddl.fiziksel": ["Physical attributes", "Fiziksel özellikler"], // draft wording, both texts
  "exp.grup.ddl.bagli": ["Dependent objects", "Bağlı objeler"], // draft wording, both texts
  "exp.grup.ddl.kurallar": ["Rewrite rules", "Yeniden yazma kuralları"], // draft wording, both texts
  "exp.grup.veri.bicim": ["Format", "Biçim"], // draft wording, both texts
  "exp.grup.veri.deger": ["Values", "Değerler"], // draft wording, both texts
  "exp.grup.veri.csv": ["CSV", "CSV"], // draft wording, both texts
  "exp.grup.veri.xlsxjson": ["Excel and JSON", "Excel ve JSON"], // draft wording, both texts
  "exp.grup.cikti.konum": ["Location", "Konum"], // draft wording, both texts
  "exp.grup.cikti.duzen": ["Layout", "Düzen"], // draft wording, both texts
  "exp.grup.cikti.metin": ["Text", "Metin"], // draft wording, both texts
  "exp.grup.cikti.kosu": ["Run", "Koşu"], // draft wording, both texts
  "exp.kurallar-aciklama": ["Find-and-replace applied to every DDL text, in list order, after the built-in rewrites. Start with re: for a regular expression; $1, $2 insert its groups.", "Her DDL metnine, yerleşik dönüşümlerden sonra liste sırasıyla uygulanan bul-değiştir. Düzenli ifade için re: ile başla; $1, $2 grupları ekler."], // draft wording, both texts
  "exp.kural-tip": ["Type", "Tip"], // draft wording, both texts
  "exp.kural-bul": ["Find", "Bul"], // draft wording, both texts
  "exp.kural-degistir": ["Replace with", "Yerine"], // draft wording, both texts
  "exp.kural-not": ["Note", "Not"], // draft wording, both texts
  "exp.kural-hepsi": ["All types", "Tüm tipler"], // draft wording, both texts
  "exp.kural-yeni": ["New rule", "Yeni kural"], // draft wording, both texts
  "exp.kural-yeni-ip": ["A rule with an empty Find does nothing and is dropped when the settings are loaded again", "Bul alanı boş kural bir şey yapmaz; ayarlar yeniden yüklenince atılır"], // draft wording, both texts
  "exp.kural-ekle": ["+ Add rule", "+ Kural ekle"], // draft wording, both texts
  "exp.ddl.dahil": ["Export DDL", "DDL'i dışa aktar"], // draft wording, both texts
  "exp.ddl.drop": ["DROP before CREATE", "CREATE'ten önce DROP"], // draft wording, both texts
  "exp.ddl.drop-ip": ["Writes a DROP statement in front of each object's DDL (tables with CASCADE CONSTRAINTS)", "Her objenin DDL'inin önüne DROP ifadesi yazar (tablolarda CASCADE CONSTRAINTS ile)"], // draft wording, both texts
  "exp.ddl.orReplace": ["CREATE OR REPLACE", "CREATE OR REPLACE"], // draft wording, both texts
  "exp.ddl.orReplace-ip": ["Off: every CREATE OR REPLACE becomes CREATE", "Kapalıysa her CREATE OR REPLACE, CREATE olur"], // draft wording, both texts
  "exp.ddl.sonlandirici": ["Statement terminator", "İfade sonlandırıcı"], // draft wording, both texts
  "exp.ddl.sonlandirici-ip": ["PL/SQL units always end with a / line when a terminator is on", "Sonlandırıcı açıkken PL/SQL birimleri her zaman / satırıyla biter"], // draft wording, both texts
  "exp.ddl.pretty": ["Pretty layout", "Düzenli yerleşim (pretty)"], // draft wording, both texts
  "exp.ddl.semaAdi": ["Schema names", "Şema adları"], // draft wording, both texts
  "exp.ddl.semaAdi-ip": ["Keep the owner before object names, drop it, or replace it with a target schema", "Obje adlarının önündeki sahibi koru, kaldır ya da hedef şemayla değiştir"], // draft wording, both texts
  "exp.ddl.hedefSema": ["Target schema", "Hedef şema"], // draft wording, both texts
  "exp.ddl.uzunlukSemantigi": ["Length semantics", "Uzunluk semantiği"], // draft wording, both texts
  "exp.ddl.uzunlukSemantigi-ip": ["BYTE or CHAR after every character column length, or no unit", "Her karakter kolonu uzunluğundan sonra BYTE ya da CHAR, ya da birimsiz"], // draft wording, both texts
  "exp.ddl.varsayilanlar": ["Column defaults and NOT NULLs", "Kolon varsayılanları ve NOT NULL'lar"], // draft wording, the Turkish
  "exp.ddl.gorunmezSutunlar": ["Invisible / virtual columns", "Görünmez / sanal kolonlar"], // draft wording, the Turkish
  "exp.ddl.gorunmezSutunlar-ip": ["Turn off for an 11g target", "11g hedef için kapat"], // draft wording, the Turkish
  "exp.ddl.storage": ["Storage clauses", "Storage ifadeleri"], // draft wording, both texts
  "exp.ddl.storage-ip": ["STORAGE (INITIAL, NEXT …); off keeps the DDL portable between databases", "STORAGE (INITIAL, NEXT …); kapalıyken DDL veritabanları arasında taşınabilir kalır"], // draft wording, both texts
  "exp.ddl.tablespace": ["Tablespaces", "Tablespace'ler"], // draft wording, both texts
  "exp.ddl.tablespace-ip": ["Leave out to use the target's default tablespace, keep as in the source, or remap", "Hedefin varsayılan tablespace'i için çıkar, kaynaktaki gibi bırak ya da eşle"], // draft wording, both texts
  "exp.ddl.tablespaceEsleme": ["Tablespace mapping", "Tablespace eşlemesi"], // draft wording, both texts
  "exp.ddl.tablespaceEsleme-ip": ["SOURCE=TARGET pairs separated by commas, e.g. USERS=DATA1, IDX=DATA2", "Virgülle ayrılmış KAYNAK=HEDEF çiftleri, ör. USERS=DATA1, IDX=DATA2"], // draft wording, both texts
  "exp.ddl.segment": ["Segment attributes (LOGGING, COMPRESS…)", "Segment özellikleri (LOGGING, COMPRESS…)"], // draft wording, both texts
  "exp.ddl.bolumleme": ["Partitioning", "Bölümleme (partitioning)"], // draft wording, both texts
  "exp.ddl.constraintler": ["Constraints", "Constraint'ler"], // draft wording, both texts
  "exp.ddl.constraintler-ip": ["Inside the CREATE TABLE, as separate statements in their own files, or not at all", "CREATE TABLE içinde, kendi dosyalarında ayrı ifadeler olarak ya da hiç"], // draft wording, both texts
  "exp.ddl.fkSona": ["Foreign keys last", "Foreign key'ler en sonda"], // draft wording, both texts
  "exp.ddl.fkSona-ip": ["Foreign keys get their own files after all tables, so the script runs in any table order", "Foreign key'ler tüm tablolardan sonra kendi dosyalarına yazılır; betik tablo sırasından bağımsız çalışır"], // draft wording, both texts
  "exp.ddl.indexler": ["Indexes", "İndeksler"], // draft wording, both texts
  "exp.ddl.indexler-ip": ["Indexes that back a primary or unique key come with their constraint", "Primary ya da unique key'i taşıyan indeksler kendi constraint'leriyle gelir"], // draft wording, both texts
  "exp.ddl.triggerlar": ["Triggers with their table", "Trigger'lar tablosuyla"], // draft wording, both texts
  "exp.ddl.grantlar": ["Grants", "Grant'ler"], // draft wording, both texts
  "exp.ddl.grantlar-ip": ["Object grants after each object's DDL (not for triggers, synonyms, DB links and jobs)", "Her objenin DDL'inden sonra obje yetkileri (trigger, synonym, DB link ve job hariç)"], // draft wording, both texts
  "exp.ddl.yorumlar": ["Table and column comments", "Tablo ve kolon yorumları"], // draft wording, both texts
  "exp.ddl.sequenceBaslangic": ["Sequence START WITH", "Sequence START WITH"], // draft wording, both texts
  "exp.ddl.sequenceBaslangic-ip": ["Current value continues where the source stands; 1 restarts; none leaves the clause out", "Güncel değer kaynağın kaldığı yerden sürer; 1 baştan başlatır; hiçbiri ifadeyi çıkarır"], // draft wording, both texts
  "exp.ddl.istatistik": ["Optimizer statistics", "Optimizer istatistikleri"], // draft wording, both texts
  "exp.ddl.istatistik-ip": ["Appends the table's statistics; a failure to read them is ignored", "Tablonun istatistiklerini ekler; okunamazlarsa atlanır"], // draft wording, both texts
  "exp.ddl.dosyaBasi": ["Text at the top of each file", "Her dosyanın başındaki metin"], // draft wording, both texts
  "exp.ddl.dosyaBasi-ip": ["Written after the header comment of every DDL file and INSERT data file, e.g. SET DEFINE OFF", "Her DDL dosyasının ve INSERT veri dosyasının başlık yorumundan sonra yazılır, ör. SET DEFINE OFF"], // draft wording, both texts
  "exp.ddl.dosyaSonu": ["Text at the end of each DDL file", "Her DDL dosyasının sonundaki metin"], // draft wording, both texts
  "exp.veri.dahil": ["Export table data", "Tablo verisini dışa aktar"], // draft wording, both texts
  "exp.veri.bicimler": ["File formats", "Dosya biçimleri"], // draft wording, both texts
  "exp.veri.bicimler-ip": ["Each chosen format gets its own file per table", "Seçilen her biçim, tablo başına kendi dosyasını alır"], // draft wording, both texts
  "exp.bicim.insert": ["INSERT (SQL)", "INSERT (SQL)"], // draft wording, both texts
  "exp.bicim.csv": ["CSV", "CSV"], // draft wording, both texts
  "exp.bicim.xlsx": ["Excel (XLSX)", "Excel (XLSX)"], // draft wording, both texts
  "exp.bicim.json": ["JSON", "JSON"], // draft wording, both texts
  "exp.bicim.sqlldr": ["SQL*Loader", "SQL*Loader"], // draft wording, both texts
  "exp.veri.insertTuru": ["Statement shape", "İfade biçimi"], // draft wording, both texts
  "exp.veri.insertTuru-ip": ["INSERT ALL groups many rows into one statement; MERGE can be run again without duplicates", "INSERT ALL birçok satırı tek ifadede toplar; MERGE yinelenme olmadan yeniden çalıştırılabilir"], // draft wording, both texts
  "exp.veri.commitSikligi": ["COMMIT every", "Her şu kadarda COMMIT"], // draft wording, both texts
  "exp.veri.satirLimiti": ["Row limit per table", "Tablo başına satır sınırı"], // draft wording, both texts
  "exp.veri.satirLimiti-ip": ["0 = all rows", "0 = tüm satırlar"], // draft wording, both texts
  "exp.veri.siralama": ["Row order", "Satır sırası"], // draft wording, both texts
  "exp.veri.siralama-ip": ["Ordering by primary key gives the same files on every run", "Primary key'e göre sıralama her koşuda aynı dosyaları verir"], // draft wording, both texts
  "exp.veri.whereFiltresi": ["WHERE filter", "WHERE filtresi"], // draft wording, both texts
  "exp.veri.whereFiltresi-ip": ["Added to every table's data query, e.g. ROWNUM <= 1000", "Her tablonun veri sorgusuna eklenir, ör. ROWNUM <= 1000"], // draft wording, both texts
  "exp.veri.tarihBicimi": ["Dates in SQL", "SQL'de tarihler"], // draft wording, both texts
  "exp.veri.tarihBicimi-ip": ["How DATE and TIMESTAMP values are written in INSERT files", "DATE ve TIMESTAMP değerlerinin INSERT dosyalarına nasıl yazılacağı"], // draft wording, both texts
  "exp.veri.nullGosterimi": ["NULL in CSV", "CSV'de NULL"], // draft wording, both texts
  "exp.veri.ondalik": ["Decimal separator in CSV", "CSV'de ondalık ayırıcı"], // draft wording, both texts
  "exp.veri.lob": ["LOB columns", "LOB kolonları"], // draft wording, both texts
  "exp.veri.lob-ip": ["Inline writes LOB values up to the size limit; skip leaves LOB columns out", "Satır içi, LOB değerlerini boyut sınırına kadar yazar; atla LOB kolonlarını dışarıda bırakır"], // draft wording, both texts
  "exp.veri.lobSinirKb": ["Inline LOB limit", "Satır içi LOB sınırı"], // draft wording, both texts
  "exp.veri.csvAyirici": ["Field separator", "Alan ayırıcı"], // draft wording, both texts
  "exp.veri.csvBaslik": ["Header row", "Başlık satırı"], // draft wording, both texts
  "exp.veri.csvTirnak": ["Quote every text value", "Her metin değerini tırnakla"], // draft wording, both texts
  "exp.veri.csvBom": ["UTF-8 BOM", "UTF-8 BOM"], // draft wording, both texts
  "exp.veri.csvBom-ip": ["Lets Excel open UTF-8 CSV files with the right characters", "Excel'in UTF-8 CSV dosyalarını doğru karakterlerle açmasını sağlar"], // draft wording, both texts
  "exp.veri.xlsxDuzen": ["Workbooks", "Çalışma kitapları"], // draft wording, both texts
  "exp.veri.xlsxDuzen-ip": ["One workbook per table, or all tables as sheets of one workbook", "Tablo başına bir çalışma kitabı ya da tüm tablolar tek kitapta sayfa olarak"], // draft wording, both texts
  "exp.veri.xlsxTipli": ["Typed cells", "Tipli hücreler"], // draft wording, both texts
  "exp.veri.xlsxTipli-ip": ["Numbers and dates as Excel numbers and dates instead of text", "Sayı ve tarihler metin yerine Excel sayısı ve tarihi olarak"], // draft wording, both texts
  "exp.veri.jsonBicimi": ["JSON layout", "JSON düzeni"], // draft wording, both texts
  "exp.veri.jsonBicimi-ip": ["One array of row objects, or one row object per line (NDJSON)", "Satır objelerinden tek dizi ya da satır başına bir obje (NDJSON)"], // draft wording, both texts
  "exp.cikti.dizin": ["Output folder", "Çıktı dizini"], // draft wording, both texts
  "exp.cikti.altKlasor": ["Run folder name", "Koşu klasörü adı"], // draft wording, both texts
  "exp.cikti.altKlasor-ip": ["{baglanti} = connection name, {tarih} = date and time of the start", "{baglanti} = bağlantı adı, {tarih} = başlangıç tarihi ve saati"], // draft wording, both texts
  "exp.cikti.mevcutDosya": ["Existing files", "Mevcut dosyalar"], // draft wording, both texts
  "exp.cikti.zip": ["Pack as ZIP", "ZIP olarak paketle"], // draft wording, both texts
  "exp.cikti.zip-ip": ["At the end the run folder is packed into one ZIP next to it and the folder is removed", "Sonunda koşu klasörü yanına tek bir ZIP olarak paketlenir ve klasör silinir"], // draft wording, both texts
  "exp.cikti.duzen": ["File layout", "Dosya düzeni"], // draft wording, both texts
  "exp.cikti.duzen-ip": ["Numbered folders per object type, one file per object side by side, or everything merged into one script", "Obje tipine göre numaralı klasörler, yan yana obje başına bir dosya ya da hepsi tek betikte"], // draft wording, both texts
  "exp.cikti.adKalibi": ["File name pattern", "Dosya adı kalıbı"], // draft wording, both texts
  "exp.cikti.adKalibi-ip": ["{sema}, {obje}, {tip} and {no} are replaced", "{sema}, {obje}, {tip} ve {no} yerine konur"], // draft wording, both texts
  "exp.cikti.bagimlilikSirasi": ["Dependency order", "Bağımlılık sırası"], // draft wording, both texts
  "exp.cikti.bagimlilikSirasi-ip": ["Files are ordered so that each object comes after the objects it needs", "Dosyalar her obje ihtiyaç duyduğu objelerden sonra gelecek şekilde sıralanır"], // draft wording, both texts
  "exp.cikti.anaBetik": ["Load script", "Yükleme betiği"], // draft wording, both texts
  "exp.cikti.anaBetik-ip": ["Writes _yukle.sql, which runs every file in order", "Tüm dosyaları sırayla çalıştıran _yukle.sql'i yazar"], // draft wording, both texts
  "exp.cikti.baslikYorumu": ["Header comment", "Başlık yorumu"], // draft wording, both texts
  "exp.cikti.baslikYorumu-ip": ["Every file starts with a comment naming its source and time", "Her dosya kaynağını ve zamanını belirten bir yorumla başlar"], // draft wording, both texts
  "exp.cikti.kodlama": ["Encoding", "Kodlama"], // draft wording, both texts
  "exp.cikti.satirSonu": ["Line ends", "Satır sonları"], // draft wording, both texts
  "exp.cikti.bolmeMb": ["Split files above", "Şunun üstündeki dosyaları böl"], // draft wording, both texts
  "exp.cikti.bolmeMb-ip": ["Data files and the single script are cut into numbered parts at a statement boundary; 0 = never", "Veri dosyaları ve tek betik ifade sınırında numaralı parçalara bölünür; 0 = hiç"], // draft wording, both texts
  "exp.cikti.paralel": ["Parallel sessions", "Paralel oturum"], // draft wording, both texts
  "exp.cikti.paralel-ip": ["Each worker opens its own database session", "Her işçi kendi veritabanı oturumunu açar"], // draft wording, both texts
  "exp.ddl-onizleme": ["DDL preview", "DDL önizleme"], // draft wording, both texts
  "exp.ddl-onizleme-getir": ["Show preview", "Önizlemeyi göster"], // draft wording, both texts
  "exp.ddl-onizleme-bos": ["The scope holds no object to preview.", "Kapsamda önizlenecek obje yok."], // draft wording, both texts
  "exp.cikti.tampon": ["Fetch buffer", "Getirme tamponu"], // draft wording, both texts
  "exp.cikti.hataOlursa": ["When a job fails", "Bir iş başarısız olursa"], // draft wording, both texts
  "exp.cikti.hataOlursa-ip": ["Continue counts and lists the failures; stop starts no new job after the first one", "Devam et hataları sayıp listeler; dur ilk hatadan sonra yeni iş başlatmaz"], // draft wording, both texts
  "exp.cikti.devamEt": ["Offer to resume", "Sürdürmeyi öner"], // draft wording, both texts
  "exp.cikti.devamEt-ip": ["When an unfinished run with the same settings exists, offer to continue it", "Aynı ayarlarla yarım kalmış bir koşu varsa sürdürmeyi öner"], // draft wording, both texts
  "exp.cikti.bitince": ["When finished", "Bitince"], // draft wording, both texts
  "exp.cikti.bitince-ip": ["What happens when the run ends", "Koşu bittiğinde ne olacağı"], // draft wording, both texts
  "exp.birim.satir": ["rows", "satır"], // draft wording, both texts
  "exp.birim.KB": ["KB", "KB"], // draft wording, both texts
  "exp.birim.MB": ["MB", "MB"], // draft wording, both texts
  "exp.birim.oturum": ["sessions", "oturum"], // draft wording, both texts
  "exp.sec.drop.yok": ["No DROP", "DROP yok"], // draft wording, both texts
  "exp.sec.drop.drop": ["DROP", "DROP"], // draft wording, both texts
  "exp.sec.drop.drop-if-exists": ["DROP IF EXISTS", "DROP IF EXISTS"], // draft wording, both texts
  "exp.sec.sonlandirici.;": [";", ";"], // draft wording, both texts
  "exp.sec.sonlandirici.;/": ["; + /", "; + /"], // draft wording, both texts (English follows the option text "; + /")
  "exp.sec.sonlandirici.yok": ["None", "Yok"], // draft wording, both texts
  "exp.sec.semaAdi.yok": ["Leave out", "Çıkar"], // draft wording, both texts
  "exp.sec.semaAdi.kaynak": ["As in source", "Kaynaktaki gibi"], // draft wording, both texts
  "exp.sec.semaAdi.yeniden": ["Rename", "Yeniden adlandır"], // draft wording, both texts
  "exp.sec.uzunlukSemantigi.kaynak": ["As in source", "Kaynaktaki gibi"], // draft wording, both texts
  "exp.sec.uzunlukSemantigi.byte": ["BYTE", "BYTE"], // draft wording, both texts
  "exp.sec.uzunlukSemantigi.char": ["CHAR", "CHAR"], // draft wording, both texts
  "exp.sec.uzunlukSemantigi.yok": ["No unit", "Birimsiz"], // draft wording, both texts
  "exp.sec.tablespace.yok": ["Leave out", "Çıkar"], // draft wording, both texts
  "exp.sec.tablespace.kaynak": ["As in source", "Kaynaktaki gibi"], // draft wording, both texts
  "exp.sec.tablespace.esle": ["Remap", "Eşle"], // draft wording, both texts
  "exp.sec.constraintler.yok": ["None", "Yok"], // draft wording, both texts
  "exp.sec.constraintler.icinde": ["In CREATE TABLE", "CREATE TABLE içinde"], // draft wording, both texts
  "exp.sec.constraintler.ayri": ["Separate", "Ayrı"], // draft wording, both texts
  "exp.sec.indexler.yok": ["None", "Yok"], // draft wording, both texts
  "exp.sec.indexler.icinde": ["With the table", "Tabloyla"], // draft wording, both texts
  "exp.sec.indexler.ayri": ["Separate", "Ayrı"], // draft wording, both texts
  "exp.sec.sequenceBaslangic.tanim": ["None", "Yok"], // draft wording, both texts
  "exp.sec.sequenceBaslangic.guncel": ["Current value", "Güncel değer"], // draft wording, both texts
  "exp.sec.sequenceBaslangic.bir": ["1", "1"], // draft wording, both texts
  "exp.sec.insertTuru.tek": ["One INSERT per row", "Satır başına bir INSERT"], // draft wording, both texts
  "exp.sec.insertTuru.all": ["INSERT ALL", "INSERT ALL"], // draft wording, both texts
  "exp.sec.insertTuru.merge": ["MERGE", "MERGE"], // draft wording, both texts
  "exp.sec.siralama.yok": ["Unordered", "Sırasız"], // draft wording, both texts
  "exp.sec.siralama.pk": ["By primary key", "Primary key'e göre"], // draft wording, both texts
  "exp.sec.tarihBicimi.to_date": ["TO_DATE(…)", "TO_DATE(…)"], // draft wording, both texts
  "exp.sec.tarihBicimi.literal": ["DATE '…' literal", "DATE '…' sabiti"], // draft wording, both texts
  "exp.sec.tarihBicimi.iso": ["ISO text", "ISO metin"], // draft wording, both texts
  "exp.sec.nullGosterimi.bos": ["Empty", "Boş"], // draft wording, both texts
  "exp.sec.nullGosterimi.NULL": ["NULL", "NULL"], // draft wording, both texts
  "exp.sec.nullGosterimi.\\N": ["\\N", "\\N"], // draft wording, both texts
  "exp.sec.ondalik..": ["Point (1234.5)", "Nokta (1234.5)"], // draft wording, both texts
  "exp.sec.ondalik.,": ["Comma (1234,5)", "Virgül (1234,5)"], // draft wording, both texts
  "exp.sec.lob.atla": ["Skip", "Atla"], // draft wording, both texts
  "exp.sec.lob.satir-ici": ["Inline", "Satır içi"], // draft wording, both texts
  "exp.sec.lob.harici": ["External", "Harici"], // draft wording, both texts
  "exp.sec.csvAyirici.,": [",", ","], // draft wording, both texts
  "exp.sec.csvAyirici.;": [";", ";"], // draft wording, both texts
  "exp.sec.csvAyirici.tab": ["Tab", "Sekme"], // draft wording, both texts
  "exp.sec.csvAyirici.|": ["|", "|"], // draft wording, both texts
  "exp.sec.xlsxDuzen.obje-basina": ["One per table", "Tablo başına bir"], // draft wording, both texts
  "exp.sec.xlsxDuzen.tek-kitap": ["Single workbook", "Tek kitap"], // draft wording, both texts
  "exp.sec.jsonBicimi.dizi": ["Array", "Dizi"], // draft wording, both texts
  "exp.sec.jsonBicimi.ndjson": ["NDJSON", "NDJSON"], // draft wording, both texts
  "exp.sec.mevcutDosya.uzerine": ["Overwrite", "Üzerine yaz"], // draft wording, both texts
  "exp.sec.mevcutDosya.sor": ["Ask", "Sor"], // draft wording, both texts
  "exp.sec.mevcutDosya.atla": ["Skip", "Atla"], // draft wording, both texts
  "exp.sec.mevcutDosya.numarala": ["Write numbered copies", "Numaralı kopya yaz"], // draft wording, both texts
  "exp.cakisma-baslik": ["Files already exist", "Dosyalar zaten var"], // draft wording, both texts
  "exp.cakisma-mesaj": ["{0} output file(s) already exist in {1}:", "{1} içinde {0} çıktı dosyası zaten var:"], // draft wording, both texts
  "exp.sec.duzen.tek": ["Single script", "Tek betik"], // draft wording, both texts
  "exp.sec.duzen.obje-basina": ["One file per object", "Obje başına dosya"], // draft wording, both texts
  "exp.sec.duzen.tip-klasorleri": ["Folders by type", "Tip klasörleri"], // draft wording, both texts
  "exp.sec.satirSonu.LF": ["LF (Unix)", "LF (Unix)"], // draft wording, both texts
  "exp.sec.satirSonu.CRLF": ["CRLF (Windows)", "CRLF (Windows)"], // draft wording, both texts
  "exp.sec.hataOlursa.devam": ["Continue", "Devam et"], // draft wording, both texts
  "exp.sec.hataOlursa.dur": ["Stop", "Dur"], // draft wording, both texts
  "exp.sec.bitince.klasor": ["Open folder", "Klasörü aç"], // draft wording, both texts
  "exp.sec.bitince.bildir": ["Notify", "Bildir"], // draft wording, both texts
  "exp.sec.bitince.yok": ["Nothing", "Hiçbir şey"], // draft wording, both texts
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
