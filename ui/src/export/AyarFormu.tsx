// The DDL, data and output steps: one block per group, one row per field, with a reset button while a value
// differs from its default.
import type { ReactNode } from "react";
import { arayuzMetin } from "../dil/metin";
import { aralikta, BILINEN_TIPLER, jsonEsit, SANAL_TIPLER, VERI_BICIMLERI, varsayilanAyarlar, type ExportAyarlari, type Kural } from "./ayarlar";
import { TabloBasligi } from "./TabloBasligi";
import { formGruplari, satirEtkin, type FormBolumu, type FormSatiri } from "./form";

export interface AyarFormuOzellikleri {
  bolum: FormBolumu;
  ayarlar: ExportAyarlari;
  degistir(bolum: FormBolumu, alan: string, deger: unknown): void;
  // The output folder's button: the core's folder picker.
  dizinSec(): void;
}

const VARSAYILAN = varsayilanAyarlar();
const KURAL_TIPLERI = BILINEN_TIPLER.filter((t) => !SANAL_TIPLER.has(t));

function Sifirla({ goster, yap }: { goster: boolean; yap(): void }) {
  if (!goster) return <span className="exp-sifirla-yer" />;
  return (
    <button type="button" className="exp-sifirla" title={arayuzMetin("ayar.geri-varsayilan")} aria-label={arayuzMetin("ayar.geri-varsayilan")} onClick={yap}>
      ↺
    </button>
  );
}

function Satir({ etiket, ipucu, sag, children, pasif }: { etiket: string; ipucu?: string; sag?: ReactNode; children: ReactNode; pasif?: boolean }) {
  return (
    <div className={`exp-satir${pasif ? " exp-pasif" : ""}`}>
      <div className="exp-satir-etiket">
        <div>{etiket}</div>
        {ipucu && <div className="exp-ipucu">{ipucu}</div>}
      </div>
      {sag ?? <span />}
      <div className="exp-satir-denetim">{children}</div>
    </div>
  );
}

function Denetim({ r, deger, etkin, bolum, degistir, dizinSec }: { r: FormSatiri; deger: unknown; etkin: boolean; bolum: FormBolumu } & Pick<AyarFormuOzellikleri, "degistir" | "dizinSec">) {
  const etiket = arayuzMetin(`exp.${bolum}.${r.alan}`);
  const yaz = (v: unknown) => degistir(bolum, r.alan, v);
  switch (r.tur) {
    case "anahtar":
      return <input type="checkbox" aria-label={etiket} checked={deger === true} disabled={!etkin} onChange={(e) => yaz(e.target.checked)} />;
    case "sayi":
      return (
        <span className="exp-sayi">
          <input
            type="number"
            aria-label={etiket}
            min={r.en}
            max={r.ust}
            value={String(deger)}
            disabled={!etkin}
            onChange={(e) => yaz(aralikta(r.alan, e.target.value === "" ? 0 : Number(e.target.value)))}
          />
          <span className="exp-birim">{arayuzMetin(`exp.birim.${r.birim}`)}</span>
        </span>
      );
    case "metin":
      return (
        <span className="exp-metin">
          <input type="text" aria-label={etiket} className={r.mono ? "mono" : undefined} value={String(deger ?? "")} disabled={!etkin} spellCheck={false} onChange={(e) => yaz(e.target.value)} />
          {r.klasor && (
            <button type="button" onClick={dizinSec}>
              {arayuzMetin("exp.dizin-sec")}
            </button>
          )}
        </span>
      );
    case "secim":
      return (
        <select aria-label={etiket} value={String(deger)} disabled={!etkin} onChange={(e) => yaz(e.target.value)}>
          {r.degerler.map((v) => (
            <option key={v} value={v}>
              {v}
            </option>
          ))}
        </select>
      );
    case "dilim":
      return (
        <span className="exp-dilimler" role="group" aria-label={etiket}>
          {r.degerler.map((v) => (
            <button key={v} type="button" disabled={!etkin} aria-pressed={deger === v} className={deger === v ? "secili" : undefined} onClick={() => yaz(v)}>
              {arayuzMetin(`exp.sec.${r.alan}.${v}`)}
            </button>
          ))}
        </span>
      );
  }
}

