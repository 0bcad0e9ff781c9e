// The Instance Viewer: the live dashboard of one connection on the DBA page. Its controller keeps the state and
// the calls; this draws the toolbar, the status row, the cards with their charts, the menu and the details dialog.
import { useEffect, useLayoutEffect, useMemo, useRef, useState, useSyncExternalStore, type MouseEvent as TepkiFare, type ReactNode } from "react";
import { createPortal } from "react-dom";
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
import { goreceliZaman, kisaSayi, type Dilim, type ZamanKelimeleri } from "./grafik-hesap";
import { AlanGrafigi, CubukListesi, MiniGrafik } from "./grafikler";
import {
  aralikEtiketi,
  ashSerisi,
  beklemeler,
  cpuEsigi,
  depolama,
  dikkatListesi,
  gb,
  havuzlar,
  metin,
  oranKartlari,
  sayi,
  seriCoz,
  sinifSerileri,
  sonKirk,
  topSirala,
  topSqlCoz,
  tsEsigi,
  turet,
  type Hucreler,
} from "./turetilen";
import "./izleme.css";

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

const ARALIKLAR = [5, 15, 60, 360] as const;
const YENILEMELER = [1, 2, 5] as const;

type MenuHedefi = "oturumlar" | "sql" | null;
interface Menu {
  x: number;
  y: number;
  hedef: MenuHedefi;
  deger: string | null;
  sql: { id: string; metin: string } | null;
}

const aralikMetni = (dk: number) => {
  const [k, v] = aralikEtiketi(dk);
  return arayuzMetin(k, v);
};

function Kart(p: { sinif: string; baslik?: ReactNode; sag?: ReactNode; durum?: string; testid?: string; onMenu?: (e: TepkiFare) => void; children: ReactNode }) {
  return (
    <section className={`iv-kart ${p.sinif}${p.durum ? ` ${p.durum}` : ""}`} data-testid={p.testid} onContextMenu={p.onMenu}>
      {(p.baslik || p.sag) && (
        <header className="iv-kart-baslik">
          <h3>{p.baslik}</h3>
          {p.sag && <span className="iv-kart-sag">{p.sag}</span>}
        </header>
      )}
      {p.children}
    </section>
  );
}

function Bos({ metin: m }: { metin: string }) {
  return <div className="iv-bos">{m}</div>;
}

