// The page the benchmark drives: a result grid of the asked size (with every cell selected, for "secili"), or an
// empty block of the same height, in a 600 px view (`__hazirla`), then scrolled a step per frame (`__kaydir`), which
// hands back the frame times.
import { createElement } from "../../ui/node_modules/react/index.js";
import { createRoot } from "../../ui/node_modules/react-dom/client.js";
import { SonucIzgarasi } from "../../ui/src/izgara/SonucIzgarasi.tsx";
import "../../ui/src/tema/tema.css";
import "../../ui/src/izgara/izgara.css";

const KOLON = 20;
const kolonlar = Array.from({ length: KOLON }, (_, i) => `KOLON_${i + 1}`);
const tipler = kolonlar.map((_, i) => (i % 4 === 0 ? "NUMBER" : i % 4 === 1 ? "DATE" : "VARCHAR2"));

function satirlar(n: number) {
  const l = new Array(n);
  for (let i = 0; i < n; i++) {
    const s: Record<string, unknown> = {};
    for (let c = 0; c < KOLON; c++) {
      s[kolonlar[c]!] = c % 4 === 0 ? i * 10 + c : c % 4 === 1 ? "2024-03-05 10:00:00" : c === 6 && i % 7 === 0 ? null : `row ${i} column ${c + 1}`;
    }
    l[i] = s;
  }
  return l;
}

declare global {
  interface Window {
    __hazirla(tur: "izgara" | "secili" | "odakli" | "bos", satir: number): Promise<void>;
    __kaydir(kare: number, adim: number): Promise<number[]>;
  }
}

let sahne: { kap: HTMLElement; kok: ReturnType<typeof createRoot> } | null = null;

// Resolves once the view has drawn twice (with every cell selected, twice more after that and twice after the
// scroll back to the top).
window.__hazirla = (tur, satir) =>
  new Promise((coz) => {
    const kap = document.createElement("div");
    kap.style.cssText = "height: 600px; width: 1200px; display: flex; flex-direction: column";
    document.body.append(kap);
    const kok = createRoot(kap);
    if (tur !== "bos") {
      kok.render(createElement(SonucIzgarasi, { kolonlar, tipler, satirlar: satirlar(satir), sureMs: 12 }));
    } else {
      const bos = createElement("div", { style: { height: satir * 24 } });
      kok.render(createElement("div", { className: "izgara-kaydirma", style: { flex: 1, overflow: "auto" } }, bos));
    }
    sahne = { kap, kok };
    const ikiKare = (f: () => void) => requestAnimationFrame(() => requestAnimationFrame(f));
    ikiKare(() => {
      const el = kap.querySelector<HTMLElement>(".izgara-kaydirma")!;
      if (tur === "odakli") {
        // Focused from the keyboard, as a user who pages through the result is: the view shows its focus ring.
        el.focus({ focusVisible: true } as FocusOptions);
        if (!el.matches(":focus-visible")) throw new Error("the grid did not take the keyboard focus");
        return ikiKare(coz);
      }
      if (tur !== "secili") return coz();
      // The window's select-all, as the grid gets it; it shows the last cell, so the view goes back to the top.
      el.dispatchEvent(new CustomEvent("grid-tumunu-sec", { bubbles: true }));
      ikiKare(() => {
        el.scrollTop = 0;
        el.scrollLeft = 0;
        ikiKare(coz);
      });
    });
  });

// One scroll step per frame; the view goes away afterwards.
window.__kaydir = (kare, adim) =>
  new Promise((coz) => {
    const { kap, kok } = sahne!;
    requestAnimationFrame(() =>
      requestAnimationFrame(() => {
        const el = kap.querySelector<HTMLElement>(".izgara-kaydirma")!;
        const sureler: number[] = [];
        let once = performance.now();
        let n = 0;
        const adimla = (t: number) => {
          sureler.push(t - once);
          once = t;
          if (++n > kare) {
            kok.unmount();
            kap.remove();
            sahne = null;
            coz(sureler.slice(1));
            return;
          }
          el.scrollTop += adim;
          requestAnimationFrame(adimla);
        };
        requestAnimationFrame((t) => {
          once = t;
          el.scrollTop += adim;
          requestAnimationFrame(adimla);
        });
      }),
    );
  });
