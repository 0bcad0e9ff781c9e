// The Instance Viewer's state and the calls it makes: the sampling lifecycle (start a sampler when none runs, stop
// only the one started here, a re-mount in the same turn keeps it), the refresh (four local reads together, never
// two at once), the 60-second health cycle, the pack-gated queries and the SQL text cache. The view only draws.
import { yenidenYuklemeOncesiKaydet } from "../dil/yeniden-yukleme";
import { kayitAyarla, kayitCoz } from "./kayit";
import { metin, sayi, type Hucreler } from "./turetilen";
import type { Dilim } from "./grafik-hesap";
import { DurumKaynagi } from "../ortak/durum-kaynagi";

export interface IzlemeCagrilari {
  durum(b: string | null): Promise<unknown>;
  baslat(b: string, aralikSn: number, saklamaGun: number): Promise<unknown>;
  durdur(b: string): Promise<unknown>;
  seri(b: string, dakika: number): Promise<unknown>;
  ozet(b: string, dakika: number): Promise<unknown>;
  top(b: string, bas: number, son: number): Promise<unknown>;
  sqlMetni(b: string, idler: string[]): Promise<unknown>;
  // One statement's details from the database (SQL_FULLTEXT among them).
  sqlDetayi(b: string, id: string): Promise<Hucreler | null>;
  lisansli(b: string, tur: string): Promise<unknown>;
  longops(b: string, sid: number): Promise<unknown>;
  dbaOzet(b: string): Promise<unknown>;
  tablespace(b: string): Promise<unknown>;
  joblar(b: string): Promise<unknown>;
  alert(b: string, arama: string, satir: number): Promise<unknown>;
  ayarlar(): { aralikSn: number; saklamaGun: number };
  hataMetni(e: unknown): string;
  mesaj(m: string): void;
  metin(anahtar: string, ...a: unknown[]): string;
  simdiMs(): number;
}

// Which connections a viewer shows and which samplers a viewer started; shared by every viewer of the window, so
// a viewer mounted again in the same turn takes over the sampler its predecessor started.
export class Yasam {
  canli = new Map<string, number>();
  baslatilan = new Set<string>();
  // Starts still waiting for their answer: the start itself stops the sampler when its viewer left meanwhile.
  basliyor = new Set<string>();
  // How the last viewer stops a sampler; the page's end uses it for the ones still started.
  durdurucu: ((b: string) => Promise<unknown>) | null = null;

  // The page goes (a reload): the samplers its viewers started stop with it, so that none runs on unseen and
  // the next page, finding none, starts its own.
  async hepsiniDurdur(): Promise<void> {
    const durdur = this.durdurucu;
    const l = [...this.baslatilan];
    this.baslatilan.clear();
    if (!durdur) return;
    await Promise.allSettled(l.map((b) => durdur(b)));
  }
}
export const PENCERE_YASAMI = new Yasam();

// The window's own record ends with its page.
export const yasamiYuklemeyeBagla = (y: Yasam): (() => void) => yenidenYuklemeOncesiKaydet(() => y.hepsiniDurdur());
yasamiYuklemeyeBagla(PENCERE_YASAMI);

export interface IzlemeDurumu {
  dakika: number;
  yenileSn: number;
  dilim: Dilim;
  seri: unknown;
  ozet: unknown;
  top: unknown;
  sonSureMs: number | null;
  aralikSn: number | null;
  lisans: boolean | null;
  sqlMetinleri: Readonly<Record<string, Hucreler>>;
  dbaOzet: { instance: Hucreler | null; sayaclar: Hucreler | null };
  tablespace: Hucreler[];
  joblar: Hucreler[];
  alert: Hucreler[];
  longops: Hucreler[];
  ash: Hucreler[];
  sqlmon: Hucreler[];
  lisansHata: string | null;
  siralama: "adet" | "cpu";
  hata: string | null;
  seriGeldi: number | null;
}

