// The page the benchmark drives: opens one code editor on a text of the asked length and hands back the
// component's own timing line, then closes it again.
import { createElement } from "../../ui/node_modules/react/index.js";
import { createRoot } from "../../ui/node_modules/react-dom/client.js";
import KodEditoru from "../../ui/src/editor/KodEditoru.tsx";

const SATIRLAR = [
  "CREATE OR REPLACE PACKAGE BODY hr.maas_pkg AS",
  "   PROCEDURE zam_yap(p_emp IN employees.employee_id%TYPE, p_oran IN NUMBER := 0.05) IS",
  "      v_maas employees.salary%TYPE;",
  "   BEGIN",
  "      SELECT salary INTO v_maas FROM employees WHERE employee_id = p_emp FOR UPDATE;",
  "      UPDATE employees SET salary = round(v_maas * (1 + p_oran), 2) WHERE employee_id = p_emp;",
  "      dbms_output.put_line(q'[zam: ]' || to_char(v_maas) || ' -> ok'); -- log",
  "   EXCEPTION WHEN no_data_found THEN raise_application_error(-20001, 'yok: ' || p_emp);",
  "   END zam_yap;",
  "   /* bir blok yorum */",
];

function metin(satir: number): string {
  const parcalar: string[] = [];
  for (let i = 0; i < satir; i++) parcalar.push(SATIRLAR[i % SATIRLAR.length]!);
  return parcalar.join("\n");
}

declare global {
  interface Window {
    __editorAc(satir: number): Promise<{ ms: number; ayrinti: string; duvar: number }>;
  }
}

window.__editorAc = (satir) =>
  new Promise((coz) => {
    const kap = document.createElement("div");
    kap.style.cssText = "height: 600px; width: 1000px; display: flex";
    document.body.append(kap);
    const icerik = metin(satir);
    const kok = createRoot(kap);
    const bas = performance.now();
    kok.render(
      createElement(KodEditoru, {
        icerik,
        onOlcum: (_etiket: string, ms: number, ayrinti: string) => {
          // After the first paint, so the next run starts on a quiet page.
          requestAnimationFrame(() =>
            setTimeout(() => {
              const duvar = Math.round(performance.now() - bas);
              kok.unmount();
              kap.remove();
              coz({ ms, ayrinti, duvar });
            }, 0),
          );
        },
      }),
    );
  });
