// Texts of the welcome tab.
const metinler = {
  "hosgeldin.sekme": ["Welcome", "Hoş geldin"],
  "hosgeldin.basla": ["Start", "Başla"],
  "hosgeldin.baglan": ["Connect", "Bağlan"],
  "hosgeldin.worksheet": ["New worksheet", "Yeni worksheet"],
  "hosgeldin.dosya": ["Open SQL file", "SQL dosyası aç"],
  "hosgeldin.baglantilar": ["Manage connections", "Bağlantıları yönet"],
  "hosgeldin.baglanti-yok": ["No saved connections — add one with \"Manage connections\"", "Kayıtlı bağlantı yok — soldaki \"Bağlantıları yönet\" ile ekle"],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
