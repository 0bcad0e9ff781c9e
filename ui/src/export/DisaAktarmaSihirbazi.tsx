// The schema export wizard: scope, DDL, data and output settings, profiles and earlier runs of one connection,
// then the run itself followed in the progress view. Shown by the export window and, for an export asked before
// a connection was active, by a dialog over the main window. The state and the work are `DisaAktarmaDenetcisi`'s
// (denetci.ts); this draws the steps.
import { useEffect, useRef, useState, useSyncExternalStore, type ReactNode } from "react";
import { arayuzMetin, objeTipiAdi, sayiMetni } from "../dil/metin";
import { METINLER } from "../dil/metinler";
import { OnayDiyalogu } from "../ortak/OnayDiyalogu";
import { useKatmanKacisi } from "../ortak/katman-yigini";
import { OnizlemeKutusu } from "../sema/OnizlemeKutusu";
import { BILINEN_TIPLER, KOD_TIPLERI, onSecimOku, SANAL_TIPLER, varsayilanAyarlar, type ExportAyarlari, type Kapsam } from "./ayarlar";
import { AyarFormu } from "./AyarFormu";
import { ADIMLAR, artiEksi, DisaAktarmaDenetcisi, EXPORT_CAGRILARI, sayiVeya, type Adim, type SihirbazDurumu } from "./denetci";
import { boyutBicimi, isSuresi, kalanMs, saniyeBasina, sureBicimi, yuzde, type Ilerleme } from "./ilerleme";
import { cakismaMesaji, EN_FAZLA_IS_SATIRI, hedefMetni, kosuDurumu, type DevamBilgisi, type KosuOzeti, type Profil, type SayimSonucu, type Sema } from "./sihirbaz";
import { TabloBasligi } from "./TabloBasligi";
import "./export.css";

export interface DisaAktarmaSihirbaziOzellikleri {
  baglanti: string;
  onceden: unknown;
  onMesaj(metin: string): void;
  onKapat(): void;
  // The export window fills itself with the wizard; the dialog host has a close button and a backdrop.
  diyalog?: boolean;
}

function tipEtiketi(t: string): string {
  if (SANAL_TIPLER.has(t)) return arayuzMetin(`exp.tip.${t}`);
  const not = `exp.tip-not.${t}`;
  return METINLER.has(not) ? `${objeTipiAdi(t)} · ${arayuzMetin(not)}` : objeTipiAdi(t);
}

export function DisaAktarmaSihirbazi(o: DisaAktarmaSihirbaziOzellikleri) {
  return <SihirbazGovdesi key={o.baglanti} {...o} />;
}

