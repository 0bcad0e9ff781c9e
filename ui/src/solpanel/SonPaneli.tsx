// The Recent and Favorites panels: recently opened objects, statements and files, and the favourites among them.
// A click opens an entry, the star toggles its favourite; the lists are read again whenever either changes.
import { useCallback, useEffect, useState } from "react";
import type { MesajTuru } from "../bildirim/depo";
import { gitDosyaOku } from "../cagri/sarmalayicilar";
import { arayuzMetin, objeTipiAdi } from "../dil/metin";
import { useMenuKapat } from "../ortak/menu-kapat";
import { hataMetni } from "../hata/aciklama";
import {
  SON_DEGISTI,
  sonAcilandanKaldir,
  sonAcilanlariOku,
  sonAcilanlariTemizle,
  type SonGirdi,
} from "../depolar/son-acilanlar";
import { FAVORI_DEGISTI, favoriDegistir, favoriMi, favorileriOku } from "../depolar/favoriler";
import { PanelMenusu, type PanelMenuOgesi } from "./SolPanel";
import { TIP_IKONLARI } from "../ortak/ikonlar";
import "./icerik.css";
import { yerelDepo } from "../ayarlar/yerel-depo";

export interface SonPaneliOzellikleri {
  tur: "son" | "favori";
  onObjeAc: (owner: string, tip: string, ad: string) => void;
  onSonSqlAc: (sql: string) => void;
  onDosyaAc: (ad: string, icerik: string, yol: string | null) => void;
  onVeriSorgula: (owner: string, tablo: string) => void;
  onDisaAktar: (owner: string, tip?: string | null, ad?: string | null) => void;
  onMesaj: (metin: string, seviye?: MesajTuru) => void;
  // A question with the label of its confirming button; without it the browser's own asks.
  onayIste?: (metin: string, dugme: string) => boolean | Promise<boolean>;
  depo?: Storage | null;
}

const SQL = "SQL";
const DOSYA = "DOSYA";

const IKONLAR = TIP_IKONLARI;

const sqlMi = (g: SonGirdi) => g.tip === SQL || g.sql !== undefined;
const dosyaMi = (g: SonGirdi) => g.tip === DOSYA;
const sonParca = (yol: string) => yol.split("/").filter(Boolean).at(-1) ?? yol;

export function girdiAdi(g: SonGirdi): string {
  return dosyaMi(g) ? sonParca(g.ad) : g.ad;
}

export function girdiIpucu(g: SonGirdi): string {
  if (sqlMi(g)) return g.sql ?? g.ad;
  if (dosyaMi(g)) return `${g.owner} · ${g.ad}`;
  return `${g.owner}.${g.ad} · ${g.tip}`;
}

const anahtar = (g: SonGirdi, i: number) => `${i}:${g.owner}\u0000${g.tip}\u0000${g.ad}`;

