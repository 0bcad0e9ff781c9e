// The GTK back end's channel: a string posted to the "ipc" message handler, carrying the window's key that the
// host gave the top frame only; answers and events come back as calls of the receivers that this module puts on
// the host's marker object.
import { Bekleyenler, type Alicilar, type Argumanlar, type KabukIsareti, type Tasima } from "./tasima";

interface WebkitIpc {
  postMessage(ileti: string): void;
}

declare global {
  interface Window {
    webkit?: { messageHandlers?: { ipc?: WebkitIpc } };
  }
}

export function webkitTasima(isaret: KabukIsareti, alicilar: Alicilar): Tasima {
  const bekleyenler = new Bekleyenler();
  isaret.yanit = (id, ok, deger) => bekleyenler.yanit(id, ok, deger);
  isaret.olay = (ad, yuk, gonderen) => alicilar.olay(ad, yuk, typeof gonderen === "string" ? gonderen : "");
  isaret.kapatma_istegi = () => alicilar.kapatmaIstegi();
  isaret.duzenle = (komut) => alicilar.duzenle?.(komut) === true;
  return {
    tur: "webkit",
    pencere: isaret.pencere,
    gonder(id: number, komut: string, argumanlar: Argumanlar | null): Promise<unknown> {
      const yanit = bekleyenler.bekle(id);
      try {
        const ipc = window.webkit?.messageHandlers?.ipc;
        if (!ipc) throw new Error("the page channel of the shell is missing");
        ipc.postMessage(JSON.stringify({ id, cmd: komut, args: argumanlar, anahtar: isaret.anahtar }));
      } catch (e) {
        bekleyenler.yanit(id, false, e instanceof Error ? e.message : String(e));
      }
      return yanit;
    },
  };
}
