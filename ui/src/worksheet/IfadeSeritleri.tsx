// The two strips under the editor while a worksheet statement runs, both served from the connection's DBA session:
// the statement's long operations, and what it waits for with the session that holds it up (which the user may
// end after typing its SID). The area keeps the largest height it reached, so the editor does not jump.
import { useEffect, useLayoutEffect, useRef, useState } from "react";
import { beklemeTeshisi, dbaKill, oturumSidBul } from "../cagri/sarmalayicilar";
import type { Satir } from "../cagri/yanit-satirlari";
import { arayuzMetin, sureMetni } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import { UzunIslemCubugu, type UzunIslemCagrilari } from "../sema/UzunIslemCubugu";
import { KillDiyalogu } from "../dba/KillDiyalogu";
import { killHedefi, tutanSatiri, type KillHedefi } from "../dba/kill";

export const BEKLEME_GECIKMESI_MS = 3000;
export const BEKLEME_YOKLAMA_MS = 2500;

export interface BeklemeCagrilari {
  sidBul(baglanti: string, oturum: string): Promise<unknown>;
  teshis(baglanti: string, sid: number): Promise<unknown>;
  kill(baglanti: string, sid: number, serial: number, hemen: boolean): Promise<unknown>;
}

export interface BeklemeDurumu {
  bitti: boolean;
  olay: string;
  obje: string;
  saniye: number;
  tutanlar: Satir[];
}

const metin = (v: unknown) => (v === null || v === undefined ? "" : String(v));

// One answer of the diagnosis applied to the strip's state: a waiting answer replaces it, a "not found" answer
// turns an existing state into the finished one and is ignored when there was none.
export function beklemeUygula(onceki: BeklemeDurumu | null, y: unknown): BeklemeDurumu | null {
  const o = typeof y === "object" && y !== null ? (y as Record<string, unknown>) : {};
  if (o.bekliyor !== true) return onceki ? { ...onceki, bitti: true } : null;
  const tutanlar = Array.isArray(o.tutanlar) ? o.tutanlar.filter((t): t is Satir => typeof t === "object" && t !== null) : [];
  return { bitti: false, olay: metin(o.olay), obje: metin(o.obje), saniye: Number(o.saniye) || 0, tutanlar };
}

export function BeklemeSeridi({
  baglanti,
  oturum,
  prod,
  cagri,
  onMesaj,
}: {
  baglanti: string;
  oturum: string;
  prod: boolean;
  cagri: BeklemeCagrilari;
  onMesaj(metin: string, tur: "hata" | "bilgi"): void;
}) {
  const [durum, setDurum] = useState<BeklemeDurumu | null>(null);
  const [hedef, setHedef] = useState<KillHedefi | null>(null);
  useEffect(() => {
    let bitti = false;
    let disarida = false;
    let aralik: ReturnType<typeof setInterval> | undefined;
    const yokla = (sid: number) => {
      if (disarida || bitti) return;
      disarida = true;
      cagri
        .teshis(baglanti, sid)
        .then(
          (y) => !bitti && setDurum((o) => beklemeUygula(o, y)),
          () => {},
        )
        .finally(() => (disarida = false));
    };
    const bekleme = setTimeout(() => {
      cagri.sidBul(baglanti, oturum).then(
        (y) => {
          const sid = typeof y === "number" && Number.isSafeInteger(y) && y > 0 ? y : null;
          if (bitti || sid === null) return;
          yokla(sid);
          aralik = setInterval(() => yokla(sid), BEKLEME_YOKLAMA_MS);
        },
        () => {},
      );
    }, BEKLEME_GECIKMESI_MS);
    return () => {
      bitti = true;
      clearTimeout(bekleme);
      clearInterval(aralik);
    };
  }, [baglanti, oturum, cagri]);

  if (!durum) return null;
  if (durum.bitti)
    return (
      <div className="ws-bekleme bitti" role="status">
        {arayuzMetin("bekleme.bitti")}
      </div>
    );
  const t = durum.tutanlar[0];
  const bosta = t ? Number(t.B_IDLE) || 0 : 0;
  const kim = t ? `${metin(t.B_USER)} · ${metin(t.B_MODULE) || metin(t.B_PROGRAM)}` : "";
  const tutanHedef = t ? killHedefi(tutanSatiri(t)) : null;
  return (
    <div className="ws-bekleme" role="status">
      <span aria-hidden="true">🔒</span>
      <b>{durum.olay}</b>
      {durum.obje && <span className="ws-bekleme-obje">{durum.obje}</span>}
      <span>{arayuzMetin("bekleme.suredir", durum.saniye)}</span>
      {t && <span>{arayuzMetin("bekleme.tutan", `${metin(t.B_SID)},${metin(t.B_SERIAL)}`, kim)}</span>}
      {t && bosta > 60 && <span className="ws-bekleme-bosta">{arayuzMetin("bekleme.bosta", sureMetni(bosta))}</span>}
      {tutanHedef && (
        <button type="button" className="tehlike" onClick={() => setHedef(tutanHedef)}>
          {arayuzMetin("bekleme.dusur")}
        </button>
      )}
      {hedef && (
        <KillDiyalogu
          hedef={hedef}
          prod={prod}
          onVazgec={() => setHedef(null)}
          onOnay={(hemen) => {
            const h = hedef;
            setHedef(null);
            cagri.kill(baglanti, h.sid, h.serial, hemen).then(
              (y) => onMesaj(metin(y), "bilgi"),
              (e: unknown) => onMesaj(hataMetni(e), "hata"),
            );
          }}
        />
      )}
    </div>
  );
}

const BEKLEME_CAGRILARI: BeklemeCagrilari = {
  sidBul: oturumSidBul,
  teshis: beklemeTeshisi,
  kill: dbaKill,
};

export function IfadeSeritleri({
  baglanti,
  oturum,
  prod,
  onMesaj,
  uzunIslem,
  bekleme = BEKLEME_CAGRILARI,
}: {
  baglanti: string;
  oturum: string;
  prod: boolean;
  onMesaj(metin: string, tur: "hata" | "bilgi"): void;
  uzunIslem?: UzunIslemCagrilari;
  bekleme?: BeklemeCagrilari;
}) {
  const kutu = useRef<HTMLDivElement>(null);
  const [enBuyuk, setEnBuyuk] = useState(0);
  useLayoutEffect(() => {
    const e = kutu.current;
    if (!e || typeof ResizeObserver === "undefined") return;
    const g = new ResizeObserver(() => setEnBuyuk((o) => Math.max(o, e.scrollHeight)));
    g.observe(e);
    return () => g.disconnect();
  }, []);
  return (
    <div ref={kutu} className="ws-seritler" style={enBuyuk ? { minHeight: enBuyuk } : undefined}>
      <UzunIslemCubugu calisiyor baglanti={baglanti} oturum={oturum} {...(uzunIslem ? { cagri: uzunIslem } : {})} />
      <BeklemeSeridi baglanti={baglanti} oturum={oturum} prod={prod} cagri={bekleme} onMesaj={onMesaj} />
    </div>
  );
}
