// Texts of the heavy-statement estimate shown before a statement is sent to the background.
const metinler = {
  "kestirim.arka-plana-alindi": ["Sent to background — follow it under Long operations", "Arka plana alındı — Uzun işlemler panelinden izleyebilirsin"],
  "kestirim.arka-plan": ["Run in background", "Arka planda çalıştır"],
  "kestirim.baslik": ["This may take a while", "Bu iş uzun sürebilir"],
  "kestirim.satir": ["{0} rows", "{0} satır"],
  "kestirim.tahmin": ["Estimated: {0}", "Tahmini süre: {0}"],
  "kestirim.online": ["ONLINE — table stays writable during the build", "ONLINE — indeks kurulurken tablo yazılabilir kalsın"],
  "kestirim.paralel": ["PARALLEL {0} — use more CPU, finish sooner", "PARALLEL {0} — daha çok CPU, daha kısa süre"],
  "kestirim.not": ["Estimate is based on segment size; the real time depends on I/O and load. The statement runs in this worksheet's own session — the app does not freeze.", "Tahmin segment boyutuna dayanır; gerçek süre I/O ve yüke göre değişir. İfade bu worksheet'in kendi oturumunda koşar — uygulama donmaz."],
  "kestirim.calistir": ["Run", "Çalıştır"],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
