// Texts of background jobs: end messages and the stored-result window.
const metinler = {
  "is.bitti-mesaj-satir": ["Job {0} finished · {1} · {2} rows · {3} s", "İş {0} bitti · {1} · {2} satır · {3} sn"],
  "is.bitti-mesaj": ["Job {0} finished · {1} · {2} s", "İş {0} bitti · {1} · {2} sn"],
  "is.sonuc-baslik": ["Background job {0} — result", "Arka plan işi {0} — sonuç"],
  "is.sonuc-ozet": ["{0} rows", "{0} satır"],
  "is.sonuc-ozet-tavan": ["First {0} rows (more were not kept)", "İlk {0} satır (fazlası saklanmadı)"],
  "is.sonuc-yukleniyor": ["Loading…", "Yükleniyor…"],
  "is.sonuc-yok": ["No saved result for this job.", "Bu iş için saklanmış sonuç yok."],
  "is.mock-sunucu-yok": ["There is no session for this job in Oracle — it finished or was rolled back; check the result.", "Oracle'da bu işin oturumu yok — iş bitti ya da geri alındı; sonucu kontrol et."], // texts taken from the core's is.sunucu-yok
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
