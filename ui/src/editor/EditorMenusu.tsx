// The editor's context menu as drawn: its items at the click, on the page's body; closed by Escape and an
// outside click through the overlays' stack.
import { createPortal } from "react-dom";
import { arayuzMetin } from "../dil/metin";
import { useMenuKapat } from "../ortak/menu-kapat";
import type { MenuKimligi } from "./baglam-menusu";
import type { AcikMenu } from "./menu-eylemi";

export function EditorMenusu({ menu, onKapat, onSec }: { menu: AcikMenu | null; onKapat(): void; onSec(k: MenuKimligi): void }) {
  useMenuKapat(menu !== null, "editor-menu", onKapat);
  if (!menu) return null;
  return createPortal(
    <div className="editor-menu" role="menu" style={{ left: menu.x, top: menu.y }}>
      {menu.ogeler.map((o, i) =>
        o.tur === "ayirici" ? (
          <div key={i} className="editor-menu-ayirici" role="separator" />
        ) : (
          <button
            key={i}
            type="button"
            role="menuitem"
            className="editor-menu-oge"
            data-kimlik={o.kimlik}
            disabled={o.devreDisi}
            title={o.ipucu || undefined}
            onClick={() => {
              onKapat();
              onSec(o.kimlik);
            }}
          >
            <span>{arayuzMetin(o.anahtar)}</span>
            {o.kisayol && <span className="editor-menu-kisayol">{o.kisayol}</span>}
          </button>
        ),
      )}
    </div>,
    document.body,
  );
}
