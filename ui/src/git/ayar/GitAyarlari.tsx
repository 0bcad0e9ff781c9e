// The Git settings window's view: the project selector with the selected project's lines, its remote work and
// branch row, the project form, the delete confirmation and the error banner. Its state is the controller's.
import { useEffect, useRef, useState, useSyncExternalStore } from "react";
import {
  gitAnahtarSec,
  gitAuthSifreKaydet,
  gitFormDenetle,
  gitKlasorSec,
  gitProjeOlustur,
} from "../../cagri/sarmalayicilar";
import { arayuzMetin } from "../../dil/metin";
import { OnayDiyalogu } from "../../ortak/OnayDiyalogu";
import type { GitAyarlarOzellikleri } from "../../pencere/gorunumler";
import { HataBandi } from "../HataBandi";
import { GIT_AYAR_CAGRILARI, GitAyarDenetcisi, type GitAyarDurumu, type Proje } from "./denetci";
import { ProjeFormuDiyalogu } from "./ProjeFormuDiyalogu";
import { authEtiketi, authYontemiOku } from "./form";
import "../git.css";
import "./ayar.css";

function DalSatiri({ d, g, proje }: { d: GitAyarDenetcisi; g: GitAyarDurumu; proje: Proje }) {
  const { dallar, secilenDal, yeniDal, mesgul } = g;
  const dalSecimi = secilenDal ?? dallar.aktif;
  const dalListesiBos = dallar.dallar.length === 0 && dallar.uzak.length === 0;
  return (
    <div className="git-ayar-dal">
      <label>
        {arayuzMetin("git.dal-baslik")}
        <select
          data-alan="dal"
          value={dalSecimi}
          disabled={mesgul.dal || dalListesiBos}
          onChange={(e) => d.dalSec(e.target.value)}
        >
          {dallar.dallar.map((x) => (
            <option key={x} value={x}>
              {x}
            </option>
          ))}
          {dallar.uzak.length > 0 && (
            <optgroup label={arayuzMetin("git.dal-yalniz-uzak-grup")}>
              {dallar.uzak.map((x) => (
                <option key={x} value={x}>
                  {x}
                </option>
              ))}
            </optgroup>
          )}
        </select>
      </label>
      {secilenDal !== null && secilenDal !== dallar.aktif && (
        <button type="button" className="birincil" disabled={mesgul.dal} onClick={() => d.dalGec(proje, secilenDal)}>
          {arayuzMetin(mesgul.dal ? "git.dal-degistiriliyor" : "git.dal-gec", secilenDal)}
        </button>
      )}
      <button type="button" onClick={() => d.yeniDalAcKapa()}>
        {arayuzMetin("git.dal-yeni")}
      </button>
      {yeniDal !== null && (
        <>
          <input
            autoFocus
            value={yeniDal}
            placeholder={arayuzMetin("git.dal-yeni-yer-tutucu")}
            onChange={(e) => d.yeniDalYaz(e.target.value)}
            onKeyDown={(e) => e.key === "Enter" && yeniDal.trim() && d.dalOlustur(proje, yeniDal)}
          />
          <button type="button" disabled={!yeniDal.trim() || mesgul.dal} onClick={() => d.dalOlustur(proje, yeniDal)}>
            {arayuzMetin("git.dal-yeni-olustur")}
          </button>
        </>
      )}
    </div>
  );
}

function ProjeBolumu({ d, g, proje }: { d: GitAyarDenetcisi; g: GitAyarDurumu; proje: Proje }) {
  const { mesgul } = g;
  const remoteYok = !proje.remote_url;
  const uzakIpucu = remoteYok ? arayuzMetin("git.push-remote-yok") : undefined;
  return (
    <div className="git-ayar-proje" data-proje={proje.ad}>
      <div className="git-ayar-baglanti" data-alan="baglanti">
        {arayuzMetin("git.ustbar-baglanti", proje.baglanti || "—")}
      </div>
      <dl className="git-ayar-satirlar">
        <dt>{arayuzMetin("git.kolon-klasor")}</dt>
        <dd data-alan="klasor">{proje.klasor_yolu}</dd>
        <dt>{arayuzMetin("git.kolon-remote")}</dt>
        <dd data-alan="remote">{proje.remote_url ?? "—"}</dd>
        <dt>{arayuzMetin("git.kolon-auth")}</dt>
        <dd data-alan="auth">{authEtiketi(authYontemiOku(proje.auth))}</dd>
      </dl>
      <div className="git-ayar-dugmeler">
        <button type="button" onClick={() => d.formAc(proje.ad)}>
          {arayuzMetin("git.proje-duzenle")}
        </button>
        <button type="button" disabled={remoteYok || mesgul.test} title={uzakIpucu} onClick={() => d.test(proje)}>
          {arayuzMetin(mesgul.test ? "git.ayar-test-ediliyor" : "git.ayar-test-baglanti")}
        </button>
        <button type="button" onClick={() => d.klasorAc(proje)}>
          {arayuzMetin("git.ayar-klasor-ac")}
        </button>
        <button type="button" disabled={remoteYok || mesgul.fetch} title={uzakIpucu} onClick={() => d.fetch(proje)}>
          {arayuzMetin(mesgul.fetch ? "git.ayar-fetch-ediliyor" : "git.ayar-fetch")}
        </button>
        <button type="button" disabled={remoteYok || mesgul.pull} title={uzakIpucu} onClick={() => d.pull(proje)}>
          {arayuzMetin(mesgul.pull ? "git.ayar-pull-ediliyor" : "git.ayar-pull")}
        </button>
        <button type="button" className="tehlike" disabled={mesgul.sil} onClick={() => d.silSor(true)}>
          {arayuzMetin("git.proje-sil")}
        </button>
      </div>
      <DalSatiri d={d} g={g} proje={proje} />
    </div>
  );
}

