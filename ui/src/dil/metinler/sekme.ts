// Texts of the tab bar and its context menu.
const metinler = {
  "sekme.panelde-goster": ["Show in Git folder", "Git klasöründe göster"],
  "sekme.bolmede-ac": ["Open in right split", "Sağ bölmede aç"],
  "sekme.tablist": ["Open tabs", "Açık sekmeler"],
  "sekme.kapat": ["Close", "Kapat"],
  "sekme.digerlerini": ["Close others", "Diğerlerini kapat"],
  "sekme.sagdakileri": ["Close tabs to the right", "Sağdakileri kapat"],
  "sekme.tumunu": ["Close all", "Tümünü kapat"],
  "sekme.yeniden-adlandir": ["Rename…", "Yeniden adlandır…"],
  "sekme.sabitle": ["Pin", "Sabitle"],
  "sekme.sabiti-kaldir": ["Unpin", "Sabiti kaldır"],
  "sekme.sabit-kapanamaz": ["\"{0}\" is pinned — unpin it first to close", "\"{0}\" sabitlenmiş — kapatmak için önce sabiti kaldırın"],
  "sekme.kapatildi-geri-al": ["{0} closed — {1} (File ▸ Reopen Closed Tab) brings it back", "{0} kapatıldı — {1} (Dosya ▸ Kapatılan Sekmeyi Geri Aç) geri getirir"],
  "sekme.geri-acildi": ["{0} reopened", "{0} geri açıldı"],
  "sekme.geri-ac-dugme": ["Reopen", "Geri aç"],
  "sekme.toplu-kapatildi-geri-al": ["{0} worksheet(s) closed — {1} (File ▸ Reopen Closed Tab) brings them back one by one", "{0} worksheet kapatıldı — {1} (Dosya ▸ Kapatılan Sekmeyi Geri Aç) her basışta birini geri getirir"],
  "sekme.geri-ac-yok": ["No closed worksheet to reopen", "Geri açılacak kapatılmış worksheet yok"],
  "sekme.sabit-atlandi": ["\"{0}\" was not closed — it is pinned", "\"{0}\" kapatılmadı — sabitlenmiş"],
  "sekme.cogalt": ["Duplicate", "Çoğalt"],
  "sekme.cogalt-baslik": ["{0} (copy)", "{0} (kopya)"],
  "sekme.utf8e-cevrildi": ["{0} holds a character that its Windows-1254 encoding cannot store, so the file was saved as UTF-8.", "{0}, Windows-1254 kodlamasının saklayamadığı bir karakter içeriyor; dosya UTF-8 olarak kaydedildi."],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
