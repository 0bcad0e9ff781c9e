// A worksheet in a window of its own ("ws-{n}"): it starts from the request main handed to the core, keeps main
// up to date through "wsp-" events, and moves back into main as a tab when asked or closed.
import { useCallback, useEffect, useMemo, useRef, useState, useSyncExternalStore } from "react";
import { MesajListesi, AYRIK_MESAJ_SINIRI, type MesajTuru } from "../bildirim/depo";
import { olayYay } from "../cagri/olaylar";
import { anaPencereyiOneGetir, baglantiListesi } from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { pencere } from "../kabuk";
import { tusDinleyicisiKur } from "../kisayol/dinleyici";
import { wsPencereZoomKur } from "../tema/zoom";
import type { AyrikIstek, BaglantiTanimi } from "../pencere/ayrik";
import { ekPencereIstegi } from "../pencere/ekPencereIstegi";
import { pencereEtiketi, sorguEtiketi, wsNumarasi } from "../pencere/etiket";
import { denetliAbone, denetliDinle } from "../pencere/gonderen";
import { pencereyiGoster } from "../pencere/goster";
import { gorunum, type WorksheetKimligi } from "../pencere/gorunumler";
import { BosCerceve } from "./kabuklar";
import "../pencere/pencere.css";

const ICERIK_GECIKMESI_MS = 300;

// The actions the window runs itself; any other goes to main.
export const AYRIK_EYLEMLER: ReadonlySet<string> = new Set([
  "kaydet",
  "bul",
  "degistir",
  "bicimlendir",
  "satira-git",
  "yer-imi",
  "yer-imi-sonraki",
  "yer-imi-onceki",
  "editor-buyut",
  "calistir-statement",
  "calistir-script",
  "plan",
  "debug",
  "tuning",
  "iptal",
  "commit",
  "rollback",
  "aktar-csv",
  "aktar-xlsx",
  "aktar-json",
  "aktar-insert",
  "aktar-tumu",
  "gecmis",
  "alt-panel",
  "sekme-kapat",
  "ws-ayir",
]);

// The request when the core holds none, numbered from the page's address.
export function varsayilanAyrikIstek(arama?: string): AyrikIstek {
  const n = wsNumarasi(sorguEtiketi(arama)) ?? 1;
  return {
    sekmeId: `ws-mock-${n}`,
    wsId: n,
    baslik: arayuzMetin("ws.baslik", n),
    icerik: "SELECT * FROM dual;",
    baglanti: null,
    oneri: null,
    yol: null,
    kirli: false,
    acikBaglantilar: [],
    kimlikler: {},
  };
}

const yayinla = (ad: string, yuk: unknown) => void olayYay(ad, yuk).catch(() => {});
const metinListesi = (x: unknown): string[] => (Array.isArray(x) ? x.filter((s) => typeof s === "string") : []);
const kimlikHaritasi = (x: unknown): Record<string, WorksheetKimligi> =>
  typeof x === "object" && x !== null && !Array.isArray(x) ? (x as Record<string, WorksheetKimligi>) : {};

export function AyrikWorksheet() {
  const { istek } = ekPencereIstegi<AyrikIstek>({ varsayilan: () => varsayilanAyrikIstek() });
  if (!istek) return null;
  return <AyrikGovde istek={{ ...varsayilanAyrikIstek(), ...istek }} />;
}

