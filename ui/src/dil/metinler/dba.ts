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
  "dba.awr-lisans-ac": ["Open Settings ▸ Monitoring ▸ Licensed layer", "Ayarlar ▸ İzleme ▸ Lisanslı katmanı aç"],
  "dba.awr-lisans-notu": ["Requires the Oracle Diagnostics Pack license (AWR/ADDM are separately licensed Enterprise Edition options).", "Oracle Diagnostics Pack lisansı gerektirir (AWR/ADDM ayrı lisanslı Enterprise Edition seçenekleridir)."],
  "dba.awr-baslangic": ["Begin snapshot", "Başlangıç snapshot"],
  "dba.awr-bitis": ["End snapshot", "Bitiş snapshot"],
  "dba.awr-snap-etiket": ["#{0} — {1} · {2} min", "#{0} — {1} · {2} dk"],
  "dba.awr-snap-yukle": ["Load snapshot list", "Snapshot listesini yükle"],
  "dba.awr-snap-yukleniyor": ["Loading…", "Yükleniyor…"],
  "dba.awr-snap-yok": ["No AWR snapshots found. AWR may be disabled, or the connected user may lack SELECT on DBA_HIST_SNAPSHOT.", "AWR snapshot bulunamadı. AWR kapalı olabilir ya da bağlı kullanıcının DBA_HIST_SNAPSHOT üzerinde SELECT yetkisi olmayabilir."],
  "dba.awr-olustur": ["Generate AWR report", "AWR raporu oluştur"], // draft wording, both texts
  "dba.addm-olustur": ["Generate ADDM report", "ADDM raporu oluştur"], // draft wording, both texts
  "dba.awr-olusturuluyor": ["Generating AWR report…", "AWR raporu oluşturuluyor…"],
  "dba.addm-olusturuluyor": ["Generating ADDM report…", "ADDM raporu oluşturuluyor…"],
  "dba.awr-dugme": ["AWR report", "AWR raporu"],
  "dba.addm-dugme": ["ADDM report", "ADDM raporu"],
  "dba.kisa.ozet": ["Overview", "Özet"],
  "dba.kisa.izleme": ["Instance", "Instance"],
  "dba.kisa.oturumlar": ["Sessions", "Oturumlar"],
  "dba.kisa.kilitler": ["Locks", "Kilitler"],
  "dba.kisa.alert": ["Alert log", "Alert log"],
  "dba.kisa.awr": ["AWR/ADDM", "AWR/ADDM"],
  "dba.kisa.profiler": ["Profiler", "Profiler"],
  "dba.kisa.redoundo": ["Redo/Undo", "Redo/Undo"],
  "dba.kisa.tablespace": ["Tablespace", "Tablespace"],
  "dba.kisa.cop": ["Recycle bin", "Çöp kutusu"],
  "dba.kisa.joblar": ["Jobs", "Job'lar"],
  "dba.kisa.aq": ["AQ", "AQ"],
  "dba.kisa.parametre": ["Parameters", "Parametreler"],
  "dba.kisa.kullanicilar": ["Users", "Kullanıcılar"],
  "dba.kisa.rman": ["RMAN", "RMAN"],
  "dba.kisa.invalid": ["Invalid", "Geçersiz"],
  "dba.kisa.resourceManager": ["Resources", "Kaynaklar"],
  "dba.kisa.audit": ["Audit", "Audit"],
  "dba.kisa.raporlar": ["Reports", "Raporlar"],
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
  "dba.alert-ara": ["search message text…", "mesaj metninde ara…"],
  "dba.alert-satir": ["rows", "kayıt"],
  "dba.alert-yenile": ["Search", "Ara"],
  "dba.alert-bos": ["No alert log entries found for this filter", "Bu filtreyle alert log kaydı bulunamadı"],
  "dba.alert-zaman": ["Time", "Zaman"],
  "dba.alert-seviye": ["Level", "Seviye"],
  "dba.alert-seviye-1": ["Critical", "Kritik"],
  "dba.alert-seviye-2": ["Severe", "Ciddi"],
  "dba.alert-seviye-8": ["Important", "Önemli"],
  "dba.alert-seviye-16": ["Normal", "Normal"],
  "dba.alert-yalniz-hata": ["Problems only", "Yalnız sorunlar"],
  "dba.alert-mesaj": ["Message", "Mesaj"],
  "dba.redoundo": ["Redo / Undo / Temp", "Redo / Undo / Temp"],
  "dba.ru-redo-baslik": ["Redo log groups", "Redo log grupları"], // draft wording, both texts
  "dba.ru-redo-grup": ["Group", "Grup"], // draft wording, both texts
  "dba.ru-redo-dizi": ["Sequence", "Sıra no"], // draft wording, both texts
  "dba.ru-redo-boyut": ["Size", "Boyut"], // draft wording, both texts
  "dba.ru-redo-uye": ["Members", "Üye"], // draft wording, both texts
  "dba.ru-redo-arsivlendi": ["Archived", "Arşivlendi"], // draft wording, both texts
  "dba.ru-switch-baslik": ["Log switches per hour (last 24 h)", "Saatlik log switch (son 24 sa)"], // draft wording, both texts
  "dba.ru-switch-yok": ["No log switches in the last 24 hours", "Son 24 saatte log switch yok"],
  "dba.ru-undo-baslik": ["Undo statistics (last 4 hours)", "Undo istatistikleri (son 4 saat)"], // draft wording, both texts
  "dba.ru-undo-donem": ["Period", "Dönem"], // draft wording, both texts
  "dba.ru-undo-blok": ["Undo blocks", "Undo blok"], // draft wording, both texts
  "dba.ru-undo-islem": ["Transactions", "İşlem"], // draft wording, both texts
  "dba.ru-undo-sorgu-uzunluk": ["Longest query (s)", "En uzun sorgu (sn)"], // draft wording, both texts
  "dba.ru-undo-hata": ["Snapshot too old / No space", "Snapshot too old / Yer yok"], // draft wording, both texts
  "dba.ru-temp-baslik": ["Temporary tablespaces", "Geçici tablespace'ler"], // draft wording, both texts
  "dba.ru-temp-doluluk": ["Usage", "Doluluk"], // draft wording, both texts
  "dba.ru-temp-bos": ["Free", "Boş"], // draft wording, both texts
  "dba.kullanicilar": ["Users / Profiles", "Kullanıcılar / Profiller"],
  "dba.k-baslik": ["Users", "Kullanıcılar"], // draft wording, both texts
  "dba.k-durum": ["Account status", "Hesap durumu"], // draft wording, both texts
  "dba.k-profil": ["Profile", "Profil"], // draft wording, both texts
  "dba.k-varsayilan-ts": ["Default tablespace", "Varsayılan tablespace"], // draft wording, both texts
  "dba.k-temp-ts": ["Temporary tablespace", "Geçici tablespace"], // draft wording, both texts
  "dba.k-olusturma": ["Created", "Oluşturulma"], // draft wording, both texts
  "dba.k-sifre-bitis": ["Password expires", "Şifre bitişi"], // draft wording, both texts
  "dba.k-kilit-tarihi": ["Locked on", "Kilit tarihi"], // draft wording, both texts
  "dba.k-eylem": ["Action", "Eylem"], // draft wording, both texts
  "dba.k-unlock": ["Unlock", "Kilidi aç"], // draft wording, both texts
  "dba.k-sifre-degistir": ["Change password", "Şifre değiştir"], // draft wording, both texts
  "dba.k-unlock-baslik": ["Unlock account: {0}", "Hesap kilidini aç: {0}"],
  "dba.k-sifre-baslik": ["Change password: {0}", "Şifre değiştir: {0}"],
  "dba.k-yeni-sifre": ["New password", "Yeni şifre"],
  "dba.k-sifre-uyari": ["The new password is sent to the database in the statement; the preview shows it masked.", "Yeni şifre ifadeyle veritabanına gönderilir; önizlemede maskeli görünür."], // draft wording, both texts
  "dba.k-sifre-kenar-bosluk": ["The password must not start or end with a blank — remove it; nothing has been sent.", "Şifre boşlukla başlayamaz ya da bitemez — boşluğu kaldır; hiçbir şey gönderilmedi."],
  "dba.k-sifre-tirnak": ["The password must not contain a double quote (\") — it cannot be quoted in the statement; nothing has been sent.", "Şifre çift tırnak (\") içeremez — ifadede tırnak içine alınamaz; hiçbir şey gönderilmedi."],
  "dba.profil-baslik": ["Profile limits", "Profil limitleri"], // draft wording, both texts
  "dba.profil-kaynak": ["Resource", "Kaynak"], // draft wording, both texts
  "dba.profil-tip": ["Type", "Tip"], // draft wording, both texts
  "dba.profil-limit": ["Limit", "Limit"], // draft wording, both texts
  "dba.rman": ["RMAN / Backup", "RMAN / Yedek"],
  "dba.rman-job-baslik": ["Backup jobs", "Yedek işleri"], // draft wording, both texts
  "dba.rman-oturum": ["Session", "Oturum"], // draft wording, both texts
  "dba.rman-baslangic": ["Start", "Başlangıç"], // draft wording, both texts
  "dba.rman-bitis": ["End", "Bitiş"], // draft wording, both texts
  "dba.rman-tip": ["Input type", "Girdi tipi"], // draft wording, both texts
  "dba.rman-girdi": ["Input", "Girdi"], // draft wording, both texts
  "dba.rman-cikti": ["Output", "Çıktı"], // draft wording, both texts
  "dba.rman-sure": ["Minutes", "Dakika"], // draft wording, both texts
  "dba.rman-job-yok": ["No RMAN backup job history found — this environment may not use an RMAN catalog/control file backup log, or no backup has run yet", "RMAN yedek iş geçmişi bulunamadı — bu ortamda RMAN kataloğu/kontrol dosyası yedek kaydı olmayabilir ya da henüz yedek alınmamış olabilir"],
  "dba.rman-datafile-baslik": ["Datafile backups", "Datafile yedekleri"], // draft wording, both texts
  "dba.rman-dosya": ["File #", "Dosya #"], // draft wording, both texts
  "dba.rman-tamamlanma": ["Completed", "Tamamlanma"], // draft wording, both texts
  "dba.rman-seviye": ["Incremental level", "Artımlı seviye"], // draft wording, both texts
  "dba.rman-datafile-yok": ["No datafile backup record found", "Datafile yedek kaydı bulunamadı"],
  "dba.resource-manager": ["Resource Manager", "Resource Manager"],
  "dba.rm-aktif-plan-baslik": ["Active plan", "Aktif plan"], // draft wording, both texts
  "dba.rm-top-plan": ["top plan", "üst plan"],
  "dba.rm-aktif-plan-yok": ["No active Resource Manager plan — Resource Manager is not enabled in this session", "Aktif bir Resource Manager planı yok — bu oturumda Resource Manager etkinleştirilmemiş"],
  "dba.rm-planlar-baslik": ["Plans", "Planlar"], // draft wording, both texts
  "dba.rm-plan": ["Plan", "Plan"], // draft wording, both texts
  "dba.rm-zorunlu": ["Mandatory", "Zorunlu"], // draft wording, both texts
  "dba.rm-planlar-yok": ["No Resource Manager plan defined", "Tanımlı Resource Manager planı yok"],
  "dba.rm-directif-baslik": ["Plan directives", "Plan yönlendirmeleri"], // draft wording, both texts
  "dba.rm-grup": ["Group / subplan", "Grup / alt plan"], // draft wording, both texts
  "dba.rm-cpu-p1": ["CPU (level 1)", "CPU (seviye 1)"], // draft wording, both texts
  "dba.rm-paralel-limit": ["Parallel degree limit", "Paralellik sınırı"], // draft wording, both texts
  "dba.rm-directif-yok": ["No consumer group directive found", "Tüketici grubu yönlendirmesi bulunamadı"],
  "dba.audit": ["Auditing", "Auditing"], // draft wording, the Turkish
  "dba.audit-ara": ["search user / action / object…", "kullanıcı / eylem / obje ara…"],
  "dba.audit-zaman": ["Time", "Zaman"], // draft wording, both texts
  "dba.audit-eylem": ["Action", "Eylem"], // draft wording, both texts
  "dba.audit-obje": ["Object", "Obje"], // draft wording, both texts
  "dba.audit-sonuc": ["Return code", "Dönüş kodu"], // draft wording, both texts
  "dba.audit-os-kullanici": ["OS user", "OS kullanıcısı"], // draft wording, both texts
  "dba.audit-terminal": ["Terminal", "Terminal"], // draft wording, both texts
  "dba.audit-bos": ["No audit trail entries found for this filter — traditional auditing (AUDIT_TRAIL=DB/OS) may not be enabled in this environment", "Bu filtreyle audit trail kaydı bulunamadı — bu ortamda klasik auditing (AUDIT_TRAIL=DB/OS) etkinleştirilmemiş olabilir"],
  "dba.raporlar": ["Reports", "Raporlar"],
  "dba.rapor-yeni": ["+ New report", "+ Yeni rapor"],
  "dba.rapor-disa-aktar": ["Share (export .json)", "Paylaş (.json olarak dışa aktar)"],
  "dba.rapor-ice-aktar": ["Import (.json)", "İçe aktar (.json)"],
  "dba.rapor-ice-aktar-sonuc": ["{0} imported, {1} skipped (duplicate name)", "{0} eklendi, {1} atlandı (aynı ad)"],
  "dba.rapor-ad": ["Name", "Ad"],
  "dba.rapor-kategori": ["Category", "Kategori"],
  "dba.rapor-sql": ["SQL (SELECT only)", "SQL (yalnız SELECT)"],
  "dba.rapor-calisiyor": ["Running…", "Çalışıyor…"],
  "dba.rapor-kaydet-csv": ["Save as CSV", "CSV olarak kaydet"],
  "dba.rapor-kaydet-pdf": ["Save as PDF", "PDF olarak kaydet"],
  "dba.rapor-sonuc-bos": ["This report returned no rows", "Bu rapor satır döndürmedi"],
  "dba.yalniz-aktif": ["Active only", "Yalnız aktif"],
  "dba.ara": ["search user / machine / SQL…", "kullanıcı / makine / SQL ara…"],
  "dba.otoyenile-yok": ["no auto-refresh", "otomatik yenileme yok"],
  "dba.otoyenile-sn": ["{0} s", "{0} sn"],
  "dba.acilis": ["Started {0} — up for {1} days", "Açılış {0} — {1} gündür ayakta"],
  "dba.sayac-oturum": ["Sessions", "Oturum"],
  "dba.sayac-aktif": ["Active", "Aktif"],
  "dba.sayac-bloklu": ["Blocked", "Bloklu"],
  "dba.sayac-invalid": ["Invalid objects", "Geçersiz obje"],
  "dba.sayac-bozuk-job": ["Broken jobs", "Bozuk job"],
  "dba.sayac-en-dolu": ["Fullest TS %", "En dolu TS %"],
  "dba.aktif-beklemeler": ["Active waits", "Aktif beklemeler"],
  "dba.bekleyen-yok": ["No waiting active session 👌", "Bekleyen aktif oturum yok 👌"],
  "dba.ozet-veri-yok": ["No summary for this connection — see the error above", "Bu bağlantı için özet yok — yukarıdaki hataya bak"],
  "dba.ts-doluluk": ["Usage", "Doluluk"], // draft wording, both texts
  "dba.ts-kullanilan": ["Used", "Kullanılan"], // draft wording, both texts
  "dba.ts-toplam": ["Total", "Toplam"], // draft wording, both texts
  "dba.ts-buyume": ["Growth", "Büyüme"], // draft wording, both texts
  "dba.ts-dosya": ["Files", "Dosya"], // draft wording, both texts
  "dba.ts-autoextend": ["Autoextend", "Autoextend"], // draft wording, both texts
  "dba.ts-mb-gun": ["{0} MB/day", "{0} MB/gün"],
  "dba.ts-trend-kaynak": ["from {0} days of snapshots", "{0} günlük anlık görüntülerden"],
  "dba.ts-trend-yok": ["A trend needs at least two snapshots", "Trend için en az iki anlık görüntü gerekir"],
  "dba.aq-kuyruk": ["Queue", "Kuyruk"], // draft wording, the Turkish
  "dba.aq-hazir": ["Ready", "Hazır"], // draft wording, the Turkish
  "dba.aq-bekleyen": ["Waiting", "Bekleyen"], // draft wording, the Turkish
  "dba.aq-gecmis": ["Expired", "Süresi geçmiş"], // draft wording, the Turkish
  "dba.aq-bos": ["No queue", "Kuyruk yok"], // draft wording, the Turkish
  "dba.param-sapan": ["non-default only", "yalnız varsayılandan sapanlar"],
  "dba.param-ara": ["search parameter…", "parametre ara…"], // draft wording, both texts
  "dba.param-ad": ["Parameter", "Parametre"], // draft wording, the Turkish
  "dba.param-deger": ["Value", "Değer"], // draft wording, the Turkish
  "dba.param-varsayilan": ["Default?", "Varsayılan mı?"], // draft wording, the Turkish
  "dba.param-aciklama": ["Description", "Açıklama"], // draft wording, the Turkish
  "dba.param-hayir": ["no — modified", "hayır — değiştirilmiş"], // draft wording, the Turkish
  "dba.param-evet": ["yes", "evet"], // draft wording, the Turkish
  "dba.invalid-sayi": ["{0} invalid objects", "{0} geçersiz obje"],
  "dba.hepsini-derle": ["⚙ Compile all", "⚙ Hepsini derle"],
  "dba.invalid-tum-semalar": ["All schemas ({0})", "Tüm şemalar ({0})"],
  "dba.toplu-derle-baslik": ["Compile invalid objects", "Geçersiz objeleri derle"],
  "dba.toplu-derle-detay": ["{0} object(s) will be compiled in: {1}. Narrow the schema filter to limit the scope.", "{0} obje derlenecek, şemalar: {1}. Kapsamı daraltmak için şema süzgecini kullan."],
  "dba.derleniyor": ["Compiling…", "Derleniyor…"],
  "dba.invalid-yok": ["No invalid object 🎉", "Geçersiz obje yok 🎉"],
  "dba.obje": ["Object", "Obje"],
  "dba.son-ddl": ["Last DDL", "Son DDL"],
  "dba.toplu-derleme": ["Bulk compile: {0}/{1} succeeded", "Toplu derleme: {0}/{1} başarılı"],
  "dba.toplu-kalan": [" — {0} objects still invalid", " — {0} obje hâlâ hatalı"],
  "dba.toplu-hata": ["Bulk compile failed: {0}", "Toplu derleme başarısız: {0}"], // draft wording, both texts
  "dba.toplu-hata-satiri": ["{0} · {1}: {2}", "{0} · {1}: {2}"],
  "dba.toplu-hata-yok": ["no error text in ALL_ERRORS (still INVALID)", "ALL_ERRORS'ta hata metni yok (hâlâ INVALID)"],
  "dba.toplu-fazla": ["… +{0} more failed object(s)", "… +{0} hatalı obje daha"],
  "dba.toplu-dogrulanamadi": ["Final status could not be re-read from Oracle; counted from the driver's compile warnings.", "Son durum Oracle'dan yeniden okunamadı; sayım sürücünün derleme uyarılarına göre yapıldı."],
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
  "dba.geri-getirildi-mock": ["{0} restored from the recycle bin", "{0} çöp kutusundan geri getirildi"], // texts taken from the core's dba.geri-getirildi
  "dba.cop-geri-baslik": ["Restore table", "Tabloyu geri getir"],
  "dba.cop-bos": ["Recycle bin is empty — dropped tables are listed here", "Çöp kutusu boş — DROP edilen tablolar burada listelenir"],
  "dba.o-kullanici": ["User", "Kullanıcı"],
  "dba.o-makine": ["Machine", "Makine"],
  "dba.o-bekleme": ["Wait", "Bekleme"],
  "dba.o-bloklayan": ["Blocker", "Bloklayan"],
  "dba.o-sure": ["Waited", "Bekleme süresi"],
  "dba.oturum-sayi": ["{0} sessions · {1} active", "{0} oturum · {1} aktif"],
  "dba.oturum-sayi-suzulen": ["{0} of {1} sessions · {2} active", "{0}/{1} oturum · {2} aktif"],
  "dba.kayit-yok": ["No record", "Kayıt yok"],
  "dba.oturum-baslik": ["Session {0},{1} · {2} · {3}", "Oturum {0},{1} · {2} · {3}"],
  "dba.sql-yok-an": ["(no SQL right now)", "(şu an SQL yok)"],
  "dba.longops-kalan": ["%{0} · {1} s left", "%{0} · kalan {1} sn"],
  "dba.kill": ["⨯ Kill session", "⨯ Oturumu sonlandır"],
  "dba.detay-sec": ["Pick a session for details", "Ayrıntı için bir oturum seç"],
  "dba.bekleme-zinciri": ["Wait chain", "Bekleme zinciri"],
  "dba.bekleten": ["BLOCKER", "BLOKLAYAN"],
  "dba.sql-yok": ["(no SQL)", "(SQL yok)"],
  "dba.zincir-yok": ["No wait chain — the system is calm 👌", "Bekleme zinciri yok — sistem sakin 👌"],
  "dba.kilitli-objeler": ["Locked objects", "Kilitli objeler"],
  "dba.kilit-modu": ["Lock", "Kilit"],
  "dba.kilitli-yok": ["No locked object", "Kilitli obje yok"],
  "dba.kill-hatasi": ["Kill error: {0}", "Kill hatası: {0}"],
  "dba.eylem-hatasi": ["{0} error: {1}", "{0} hatası: {1}"],
  "dba.prod-kabul": ["I know this is a PROD environment and accept the consequences", "PROD ortamında olduğumu biliyorum, sonuçlarını kabul ediyorum"],
  "dba.kill-baslik": ["Kill session", "Oturumu sonlandır"],
  "dba.kill-prod": ["This is a PRODUCTION environment — I take responsibility", "Bu bir ÜRETİM ortamı — sonucu üstleniyorum"],
  "dba.kill-sid-yaz": ["Type the SID to confirm ({0})", "Onay için SID yaz ({0})"],
  "dba.kill-onayla": ["Kill", "Sonlandır"],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
