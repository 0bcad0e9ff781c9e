// Texts of the Git page, the Git settings window and the tracked-objects window.
const metinler = {
  "git.sekme-baslik": ["Git", "Git"], // draft wording, the Turkish
  "git.yeni-proje": ["+ New project", "+ Yeni proje"], // draft wording, both texts
  "git.ayarlara-git": ["Git Settings", "Git ayarları"], // draft wording, the Turkish
  "git.bos-liste": ["No Git project yet", "Henüz Git projesi yok"], // draft wording, both texts
  "git.detay-sec": ["Pick a project to see its details.", "Ayrıntıları görmek için bir proje seç."], // draft wording, both texts
  "git.bos-baslik": ["No Git project yet", "Henüz Git projesi yok"], // draft wording, both texts
  "git.bos-aciklama": ["A Git project binds a connection to a local repository folder: the PL/SQL objects you track are mirrored there as files.", "Git projesi bir bağlantıyı yerel bir repo klasörüne bağlar: izlediğin PL/SQL objeleri orada dosya olarak tutulur."], // draft wording, both texts
  "git.bos-ekle": ["Add a Git project", "Git projesi ekle"], // draft wording, both texts
  "git.kolon-baglanti": ["Connection", "Bağlantı"], // draft wording, both texts
  "git.kolon-klasor": ["Folder", "Klasör"], // draft wording, both texts
  "git.kolon-remote": ["Remote", "Remote"], // draft wording, both texts
  "git.kolon-owner": ["Schemas", "Şemalar"], // draft wording, both texts
  "git.kolon-auth": ["Authentication", "Kimlik doğrulama"], // draft wording, both texts
  "git.proje-sil": ["Delete project", "Projeyi sil"], // draft wording, both texts
  "git.proje-sil-onay": ["Delete git project \"{0}\"? This only removes it from tallowbracken — the local folder and its .git history are NOT deleted.", "\"{0}\" Git projesi silinsin mi? Yalnız tallowbracken'dan kaldırılır — yerel klasör ve .git geçmişi SİLİNMEZ."], // draft wording, the Turkish
  "git.senkronla": ["Sync from DB", "DB'den senkronla"], // draft wording, the Turkish
  "git.senkronluyor": ["Syncing…", "Senkronlanıyor…"], // draft wording, both texts
  "git.senkron-sonuc": ["{0} file(s) synced.", "{0} dosya senkronlandı."], // draft wording, the Turkish
  "git.durum-baslik": ["Changes", "Değişiklikler"], // draft wording, both texts
  "git.durum-bos": ["No changes", "Değişiklik yok"], // draft wording, both texts
  "git.durum-yeni": ["New", "Yeni"], // draft wording, both texts
  "git.durum-degisti": ["Modified", "Değişti"], // draft wording, both texts
  "git.durum-silindi": ["Deleted", "Silindi"], // draft wording, both texts
  "git.tumunu-sec": ["Select all", "Tümünü seç"], // draft wording, both texts
  "git.tumunu-kaldir": ["Clear selection", "Seçimi kaldır"], // draft wording, both texts
  "git.kimlik-baslik": ["Git identity needed", "Git kimliği gerekli"], // draft wording, both texts
  "git.kimlik-aciklama": ["This repository has no user.name/user.email yet. Enter the name and e-mail to sign commits with; they are saved in the repository's settings and the commit is retried.", "Bu repoda henüz user.name/user.email yok. Commit'leri imzalayacak ad ve e-postayı gir; reponun ayarlarına kaydedilir ve commit yeniden denenir."], // draft wording, both texts
  "git.kimlik-ad": ["Name (user.name)", "Ad (user.name)"], // draft wording, both texts
  "git.kimlik-eposta": ["E-mail (user.email)", "E-posta (user.email)"], // draft wording, both texts
  "git.kimlik-kaydet-dene": ["Save and retry", "Kaydet ve yeniden dene"], // draft wording, both texts
  "git.diff-baslik": ["Diff", "Fark (diff)"], // draft wording, both texts
  "git.diff-sec": ["Pick a file to see its diff", "Farkı görmek için bir dosya seç"], // draft wording, both texts
  "git.commit-mesaj-yer-tutucu": ["Commit message", "Commit mesajı"], // draft wording, both texts
  "git.commit-buton": ["Commit", "Commit"], // draft wording, both texts
  "git.commit-ediliyor": ["Committing…", "Commit ediliyor…"], // draft wording, both texts
  "git.commit-sonuc": ["Committed.", "Commit edildi."], // draft wording, both texts
  "git.push-buton": ["Push", "Push"], // draft wording, both texts
  "git.push-ediliyor": ["Pushing…", "Push ediliyor…"], // draft wording, both texts
  "git.push-onay": ["Push the local commits to the remote?", "Yerel commit'ler uzak depoya push edilsin mi?"], // draft wording, both texts
  "git.push-sonuc": ["Pushed to the remote.", "Uzak depoya push edildi."], // draft wording, both texts
  "git.push-remote-yok": ["This project has no remote URL — add one in Git Settings.", "Bu projenin remote URL'si yok — Git ayarlarından ekle."], // draft wording, both texts
  "git.dal-baslik": ["Branch", "Dal"], // draft wording, both texts
  "git.dal-gec": ["Switch to {0}", "{0} dalına geç"], // draft wording, the Turkish
  "git.dal-gecilemedi": ["Could not switch to branch {0}: {1}", "{0} dalına geçilemedi: {1}"], // draft wording, the Turkish
  "git.hata-baglanti-kapali": ["{0} is not connected — connect to it first, then sync again.", "{0} bağlı değil — önce bağlan, sonra yeniden senkronla."], // draft wording, the Turkish
  "git.hata-klasor-yok": ["Local folder not found: {0}", "Yerel klasör bulunamadı: {0}"], // draft wording, both texts (from the gist of the English)
  "git.hata-dal-bos": ["The branch has no commit yet: {0}", "Dalda henüz commit yok: {0}"], // draft wording, both texts (from the gist of the English)
  "git.klasor-yok-soru": ["The folder {0} does not exist. Create it and set up a new repository there?", "{0} klasörü yok. Oluşturulup içinde yeni bir repo kurulsun mu?"], // draft wording, both texts
  "git.depo-yok-soru": ["The folder {0} is not a Git repository. Set up a new repository there?", "{0} klasörü bir Git reposu değil. İçinde yeni bir repo kurulsun mu?"], // draft wording, both texts
  "git.klasor-olustur": ["Create and continue", "Oluştur ve devam et"], // draft wording, both texts
  "git.hata-depo-yok": ["No Git repository in the folder: {0}", "Klasörde Git reposu yok: {0}"], // draft wording, both texts (from the gist of the English)
  "git.hata-worktree": ["The branch is checked out in another linked worktree — work with it there, or switch that worktree to another branch first.", "Dal başka bir bağlı worktree'de açık — onunla orada çalış ya da önce o worktree'yi başka dala geçir."], // draft wording, both texts
  "git.hata-uzak-erisilemez": ["The remote could not be reached — check the network, the VPN and the remote URL.", "Uzak depoya ulaşılamadı — ağı, VPN'i ve remote URL'yi kontrol et."], // draft wording, both texts (from the gist of the English)
  "git.hata-kimlik": ["Authentication was rejected — check the user name, the password or token, or the SSH key.", "Kimlik doğrulama reddedildi — kullanıcı adını, şifreyi ya da token'ı veya SSH anahtarını kontrol et."], // draft wording, both texts (from the gist of the English)
  "git.hata-sir-yok": ["No password or token is stored for this project — edit the project and enter it.", "Bu proje için kayıtlı şifre ya da token yok — projeyi düzenleyip gir."], // draft wording, both texts (from the gist of the English)
  "git.hata-anahtar-yok": ["SSH key file not found: {0}", "SSH anahtar dosyası bulunamadı: {0}"], // draft wording, both texts (from the gist of the English)
  "git.hata-ssh-algoritma": ["The server's key or cipher algorithm is not supported — update the program or use the HTTPS remote.", "Sunucunun anahtar ya da şifreleme algoritması desteklenmiyor — programı güncelle ya da HTTPS remote'u kullan."], // draft wording, both texts (from the gist of the English)
  "git.hata-host-anahtari": ["The server's host key could not be verified — connect once from a terminal to accept it.", "Sunucunun host anahtarı doğrulanamadı — kabul etmek için bir kez terminalden bağlan."], // draft wording, both texts (from the gist of the English)
  "git.hata-uzak-depo-yok": ["The remote repository was not found, or you have no access to it.", "Uzak repo bulunamadı ya da erişimin yok."], // draft wording, both texts (from the gist of the English)
  "git.hata-push-geride": ["The remote has commits you don't have yet — pull first, then push.", "Uzak depoda sende olmayan commit'ler var — önce pull, sonra push yap."], // draft wording, both texts (from the gist of the English)
  "git.hata-push-red": ["The server refused the push — its reason is in the details.", "Sunucu push'u reddetti — nedeni ayrıntıda."], // draft wording, both texts (from the gist of the English)
  "git.hata-dal-adi": ["Not a valid branch name: {0}", "Geçerli bir dal adı değil: {0}"], // draft wording, both texts (from the gist of the English)
  "git.hata-dal-var": ["The branch already exists: {0}", "Dal zaten var: {0}"], // draft wording, both texts (from the gist of the English)
  "git.hata-kilitli": ["Another Git process holds the lock (index.lock) — wait for it to finish and try again.", "Kilidi (index.lock) başka bir Git işlemi tutuyor — bitmesini bekleyip yeniden dene."], // draft wording, both texts (from the gist of the English)
  "git.hata-cakisma": ["Uncommitted changes would be overwritten — commit or discard them first.", "Commit edilmemiş değişikliklerin üzerine yazılırdı — önce commit et ya da geri al."], // draft wording, both texts (from the gist of the English)
  "git.hata-bilinmeyen": ["The Git operation failed.", "Git işlemi başarısız oldu."], // draft wording, both texts
  "git.hata-ayrinti": ["Details", "Ayrıntı"], // draft wording, both texts
  "git.hata-ayrinti-ek": ["(Details: {0})", "(Ayrıntı: {0})"], // draft wording, the Turkish
  "git.hata-pull-eylem": ["Pull", "Pull"], // draft wording, both texts
  "git.form-anahtar-sec": ["Choose…", "Seç…"], // draft wording, both texts
  "git.form-hata-zorunlu": ["Name, connection and folder are required.", "Ad, bağlantı ve klasör zorunlu."], // draft wording, both texts
  "git.form-ozel-anahtar-yardim": ["Path of the private key file, e.g. ~/.ssh/id_ed25519", "Özel anahtar dosyasının yolu, ör. ~/.ssh/id_ed25519"], // draft wording, both texts
  "git.form-hata-anahtar-yok": ["Key file not found: {0}", "Anahtar dosyası bulunamadı: {0}"], // draft wording, both texts
  "git.form-uyari-sir-yok": ["No password or token entered — pushing and pulling over HTTPS will fail until one is stored.", "Şifre ya da token girilmedi — biri kaydedilene dek HTTPS üzerinden push ve pull başarısız olur."], // draft wording, both texts
  "git.durum-okunuyor": ["Reading the working tree…", "Çalışma ağacı okunuyor…"], // draft wording, both texts
  "git.durum-okunamadi": ["The working tree could not be read.", "Çalışma ağacı okunamadı."], // draft wording, both texts
  "git.hata-kapat": ["Close", "Kapat"], // draft wording, both texts
  "git.ustbar-baglanti": ["Connection: {0}", "Bağlantı: {0}"], // draft wording, the Turkish
  "git.ustbar-klasor": ["Folder: {0}", "Klasör: {0}"], // draft wording, the Turkish
  "git.push-onay-baslik": ["Push to the remote", "Uzak depoya push"], // draft wording, both texts
  "git.revert-onay-baslik": ["Revert the file", "Dosyayı geri al"], // draft wording, both texts
  "git.ustbar-rozet-dokum": ["Uncommitted changes — {0}", "Commit edilmemiş değişiklikler — {0}"], // draft wording, both texts
  "git.dal-yalniz-uzak-grup": ["Remote only", "Yalnız uzakta"], // draft wording, both texts
  "git.dal-yeni": ["+ New branch", "+ Yeni dal"], // draft wording, both texts
  "git.dal-yeni-yer-tutucu": ["New branch name", "Yeni dal adı"], // draft wording, both texts
  "git.dal-yeni-olustur": ["Create", "Oluştur"], // draft wording, both texts
  "git.dal-degistiriliyor": ["Switching branch…", "Dal değiştiriliyor…"], // draft wording, both texts
  "git.yeni-proje-baslik": ["New Git project", "Yeni Git projesi"], // draft wording, both texts
  "git.form-baglanti": ["Connection", "Bağlantı"], // draft wording, both texts
  "git.form-klasor": ["Local folder", "Yerel klasör"], // draft wording, both texts
  "git.form-klasor-sec": ["Choose…", "Seç…"], // draft wording, both texts
  "git.form-remote": ["Remote URL (optional)", "Remote URL (isteğe bağlı)"], // draft wording, both texts
  "git.form-owner": ["Schemas", "Şemalar"], // draft wording, both texts
  "git.form-owner-yukleniyor": ["Loading schemas…", "Şemalar yükleniyor…"], // draft wording, both texts
  "git.form-owner-bos": ["No schema found", "Şema bulunamadı"], // draft wording, both texts
  "git.form-auth": ["Authentication", "Kimlik doğrulama"], // draft wording, both texts
  "git.auth-ssh-dosya": ["SSH key file", "SSH anahtar dosyası"], // draft wording, both texts
  "git.auth-ssh-agent": ["SSH agent", "SSH agent"], // draft wording, both texts
  "git.auth-https": ["HTTPS user / password or token", "HTTPS kullanıcı / şifre ya da token"], // draft wording, both texts
  "git.auth-helper": ["Git credential helper", "Git credential helper"], // draft wording, both texts
  "git.form-kullanici": ["User name", "Kullanıcı adı"], // draft wording, both texts
  "git.form-ozel-anahtar": ["Private key", "Özel anahtar"], // draft wording, both texts
  "git.form-genel-anahtar": ["Public key (optional)", "Açık anahtar (isteğe bağlı)"], // draft wording, both texts
  "git.form-sir": ["Password / token", "Şifre / token"], // draft wording, both texts
  "git.form-sir-not": ["Stored in Keychain, never in the project file.", "Keychain'e kaydedilir, proje dosyasına asla yazılmaz."], // draft wording, both texts
  "git.form-hata-eksik": ["Fill in the required fields.", "Zorunlu alanları doldur."], // draft wording, both texts
  "git.form-hata-kullanici": ["A user name is required for this authentication.", "Bu kimlik doğrulama için kullanıcı adı zorunlu."], // draft wording, both texts
  "git.form-hata-anahtar": ["The private key path is required.", "Özel anahtar yolu zorunlu."], // draft wording, both texts
  "git.proje-duzenle": ["Edit", "Düzenle"], // draft wording, both texts
  "git.proje-duzenle-baslik": ["Edit Git project", "Git projesini düzenle"], // draft wording, both texts
  "git.form-ad-kilitli": ["The name of an existing project cannot be changed.", "Var olan bir projenin adı değiştirilemez."], // draft wording, both texts
  "git.form-sir-not-duzenle": ["Leave empty to keep the stored password or token.", "Kayıtlı şifreyi ya da token'ı korumak için boş bırak."], // draft wording, both texts
  "git.ayar-proje-sec-yer-tutucu": ["Project", "Proje"], // draft wording, both texts
  "git.ayar-klasor-ac": ["Open folder", "Klasörü aç"], // draft wording, both texts
  "git.ayar-test-baglanti": ["Test remote connection", "Uzak bağlantıyı test et"], // draft wording, both texts
  "git.ayar-test-ediliyor": ["Testing…", "Test ediliyor…"], // draft wording, both texts
  "git.ayar-test-basarili": ["Remote connection works.", "Uzak bağlantı çalışıyor."], // draft wording, both texts
  "git.ayar-test-basarisiz": ["Remote connection test failed: {0}", "Uzak bağlantı testi başarısız: {0}"], // draft wording, both texts
  "git.ayar-fetch": ["Fetch", "Fetch"], // draft wording, both texts
  "git.ayar-fetch-ediliyor": ["Fetching…", "Fetch ediliyor…"], // draft wording, both texts
  "git.ayar-fetch-sonuc": ["{0} ahead, {1} behind.", "{0} ileride, {1} geride."], // draft wording, the Turkish
  "git.ayar-fetch-hata": ["Fetch failed: {0}", "Fetch başarısız: {0}"], // draft wording, both texts
  "git.ayar-pull": ["Pull", "Pull"], // draft wording, both texts
  "git.ayar-pull-ediliyor": ["Pulling…", "Pull ediliyor…"], // draft wording, both texts
  "git.ayar-pull-sonuc": ["Pulled: {0}", "Pull yapıldı: {0}"], // draft wording, both texts
  "git.ayar-pull-ileri": ["fast-forward done", "fast-forward tamamlandı"],
  "git.ayar-pull-guncel": ["Already up to date.", "Zaten güncel."], // draft wording, both texts
  "git.ayar-pull-hata": ["Pull failed: {0}", "Pull başarısız: {0}"], // draft wording, both texts
  "git.form-oto-senkron": ["Sync to the repository after each compile", "Her derlemeden sonra repoya senkronla"], // draft wording, both texts
  "git.form-bildirim": ["Notify me about database changes", "Veritabanı değişikliklerini bildir"], // draft wording, both texts
  "git.form-oto-stage": ["Stage changed files automatically", "Değişen dosyaları otomatik stage et"], // draft wording, both texts
  "git.form-oto-commit": ["Commit automatically", "Otomatik commit et"], // draft wording, both texts
  "git.form-oto-push": ["Push automatically", "Otomatik push et"], // draft wording, both texts
  "git.form-ddl-poll": ["Check the database for changes every (min)", "Veritabanı değişikliklerini şu aralıkla denetle (dk)"], // draft wording, both texts
  "git.form-ddl-poll-yardim": ["Empty or 0: no background check; changes are then picked up only after compiles in this program.", "Boş ya da 0: arka planda denetim yok; değişiklikler yalnız bu programdaki derlemelerden sonra alınır."], // draft wording, both texts
  "git.form-oto-yardim": ["Automatic steps run after a change was written to the files: stage, then commit, then push.", "Otomatik adımlar bir değişiklik dosyalara yazıldıktan sonra koşar: önce stage, sonra commit, sonra push."], // draft wording, both texts
  "git.form-oto-push-remote-yok": ["Push needs a remote URL.", "Push için remote URL gerekir."], // draft wording, both texts
  "git.catisma-liste-baslik": ["CONFLICTS ({0})", "ÇAKIŞMALAR ({0})"], // draft wording, the Turkish
  "git.catisma-rozet": ["conflict", "çakışma"], // draft wording, both texts
  "git.catisma-bant": ["Some objects changed both in the database and in the repository.", "Bazı objeler hem veritabanında hem repoda değişti."], // draft wording, both texts
  "git.catisma-cozum": ["To keep the database version, use \"Sync from DB\" and commit. To keep the repository version, open the file and compile it.", "Veritabanı sürümünü korumak için \"DB'den senkronla\" ile senkronlayıp commit et. Repo sürümünü korumak için dosyayı açıp derle."], // draft wording, the Turkish
  "git.catisma-taraflar": ["Left: repository (HEAD) · Right: database", "Sol: repo (HEAD) · Sağ: veritabanı"], // draft wording, both texts
  "git.izlenen-baslik": ["Tracked objects", "İzlenen objeler"], // draft wording, both texts
  "git.izlenen-ekle-buton": ["+ Add objects", "+ Obje ekle"], // draft wording, both texts
  "git.izlenen-bos": ["No tracked objects yet.", "Henüz izlenen obje yok."], // draft wording, both texts
  "git.izlenen-editorde-ac": ["Open in editor", "Editörde aç"], // draft wording, both texts
  "git.izlenen-untrack": ["Stop tracking", "İzlemeyi bırak"], // draft wording, both texts
  "git.izlenen-tarihce": ["History", "Geçmiş"], // draft wording, both texts
  "git.izlenen-tarihce-yakinda": ["History — coming soon", "Geçmiş — yakında"], // draft wording, both texts
  "git.izlenen-senkron": ["Sync from DB", "DB'den senkronla"], // draft wording, both texts
  "git.izlenen-senkron-ediliyor": ["Syncing…", "Senkronlanıyor…"], // draft wording, both texts
  "git.izlenen-senkron-sonuc": ["{0} synced.", "{0} senkronlandı."], // draft wording, the Turkish
  "git.izlenen-ekle-baslik": ["Add tracked objects", "İzlenecek obje ekle"], // draft wording, both texts
  "git.izlenen-ara-yer-tutucu": ["Search objects…", "Obje ara…"], // draft wording, both texts
  "git.izlenen-tip-hepsi": ["All types", "Tüm tipler"], // draft wording, both texts
  "git.izlenen-owner-hepsi": ["All schemas", "Tüm şemalar"], // draft wording, both texts
  "git.izlenen-ariyor": ["Searching…", "Aranıyor…"], // draft wording, both texts
  "git.izlenen-sonuc-yok": ["No matching object.", "Eşleşen obje yok."], // draft wording, both texts
  "git.izlenen-zaten": ["already tracked", "zaten izleniyor"], // draft wording, both texts
  "git.izlenen-track-buton": ["Track objects ({0})", "Objeleri izle ({0})"], // draft wording, the Turkish
  "git.izlenen-track-ediliyor": ["Adding…", "Ekleniyor…"], // draft wording, both texts
  "git.izlenen-eklendi": ["{0} object(s) added to tracking.", "{0} obje izlemeye eklendi."], // draft wording, both texts
  "git.ustbar-rozet-ipucu": ["{0} uncommitted change(s) in Git", "Git'te {0} commit edilmemiş değişiklik"], // draft wording, both texts
  "git.g2-db-okunuyor": ["reading DB…", "DB okunuyor…"], // draft wording, both texts
  "git.g2-db-okunuyor-ipucu": ["Comparing the tracked objects with the database", "İzlenen objeler veritabanıyla karşılaştırılıyor"], // draft wording, both texts
  "git.g2-db-okunamadi": ["DB status could not be read", "DB durumu okunamadı"], // draft wording, both texts
  "git.g1-yenile": ["Refresh", "Yenile"], // draft wording, both texts
  "git.g1-yenile-ipucu": ["Reread branch, changes and remote status", "Dalı, değişiklikleri ve uzak durumu yeniden oku"], // draft wording, both texts
  "git.g1-ara": ["Filter files…", "Dosya süz…"], // draft wording, both texts
  "git.g1-ara-yok": ["No file matches the filter.", "Süzgece uyan dosya yok."], // draft wording, both texts
  "git.g1-push-yok": ["Nothing to push.", "Push edilecek bir şey yok."], // draft wording, both texts
  "git.g1-fetch-guncel": ["Up to date with the remote.", "Uzak depoyla güncel."], // draft wording, both texts
  "git.g1-fetch-mesaj": ["Fetch: {0}", "Fetch: {0}"], // draft wording, the Turkish
  "git.g1-commit-push-onay-baslik": ["Commit & Push", "Commit & Push"], // draft wording, both texts
  "git.g1-commit-push-onay": ["{0} file(s) will be committed and pushed to the remote of \"{1}\".", "{0} dosya commit edilip \"{1}\" projesinin uzak deposuna push edilecek."], // draft wording, the Turkish
  "git.g1-revert-yeni-onay": ["This is a new file — reverting deletes it from the working folder.", "Bu yeni bir dosya — geri almak onu çalışma klasöründen siler."], // draft wording, both texts
  "git.g1-revert-yeni-buton": ["Delete file", "Dosyayı sil"], // draft wording, both texts
  "git.g1-yeni-dosya": ["New file — not in HEAD yet", "Yeni dosya — HEAD'de henüz yok"], // draft wording, both texts
  "git.g1-silinen-dosya": ["Deleted file — only in HEAD", "Silinen dosya — yalnız HEAD'de"], // draft wording, both texts
  "git.g1-son-db-yok": ["unknown", "bilinmiyor"], // draft wording, both texts
  "git.g1-izlenmiyor": ["not a tracked object", "izlenen bir obje değil"], // draft wording, both texts
  "git.g1-izlenen-ara": ["Filter objects…", "Obje süz…"], // draft wording, both texts
  "git.g1-izlenen-ara-yok": ["No object matches the filter.", "Süzgece uyan obje yok."], // draft wording, both texts
  "git.ustbar-degisiklik": ["{0} changes", "{0} değişiklik"], // draft wording, the Turkish
  "git.temiz": ["✓ Working tree clean", "✓ Çalışma ağacı temiz"], // draft wording, the Turkish
  "git.changes-baslik": ["CHANGES ({0})", "DEĞİŞİKLİKLER ({0})"], // draft wording, the Turkish
  "git.staged-baslik": ["STAGED CHANGES ({0})", "STAGE EDİLENLER ({0})"], // draft wording, the Turkish
  "git.stage-buton": ["Stage", "Stage"], // draft wording, both texts
  "git.unstage-buton": ["Unstage", "Unstage"], // draft wording, both texts
  "git.stage-all": ["Stage All", "Tümünü stage et"], // draft wording, the Turkish
  "git.unstage-all": ["Unstage All", "Tümünü unstage et"], // draft wording, the Turkish
  "git.tracked-ozet-baslik": ["Tracked Objects ({0})", "İzlenen objeler ({0})"], // draft wording, the Turkish
  "git.tracked-ozet-yonet": ["Manage…", "Yönet…"], // draft wording, both texts
  "git.tracked-ozet-bos": ["No tracked objects", "İzlenen obje yok"], // draft wording, both texts
  "git.diff-secilmedi": ["Pick a file on the left to see its diff.", "Farkı görmek için soldan bir dosya seç."], // draft wording, both texts
  "git.diff-meta-obje": ["Object: {0}", "Obje: {0}"], // draft wording, both texts
  "git.diff-meta-tip": ["Type: {0}", "Tip: {0}"], // draft wording, both texts
  "git.diff-meta-son-db": ["Last DB change: {0}", "Son DB değişikliği: {0}"], // draft wording, both texts
  "git.diff-meta-bilinmiyor": ["unknown", "bilinmiyor"], // draft wording, both texts
  "git.diff-meta-dosya": ["File: {0}", "Dosya: {0}"], // draft wording, both texts
  "git.diff-obje-ac": ["Open object", "Objeyi aç"], // draft wording, both texts
  "git.diff-revert": ["Revert", "Geri al"], // draft wording, both texts
  "git.diff-revert-onay": ["Discard the changes of this file? It goes back to its HEAD version.", "Bu dosyadaki değişiklikler atılsın mı? Dosya HEAD sürümüne döner."], // draft wording, both texts
  "git.diff-revert-sonuc": ["Changes discarded — the file is back at its HEAD version.", "Değişiklikler atıldı — dosya HEAD sürümüne döndü."], // draft wording, both texts
  "git.catisma-baslik": ["Conflict: changed in the database and in the repository", "Çakışma: hem veritabanında hem repoda değişti"], // draft wording, both texts
  "git.catisma-aciklama": ["The object was changed in the database after its last sync, and its file was changed in the repository too.", "Obje son senkrondan sonra veritabanında değişti, dosyası da repoda değişti."], // draft wording, both texts
  "git.commit-push-buton": ["Commit & Push", "Commit & Push"], // draft wording, both texts
  "git.commit-push-ediliyor": ["Committing and pushing…", "Commit ve push ediliyor…"], // draft wording, both texts
  "git.commit-push-sonuc": ["Committed and pushed.", "Commit ve push edildi."], // draft wording, both texts
  "git.stage-once-uyari": ["Nothing staged — stage the files you want to commit.", "Stage edilmiş bir şey yok — commit etmek istediğin dosyaları stage et."], // draft wording, both texts
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
