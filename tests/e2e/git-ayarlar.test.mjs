// The Git settings window in Chromium against the real core, reached from the main window's Git tab: with no
// projects the form opens at once; the automatic steps hang together; a missing key file is refused; a missing
// folder is asked about and made a repository; an HTTPS secret goes to the keyring only and the connection test
// runs against a loopback smart-HTTP remote; branches are switched (a dirty tree refuses, a remote-only branch is
// taken); a deletion reaches main; closing with another project selected moves the Git page without its tab.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdir, mkdtemp, readdir, readFile, rm, writeFile } from "node:fs/promises";
import http from "node:http";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { ARTEFAKT, bekle, git, GIT_KIMLIK_ORTAMI, hostBaslat, okunurDugme, ornekTanim, tarayiciAc } from "./ortam.mjs";

const HR = ornekTanim("HR", "dev");
const KULLANICI = "talbr";
const SIR = "dogru-sir-7c1e9";
const YANLIS_SIR = "yanlis-sir-55aa";


let kok;
let depo;
let sunucu;
let host;
let tarayici;
let ana;
let ayar = null;
const hatalar = [];

// A smart-HTTP remote on loopback: git's own CGI back end behind basic authentication.
function httpUzak(projeKoku) {
  const beklenen = "Basic " + Buffer.from(`${KULLANICI}:${SIR}`).toString("base64");
  const s = http.createServer((req, res) => {
    if (req.headers.authorization !== beklenen) {
      res.writeHead(401, { "WWW-Authenticate": 'Basic realm="git"' });
      res.end();
      return;
    }
    const u = new URL(req.url, "http://127.0.0.1");
    const p = spawn("git", ["http-backend"], {
      env: {
        ...GIT_KIMLIK_ORTAMI,
        GIT_PROJECT_ROOT: projeKoku,
        GIT_HTTP_EXPORT_ALL: "1",
        PATH_INFO: u.pathname,
        QUERY_STRING: u.search.slice(1),
        REQUEST_METHOD: req.method,
        CONTENT_TYPE: req.headers["content-type"] ?? "",
        HTTP_CONTENT_ENCODING: req.headers["content-encoding"] ?? "",
        REMOTE_USER: KULLANICI,
        REMOTE_ADDR: "127.0.0.1",
      },
    });
    req.pipe(p.stdin);
    let bas = Buffer.alloc(0);
    let acik = false;
    p.stdout.on("data", (b) => {
      if (acik) return void res.write(b);
      bas = Buffer.concat([bas, b]);
      const i = bas.indexOf("\r\n\r\n");
      if (i < 0) return;
      acik = true;
      let durum = 200;
      const basliklar = {};
      for (const satir of bas.subarray(0, i).toString().split("\r\n")) {
        const j = satir.indexOf(":");
        const ad = satir.slice(0, j).trim();
        const deger = satir.slice(j + 1).trim();
        if (ad.toLowerCase() === "status") durum = parseInt(deger, 10);
        else basliklar[ad] = deger;
      }
      res.writeHead(durum, basliklar);
      res.write(bas.subarray(i + 4));
    });
    p.stdout.on("end", () => res.end());
  });
  return new Promise((coz) => s.listen(0, "127.0.0.1", () => coz(s)));
}

async function ekran(page, ad) {
  await mkdir(ARTEFAKT, { recursive: true });
  await page.screenshot({ path: path.join(ARTEFAKT, ad) });
}

const gitSayfasi = () => ana.locator('[data-sekme-govde="git"] .git-sayfa');
const form = () => ayar.locator(".git-form");
const alan = (ad) => form().locator(`[name="${ad}"]`);
const kaydet = () => form().getByRole("button", { name: "Save" });
const seciliProje = () => ayar.locator('select[aria-label="Project"]');
const dalSecimi = () => ayar.locator('select[data-alan="dal"]');
const bant = () => ayar.locator(".git-bant");

// The main window's message list, its panel opened first.
async function mesajlar() {
  if ((await ana.locator(".alt-mesaj-liste").count()) === 0) await ana.locator(".altpanel-bar [data-bolum=mesajlar]").click();
  return ana.locator(".alt-mesaj-metin").allInnerTexts();
}

