// Texts of the PL/SQL debugger: start form, recompile approval, strip and its messages.
const metinler = {
  "debug.sahipsiz-durduruldu": ["Stopped {0} leftover debug session(s) from before the reload.", "Yeniden yükleme öncesinden kalan {0} debug oturumu durduruldu."],
  "debug.suruyor": ["A debug session is still running on this connection — stop it with ■ first", "Bu bağlantıda bir debug oturumu hâlâ sürüyor — önce ■ ile durdur"],
  "debug.oturum-acilmadi": ["Debug session could not be opened (Oracle returned an empty session id)", "Debug oturumu açılamadı (Oracle oturum kimliği boş döndü)"],
  "debug.yetenek-yok": ["Debugging is unavailable on this database: {0}", "Bu veritabanında debug yapılamıyor: {0}"],
  "debug.baslat-baslik": ["Debug PL/SQL block", "PL/SQL bloğunu debug et"], // draft wording, both texts
  "debug.baslat-aciklama": ["The block runs in a separate debug session and stops at this connection's enabled breakpoints.", "Blok ayrı bir debug oturumunda koşar ve bu bağlantının etkin breakpoint'lerinde durur."], // draft wording, both texts
  "debug.ilk-satirda-dur": ["Break on first line", "İlk satırda dur"], // draft wording, the Turkish
  "debug.otomatik": ["Automatic (pass breakpoints and time them)", "Otomatik (duraklardan geç, süreyi ölç)"], // draft wording, both texts
  "debug.otomatik-ipucu": ["Passes every breakpoint without stopping and records the time between them in the Stops tab.", "Her breakpoint'ten durmadan geçer ve aradaki süreleri Duraklar sekmesine yazar."], // draft wording, both texts
  "debug.otomatik-kosuyor": ["Running through breakpoints… {0} stop(s)", "Duraklar otomatik geçiliyor… {0} durak"],
  "debug.zaman-asimi": ["Time-out", "Zaman aşımı"], // draft wording, both texts
  "debug.breakpoint-sayisi": ["{0} active breakpoint(s)", "{0} etkin breakpoint"],
  "debug.baslat": ["Start", "Başlat"], // draft wording, both texts
  "debug.baslat-hata": ["Debug could not start: {0}", "Debug başlatılamadı: {0}"],
  "debug.derleme-baslik": ["Compile for debugging?", "Debug için derlensin mi?"], // draft wording, both texts
  "debug.derleme-aciklama": ["These units carry no debug information (or are optimised above level 1), so their breakpoints would not be hit. Ticked units are recompiled with PLSQL_DEBUG=TRUE and optimize 1 before the start.", "Bu birimlerde debug bilgisi yok (ya da optimize seviyesi 1'in üstünde), bu yüzden breakpoint'lerinde durulmaz. İşaretli birimler başlamadan önce PLSQL_DEBUG=TRUE ve optimize 1 ile yeniden derlenir."], // draft wording, both texts
  "debug.derleme-simdiki": ["now: PLSQL_DEBUG={0}, optimize {1}", "şu an: PLSQL_DEBUG={0}, optimize {1}"],
  "debug.derleme-baska-sema": ["another schema", "başka şema"], // draft wording, both texts
  "debug.derleme-uyari": ["Recompiling changes the units in the database for every session until they are compiled back; when the run ends you are offered to compile them back.", "Yeniden derleme birimleri geri derlenene dek her oturum için veritabanında değiştirir; koşu bitince geri derleme önerilir."], // draft wording, both texts
  "debug.derleme-sema-kabul": ["I know that units of other schemas will be recompiled", "Başka şemaların birimlerinin yeniden derleneceğini biliyorum"], // draft wording, both texts
  "debug.derleme-tamam": ["Compile and start", "Derle ve başlat"], // draft wording, both texts
  "debug.derlemeden-baslat": ["Start without compiling", "Derlemeden başlat"], // draft wording, both texts
  "debug.derleme-disari": ["Unticked units are not recompiled — their breakpoints will not be hit.", "İşaretsiz birimler derlenmez — onlardaki breakpoint'lerde durulmaz."], // draft wording, both texts
  "debug.geri-derle-baslik": ["{0} unit(s) were compiled for debugging (PLSQL_DEBUG=TRUE, optimize 1).", "{0} birim debug için derlendi (PLSQL_DEBUG=TRUE, optimize 1)."],
  "debug.geri-derle": ["Compile back", "Geri derle"], // draft wording, both texts
  "debug.geri-derle-birak": ["Keep as is", "Böyle kalsın"], // draft wording, both texts
  "debug.geri-derlendi": ["{0} unit(s) recompiled with their previous settings", "{0} birim eski ayarlarıyla geri derlendi"],
  "debug.geri-derle-hata": ["Recompiling with previous settings failed: {0}", "Eski ayarlarla geri derleme başarısız: {0}"],
  "debug.devam": ["Continue", "Devam"], // draft wording, the Turkish
  "debug.atla": ["Step over", "Atla"], // draft wording, the Turkish
  "debug.gir": ["Step into", "Gir"], // draft wording, the Turkish
  "debug.cik": ["Step out", "Çık"], // draft wording, the Turkish
  "debug.durdur": ["Stop", "Durdur"], // draft wording, the Turkish
  "debug.fn-ipucu": ["Mac: hold fn with F keys — Continue {0} · Step over {1} · Step into {2}", "Mac: F tuşlarına fn ile bas — Devam {0} · Atla {1} · Gir {2}"],
  "debug.fn-ipucu-tamam": ["Got it", "Anladım"], // draft wording, both texts
  "debug.fn-ipucu-uzun": ["On a Mac keyboard the F keys control brightness, volume and the like; hold fn while pressing them so that they reach the debugger, or turn them into standard function keys in the system keyboard settings.", "Mac klavyesinde F tuşları parlaklık, ses gibi işlere bağlıdır; debugger'a ulaşmaları için fn'e basılı tut ya da sistemin klavye ayarlarından standart fonksiyon tuşu yap."], // draft wording, both texts
  "debug.anonim-blok": ["anonymous block", "anonim blok"], // draft wording, both texts
  "debug.kosuyor": ["running…", "çalışıyor…"], // draft wording, both texts
  "debug.baska-sekmede": ["Debugging in {0} ({1}) — F8/F10/F11 still work", "Debug {0} sekmesinde sürüyor ({1}) — F8/F10/F11 burada da çalışır"],
  "debug.sahibe-git": ["Go to worksheet", "Worksheet'e git"], // draft wording, both texts
  "debug.sebep-breakpoint": ["breakpoint", "breakpoint"], // draft wording, both texts
  "debug.sebep-satir": ["step", "adım"], // draft wording, both texts
  "debug.derinlik": ["depth {0}", "derinlik {0}"],
  "debug.bp-hover": ["Breakpoint", "Breakpoint"], // draft wording, the Turkish
  "debug.bitti": ["Debug: finished ({0} s)", "Debug: tamamlandı ({0} s)"],
  "debug.bp-atlandi-birim-yok": ["Debug: {0} breakpoint(s) skipped: unit not found ({1})", "Debug: {0} kesme noktası atlandı: birim yok ({1})"],
  "debug.iptal-edildi": ["Debug: stopped ({0} s)", "Debug: durduruldu ({0} s)"],
  "debug.oturum-hatasi": ["Debug: {0}", "Debug: {0}"],
  "debug.breakpoint-hatasi": ["Breakpoint: {0}", "Breakpoint: {0}"],
  "debug.degerler-hatasi": ["Debug variables: {0}", "Debug değerler: {0}"],
  "debug.bp-pasif-hover": ["Breakpoint (disabled)", "Breakpoint (devre dışı)"], // draft wording, the Turkish
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
