import { describe, expect, it } from "vitest";
import {
  DEBUG_ADIM_EYLEMLERI,
  KISAYOL_EYLEMLERI,
  MENU_KISAYOL_ESLESMESI,
  hizlandiriciMetni,
  kisayolGorunumu,
  kisayolHaritasi,
  menuHizlandiricilari,
} from "./harita";

describe("kisayolHaritasi", () => {
  it("takes the run keys from the profile; any other profile name is the program's own", () => {
    const durumlar: [string, string, string, string][] = [
      ["plsqldev", "f8", "shift+f8", "shift+f10"],
      ["tallowbracken", "f9", "f5", "f10"],
      ["baska", "f9", "f5", "f10"],
    ];
    for (const [profil, statement, script, plan] of durumlar) {
      const h = kisayolHaritasi(profil, {}, "Linux x86_64");
      expect([h.statement, h.script, h.plan], profil).toEqual([statement, script, plan]);
    }
  });

  it("applies an override in lower case, keeps the key for an empty one and ignores unknown actions", () => {
    const h = kisayolHaritasi("plsqldev", { statement: "CMD+E", script: "", yokBoyle: "cmd+k", plan: 7 }, "Linux");
    expect(h.statement).toBe("cmd+e");
    expect(h.script).toBe("shift+f8");
    expect(h.plan).toBe("shift+f10");
    expect(Object.hasOwn(h, "yokBoyle")).toBe(false);
    expect(menuHizlandiricilari(h)["calistir-statement"]).toBe("CmdOrCtrl+E");
  });

  it("gives the debugger's step keys by platform", () => {
    const mac = kisayolHaritasi("tallowbracken", {}, "MacIntel");
    const linux = kisayolHaritasi("tallowbracken", {}, "Linux x86_64");
    const adimlar = (h: typeof mac) => DEBUG_ADIM_EYLEMLERI.map((e) => h[e]);
    expect(adimlar(mac)).toEqual(["f9", "f8", "f7", "shift+f8", "shift+f5"]);
    expect(adimlar(linux)).toEqual(["f8", "f10", "f11", "shift+f11", "shift+f5"]);
    expect(KISAYOL_EYLEMLERI).toHaveLength(30);
    expect(Object.keys(linux).sort()).toEqual(KISAYOL_EYLEMLERI.map((e) => e.eylem).sort());
  });
});

describe("accelerator and display texts", () => {
  it("writes combinations as the native menu reads them", () => {
    const durumlar: [string, string][] = [
      ["cmd+shift+t", "CmdOrCtrl+Shift+T"],
      ["shift+alt+f", "Shift+Alt+F"],
      ["cmd+[", "CmdOrCtrl+["],
      ["f2", "F2"],
      ["shift+f10", "Shift+F10"],
      ["cmd+,", "CmdOrCtrl+,"],
      ["alt+arrowleft", "Alt+Arrowleft"],
      ["cmd++", "CmdOrCtrl++"],
      ["", ""],
    ];
    for (const [kombo, metin] of durumlar) expect(hizlandiriciMetni(kombo), kombo).toBe(metin);
  });

  it("pushes every row of the menu table, an action without a key as the empty text", () => {
    const h = menuHizlandiricilari(kisayolHaritasi("tallowbracken", {}, "Linux"));
    expect(Object.keys(h)).toHaveLength(MENU_KISAYOL_ESLESMESI.length);
    expect(h["hata-bildir"]).toBe("");
    expect(h["editor-buyut"]).toBe("CmdOrCtrl+Shift+M");
    expect(h["calistir-statement"]).toBe("F9");
    expect(h["degistir"]).toBeUndefined();  // its key is not the menu item's
  });

  it("shows combinations in the platform's words", () => {
    expect(kisayolGorunumu("cmd+shift+t", "MacIntel")).toBe("⌘⇧T");
    expect(kisayolGorunumu("cmd+shift+t", "Linux x86_64")).toBe("Ctrl+Shift+T");
    expect(kisayolGorunumu("shift+alt+f", "Linux x86_64")).toBe("Shift+Alt+F");
  });
});
