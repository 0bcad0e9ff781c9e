// JSON of the visible rows: one object per row, members in column order, two-space layout.
import { ikiliMi } from "./bicim";
import { bosMu, ikiliHexi, sayiTipi, sifirOnar, tamSayiDeseni, type AktarimVerisi } from "./ortak";

function deger(v: AktarimVerisi, d: unknown, tip: string | undefined): string {
  if (bosMu(d)) return "null";
  if (ikiliMi(d)) return JSON.stringify(ikiliHexi(v, d));
  if (typeof d === "number") return Number.isFinite(d) ? String(d) : JSON.stringify(String(d));
  const m = String(d);
  if (sayiTipi(tip)) {
    const o = sifirOnar(m);
    if (tamSayiDeseni(o)) return o;
  }
  return JSON.stringify(m);
}

export function jsonYaz(v: AktarimVerisi): string {
  if (v.satirlar.length === 0) return "[]";
  const nesneler = v.satirlar.map(
    (s) => "  {\n" + v.kolonlar.map((k, i) => `    ${JSON.stringify(k)}: ${deger(v, s[k], v.tipler[i])}`).join(",\n") + "\n  }",
  );
  return "[\n" + nesneler.join(",\n") + "\n]";
}
