// What a page may not do, through the browser host and the real core: messages nested too deep are refused by
// name and the host stays up; a page outside the program's windows and a worksheet window are refused the main
// window's commands, and a worksheet window cannot destroy the main window.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { hostBaslat, tarayiciAc } from "./ortam.mjs";

let host;
let tarayici;
let sayfa;

before(async () => {
  host = await hostBaslat();
  tarayici = await tarayiciAc();
  sayfa = await tarayici.baglam.newPage();
  await sayfa.goto(host.pencereler.get("main"));
  await sayfa.locator("main[data-hazir]").waitFor({ timeout: 15000 });
});

after(async () => {
  await tarayici?.kapat();
  await host?.kapat();
});

// One message sent as the window `etiket`, its body written by hand (a page's JSON.stringify cannot build a value
// a hundred thousand levels deep). `args` is the JSON text of the arguments object. Resolves with {ok, p}.
async function gonder(etiket, cmd, args) {
  return sayfa.evaluate(
    async ({ etiket, cmd, args }) => {
      const taban = window.__TALBR_KABUK__.taban.replace(/[^/]+\/_kabuk\/$/, `${etiket}/_kabuk/`);
      const istemci = "e2e" + Math.random().toString(16).slice(2);
      const akis = new EventSource(`${taban}olaylar?istemci=${istemci}`);
      try {
        await new Promise((coz) => akis.addEventListener("hazir", coz, { once: true }));
        const yanit = new Promise((coz) => akis.addEventListener("yanit", (e) => coz(JSON.parse(e.data)), { once: true }));
        const govde = `{"id":1,"cmd":${JSON.stringify(cmd)},"args":${args}}`;
        const r = await fetch(`${taban}cagri?istemci=${istemci}`, { method: "POST", body: govde });
        if (r.status !== 204) return { ok: false, p: `HTTP ${r.status}: ${await r.text()}` };
        const { ok, p } = await yanit;
        return { ok, p };
      } finally {
        akis.close();
      }
    },
    { etiket, cmd, args },
  );
}

const ic_ice = (n) => "[".repeat(n) + "]".repeat(n);

describe("deep messages", () => {
  test("a value up to 512 levels deep is taken, a deeper one refused by name, and the host stays up", async () => {
    const derinlikler = [
      [10, true],
      [512, true],
      [513, false],
      [100000, false],
    ];
    for (const [n, kabul] of derinlikler) {
      const y = await gonder("main", "plugin:event|emit", `{"event":"derin-deneme","payload":${ic_ice(n)}}`);
      if (kabul) assert.deepEqual(y, { ok: true, p: "null" }, `${n} levels`);
      else
        assert.deepEqual(
          y,
          { ok: false, p: "invalid args `payload` for command `plugin:event|emit`: a value is nested deeper than 512 levels" },
          `${n} levels`,
        );
      // The core answers the next call as before.
      assert.deepEqual(await gonder("main", "plugin:app|version", "{}"), { ok: true, p: '"0.18.8"' }, `after ${n}`);
    }
    // A program command's argument is refused the same way, before its body runs.
    assert.deepEqual(await gonder("main", "ek_pencere_ac", `{"etiket":"ayarlar","istek":${ic_ice(100000)}}`), {
      ok: false,
      p: "invalid args `istek` for command `ek_pencere_ac`: a value is nested deeper than 512 levels",
    });
    assert.equal((await host.durum()).pencereler.some((p) => p.etiket === "ayarlar"), false);
  });
});

describe("window families", () => {
  test("a page of an unknown label and a worksheet window are refused a main-only command", async () => {
    for (const etiket of ["test", "ws-1"]) {
      assert.deepEqual(await gonder(etiket, "ws_pencereleri_kapat", "{}"), {
        ok: false,
        p: "Command ws_pencereleri_kapat not allowed by ACL",
      }, etiket);
      assert.deepEqual(await gonder(etiket, "baglanti_sil", `{"ad":"PROD"}`), {
        ok: false,
        p: "Command baglanti_sil not allowed by ACL",
      }, etiket);
    }
    // What a worksheet's own view uses still works there; a page outside the program's windows gets nothing.
    assert.deepEqual(await gonder("ws-1", "dil_ayarla", `{"dil":"en"}`), { ok: true, p: "null" });
    assert.deepEqual(await gonder("test", "dil_ayarla", `{"dil":"en"}`), {
      ok: false,
      p: "Command dil_ayarla not allowed by ACL",
    });
    assert.deepEqual(await gonder("main", "ws_pencereleri_kapat", "{}"), { ok: true, p: "null" });
  });

  test("a worksheet window cannot destroy the main window", async () => {
    for (const islem of ["plugin:window|destroy", "plugin:window|close"]) {
      assert.deepEqual(await gonder("ws-1", islem, `{"label":"main"}`), {
        ok: false,
        p: `Command ${islem} not allowed by ACL on window main`,
      });
    }
    const ana = (await host.durum()).pencereler.find((p) => p.etiket === "main");
    assert.ok(ana, "the main window is still there");
    assert.deepEqual(await gonder("main", "plugin:app|version", "{}"), { ok: true, p: '"0.18.8"' });
  });
});
