import { afterEach, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { satirlariCoz } from '../../sidecar/lib/satir-bicimi.mjs';

// A cancelled call, as thin mode words it.
const IPTAL = 'ORA-01013: user requested cancel of current operation\nHelp: https://docs.oracle.com/error-help/db/ora-01013/';

const GIRIS = fileURLToPath(new URL('./index.mjs', import.meta.url));

function geciciDizin() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'sahte-sidecar-'));
}

// Every fake still running when its test ends (a failed one's), so that the file's run ends too.
const canlilar = new Set();
afterEach(async () => {
  const kalan = [...canlilar].filter((c) => c.exitCode === null && c.signalCode === null);
  canlilar.clear();
  await Promise.all(kalan.map((c) => new Promise((r) => {
    c.once('exit', r);
    c.kill('SIGKILL');
  })));
});

/** Starts the fake with a scenario; collects stdout as raw lines. */
function baslat(senaryo, { dizin = geciciDizin(), ortam = {} } = {}) {
  const kayit = path.join(dizin, 'kayit.jsonl');
  const senaryoYolu = path.join(dizin, 'senaryo.json');
  fs.writeFileSync(senaryoYolu, JSON.stringify(senaryo));
  const cocuk = spawn(process.execPath, [GIRIS], {
    env: { ...process.env, TALBR_SAHTE_SENARYO: senaryoYolu, TALBR_SAHTE_KAYIT: kayit, ...ortam },
    stdio: ['pipe', 'pipe', 'pipe'],
  });
  canlilar.add(cocuk);
  const satirlar = [];
  let artik = Buffer.alloc(0);
  let hataCikti = '';
  let bekleyenler = [];
  const denetle = () => {
    bekleyenler = bekleyenler.filter((b) => !b());
  };
  cocuk.stdout.on('data', (d) => {
    artik = Buffer.concat([artik, d]);
    let i;
    while ((i = artik.indexOf(0x0a)) >= 0) {
      satirlar.push(artik.subarray(0, i));
      artik = artik.subarray(i + 1);
    }
    denetle();
  });
  cocuk.stderr.on('data', (d) => {
    hataCikti += d;
    denetle();
  });
  const cikis = new Promise((resolve) => cocuk.on('exit', (kod) => {
    resolve(kod);
    denetle();
  }));
  const bekle = (kosul, ms = 5000) => new Promise((resolve, reject) => {
    const t = setTimeout(() => reject(new Error('condition never held')), ms);
    const b = () => {
      if (!kosul()) return false;
      clearTimeout(t);
      resolve();
      return true;
    };
    if (!b()) bekleyenler.push(b);
  });
  // Rows read back as objects, the way the core reads them; each line is read once, since every wait looks again at
  // each chunk of output (a long stream's replies would otherwise be parsed over and over).
  const cozulenler = [];
  let cozulen = 0;
  const yanitlar = () => {
    for (; cozulen < satirlar.length; cozulen++) {
      let y = null;
      try {
        y = satirlariCoz(JSON.parse(satirlar[cozulen].toString('utf8')));
      } catch {
        // Not a reply line.
      }
      if (y && 'id' in y) cozulenler.push(y);
    }
    return [...cozulenler];
  };
  const gonder = (id, metod, params = {}) => {
    const satir = JSON.stringify({ id, metod, params });
    cocuk.stdin.write(`${satir}\n`);
    return satir;
  };
  const yanit = async (id) => {
    await bekle(() => yanitlar().some((y) => y.id === id));
    return yanitlar().find((y) => y.id === id);
  };
  const kapat = async () => {
    cocuk.stdin.end();
    return cikis;
  };
  return {
    cocuk, satirlar, yanitlar, gonder, yanit, kapat, cikis, bekle, kayit, dizin,
    hataCikti: () => hataCikti,
    kayitSatirlari: () => (fs.existsSync(kayit) ? fs.readFileSync(kayit, 'utf8').split('\n').filter(Boolean) : []),
  };
}

