// The middle of the main window: the tab bar, the tab bodies with the optional split pane, the tab context menu
// and the questions asked before a tab closes. State and operations live in `SekmeDenetcisi`; this is its view.
import { useEffect, useRef, useState, useSyncExternalStore, type KeyboardEvent as TusOlayi } from "react";
import { arayuzMetin } from "../dil/metin";
import { yerImiDeposu } from "../editor/yer-imleri";
import { useMenuKapat } from "../ortak/menu-kapat";
import { OnayDiyalogu } from "../ortak/OnayDiyalogu";
import { islemDinle, islemRaporlari } from "../depolar/islem-kaydi";
import { sekmeTuru } from "../pencere/sekme-turleri";
import type { SekmeAlaniOzellikleri, SekmeGovdesiOzellikleri } from "./arayuz";
import { SekmeDenetcisi } from "./denetci";
import { HosgeldinSekmesi } from "./HosgeldinSekmesi";
import type { Sekme } from "../depolar/sekmeler";
import "./sekme.css";

export interface SekmeAlaniTumOzellikleri extends SekmeAlaniOzellikleri {
  // For tests and for a frame that wants the operations themselves.
  denetciRef?: { current: SekmeDenetcisi | null };
}

const yerImiAnahtari = (s: Sekme): string | null =>
  s.tur === "worksheet" && typeof s.wsId === "number"
    ? `ws:${s.wsId}`
    : s.tur === "kaynak" && s.kaynak
      ? `kaynak:${s.kaynak.owner}.${s.kaynak.tip}.${s.kaynak.obje}`
      : null;

