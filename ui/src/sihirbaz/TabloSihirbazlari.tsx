// The wizards of one table or sequence: table, sequence, index, trigger, constraint, column and grant.
import { useEffect, useMemo, useRef, useState } from "react";
import { describeGetir, sequenceGetir } from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import { HataKarti } from "../hata/HataKarti";
import { semaDegisikligiCalistir } from "../sema/calistir";
import { SemaDiyalogu } from "../sema/SemaDiyalogu";
import { Kutu, KolonSecici, Metin, OwnerSecimi, Secim, UzunMetin, tabloBilgisiCoz, useTabloBilgisi, type TabloBilgisi } from "./alanlar";
import { engelMetni, onizleme, type SihirbazOrtak } from "./ortak";
import {
  GRANT_YETKILERI,
  TRIGGER_OLAYLARI,
  YENI_SEQUENCE,
  adOnerisi,
  adTemizle,
  grantIfadesi,
  indeksIfadesi,
  kisitAdiOnerisi,
  kisitIfadesi,
  kolonIfadesi,
  kolonTipleri,
  olcekTemizle,
  sequenceFormuYukle,
  sequenceIfadesi,
  tabloAlaniCoz,
  tabloAlaniTemizle,
  tabloIfadesi,
  triggerIfadesi,
  uzunlukTemizle,
  yeniTabloKolonu,
  type IndeksFormu,
  type KisitFormu,
  type KisitTuru,
  type KolonFormu,
  type SequenceFormu,
  type TabloFormu,
  type TriggerFormu,
  type Uretim,
} from "./uretec";

const ilkIfade = (u: Uretim) => u.ifadeler[0] ?? "";
const calistirici = (u: Uretim) => (b: string) => semaDegisikligiCalistir(b, ilkIfade(u));

// ---- table ----

