// Text shown while the saved connections load.
const metinler = {
  "baglanti.yukleniyor": ["Loading saved connections…", "Kayıtlı bağlantılar yükleniyor…"],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
