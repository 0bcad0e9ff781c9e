// Names of the keyboard actions, as the settings window lists them.
const metinler = {
  "kisayol.statement": ["Run statement", "İfadeyi çalıştır"], // draft wording, the Turkish
  "kisayol.script": ["Run script", "Script çalıştır"], // draft wording, the Turkish
  "kisayol.plan": ["Explain plan", "Çalışma planı"], // draft wording, the Turkish
  "kisayol.yeni-worksheet": ["New worksheet", "Yeni worksheet"], // draft wording, the Turkish
  "kisayol.dosya-ac": ["Open file", "Dosya aç"], // draft wording, the Turkish
  "kisayol.kaydet": ["Save", "Kaydet"], // draft wording, the Turkish
  "kisayol.palet": ["Quick search", "Hızlı arama"], // draft wording, the Turkish
  "kisayol.sol-panel": ["Toggle object panel", "Obje panelini aç/kapat"], // draft wording, the Turkish
  "kisayol.alt-panel": ["Toggle bottom panel", "Alt paneli aç/kapat"], // draft wording, the Turkish
  "kisayol.satira-git": ["Go to line", "Satıra git"], // draft wording, the Turkish
  "kisayol.geri": ["Navigate back", "Geri git"], // draft wording, the Turkish
  "kisayol.ileri": ["Navigate forward", "İleri git"], // draft wording, the Turkish
  "kisayol.ayarlar": ["Settings", "Ayarlar"], // draft wording, the Turkish
  "kisayol.hata-bildir": ["Report a bug", "Hata bildir"], // draft wording, the Turkish
  "kisayol.sekme-kapat": ["Close tab", "Sekmeyi kapat"], // draft wording, the Turkish
  "kisayol.sekme-geri-ac": ["Reopen closed tab", "Kapatılan sekmeyi geri aç"], // draft wording, the Turkish
  "kisayol.disa-aktar": ["Export wizard", "Dışa aktarma sihirbazı"], // draft wording, the Turkish
  "kisayol.bul": ["Find", "Bul"], // draft wording, the Turkish
  "kisayol.degistir": ["Find and replace", "Bul ve değiştir"], // draft wording, the Turkish
  "kisayol.bicimlendir": ["Format code", "Kodu biçimlendir"], // draft wording, the Turkish
  "kisayol.yer-imi": ["Toggle bookmark", "Yer imi ekle/kaldır"], // draft wording, the Turkish
  "kisayol.yer-imi-sonraki": ["Next bookmark", "Sonraki yer imi"], // draft wording, the Turkish
  "kisayol.yer-imi-onceki": ["Previous bookmark", "Önceki yer imi"], // draft wording, the Turkish
  "kisayol.buyut": ["Maximise editor / result", "Editörü / sonucu büyüt"], // draft wording, the Turkish
  "kisayol.debug": ["Debug", "Debug"], // draft wording, the Turkish
  "kisayol.sabit-tab-odak": ["Tab moves focus out of the editor (on/off)", "Tab odağı editörden çıkarır (aç/kapat)"], // draft wording, the Turkish
  "kisayol.sabit-zoom": ["Zoom in / out / reset", "Yakınlaştır / uzaklaştır / sıfırla"], // draft wording, the Turkish
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
