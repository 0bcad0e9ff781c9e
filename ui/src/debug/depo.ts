// The debugger's state in the main window: the live run, the breakpoint list, what each connection allows,
// the compile-back offer and the stop report of an automatic run. One object, replaced whole on every change;
// the views subscribe and draw from the newest one. The calls and the frame's operations come in from outside.
import { arayuzMetin } from "../dil/metin";
import { hataYazisi } from "../cagri/hata-kuyrugu";
import {
  ayniBirim,
  breakpointAnahtari,
  breakpointlariOku,
  breakpointlariYaz,
  BREAKPOINT_ANAHTARI,
  birimAnahtari,
  eksikBirimler,
  etkinMi,
  raporSatirlari,
  uygularMi,
  varlikSorgulari,
  type Breakpoint,
} from "./breakpoints";
import { DurumKaynagi } from "../ortak/durum-kaynagi";
import { duzAdMi, gorunenDegiskenler } from "./gorunen-degiskenler";

export type AdimModu = "devam" | "atla" | "gir" | "cik";

export interface Konum {
  owner: string | null;
  ad: string | null;
  namespace: number;
  satir: number;
  derinlik: number;
  sebep?: number;
  sebepAdi?: string;
  breakpoint?: number | null;
  gecenMs?: number;
  // Stopped at a breakpoint whose condition the debugger cannot decide.
  kosulKararsiz?: boolean;
}
export type Durum =
  | { durum: "Hazir" }
  | { durum: "Kosuyor" }
  | { durum: "Durdu"; konum: Konum }
  | { durum: "Bitti"; hata?: string | null; sureMs?: number };

export interface Yetenek {
  dbmsDebug: boolean;
  debugConnectSession: boolean;
  eksikler: string[];
}
export interface DerlemeBirimi {
  owner: string;
  ad: string;
  tip: string;
  plsqlDebug: boolean;
  opt: number;
  baskaSema?: boolean;
}
export interface Cerceve {
  no: number;
  program: string;
  satir: number;
}
export interface DegiskenSatiri {
  ad: string;
  deger: string;
  hata: boolean;
  neden?: "ifade" | "kapsam";
  degisti: boolean;
  izleme: boolean;
}
export interface Oturum {
  baglanti: string;
  blok: string;
  durum: Durum;
  mesgul: boolean;
  degiskenler: DegiskenSatiri[];
  yigin: Cerceve[];
  izlemeler: string[];
  baslangic: number;
  derlenen: DerlemeBirimi[];
  wsId: number;
  otomatik: boolean;
}
export interface DurakSatiri {
  sira: number;
  owner: string;
  ad: string;
  namespace: number;
  satir: number;
  sureMs: number;
  toplamMs: number;
  bitis?: boolean;
}
export interface DurakRaporu {
  baglanti: string;
  wsId: number;
  baslangic: number;
  duraklar: DurakSatiri[];
  atlanan: number;
  bitti: boolean;
  hata: string | null;
}
export interface DebugAnligi {
  oturum: Oturum | null;
  breakpoints: readonly Breakpoint[];
  yetenekler: Readonly<Record<string, Yetenek>>;
  geriDerle: { baglanti: string; birimler: DerlemeBirimi[] } | null;
  durakRaporu: DurakRaporu | null;
  // Conditions the debugger cannot decide (they stop on every hit), by their text.
  kararsizKosullar: Readonly<Record<string, true>>;
}

export interface BaslatIstegi {
  blok: string;
  ilkSatirdaDur: boolean;
  zamanAsimiSn: number;
  otomatik: boolean;
  wsId: number;
  derlemeOnayi: DerlemeBirimi[];
  derlemeRed: DerlemeBirimi[];
  // The block's bind values, as the worksheet's run dialog gave them.
  bindler?: Record<string, string | number>;
}

export interface DebugCagrilari {
  yetenek(baglanti: string): Promise<unknown>;
  baslat(baglanti: string, istek: unknown): Promise<unknown>;
  // `adlar`: the names whose values the stop should bring with it (with the stack).
  adim(baglanti: string, mod: AdimModu, adlar?: readonly string[]): Promise<unknown>;
  yigin(baglanti: string): Promise<unknown>;
  degerler(baglanti: string, adlar: readonly string[], cerceve: number): Promise<unknown>;
  degerAta(baglanti: string, ad: string, ifade: string, cerceve: number): Promise<unknown>;
  cikti(baglanti: string): Promise<unknown>;
  durdur(baglanti: string): Promise<unknown>;
  hepsiniDurdur(): Promise<unknown>;
  geriDerle(baglanti: string, birimler: readonly DerlemeBirimi[]): Promise<unknown>;
  bpEkle(baglanti: string, bp: Breakpoint): Promise<unknown>;
  bpSil(baglanti: string, no: number): Promise<unknown>;
  rapor(baglanti: string, sql: string): Promise<unknown>;
  tanimBul(kelime: string, baglanti: string): Promise<unknown>;
  kaynakGetir(baglanti: string, owner: string, tip: string, ad: string): Promise<unknown>;
  kosulDenetle?(kosul: string): Promise<unknown>;
  derlenenler?(): Promise<unknown>;
}