// Rows of an answer: an array, or an object carrying them under `satirlar`.
const satirlar = (v: unknown): Hucreler[] => {
  const l = Array.isArray(v) ? v : Array.isArray((v as Hucreler | null)?.satirlar) ? ((v as Hucreler).satirlar as unknown[]) : [];
  return l.filter((x) => typeof x === "object" && x !== null) as Hucreler[];
};
const ilk = (v: unknown): Hucreler | null => satirlar(v)[0] ?? null;

const ilkDurum = (): IzlemeDurumu => ({
  dakika: 60,
  yenileSn: 2,
  dilim: null,
  seri: null,
  ozet: null,
  top: null,
  sonSureMs: null,
  aralikSn: null,
  lisans: null,
  sqlMetinleri: {},
  dbaOzet: { instance: null, sayaclar: null },
  tablespace: [],
  joblar: [],
  alert: [],
  longops: [],
  ash: [],
  sqlmon: [],
  lisansHata: null,
  siralama: "adet",
  hata: null,
  seriGeldi: null,
});

export class IzlemeDenetcisi extends DurumKaynagi<IzlemeDurumu> {
  private b: string | null = null;
  // Bumped when the shown connection changes or the tab closes: late answers of an older one are dropped.
  private nesil = 0;
  private calisiyor = false;
  private yenileZamanlayici: ReturnType<typeof setInterval> | undefined;
  private saglikZamanlayici: ReturnType<typeof setInterval> | undefined;
  private sonLisansli = 0;
  private istenenMetin = new Set<string>();
  // This connection's back-off as the status bar last heard of it.
  private sonBackoff = false;

  constructor(
    private c: IzlemeCagrilari,
    private yasam: Yasam = PENCERE_YASAMI,
  ) {
    super(ilkDurum());
  }

  // Mount (b given), a change of the shown connection, or the close (null).
  baglantiAyarla(b: string | null): void {
    if (b === this.b) return;
    const onceki = this.b;
    this.durdurZamanlayicilar();
    this.nesil++;
    this.b = b;
    this.calisiyor = false;
    this.sonLisansli = 0;
    this.sonBackoff = false;
    this.guncelle({ seri: null, ozet: null, top: null, sonSureMs: null, aralikSn: null, dbaOzet: { instance: null, sayaclar: null }, tablespace: [], joblar: [], alert: [], longops: [], ash: [], sqlmon: [], lisansHata: null, hata: null });
    if (onceki !== null) this.birak(onceki);
    if (b === null) return;
    void this.ornekle(b, this.nesil);
    this.saglik();
    this.saglikZamanlayici = setInterval(() => this.saglik(), 60000);
    this.zamanlayiciKur();
  }

  kapat(): void {
    this.baglantiAyarla(null);
  }

  private canliMi = (b: string, nesil: number) => this.b === b && this.nesil === nesil;

  private async ornekle(b: string, nesil: number): Promise<void> {
    const y = this.yasam;
    y.canli.set(b, (y.canli.get(b) ?? 0) + 1);
    try {
      const durum = (await this.c.durum(b)) as { aktifler?: unknown } | null;
      const calisan = kayitCoz(durum).baglantilar.includes(b);
      if (!calisan && !y.baslatilan.has(b)) {
        const { aralikSn, saklamaGun } = this.c.ayarlar();
        y.durdurucu = (x) => this.c.durdur(x);
        y.baslatilan.add(b);
        y.basliyor.add(b);
        try {
          await this.c.baslat(b, aralikSn, saklamaGun);
        } catch (e) {
          y.baslatilan.delete(b);
          throw e;
        } finally {
          y.basliyor.delete(b);
        }
        if (!this.canliMi(b, nesil) && !(y.canli.get(b) ?? 0)) {
          y.baslatilan.delete(b);
          await this.c.durdur(b).catch(() => {});
          await this.kayitTazele();
          return;
        }
      }
      await this.kayitTazele();
    } catch (e) {
      if (!this.canliMi(b, nesil)) return;
      const m = this.c.metin("iv.baslatilamadi", this.c.hataMetni(e));
      this.guncelle({ hata: m });
      this.c.mesaj(m);
    }
  }

