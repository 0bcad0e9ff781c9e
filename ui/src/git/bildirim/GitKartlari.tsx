// The Git change cards near the main window's top right corner: what changed, what the automatic step did, and
// Review, Later and (where the project commits and pushes by itself) Commit and push.
import { useEffect, useRef, useState } from "react";
import { arayuzMetin, objeTipiAdi } from "../../dil/metin";
import { commitPushVar, KART_SURESI_MS, kendiKapanir, type GitKarti } from "./kartlar";
import "../../bildirim/bildirim.css";
import "../git.css";
import "./kart.css";

export interface GitKartlariOzellikleri {
  kartlar: readonly GitKarti[];
  projeler: readonly { ad: string; otomatik_commit?: unknown; otomatik_push?: unknown }[];
  onIncele(kart: GitKarti): void;
  onKapat(id: number): void;
  // Resolves when the commit and push has ended, well or not (the card is closed by then).
  onCommitPush(kart: GitKarti): Promise<void>;
}

function Kart({ kart, o }: { kart: GitKarti; o: GitKartlariOzellikleri }) {
  const [gonderiliyor, setGonderiliyor] = useState(false);
  const kapatRef = useRef(o.onKapat);
  kapatRef.current = o.onKapat;
  // A merge raises the version and so starts the time again; the timer goes with the card.
  const kendi = kendiKapanir(kart);
  useEffect(() => {
    if (!kendi) return;
    const t = setTimeout(() => kapatRef.current(kart.id), KART_SURESI_MS);
    return () => clearTimeout(t);
  }, [kart.id, kart.surum, kendi]);
  const hata = kart.otomatik?.hata === true;
  const tek = kart.objeler.length === 1 ? kart.objeler[0]! : null;
  const proje = o.projeler.find((p) => p.ad === kart.proje);
  return (
    <div
      className={hata ? "bildirim-kart bildirim-hata git-kart" : "bildirim-kart git-kart"}
      role={hata ? "alert" : "status"}
      data-git-kart={kart.proje}
    >
      <div className="git-kart-baslik">
        <strong>{arayuzMetin(hata ? "bildirim.git-oto-hata-baslik" : "bildirim.git-baslik")}</strong>
      </div>
      <div className="bildirim-metin">
        {tek ? (
          <>
            <span className="git-kart-obje">{tek.ad}</span> <span className="git-soluk">{objeTipiAdi(tek.tip)} · {tek.owner}</span>
            <div>{arayuzMetin("bildirim.git-tek-metin", kart.proje)}</div>
          </>
        ) : (
          arayuzMetin("bildirim.git-grup-metin", kart.toplam)
        )}
      </div>
      {kart.otomatik && (
        <div className={hata ? "git-kart-oto hatali" : "git-kart-oto"} role={hata ? "alert" : undefined} data-oto-hata={hata || undefined}>
          {kart.otomatik.metin}
        </div>
      )}
      <div className="bildirim-dugmeler">
        <button type="button" onClick={() => o.onIncele(kart)}>
          {arayuzMetin("bildirim.git-incele")}
        </button>
        {commitPushVar(kart, proje) && (
          <button
            type="button"
            disabled={gonderiliyor}
            onClick={() => {
              setGonderiliyor(true);
              void o.onCommitPush(kart).finally(() => setGonderiliyor(false));
            }}
          >
            {arayuzMetin(gonderiliyor ? "bildirim.git-gonderiliyor" : "bildirim.git-commit-push")}
          </button>
        )}
        <button type="button" onClick={() => o.onKapat(kart.id)}>
          {arayuzMetin("bildirim.git-sonra")}
        </button>
      </div>
    </div>
  );
}

export function GitKartlari(o: GitKartlariOzellikleri) {
  if (o.kartlar.length === 0) return null;
  return (
    <div className="bildirim-yigini git-kart-yigini">
      {o.kartlar.map((k) => (
        <Kart key={k.id} kart={k} o={o} />
      ))}
    </div>
  );
}
