// Names of the keyboard actions, as the settings window lists them.
const metinler = {
  "kisayol.statement": ["Run statement", "İfadeyi çalıştır"], // not given: Turkish
  "kisayol.script": ["Run script", "Script çalıştır"], // not given: Turkish
  "kisayol.plan": ["Explain plan", "Çalışma planı"], // not given: Turkish
  "kisayol.yeni-worksheet": ["New worksheet", "Yeni worksheet"], // not given: Turkish
  "kisayol.dosya-ac": ["Open file", "Dosya aç"], // not given: Turkish
  "kisayol.kaydet": ["Save", "Kaydet"], // not given: Turkish
  "kisayol.palet": ["Quick search", "Hızlı arama"], // not given: Turkish
  "kisayol.sol-panel": ["Toggle object panel", "Obje panelini aç/kapat"], // not given: Turkish
  "kisayol.alt-panel": ["Toggle bottom panel", "Alt paneli aç/kapat"], // not given: Turkish
  "kisayol.satira-git": ["Go to line", "Satıra git"], // not given: Turkish
  "kisayol.geri": ["Navigate back", "Geri git"], // not given: Turkish
  "kisayol.ileri": ["Navigate forward", "İleri git"], // not given: Turkish
  "kisayol.ayarlar": ["Settings", "Ayarlar"], // not given: Turkish
  "kisayol.hata-bildir": ["Report a bug", "Hata bildir"], // not given: Turkish
  "kisayol.sekme-kapat": ["Close tab", "Sekmeyi kapat"], // not given: Turkish
  "kisayol.sekme-geri-ac": ["Reopen closed tab", "Kapatılan sekmeyi geri aç"], // not given: Turkish
  "kisayol.disa-aktar": ["Export wizard", "Dışa aktarma sihirbazı"], // not given: Turkish
  "kisayol.bul": ["Find", "Bul"], // not given: Turkish
  "kisayol.degistir": ["Find and replace", "Bul ve değiştir"], // not given: Turkish
  "kisayol.bicimlendir": ["Format code", "Kodu biçimlendir"], // not given: Turkish
  "kisayol.yer-imi": ["Toggle bookmark", "Yer imi ekle/kaldır"], // not given: Turkish
  "kisayol.yer-imi-sonraki": ["Next bookmark", "Sonraki yer imi"], // not given: Turkish
  "kisayol.yer-imi-onceki": ["Previous bookmark", "Önceki yer imi"], // not given: Turkish
  "kisayol.buyut": ["Maximise editor / result", "Editörü / sonucu büyüt"], // not given: Turkish
  "kisayol.debug": ["Debug", "Debug"], // not given: Turkish
  "kisayol.sabit-tab-odak": ["Tab moves focus out of the editor (on/off)", "Tab odağı editörden çıkarır (aç/kapat)"], // not given: Turkish
  "kisayol.sabit-zoom": ["Zoom in / out / reset", "Yakınlaştır / uzaklaştır / sıfırla"], // not given: Turkish
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
