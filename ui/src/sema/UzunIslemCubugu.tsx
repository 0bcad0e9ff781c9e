// The long-operation bar of a running statement (by default on the connection's DDL session; the worksheet names its
// own): 800 ms after the run starts it looks the session's SID up, then polls the long operations every 1200 ms (a tick is skipped while a poll is out). Any
// failure shows nothing; rows that leave the view before the run ends stay at 100 %.
import { useEffect, useState } from "react";
import { dbaLongops, oturumSidBul } from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import "./sema.css";

export interface UzunIslemCagrilari {
  sidBul(baglanti: string, oturum: string): Promise<unknown>;
  longops(baglanti: string, sid: number): Promise<unknown>;
}

export interface UzunIslem {
  OPNAME: string;
  TARGET: string;
  YUZDE: string;
  TIME_REMAINING: string;
}

export const SID_GECIKMESI_MS = 800;
export const YOKLAMA_MS = 1200;

const VARSAYILAN: UzunIslemCagrilari = { sidBul: oturumSidBul, longops: dbaLongops };

function sidCoz(y: unknown): number | null {
  const ham = typeof y === "object" && y !== null ? (y as Record<string, unknown>).sid ?? (y as Record<string, unknown>).SID : y;
  const n = Number(ham);
  return ham !== null && ham !== undefined && ham !== "" && Number.isInteger(n) && n > 0 ? n : null;
}

function satirlarCoz(y: unknown): UzunIslem[] {
  const l = Array.isArray(y) ? y : typeof y === "object" && y !== null ? (y as Record<string, unknown>).satirlar : [];
  if (!Array.isArray(l)) return [];
  const m = (x: unknown) => (x === null || x === undefined ? "" : String(x));
  return l
    .filter((r): r is Record<string, unknown> => typeof r === "object" && r !== null)
    .map((r) => ({ OPNAME: m(r.OPNAME), TARGET: m(r.TARGET), YUZDE: m(r.YUZDE), TIME_REMAINING: m(r.TIME_REMAINING) }));
}

export function UzunIslemCubugu({
  calisiyor,
  baglanti,
  oturum,
  cagri = VARSAYILAN,
}: {
  calisiyor: boolean;
  baglanti: string | null;
  oturum?: string;
  cagri?: UzunIslemCagrilari;
}) {
  const [satirlar, setSatirlar] = useState<UzunIslem[]>([]);
  useEffect(() => {
    if (!calisiyor || !baglanti) return;
    let bitti = false;
    let disarida = false;
    let aralik: ReturnType<typeof setInterval> | undefined;
    const yokla = (sid: number) => {
      if (disarida || bitti) return;
      disarida = true;
      cagri
        .longops(baglanti, sid)
        .then(
          (y) => {
            if (bitti) return;
            const yeni = satirlarCoz(y);
            setSatirlar((eski) =>
              yeni.length ? yeni : eski.map((r) => ({ ...r, YUZDE: "100", TIME_REMAINING: "0" })),
            );
          },
          () => {},
        )
        .finally(() => (disarida = false));
    };
    const bekleme = setTimeout(() => {
      cagri.sidBul(baglanti, oturum ?? `${baglanti}::ddl`).then(
        (y) => {
          const sid = sidCoz(y);
          if (bitti || sid === null) return;
          yokla(sid);
          aralik = setInterval(() => yokla(sid), YOKLAMA_MS);
        },
        () => {},
      );
    }, SID_GECIKMESI_MS);
    return () => {
      bitti = true;
      clearTimeout(bekleme);
      clearInterval(aralik);
      setSatirlar([]);
    };
  }, [calisiyor, baglanti, oturum, cagri]);

  if (satirlar.length === 0) return null;
  return (
    <div className="uzun-islem" role="status">
      {satirlar.map((r, i) => {
        const yuzde = Math.max(0, Math.min(100, Number(r.YUZDE) || 0));
        return (
          <div key={i} className="uzun-islem-satir">
            <div>
              {r.OPNAME} — {r.TARGET}
            </div>
            <div className="uzun-islem-cubuk">
              <div style={{ width: `${yuzde}%` }} />
            </div>
            <div className="uzun-islem-kalan">{arayuzMetin("dba.longops-kalan", r.YUZDE, r.TIME_REMAINING)}</div>
          </div>
        );
      })}
    </div>
  );
}