export interface DebugCercevesi {
  mesaj(metin: string, seviye?: "hata" | "bilgi"): void;
  ciktiEkle(satirlar: readonly string[]): void;
  kaynakAc(owner: string, ad: string, namespace: number, satir: number): void;
}

export const SATIR_KAYMASI = 3;
export const DURAK_SINIRI = 5000;
const US = "\u001f";

export const birimAnahtariDerleme = (b: DerlemeBirimi): string => `${b.owner}.${b.ad}.${b.tip}`;
export const wsSatiri = (satir: number): number => Math.max(1, satir - SATIR_KAYMASI);
const saniye = (ms: number): string => (ms / 1000).toFixed(1);
const derlenmeli = (b: DerlemeBirimi): boolean => !b.plsqlDebug || b.opt > 1;

// The verdict of a capability record: null when debugging is possible, otherwise the reason.
export function yetenekEngeli(y: Yetenek | undefined): string | null {
  if (!y) return "…";
  if (y.dbmsDebug && y.debugConnectSession) return null;
  return y.eksikler.length > 0 ? y.eksikler.join(", ") : "DBMS_DEBUG";
}

function birimListesi(metin: string): DerlemeBirimi[] | null {
  try {
    const x: unknown = JSON.parse(metin);
    if (!Array.isArray(x)) return null;
    return x.filter((b): b is DerlemeBirimi => !!b && typeof b === "object" && typeof (b as DerlemeBirimi).ad === "string");
  } catch {
    return null;
  }
}

// A start's rejection: the units to approve after the DERLEME marker, the ones compiled before the failure
// after the DERLENEN marker, and the error text before any marker.
export function baslatHatasiCoz(ham: string): { metin: string; derleme: DerlemeBirimi[] | null; derlenen: DerlemeBirimi[] } {
  const di = ham.indexOf(`${US}DERLEME`);
  const ni = ham.indexOf(`${US}DERLENEN`);
  const derleme = di >= 0 && di !== ni ? birimListesi(ham.slice(di + US.length + "DERLEME".length)) : null;
  const derlenen = ni >= 0 ? (birimListesi(ham.slice(ni + US.length + "DERLENEN".length)) ?? []) : [];
  const kes = [di, ni].filter((i) => i >= 0);
  const metin = (kes.length ? ham.slice(0, Math.min(...kes)) : ham).replace(/^Error:\s*/, "").trim();
  return { metin, derleme, derlenen };
}

function durumCoz(x: unknown): Durum {
  const o = (x ?? {}) as Record<string, unknown>;
  if (o.durum === "Durdu" && o.konum && typeof o.konum === "object") return { durum: "Durdu", konum: o.konum as Konum };
  if (o.durum === "Bitti") return { durum: "Bitti", hata: (o.hata as string | null | undefined) ?? null, sureMs: Number(o.sureMs) || 0 };
  if (o.durum === "Hazir") return { durum: "Hazir" };
  return { durum: "Kosuyor" };
}

// Adds one stop (or the end row) to an automatic run's report; past the listing bound only the count grows.
export function durakEkle(r: DurakRaporu | null, satir: Omit<DurakSatiri, "sira" | "toplamMs">): DurakRaporu | null {
  if (!r || r.bitti) return r;
  const onceki = r.duraklar[r.duraklar.length - 1]?.toplamMs ?? 0;
  const toplamMs = onceki + satir.sureMs;
  // The end row comes last, so before it every listed row is a stop.
  const durakSayisi = r.duraklar.length;
  if (!satir.bitis && durakSayisi >= DURAK_SINIRI) return { ...r, atlanan: r.atlanan + 1 };
  return { ...r, duraklar: [...r.duraklar, { ...satir, sira: r.duraklar.length + r.atlanan + 1, toplamMs }] };
}

// The stored breakpoint list's text; storage that refuses to be read holds none.
function kayitliListe(depo: Storage | null): string | null {
  try {
    return depo?.getItem(BREAKPOINT_ANAHTARI) ?? null;
  } catch {
    return null;
  }
}

export class DebugDeposu extends DurumKaynagi<DebugAnligi> {
  private numaralar = new Map<string, number>();
  private bekleyenAdim: AdimModu | null = null;
  private yetenekIstekleri = new Map<string, Promise<Yetenek | null>>();
  private kaynaklar = new Map<string, Promise<string>>();
  private sonOtomatik = false;

