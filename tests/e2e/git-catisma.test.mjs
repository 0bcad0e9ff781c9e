// A tracked procedure changed on both sides, in Chromium against the real core and the fake sidecar: the Git page
// lists it as a conflict and compares HEAD with the database's text, without stage or revert; the Git folder
// panel sends the file to a new worksheet as a deploy script for the active connection.
import assert from "node:assert/strict";
import { mkdir, mkdtemp, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { ARTEFAKT, bekle, degisenProsedurSenaryosu, git, hostBaslat, ornekTanim, sifreyleKaydet, tarayiciAc, ustBardanBaglan } from "./ortam.mjs";

const HR = ornekTanim("HR", "dev");
const ESKI = "procedure P1 is\nbegin null; end;\n";
const YENI_SATIRLAR = ["procedure P1 is\n", "begin dbms_output.put_line('vt'); end;\n"];

const SENARYO = degisenProsedurSenaryosu("HR", "P1", "2026-12-15 10:00:00", YENI_SATIRLAR);

let kok;
let host;
let tarayici;
let page;
const hatalar = [];

async function ekran(ad) {
  await mkdir(ARTEFAKT, { recursive: true });
  await page.screenshot({ path: path.join(ARTEFAKT, ad) });
}
const sayfa = () => page.locator('[data-sekme-govde="git"] .git-sayfa');

before(async () => {
  kok = await mkdtemp(path.join(tmpdir(), "talbr-e2e-gitcatisma-"));
  const depo = path.join(kok, "depo");
  git("init", "-q", "-b", "main", depo);
  await mkdir(path.join(depo, "HR/PROCEDURE"), { recursive: true });
  await writeFile(path.join(depo, "HR/PROCEDURE/P1.sql"), ESKI);
  git("-C", depo, "add", ".");
  git("-C", depo, "commit", "-q", "-m", "ilk");
  // What the project last mirrored differs from both HEAD's file and the database's text.
  const proje = {
    ad: "CAKISMA",
    baglanti: "HR",
    klasor_yolu: depo,
    remote_url: null,
    owner_listesi: ["HR"],
    tracked_objects: [
      {
        owner: "HR",
        tip: "PROCEDURE",
        ad: "P1",
        repo_yolu: `${depo}/HR/PROCEDURE/P1.sql`,
        son_bilinen_db_hash: "a".repeat(32),
        son_bilinen_git_hash: "b".repeat(32),
        last_ddl_time: "2026-01-01 00:00:00",
      },
    ],
    surum: 2,
  };
  host = await hostBaslat({ senaryo: SENARYO, veri: { "baglantilar.json": [HR], "git_projeler.json": [proje] }, anahtarlik: true });
  tarayici = await tarayiciAc();
  page = await tarayici.baglam.newPage();
  page.on("pageerror", (e) => hatalar.push(String(e)));
  await page.goto(host.pencereler.get("main"));
  await page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
  await sifreyleKaydet(page, HR);
  await ustBardanBaglan(page, "HR");
});

after(async () => {
  await tarayici?.kapat();
  await host?.kapat();
  if (kok) await rm(kok, { recursive: true, force: true });
});

describe("a conflict", () => {
  test("the page lists it and compares HEAD with the database's text, without stage or revert", async () => {
    await page.locator(".ustbar .git-dugme").click();
    const satir = sayfa().locator('[data-git-catisma="HR/PROCEDURE/P1.sql"]');
    await satir.waitFor({ timeout: 20000 });
    assert.match(await sayfa().locator('[data-git-bolum="catisma"]').innerText(), /CONFLICTS \(1\)[\s\S]*P1[\s\S]*HR · PROCEDURE/);
    assert.match(await sayfa().locator(".git-ana .git-catisma-bant").innerText(), /changed both in the database and in the repository/);
    await ekran("git-sayfa-catisma.png");

    await satir.click();
    const secim = sayfa().locator('.git-secim[data-git-vt="1"]');
    await secim.locator(".monaco-diff-editor").waitFor({ timeout: 15000 });
    assert.match(await secim.innerText(), /Left: repository \(HEAD\) · Right: database/);
    await bekle(async () => /put_line\('vt'\)/.test(await secim.locator(".editor.modified").innerText()), { neden: "the database text" });
    assert.match(await secim.locator(".editor.original").innerText(), /begin\s+null;\s+end;/);
    for (const b of ["Stage", "Unstage", "Revert"]) assert.equal(await secim.getByRole("button", { name: b, exact: true }).count(), 0, b);
    assert.equal(await secim.getByRole("button", { name: "Open object" }).isDisabled(), false);
    await ekran("git-sayfa-catisma-diff.png");
  });

  test("the Git folder panel opens the file as a deploy script in a new worksheet, unrun", async () => {
    const r = await fetch(`${host.taban}_kabuk/menu-sec?id=panel-git`, { method: "POST" });
    assert.equal(r.status, 204);
    const panel = page.locator('main [data-panel="git"]');
    await panel.locator('[data-git-p-yol="HR"]').click();
    await panel.locator('[data-git-p-yol="HR/PROCEDURE"]').click();
    await panel.locator('[data-git-p-yol="HR/PROCEDURE/P1.sql"]').click({ button: "right" });
    await page.locator('.git-p-menu [data-menu="gitpanel.deploy"]').click();
    await page.locator(".sekme-listesi [role=tab]", { hasText: "Deploy P1.sql" }).waitFor({ timeout: 10000 });
    await bekle(async () => (await page.evaluate(() => window.__aktifEditor?.getValue())) === "-- ==== HR/PROCEDURE/P1.sql ====\nprocedure P1 is\nbegin null; end;\n/\n", {
      sure: 10000,
      neden: "the deploy script",
    });

    // Deploy changed files… lists the changed deployable files, all ticked, for the active connection.
    await writeFile(path.join(kok, "depo/HR/PROCEDURE/P1.sql"), "procedure P1 is\nbegin null; -- elle\nend P1;\n\n");
    await panel.locator('button[title="Refresh"]').click();
    await bekle(async () => (await panel.locator('[data-git-p-yol="HR/PROCEDURE/P1.sql"]').getAttribute("data-git-p-durum")) === "degisti", { neden: "the changed file" });
    await panel.locator('button[title="Deploy changed files…"]').click();
    const d = page.locator(".git-genis-diyalog");
    assert.match(await d.innerText(), /Changed files to deploy to HR:[\s\S]*HR\/PROCEDURE\/P1\.sql/);
    assert.equal(await d.locator("input[type=checkbox]").isChecked(), true);
    await d.locator("button", { hasText: "Deploy selected" }).click();
    await bekle(async () => (await page.evaluate(() => window.__aktifEditor?.getValue())) === "-- ==== HR/PROCEDURE/P1.sql ====\nprocedure P1 is\nbegin null; -- elle\nend P1;\n/\n", {
      sure: 10000,
      neden: "the changed files' script",
    });
    // Nothing was sent to run either script.
    const calisan = (await host.sidecarCagrilari()).filter((c) => c.metod === "sorgula" && /procedure P1/i.test(c.params?.sql ?? ""));
    assert.deepEqual(calisan, []);
  });

  test("Ctrl-click adds a row to the selection; Git: Commit… opens the file on the Git page; the dark theme", async () => {
    const panel = page.locator('main [data-panel="git"]');
    await panel.locator('[data-git-p-yol="HR/PROCEDURE/P1.sql"]').click();
    await panel.locator('[data-git-p-yol="HR/PROCEDURE"]').click({ modifiers: ["Control"] });
    const secili = panel.locator('[role="treeitem"][aria-selected="true"]');
    assert.deepEqual(await secili.evaluateAll((l) => l.map((e) => e.dataset.gitPYol)), ["HR/PROCEDURE", "HR/PROCEDURE/P1.sql"]);
    // A second Ctrl-click takes the row out again, and the folder stays open.
    await panel.locator('[data-git-p-yol="HR/PROCEDURE"]').click({ modifiers: ["Control"] });
    assert.deepEqual(await secili.evaluateAll((l) => l.map((e) => e.dataset.gitPYol)), ["HR/PROCEDURE/P1.sql"]);

    // "Git: Commit…" on a changed file brings up the Git tab with that file's diff.
    await page.locator(".sekme-listesi [role=tab]", { hasText: "Welcome" }).click();
    await panel.locator('[data-git-p-yol="HR/PROCEDURE/P1.sql"]').click({ button: "right" });
    await page.locator('.git-p-menu [data-menu="gitpanel.git-commit"]').click();
    const hedef = sayfa().locator('.git-secim[data-git-secim="HR/PROCEDURE/P1.sql"]:not([data-git-vt])');
    await hedef.locator(".monaco-diff-editor").waitFor({ timeout: 15000 });
    assert.match(await page.locator(".sekme-listesi [role=tab][aria-selected=true]").innerText(), /^Git\b/);
    assert.equal(await hedef.getByRole("button", { name: "Revert", exact: true }).count(), 1);

    await page.locator('.ustbar button[title^="Light / dark"]').click();
    await bekle(async () => (await page.evaluate(() => document.documentElement.getAttribute("data-tema"))) === "koyu", { neden: "dark theme" });
    await page.locator(".sekme-listesi [role=tab]", { hasText: "Git" }).click();
    await sayfa().locator('[data-git-catisma="HR/PROCEDURE/P1.sql"]').click();
    await sayfa().locator('.git-secim[data-git-vt="1"] .monaco-diff-editor').waitFor({ timeout: 15000 });
    await ekran("git-sayfa-catisma-koyu.png");
    assert.deepEqual(hatalar, []);
  });
});
