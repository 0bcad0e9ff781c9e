// Environment badges of connections and their tooltips.
const metinler = {
  "ortam.prod": ["PROD", "PROD"],
  "ortam.test": ["TEST", "TEST"],
  "ortam.dev": ["DEV", "DEV"],
  "ortam.ipucu-prod": ["Production environment", "Canlı (PROD) ortam"],
  "ortam.ipucu-test": ["Test environment", "Test ortamı"],
  "ortam.ipucu-dev": ["Development environment", "Geliştirme ortamı"],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
