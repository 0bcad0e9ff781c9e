// The whole content of the binary cells an export writes, as upper-case hex: each distinct cell resolved once,
// from its own hex when whole, else its base64, else fetched by its token.
import { ikiliMi, type IkiliHucre } from "./bicim";
import { taban64Coz } from "../kabuk/taban64";

export type IkiliGetirici = (token: string) => Promise<Uint8Array>;

export interface IkiliCozumu {
  hexler: Map<IkiliHucre, string>;
  // Cut cells whose whole content could not be had: written with the part that came.
  eksik: number;
}

const HEX = Array.from({ length: 256 }, (_, i) => i.toString(16).toUpperCase().padStart(2, "0"));

export function hexMetni(b: Uint8Array): string {
  const p = new Array<string>(b.length);
  for (let i = 0; i < b.length; i++) p[i] = HEX[b[i]!]!;
  return p.join("");
}

export function hexCoz(hex: string): Uint8Array {
  const b = new Uint8Array(hex.length >> 1);
  for (let i = 0; i < b.length; i++) b[i] = parseInt(hex.slice(2 * i, 2 * i + 2), 16);
  return b;
}

// The grid's cell view takes the decoder from here.
export { taban64Coz } from "../kabuk/taban64";

export async function ikilileriCoz(
  satirlar: readonly Record<string, unknown>[],
  kolonlar: readonly string[],
  getir: IkiliGetirici,
): Promise<IkiliCozumu> {
  const hexler = new Map<IkiliHucre, string>();
  let eksik = 0;
  for (const s of satirlar) {
    for (const k of kolonlar) {
      const d = s[k];
      if (!ikiliMi(d) || hexler.has(d)) continue;
      if (!d.kesildi) {
        hexler.set(d, (d.hex ?? "").toUpperCase());
        continue;
      }
      if (d.taban64) {
        hexler.set(d, hexMetni(taban64Coz(d.taban64)));
        continue;
      }
      let hex: string | null = null;
      if (d.token) {
        try {
          hex = hexMetni(await getir(d.token));
        } catch {
          hex = null;
        }
      }
      if (hex === null) {
        eksik++;
        hex = (d.hex ?? "").toUpperCase();
      }
      hexler.set(d, hex);
    }
  }
  return { hexler, eksik };
}