// The Git tab from the top bar, then its Git Settings button; the window's page once the core has made it.
async function ayarlariAc() {
  if ((await gitSayfasi().count()) === 0) await ana.locator(".ustbar .git-dugme").click();
  await gitSayfasi().waitFor({ timeout: 10000 });
  await gitSayfasi().locator("button", { hasText: "Git Settings" }).first().click();
  const adres = await bekle(() => host.pencereler.get("git-ayarlar"), { sure: 10000, neden: "the Git settings window" });
  ayar = await tarayici.baglam.newPage();
  ayar.on("pageerror", (e) => hatalar.push(`git settings: ${e}`));
  await ayar.setViewportSize({ width: 780, height: 720 });
  await ayar.goto(adres);
  await ayar.locator('[data-gorunum="git-ayarlar"]').waitFor({ timeout: 15000 });
  await bekle(async () => (await host.pencere("git-ayarlar"))?.gorunur === true, { neden: "the Git settings window shown" });
}

async function kapat(nasil = () => ayar.getByRole("button", { name: "Close", exact: true }).last().click()) {
  await nasil();
  await bekle(async () => (await host.pencere("git-ayarlar")) === undefined, { neden: "the Git settings window to go" });
  await ayar.close();
  ayar = null;
  host.pencereler.delete("git-ayarlar");
}

async function yeniProje({ ad, klasor, remote = "", auth = "credential_helper", kullanici = "", sir = "" }) {
  if ((await form().count()) === 0) await ayar.getByRole("button", { name: "+ New project" }).click();
  await alan("ad").fill(ad);
  await alan("baglanti").selectOption("HR");
  await alan("klasor").fill(klasor);
  await alan("remote").fill(remote);
  await alan("auth").selectOption(auth);
  if (kullanici) await alan("kullanici").fill(kullanici);
  if (sir) await alan("sir").fill(sir);
}

// Every file under the folder whose bytes hold the text.
async function icerenDosyalar(dizin, metin, atla = []) {
  const bulunan = [];
  const gez = async (d) => {
    for (const g of await readdir(d, { withFileTypes: true }).catch(() => [])) {
      const p = path.join(d, g.name);
      if (atla.some((a) => p.startsWith(a))) continue;
      if (g.isDirectory()) await gez(p);
      else if (g.isFile() && (await readFile(p)).includes(metin)) bulunan.push(p);
    }
  };
  await gez(dizin);
  return bulunan;
}

before(async () => {
  kok = await mkdtemp(path.join(tmpdir(), "talbr-e2e-gitayar-"));
  // A repository with a remote: "diger" changes a.sql locally, "ozellik" exists on the remote only.
  const uzaklar = path.join(kok, "uzak");
  await mkdir(uzaklar);
  const bare = path.join(uzaklar, "r.git");
  git("init", "-q", "--bare", "-b", "main", bare);
  depo = path.join(kok, "depo");
  git("init", "-q", "-b", "main", depo);
  await writeFile(path.join(depo, "a.sql"), "select 1 from dual;\n");
  git("-C", depo, "add", ".");
  git("-C", depo, "commit", "-q", "-m", "ilk");
  git("-C", depo, "remote", "add", "origin", bare);
  git("-C", depo, "push", "-q", "-u", "origin", "main");
  const klon = path.join(kok, "klon");
  git("clone", "-q", bare, klon);
  git("-C", klon, "checkout", "-q", "-b", "ozellik");
  await writeFile(path.join(klon, "b.sql"), "select 2 from dual;\n");
  git("-C", klon, "add", ".");
  git("-C", klon, "commit", "-q", "-m", "ozellik");
  git("-C", klon, "push", "-q", "origin", "ozellik");
  git("-C", depo, "checkout", "-q", "-b", "diger");
  await writeFile(path.join(depo, "a.sql"), "select 3 from dual;\n");
  git("-C", depo, "commit", "-q", "-am", "diger");
  git("-C", depo, "checkout", "-q", "main");
  // A change the switch to "diger" would overwrite.
  await writeFile(path.join(depo, "a.sql"), "select 4 from dual;\n");

  sunucu = await httpUzak(uzaklar);
  host = await hostBaslat({ senaryo: { kurallar: [] }, veri: { "baglantilar.json": [HR] }, anahtarlik: true });
  tarayici = await tarayiciAc();
  ana = await tarayici.baglam.newPage();
  ana.on("pageerror", (e) => hatalar.push(`main: ${e}`));
  await ana.goto(host.pencereler.get("main"));
  await ana.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
});

after(async () => {
  await ayar?.close();
  await tarayici?.kapat();
  await host?.kapat();
  sunucu?.close();
  if (kok) await rm(kok, { recursive: true, force: true });
});

