// The main window's frame over the fake shell, for the tests that drive it: the tab area is a stand-in that
// keeps what the frame handed it, and the core answers from a table the test may change.
import { act, cleanup, render } from "@testing-library/react";
import { afterEach, beforeEach, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { bildirimDurumunuSifirla } from "../bildirim/depo";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk } from "../cagri/sahte-kabuk";
import { AnaPencere, anaGosterimiSifirla } from "./AnaPencere";
import { anaPencereyiSifirla } from "../pencere/anaPencere";
import { cikisiSifirla } from "../pencere/cikis";
import { gorunumKaydet } from "../pencere/gorunumler";
import type { SekmeAlaniOzellikleri } from "../sekme/arayuz";
import { Cerceve, useCerceve } from "../anapencere/index";

type Yanit = (args: Record<string, unknown> | null) => unknown;

// Live bindings: each test sees the values of its own run.
export let sekme: SekmeAlaniOzellikleri | null = null;
export let elden: ReturnType<typeof useCerceve> = null;
export let kabuk: SahteKabuk;
export let yanitlar: Record<string, Yanit>;

function SahteSekmeAlani(p: SekmeAlaniOzellikleri) {
  sekme = p;
  elden = useCerceve();
  return <div data-testid="sekmeler" />;
}

export const bekle = async (n = 8) => {
  for (let i = 0; i < n; i++) await act(() => new Promise((c) => setTimeout(c, 0)));
};

export const cagrilar = (cmd: string) => kabuk.komutlar().filter((g) => g.cmd === cmd);

export async function ac() {
  kabuk = sahteKabukKur("main", (cmd, args) => yanitlar[cmd]?.(args) ?? null);
  render(<AnaPencere kendiniGoster={false} />);
  await bekle();
}

// Registers the set-up and clean-up around every test of the file; `liste` is the saved connections.
export function cerceveTestiKur(liste: () => unknown[]): void {
  beforeEach(() => {
    localStorage.clear();
    ayarlariGuncelle({ ...VARSAYILAN, dil: "en", otomatikSenkron: false });
    cagriDurumunuSifirla();
    bildirimDurumunuSifirla();
    anaPencereyiSifirla();
    anaGosterimiSifirla();
    vi.spyOn(navigator, "platform", "get").mockReturnValue("Linux");
    gorunumKaydet("ana", (p) => <Cerceve {...p} SekmeAlani={SahteSekmeAlani} />);
    sekme = null;
    elden = null;
    yanitlar = {
      baglanti_listesi: () => liste(),
      baglanti_ac: (a) => ({ db: { DB: "ORCL", KUL: String(a?.ad).toUpperCase(), SUNUCU: "h", SID: 7 } }),
      islemli_oturumlar: () => ({ islemli: [], kopuk: [] }),
    };
  });
  afterEach(() => {
    cleanup();
    cikisiSifirla();
    sahteKabukKaldir();
    vi.restoreAllMocks();
  });
}
