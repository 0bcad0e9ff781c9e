// The detached window's worksheet: the worksheet view wired to the shell of a "ws-{n}" window.
import { useEffect, useRef } from "react";
import { dosyaKaydet } from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import { editorKisayollariniBagla } from "../kisayol";
import type { AyrikWorksheetOzellikleri } from "../pencere/gorunumler";
import { bostaBildiriciAyarla } from "../depolar/bosta";
import WorksheetGorunumu, { type BaglantiBilgisi } from "./WorksheetGorunumu";

// The menu actions a detached window's worksheet runs itself, through the handle it publishes.
const EYLEMLER: Record<string, (w: NonNullable<Window["__aktifWorksheet"]>) => void> = {
  kaydet: (w) => w.kaydet?.(),
  bul: (w) => w.bul?.(),
  degistir: (w) => w.degistir?.(),
  bicimlendir: (w) => w.bicimlendir?.(),
  "editor-buyut": (w) => w.buyutmeDondur?.(),
  "calistir-statement": (w) => w.statementKos?.(),
  "calistir-script": (w) => w.scriptKos?.(),
  plan: (w) => w.planGoster?.(),
  debug: (w) => w.debug?.(),
  tuning: (w) => w.tuning?.(),
  iptal: (w) => w.iptal?.(),
  commit: (w) => w.commit?.(),
  rollback: (w) => w.rollback?.(),
  "aktar-csv": (w) => w.aktar?.("csv"),
  "aktar-xlsx": (w) => w.aktar?.("xlsx"),
  "aktar-json": (w) => w.aktar?.("json"),
  "aktar-insert": (w) => w.aktar?.("insert"),
  "aktar-tumu": (w) => w.aktar?.("tumu"),
};

export function AyrikWorksheetGorunumu(p: AyrikWorksheetOzellikleri) {
  const metin = useRef(p.baslangicIcerik);
  const yol = useRef(p.baslangicYol);
  yol.current = p.baslangicYol ?? yol.current;
  const pRef = useRef(p);
  pRef.current = p;

  useEffect(() => {
    editorKisayollariniBagla();
    bostaBildiriciAyarla((b) =>
      pRef.current.onMesaj(b.length === 1 ? arayuzMetin("ws.bosta-kapandi", b[0]) : arayuzMetin("ws.bosta-kapandi-toplu", b.length, b.join(", ")), "bilgi"),
    );
    pRef.current.eylemKaydet((id) => {
      const w = window.__aktifWorksheet;
      const e = EYLEMLER[id];
      if (!w || !e) return false;
      e(w);
      return true;
    });
    return () => {
      pRef.current.eylemKaydet(null);
      bostaBildiriciAyarla(null);
    };
  }, []);

  // The same save as a tab's: to the file, or asking for one; the title becomes the file's name.
  const kaydet = async (satir: (m: string, t: "hata" | "uyari" | "bilgi") => void) => {
    const z = pRef.current;
    let r: { yol?: unknown; ad?: unknown; utf8eCevrildi?: unknown } | null;
    try {
      r = (await dosyaKaydet(metin.current, yol.current, null)) as typeof r;
    } catch (e) {
      satir(arayuzMetin("ws.kaydetme-hatasi", hataMetni(e)), "hata");
      return;
    }
    if (!r || typeof r !== "object") return;
    const y = typeof r.yol === "string" ? r.yol : yol.current;
    yol.current = y;
    const ad = typeof r.ad === "string" && r.ad ? r.ad : z.baslik;
    z.onBaslikDegis(ad, y);
    satir(arayuzMetin("ws.kaydedildi", y ?? ad), "bilgi");
    if (r.utf8eCevrildi === true) satir(arayuzMetin("sekme.utf8e-cevrildi", ad), "uyari");
  };

  return (
    <WorksheetGorunumu
      sekmeId={`ws-${p.wsId}`}
      wsId={p.wsId}
      baslik={p.baslik}
      icerik={p.baslangicIcerik}
      baglanti={p.aktifBaglanti}
      oneri={p.oneri}
      acikBaglantilar={p.acikBaglantilar}
      baglantilar={p.baglantilar as BaglantiBilgisi[]}
      kimlik={p.kimlik}
      aktif
      ayriPencere
      dosya={{ kaydet }}
      onMesaj={p.onMesaj}
      onCikti={(s) => {
        for (const m of s) p.onMesaj(m, "bilgi");
      }}
      onKirli={p.onKirli}
      onDegisim={(m) => {
        metin.current = m;
        p.onIcerikDegis(m);
      }}
      onImlec={p.onImlec}
      onTanimGit={p.onTanimGit}
      onKosuyor={p.onKosuyorDegisti}
      onCagriYiginiAc={p.onCagriYiginiAc}
      onBaglantiDegis={p.onBaglantiDegis}
      onOneriBaglan={p.onOneriBaglan}
    />
  );
}

