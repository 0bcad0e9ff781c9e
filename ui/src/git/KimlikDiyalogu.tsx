// The commit identity asked for when a repository has none: name and e-mail, saved in the repository's settings,
// then the same commit is tried again.
import { arayuzMetin } from "../dil/metin";
import { useKatmanKacisi } from "../ortak/katman-yigini";

export interface KimlikDiyaloguOzellikleri {
  ad: string;
  eposta: string;
  mesgul: boolean;
  onDegis(ad: string, eposta: string): void;
  onKaydet(): void;
  onVazgec(): void;
}

export function KimlikDiyalogu(o: KimlikDiyaloguOzellikleri) {
  useKatmanKacisi(o.onVazgec);
  const hazir = o.ad.trim() !== "" && o.eposta.trim() !== "" && !o.mesgul;
  return (
    <div className="palet-fon" onMouseDown={(e) => e.target === e.currentTarget && o.onVazgec()}>
      <div className="onay-diyalogu git-kimlik" role="dialog" aria-modal="true" aria-label={arayuzMetin("git.kimlik-baslik")}>
        <h2>{arayuzMetin("git.kimlik-baslik")}</h2>
        <p className="onay-mesaj">{arayuzMetin("git.kimlik-aciklama")}</p>
        <label>
          <span>{arayuzMetin("git.kimlik-ad")}</span>
          <input autoFocus value={o.ad} onChange={(e) => o.onDegis(e.target.value, o.eposta)} />
        </label>
        <label>
          <span>{arayuzMetin("git.kimlik-eposta")}</span>
          <input
            type="email"
            value={o.eposta}
            onChange={(e) => o.onDegis(o.ad, e.target.value)}
            onKeyDown={(e) => {
              if (e.key === "Enter" && hazir) o.onKaydet();
            }}
          />
        </label>
        <div className="onay-dugmeler">
          <button type="button" className="birincil" disabled={!hazir} onClick={o.onKaydet}>
            {arayuzMetin("git.kimlik-kaydet-dene")}
          </button>
          <button type="button" onClick={o.onVazgec}>
            {arayuzMetin("ortak.vazgec")}
          </button>
        </div>
      </div>
    </div>
  );
}
