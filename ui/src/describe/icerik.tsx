// The body of each describe tab but the data one: the tables with their action buttons, the dependency lists and
// the DDL. It only draws; the buttons' work comes in from the describe view.
import type { ReactNode } from "react";
import { arayuzMetin } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import type { SihirbazIstegi } from "../sihirbaz/Katman";
import type { Bagimlilik } from "./denetci";
import { grantEylemleri, indeksEylemleri, kisitEylemleri, kolonDuzenlemesi, triggerEylemleri, type EylemIstegi } from "./eylemler";
import {
  anahtarlar,
  anahtarTipi,
  hucre,
  partitionOzeti,
  referansMetni,
  tipEtiketi,
  uzunlukMetni,
  type AltSekme,
  type DdlSonucu,
  type DescribeSonucu,
  type Satir,
} from "./model";
import { Tablo, type TabloKolonu } from "./Tablo";

type ObjeAc = (owner: string, tip: string, ad: string) => void;

const KOLON_KOLONLARI: TabloKolonu[] = [
  { anahtar: "COLUMN_NAME", etiket: "desc.k-kolon", sinif: "desc-ad" },
  { anahtar: "DATA_TYPE", etiket: "desc.k-tip" },
  { anahtar: "uzunluk", etiket: "desc.k-uzunluk", goster: uzunlukMetni },
  { anahtar: "NULLABLE", etiket: "desc.k-null" },
  { anahtar: "DATA_DEFAULT", etiket: "desc.k-varsayilan", sinif: "desc-kod" },
];
const ANAHTAR_KOLONLARI: TabloKolonu[] = [
  { anahtar: "CONSTRAINT_NAME", etiket: "ortak.ad", sinif: "desc-ad" },
  { anahtar: "CONSTRAINT_TYPE", etiket: "ortak.tip", goster: anahtarTipi },
  { anahtar: "KOLONLAR", etiket: "ortak.kolonlar" },
  { anahtar: "referans", etiket: "desc.k-referans", goster: referansMetni },
  { anahtar: "DELETE_RULE", etiket: "kisit.k-silme" },
  { anahtar: "STATUS", etiket: "ortak.durum" },
];
const KONTROL_KOLONLARI: TabloKolonu[] = [
  { anahtar: "CONSTRAINT_NAME", etiket: "ortak.ad", sinif: "desc-ad" },
  { anahtar: "KOSUL", etiket: "kisit.k-kosul", sinif: "desc-kod" },
  { anahtar: "KOLONLAR", etiket: "desc.k-kolon" },
  { anahtar: "STATUS", etiket: "ortak.durum" },
];
const INDEKS_KOLONLARI: TabloKolonu[] = [
  { anahtar: "INDEX_NAME", etiket: "ortak.ad", sinif: "desc-ad" },
  { anahtar: "KOLONLAR", etiket: "ortak.kolonlar" },
  { anahtar: "UNIQUENESS", etiket: "desc.k-teklik" },
  { anahtar: "TABLESPACE_NAME", etiket: "indeks.tablespace" },
  { anahtar: "STATUS", etiket: "ortak.durum" },
];
const PARTITION_KOLONLARI: TabloKolonu[] = [
  { anahtar: "PARTITION_POSITION", etiket: "desc.k-pozisyon" },
  { anahtar: "PARTITION_NAME", etiket: "ortak.ad", sinif: "desc-ad" },
  { anahtar: "HIGH_VALUE", etiket: "desc.k-highvalue", sinif: "desc-kod" },
  { anahtar: "TABLESPACE_NAME", etiket: "indeks.tablespace" },
  { anahtar: "NUM_ROWS", etiket: "desc.k-satirlar" },
  { anahtar: "ALT_SAYI", etiket: "desc.k-altsayi" },
];
const TRIGGER_KOLONLARI: TabloKolonu[] = [
  { anahtar: "TRIGGER_NAME", etiket: "ortak.ad", sinif: "desc-ad" },
  { anahtar: "TRIGGER_TYPE", etiket: "ortak.tip" },
  { anahtar: "TRIGGERING_EVENT", etiket: "desc.k-olay" },
  { anahtar: "STATUS", etiket: "ortak.durum" },
];
const GRANT_KOLONLARI: TabloKolonu[] = [
  { anahtar: "GRANTEE", etiket: "desc.k-alan", sinif: "desc-ad" },
  { anahtar: "YETKILER", etiket: "desc.k-yetkiler" },
];

