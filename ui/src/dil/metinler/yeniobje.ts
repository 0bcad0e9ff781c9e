// New-object wizard: views, synonyms, PL/SQL skeletons, types, database links, jobs, directories, users and roles.
const metinler = {
  "yeniobje.baslik": ["New {0}", "Yeni {0}"], // not given: English and Turkish
  "yeniobje.tip-turu": ["Kind", "Tür"], // not given: English and Turkish
  "yeniobje.tip-object": ["Object (OBJECT)", "Obje (OBJECT)"], // not given: English and Turkish
  "yeniobje.tip-varray": ["Array (VARRAY)", "Dizi (VARRAY)"], // not given: English and Turkish
  "yeniobje.tip-table": ["Nested table (TABLE OF)", "İç içe tablo (TABLE OF)"], // not given: English and Turkish
  "yeniobje.tip-nitelikler": ["Attributes", "Nitelikler"], // not given: English and Turkish
  "yeniobje.tip-nitelik-ad": ["Attribute name", "Nitelik adı"], // not given: English and Turkish
  "yeniobje.tip-nitelik-tip": ["Attribute type", "Nitelik tipi"], // not given: English and Turkish
  "yeniobje.tip-nitelik-ekle": ["+ Attribute", "+ Nitelik"], // not given: English and Turkish
  "yeniobje.tip-eleman": ["Element type", "Eleman tipi"], // not given: English and Turkish
  "yeniobje.tip-varray-boyut": ["Maximum size", "En büyük boyut"], // not given: English and Turkish
  "yeniobje.tip-final-degil": ["NOT FINAL — subtypes may be derived from it", "NOT FINAL — alt tipler türetilebilir"], // not given: English and Turkish
  "yeniobje.dblink-public": ["PUBLIC — usable by every user", "PUBLIC — her kullanıcı kullanabilir"], // not given: English and Turkish
  "yeniobje.dblink-mevcut": ["CONNECT TO CURRENT_USER — connect as the current user", "CONNECT TO CURRENT_USER — o anki kullanıcıyla bağlan"], // not given: English and Turkish
  "yeniobje.dblink-kullanici": ["Remote user", "Uzak kullanıcı"], // not given: English and Turkish
  "yeniobje.dblink-sifre": ["Remote password", "Uzak şifre"], // not given: English and Turkish
  "yeniobje.dblink-dize-ornek": ["e.g. //dbhost:1521/ORCLPDB or a TNS alias", "ör. //dbhost:1521/ORCLPDB ya da bir TNS alias'ı"], // not given: English and Turkish
  "yeniobje.dblink-kendi-sema": ["A database link is created in the connected user's own schema (the statement names no owner)", "Database link bağlı kullanıcının kendi şemasında oluşturulur (ifade şema adı içermez)"], // not given: English and Turkish
  "yeniobje.dblink-dize": ["Connect string (USING)", "Bağlantı dizesi (USING)"], // not given: English and Turkish
  "yeniobje.dblink-paylasimli": ["SHARED", "SHARED"], // not given: English and Turkish
  "yeniobje.dblink-uyari": ["The remote password is stored in this database's data dictionary.", "Uzak şifre bu veritabanının sözlüğünde saklanır."], // not given: English and Turkish
  "yeniobje.job-turu": ["Job type", "Job tipi"], // not given: English and Turkish
  "yeniobje.job-eylem": ["Action (PL/SQL block or procedure name)", "Eylem (PL/SQL bloğu ya da prosedür adı)"], // not given: English and Turkish
  "yeniobje.job-baslangic": ["Start (YYYY-MM-DD HH24:MI:SS TZR; empty: now)", "Başlangıç (YYYY-MM-DD HH24:MI:SS TZR; boş: şimdi)"], // not given: English and Turkish
  "yeniobje.job-tekrar": ["Repeat interval (e.g. FREQ=DAILY;BYHOUR=2; empty: run once)", "Tekrar aralığı (ör. FREQ=DAILY;BYHOUR=2; boş: bir kez çalışır)"], // not given: English and Turkish
  "yeniobje.job-etkin": ["Enabled", "Etkin"], // not given: English and Turkish
  "yeniobje.job-aciklama": ["Comment", "Açıklama"], // not given: English and Turkish
  "yeniobje.dir-yol": ["Path on the database server", "Veritabanı sunucusundaki yol"], // not given: English and Turkish
  "yeniobje.dir-yetkililer": ["Grant to (comma-separated)", "Yetki verilecekler (virgülle ayrılmış)"], // not given: English and Turkish
  "yeniobje.dir-okuma": ["READ", "READ"], // not given: English and Turkish
  "yeniobje.dir-yazma": ["WRITE", "WRITE"], // not given: English and Turkish
  "yeniobje.user-sifre": ["Password", "Şifre"], // not given: English and Turkish
  "yeniobje.user-varsayilan-ts": ["Default tablespace", "Varsayılan tablespace"], // not given: English and Turkish
  "yeniobje.user-gecici-ts": ["Temporary tablespace", "Geçici tablespace"], // not given: English and Turkish
  "yeniobje.user-kota": ["Quota on the default tablespace (e.g. 100M or UNLIMITED)", "Varsayılan tablespace'te kota (ör. 100M ya da UNLIMITED)"], // not given: English and Turkish
  "yeniobje.sifre-tirnak": ["The password must not contain a double quote (\")", "Şifre çift tırnak (\") içeremez"], // not given: English and Turkish
  "yeniobje.user-profil": ["Profile", "Profil"], // not given: English and Turkish
  "yeniobje.user-kilitli": ["ACCOUNT LOCK — create the account locked", "ACCOUNT LOCK — hesabı kilitli oluştur"], // not given: English and Turkish
  "yeniobje.user-yetkiler": ["Roles and privileges", "Roller ve yetkiler"], // not given: English and Turkish
  "yeniobje.role-sifre": ["Password (optional)", "Şifre (isteğe bağlı)"], // not given: English and Turkish
  "yeniobje.role-verilecekler": ["Grant the role to (comma-separated)", "Rolün verileceği kullanıcılar (virgülle ayrılmış)"], // not given: English and Turkish
  "yeniobje.dba-notu": ["Needs DBA privileges (CREATE USER, CREATE ROLE or CREATE ANY DIRECTORY).", "DBA yetkisi gerekir (CREATE USER, CREATE ROLE ya da CREATE ANY DIRECTORY)."], // not given: English and Turkish
  "yeniobje.tur-worksheet": ["Worksheet", "Worksheet"], // not given: Turkish
  "yeniobje.olustu": ["{0} created: {1}", "{0} oluşturuldu: {1}"],
  "yeniobje.zaten-var": ["{0} already exists — running this REPLACES it (its current definition is lost).", "{0} zaten var — çalıştırınca DEĞİŞTİRİLİR (mevcut tanımı kaybolur)."],
  "yeniobje.degistir": ["Replace", "Değiştir"],
  "yeniobje.olustur": ["Create", "Oluştur"],
  "yeniobje.sorgu": ["Query (SELECT …)", "Sorgu (SELECT …)"], // not given: English and Turkish
  "yeniobje.donus": ["Return type", "Dönüş tipi"], // not given: English and Turkish
  "yeniobje.refresh-yontem": ["Refresh method", "Tazeleme yöntemi"], // not given: English and Turkish
  "yeniobje.refresh-zaman": ["Refresh on", "Tazeleme zamanı"], // not given: English and Turkish
  "yeniobje.public": ["PUBLIC — visible to every user", "PUBLIC — her kullanıcıya görünür"], // not given: English and Turkish
  "yeniobje.hedef-owner": ["Target owner", "Hedef şema"], // not given: English and Turkish
  "yeniobje.hedef-ad": ["Target object", "Hedef obje"], // not given: English and Turkish
  "yeniobje.iskelet-notu": ["A skeleton is created; open it afterwards to write the code.", "Bir iskelet oluşturulur; kodu yazmak için ardından aç."], // not given: English and Turkish
  "yeniobje.menu-olustur": ["Create {0}…", "{0} oluştur…"], // not given: Turkish
  "yeniobje.menu-ekle": ["Add {0}…", "{0} ekle…"], // not given: Turkish
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
