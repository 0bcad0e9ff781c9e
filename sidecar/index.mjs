// The sidecar: holds the Oracle sessions of the core. One JSON request per
// line on standard input, one JSON reply per line on standard output;
// diagnostics on standard error, which the core keeps in sidecar.log.

import readline from 'node:readline';
import oracledb from 'oracledb';
import { sidecarOlustur } from './lib/sidecar.mjs';

const gunluk = (s) => {
  process.stderr.write(`${s}\n`);
};

let thickHata = null;
if (process.env.TALBR_SURUCU_MODU === 'thick') {
  const libDir = process.env.TALBR_INSTANT_CLIENT ?? '';
  try {
    // Thick mode must start before the first connection; when it cannot, the
    // sidecar goes on in thin mode and `ping` says why.
    oracledb.initOracleClient(libDir !== '' ? { libDir } : undefined);
    gunluk(`[sidecar] thick mode, client ${oracledb.oracleClientVersionString}`);
  } catch (e) {
    thickHata = e?.message ?? String(e);
    gunluk(`[sidecar] thick mode could not start, staying in thin mode: ${thickHata}`);
  }
}

// Seconds a connect may take; the default suits a slow VPN, tests set it low.
const baglantiSn = Number.parseInt(process.env.TALBR_BAGLANTI_ZAMAN_ASIMI_SN ?? '', 10);

const sidecar = sidecarOlustur({
  surucu: oracledb,
  yaz: (nesne) => {
    process.stdout.write(`${JSON.stringify(nesne)}\n`);
  },
  gunluk,
  ayar: { thickHata, ...(baglantiSn > 0 ? { baglantiZamanAsimiSn: baglantiSn } : {}) },
});

process.on('unhandledRejection', (e) => {
  gunluk(`[sidecar] unhandled rejection: ${e?.stack ?? e}`);
});

process.stdout.on('error', (e) => {
  // The core has gone: nobody reads the replies any more.
  if (e.code === 'EPIPE') process.exit(0);
  gunluk(`[sidecar] stdout error: ${e.message}`);
});

gunluk(`[sidecar] started: oracledb ${oracledb.versionString}, ${oracledb.thin ? 'thin' : 'thick'} mode, node ${process.version}`);

const satirlar = readline.createInterface({ input: process.stdin, crlfDelay: Infinity });
satirlar.on('line', (satir) => {
  sidecar.satir(satir);
});
satirlar.on('close', () => {
  // End of input: log the sessions off (bounded), then leave.
  setTimeout(() => process.exit(0), 20_000).unref();
  sidecar.bitir().finally(() => process.exit(0));
});
