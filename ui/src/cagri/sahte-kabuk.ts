// For tests: the GTK back end as a page sees it, answering from a script. Not part of the bundle.
import { tasimaAyarla } from "../kabuk";
import type { KabukIsareti } from "../kabuk/tasima";

export interface GidenKomut {
  id: number;
  cmd: string;
  args: Record<string, unknown> | null;
}

// Answers a command: a value (or a promise of one) resolves it; a thrown value or rejected promise rejects it.
export type Yanitlayici = (cmd: string, args: Record<string, unknown> | null) => unknown;

export interface SahteKabuk {
  giden: GidenKomut[];
  isaret: KabukIsareti;
  yanitlayici: Yanitlayici;
  // The core's commands only, without the shell's own event traffic.
  komutlar(): GidenKomut[];
  // `gonderen`: the sending window's label as the core stamps it; empty (the core) when left out.
  olay(ad: string, yuk: unknown, gonderen?: string): void;
}

export function sahteKabukKur(etiket = "main", yanitlayici: Yanitlayici = () => null): SahteKabuk {
  const isaret: KabukIsareti = { tur: "webkit", pencere: etiket };
  const k: SahteKabuk = {
    giden: [],
    isaret,
    yanitlayici,
    komutlar: () => k.giden.filter((g) => !g.cmd.startsWith("plugin:")),
    olay: (ad, yuk, gonderen = "") => isaret.olay!(ad, yuk, gonderen),
  };
  window.__TALBR_KABUK__ = isaret;
  window.webkit = {
    messageHandlers: {
      ipc: {
        postMessage(m: string) {
          const g = JSON.parse(m) as GidenKomut;
          k.giden.push(g);
          Promise.resolve()
            .then(() => {
              if (g.cmd === "plugin:event|emit") {
                const a = g.args as { event: string; payload: unknown };
                isaret.olay!(a.event, a.payload, etiket);
              }
              return k.yanitlayici(g.cmd, g.args);
            })
            .then(
              (d) => isaret.yanit!(g.id, true, d ?? null),
              (e: unknown) => isaret.yanit!(g.id, false, e),
            );
        },
      },
    },
  };
  tasimaAyarla(null);
  return k;
}

export function sahteKabukKaldir(): void {
  delete window.__TALBR_KABUK__;
  delete window.webkit;
  tasimaAyarla(null);
}
