// One worksheet's runs apart from its view: which statements a run takes, the confirmation, estimate and bind
// steps, the statements sent one after another on the worksheet's own session, the result tabs, the open
// transaction with commit, rollback and the lost-session banner, the schema switch and stopping. The view
// subscribes and renders; dialogs are state the view shows and answers through `diyalogCevapla`.
import { ayarlar } from "../ayarlar/depo";
import { DurumKaynagi } from "../ortak/durum-kaynagi";
import { arayuzMetin } from "../dil/metin";
import { hataYazisi } from "../cagri/hata-kuyrugu";
import { HATA_KUYRUKLARI } from "../kabuk/hata-turleri";
import { hataMetni } from "../hata/aciklama";
import type { Satir } from "../izgara";
import { planEtiketi } from "../plan/kurallar";
import { kilitSorgusu, type DuzenlemeAdimi } from "../aktar/duzenleme";
import {
  BOS_DUZEN,
  duzenPlani,
  duzenVarMi,
  hucreDegisimi,
  planCalistir,
  satirlarEkle,
  silmeyeIsaretle,
  uygulananlariIsle,
  type Duzen,
} from "../izgara/duzen";
import { sonAcilanaEkle } from "../depolar/son-acilanlar";
import type { Ifade, OnayOgesi, YerelKomut } from "../sql";
import { duzDropTruncateMi } from "../sql/tehlike";
import { arkaPlanEngeli, arkaPlanIfadesi } from "./arka-plan";
import { bindDegerleri, bindleriSakla, bindSatirlari, type BindSatiri } from "./bindler";
import {
  basitSorguTablosu,
  cagriCerceveleri,
  dmlMi,
  hataBol,
  islemAcabilir,
  konumu,
  sonAd,
  sonucEtiketi,
  type Cerceve,
  type Konum,
} from "./yardimcilar";
import { tirnakliAd } from "../sql/tirnak";

export interface DerlemeSatiri {
  LINE?: unknown;
  POSITION?: unknown;
  TEXT?: unknown;
  ATTRIBUTE?: unknown;
}
export interface Derleme {
  owner?: string;
  ad?: string;
  tip?: string;
  kip?: string;
  hataVar?: boolean;
  hatalar?: DerlemeSatiri[];
}

export interface WsSonuc {
  kolonlar?: string[];
  tipler?: string[];
  satirlar?: Satir[];
  bitti?: boolean;
  sureMs?: number;
  etkilenen?: number;
  sonucVarMi?: boolean;
  // Result sets a PL/SQL block returned (DBMS_SQL.RETURN_RESULT), which the sidecar closed unread.
  ortukSonucSayisi?: number;
  derleme?: Derleme;
  cikti?: unknown;
  yenidenBaglandi?: boolean;
  eskiSid?: string;
  eskiOturum?: string;
}

export interface SonucSekmesi {
  id: number;
  etiket: string;
  bas: number;
  son: number;
  sql: string;
  sonuc?: WsSonuc;
  hata?: string;
  // The run's own session could not be opened: the error is a connect's, explained as one.
  baglanirken?: boolean;
  isaret?: Konum & { mesaj: string };
  cerceveler?: Cerceve[];
  geriAlindi?: boolean;
  // The pseudo tab of a run without a connection: its text.
  bilgi?: string;
  // An explain tab: the statement whose plan it shows. It stays when the next run resets the result tabs.
  plan?: string;
  insertTablo?: string | null;
  // The table of an editable result (the INSERT dialog's preset); insertTablo also names a plain query's table.
  duzenliTablo?: string | null;
  // Rows appended by paging are counted from here, so a late page of an older run is dropped.
  kosu: number;
  // The result of a query on one whole table: its rows may be edited once they are locked with their row ids.
  duzenlenebilir?: { tablo: string; sonEk: string } | null;
  // Editing on: the query as re-run with the row id, and the pending edits.
  kilitAcik?: boolean;
  kilitSql?: string;
  duzen?: Duzen;
  // The bind values the statement ran with: the lock's query runs with them again.
  bindler?: unknown;
}

// The statements of a grid edit awaiting confirmation; `uygulanan` of them went in during an earlier attempt.
export interface DuzenDiyalogu {
  sekmeId: number;
  plan: DuzenlemeAdimi[];
  uygulanan: number;
  baglanti: string;
  prod: boolean;
  // Editing ends once they all went in (Apply asked for by the lock button).
  sonraKapat: boolean;
}

export interface DdlKestirimi {
  uyar: boolean;
  tahminSn: number;
  oneriler: string[];
  sqlOnerilen: string;
  tur: string;
}

export type Diyalog =
  | { tur: "onay"; ogeler: OnayOgesi[]; toplam: number; prod: boolean; baglanti: string }
  | { tur: "bind"; satirlar: BindSatiri[] }
  | {
      tur: "kestirim";
      owner: string;
      tablo: string;
      mb: number;
      satir: number;
      sql: string;
      kestir: (online: boolean, paralel: number) => DdlKestirimi;
    };

export type DiyalogCevabi =
  | { tur: "onay"; tamam: boolean }
  | { tur: "bind"; satirlar: BindSatiri[] | null }
  | { tur: "kestirim"; secim: "vazgec" | "calistir" | "arka-plan"; sql: string };

