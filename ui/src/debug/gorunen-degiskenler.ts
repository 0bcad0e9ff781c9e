// The names a debugger stop shows without being asked: the enclosing subprogram's parameters, the declarations
// above the stop line and the loop variables of the FOR loops still open there. A plain reading of the source
// lines, good enough to pick what to read; the reads themselves tell what is in scope.

const ANAHTAR_KELIMELER = new Set(["CURSOR", "TYPE", "SUBTYPE", "PRAGMA", "PROCEDURE", "FUNCTION", "BEGIN", "END", "IS", "AS", "EXCEPTION", "DECLARE"]);
const AD = "[A-Za-z][A-Za-z0-9_#$]*";

function yorumsuz(satir: string): string {
  let s = satir.replace(/\/\*.*?\*\//g, " ");
  const i = s.indexOf("--");
  if (i >= 0) s = s.slice(0, i);
  return s;
}

const ALT_PROGRAM = new RegExp(`^\\s*(?:CREATE\\s+)?(?:OR\\s+REPLACE\\s+)?(?:(?:NON)?EDITIONABLE\\s+)?(?:PROCEDURE|FUNCTION)\\s+("?${AD}"?)`, "i");
const BASLIK_SONU = /(?:\b(?:IS|AS)\s*$)|(?:\)\s*(?:IS|AS)\b)|(?:\bRETURN\b.*\b(?:IS|AS)\b)/i;

function parametreler(metin: string): string[] {
  const bas = metin.indexOf("(");
  if (bas < 0) return [];
  let derinlik = 0;
  let son = -1;
  for (let i = bas; i < metin.length; i++) {
    if (metin[i] === "(") derinlik++;
    else if (metin[i] === ")" && --derinlik === 0) {
      son = i;
      break;
    }
  }
  if (son < 0) return [];
  // Commas inside nested parentheses (a default's call, a NUMBER(10,2)) do not split parameters.
  const parcalar: string[] = [];
  let d = 0;
  let parca = "";
  for (const c of metin.slice(bas + 1, son)) {
    if (c === "(") d++;
    if (c === ")") d--;
    if (c === "," && d === 0) {
      parcalar.push(parca);
      parca = "";
    } else parca += c;
  }
  parcalar.push(parca);
  return parcalar.flatMap((p) => new RegExp(`^\\s*(${AD})`).exec(p)?.[1] ?? []);
}

// Names visible at the 1-based line `satir` of `kaynak`, in the order found.
export function gorunenDegiskenler(kaynak: string, satir: number): string[] {
  const satirlar = kaynak.split(/\r?\n/).map(yorumsuz);
  if (satirlar.length === 0) return [];
  const dur = Math.min(Math.max(satir, 1), satirlar.length) - 1;
  const adlar: string[] = [];
  const ekle = (ad: string) => {
    const b = ad.toUpperCase();
    if (ANAHTAR_KELIMELER.has(b) || adlar.some((a) => a.toUpperCase() === b)) return;
    adlar.push(ad);
  };

  let bildirimBasi = -1;
  let alt = -1;
  for (let i = dur; i >= 0; i--) {
    if (ALT_PROGRAM.test(satirlar[i] ?? "")) {
      alt = i;
      break;
    }
  }
  if (alt >= 0) {
    let toplanan = "";
    let son = alt;
    for (let i = alt; i <= dur; i++) {
      toplanan += ` ${satirlar[i] ?? ""}`;
      son = i;
      if (BASLIK_SONU.test(satirlar[i] ?? "")) break;
    }
    for (const p of parametreler(toplanan)) ekle(p);
    bildirimBasi = son + 1;
  } else {
    const d = satirlar.findIndex((s) => /^\s*DECLARE\b/i.test(s));
    if (d < 0) return [];
    bildirimBasi = d + 1;
  }

  const bildirim = new RegExp(`^\\s*(${AD})\\s+(?:CONSTANT\\s+)?[A-Za-z]`, "i");
  for (let i = bildirimBasi; i <= dur; i++) {
    const s = satirlar[i] ?? "";
    if (/^\s*BEGIN\b/i.test(s)) break;
    const m = bildirim.exec(s);
    if (m?.[1]) ekle(m[1]);
  }

  const dongu = new RegExp(`^\\s*FOR\\s+(${AD})\\s+IN\\b`, "i");
  let kapali = 0;
  for (let i = dur; i >= bildirimBasi && i >= 0; i--) {
    const s = satirlar[i] ?? "";
    if (/^\s*END\s+LOOP\b/i.test(s)) kapali++;
    else {
      const m = dongu.exec(s);
      if (m?.[1]) {
        if (kapali > 0) kapali--;
        else ekle(m[1]);
      }
    }
  }
  return adlar;
}

// A watch read by name: a plain or dotted identifier; anything else is an expression the core does not evaluate.
export const duzAdMi = (ad: string): boolean => /^[A-Za-z_][A-Za-z0-9_$#]*(?:\.[A-Za-z_][A-Za-z0-9_$#]*)*$/.test(ad);
