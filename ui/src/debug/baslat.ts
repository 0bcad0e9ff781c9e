// From a worksheet's debug action to a start: the checks, the start form and the approval dialog as state of
// their own (the frame draws them), the background preparation of the debug sessions, and the five step keys
// while a run is live.
import { ayarDinle, ayarlar } from "../ayarlar/depo";
import { debugHazirla, debugHazirlikBirak, nativeKisayollariGuncelle } from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { DurumKaynagi } from "../ortak/durum-kaynagi";
import { hizlandiriciMetni, kisayolHaritasi, menuHizlandiricilari, type KisayolHaritasi } from "../kisayol/harita";
import { kisayolKaydi } from "../kisayol/kayit";
import { debugDeposu } from ".";
import { yetenekEngeli, type AdimModu, type DebugDeposu, type DerlemeBirimi } from "./depo";

export interface FormDegerleri {
  blok: string;
  otomatik: boolean;
  ilkSatirdaDur: boolean;
  zamanAsimiSn: string;
}
export interface BaslatDurumu {
  form: { baglanti: string; wsId: number; prod: boolean; degerler: FormDegerleri } | null;
  onay: { baglanti: string; wsId: number; prod: boolean; degerler: FormDegerleri; birimler: DerlemeBirimi[] } | null;
  basliyor: boolean;
}

export const ZAMAN_ASIMI = { en: 5, enCok: 60, varsayilan: 60 } as const;

// The entered seconds, or 60 when empty, zero or not a number; at least 5 and, as the core allows, at most 60.
export function zamanAsimi(girdi: string): number {
  const n = Math.floor(Number(girdi.trim()));
  if (!girdi.trim() || !Number.isFinite(n) || n === 0) return ZAMAN_ASIMI.varsayilan;
  return Math.min(ZAMAN_ASIMI.enCok, Math.max(ZAMAN_ASIMI.en, n));
}

export interface DebugIstegi {
  baglanti: string | null;
  acik: boolean;
  prod: boolean;
  wsId: number;
  metin: string;
  secim: { bas: number; son: number } | null;
  kosuyor: boolean;
  ayriPencere: boolean;
  mesaj(metin: string, tur?: "hata" | "uyari" | "bilgi"): void;
  // The block's bind values from the worksheet's run dialog (null: cancelled; {} when it has none).
  bindSor?(blok: string): Promise<Record<string, string | number> | null>;
}

export class BaslatDenetcisi extends DurumKaynagi<BaslatDurumu> {
  private hazir: string | null = null;
  private bindSor: DebugIstegi["bindSor"] | null = null;

  constructor(
    private readonly depo: () => DebugDeposu,
    private readonly hazirla: (b: string) => Promise<unknown> = debugHazirla,
    private readonly birak: (b: string) => Promise<unknown> = debugHazirlikBirak,
  ) {
    super({ form: null, onay: null, basliyor: false });
  }

  // Why the debug action cannot run now, or null.
  engel(i: Pick<DebugIstegi, "baglanti" | "acik" | "ayriPencere">): string | null {
    if (i.ayriPencere) return arayuzMetin("wsp.debug-ana-pencerede");
    if (!i.baglanti || !i.acik) return arayuzMetin("ws.baglanti-sec");
    const e = yetenekEngeli(this.depo().anlik().yetenekler[i.baglanti]);
    return e === null ? null : arayuzMetin("debug.yetenek-yok", e);
  }

  iste(i: DebugIstegi): void {
    if (i.ayriPencere) {
      i.mesaj(arayuzMetin("wsp.debug-ana-pencerede"), "uyari");
      return;
    }
    if (i.kosuyor || this.g.basliyor || this.depo().anlik().oturum || this.g.form || this.g.onay) return;
    if (!i.baglanti || !i.acik) {
      i.mesaj(arayuzMetin("ws.baglanti-sec"), "uyari");
      return;
    }
    const baglanti = i.baglanti;
    const y = this.depo().anlik().yetenekler[baglanti];
    if (!y) {
      // The record may still be on its way: ask once more, then decide.
      void this.depo()
        .yetenekGetir(baglanti)
        .then((r) => (r ? this.iste(i) : i.mesaj(arayuzMetin("debug.yetenek-yok", "…"), "hata")));
      return;
    }
    const e = yetenekEngeli(y);
    if (e !== null) {
      i.mesaj(arayuzMetin("debug.yetenek-yok", e), "hata");
      return;
    }
    const blok = (i.secim && i.secim.son > i.secim.bas ? i.metin.slice(i.secim.bas, i.secim.son) : i.metin).trim();
    if (!blok) {
      i.mesaj(arayuzMetin("ws.statement-yok"), "uyari");
      return;
    }
    const otomatik = this.depo().otomatikSecimi;
    this.bindSor = i.bindSor ?? null;
    this.guncelle({
      form: { baglanti, wsId: i.wsId, prod: i.prod, degerler: { blok, otomatik, ilkSatirdaDur: true, zamanAsimiSn: String(ZAMAN_ASIMI.varsayilan) } },
    });
    this.hazir = baglanti;
    this.hazirla(baglanti).catch(() => {});
  }