function SihirbazGovdesi({ baglanti, onceden, onMesaj, onKapat, diyalog = false }: DisaAktarmaSihirbaziOzellikleri) {
  const mesajRef = useRef(onMesaj);
  mesajRef.current = onMesaj;
  const kapatRef = useRef(onKapat);
  kapatRef.current = onKapat;
  const [d] = useState(
    () =>
      new DisaAktarmaDenetcisi({
        baglanti,
        onSecim: onSecimOku(onceden),
        cagri: EXPORT_CAGRILARI,
        mesaj: (m) => mesajRef.current(m),
        kapat: () => kapatRef.current(),
      }),
  );
  useEffect(() => {
    d.ac();
    return () => d.birak();
  }, [d]);
  const g = useSyncExternalStore(d.dinle, d.anlik);
  const { ayarlar, adim, sayim, anlik, basliyor, devam, bekleyen } = g;
  useKatmanKacisi(d.kapat);

  const kosuyor = d.kosuyor();
  const listelenen = d.listelenen();
  const ddlOnizlemeKutusu = ayarlar.ddl.dahil && <DdlOnizlemeKutusu d={d} g={g} />;

  let icerik: ReactNode;
  switch (adim) {
    case "kapsam":
      icerik = <KapsamAdimi kapsam={ayarlar.kapsam} degistir={d.kapsamDegistir} semalar={g.semalar} sayim={sayim} sayimHata={g.sayimHata} />;
      break;
    case "ddl":
      icerik = (
        <>
          <AyarFormu bolum="ddl" ayarlar={ayarlar} degistir={d.degistir} dizinSec={d.dizinSec} />
          {ddlOnizlemeKutusu}
        </>
      );
      break;
    case "veri":
    case "cikti":
      icerik = <AyarFormu bolum={adim} ayarlar={ayarlar} degistir={d.degistir} dizinSec={d.dizinSec} />;
      break;
    case "profil":
      icerik = <ProfilAdimi d={d} g={g} listelenen={listelenen} />;
      break;
    case "kosular":
      icerik = (
        <KosularAdimi
          dizin={d.dizin()}
          kosular={g.kosular ?? []}
          calisanDizin={kosuyor ? anlik!.dizin : null}
          engelli={basliyor || kosuyor}
          silSorusu={g.silSorusu}
          kosuHatalari={g.kosuHatalari}
          onYenile={() => d.kosulariYenile()}
          onDevam={(k) => void d.baslat(k.dizin, null)}
          onKlasorAc={d.klasorAc}
          onHatalar={d.kosuHatalariAcKapat}
          onSilSor={d.silSor}
          onSil={d.kosuSil}
        />
      );
      break;
    case "ozet":
      icerik = (
        <OzetAdimi ayarlar={ayarlar} sayim={sayim} devam={devam} onSifirdan={() => d.devamSifirla()}>
          {ddlOnizlemeKutusu}
        </OzetAdimi>
      );
      break;
  }

  const gosterilenIlerleme = g.ilerlemeAcik && anlik;
  const anaDugme = devam ? (
    <button type="button" className="birincil" data-testid="exp-ana-dugme" disabled={basliyor || kosuyor} onClick={() => void d.baslat(devam.dizin, null)}>
      {arayuzMetin("exp.devam-et", Math.max(0, devam.toplam - devam.biten))}
    </button>
  ) : (
    <button type="button" className="birincil" data-testid="exp-ana-dugme" disabled={!sayim || sayim.toplam === 0 || basliyor || kosuyor} onClick={() => void d.baslat(null, null)}>
      {arayuzMetin("exp.baslat", sayiVeya(sayim?.toplam))}
    </button>
  );

  const govde = (
    <div className={`exp-sihirbaz${diyalog ? " exp-diyalog" : ""}`} data-testid="exp-sihirbaz" data-hazir={g.hazir ? "1" : "0"}>
      <header className="exp-ust">
        <h1>{arayuzMetin("exp.baslik")}</h1>
        <span className="exp-baglanti">{baglanti}</span>
        <label className="exp-profil-secici">
          {arayuzMetin("exp.profil")}{" "}
          <select aria-label={arayuzMetin("exp.profil")} value={g.seciliProfil} onChange={(e) => d.profilSec(e.target.value)}>
            <option value="">{arayuzMetin("exp.profil-son")}</option>
            {listelenen.map((p) => (
              <option key={p.ad} value={p.ad}>
                {p.ad}
              </option>
            ))}
          </select>
        </label>
        {diyalog && (
          <button type="button" className="exp-kapat" aria-label={arayuzMetin("ortak.kapat")} onClick={d.kapat}>
            ×
          </button>
        )}
      </header>
      {gosterilenIlerleme ? (
        <IlerlemeGorunumu
          i={anlik}
          baglanti={baglanti}
          hataListesi={g.hataListesi}
          iptalSorusu={g.iptalSorusu}
          onHataListesi={d.hataListesiAcKapat}
          onYeniKosu={d.yeniKosu}
          onKlasorAc={() => d.klasorAc(anlik.dizin)}
          onDuraklat={d.duraklat}
          onIptalSor={d.iptalSor}
          onIptal={d.iptal}
        />
      ) : (
        <div className="exp-orta">
          <nav className="exp-adimlar" aria-label={arayuzMetin("exp.adimlar")}>
            {ADIMLAR.map((a, i) => (
              <button key={a} type="button" data-adim={a} className={a === adim ? "secili" : undefined} aria-current={a === adim ? "step" : undefined} onClick={() => d.adimSec(a)}>
                <span className="exp-adim-no">{i + 1}</span>
                <span className="exp-adim-metin">
                  <span className="exp-adim-ad">{arayuzMetin(`exp.kat.${a}`)}</span>
                  <span className="exp-adim-alt">{d.altBaslik(a)}</span>
                </span>
              </button>
            ))}
            <div className="exp-tahmin">{arayuzMetin("exp.tahmin", sayiVeya(sayim?.toplam))}</div>
          </nav>
          <div className="exp-icerik" data-testid={`exp-adim-${adim}`}>
            {icerik}
          </div>
        </div>
      )}
      <footer className="exp-alt">
        <span className="exp-hedef mono">{hedefMetni(ayarlar)}</span>
        <button type="button" onClick={() => d.adimSec("profil")} disabled={!!gosterilenIlerleme}>
          {arayuzMetin("exp.profil-kaydet-kisa")}
        </button>
        {!gosterilenIlerleme && anaDugme}
      </footer>
      {bekleyen && (
        <OnayDiyalogu
          baslik={arayuzMetin("exp.cakisma-baslik")}
          mesaj={cakismaMesaji(bekleyen.bilgi)}
          dugmeler={(["numarala", "atla", "uzerine"] as const).map((s) => ({
            etiket: arayuzMetin(`exp.sec.mevcutDosya.${s}`),
            tur: s === "uzerine" ? ("tehlike" as const) : undefined,
            yap: () => void d.baslat(null, s),
          }))}
          onVazgec={d.cakismaVazgec}
        />
      )}
    </div>
  );
  if (!diyalog) return govde;
  return (
    <div className="palet-fon exp-diyalog-fon" onMouseDown={(e) => e.target === e.currentTarget && d.kapat()}>
      <div role="dialog" aria-modal="true" aria-label={arayuzMetin("exp.baslik")} className="exp-diyalog-kutu">
        {govde}
      </div>
    </div>
  );
}

