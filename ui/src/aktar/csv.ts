// CSV of the visible rows: separator, qualifier, line end and header row from the settings.
import { hucreMetni, type AktarimVerisi } from "./ortak";

export interface CsvAyari {
  aktarAyrac: string;
  aktarSarmalayici: string;
  aktarSatirSonu: string;
  aktarBaslikSatiri: boolean;
  dil: "tr" | "en";
}

export function csvAyraci(a: Pick<CsvAyari, "aktarAyrac" | "dil">): string {
  if (a.aktarAyrac === "otomatik") return a.dil === "tr" ? ";" : ",";
  if (a.aktarAyrac === "tab") return "\t";
  return a.aktarAyrac;
}

export function csvYaz(v: AktarimVerisi, a: CsvAyari): string {
  const ayrac = csvAyraci(a);
  const tirnak = a.aktarSarmalayici === "yok" ? "" : a.aktarSarmalayici;
  const alan = (m: string) => {
    if (!tirnak) return m;
    if (!m.includes(ayrac) && !m.includes(tirnak) && !m.includes("\r") && !m.includes("\n")) return m;
    return tirnak + m.split(tirnak).join(tirnak + tirnak) + tirnak;
  };
  const satirlar: string[] = [];
  if (a.aktarBaslikSatiri) satirlar.push(v.kolonlar.map(alan).join(ayrac));
  for (const s of v.satirlar) satirlar.push(v.kolonlar.map((k) => alan(hucreMetni(v, s[k]))).join(ayrac));
  return satirlar.join(a.aktarSatirSonu === "crlf" ? "\r\n" : "\n");
}
