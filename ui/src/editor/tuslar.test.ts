// The editor's key decision without an editor: which presses end here and which go on to the editor's own
// bindings, and that a press runs one action only.
import { describe, expect, it, vi } from "vitest";
import { kombinasyonMetni, type KisayolBaglantisi } from "./kisayol-baglantisi";
import { tusIsle, type TusOrtami } from "./tuslar";

function ortam(o: { islendi?: boolean; ozel?: readonly string[]; calisan?: readonly string[]; sablon?: boolean } = {}) {
  const yapilan: string[] = [];
  const kisayollar: KisayolBaglantisi = {
    calistir: (k) => {
      yapilan.push(`calistir:${k}`);
      return (o.calisan ?? []).includes(k);
    },
    islendiMi: () => !!o.islendi,
    harita: () => ({ yerImi: "cmd+f2", yerImiSonraki: "f2", yerImiOnceki: "shift+f2" }),
    kombinasyon: kombinasyonMetni,
    gorunum: (k) => k,
  };
  const t: TusOrtami = {
    kisayollar,
    ozelKombolar: () => [...(o.ozel ?? [])],
    oneriyiKapat: () => yapilan.push("oneri-kapat"),
    yorumSatiri: () => yapilan.push("yorum"),
    sablonAc: () => {
      yapilan.push("sablon");
      return !!o.sablon;
    },
    yerImi: {
      degistir: () => yapilan.push("yer-imi"),
      sonraki: () => yapilan.push("yer-imi-sonraki"),
      onceki: () => yapilan.push("yer-imi-onceki"),
    },
  };
  return { t, yapilan };
}

const tus = (key: string, e: Partial<KeyboardEventInit> = {}) => new KeyboardEvent("keydown", { key, ...e });

describe("the editor's keys", () => {
  it.each([
    ["Ctrl+/ comments the line", tus("/", { ctrlKey: true }), {}, true, ["yorum"]],
    ["the slash key by its code on a layout where it types another sign", tus("7", { ctrlKey: true, code: "Slash" }), {}, true, ["yorum"]],
    ["Ctrl+Shift+/ is not the comment key (it types ?)", tus("?", { ctrlKey: true, shiftKey: true, code: "Slash" }), {}, false, []],
    ["a bookmark key toggles the cursor's bookmark", tus("F2", { ctrlKey: true }), {}, true, ["yer-imi"]],
    ["the next bookmark key", tus("F2"), {}, true, ["yer-imi-sonraki"]],
    ["the previous bookmark key", tus("F2", { shiftKey: true }), {}, true, ["yer-imi-onceki"]],
    ["Tab expands a snippet's name", tus("Tab"), { sablon: true }, true, ["sablon"]],
    ["Tab without a snippet name goes on to the editor", tus("Tab"), {}, false, ["sablon"]],
    ["Shift+Tab never expands", tus("Tab", { shiftKey: true }), { sablon: true }, false, []],
    ["a custom key the window's shortcuts ran ends here, the completion list closed", tus("k", { ctrlKey: true, altKey: true }), { ozel: ["cmd+alt+k"], calisan: ["cmd+alt+k"] }, true, ["oneri-kapat", "calistir:cmd+alt+k"]],
    ["a custom key no shortcut ran goes on", tus("k", { ctrlKey: true, altKey: true }), { ozel: ["cmd+alt+k"] }, false, ["oneri-kapat", "calistir:cmd+alt+k"]],
    ["a plain letter goes on untouched", tus("a"), {}, false, []],
  ] as const)("%s", (_, olay, secenek, islendi, yapilan) => {
    const o = ortam(secenek);
    expect(tusIsle(olay, o.t)).toBe(islendi);
    expect(o.yapilan).toEqual(yapilan);
  });

  it("a press the window's shortcuts already ran does nothing more, even when it is a bookmark or comment key", () => {
    for (const olay of [tus("/", { ctrlKey: true }), tus("F2"), tus("Tab")]) {
      const o = ortam({ islendi: true, sablon: true });
      const sablon = vi.spyOn(o.t, "sablonAc");
      expect(tusIsle(olay, o.t)).toBe(true);
      expect(o.yapilan).toEqual([]);
      expect(sablon).not.toHaveBeenCalled();
    }
  });
});
