// The Git settings window's state apart from its view: the project list and the selection, the selected project's
// branch lists, its remote work (test, fetch, pull), branch switches and new branches, the deletion and the form's
// save. The calls and the window's hand-outs come in; the view subscribes and draws.
import {
  gitBaglantiTestEt,
  gitDalBilgisi,
  gitDalBilgisiYenile,
  gitDalDegistir,
  gitDalOlustur,
  gitDalUzaktanGetir,
  gitDurumOzet,
  gitKlasorAc,
  gitProjeSil,
  gitPull,
} from "../../cagri/sarmalayicilar";
import { arayuzMetin } from "../../dil/metin";
import { DurumKaynagi } from "../../ortak/durum-kaynagi";
import { gitHataSatiri, gitHatasi, pullSonucMetni, type GitHatasi } from "../hata";
import { ozetOku } from "../model";

export interface Proje {
  ad: string;
  baglanti: string;
  klasor_yolu: string;
  remote_url: string | null;
  auth: unknown;
  [alan: string]: unknown;
}

export function projeleriOku(l: readonly unknown[]): Proje[] {
  const s: Proje[] = [];
  for (const x of l) {
    if (typeof x !== "object" || x === null) continue;
    const p = x as Record<string, unknown>;
    if (typeof p.ad !== "string" || !p.ad) continue;
    s.push({
      ...p,
      ad: p.ad,
      baglanti: typeof p.baglanti === "string" ? p.baglanti : "",
      klasor_yolu: typeof p.klasor_yolu === "string" ? p.klasor_yolu : "",
      remote_url: typeof p.remote_url === "string" && p.remote_url ? p.remote_url : null,
      auth: p.auth,
    });
  }
  return s;
}

export interface Dallar {
  aktif: string;
  dallar: string[];
  uzak: string[];
}

export function dallariOku(x: unknown): Dallar {
  const d = (typeof x === "object" && x !== null ? x : {}) as Record<string, unknown>;
  const liste = (v: unknown) => (Array.isArray(v) ? v.filter((s): s is string => typeof s === "string") : []);
  return { aktif: typeof d.aktif === "string" ? d.aktif : "", dallar: liste(d.dallar), uzak: liste(d.yalniz_uzak_dallar) };
}

const BOS_DALLAR: Dallar = { aktif: "", dallar: [], uzak: [] };

export type Mesgul = "test" | "fetch" | "pull" | "dal" | "sil";

// The wrapped form of a failure for the banner: the wrapping text around the explanation, the rest kept.
const sarili = (anahtar: string, e: unknown): GitHatasi => {
  const h = gitHatasi(e);
  return { ...h, mesaj: arayuzMetin(anahtar, h.mesaj) };
};

export interface GitAyarCagrilari {
  gitBaglantiTestEt(ad: string): Promise<unknown>;
  gitDalBilgisi(ad: string): Promise<unknown>;
  gitDalBilgisiYenile(ad: string): Promise<unknown>;
  gitDalDegistir(ad: string, dal: string): Promise<unknown>;
  gitDalOlustur(ad: string, dal: string): Promise<unknown>;
  gitDalUzaktanGetir(ad: string, dal: string): Promise<unknown>;
  gitDurumOzet(ad: string): Promise<unknown>;
  gitKlasorAc(ad: string): Promise<unknown>;
  gitProjeSil(ad: string): Promise<unknown>;
  gitPull(ad: string): Promise<unknown>;
}

export const GIT_AYAR_CAGRILARI: GitAyarCagrilari = {
  gitBaglantiTestEt,
  gitDalBilgisi,
  gitDalBilgisiYenile,
  gitDalDegistir,
  gitDalOlustur,
  gitDalUzaktanGetir,
  gitDurumOzet,
  gitKlasorAc,
  gitProjeSil,
  gitPull,
};

// The window's side, read afresh at every use.
export interface GitAyarOrtami {
  onProjeler(liste: unknown[]): void;
  onDurumTazele(projeAd: string): void;
  onMesaj(metin: string): void;
}

