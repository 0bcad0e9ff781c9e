// The tab records of the main window, their ids and titles, worksheet numbers, and the stored tab list: what is
// written under `acik-worksheetler` and how it comes back after a restart.
import { arayuzMetin } from "../dil/metin";
import { METINLER } from "../dil/metinler";

export type SekmeTuru = "hosgeldin" | "worksheet" | "kaynak" | "describe" | "dba" | "git" | "eklentiler";
export type TekSekmeTuru = "dba" | "git" | "eklentiler";

export const TEK_SEKMELER: readonly TekSekmeTuru[] = ["dba", "git", "eklentiler"];
export const HOSGELDIN_ID = "hosgeldin";
export const DEPO_ANAHTARI = "acik-worksheetler";

export interface KaynakHedefi {
  owner: string;
  tip: string;
  obje: string;
  hedef: string | null;
  satir: number | null;
  ddl: boolean;
  uye: string | null;
}

export interface DescribeHedefi {
  owner: string;
  ad: string;
  sekme: string | null;
  n: number;
}

export interface Sekme {
  id: string;
  baslik: string;
  tur: SekmeTuru;
  icerik: string;
  baglanti: string | null;
  oneri: string | null;
  yol: string | null;
  sabit: boolean;
  kirli: boolean;
  wsId?: number;
  kaynak?: KaynakHedefi;
  describe?: DescribeHedefi;
  otoKos?: boolean | string;
  otoEylem?: string | null;
  tasindi?: boolean;
}

const bosSekme = (id: string, baslik: string, tur: SekmeTuru): Sekme => ({
  id,
  baslik,
  tur,
  icerik: "",
  baglanti: null,
  oneri: null,
  yol: null,
  sabit: false,
  kirli: false,
});

export const hosgeldinSekmesi = (): Sekme => bosSekme(HOSGELDIN_ID, arayuzMetin("hosgeldin.sekme"), "hosgeldin");

export function tekSekmeBasligi(tur: TekSekmeTuru): string {
  if (tur === "dba") return "DBA";
  return arayuzMetin(tur === "git" ? "git.sekme-baslik" : "eklentiler.sekme-baslik");
}
export const tekSekme = (tur: TekSekmeTuru): Sekme => bosSekme(tur, tekSekmeBasligi(tur), tur);

export interface YeniWorksheet {
  wsId: number;
  baslik?: string;
  icerik?: string;
  baglanti?: string | null;
  oneri?: string | null;
  yol?: string | null;
  otoKos?: boolean | string;
  // Shown once the worksheet is open: "plan" or "tuning".
  otoEylem?: string | null;
  simdi?: number;
}

export function worksheetSekmesi(w: YeniWorksheet): Sekme {
  return {
    ...bosSekme(`ws-${w.wsId}-${w.simdi ?? Date.now()}`, w.baslik ?? arayuzMetin("ws.baslik", w.wsId), "worksheet"),
    icerik: w.icerik ?? "",
    baglanti: w.baglanti ?? null,
    oneri: w.oneri ?? null,
    yol: w.yol ?? null,
    wsId: w.wsId,
    ...(w.otoKos !== undefined ? { otoKos: w.otoKos } : {}),
    ...(w.otoEylem ? { otoEylem: w.otoEylem } : {}),
  };
}

// ---- worksheet numbers -------------------------------------------------------------------------------------------

// The word "Worksheet", a blank and a decimal number: the only title form that holds a number.
const WS_BASLIK = /^Worksheet (\d+)$/;

export function basliktakiNumara(baslik: string): number | null {
  const m = WS_BASLIK.exec(baslik);
  return m ? Number(m[1]) : null;
}

// The numbers in use: every tab's `wsId` (detached ones included) and every "Worksheet {0}" title.
export function kullanilanNumaralar(sekmeler: Iterable<{ wsId?: number; baslik: string }>): Set<number> {
  const s = new Set<number>();
  for (const t of sekmeler) {
    if (typeof t.wsId === "number") s.add(t.wsId);
    const n = basliktakiNumara(t.baslik);
    if (n !== null) s.add(n);
  }
  return s;
}

export function yeniNumara(kullanilan: ReadonlySet<number>): number {
  let n = 1;
  while (kullanilan.has(n)) n++;
  return n;
}

// ---- source and describe titles ----------------------------------------------------------------------------------

const EK_ANAHTARLARI = ["kaynak.sekme-ek-tanim", "kaynak.sekme-ek-govde"] as const;

