// The Git tab apart from its view: one project's status list, its conflict rows with the database, the branch,
// the chosen file's diff, the commit message, what is running, the error strip, the identity and confirmation
// dialogs, and stage, commit, push, pull, fetch, revert and sync. The calls come in through `SayfaCagrilari`; the
// view subscribes, draws, and tells it of the project, the main window's summaries, targets and focus.
import { arayuzMetin } from "../dil/metin";
import { DurumKaynagi } from "../ortak/durum-kaynagi";
import type { OnayDugmesi } from "../ortak/OnayDiyalogu";
import { fetchHatasiMetni, gitHataSatiri, gitHatasi, hataNormal, pullSonucMetni, type GitHatasi } from "./hata";
import {
  degisiklikSayisi,
  durumListesiOku,
  durumSatirlariOku,
  filtreNormal,
  filtreUyar,
  izlenenListesiOku,
  izlenenTipSayilari,
  KIMLIK_EKSIK,
  objeAnahtari,
  objeYolu,
  odakKarari,
  yoldanObje,
  type DosyaDurumu,
  type DurumDosyasi,
  type DurumOzeti,
  type GitProjeKaydi,
  type IzlenenDurumSatiri,
} from "./model";

export type GitMesaji = (metin: string, tur?: "hata" | "uyari" | "bilgi" | "durum") => void;

export interface SayfaCagrilari {
  durum(proje: string): Promise<unknown>;
  durumDetay(proje: string): Promise<unknown>;
  izlenenListesi(proje: string): Promise<unknown>;
  dalBilgisi(proje: string): Promise<unknown>;
  diff(proje: string, yol: string): Promise<unknown>;
  kaynakGetirTaze(baglanti: string | null, owner: string, tip: string, ad: string): Promise<unknown>;
  projeSenkronla(proje: string): Promise<unknown>;
  stage(proje: string, yollar: string[]): Promise<unknown>;
  unstage(proje: string, yollar: string[]): Promise<unknown>;
  commit(proje: string, yollar: string[], mesaj: string): Promise<unknown>;
  push(proje: string): Promise<unknown>;
  pull(proje: string): Promise<unknown>;
  kimlikAyarla(proje: string, ad: string, eposta: string): Promise<unknown>;
  dosyaGeriAl(proje: string, yol: string): Promise<unknown>;
  ayarlariAc(proje: string | null): Promise<unknown>;
  izlenenYoneticisiAc(proje: string, baglanti: string | null): Promise<unknown>;
}

export interface SayfaKancalari {
  cagri: SayfaCagrilari;
  mesaj: GitMesaji;
  // Asks the core for a fresh summary (with its fetch); resolves once the main window holds it.
  ozetTazele(proje: string): Promise<DurumOzeti | null>;
  // The tab is shown and the window is not hidden: only then does focus read again.
  gorunur(): boolean;
  simdi?: () => number;
}

export interface Secim {
  yol: string;
  durum: DosyaDurumu | null;
  // Compares HEAD with the database's current source (a conflict row).
  vt: boolean;
  eski: string;
  yeni: string;
}

export interface Onay {
  baslik?: string;
  mesaj: string;
  dugmeler: OnayDugmesi[];
}

export type Eylem = "senkron" | "commit" | "push" | "pull" | "fetch" | "stage" | "revert" | "kimlik";

export interface SayfaDurumu {
  liste: DurumDosyasi[];
  listeYukleniyor: boolean;
  listeHata: string | null;
  satirlar: IzlenenDurumSatiri[];
  satirYukleniyor: boolean;
  satirHata: string | null;
  ddlZamanlari: ReadonlyMap<string, string | null>;
  dal: string | null;
  secim: Secim | null;
  filtre: string;
  degisenAcik: boolean;
  stagedAcik: boolean;
  izlenenAcik: boolean;
  commitMesaji: string;
  mesgul: Partial<Record<Eylem, boolean>>;
  bant: GitHatasi | null;
  kimlik: { ad: string; eposta: string; push: boolean } | null;
  onay: Onay | null;
  fetchGuncel: boolean;
}

