// The describe tab of one table: the header with its statistics, then the tabs over the describe reply, the
// dependency lists and the DDL. Only the answer to the latest describe request is applied, so a slow answer for an
// earlier table or connection never shows over the newer one.
import { useCallback, useEffect, useRef, useState, type ReactNode } from "react";
import type { MesajTuru } from "../bildirim/depo";
import { dbaBagimlilik, ddlAl, describeGetir, indeksObjeTazele } from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import { tabloBilgisiCoz } from "../sihirbaz/alanlar";
import {
  anahtarlar,
  anahtarTipi,
  bagimlilikOku,
  baslikMetni,
  ddlOku,
  ddlPanoMetni,
  describeOku,
  hucre,
  kontrolListesi,
  nesneYokMu,
  olayBuTablo,
  partitionOzeti,
  referansMetni,
  sekmeListesi,
  tipEtiketi,
  uzunlukMetni,
  type AltSekme,
  type Bagimliliklar,
  type DdlSonucu,
  type DescribeSonucu,
  type IndeksOlayi,
  type Satir,
} from "./model";
import { sihirbazAc, type SihirbazIstegi } from "../sihirbaz/Katman";
import { grantEylemleri, indeksEylemleri, kisitEylemleri, kolonDuzenlemesi, tabloEylemleri, triggerEylemleri, type EylemIstegi } from "./eylemler";
import { Tablo, type TabloKolonu } from "./Tablo";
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

interface Bagimlilik {
  liste: Bagimliliklar | null;
  hata: string | null;
  yukleniyor: boolean;
}

