// Explanations and advice for error families that have no text of their own.
const metinler = {
  "hata.oracle-metni": ["{0} · Oracle's message", "{0} · Oracle metni"],
  "hata.aile-baglanti": ["The connection to the database could not be made or was lost.", "Veritabanı bağlantısı kurulamadı ya da koptu."],
  "hata.aile-surucu": ["The Oracle driver could not process the request.", "Oracle sürücüsü isteği işleyemedi."],
  "hata.aile-plsql": ["PL/SQL compilation error.", "PL/SQL derleme hatası."],
  "hata.aile-oracle": ["Oracle rejected the operation.", "Oracle işlemi reddetti."],
  "hata.ne-baglanti": ["Check your network/VPN. When it is back, the next run reconnects; uncommitted changes of the lost session were not saved.", "Ağ/VPN bağlantını kontrol et. Bağlantı dönünce bir sonraki çalıştırma yeniden bağlanır; kopan oturumun commit edilmemiş değişiklikleri kaydedilmedi."],
  "hata.ne-baglanirken": ["Check the connection's host, port and service, and your network/VPN, then run again.", "Bağlantının sunucu, port ve servis bilgilerini ve ağ/VPN bağlantını kontrol et, sonra yeniden çalıştır."], // draft wording, both texts
  "hata.ne-surucu": ["Check the statement and its bind values, then run it again; if it persists, report it with the message below.", "İfadeyi ve bind değerlerini gözden geçirip yeniden dene; sürerse aşağıdaki metinle birlikte bildir."],
  "hata.ne-plsql": ["Go to the marked line and fix the statement, then compile again.", "İşaretli satıra git, ifadeyi düzelt ve yeniden derle."],
  "hata.ne-oracle": ["Read Oracle's message below and its help page; check the object name, your privileges and the statement.", "Aşağıdaki Oracle metnine ve yardım sayfasına bak; obje adını, yetkilerini ve ifadeyi kontrol et."],
  "hata.ne-baslik": ["What to do", "Ne yapmalı"],
  "hata.indeks-yok": ["The local metadata index of this connection does not exist yet — sync metadata first.", "Bu bağlantının yerel metadata indeksi henüz yok — önce metadata senkronla."],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
