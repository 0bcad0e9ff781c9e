// Result grid: paging, sorting and filters, find, copy, columns, record and cell views, export and editing.
const metinler = {
  "grid.satir": ["{0} rows", "{0} satır"], // draft wording, both texts
  "grid.devam": ["· more available", "· devamı var"], // draft wording, both texts
  "grid.satir-filtreli": ["{0} of {1} rows", "{0} / {1} satır"], // draft wording, both texts
  "grid.kismi-siralama": ["Only the loaded rows are sorted — more rows exist", "Yalnız yüklenen satırlar sıralandı — daha fazla satır var"], // draft wording, both texts
  "grid.kismi-filtre": ["Only the loaded rows are filtered — more rows exist", "Yalnız yüklenen satırlar filtrelendi — daha fazla satır var"], // draft wording, both texts
  "grid.kismi-ikisi": ["Only the loaded rows are sorted and filtered — more rows exist", "Yalnız yüklenen satırlar sıralandı ve filtrelendi — daha fazla satır var"], // draft wording, both texts
  "grid.tumunu-getir": ["Fetch all rows", "Tüm satırları getir"], // draft wording, both texts
  "grid.tumu-getiriliyor": ["Fetching all rows…", "Tüm satırlar getiriliyor…"], // draft wording, both texts
  "grid.filtre": ["Filter", "Filtre"], // draft wording, both texts
  "grid.filtre-gizle": ["Hide column filters", "Kolon filtrelerini gizle"], // draft wording, both texts
  "grid.filtre-goster": ["Show column filters", "Kolon filtrelerini göster"], // draft wording, both texts
  "grid.filtre-kolon": ["Filter {0}…", "{0} filtrele…"], // draft wording, both texts
  "grid.aktar": ["⤓ Export", "⤓ Aktar"],
  "grid.aktar-ipucu": ["Export the visible rows (CSV, Excel, INSERT script, JSON)", "Görünen satırları dışa aktar (CSV, Excel, INSERT script, JSON)"],
  "grid.aktar-csv": ["CSV file", "CSV dosyası"],
  "grid.aktar-xlsx": ["Excel (.xlsx)", "Excel (.xlsx)"],
  "grid.aktar-insert": ["INSERT script…", "INSERT script'i…"],
  "grid.aktar-json": ["JSON", "JSON"],
  "grid.aktar-tumu": ["Export all (.xlsx, streamed)…", "Tümünü dışa aktar (.xlsx, akışla)…"],
  "grid.aktar-tumu-baslik": ["Export all rows", "Tümünü dışa aktar"],
  "grid.aktar-tumu-yol-seciliyor": ["Choose a file…", "Dosya seçiliyor…"],
  "grid.aktar-tumu-yaziliyor": ["{0} rows written…", "{0} satır yazıldı…"],
  "grid.aktar-tumu-bitti": ["{0} rows exported to {1}", "{0} satır {1} dosyasına aktarıldı"],
  "grid.aktar-tumu-ayni-oturum": ["Run in this worksheet's session — uncommitted changes are included, as in the grid.", "Bu worksheet'in oturumunda koşuyor — commit edilmemiş değişiklikler de gridde olduğu gibi dosyaya girer."],
  "grid.aktar-tumu-ayri-oturum": ["The worksheet session was busy or closed, so this ran in a separate session: uncommitted changes in the worksheet are NOT in the file.", "Worksheet oturumu meşgul ya da kapalı olduğu için ayrı oturumda koşuyor: worksheet'teki commit edilmemiş değişiklikler dosyada YOK."],
  "grid.aktar-tumu-iptal-edildi": ["Cancelled — partial file discarded", "İptal edildi — yarım dosya silindi"],
  "grid.aktar-tumu-tamam": ["OK", "Tamam"],
  "grid.aktar-xlsx-kesildi": ["{0} saved — {1} cell(s) cut at Excel's 32,767-character limit (use CSV/JSON for full text)", "{0} kaydedildi — {1} hücre Excel'in 32.767 karakter sınırında kesildi (tam metin için CSV/JSON)"],
  "grid.aktar-tamam": ["Saved: {0}", "Kaydedildi: {0}"],
  "grid.aktar-hata": ["Export failed — {0}", "Dışa aktarma başarısız — {0}"],
  "grid.aktar-iptal": ["Save cancelled — no file written.", "Kaydetme iptal edildi — dosya yazılmadı."],
  "grid.aktar-ikili-eksik": ["{0} binary value(s) written cut: their whole content could not be fetched", "{0} ikili değer kesik yazıldı: tüm içerikleri getirilemedi"],
  "grid.aktar-uzun-ham": ["{0} row(s) with a LONG RAW value over 2,000 bytes got NULL (noted in the script)", "2.000 bayttan uzun LONG RAW değerli {0} satıra NULL yazıldı (script'te not edildi)"],
  "grid.aktar-tumu-kesilen": ["{0} cell(s) cut at Excel's 32,767-character limit", "{0} hücre Excel'in 32.767 karakter sınırında kesildi"],
  "grid.insert-baslik": ["Export as INSERT script", "INSERT script'i olarak aktar"],
  "grid.insert-tablo": ["Target table", "Hedef tablo"],
  "grid.insert-ipucu": ["{0} visible rows are written as one INSERT per row; the table name is used exactly as typed.", "{0} görünür satır, satır başına bir INSERT olarak yazılır; tablo adı yazıldığı gibi kullanılır."],
  "grid.insert-kaydet": ["Save script", "Script'i kaydet"],
  "grid.insert-onizleme-tam": ["{0} statements", "{0} ifade"],
  "grid.insert-onizleme-kismi": ["{0} statements · first {1} shown; Copy and Save give all", "{0} ifade · ilk {1} gösteriliyor; Kopyala ve Kaydet tamamını verir"],
  "grid.kilit-ac": ["🔒 Edit", "🔒 Düzenle"], // draft wording, the Turkish
  "grid.kilit-acik": ["🔓 Editing", "🔓 Düzenleniyor"], // draft wording, both texts
  "grid.kilit-ac-ipucu": ["Lock the rows (SELECT … FOR UPDATE) and edit them in the grid", "Satırları kilitle (SELECT … FOR UPDATE) ve gridde düzenle"], // draft wording, both texts
  "grid.kilit-kapali-ipucu": ["Editing needs a query on a single table (SELECT * FROM table …)", "Düzenleme için tek tablodan bir sorgu gerekir (SELECT * FROM tablo …)"], // draft wording, both texts
  "grid.kilit-acik-ipucu": ["Editing — the rows stay locked until commit or rollback; click to stop editing", "Düzenleniyor — satırlar commit ya da rollback'e kadar kilitli; düzenlemeyi bitirmek için tıkla"], // draft wording, both texts
  "grid.uygula": ["Apply ({0})", "Uygula ({0})"], // draft wording, both texts
  "grid.uygula-ipucu": ["Show the statements for the changed cells and run them after confirmation", "Değişen hücrelerin ifadelerini göster, onaydan sonra çalıştır"], // draft wording, both texts
  "grid.vazgec-duzenleme": ["Discard changes", "Değişiklikleri at"], // draft wording, both texts
  "grid.satir-ekle": ["+ Row", "+ Satır"], // draft wording, both texts
  "grid.satir-ekle-ipucu": ["Add a new row at the end (rows pasted from a spreadsheet are added too)", "Sona yeni satır ekle (hesap tablosundan yapıştırılan satırlar da eklenir)"], // draft wording, both texts
  "grid.kopyala-satir": ["Copy row", "Satırı kopyala"], // draft wording, both texts
  "grid.kopyala-hepsi": ["Copy all with headers", "Tümünü başlıklarla kopyala"], // draft wording, both texts
  "grid.kopyala-duz": ["Copy all as plain text", "Tümünü düz metin olarak kopyala"], // draft wording, both texts
  "grid.menu-hucre-goster": ["Show value…", "Değeri göster…"], // draft wording, both texts
  "grid.menu-aktar": ["Export", "Dışa aktar"], // draft wording, both texts
  "grid.menu-duzenle": ["Edit cell", "Hücreyi düzenle"], // draft wording, both texts
  "grid.menu-satir-sil": ["Delete selected rows", "Seçili satırları sil"], // draft wording, both texts
  "grid.kopyala-secim": ["Copy", "Kopyala"], // draft wording, both texts
  "grid.kopyala-secim-baslikli": ["Copy with headers", "Başlıklarla kopyala"], // draft wording, both texts
  "grid.null": ["(null)", "(null)"], // draft wording, the Turkish
  "grid.kolon-sec": ["Select column", "Kolonu seç"], // draft wording, both texts
  "grid.kolon-gizle": ["Hide column", "Kolonu gizle"], // draft wording, both texts
  "grid.kolon-goster": ["Show hidden columns ({0})", "Gizli kolonları göster ({0})"], // draft wording, both texts
  "grid.dondur": ["Freeze up to this column", "Bu kolona kadar dondur"], // draft wording, both texts
  "grid.dondur-kaldir": ["Unfreeze columns", "Dondurmayı kaldır"], // draft wording, both texts
  "grid.genislik-sifirla": ["Reset column widths", "Kolon genişliklerini sıfırla"], // draft wording, both texts
  "grid.ara": ["Find", "Bul"], // draft wording, both texts
  "grid.ara-ipucu": ["Find in the results", "Sonuçlarda bul"], // draft wording, both texts
  "grid.ara-yer": ["Find…", "Bul…"], // draft wording, both texts
  "grid.ara-yok": ["No matches", "Eşleşme yok"], // draft wording, both texts
  "grid.ara-onceki": ["Previous match (Shift+Enter)", "Önceki eşleşme (Shift+Enter)"], // draft wording, both texts
  "grid.ara-sonraki": ["Next match (Enter)", "Sonraki eşleşme (Enter)"], // draft wording, both texts
  "grid.ara-regex-ipucu": ["Regular expression (case-insensitive)", "Düzenli ifade (büyük/küçük harf ayırmaz)"], // draft wording, both texts
  "grid.ozet": ["Σ {0} · avg {1} · n {2}", "Σ {0} · ort {1} · n {2}"], // draft wording, the Turkish
  "grid.kayit": ["Record", "Kayıt"], // draft wording, both texts
  "grid.kayit-ipucu": ["Show the selected row as a record", "Seçili satırı kayıt olarak göster"], // draft wording, both texts
  "grid.satir-kayit-ipucu": ["Double-click: record view", "Çift tık: kayıt görünümü"], // draft wording, both texts
  "grid.tstz-bolge-ipucu": ["Time zone region name can't be shown (driver limitation); the same instant is written with this computer's UTC offset.", "Saat dilimi bölge adı gösterilemiyor (sürücü kısıtı); aynı an bu bilgisayarın UTC farkıyla yazıldı."], // draft wording, the Turkish
  "grid.kayit-baslik": ["Row {0} of {1}", "Satır {0} / {1}"], // draft wording, both texts
  "grid.kayit-onceki": ["◀ Previous", "◀ Önceki"], // draft wording, both texts
  "grid.kayit-sonraki": ["Next ▶", "Sonraki ▶"], // draft wording, both texts
  "grid.ikili-kesildi": ["Only part of the value arrived — saving fetches the whole content", "Değerin yalnız bir kısmı geldi — kaydetmek tüm içeriği getirir"], // draft wording, both texts
  "grid.ikili-hex": ["Hex", "Hex"], // draft wording, both texts
  "grid.ikili-metin": ["Text", "Metin"], // draft wording, both texts
  "grid.metin-kaydet": ["Save as .txt", "Metin olarak kaydet (.txt)"], // draft wording, both texts
  "grid.metin-boyut": ["{0} characters · {1} lines", "{0} karakter · {1} satır"], // draft wording, both texts
  "grid.satir-kaydir": ["Wrap lines", "Satırları kaydır"], // draft wording, both texts
  "grid.ikili-kaydet": ["Save to file…", "Dosyaya kaydet…"], // draft wording, both texts
  "grid.ikili-kaydet-yukleniyor": ["Fetching the whole value…", "Tüm değer getiriliyor…"], // draft wording, both texts
  "grid.ikili-kaydet-hata": ["Could not save the value: {0}", "Değer kaydedilemedi: {0}"], // draft wording, both texts
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