export interface WsDurum {
  kosuyor: boolean;
  baslangic: number | null;
  iptalEdiliyor: boolean;
  sonuclar: SonucSekmesi[];
  secili: number | null;
  isaretler: { satir: number; kolon: number; mesaj: string }[];
  islemAcik: boolean;
  satirSayaci: number;
  geriAlindiRozet: boolean;
  kopma: string | null;
  diyalog: Diyalog | null;
  sema: string | null;
  ownerlar: string[];
  araHata: string | null;
  duzenDiyalog: DuzenDiyalogu | null;
}

// What the worksheet knows about its connection at the moment of a call.
export interface Baglam {
  baglanti: string | null;
  acik: boolean;
  prod: boolean;
  // The connection definition's user.
  kullanici: string | null;
  // The connected user as the session reports it.
  kimlikKul: string | null;
  baslik: string;
  oneri: string | null;
}

export interface IslemDurumuYaniti {
  islemli: string[];
  kopuk: string[];
}

export interface CagriKatmani {
  wsCalistir(baglanti: string, ws: number, sql: string, degiskenler: unknown, onayli: boolean): Promise<unknown>;
  wsDevam(baglanti: string, ws: number, adet: number): Promise<unknown>;
  wsIptal(baglanti: string, ws: number): Promise<unknown>;
  wsCommit(baglanti: string, ws: number): Promise<void>;
  wsRollback(baglanti: string, ws: number): Promise<void>;
  islemDurumuYanit(onek: string): Promise<IslemDurumuYaniti | null>;
  olcumKaydet(olay: string, sureMs: number, detay: string): Promise<void>;
  indeksObjeTazele(baglanti: string, owner: string, ad: string): Promise<unknown>;
  agacOwnerlar(baglanti: string): Promise<unknown>;
  tabloOlcu(baglanti: string, owner: string, tablo: string): Promise<unknown>;
  uzunIsBaslat(baglanti: string, sql: string): Promise<unknown>;
}

// The SQL analysis the runs lean on.
export interface Analiz {
  ifadelereBol(metin: string): Ifade[];
  imlectekiIfade(metin: string, imlec: number): Ifade | null;
  bindAdlari(sql: string): string[];
  ikameAdlari(sql: string): string[];
  ikameEt(sql: string, degerler: Readonly<Record<string, string>>): string;
  ifadeBindleri<T>(sql: string, degerler: Readonly<Record<string, T>>): Record<string, T>;
  // The statements of a run that need confirmation.
  onayOgeleri(ifadeler: readonly string[], prod: boolean): OnayOgesi[];
  // SHOW, EXEC and DESC rewritten into what is sent; anything else as it is.
  donustur(sql: string): string;
  // What a command line of the shell does here; null for what is sent.
  yerelKomut(sql: string): YerelKomut | null;
  ddlHedefleri(sql: string, owner: string): { owner: string; ad: string }[];
  // True when the history's IDENTIFIED BY masking would change the statement: it carries a secret.
  maskeDegistirir(sql: string): boolean;
  // The table a rebuilding DDL works on, and the estimate for its size.
  kestirimHedefi(sql: string): { owner: string; tablo: string } | null;
  kestir(sql: string, mb: number, online: boolean, paralel: number): DdlKestirimi;
  // The editable table of a FOR UPDATE query, or null.
  duzenlenebilirTablo(sql: string): string | null;
  // The table and its qualifier of a query whose rows the grid may edit (plain or FOR UPDATE), or null.
  duzenlenebilir(sql: string): { tablo: string; sonEk: string } | null;
}

export interface Ortam {
  ws: number;
  baglam(): Baglam;
  metin(): string;
  // The editor's selection as offsets, or null; and the cursor offset.
  secim(): { bas: number; son: number } | null;
  imlec(): number;
  mesaj(metin: string, tur?: "hata" | "uyari" | "bilgi" | "durum"): void;
  cikti(satirlar: string[]): void;
  cagri: CagriKatmani;
  analiz: Analiz;
  simdi?: () => number;
  // Opens the long-jobs panel after a statement went to the background.
  uzunIslerAc?: () => void;
}

export const DEVAM_ADEDI = 500;
export const KESTIRIM_PARALEL = 8;
export const BIN_MB = 1000;

const metinListesi = (x: unknown): string[] => (Array.isArray(x) ? x.filter((s): s is string => typeof s === "string") : []);

const BOS_DURUM: WsDurum = {
  kosuyor: false,
  baslangic: null,
  iptalEdiliyor: false,
  sonuclar: [],
  secili: null,
  isaretler: [],
  islemAcik: false,
  satirSayaci: 0,
  geriAlindiRozet: false,
  kopma: null,
  diyalog: null,
  sema: null,
  ownerlar: [],
  araHata: null,
  duzenDiyalog: null,
};

export class WorksheetDenetcisi extends DurumKaynagi<WsDurum> {
  readonly o: Ortam;
  private durdur = false;
  private kosuNo = 0;
  private sekmeNo = 0;
  private diyalogCoz: ((c: DiyalogCevabi) => void) | null = null;
  private serverOutput = true;
  // For the idle closer: when the last run started, and whether its session was closed for idleness since.
  sonKosu = 0;
  bostaKapandi = false;

