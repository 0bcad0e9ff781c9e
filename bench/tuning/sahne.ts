// The page the benchmark drives: a code editor on a long script, with or without the worksheet's tuning action
// listening to it (its query detection on each change, deferred for long texts). Types keys one after another and
// hands back each key's time from the keystroke to the frame that shows it.
import { createElement } from "../../ui/node_modules/react/index.js";
import { createRoot } from "../../ui/node_modules/react-dom/client.js";
import KodEditoru from "../../ui/src/editor/KodEditoru.tsx";
import { TuningDenetcisi } from "../../ui/src/tuning/durum.ts";
import { SQL_ANALIZI } from "../../ui/src/worksheet/analiz.ts";

const SATIRLAR = [
  "select e.employee_id, e.last_name, d.department_name",
  "  from employees e join departments d on d.department_id = e.department_id",
  " where e.salary > :min_maas and d.location_id in (1700, 1800) -- filtre",
  " order by e.last_name;",
  "update employees set salary = salary * 1.05 where department_id = 50;",
  "begin dbms_output.put_line('q''[zam]'' ok'); end;",
  "/",
];

function metin(bayt: number): string {
  const p: string[] = [];
  let n = 0;
  for (let i = 0; n < bayt; i++) {
    const s = SATIRLAR[i % SATIRLAR.length]!;
    p.push(s);
    n += s.length + 1;
  }
  return p.join("\n");
}

declare global {
  interface Window {
    __tus(tuning: boolean, bayt: number, tus: number, aralikMs: number): Promise<number[]>;
  }
}

const kare = () => new Promise<number>((c) => requestAnimationFrame(c));
const bekle = (ms: number) => new Promise((c) => setTimeout(c, ms));

window.__tus = async (tuning, bayt, tus, aralikMs) => {
  const kap = document.createElement("div");
  kap.style.cssText = "height: 600px; width: 1000px; display: flex";
  document.body.append(kap);
  const icerik = metin(bayt);
  let son = { metin: icerik, imlec: 0 };
  const t = new TuningDenetcisi(
    () => ({
      baglanti: "B",
      ifade: () => SQL_ANALIZI.imlectekiIfade(son.metin, son.imlec)?.sql ?? "",
      kosuyor: false,
      mesaj: () => {},
    }),
    { tuningYetenek: async () => null, tuningKos: async () => null },
  );
  const kok = createRoot(kap);
  await new Promise<void>((hazir) =>
    kok.render(
      createElement(KodEditoru, {
        icerik,
        onOlcum: () => hazir(),
        onDegisim: (m: string, imlec: number) => {
          son = { metin: m, imlec };
          if (tuning) t.metinDegisti(m.length);
        },
      }),
    ),
  );
  const e = window.__aktifEditor!;
  e.setPosition({ lineNumber: 2, column: 3 });
  e.focus();
  await kare();
  await kare();
  const sureler: number[] = [];
  for (let i = 0; i < tus; i++) {
    const bas = performance.now();
    e.trigger("klavye", "type", { text: "x" });
    await kare();
    sureler.push(performance.now() - bas);
    await bekle(aralikMs);
  }
  // Let a deferred detection of the last key run before the page goes.
  await bekle(200);
  t.birak();
  kok.unmount();
  kap.remove();
  return sureler;
};
