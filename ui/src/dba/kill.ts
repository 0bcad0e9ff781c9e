// The session-kill confirmation, pure: which row may be killed at all, the holder of a wait mapped onto a session
// row, and when the Kill button is enabled.
import { hucre, type Satir } from "../cagri/yanit-satirlari";

export interface KillHedefi {
  sid: number;
  serial: number;
  kullanici: string;
  makine: string;
  program: string;
  olay: string;
}

// A whole number as the sidecar sends it (a JSON integer or its digits); anything else gives null, and the row
// gets no kill entry: typed or odd text never reaches the statement.
export function tamSayi(v: unknown): number | null {
  if (typeof v === "number") return Number.isSafeInteger(v) ? v : null;
  if (typeof v === "string" && /^[+-]?\d+$/.test(v.trim())) {
    const n = Number(v.trim());
    return Number.isSafeInteger(n) ? n : null;
  }
  return null;
}

export function killHedefi(s: Satir | null | undefined): KillHedefi | null {
  if (!s) return null;
  const sid = tamSayi(s.SID);
  const serial = tamSayi(s.SERIAL_NO);
  if (sid === null || serial === null) return null;
  return { sid, serial, kullanici: hucre(s, "USERNAME"), makine: hucre(s, "MACHINE"), program: hucre(s, "PROGRAM"), olay: hucre(s, "EVENT") };
}

// The holder of a wait, from the diagnosis' B_ cells, as a session row.
export function tutanSatiri(t: Satir): Satir {
  return { SID: t.B_SID, SERIAL_NO: t.B_SERIAL, USERNAME: t.B_USER, MACHINE: t.B_MACHINE, PROGRAM: t.B_PROGRAM, EVENT: t.B_STATUS };
}

export function killEtkin(yazilan: string, sid: number, prod: boolean, prodOnay: boolean): boolean {
  return yazilan.trim() === String(sid) && (!prod || prodOnay);
}
