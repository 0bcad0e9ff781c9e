// The Queries panel: the built-in queries and the user's saved ones by category; a click opens one in a new
// worksheet without running it.
import { useCallback, useMemo, useRef, useState } from "react";
import { arayuzMetin, arayuzYereli, onekliMetin } from "../dil/metin";
import { useMenuKapat } from "../ortak/menu-kapat";
import { PanelMenusu } from "./SolPanel";
import {
  GENEL_KATEGORI,
  kategoriGruplari,
  KAYITLI_SORGU_ANAHTARI,
  kayitliSorgulariCoz,
  yeniSorgu,
  type HazirSorgu,
  type KayitliSorgu,
} from "./sorgular";
import { yerelDepo } from "../ayarlar/yerel-depo";

export interface SorgularPaneliOzellikleri {
  onKayitliSorguAc: (sql: string, baslik: string) => void;
  onayIste?: (metin: string) => boolean | Promise<boolean>;
  depo?: Storage | null;
}

type Secili = { tur: "hazir"; sorgu: HazirSorgu } | { tur: "kayitli"; sorgu: KayitliSorgu };

const hazirAdi = (h: HazirSorgu) => onekliMetin("hazir", h.ad);
const kategoriAdi = (k: string) => onekliMetin("kategori", k);
const seciliAdi = (s: Secili) => (s.tur === "hazir" ? hazirAdi(s.sorgu) : s.sorgu.ad);