export function kaynakSekmeId(k: Pick<KaynakHedefi, "owner" | "tip" | "obje" | "ddl" | "uye">): string {
  const taban = `${k.owner}.${k.tip}.${k.obje}`;
  if (k.uye) return `k-uye-${taban}.${k.uye}`;
  return k.ddl ? `k-ddl-${taban}` : `k-${taban}`;
}

export function kaynakBasligi(k: Pick<KaynakHedefi, "tip" | "obje" | "ddl" | "uye">): string {
  if (k.uye) return `${k.obje}.${k.uye}`;
  if (k.ddl) return `${k.obje} (DDL)`;
  if (k.tip === "PACKAGE") return `${k.obje} ${arayuzMetin(EK_ANAHTARLARI[0])}`;
  if (k.tip === "PACKAGE BODY") return `${k.obje} ${arayuzMetin(EK_ANAHTARLARI[1])}`;
  return k.obje;
}

// A stored title counts as the standard one when it is what either language would have made; only then is it
// made again in the current language (a title the user chose stays).
function standartKaynakBasligiMi(baslik: string, k: KaynakHedefi): boolean {
  if (k.uye) return baslik === `${k.obje}.${k.uye}`;
  if (k.ddl) return baslik === `${k.obje} (DDL)`;
  const ekler = k.tip === "PACKAGE" ? METINLER.get(EK_ANAHTARLARI[0]) : k.tip === "PACKAGE BODY" ? METINLER.get(EK_ANAHTARLARI[1]) : null;
  if (!ekler) return baslik === k.obje;
  return ekler.some((e) => baslik === `${k.obje} ${e}`);
}

export const describeSekmeId = (owner: string, ad: string): string => `d-${owner}.${ad}`;
export const describeBasligi = (ad: string): string => `${ad} (describe)`;

// ---- the stored list -----------------------------------------------------------------------------------------------

export type SaklananSekme =
  | {
      tur: "worksheet";
      baslik: string;
      icerik: string;
      baglanti: string | null;
      oneri: string | null;
      yol: string | null;
      sabit: boolean;
      kirli: boolean;
      wsId: number | undefined;
    }
  | { tur: "kaynak"; baslik: string; kaynak: KaynakHedefi; baglanti: string | null }
  | { tur: "describe"; baslik: string; describe: DescribeHedefi; wsId: number | undefined }
  | { tur: TekSekmeTuru; baslik: string };

// One tab as it is written; the welcome tab is never written. `metin` is the worksheet's latest text.
export function saklanacak(s: Sekme, metin?: string): SaklananSekme | null {
  switch (s.tur) {
    case "hosgeldin":
      return null;
    case "kaynak":
      return s.kaynak ? { tur: "kaynak", baslik: s.baslik, kaynak: s.kaynak, baglanti: s.baglanti } : null;
    case "describe":
      return s.describe ? { tur: "describe", baslik: s.baslik, describe: s.describe, wsId: s.wsId } : null;
    case "dba":
    case "git":
    case "eklentiler":
      return { tur: s.tur, baslik: s.baslik };
    case "worksheet":
      return {
        tur: "worksheet",
        baslik: s.baslik,
        icerik: metin ?? s.icerik,
        baglanti: s.baglanti,
        oneri: s.oneri,
        yol: s.yol,
        sabit: s.sabit,
        kirli: s.kirli,
        wsId: s.wsId,
      };
  }
}

export function saklanacakListe(sekmeler: readonly Sekme[], metinler: ReadonlyMap<string, string>): SaklananSekme[] {
  const liste: SaklananSekme[] = [];
  for (const s of sekmeler) {
    const k = saklanacak(s, metinler.get(s.id));
    if (k) liste.push(k);
  }
  return liste;
}

type Ham = Record<string, unknown>;
const nesneMi = (x: unknown): x is Ham => typeof x === "object" && x !== null && !Array.isArray(x);
const metin = (x: unknown): string | null => (typeof x === "string" ? x : null);
const tamSayi = (x: unknown): number | undefined =>
  typeof x === "number" && Number.isInteger(x) && x >= 1 ? x : undefined;

function kaynakOku(x: unknown): KaynakHedefi | null {
  if (!nesneMi(x)) return null;
  const owner = metin(x.owner);
  const tip = metin(x.tip);
  const obje = metin(x.obje);
  if (!owner || !tip || !obje) return null;
  return {
    owner,
    tip,
    obje,
    hedef: metin(x.hedef),
    satir: tamSayi(x.satir) ?? null,
    ddl: x.ddl === true,
    uye: metin(x.uye) || null,
  };
}

