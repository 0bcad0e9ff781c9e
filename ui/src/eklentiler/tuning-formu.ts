// The SQL tuning plugin's run form on the DBA page: the three input modes, the request and its progress steps,
// the verdict with its rule findings, the details and the shared-pool search, the rating, and the history kept in
// local storage. A request is current from the answer of `eklenti_cagri` until the next one; progress of another
// request is ignored.
import { DurumKaynagi } from "../ortak/durum-kaynagi";

export type FormModu = "sql" | "sqlid" | "havuz";
export type FormSekmesi = "ozet" | "oneriler" | "plan" | "profil" | "detaylar" | "gecmis";
export type Seviye = "yuksek" | "orta" | "dusuk";

export interface Bulgu {
  aile?: string;
  kesinlik?: string;
  nerede?: string;
  neden?: string;
  eylem?: string;
}

export interface TuningKarari {
  guven?: string;
  bulgu?: Bulgu;
  kaynak?: string;
  not?: string;
}

export interface GecmisGirdisi {
  ts: string;
  sqlId: string | null;
  sqlOnizleme: string;
  karar: TuningKarari | null;
  bulguSayisi: number;
}

export type Satir = Record<string, unknown>;

export const HAVUZ_SAYFASI = 200;
export const GECMIS_SINIRI = 20;

export function seviye(kesinlik: string | undefined | null): Seviye {
  if (kesinlik === "kesin") return "yuksek";
  if (kesinlik === "guclu" || kesinlik === "orta") return "orta";
  return "dusuk";
}
export const SEVIYE_RENGI: Record<Seviye, string> = { yuksek: "var(--prod)", orta: "var(--vurgu)", dusuk: "var(--metin-2)" };
export const SEVIYE_ANAHTARI: Record<Seviye, string> = { yuksek: "eklentiler.etki-yuksek", orta: "eklentiler.etki-orta", dusuk: "eklentiler.etki-dusuk" };

export const gecmisAnahtari = (id: string, baglanti: string) => `eklenti-gecmis::${id}::${baglanti}`;
export const geribildirimAnahtari = (id: string, istek: string) => `eklenti-geribildirim::${id}::${istek}`;

export interface Depo {
  getItem(k: string): string | null;
  setItem(k: string, v: string): void;
  removeItem(k: string): void;
}

export function gecmisOku(depo: Depo | null, id: string, baglanti: string): GecmisGirdisi[] {
  try {
    const v = JSON.parse(depo?.getItem(gecmisAnahtari(id, baglanti)) ?? "[]") as unknown;
    return Array.isArray(v) ? (v as GecmisGirdisi[]).slice(0, GECMIS_SINIRI) : [];
  } catch {
    return [];
  }
}

function yaz(depo: Depo | null, k: string, v: unknown) {
  try {
    depo?.setItem(k, JSON.stringify(v));
  } catch {
    // Storage that cannot be written keeps nothing.
  }
}

export const onizleme = (sql: string) => sql.trim().replace(/\s+/g, " ").slice(0, 140);

// The findings shown: the rule findings, else the verdict's own finding alone, else none.
export function gosterilenBulgular(karar: TuningKarari | null, kurallar: readonly Bulgu[]): Bulgu[] {
  if (kurallar.length > 0) return [...kurallar];
  return karar?.bulgu ? [karar.bulgu] : [];
}

export function gecenSure(sn: number): string {
  const s = Math.max(0, Math.floor(sn));
  return `${String(Math.floor(s / 60)).padStart(2, "0")}:${String(s % 60).padStart(2, "0")}`;
}

export function baslangicModu(alanlar: readonly string[]): FormModu {
  return alanlar.includes("sql") ? "sql" : "sqlid";
}

export interface FormCagrilari {
  cagri(id: string, metod: string, params: unknown): Promise<unknown>;
  onayla(id: string, baglanti: string): Promise<unknown>;
  geribildirim(id: string, govde: unknown): Promise<unknown>;
  sqlDetay(baglanti: string, sqlId: string): Promise<Satir | null>;
  havuzdaAra(baglanti: string, arama: string, offset: number): Promise<unknown>;
  hataMetni(e: unknown): string;
  // Whether a failed call's text says the plugin is not approved for the connection.
  onaysizMi(metin: string): boolean;
  mesaj(metin: string, tur?: "hata" | "bilgi"): void;
  metin(anahtar: string): string;
  simdi(): number;
  depo: Depo | null;
}

