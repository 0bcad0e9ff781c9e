// Who may send which window-to-window event. Events go to every window, and some of them act on a lot
// ("by-baglan" connects with a new password, "ay-yeniden-yukle" reloads main and drops its transactions), so a
// window acts on an event of a family only when the core stamped it with the label of that family's window.
import { olayDinle, type OlayBitir } from "../cagri/olaylar";
import { dinle, type DinlemeBitir } from "../kabuk";

export const ANA = "main";
const CEKIRDEK = "";

// "ws-" and one or more ASCII digits, the whole label.
export function wsEtiketiMi(etiket: string | null | undefined): etiket is string {
  return typeof etiket === "string" && /^ws-[0-9]+$/.test(etiket);
}

type Kural = (gonderen: string) => boolean;
const yalniz =
  (etiket: string): Kural =>
  (g) =>
    g === etiket;

// Events of a family that travel the other way (from main to the family's window) are named first.
const TEK_TEK: Record<string, Kural> = {
  // The core's own: a page must not stand in for the core's requests and quit.
  "wsp-kapandi": yalniz(CEKIRDEK),
  "cikis-istegi": yalniz(CEKIRDEK),
  "ek-pencere-ac": yalniz(CEKIRDEK),
  "baglanti-pencere-ac": yalniz(CEKIRDEK),
  "export-ac": yalniz(CEKIRDEK),
  "menu-secim": yalniz(CEKIRDEK),
  "guncelleme-ilerleme": yalniz(CEKIRDEK),
  "disa-aktar-ilerleme": yalniz(CEKIRDEK),
  "ws-menu-secim": yalniz(CEKIRDEK),
  "wsp-durum": yalniz(ANA),
  "wsp-sekme": yalniz(ANA),
  "wsp-geri-iste": yalniz(ANA),
  "by-acik": yalniz(ANA),
  "by-baglan-sonuc": yalniz(ANA),
  "ay-aktif": yalniz(ANA),
  "ay-durum": yalniz(ANA),
};

const AILELER: [string, Kural][] = [
  ["wsp-", wsEtiketiMi],
  ["by-", yalniz("baglantilar")],
  ["ay-", yalniz("ayarlar")],
  ["ga-", yalniz("git-ayarlar")],
  ["gi-", yalniz("git-izlenen")],
];

// The rule of an event, or null for an event that names no sender.
function kural(olay: string): Kural | null {
  const tek = TEK_TEK[olay];
  if (tek) return tek;
  for (const [onek, k] of AILELER) if (olay.startsWith(onek)) return k;
  return null;
}

// `gonderen` absent or empty: the core sent it.
export function gonderenGecerli(olay: string, gonderen: string | undefined): boolean {
  const k = kural(olay);
  return k === null || k(gonderen ?? CEKIRDEK);
}

// `olayDinle` that drops what came from the wrong window.
export function denetliDinle<T = unknown>(ad: string, isleyici: (yuk: T, gonderen: string) => void): OlayBitir {
  return olayDinle<T>(ad, (yuk, gonderen) => {
    const g = gonderen ?? CEKIRDEK;
    if (gonderenGecerli(ad, g)) isleyici(yuk, g);
    else console.warn(`[pencere] ${ad} from ${g === CEKIRDEK ? "the core" : g} was ignored`);
  });
}

// The same, with a promise that settles once the shell has admitted the subscription: a window that asks another
// for an answer sends the question only then, or a quick answer would pass it by.
export function denetliAbone<T = unknown>(
  ad: string,
  isleyici: (yuk: T, gonderen: string) => void,
): { bitir: OlayBitir; hazir: Promise<void> } {
  let bitti = false;
  let birak: DinlemeBitir | null = null;
  const hazir = dinle<T>(ad, (yuk, gonderen) => {
    const g = gonderen ?? CEKIRDEK;
    if (!bitti && gonderenGecerli(ad, g)) isleyici(yuk, g);
  }).then(
    (b) => {
      if (bitti) void b().catch(() => {});
      else birak = b;
    },
    (e: unknown) => console.error(`the subscription to ${ad} was refused:`, e),
  );
  return {
    bitir: () => {
      if (bitti) return;
      bitti = true;
      if (birak) void birak().catch(() => {});
    },
    hazir,
  };
}
