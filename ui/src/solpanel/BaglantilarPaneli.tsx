// The Connections panel: the saved connections by group, with a search, each group's colour and collapse, the
// connections' state, their kept errors, their menus and the keyboard. Every action goes to the frame's hand-outs;
// an open connection's object tree goes into the slot under its row. The state and the keys are the controller's
// (baglantilar-denetci.ts); this only draws it.
import { useEffect, useId, useMemo, useRef, useState, useSyncExternalStore, type KeyboardEvent, type MouseEvent, type ReactNode } from "react";
import { ortamTipi } from "./secici";
import { arayuzMetin } from "../dil/metin";
import { useMenuKapat } from "../ortak/menu-kapat";
import type { BaglantiKaydi } from "../sekme/arayuz";
import {
  agacGorunur,
  ayniOge,
  baglantiIpucu,
  GRUP_RENK_OLAYI,
  grupBaglanabilir,
  grupEnAzBoyu,
  grupRengi,
  RENK_SAYISI,
  type BaglantiGrubu,
  type PanelOgesi,
} from "./baglanti-listesi";
import {
  BaglantiPaneliDenetcisi,
  panelGorunumu,
  type PanelDurumu,
  type PanelGorunumu,
  type PanelMenusuDurumu,
} from "./baglantilar-denetci";
import { PanelMenusu, type PanelMenuOgesi } from "./SolPanel";
import "./icerik.css";
import { yerelDepo } from "../ayarlar/yerel-depo";

// The frame's hand-outs the panel calls, and the dismissal of a kept error.
export interface BaglantiPaneliEylemleri {
  onBaglan(): void;
  onBaglantiDuzenle(ad: string, hata?: string | null): void;
  onBaglantiCogalt(ad: string): void;
  onBaglantiSil(ad: string): void;
  onBaglantiSec(ad: string): void;
  onBaglantiKes(ad: string): void;
  onBaglantiYenile(ad: string): void;
  onGrupBaglan(grup: string): void;
  onWorksheetAc(ad: string): unknown;
  onMetadataYenile(ad: string): void;
  onHataKapat(ad: string): void;
}

export interface BaglantilarPaneliOzellikleri {
  baglantilar: readonly BaglantiKaydi[];
  yuklendi: boolean;
  acikBaglantilar: readonly string[];
  aktifBaglanti: string | null;
  baglaniyor: string | null;
  hatalar: Readonly<Record<string, string>>;
  eylemler: BaglantiPaneliEylemleri;
  // Each new value opens the search field, or focuses it when it is open (the header's search button).
  aramaIstegi?: number;
  // The object tree of an open connection; `etkinlestir` makes that connection active before a tree action.
  agac?: (ad: string, etkinlestir: () => void) => ReactNode;
  depo?: Storage | null;
}

const IPUCU_SURESI_MS = 2500;

export function BaglantilarBaslikEki({ onAra, onYeni }: { onAra: () => void; onYeni: () => void }) {
  return (
    <>
      <button
        type="button"
        className="solpanel-baslik-dugme"
        title={arayuzMetin("solpanel.baglanti-ara")}
        aria-label={arayuzMetin("solpanel.baglanti-ara")}
        onClick={onAra}
      >
        ⌕
      </button>
      <button
        type="button"
        className="solpanel-baslik-dugme"
        title={arayuzMetin("solpanel.yeni-baglanti")}
        aria-label={arayuzMetin("solpanel.yeni-baglanti")}
        onClick={onYeni}
      >
        +
      </button>
    </>
  );
}

const degistiriciVar = (e: MouseEvent | KeyboardEvent) => e.altKey || e.ctrlKey || e.metaKey || e.shiftKey;


// What the rows draw from: the controller and its state, the frame's connections and hand-outs.
interface Ortam {
  d: BaglantiPaneliDenetcisi;
  g: PanelDurumu;
  o: Omit<BaglantilarPaneliOzellikleri, "baglantilar" | "yuklendi" | "aramaIstegi" | "depo">;
  ogeKimligi(o: PanelOgesi): string;
}