export function TabloSihirbazi(p: SihirbazOrtak) {
  const [f, setF] = useState<TabloFormu>({ owner: p.owner, ad: "", tablespace: "", pkAd: "", kolonlar: [yeniTabloKolonu()] });
  const d = (x: Partial<TabloFormu>) => setF((o) => ({ ...o, ...x }));
  const kolonDegis = (i: number, x: Partial<TabloFormu["kolonlar"][number]>) =>
    setF((o) => ({ ...o, kolonlar: o.kolonlar.map((k, j) => (j === i ? { ...k, ...x, ...(x.pk ? { notNull: true } : {}) } : k)) }));
  const u = useMemo(() => tabloIfadesi(f), [f]);
  const pkVar = f.kolonlar.some((k) => k.pk);
  return (
    <SemaDiyalogu
      baslik={arayuzMetin("yeniobje.baslik", arayuzMetin("obje-tip.TABLE"))}
      sinif="tablo-sihirbazi"
      baglanti={p.baglanti}
      prod={p.prod}
      onizleme={onizleme(u)}
      hazir={u.ifadeler.length > 0}
      engel={engelMetni(u.engel)}
      dugme={arayuzMetin("tablo.olustur")}
      calistir={calistirici(u)}
      onKapat={p.onKapat}
      onBitti={(m) => {
        p.onBitti(m);
        p.onAc?.(f.owner, "TABLE", f.ad);
      }}
    >
      <OwnerSecimi deger={f.owner} ownerlar={p.ownerlar} onDegis={(owner) => d({ owner })} />
      <Metin etiket={arayuzMetin("tablo.ad")} ad="ad" deger={f.ad} onDegis={(x) => d({ ad: adTemizle(x) })} />
      <Metin etiket={arayuzMetin("indeks.tablespace")} ad="tablespace" ipucu={arayuzMetin("indeks.tablespace-ipucu")} deger={f.tablespace} onDegis={(x) => d({ tablespace: adTemizle(x) })} />
      <div className="sema-kolonlar">
        <span className="sema-alan">{arayuzMetin("tablo.kolonlar")}</span>
        {f.kolonlar.map((k, i) => (
          <div key={i} className="sema-kolon-satiri tablo-kolonu">
            <Kutu etiket={arayuzMetin("tablo.k-pk")} deger={k.pk} onDegis={(pk) => kolonDegis(i, { pk })} />
            <input type="text" name="kolon-ad" aria-label={arayuzMetin("kolon.ad")} placeholder={arayuzMetin("kolon.ad")} value={k.ad} onChange={(e) => kolonDegis(i, { ad: adTemizle(e.currentTarget.value) })} />
            <select name="kolon-tip" aria-label={arayuzMetin("kolon.tip")} value={k.tip} onChange={(e) => kolonDegis(i, { tip: e.currentTarget.value })}>
              {kolonTipleri().map((t) => (
                <option key={t}>{t}</option>
              ))}
            </select>
            <input
              type="text"
              name="kolon-uzunluk"
              size={6}
              aria-label={arayuzMetin("kolon.uzunluk")}
              placeholder={arayuzMetin("kolon.uzunluk")}
              value={k.uzunluk}
              onChange={(e) => kolonDegis(i, { uzunluk: e.currentTarget.value.replace(/[^0-9,-]/g, "") })}
            />
            <select name="kolon-birim" aria-label={arayuzMetin("tablo.k-birim")} value={k.birim} onChange={(e) => kolonDegis(i, { birim: e.currentTarget.value as "CHAR" | "BYTE" })}>
              <option>CHAR</option>
              <option>BYTE</option>
            </select>
            <Kutu etiket={arayuzMetin("tablo.k-notnull")} deger={k.notNull || k.pk} kapali={k.pk} onDegis={(notNull) => kolonDegis(i, { notNull })} />
            <input type="text" name="kolon-varsayilan" aria-label={arayuzMetin("kolon.varsayilan")} placeholder={arayuzMetin("kolon.varsayilan")} value={k.varsayilan} onChange={(e) => kolonDegis(i, { varsayilan: e.currentTarget.value })} />
            <button type="button" aria-label={arayuzMetin("tablo.kolon-cikar")} disabled={f.kolonlar.length === 1} onClick={() => d({ kolonlar: f.kolonlar.filter((_, j) => j !== i) })}>
              ×
            </button>
          </div>
        ))}
        <div>
          <button type="button" onClick={() => d({ kolonlar: [...f.kolonlar, yeniTabloKolonu()] })}>
            {arayuzMetin("kolon.ekle")}
          </button>
        </div>
      </div>
      {pkVar && <Metin etiket={arayuzMetin("tablo.pk-ad")} ipucu={arayuzMetin("tablo.pk-ipucu")} deger={f.pkAd} onDegis={(x) => d({ pkAd: adTemizle(x) })} />}
    </SemaDiyalogu>
  );
}

// ---- sequence ----

