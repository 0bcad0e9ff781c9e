// Left panel stack: connections, recent and favourites, queries, worksheets, bookmarks, breakpoints and long operations.
const metinler = {
  "solpanel.objeler": ["Objects", "Objeler"], // draft wording, both texts
  "solpanel.baglantilar": ["Connections", "Bağlantılar"], // draft wording, the Turkish
  "solpanel.dba": ["DBA", "DBA"], // draft wording, the Turkish
  "solpanel.son": ["Recent", "Son açılanlar"], // draft wording, the Turkish
  "solpanel.bos-baslik": ["No connection yet", "Henüz bağlantı yok"], // draft wording, both texts
  "solpanel.bos-aciklama": ["Add a connection to browse its objects here.", "Objelerini burada görmek için bir bağlantı ekle."], // draft wording, both texts
  "solpanel.favoriler": ["Favorites", "Favoriler"], // draft wording, the Turkish
  "solpanel.bos": ["Empty", "Boş"], // draft wording, both texts
  "solpanel.baglan": ["Connect", "Bağlan"], // draft wording, both texts
  "solpanel.cift-tik-ipucu": ["Double-click to connect", "Bağlanmak için çift tıkla"], // draft wording, the Turkish
  "solpanel.agaci-ac": ["Show object tree", "Obje ağacını göster"], // draft wording, both texts
  "solpanel.grup-onay-iste": ["Ask before connecting", "Bağlanmadan önce sor"], // draft wording, the Turkish
  "solpanel.cift-tik-baglan": ["Double-click: connect", "Çift tık: bağlan"], // draft wording, the Turkish
  "solpanel.menu-baglan": ["Connect", "Bağlan"], // draft wording, both texts
  "solpanel.menu-worksheet-ac": ["Open worksheet", "Worksheet aç"], // draft wording, both texts
  "solpanel.menu-baglanti-kes": ["Disconnect", "Bağlantıyı kes"], // draft wording, both texts
  "solpanel.menu-metadata-yenile": ["Refresh metadata (resync)", "Metadata'yı yenile (yeniden senkron)"], // draft wording, the Turkish
  "solpanel.menu-baglanti-yenile": ["Reconnect", "Yeniden bağlan"], // draft wording, both texts
  "solpanel.menu-cogalt": ["Duplicate…", "Çoğalt…"], // draft wording, both texts
  "solpanel.menu-sil": ["Delete…", "Sil…"], // draft wording, both texts
  "solpanel.sil-onay": ["Delete the connection {0}? Its saved password is removed too.", "{0} bağlantısı silinsin mi? Kayıtlı şifresi de silinir."], // draft wording, both texts
  "solpanel.sil-onayla": ["Delete", "Sil"], // draft wording, both texts
  "solpanel.bagli": ["connected", "bağlı"], // draft wording, the Turkish
  "solpanel.baglanamadi": ["Could not connect", "Bağlanamadı"], // draft wording, both texts
  "solpanel.menu-ac": ["Open", "Aç"], // draft wording, the Turkish
  "solpanel.menu-veri": ["Query data", "Veriyi sorgula"], // draft wording, the Turkish
  "solpanel.menu-favori-ekle": ["Add to favorites", "Favorilere ekle"], // draft wording, the Turkish
  "solpanel.menu-favori-cikar": ["Remove from favorites", "Favorilerden çıkar"], // draft wording, the Turkish
  "solpanel.menu-listeden-kaldir": ["Remove from list", "Listeden kaldır"], // draft wording, the Turkish
  "solpanel.menu-ad-kopyala": ["Copy name", "Adı kopyala"], // draft wording, the Turkish
  "solpanel.menu-sql-kopyala": ["Copy SQL", "SQL'i kopyala"], // draft wording, the Turkish
  "solpanel.menu-yeniden-adlandir": ["Rename", "Yeniden adlandır"], // draft wording, both texts
  "solpanel.menu-disa-aktar": ["Export…", "Dışa aktar…"], // draft wording, the Turkish
  "solpanel.hata-duzenle": ["Edit connection", "Bağlantıyı düzenle"], // draft wording, both texts
  "solpanel.tik-baglan": ["Click to connect", "Bağlanmak için tıkla"], // draft wording, both texts
  "solpanel.agaci-katla": ["Collapse object tree", "Obje ağacını daralt"], // draft wording, both texts
  "solpanel.baglanti-yok": ["No saved connections yet — add one with +", "Henüz kayıtlı bağlantı yok — + ile ekle"], // draft wording, both texts
  "solpanel.listeyi-temizle": ["Clear list", "Listeyi temizle"], // draft wording, the Turkish
  "solpanel.son-bos": ["No objects opened yet — they will be listed here", "Henüz obje açılmadı — açtıkların burada listelenir"], // draft wording, the Turkish
  "solpanel.favori-bos": ["No favorites — add one with ☆ in the Recent list", "Favori yok — Son açılanlar listesinde ☆ ile ekle"], // draft wording, the Turkish
  "solpanel.sorgular": ["Queries", "Sorgular"], // draft wording, the Turkish
  "solpanel.sorgu-kaydet": ["Save a query", "Sorgu kaydet"], // draft wording, the Turkish
  "solpanel.sorgu-ad": ["Name", "Ad"], // draft wording, the Turkish
  "solpanel.sorgu-kategori": ["Category", "Kategori"], // draft wording, the Turkish
  "solpanel.sorgu-sql": ["SQL", "SQL"], // draft wording, the Turkish
  "solpanel.hazir-sorgu": ["built-in", "hazır"], // draft wording, the Turkish
  "solpanel.panel-kapat": ["Close panel", "Paneli kapat"], // draft wording, the Turkish
  "solpanel.panel-yukari": ["Move panel up", "Paneli yukarı taşı"], // draft wording, the Turkish
  "solpanel.panel-asagi": ["Move panel down", "Paneli aşağı taşı"], // draft wording, the Turkish
  "solpanel.yeni-baglanti": ["New connection…", "Yeni bağlantı…"], // draft wording, both texts
  "solpanel.baglanti-ara": ["Search connections", "Bağlantı ara"], // draft wording, both texts
  "solpanel.baglanti-ara-yer": ["Connection or group name…", "Bağlantı ya da grup adı…"], // draft wording, the Turkish
  "solpanel.baglanti-ara-kapat": ["Close search", "Aramayı kapat"], // draft wording, both texts
  "solpanel.baglanti-ara-bos": ["No matching connection", "Eşleşen bağlantı yok"], // draft wording, the Turkish
  "solpanel.yeni-baglanti-taslak": ["New connection (not saved)", "Yeni bağlantı (kaydedilmedi)"], // draft wording, both texts
  "solpanel.menu-duzenle": ["Edit…", "Düzenle…"], // draft wording, both texts
  "solpanel.worksheetler": ["Worksheets", "Worksheet'ler"], // draft wording, the Turkish
  "solpanel.isler": ["Long operations", "Uzun işlemler"],
  "solpanel.git": ["Git folder", "Git klasörü"], // draft wording, the Turkish
  "solpanel.is-yok": ["No background jobs — long statements can be sent here with \"Run in background\"", "Arka planda iş yok — uzun ifadeler \"Arka planda çalıştır\" ile buraya düşer"],
  "solpanel.is-iptal": ["Cancel", "İptal et"],
  "solpanel.is-sil": ["Remove from list", "Listeden kaldır"],
  "solpanel.is-sonuc-ac": ["Open result", "Sonucu aç"],
  "solpanel.is-sonuc-ac-ipucu": ["Open the saved result of this query (first 1000 rows) — or double-click the row", "Bu sorgunun saklanan sonucunu aç (ilk 1000 satır) — ya da satıra çift tıkla"],
  "solpanel.is-sayi": ["· {0}", "· {0}"],
  "solpanel.is-sayi-suren": ["· {0} ({1} running)", "· {0} ({1} sürüyor)"],
  "solpanel.is-bitenleri-temizle": ["Clear finished", "Bitenleri temizle"],
  "solpanel.is-bitenleri-temizle-ipucu": ["Remove {0} finished job(s) from the list — running jobs stay", "Biten {0} işi listeden kaldır — süren işler kalır"],
  "solpanel.is-kosuyor": ["running", "koşuyor"],
  "solpanel.is-bitti": ["done", "bitti"],
  "solpanel.is-hata": ["failed", "hata"],
  "solpanel.is-hata-mesaj": ["Background job failed ({0}): {1}", "Arka plan işi başarısız ({0}): {1}"],
  "solpanel.is-satir": ["{0} rows", "{0} satır"],
  "solpanel.is-iptal-edildi": ["cancelled", "iptal edildi"],
  "solpanel.is-kopuk": ["connection lost", "bağlantı koptu"],
  "solpanel.is-kopuk-not": ["The job may still be running in Oracle — Check shows its state; to stop it, use DBA › Sessions.", "İş Oracle'da sürüyor olabilir — Denetle durumunu söyler; durdurmak için DBA › Oturumlar."],
  "solpanel.is-denetle": ["Check", "Denetle"],
  "solpanel.is-denetle-ipucu": ["Look up this job's session in Oracle (v$session) — nothing is stopped", "Bu işin oturumunu Oracle'da ara (v$session) — hiçbir şey durdurulmaz"],
  "solpanel.is-denetim-mesaj": ["Background job ({0}): {1}", "Arka plan işi ({0}): {1}"],
  "solpanel.breakpoints": ["Breakpoints", "Kesme noktaları"], // draft wording, the Turkish
  "solpanel.bp-kosul-ipucu": ["A PL/SQL boolean expression; leave empty to stop every time.", "PL/SQL mantıksal ifadesi; her seferinde durması için boş bırak."],
  "solpanel.bp-birim-sil-onay": ["Remove all {1} breakpoints of {0}?", "{0} biriminin {1} kesme noktası silinsin mi?"],
  "solpanel.bp-hepsi-sil-onay": ["Remove all {0} breakpoints? This cannot be undone.", "{0} kesme noktasının hepsi silinsin mi? Geri alınamaz."],
  "solpanel.bp-birim-sil": ["Remove all breakpoints of {0}", "{0} biriminin bütün noktalarını sil"],
  "solpanel.bp-satir": ["line {0}", "satır {0}"],
  "solpanel.bp-birim-yok": ["unit missing", "birim yok"], // draft wording, both texts
  "solpanel.bp-baglanti-yok": ["any connection", "her bağlantı"], // draft wording, both texts
  "solpanel.bp-baglanti-yok-ipucu": ["Set in a tab without a connection — applies to every connection", "Bağlantısız bir sekmede kondu — her bağlantıda geçerli"], // draft wording, both texts
  "solpanel.bp-baglanti-kapali-ipucu": ["{0} is not connected — whether the unit exists is unknown; not offered for cleanup", "{0} bağlı değil — birimin varlığı bilinmiyor; temizleme önerisine girmez"],
  "solpanel.bp-birim-yok-ipucu": ["{0} no longer exists in the database (dropped?) — these breakpoints can never stop.", "{0} veritabanında artık yok (düşürülmüş olabilir) — bu noktalarda hiçbir zaman durulmaz."],
  "solpanel.bp-yok-temizle": ["Remove breakpoints of missing units", "Olmayan birimlerin kesme noktalarını sil"], // draft wording, both texts
  "solpanel.bp-yok-temizle-onay": ["Remove {0} breakpoint(s) of {1} unit(s) that no longer exist?", "Artık var olmayan {1} birimin {0} kesme noktası silinsin mi?"],
  "solpanel.bp-yok": ["No breakpoints — click in the margin of a source tab to set one", "Kesme noktası yok — koymak için kaynak sekmesinin kenarına tıkla"], // draft wording, both texts
  "solpanel.bp-etkin": ["Enabled", "Etkin"], // draft wording, both texts
  "solpanel.bp-etkinlestir": ["Enable", "Etkinleştir"], // draft wording, both texts
  "solpanel.bp-devre-disi": ["Disable", "Devre dışı bırak"], // draft wording, both texts
  "solpanel.bp-kosul": ["Condition", "Koşul"], // draft wording, both texts
  "solpanel.bp-git": ["Go to line {0}", "{0}. satıra git"],
  "solpanel.bp-kosul-sor": ["Break only when this PL/SQL expression is TRUE (empty = always)", "Yalnız bu PL/SQL ifadesi TRUE iken dur (boş = her zaman)"],
  "solpanel.yer-imleri": ["Bookmarks", "Yer imleri"], // draft wording, the Turkish
  "solpanel.yer-imi-yok": ["No bookmarks", "Yer imi yok"], // draft wording, both texts
  "solpanel.worksheet-yok": ["No open worksheets", "Açık worksheet yok"], // draft wording, both texts
  "solpanel.favori-ekle": ["Add to favorites", "Favorilere ekle"], // draft wording, both texts
  "solpanel.grup-baglan": ["Connect to all", "Hepsine bağlan"], // draft wording, both texts
  "solpanel.grup-baglan-yalniz-prod": ["Every connection of this group is PROD — connect to each one separately", "Bu gruptaki bağlantıların hepsi PROD — her birine ayrı ayrı bağlan"], // draft wording, both texts
  "solpanel.grup-renk": ["Color", "Renk"], // draft wording, both texts
  "solpanel.sorgu-sil-onay": ["Delete the saved query {0}?", "{0} kayıtlı sorgusu silinsin mi?"], // draft wording, both texts
  "solpanel.son-temizle-onay": ["Clear all {0} recently opened items? This cannot be undone.", "Son açılan {0} ögenin hepsi temizlensin mi? Geri alınamaz."], // draft wording, the Turkish
  "solpanel.grup-renk-no": ["Color {0}", "Renk {0}"], // draft wording, both texts
  "solpanel.grup-renk-otomatik": ["Automatic", "Otomatik"], // draft wording, both texts
  "solpanel.favori-cikar": ["Remove from favorites", "Favorilerden çıkar"], // draft wording, both texts
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