  constructor(o: Ortam) {
    super(BOS_DURUM);
    this.o = o;
  }
  private simdi(): number {
    return this.o.simdi?.() ?? Date.now();
  }
  private oturum(b: Baglam): string {
    return `${b.baglanti}::ws${this.o.ws}`;
  }

  // ---- dialogs ------------------------------------------------------------------------------------------------

  private sor(d: Diyalog): Promise<DiyalogCevabi> {
    this.diyalogCoz?.({ tur: "onay", tamam: false });
    return new Promise((coz) => {
      this.diyalogCoz = coz;
      this.guncelle({ diyalog: d });
    });
  }
  diyalogCevapla(c: DiyalogCevabi): void {
    const coz = this.diyalogCoz;
    this.diyalogCoz = null;
    this.guncelle({ diyalog: null });
    coz?.(c);
  }

  // ---- a run --------------------------------------------------------------------------------------------------

  private ifadeler(kip: "statement" | "script"): Ifade[] {
    const metin = this.o.metin();
    const s = this.o.secim();
    if (s && s.son > s.bas) {
      return this.o.analiz
        .ifadelereBol(metin.slice(s.bas, s.son))
        .map((i) => ({ ...i, bas: i.bas + s.bas, son: i.son + s.bas }));
    }
    if (kip === "script") return this.o.analiz.ifadelereBol(metin);
    const i = this.o.analiz.imlectekiIfade(metin, this.o.imlec());
    return i ? [i] : [];
  }

  // The editor's "Run in background": one statement (the selection's, or the one at the cursor) that the guard
  // would not ask about, on a connection that is not PROD.
  async arkaPlandaKos(): Promise<void> {
    const b = this.o.baglam();
    const engel = arkaPlanEngeli(b.baglanti, b.prod);
    if (engel) {
      this.o.mesaj(engel, "uyari");
      return;
    }
    const secim = arkaPlanIfadesi(
      this.ifadeler("statement").map((i) => i.sql),
      duzDropTruncateMi,
      (sql) => this.o.analiz.onayOgeleri([sql], false).length > 0,
    );
    if ("hata" in secim) {
      this.o.mesaj(secim.hata, "uyari");
      return;
    }
    await this.arkaPlanaGonder(b.baglanti!, secim.sql);
  }

  private async arkaPlanaGonder(baglanti: string, sql: string): Promise<void> {
    try {
      await this.o.cagri.uzunIsBaslat(baglanti, sql);
      this.o.uzunIslerAc?.();
      this.o.mesaj(arayuzMetin("kestirim.arka-plana-alindi"), "bilgi");
    } catch (e) {
      this.o.mesaj(hataMetni(e), "hata");
    }
  }

  async calistir(kip: "statement" | "script"): Promise<void> {
    const b = this.o.baglam();
    if (this.durum.kosuyor) {
      this.o.mesaj(arayuzMetin("ws.zaten-kosuyor", b.baslik), "uyari");
      return;
    }
    if (!b.baglanti || !b.acik) {
      this.o.mesaj(arayuzMetin("ws.baglanti-sec"), "uyari");
      const eylem = arayuzMetin(kip === "script" ? "ws.eylem-script" : "ws.eylem-sorgu");
      const oneri = b.oneri ?? b.baglanti;
      const bilgi = [arayuzMetin("ws.baglanti-yok-metin", eylem), ...(oneri ? [arayuzMetin("ws.baglanti-yok-oneri", oneri)] : [])].join("\n");
      const sekme: SonucSekmesi = { id: ++this.sekmeNo, etiket: arayuzMetin("ws.baglanti-yok-etiket"), bas: 0, son: 0, sql: "", bilgi, kosu: this.kosuNo };
      this.guncelle({ sonuclar: [sekme], secili: sekme.id, isaretler: [] });
      return;
    }
    const liste = this.ifadeler(kip);
    if (liste.length === 0) {
      this.o.mesaj(arayuzMetin("ws.statement-yok"), "uyari");
      return;
    }
    const a = this.o.analiz;
    // Confirmation: only the statements that need one are listed; nothing is sent before the answer.
    const ogeler = a.onayOgeleri(liste.map((s) => s.sql), b.prod);
    let onayli = false;
    if (ogeler.length > 0) {
      const c = await this.sor({ tur: "onay", ogeler, toplam: liste.length, prod: b.prod, baglanti: b.baglanti });
      if (c.tur !== "onay" || !c.tamam) return;
      onayli = true;
    }
    let calisacak = liste;
    if (!onayli && liste.length === 1) {
      const yeni = await this.kestirimAdimi(b, liste[0]!);
      if (yeni === null) return;
      calisacak = [{ ...liste[0]!, sql: yeni }];
    }
    // Binds and substitutions of every statement, asked once.
    // A command line has no binds ("prompt Step:done") unless it becomes a block; a remark is not substituted.
    const bindAdlari = [...new Set(calisacak.flatMap((s) => (!s.komut || s.komut === "EXECUTE" ? a.bindAdlari(s.sql) : [])))];
    const ikameAdlari = [...new Set(calisacak.flatMap((s) => (s.komut === "REMARK" || s.komut === "DOCUMENT" ? [] : a.ikameAdlari(s.sql))))];
    let degerler: ReturnType<typeof bindDegerleri> = { bindler: {}, ikameler: {} };
    if (bindAdlari.length + ikameAdlari.length > 0) {
      const c = await this.sor({ tur: "bind", satirlar: bindSatirlari(bindAdlari, ikameAdlari) });
      if (c.tur !== "bind" || !c.satirlar) return;
      bindleriSakla(c.satirlar);
      degerler = bindDegerleri(c.satirlar);
    }
    await this.yurut(calisacak, degerler, onayli);
  }

