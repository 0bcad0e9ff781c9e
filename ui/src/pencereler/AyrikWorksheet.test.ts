import { describe, expect, it } from "vitest";
import { eylemTablosu } from "../worksheet/AyrikWorksheetGorunumu";
import { AYRIK_EYLEMLER } from "./AyrikWorksheet";

// The items the detached window keeps for itself (and does not pass on to main) must each be run somewhere.
const PENCERENIN_KENDISI = new Set(["sekme-kapat", "ws-ayir", "alt-panel"]);

describe("detached worksheet actions", () => {
  it("every action the window keeps is run by the window or by its worksheet", () => {
    const tablo = eylemTablosu(() => {});
    const eksik = [...AYRIK_EYLEMLER].filter((id) => !PENCERENIN_KENDISI.has(id) && !(id in tablo));
    expect(eksik).toEqual([]);
  });

  it("an action the worksheet does not offer answers false; bookmarks without any say so", () => {
    const mesajlar: string[] = [];
    const tablo = eylemTablosu((m) => mesajlar.push(m));
    const w = {} as NonNullable<Window["__aktifWorksheet"]>;
    expect(tablo.gecmis!(w)).toBe(false);
    expect(tablo.plan!(w)).toBe(false);
    window.__aktifEditor = null;
    expect(tablo["satira-git"]!(w)).toBe(false);
    window.__aktifYerImi = null;
    expect(tablo["yer-imi"]!(w)).toBe(false);
    const yapilan: string[] = [];
    window.__aktifYerImi = {
      degistir: () => yapilan.push("degistir"),
      sonraki: () => yapilan.push("sonraki"),
      onceki: () => yapilan.push("onceki"),
      satirlar: () => [],
      tumunuTemizle: () => {},
    };
    tablo["yer-imi"]!(w);
    tablo["yer-imi-sonraki"]!(w);
    expect(yapilan).toEqual(["degistir"]);
    expect(mesajlar).toHaveLength(1);
    window.__aktifYerImi = null;
  });
});
