// The describe tab of one table: the header with its statistics, then the tabs over the describe reply, the
// dependency lists and the DDL. The controller holds the loads; this view draws its snapshot.
import { useEffect, useRef, useState, useSyncExternalStore } from "react";
import type { MesajTuru } from "../bildirim/depo";
import { arayuzMetin } from "../dil/metin";
import { tabloBilgisiCoz } from "../sihirbaz/alanlar";
import { baslikMetni, kontrolListesi, sekmeListesi, type AltSekme, type IndeksOlayi } from "./model";
import { sihirbazAc, type SihirbazIstegi } from "../sihirbaz/Katman";
import { DESCRIBE_CAGRILARI, DescribeDenetcisi, type DescribeOrtami } from "./denetci";
import { tabloEylemleri, type EylemIstegi } from "./eylemler";
import { AltSekmeIcerigi } from "./icerik";
import { VeriSekmesi } from "./VeriSekmesi";
import "./describe.css";

export interface DescribeOzellikleri {
  owner: string;
  ad: string;
  baglanti: string | null;
  prod: boolean;
  onMesaj(metin: string, tur?: MesajTuru): void;
  onObjeAc(owner: string, tip: string, ad: string): void;
  wsId: number | null;
  // The tab to show, and the counter of the request that asked for it (a repeated request switches again).
  hedefSekme: string | null;
  istekNo: number;
  // The connection of the data tab's session, or null once it is closed (the tab area asks before closing it).
  onVeriOturumu?(baglanti: string | null): void;
}

export function DescribeGorunumu(o: DescribeOzellikleri) {
  const { owner, ad, baglanti } = o;
  const ortam = useRef<DescribeOrtami>(o);
  ortam.current = o;
  const [d] = useState(() => new DescribeDenetcisi(DESCRIBE_CAGRILARI, () => ortam.current, o.hedefSekme as AltSekme | null));
  const g = useSyncExternalStore(d.dinle, d.anlik);
  const { sonuc, yerine, secili, ddl, ddlAliniyor, bagimli, yok, sistemGoster, veriSayisi, veriTetik } = g;

  useEffect(() => d.describeYukle(), [d, baglanti, owner, ad]);

  // ---- the table-gone strip ----
  useEffect(() => {
    const dinle = (e: Event) => d.indeksOlayi((e as CustomEvent<IndeksOlayi>).detail);
    window.addEventListener("talbr-indeks-degisti", dinle);
    return () => window.removeEventListener("talbr-indeks-degisti", dinle);
  }, [d, owner, ad, baglanti]);

  // A request that names a tab switches to it, also when the tab was open already.
  useEffect(() => {
    if (o.hedefSekme) d.sec(o.hedefSekme as AltSekme);
    // Only a new request switches.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [o.istekNo, o.hedefSekme]);

  const degisti = () => d.degisti();
  const eylemAc = (e: EylemIstegi) =>
    sihirbazAc({
      tur: "ifade",
      baglanti,
      owner,
      ifade: {
        ...e,
        sonra: (girdi) => {
          if (e.ardindan === "yenile") degisti();
          else if (e.ardindan === "adlandir" && girdi.trim() !== "") o.onObjeAc(owner, "TABLE", girdi);
        },
      },
    });
  const eylemDugmeleri = (l: EylemIstegi[], kapali = false) =>
    l.map((e) => (
      <button key={e.dugme} type="button" className={e.tehlike ? "tehlike" : undefined} disabled={kapali || !baglanti} onClick={() => eylemAc(e)}>
        {arayuzMetin(e.dugme)}
      </button>
    ));
  const sihirbaz = (i: SihirbazIstegi) => sihirbazAc({ ...i, baglanti, owner, ...(sonuc ? { bilgi: tabloBilgisiCoz(sonuc) } : {}), bitti: degisti });
  const ekle = (anahtar: string, i: SihirbazIstegi) => (
    <button type="button" key={anahtar} onClick={() => sihirbaz(i)} disabled={!baglanti}>
      {arayuzMetin(anahtar)}
    </button>
  );

  if (yerine !== null) return <div className="desc-yerine">{yerine}</div>;
  if (!sonuc) return <div className="desc-yerine">{arayuzMetin("desc.yukleniyor")}</div>;

  const kontrol = kontrolListesi(sonuc, sistemGoster);
  const sekmeler = sekmeListesi(sonuc, {
    veri: veriSayisi,
    kontrol: kontrol.gorunen.length,
    bagimlilik: bagimli.liste ? bagimli.liste.kullananlar.length + bagimli.liste.kullandiklari.length : null,
  });
  const gorunen = sekmeler.some((s) => s.id === secili) ? secili : "kolonlar";

  return (
    <div className="describe">
      {yok && <div className="desc-yok-seridi">{arayuzMetin("desc.artik-yok", `${owner}.${ad}`)}</div>}
      <div className="desc-baslik">
        <span className="desc-baslik-metin">{baslikMetni(owner, ad, sonuc)}</span>
        <span className={`desc-tablo-eylemleri${yok ? " desc-kapali" : ""}`}>{eylemDugmeleri(tabloEylemleri(owner, ad), yok)}</span>
      </div>
      <div className="desc-sekmeler" role="tablist">
        {sekmeler.map((s) => (
          <button
            key={s.id}
            type="button"
            role="tab"
            data-alt-sekme={s.id}
            aria-selected={s.id === gorunen}
            className={s.id === gorunen ? "secili" : undefined}
            onClick={() => d.sec(s.id)}
          >
            {arayuzMetin(`desc.${s.id}`)}
            {s.sayi !== null && <span className="desc-rozet">{s.sayi}</span>}
          </button>
        ))}
      </div>
      <div className="desc-icerik" role="tabpanel" data-alt-sekme-govde={gorunen}>
        <AltSekmeIcerigi
          gorunen={gorunen}
          sonuc={sonuc}
          owner={owner}
          ad={ad}
          baglanti={baglanti}
          kontrol={kontrol}
          sistemGoster={sistemGoster}
          onSistemGoster={(v) => d.sistemGosterSec(v)}
          bagimli={bagimli}
          ddl={ddl}
          ddlAliniyor={ddlAliniyor}
          onDdlKopyala={() => d.ddlKopyala()}
          onObjeAc={o.onObjeAc}
          ekle={ekle}
          sihirbaz={sihirbaz}
          eylemDugmeleri={eylemDugmeleri}
        />
        <VeriSekmesi
          owner={owner}
          ad={ad}
          baglanti={baglanti}
          wsId={o.wsId}
          prod={o.prod}
          secili={gorunen === "veri"}
          yenileTetik={veriTetik}
          onMesaj={o.onMesaj}
          onOturum={(b) => o.onVeriOturumu?.(b)}
          onSayi={(n) => d.veriSayisiSec(n)}
        />
      </div>
    </div>
  );
}

export default DescribeGorunumu;
