// Column wizard: adding a column to a table or modifying one.
const metinler = {
  "kolon.ekle": ["+ Column", "+ Kolon"], // not given: English and Turkish
  "kolon.ekle-menu": ["Add column…", "Kolon ekle…"], // not given: Turkish
  "kolon.baslik-ekle": ["Add column to {0}", "{0} tablosuna kolon ekle"], // not given: English and Turkish
  "kolon.baslik-degistir": ["Modify column {0}", "{0} kolonunu değiştir"], // not given: English and Turkish
  "kolon.ad": ["Column name", "Kolon adı"], // not given: English and Turkish
  "kolon.tip": ["Type", "Tip"], // not given: English and Turkish
  "kolon.uzunluk": ["Length", "Uzunluk"], // not given: English and Turkish
  "kolon.olcek": ["Scale", "Ölçek"], // not given: English and Turkish
  "kolon.semantik": ["Length unit", "Uzunluk birimi"], // not given: English and Turkish
  "kolon.semantik-notu": ["CHAR counts characters, BYTE counts bytes — with a multi-byte character set CHAR is the safer choice.", "CHAR karakter, BYTE bayt sayar — çok baytlı karakter setinde CHAR daha güvenlidir."], // not given: English and Turkish
  "kolon.varsayilan": ["Default", "Varsayılan"], // not given: English and Turkish
  "kolon.varsayilan-ipucu": ["An SQL expression, e.g. 0, SYSDATE or 'text' in single quotes", "Bir SQL ifadesi, ör. 0, SYSDATE ya da tek tırnak içinde 'metin'"], // not given: English and Turkish
  "kolon.null-yaz": ["Change NULL / NOT NULL", "NULL / NOT NULL değiştir"], // not given: English and Turkish
  "kolon.null-notu": ["Off: the column keeps its current NULL / NOT NULL setting.", "Kapalıyken kolon mevcut NULL / NOT NULL ayarını korur."], // not given: English and Turkish
  "kolon.notnull-uyari": ["NOT NULL fails on a table whose rows have no value in this column, unless a default fills them.", "Bu kolonda değeri olmayan satırlar varsa, varsayılan doldurmadıkça NOT NULL hata verir."], // not given: English and Turkish
  "kolon.degistir": ["Modify column", "Kolonu değiştir"], // not given: English and Turkish
  "kolon.duzenle": ["Modify", "Değiştir"], // not given: English and Turkish
  "kolon.olustur": ["Add column", "Kolonu ekle"], // not given: English and Turkish
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
