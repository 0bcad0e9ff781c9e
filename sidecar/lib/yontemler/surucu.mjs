// The driver and the process: what the driver is (version, mode) and what the dictionary tells of an index.

import { secimliMetin, metinParam } from '../parametreler.mjs';

const INDEKS_SAHIBI_SQL = 'SELECT OWNER FROM (SELECT OWNER FROM ALL_INDEXES WHERE INDEX_NAME = :i '
  + "AND OWNER = NVL(:o, SYS_CONTEXT('USERENV','CURRENT_SCHEMA'))) WHERE ROWNUM = 1";
// Bits 0x100 and 0x200 of IND$.FLAGS mark an online build or rebuild that did not finish.
const INDEKS_BAYRAK_SQL = 'SELECT BITAND(I.FLAGS, 768) F FROM SYS.IND$ I, SYS.OBJ$ O, SYS.USER$ U '
  + 'WHERE I.OBJ# = O.OBJ# AND O.OWNER# = U.USER# AND O.NAME = :i '
  + "AND U.NAME = NVL(:o, SYS_CONTEXT('USERENV','CURRENT_SCHEMA'))";

export function surucuYontemleri(b) {
  const { A, surucu, oturumda } = b;

  function onlineIndeksIzi(p) {
    const indeks = metinParam(p, 'indeks');
    const owner = secimliMetin(p, 'owner') ?? null;
    return oturumda(p, async (o) => {
      const b = { i: indeks, o: owner };
      const r = await o.baglanti.execute(INDEKS_SAHIBI_SQL, b, { outFormat: surucu.OUT_FORMAT_ARRAY });
      const bulunan = r.rows?.[0]?.[0] ?? null;
      let onlineBayrak = null;
      let sozlukte = false;
      try {
        const f = await o.baglanti.execute(INDEKS_BAYRAK_SQL, b, { outFormat: surucu.OUT_FORMAT_ARRAY });
        const satir = f.rows?.[0];
        sozlukte = satir !== undefined;
        onlineBayrak = sozlukte ? Number(satir[0]) !== 0 : false;
      } catch {
        // IND$ is closed to most users: the flag stays unknown
      }
      return { var: bulunan !== null || sozlukte, owner: bulunan ?? owner, onlineBayrak };
    });
  }

  // ---- the driver and the process ------------------------------------------

  function ping() {
    const y = { surum: surucu.versionString, thin: surucu.thin === true, node: process.version };
    if (!y.thin && surucu.oracleClientVersionString) y.istemciSurumu = surucu.oracleClientVersionString;
    if (A.thickHata) y.thickHata = A.thickHata;
    return y;
  }

  return { ping, onlineIndeksIzi };
}
