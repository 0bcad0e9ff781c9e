// The Connections panel: the saved connections by group, with a search, each group's colour and collapse, the
// connections' state, their kept errors, their menus and the keyboard. Every action goes to the frame's hand-outs;
// an open connection's object tree goes into the slot under its row.
import { useCallback, useEffect, useId, useMemo, useRef, useState, type KeyboardEvent, type MouseEvent, type ReactNode } from "react";
import { ortamTipi, yazarakBul, YAZARAK_BUL_BASLANGIC, type YazarakBulDurumu } from "./secici";
import { arayuzDili, arayuzMetin } from "../dil/metin";
import { useMenuKapat } from "../ortak/menu-kapat";
import type { BaglantiKaydi } from "../sekme/arayuz";
import {
  adListesindeDegistir,
  adListesiOku,
  agacGorunur,
  ayniOge,
  baglantiIpucu,
  DEPO_GRUP_KAPALI,
  DEPO_GRUP_ONAYI,
  GRUP_RENK_OLAYI,
  grupBaglanabilir,
  grupEnAzBoyu,
  grupRengi,
  gruplariKur,
  klavyeSirasi,
  RENK_SAYISI,
  renkleriOku,
  renkYaz,
  type PanelOgesi,
} from "./baglanti-listesi";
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

type Menu =
  | { tur: "bos"; x: number; y: number }
  | { tur: "baglanti"; ad: string; x: number; y: number }
  | { tur: "grup"; grup: string; x: number; y: number };

const degistiriciVar = (e: MouseEvent | KeyboardEvent) => e.altKey || e.ctrlKey || e.metaKey || e.shiftKey;