test('built-in answers keep the open sessions; the call log holds every request line verbatim', async () => {
  const dizin = geciciDizin();
  const ortamYolu = path.join(dizin, 'ortam.json');
  const f = baslat({}, { dizin, ortam: { TALBR_SAHTE_ORTAM: ortamYolu, TALBR_SURUCU_MODU: 'thick' } });
  const gonderilen = [
    f.gonder(1, 'baglan', { ad: 'PROD', kullanici: 'hr', sifre: 'x', baglantiDizesi: 'h:1521/s', rol: 'normal' }),
    f.gonder(2, 'baglan', { ad: 'PROD::ws1', kullanici: 'hr', sifre: 'x', baglantiDizesi: 'h:1521/s', rol: 'normal' }),
    f.gonder(3, 'baglan', { ad: 'PROD::is1', kullanici: 'hr', sifre: 'x', baglantiDizesi: 'h:1521/s', rol: 'normal' }),
  ];
  assert.deepEqual((await f.yanit(1)).sonuc.db, { DB: 'SAHTE', KUL: 'HR', SUNUCU: 'sahte-sunucu', SID: 101 });
  await f.yanit(3);
  gonderilen.push(f.gonder(4, 'kapatAile', { ad: 'PROD', haric: ['is', 'export'] }));
  assert.deepEqual((await f.yanit(4)).sonuc, { kapatilan: ['PROD', 'PROD::ws1'] });
  gonderilen.push(f.gonder(5, 'durum'));
  assert.deepEqual(await f.yanit(5), { id: 5, sonuc: { baglantilar: ['PROD::is1'], kosan: [] } });
  gonderilen.push(f.gonder(6, 'plsql', { ad: 'PROD::is1', sql: 'BEGIN :r := 1; END;', ciktilar: { r: 'sayi' } }));
  assert.deepEqual((await f.yanit(6)).sonuc, { ciktilar: { r: null } });
  gonderilen.push(f.gonder(7, 'yokMetod'));
  assert.deepEqual(await f.yanit(7), { id: 7, hata: 'unknown method: yokMetod', kod: 'bilinmeyen-metod', param: ['yokMetod'] });
  f.cocuk.stdin.write('{bozuk\n');
  await f.bekle(() => f.yanitlar().some((y) => y.kod === 'bozuk-json'));
  assert.deepEqual(f.kayitSatirlari(), [...gonderilen, '{bozuk']);
  const o = JSON.parse(fs.readFileSync(ortamYolu, 'utf8'));
  assert.equal(o.ortam.TALBR_SURUCU_MODU, 'thick');
  assert.equal(o.surec, 1);
  assert.equal(await f.kapat(), 0);
});