const BOS: SayfaDurumu = {
  liste: [],
  listeYukleniyor: false,
  listeHata: null,
  satirlar: [],
  satirYukleniyor: false,
  satirHata: null,
  ddlZamanlari: new Map(),
  dal: null,
  secim: null,
  filtre: "",
  degisenAcik: true,
  stagedAcik: true,
  izlenenAcik: true,
  commitMesaji: "",
  mesgul: {},
  bant: null,
  kimlik: null,
  onay: null,
  fetchGuncel: false,
};

const nesneMi = (x: unknown): x is Record<string, unknown> => typeof x === "object" && x !== null;

export class GitSayfasiDenetcisi extends DurumKaynagi<SayfaDurumu> {
  // The project the view shows now: a reply for another one is dropped.
  proje: GitProjeKaydi | null = null;
  // The latest request of each read: older replies are dropped.
  private listeNo = 0;
  private satirNo = 0;
  // A file to open once the list holds it (a target from elsewhere).
  private hedefYol: string | null = null;
  private sonOdak = 0;
  private sonOzetOdak = 0;

  constructor(private readonly k: SayfaKancalari) {
    super(BOS);
  }

  private guncel = (p: string) => this.proje?.ad === p;

  hataGoster = (e: unknown, sar?: (m: string) => string): void => {
    const h = gitHatasi(e);
    const g = sar ? { ...h, mesaj: sar(h.mesaj) } : h;
    this.guncelle({ bant: g });
    this.k.mesaj(gitHataSatiri(g), "hata");
  };

  // ---- the view's choices ----
  filtreAyarla = (filtre: string): void => this.guncelle({ filtre });
  bolumDegistir(bolum: "degisenAcik" | "stagedAcik" | "izlenenAcik"): void {
    this.guncelle({ [bolum]: !this.g[bolum] });
  }
  commitMesajiAyarla(commitMesaji: string): void {
    this.guncelle({ commitMesaji });
  }
  kimlikYaz(ad: string, eposta: string): void {
    if (this.g.kimlik) this.guncelle({ kimlik: { ...this.g.kimlik, ad, eposta } });
  }
  kimlikKapat(): void {
    this.guncelle({ kimlik: null });
  }
  onayKapat(): void {
    this.guncelle({ onay: null });
  }
  bantKapat(): void {
    this.guncelle({ bant: null });
  }

  private basla(e: Eylem): void {
    this.guncelle({ bant: null, mesgul: { ...this.g.mesgul, [e]: true } });
  }
  private bitir(e: Eylem): void {
    this.guncelle({ mesgul: { ...this.g.mesgul, [e]: false } });
  }

  // ---- reads ----
  async diffAc(p: string, yol: string, durum: DosyaDurumu | null, vt: boolean, sessiz = false): Promise<void> {
    const baglanti = this.proje?.ad === p ? this.proje.baglanti : null;
    try {
      const d = (await this.k.cagri.diff(p, yol)) as { eski?: unknown; yeni?: unknown } | null | undefined;
      const eski = typeof d?.eski === "string" ? d.eski : "";
      let yeni = typeof d?.yeni === "string" ? d.yeni : "";
      if (vt) {
        const ob = yoldanObje(yol);
        if (!ob) return;
        const kaynak = (await this.k.cagri.kaynakGetirTaze(baglanti ?? null, ob.owner, ob.tip, ob.ad)) as { icerik?: unknown } | null | undefined;
        yeni = typeof kaynak?.icerik === "string" ? kaynak.icerik : "";
      }
      if (!this.guncel(p)) return;
      // A silent refresh only touches the diff it was made for.
      const s = this.g.secim;
      if (sessiz && (s?.yol !== yol || s.vt !== vt)) return;
      this.guncelle({ secim: { yol, durum, vt, eski, yeni } });
    } catch (e) {
      if (sessiz || !this.guncel(p)) return;
      this.hataGoster(e);
    }
  }

