// Column wizard: adding a column to a table or modifying one.
const metinler = {
  "kolon.ekle": ["+ Column", "+ Kolon"], // draft wording, both texts
  "kolon.ekle-menu": ["Add column…", "Kolon ekle…"], // draft wording, the Turkish
  "kolon.baslik-ekle": ["Add column to {0}", "{0} tablosuna kolon ekle"], // draft wording, both texts
  "kolon.baslik-degistir": ["Modify column {0}", "{0} kolonunu değiştir"], // draft wording, both texts
  "kolon.ad": ["Column name", "Kolon adı"], // draft wording, both texts
  "kolon.tip": ["Type", "Tip"], // draft wording, both texts
  "kolon.uzunluk": ["Length", "Uzunluk"], // draft wording, both texts
  "kolon.olcek": ["Scale", "Ölçek"], // draft wording, both texts
  "kolon.semantik": ["Length unit", "Uzunluk birimi"], // draft wording, both texts
  "kolon.semantik-notu": ["CHAR counts characters, BYTE counts bytes — with a multi-byte character set CHAR is the safer choice.", "CHAR karakter, BYTE bayt sayar — çok baytlı karakter setinde CHAR daha güvenlidir."], // draft wording, both texts
  "kolon.varsayilan": ["Default", "Varsayılan"], // draft wording, both texts
  "kolon.varsayilan-ipucu": ["An SQL expression, e.g. 0, SYSDATE or 'text' in single quotes", "Bir SQL ifadesi, ör. 0, SYSDATE ya da tek tırnak içinde 'metin'"], // draft wording, both texts
  "kolon.null-yaz": ["Change NULL / NOT NULL", "NULL / NOT NULL değiştir"], // draft wording, both texts
  "kolon.null-notu": ["Off: the column keeps its current NULL / NOT NULL setting.", "Kapalıyken kolon mevcut NULL / NOT NULL ayarını korur."], // draft wording, both texts
  "kolon.notnull-uyari": ["NOT NULL fails on a table whose rows have no value in this column, unless a default fills them.", "Bu kolonda değeri olmayan satırlar varsa, varsayılan doldurmadıkça NOT NULL hata verir."], // draft wording, both texts
  "kolon.degistir": ["Modify column", "Kolonu değiştir"], // draft wording, both texts
  "kolon.duzenle": ["Modify", "Değiştir"], // draft wording, both texts
  "kolon.olustur": ["Add column", "Kolonu ekle"], // draft wording, both texts
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
