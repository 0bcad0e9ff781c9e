// The export wizard apart from its view: the settings being edited and the step shown, the opening (schemas,
// profiles, the automatic profile), the scope's count, the output folder's runs, the resume offer, the DDL preview,
// profiles, the start with its folder and conflict questions, and the run followed while its progress shows. What
// waits for a quiet moment waits here; the calls come in through `ExportCagrilari`. The view subscribes and draws.
import {
  exportBaslat,
  exportCakisma,
  exportDdlOnizleme,
  exportDevamBilgisi,
  exportDizinSec,
  exportDuraklat,
  exportDurum,
  exportIptal,
  exportKlasorAc,
  exportKosuSil,
  exportKosular,
  exportProfilKaydet,
  exportProfilSil,
  exportProfiller,
  exportSayim,
  exportSemalar,
} from "../cagri/sarmalayicilar";
import { arayuzMetin, sayiMetni } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import { DurumKaynagi } from "../ortak/durum-kaynagi";
import { kapsamKalipHatasi, normallestir, onSecimliAyarlar, type ExportAyarlari, type Kapsam, type OnSecim } from "./ayarlar";
import type { FormBolumu } from "./form";
import { ilerlemeOku, type Ilerleme } from "./ilerleme";
import {
  acilisAyarlari,
  baslatmaAkisi,
  devamOku,
  DEVAM_BEKLEME_MS,
  DURUM_ARALIK_MS,
  IstekSayaci,
  kosularOku,
  kosuSilHataMetni,
  listelenenProfiller,
  ONIZLEME_BEKLEME_MS,
  OTOMATIK_PROFIL_BEKLEME_MS,
  otomatikProfilAdi,
  profillerOku,
  SAYIM_BEKLEME_MS,
  sayimOku,
  semalarOku,
  sessizlikSonra,
  type CakismaBilgisi,
  type DevamBilgisi,
  type KosuOzeti,
  type Profil,
  type SayimSonucu,
  type Sema,
} from "./sihirbaz";

export const ADIMLAR = ["kapsam", "ddl", "veri", "cikti", "profil", "kosular", "ozet"] as const;
export type Adim = (typeof ADIMLAR)[number];

export const artiEksi = (b: unknown) => (b === true ? "+" : "−");
export const sayiVeya = (n: number | undefined) => (n === undefined ? "…" : sayiMetni(n));

export interface ExportCagrilari {
  semalar(baglanti: string): Promise<unknown>;
  profiller(): Promise<unknown>;
  profilKaydet(p: Profil): Promise<unknown>;
  profilSil(ad: string): Promise<unknown>;
  sayim(baglanti: string, kapsam: Kapsam): Promise<unknown>;
  kosular(dizin: string): Promise<unknown>;
  kosuSil(dizin: string): Promise<unknown>;
  devamBilgisi(baglanti: string, ayarlar: ExportAyarlari): Promise<unknown>;
  durum(): Promise<unknown>;
  ddlOnizleme(baglanti: string, ayarlar: ExportAyarlari): Promise<unknown>;
  dizinSec(): Promise<unknown>;
  cakisma(baglanti: string, ayarlar: ExportAyarlari): Promise<unknown>;
  baslat(baglanti: string, ayarlar: ExportAyarlari, devamDizini: string | null): Promise<unknown>;
  duraklat(durum: boolean): Promise<unknown>;
  iptal(): Promise<unknown>;
  klasorAc(yol: string): Promise<unknown>;
}

export const EXPORT_CAGRILARI: ExportCagrilari = {
  semalar: exportSemalar,
  profiller: exportProfiller,
  profilKaydet: exportProfilKaydet,
  profilSil: exportProfilSil,
  sayim: exportSayim,
  kosular: exportKosular,
  kosuSil: exportKosuSil,
  devamBilgisi: exportDevamBilgisi,
  durum: exportDurum,
  ddlOnizleme: exportDdlOnizleme,
  dizinSec: exportDizinSec,
  cakisma: exportCakisma,
  baslat: exportBaslat,
  duraklat: exportDuraklat,
  iptal: exportIptal,
  klasorAc: exportKlasorAc,
};

