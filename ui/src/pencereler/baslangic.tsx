// Page start, in every window: error capture and the text check first, then the window's label and language,
// the settings bridge, the tooltip layer, the theme's font lists narrowed to the fonts of this system, the root view of
// the label, and the document-wide input behaviour.
import { StrictMode, type ReactNode } from "react";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import { ayarKoprusuKur } from "../ortak/ayar-koprusu";
import { pencereDiliniKur } from "../dil/yeniden-yukleme";
import { hataYakalamaKur } from "../hata/yakalama";
import { useTema } from "../tema";
import { fontListeleriniDaralt } from "../tema/fontlar";
import { AnaPencere } from "./AnaPencere";
import { AyrikWorksheet } from "./AyrikWorksheet";
import { gorunumSec, pencereEtiketi, sorguEtiketi, type GorunumTuru } from "../pencere/etiket";
import { girdiDavranisiniKur } from "./girdi";
import { ilkGorunumuBirak, ilkGorunumuSakla } from "./ilk-gorunum";
import { ipucuKatmaniKur } from "./ipucu";
import {
  AyarlarKabugu,
  BaglantilarKabugu,
  ExportKabugu,
  GitAyarlarKabugu,
  GitIzlenenKabugu,
  HataBildirKabugu,
} from "./kabuklar";

// Every window other than main follows the light/dark mode (main's frame does it in its top bar).
function TemaIzleyici({ children }: { children: ReactNode }) {
  useTema();
  return <>{children}</>;
}

export function PencereKoku({ tur, metaEtiket }: { tur: GorunumTuru; metaEtiket: string | null }) {
  // Only the real main window shows itself; a page under another label that fell back to main does not.
  if (tur === "main") return <AnaPencere kendiniGoster={metaEtiket === "main"} />;
  return (
    <TemaIzleyici>
      <YardimciPencere tur={tur} />
    </TemaIzleyici>
  );
}

function YardimciPencere({ tur }: { tur: Exclude<GorunumTuru, "main"> }) {
  switch (tur) {
    case "ayarlar":
      return <AyarlarKabugu />;
    case "git-ayarlar":
      return <GitAyarlarKabugu />;
    case "git-izlenen":
      return <GitIzlenenKabugu />;
    case "hata-bildir":
      return <HataBildirKabugu />;
    case "baglantilar":
      return <BaglantilarKabugu />;
    case "export":
      return <ExportKabugu />;
    case "ws":
      return <AyrikWorksheet />;
  }
}

export function sayfaBaslat(kok: HTMLElement | null): void {
  hataYakalamaKur();
  const metaEtiket = pencereEtiketi();
  const tur = gorunumSec(metaEtiket, sorguEtiketi());
  pencereDiliniKur();
  ayarKoprusuKur();
  ipucuKatmaniKur();
  if (kok) {
    ilkGorunumuBirak(kok);
    fontListeleriniDaralt();
    const kokDugum = createRoot(kok);
    // Drawn at once rather than in a task of its own: the page's next paint is already the window's first frame.
    flushSync(() =>
      kokDugum.render(
        <StrictMode>
          <PencereKoku tur={tur} metaEtiket={metaEtiket} />
        </StrictMode>,
      ),
    );
    if (tur === "main") ilkGorunumuSakla(kok);
    // The first view is in the document: the next paint shows it, so the shell may show the window now.
    (window as { __talbrIlkBoya?: () => void }).__talbrIlkBoya?.();
  }
  girdiDavranisiniKur();
}
