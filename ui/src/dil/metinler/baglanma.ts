// Confirmation asked before connecting to a production connection or one of a confirming group.
const metinler = {
  "baglanma.onay-baslik": ["Connect to {0}?", "{0} bağlantısına bağlanılsın mı?"],
  "baglanma.onay-prod": ["This is a PRODUCTION connection.", "Bu bir ÜRETİM (PROD) bağlantısı."],
  "baglanma.onay-grup": ["Group “{0}” asks for confirmation before connecting.", "“{0}” grubu bağlanmadan önce onay istiyor."],
  "baglanma.onay-baglan": ["Connect", "Bağlan"],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
