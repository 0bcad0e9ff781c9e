// The Git file panel apart from its view: the tree's folders, open folders and groups, the files' status, the
// all-files list, the filter, the selection and the keys over it, and the file work (open, create, rename,
// delete, stage, revert, diff, history, deploy) with the context menu that offers it. The calls come in through
// `PanelCagrilari`; the view subscribes, draws the rows `satirlariKur` makes and shows the dialogs of the state.
import { macMi } from "../ayarlar/platform";
import { arayuzMetin, arayuzYereli } from "../dil/metin";
import { favoriDegistir, favoriMi, favorileriOku } from "../depolar/favoriler";
import { DurumKaynagi } from "../ortak/durum-kaynagi";
import type { OnayDugmesi } from "../ortak/OnayDiyalogu";
import { hataNormal } from "./hata";
import {
  birlestir,
  deployEdilebilir,
  deployMetni,
  dosyaAdi,
  dosyaGrubu,
  gecerliAd,
  klasoreGoreli,
  stageYollari,
  turGruplari,
  ustKlasor,
  type DosyaGrubu,
} from "./panel";

export type PanelMesaji = (metin: string, tur?: "hata" | "uyari" | "bilgi" | "durum") => void;

export interface PanelCagrilari {
  klasorListele(proje: string, yol: string): Promise<unknown>;
  dosyaDurumlari(proje: string): Promise<unknown>;
  tumDosyalar(proje: string): Promise<unknown>;
  dosyaOku(proje: string, yol: string): Promise<unknown>;
  dosyaOlustur(proje: string, yol: string, klasor: boolean): Promise<unknown>;
  dosyaYenidenAdlandir(proje: string, eski: string, yeni: string): Promise<unknown>;
  dosyaSil(proje: string, yol: string): Promise<unknown>;
  dosyaGeriAl(proje: string, yol: string): Promise<unknown>;
  stage(proje: string, yollar: string[]): Promise<unknown>;
  diff(proje: string, yol: string): Promise<unknown>;
  dosyaGecmisi(proje: string, yol: string): Promise<unknown>;
  // Shows the file in the system's file manager.
  dosyaGoster(proje: string, yol: string): Promise<unknown>;
}

export interface PanelKancalari {
  cagri: PanelCagrilari;
  mesaj: PanelMesaji;
  dosyaAc(d: { ad: string; icerik: string; yol: string }): void;
  betikAc(baslik: string, sql: string): void;
  // The Git page of the project, at a file or at its changes.
  gitSayfasi(proje: string, yol: string | null): void;
  // Focus to the filter field ("Find file").
  filtreOdak(): void;
  // Writes to the clipboard; none where the page has no clipboard.
  pano(): { writeText(metin: string): Promise<void> } | undefined;
  simdi?: () => number;
}

// An item of the context menu: its text key and its work.
export interface PanelMenuOgesi {
  anahtar: string;
  yap: () => void;
}

export interface Girdi {
  ad: string;
  yol: string;
  klasor: boolean;
}

export type Satir =
  | { tur: "kok"; yol: ""; derinlik: 0 }
  | { tur: "klasor" | "dosya"; yol: string; ad: string; derinlik: number; alt?: string }
  | { tur: "grup"; grup: DosyaGrubu; sayi: number; yol: string; derinlik: 0 }
  | { tur: "yukleniyor"; yol: string; derinlik: number };

export type AdDiyalogu = { tur: "dosya" | "klasor" | "adlandir"; ust: string; eski: string | null; metin: string };

export type Gorunum = "klasor" | "tur";

export interface PanelDurumu {
  gorunum: Gorunum;
  klasorler: ReadonlyMap<string, Girdi[]>;
  acik: ReadonlySet<string>;
  acikGruplar: ReadonlySet<DosyaGrubu>;
  durumlar: ReadonlyMap<string, string>;
  tumDosyalar: string[] | null;
  kokHata: string | null;
  filtre: string;
  secim: ReadonlySet<string>;
  capa: string | null;
  adDiyalogu: AdDiyalogu | null;
  onay: { baslik?: string; mesaj: string; dugmeler: OnayDugmesi[] } | null;
  diff: { yol: string; eski: string; yeni: string } | null;
  gecmis: { yol: string; girdiler: unknown[] | null } | null;
  degisenDeploy: { yollar: string[]; secili: ReadonlySet<string> } | null;
  // A row to scroll to once it is listed: into the middle, or (n < 0, moved by a key) only into view.
  kaydir: { yol: string; n: number } | null;
}