const menuAc = (d: BaglantiPaneliDenetcisi, e: MouseEvent, m: PanelMenusuDurumu) => {
  e.preventDefault();
  e.stopPropagation();
  d.menuAc(m);
};

function baglantiMenusu(ad: string, acik: boolean, eylemler: BaglantiPaneliEylemleri): PanelMenuOgesi[] {
  return [
    { anahtar: "solpanel.yeni-baglanti", eylem: eylemler.onBaglan },
    { anahtar: "solpanel.menu-baglan", eylem: () => eylemler.onBaglantiSec(ad) },
    { anahtar: "solpanel.menu-duzenle", eylem: () => eylemler.onBaglantiDuzenle(ad) },
    { anahtar: "solpanel.menu-worksheet-ac", eylem: () => void eylemler.onWorksheetAc(ad) },
    ...(acik
      ? [
          { anahtar: "solpanel.menu-metadata-yenile", eylem: () => eylemler.onMetadataYenile(ad) },
          { anahtar: "solpanel.menu-baglanti-yenile", eylem: () => eylemler.onBaglantiYenile(ad) },
          { anahtar: "solpanel.menu-baglanti-kes", eylem: () => eylemler.onBaglantiKes(ad) },
        ]
      : []),
    { anahtar: "solpanel.menu-cogalt", eylem: () => eylemler.onBaglantiCogalt(ad) },
    { anahtar: "solpanel.menu-sil", eylem: () => eylemler.onBaglantiSil(ad) },
  ];
}

function BaglantiSatiri({ s, b }: { s: Ortam; b: BaglantiKaydi }) {
  const { d, g } = s;
  const { acikBaglantilar, aktifBaglanti, baglaniyor, hatalar, eylemler, agac } = s.o;
  const acik = acikBaglantilar.includes(b.ad);
  const agacVar = agacGorunur(b.ad, acikBaglantilar, aktifBaglanti, g.katli);
  const hata = hatalar[b.ad];
  const durum = baglaniyor === b.ad ? "baglaniyor" : acik ? "bagli" : hata !== undefined ? "hatali" : "kapali";
  const ortam = ortamTipi(b.tip);
  const aktif = aktifBaglanti === b.ad && acik;
  const o: PanelOgesi = { tur: "baglanti", ad: b.ad };
  const okMetni = arayuzMetin(acik ? (agacVar ? "solpanel.agaci-katla" : "solpanel.agaci-ac") : "solpanel.cift-tik-ipucu");
  return (
    <div className="baglanti-kap" data-ad={b.ad}>
      <div
        id={s.ogeKimligi(o)}
        className={["baglanti-satiri", aktif ? "aktif" : "", acik ? "acik" : "", ayniOge(o, g.odak) ? "odakli" : ""]
          .filter(Boolean)
          .join(" ")}
        role="treeitem"
        aria-selected={ayniOge(o, g.odak)}
        title={baglantiIpucu(b, arayuzMetin("solpanel.cift-tik-baglan"))}
        onClick={() => d.odakla(o)}
        onDoubleClick={(e) => {
          if (degistiriciVar(e)) return;
          eylemler.onBaglantiSec(b.ad);
        }}
        onContextMenu={(e) => {
          d.odakla(o);
          menuAc(d, e, { tur: "baglanti", ad: b.ad, x: e.clientX, y: e.clientY });
        }}
      >
        <button
          type="button"
          className="baglanti-ok"
          tabIndex={-1}
          aria-expanded={acik ? agacVar : undefined}
          title={okMetni}
          aria-label={okMetni}
          onClick={(e) => {
            e.stopPropagation();
            d.okTikla(b.ad, acik);
          }}
          onDoubleClick={(e) => e.stopPropagation()}
        >
          {agacVar ? "▾" : "▸"}
        </button>
        <span
          className={`baglanti-nokta ${durum === "kapali" ? "" : durum} tip-${b.tip ?? "yok"}`}
          role="img"
          aria-label={durum === "hatali" ? arayuzMetin("solpanel.baglanamadi") : arayuzMetin(`nokta.${durum}`)}
        />
        <span className="baglanti-ad">{b.ad}</span>
        {ortam && <span className={`ortam-rozet ortam-${ortam}`}>{arayuzMetin(`ortam.${ortam}`)}</span>}
        {aktif && <span className="baglanti-bagli">{` · ${arayuzMetin("solpanel.bagli")}`}</span>}
        {acik && (
          <button
            type="button"
            className="baglanti-tazele"
            tabIndex={-1}
            title={arayuzMetin("solpanel.menu-metadata-yenile")}
            aria-label={arayuzMetin("solpanel.menu-metadata-yenile")}
            onClick={(e) => {
              e.stopPropagation();
              eylemler.onMetadataYenile(b.ad);
            }}
            onDoubleClick={(e) => e.stopPropagation()}
          >
            ⟳
          </button>
        )}
      </div>
      {g.ipucu === b.ad && (
        <div className="baglanti-ipucu" role="status">
          {arayuzMetin("solpanel.cift-tik-ipucu")}
        </div>
      )}
      {hata !== undefined && (
        <div className="baglanti-hata" role="alert">
          <span className="baglanti-hata-metin">
            {arayuzMetin("solpanel.baglanamadi")}: {hata}
          </span>
          <button type="button" tabIndex={-1} onClick={() => eylemler.onBaglantiDuzenle(b.ad, hata)}>
            {arayuzMetin("solpanel.hata-duzenle")}
          </button>
          <button
            type="button"
            tabIndex={-1}
            title={arayuzMetin("ortak.kapat")}
            aria-label={arayuzMetin("ortak.kapat")}
            onClick={() => eylemler.onHataKapat(b.ad)}
          >
            ×
          </button>
        </div>
      )}
      {agacVar && agac && (
        <div className="baglanti-agac">
          {agac(b.ad, () => {
            if (aktifBaglanti !== b.ad) eylemler.onBaglantiSec(b.ad);
          })}
        </div>
      )}
    </div>
  );
}

