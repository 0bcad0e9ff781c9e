// Display names of Oracle object types.
const metinler = {
  "obje-tip.TABLE": ["Table", "Tablo"], // not given: English and Turkish
  "obje-tip.VIEW": ["View", "Görünüm"], // not given: English and Turkish
  "obje-tip.MATERIALIZED VIEW": ["Materialized view", "Materyalize görünüm"], // not given: English and Turkish
  "obje-tip.PACKAGE": ["Package", "Paket"], // not given: English and Turkish
  "obje-tip.PACKAGE BODY": ["Package body", "Paket gövdesi"], // not given: English and Turkish
  "obje-tip.PROCEDURE": ["Procedure", "Prosedür"], // not given: English and Turkish
  "obje-tip.FUNCTION": ["Function", "Fonksiyon"], // not given: English and Turkish
  "obje-tip.TRIGGER": ["Trigger", "Tetikleyici"], // not given: English and Turkish
  "obje-tip.SEQUENCE": ["Sequence", "Sıra"], // not given: English and Turkish
  "obje-tip.INDEX": ["Index", "İndeks"], // not given: English and Turkish
  "obje-tip.TYPE": ["Type", "Tip"], // not given: English and Turkish
  "obje-tip.TYPE BODY": ["Type body", "Tip gövdesi"], // not given: English and Turkish
  "obje-tip.SYNONYM": ["Synonym", "Eş anlamlı"], // not given: English and Turkish
  "obje-tip.JOB": ["Job", "İş"], // not given: English and Turkish
  "obje-tip.DATABASE LINK": ["Database link", "Veritabanı linki"], // not given: English and Turkish
  "obje-tip.DB LINK": ["Database link", "Veritabanı linki"], // not given: English and Turkish
  "obje-tip.DIRECTORY": ["Directory", "Dizin"], // not given: English and Turkish
  "obje-tip.USER": ["User", "Kullanıcı"], // not given: English and Turkish
  "obje-tip.ROLE": ["Role", "Rol"], // not given: English and Turkish
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