// The project the panel shows, as the view has it from the frame's records.
export interface PanelProjesi {
  ad: string;
  klasor: string;
}

// What a deploy needs of the frame at that moment.
export interface DeployBaglami {
  baglanti: string | null;
  prod: boolean;
}

// A full re-read on window focus at most this often.
const ODAK_ARALIGI_MS = 2000;
// The filter lists at most this many matches.
export const FILTRE_EN_COK = 5000;

const girdileriOku = (x: unknown): Girdi[] =>
  Array.isArray(x)
    ? x.filter((g): g is Girdi => typeof g === "object" && g !== null && typeof g.ad === "string" && typeof g.yol === "string").map((g) => ({ ad: g.ad, yol: g.yol, klasor: g.klasor === true }))
    : [];

const degistir = <T>(k: ReadonlySet<T>, x: T): Set<T> => {
  const y = new Set(k);
  if (y.has(x)) y.delete(x);
  else y.add(x);
  return y;
};

export const bosDurum = (gorunum: Gorunum): PanelDurumu => ({
  gorunum,
  klasorler: new Map(),
  acik: new Set(),
  acikGruplar: new Set(),
  durumlar: new Map(),
  tumDosyalar: null,
  kokHata: null,
  filtre: "",
  secim: new Set(),
  capa: null,
  adDiyalogu: null,
  onay: null,
  diff: null,
  gecmis: null,
  degisenDeploy: null,
  kaydir: null,
});

// The rows in order: the root, then the filter's matches, the type groups with their open files, or the folder
// tree as far as it is open and read.
export function satirlariKur(
  g: Pick<PanelDurumu, "filtre" | "tumDosyalar" | "gorunum" | "acikGruplar" | "klasorler" | "acik">,
  projeVar: boolean,
): Satir[] {
  if (!projeVar) return [];
  const l: Satir[] = [{ tur: "kok", yol: "", derinlik: 0 }];
  const f = g.filtre.trim().toLowerCase();
  if (f) {
    const hepsi = (g.tumDosyalar ?? []).filter((y) => dosyaAdi(y).toLowerCase().includes(f)).slice(0, FILTRE_EN_COK);
    for (const y of hepsi) l.push({ tur: "dosya", yol: y, ad: dosyaAdi(y), derinlik: 1, alt: ustKlasor(y) });
    return l;
  }
  if (g.gorunum === "tur") {
    if (g.tumDosyalar === null) return [...l, { tur: "yukleniyor", yol: "", derinlik: 1 }];
    for (const [grup, dosyalar] of turGruplari(g.tumDosyalar)) {
      l.push({ tur: "grup", grup, sayi: dosyalar.length, yol: `#${grup}`, derinlik: 0 });
      if (g.acikGruplar.has(grup))
        for (const y of [...dosyalar].sort((a, b) => dosyaAdi(a).toLowerCase().localeCompare(dosyaAdi(b).toLowerCase(), arayuzYereli())))
          l.push({ tur: "dosya", yol: y, ad: dosyaAdi(y), derinlik: 1, alt: ustKlasor(y) });
    }
    return l;
  }
  const ekle = (klasor: string, derinlik: number) => {
    const girdiler = g.klasorler.get(klasor);
    if (!girdiler) {
      l.push({ tur: "yukleniyor", yol: klasor, derinlik });
      return;
    }
    for (const e of girdiler) {
      l.push({ tur: e.klasor ? "klasor" : "dosya", yol: e.yol, ad: e.ad, derinlik });
      if (e.klasor && g.acik.has(e.yol)) ekle(e.yol, derinlik + 1);
    }
  };
  if (g.klasorler.has("")) ekle("", 1);
  return l;
}

export class GitPaneliDenetcisi extends DurumKaynagi<PanelDurumu> {
  // The project the view shows now: a reply for another one is dropped.
  proje: PanelProjesi | null = null;
  private sonTam = 0;

  constructor(
    private readonly k: PanelKancalari,
    gorunum: Gorunum = "klasor",
  ) {
    super(bosDurum(gorunum));
  }

