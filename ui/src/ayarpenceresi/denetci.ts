// The settings window's state apart from its view: the record as the panel shows it, the category and the search,
// the shortcut being captured, the import box, the reset question, the language confirmation and the footer's
// status. Every control writes its setting the moment it changes; the view subscribes and draws.
import { ayarlar, ayarlariGuncelle, ayarlariSifirla } from "../ayarlar/depo";
import { VARSAYILAN, ayarlariDogrula, type AyarKaydi } from "../ayarlar/kayit";
import { izlemeDurum } from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { kisayolGorunumu, type KisayolEylemi } from "../kisayol/harita";
import { DurumKaynagi } from "../ortak/durum-kaynagi";
import { dilDegistir, type DilDegisimiSecenekleri, type DilOnayi } from "../pencere/dil-degisimi";
import { kayitliTema, temaModuAyarla, type KayitliTema } from "../tema/tema";
import { ZOOM_ISTEGI, kayitliZoom } from "../tema/zoom";
import {
  izlemeAlaniMetni,
  kategoriBul,
  kisayolYakala,
  ozelMi,
  profilHaritasi,
  type Satir,
} from "./satirlar";

export interface AyarCagrilari {
  ayarlar(): AyarKaydi;
  ayarlariGuncelle(kismi: Partial<AyarKaydi>): void;
  ayarlariSifirla(): void;
  // Resolves true when the language changed (the windows then reload).
  dilDegistir(kismi: Partial<AyarKaydi>, s: DilDegisimiSecenekleri): Promise<boolean>;
  panoyaYaz(metin: string): Promise<void>;
  panoOku(): Promise<string>;
  izlemeDurum(): Promise<unknown>;
  temaModu(): KayitliTema;
  temaModuAyarla(m: KayitliTema): void;
  zoom(): number;
  zoomIste(yuzde: number): void;
  mesaj(metin: string): void;
}

export interface BekleyenOnay {
  onay: DilOnayi;
  coz(devam: boolean): void;
}

export interface IceAktarma {
  metin: string;
  sonuc: { basari: boolean; metin: string } | null;
}

export interface AyarlarDurumu {
  kayit: AyarKaydi;
  kategoriId: string;
  arama: string;
  // The shortcut action waiting for its key.
  yakalanan: KisayolEylemi | null;
  kisayolHata: string | null;
  sifirlaSoru: boolean;
  // The import box while it is open.
  ice: IceAktarma | null;
  // The footer's status after an import; its standing text otherwise.
  durum: string | null;
  onay: BekleyenOnay | null;
  temaModu: KayitliTema;
  zoom: number;
  // What the telemetry file holds now, beside the monitoring size row.
  izlemeAlani: string | null;
}

const PANO_BEKLEME_MS = 800;

// The clipboard's text, or nothing when it cannot be read in time (a permission prompt left unanswered).
function panoOku(): Promise<string> {
  const pano = typeof navigator === "undefined" ? undefined : navigator.clipboard;
  if (!pano?.readText) return Promise.resolve("");
  return Promise.race([
    pano.readText().catch(() => ""),
    new Promise<string>((coz) => setTimeout(() => coz(""), PANO_BEKLEME_MS)),
  ]);
}

export function varsayilanAyarCagrilari(mesaj: (metin: string) => void): AyarCagrilari {
  return {
    ayarlar,
    ayarlariGuncelle,
    ayarlariSifirla,
    dilDegistir,
    panoyaYaz: (metin) => navigator.clipboard?.writeText(metin) ?? Promise.resolve(),
    panoOku,
    izlemeDurum: () => izlemeDurum(null),
    temaModu: kayitliTema,
    temaModuAyarla,
    zoom: kayitliZoom,
    zoomIste: (n) => void window.dispatchEvent(new CustomEvent(ZOOM_ISTEGI, { detail: n })),
    mesaj,
  };
}

type TusBasimi = Parameters<typeof kisayolYakala>[1];

// A row's hint: a customised shortcut names the profile's key, the metadata row the active connection, the
// monitoring size what the telemetry file holds.
export function satirIpucu(s: Satir, g: AyarlarDurumu, aktifBaglanti: string | null): string | null {
  if (s.kontrol.tur === "kisayol" && ozelMi(g.kayit, s.kontrol.eylem)) {
    const v = profilHaritasi(g.kayit)[s.kontrol.eylem];
    return arayuzMetin("ayar.kisayol-profil-varsayilani", v ? kisayolGorunumu(v) : arayuzMetin("ayar.kisayol-atanmamis"));
  }
  if (s.kontrol.tur === "metadata")
    return aktifBaglanti ? arayuzMetin("ayar.metadata-simdi-not", aktifBaglanti) : arayuzMetin("ayar.metadata-simdi-yok");
  if (s.id === "izlemeBoyutMb" && g.izlemeAlani) return `${s.ipucu?.() ?? ""} · ${g.izlemeAlani}`;
  return s.ipucu?.() ?? null;
}

export class AyarlarDenetcisi extends DurumKaynagi<AyarlarDurumu> {
  private kapali = false;

  constructor(
    private readonly c: AyarCagrilari,
    kategori: string | null,
  ) {
    super({
      kayit: c.ayarlar(),
      kategoriId: kategoriBul(kategori).id,
      arama: "",
      yakalanan: null,
      kisayolHata: null,
      sifirlaSoru: false,
      ice: null,
      durum: null,
      onay: null,
      temaModu: c.temaModu(),
      zoom: c.zoom(),
      izlemeAlani: null,
    });
  }

