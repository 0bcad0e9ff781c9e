// The left panel's Git folder: a file tree over one project's working folder with the files' Git status, by
// folder or by type, a filter over every file, and the file work of its context menu (open, create, rename,
// delete, stage, diff, history, revert, deploy as a script). It reads only when asked; it has no timer. The state
// and the work are `GitPaneliDenetcisi`'s (panel-denetci.ts); this draws them and wires the window's events.
import { useEffect, useLayoutEffect, useMemo, useRef, useState, useSyncExternalStore, type KeyboardEvent, type MouseEvent, type ReactNode } from "react";
import { createPortal } from "react-dom";
import {
  gitDiff,
  gitDosyaDurumlari,
  gitDosyaGecmisi,
  gitDosyaGeriAl,
  gitDosyaGoster,
  gitDosyaOku,
  gitDosyaOlustur,
  gitDosyaSil,
  gitDosyaYenidenAdlandir,
  gitKlasorListele,
  gitStage,
  gitTumDosyalar,
} from "../cagri/sarmalayicilar";
import { macMi } from "../ayarlar/platform";
import { arayuzMetin, arayuzYereli } from "../dil/metin";
import { useMenuKapat } from "../ortak/menu-kapat";
import { OnayDiyalogu } from "../ortak/OnayDiyalogu";
import { useKatmanKacisi } from "../ortak/katman-yigini";
import type { GitProjeKaydi } from "./model";
import { dosyaAdi, grupEtiketi, klasorRozetleri, projeSec, yolDurumu } from "./panel";
import {
  GitPaneliDenetcisi,
  satirlariKur,
  type AdDiyalogu,
  type PanelCagrilari,
  type PanelDurumu,
  type PanelMenuOgesi,
  type PanelMesaji,
  type Satir,
} from "./panel-denetci";
import { FiltreKutusu } from "./FiltreKutusu";
import { SanalListe } from "../ortak/SanalListe";
import { TembelDiff } from "./TembelDiff";
import "./git.css";

export type { PanelMesaji };

export interface GitPaneliOzellikleri {
  projeler: readonly GitProjeKaydi[];
  aktifBaglanti: string | null;
  prod: boolean;
  // Changes whenever any project's status summary changes.
  yenileAnahtari: string;
  // The absolute path of the active editor tab's file.
  acikDosya: string | null;
  // "Show in panel" from an editor tab.
  gosterIstek?: { n: number; yol: string } | null;
  // The panel header's slot for the toolbar.
  aracYeri?: HTMLElement | null;
  onDosyaAc(d: { ad: string; icerik: string; yol: string }): void;
  onBetikAc(baslik: string, sql: string): void;
  onGitSayfasi(proje: string, yol: string | null): void;
  onAyarlar(): void;
  onMesaj: PanelMesaji;
}

const PROJE_ANAHTARI = "gitpanel-proje";
const GORUNUM_ANAHTARI = "gitpanel-gorunum";
const SATIR_BOY = 22;

const oku = (k: string) => {
  try {
    return localStorage.getItem(k);
  } catch {
    return null;
  }
};
const yaz = (k: string, v: string) => {
  try {
    localStorage.setItem(k, v);
  } catch {
    // Storage refused: the choice lasts for this session only.
  }
};

const CAGRILAR: PanelCagrilari = {
  klasorListele: gitKlasorListele,
  dosyaDurumlari: gitDosyaDurumlari,
  tumDosyalar: gitTumDosyalar,
  dosyaOku: gitDosyaOku,
  dosyaOlustur: gitDosyaOlustur,
  dosyaYenidenAdlandir: gitDosyaYenidenAdlandir,
  dosyaSil: gitDosyaSil,
  dosyaGeriAl: gitDosyaGeriAl,
  stage: gitStage,
  diff: gitDiff,
  dosyaGecmisi: gitDosyaGecmisi,
  dosyaGoster: gitDosyaGoster,
};