  constructor(
    private readonly cagri: DebugCagrilari,
    private readonly cerceve: DebugCercevesi,
    private readonly depo: Storage | null,
    private readonly simdi: () => number = Date.now,
  ) {
    super({ oturum: null, breakpoints: breakpointlariOku(kayitliListe(depo)), yetenekler: {}, geriDerle: null, durakRaporu: null, kararsizKosullar: {} });
    this.kosullariDenetle(this.g.breakpoints);
  }

  // Each condition is asked once; the answer marks the undecidable ones in the list and the gutter.
  private denetlenen = new Set<string>();
  private kosullariDenetle(liste: readonly Breakpoint[]): void {
    const sor = this.cagri.kosulDenetle?.bind(this.cagri);
    if (!sor) return;
    for (const b of liste) {
      const k = (b.kosul ?? "").trim();
      if (!k || this.denetlenen.has(k)) continue;
      this.denetlenen.add(k);
      sor(k).then(
        (x) => {
          if (x === false) this.yenile((a) => ({ kararsizKosullar: { ...a.kararsizKosullar, [k]: true } }));
        },
        () => this.denetlenen.delete(k),
      );
    }
  }
  kararsizMi(kosul: string | undefined): boolean {
    const k = (kosul ?? "").trim();
    return k !== "" && this.g.kararsizKosullar[k] === true;
  }
  // Breakpoints of this run whose undecidable condition the user has been told about.
  private bildirilenKosullar = new Set<number>();

  get otomatikSecimi(): boolean {
    return this.sonOtomatik;
  }
  mesajVer(metin: string, seviye?: "hata" | "bilgi"): void {
    this.cerceve.mesaj(metin, seviye);
  }
  breakpointNumarasi(b: Breakpoint): number | undefined {
    return this.numaralar.get(breakpointAnahtari(b));
  }

  private yenile(f: (a: DebugAnligi) => Partial<DebugAnligi>, sessiz = false): void {
    if (this.bildirimZamani !== null) {
      clearTimeout(this.bildirimZamani);
      this.bildirimZamani = null;
    }
    if (sessiz) this.g = { ...this.g, ...f(this.g) };
    else this.guncelle(f(this.g));
  }
  // A step marked running is drawn only when it lasts: a quick step goes from one stop to the next in one frame.
  private bildirimZamani: ReturnType<typeof setTimeout> | null = null;
  private gecikmeliBildir(ms: number): void {
    this.bildirimZamani = setTimeout(() => {
      this.bildirimZamani = null;
      this.guncelle({});
    }, ms);
  }
  private oturumGuncelle(o: Oturum, f: (o: Oturum) => Partial<Oturum>): boolean {
    if (this.g.oturum !== o && this.g.oturum?.baslangic !== o.baslangic) return false;
    this.yenile((a) => (a.oturum ? { oturum: { ...a.oturum, ...f(a.oturum) } } : {}));
    return true;
  }
  private ayniOturum(o: Oturum): boolean {
    return this.g.oturum !== null && this.g.oturum.baslangic === o.baslangic && this.g.oturum.baglanti === o.baglanti;
  }

  // ---- capability ----
  yetenekGetir(baglanti: string): Promise<Yetenek | null> {
    const var_ = this.g.yetenekler[baglanti];
    if (var_) return Promise.resolve(var_);
    const suren = this.yetenekIstekleri.get(baglanti);
    if (suren) return suren;
    const p = this.cagri.yetenek(baglanti).then(
      (x) => {
        const o = (x ?? {}) as Record<string, unknown>;
        const y: Yetenek = {
          dbmsDebug: o.dbmsDebug === true,
          debugConnectSession: o.debugConnectSession === true,
          eksikler: Array.isArray(o.eksikler) ? o.eksikler.map(String) : [],
        };
        this.yenile((a) => ({ yetenekler: { ...a.yetenekler, [baglanti]: y } }));
        return y;
      },
      () => null,
    );
    this.yetenekIstekleri.set(baglanti, p);
    void p.finally(() => this.yetenekIstekleri.delete(baglanti));
    return p;
  }

  // ---- breakpoints ----
  private listeYaz(liste: Breakpoint[]): void {
    breakpointlariYaz(this.depo, liste);
    this.yenile(() => ({ breakpoints: liste }));
    this.kosullariDenetle(liste);
  }
  private calisanaEkle(b: Breakpoint): void {
    const o = this.g.oturum;
    if (!o || !etkinMi(b) || !uygularMi(b, o.baglanti)) return;
    this.cagri.bpEkle(o.baglanti, b).then(
      (x) => {
        const no = (x as { no?: unknown } | null)?.no;
        if (typeof no === "number" && this.ayniOturum(o)) this.numaralar.set(breakpointAnahtari(b), no);
      },
      (e: unknown) => this.cerceve.mesaj(arayuzMetin("debug.breakpoint-hatasi", hataYazisi(e)), "hata"),
    );
  }
  private calisandanSil(b: Breakpoint): void {
    const o = this.g.oturum;
    const k = breakpointAnahtari(b);
    const no = this.numaralar.get(k);
    if (!o || no === undefined) return;
    this.numaralar.delete(k);
    this.cagri.bpSil(o.baglanti, no).catch(() => {});
  }

