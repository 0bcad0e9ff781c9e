// CSV for the data import: delimiter detection over the first lines and a one-pass parser.

const ADAYLAR = [";", ",", "\t"] as const;

function disardaSay(satir: string, ayrac: string): number {
  let n = 0;
  let tirnakta = false;
  for (const c of satir) {
    if (c === '"') tirnakta = !tirnakta;
    else if (c === ayrac && !tirnakta) n++;
  }
  return n;
}

export function ayracBul(metin: string): string {
  const satirlar = metin
    .split(/\r?\n/, 10)
    .filter((s) => s.trim() !== "");
  let en: string | null = null;
  let enPuan = -1;
  for (const a of ADAYLAR) {
    if (satirlar.length === 0) continue;
    const sayilar = satirlar.map((s) => disardaSay(s, a));
    if (sayilar[0] === 0) continue;
    const puan = sayilar.every((n) => n === sayilar[0]) ? 2 * sayilar[0]! : Math.min(...sayilar);
    if (puan > enPuan) {
      en = a;
      enPuan = puan;
    }
  }
  return en ?? ",";
}

export function csvCoz(girdi: string, ayrac: string = ayracBul(girdi)): string[][] {
  const metin = girdi.startsWith("\uFEFF") ? girdi.slice(1) : girdi;
  const satirlar: string[][] = [];
  let satir: string[] = [];
  let alan = "";
  let tirnakta = false;
  const n = metin.length;
  for (let i = 0; i < n; i++) {
    const c = metin[i]!;
    if (tirnakta) {
      if (c === '"') {
        if (metin[i + 1] === '"') {
          alan += '"';
          i++;
        } else tirnakta = false;
      } else alan += c;
      continue;
    }
    if (c === '"' && alan.trim() === "") {
      tirnakta = true;
    } else if (c === ayrac) {
      satir.push(alan);
      alan = "";
    } else if (c === "\n" || c === "\r") {
      if (c === "\r" && metin[i + 1] === "\n") i++;
      satir.push(alan);
      satirlar.push(satir);
      satir = [];
      alan = "";
    } else alan += c;
  }
  if (alan !== "" || satir.length > 0) {
    satir.push(alan);
    satirlar.push(satir);
  }
  while (satirlar.length > 0 && satirlar.at(-1)!.every((a) => a === "")) satirlar.pop();
  return satirlar;
}