export function GitPaneli(o: GitPaneliOzellikleri) {
  const oRef = useRef(o);
  oRef.current = o;
  const filtreRef = useRef<HTMLInputElement>(null);
  const [d] = useState(
    () =>
      new GitPaneliDenetcisi(
        {
          cagri: CAGRILAR,
          mesaj: (m, t) => oRef.current.onMesaj(m, t),
          dosyaAc: (x) => oRef.current.onDosyaAc(x),
          betikAc: (baslik, sql) => oRef.current.onBetikAc(baslik, sql),
          gitSayfasi: (proje, yol) => oRef.current.onGitSayfasi(proje, yol),
          filtreOdak: () => filtreRef.current?.focus(),
          pano: () => navigator.clipboard,
        },
        oku(GORUNUM_ANAHTARI) === "tur" ? "tur" : "klasor",
      ),
  );
  const g = useSyncExternalStore(d.dinle, d.anlik);
  const [secilenAd, setSecilenAd] = useState(() => oku(PROJE_ANAHTARI));
  const proje = projeSec(o.projeler, secilenAd, o.aktifBaglanti);
  d.proje = proje ? { ad: proje.ad, klasor: proje.klasor_yolu } : null;
  const [menu, setMenu] = useState<{ x: number; y: number; satir: Satir } | null>(null);
  const listeRef = useRef<HTMLDivElement>(null);
  const kokRef = useRef<HTMLDivElement>(null);
  // Below 240 pixels two toolbar buttons move into a "⋯" menu.
  const [dar, setDar] = useState(false);
  const [digerMenu, setDigerMenu] = useState<{ x: number; y: number } | null>(null);
  const { onay, diff, gecmis, degisenDeploy } = g;

  const deployBaglami = () => ({ baglanti: oRef.current.aktifBaglanti, prod: oRef.current.prod });

  const klasorAnahtari = proje ? `${proje.ad}\u0000${proje.klasor_yolu}` : "";
  useEffect(() => d.projeDegisti(), [d, klasorAnahtari]);
  const tumGerekli = g.gorunum === "tur" || g.filtre.trim() !== "";
  useEffect(() => d.tumGerekirseOku(), [d, tumGerekli, g.tumDosyalar]);
  useEffect(() => d.durumTazele(), [d, o.yenileAnahtari]);
  useEffect(() => {
    const kaydedildi = () => d.durumTazele();
    const odak = () => d.odaklandi();
    window.addEventListener("talbr-dosya-kaydedildi", kaydedildi);
    window.addEventListener("focus", odak);
    return () => {
      window.removeEventListener("talbr-dosya-kaydedildi", kaydedildi);
      window.removeEventListener("focus", odak);
    };
  }, [d]);

  const rozetler = useMemo(() => klasorRozetleri(g.durumlar), [g.durumlar]);
  // Drawn again only when what the rows come from changes, not on a selection.
  const { filtre, tumDosyalar, gorunum, acikGruplar, klasorler, acik } = g;
  const satirlar = useMemo(
    () => satirlariKur({ filtre, tumDosyalar, gorunum, acikGruplar, klasorler, acik }, proje !== null),
    [filtre, tumDosyalar, gorunum, acikGruplar, klasorler, acik, proje],
  );

  // A row scrolled into the middle once it is listed.
  const kaydir = g.kaydir;
  useLayoutEffect(() => {
    if (!kaydir) return;
    const i = satirlar.findIndex((s) => s.yol === kaydir.yol && s.tur !== "kok" && s.tur !== "yukleniyor");
    const el = listeRef.current?.querySelector<HTMLElement>(".sanal-liste");
    if (i < 0 || !el) return;
    const ust = i * SATIR_BOY;
    // Into the middle, unless a key moved it within the view.
    if (kaydir.n >= 0 || ust < el.scrollTop || ust + SATIR_BOY > el.scrollTop + el.clientHeight)
      el.scrollTop = Math.max(0, ust - el.clientHeight / 2);
    el.dispatchEvent(new Event("scroll"));
    d.kaydirildi();
  }, [d, kaydir, satirlar]);

  const tus = (e: KeyboardEvent<HTMLDivElement>) => {
    if (d.tus(e.key, satirlar)) e.preventDefault();
  };

  useEffect(() => {
    const dinle = (e: Event) => d.panelde((e as CustomEvent<{ yol?: unknown }>).detail?.yol as string | null);
    window.addEventListener("talbr-git-panelde-goster", dinle);
    return () => window.removeEventListener("talbr-git-panelde-goster", dinle);
  }, [d]);
  const sonGoster = useRef<number | null>(null);
  useEffect(() => {
    const istek = o.gosterIstek;
    if (!istek || istek.n === sonGoster.current || !proje) return;
    sonGoster.current = istek.n;
    d.panelde(istek.yol);
  }, [d, o.gosterIstek, proje]);

  useEffect(() => {
    const el = kokRef.current;
    if (!el || typeof ResizeObserver === "undefined") return;
    const r = new ResizeObserver(() => setDar(el.getBoundingClientRect().width < 240));
    r.observe(el);
    return () => r.disconnect();
  }, [proje !== null]);

  // ---- view ----
  if (!proje) {
    return (
      <div className="git-panel git-panel-bos">
        <p>{arayuzMetin("gitpanel.repo-yok")}</p>
        <button type="button" onClick={o.onAyarlar}>
          {arayuzMetin("gitpanel.ayarlardan-sec")}
        </button>
      </div>
    );
  }

  const arac = <PanelAraclari d={d} dar={dar} acikDosya={o.acikDosya} digerAc={setDigerMenu} />;
  const satirBaglami: SatirBaglami = {
    g,
    d,
    satirlar,
    rozetler,
    proje,
    projeler: o.projeler,
    projeSecildi: (ad) => {
      yaz(PROJE_ANAHTARI, ad);
      setSecilenAd(ad);
    },
    menuAc: (s, x, y) => setMenu({ x, y, satir: s }),
  };

  return (
    <div className="git-panel" data-git-panel={proje.ad} ref={kokRef}>
      {o.aracYeri ? createPortal(arac, o.aracYeri) : arac}
      <div className="git-panel-ust">
        <FiltreKutusu
          ref={filtreRef}
          deger={g.filtre}
          etiket={arayuzMetin("gitpanel.filtre")}
          onDegis={(f) => d.filtreAyarla(f)}
          onAsagi={() => listeRef.current?.focus()}
        />
        <div className="git-panel-gorunum" role="group" aria-label={arayuzMetin("gitpanel.gorunum")}>
          {(["klasor", "tur"] as const).map((gor) => (
            <button
              key={gor}
              type="button"
              aria-pressed={g.gorunum === gor}
              onClick={() => {
                d.gorunumSec(gor);
                yaz(GORUNUM_ANAHTARI, gor);
              }}
            >
              {arayuzMetin(`gitpanel.gorunum-${gor}`)}
            </button>
          ))}
        </div>
      </div>
      <div className="git-panel-liste" ref={listeRef} role="tree" tabIndex={0} onKeyDown={tus}>
        {g.kokHata !== null ? (
          <div className="git-bos-satir">
            <p className="git-uyari">{g.kokHata}</p>
            <button type="button" onClick={o.onAyarlar}>
              {arayuzMetin("gitpanel.ayarlardan-sec")}
            </button>
          </div>
        ) : (
          <>
            <SanalListe satirlar={satirlar} boy={SATIR_BOY} ciz={(s) => panelSatiri(s, satirBaglami)} enFazla={listeRef.current?.clientHeight || 600} />
            {g.filtre.trim() !== "" && g.tumDosyalar !== null && satirlar.length === 1 && <div className="git-bos-satir">{arayuzMetin("gitpanel.eslesme-yok")}</div>}
          </>
        )}
      </div>

      {menu && <BaglamMenusu x={menu.x} y={menu.y} onKapat={() => setMenu(null)} ogeler={d.menuOgeleri(menu.satir, satirlar, deployBaglami)} />}
      {digerMenu && (
        <BaglamMenusu
          x={digerMenu.x}
          y={digerMenu.y}
          onKapat={() => setDigerMenu(null)}
          ogeler={[
            { anahtar: "gitpanel.daralt", yap: d.daralt },
            { anahtar: "gitpanel.acik-dosyayi-goster", yap: () => d.panelde(o.acikDosya) },
          ]}
        />
      )}
      {g.adDiyalogu && (
        <AdDiyaloguGorunumu
          d={g.adDiyalogu}
          onDegis={(metin) => d.adMetni(metin)}
          onOnayla={() => void d.adOnayla()}
          onVazgec={() => d.adDiyaloguAc(null)}
        />
      )}
      {onay && <OnayDiyalogu baslik={onay.baslik} mesaj={onay.mesaj} dugmeler={onay.dugmeler} onVazgec={() => d.onayKapat()} />}
      {diff && (
        <GenisDiyalog baslik={`${arayuzMetin("git.diff-baslik")} — ${diff.yol}`} onKapat={() => d.diffKapat()}>
          <TembelDiff
            eski={diff.eski}
            yeni={diff.yeni}
            durum={g.durumlar.get(diff.yol) === "yeni" ? "yeni" : g.durumlar.get(diff.yol) === "silindi" ? "silindi" : null}
            solEtiket="HEAD"
            sagEtiket={arayuzMetin("gitpanel.calisma-kopyasi")}
            tema={document.documentElement.getAttribute("data-tema") === "koyu" ? "koyu" : "acik"}
            boy={420}
          />
        </GenisDiyalog>
      )}
      {gecmis && <GecmisDiyalogu gecmis={gecmis} onKapat={() => d.gecmisKapat()} />}
      {degisenDeploy && (
        <DegisenDeployDiyalogu
          d={d}
          degisen={degisenDeploy}
          baglanti={o.aktifBaglanti}
          onDeploy={() => d.degisenSecilenleriDeploy(deployBaglami())}
        />
      )}
    </div>
  );
}