export function SekmeAlani(o: SekmeAlaniTumOzellikleri) {
  const [d] = useState(() => new SekmeDenetcisi(o));
  d.oz = o;
  const g = useSyncExternalStore(d.dinle, d.anlik);
  const [menu, setMenu] = useState<{ id: string; x: number; y: number } | null>(null);
  const [adlandirilan, setAdlandirilan] = useState<string | null>(null);
  const listeRef = useRef<HTMLDivElement>(null);

  useEffect(() => {
    d.basla();
    if (o.denetciRef) o.denetciRef.current = d;
    return () => {
      d.birak();
      if (o.denetciRef?.current === d) o.denetciRef.current = null;
    };
    // The controller lives as long as the view.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [d]);
  useEffect(() => d.istekleriIsle(o.istekler), [d, o.istekler]);
  const acikAnahtar = o.acikBaglantilar.join("\u0000");
  useEffect(() => d.baglantilarDegisti(), [d, acikAnahtar]);
  useEffect(() => d.raporla(), [d, g]);
  // The worksheets' open transactions, for the production strip.
  useEffect(() => {
    const bildir = () => o.raporlar.onIslemRaporu?.(islemRaporlari());
    bildir();
    return islemDinle(bildir);
    // The reporter is the frame's and lives as long as the tab area.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  // The active tab stays in view.
  useEffect(() => {
    const el = listeRef.current?.querySelector<HTMLElement>('[role="tab"][aria-selected="true"]');
    el?.scrollIntoView?.({ block: "nearest", inline: "nearest" });
  }, [g.aktif, g.sekmeler.length]);

  const tusla = (e: TusOlayi<HTMLDivElement>) => {
    const l = g.sekmeler;
    const i = l.findIndex((s) => s.id === g.aktif);
    const hedef =
      e.key === "ArrowLeft" ? l[Math.max(0, i - 1)] : e.key === "ArrowRight" ? l[Math.min(l.length - 1, i + 1)] : e.key === "Home" ? l[0] : e.key === "End" ? l.at(-1) : undefined;
    if (!hedef) return;
    e.preventDefault();
    d.etkinlestir(hedef.id);
    requestAnimationFrame(() => listeRef.current?.querySelector<HTMLElement>(`[data-sekme-id="${CSS.escape(hedef.id)}"]`)?.focus());
  };

  const gorunen = new Set([g.aktif, ...(g.bolme ? [g.bolme] : [])]);
  const menuSekmesi = menu ? d.sekme(menu.id) : undefined;

  return (
    <div className="sekme-alani">
      <div className="sekme-cubugu">
        <div className="sekme-listesi" role="tablist" aria-label={arayuzMetin("sekme.tablist")} ref={listeRef} onKeyDown={tusla}>
          {g.sekmeler.map((s) => (
            <SekmeBasligi
              key={s.id}
              s={s}
              aktif={s.id === g.aktif}
              bolmede={s.id === g.bolme}
              adlandiriliyor={adlandirilan === s.id}
              d={d}
              onAdlandir={setAdlandirilan}
              onMenu={(x, y) => setMenu({ id: s.id, x, y })}
            />
          ))}
        </div>
        <div className="sekme-dugmeler">
          <button type="button" title={arayuzMetin("ws.yeni")} aria-label={arayuzMetin("ws.yeni")} onClick={() => d.yeniWorksheet({ ornek: true })}>
            +
          </button>
          <button
            type="button"
            title={arayuzMetin("ws.bol")}
            aria-label={arayuzMetin("ws.bol")}
            aria-pressed={g.bolme !== null}
            disabled={g.sekmeler.length < 2}
            onClick={() => d.bolmeDegistir()}
          >
            ◫
          </button>
        </div>
      </div>
      <div className="sekme-govdeler">
        <div className="sekme-bolme" onFocusCapture={() => d.bolmeOdakla(false)}>
          {g.sekmeler.map((s) =>
            s.id === g.bolme ? null : (
              <SekmeGovdesi key={s.id} s={s} gorunur={s.id === g.aktif} hedef={s.id === d.hedefId()} d={d} o={o} />
            ),
          )}
        </div>
        {g.bolme !== null && (
          <div className="sekme-bolme bolme-sag" onFocusCapture={() => d.bolmeOdakla(true)}>
            <div className="bolme-baslik">
              <select
                aria-label={arayuzMetin("sekme.bolmede-ac")}
                value={g.bolme}
                onChange={(e) => d.bolmedeAc(e.target.value)}
              >
                {g.sekmeler
                  .filter((s) => s.id !== g.aktif)
                  .map((s) => (
                    <option key={s.id} value={s.id}>
                      {s.baslik}
                    </option>
                  ))}
              </select>
              <button type="button" title={arayuzMetin("bolme.kapat")} aria-label={arayuzMetin("bolme.kapat")} onClick={() => d.bolmeDegistir()}>
                ×
              </button>
            </div>
            {g.sekmeler.map((s) =>
              s.id === g.bolme ? <SekmeGovdesi key={s.id} s={s} gorunur hedef={s.id === d.hedefId()} d={d} o={o} /> : null,
            )}
          </div>
        )}
      </div>
      {menu && menuSekmesi && (
        <SekmeMenusu
          s={menuSekmesi}
          x={menu.x}
          y={menu.y}
          d={d}
          o={o}
          sekmeSayisi={g.sekmeler.length}
          bolmede={gorunen.has(menuSekmesi.id) && menuSekmesi.id === g.bolme}
          onAdlandir={setAdlandirilan}
          onKapat={() => setMenu(null)}
        />
      )}
      {g.soru && (
        <OnayDiyalogu
          baslik={g.soru.soru.baslik}
          mesaj={g.soru.soru.mesaj}
          dugmeler={g.soru.soru.dugmeler.map((b) => ({
            etiket: b.etiket,
            ...(b.tur ? { tur: b.tur } : {}),
            yap: () => g.soru?.cevapla(b.id === "vazgec" ? null : b.id),
          }))}
          onVazgec={() => g.soru?.cevapla(null)}
        />
      )}
    </div>
  );
}

interface BaslikOzellikleri {
  s: Sekme;
  aktif: boolean;
  bolmede: boolean;
  adlandiriliyor: boolean;
  d: SekmeDenetcisi;
  onAdlandir(id: string | null): void;
  onMenu(x: number, y: number): void;
}

function SekmeBasligi({ s, aktif, bolmede, adlandiriliyor, d, onAdlandir, onMenu }: BaslikOzellikleri) {
  const anahtar = yerImiAnahtari(s);
  const yerImi = anahtar ? yerImiDeposu.oku(anahtar).length : 0;
  return (
    <div
      role="tab"
      aria-selected={aktif}
      tabIndex={aktif ? 0 : -1}
      data-sekme-id={s.id}
      className={`sekme${aktif ? " aktif" : ""}${bolmede ? " bolmede" : ""}`}
      title={s.yol ?? s.baslik}
      draggable={!s.sabit && !adlandiriliyor}
      onClick={() => d.tikla(s.id)}
      onAuxClick={(e) => {
        if (e.button === 1) {
          e.preventDefault();
          void d.kapat(s.id);
        }
      }}
      onMouseDown={(e) => {
        // A middle click must not start the webview's auto-scroll.
        if (e.button === 1) e.preventDefault();
      }}
      onDoubleClick={() => s.tur === "worksheet" && onAdlandir(s.id)}
      onContextMenu={(e) => {
        e.preventDefault();
        onMenu(e.clientX, e.clientY);
      }}
      onDragStart={(e) => {
        e.dataTransfer.setData("text/x-sekme", s.id);
        e.dataTransfer.effectAllowed = "move";
      }}
      onDragOver={(e) => {
        if (e.dataTransfer.types.includes("text/x-sekme")) e.preventDefault();
      }}
      onDrop={(e) => {
        const kaynak = e.dataTransfer.getData("text/x-sekme");
        if (!kaynak) return;
        e.preventDefault();
        d.tasi(kaynak, s.id);
      }}
    >
      {s.sabit && <span className="sekme-sabit">📌</span>}
      {adlandiriliyor ? (
        <AdGirdisi
          ilk={s.baslik}
          onBitir={(b) => {
            if (b !== null) d.yenidenAdlandir(s.id, b);
            onAdlandir(null);
          }}
        />
      ) : (
        <span className="sekme-baslik">{s.baslik}</span>
      )}
      {s.kirli && <span className="sekme-kirli">●</span>}
      {yerImi > 0 && <span className="sekme-yer-imi">🔖{yerImi}</span>}
      <button
        type="button"
        className="sekme-kapat"
        tabIndex={-1}
        title={arayuzMetin("sekme.kapat")}
        aria-label={arayuzMetin("sekme.kapat")}
        onClick={(e) => {
          e.stopPropagation();
          void d.kapat(s.id);
        }}
      >
        ×
      </button>
    </div>
  );
}

// Enter or leaving the field applies the title (a blank one changes nothing); Escape leaves it as it was.
function AdGirdisi({ ilk, onBitir }: { ilk: string; onBitir(b: string | null): void }) {
  const [deger, setDeger] = useState(ilk);
  const bitti = useRef(false);
  const bitir = (b: string | null) => {
    if (bitti.current) return;
    bitti.current = true;
    onBitir(b);
  };
  return (
    <input
      className="sekme-ad-girdi"
      autoFocus
      value={deger}
      onChange={(e) => setDeger(e.target.value)}
      onClick={(e) => e.stopPropagation()}
      onKeyDown={(e) => {
        e.stopPropagation();
        if (e.key === "Enter") bitir(deger);
        else if (e.key === "Escape") bitir(null);
      }}
      onBlur={() => bitir(deger)}
    />
  );
}

// The welcome tab is the tab area's own; the other kinds' bodies come from their subsystems.
function SekmeGovdesi({ s, gorunur, hedef, d, o }: SekmeGovdesiOzellikleri) {
  const tur = s.tur === "hosgeldin" ? undefined : sekmeTuru(s.tur);
  if (tur?.gizlideKalir) {
    return (
      <div className="sekme-govde" role="tabpanel" hidden={!gorunur} data-sekme-govde={s.id}>
        <tur.govde s={s} gorunur={gorunur} hedef={hedef} d={d} o={o} />
      </div>
    );
  }
  if (!gorunur) return null;
  if (s.tur === "hosgeldin") {
    return (
      <div className="sekme-govde" role="tabpanel" data-sekme-govde={s.id}>
        <HosgeldinSekmesi
          baglantilarYuklendi={o.baglantilarYuklendi}
          baglantilar={o.baglantilar}
          acikBaglantilar={o.acikBaglantilar}
          onYeniWorksheet={() => d.yeniWorksheet({ ornek: true })}
          onDosyaAc={() => void d.dosyaSec()}
          onBaglantiYoneticisi={() => o.cerceve.baglantiYoneticisiAc()}
          onBaglantiSec={(ad) => void o.cerceve.baglantiSec(ad)}
        />
      </div>
    );
  }
  if (tur) {
    return (
      <div className="sekme-govde" role="tabpanel" data-sekme-govde={s.id}>
        <tur.govde s={s} gorunur={gorunur} hedef={hedef} d={d} o={o} />
      </div>
    );
  }
  // A kind whose subsystem registered no body: the tab holds its place and its title.
  return (
    <div className="sekme-govde" role="tabpanel" data-sekme-govde={s.id}>
      <div className="sekme-govde-bos">
        {s.baslik}
        <p>{arayuzMetin("uygulama.bu-surumde-yok")}</p>
      </div>
    </div>
  );
}

interface MenuOzellikleri {
  s: Sekme;
  x: number;
  y: number;
  d: SekmeDenetcisi;
  o: SekmeAlaniOzellikleri;
  sekmeSayisi: number;
  bolmede: boolean;
  onAdlandir(id: string): void;
  onKapat(): void;
}

function SekmeMenusu({ s, x, y, d, o, sekmeSayisi, bolmede, onAdlandir, onKapat }: MenuOzellikleri) {
  useMenuKapat(true, "sekme-menusu", onKapat);
  const oge = (anahtar: string, yap: () => void) => (
    <button
      type="button"
      role="menuitem"
      key={anahtar}
      onClick={() => {
        onKapat();
        yap();
      }}
    >
      {arayuzMetin(anahtar)}
    </button>
  );
  const ogeler = [];
  if (s.tur === "worksheet") {
    ogeler.push(
      oge("sekme.yeniden-adlandir", () => onAdlandir(s.id)),
      oge(s.sabit ? "sekme.sabiti-kaldir" : "sekme.sabitle", () => d.sabitDegistir(s.id)),
      oge("sekme.cogalt", () => d.cogalt(s.id)),
      oge("wsp.ayir", () => void d.ayir(s.id)),
    );
    if (s.yol) ogeler.push(oge("sekme.panelde-goster", () => o.cerceve.paneldeGoster(s.yol!)));
  }
  if (sekmeSayisi >= 2) {
    ogeler.push(bolmede ? oge("bolme.kapat", () => d.bolmeDegistir()) : oge("sekme.bolmede-ac", () => d.bolmedeAc(s.id)));
  }
  if (ogeler.length > 0) ogeler.push(<hr key="ayrac" />);
  ogeler.push(
    oge("sekme.kapat", () => void d.kapat(s.id)),
    oge("sekme.digerlerini", () => void d.topluKapat("digerleri", s.id)),
    oge("sekme.sagdakileri", () => void d.topluKapat("sagdakiler", s.id)),
    oge("sekme.tumunu", () => void d.topluKapat("tumu", s.id)),
  );
  return (
    <div className="sekme-menusu" role="menu" style={{ left: x, top: y }}>
      {ogeler}
    </div>
  );
}

export default SekmeAlani;