export function GitAyarlari(o: GitAyarlarOzellikleri) {
  const oRef = useRef(o);
  oRef.current = o;
  const [d] = useState(() => new GitAyarDenetcisi(GIT_AYAR_CAGRILARI, () => oRef.current, o.projeler, o.baslangicProje));
  const g = useSyncExternalStore(d.dinle, d.anlik);
  const { projeler, secili, form, bant, mesgul, silOnay } = g;
  const proje = projeler.find((p) => p.ad === secili) ?? null;
  const baglantiAdlari = o.baglantilar
    .map((b) => (typeof b === "object" && b !== null ? (b as { ad?: unknown }).ad : null))
    .filter((a): a is string => typeof a === "string");

  useEffect(() => d.basla(), [d]);

  const kapat = () => o.onKapat(d.durum.secili);
  // Escape with nothing open over the view closes the window; an open dialog takes it first (its layer listens in
  // the capture phase and stops it there).
  const ustteBirSeyVar = form !== null || silOnay;
  const kapatRef = useRef(kapat);
  kapatRef.current = kapat;
  useEffect(() => {
    if (ustteBirSeyVar) return;
    const tus = (e: KeyboardEvent) => {
      if (e.key !== "Escape" || e.defaultPrevented) return;
      e.preventDefault();
      kapatRef.current();
    };
    window.addEventListener("keydown", tus);
    return () => window.removeEventListener("keydown", tus);
  }, [ustteBirSeyVar]);

  return (
    <div className="pencere-cerceve git-ayar" data-gorunum="git-ayarlar">
      <h1 className="pencere-baslik">{arayuzMetin("git.ayarlara-git")}</h1>
      <div className="git-ayar-govde">
        <div className="git-ayar-secici">
          <select
            aria-label={arayuzMetin("git.ayar-proje-sec-yer-tutucu")}
            value={secili ?? ""}
            onChange={(e) => d.sec(e.target.value || null)}
          >
            <option value="">—</option>
            {projeler.map((p) => (
              <option key={p.ad} value={p.ad}>
                {p.ad}
              </option>
            ))}
          </select>
          <button type="button" className={projeler.length === 0 ? "birincil" : undefined} onClick={() => d.formAc(null)}>
            {arayuzMetin("git.yeni-proje")}
          </button>
          {projeler.length === 0 && <span className="git-soluk">{arayuzMetin("git.bos-liste")}</span>}
        </div>
        {bant && (
          <HataBandi
            hata={bant}
            pullEdiliyor={mesgul.pull}
            onPull={proje ? () => d.pull(proje) : undefined}
            onKapat={() => d.bantKapat()}
          />
        )}
        {proje && <ProjeBolumu d={d} g={g} proje={proje} />}
      </div>
      <div className="git-ayar-alt">
        <span className="git-soluk">{arayuzMetin("ayar.aninda")}</span>
        <button type="button" onClick={kapat}>
          {arayuzMetin("ayar.kapat")}
        </button>
      </div>
      {form && (
        <ProjeFormuDiyalogu
          kayit={form.duzenlenen === null ? null : (projeler.find((p) => p.ad === form.duzenlenen) ?? null)}
          aktifBaglanti={o.aktifBaglanti}
          baglantilar={baglantiAdlari}
          kaydet={(kayit, klasorOnay) => gitProjeOlustur<unknown[]>(kayit, klasorOnay)}
          sirKaydet={(ad, sir) => gitAuthSifreKaydet(ad, sir)}
          denetle={(ad, anahtar) => gitFormDenetle(ad, anahtar)}
          klasorSec={() => gitKlasorSec<string | null>()}
          anahtarSec={() => gitAnahtarSec<string | null>()}
          onKaydedildi={(l, ad) => d.kaydedildi(Array.isArray(l) ? l : [], ad)}
          onMesaj={(m) => o.onMesaj(m)}
          onKapat={() => d.formKapat()}
        />
      )}
      {silOnay && proje && (
        <OnayDiyalogu
          mesaj={arayuzMetin("git.proje-sil-onay", proje.ad)}
          dugmeler={[{ etiket: arayuzMetin("git.proje-sil"), tur: "tehlike", yap: () => d.sil(proje) }]}
          onVazgec={() => d.silSor(false)}
        />
      )}
    </div>
  );
}

export default GitAyarlari;