// The toolbar: refresh, collapse, show the open file, deploy the changed files; in a narrow panel collapse and
// show go into the "⋯" menu.
function PanelAraclari({ d, dar, acikDosya, digerAc }: { d: GitPaneliDenetcisi; dar: boolean; acikDosya: string | null; digerAc(yer: { x: number; y: number }): void }) {
  const aracDugmesi = (anahtar: string, simge: string, yap: () => void) => (
    <button type="button" title={arayuzMetin(anahtar)} aria-label={arayuzMetin(anahtar)} onClick={yap}>
      {simge}
    </button>
  );
  return (
    <div className="git-panel-arac">
      {aracDugmesi("gitpanel.yenile", "⟳", d.tamYenile)}
      {!dar && aracDugmesi("gitpanel.daralt", "⊟", d.daralt)}
      {!dar && aracDugmesi("gitpanel.acik-dosyayi-goster", "◎", () => d.panelde(acikDosya))}
      {aracDugmesi("gitpanel.degisenleri-deploy", "⇪", d.degisenleriDeploy)}
      {dar && (
        <button
          type="button"
          title={arayuzMetin("gitpanel.diger")}
          aria-label={arayuzMetin("gitpanel.diger")}
          onClick={(e) => {
            const r = e.currentTarget.getBoundingClientRect();
            digerAc({ x: r.left, y: r.bottom });
          }}
        >
          ⋯
        </button>
      )}
    </div>
  );
}

