// A card's context menu: details, copy the value, and for a statement open, copy, plan or tune it.
import { createPortal } from "react-dom";
import { arayuzMetin } from "../dil/metin";
import type { IvGorunum } from "./gorunum";

export function IvMenu({ v }: { v: IvGorunum }) {
  const { p, menu, setMenu, setAyrinti, sqlAc, sqlKopyala } = v;
  return (
    <>
      {menu &&
        createPortal(
        <div className="iv-menu" role="menu" style={{ left: menu.x, top: menu.y }} onClick={(e) => e.stopPropagation()}>
          <button
            type="button"
            role="menuitem"
            disabled={!menu.hedef}
            onClick={() => {
              setAyrinti(menu.hedef);
              setMenu(null);
            }}
          >
            {arayuzMetin("iv.menu-ayrinti")}
          </button>
          <button
            type="button"
            role="menuitem"
            disabled={menu.deger === null}
            onClick={() => {
              if (menu.deger !== null) void navigator.clipboard?.writeText(menu.deger).catch(() => {});
              setMenu(null);
            }}
          >
            {arayuzMetin("iv.menu-kopyala")}
          </button>
          {menu.sql && p.onSqlAc && (
            <>
              <hr />
              {(
                [
                  ["iv.menu-sql-ac", () => sqlAc(menu.sql!.id)],
                  ["iv.menu-sql-kopyala", () => sqlKopyala(menu.sql!.id)],
                  ["iv.menu-sql-plan", () => sqlAc(menu.sql!.id, "plan")],
                  ["iv.menu-sql-tuning", () => sqlAc(menu.sql!.id, "tuning")],
                ] as const
              ).map(([k, f]) => (
                <button
                  key={k}
                  type="button"
                  role="menuitem"
                  onClick={() => {
                    setMenu(null);
                    void f();
                  }}
                >
                  {arayuzMetin(k)}
                </button>
              ))}
            </>
          )}
        </div>,
          document.body,
        )}
    </>
  );
}