  // Closing the form or the dialog without a start lets the prepared sessions go.
  kapat(): void {
    this.guncelle({ form: null, onay: null });
    this.birakGerekirse();
  }
  private birakGerekirse(): void {
    if (this.g.form || this.g.onay || this.g.basliyor || !this.hazir) return;
    const b = this.hazir;
    this.hazir = null;
    this.birak(b).catch(() => {});
  }

  async baslat(degerler: FormDegerleri, onayli: DerlemeBirimi[] = [], reddedilen: DerlemeBirimi[] = []): Promise<void> {
    const kaynak = this.g.onay ?? this.g.form;
    if (!kaynak) return;
    const { baglanti, wsId, prod } = kaynak;
    // The binds are asked as a run asks them; the block is never sent without them.
    let bindler: Record<string, string | number> = {};
    if (this.bindSor) {
      this.guncelle({ form: null, onay: null, basliyor: true });
      const c = await this.bindSor(degerler.blok).catch(() => null);
      if (c === null) {
        this.guncelle({ basliyor: false });
        this.depo().mesajVer(arayuzMetin("debug.bind-sor-iptal"), "hata");
        this.birakGerekirse();
        return;
      }
      bindler = c;
    }
    // This start takes the prepared sessions over.
    this.hazir = null;
    this.guncelle({ form: null, onay: null, basliyor: true });
    try {
      await this.depo().baslat(baglanti, {
        blok: degerler.blok,
        ilkSatirdaDur: degerler.ilkSatirdaDur,
        zamanAsimiSn: zamanAsimi(degerler.zamanAsimiSn),
        otomatik: degerler.otomatik,
        wsId,
        derlemeOnayi: onayli,
        derlemeRed: reddedilen,
        bindler,
      });
    } catch (e) {
      const derleme = (e as { derleme?: DerlemeBirimi[] | null }).derleme;
      if (derleme && derleme.length > 0) {
        // The sessions stay prepared for the start the dialog makes.
        this.hazir = baglanti;
        this.guncelle({ basliyor: false, onay: { baglanti, wsId, prod, degerler, birimler: derleme } });
        return;
      }
      this.depo().mesajVer(arayuzMetin("debug.baslat-hata", e instanceof Error ? e.message : String(e)), "hata");
    } finally {
      if (this.g.basliyor) this.guncelle({ basliyor: false });
    }
  }
}

let tek: BaslatDenetcisi | null = null;
export const baslatDenetcisi = (): BaslatDenetcisi => (tek ??= new BaslatDenetcisi(debugDeposu));

const ADIMLAR: [keyof KisayolHaritasi, AdimModu | "durdur"][] = [
  ["debugDevam", "devam"],
  ["debugAtla", "atla"],
  ["debugGir", "gir"],
  ["debugCik", "cik"],
  ["debugDurdur", "durdur"],
];

// The five run keys while a run is live, over whatever they are bound to otherwise (F10 is the plan's), again
// when the settings change; the native menu then leaves out the accelerators that would take those keys.
export function adimTuslariniKur(depo: DebugDeposu, gonder: (h: Record<string, string>) => Promise<unknown> = nativeKisayollariGuncelle): () => void {
  let birak: (() => void)[] = [];
  let canli = false;
  const haritaAl = () => kisayolHaritasi(ayarlar().kisayolProfili, ayarlar().kisayolOzel);
  const coz = () => {
    for (const b of birak) b();
    birak = [];
  };
  const kur = () => {
    coz();
    const harita = haritaAl();
    const hizli = menuHizlandiricilari(harita);
    if (!canli) {
      gonder(hizli).catch(() => {});
      return;
    }
    for (const [eylem, mod] of ADIMLAR) {
      const kombo = harita[eylem];
      if (!kombo) continue;
      birak.push(kisayolKaydi.gecici(kombo, () => void (mod === "durdur" ? depo.durdur() : depo.adim(mod))));
    }
    const ayiklanan = hizliTuslarsiz(hizli, ADIMLAR.map(([e]) => harita[e] ?? "").filter(Boolean));
    gonder(ayiklanan).catch(() => {});
  };
  const izle = () => {
    const simdi = depo.anlik().oturum !== null;
    if (simdi === canli) return;
    canli = simdi;
    kur();
  };
  const b1 = depo.dinle(izle);
  const b2 = ayarDinle(() => canli && kur());
  izle();
  return () => {
    b1();
    b2();
    coz();
  };
}

// The native accelerators with every entry that would take one of the run keys emptied.
export function hizliTuslarsiz(hizli: Readonly<Record<string, string>>, tuslar: readonly string[]): Record<string, string> {
  const alinan = new Set(tuslar.map((t) => hizlandiriciMetni(t)).filter(Boolean));
  const sonuc: Record<string, string> = {};
  for (const [id, metin] of Object.entries(hizli)) sonuc[id] = alinan.has(metin) ? "" : metin;
  return sonuc;
}
