// Every enabled item of the native menu, chosen as the user chooses it (through the browser host's menu), either
// does what its label says or shows the not-available text; none is silent. The walk starts from a main window
// with the welcome tab and two worksheets, Worksheet 2 active, and the bottom panel's messages in view.
import assert from "node:assert/strict";
import { mkdir } from "node:fs/promises";
import path from "node:path";
import { after, before, test } from "node:test";
import { ARTEFAKT, bekle, hostBaslat, tarayiciAc } from "./ortam.mjs";

// The UI's own answer ends here; the core's names the feature after a colon.
const YOK = "Not available in this build yet";

let tarayici;
let host = null;
let page = null;

before(async () => {
  tarayici = await tarayiciAc();
});

after(async () => {
  await page?.close();
  await tarayici?.kapat();
  await host?.kapat();
});

async function menuModeli() {
  return (await fetch(host.taban + "_kabuk/menu")).json();
}

function maddeler(menu) {
  const v = [];
  const gez = (ogeler, yol) => {
    for (const o of ogeler) {
      if (o.tur === "altmenu") gez(o.ogeler, `${yol}${o.baslik} › `);
      else if (o.tur === "madde" || o.tur === "isaret") v.push({ ...o, yol: yol + o.baslik });
    }
  };
  for (const m of menu) gez(m.ogeler, `${m.baslik} › `);
  return v;
}

async function sec(id) {
  const r = await fetch(`${host.taban}_kabuk/menu-sec?id=${encodeURIComponent(id)}`, { method: "POST" });
  assert.equal(r.status, 204, `${id}: ${await r.text()}`);
}

// What the user can see: the tabs, the left panels, the bottom panel and its messages, the worksheet's own message
// line, the status text, the theme, open dialogs; and the host's windows.
async function anlik() {
  const s = await page.evaluate(() => {
    const sekmeler = [...document.querySelectorAll('main [role="tab"].sekme')];
    return {
      sekmeler: sekmeler.map((e) => e.textContent.replace(/×$/, "").trim()),
      aktif: sekmeler.findIndex((e) => e.getAttribute("aria-selected") === "true"),
      bolmede: sekmeler.filter((e) => e.classList.contains("bolmede")).length,
      paneller: [...document.querySelectorAll("main [data-panel]")].map((e) => e.dataset.panel),
      sol: !!document.querySelector("main .solpanel-kap"),
      alt: !!document.querySelector("main .altpanel-kap"),
      mesajlar: [...document.querySelectorAll("main .alt-mesaj"), ...document.querySelectorAll("main .ws-mesaj-satiri")].map((e) => e.textContent),
      durum: document.querySelector("main .durum-metin")?.textContent ?? "",
      tema: document.documentElement.getAttribute("data-tema") ?? "",
      diyalog: document.querySelectorAll('[role="dialog"]').length,
      // The names of the dialogs on the screen (an editor's go-to-line box among them).
      diyaloglar: [...document.querySelectorAll('[role="dialog"]')].filter((e) => e.checkVisibility()).map((e) => e.getAttribute("aria-label") ?? ""),
      metin: window.__aktifEditor?.getValue() ?? null,
      buyutme: [...document.querySelectorAll("main .worksheet")].filter((e) => e.offsetParent !== null).map((e) => e.className),
    };
  });
  s.pencereler = (await host.durum()).pencereler
    .filter((p) => p.gorunur)
    .map((p) => p.etiket)
    .sort();
  return s;
}

const yeniMesaj = (o, s) => s.mesajlar.length > o.mesajlar.length || s.mesajlar.join() !== o.mesajlar.join() || s.durum !== o.durum;
const mesajVar = (s, metin) => s.mesajlar.some((m) => m.includes(metin)) || s.durum.includes(metin);
const pencereAcildi = (etiket) => (o, s) => !o.pencereler.includes(etiket) && s.pencereler.includes(etiket);
const panelDegisti = (p) => (o, s) => o.paneller.includes(p) !== s.paneller.includes(p);

