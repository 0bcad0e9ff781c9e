// Text of the split view.
const metinler = {
  "bolme.kapat": ["Close split", "Bölmeyi kapat"],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
