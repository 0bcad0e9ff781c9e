// The figures the Instance Viewer derives from its last results: cells read as text and converted, thresholds,
// the wait-class palette, rate cards, memory pools, storage, waits now, the attention list and the ASH series.
import { kisaSayi } from "./grafik-hesap";

export type Hucreler = Record<string, unknown>;
export type Esik = "kritik" | "uyari" | undefined;

// A cell as a number: read as text, converted; missing, empty or non-numeric gives null.
export function sayi(v: unknown): number | null {
  if (v === null || v === undefined) return null;
  const m = String(v).trim();
  if (m === "") return null;
  const n = Number(m);
  return Number.isFinite(n) ? n : null;
}

export const metin = (v: unknown): string => (v === null || v === undefined ? "" : String(v));

export const SINIF_PALETI: readonly (readonly [string, string])[] = [
  ["ON CPU", "--wc-cpu"],
  ["User I/O", "--wc-uio"],
  ["System I/O", "--wc-sio"],
  ["Concurrency", "--wc-conc"],
  ["Commit", "--wc-commit"],
  ["Application", "--wc-app"],
  ["Network", "--wc-net"],
  ["Configuration", "--wc-conf"],
  ["Scheduler", "--wc-sched"],
  ["Other", "--wc-other"],
];
export const sinifRengi = (s: string): string => SINIF_PALETI.find(([a]) => a === s)?.[1] ?? "--wc-other";

export function esik(v: number | null, uyari: number, kritik: number): Esik {
  if (v === null || !Number.isFinite(v)) return undefined;
  return v >= kritik ? "kritik" : v >= uyari ? "uyari" : undefined;
}
export const cpuEsigi = (v: number | null) => esik(v, 70, 85);
export const tsEsigi = (v: number | null) => esik(v, 80, 90);

export const gb = (bayt: number | null): string => (bayt === null ? "—" : (bayt / 1024 ** 3).toFixed(1));

export interface Seri {
  zaman: number[];
  kovaSn: number | null;
  aktif: (number | null)[];
  bloklu: (number | null)[];
  siniflar: Record<string, (number | null)[]>;
  metrik: Record<string, (number | null)[]>;
  anlik: { aktif: number | null; bloklu: number | null; metrik: Record<string, number | null>; olaylar: { olay: string; sinif: string; adet: number }[] } | null;
}

const dizi = (v: unknown): (number | null)[] => (Array.isArray(v) ? v.map(sayi) : []);
const nesne = (v: unknown): Hucreler => (typeof v === "object" && v !== null && !Array.isArray(v) ? (v as Hucreler) : {});

// The result of the series command as the view uses it; anything malformed reads as empty.
export function seriCoz(v: unknown): Seri {
  const o = nesne(v);
  const sinif = nesne(o.siniflar);
  const met = nesne(o.metrik);
  const a = o.anlik === null || o.anlik === undefined ? null : nesne(o.anlik);
  const am = a ? nesne(a.metrik) : {};
  return {
    zaman: dizi(o.zaman).map((x) => x ?? 0),
    kovaSn: sayi(o.kovaSn),
    aktif: dizi(o.aktif),
    bloklu: dizi(o.bloklu),
    siniflar: Object.fromEntries(Object.entries(sinif).map(([k, x]) => [k, dizi(x)])),
    metrik: Object.fromEntries(Object.entries(met).map(([k, x]) => [k, dizi(x)])),
    anlik: a
      ? {
          aktif: sayi(a.aktif),
          bloklu: sayi(a.bloklu),
          metrik: Object.fromEntries(Object.entries(am).map(([k, x]) => [k, sayi(x)])),
          olaylar: (Array.isArray(a.olaylar) ? a.olaylar : []).map((x) => {
            const e = nesne(x);
            return { olay: metin(e.olay), sinif: metin(e.sinif), adet: sayi(e.adet) ?? 0 };
          }),
        }
      : null,
  };
}

const sonDeger = (s: readonly (number | null)[] | undefined): number | null => {
  if (!s) return null;
  for (let i = s.length - 1; i >= 0; i--) if (s[i] !== null && s[i] !== undefined) return s[i]!;
  return null;
};
const sonlar = (s: readonly (number | null)[] | undefined, n: number): number[] => (s ?? []).slice(-n).map((x) => x ?? 0);

export interface Turetilen {
  cekirdek: number | null;
  hostCpu: number | null;
  aktif: number;
  tumOturum: number;
  bloklu: number;
  sga: number | null;
  pga: number | null;
}

