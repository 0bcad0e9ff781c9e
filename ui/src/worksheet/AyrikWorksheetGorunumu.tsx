// The detached window's worksheet: the worksheet view wired to the shell of a "ws-{n}" window.
import { useEffect, useRef } from "react";
import { dosyaKaydet } from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import { satirKutusunuAc } from "../editor/satir-kutusu";
import { editorKisayollariniBagla } from "../kisayol";
import type { AyrikWorksheetOzellikleri } from "../pencere/gorunumler";
import { bostaBildiriciAyarla } from "../depolar/bosta";
import WorksheetGorunumu, { type BaglantiBilgisi } from "./WorksheetGorunumu";

type Eylem = (w: NonNullable<Window["__aktifWorksheet"]>) => void | false;

// A bookmark action on the active editor; the next and previous ones say so when there is no bookmark.
const yerImi =
  (islem: "degistir" | "sonraki" | "onceki", mesaj: (m: string) => void): Eylem =>
  () => {
    const y = window.__aktifYerImi;
    if (!y) return false;
    if (islem !== "degistir" && y.satirlar().length === 0) mesaj(arayuzMetin("solpanel.yer-imi-yok"));
    else y[islem]();
  };

// The menu actions a detached window's worksheet runs itself, through the handle it publishes. An action that
// answers false is one the worksheet does not offer: the window says it is not available.
export const eylemTablosu = (mesaj: (m: string) => void): Record<string, Eylem> => ({
  kaydet: (w) => w.kaydet?.(),
  bul: (w) => w.bul?.(),
  degistir: (w) => w.degistir?.(),
  bicimlendir: (w) => w.bicimlendir?.(),
  "satira-git": () => {
    const ed = window.__aktifEditor;
    if (!ed) return false;
    satirKutusunuAc(ed);
  },
  "yer-imi": yerImi("degistir", mesaj),
  "yer-imi-sonraki": yerImi("sonraki", mesaj),
  "yer-imi-onceki": yerImi("onceki", mesaj),
  "editor-buyut": (w) => (w.buyutmeDondur ? w.buyutmeDondur() : false),
  "calistir-statement": (w) => w.statementKos?.(),
  "calistir-script": (w) => w.scriptKos?.(),
  plan: (w) => (w.planGoster ? w.planGoster() : false),
  debug: (w) => (w.debug ? w.debug() : false),
  tuning: (w) => (w.tuning ? w.tuning() : false),
  iptal: (w) => w.iptal?.(),
  commit: (w) => w.commit?.(),
  rollback: (w) => w.rollback?.(),
  "aktar-csv": (w) => w.aktar?.("csv"),
  "aktar-xlsx": (w) => w.aktar?.("xlsx"),
  "aktar-json": (w) => w.aktar?.("json"),
  "aktar-insert": (w) => w.aktar?.("insert"),
  "aktar-tumu": (w) => w.aktar?.("tumu"),
  gecmis: (w) => (w.gecmis ? w.gecmis() : false),
});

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
    const bilgi = (m: string) => pRef.current.onMesaj(m, "bilgi");
    const eylemler = eylemTablosu(bilgi);
    pRef.current.eylemKaydet((id) => {
      const w = window.__aktifWorksheet;
      const e = eylemler[id];
      if (!w || !e) return false;
      if (e(w) === false) pRef.current.onMesaj(arayuzMetin("uygulama.bu-surumde-yok"), "uyari");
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