  satirlar(owner: string, tip: string, ad: string, baglanti: string | null): { satir: number; etkin: boolean; kosul: string; kararsiz: boolean }[] {
    return this.g.breakpoints
      .filter((b) => ayniBirim(b, owner, tip, ad) && uygularMi(b, baglanti))
      .map((b) => ({ satir: b.satir, etkin: etkinMi(b), kosul: b.kosul ?? "", kararsiz: this.kararsizMi(b.kosul) }));
  }

  degistir(owner: string, tip: string, ad: string, satir: number, baglanti: string | null): void {
    const var_ = this.g.breakpoints.find((b) => ayniBirim(b, owner, tip, ad) && b.satir === satir && uygularMi(b, baglanti));
    if (var_) {
      this.sil(var_);
      return;
    }
    const yeni: Breakpoint = { owner: owner.toUpperCase(), tip: tip.toUpperCase(), ad: ad.toUpperCase(), satir, etkin: true, kosul: "" };
    if (baglanti) yeni.baglanti = baglanti;
    this.listeYaz([...this.g.breakpoints, yeni]);
    this.calisanaEkle(yeni);
  }

  sil(b: Breakpoint): void {
    this.listeYaz(this.g.breakpoints.filter((x) => x !== b));
    this.calisandanSil(b);
  }
  silHepsi(f: (b: Breakpoint) => boolean = () => true): void {
    const gidenler = this.g.breakpoints.filter(f);
    this.listeYaz(this.g.breakpoints.filter((b) => !f(b)));
    for (const b of gidenler) this.calisandanSil(b);
  }
  birimiSil(owner: string, tip: string, ad: string, baglanti?: string | null): void {
    this.silHepsi((b) => ayniBirim(b, owner, tip, ad) && (baglanti === undefined || (b.baglanti ?? null) === baglanti));
  }

  // The enabled flag or the condition: stored, then taken out of a live run and put in again.
  duzelt(b: Breakpoint, yeni: { etkin?: boolean; kosul?: string }): void {
    const d: Breakpoint = { ...b, ...(yeni.etkin !== undefined ? { etkin: yeni.etkin } : {}), ...(yeni.kosul !== undefined ? { kosul: yeni.kosul.trim() } : {}) };
    this.listeYaz(this.g.breakpoints.map((x) => (x === b ? d : x)));
    this.calisandanSil(b);
    this.calisanaEkle(d);
  }

  // The units of the entries that no longer exist on the connection; a failed check marks none.
  async eksikleriBul(baglanti: string, liste: readonly Breakpoint[]): Promise<Set<string>> {
    const satirlar: unknown[] = [];
    try {
      for (const sql of varlikSorgulari(liste)) satirlar.push(...raporSatirlari(await this.cagri.rapor(baglanti, sql)));
    } catch {
      return new Set();
    }
    return eksikBirimler(liste, satirlar);
  }

