// Texts of the worksheet's wait strip: who holds the lock the statement waits for.
const metinler = {
  "bekleme.suredir": ["{0} s bekliyor", "{0} sn bekliyor"],
  "bekleme.tutan": ["held by session {0} ({1})", "tutan oturum {0} ({1})"],
  "bekleme.bosta": ["idle {0}", "{0} boşta"],
  "bekleme.dusur": ["Stop session", "Oturumu düşür"],
  "bekleme.bitti": ["No longer waiting — the statement is running", "Artık beklemiyor — ifade çalışıyor"],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
