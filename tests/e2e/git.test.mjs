// The Git tab in Chromium against the real core, on a repository and a bare remote made with the git CLI: opened
// from the top bar, it lists the changes, shows a diff, stages, asks for the commit identity and retries, commits
// and pushes; a push refused because the remote moved on offers Pull, which fast-forwards; a revert asks first.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { copyFile, mkdir, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { ARTEFAKT, bekle, git, hostBaslat, okunurDugme, ornekTanim, sayfadanCagir, tarayiciAc } from "./ortam.mjs";

const HR = ornekTanim("HR", "dev");
const PKG_A = "CREATE OR REPLACE PACKAGE PKG_A AS\n  PROCEDURE calis;\nEND PKG_A;\n";
const PKG_A_YENI = "CREATE OR REPLACE PACKAGE PKG_A AS\n  PROCEDURE calis;\n  FUNCTION say RETURN NUMBER;\nEND PKG_A;\n";
const V_YENI = "CREATE OR REPLACE VIEW V_YENI AS SELECT 1 AS x FROM dual;\n";

let kok;
let depo;
let bare;
let host;
let tarayici;
let page;
const hatalar = [];


async function ekran(ad, p = page) {
  await mkdir(ARTEFAKT, { recursive: true });
  await p.screenshot({ path: path.join(ARTEFAKT, ad) });
}

async function mesajlar() {
  if ((await page.locator(".alt-mesaj-liste").count()) === 0) await page.locator(".altpanel-bar [data-bolum=mesajlar]").click();
  return page.locator(".alt-mesaj-metin").allInnerTexts();
}
async function mesajBekle(desen, neden) {
  try {
    await bekle(async () => (await mesajlar()).some((m) => desen.test(m)), { sure: 15000, neden });
  } catch (e) {
    await ekran(`git-hata-${neden.replace(/\W+/g, "-")}.png`);
    throw new Error(`${e.message}; messages: ${JSON.stringify(await mesajlar())}`);
  }
}

const sayfa = () => page.locator('[data-sekme-govde="git"] .git-sayfa');
const satir = (bolum, yol) => sayfa().locator(`[data-git-bolum="${bolum}"] [data-git-yol="${yol}"]`);
const dugme = (metin) => sayfa().locator("button", { hasText: metin });
const diyalog = () => page.locator('[role="dialog"]');

before(async () => {
  kok = await mkdtemp(path.join(tmpdir(), "talbr-e2e-git-"));
  depo = path.join(kok, "depo");
  bare = path.join(kok, "uzak.git");
  git("init", "-q", "--bare", "-b", "main", bare);
  git("init", "-q", "-b", "main", depo);
  await mkdir(path.join(depo, "HR/PACKAGE"), { recursive: true });
  await writeFile(path.join(depo, "HR/PACKAGE/PKG_A.sql"), PKG_A);
  await writeFile(path.join(depo, "README.md"), "depo\n");
  git("-C", depo, "add", ".");
  git("-C", depo, "commit", "-q", "-m", "ilk");
  git("-C", depo, "remote", "add", "origin", bare);
  git("-C", depo, "push", "-q", "-u", "origin", "main");

  const proje = {
    ad: "HR-depo",
    baglanti: "HR",
    klasor_yolu: depo,
    remote_url: bare,
    owner_listesi: [],
    tracked_objects: [{ owner: "HR", tip: "PACKAGE", ad: "PKG_A", repo_yolu: `${depo}/HR/PACKAGE/PKG_A.sql`, last_ddl_time: "2026-12-01 08:00:00" }],
    surum: 2,
  };
  host = await hostBaslat({ senaryo: { kurallar: [] }, veri: { "baglantilar.json": [HR], "git_projeler.json": [proje] } });
  tarayici = await tarayiciAc();
  page = await tarayici.baglam.newPage();
  page.on("pageerror", (e) => hatalar.push(String(e)));
  await page.goto(host.pencereler.get("main"));
  await page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
});

