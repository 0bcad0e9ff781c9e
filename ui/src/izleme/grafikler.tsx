// The Instance Viewer's charts: `AlanGrafigi` (stacked areas over time, hover readout, reference line, a draggable
// slice), `MiniGrafik` (sparkline), both drawn by uPlot on a canvas with this module's own geometry (nice ticks,
// clamped smoothing, the stack); `CubukListesi` (horizontal bars in HTML).
import { useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import uPlot from "uplot";
import "uplot/dist/uPlot.min.css";
import { DilimSurukleme, degerEtiketleri, enYakin, goreceliZaman, indeksBul, tikler, yigin, yumusat, type Dilim, type Nokta, type ZamanKelimeleri } from "./grafik-hesap";
import type { Cubuk } from "./turetilen";

export interface GrafikSerisi {
  ad: string;
  renk: string;
  degerler: readonly (number | null)[];
}

const SOL = 30;
// Room on the right for the last time label, which uPlot centres on its point.
const SAG = 18;
const UST = 6;
const ALT = 16;

// A colour of the theme ("--wc-cpu" or a plain colour) as the canvas needs it, with an opacity.
function renk(el: Element, r: string, alfa = 1): string {
  const c = r.startsWith("--") ? getComputedStyle(el).getPropertyValue(r).trim() || "#888" : r;
  const m = /^#([0-9a-f]{6})$/i.exec(c);
  if (!m || alfa === 1) return c;
  const n = parseInt(m[1]!, 16);
  return `rgba(${n >> 16}, ${(n >> 8) & 255}, ${n & 255}, ${alfa})`;
}

function genislikOlc(ref: React.RefObject<HTMLElement | null>): number {
  const [g, setG] = useState(0);
  useEffect(() => {
    const e = ref.current;
    if (!e) return;
    const olc = () => {
      const w = Math.floor(e.getBoundingClientRect().width);
      setG((o) => (Math.abs(o - w) < 1 ? o : w));
    };
    olc();
    if (typeof ResizeObserver === "undefined") return;
    const go = new ResizeObserver(olc);
    go.observe(e);
    return () => go.disconnect();
  }, [ref]);
  return g;
}

// The smoothed edge of series `si` (its running total) and, for the fill, the edge below it walked backwards.
function yolKur(u: uPlot, si: number, tabanIlk: boolean): uPlot.Series.Paths {
  const x = u.data[0] as number[];
  const px = (i: number): Nokta => ({ x: u.valToPos(i, "x", true), y: u.valToPos((u.data[si] as number[])[i] ?? 0, "y", true) });
  const alt = (i: number): Nokta => ({
    x: u.valToPos(i, "x", true),
    y: si > 1 && !tabanIlk ? u.valToPos((u.data[si - 1] as number[])[i] ?? 0, "y", true) : u.bbox.top + u.bbox.height,
  });
  const n = x.length;
  const ust = Array.from({ length: n }, (_, i) => px(i));
  const stroke = new Path2D();
  const fill = new Path2D();
  if (n === 0) return { stroke, fill, flags: 0 };
  stroke.moveTo(ust[0]!.x, ust[0]!.y);
  fill.moveTo(ust[0]!.x, ust[0]!.y);
  for (const e of yumusat(ust)) {
    stroke.bezierCurveTo(e.c1.x, e.c1.y, e.c2.x, e.c2.y, e.son.x, e.son.y);
    fill.bezierCurveTo(e.c1.x, e.c1.y, e.c2.x, e.c2.y, e.son.x, e.son.y);
  }
  const altlar = Array.from({ length: n }, (_, i) => alt(n - 1 - i));
  fill.lineTo(altlar[0]!.x, altlar[0]!.y);
  for (const e of yumusat(altlar)) fill.bezierCurveTo(e.c1.x, e.c1.y, e.c2.x, e.c2.y, e.son.x, e.son.y);
  fill.closePath();
  return { stroke, fill, flags: 0 };
}

export interface AlanGrafigiOzellikleri {
  zaman: readonly number[];
  seriler: readonly GrafikSerisi[];
  yukseklik?: number;
  maks?: number;
  referans?: { deger: number; etiket?: string } | null;
  secim?: Dilim;
  onSecim?: (d: Dilim) => void;
  ipucu?: (i: number) => string;
  simdi?: number;
  etiketler?: ZamanKelimeleri;
  testid?: string;
}

export function AlanGrafigi(p: AlanGrafigiOzellikleri) {
  const kap = useRef<HTMLDivElement>(null);
  const tuval = useRef<HTMLDivElement>(null);
  const okuma = useRef<HTMLDivElement>(null);
  const genislik = genislikOlc(kap);
  const yukseklik = p.yukseklik ?? 180;
  const pRef = useRef(p);
  pRef.current = p;
  const n = p.zaman.length;

  // The geometry: indexes on x, running totals on y, the axis top from the ticks.
  const geo = useMemo(() => {
    const y = yigin(
      p.seriler.map((s) => s.degerler),
      n,
    );
    const m = Math.max(p.maks ?? 0, ...y.toplam, p.referans?.deger ?? 0, 1);
    const t = tikler(m);
    const veri: uPlot.AlignedData = [Array.from({ length: n }, (_, i) => i), ...y.ust];
    return { t, veri, toplam: y.toplam };
  }, [p.zaman, p.seriler, n, p.maks, p.referans?.deger]);
  const geoRef = useRef(geo);
  geoRef.current = geo;
  const imza = `${p.seriler.map((s) => `${s.ad}:${s.renk}`).join("|")}#${yukseklik}`;
  const grafik = useRef<uPlot | null>(null);

  useEffect(() => {
    const el = tuval.current;
    if (!el || genislik <= 0) return;
    const surukleme = new DilimSurukleme(
      () => pRef.current.zaman,
      (d) => pRef.current.onSecim?.(d),
    );
    const kelime = () => pRef.current.etiketler ?? { simdi: "now", sn: "s", dk: "min", sa: "h" };
    const simdi = () => pRef.current.simdi ?? pRef.current.zaman[pRef.current.zaman.length - 1] ?? 0;
    const u = new uPlot(
      {
        width: genislik,
        height: yukseklik,
        padding: [UST, SAG, 0, 0],
        legend: { show: false },
        cursor: { drag: { x: false, y: false, setScale: false }, points: { show: false }, y: false, x: true },
        select: { show: false, left: 0, top: 0, width: 0, height: 0 },
        scales: {
          x: { time: false, range: () => [0, Math.max(1, pRef.current.zaman.length - 1)] },
          y: { range: () => [0, geoRef.current.t.ust] },
        },
        axes: [
          {
            size: ALT,
            gap: 0,
            ticks: { show: false },
            grid: { show: false },
            font: "10px sans-serif",
            stroke: (uu) => renk(uu.root, "--metin-2"),
            splits: (uu) => {
              const z = pRef.current.zaman;
              if (z.length < 2) return [];
              const adet = Math.max(2, Math.min(5, Math.floor((uu.width - 36) / 72) + 1));
              return [...new Set(Array.from({ length: adet }, (_, j) => Math.round((j / (adet - 1)) * (z.length - 1))))];
            },
            values: (_uu, s) => {
              const z = pRef.current.zaman;
              let once = "";
              return s.map((i) => {
                const m = goreceliZaman(simdi() - (z[i] ?? 0), kelime());
                if (m === once) return "";
                once = m;
                return m;
              });
            },
          },
          {
            size: SOL,
            gap: 4,
            ticks: { show: false },
            font: "10px sans-serif",
            stroke: (uu) => renk(uu.root, "--metin-2"),
            grid: { stroke: (uu) => renk(uu.root, "--cizgi"), width: 1 },
            splits: () => geoRef.current.t.tikler,
            values: (_uu, s) => degerEtiketleri(s),
          },
        ],
        series: [
          {},
          ...pRef.current.seriler.map((s, i) => ({
            label: s.ad,
            stroke: (uu: uPlot) => renk(uu.root, s.renk),
            fill: (uu: uPlot) => renk(uu.root, s.renk, 0.82),
            width: 1.2,
            points: { show: false },
            paths: (uu: uPlot, si: number) => yolKur(uu, si, i === 0),
          })),
        ],
        hooks: {
          draw: [
            (uu) => {
              const c = uu.ctx;
              const pr = devicePixelRatio || 1;
              const { left, top, width, height } = uu.bbox;
              const q = pRef.current;
              const ref = q.referans;
              if (ref) {
                const y = uu.valToPos(ref.deger, "y", true);
                c.save();
                c.strokeStyle = renk(uu.root, "--metin-2");
                c.setLineDash([4 * pr, 3 * pr]);
                c.lineWidth = pr;
                c.beginPath();
                c.moveTo(left, y);
                c.lineTo(left + width, y);
                c.stroke();
                if (ref.etiket) {
                  c.setLineDash([]);
                  c.fillStyle = renk(uu.root, "--metin-2");
                  c.font = `${10 * pr}px sans-serif`;
                  c.textAlign = "right";
                  c.fillText(ref.etiket, left + width, y - 3 * pr);
                }
                c.restore();
              }
              if (q.secim && q.zaman.length > 0) {
                const a = enYakin(q.zaman, q.secim[0]);
                const b = enYakin(q.zaman, q.secim[1]);
                const x1 = uu.valToPos(Math.min(a, b), "x", true);
                const x2 = uu.valToPos(Math.max(a, b), "x", true);
                c.save();
                c.fillStyle = renk(uu.root, "--odak", 0.18);
                c.strokeStyle = renk(uu.root, "--odak");
                c.lineWidth = pr;
                const w = Math.max(2 * pr, x2 - x1);
                c.fillRect(x1, top, w, height);
                c.strokeRect(x1, top, w, height);
                c.restore();
              }
            },
          ],
          setCursor: [
            (uu) => {
              const o = okuma.current;
              if (!o) return;
              const q = pRef.current;
              const left = uu.cursor.left ?? -1;
              if (left < 0 || q.zaman.length === 0) {
                o.style.display = "none";
                return;
              }
              const i = indeksBul(left, 0, uu.bbox.width / (devicePixelRatio || 1), q.zaman.length);
              const metin = q.ipucu ? q.ipucu(i) : `${goreceliZaman(simdi() - (q.zaman[i] ?? 0), kelime())} · ${(geoRef.current.toplam[i] ?? 0).toFixed(2)}`;
              o.textContent = metin;
              o.style.display = "block";
              const plotW = uu.bbox.width / (devicePixelRatio || 1);
              const w = Math.min(plotW, metin.length * 6.4 + 12);
              const x = uu.valToPos(i, "x");
              o.style.width = `${w}px`;
              o.style.left = `${SOL + Math.min(Math.max(0, x + 8), plotW - w)}px`;
            },
          ],
        },
      },
      geoRef.current.veri,
      el,
    );
    grafik.current = u;
    const ortu = u.over;
    const indeks = (e: PointerEvent) => indeksBul(e.offsetX, 0, ortu.clientWidth, pRef.current.zaman.length);
    const bas = (e: PointerEvent) => {
      if (!pRef.current.onSecim || e.button !== 0) return;
      ortu.setPointerCapture?.(e.pointerId);
      surukleme.bastir(indeks(e));
    };
    const hareket = (e: PointerEvent) => surukleme.suruklerken() && surukleme.hareket(indeks(e));
    const birak = (e: PointerEvent) => surukleme.birak(indeks(e));
    ortu.addEventListener("pointerdown", bas);
    ortu.addEventListener("pointermove", hareket);
    ortu.addEventListener("pointerup", birak);
    return () => {
      ortu.removeEventListener("pointerdown", bas);
      ortu.removeEventListener("pointermove", hareket);
      ortu.removeEventListener("pointerup", birak);
      u.destroy();
      grafik.current = null;
    };
  }, [imza, genislik > 0]);

  useEffect(() => {
    const u = grafik.current;
    if (!u) return;
    if (u.width !== genislik) u.setSize({ width: genislik, height: yukseklik });
    u.setData(geo.veri);
  }, [geo, genislik, yukseklik]);

  useEffect(() => {
    grafik.current?.redraw(false, false);
  }, [p.secim?.[0], p.secim?.[1], p.referans?.etiket]);

  return (
    <div ref={kap} className="iv-alan" data-testid={p.testid} style={{ height: yukseklik }} data-noktalar={n}>
      <div ref={tuval} data-testid={p.testid ? `${p.testid}-tuval` : undefined} />
      <div ref={okuma} className="iv-okuma" data-testid={p.testid ? `${p.testid}-okuma` : undefined} style={{ display: "none" }} />
    </div>
  );
}

export interface MiniGrafikOzellikleri {
  degerler: readonly number[];
  renk: string;
  yukseklik?: number;
  dolgu?: boolean;
  aralik?: [number, number];
  testid?: string;
}

// The y domain of a sparkline: given, or [0.9 × min, 1.05 × max], widened when both ends meet.
export function miniAralik(d: readonly number[], aralik?: [number, number]): [number, number] {
  let [a, b] = aralik ?? [Math.min(...d) * 0.9, Math.max(...d) * 1.05];
  if (a === b) b = a + 1;
  return [a, b];
}

export function MiniGrafik(p: MiniGrafikOzellikleri) {
  const kap = useRef<HTMLDivElement>(null);
  const genislik = genislikOlc(kap);
  const yukseklik = p.yukseklik ?? 46;
  const pRef = useRef(p);
  pRef.current = p;
  const grafik = useRef<uPlot | null>(null);
  const yeterli = p.degerler.length >= 2;
  const veri = useMemo<uPlot.AlignedData>(() => [p.degerler.map((_, i) => i), [...p.degerler]], [p.degerler]);
  const veriRef = useRef(veri);
  veriRef.current = veri;

  useEffect(() => {
    const el = kap.current;
    if (!el || genislik < 20 || !yeterli) return;
    const u = new uPlot(
      {
        width: genislik,
        height: yukseklik,
        padding: [2, 0, 2, 0],
        legend: { show: false },
        cursor: { show: false },
        select: { show: false, left: 0, top: 0, width: 0, height: 0 },
        axes: [{ show: false }, { show: false }],
        scales: {
          x: { time: false, range: (uu) => [0, Math.max(1, (uu.data[0] as number[]).length - 1)] },
          y: { range: () => miniAralik(pRef.current.degerler, pRef.current.aralik) },
        },
        series: [
          {},
          {
            stroke: (uu: uPlot) => renk(uu.root, pRef.current.renk),
            fill: (uu: uPlot) => (pRef.current.dolgu === false ? "transparent" : renk(uu.root, pRef.current.renk, 0.15)),
            width: 1.4,
            points: { show: false },
            paths: (uu: uPlot, si: number) => yolKur(uu, si, true),
          },
        ],
      },
      veriRef.current,
      el,
    );
    grafik.current = u;
    return () => {
      u.destroy();
      grafik.current = null;
    };
  }, [genislik >= 20, yeterli, yukseklik]);

  useEffect(() => {
    const u = grafik.current;
    if (!u) return;
    if (u.width !== genislik) u.setSize({ width: genislik, height: yukseklik });
    u.setData(veri);
  }, [veri, genislik, yukseklik]);

  return <div ref={kap} className="iv-mini" data-testid={p.testid} style={{ height: yukseklik }} />;
}

export interface CubukListesiOzellikleri {
  satirlar: readonly Cubuk[];
  maks?: number;
  bicim?: (v: number) => string;
  testid?: string;
  bos?: ReactNode;
}

export function CubukListesi({ satirlar, maks, bicim = (v) => v.toFixed(2), testid }: CubukListesiOzellikleri) {
  const m = Math.max(maks ?? Math.max(0, ...satirlar.map((s) => s.deger)), 0.0001);
  return (
    <div className="iv-cubuklar" data-testid={testid}>
      {satirlar.map((s, i) => (
        <div key={`${s.ad}-${i}`} className={`iv-cubuk${s.durum ? ` ${s.durum}` : ""}`} title={s.ipucu ?? s.ad}>
          <span className="iv-cubuk-ad">{s.ad}</span>
          <span className="iv-ray">
            <span className="iv-dolgu" style={{ width: `${Math.min(100, (s.deger / m) * 100).toFixed(1)}%`, background: s.renk.startsWith("--") ? `var(${s.renk})` : s.renk }} />
          </span>
          <span className="iv-cubuk-deger">{bicim(s.deger)}</span>
        </div>
      ))}
    </div>
  );
}
