// The describe view's data tab: the table's rows on a worksheet session of the tab's own (its worksheet number on
// the connection the rows came from), with the transaction strip while that session holds changes. The session
// outlives a switch of the active connection while its transaction is open, so nothing is ended behind the user's
// back; commit or rollback ends it there.
import { useCallback, useEffect, useRef, useState } from "react";
import type { MesajTuru } from "../bildirim/depo";
import { wsCalistir, wsCommit, wsDevam, wsKapat, wsRollback } from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import { VeriIceAktarDiyalogu } from "../iceaktar/VeriIceAktarDiyalogu";
import { SonucIzgarasi } from "../izgara";
import type { Satir } from "../izgara/model";
import { tekIfade } from "../sihirbaz/uretec";

export interface VeriSonucu {
  kolonlar: string[];
  tipler: string[];
  satirlar: Satir[];
  sureMs: number | undefined;
  bitti: boolean;
}

const sonucOku = (x: unknown): VeriSonucu => {
  const y = (typeof x === "object" && x !== null ? x : {}) as Record<string, unknown>;
  return {
    kolonlar: Array.isArray(y.kolonlar) ? (y.kolonlar as string[]) : [],
    tipler: Array.isArray(y.tipler) ? (y.tipler as string[]) : [],
    satirlar: Array.isArray(y.satirlar) ? (y.satirlar as Satir[]) : [],
    sureMs: typeof y.sureMs === "number" ? y.sureMs : undefined,
    bitti: y.bitti !== false,
  };
};

export const DEVAM_ADEDI = 500;

export interface VeriOzellikleri {
  owner: string;
  ad: string;
  baglanti: string | null;
  wsId: number | null;
  prod: boolean;
  secili: boolean;
  // Raised after an action or an import: reload when a result is shown.
  yenileTetik: number;
  onMesaj(metin: string, tur?: MesajTuru): void;
  // The connection whose session this tab holds, or null once it is closed.
  onOturum(baglanti: string | null): void;
  onSayi(n: number | null): void;
}