export function SequenceSihirbazi(p: SihirbazOrtak & { ad?: string }) {
  const degistir = p.ad !== undefined;
  const [f, setF] = useState<SequenceFormu>({ owner: p.owner, ad: p.ad ?? "", ...YENI_SEQUENCE, degistir });
  const [yukleniyor, setYukleniyor] = useState(degistir);
  const [yuklemeHatasi, setYuklemeHatasi] = useState<string | null>(null);
  const [sonDeger, setSonDeger] = useState("");
  const d = (x: Partial<SequenceFormu>) => setF((o) => ({ ...o, ...x }));
  useEffect(() => {
    if (!degistir || !p.baglanti) return;
    let gecerli = true;
    sequenceGetir(p.baglanti, p.owner, p.ad!).then(
      (y) => {
        if (!gecerli) return;
        const satir = (Array.isArray(y) ? y[0] : y) as Record<string, unknown> | undefined;
        const yuklenen = sequenceFormuYukle(satir ?? {});
        setSonDeger(yuklenen.baslangic);
        d(yuklenen);
        setYukleniyor(false);
      },
      (e: unknown) => {
        if (!gecerli) return;
        setYuklemeHatasi(hataMetni(e));
        setYukleniyor(false);
      },
    );
    return () => {
      gecerli = false;
    };
  }, []);
  const u = useMemo(() => sequenceIfadesi(f), [f]);
  const baslik = degistir
    ? `${arayuzMetin("sequence.baslik-degistir", `${f.owner}.${f.ad}`)}${sonDeger ? ` · ${arayuzMetin("sequence.son-deger", sonDeger)}` : ""}`
    : arayuzMetin("yeniobje.baslik", arayuzMetin("obje-tip.SEQUENCE"));
  return (
    <SemaDiyalogu
      baslik={baslik}
      sinif="sequence-sihirbazi"
      baglanti={p.baglanti}
      prod={p.prod}
      onizleme={onizleme(u)}
      hazir={u.ifadeler.length > 0 && !yukleniyor && !yuklemeHatasi}
      engel={engelMetni(u.engel)}
      dugme={arayuzMetin(degistir ? "sequence.degistir" : "sequence.olustur")}
      calistir={calistirici(u)}
      onKapat={p.onKapat}
      onBitti={(m) => {
        p.onBitti(m);
        if (!degistir) p.onAc?.(f.owner, "SEQUENCE", f.ad);
      }}
    >
      {yukleniyor && <p className="sema-not">{arayuzMetin("sequence.yukleniyor")}</p>}
      {yuklemeHatasi && (
        <div className="sema-genis">
          <HataKarti metin={yuklemeHatasi} />
        </div>
      )}
      {!degistir && <OwnerSecimi deger={f.owner} ownerlar={p.ownerlar} onDegis={(owner) => d({ owner })} />}
      <Metin etiket={arayuzMetin("sequence.ad")} ad="ad" deger={f.ad} salt={degistir} onDegis={(x) => d({ ad: adTemizle(x) })} />
      {degistir && (
        <div className="sema-genis">
          <Kutu etiket={arayuzMetin("sequence.yeniden-baslat")} deger={f.restart} onDegis={(restart) => d({ restart })} />
          <p className="sema-not">{arayuzMetin("sequence.yeniden-baslat-notu")}</p>
        </div>
      )}
      <Metin etiket={arayuzMetin("sequence.baslangic")} ad="baslangic" deger={f.baslangic} salt={degistir && !f.restart} onDegis={(baslangic) => d({ baslangic })} />
      <Metin etiket={arayuzMetin("sequence.artis")} ad="artis" deger={f.artis} onDegis={(artis) => d({ artis })} />
      <Metin etiket={arayuzMetin("sequence.min")} ad="min" ipucu={arayuzMetin("sequence.min-ipucu")} deger={f.min} onDegis={(min) => d({ min })} />
      <Metin etiket={arayuzMetin("sequence.max")} ad="max" ipucu={arayuzMetin("sequence.max-ipucu")} deger={f.max} onDegis={(max) => d({ max })} />
      <Metin etiket={arayuzMetin("sequence.cache")} ad="cache" ipucu={arayuzMetin("sequence.cache-ipucu")} deger={f.cache} onDegis={(cache) => d({ cache })} />
      <div className="sema-secenekler">
        <Kutu etiket="CYCLE" deger={f.cycle} onDegis={(cycle) => d({ cycle })} />
        <Kutu etiket="ORDER" deger={f.order} onDegis={(order) => d({ order })} />
      </div>
    </SemaDiyalogu>
  );
}

// ---- index and trigger: a table typed or given, its columns loaded ----

export interface TabloSihirbaziOrtak extends SihirbazOrtak {
  tablo?: string;
  bilgi?: Partial<TabloBilgisi>;
}

function TabloAlani({ deger, onDegis, onYukle, ipucu }: { deger: string; onDegis(x: string): void; onYukle(): void; ipucu: string }) {
  return (
    <div className="sema-genis sema-kolon-satiri">
      <Metin etiket={arayuzMetin("indeks.tablo")} ad="tablo" ipucu={ipucu} deger={deger} onDegis={(x) => onDegis(tabloAlaniTemizle(x))} onEnter={onYukle} />
      <button type="button" onClick={onYukle} disabled={!deger}>
        {arayuzMetin("indeks.kolonlari-getir")}
      </button>
    </div>
  );
}