export interface ExportOrtami {
  baglanti: string;
  onSecim: OnSecim | null;
  cagri: ExportCagrilari;
  mesaj(metin: string): void;
  kapat(): void;
}

export interface SihirbazDurumu {
  ayarlar: ExportAyarlari;
  // The opening's answers are in: until then nothing is counted or saved.
  hazir: boolean;
  adim: Adim;
  semalar: Sema[];
  sayim: SayimSonucu | null;
  sayimHata: string;
  profiller: Profil[];
  profilAdi: string;
  profilBagla: boolean;
  seciliProfil: string;
  // The run's last progress, and whether the progress view shows it.
  anlik: Ilerleme | null;
  ilerlemeAcik: boolean;
  hataListesi: boolean;
  devam: DevamBilgisi | null;
  basliyor: boolean;
  kosular: KosuOzeti[] | null;
  kosuYenile: number;
  silSorusu: string | null;
  kosuHatalari: string | null;
  iptalSorusu: boolean;
  // A start that found files of an earlier run: the question and the settings it was asked for.
  bekleyen: { bilgi: CakismaBilgisi; ayarlar: ExportAyarlari } | null;
  onizleme: { ddl: string; obje: string | null } | null;
  onizlemeHata: string;
  onizlemeYukleniyor: boolean;
}

// Work that follows a part of the state, as an effect follows its dependencies: run again, after the previous
// run's cleanup, whenever its key changes.
interface Tepki {
  anahtar(): string;
  calis(): (() => void) | void;
}

export class DisaAktarmaDenetcisi extends DurumKaynagi<SihirbazDurumu> {
  private canli = false;
  private readonly tepkiler: Tepki[];
  private sonAnahtarlar: (string | undefined)[] = [];
  private temizlikler: ((() => void) | void)[] = [];
  private izleniyor = false;
  private yeniden = false;
  // The settings the automatic profile holds, as JSON.
  private sonKaydedilen: string | null = null;
  private readonly sayimSayaci = new IstekSayaci();
  private readonly onizlemeSayaci = new IstekSayaci();
  private ilkOnizlemeAnahtari = "";
  // Each waits for its quiet period after the last change of what it follows.
  private readonly otomatikBekle = sessizlikSonra(OTOMATIK_PROFIL_BEKLEME_MS, () => {
    this.sonKaydedilen = this.ayarJson();
    this.otomatikKaydet(this.g.ayarlar);
  });
  private readonly sayimBekle = sessizlikSonra(SAYIM_BEKLEME_MS, () => this.say());
  private readonly devamBekle = sessizlikSonra(DEVAM_BEKLEME_MS, () => this.devamSor());
  private readonly onizlemeBekle = sessizlikSonra(ONIZLEME_BEKLEME_MS, () => this.onizlemeIste());
  // A resume answer counts while the settings and runs it was asked for stand.
  private devamNesli = 0;
  private baslatiliyor = false;
  private listelenenOnbellek: { kaynak: Profil[]; liste: Profil[] } | null = null;

  constructor(readonly o: ExportOrtami) {
    super({
      ayarlar: onSecimliAyarlar(o.onSecim),
      hazir: false,
      adim: "kapsam",
      semalar: [],
      sayim: null,
      sayimHata: "",
      profiller: [],
      profilAdi: "",
      profilBagla: true,
      seciliProfil: "",
      anlik: null,
      ilerlemeAcik: false,
      hataListesi: false,
      devam: null,
      basliyor: false,
      kosular: null,
      kosuYenile: 0,
      silSorusu: null,
      kosuHatalari: null,
      iptalSorusu: false,
      bekleyen: null,
      onizleme: null,
      onizlemeHata: "",
      onizlemeYukleniyor: false,
    });
    this.tepkiler = [
      { anahtar: () => JSON.stringify([this.g.hazir, this.ayarJson()]), calis: () => this.otomatikProfil() },
      { anahtar: () => JSON.stringify([this.g.hazir, this.g.ayarlar.kapsam]), calis: () => this.sayimIste() },
      { anahtar: () => JSON.stringify([this.dizin(), this.g.adim, this.kosuyor(), this.g.kosuYenile]), calis: () => this.kosulariIste() },
      { anahtar: () => JSON.stringify([this.g.hazir, this.ayarJson(), this.g.kosular, this.kosuyor()]), calis: () => this.devamIste() },
      { anahtar: () => String(this.g.ilerlemeAcik), calis: () => this.izlemeyiKur() },
      { anahtar: () => this.onizlemeAnahtari(), calis: () => this.onizlemeyiTazele() },
    ];
  }

