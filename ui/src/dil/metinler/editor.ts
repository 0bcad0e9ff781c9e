// Texts of the code editor's own menu, hovers, completions and Tab-focus badge.
const metinler = {
  "editor.calistir": ["Run", "Çalıştır"], // draft wording, the Turkish
  "editor.script": ["Run Script", "Script çalıştır"], // draft wording, the Turkish
  "editor.plan": ["Explain Plan", "Çalışma planı"], // draft wording, the Turkish
  "editor.arka-plan": ["Run in background", "Arka planda çalıştır"],
  "editor.tanim-git": ["Go to Definition", "Tanıma git"],
  "editor.tab-odak-acik": ["Tab moves focus · {0}", "Tab odağı taşır · {0}"], // draft wording, the Turkish
  "editor.tab-odak-ipucu": ["Tab and Shift+Tab move focus out of the editor. {0} turns indentation with Tab back on.", "Tab ve Shift+Tab odağı editörden çıkarır. {0} Tab ile girintiyi yeniden açar."], // draft wording, the Turkish
  "editor.bicimlendir": ["Format", "Biçimlendir"], // draft wording, the Turkish
  "editor.hover-kolonlar": ["Columns", "Kolonlar"],
  "editor.hover-devami": ["… {0} more columns", "… {0} kolon daha"],
  "editor.hover-takma": ["alias “{0}”", "“{0}” takma adı"],
  "editor.tik": ["⌘click", "⌘tık"],
  "editor.paket-uyesi": ["member of {0}", "{0} üyesi"],
  "editor.dongu-kaydi": ["Record field · {0}", "Kayıt alanı · {0}"],
  "editor.parametreleri-doldur": ["fill in parameters", "parametreleri doldur"],
  "editor.parametresiz": ["no parameters", "parametresiz"],
  "editor.test-et": ["Test procedure", "Prosedürü test et"], // draft wording, the Turkish
  "editor.yer-imi": ["Toggle bookmark", "Yer imi ekle/kaldır"], // draft wording, the Turkish
  "editor.yorum-satir": ["Toggle line comment", "Satır yorumunu aç/kapat"], // draft wording, the Turkish
  "editor.yorum-blok": ["Toggle block comment", "Blok yorumunu aç/kapat"], // draft wording, the Turkish
  "editor.yer-imi-hover": ["Bookmark (⌘F2 removes it)", "Yer imi (⌘F2 kaldırır)"], // draft wording, the Turkish
  "editor.bul": ["Find", "Bul"], // draft wording, the Turkish
  "editor.degistir": ["Replace (regex)", "Değiştir (regex)"], // draft wording, the Turkish
  "editor.kes": ["Cut", "Kes"], // draft wording, the Turkish
  "editor.kopyala": ["Copy", "Kopyala"], // draft wording, the Turkish
  "editor.yapistir": ["Paste", "Yapıştır"], // draft wording, the Turkish
  "editor.tumunu-sec": ["Select All", "Tümünü seç"], // draft wording, the Turkish
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
