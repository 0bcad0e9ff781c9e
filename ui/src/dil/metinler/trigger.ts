// Trigger wizard and the trigger actions of a table.
const metinler = {
  "trigger.tablo-ipucu": ["TABLE or OWNER.TABLE — Enter loads its columns", "TABLO ya da ŞEMA.TABLO — Enter kolonlarını getirir"], // draft wording, both texts
  "trigger.ekle": ["+ Trigger", "+ Trigger"], // draft wording, both texts
  "trigger.ad": ["Trigger name", "Trigger adı"], // draft wording, both texts
  "trigger.zamanlama": ["Timing", "Zamanlama"], // draft wording, both texts
  "trigger.olaylar": ["Events", "Olaylar"], // draft wording, both texts
  "trigger.olay-secilmedi": ["Choose at least one event", "En az bir olay seç"], // draft wording, both texts
  "trigger.update-kolonlari": ["UPDATE OF columns", "UPDATE OF kolonları"], // draft wording, both texts
  "trigger.update-kolon-ipucu": ["None chosen: an update of any column fires it", "Seçilmezse her kolonun güncellenmesi tetikler"], // draft wording, both texts
  "trigger.kosul": ["WHEN condition", "WHEN koşulu"], // draft wording, both texts
  "trigger.kosul-ipucu": ["e.g. new.STATUS <> old.STATUS", "ör. new.STATUS <> old.STATUS"], // draft wording, both texts
  "trigger.kosul-notu": ["In WHEN, new and old are written without a colon; a typed colon is removed.", "WHEN içinde new ve old iki noktasız yazılır; yazılan iki nokta kaldırılır."], // draft wording, both texts
  "trigger.instead-of-notu": ["An INSTEAD OF trigger is always row level and takes no WHEN condition.", "INSTEAD OF trigger her zaman satır düzeyindedir ve WHEN koşulu almaz."], // draft wording, both texts
  "trigger.govde-notu": ["The body is created as NULL; — open the trigger afterwards to write its code.", "Gövde NULL; olarak oluşturulur — kodunu yazmak için ardından trigger'ı aç."], // draft wording, both texts
  "trigger.olustur": ["Create trigger", "Trigger'ı oluştur"], // draft wording, both texts
  "trigger.etkinlestir": ["Enable", "Etkinleştir"], // draft wording, both texts
  "trigger.etkinlestir-baslik": ["Enable trigger {0}", "{0} trigger'ını etkinleştir"], // draft wording, both texts
  "trigger.durdur": ["Disable", "Devre dışı bırak"], // draft wording, both texts
  "trigger.durdur-baslik": ["Disable trigger {0}", "{0} trigger'ını devre dışı bırak"], // draft wording, both texts
  "trigger.sil-baslik": ["Drop trigger {0}", "{0} trigger'ını düşür"], // draft wording, both texts
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
