// Texts of the Git folder panel on the left: the file tree, its menu, dialogs and deploy.
const metinler = {
  "gitpanel.repo-yok": ["No Git project yet — add one in Git Settings.", "Henüz Git projesi yok — Git ayarlarından ekle."], // not given: English and Turkish
  "gitpanel.ayarlardan-sec": ["Open Git Settings", "Git ayarlarını aç"], // not given: English and Turkish
  "gitpanel.proje": ["Project", "Proje"], // not given: English and Turkish
  "gitpanel.gorunum": ["View", "Görünüm"], // not given: English and Turkish
  "gitpanel.gorunum-klasor": ["Folders", "Klasörler"], // not given: English and Turkish
  "gitpanel.gorunum-tur": ["By type", "Türe göre"], // not given: English and Turkish
  "gitpanel.grup-plsql": ["PL/SQL", "PL/SQL"], // not given: English and Turkish
  "gitpanel.grup-views": ["Views", "View'lar"], // not given: English and Turkish
  "gitpanel.grup-storage": ["Storage", "Storage"], // not given: English and Turkish
  "gitpanel.grup-script": ["Scripts", "Script'ler"], // not given: English and Turkish
  "gitpanel.grup-diger": ["Other", "Diğer"], // not given: English and Turkish
  "gitpanel.yenile": ["Refresh", "Yenile"], // not given: English and Turkish
  "gitpanel.daralt": ["Collapse all", "Tümünü daralt"], // not given: English and Turkish
  "gitpanel.diger": ["More", "Diğer"], // not given: English and Turkish
  "gitpanel.acik-dosyayi-goster": ["Show open file", "Açık dosyayı göster"], // not given: English and Turkish
  "gitpanel.degisenleri-deploy": ["Deploy changed files…", "Değişen dosyaları deploy et…"], // not given: Turkish
  "gitpanel.filtre": ["Filter files…", "Dosya süz…"], // not given: English and Turkish
  "gitpanel.eslesme-yok": ["No file matches", "Eşleşen dosya yok"], // not given: English and Turkish
  "gitpanel.yukleniyor": ["Loading…", "Yükleniyor…"], // not given: English and Turkish
  "gitpanel.kok": ["(root)", "(kök)"], // not given: English and Turkish
  "gitpanel.hata": ["Git folder: {0}", "Git klasörü: {0}"], // not given: Turkish
  "gitpanel.zaten-var": ["A file or folder with this name already exists.", "Bu adla bir dosya ya da klasör zaten var."], // not given: English and Turkish
  "gitpanel.repo-disinda": ["The open file is not inside this project's folder.", "Açık dosya bu projenin klasöründe değil."], // not given: English and Turkish
  "gitpanel.acik-dosya-yok": ["No file is open in the editor.", "Editörde açık dosya yok."], // not given: English and Turkish
  "gitpanel.rozet-degisti": ["Contains changes", "Değişiklik içeriyor"], // not given: English and Turkish
  "gitpanel.rozet-catisma": ["Contains conflicts", "Çakışma içeriyor"], // not given: English and Turkish
  "gitpanel.ac": ["Open", "Aç"], // not given: English and Turkish
  "gitpanel.yeni-dosya": ["New file…", "Yeni dosya…"], // not given: English and Turkish
  "gitpanel.yeni-klasor": ["New folder…", "Yeni klasör…"], // not given: English and Turkish
  "gitpanel.adlandir": ["Rename…", "Yeniden adlandır…"], // not given: English and Turkish
  "gitpanel.ad-gecersiz": ["Enter a name without \"/\" or \"\\\".", "\"/\" ya da \"\\\" içermeyen bir ad gir."], // not given: English and Turkish
  "gitpanel.dosya-bul": ["Find file…", "Dosya bul…"], // not given: English and Turkish
  "gitpanel.yol-kopyala": ["Copy path", "Yolu kopyala"], // not given: English and Turkish
  "gitpanel.explorer-goster": ["Show in file manager", "Dosya yöneticisinde göster"], // not given: English and Turkish
  "gitpanel.finder-goster": ["Reveal in Finder", "Finder'da göster"], // not given: English and Turkish
  "gitpanel.git-ekle": ["Git: Stage", "Git: Stage et"], // not given: English and Turkish
  "gitpanel.git-commit": ["Git: Commit…", "Git: Commit…"], // not given: English and Turkish
  "gitpanel.git-degisiklikler": ["Git: Show changes", "Git: Değişiklikleri göster"], // not given: English and Turkish
  "gitpanel.git-diff": ["Git: Diff with HEAD", "Git: HEAD ile farkı göster"], // not given: English and Turkish
  "gitpanel.git-geri-al": ["Git: Revert changes…", "Git: Değişiklikleri geri al…"], // not given: English and Turkish
  "gitpanel.git-gecmis": ["Git: History", "Git: Geçmiş"], // not given: English and Turkish
  "gitpanel.eklendi": ["{0} file(s) staged", "{0} dosya stage edildi"], // not given: English and Turkish
  "gitpanel.silindi": ["{0} item(s) deleted", "{0} öğe silindi"], // not given: English and Turkish
  "gitpanel.sil-onay": ["Delete {0}?", "{0} silinsin mi?"], // not given: English and Turkish
  "gitpanel.sil-onay-cok": ["Delete {0} items?", "{0} öğe silinsin mi?"], // not given: English and Turkish
  "gitpanel.geri-al-onay": ["Revert the changes of {0}? Its uncommitted changes are lost.", "{0} dosyasındaki değişiklikler geri alınsın mı? Commit edilmemiş değişiklikler kaybolur."], // not given: English and Turkish
  "gitpanel.geri-alindi": ["{0} reverted", "{0} geri alındı"], // not given: English and Turkish
  "gitpanel.calisma-kopyasi": ["Working copy", "Çalışma kopyası"], // not given: English and Turkish
  "gitpanel.gecmis-baslik": ["History — {0}", "Geçmiş — {0}"], // not given: English and Turkish
  "gitpanel.gecmis-yok": ["No commit has touched this file yet.", "Bu dosyaya dokunan commit henüz yok."], // not given: English and Turkish
  "gitpanel.deploy": ["Deploy to database", "Veritabanına deploy et"], // not given: English and Turkish
  "gitpanel.deploy-secilenler": ["Deploy selected", "Seçilenleri deploy et"], // not given: English and Turkish
  "gitpanel.deploy-baslik": ["Deploy {0}", "Deploy: {0}"], // not given: English and Turkish
  "gitpanel.deploy-baslik-cok": ["Deploy {0} files", "Deploy: {0} dosya"], // not given: English and Turkish
  "gitpanel.deploy-uygun-yok": ["None of the selected files can be deployed.", "Seçilen dosyaların hiçbiri deploy edilemez."], // not given: English and Turkish
  "gitpanel.deploy-baglanti-yok": ["Connect first — deploy opens a script for the active connection.", "Önce bağlan — deploy etkin bağlantı için bir script açar."], // not given: English and Turkish
  "gitpanel.degisen-yok": ["No changed file that can be deployed.", "Deploy edilebilecek değişmiş dosya yok."], // not given: English and Turkish
  "gitpanel.degisen-aciklama": ["Changed files to deploy to {0}:", "{0} bağlantısına deploy edilecek değişmiş dosyalar:"], // not given: English and Turkish
  "gitpanel.prod-baslik": ["Deploy to PRODUCTION?", "ÜRETİM ortamına deploy edilsin mi?"], // not given: English and Turkish
  "gitpanel.prod-onay": ["{0} is a production connection. {1} file(s) will be opened as a script for it.", "{0} bir ÜRETİM (PROD) bağlantısı. {1} dosya bunun için script olarak açılacak."], // not given: English and Turkish
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
