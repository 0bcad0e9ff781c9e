import { describe, expect, it } from "vitest";
import { temaKimligiSec, temaVerisi, type SayfaRenkleri } from "./temalar";

const bosSayfa: SayfaRenkleri = {
  dataTema: null,
  dataKoyuStil: null,
  icerik: "",
  panel: "",
  cizgi: "",
  metin: "",
  metin2: "",
  vurgu: "",
};

describe("editor theme choice", () => {
  it.each([
    ["koyu", "neon", "talbr-neon"],
    ["koyu", "monokai", "talbr-monokai"],
    ["koyu", "solarized", "talbr-solarized-koyu"],
    ["koyu", "tallowbracken", "talbr-koyu"],
    ["koyu", "bilinmeyen", "talbr-koyu"],
    ["acik", "solarized", "talbr-solarized-acik"],
    ["acik", "neon", "talbr-acik"],
    ["sistem", "monokai", "talbr-acik"],
  ])("mode %s with palette %s is %s", (mod, stil, id) => {
    expect(temaKimligiSec(mod, stil)).toBe(id);
  });
});

describe("editor theme colours", () => {
  it("keeps a theme's own accent whatever the user chose, and follows the accent otherwise", () => {
    const sayfa = { ...bosSayfa, vurgu: "#0a84ff" };
    const monokai = temaVerisi("talbr-monokai", sayfa, "mavi").colors;
    expect([monokai["editorCursor.foreground"], monokai["editorBracketMatch.border"]]).toEqual(["#fd971f", "#fd971f"]);
    const koyu = temaVerisi("talbr-koyu", sayfa, "mavi").colors;
    expect(koyu["editorCursor.foreground"]).toBe("#0a84ff");
    expect(koyu["editorBracketMatch.background"]).toBe("#0a84ff26");
    expect(koyu["editor.wordHighlightBackground"]).toBe("#0a84ff1f");
    expect(koyu["editor.findMatchBackground"]).toBe("#0a84ff66");
  });

  it.each([
    ["the page's accent", "#abc", "mor", "#aabbcc"],
    ["the page's accent without its alpha", "#11223380", "mor", "#112233"],
    ["the setting when the page has none", "", "yesil", "#30d158"],
    ["the setting when the page's is no hex colour", "rgb(1, 2, 3)", "mor", "#bf5af2"],
    ["amber for an unknown setting", "", "turuncu", "#f4b544"],
  ])("takes %s", (_, vurgu, ayar, beklenen) => {
    const c = temaVerisi("talbr-acik", { ...bosSayfa, vurgu }, ayar).colors;
    expect(c["focusBorder"]).toBe(beklenen);
    expect(c["badge.background"]).toBe(beklenen + "26");
  });

  it("spells out the page's short colours, which the editor refuses for its text", () => {
    const sayfa = { ...bosSayfa, dataTema: "koyu", dataKoyuStil: "neon", metin: "#fff", panel: "#1238" };
    const neon = temaVerisi("talbr-neon", sayfa, "amber").colors;
    expect(neon["editor.foreground"]).toBe("#ffffff");
    expect(neon["editorWidget.background"]).toBe("#11223388");
  });

  it("lends the page's colours only to the theme the page shows", () => {
    const sayfa = { ...bosSayfa, dataTema: "koyu", dataKoyuStil: "neon", icerik: " #101010", panel: "#202020", metin: "red" };
    const neon = temaVerisi("talbr-neon", sayfa, "amber").colors;
    expect(neon["editor.background"]).toBe("#101010");
    expect(neon["editor.lineHighlightBackground"]).toBe("#202020");
    expect(neon["editorWidget.background"]).toBe("#202020");
    // Not a hex colour: the palette's text stays.
    expect(neon["editor.foreground"]).toBe("#f8f8f2");
    const koyu = temaVerisi("talbr-koyu", sayfa, "amber").colors;
    expect(koyu["editor.background"]).toBe("#1e1e21");
  });

  it("has bold keywords and variables, italic comments, and the fixed colours by base", () => {
    const acik = temaVerisi("talbr-solarized-acik", bosSayfa, "amber");
    expect(acik.base).toBe("vs");
    const kural = (t: string) => acik.rules.find((r) => r.token === t);
    expect(kural("keyword")).toEqual({ token: "keyword", foreground: "5d6b00", fontStyle: "bold" });
    expect(kural("variable")?.fontStyle).toBe("bold");
    expect(kural("comment")?.fontStyle).toBe("italic");
    expect(kural("string.escape")?.foreground).toBe(kural("string")?.foreground);
    expect(acik.colors["button.foreground"]).toBe("#1d1d1f");
    expect(temaVerisi("talbr-koyu", bosSayfa, "amber").colors["button.foreground"]).toBe("#1b1b1d");
    expect(acik.colors["editorError.foreground"]).toBe("#ff453a");
  });
});
