// Texts of the PL/SQL debugger: start form, recompile approval, strip and its messages.
const metinler = {
  "debug.sahipsiz-durduruldu": ["Stopped {0} leftover debug session(s) from before the reload.", "Yeniden yükleme öncesinden kalan {0} debug oturumu durduruldu."],
  "debug.suruyor": ["A debug session is still running on this connection — stop it with ■ first", "Bu bağlantıda bir debug oturumu hâlâ sürüyor — önce ■ ile durdur"],
  "debug.oturum-acilmadi": ["Debug session could not be opened (Oracle returned an empty session id)", "Debug oturumu açılamadı (Oracle oturum kimliği boş döndü)"],
  "debug.yetenek-yok": ["Debugging is unavailable on this database: {0}", "Bu veritabanında debug yapılamıyor: {0}"],
  "debug.baslat-baslik": ["Debug PL/SQL block", "PL/SQL bloğunu debug et"], // not given: English and Turkish
  "debug.baslat-aciklama": ["The block runs in a separate debug session and stops at this connection's enabled breakpoints.", "Blok ayrı bir debug oturumunda koşar ve bu bağlantının etkin breakpoint'lerinde durur."], // not given: English and Turkish
  "debug.ilk-satirda-dur": ["Break on first line", "İlk satırda dur"], // not given: Turkish
  "debug.otomatik": ["Automatic (pass breakpoints and time them)", "Otomatik (duraklardan geç, süreyi ölç)"], // not given: English and Turkish
  "debug.otomatik-ipucu": ["Passes every breakpoint without stopping and records the time between them in the Stops tab.", "Her breakpoint'ten durmadan geçer ve aradaki süreleri Duraklar sekmesine yazar."], // not given: English and Turkish
  "debug.otomatik-kosuyor": ["Running through breakpoints… {0} stop(s)", "Duraklar otomatik geçiliyor… {0} durak"],
  "debug.zaman-asimi": ["Time-out", "Zaman aşımı"], // not given: English and Turkish
  "debug.breakpoint-sayisi": ["{0} active breakpoint(s)", "{0} etkin breakpoint"],
  "debug.baslat": ["Start", "Başlat"], // not given: English and Turkish
  "debug.baslat-hata": ["Debug could not start: {0}", "Debug başlatılamadı: {0}"],
  "debug.derleme-baslik": ["Compile for debugging?", "Debug için derlensin mi?"], // not given: English and Turkish
  "debug.derleme-aciklama": ["These units carry no debug information (or are optimised above level 1), so their breakpoints would not be hit. Ticked units are recompiled with PLSQL_DEBUG=TRUE and optimize 1 before the start.", "Bu birimlerde debug bilgisi yok (ya da optimize seviyesi 1'in üstünde), bu yüzden breakpoint'lerinde durulmaz. İşaretli birimler başlamadan önce PLSQL_DEBUG=TRUE ve optimize 1 ile yeniden derlenir."], // not given: English and Turkish
  "debug.derleme-simdiki": ["now: PLSQL_DEBUG={0}, optimize {1}", "şu an: PLSQL_DEBUG={0}, optimize {1}"],
  "debug.derleme-baska-sema": ["another schema", "başka şema"], // not given: English and Turkish
  "debug.derleme-uyari": ["Recompiling changes the units in the database for every session until they are compiled back; when the run ends you are offered to compile them back.", "Yeniden derleme birimleri geri derlenene dek her oturum için veritabanında değiştirir; koşu bitince geri derleme önerilir."], // not given: English and Turkish
  "debug.derleme-sema-kabul": ["I know that units of other schemas will be recompiled", "Başka şemaların birimlerinin yeniden derleneceğini biliyorum"], // not given: English and Turkish
  "debug.derleme-tamam": ["Compile and start", "Derle ve başlat"], // not given: English and Turkish
  "debug.derlemeden-baslat": ["Start without compiling", "Derlemeden başlat"], // not given: English and Turkish
  "debug.derleme-disari": ["Unticked units are not recompiled — their breakpoints will not be hit.", "İşaretsiz birimler derlenmez — onlardaki breakpoint'lerde durulmaz."], // not given: English and Turkish
  "debug.geri-derle-baslik": ["{0} unit(s) were compiled for debugging (PLSQL_DEBUG=TRUE, optimize 1).", "{0} birim debug için derlendi (PLSQL_DEBUG=TRUE, optimize 1)."],
  "debug.geri-derle": ["Compile back", "Geri derle"], // not given: English and Turkish
  "debug.geri-derle-birak": ["Keep as is", "Böyle kalsın"], // not given: English and Turkish
  "debug.geri-derlendi": ["{0} unit(s) recompiled with their previous settings", "{0} birim eski ayarlarıyla geri derlendi"],
  "debug.geri-derle-hata": ["Recompiling with previous settings failed: {0}", "Eski ayarlarla geri derleme başarısız: {0}"],
  "debug.devam": ["Continue", "Devam"], // not given: Turkish
  "debug.atla": ["Step over", "Atla"], // not given: Turkish
  "debug.gir": ["Step into", "Gir"], // not given: Turkish
  "debug.cik": ["Step out", "Çık"], // not given: Turkish
  "debug.durdur": ["Stop", "Durdur"], // not given: Turkish
  "debug.fn-ipucu": ["Mac: hold fn with F keys — Continue {0} · Step over {1} · Step into {2}", "Mac: F tuşlarına fn ile bas — Devam {0} · Atla {1} · Gir {2}"],
  "debug.fn-ipucu-tamam": ["Got it", "Anladım"], // not given: English and Turkish
  "debug.fn-ipucu-uzun": ["On a Mac keyboard the F keys control brightness, volume and the like; hold fn while pressing them so that they reach the debugger, or turn them into standard function keys in the system keyboard settings.", "Mac klavyesinde F tuşları parlaklık, ses gibi işlere bağlıdır; debugger'a ulaşmaları için fn'e basılı tut ya da sistemin klavye ayarlarından standart fonksiyon tuşu yap."], // not given: English and Turkish
  "debug.anonim-blok": ["anonymous block", "anonim blok"], // not given: English and Turkish
  "debug.kosuyor": ["running…", "çalışıyor…"], // not given: English and Turkish
  "debug.baska-sekmede": ["Debugging in {0} ({1}) — F8/F10/F11 still work", "Debug {0} sekmesinde sürüyor ({1}) — F8/F10/F11 burada da çalışır"],
  "debug.sahibe-git": ["Go to worksheet", "Worksheet'e git"], // not given: English and Turkish
  "debug.sebep-breakpoint": ["breakpoint", "breakpoint"], // not given: English and Turkish
  "debug.sebep-satir": ["step", "adım"], // not given: English and Turkish
  "debug.derinlik": ["depth {0}", "derinlik {0}"],
  "debug.bp-hover": ["Breakpoint", "Breakpoint"], // not given: Turkish
  "debug.bitti": ["Debug: finished ({0} s)", "Debug: tamamlandı ({0} s)"],
  "debug.bp-atlandi-birim-yok": ["Debug: {0} breakpoint(s) skipped: unit not found ({1})", "Debug: {0} kesme noktası atlandı: birim yok ({1})"],
  "debug.iptal-edildi": ["Debug: stopped ({0} s)", "Debug: durduruldu ({0} s)"],
  "debug.oturum-hatasi": ["Debug: {0}", "Debug: {0}"],
  "debug.breakpoint-hatasi": ["Breakpoint: {0}", "Breakpoint: {0}"],
  "debug.degerler-hatasi": ["Debug variables: {0}", "Debug değerler: {0}"],
  "debug.bp-pasif-hover": ["Breakpoint (disabled)", "Breakpoint (devre dışı)"], // not given: Turkish
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
