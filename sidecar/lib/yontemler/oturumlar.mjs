// Sessions: the log-on (role, password change, the connect's time bound), the identity read once at open, the
// register of open sessions by name, and what the core asks of them as a whole.

import { baglanmaHatasi, baglanmaZamanAsimi, hata, hataMetni, kodluHata } from '../hatalar.mjs';
import { sayiMetni } from '../hucreler.mjs';
import { Oturum } from '../oturum.mjs';
import { metinParam, secimliMetin, sureli } from '../parametreler.mjs';

const ROLLER = {
  sysdba: 'SYSDBA', sysoper: 'SYSOPER', sysasm: 'SYSASM', sysbackup: 'SYSBACKUP',
  sysdg: 'SYSDG', syskm: 'SYSKM', sysrac: 'SYSRAC',
};

const KIMLIK_SQL = "SELECT SYS_CONTEXT('USERENV','DB_NAME') DB, SYS_CONTEXT('USERENV','SESSION_USER') KUL, "
  + "SYS_CONTEXT('USERENV','SERVER_HOST') SUNUCU, SYS_CONTEXT('USERENV','SID') SID, "
  + "SYS_CONTEXT('USERENV','INSTANCE') INST FROM DUAL";
const SERIAL_PLSQL = 'BEGIN :s := DBMS_DEBUG_JDWP.CURRENT_SESSION_SERIAL; END;';
const SERIAL_SQL = "SELECT SERIAL# FROM V$SESSION WHERE SID = SYS_CONTEXT('USERENV','SID')";

