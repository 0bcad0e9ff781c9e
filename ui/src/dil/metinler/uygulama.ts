// Message shown for an uncaught script error.
const metinler = {
  "uygulama.js-hata": ["Unexpected error (details in the log): {0}", "Beklenmeyen hata (ayrıntı günlükte): {0}"],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