export interface GitAyarDurumu {
  projeler: Proje[];
  secili: string | null;
  form: { duzenlenen: string | null } | null;
  dallar: Dallar;
  secilenDal: string | null;
  yeniDal: string | null;
  mesgul: Partial<Record<Mesgul, boolean>>;
  bant: GitHatasi | null;
  silOnay: boolean;
}

export class GitAyarDenetcisi extends DurumKaynagi<GitAyarDurumu> {
  constructor(
    private readonly c: GitAyarCagrilari,
    private readonly o: () => GitAyarOrtami,
    projeler: readonly unknown[],
    baslangicProje: string | null,
  ) {
    const l = projeleriOku(projeler);
    super({
      projeler: l,
      secili: l.length === 0 ? null : l.some((p) => p.ad === baslangicProje) ? baslangicProje : l[0]!.ad,
      // With no projects the form opens at once.
      form: l.length === 0 ? { duzenlenen: null } : null,
      dallar: BOS_DALLAR,
      secilenDal: null,
      yeniDal: null,
      mesgul: {},
      bant: null,
      silOnay: false,
    });
  }

  // Answers that come back after the selection moved on are dropped.
  private guncel(ad: string): boolean {
    return this.g.secili === ad;
  }

  private isle(m: Mesgul, acik: boolean): void {
    this.guncelle({ mesgul: { ...this.g.mesgul, [m]: acik } });
  }

  // The selected project's lines start afresh: its branches are fetched and read.
  private seciliBasla(): void {
    this.guncelle({ dallar: BOS_DALLAR, secilenDal: null, bant: null });
    if (this.g.secili) this.dallariYenile(this.g.secili, true);
  }

  // The first selection's branches; the view calls it once it is shown.
  basla(): void {
    this.seciliBasla();
  }

  sec(ad: string | null): void {
    if (ad === this.g.secili) return;
    this.guncelle({ secili: ad });
    this.seciliBasla();
  }

  formAc(duzenlenen: string | null): void {
    this.guncelle({ form: { duzenlenen } });
  }
  formKapat(): void {
    this.guncelle({ form: null });
  }
  bantKapat(): void {
    this.guncelle({ bant: null });
  }
  silSor(acik: boolean): void {
    this.guncelle({ silOnay: acik });
  }
  dalSec(dal: string): void {
    this.guncelle({ secilenDal: dal });
  }
  yeniDalAcKapa(): void {
    this.guncelle({ yeniDal: this.g.yeniDal === null ? "" : null });
  }
  yeniDalYaz(ad: string): void {
    this.guncelle({ yeniDal: ad });
  }

  dallariYenile(ad: string, getirerek: boolean): void {
    (getirerek ? this.c.gitDalBilgisiYenile(ad) : this.c.gitDalBilgisi(ad)).then(
      (d) => {
        if (!this.guncel(ad)) return;
        this.guncelle({ dallar: dallariOku(d) });
        // The lists are those of the last fetch; a fetch that failed says so rather than passing for fresh lists.
        const fh = typeof d === "object" && d !== null ? (d as { fetch_hata?: unknown }).fetch_hata : null;
        if (typeof fh === "string" && fh !== "") this.guncelle({ bant: sarili("git.ayar-fetch-hata", fh) });
      },
      (e: unknown) => this.guncel(ad) && this.guncelle({ bant: gitHatasi(e) }),
    );
  }

  private listeDegisti(l: unknown[]): void {
    this.guncelle({ projeler: projeleriOku(l) });
    this.o().onProjeler(l);
  }

  test(p: Proje): void {
    this.isle("test", true);
    this.c
      .gitBaglantiTestEt(p.ad)
      .then(
        () => this.o().onMesaj(arayuzMetin("git.ayar-test-basarili")),
        (e: unknown) => this.guncel(p.ad) && this.guncelle({ bant: sarili("git.ayar-test-basarisiz", e) }),
      )
      .finally(() => this.isle("test", false));
  }

