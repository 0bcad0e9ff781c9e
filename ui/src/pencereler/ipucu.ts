// One tooltip layer per window in place of the webview's native tooltips: an element's `title` moves into
// `data-ipucu-asil` while the pointer is on it, and the layer shows it, placed inside the window.
const GECIKME_MS = 300;
const YAKIN_MS = 600;
const ARA = 6;
const KENAR = 4;
const ASIL = "data-ipucu-asil";

export interface IpucuSecenekleri {
  simdi?: () => number;
}

function hedefBul(el: Element | null): HTMLElement | null {
  for (let e = el; e; e = e.parentElement) {
    if (!(e instanceof HTMLElement)) continue;
    if (e.hasAttribute(ASIL) || (e.getAttribute("title") ?? "") !== "") return e;
  }
  return null;
}

// Below the target, or above it when it would come within 4 px of the bottom; centred and kept inside the sides.
export function ipucuKonumu(
  hedef: { left: number; top: number; bottom: number; width: number },
  boyut: { width: number; height: number },
  pencere: { width: number; height: number },
): { left: number; top: number } {
  let top = hedef.bottom + ARA;
  if (top + boyut.height > pencere.height - KENAR) top = Math.max(KENAR, hedef.top - ARA - boyut.height);
  let left = hedef.left + hedef.width / 2 - boyut.width / 2;
  left = Math.min(left, pencere.width - KENAR - boyut.width);
  left = Math.max(KENAR, left);
  return { left: Math.round(left), top: Math.round(top) };
}

export function ipucuKatmaniKur(belge: Document = document, s: IpucuSecenekleri = {}): () => void {
  const simdi = s.simdi ?? (() => performance.now());
  const gorunum = belge.defaultView ?? window;
  const katman = belge.createElement("div");
  katman.className = "ipucu-katmani";
  katman.setAttribute("role", "tooltip");
  katman.hidden = true;
  belge.body.appendChild(katman);

  let hedef: HTMLElement | null = null;
  let zaman: ReturnType<typeof setTimeout> | null = null;
  let gozcu: MutationObserver | null = null;
  let gorunur = false;
  let sonGizleme = -Infinity;

  const yerlestir = () => {
    if (!hedef) return;
    const r = hedef.getBoundingClientRect();
    const b = katman.getBoundingClientRect();
    const { left, top } = ipucuKonumu(r, b, { width: gorunum.innerWidth, height: gorunum.innerHeight });
    katman.style.left = `${left}px`;
    katman.style.top = `${top}px`;
  };

  const goster = () => {
    zaman = null;
    if (!hedef) return;
    katman.textContent = hedef.getAttribute(ASIL) ?? "";
    katman.hidden = false;
    katman.classList.add("gorunur");
    gorunur = true;
    yerlestir();
  };

  // A title set while the element is the target moves the same way, and updates a tooltip on show.
  const basligiTasi = (el: HTMLElement) => {
    const t = el.getAttribute("title");
    if (t === null) return;
    el.removeAttribute("title");
    if (t !== "") el.setAttribute(ASIL, t);
    if (gorunur && el === hedef) {
      katman.textContent = el.getAttribute(ASIL) ?? "";
      yerlestir();
    }
  };

  const gizle = () => {
    if (zaman !== null) clearTimeout(zaman);
    zaman = null;
    gozcu?.disconnect();
    gozcu = null;
    if (gorunur) sonGizleme = simdi();
    gorunur = false;
    katman.hidden = true;
    katman.classList.remove("gorunur");
    const el = hedef;
    hedef = null;
    if (!el) return;
    const asil = el.getAttribute(ASIL);
    if (asil !== null && !el.hasAttribute("title")) el.setAttribute("title", asil);
    el.removeAttribute(ASIL);
  };

  const ustune = (e: Event) => {
    const t = e.target instanceof Element ? e.target : null;
    if (!t || t.closest(".monaco-editor")) return;
    const yeni = hedefBul(t);
    if (!yeni || yeni === hedef) return;
    gizle();
    hedef = yeni;
    basligiTasi(yeni);
    gozcu = new MutationObserver(() => basligiTasi(yeni));
    gozcu.observe(yeni, { attributes: true, attributeFilter: ["title"] });
    if (simdi() - sonGizleme < YAKIN_MS) goster();
    else zaman = setTimeout(goster, GECIKME_MS);
  };

  const disina = (e: Event) => {
    if (!hedef) return;
    const sonraki = (e as PointerEvent).relatedTarget;
    if (sonraki instanceof Node && hedef.contains(sonraki)) return;
    gizle();
  };

  const belgeOlaylari: [string, (e: Event) => void][] = [
    ["pointerover", ustune],
    ["pointerout", disina],
    ["mousedown", gizle],
    ["keydown", gizle],
    ["wheel", gizle],
    ["scroll", gizle],
  ];
  for (const [ad, f] of belgeOlaylari) belge.addEventListener(ad, f, { capture: true, passive: true });
  gorunum.addEventListener("blur", gizle);

  return () => {
    gizle();
    for (const [ad, f] of belgeOlaylari) belge.removeEventListener(ad, f, { capture: true });
    gorunum.removeEventListener("blur", gizle);
    katman.remove();
  };
}