  // ---- the run ----
  async baslat(baglanti: string, ist: BaslatIstegi): Promise<void> {
    if (this.g.oturum) throw new Error(arayuzMetin("debug.suruyor"));
    this.sonOtomatik = ist.otomatik;
    const bas = this.simdi();
    const o: Oturum = {
      baglanti,
      blok: ist.blok,
      durum: { durum: "Kosuyor" },
      mesgul: true,
      degiskenler: [],
      yigin: [],
      izlemeler: this.izlemeler,
      baslangic: bas,
      derlenen: ist.derlemeOnayi.filter(derlenmeli),
      wsId: ist.wsId,
      otomatik: ist.otomatik,
    };
    this.numaralar.clear();
    this.bekleyenAdim = null;
    this.bildirilenKosullar.clear();
    this.yenile(() => ({
      oturum: o,
      ...(ist.otomatik ? { durakRaporu: { baglanti, wsId: ist.wsId, baslangic: bas, duraklar: [], atlanan: 0, bitti: false, hata: null } } : {}),
    }));
    const adaylar = this.g.breakpoints.filter((b) => etkinMi(b) && uygularMi(b, baglanti));
    const eksik = await this.eksikleriBul(baglanti, adaylar.filter((b) => b.baglanti));
    const gidenler = adaylar.filter((b) => !b.baglanti || !eksik.has(birimAnahtari(b)));
    const dusenler = adaylar.filter((b) => b.baglanti && eksik.has(birimAnahtari(b)));
    let cevap: unknown;
    try {
      cevap = await this.cagri.baslat(baglanti, {
        blok: ist.blok,
        breakpoints: gidenler,
        ilkSatirdaDur: ist.otomatik ? false : ist.ilkSatirdaDur,
        zamanAsimiSn: ist.zamanAsimiSn,
        derlemeOnayi: ist.derlemeOnayi.map(birimAnahtariDerleme),
        derlemeRed: ist.derlemeRed.map(birimAnahtariDerleme),
        ...(ist.bindler && Object.keys(ist.bindler).length > 0 ? { bindler: ist.bindler } : {}),
      });
    } catch (e) {
      const h = baslatHatasiCoz(hataYazisi(e));
      const derlenen = h.derlenen.filter(derlenmeli);
      if (derlenen.length > 0) this.teklifEkle(baglanti, derlenen);
      this.yenile((a) => ({ oturum: a.oturum === o ? null : a.oturum, ...(ist.otomatik ? { durakRaporu: null } : {}) }));
      throw Object.assign(new Error(h.metin), { ham: hataYazisi(e), derleme: h.derleme });
    }
    if (dusenler.length > 0) {
      const adlar = [...new Set(dusenler.map((b) => `${b.owner}.${b.ad}`))];
      this.cerceve.mesaj(arayuzMetin("debug.bp-atlandi-birim-yok", dusenler.length, adlar.join(", ")), "hata");
    }
    // The reply carries the number the run gave each breakpoint sent (null: not set); without it, 1, 2, 3… in order.
    const nolar = (cevap as { breakpointNolari?: unknown } | null)?.breakpointNolari;
    gidenler.forEach((b, i) => {
      const no = Array.isArray(nolar) ? nolar[i] : i + 1;
      if (typeof no === "number") this.numaralar.set(breakpointAnahtari(b), no);
    });
    const durum = durumCoz(cevap);
    await this.durumIsle(o, durum, durum.durum === "Bitti" ? (durum.sureMs ?? 0) : this.simdi() - bas);
  }

  private get izlemeler(): string[] {
    return this.g.oturum?.izlemeler ?? this.sonIzlemeler;
  }
  private sonIzlemeler: string[] = [];

  private async durumIsle(o: Oturum, d: Durum, ms: number, okunan?: { yigin?: unknown; degerler?: unknown; adlar?: readonly string[] }): Promise<void> {
    if (!this.ayniOturum(o)) return;
    if (o.otomatik && d.durum !== "Kosuyor") {
      if (d.durum === "Durdu") {
        const k = d.konum;
        const anonim = !k.ad;
        this.yenile((a) => ({
          durakRaporu: durakEkle(a.durakRaporu, {
            owner: k.owner ?? "",
            ad: k.ad ?? "",
            namespace: k.namespace,
            satir: anonim ? wsSatiri(k.satir) : k.satir,
            sureMs: k.gecenMs ?? ms,
          }),
        }));
      } else if (d.durum === "Bitti")
        this.yenile((a) => ({ durakRaporu: durakEkle(a.durakRaporu, { owner: "", ad: "", namespace: 0, satir: 0, sureMs: ms, bitis: true }) }));
    }
    if (d.durum === "Bitti") {
      let satirlar: string[] = [];
      try {
        const x = await this.cagri.cikti(o.baglanti);
        satirlar = Array.isArray(x) ? x.map(String) : [];
      } catch {
        satirlar = [];
      }
      if (satirlar.length > 0) this.cerceve.ciktiEkle(satirlar);
      this.bitir(o, d.hata ?? null, d.sureMs ?? ms);
      return;
    }
    if (d.durum !== "Durdu") {
      this.oturumGuncelle(o, () => ({ durum: d, mesgul: false }));
      return;
    }
    if (o.otomatik) {
      this.oturumGuncelle(o, () => ({ durum: d, mesgul: false }));
      await this.adimGonder(o, "devam");
      return;
    }
    const k = d.konum;
    const hazirOkuma = Array.isArray(okunan?.yigin) && Array.isArray(okunan?.degerler);
    // With the reads in the step's answer the stop is drawn once, whole.
    if (!hazirOkuma) this.oturumGuncelle(o, () => ({ durum: d }));
    this.kosulBildir(k);
    if (k.ad) this.cerceve.kaynakAc(k.owner ?? "", k.ad, k.namespace, k.satir);
    const [degiskenler, yigin] = await Promise.all([
      this.degiskenleriOku(o, k, okunan),
      Array.isArray(okunan?.yigin) ? (okunan.yigin as Cerceve[]) : this.yiginOku(o),
    ]);
    if (!this.oturumGuncelle(o, () => ({ durum: d, degiskenler, yigin, mesgul: false }))) return;
    const bekleyen = this.bekleyenAdim;
    this.bekleyenAdim = null;
    if (bekleyen) await this.adim(bekleyen);
  }

  private async yiginOku(o: Oturum): Promise<Cerceve[]> {
    try {
      const x = await this.cagri.yigin(o.baglanti);
      return Array.isArray(x) ? (x as Cerceve[]) : [];
    } catch {
      return [];
    }
  }

