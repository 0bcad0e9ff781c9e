// Texts of the monitoring recorder: sampler state, stored history and its summary tables.
const metinler = {
  "izleme.baslik": ["Instance Viewer", "Instance Viewer"], // draft wording, the Turkish
  "izleme.baslat": ["Start recording", "Kaydı başlat"], // draft wording, both texts
  "izleme.durdur": ["Stop recording", "Kaydı durdur"], // draft wording, both texts
  "izleme.kaydediyor": ["Recording", "Kaydediyor"], // draft wording, both texts
  "izleme.kapali": ["Not recording", "Kayıt kapalı"], // draft wording, both texts
  "izleme.kapali-aciklama": ["No sampler runs for this connection. Start recording to keep a local history of its sessions and waits.", "Bu bağlantı için örnekleyici çalışmıyor. Oturum ve bekleme geçmişini yerelde tutmak için kaydı başlat."], // draft wording, both texts
  "izleme.nasil-calisir": ["A background sampler reads v$session on a session of its own every few seconds and keeps the active sessions in a local database; nothing is written to Oracle.", "Arka plandaki örnekleyici kendi oturumunda birkaç saniyede bir v$session'ı okur ve aktif oturumları yerel bir veritabanında tutar; Oracle'a hiçbir şey yazılmaz."], // draft wording, both texts
  "izleme.aralik": ["Interval", "Aralık"], // draft wording, both texts
  "izleme.ornek": ["Samples", "Örnek"], // draft wording, both texts
  "izleme.satir": ["Session rows", "Oturum satırı"], // draft wording, both texts
  "izleme.son-sure": ["Last sample", "Son örnek"], // draft wording, both texts
  "izleme.ortalama": ["Average", "Ortalama"], // draft wording, both texts
  "izleme.butce": ["Budget", "Bütçe"], // draft wording, both texts
  "izleme.backoff": ["backed off", "aralık gerildi"],
  "izleme.backoff-ipucu": ["Sampling took longer than its budget, so the interval was stretched; it returns to the set value once sampling is cheap again.", "Örnekleme bütçesinden uzun sürdü, bu yüzden aralık gerildi; örnekleme yeniden ucuzlayınca ayarlanan değere döner."], // draft wording, both texts
  "izleme.kopuk": ["connection lost", "bağlantı koptu"], // draft wording, both texts
  "izleme.hata-sayisi": ["Failed samples", "Başarısız örnek"], // draft wording, both texts
  "izleme.depo": ["Local store", "Yerel depo"], // draft wording, both texts
  "izleme.kapsam": ["Covers", "Kapsam"], // draft wording, both texts
  "izleme.kapsam-degeri": ["{0} – {1}", "{0} – {1}"], // draft wording, both texts
  "izleme.boyut": ["Size", "Boyut"], // draft wording, both texts
  "izleme.temizle": ["Clear history", "Geçmişi temizle"], // draft wording, both texts
  "izleme.temizle-onay": ["Delete the stored monitoring history of {0}? A running sampler keeps recording.", "{0} için saklanan izleme geçmişi silinsin mi? Çalışan örnekleyici kayda devam eder."], // draft wording, both texts
  "izleme.pencere": ["Window", "Pencere"], // draft wording, both texts
  "izleme.pencere-dk": ["{0} min", "{0} dk"], // draft wording, both texts
  "izleme.pencere-saat": ["{0} h", "{0} sa"], // draft wording, both texts
  "izleme.grafik-baslik": ["Active sessions", "Aktif oturumlar"], // draft wording, both texts
  "izleme.grafik-bos": ["No samples in this window yet", "Bu pencerede henüz örnek yok"], // draft wording, both texts
  "izleme.grafik-toplam": ["total", "toplam"], // draft wording, both texts
  "izleme.oturumlar-baslik": ["Top sessions", "En sık görülen oturumlar"], // draft wording, both texts
  "izleme.oturum-adet": ["Seen", "Görülme"], // draft wording, both texts
  "izleme.siniflar": ["Wait classes", "Bekleme sınıfları"], // draft wording, both texts
  "izleme.sinif": ["Class", "Sınıf"], // draft wording, both texts
  "izleme.adet": ["Count", "Adet"], // draft wording, both texts
  "izleme.pay": ["Share", "Pay"], // draft wording, both texts
  "izleme.top-sql": ["Top SQL", "Top SQL"], // draft wording, both texts
  "izleme.sql-id": ["SQL_ID", "SQL_ID"], // draft wording, both texts
  "izleme.oturum": ["Session", "Oturum"], // draft wording, both texts
  "izleme.kullanici": ["User", "Kullanıcı"], // draft wording, both texts
  "izleme.canli-oturumlar": ["Active sessions — last sample", "Aktif oturumlar — son örnek"], // draft wording, both texts
  "izleme.sid": ["SID", "SID"], // draft wording, both texts
  "izleme.modul": ["Module", "Modül"], // draft wording, both texts
  "izleme.makine": ["Machine", "Makine"], // draft wording, both texts
  "izleme.program": ["Program", "Program"], // draft wording, both texts
  "izleme.olay": ["Event", "Olay"], // draft wording, both texts
  "izleme.bloklayan": ["Blocker", "Bloklayan"], // draft wording, both texts
  "izleme.durum": ["Status", "Durum"], // draft wording, both texts
  "izleme.canli-yok": ["No active session in the last sample", "Son örnekte aktif oturum yok"], // draft wording, both texts
  "izleme.ornekleme-maliyeti": ["Sampling cost", "Örnekleme maliyeti"], // draft wording, both texts
  "izleme.aktif-ort": ["Average active", "Ortalama aktif"], // draft wording, both texts
  "izleme.aktif-tepe": ["Peak active", "Tepe aktif"], // draft wording, both texts
  "izleme.gecmis-yok": ["No history stored for this connection yet.", "Bu bağlantı için henüz saklanmış geçmiş yok."], // draft wording, both texts
  "izleme.baslatilamadi": ["Recording could not start: {0}", "Kayıt başlatılamadı: {0}"], // draft wording, both texts
  "izleme.basladi": ["Recording started for {0}", "{0} için kayıt başladı"], // draft wording, both texts
  "izleme.durduruldu": ["Recording stopped for {0}", "{0} için kayıt durduruldu"], // draft wording, both texts
  "izleme.lisans-kapali-serit": ["Licensed layer is off — ASH and SQL Monitor are not queried (Settings ▸ Monitoring).", "Lisanslı katman kapalı — ASH ve SQL Monitor sorgulanmaz (Ayarlar ▸ İzleme)."], // draft wording, both texts
  "izleme.lisans-acik-serit": ["Licensed layer is on — the ASH and SQL Monitor queries need the Diagnostics and Tuning Pack licences.", "Lisanslı katman açık — ASH ve SQL Monitor sorguları Diagnostics ve Tuning Pack lisansı gerektirir."], // draft wording, both texts
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
