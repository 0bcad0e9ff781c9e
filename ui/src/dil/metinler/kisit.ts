// Constraint wizard and the key and check actions of a table.
const metinler = {
  "kisit.baslik": ["New constraint on {0}", "{0} için yeni kısıt"], // not given: English and Turkish
  "kisit.ekle": ["+ Key", "+ Anahtar"], // not given: English and Turkish
  "kisit.ekle-menu": ["Add key…", "Anahtar ekle…"], // not given: Turkish
  "kisit.ekle-check": ["+ Check", "+ Check"], // not given: English and Turkish
  "kisit.ekle-check-menu": ["Add check constraint…", "Check kısıtı ekle…"], // not given: Turkish
  "kisit.ad": ["Constraint name", "Kısıt adı"], // not given: English and Turkish
  "kisit.tur": ["Type", "Tür"], // not given: English and Turkish
  "kisit.kolonlar": ["Columns", "Kolonlar"], // not given: English and Turkish
  "kisit.sira": ["Column order", "Kolon sırası"], // not given: English and Turkish
  "kisit.ref-tablo": ["Referenced table", "Başvurulan tablo"], // not given: English and Turkish
  "kisit.ref-kolonlar": ["Referenced columns", "Başvurulan kolonlar"], // not given: English and Turkish
  "kisit.ref-sira": ["Referenced column order", "Başvurulan kolon sırası"], // not given: English and Turkish
  "kisit.ref-ipucu": ["Type TABLE or OWNER.TABLE — its primary-key columns are filled in", "TABLO ya da ŞEMA.TABLO yaz — birincil anahtar kolonları doldurulur"], // not given: English and Turkish
  "kisit.ref-bulunamadi": ["Table {0} not found, or it has no columns", "{0} tablosu bulunamadı ya da kolonu yok"], // not given: English and Turkish
  "kisit.ref-secilmedi": ["Choose the referenced columns", "Başvurulan kolonları seç"], // not given: English and Turkish
  "kisit.ref-kolon-sayisi": ["{0} column(s) chosen but {1} referenced — the counts must match", "{0} kolon seçildi ama {1} başvurulan kolon var — sayılar eşit olmalı"], // not given: English and Turkish
  "kisit.silme-kurali": ["On delete", "Silinince"], // not given: English and Turkish
  "kisit.silme-yok": ["No action", "Hiçbir şey"], // not given: English and Turkish
  "kisit.kosul": ["Condition", "Koşul"], // not given: English and Turkish
  "kisit.kosul-ipucu": ["e.g. SALARY > 0 AND STATUS IN ('A', 'P')", "ör. SALARY > 0 AND STATUS IN ('A', 'P')"], // not given: English and Turkish
  "kisit.kosul-bos": ["Enter the CHECK condition", "CHECK koşulunu yaz"], // not given: English and Turkish
  "kisit.novalidate": ["NOVALIDATE — do not check the existing rows", "NOVALIDATE — mevcut satırları denetleme"], // not given: English and Turkish
  "kisit.novalidate-notu": ["Only new and changed rows are checked; rows already in the table may break the rule.", "Yalnız yeni ve değişen satırlar denetlenir; tabloda zaten olan satırlar kurala uymayabilir."], // not given: English and Turkish
  "kisit.cascade": ["CASCADE — drop the dependent foreign keys too", "CASCADE — bağlı yabancı anahtarları da düşür"],
  "kisit.olustur": ["Add constraint", "Kısıtı ekle"], // not given: English and Turkish
  "kisit.etkinlestir": ["Enable", "Etkinleştir"], // not given: English and Turkish
  "kisit.etkinlestir-baslik": ["Enable constraint {0}", "{0} kısıtını etkinleştir"], // not given: English and Turkish
  "kisit.durdur": ["Disable", "Devre dışı bırak"], // not given: English and Turkish
  "kisit.durdur-baslik": ["Disable constraint {0}", "{0} kısıtını devre dışı bırak"], // not given: English and Turkish
  "kisit.sil-baslik": ["Drop constraint {0}", "{0} kısıtını düşür"], // not given: English and Turkish
  "kisit.k-kosul": ["Condition", "Koşul"], // not given: English and Turkish
  "kisit.k-silme": ["On delete", "Silme kuralı"], // not given: English and Turkish
  "kisit.notnull-goster": ["Show system NOT NULL checks ({0})", "Sistem NOT NULL kontrollerini göster ({0})"],
  "kisit.notnull-notu": ["Oracle writes a CHECK for every NOT NULL column; the same information is in the Columns tab.", "Oracle her NOT NULL kolon için bir CHECK yazar; aynı bilgi Kolonlar sekmesinde var."],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