  private kaynakMetni(o: Oturum, k: Konum): Promise<string> {
    if (!k.ad) return Promise.resolve(o.blok);
    const anahtar = `${o.baslangic}|${k.owner ?? ""}|${k.ad}|${k.namespace}`;
    const var_ = this.kaynaklar.get(anahtar);
    if (var_) return var_;
    const metin = (x: unknown) => {
      const ic = (x as { icerik?: unknown } | null)?.icerik;
      return typeof ic === "string" ? ic : "";
    };
    const p = (async () => {
      let adaylar: { owner: string; tip: string; ad: string }[] = [];
      try {
        const bulunan = await this.cagri.tanimBul(k.ad!, o.baglanti);
        adaylar = Array.isArray(bulunan) ? (bulunan as { owner: string; tip: string; ad: string }[]) : [];
      } catch {
        adaylar = [];
      }
      const sahip = (a: { owner: string }) => a.owner.toUpperCase() === (k.owner ?? "").toUpperCase();
      const govde = (a: { tip: string }) => a.tip.endsWith("BODY") === (k.namespace === 2);
      const m = adaylar.find((a) => sahip(a) && govde(a)) ?? adaylar.find(sahip) ?? adaylar[0];
      try {
        if (m) return metin(await this.cagri.kaynakGetir(o.baglanti, m.owner, k.namespace === 2 && !m.tip.endsWith("BODY") ? "PACKAGE BODY" : m.tip, m.ad));
        // Without the object index the stop itself names the unit: its owner, name and kind of namespace.
        for (const tip of k.namespace === 2 ? ["PACKAGE BODY", "TYPE BODY"] : ["PROCEDURE", "FUNCTION", "TRIGGER", "TYPE"]) {
          const t = metin(await this.cagri.kaynakGetir(o.baglanti, k.owner ?? "", tip, k.ad!).catch(() => null));
          if (t.trim()) return t;
        }
      } catch {
        /* no source: only the watches are read */
      }
      return "";
    })();
    this.kaynaklar.set(anahtar, p);
    return p;
  }

  // The first stop at a breakpoint whose condition cannot be decided tells the user, once per breakpoint and run.
  private kosulBildir(k: Konum): void {
    if (!k.kosulKararsiz || typeof k.breakpoint !== "number" || this.bildirilenKosullar.has(k.breakpoint)) return;
    this.bildirilenKosullar.add(k.breakpoint);
    const bp = [...this.numaralar.entries()].find(([, no]) => no === k.breakpoint)?.[0];
    const b = bp ? this.g.breakpoints.find((x) => breakpointAnahtari(x) === bp) : undefined;
    this.cerceve.mesaj(arayuzMetin("debug.kosul-kararsiz", b?.kosul ?? "", k.satir), "hata");
  }

  // The names a stop reads: the watches, then what the source shows at that line.
  private async okunacakAdlar(o: Oturum, k: Konum): Promise<{ izlemeler: readonly string[]; adlar: string[] }> {
    const kaynak = await this.kaynakMetni(o, k);
    const satir = k.ad ? k.satir : wsSatiri(k.satir);
    const izlemeler = this.g.oturum?.izlemeler ?? o.izlemeler;
    const adlar: string[] = [];
    for (const a of [...izlemeler, ...gorunenDegiskenler(kaynak, satir)]) if (!adlar.includes(a.toUpperCase())) adlar.push(a.toUpperCase());
    return { izlemeler, adlar };
  }

  private async degiskenleriOku(o: Oturum, k: Konum, okunan?: { degerler?: unknown; adlar?: readonly string[] }): Promise<DegiskenSatiri[]> {
    const { izlemeler, adlar } = await this.okunacakAdlar(o, k);
    // The step brought the values of the names it was given: enough when they cover what this stop shows.
    if (Array.isArray(okunan?.degerler) && okunan.adlar) {
      const gelen = new Map((okunan.degerler as unknown[]).map((t) => [String((Array.isArray(t) ? t[0] : "") ?? "").toUpperCase(), t]));
      if (adlar.every((a) => gelen.has(a))) return this.satirlaraCevir(adlar.map((a) => gelen.get(a)), izlemeler);
    }
    return this.oku(o, izlemeler, adlar);
  }

  private async oku(o: Oturum, izlemeler: readonly string[], gorunen: readonly string[]): Promise<DegiskenSatiri[]> {
    const adlar: string[] = [];
    for (const a of [...izlemeler, ...gorunen]) if (!adlar.includes(a.toUpperCase())) adlar.push(a.toUpperCase());
    if (adlar.length === 0) return [];
    let x: unknown;
    try {
      x = await this.cagri.degerler(o.baglanti, adlar, 0);
    } catch (e) {
      this.cerceve.mesaj(arayuzMetin("debug.degerler-hatasi", hataYazisi(e)), "hata");
      return [];
    }
    return this.satirlaraCevir(x, izlemeler);
  }