export function IndeksSihirbazi(p: TabloSihirbaziOrtak) {
  const t = useTabloBilgisi(p.baglanti, p.bilgi);
  const [f, setF] = useState<IndeksFormu>({
    owner: p.owner,
    tablo: p.tablo ?? "",
    ad: p.tablo ? adOnerisi(p.tablo, "_IX", p.bilgi?.indeksler ?? []) : "",
    tablespace: "",
    tur: "normal",
    unique: false,
    ifade: "",
    yerel: false,
    gorunmez: false,
    sikistir: false,
    online: true,
    paralel: false,
    kolonlar: [],
  });
  const elle = useRef(false);
  const d = (x: Partial<IndeksFormu>) => setF((o) => ({ ...o, ...x }));
  const hedef = tabloAlaniCoz(f.tablo, f.owner);
  useEffect(() => {
    if (p.tablo && !p.bilgi?.kolonlar) t.yukle(hedef.owner, hedef.tablo);
  }, []);
  useEffect(() => {
    if (!elle.current && hedef.tablo) d({ ad: adOnerisi(hedef.tablo, "_IX", t.bilgi.indeksler) });
  }, [t.bilgi.indeksler, hedef.tablo]);
  const u = useMemo(() => indeksIfadesi({ ...f, owner: hedef.owner, tablo: hedef.tablo }), [f, hedef.owner, hedef.tablo]);
  const yukle = () => t.yukle(hedef.owner, hedef.tablo);
  return (
    <SemaDiyalogu
      baslik={arayuzMetin("yeniobje.baslik", arayuzMetin("obje-tip.INDEX"))}
      sinif="indeks-sihirbazi"
      baglanti={p.baglanti}
      prod={p.prod}
      onizleme={onizleme(u)}
      hazir={u.ifadeler.length > 0}
      engel={engelMetni(u.engel)}
      dugme={arayuzMetin("indeks.olustur")}
      calistir={calistirici(u)}
      onKapat={p.onKapat}
      onBitti={p.onBitti}
    >
      <OwnerSecimi deger={f.owner} ownerlar={p.ownerlar} onDegis={(owner) => d({ owner })} />
      <Metin
        etiket={arayuzMetin("indeks.ad")}
        ad="ad"
        deger={f.ad}
        onDegis={(x) => {
          elle.current = true;
          d({ ad: adTemizle(x) });
        }}
      />
      <TabloAlani deger={f.tablo} ipucu={arayuzMetin("indeks.tablo-ipucu")} onDegis={(tablo) => d({ tablo, kolonlar: [] })} onYukle={yukle} />
      {t.hata && (
        <div className="sema-genis">
          <HataKarti metin={t.hata} />
        </div>
      )}
      <Secim
        etiket={arayuzMetin("indeks.tur")}
        ad="tur"
        deger={f.tur}
        secenekler={(["normal", "unique", "bitmap", "reverse"] as const).map((x) => [x, arayuzMetin(`indeks.tur-${x}`)] as const)}
        onDegis={(tur) => d({ tur, unique: tur === "unique" })}
      />
      <Metin etiket={arayuzMetin("indeks.tablespace")} ipucu={arayuzMetin("indeks.tablespace-ipucu")} deger={f.tablespace} onDegis={(x) => d({ tablespace: adTemizle(x) })} />
      <Metin etiket={arayuzMetin("indeks.ifade")} ipucu={arayuzMetin("indeks.ifade-ipucu")} genis deger={f.ifade} onDegis={(ifade) => d({ ifade })} />
      <div className="sema-secenekler">
        <Kutu etiket={arayuzMetin("indeks.tur-unique")} deger={f.unique} onDegis={(unique) => d({ unique, tur: unique ? "unique" : f.tur === "unique" ? "normal" : f.tur })} />
        <Kutu etiket={arayuzMetin("indeks.yerel")} deger={f.yerel} onDegis={(yerel) => d({ yerel })} />
        <Kutu etiket={arayuzMetin("indeks.gorunmez")} deger={f.gorunmez} onDegis={(gorunmez) => d({ gorunmez })} />
        <Kutu etiket={arayuzMetin("indeks.sikistir")} deger={f.sikistir} onDegis={(sikistir) => d({ sikistir })} />
        <Kutu etiket="ONLINE" deger={f.online} onDegis={(online) => d({ online })} />
        <Kutu etiket="PARALLEL" deger={f.paralel} onDegis={(paralel) => d({ paralel })} />
      </div>
      <KolonSecici etiket={arayuzMetin("indeks.kolonlar")} kolonlar={t.bilgi.kolonlar} secili={f.kolonlar} onDegis={(kolonlar) => d({ kolonlar })} />
    </SemaDiyalogu>
  );
}

