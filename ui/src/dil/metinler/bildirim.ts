// Texts of the notification cards, above all the Git change notices.
const metinler = {
  "bildirim.ayrinti": ["Details", "Ayrıntı"],
  "bildirim.git-oto-hata-baslik": ["Git auto-sync failed", "Git otomatik senkronu başarısız"], // not given: English and Turkish
  "bildirim.git-oto-stage": ["{0} file(s) staged", "{0} dosya stage edildi"], // not given: English and Turkish
  "bildirim.git-oto-commit": ["Committed {0}", "{0} commit edildi"], // not given: English and Turkish
  "bildirim.git-oto-push": ["Committed and pushed {0}", "{0} commit edilip push edildi"], // not given: English and Turkish
  "bildirim.git-oto-hata-stage": ["Staging failed: {0}", "Stage başarısız: {0}"], // not given: English and Turkish
  "bildirim.git-oto-hata-commit": ["Commit failed: {0}", "Commit başarısız: {0}"], // not given: English and Turkish
  "bildirim.git-oto-hata-push": ["Push failed: {0}", "Push başarısız: {0}"], // not given: English and Turkish
  "bildirim.git-oto-baska-staged": ["Not committed: {0} other file(s) are already staged — commit or unstage them first", "Commit edilmedi: {0} başka dosya zaten stage'de — önce onları commit et ya da stage'den çıkar"], // not given: English and Turkish
  "bildirim.git-oto-remote-yok": ["Not pushed: the project has no remote", "Push edilmedi: projenin remote'u yok"], // not given: English and Turkish
  "bildirim.git-mesaj": ["Git ({0}): {1}", "Git ({0}): {1}"], // not given: Turkish
  "bildirim.git-baslik": ["Database objects changed", "Veritabanı objeleri değişti"], // not given: English and Turkish
  "bildirim.git-tek-metin": ["changed — tracked in {0}", "değişti — {0} içinde izleniyor"], // not given: English and Turkish
  "bildirim.git-grup-metin": ["{0} tracked objects changed", "{0} izlenen obje değişti"], // not given: English and Turkish
  "bildirim.git-incele": ["Review", "İncele"], // not given: English and Turkish
  "bildirim.git-commit-push": ["Commit and push", "Commit ve push"], // not given: English and Turkish
  "bildirim.git-gonderiliyor": ["Pushing…", "Gönderiliyor…"], // not given: English and Turkish
  "bildirim.git-sonra": ["Later", "Sonra"], // not given: English and Turkish
  "bildirim.git-otomatik-commit-mesaj": ["Auto sync: {0} tracked object(s) updated", "Otomatik senkron: {0} izlenen obje güncellendi"], // not given: Turkish
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
