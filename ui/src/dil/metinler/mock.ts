// Texts the built-in fake back end answers with, worded like the real core's.
const metinler = {
  "mock.magaza-ozet-tutmuyor": ["The downloaded file's SHA-256 does not match the catalogue (expected {0}, got {1}); the file was deleted and setup was not started", "İndirilen dosyanın SHA-256 özeti katalogdakiyle tutmuyor (beklenen {0}, gelen {1}); dosya silindi, kurulum başlatılmadı"], // texts taken from the core's magaza.ozet-tutmuyor
  "mock.sqlite": ["SQLite is healthy: {0} rows, {1}", "SQLite sağlam: {0} kayıt, {1}"], // texts taken from the core's cekirdek.sqlite-saglam
  "mock.putline-1": ["Hello from DBMS_OUTPUT", "DBMS_OUTPUT'tan merhaba"], // draft wording, both texts
  "mock.putline-2": ["Second line of output", "Çıktının ikinci satırı"], // draft wording, both texts
  "mock.kill": ["Session {0},{1} has been killed", "Oturum {0},{1} sonlandırıldı"], // texts taken from the core's dba.kill-tamam
  "mock.kilitli-objeler-yetkisiz": ["Locked objects could not be read — v$locked_object or dba_lock requires SELECT_CATALOG_ROLE or SYS/SYSDBA.", "Kilitli objeler okunamadı — v$locked_object ya da dba_lock için SELECT_CATALOG_ROLE veya SYS/SYSDBA gerekir."], // texts taken from the core's dba.kilitli-objeler-yetkisiz
  "mock.git-okunamadi": ["Git status could not be read: {0}", "Git durumu okunamadı: {0}"], // draft wording, both texts
  "mock.git-guncellendi": ["Working tree updated from the remote.", "Çalışma ağacı uzak depodan güncellendi."], // draft wording, both texts
  "mock.tns-yok": ["tnsnames.ora not found — set the file path in the form (TNS_ADMIN and ~/tnsnames.ora are also searched)", "tnsnames.ora bulunamadı — formda dosya yolunu belirt (TNS_ADMIN, ~/tnsnames.ora da aranır)"], // texts taken from the core's tns.aranan-yerlerde-yok
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