test('the suite-wide log: a file per start, each line with the running test, passwords blanked, whole after a kill', async () => {
  const tum = path.join(geciciDizin(), 'tum');
  const adDosyasi = path.join(geciciDizin(), 'test-adi');
  const ortam = { TALBR_SAHTE_TUM_KAYIT: tum, TALBR_SAHTE_TEST: 'tests/x_test.cpp: A.B' };
  const okunan = () => fs.readdirSync(tum).sort().map((d) => fs.readFileSync(path.join(tum, d), 'utf8').split('\n').filter(Boolean).map((s) => JSON.parse(s)));

  const a = baslat({}, { ortam: { ...ortam, TALBR_SAHTE_TEST_DOSYASI: adDosyasi } });
  a.gonder(1, 'baglan', { ad: 'P', kullanici: 'hr', sifre: 'gizli', baglantiDizesi: 'h/s' });
  await a.yanit(1);
  fs.writeFileSync(adDosyasi, 'tests/e2e/w.test.mjs: walks\n');
  a.gonder(2, 'sorgula', { ad: 'P', sql: 'SELECT 1 FROM dual' });
  a.cocuk.stdin.write('{bozuk\n');
  await a.yanit(2);
  await a.bekle(() => a.yanitlar().some((y) => y.kod === 'bozuk-json'));
  // Killed without a chance to flush: every line it read is in its file all the same.
  a.cocuk.kill('SIGKILL');
  await a.cikis;
  const b = baslat({ kurallar: [{ metod: 'sorgula', sonuc: {} }] }, { ortam });
  b.gonder(1, 'sifreDegistir', { ad: 'P', kullanici: 'hr', sifre: 'eski', yeniSifre: 'yeni', baglantiDizesi: 'h/s' });
  await b.yanit(1);
  assert.equal(await b.kapat(), 0);

  const dosyalar = okunan();
  assert.equal(dosyalar.length, 2);
  const bulunan = dosyalar.find((d) => d[0].metod === 'baglan');
  assert.deepEqual(bulunan, [
    { test: 'tests/x_test.cpp: A.B', surec: 1, metod: 'baglan', params: { ad: 'P', kullanici: 'hr', sifre: '', baglantiDizesi: 'h/s' } },
    { test: 'tests/e2e/w.test.mjs: walks', surec: 1, metod: 'sorgula', params: { ad: 'P', sql: 'SELECT 1 FROM dual' } },
    { test: 'tests/e2e/w.test.mjs: walks', surec: 1, ham: '{bozuk' },
  ]);
  assert.deepEqual(dosyalar.find((d) => d !== bulunan), [
    { test: 'tests/x_test.cpp: A.B', surec: 1, metod: 'sifreDegistir', params: { ad: 'P', kullanici: 'hr', sifre: '', yeniSifre: '', baglantiDizesi: 'h/s' } },
  ]);
  // The per-test log keeps what it always kept: the lines verbatim.
  assert.ok(b.kayitSatirlari()[0].includes('"yeniSifre":"yeni"'));
});

test('rules match by method and by patterns on params, in order, with kez and atla', async () => {
  const f = baslat({
    kurallar: [
      { metod: 'sorgula', eslesme: { sql: '(?i)^\\s*select.*\\sfrom emp', ad: '^PROD$' }, kez: 1, sonuc: { ilk: true } },
      { metod: 'sorgula', eslesme: { 'degiskenler.o': '^HR$', maxSatir: '^40$' }, sonuc: { bind: true } },
      { metod: ['sorgula', 'plsql'], eslesme: { sql: { desen: 'NOPE', bayrak: 'i' } }, atla: 1,
        hata: 'ORA-00942: table or view does not exist', kod: 'x', param: ['a', 5], ofset: 14 },
      { metod: 'sorgula', eslesme: { sql: 'ham' }, hamYanit: '{"id":{id},"hata":"x","ofset":1.5}' },
      { metod: 'sorgula', eslesme: { sql: 'tip' }, yanit: { id: '3', sonuc: true } },
      { metod: 'plsql', eslesme: { sql: 'yansit' }, hamYanit: '{"id":{id},"sonuc":"{param:girdiler.a}|{param:girdiler.n}|{param:yok}"}' },
    ],
  });
  f.gonder(1, 'sorgula', { ad: 'PROD', sql: 'SELECT a\nFROM emp' });
  f.gonder(2, 'sorgula', { ad: 'PROD', sql: 'select a from emp' });
  f.gonder(3, 'sorgula', { ad: 'X', sql: 'q', degiskenler: { o: 'HR' }, maxSatir: 40 });
  f.gonder(4, 'sorgula', { ad: 'X', sql: 'select nope' });
  f.gonder(5, 'plsql', { ad: 'X', sql: 'begin nope; end;' });
  f.gonder(6, 'sorgula', { ad: 'X', sql: 'ham' });
  f.gonder(7, 'sorgula', { ad: 'X', sql: 'tip' });
  f.gonder(9, 'plsql', { ad: 'X', sql: 'yansit', girdiler: { a: 'T_"1"\\', n: 5 } });
  f.gonder(8, 'durum');
  assert.deepEqual((await f.yanit(1)).sonuc, { ilk: true });
  // kez 1 spent: the built-in answers the second one.
  assert.equal((await f.yanit(2)).sonuc.sonucVarMi, false);
  assert.deepEqual((await f.yanit(3)).sonuc, { bind: true });
  assert.equal((await f.yanit(4)).sonuc.bitti, true, 'atla lets the first match through');
  assert.deepEqual(await f.yanit(5), { id: 5, hata: 'ORA-00942: table or view does not exist', kod: 'x', param: ['a', 5], ofset: 14 });
  await f.yanit(8);
  const ham = f.satirlar.map((s) => s.toString());
  assert.ok(ham.includes('{"id":6,"hata":"x","ofset":1.5}'));
  assert.ok(ham.includes('{"id":"3","sonuc":true}'));
  // A param's text goes into the raw line escaped; a missing one leaves nothing.
  assert.equal((await f.yanit(9)).sonuc, 'T_"1"\\|5|');
  await f.kapat();
});