// What each item's label promises, seen from the state before and after. Items not listed here (enabled later by
// the views that bring them) must at least change something the user can see.
const BEKLENEN = {
  ayarlar: pencereAcildi("ayarlar"),
  kisayollar: pencereAcildi("ayarlar"),
  "hata-bildir": pencereAcildi("hata-bildir"),
  // The browser host has no update feed of its own: the check from the menu reports why.
  "guncelle-kontrol": (o, s) => mesajVar(s, "Could not check for updates: this build has no update feed or no update key"),
  baglantilar: pencereAcildi("baglantilar"),
  // No connection: the wizard says so and offers the connection manager.
  "disa-aktar": (o, s) => mesajVar(s, "Connect to a database first") && s.pencereler.includes("baglantilar"),
  "yeni-worksheet": (o, s) => s.sekmeler.length === o.sekmeler.length + 1 && s.sekmeler[s.aktif] === "Worksheet 3",
  // The browser host has no native file dialog: the open and the save answer with the dialog's error.
  "dosya-ac": yeniMesaj,
  kaydet: yeniMesaj,
  "sekme-kapat": (o, s) => s.sekmeler.length === o.sekmeler.length - 1 && !s.sekmeler.includes(o.sekmeler[o.aktif]),
  "sekme-digerleri-kapat": (o, s) => s.sekmeler.join() === o.sekmeler[o.aktif],
  "sekme-tumu-kapat": (o, s) => !s.sekmeler.some((t) => t.startsWith("Worksheet")),
  "sekme-geri-ac": (o, s) => mesajVar(s, "No closed worksheet to reopen"),
  "sekme-bol": (o, s) => s.bolmede === o.bolmede + 1,
  "onceki-sekme": (o, s) => s.aktif === o.aktif - 1,
  "sonraki-sekme": (o, s) => s.aktif === (o.aktif + 1) % o.sekmeler.length,
  "tema-degistir": (o, s) => s.tema !== o.tema,
  "sol-panel": (o, s) => s.sol !== o.sol,
  "alt-panel": (o, s) => s.alt !== o.alt,
  "ws-ayir": (o, s) => pencereAcildi("ws-2")(o, s) && !s.sekmeler.includes("Worksheet 2"),
  git: (o, s) => s.sekmeler[s.aktif] === "Git",
  eklentiler: (o, s) => s.sekmeler[s.aktif] === "Plugins",
  "editor-buyut": (o, s) => mesajVar(s, "Editor maximised") && s.buyutme.join() === "worksheet buyut-editor",
  bicimlendir: (o, s) => s.metin !== o.metin && s.metin.startsWith("SELECT 1\nFROM dual;"),
  // The active worksheet's editor shows its go-to-line box.
  "satira-git": (o, s) => !o.diyaloglar.includes("Go to line") && s.diyaloglar.includes("Go to line"),
};
for (const p of ["baglantilar", "dba", "son", "favori", "sorgular", "worksheets", "yerimleri", "breakpoints", "isler", "git"]) {
  BEKLENEN[`panel-${p}`] = panelDegisti(p);
  BEKLENEN[`gorunum-panel-${p}`] = panelDegisti(p);
}

// Silent today for a reason outside the menu, each named here until its view does what the item says.
const BILINEN_SESSIZ = new Set([]);

const herhangiDegisim = (o, s) => JSON.stringify(o) !== JSON.stringify(s);

// A fresh host (own data folder, own page storage) with the walk's starting state.
async function baslangic() {
  await page?.close();
  await host?.kapat();
  host = await hostBaslat();
  page = await tarayici.baglam.newPage();
  sayfaOlaylari(page);
  // Each page load starts from empty storage: no restored tabs, default settings.
  await page.addInitScript(() => {
    localStorage.clear();
    sessionStorage.clear();
  });
  await yenile();
}