export interface AltSekmeIcerigiOzellikleri {
  gorunen: AltSekme;
  sonuc: DescribeSonucu;
  owner: string;
  ad: string;
  baglanti: string | null;
  kontrol: { gorunen: Satir[]; gizliSayisi: number };
  sistemGoster: boolean;
  onSistemGoster(v: boolean): void;
  bagimli: Bagimlilik;
  ddl: DdlSonucu | null;
  ddlAliniyor: boolean;
  onDdlKopyala(): void;
  onObjeAc: ObjeAc;
  ekle(anahtar: string, i: SihirbazIstegi): ReactNode;
  sihirbaz(i: SihirbazIstegi): void;
  eylemDugmeleri(l: EylemIstegi[]): ReactNode;
}

export function AltSekmeIcerigi(p: AltSekmeIcerigiOzellikleri) {
  const { gorunen, sonuc, owner, ad, baglanti, kontrol, sistemGoster, ekle, sihirbaz, eylemDugmeleri } = p;
  const kisitHatasi = sonuc.hatalar.kisitlar;
  let icerik: ReactNode;
  switch (gorunen) {
    case "kolonlar":
      icerik = (
        <>
          <div className="desc-arac">{ekle("kolon.ekle", { tur: "kolon", tablo: ad })}</div>
          <Tablo
            kolonlar={KOLON_KOLONLARI}
            satirlar={sonuc.kolonlar}
            bosMetin={arayuzMetin("desc.kolon-bos")}
            eylemler={(k) => (
              <button type="button" disabled={!baglanti} onClick={() => sihirbaz({ tur: "kolon", tablo: ad, kolon: kolonDuzenlemesi(k) })}>
                {arayuzMetin("kolon.duzenle")}
              </button>
            )}
          />
        </>
      );
      break;
    case "veri":
      icerik = null;
      break;
    case "anahtarlar":
      icerik = kisitHatasi ? (
        <div className="desc-hata">{hataMetni(kisitHatasi)}</div>
      ) : (
        <>
          <div className="desc-arac">{ekle("kisit.ekle", { tur: "kisit", tablo: ad, kisitTuru: "P" })}</div>
          <Tablo
            kolonlar={ANAHTAR_KOLONLARI}
            satirlar={anahtarlar(sonuc)}
            bosMetin={arayuzMetin("desc.anahtar-bos")}
            eylemler={(k) => eylemDugmeleri(kisitEylemleri(owner, ad, k))}
          />
        </>
      );
      break;
    case "kontroller":
      icerik = kisitHatasi ? (
        <div className="desc-hata">{hataMetni(kisitHatasi)}</div>
      ) : (
        <>
          <div className="desc-arac">{ekle("kisit.ekle-check", { tur: "kisit", tablo: ad, kisitTuru: "C" })}</div>
          {kontrol.gizliSayisi > 0 && (
            <div className="desc-arac">
              <label>
                <input type="checkbox" checked={sistemGoster} onChange={(e) => p.onSistemGoster(e.target.checked)} />{" "}
                {arayuzMetin("kisit.notnull-goster", kontrol.gizliSayisi)}
              </label>
              {!sistemGoster && <span className="desc-not">{arayuzMetin("kisit.notnull-notu")}</span>}
            </div>
          )}
          <Tablo
            kolonlar={KONTROL_KOLONLARI}
            satirlar={kontrol.gorunen}
            bosMetin={arayuzMetin("desc.kontrol-bos")}
            eylemler={(k) => eylemDugmeleri(kisitEylemleri(owner, ad, k))}
          />
        </>
      );
      break;
    case "indeksler":
      icerik = (
        <>
          <div className="desc-arac">{ekle("indeks.ekle", { tur: "indeks", tablo: ad })}</div>
          <Tablo
            kolonlar={INDEKS_KOLONLARI}
            satirlar={sonuc.indeksler}
            bosMetin={arayuzMetin("desc.indeks-bos")}
            eylemler={(i) => eylemDugmeleri(indeksEylemleri(owner, i))}
          />
        </>
      );
      break;
    case "partitionlar":
      icerik = (
        <>
          {partitionOzeti(sonuc) && <div className="desc-arac">{partitionOzeti(sonuc)}</div>}
          <Tablo kolonlar={PARTITION_KOLONLARI} satirlar={sonuc.partitionlar} bosMetin={arayuzMetin("desc.part-bos")} />
        </>
      );
      break;
    case "triggerlar":
      icerik = (
        <>
          <div className="desc-arac">{ekle("trigger.ekle", { tur: "trigger", tablo: ad })}</div>
          <Tablo
            kolonlar={TRIGGER_KOLONLARI}
            satirlar={sonuc.triggerlar}
            bosMetin={arayuzMetin("desc.trigger-bos")}
            eylemler={(t) => eylemDugmeleri(triggerEylemleri(owner, t))}
          />
        </>
      );
      break;
    case "grantlar":
      icerik = (
        <>
          <div className="desc-arac">{ekle("grant.ekle", { tur: "grant", tablo: ad })}</div>
          <Tablo
            kolonlar={GRANT_KOLONLARI}
            satirlar={sonuc.grantlar}
            bosMetin={arayuzMetin("desc.grant-bos")}
            eylemler={(g) => eylemDugmeleri(grantEylemleri(owner, ad, g))}
          />
        </>
      );
      break;
    case "bagimliliklar":
      icerik = <BagimlilikPaneli b={p.bagimli} onAc={p.onObjeAc} />;
      break;
    case "ddl":
      icerik = <DdlPaneli ddl={p.ddl} aliniyor={p.ddlAliniyor} onKopyala={p.onDdlKopyala} />;
      break;
  }
  return icerik;
}