  listeOku(p: string, sessiz: boolean): Promise<void> {
    const n = ++this.listeNo;
    if (!sessiz) this.guncelle({ listeYukleniyor: true });
    return this.k.cagri.durum(p).then(
      (x) => {
        if (n !== this.listeNo || !this.guncel(p)) return;
        const l = durumListesiOku(x);
        this.guncelle({ liste: l, listeHata: null, listeYukleniyor: false });
        const s = this.g.secim;
        if (s && !s.vt) {
          const d = l.find((f) => f.yol === s.yol);
          if (d) void this.diffAc(p, s.yol, d.durum, false, true);
          else this.guncelle({ secim: null });
        }
        const h = this.hedefYol;
        if (h !== null) {
          const d = l.find((f) => f.yol === h);
          if (d) {
            this.hedefYol = null;
            void this.diffAc(p, d.yol, d.durum, false);
          }
        }
      },
      (e: unknown) => {
        if (n !== this.listeNo || !this.guncel(p)) return;
        this.guncelle({ liste: [], listeHata: hataNormal(e), listeYukleniyor: false });
      },
    );
  }

  dalOku(p: string): void {
    this.k.cagri.dalBilgisi(p).then(
      (b) => {
        if (this.guncel(p)) this.guncelle({ dal: nesneMi(b) && typeof b.aktif === "string" ? b.aktif : null });
      },
      () => {},
    );
  }

  satirlariOku(p: string): Promise<void> {
    const n = ++this.satirNo;
    this.guncelle({ satirYukleniyor: true });
    return this.k.cagri.durumDetay(p).then(
      (x) => {
        if (n !== this.satirNo || !this.guncel(p)) return;
        this.guncelle({ satirlar: durumSatirlariOku(x), satirHata: null, satirYukleniyor: false });
        this.k.cagri.izlenenListesi(p).then(
          (l) => {
            if (!this.guncel(p)) return;
            const m = new Map<string, string | null>();
            for (const t of izlenenListesiOku(l)) m.set(objeAnahtari(t), typeof t.last_ddl_time === "string" ? t.last_ddl_time : null);
            this.guncelle({ ddlZamanlari: m });
          },
          () => {},
        );
      },
      (e: unknown) => {
        if (n !== this.satirNo || !this.guncel(p)) return;
        this.guncelle({ satirlar: [], satirHata: hataNormal(e), satirYukleniyor: false });
      },
    );
  }

  private ozetIste(p: string): Promise<DurumOzeti | null> {
    return this.k.ozetTazele(p).catch(() => null);
  }

  // A change of project, of its folder or of its remote starts afresh.
  projeDegisti(): void {
    this.guncelle({
      liste: [],
      listeHata: null,
      satirlar: [],
      satirHata: null,
      ddlZamanlari: new Map(),
      dal: null,
      secim: null,
      filtre: "",
      commitMesaji: "",
      mesgul: {},
      bant: null,
      kimlik: null,
      fetchGuncel: false,
    });
    const p = this.proje?.ad;
    if (!p) return;
    void this.listeOku(p, false);
    this.dalOku(p);
    void this.satirlariOku(p);
    void this.ozetIste(p);
  }

  // A new summary from the main window: reread quietly.
  ozetGeldi(): void {
    const p = this.proje?.ad;
    if (!p) return;
    void this.listeOku(p, true);
    void this.satirlariOku(p);
  }

  // The settings window closed: the branch and the list again.
  ayarlarKapandi(): void {
    const p = this.proje?.ad;
    if (!p) return;
    this.guncelle({ bant: null });
    this.dalOku(p);
    void this.listeOku(p, true);
  }

  // A target from elsewhere: its file's diff opens once the list of its project holds it; `okunsun` reads that
  // list now (the project is the one shown), else the project change will.
  hedefAl(yol: string | null, proje: string, okunsun: boolean): void {
    this.hedefYol = yol;
    if (okunsun) void this.listeOku(proje, true);
  }

  // Focus and visibility: a quiet reread at most every 3 s, the summary with its fetch at most every 30 s.
  odakTazele = (): void => {
    const p = this.proje?.ad;
    if (!p || !this.k.gorunur()) return;
    const simdi = (this.k.simdi ?? Date.now)();
    const karar = odakKarari(simdi, this.sonOdak, this.sonOzetOdak);
    if (!karar.oku) return;
    this.sonOdak = simdi;
    void this.listeOku(p, true);
    this.dalOku(p);
    if (karar.ozet) {
      this.sonOzetOdak = simdi;
      void this.ozetIste(p);
    }
  };