  // ---- lifecycle ----
  ac(): void {
    this.canli = true;
    this.sonAnahtarlar = [];
    const { baglanti, cagri } = this.o;
    const bos = () => [] as unknown;
    Promise.all([cagri.semalar(baglanti).catch(bos), cagri.profiller().catch(bos)]).then(([s, p]) => {
      if (!this.canli) return;
      const semalar = semalarOku(s);
      const profiller = profillerOku(p);
      const ayarlar = acilisAyarlari(this.o.onSecim, profiller, semalar, baglanti);
      this.sonKaydedilen = JSON.stringify(ayarlar);
      this.guncelle({ semalar, profiller, ayarlar, hazir: true });
    });
    this.durumAl();
    this.izle();
  }

  // The view goes: no timer or late answer outlives it.
  birak(): void {
    this.canli = false;
    for (const t of this.temizlikler) t?.();
    this.temizlikler = [];
  }

  protected override guncelle(p: Partial<SihirbazDurumu>): void {
    super.guncelle(p);
    this.izle();
  }

  private izle(): void {
    if (!this.canli) return;
    if (this.izleniyor) {
      this.yeniden = true;
      return;
    }
    this.izleniyor = true;
    try {
      do {
        this.yeniden = false;
        const yeni = this.tepkiler.map((t) => t.anahtar());
        const degisen = yeni.map((a, i) => a !== this.sonAnahtarlar[i]);
        this.sonAnahtarlar = yeni;
        degisen.forEach((d, i) => {
          if (!d) return;
          this.temizlikler[i]?.();
          this.temizlikler[i] = undefined;
        });
        degisen.forEach((d, i) => {
          if (d) this.temizlikler[i] = this.tepkiler[i]!.calis();
        });
      } while (this.yeniden && this.canli);
    } finally {
      this.izleniyor = false;
    }
  }

  // ---- what the steps read ----
  dizin = (): string => this.g.ayarlar.cikti.dizin.trim();
  kosuyor = (): boolean => this.g.anlik !== null && !this.g.anlik.bitti;
  private ayarJson = (): string => JSON.stringify(this.g.ayarlar);
  private onizlemeAnahtari = (): string => {
    const a = this.g.ayarlar;
    return JSON.stringify([a.ddl, a.kapsam, a.cikti.duzen, a.cikti.adKalibi]);
  };

  // The named profiles this connection may load, the same list while the profiles stay.
  listelenen(): Profil[] {
    const c = this.listelenenOnbellek;
    if (c?.kaynak === this.g.profiller) return c.liste;
    const liste = listelenenProfiller(this.g.profiller, this.o.baglanti);
    this.listelenenOnbellek = { kaynak: this.g.profiller, liste };
    return liste;
  }