export function TriggerSihirbazi(p: TabloSihirbaziOrtak) {
  const t = useTabloBilgisi(p.baglanti, p.bilgi);
  const [f, setF] = useState<TriggerFormu>({
    owner: p.owner,
    tablo: p.tablo ?? "",
    ad: "",
    zaman: "BEFORE",
    olaylar: ["INSERT"],
    updateKolonlari: [],
    satirDuzeyi: true,
    kosul: "",
  });
  const elle = useRef(false);
  const d = (x: Partial<TriggerFormu>) => setF((o) => ({ ...o, ...x }));
  const hedef = tabloAlaniCoz(f.tablo, f.owner);
  useEffect(() => {
    if (p.tablo && !p.bilgi?.kolonlar) t.yukle(hedef.owner, hedef.tablo);
  }, []);
  useEffect(() => {
    if (!elle.current) d({ ad: hedef.tablo ? adOnerisi(hedef.tablo, "_TRG", t.bilgi.triggerlar) : "" });
  }, [t.bilgi.triggerlar, hedef.tablo]);
  const u = useMemo(() => triggerIfadesi(f), [f]);
  const insteadOf = f.zaman === "INSTEAD OF";
  const olayDegis = (o: (typeof TRIGGER_OLAYLARI)[number], x: boolean) =>
    d({ olaylar: x ? [...f.olaylar, o] : f.olaylar.filter((y) => y !== o), ...(o === "UPDATE" && !x ? { updateKolonlari: [] } : {}) });
  return (
    <SemaDiyalogu
      baslik={arayuzMetin("yeniobje.baslik", arayuzMetin("obje-tip.TRIGGER"))}
      sinif="trigger-sihirbazi"
      baglanti={p.baglanti}
      prod={p.prod}
      onizleme={onizleme(u)}
      hazir={u.ifadeler.length > 0}
      engel={engelMetni(u.engel)}
      dugme={arayuzMetin("trigger.olustur")}
      calistir={calistirici(u)}
      onKapat={p.onKapat}
      onBitti={(m) => {
        p.onBitti(m);
        p.onAc?.(f.owner, "TRIGGER", f.ad);
      }}
    >
      <OwnerSecimi deger={f.owner} ownerlar={p.ownerlar} onDegis={(owner) => d({ owner })} />
      <Metin
        etiket={arayuzMetin("trigger.ad")}
        ad="ad"
        deger={f.ad}
        onDegis={(x) => {
          elle.current = true;
          d({ ad: adTemizle(x) });
        }}
      />
      <TabloAlani deger={f.tablo} ipucu={arayuzMetin("trigger.tablo-ipucu")} onDegis={(tablo) => d({ tablo, updateKolonlari: [] })} onYukle={() => t.yukle(hedef.owner, hedef.tablo)} />
      {t.hata && (
        <div className="sema-genis">
          <HataKarti metin={t.hata} />
        </div>
      )}
      <Secim etiket={arayuzMetin("trigger.zamanlama")} ad="zaman" deger={f.zaman} secenekler={["BEFORE", "AFTER", "INSTEAD OF"] as const} onDegis={(zaman) => d({ zaman })} />
      <div className="sema-secenekler">
        <span className="sema-alan">{arayuzMetin("trigger.olaylar")}</span>
        {TRIGGER_OLAYLARI.map((o) => (
          <Kutu key={o} etiket={o} ad={`olay-${o}`} deger={f.olaylar.includes(o)} onDegis={(x) => olayDegis(o, x)} />
        ))}
        <Kutu etiket="FOR EACH ROW" deger={f.satirDuzeyi || insteadOf} kapali={insteadOf} onDegis={(satirDuzeyi) => d({ satirDuzeyi })} />
      </div>
      {f.olaylar.includes("UPDATE") && (
        <>
          <KolonSecici etiket={arayuzMetin("trigger.update-kolonlari")} kolonlar={t.bilgi.kolonlar} secili={f.updateKolonlari} onDegis={(updateKolonlari) => d({ updateKolonlari })} />
          <p className="sema-not">{arayuzMetin("trigger.update-kolon-ipucu")}</p>
        </>
      )}
      {insteadOf ? (
        <p className="sema-not">{arayuzMetin("trigger.instead-of-notu")}</p>
      ) : (
        f.satirDuzeyi && (
          <>
            <Metin etiket={arayuzMetin("trigger.kosul")} ipucu={arayuzMetin("trigger.kosul-ipucu")} genis deger={f.kosul} onDegis={(kosul) => d({ kosul })} />
            <p className="sema-not">{arayuzMetin("trigger.kosul-notu")}</p>
          </>
        )
      )}
      <p className="sema-not">{arayuzMetin("trigger.govde-notu")}</p>
    </SemaDiyalogu>
  );
}