// What went wrong in the page since its last load (failed requests, errors, error answers), for a wait's failure
// text.
let olaylar = [];
function sayfaOlaylari(p) {
  const ekle = (x) => olaylar.length < 40 && olaylar.push(x);
  p.on("requestfailed", (r) => ekle(`request failed: ${r.url()} (${r.failure()?.errorText})`));
  p.on("response", (r) => r.status() >= 400 && ekle(`HTTP ${r.status()}: ${r.url()}`));
  p.on("pageerror", (h) => ekle(`page error: ${h.message}`));
  p.on("console", (m) => (m.type() === "error" || m.type() === "warning") && ekle(`console ${m.type()}: ${m.text().slice(0, 300)}`));
}

async function yenile() {
  olaylar = [];
  // The menu's selections reach the page once it listens to them. The bounds are as wide as the editor's below:
  // a fresh host's first page on a busy two-core machine is slow to load.
  const dinliyor = page.waitForResponse(
    (r) => r.url().includes("/_kabuk/cagri") && /"plugin:event\|listen".*"menu-secim"/.test(r.request().postData() ?? ""),
    { timeout: 60000 },
  );
  if (page.url().startsWith(host.taban)) await page.reload();
  else await page.goto(host.pencereler.get("main"));
  await page.locator("main[data-hazir]").waitFor({ timeout: 60000 });
  await dinliyor;
  for (const n of [1, 2]) {
    await page.locator("main .ustbar .yeni-worksheet").click();
    await page.locator('main [role="tab"][aria-selected="true"]', { hasText: `Worksheet ${n}` }).waitFor({ timeout: 10000 });
  }
  // The active worksheet holds a statement for the items that work on its text (once both editors are up: the
  // editor loads when the first worksheet shows one).
  const bas = Date.now();
  try {
    await page.waitForFunction(() => (window.__editorler?.size ?? 0) >= 2 && window.__aktifEditor, null, { timeout: 60000 });
  } catch (e) {
    // Say what the page showed, so that a wait that gives up on a loaded machine names its cause.
    const durum = await page
      .evaluate(() => ({
        editorler: window.__editorler?.size ?? null,
        aktif: !!window.__aktifEditor,
        monaco: document.querySelectorAll(".monaco-editor").length,
        bekleyenEditor: document.querySelectorAll('[data-testid="editor-yukleniyor"]').length,
        hataKarti: [...document.querySelectorAll('[role="alert"]')].map((e) => e.textContent.slice(0, 200)),
        sekmeler: [...document.querySelectorAll('main [role="tab"]')].map((t) => t.textContent),
        yukleniyor: [...document.querySelectorAll("main *")].filter((d) => d.childElementCount === 0 && /Loading/.test(d.textContent ?? "")).map((d) => d.textContent).slice(0, 5),
        durum: document.querySelector("main .durumcubugu")?.textContent ?? null,
      }))
      .catch((h) => `the page did not answer: ${h.message}`);
    await mkdir(ARTEFAKT, { recursive: true });
    await page.screenshot({ path: path.join(ARTEFAKT, "menu-editor-bekleme.png") }).catch(() => {});
    throw new Error(
      `the worksheets' two editors were not up ${Date.now() - bas} ms after their tabs showed: ${JSON.stringify(durum)}; the page's troubles since its load: ${JSON.stringify(olaylar)}`,
      { cause: e },
    );
  }
  await page.evaluate(() => window.__aktifEditor.setValue("select 1 from dual;"));
  await page.locator("main .altpanel-bolum", { hasText: "Messages" }).click();
  await page.locator("main .alt-mesajlar").waitFor({ timeout: 5000 });
}