  // The close for one connection; the stop waits one turn so an immediate re-mount keeps the sampler.
  private birak(b: string): void {
    const y = this.yasam;
    const n = (y.canli.get(b) ?? 1) - 1;
    if (n > 0) y.canli.set(b, n);
    else y.canli.delete(b);
    setTimeout(() => {
      if ((y.canli.get(b) ?? 0) > 0 || !y.baslatilan.has(b) || y.basliyor.has(b)) return;
      y.baslatilan.delete(b);
      void this.c
        .durdur(b)
        .catch(() => {})
        .then(() => this.kayitTazele())
        .catch(() => {});
    }, 0);
  }

  private async kayitTazele(): Promise<void> {
    kayitAyarla(kayitCoz(await this.c.durum(null)));
  }

  private durdurZamanlayicilar() {
    clearInterval(this.yenileZamanlayici);
    clearInterval(this.saglikZamanlayici);
    this.yenileZamanlayici = this.saglikZamanlayici = undefined;
  }

  private zamanlayiciKur() {
    clearInterval(this.yenileZamanlayici);
    if (this.b === null) return;
    void this.yenile();
    this.yenileZamanlayici = setInterval(() => void this.yenile(), this.g.yenileSn * 1000);
  }

  araliAyarla(dk: number): void {
    this.guncelle({ dakika: dk });
    this.zamanlayiciKur();
  }

  yenilemeAyarla(sn: number): void {
    this.guncelle({ yenileSn: sn });
    clearInterval(this.yenileZamanlayici);
    if (this.b !== null) this.yenileZamanlayici = setInterval(() => void this.yenile(), sn * 1000);
  }

  dilimAyarla(d: Dilim): void {
    if (d === null && this.g.dilim === null) return;
    if (d && this.g.dilim && d[0] === this.g.dilim[0] && d[1] === this.g.dilim[1]) return;
    this.guncelle({ dilim: d });
    void this.yenile();
  }

  // A statement's whole text: the database's, or the text the viewer read before when the database gives none
  // (an error, an aged-out cursor); the empty text when neither has it.
  async sqlMetniAl(id: string): Promise<string> {
    let m = "";
    if (this.b !== null) {
      try {
        m = metin((await this.c.sqlDetayi(this.b, id))?.SQL_FULLTEXT);
      } catch {
        /* the read text serves */
      }
    }
    return m.trim() ? m : metin(this.g.sqlMetinleri[id]?.METIN);
  }

  siralamaAyarla(s: "adet" | "cpu"): void {
    this.guncelle({ siralama: s });
  }

