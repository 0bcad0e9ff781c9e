// The DBA report library, pure: the built-in reports, the saved list in local storage, the share file and its
// import, and the two result files (CSV and a minimal PDF 1.4 writer of our own).
import { saklananListe } from "../ayarlar/yerel-depo";
import { hucre, type Satir } from "../cagri/yanit-satirlari";

export const RAPOR_ANAHTARI = "dba-raporlari";
export const PAYLASIM_TURU = "tallowbracken-dba-raporlari";
export const PAYLASIM_ADI = "dba-raporlari.json";
export const GENEL = "General";

export interface KayitliRapor {
  id: string;
  ad: string;
  kategori: string;
  sql: string;
  eklenme: number;
}

export interface HazirRapor {
  ad: string;
  kategori: string;
  sql: string;
}

// Sizes come from each tablespace's own block size, not an assumed 8 KiB.
export const HAZIR_RAPORLAR: readonly HazirRapor[] = [
  {
    ad: "Tablespace usage",
    kategori: "Storage",
    sql: [
      "SELECT m.tablespace_name,",
      "       ROUND(m.used_space * t.block_size / 1024 / 1024, 1) used_mb,",
      "       ROUND(m.tablespace_size * t.block_size / 1024 / 1024, 1) total_mb",
      "  FROM dba_tablespace_usage_metrics m",
      "  JOIN dba_tablespaces t ON t.tablespace_name = m.tablespace_name",
      " ORDER BY 1",
    ].join("\n"),
  },
  {
    ad: "Invalid objects",
    kategori: "Schema",
    sql: ["SELECT owner, object_name, object_type, status", "  FROM dba_objects", " WHERE status = 'INVALID'", " ORDER BY owner, object_name"].join("\n"),
  },
  {
    ad: "Locked or expired users",
    kategori: "Security",
    sql: [
      "SELECT username, account_status, profile, lock_date, expiry_date",
      "  FROM dba_users",
      " WHERE account_status != 'OPEN'",
      " ORDER BY username",
    ].join("\n"),
  },
  {
    ad: "Top 20 largest tables",
    kategori: "Storage",
    sql: [
      "SELECT owner, segment_name, ROUND(bytes / 1024 / 1024, 1) size_mb",
      "  FROM dba_segments",
      " WHERE segment_type = 'TABLE'",
      " ORDER BY bytes DESC",
      " FETCH FIRST 20 ROWS ONLY",
    ].join("\n"),
  },
  {
    ad: "Blocking sessions",
    kategori: "Performance",
    sql: ["SELECT sid, serial#, blocking_session, event, seconds_in_wait", "  FROM v$session", " WHERE blocking_session IS NOT NULL"].join("\n"),
  },
];

// ---- the stored list --------------------------------------------------------------------------------------

const raporMu = (x: unknown): x is KayitliRapor => {
  if (typeof x !== "object" || x === null) return false;
  const r = x as Record<string, unknown>;
  return typeof r.id === "string" && typeof r.ad === "string" && typeof r.sql === "string";
};

export function raporlariOku(depo: Pick<Storage, "getItem"> | null): KayitliRapor[] {
  return saklananListe(depo?.getItem(RAPOR_ANAHTARI) ?? null)
    .filter(raporMu)
    .map((r) => ({ ...r, kategori: typeof r.kategori === "string" ? r.kategori : GENEL, eklenme: Number(r.eklenme) || 0 }));
}

export function raporlariYaz(depo: Pick<Storage, "setItem"> | null, liste: readonly KayitliRapor[]): void {
  try {
    depo?.setItem(RAPOR_ANAHTARI, JSON.stringify(liste));
  } catch {
    // storage full or refused: the list stays as it was
  }
}

export interface Saat {
  simdi(): number;
  rastgele(): number;
}
const GERCEK_SAAT: Saat = { simdi: () => Date.now(), rastgele: () => Math.random() };

export function yeniRapor(ad: string, kategori: unknown, sql: string, saat: Saat = GERCEK_SAAT): KayitliRapor {
  const ms = saat.simdi();
  let ek = "";
  while (ek.length < 6) ek += Math.floor(saat.rastgele() * 36).toString(36).slice(0, 1);
  const k = typeof kategori === "string" ? kategori.trim() : "";
  return { id: `${ms}-${ek}`, ad: ad.trim(), kategori: k || GENEL, sql, eklenme: Math.floor(ms / 1000) };
}