  // A step's line under its name in the step list.
  altBaslik(a: Adim): string {
    const { ayarlar, sayim, kosular } = this.g;
    switch (a) {
      case "kapsam":
        return arayuzMetin("exp.nav.kapsam-alt", ayarlar.kapsam.semalar.length, sayiVeya(sayim?.toplam));
      case "ddl":
        return ayarlar.ddl.dahil ? arayuzMetin("exp.nav.ddl-alt", artiEksi(ayarlar.ddl.storage), artiEksi(ayarlar.ddl.grantlar)) : arayuzMetin("exp.ozet-kapali");
      case "veri":
        return ayarlar.veri.dahil ? ayarlar.veri.bicimler.join(", ").toUpperCase() : arayuzMetin("exp.ozet-kapali");
      case "cikti": {
        const d = arayuzMetin(`exp.sec.duzen.${ayarlar.cikti.duzen}`);
        const dizin = this.dizin();
        return dizin ? `${d} · ${dizin}` : d;
      }
      case "profil":
        return arayuzMetin("exp.nav.profil-alt", this.listelenen().length);
      case "kosular":
        return arayuzMetin("exp.nav.kosular-alt", (kosular ?? []).length, (kosular ?? []).filter((k) => k.bitis === null).length);
      case "ozet":
        return arayuzMetin("exp.nav.ozet-alt", sayiVeya(sayim?.toplam));
    }
  }

  // ---- the automatic profile follows every change ----
  private otomatikKaydet(a: ExportAyarlari): void {
    const { baglanti } = this.o;
    this.o.cagri.profilKaydet({ ad: otomatikProfilAdi(baglanti), baglanti, sonKullanim: "", ayarlar: a }).catch(() => {});
  }

  private otomatikProfil() {
    if (!this.g.hazir || this.sonKaydedilen === this.ayarJson()) return;
    this.otomatikBekle.tetikle();
    return () => this.otomatikBekle.iptal();
  }

  // ---- counting the scope ----
  private sayimIste() {
    if (!this.g.hazir) return;
    this.sayimBekle.tetikle();
    return () => this.sayimBekle.iptal();
  }

  private say(): void {
    const k = this.g.ayarlar.kapsam;
    const kalipHatasi = kapsamKalipHatasi(k);
    const no = this.sayimSayaci.yeni();
    if (kalipHatasi !== null) {
      this.guncelle({ sayimHata: kalipHatasi });
      return;
    }
    this.o.cagri.sayim(this.o.baglanti, k).then(
      (y) => {
        if (this.sayimSayaci.guncel(no)) this.guncelle({ sayim: sayimOku(y), sayimHata: "" });
      },
      (e: unknown) => {
        if (this.sayimSayaci.guncel(no)) this.guncelle({ sayimHata: hataMetni(e) });
      },
    );
  }

  // ---- the runs of the output folder ----
  private kosulariIste() {
    const dizin = this.dizin();
    if (dizin === "") {
      this.guncelle({ kosular: [] });
      return;
    }
    let gecerli = true;
    this.o.cagri.kosular(dizin).then(
      (y) => gecerli && this.guncelle({ kosular: kosularOku(y) }),
      () => gecerli && this.guncelle({ kosular: [] }),
    );
    return () => {
      gecerli = false;
    };
  }

  kosulariYenile(): void {
    this.guncelle({ kosuYenile: this.g.kosuYenile + 1 });
  }

  // ---- the resume offer ----
  private devamIste() {
    if (!this.g.hazir) return;
    this.devamBekle.tetikle();
    return () => {
      this.devamNesli++;
      this.devamBekle.iptal();
    };
  }

  private devamSor(): void {
    const nesil = this.devamNesli;
    this.o.cagri.devamBilgisi(this.o.baglanti, this.g.ayarlar).then(
      (y) => nesil === this.devamNesli && this.guncelle({ devam: devamOku(y) }),
      () => nesil === this.devamNesli && this.guncelle({ devam: null }),
    );
  }

  devamSifirla(): void {
    this.guncelle({ devam: null });
  }

  // ---- the run's progress, polled while its view is on ----
  durumAl = (): void => {
    this.o.cagri.durum().then(
      (y) => {
        const i = ilerlemeOku(y);
        if (!i) return;
        this.guncelle(i.bitti ? { anlik: i } : { anlik: i, ilerlemeAcik: true });
      },
      () => {},
    );
  };

