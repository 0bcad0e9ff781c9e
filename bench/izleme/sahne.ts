// The page the benchmark drives: the Instance Viewer's activity chart with 301 buckets × 10 stacked wait classes,
// given new data every second (60 frames), while the pointer rests, hovers or drags across it; or an empty canvas
// of the same size in the same run. It hands back the frame times.
import { createElement, useMemo, useState } from "../../ui/node_modules/react/index.js";
import { createRoot } from "../../ui/node_modules/react-dom/client.js";
import { AlanGrafigi, type GrafikSerisi } from "../../ui/src/izleme/grafikler.tsx";
import { SINIF_PALETI } from "../../ui/src/izleme/turetilen.ts";
import "../../ui/src/tema/tema.css";
import "../../ui/src/izleme/izleme.css";

const KOVA = 301;
const GENISLIK = 1000;
const YUKSEKLIK = 180;

function veri(kayma: number): { zaman: number[]; seriler: GrafikSerisi[] } {
  const zaman = Array.from({ length: KOVA }, (_, i) => 1_800_000_000 - (KOVA - 1 - i) * 72 + kayma * 72);
  const seriler = SINIF_PALETI.map(([ad, renk], s) => ({
    ad,
    renk,
    degerler: zaman.map((_, i) => Math.max(0, 0.6 + 0.5 * Math.sin((i + kayma) / (7 + s) + s))),
  }));
  return { zaman, seriler };
}

type Tur = "bos" | "grafik";
type Isaretci = "yok" | "gezinme" | "surukleme";

declare global {
  interface Window {
    __ciz(tur: Tur, isaretci: Isaretci, kare: number): Promise<number[]>;
  }
}

let besle: ((n: number) => void) | null = null;

function Sahne() {
  const [n, setN] = useState(0);
  const [secim, setSecim] = useState<[number, number] | null>(null);
  besle = setN;
  const v = useMemo(() => veri(n), [n]);
  return createElement(AlanGrafigi, { zaman: v.zaman, seriler: v.seriler, yukseklik: YUKSEKLIK, referans: { deger: 8, etiket: "8 CPU" }, secim, onSecim: setSecim, simdi: v.zaman.at(-1) });
}

window.__ciz = (tur, isaretci, kare) =>
  new Promise((coz) => {
    const kap = document.createElement("div");
    kap.style.cssText = `width: ${GENISLIK}px; height: ${YUKSEKLIK}px`;
    document.body.append(kap);
    const kok = tur === "grafik" ? createRoot(kap) : null;
    let tuval: HTMLCanvasElement | null = null;
    if (kok) kok.render(createElement(Sahne));
    else {
      tuval = document.createElement("canvas");
      tuval.width = GENISLIK;
      tuval.height = YUKSEKLIK;
      kap.append(tuval);
    }
    const bekle = (f: () => void) => {
      const hedef = kap.querySelector(tur === "grafik" ? ".u-over" : "canvas");
      if (hedef) f();
      else requestAnimationFrame(() => bekle(f));
    };
    bekle(() => {
      const hedef = kap.querySelector<HTMLElement>(tur === "grafik" ? ".u-over" : "canvas")!;
      const r = hedef.getBoundingClientRect();
      const olay = (ad: string, x: number) =>
        hedef.dispatchEvent(new PointerEvent(ad, { bubbles: true, clientX: r.left + x, clientY: r.top + r.height / 2, pointerId: 1, button: 0, buttons: ad === "pointerup" ? 0 : 1 }));
      const fare = (x: number) => hedef.dispatchEvent(new MouseEvent("mousemove", { bubbles: true, clientX: r.left + x, clientY: r.top + r.height / 2 }));
      if (isaretci === "surukleme") olay("pointerdown", 10);
      const sureler: number[] = [];
      let once = performance.now();
      let i = 0;
      const adim = (t: number) => {
        sureler.push(t - once);
        once = t;
        if (++i > kare) {
          if (isaretci === "surukleme") olay("pointerup", 10 + ((i * 5) % (r.width - 20)));
          kok?.unmount();
          kap.remove();
          coz(sureler.slice(1));
          return;
        }
        const x = 10 + ((i * 5) % (r.width - 20));
        if (isaretci !== "yok") fare(x);
        if (isaretci === "surukleme") olay("pointermove", x);
        if (i % 60 === 0) {
          if (besle) besle(i / 60);
          else tuval!.getContext("2d")!.clearRect(0, 0, GENISLIK, YUKSEKLIK);
        }
        requestAnimationFrame(adim);
      };
      requestAnimationFrame((t) => {
        once = t;
        requestAnimationFrame(adim);
      });
    });
  });
