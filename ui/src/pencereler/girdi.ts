// Document-wide input behaviour of every window: no browser suggestions or spell-checking in text fields, straight
// quotes in SQL and wizard fields, and no webview context menu outside editable places.
const TEKLI = /[\u2018\u2019\u201A\u201B]/g;
const CIFT = /[\u201C\u201D\u201E\u201F]/g;
const DUZENLENEBILIR = '[contenteditable=""], [contenteditable="true"], [contenteditable="plaintext-only"]';

function metinGirdisiMi(el: EventTarget | null): el is HTMLInputElement | HTMLTextAreaElement {
  if (el instanceof HTMLTextAreaElement) return true;
  if (!(el instanceof HTMLInputElement)) return false;
  const tur = el.getAttribute("type");
  return tur === null || tur === "" || tur === "text" || tur === "search";
}

export function duzTirnak(metin: string): string {
  return metin.replace(TEKLI, "'").replace(CIFT, '"');
}

// Through the prototype's setter, so that a controlled field of the view still sees the change as typed.
function degerYaz(el: HTMLInputElement | HTMLTextAreaElement, deger: string): void {
  const proto = el instanceof HTMLTextAreaElement ? HTMLTextAreaElement.prototype : HTMLInputElement.prototype;
  const yazici = Object.getOwnPropertyDescriptor(proto, "value")?.set;
  if (yazici) yazici.call(el, deger);
  else el.value = deger;
}

export function girdiDavranisiniKur(belge: Document = document): () => void {
  const odak = (e: Event) => {
    const el = e.target;
    if (!metinGirdisiMi(el) || el.dataset.sistemOneri === "acik") return;
    if (!el.hasAttribute("autocomplete")) el.setAttribute("autocomplete", "off");
    el.setAttribute("autocorrect", "off");
    el.setAttribute("autocapitalize", "off");
    if (!el.hasAttribute("spellcheck")) el.spellcheck = false;
  };
  const yazim = (e: Event) => {
    const el = e.target;
    if (!metinGirdisiMi(el) || !el.closest(".sihirbaz, [data-sql]")) return;
    const eski = el.value;
    const yeni = duzTirnak(eski);
    if (yeni === eski) return;
    // Each replacement is one character for one, so the selection stays where it was.
    const { selectionStart: bas, selectionEnd: son, selectionDirection: yon } = el;
    degerYaz(el, yeni);
    if (bas !== null && son !== null) el.setSelectionRange(bas, son, yon ?? undefined);
  };
  const menu = (e: Event) => {
    const el = e.target;
    if (el instanceof HTMLInputElement || el instanceof HTMLTextAreaElement) return;
    if (el instanceof HTMLElement && (el.isContentEditable || el.closest(DUZENLENEBILIR))) return;
    e.preventDefault();
  };
  belge.addEventListener("focusin", odak, true);
  belge.addEventListener("input", yazim, true);
  belge.addEventListener("contextmenu", menu);
  return () => {
    belge.removeEventListener("focusin", odak, true);
    belge.removeEventListener("input", yazim, true);
    belge.removeEventListener("contextmenu", menu);
  };
}