export interface FormDurumu {
  mod: FormModu;
  sql: string;
  sqlId: string;
  sekme: FormSekmesi;
  calisiyor: boolean;
  basladi: number | null;
  istek: string | null;
  adimlar: string[];
  karar: TuningKarari | null;
  kurallar: Bulgu[];
  hata: string | null;
  detay: Satir | null;
  detayNotu: string | null;
  detayYukleniyor: boolean;
  havuzArama: string;
  havuzSatirlari: Satir[] | null;
  havuzAraniyor: boolean;
  havuzTumu: boolean;
  oy: "olumlu" | "olumsuz" | null;
  yorum: string;
  yorumBitti: boolean;
  gecmis: GecmisGirdisi[];
  // The approval asked for before a run may use the connection.
  onaySoruluyor: { metod: "analyze" | "pool_scan" } | null;
}

const YOK_SAYILAN = new Set(["indirme-ilerleme", "indirme-tamam", "indirme-hata", "surec-bitti"]);

// How many early messages wait for the call's answer, at most.
const ERKEN_SINIRI = 1000;

function bosForm(alanlar: readonly string[]): FormDurumu {
  return {
    mod: baslangicModu(alanlar),
    sql: "",
    sqlId: "",
    sekme: "ozet",
    calisiyor: false,
    basladi: null,
    istek: null,
    adimlar: [],
    karar: null,
    kurallar: [],
    hata: null,
    detay: null,
    detayNotu: null,
    detayYukleniyor: false,
    havuzArama: "",
    havuzSatirlari: null,
    havuzAraniyor: false,
    havuzTumu: false,
    oy: null,
    yorum: "",
    yorumBitti: false,
    gecmis: [],
    onaySoruluyor: null,
  };
}

export class TuningFormDenetcisi extends DurumKaynagi<FormDurumu> {
  // Messages with a request id that came while the call was still out, in their order.
  private erkenler: Record<string, unknown>[] = [];
  private baglanti = "";
  private eklentiId = "";
  private cagriNo = 0;

  constructor(
    private c: FormCagrilari,
    private alanlar: readonly string[] = ["sql", "sqlid"],
  ) {
    super(bosForm(alanlar));
  }

  // The view's edits (the text, the tabs, the comment) go in as they are.
  degistir(p: Partial<FormDurumu>): void {
    this.guncelle(p);
  }

  modlar(): FormModu[] {
    return [...(this.alanlar.includes("sql") ? ["sql" as const] : []), ...(this.alanlar.includes("sqlid") ? ["sqlid" as const] : []), "havuz"];
  }

  // A new plugin, connection or set of modes: the form starts afresh; the history is read for the new pair.
  ayarla(eklentiId: string, baglanti: string, alanlar?: readonly string[]): void {
    if (eklentiId === this.eklentiId && baglanti === this.baglanti && (!alanlar || alanlar.join() === this.alanlar.join())) return;
    this.eklentiId = eklentiId;
    this.baglanti = baglanti;
    if (alanlar) this.alanlar = alanlar;
    this.cagriNo++;
    this.guncelle({ ...bosForm(this.alanlar), sql: this.g.sql, sqlId: this.g.sqlId, gecmis: baglanti ? gecmisOku(this.c.depo, eklentiId, baglanti) : [] });
  }

