// Result grid: paging, sorting and filters, find, copy, columns, record and cell views, export and editing.
const metinler = {
  "grid.satir": ["{0} rows", "{0} satır"], // not given: English and Turkish
  "grid.devam": ["· more available", "· devamı var"], // not given: English and Turkish
  "grid.kismi-siralama": ["Only the loaded rows are sorted — more rows exist", "Yalnız yüklenen satırlar sıralandı — daha fazla satır var"], // not given: English and Turkish
  "grid.kismi-filtre": ["Only the loaded rows are filtered — more rows exist", "Yalnız yüklenen satırlar filtrelendi — daha fazla satır var"], // not given: English and Turkish
  "grid.kismi-ikisi": ["Only the loaded rows are sorted and filtered — more rows exist", "Yalnız yüklenen satırlar sıralandı ve filtrelendi — daha fazla satır var"], // not given: English and Turkish
  "grid.tumunu-getir": ["Fetch all rows", "Tüm satırları getir"], // not given: English and Turkish
  "grid.tumu-getiriliyor": ["Fetching all rows…", "Tüm satırlar getiriliyor…"], // not given: English and Turkish
  "grid.filtre": ["Filter", "Filtre"], // not given: English and Turkish
  "grid.filtre-gizle": ["Hide column filters", "Kolon filtrelerini gizle"], // not given: English and Turkish
  "grid.filtre-goster": ["Show column filters", "Kolon filtrelerini göster"], // not given: English and Turkish
  "grid.filtre-kolon": ["Filter {0}…", "{0} filtrele…"], // not given: English and Turkish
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
  "grid.insert-baslik": ["Export as INSERT script", "INSERT script'i olarak aktar"],
  "grid.insert-tablo": ["Target table", "Hedef tablo"],
  "grid.insert-ipucu": ["{0} visible rows are written as one INSERT per row; the table name is used exactly as typed.", "{0} görünür satır, satır başına bir INSERT olarak yazılır; tablo adı yazıldığı gibi kullanılır."],
  "grid.insert-kaydet": ["Save script", "Script'i kaydet"],
  "grid.insert-onizleme-tam": ["{0} statements", "{0} ifade"],
  "grid.insert-onizleme-kismi": ["{0} statements · first {1} shown; Copy and Save give all", "{0} ifade · ilk {1} gösteriliyor; Kopyala ve Kaydet tamamını verir"],
  "grid.kilit-ac": ["🔒 Edit", "🔒 Düzenle"], // not given: Turkish
  "grid.kilit-acik": ["🔓 Editing", "🔓 Düzenleniyor"], // not given: English and Turkish
  "grid.kilit-ac-ipucu": ["Lock the rows (SELECT … FOR UPDATE) and edit them in the grid", "Satırları kilitle (SELECT … FOR UPDATE) ve gridde düzenle"], // not given: English and Turkish
  "grid.kilit-kapali-ipucu": ["Editing needs a query on a single table (SELECT * FROM table …)", "Düzenleme için tek tablodan bir sorgu gerekir (SELECT * FROM tablo …)"], // not given: English and Turkish
  "grid.kilit-acik-ipucu": ["Editing — the rows stay locked until commit or rollback; click to stop editing", "Düzenleniyor — satırlar commit ya da rollback'e kadar kilitli; düzenlemeyi bitirmek için tıkla"], // not given: English and Turkish
  "grid.uygula": ["Apply ({0})", "Uygula ({0})"], // not given: English and Turkish
  "grid.uygula-ipucu": ["Show the statements for the changed cells and run them after confirmation", "Değişen hücrelerin ifadelerini göster, onaydan sonra çalıştır"], // not given: English and Turkish
  "grid.vazgec-duzenleme": ["Discard changes", "Değişiklikleri at"], // not given: English and Turkish
  "grid.satir-ekle": ["+ Row", "+ Satır"], // not given: English and Turkish
  "grid.satir-ekle-ipucu": ["Add a new row at the end (rows pasted from a spreadsheet are added too)", "Sona yeni satır ekle (hesap tablosundan yapıştırılan satırlar da eklenir)"], // not given: English and Turkish
  "grid.kopyala-satir": ["Copy row", "Satırı kopyala"], // not given: English and Turkish
  "grid.kopyala-hepsi": ["Copy all with headers", "Tümünü başlıklarla kopyala"], // not given: English and Turkish
  "grid.kopyala-duz": ["Copy all as plain text", "Tümünü düz metin olarak kopyala"], // not given: English and Turkish
  "grid.menu-hucre-goster": ["Show value…", "Değeri göster…"], // not given: English and Turkish
  "grid.menu-aktar": ["Export", "Dışa aktar"], // not given: English and Turkish
  "grid.menu-duzenle": ["Edit cell", "Hücreyi düzenle"], // not given: English and Turkish
  "grid.menu-satir-sil": ["Delete selected rows", "Seçili satırları sil"], // not given: English and Turkish
  "grid.kopyala-secim": ["Copy", "Kopyala"], // not given: English and Turkish
  "grid.kopyala-secim-baslikli": ["Copy with headers", "Başlıklarla kopyala"], // not given: English and Turkish
  "grid.null": ["(null)", "(null)"], // not given: Turkish
  "grid.kolon-sec": ["Select column", "Kolonu seç"], // not given: English and Turkish
  "grid.kolon-gizle": ["Hide column", "Kolonu gizle"], // not given: English and Turkish
  "grid.kolon-goster": ["Show hidden columns ({0})", "Gizli kolonları göster ({0})"], // not given: English and Turkish
  "grid.dondur": ["Freeze up to this column", "Bu kolona kadar dondur"], // not given: English and Turkish
  "grid.dondur-kaldir": ["Unfreeze columns", "Dondurmayı kaldır"], // not given: English and Turkish
  "grid.genislik-sifirla": ["Reset column widths", "Kolon genişliklerini sıfırla"], // not given: English and Turkish
  "grid.ara": ["Find", "Bul"], // not given: English and Turkish
  "grid.ara-ipucu": ["Find in the results", "Sonuçlarda bul"], // not given: English and Turkish
  "grid.ara-yer": ["Find…", "Bul…"], // not given: English and Turkish
  "grid.ara-yok": ["No matches", "Eşleşme yok"], // not given: English and Turkish
  "grid.ara-onceki": ["Previous match (Shift+Enter)", "Önceki eşleşme (Shift+Enter)"], // not given: English and Turkish
  "grid.ara-sonraki": ["Next match (Enter)", "Sonraki eşleşme (Enter)"], // not given: English and Turkish
  "grid.ara-regex-ipucu": ["Regular expression (case-insensitive)", "Düzenli ifade (büyük/küçük harf ayırmaz)"], // not given: English and Turkish
  "grid.ozet": ["Σ {0} · avg {1} · n {2}", "Σ {0} · ort {1} · n {2}"], // not given: Turkish
  "grid.kayit": ["Record", "Kayıt"], // not given: English and Turkish
  "grid.kayit-ipucu": ["Show the selected row as a record", "Seçili satırı kayıt olarak göster"], // not given: English and Turkish
  "grid.satir-kayit-ipucu": ["Double-click: record view", "Çift tık: kayıt görünümü"], // not given: English and Turkish
  "grid.tstz-bolge-ipucu": ["Time zone region name can't be shown (driver limitation); the same instant is written with this computer's UTC offset.", "Saat dilimi bölge adı gösterilemiyor (sürücü kısıtı); aynı an bu bilgisayarın UTC farkıyla yazıldı."], // not given: Turkish
  "grid.kayit-baslik": ["Row {0} of {1}", "Satır {0} / {1}"], // not given: English and Turkish
  "grid.kayit-onceki": ["◀ Previous", "◀ Önceki"], // not given: English and Turkish
  "grid.kayit-sonraki": ["Next ▶", "Sonraki ▶"], // not given: English and Turkish
  "grid.ikili-kesildi": ["Only part of the value arrived — saving fetches the whole content", "Değerin yalnız bir kısmı geldi — kaydetmek tüm içeriği getirir"], // not given: English and Turkish
  "grid.ikili-hex": ["Hex", "Hex"], // not given: English and Turkish
  "grid.ikili-metin": ["Text", "Metin"], // not given: English and Turkish
  "grid.metin-kaydet": ["Save as .txt", "Metin olarak kaydet (.txt)"], // not given: English and Turkish
  "grid.metin-boyut": ["{0} characters · {1} lines", "{0} karakter · {1} satır"], // not given: English and Turkish
  "grid.satir-kaydir": ["Wrap lines", "Satırları kaydır"], // not given: English and Turkish
  "grid.ikili-kaydet": ["Save to file…", "Dosyaya kaydet…"], // not given: English and Turkish
  "grid.ikili-kaydet-yukleniyor": ["Fetching the whole value…", "Tüm değer getiriliyor…"], // not given: English and Turkish
  "grid.ikili-kaydet-hata": ["Could not save the value: {0}", "Değer kaydedilemedi: {0}"], // not given: English and Turkish
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