  private guncel = (p: string) => this.proje?.ad === p;
  private hata = (e: unknown) => this.k.mesaj(arayuzMetin("gitpanel.hata", hataNormal(e)), "hata");
  private simdi = () => (this.k.simdi ?? Date.now)();

  // ---- reads ----
  klasorOku(p: string, yol: string): Promise<void> {
    return this.k.cagri.klasorListele(p, yol).then(
      (x) => {
        if (!this.guncel(p)) return;
        this.guncelle({ klasorler: new Map(this.g.klasorler).set(yol, girdileriOku(x)), ...(yol === "" ? { kokHata: null } : {}) });
      },
      (e: unknown) => {
        if (!this.guncel(p)) return;
        if (yol === "") this.guncelle({ kokHata: hataNormal(e) });
        else {
          this.guncelle({ klasorler: new Map(this.g.klasorler).set(yol, []) });
          this.hata(e);
        }
      },
    );
  }

  durumOku(p: string): void {
    this.k.cagri.dosyaDurumlari(p).then(
      (x) => {
        if (!this.guncel(p) || !Array.isArray(x)) return;
        const m = new Map<string, string>();
        for (const d of x as { yol?: unknown; durum?: unknown }[])
          if (typeof d?.yol === "string" && typeof d?.durum === "string") m.set(d.yol, d.durum);
        this.guncelle({ durumlar: m });
      },
      () => {},
    );
  }

  tumunuOku(p: string): Promise<void> {
    return this.k.cagri.tumDosyalar(p).then(
      (x) => {
        if (this.guncel(p)) this.guncelle({ tumDosyalar: Array.isArray(x) ? x.filter((y): y is string => typeof y === "string") : [] });
      },
      (e: unknown) => {
        if (!this.guncel(p)) return;
        this.guncelle({ tumDosyalar: [] });
        this.hata(e);
      },
    );
  }

  // Another project, or the same one in another folder: the tree starts again from its root.
  projeDegisti(): void {
    this.guncelle({ klasorler: new Map(), acik: new Set(), durumlar: new Map(), tumDosyalar: null, kokHata: null, secim: new Set() });
    const p = this.proje?.ad;
    if (!p) return;
    this.sonTam = this.simdi();
    void this.klasorOku(p, "");
    this.durumOku(p);
  }

  // The all-files list, once, when the type view or a filter needs it.
  tumGerekirseOku(): void {
    const p = this.proje?.ad;
    const gerekli = this.g.gorunum === "tur" || this.g.filtre.trim() !== "";
    if (gerekli && this.g.tumDosyalar === null && p) void this.tumunuOku(p);
  }

  durumTazele(): void {
    if (this.proje) this.durumOku(this.proje.ad);
  }

  tamYenile = (): void => {
    const p = this.proje?.ad;
    if (!p) return;
    this.sonTam = this.simdi();
    void this.klasorOku(p, "");
    for (const k of this.g.acik) if (this.g.klasorler.has(k)) void this.klasorOku(p, k);
    this.durumOku(p);
    if (this.g.tumDosyalar !== null) void this.tumunuOku(p);
  };

  // The window came to the front: everything again, unless that was just done.
  odaklandi(): void {
    if (this.simdi() - this.sonTam > ODAK_ARALIGI_MS) this.tamYenile();
  }

  // After a change from the panel.
  private degisti(): void {
    const p = this.proje?.ad;
    if (!p) return;
    this.durumOku(p);
    if (this.g.tumDosyalar !== null) void this.tumunuOku(p);
  }

  // ---- the view's choices ----
  gorunumSec(gorunum: Gorunum): void {
    this.guncelle({ gorunum });
  }

  filtreAyarla(filtre: string): void {
    this.guncelle({ filtre });
  }

  daralt = (): void => this.guncelle({ acik: new Set(), acikGruplar: new Set() });

  kaydirildi(): void {
    this.guncelle({ kaydir: null });
  }

  // A context menu on a row that is not selected selects it alone.
  menuAcildi(yol: string): void {
    if (!this.g.secim.has(yol)) this.guncelle({ secim: new Set([yol]), capa: yol });
  }

  adDiyaloguAc(d: AdDiyalogu | null): void {
    this.guncelle({ adDiyalogu: d });
  }

  adMetni(metin: string): void {
    if (this.g.adDiyalogu) this.guncelle({ adDiyalogu: { ...this.g.adDiyalogu, metin } });
  }

