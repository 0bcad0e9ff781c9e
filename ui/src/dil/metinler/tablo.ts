// Table wizard and the table actions: create, drop, truncate, rename.
const metinler = {
  "tablo.ad": ["Table name", "Tablo adı"], // draft wording, both texts
  "tablo.kolonlar": ["Columns", "Kolonlar"], // draft wording, both texts
  "tablo.kolon-cikar": ["Remove column", "Kolonu çıkar"], // draft wording, both texts
  "tablo.kolon-yok": ["Add at least one column with a name", "Adı olan en az bir kolon ekle"], // draft wording, both texts
  "tablo.uzunluk-yok": ["(no length)", "(uzunluk yok)"], // draft wording, both texts
  "tablo.uzunluk-zorunlu": ["{0}: {1} needs a length", "{0}: {1} için uzunluk zorunlu"], // draft wording, both texts
  "tablo.pk-ad": ["Primary key name", "Birincil anahtar adı"], // draft wording, both texts
  "tablo.pk-ipucu": ["Leave empty for the suggested name ending in _PK", "Boş bırakırsan _PK ile biten önerilen ad kullanılır"], // draft wording, both texts
  "tablo.k-birim": ["Unit", "Birim"], // draft wording, both texts
  "tablo.olustur": ["Create table", "Tabloyu oluştur"], // draft wording, both texts
  "tablo.sil-menu": ["Drop table…", "Tabloyu düşür…"], // draft wording, the Turkish
  "tablo.sil-baslik": ["Drop table {0}", "{0} tablosunu düşür"], // draft wording, both texts
  "tablo.sil-purge": ["PURGE — skip the recycle bin (cannot be restored)", "PURGE — çöp kutusuna düşmez (geri getirilemez)"],
  "tablo.sil-notu": ["Without PURGE the table goes to the recycle bin and can be restored with FLASHBACK TABLE … TO BEFORE DROP.", "PURGE işaretlenmezse tablo çöp kutusuna düşer; FLASHBACK TABLE … TO BEFORE DROP ile geri getirilebilir."],
  "tablo.truncate-menu": ["Truncate…", "Tabloyu boşalt (TRUNCATE)…"], // draft wording, the Turkish
  "tablo.truncate-baslik": ["Truncate table {0}", "{0} tablosunu boşalt (TRUNCATE)"], // draft wording, both texts
  "tablo.truncate-notu": ["TRUNCATE removes ALL rows immediately and CANNOT be rolled back — it does not use the recycle bin.", "TRUNCATE TÜM satırları anında siler ve GERİ ALINAMAZ — çöp kutusuna da düşmez."],
  "tablo.rename-menu": ["Rename…", "Yeniden adlandır…"], // draft wording, the Turkish
  "tablo.rename-baslik": ["Rename table {0}", "{0} tablosunu yeniden adlandır"], // draft wording, both texts
  "tablo.rename-etiket": ["New name", "Yeni ad"], // draft wording, both texts
  "tablo.k-pk": ["PK", "PK"],
  "tablo.k-notnull": ["NOT NULL", "NOT NULL"],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
