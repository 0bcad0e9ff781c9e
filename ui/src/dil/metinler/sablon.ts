// Descriptions of the PL/SQL snippets offered by the editor's completion.
const metinler = {
  "sablon.onek": ["template · {0}", "şablon · {0}"],
  "sablon.beginend": ["BEGIN … END block", "BEGIN … END bloğu"], // draft wording, the Turkish
  "sablon.declare": ["DECLARE … BEGIN … END block", "DECLARE … BEGIN … END bloğu"], // draft wording, the Turkish
  "sablon.ifthen": ["IF … THEN … END IF", "IF … THEN … END IF"], // draft wording, the Turkish
  "sablon.ifelse": ["IF … THEN … ELSE … END IF", "IF … THEN … ELSE … END IF"], // draft wording, the Turkish
  "sablon.casewhen": ["CASE … WHEN … END CASE", "CASE … WHEN … END CASE"], // draft wording, the Turkish
  "sablon.loopexit": ["LOOP … EXIT WHEN … END LOOP", "LOOP … EXIT WHEN … END LOOP"], // draft wording, the Turkish
  "sablon.forloop": ["FOR i IN 1..n LOOP", "FOR i IN 1..n LOOP"], // draft wording, the Turkish
  "sablon.whileloop": ["WHILE … LOOP", "WHILE … LOOP"], // draft wording, the Turkish
  "sablon.cursorfor": ["Cursor FOR loop (over a SELECT)", "Cursor FOR döngüsü (bir SELECT üzerinde)"], // draft wording, the Turkish
  "sablon.selectinto": ["SELECT … INTO …", "SELECT … INTO …"], // draft wording, the Turkish
  "sablon.bulkcollect": ["SELECT … BULK COLLECT INTO", "SELECT … BULK COLLECT INTO"], // draft wording, the Turkish
  "sablon.forall": ["FORALL bulk DML", "FORALL toplu DML"], // draft wording, the Turkish
  "sablon.exception": ["EXCEPTION WHEN OTHERS block", "EXCEPTION WHEN OTHERS bloğu"], // draft wording, the Turkish
  "sablon.procedure": ["CREATE OR REPLACE PROCEDURE", "CREATE OR REPLACE PROCEDURE"], // draft wording, the Turkish
  "sablon.function": ["CREATE OR REPLACE FUNCTION", "CREATE OR REPLACE FUNCTION"], // draft wording, the Turkish
  "sablon.packagespec": ["CREATE OR REPLACE PACKAGE (spec)", "CREATE OR REPLACE PACKAGE (spec)"], // draft wording, the Turkish
  "sablon.packagebody": ["CREATE OR REPLACE PACKAGE BODY", "CREATE OR REPLACE PACKAGE BODY"], // draft wording, the Turkish
  "sablon.cursordecl": ["CURSOR declaration + open/fetch/close", "CURSOR tanımı + open/fetch/close"], // draft wording, the Turkish
  "sablon.autonomous": ["Autonomous transaction procedure", "Otonom transaction prosedürü"], // draft wording, the Turkish
  "sablon.putline": ["DBMS_OUTPUT.PUT_LINE", "DBMS_OUTPUT.PUT_LINE"], // draft wording, the Turkish
  "sablon.putlinets": ["DBMS_OUTPUT.PUT_LINE with a timestamp", "Zaman damgalı DBMS_OUTPUT.PUT_LINE"],
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