  async yenile(): Promise<void> {
    const b = this.b;
    if (b === null || this.calisiyor) return;
    const nesil = this.nesil;
    this.calisiyor = true;
    try {
      const simdi = Math.floor(this.c.simdiMs() / 1000);
      const [bas, son] = this.g.dilim ?? [simdi - this.g.dakika * 60, simdi];
      let sonuc: unknown[];
      try {
        sonuc = await Promise.all([this.c.seri(b, this.g.dakika), this.c.ozet(b, this.g.dakika), this.c.durum(b), this.c.top(b, bas, son)]);
      } catch (e) {
        if (this.canliMi(b, nesil)) this.guncelle({ hata: this.c.hataMetni(e) });
        return;
      }
      if (!this.canliMi(b, nesil)) return;
      const [seri, ozet, durum, top] = sonuc;
      const aktifler = (durum as { aktifler?: unknown })?.aktifler;
      const kendi = (Array.isArray(aktifler) ? aktifler : []).find((a) => (a as Hucreler)?.baglanti === b) as Hucreler | undefined;
      const lisans = (durum as { lisans?: unknown })?.lisans === true;
      this.guncelle({
        seri,
        ozet,
        top,
        seriGeldi: this.c.simdiMs(),
        sonSureMs: kendi ? sayi(kendi.sonSureMs) : null,
        aralikSn: kendi ? sayi(kendi.aralikSn) : null,
        lisans,
        ...(lisans ? {} : { ash: [], sqlmon: [], lisansHata: null }),
      });
      // The status bar's badge follows a change of this sampler's back-off.
      const backoff = kendi?.backoff === true;
      if (backoff !== this.sonBackoff) {
        this.sonBackoff = backoff;
        this.kayitTazele().catch(() => {});
      }
      this.metinleriIste(b, nesil, top);
      this.c.longops(b, 0).then(
        (r) => this.canliMi(b, nesil) && this.guncelle({ longops: satirlar(r) }),
        () => {},
      );
      const t = this.c.simdiMs();
      if (lisans && t - this.sonLisansli > 60000) {
        this.sonLisansli = t;
        Promise.all([this.c.lisansli(b, "ash_ozet"), this.c.lisansli(b, "sqlmon_liste")]).then(
          ([ash, mon]) => this.canliMi(b, nesil) && this.guncelle({ ash: satirlar(ash), sqlmon: satirlar(mon), lisansHata: null }),
          (e) => this.canliMi(b, nesil) && this.guncelle({ lisansHata: this.c.hataMetni(e) }),
        );
      }
      this.guncelle({ hata: null });
    } finally {
      if (this.nesil === nesil) this.calisiyor = false;
    }
  }

  private metinleriIste(b: string, nesil: number, top: unknown) {
    const l = (top as { sqller?: unknown })?.sqller;
    const idler = [...new Set((Array.isArray(l) ? l : []).map((x) => String((x as Hucreler)?.sqlId ?? "")).filter((x) => x !== ""))].filter(
      (x) => !(x in this.g.sqlMetinleri) && !this.istenenMetin.has(x),
    );
    if (idler.length === 0) return;
    for (const x of idler) this.istenenMetin.add(x);
    this.c.sqlMetni(b, idler).then(
      (r) => {
        // The answer maps each known id to its record.
        const gelen = typeof r === "object" && r !== null && !Array.isArray(r) ? (r as Record<string, unknown>) : {};
        const yeni: Record<string, Hucreler> = { ...this.g.sqlMetinleri };
        for (const x of idler) {
          const k = gelen[x];
          yeni[x] = typeof k === "object" && k !== null ? (k as Hucreler) : { SQL_ID: x, METIN: "" };
        }
        this.guncelle({ sqlMetinleri: yeni });
      },
      () => {
        for (const x of idler) this.istenenMetin.delete(x);
      },
    );
    void nesil;
  }

  // The Oracle-side figures, one after another; a failing step is skipped, late answers dropped.
  private async saglik(): Promise<void> {
    const b = this.b;
    if (b === null) return;
    const nesil = this.nesil;
    const adim = async (f: () => Promise<unknown>, al: (r: unknown) => Partial<IzlemeDurumu>) => {
      try {
        const r = await f();
        if (this.canliMi(b, nesil)) this.guncelle(al(r));
      } catch {
        /* the card shows its empty text */
      }
    };
    await adim(
      () => this.c.dbaOzet(b),
      (r) => ({ dbaOzet: { instance: ilk((r as Hucreler)?.instance), sayaclar: ilk((r as Hucreler)?.sayaclar) } }),
    );
    if (!this.canliMi(b, nesil)) return;
    await adim(() => this.c.tablespace(b), (r) => ({ tablespace: satirlar(r) }));
    if (!this.canliMi(b, nesil)) return;
    await adim(() => this.c.joblar(b), (r) => ({ joblar: satirlar(r) }));
    if (!this.canliMi(b, nesil)) return;
    await adim(() => this.c.alert(b, "ORA-", 5), (r) => ({ alert: satirlar(r) }));
  }
}
