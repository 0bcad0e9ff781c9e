// The plan pane's rules, without a DOM: reading the plan rows' numbers, the risk badges of operations, the
// misestimate mark, the cost bars and the worksheet tab's label.

// A plan row as the core answers it: upper-case keys, numbers possibly as numeric text, SQL NULL as null.
export type PlanSatiri = Record<string, unknown>;

// Every numeric cell goes through this: 0 when missing or not a finite number.
export function sayi(v: unknown): number {
  if (v === null || v === undefined || v === "") return 0;
  const n = typeof v === "number" ? v : Number(v);
  return Number.isFinite(n) ? n : 0;
}

export interface Risk {
  rozet: string;
  ipucu: string;
}

const RISKLER: readonly { desen: RegExp; rozet: string; ipucu: string }[] = [
  { desen: /TABLE ACCESS.*FULL/i, rozet: "FULL SCAN", ipucu: "plan.risk-full" },
  { desen: /MERGE JOIN CARTESIAN/i, rozet: "CARTESIAN", ipucu: "plan.risk-cartesian" },
  { desen: /INDEX.*FULL SCAN/i, rozet: "INDEX FULL", ipucu: "plan.risk-index-full" },
  { desen: /SORT.*ORDER BY|SORT.*GROUP BY/i, rozet: "SORT", ipucu: "plan.risk-sort" },
];

const metin = (v: unknown): string => (typeof v === "string" ? v : v === null || v === undefined ? "" : String(v));

// The first rule that matches "OPERATION OPTIONS" gives the badge and its tooltip key.
export function riskBul(s: PlanSatiri): Risk | null {
  const t = `${metin(s.OPERATION)} ${metin(s.OPTIONS)}`;
  const r = RISKLER.find((k) => k.desen.test(t));
  return r ? { rozet: r.rozet, ipucu: r.ipucu } : null;
}

// Estimate and actual rows more than ten times apart; never with an estimate of 0.
export function yanlisTahmin(tahmin: number, gercek: number): boolean {
  if (tahmin <= 0) return false;
  return gercek / tahmin > 10 || (gercek > 0 && tahmin / gercek > 10);
}

// The row has a value for the actual rows of its last execution.
export const gercekVar = (s: PlanSatiri): boolean => s.GERCEK_SATIR !== null && s.GERCEK_SATIR !== undefined;

export interface MaliyetCubugu {
  yuzde: number;
  uyari: boolean;
}

// A step's cost as a whole percentage of the largest cost of the plan (at least 1); a share above 0.6 warns.
export function maliyetCubugu(maliyet: number, enBuyuk: number): MaliyetCubugu {
  const pay = maliyet / Math.max(1, enBuyuk);
  return { yuzde: Math.round(pay * 100), uyari: pay > 0.6 };
}

export function enBuyukMaliyet(satirlar: readonly PlanSatiri[]): number {
  let m = 1;
  for (const s of satirlar) m = Math.max(m, sayi(s.COST));
  return m;
}

// The worksheet's plan tab: "plan · " and the statement, white-space runs as one blank, cut to 34 characters.
export function planEtiketi(sql: string): string {
  const b = sql.replace(/\s+/g, " ").trim();
  return `plan · ${b.length > 34 ? b.slice(0, 34) + "…" : b}`;
}

// Left padding of a step's operation cell.
export const girinti = (derinlik: number): number => derinlik * 14 + 8;

export const ISTATISTIK_IPUCU = "/*+ gather_plan_statistics */";
