// Approved DDL runs of the object wizards and their statement preview.
const metinler = {
  "sema.onizleme": ["Statement to run", "Çalıştırılacak ifade"],
  "sema.kopyalandi": ["Copied", "Kopyalandı"],
  "sema.calistir": ["Run", "Çalıştır"],
  "sema.calisiyor": ["Running…", "Çalışıyor…"],
  "sema.calisti": ["{0} executed ({1} ms)", "{0} çalıştı ({1} ms)"],
  "sema.baglanti-yok": ["No connection — connect first", "Bağlantı yok — önce bağlan"],
  "sema.yarim-baslik": ["{0} of {1} statements ran before one failed; what they changed stays changed:", "{1} ifadeden {0} tanesi biri hata verene dek çalıştı; yaptıkları değişiklikler yerinde kalır:"],
  "sema.yarim-calisti": ["Ran", "Çalıştı"],
  "sema.yarim-hatali": ["Failed", "Hata verdi"],
  "sema.yarim-calismadi": ["Not run", "Çalışmadı"],
  "sema.prod-kabul": ["I understand this changes the schema of a PRODUCTION database", "Bunun bir ÜRETİM veritabanının şemasını değiştirdiğini anlıyorum"],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
