// The Instance Viewer's status row: the instance, active and blocked sessions, host CPU, memory, the fullest
// tablespace and the jobs, each card with its own context menu.
import { arayuzMetin } from "../dil/metin";
import { kisaSayi } from "./grafik-hesap";
import { MiniGrafik } from "./grafikler";
import { Kart } from "./kart";
import { cpuEsigi, gb, metin, sonKirk, tsEsigi } from "./turetilen";
import type { IvGorunum } from "./gorunum";

export function DurumSatiri({ v }: { v: IvGorunum }) {
  const { p, seri, t, inst, cekirdekEtiketi, sgaPga, enDolu, bozuk, invalid, menuAc } = v;
  return (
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
  );
}