  // The monitoring size row's note; an answer after the window went is dropped.
  ac(): void {
    this.kapali = false;
    this.c.izlemeDurum().then(
      (d) => !this.kapali && this.guncelle({ izlemeAlani: izlemeAlaniMetni(d) }),
      () => {},
    );
  }

  kapat(): void {
    this.kapali = true;
  }

  yaz(kismi: Partial<AyarKaydi>): void {
    this.guncelle({ kayit: { ...this.g.kayit, ...kismi } });
    this.c.ayarlariGuncelle(kismi);
  }

  aramaYaz(arama: string): void {
    this.guncelle({ arama });
  }

  kategoriSec(kategoriId: string): void {
    this.guncelle({ kategoriId, arama: "" });
  }

  // Escape with nothing in hand: clears the search, else the window should close (true).
  kacis(): boolean {
    if (this.g.arama === "") return true;
    this.guncelle({ arama: "" });
    return false;
  }

  // A key the window must leave alone: a shortcut is being captured or the confirmation is up.
  get mesgul(): boolean {
    return this.g.yakalanan !== null || this.g.onay !== null;
  }

  private onayIste = (onay: DilOnayi): Promise<boolean> =>
    new Promise<boolean>((coz) =>
      this.guncelle({
        onay: {
          onay,
          coz: (devam) => {
            this.guncelle({ onay: null });
            coz(devam);
          },
        },
      }),
    );

  dilSec(dil: AyarKaydi["dil"]): void {
    void this.c.dilDegistir({ dil }, { onayIste: this.onayIste }).then((degisti) => {
      if (degisti) this.guncelle({ kayit: { ...this.g.kayit, dil } });
    });
  }

  temaSec(m: KayitliTema): void {
    this.c.temaModuAyarla(m);
    this.guncelle({ temaModu: m });
  }

  zoomSec(n: number): void {
    this.guncelle({ zoom: n });
    this.c.zoomIste(n);
  }

  // The theme or the zoom changed elsewhere (the top bar, the zoom keys).
  temaDegisti(m: KayitliTema): void {
    this.guncelle({ temaModu: m });
  }

  zoomDegisti(n: number): void {
    this.guncelle({ zoom: n });
  }

  kisayolYakala(eylem: KisayolEylemi | null): void {
    this.guncelle(eylem === null ? { yakalanan: null } : { yakalanan: eylem, kisayolHata: null });
  }

  // The key pressed while an action waits for one: bound, refused with the reason, or ignored (a lone modifier).
  kisayolTusu(eylem: KisayolEylemi, tus: TusBasimi): void {
    const r = kisayolYakala(eylem, tus, this.g.kayit);
    if (r.tur === "yok-say") return;
    if (r.tur === "hata") this.guncelle({ kisayolHata: r.metin });
    if (r.tur === "yaz") {
      this.guncelle({ kisayolHata: null });
      this.yaz({ kisayolOzel: r.kisayolOzel });
    }
    this.guncelle({ yakalanan: null });
  }

  varsayilanaDon(s: Satir): void {
    if (s.kontrol.tur === "kisayol") {
      const ozel = { ...this.g.kayit.kisayolOzel };
      delete ozel[s.kontrol.eylem];
      this.yaz({ kisayolOzel: ozel });
    } else if (s.anahtar) {
      this.yaz({ [s.anahtar]: VARSAYILAN[s.anahtar] });
    }
  }

  disaAktar(): void {
    void this.c.panoyaYaz(JSON.stringify(this.g.kayit, null, 2)).catch(() => {});
    this.c.mesaj(arayuzMetin("ayar.panoya"));
  }

  // The import box opens empty and takes the clipboard's text unless something was typed meanwhile.
  iceAc(): void {
    this.guncelle({ ice: { metin: "", sonuc: null } });
    void this.c.panoOku().then((t) => {
      const ice = this.g.ice;
      if (ice && ice.metin === "") this.guncelle({ ice: { ...ice, metin: t } });
    });
  }

  iceMetinYaz(metin: string): void {
    if (this.g.ice) this.guncelle({ ice: { ...this.g.ice, metin } });
  }

  iceKapat(): void {
    this.guncelle({ ice: null });
  }

  // A text that is not a valid record changes nothing and says so; a new language goes through its confirmation.
  async iceUygula(): Promise<void> {
    const ice = this.g.ice;
    if (!ice) return;
    let kabul: Partial<AyarKaydi> | undefined;
    try {
      kabul = ayarlariDogrula(JSON.parse(ice.metin));
    } catch {
      kabul = undefined;
    }
    if (!kabul) {
      const metin = arayuzMetin("ayar.pano-gecersiz");
      this.guncelle({ ice: { ...ice, sonuc: { basari: false, metin } } });
      this.c.mesaj(metin);
      return;
    }
    if (kabul.dil !== undefined && kabul.dil !== this.c.ayarlar().dil) {
      await this.c.dilDegistir(kabul, { onayIste: this.onayIste });
      return;
    }
    this.c.ayarlariGuncelle(kabul);
    const metin = arayuzMetin("ayar.panodan");
    this.guncelle({ kayit: this.c.ayarlar(), ice: null, durum: metin });
    this.c.mesaj(metin);
  }

  sifirlaSor(soru: boolean): void {
    this.guncelle({ sifirlaSoru: soru });
  }

  sifirla(): void {
    this.c.ayarlariSifirla();
    this.guncelle({ kayit: this.c.ayarlar(), sifirlaSoru: false });
    this.c.mesaj(arayuzMetin("ayar.varsayilana-dondu"));
  }
}