after(async () => {
  await tarayici?.kapat();
  await host?.kapat();
  if (kok) await rm(kok, { recursive: true, force: true });
});

describe("Git page", () => {
  test("opened from the top bar, it lists the working tree's changes and shows a diff", async () => {
    await writeFile(path.join(depo, "HR/PACKAGE/PKG_A.sql"), PKG_A_YENI);
    await mkdir(path.join(depo, "HR/VIEW"), { recursive: true });
    await writeFile(path.join(depo, "HR/VIEW/V_YENI.sql"), V_YENI);

    await page.locator(".ustbar .git-dugme").click();
    await sayfa().waitFor({ timeout: 10000 });
    await satir("changes", "HR/PACKAGE/PKG_A.sql").waitFor({ timeout: 10000 });
    // The branch is read apart from the changes.
    await sayfa().locator(".git-ustbar [data-git-dal]").waitFor({ timeout: 10000 });
    assert.match(await sayfa().locator(".git-ustbar").innerText(), /HR-depo[\s\S]*Connection: HR[\s\S]*main/);
    assert.match(await sayfa().locator('[data-git-bolum="changes"] .git-bolum-baslik').innerText(), /CHANGES \(2\)/);
    const a = satir("changes", "HR/PACKAGE/PKG_A.sql");
    assert.match(await a.innerText(), /Modified[\s\S]*PKG_A[\s\S]*HR · PACKAGE/);
    assert.match(await satir("changes", "HR/VIEW/V_YENI.sql").innerText(), /New[\s\S]*V_YENI/);

    await a.click();
    const secim = sayfa().locator('.git-secim[data-git-secim="HR/PACKAGE/PKG_A.sql"]');
    await secim.locator(".monaco-diff-editor").waitFor({ timeout: 15000 });
    assert.match(await secim.locator(".git-meta").innerText(), /Object: HR\.PKG_A[\s\S]*Last DB change: 2026-12-01 08:00:00/);
    await ekran("git-sayfa-diff.png");
    await bekle(async () => /FUNCTION\s+say/.test(await secim.locator(".monaco-diff-editor .editor.modified").innerText()), { neden: "the working text" });

    // A new file shows alone.
    await satir("changes", "HR/VIEW/V_YENI.sql").click();
    await sayfa().locator('.git-secim[data-git-secim="HR/VIEW/V_YENI.sql"] .git-diff[data-diff-turu="yeni"] .monaco-editor').waitFor({ timeout: 10000 });

    // The filter narrows both sections and says how many it shows.
    await sayfa().locator(".git-filtre").fill("view");
    await bekle(async () => /CHANGES \(1\/2\)/.test(await sayfa().locator('[data-git-bolum="changes"]').innerText()), { neden: "filtered count" });
    await sayfa().locator(".git-filtre").press("Escape");
    assert.equal(await sayfa().locator(".git-filtre").inputValue(), "");
  });

  test("stage, then Commit & Push: the identity is asked once and the same commit goes to the remote", async () => {
    await satir("changes", "HR/PACKAGE/PKG_A.sql").locator(".git-satir-dugme").click();
    await satir("staged", "HR/PACKAGE/PKG_A.sql").waitFor({ timeout: 10000 });
    assert.equal(await satir("changes", "HR/PACKAGE/PKG_A.sql").count(), 0);

    await sayfa().locator(".git-commit-mesaj").fill("  PKG_A: say eklendi  ");
    await dugme("Commit & Push").click();
    assert.match(await diyalog().innerText(), /1 file\(s\) will be committed and pushed to the remote of "HR-depo"/);
    await diyalog().locator("button", { hasText: "Commit & Push" }).click();

    // The host has no Git identity: the dialog asks for one and the same commit is tried again.
    const kimlik = page.locator(".git-kimlik");
    await kimlik.waitFor({ timeout: 15000 });
    const kaydet = kimlik.locator("button", { hasText: "Save and retry" });
    assert.equal(await kaydet.isDisabled(), true);
    await kimlik.locator("input").nth(0).fill("Ayşe Yılmaz");
    await kimlik.locator("input").nth(1).fill("ayse@example.invalid");
    await ekran("git-kimlik.png");
    await kaydet.click();
    await mesajBekle(/Committed and pushed\./, "commit and push");
    assert.equal(git("-C", bare, "log", "-1", "--format=%s"), "PKG_A: say eklendi");
    assert.equal(git("-C", bare, "log", "-1", "--format=%an <%ae>"), "Ayşe Yılmaz <ayse@example.invalid>");
    assert.equal(git("-C", depo, "config", "user.name"), "Ayşe Yılmaz");
    // The untouched new file is still there, unstaged; the message box is empty again.
    await satir("changes", "HR/VIEW/V_YENI.sql").waitFor();
    assert.equal(await sayfa().locator(".git-commit-mesaj").inputValue(), "");
  });

  test("a push refused because the remote moved on offers Pull, which fast-forwards", async () => {
    await satir("changes", "HR/VIEW/V_YENI.sql").locator(".git-satir-dugme").click();
    await satir("staged", "HR/VIEW/V_YENI.sql").waitFor({ timeout: 10000 });
    await sayfa().locator(".git-commit-mesaj").fill("V_YENI");
    await dugme(/^Commit$/).click();
    await mesajBekle(/^Committed\.$/, "the commit");
    await bekle(async () => /1 commit\(s\) not pushed/.test(await sayfa().locator(".git-ustbar").innerText()), { sure: 15000, neden: "ahead by one" });
    await sayfa().locator(".git-temiz").waitFor();

    // Someone builds on that commit and pushes first.
    const baska = path.join(kok, "baska");
    git("clone", "-q", bare, baska);
    git("-C", baska, "pull", "-q", depo, "main");
    await writeFile(path.join(baska, "README.md"), "depo\nbaşkası\n");
    git("-C", baska, "commit", "-q", "-am", "başkası");
    git("-C", baska, "push", "-q", "origin", "main");

    await dugme(/^Push$/).click();
    await diyalog().locator("button", { hasText: "Push" }).click();
    const bant = sayfa().locator(".git-bant");
    await bant.waitFor({ timeout: 15000 });
    assert.match(await bant.innerText(), /The remote has commits you don't have yet — pull first, then push\./);
    await ekran("git-push-geride.png");
    await bant.locator("button", { hasText: "Pull" }).click();
    await mesajBekle(/^Pulled: /, "the pull");
    assert.equal(git("-C", depo, "rev-parse", "HEAD"), git("-C", bare, "rev-parse", "main"));
    assert.equal(await sayfa().locator(".git-bant").count(), 0);
  });

  test("Revert asks first, then the working tree is clean", async () => {
    await writeFile(path.join(depo, "README.md"), "elle bozuldu\n");
    await dugme("Refresh").click();
    const r = satir("changes", "README.md");
    await r.waitFor({ timeout: 10000 });
    await r.click();
    const secim = sayfa().locator('.git-secim[data-git-secim="README.md"]');
    await secim.locator(".monaco-diff-editor").waitFor({ timeout: 15000 });
    // A plain path is no object.
    assert.equal(await secim.locator("button", { hasText: "Open object" }).isDisabled(), true);
    await (await okunurDugme(secim.locator("button", { hasText: "Revert" }))).click();
    assert.match(await diyalog().innerText(), /README\.md[\s\S]*Discard the changes of this file/);
    assert.notEqual(git("-C", depo, "status", "--porcelain"), "");
    await ekran("git-geri-al-onay.png");
    await (await okunurDugme(diyalog().locator("button.tehlike"))).click();
    await mesajBekle(/Changes discarded/, "the revert");
    assert.equal(git("-C", depo, "status", "--porcelain"), "");
    await sayfa().locator(".git-temiz").waitFor({ timeout: 10000 });
    assert.equal(await sayfa().locator(".git-secim").count(), 0);
  });

  test("the page in the dark theme", async () => {
    await writeFile(path.join(depo, "HR/PACKAGE/PKG_A.sql"), PKG_A);
    await dugme("Refresh").click();
    await satir("changes", "HR/PACKAGE/PKG_A.sql").click();
    await sayfa().locator(".monaco-diff-editor").waitFor({ timeout: 15000 });
    await page.locator('.ustbar button[title^="Light / dark"]').click();
    await bekle(async () => (await page.evaluate(() => document.documentElement.getAttribute("data-tema"))) === "koyu", { neden: "dark theme" });
    await ekran("git-sayfa-diff-koyu.png");
    assert.deepEqual(hatalar, []);
  });

  test("a diff made anew while the last one is still being computed raises no page error", async () => {
    const secim = sayfa().locator('.git-secim[data-git-secim="HR/PACKAGE/PKG_A.sql"]');
    await secim.locator(".monaco-diff-editor").waitFor({ timeout: 15000 });
    // Each switch of the theme disposes the diff's models and makes new ones; with only a microtask between two
    // switches, the worker has answered none of the computations when their models go.
    await page.evaluate(async () => {
      const dugme = document.querySelector('.ustbar button[title^="Light / dark"]');
      for (let i = 0; i < 10; i++) {
        dugme.click();
        await Promise.resolve();
      }
    });
    // The last diff drawn: the worker, which answers in order, has answered every computation before it.
    await secim.locator(".monaco-diff-editor .line-insert, .monaco-diff-editor .line-delete").first().waitFor({ timeout: 15000 });
    assert.equal(await page.evaluate(() => document.documentElement.getAttribute("data-tema")), "koyu");
    assert.deepEqual(hatalar, []);
  });
});

describe("tracked-objects window", () => {
  test("opened from the page, it adds two objects found in the index and untracks one", async () => {
    // The connection's index holds the objects to find.
    const uret = await sayfadanCagir(page, "indeks_olustur", { seed: 3, obje: 50, kaynakliPaket: 0 });
    assert.equal(uret.ok, true, uret.p);
    const db = path.join(host.veriDizini, "indeks-HR.db");
    await copyFile(path.join(host.veriDizini, "indeks.db"), db);
    execFileSync("sqlite3", [
      db,
      [
        "INSERT INTO objects (owner, name, type, status, last_ddl_time) VALUES ('HR','TB_GIT_PAKET','PACKAGE','VALID','2026-12-01 08:00:00');",
        "INSERT INTO objects (owner, name, type, status, last_ddl_time) VALUES ('HR','TB_GIT_VIEW','VIEW','VALID','2026-12-01 08:00:00');",
        "INSERT INTO objects (owner, name, type, status, last_ddl_time) VALUES ('HR','PKG_A','PACKAGE','VALID','2026-12-01 08:00:00');",
        "INSERT INTO ad_fts(ad_fts) VALUES('rebuild');",
      ].join("\n"),
    ]);

    await sayfa().locator("button", { hasText: "Manage…" }).click();
    const adres = await bekle(() => host.pencereler.get("git-izlenen"), { sure: 10000, neden: "the tracked-objects window" });
    const w = await tarayici.baglam.newPage();
    w.on("pageerror", (e) => hatalar.push(`tracked: ${e}`));
    await w.setViewportSize({ width: 820, height: 640 });
    await w.goto(adres);
    const kok = w.locator('[data-gorunum="git-izlenen"]');
    await kok.locator('[data-izlenen="HR.PACKAGE.PKG_A"]').waitFor({ timeout: 15000 });

    await kok.locator("button", { hasText: "+ Add objects" }).click();
    const d = w.locator(".git-izlenen-ekle");
    await d.locator("input[type=search]").fill("tb_git");
    await d.locator('[data-sonuc="HR.VIEW.TB_GIT_VIEW"]').waitFor({ timeout: 10000 });
    // Grouped by type, the package group first.
    assert.deepEqual(await d.locator(".git-bolum-baslik").allInnerTexts(), ["PACKAGE (1)", "VIEW (1)"]);
    await d.locator('[data-sonuc="HR.PACKAGE.TB_GIT_PAKET"] input').check();
    await d.locator('[data-sonuc="HR.VIEW.TB_GIT_VIEW"] input').check();
    // An object already tracked cannot be picked again.
    await d.locator("input[type=search]").fill("pkg_a");
    await d.locator('[data-sonuc="HR.PACKAGE.PKG_A"]').waitFor({ timeout: 10000 });
    assert.equal(await d.locator('[data-sonuc="HR.PACKAGE.PKG_A"] input').isDisabled(), true);
    assert.match(await d.locator('[data-sonuc="HR.PACKAGE.PKG_A"]').innerText(), /already tracked/);
    await d.locator("input[type=search]").fill("tb_git");
    await d.locator('[data-sonuc="HR.VIEW.TB_GIT_VIEW"]').waitFor({ timeout: 10000 });
    await ekran("git-izlenen-ekle.png", w);
    await d.locator("button", { hasText: "Track objects (2)" }).click();
    await kok.locator('[data-izlenen="HR.VIEW.TB_GIT_VIEW"]').waitFor({ timeout: 10000 });
    assert.equal(await w.locator(".git-izlenen-ekle").count(), 0);

    const kayit = async () =>
      JSON.parse(await readFile(path.join(host.veriDizini, "git_projeler.json"), "utf8"))[0].tracked_objects.map((t) => `${t.tip}:${t.ad}`);
    assert.deepEqual(await kayit(), ["PACKAGE:PKG_A", "PACKAGE:TB_GIT_PAKET", "VIEW:TB_GIT_VIEW"]);

    await kok.locator('[data-izlenen="HR.PACKAGE.TB_GIT_PAKET"] button', { hasText: "Stop tracking" }).click();
    await bekle(async () => (await kok.locator('[data-izlenen="HR.PACKAGE.TB_GIT_PAKET"]').count()) === 0, { neden: "the untracked row" });
    assert.deepEqual(await kayit(), ["PACKAGE:PKG_A", "VIEW:TB_GIT_VIEW"]);
    await ekran("git-izlenen.png", w);

    // The main window hears of it: the page's summary counts the view.
    await bekle(async () => /Tracked Objects \(2\)[\s\S]*VIEW/.test(await sayfa().locator(".git-izlenen-ozet").innerText()), { sure: 10000, neden: "the page's tracked summary" });
    await w.close();
    assert.deepEqual(hatalar, []);
  });
});

describe("Git folder panel", () => {
  const panel = () => page.locator('main [data-panel="git"]');
  const dugum = (yol) => panel().locator(`[data-git-p-yol="${yol}"]`);
  async function menuSec(yol, oge) {
    await dugum(yol).click({ button: "right" });
    await page.locator(`.git-p-menu [data-menu="${oge}"]`).click();
  }
  async function menuSecim(id) {
    const r = await fetch(`${host.taban}_kabuk/menu-sec?id=${encodeURIComponent(id)}`, { method: "POST" });
    assert.equal(r.status, 204, `${id}: ${await r.text()}`);
  }

  before(async () => {
    // Back to the light theme for these shots, and a tree with changes of each kind.
    await page.locator('.ustbar button[title^="Light / dark"]').click();
    await writeFile(path.join(depo, ".gitignore"), "build/\n");
    await mkdir(path.join(depo, "build"), { recursive: true });
    await writeFile(path.join(depo, "build/cikti.log"), "x\n");
    await mkdir(path.join(depo, "HR/PACKAGE BODY"), { recursive: true });
    await writeFile(path.join(depo, "HR/PACKAGE BODY/PKG_A.sql"), "CREATE OR REPLACE PACKAGE BODY PKG_A AS\n  PROCEDURE calis IS BEGIN NULL; END;\nEND PKG_A;\n");
    await writeFile(path.join(depo, "HR/VIEW/V_YENI.sql"), "CREATE OR REPLACE VIEW V_YENI AS SELECT 2 AS x FROM dual;\n");
  });

  test("opened from the menu: status colours, folders badged, files open in the editor", async () => {
    await menuSecim("panel-git");
    await dugum("HR").waitFor({ timeout: 15000 });
    assert.match(await panel().locator(".git-p-kok").innerText(), /HR-depo/);
    assert.equal(await dugum(".gitignore").getAttribute("data-git-p-durum"), "yeni");
    assert.equal(await dugum("build").getAttribute("data-git-p-durum"), "yoksayilan");
    assert.equal(await dugum("HR").getAttribute("data-git-p-durum"), "degisti");
    await dugum("HR").click();
    await dugum("HR/VIEW").click();
    await dugum("HR/VIEW/V_YENI.sql").waitFor();
    assert.equal(await dugum("HR/VIEW/V_YENI.sql").getAttribute("data-git-p-durum"), "degisti");
    assert.equal(await dugum("HR/PACKAGE BODY").getAttribute("data-git-p-durum"), "degisti");
    await dugum("HR/VIEW/V_YENI.sql").click();
    await bekle(async () => /SELECT 2 AS x/.test((await page.evaluate(() => window.__aktifEditor?.getValue())) ?? ""), { sure: 15000, neden: "the file in the editor" });
    await ekran("git-panel-klasor.png");

    // Keys: Left goes to the parent, then closes it; Right opens it again; Down moves to the file.
    const secili = () => panel().locator('[role="treeitem"][aria-selected="true"]').getAttribute("data-git-p-yol");
    await panel().locator(".git-panel-liste").focus();
    await page.keyboard.press("ArrowLeft");
    assert.equal(await secili(), "HR/VIEW");
    await page.keyboard.press("ArrowLeft");
    await bekle(async () => (await dugum("HR/VIEW/V_YENI.sql").count()) === 0, { neden: "the folder closed" });
    await page.keyboard.press("ArrowRight");
    await dugum("HR/VIEW/V_YENI.sql").waitFor();
    await page.keyboard.press("ArrowDown");
    assert.equal(await secili(), "HR/VIEW/V_YENI.sql");
  });

  test("a filter switches to the flat list; the type view groups by extension", async () => {
    await panel().locator(".git-filtre").fill("pkg");
    await bekle(async () => (await panel().locator("[data-git-p-yol]").count()) === 2, { neden: "the filtered list" });
    assert.deepEqual(await panel().locator("[data-git-p-yol] .git-satir-alt").allInnerTexts(), ["HR/PACKAGE BODY", "HR/PACKAGE"]);
    await panel().locator(".git-filtre").fill("yok-boyle-dosya");
    await panel().locator(".git-bos-satir", { hasText: "No file matches" }).waitFor();
    await panel().locator(".git-filtre").press("Escape");
    await panel().locator("button", { hasText: "By type" }).click();
    await panel().locator(".git-p-grup", { hasText: "PL/SQL" }).click();
    await dugum("HR/PACKAGE BODY/PKG_A.sql").waitFor();
    assert.match(await panel().innerText(), /PL\/SQL\s*3[\s\S]*Other\s*3/);
    assert.equal(await page.evaluate(() => localStorage.getItem("gitpanel-gorunum")), "tur");
    await ekran("git-panel-tur.png");
    await panel().locator("button", { hasText: "Folders" }).click();
    await dugum("HR").waitFor();
  });

  test("create, rename and delete go to the disk; a name with a slash is refused first", async () => {
    await menuSec("HR/VIEW", "gitpanel.yeni-dosya");
    const d = page.locator(".git-ad-diyalogu");
    assert.match(await d.innerText(), /HR\/VIEW\//);
    await d.locator("input").fill("V_IKI.sql");
    await d.locator("input").press("Enter");
    await dugum("HR/VIEW/V_IKI.sql").waitFor({ timeout: 10000 });
    await readFile(path.join(depo, "HR/VIEW/V_IKI.sql"), "utf8");

    await menuSec("HR/VIEW/V_IKI.sql", "gitpanel.adlandir");
    assert.equal(await d.locator("input").inputValue(), "V_IKI.sql");
    await d.locator("input").fill("a/b");
    await d.locator("input").press("Enter");
    await mesajBekle(/Enter a name without "\/"/, "the refused name");
    assert.equal(await d.count(), 1);
    await d.locator("input").fill("V_UC.sql");
    await d.locator("input").press("Enter");
    await dugum("HR/VIEW/V_UC.sql").waitFor({ timeout: 10000 });
    await readFile(path.join(depo, "HR/VIEW/V_UC.sql"), "utf8");
    await assert.rejects(readFile(path.join(depo, "HR/VIEW/V_IKI.sql")));

    await menuSec("HR/VIEW/V_UC.sql", "ortak.sil");
    await ekran("git-dosya-sil-onay.png");
    await (await okunurDugme(diyalog().locator("button.tehlike"))).click();
    await mesajBekle(/1 item\(s\) deleted/, "the delete");
    await assert.rejects(readFile(path.join(depo, "HR/VIEW/V_UC.sql")));
    assert.equal(await dugum("HR/VIEW/V_UC.sql").count(), 0);
  });

  test("staging a folder stages each changed file under it; diff and history dialogs", async () => {
    await menuSec("HR", "gitpanel.git-ekle");
    // The package is changed too (the dark-theme step put its old text back); the ignored folder is not taken.
    await mesajBekle(/3 file\(s\) staged/, "the folder staged");
    const staged = git("-C", depo, "diff", "--cached", "--name-only").split("\n").sort();
    assert.deepEqual(staged, ["HR/PACKAGE BODY/PKG_A.sql", "HR/PACKAGE/PKG_A.sql", "HR/VIEW/V_YENI.sql"]);

    await menuSec("HR/VIEW/V_YENI.sql", "gitpanel.git-diff");
    const dd = page.locator(".git-genis-diyalog");
    await dd.locator(".monaco-diff-editor").waitFor({ timeout: 15000 });
    assert.match(await dd.locator("h2").innerText(), /Diff — HR\/VIEW\/V_YENI\.sql/);
    await dd.locator("button", { hasText: "Close" }).click();

    await dugum("HR/PACKAGE").click();
    await menuSec("HR/PACKAGE/PKG_A.sql", "gitpanel.git-gecmis");
    await dd.locator("table.git-gecmis tr").first().waitFor({ timeout: 10000 });
    const satirlar = await dd.locator("table.git-gecmis tr").allInnerTexts();
    assert.equal(satirlar.length, 2);
    assert.match(satirlar[0], /^[0-9a-f]{8}\s[\s\S]*Ayşe Yılmaz\s+PKG_A: say eklendi/);
    await ekran("git-panel-gecmis.png");
    await dd.locator("button", { hasText: "Close" }).click();
  });

  test("Deploy changed files… opens a worksheet with the script, nothing run", async () => {
    await panel().locator('button[title="Deploy changed files…"]').click();
    const dd = page.locator(".git-genis-diyalog");
    assert.match(await dd.innerText(), /Changed files to deploy to —[\s\S]*HR\/PACKAGE BODY\/PKG_A\.sql[\s\S]*HR\/VIEW\/V_YENI\.sql/);
    await dd.locator("button", { hasText: "Deploy selected" }).click();
    // Without an active connection the panel says so and opens nothing.
    await mesajBekle(/Connect first/, "the missing connection");
  });

  test("Show in Git folder from an editor tab reveals the file", async () => {
    await panel().locator('button[title="Collapse all"]').click();
    assert.equal(await dugum("HR/VIEW/V_YENI.sql").count(), 0);
    await page.locator('.sekme-listesi [role=tab]', { hasText: "V_YENI.sql" }).click({ button: "right" });
    await page.locator('.sekme-menusu [role=menuitem]', { hasText: "Show in Git folder" }).click();
    await bekle(async () => (await dugum("HR/VIEW/V_YENI.sql").getAttribute("aria-selected")) === "true", { neden: "the revealed file" });
    assert.deepEqual(hatalar, []);
  });
});
