// PL/SQL calls with in and out binds, transactions, DBMS_OUTPUT and the session's NLS formats.

import { performance } from 'node:perf_hooks';
import { hata } from '../hatalar.mjs';
import { metinParam, nesneParam, secimliMetin, tamsayiParam } from '../parametreler.mjs';
import { metinSabiti } from '../sql.mjs';
import { lobBitir } from './lob.mjs';

const CIKTI_PARCA = 1000;

export function plsqlYontemleri(b) {
  const { surucu, bagDegeri, oturumda, sureliCagri } = b;

  function plsql(p) {
    const sql = metinParam(p, 'sql');
    const girdiler = nesneParam(p, 'girdiler');
    const ciktilar = nesneParam(p, 'ciktilar');
    const ms = tamsayiParam(p, 'zamanAsimiMs', 0);
    const binds = {};
    for (const [k, v] of Object.entries(girdiler)) {
      // A long text is a bind unit of its own (CLOB): its type goes beside the value, not around it.
      const d = bagDegeri(v);
      binds[k] = d !== null && typeof d === 'object' ? { dir: surucu.BIND_IN, ...d } : { dir: surucu.BIND_IN, val: d };
    }
    for (const [k, tur] of Object.entries(ciktilar)) {
      // "metin" goes out as CLOB: a report or a source text may pass 32 KiB.
      let type;
      if (tur === 'sayi') type = surucu.NUMBER;
      else if (tur === 'metin') type = surucu.CLOB;
      else throw hata(`unknown output kind "${tur}" for bind "${k}" (sayi or metin expected)`);
      if (k in girdiler) {
        binds[k] = { dir: surucu.BIND_INOUT, type, val: binds[k].val };
      } else {
        binds[k] = { dir: surucu.BIND_OUT, type };
      }
    }
    return oturumda(p, (o) => sureliCagri(o.baglanti, ms, async () => {
      const t0 = performance.now();
      const r = await o.baglanti.execute(sql, binds);
      const cikti = {};
      for (const k of Object.keys(ciktilar)) {
        const v = await lobBitir(r.outBinds?.[k]);
        cikti[k] = v === undefined ? null : v;
      }
      return { ciktilar: cikti, sureMs: Math.round(performance.now() - t0) };
    }));
  }

  const tamamla = (p) => oturumda(p, async (o) => {
    await o.baglanti.commit();
    return {};
  });

  const gerial = (p) => oturumda(p, async (o) => {
    await o.baglanti.rollback();
    return {};
  });

  const ciktiAc = (p) => oturumda(p, async (o) => {
    await o.baglanti.execute('BEGIN DBMS_OUTPUT.ENABLE(NULL); END;');
    return {};
  });

  const ciktiOku = (p) => oturumda(p, async (o) => {
    const satirlar = [];
    for (;;) {
      const r = await o.baglanti.execute('BEGIN DBMS_OUTPUT.GET_LINES(:satirlar, :adet); END;', {
        satirlar: { dir: surucu.BIND_OUT, type: surucu.STRING, maxSize: 32767, maxArraySize: CIKTI_PARCA },
        adet: { dir: surucu.BIND_INOUT, type: surucu.NUMBER, val: CIKTI_PARCA },
      });
      const gelen = r.outBinds?.satirlar ?? [];
      for (const s of gelen) satirlar.push(s ?? '');
      if ((r.outBinds?.adet ?? 0) < CIKTI_PARCA) break;
    }
    return { satirlar };
  });

  function nlsAyarla(p) {
    const tarih = secimliMetin(p, 'tarih');
    const zaman = secimliMetin(p, 'zaman');
    return oturumda(p, async (o) => {
      const parcalar = [];
      if (tarih) parcalar.push(`NLS_DATE_FORMAT = ${metinSabiti(tarih)}`);
      if (zaman) parcalar.push(`NLS_TIMESTAMP_FORMAT = ${metinSabiti(zaman)}`);
      if (parcalar.length) await o.baglanti.execute(`ALTER SESSION SET ${parcalar.join(' ')}`);
      return {};
    });
  }

  return { plsql, tamamla, gerial, ciktiAc, ciktiOku, nlsAyarla };
}
