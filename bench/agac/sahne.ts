// The page the benchmark drives: the object tree of one schema whose TABLE type holds the asked number of objects,
// answered by a scripted shell page by page as the core would, in a 600 px panel scrolled a step per frame; or an
// empty block of the same height scrolled the same way. It hands back the frame times.
import { createElement } from "../../ui/node_modules/react/index.js";
import { createRoot } from "../../ui/node_modules/react-dom/client.js";
import { sahteKabukKur } from "../../ui/src/cagri/sahte-kabuk.ts";
import { NesneAgaci } from "../../ui/src/agac/NesneAgaci.tsx";
import "../../ui/src/tema/tema.css";
import "../../ui/src/agac/agac.css";

const SATIR_PX = 22;

declare global {
  interface Window {
    __kaydir(tur: "agac" | "bos", obje: number, kare: number, adim: number): Promise<number[]>;
  }
}

const kareBekle = () => new Promise<number>((c) => requestAnimationFrame(c));

async function kosulBekle(k: () => boolean) {
  for (let i = 0; i < 600 && !k(); i++) await kareBekle();
  if (!k()) throw new Error("the tree did not come up");
}

window.__kaydir = async (tur, obje, kare, adim) => {
  const kap = document.createElement("div");
  kap.style.cssText = "height: 600px; width: 320px; display: flex; flex-direction: column";
  document.body.append(kap);
  const kok = createRoot(kap);
  let el: HTMLElement;
  if (tur === "agac") {
    sahteKabukKur("main", (cmd, a) => {
      switch (cmd) {
        case "agac_ownerlar":
          return [{ owner: "HR", sayi: obje + 12 }];
        case "agac_tipler":
          return [
            { tip: "TABLE", sayi: obje },
            { tip: "VIEW", sayi: 12 },
          ];
        case "agac_objeler": {
          const bas = Number(a!.offset);
          const n = Math.max(0, Math.min(Number(a!.limit ?? 200), obje - bas));
          return Array.from({ length: n }, (_, i) => ({
            id: bas + i + 1,
            ad: `CUSTOMER_ORDER_${String(bas + i).padStart(6, "0")}_TAB`,
            durum: (bas + i) % 97 === 0 ? "INVALID" : "VALID",
          }));
        }
        default:
          return null;
      }
    });
    kok.render(createElement(NesneAgaci, { baglanti: "HR", kullanici: "HR", onObjeAc: () => {}, onMesaj: () => {} }));
    await kosulBekle(() => !!kap.querySelector(".agac-tip"));
    kap.querySelector<HTMLElement>(".agac-tip")!.click();
    await kosulBekle(() => kap.querySelectorAll(".agac-obje .agac-ad").length > 5);
    el = kap.querySelector<HTMLElement>(".agac-liste")!;
  } else {
    const bos = createElement("div", { style: { height: obje * SATIR_PX } });
    kok.render(createElement("div", { className: "bos-kaydirma", style: { flex: 1, overflow: "auto" } }, bos));
    await kosulBekle(() => !!kap.querySelector(".bos-kaydirma"));
    el = kap.querySelector<HTMLElement>(".bos-kaydirma")!;
  }
  // Two frames to settle, then one scroll step per frame.
  await kareBekle();
  let once = await kareBekle();
  const sureler: number[] = [];
  for (let n = 0; n < kare; n++) {
    el.scrollTop += adim;
    const t = await kareBekle();
    sureler.push(t - once);
    once = t;
  }
  kok.unmount();
  kap.remove();
  return sureler.slice(1);
};
