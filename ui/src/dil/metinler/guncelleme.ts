// Texts of the update dialogs.
const metinler = {
  "guncelleme.baslik": ["Update available: v{0}", "Güncelleme var: v{0}"],
  "guncelleme.indir-kur": ["Download and install", "İndir ve kur"],
  "guncelleme.sonra": ["Later", "Daha sonra"],
  "guncelleme.kuruluyor": ["Installing… {0}%", "Kuruluyor… %{0}"],
  "guncelleme.guncel-baslik": ["You're up to date", "Güncelsin"],
  "guncelleme.guncel-metin": ["Tallowbracken {0} is the latest version.", "Tallowbracken {0} en güncel sürüm."],
  "guncelleme.tamam": ["OK", "Tamam"],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