  private izlemeyiKur() {
    if (!this.g.ilerlemeAcik) return;
    const z = setInterval(this.durumAl, DURUM_ARALIK_MS);
    return () => clearInterval(z);
  }

  // ---- DDL preview: asked for once, then it follows the settings it depends on ----
  onizlemeIste = (): void => {
    const no = this.onizlemeSayaci.yeni();
    this.guncelle({ onizlemeYukleniyor: true });
    this.o.cagri.ddlOnizleme(this.o.baglanti, this.g.ayarlar).then(
      (y) => {
        if (!this.onizlemeSayaci.guncel(no)) return;
        const r = (y ?? {}) as { ddl?: unknown; obje?: unknown };
        this.guncelle({
          onizleme: { ddl: typeof r.ddl === "string" ? r.ddl : "", obje: typeof r.obje === "string" ? r.obje : null },
          onizlemeHata: "",
          onizlemeYukleniyor: false,
        });
      },
      (e: unknown) => {
        if (this.onizlemeSayaci.guncel(no)) this.guncelle({ onizlemeHata: hataMetni(e), onizlemeYukleniyor: false });
      },
    );
  };

  onizlemeVar(): boolean {
    return this.g.onizleme !== null || this.g.onizlemeHata !== "";
  }

  private onizlemeyiTazele() {
    const anahtar = this.onizlemeAnahtari();
    if (!this.onizlemeVar()) {
      this.ilkOnizlemeAnahtari = anahtar;
      return;
    }
    if (this.ilkOnizlemeAnahtari === anahtar) return;
    this.ilkOnizlemeAnahtari = anahtar;
    this.onizlemeBekle.tetikle();
    return () => this.onizlemeBekle.iptal();
  }

  // ---- editing ----
  adimSec = (adim: Adim): void => this.guncelle({ adim });

  degistir = (bolum: FormBolumu | "kapsam", alan: string, deger: unknown): void => {
    const a = this.g.ayarlar;
    this.guncelle({ ayarlar: { ...a, [bolum]: { ...a[bolum], [alan]: deger } } });
  };

  kapsamDegistir = (p: Partial<Kapsam>): void => {
    const a = this.g.ayarlar;
    this.guncelle({ ayarlar: { ...a, kapsam: { ...a.kapsam, ...p } } });
  };

  dizinSec = (): void => {
    this.o.cagri.dizinSec().then(
      (y) => {
        if (typeof y === "string" && y !== "") this.degistir("cikti", "dizin", y);
      },
      (e: unknown) => this.o.mesaj(hataMetni(e)),
    );
  };

  // ---- profiles ----
  profilYukle = (p: Profil): void => {
    this.guncelle({ ayarlar: normallestir(p.ayarlar), seciliProfil: p.ad });
    this.o.mesaj(arayuzMetin("exp.profil-yuklendi", p.ad));
  };

  // The header's choice: a named profile loads, the empty one only leaves the selection.
  profilSec(ad: string): void {
    const p = this.listelenen().find((x) => x.ad === ad);
    if (p) this.profilYukle(p);
    else this.guncelle({ seciliProfil: "" });
  }

  profilAdiYaz(profilAdi: string): void {
    this.guncelle({ profilAdi });
  }

  profilBaglaAyarla(profilBagla: boolean): void {
    this.guncelle({ profilBagla });
  }

  profilKaydet = (): void => {
    const ad = this.g.profilAdi.trim();
    if (ad === "") return;
    const { baglanti } = this.o;
    this.o.cagri.profilKaydet({ ad, baglanti: this.g.profilBagla ? baglanti : null, sonKullanim: "", ayarlar: this.g.ayarlar }).then(
      (y) => {
        this.guncelle({ profiller: profillerOku(y), seciliProfil: ad, profilAdi: "" });
        this.o.mesaj(arayuzMetin("exp.profil-kaydedildi", ad));
      },
      (e: unknown) => this.o.mesaj(hataMetni(e)),
    );
  };