export function turet(s: Seri): Turetilen {
  const m = s.anlik?.metrik ?? {};
  const cekirdek = m.os_cpus ?? sonDeger(s.metrik.os_cpus);
  const busy = sonDeger(s.metrik.os_busy);
  const idle = sonDeger(s.metrik.os_idle);
  const hostCpu = busy !== null && idle !== null && busy + idle > 0 ? Math.round((100 * busy) / (busy + idle)) : null;
  return {
    cekirdek,
    hostCpu,
    aktif: s.anlik?.aktif ?? 0,
    tumOturum: (m.ses_active ?? 0) + (m.ses_inactive ?? 0),
    bloklu: s.anlik?.bloklu ?? 0,
    sga: m.sga ?? null,
    pga: m.pga ?? null,
  };
}

export interface SeriCizgi {
  ad: string;
  renk: string;
  degerler: (number | null)[];
}

// The wait classes in palette order, then the unknown ones in the object's order.
export function sinifSerileri(s: Seri): SeriCizgi[] {
  const bilinen = SINIF_PALETI.filter(([a]) => a in s.siniflar).map(([a, r]) => ({ ad: a, renk: r, degerler: s.siniflar[a]! }));
  const diger = Object.keys(s.siniflar)
    .filter((a) => !SINIF_PALETI.some(([b]) => b === a))
    .map((a) => ({ ad: a, renk: "--wc-other", degerler: s.siniflar[a]! }));
  return [...bilinen, ...diger];
}

export interface OranKarti {
  id: string;
  baslik: string;
  renk: string;
  degerler: number[];
  metin: string;
  not: number | null;
}

export function oranKartlari(s: Seri): OranKarti[] {
  const b = (ad: string, bolen = 1) => (s.metrik[ad] ?? []).map((x) => (x === null ? null : x / bolen));
  const kart = (id: string, baslik: string, renk: string, seri: (number | null)[], yaz: (v: number) => string, not: number | null = null): OranKarti => {
    const son = sonDeger(seri);
    return { id, baslik, renk, degerler: sonlar(seri, 120), metin: son === null ? "—" : yaz(son), not };
  };
  const parse = sonDeger(s.metrik.parse);
  const hard = sonDeger(s.metrik.hard_parse);
  return [
    kart("exec", "iv.exec", "--wc-cpu", b("exec"), kisaSayi),
    kart("parse", "iv.parse", "--wc-uio", b("parse"), kisaSayi, parse !== null && parse > 0 && hard !== null ? Math.round((100 * hard) / parse) : null),
    kart("cursor", "iv.cursor", "--wc-net", b("cursors"), kisaSayi),
    kart("commit", "iv.commit", "--wc-commit", b("commit"), (v) => v.toFixed(1)),
    kart("okuma", "iv.okuma", "--wc-sio", b("phys_read_bytes", 1048576), (v) => v.toFixed(1)),
    kart("redo", "iv.redo", "--wc-other", b("redo_bytes", 1048576), (v) => v.toFixed(2)),
  ];
}

export const sonKirk = (s: readonly (number | null)[] | undefined): number[] => sonlar(s, 40);

export interface Cubuk {
  ad: string;
  deger: number;
  renk: string;
  durum?: Esik;
  ipucu?: string;
}

const HAVUZ_ADLARI: readonly [string, string][] = [
  ["buffer", "iv.havuz-buffer"],
  ["shared", "iv.havuz-shared"],
  ["large", "iv.havuz-large"],
  ["java", "iv.havuz-java"],
  ["streams", "iv.havuz-streams"],
];

// Memory pools in bytes, largest first; `ad` is a text key or the plain name.
export function havuzlar(s: Seri): { ad: string; anahtar: boolean; deger: number }[] {
  const m = s.anlik?.metrik ?? {};
  const r = Object.entries(m)
    .filter(([k, v]) => k.startsWith("sga_") && v !== null && v > 0)
    .sort((a, b) => b[1]! - a[1]!)
    .slice(0, 6)
    .map(([k, v]) => {
      const ad = HAVUZ_ADLARI.find(([p]) => k.includes(p));
      return ad ? { ad: ad[1], anahtar: true, deger: v! } : { ad: k.slice(4).replace(/_/g, " "), anahtar: false, deger: v! };
    });
  if (m.pga !== null && m.pga !== undefined) r.push({ ad: "iv.havuz-pga", anahtar: true, deger: m.pga });
  return r;
}

export function depolama(satirlar: readonly Hucreler[]): Cubuk[] {
  return satirlar.slice(0, 6).map((r) => {
    const d = sayi(r.DOLULUK);
    return {
      ad: metin(r.TABLESPACE_NAME),
      deger: d ?? 0,
      renk: "--wc-uio",
      durum: tsEsigi(d),
      ipucu: `${metin(r.TABLESPACE_NAME)} · ${metin(r.KULLANILAN_MB)} / ${metin(r.TOPLAM_MB)} MB`,
    };
  });
}

