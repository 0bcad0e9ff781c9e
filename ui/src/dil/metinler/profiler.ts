// Texts of the PL/SQL profiler view on the DBA page.
const metinler = {
  "profiler.aciklama": ["Runs the PL/SQL block with DBMS_HPROF and shows which subprogram burned the time (own time vs. subtree).", "PL/SQL bloğunu DBMS_HPROF ile koşturur ve zamanı hangi alt programın yaktığını gösterir (kendi süresi ve alt ağacıyla)."],
  "profiler.blok-ipucu": ["BEGIN My_Api.Do_Something(1); END;", "BEGIN Benim_Api.Bir_Sey_Yap(1); END;"],
  "profiler.calistir": ["Profile", "Profille"],
  "profiler.kosuyor": ["profiling…", "profilleniyor…"],
  "profiler.yetenek-yok": ["Profiling is unavailable on this database: {0}", "Bu veritabanında profil alınamıyor: {0}"],
  "profiler.ozet": ["{0} subprograms · total {1} · hottest {2} (%{3} own time)", "{0} alt program · toplam {1} · en pahalı {2} (%{3} kendi süresi)"],
  "profiler.sutun-ad": ["Subprogram", "Alt program"],
  "profiler.sutun-cagri": ["Calls", "Çağrı"],
  "profiler.sutun-self": ["Own", "Kendi"],
  "profiler.sutun-total": ["Subtree", "Alt ağaç"],
  "profiler.geri-alindi": ["Changes made by the block were rolled back (the profiler does not modify data)", "Bloğun yaptığı değişiklikler geri alındı (profiler veriyi değiştirmez)"],
  "profiler.hata-baslik": ["Profiling failed", "Profilleme hata verdi"],
  "profiler.bos": ["Write a PL/SQL block and press Profile.", "Bir PL/SQL bloğu yazıp Profille'ye bas."],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