  // The bind values of a block run elsewhere (the debugger's start): the same dialog and remembered values as a
  // run; null when cancelled, an empty record when the block has no binds.
  async bindleriSor(sql: string): Promise<Record<string, string | number> | null> {
    const adlar = this.o.analiz.bindAdlari(sql);
    if (adlar.length === 0) return {};
    const c = await this.sor({ tur: "bind", satirlar: bindSatirlari(adlar, []) });
    if (c.tur !== "bind" || !c.satirlar) return null;
    bindleriSakla(c.satirlar);
    return bindDegerleri(c.satirlar).bindler;
  }

  // The big-table estimate of a single rebuilding DDL: the statement to run, or null when the user stopped it.
  private async kestirimAdimi(b: Baglam, ifade: Ifade): Promise<string | null> {
    const a = this.o.analiz;
    const hedef = a.kestirimHedefi(ifade.sql);
    if (!hedef) return ifade.sql;
    const owner = hedef.owner || (this.durum.sema ?? b.kimlikKul ?? b.kullanici ?? "").toUpperCase();
    let mb = 0;
    let satir = 0;
    try {
      const r = (await this.o.cagri.tabloOlcu(b.baglanti!, owner, hedef.tablo)) as { mb?: unknown; satir?: unknown } | null;
      mb = Number(r?.mb) || 0;
      satir = Number(r?.satir) || 0;
    } catch {
      // an unknown size counts as 0: no estimate
    }
    if (!a.kestir(ifade.sql, mb, false, 1).uyar) return ifade.sql;
    const c = await this.sor({
      tur: "kestirim",
      owner,
      tablo: hedef.tablo,
      mb,
      satir,
      sql: ifade.sql,
      kestir: (online, paralel) => a.kestir(ifade.sql, mb, online, paralel),
    });
    if (c.tur !== "kestirim" || c.secim === "vazgec") return null;
    if (c.secim === "arka-plan") {
      await this.arkaPlanaGonder(b.baglanti!, c.sql);
      return null;
    }
    return c.sql;
  }

  private async yurut(liste: readonly Ifade[], degerler: ReturnType<typeof bindDegerleri>, onayli: boolean): Promise<void> {
    const b = this.o.baglam();
    const baglanti = b.baglanti!;
    const kosu = ++this.kosuNo;
    const bas = this.simdi();
    this.durdur = false;
    this.sonKosu = bas;
    this.bostaKapandi = false;
    const planlar = this.durum.sonuclar.filter((t) => t.plan !== undefined);
    this.guncelle({ kosuyor: true, baslangic: bas, iptalEdiliyor: false, sonuclar: planlar, secili: null, isaretler: [], duzenDiyalog: null });
    const cok = liste.length > 1;
    const metin = this.o.metin();
    const a = this.o.analiz;
    let basarili = 0;
    let basarisiz = 0;
    let derlemeHatali = 0;
    let kosulan = 0;
    try {
      for (let i = 0; i < liste.length; i++) {
        if (this.durdur) break;
        const s = liste[i]!;
        kosulan++;
        const ikameli = a.ikameEt(s.sql, degerler.ikameler);
        const sql = a.donustur(ikameli);
        const yerel = a.yerelKomut(sql);
        if (yerel) {
          this.yerelKomutUygula(yerel);
          continue;
        }
        const sekmeTaban = { id: ++this.sekmeNo, etiket: sonucEtiketi(s.sql, i + 1, cok), bas: s.bas, son: s.son, sql, kosu };
        try {
          const bindler = a.ifadeBindleri(sql, degerler.bindler);
          const r = ((await this.o.cagri.wsCalistir(baglanti, this.o.ws, sql, bindler, onayli)) ?? {}) as WsSonuc;
          basarili++;
          const hatali = this.basariyiIsle(b, sql, r);
          if (hatali) derlemeHatali++;
          const duzenli = a.duzenlenebilirTablo(sql);
          this.sekmeEkle({
            ...sekmeTaban,
            sonuc: r,
            insertTablo: duzenli ?? basitSorguTablosu(sql),
            duzenliTablo: duzenli,
            duzenlenebilir: r.kolonlar?.length ? a.duzenlenebilir(sql) : null,
            bindler,
          });
        } catch (e) {
          basarisiz++;
          this.sekmeEkle(this.hataSekmesi(sekmeTaban, s, hataYazisi(e), metin));
        }
      }
    } finally {
      const isaretler = this.durum.sonuclar.flatMap((t) => (t.isaret ? [t.isaret] : []));
      this.guncelle({ kosuyor: false, baslangic: null, iptalEdiliyor: false, isaretler });
      if (cok && derlemeHatali > 0) {
        this.o.mesaj(arayuzMetin("ws.betik-ozet", liste.length, basarili - derlemeHatali, derlemeHatali, basarisiz), "uyari");
      }
      void this.o.cagri.olcumKaydet("ws_kosu_ui", Math.round(this.simdi() - bas), `statement=${kosulan}`).catch(() => {});
    }
    await this.islemDenetle(b);
  }