export function beklemeler(s: Seri): Cubuk[] {
  return (s.anlik?.olaylar ?? []).map((o) => ({ ad: o.olay, deger: o.adet, renk: sinifRengi(o.sinif), ipucu: `${o.olay} · ${o.sinif}` }));
}

export interface DikkatKaydi {
  tur: "JOB" | "ORA-" | "BLOK" | "LONGOPS" | "INVALID";
  durum: "kritik" | "uyari";
  // A text key with its arguments, or a plain text.
  anahtar: string | null;
  argumanlar: (string | number)[];
  ilerleme?: number;
}

export interface SaglikVerisi {
  joblar: readonly Hucreler[];
  alert: readonly Hucreler[];
  longops: readonly Hucreler[];
  canli: readonly Hucreler[];
  invalid: number | null;
}

export function dikkatListesi(v: SaglikVerisi): DikkatKaydi[] {
  const r: DikkatKaydi[] = [];
  v.joblar
    .filter((j) => (sayi(j.FAILURE_COUNT) ?? 0) > 0 || metin(j.STATE) === "BROKEN")
    .slice(0, 3)
    .forEach((j) => r.push({ tur: "JOB", durum: "kritik", anahtar: "iv.dikkat-job", argumanlar: [`${metin(j.OWNER)}.${metin(j.JOB_NAME)}`, metin(j.FAILURE_COUNT) || "0"] }));
  v.alert.slice(0, 3).forEach((a) =>
    r.push({ tur: "ORA-", durum: "kritik", anahtar: null, argumanlar: [`${metin(a.MESAJ).slice(0, 90)} · ${metin(a.ZAMAN).slice(11, 16)}`] }),
  );
  v.canli
    .filter((c) => metin(c.bloklayan) !== "")
    .slice(0, 3)
    .forEach((c) => r.push({ tur: "BLOK", durum: "kritik", anahtar: "iv.dikkat-blok", argumanlar: [metin(c.bloklayan), metin(c.sid), metin(c.olay)] }));
  v.longops.slice(0, 3).forEach((l) =>
    r.push({
      tur: "LONGOPS",
      durum: "uyari",
      anahtar: "iv.dikkat-longops",
      argumanlar: [`${metin(l.OPNAME)} ${metin(l.TARGET)}`.trim(), metin(l.SID)],
      ilerleme: Math.min(100, sayi(l.YUZDE) ?? 0),
    }),
  );
  if (v.invalid !== null && v.invalid > 0) r.push({ tur: "INVALID", durum: "uyari", anahtar: "iv.dikkat-invalid", argumanlar: [kisaSayi(v.invalid)] });
  return r;
}

// ASH rows {DK, SINIF, ADET} as per-minute average active sessions, the last minute at `simdi`.
export function ashSerisi(satirlar: readonly Hucreler[], simdi: number): { zaman: number[]; seriler: SeriCizgi[] } {
  const dakikalar = [...new Set(satirlar.map((r) => metin(r.DK)))].sort();
  const n = dakikalar.length;
  const zaman = dakikalar.map((_, i) => simdi - (n - 1 - i) * 60);
  const siniflar = [...new Set(satirlar.map((r) => metin(r.SINIF)))];
  const sirali = [...SINIF_PALETI.map(([a]) => a).filter((a) => siniflar.includes(a)), ...siniflar.filter((a) => !SINIF_PALETI.some(([b]) => b === a))];
  const seriler = sirali.map((s) => {
    const d = new Array<number>(n).fill(0);
    for (const r of satirlar) if (metin(r.SINIF) === s) d[dakikalar.indexOf(metin(r.DK))]! += (sayi(r.ADET) ?? 0) / 60;
    return { ad: s, renk: sinifRengi(s), degerler: d };
  });
  return { zaman, seriler };
}

export interface TopSql {
  sqlId: string;
  adet: number;
  cpu: number;
  oturum: number | null;
  kullanici: string;
}

export function topSqlCoz(v: unknown): { sqller: TopSql[]; ornek: number; bas: number | null; son: number | null } {
  const o = nesne(v);
  const sqller = (Array.isArray(o.sqller) ? o.sqller : []).map((x) => {
    const e = nesne(x);
    return { sqlId: metin(e.sqlId), adet: sayi(e.adet) ?? 0, cpu: sayi(e.cpu) ?? 0, oturum: sayi(e.oturum), kullanici: metin(e.kullanici) };
  });
  return { sqller, ornek: sayi(o.ornek) ?? 0, bas: sayi(o.bas), son: sayi(o.son) };
}

export const topSirala = (l: readonly TopSql[], anahtar: "adet" | "cpu"): TopSql[] => [...l].sort((a, b) => b[anahtar] - a[anahtar]);

export const aralikEtiketi = (dk: number): [string, number] => (dk >= 60 ? ["iv.aralik-sa", dk / 60] : ["iv.aralik-dk", dk]);
