// The new-object wizard of twelve kinds: each kind's form, the existence check of the kinds that are replaced,
// and the run of its statements in order.
import { useEffect, useMemo, useState } from "react";
import { nesneVarMi } from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { ifadeleriCalistir } from "../sema/calistir";
import { SemaDiyalogu } from "../sema/SemaDiyalogu";
import { Kutu, Metin, OwnerSecimi, Secim, UzunMetin } from "./alanlar";
import { engelMetni, onizleme, type SihirbazOrtak } from "./ortak";
import {
  KAYNAK_TIPI,
  VARLIK_TIPI,
  YETKI_LISTESI,
  adTemizle,
  ownerGizli,
  varlikOwner,
  yeniObjeAdi,
  yeniObjeFormu,
  yeniObjeIfadeleri,
  type YeniObjeFormu,
  type YeniObjeTuru,
} from "./uretec";

export const VARLIK_GECIKMESI_MS = 300;

// The display name of a kind.
export const YENI_OBJE_ETIKETI: Record<YeniObjeTuru, string> = {
  view: "obje-tip.VIEW",
  mview: "obje-tip.MATERIALIZED VIEW",
  synonym: "obje-tip.SYNONYM",
  procedure: "obje-tip.PROCEDURE",
  function: "obje-tip.FUNCTION",
  package: "obje-tip.PACKAGE",
  type: "obje-tip.TYPE",
  dblink: "obje-tip.DATABASE LINK",
  job: "obje-tip.JOB",
  directory: "obje-tip.DIRECTORY",
  user: "obje-tip.USER",
  role: "obje-tip.ROLE",
};