const BAGIMLI_KOLONLARI = (onAc: ObjeAc): { kolonlar: TabloKolonu[]; eylem: (s: Satir) => ReactNode } => ({
  kolonlar: [
    { anahtar: "OWNER", etiket: "ortak.owner" },
    { anahtar: "AD", etiket: "ortak.ad", sinif: "desc-ad" },
    { anahtar: "TIP", etiket: "ortak.tip", goster: (s) => tipEtiketi(hucre(s, "TIP")) },
  ],
  eylem: (s) => (
    <button type="button" onClick={() => onAc(hucre(s, "OWNER"), hucre(s, "TIP"), hucre(s, "AD"))}>
      {arayuzMetin("desc.ac")}
    </button>
  ),
});

function BagimlilikPaneli({ b, onAc }: { b: Bagimlilik; onAc: ObjeAc }) {
  if (b.hata !== null) return <div className="desc-hata">{arayuzMetin("desc.bagimli-hata", b.hata)}</div>;
  if (!b.liste) return <div className="desc-bos">{arayuzMetin("desc.bagimli-yukleniyor")}</div>;
  const { kolonlar, eylem } = BAGIMLI_KOLONLARI(onAc);
  const anahtar = (s: Satir) => `${hucre(s, "OWNER")}.${hucre(s, "AD")}.${hucre(s, "TIP")}`;
  return (
    <>
      <h4 className="desc-altbaslik">{arayuzMetin("desc.bagimli-kullanan")}</h4>
      <Tablo kolonlar={kolonlar} satirlar={b.liste.kullananlar} bosMetin={arayuzMetin("desc.bagimli-kullanan-bos")} eylemler={eylem} satirAnahtari={anahtar} />
      <h4 className="desc-altbaslik">{arayuzMetin("desc.bagimli-kullandigi")}</h4>
      <Tablo kolonlar={kolonlar} satirlar={b.liste.kullandiklari} bosMetin={arayuzMetin("desc.bagimli-kullandigi-bos")} eylemler={eylem} satirAnahtari={anahtar} />
    </>
  );
}

function DdlPaneli({ ddl, aliniyor, onKopyala }: { ddl: DdlSonucu | null; aliniyor: boolean; onKopyala(): void }) {
  if (!ddl) return <div className="desc-bos">{arayuzMetin(aliniyor ? "desc.ddl-yukleniyor" : "desc.ddl-yok")}</div>;
  // The table's own DDL failed: nothing to show but the failure.
  if (ddl.hata !== null && ddl.ddl.trim() === "") return <div className="desc-hata">{arayuzMetin("desc.ddl-hata", hataMetni(ddl.hata))}</div>;
  return (
    <>
      <div className="desc-arac">
        <button type="button" onClick={onKopyala} disabled={ddl.hata !== null}>
          {arayuzMetin("agac.ddl-kopyala")}
        </button>
      </div>
      <pre className="desc-ddl">{ddl.ddl}</pre>
      {ddl.hata !== null ? (
        <>
          <h4 className="desc-altbaslik">{arayuzMetin("desc.ddl-ek")}</h4>
          <div className="desc-hata">{arayuzMetin("desc.ddl-hata", hataMetni(ddl.hata))}</div>
        </>
      ) : (
        ddl.ek.trim() !== "" && (
          <>
            <h4 className="desc-altbaslik">{arayuzMetin("desc.ddl-ek")}</h4>
            <pre className="desc-ddl">{ddl.ek}</pre>
          </>
        )
      )}
    </>
  );
}
