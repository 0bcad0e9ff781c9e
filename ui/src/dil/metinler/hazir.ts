// Display names of the built-in DBA reports (the key holds the report's English name).
const metinler = {
  "hazir.Tablespace usage": ["Tablespace usage", "Tablespace doluluğu"],
  "hazir.Invalid objects": ["Invalid objects", "Geçersiz (invalid) objeler"],
  "hazir.Locked or expired users": ["Locked or expired users", "Kilitli ya da süresi dolmuş kullanıcılar"],
  "hazir.Top 20 largest tables": ["Top 20 largest tables", "En büyük 20 tablo"],
  "hazir.Blocking sessions": ["Blocking sessions", "Bloklayan oturumlar"],
  "hazir.Active sessions": ["Active sessions", "Aktif oturumlar"], // draft wording, the Turkish
  "hazir.Long running operations": ["Long running operations", "Uzun süren işlemler"], // draft wording, the Turkish
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
