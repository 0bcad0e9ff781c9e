// SQL worksheet: toolbar, runs and their results, transactions, errors, compile reports, binds and confirmations.
const metinler = {
  "ws.sema-ipucu": ["Current schema of this worksheet's session (ALTER SESSION SET CURRENT_SCHEMA)", "Bu worksheet oturumunun geçerli şeması (ALTER SESSION SET CURRENT_SCHEMA)"], // not given: English and Turkish
  "ws.sema-varsayilan": ["(default schema)", "(varsayılan şema)"], // not given: English and Turkish
  "ws.sema-degisti": ["Current schema: {0}", "Geçerli şema: {0}"], // not given: English and Turkish
  "ws.baglanti-kapali-mock": ["Preview mode — there is no database here, statements are not run.", "Önizleme modu — burada veritabanı yok, ifadeler çalıştırılmaz."], // not given: English and Turkish
  "ws.kopma-geri-alindi": ["The session was lost — uncommitted changes were NOT saved. Oracle rolls them back when the old session ends on the server; until then its row locks may persist (on reconnect the app tries to close it — see Messages). Run the statements again. ({0})", "Oturum koptu — commit edilmemiş değişiklikler KAYDEDİLMEDİ. Oracle onları eski oturum sunucuda kapanınca geri alır; o zamana dek satır kilitleri sürebilir (yeniden bağlanınca kapatılması denenir — sonucu Mesajlar'da). İfadeleri yeniden çalıştır. ({0})"],
  "ws.kopma-baslik": ["Session lost — changes rolled back", "Oturum koptu — değişiklikler geri alındı"], // not given: Turkish
  "ws.kopma-kendiliginden": ["The session was lost since the last run — its uncommitted changes are rolled back by the server. Run the statements again.", "Oturum son çalıştırmadan bu yana koptu — commit edilmemiş değişiklikleri sunucuda geri alınır. İfadeleri yeniden çalıştır."], // not given: English and Turkish
  "ws.geri-alindi-rozet": ["ROLLED BACK", "GERİ ALINDI"], // not given: Turkish
  "ws.geri-alindi-sonuc": ["Rolled back — this change was lost with the session", "Geri alındı — bu değişiklik oturumla birlikte kayboldu"], // not given: English and Turkish
  "ws.kopma-anladim": ["Got it", "Anladım"], // not given: English and Turkish
  "ws.baglanti-yok-secenek": ["— no connection —", "— bağlantı yok —"], // not given: English and Turkish
  "ws.bagsiz-ipucu": ["This worksheet has no connection — pick one to run statements", "Bu worksheet'in bağlantısı yok — ifade çalıştırmak için bir bağlantı seç"], // not given: English and Turkish
  "ws.oneri-baglan": ["Connect {0}", "{0} ile bağlan"], // not given: English and Turkish
  "ws.oneri-ipucu": ["Last run on {0} — connect it and attach it to this worksheet", "Son olarak {0} üzerinde çalıştı — bağlanıp bu worksheet'e bağla"], // not given: English and Turkish
  "ws.oneri-ipucu-acik": ["{0} is open — attach it to this worksheet", "{0} açık — bu worksheet'e bağla"], // not given: English and Turkish
  "ws.baglanti-ipucu": ["Connection of this worksheet", "Bu worksheet'in bağlantısı"], // not given: English and Turkish
  "ws.baglanti-yeniden-atandi": ["{0} now runs on {1}", "{0} artık {1} üzerinde çalışıyor"], // not given: English and Turkish
  "ws.bol": ["Split view", "Bölünmüş görünüm"], // not given: English and Turkish
  "ws.bicimlendir": ["Format SQL", "SQL'i biçimlendir"], // not given: English and Turkish
  "ws.baslik": ["Worksheet {0}", "Worksheet {0}"], // not given: Turkish
  "ws.yeni": ["New worksheet", "Yeni worksheet"], // not given: English and Turkish
  "ws.dosya-ac": ["Open file (⌘O)", "Dosya aç (⌘O)"],
  "ws.kaydet": ["Save (⌘S)", "Kaydet (⌘S)"],
  "ws.calistir": ["⚡ Run", "⚡ Çalıştır"], // not given: Turkish
  "ws.serverout-acik": ["DBMS_OUTPUT is shown", "DBMS_OUTPUT gösteriliyor"], // not given: English and Turkish
  "ws.serverout-kapali": ["DBMS_OUTPUT is hidden", "DBMS_OUTPUT gizlendi"], // not given: English and Turkish
  "ws.set-desteklenmiyor": ["This SET command is not supported — skipped", "Bu SET komutu desteklenmiyor — atlandı"], // not given: English and Turkish
  "ws.bind-desteklenmiyor": ["VARIABLE and PRINT are not supported yet — skipped", "VARIABLE ve PRINT henüz desteklenmiyor — atlandı"], // not given: English and Turkish
  "ws.etiket.ac": ["Open", "Aç"], // not given: English and Turkish
  "ws.etiket.kaydet": ["Save", "Kaydet"], // not given: English and Turkish
  "ws.etiket.script": ["Script", "Script"], // not given: English and Turkish
  "ws.etiket.iptal": ["Stop", "Durdur"], // not given: English and Turkish
  "ws.etiket.debug": ["Debug", "Debug"], // not given: English and Turkish
  "ws.etiket.tuning": ["Tuning", "Tuning"],
  "ws.etiket.yorum": ["Comment", "Yorum"], // not given: English and Turkish
  "ws.etiket.plan": ["Plan", "Plan"], // not given: English and Turkish
  "ws.etiket.gecmis": ["History", "Geçmiş"],
  "ws.etiket.bul": ["Find", "Bul"], // not given: English and Turkish
  "ws.etiket.bicimlendir": ["Format", "Biçimlendir"], // not given: English and Turkish
  "ws.etiket.buyut": ["Maximize", "Büyüt"], // not given: English and Turkish
  "ws.etiket.commit": ["Commit", "Commit"], // not given: English and Turkish
  "ws.etiket.rollback": ["Rollback", "Rollback"], // not given: English and Turkish
  "ws.script": ["Run as script", "Script olarak çalıştır"], // not given: Turkish
  "ws.debug": ["Debug with the PL/SQL debugger", "PL/SQL debugger ile debug et"], // not given: English and Turkish
  "ws.tuning": ["Tuning Advisor", "Tuning Advisor"],
  "ws.iptal": ["Stop (Esc)", "Durdur (Esc)"], // not given: English and Turkish
  "ws.plan": ["Explain plan", "Çalıştırma planı"], // not given: English and Turkish
  "ws.gecmis-ipucu": ["Query history (per connection)", "Sorgu geçmişi (bağlantı bazlı)"],
  "ws.commit-baglanti": ["Commit the open transaction on {0}", "{0} üzerindeki açık işlemi commit et"], // not given: English and Turkish
  "ws.dosya-zaten-acik": ["{0} is already open — switched to its tab", "{0} zaten açık — o sekmeye geçildi"],
  "ws.aktar-sonuc-yok": ["Run a query first — there is no result to export.", "Önce bir sorgu çalıştır — dışa aktarılacak sonuç yok."],
  "ws.aktar-tumu-yok": ["Export all needs a connected worksheet with a query.", "Tumunu disa aktarma, sorgusu olan bagli bir worksheet ister."],
  "ws.gecmis-baglanti": ["Pick a connection for the query history", "Sorgu geçmişi için bağlantı seç"],
  "ws.bul-ipucu": ["Find / Replace", "Bul / Değiştir"], // not given: English and Turkish
  "ws.commit": ["Commit", "Commit"], // not given: English and Turkish
  "ws.rollback": ["Rollback", "Rollback"], // not given: English and Turkish
  "ws.islem-acik": ["Transaction open", "İşlem açık"], // not given: English and Turkish
  "ws.islem-acik-satir": ["Transaction open · {0} rows", "İşlem açık · {0} satır"], // not given: English and Turkish
  "ws.islem-acik-ipucu": ["This worksheet's changes are not committed yet — Commit or Rollback", "Bu worksheet'in değişiklikleri henüz commit edilmedi — Commit ya da Rollback"], // not given: English and Turkish
  "ws.islem-yok-ipucu": ["No open transaction", "Açık işlem yok"], // not given: English and Turkish
  "ws.kosuyor": ["running… {0} s", "çalışıyor… {0} sn"], // not given: Turkish
  "ws.eylem-sorgu": ["run a statement", "ifade çalıştırmak"], // not given: English and Turkish
  "ws.arka-plan-tek": ["Only a single statement can run in the background — select one statement", "Arka planda tek ifade çalışır — bir ifade seç"],
  "ws.arka-plan-tehlikeli": ["TRUNCATE/DROP need confirmation — run them normally, not in the background", "TRUNCATE/DROP onay ister — arka planda değil, normal çalıştır"],
  "ws.arka-plan-prod": ["Not available on PROD connections: background runs skip the PROD confirmation", "PROD bağlantısında kapalı: arka plan çalıştırması PROD onayından geçmez"],
  "ws.arka-plan-baglanti": ["Select a connection first", "Önce bir bağlantı seç"],
  "ws.eylem-script": ["run a script", "script çalıştırmak"], // not given: English and Turkish
  "ws.eylem-plan": ["explain a plan", "plan almak"], // not given: English and Turkish
  "ws.baglanti-sec": ["Pick a connection for this worksheet first", "Önce bu worksheet için bir bağlantı seç"], // not given: English and Turkish
  "ws.baglanti-yok-etiket": ["No connection", "Bağlantı yok"], // not given: English and Turkish
  "ws.baglanti-yok-metin": ["To {0}, this worksheet needs an open connection — pick one in the toolbar or connect from the Connections panel.", "{0} için bu worksheet'in açık bir bağlantısı olmalı — araç çubuğundan seç ya da Bağlantılar panelinden bağlan."], // not given: English and Turkish
  "ws.baglanti-yok-oneri": ["Last used here: {0}", "Burada son kullanılan: {0}"], // not given: English and Turkish
  "ws.statement-yok": ["No statement to run", "Çalıştırılacak ifade bulunamadı"],
  "ws.plan-statement-yok": ["No statement to explain", "Plan alınacak ifade bulunamadı"],
  "ws.yeniden-baglandi": ["{0}: the connection dropped, reconnected ({1})", "{0}: bağlantı koptu, yeniden bağlanıldı ({1})"], // not given: Turkish
  "ws.bosta-kapandi": ["{0}: idle session closed (reopens on the next run)", "{0}: boştaki oturum kapatıldı (bir sonraki çalıştırmada yeniden açılır)"], // not given: Turkish
  "ws.kaydedildi": ["Saved: {0}", "Kaydedildi: {0}"],
  "ws.kaydetme-hatasi": ["Save error: {0}", "Kaydetme hatası: {0}"],
  "ws.acma-hatasi": ["Open error: {0}", "Açma hatası: {0}"],
  "ws.iptal-hatasi": ["Stop error: {0}", "Durdurma hatası: {0}"], // not given: English and Turkish
  "ws.iptal-ediliyor": ["Stopping…", "Durduruluyor…"], // not given: English and Turkish
  "ws.iptal-istendi": ["Stop requested — no further statement starts", "Durdurma istendi — yeni ifade başlamaz"], // not given: English and Turkish
  "ws.commit-hatasi": ["Commit error: {0}", "Commit hatası: {0}"],
  "ws.oto-commit-yapildi": ["{0}: auto-commit (Settings › Behaviour)", "{0}: otomatik commit (Ayarlar › Davranış)"], // not given: Turkish
  "ws.rollback-hatasi": ["Rollback error: {0}", "Rollback hatası: {0}"],
  "ws.hata-satirina-git": ["Go to the line of the error", "Hatanın satırına git"], // not given: English and Turkish
  "ws.hata-baslik": ["Statement failed", "İfade başarısız oldu"], // not given: Turkish
  "ws.hata-satir-git": ["Go to line", "Satıra git"], // not given: English and Turkish
  "ws.hata-kopyala": ["Copy error", "Hatayı kopyala"], // not given: English and Turkish
  "ws.hata-kopyalandi": ["Error text copied", "Hata metni kopyalandı"], // not given: English and Turkish
  "ws.hata-yardim": ["Help", "Yardım"], // not given: English and Turkish
  "ws.hata-teknik": ["Technical details", "Teknik ayrıntılar"], // not given: English and Turkish
  "ws.cagri-yigini": ["Call stack", "Çağrı yığını"], // not given: English and Turkish
  "ws.cagri-yigini-satiri": ["Error occurred here (call stack)", "Hata burada oluştu (çağrı yığını)"],
  "ws.tamamlandi": ["Completed", "Tamamlandı"], // not given: Turkish
  "ws.satir-yok": ["No rows selected ({0})", "Satır seçilmedi ({0})"], // not given: Turkish
  "ws.etkilenen": ["{0} rows affected", "{0} satır etkilendi"], // not given: English and Turkish
  "ws.derleme-tip.NESNE": ["object", "nesne"], // not given: English and Turkish
  "ws.derleme-hatali-olustu": ["Created with compilation errors", "Derleme hatalarıyla oluşturuldu"], // not given: English and Turkish
  "ws.derleme-hatali-derlendi": ["Compiled with errors", "Hatalarla derlendi"], // not given: English and Turkish
  "ws.derleme-uyarili-olustu": ["Created with compilation warnings", "Derleme uyarılarıyla oluşturuldu"], // not given: English and Turkish
  "ws.derleme-uyarili-derlendi": ["Compiled with warnings", "Uyarılarla derlendi"], // not given: English and Turkish
  "ws.derleme-ozet": ["{0}: {1} error(s), {2} warning(s)", "{0}: {1} hata, {2} uyarı"], // not given: English and Turkish
  "ws.derleme-satir": ["[{0}] line {1}, col {2}: {3}", "[{0}] satır {1}, kolon {2}: {3}"], // not given: English and Turkish
  "ws.derleme-konum": ["Line {0}, col {1}:", "Satır {0}, kolon {1}:"], // not given: Turkish
  "ws.derleme-fazla": ["… and {0} more", "… ve {0} tane daha"], // not given: English and Turkish
  "ws.derleme-hata-yok": ["Compiled without errors", "Hatasız derlendi"], // not given: English and Turkish
  "ws.derleme-hata-okunamadi": ["The compile messages could not be read", "Derleme mesajları okunamadı"], // not given: English and Turkish
  "ws.betik-ozet": ["Script: {0} statements — {1} succeeded, {2} with compilation errors, {3} failed", "Script: {0} ifade — {1} başarılı, {2} derleme hatalı, {3} başarısız"], // not given: Turkish
  "ws.gecmis-baslik": ["Query history · {0}", "Sorgu geçmişi · {0}"],
  "ws.gecmis-ara": ["Search history…", "Geçmişte ara…"],
  "ws.gecmis-cift-tik": ["Double-click: append to worksheet", "Çift tık: worksheet'e ekle"],
  "ws.gecmis-hata": ["error", "hata"],
  "ws.gecmis-iptal": ["cancelled", "iptal"],
  "ws.gecmis-bos": ["History is empty — executed queries pile up here", "Geçmiş boş — koşulan sorgular burada birikir"],
  "ws.bind-baslik": ["Bind variables", "Bind değişkenleri"], // not given: English and Turkish
  "ws.bind-cursor": ["(ref cursor — comes back as a grid)", "(ref cursor — grid olarak döner)"], // not given: English and Turkish
  "ws.bind-tip": ["Type", "Tip"], // not given: English and Turkish
  "ws.bind-metin": ["Text", "Metin"], // not given: English and Turkish
  "ws.bind-sayi": ["Number", "Sayı"], // not given: English and Turkish
  "ws.bind-cursor-tip": ["Ref cursor", "Ref cursor"], // not given: English and Turkish
  "ws.bind-calistir": ["Run", "Çalıştır"], // not given: Turkish
  "ws.bind-son": ["Recent:", "Son değerler:"], // not given: English and Turkish
  "ws.guncelle-baslik": ["Apply changes on {0}", "{0} üzerinde değişiklikleri uygula"], // not given: English and Turkish
  "ws.guncelle-ipucu": ["The statements run in this worksheet's session; the rows stay locked until you commit or roll back.", "İfadeler bu worksheet'in oturumunda çalışır; satırlar commit ya da rollback'e kadar kilitli kalır."], // not given: English and Turkish
  "ws.guncelle-null": ["An emptied cell is written as NULL.", "Boşaltılan hücre NULL olarak yazılır."], // not given: English and Turkish
  "ws.silindi": ["{0} row(s) deleted — COMMIT or ROLLBACK to finish", "{0} satır silindi — bitirmek için COMMIT ya da ROLLBACK"],
  "ws.guncellendi": ["Changes applied — COMMIT or ROLLBACK to finish", "Değişiklikler uygulandı — bitirmek için COMMIT ya da ROLLBACK"], // not given: English and Turkish
  "ws.kilit-acilamadi": ["Could not lock the rows for editing: {0}", "Satırlar düzenleme için kilitlenemedi: {0}"], // not given: English and Turkish
  "ws.tehlikeli-baslik": ["Confirm dangerous statement", "Tehlikeli ifadeyi onayla"], // not given: Turkish
  "ws.tehlikeli-uyari": ["These statements delete or change data, objects or privileges at scale and may not be undoable from this worksheet.", "Bu ifadeler veriyi, objeleri ya da yetkileri toptan siler veya değiştirir ve bu worksheet'ten geri alınamayabilir."], // not given: Turkish
  "ws.prod-dml-baslik": ["Confirm change on PRODUCTION", "ÜRETİM ortamında değişikliği onayla"], // not given: Turkish
  "ws.tehlikeli-script-ozet": ["The script has {0} statements; {1} need confirmation. Nothing runs until you confirm.", "Script'te {0} ifade var; {1} tanesi onay istiyor. Onaylayana kadar hiçbiri çalışmaz."], // not given: Turkish
  "ws.tehlikeli-sira": ["Statement {0}", "İfade {0}"], // not given: Turkish
  "ws.tehlikeli-tahmin": ["≈ {0} rows (optimizer estimate)", "≈ {0} satır (optimizer tahmini)"], // not given: Turkish
  "ws.tehlike-dml-wheresiz": ["DELETE/UPDATE without WHERE — every row", "WHERE'siz DELETE/UPDATE — tüm satırlar"],
  "ws.tehlike-ddl-yikici": ["drops/empties an object", "objeyi siler ya da boşaltır"],
  "ws.tehlike-yetki": ["changes users, roles or privileges", "kullanıcı, rol ya da yetki değiştirir"],
  "ws.tehlike-dml": ["changes data", "veri değiştirir"],
  "ws.tehlike-ddl-degistir": ["replaces existing code", "var olan kodu değiştirir"],
  "ws.tehlike-okuma": ["read only", "salt okuma"],
  "ws.tehlike-diger": ["other", "diğer"],
  "ws.onaysiz-tehlikeli": ["This statement needs confirmation and was not run.", "Bu ifade onay gerektiriyor; koşmadı."],
  "ws.bosta-kapandi-toplu": ["Idle sessions of {0} worksheets closed (reopen on the next run): {1}", "{0} worksheet'in boştaki oturumu kapatıldı (bir sonraki çalıştırmada yeniden açılır): {1}"], // not given: Turkish
  "ws.acma-kirli-mesaj": ["This worksheet has unsaved changes. Save before opening another file?", "Bu worksheet'te kaydedilmemiş değişiklikler var. Başka bir dosya açmadan önce kaydedilsin mi?"],
  "ws.acma-kirli-kaydet-ac": ["Save and open", "Kaydet ve aç"],
  "ws.acma-kirli-ac": ["Open without saving", "Kaydetmeden aç"],
  "ws.zaten-kosuyor": ["{0} is still running — stop it (Esc) or wait for it to finish", "{0} hâlâ çalışıyor — durdur (Esc) ya da bitmesini bekle"], // not given: Turkish
  "ws.once-worksheet": ["This works in a worksheet — switch to or open one first", "Bu bir worksheet'te çalışır — önce bir worksheet'e geç ya da yenisini aç"], // not given: Turkish
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