  onayKapat(): void {
    this.guncelle({ onay: null });
  }

  diffKapat(): void {
    this.guncelle({ diff: null });
  }

  gecmisKapat(): void {
    this.guncelle({ gecmis: null });
  }

  degisenDeployKapat(): void {
    this.guncelle({ degisenDeploy: null });
  }

  degisenSecimi(yol: string): void {
    const d = this.g.degisenDeploy;
    if (d) this.guncelle({ degisenDeploy: { ...d, secili: degistir(d.secili, yol) } });
  }

  // ---- rows ----
  klasorDegistir(yol: string): void {
    const p = this.proje?.ad;
    if (!p) return;
    const acilir = !this.g.acik.has(yol);
    this.guncelle({ acik: degistir(this.g.acik, yol) });
    if (acilir && !this.g.klasorler.has(yol)) void this.klasorOku(p, yol);
  }

  private grupDegistir(grup: DosyaGrubu): void {
    this.guncelle({ acikGruplar: degistir(this.g.acikGruplar, grup) });
  }

  dosyaAc = (yol: string): void => {
    const p = this.proje?.ad;
    if (!p) return;
    this.k.cagri.dosyaOku(p, yol).then((x) => {
      const d = x as { ad?: unknown; icerik?: unknown; yol?: unknown } | null | undefined;
      if (typeof d?.icerik !== "string") return;
      this.k.dosyaAc({ ad: typeof d.ad === "string" ? d.ad : dosyaAdi(yol), icerik: d.icerik, yol: typeof d.yol === "string" ? d.yol : yol });
    }, this.hata);
  };

  // A click: a group opens or closes; with the toggle key a row joins or leaves the selection, with Shift the range
  // from the anchor is selected; otherwise the row alone is selected and a folder opens or closes, a file opens.
  tikla(s: Satir, tus: { tersle: boolean; shift: boolean }, satirlar: readonly Satir[]): void {
    if (s.tur === "grup") return this.grupDegistir(s.grup);
    if (s.tur !== "klasor" && s.tur !== "dosya") return;
    if (tus.tersle) return this.guncelle({ secim: degistir(this.g.secim, s.yol), capa: s.yol });
    const capa = this.g.capa;
    if (tus.shift && capa !== null) {
      const yollar = satirlar.filter((x) => x.tur === "klasor" || x.tur === "dosya").map((x) => x.yol);
      const a = yollar.indexOf(capa);
      const b = yollar.indexOf(s.yol);
      if (a >= 0 && b >= 0) return this.guncelle({ secim: new Set(yollar.slice(Math.min(a, b), Math.max(a, b) + 1)) });
    }
    this.guncelle({ secim: new Set([s.yol]), capa: s.yol });
    if (s.tur === "klasor") this.klasorDegistir(s.yol);
    else this.dosyaAc(s.yol);
  }

  // Keys in the tree move the single selection and open, close or toggle what it is on; false: not a key of the tree.
  tus(tus: string, satirlar: readonly Satir[]): boolean {
    const g = this.g;
    const secilebilir = satirlar.filter((x) => x.tur === "dosya" || x.tur === "klasor" || x.tur === "grup");
    const simdiki = g.capa ?? [...g.secim][0] ?? null;
    const i = secilebilir.findIndex((x) => x.yol === simdiki);
    const s = i >= 0 ? secilebilir[i]! : undefined;
    const sec = (x: Satir | undefined) => {
      if (x) this.guncelle({ secim: new Set([x.yol]), capa: x.yol, kaydir: { yol: x.yol, n: -1 } });
    };
    const acikMi = (x: Satir) => (x.tur === "grup" ? g.acikGruplar.has(x.grup) : g.acik.has(x.yol));
    const ac = (x: Satir) => {
      if (x.tur === "grup") this.grupDegistir(x.grup);
      else if (x.tur === "klasor") this.klasorDegistir(x.yol);
    };
    switch (tus) {
      case "ArrowDown":
        sec(secilebilir[Math.min(secilebilir.length - 1, i + 1)]);
        return true;
      case "ArrowUp":
        sec(secilebilir[Math.max(0, i - 1)]);
        return true;
      case "ArrowRight":
        if (s && (s.tur === "klasor" || s.tur === "grup") && !acikMi(s)) ac(s);
        return true;
      case "ArrowLeft":
        if (s && (s.tur === "klasor" || s.tur === "grup") && acikMi(s)) ac(s);
        else if (s && g.gorunum === "klasor" && !g.filtre.trim() && ustKlasor(s.yol) !== "") sec(secilebilir.find((x) => x.yol === ustKlasor(s.yol)));
        return true;
      case "Enter":
        if (s?.tur === "dosya") this.dosyaAc(s.yol);
        else if (s) ac(s);
        return true;
      default:
        return false;
    }
  }

