// Git change cards in Chromium against the real core and the fake sidecar: two projects track one procedure; once
// their DDL polling is switched on in the Git settings window, the database's newer text reaches both repositories
// and the main window shows one card per project with its automatic step (a commit with its short id, a staging),
// while the top bar's badge counts what is left uncommitted.
import assert from "node:assert/strict";
import { mkdir, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { ARTEFAKT, bekle, degisenProsedurSenaryosu, git, hostBaslat, ornekTanim, sifreyleKaydet, tarayiciAc, ustBardanBaglan } from "./ortam.mjs";

const HR = ornekTanim("HR", "dev");
const ESKI = "procedure P1 is\nbegin null; end;\n";
const YENI_SATIRLAR = ["procedure P1 is\n", "begin dbms_output.put_line('yeni'); end;\n"];

const SENARYO = degisenProsedurSenaryosu("HR", "P1", "2026-12-15 10:00:00", YENI_SATIRLAR);

let kok;
let bare;
let host;
let tarayici;
let ana;
let ayar;
const hatalar = [];
const depolar = {};

async function ekran(page, ad) {
  await mkdir(ARTEFAKT, { recursive: true });
  await page.screenshot({ path: path.join(ARTEFAKT, ad) });
}

// A repository whose committed P1 is the old text, bound to HR and tracking it.
async function proje(ad, ayarlar) {
  const depo = path.join(kok, ad);
  git("init", "-q", "-b", "main", depo);
  // The automatic commit signs with the repository's own identity.
  git("-C", depo, "config", "user.name", "Test");
  git("-C", depo, "config", "user.email", "test@example.invalid");
  await mkdir(path.join(depo, "HR/PROCEDURE"), { recursive: true });
  await writeFile(path.join(depo, "HR/PROCEDURE/P1.sql"), ESKI);
  git("-C", depo, "add", ".");
  git("-C", depo, "commit", "-q", "-m", "ilk");
  depolar[ad] = depo;
  return {
    ad,
    baglanti: "HR",
    klasor_yolu: depo,
    remote_url: null,
    owner_listesi: ["HR"],
    tracked_objects: [
      { owner: "HR", tip: "PROCEDURE", ad: "P1", repo_yolu: `${depo}/HR/PROCEDURE/P1.sql`, last_ddl_time: "2026-01-01 00:00:00" },
    ],
    bildirim: true,
    surum: 2,
    ...ayarlar,
  };
}

// The main window's message list, its panel opened first.
async function mesajlar() {
  if ((await ana.locator(".alt-mesaj-liste").count()) === 0) await ana.locator(".altpanel-bar [data-bolum=mesajlar]").click();
  return ana.locator(".alt-mesaj-metin").allInnerTexts();
}

const rozet = () => ana.locator(".ustbar .git-dugme .ustbar-rozet");
const kart = (p) => ana.locator(`[data-git-kart="${p}"]`);

// Polling every minute, switched on from the settings window's form: the poller's first round runs at once.
async function pollAc(ad) {
  await ayar.locator('select[aria-label="Project"]').selectOption(ad);
  await ayar.getByRole("button", { name: "Edit", exact: true }).click();
  await ayar.locator('.git-form [name="ddlPoll"]').fill("1");
  await ayar.locator(".git-form").getByRole("button", { name: "Save" }).click();
  await ayar.locator(".git-form").waitFor({ state: "detached", timeout: 15000 });
}

before(async () => {
  kok = await mkdtemp(path.join(tmpdir(), "talbr-e2e-gitbildirim-"));
  const projeler = [
    await proje("ELLE", { otomatik_stage: true }),
    await proje("OTO", { otomatik_stage: true, otomatik_commit: true }),
    await proje("PUSH", { otomatik_stage: true, otomatik_commit: true, otomatik_push: true }),
  ];
  // PUSH has a remote, and a file the user staged by hand, which keeps the automatic commit from running.
  bare = path.join(kok, "uzak.git");
  git("init", "-q", "--bare", "-b", "main", bare);
  git("-C", depolar.PUSH, "remote", "add", "origin", bare);
  git("-C", depolar.PUSH, "push", "-q", "-u", "origin", "main");
  projeler[2].remote_url = bare;
  await writeFile(path.join(depolar.PUSH, "notlar.txt"), "not\n");
  git("-C", depolar.PUSH, "add", "notlar.txt");
  host = await hostBaslat({ senaryo: SENARYO, veri: { "baglantilar.json": [HR], "git_projeler.json": projeler }, anahtarlik: true });
  tarayici = await tarayiciAc();
  ana = await tarayici.baglam.newPage();
  ana.on("pageerror", (e) => hatalar.push(`main: ${e}`));
  await ana.goto(host.pencereler.get("main"));
  await ana.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
  await sifreyleKaydet(ana, HR);
});

after(async () => {
  await ayar?.close();
  await tarayici?.kapat();
  await host?.kapat();
  if (kok) await rm(kok, { recursive: true, force: true });
});

describe("Git change cards", () => {
  test("a DDL change reaches main as one card per project with its automatic step, and the badge follows", async () => {
    await ustBardanBaglan(ana, "HR");
    // The note PUSH's user staged is counted once HR is active.
    await bekle(async () => (await rozet().count()) > 0 && (await rozet().innerText()) === "1", { sure: 15000, neden: "the badge at 1" });

    await ana.locator(".ustbar .git-dugme").click();
    await ana.locator('[data-sekme-govde="git"] .git-sayfa button', { hasText: "Git Settings" }).first().click();
    const adres = await bekle(() => host.pencereler.get("git-ayarlar"), { sure: 10000, neden: "the Git settings window" });
    ayar = await tarayici.baglam.newPage();
    ayar.on("pageerror", (e) => hatalar.push(`git settings: ${e}`));
    await ayar.goto(adres);
    await ayar.locator('[data-gorunum="git-ayarlar"]').waitFor({ timeout: 15000 });
    await pollAc("OTO");
    await pollAc("ELLE");
    await pollAc("PUSH");

    const oto = kart("OTO");
    await oto.waitFor({ timeout: 30000 });
    const kisa = git("-C", depolar.OTO, "rev-parse", "--short=7", "HEAD");
    assert.equal(git("-C", depolar.OTO, "log", "-1", "--format=%s").length > 0, true);
    assert.equal(await readFile(path.join(depolar.OTO, "HR/PROCEDURE/P1.sql"), "utf8"), `CREATE OR REPLACE ${YENI_SATIRLAR.join("")}`);
    assert.equal(await oto.locator(".git-kart-oto").innerText(), `Committed ${kisa}`);
    assert.match(await oto.innerText(), /Database objects changed[\s\S]*P1[\s\S]*changed — tracked in OTO/);

    const elle = kart("ELLE");
    await elle.waitFor({ timeout: 30000 });
    assert.equal(await elle.locator(".git-kart-oto").innerText(), "1 file(s) staged");
    assert.equal(git("-C", depolar.ELLE, "status", "--porcelain"), "M  HR/PROCEDURE/P1.sql");
    await ekran(ana, "git-bildirim-kartlar.png");
    // Review opens the Git page on that project and closes the card (before its ten seconds are up).
    await elle.getByRole("button", { name: "Review" }).click();
    await elle.waitFor({ state: "detached" });
    await ana.locator('[data-sekme-govde="git"] .git-proje-ad', { hasText: "ELLE" }).waitFor({ timeout: 10000 });

    // The staged file's object opens in a source tab whose notice names the project that tracks it.
    await ana.locator('[data-sekme-govde="git"] [data-git-bolum="staged"] [data-git-yol="HR/PROCEDURE/P1.sql"]').click();
    await ana.locator('[data-sekme-govde="git"] .git-secim').getByRole("button", { name: "Open object" }).click();
    const not = ana.locator('.kaynak-gorunumu[data-kaynak="HR.PROCEDURE.P1"] .kaynak-git-notu');
    await not.waitFor({ timeout: 15000 });
    assert.equal(await not.innerText(), 'This object has uncommitted changes in git project "ELLE" (Modified).');
    await ekran(ana, "git-bildirim-kaynak-notu.png");
    const push = kart("PUSH");
    await push.waitFor({ timeout: 30000 });
    assert.equal(await push.getAttribute("role"), "alert");
    assert.equal(
      await push.locator(".git-kart-oto").innerText(),
      "Not committed: 1 other file(s) are already staged — commit or unstage them first",
    );
    // OTO committed everything; ELLE's staged file and PUSH's two files are left.
    await bekle(async () => (await rozet().count()) > 0 && (await rozet().innerText()) === "3", { sure: 15000, neden: "the badge at 3" });
    assert.equal(await ana.locator(".ustbar .git-dugme").getAttribute("title"), "Uncommitted changes — ELLE: 1 · PUSH: 2");

    // The card's commit and push would take the whole index: with the user's note staged it refuses and stays.
    const head = git("-C", depolar.PUSH, "rev-parse", "HEAD");
    await push.getByRole("button", { name: "Commit and push" }).click();
    await bekle(async () => (await mesajlar()).some((m) => m.startsWith("Not committed: 1 other file(s)")), { sure: 15000, neden: "the refusal" });
    assert.equal(await push.count(), 1);
    assert.equal(git("-C", depolar.PUSH, "rev-parse", "HEAD"), head);
    // Unstaged, the note stays out of the commit of the card's own file.
    git("-C", depolar.PUSH, "restore", "--staged", "notlar.txt");
    await push.getByRole("button", { name: "Commit and push" }).click();
    await push.waitFor({ state: "detached", timeout: 20000 });
    assert.equal(git("-C", depolar.PUSH, "show", "--name-only", "--format=%s", "HEAD"), "Auto sync: 1 tracked object(s) updated\n\nHR/PROCEDURE/P1.sql");
    assert.equal(git("-C", depolar.PUSH, "status", "--porcelain"), "?? notlar.txt");
    assert.ok((await mesajlar()).includes("Pushed to the remote."));
    assert.equal(git("-C", bare, "rev-parse", "main"), git("-C", depolar.PUSH, "rev-parse", "HEAD"));
    await bekle(async () => (await rozet().innerText()) === "2", { sure: 15000, neden: "the badge at 2" });

    assert.deepEqual(hatalar, []);
  });
});
