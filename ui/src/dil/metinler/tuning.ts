// Texts of the SQL Tuning Advisor panel and its recommendation kinds.
const metinler = {
  "tuning.yetenek-yok": ["SQL Tuning Advisor is unavailable: {0}", "SQL Tuning Advisor kullanılamıyor: {0}"],
  "tuning.yalniz-select": ["Only SELECT statements can be tuned", "Yalnız SELECT ifadeleri için çalışır"],
  "tuning.baslik": ["SQL Tuning Advisor", "SQL Tuning Advisor"],
  "tuning.kosuyor": ["Advisor is running… (this can take a while)", "Advisor çalışıyor… (uzun sürebilir)"],
  "tuning.bulgu-yok": ["Advisor found nothing to improve.", "Advisor iyileştirilecek bir şey bulmadı."],
  "tuning.etki": ["{0}% benefit", "%{0} kazanç"],
  "tuning.oracle-aciklama": ["Oracle's text", "Oracle açıklaması"],
  "tuning.tur-istatistik": ["Statistics: optimizer statistics are stale or missing — gather them first.", "İstatistik: tablo/indeks istatistikleri eski ya da eksik — önce istatistik toplanmalı."],
  "tuning.tur-indeks": ["Index: a new index would speed up this statement.", "İndeks: yeni bir indeks bu ifadeyi hızlandırır."],
  "tuning.tur-profil": ["SQL Profile: a better plan was found; accepting the profile makes Oracle use it.", "SQL Profile: daha iyi bir plan bulundu; profil kabul edilirse Oracle bu planı kullanır."],
  "tuning.tur-yeniden-yaz": ["Rewrite: the statement can be restructured for a better plan.", "Yeniden yazım: ifade daha iyi bir plan için yeniden düzenlenebilir."],
  "tuning.tur-alternatif": ["Alternative plan: Oracle has run this statement with a better plan before.", "Alternatif plan: Oracle bu ifadeyi daha önce daha iyi bir planla çalıştırmış."],
  "tuning.tur-hata": ["Advisor could not finish part of the analysis.", "Advisor çözümlemenin bir kısmını tamamlayamadı."],
  "tuning.eylemler": ["Actions", "Eylemler"], // draft wording, both texts
  "tuning.oneri-baslik": ["Tuning suggestion", "Tuning önerisi"],
  "tuning.gorev-korundu": ["Advisor task {0} was kept because accepting the SQL profile needs it. Drop it afterwards with DBMS_SQLTUNE.DROP_TUNING_TASK('{0}').", "SQL profilini kabul etmek için gerektiğinden {0} görevi silinmedi. İşin bitince DBMS_SQLTUNE.DROP_TUNING_TASK('{0}') ile sil."],
  "tuning.kopyala": ["Copy", "Kopyala"],
  "tuning.worksheete": ["Open in worksheet", "Worksheet'te aç"],
  "tuning.rapor-ac": ["Show raw report", "Ham raporu göster"],
  "tuning.rapor-kapat": ["Hide raw report", "Ham raporu gizle"],
  "tuning.sure": ["took {0}", "{0} sürdü"],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