export interface KategoriGrubu {
  kategori: string;
  hazir: HazirRapor[];
  kayitli: KayitliRapor[];
}

// Built-in and saved categories together, in plain code-unit order; built-ins first within each.
export function kategoriGruplari(kayitli: readonly KayitliRapor[]): KategoriGrubu[] {
  const adlar = [...new Set([...HAZIR_RAPORLAR.map((r) => r.kategori), ...kayitli.map((r) => r.kategori)])].sort((a, b) =>
    a < b ? -1 : a > b ? 1 : 0,
  );
  return adlar.map((kategori) => ({
    kategori,
    hazir: HAZIR_RAPORLAR.filter((r) => r.kategori === kategori),
    kayitli: kayitli.filter((r) => r.kategori === kategori),
  }));
}

// ---- sharing ----------------------------------------------------------------------------------------------

export function paylasimMetni(liste: readonly KayitliRapor[]): string {
  return JSON.stringify({ tur: PAYLASIM_TURU, surum: 1, raporlar: liste }, null, 2);
}

export interface IceAktarma {
  liste: KayitliRapor[];
  eklenen: number;
  atlanan: number;
}

// Elements without a name or a statement, or whose name (as written in the file) is already saved, are skipped.
export function iceAktar(mevcut: readonly KayitliRapor[], metin: string, saat: Saat = GERCEK_SAAT): IceAktarma {
  let veri: unknown;
  try {
    veri = JSON.parse(metin);
  } catch {
    return { liste: [...mevcut], eklenen: 0, atlanan: 0 };
  }
  const raporlar = typeof veri === "object" && veri !== null ? (veri as Record<string, unknown>).raporlar : undefined;
  if (!Array.isArray(raporlar)) return { liste: [...mevcut], eklenen: 0, atlanan: 0 };
  const liste = [...mevcut];
  const adlar = new Set(liste.map((r) => r.ad));
  let eklenen = 0;
  let atlanan = 0;
  for (const oge of raporlar) {
    const o = typeof oge === "object" && oge !== null ? (oge as Record<string, unknown>) : {};
    const ad = o.ad;
    const sql = o.sql;
    if (typeof ad !== "string" || !ad.trim() || typeof sql !== "string" || !sql.trim() || adlar.has(ad)) {
      atlanan++;
      continue;
    }
    const r = yeniRapor(ad, o.kategori, sql, saat);
    liste.push(r);
    adlar.add(ad);
    adlar.add(r.ad);
    eklenen++;
  }
  return { liste, eklenen, atlanan };
}

// ---- result files -----------------------------------------------------------------------------------------

export const kolonlarOf = (satirlar: readonly Satir[]): string[] => (satirlar.length ? Object.keys(satirlar[0]!) : []);