export function YeniObjeSihirbazi(p: SihirbazOrtak & { tur: YeniObjeTuru; kullanici: string | null }) {
  const [f, setF] = useState<YeniObjeFormu>(() => yeniObjeFormu(p.tur, p.tur === "dblink" ? (p.kullanici ?? p.owner) : p.owner));
  const d = (x: Partial<YeniObjeFormu>) => setF((o) => ({ ...o, ...x }));
  const [varMi, setVarMi] = useState(false);
  const tipAdi = arayuzMetin(YENI_OBJE_ETIKETI[p.tur]);

  // Asked again 300 ms after the last change of what names the object; a newer change drops the older answer.
  const varlikTipi = VARLIK_TIPI[p.tur];
  const vOwner = varlikOwner(f);
  useEffect(() => {
    setVarMi(false);
    if (!varlikTipi || !f.ad || !p.baglanti) return;
    let gecerli = true;
    const z = setTimeout(() => {
      nesneVarMi<boolean>(p.baglanti!, vOwner, f.ad, varlikTipi).then(
        (v) => gecerli && setVarMi(v === true),
        () => {},
      );
    }, VARLIK_GECIKMESI_MS);
    return () => {
      gecerli = false;
      clearTimeout(z);
    };
  }, [varlikTipi, vOwner, f.ad, p.baglanti]);

  const u = useMemo(() => yeniObjeIfadeleri(f), [f]);
  const adi = yeniObjeAdi(f);
  const calistir = async (b: string) => {
    await ifadeleriCalistir(b, u.ifadeler);
    return arayuzMetin("yeniobje.olustu", tipAdi, adi);
  };
  const kaynak = KAYNAK_TIPI[p.tur];
  const yetkiDegis = (y: string, x: boolean) => d({ yetkiler: x ? [...f.yetkiler, y] : f.yetkiler.filter((z) => z !== y) });

  const form = () => {
    switch (f.tur) {
      case "view":
        return <UzunMetin etiket={arayuzMetin("yeniobje.sorgu")} ad="sorgu" deger={f.sorgu} onDegis={(sorgu) => d({ sorgu })} />;
      case "mview":
        return (
          <>
            <Secim etiket={arayuzMetin("yeniobje.refresh-yontem")} deger={f.yenileme} secenekler={["FORCE", "COMPLETE", "FAST"] as const} onDegis={(yenileme) => d({ yenileme })} />
            <Secim etiket={arayuzMetin("yeniobje.refresh-zaman")} deger={f.yenilemeZamani} secenekler={["DEMAND", "COMMIT"] as const} onDegis={(yenilemeZamani) => d({ yenilemeZamani })} />
            <UzunMetin etiket={arayuzMetin("yeniobje.sorgu")} ad="sorgu" deger={f.sorgu} onDegis={(sorgu) => d({ sorgu })} />
          </>
        );
      case "synonym":
        return (
          <>
            <div className="sema-genis">
              <Kutu etiket={arayuzMetin("yeniobje.public")} ad="public" deger={f.public} onDegis={(x) => d({ public: x })} />
            </div>
            <Metin etiket={arayuzMetin("yeniobje.hedef-owner")} deger={f.hedefOwner} onDegis={(x) => d({ hedefOwner: adTemizle(x) })} />
            <Metin etiket={arayuzMetin("yeniobje.hedef-ad")} ad="hedef" deger={f.hedef} onDegis={(x) => d({ hedef: adTemizle(x) })} />
          </>
        );
      case "procedure":
      case "package":
        return <p className="sema-not">{arayuzMetin("yeniobje.iskelet-notu")}</p>;
      case "function":
        return (
          <>
            <Secim etiket={arayuzMetin("yeniobje.donus")} deger={f.donus} secenekler={["VARCHAR2", "NUMBER", "DATE", "BOOLEAN", "CLOB"] as const} onDegis={(donus) => d({ donus })} />
            <p className="sema-not">{arayuzMetin("yeniobje.iskelet-notu")}</p>
          </>
        );
      case "type":
        return (
          <>
            <Secim
              etiket={arayuzMetin("yeniobje.tip-turu")}
              deger={f.tipTuru}
              secenekler={(["object", "varray", "table"] as const).map((x) => [x, arayuzMetin(`yeniobje.tip-${x}`)] as const)}
              onDegis={(tipTuru) => d({ tipTuru })}
            />
            {f.tipTuru === "object" ? (
              <div className="sema-kolonlar">
                <span className="sema-alan">{arayuzMetin("yeniobje.tip-nitelikler")}</span>
                {f.nitelikler.map((n, i) => (
                  <div key={i} className="sema-kolon-satiri">
                    <input
                      type="text"
                      aria-label={arayuzMetin("yeniobje.tip-nitelik-ad")}
                      placeholder={arayuzMetin("yeniobje.tip-nitelik-ad")}
                      value={n.ad}
                      onChange={(e) => d({ nitelikler: f.nitelikler.map((x, j) => (j === i ? { ...x, ad: adTemizle(e.currentTarget.value) } : x)) })}
                    />
                    <input
                      type="text"
                      aria-label={arayuzMetin("yeniobje.tip-nitelik-tip")}
                      placeholder="VARCHAR2(4000)"
                      value={n.tip}
                      onChange={(e) => d({ nitelikler: f.nitelikler.map((x, j) => (j === i ? { ...x, tip: e.currentTarget.value } : x)) })}
                    />
                  </div>
                ))}
                <div>
                  <button type="button" onClick={() => d({ nitelikler: [...f.nitelikler, { ad: "", tip: "" }] })}>
                    {arayuzMetin("yeniobje.tip-nitelik-ekle")}
                  </button>
                </div>
                <Kutu etiket={arayuzMetin("yeniobje.tip-final-degil")} deger={f.finalDegil} onDegis={(finalDegil) => d({ finalDegil })} />
              </div>
            ) : (
              <>
                <Metin etiket={arayuzMetin("yeniobje.tip-eleman")} ipucu="VARCHAR2(4000)" deger={f.eleman} onDegis={(eleman) => d({ eleman })} />
                {f.tipTuru === "varray" && (
                  <Metin etiket={arayuzMetin("yeniobje.tip-varray-boyut")} deger={f.varrayBoyut} onDegis={(x) => d({ varrayBoyut: x.replace(/\D/g, "") })} />
                )}
              </>
            )}
          </>
        );
      case "dblink":
        return (
          <>
            <div className="sema-secenekler">
              <Kutu etiket={arayuzMetin("yeniobje.dblink-public")} deger={f.public} onDegis={(x) => d({ public: x })} />
              <Kutu etiket={arayuzMetin("yeniobje.dblink-paylasimli")} deger={f.paylasimli} onDegis={(paylasimli) => d({ paylasimli })} />
              <Kutu etiket={arayuzMetin("yeniobje.dblink-mevcut")} deger={f.mevcutKullanici} onDegis={(mevcutKullanici) => d({ mevcutKullanici })} />
            </div>
            {!f.mevcutKullanici && (
              <>
                <Metin etiket={arayuzMetin("yeniobje.dblink-kullanici")} ad="uzak-kullanici" deger={f.uzakKullanici} onDegis={(x) => d({ uzakKullanici: adTemizle(x) })} />
                <Metin etiket={arayuzMetin("yeniobje.dblink-sifre")} ad="sifre" gizli deger={f.sifre} onDegis={(sifre) => d({ sifre })} />
              </>
            )}
            <Metin etiket={arayuzMetin("yeniobje.dblink-dize")} ad="using" genis ipucu={arayuzMetin("yeniobje.dblink-dize-ornek")} deger={f.using} onDegis={(using) => d({ using })} />
            {!f.mevcutKullanici && <p className="sema-not">{arayuzMetin("yeniobje.dblink-uyari")}</p>}
          </>
        );
      case "job":
        return (
          <>
            <Secim etiket={arayuzMetin("yeniobje.job-turu")} deger={f.jobTuru} secenekler={["PLSQL_BLOCK", "STORED_PROCEDURE"] as const} onDegis={(jobTuru) => d({ jobTuru })} />
            <Kutu etiket={arayuzMetin("yeniobje.job-etkin")} deger={f.etkin} onDegis={(etkin) => d({ etkin })} />
            <UzunMetin etiket={arayuzMetin("yeniobje.job-eylem")} ad="eylem" deger={f.eylem} onDegis={(eylem) => d({ eylem })} />
            <Metin etiket={arayuzMetin("yeniobje.job-baslangic")} genis deger={f.baslangic} onDegis={(baslangic) => d({ baslangic })} />
            <Metin etiket={arayuzMetin("yeniobje.job-tekrar")} genis deger={f.tekrar} onDegis={(tekrar) => d({ tekrar })} />
            <Metin etiket={arayuzMetin("yeniobje.job-aciklama")} genis deger={f.aciklama} onDegis={(aciklama) => d({ aciklama })} />
          </>
        );
      case "directory":
        return (
          <>
            <Metin etiket={arayuzMetin("yeniobje.dir-yol")} ad="yol" genis deger={f.yol} onDegis={(yol) => d({ yol })} />
            <Metin etiket={arayuzMetin("yeniobje.dir-yetkililer")} genis deger={f.yetkililer} onDegis={(yetkililer) => d({ yetkililer })} />
            <div className="sema-secenekler">
              <Kutu etiket={arayuzMetin("yeniobje.dir-okuma")} deger={f.okuma} onDegis={(okuma) => d({ okuma })} />
              <Kutu etiket={arayuzMetin("yeniobje.dir-yazma")} deger={f.yazma} onDegis={(yazma) => d({ yazma })} />
            </div>
          </>
        );
      case "user":
        return (
          <>
            <Metin etiket={arayuzMetin("yeniobje.user-sifre")} ad="sifre" gizli deger={f.sifre} onDegis={(sifre) => d({ sifre })} />
            <Metin etiket={arayuzMetin("yeniobje.user-profil")} deger={f.profil} onDegis={(x) => d({ profil: adTemizle(x) })} />
            <Metin etiket={arayuzMetin("yeniobje.user-varsayilan-ts")} deger={f.varsayilanTs} onDegis={(x) => d({ varsayilanTs: adTemizle(x) })} />
            <Metin etiket={arayuzMetin("yeniobje.user-gecici-ts")} deger={f.geciciTs} onDegis={(x) => d({ geciciTs: adTemizle(x) })} />
            <Metin etiket={arayuzMetin("yeniobje.user-kota")} genis deger={f.kota} onDegis={(kota) => d({ kota })} />
            <Kutu etiket={arayuzMetin("yeniobje.user-kilitli")} deger={f.kilitli} onDegis={(kilitli) => d({ kilitli })} />
            <YetkiListesi secili={f.yetkiler} onDegis={yetkiDegis} />
          </>
        );
      case "role":
        return (
          <>
            <Metin etiket={arayuzMetin("yeniobje.role-sifre")} ad="sifre" gizli deger={f.sifre} onDegis={(sifre) => d({ sifre })} />
            <Metin etiket={arayuzMetin("yeniobje.role-verilecekler")} deger={f.yetkililer} onDegis={(yetkililer) => d({ yetkililer })} />
            <YetkiListesi secili={f.yetkiler} onDegis={yetkiDegis} />
          </>
        );
    }
  };

  return (
    <SemaDiyalogu
      baslik={arayuzMetin("yeniobje.baslik", tipAdi)}
      sinif={`yeniobje-sihirbazi yeniobje-${p.tur}`}
      baglanti={p.baglanti}
      prod={p.prod}
      onizleme={onizleme(u)}
      hazir={u.ifadeler.length > 0}
      engel={engelMetni(u.engel)}
      uyari={varMi ? arayuzMetin("yeniobje.zaten-var", adi) : undefined}
      dugme={arayuzMetin(varMi ? "yeniobje.degistir" : "yeniobje.olustur")}
      tehlike={varMi}
      calistir={calistir}
      onKapat={p.onKapat}
      onBitti={(m) => {
        p.onBitti(m);
        if (kaynak) p.onAc?.(f.owner, kaynak, f.ad);
      }}
    >
      {f.tur === "dblink" && !f.public ? (
        <div className="sema-genis">
          <Metin etiket={arayuzMetin("ortak.owner")} deger={f.owner} salt onDegis={() => {}} />
          <p className="sema-not">{arayuzMetin("yeniobje.dblink-kendi-sema")}</p>
        </div>
      ) : (
        !ownerGizli(f) && <OwnerSecimi deger={f.owner} ownerlar={p.ownerlar} onDegis={(owner) => d({ owner, hedefOwner: f.hedefOwner || owner })} />
      )}
      <Metin etiket={arayuzMetin("ortak.ad")} ad="ad" deger={f.ad} onDegis={(x) => d({ ad: adTemizle(x) })} />
      {form()}
      {(f.tur === "user" || f.tur === "role" || f.tur === "directory") && <p className="sema-not">{arayuzMetin("yeniobje.dba-notu")}</p>}
    </SemaDiyalogu>
  );
}

function YetkiListesi({ secili, onDegis }: { secili: readonly string[]; onDegis(y: string, x: boolean): void }) {
  return (
    <div className="sema-secenekler">
      <span className="sema-alan">{arayuzMetin("yeniobje.user-yetkiler")}</span>
      {YETKI_LISTESI.map((y) => (
        <Kutu key={y} etiket={y} deger={secili.includes(y)} onDegis={(x) => onDegis(y, x)} />
      ))}
    </div>
  );
}
