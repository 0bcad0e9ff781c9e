// The fields of a cursor FOR loop's record, read from the text before the cursor: the loop's own parenthesised
// SELECT or the SELECT of the cursor it names. Plain text reading, no database: what it cannot read is left out.
import { tabloReferanslari } from "./tablolar";
import { maskele } from "./tehlike";

export interface DonguKaydi {
  // Column names or aliases of the SELECT list, upper-cased unless quoted.
  alanlar: string[];
  // Tables selected with "*" or "{alias}.*".
  yildiz: { owner?: string; tablo: string }[];
}

const HARF = String.raw`[\p{L}\p{N}_$#]`;
const AD = String.raw`(?:"[^"]+"|[\p{L}_]${HARF}*)`;
const kacir = (s: string) => s.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
const adAnahtari = (ad: string) => (ad.startsWith('"') ? ad.slice(1, -1) : ad.toUpperCase());

// The text from `bas` up to the ")" that closes the "(" before it (or the end).
function parantezIci(m: string, bas: number): string {
  let d = 1;
  for (let i = bas; i < m.length; i++) {
    if (m[i] === "(") d++;
    else if (m[i] === ")" && --d === 0) return m.slice(bas, i);
  }
  return m.slice(bas);
}

// Top-level pieces of `s` between commas, and where the top-level FROM starts (-1 when there is none).
function listeyiBol(s: string): { parcalar: string[]; from: number } {
  const parcalar: string[] = [];
  let d = 0;
  let bas = 0;
  for (let i = 0; i < s.length; i++) {
    const c = s[i]!;
    if (c === "(") d++;
    else if (c === ")") d--;
    else if (d === 0 && c === ",") {
      parcalar.push(s.slice(bas, i));
      bas = i + 1;
    } else if (d === 0 && /^from(?![\p{L}\p{N}_$#])/iu.test(s.slice(i, i + 5)) && (i === 0 || !new RegExp(HARF, "u").test(s[i - 1]!))) {
      parcalar.push(s.slice(bas, i));
      return { parcalar, from: i };
    }
  }
  parcalar.push(s.slice(bas));
  return { parcalar, from: -1 };
}

const SON_AD = new RegExp(String.raw`^([\s\S]*?)\s+(?:as\s+)?(${AD})$`, "iu");
const NOKTALI = new RegExp(String.raw`^(?:${AD}\s*\.\s*)*(${AD})$`, "u");
const TUM = new RegExp(String.raw`^(?:(${AD})\s*\.\s*)?\*$`, "u");

export function donguKaydiAlanlari(metin: string, kayit: string): DonguKaydi | null {
  const m = maskele(metin, true);
  const adDeseni = kayit.startsWith('"') ? kacir(kayit) : `(?:${kacir(kayit)}|"${kacir(kayit.toUpperCase())}")`;
  const dongu = new RegExp(String.raw`(?<!${HARF})for\s+${adDeseni}\s+in(?!${HARF})`, "giu");
  let son: RegExpExecArray | null = null;
  for (let e = dongu.exec(m); e; e = dongu.exec(m)) son = e;
  if (!son) return null;
  const sonra = m.slice(son.index + son[0].length);
  let select: string | null = null;
  const acilis = /^\s*\(/.exec(sonra);
  if (acilis) {
    const ic = parantezIci(sonra, acilis[0].length).trim();
    if (/^select(?![\p{L}\p{N}_$#])/iu.test(ic)) select = ic;
  } else {
    const imlec = new RegExp(`^\\s*(${AD})`, "u").exec(sonra);
    if (imlec) {
      const ad = imlec[1]!.startsWith('"') ? kacir(imlec[1]!) : kacir(imlec[1]!);
      const bildirim = new RegExp(String.raw`(?<!${HARF})cursor\s+${ad}(?!${HARF})[^;]*?(?<!${HARF})is\s+(select(?!${HARF})[^;]*)`, "iu").exec(
        m.slice(0, son.index),
      );
      if (bildirim) select = bildirim[1]!;
    }
  }
  if (!select) return null;

  const liste = select.replace(/^select\s+(?:(?:distinct|unique|all)\s+)?/iu, "");
  const { parcalar, from } = listeyiBol(liste);
  const refs = from >= 0 ? tabloReferanslari(liste.slice(from)) : [];
  const alanlar: string[] = [];
  const yildiz: DonguKaydi["yildiz"] = [];
  const yildizEkle = (r: { owner?: string; tablo: string }) => {
    if (!yildiz.some((y) => y.tablo === r.tablo && y.owner === r.owner)) yildiz.push(r.owner === undefined ? { tablo: r.tablo } : { owner: r.owner, tablo: r.tablo });
  };
  for (const ham of parcalar) {
    const p = ham.trim();
    if (!p) continue;
    const t = TUM.exec(p);
    if (t) {
      if (t[1] === undefined) for (const r of refs) yildizEkle(r);
      else {
        const r = refs.find((x) => x.alias === adAnahtari(t[1]!));
        if (r) yildizEkle(r);
      }
      continue;
    }
    const n = NOKTALI.exec(p);
    if (n) {
      alanlar.push(adAnahtari(n[1]!));
      continue;
    }
    const a = SON_AD.exec(p);
    if (a && a[1]!.trim() !== "" && !a[1]!.trim().endsWith(".")) alanlar.push(adAnahtari(a[2]!));
  }
  return { alanlar, yildiz };
}