  private satirlaraCevir(x: unknown, izlemeler: readonly string[]): DegiskenSatiri[] {
    const onceki = this.g.oturum?.degiskenler ?? [];
    const izler = new Set(izlemeler.map((a) => a.toUpperCase()));
    return (Array.isArray(x) ? x : []).map((t: unknown) => {
      const [ad0, deger0, kod0] = Array.isArray(t) ? t : [];
      const ad = String(ad0 ?? "").toUpperCase();
      const kod = Number(kod0);
      const hata = kod !== 0 && kod !== 32;
      const deger = kod === 0 ? String(deger0 ?? "") : kod === 32 ? "NULL" : String(deger0 ?? "") || `hata ${kod}`;
      const r: DegiskenSatiri = { ad, deger, hata, degisti: onceki.some((p) => p.ad === ad && p.deger !== deger), izleme: izler.has(ad) };
      if (hata && !duzAdMi(ad)) r.neden = "ifade";
      else if (hata && kod === 3) r.neden = "kapsam";
      return r;
    });
  }

  private async yenidenOku(): Promise<void> {
    const o = this.g.oturum;
    if (!o || o.durum.durum !== "Durdu" || o.mesgul) return;
    const k = o.durum.konum;
    const satirlar = await this.degiskenleriOku(o, k);
    this.oturumGuncelle(o, () => ({ degiskenler: satirlar }));
  }

  izlemeEkle(ad: string): void {
    const t = ad.trim();
    const o = this.g.oturum;
    const liste = o?.izlemeler ?? this.sonIzlemeler;
    if (!t || liste.some((a) => a.toUpperCase() === t.toUpperCase())) return;
    this.izlemeleriAyarla([...liste, t]);
  }
  izlemeSil(ad: string): void {
    const liste = this.g.oturum?.izlemeler ?? this.sonIzlemeler;
    this.izlemeleriAyarla(liste.filter((a) => a.toUpperCase() !== ad.toUpperCase()));
  }
  private izlemeleriAyarla(liste: string[]): void {
    this.sonIzlemeler = liste;
    const o = this.g.oturum;
    if (o) {
      this.oturumGuncelle(o, () => ({ izlemeler: liste }));
      void this.yenidenOku();
    }
  }

  // A failed assignment goes to the caller (the window's handler of unexpected errors shows it).
  async ata(ad: string, ifade: string): Promise<void> {
    const o = this.g.oturum;
    if (!o || o.durum.durum !== "Durdu") return;
    await this.cagri.degerAta(o.baglanti, ad, ifade, 0);
    await this.yenidenOku();
  }

  async adim(mod: AdimModu): Promise<void> {
    const o = this.g.oturum;
    if (!o || o.otomatik) return;
    if (o.mesgul || o.durum.durum !== "Durdu") {
      if (o.durum.durum !== "Bitti") this.bekleyenAdim = mod;
      return;
    }
    await this.adimGonder(o, mod);
  }

  private async adimGonder(o: Oturum, mod: AdimModu): Promise<void> {
    // The names this stop shows go with the step, so that the next stop (most often in the same unit) brings
    // their values and the stack in the step's own answer.
    const simdiki = o.durum.durum === "Durdu" && !o.otomatik ? o.durum.konum : null;
    if (this.g.oturum === o || this.g.oturum?.baslangic === o.baslangic) {
      this.yenile((a) => (a.oturum ? { oturum: { ...a.oturum, mesgul: true, durum: { durum: "Kosuyor" } } } : {}), true);
      this.gecikmeliBildir(100);
    }
    const bas = this.simdi();
    const adlar = simdiki ? (await this.okunacakAdlar(o, simdiki).catch(() => null))?.adlar : undefined;
    let x: unknown;
    try {
      x = adlar ? await this.cagri.adim(o.baglanti, mod, adlar) : await this.cagri.adim(o.baglanti, mod);
    } catch (e) {
      if (!this.ayniOturum(o)) return;
      const ham = hataYazisi(e);
      this.cerceve.mesaj(arayuzMetin("debug.oturum-hatasi", ham), "hata");
      this.bitir(o, ham, this.simdi() - o.baslangic);
      return;
    }
    // The step's own time, also when it ends the run: the end row of a stop report is the last step's time,
    // while the end message takes the run's total from the state.
    const y = (x ?? {}) as { yigin?: unknown; degerler?: unknown };
    await this.durumIsle(o, durumCoz(x), this.simdi() - bas, adlar ? { yigin: y.yigin, degerler: y.degerler, adlar } : undefined);
  }

