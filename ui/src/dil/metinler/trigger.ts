// Trigger wizard and the trigger actions of a table.
const metinler = {
  "trigger.tablo-ipucu": ["TABLE or OWNER.TABLE — Enter loads its columns", "TABLO ya da ŞEMA.TABLO — Enter kolonlarını getirir"], // not given: English and Turkish
  "trigger.ekle": ["+ Trigger", "+ Trigger"], // not given: English and Turkish
  "trigger.ad": ["Trigger name", "Trigger adı"], // not given: English and Turkish
  "trigger.zamanlama": ["Timing", "Zamanlama"], // not given: English and Turkish
  "trigger.olaylar": ["Events", "Olaylar"], // not given: English and Turkish
  "trigger.olay-secilmedi": ["Choose at least one event", "En az bir olay seç"], // not given: English and Turkish
  "trigger.update-kolonlari": ["UPDATE OF columns", "UPDATE OF kolonları"], // not given: English and Turkish
  "trigger.update-kolon-ipucu": ["None chosen: an update of any column fires it", "Seçilmezse her kolonun güncellenmesi tetikler"], // not given: English and Turkish
  "trigger.kosul": ["WHEN condition", "WHEN koşulu"], // not given: English and Turkish
  "trigger.kosul-ipucu": ["e.g. new.STATUS <> old.STATUS", "ör. new.STATUS <> old.STATUS"], // not given: English and Turkish
  "trigger.kosul-notu": ["In WHEN, new and old are written without a colon; a typed colon is removed.", "WHEN içinde new ve old iki noktasız yazılır; yazılan iki nokta kaldırılır."], // not given: English and Turkish
  "trigger.instead-of-notu": ["An INSTEAD OF trigger is always row level and takes no WHEN condition.", "INSTEAD OF trigger her zaman satır düzeyindedir ve WHEN koşulu almaz."], // not given: English and Turkish
  "trigger.govde-notu": ["The body is created as NULL; — open the trigger afterwards to write its code.", "Gövde NULL; olarak oluşturulur — kodunu yazmak için ardından trigger'ı aç."], // not given: English and Turkish
  "trigger.olustur": ["Create trigger", "Trigger'ı oluştur"], // not given: English and Turkish
  "trigger.etkinlestir": ["Enable", "Etkinleştir"], // not given: English and Turkish
  "trigger.etkinlestir-baslik": ["Enable trigger {0}", "{0} trigger'ını etkinleştir"], // not given: English and Turkish
  "trigger.durdur": ["Disable", "Devre dışı bırak"], // not given: English and Turkish
  "trigger.durdur-baslik": ["Disable trigger {0}", "{0} trigger'ını devre dışı bırak"], // not given: English and Turkish
  "trigger.sil-baslik": ["Drop trigger {0}", "{0} trigger'ını düşür"], // not given: English and Turkish
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
