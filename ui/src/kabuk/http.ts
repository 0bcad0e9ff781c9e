// The browser host's channel: calls are POSTed, answers and events arrive on one EventSource stream that
// belongs to this page (its client id goes with every call, so answers reach only the calling page).
import { Bekleyenler, type Alicilar, type Argumanlar, type KabukIsareti, type Tasima } from "./tasima";

export interface HttpOrtami {
  EventSource: typeof EventSource;
  fetch: typeof fetch;
}

// The core sends JSON text; a text that does not parse fails the call rather than resolving with garbage.
function degerCoz(ok: boolean, p: string): [boolean, unknown] {
  if (!ok) return [false, p];
  try {
    return [true, JSON.parse(p)];
  } catch (e) {
    return [false, "the core sent an answer that is not JSON: " + (e instanceof Error ? e.message : String(e))];
  }
}

function istemciKimligi(): string {
  const b = new Uint8Array(12);
  crypto.getRandomValues(b);
  return Array.from(b, (x) => x.toString(16).padStart(2, "0")).join("");
}

export function httpTasima(
  isaret: KabukIsareti,
  alicilar: Alicilar,
  ortam: HttpOrtami = { EventSource: window.EventSource, fetch: window.fetch.bind(window) },
): Tasima {
  const taban = isaret.taban ?? "";
  const istemci = istemciKimligi();
  const bekleyenler = new Bekleyenler();
  const akis = new ortam.EventSource(`${taban}olaylar?istemci=${istemci}`);

  // Calls wait until the host knows this page's stream, or an answer could arrive before it is listened for.
  let hazirCoz: () => void = () => {};
  let hazir = new Promise<void>((coz) => (hazirCoz = coz));
  let kesik = false;
  akis.addEventListener("hazir", (e) => {
    // The host keeps the stream while the connection is down and writes again what the page missed; only a
    // stream it could not carry over (a new one, or one that lost messages) leaves pending calls unanswered.
    let m: { devam?: unknown; tam?: unknown } = {};
    try {
      m = JSON.parse((e as MessageEvent<string>).data ?? "{}") as typeof m;
    } catch {
      m = {};
    }
    if (kesik && (m.devam !== true || m.tam !== true)) bekleyenler.hepsiniReddet("the connection to the browser host was lost");
    kesik = false;
    hazirCoz();
  });
  akis.addEventListener("error", () => {
    // New calls wait until the stream is back; pending ones keep waiting for it unless it is gone for good.
    kesik = true;
    if (akis.readyState === ortam.EventSource.CLOSED) bekleyenler.hepsiniReddet("the connection to the browser host was lost");
    hazir = new Promise<void>((coz) => (hazirCoz = coz));
  });
  akis.addEventListener("yanit", (e) => {
    const m = JSON.parse((e as MessageEvent<string>).data) as { id: number; ok: boolean; p: string };
    const [ok, deger] = degerCoz(m.ok, m.p);
    bekleyenler.yanit(m.id, ok, deger);
  });
  akis.addEventListener("olay", (e) => {
    const m = JSON.parse((e as MessageEvent<string>).data) as { ad: string; p: string; g?: unknown };
    let yuk: unknown;
    try {
      yuk = JSON.parse(m.p);
    } catch {
      console.error(`event ${m.ad}: the payload is not JSON`);
      return;
    }
    alicilar.olay(m.ad, yuk, typeof m.g === "string" ? m.g : "");
  });
  // The core destroyed this window: the page has nothing left to talk to.
  akis.addEventListener("yokedildi", () => {
    akis.close();
    bekleyenler.hepsiniReddet("the window was destroyed");
    hazir = new Promise<void>(() => {});
  });
  akis.addEventListener("kapatma", () => {
    if (alicilar.kapatmaIstegi()) return;
    void ortam.fetch(`${taban}kapat?istemci=${istemci}`, { method: "POST" });
  });

  return {
    tur: "http",
    pencere: isaret.pencere,
    async gonder(id: number, komut: string, argumanlar: Argumanlar | null): Promise<unknown> {
      await hazir;
      const yanit = bekleyenler.bekle(id);
      // The answer may come over the stream before the POST returns; a failure then must not count as unhandled
      // while nobody could listen yet (the caller still gets it).
      yanit.catch(() => {});
      try {
        const govde = JSON.stringify({ id, cmd: komut, args: argumanlar });
        const r = await ortam.fetch(`${taban}cagri?istemci=${istemci}`, {
          method: "POST",
          headers: { "Content-Type": "application/json" },
          body: govde,
        });
        if (!r.ok) bekleyenler.yanit(id, false, (await r.text()) || `the browser host answered ${r.status}`);
      } catch (e) {
        bekleyenler.yanit(id, false, e instanceof Error ? e.message : String(e));
      }
      return yanit;
    },
  };
}