function Grup({ s, v, grup }: { s: Ortam; v: PanelGorunumu; grup: BaglantiGrubu }) {
  const { d, g } = s;
  const { acikBaglantilar, aktifBaglanti, eylemler, agac } = s.o;
  const satirlar = (acikGrup: boolean) => acikGrup && grup.uyeler.map((b) => <BaglantiSatiri key={b.ad} s={s} b={b} />);
  if (grup.grup === null) {
    return (
      <div className="baglanti-grubu grupsuz" role="group">
        {satirlar(true)}
      </div>
    );
  }
  const ad = grup.grup;
  const acikGrup = v.aramaVar || !v.kapaliKume.has(ad);
  const baglanabilir = grupBaglanabilir(grup.uyeler);
  const o: PanelOgesi = { tur: "grup", grup: ad };
  const agacSayisi = agac ? grup.uyeler.filter((b) => agacGorunur(b.ad, acikBaglantilar, aktifBaglanti, g.katli)).length : 0;
  return (
    <div
      className="baglanti-grubu"
      role="group"
      style={acikGrup ? { minHeight: grupEnAzBoyu(grup.uyeler.length, agacSayisi) } : undefined}
    >
      <div
        id={s.ogeKimligi(o)}
        className={`baglanti-grup-baslik${ayniOge(o, g.odak) ? " odakli" : ""}`}
        role="treeitem"
        aria-expanded={acikGrup}
        aria-selected={ayniOge(o, g.odak)}
        data-grup={ad}
        onClick={() => {
          d.odakla(o);
          d.grupKatla(ad);
        }}
        onContextMenu={(e) => {
          d.odakla(o);
          menuAc(d, e, { tur: "grup", grup: ad, x: e.clientX, y: e.clientY });
        }}
      >
        <span className="grup-bant" style={{ background: `var(--grup-${grupRengi(ad, g.renkler)})` }} />
        <span className="grup-ok" aria-hidden="true">
          {acikGrup ? "▾" : "▸"}
        </span>
        <span className="grup-ad">{ad}</span>
        <span className="grup-sayi">{grup.uyeler.length}</span>
        <button
          type="button"
          className="grup-baglan"
          tabIndex={-1}
          disabled={!baglanabilir}
          title={arayuzMetin(baglanabilir ? "solpanel.grup-baglan" : "solpanel.grup-baglan-yalniz-prod")}
          aria-label={arayuzMetin("solpanel.grup-baglan")}
          onClick={(e) => {
            e.stopPropagation();
            eylemler.onGrupBaglan(ad);
          }}
        >
          ⚡
        </button>
      </div>
      {satirlar(acikGrup)}
    </div>
  );
}

