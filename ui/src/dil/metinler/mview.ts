// Materialized view actions of the object tree: refresh and MView logs.
const metinler = {
  "mview.refresh-menu": ["Refresh…", "Tazele…"], // not given: Turkish
  "mview.refresh-baslik": ["Refresh materialized view {0}", "{0} materialized view'ını tazele"], // not given: English and Turkish
  "mview.tam": ["Complete refresh (otherwise FORCE)", "Tam tazeleme (değilse FORCE)"], // not given: English and Turkish
  "mview.log-menu": ["Show MView logs…", "MView log'larını göster…"], // not given: Turkish
  "mview.log-baslik": ["MView logs: {0}", "MView log'ları: {0}"], // not given: English and Turkish
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
