// Display names of the DBA report categories (the key holds the category's English name).
const metinler = {
  "kategori.Storage": ["Storage", "Depolama"],
  "kategori.Schema": ["Schema", "Şema"],
  "kategori.Security": ["Security", "Güvenlik"],
  "kategori.Performance": ["Performance", "Performans"],
  "kategori.Sessions": ["Sessions", "Oturumlar"], // draft wording, the Turkish
  "kategori.General": ["General", "Genel"],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