  private sekmeEkle(s: SonucSekmesi): void {
    this.guncelle({ sonuclar: [...this.durum.sonuclar, s], secili: s.id });
  }

  private yerelKomutUygula(k: NonNullable<ReturnType<Analiz["yerelKomut"]>>): void {
    switch (k.tur) {
      case "prompt":
        this.o.cikti([k.metin]);
        return;
      case "serverout":
        this.serverOutput = k.acik;
        this.o.mesaj(arayuzMetin(k.acik ? "ws.serverout-acik" : "ws.serverout-kapali"), "bilgi");
        return;
      case "set":
        this.o.mesaj(arayuzMetin("ws.set-desteklenmiyor"), "uyari");
        return;
      case "bind":
        this.o.mesaj(arayuzMetin("ws.bind-desteklenmiyor"), "uyari");
        return;
      case "yorum":
        return;
      case "atla":
        this.o.mesaj(arayuzMetin("ws.komut-atlandi", k.komut), "uyari");
        return;
    }
  }

  // What a statement's success leaves behind; true when it compiled with errors.
  private basariyiIsle(b: Baglam, sql: string, r: WsSonuc): boolean {
    if (r.yenidenBaglandi) {
      this.o.mesaj(
        arayuzMetin("ws.yeniden-baglandi", b.baslik, r.eskiOturum ?? arayuzMetin("oturum.eski-belirsiz", r.eskiSid ?? "?")),
        "uyari",
      );
    }
    const cikti = metinListesi(r.cikti);
    if (cikti.length > 0 && this.serverOutput) this.o.cikti(cikti);
    // A statement that carries a secret the history would mask stays out of the Recent list altogether.
    if (!this.o.analiz.maskeDegistirir(sql)) {
      sonAcilanaEkle({ owner: b.baglanti!, tip: "SQL", ad: sonAd(sql), sql });
    }
    const sema = (this.durum.sema ?? b.kimlikKul ?? b.kullanici ?? "").toUpperCase();
    for (const h of this.o.analiz.ddlHedefleri(sql, sema)) {
      if (!h.owner) continue;
      void this.o.cagri.indeksObjeTazele(b.baglanti!, h.owner, h.ad).catch(() => {});
    }
    if (islemAcabilir(sql)) this.guncelle({ islemAcik: true, geriAlindiRozet: false, kopma: null });
    if (dmlMi(sql) && typeof r.etkilenen === "number") this.guncelle({ satirSayaci: this.durum.satirSayaci + r.etkilenen });
    return r.derleme ? this.derlemeBildir(r.derleme) : false;
  }

  private derlemeBildir(d: Derleme): boolean {
    const satirlar = Array.isArray(d.hatalar) ? d.hatalar : [];
    const ad = `${d.owner ?? ""}.${d.ad ?? ""}`;
    if (satirlar.length === 0) {
      this.o.mesaj(arayuzMetin(d.hataVar ? "ws.derleme-hata-okunamadi" : "ws.derleme-hata-yok"), d.hataVar ? "uyari" : "bilgi");
      return d.hataVar === true;
    }
    const uyari = (s: DerlemeSatiri) => String(s.ATTRIBUTE ?? "").toUpperCase() === "WARNING";
    const hataSayisi = satirlar.filter((s) => !uyari(s)).length;
    this.o.mesaj(arayuzMetin("ws.derleme-ozet", ad, hataSayisi, satirlar.length - hataSayisi), hataSayisi > 0 ? "hata" : "uyari");
    for (const s of satirlar.slice(0, 50)) {
      this.o.mesaj(arayuzMetin("ws.derleme-satir", String(s.ATTRIBUTE ?? "ERROR"), s.LINE, s.POSITION, String(s.TEXT ?? "").trim()), uyari(s) ? "uyari" : "hata");
    }
    if (satirlar.length > 50) this.o.mesaj(arayuzMetin("ws.derleme-fazla", satirlar.length - 50), "uyari");
    return hataSayisi > 0;
  }

  private hataSekmesi(t: Omit<SonucSekmesi, "hata">, s: Ifade, e: string, metin: string): SonucSekmesi {
    const { mesaj: ham, kuyruk } = hataBol(e);
    const mesaj = ham.replace(/^Error:\s*/, "");
    if (kuyruk === "MESAJ") this.o.mesaj(mesaj, "hata");
    const sekme: SonucSekmesi = { ...t, hata: mesaj, cerceveler: cagriCerceveleri(mesaj) };
    if (kuyruk === HATA_KUYRUKLARI.BAGLANIRKEN) sekme.baglanirken = true;
    if (kuyruk !== null && /^\d+$/.test(kuyruk)) {
      const ofset = Math.max(0, Math.min(Number(kuyruk), s.sql.length - 1));
      sekme.isaret = { ...konumu(metin, s.bas + ofset), mesaj: mesaj.split("\n")[0]! };
    }
    return sekme;
  }

