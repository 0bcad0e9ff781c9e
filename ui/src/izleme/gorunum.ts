// The Instance Viewer's view state: the controller with the program's calls, the subscriptions, the menu and the
// details dialog, and what the cards draw, derived from the controller's state. The view's pieces only draw it.
import { useEffect, useLayoutEffect, useMemo, useRef, useState, useSyncExternalStore, type MouseEvent as TepkiFare } from "react";
import { ayarDinle, ayarlar } from "../ayarlar/depo";
import {
  dbaAlertLog,
  dbaJoblar,
  dbaLongops,
  dbaOzet,
  dbaTablespace,
  izlemeBaslat,
  izlemeDurdur,
  izlemeDurum,
  izlemeLisansliSorgu,
  izlemeOzet,
  izlemeSeri,
  izlemeSqlMetni,
  izlemeTop,
  sqlDetay,
} from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import { IzlemeDenetcisi, type IzlemeCagrilari, type IzlemeDurumu } from "./denetci";
import { goreceliZaman, type ZamanKelimeleri } from "./grafik-hesap";
import { ashSerisi, dikkatListesi, gb, metin, oranKartlari, sayi, seriCoz, sinifSerileri, topSirala, topSqlCoz, turet, type Hucreler } from "./turetilen";


export type SqlAcKipi = "plan" | "tuning";

export interface InstanceViewerOzellikleri {
  aktifBaglanti: string;
  prodMu: boolean;
  onMesaj(m: string, tur?: "hata" | "uyari" | "bilgi" | "durum"): void;
  onGorunum?(id: string): void;
  onSqlAc?(metin: string, sqlId: string, kip?: SqlAcKipi): void;
  cagrilar?: Partial<IzlemeCagrilari>;
  sqlDetayi?: (b: string, id: string) => Promise<Hucreler | null>;
}

const CAGRILAR: Omit<IzlemeCagrilari, "mesaj"> = {
  durum: (b) => izlemeDurum(b),
  baslat: (b, a, g) => izlemeBaslat(b, a, g, ayarlar().izlemeBoyutMb),
  durdur: (b) => izlemeDurdur(b),
  seri: (b, d) => izlemeSeri(b, d),
  ozet: (b, d) => izlemeOzet(b, d),
  top: (b, a, z) => izlemeTop(b, a, z),
  sqlMetni: (b, l) => izlemeSqlMetni(b, l),
  sqlDetayi: (b, id) => sqlDetay(b, id),
  lisansli: (b, t) => izlemeLisansliSorgu(b, t),
  longops: (b, s) => dbaLongops(b, s),
  dbaOzet: (b) => dbaOzet(b),
  tablespace: (b) => dbaTablespace(b),
  joblar: (b) => dbaJoblar(b),
  alert: (b, a, n) => dbaAlertLog(b, a, n),
  ayarlar: () => ({ aralikSn: ayarlar().izlemeAralikSn, saklamaGun: ayarlar().izlemeSaklamaGun }),
  hataMetni,
  metin: arayuzMetin,
  simdiMs: () => Date.now(),
};

export type MenuHedefi = "oturumlar" | "sql" | null;
export interface Menu {
  x: number;
  y: number;
  hedef: MenuHedefi;
  deger: string | null;
  sql: { id: string; metin: string } | null;
}