interface SatirBaglami {
  g: PanelDurumu;
  d: GitPaneliDenetcisi;
  satirlar: readonly Satir[];
  rozetler: ReadonlyMap<string, string>;
  proje: GitProjeKaydi;
  projeler: readonly GitProjeKaydi[];
  projeSecildi(ad: string): void;
  menuAc(s: Satir, x: number, y: number): void;
}

// One row: the root with the project choice, a "loading" line, a type group, or a folder or file with its status.
function panelSatiri(s: Satir, c: SatirBaglami): ReactNode {
  const { g, d, rozetler, proje } = c;
  const tikla = (e: MouseEvent) => d.tikla(s, { tersle: macMi() ? e.metaKey : e.ctrlKey, shift: e.shiftKey }, c.satirlar);
  const girinti = { paddingLeft: 6 + 14 * s.derinlik + (s.tur === "yukleniyor" ? 16 : 0) };
  if (s.tur === "kok") {
    const r = rozetler.get("");
    return (
      <div key="kok" className="git-p-satir git-p-kok" style={{ paddingLeft: 6 }} title={proje.klasor_yolu}>
        {c.projeler.length > 1 ? (
          <select aria-label={arayuzMetin("gitpanel.proje")} value={proje.ad} onChange={(e) => c.projeSecildi(e.target.value)}>
            {c.projeler.map((p) => (
              <option key={p.ad} value={p.ad}>
                {p.ad}
              </option>
            ))}
          </select>
        ) : (
          <strong>{proje.ad}</strong>
        )}
        <span className="git-satir-alt">{proje.klasor_yolu}</span>
        {r && <span className={`git-p-rozet git-p-durum-${r}`} title={arayuzMetin(`gitpanel.rozet-${r}`)} />}
      </div>
    );
  }
  if (s.tur === "yukleniyor")
    return (
      <div key={`y:${s.yol}`} className="git-p-satir git-soluk" style={girinti}>
        {arayuzMetin("gitpanel.yukleniyor")}
      </div>
    );
  if (s.tur === "grup")
    return (
      <div
        key={s.yol}
        className={`git-p-satir git-p-grup${g.secim.has(s.yol) ? " secili" : ""}`}
        style={girinti}
        role="treeitem"
        data-git-p-grup={s.grup}
        aria-selected={g.secim.has(s.yol)}
        aria-expanded={g.acikGruplar.has(s.grup)}
        onClick={tikla}
      >
        <span className="git-p-ok">{g.acikGruplar.has(s.grup) ? "▾" : "▸"}</span>
        <span className="git-satir-ad">{arayuzMetin(grupEtiketi(s.grup))}</span>
        <span className="git-soluk">{s.sayi}</span>
      </div>
    );
  const durum = s.tur === "dosya" ? yolDurumu(s.yol, g.durumlar) : yolDurumu(s.yol, g.durumlar) === "yoksayilan" ? "yoksayilan" : (rozetler.get(s.yol) ?? null);
  const rozet = s.tur === "klasor" && durum && durum !== "yoksayilan" ? durum : null;
  return (
    <div
      key={`${s.tur}:${s.yol}`}
      role="treeitem"
      aria-selected={g.secim.has(s.yol)}
      aria-expanded={s.tur === "klasor" ? g.acik.has(s.yol) : undefined}
      className={`git-p-satir${g.secim.has(s.yol) ? " secili" : ""}${durum ? ` git-p-durum-${durum}` : ""}`}
      data-git-p-yol={s.yol}
      data-git-p-durum={durum ?? undefined}
      style={girinti}
      title={s.yol}
      onClick={tikla}
      onContextMenu={(e) => {
        e.preventDefault();
        d.menuAcildi(s.yol);
        c.menuAc(s, e.clientX, e.clientY);
      }}
    >
      <span className="git-p-ok">{s.tur === "klasor" ? (g.acik.has(s.yol) ? "▾" : "▸") : ""}</span>
      <span className="git-satir-ad">{s.ad}</span>
      {s.alt !== undefined && <span className="git-satir-alt">{s.alt}</span>}
      {rozet && <span className={`git-p-rozet git-p-durum-${rozet}`} title={arayuzMetin(`gitpanel.rozet-${rozet}`)} />}
    </div>
  );
}

