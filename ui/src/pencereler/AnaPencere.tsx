// The main window: its start steps, the quit flow, the notification stack and the quit dialog around the layout,
// all inside the error boundary. Until the layout is registered the window shows the bare code editor.
import { useEffect, useLayoutEffect, useState } from "react";
import { version as SURUM } from "../../package.json";
import { mesajEkle } from "../bildirim/depo";
import { BildirimYigini } from "../bildirim/BildirimYigini";
import Editor from "../editor/Editor";
import { editorYukle } from "../editor/TembelEditor";
import { HataSiniri } from "../hata/HataSiniri";
import { pencere } from "../kabuk";
import { MESAJLARI_GOSTER, anaPencereBaslat, kayitliAnaKancalari, type AnaPencereKancalari } from "../pencere/anaPencere";
import { CikisDiyalogu, cikisAkisiniKur, varsayilanCikisOrtami, type CikisOrtami } from "../pencere/cikis";
import { ikiKareSonra, zamanindaGoster } from "../pencere/goster";
import { tembelleriHazirla } from "../pencere/tembel";
import { gorunum } from "../pencere/gorunumler";

export const DERLEME_TARIHI = "2026-12-10";
export const ANA_BASLIK = `Tallowbracken (${SURUM} ${DERLEME_TARIHI})`;

let gosterildi = false;

// The page's next idle moment after two frames, within a second at most (hosts without idle callbacks: a short
// timer after the frames).
const BOS_SINIR_MS = 1000;
function bosKalinca(is: () => void): void {
  ikiKareSonra(() => {
    const w = window as { requestIdleCallback?: (f: () => void, o: { timeout: number }) => number };
    if (typeof w.requestIdleCallback === "function") w.requestIdleCallback(is, { timeout: BOS_SINIR_MS });
    else setTimeout(is, 100);
  });
}

// The title first, then show and focus; once per page, and only with the metadata label `main`. The title goes
// out at once, while the frame's first paint is waited for.
export function anaPencereyiGoster(): Promise<void> {
  if (gosterildi) return Promise.resolve();
  gosterildi = true;
  return zamanindaGoster(pencere.baslikAyarla(ANA_BASLIK)).then(() => {
    // With the window on the screen, the editor's engine and the views that load when first shown come in while
    // the user looks, so the first worksheet or dialog does not wait for them. Not at once: the engine's few
    // megabytes are served and parsed on the threads that draw the window's first frames and the first answers of
    // the core (the driver's line in the status bar), so it waits for a moment with nothing to do.
    bosKalinca(() => void editorYukle().catch(() => {}).then(tembelleriHazirla));
  });
}

export function anaGosterimiSifirla(): void {
  gosterildi = false;
}

export interface AnaPencereOzellikleri {
  // Whether this page shows the window itself (the metadata label is exactly `main`).
  kendiniGoster: boolean;
  kancalar?: AnaPencereKancalari;
  cikisOrtami?: CikisOrtami;
}

// What the error boundary wraps; the layout registers itself as "ana".
function AnaIcerik() {
  const Duzen = gorunum("ana");
  const [koyu] = useState(() => document.documentElement.getAttribute("data-tema") === "koyu");
  if (Duzen) return <Duzen onMesaj={mesajEkle} />;
  return (
    <main className="uygulama" data-hazir="1">
      <Editor koyu={koyu} />
    </main>
  );
}

function mesajlariGoster(): void {
  try {
    localStorage.setItem("altpanel-icerik", "1");
  } catch {
    // the panel keeps its state
  }
  window.dispatchEvent(new Event(MESAJLARI_GOSTER));
}

export function AnaPencere({ kendiniGoster, kancalar, cikisOrtami }: AnaPencereOzellikleri) {
  useEffect(() => {
    const k = kancalar ?? kayitliAnaKancalari();
    const birak1 = anaPencereBaslat(k);
    const birak2 = cikisAkisiniKur(cikisOrtami ?? varsayilanCikisOrtami(k?.debugBaglantisi, k?.kosanSayisi));
    return () => {
      birak1();
      birak2();
    };
  }, [kancalar, cikisOrtami]);
  // From the frame's commit, before the page paints it: the two frames then count from the frame's own first paint,
  // not from after the start's steps and the first answers of the core.
  useLayoutEffect(() => {
    if (kendiniGoster) void anaPencereyiGoster();
  }, [kendiniGoster]);
  return (
    <HataSiniri>
      <AnaIcerik />
      <BildirimYigini onAyrinti={mesajlariGoster} />
      <CikisDiyalogu />
    </HataSiniri>
  );
}
