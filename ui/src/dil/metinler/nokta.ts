// Labels of the connection state dots.
const metinler = {
  "nokta.bagli": ["connected", "bağlı"],
  "nokta.baglaniyor": ["connecting…", "bağlanıyor…"],
  "nokta.kapali": ["not connected", "bağlı değil"],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