export function InstanceViewer(p: InstanceViewerOzellikleri) {
  const pRef = useRef(p);
  pRef.current = p;
  const [d] = useState(
    () =>
      new IzlemeDenetcisi({
        ...CAGRILAR,
        mesaj: (m) => pRef.current.onMesaj(m, "hata"),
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

  const sqlMetniAl = async (id: string): Promise<string> => {
    let m = "";
    try {
      const r = await (p.sqlDetayi ?? sqlDetay)(p.aktifBaglanti, id);
      m = metin(r?.SQL_FULLTEXT);
    } catch {
      /* the cached text serves */
    }
    if (!m.trim()) m = metin(g.sqlMetinleri[id]?.METIN);
    return m;
  };
  const sqlAc = async (id: string, kip?: "plan" | "tuning") => {
    const m = await sqlMetniAl(id);
    if (!m.trim()) {
      p.onMesaj(arayuzMetin("iv.sql-metni-yok", id), "uyari");
      return;
    }
    pRef.current.onSqlAc?.(`-- SQL_ID: ${id}\n${m}`, id, kip);
  };
  const sqlKopyala = async (id: string) => {
    const m = await sqlMetniAl(id);
    if (!m.trim()) {
      p.onMesaj(arayuzMetin("iv.sql-metni-yok", id), "uyari");
      return;
    }
    await navigator.clipboard?.writeText(m).catch(() => {});
    p.onMesaj(arayuzMetin("iv.sql-kopyalandi", id), "durum");
  };

  const sqlMetni = (id: string) => metin(g.sqlMetinleri[id]?.METIN);
  const ilkAdet = sqller[0]?.adet ?? 0;

  return (
    <div className="iv" data-testid="instance-viewer">
      <div className="iv-arac">
        <span className="iv-canli">
          <span className="iv-nokta" aria-hidden="true" />
          {arayuzMetin("iv.canli")}
        </span>
        <span className="iv-dugmeler" role="group">
          {ARALIKLAR.map((a) => (
            <button key={a} type="button" data-aralik={a} aria-pressed={g.dakika === a} className={g.dakika === a ? "secili" : undefined} onClick={() => d.araliAyarla(a)}>
              {aralikMetni(a)}
            </button>
          ))}
        </span>
        <span className="iv-dugmeler" role="group">
          <span className="iv-etiket">{arayuzMetin("iv.yenile")}</span>
          {YENILEMELER.map((s) => (
            <button key={s} type="button" data-yenile={s} aria-pressed={g.yenileSn === s} className={g.yenileSn === s ? "secili" : undefined} onClick={() => d.yenilemeAyarla(s)}>
              {`${s} sn`}
            </button>
          ))}
        </span>
        <span className="iv-not">{arayuzMetin("iv.kayit-not", ayar.izlemeAralikSn)}</span>
        <span className={`iv-lisans${g.lisans ? " acik" : ""}`} title={arayuzMetin("ayar.izleme-lisans")} data-testid="iv-lisans">
          {g.lisans === null ? "" : arayuzMetin("iv.lisans", arayuzMetin(g.lisans ? "iv.acik" : "iv.kapali"))}
        </span>
      </div>
      {g.hata && (
        <div className="iv-hata" role="alert">
          {g.hata}
        </div>
      )}
      <div className="iv-durum-satiri">
        <Kart sinif="iv-durum" testid="iv-instance" onMenu={(e) => menuAc(e, "oturumlar")}>
          <div className="iv-buyuk iv-instance-ad" title={metin(inst.INSTANCE_NAME) || p.aktifBaglanti}>
            ⚡ {metin(inst.INSTANCE_NAME) || p.aktifBaglanti}
            {metin(inst.DATABASE_ROLE) && ` · ${metin(inst.DATABASE_ROLE)}`}
          </div>
          <div className="iv-alt">{[metin(inst.VERSION), cekirdekEtiketi, metin(inst.GUN) ? `${metin(inst.GUN)} g` : ""].filter(Boolean).join(" · ")}</div>
          <div className="iv-alt">{metin(inst.HOST_NAME)}</div>
        </Kart>
        <Kart sinif="iv-durum" testid="iv-aktif" baslik={arayuzMetin("iv.aktif-oturum")} onMenu={(e) => menuAc(e, "oturumlar", String(t.aktif))}>
          <div className="iv-buyuk">
            {t.aktif}
            {t.tumOturum > 0 && <small> / {t.tumOturum}</small>}
          </div>
          <div className="iv-alt">
            {(seri.anlik?.olaylar ?? [])
              .slice(0, 2)
              .map((o) => `${o.adet} ${o.olay}`)
              .join(" · ") || "—"}
          </div>
          {seri.aktif.length >= 2 && <MiniGrafik degerler={sonKirk(seri.aktif)} renk="--wc-cpu" yukseklik={26} />}
        </Kart>
        <Kart sinif="iv-durum" testid="iv-bloklu" baslik={arayuzMetin("iv.bloklu")} durum={t.bloklu > 0 ? "kritik" : undefined} onMenu={(e) => menuAc(e, "oturumlar", String(t.bloklu))}>
          <div className="iv-buyuk">{t.bloklu}</div>
          <div className="iv-alt">{t.bloklu > 0 ? arayuzMetin("iv.bloklu-var", t.bloklu) : arayuzMetin("iv.bloklu-yok")}</div>
        </Kart>
        <Kart sinif="iv-durum" testid="iv-cpu" baslik={arayuzMetin("iv.host-cpu")} durum={cpuEsigi(t.hostCpu)} onMenu={(e) => menuAc(e, null, t.hostCpu === null ? null : `${t.hostCpu}%`)}>
          <div className="iv-buyuk">{t.hostCpu === null ? "—" : `${t.hostCpu}%`}</div>
          <div className="iv-alt">{cekirdekEtiketi}</div>
          {(seri.metrik.os_busy?.length ?? 0) >= 2 && <MiniGrafik degerler={sonKirk(seri.metrik.os_busy)} renk="--wc-uio" yukseklik={26} />}
        </Kart>
        <Kart sinif="iv-durum" testid="iv-bellek" baslik={arayuzMetin("iv.bellek")} onMenu={(e) => menuAc(e, null, t.sga === null ? null : `${gb(t.sga)} GB`)}>
          <div className="iv-buyuk">{t.sga === null && t.pga === null ? "—" : `${gb((t.sga ?? 0) + (t.pga ?? 0))} GB`}</div>
          <div className="iv-alt">{sgaPga}</div>
        </Kart>
        <Kart sinif="iv-durum" testid="iv-ts" baslik={arayuzMetin("iv.en-dolu-ts")} durum={tsEsigi(enDolu)} onMenu={(e) => menuAc(e, null, enDolu === null ? null : `${Math.round(enDolu)}%`)}>
          <div className="iv-buyuk">{enDolu === null ? "—" : `${Math.round(enDolu)}%`}</div>
          <div className="iv-alt">—</div>
        </Kart>
        <Kart sinif="iv-durum" testid="iv-joblar" baslik={arayuzMetin("iv.joblar")} durum={bozuk !== null && bozuk > 0 ? "kritik" : undefined} onMenu={(e) => menuAc(e, null, bozuk === null ? null : String(bozuk))}>
          <div className="iv-buyuk">{bozuk === null ? "—" : bozuk}</div>
          <div className="iv-alt">{arayuzMetin("iv.joblar-alt", invalid === null ? "—" : kisaSayi(invalid))}</div>
        </Kart>
      </div>
      <div className="iv-izgara">
        <Kart
          sinif="genis"
          testid="iv-aktivite"
          baslik={arayuzMetin("iv.top-activity")}
          sag={g.dilim ? arayuzMetin("iv.dilim-secili", rel(g.dilim[0]), rel(g.dilim[1])) : arayuzMetin("iv.dilim-ipucu", aralikMetni(g.dakika))}
          onMenu={(e) => menuAc(e, "oturumlar")}
        >
          {eksenVar ? (
            <>
              <AlanGrafigi
                testid="iv-aktivite-grafik"
                zaman={seri.zaman}
                seriler={siniflar}
                yukseklik={180}
                referans={t.cekirdek !== null ? { deger: t.cekirdek, etiket: cekirdekEtiketi } : null}
                secim={g.dilim}
                onSecim={(x: Dilim) => d.dilimAyarla(x)}
                simdi={simdi}
                etiketler={kelime}
              />
              <div className="iv-lejant">
                {siniflar.map((s) => (
                  <span key={s.ad}>
                    <i style={{ background: `var(${s.renk})` }} />
                    {s.ad}
                  </span>
                ))}
                {t.cekirdek !== null && <span>- - {cekirdekEtiketi}</span>}
              </div>
            </>
          ) : (
            <Bos metin={arayuzMetin("iv.bos")} />
          )}
        </Kart>
        <Kart
          sinif="dar"
          testid="iv-oturumlar"
          baslik={arayuzMetin("iv.oturumlar")}
          sag={t.tumOturum > 0 ? arayuzMetin("iv.oturumlar-alt", t.tumOturum, seri.anlik?.metrik.ses_inactive ?? 0) : undefined}
          onMenu={(e) => menuAc(e, "oturumlar")}
        >
          {eksenVar ? <AlanGrafigi testid="iv-oturum-grafik" zaman={seri.zaman} seriler={oturumSerileri} yukseklik={180} simdi={simdi} etiketler={kelime} /> : <Bos metin={arayuzMetin("iv.bos")} />}
        </Kart>
        <Kart
          sinif="genis"
          testid="iv-top-sql"
          baslik={arayuzMetin("iv.top-sql")}
          sag={
            g.dilim
              ? arayuzMetin("iv.top-sql-dilim", rel(top.bas), rel(top.son), top.ornek)
              : arayuzMetin("iv.top-sql-alt", aralikMetni(g.dakika))
          }
          onMenu={(e) => menuAc(e, "sql")}
        >
          {sqller.length === 0 ? (
            <Bos metin={sakinYaDaBos} />
          ) : (
            <div className="iv-tablo-kap">
            <table className="iv-tablo">
              <thead>
                <tr>
                  <th>#</th>
                  <th>{arayuzMetin("iv.kolon-sql")}</th>
                  <th className="siralanir" title={arayuzMetin("iv.sirala", "CPU")} aria-sort={g.siralama === "cpu" ? "descending" : undefined} onClick={() => d.siralamaAyarla("cpu")}>
                    {arayuzMetin("iv.kolon-cpu")}
                  </th>
                  <th
                    className="siralanir"
                    title={arayuzMetin("iv.sirala", arayuzMetin("iv.kolon-ornek"))}
                    aria-sort={g.siralama === "adet" ? "descending" : undefined}
                    onClick={() => d.siralamaAyarla("adet")}
                  >
                    {arayuzMetin("iv.kolon-ornek")}
                  </th>
                  <th>{arayuzMetin("iv.kolon-aas")}</th>
                  <th>{arayuzMetin("iv.kolon-calistirma")}</th>
                  <th>{arayuzMetin("iv.kolon-sure")}</th>
                  <th>{arayuzMetin("iv.kolon-modul")}</th>
                </tr>
              </thead>
              <tbody>
                {sqller.map((s, i) => {
                  const k = g.sqlMetinleri[s.sqlId] ?? {};
                  const m = metin(k.METIN);
                  const cal = sayi(k.CALISTIRMA);
                  const sure = metin(k.SURE_SN);
                  return (
                    <tr
                      key={s.sqlId || i}
                      data-sql-id={s.sqlId}
                      title={m || s.sqlId}
                      onDoubleClick={() => p.onSqlAc && void sqlAc(s.sqlId)}
                      onContextMenu={(e) => menuAc(e, "sql", s.sqlId, { id: s.sqlId, metin: m })}
                    >
                      <td>{i + 1}</td>
                      <td className="iv-sql">
                        {p.onSqlAc && (
                          <button type="button" className="iv-ac" title={arayuzMetin("iv.sql-worksheet")} onClick={() => void sqlAc(s.sqlId)}>
                            ↗
                          </button>
                        )}
                        <code>{s.sqlId}</code> <span className="iv-sql-metin">{m}</span>
                      </td>
                      <td>
                        <span className="iv-bar" style={{ width: Math.max(2, (s.cpu / Math.max(1, s.adet)) * 40), background: "var(--wc-cpu)" }} />
                        {s.adet > 0 ? Math.round((100 * s.cpu) / s.adet) : 0}%
                      </td>
                      <td>
                        <span className="iv-bar" style={{ width: Math.max(2, (s.adet / Math.max(1, ilkAdet)) * 50), background: "var(--wc-uio)" }} />
                        {s.adet}
                      </td>
                      <td>{top.ornek > 0 ? (s.adet / top.ornek).toFixed(2) : "—"}</td>
                      <td>{cal === null ? "—" : kisaSayi(cal)}</td>
                      <td>{sure ? `${sure} s` : "—"}</td>
                      <td>{metin(k.MODUL) || s.kullanici}</td>
                    </tr>
                  );
                })}
              </tbody>
            </table>
            </div>
          )}
        </Kart>
        <Kart sinif="dar" testid="iv-bekleme" baslik={arayuzMetin("iv.bekleme")} sag={arayuzMetin("iv.bekleme-alt")} onMenu={(e) => menuAc(e, "oturumlar")}>
          {(seri.anlik?.olaylar.length ?? 0) > 0 ? <CubukListesi satirlar={beklemeler(seri)} bicim={(v) => String(Math.round(v))} /> : <Bos metin={sakinYaDaBos} />}
        </Kart>
        {oranlar.map((o) => (
          <Kart key={o.id} sinif="oran" testid={`iv-oran-${o.id}`} baslik={arayuzMetin(o.baslik)} onMenu={(e) => menuAc(e, null, o.metin)}>
            <div className="iv-buyuk">
              {o.metin}
              {o.not !== null && <small> {arayuzMetin("iv.hard", o.not)}</small>}
            </div>
            {o.degerler.length >= 2 ? <MiniGrafik degerler={o.degerler} renk={o.renk} yukseklik={46} /> : <div style={{ height: 46 }} />}
          </Kart>
        ))}
        <Kart sinif="yarim" testid="iv-havuzlar" baslik={arayuzMetin("iv.bellek-havuzlari")} sag={`${sgaPga} GB`} onMenu={(e) => menuAc(e, null, t.sga === null ? null : `${gb(t.sga)} GB`)}>
          {havuzlar(seri).length > 0 ? (
            <CubukListesi
              satirlar={havuzlar(seri).map((h, i) => ({ ad: h.anahtar ? arayuzMetin(h.ad) : h.ad, deger: h.deger, renk: `var(${["--wc-uio", "--wc-sio", "--wc-net", "--wc-commit", "--wc-app", "--wc-conf", "--wc-other"][i % 7]})` }))}
              maks={t.sga ?? undefined}
              bicim={(v) => `${gb(v)}G`}
            />
          ) : (
            <Bos metin={arayuzMetin("iv.bos")} />
          )}
        </Kart>
        <Kart sinif="yarim" testid="iv-depolama" baslik={arayuzMetin("iv.depolama")} sag={arayuzMetin("iv.depolama-alt", g.tablespace.length)} onMenu={(e) => menuAc(e, null)}>
          {g.tablespace.length > 0 ? <CubukListesi satirlar={depolama(g.tablespace)} maks={100} bicim={(v) => `${Math.round(v)}%`} /> : <Bos metin={arayuzMetin("iv.bos")} />}
        </Kart>
        <Kart sinif="tam" testid="iv-dikkat" baslik={`${arayuzMetin("iv.dikkat")} (${dikkat.length})`} onMenu={(e) => menuAc(e, "oturumlar")}>
          {dikkat.length === 0 ? (
            <Bos metin={arayuzMetin("iv.dikkat-bos")} />
          ) : (
            <ul className="iv-dikkat">
              {dikkat.map((k, i) => {
                const m = k.anahtar ? arayuzMetin(k.anahtar, ...k.argumanlar) : String(k.argumanlar[0] ?? "");
                return (
                  <li key={i} className={k.durum} title={m}>
                    <span className="iv-tur">{k.tur}</span>
                    <span className="iv-dikkat-metin">{m}</span>
                    {k.ilerleme !== undefined && (
                      <span className="iv-ilerleme">
                        <span className="iv-ray">
                          <span className="iv-dolgu" style={{ width: `${k.ilerleme}%` }} />
                        </span>
                        {Math.round(k.ilerleme)}%
                      </span>
                    )}
                  </li>
                );
              })}
            </ul>
          )}
        </Kart>
        {g.lisans && (
          <>
            <Kart sinif="genis" testid="iv-ash" baslik={arayuzMetin("iv.ash")} sag={arayuzMetin("iv.ash-alt")} onMenu={(e) => menuAc(e, "oturumlar")}>
              {g.lisansHata !== null ? (
                <div className="iv-hata">{arayuzMetin("iv.lisans-hata", g.lisansHata)}</div>
              ) : ash.zaman.length > 0 ? (
                <AlanGrafigi testid="iv-ash-grafik" zaman={ash.zaman} seriler={ash.seriler} yukseklik={150} referans={t.cekirdek !== null ? { deger: t.cekirdek } : null} simdi={simdi} etiketler={kelime} />
              ) : (
                <Bos metin={arayuzMetin("iv.bos")} />
              )}
            </Kart>
            <Kart sinif="dar" testid="iv-sqlmon" baslik={arayuzMetin("iv.sqlmon")} onMenu={(e) => menuAc(e, "sql")}>
              {g.sqlmon.length === 0 ? (
                g.lisansHata !== null ? (
                  <div className="iv-hata">{arayuzMetin("iv.lisans-hata", g.lisansHata)}</div>
                ) : (
                  <Bos metin={arayuzMetin("iv.bos")} />
                )
              ) : (
                <div className="iv-tablo-kap">
                <table className="iv-tablo iv-sqlmon-tablo">
                  <colgroup>
                    <col className="iv-sqlmon-durum" />
                    <col />
                    <col className="iv-sqlmon-sure" />
                    <col className="iv-sqlmon-bas" />
                  </colgroup>
                  <thead>
                    <tr>
                      <th>{arayuzMetin("iv.kolon-durum")}</th>
                      <th>{arayuzMetin("iv.kolon-sql")}</th>
                      <th>{arayuzMetin("iv.kolon-sure")}</th>
                      <th>{arayuzMetin("iv.kolon-baslangic")}</th>
                    </tr>
                  </thead>
                  <tbody>
                    {g.sqlmon.slice(0, 8).map((r, i) => {
                      const durum = metin(r.STATUS).replace(/ \(ALL ROWS\)$/, "");
                      return (
                        <tr key={i} title={metin(r.METIN)}>
                          <td className={durum === "EXECUTING" ? "iv-calisiyor" : undefined}>{durum}</td>
                          <td className="iv-sql-metin">{metin(r.METIN) || metin(r.SQL_ID)}</td>
                          <td>{metin(r.SURE_SN)} s</td>
                          <td>{metin(r.BASLANGIC)}</td>
                        </tr>
                      );
                    })}
                  </tbody>
                </table>
                </div>
              )}
            </Kart>
          </>
        )}
      </div>
      <div className="iv-alt-cubuk" data-testid="iv-alt-cubuk">
        <span className="iv-canli">
          {p.prodMu && "PROD · "}
          <span className="iv-nokta" aria-hidden="true" />
          {arayuzMetin("iv.canli")}
        </span>
        <span data-testid="iv-olcum">
          {arayuzMetin("iv.olcum", g.sonSureMs === null ? "—" : g.sonSureMs.toFixed(0), cizim === null ? "—" : cizim.toFixed(1), g.aralikSn === null ? "—" : g.aralikSn)}
        </span>
        {seri.zaman.length > 0 && <span data-testid="iv-kova">{arayuzMetin("iv.kova", seri.zaman.length, seri.kovaSn ?? "—")}</span>}
      </div>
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
      {ayrinti &&
        createPortal(
        <div className="iv-perde" onClick={() => setAyrinti(null)}>
          <div className="iv-diyalog" role="dialog" aria-modal="true" onClick={(e) => e.stopPropagation()}>
            <header>
              <h3>{ayrinti === "sql" ? arayuzMetin("iv.ayrinti-sql", aralikMetni(g.dakika)) : arayuzMetin("iv.ayrinti-oturumlar")}</h3>
              <button type="button" aria-label={arayuzMetin("ortak.kapat")} title={arayuzMetin("ortak.kapat")} onClick={() => setAyrinti(null)}>
                ✕
              </button>
            </header>
            <div className="iv-diyalog-govde">
              {ayrinti === "sql" ? (
                <table className="iv-tablo">
                  <thead>
                    <tr>
                      {["#", "iv.kolon-sql-id", "iv.kolon-sql", "iv.kolon-ornek", "iv.kolon-cpu", "iv.kolon-oturum", "iv.kolon-calistirma", "iv.kolon-sure", "iv.kolon-modul"].map((k) => (
                        <th key={k}>{k === "#" ? k : arayuzMetin(k)}</th>
                      ))}
                    </tr>
                  </thead>
                  <tbody>
                    {sqller.map((s, i) => {
                      const k = g.sqlMetinleri[s.sqlId] ?? {};
                      return (
                        <tr key={s.sqlId || i}>
                          <td>{i + 1}</td>
                          <td>
                            <code>{s.sqlId}</code>
                          </td>
                          <td className="iv-sql-metin">{sqlMetni(s.sqlId)}</td>
                          <td>{s.adet}</td>
                          <td>{s.cpu}</td>
                          <td>{s.oturum ?? "—"}</td>
                          <td>{metin(k.CALISTIRMA) || "—"}</td>
                          <td>{metin(k.SURE_SN) ? `${metin(k.SURE_SN)} s` : "—"}</td>
                          <td>{metin(k.MODUL) || s.kullanici}</td>
                        </tr>
                      );
                    })}
                  </tbody>
                </table>
              ) : (
                <table className="iv-tablo">
                  <thead>
                    <tr>
                      {["SID", "iv.kolon-kullanici", "iv.kolon-program", "iv.kolon-modul", "iv.kolon-sinif", "iv.kolon-olay", "SQL_ID", "iv.kolon-bloklayan"].map((k) => (
                        <th key={k}>{k.startsWith("iv.") ? arayuzMetin(k) : k}</th>
                      ))}
                    </tr>
                  </thead>
                  <tbody>
                    {canli.map((r, i) => (
                      <tr key={i}>
                        {["sid", "kullanici", "program", "modul", "sinif", "olay", "sqlId", "bloklayan"].map((c) => (
                          <td key={c}>{metin(r[c])}</td>
                        ))}
                      </tr>
                    ))}
                  </tbody>
                </table>
              )}
            </div>
            <footer>
              <span>{arayuzMetin(p.prodMu ? "iv.ayrinti-not" : "iv.ayrinti-not-test")}</span>
              {ayrinti === "oturumlar" && p.onGorunum && (
                <button
                  type="button"
                  onClick={() => {
                    setAyrinti(null);
                    p.onGorunum?.("oturumlar");
                  }}
                >
                  {arayuzMetin("iv.tam-sayfa")}
                </button>
              )}
            </footer>
          </div>
        </div>,
          document.body,
        )}
    </div>
  );
}

export default InstanceViewer;