  // ---- actions ----
  private stagedYollari = (): string[] => this.g.liste.filter((d) => d.staged).map((d) => d.yol);

  senkronla = async (): Promise<void> => {
    if (!this.proje || this.g.mesgul.senkron) return;
    const p = this.proje.ad;
    this.basla("senkron");
    try {
      const r = await this.k.cagri.projeSenkronla(p);
      if (!this.guncel(p)) return;
      this.k.mesaj(arayuzMetin("git.senkron-sonuc", nesneMi(r) ? Number(r.yazilan ?? 0) : 0), "bilgi");
      void this.listeOku(p, true);
      void this.satirlariOku(p);
      void this.ozetIste(p);
    } catch (e) {
      if (!this.guncel(p)) return;
      this.hataGoster(e);
      void this.listeOku(p, true);
    } finally {
      this.bitir("senkron");
    }
  };

  async stageDegistir(yollar: string[], stage: boolean): Promise<void> {
    if (!this.proje || yollar.length === 0) return;
    const p = this.proje.ad;
    this.basla("stage");
    try {
      await (stage ? this.k.cagri.stage(p, yollar) : this.k.cagri.unstage(p, yollar));
    } catch (e) {
      if (this.guncel(p)) this.hataGoster(e);
    } finally {
      this.bitir("stage");
      if (this.guncel(p)) void this.listeOku(p, true);
    }
  }

  // The message and the files are taken when the commit starts, so a retry after the identity dialog commits
  // the same.
  async commitYap(push: boolean, mesaj = this.g.commitMesaji.trim(), dosyalar = this.stagedYollari()): Promise<void> {
    if (!this.proje || dosyalar.length === 0 || !mesaj) return;
    const p = this.proje.ad;
    this.basla("commit");
    try {
      await this.k.cagri.commit(p, dosyalar, mesaj);
    } catch (e) {
      this.bitir("commit");
      if (!this.guncel(p)) return;
      if (hataNormal(e).includes(KIMLIK_EKSIK)) {
        const k = this.g.kimlik;
        this.guncelle({ kimlik: { ad: k?.ad ?? "", eposta: k?.eposta ?? "", push } });
        return;
      }
      this.hataGoster(e);
      return;
    }
    if (!this.guncel(p)) return this.bitir("commit");
    this.guncelle({ commitMesaji: "", secim: null });
    void this.listeOku(p, true);
    if (!push) {
      this.bitir("commit");
      this.k.mesaj(arayuzMetin("git.commit-sonuc"), "bilgi");
      void this.ozetIste(p);
      return;
    }
    await this.ozetIste(p);
    try {
      await this.k.cagri.push(p);
      if (this.guncel(p)) this.k.mesaj(arayuzMetin("git.commit-push-sonuc"), "bilgi");
    } catch (e) {
      if (this.guncel(p)) {
        this.k.mesaj(arayuzMetin("git.commit-sonuc"), "bilgi");
        this.hataGoster(e);
      }
    } finally {
      this.bitir("commit");
      void this.ozetIste(p);
    }
  }

  async kimlikKaydet(): Promise<void> {
    const kimlik = this.g.kimlik;
    if (!this.proje || !kimlik) return;
    const p = this.proje.ad;
    const { ad, eposta, push } = kimlik;
    this.basla("kimlik");
    try {
      await this.k.cagri.kimlikAyarla(p, ad.trim(), eposta.trim());
    } catch (e) {
      this.bitir("kimlik");
      if (this.guncel(p)) this.hataGoster(e);
      return;
    }
    this.bitir("kimlik");
    this.guncelle({ kimlik: null });
    await this.commitYap(push);
  }

