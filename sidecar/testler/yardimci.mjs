// Drives a sidecar over its line interface, the way the core does, on the real driver over a scripted database.

import { sidecarOlustur } from '../lib/sidecar.mjs';
import { satirlariCoz } from '../lib/satir-bicimi.mjs';
import { sahneKur } from './betikli-surucu.mjs';

export function kur(isleyici, ayar = {}) {
  const { sahne, surucu } = sahneKur(isleyici);
  const yanitlar = [];
  const hamYanitlar = [];
  const bekleyen = new Map();
  const gunlukler = [];
  const sc = sidecarOlustur({
    surucu,
    yaz: (y) => {
      // Every reply must survive the trip as one line of JSON.
      const satir = JSON.stringify(y);
      if (satir.includes('\n')) throw new Error('reply spans lines');
      // Rows come back as objects, the way the core reads them.
      const geri = satirlariCoz(JSON.parse(satir));
      yanitlar.push(geri);
      hamYanitlar.push(satir);
      const b = bekleyen.get(geri.id);
      if (b) {
        bekleyen.delete(geri.id);
        b(geri);
      }
    },
    gunluk: (s) => gunlukler.push(s),
    ayar: { kapatmaBeklemeMs: 200, kapatmaSuresiMs: 200, kopukKapatmaMs: 100, ...ayar },
  });
  let sonId = 0;
  const cagir = (metod, params = {}) => {
    const id = ++sonId;
    const p = new Promise((resolve) => bekleyen.set(id, resolve));
    sc.satir(JSON.stringify({ id, metod, params }));
    return p;
  };
  /** Like cagir, but gives "sonuc" and throws on an error reply. */
  const sonuc = async (metod, params) => {
    const y = await cagir(metod, params);
    if ('hata' in y) throw Object.assign(new Error(y.hata), { yanit: y });
    return y.sonuc;
  };
  const baglan = (ad, ek = {}) => sonuc('baglan', {
    ad, kullanici: 'hr', sifre: 'gizli-parola-1', baglantiDizesi: 'db:1521/orcl', rol: 'normal', ...ek,
  });
  return { sc, surucu, sahne, cagir, sonuc, baglan, yanitlar, hamYanitlar, gunlukler };
}

export const bekle = (ms) => new Promise((r) => setTimeout(r, ms));

/** Waits until `kosul()` holds (a few ms at a time, 2 s at most). */
export async function olunca(kosul) {
  for (let i = 0; i < 400; i++) {
    if (kosul()) return;
    await bekle(5);
  }
  throw new Error('condition never held');
}