  // A run that ended while paused, told by the core (its sidecar or session went away): ended here too.
  disaridanBitti(baglanti: string, durum: unknown): void {
    const o = this.g.oturum;
    if (!o || o.baglanti !== baglanti || o.mesgul) return;
    const d = durumCoz(durum);
    if (d.durum === "Bitti") void this.durumIsle(o, d, this.simdi() - o.baslangic);
  }

  async durdur(): Promise<void> {
    const o = this.g.oturum;
    if (!o) return;
    this.oturumGuncelle(o, () => ({ mesgul: true }));
    await this.cagri.durdur(o.baglanti).catch(() => {});
    if (this.ayniOturum(o)) this.bitir(o, "iptal", this.simdi() - o.baslangic);
  }

  private teklifEkle(baglanti: string, birimler: readonly DerlemeBirimi[]): void {
    const onceki = this.g.geriDerle?.baglanti === baglanti ? this.g.geriDerle.birimler : [];
    const birlesik = [...onceki];
    for (const b of birimler) if (!birlesik.some((x) => birimAnahtariDerleme(x) === birimAnahtariDerleme(b))) birlesik.push(b);
    this.yenile(() => ({ geriDerle: birlesik.length ? { baglanti, birimler: birlesik } : this.g.geriDerle }));
  }

  private bitir(o: Oturum, hata: string | null, sureMs: number): void {
    this.bekleyenAdim = null;
    this.numaralar.clear();
    this.sonIzlemeler = this.g.oturum?.izlemeler ?? o.izlemeler;
    for (const k of [...this.kaynaklar.keys()]) if (k.startsWith(`${o.baslangic}|`)) this.kaynaklar.delete(k);
    if (hata === "iptal") this.cerceve.mesaj(arayuzMetin("debug.iptal-edildi", saniye(sureMs)), "bilgi");
    else if (hata) this.cerceve.mesaj(arayuzMetin("debug.oturum-hatasi", hata), "hata");
    else this.cerceve.mesaj(arayuzMetin("debug.bitti", saniye(sureMs)), "bilgi");
    if (o.otomatik) this.yenile((a) => ({ durakRaporu: a.durakRaporu ? { ...a.durakRaporu, bitti: true, hata } : null }));
    if (o.derlenen.length > 0) this.teklifEkle(o.baglanti, o.derlenen);
    this.yenile(() => ({ oturum: null }));
  }

  // The offer stays until the units compiled back cleanly: a failed unit or a failed call keeps it.
  async geriDerle(): Promise<void> {
    const t = this.g.geriDerle;
    if (!t) return;
    let x: unknown;
    try {
      x = await this.cagri.geriDerle(t.baglanti, t.birimler);
    } catch (e) {
      this.cerceve.mesaj(arayuzMetin("debug.geri-derle-hata", hataYazisi(e)), "hata");
      return;
    }
    const hatalar = Array.isArray(x) ? x.map(String) : [];
    if (hatalar.length === 0) {
      this.yenile((a) => ({ geriDerle: a.geriDerle === t ? null : a.geriDerle }));
      this.cerceve.mesaj(arayuzMetin("debug.geri-derlendi", t.birimler.length), "bilgi");
      return;
    }
    // The error texts name the units they are about; the ones named stay on offer, or all when none is named.
    const kalan = t.birimler.filter((b) => hatalar.some((h) => h.toUpperCase().includes(`${b.owner}.${b.ad}`.toUpperCase())));
    this.yenile((a) => ({ geriDerle: a.geriDerle === t ? { baglanti: t.baglanti, birimler: kalan.length ? kalan : t.birimler } : a.geriDerle }));
    this.cerceve.mesaj(arayuzMetin("debug.geri-derle-hata", hatalar.join(" · ")), "hata");
  }
  geriDerleBirak(): void {
    this.yenile(() => ({ geriDerle: null }));
  }
  durakRaporuKapat(): void {
    if (this.g.oturum?.otomatik) return;
    this.yenile(() => ({ durakRaporu: null }));
  }

  // Runs left over from before a reload of the window; units an earlier run (or a crashed program) left
  // compiled for debug, offered to compile back.
  async sahipsizleriDurdur(): Promise<void> {
    try {
      const n = Number(await this.cagri.hepsiniDurdur());
      if (n > 0) this.cerceve.mesaj(arayuzMetin("debug.sahipsiz-durduruldu", n), "bilgi");
    } catch {
      /* nothing to stop, or the command is not there */
    }
    try {
      const x = await this.cagri.derlenenler?.();
      const ilk = (Array.isArray(x) ? x : []).find(
        (e): e is { baglanti: string; birimler: DerlemeBirimi[] } => !!e && typeof e.baglanti === "string" && Array.isArray(e.birimler) && e.birimler.length > 0,
      );
      if (ilk && !this.g.oturum) this.teklifEkle(ilk.baglanti, ilk.birimler);
    } catch {
      /* no record */
    }
  }
}