export default function SorgularPaneli({ onKayitliSorguAc, onayIste, depo = yerelDepo() }: SorgularPaneliOzellikleri) {
  const [kayitli, setKayitli] = useState(() => kayitliSorgulariCoz(depo?.getItem(KAYITLI_SORGU_ANAHTARI) ?? null));
  const [form, setForm] = useState<{ ad: string; kategori: string; sql: string } | null>(null);
  const [menu, setMenu] = useState<{ secili: Secili; x: number; y: number } | null>(null);
  const [adlandirilan, setAdlandirilan] = useState<string | null>(null);

  const yaz = (liste: KayitliSorgu[]) => {
    setKayitli(liste);
    try {
      depo?.setItem(KAYITLI_SORGU_ANAHTARI, JSON.stringify(liste));
    } catch (e) {
      console.error("the saved queries could not be stored:", e);
    }
  };

  const karsilastir = useMemo(() => new Intl.Collator(arayuzYereli()).compare, []);
  const gruplar = kategoriGruplari(kayitli, kategoriAdi, karsilastir);
  const genelAdi = kategoriAdi(GENEL_KATEGORI);

  const menuyuKapat = useCallback(() => setMenu(null), []);
  useMenuKapat(menu !== null, "solpanel-menu", menuyuKapat);

  const sil = async (s: KayitliSorgu) => {
    const metin = arayuzMetin("solpanel.sorgu-sil-onay", s.ad);
    const evet = onayIste ? await onayIste(metin) : window.confirm(metin);
    if (evet) yaz(kayitli.filter((x) => x.id !== s.id));
  };

  const kaydet = () => {
    if (!form) return;
    const s = yeniSorgu(form, genelAdi, Date.now());
    if (!s) return;
    yaz([...kayitli, s]);
    setForm(null);
  };

  const menuKayitli = menu?.secili.tur === "kayitli" ? menu.secili.sorgu : null;

  const kopyala = (sql: string) =>
    void navigator.clipboard?.writeText(sql).catch((e: unknown) => console.error("the clipboard refused:", e));

  return (
    <div className="sorgular-paneli">
      {form ? (
        <form
          className="sorgu-formu"
          onSubmit={(e) => {
            e.preventDefault();
            kaydet();
          }}
        >
          <label>
            {arayuzMetin("solpanel.sorgu-ad")}
            <input value={form.ad} autoFocus onChange={(e) => setForm({ ...form, ad: e.target.value })} />
          </label>
          <label>
            {arayuzMetin("solpanel.sorgu-kategori")}
            <input value={form.kategori} placeholder={genelAdi} onChange={(e) => setForm({ ...form, kategori: e.target.value })} />
          </label>
          <label>
            {arayuzMetin("solpanel.sorgu-sql")}
            <textarea rows={4} value={form.sql} onChange={(e) => setForm({ ...form, sql: e.target.value })} />
          </label>
          <div className="sorgu-formu-dugmeler">
            <button type="button" onClick={() => setForm(null)}>
              {arayuzMetin("ortak.vazgec")}
            </button>
            <button type="submit" disabled={form.ad.trim() === "" || form.sql.trim() === ""}>
              {arayuzMetin("ortak.kaydet")}
            </button>
          </div>
        </form>
      ) : (
        <button type="button" className="sorgu-ekle" onClick={() => setForm({ ad: "", kategori: "", sql: "" })}>
          {"+ " + arayuzMetin("solpanel.sorgu-kaydet")}
        </button>
      )}
      {gruplar.map((g) => (
        <div key={g.kategori} className="sorgu-grubu">
          <div className="sorgu-grup-baslik">{g.baslik}</div>
          {g.hazir.map((h) => (
            <div
              key={"h:" + h.ad}
              className="sorgu-satir"
              role="button"
              tabIndex={0}
              title={h.sql}
              onClick={() => onKayitliSorguAc(h.sql, hazirAdi(h))}
              onKeyDown={(e) => e.key === "Enter" && onKayitliSorguAc(h.sql, hazirAdi(h))}
              onContextMenu={(e) => {
                e.preventDefault();
                setMenu({ secili: { tur: "hazir", sorgu: h }, x: e.clientX, y: e.clientY });
              }}
            >
              <span className="sorgu-ad">{hazirAdi(h)}</span>
              <span className="sorgu-not">{" · " + arayuzMetin("solpanel.hazir-sorgu")}</span>
            </div>
          ))}
          {g.kayitli.map((s) =>
            adlandirilan === s.id ? (
              <AdAlani
                key={s.id}
                ilk={s.ad}
                bitir={(ad) => {
                  setAdlandirilan(null);
                  if (ad !== null && ad.trim() !== "") yaz(kayitli.map((x) => (x.id === s.id ? { ...x, ad: ad.trim() } : x)));
                }}
              />
            ) : (
              <div
                key={s.id}
                className="sorgu-satir"
                role="button"
                tabIndex={0}
                title={s.sql}
                onClick={() => onKayitliSorguAc(s.sql, s.ad)}
                onKeyDown={(e) => e.key === "Enter" && onKayitliSorguAc(s.sql, s.ad)}
                onContextMenu={(e) => {
                  e.preventDefault();
                  setMenu({ secili: { tur: "kayitli", sorgu: s }, x: e.clientX, y: e.clientY });
                }}
              >
                <span className="sorgu-ad">{s.ad}</span>
                <button
                  type="button"
                  className="sorgu-sil"
                  title={arayuzMetin("ortak.sil")}
                  onClick={(e) => {
                    e.stopPropagation();
                    void sil(s);
                  }}
                >
                  ×
                </button>
              </div>
            ),
          )}
        </div>
      ))}
      {menu && (
        <PanelMenusu
          x={menu.x}
          y={menu.y}
          kapat={menuyuKapat}
          ogeler={[
            { anahtar: "solpanel.menu-ac", eylem: () => onKayitliSorguAc(menu.secili.sorgu.sql, seciliAdi(menu.secili)) },
            { anahtar: "solpanel.menu-sql-kopyala", eylem: () => kopyala(menu.secili.sorgu.sql) },
            ...(menuKayitli
              ? [
                  { anahtar: "solpanel.menu-yeniden-adlandir", eylem: () => setAdlandirilan(menuKayitli.id) },
                  { anahtar: "ortak.sil", eylem: () => void sil(menuKayitli) },
                ]
              : []),
          ]}
        />
      )}
    </div>
  );
}

// Enter keeps the name (an empty one keeps the old); Escape or leaving the field cancels.
function AdAlani({ ilk, bitir }: { ilk: string; bitir: (ad: string | null) => void }) {
  const [ad, setAd] = useState(ilk);
  const bitti = useRef(false);
  const son = (deger: string | null) => {
    if (bitti.current) return;
    bitti.current = true;
    bitir(deger);
  };
  return (
    <input
      className="sorgu-ad-alani"
      value={ad}
      autoFocus
      onChange={(e) => setAd(e.target.value)}
      onKeyDown={(e) => {
        if (e.key === "Enter") son(ad);
        else if (e.key === "Escape") son(null);
      }}
      onBlur={() => son(null)}
    />
  );
}
