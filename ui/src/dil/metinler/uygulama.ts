// Message shown for an uncaught script error, and the answer of an item whose view this build lacks.
const metinler = {
  "uygulama.js-hata": ["Unexpected error (details in the log): {0}", "Beklenmeyen hata (ayrıntı günlükte): {0}"],
  "uygulama.bu-surumde-yok": ["Not available in this build yet.", "Bu sürümde henüz yok."],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