export function VeriSekmesi(o: VeriOzellikleri) {
  const { owner, ad, baglanti, wsId } = o;
  const [sonuc, setSonuc] = useState<VeriSonucu | null>(null);
  const [sonucBaglanti, setSonucBaglanti] = useState<string | null>(null);
  const [hata, setHata] = useState<string | null>(null);
  const [yukleniyor, setYukleniyor] = useState(false);
  const [islemAcik, setIslemAcik] = useState(false);
  const [iceAktar, setIceAktar] = useState(false);
  const yukleniyorRef = useRef(false);
  const ozRef = useRef(o);
  ozRef.current = o;
  const sql = tekIfade.tabloVerisi(owner, ad);

  const yukle = useCallback(
    async (hedef: string | null = baglanti) => {
      if (!hedef || wsId === null || yukleniyorRef.current) return;
      yukleniyorRef.current = true;
      setYukleniyor(true);
      setHata(null);
      try {
        const r = sonucOku(await wsCalistir(hedef, wsId, sql, {}));
        setSonuc(r);
        setSonucBaglanti(hedef);
        ozRef.current.onOturum(hedef);
      } catch (e) {
        setHata(hataMetni(e));
        // The call may have opened the session all the same.
        ozRef.current.onOturum(hedef);
        setSonucBaglanti(hedef);
      } finally {
        yukleniyorRef.current = false;
        setYukleniyor(false);
      }
    },
    [baglanti, wsId, sql],
  );

  // The first showing of the tab loads.
  useEffect(() => {
    if (o.secili && sonuc === null && hata === null) void yukle();
    // Only the showing and the drop of a result start a load.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [o.secili, sonuc === null, hata === null, baglanti]);

  useEffect(() => {
    if (o.yenileTetik > 0 && sonuc !== null && !islemAcik) void yukle(sonucBaglanti);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [o.yenileTetik]);

  useEffect(() => ozRef.current.onSayi(sonuc ? sonuc.satirlar.length : null), [sonuc]);

  // Another active connection: the old session goes with its rows, unless it holds a transaction.
  const birak = useCallback(() => {
    if (sonucBaglanti !== null && wsId !== null) void wsKapat(sonucBaglanti, wsId).catch(() => {});
    setSonuc(null);
    setHata(null);
    setSonucBaglanti(null);
    ozRef.current.onOturum(null);
  }, [sonucBaglanti, wsId]);
  useEffect(() => {
    if (sonucBaglanti !== null && sonucBaglanti !== baglanti && !islemAcik) birak();
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [baglanti]);

  const dahaFazla = useCallback(async () => {
    if (!sonuc || sonuc.bitti || !sonucBaglanti || wsId === null) return;
    try {
      const r = sonucOku(await wsDevam(sonucBaglanti, wsId, DEVAM_ADEDI));
      setSonuc((s) => (s ? { ...s, satirlar: [...s.satirlar, ...r.satirlar], bitti: r.bitti } : s));
    } catch (e) {
      o.onMesaj(arayuzMetin("desc.veri-hata", hataMetni(e)), "hata");
    }
  }, [sonuc, sonucBaglanti, wsId, o]);

  const bitir = async (tur: "commit" | "rollback") => {
    if (!sonucBaglanti || wsId === null) return;
    try {
      await (tur === "commit" ? wsCommit(sonucBaglanti, wsId) : wsRollback(sonucBaglanti, wsId));
    } catch (e) {
      o.onMesaj(arayuzMetin(tur === "commit" ? "ws.commit-hatasi" : "ws.rollback-hatasi", hataMetni(e)), "hata");
      return;
    }
    setIslemAcik(false);
    o.onMesaj(`${owner}.${ad}: ${tur.toUpperCase()}`);
    if (sonucBaglanti !== baglanti) birak();
    else void yukle(sonucBaglanti);
  };

  return (
    <div className="desc-veri" hidden={!o.secili}>
      <div className="desc-arac">
        <span className="desc-veri-sql">{sql}</span>
        <button type="button" onClick={() => void yukle(sonucBaglanti ?? baglanti)} disabled={yukleniyor || !baglanti}>
          {arayuzMetin("ortak.yenile")}
        </button>
        <button type="button" onClick={() => setIceAktar(true)} disabled={!baglanti}>
          {arayuzMetin("desc.veri-aktar")}
        </button>
      </div>
      {iceAktar && (
        <VeriIceAktarDiyalogu
          baglanti={baglanti}
          owner={owner}
          tablo={ad}
          prod={o.prod}
          onKapat={() => setIceAktar(false)}
          onBitti={(m) => {
            o.onMesaj(m);
            if (sonuc !== null && !islemAcik) void yukle(sonucBaglanti);
          }}
        />
      )}
      {islemAcik && (
        <div className="desc-islem-seridi" role="status">
          <span>{arayuzMetin("desc.islem-acik")}</span>
          <button type="button" onClick={() => void bitir("commit")}>
            {arayuzMetin("ws.commit")}
          </button>
          <button type="button" onClick={() => void bitir("rollback")}>
            {arayuzMetin("ws.rollback")}
          </button>
        </div>
      )}
      {hata !== null ? (
        <div className="desc-hata">{arayuzMetin("desc.veri-hata", hata)}</div>
      ) : sonuc === null ? (
        <div className="desc-bos">{arayuzMetin("desc.veri-yukleniyor")}</div>
      ) : (
        <SonucIzgarasi
          kolonlar={sonuc.kolonlar}
          tipler={sonuc.tipler}
          satirlar={sonuc.satirlar}
          sureMs={sonuc.sureMs}
          bittiMi={sonuc.bitti}
          dahaFazla={sonuc.bitti ? null : dahaFazla}
          insertTablo={`${owner}.${ad}`}
          aktarimAdi={ad}
        />
      )}
    </div>
  );
}
