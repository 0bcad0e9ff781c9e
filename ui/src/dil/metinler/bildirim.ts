// Texts of the notification cards, above all the Git change notices.
const metinler = {
  "bildirim.ayrinti": ["Details", "Ayrıntı"],
  "bildirim.git-oto-hata-baslik": ["Git auto-sync failed", "Git otomatik senkronu başarısız"], // draft wording, both texts
  "bildirim.git-oto-stage": ["{0} file(s) staged", "{0} dosya stage edildi"], // draft wording, both texts
  "bildirim.git-oto-commit": ["Committed {0}", "{0} commit edildi"], // draft wording, both texts
  "bildirim.git-oto-push": ["Committed and pushed {0}", "{0} commit edilip push edildi"], // draft wording, both texts
  "bildirim.git-oto-hata-stage": ["Staging failed: {0}", "Stage başarısız: {0}"], // draft wording, both texts
  "bildirim.git-oto-hata-commit": ["Commit failed: {0}", "Commit başarısız: {0}"], // draft wording, both texts
  "bildirim.git-oto-hata-push": ["Push failed: {0}", "Push başarısız: {0}"], // draft wording, both texts
  "bildirim.git-oto-baska-staged": ["Not committed: {0} other file(s) are already staged — commit or unstage them first", "Commit edilmedi: {0} başka dosya zaten stage'de — önce onları commit et ya da stage'den çıkar"], // draft wording, both texts
  "bildirim.git-oto-remote-yok": ["Not pushed: the project has no remote", "Push edilmedi: projenin remote'u yok"], // draft wording, both texts
  "bildirim.git-mesaj": ["Git ({0}): {1}", "Git ({0}): {1}"], // draft wording, the Turkish
  "bildirim.git-baslik": ["Database objects changed", "Veritabanı objeleri değişti"], // draft wording, both texts
  "bildirim.git-tek-metin": ["changed — tracked in {0}", "değişti — {0} içinde izleniyor"], // draft wording, both texts
  "bildirim.git-grup-metin": ["{0} tracked objects changed", "{0} izlenen obje değişti"], // draft wording, both texts
  "bildirim.git-incele": ["Review", "İncele"], // draft wording, both texts
  "bildirim.git-commit-push": ["Commit and push", "Commit ve push"], // draft wording, both texts
  "bildirim.git-gonderiliyor": ["Pushing…", "Gönderiliyor…"], // draft wording, both texts
  "bildirim.git-sonra": ["Later", "Sonra"], // draft wording, both texts
  "bildirim.git-otomatik-commit-mesaj": ["Auto sync: {0} tracked object(s) updated", "Otomatik senkron: {0} izlenen obje güncellendi"], // draft wording, the Turkish
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
