// Running one approved schema change or DBA call. The DDL channel refreshes the statement's objects in the local
// index afterwards (in the background, failures ignored); both resolve with the core's message text and reject
// with the command's error.
import { dbaEylem, ddlCalistir } from "../cagri/sarmalayicilar";
import { hataMetni } from "../hata/aciklama";

const metin = (x: unknown): string => (typeof x === "string" ? x : x === null || x === undefined ? "" : String(x));

export async function semaDegisikligiCalistir(baglanti: string, sql: string): Promise<string> {
  return metin(await ddlCalistir(baglanti, sql));
}

export async function dbaCagrisiCalistir(baglanti: string, sql: string): Promise<string> {
  return metin(await dbaEylem(baglanti, sql));
}

// A list that failed after some of its statements ran: DDL commits as it goes, so those stay done. The dialog
// shows which ran, which failed and which never ran, so that a half-made account is not a surprise.
export class YarimKalanCalisma extends Error {
  constructor(
    readonly neden: unknown,
    readonly calisan: readonly string[],
    readonly hatali: string,
    readonly calismayan: readonly string[],
  ) {
    super(hataMetni(neden));
  }
}

// A statement list in order: BEGIN blocks through the DBA channel, the rest through the DDL channel; the first
// failure stops the list. A failure after the first statement rejects with `YarimKalanCalisma`.
export async function ifadeleriCalistir(baglanti: string, ifadeler: readonly string[]): Promise<string[]> {
  const yanitlar: string[] = [];
  for (const [i, s] of ifadeler.entries()) {
    const blok = /^\s*BEGIN\b/i.test(s);
    try {
      yanitlar.push(await (blok ? dbaCagrisiCalistir(baglanti, s) : semaDegisikligiCalistir(baglanti, s)));
    } catch (e) {
      if (i === 0) throw e;
      throw new YarimKalanCalisma(e, ifadeler.slice(0, i), s, ifadeler.slice(i + 1));
    }
  }
  return yanitlar;
}
