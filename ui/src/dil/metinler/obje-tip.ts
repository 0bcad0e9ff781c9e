// Display names of Oracle object types.
const metinler = {
  "obje-tip.TABLE": ["Table", "Tablo"], // draft wording, both texts
  "obje-tip.VIEW": ["View", "Görünüm"], // draft wording, both texts
  "obje-tip.MATERIALIZED VIEW": ["Materialized view", "Materyalize görünüm"], // draft wording, both texts
  "obje-tip.PACKAGE": ["Package", "Paket"], // draft wording, both texts
  "obje-tip.PACKAGE BODY": ["Package body", "Paket gövdesi"], // draft wording, both texts
  "obje-tip.PROCEDURE": ["Procedure", "Prosedür"], // draft wording, both texts
  "obje-tip.FUNCTION": ["Function", "Fonksiyon"], // draft wording, both texts
  "obje-tip.TRIGGER": ["Trigger", "Tetikleyici"], // draft wording, both texts
  "obje-tip.SEQUENCE": ["Sequence", "Sıra"], // draft wording, both texts
  "obje-tip.INDEX": ["Index", "İndeks"], // draft wording, both texts
  "obje-tip.TYPE": ["Type", "Tip"], // draft wording, both texts
  "obje-tip.TYPE BODY": ["Type body", "Tip gövdesi"], // draft wording, both texts
  "obje-tip.SYNONYM": ["Synonym", "Eş anlamlı"], // draft wording, both texts
  "obje-tip.JOB": ["Job", "İş"], // draft wording, both texts
  "obje-tip.DATABASE LINK": ["Database link", "Veritabanı linki"], // draft wording, both texts
  "obje-tip.DB LINK": ["Database link", "Veritabanı linki"], // draft wording, both texts
  "obje-tip.DIRECTORY": ["Directory", "Dizin"], // draft wording, both texts
  "obje-tip.USER": ["User", "Kullanıcı"], // draft wording, both texts
  "obje-tip.ROLE": ["Role", "Rol"], // draft wording, both texts
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
