// The page the benchmark drives: a source tab opening a package that the cache answers, to its painted text
// ("kaynak_ui" and the wall time), and the code editor alone on the same text.
import { createElement } from "../../ui/node_modules/react/index.js";
import { createRoot } from "../../ui/node_modules/react-dom/client.js";
import { sahteKabukKur } from "../../ui/src/cagri/sahte-kabuk.ts";
import KodEditoru from "../../ui/src/editor/KodEditoru.tsx";
import KaynakGorunumu from "../../ui/src/kaynak/KaynakGorunumu.tsx";

const GOVDE = [
  "   PROCEDURE zam_yap(p_emp IN employees.employee_id%TYPE, p_oran IN NUMBER := 0.05) IS",
  "      v_maas employees.salary%TYPE;",
  "   BEGIN",
  "      SELECT salary INTO v_maas FROM employees WHERE employee_id = p_emp FOR UPDATE;",
  "      UPDATE employees SET salary = round(v_maas * (1 + p_oran), 2) WHERE employee_id = p_emp;",
  "      dbms_output.put_line(q'[zam: ]' || to_char(v_maas) || ' -> ok'); -- log",
  "   END zam_yap;",
  "",
];

function paket(satir: number): string {
  const l = ["CREATE OR REPLACE PACKAGE BODY HR.DEV_PKG IS"];
  while (l.length < satir - 1) l.push(GOVDE[l.length % GOVDE.length]!);
  l.push("END DEV_PKG;");
  return l.join("\n");
}

let metin = "";
sahteKabukKur("main", (cmd) => {
  if (cmd === "kaynak_getir") return { icerik: metin, nereden: "cache", sure_ms: 0 };
  if (cmd === "kaynak_getir_taze") return { icerik: metin, nereden: "db", sure_ms: 0 };
  return null;
});

export interface Olcum {
  ms: number;
  duvar: number;
}

declare global {
  interface Window {
    __kaynakAc(satir: number, salt: boolean): Promise<Olcum>;
  }
}

const kutu = () => {
  const kap = document.createElement("div");
  kap.style.cssText = "height: 600px; width: 1100px; display: flex";
  document.body.append(kap);
  return kap;
};

// `salt`: the code editor alone; otherwise the whole source tab. Resolves after the first paint of the text.
window.__kaynakAc = (satir, salt) =>
  new Promise((coz) => {
    metin = paket(satir);
    const kap = kutu();
    const kok = createRoot(kap);
    const bas = performance.now();
    let ms = 0;
    const bitir = () =>
      requestAnimationFrame(() =>
        setTimeout(() => {
          const duvar = Math.round(performance.now() - bas);
          kok.unmount();
          kap.remove();
          coz({ ms, duvar });
        }, 0),
      );
    const bos = () => {};
    if (salt) {
      kok.render(
        createElement(KodEditoru, {
          icerik: metin,
          onOlcum: (_e: string, m: number) => {
            ms = m;
            bitir();
          },
        }),
      );
      return;
    }
    kok.render(
      createElement(KaynakGorunumu, {
        kaynak: { owner: "HR", tip: "PACKAGE BODY", obje: "DEV_PKG", hedef: null, satir: null, ddl: false, uye: null },
        baglanti: null,
        acikBaglantilar: [],
        aktif: true,
        onMesaj: bos,
        onKirli: bos,
        onImlec: bos,
        onObjeAc: bos,
        onTanimGit: bos,
        onWorksheetAc: bos,
        // The tab's own line comes before the editor's; the painted text follows the editor's.
        onOlcum: (e: string, m: number) => {
          if (e === "kaynak_ui") ms = m;
          if (e === "editor_acilis") bitir();
        },
      }),
    );
  });
