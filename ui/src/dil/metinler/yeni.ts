// Text of the new-object wizards' entry point.
const metinler = {
  "yeni.baglanti-gerekli": ["Connect first — new objects are created in the connected schema.", "Önce bağlan — yeni obje bağlı olduğun şemada oluşturulur."],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
