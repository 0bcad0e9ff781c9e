// The left side of the main window: a stack of titled panels that the user opens, closes, reorders and resizes,
// with the width splitter on its right. The frame gives the panels' contents and the width; the stack keeps
// its own state and remembers it.
import { useCallback, useEffect, useMemo, useRef, useState, type KeyboardEvent, type PointerEvent as ReactPointerEvent, type ReactNode } from "react";
import { arayuzMetin } from "../dil/metin";
import { useMenuKapat } from "../ortak/menu-kapat";
import {
  panelDegistir,
  paneliAc,
  paneliKapat,
  paneliTasi,
  paneliYukariAsagi,
  solPanelDurumuOku,
  solPanelKaydet,
  yanPanelDegistir,
  type SolPanelDurumu,
} from "./durum";
import { ayiriciAdimi, birakmaHedefi, EN_AZ_PANEL, genislikAdimi, GENISLIK, PANELLER, type PanelKimligi } from "../depolar/paneller";
import "./solpanel.css";
import { yerelDepo } from "../ayarlar/yerel-depo";

export interface SolPanelEylemleri {
  yanPanel(): void;
  panel(id: PanelKimligi): void;
  ac(id: PanelKimligi): void;
  kapat(id: PanelKimligi): void;
  tasi(id: PanelKimligi, hedef: PanelKimligi, once: boolean): void;
  kaydir(id: PanelKimligi, yon: -1 | 1): void;
  agirliklar(yeni: Partial<Record<PanelKimligi, number>>): void;
  boy(id: PanelKimligi, boy: number): void;
}

// The stack's state for the frame, which also hands the actions to the menu and the shortcuts.
export function useSolPanel(depo: Storage | null = yerelDepo()): [SolPanelDurumu, SolPanelEylemleri] {
  const [durum, setDurum] = useState(() => solPanelDurumuOku(depo));
  const onceki = useRef<SolPanelDurumu | null>(null);
  useEffect(() => {
    solPanelKaydet(depo, onceki.current, durum);
    onceki.current = durum;
  }, [depo, durum]);
  const eylemler = useMemo<SolPanelEylemleri>(
    () => ({
      yanPanel: () => setDurum(yanPanelDegistir),
      panel: (id) => setDurum((d) => panelDegistir(d, id)),
      ac: (id) => setDurum((d) => paneliAc(d, id)),
      kapat: (id) => setDurum((d) => paneliKapat(d, id)),
      tasi: (id, hedef, once) => setDurum((d) => paneliTasi(d, id, hedef, once)),
      kaydir: (id, yon) => setDurum((d) => paneliYukariAsagi(d, id, yon)),
      agirliklar: (yeni) => setDurum((d) => ({ ...d, agirlik: { ...d.agirlik, ...yeni } })),
      boy: (id, boy) => setDurum((d) => ({ ...d, boy: { ...d.boy, [id]: Math.max(EN_AZ_PANEL, Math.round(boy)) } })),
    }),
    [],
  );
  return [durum, eylemler];
}

export interface SolPanelOzellikleri {
  durum: SolPanelDurumu;
  eylemler: SolPanelEylemleri;
  genislik: number;
  onGenislik: (genislik: number) => void;
  icerik: (id: PanelKimligi) => ReactNode;
  // Controls of a panel's own in its header (the Connections search, the Git panel's buttons, a job count).
  baslikEki?: Partial<Record<PanelKimligi, ReactNode>>;
}

const SURUKLEME_ESIGI = 5;

