// Connection manager window: the list, the connection form, test, password change, import and export.
const metinler = {
  "by.at-baslik": ["Discard unsaved changes?", "Kaydedilmemiş değişiklikler atılsın mı?"], // not given: English and Turkish
  "by.at-aciklama": ["This connection has unsaved changes. Save them first, or discard them?", "Bu bağlantıda kaydedilmemiş değişiklikler var. Önce kaydedilsin mi, yoksa atılsın mı?"], // not given: English and Turkish
  "by.at": ["Discard", "At"], // not given: English and Turkish
  "by.kayit-kapanista-dustu": ["{0} could not be saved after the connection manager closed: {1}", "{0}, bağlantı yöneticisi kapandıktan sonra kaydedilemedi: {1}"], // not given: English and Turkish
  "by.baslik": ["Connections", "Bağlantılar"], // not given: English and Turkish
  "by.yeni": ["+ New connection", "+ Yeni bağlantı"], // not given: English and Turkish
  "by.yeni-baslik": ["New connection", "Yeni bağlantı"], // not given: English and Turkish
  "by.ad": ["Name", "Ad"], // not given: English and Turkish
  "by.liste-hata": ["Could not load the saved connections: {0}", "Kayıtlı bağlantılar yüklenemedi: {0}"], // not given: English and Turkish
  "by.ad-gerekli": ["Enter a name", "Bir ad gir"], // not given: English and Turkish
  "by.host-gerekli": ["Enter the host", "Host'u gir"], // not given: English and Turkish
  "by.servis-gerekli": ["Enter the service name or SID", "Servis adını ya da SID'i gir"], // not given: English and Turkish
  "by.grup": ["Group", "Grup"], // not given: English and Turkish
  "by.ileri": ["More options", "Diğer seçenekler"], // not given: English and Turkish
  "by.grup-ipucu": ["Pick an existing group or type a new one", "Var olan bir grubu seç ya da yenisini yaz"], // not given: English and Turkish
  "by.tur": ["Connection type", "Bağlantı türü"], // not given: English and Turkish
  "by.tur-servis": ["Service name", "Servis adı"], // not given: English and Turkish
  "by.tur-sid": ["SID", "SID"], // not given: English and Turkish
  "by.tur-tns": ["TNS alias", "TNS alias"], // not given: English and Turkish
  "by.tur-ozel": ["Custom connect string", "Özel bağlantı dizesi"], // not given: English and Turkish
  "by.host": ["Host", "Host"], // not given: English and Turkish
  "by.port": ["Port", "Port"], // not given: English and Turkish
  "by.servis": ["Service name", "Servis adı"], // not given: English and Turkish
  "by.sid": ["SID", "SID"], // not given: English and Turkish
  "by.tns-yol": ["tnsnames.ora path", "tnsnames.ora yolu"], // not given: English and Turkish
  "by.tns-yol-not": ["A file or its folder; empty: TNS_ADMIN, ORACLE_HOME/network/admin and your home folder are searched", "Dosya ya da klasörü; boşsa TNS_ADMIN, ORACLE_HOME/network/admin ve ev klasörün aranır"], // not given: English and Turkish
  "by.tns-alias": ["Alias", "Alias"], // not given: English and Turkish
  "by.tns-sec": ["Choose an alias…", "Alias seç…"], // not given: English and Turkish
  "by.tns-elle": ["No alias found in the file — type it", "Dosyada alias bulunamadı — elle yaz"], // not given: English and Turkish
  "by.tns-dosya": ["read from {0}", "{0} dosyasından okundu"], // not given: English and Turkish
  "by.dize": ["Connect string", "Bağlantı dizesi"], // not given: English and Turkish
  "by.dize-not": ["An Easy Connect string (host:port/service) or a full descriptor (DESCRIPTION=…)", "Easy Connect dizesi (host:port/servis) ya da tam tanım (DESCRIPTION=…)"], // not given: English and Turkish
  "by.kullanici": ["User", "Kullanıcı"], // not given: English and Turkish
  "by.kullanici-not": ["Empty: ZEDEZU", "Boş: ZEDEZU"], // not given: English and Turkish
  "by.kullanici-ornek": ["e.g. HR", "ör. HR"], // not given: English and Turkish
  "by.sifre": ["Password", "Şifre"], // not given: English and Turkish
  "by.sifre-not": ["Leave empty to keep the stored password", "Kayıtlı şifreyi korumak için boş bırak"], // not given: English and Turkish
  "by.sifre-degistir": ["Change password…", "Şifre değiştir…"], // not given: English and Turkish
  "by.ortam": ["Environment", "Ortam"], // not given: English and Turkish
  "by.rol": ["Role", "Rol"], // not given: English and Turkish
  "by.rol-normal": ["Normal", "Normal"], // not given: English and Turkish
  "by.kaydet": ["Save", "Kaydet"], // not given: English and Turkish
  "by.baglan": ["Connect", "Bağlan"], // not given: English and Turkish
  "by.sil": ["Delete", "Sil"], // not given: English and Turkish
  "by.diger": ["More ▾", "Diğer ▾"], // not given: English and Turkish
  "by.cogalt": ["Duplicate", "Çoğalt"], // not given: English and Turkish
  "by.test-et": ["Test", "Test et"], // not given: English and Turkish
  "by.test-ediliyor": ["Testing…", "Test ediliyor…"], // not given: English and Turkish
  "by.test-basarili": ["Connection successful{0}", "Bağlantı başarılı{0}"], // not given: English and Turkish
  "by.cogalt-once-kaydet": ["Save the connection before duplicating it", "Çoğaltmadan önce bağlantıyı kaydet"], // not given: English and Turkish
  "by.ice-aktar": ["Import…", "İçe aktar…"], // not given: English and Turkish
  "by.ice-aktar-ediliyor": ["Importing…", "İçe aktarılıyor…"], // not given: English and Turkish
  "by.ice-aktar-ozet": ["{0} imported, {1} skipped", "{0} içe aktarıldı, {1} atlandı"], // not given: English and Turkish
  "by.ice-aktar-parola-sor": ["The file holds encrypted passwords. Enter the passphrase it was exported with to import them too.", "Dosyada şifrelenmiş parolalar var. Onları da almak için dışa aktarılırken verilen parolayı gir."], // not given: English and Turkish
  "by.ice-aktar-parola-yer-tutucu": ["Export passphrase", "Dışa aktarma parolası"], // not given: English and Turkish
  "by.ice-aktar-parola-aktar": ["Import with passwords", "Şifrelerle içe aktar"], // not given: English and Turkish
  "by.ice-aktar-parola-atla": ["Import without passwords", "Şifresiz içe aktar"], // not given: English and Turkish
  "by.ice-aktar-parola-yanlis": ["Wrong passphrase — no password could be decrypted; the connections were imported without passwords.", "Parola yanlış — hiçbir şifre çözülemedi; bağlantılar şifresiz içe aktarıldı."], // not given: English and Turkish
  "by.ice-aktar-ozet-sifreli": ["{0} imported, {1} skipped, {2} with password", "{0} içe aktarıldı, {1} atlandı, {2} tanesi şifreli"], // not given: English and Turkish
  "by.sifre-degistir-eylem": ["Change password", "Şifreyi değiştir"], // not given: English and Turkish
  "by.sifre-degistir-eski": ["Current password", "Mevcut şifre"], // not given: English and Turkish
  "by.sifre-eski-gerekli": ["Enter the current password", "Mevcut şifreyi gir"], // not given: English and Turkish
  "by.sifre-degistir-yeni": ["New password", "Yeni şifre"], // not given: English and Turkish
  "by.sifre-degistir-tekrar": ["New password again", "Yeni şifre (tekrar)"], // not given: English and Turkish
  "by.sifre-degistir-uygula": ["Change", "Değiştir"], // not given: English and Turkish
  "by.sifre-degistir-iptal": ["Cancel", "Vazgeç"], // not given: English and Turkish
  "by.sifre-degisti": ["Password changed", "Şifre değiştirildi"], // not given: English and Turkish
  "by.sifre-uyusmuyor": ["The new passwords do not match", "Yeni şifreler aynı değil"], // not given: English and Turkish
  "by.yeni-sifre-gerekli": ["The password has expired (ORA-28001) — enter a new one to connect", "Şifrenin süresi doldu (ORA-28001) — bağlanmak için yeni bir şifre gir"], // not given: English and Turkish
  "by.ara": ["Search connections…", "Bağlantı ara…"], // not given: English and Turkish
  "by.coklu": ["Select several", "Çoklu seçim"], // not given: English and Turkish
  "by.coklu-kisa": ["Multi-select", "Çoklu"], // not given: English and Turkish
  "by.coklu-ipucu": ["Select several connections to group, export or delete them together", "Birden çok bağlantıyı seçip birlikte grupla, dışa aktar ya da sil"], // not given: English and Turkish
  "by.tumunu-sec": ["Select all", "Tümünü seç"], // not given: English and Turkish
  "by.bitti": ["Done", "Bitti"], // not given: English and Turkish
  "by.grup-kimlik": ["Identity", "Kimlik"], // not given: English and Turkish
  "by.grup-sunucu": ["Server", "Sunucu"], // not given: English and Turkish
  "by.grup-kimlik-bilgileri": ["Credentials", "Kimlik bilgileri"], // not given: English and Turkish
  "by.grup-gelismis": ["Advanced", "Gelişmiş"], // not given: English and Turkish
  "by.gelismis-kisa": ["Advanced", "Gelişmiş"], // not given: English and Turkish
  "by.gelismis-ipucu": ["Connect as SYSDBA or SYSOPER", "SYSDBA ya da SYSOPER olarak bağlan"], // not given: English and Turkish
  "by.ortam-ipucu": ["PROD connections ask for confirmation before connecting and before changes", "PROD bağlantıları bağlanmadan ve değişiklikten önce onay ister"], // not given: English and Turkish
  "by.grup-aciklama": ["Optional — connections of one group are listed together", "İsteğe bağlı — aynı gruptaki bağlantılar birlikte listelenir"], // not given: English and Turkish
  "by.sifre-ipucu": ["Kept only in the system keychain, never in the connection file", "Yalnız sistem anahtarlığında tutulur, bağlantı dosyasına hiç yazılmaz"], // not given: English and Turkish
  "by.kullanici-ipucu": ["Proxy login: user[target_schema]", "Proxy girişi: kullanici[hedef_sema]"], // not given: English and Turkish
  "by.sil-onay": ["Delete this connection? Its stored password is removed too.", "Bu bağlantı silinsin mi? Kayıtlı şifresi de silinir."], // not given: English and Turkish
  "by.sil-evet": ["Delete", "Sil"], // not given: English and Turkish
  "by.kaydedilmedi": ["not saved", "kaydedilmedi"], // not given: English and Turkish
  "by.bagli": ["connected", "bağlı"], // not given: English and Turkish
  "by.kaydedilmemis-degisiklik": ["unsaved changes", "kaydedilmemiş değişiklik"], // not given: English and Turkish
  "by.yeni-kisa": ["New", "Yeni"], // not given: English and Turkish
  "by.ice-aktar-kisa": ["Import", "İçe aktar"], // not given: English and Turkish
  "by.disa-aktar": ["Export…", "Dışa aktar…"], // not given: English and Turkish
  "by.disa-aktar-kisa": ["Export all", "Tümünü dışa aktar"], // not given: English and Turkish
  "by.disa-aktar-ozet": ["{0} connection(s) exported to {1} (without passwords)", "{0} bağlantı {1} dosyasına aktarıldı (şifresiz)"], // not given: English and Turkish
  "by.toplu-disa-aktar": ["Export selected", "Seçilenleri dışa aktar"], // not given: English and Turkish
  "by.yeni-sifre-baglan": ["Connect with the new password", "Yeni şifreyle bağlan"], // not given: English and Turkish
  "by.baglaniyor": ["Connecting…", "Bağlanıyor…"], // not given: English and Turkish
  "by.toplu-secili": ["{0} selected", "{0} seçili"], // not given: English and Turkish
  "by.toplu-grup-yer-tutucu": ["Group name", "Grup adı"], // not given: English and Turkish
  "by.toplu-grup-ata": ["Assign group", "Grup ata"], // not given: English and Turkish
  "by.grupsuz": ["No group", "Grupsuz"], // not given: English and Turkish
  "by.toplu-sil": ["Delete selected", "Seçilenleri sil"], // not given: English and Turkish
  "by.toplu-sil-onay": ["Delete {0} connection(s)? Their stored passwords are removed too.", "{0} bağlantı silinsin mi? Kayıtlı şifreleri de silinir."], // not given: English and Turkish
  "by.toplu-sonuc": ["{0} of {1} done, {2} failed", "{1} bağlantıdan {0} tanesi tamam, {2} hata"], // not given: English and Turkish
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