export default function BaglantilarPaneli({
  baglantilar,
  yuklendi,
  acikBaglantilar,
  aktifBaglanti,
  baglaniyor,
  hatalar,
  eylemler,
  aramaIstegi = 0,
  agac,
  depo = yerelDepo(),
}: BaglantilarPaneliOzellikleri) {
  const kimlik = useId();
  const [aramaAcik, setAramaAcik] = useState(false);
  const [aranan, setAranan] = useState("");
  const [kapali, setKapali] = useState(() => adListesiOku(depo, DEPO_GRUP_KAPALI));
  const [renkler, setRenkler] = useState(() => renkleriOku(depo));
  const [onayli, setOnayli] = useState(() => adListesiOku(depo, DEPO_GRUP_ONAYI));
  const [katli, setKatli] = useState<ReadonlySet<string>>(() => new Set());
  const [odak, setOdak] = useState<PanelOgesi | null>(null);
  const [ipucu, setIpucu] = useState<string | null>(null);
  const [menu, setMenu] = useState<Menu | null>(null);
  const yazarak = useRef<YazarakBulDurumu>(YAZARAK_BUL_BASLANGIC);
  const aramaAlani = useRef<HTMLInputElement>(null);
  const liste = useRef<HTMLDivElement>(null);

  const aramaVar = aramaAcik && aranan.trim() !== "";
  const gruplar = useMemo(
    () => gruplariKur(baglantilar, aramaAcik ? aranan : "", arayuzDili()),
    [baglantilar, aramaAcik, aranan],
  );
  const kapaliKume = useMemo(() => new Set(kapali), [kapali]);
  const sira = useMemo(() => klavyeSirasi(gruplar, kapaliKume, aramaVar), [gruplar, kapaliKume, aramaVar]);
  const listelenenler = sira.filter((o): o is { tur: "baglanti"; ad: string } => o.tur === "baglanti");

  // The header's button: open the field, or focus it when it is already open.
  useEffect(() => {
    if (aramaIstegi > 0) setAramaAcik(true);
  }, [aramaIstegi]);
  useEffect(() => {
    if (aramaAcik && aramaIstegi > 0) aramaAlani.current?.focus();
  }, [aramaAcik, aramaIstegi]);

  // The hint of a closed connection's arrow goes by itself.
  useEffect(() => {
    if (ipucu === null) return;
    const z = setTimeout(() => setIpucu(null), IPUCU_SURESI_MS);
    return () => clearTimeout(z);
  }, [ipucu]);

  const menuyuKapat = useCallback(() => setMenu(null), []);

  // A group's colour or confirmation changed (here or in another view of this window): every view repaints.
  useEffect(() => {
    const oku = () => {
      setRenkler(renkleriOku(depo));
      setOnayli(adListesiOku(depo, DEPO_GRUP_ONAYI));
    };
    window.addEventListener(GRUP_RENK_OLAYI, oku);
    return () => window.removeEventListener(GRUP_RENK_OLAYI, oku);
  }, [depo]);
  const grupDegisti = () => window.dispatchEvent(new Event(GRUP_RENK_OLAYI));
  useMenuKapat(menu !== null, "solpanel-menu", menuyuKapat);

  const grupKatla = (grup: string, kapat?: boolean) => {
    const simdi = kapaliKume.has(grup);
    if (kapat !== undefined && kapat === simdi) return;
    setKapali(adListesindeDegistir(depo, DEPO_GRUP_KAPALI, grup));
  };

  const agacKatla = (ad: string) =>
    setKatli((k) => {
      const y = new Set(k);
      if (y.has(ad)) y.delete(ad);
      else y.add(ad);
      return y;
    });

  const okTikla = (ad: string) => {
    if (acikBaglantilar.includes(ad)) agacKatla(ad);
    else setIpucu(ad);
  };

  const listeyeOdaklan = (oge: PanelOgesi | null) => {
    setOdak(oge);
    liste.current?.focus();
  };

  const aramayiKapat = () => {
    setAramaAcik(false);
    setAranan("");
    liste.current?.focus();
  };

  const aramaTusu = (e: KeyboardEvent<HTMLInputElement>) => {
    if (e.key === "Escape") {
      e.preventDefault();
      e.stopPropagation();
      aramayiKapat();
    } else if (e.key === "ArrowDown" || e.key === "Enter") {
      e.preventDefault();
      const ilk = listelenenler[0] ?? null;
      listeyeOdaklan(ilk);
      if (e.key === "Enter" && aramaVar && listelenenler.length === 1 && ilk) eylemler.onBaglantiSec(ilk.ad);
    }
  };

  const listeTusu = (e: KeyboardEvent<HTMLDivElement>) => {
    if (e.target !== e.currentTarget) return;
    const i = sira.findIndex((o) => ayniOge(o, odak));
    const o = i >= 0 ? sira[i]! : null;
    if (e.key === "ArrowDown" || e.key === "ArrowUp") {
      e.preventDefault();
      if (sira.length === 0) return;
      const j = e.key === "ArrowDown" ? (i < 0 ? 0 : Math.min(i + 1, sira.length - 1)) : i < 0 ? 0 : Math.max(i - 1, 0);
      setOdak(sira[j]!);
    } else if (e.key === "Enter") {
      if (!o) return;
      e.preventDefault();
      if (o.tur === "grup") grupKatla(o.grup);
      else eylemler.onBaglantiSec(o.ad);
    } else if ((e.key === "ArrowRight" || e.key === "ArrowLeft") && o?.tur === "grup") {
      e.preventDefault();
      grupKatla(o.grup, e.key === "ArrowLeft");
    } else if (e.key.length === 1 && !e.ctrlKey && !e.metaKey && !e.altKey) {
      const adlar = sira.map((x) => (x.tur === "baglanti" ? x.ad : null));
      const r = yazarakBul(yazarak.current, e.key, performance.now(), adlar, i);
      yazarak.current = r.durum;
      if (r.indeks !== null) {
        e.preventDefault();
        setOdak(sira[r.indeks]!);
      }
    }
  };

  const ogeKimligi = (o: PanelOgesi) => `${kimlik}-${o.tur}-${o.tur === "grup" ? o.grup : o.ad}`;
  const odakKimligi = odak && sira.some((x) => ayniOge(x, odak)) ? ogeKimligi(odak) : undefined;

  const menuAc = (e: MouseEvent, m: Menu) => {
    e.preventDefault();
    e.stopPropagation();
    setMenu(m);
  };

  const baglantiMenusu = (ad: string): PanelMenuOgesi[] => {
    const acik = acikBaglantilar.includes(ad);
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
  };

  const satir = (b: BaglantiKaydi) => {
    const acik = acikBaglantilar.includes(b.ad);
    const agacVar = agacGorunur(b.ad, acikBaglantilar, aktifBaglanti, katli);
    const hata = hatalar[b.ad];
    const durum = baglaniyor === b.ad ? "baglaniyor" : acik ? "bagli" : hata !== undefined ? "hatali" : "kapali";
    const ortam = ortamTipi(b.tip);
    const aktif = aktifBaglanti === b.ad && acik;
    const o: PanelOgesi = { tur: "baglanti", ad: b.ad };
    const okMetni = arayuzMetin(acik ? (agacVar ? "solpanel.agaci-katla" : "solpanel.agaci-ac") : "solpanel.cift-tik-ipucu");
    return (
      <div key={b.ad} className="baglanti-kap" data-ad={b.ad}>
        <div
          id={ogeKimligi(o)}
          className={["baglanti-satiri", aktif ? "aktif" : "", acik ? "acik" : "", ayniOge(o, odak) ? "odakli" : ""]
            .filter(Boolean)
            .join(" ")}
          role="treeitem"
          aria-selected={ayniOge(o, odak)}
          title={baglantiIpucu(b, arayuzMetin("solpanel.cift-tik-baglan"))}
          onClick={() => setOdak(o)}
          onDoubleClick={(e) => {
            if (degistiriciVar(e)) return;
            eylemler.onBaglantiSec(b.ad);
          }}
          onContextMenu={(e) => {
            setOdak(o);
            menuAc(e, { tur: "baglanti", ad: b.ad, x: e.clientX, y: e.clientY });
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
              okTikla(b.ad);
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
        {ipucu === b.ad && (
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
  };

  let icerik: ReactNode;
  if (!yuklendi) icerik = <div className="solpanel-bos">{arayuzMetin("baglanti.yukleniyor")}</div>;
  else if (baglantilar.length === 0) icerik = <div className="solpanel-bos">{arayuzMetin("solpanel.baglanti-yok")}</div>;
  else if (gruplar.length === 0) icerik = <div className="solpanel-bos">{arayuzMetin("solpanel.baglanti-ara-bos")}</div>;
  else
    icerik = gruplar.map((g) => {
      if (g.grup === null) {
        return (
          <div key="\u0000grupsuz" className="baglanti-grubu grupsuz" role="group">
            {g.uyeler.map(satir)}
          </div>
        );
      }
      const grup = g.grup;
      const acikGrup = aramaVar || !kapaliKume.has(grup);
      const baglanabilir = grupBaglanabilir(g.uyeler);
      const o: PanelOgesi = { tur: "grup", grup };
      const agacSayisi = agac ? g.uyeler.filter((b) => agacGorunur(b.ad, acikBaglantilar, aktifBaglanti, katli)).length : 0;
      return (
        <div
          key={"g:" + grup}
          className="baglanti-grubu"
          role="group"
          style={acikGrup ? { minHeight: grupEnAzBoyu(g.uyeler.length, agacSayisi) } : undefined}
        >
          <div
            id={ogeKimligi(o)}
            className={`baglanti-grup-baslik${ayniOge(o, odak) ? " odakli" : ""}`}
            role="treeitem"
            aria-expanded={acikGrup}
            aria-selected={ayniOge(o, odak)}
            data-grup={grup}
            onClick={() => {
              setOdak(o);
              grupKatla(grup);
            }}
            onContextMenu={(e) => {
              setOdak(o);
              menuAc(e, { tur: "grup", grup, x: e.clientX, y: e.clientY });
            }}
          >
            <span className="grup-bant" style={{ background: `var(--grup-${grupRengi(grup, renkler)})` }} />
            <span className="grup-ok" aria-hidden="true">
              {acikGrup ? "▾" : "▸"}
            </span>
            <span className="grup-ad">{grup}</span>
            <span className="grup-sayi">{g.uyeler.length}</span>
            <button
              type="button"
              className="grup-baglan"
              tabIndex={-1}
              disabled={!baglanabilir}
              title={arayuzMetin(baglanabilir ? "solpanel.grup-baglan" : "solpanel.grup-baglan-yalniz-prod")}
              aria-label={arayuzMetin("solpanel.grup-baglan")}
              onClick={(e) => {
                e.stopPropagation();
                eylemler.onGrupBaglan(grup);
              }}
            >
              ⚡
            </button>
          </div>
          {acikGrup && g.uyeler.map(satir)}
        </div>
      );
    });

  const menuGrup = menu?.tur === "grup" ? menu.grup : null;

  return (
    <div
      className="baglantilar-paneli"
      onContextMenu={(e) => {
        // The search field keeps its own editing menu.
        if (e.target instanceof HTMLInputElement) return;
        menuAc(e, { tur: "bos", x: e.clientX, y: e.clientY });
      }}
    >
      {aramaAcik && (
        <div className="baglanti-arama">
          <input
            ref={aramaAlani}
            type="search"
            value={aranan}
            placeholder={arayuzMetin("solpanel.baglanti-ara-yer")}
            aria-label={arayuzMetin("solpanel.baglanti-ara")}
            onChange={(e) => setAranan(e.target.value)}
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
        onKeyDown={listeTusu}
      >
        {icerik}
      </div>
      {menu && menu.tur !== "grup" && (
        <PanelMenusu
          x={menu.x}
          y={menu.y}
          kapat={menuyuKapat}
          ogeler={menu.tur === "bos" ? [{ anahtar: "solpanel.yeni-baglanti", eylem: eylemler.onBaglan }] : baglantiMenusu(menu.ad)}
        />
      )}
      {menu && menuGrup !== null && (
        <div className="solpanel-menu grup-menusu" role="menu" style={{ left: menu.x, top: menu.y }}>
          <div className="grup-menu-baslik">{arayuzMetin("solpanel.grup-renk")}</div>
          <div className="grup-renkleri">
            {Array.from({ length: RENK_SAYISI }, (_, i) => i + 1).map((n) => (
              <button
                key={n}
                type="button"
                role="menuitemradio"
                aria-checked={renkler[menuGrup] === n}
                className="grup-renk-secim"
                title={arayuzMetin("solpanel.grup-renk-no", n)}
                aria-label={arayuzMetin("solpanel.grup-renk-no", n)}
                style={{ background: `var(--grup-${n})` }}
                onClick={() => {
                  renkYaz(depo, menuGrup, n);
                  grupDegisti();
                  menuyuKapat();
                }}
              />
            ))}
          </div>
          <button
            type="button"
            role="menuitemradio"
            aria-checked={renkler[menuGrup] === undefined}
            onClick={() => {
              renkYaz(depo, menuGrup, null);
              grupDegisti();
              menuyuKapat();
            }}
          >
            {arayuzMetin("solpanel.grup-renk-otomatik")}
          </button>
          <hr />
          <button
            type="button"
            role="menuitemcheckbox"
            aria-checked={onayli.includes(menuGrup)}
            onClick={() => {
              adListesindeDegistir(depo, DEPO_GRUP_ONAYI, menuGrup);
              grupDegisti();
              menuyuKapat();
            }}
          >
            {(onayli.includes(menuGrup) ? "✓ " : "") + arayuzMetin("solpanel.grup-onay-iste")}
          </button>
        </div>
      )}
    </div>
  );
}

