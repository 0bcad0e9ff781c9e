// The other ends of the protocol against this program: every method the core sends, and every method the fake
// sidecar of the core's tests answers on its own, must be one this program knows. A method the fake answers
// but this program refuses would let the core's tests pass against a call that fails in the field.

import test from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

import { kur } from './yardimci.mjs';

const KOK = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

function kaynaklar(klasor) {
  const r = [];
  for (const ad of readdirSync(klasor)) {
    const yol = join(klasor, ad);
    if (statSync(yol).isDirectory()) r.push(...kaynaklar(yol));
    else if (/\.(cpp|h)$/.test(ad)) r.push(yol);
  }
  return r;
}

// Method names as the core's sources pass them: the first text literal of a call to one of the sidecar call
// functions (`cagri_sureli`, `cagri_satir_metinli`, `cagri_ham`, `ana_cagri`, a `cagri` member or pointer), of
// the worksheet's transaction step (`islem(d, "…")`), and the front end's allow-list (`IZINLI`).
export function cekirdekMetodlari(metin) {
  const bulunan = new Map();
  const ekle = (ad, yer) => bulunan.set(ad, bulunan.get(ad) ?? yer);
  const yorumsuz = metin.replace(/\/\/[^\n]*/g, '');
  // A call's name starts the word (or is `ana_cagri`): a plugin's `eklenti_cagri` reaches the plugin, not the sidecar.
  for (const m of yorumsuz.matchAll(/\b(?:ana_)?cagri\w*\)?\s*\(([^;"{}]*?)"([A-Za-z]+)"/g)) ekle(m[2], m.index);
  for (const m of yorumsuz.matchAll(/\bislem\(\s*\w+\s*,\s*"([A-Za-z]+)"/g)) ekle(m[1], m.index);
  for (const m of yorumsuz.matchAll(/\bIZINLI\[\]\s*=\s*\{([^}]*)\}/g))
    for (const a of m[1].matchAll(/"([A-Za-z]+)"/g)) ekle(a[1], m.index);
  return bulunan;
}

function sahteYerlesikleri() {
  const metin = readFileSync(join(KOK, 'tests', 'sahte-sidecar', 'index.mjs'), 'utf8');
  const bas = metin.indexOf('function yerlesikYanit(');
  assert.ok(bas >= 0, 'the fake sidecar has no yerlesikYanit');
  const govde = metin.slice(bas, metin.indexOf('\n}\n', bas));
  return [...govde.matchAll(/case '([A-Za-z]+)':/g)].map((m) => m[1]);
}

test('every method the core sends is one the sidecar knows', () => {
  const { sc } = kur();
  const eksik = [];
  const hepsi = new Set();
  for (const yol of kaynaklar(join(KOK, 'src'))) {
    for (const [ad] of cekirdekMetodlari(readFileSync(yol, 'utf8'))) {
      hepsi.add(ad);
      if (!sc.metodlar.includes(ad)) eksik.push(`${ad} (${yol.slice(KOK.length + 1)})`);
    }
  }
  assert.deepEqual(eksik, []);
  // The scan must still see the core's calls: a few it cannot miss.
  for (const ad of ['baglan', 'kapat', 'durum', 'sorgula', 'sorgulaAkisli', 'devamOku', 'tamamla', 'gerial', 'ping'])
    assert.ok(hepsi.has(ad), `the scan no longer finds the core's "${ad}" call`);
});

test('every built-in answer of the fake sidecar is for a method the sidecar knows', () => {
  const { sc } = kur();
  const yerlesik = sahteYerlesikleri();
  assert.ok(yerlesik.length >= 10, 'the scan no longer finds the fake sidecar built-ins');
  assert.deepEqual(yerlesik.filter((ad) => !sc.metodlar.includes(ad)), []);
});

test('the list of methods is what requests are checked against', async () => {
  const { sc, cagir } = kur();
  assert.ok(sc.metodlar.includes('ping'));
  assert.notEqual((await cagir('ping')).kod, 'bilinmeyen-metod');
  assert.ok(!sc.metodlar.includes('toString'));
  assert.equal((await cagir('toString')).kod, 'bilinmeyen-metod');
});

test('the scan of the core reads the call forms the core uses', () => {
  const ornek = `
    auto r = sidecar::cagri_sureli(d, "kapat", {{"ad", oturum}}, sidecar::VARSAYILAN_SURE);
    auto s = sidecar::cagri_satir_metinli(
        d, "sorgulaAkisli", p, sure);
    auto t = kapi.cagri("sorgula", p);
    (void)(*o.cagri)("devamOku", json{{"ad", o.ad}});
    auto y = baglantilar::ana_cagri(u, u.durum<sidecar::SidecarDurum>(), *baglanti, "plsql", p);
    return islem(d, "tamamla", baglanti, ws);
    static constexpr std::string_view IZINLI[] = {"zamanAsimi", "ping"};
    // cagri_sureli(d, "yorumdaki", ...) is not a call
    auto z = cagri_sureli(d, metod, json{{"ad", "x"}});
  `;
  assert.deepEqual([...cekirdekMetodlari(ornek).keys()].sort(),
    ['devamOku', 'kapat', 'ping', 'plsql', 'sorgula', 'sorgulaAkisli', 'tamamla', 'zamanAsimi']);
});
