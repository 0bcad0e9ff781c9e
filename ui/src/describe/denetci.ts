// The describe tab's state apart from its view: the describe reply (only the answer to the latest request is
// applied), the table-gone strip, the dependency lists and the DDL, each asked for once when its tab is first shown,
// and the reload after an action or a wizard. The calls and the clipboard come in; the view subscribes and draws.
import type { MesajTuru } from "../bildirim/depo";
import { dbaBagimlilik, ddlAl, describeGetir, indeksObjeTazele } from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import { DurumKaynagi } from "../ortak/durum-kaynagi";
import {
  bagimlilikOku,
  ddlOku,
  ddlPanoMetni,
  describeOku,
  nesneYokMu,
  olayBuTablo,
  type AltSekme,
  type Bagimliliklar,
  type DdlSonucu,
  type DescribeSonucu,
  type IndeksOlayi,
} from "./model";

export interface DescribeCagrilari {
  describeGetir(baglanti: string, owner: string, ad: string): Promise<unknown>;
  indeksObjeTazele(baglanti: string, owner: string, ad: string): Promise<unknown>;
  dbaBagimlilik(baglanti: string, owner: string, ad: string): Promise<unknown>;
  ddlAl(baglanti: string, owner: string, tip: string, ad: string): Promise<unknown>;
  // The clipboard, or undefined where there is none.
  panoYaz: ((metin: string) => Promise<void>) | undefined;
}

export const DESCRIBE_CAGRILARI: DescribeCagrilari = {
  describeGetir,
  indeksObjeTazele,
  dbaBagimlilik,
  ddlAl,
  get panoYaz() {
    const pano = typeof navigator === "undefined" ? undefined : navigator.clipboard;
    return pano ? (m: string) => pano.writeText(m) : undefined;
  },
};

// What the tab's owner gives it, read afresh at every use.
export interface DescribeOrtami {
  owner: string;
  ad: string;
  baglanti: string | null;
  onMesaj(metin: string, tur?: MesajTuru): void;
}

export interface Bagimlilik {
  liste: Bagimliliklar | null;
  hata: string | null;
  yukleniyor: boolean;
}

export interface DescribeDurumu {
  sonuc: DescribeSonucu | null;
  // The text shown in place of the tabs: no connection, the object is gone, or the describe failed.
  yerine: string | null;
  secili: AltSekme;
  ddl: DdlSonucu | null;
  ddlAliniyor: boolean;
  bagimli: Bagimlilik;
  yok: boolean;
  sistemGoster: boolean;
  veriSayisi: number | null;
  // Moves after an action or a wizard, so the data tab reloads.
  veriTetik: number;
}

export class DescribeDenetcisi extends DurumKaynagi<DescribeDurumu> {
  private istek = 0;
  private bagimliAkista = false;

  constructor(
    private readonly c: DescribeCagrilari,
    private readonly o: () => DescribeOrtami,
    ilkSekme: AltSekme | null,
  ) {
    super({
      sonuc: null,
      yerine: null,
      secili: ilkSekme ?? "kolonlar",
      ddl: null,
      ddlAliniyor: false,
      bagimli: { liste: null, hata: null, yukleniyor: false },
      yok: false,
      sistemGoster: false,
      veriSayisi: null,
      veriTetik: 0,
    });
  }

  describeYukle(): void {
    const { owner, ad, baglanti } = this.o();
    const n = ++this.istek;
    if (!baglanti) {
      this.guncelle({ yerine: arayuzMetin("desc.baglanti") });
      return;
    }
    this.guncelle({ yerine: null });
    this.c.describeGetir(baglanti, owner, ad).then(
      (y) => {
        if (n !== this.istek) return;
        this.guncelle({ sonuc: describeOku(y) });
      },
      (e: unknown) => {
        if (n !== this.istek) return;
        const metin = hataMetni(e);
        if (nesneYokMu(metin)) {
          void this.c.indeksObjeTazele(baglanti, owner, ad).catch(() => {});
          const m = arayuzMetin("desc.nesne-yok", `${owner}.${ad}`);
          this.guncelle({ yerine: m });
          this.o().onMesaj(m, "hata");
        } else {
          this.guncelle({ yerine: metin });
          this.o().onMesaj(arayuzMetin("desc.hata", `${owner}.${ad}`, metin), "hata");
        }
      },
    );
  }

  // The index's news of a table: the strip shows while this one is gone.
  indeksOlayi(d: IndeksOlayi | null | undefined): void {
    const { owner, ad, baglanti } = this.o();
    if (!d || !olayBuTablo(d, owner, ad, baglanti)) return;
    this.guncelle({ yok: d.var === false });
  }

  bagimliYukle(): void {
    const { owner, ad, baglanti } = this.o();
    if (!baglanti || this.bagimliAkista) return;
    this.bagimliAkista = true;
    this.guncelle({ bagimli: { ...this.g.bagimli, hata: null, yukleniyor: true } });
    this.c
      .dbaBagimlilik(baglanti, owner, ad)
      .then(
        (y) => this.guncelle({ bagimli: { liste: bagimlilikOku(y), hata: null, yukleniyor: false } }),
        (e: unknown) => this.guncelle({ bagimli: { ...this.g.bagimli, hata: hataMetni(e), yukleniyor: false } }),
      )
      .finally(() => {
        this.bagimliAkista = false;
      });
  }

  ddlYukle(): void {
    const { owner, ad, baglanti } = this.o();
    if (this.g.ddl || !baglanti) return;
    this.guncelle({ ddlAliniyor: true });
    this.c.ddlAl(baglanti, owner, "TABLE", ad).then(
      (y) => {
        const d = ddlOku(y);
        this.guncelle({ ddl: d, ddlAliniyor: false });
        if (d.hata) this.o().onMesaj(arayuzMetin("desc.ddl-hata", hataMetni(d.hata)), "hata");
      },
      (e: unknown) => {
        this.guncelle({ ddlAliniyor: false });
        this.o().onMesaj(arayuzMetin("desc.ddl-hata", hataMetni(e)), "hata");
      },
    );
  }

  sec(s: AltSekme): void {
    this.guncelle({ secili: s });
    if (s === "bagimliliklar") this.bagimliYukle();
    else if (s === "ddl") this.ddlYukle();
  }

  ddlKopyala(): void {
    const d = this.g.ddl;
    const { owner, ad, onMesaj } = this.o();
    if (!d) return;
    if (d.hata) {
      onMesaj(arayuzMetin("desc.ddl-hata", hataMetni(d.hata)), "hata");
      return;
    }
    const yaz = this.c.panoYaz;
    if (!yaz) return;
    yaz(ddlPanoMetni(d)).then(
      () => this.o().onMesaj(arayuzMetin("agac.ddl-kopyalandi", `${owner}.${ad}`)),
      (e: unknown) => this.o().onMesaj(hataMetni(e), "hata"),
    );
  }

  // After an action or a wizard: the DDL is fetched again, the describe and the data reload.
  degisti(): void {
    this.guncelle({ ddl: null, veriTetik: this.g.veriTetik + 1 });
    this.describeYukle();
  }

  sistemGosterSec(v: boolean): void {
    this.guncelle({ sistemGoster: v });
  }

  veriSayisiSec(n: number | null): void {
    this.guncelle({ veriSayisi: n });
  }
}