  // What a menu item on `s` acts on: the selection when several rows are selected, else the row.
  hedefDosyalar(s: Satir, satirlar: readonly Satir[]): string[] {
    const secim = this.g.secim;
    if (secim.size > 1) return [...secim].filter((y) => satirlar.some((x) => x.yol === y && x.tur === "dosya"));
    return s.tur === "dosya" ? [s.yol] : [];
  }

  hedefler(s: Satir): string[] {
    return this.g.secim.size > 1 ? [...this.g.secim] : [s.yol];
  }

  mutlak(yol: string): string {
    return this.proje ? `${this.proje.klasor.replace(/\/+$/, "")}/${yol}` : yol;
  }

  // The context menu of row `s`: what applies to it, or to the selection when several rows are selected. A
  // deploy takes the frame's connection of the moment it runs.
  menuOgeleri(s: Satir, satirlar: readonly Satir[], baglam: () => DeployBaglami): PanelMenuOgesi[] {
    const p = this.proje?.ad;
    if (!p) return [];
    const l: PanelMenuOgesi[] = [];
    const ekle = (anahtar: string, yap: () => void) => l.push({ anahtar, yap });
    const dosyalar = this.hedefDosyalar(s, satirlar);
    const secim = this.g.secim;
    const tekDosya = secim.size <= 1 && s.tur === "dosya";
    const ust = s.tur === "klasor" ? s.yol : ustKlasor(s.yol);
    if (dosyalar.length > 0) ekle("gitpanel.ac", () => dosyalar.forEach(this.dosyaAc));
    ekle("gitpanel.yeni-dosya", () => this.adDiyaloguAc({ tur: "dosya", ust, eski: null, metin: "" }));
    ekle("gitpanel.yeni-klasor", () => this.adDiyaloguAc({ tur: "klasor", ust, eski: null, metin: "" }));
    if (secim.size <= 1 && s.tur !== "kok" && "ad" in s)
      ekle("gitpanel.adlandir", () => this.adDiyaloguAc({ tur: "adlandir", ust: ustKlasor(s.yol), eski: s.yol, metin: s.ad }));
    ekle("ortak.sil", () => this.sil(this.hedefler(s)));
    ekle("gitpanel.dosya-bul", () => this.k.filtreOdak());
    if (tekDosya) {
      const g = { owner: p, tip: "DOSYA", ad: s.yol };
      ekle(favoriMi(favorileriOku(), g) ? "solpanel.favori-cikar" : "solpanel.favori-ekle", () => void favoriDegistir(g));
    }
    ekle("gitpanel.yol-kopyala", () => void this.k.pano()?.writeText(this.hedefler(s).map((y) => this.mutlak(y)).join("\n")).catch(this.hata));
    ekle(macMi() ? "gitpanel.finder-goster" : "gitpanel.explorer-goster", () => void this.k.cagri.dosyaGoster(p, s.yol).catch(this.hata));
    ekle("gitpanel.git-ekle", () => this.stageEt(this.hedefler(s)));
    ekle("gitpanel.git-commit", () => this.k.gitSayfasi(p, tekDosya ? s.yol : null));
    ekle("gitpanel.git-degisiklikler", () => this.k.gitSayfasi(p, null));
    if (tekDosya) {
      ekle("gitpanel.git-diff", () => this.diffGoster(s.yol));
      const durum = this.g.durumlar.get(s.yol);
      if (durum && durum !== "yoksayilan") ekle("gitpanel.git-geri-al", () => this.geriAl(s.yol));
      ekle("gitpanel.git-gecmis", () => this.gecmisGoster(s.yol));
    }
    const uygun = dosyalar.filter(deployEdilebilir);
    if (uygun.length > 0) ekle(uygun.length > 1 ? "gitpanel.deploy-secilenler" : "gitpanel.deploy", () => void this.deploy(dosyalar, baglam()));
    return l;
  }