function Kurallar({ kurallar, yaz }: { kurallar: Kural[]; yaz(l: Kural[]): void }) {
  const guncelle = (i: number, p: Partial<Kural>) => yaz(kurallar.map((k, j) => (j === i ? { ...k, ...p } : k)));
  return (
    <section className="exp-grup" data-testid="exp-kurallar">
      <h3>{arayuzMetin("exp.grup.ddl.kurallar")}</h3>
      <p className="exp-ipucu">{arayuzMetin("exp.kurallar-aciklama")}</p>
      {kurallar.length > 0 && (
        <table className="exp-tablo">
          <TabloBasligi kolonlar={["exp.kural-tip", "exp.kural-bul", "exp.kural-degistir", "exp.kural-not", ""]} />
          <tbody>
            {kurallar.map((k, i) => (
              <tr key={i}>
                <td>
                  <select aria-label={arayuzMetin("exp.kural-tip")} value={k.tip} onChange={(e) => guncelle(i, { tip: e.target.value })}>
                    <option value="hepsi">{arayuzMetin("exp.kural-hepsi")}</option>
                    {KURAL_TIPLERI.map((t) => (
                      <option key={t} value={t}>
                        {t}
                      </option>
                    ))}
                  </select>
                </td>
                <td>
                  <input className="mono" aria-label={arayuzMetin("exp.kural-bul")} value={k.bul} spellCheck={false} onChange={(e) => guncelle(i, { bul: e.target.value })} />
                </td>
                <td>
                  <input className="mono" aria-label={arayuzMetin("exp.kural-degistir")} value={k.degistir} spellCheck={false} onChange={(e) => guncelle(i, { degistir: e.target.value })} />
                </td>
                <td>
                  <input aria-label={arayuzMetin("exp.kural-not")} value={k.not} onChange={(e) => guncelle(i, { not: e.target.value })} />
                </td>
                <td>
                  <button type="button" onClick={() => yaz(kurallar.filter((_, j) => j !== i))}>
                    {arayuzMetin("ortak.sil")}
                  </button>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
      <Satir etiket={arayuzMetin("exp.kural-yeni")} ipucu={arayuzMetin("exp.kural-yeni-ip")}>
        <button type="button" onClick={() => yaz([...kurallar, { tip: "hepsi", bul: "", degistir: "", not: "" }])}>
          {arayuzMetin("exp.kural-ekle")}
        </button>
      </Satir>
    </section>
  );
}

export function AyarFormu({ bolum, ayarlar, degistir, dizinSec }: AyarFormuOzellikleri) {
  const kayit = ayarlar[bolum] as Record<string, unknown>;
  const varsayilan = VARSAYILAN[bolum] as Record<string, unknown>;
  const anahtarli = bolum !== "cikti";
  const kapali = anahtarli && kayit.dahil !== true;
  return (
    <div className="exp-form" data-bolum={bolum}>
      <header className="exp-adim-baslik">
        <div>
          <h2>{arayuzMetin(`exp.kat.${bolum}`)}</h2>
          <p className="exp-ipucu">{arayuzMetin(`exp.kat.${bolum}-aciklama`)}</p>
        </div>
        {anahtarli && (
          <label className="exp-bolum-anahtari">
            <input type="checkbox" checked={kayit.dahil === true} onChange={(e) => degistir(bolum, "dahil", e.target.checked)} /> {arayuzMetin(`exp.${bolum}.dahil`)}
          </label>
        )}
      </header>
      <div className={kapali ? "exp-soluk" : undefined}>
        {formGruplari(bolum).map((g) => (
          <section className="exp-grup" key={g.grup}>
            <h3>{arayuzMetin(`exp.grup.${bolum}.${g.grup}`)}</h3>
            {g.satirlar.map((r) => {
              const etkin = satirEtkin(r, ayarlar);
              return (
                <Satir
                  key={r.alan}
                  pasif={!etkin}
                  etiket={arayuzMetin(`exp.${bolum}.${r.alan}`)}
                  ipucu={r.ipucu ? arayuzMetin(`exp.${bolum}.${r.alan}-ip`) : undefined}
                  sag={<Sifirla goster={!jsonEsit(kayit[r.alan], varsayilan[r.alan])} yap={() => degistir(bolum, r.alan, varsayilan[r.alan])} />}
                >
                  <Denetim r={r} deger={kayit[r.alan]} etkin={etkin} bolum={bolum} degistir={degistir} dizinSec={dizinSec} />
                </Satir>
              );
            })}
          </section>
        ))}
        {bolum === "ddl" && (
          <>
            <Kurallar kurallar={ayarlar.ddl.kurallar} yaz={(l) => degistir("ddl", "kurallar", l)} />
            <section className="exp-grup">
              <Satir etiket={arayuzMetin("exp.ddl.dosyaBasi")} ipucu={arayuzMetin("exp.ddl.dosyaBasi-ip")}>
                <textarea className="mono" aria-label={arayuzMetin("exp.ddl.dosyaBasi")} rows={2} value={ayarlar.ddl.dosyaBasi} spellCheck={false} onChange={(e) => degistir("ddl", "dosyaBasi", e.target.value)} />
              </Satir>
              <Satir etiket={arayuzMetin("exp.ddl.dosyaSonu")}>
                <textarea className="mono" aria-label={arayuzMetin("exp.ddl.dosyaSonu")} rows={2} value={ayarlar.ddl.dosyaSonu} spellCheck={false} onChange={(e) => degistir("ddl", "dosyaSonu", e.target.value)} />
              </Satir>
            </section>
          </>
        )}
        {bolum === "veri" && (
          <section className="exp-grup">
            <Satir
              etiket={arayuzMetin("exp.veri.bicimler")}
              ipucu={arayuzMetin("exp.veri.bicimler-ip")}
              sag={<Sifirla goster={!jsonEsit(ayarlar.veri.bicimler, ["insert"])} yap={() => degistir("veri", "bicimler", ["insert"])} />}
            >
              <span className="exp-bicimler">
                {VERI_BICIMLERI.map((b) => (
                  <label key={b}>
                    <input
                      type="checkbox"
                      checked={ayarlar.veri.bicimler.includes(b)}
                      onChange={(e) => degistir("veri", "bicimler", bicimDegistir(ayarlar.veri.bicimler, b, e.target.checked))}
                    />{" "}
                    {arayuzMetin(`exp.bicim.${b}`)}
                  </label>
                ))}
              </span>
            </Satir>
          </section>
        )}
      </div>
    </div>
  );
}

// Checking adds at the end; the last format unchecked leaves INSERT.
export function bicimDegistir(l: readonly string[], b: string, secili: boolean): string[] {
  const y = secili ? (l.includes(b) ? [...l] : [...l, b]) : l.filter((x) => x !== b);
  return y.length > 0 ? y : ["insert"];
}
