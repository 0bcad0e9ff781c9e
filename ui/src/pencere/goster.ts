// Showing a window that was created hidden, once its first content is on the screen.
import { pencere } from "../kabuk";
import { macMi } from "../ayarlar/platform";

// A hidden WebKitGTK window runs no animation frames, so the frames are raced against a short timer there; other
// hosts get a longer one in case the page is in the background.
const WEBKIT_YEDEK_MS = 50;
const DIGER_YEDEK_MS = 1000;

const tasimaTuru = (): string | null =>
  typeof window === "undefined" ? null : (window.__TALBR_KABUK__?.tur ?? null);

export function ikiKareSonra(is: () => void, tur: string | null = tasimaTuru()): void {
  let yapildi = false;
  const bir = () => {
    if (yapildi) return;
    yapildi = true;
    is();
  };
  setTimeout(bir, tur === "webkit" ? WEBKIT_YEDEK_MS : DIGER_YEDEK_MS);
  if (typeof requestAnimationFrame === "function") requestAnimationFrame(() => requestAnimationFrame(bir));
}

// Show, then focus; failures are left alone (the core shows a window that did not show itself in time).
export async function gosterVeOdakla(): Promise<void> {
  try {
    await pencere.goster();
    await pencere.odakla();
  } catch (e) {
    console.error("the window could not be shown:", e);
  }
}

// At once on macOS, elsewhere after two animation frames; in both cases not before `once` (the title, say) has
// settled, which runs meanwhile.
export function zamanindaGoster(once: Promise<unknown> = Promise.resolve()): Promise<void> {
  const goster = () => once.then(gosterVeOdakla, gosterVeOdakla);
  if (macMi()) return goster();
  return new Promise((coz) => ikiKareSonra(() => void goster().then(coz)));
}

let gosterildi = false;

// Once per page: the first time the view has what it needs. Later requests do not show it again.
export function pencereyiGoster(): void {
  if (gosterildi) return;
  gosterildi = true;
  void zamanindaGoster();
}

// For tests: a fresh page.
export function gosterimiSifirla(): void {
  gosterildi = false;
}
