// Texts of the monitoring recorder: sampler state, stored history and its summary tables.
const metinler = {
  "izleme.baslik": ["Instance Viewer", "Instance Viewer"], // not given: Turkish
  "izleme.baslat": ["Start recording", "Kaydı başlat"], // not given: English and Turkish
  "izleme.durdur": ["Stop recording", "Kaydı durdur"], // not given: English and Turkish
  "izleme.kaydediyor": ["Recording", "Kaydediyor"], // not given: English and Turkish
  "izleme.kapali": ["Not recording", "Kayıt kapalı"], // not given: English and Turkish
  "izleme.kapali-aciklama": ["No sampler runs for this connection. Start recording to keep a local history of its sessions and waits.", "Bu bağlantı için örnekleyici çalışmıyor. Oturum ve bekleme geçmişini yerelde tutmak için kaydı başlat."], // not given: English and Turkish
  "izleme.nasil-calisir": ["A background sampler reads v$session on a session of its own every few seconds and keeps the active sessions in a local database; nothing is written to Oracle.", "Arka plandaki örnekleyici kendi oturumunda birkaç saniyede bir v$session'ı okur ve aktif oturumları yerel bir veritabanında tutar; Oracle'a hiçbir şey yazılmaz."], // not given: English and Turkish
  "izleme.aralik": ["Interval", "Aralık"], // not given: English and Turkish
  "izleme.ornek": ["Samples", "Örnek"], // not given: English and Turkish
  "izleme.satir": ["Session rows", "Oturum satırı"], // not given: English and Turkish
  "izleme.son-sure": ["Last sample", "Son örnek"], // not given: English and Turkish
  "izleme.ortalama": ["Average", "Ortalama"], // not given: English and Turkish
  "izleme.butce": ["Budget", "Bütçe"], // not given: English and Turkish
  "izleme.backoff": ["backed off", "aralık gerildi"],
  "izleme.backoff-ipucu": ["Sampling took longer than its budget, so the interval was stretched; it returns to the set value once sampling is cheap again.", "Örnekleme bütçesinden uzun sürdü, bu yüzden aralık gerildi; örnekleme yeniden ucuzlayınca ayarlanan değere döner."], // not given: English and Turkish
  "izleme.kopuk": ["connection lost", "bağlantı koptu"], // not given: English and Turkish
  "izleme.hata-sayisi": ["Failed samples", "Başarısız örnek"], // not given: English and Turkish
  "izleme.depo": ["Local store", "Yerel depo"], // not given: English and Turkish
  "izleme.kapsam": ["Covers", "Kapsam"], // not given: English and Turkish
  "izleme.kapsam-degeri": ["{0} – {1}", "{0} – {1}"], // not given: English and Turkish
  "izleme.boyut": ["Size", "Boyut"], // not given: English and Turkish
  "izleme.temizle": ["Clear history", "Geçmişi temizle"], // not given: English and Turkish
  "izleme.temizle-onay": ["Delete the stored monitoring history of {0}? A running sampler keeps recording.", "{0} için saklanan izleme geçmişi silinsin mi? Çalışan örnekleyici kayda devam eder."], // not given: English and Turkish
  "izleme.pencere": ["Window", "Pencere"], // not given: English and Turkish
  "izleme.pencere-dk": ["{0} min", "{0} dk"], // not given: English and Turkish
  "izleme.pencere-saat": ["{0} h", "{0} sa"], // not given: English and Turkish
  "izleme.grafik-baslik": ["Active sessions", "Aktif oturumlar"], // not given: English and Turkish
  "izleme.grafik-bos": ["No samples in this window yet", "Bu pencerede henüz örnek yok"], // not given: English and Turkish
  "izleme.grafik-toplam": ["total", "toplam"], // not given: English and Turkish
  "izleme.oturumlar-baslik": ["Top sessions", "En sık görülen oturumlar"], // not given: English and Turkish
  "izleme.oturum-adet": ["Seen", "Görülme"], // not given: English and Turkish
  "izleme.siniflar": ["Wait classes", "Bekleme sınıfları"], // not given: English and Turkish
  "izleme.sinif": ["Class", "Sınıf"], // not given: English and Turkish
  "izleme.adet": ["Count", "Adet"], // not given: English and Turkish
  "izleme.pay": ["Share", "Pay"], // not given: English and Turkish
  "izleme.top-sql": ["Top SQL", "Top SQL"], // not given: English and Turkish
  "izleme.sql-id": ["SQL_ID", "SQL_ID"], // not given: English and Turkish
  "izleme.oturum": ["Session", "Oturum"], // not given: English and Turkish
  "izleme.kullanici": ["User", "Kullanıcı"], // not given: English and Turkish
  "izleme.canli-oturumlar": ["Active sessions — last sample", "Aktif oturumlar — son örnek"], // not given: English and Turkish
  "izleme.sid": ["SID", "SID"], // not given: English and Turkish
  "izleme.modul": ["Module", "Modül"], // not given: English and Turkish
  "izleme.makine": ["Machine", "Makine"], // not given: English and Turkish
  "izleme.program": ["Program", "Program"], // not given: English and Turkish
  "izleme.olay": ["Event", "Olay"], // not given: English and Turkish
  "izleme.bloklayan": ["Blocker", "Bloklayan"], // not given: English and Turkish
  "izleme.durum": ["Status", "Durum"], // not given: English and Turkish
  "izleme.canli-yok": ["No active session in the last sample", "Son örnekte aktif oturum yok"], // not given: English and Turkish
  "izleme.ornekleme-maliyeti": ["Sampling cost", "Örnekleme maliyeti"], // not given: English and Turkish
  "izleme.aktif-ort": ["Average active", "Ortalama aktif"], // not given: English and Turkish
  "izleme.aktif-tepe": ["Peak active", "Tepe aktif"], // not given: English and Turkish
  "izleme.gecmis-yok": ["No history stored for this connection yet.", "Bu bağlantı için henüz saklanmış geçmiş yok."], // not given: English and Turkish
  "izleme.baslatilamadi": ["Recording could not start: {0}", "Kayıt başlatılamadı: {0}"], // not given: English and Turkish
  "izleme.basladi": ["Recording started for {0}", "{0} için kayıt başladı"], // not given: English and Turkish
  "izleme.durduruldu": ["Recording stopped for {0}", "{0} için kayıt durduruldu"], // not given: English and Turkish
  "izleme.lisans-kapali-serit": ["Licensed layer is off — ASH and SQL Monitor are not queried (Settings ▸ Monitoring).", "Lisanslı katman kapalı — ASH ve SQL Monitor sorgulanmaz (Ayarlar ▸ İzleme)."], // not given: English and Turkish
  "izleme.lisans-acik-serit": ["Licensed layer is on — the ASH and SQL Monitor queries need the Diagnostics and Tuning Pack licences.", "Lisanslı katman açık — ASH ve SQL Monitor sorguları Diagnostics ve Tuning Pack lisansı gerektirir."], // not given: English and Turkish
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
