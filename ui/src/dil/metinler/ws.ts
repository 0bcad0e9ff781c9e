// SQL worksheet: toolbar, runs and their results, transactions, errors, compile reports, binds and confirmations.
const metinler = {
  "ws.sema-ipucu": ["Current schema of this worksheet's session (ALTER SESSION SET CURRENT_SCHEMA)", "Bu worksheet oturumunun geçerli şeması (ALTER SESSION SET CURRENT_SCHEMA)"], // draft wording, both texts
  "ws.sema-varsayilan": ["(default schema)", "(varsayılan şema)"], // draft wording, both texts
  "ws.sema-degisti": ["Current schema: {0}", "Geçerli şema: {0}"], // draft wording, both texts
  "ws.baglanti-kapali-mock": ["Preview mode — there is no database here, statements are not run.", "Önizleme modu — burada veritabanı yok, ifadeler çalıştırılmaz."], // draft wording, both texts
  "ws.kopma-geri-alindi": ["The session was lost — uncommitted changes were NOT saved. Oracle rolls them back when the old session ends on the server; until then its row locks may persist (on reconnect the app tries to close it — see Messages). Run the statements again. ({0})", "Oturum koptu — commit edilmemiş değişiklikler KAYDEDİLMEDİ. Oracle onları eski oturum sunucuda kapanınca geri alır; o zamana dek satır kilitleri sürebilir (yeniden bağlanınca kapatılması denenir — sonucu Mesajlar'da). İfadeleri yeniden çalıştır. ({0})"],
  "ws.kopma-baslik": ["Session lost — changes rolled back", "Oturum koptu — değişiklikler geri alındı"], // draft wording, the Turkish
  "ws.kopma-kendiliginden": ["The session was lost since the last run — its uncommitted changes are rolled back by the server. Run the statements again.", "Oturum son çalıştırmadan bu yana koptu — commit edilmemiş değişiklikleri sunucuda geri alınır. İfadeleri yeniden çalıştır."], // draft wording, both texts
  "ws.geri-alindi-rozet": ["ROLLED BACK", "GERİ ALINDI"], // draft wording, the Turkish
  "ws.geri-alindi-sonuc": ["Rolled back — this change was lost with the session", "Geri alındı — bu değişiklik oturumla birlikte kayboldu"], // draft wording, both texts
  "ws.kopma-anladim": ["Got it", "Anladım"], // draft wording, both texts
  "ws.baglanti-yok-secenek": ["— no connection —", "— bağlantı yok —"], // draft wording, both texts
  "ws.bagsiz-ipucu": ["This worksheet has no connection — pick one to run statements", "Bu worksheet'in bağlantısı yok — ifade çalıştırmak için bir bağlantı seç"], // draft wording, both texts
  "ws.oneri-baglan": ["Connect {0}", "{0} ile bağlan"], // draft wording, both texts
  "ws.oneri-ipucu": ["Last run on {0} — connect it and attach it to this worksheet", "Son olarak {0} üzerinde çalıştı — bağlanıp bu worksheet'e bağla"], // draft wording, both texts
  "ws.oneri-ipucu-acik": ["{0} is open — attach it to this worksheet", "{0} açık — bu worksheet'e bağla"], // draft wording, both texts
  "ws.baglanti-ipucu": ["Connection of this worksheet", "Bu worksheet'in bağlantısı"], // draft wording, both texts
  "ws.baglanti-yeniden-atandi": ["{0} now runs on {1}", "{0} artık {1} üzerinde çalışıyor"], // draft wording, both texts
  "ws.bol": ["Split view", "Bölünmüş görünüm"], // draft wording, both texts
  "ws.bicimlendir": ["Format SQL", "SQL'i biçimlendir"], // draft wording, both texts
  "ws.baslik": ["Worksheet {0}", "Worksheet {0}"], // draft wording, the Turkish
  "ws.yeni": ["New worksheet", "Yeni worksheet"], // draft wording, both texts
  "ws.dosya-ac": ["Open file (⌘O)", "Dosya aç (⌘O)"],
  "ws.kaydet": ["Save (⌘S)", "Kaydet (⌘S)"],
  "ws.calistir": ["⚡ Run", "⚡ Çalıştır"], // draft wording, the Turkish
  "ws.serverout-acik": ["DBMS_OUTPUT is shown", "DBMS_OUTPUT gösteriliyor"], // draft wording, both texts
  "ws.serverout-kapali": ["DBMS_OUTPUT is hidden", "DBMS_OUTPUT gizlendi"], // draft wording, both texts
  "ws.set-desteklenmiyor": ["This SET command is not supported — skipped", "Bu SET komutu desteklenmiyor — atlandı"], // draft wording, both texts
  "ws.bind-desteklenmiyor": ["VARIABLE and PRINT are not supported yet — skipped", "VARIABLE ve PRINT henüz desteklenmiyor — atlandı"], // draft wording, both texts
  "ws.komut-atlandi": ["{0} is not supported in the worksheet — skipped", "{0} komutu worksheet'te desteklenmiyor — atlandı"], // draft wording, both texts
  "ws.etiket.ac": ["Open", "Aç"], // draft wording, both texts
  "ws.etiket.kaydet": ["Save", "Kaydet"], // draft wording, both texts
  "ws.etiket.script": ["Script", "Script"], // draft wording, both texts
  "ws.etiket.iptal": ["Stop", "Durdur"], // draft wording, both texts
  "ws.etiket.debug": ["Debug", "Debug"], // draft wording, both texts
  "ws.etiket.tuning": ["Tuning", "Tuning"],
  "ws.etiket.yorum": ["Comment", "Yorum"], // draft wording, both texts
  "ws.etiket.plan": ["Plan", "Plan"], // draft wording, both texts
  "ws.etiket.gecmis": ["History", "Geçmiş"],
  "ws.etiket.bul": ["Find", "Bul"], // draft wording, both texts
  "ws.etiket.bicimlendir": ["Format", "Biçimlendir"], // draft wording, both texts
  "ws.etiket.buyut": ["Maximize", "Büyüt"], // draft wording, both texts
  "ws.etiket.commit": ["Commit", "Commit"], // draft wording, both texts
  "ws.etiket.rollback": ["Rollback", "Rollback"], // draft wording, both texts
  "ws.script": ["Run as script", "Script olarak çalıştır"], // draft wording, the Turkish
  "ws.debug": ["Debug with the PL/SQL debugger", "PL/SQL debugger ile debug et"], // draft wording, both texts
  "ws.tuning": ["Tuning Advisor", "Tuning Advisor"],
  "ws.iptal": ["Stop (Esc)", "Durdur (Esc)"], // draft wording, both texts
  "ws.plan": ["Explain plan", "Çalıştırma planı"], // draft wording, both texts
  "ws.gecmis-ipucu": ["Query history (per connection)", "Sorgu geçmişi (bağlantı bazlı)"],
  "ws.commit-baglanti": ["Commit the open transaction on {0}", "{0} üzerindeki açık işlemi commit et"], // draft wording, both texts
  "ws.dosya-zaten-acik": ["{0} is already open — switched to its tab", "{0} zaten açık — o sekmeye geçildi"],
  "ws.aktar-sonuc-yok": ["Run a query first — there is no result to export.", "Önce bir sorgu çalıştır — dışa aktarılacak sonuç yok."],
  "ws.aktar-tumu-yok": ["Export all needs a connected worksheet with a query.", "Tumunu disa aktarma, sorgusu olan bagli bir worksheet ister."],
  "ws.gecmis-baglanti": ["Pick a connection for the query history", "Sorgu geçmişi için bağlantı seç"],
  "ws.bul-ipucu": ["Find / Replace", "Bul / Değiştir"], // draft wording, both texts
  "ws.commit": ["Commit", "Commit"], // draft wording, both texts
  "ws.rollback": ["Rollback", "Rollback"], // draft wording, both texts
  "ws.islem-acik": ["Transaction open", "İşlem açık"], // draft wording, both texts
  "ws.islem-acik-satir": ["Transaction open · {0} rows", "İşlem açık · {0} satır"], // draft wording, both texts
  "ws.islem-acik-ipucu": ["This worksheet's changes are not committed yet — Commit or Rollback", "Bu worksheet'in değişiklikleri henüz commit edilmedi — Commit ya da Rollback"], // draft wording, both texts
  "ws.islem-yok-ipucu": ["No open transaction", "Açık işlem yok"], // draft wording, both texts
  "ws.kosuyor": ["running… {0} s", "çalışıyor… {0} sn"], // draft wording, the Turkish
  "ws.eylem-sorgu": ["run a statement", "ifade çalıştırmak"], // draft wording, both texts
  "ws.arka-plan-tek": ["Only a single statement can run in the background — select one statement", "Arka planda tek ifade çalışır — bir ifade seç"],
  "ws.arka-plan-tehlikeli": ["TRUNCATE/DROP need confirmation — run them normally, not in the background", "TRUNCATE/DROP onay ister — arka planda değil, normal çalıştır"],
  "ws.arka-plan-prod": ["Not available on PROD connections: background runs skip the PROD confirmation", "PROD bağlantısında kapalı: arka plan çalıştırması PROD onayından geçmez"],
  "ws.arka-plan-baglanti": ["Select a connection first", "Önce bir bağlantı seç"],
  "ws.eylem-script": ["run a script", "script çalıştırmak"], // draft wording, both texts
  "ws.eylem-plan": ["explain a plan", "plan almak"], // draft wording, both texts
  "ws.baglanti-sec": ["Pick a connection for this worksheet first", "Önce bu worksheet için bir bağlantı seç"], // draft wording, both texts
  "ws.baglanti-yok-etiket": ["No connection", "Bağlantı yok"], // draft wording, both texts
  "ws.baglanti-yok-metin": ["To {0}, this worksheet needs an open connection — pick one in the toolbar or connect from the Connections panel.", "{0} için bu worksheet'in açık bir bağlantısı olmalı — araç çubuğundan seç ya da Bağlantılar panelinden bağlan."], // draft wording, both texts
  "ws.baglanti-yok-oneri": ["Last used here: {0}", "Burada son kullanılan: {0}"], // draft wording, both texts
  "ws.statement-yok": ["No statement to run", "Çalıştırılacak ifade bulunamadı"],
  "ws.plan-statement-yok": ["No statement to explain", "Plan alınacak ifade bulunamadı"],
  "ws.yeniden-baglandi": ["{0}: the connection dropped, reconnected ({1})", "{0}: bağlantı koptu, yeniden bağlanıldı ({1})"], // draft wording, the Turkish
  "ws.bosta-kapandi": ["{0}: idle session closed (reopens on the next run)", "{0}: boştaki oturum kapatıldı (bir sonraki çalıştırmada yeniden açılır)"], // draft wording, the Turkish
  "ws.kaydedildi": ["Saved: {0}", "Kaydedildi: {0}"],
  "ws.kaydetme-hatasi": ["Save error: {0}", "Kaydetme hatası: {0}"],
  "ws.acma-hatasi": ["Open error: {0}", "Açma hatası: {0}"],
  "ws.iptal-hatasi": ["Stop error: {0}", "Durdurma hatası: {0}"], // draft wording, both texts
  "ws.iptal-ediliyor": ["Stopping…", "Durduruluyor…"], // draft wording, both texts
  "ws.iptal-istendi": ["Stop requested — no further statement starts", "Durdurma istendi — yeni ifade başlamaz"], // draft wording, both texts
  "ws.commit-hatasi": ["Commit error: {0}", "Commit hatası: {0}"],
  "ws.oto-commit-yapildi": ["{0}: auto-commit (Settings › Behaviour)", "{0}: otomatik commit (Ayarlar › Davranış)"], // draft wording, the Turkish
  "ws.rollback-hatasi": ["Rollback error: {0}", "Rollback hatası: {0}"],
  "ws.hata-satirina-git": ["Go to the line of the error", "Hatanın satırına git"], // draft wording, both texts
  "ws.hata-baslik": ["Statement failed", "İfade başarısız oldu"], // draft wording, the Turkish
  "ws.hata-satir-git": ["Go to line", "Satıra git"], // draft wording, both texts
  "ws.hata-kopyala": ["Copy error", "Hatayı kopyala"], // draft wording, both texts
  "ws.hata-kopyalandi": ["Error text copied", "Hata metni kopyalandı"], // draft wording, both texts
  "ws.hata-yardim": ["Help", "Yardım"], // draft wording, both texts
  "ws.hata-teknik": ["Technical details", "Teknik ayrıntılar"], // draft wording, both texts
  "ws.cagri-yigini": ["Call stack", "Çağrı yığını"], // draft wording, both texts
  "ws.cagri-yigini-satiri": ["Error occurred here (call stack)", "Hata burada oluştu (çağrı yığını)"],
  "ws.tamamlandi": ["Completed", "Tamamlandı"], // draft wording, the Turkish
  "ws.satir-yok": ["No rows selected ({0})", "Satır seçilmedi ({0})"], // draft wording, the Turkish
  "ws.etkilenen": ["{0} rows affected", "{0} satır etkilendi"], // draft wording, both texts
  // draft wording, both texts
  "ws.ortuk-sonuc": [
    "the block returned {0} result sets (DBMS_SQL.RETURN_RESULT); they are not shown",
    "blok {0} sonuç kümesi döndürdü (DBMS_SQL.RETURN_RESULT); gösterilmiyor",
  ],
  "ws.derleme-tip.NESNE": ["object", "nesne"], // draft wording, both texts
  "ws.derleme-hatali-olustu": ["Created with compilation errors", "Derleme hatalarıyla oluşturuldu"], // draft wording, both texts
  "ws.derleme-hatali-derlendi": ["Compiled with errors", "Hatalarla derlendi"], // draft wording, both texts
  "ws.derleme-uyarili-olustu": ["Created with compilation warnings", "Derleme uyarılarıyla oluşturuldu"], // draft wording, both texts
  "ws.derleme-uyarili-derlendi": ["Compiled with warnings", "Uyarılarla derlendi"], // draft wording, both texts
  "ws.derleme-ozet": ["{0}: {1} error(s), {2} warning(s)", "{0}: {1} hata, {2} uyarı"], // draft wording, both texts
  "ws.derleme-satir": ["[{0}] line {1}, col {2}: {3}", "[{0}] satır {1}, kolon {2}: {3}"], // draft wording, both texts
  "ws.derleme-konum": ["Line {0}, col {1}:", "Satır {0}, kolon {1}:"], // draft wording, the Turkish
  "ws.derleme-fazla": ["… and {0} more", "… ve {0} tane daha"], // draft wording, both texts
  "ws.derleme-hata-yok": ["Compiled without errors", "Hatasız derlendi"], // draft wording, both texts
  "ws.derleme-hata-okunamadi": ["The compile messages could not be read", "Derleme mesajları okunamadı"], // draft wording, both texts
  "ws.betik-ozet": ["Script: {0} statements — {1} succeeded, {2} with compilation errors, {3} failed", "Script: {0} ifade — {1} başarılı, {2} derleme hatalı, {3} başarısız"], // draft wording, the Turkish
  "ws.gecmis-baslik": ["Query history · {0}", "Sorgu geçmişi · {0}"],
  "ws.gecmis-ara": ["Search history…", "Geçmişte ara…"],
  "ws.gecmis-cift-tik": ["Double-click: append to worksheet", "Çift tık: worksheet'e ekle"],
  "ws.gecmis-hata": ["error", "hata"],
  "ws.gecmis-iptal": ["cancelled", "iptal"],
  "ws.gecmis-bos": ["History is empty — executed queries pile up here", "Geçmiş boş — koşulan sorgular burada birikir"],
  "ws.bind-baslik": ["Bind variables", "Bind değişkenleri"], // draft wording, both texts
  "ws.bind-cursor": ["(ref cursor — comes back as a grid)", "(ref cursor — grid olarak döner)"], // draft wording, both texts
  "ws.bind-tip": ["Type", "Tip"], // draft wording, both texts
  "ws.bind-metin": ["Text", "Metin"], // draft wording, both texts
  "ws.bind-sayi": ["Number", "Sayı"], // draft wording, both texts
  "ws.bind-cursor-tip": ["Ref cursor", "Ref cursor"], // draft wording, both texts
  "ws.bind-calistir": ["Run", "Çalıştır"], // draft wording, the Turkish
  "ws.bind-son": ["Recent:", "Son değerler:"], // draft wording, both texts
  "ws.guncelle-baslik": ["Apply changes on {0}", "{0} üzerinde değişiklikleri uygula"], // draft wording, both texts
  "ws.guncelle-ipucu": ["The statements run in this worksheet's session; the rows stay locked until you commit or roll back.", "İfadeler bu worksheet'in oturumunda çalışır; satırlar commit ya da rollback'e kadar kilitli kalır."], // draft wording, both texts
  "ws.guncelle-null": ["An emptied cell is written as NULL.", "Boşaltılan hücre NULL olarak yazılır."], // draft wording, both texts
  "ws.guncelle-uygulandi": ["applied", "uygulandı"], // draft wording, both texts
  "ws.silindi": ["{0} row(s) deleted — COMMIT or ROLLBACK to finish", "{0} satır silindi — bitirmek için COMMIT ya da ROLLBACK"],
  "ws.guncellendi": ["Changes applied — COMMIT or ROLLBACK to finish", "Değişiklikler uygulandı — bitirmek için COMMIT ya da ROLLBACK"], // draft wording, both texts
  "ws.kilit-acilamadi": ["Could not lock the rows for editing: {0}", "Satırlar düzenleme için kilitlenemedi: {0}"], // draft wording, both texts
  "ws.tehlikeli-baslik": ["Confirm dangerous statement", "Tehlikeli ifadeyi onayla"], // draft wording, the Turkish
  "ws.tehlikeli-uyari": ["These statements delete or change data, objects or privileges at scale and may not be undoable from this worksheet.", "Bu ifadeler veriyi, objeleri ya da yetkileri toptan siler veya değiştirir ve bu worksheet'ten geri alınamayabilir."], // draft wording, the Turkish
  "ws.prod-dml-baslik": ["Confirm change on PRODUCTION", "ÜRETİM ortamında değişikliği onayla"], // draft wording, the Turkish
  "ws.tehlikeli-script-ozet": ["The script has {0} statements; {1} need confirmation. Nothing runs until you confirm.", "Script'te {0} ifade var; {1} tanesi onay istiyor. Onaylayana kadar hiçbiri çalışmaz."], // draft wording, the Turkish
  "ws.tehlikeli-sira": ["Statement {0}", "İfade {0}"], // draft wording, the Turkish
  "ws.tehlikeli-tahmin": ["≈ {0} rows (optimizer estimate)", "≈ {0} satır (optimizer tahmini)"], // draft wording, the Turkish
  "ws.tehlike-dml-wheresiz": ["DELETE/UPDATE without WHERE — every row", "WHERE'siz DELETE/UPDATE — tüm satırlar"],
  "ws.tehlike-ddl-yikici": ["drops/empties an object", "objeyi siler ya da boşaltır"],
  "ws.tehlike-yetki": ["changes users, roles or privileges", "kullanıcı, rol ya da yetki değiştirir"],
  "ws.tehlike-dml": ["changes data", "veri değiştirir"],
  "ws.tehlike-ddl-degistir": ["replaces existing code", "var olan kodu değiştirir"],
  "ws.tehlike-okuma": ["read only", "salt okuma"],
  "ws.tehlike-diger": ["other", "diğer"],
  "ws.onaysiz-tehlikeli": ["This statement needs confirmation and was not run.", "Bu ifade onay gerektiriyor; koşmadı."],
  "ws.bosta-kapandi-toplu": ["Idle sessions of {0} worksheets closed (reopen on the next run): {1}", "{0} worksheet'in boştaki oturumu kapatıldı (bir sonraki çalıştırmada yeniden açılır): {1}"], // draft wording, the Turkish
  "ws.acma-kirli-mesaj": ["This worksheet has unsaved changes. Save before opening another file?", "Bu worksheet'te kaydedilmemiş değişiklikler var. Başka bir dosya açmadan önce kaydedilsin mi?"],
  "ws.acma-kirli-kaydet-ac": ["Save and open", "Kaydet ve aç"],
  "ws.acma-kirli-ac": ["Open without saving", "Kaydetmeden aç"],
  "ws.zaten-kosuyor": ["{0} is still running — stop it (Esc) or wait for it to finish", "{0} hâlâ çalışıyor — durdur (Esc) ya da bitmesini bekle"], // draft wording, the Turkish
  "ws.once-worksheet": ["This works in a worksheet — switch to or open one first", "Bu bir worksheet'te çalışır — önce bir worksheet'e geç ya da yenisini aç"], // draft wording, the Turkish
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