function AyrikGovde({ istek }: { istek: AyrikIstek }) {
  const sekmeId = istek.sekmeId;
  const [baslik, setBaslik] = useState(istek.baslik);
  const [yol, setYol] = useState(istek.yol);
  const [kirli, setKirli] = useState(istek.kirli);
  const [baglanti, setBaglanti] = useState(istek.baglanti);
  const [oneri, setOneri] = useState(istek.oneri);
  const [acik, setAcik] = useState(metinListesi(istek.acikBaglantilar));
  const [kimlikler, setKimlikler] = useState(kimlikHaritasi(istek.kimlikler));
  const [tanimlar, setTanimlar] = useState<BaglantiTanimi[]>([]);
  const [imlec, setImlec] = useState<[number, number]>([1, 1]);
  const [altAcik, setAltAcik] = useState(true);
  const mesajlar = useMemo(() => new MesajListesi(AYRIK_MESAJ_SINIRI), []);
  const mesajListesi = useSyncExternalStore(
    (f) => mesajlar.dinle(f),
    () => mesajlar.liste,
  );

  const kosuyor = useRef(false);
  const sonMetin = useRef(istek.icerik);
  const icerikZamani = useRef<ReturnType<typeof setTimeout> | null>(null);
  const eylemler = useRef<((id: string) => boolean) | null>(null);
  const gitti = useRef(false);

  const mesaj = useCallback((m: string, tur?: MesajTuru) => mesajlar.yerelEkle(m, tur), [mesajlar]);

  const geriDon = useCallback(() => {
    if (gitti.current) return;
    if (kosuyor.current) {
      mesaj(arayuzMetin("wsp.kosarken-donmez"));
      return;
    }
    gitti.current = true;
    if (icerikZamani.current !== null) clearTimeout(icerikZamani.current);
    icerikZamani.current = null;
    const bitir = () => void pencere.yokEt().catch(() => {});
    olayYay("wsp-geri", { sekmeId, metin: sonMetin.current }).then(bitir, bitir);
  }, [mesaj, sekmeId]);

  useEffect(() => {
    void pencere.baslikAyarla(`Tallowbracken — ${baslik}`).catch(() => {});
  }, [baslik]);

  // The stored zoom and the zoom keys of a worksheet window, and the window's key listener.
  useEffect(() => {
    const zoom = wsPencereZoomKur();
    const tuslar = tusDinleyicisiKur(window);
    return () => {
      zoom();
      tuslar();
    };
  }, []);

  useEffect(() => {
    pencereyiGoster();
    baglantiListesi().then(
      (l) => setTanimlar(Array.isArray(l) ? (l as BaglantiTanimi[]) : []),
      () => {},
    );
    const kendi = pencereEtiketi();
    const durumAbonesi = denetliAbone<unknown>("wsp-durum", (y) => {
      if (typeof y !== "object" || y === null) return;
      const d = y as { acikBaglantilar?: unknown; kimlikler?: unknown };
      setAcik(metinListesi(d.acikBaglantilar));
      setKimlikler(kimlikHaritasi(d.kimlikler));
    });
    const birak = [
      durumAbonesi.bitir,
      denetliDinle<unknown>("wsp-sekme", (y) => {
        const d = (y ?? {}) as { sekmeId?: unknown; baglanti?: unknown; oneri?: unknown };
        if (d.sekmeId !== sekmeId) return;
        setBaglanti(typeof d.baglanti === "string" ? d.baglanti : null);
        setOneri(typeof d.oneri === "string" ? d.oneri : null);
      }),
      denetliDinle<unknown>("wsp-geri-iste", (id) => {
        if (id === sekmeId) geriDon();
      }),
      denetliDinle<unknown>("ws-menu-secim", (y) => {
        const d = (y ?? {}) as { etiket?: unknown; id?: unknown };
        if (kendi === null || d.etiket !== kendi || typeof d.id !== "string") return;
        const id = d.id;
        if (!AYRIK_EYLEMLER.has(id)) {
          yayinla("wsp-menu", id);
          void anaPencereyiOneGetir().catch(() => {});
        } else if (id === "sekme-kapat" || id === "ws-ayir") geriDon();
        else if (id === "alt-panel") setAltAcik((a) => !a);
        else eylemler.current?.(id);
      }),
      pencere.kapatmaIstegiDinle((istekNesnesi) => {
        istekNesnesi.engelle();
        geriDon();
      }),
    ];
    void durumAbonesi.hazir.then(() => yayinla("wsp-durum-iste", null));
    return () => {
      for (const b of birak) b();
      if (icerikZamani.current !== null) clearTimeout(icerikZamani.current);
    };
  }, [geriDon, sekmeId]);

  const prod = tanimlar.find((t) => t.ad === baglanti)?.tip === "prod";
  const kimlik = baglanti !== null ? (kimlikler[baglanti] ?? null) : null;
  const durum = kimlik ? `${kimlik.kul}@${kimlik.db}` : (baglanti ?? arayuzMetin("wsp.baglanti-yok"));
  const W = gorunum("worksheet");

  return (
    <div className="ayrik-worksheet" data-sekme={sekmeId}>
      {prod && <div className="prod-serit">{arayuzMetin("ustbar.prod-serit")}</div>}
      <div className="ayrik-ust">
        <span className="ayrik-baslik">
          {baslik}
          {kirli ? " ●" : ""}
        </span>
        <button type="button" title={arayuzMetin("wsp.geri-al-ipucu")} onClick={geriDon}>
          {arayuzMetin("wsp.geri-al")}
        </button>
      </div>
      <div className="ayrik-govde">
        {W ? (
          <W
            wsId={istek.wsId}
            kimlik={kimlik}
            baslik={baslik}
            baslangicIcerik={istek.icerik}
            baslangicYol={istek.yol}
            aktifBaglanti={baglanti}
            oneri={oneri}
            acikBaglantilar={acik}
            baglantilar={tanimlar}
            kirli={kirli}
            islemDenetle
            ayriPencere
            onOneriBaglan={(ad) => yayinla("wsp-baglan", { sekmeId, ad })}
            onBaglantiDegis={(ad) => {
              setBaglanti(ad);
              yayinla("wsp-degisti", { sekmeId, baglanti: ad });
            }}
            onKirli={() => {
              setKirli(true);
              yayinla("wsp-degisti", { sekmeId, kirli: true });
            }}
            onKaydetHazir={() => {}}
            onKosuyorDegisti={(k) => {
              kosuyor.current = k;
              yayinla("wsp-kosuyor", { sekmeId, kosuyor: k });
            }}
            onImlec={(s, k) => setImlec([s, k])}
            onTanimGit={(kelime, onceki) => yayinla("wsp-tanim-git", { kelime, onceki })}
            onMesaj={mesaj}
            onCagriYiginiAc={(owner, ad, satir) => yayinla("wsp-yigin-ac", { owner, ad, satir })}
            onSqlAc={(sql, b) => yayinla("wsp-sql-ac", { sql, baslik: b, baglanti })}
            onBaslikDegis={(b, y) => {
              setBaslik(b);
              setYol(y);
              setKirli(false);
              yayinla("wsp-degisti", { sekmeId, baslik: b, yol: y, kirli: false });
            }}
            onIcerikDegis={(m) => {
              sonMetin.current = m;
              if (icerikZamani.current !== null) clearTimeout(icerikZamani.current);
              icerikZamani.current = setTimeout(() => {
                icerikZamani.current = null;
                yayinla("wsp-icerik", { sekmeId, metin: sonMetin.current });
              }, ICERIK_GECIKMESI_MS);
            }}
            eylemKaydet={(f) => {
              eylemler.current = f;
            }}
          />
        ) : (
          <BosCerceve ad="worksheet" baslik={baslik} />
        )}
      </div>
      {altAcik && (
        <div className="ayrik-alt" style={{ height: 140 }}>
          <ol>
            {mesajListesi.map((m) => (
              <li key={m.id} className={m.seviye}>
                {m.metin}
                {m.adet > 1 ? ` ×${m.adet}` : ""}
              </li>
            ))}
          </ol>
        </div>
      )}
      <div className="ayrik-durum">
        <span>{durum}</span>
        <span data-yol={yol ?? undefined}>{arayuzMetin("wsp.imlec", imlec[0], imlec[1])}</span>
      </div>
    </div>
  );
}
