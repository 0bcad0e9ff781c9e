// Texts of the settings window: categories, rows, hints and the import, export and reset actions.
const metinler = {
  "ayar.baslik": ["Settings", "Ayarlar"], // draft wording, both texts
  "ayar.disa": ["Export", "Dışa aktar"], // draft wording, the Turkish
  "ayar.ice": ["Import", "İçe aktar"], // draft wording, the Turkish
  "ayar.sifirla": ["Reset", "Sıfırla"], // draft wording, the Turkish
  "ayar.eslesme-yok": ["No results for \"{0}\"", "\"{0}\" için sonuç yok"], // draft wording, the Turkish (English from a description)
  "ayar.aramayi-temizle": ["Clear search", "Aramayı temizle"], // draft wording, the Turkish
  "ayar.ara": ["Search settings… (e.g. timeout, shortcut, font)", "Ayarlarda ara… (ör. zaman aşımı, kısayol, font)"], // draft wording, the Turkish
  "ayar.kategoriler": ["Setting categories", "Ayar kategorileri"], // draft wording, the Turkish
  "ayar.gorunum": ["Appearance", "Görünüm"], // draft wording, the Turkish
  "ayar.dil": ["Language", "Dil"],
  "ayar.dil-sistem": ["System", "Sistem"],
  "ayar.dil-ipucu": ["The interface and the menus follow this language; the main window and this window reload.", "Arayüz ve menüler bu dili izler; ana pencere ve bu pencere yeniden yüklenir."], // draft wording, both texts
  "ayar.dil-onay-baslik": ["Change language and reload?", "Dil değiştirilip yeniden yüklensin mi?"],
  "ayar.dil-onay-giris": ["Changing the language reloads the app. Connections and tabs come back, but worksheet sessions are new:", "Dil değişimi uygulamayı yeniden yükler. Bağlantılar ve sekmeler geri gelir, ama worksheet oturumları yenidir:"],
  "ayar.dil-onay-islem": ["{0} session(s) with uncommitted transactions — they cannot be committed after the reload; the changes are LOST", "{0} oturumda commit edilmemiş işlem — yeniden yüklemeden sonra commit edilemez, değişiklikler KAYBOLUR"],
  "ayar.dil-onay-kosan": ["{0} running query(ies) — STOPPED", "{0} koşan sorgu — KESİLİR"],
  "ayar.dil-onay-debug": ["The debug session — ENDED", "Debug oturumu — SONLANIR"],
  "ayar.dil-onay-korunan": ["Worksheet texts and uncompiled source drafts are kept; result grids and output are cleared.", "Worksheet metinleri ve derlenmemiş kaynak taslakları korunur; sonuç tabloları ve çıktı temizlenir."],
  "ayar.dil-onay-evet": ["Change language (reload)", "Dili değiştir (yeniden yükle)"],
  "ayar.vurgu": ["Accent color", "Vurgu rengi"], // draft wording, the Turkish
  "ayar.vurgu-amber": ["Amber ⚡", "Kehribar ⚡"], // draft wording, the Turkish
  "ayar.vurgu-mavi": ["Blue", "Mavi"], // draft wording, the Turkish
  "ayar.vurgu-yesil": ["Green", "Yeşil"], // draft wording, the Turkish
  "ayar.vurgu-mor": ["Purple", "Mor"], // draft wording, the Turkish
  "ayar.koyu-stil": ["Dark theme palette", "Koyu tema paleti"], // draft wording, the Turkish
  "ayar.arac-cubugu": ["Worksheet toolbar", "Worksheet araç çubuğu"], // draft wording, the Turkish
  "ayar.arac-cubugu-ipucu": ["Labels drop to icons when space is tight", "Yer daralınca etiketler ikona döner"], // draft wording, the Turkish
  "ayar.arac-cubugu-etiketli": ["Icons and labels", "İkon ve etiket"], // draft wording, the Turkish
  "ayar.arac-cubugu-ikon": ["Icons only", "Yalnız ikon"], // draft wording, the Turkish
  "ayar.koyu-stil-ipucu": ["Colour palette used in dark mode (Solarized also has a light variant)", "Koyu modda kullanılan renk paleti (Solarized'ın açık çeşidi de var)"], // draft wording, the Turkish
  "ayar.tema-modu": ["Theme mode", "Tema modu"], // draft wording, the Turkish
  "ayar.tema-modu-ipucu": ["Same as the ☀/☾ button in the top bar", "Üst çubuktaki ☀/☾ düğmesiyle aynı"], // draft wording, the Turkish
  "ayar.tema-sistem": ["Follow system", "Sistemi izle"], // draft wording, the Turkish
  "ayar.tema-acik": ["Light", "Açık"], // draft wording, the Turkish
  "ayar.tema-koyu": ["Dark", "Koyu"], // draft wording, the Turkish
  "ayar.olcek": ["Scale (zoom)", "Ölçek (yakınlaştırma)"], // draft wording, the Turkish
  "ayar.olcek-ipucu": ["Same as {0}", "{0} ile aynı"], // draft wording, the Turkish
  "ayar.font": ["Editor font size", "Editör yazı boyu"], // draft wording, the Turkish
  "ayar.editor": ["Editor", "Editör"], // draft wording, the Turkish
  "ayar.editor-font-ailesi": ["Editor font", "Editör yazı tipi"], // draft wording, the Turkish
  "ayar.font-varsayilan": ["Default", "Varsayılan"], // draft wording, the Turkish
  "ayar.editor-satir-no": ["Show line numbers", "Satır numaralarını göster"], // draft wording, the Turkish
  "ayar.editor-kaydir": ["Wrap long lines", "Uzun satırları kaydır"], // draft wording, the Turkish
  "ayar.editor-bosluklar": ["Show whitespace characters", "Boşluk karakterlerini göster"], // draft wording, the Turkish
  "ayar.editor-katlama": ["Code folding", "Kod katlama"], // draft wording, the Turkish
  "ayar.editor-parantez": ["Highlight matching brackets", "Eşleşen parantezleri vurgula"], // draft wording, the Turkish
  "ayar.editor-minimap": ["Minimap", "Mini harita"], // draft wording, the Turkish
  "ayar.editor-sag-kenar": ["Right margin column", "Sağ kenar kolonu"], // draft wording, the Turkish
  "ayar.editor-girinti": ["Indent width", "Girinti genişliği"], // draft wording, the Turkish
  "ayar.editor-oneri": ["Auto-complete delay", "Otomatik tamamlama gecikmesi"], // draft wording, the Turkish
  "ayar.kapali-0": ["0 = off", "0 = kapalı"], // draft wording, both texts
  "ayar.buyuk-dosya-notu": ["Minimap and folding are switched off automatically in very large files, whatever this setting says.", "Çok büyük dosyalarda mini harita ve katlama, bu ayar ne olursa olsun kendiliğinden kapanır."], // draft wording, the Turkish
  "ayar.aktarma": ["Export", "Dışa aktarma"],
  "ayar.aktar-ayrac": ["CSV delimiter", "CSV ayracı"],
  "ayar.aktar-ayrac-oto": ["Automatic (by language)", "Otomatik (dile göre)"],
  "ayar.aktar-ayrac-tab": ["Tab", "Sekme"],
  "ayar.aktar-baslik": ["Write header row", "Başlık satırını yaz"],
  "ayar.aktar-sarmalayici": ["Text qualifier", "Metin sarmalayıcı"],
  "ayar.aktar-sarmalayici-yok": ["None", "Yok"],
  "ayar.aktar-satir-sonu": ["Line terminator", "Satır sonu"],
  "ayar.aktar-xlsx-sayfa": ["Excel sheet name", "Excel sayfa adı"],
  "ayar.aktar-xlsx-sayfa-ipucu": ["Excel allows at most 31 characters", "Excel en fazla 31 karakter kabul eder"],
  "ayar.zaman-damgasi": ["Timestamp format", "Zaman damgası biçimi"], // draft wording, the Turkish
  "ayar.plsql": ["PL/SQL", "PL/SQL"], // draft wording, the Turkish
  "ayar.plsql-uyarilar": ["Compiler warnings", "Derleyici uyarıları"],
  "ayar.plsql-uyari-hepsi": ["All", "Hepsi"],
  "ayar.plsql-uyari-kapali": ["Off", "Kapalı"],
  "ayar.plsql-opt": ["Optimisation level", "Optimizasyon seviyesi"],
  "ayar.plsql-opt-ipucu": ["Oracle default is 2 · the debugger needs 1 (see the setting below)", "Oracle varsayılanı 2 · debugger 1 ister (aşağıdaki ayara bak)"],
  "ayar.olcum-gunlugu": ["Measurement log", "Ölçüm günlüğü"], // draft wording, the Turkish
  "ayar.olcum-gunlugu-not": ["The app writes timings to olcum.log on this computer only. It contains connection, schema and object names and the first three words of DDL statements; passwords are always masked (***). It is never sent anywhere. The file rotates at 5 MB (at most 3 old copies, deleted after 90 days).", "Uygulama süre ölçümlerini yalnız bu bilgisayardaki olcum.log dosyasına yazar. Dosyada bağlantı, şema ve obje adları ile DDL ifadelerinin ilk üç kelimesi bulunur; parolalar her zaman maskelenir (***). Hiçbir yere gönderilmez. Dosya 5 MB'ta döner (en fazla 3 eski kopya, 90 gün sonra silinir)."], // draft wording, the Turkish
  "ayar.plsql-debug": ["Compile with debug information", "DEBUG bilgisiyle derle"],
  "ayar.plsql-debug-ipucu": ["Affects only compiles made in the app: they use PLSQL_DEBUG and optimisation level 1, so the debugger needs no recompile for those units. If the debugger needs to recompile, it asks first. Slightly slower code — leave off for production schemas.", "Yalnız uygulamadaki derlemeleri etkiler: PLSQL_DEBUG ve optimizasyon 1 ile derler, debugger bu birimlerde yeniden derleme istemez. Debugger derleme gerekirse önce sorar. Kod bir miktar yavaşlar — üretim şemalarında kapalı bırak."],
  "ayar.plscope": ["PL/Scope identifiers", "PL/Scope tanımlayıcıları"],
  "ayar.plscope-ipucu": ["Compiler collects identifier and statement usage (PLSCOPE_SETTINGS) — powers 'where used'; compiling is slightly slower", "Derleyici tanımlayıcı ve ifade kullanımını toplar (PLSCOPE_SETTINGS) — 'nerede kullanılıyor' bilgisini besler; derleme biraz yavaşlar"],
  "ayar.plscope-kapali": ["Off", "Kapalı"],
  "ayar.plscope-hepsi": ["All identifiers", "Tüm tanımlayıcılar"],
  "ayar.plsql-not": ["Applied to the session on the next compile.", "Bir sonraki derlemede oturuma uygulanır."],
  "ayar.ice-aktarma": ["Import", "İçe aktarma"], // draft wording, the Turkish
  "ayar.ice-kodlama": ["File encoding", "Dosya kodlaması"], // draft wording, the Turkish
  "ayar.ice-kodlama-ipucu": ["Turkish CSV files are often Windows-1254", "Türkçe CSV dosyaları çoğunlukla Windows-1254'tür"], // draft wording, the Turkish
  "ayar.grup-sqldev": ["SQL Developer connections", "SQL Developer bağlantıları"],
  "ayar.sqldev-parola": ["Encrypted passwords", "Şifrelenmiş parolalar"], // draft wording, the Turkish
  "ayar.sqldev-parola-ipucu": ["When the file carries passwords encrypted with an export key", "Dosyada dışa aktarma anahtarıyla şifrelenmiş parolalar varsa"], // draft wording, the Turkish
  "ayar.sqldev-parola-sor": ["Ask for the export key each time", "Dışa aktarma anahtarını her seferinde sor"], // draft wording, the Turkish
  "ayar.sqldev-parola-atla": ["Import without passwords", "Parolasız içe aktar"], // draft wording, the Turkish
  "ayar.sqldev-ortam": ["Environment tag for imported connections", "İçe aktarılan bağlantıların ortam etiketi"], // draft wording, the Turkish
  "ayar.sqldev-ortam-ipucu": ["PROD adds the red strip and extra confirmations; change per connection later", "PROD kırmızı şeridi ve ek onayları getirir; sonra bağlantı bağlantı değiştirebilirsin"], // draft wording, the Turkish
  "ayar.ice-ondalik": ["Decimal separator", "Ondalık ayırıcı"], // draft wording, the Turkish
  "ayar.ice-ondalik-ipucu": ["How numbers in imported files are read. Automatic detects it from the file (1.234,50 → comma).", "İçe aktarılan dosyalardaki sayıların nasıl okunacağı. Otomatik, dosyadan anlar (1.234,50 → virgül)."], // draft wording, the Turkish
  "ayar.ice-onizleme": ["Preview rows", "Önizleme satırı"], // draft wording, the Turkish
  "ayar.veri": ["Data", "Veri"], // draft wording, the Turkish
  "ayar.sayi-bicimi": ["Number format (results)", "Sayı biçimi (sonuçlar)"], // draft wording, the Turkish
  "ayar.sayi-bicimi-ipucu": ["Only NUMBER/FLOAT columns; copy, edit and export always use the raw value", "Yalnız NUMBER/FLOAT kolonları; kopyalama, düzenleme ve dışa aktarma her zaman ham değeri kullanır"], // draft wording, the Turkish
  "ayar.sayi-yerel": ["Local decimal separator (1234,5 in Turkish)", "Yerel ondalık ayırıcı (Türkçede 1234,5)"], // draft wording, the Turkish
  "ayar.sayi-ham": ["Raw (1234.5)", "Ham (1234.5)"], // draft wording, the Turkish
  "ayar.tarih": ["Date format", "Tarih biçimi"], // draft wording, the Turkish
  "ayar.ilk-sayfa": ["First page rows", "İlk sayfa satırı"], // draft wording, the Turkish
  "ayar.tampon": ["Fetch buffer", "Getirme tamponu"], // draft wording, the Turkish
  "ayar.null-goster": ["Show empty values as {0}", "Boş değerleri {0} olarak göster"], // draft wording, the Turkish
  "ayar.davranis": ["Behavior", "Davranış"], // draft wording, the Turkish
  "ayar.metadata": ["Metadata", "Metadata"], // draft wording, the Turkish
  "ayar.gorunum-aciklama": ["Language, colors and text size of the interface.", "Arayüzün dili, renkleri ve yazı boyu."], // draft wording, the Turkish
  "ayar.editor-aciklama": ["How the SQL/PL/SQL editor looks and behaves; the defaults are today's behavior.", "SQL/PL/SQL editörünün görünüşü ve davranışı; varsayılanlar bugünkü davranıştır."], // draft wording, the Turkish
  "ayar.veri-aciklama": ["Driver, date formats and how result sets are fetched and shown.", "Sürücü, tarih biçimleri ve sonuç kümelerinin nasıl getirilip gösterileceği."], // draft wording, the Turkish
  "ayar.aktarma-aciklama": ["Defaults for CSV, Excel, INSERT and JSON export.", "CSV, Excel, INSERT ve JSON dışa aktarma varsayılanları."],
  "ayar.ice-aktarma-aciklama": ["Defaults for loading files into tables.", "Dosyaları tablolara yükleme varsayılanları."], // draft wording, the Turkish
  "ayar.plsql-aciklama": ["Compilation options sent to Oracle when compiling packages and procedures.", "Paket ve prosedür derlerken Oracle'a gönderilen derleme seçenekleri."], // draft wording, the Turkish
  "ayar.davranis-aciklama": ["Shortcut profile, transactions, idle sessions and timeouts.", "Kısayol profili, işlemler, boştaki oturumlar ve zaman aşımları."], // draft wording, the Turkish
  "ayar.metadata-aciklama": ["The local object index: when it syncs and how to refresh it.", "Yerel obje indeksi: ne zaman senkronlanacağı ve nasıl tazeleneceği."], // draft wording, the Turkish
  "ayar.izleme-aciklama": ["Sampling of the Instance Viewer (runs only while the screen is open; read-only).", "Instance Viewer örneklemesi (yalnız ekran açıkken çalışır; salt okunur)."], // draft wording, the Turkish
  "ayar.kisayollar-aciklama": ["Rebind any action; conflicts are flagged, each can be reset.", "Her eyleme yeni tuş ata; çakışmalar işaretlenir, her biri sıfırlanabilir."], // draft wording, the Turkish
  "ayar.senkron-aralik": ["Re-sync while connected", "Bağlıyken yeniden senkronla"], // draft wording, the Turkish
  "ayar.senkron-aralik-ipucu": ["Keeps the object tree and search current with objects created by others. Runs in the background; skipped while a sync is already running.", "Obje ağacını ve aramayı başkalarının oluşturduğu objelerle güncel tutar. Arka planda çalışır; zaten bir senkron sürüyorsa atlanır."], // draft wording, the Turkish
  "ayar.senkron-aralik-kapali": ["Off", "Kapalı"], // draft wording, the Turkish
  "ayar.senkron-aralik-dk": ["Every {0} min", "{0} dk'da bir"], // draft wording, the Turkish
  "ayar.metadata-simdi": ["Resync now", "Şimdi yeniden senkronla"], // draft wording, the Turkish
  "ayar.metadata-simdi-not": ["Re-reads the object index of {0} from Oracle without reconnecting.", "{0} bağlantısının obje indeksini yeniden bağlanmadan Oracle'dan baştan okur."], // draft wording, the Turkish
  "ayar.metadata-simdi-yok": ["No active connection.", "Etkin bağlantı yok."], // draft wording, the Turkish
  "ayar.metadata-senkronla": ["Sync now", "Şimdi senkronla"], // draft wording, the Turkish
  "ayar.kisayol-profili": ["Shortcut profile", "Kısayol profili"], // draft wording, the Turkish
  "ayar.profil-talbr": ["Tallowbracken (F9 run · F5 script · F10 plan)", "Tallowbracken (F9 çalıştır · F5 script · F10 plan)"],
  "ayar.profil-plsqldev": ["PL/SQL Developer compatible (F8 run · ⇧F8 script)", "PL/SQL Developer uyumlu (F8 çalıştır · ⇧F8 script)"],
  "ayar.oto-senkron": ["Start metadata sync on connect", "Bağlanınca metadata senkronunu başlat"], // draft wording, the Turkish
  "ayar.oto-commit": ["Auto-commit", "Otomatik commit"], // draft wording, the Turkish
  "ayar.grup-acilis": ["On startup", "Açılış"],
  "ayar.oturum-geri-yukle": ["Restore open tabs", "Açık sekmeleri geri yükle"], // draft wording, the Turkish
  "ayar.oturum-geri-yukle-ipucu": ["Reopens the tabs from the last session (without connecting). When off, only the Welcome tab opens.", "Son oturumun sekmelerini yeniden açar (bağlanmadan). Kapalıyken yalnız Hoş geldin sekmesi açılır."], // draft wording, the Turkish
  "ayar.oto-commit-ipucu": ["Every statement's changes are made permanent immediately (COMMIT) — they can no longer be undone with ROLLBACK.", "Her ifadenin değişiklikleri hemen kalıcı olur (COMMIT) — artık ROLLBACK ile geri alınamaz."], // draft wording, the Turkish
  "ayar.oto-commit-not": ["(not recommended — leave off)", "(önerilmez — kapalı bırak)"], // draft wording, the Turkish
  "ayar.bosta": ["Close idle session", "Boştaki oturumu kapat"], // draft wording, the Turkish
  "ayar.bosta-ipucu": ["minutes · 0 = never", "dakika · 0 = hiçbir zaman"], // draft wording, the Turkish
  "ayar.zamanasimi": ["Query timeout", "Sorgu zaman aşımı"], // draft wording, the Turkish
  "ayar.zamanasimi-ipucu": ["seconds · 0 = unlimited", "saniye · 0 = sınırsız"], // draft wording, the Turkish
  "ayar.arka-plan-sinir": ["Background jobs at once", "Aynı anda arka plan işi"],
  "ayar.arka-plan-sinir-birim": ["per connection", "bağlantı başına"],
  "ayar.arka-plan-sinir-ipucu": ["Each running job holds a database session of its own; jobs started past this wait in order, and can be cancelled while they wait", "Koşan her iş kendi veritabanı oturumunu tutar; bunun ötesinde başlatılan işler sırayla bekler ve beklerken iptal edilebilir"],
  "ayar.buyuk-harf": ["Auto-UPPERCASE keywords (select → SELECT)", "Anahtar kelimeleri otomatik BÜYÜK HARF yap (select → SELECT)"], // draft wording, the Turkish
  "ayar.dev-modu": ["Developer mode", "Geliştirici modu"], // draft wording, the Turkish
  "ayar.dev-modu-not": ["(Metrics tab + operation time in the status bar)", "(Metrikler sekmesi + durum çubuğunda işlem süresi)"], // draft wording, the Turkish
  "ayar.kisayollar": ["Shortcuts (override the profile)", "Kısayollar (profili geçersiz kılar)"], // draft wording, the Turkish
  "ayar.kisayollar-kisa": ["Shortcuts", "Kısayollar"], // draft wording, the Turkish
  "ayar.tusa-bas": ["press a key… (Esc cancels)", "bir tuşa bas… (Esc vazgeçer)"], // draft wording, the Turkish
  "ayar.kisayol-cakisma": ["{0} is already used for \"{1}\"", "{0} zaten \"{1}\" için kullanılıyor"], // draft wording, the Turkish (English from a description)
  "ayar.kisayol-varsayilan": ["Profile default", "Profil varsayılanı"], // draft wording, both texts
  "ayar.aninda": ["Changes are saved instantly", "Değişiklikler anında kaydedilir"], // draft wording, the Turkish
  "ayar.kapat": ["Close", "Kapat"], // draft wording, both texts
  "ayar.panoya": ["Settings copied to clipboard (JSON)", "Ayarlar panoya kopyalandı (JSON)"], // draft wording, the Turkish
  "ayar.panodan": ["Settings imported", "Ayarlar içe aktarıldı"], // draft wording, the Turkish
  "ayar.pano-gecersiz": ["This is not a valid settings JSON — nothing was changed", "Bu geçerli bir ayar JSON'u değil — hiçbir şey değişmedi"], // draft wording, the Turkish
  "ayar.ice-yapistir": ["Paste the exported settings JSON (filled from the clipboard when possible):", "Dışa aktarılmış ayar JSON'unu yapıştır (mümkünse panodan doldurulur):"], // draft wording, the Turkish
  "ayar.ice-uygula": ["Apply", "Uygula"], // draft wording, the Turkish
  "ayar.sayi-aralik": ["Allowed range {0}–{1}; set to {2}", "İzin verilen aralık {0}–{1}; {2} yapıldı"], // draft wording, the Turkish
  "ayar.varsayilana-dondu": ["Settings restored to defaults", "Ayarlar varsayılana döndü"], // draft wording, the Turkish
  "ayar.dil-degisti": ["Language changed — reloading…", "Dil değişti — yeniden yükleniyor…"], // draft wording, both texts
  "ayar.izleme": ["Monitoring", "İzleme"], // draft wording, the Turkish
  "ayar.izleme-not": ["Sampling runs per connection only while the Instance Viewer is open or after you start recording in the Monitoring panel; otherwise no sampling query is sent. The viewer's 1/2/5 s 'refresh' only redraws the screen.", "Örnekleme, bağlantı başına yalnız Instance Viewer açıkken ya da İzleme panelinde kayıt başlattıktan sonra çalışır; aksi halde örnekleme sorgusu gönderilmez. Görüntüleyicinin 1/2/5 sn 'yenileme'si yalnız ekranı yeniden çizer."], // draft wording, the Turkish
  "ayar.izleme-aralik": ["Sampling interval", "Örnekleme aralığı"], // draft wording, the Turkish
  "ayar.izleme-aralik-ipucu": ["seconds · budget {0} ms", "saniye · bütçe {0} ms"], // draft wording, the Turkish
  "ayar.izleme-saklama": ["Retention", "Saklama"], // draft wording, the Turkish
  "ayar.izleme-saklama-ipucu": ["days of local history", "günlük yerel geçmiş"], // draft wording, the Turkish
  "ayar.izleme-boyut": ["Size per connection", "Bağlantı başına boyut"],
  "ayar.izleme-boyut-ipucu": ["past this the oldest samples go first; more keeps more history and makes week-wide charts slower", "bunun ötesinde önce en eski örnekler silinir; daha büyüğü daha çok geçmiş tutar, haftalık grafikleri yavaşlatır"],
  "ayar.izleme-alan": ["in use now: {0} in the telemetry file", "şu an kullanılan: telemetri dosyasında {0}"],
  "ayar.izleme-lisans": ["Licensed layer (Diagnostics / Tuning Pack)", "Lisanslı katman (Diagnostics / Tuning Pack)"],
  "ayar.izleme-lisans-not": ["off by default", "varsayılan kapalı"],
  "ayar.grup-yardim": ["Help", "Yardım"],
  "ayar.kisayol-atanmamis": ["Not set", "Atanmamış"], // draft wording, the Turkish
  "ayar.kisayol-cakisma-sabit": ["{0} is a fixed shortcut", "{0} sabit bir kısayol"], // draft wording, the Turkish
  "ayar.ara-kisa": ["Search settings", "Ayarlarda ara"], // draft wording, the Turkish
  "ayar.grup-arayuz": ["Interface", "Arayüz"],
  "ayar.grup-yazi": ["Text", "Yazı"],
  "ayar.grup-gorunum": ["Appearance", "Görünüm"],
  "ayar.grup-davranis": ["Behavior", "Davranış"],
  "ayar.grup-bicim": ["Formats", "Biçim"],
  "ayar.grup-sonuc": ["Result set", "Sonuç kümesi"],
  "ayar.grup-csv": ["CSV", "CSV"],
  "ayar.grup-excel": ["Excel", "Excel"],
  "ayar.grup-dosya": ["File", "Dosya"],
  "ayar.grup-derleme": ["Compilation", "Derleme"],
  "ayar.grup-klavye": ["Keyboard", "Klavye"],
  "ayar.grup-islem": ["Transactions and sessions", "İşlem ve oturum"],
  "ayar.grup-tanilama": ["Diagnostics", "Tanılama"],
  "ayar.grup-senkron": ["Sync", "Senkron"],
  "ayar.grup-ornekleme": ["Sampling", "Örnekleme"],
  "ayar.grup-lisans": ["License", "Lisans"],
  "ayar.grup-calistirma": ["Run", "Çalıştırma"],
  "ayar.grup-debug": ["Debug (while debugging)", "Debug (debug sürerken)"],
  "ayar.grup-worksheet": ["Worksheet", "Worksheet"],
  "ayar.grup-gezinme": ["Navigation", "Gezinme"],
  "ayar.grup-sabit-kisayollar": ["Fixed shortcuts", "Sabit kısayollar"],
  "ayar.grup-duzen": ["Edit", "Düzen"],
  "ayar.rozet-yeniden-yukleme": ["reloads", "yeniden yükleme"],
  "ayar.rozet-onerilmez": ["not recommended", "önerilmez"], // draft wording, the Turkish
  "ayar.geri-varsayilan": ["Back to default", "Varsayılana dön"], // draft wording, the Turkish
  "ayar.degismis-sayac": ["{0} settings differ from the default", "{0} ayar varsayılandan farklı"], // draft wording, the Turkish
  "ayar.sifirla-soru": ["Reset all settings to defaults?", "Tüm ayarlar varsayılana döndürülsün mü?"], // draft wording, the Turkish
  "ayar.sifirla-evet": ["Yes, reset", "Evet, sıfırla"], // draft wording, the Turkish
  "ayar.editor-sag-kenar-ipucu": ["column · 0 = off", "kolon · 0 = kapalı"], // draft wording, the Turkish
  "ayar.editor-girinti-ipucu": ["spaces", "boşluk"], // draft wording, the Turkish
  "ayar.editor-oneri-ipucu": ["ms · 0 = off", "ms · 0 = kapalı"], // draft wording, the Turkish
  "ayar.tampon-ipucu": ["Rows fetched per round trip; larger means fewer round trips, more memory.", "Her gidiş-dönüşte getirilen satır; büyük değer daha az gidiş-dönüş, daha çok bellek demek."], // draft wording, the Turkish
  "ayar.kisayol-profil-varsayilani": ["Profile default: {0}", "Profil varsayılanı: {0}"], // draft wording, the Turkish
  "ayar.eklentiler": ["Plug-ins", "Eklentiler"],
  "ayar.eklentiler-aciklama": ["The connections whose login you let a plugin use. Revoke an approval and the plugin asks again the next time it needs that connection.", "Bir eklentinin oturum bilgilerini kullanmasına izin verdiğin bağlantılar. Bir onayı geri alırsan eklenti o bağlantıya bir dahaki ihtiyacında yeniden sorar."],
  "ayar.grup-eklenti-onaylari": ["Connection approvals", "Bağlantı onayları"],
  "ayar.onay-eklenti": ["Plugin", "Eklenti"],
  "ayar.onay-baglanti": ["Connection", "Bağlantı"],
  "ayar.onay-zaman": ["Approved", "Onaylandı"],
  "ayar.onay-zaman-bilinmiyor": ["Unknown", "Bilinmiyor"],
  "ayar.onay-geri-al": ["Revoke", "Geri al"],
  "ayar.onay-geri-al-etiket": ["Revoke the approval of {0} for {1}", "{0} eklentisinin {1} onayını geri al"],
  "ayar.onay-bos": ["No plugin may use a connection's login yet. A plugin asks the first time it needs one.", "Henüz hiçbir eklenti bir bağlantının oturum bilgilerini kullanamıyor. Eklenti ilk ihtiyacında sorar."],
  "ayar.onay-geri-alindi": ["Approval revoked: {0} · {1}", "Onay geri alındı: {0} · {1}"],
  "ayar.onay-liste-hata": ["The approvals could not be read: {0}", "Onaylar okunamadı: {0}"],
  "ayar.onay-geri-al-hata": ["The approval could not be revoked: {0}", "Onay geri alınamadı: {0}"],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