export function useIvGorunum(p: InstanceViewerOzellikleri) {
  const pRef = useRef(p);
  pRef.current = p;
  const [d] = useState(
    () =>
      new IzlemeDenetcisi({
        ...CAGRILAR,
        mesaj: (m) => pRef.current.onMesaj(m, "hata"),
        ...(p.sqlDetayi ? { sqlDetayi: p.sqlDetayi } : {}),
        ...p.cagrilar,
      }),
  );
  const g: IzlemeDurumu = useSyncExternalStore(d.dinle, d.anlik);
  const ayar = useSyncExternalStore(ayarDinle, ayarlar);
  useEffect(() => d.baglantiAyarla(p.aktifBaglanti), [d, p.aktifBaglanti]);
  useEffect(() => () => d.kapat(), [d]);

  // The draw time: from a series result's arrival to the end of the layout that shows it.
  const [cizim, setCizim] = useState<number | null>(null);
  const sonGelen = useRef<number | null>(null);
  useLayoutEffect(() => {
    if (g.seriGeldi !== null && g.seriGeldi !== sonGelen.current) {
      sonGelen.current = g.seriGeldi;
      setCizim(Date.now() - g.seriGeldi);
    }
  }, [g.seriGeldi]);

  const [menu, setMenu] = useState<Menu | null>(null);
  const [ayrinti, setAyrinti] = useState<"sql" | "oturumlar" | null>(null);
  useEffect(() => {
    const tus = (e: KeyboardEvent) => {
      if (e.key !== "Escape") return;
      setMenu(null);
      setAyrinti(null);
    };
    const tik = () => setMenu(null);
    window.addEventListener("keydown", tus);
    window.addEventListener("click", tik);
    return () => {
      window.removeEventListener("keydown", tus);
      window.removeEventListener("click", tik);
    };
  }, []);

  const seri = useMemo(() => seriCoz(g.seri), [g.seri]);
  const t = useMemo(() => turet(seri), [seri]);
  const siniflar = useMemo(() => sinifSerileri(seri), [seri]);
  const oturumSerileri = useMemo(
    () => [
      { ad: arayuzMetin("iv.aktif-oturum"), renk: "--wc-cpu", degerler: seri.aktif },
      { ad: arayuzMetin("iv.bloklu"), renk: "--wc-conc", degerler: seri.bloklu },
    ],
    [seri],
  );
  const oranlar = useMemo(() => oranKartlari(seri), [seri]);
  const top = useMemo(() => topSqlCoz(g.top), [g.top]);
  const sqller = useMemo(() => topSirala(top.sqller, g.siralama), [top, g.siralama]);
  const canli = useMemo(() => {
    const c = (g.ozet as { canli?: unknown } | null)?.canli;
    return Array.isArray(c) ? (c as Hucreler[]) : [];
  }, [g.ozet]);
  const inst = g.dbaOzet.instance ?? {};
  const sayac = g.dbaOzet.sayaclar ?? {};
  const dikkat = useMemo(
    () => dikkatListesi({ joblar: g.joblar, alert: g.alert, canli, longops: g.longops, invalid: sayi(sayac.INVALID) }),
    [g.joblar, g.alert, canli, g.longops, sayac.INVALID],
  );
  const simdi = Math.floor(Date.now() / 1000);
  const ash = useMemo(() => ashSerisi(g.ash, simdi), [g.ash, Math.floor(simdi / 60)]);
  const kelime: ZamanKelimeleri = { simdi: arayuzMetin("iv.zaman-simdi"), sn: arayuzMetin("ortak.sn"), dk: arayuzMetin("ortak.dk"), sa: arayuzMetin("iv.zaman-sa") };
  const rel = (x: number | null) => (x === null ? "—" : goreceliZaman(simdi - x, kelime));
  const eksenVar = seri.zaman.length >= 2;
  const sakinYaDaBos = arayuzMetin(eksenVar ? "iv.sakin" : "iv.bos");
  const cekirdekEtiketi = t.cekirdek !== null ? arayuzMetin("iv.cpu-cekirdek", t.cekirdek) : "";
  const sgaPga = `SGA ${gb(t.sga)} · PGA ${gb(t.pga)}`;
  const enDolu = sayi(sayac.EN_DOLU_TS);
  const bozuk = sayi(sayac.BOZUK_JOB);
  const invalid = sayi(sayac.INVALID);

  const menuAc = (e: TepkiFare, hedef: MenuHedefi, deger: string | null = null, sql: Menu["sql"] = null) => {
    e.preventDefault();
    e.stopPropagation();
    const alt = sql ? 220 : 120;
    setMenu({ x: Math.min(e.clientX, window.innerWidth - 230), y: Math.min(e.clientY, window.innerHeight - alt), hedef, deger, sql });
  };

  const sqlAc = async (id: string, kip?: "plan" | "tuning") => {
    const m = await d.sqlMetniAl(id);
    if (!m.trim()) {
      p.onMesaj(arayuzMetin("iv.sql-metni-yok", id), "uyari");
      return;
    }
    pRef.current.onSqlAc?.(`-- SQL_ID: ${id}\n${m}`, id, kip);
  };
  const sqlKopyala = async (id: string) => {
    const m = await d.sqlMetniAl(id);
    if (!m.trim()) {
      p.onMesaj(arayuzMetin("iv.sql-metni-yok", id), "uyari");
      return;
    }
    await navigator.clipboard?.writeText(m).catch(() => {});
    p.onMesaj(arayuzMetin("iv.sql-kopyalandi", id), "durum");
  };

  const sqlMetni = (id: string) => metin(g.sqlMetinleri[id]?.METIN);
  const ilkAdet = sqller[0]?.adet ?? 0;

  return {
    p, d, g, ayar, cizim, menu, setMenu, ayrinti, setAyrinti, seri, t, siniflar, oturumSerileri, oranlar, top, sqller, canli, inst, sayac,
    dikkat, simdi, ash, kelime, rel, eksenVar, sakinYaDaBos, cekirdekEtiketi, sgaPga, enDolu, bozuk, invalid, menuAc, sqlAc, sqlKopyala,
    sqlMetni, ilkAdet,
  };
}

export type IvGorunum = ReturnType<typeof useIvGorunum>;
