// The project form of the Git settings window, for a new project or an existing one: the fields, their checks,
// the save with its folder question, and the secret stored in the keyring after a successful save.
import { useEffect, useRef, useState, type ReactNode } from "react";
import { arayuzMetin } from "../../dil/metin";
import { OnayDiyalogu } from "../../ortak/OnayDiyalogu";
import { useKatmanKacisi } from "../../ortak/katman-yigini";
import { gitHatasi, type GitHatasi } from "../hata";
import { HataBandi } from "../HataBandi";
import {
  alanDegistir,
  AUTH_YONTEMLERI,
  authEtiketi,
  formdanKayit,
  formHatalari,
  kayittanForm,
  klasorSorusu,
  kullaniciGerekir,
  sirAlaniVar,
  sirYokUyarisi,
  yeniForm,
  type FormAlani,
  type FormHatalari,
  type ProjeFormu,
} from "./form";

export interface ProjeFormuOzellikleri {
  // The record being edited, or null for a new project.
  kayit: { ad: string; [alan: string]: unknown } | null;
  aktifBaglanti: string | null;
  baglantilar: readonly string[];
  kaydet(kayit: Record<string, unknown>, klasorOnay: boolean): Promise<unknown>;
  sirKaydet(projeAd: string, sir: string): Promise<unknown>;
  denetle(projeAd: string | null, anahtar: string | null): Promise<unknown>;
  klasorSec(): Promise<string | null>;
  anahtarSec(): Promise<string | null>;
  // The saved list and the saved project's name.
  onKaydedildi(liste: unknown, ad: string): void;
  onMesaj(metin: string): void;
  onKapat(): void;
}

interface Denetim {
  anahtar_var?: boolean | null;
  sir_var?: boolean;
}