  // After a run: what the session reports about its transaction. A failed or late answer leaves the flag as the
  // statements set it, so that an idle close never ends a session holding uncommitted changes.
  private async islemDenetle(b: Baglam): Promise<void> {
    const oturum = this.oturum(b);
    const oncedenAcik = this.durum.islemAcik;
    const y = await this.o.cagri.islemDurumuYanit(oturum);
    if (y === null) return;
    if (oncedenAcik && y.kopuk.includes(oturum)) {
      this.kopmaGoster(arayuzMetin("ws.kopma-kendiliginden"));
      return;
    }
    const islemli = y.islemli.includes(oturum);
    if (islemli && ayarlar().otomatikCommit) {
      try {
        await this.o.cagri.wsCommit(b.baglanti!, this.o.ws);
        this.guncelle({ islemAcik: false, satirSayaci: 0 });
        this.o.mesaj(arayuzMetin("ws.oto-commit-yapildi", b.baslik), "bilgi");
      } catch (e) {
        this.o.mesaj(arayuzMetin("ws.commit-hatasi", hataMetni(e)), "hata");
      }
      return;
    }
    this.guncelle(islemli ? { islemAcik: true } : { islemAcik: false, satirSayaci: 0 });
  }

  // Reads the session's transaction afresh (a worksheet that comes into a window may hold one already); an
  // unknown answer changes nothing.
  async islemYenile(): Promise<void> {
    const b = this.o.baglam();
    if (!b.baglanti || !b.acik) return;
    const y = await this.o.cagri.islemDurumuYanit(this.oturum(b));
    if (y && y.islemli.includes(this.oturum(b))) this.guncelle({ islemAcik: true });
  }

  private kilitleriBirak(l: SonucSekmesi[]): SonucSekmesi[] {
    return l.map((t) => (t.kilitAcik && !(t.duzen && duzenVarMi(t.duzen)) ? { ...t, kilitAcik: false, duzen: BOS_DUZEN } : t));
  }

  // The lost-session banner: the transaction is gone, and the changes it held are marked as rolled back.
  kopmaGoster(metin: string): void {
    this.guncelle({
      kopma: metin,
      islemAcik: false,
      satirSayaci: 0,
      geriAlindiRozet: true,
      sonuclar: this.kilitleriBirak(this.durum.sonuclar).map((t) => (t.sonuc && dmlMi(t.sql) && typeof t.sonuc.etkilenen === "number" ? { ...t, geriAlindi: true } : t)),
    });
  }
  kopmaKapat(): void {
    this.guncelle({ kopma: null });
  }

  // ---- more rows ------------------------------------------------------------------------------------------------

  async dahaFazla(sekmeId: number): Promise<void> {
    const t = this.durum.sonuclar.find((s) => s.id === sekmeId);
    const b = this.o.baglam();
    if (!t?.sonuc || t.sonuc.bitti !== false || !b.baglanti) return;
    let r: { satirlar?: unknown; bitti?: unknown };
    try {
      r = ((await this.o.cagri.wsDevam(b.baglanti, this.o.ws, DEVAM_ADEDI)) ?? {}) as typeof r;
    } catch (e) {
      this.o.mesaj(hataMetni(e), "hata");
      // No endless retries from the grid: the result counts as complete.
      this.sonucGuncelle(sekmeId, t.kosu, (s) => ({ ...s, bitti: true }));
      return;
    }
    const yeni = Array.isArray(r.satirlar) ? (r.satirlar as Satir[]) : [];
    this.sonucGuncelle(sekmeId, t.kosu, (s) => ({ ...s, satirlar: [...(s.satirlar ?? []), ...yeni], bitti: r.bitti !== false }));
  }

  // A page that arrives after another run started is dropped.
  private sonucGuncelle(id: number, kosu: number, f: (s: WsSonuc) => WsSonuc): void {
    if (kosu !== this.kosuNo) return;
    this.guncelle({ sonuclar: this.durum.sonuclar.map((t) => (t.id === id && t.sonuc ? { ...t, sonuc: f(t.sonuc) } : t)) });
  }

  // A plan tab for the statement at the cursor (or the one given); false when there is none.
  planSekmesi(): boolean {
    const i = this.o.analiz.imlectekiIfade(this.o.metin(), this.o.imlec());
    if (!i || !i.sql.trim()) return false;
    this.sekmeEkle({ id: ++this.sekmeNo, etiket: planEtiketi(i.sql), bas: i.bas, son: i.son, sql: i.sql, plan: i.sql, kosu: this.kosuNo });
    return true;
  }

  sekmeSec(id: number): void {
    this.guncelle({ secili: id });
  }
  sekmeKapat(id: number): void {
    const sonuclar = this.durum.sonuclar.filter((t) => t.id !== id);
    const secili = this.durum.secili === id ? (sonuclar.at(-1)?.id ?? null) : this.durum.secili;
    this.guncelle({ sonuclar, secili, isaretler: sonuclar.flatMap((t) => (t.isaret ? [t.isaret] : [])) });
  }

  // ---- grid editing -----------------------------------------------------------------------------------------------

  private sekmeyiGuncelle(id: number, f: (t: SonucSekmesi) => SonucSekmesi): void {
    this.guncelle({ sonuclar: this.durum.sonuclar.map((t) => (t.id === id ? f(t) : t)) });
  }