  profilSil = (ad: string): void => {
    const seciliydi = this.g.seciliProfil === ad;
    this.o.cagri.profilSil(ad).then(
      (y) => this.guncelle(seciliydi ? { profiller: profillerOku(y), seciliProfil: "" } : { profiller: profillerOku(y) }),
      (e: unknown) => this.o.mesaj(hataMetni(e)),
    );
  };

  // ---- starting: one at a time ----
  baslat = async (devamDizini: string | null, secim: string | null): Promise<void> => {
    if (this.baslatiliyor) return;
    this.baslatiliyor = true;
    this.guncelle({ basliyor: true });
    const { baglanti, cagri } = this.o;
    try {
      const s = await baslatmaAkisi(
        { ayarlar: this.g.ayarlar, devamDizini, secim, bekleyen: this.g.bekleyen },
        { baglanti, dizinSec: cagri.dizinSec, cakisma: (a) => cagri.cakisma(baglanti, a), baslat: (a, d) => cagri.baslat(baglanti, a, d) },
        (ayarlar) => this.guncelle({ ayarlar }),
      );
      if (s.tur === "dizin-yok") {
        this.o.mesaj(arayuzMetin("exp.dizin-yok-uyari"));
        this.guncelle({ adim: "cikti" });
      } else if (s.tur === "cakisma") {
        this.guncelle({ bekleyen: { bilgi: s.bilgi, ayarlar: s.ayarlar } });
      } else if (s.tur === "basladi") {
        this.otomatikKaydet(s.ayarlar);
        this.o.mesaj(arayuzMetin("exp.basladi", s.dizin));
        this.guncelle({ bekleyen: null, hataListesi: false, ilerlemeAcik: true });
        this.durumAl();
      } else {
        this.guncelle({ bekleyen: null });
        this.o.mesaj(s.metin);
      }
    } finally {
      this.baslatiliyor = false;
      this.guncelle({ basliyor: false });
    }
  };

  cakismaVazgec = (): void => this.guncelle({ bekleyen: null });

  // ---- closing: the automatic profile keeps what was left ----
  kapat = (): void => {
    this.otomatikKaydet(this.g.ayarlar);
    this.o.kapat();
  };

  // ---- the runs step ----
  kosuSil = (k: KosuOzeti): void => {
    this.o.cagri.kosuSil(k.dizin).then(
      () => {
        const { kosular, devam } = this.g;
        this.guncelle({
          kosular: (kosular ?? []).filter((x) => x.dizin !== k.dizin),
          devam: devam && devam.dizin === k.dizin ? null : devam,
          silSorusu: null,
        });
        this.o.mesaj(arayuzMetin("exp.kosu-silindi", k.ad));
      },
      (e: unknown) => {
        this.guncelle({ silSorusu: null });
        this.o.mesaj(kosuSilHataMetni(e));
      },
    );
  };

  silSor = (silSorusu: string | null): void => this.guncelle({ silSorusu });

  kosuHatalariAcKapat = (dizin: string): void => this.guncelle({ kosuHatalari: this.g.kosuHatalari === dizin ? null : dizin });

  klasorAc = (yol: string): void => {
    this.o.cagri.klasorAc(yol).catch((e: unknown) => this.o.mesaj(hataMetni(e)));
  };

  // ---- the progress view ----
  hataListesiAcKapat = (): void => this.guncelle({ hataListesi: !this.g.hataListesi });

  yeniKosu = (): void => this.guncelle({ ilerlemeAcik: false, hataListesi: false });

  duraklat = (): void => {
    const i = this.g.anlik;
    if (!i) return;
    this.o.cagri.duraklat(!i.duraklatildi).then(this.durumAl, (e: unknown) => this.o.mesaj(hataMetni(e)));
  };

  iptalSor = (iptalSorusu: boolean): void => this.guncelle({ iptalSorusu });

  iptal = (): void => {
    this.guncelle({ iptalSorusu: false });
    this.o.cagri.iptal().then(this.durumAl, (e: unknown) => this.o.mesaj(hataMetni(e)));
  };
}