// A group's menu: its colour, automatic colour, and whether connecting to it asks first.
function GrupMenusu({ d, g, grup, x, y }: { d: BaglantiPaneliDenetcisi; g: PanelDurumu; grup: string; x: number; y: number }) {
  return (
    <div className="solpanel-menu grup-menusu" role="menu" style={{ left: x, top: y }}>
      <div className="grup-menu-baslik">{arayuzMetin("solpanel.grup-renk")}</div>
      <div className="grup-renkleri">
        {Array.from({ length: RENK_SAYISI }, (_, i) => i + 1).map((n) => (
          <button
            key={n}
            type="button"
            role="menuitemradio"
            aria-checked={g.renkler[grup] === n}
            className="grup-renk-secim"
            title={arayuzMetin("solpanel.grup-renk-no", n)}
            aria-label={arayuzMetin("solpanel.grup-renk-no", n)}
            style={{ background: `var(--grup-${n})` }}
            onClick={() => d.grupRengiYaz(grup, n)}
          />
        ))}
      </div>
      <button type="button" role="menuitemradio" aria-checked={g.renkler[grup] === undefined} onClick={() => d.grupRengiYaz(grup, null)}>
        {arayuzMetin("solpanel.grup-renk-otomatik")}
      </button>
      <hr />
      <button type="button" role="menuitemcheckbox" aria-checked={g.onayli.includes(grup)} onClick={() => d.grupOnayiDegistir(grup)}>
        {(g.onayli.includes(grup) ? "✓ " : "") + arayuzMetin("solpanel.grup-onay-iste")}
      </button>
    </div>
  );
}

