// Confirmation texts that protect open transactions, running queries and unsaved work.
const metinler = {
  "islem.baslik": ["Uncommitted transaction", "Commit edilmemiş işlem"],
  "islem.kosan-baslik": ["Query still running", "Koşan sorgu var"],
  "islem.cik-kosan": ["Quit anyway (stop the query)", "Yine de çık (sorguyu kes)"],
  "islem.onay-baslik": ["Confirmation", "Onay"], // draft wording, both texts
  "islem.kaydedilmemis-baslik": ["Unsaved changes", "Kaydedilmemiş değişiklik"],
  "islem.derlenmemis-baslik": ["Uncompiled changes", "Derlenmemiş değişiklik"],
  "islem.kosuyor-baslik": ["Query is running", "Sorgu koşuyor"], // draft wording, both texts
  "islem.kaynak-kirli-mesaj": ["\"{0}\" has uncompiled changes. Closing the tab discards them.", "\"{0}\" içinde derlenmemiş değişiklikler var. Sekmeyi kapatırsan bunlar atılır."], // draft wording, both texts (written from a description)
  "islem.kaynak-kirli-kapat": ["Close without compiling", "Derlemeden kapat"],
  "islem.toplu-kirli-mesaj": ["These tabs have unsaved changes: {0}", "Bu sekmelerde kaydedilmemiş değişiklikler var: {0}"], // draft wording, both texts
  "islem.toplu-kirli-kapat": ["Close without saving", "Kaydetmeden kapat"], // draft wording, both texts
  "islem.toplu-kaydet-iptal": ["\"{0}\" could not be saved — the remaining tabs were not closed", "\"{0}\" kaydedilemedi — kalan sekmeler kapatılmadı"], // draft wording, both texts
  "islem.toplu-kaynak-acik": ["Source tabs with uncompiled changes stay open: {0}", "Derlenmemiş değişikliği olan kaynak sekmeleri açık kaldı: {0}"], // draft wording, both texts
  "islem.sekme-mesaj": ["This worksheet's session has an uncommitted transaction. Commit or roll it back before closing.", "Bu worksheet'in oturumunda commit edilmemiş işlem var. Kapatmadan önce commit ya da rollback et."], // draft wording, both texts
  "islem.commit-kapat": ["Commit and close", "Commit et ve kapat"], // draft wording, the Turkish
  "islem.rollback-kapat": ["Roll back and close", "Rollback yap ve kapat"], // draft wording, the Turkish
  "islem.baglanti-kapat-baslik": ["Close {0}?", "{0} kapatılsın mı?"], // draft wording, the Turkish
  "islem.baglanti-ws-mesaj": ["{0} worksheet(s) use {1} and will be left without a connection.", "{0} worksheet {1} bağlantısını kullanıyor ve bağlantısız kalacak."], // draft wording, the Turkish
  "islem.baglanti-kapat": ["Close connection", "Bağlantıyı kapat"], // draft wording, the Turkish
  "islem.baglanti-mesaj": ["{0} worksheet session(s) on {1} hold uncommitted transactions. Closing the connection rolls them back.", "{1} üzerindeki {0} worksheet oturumunda commit edilmemiş işlem var. Bağlantıyı kapatmak bunları geri alır."], // draft wording, both texts (written from a description)
  "islem.yine-kapat": ["Close anyway (roll back)", "Yine de kapat (rollback)"], // draft wording, the Turkish
  "islem.baglanti-yenile-mesaj": ["{0} worksheet session(s) on {1} hold uncommitted transactions. Reconnecting rolls them back.", "{1} üzerindeki {0} worksheet oturumunda commit edilmemiş işlem var. Yeniden bağlanmak bunları geri alır."], // draft wording, both texts
  "islem.yine-yenile": ["Reconnect anyway (roll back)", "Yine de yeniden bağlan (rollback)"], // draft wording, the Turkish
  "islem.cikis-kosan": ["{0} query(ies) are still running. Quitting stops them.", "{0} sorgu hâlâ koşuyor. Çıkış bunları keser."],
  "islem.cikis-mesaj": ["There are uncommitted transactions in {0} session(s). Quitting rolls them back.", "{0} oturumda commit edilmemiş işlem var. Çıkış bunları geri alır."],
  "islem.cik": ["Quit anyway (roll back)", "Yine de çık (rollback)"],
  "islem.cikis-kaydedilmemis-baslik": ["Unsaved changes", "Kaydedilmemiş değişiklik"],
  "islem.cikis-debug-baslik": ["Debug session running", "Debug oturumu sürüyor"],
  "islem.cikis-dosyalar": ["Not saved: {0}. Quitting without saving loses these changes.", "Kaydedilmedi: {0}. Kaydetmeden çıkarsan bu değişiklikler kaybolur."],
  "islem.cikis-debug": ["A debug session is running on {0}. Quitting stops it.", "{0} üzerinde bir debug oturumu sürüyor. Çıkış onu durdurur."],
  "islem.kaydet-ve-cik": ["Save and quit", "Kaydet ve çık"],
  "islem.cik-kaydetmeden": ["Quit without saving", "Kaydetmeden çık"],
  "islem.cik-debug": ["Quit anyway (stop debugging)", "Yine de çık (debug'ı durdur)"],
  "islem.atlandi": ["\"{0}\" was not closed — its session has an uncommitted transaction", "\"{0}\" kapatılmadı — oturumunda commit edilmemiş işlem var"], // draft wording, both texts
  "islem.kosuyor-mesaj": ["A query is still running in this worksheet. Closing the tab stops it.", "Bu worksheet'te hâlâ bir sorgu koşuyor. Sekmeyi kapatmak onu keser."], // draft wording, both texts
  "islem.kosuyor-kapat": ["Stop and close", "Kes ve kapat"], // draft wording, both texts
  "islem.kirli-mesaj": ["This worksheet has unsaved changes. Save it before closing?", "Bu worksheet'te kaydedilmemiş değişiklikler var. Kapatmadan önce kaydedilsin mi?"], // draft wording, both texts
  "islem.kirli-kaydet-kapat": ["Save and close", "Kaydet ve kapat"], // draft wording, both texts
  "islem.kirli-kapat": ["Close without saving", "Kaydetmeden kapat"], // draft wording, both texts
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