// ---- constraint, column and grant: on a given table ----

export interface VerilenTablo extends SihirbazOrtak {
  tablo: string;
  bilgi?: Partial<TabloBilgisi>;
}

export const KISIT_REF_GECIKMESI_MS = 400;

export function KisitSihirbazi(p: VerilenTablo & { tur: KisitTuru }) {
  const t = useTabloBilgisi(p.baglanti, p.bilgi);
  useEffect(() => {
    if (!p.bilgi?.kolonlar) t.yukle(p.owner, p.tablo);
  }, []);
  const [f, setF] = useState<KisitFormu>({
    owner: p.owner,
    tablo: p.tablo,
    tur: p.tur,
    ad: kisitAdiOnerisi(p.tur, p.tablo, p.bilgi?.kisitlar ?? []),
    kolonlar: [],
    refTablo: "",
    refKolonlar: [],
    silmeKurali: "",
    kosul: "",
    novalidate: false,
  });
  const d = (x: Partial<KisitFormu>) => setF((o) => ({ ...o, ...x }));
  useEffect(() => d({ ad: kisitAdiOnerisi(f.tur, p.tablo, t.bilgi.kisitlar) }), [f.tur, t.bilgi.kisitlar]);
  const [ref, setRef] = useState<{ kolonlar: string[]; bulunamadi: boolean }>({ kolonlar: [], bulunamadi: false });
  useEffect(() => {
    setRef({ kolonlar: [], bulunamadi: false });
    if (f.tur !== "R" || !f.refTablo || !p.baglanti) return;
    const r = tabloAlaniCoz(f.refTablo, p.owner);
    let gecerli = true;
    const z = setTimeout(() => {
      describeGetir(p.baglanti!, r.owner, r.tablo).then(
        (y) => {
          if (!gecerli) return;
          const b = tabloBilgisiCoz(y);
          setRef({ kolonlar: b.kolonlar, bulunamadi: b.kolonlar.length === 0 });
          d({ refKolonlar: b.pk });
        },
        () => gecerli && setRef({ kolonlar: [], bulunamadi: true }),
      );
    }, KISIT_REF_GECIKMESI_MS);
    return () => {
      gecerli = false;
      clearTimeout(z);
    };
  }, [f.tur, f.refTablo, p.baglanti]);
  const u = useMemo(() => kisitIfadesi(f), [f]);
  return (
    <SemaDiyalogu
      baslik={arayuzMetin("kisit.baslik", `${p.owner}.${p.tablo}`)}
      sinif="kisit-sihirbazi"
      baglanti={p.baglanti}
      prod={p.prod}
      onizleme={onizleme(u)}
      hazir={u.ifadeler.length > 0}
      engel={engelMetni(u.engel)}
      dugme={arayuzMetin("kisit.olustur")}
      calistir={calistirici(u)}
      onKapat={p.onKapat}
      onBitti={p.onBitti}
    >
      <Secim
        etiket={arayuzMetin("kisit.tur")}
        ad="tur"
        deger={f.tur}
        secenekler={(["P", "U", "R", "C"] as const).map((x) => [x, arayuzMetin(`kisit.tur-${x}`)] as const)}
        onDegis={(tur) => d({ tur, kolonlar: [], refKolonlar: [] })}
      />
      <Metin etiket={arayuzMetin("kisit.ad")} ad="ad" deger={f.ad} onDegis={(x) => d({ ad: adTemizle(x) })} />
      {t.hata && (
        <div className="sema-genis">
          <HataKarti metin={t.hata} />
        </div>
      )}
      {f.tur === "C" ? (
        <UzunMetin etiket={arayuzMetin("kisit.kosul")} ad="kosul" ipucu={arayuzMetin("kisit.kosul-ipucu")} deger={f.kosul} onDegis={(kosul) => d({ kosul })} />
      ) : (
        <KolonSecici etiket={arayuzMetin("kisit.kolonlar")} kolonlar={t.bilgi.kolonlar} secili={f.kolonlar} onDegis={(kolonlar) => d({ kolonlar })} />
      )}
      {f.tur === "R" && (
        <>
          <Metin etiket={arayuzMetin("kisit.ref-tablo")} ad="ref-tablo" genis deger={f.refTablo} onDegis={(x) => d({ refTablo: tabloAlaniTemizle(x), refKolonlar: [] })} />
          {!f.refTablo && <p className="sema-not">{arayuzMetin("kisit.ref-ipucu")}</p>}
          {f.refTablo && ref.bulunamadi && <p className="sema-engel">{arayuzMetin("kisit.ref-bulunamadi", f.refTablo)}</p>}
          <KolonSecici etiket={arayuzMetin("kisit.ref-kolonlar")} kolonlar={ref.kolonlar} secili={f.refKolonlar} onDegis={(refKolonlar) => d({ refKolonlar })} />
          <Secim
            etiket={arayuzMetin("kisit.silme-kurali")}
            deger={f.silmeKurali}
            secenekler={[["", arayuzMetin("kisit.silme-yok")], "CASCADE", "SET NULL"] as const}
            onDegis={(silmeKurali) => d({ silmeKurali })}
          />
        </>
      )}
      <div className="sema-genis">
        <Kutu etiket={arayuzMetin("kisit.novalidate")} deger={f.novalidate} onDegis={(novalidate) => d({ novalidate })} />
        {f.novalidate && <p className="sema-not">{arayuzMetin("kisit.novalidate-notu")}</p>}
      </div>
    </SemaDiyalogu>
  );
}

