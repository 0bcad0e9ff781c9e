// The geometry and the texts of the monitoring charts: nice ticks, the clamped smoothing, the stack, the slice
// under the pointer, compact numbers and relative times. Pure functions; the chart components only draw them.

// Ticks for a maximum M over three intervals: a step of 1, 2 or 5 times a power of ten.
export function tikler(m: number): { adim: number; ust: number; tikler: number[] } {
  let adim = 1;
  if (m > 0) {
    const ham = m / 3;
    const buyukluk = 10 ** Math.floor(Math.log10(ham));
    const r = ham / buyukluk;
    adim = buyukluk * (r <= 1.5 ? 1 : r <= 3.5 ? 2 : r <= 7.5 ? 5 : 10);
  }
  const ust = Math.ceil(Math.max(m, adim) / adim - 1e-9) * adim;
  const t: number[] = [];
  for (let i = 0; i * adim <= ust + adim * 1e-9; i++) t.push(Number((i * adim).toFixed(10)));
  return { adim, ust: Number(ust.toFixed(10)), tikler: t };
}

export interface Nokta {
  x: number;
  y: number;
}

export interface Egri {
  c1: Nokta;
  c2: Nokta;
  son: Nokta;
}

// Cubic segments through the points; the control points' y stays between the segment's ends, so the curve never
// rises above a peak nor dips below a trough.
export function yumusat(p: readonly Nokta[], t = 0.35): Egri[] {
  const r: Egri[] = [];
  if (p.length < 2) return r;
  if (p.length < 3 || t <= 0) {
    for (let i = 1; i < p.length; i++) r.push({ c1: p[i - 1]!, c2: p[i]!, son: p[i]! });
    return r;
  }
  for (let i = 0; i < p.length - 1; i++) {
    const a = p[i]!;
    const b = p[i + 1]!;
    const once = p[i - 1] ?? a;
    const sonra = p[i + 2] ?? b;
    const alt = Math.min(a.y, b.y);
    const ust = Math.max(a.y, b.y);
    const sinir = (y: number) => Math.min(ust, Math.max(alt, y));
    r.push({
      c1: { x: a.x + ((b.x - once.x) * t) / 2, y: sinir(a.y + ((b.y - once.y) * t) / 2) },
      c2: { x: b.x - ((sonra.x - a.x) * t) / 2, y: sinir(b.y - ((sonra.y - a.y) * t) / 2) },
      son: b,
    });
  }
  return r;
}

// Running totals: band i runs from alt[i] to ust[i]; a missing or non-numeric value counts as 0.
export function yigin(seriler: readonly (readonly (number | null | undefined)[])[], n: number): { alt: number[][]; ust: number[][]; toplam: number[] } {
  const toplam = new Array<number>(n).fill(0);
  const alt: number[][] = [];
  const ust: number[][] = [];
  for (const s of seriler) {
    const a = toplam.slice();
    for (let i = 0; i < n; i++) {
      const v = s[i];
      if (typeof v === "number" && Number.isFinite(v)) toplam[i]! += v;
    }
    alt.push(a);
    ust.push(toplam.slice());
  }
  return { alt, ust, toplam };
}

// The point index under a pointer x inside the plot [sol, sol + genislik].
export function indeksBul(x: number, sol: number, genislik: number, n: number): number {
  if (n < 2 || genislik <= 0) return 0;
  return Math.min(n - 1, Math.max(0, Math.round(((x - sol) / genislik) * (n - 1))));
}

// The index whose time is nearest to t (the first on ties).
export function enYakin(zaman: readonly number[], t: number): number {
  let en = 0;
  for (let i = 1; i < zaman.length; i++) if (Math.abs(zaman[i]! - t) < Math.abs(zaman[en]! - t)) en = i;
  return en;
}

export type Dilim = [number, number] | null;

// The drag on a chart: a press remembers its index, every move reports the slice between the two points and a
// release on the press's own index reports null (a click clears the slice).
export class DilimSurukleme {
  private bas: number | null = null;
  constructor(
    private zaman: () => readonly number[],
    private bildir: (d: Dilim) => void,
  ) {}
  bastir(i: number): void {
    this.bas = i;
  }
  suruklerken(): boolean {
    return this.bas !== null;
  }
  hareket(i: number): void {
    if (this.bas === null) return;
    const z = this.zaman();
    const a = z[this.bas];
    const b = z[i];
    if (a === undefined || b === undefined) return;
    this.bildir(a <= b ? [a, b] : [b, a]);
  }
  birak(i: number): void {
    if (this.bas === null) return;
    if (i === this.bas) this.bildir(null);
    this.bas = null;
  }
}

export interface ZamanKelimeleri {
  simdi: string;
  sn: string;
  dk: string;
  sa: string;
}

const EKSI = "\u2212";

export function goreceliZaman(sn: number, k: ZamanKelimeleri = { simdi: "now", sn: "s", dk: "min", sa: "h" }): string {
  if (!(sn > 0)) return k.simdi;
  if (sn < 60) return `${EKSI}${Math.round(sn)} ${k.sn}`;
  if (sn < 3600) return `${EKSI}${Math.round(sn / 60)} ${k.dk}`;
  // One decimal, dropped when it rounds to a whole hour (3601 s reads −1 h, not −1.0 h).
  const sa = (sn / 3600).toFixed(1).replace(/\.0$/, "");
  return `${EKSI}${sa} ${k.sa}`;
}

// The value axis's labels. The baseline's "0" is left out: it would sit on the time axis's first label in the
// lower-left corner, and the axis line says zero already.
export const degerEtiketleri = (degerler: number[]): string[] => degerler.map((v) => (v === 0 ? "" : kisaSayi(v)));

export function kisaSayi(v: number): string {
  if (!Number.isFinite(v)) return "—";
  const m = Math.abs(v);
  if (m >= 1e9) return `${(v / 1e9).toFixed(1)}G`;
  if (m >= 1e6) return `${(v / 1e6).toFixed(1)}M`;
  if (m >= 1000) return `${(v / 1000).toFixed(m >= 10000 ? 0 : 1)}K`;
  if (Number.isInteger(v)) return String(v);
  return v.toFixed(m >= 10 ? 0 : 1);
}