// The DDL preview box of the DDL and summary steps: asked for once, then it follows the settings.
function DdlOnizlemeKutusu({ d, g }: { d: DisaAktarmaDenetcisi; g: SihirbazDurumu }) {
  const { onizleme, onizlemeHata, onizlemeYukleniyor } = g;
  return (
    <section className="exp-grup" data-testid="exp-ddl-onizleme">
      <h3>
        {arayuzMetin("exp.ddl-onizleme")}
        {onizleme?.obje ? ` · ${onizleme.obje}` : ""}
      </h3>
      {!d.onizlemeVar() ? (
        <button type="button" disabled={onizlemeYukleniyor || !g.ayarlar.ddl.dahil} onClick={d.onizlemeIste}>
          {arayuzMetin("exp.ddl-onizleme-getir")}
        </button>
      ) : null}
      {onizlemeYukleniyor && <p className="exp-ipucu">{arayuzMetin("ortak.yukleniyor")}</p>}
      {onizlemeHata && <p className="exp-hata">{onizlemeHata}</p>}
      {onizleme && !onizlemeHata && (onizleme.obje === null ? <p>{arayuzMetin("exp.ddl-onizleme-bos")}</p> : <OnizlemeKutusu sql={onizleme.ddl} baslik={onizleme.obje} />)}
    </section>
  );
}