test('delays and holds give out-of-order replies; a held call answers ORA-01013 when cancelled', async () => {
  const f = baslat({
    kurallar: [
      { metod: 'sorgula', eslesme: { sql: 'yavas' }, gecikmeMs: 150, sonuc: 'yavas' },
      { metod: 'sorgula', eslesme: { sql: 'tutulan' }, bekle: { metod: 'ping' }, sonuc: 'serbest' },
      { metod: 'sorgulaAkisli', iptalBekle: true },
      { metod: 'sorgula', eslesme: { sql: 'sureli' }, iptalBekle: true, enFazlaMs: 50, sonuc: 'sure doldu' },
    ],
  });
  f.gonder(1, 'sorgula', { ad: 'A', sql: 'yavas' });
  f.gonder(2, 'sorgula', { ad: 'B', sql: 'tutulan' });
  f.gonder(3, 'sorgulaAkisli', { ad: 'A::ws1', sql: 'select 1', ilk: 500, tampon: 1000 });
  f.gonder(4, 'durum');
  const d = await f.yanit(4);
  assert.deepEqual(d.sonuc.kosan.sort(), ['A', 'A::ws1', 'B']);
  assert.equal((await f.yanit(1)).sonuc, 'yavas');
  await new Promise((r) => setTimeout(r, 100));
  assert.equal(f.yanitlar().some((y) => y.id === 2 || y.id === 3), false);
  f.gonder(5, 'ping');
  assert.equal((await f.yanit(2)).sonuc, 'serbest');
  let sira = f.yanitlar().map((y) => y.id);
  assert.ok(sira.indexOf(5) < sira.indexOf(2), 'the trigger is answered first');
  f.gonder(6, 'iptal', { ad: 'A::ws1' });
  assert.deepEqual(await f.yanit(3), { id: 3, hata: IPTAL });
  assert.deepEqual((await f.yanit(6)).sonuc, { durum: 'kesildi' });
  sira = f.yanitlar().map((y) => y.id);
  assert.ok(sira.indexOf(3) < sira.indexOf(6));
  f.gonder(7, 'sorgula', { ad: 'C', sql: 'sureli' });
  assert.equal((await f.yanit(7)).sonuc, 'sure doldu');
  await f.kapat();
});

test('death on a call, after N calls, and a different scenario after the restart', async () => {
  const dizin = geciciDizin();
  const senaryo = {
    kurallar: [{ metod: 'sorgula', eslesme: { sql: 'olum' }, cik: 3 }],
    surecler: [{}, { olumCagrisi: 2, olumKodu: 7 }, { kurallar: [] }],
  };
  let f = baslat(senaryo, { dizin });
  f.gonder(1, 'ping');
  await f.yanit(1);
  f.gonder(2, 'sorgula', { ad: 'A', sql: 'olum' });
  assert.equal(await f.cikis, 3);
  assert.equal(f.yanitlar().some((y) => y.id === 2), false);

  f = baslat(senaryo, { dizin });
  f.gonder(1, 'ping');
  await f.yanit(1);
  f.gonder(2, 'ping');
  assert.equal(await f.cikis, 7);
  assert.equal(f.yanitlar().length, 1);

  f = baslat(senaryo, { dizin });
  f.gonder(1, 'sorgula', { ad: 'A', sql: 'olum' });
  assert.equal((await f.yanit(1)).sonuc.bitti, true);
  await f.kapat();
  // One log for all three starts, ids starting again at 1 after each.
  assert.deepEqual(f.kayitSatirlari().map((s) => JSON.parse(s).id), [1, 2, 1, 2, 1]);
});