  fetch(p: Proje): void {
    this.isle("fetch", true);
    this.c
      .gitDurumOzet(p.ad)
      .then(
        (x) => {
          const oz = ozetOku(x);
          if (oz?.fetch_hata) {
            if (this.guncel(p.ad)) this.guncelle({ bant: sarili("git.ayar-fetch-hata", oz.fetch_hata) });
          } else this.o().onMesaj(arayuzMetin("git.ayar-fetch-sonuc", oz?.ileride ?? 0, oz?.geride ?? 0));
          this.o().onDurumTazele(p.ad);
          this.dallariYenile(p.ad, true);
        },
        (e: unknown) => this.guncel(p.ad) && this.guncelle({ bant: sarili("git.ayar-fetch-hata", e) }),
      )
      .finally(() => this.isle("fetch", false));
  }

  pull(p: Proje): void {
    this.isle("pull", true);
    this.c
      .gitPull(p.ad)
      .then(
        (r) => {
          this.o().onMesaj(pullSonucMetni(r));
          this.o().onDurumTazele(p.ad);
        },
        (e: unknown) => this.guncel(p.ad) && this.guncelle({ bant: sarili("git.ayar-pull-hata", e) }),
      )
      .finally(() => this.isle("pull", false));
  }

  klasorAc(p: Proje): void {
    this.c.gitKlasorAc(p.ad).catch((e: unknown) => this.o().onMesaj(gitHataSatiri(gitHatasi(e))));
  }

  dalGec(p: Proje, dal: string): void {
    const { dallar } = this.g;
    const uzak = dallar.uzak.includes(dal) && !dallar.dallar.includes(dal);
    this.isle("dal", true);
    (uzak ? this.c.gitDalUzaktanGetir(p.ad, dal) : this.c.gitDalDegistir(p.ad, dal))
      .then(
        () => {
          this.o().onDurumTazele(p.ad);
          this.guncelle({ secilenDal: null });
          this.dallariYenile(p.ad, false);
        },
        (e: unknown) => {
          if (!this.guncel(p.ad)) return;
          const h = gitHatasi(e);
          this.guncelle({ bant: { ...h, mesaj: arayuzMetin("git.dal-gecilemedi", dal, h.mesaj) }, secilenDal: null });
          this.dallariYenile(p.ad, false);
        },
      )
      .finally(() => this.isle("dal", false));
  }

  dalOlustur(p: Proje, ad: string): void {
    this.isle("dal", true);
    this.c
      .gitDalOlustur(p.ad, ad.trim())
      .then(
        () => {
          this.guncelle({ yeniDal: null });
          this.o().onDurumTazele(p.ad);
          this.dallariYenile(p.ad, false);
        },
        (e: unknown) => this.guncel(p.ad) && this.guncelle({ bant: gitHatasi(e) }),
      )
      .finally(() => this.isle("dal", false));
  }

  sil(p: Proje): void {
    this.guncelle({ silOnay: false });
    this.isle("sil", true);
    this.c
      .gitProjeSil(p.ad)
      .then(
        (l) => {
          const liste = Array.isArray(l) ? l : [];
          this.listeDegisti(liste);
          if (this.g.secili === p.ad) this.sec(projeleriOku(liste)[0]?.ad ?? null);
        },
        (e: unknown) => this.o().onMesaj(gitHataSatiri(gitHatasi(e))),
      )
      .finally(() => this.isle("sil", false));
  }

  kaydedildi(l: unknown[], ad: string): void {
    this.listeDegisti(l);
    // Another project's branches are read once it is selected; the edited one may have a new remote, so its
    // branches are fetched again from what was saved.
    if (this.g.secili === ad) this.dallariYenile(ad, true);
    this.sec(ad);
    this.guncelle({ form: null });
    this.o().onDurumTazele(ad);
  }
}
