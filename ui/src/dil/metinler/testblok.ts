// Texts of the generated test block for a PL/SQL unit.
const metinler = {
  "testblok.baslik": ["{0} test block — run with {1}; :bind values are prompted", "{0} test bloğu — {1} ile çalıştır; :bind değerleri sorulur"],
  "testblok.degisken-yok": ["no local variable", "yerel değişken yok"],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