test('garbage lines, invalid UTF-8 and stderr lines around the replies', async () => {
  const f = baslat({
    acilisStderr: ['acilis uyarisi'],
    acilisSatirlari: ['hosgeldin, bu JSON degil'],
    kurallar: [{
      metod: 'ping', stderr: ['ping geldi'], onceSatirlar: [{ hex: 'c3 28 ff' }, 'cop', { json: { id: 999, sonuc: 1 } }],
      sonraSatirlar: ['sonra cop'],
    }],
  });
  f.gonder(1, 'ping');
  const y = await f.yanit(1);
  assert.deepEqual(y.sonuc, { surum: 'sahte', thin: true });
  await f.bekle(() => f.satirlar.length === 6 && f.hataCikti().includes('ping geldi'));
  assert.equal(f.satirlar[0].toString(), 'hosgeldin, bu JSON degil');
  assert.deepEqual([...f.satirlar[1]], [0xc3, 0x28, 0xff]);
  assert.deepEqual(f.satirlar.slice(2).map((s) => s.toString()), ['cop', '{"id":999,"sonuc":1}', '{"id":1,"sonuc":{"surum":"sahte","thin":true}}', 'sonra cop']);
  assert.match(f.hataCikti(), /^acilis uyarisi\n/);
  await f.kapat();
});