export function ProjeFormuDiyalogu(o: ProjeFormuOzellikleri) {
  const duzenlenen = o.kayit?.ad ?? null;
  const [f, setF] = useState<ProjeFormu>(() => (o.kayit ? kayittanForm(o.kayit) : yeniForm(o.aktifBaglanti)));
  const [hatalar, setHatalar] = useState<FormHatalari>({});
  const [genelHata, setGenelHata] = useState<GitHatasi | null>(null);
  // Whether the edited project has a secret stored: null while the core has not answered (no warning meanwhile).
  const [sirKayitli, setSirKayitli] = useState<boolean | null>(duzenlenen === null ? false : null);
  const [kaydediliyor, setKaydediliyor] = useState(false);
  const [soru, setSoru] = useState<{ tur: "klasor-yok" | "depo-yok"; yol: string } | null>(null);
  const acik = useRef(true);
  useEffect(
    () => () => {
      acik.current = false;
    },
    [],
  );

  useEffect(() => {
    if (duzenlenen === null) return;
    o.denetle(duzenlenen, null).then(
      (d) => acik.current && setSirKayitli((d as Denetim | null)?.sir_var === true),
      () => acik.current && setSirKayitli(false),
    );
    // Asked once, when editing starts.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [duzenlenen]);

  const kapat = () => {
    if (!kaydediliyor) o.onKapat();
  };
  useKatmanKacisi(kapat);

  const degis = <K extends FormAlani>(alan: K, deger: ProjeFormu[K]) => {
    setF((x) => alanDegistir(x, alan, deger));
    setHatalar((h) => {
      if (!(alan in h)) return h;
      const y = { ...h };
      delete y[alan];
      return y;
    });
    setGenelHata(null);
  };

  const gonder = async (klasorOnay: boolean) => {
    setSoru(null);
    setKaydediliyor(true);
    try {
      const kayit = formdanKayit(f, o.kayit);
      const ad = kayit.ad as string;
      let liste: unknown;
      try {
        liste = await o.kaydet(kayit, klasorOnay);
      } catch (e) {
        if (!acik.current) return;
        const metin = String(e instanceof Error ? e.message : e);
        const s = klasorOnay ? null : klasorSorusu(metin);
        if (s) setSoru(s);
        else setGenelHata(gitHatasi(e));
        return;
      }
      if (f.sir.trim() !== "" && sirAlaniVar(f.auth)) {
        // The project is saved either way; a secret that could not be stored is said so.
        await o.sirKaydet(ad, f.sir.trim()).catch((e: unknown) => o.onMesaj(gitHatasi(e).mesaj));
      }
      if (acik.current) o.onKaydedildi(liste, ad);
    } finally {
      if (acik.current) setKaydediliyor(false);
    }
  };

  const kaydet = async () => {
    const h = formHatalari(f);
    if (!h.ozelAnahtar && f.auth === "ssh_anahtar_dosyasi") {
      const yol = f.ozelAnahtar.trim();
      const d = (await o.denetle(duzenlenen, yol).catch(() => null)) as Denetim | null;
      if (d?.anahtar_var === false) h.ozelAnahtar = arayuzMetin("git.form-hata-anahtar-yok", yol);
    }
    if (!acik.current) return;
    if (Object.keys(h).length > 0) {
      setHatalar(h);
      return;
    }
    await gonder(false);
  };

  const sec = (getir: () => Promise<string | null>, alan: "klasor" | "ozelAnahtar") => {
    getir().then(
      (yol) => acik.current && typeof yol === "string" && yol && degis(alan, yol),
      (e: unknown) => o.onMesaj(gitHatasi(e).mesaj),
    );
  };

  const alan = (ad: FormAlani, etiket: string, icerik: ReactNode, yardim?: ReactNode) => (
    <div className={hatalar[ad] ? "git-form-alan hatali" : "git-form-alan"} data-alan={ad}>
      <label>
        <span className="git-form-etiket">{etiket}</span>
        {icerik}
      </label>
      {yardim && <div className="git-form-yardim">{yardim}</div>}
      {hatalar[ad] && <div className="git-form-hata">{hatalar[ad]}</div>}
    </div>
  );
  const metinAlani = (ad: "ad" | "klasor" | "remote" | "kullanici" | "ozelAnahtar" | "genelAnahtar" | "sir", tur = "text") => (
    <input
      type={tur}
      name={ad}
      value={f[ad]}
      readOnly={ad === "ad" && duzenlenen !== null}
      title={ad === "ad" && duzenlenen !== null ? arayuzMetin("git.form-ad-kilitli") : undefined}
      autoComplete="off"
      onChange={(e) => degis(ad, e.target.value)}
    />
  );
  const kutu = (ad: "otoSenkron" | "bildirim" | "otoStage" | "otoCommit" | "otoPush", etiket: string, etkin = true) => (
    <label className="git-form-kutu" data-alan={ad}>
      <input type="checkbox" name={ad} checked={f[ad]} disabled={!etkin} onChange={(e) => degis(ad, e.target.checked)} />
      {arayuzMetin(etiket)}
    </label>
  );

  return (
    <div className="palet-fon">
      <div
        className="git-form"
        data-sir={sirKayitli === null ? "bilinmiyor" : sirKayitli ? "var" : "yok"}
        role="dialog"
        aria-modal="true"
        aria-label={arayuzMetin(duzenlenen === null ? "git.yeni-proje-baslik" : "git.proje-duzenle-baslik")}
      >
        <h2>{arayuzMetin(duzenlenen === null ? "git.yeni-proje-baslik" : "git.proje-duzenle-baslik")}</h2>
        <div className="git-form-govde">
          {alan("ad", arayuzMetin("ortak.ad"), metinAlani("ad"))}
          {alan(
            "baglanti",
            arayuzMetin("git.form-baglanti"),
            <select name="baglanti" value={f.baglanti} onChange={(e) => degis("baglanti", e.target.value)}>
              <option value="">—</option>
              {f.baglanti && !o.baglantilar.includes(f.baglanti) && <option value={f.baglanti}>{f.baglanti}</option>}
              {o.baglantilar.map((b) => (
                <option key={b} value={b}>
                  {b}
                </option>
              ))}
            </select>,
          )}
          {alan(
            "klasor",
            arayuzMetin("git.form-klasor"),
            <span className="git-form-satir">
              {metinAlani("klasor")}
              <button type="button" onClick={() => sec(o.klasorSec, "klasor")}>
                {arayuzMetin("git.form-klasor-sec")}
              </button>
            </span>,
          )}
          {alan("remote", arayuzMetin("git.form-remote"), metinAlani("remote"))}
          {alan(
            "auth",
            arayuzMetin("git.form-auth"),
            <select name="auth" value={f.auth} onChange={(e) => degis("auth", e.target.value as ProjeFormu["auth"])}>
              {AUTH_YONTEMLERI.map((y) => (
                <option key={y} value={y}>
                  {authEtiketi(y)}
                </option>
              ))}
            </select>,
          )}
          {kullaniciGerekir(f.auth) && alan("kullanici", arayuzMetin("git.form-kullanici"), metinAlani("kullanici"))}
          {f.auth === "ssh_anahtar_dosyasi" && (
            <>
              {alan(
                "ozelAnahtar",
                arayuzMetin("git.form-ozel-anahtar"),
                <span className="git-form-satir">
                  {metinAlani("ozelAnahtar")}
                  <button type="button" onClick={() => sec(o.anahtarSec, "ozelAnahtar")}>
                    {arayuzMetin("git.form-anahtar-sec")}
                  </button>
                </span>,
                arayuzMetin("git.form-ozel-anahtar-yardim"),
              )}
              {alan("genelAnahtar", arayuzMetin("git.form-genel-anahtar"), metinAlani("genelAnahtar"))}
            </>
          )}
          {sirAlaniVar(f.auth) &&
            alan(
              "sir",
              arayuzMetin("git.form-sir"),
              metinAlani("sir", "password"),
              arayuzMetin(duzenlenen === null ? "git.form-sir-not" : "git.form-sir-not-duzenle"),
            )}
          {sirKayitli !== null && sirYokUyarisi(f, duzenlenen !== null, sirKayitli) && (
            <div className="git-form-uyari" data-uyari="sir-yok">
              {arayuzMetin("git.form-uyari-sir-yok")}
            </div>
          )}
          <div className="git-form-kutular">
            {kutu("otoSenkron", "git.form-oto-senkron")}
            {kutu("bildirim", "git.form-bildirim")}
            {kutu("otoStage", "git.form-oto-stage")}
            {kutu("otoCommit", "git.form-oto-commit", f.otoStage)}
            {kutu("otoPush", "git.form-oto-push", f.otoCommit)}
            <div className="git-form-yardim">
              {arayuzMetin("git.form-oto-yardim")}
              {f.otoPush && !f.remote.trim() && <> {arayuzMetin("git.form-oto-push-remote-yok")}</>}
            </div>
          </div>
          {alan(
            "ddlPoll",
            arayuzMetin("git.form-ddl-poll"),
            <input type="number" name="ddlPoll" min={0} value={f.ddlPoll} onChange={(e) => degis("ddlPoll", e.target.value)} />,
            arayuzMetin("git.form-ddl-poll-yardim"),
          )}
        </div>
        {genelHata && (
          <div className="git-form-genel-hata">
            <HataBandi hata={genelHata} onKapat={() => setGenelHata(null)} />
          </div>
        )}
        <div className="onay-dugmeler">
          <button type="button" className="birincil" disabled={kaydediliyor} onClick={() => void kaydet()}>
            {arayuzMetin(kaydediliyor ? "git.senkronluyor" : "ortak.kaydet")}
          </button>
          <button type="button" disabled={kaydediliyor} onClick={kapat}>
            {arayuzMetin("ortak.vazgec")}
          </button>
        </div>
      </div>
      {soru && (
        <OnayDiyalogu
          mesaj={arayuzMetin(soru.tur === "klasor-yok" ? "git.klasor-yok-soru" : "git.depo-yok-soru", soru.yol)}
          dugmeler={[{ etiket: arayuzMetin("git.klasor-olustur"), tur: "birincil", yap: () => void gonder(true) }]}
          onVazgec={() => setSoru(null)}
        />
      )}
    </div>
  );
}
