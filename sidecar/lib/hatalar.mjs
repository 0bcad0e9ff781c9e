// Error replies of the protocol. The core turns a known "kod" into a text of its
// own UI language; "hata" is what it shows when it does not know the code, so it
// carries the English text filled the same way.

const METINLER = {
  'baglanti-yok': 'not connected: {0}',
  'baglanti-kapatildi': 'not connected: {0} (closed)',
  'zaten-bagli': "'{0}' is already connected",
  'bilinmeyen-metod': 'unknown method: {0}',
  'bozuk-json': 'malformed JSON',
  'blob-onbellek-yok':
    'the BLOB is no longer held in memory — run the query again to save it',
  'saglik-koptu':
    'NJS-500: the connection failed the health check (the network may be down) — the client released it; '
    + 'the session on the server may stay open until the network returns',
  'saglik-koptu-sid':
    'NJS-500: the connection failed the health check (the network may be down) — the client released it; '
    + 'the session on the server (SID {0}) may stay open until the network returns',
  'toplu-satir': '{0} (row {1})',
};

export const KODLAR = Object.freeze(Object.keys(METINLER));

function doldur(kalip, degerler) {
  return kalip.replace(/\{(\d+)\}/g, (butun, i) => {
    const d = degerler[Number(i)];
    if (d === undefined) return butun;
    return typeof d === 'string' ? d : JSON.stringify(d);
  });
}

/** An error the sidecar raises itself, with an optional protocol code. */
export class SidecarHatasi extends Error {
  constructor(mesaj, { kod, param, ofset } = {}) {
    super(mesaj);
    this.name = 'SidecarHatasi';
    if (kod !== undefined) this.kod = kod;
    if (param !== undefined) this.param = param;
    if (ofset !== undefined) this.ofset = ofset;
  }
}

/** An error carrying one of the protocol codes, its text filled from `param`. */
export function kodluHata(kod, param = []) {
  const kalip = METINLER[kod];
  if (kalip === undefined) throw new Error(`no such error code: ${kod}`);
  return new SidecarHatasi(doldur(kalip, param), { kod, param });
}

/** An error of our own without a code: the core shows the text as it is. */
export function hata(mesaj) {
  return new SidecarHatasi(mesaj);
}

/**
 * The reply line object for a failed request. Driver errors keep their message
 * (it carries the ORA-/NJS-/DPI- code that callers look for) and their position
 * in the SQL text when the database gave one.
 */
export function hataYaniti(id, e) {
  const yanit = { id, hata: hataMetni(e) };
  if (e && typeof e.kod === 'string') {
    yanit.kod = e.kod;
    yanit.param = Array.isArray(e.param) ? e.param : [];
  }
  const ofset = e instanceof SidecarHatasi ? e.ofset : e?.offset;
  // The driver reports 0 both for "no position" and for the very first
  // character; only a real position is worth moving the cursor for.
  if (Number.isInteger(ofset) && ofset > 0) yanit.ofset = ofset;
  return yanit;
}

export function hataMetni(e) {
  if (e === null || e === undefined) return 'unknown error';
  if (typeof e === 'string') return e;
  const m = typeof e.message === 'string' && e.message !== '' ? e.message : String(e);
  return m;
}

// Error texts that mean the connection to the server is gone; the session is
// then reported as broken and must be closed and opened again by the core.
const KOPUK_DESEN = /NJS-500|NJS-003|DPI-1010|DPI-1080|ORA-03113|ORA-03114|ORA-03135|ORA-02396|ORA-00028|ORA-01012/;

export function kopmaHatasiMi(e) {
  return KOPUK_DESEN.test(hataMetni(e));
}

/** Host and port of a connect text (Easy Connect or a descriptor's first address); null for an alias. */
export function baglantiAdresi(dize) {
  const t = dize.trim();
  if (t.startsWith('(')) {
    const host = /\(\s*HOST\s*=\s*([^)\s]+)\s*\)/i.exec(t)?.[1];
    if (!host) return null;
    const port = /\(\s*PORT\s*=\s*(\d+)\s*\)/i.exec(t)?.[1];
    return { host, port: port ? Number(port) : 1521 };
  }
  const m = /^(?:[a-z]+:\/\/|\/\/)?(\[[^\]]+\]|[^:/?\s]+)(?::(\d+))?(\/|\?|$)/i.exec(t);
  // A bare word is a net service name, looked up in tnsnames.ora.
  if (!m || (m[2] === undefined && m[3] === '' && !/^(?:[a-z]+:\/\/|\/\/)/i.test(t))) return null;
  return { host: m[1].replace(/^\[|\]$/g, ''), port: m[2] ? Number(m[2]) : 1521 };
}

function baglantiYeri(dize) {
  const a = baglantiAdresi(dize);
  return a ? `connection to host ${a.host} port ${a.port}` : `connection to "${dize.trim()}"`;
}

const SURUCU_HATASI = /^(?:NJS|ORA|DPI|OCI)-\d+/;

// The driver's own wording of NJS-503 and NJS-510 (its error table), without the connection id only it knows,
// so that a failed connect the driver did not word itself is still read as one.

/** A connect that failed with an error that is not the driver's (a malformed listener reply). */
export function baglanmaHatasi(e, dize) {
  const m = hataMetni(e);
  if (SURUCU_HATASI.test(m)) return e;
  const sebep = e instanceof Error && e.name && !m.startsWith(e.name) ? `${e.name}: ${m}` : m;
  return new SidecarHatasi(`NJS-503: ${baglantiYeri(dize)} could not be established.\n${sebep}`);
}

/** A connect that did not end within the sidecar's own limit. */
export function baglanmaZamanAsimi(dize, sn) {
  return new SidecarHatasi(`NJS-510: ${baglantiYeri(dize)} timed out. Request exceeded "connectTimeout" of ${sn} seconds.`);
}