function describeOku(x: unknown): DescribeHedefi | null {
  if (!nesneMi(x)) return null;
  const owner = metin(x.owner);
  const ad = metin(x.ad);
  if (!owner || !ad) return null;
  return { owner, ad, sekme: metin(x.sekme), n: typeof x.n === "number" && Number.isFinite(x.n) ? x.n : 0 };
}

// The stored list as tabs, in stored order. Anything but a JSON array gives none; an entry that cannot be read is
// passed over. Worksheet numbers come back unique: a number is kept the first time it is seen and a later
// duplicate gets a fresh one, as does a duplicated "Worksheet {0}" title.
export function geriYukle(ham: string | null): Sekme[] {
  let liste: unknown;
  try {
    liste = ham === null ? [] : JSON.parse(ham);
  } catch {
    return [];
  }
  if (!Array.isArray(liste)) return [];

  const sekmeler: Sekme[] = [];
  const tekler = new Set<string>();
  // Entries that need a fresh number, settled once every kept number is known.
  const yenilenecek: { sekme: Sekme; baslikDa: boolean }[] = [];
  const tutulanNo = new Set<number>();
  const tutulanBaslik = new Set<string>();

  liste.forEach((g: unknown, i) => {
    if (!nesneMi(g)) return;
    const tur = metin(g.tur);
    const baslik = metin(g.baslik) ?? "";
    if (tur === "dba" || tur === "git" || tur === "eklentiler") {
      if (tekler.has(tur)) return;
      tekler.add(tur);
      sekmeler.push(tekSekme(tur));
      return;
    }
    if (tur === "kaynak") {
      const k = kaynakOku(g.kaynak);
      if (!k) return;
      const b = standartKaynakBasligiMi(baslik, k) || !baslik ? kaynakBasligi(k) : baslik;
      // The id an opener computes, so opening the object again finds this tab.
      const id = kaynakSekmeId(k);
      if (sekmeler.some((s) => s.id === id)) return;
      sekmeler.push({ ...bosSekme(id, b, "kaynak"), kaynak: k, baglanti: metin(g.baglanti) });
      return;
    }
    if (tur === "describe") {
      const d = describeOku(g.describe);
      if (!d) return;
      const id = describeSekmeId(d.owner, d.ad);
      if (sekmeler.some((x) => x.id === id)) return;
      const s: Sekme = { ...bosSekme(id, baslik || describeBasligi(d.ad), "describe"), describe: d };
      const no = tamSayi(g.wsId);
      if (no !== undefined && !tutulanNo.has(no)) {
        tutulanNo.add(no);
        s.wsId = no;
      } else if (no !== undefined) {
        yenilenecek.push({ sekme: s, baslikDa: false });
      }
      sekmeler.push(s);
      return;
    }
    const s: Sekme = {
      ...bosSekme(`ws-geri-${i}`, baslik, "worksheet"),
      icerik: metin(g.icerik) ?? "",
      oneri: metin(g.baglanti) ?? metin(g.oneri),
      yol: metin(g.yol),
      sabit: g.sabit === true,
      kirli: g.kirli === true,
    };
    const no = tamSayi(g.wsId);
    const baslikNo = basliktakiNumara(baslik);
    const noTekrar = no === undefined || tutulanNo.has(no);
    const baslikTekrar = baslikNo !== null && tutulanBaslik.has(baslik);
    if (!noTekrar) {
      tutulanNo.add(no);
      s.wsId = no;
    }
    if (baslikNo !== null && !baslikTekrar) tutulanBaslik.add(baslik);
    if (noTekrar || baslikTekrar || !baslik) {
      // The title follows the fresh number when it named the old one, or when it collides.
      yenilenecek.push({ sekme: s, baslikDa: baslikTekrar || !baslik || (noTekrar && baslikNo !== null && baslikNo === no) });
    }
    sekmeler.push(s);
  });

  const baslikNolari = new Set([...tutulanBaslik].map((b) => basliktakiNumara(b)!));
  const kullanilan = new Set<number>([...tutulanNo, ...baslikNolari]);
  const al = (n: number) => {
    kullanilan.add(n);
    return n;
  };
  for (const { sekme, baslikDa } of yenilenecek) {
    if (sekme.wsId === undefined) sekme.wsId = al(yeniNumara(kullanilan));
    if (!baslikDa) continue;
    // Its own number names it when no other title holds that number.
    const n = baslikNolari.has(sekme.wsId) ? al(yeniNumara(kullanilan)) : sekme.wsId;
    baslikNolari.add(n);
    sekme.baslik = arayuzMetin("ws.baslik", n);
  }
  return sekmeler;
}
