// The DBA page's sections: their toolbar groups, title keys, short-label priorities, and whether this build has the
// section (a section without one shows as a disabled button that says so).
export interface DbaBolumu {
  id: string;
  ikon: string;
  baslik: string;
  oncelik: 1 | 2 | 3;
  hazir: boolean;
}

export interface DbaGrubu {
  baslik: string;
  bolumler: readonly DbaBolumu[];
}

// Marks every one of which DejaVu Sans, Debian's default font, draws itself: an emoji or a sign it lacks would
// come from whatever fallback font is installed, faint or as an empty box.
export const IKONLAR: Readonly<Record<string, string>> = {
  ozet: "◉",
  izleme: "∿",
  oturumlar: "⇄",
  kilitler: "⊠",
  alert: "☰",
  awr: "▥",
  profiler: "◷",
  redoundo: "↻",
  tablespace: "⛁",
  cop: "♻",
  joblar: "◔",
  aq: "✉",
  parametre: "⚙",
  kullanicilar: "♟",
  rman: "⛃",
  invalid: "⚠",
  resourceManager: "⚖",
  audit: "☑",
  raporlar: "❏",
};

const b = (id: string, baslik: string, oncelik: 1 | 2 | 3, hazir = false): DbaBolumu => ({ id, ikon: IKONLAR[id] ?? "•", baslik, oncelik, hazir });

export const dbaGorunumGruplari: readonly DbaGrubu[] = [
  {
    baslik: "dba.grup-durum",
    bolumler: [
      b("ozet", "dba.ozet", 1, true),
      b("izleme", "izleme.baslik", 2, true),
      b("oturumlar", "dba.oturumlar", 1, true),
      b("kilitler", "dba.kilitler", 1, true),
      b("alert", "dba.alert", 2, true),
    ],
  },
  { baslik: "dba.grup-performans", bolumler: [b("awr", "dba.awr", 1, true), b("profiler", "dba.profiler", 2, true), b("redoundo", "dba.redoundo", 3, true)] },
  { baslik: "dba.grup-depolama", bolumler: [b("tablespace", "dba.tablespace", 1, true), b("cop", "dba.cop", 3, true)] },
  { baslik: "dba.grup-zamanlama", bolumler: [b("joblar", "dba.joblar", 2, true), b("aq", "dba.aq", 3, true)] },
  {
    baslik: "dba.grup-yonetim",
    bolumler: [
      b("parametre", "dba.parametre", 2, true),
      b("kullanicilar", "dba.kullanicilar", 3, true),
      b("rman", "dba.rman", 3, true),
      b("invalid", "dba.invalid", 2, true),
      b("resourceManager", "dba.resource-manager", 3, true),
      b("audit", "dba.audit", 3, true),
      b("raporlar", "dba.raporlar", 2, true),
    ],
  },
];

export const TUM_BOLUMLER: readonly DbaBolumu[] = dbaGorunumGruplari.flatMap((g) => g.bolumler);
export const bolumBul = (id: string): DbaBolumu | undefined => TUM_BOLUMLER.find((x) => x.id === id);

// Sections whose views load themselves: the frame's routine only clears the error line for them (and re-reads
// the saved reports).
export const KENDI_YUKLER: ReadonlySet<string> = new Set(["izleme", "awr", "raporlar", "profiler", "invalid", "aq", "parametre"]);

// How old a section's last refresh may be when the tab comes back on screen.
export function bayatMi(bolum: string, son: number | null, simdi: number): boolean {
  if (son === null) return true;
  const sinir = bolum === "ozet" || bolum === "oturumlar" || bolum === "kilitler" ? 1000 : 30000;
  return simdi - son > sinir;
}
