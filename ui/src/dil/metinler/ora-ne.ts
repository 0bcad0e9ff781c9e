// What-to-do advice for a few Oracle and driver error codes.
const metinler = {
  "ora-ne.NJS-098": ["Give a value for every :name in the statement (Bind variables panel); a script statement without binds gets none.", "İfadedeki her :ad için değer ver (Bind değişkenleri paneli); bind'i olmayan betik ifadesine değer gönderilmez."],
  "ora-ne.NJS-123": ["Raise the query timeout in Settings or run the statement in the background (long jobs).", "Ayarlar'dan sorgu zaman aşımını artır ya da ifadeyi arka planda (uzun işler) çalıştır."],
  "ora-ne.ORA-04089": ["Create the trigger on a table in another schema.", "Trigger'ı başka bir şemadaki bir tablo üzerinde oluştur."], // draft wording, the Turkish
  "ora-ne.ORA-08104": ["Ask a DBA to clean it up with DBMS_REPAIR.ONLINE_INDEX_CLEAN (the unfinished index is removed); recreate it afterwards if needed.", "Bir DBA'dan DBMS_REPAIR.ONLINE_INDEX_CLEAN ile temizlemesini iste (yarım kalan indeks kaldırılır); gerekirse sonra yeniden oluştur."], // draft wording, the Turkish
  "ora-ne.ORA-01031": ["Ask the schema owner or a DBA for the needed privilege.", "Gereken yetkiyi şema sahibinden ya da bir DBA'dan iste."], // draft wording, the Turkish
  "ora-ne.NJS-138": ["Tallowbracken connects to Oracle Database 12.1 and later. Use another tool for this database.", "Tallowbracken, Oracle Database 12.1 ve sonrasına bağlanır. Bu veritabanı için başka bir araç kullan."],
  "ora-ne.ORA-00942": ["Check the name and schema prefix; if it exists, ask for SELECT privilege.", "Adı ve şema önekini kontrol et; obje varsa SELECT yetkisi iste."],
  "ora-ne.ORA-00955": ["Choose another name, or drop/replace the existing object first.", "Başka bir ad seç ya da önce var olan objeyi sil/değiştir."], // draft wording, the Turkish
  "ora-ne.ORA-00054": ["Wait for the other session to finish, or find it in DBA › Sessions.", "Diğer oturumun bitmesini bekle ya da DBA › Oturumlar'da bul."],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