export interface MevcutKolon {
  ad: string;
  tip: string;
  uzunluk: string;
  olcek: string;
  varsayilan: string;
  notNull: boolean;
  birim: "CHAR" | "BYTE";
}

export function KolonSihirbazi(p: VerilenTablo & { kolon?: MevcutKolon }) {
  const degistir = p.kolon !== undefined;
  const [f, setF] = useState<KolonFormu>({
    owner: p.owner,
    tablo: p.tablo,
    ad: p.kolon?.ad ?? "",
    tip: p.kolon?.tip ?? "VARCHAR2",
    uzunluk: p.kolon?.uzunluk ?? "",
    olcek: p.kolon?.olcek ?? "",
    birim: p.kolon?.birim ?? "CHAR",
    varsayilan: p.kolon?.varsayilan ?? "",
    notNull: p.kolon?.notNull ?? false,
    degistir,
    nullYaz: false,
  });
  const d = (x: Partial<KolonFormu>) => setF((o) => ({ ...o, ...x }));
  const u = useMemo(() => kolonIfadesi(f), [f]);
  return (
    <SemaDiyalogu
      baslik={degistir ? arayuzMetin("kolon.baslik-degistir", f.ad) : arayuzMetin("kolon.baslik-ekle", `${p.owner}.${p.tablo}`)}
      sinif="kolon-sihirbazi"
      baglanti={p.baglanti}
      prod={p.prod}
      onizleme={onizleme(u)}
      hazir={u.ifadeler.length > 0}
      engel={engelMetni(u.engel)}
      dugme={arayuzMetin(degistir ? "kolon.degistir" : "kolon.olustur")}
      calistir={calistirici(u)}
      onKapat={p.onKapat}
      onBitti={p.onBitti}
    >
      <Metin etiket={arayuzMetin("kolon.ad")} ad="ad" deger={f.ad} salt={degistir} onDegis={(x) => d({ ad: adTemizle(x) })} />
      <Secim etiket={arayuzMetin("kolon.tip")} ad="tip" deger={f.tip} secenekler={kolonTipleri(p.kolon?.tip)} onDegis={(tip) => d({ tip, uzunluk: uzunlukTemizle(f.uzunluk, tip) })} />
      <Metin etiket={arayuzMetin("kolon.uzunluk")} ad="uzunluk" deger={f.uzunluk} onDegis={(x) => d({ uzunluk: uzunlukTemizle(x, f.tip) })} />
      {f.tip === "NUMBER" && <Metin etiket={arayuzMetin("kolon.olcek")} ad="olcek" deger={f.olcek ?? ""} onDegis={(x) => d({ olcek: olcekTemizle(x) })} />}
      {(f.tip === "VARCHAR2" || f.tip === "CHAR") && (
        <Secim etiket={arayuzMetin("kolon.semantik")} deger={f.birim ?? "CHAR"} secenekler={["CHAR", "BYTE"] as const} onDegis={(birim) => d({ birim })} />
      )}
      <Metin etiket={arayuzMetin("kolon.varsayilan")} ad="varsayilan" ipucu={arayuzMetin("kolon.varsayilan-ipucu")} deger={f.varsayilan} onDegis={(varsayilan) => d({ varsayilan })} />
      <div className="sema-secenekler">
        {degistir && <Kutu etiket={arayuzMetin("kolon.null-yaz")} deger={f.nullYaz} onDegis={(nullYaz) => d({ nullYaz })} />}
        <Kutu etiket={arayuzMetin("tablo.k-notnull")} deger={f.notNull} kapali={degistir && !f.nullYaz} onDegis={(notNull) => d({ notNull })} />
      </div>
      {degistir && !f.nullYaz && <p className="sema-not">{arayuzMetin("kolon.null-notu")}</p>}
      {f.notNull && (!degistir || f.nullYaz) && <p className="sema-not">{arayuzMetin("kolon.notnull-uyari")}</p>}
    </SemaDiyalogu>
  );
}

