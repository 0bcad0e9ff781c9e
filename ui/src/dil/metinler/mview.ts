// Materialized view actions of the object tree: refresh and MView logs.
const metinler = {
  "mview.refresh-menu": ["Refresh…", "Tazele…"], // draft wording, the Turkish
  "mview.refresh-baslik": ["Refresh materialized view {0}", "{0} materialized view'ını tazele"], // draft wording, both texts
  "mview.tam": ["Complete refresh (otherwise FORCE)", "Tam tazeleme (değilse FORCE)"], // draft wording, both texts
  "mview.log-menu": ["Show MView logs…", "MView log'larını göster…"], // draft wording, the Turkish
  "mview.log-baslik": ["MView logs: {0}", "MView log'ları: {0}"], // draft wording, both texts
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
