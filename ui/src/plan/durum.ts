// The plan pane's state and its requests: the estimated plan, the actual plan and, in a worksheet, the runtime
// plan. Only the newest request may change the state, so switching views quickly never shows a stale plan.
import { hataMetni } from "../hata/aciklama";
import { arayuzMetin } from "../dil/metin";
import { DurumKaynagi } from "../ortak/durum-kaynagi";
import type { PlanSatiri } from "./kurallar";

export interface PlanDurumu {
  satirlar: PlanSatiri[] | null;
  gercek: boolean;
  hata: string | null;
  mesgul: boolean;
  calisma: string | null;
}

export interface PlanCagrilari {
  planAl(baglanti: string, sql: string): Promise<unknown>;
  gercekPlan(baglanti: string, sql: string): Promise<unknown>;
  wsCalismaPlani(baglanti: string, ws: number, sql: string): Promise<unknown>;
}

export interface PlanGirdisi {
  sql: string;
  baglanti: string | null;
  ws?: number | null;
  mesaj(metin: string, tur: "hata" | "uyari" | "bilgi"): void;
}

const BOS: PlanDurumu = { satirlar: null, gercek: false, hata: null, mesgul: false, calisma: null };

export class PlanDenetcisi extends DurumKaynagi<PlanDurumu> {
  private sayac = 0;

  constructor(
    private readonly girdi: () => PlanGirdisi,
    private readonly cagri: PlanCagrilari,
  ) {
    super(BOS);
  }

  async yukle(gercek: boolean): Promise<void> {
    const g = this.girdi();
    if (!g.baglanti) {
      this.guncelle({ hata: arayuzMetin("plan.baglanti") });
      return;
    }
    const no = ++this.sayac;
    this.guncelle({ mesgul: true, hata: null, calisma: null });
    try {
      const r = gercek ? await this.cagri.gercekPlan(g.baglanti, g.sql) : await this.cagri.planAl(g.baglanti, g.sql);
      if (no !== this.sayac) return;
      const satirlar = Array.isArray(r) ? (r as PlanSatiri[]) : [];
      this.guncelle({ satirlar, gercek });
      if (gercek && satirlar.length === 0) g.mesaj(arayuzMetin("plan.gercek-yok"), "uyari");
    } catch (e) {
      if (no === this.sayac) this.guncelle({ satirlar: [], hata: hataMetni(e) });
    } finally {
      if (no === this.sayac) this.guncelle({ mesgul: false });
    }
  }

  async calismaYukle(): Promise<void> {
    const g = this.girdi();
    if (!g.baglanti || g.ws === null || g.ws === undefined) return;
    const no = ++this.sayac;
    this.guncelle({ mesgul: true, hata: null });
    try {
      const r = await this.cagri.wsCalismaPlani(g.baglanti, g.ws, g.sql);
      if (no === this.sayac) this.guncelle({ calisma: typeof r === "string" ? r : "", gercek: false });
    } catch (e) {
      if (no === this.sayac) this.guncelle({ hata: hataMetni(e) });
    } finally {
      if (no === this.sayac) this.guncelle({ mesgul: false });
    }
  }
}
