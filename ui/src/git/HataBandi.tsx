// The error banner of the Git views: the explanation, the library's text folded under "Details", the Pull action
// where the error asks for one, and Close.
import { arayuzMetin } from "../dil/metin";
import type { GitHatasi } from "./hata";

export interface HataBandiOzellikleri {
  hata: GitHatasi;
  pullEdiliyor?: boolean;
  onPull?: () => void;
  onKapat(): void;
}

export function HataBandi({ hata, pullEdiliyor, onPull, onKapat }: HataBandiOzellikleri) {
  return (
    <div className="git-bant" role="alert" data-git-hata={hata.tur ?? ""}>
      <div className="git-bant-ust">
        <span className="git-bant-mesaj">{hata.mesaj}</span>
        {hata.eylem === "pull" && onPull && (
          <button type="button" disabled={pullEdiliyor} onClick={onPull}>
            {arayuzMetin(pullEdiliyor ? "git.ayar-pull-ediliyor" : "git.hata-pull-eylem")}
          </button>
        )}
        <button type="button" onClick={onKapat}>
          {arayuzMetin("git.hata-kapat")}
        </button>
      </div>
      {hata.ayrinti && (
        <details>
          <summary>{arayuzMetin("git.hata-ayrinti")}</summary>
          <pre>{hata.ayrinti}</pre>
        </details>
      )}
    </div>
  );
}