  ilerleme(y: unknown): void {
    if (!y || typeof y !== "object") return;
    const o = y as Record<string, unknown>;
    const ev = typeof o.ev === "string" ? o.ev : "";
    if (YOK_SAYILAN.has(ev)) return;
    const kimlikli = o.id !== undefined && o.id !== null;
    // The plugin may report before the call's answer has named the request: those messages wait for it and are
    // taken if they are the request's own.
    if (kimlikli && this.g.istek === null && this.g.calisiyor) {
      if (this.erkenler.length < ERKEN_SINIRI) this.erkenler.push(o);
      return;
    }
    if (kimlikli && String(o.id) !== this.g.istek) return;
    switch (ev) {
      case "step":
        this.degistir({ adimlar: [...this.g.adimlar, typeof o.text === "string" ? o.text : ""] });
        break;
      case "result": {
        if (o.kind !== "analysis") return;
        const s = (o.sonuc && typeof o.sonuc === "object" ? o.sonuc : {}) as Record<string, unknown>;
        const karar = s.karar && typeof s.karar === "object" ? (s.karar as TuningKarari) : null;
        const kurallar = Array.isArray(s.kural_bulgulari) ? (s.kural_bulgulari as Bulgu[]) : [];
        const p: Partial<FormDurumu> = { karar, kurallar };
        if (this.baglanti) {
          const sqlId = this.g.mod === "sqlid" && this.g.sqlId.trim() ? this.g.sqlId.trim() : null;
          const metin = this.g.mod !== "sqlid" && this.g.sql.trim() ? this.g.sql : typeof this.g.detay?.SQL_FULLTEXT === "string" ? this.g.detay.SQL_FULLTEXT : "";
          const girdi: GecmisGirdisi = {
            ts: new Date(this.c.simdi()).toISOString(),
            sqlId,
            sqlOnizleme: onizleme(metin),
            karar,
            bulguSayisi: kurallar.length,
          };
          p.gecmis = [girdi, ...this.g.gecmis].slice(0, GECMIS_SINIRI);
          yaz(this.c.depo, gecmisAnahtari(this.eklentiId, this.baglanti), p.gecmis);
        }
        this.degistir(p);
        break;
      }
      case "error":
        this.degistir({ hata: typeof o.error === "string" ? o.error : String(o.error ?? "") });
        break;
      case "done":
        this.degistir({ calisiyor: false, basladi: null });
        break;
    }
  }

  analizEdilebilir(): boolean {
    if (!this.baglanti || this.g.calisiyor) return false;
    return this.g.mod === "sqlid" ? this.g.sqlId.trim() !== "" : this.g.sql.trim() !== "";
  }

  // The statement the plan tab explains: the one typed, else the full text of the SQL ID's details.
  planSql(): string {
    const g = this.g;
    return g.mod !== "sqlid" && g.sql.trim() ? g.sql : typeof g.detay?.SQL_FULLTEXT === "string" ? g.detay.SQL_FULLTEXT : "";
  }

  async calistir(metod: "analyze" | "pool_scan", onayli = false): Promise<void> {
    if (!this.baglanti || this.g.calisiyor) return;
    if (metod === "analyze" && !this.analizEdilebilir()) return;
    const params: Record<string, unknown> = { baglanti: this.baglanti };
    if (metod === "analyze") {
      if (this.g.mod === "sqlid") {
        params.sqlid = this.g.sqlId.trim();
        void this.detayGetir();
      } else params.sql = this.g.sql;
    }
    const no = ++this.cagriNo;
    this.erkenler = [];
    this.degistir({ adimlar: [], karar: null, kurallar: [], hata: null, oy: null, yorum: "", yorumBitti: false, calisiyor: true, basladi: this.c.simdi(), sekme: "ozet", istek: null });
    try {
      if (onayli) await this.c.onayla(this.eklentiId, this.baglanti);
      const y = await this.c.cagri(this.eklentiId, metod, params);
      if (no === this.cagriNo) {
        this.degistir({ istek: String(y) });
        const erken = this.erkenler;
        this.erkenler = [];
        for (const o of erken) this.ilerleme(o);
      }
    } catch (e) {
      this.erkenler = [];
      if (no !== this.cagriNo) return;
      const metin = this.c.hataMetni(e);
      this.degistir({ calisiyor: false, basladi: null });
      if (!onayli && this.c.onaysizMi(metin)) this.degistir({ onaySoruluyor: { metod } });
      else this.c.mesaj(metin, "hata");
    }
  }

  // The user's answer to the approval question: yes approves and runs again, no leaves the form as it is.
  onayYanit(evet: boolean): void {
    const s = this.g.onaySoruluyor;
    this.degistir({ onaySoruluyor: null });
    if (evet && s) void this.calistir(s.metod, true);
  }

