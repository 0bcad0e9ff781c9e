// New-object wizard: views, synonyms, PL/SQL skeletons, types, database links, jobs, directories, users and roles.
const metinler = {
  "yeniobje.baslik": ["New {0}", "Yeni {0}"], // draft wording, both texts
  "yeniobje.tip-turu": ["Kind", "Tür"], // draft wording, both texts
  "yeniobje.tip-object": ["Object (OBJECT)", "Obje (OBJECT)"], // draft wording, both texts
  "yeniobje.tip-varray": ["Array (VARRAY)", "Dizi (VARRAY)"], // draft wording, both texts
  "yeniobje.tip-table": ["Nested table (TABLE OF)", "İç içe tablo (TABLE OF)"], // draft wording, both texts
  "yeniobje.tip-nitelikler": ["Attributes", "Nitelikler"], // draft wording, both texts
  "yeniobje.tip-nitelik-ad": ["Attribute name", "Nitelik adı"], // draft wording, both texts
  "yeniobje.tip-nitelik-tip": ["Attribute type", "Nitelik tipi"], // draft wording, both texts
  "yeniobje.tip-nitelik-ekle": ["+ Attribute", "+ Nitelik"], // draft wording, both texts
  "yeniobje.tip-eleman": ["Element type", "Eleman tipi"], // draft wording, both texts
  "yeniobje.tip-varray-boyut": ["Maximum size", "En büyük boyut"], // draft wording, both texts
  "yeniobje.tip-final-degil": ["NOT FINAL — subtypes may be derived from it", "NOT FINAL — alt tipler türetilebilir"], // draft wording, both texts
  "yeniobje.dblink-public": ["PUBLIC — usable by every user", "PUBLIC — her kullanıcı kullanabilir"], // draft wording, both texts
  "yeniobje.dblink-mevcut": ["CONNECT TO CURRENT_USER — connect as the current user", "CONNECT TO CURRENT_USER — o anki kullanıcıyla bağlan"], // draft wording, both texts
  "yeniobje.dblink-kullanici": ["Remote user", "Uzak kullanıcı"], // draft wording, both texts
  "yeniobje.dblink-sifre": ["Remote password", "Uzak şifre"], // draft wording, both texts
  "yeniobje.dblink-dize-ornek": ["e.g. //dbhost:1521/ORCLPDB or a TNS alias", "ör. //dbhost:1521/ORCLPDB ya da bir TNS alias'ı"], // draft wording, both texts
  "yeniobje.dblink-kendi-sema": ["A database link is created in the connected user's own schema (the statement names no owner)", "Database link bağlı kullanıcının kendi şemasında oluşturulur (ifade şema adı içermez)"], // draft wording, both texts
  "yeniobje.dblink-dize": ["Connect string (USING)", "Bağlantı dizesi (USING)"], // draft wording, both texts
  "yeniobje.dblink-paylasimli": ["SHARED", "SHARED"], // draft wording, both texts
  "yeniobje.dblink-uyari": ["The remote password is stored in this database's data dictionary.", "Uzak şifre bu veritabanının sözlüğünde saklanır."], // draft wording, both texts
  "yeniobje.job-turu": ["Job type", "Job tipi"], // draft wording, both texts
  "yeniobje.job-eylem": ["Action (PL/SQL block or procedure name)", "Eylem (PL/SQL bloğu ya da prosedür adı)"], // draft wording, both texts
  "yeniobje.job-baslangic": ["Start (YYYY-MM-DD HH24:MI:SS TZR; empty: now)", "Başlangıç (YYYY-MM-DD HH24:MI:SS TZR; boş: şimdi)"], // draft wording, both texts
  "yeniobje.job-tekrar": ["Repeat interval (e.g. FREQ=DAILY;BYHOUR=2; empty: run once)", "Tekrar aralığı (ör. FREQ=DAILY;BYHOUR=2; boş: bir kez çalışır)"], // draft wording, both texts
  "yeniobje.job-etkin": ["Enabled", "Etkin"], // draft wording, both texts
  "yeniobje.job-aciklama": ["Comment", "Açıklama"], // draft wording, both texts
  "yeniobje.dir-yol": ["Path on the database server", "Veritabanı sunucusundaki yol"], // draft wording, both texts
  "yeniobje.dir-yetkililer": ["Grant to (comma-separated)", "Yetki verilecekler (virgülle ayrılmış)"], // draft wording, both texts
  "yeniobje.dir-okuma": ["READ", "READ"], // draft wording, both texts
  "yeniobje.dir-yazma": ["WRITE", "WRITE"], // draft wording, both texts
  "yeniobje.user-sifre": ["Password", "Şifre"], // draft wording, both texts
  "yeniobje.user-varsayilan-ts": ["Default tablespace", "Varsayılan tablespace"], // draft wording, both texts
  "yeniobje.user-gecici-ts": ["Temporary tablespace", "Geçici tablespace"], // draft wording, both texts
  "yeniobje.user-kota": ["Quota on the default tablespace (e.g. 100M or UNLIMITED)", "Varsayılan tablespace'te kota (ör. 100M ya da UNLIMITED)"], // draft wording, both texts
  "yeniobje.sifre-tirnak": ["The password must not contain a double quote (\")", "Şifre çift tırnak (\") içeremez"], // draft wording, both texts
  "yeniobje.user-profil": ["Profile", "Profil"], // draft wording, both texts
  "yeniobje.user-kilitli": ["ACCOUNT LOCK — create the account locked", "ACCOUNT LOCK — hesabı kilitli oluştur"], // draft wording, both texts
  "yeniobje.user-yetkiler": ["Roles and privileges", "Roller ve yetkiler"], // draft wording, both texts
  "yeniobje.role-sifre": ["Password (optional)", "Şifre (isteğe bağlı)"], // draft wording, both texts
  "yeniobje.role-verilecekler": ["Grant the role to (comma-separated)", "Rolün verileceği kullanıcılar (virgülle ayrılmış)"], // draft wording, both texts
  "yeniobje.dba-notu": ["Needs DBA privileges (CREATE USER, CREATE ROLE or CREATE ANY DIRECTORY).", "DBA yetkisi gerekir (CREATE USER, CREATE ROLE ya da CREATE ANY DIRECTORY)."], // draft wording, both texts
  "yeniobje.tur-worksheet": ["Worksheet", "Worksheet"], // draft wording, the Turkish
  "yeniobje.olustu": ["{0} created: {1}", "{0} oluşturuldu: {1}"],
  "yeniobje.zaten-var": ["{0} already exists — running this REPLACES it (its current definition is lost).", "{0} zaten var — çalıştırınca DEĞİŞTİRİLİR (mevcut tanımı kaybolur)."],
  "yeniobje.degistir": ["Replace", "Değiştir"],
  "yeniobje.olustur": ["Create", "Oluştur"],
  "yeniobje.sorgu": ["Query (SELECT …)", "Sorgu (SELECT …)"], // draft wording, both texts
  "yeniobje.donus": ["Return type", "Dönüş tipi"], // draft wording, both texts
  "yeniobje.refresh-yontem": ["Refresh method", "Tazeleme yöntemi"], // draft wording, both texts
  "yeniobje.refresh-zaman": ["Refresh on", "Tazeleme zamanı"], // draft wording, both texts
  "yeniobje.public": ["PUBLIC — visible to every user", "PUBLIC — her kullanıcıya görünür"], // draft wording, both texts
  "yeniobje.hedef-owner": ["Target owner", "Hedef şema"], // draft wording, both texts
  "yeniobje.hedef-ad": ["Target object", "Hedef obje"], // draft wording, both texts
  "yeniobje.iskelet-notu": ["A skeleton is created; open it afterwards to write the code.", "Bir iskelet oluşturulur; kodu yazmak için ardından aç."], // draft wording, both texts
  "yeniobje.menu-olustur": ["Create {0}…", "{0} oluştur…"], // draft wording, the Turkish
  "yeniobje.menu-ekle": ["Add {0}…", "{0} ekle…"], // draft wording, the Turkish
  "yeniobje.kota-gecersiz": ["Quota “{0}” must be a size such as 100M, or UNLIMITED", "“{0}” kotası 100M gibi bir boyut ya da UNLIMITED olmalı"],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
