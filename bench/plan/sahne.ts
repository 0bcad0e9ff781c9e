// The page the benchmark drives: a plan pane in a 600 px view holding a plan tree of the asked number of steps, or
// a runtime plan text of that many lines, or an empty block of the same height; it hands back the time to the
// first painted frame and the frame times of a scroll of one step per frame.
import { createElement } from "../../ui/node_modules/react/index.js";
import { createRoot } from "../../ui/node_modules/react-dom/client.js";
import { PlanPaneli } from "../../ui/src/plan/PlanPaneli.tsx";
import type { PlanCagrilari } from "../../ui/src/plan/durum.ts";
import "../../ui/src/tema/tema.css";

const OPS = [
  ["TABLE ACCESS", "STORAGE FULL"],
  ["INDEX", "RANGE SCAN"],
  ["HASH JOIN", null],
  ["SORT", "GROUP BY"],
  ["NESTED LOOPS", null],
  ["INDEX", "FAST FULL SCAN"],
] as const;

function adimlar(n: number) {
  const l = new Array(n);
  for (let i = 0; i < n; i++) {
    const [op, opt] = OPS[i % OPS.length]!;
    const derinlik = i === 0 ? 0 : 1 + (i % 12);
    l[i] = {
      ID: i,
      PARENT_ID: i === 0 ? null : i - 1,
      DEPTH: derinlik,
      OPERATION: " ".repeat(derinlik) + op,
      OPTIONS: opt,
      OBJECT_NAME: i % 3 ? `TABLO_${i}` : null,
      CARDINALITY: String((i * 37) % 100000),
      COST: String((i * 13) % 5000),
      GERCEK_SATIR: null,
    };
  }
  return l;
}

function metin(n: number): string {
  const l = [];
  for (let i = 0; i < n; i++) l.push(`| ${String(i).padStart(4)} | ${"  ".repeat(i % 10)}TABLE ACCESS BY INDEX ROWID | TABLO_${i} |   ${i * 7} |  00:00:00.01 |`);
  return l.join("\n");
}

declare global {
  interface Window {
    __plan(tur: "agac" | "metin" | "bos", n: number, kare: number, adim: number): Promise<{ ilk: number; kareler: number[] }>;
  }
}

const kareBekle = () => new Promise<number>((c) => requestAnimationFrame(c));

window.__plan = async (tur, n, kare, adim) => {
  const kap = document.createElement("div");
  kap.style.cssText = "height: 600px; width: 1200px; display: flex; flex-direction: column";
  document.body.append(kap);
  const kok = createRoot(kap);
  const satirlar = adimlar(n);
  const yazi = metin(n);
  const cagri: PlanCagrilari = {
    planAl: async () => (tur === "agac" ? satirlar : []),
    gercekPlan: async () => [],
    wsCalismaPlani: async () => yazi,
  };
  const secici = tur === "agac" ? ".plan-tablo" : tur === "metin" ? ".plan-calisma" : ".plan-bos-kap";
  const bas = performance.now();
  if (tur === "bos") {
    kok.render(createElement("div", { className: "plan-bos-kap", style: { flex: 1, overflow: "auto" } }, createElement("div", { style: { height: n * 22 } })));
  } else {
    kok.render(createElement(PlanPaneli, { sql: "select 1 from dual", baglanti: "B", ws: 1, onMesaj: () => {}, cagri }));
  }
  let acildi = bas;
  if (tur === "metin") {
    // The runtime view is asked for from its button once the pane is up, as the user does.
    while (!kap.querySelector(".plan-bos")) await kareBekle();
    acildi = performance.now();
    const dugme = [...kap.querySelectorAll("button")].find((b) => b.textContent?.includes("DBMS_XPLAN"))!;
    dugme.click();
  }
  while (!kap.querySelector(secici)) await new Promise((c) => setTimeout(c, 0));
  const ilk = (await kareBekle()) - acildi;
  const el = kap.querySelector<HTMLElement>(secici)!;
  await kareBekle();
  const kareler: number[] = [];
  let once = await kareBekle();
  for (let i = 0; i < kare; i++) {
    el.scrollTop += adim;
    const t = await kareBekle();
    kareler.push(t - once);
    once = t;
  }
  kok.unmount();
  kap.remove();
  return { ilk, kareler };
};
