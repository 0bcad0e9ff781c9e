// The update dialog against the real core's updater and a loopback feed: the offer found at start with its notes,
// the progress of a package sent in three held chunks (40, 80, 99, then 100), Escape and the background inert while
// installing, and a package that does not match its signature refused with the error above the buttons and the
// program folder untouched. The key pair is made by minisign here.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdir, mkdtemp, readFile, readdir, rm, writeFile } from "node:fs/promises";
import http from "node:http";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { ARTEFAKT, bekle, hostBaslat, tarayiciAc } from "./ortam.mjs";

let host;
let tarayici;
let ana;
let sunucu;
let gecici;
let kurulum;
const hatalar = [];
// The package download waits here between chunks.
let bekleyenYanit = null;

const b64 = (s) => Buffer.from(s).toString("base64");

async function ekranGoruntusu(page, ad) {
  await mkdir(ARTEFAKT, { recursive: true });
  await page.screenshot({ path: path.join(ARTEFAKT, ad) });
}

before(async () => {
  gecici = await mkdtemp(path.join(tmpdir(), "talbr-e2e-guncelleme-"));
  const pub = path.join(gecici, "k.pub");
  const key = path.join(gecici, "k.key");
  execFileSync("minisign", ["-G", "-W", "-p", pub, "-s", key], { stdio: "ignore" });
  const paket = path.join(gecici, "paket.tar.gz");
  await writeFile(paket, Buffer.alloc(1000, 7));
  execFileSync("minisign", ["-S", "-s", key, "-m", paket, "-t", "tallowbracken 0.18.9"], { stdio: "ignore" });
  const imza = await readFile(paket + ".minisig", "utf8");
  // What is served differs from what was signed.
  const sunulan = Buffer.alloc(1000, 7);
  sunulan[500] = 8;

  kurulum = path.join(gecici, "program");
  await mkdir(kurulum);
  await writeFile(path.join(kurulum, "tallowbracken"), "old");

  sunucu = http.createServer((istek, yanit) => {
    if (istek.url === "/update/latest.json") {
      yanit.setHeader("Content-Type", "application/json");
      yanit.end(
        JSON.stringify({
          version: "0.18.9",
          notes: "Faster result grids\n- fixed the CSV export\n* a new dark palette\nThanks for the reports.",
          pub_date: "2026-12-01T00:00:00Z",
          platforms: {
            "linux-x86_64": { url: `http://127.0.0.1:${sunucu.address().port}/paket.tar.gz`, signature: b64(imza) },
          },
        }),
      );
    } else if (istek.url === "/paket.tar.gz") {
      yanit.setHeader("Content-Length", "1000");
      yanit.flushHeaders();
      const parcalar = [sunulan.subarray(0, 400), sunulan.subarray(400, 800), sunulan.subarray(800)];
      bekleyenYanit = {
        gonder() {
          const p = parcalar.shift();
          if (parcalar.length === 0) yanit.end(p);
          else yanit.write(p);
        },
      };
    } else {
      yanit.statusCode = 404;
      yanit.end();
    }
  });
  await new Promise((coz) => sunucu.listen(0, "127.0.0.1", coz));
  const adres = `http://127.0.0.1:${sunucu.address().port}`;

  host = await hostBaslat({
    argumanlar: [
      "--guncelleme-akisi",
      `${adres}/update/{{target}}-{{arch}}/latest.json`,
      "--guncelleme-akisi",
      `${adres}/update/latest.json`,
      "--guncelleme-anahtari",
      b64(await readFile(pub, "utf8")),
      "--guncelleme-kurulumu",
      kurulum,
    ],
  });
  tarayici = await tarayiciAc();
  ana = await tarayici.baglam.newPage();
  ana.on("pageerror", (e) => hatalar.push(`main: ${e}`));
  await ana.goto(host.pencereler.get("main"));
  await ana.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
});

after(async () => {
  await tarayici?.kapat();
  await host?.kapat();
  await new Promise((coz) => (sunucu ? sunucu.close(coz) : coz()));
  if (gecici) await rm(gecici, { recursive: true, force: true });
});

describe("the update dialog", () => {
  test("the check at start offers the newer version with its notes", async () => {
    const d = ana.getByRole("dialog", { name: "Update available: v0.18.9" });
    await d.waitFor({ timeout: 15000 });
    assert.deepEqual(await d.locator(".guncelleme-notlar > *").evaluateAll((l) => l.map((e) => e.tagName)), ["P", "UL", "P"]);
    assert.deepEqual(await d.locator("li").allInnerTexts(), ["fixed the CSV export", "a new dark palette"]);
    await ekranGoruntusu(ana, "guncelleme-teklif.png");
  });

  test("installing shows 40, 80, 99, 100, ignores Escape, and a package that fails its signature is refused", async () => {
    const d = ana.getByRole("dialog", { name: "Update available: v0.18.9" });
    await ana.evaluate(() => {
      window.__ilerleme = [];
      new MutationObserver(() => {
        const t = document.querySelector(".guncelleme-ilerleme")?.textContent;
        if (t && window.__ilerleme.at(-1) !== t) window.__ilerleme.push(t);
      }).observe(document.body, { subtree: true, childList: true, characterData: true });
    });
    await d.getByRole("button", { name: "Download and install" }).click();
    await bekle(() => bekleyenYanit, { sure: 10000, neden: "the package request" });
    bekleyenYanit.gonder();
    await d.locator(".guncelleme-ilerleme", { hasText: "Installing… 40%" }).waitFor({ timeout: 10000 });
    await ana.keyboard.press("Escape");
    await ana.mouse.click(5, 5);
    assert.equal(await d.isVisible(), true);
    assert.equal(await d.getByRole("button", { name: "Close" }).isDisabled(), true);
    await ekranGoruntusu(ana, "guncelleme-kuruluyor.png");
    bekleyenYanit.gonder();
    await d.locator(".guncelleme-ilerleme", { hasText: "Installing… 80%" }).waitFor({ timeout: 10000 });
    bekleyenYanit.gonder();

    const hata = d.getByRole("alert");
    await hata.waitFor({ timeout: 10000 });
    assert.equal(await hata.innerText(), "the update package does not match its signature; nothing was installed");
    const [hataY, dugmeY] = await Promise.all([
      hata.boundingBox().then((b) => b.y),
      d.getByRole("button", { name: "Download and install" }).boundingBox().then((b) => b.y),
    ]);
    assert.ok(hataY < dugmeY, "the error stands above the buttons");
    const ilerleme = await ana.evaluate(() => window.__ilerleme);
    assert.deepEqual(
      ilerleme.filter((t) => t !== "Installing… 0%"),
      ["Installing… 40%", "Installing… 80%", "Installing… 99%", "Installing… 100%"],
    );
    await ekranGoruntusu(ana, "guncelleme-imza-hatasi.png");

    // The installed folder is as it was, with nothing left beside it.
    assert.equal(await readFile(path.join(kurulum, "tallowbracken"), "utf8"), "old");
    assert.deepEqual((await readdir(gecici)).filter((a) => a.startsWith(".program")), []);
    assert.equal((await host.durum()).pencereler.some((p) => p.etiket === "main"), true);

    await d.getByRole("button", { name: "Later" }).click();
    await d.waitFor({ state: "detached", timeout: 5000 });
    assert.deepEqual(hatalar, []);
  });
});
