// Saved and built-in queries of the Queries panel.
import { saklananListe } from "../ayarlar/yerel-depo";

export interface KayitliSorgu {
  id: string;
  ad: string;
  kategori: string;
  sql: string;
  eklenme: number;
}

export interface HazirSorgu {
  ad: string;
  kategori: string;
  sql: string;
}

export const KAYITLI_SORGU_ANAHTARI = "kayitli-sorgular";
export const GENEL_KATEGORI = "General";

// Tablespace sizes are counted in blocks of the tablespace's own size, which is not always 8 KiB.
export const HAZIR_SORGULAR: readonly HazirSorgu[] = [
  {
    ad: "Active sessions",
    kategori: "Sessions",
    sql: ["SELECT sid, serial#, username, status, machine, program", "  FROM v$session", " WHERE type = 'USER'", " ORDER BY sid"].join("\n"),
  },
  {
    ad: "Blocking sessions",
    kategori: "Sessions",
    sql: ["SELECT sid, serial#, blocking_session, event, seconds_in_wait", "  FROM v$session", " WHERE blocking_session IS NOT NULL"].join("\n"),
  },
  {
    ad: "Invalid objects",
    kategori: "Schema",
    sql: ["SELECT owner, object_name, object_type", "  FROM dba_objects", " WHERE status = 'INVALID'", " ORDER BY owner, object_name"].join("\n"),
  },
  {
    ad: "Tablespace usage",
    kategori: "Storage",
    sql: [
      "SELECT m.tablespace_name,",
      "       round(m.used_space * t.block_size / 1048576, 1) used_mb,",
      "       round(m.tablespace_size * t.block_size / 1048576, 1) total_mb",
      "  FROM dba_tablespace_usage_metrics m",
      "  JOIN dba_tablespaces t ON t.tablespace_name = m.tablespace_name",
      " ORDER BY 1",
    ].join("\n"),
  },
  {
    ad: "Long running operations",
    kategori: "Performance",
    sql: ["SELECT sid, opname, target, sofar, totalwork, elapsed_seconds", "  FROM v$session_longops", " WHERE sofar != totalwork"].join("\n"),
  },
];

// Entries whose first four fields are not all texts are dropped; a missing time reads as 0.
export function kayitliSorgulariCoz(ham: string | null): KayitliSorgu[] {
  const sonuc: KayitliSorgu[] = [];
  for (const x of saklananListe(ham)) {
    const s = x as Partial<Record<keyof KayitliSorgu, unknown>> | null;
    if (!s || typeof s !== "object") continue;
    if ([s.id, s.ad, s.kategori, s.sql].every((v) => typeof v === "string")) {
      sonuc.push({
        id: s.id as string,
        ad: s.ad as string,
        kategori: s.kategori as string,
        sql: s.sql as string,
        eklenme: typeof s.eklenme === "number" && Number.isFinite(s.eklenme) ? s.eklenme : 0,
      });
    }
  }
  return sonuc;
}

// A new saved query; the category typed as the display name of "General" counts as empty.
export function yeniSorgu(
  girdi: { ad: string; kategori: string; sql: string },
  genelAdi: string,
  simdiMs: number,
  rastgele: () => number = Math.random,
): KayitliSorgu | null {
  const ad = girdi.ad.trim();
  if (ad === "" || girdi.sql.trim() === "") return null;
  let kategori = girdi.kategori.trim();
  if (kategori === "" || kategori === genelAdi) kategori = GENEL_KATEGORI;
  let ek = "";
  while (ek.length < 6) ek += Math.floor(rastgele() * 36).toString(36);
  return { id: `${simdiMs}-${ek}`, ad, kategori, sql: girdi.sql, eklenme: Math.floor(simdiMs / 1000) };
}

export interface KategoriGrubu {
  kategori: string;
  baslik: string;
  hazir: HazirSorgu[];
  kayitli: KayitliSorgu[];
}

// Categories of both kinds together, sorted by display name, built-in queries first in each.
export function kategoriGruplari(
  kayitli: readonly KayitliSorgu[],
  kategoriAdi: (k: string) => string,
  karsilastir: (a: string, b: string) => number,
): KategoriGrubu[] {
  const gruplar = new Map<string, KategoriGrubu>();
  const grup = (k: string) => {
    let g = gruplar.get(k);
    if (!g) gruplar.set(k, (g = { kategori: k, baslik: kategoriAdi(k), hazir: [], kayitli: [] }));
    return g;
  };
  for (const h of HAZIR_SORGULAR) grup(h.kategori).hazir.push(h);
  for (const s of kayitli) grup(s.kategori).kayitli.push(s);
  return [...gruplar.values()].sort((a, b) => karsilastir(a.baslik, b.baslik));
}