  async pushYap(): Promise<void> {
    if (!this.proje) return;
    const p = this.proje.ad;
    this.basla("push");
    try {
      await this.k.cagri.push(p);
      if (!this.guncel(p)) return;
      this.k.mesaj(arayuzMetin("git.push-sonuc"), "bilgi");
      void this.ozetIste(p);
    } catch (e) {
      if (this.guncel(p)) this.hataGoster(e);
    } finally {
      this.bitir("push");
    }
  }

  pullYap = async (): Promise<void> => {
    if (!this.proje) return;
    const p = this.proje.ad;
    this.basla("pull");
    try {
      const r = await this.k.cagri.pull(p);
      if (!this.guncel(p)) return;
      this.k.mesaj(
        pullSonucMetni(r),
        "bilgi",
      );
      void this.listeOku(p, true);
      void this.ozetIste(p);
    } catch (e) {
      if (this.guncel(p)) this.hataGoster(e, (m) => arayuzMetin("git.ayar-pull-hata", m));
    } finally {
      this.bitir("pull");
    }
  };

  fetchYap = async (): Promise<void> => {
    if (!this.proje) return;
    const p = this.proje.ad;
    this.basla("fetch");
    this.guncelle({ fetchGuncel: false });
    this.dalOku(p);
    const oz = await this.ozetIste(p);
    this.bitir("fetch");
    if (!this.guncel(p)) return;
    if (oz?.fetch_hata) {
      this.k.mesaj(arayuzMetin("git.g1-fetch-mesaj", gitHataSatiri(fetchHatasiMetni(oz.fetch_hata))), "uyari");
    } else if ((oz?.ileride ?? 0) > 0 || (oz?.geride ?? 0) > 0) {
      this.k.mesaj(arayuzMetin("git.ayar-fetch-sonuc", oz?.ileride ?? 0, oz?.geride ?? 0), "bilgi");
    } else {
      this.guncelle({ fetchGuncel: true });
      this.k.mesaj(arayuzMetin("git.g1-fetch-guncel"), "bilgi");
    }
  };

  yenile = (): void => {
    if (!this.proje) return;
    const p = this.proje.ad;
    this.guncelle({ fetchGuncel: false });
    this.dalOku(p);
    void this.satirlariOku(p);
    void this.listeOku(p, true);
    void this.ozetIste(p);
  };

  geriAl(d: { yol: string; durum: DosyaDurumu | null }): void {
    if (!this.proje) return;
    const p = this.proje.ad;
    const yeni = d.durum === "yeni";
    this.guncelle({
      onay: {
        baslik: arayuzMetin("git.revert-onay-baslik"),
        mesaj: `${d.yol}\n\n${arayuzMetin(yeni ? "git.g1-revert-yeni-onay" : "git.diff-revert-onay")}`,
        dugmeler: [
          {
            etiket: arayuzMetin(yeni ? "git.g1-revert-yeni-buton" : "git.diff-revert"),
            tur: "tehlike",
            yap: () => {
              this.onayKapat();
              this.basla("revert");
              this.k.cagri.dosyaGeriAl(p, d.yol).then(
                () => {
                  this.bitir("revert");
                  if (!this.guncel(p)) return;
                  this.k.mesaj(arayuzMetin("git.diff-revert-sonuc"), "bilgi");
                  if (this.g.secim?.yol === d.yol) this.guncelle({ secim: null });
                  void this.listeOku(p, true);
                  void this.ozetIste(p);
                },
                (e: unknown) => {
                  this.bitir("revert");
                  if (this.guncel(p)) this.hataGoster(e);
                },
              );
            },
          },
        ],
      },
    });
  }

  pushSor = (): void =>
    this.guncelle({
      onay: {
        baslik: arayuzMetin("git.push-onay-baslik"),
        mesaj: arayuzMetin("git.push-onay"),
        dugmeler: [
          {
            etiket: arayuzMetin("git.push-buton"),
            tur: "birincil",
            yap: () => {
              this.onayKapat();
              void this.pushYap();
            },
          },
        ],
      },
    });