  // Runs a query for a result tab in place: its rows replace the tab's. The session's open result is this one now,
  // so no other tab can page any more.
  private async yerindeSorgula(id: number, sql: string): Promise<WsSonuc> {
    const b = this.o.baglam();
    const bindler = this.durum.sonuclar.find((t) => t.id === id)?.bindler ?? {};
    const r = ((await this.o.cagri.wsCalistir(b.baglanti!, this.o.ws, sql, bindler, true)) ?? {}) as WsSonuc;
    const kosu = ++this.kosuNo;
    this.guncelle({
      sonuclar: this.durum.sonuclar.map((t) =>
        t.id === id ? { ...t, sonuc: r, kosu } : t.sonuc?.bitti === false ? { ...t, sonuc: { ...t.sonuc, bitti: true } } : t,
      ),
    });
    return r;
  }

  // Editing on: the query again with the row id of every row, its rows locked.
  async kilitAc(id: number): Promise<void> {
    const t = this.durum.sonuclar.find((s) => s.id === id);
    const b = this.o.baglam();
    if (!t?.duzenlenebilir || t.kilitAcik || !b.baglanti || !b.acik || this.durum.kosuyor) return;
    const sql = kilitSorgusu(t.sql, t.duzenlenebilir.sonEk);
    if (!sql) return;
    try {
      await this.yerindeSorgula(id, sql);
    } catch (e) {
      const m = arayuzMetin("ws.kilit-acilamadi", hataMetni(e));
      this.guncelle({ araHata: m });
      this.o.mesaj(m, "hata");
      return;
    }
    this.sekmeyiGuncelle(id, (x) => ({ ...x, kilitAcik: true, kilitSql: sql, duzen: BOS_DUZEN }));
    // The locked rows are the session's open transaction.
    this.guncelle({ islemAcik: true, geriAlindiRozet: false, kopma: null, araHata: null });
  }

  // Editing off; pending edits are offered for applying first.
  kilitKapat(id: number): void {
    const t = this.durum.sonuclar.find((s) => s.id === id);
    if (!t?.kilitAcik) return;
    if (t.duzen && duzenVarMi(t.duzen)) this.uygula(id, true);
    else this.sekmeyiGuncelle(id, (x) => ({ ...x, kilitAcik: false, duzen: BOS_DUZEN }));
  }

  private duzenDegistir(id: number, f: (d: Duzen, t: SonucSekmesi) => Duzen): void {
    this.sekmeyiGuncelle(id, (t) => (t.kilitAcik ? { ...t, duzen: f(t.duzen ?? BOS_DUZEN, t) } : t));
  }
  hucreDegistir(id: number, satirId: string, kolon: string, metin: string): void {
    this.duzenDegistir(id, (d, t) => hucreDegisimi(d, t.sonuc?.satirlar ?? [], satirId, kolon, metin));
  }
  satirEkle(id: number, satirlar: Record<string, string>[]): void {
    this.duzenDegistir(id, (d) => satirlarEkle(d, satirlar).duzen);
  }
  satirSil(id: number, idler: string[]): void {
    this.duzenDegistir(id, (d) => silmeyeIsaretle(d, idler));
  }
  duzenVazgec(id: number): void {
    this.duzenDegistir(id, () => BOS_DUZEN);
  }

  // The statements of the pending edits, for confirmation.
  uygula(id: number, sonraKapat = false): void {
    const t = this.durum.sonuclar.find((s) => s.id === id);
    const b = this.o.baglam();
    if (!t?.kilitAcik || !t.duzenlenebilir || !t.duzen || !b.baglanti) return;
    const a = ayarlar();
    const plan = duzenPlani(t.duzen, {
      tablo: t.duzenlenebilir.tablo,
      kolonlar: t.sonuc?.kolonlar ?? [],
      tipler: t.sonuc?.tipler,
      satirlar: t.sonuc?.satirlar ?? [],
      ayar: { tarihFormati: a.tarihFormati, zamanDamgasiFormati: a.zamanDamgasiFormati },
    });
    if (plan.length === 0) {
      if (sonraKapat) this.sekmeyiGuncelle(id, (x) => ({ ...x, kilitAcik: false, duzen: BOS_DUZEN }));
      return;
    }
    this.guncelle({ duzenDiyalog: { sekmeId: id, plan, uygulanan: 0, baglanti: b.baglanti, prod: b.prod, sonraKapat } });
  }
  duzenDiyaloguKapat(): void {
    this.guncelle({ duzenDiyalog: null });
  }

