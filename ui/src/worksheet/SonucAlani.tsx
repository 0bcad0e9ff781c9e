// The worksheet's result area: the separator that sets its height (kept between runs), the lost-session banner,
// a tab per statement and the selected tab's body.
import { useRef, useState } from "react";
import { yerelDepo } from "../ayarlar/yerel-depo";
import { arayuzMetin } from "../dil/metin";
import type { IzgaraEylemleri } from "../izgara";
import type { WorksheetDenetcisi, WsDurum } from "./denetci";
import type { WsGorunumDenetcisi } from "./gorunum-denetcisi";
import { SonucGovdesi, type GovdeOzellikleri } from "./SonucGovdesi";

const SONUC_BOYU_ANAHTARI = "boyut:ws-sonuc";
// The height the user dragged the result area to, or null: then the area takes its default share of the
// worksheet (worksheet.css), so a tall window shows more than a handful of rows.
function sonucBoyuOku(): number | null {
  const d = yerelDepo()?.getItem(SONUC_BOYU_ANAHTARI);
  const n = d == null ? NaN : Number(d);
  return Number.isFinite(n) && n >= 100 && n <= 600 ? n : null;
}

export interface SonucAlaniOzellikleri {
  g: WsDurum;
  d: WorksheetDenetcisi;
  gd: WsGorunumDenetcisi;
  acik: boolean;
  baglanti: string | null;
  ws: number;
  izgaraKaydet(e: IzgaraEylemleri | null): void;
  onSatiraGit(satir: number): void;
  onYigin: GovdeOzellikleri["onYigin"];
  onMesaj: GovdeOzellikleri["onMesaj"];
}

export function SonucAlani({ g, d, gd, acik, baglanti, ws, izgaraKaydet, onSatiraGit, onYigin, onMesaj }: SonucAlaniOzellikleri) {
  const [boy, setBoy] = useState(sonucBoyuOku);
  const sonucRef = useRef<HTMLDivElement>(null);
  const secili = g.sonuclar.find((t) => t.id === g.secili) ?? null;
  return (
    <>
      <div
        className="ws-ayirici"
        role="separator"
        aria-orientation="horizontal"
        onMouseDown={(e) => {
          e.preventDefault();
          const y0 = e.clientY;
          const b0 = boy ?? sonucRef.current?.offsetHeight ?? 240;
          let son = b0;
          const hareket = (m: MouseEvent) => setBoy((son = Math.min(600, Math.max(100, b0 - (m.clientY - y0)))));
          const bitir = () => {
            window.removeEventListener("mousemove", hareket);
            window.removeEventListener("mouseup", bitir);
            try {
              yerelDepo()?.setItem(SONUC_BOYU_ANAHTARI, String(son));
            } catch {
              // the height holds for this view
            }
          };
          window.addEventListener("mousemove", hareket);
          window.addEventListener("mouseup", bitir);
        }}
      />
      <div ref={sonucRef} className={boy === null ? "ws-sonuc pay" : "ws-sonuc"} style={boy === null ? undefined : { height: boy }}>
        {g.kopma && (
          <div className="ws-kopma" role="alert">
            <strong>{arayuzMetin("ws.kopma-baslik")}</strong>
            <span>{g.kopma}</span>
            <button type="button" onClick={() => d.kopmaKapat()}>
              {arayuzMetin("ws.kopma-anladim")}
            </button>
          </div>
        )}
        {g.sonuclar.length > 0 && (
          <div className="ws-sonuc-sekmeleri" role="tablist">
            {g.sonuclar.map((t) => (
              <span
                key={t.id}
                role="tab"
                aria-selected={t.id === g.secili}
                className={`ws-sonuc-sekme${t.id === g.secili ? " secili" : ""}${t.hata ? " hata" : ""}${t.sonuc?.derleme?.hataVar ? " uyari" : ""}`}
                title={t.sql}
                onClick={() => gd.sekmeSec(t)}
              >
                {t.etiket}
                <button
                  type="button"
                  aria-label={arayuzMetin("ortak.kapat")}
                  onClick={(e) => {
                    e.stopPropagation();
                    d.sekmeKapat(t.id);
                  }}
                >
                  ×
                </button>
              </span>
            ))}
          </div>
        )}
        <div className="ws-sonuc-govde">
          {secili && (
            <SonucGovdesi
              key={`${secili.id}:${secili.plan ?? ""}`}
              t={secili}
              durum={g}
              izgaraKaydet={izgaraKaydet}
              onDahaFazla={() => d.dahaFazla(secili.id)}
              onSatiraGit={onSatiraGit}
              onYigin={onYigin}
              onMesaj={onMesaj}
              tumunuAktar={gd.tumunuAktarici(secili)}
              d={acik ? d : null}
              baglanti={baglanti}
              ws={ws}
            />
          )}
        </div>
      </div>
    </>
  );
}