export default function SonPaneli({
  tur,
  onObjeAc,
  onSonSqlAc,
  onDosyaAc,
  onVeriSorgula,
  onDisaAktar,
  onMesaj,
  onayIste,
  depo = yerelDepo(),
}: SonPaneliOzellikleri) {
  const [son, setSon] = useState(() => sonAcilanlariOku(depo));
  const [favoriler, setFavoriler] = useState(() => favorileriOku(depo));
  const [menu, setMenu] = useState<{ girdi: SonGirdi; x: number; y: number } | null>(null);

  // Both lists: Recent shows the stars, and either panel may change either list.
  useEffect(() => {
    const oku = () => {
      setSon(sonAcilanlariOku(depo));
      setFavoriler(favorileriOku(depo));
    };
    oku();
    window.addEventListener(SON_DEGISTI, oku);
    window.addEventListener(FAVORI_DEGISTI, oku);
    return () => {
      window.removeEventListener(SON_DEGISTI, oku);
      window.removeEventListener(FAVORI_DEGISTI, oku);
    };
  }, [depo]);

  const menuyuKapat = useCallback(() => setMenu(null), []);
  useMenuKapat(menu !== null, "solpanel-menu", menuyuKapat);

  const ac = (g: SonGirdi) => {
    if (sqlMi(g)) {
      onSonSqlAc(g.sql ?? g.ad);
    } else if (dosyaMi(g)) {
      gitDosyaOku<{ ad?: unknown; icerik?: unknown; yol?: unknown }>(g.owner, g.ad).then(
        (r) =>
          onDosyaAc(
            typeof r?.ad === "string" && r.ad ? r.ad : sonParca(g.ad),
            typeof r?.icerik === "string" ? r.icerik : "",
            typeof r?.yol === "string" ? r.yol : null,
          ),
        (e: unknown) => onMesaj(arayuzMetin("gitpanel.hata", hataMetni(e)), "hata"),
      );
    } else {
      onObjeAc(g.owner, g.tip, g.ad);
    }
  };

  const favoriTersle = (g: SonGirdi) => {
    const yeni = favoriDegistir(g, depo);
    if (yeni) setFavoriler(yeni);
  };

  const kopyala = (metin: string) => {
    const pano = typeof navigator === "undefined" ? undefined : navigator.clipboard;
    if (!pano) return;
    pano.writeText(metin).catch((e: unknown) => onMesaj(hataMetni(e), "hata"));
  };

  const temizle = async () => {
    const metin = arayuzMetin("solpanel.son-temizle-onay", son.length);
    const evet = onayIste ? await onayIste(metin, arayuzMetin("solpanel.listeyi-temizle")) : window.confirm(metin);
    if (evet && sonAcilanlariTemizle(depo)) setSon([]);
  };

  const liste = tur === "son" ? son : favoriler;
  if (liste.length === 0) {
    return <div className="solpanel-bos">{arayuzMetin(tur === "son" ? "solpanel.son-bos" : "solpanel.favori-bos")}</div>;
  }

  const menuOgeleri = (g: SonGirdi): PanelMenuOgesi[] => {
    const fav = favoriMi(favoriler, g);
    const nesne = !sqlMi(g) && !dosyaMi(g);
    return [
      { anahtar: "solpanel.menu-ac", eylem: () => ac(g) },
      ...(nesne && (g.tip === "TABLE" || g.tip === "VIEW")
        ? [{ anahtar: "solpanel.menu-veri", eylem: () => onVeriSorgula(g.owner, g.ad) }]
        : []),
      ...(nesne ? [{ anahtar: "solpanel.menu-disa-aktar", eylem: () => onDisaAktar(g.owner, g.tip, g.ad) }] : []),
      { anahtar: fav ? "solpanel.menu-favori-cikar" : "solpanel.menu-favori-ekle", eylem: () => favoriTersle(g) },
      ...(tur === "son"
        ? [
            {
              anahtar: "solpanel.menu-listeden-kaldir",
              eylem: () => {
                if (sonAcilandanKaldir(g, depo)) setSon(sonAcilanlariOku(depo));
              },
            },
          ]
        : []),
      sqlMi(g)
        ? { anahtar: "solpanel.menu-sql-kopyala", eylem: () => kopyala(g.sql ?? g.ad) }
        : { anahtar: "solpanel.menu-ad-kopyala", eylem: () => kopyala(`${g.owner}.${g.ad}`) },
    ];
  };

  return (
    <div className="son-paneli" data-tur={tur}>
      {liste.map((g, i) => {
        const fav = favoriMi(favoriler, g);
        const tipAdi = sqlMi(g) || dosyaMi(g) ? "" : ` · ${objeTipiAdi(g.tip)}`;
        return (
          <div
            key={anahtar(g, i)}
            className="son-satir"
            role="button"
            tabIndex={0}
            title={girdiIpucu(g)}
            onClick={() => ac(g)}
            onKeyDown={(e) => {
              if (e.key === "Enter") ac(g);
            }}
            onContextMenu={(e) => {
              e.preventDefault();
              setMenu({ girdi: g, x: e.clientX, y: e.clientY });
            }}
          >
            <span className="son-ikon" aria-hidden="true">
              {IKONLAR[dosyaMi(g) ? DOSYA : sqlMi(g) ? SQL : g.tip] ?? "•"}
            </span>
            <span className="son-ad">{girdiAdi(g)}</span>
            <span className="son-not">
              {tipAdi}
              {g.owner ? ` · ${g.owner}` : ""}
            </span>
            <button
              type="button"
              className={fav ? "son-yildiz favori" : "son-yildiz"}
              title={arayuzMetin(fav ? "solpanel.favori-cikar" : "solpanel.favori-ekle")}
              aria-label={arayuzMetin(fav ? "solpanel.favori-cikar" : "solpanel.favori-ekle")}
              aria-pressed={fav}
              onClick={(e) => {
                e.stopPropagation();
                favoriTersle(g);
              }}
            >
              {fav ? "★" : "☆"}
            </button>
          </div>
        );
      })}
      {tur === "son" && (
        <button type="button" className="solpanel-temizle" onClick={() => void temizle()}>
          {arayuzMetin("solpanel.listeyi-temizle")}
        </button>
      )}
      {menu && <PanelMenusu x={menu.x} y={menu.y} kapat={menuyuKapat} ogeler={menuOgeleri(menu.girdi)} />}
    </div>
  );
}
