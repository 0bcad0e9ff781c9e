// Plain-language explanations of Oracle and driver error codes.
const metinler = {
  "ora.ORA-00001": ["A unique constraint was violated: a row with the same key already exists.", "Benzersizlik kısıtı ihlal edildi: aynı anahtarla bir satır zaten var."], // draft wording, both texts
  "ora.ORA-00028": ["Your session was killed.", "Oturumun sonlandırıldı."], // draft wording, both texts
  "ora.ORA-00054": ["The object is locked by another session.", "Obje başka bir oturum tarafından kilitli."],
  "ora.ORA-00060": ["Deadlock: two sessions were waiting for each other; this statement was rolled back.", "Kilitlenme (deadlock): iki oturum birbirini bekliyordu; bu ifade geri alındı."], // draft wording, both texts
  "ora.ORA-00900": ["The statement is not valid SQL.", "İfade geçerli bir SQL değil."], // draft wording, both texts
  "ora.ORA-00904": ["Invalid identifier: a column or name in the statement does not exist or is misspelled.", "Geçersiz tanımlayıcı: ifadedeki bir kolon ya da ad yok veya yanlış yazılmış."], // draft wording, both texts
  "ora.ORA-00905": ["A keyword is missing from the statement.", "İfadede bir anahtar kelime eksik."], // draft wording, both texts
  "ora.ORA-00907": ["A right parenthesis is missing.", "Kapanış parantezi eksik."], // draft wording, both texts
  "ora.ORA-00911": ["The statement contains an invalid character (often a ';' at the end of a single statement).", "İfadede geçersiz bir karakter var (çoğunlukla tek ifadenin sonundaki ';')."], // draft wording, both texts
  "ora.ORA-00913": ["Too many values: more values than columns.", "Fazla değer: kolonlardan çok değer verilmiş."], // draft wording, both texts
  "ora.ORA-00918": ["The column name is ambiguous: it exists in more than one table of the query; add the table alias.", "Kolon adı belirsiz: sorgudaki birden çok tabloda var; tablo takma adını ekle."], // draft wording, both texts
  "ora.ORA-00920": ["Invalid relational operator in a condition.", "Koşulda geçersiz karşılaştırma operatörü."], // draft wording, both texts
  "ora.ORA-00932": ["The data types do not match (for example a number compared with a date).", "Veri tipleri uyuşmuyor (örneğin bir sayı bir tarihle karşılaştırılmış)."], // draft wording, both texts
  "ora.ORA-00933": ["The SQL command is not properly ended (an unexpected word or ';' near the end).", "SQL komutu düzgün bitmemiş (sona doğru beklenmeyen bir kelime ya da ';')."], // draft wording, both texts
  "ora.ORA-00934": ["A group function (SUM, COUNT…) is not allowed here — use HAVING instead of WHERE.", "Grup fonksiyonuna (SUM, COUNT…) burada izin yok — WHERE yerine HAVING kullan."], // draft wording, both texts
  "ora.ORA-00936": ["An expression is missing.", "Bir ifade eksik."], // draft wording, both texts
  "ora.ORA-00942": ["The table or view does not exist, or you have no privilege on it.", "Tablo ya da görünüm yok, ya da üzerinde yetkin yok."],
  "ora.ORA-00947": ["Not enough values: fewer values than columns.", "Yetersiz değer: kolonlardan az değer verilmiş."], // draft wording, both texts
  "ora.ORA-00955": ["The name is already used by an existing object.", "Bu ad zaten var olan bir obje tarafından kullanılıyor."], // draft wording, both texts
  "ora.ORA-00957": ["A column name appears twice.", "Bir kolon adı iki kez geçiyor."], // draft wording, both texts
  "ora.ORA-00979": ["Not a GROUP BY expression: every selected column that is not aggregated must be in GROUP BY.", "GROUP BY ifadesi değil: toplanmayan her seçili kolon GROUP BY'da olmalı."], // draft wording, both texts
  "ora.ORA-01000": ["Too many open cursors in the session.", "Oturumda çok fazla açık cursor var."], // draft wording, both texts
  "ora.ORA-01013": ["The operation was cancelled.", "İşlem iptal edildi."], // draft wording, the Turkish
  "ora.ORA-01017": ["Invalid username or password.", "Kullanıcı adı ya da şifre yanlış."],
  "ora.ORA-01031": ["Insufficient privileges for this operation.", "Bu işlem için yetkin yetersiz."], // draft wording, both texts
  "ora.ORA-01400": ["A NULL value was given for a NOT NULL column.", "NOT NULL bir kolona NULL değer verildi."], // draft wording, both texts
  "ora.ORA-01407": ["A NOT NULL column cannot be updated to NULL.", "NOT NULL bir kolon NULL olarak güncellenemez."], // draft wording, both texts
  "ora.ORA-01422": ["SELECT INTO returned more than one row.", "SELECT INTO birden çok satır döndürdü."], // draft wording, both texts
  "ora.ORA-01427": ["A single-row subquery returned more than one row.", "Tek satır beklenen alt sorgu birden çok satır döndürdü."], // draft wording, both texts
  "ora.ORA-01438": ["The number is larger than the column's precision allows.", "Sayı, kolonun hassasiyetinin izin verdiğinden büyük."], // draft wording, both texts
  "ora.ORA-01476": ["Division by zero.", "Sıfıra bölme."], // draft wording, both texts
  "ora.ORA-01555": ["Snapshot too old: the undo data the query needed was overwritten (a long query or too little undo).", "Snapshot çok eski: sorgunun ihtiyaç duyduğu undo verisinin üzerine yazıldı (uzun sorgu ya da yetersiz undo)."], // draft wording, both texts
  "ora.ORA-01652": ["The temporary tablespace ran out of space (large sort or hash).", "Geçici tablespace'te yer kalmadı (büyük sıralama ya da hash)."], // draft wording, both texts
  "ora.ORA-01722": ["Invalid number: a text could not be converted to a number.", "Geçersiz sayı: bir metin sayıya çevrilemedi."], // draft wording, both texts
  "ora.ORA-01747": ["Invalid column specification (often a reserved word used as a column name).", "Geçersiz kolon belirtimi (çoğunlukla kolon adı olarak kullanılan ayrılmış bir kelime)."], // draft wording, both texts
  "ora.ORA-01843": ["Invalid month in a date.", "Tarihte geçersiz ay."], // draft wording, both texts
  "ora.ORA-01858": ["A non-numeric character was found where a digit was expected in a date.", "Tarihte rakam beklenen yerde rakam olmayan bir karakter bulundu."], // draft wording, both texts
  "ora.ORA-01861": ["The text does not match the date format.", "Metin tarih biçimine uymuyor."], // draft wording, both texts
  "ora.ORA-02049": ["Timeout: a distributed transaction waited too long for a lock.", "Zaman aşımı: dağıtık işlem bir kilit için çok uzun bekledi."], // draft wording, both texts
  "ora.ORA-02291": ["Foreign key violated: the parent key does not exist.", "Foreign key ihlali: üst anahtar yok."], // draft wording, both texts
  "ora.ORA-02292": ["Foreign key violated: child rows still refer to this row.", "Foreign key ihlali: bu satıra hâlâ bağlı alt satırlar var."], // draft wording, both texts
  "ora.ORA-03113": ["End of file on the communication channel: the connection to the database was lost.", "İletişim kanalında dosya sonu: veritabanı bağlantısı koptu."], // draft wording, both texts
  "ora.NJS-500": ["The connection to the database was lost (network drop or the session was killed).", "Veritabanı bağlantısı koptu (ağ kopması ya da oturum sonlandırıldı)."],
  "ora.NJS-501": ["The connection to the database server ended unexpectedly.", "Veritabanı sunucusuyla bağlantı beklenmedik biçimde sona erdi."], // draft wording, both texts
  "ora.NJS-503": ["The connection to the database server could not be established (host or port unreachable).", "Veritabanı sunucusuyla bağlantı kurulamadı (sunucu ya da port erişilemiyor)."], // draft wording, both texts
  "ora.NJS-521": ["The database server closed the connection (end of file on the communication channel).", "Veritabanı sunucusu bağlantıyı kapattı (iletişim kanalında dosya sonu)."], // draft wording, both texts
  "ora.NJS-510": ["Connecting to the database server timed out (network, firewall or VPN, or a server that does not answer).", "Veritabanı sunucusuna bağlanırken zaman aşımı oldu (ağ, güvenlik duvarı ya da VPN, veya yanıt vermeyen bir sunucu)."], // draft wording, both texts
  "ora.NJS-511": ["The listener refused the connection; the cause below says why (for example no free handler for the service, or the service is blocked).", "Listener bağlantıyı reddetti; nedeni alttaki satırda (örneğin servis için boş handler yok ya da servis engelli)."], // draft wording, both texts
  "ora.NJS-506": ["Could not connect: the TLS handshake with the server failed (its certificate, the wallet, or a port that does not speak TCPS).", "Bağlanılamadı: sunucuyla TLS el sıkışması başarısız oldu (sertifikası, wallet ya da TCPS konuşmayan bir port)."], // draft wording, both texts
  "ora.NJS-509": ["The database server sent a reply the driver could not read (an invalid or malformed packet).", "Veritabanı sunucusu sürücünün okuyamadığı bir yanıt gönderdi (geçersiz ya da bozuk paket)."], // draft wording, both texts
  "ora.NJS-512": ["Could not connect: the connect string has a parameter the driver cannot use (see the line below).", "Bağlanılamadı: bağlantı dizesinde sürücünün kullanamadığı bir parametre var (alttaki satıra bakın)."], // draft wording, both texts
  "ora.NJS-514": ["Could not connect: the connect string has a syntax error (check its parentheses).", "Bağlanılamadı: bağlantı dizesinde sözdizimi hatası var (parantezlerini kontrol et)."], // draft wording, both texts
  "ora.NJS-515": ["Could not connect: the Easy Connect string is not valid (host:port/service).", "Bağlanılamadı: Easy Connect dizesi geçersiz (sunucu:port/servis)."], // draft wording, both texts
  "ora.NJS-516": ["Could not connect: the connect string is a TNS alias, but no folder to look for tnsnames.ora in is set — use the connection type TNS alias with its tnsnames.ora path, or write the full connect string.", "Bağlanılamadı: bağlantı dizesi bir TNS alias'ı, ama tnsnames.ora'nın aranacağı klasör belirlenmemiş — bağlantı türünü TNS alias yapıp tnsnames.ora yolunu ver ya da bağlantı dizesini tam yaz."], // draft wording, both texts
  "ora.NJS-517": ["Could not connect: the TNS alias is not in the tnsnames.ora file named in the message.", "Bağlanılamadı: TNS alias'ı mesajda adı geçen tnsnames.ora dosyasında yok."], // draft wording, both texts
  "ora.NJS-518": ["Could not connect: the listener does not know this service name — check the service name (a DBA can list the services the listener offers).", "Bağlanılamadı: listener bu servis adını tanımıyor — servis adını kontrol et (listener'ın sunduğu servisleri bir DBA listeleyebilir)."], // draft wording, both texts
  "ora.NJS-519": ["Could not connect: the listener does not know this SID — check the SID, or connect by service name.", "Bağlanılamadı: listener bu SID'i tanımıyor — SID'i kontrol et ya da servis adıyla bağlan."], // draft wording, both texts
  "ora.NJS-520": ["Could not connect: there is no tnsnames.ora file in the folder named in the message.", "Bağlanılamadı: mesajda adı geçen klasörde tnsnames.ora dosyası yok."], // draft wording, both texts
  "ora.NJS-530": ["Could not connect: the host name in the connect string cannot be found — check its spelling, and your DNS or VPN.", "Bağlanılamadı: bağlantı dizesindeki sunucu adı bulunamıyor — yazımını, DNS'ini ya da VPN'ini kontrol et."], // draft wording, both texts
  // A closed connection in the reply of a connect never opened: read by the code it wraps.
  "ora.baglanirken-NJS-500": ["Could not connect: the connection was closed before the log-on finished.", "Bağlanılamadı: bağlantı, oturum açma bitmeden kapandı."], // draft wording, both texts
  "ora.baglanirken-NJS-501": ["Could not connect: the connection broke while it was being made (network, firewall or VPN).", "Bağlanılamadı: bağlantı kurulurken koptu (ağ, güvenlik duvarı ya da VPN)."], // draft wording, both texts
  "ora.baglanirken-NJS-509": ["Could not connect: what answers at this host and port is not an Oracle listener, or its reply could not be read (check the port).", "Bağlanılamadı: bu sunucu ve portta yanıt veren bir Oracle listener'ı değil ya da yanıtı okunamadı (portu kontrol et)."], // draft wording, both texts
  "ora.baglanirken-NJS-521": ["Could not connect: the server at this host and port accepted the connection and closed it at once (it may not be an Oracle listener, it may expect TCPS, or a firewall or proxy closed it).", "Bağlanılamadı: bu sunucu ve porttaki karşı taraf bağlantıyı kabul edip hemen kapattı (bir Oracle listener'ı olmayabilir, TCPS bekliyor olabilir ya da bir güvenlik duvarı veya proxy kapatmış olabilir)."], // draft wording, both texts
  "ora.NJS-098": ["The number of bind values does not match the bind variables in the statement.", "Verilen bind değerlerinin sayısı ifadedeki bind değişkenleriyle uyuşmuyor."],
  "ora.NJS-123": ["The statement exceeded the query timeout and was stopped.", "İfade sorgu zaman aşımını aştı ve durduruldu."],
  "ora.ORA-04089": ["Triggers cannot be created on objects owned by SYS.", "SYS'in sahip olduğu objeler üzerinde trigger oluşturulamaz."], // draft wording, both texts
  "ora.ORA-08104": ["The index is being built or rebuilt online by another session, or an earlier online build was interrupted.", "İndeks başka bir oturumca online oluşturuluyor ya da yeniden oluşturuluyor, veya önceki bir online oluşturma yarıda kalmış."], // draft wording, both texts
  "ora.DPI-1080": ["The connection was closed by the database.", "Bağlantı veritabanı tarafından kapatıldı."],
  "ora.NJS-138": ["The database is older than Oracle 12.1, which Tallowbracken does not support.", "Veritabanı Oracle 12.1'den eski; Tallowbracken bu sürümü desteklemiyor."],
  "ora.ORA-03114": ["Not connected to the database any more.", "Artık veritabanına bağlı değilsin."], // draft wording, both texts
  "ora.ORA-04068": ["The package state was discarded because the package was recompiled; the next call starts it afresh.", "Paket yeniden derlendiği için paket durumu atıldı; sonraki çağrı onu baştan başlatır."], // draft wording, both texts
  "ora.ORA-04091": ["Mutating table: a row trigger reads or changes the table that fired it.", "Değişen tablo (mutating): satır trigger'ı kendisini tetikleyen tabloyu okuyor ya da değiştiriyor."], // draft wording, both texts
  "ora.ORA-06502": ["Numeric or value error (a value too large for its variable, or a bad conversion).", "Sayısal ya da değer hatası (değişkene sığmayan değer ya da hatalı dönüşüm)."], // draft wording, both texts
  "ora.ORA-06508": ["A called PL/SQL unit could not be found or is invalid.", "Çağrılan PL/SQL birimi bulunamadı ya da geçersiz."], // draft wording, both texts
  "ora.ORA-06550": ["PL/SQL compilation error — see the lines below.", "PL/SQL derleme hatası — aşağıdaki satırlara bakın."],
  "ora.ORA-08177": ["The serializable transaction could not be serialized: another transaction changed the same data.", "Serializable işlem sıralanamadı: başka bir işlem aynı veriyi değiştirdi."], // draft wording, both texts
  "ora.ORA-12154": ["The connect identifier (TNS alias) could not be resolved.", "Bağlantı tanımlayıcısı (TNS alias) çözülemedi."], // draft wording, both texts
  "ora.ORA-12170": ["Connecting timed out (network, firewall or VPN).", "Bağlanırken zaman aşımı oldu (ağ, güvenlik duvarı ya da VPN)."], // draft wording, both texts
  "ora.ORA-12541": ["No listener at the given host and port.", "Verilen sunucu ve portta listener yok."], // draft wording, both texts
  "ora.ORA-28000": ["The account is locked.", "Hesap kilitli."], // draft wording, both texts
  "ora.ORA-28001": ["The password has expired — the connection window opened so you can set a new one.", "Şifrenin süresi dolmuş — yeni şifre belirlemek için bağlantı penceresi açıldı."],
  "ora.ORA-00018": ["The database has reached its maximum number of sessions.", "Veritabanı en fazla oturum sayısına ulaştı."], // draft wording, both texts
  "ora.ORA-00020": ["The database has reached its maximum number of processes.", "Veritabanı en fazla süreç sayısına ulaştı."], // draft wording, both texts
  "ora.ORA-00257": ["The archiver is stuck (archive log space is full); only internal connections are possible until it is freed.", "Archiver takıldı (arşiv log alanı dolu); yer açılana kadar yalnız iç bağlantılar mümkün."], // draft wording, both texts
  "ora.ORA-00902": ["Invalid data type.", "Geçersiz veri tipi."], // draft wording, both texts
  "ora.ORA-00922": ["An option is missing or invalid.", "Bir seçenek eksik ya da geçersiz."], // draft wording, both texts
  "ora.ORA-00923": ["The FROM keyword was not found where expected.", "FROM anahtar kelimesi beklenen yerde bulunamadı."], // draft wording, both texts
  "ora.ORA-00972": ["The identifier is too long.", "Tanımlayıcı çok uzun."], // draft wording, both texts
  "ora.ORA-00980": ["The synonym points to an object that no longer exists or cannot be reached.", "Synonym artık var olmayan ya da erişilemeyen bir objeyi gösteriyor."], // draft wording, both texts
  "ora.ORA-01002": ["Fetch out of sequence (for example fetching after a COMMIT on a FOR UPDATE cursor).", "Sırasız fetch (örneğin FOR UPDATE cursor'da COMMIT'ten sonra fetch)."], // draft wording, both texts
  "ora.ORA-01008": ["Not all bind variables have a value.", "Tüm bind değişkenlerine değer verilmemiş."], // draft wording, both texts
  "ora.ORA-01034": ["Oracle is not available: the database instance is not running.", "Oracle kullanılamıyor: veritabanı instance'ı çalışmıyor."], // draft wording, both texts
  "ora.ORA-01036": ["A bind variable name or number is invalid.", "Bir bind değişkeninin adı ya da numarası geçersiz."], // draft wording, both texts
  "ora.ORA-01403": ["No data found: the query returned no row.", "Veri bulunamadı: sorgu hiç satır döndürmedi."], // draft wording, both texts
  "ora.ORA-01408": ["This column list is already indexed.", "Bu kolon listesi zaten indeksli."], // draft wording, both texts
  "ora.ORA-01418": ["The index does not exist.", "İndeks yok."], // draft wording, both texts
  "ora.ORA-01430": ["The column being added already exists in the table.", "Eklenen kolon tabloda zaten var."], // draft wording, both texts
  "ora.ORA-01442": ["The column is already NOT NULL.", "Kolon zaten NOT NULL."], // draft wording, both texts
  "ora.ORA-01451": ["The column is already NULL.", "Kolon zaten NULL."], // draft wording, both texts
  "ora.ORA-01536": ["The space quota of the tablespace is exceeded.", "Tablespace'teki alan kotası aşıldı."], // draft wording, both texts
  "ora.ORA-01653": ["The table cannot grow: its tablespace is full.", "Tablo büyüyemiyor: tablespace'i dolu."], // draft wording, both texts
  "ora.ORA-01654": ["The index cannot grow: its tablespace is full.", "İndeks büyüyemiyor: tablespace'i dolu."], // draft wording, both texts
  "ora.ORA-01950": ["You have no quota on the tablespace.", "Tablespace üzerinde kotan yok."], // draft wording, both texts
  "ora.ORA-02260": ["A table can have only one primary key.", "Bir tablonun yalnız bir primary key'i olabilir."], // draft wording, both texts
  "ora.ORA-02264": ["The constraint name is already used.", "Constraint adı zaten kullanılıyor."], // draft wording, both texts
  "ora.ORA-02275": ["Such a referential constraint already exists in the table.", "Tabloda böyle bir referans kısıtı zaten var."], // draft wording, both texts
  "ora.ORA-02290": ["A check constraint was violated.", "Bir check kısıtı ihlal edildi."], // draft wording, both texts
  "ora.ORA-04021": ["Timeout waiting for a lock on an object (it is in use, for example a package being run).", "Bir obje üzerindeki kilit beklenirken zaman aşımı (obje kullanımda, örneğin çalışan bir paket)."], // draft wording, both texts
  "ora.ORA-04031": ["The database ran out of shared memory.", "Veritabanının paylaşılan belleği tükendi."], // draft wording, both texts
  "ora.ORA-04063": ["The object has errors (it is invalid) and cannot be used until it compiles.", "Objede hata var (geçersiz) ve derlenene kadar kullanılamaz."], // draft wording, both texts
  "ora.ORA-06511": ["The cursor is already open.", "Cursor zaten açık."], // draft wording, both texts
  "ora.ORA-12505": ["The listener does not know the given SID.", "Listener verilen SID'i tanımıyor."], // draft wording, both texts
  "ora.ORA-12514": ["The listener does not know the given service name.", "Listener verilen servis adını tanımıyor."], // draft wording, both texts
  "ora.ORA-12899": ["The value is too large for the column.", "Değer kolon için çok büyük."], // draft wording, both texts
  "ora.ORA-24344": ["The object was created with compilation errors.", "Obje derleme hatalarıyla oluşturuldu."], // draft wording, both texts
  "ora.ORA-30036": ["The undo tablespace is full.", "Undo tablespace'i dolu."], // draft wording, both texts
  "ora.PLS-00103": ["Syntax error: an unexpected symbol was found (often a missing ';', END or a stray '/').", "Sözdizimi hatası: beklenmeyen bir sembol bulundu (çoğunlukla eksik ';', END ya da fazladan '/')."],
  "ora.PLS-00201": ["The identifier must be declared: the name is unknown or you have no privilege on it.", "Tanımlayıcı bildirilmeli: ad bilinmiyor ya da üzerinde yetkin yok."], // draft wording, both texts
  "ora.PLS-00302": ["The component must be declared: the package or record has no member of that name (or it is not public).", "Bileşen bildirilmeli: paketin ya da kaydın bu adda bir üyesi yok (ya da dışa açık değil)."], // draft wording, both texts
  "ora.PLS-00306": ["Wrong number or types of arguments in the call.", "Çağrıda argümanların sayısı ya da tipleri yanlış."], // draft wording, both texts
  "ora.PLS-00382": ["The expression is of the wrong type.", "İfadenin tipi yanlış."], // draft wording, both texts
  "ora.PLS-00904": ["Insufficient privilege to access the object.", "Objeye erişmek için yetkin yetersiz."], // draft wording, both texts
  "ora.PLS-00905": ["The object is invalid; compile it (or the objects it depends on) first.", "Obje geçersiz; önce onu (ya da bağlı olduğu objeleri) derle."], // draft wording, both texts
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
