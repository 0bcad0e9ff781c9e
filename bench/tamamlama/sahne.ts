// The page the completion benchmark drives: one editor on a long script whose last line reads "… FROM emp e"
// with the cursor after "e.", first in the plsql language, then the same model as plain text, where only the
// editor's own word-based suggestions answer. The core is a script answering from memory, as the index would.
import { sahteKabukKur } from "../../ui/src/cagri/sahte-kabuk";
import { modelBaglantisiAyarla } from "../../ui/src/editor/dil-hizmetleri";
import { editorHazirla } from "../../ui/src/editor/hazirla";
import { PLSQL } from "../../ui/src/editor/plsql-dil";

const KOLONLAR = Array.from({ length: 40 }, (_, i) => ({
  COLUMN_NAME: `KOLON_${String(i + 1).padStart(2, "0")}`,
  DATA_TYPE: i % 3 === 0 ? "NUMBER" : "VARCHAR2",
  CHAR_LENGTH: 30,
}));

sahteKabukKur("main", (cmd, a) => {
  if (cmd === "kolonlar_getir") return { owner: "HR", tablo: String(a?.tablo ?? "EMP"), kolonlar: KOLONLAR };
  if (cmd === "tanim_bul") return String(a?.kelime).toUpperCase() === "EMP" ? [{ owner: "HR", tip: "TABLE", ad: "EMP" }] : [];
  if (cmd === "palet_ara") return [{ owner: "HR", ad: "EMP", tip: "TABLE" }];
  return null;
});

const SATIRLAR = [
  "CREATE OR REPLACE PROCEDURE maas_guncelle(p_emp IN NUMBER, p_oran IN NUMBER := 0.05) IS",
  "   v_maas employees.salary%TYPE;",
  "BEGIN",
  "   SELECT salary INTO v_maas FROM employees WHERE employee_id = p_emp FOR UPDATE;",
  "   UPDATE employees SET salary = round(v_maas * (1 + p_oran), 2) WHERE employee_id = p_emp;",
  "   dbms_output.put_line('zam: ' || to_char(v_maas)); -- log",
  "END maas_guncelle;",
  "/",
];

const monaco = editorHazirla();

function editorAc(satir: number, dil: string) {
  const kap = document.getElementById("kap")!;
  kap.replaceChildren();
  const govde: string[] = [];
  for (let i = 0; i < satir - 1; i++) govde.push(SATIRLAR[i % SATIRLAR.length]!);
  govde.push("SELECT e. FROM emp e");
  const model = monaco.editor.createModel(govde.join("\n"), dil);
  modelBaglantisiAyarla(model, "HR");
  const editor = monaco.editor.create(kap, { model, automaticLayout: false, quickSuggestions: false });
  return { editor, model, sonSatir: satir };
}

// Milliseconds from asking for suggestions after "e." to the first row of the list in the page.
async function bir(editor: ReturnType<typeof editorAc>["editor"], satir: number): Promise<number> {
  editor.trigger("olc", "hideSuggestWidget", null);
  await new Promise((r) => requestAnimationFrame(() => r(null)));
  editor.setPosition({ lineNumber: satir, column: 10 });
  editor.focus();
  const dom = editor.getDomNode()!;
  return new Promise((coz) => {
    let bas = 0;
    const bak = () => {
      const satirlar = dom.ownerDocument.querySelectorAll(".suggest-widget.visible .monaco-list-row");
      if (satirlar.length > 0) {
        gozcu.disconnect();
        coz(performance.now() - bas);
        return true;
      }
      return false;
    };
    const gozcu = new MutationObserver(() => void bak());
    gozcu.observe(dom.ownerDocument.body, { childList: true, subtree: true, attributes: true });
    bas = performance.now();
    editor.trigger("olc", "editor.action.triggerSuggest", {});
  });
}

declare global {
  interface Window {
    __tamamlamaOlc(satir: number, tekrar: number): Promise<{ plsql: number[]; duz: number[]; oneri: string[] }>;
  }
}

window.__tamamlamaOlc = async (satir, tekrar) => {
  const sonuc = { plsql: [] as number[], duz: [] as number[], oneri: [] as string[] };
  const { editor, model } = editorAc(satir, PLSQL);
  for (const [dil, hedef] of [
    [PLSQL, sonuc.plsql],
    ["plaintext", sonuc.duz],
  ] as const) {
    monaco.editor.setModelLanguage(model, dil);
    await bir(editor, satir); // warm-up: caches, worker, the widget itself
    for (let i = 0; i < tekrar; i++) hedef.push(await bir(editor, satir));
    if (dil === PLSQL)
      sonuc.oneri = [...document.querySelectorAll(".suggest-widget.visible .monaco-list-row .label-name")]
        .slice(0, 3)
        .map((e) => e.textContent ?? "");
  }
  editor.dispose();
  model.dispose();
  return sonuc;
};
