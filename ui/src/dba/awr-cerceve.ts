// The frame an HTML AWR report is read in. The database's HTML runs no script: the sandbox leaves out
// allow-scripts (and forms, pop-ups and top navigation); it keeps the frame's origin only so that the page can
// reach into the document and handle its links. A link to "#name" scrolls the frame to the element with that id,
// or else to the first element with that name; every other link does nothing (in a document written into the
// frame, "#name" would resolve against the page's own address and load the page in the frame).
// No imports: the Xvfb smoke test (tests/duman/awr_cerceve.sh) loads this file as it is built into the page.

export const AWR_CERCEVE_SANDBOX = "allow-same-origin";

// The element a fragment names in the document, by id first and then by name; null when there is none.
export function hedefBul(doc: Document, parca: string): Element | null {
  let ad = parca;
  try {
    ad = decodeURIComponent(parca);
  } catch {
    // not percent-encoded text: taken as it is
  }
  if (ad === "") return null;
  return doc.getElementById(ad) ?? doc.getElementsByName(ad)[0] ?? null;
}

// The nearest link at or above the click's target, across the frame's realm (instanceof would not hold there).
function baglanti(hedef: EventTarget | null): Element | null {
  let n = hedef as Node | null;
  while (n && n.nodeType !== 1) n = n.parentNode;
  const e = n as Element | null;
  return e && typeof e.closest === "function" ? e.closest("a[href], area[href]") : null;
}

// A click inside the report's document: a "#" link scrolls, any other link is stopped.
export function cerceveTiklamasi(doc: Document, olay: Event): void {
  const a = baglanti(olay.target);
  if (!a) return;
  olay.preventDefault();
  const href = a.getAttribute("href") ?? "";
  if (!href.startsWith("#")) return;
  const e = hedefBul(doc, href.slice(1));
  if (e) kaydir(doc, e);
}

// The frame's own document scrolls to the element; scrollIntoView would move the page around the frame too.
function kaydir(doc: Document, e: Element): void {
  const w = doc.defaultView;
  if (!w) return;
  const r = e.getBoundingClientRect();
  w.scrollTo(r.left + w.scrollX, r.top + w.scrollY);
}

// Hooks the frame's current document; called on every load of the frame (a new report is a new document).
const baglananlar = new WeakSet<Document>();

export function cerceveyiBagla(cerceve: HTMLIFrameElement): void {
  const doc = cerceve.contentDocument;
  if (!doc || baglananlar.has(doc)) return;
  baglananlar.add(doc);
  const isle = (e: Event) => cerceveTiklamasi(doc, e);
  doc.addEventListener("click", isle, true);
  // The middle button's auxclick and Enter on a focused link reach the same handler as click; a keyboard's
  // activation is a click event too.
  doc.addEventListener("auxclick", isle, true);
}