  // ---- file work ----
  stageEt(yollar: string[]): void {
    const p = this.proje?.ad;
    if (!p) return;
    const l = stageYollari(yollar, this.g.durumlar);
    this.k.cagri.stage(p, l).then(() => {
      this.k.mesaj(arayuzMetin("gitpanel.eklendi", l.length), "bilgi");
      this.durumOku(p);
    }, this.hata);
  }

  sil(yollar: string[]): void {
    const p = this.proje?.ad;
    if (!p) return;
    this.guncelle({
      onay: {
        mesaj: yollar.length === 1 ? arayuzMetin("gitpanel.sil-onay", yollar[0]) : arayuzMetin("gitpanel.sil-onay-cok", yollar.length),
        dugmeler: [
          {
            etiket: arayuzMetin("ortak.sil"),
            tur: "tehlike",
            yap: () => {
              this.onayKapat();
              void this.silinsin(p, yollar);
            },
          },
        ],
      },
    });
  }

  // The message counts only what went, and comes once the folders show it gone.
  private async silinsin(p: string, yollar: string[]): Promise<void> {
    const silinen: string[] = [];
    for (const y of yollar) {
      try {
        await this.k.cagri.dosyaSil(p, y);
        silinen.push(y);
      } catch (e) {
        this.hata(e);
      }
    }
    if (!this.guncel(p)) return;
    this.guncelle({
      klasorler: new Map([...this.g.klasorler].filter(([k]) => !silinen.some((y) => k === y || k.startsWith(y + "/")))),
      secim: new Set(),
    });
    this.degisti();
    await Promise.all([...new Set(yollar.map(ustKlasor))].map((k) => this.klasorOku(p, k)));
    if (!this.guncel(p)) return;
    if (silinen.length) this.k.mesaj(arayuzMetin("gitpanel.silindi", silinen.length), "bilgi");
  }

  async adOnayla(): Promise<void> {
    const p = this.proje?.ad;
    const d = this.g.adDiyalogu;
    if (!p || !d) return;
    const ad = gecerliAd(d.metin);
    if (ad === null) {
      this.k.mesaj(arayuzMetin("gitpanel.ad-gecersiz"), "uyari");
      return;
    }
    const hedef = birlestir(d.ust, ad);
    try {
      if (d.tur === "adlandir") await this.k.cagri.dosyaYenidenAdlandir(p, d.eski!, hedef);
      else await this.k.cagri.dosyaOlustur(p, hedef, d.tur === "klasor");
    } catch (e) {
      this.hata(e);
      return;
    }
    if (!this.guncel(p)) return;
    this.guncelle({
      adDiyalogu: null,
      ...(d.tur === "adlandir" && d.eski
        ? { klasorler: new Map([...this.g.klasorler].filter(([k]) => !(k === d.eski || k.startsWith(d.eski + "/")))) }
        : {}),
      ...(d.ust ? { acik: new Set(this.g.acik).add(d.ust) } : {}),
    });
    void this.klasorOku(p, d.ust);
    this.guncelle({ secim: new Set([hedef]), capa: hedef });
    this.degisti();
    if (d.tur === "dosya") this.dosyaAc(hedef);
  }

  geriAl(yol: string): void {
    const p = this.proje?.ad;
    if (!p) return;
    this.guncelle({
      onay: {
        mesaj: arayuzMetin("gitpanel.geri-al-onay", yol),
        dugmeler: [
          {
            etiket: arayuzMetin("git.diff-revert"),
            tur: "tehlike",
            yap: () => {
              this.onayKapat();
              this.k.cagri.dosyaGeriAl(p, yol).then(() => {
                this.k.mesaj(arayuzMetin("gitpanel.geri-alindi", dosyaAdi(yol)), "bilgi");
                void this.klasorOku(p, ustKlasor(yol));
                this.durumOku(p);
              }, this.hata);
            },
          },
        ],
      },
    });
  }

  diffGoster(yol: string): void {
    const p = this.proje?.ad;
    if (!p) return;
    this.k.cagri.diff(p, yol).then((x) => {
      const d = x as { eski?: unknown; yeni?: unknown } | null | undefined;
      this.guncelle({ diff: { yol, eski: typeof d?.eski === "string" ? d.eski : "", yeni: typeof d?.yeni === "string" ? d.yeni : "" } });
    }, this.hata);
  }

