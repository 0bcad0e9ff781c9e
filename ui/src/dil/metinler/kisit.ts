// Constraint wizard and the key and check actions of a table.
const metinler = {
  "kisit.baslik": ["New constraint on {0}", "{0} için yeni kısıt"], // draft wording, both texts
  "kisit.ekle": ["+ Key", "+ Anahtar"], // draft wording, both texts
  "kisit.ekle-menu": ["Add key…", "Anahtar ekle…"], // draft wording, the Turkish
  "kisit.ekle-check": ["+ Check", "+ Check"], // draft wording, both texts
  "kisit.ekle-check-menu": ["Add check constraint…", "Check kısıtı ekle…"], // draft wording, the Turkish
  "kisit.ad": ["Constraint name", "Kısıt adı"], // draft wording, both texts
  "kisit.tur": ["Type", "Tür"], // draft wording, both texts
  "kisit.kolonlar": ["Columns", "Kolonlar"], // draft wording, both texts
  "kisit.sira": ["Column order", "Kolon sırası"], // draft wording, both texts
  "kisit.ref-tablo": ["Referenced table", "Başvurulan tablo"], // draft wording, both texts
  "kisit.ref-kolonlar": ["Referenced columns", "Başvurulan kolonlar"], // draft wording, both texts
  "kisit.ref-sira": ["Referenced column order", "Başvurulan kolon sırası"], // draft wording, both texts
  "kisit.ref-ipucu": ["Type TABLE or OWNER.TABLE — its primary-key columns are filled in", "TABLO ya da ŞEMA.TABLO yaz — birincil anahtar kolonları doldurulur"], // draft wording, both texts
  "kisit.ref-bulunamadi": ["Table {0} not found, or it has no columns", "{0} tablosu bulunamadı ya da kolonu yok"], // draft wording, both texts
  "kisit.ref-secilmedi": ["Choose the referenced columns", "Başvurulan kolonları seç"], // draft wording, both texts
  "kisit.ref-kolon-sayisi": ["{0} column(s) chosen but {1} referenced — the counts must match", "{0} kolon seçildi ama {1} başvurulan kolon var — sayılar eşit olmalı"], // draft wording, both texts
  "kisit.silme-kurali": ["On delete", "Silinince"], // draft wording, both texts
  "kisit.silme-yok": ["No action", "Hiçbir şey"], // draft wording, both texts
  "kisit.kosul": ["Condition", "Koşul"], // draft wording, both texts
  "kisit.kosul-ipucu": ["e.g. SALARY > 0 AND STATUS IN ('A', 'P')", "ör. SALARY > 0 AND STATUS IN ('A', 'P')"], // draft wording, both texts
  "kisit.kosul-bos": ["Enter the CHECK condition", "CHECK koşulunu yaz"], // draft wording, both texts
  "kisit.novalidate": ["NOVALIDATE — do not check the existing rows", "NOVALIDATE — mevcut satırları denetleme"], // draft wording, both texts
  "kisit.novalidate-notu": ["Only new and changed rows are checked; rows already in the table may break the rule.", "Yalnız yeni ve değişen satırlar denetlenir; tabloda zaten olan satırlar kurala uymayabilir."], // draft wording, both texts
  "kisit.cascade": ["CASCADE — drop the dependent foreign keys too", "CASCADE — bağlı yabancı anahtarları da düşür"],
  "kisit.olustur": ["Add constraint", "Kısıtı ekle"], // draft wording, both texts
  "kisit.etkinlestir": ["Enable", "Etkinleştir"], // draft wording, both texts
  "kisit.etkinlestir-baslik": ["Enable constraint {0}", "{0} kısıtını etkinleştir"], // draft wording, both texts
  "kisit.durdur": ["Disable", "Devre dışı bırak"], // draft wording, both texts
  "kisit.durdur-baslik": ["Disable constraint {0}", "{0} kısıtını devre dışı bırak"], // draft wording, both texts
  "kisit.sil-baslik": ["Drop constraint {0}", "{0} kısıtını düşür"], // draft wording, both texts
  "kisit.k-kosul": ["Condition", "Koşul"], // draft wording, both texts
  "kisit.k-silme": ["On delete", "Silme kuralı"], // draft wording, both texts
  "kisit.notnull-goster": ["Show system NOT NULL checks ({0})", "Sistem NOT NULL kontrollerini göster ({0})"],
  "kisit.notnull-notu": ["Oracle writes a CHECK for every NOT NULL column; the same information is in the Columns tab.", "Oracle her NOT NULL kolon için bir CHECK yazar; aynı bilgi Kolonlar sekmesinde var."],
  "kisit.tur-P": ["Primary key", "Birincil anahtar"],
  "kisit.tur-U": ["Unique key", "Tekil anahtar"],
  "kisit.tur-R": ["Foreign key", "Yabancı anahtar"],
  "kisit.tur-C": ["Check", "Check"],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
