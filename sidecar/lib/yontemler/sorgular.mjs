// Queries and their streams: a statement run with its rows read whole or a page at a time, the open results a
// session keeps by stream name, bulk inserts, and the session-wide query time-out.

import { performance } from 'node:perf_hooks';
import { hata, hataMetni, kodluHata } from '../hatalar.mjs';
import { hucreleriCevir, kolonAdlari, tipAdlari } from '../hucreler.mjs';
import { metinParam, nesneParam, secimliMetin, tamsayiParam } from '../parametreler.mjs';
import { satirAlani } from '../satir-bicimi.mjs';
import { derlemeMi, dmlMi } from '../sql.mjs';

export function sorguYontemleri(b) {
  const { surucu, onbellek, getirmeTipi, bagDegerleri, oturumda, sureliCagri } = b;

  function sorguSecenekleri(tampon) {
    const s = { outFormat: surucu.OUT_FORMAT_ARRAY, resultSet: true, fetchTypeHandler: getirmeTipi };
    if (tampon) {
      s.fetchArraySize = tampon;
      s.prefetchRows = tampon + 1;
    }
    return s;
  }

  function yurutmeSonucu(sql, r, t0) {
    const sonuc = { kolonlar: [], tipler: [], satirlar: [], bitti: true, sonucVarMi: false };
    if (typeof r.rowsAffected === 'number' && dmlMi(sql)) sonuc.etkilenen = r.rowsAffected;
    const uyari = {};
    if (derlemeMi(sql)) uyari.derleme = true;
    if (r.warning) uyari.metin = hataMetni(r.warning);
    if (Object.keys(uyari).length) sonuc.uyari = uyari;
    if (r.ortukSonucSayisi) sonuc.ortukSonucSayisi = r.ortukSonucSayisi;
    sonuc.sureMs = Math.round(performance.now() - t0);
    return sonuc;
  }

  /**
   * Reads `adet` rows of an open result, one row ahead, so that "bitti" is
   * exact: a page that ends the result says so without another round trip.
   */
  async function sayfaOku(akis, adet) {
    let satirlar = akis.ondeki;
    akis.ondeki = [];
    const istenen = adet + 1;
    while (satirlar.length < istenen && !akis.son) {
      const eksik = istenen - satirlar.length;
      const gelen = await akis.rs.getRows(eksik);
      if (gelen.length < eksik) akis.son = true;
      satirlar = satirlar.length ? satirlar.concat(gelen) : gelen;
    }
    if (satirlar.length > adet) akis.ondeki = satirlar.splice(adet);
    const bitti = akis.son && akis.ondeki.length === 0;
    return { diziler: hucreleriCevir(satirlar, akis.metaData, surucu, onbellek), bitti };
  }

  function sonucaSatirlar(sonuc, akis, sayfa) {
    delete sonuc.satirlar;
    Object.assign(sonuc, { kolonlar: akis.kolonlar, tipler: akis.tipler, ...satirAlani(akis.kolonlar, sayfa.diziler), bitti: sayfa.bitti, sonucVarMi: true });
  }

  async function akisiKapat(akis) {
    try {
      await akis.rs.close();
    } catch {
      // the cursor goes with the session anyway
    }
  }

  async function yurut(oturum, sql, binds, tampon) {
    const r = await oturum.baglanti.execute(sql, binds, sorguSecenekleri(tampon));
    if (Array.isArray(r.implicitResults) && r.implicitResults.length > 0) {
      // A block's DBMS_SQL.RETURN_RESULT cursors are not shown: they are closed, and the reply says how many.
      r.ortukSonucSayisi = r.implicitResults.length;
      for (const rs of r.implicitResults) await akisiKapat({ rs });
    }
    if (!r.resultSet) return { r, akis: null };
    const md = r.resultSet.metaData ?? r.metaData ?? [];
    return {
      r,
      akis: { rs: r.resultSet, metaData: md, kolonlar: kolonAdlari(md), tipler: tipAdlari(md), ondeki: [], son: false },
    };
  }

  function sorgula(p) {
    const sql = metinParam(p, 'sql');
    const binds = bagDegerleri(nesneParam(p, 'degiskenler'));
    const maxSatir = tamsayiParam(p, 'maxSatir', 0);
    const tampon = tamsayiParam(p, 'tampon', 0);
    const ms = tamsayiParam(p, 'zamanAsimiMs', 0);
    return oturumda(p, (o) => sureliCagri(o.baglanti, ms, async () => {
      const t0 = performance.now();
      const { r, akis } = await yurut(o, sql, binds, tampon || (maxSatir ? Math.min(maxSatir + 1, 1000) : 0));
      const sonuc = yurutmeSonucu(sql, r, t0);
      if (!akis) return sonuc;
      try {
        let sayfa;
        if (maxSatir > 0) {
          sayfa = await sayfaOku(akis, maxSatir);
        } else {
          const parca = tampon || 1000;
          const tum = [];
          do {
            sayfa = await sayfaOku(akis, parca);
            for (const s of sayfa.diziler) tum.push(s);
          } while (!sayfa.bitti);
          sayfa.diziler = tum;
        }
        sonucaSatirlar(sonuc, akis, sayfa);
      } finally {
        await akisiKapat(akis);
      }
      sonuc.sureMs = Math.round(performance.now() - t0);
      return sonuc;
    }));
  }

  function sorgulaAkisli(p) {
    const sql = metinParam(p, 'sql');
    const binds = bagDegerleri(nesneParam(p, 'degiskenler'));
    const ilk = tamsayiParam(p, 'ilk', 500);
    const tampon = tamsayiParam(p, 'tampon', 1000) || 1000;
    const akisAdi = secimliMetin(p, 'akis') ?? '';
    const ms = tamsayiParam(p, 'zamanAsimiMs', null) ?? b.sorguZamanAsimiMs;
    return oturumda(p, async (o) => {
      const onceki = o.akislar.get(akisAdi);
      if (onceki) {
        o.akislar.delete(akisAdi);
        await akisiKapat(onceki);
      }
      return sureliCagri(o.baglanti, ms, async () => {
        const t0 = performance.now();
        const { r, akis } = await yurut(o, sql, binds, tampon);
        const sonuc = yurutmeSonucu(sql, r, t0);
        if (!akis) return sonuc;
        let sayfa;
        try {
          sayfa = await sayfaOku(akis, ilk);
        } catch (e) {
          await akisiKapat(akis);
          throw e;
        }
        if (sayfa.bitti) await akisiKapat(akis);
        else o.akislar.set(akisAdi, akis);
        sonucaSatirlar(sonuc, akis, sayfa);
        sonuc.sureMs = Math.round(performance.now() - t0);
        return sonuc;
      });
    });
  }

  function devamOku(p) {
    const adet = tamsayiParam(p, 'adet', 1000);
    const akisAdi = secimliMetin(p, 'akis') ?? '';
    return oturumda(p, async (o) => {
      const akis = o.akislar.get(akisAdi);
      if (!akis) throw hata(`no open result to read on session ${o.ad}${akisAdi ? ` (stream ${akisAdi})` : ''}`);
      const t0 = performance.now();
      let sayfa;
      try {
        sayfa = await sureliCagri(o.baglanti, b.sorguZamanAsimiMs, () => sayfaOku(akis, adet));
      } catch (e) {
        o.akislar.delete(akisAdi);
        await akisiKapat(akis);
        throw e;
      }
      if (sayfa.bitti) {
        o.akislar.delete(akisAdi);
        await akisiKapat(akis);
      }
      return { ...satirAlani(akis.kolonlar, sayfa.diziler), bitti: sayfa.bitti, sureMs: Math.round(performance.now() - t0) };
    });
  }

  function akisKapat(p) {
    const akisAdi = secimliMetin(p, 'akis') ?? '';
    return oturumda(p, async (o) => {
      const akis = o.akislar.get(akisAdi);
      if (!akis) return { kapandi: false };
      o.akislar.delete(akisAdi);
      await akisiKapat(akis);
      return { kapandi: true };
    });
  }

  function topluEkle(p) {
    const sql = metinParam(p, 'sql');
    const satirlar = p.satirlar;
    if (!Array.isArray(satirlar) || satirlar.some((s) => !Array.isArray(s))) {
      throw hata('invalid parameter "satirlar" (array of rows, each an array of values, expected)');
    }
    const veri = satirlar.map((s) => s.map((v) => (v !== null && typeof v === 'object' ? JSON.stringify(v) : v ?? null)));
    // The driver takes a column's bind type from its first value and refuses a later value of another kind
    // (NJS-011): a column that mixes texts with numbers or truth values goes as text.
    const turler = [];
    for (const s of veri) {
      s.forEach((v, i) => {
        if (v === null || v === undefined) return;
        (turler[i] ??= new Set()).add(typeof v);
      });
    }
    turler.forEach((t, i) => {
      if (t.size < 2 || !t.has('string')) return;
      for (const s of veri) if (s[i] !== null && s[i] !== undefined) s[i] = String(s[i]);
    });
    return oturumda(p, async (o) => {
      const t0 = performance.now();
      if (veri.length === 0) return { eklenen: 0, sureMs: 0 };
      // All rows or none: a failing row takes the rows before it back with it.
      await o.baglanti.execute('SAVEPOINT TALBR_TOPLU');
      const geriAl = () => o.baglanti.execute('ROLLBACK TO SAVEPOINT TALBR_TOPLU').catch(() => {});
      let r;
      try {
        r = await o.baglanti.executeMany(sql, veri, { batchErrors: true, autoCommit: false });
      } catch (e) {
        await geriAl();
        throw e;
      }
      const hatalar = r.batchErrors ?? [];
      if (hatalar.length > 0) {
        await geriAl();
        const ilk = hatalar.reduce((a, b) => ((b.offset ?? 0) < (a.offset ?? 0) ? b : a));
        throw kodluHata('toplu-satir', [hataMetni(ilk), (ilk.offset ?? 0) + 1]);
      }
      await o.baglanti.commit();
      return { eklenen: r.rowsAffected ?? veri.length, sureMs: Math.round(performance.now() - t0) };
    });
  }

  function zamanAsimi(p) {
    const ms = Number.isInteger(p.ms) && p.ms >= 0 ? p.ms : 0;
    b.sorguZamanAsimiMs = ms;
    return { ms };
  }

  return { sorgula, sorgulaAkisli, devamOku, akisKapat, topluEkle, zamanAsimi };
}
