// Copies of the core's "not connected" messages, so that the front end can recognise them.
const metinler = {
  "sidecar.baglanti-yok": ["not connected: {0}", "bağlantı yok: {0}"],
  "sidecar.baglanti-kapatildi": ["not connected: {0} (closed)", "bağlantı yok: {0} (kapatıldı)"],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
