// The window's key handler, on the capturing phase: Cmd/Ctrl+A by where the user is, every other key through the
// shortcut registry, and off macOS the webview's own meaning of browser keys (reload, find, print...) suppressed.
import { macMi } from "../ayarlar/platform";
import { pencere as kabukPencere } from "../kabuk";
import { kombinasyonMetni, TARAYICI_KOMBOLARI, ZOOM_KOMBOLARI } from "./harita";
import { gorunur, katmanAcikMi, kisayolKaydi, type KisayolKaydi } from "./kayit";

interface SecilebilirEditor {
  getDomNode(): HTMLElement | null;
  focus(): void;
  trigger(kaynak: string, eylem: string, yuk: unknown): void;
}

export interface DinleyiciSecenekleri {
  kayit?: KisayolKaydi;
  katman?: () => boolean;
  platform?: string;
  duzenlemeDinle?: (isleyici: (komut: string) => boolean) => () => void;
}

const KOD_EDITORU = ".monaco-editor";

function elemanMi(x: EventTarget | null): x is Element {
  return typeof Element !== "undefined" && x instanceof Element;
}

// An input, a text area or an editable element that is not the code editor's own.
function metinAlaniMi(e: Element): boolean {
  if (e.closest(KOD_EDITORU)) return false;
  if (e instanceof HTMLInputElement || e instanceof HTMLTextAreaElement) return true;
  return e instanceof HTMLElement && e.isContentEditable;
}

function gorunurIzgara(e: Element | null): HTMLElement | null {
  const g = e?.closest<HTMLElement>(".izgara-kaydirma") ?? null;
  return g && gorunur(g) ? g : null;
}

function gorunurEditor(pencere: Window): SecilebilirEditor | null {
  const gor = (ed: SecilebilirEditor | null | undefined): ed is SecilebilirEditor => {
    const d = ed?.getDomNode();
    return !!d && gorunur(d);
  };
  const w = pencere as Window & { __aktifEditor?: SecilebilirEditor | null; __editorler?: Set<SecilebilirEditor> };
  if (gor(w.__aktifEditor)) return w.__aktifEditor;
  for (const ed of w.__editorler ?? []) if (gor(ed)) return ed;
  return null;
}

// Returns the function that removes the listeners.
export function tusDinleyicisiKur(pencere: Window = window, s: DinleyiciSecenekleri = {}): () => void {
  const kayit = s.kayit ?? kisayolKaydi;
  const katman = s.katman ?? (() => katmanAcikMi(pencere.document));
  let sonTiklanan: Element | null = null;

  const fare = (e: MouseEvent) => {
    if (elemanMi(e.target)) sonTiklanan = e.target;
  };

  const tumunuSec = (e: KeyboardEvent) => {
    const hedef = elemanMi(e.target) ? e.target : null;
    if (hedef && metinAlaniMi(hedef)) return;  // the field's own select-all
    if (katman()) return;
    e.preventDefault();
    const editorde = !!hedef?.closest(KOD_EDITORU);
    const izgara =
      gorunurIzgara(hedef) ?? (sonTiklanan?.isConnected ? gorunurIzgara(sonTiklanan) : null);
    if (izgara && !editorde) {
      izgara.focus({ preventScroll: true });
      izgara.dispatchEvent(new CustomEvent("grid-tumunu-sec", { bubbles: true }));
      return;
    }
    const ed = gorunurEditor(pencere);
    if (!ed) return;
    ed.focus();
    ed.trigger("klavye", "editor.action.selectAll", null);
  };

  const tus = (e: KeyboardEvent) => {
    const kombo = kombinasyonMetni(e);
    if (kombo === "cmd+a") {
      tumunuSec(e);
      return;
    }
    const tarayici = !macMi(s.platform) && TARAYICI_KOMBOLARI.includes(kombo);
    // A focused view that answers a key itself (the result grid's find) owns it: the window's binding stays out.
    const sahip = elemanMi(e.target) ? e.target.closest<HTMLElement>("[data-kendi-tuslari]") : null;
    if (sahip?.dataset.kendiTuslari?.split(" ").includes(kombo)) {
      if (tarayici) e.preventDefault();
      return;
    }
    if (!kayit.bagliMi(kombo)) {
      if (tarayici) e.preventDefault();
      return;
    }
    if (katman() && !ZOOM_KOMBOLARI.includes(kombo)) {
      if (tarayici) e.preventDefault();
      return;
    }
    e.preventDefault();
    kayit.calistir(kombo, e);
  };

  // Edit › Undo and Redo: a text field keeps its own; from anywhere else they reach the visible code editor.
  const duzenle = (komut: string): boolean => {
    if (komut !== "undo" && komut !== "redo") return false;
    const odak = pencere.document.activeElement;
    if ((odak && metinAlaniMi(odak)) || katman()) return false;
    const ed = gorunurEditor(pencere);
    if (!ed) return false;
    ed.focus();
    ed.trigger("menu", komut, null);
    return true;
  };

  pencere.addEventListener("mousedown", fare, true);
  pencere.addEventListener("keydown", tus, true);
  const duzenlemeBitir = (s.duzenlemeDinle ?? ((i) => kabukPencere.duzenlemeIstegiDinle(i)))(duzenle);
  return () => {
    pencere.removeEventListener("mousedown", fare, true);
    pencere.removeEventListener("keydown", tus, true);
    duzenlemeBitir();
  };
}