export default function BaglantilarPaneli({
  baglantilar,
  yuklendi,
  aramaIstegi = 0,
  depo = yerelDepo(),
  ...o
}: BaglantilarPaneliOzellikleri) {
  const kimlik = useId();
  const eylemRef = useRef(o.eylemler);
  eylemRef.current = o.eylemler;
  const [d] = useState(
    () =>
      new BaglantiPaneliDenetcisi({
        depo,
        sec: (ad) => eylemRef.current.onBaglantiSec(ad),
        grupDegisti: () => window.dispatchEvent(new Event(GRUP_RENK_OLAYI)),
        simdi: () => performance.now(),
      }),
  );
  const g = useSyncExternalStore(d.dinle, d.anlik);
  const aramaAlani = useRef<HTMLInputElement>(null);
  const liste = useRef<HTMLDivElement>(null);
  const v = useMemo(
    () => panelGorunumu({ aramaAcik: g.aramaAcik, aranan: g.aranan, kapali: g.kapali }, baglantilar),
    [baglantilar, g.aramaAcik, g.aranan, g.kapali],
  );

  // The header's button: open the field, or focus it when it is already open.
  useEffect(() => {
    if (aramaIstegi > 0) d.aramaAc();
  }, [d, aramaIstegi]);
  useEffect(() => {
    if (g.aramaAcik && aramaIstegi > 0) aramaAlani.current?.focus();
  }, [g.aramaAcik, aramaIstegi]);

  // The hint of a closed connection's arrow goes by itself.
  useEffect(() => {
    if (g.ipucu === null) return;
    const z = setTimeout(() => d.ipucuKapat(), IPUCU_SURESI_MS);
    return () => clearTimeout(z);
  }, [d, g.ipucu]);

  // A group's colour or confirmation changed (here or in another view of this window): every view repaints.
  useEffect(() => {
    const oku = () => d.grupOku();
    window.addEventListener(GRUP_RENK_OLAYI, oku);
    return () => window.removeEventListener(GRUP_RENK_OLAYI, oku);
  }, [d]);
  useMenuKapat(g.menu !== null, "solpanel-menu", d.menuyuKapat);

  const aramayiKapat = () => {
    d.aramayiKapat();
    liste.current?.focus();
  };

  const aramaTusu = (e: KeyboardEvent<HTMLInputElement>) => {
    if (e.key === "Escape") {
      e.preventDefault();
      e.stopPropagation();
      aramayiKapat();
    } else if (e.key === "ArrowDown" || e.key === "Enter") {
      e.preventDefault();
      liste.current?.focus();
      d.aramadanListeye(e.key === "Enter", v);
    }
  };

  const ogeKimligi = (x: PanelOgesi) => `${kimlik}-${x.tur}-${x.tur === "grup" ? x.grup : x.ad}`;
  const odakKimligi = g.odak && v.sira.some((x) => ayniOge(x, g.odak)) ? ogeKimligi(g.odak) : undefined;
  const s: Ortam = { d, g, o, ogeKimligi };

  let icerik: ReactNode;
  if (!yuklendi) icerik = <div className="solpanel-bos">{arayuzMetin("baglanti.yukleniyor")}</div>;
  else if (baglantilar.length === 0) icerik = <div className="solpanel-bos">{arayuzMetin("solpanel.baglanti-yok")}</div>;
  else if (v.gruplar.length === 0) icerik = <div className="solpanel-bos">{arayuzMetin("solpanel.baglanti-ara-bos")}</div>;
  else icerik = v.gruplar.map((x) => <Grup key={x.grup === null ? "\u0000grupsuz" : "g:" + x.grup} s={s} v={v} grup={x} />);

  const menu = g.menu;
  return (
    <div
      className="baglantilar-paneli"
      onContextMenu={(e) => {
        // The search field keeps its own editing menu.
        if (e.target instanceof HTMLInputElement) return;
        menuAc(d, e, { tur: "bos", x: e.clientX, y: e.clientY });
      }}
    >
      {g.aramaAcik && (
        <div className="baglanti-arama">
          <input
            ref={aramaAlani}
            type="search"
            value={g.aranan}
            placeholder={arayuzMetin("solpanel.baglanti-ara-yer")}
            aria-label={arayuzMetin("solpanel.baglanti-ara")}
            onChange={(e) => d.aramaYaz(e.target.value)}
            onKeyDown={aramaTusu}
          />
          <button
            type="button"
            title={arayuzMetin("solpanel.baglanti-ara-kapat")}
            aria-label={arayuzMetin("solpanel.baglanti-ara-kapat")}
            onClick={aramayiKapat}
          >
            ×
          </button>
        </div>
      )}
      <div
        ref={liste}
        className="baglanti-listesi"
        role="tree"
        aria-label={arayuzMetin("solpanel.baglantilar")}
        tabIndex={0}
        aria-activedescendant={odakKimligi}
        onKeyDown={(e) => {
          if (e.target === e.currentTarget && d.listeTusu(e, v)) e.preventDefault();
        }}
      >
        {icerik}
      </div>
      {menu && menu.tur !== "grup" && (
        <PanelMenusu
          x={menu.x}
          y={menu.y}
          kapat={d.menuyuKapat}
          ogeler={
            menu.tur === "bos"
              ? [{ anahtar: "solpanel.yeni-baglanti", eylem: o.eylemler.onBaglan }]
              : baglantiMenusu(menu.ad, o.acikBaglantilar.includes(menu.ad), o.eylemler)
          }
        />
      )}
      {menu?.tur === "grup" && <GrupMenusu d={d} g={g} grup={menu.grup} x={menu.x} y={menu.y} />}
    </div>
  );
}