  commitPushSor = (): void => {
    if (!this.proje) return;
    this.guncelle({
      onay: {
        baslik: arayuzMetin("git.g1-commit-push-onay-baslik"),
        mesaj: arayuzMetin("git.g1-commit-push-onay", this.stagedYollari().length, this.proje.ad),
        dugmeler: [
          {
            etiket: arayuzMetin("git.commit-push-buton"),
            tur: "birincil",
            yap: () => {
              this.onayKapat();
              void this.commitYap(true);
            },
          },
        ],
      },
    });
  };

  ayarlariAc = (): void => {
    this.k.cagri.ayarlariAc(this.proje?.ad ?? null).catch((e: unknown) => this.hataGoster(e));
  };

  izlenenYonet = (): void => {
    if (!this.proje) return;
    this.k.cagri.izlenenYoneticisiAc(this.proje.ad, this.proje.baglanti).catch((e: unknown) => this.hataGoster(e));
  };
}

export const satirYolu = (s: IzlenenDurumSatiri): string => (typeof s.yol === "string" ? s.yol : objeYolu(s));

// What the view draws from the state, the project and the main window's summary: the two lists and their
// filtered parts, the conflicts, which buttons are open and why not, and what the chosen file is.
export function sayfaGorunumu(g: SayfaDurumu, proje: GitProjeKaydi, ozet: DurumOzeti | null) {
  const catismalar = g.satirlar.filter((s) => s.durum === "catisma");
  const catismaYollari = new Set(catismalar.map(satirYolu));
  const degisenler = g.liste.filter((f) => !f.staged);
  const stagedler = g.liste.filter((f) => f.staged);
  const suzuluyor = filtreNormal(g.filtre) !== "";
  const remoteVar = !!proje.remote_url;
  const pushKapali = !remoteVar || !!g.mesgul.push || (!ozet?.fetch_hata && (ozet?.ileride ?? 0) === 0);
  const remoteIpucu = remoteVar ? undefined : arayuzMetin("git.push-remote-yok");
  const secim = g.secim;
  const secimObjesi = secim ? yoldanObje(secim.yol) : null;
  // The database's last DDL time of the chosen object: this session's sync first, then the project's record.
  const sonDdl = (): string => {
    if (!secimObjesi) return arayuzMetin("git.g1-izlenmiyor");
    const k = objeAnahtari(secimObjesi);
    if (g.ddlZamanlari.has(k)) return g.ddlZamanlari.get(k) ?? arayuzMetin("git.g1-son-db-yok");
    const t = proje.tracked_objects.find((x) => objeAnahtari(x) === k);
    if (!t) return arayuzMetin("git.g1-izlenmiyor");
    return typeof t.last_ddl_time === "string" ? t.last_ddl_time : arayuzMetin("git.g1-son-db-yok");
  };
  const tipSayilari = izlenenTipSayilari(proje.tracked_objects);
  return {
    catismalar,
    catismaYollari,
    degisenler,
    stagedler,
    gorunenDegisen: degisenler.filter((f) => filtreUyar(f.yol, g.filtre)),
    gorunenStaged: stagedler.filter((f) => filtreUyar(f.yol, g.filtre)),
    // A section's count: shown and total while a filter is on.
    sayac: (gorunen: number, toplam: number) => (suzuluyor ? `${gorunen}/${toplam}` : String(toplam)),
    remoteVar,
    sayi: degisiklikSayisi({ hata: g.listeHata, yukleniyor: g.listeYukleniyor, liste: g.liste, ozet }),
    pushKapali,
    remoteIpucu,
    pushIpucu: !remoteVar ? remoteIpucu : pushKapali && !g.mesgul.push ? arayuzMetin("git.g1-push-yok") : undefined,
    commitHazir: stagedler.length > 0 && g.commitMesaji.trim() !== "" && !g.mesgul.commit && !g.mesgul.kimlik,
    secimObjesi,
    secimCatisma: secim ? catismaYollari.has(secim.yol) : false,
    secimDosyasi: secim && !secim.vt ? g.liste.find((f) => f.yol === secim.yol) : undefined,
    sonDdl,
    tipSayilari,
    izlenenToplam: tipSayilari.reduce((t, [, n]) => t + n, 0),
  };
}

export type SayfaGorunumu = ReturnType<typeof sayfaGorunumu>;