export function oturumYontemleri(b, { oturumuKapat, baglanmaBaslat }) {
  const { A, surucu, gunluk, oturumlar, kapatilanlar, yetimler, baglanmalar } = b;

  async function baglantiAc({ kullanici, sifre, dize, rol, yeniSifre }) {
    const secenek = {
      user: kullanici,
      password: sifre,
      connectString: dize,
      connectTimeout: A.baglantiZamanAsimiSn,
      transportConnectTimeout: Math.min(A.baglantiZamanAsimiSn, 20),
    };
    const r = (rol ?? 'normal').trim().toLowerCase();
    if (r !== '' && r !== 'normal') {
      if (!ROLLER[r] || surucu[ROLLER[r]] === undefined) throw hata(`unknown role: ${rol}`);
      secenek.privilege = surucu[ROLLER[r]];
    }
    if (yeniSifre !== undefined) secenek.newPassword = yeniSifre;
    // The driver's own limit covers thin mode; this one also bounds thick mode,
    // and a connection that still arrives after it is closed at once.
    const ms = A.baglantiBeklemeMs ?? (A.baglantiZamanAsimiSn + 5) * 1000;
    return sureli(
      Promise.resolve().then(() => surucu.getConnection(secenek)).catch((e) => {
        throw baglanmaHatasi(e, dize);
      }),
      ms, baglanmaZamanAsimi(dize, Math.ceil(ms / 1000)),
      (b) => b.close().catch(() => {}),
    );
  }

  async function kimlikOku(baglanti) {
    const r = await baglanti.execute(KIMLIK_SQL, {}, { outFormat: surucu.OUT_FORMAT_ARRAY });
    const [db, kul, sunucu, sid, inst] = r.rows?.[0] ?? [];
    const sayi = (v) => {
      if (v === null || v === undefined || v === '') return null;
      const n = typeof v === 'number' ? v : sayiMetni(String(v));
      return typeof n === 'number' ? n : null;
    };
    let serial = null;
    try {
      const s = await baglanti.execute(SERIAL_PLSQL, { s: { dir: surucu.BIND_OUT, type: surucu.NUMBER } });
      serial = sayi(s.outBinds?.s);
    } catch {
      try {
        const s = await baglanti.execute(SERIAL_SQL, {}, { outFormat: surucu.OUT_FORMAT_ARRAY });
        serial = sayi(s.rows?.[0]?.[0]);
      } catch {
        // neither way is open to this user: the serial stays unknown
      }
    }
    return { DB: db ?? '', KUL: kul ?? '', SUNUCU: sunucu ?? '', SID: sayi(sid), SERIAL: serial, INST: sayi(inst) };
  }

  function oturumKaydet(oturum) {
    oturum.saglikKoptu = (o) => {
      // The driver has given this connection up: let go of it so that the core
      // opens the name again, and remember the server session for that open.
      gunluk(`[sidecar] health check failed: ${o.ad} (SID ${o.sid ?? '?'})`);
      oturumuKapat(o, { kopuk: true }).catch(() => {});
    };
    oturumlar.set(oturum.ad, oturum);
  }

  // Opens of one name run one after the other, so that the second replaces the
  // first instead of both racing for the name.
  function adSirasinda(ad, is) {
    const onceki = baglanmalar.get(ad) ?? Promise.resolve();
    const bu = onceki.catch(() => {}).then(is);
    const kuyruk = bu.catch(() => {});
    baglanmalar.set(ad, kuyruk);
    kuyruk.then(() => {
      if (baglanmalar.get(ad) === kuyruk) baglanmalar.delete(ad);
    });
    return bu;
  }

  async function baglan(p) {
    const ad = metinParam(p, 'ad');
    const istek = {
      kullanici: metinParam(p, 'kullanici'),
      sifre: metinParam(p, 'sifre', { bosOlabilir: true }),
      dize: metinParam(p, 'baglantiDizesi'),
      rol: secimliMetin(p, 'rol'),
      yeniSifre: secimliMetin(p, 'yeniSifre'),
    };
    const surec = baglanmaBaslat(ad);
    const kesilirse = (is) => Promise.race([is, surec.kesinti]);
    return adSirasinda(ad, async () => {
      if (surec.kesildi) throw kodluHata('baglanti-kapatildi', [ad]);
      let eski = null;
      const mevcut = oturumlar.get(ad);
      if (mevcut) {
        const k = await oturumuKapat(mevcut);
        if (k.yetim) eski = k;
      }
      if (!eski && yetimler.has(ad)) eski = { ...yetimler.get(ad), yetim: true };
      if (surec.kesildi) throw kodluHata('baglanti-kapatildi', [ad]);
      const acilis = baglantiAc(istek);
      const birak = (b) => Promise.resolve().then(() => b.close()).catch(() => {});
      let baglanti;
      try {
        baglanti = await kesilirse(acilis);
      } catch (e) {
        if (surec.kesildi) acilis.then(birak, () => {});
        throw e;
      }
      let kimlik;
      try {
        // Both travel with the next round trip, the identity query.
        baglanti.clientId = ad;
        baglanti.module = 'tallowbracken';
        kimlik = await kesilirse(kimlikOku(baglanti));
      } catch (e) {
        await birak(baglanti);
        throw e;
      }
      oturumKaydet(new Oturum(ad, baglanti, kimlik));
      kapatilanlar.delete(ad);
      yetimler.delete(ad);
      gunluk(`[sidecar] session opened: ${ad} (SID ${kimlik.SID ?? '?'})`);
      const yanit = { db: kimlik };
      let uyari;
      try {
        uyari = baglanti.warning;
      } catch {
        uyari = null;
      }
      if (uyari) yanit.uyari = hataMetni(uyari);
      if (eski) yanit.eskiOturum = { sid: eski.sid, serial: eski.serial ?? null, inst: eski.inst ?? null, yetim: true };
      return yanit;
    }).finally(surec.bitti);
  }

  async function sifreDegistir(p) {
    const baglanti = await baglantiAc({
      kullanici: metinParam(p, 'kullanici'),
      sifre: metinParam(p, 'sifre', { bosOlabilir: true }),
      dize: metinParam(p, 'baglantiDizesi'),
      yeniSifre: metinParam(p, 'yeniSifre'),
    });
    await Promise.resolve().then(() => baglanti.close()).catch(() => {});
    return {};
  }

  function durum() {
    const baglantilar = [...oturumlar.keys()];
    const kosan = [...oturumlar.values()].filter((o) => o.mesgulMu()).map((o) => o.ad);
    return { baglantilar, kosan };
  }

  function islemliOturumlar(p) {
    const onek = secimliMetin(p, 'onek') ?? '';
    const islemli = [];
    const kopuk = [];
    for (const o of oturumlar.values()) {
      if (!o.ad.startsWith(onek)) continue;
      let saglam = !o.kopuk;
      try {
        if (saglam && typeof o.baglanti.isHealthy === 'function') saglam = o.baglanti.isHealthy();
      } catch {
        saglam = false;
      }
      if (!saglam) kopuk.push(o.ad);
      else if (o.baglanti.transactionInProgress === true) islemli.push(o.ad);
    }
    return { islemli, kopuk };
  }

  return { baglan, sifreDegistir, durum, islemliOturumlar };
}
