// What the end-to-end tests stand on: the browser host (the real core serving the embedded front end over
// loopback HTTP) and Debian's Chromium driven by playwright-core.
import { execFileSync, spawn } from "node:child_process";
import { mkdirSync, readdirSync, readFileSync, renameSync, writeFileSync } from "node:fs";
import { copyFile, mkdtemp, mkdir, readFile, rm, symlink, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";
import { inflateSync } from "node:zlib";
import assert from "node:assert/strict";
import { afterEach, beforeEach } from "node:test";
import { chromium } from "playwright-core";

const KOK = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const HOST = process.env.TALBR_TARAYICI ?? path.join(KOK, "build/talbr_tarayici");
export const ARTEFAKT = process.env.TALBR_E2E_ARTEFAKT ?? path.join(KOK, "build/e2e-artefakt");

const CHROMIUM_BAYRAKLARI = [
  "--no-sandbox",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

function sure(ms, neden) {
  return new Promise((_, reddet) => setTimeout(() => reddet(new Error(neden)), ms).unref());
}

// The live (not yet ended) processes of the process group, from /proc: "pid state command" each.
function grubunCanlilari(grup) {
  const r = [];
  for (const ad of readdirSync("/proc")) {
    if (!/^[0-9]+$/.test(ad)) continue;
    let stat;
    try {
      stat = readFileSync(`/proc/${ad}/stat`, "utf8");
    } catch {
      continue;  // ended meanwhile
    }
    // "pid (command) state ppid pgrp …"; the command may hold spaces and parentheses.
    const kapa = stat.lastIndexOf(")");
    const [durum, , pgrp] = stat.slice(kapa + 2).split(" ");
    if (Number(pgrp) === grup && durum !== "Z") r.push(`${ad} ${durum} ${stat.slice(stat.indexOf("(") + 1, kapa)}`);
  }
  return r;
}

// Resolves once no process of the group runs (an ended one not yet reaped writes nothing); the group is killed
// after 5 s, and a group still there 20 s later is an error that names what is left.
async function grupBitsin(grup) {
  const basla = Date.now();
  let olduruldu = false;
  for (;;) {
    const kalan = grubunCanlilari(grup);
    if (kalan.length === 0) return;
    if (!olduruldu && Date.now() - basla > 5000) {
      try {
        process.kill(-grup, "SIGKILL");
      } catch {
        // gone meanwhile
      }
      olduruldu = true;
    }
    if (Date.now() - basla > 25000) throw new Error(`the host's process group did not end: ${kalan.join("; ")}`);
    await new Promise((coz) => setTimeout(coz, 10));
  }
}

export const SAHTE_SIDECAR = path.join(KOK, "tests/sahte-sidecar/index.mjs");
// The application's own folder under the data home.
export const VERI_ALT_DIZINI = "com.ondrevik.tallowbracken";

// Starts the host with a home of its own; resolves once it has printed its address and the main window's page.
// Options (all optional):
//   senaryo      the fake sidecar's scenario: the host runs from a copy whose sidecar is tests/sahte-sidecar; the
//                call log is then `kayitDosyasi` of the returned object
//   veri         { "file name": JSON value } written into the data folder before the start (e.g. baglantilar.json)
//   anahtarlik   true: the host runs in a private D-Bus session with an unlocked gnome-keyring, so passwords can
//                be stored and read
export async function hostBaslat(secenekler = {}) {
  const ev = await mkdtemp(path.join(tmpdir(), "talbr-e2e-ev-"));
  for (const d of [".local/share", ".cache", ".config"]) await mkdir(path.join(ev, d), { recursive: true });
  const env = {
    ...process.env,
    HOME: ev,
    XDG_DATA_HOME: path.join(ev, ".local/share"),
    XDG_CACHE_HOME: path.join(ev, ".cache"),
    XDG_CONFIG_HOME: path.join(ev, ".config"),
  };
  const veriDizini = path.join(ev, ".local/share", VERI_ALT_DIZINI);
  if (secenekler.veri) {
    await mkdir(veriDizini, { recursive: true });
    for (const [ad, deger] of Object.entries(secenekler.veri))
      await writeFile(path.join(veriDizini, ad), JSON.stringify(deger, null, 2));
  }
  let program = HOST;
  let kayitDosyasi = null;
  if (secenekler.senaryo !== undefined) {
    // The core looks for its sidecar beside its own executable first.
    const kopya = path.join(ev, "program");
    await mkdir(path.join(kopya, "sidecar-paket"), { recursive: true });
    program = path.join(kopya, path.basename(HOST));
    await copyFile(HOST, program);
    await symlink(SAHTE_SIDECAR, path.join(kopya, "sidecar-paket", "index.mjs"));
    kayitDosyasi = path.join(ev, "sahte-kayit.jsonl");
    env.TALBR_SAHTE_SENARYO_JSON = JSON.stringify(secenekler.senaryo);
    env.TALBR_SAHTE_KAYIT = kayitDosyasi;
    if (TEST_ADI_DOSYASI) {
      env.TALBR_SAHTE_TEST = suAnkiTest;
      env.TALBR_SAHTE_TEST_DOSYASI = TEST_ADI_DOSYASI;
    }
  }
  let komut = program;
  let argumanlar = [...(secenekler.argumanlar ?? [])];
  if (secenekler.anahtarlik) {
    env.XDG_RUNTIME_DIR = path.join(ev, "run");
    await mkdir(env.XDG_RUNTIME_DIR, { recursive: true, mode: 0o700 });
    komut = "dbus-run-session";
    argumanlar = [
      "--",
      "sh",
      "-c",
      'printf %s talbr-e2e | gnome-keyring-daemon --unlock --components=secrets >/dev/null || exit 1; printf %s "$DBUS_SESSION_BUS_ADDRESS" > "$HOME/dbus-adresi"; exec "$0" "$@"',
      program,
      ...argumanlar,
    ];
  }
  // In its own process group, so that the session bus and the keyring go with it.
  const surec = spawn(komut, argumanlar, { env, stdio: ["ignore", "pipe", "pipe"], detached: !!secenekler.anahtarlik });
  let hataMetni = "";
  surec.stderr.on("data", (b) => (hataMetni += b));
  const bitti = new Promise((coz) => surec.on("exit", (kod, sinyal) => coz({ kod, sinyal })));

  const pencereler = new Map();
  let taban = null;
  const satirlar = createInterface({ input: surec.stdout });
  const hazir = new Promise((coz, reddet) => {
    satirlar.on("line", (s) => {
      const [tur, ...p] = s.split(" ");
      if (tur === "TALBR_TARAYICI") taban = p[0];
      if (tur === "TALBR_PENCERE") pencereler.set(p[0], p[1]);
      if (taban && pencereler.has("main")) coz();
    });
    bitti.then(({ kod, sinyal }) => reddet(new Error(`the browser host ended (${kod ?? sinyal}): ${hataMetni}`)));
  });
  await Promise.race([hazir, sure(20000, "the browser host did not print its address in 20 s")]);

  return {
    taban,
    pencereler,
    veriDizini,
    kayitDosyasi,
    // The fake sidecar's call log: one request object per line.
    async sidecarCagrilari() {
      const metin = await readFile(kayitDosyasi, "utf8").catch(() => "");
      return metin
        .split("\n")
        .filter(Boolean)
        .map((s) => JSON.parse(s));
    },
    port: Number(new URL(taban).port),
    // With `anahtarlik`: the secret stored under the attributes, looked up with secret-tool on the host's bus; null
    // when there is none.
    async anahtarlikAra(oznitelikler) {
      const adres = await readFile(path.join(ev, "dbus-adresi"), "utf8");
      const a = Object.entries(oznitelikler).flat();
      return new Promise((coz) => {
        const p = spawn("secret-tool", ["lookup", ...a], { env: { ...env, DBUS_SESSION_BUS_ADDRESS: adres } });
        let cikti = "";
        p.stdout.on("data", (b) => (cikti += b));
        p.on("exit", (kod) => coz(kod === 0 ? cikti : null));
      });
    },
    ev,
    hataMetni: () => hataMetni,
    // Resolves with {kod, sinyal} when the host ends, by itself or by `kapat`.
    bitti: () => bitti,
    async durum() {
      const r = await fetch(taban + "_kabuk/durum");
      return r.json();
    },
    async pencere(etiket) {
      return (await this.durum()).pencereler.find((p) => p.etiket === etiket);
    },
    async kapat() {
      if (surec.exitCode === null && surec.signalCode === null) {
        const sinyal = (s) => {
          try {
            if (secenekler.anahtarlik) process.kill(-surec.pid, s);
            else surec.kill(s);
          } catch {
            // already gone
          }
        };
        sinyal("SIGTERM");
        const t = setTimeout(() => sinyal("SIGKILL"), 5000);
        await bitti;
        clearTimeout(t);
      }
      // With the keyring the leader is the session runner, which can end before the host has finished writing
      // its files on the way out: the home goes once nothing of the group runs.
      if (secenekler.anahtarlik) await grupBitsin(surec.pid);
      await rm(ev, { recursive: true, force: true });
      return bitti;
    },
  };
}

// The git CLI as the test's own user, never the host's missing identity nor the machine's configuration.
export const GIT_KIMLIK_ORTAMI = {
  ...process.env,
  GIT_AUTHOR_NAME: "Test",
  GIT_AUTHOR_EMAIL: "test@example.invalid",
  GIT_COMMITTER_NAME: "Test",
  GIT_COMMITTER_EMAIL: "test@example.invalid",
  GIT_CONFIG_NOSYSTEM: "1",
  GIT_CONFIG_GLOBAL: "/dev/null",
};
export const git = (...a) => execFileSync("git", a, { env: GIT_KIMLIK_ORTAMI, encoding: "utf8" }).trim();

// The fake sidecar's answers for one tracked procedure whose DDL moved in the database: the Git poll session's
// batched last-DDL-time query and the procedure's new source lines.
export const degisenProsedurSenaryosu = (owner, ad, ddl, satirlar) => ({
  kurallar: [
    {
      metod: "sorgula",
      eslesme: { sql: "FROM all_objects WHERE", ad: "::git-poll$" },
      sonuc: { satirlar: [{ OWNER: owner, OBJECT_TYPE: "PROCEDURE", OBJECT_NAME: ad, DDL: ddl }] },
    },
    { metod: "sorgula", eslesme: { sql: "all_source" }, sonuc: { satirlar: satirlar.map((TEXT) => ({ TEXT })) } },
  ],
});

// A saved connection of the data folder's list, on the loopback address.
export const ornekTanim = (ad, tip, grup = null) => ({
  ad,
  host: "127.0.0.1",
  port: 1521,
  servis: "ORCL",
  kullanici: "hr",
  tip,
  rol: "normal",
  baglanti_turu: "servis",
  tns_yol: null,
  grup,
});

// Automatic sync switched off (the fake sidecar has no dictionary to feed it), the connection's password stored in
// the host's keyring, and the main window loaded again.
export async function sifreyleKaydet(page, tanim, sifre = "gizli") {
  await page.evaluate(() => localStorage.setItem("ayarlar", JSON.stringify({ otomatikSenkron: false })));
  const r = await sayfadanCagir(page, "baglanti_kaydet", { tanim, sifre, eskiAd: null });
  if (!r.ok) throw new Error(`baglanti_kaydet: ${JSON.stringify(r)}`);
  await page.reload();
  await page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
}

// Connects from the top bar's selector and waits for the dot to turn connected.
export async function ustBardanBaglan(page, ad) {
  await page.locator(".ustbar .baglanti-secici-dugme").click();
  await page.locator(`.baglanti-secici-liste [data-ad="${ad}"]`).click();
  await page.locator(".ustbar .baglanti-nokta.bagli").waitFor({ timeout: 15000 });
}

// Every uncaught error of every page of the browsers that tarayiciAc opened, since the last test ended.
const sayfaHatalari = [];
const hatalariTopla = (sayfa) => sayfa.on("pageerror", (e) => sayfaHatalari.push(`${sayfa.url()}: ${e.stack ?? e}`));

// A page error fails the test in which it came (one in a file's set-up, its first test), whatever the walk: each
// test file runs this check after each of its tests, beside the lists some files assert empty at chosen steps.
// Only under the test runner, so that a benchmark that starts the host through this file is not made a test run.
if (process.env.NODE_TEST_CONTEXT !== undefined || /\.test\.mjs$/.test(process.argv[1] ?? "")) {
  afterEach(() => {
    const hatalar = sayfaHatalari.splice(0);
    assert.deepEqual(hatalar, [], "uncaught page errors");
  });
}

// The suite-wide call log (TALBR_SAHTE_TUM_KAYIT, a folder): a host outlives a test, so the fake reads the running
// test's name from a file this process keeps up to date: "<test file>: <test>", and the file's set-up or a test's
// tear-down between them.
const TEST_DOSYASI = path.relative(path.join(KOK, "tests/e2e"), path.resolve(process.argv[1] ?? "?"));
let suAnkiTest = `tests/e2e/${TEST_DOSYASI}: (set-up)`;
const TEST_ADI_DOSYASI = process.env.TALBR_SAHTE_TUM_KAYIT
  ? path.join(process.env.TALBR_SAHTE_TUM_KAYIT, `e2e-${process.pid}.test-adi`)
  : null;
function testAdiniYaz(ad) {
  suAnkiTest = `tests/e2e/${TEST_DOSYASI}: ${ad}`;
  if (!TEST_ADI_DOSYASI) return;
  mkdirSync(path.dirname(TEST_ADI_DOSYASI), { recursive: true });
  // Whole or not at all: the fake may read it at any moment.
  writeFileSync(`${TEST_ADI_DOSYASI}.yeni`, suAnkiTest);
  renameSync(`${TEST_ADI_DOSYASI}.yeni`, TEST_ADI_DOSYASI);
}
if (TEST_ADI_DOSYASI && (process.env.NODE_TEST_CONTEXT !== undefined || /\.test\.mjs$/.test(process.argv[1] ?? ""))) {
  testAdiniYaz("(set-up)");
  beforeEach((t) => testAdiniYaz(t.fullName ?? t.name));
  afterEach((t) => testAdiniYaz(`(after ${t.fullName ?? t.name})`));
}

// Chromium with a fresh profile of its own.
export async function tarayiciAc() {
  const dizin = await mkdtemp(path.join(tmpdir(), "talbr-e2e-chromium-"));
  const baglam = await chromium.launchPersistentContext(dizin, {
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: CHROMIUM_BAYRAKLARI,
    viewport: { width: 1440, height: 900 },
  });
  for (const s of baglam.pages()) hatalariTopla(s);
  baglam.on("page", hatalariTopla);
  return {
    baglam,
    async kapat() {
      await baglam.close();
      await rm(dizin, { recursive: true, force: true });
    },
  };
}

// The colour of the top-left pixel of a PNG screenshot. For the first pixel of the first row every PNG filter
// leaves the bytes as they are, so no unfiltering is needed.
export function ilkPiksel(png) {
  let i = 8;
  const idat = [];
  let renkTuru = 0;
  while (i < png.length) {
    const boy = png.readUInt32BE(i);
    const tur = png.toString("latin1", i + 4, i + 8);
    if (tur === "IHDR") renkTuru = png[i + 8 + 9];
    if (tur === "IDAT") idat.push(png.subarray(i + 8, i + 8 + boy));
    i += 12 + boy;
  }
  if (renkTuru !== 2 && renkTuru !== 6) throw new Error(`unexpected PNG colour type ${renkTuru}`);
  const ham = inflateSync(Buffer.concat(idat));
  const hex = (n) => n.toString(16).padStart(2, "0");
  return `#${hex(ham[1])}${hex(ham[2])}${hex(ham[3])}`;
}

export async function bekle(kosul, { sure: ms = 5000, aralik = 50, neden = "condition" } = {}) {
  const son = Date.now() + ms;
  for (;;) {
    const d = await kosul();
    if (d) return d;
    if (Date.now() > son) throw new Error(`timed out waiting for ${neden}`);
    await new Promise((c) => setTimeout(c, aralik));
  }
}

// One call over the host's channel from inside the page, as the page side of the shell makes it; resolves with
// the answer record {id, ok, p}.
export async function sayfadanCagir(page, cmd, args) {
  return page.evaluate(
    async ({ cmd, args }) => {
      const k = window.__TALBR_KABUK__;
      const istemci = "e2e" + Math.random().toString(16).slice(2);
      const akis = new EventSource(`${k.taban}olaylar?istemci=${istemci}`);
      try {
        await new Promise((coz) => akis.addEventListener("hazir", coz, { once: true }));
        const yanit = new Promise((coz) => akis.addEventListener("yanit", (e) => coz(JSON.parse(e.data)), { once: true }));
        const r = await fetch(`${k.taban}cagri?istemci=${istemci}`, { method: "POST", body: JSON.stringify({ id: 1, cmd, args }) });
        if (r.status !== 204) return { ok: false, p: `HTTP ${r.status}: ${await r.text()}` };
        return await yanit;
      } finally {
        akis.close();
      }
    },
    { cmd, args },
  );
}

// Every command the page sends over the host's channel, pushed onto `liste` as {id, cmd, args}.
export function cagrilariTopla(page, liste) {
  page.on("request", (r) => {
    if (r.method() === "POST" && r.url().includes("/_kabuk/cagri")) {
      try {
        liste.push(JSON.parse(r.postData()));
      } catch {
        // not a call
      }
    }
  });
}

// The main window with the saved connection `tanim` (password "gizli") connected from the top bar and a new
// worksheet open on it.
export async function bagliWorksheet(page, host, tanim) {
  await page.goto(host.pencereler.get("main"));
  await page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
  const kayit = await sayfadanCagir(page, "baglanti_kaydet", { tanim, sifre: "gizli", eskiAd: null });
  if (!kayit.ok) throw new Error(`baglanti_kaydet: ${kayit.p}`);
  await ustBardanBaglan(page, tanim.ad);
  await page.getByRole("button", { name: "New worksheet" }).first().click();
  await page.locator(".worksheet .monaco-editor").waitFor({ timeout: 15000 });
}

// WCAG contrast of a button's label: its computed text colour against the first opaque background behind it
// (translucent layers composited on the way up). Throws unless the ratio reaches `enAz` (AA for normal text);
// called before a walk clicks a danger button, whose colours are the ones most often overridden by a view.
export async function okunurDugme(dugme, enAz = 4.5) {
  await dugme.waitFor();
  const { oran, metin, zemin, etiket } = await dugme.evaluate((el) => {
    const ctx = document.createElement("canvas").getContext("2d", { willReadFrequently: true });
    // Any CSS colour to [r, g, b, a] in 0..255 (a in 0..1), through the canvas so color-mix() and color() work.
    const rgba = (css) => {
      ctx.clearRect(0, 0, 1, 1);
      ctx.fillStyle = "#000";
      ctx.fillStyle = css;
      ctx.fillRect(0, 0, 1, 1);
      const [r, g, b, a] = ctx.getImageData(0, 0, 1, 1).data;
      return [r, g, b, a / 255];
    };
    const ust = (on, alt) => [0, 1, 2].map((i) => on[i] * on[3] + alt[i] * (1 - on[3])).concat(1);
    const katmanlar = [];
    for (let e = el; e; e = e.parentElement) {
      const z = rgba(getComputedStyle(e).backgroundColor);
      if (z[3] > 0) katmanlar.push(z);
      if (z[3] >= 1) break;
    }
    let zemin = [255, 255, 255, 1];
    for (const k of katmanlar.reverse()) zemin = ust(k, zemin);
    let opaklik = 1;
    for (let e = el; e; e = e.parentElement) opaklik *= Number(getComputedStyle(e).opacity);
    const yazi = rgba(getComputedStyle(el).color);
    const metin = ust([yazi[0], yazi[1], yazi[2], yazi[3] * opaklik], zemin);
    const parlaklik = (c) =>
      c
        .slice(0, 3)
        .map((v) => (v / 255 <= 0.04045 ? v / 255 / 12.92 : ((v / 255 + 0.055) / 1.055) ** 2.4))
        .reduce((t, v, i) => t + v * [0.2126, 0.7152, 0.0722][i], 0);
    const [a, b] = [parlaklik(metin), parlaklik(zemin)].sort((x, y) => y - x);
    const yuvarla = (c) => `rgb(${c.slice(0, 3).map(Math.round).join(", ")})`;
    return { oran: (a + 0.05) / (b + 0.05), metin: yuvarla(metin), zemin: yuvarla(zemin), etiket: el.textContent.trim() };
  });
  if (!(oran >= enAz))
    throw new Error(`"${etiket}" is unreadable: ${metin} on ${zemin}, contrast ${oran.toFixed(2)} (needs ${enAz})`);
  return dugme;
}
