// Connection manager window: the list, the connection form, test, password change, import and export.
const metinler = {
  "by.at-baslik": ["Discard unsaved changes?", "Kaydedilmemiş değişiklikler atılsın mı?"], // draft wording, both texts
  "by.at-aciklama": ["This connection has unsaved changes. Save them first, or discard them?", "Bu bağlantıda kaydedilmemiş değişiklikler var. Önce kaydedilsin mi, yoksa atılsın mı?"], // draft wording, both texts
  "by.at": ["Discard", "At"], // draft wording, both texts
  "by.kayit-kapanista-dustu": ["{0} could not be saved after the connection manager closed: {1}", "{0}, bağlantı yöneticisi kapandıktan sonra kaydedilemedi: {1}"], // draft wording, both texts
  "by.baslik": ["Connections", "Bağlantılar"], // draft wording, both texts
  "by.yeni": ["+ New connection", "+ Yeni bağlantı"], // draft wording, both texts
  "by.yeni-baslik": ["New connection", "Yeni bağlantı"], // draft wording, both texts
  "by.ad": ["Name", "Ad"], // draft wording, both texts
  "by.liste-hata": ["Could not load the saved connections: {0}", "Kayıtlı bağlantılar yüklenemedi: {0}"], // draft wording, both texts
  "by.ad-gerekli": ["Enter a name", "Bir ad gir"], // draft wording, both texts
  "by.host-gerekli": ["Enter the host", "Host'u gir"], // draft wording, both texts
  "by.servis-gerekli": ["Enter the service name or SID", "Servis adını ya da SID'i gir"], // draft wording, both texts
  "by.grup": ["Group", "Grup"], // draft wording, both texts
  "by.ileri": ["More options", "Diğer seçenekler"], // draft wording, both texts
  "by.grup-ipucu": ["Pick an existing group or type a new one", "Var olan bir grubu seç ya da yenisini yaz"], // draft wording, both texts
  "by.tur": ["Connection type", "Bağlantı türü"], // draft wording, both texts
  "by.tur-servis": ["Service name", "Servis adı"], // draft wording, both texts
  "by.tur-sid": ["SID", "SID"], // draft wording, both texts
  "by.tur-tns": ["TNS alias", "TNS alias"], // draft wording, both texts
  "by.tur-ozel": ["Custom connect string", "Özel bağlantı dizesi"], // draft wording, both texts
  "by.host": ["Host", "Host"], // draft wording, both texts
  "by.port": ["Port", "Port"], // draft wording, both texts
  "by.servis": ["Service name", "Servis adı"], // draft wording, both texts
  "by.sid": ["SID", "SID"], // draft wording, both texts
  "by.tns-yol": ["tnsnames.ora path", "tnsnames.ora yolu"], // draft wording, both texts
  "by.tns-yol-not": ["A file or its folder; empty: TNS_ADMIN, ORACLE_HOME/network/admin and your home folder are searched", "Dosya ya da klasörü; boşsa TNS_ADMIN, ORACLE_HOME/network/admin ve ev klasörün aranır"], // draft wording, both texts
  "by.tns-alias": ["Alias", "Alias"], // draft wording, both texts
  "by.tns-sec": ["Choose an alias…", "Alias seç…"], // draft wording, both texts
  "by.tns-elle": ["No alias found in the file — type it", "Dosyada alias bulunamadı — elle yaz"], // draft wording, both texts
  "by.tns-dosya": ["read from {0}", "{0} dosyasından okundu"], // draft wording, both texts
  "by.dize": ["Connect string", "Bağlantı dizesi"], // draft wording, both texts
  "by.dize-not": ["An Easy Connect string (host:port/service) or a full descriptor (DESCRIPTION=…)", "Easy Connect dizesi (host:port/servis) ya da tam tanım (DESCRIPTION=…)"], // draft wording, both texts
  "by.kullanici": ["User", "Kullanıcı"], // draft wording, both texts
  "by.kullanici-not": ["Empty: ZEDEZU", "Boş: ZEDEZU"], // draft wording, both texts
  "by.kullanici-ornek": ["e.g. HR", "ör. HR"], // draft wording, both texts
  "by.sifre": ["Password", "Şifre"], // draft wording, both texts
  "by.sifre-not": ["Leave empty to keep the stored password", "Kayıtlı şifreyi korumak için boş bırak"], // draft wording, both texts
  "by.sifre-degistir": ["Change password…", "Şifre değiştir…"], // draft wording, both texts
  "by.ortam": ["Environment", "Ortam"], // draft wording, both texts
  "by.rol": ["Role", "Rol"], // draft wording, both texts
  "by.rol-normal": ["Normal", "Normal"], // draft wording, both texts
  "by.kaydet": ["Save", "Kaydet"], // draft wording, both texts
  "by.baglan": ["Connect", "Bağlan"], // draft wording, both texts
  "by.sil": ["Delete", "Sil"], // draft wording, both texts
  "by.diger": ["More ▾", "Diğer ▾"], // draft wording, both texts
  "by.cogalt": ["Duplicate", "Çoğalt"], // draft wording, both texts
  "by.test-et": ["Test", "Test et"], // draft wording, both texts
  "by.test-ediliyor": ["Testing…", "Test ediliyor…"], // draft wording, both texts
  "by.test-basarili": ["Connection successful{0}", "Bağlantı başarılı{0}"], // draft wording, both texts
  "by.cogalt-once-kaydet": ["Save the connection before duplicating it", "Çoğaltmadan önce bağlantıyı kaydet"], // draft wording, both texts
  "by.ice-aktar": ["Import…", "İçe aktar…"], // draft wording, both texts
  "by.ice-aktar-ediliyor": ["Importing…", "İçe aktarılıyor…"], // draft wording, both texts
  "by.ice-aktar-ozet": ["{0} imported, {1} skipped", "{0} içe aktarıldı, {1} atlandı"], // draft wording, both texts
  "by.ice-aktar-parola-sor": ["The file holds encrypted passwords. Enter the passphrase it was exported with to import them too.", "Dosyada şifrelenmiş parolalar var. Onları da almak için dışa aktarılırken verilen parolayı gir."], // draft wording, both texts
  "by.ice-aktar-parola-yer-tutucu": ["Export passphrase", "Dışa aktarma parolası"], // draft wording, both texts
  "by.ice-aktar-parola-aktar": ["Import with passwords", "Şifrelerle içe aktar"], // draft wording, both texts
  "by.ice-aktar-parola-atla": ["Import without passwords", "Şifresiz içe aktar"], // draft wording, both texts
  "by.ice-aktar-parola-yanlis": ["Wrong passphrase — no password could be decrypted; the connections were imported without passwords.", "Parola yanlış — hiçbir şifre çözülemedi; bağlantılar şifresiz içe aktarıldı."], // draft wording, both texts
  "by.ice-aktar-ozet-sifreli": ["{0} imported, {1} skipped, {2} with password", "{0} içe aktarıldı, {1} atlandı, {2} tanesi şifreli"], // draft wording, both texts
  "by.sifre-degistir-eylem": ["Change password", "Şifreyi değiştir"], // draft wording, both texts
  "by.sifre-degistir-eski": ["Current password", "Mevcut şifre"], // draft wording, both texts
  "by.sifre-eski-gerekli": ["Enter the current password", "Mevcut şifreyi gir"], // draft wording, both texts
  "by.sifre-degistir-yeni": ["New password", "Yeni şifre"], // draft wording, both texts
  "by.sifre-degistir-tekrar": ["New password again", "Yeni şifre (tekrar)"], // draft wording, both texts
  "by.sifre-degistir-uygula": ["Change", "Değiştir"], // draft wording, both texts
  "by.sifre-degistir-iptal": ["Cancel", "Vazgeç"], // draft wording, both texts
  "by.sifre-degisti": ["Password changed", "Şifre değiştirildi"], // draft wording, both texts
  "by.sifre-uyusmuyor": ["The new passwords do not match", "Yeni şifreler aynı değil"], // draft wording, both texts
  "by.yeni-sifre-gerekli": ["The password has expired (ORA-28001) — enter a new one to connect", "Şifrenin süresi doldu (ORA-28001) — bağlanmak için yeni bir şifre gir"], // draft wording, both texts
  "by.ara": ["Search connections…", "Bağlantı ara…"], // draft wording, both texts
  "by.coklu": ["Select several", "Çoklu seçim"], // draft wording, both texts
  "by.coklu-kisa": ["Multi-select", "Çoklu"], // draft wording, both texts
  "by.coklu-ipucu": ["Select several connections to group, export or delete them together", "Birden çok bağlantıyı seçip birlikte grupla, dışa aktar ya da sil"], // draft wording, both texts
  "by.tumunu-sec": ["Select all", "Tümünü seç"], // draft wording, both texts
  "by.bitti": ["Done", "Bitti"], // draft wording, both texts
  "by.grup-kimlik": ["Identity", "Kimlik"], // draft wording, both texts
  "by.grup-sunucu": ["Server", "Sunucu"], // draft wording, both texts
  "by.grup-kimlik-bilgileri": ["Credentials", "Kimlik bilgileri"], // draft wording, both texts
  "by.grup-gelismis": ["Advanced", "Gelişmiş"], // draft wording, both texts
  "by.gelismis-kisa": ["Advanced", "Gelişmiş"], // draft wording, both texts
  "by.gelismis-ipucu": ["Connect as SYSDBA or SYSOPER", "SYSDBA ya da SYSOPER olarak bağlan"], // draft wording, both texts
  "by.ortam-ipucu": ["PROD connections ask for confirmation before connecting and before changes", "PROD bağlantıları bağlanmadan ve değişiklikten önce onay ister"], // draft wording, both texts
  "by.grup-aciklama": ["Optional — connections of one group are listed together", "İsteğe bağlı — aynı gruptaki bağlantılar birlikte listelenir"], // draft wording, both texts
  "by.sifre-ipucu": ["Kept only in the system keychain, never in the connection file", "Yalnız sistem anahtarlığında tutulur, bağlantı dosyasına hiç yazılmaz"], // draft wording, both texts
  "by.kullanici-ipucu": ["Proxy login: user[target_schema]", "Proxy girişi: kullanici[hedef_sema]"], // draft wording, both texts
  "by.sil-onay": ["Delete this connection? Its stored password is removed too.", "Bu bağlantı silinsin mi? Kayıtlı şifresi de silinir."], // draft wording, both texts
  "by.sil-evet": ["Delete", "Sil"], // draft wording, both texts
  "by.kaydedilmedi": ["not saved", "kaydedilmedi"], // draft wording, both texts
  "by.bagli": ["connected", "bağlı"], // draft wording, both texts
  "by.kaydedilmemis-degisiklik": ["unsaved changes", "kaydedilmemiş değişiklik"], // draft wording, both texts
  "by.yeni-kisa": ["New", "Yeni"], // draft wording, both texts
  "by.ice-aktar-kisa": ["Import", "İçe aktar"], // draft wording, both texts
  "by.disa-aktar": ["Export…", "Dışa aktar…"], // draft wording, both texts
  "by.disa-aktar-kisa": ["Export all", "Tümünü dışa aktar"], // draft wording, both texts
  "by.disa-aktar-ozet": ["{0} connection(s) exported to {1} (without passwords)", "{0} bağlantı {1} dosyasına aktarıldı (şifresiz)"], // draft wording, both texts
  "by.toplu-disa-aktar": ["Export selected", "Seçilenleri dışa aktar"], // draft wording, both texts
  "by.yeni-sifre-baglan": ["Connect with the new password", "Yeni şifreyle bağlan"], // draft wording, both texts
  "by.baglaniyor": ["Connecting…", "Bağlanıyor…"], // draft wording, both texts
  "by.toplu-secili": ["{0} selected", "{0} seçili"], // draft wording, both texts
  "by.toplu-grup-yer-tutucu": ["Group name", "Grup adı"], // draft wording, both texts
  "by.toplu-grup-ata": ["Assign group", "Grup ata"], // draft wording, both texts
  "by.grupsuz": ["No group", "Grupsuz"], // draft wording, both texts
  "by.toplu-sil": ["Delete selected", "Seçilenleri sil"], // draft wording, both texts
  "by.toplu-sil-onay": ["Delete {0} connection(s)? Their stored passwords are removed too.", "{0} bağlantı silinsin mi? Kayıtlı şifreleri de silinir."], // draft wording, both texts
  "by.toplu-sonuc": ["{0} of {1} done, {2} failed", "{1} bağlantıdan {0} tanesi tamam, {2} hata"], // draft wording, both texts
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