function GecmisDiyalogu({ gecmis, onKapat }: { gecmis: NonNullable<PanelDurumu["gecmis"]>; onKapat(): void }) {
  return (
    <GenisDiyalog baslik={arayuzMetin("gitpanel.gecmis-baslik", dosyaAdi(gecmis.yol))} onKapat={onKapat}>
      {gecmis.girdiler === null ? (
        <div className="git-bos-satir">{arayuzMetin("gitpanel.yukleniyor")}</div>
      ) : gecmis.girdiler.length === 0 ? (
        <div className="git-bos-satir">{arayuzMetin("gitpanel.gecmis-yok")}</div>
      ) : (
        <table className="git-gecmis">
          <tbody>
            {gecmis.girdiler.map((g, i) => {
              const x = (typeof g === "object" && g !== null ? g : {}) as { oid?: unknown; zaman?: unknown; yazar?: unknown; ozet?: unknown };
              const oid = String(x.oid ?? "");
              return (
                <tr key={oid || i}>
                  <td title={oid} className="git-kod">
                    {oid.slice(0, 8)}
                  </td>
                  <td>{typeof x.zaman === "number" ? new Date(x.zaman * 1000).toLocaleString(arayuzYereli()) : ""}</td>
                  <td>{String(x.yazar ?? "")}</td>
                  <td>{String(x.ozet ?? "")}</td>
                </tr>
              );
            })}
          </tbody>
        </table>
      )}
    </GenisDiyalog>
  );
}