// A field is quoted when it holds a quote, a comma or a line break of either kind: a lone carriage return left
// bare splits the row for most readers.
export function csvAlan(v: string): string {
  return /[",\n\r]/.test(v) ? `"${v.replaceAll('"', '""')}"` : v;
}

export function csvYaz(satirlar: readonly Satir[]): string {
  const kolonlar = kolonlarOf(satirlar);
  if (!kolonlar.length) return "";
  const satir = (degerler: string[]) => degerler.map(csvAlan).join(",");
  return [satir(kolonlar), ...satirlar.map((s) => satir(kolonlar.map((k) => hucre(s, k))))].join("\n");
}

export const SAYFA_EN = 595.28;
export const SAYFA_BOY = 841.89;
const KENAR = 36;
const ADIM = 14;

const TURKCE: Record<string, string> = { ğ: "g", Ğ: "G", ı: "i", İ: "I", ş: "s", Ş: "S" };

// The text as single bytes: the Turkish letters outside Latin-1 folded, anything else above it a question mark.
export function pdfTemizle(s: string): string {
  let r = "";
  for (const c of s) r += TURKCE[c] ?? (c.codePointAt(0)! > 255 ? "?" : c);
  return r;
}

export function kisalt(s: string, n: number): string {
  return s.length > n ? `${s.slice(0, Math.max(1, n - 2))}..` : s;
}

const kacir = (s: string) => s.replace(/[\\()]/g, (c) => `\\${c}`);

interface Yazi {
  x: number;
  y: number;
  boy: number;
  kalin: boolean;
  metin: string;
}

const yaziAkisi = (y: readonly Yazi[]) =>
  y.map((t) => `BT\n/${t.kalin ? "F1B" : "F1"} ${t.boy} Tf\n${t.x.toFixed(2)} ${t.y.toFixed(2)} Td\n(${kacir(t.metin)}) Tj\nET`).join("\n");

export interface PdfGirdisi {
  baslik: string;
  kolonlar: readonly string[];
  satirlar: readonly (readonly string[])[];
  altBaslik: string;
  bosMetin: string;
}

// The text items of each page, laid out top to bottom (exported for the page-count checks).
export function pdfSayfalari(g: PdfGirdisi): Yazi[][] {
  const genislik = (SAYFA_EN - 2 * KENAR) / Math.max(1, g.kolonlar.length);
  const sinir = Math.max(4, Math.floor(genislik / 4.4));
  const baslik = g.kolonlar.map((k) => kisalt(pdfTemizle(k), sinir));
  const satirlar = g.satirlar.length ? g.satirlar.map((s) => s.map((h) => kisalt(pdfTemizle(h), sinir))) : [[pdfTemizle(g.bosMetin)]];
  const sayfalar: Yazi[][] = [];
  let sayfa: Yazi[] = [];
  let y = 0;
  const basliklar = (yy: number) => {
    baslik.forEach((m, i) => sayfa.push({ x: KENAR + i * genislik, y: yy, boy: 9, kalin: true, metin: m }));
    y = yy - ADIM;
  };
  sayfa.push({ x: KENAR, y: SAYFA_BOY - 36, boy: 16, kalin: true, metin: kisalt(pdfTemizle(g.baslik), 90) });
  sayfa.push({ x: KENAR, y: SAYFA_BOY - 54, boy: 9, kalin: false, metin: pdfTemizle(g.altBaslik) });
  basliklar(SAYFA_BOY - 76);
  for (const s of satirlar) {
    if (y < 50) {
      sayfalar.push(sayfa);
      sayfa = [];
      basliklar(SAYFA_BOY - 36);
    }
    s.forEach((m, i) => sayfa.push({ x: KENAR + i * genislik, y, boy: 8, kalin: false, metin: m }));
    y -= ADIM;
  }
  sayfalar.push(sayfa);
  return sayfalar;
}

export function pdfYaz(g: PdfGirdisi): Uint8Array {
  const sayfalar = pdfSayfalari(g);
  const nesneler: string[] = [
    "<< /Type /Catalog /Pages 2 0 R >>",
    `<< /Type /Pages /Kids [${sayfalar.map((_, k) => `${5 + 2 * k} 0 R`).join(" ")}] /Count ${sayfalar.length} >>`,
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>",
  ];
  sayfalar.forEach((s, k) => {
    const akis = yaziAkisi(s);
    nesneler.push(
      `<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ${SAYFA_EN} ${SAYFA_BOY}] /Resources << /Font << /F1 3 0 R /F1B 4 0 R >> >> /Contents ${6 + 2 * k} 0 R >>`,
    );
    nesneler.push(`<< /Length ${akis.length} >>\nstream\n${akis}\nendstream`);
  });
  let metin = "%PDF-1.4\n";
  const yerler: number[] = [];
  nesneler.forEach((n, i) => {
    yerler.push(metin.length);
    metin += `${i + 1} 0 obj\n${n}\nendobj\n`;
  });
  const xref = metin.length;
  metin += `xref\n0 ${nesneler.length + 1}\n0000000000 65535 f \n`;
  for (const y of yerler) metin += `${String(y).padStart(10, "0")} 00000 n \n`;
  metin += `trailer\n<< /Size ${nesneler.length + 1} /Root 1 0 R >>\nstartxref\n${xref}\n%%EOF\n`;
  const b = new Uint8Array(metin.length);
  for (let i = 0; i < metin.length; i++) b[i] = metin.charCodeAt(i) & 0xff;
  return b;
}
