// Table wizard and the table actions: create, drop, truncate, rename.
const metinler = {
  "tablo.ad": ["Table name", "Tablo adı"], // not given: English and Turkish
  "tablo.kolonlar": ["Columns", "Kolonlar"], // not given: English and Turkish
  "tablo.kolon-cikar": ["Remove column", "Kolonu çıkar"], // not given: English and Turkish
  "tablo.kolon-yok": ["Add at least one column with a name", "Adı olan en az bir kolon ekle"], // not given: English and Turkish
  "tablo.uzunluk-yok": ["(no length)", "(uzunluk yok)"], // not given: English and Turkish
  "tablo.uzunluk-zorunlu": ["{0}: {1} needs a length", "{0}: {1} için uzunluk zorunlu"], // not given: English and Turkish
  "tablo.pk-ad": ["Primary key name", "Birincil anahtar adı"], // not given: English and Turkish
  "tablo.pk-ipucu": ["Leave empty for the suggested name ending in _PK", "Boş bırakırsan _PK ile biten önerilen ad kullanılır"], // not given: English and Turkish
  "tablo.k-birim": ["Unit", "Birim"], // not given: English and Turkish
  "tablo.olustur": ["Create table", "Tabloyu oluştur"], // not given: English and Turkish
  "tablo.sil-menu": ["Drop table…", "Tabloyu düşür…"], // not given: Turkish
  "tablo.sil-baslik": ["Drop table {0}", "{0} tablosunu düşür"], // not given: English and Turkish
  "tablo.sil-purge": ["PURGE — skip the recycle bin (cannot be restored)", "PURGE — çöp kutusuna düşmez (geri getirilemez)"],
  "tablo.sil-notu": ["Without PURGE the table goes to the recycle bin and can be restored with FLASHBACK TABLE … TO BEFORE DROP.", "PURGE işaretlenmezse tablo çöp kutusuna düşer; FLASHBACK TABLE … TO BEFORE DROP ile geri getirilebilir."],
  "tablo.truncate-menu": ["Truncate…", "Tabloyu boşalt (TRUNCATE)…"], // not given: Turkish
  "tablo.truncate-baslik": ["Truncate table {0}", "{0} tablosunu boşalt (TRUNCATE)"], // not given: English and Turkish
  "tablo.truncate-notu": ["TRUNCATE removes ALL rows immediately and CANNOT be rolled back — it does not use the recycle bin.", "TRUNCATE TÜM satırları anında siler ve GERİ ALINAMAZ — çöp kutusuna da düşmez."],
  "tablo.rename-menu": ["Rename…", "Yeniden adlandır…"], // not given: Turkish
  "tablo.rename-baslik": ["Rename table {0}", "{0} tablosunu yeniden adlandır"], // not given: English and Turkish
  "tablo.rename-etiket": ["New name", "Yeni ad"], // not given: English and Turkish
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
