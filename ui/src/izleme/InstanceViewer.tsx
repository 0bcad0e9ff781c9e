// The Instance Viewer: the live dashboard of one connection on the DBA page. Its controller keeps the state and
// the calls and `useIvGorunum` what the cards draw; this draws the toolbar, the charts and the cards, the pieces
// beside it the status row, Top SQL, the attention list, the licensed cards, the menu and the details dialog.
import { arayuzMetin } from "../dil/metin";
import { AyrintiDiyalogu } from "./AyrintiDiyalogu";
import { DikkatKarti } from "./DikkatKarti";
import { DurumSatiri } from "./DurumSatiri";
import type { Dilim } from "./grafik-hesap";
import { AlanGrafigi, CubukListesi, MiniGrafik } from "./grafikler";
import { useIvGorunum, type InstanceViewerOzellikleri } from "./gorunum";
import { IvMenu } from "./IvMenu";
import { aralikMetni, Bos, Kart } from "./kart";
import { LisansKartlari } from "./LisansKartlari";
import { TopSqlKarti } from "./TopSqlKarti";
import { beklemeler, depolama, gb, havuzlar } from "./turetilen";
import "./izleme.css";

export type { InstanceViewerOzellikleri, SqlAcKipi } from "./gorunum";

const ARALIKLAR = [5, 15, 60, 360] as const;
const YENILEMELER = [1, 2, 5] as const;

export function InstanceViewer(p: InstanceViewerOzellikleri) {
  const v = useIvGorunum(p);
  const { d, g, ayar, cizim, seri, t, siniflar, oturumSerileri, oranlar, simdi, kelime, rel, eksenVar, sakinYaDaBos, cekirdekEtiketi, sgaPga, menuAc } = v;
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
      <DurumSatiri v={v} />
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
        <TopSqlKarti v={v} />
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
        <DikkatKarti v={v} />
        {g.lisans && <LisansKartlari v={v} />}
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
      <IvMenu v={v} />
      <AyrintiDiyalogu v={v} />
    </div>
  );
}

export default InstanceViewer;