test('a generated 100,000-row stream pages through sorgulaAkisli and devamOku', async () => {
  const f = baslat({
    kurallar: [{
      metod: ['sorgulaAkisli', 'sorgula'], eslesme: { sql: 'buyuk' },
      uret: { satirSayisi: 100000, kolonlar: ['ID', 'AD', 'SABIT', 'BOS'], tipler: ['NUMBER', 'VARCHAR2', 'NUMBER', 'DATE'], sablon: { AD: 'satir {i}/{i}', SABIT: 5, BOS: null } },
    }],
  });
  f.gonder(1, 'sorgulaAkisli', { ad: 'A::ws1', sql: 'select * from buyuk', ilk: 500, tampon: 1000 });
  const ilk = (await f.yanit(1)).sonuc;
  // On the pipe each row is an array under the names, sent once.
  const ham = f.satirlar.map((x) => x.toString()).find((x) => x.startsWith('{"id":1,'));
  assert.match(ham, /"satirKolonlari":\["ID","AD","SABIT","BOS"\],"satirDizileri":\[\[1,"satir 1\/1",5,null\],/);
  assert.equal(ilk.satirlar.length, 500);
  assert.deepEqual(ilk.satirlar[0], { ID: 1, AD: 'satir 1/1', SABIT: 5, BOS: null });
  assert.deepEqual(ilk.tipler, ['NUMBER', 'VARCHAR2', 'NUMBER', 'DATE']);
  assert.equal(ilk.bitti, false);
  let toplam = 500;
  let id = 1;
  let son;
  for (;;) {
    id++;
    f.gonder(id, 'devamOku', { ad: 'A::ws1', adet: 20000 });
    son = (await f.yanit(id)).sonuc;
    toplam += son.satirlar.length;
    if (son.bitti) break;
  }
  assert.equal(toplam, 100000);
  assert.deepEqual(son.satirlar.at(-1), { ID: 100000, AD: 'satir 100000/100000', SABIT: 5, BOS: null });
  // The stream is gone: the next devamOku gets the built-in empty page.
  f.gonder(100, 'devamOku', { ad: 'A::ws1', adet: 5 });
  assert.deepEqual((await f.yanit(100)).sonuc, { satirlar: [], bitti: true });
  f.gonder(101, 'sorgula', { ad: 'A', sql: 'buyuk', maxSatir: 3 });
  const s = (await f.yanit(101)).sonuc;
  assert.deepEqual(s.satirlar.map((r) => r.ID), [1, 2, 3]);
  assert.equal(s.bitti, false);
  await f.kapat();
});

test('a closed reply stream while the process lives, and no reply at all', async () => {
  const f = baslat({
    girdiBitinceBekle: true,
    kurallar: [
      { metod: 'sorgula', yanitYok: true },
      { metod: 'ping', stdoutKapat: true },
    ],
  });
  f.gonder(1, 'sorgula', { ad: 'A', sql: 'x' });
  f.gonder(2, 'ping');
  await f.yanit(2);
  const bitti = new Promise((r) => f.cocuk.stdout.on('end', r));
  await bitti;
  f.gonder(3, 'durum');
  await f.bekle(() => f.kayitSatirlari().length === 3);
  f.cocuk.stdin.end();
  await new Promise((r) => setTimeout(r, 100));
  assert.equal(f.cocuk.exitCode, null, 'still running');
  assert.equal(f.yanitlar().some((y) => y.id === 1), false);
  f.cocuk.kill('SIGKILL');
  await f.cikis;
});

test('a partial line runs into the next reply; after okumayiBirak the fake reads nothing more', async () => {
  const f = baslat({
    kurallar: [
      { metod: 'ping', kez: 1, yanitYok: true, onceSatirlar: [{ yarim: '{"id":1,"sonuc":{"ya' }] },
      { metod: 'sorgula', okumayiBirak: true, sonuc: { son: true } },
    ],
  });
  f.gonder(1, 'ping');
  f.gonder(2, 'durum');
  await f.bekle(() => f.satirlar.length >= 1);
  assert.equal(f.satirlar[0].toString(), '{"id":1,"sonuc":{"ya{"id":2,"sonuc":{"baglantilar":[],"kosan":[]}}');
  f.gonder(3, 'sorgula', { ad: 'A', sql: 'x' });
  assert.deepEqual((await f.yanit(3)).sonuc, { son: true });
  // Nothing is read any more: a request sent now is neither logged nor answered, and a big one fills the pipe.
  const buyuk = 'x'.repeat(256 * 1024);
  const yazildi = f.cocuk.stdin.write(`${JSON.stringify({ id: 4, metod: 'durum', params: { buyuk } })}\n`);
  assert.equal(yazildi, false, 'the pipe is full');
  await new Promise((r) => setTimeout(r, 200));
  assert.equal(f.kayitSatirlari().length, 3);
  assert.equal(f.yanitlar().some((y) => y.id === 4), false);
  f.cocuk.stdin.on('error', () => {});  // the unread bytes die with the process
  f.cocuk.kill('SIGKILL');
  await f.cikis;
});

test('repeated text builds long lines and deep nesting on stdout and stderr, with or without a line end', async () => {
  const f = baslat({
    kurallar: [{
      metod: 'ping', yanitYok: true,
      stderr: [{ tekrar: 'e', kez: 100000, satirSonu: false }, { tekrar: 'f', kez: 3 }],
      onceSatirlar: [{ yarim: '{"id":1,"sonuc":' }, { tekrar: '[', kez: 1000, satirSonu: false },
        { tekrar: ']', kez: 1000, satirSonu: false }, '}', { tekrar: 'ab', kez: 2 }],
    }],
  });
  f.gonder(1, 'ping');
  await f.bekle(() => f.satirlar.length === 2 && f.hataCikti().endsWith('\n'));
  assert.equal(f.satirlar[0].toString(), `{"id":1,"sonuc":${'['.repeat(1000)}${']'.repeat(1000)}}`);
  assert.equal(f.satirlar[1].toString(), 'abab');
  assert.equal(f.hataCikti(), `${'e'.repeat(100000)}fff\n`);
  await f.kapat();
});

test('the debugger scenario: a synchronize waits for the target, calls of one session run in order, a cancel ends a held step', async () => {
  const f = baslat({
    debug: {
      oturumKimligi: 'ID1',
      cikti: ['merhaba'],
      duraklar: [
        { owner: 'HR', ad: 'PKG', ns: 2, satir: 12, derinlik: 2, sebep: 9, yigin: [['HR', 'PKG', 12], [null, null, 3]],
          degerler: { x: '3', "O'NEIL": { kod: 32, deger: null } } },
        { sebep: 3, bp: 1, satir: 14, bekle: true },
        { sebep: 3, bp: 1, satir: 14 },
      ],
      breakpointKodlari: { NOPE: 28 },
    },
  });
  const out = { r: 'sayi', satir: 'sayi', prog: 'metin', owner: 'metin', ns: 'sayi', derinlik: 'sayi', sebep: 'sayi', bp: 'sayi', bitti: 'sayi' };
  f.gonder(1, 'plsql', { ad: 'HR::dbgHedef', sql: 'BEGIN DBMS_OUTPUT.ENABLE(NULL); :id := SYS.DBMS_DEBUG.INITIALIZE; END;', ciktilar: { id: 'metin' } });
  assert.deepEqual((await f.yanit(1)).sonuc, { ciktilar: { id: 'ID1' } });
  f.gonder(2, 'plsql', { ad: 'HR::dbg', sql: 'r := SYS.DBMS_DEBUG.SYNCHRONIZE(ri, 0);', ciktilar: out });
  f.gonder(3, 'plsql', { ad: 'HR::dbg', sql: 'SYS.DBMS_DEBUG.PRINT_BACKTRACE(bt);', ciktilar: { l: 'metin' } });
  f.gonder(4, 'durum');
  await f.yanit(4);
  assert.equal(f.yanitlar().some((y) => y.id === 2 || y.id === 3), false, 'the synchronize waits, the next call queues');
  f.gonder(5, 'plsql', { ad: 'HR::dbgHedef', sql: 'BEGIN /* talbr-debug ID1 */ ... END;', girdiler: { blok: 'x;' }, ciktilar: { sonuc: 'metin' } });
  assert.deepEqual((await f.yanit(2)).sonuc.ciktilar, { r: 0, satir: 12, prog: 'PKG', owner: 'HR', ns: 2, derinlik: 2, sebep: 9, bp: 0, bitti: 0 });
  assert.deepEqual((await f.yanit(3)).sonuc.ciktilar, { l: '1: HR.PKG 12\n2: .__anonymous_block 3\n' });
  f.gonder(6, 'plsql', { ad: 'HR::dbg', sql: "rc := SYS.DBMS_DEBUG.GET_VALUE('X', 0, v, NULL); rc := SYS.DBMS_DEBUG.GET_VALUE('O''NEIL', 0, v, NULL); rc := SYS.DBMS_DEBUG.GET_VALUE('Y', 0, v, NULL)",
    ciktilar: { v0: 'metin', c0: 'sayi', v1: 'metin', c1: 'sayi', v2: 'metin', c2: 'sayi' } });
  assert.deepEqual((await f.yanit(6)).sonuc.ciktilar, { v0: '3', c0: 0, v1: null, c1: 32, v2: null, c2: 3 });
  f.gonder(7, 'plsql', { ad: 'HR::dbg', sql: "pi.name := 'NOPE'; r := SYS.DBMS_DEBUG.SET_BREAKPOINT(pi, 1, bpn);", ciktilar: { r: 'sayi', bpn: 'sayi' } });
  f.gonder(8, 'plsql', { ad: 'HR::dbg', sql: "pi.name := 'PKG'; r := SYS.DBMS_DEBUG.SET_BREAKPOINT(pi, 14, bpn);", ciktilar: { r: 'sayi', bpn: 'sayi' } });
  assert.deepEqual((await f.yanit(7)).sonuc.ciktilar, { r: 28, bpn: null });
  assert.deepEqual((await f.yanit(8)).sonuc.ciktilar, { r: 0, bpn: 1 });
  f.gonder(9, 'plsql', { ad: 'HR::dbg', sql: 'r := SYS.DBMS_DEBUG.CONTINUE(ri, 0, 0);', ciktilar: out });
  f.gonder(10, 'durum');
  await f.yanit(10);
  assert.equal(f.yanitlar().some((y) => y.id === 9), false, 'the held step waits');
  f.gonder(11, 'iptal', { ad: 'HR::dbg' });
  assert.deepEqual(await f.yanit(9), { id: 9, hata: IPTAL });
  f.gonder(12, 'plsql', { ad: 'HR::dbg', sql: 'r := SYS.DBMS_DEBUG.CONTINUE(ri, 0, 0);', ciktilar: out });
  assert.equal((await f.yanit(12)).sonuc.ciktilar.bp, 1);
  f.gonder(14, 'plsql', { ad: 'HR::dbg', sql: 'r := SYS.DBMS_DEBUG.CONTINUE(ri, 0, 0);', ciktilar: out });
  assert.equal((await f.yanit(14)).sonuc.ciktilar.bitti, 1);
  assert.deepEqual((await f.yanit(5)).sonuc, { ciktilar: { sonuc: 'OK' } });
  f.gonder(15, 'ciktiOku', { ad: 'HR::dbgHedef' });
  assert.deepEqual((await f.yanit(15)).sonuc, { satirlar: ['merhaba'] });
  f.gonder(16, 'ciktiOku', { ad: 'HR::dbgHedef' });
  assert.deepEqual((await f.yanit(16)).sonuc, { satirlar: [] }, 'the output is read once');
  assert.equal(f.kayitSatirlari().length, 15);
  await f.kapat();
});

test('the debugger scenario: an abort ends the held target block; a target that ends first leaves the synchronize to its cancel', async () => {
  const f = baslat({ debug: { duraklar: [{ satir: 3 }] } });
  f.gonder(1, 'plsql', { ad: 'A::dbgHedef', sql: '/* talbr-debug X */', ciktilar: { sonuc: 'metin' } });
  f.gonder(2, 'plsql', { ad: 'A::dbg', sql: 'SYS.DBMS_DEBUG.SYNCHRONIZE(ri, 0)', ciktilar: { r: 'sayi' } });
  assert.deepEqual((await f.yanit(2)).sonuc.ciktilar, { r: 0 });
  f.gonder(3, 'plsql', { ad: 'A::dbg', sql: 'SYS.DBMS_DEBUG.CONTINUE(ri, SYS.DBMS_DEBUG.ABORT_EXECUTION, 0)', ciktilar: { sebep: 'sayi' } });
  assert.deepEqual((await f.yanit(3)).sonuc.ciktilar, { sebep: 21 });
  assert.deepEqual(await f.yanit(1), { id: 1, hata: IPTAL });
  await f.kapat();

  const g = baslat({ debug: { hedefErkenBiter: true, hedefHata: 'ORA-06550: x' } });
  g.gonder(1, 'plsql', { ad: 'B::dbg', sql: 'SYS.DBMS_DEBUG.SYNCHRONIZE(ri, 0)', ciktilar: { r: 'sayi' } });
  g.gonder(2, 'plsql', { ad: 'B::dbgHedef', sql: '/* talbr-debug X */', ciktilar: { sonuc: 'metin' } });
  assert.deepEqual(await g.yanit(2), { id: 2, hata: 'ORA-06550: x' });
  g.gonder(3, 'kapat', { ad: 'B::dbg' });
  assert.deepEqual(await g.yanit(1), { id: 1, hata: 'NJS-003: invalid or closed connection' });
  await g.kapat();
});