export function GrantSihirbazi(p: VerilenTablo) {
  const [grantee, setGrantee] = useState("");
  const [yetkiler, setYetkiler] = useState<string[]>(["SELECT"]);
  const [wgo, setWgo] = useState(false);
  const u = useMemo(() => grantIfadesi({ owner: p.owner, tablo: p.tablo, grantee, yetkiler, wgo }), [p.owner, p.tablo, grantee, yetkiler, wgo]);
  return (
    <SemaDiyalogu
      baslik={arayuzMetin("grant.baslik", `${p.owner}.${p.tablo}`)}
      sinif="grant-sihirbazi"
      baglanti={p.baglanti}
      prod={p.prod}
      onizleme={onizleme(u)}
      hazir={u.ifadeler.length > 0}
      dugme={arayuzMetin("grant.olustur")}
      baglantisizBasilir
      duzHata
      calistir={calistirici(u)}
      onKapat={p.onKapat}
      onBitti={p.onBitti}
    >
      <Metin etiket={arayuzMetin("grant.grantee")} ad="grantee" deger={grantee} onDegis={(x) => setGrantee(adTemizle(x))} />
      <div className="sema-secenekler">
        <span className="sema-alan">{arayuzMetin("grant.yetkiler")}</span>
        {GRANT_YETKILERI.map((y) => (
          <Kutu key={y} etiket={y} deger={yetkiler.includes(y)} onDegis={(x) => setYetkiler((l) => (x ? [...l, y] : l.filter((z) => z !== y)))} />
        ))}
      </div>
      <Kutu etiket={arayuzMetin("grant.wgo")} deger={wgo} onDegis={setWgo} />
    </SemaDiyalogu>
  );
}