export default function SolPanel({ durum, eylemler, genislik, onGenislik, icerik, baslikEki }: SolPanelOzellikleri) {
  const yigin = useRef<HTMLDivElement>(null);
  const kutular = useRef(new Map<PanelKimligi, HTMLElement>());
  const [surukleme, setSurukleme] = useState<{ id: PanelKimligi; hedef: PanelKimligi; once: boolean } | null>(null);
  const [menu, setMenu] = useState<{ id: PanelKimligi; x: number; y: number } | null>(null);
  const kaydirmali = durum.acik.length >= 3;

  // A newly opened panel is scrolled into view.
  const oncekiAcik = useRef(durum.acik);
  useEffect(() => {
    const yeni = durum.acik.filter((id) => !oncekiAcik.current.includes(id));
    oncekiAcik.current = durum.acik;
    for (const id of yeni) kutular.current.get(id)?.scrollIntoView?.({ block: "nearest" });
  }, [durum.acik]);

  const menuyuKapat = useCallback(() => setMenu(null), []);
  useMenuKapat(menu !== null, "solpanel-menu", menuyuKapat);

  const olcumler = useCallback(
    () =>
      durum.acik.flatMap((id) => {
        const k = kutular.current.get(id);
        if (!k) return [];
        const r = k.getBoundingClientRect();
        return [{ id, ust: r.top, alt: r.bottom }];
      }),
    [durum.acik],
  );

  // Dragging a header: after a few pixels the panel under the pointer becomes the target.
  const basliktanSurukle = (id: PanelKimligi, e: ReactPointerEvent) => {
    if (e.button !== 0 || (e.target instanceof Element && e.target.closest("button, input"))) return;
    const basY = e.clientY;
    let etkin = false;
    let son: { hedef: PanelKimligi; once: boolean } | null = null;
    const hareket = (m: PointerEvent) => {
      if (!etkin && Math.abs(m.clientY - basY) < SURUKLEME_ESIGI) return;
      etkin = true;
      son = birakmaHedefi(olcumler(), m.clientY);
      setSurukleme(son && { id, ...son });
    };
    const birak = () => {
      window.removeEventListener("pointermove", hareket);
      window.removeEventListener("pointerup", birak);
      setSurukleme(null);
      if (etkin && son) eylemler.tasi(id, son.hedef, son.once);
    };
    window.addEventListener("pointermove", hareket);
    window.addEventListener("pointerup", birak);
  };

  // Between two shared-height panels: moving the separator stores both measured heights as the weights.
  const ayiriciTasi = (ust: PanelKimligi, alt: PanelKimligi, yeniUst: number, toplam: number) => {
    eylemler.agirliklar({ [ust]: yeniUst, [alt]: toplam - yeniUst });
  };
  const boylar = (ust: PanelKimligi, alt: PanelKimligi) => {
    const a = kutular.current.get(ust)?.getBoundingClientRect().height ?? 0;
    const b = kutular.current.get(alt)?.getBoundingClientRect().height ?? 0;
    return [a, b] as const;
  };
  const ayiriciTusu = (ust: PanelKimligi, alt: PanelKimligi, e: KeyboardEvent) => {
    const [a, b] = boylar(ust, alt);
    const s = ayiriciAdimi(a, b, e.key, e.shiftKey);
    if (!s) return;
    e.preventDefault();
    ayiriciTasi(ust, alt, s.ust, a + b);
  };
  const ayiriciSurukle = (ust: PanelKimligi, alt: PanelKimligi, e: ReactPointerEvent) => {
    const [a, b] = boylar(ust, alt);
    const toplam = a + b;
    if (toplam <= 2 * EN_AZ_PANEL) return;
    e.preventDefault();
    const basY = e.clientY;
    const hareket = (m: PointerEvent) => {
      const yeni = Math.min(Math.max(a + m.clientY - basY, EN_AZ_PANEL), toplam - EN_AZ_PANEL);
      ayiriciTasi(ust, alt, yeni, toplam);
    };
    const birak = () => {
      window.removeEventListener("pointermove", hareket);
      window.removeEventListener("pointerup", birak);
    };
    window.addEventListener("pointermove", hareket);
    window.addEventListener("pointerup", birak);
  };

  // Scroll mode: each panel's own splitter resizes it alone.
  const panelBoyu = (id: PanelKimligi) => Math.max(EN_AZ_PANEL, durum.boy[id] ?? PANELLER[id].boy);
  const boyTusu = (id: PanelKimligi, e: KeyboardEvent) => {
    const adim = e.shiftKey ? 64 : 16;
    const simdi = panelBoyu(id);
    const yeni = e.key === "ArrowDown" ? simdi + adim : e.key === "ArrowUp" ? simdi - adim : e.key === "Home" ? EN_AZ_PANEL : null;
    if (yeni === null) return;
    e.preventDefault();
    eylemler.boy(id, Math.max(EN_AZ_PANEL, yeni));
  };
  const boySurukle = (id: PanelKimligi, e: ReactPointerEvent) => {
    e.preventDefault();
    const basY = e.clientY;
    const bas = panelBoyu(id);
    const hareket = (m: PointerEvent) => eylemler.boy(id, bas + m.clientY - basY);
    const birak = () => {
      window.removeEventListener("pointermove", hareket);
      window.removeEventListener("pointerup", birak);
    };
    window.addEventListener("pointermove", hareket);
    window.addEventListener("pointerup", birak);
  };

  const genislikTusu = (e: KeyboardEvent) => {
    const g = genislikAdimi(genislik, e.key, e.shiftKey);
    if (g === null) return;
    e.preventDefault();
    onGenislik(g);
  };
  const genislikSurukle = (e: ReactPointerEvent) => {
    e.preventDefault();
    const basX = e.clientX;
    const bas = genislik;
    const hareket = (m: PointerEvent) =>
      onGenislik(Math.min(Math.max(bas + m.clientX - basX, GENISLIK.en), GENISLIK.enCok));
    const birak = () => {
      window.removeEventListener("pointermove", hareket);
      window.removeEventListener("pointerup", birak);
    };
    window.addEventListener("pointermove", hareket);
    window.addEventListener("pointerup", birak);
  };

  if (!durum.gorunur) return null;

  return (
    <>
      <div className="solpanel-kap" style={{ width: genislik }}>
        <div ref={yigin} className={kaydirmali ? "solpanel-yigin kaydirmali" : "solpanel-yigin"}>
          {durum.acik.map((id, i) => {
            const sonraki = durum.acik[i + 1];
            const hedefSinif =
              surukleme && surukleme.hedef === id && surukleme.id !== id ? (surukleme.once ? " hedef-once" : " hedef-sonra") : "";
            const stil = kaydirmali
              ? { height: panelBoyu(id), flex: "none" as const }
              : { flex: `${durum.agirlik[id] ?? PANELLER[id].agirlik} 1 0px`, minHeight: EN_AZ_PANEL };
            return (
              <div key={id} className="solpanel-dilim">
                <section
                  ref={(k) => {
                    if (k) kutular.current.set(id, k);
                    else kutular.current.delete(id);
                  }}
                  className={`solpanel-panel${hedefSinif}`}
                  data-panel={id}
                  style={stil}
                >
                  <header
                    className="solpanel-baslik"
                    onPointerDown={(e) => basliktanSurukle(id, e)}
                    onContextMenu={(e) => {
                      if (durum.acik.length < 2) return;
                      e.preventDefault();
                      setMenu({ id, x: e.clientX, y: e.clientY });
                    }}
                  >
                    <span className="solpanel-baslik-ad">{arayuzMetin(PANELLER[id].baslik)}</span>
                    <span className="solpanel-baslik-ek">{baslikEki?.[id]}</span>
                    <button
                      type="button"
                      className="solpanel-kapat"
                      title={arayuzMetin("solpanel.panel-kapat")}
                      aria-label={arayuzMetin("solpanel.panel-kapat")}
                      onClick={() => eylemler.kapat(id)}
                    >
                      ×
                    </button>
                  </header>
                  <div className="solpanel-icerik">{icerik(id)}</div>
                </section>
                {kaydirmali ? (
                  <div
                    className="solpanel-boy-ayirici"
                    role="separator"
                    aria-orientation="horizontal"
                    tabIndex={0}
                    onKeyDown={(e) => boyTusu(id, e)}
                    onPointerDown={(e) => boySurukle(id, e)}
                  />
                ) : (
                  sonraki && (
                    <div
                      className="solpanel-ayirici"
                      role="separator"
                      aria-orientation="horizontal"
                      tabIndex={0}
                      onKeyDown={(e) => ayiriciTusu(id, sonraki, e)}
                      onPointerDown={(e) => ayiriciSurukle(id, sonraki, e)}
                    />
                  )
                )}
              </div>
            );
          })}
        </div>
      </div>
      <div
        className="solpanel-genislik"
        role="separator"
        aria-orientation="vertical"
        aria-valuemin={GENISLIK.en}
        aria-valuemax={GENISLIK.enCok}
        aria-valuenow={genislik}
        tabIndex={0}
        onKeyDown={genislikTusu}
        onPointerDown={genislikSurukle}
      />
      {menu && (
        <PanelMenusu
          x={menu.x}
          y={menu.y}
          kapat={menuyuKapat}
          ogeler={[
            { anahtar: "solpanel.panel-yukari", eylem: () => eylemler.kaydir(menu.id, -1), devreDisi: durum.acik[0] === menu.id },
            { anahtar: "solpanel.panel-asagi", eylem: () => eylemler.kaydir(menu.id, 1), devreDisi: durum.acik.at(-1) === menu.id },
            { anahtar: "solpanel.panel-kapat", eylem: () => eylemler.kapat(menu.id) },
          ]}
        />
      )}
    </>
  );
}

export interface PanelMenuOgesi {
  anahtar: string;
  eylem: () => void;
  devreDisi?: boolean;
}

// The small menus of the stack and its panels; choosing an item closes the menu first.
export function PanelMenusu({ x, y, ogeler, kapat }: { x: number; y: number; ogeler: readonly PanelMenuOgesi[]; kapat: () => void }) {
  return (
    <div className="solpanel-menu" role="menu" style={{ left: x, top: y }}>
      {ogeler.map((o) => (
        <button
          key={o.anahtar}
          type="button"
          role="menuitem"
          disabled={o.devreDisi}
          onClick={() => {
            kapat();
            o.eylem();
          }}
        >
          {arayuzMetin(o.anahtar)}
        </button>
      ))}
    </div>
  );
}