function ProfilAdimi({ d, g, listelenen }: { d: DisaAktarmaDenetcisi; g: SihirbazDurumu; listelenen: Profil[] }) {
  const { profilAdi, profilBagla } = g;
  return (
    <div data-testid="exp-profiller">
      <AdimBasligi adim="profil" />
      <section className="exp-grup">
        <h3>{arayuzMetin("exp.profiller")}</h3>
        {listelenen.length === 0 ? (
          <p className="exp-ipucu">{arayuzMetin("exp.profil-yok")}</p>
        ) : (
          <table className="exp-tablo">
            <TabloBasligi kolonlar={["exp.profil-ad", "exp.profil-baglanti", "exp.profil-sonkul", ""]} />
            <tbody>
              {listelenen.map((p) => (
                <tr key={p.ad} data-profil={p.ad}>
                  <td>{p.ad}</td>
                  <td>{p.baglanti ?? arayuzMetin("exp.profil-genel")}</td>
                  <td>{p.sonKullanim}</td>
                  <td>
                    <span className="exp-eylemler">
                    <button type="button" onClick={() => d.profilYukle(p)}>
                      {arayuzMetin("exp.profil-yukle")}
                    </button>
                    <button type="button" onClick={() => d.profilSil(p.ad)}>
                      {arayuzMetin("ortak.sil")}
                    </button>
                    </span>
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
      </section>
      <section className="exp-grup">
        <h3>{arayuzMetin("exp.profil-kaydet-baslik")}</h3>
        <div className="exp-profil-kaydet">
          <input
            type="text"
            aria-label={arayuzMetin("exp.profil-ad")}
            placeholder={arayuzMetin("exp.profil-ad-ornek")}
            value={profilAdi}
            onChange={(e) => d.profilAdiYaz(e.target.value)}
            onKeyDown={(e) => {
              if (e.key === "Enter") d.profilKaydet();
            }}
          />
          <button type="button" className="birincil" disabled={profilAdi.trim() === ""} onClick={d.profilKaydet}>
            {arayuzMetin("ortak.kaydet")}
          </button>
        </div>
        <label title={arayuzMetin("exp.profil-bagla-ip")}>
          <input type="checkbox" checked={profilBagla} onChange={(e) => d.profilBaglaAyarla(e.target.checked)} /> {arayuzMetin("exp.profil-bagla")}
        </label>
      </section>
    </div>
  );
}

function AdimBasligi({ adim }: { adim: Adim }) {
  return (
    <header className="exp-adim-baslik">
      <div>
        <h2>{arayuzMetin(`exp.kat.${adim}`)}</h2>
        <p className="exp-ipucu">{arayuzMetin(`exp.kat.${adim}-aciklama`)}</p>
      </div>
    </header>
  );
}

const KAPSAM_ANAHTARLARI = ["bagimlilar", "sistemHaric", "yalnizValid"] as const;

function KapsamAdimi({
  kapsam,
  degistir,
  semalar,
  sayim,
  sayimHata,
}: {
  kapsam: Kapsam;
  degistir(p: Partial<Kapsam>): void;
  semalar: Sema[];
  sayim: SayimSonucu | null;
  sayimHata: string;
}) {
  const varsayilan = varsayilanAyarlar().kapsam;
  const eklenebilir = semalar.filter((s) => !kapsam.semalar.includes(s.owner));
  const tipAdedi = (t: string) => {
    if (SANAL_TIPLER.has(t)) return arayuzMetin("exp.tip-sanal");
    if (!sayim) return "—";
    const n = sayim.gruplar.filter((g) => g.tip === t).reduce((s, g) => s + g.adet, 0);
    return n > 0 ? sayiMetni(n) : "—";
  };
  const tipSec = (t: string, secili: boolean) =>
    degistir({ tipler: BILINEN_TIPLER.filter((x) => (x === t ? secili : kapsam.tipler.includes(x))) });
  return (
    <div>
      <AdimBasligi adim="kapsam" />
      <section className="exp-grup">
        <h3>
          {arayuzMetin("exp.semalar")} <span className="exp-ipucu">{arayuzMetin("exp.semalar-alt", semalar.length)}</span>
        </h3>
        <div className="exp-cipler">
          {kapsam.semalar.map((s) => (
            <span key={s} className="exp-cip" data-sema={s}>
              {s}
              <button type="button" aria-label={`${arayuzMetin("ortak.sil")} ${s}`} onClick={() => degistir({ semalar: kapsam.semalar.filter((x) => x !== s) })}>
                ×
              </button>
            </span>
          ))}
          <select
            aria-label={arayuzMetin("exp.sema-ekle")}
            value=""
            onChange={(e) => {
              if (e.target.value) degistir({ semalar: [...kapsam.semalar, e.target.value] });
            }}
          >
            <option value="">{arayuzMetin("exp.sema-ekle")}</option>
            {eklenebilir.map((s) => (
              <option key={s.owner} value={s.owner}>
                {`${s.owner} · ${sayiMetni(s.adet)}`}
              </option>
            ))}
          </select>
        </div>
      </section>
      <section className="exp-grup">
        <h3>{arayuzMetin("exp.tipler")}</h3>
        <div className="exp-tip-dugmeleri">
          <button type="button" onClick={() => degistir({ tipler: [...BILINEN_TIPLER] })}>
            {arayuzMetin("exp.tip-tumu")}
          </button>
          <button type="button" onClick={() => degistir({ tipler: [] })}>
            {arayuzMetin("exp.tip-hicbiri")}
          </button>
          <button type="button" onClick={() => degistir({ tipler: [...KOD_TIPLERI] })}>
            {arayuzMetin("exp.tip-kod")}
          </button>
        </div>
        <div className="exp-tipler">
          {BILINEN_TIPLER.map((t) => (
            <label key={t} data-tip={t}>
              <input type="checkbox" checked={kapsam.tipler.includes(t)} onChange={(e) => tipSec(t, e.target.checked)} />
              <span>{tipEtiketi(t)}</span>
              <span className="exp-adet">{tipAdedi(t)}</span>
            </label>
          ))}
        </div>
      </section>
      <section className="exp-grup">
        <h3>{arayuzMetin("exp.filtre")}</h3>
        <div className="exp-filtreler">
          <label>
            {arayuzMetin("exp.dahil")}
            <input className="mono" type="text" spellCheck={false} placeholder="CUSTOMER_ORDER%, INVOICE%" value={kapsam.dahil} onChange={(e) => degistir({ dahil: e.target.value })} />
          </label>
          <label>
            {arayuzMetin("exp.haric")}
            <input className="mono" type="text" spellCheck={false} placeholder="%_BAK, %_TMP, SYS_%" value={kapsam.haric} onChange={(e) => degistir({ haric: e.target.value })} />
          </label>
        </div>
        <p className="exp-ipucu">{arayuzMetin("exp.filtre-alt")}</p>
        {sayimHata && (
          <p className="exp-hata" data-testid="exp-sayim-hata">
            {sayimHata}
          </p>
        )}
        {KAPSAM_ANAHTARLARI.map((k) => (
          <div className="exp-satir" key={k}>
            <label className="exp-satir-etiket">
              <input type="checkbox" checked={kapsam[k]} onChange={(e) => degistir({ [k]: e.target.checked })} /> {arayuzMetin(`exp.kapsam.${k}`)}
              <div className="exp-ipucu">{arayuzMetin(`exp.kapsam.${k}-ip`)}</div>
            </label>
            {kapsam[k] !== varsayilan[k] && (
              <button type="button" className="exp-sifirla" title={arayuzMetin("ayar.geri-varsayilan")} onClick={() => degistir({ [k]: varsayilan[k] })}>
                ↺
              </button>
            )}
          </div>
        ))}
      </section>
      {kapsam.seciliObjeler.length > 0 && (
        <section className="exp-grup">
          <h3>
            {arayuzMetin("exp.secililer")} <span className="exp-ipucu">{arayuzMetin("exp.secililer-alt", kapsam.seciliObjeler.length)}</span>
          </h3>
          <div className="exp-cipler">
            {kapsam.seciliObjeler.map((o, i) => (
              <span key={`${o.owner}.${o.ad}.${o.tip}`} className="exp-cip">
                {`${o.owner}.${o.ad}`}
                <button type="button" aria-label={`${arayuzMetin("ortak.sil")} ${o.owner}.${o.ad}`} onClick={() => degistir({ seciliObjeler: kapsam.seciliObjeler.filter((_, j) => j !== i) })}>
                  ×
                </button>
              </span>
            ))}
          </div>
        </section>
      )}
      <section className="exp-grup" data-testid="exp-eslesenler">
        <h3>
          {arayuzMetin("exp.eslesenler")}{" "}
          <span className="exp-ipucu">{sayim ? arayuzMetin("exp.eslesenler-alt", sayiMetni(sayim.toplam), Math.round(sayim.sureMs)) : "…"}</span>
        </h3>
        {sayim && (
          <table className="exp-tablo">
            <TabloBasligi kolonlar={["exp.kolon-sema", "exp.kolon-tip", "#exp.kolon-adet", "#exp.kolon-invalid"]} />
            <tbody>
              {sayim.gruplar.length === 0 ? (
                <tr>
                  <td colSpan={4}>{arayuzMetin("exp.eslesme-yok")}</td>
                </tr>
              ) : (
                sayim.gruplar.map((g) => (
                  <tr key={`${g.owner}|${g.tip}`}>
                    <td>{g.owner}</td>
                    <td>{g.tip ? tipEtiketi(g.tip) : ""}</td>
                    <td className="sayi">{sayiMetni(g.adet)}</td>
                    <td className="sayi">{g.invalid > 0 ? sayiMetni(g.invalid) : ""}</td>
                  </tr>
                ))
              )}
            </tbody>
          </table>
        )}
        {sayim && sayim.ornekler.length > 0 && (
          <details>
            <summary>{arayuzMetin("exp.ornekler", Math.min(sayim.ornekler.length, 300))}</summary>
            <p className="mono exp-ornekler">{sayim.ornekler.map((o) => `${o.owner}.${o.ad}`).join(" · ")}</p>
          </details>
        )}
      </section>
    </div>
  );
}

function KosularAdimi(o: {
  dizin: string;
  kosular: KosuOzeti[];
  calisanDizin: string | null;
  engelli: boolean;
  silSorusu: string | null;
  kosuHatalari: string | null;
  onYenile(): void;
  onDevam(k: KosuOzeti): void;
  onKlasorAc(yol: string): void;
  onHatalar(dizin: string): void;
  onSilSor(dizin: string | null): void;
  onSil(k: KosuOzeti): void;
}) {
  return (
    <div data-testid="exp-kosular">
      <AdimBasligi adim="kosular" />
      {o.dizin === "" ? (
        <p className="exp-ipucu">{arayuzMetin("exp.kosu-dizin-yok")}</p>
      ) : (
        <section className="exp-grup">
          <h3 className="exp-kosular-baslik">
            <span className="mono">{o.dizin}</span>
            <button type="button" onClick={o.onYenile}>
              {arayuzMetin("exp.yenile")}
            </button>
          </h3>
          {o.kosular.length === 0 ? (
            <p className="exp-ipucu">{arayuzMetin("exp.kosu-yok")}</p>
          ) : (
            <table className="exp-tablo">
              <TabloBasligi kolonlar={["exp.kolon-durum", "exp.kolon-kosu", "exp.kolon-baslangic", "exp.sayac-objeler", "#exp.kolon-boyut", ""]} />
              <tbody>
                {o.kosular.flatMap((k) => {
                  const durum = kosuDurumu(k, o.calisanDizin);
                  const soruluyor = o.silSorusu === k.dizin;
                  const satirlar = [
                    <tr key={k.dizin} data-kosu={k.ad} data-durum={durum}>
                      <td>
                        <span className={`exp-durum exp-durum-${durum}`}>{arayuzMetin(`exp.kosu-durum.${durum}`)}</span>
                      </td>
                      <td title={k.dizin}>
                        <div>{k.ad}</div>
                        <div className="exp-ipucu">{k.baglanti}</div>
                      </td>
                      <td>{k.baslangic}</td>
                      <td>
                        {`${sayiMetni(k.biten)} / ${sayiMetni(k.toplam)}`}
                        {k.hatali > 0 && <div className="exp-hata">{arayuzMetin("exp.sayac-hatali", sayiMetni(k.hatali))}</div>}
                      </td>
                      <td className="sayi">{boyutBicimi(k.boyutBayt)}</td>
                      <td>
                        <span className="exp-eylemler">
                        {soruluyor ? (
                          <>
                            <button type="button" className="tehlike" onClick={() => o.onSil(k)}>
                              {arayuzMetin("exp.kosu-sil-evet")}
                            </button>
                            <button type="button" onClick={() => o.onSilSor(null)}>
                              {arayuzMetin("ortak.vazgec")}
                            </button>
                          </>
                        ) : (
                          <>
                            {durum === "yarim" &&
                              (k.ayarVar ? (
                                <button type="button" disabled={o.engelli} onClick={() => o.onDevam(k)}>
                                  {arayuzMetin("exp.devam-et", Math.max(0, k.toplam - k.biten))}
                                </button>
                              ) : (
                                <span title={arayuzMetin("exp.kosu-ayar-yok")}>—</span>
                              ))}
                            <button type="button" onClick={() => o.onKlasorAc(k.dizin)}>
                              {arayuzMetin("exp.klasoru-ac")}
                            </button>
                            {k.hatali > 0 && (
                              <button type="button" aria-pressed={o.kosuHatalari === k.dizin} onClick={() => o.onHatalar(k.dizin)}>
                                {arayuzMetin("exp.hatalari-goster", k.hatali)}
                              </button>
                            )}
                            {durum !== "suruyor" && (
                              <button type="button" onClick={() => o.onSilSor(k.dizin)}>
                                {arayuzMetin("exp.kosu-sil")}
                              </button>
                            )}
                          </>
                        )}
                        </span>
                      </td>
                    </tr>,
                  ];
                  if (soruluyor)
                    satirlar.push(
                      <tr key={`${k.dizin}#soru`} className="exp-soru">
                        <td colSpan={6}>{`${arayuzMetin("exp.kosu-sil-soru")} ${k.ad}`}</td>
                      </tr>,
                    );
                  if (o.kosuHatalari === k.dizin)
                    satirlar.push(
                      <tr key={`${k.dizin}#hatalar`}>
                        <td colSpan={6} className="mono exp-hata-listesi">
                          {k.hatalar.map((h, i) => (
                            <div key={i}>{`${h.is} — ${h.hata}`}</div>
                          ))}
                        </td>
                      </tr>,
                    );
                  return satirlar;
                })}
              </tbody>
            </table>
          )}
        </section>
      )}
    </div>
  );
}

function OzetAdimi({
  ayarlar,
  sayim,
  devam,
  onSifirdan,
  children,
}: {
  ayarlar: ExportAyarlari;
  sayim: SayimSonucu | null;
  devam: DevamBilgisi | null;
  onSifirdan(): void;
  children: ReactNode;
}) {
  const k = ayarlar.kapsam;
  const filtre = [k.dahil && `+ ${k.dahil}`, k.haric && `− ${k.haric}`].filter(Boolean).join("  ") || "—";
  const c = ayarlar.cikti;
  const satir = (etiket: string, deger: string) => (
    <div className="exp-ozet-satir">
      <span>{etiket}</span>
      <span>{deger}</span>
    </div>
  );
  return (
    <div data-testid="exp-ozet">
      <AdimBasligi adim="ozet" />
      {devam && (
        <div className="exp-devam" data-testid="exp-devam">
          <span>
            {"↻ "}
            <strong>{arayuzMetin("exp.devam-baslik")}</strong>
            {" — "}
            {arayuzMetin("exp.devam-aciklama", sayiMetni(devam.biten), sayiMetni(devam.toplam), devam.dizin, devam.baslangic)}
          </span>
          <button type="button" onClick={onSifirdan}>
            {arayuzMetin("exp.devam-sifirdan")}
          </button>
        </div>
      )}
      <section className="exp-grup">
        <h3>{arayuzMetin("exp.kat.kapsam")}</h3>
        {satir(arayuzMetin("exp.semalar"), k.semalar.join(", ") || "—")}
        {satir(
          arayuzMetin("exp.ozet-objeler"),
          sayim ? arayuzMetin("exp.ozet-objeler-deger", sayiMetni(sayim.toplam), sayiMetni(sayim.gruplar.length)) : "…",
        )}
        {satir(arayuzMetin("exp.kolon-invalid"), sayim ? arayuzMetin("exp.ozet-invalid", sayiMetni(sayim.invalid)) : "…")}
        {satir(arayuzMetin("exp.filtre"), filtre)}
      </section>
      <section className="exp-grup">
        <h3>{arayuzMetin("exp.ozet-icerik")}</h3>
        {satir(
          arayuzMetin("exp.kat.ddl"),
          ayarlar.ddl.dahil
            ? arayuzMetin("exp.ozet-ddl", arayuzMetin(`exp.sec.constraintler.${ayarlar.ddl.constraintler}`), artiEksi(ayarlar.ddl.storage), artiEksi(ayarlar.ddl.grantlar))
            : arayuzMetin("exp.ozet-kapali"),
        )}
        {satir(
          arayuzMetin("exp.kat.veri"),
          ayarlar.veri.dahil
            ? arayuzMetin("exp.ozet-veri", ayarlar.veri.bicimler.join(", ").toUpperCase(), ayarlar.veri.satirLimiti === 0 ? "∞" : sayiMetni(Number(ayarlar.veri.satirLimiti)))
            : arayuzMetin("exp.ozet-kapali"),
        )}
        {satir(arayuzMetin("exp.cikti.dizin"), hedefMetni(ayarlar))}
        {satir(arayuzMetin("exp.cikti.duzen"), `${arayuzMetin(`exp.sec.duzen.${c.duzen}`)} · ${c.adKalibi}`)}
        {satir(arayuzMetin("exp.ozet-kosu"), arayuzMetin("exp.ozet-kosu-deger", c.paralel, sayiMetni(c.tampon), c.bolmeMb === 0 ? "—" : `${c.bolmeMb} MB`))}
      </section>
      {children}
    </div>
  );
}

function IlerlemeGorunumu(o: {
  i: Ilerleme;
  baglanti: string;
  hataListesi: boolean;
  iptalSorusu: boolean;
  onHataListesi(): void;
  onYeniKosu(): void;
  onKlasorAc(): void;
  onDuraklat(): void;
  onIptalSor(x: boolean): void;
  onIptal(): void;
}) {
  const { i } = o;
  const y = yuzde(i);
  const kalan = kalanMs(i);
  const baslik = i.bitti
    ? i.iptal
      ? arayuzMetin("exp.kosu-iptal")
      : i.hata
        ? arayuzMetin("exp.kosu-hata", i.hata)
        : arayuzMetin("exp.kosu-bitti", i.dizin)
    : arayuzMetin("exp.kosu-baslik", o.baglanti, i.dizin);
  const satirHizi = saniyeBasina(i.satir, i.sureMs);
  const baytHizi = saniyeBasina(i.bayt, i.sureMs);
  const asama = (a: string) => arayuzMetin(`exp.asama.${a}`);
  const not = i.bitti ? null : i.iptal ? "exp.iptal-ediliyor" : i.duraklatildi ? "exp.duraklatildi" : "exp.kosu-not";
  const sayac = (etiket: string, deger: ReactNode) => (
    <div className="exp-sayac">
      <div className="exp-ipucu">{etiket}</div>
      <div>{deger}</div>
    </div>
  );
  return (
    <div className="exp-ilerleme" data-testid="exp-ilerleme" data-bitti={i.bitti ? "1" : "0"}>
      <div className="exp-ilerleme-baslik">
        <h2>{baslik}</h2>
        <span className="exp-yuzde">{`${y}%`}</span>
      </div>
      <div className={`exp-cubuk${i.hata && !i.iptal ? " hatali" : ""}`}>
        <div style={{ width: `${y}%` }} />
      </div>
      <div className="exp-sayaclar">
        {sayac(arayuzMetin("exp.sayac-objeler"), `${sayiMetni(i.biten)} / ${sayiMetni(i.toplam)}`)}
        {sayac(arayuzMetin("exp.sayac-satir"), sayiMetni(i.satir))}
        {sayac(arayuzMetin("exp.sayac-yazilan"), `${boyutBicimi(i.bayt)} · ${arayuzMetin("exp.dosya-sayisi", sayiMetni(i.dosyaSayisi))}`)}
        {sayac(
          arayuzMetin("exp.sayac-hiz"),
          satirHizi === null || baytHizi === null ? "—" : `${sayiMetni(Math.round(satirHizi))} ${arayuzMetin("exp.birim.satir")}/s · ${boyutBicimi(baytHizi)}/s`,
        )}
        {sayac(
          arayuzMetin("exp.sayac-sure"),
          <>
            {sureBicimi(i.sureMs)}
            {!i.bitti && kalan !== null && ` · ${arayuzMetin("exp.kalan-sure", sureBicimi(kalan))}`}
            {i.hatali > 0 && <span className="exp-hata">{` · ${arayuzMetin("exp.sayac-hatali", sayiMetni(i.hatali))}`}</span>}
          </>,
        )}
      </div>
      {o.hataListesi && (
        <div className="exp-hata-listesi mono" data-testid="exp-hata-listesi">
          {i.satirlar
            .filter((s) => s.durum === "hata")
            .map((s, n) => (
              <div key={n}>{`${s.obje} · ${asama(s.asama)} — ${s.not}`}</div>
            ))}
        </div>
      )}
      <div className="exp-is-tablosu">
        <table className="exp-tablo">
          <TabloBasligi kolonlar={["exp.kolon-durum", "exp.kolon-obje", "exp.kolon-asama", "#exp.kolon-satir", "#exp.kolon-boyut", "#exp.kolon-sure", "exp.kolon-oturum"]} />
          <tbody>
            {i.satirlar.slice(0, EN_FAZLA_IS_SATIRI).map((s, n) => (
              <tr key={`${s.is}#${n}`} data-durum={s.durum}>
                <td>
                  <span className={`exp-durum exp-is-${s.durum}`}>{arayuzMetin(`exp.durum.${s.durum}`)}</span>
                </td>
                <td>{s.obje}</td>
                <td>{asama(s.asama)}</td>
                <td className="sayi">{s.satir === 0 ? "—" : sayiMetni(s.satir)}</td>
                <td className="sayi">{s.bayt === 0 ? "—" : boyutBicimi(s.bayt)}</td>
                <td className="sayi">{isSuresi(s.sureMs)}</td>
                <td>{s.durum === "hata" ? s.not : s.oturum !== 0 ? `#${s.oturum}` : ""}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
      <div className="exp-ilerleme-alt">
        <span className="exp-ipucu">{not ? arayuzMetin(not) : ""}</span>
        <span className="exp-eylemler">
          {i.hatali > 0 && (
            <button type="button" aria-pressed={o.hataListesi} onClick={o.onHataListesi}>
              {arayuzMetin("exp.hatalari-goster", i.hatali)}
            </button>
          )}
          {i.bitti ? (
            <>
              {!i.iptal && (
                <button type="button" onClick={o.onKlasorAc}>
                  {arayuzMetin("exp.klasoru-ac")}
                </button>
              )}
              <button type="button" className="birincil" onClick={o.onYeniKosu}>
                {arayuzMetin("exp.yeni-kosu")}
              </button>
            </>
          ) : (
            !i.iptal &&
            (o.iptalSorusu ? (
              <>
                <span>{arayuzMetin("exp.iptal-soru")}</span>
                <button type="button" className="tehlike" onClick={o.onIptal}>
                  {arayuzMetin("exp.iptal-evet")}
                </button>
                <button type="button" onClick={() => o.onIptalSor(false)}>
                  {arayuzMetin("ortak.vazgec")}
                </button>
              </>
            ) : (
              <>
                <button type="button" onClick={o.onDuraklat}>
                  {arayuzMetin(i.duraklatildi ? "exp.surdur" : "exp.duraklat")}
                </button>
                <button type="button" onClick={() => o.onIptalSor(true)}>
                  {arayuzMetin("exp.iptal")}
                </button>
              </>
            ))
          )}
        </span>
      </div>
    </div>
  );
}
