// Messages of the main window: connections, sync, driver and updates.
const metinler = {
  "mesaj.baglanti-kapandi": ["{0} was closed", "{0} bağlantısı kapatıldı"],
  "mesaj.baglanti-tanimi-gitti": ["\"{0}\" was renamed or deleted while connected — its sessions were closed. Connect again from the saved connection.", "\"{0}\" bağlıyken yeniden adlandırıldı ya da silindi — oturumları kapatıldı. Kayıtlı bağlantıdan yeniden bağlan."],
  "mesaj.guncelleme-kontrol-hata": ["Could not check for updates: {0}", "Güncelleme kontrol edilemedi: {0}"],
  "mesaj.guncelleme-store": ["This copy is updated through the store it was installed from.", "Bu kopya, kurulduğu mağaza üzerinden güncellenir."], // draft wording, both texts
  "mesaj.zoom": ["Zoom: {0}%", "Yakınlaştırma: %{0}"],
  "mesaj.baglandi": ["Connected: {0}", "Bağlandı: {0}"],
  "mesaj.sifre-yakinda-doluyor": ["Password will expire soon: {0}", "Şifre yakında doluyor: {0}"],
  "mesaj.sifre-keychain-hatasi": ["Connected, but the new password could not be saved: {0}", "Bağlanıldı, ama yeni şifre kaydedilemedi: {0}"],
  "mesaj.grup-baglanamadi": ["{0}: could not connect — {1}", "{0}: bağlanamadı — {1}"],
  "mesaj.grup-prod-atlandi": ["Connect to all: PROD connections were skipped ({0}) — connect to each one separately (with its own confirmation)", "Hepsine bağlan: PROD bağlantıları atlandı ({0}) — her birine ayrı ayrı (kendi onayıyla) bağlan"],
  "mesaj.senkron-basladi": ["Metadata sync started…", "Metadata senkronu başladı…"],
  "mesaj.senkron-bitti": ["Sync finished: {0} objects, {1} s", "Senkron bitti: {0} obje, {1} sn"],
  "mesaj.senkron-hatasi": ["Sync error: {0}", "Senkron hatası: {0}"],
  "mesaj.senkron-kapali": ["Automatic sync is off (you can enable it in Settings)", "Otomatik senkron kapalı (Ayarlar'dan açabilirsin)"],
  "mesaj.baglanti-hatasi": ["Connection error ({0}): {1}", "Bağlantı hatası ({0}): {1}"],
  "mesaj.surucu-hazir": ["Oracle driver ready (v{0}{1})", "Oracle sürücüsü hazır (v{0}{1})"],
  "mesaj.surucu-thin": [", no Instant Client needed", ", Instant Client gerekmez"],
  "mesaj.surucu-thick": [", thick mode / Instant Client {0}", ", thick mod / Instant Client {0}"],
  "mesaj.surucu-thick-hatasi": ["Thick mode could not start ({0}) — continuing in thin mode. Check the Instant Client folder in Settings → Data.", "Thick mod başlatılamadı ({0}) — thin modla devam ediliyor. Ayarlar → Veri'deki Instant Client dizinini kontrol et."],
  "mesaj.sidecar-hatasi": ["Driver error: {0}", "Sürücü hatası: {0}"],
  "mesaj.tanim-yok": ["Definition not found: {0}", "Tanım bulunamadı: {0}"],
  "mesaj.dosya-acma-hatasi": ["Open error: {0}", "Açma hatası: {0}"],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
