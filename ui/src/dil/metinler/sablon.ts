// Descriptions of the PL/SQL snippets offered by the editor's completion.
const metinler = {
  "sablon.onek": ["template · {0}", "şablon · {0}"],
  "sablon.beginend": ["BEGIN … END block", "BEGIN … END bloğu"], // not given: Turkish
  "sablon.declare": ["DECLARE … BEGIN … END block", "DECLARE … BEGIN … END bloğu"], // not given: Turkish
  "sablon.ifthen": ["IF … THEN … END IF", "IF … THEN … END IF"], // not given: Turkish
  "sablon.ifelse": ["IF … THEN … ELSE … END IF", "IF … THEN … ELSE … END IF"], // not given: Turkish
  "sablon.casewhen": ["CASE … WHEN … END CASE", "CASE … WHEN … END CASE"], // not given: Turkish
  "sablon.loopexit": ["LOOP … EXIT WHEN … END LOOP", "LOOP … EXIT WHEN … END LOOP"], // not given: Turkish
  "sablon.forloop": ["FOR i IN 1..n LOOP", "FOR i IN 1..n LOOP"], // not given: Turkish
  "sablon.whileloop": ["WHILE … LOOP", "WHILE … LOOP"], // not given: Turkish
  "sablon.cursorfor": ["Cursor FOR loop (over a SELECT)", "Cursor FOR döngüsü (bir SELECT üzerinde)"], // not given: Turkish
  "sablon.selectinto": ["SELECT … INTO …", "SELECT … INTO …"], // not given: Turkish
  "sablon.bulkcollect": ["SELECT … BULK COLLECT INTO", "SELECT … BULK COLLECT INTO"], // not given: Turkish
  "sablon.forall": ["FORALL bulk DML", "FORALL toplu DML"], // not given: Turkish
  "sablon.exception": ["EXCEPTION WHEN OTHERS block", "EXCEPTION WHEN OTHERS bloğu"], // not given: Turkish
  "sablon.procedure": ["CREATE OR REPLACE PROCEDURE", "CREATE OR REPLACE PROCEDURE"], // not given: Turkish
  "sablon.function": ["CREATE OR REPLACE FUNCTION", "CREATE OR REPLACE FUNCTION"], // not given: Turkish
  "sablon.packagespec": ["CREATE OR REPLACE PACKAGE (spec)", "CREATE OR REPLACE PACKAGE (spec)"], // not given: Turkish
  "sablon.packagebody": ["CREATE OR REPLACE PACKAGE BODY", "CREATE OR REPLACE PACKAGE BODY"], // not given: Turkish
  "sablon.cursordecl": ["CURSOR declaration + open/fetch/close", "CURSOR tanımı + open/fetch/close"], // not given: Turkish
  "sablon.autonomous": ["Autonomous transaction procedure", "Otonom transaction prosedürü"], // not given: Turkish
  "sablon.putline": ["DBMS_OUTPUT.PUT_LINE", "DBMS_OUTPUT.PUT_LINE"], // not given: Turkish
} as const satisfies Record<string, readonly [string, string]>;
export default metinler;