function DegisenDeployDiyalogu({
  d,
  degisen,
  baglanti,
  onDeploy,
}: {
  d: GitPaneliDenetcisi;
  degisen: NonNullable<PanelDurumu["degisenDeploy"]>;
  baglanti: string | null;
  onDeploy(): void;
}) {
  return (
    <GenisDiyalog baslik={arayuzMetin("gitpanel.degisenleri-deploy")} onKapat={() => d.degisenDeployKapat()}>
      <p>{arayuzMetin("gitpanel.degisen-aciklama", baglanti ?? "—")}</p>
      <div className="git-deploy-liste">
        {degisen.yollar.map((y) => (
          <label key={y} className="git-satir">
            <input type="checkbox" checked={degisen.secili.has(y)} onChange={() => d.degisenSecimi(y)} />
            <span className="git-satir-ad">{y}</span>
          </label>
        ))}
      </div>
      <div className="onay-dugmeler">
        <button type="button" className="birincil" disabled={degisen.secili.size === 0} onClick={onDeploy}>
          {arayuzMetin("gitpanel.deploy-secilenler")}
        </button>
      </div>
    </GenisDiyalog>
  );
}

function BaglamMenusu({ x, y, ogeler, onKapat }: { x: number; y: number; ogeler: PanelMenuOgesi[]; onKapat(): void }) {
  const ref = useRef<HTMLDivElement>(null);
  const [yer, setYer] = useState({ x, y });
  useMenuKapat(true, "git-p-menu", onKapat);
  // Kept inside the window.
  useLayoutEffect(() => {
    const el = ref.current;
    if (!el) return;
    const r = el.getBoundingClientRect();
    setYer({ x: Math.max(0, Math.min(x, window.innerWidth - r.width - 4)), y: Math.max(0, Math.min(y, window.innerHeight - r.height - 4)) });
  }, [x, y]);
  return createPortal(
    <div className="sekme-menusu git-p-menu" role="menu" ref={ref} style={{ left: yer.x, top: yer.y }}>
      {ogeler.map((o) => (
        <button
          key={o.anahtar}
          type="button"
          role="menuitem"
          data-menu={o.anahtar}
          onClick={() => {
            onKapat();
            o.yap();
          }}
        >
          {arayuzMetin(o.anahtar)}
        </button>
      ))}
    </div>,
    document.body,
  );
}

function AdDiyaloguGorunumu({ d, onDegis, onOnayla, onVazgec }: { d: AdDiyalogu; onDegis(m: string): void; onOnayla(): void; onVazgec(): void }) {
  useKatmanKacisi(onVazgec);
  const baslik = arayuzMetin(d.tur === "dosya" ? "gitpanel.yeni-dosya" : d.tur === "klasor" ? "gitpanel.yeni-klasor" : "gitpanel.adlandir");
  return createPortal(
    <div className="palet-fon" onMouseDown={(e) => e.target === e.currentTarget && onVazgec()}>
      <div className="onay-diyalogu git-ad-diyalogu" role="dialog" aria-modal="true" aria-label={baslik}>
        <h2>{baslik}</h2>
        <label>
          <span className="git-soluk">{d.ust ? `${d.ust}/` : arayuzMetin("gitpanel.kok")}</span>
          <input
            autoFocus
            value={d.metin}
            onChange={(e) => onDegis(e.target.value)}
            onKeyDown={(e) => {
              if (e.key === "Enter") {
                e.preventDefault();
                onOnayla();
              }
            }}
          />
        </label>
        <div className="onay-dugmeler">
          <button type="button" className="birincil" onClick={onOnayla}>
            {arayuzMetin("ortak.onayla")}
          </button>
          <button type="button" onClick={onVazgec}>
            {arayuzMetin("ortak.vazgec")}
          </button>
        </div>
      </div>
    </div>,
    document.body,
  );
}

function GenisDiyalog({ baslik, children, onKapat }: { baslik: string; children: ReactNode; onKapat(): void }) {
  useKatmanKacisi(onKapat);
  return createPortal(
    <div className="palet-fon" onMouseDown={(e) => e.target === e.currentTarget && onKapat()}>
      <div className="onay-diyalogu git-genis-diyalog" role="dialog" aria-modal="true" aria-label={baslik}>
        <h2>{baslik}</h2>
        {children}
        <div className="onay-dugmeler">
          <button type="button" onClick={onKapat}>
            {arayuzMetin("git.hata-kapat")}
          </button>
        </div>
      </div>
    </div>,
    document.body,
  );
}

export default GitPaneli;