test("every enabled menu item does what its label says or shows the not-available text", { timeout: 600000 }, async () => {
  await baslangic();
  const hepsi = maddeler(await menuModeli());
  // The menu is in step with the page: the items of views this build lacks are disabled.
  const etkin = (id) => hepsi.find((m) => m.id === id)?.etkin;
  await bekle(async () => !maddeler(await menuModeli()).find((m) => m.id === "yeni-table").etkin, {
    neden: "the page to disable the items of views this build lacks",
  });
  const model = maddeler(await menuModeli());
  // The new-object items wait for a connection.
  for (const id of ["yeni-table", "yeni-role"])
    assert.equal(model.find((m) => m.id === id).etkin, false, `${id} is enabled with no view or no connection behind it`);
  assert.ok(etkin("ayarlar"));

  const sessiz = [];
  const yanlis = [];
  // Quit ends the run: it goes last.
  const sira = model.filter((m) => m.etkin && m.id !== "cik").concat(model.filter((m) => m.etkin && m.id === "cik"));
  for (const m of sira) {
    if (m.id === "cik") {
      await mkdir(ARTEFAKT, { recursive: true });
      await page.screenshot({ path: path.join(ARTEFAKT, "menu-yuruyusu.png") });
      // With nothing unsaved and nothing running the page's quit flow ends the program.
      await sec("cik");
      const son = await Promise.race([
        host.bitti().then(({ kod }) => `bitti ${kod}`),
        page.locator('[role="dialog"]').waitFor({ timeout: 10000 }).then(() => "soru", () => "sessiz"),
      ]);
      assert.ok(son === "bitti 0" || son === "soru", `Quit: ${son}`);
      await host.kapat();
      host = null;
      break;
    }
    // A fresh start's page gives the menu its state after it draws: the item is chosen once the menu has it
    // enabled again, as in the walk's starting state.
    await bekle(async () => maddeler(await menuModeli()).find((x) => x.id === m.id)?.etkin, { sure: 15000, neden: `${m.yol} enabled` });
    const o = await anlik();
    await sec(m.id);
    const beklenen = BEKLENEN[m.id] ?? herhangiDegisim;
    let s = o;
    try {
      await bekle(
        async () => {
          s = await anlik();
          return beklenen(o, s) || mesajVar(s, YOK);
        },
        // An upper bound only: an item that answers at once ends the wait at once; a new window on a busy
        // two-core machine can take several seconds.
        { sure: 20000, neden: m.yol },
      );
    } catch {
      if (BILINEN_SESSIZ.has(m.id)) continue;
      (herhangiDegisim(o, s) ? yanlis : sessiz).push(`${m.yol} [${m.id}]: ${JSON.stringify(s)}`);
    }
    // Items that leave windows, dialogs, tabs or the theme changed get a fresh start; the rest leave nothing
    // that the next item depends on.
    if (s.pencereler.join() !== o.pencereler.join() || s.diyalog || s.tema !== o.tema) await baslangic();
    else if (s.sekmeler.join() !== o.sekmeler.join() || s.aktif !== o.aktif || s.bolmede !== o.bolmede || !s.alt || s.buyutme.join() !== o.buyutme.join())
      await yenile();
  }
  assert.deepEqual(sessiz, [], "silent menu items");
  assert.deepEqual(yanlis, [], "menu items that did something other than their label says");
});

test("the native menu takes the plan's key from the page's key profile: Shift+F10 by default, F10 in the Tallowbracken profile", async () => {
  const plan = async () => maddeler(await menuModeli()).find((m) => m.id === "plan")?.kisayol;
  await page?.close();
  await host?.kapat();
  // A fresh host is a new address, so the page starts with empty storage: the default profile.
  host = await hostBaslat();
  page = await tarayici.baglam.newPage();
  await page.goto(host.pencereler.get("main"));
  await page.locator("main[data-hazir]").waitFor({ timeout: 20000 });
  await bekle(async () => (await plan()) === "Shift+F10", { sure: 15000, neden: "the default profile's Shift+F10 in the native menu" });
  await page.evaluate(() => localStorage.setItem("ayarlar", JSON.stringify({ kisayolProfili: "tallowbracken" })));
  await page.reload();
  await page.locator("main[data-hazir]").waitFor({ timeout: 20000 });
  await bekle(async () => (await plan()) === "F10", { sure: 15000, neden: "the Tallowbracken profile's F10 in the native menu" });
});
