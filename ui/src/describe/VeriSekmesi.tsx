// The describe view's data tab: the table's rows on a worksheet session of the tab's own (its worksheet number on
// the connection the rows came from), with the transaction strip while that session holds changes. The rows are
// edited as in a worksheet's grid: locked with their row ids, changed and deleted through the confirmed statement
// list. The session outlives a switch of the active connection while its transaction is open, so nothing is ended
// behind the user's back; commit or rollback ends it there.
import { useCallback, useEffect, useRef, useState } from "react";
import { ayarlar } from "../ayarlar/depo";
import { kilitSorgusu, YENI_ONEKI, type DuzenlemeAdimi } from "../aktar/duzenleme";
import type { MesajTuru } from "../bildirim/depo";
import { wsCalistir, wsCommit, wsDevam, wsKapat, wsRollback } from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import { VeriIceAktarDiyalogu } from "../iceaktar/VeriIceAktarDiyalogu";
import { SonucIzgarasi } from "../izgara";
import { BOS_DUZEN, duzenPlani, duzenVarMi, hucreDegisimi, planCalistir, satirlarEkle, silmeyeIsaretle, uygulananlariIsle, type Duzen } from "../izgara/duzen";
import { IfadeListesiDiyalogu } from "../izgara/IfadeListesiDiyalogu";
import type { Satir } from "../izgara/model";
import { nitelikli, tekIfade } from "../sihirbaz/uretec";
import { tirnakliAd } from "../sql/tirnak";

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
  // Editing: on after the lock; the pending edits; the statements awaiting confirmation.
  const [kilitAcik, setKilitAcik] = useState(false);
  const [duzen, setDuzen] = useState<Duzen>(BOS_DUZEN);
  const [bekleyen, setBekleyen] = useState<{ plan: DuzenlemeAdimi[]; uygulanan: number; sonraKapat: boolean } | null>(null);
  const yukleniyorRef = useRef(false);
  const ozRef = useRef(o);
  ozRef.current = o;
  const sonucRef = useRef(sonuc);
  sonucRef.current = sonuc;
  const duzenRef = useRef(duzen);
  duzenRef.current = duzen;
  const sql = tekIfade.tabloVerisi(owner, ad);
  const hedef = nitelikli(owner, ad);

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
    setKilitAcik(false);
    setDuzen(BOS_DUZEN);
    o.onMesaj(`${owner}.${ad}: ${tur.toUpperCase()}`);
    if (sonucBaglanti !== baglanti) birak();
    else void yukle(sonucBaglanti);
  };

  // ---- editing ----
  // The rows again with their row ids, locked until commit or rollback.
  const kilitSorgula = async (): Promise<boolean> => {
    const b = sonucBaglanti ?? baglanti;
    const kilitSql = kilitSorgusu(sql, tirnakliAd(ad));
    if (!b || wsId === null || !kilitSql) return false;
    try {
      const r = sonucOku(await wsCalistir(b, wsId, kilitSql, {}, true));
      setSonuc(r);
      setSonucBaglanti(b);
      ozRef.current.onOturum(b);
      setIslemAcik(true);
      return true;
    } catch (e) {
      setHata(hataMetni(e));
      return false;
    }
  };
  const kilitle = async () => {
    if (await kilitSorgula()) {
      setDuzen(BOS_DUZEN);
      setKilitAcik(true);
    }
  };
  const planOlustur = (d: Duzen) => {
    const a = ayarlar();
    const r = sonucRef.current;
    return duzenPlani(d, {
      tablo: hedef,
      kolonlar: r?.kolonlar ?? [],
      tipler: r?.tipler,
      satirlar: r?.satirlar ?? [],
      ayar: { tarihFormati: a.tarihFormati, zamanDamgasiFormati: a.zamanDamgasiFormati },
    });
  };
  const uygula = (sonraKapat: boolean) => {
    const plan = planOlustur(duzenRef.current);
    if (plan.length > 0) setBekleyen({ plan, uygulanan: 0, sonraKapat });
    else if (sonraKapat) setKilitAcik(false);
  };
  const kilitKapat = () => {
    if (duzenVarMi(duzenRef.current)) uygula(true);
    else setKilitAcik(false);
  };
  // Deleting asks at once: new rows simply go, the others become one DELETE each.
  const sil = (idler: string[]) => {
    setDuzen((d) => silmeyeIsaretle(d, idler.filter((id) => id.startsWith(YENI_ONEKI))));
    const plan = planOlustur({ degisenler: new Map(), silinenler: idler.filter((id) => !id.startsWith(YENI_ONEKI)) });
    if (plan.length > 0) setBekleyen({ plan, uygulanan: 0, sonraKapat: false });
  };
  // What went in leaves the pending edits at once, also when a later statement fails.
  const calistir = async (): Promise<string> => {
    const bk = bekleyen;
    const b = sonucBaglanti;
    if (!bk || !b || wsId === null) return "";
    const { uygulanan, hata: h } = await planCalistir(bk.plan, bk.uygulanan, (x) => wsCalistir(b, wsId, x, {}, true));
    const giren = bk.plan.slice(bk.uygulanan, uygulanan);
    if (giren.length > 0) {
      setIslemAcik(true);
      const u = uygulananlariIsle(sonucRef.current?.satirlar ?? [], duzenRef.current, giren);
      setSonuc((s) => (s ? { ...s, satirlar: u.satirlar } : s));
      setDuzen(u.duzen);
      duzenRef.current = u.duzen;
      if (u.silinen > 0) ozRef.current.onMesaj(arayuzMetin("ws.silindi", u.silinen));
      if (u.guncellenen + u.eklenen > 0) ozRef.current.onMesaj(arayuzMetin("ws.guncellendi"));
      // Inserted rows come back with their row ids.
      if (u.eklenen > 0) await kilitSorgula();
    }
    if (h !== null) {
      setBekleyen({ ...bk, uygulanan });
      throw h;
    }
    if (bk.sonraKapat) setKilitAcik(false);
    return "";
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
          kilit={
            sonucBaglanti && wsId !== null
              ? { acik: kilitAcik, duzenlenebilir: sonuc.kolonlar.length > 0, ac: () => void kilitle(), kapat: kilitKapat }
              : null
          }
          duzenleme={
            kilitAcik
              ? {
                  duzen,
                  hucreDegistir: (id, k, m) => setDuzen((d) => hucreDegisimi(d, sonucRef.current?.satirlar ?? [], id, k, m)),
                  satirEkle: (l) => setDuzen((d) => satirlarEkle(d, l).duzen),
                  satirSil: sil,
                  uygula: () => uygula(false),
                  vazgec: () => setDuzen(BOS_DUZEN),
                }
              : null
          }
        />
      )}
      {bekleyen && (
        <IfadeListesiDiyalogu
          ifadeler={bekleyen.plan.map((a) => a.sql)}
          uygulanan={bekleyen.uygulanan}
          baglanti={sonucBaglanti}
          prod={o.prod}
          yalnizSilme={bekleyen.plan.every((a) => a.tur === "delete")}
          onKapat={() => setBekleyen(null)}
          onCalistir={calistir}
        />
      )}
    </div>
  );
}
