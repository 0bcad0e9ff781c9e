// Texts of the main window's status bar.
const metinler = {
  "durum.baglaniyor": ["connecting to {0}…", "{0} bağlanıyor…"],
  "durum.sekme-bagsiz": ["this tab is not connected", "bu sekme bağlı değil"],
  "durum.kayit": ["REC {0}", "KAYIT {0}"],
  "durum.kayit-ipucu": ["Monitoring is recording on {0}", "{0} üzerinde izleme kaydı sürüyor"],
  "durum.senkron": ["sync {0}/{1}", "senkron {0}/{1}"],
  "durum.satir-kolon": ["Ln {0}, Col {1}", "Satır {0}, Kolon {1}"],
  "durum.son-islem": ["last op {0} ms", "son işlem {0} ms"],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
