// Texts of the Git folder panel on the left: the file tree, its menu, dialogs and deploy.
const metinler = {
  "gitpanel.repo-yok": ["No Git project yet — add one in Git Settings.", "Henüz Git projesi yok — Git ayarlarından ekle."], // draft wording, both texts
  "gitpanel.ayarlardan-sec": ["Open Git Settings", "Git ayarlarını aç"], // draft wording, both texts
  "gitpanel.proje": ["Project", "Proje"], // draft wording, both texts
  "gitpanel.gorunum": ["View", "Görünüm"], // draft wording, both texts
  "gitpanel.gorunum-klasor": ["Folders", "Klasörler"], // draft wording, both texts
  "gitpanel.gorunum-tur": ["By type", "Türe göre"], // draft wording, both texts
  "gitpanel.grup-plsql": ["PL/SQL", "PL/SQL"], // draft wording, both texts
  "gitpanel.grup-views": ["Views", "View'lar"], // draft wording, both texts
  "gitpanel.grup-storage": ["Storage", "Storage"], // draft wording, both texts
  "gitpanel.grup-script": ["Scripts", "Script'ler"], // draft wording, both texts
  "gitpanel.grup-diger": ["Other", "Diğer"], // draft wording, both texts
  "gitpanel.yenile": ["Refresh", "Yenile"], // draft wording, both texts
  "gitpanel.daralt": ["Collapse all", "Tümünü daralt"], // draft wording, both texts
  "gitpanel.diger": ["More", "Diğer"], // draft wording, both texts
  "gitpanel.acik-dosyayi-goster": ["Show open file", "Açık dosyayı göster"], // draft wording, both texts
  "gitpanel.degisenleri-deploy": ["Deploy changed files…", "Değişen dosyaları deploy et…"], // draft wording, the Turkish
  "gitpanel.filtre": ["Filter files…", "Dosya süz…"], // draft wording, both texts
  "gitpanel.eslesme-yok": ["No file matches", "Eşleşen dosya yok"], // draft wording, both texts
  "gitpanel.yukleniyor": ["Loading…", "Yükleniyor…"], // draft wording, both texts
  "gitpanel.kok": ["(root)", "(kök)"], // draft wording, both texts
  "gitpanel.hata": ["Git folder: {0}", "Git klasörü: {0}"], // draft wording, the Turkish
  "gitpanel.zaten-var": ["A file or folder with this name already exists.", "Bu adla bir dosya ya da klasör zaten var."], // draft wording, both texts
  "gitpanel.repo-disinda": ["The open file is not inside this project's folder.", "Açık dosya bu projenin klasöründe değil."], // draft wording, both texts
  "gitpanel.acik-dosya-yok": ["No file is open in the editor.", "Editörde açık dosya yok."], // draft wording, both texts
  "gitpanel.rozet-degisti": ["Contains changes", "Değişiklik içeriyor"], // draft wording, both texts
  "gitpanel.rozet-catisma": ["Contains conflicts", "Çakışma içeriyor"], // draft wording, both texts
  "gitpanel.ac": ["Open", "Aç"], // draft wording, both texts
  "gitpanel.yeni-dosya": ["New file…", "Yeni dosya…"], // draft wording, both texts
  "gitpanel.yeni-klasor": ["New folder…", "Yeni klasör…"], // draft wording, both texts
  "gitpanel.adlandir": ["Rename…", "Yeniden adlandır…"], // draft wording, both texts
  "gitpanel.ad-gecersiz": ["Enter a name without \"/\" or \"\\\".", "\"/\" ya da \"\\\" içermeyen bir ad gir."], // draft wording, both texts
  "gitpanel.dosya-bul": ["Find file…", "Dosya bul…"], // draft wording, both texts
  "gitpanel.yol-kopyala": ["Copy path", "Yolu kopyala"], // draft wording, both texts
  "gitpanel.explorer-goster": ["Show in file manager", "Dosya yöneticisinde göster"], // draft wording, both texts
  "gitpanel.finder-goster": ["Reveal in Finder", "Finder'da göster"], // draft wording, both texts
  "gitpanel.git-ekle": ["Git: Stage", "Git: Stage et"], // draft wording, both texts
  "gitpanel.git-commit": ["Git: Commit…", "Git: Commit…"], // draft wording, both texts
  "gitpanel.git-degisiklikler": ["Git: Show changes", "Git: Değişiklikleri göster"], // draft wording, both texts
  "gitpanel.git-diff": ["Git: Diff with HEAD", "Git: HEAD ile farkı göster"], // draft wording, both texts
  "gitpanel.git-geri-al": ["Git: Revert changes…", "Git: Değişiklikleri geri al…"], // draft wording, both texts
  "gitpanel.git-gecmis": ["Git: History", "Git: Geçmiş"], // draft wording, both texts
  "gitpanel.eklendi": ["{0} file(s) staged", "{0} dosya stage edildi"], // draft wording, both texts
  "gitpanel.silindi": ["{0} item(s) deleted", "{0} öğe silindi"], // draft wording, both texts
  "gitpanel.sil-onay": ["Delete {0}?", "{0} silinsin mi?"], // draft wording, both texts
  "gitpanel.sil-onay-cok": ["Delete {0} items?", "{0} öğe silinsin mi?"], // draft wording, both texts
  "gitpanel.geri-al-onay": ["Revert the changes of {0}? Its uncommitted changes are lost.", "{0} dosyasındaki değişiklikler geri alınsın mı? Commit edilmemiş değişiklikler kaybolur."], // draft wording, both texts
  "gitpanel.geri-alindi": ["{0} reverted", "{0} geri alındı"], // draft wording, both texts
  "gitpanel.calisma-kopyasi": ["Working copy", "Çalışma kopyası"], // draft wording, both texts
  "gitpanel.gecmis-baslik": ["History — {0}", "Geçmiş — {0}"], // draft wording, both texts
  "gitpanel.gecmis-yok": ["No commit has touched this file yet.", "Bu dosyaya dokunan commit henüz yok."], // draft wording, both texts
  "gitpanel.deploy": ["Deploy to database", "Veritabanına deploy et"], // draft wording, both texts
  "gitpanel.deploy-secilenler": ["Deploy selected", "Seçilenleri deploy et"], // draft wording, both texts
  "gitpanel.deploy-baslik": ["Deploy {0}", "Deploy: {0}"], // draft wording, both texts
  "gitpanel.deploy-baslik-cok": ["Deploy {0} files", "Deploy: {0} dosya"], // draft wording, both texts
  "gitpanel.deploy-uygun-yok": ["None of the selected files can be deployed.", "Seçilen dosyaların hiçbiri deploy edilemez."], // draft wording, both texts
  "gitpanel.deploy-baglanti-yok": ["Connect first — deploy opens a script for the active connection.", "Önce bağlan — deploy etkin bağlantı için bir script açar."], // draft wording, both texts
  "gitpanel.degisen-yok": ["No changed file that can be deployed.", "Deploy edilebilecek değişmiş dosya yok."], // draft wording, both texts
  "gitpanel.degisen-aciklama": ["Changed files to deploy to {0}:", "{0} bağlantısına deploy edilecek değişmiş dosyalar:"], // draft wording, both texts
  "gitpanel.prod-baslik": ["Deploy to PRODUCTION?", "ÜRETİM ortamına deploy edilsin mi?"], // draft wording, both texts
  "gitpanel.prod-onay": ["{0} is a production connection. {1} file(s) will be opened as a script for it.", "{0} bir ÜRETİM (PROD) bağlantısı. {1} dosya bunun için script olarak açılacak."], // draft wording, both texts
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