describe("the Git settings window", () => {
  test("with no projects the form opens at once, and turning stage off clears commit and push", async () => {
    await ayarlariAc();
    await form().waitFor({ timeout: 5000 });
    assert.equal(await form().locator("h2").innerText(), "New Git project");
    for (const a of ["otoStage", "otoCommit", "otoPush"]) await alan(a).check();
    assert.deepEqual(await Promise.all(["otoCommit", "otoPush"].map((a) => alan(a).isChecked())), [true, true]);
    await alan("otoStage").uncheck();
    assert.deepEqual(await Promise.all(["otoCommit", "otoPush"].map((a) => alan(a).isChecked())), [false, false]);
    assert.deepEqual(await Promise.all(["otoCommit", "otoPush"].map((a) => alan(a).isDisabled())), [true, true]);
    // Escape closes the form, not the window.
    await ayar.keyboard.press("Escape");
    await form().waitFor({ state: "detached" });
    assert.equal((await host.pencere("git-ayarlar"))?.gorunur, true);
  });

  test("a key file that does not exist is refused before anything is sent", async () => {
    const eksik = path.join(kok, "yok", "id_ed25519");
    await yeniProje({ ad: "ANAHTAR", klasor: path.join(kok, "anahtar"), auth: "ssh_anahtar_dosyasi", kullanici: "git" });
    await alan("ozelAnahtar").fill(eksik);
    await kaydet().click();
    await form().locator('[data-alan="ozelAnahtar"] .git-form-hata', { hasText: `Key file not found: ${eksik}` }).waitFor();
    await ekran(ayar, "git-ayarlar-form.png");
    assert.equal(await seciliProje().locator("option").count(), 1);
  });

  test("a missing folder is asked about, then made a repository", async () => {
    const klasor = path.join(kok, "yeni", "proje");
    await yeniProje({ ad: "YENI", klasor });
    await kaydet().click();
    const soru = ayar.locator(".onay-diyalogu");
    await soru.locator(".onay-mesaj", { hasText: `The folder ${klasor} does not exist` }).waitFor({ timeout: 10000 });
    await soru.getByRole("button", { name: "Create and continue" }).click();
    await form().waitFor({ state: "detached", timeout: 15000 });
    assert.equal(await seciliProje().inputValue(), "YENI");
    assert.equal(await ayar.locator('[data-alan="klasor"]').innerText(), klasor);
    assert.equal(git("-C", klasor, "rev-parse", "--git-dir"), ".git");
    // Main heard of the new list: its Git page shows the project.
    await gitSayfasi().locator(".git-proje-ad", { hasText: "YENI" }).waitFor({ timeout: 10000 });
    await ekran(ayar, "git-ayarlar-proje.png");
  });

  test("an HTTPS secret is kept in the keyring only and the connection test reaches the remote", async () => {
    await yeniProje({
      ad: "HTTP",
      klasor: depo,
      remote: `http://127.0.0.1:${sunucu.address().port}/r.git`,
      auth: "https_kullanici_sifre",
      kullanici: KULLANICI,
    });
    await form().locator('[data-uyari="sir-yok"]').waitFor();
    await alan("sir").fill(SIR);
    assert.equal(await form().locator('[data-uyari="sir-yok"]').count(), 0);
    await kaydet().click();
    await form().waitFor({ state: "detached", timeout: 15000 });
    assert.equal(await seciliProje().inputValue(), "HTTP");
    await bekle(async () => (await host.anahtarlikAra({ account: "git::HTTP" })) === SIR, { neden: "the secret in the keyring" });
    const keyring = path.join(host.ev, ".local/share/keyrings");
    assert.deepEqual(await icerenDosyalar(host.ev, SIR, [keyring]), []);

    await ayar.getByRole("button", { name: "Test remote connection" }).click();
    await bekle(async () => (await mesajlar()).includes("Remote connection works.") || (await bant().count()) > 0, {
      sure: 20000,
      neden: "the connection test's answer",
    });
    if ((await bant().count()) > 0) assert.fail(`the test failed: ${await bant().innerText()}`);

    // A wrong secret, saved from the edit form, is rejected by the remote.
    await ayar.getByRole("button", { name: "Edit", exact: true }).click();
    await ayar.locator('.git-form[data-sir="var"]').waitFor({ timeout: 10000 });
    assert.equal(await form().locator('[data-uyari="sir-yok"]').count(), 0);
    await alan("sir").fill(YANLIS_SIR);
    await kaydet().click();
    await form().waitFor({ state: "detached", timeout: 15000 });
    await bekle(async () => (await host.anahtarlikAra({ account: "git::HTTP" })) === YANLIS_SIR, { neden: "the new secret in the keyring" });
    // Saving the selected project fetches its branches again: with the wrong secret that fetch is rejected first.
    await bant().locator(".git-bant-mesaj", { hasText: /^Fetch failed: Authentication was rejected/ }).waitFor({ timeout: 20000 });
    await ayar.getByRole("button", { name: "Test remote connection" }).click();
    await bant()
      .locator(".git-bant-mesaj", { hasText: /^Remote connection test failed: Authentication was rejected/ })
      .waitFor({ timeout: 20000 });
    assert.equal(await ayar.locator('.git-bant[data-git-hata="kimlik"]').count(), 1);
    await ekran(ayar, "git-ayarlar-kimlik.png");
  });

  test("a dirty tree keeps its branch; a remote-only branch is taken and listed as local", async () => {
    // The file remote, without credentials, for the branch work.
    await ayar.getByRole("button", { name: "Edit", exact: true }).click();
    await alan("remote").fill(path.join(kok, "uzak", "r.git"));
    await alan("auth").selectOption("credential_helper");
    await kaydet().click();
    await form().waitFor({ state: "detached", timeout: 15000 });
    await dalSecimi().locator('optgroup[label="Remote only"] option[value="ozellik"]').waitFor({ state: "attached", timeout: 15000 });
    assert.equal(await dalSecimi().inputValue(), "main");

    await dalSecimi().selectOption("diger");
    await ayar.getByRole("button", { name: "Switch to diger" }).click();
    await bant().locator(".git-bant-mesaj", { hasText: /^Could not switch to branch diger: / }).waitFor({ timeout: 15000 });
    await bekle(async () => (await dalSecimi().inputValue()) === "main", { neden: "the active branch shown again" });
    assert.equal(git("-C", depo, "rev-parse", "--abbrev-ref", "HEAD"), "main");
    await ekran(ayar, "git-ayarlar-dal-hata.png");

    await dalSecimi().selectOption("ozellik");
    await ayar.getByRole("button", { name: "Switch to ozellik" }).click();
    // The choice shows at once; the switch itself is done when the list comes back with ozellik as a local branch.
    await bekle(async () => (await dalSecimi().locator('optgroup option[value="ozellik"]').count()) === 0, { sure: 15000, neden: "ozellik off the remote-only list" });
    assert.equal(git("-C", depo, "rev-parse", "--abbrev-ref", "HEAD"), "ozellik");
    assert.equal(await dalSecimi().inputValue(), "ozellik");
    assert.deepEqual(await dalSecimi().locator(":scope > option").evaluateAll((l) => l.map((o) => o.value)), ["diger", "main", "ozellik"]);
  });

  test("a deletion asks first and main's list follows", async () => {
    await seciliProje().selectOption("YENI");
    await (await okunurDugme(ayar.getByRole("button", { name: "Delete project" }))).click();
    const onay = ayar.locator(".onay-diyalogu");
    await onay.locator(".onay-mesaj", { hasText: 'Delete git project "YENI"?' }).waitFor();
    await ekran(ayar, "git-proje-sil-onay.png");
    await (await okunurDugme(onay.getByRole("button", { name: "Delete project" }))).click();
    await bekle(async () => (await seciliProje().inputValue()) === "HTTP", { neden: "the first remaining project selected" });
    assert.deepEqual(await seciliProje().locator("option").evaluateAll((l) => l.map((o) => o.value)), ["", "HTTP"]);
    await gitSayfasi().locator(".git-proje-ad", { hasText: "HTTP" }).waitFor({ timeout: 10000 });
  });

  test("closing with another project selected moves the Git page to it without opening its tab", async () => {
    await yeniProje({ ad: "IKINCI", klasor: path.join(kok, "ikinci") });
    await kaydet().click();
    await ayar.locator(".onay-diyalogu").getByRole("button", { name: "Create and continue" }).click();
    await form().waitFor({ state: "detached", timeout: 15000 });
    await kapat();
    // The window was opened without a project: the page follows the one selected at its close.
    await gitSayfasi().locator(".git-proje-ad", { hasText: "IKINCI" }).waitFor({ timeout: 10000 });

    // Opened again from the page showing IKINCI; HTTP is chosen and the Git tab closed meanwhile.
    await ayarlariAc();
    assert.equal(await seciliProje().inputValue(), "IKINCI");
    await ana.locator('[data-sekme-id="git"] .sekme-kapat').click();
    await gitSayfasi().waitFor({ state: "detached" });
    await seciliProje().selectOption("HTTP");
    // Escape with nothing open over the view closes the window as its Close button does.
    await ayar.locator(".pencere-baslik").click();
    await kapat(() => ayar.keyboard.press("Escape"));
    assert.equal(await ana.locator('[data-sekme-id="git"]').count(), 0);
    await ana.locator(".ustbar .git-dugme").click();
    await gitSayfasi().locator(".git-proje-ad", { hasText: "HTTP" }).waitFor({ timeout: 10000 });
    await ekran(ana, "git-ayarlar-sonra-ana.png");
    assert.deepEqual(hatalar, []);
  });
});
