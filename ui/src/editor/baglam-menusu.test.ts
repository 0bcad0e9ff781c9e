import { describe, expect, it } from "vitest";
import { menuOgeleri, type MenuOgesi, type MenuSecenekleri } from "./baglam-menusu";

const temel: MenuSecenekleri = {
  duzenlenebilir: true,
  calistirMenusu: true,
  arkaPlan: undefined,
  tanimGit: true,
  testEt: true,
  kisayol: (e) => `<${e}>`,
  sabit: (g) => g,
  tikIpucu: "⌘click",
};

const ozet = (s: MenuSecenekleri) => menuOgeleri(s).map((o) => (o.tur === "ayirici" ? "—" : o.kimlik));

describe("the editor's context menu", () => {
  it("lists every item of an editable editor with run items, in order", () => {
    expect(ozet(temel)).toEqual([
      "calistir", "script", "plan", "—", "tanim-git", "bicimlendir", "test-et", "yer-imi", "yorum-satir",
      "yorum-blok", "—", "bul", "degistir", "—", "kes", "kopyala", "yapistir", "tumunu-sec",
    ]);
  });

  it("offers only what reads the text in a read-only editor", () => {
    expect(ozet({ ...temel, duzenlenebilir: false })).toEqual([
      "tanim-git", "test-et", "yer-imi", "—", "bul", "—", "kopyala", "tumunu-sec",
    ]);
    expect(ozet({ ...temel, duzenlenebilir: false, tanimGit: false, testEt: false })).toEqual([
      "yer-imi", "—", "bul", "—", "kopyala", "tumunu-sec",
    ]);
  });

  it("shows background run only when the view has it, disabled with its reason when it cannot run now", () => {
    const oge = (s: MenuSecenekleri) =>
      menuOgeleri(s).find((o): o is Extract<MenuOgesi, { tur: "oge" }> => o.tur === "oge" && o.kimlik === "arka-plan");
    expect(oge(temel)).toBeUndefined();
    expect(oge({ ...temel, arkaPlan: () => {} })).toBeDefined();
    expect(oge({ ...temel, arkaPlan: () => {} })?.devreDisi).toBeFalsy();
    expect(oge({ ...temel, arkaPlan: null, arkaPlanNeden: "busy" })).toMatchObject({ devreDisi: true, ipucu: "busy" });
  });

  it("labels items with the shortcut map's keys and the fixed ones", () => {
    const ogeler = menuOgeleri(temel).filter((o) => o.tur === "oge");
    const kisayol = Object.fromEntries(ogeler.map((o) => [o.kimlik, o.kisayol]));
    expect(kisayol).toMatchObject({
      calistir: "<statement>", bicimlendir: "<bicimlendir>", "yer-imi": "<yerImi>", degistir: "<degistir>",
      "yorum-satir": "⌘/", "yorum-blok": "⇧⌥A", "tanim-git": "⌘click",
    });
    expect(ogeler.every((o) => o.anahtar === `editor.${o.kimlik}`)).toBe(true);
  });
});