export function DescribeGorunumu(o: DescribeOzellikleri) {
  const { owner, ad, baglanti } = o;
  const [sonuc, setSonuc] = useState<DescribeSonucu | null>(null);
  const [yerine, setYerine] = useState<string | null>(null);
  const [secili, setSecili] = useState<AltSekme>(() => (o.hedefSekme as AltSekme | null) ?? "kolonlar");
  const [ddl, setDdl] = useState<DdlSonucu | null>(null);
  const [ddlAliniyor, setDdlAliniyor] = useState(false);
  const [bagimli, setBagimli] = useState<Bagimlilik>({ liste: null, hata: null, yukleniyor: false });
  const [yok, setYok] = useState(false);
  const [yenile, setYenile] = useState(0);
  const [sistemGoster, setSistemGoster] = useState(false);
  const [veriSayisi, setVeriSayisi] = useState<number | null>(null);
  const [veriTetik, setVeriTetik] = useState(0);
  const istek = useRef(0);
  const mesajRef = useRef(o.onMesaj);
  mesajRef.current = o.onMesaj;

  // ---- describe ----
  useEffect(() => {
    const n = ++istek.current;
    if (!baglanti) {
      setYerine(arayuzMetin("desc.baglanti"));
      return;
    }
    setYerine(null);
    describeGetir(baglanti, owner, ad).then(
      (y) => {
        if (n !== istek.current) return;
        setSonuc(describeOku(y));
      },
      (e: unknown) => {
        if (n !== istek.current) return;
        const metin = hataMetni(e);
        if (nesneYokMu(metin)) {
          void indeksObjeTazele(baglanti, owner, ad).catch(() => {});
          const m = arayuzMetin("desc.nesne-yok", `${owner}.${ad}`);
          setYerine(m);
          mesajRef.current(m, "hata");
        } else {
          setYerine(metin);
          mesajRef.current(arayuzMetin("desc.hata", `${owner}.${ad}`, metin), "hata");
        }
      },
    );
  }, [baglanti, owner, ad, yenile]);

  // ---- the table-gone strip ----
  useEffect(() => {
    const dinle = (e: Event) => {
      const d = (e as CustomEvent<IndeksOlayi>).detail;
      if (!d || !olayBuTablo(d, owner, ad, baglanti)) return;
      setYok(d.var === false);
    };
    window.addEventListener("talbr-indeks-degisti", dinle);
    return () => window.removeEventListener("talbr-indeks-degisti", dinle);
  }, [owner, ad, baglanti]);

  // ---- dependencies ----
  const bagimliAkista = useRef(false);
  const bagimliYukle = useCallback(() => {
    if (!baglanti || bagimliAkista.current) return;
    bagimliAkista.current = true;
    setBagimli((b) => ({ ...b, hata: null, yukleniyor: true }));
    dbaBagimlilik(baglanti, owner, ad)
      .then(
        (y) => setBagimli({ liste: bagimlilikOku(y), hata: null, yukleniyor: false }),
        (e: unknown) => setBagimli((b) => ({ ...b, hata: hataMetni(e), yukleniyor: false })),
      )
      .finally(() => {
        bagimliAkista.current = false;
      });
  }, [baglanti, owner, ad]);

  // ---- DDL ----
  const ddlRef = useRef(ddl);
  ddlRef.current = ddl;
  const ddlYukle = useCallback(() => {
    if (ddlRef.current || !baglanti) return;
    setDdlAliniyor(true);
    ddlAl(baglanti, owner, "TABLE", ad).then(
      (y) => {
        const d = ddlOku(y);
        setDdl(d);
        setDdlAliniyor(false);
        if (d.hata) mesajRef.current(arayuzMetin("desc.ddl-hata", hataMetni(d.hata)), "hata");
      },
      (e: unknown) => {
        setDdlAliniyor(false);
        mesajRef.current(arayuzMetin("desc.ddl-hata", hataMetni(e)), "hata");
      },
    );
  }, [baglanti, owner, ad]);

  const sec = useCallback(
    (s: AltSekme) => {
      setSecili(s);
      if (s === "bagimliliklar") bagimliYukle();
      else if (s === "ddl") ddlYukle();
    },
    [bagimliYukle, ddlYukle],
  );

  // A request that names a tab switches to it, also when the tab was open already.
  useEffect(() => {
    if (o.hedefSekme) sec(o.hedefSekme as AltSekme);
    // Only a new request switches; the loaders' identities do not.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [o.istekNo, o.hedefSekme]);

  const ddlKopyala = () => {
    const d = ddl;
    if (!d) return;
    if (d.hata) {
      o.onMesaj(arayuzMetin("desc.ddl-hata", hataMetni(d.hata)), "hata");
      return;
    }
    const pano = typeof navigator === "undefined" ? undefined : navigator.clipboard;
    if (!pano) return;
    pano.writeText(ddlPanoMetni(d)).then(
      () => o.onMesaj(arayuzMetin("agac.ddl-kopyalandi", `${owner}.${ad}`)),
      (e: unknown) => o.onMesaj(hataMetni(e), "hata"),
    );
  };

  // After an action or a wizard: the DDL is fetched again, the describe and the data reload.
  const degisti = () => {
    setDdl(null);
    setYenile((n) => n + 1);
    setVeriTetik((n) => n + 1);
  };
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
                <input type="checkbox" checked={sistemGoster} onChange={(e) => setSistemGoster(e.target.checked)} />{" "}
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
      icerik = <BagimlilikPaneli b={bagimli} onAc={o.onObjeAc} />;
      break;
    case "ddl":
      icerik = <DdlPaneli ddl={ddl} aliniyor={ddlAliniyor} onKopyala={ddlKopyala} />;
      break;
  }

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
            onClick={() => sec(s.id)}
          >
            {arayuzMetin(`desc.${s.id}`)}
            {s.sayi !== null && <span className="desc-rozet">{s.sayi}</span>}
          </button>
        ))}
      </div>
      <div className="desc-icerik" role="tabpanel" data-alt-sekme-govde={gorunen}>
        {icerik}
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
          onSayi={setVeriSayisi}
        />
      </div>
    </div>
  );
}

const BAGIMLI_KOLONLARI = (onAc: DescribeOzellikleri["onObjeAc"]): { kolonlar: TabloKolonu[]; eylem: (s: Satir) => ReactNode } => ({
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

function BagimlilikPaneli({ b, onAc }: { b: Bagimlilik; onAc: DescribeOzellikleri["onObjeAc"] }) {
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

export default DescribeGorunumu;
