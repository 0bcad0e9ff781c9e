// Running one approved schema change or DBA call. The DDL channel refreshes the statement's objects in the local
// index afterwards (in the background, failures ignored); both resolve with the core's message text and reject
// with the command's error.
import { dbaEylem, ddlCalistir } from "../cagri/sarmalayicilar";

const metin = (x: unknown): string => (typeof x === "string" ? x : x === null || x === undefined ? "" : String(x));

export async function semaDegisikligiCalistir(baglanti: string, sql: string): Promise<string> {
  return metin(await ddlCalistir(baglanti, sql));
}

export async function dbaCagrisiCalistir(baglanti: string, sql: string): Promise<string> {
  return metin(await dbaEylem(baglanti, sql));
}

// A statement list in order: BEGIN blocks through the DBA channel, the rest through the DDL channel; the first
// failure stops the list (what ran stays run).
export async function ifadeleriCalistir(baglanti: string, ifadeler: readonly string[]): Promise<string[]> {
  const yanitlar: string[] = [];
  for (const s of ifadeler) {
    const blok = /^\s*BEGIN\b/i.test(s);
    yanitlar.push(await (blok ? dbaCagrisiCalistir(baglanti, s) : semaDegisikligiCalistir(baglanti, s)));
  }
  return yanitlar;
}