  // Runs the confirmed statements that did not go in yet. What went in is taken out of the pending edits at
  // once, even when a later statement fails, so that applying again never runs a statement twice.
  async duzenCalistir(): Promise<string> {
    const dd = this.durum.duzenDiyalog;
    const b = this.o.baglam();
    if (!dd || !b.baglanti) return "";
    const { uygulanan, hata } = await planCalistir(dd.plan, dd.uygulanan, (sql) =>
      this.o.cagri.wsCalistir(b.baglanti!, this.o.ws, sql, {}, true),
    );
    const giren = dd.plan.slice(dd.uygulanan, uygulanan);
    if (giren.length > 0) {
      const t = this.durum.sonuclar.find((s) => s.id === dd.sekmeId);
      if (t?.sonuc) {
        const u = uygulananlariIsle(t.sonuc.satirlar ?? [], t.duzen ?? BOS_DUZEN, giren);
        this.sekmeyiGuncelle(dd.sekmeId, (x) => ({ ...x, sonuc: { ...x.sonuc, satirlar: u.satirlar }, duzen: u.duzen }));
        if (u.silinen > 0) this.o.mesaj(arayuzMetin("ws.silindi", u.silinen), "bilgi");
        if (u.guncellenen + u.eklenen > 0) this.o.mesaj(arayuzMetin("ws.guncellendi"), "bilgi");
        // Inserted rows come back with their row ids.
        if (u.eklenen > 0 && t.kilitSql) {
          await this.yerindeSorgula(dd.sekmeId, t.kilitSql).catch((e: unknown) => this.o.mesaj(hataMetni(e), "hata"));
        }
      }
      this.guncelle({ islemAcik: true, geriAlindiRozet: false, kopma: null, satirSayaci: this.durum.satirSayaci + giren.length });
    }
    if (hata !== null) {
      this.guncelle({ duzenDiyalog: { ...dd, uygulanan } });
      throw hata;
    }
    if (dd.sonraKapat) this.sekmeyiGuncelle(dd.sekmeId, (x) => ({ ...x, kilitAcik: false, duzen: BOS_DUZEN }));
    return "";
  }

  // ---- stop, commit, rollback -------------------------------------------------------------------------------------

  async iptal(): Promise<void> {
    const b = this.o.baglam();
    if (!this.durum.kosuyor || !b.baglanti) return;
    if (!this.durdur) this.o.mesaj(arayuzMetin("ws.iptal-istendi"), "durum");
    this.durdur = true;
    this.guncelle({ iptalEdiliyor: true });
    try {
      await this.o.cagri.wsIptal(b.baglanti, this.o.ws);
    } catch (e) {
      this.o.mesaj(arayuzMetin("ws.iptal-hatasi", hataMetni(e)), "hata");
    }
  }

  async bitir(tur: "commit" | "rollback"): Promise<void> {
    const b = this.o.baglam();
    if (!b.baglanti || !b.acik || this.durum.kosuyor || !this.durum.islemAcik) return;
    try {
      await (tur === "commit" ? this.o.cagri.wsCommit(b.baglanti, this.o.ws) : this.o.cagri.wsRollback(b.baglanti, this.o.ws));
      // The row locks went with the transaction: editing ends where nothing is pending.
      this.guncelle({ islemAcik: false, satirSayaci: 0, araHata: null, sonuclar: this.kilitleriBirak(this.durum.sonuclar) });
      this.o.mesaj(`${b.baslik}: ${tur === "commit" ? "COMMIT" : "ROLLBACK"}`, "bilgi");
    } catch (e) {
      const ham = hataYazisi(e);
      if (ham.includes("\u001fKOPMA")) {
        this.kopmaGoster(hataBol(ham).mesaj);
        return;
      }
      const m = arayuzMetin(tur === "commit" ? "ws.commit-hatasi" : "ws.rollback-hatasi", hataMetni(e));
      this.guncelle({ araHata: m });
      this.o.mesaj(m, "hata");
      const y = await this.o.cagri.islemDurumuYanit(this.oturum(b));
      if (y) this.guncelle({ islemAcik: y.islemli.includes(this.oturum(b)) });
    }
  }

  // ---- schema switch --------------------------------------------------------------------------------------------

  async ownerlariYukle(): Promise<void> {
    const b = this.o.baglam();
    if (!b.baglanti || !b.acik) {
      this.guncelle({ ownerlar: [], sema: null });
      return;
    }
    try {
      const l = await this.o.cagri.agacOwnerlar(b.baglanti);
      const adlar = Array.isArray(l) ? l.map((x) => (typeof x === "string" ? x : String((x as { OWNER?: unknown; owner?: unknown })?.OWNER ?? (x as { owner?: unknown })?.owner ?? ""))).filter(Boolean) : [];
      this.guncelle({ ownerlar: adlar, sema: null });
    } catch {
      this.guncelle({ ownerlar: [], sema: null });
    }
  }

  async semaSec(owner: string | null): Promise<void> {
    const b = this.o.baglam();
    if (!b.baglanti || !b.acik || this.durum.kosuyor) return;
    const hedef = owner ?? (this.durum.sema !== null ? b.kullanici : null);
    if (!hedef) return;
    const sql = `ALTER SESSION SET CURRENT_SCHEMA = ${tirnakliAd(hedef)}`;
    try {
      await this.o.cagri.wsCalistir(b.baglanti, this.o.ws, sql, {}, false);
      this.guncelle({ sema: owner });
      this.o.mesaj(arayuzMetin("ws.sema-degisti", hedef), "bilgi");
    } catch (e) {
      this.o.mesaj(hataMetni(e), "hata");
    }
  }

  // ---- the window-wide registries ---------------------------------------------------------------------------------

  bostaBilgisi(): { baglanti: string | null; islemAcik: boolean; kosuyor: boolean; kapandi: boolean; sonKosu: number } {
    return { baglanti: this.o.baglam().baglanti, islemAcik: this.durum.islemAcik, kosuyor: this.durum.kosuyor, kapandi: this.bostaKapandi, sonKosu: this.sonKosu };
  }

  // Forgets the transaction of a session that went away with its connection or its tab.
  oturumGitti(): void {
    this.guncelle({ islemAcik: false, satirSayaci: 0 });
  }
}
