// Texts of the DBA page: its frame, sections, reports, AWR/ADDM and the kill and action dialogs.
const metinler = {
  "dba.job-filtre": ["Filter jobs…", "Job süz…"],
  "dba.job-yalniz-hatali": ["Failed only", "Yalnız hatalı"],
  "dba.sunucu-saati": ["Times are server time ({0})", "Saatler sunucu saatiyle ({0})"],
  "dba.job-son-calismalar": ["last runs", "son çalışmalar"],
  "dba.job-alert-ara": ["Search alert log", "Alert log'da ara"],
  "dba.job-calisma-yok": ["No run history (history may have been purged)", "Çalışma geçmişi yok (geçmiş temizlenmiş olabilir)"],
  "dba.job-zaman": ["Time", "Zaman"],
  "dba.job-sure": ["Duration", "Süre"],
  "dba.job-bilgi": ["Error / details", "Hata / ayrıntı"],
  "dba.son-yenileme": ["Updated {0}", "Son yenileme {0}"],
  "dba.baglanti": ["Pick a connection for the DBA panels", "DBA panelleri için bir bağlantı seç"],
  "dba.grup-durum": ["STATUS", "DURUM"],
  "dba.grup-performans": ["PERFORMANCE", "PERFORMANS"],
  "dba.grup-depolama": ["STORAGE", "DEPOLAMA"],
  "dba.grup-zamanlama": ["SCHEDULING", "ZAMANLAMA"],
  "dba.grup-yonetim": ["ADMINISTRATION", "YÖNETİM"],
  "dba.grup-eklenti": ["PLUGINS", "EKLENTİLER"],
  "dba.ozet": ["Overview", "Özet"],
  "dba.prod-uyari": ["Production database — read carefully before acting", "Canlı sistem — işlem yapmadan önce iki kez bak"],
  "dba.oturumlar": ["Sessions", "Oturumlar"],
  "dba.kilitler": ["Locks", "Kilitler"],
  "dba.tablespace": ["Tablespaces", "Tablespace"],
  "dba.joblar": ["Jobs", "Job'lar"],
  "dba.invalid": ["Invalid objects", "Geçersiz objeler"],
  "dba.aq": ["AQ queues", "AQ kuyrukları"],
  "dba.parametre": ["Parameters", "Parametreler"],
  "dba.cop": ["Recycle bin", "Çöp kutusu"],
  "dba.awr": ["AWR / ADDM", "AWR / ADDM"],
  "dba.profiler": ["Profiler", "Profiler"],
  "dba.awr-lisans-notu": ["Requires the Oracle Diagnostics Pack license (AWR/ADDM are separately licensed Enterprise Edition options).", "Oracle Diagnostics Pack lisansı gerektirir (AWR/ADDM ayrı lisanslı Enterprise Edition seçenekleridir)."],
  "dba.awr-baslangic": ["Begin snapshot", "Başlangıç snapshot"],
  "dba.awr-bitis": ["End snapshot", "Bitiş snapshot"],
  "dba.awr-snap-etiket": ["#{0} — {1} · {2} min", "#{0} — {1} · {2} dk"],
  "dba.awr-snap-yukle": ["Load snapshot list", "Snapshot listesini yükle"],
  "dba.awr-snap-yukleniyor": ["Loading…", "Yükleniyor…"],
  "dba.awr-snap-yok": ["No AWR snapshots found. AWR may be disabled, or the connected user may lack SELECT on DBA_HIST_SNAPSHOT.", "AWR snapshot bulunamadı. AWR kapalı olabilir ya da bağlı kullanıcının DBA_HIST_SNAPSHOT üzerinde SELECT yetkisi olmayabilir."],
  "dba.awr-olustur": ["Generate AWR report", "AWR raporu oluştur"], // not given: English and Turkish
  "dba.addm-olustur": ["Generate ADDM report", "ADDM raporu oluştur"], // not given: English and Turkish
  "dba.awr-olusturuluyor": ["Generating AWR report…", "AWR raporu oluşturuluyor…"],
  "dba.addm-olusturuluyor": ["Generating ADDM report…", "ADDM raporu oluşturuluyor…"],
  "dba.awr-dugme": ["AWR report", "AWR raporu"],
  "dba.addm-dugme": ["ADDM report", "ADDM raporu"],
  "dba.kisa.ozet": ["Overview", "Özet"], // not given: Turkish
  "dba.kisa.izleme": ["Instance", "Instance"], // not given: Turkish
  "dba.kisa.oturumlar": ["Sessions", "Oturumlar"], // not given: Turkish
  "dba.kisa.kilitler": ["Locks", "Kilitler"], // not given: Turkish
  "dba.kisa.alert": ["Alert log", "Alert log"], // not given: Turkish
  "dba.kisa.awr": ["AWR/ADDM", "AWR/ADDM"], // not given: Turkish
  "dba.kisa.profiler": ["Profiler", "Profiler"], // not given: Turkish
  "dba.kisa.redoundo": ["Redo/Undo", "Redo/Undo"], // not given: Turkish
  "dba.kisa.tablespace": ["Tablespace", "Tablespace"], // not given: Turkish
  "dba.kisa.cop": ["Recycle bin", "Çöp kutusu"], // not given: Turkish
  "dba.kisa.joblar": ["Jobs", "Job'lar"], // not given: Turkish
  "dba.kisa.aq": ["AQ", "AQ"], // not given: Turkish
  "dba.kisa.parametre": ["Parameters", "Parametreler"], // not given: Turkish
  "dba.kisa.kullanicilar": ["Users", "Kullanıcılar"], // not given: Turkish
  "dba.kisa.rman": ["RMAN", "RMAN"], // not given: Turkish
  "dba.kisa.invalid": ["Invalid", "Geçersiz"], // not given: Turkish
  "dba.kisa.resourceManager": ["Resources", "Kaynaklar"], // not given: Turkish
  "dba.kisa.audit": ["Audit", "Audit"], // not given: Turkish
  "dba.kisa.raporlar": ["Reports", "Raporlar"], // not given: Turkish
  "dba.awr-araligi-gecersiz": ["End snapshot must come after the begin snapshot", "Bitiş snapshot, başlangıçtan sonra olmalı"],
  "dba.awr-rapor-yok": ["No report yet — pick a snapshot range and generate one", "Henüz rapor yok — bir snapshot aralığı seçip oluştur"],
  "dba.awr-hata": ["Report failed: {0}", "Rapor alınamadı: {0}"],
  "dba.awr-sure": ["Duration: {0}h {1}m", "Süre: {0}sa {1}dk"],
  "dba.awr-rapor-baslik": ["AWR Report", "AWR Raporu"],
  "dba.awr-bicim": ["Format", "Biçim"],
  "dba.awr-bicim-metin": ["Text", "Metin"],
  "dba.addm-rapor-baslik": ["ADDM Report", "ADDM Raporu"],
  "dba.awr-araligi-etiket": ["Snapshot #{0} → #{1}", "Snapshot #{0} → #{1}"],
  "dba.awr-uretildi": ["Generated {0}", "Oluşturuldu {0}"],
  "dba.alert": ["Alert log", "Alert log"],
  "dba.alert-ara": ["search message text…", "mesaj metninde ara…"], // not given: Turkish
  "dba.alert-satir": ["rows", "kayıt"],
  "dba.alert-yenile": ["Search", "Ara"],
  "dba.alert-bos": ["No alert log entries found for this filter", "Bu filtreyle alert log kaydı bulunamadı"], // not given: Turkish
  "dba.alert-zaman": ["Time", "Zaman"], // not given: Turkish
  "dba.alert-seviye": ["Level", "Seviye"], // not given: Turkish
  "dba.alert-seviye-1": ["Critical", "Kritik"], // not given: Turkish
  "dba.alert-seviye-2": ["Severe", "Ciddi"], // not given: Turkish
  "dba.alert-seviye-8": ["Important", "Önemli"], // not given: Turkish
  "dba.alert-seviye-16": ["Normal", "Normal"], // not given: Turkish
  "dba.alert-yalniz-hata": ["Problems only", "Yalnız sorunlar"], // not given: Turkish
  "dba.alert-mesaj": ["Message", "Mesaj"], // not given: Turkish
  "dba.redoundo": ["Redo / Undo / Temp", "Redo / Undo / Temp"],
  "dba.ru-redo-baslik": ["Redo log groups", "Redo log grupları"], // not given: English and Turkish
  "dba.ru-redo-grup": ["Group", "Grup"], // not given: English and Turkish
  "dba.ru-redo-dizi": ["Sequence", "Sıra no"], // not given: English and Turkish
  "dba.ru-redo-boyut": ["Size", "Boyut"], // not given: English and Turkish
  "dba.ru-redo-uye": ["Members", "Üye"], // not given: English and Turkish
  "dba.ru-redo-arsivlendi": ["Archived", "Arşivlendi"], // not given: English and Turkish
  "dba.ru-switch-baslik": ["Log switches per hour (last 24 h)", "Saatlik log switch (son 24 sa)"], // not given: English and Turkish
  "dba.ru-switch-yok": ["No log switches in the last 24 hours", "Son 24 saatte log switch yok"],
  "dba.ru-undo-baslik": ["Undo statistics (last 4 hours)", "Undo istatistikleri (son 4 saat)"], // not given: English and Turkish
  "dba.ru-undo-donem": ["Period", "Dönem"], // not given: English and Turkish
  "dba.ru-undo-blok": ["Undo blocks", "Undo blok"], // not given: English and Turkish
  "dba.ru-undo-islem": ["Transactions", "İşlem"], // not given: English and Turkish
  "dba.ru-undo-sorgu-uzunluk": ["Longest query (s)", "En uzun sorgu (sn)"], // not given: English and Turkish
  "dba.ru-undo-hata": ["Snapshot too old / No space", "Snapshot too old / Yer yok"], // not given: English and Turkish
  "dba.ru-temp-baslik": ["Temporary tablespaces", "Geçici tablespace'ler"], // not given: English and Turkish
  "dba.ru-temp-doluluk": ["Usage", "Doluluk"], // not given: English and Turkish
  "dba.ru-temp-bos": ["Free", "Boş"], // not given: English and Turkish
  "dba.kullanicilar": ["Users / Profiles", "Kullanıcılar / Profiller"],
  "dba.k-baslik": ["Users", "Kullanıcılar"], // not given: English and Turkish
  "dba.k-durum": ["Account status", "Hesap durumu"], // not given: English and Turkish
  "dba.k-profil": ["Profile", "Profil"], // not given: English and Turkish
  "dba.k-varsayilan-ts": ["Default tablespace", "Varsayılan tablespace"], // not given: English and Turkish
  "dba.k-temp-ts": ["Temporary tablespace", "Geçici tablespace"], // not given: English and Turkish
  "dba.k-olusturma": ["Created", "Oluşturulma"], // not given: English and Turkish
  "dba.k-sifre-bitis": ["Password expires", "Şifre bitişi"], // not given: English and Turkish
  "dba.k-kilit-tarihi": ["Locked on", "Kilit tarihi"], // not given: English and Turkish
  "dba.k-eylem": ["Action", "Eylem"], // not given: English and Turkish
  "dba.k-unlock": ["Unlock", "Kilidi aç"], // not given: English and Turkish
  "dba.k-sifre-degistir": ["Change password", "Şifre değiştir"], // not given: English and Turkish
  "dba.k-unlock-baslik": ["Unlock account: {0}", "Hesap kilidini aç: {0}"],
  "dba.k-sifre-baslik": ["Change password: {0}", "Şifre değiştir: {0}"],
  "dba.k-yeni-sifre": ["New password", "Yeni şifre"],
  "dba.k-sifre-uyari": ["The new password is sent to the database in the statement; the preview shows it masked.", "Yeni şifre ifadeyle veritabanına gönderilir; önizlemede maskeli görünür."], // not given: English and Turkish
  "dba.profil-baslik": ["Profile limits", "Profil limitleri"], // not given: English and Turkish
  "dba.profil-kaynak": ["Resource", "Kaynak"], // not given: English and Turkish
  "dba.profil-tip": ["Type", "Tip"], // not given: English and Turkish
  "dba.profil-limit": ["Limit", "Limit"], // not given: English and Turkish
  "dba.rman": ["RMAN / Backup", "RMAN / Yedek"],
  "dba.rman-job-baslik": ["Backup jobs", "Yedek işleri"], // not given: English and Turkish
  "dba.rman-oturum": ["Session", "Oturum"], // not given: English and Turkish
  "dba.rman-baslangic": ["Start", "Başlangıç"], // not given: English and Turkish
  "dba.rman-bitis": ["End", "Bitiş"], // not given: English and Turkish
  "dba.rman-tip": ["Input type", "Girdi tipi"], // not given: English and Turkish
  "dba.rman-girdi": ["Input", "Girdi"], // not given: English and Turkish
  "dba.rman-cikti": ["Output", "Çıktı"], // not given: English and Turkish
  "dba.rman-sure": ["Minutes", "Dakika"], // not given: English and Turkish
  "dba.rman-job-yok": ["No RMAN backup job history found — this environment may not use an RMAN catalog/control file backup log, or no backup has run yet", "RMAN yedek iş geçmişi bulunamadı — bu ortamda RMAN kataloğu/kontrol dosyası yedek kaydı olmayabilir ya da henüz yedek alınmamış olabilir"],
  "dba.rman-datafile-baslik": ["Datafile backups", "Datafile yedekleri"], // not given: English and Turkish
  "dba.rman-dosya": ["File #", "Dosya #"], // not given: English and Turkish
  "dba.rman-tamamlanma": ["Completed", "Tamamlanma"], // not given: English and Turkish
  "dba.rman-seviye": ["Incremental level", "Artımlı seviye"], // not given: English and Turkish
  "dba.rman-datafile-yok": ["No datafile backup record found", "Datafile yedek kaydı bulunamadı"],
  "dba.resource-manager": ["Resource Manager", "Resource Manager"],
  "dba.rm-aktif-plan-baslik": ["Active plan", "Aktif plan"], // not given: English and Turkish
  "dba.rm-top-plan": ["top plan", "üst plan"],
  "dba.rm-aktif-plan-yok": ["No active Resource Manager plan — Resource Manager is not enabled in this session", "Aktif bir Resource Manager planı yok — bu oturumda Resource Manager etkinleştirilmemiş"],
  "dba.rm-planlar-baslik": ["Plans", "Planlar"], // not given: English and Turkish
  "dba.rm-plan": ["Plan", "Plan"], // not given: English and Turkish
  "dba.rm-zorunlu": ["Mandatory", "Zorunlu"], // not given: English and Turkish
  "dba.rm-planlar-yok": ["No Resource Manager plan defined", "Tanımlı Resource Manager planı yok"],
  "dba.rm-directif-baslik": ["Plan directives", "Plan yönlendirmeleri"], // not given: English and Turkish
  "dba.rm-grup": ["Group / subplan", "Grup / alt plan"], // not given: English and Turkish
  "dba.rm-cpu-p1": ["CPU (level 1)", "CPU (seviye 1)"], // not given: English and Turkish
  "dba.rm-paralel-limit": ["Parallel degree limit", "Paralellik sınırı"], // not given: English and Turkish
  "dba.rm-directif-yok": ["No consumer group directive found", "Tüketici grubu yönlendirmesi bulunamadı"],
  "dba.audit": ["Auditing", "Auditing"], // not given: Turkish
  "dba.audit-ara": ["search user / action / object…", "kullanıcı / eylem / obje ara…"],
  "dba.audit-zaman": ["Time", "Zaman"], // not given: English and Turkish
  "dba.audit-eylem": ["Action", "Eylem"], // not given: English and Turkish
  "dba.audit-obje": ["Object", "Obje"], // not given: English and Turkish
  "dba.audit-sonuc": ["Return code", "Dönüş kodu"], // not given: English and Turkish
  "dba.audit-os-kullanici": ["OS user", "OS kullanıcısı"], // not given: English and Turkish
  "dba.audit-terminal": ["Terminal", "Terminal"], // not given: English and Turkish
  "dba.audit-bos": ["No audit trail entries found for this filter — traditional auditing (AUDIT_TRAIL=DB/OS) may not be enabled in this environment", "Bu filtreyle audit trail kaydı bulunamadı — bu ortamda klasik auditing (AUDIT_TRAIL=DB/OS) etkinleştirilmemiş olabilir"],
  "dba.raporlar": ["Reports", "Raporlar"],
  "dba.rapor-yeni": ["+ New report", "+ Yeni rapor"],
  "dba.rapor-disa-aktar": ["Share (export .json)", "Paylaş (.json olarak dışa aktar)"], // not given: Turkish
  "dba.rapor-ice-aktar": ["Import (.json)", "İçe aktar (.json)"], // not given: Turkish
  "dba.rapor-ice-aktar-sonuc": ["{0} imported, {1} skipped (duplicate name)", "{0} eklendi, {1} atlandı (aynı ad)"],
  "dba.rapor-ad": ["Name", "Ad"], // not given: Turkish
  "dba.rapor-kategori": ["Category", "Kategori"], // not given: Turkish
  "dba.rapor-sql": ["SQL (SELECT only)", "SQL (yalnız SELECT)"], // not given: Turkish
  "dba.rapor-calisiyor": ["Running…", "Çalışıyor…"], // not given: Turkish
  "dba.rapor-kaydet-csv": ["Save as CSV", "CSV olarak kaydet"], // not given: English and Turkish
  "dba.rapor-kaydet-pdf": ["Save as PDF", "PDF olarak kaydet"], // not given: English and Turkish
  "dba.rapor-sonuc-bos": ["This report returned no rows", "Bu rapor satır döndürmedi"], // not given: Turkish
  "dba.yalniz-aktif": ["Active only", "Yalnız aktif"], // not given: Turkish
  "dba.ara": ["search user / machine / SQL…", "kullanıcı / makine / SQL ara…"], // not given: Turkish
  "dba.otoyenile-yok": ["no auto-refresh", "otomatik yenileme yok"], // not given: Turkish
  "dba.otoyenile-sn": ["{0} s", "{0} sn"], // not given: Turkish
  "dba.acilis": ["Started {0} — up for {1} days", "Açılış {0} — {1} gündür ayakta"],
  "dba.sayac-oturum": ["Sessions", "Oturum"], // not given: Turkish
  "dba.sayac-aktif": ["Active", "Aktif"], // not given: Turkish
  "dba.sayac-bloklu": ["Blocked", "Bloklu"], // not given: Turkish
  "dba.sayac-invalid": ["Invalid objects", "Geçersiz obje"], // not given: Turkish
  "dba.sayac-bozuk-job": ["Broken jobs", "Bozuk job"], // not given: Turkish
  "dba.sayac-en-dolu": ["Fullest TS %", "En dolu TS %"], // not given: Turkish
  "dba.aktif-beklemeler": ["Active waits", "Aktif beklemeler"], // not given: Turkish
  "dba.bekleyen-yok": ["No waiting active session 👌", "Bekleyen aktif oturum yok 👌"], // not given: Turkish
  "dba.ozet-veri-yok": ["No summary for this connection — see the error above", "Bu bağlantı için özet yok — yukarıdaki hataya bak"], // not given: Turkish
  "dba.ts-doluluk": ["Usage", "Doluluk"], // not given: English and Turkish
  "dba.ts-kullanilan": ["Used", "Kullanılan"], // not given: English and Turkish
  "dba.ts-toplam": ["Total", "Toplam"], // not given: English and Turkish
  "dba.ts-buyume": ["Growth", "Büyüme"], // not given: English and Turkish
  "dba.ts-dosya": ["Files", "Dosya"], // not given: English and Turkish
  "dba.ts-autoextend": ["Autoextend", "Autoextend"], // not given: English and Turkish
  "dba.ts-mb-gun": ["{0} MB/day", "{0} MB/gün"],
  "dba.ts-trend-kaynak": ["from {0} days of snapshots", "{0} günlük anlık görüntülerden"],
  "dba.ts-trend-yok": ["A trend needs at least two snapshots", "Trend için en az iki anlık görüntü gerekir"],
  "dba.aq-kuyruk": ["Queue", "Kuyruk"], // not given: Turkish
  "dba.aq-hazir": ["Ready", "Hazır"], // not given: Turkish
  "dba.aq-bekleyen": ["Waiting", "Bekleyen"], // not given: Turkish
  "dba.aq-gecmis": ["Expired", "Süresi geçmiş"], // not given: Turkish
  "dba.aq-bos": ["No queue", "Kuyruk yok"], // not given: Turkish
  "dba.param-sapan": ["non-default only", "yalnız varsayılandan farklı olanlar"], // not given: Turkish
  "dba.param-ara": ["search parameter…", "parametre ara…"], // not given: English and Turkish
  "dba.param-ad": ["Parameter", "Parametre"], // not given: Turkish
  "dba.param-deger": ["Value", "Değer"], // not given: Turkish
  "dba.param-varsayilan": ["Default?", "Varsayılan mı?"], // not given: Turkish
  "dba.param-aciklama": ["Description", "Açıklama"], // not given: Turkish
  "dba.param-hayir": ["no — modified", "hayır — değiştirilmiş"], // not given: Turkish
  "dba.param-evet": ["yes", "evet"], // not given: Turkish
  "dba.invalid-sayi": ["{0} invalid objects", "{0} geçersiz obje"], // not given: Turkish
  "dba.hepsini-derle": ["Compile all", "Hepsini derle"], // not given: English and Turkish
  "dba.invalid-tum-semalar": ["All schemas ({0})", "Tüm şemalar ({0})"], // not given: Turkish
  "dba.toplu-derle-baslik": ["Compile invalid objects", "Geçersiz objeleri derle"], // not given: Turkish
  "dba.toplu-derle-detay": ["{0} object(s) will be compiled in: {1}. Narrow the schema filter to limit the scope.", "{0} obje derlenecek, şemalar: {1}. Kapsamı daraltmak için şema filtresini kullan."], // not given: Turkish
  "dba.derleniyor": ["Compiling…", "Derleniyor…"], // not given: English and Turkish
  "dba.invalid-yok": ["No invalid object 🎉", "Geçersiz obje yok 🎉"], // not given: Turkish
  "dba.obje": ["Object", "Obje"], // not given: Turkish
  "dba.son-ddl": ["Last DDL", "Son DDL"], // not given: Turkish
  "dba.toplu-derleme": ["Bulk compile: {0}/{1} succeeded", "Toplu derleme: {0}/{1} başarılı"], // not given: Turkish
  "dba.toplu-kalan": [" — {0} objects still invalid", " — {0} obje hâlâ geçersiz"], // not given: Turkish
  "dba.toplu-hata": ["Bulk compile failed: {0}", "Toplu derleme başarısız: {0}"], // not given: English and Turkish
  "dba.toplu-hata-satiri": ["{0} · {1}: {2}", "{0} · {1}: {2}"], // not given: Turkish
  "dba.toplu-hata-yok": ["(no error text)", "(hata metni yok)"], // not given: English and Turkish
  "dba.toplu-fazla": ["… +{0} more failed object(s)", "… +{0} başarısız obje daha"], // not given: Turkish
  "dba.toplu-dogrulanamadi": ["The objects' status after the compile could not be read again — the result may be out of date.", "Derleme sonrası objelerin durumu yeniden okunamadı — sonuç güncel olmayabilir."], // not given: English and Turkish
  "dba.job": ["Job", "Job"],
  "dba.job-hata": ["Failures", "Hata"],
  "dba.job-son": ["Last", "Son"],
  "dba.job-sonraki": ["Next", "Sonraki"],
  "dba.job-aralik": ["Interval", "Aralık"],
  "dba.job-durdur-ipucu": ["Disable the job", "Job'ı durdur (DISABLE)"],
  "dba.job-etkinlestir-ipucu": ["Enable the job", "Job'ı etkinleştir (ENABLE)"],
  "dba.job-durdur-baslik": ["Disable job", "Job'ı durdur"],
  "dba.job-etkinlestir-baslik": ["Enable job", "Job'ı etkinleştir"],
  "dba.job-durdur-detay": ["{0} will be disabled (DISABLE force)", "{0} durdurulacak (DISABLE force)"],
  "dba.job-etkinlestir-detay": ["{0} will be enabled (ENABLE)", "{0} etkinleştirilecek (ENABLE)"],
  "dba.job-bos": ["No job", "Job yok"],
  "dba.job-gecikmis": ["Next run time is in the past — the job is not being picked up", "Sonraki koşu zamanı geçmiş — job çalıştırılmıyor"],
  "dba.job-gecikmis-uyari": ["{0} enabled job(s) are past their next run time. If none run, job_queue_processes may be 0 or the scheduler may be stopped.", "{0} etkin job'un sonraki koşu zamanı geçmiş. Hiçbiri çalışmıyorsa job_queue_processes 0 olabilir ya da scheduler durmuş olabilir."],
  "dba.cop-orijinal": ["Original name", "Orijinal ad"],
  "dba.cop-silinme": ["Dropped at", "Silinme"],
  "dba.cop-boyut": ["Size", "Boyut"],
  "dba.cop-geri": ["↩ Restore", "↩ Geri getir"],
  "dba.cop-yeni-ad-baslik": ["Restore under a new name", "Yeni adla geri getir"],
  "dba.cop-ad-kullanimda": ["A table with the original name already exists (ORA-38312) — nothing was restored.", "Orijinal adla bir tablo zaten var (ORA-38312) — hiçbir şey geri getirilmedi."],
  "dba.cop-yeni-ad": ["New table name", "Yeni tablo adı"],
  "dba.cop-yeni-adla-geri": ["Restore", "Geri getir"],
  "dba.geri-getirildi-mock": ["{0} restored from the recycle bin", "{0} çöp kutusundan geri getirildi"], // not given: texts; taken from the core's dba.geri-getirildi
  "dba.cop-geri-baslik": ["Restore table", "Tabloyu geri getir"],
  "dba.cop-bos": ["Recycle bin is empty — dropped tables are listed here", "Çöp kutusu boş — DROP edilen tablolar burada listelenir"],
  "dba.o-kullanici": ["User", "Kullanıcı"], // not given: Turkish
  "dba.o-makine": ["Machine", "Makine"], // not given: Turkish
  "dba.o-bekleme": ["Wait", "Bekleme"], // not given: Turkish
  "dba.o-bloklayan": ["Blocker", "Bloklayan"], // not given: Turkish
  "dba.o-sure": ["Waited", "Bekleme süresi"], // not given: Turkish
  "dba.oturum-sayi": ["{0} sessions · {1} active", "{0} oturum · {1} aktif"], // not given: Turkish
  "dba.oturum-sayi-suzulen": ["{0} of {1} sessions · {2} active", "{0}/{1} oturum · {2} aktif"], // not given: Turkish
  "dba.kayit-yok": ["No record", "Kayıt yok"], // not given: Turkish
  "dba.oturum-baslik": ["Session {0},{1} · {2} · {3}", "Oturum {0},{1} · {2} · {3}"], // not given: Turkish
  "dba.sql-yok-an": ["(no SQL right now)", "(şu an SQL yok)"], // not given: Turkish
  "dba.longops-kalan": ["%{0} · {1} s left", "%{0} · kalan {1} sn"],
  "dba.kill": ["⨯ Kill session", "⨯ Oturumu sonlandır"], // not given: Turkish
  "dba.detay-sec": ["Pick a session for details", "Ayrıntı için bir oturum seç"], // not given: Turkish
  "dba.bekleme-zinciri": ["Wait chain", "Bekleme zinciri"], // not given: Turkish
  "dba.bekleten": ["BLOCKER", "BLOKLAYAN"], // not given: Turkish
  "dba.sql-yok": ["(no SQL)", "(SQL yok)"], // not given: Turkish
  "dba.zincir-yok": ["No wait chain — the system is calm 👌", "Bekleme zinciri yok — sistem sakin 👌"], // not given: Turkish
  "dba.kilitli-objeler": ["Locked objects", "Kilitli objeler"], // not given: Turkish
  "dba.kilit-modu": ["Lock", "Kilit"], // not given: Turkish
  "dba.kilitli-yok": ["No locked object", "Kilitli obje yok"], // not given: Turkish
  "dba.kill-hatasi": ["Kill error: {0}", "Kill hatası: {0}"],
  "dba.eylem-hatasi": ["{0} error: {1}", "{0} hatası: {1}"],
  "dba.prod-kabul": ["I know this is a PROD environment and accept the consequences", "PROD ortamında olduğumu biliyorum, sonuçlarını kabul ediyorum"],
  "dba.kill-baslik": ["Kill session", "Oturumu sonlandır"],
  "dba.kill-prod": ["This is a PRODUCTION environment — I take responsibility", "Bu bir ÜRETİM ortamı — sonucu üstleniyorum"],
  "dba.kill-sid-yaz": ["Type the SID to confirm ({0})", "Onay için SID yaz ({0})"],
  "dba.kill-onayla": ["Kill", "Sonlandır"],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