  async detayGetir(): Promise<void> {
    const b = this.baglanti;
    const id = this.g.sqlId.trim();
    if (!b || !id) return;
    const no = this.cagriNo;
    this.degistir({ detayYukleniyor: true, detayNotu: null });
    try {
      const r = await this.c.sqlDetay(b, id);
      if (no !== this.cagriNo && b !== this.baglanti) return;
      this.degistir({ detay: r, detayNotu: r ? null : this.c.metin("eklentiler.detay-bulunamadi") });
    } catch (e) {
      if (b === this.baglanti) this.degistir({ detayNotu: this.c.hataMetni(e) });
    } finally {
      if (b === this.baglanti) this.degistir({ detayYukleniyor: false });
    }
  }

  async havuzAra(daha = false): Promise<void> {
    const b = this.baglanti;
    const arama = this.g.havuzArama;
    if (!b || !arama.trim() || this.g.havuzAraniyor) return;
    const offset = daha ? (this.g.havuzSatirlari?.length ?? 0) : 0;
    this.degistir({ havuzAraniyor: true });
    try {
      const y = await this.c.havuzdaAra(b, arama, offset);
      if (b !== this.baglanti) return;
      const sayfa = Array.isArray(y) ? (y as Satir[]) : [];
      this.degistir({ havuzSatirlari: daha ? [...(this.g.havuzSatirlari ?? []), ...sayfa] : sayfa, havuzTumu: sayfa.length < HAVUZ_SAYFASI });
    } catch (e) {
      if (b !== this.baglanti) return;
      this.c.mesaj(this.c.hataMetni(e), "hata");
      if (!daha) this.degistir({ havuzSatirlari: [] });
    } finally {
      if (b === this.baglanti) this.degistir({ havuzAraniyor: false });
    }
  }

  havuzSec(r: Satir): void {
    if (this.alanlar.includes("sqlid")) {
      this.degistir({ sqlId: String(r.SQL_ID ?? ""), mod: "sqlid" });
      void this.detayGetir();
    } else this.degistir({ sql: String(r.SQL_TEXT ?? ""), mod: "sql" });
  }

  oyVer(oy: "olumlu" | "olumsuz"): void {
    const istek = this.g.istek;
    if (!istek) return;
    const zaman = new Date(this.c.simdi()).toISOString();
    yaz(this.c.depo, geribildirimAnahtari(this.eklentiId, istek), { yon: oy, zaman, karar: this.g.karar });
    this.degistir({ oy });
    const govde = { type: "feedback", at: zaman, eklenti_id: this.eklentiId, data: { analysis_id: istek, vote: oy === "olumlu" ? "up" : "down", karar: this.g.karar } };
    this.c.geribildirim(this.eklentiId, govde).then(
      () => this.c.mesaj(this.c.metin("eklentiler.geribildirim-gonderildi"), "bilgi"),
      () => this.c.mesaj(this.c.metin("eklentiler.geribildirim-kaydedildi"), "bilgi"),
    );
  }

  yorumGonder(): void {
    const istek = this.g.istek;
    const yorum = this.g.yorum;
    if (!istek || !this.g.oy || !yorum.trim()) return;
    const zaman = new Date(this.c.simdi()).toISOString();
    this.degistir({ yorumBitti: true });
    yaz(this.c.depo, geribildirimAnahtari(this.eklentiId, istek) + "::yorum", { yorum, zaman });
    const govde = {
      type: "feedback_comment",
      at: zaman,
      eklenti_id: this.eklentiId,
      data: { analysis_id: istek, vote: this.g.oy === "olumlu" ? "up" : "down", karar: this.g.karar, comment: yorum },
    };
    this.c.geribildirim(this.eklentiId, govde).then(
      () => this.c.mesaj(this.c.metin("eklentiler.geribildirim-yorum-gonderildi"), "bilgi"),
      () => this.c.mesaj(this.c.metin("eklentiler.geribildirim-kaydedildi"), "bilgi"),
    );
  }

  temizle(): void {
    this.degistir({ sql: "", sqlId: "", karar: null, kurallar: [], adimlar: [], hata: null, detay: null, detayNotu: null });
  }

  gecmisTemizle(): void {
    try {
      this.c.depo?.removeItem(gecmisAnahtari(this.eklentiId, this.baglanti));
    } catch {
      // ignored like every storage failure
    }
    this.degistir({ gecmis: [] });
  }
}
