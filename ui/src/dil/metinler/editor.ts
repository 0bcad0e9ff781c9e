// Texts of the code editor's own menu, hovers, completions and Tab-focus badge.
const metinler = {
  "editor.calistir": ["Run", "Çalıştır"], // not given: Turkish
  "editor.script": ["Run Script", "Script çalıştır"], // not given: Turkish
  "editor.plan": ["Explain Plan", "Çalışma planı"], // not given: Turkish
  "editor.arka-plan": ["Run in background", "Arka planda çalıştır"],
  "editor.tanim-git": ["Go to Definition", "Tanıma git"],
  "editor.tab-odak-acik": ["Tab moves focus · {0}", "Tab odağı taşır · {0}"], // not given: Turkish
  "editor.tab-odak-ipucu": ["Tab and Shift+Tab move focus out of the editor. {0} turns indentation with Tab back on.", "Tab ve Shift+Tab odağı editörden çıkarır. {0} Tab ile girintiyi yeniden açar."], // not given: Turkish
  "editor.bicimlendir": ["Format", "Biçimlendir"], // not given: Turkish
  "editor.hover-kolonlar": ["Columns", "Kolonlar"],
  "editor.hover-devami": ["… {0} more columns", "… {0} kolon daha"],
  "editor.hover-takma": ["alias “{0}”", "“{0}” takma adı"],
  "editor.tik": ["⌘click", "⌘tık"],
  "editor.paket-uyesi": ["member of {0}", "{0} üyesi"],
  "editor.dongu-kaydi": ["Record field · {0}", "Kayıt alanı · {0}"],
  "editor.parametreleri-doldur": ["fill in parameters", "parametreleri doldur"],
  "editor.parametresiz": ["no parameters", "parametresiz"],
  "editor.test-et": ["Test procedure", "Prosedürü test et"], // not given: Turkish
  "editor.yer-imi": ["Toggle bookmark", "Yer imi ekle/kaldır"], // not given: Turkish
  "editor.yorum-satir": ["Toggle line comment", "Satır yorumunu aç/kapat"], // not given: Turkish
  "editor.yorum-blok": ["Toggle block comment", "Blok yorumunu aç/kapat"], // not given: Turkish
  "editor.yer-imi-hover": ["Bookmark (⌘F2 removes it)", "Yer imi (⌘F2 kaldırır)"], // not given: Turkish
  "editor.bul": ["Find", "Bul"], // not given: Turkish
  "editor.degistir": ["Replace (regex)", "Değiştir (regex)"], // not given: Turkish
  "editor.kes": ["Cut", "Kes"], // not given: Turkish
  "editor.kopyala": ["Copy", "Kopyala"], // not given: Turkish
  "editor.yapistir": ["Paste", "Yapıştır"], // not given: Turkish
  "editor.tumunu-sec": ["Select All", "Tümünü seç"], // not given: Turkish
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
