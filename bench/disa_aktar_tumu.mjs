// The sidecar's side of "export all" for the export benchmark: a cursor over TALBR_BENCH_SATIR rows served from
// ready page bodies (one a line in TALBR_BENCH_SAYFALAR, the rows as the sidecar writes them: names once, then
// arrays), so that what is measured is the pipe and the core, not the making of the rows.
import { readFileSync } from 'node:fs';
import readline from 'node:readline';

const sayfalar = readFileSync(process.env.TALBR_BENCH_SAYFALAR, 'utf8').split('\n').filter((s) => s);
const [basliklar, ...govdeler] = sayfalar;
const toplam = Number(process.env.TALBR_BENCH_SATIR);
const SAYFA = 5000;
let verilen = 0;

function parti() {
  const govde = govdeler[(verilen / SAYFA) % govdeler.length];
  verilen += SAYFA;
  return `${govde},"bitti":${verilen >= toplam}`;
}

readline.createInterface({ input: process.stdin }).on('line', (l) => {
  const { id, metod } = JSON.parse(l);
  let sonuc = '{}';
  if (metod === 'durum') sonuc = '{"baglantilar":["B::ws1"],"kosan":[]}';
  else if (metod === 'sorgulaAkisli') {
    verilen = 0;
    sonuc = `{${basliklar},${parti()}}`;
  } else if (metod === 'devamOku') sonuc = verilen >= toplam ? '{"satirlar":[],"bitti":true}' : `{${parti()}}`;
  process.stdout.write(`{"id":${id},"sonuc":${sonuc}}\n`);
});
