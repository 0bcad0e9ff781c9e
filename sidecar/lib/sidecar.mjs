// The request handling of the sidecar: it reads a request line, routes its method to the module of its job
// (yontemler/) and writes the reply, with the driver handed in (the real `oracledb`; the tests hand in the same
// module over a scripted database).

import { hataMetni, hataYaniti, kodluHata } from './hatalar.mjs';
import { baglamOlustur } from './baglam.mjs';
import { nesneMi } from './parametreler.mjs';
import { kapatmaYontemleri } from './yontemler/kapatma.mjs';
import { lobYontemleri } from './yontemler/lob.mjs';
import { oturumYontemleri } from './yontemler/oturumlar.mjs';
import { plsqlYontemleri } from './yontemler/plsql.mjs';
import { sorguYontemleri } from './yontemler/sorgular.mjs';
import { surucuYontemleri } from './yontemler/surucu.mjs';

export function sidecarOlustur({ surucu, yaz, gunluk = () => {}, ayar = {} }) {
  const b = baglamOlustur({ surucu, gunluk, ayar });
  const kapatma = kapatmaYontemleri(b);
  const oturum = oturumYontemleri(b, kapatma);
  const sorgu = sorguYontemleri(b);
  const plsql = plsqlYontemleri(b);
  const lob = lobYontemleri(b);
  const sur = surucuYontemleri(b);

  const METODLAR = {
    baglan: oturum.baglan, sifreDegistir: oturum.sifreDegistir, durum: oturum.durum, kapat: kapatma.kapat,
    kapatAile: kapatma.kapatAile, islemliOturumlar: oturum.islemliOturumlar, sorgula: sorgu.sorgula,
    sorgulaAkisli: sorgu.sorgulaAkisli, devamOku: sorgu.devamOku, akisKapat: sorgu.akisKapat, iptal: kapatma.iptal,
    plsql: plsql.plsql, tamamla: plsql.tamamla, gerial: plsql.gerial, ciktiAc: plsql.ciktiAc,
    ciktiOku: plsql.ciktiOku, nlsAyarla: plsql.nlsAyarla, topluEkle: sorgu.topluEkle,
    onlineIndeksIzi: sur.onlineIndeksIzi, ping: sur.ping, ikiliTamOku: lob.ikiliTamOku, zamanAsimi: sorgu.zamanAsimi,
  };

  async function istekIsle(metod, params) {
    if (typeof metod !== 'string' || !Object.hasOwn(METODLAR, metod)) {
      throw kodluHata('bilinmeyen-metod', [typeof metod === 'string' ? metod : JSON.stringify(metod ?? null)]);
    }
    const sonuc = await METODLAR[metod](nesneMi(params) ? params : {});
    return sonuc === undefined ? null : sonuc;
  }

  const bekleyenler = new Set();

  /** Handles one request line; the reply is written when the call ends. */
  function satir(metin) {
    if (metin.trim() === '') return Promise.resolve();
    let istek;
    try {
      istek = JSON.parse(metin);
      if (!nesneMi(istek)) throw new Error('not an object');
    } catch {
      // Answer under the id when it can still be read, so the caller is not left waiting.
      const m = /"id"\s*:\s*(\d+)/.exec(metin);
      yaz(hataYaniti(m ? Number(m[1]) : null, kodluHata('bozuk-json')));
      return Promise.resolve();
    }
    const id = istek.id ?? null;
    const is = istekIsle(istek.metod, istek.params)
      .then((sonuc) => yaz({ id, sonuc }), (e) => yaz(hataYaniti(id, e)))
      .catch((e) => gunluk(`[sidecar] reply for ${id} could not be written: ${hataMetni(e)}`));
    bekleyenler.add(is);
    is.finally(() => bekleyenler.delete(is));
    return is;
  }

  const { oturumlar, yetimler, kapatilanlar } = b;
  // `metodlar`: the names a request may carry, for the check against the core and the fake sidecar.
  const metodlar = Object.freeze(Object.keys(METODLAR));
  return { satir, bitir: kapatma.bitir, bekleyenler, metodlar, _durum: { oturumlar, yetimler, kapatilanlar } };
}