  gecmisGoster(yol: string): void {
    const p = this.proje?.ad;
    if (!p) return;
    this.guncelle({ gecmis: { yol, girdiler: null } });
    this.k.cagri.dosyaGecmisi(p, yol).then(
      (l) => {
        if (this.g.gecmis?.yol === yol) this.guncelle({ gecmis: { yol, girdiler: Array.isArray(l) ? l : [] } });
      },
      (e: unknown) => {
        this.guncelle({ gecmis: null });
        this.hata(e);
      },
    );
  }

  // The deployable ones of the files as one script in a new worksheet; on a production connection after a question.
  async deploy(yollar: string[], b: DeployBaglami): Promise<void> {
    const p = this.proje?.ad;
    if (!p) return;
    const uygun = yollar.filter(deployEdilebilir);
    if (uygun.length === 0) return this.k.mesaj(arayuzMetin("gitpanel.deploy-uygun-yok"), "uyari");
    if (!b.baglanti) return this.k.mesaj(arayuzMetin("gitpanel.deploy-baglanti-yok"), "uyari");
    const yap = async () => {
      let metinler: { yol: string; icerik: string }[];
      try {
        metinler = await Promise.all(
          uygun.map(async (y) => {
            const d = (await this.k.cagri.dosyaOku(p, y)) as { icerik?: unknown } | null | undefined;
            return { yol: y, icerik: typeof d?.icerik === "string" ? d.icerik : "" };
          }),
        );
      } catch (e) {
        this.hata(e);
        return;
      }
      const baslik =
        uygun.length === 1 ? arayuzMetin("gitpanel.deploy-baslik", dosyaAdi(uygun[0]!)) : arayuzMetin("gitpanel.deploy-baslik-cok", uygun.length);
      this.k.betikAc(baslik, deployMetni(metinler));
    };
    if (!b.prod) return yap();
    this.guncelle({
      onay: {
        baslik: arayuzMetin("gitpanel.prod-baslik"),
        mesaj: arayuzMetin("gitpanel.prod-onay", b.baglanti, uygun.length),
        dugmeler: [
          {
            etiket: arayuzMetin("gitpanel.deploy"),
            tur: "tehlike",
            yap: () => {
              this.onayKapat();
              void yap();
            },
          },
        ],
      },
    });
  }

  // The new and changed deployable files, to choose from before a deploy.
  degisenleriDeploy = (): void => {
    const l = [...this.g.durumlar]
      .filter(([y, d]) => (d === "yeni" || d === "degisti") && deployEdilebilir(y))
      .map(([y]) => y)
      .sort();
    if (l.length === 0) return this.k.mesaj(arayuzMetin("gitpanel.degisen-yok"), "bilgi");
    this.guncelle({ degisenDeploy: { yollar: l, secili: new Set(l) } });
  };

  degisenSecilenleriDeploy(b: DeployBaglami): void {
    const d = this.g.degisenDeploy;
    if (!d) return;
    const l = d.yollar.filter((y) => d.secili.has(y));
    this.degisenDeployKapat();
    void this.deploy(l, b);
  }

  // "Show in panel": the file of an absolute path, its folders opened (or its group), selected and scrolled to.
  panelde(mutlakYol: string | null): void {
    const p = this.proje;
    if (!p) return;
    if (!mutlakYol) return this.k.mesaj(arayuzMetin("gitpanel.acik-dosya-yok"), "uyari");
    const yol = klasoreGoreli(mutlakYol, p.klasor);
    if (yol === null) return this.k.mesaj(arayuzMetin("gitpanel.repo-disinda"), "uyari");
    if (this.g.gorunum === "tur") this.guncelle({ filtre: "", acikGruplar: new Set(this.g.acikGruplar).add(dosyaGrubu(yol)) });
    else {
      const atalar: string[] = [];
      for (let k = ustKlasor(yol); k !== ""; k = ustKlasor(k)) atalar.unshift(k);
      this.guncelle({ filtre: "" });
      if (!this.g.klasorler.has("")) void this.klasorOku(p.ad, "");
      for (const k of atalar) if (!this.g.klasorler.has(k)) void this.klasorOku(p.ad, k);
      this.guncelle({ acik: new Set([...this.g.acik, ...atalar]) });
    }
    this.guncelle({ secim: new Set([yol]), capa: yol, kaydir: { yol, n: 1 } });
  }
}
