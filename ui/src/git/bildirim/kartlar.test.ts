import { describe, expect, it } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../../ayarlar";
import { commitPushVar, kartCommitPlani, olayiIsle, olayOku, otomatikSonucu, type DegisiklikOlayi, type OtomatikAdim } from "./kartlar";

ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });

const A = { owner: "HR", tip: "PACKAGE", ad: "A" };
const B = { owner: "HR", tip: "VIEW", ad: "B" };
const adim = (a: Partial<OtomatikAdim>): OtomatikAdim => ({ stage_edilen: [], commit: null, push_edildi: false, hata_asama: null, hata: null, ...a });
const olay = (o: Partial<DegisiklikOlayi>): DegisiklikOlayi => ({ proje: "hr", objeler: [A], toplam: 1, bildirim: true, otomatik: null, ...o });

describe("the automatic step's text", () => {
  it.each([
    { a: adim({ hata_asama: "commit", hata: "baska-staged:3" }), metin: "Not committed: 3 other file(s) are already staged — commit or unstage them first", hata: true },
    { a: adim({ hata_asama: "push", hata: "remote-yok", commit: "0123456789abcdef" }), metin: "Not pushed: the project has no remote", hata: true },
    { a: adim({ hata_asama: "push", hata: "git-e-kimlik: 401" }), metin: expect.stringMatching(/^Push failed: Authentication was rejected/), hata: true },
    { a: adim({ hata_asama: "commit", hata: "index locked" }), metin: "Commit failed: index locked", hata: true },
    { a: adim({ hata_asama: "stage", hata: "no such file" }), metin: "Staging failed: no such file", hata: true },
    { a: adim({ hata_asama: null, hata: "odd" }), metin: "Staging failed: odd", hata: true },
    { a: adim({ commit: "0123456789abcdef", push_edildi: true }), metin: "Committed and pushed 0123456", hata: false },
    { a: adim({ commit: "fedcba9876543210" }), metin: "Committed fedcba9", hata: false },
    { a: adim({ stage_edilen: ["HR/PACKAGE/A.sql", "HR/VIEW/B.sql"] }), metin: "2 file(s) staged", hata: false },
  ])("$metin", ({ a, metin, hata }) => {
    expect(otomatikSonucu(a)).toMatchObject({ metin, hata });
  });

  it("reads the event with defaults for missing members", () => {
    expect(olayOku({ proje_id: "hr", degisen_objeler: [{ owner: "HR", tip: 1 }], otomatik: { commit: "abc", push_edildi: 1 } })).toEqual({
      proje: "hr",
      objeler: [{ owner: "HR", tip: "", ad: "" }],
      toplam: 1,
      bildirim: true,
      otomatik: { stage_edilen: [], commit: "abc", push_edildi: false, hata_asama: null, hata: null },
    });
    expect(olayOku({ degisen_objeler: [] })).toBeNull();
  });
});

describe("the change cards", () => {
  it("merges a second event of the project into its card: the union of objects, the total, a new timer", () => {
    const ilk = olayiIsle([], olay({}), 1);
    expect(ilk.mesaj).toBeNull();
    const ikinci = olayiIsle(ilk.kartlar, olay({ objeler: [B, A], toplam: 2 }), 2);
    expect(ikinci.kartlar).toHaveLength(1);
    expect(ikinci.kartlar[0]).toMatchObject({ id: 1, objeler: [A, B], toplam: 2, surum: 1 });
    // Another project gets its own card.
    expect(olayiIsle(ikinci.kartlar, olay({ proje: "fin" }), 3).kartlar.map((k) => k.proje)).toEqual(["hr", "fin"]);
  });

  it("keeps a failed push on the card when a later event succeeds, and takes a later failure", () => {
    const hatali = olayiIsle([], olay({ otomatik: adim({ hata_asama: "push", hata: "remote-yok", commit: "1234567890" }) }), 1);
    const sonra = olayiIsle(hatali.kartlar, olay({ objeler: [B], otomatik: adim({ commit: "abcdef0123" }) }), 2);
    expect(sonra.kartlar[0]!.otomatik).toMatchObject({ hata: true, metin: "Not pushed: the project has no remote" });
    expect(sonra.mesaj).toBe("Git (hr): Committed abcdef0");
    const basarili = olayiIsle([], olay({ otomatik: adim({ commit: "abcdef0123" }) }), 1);
    const bozuk = olayiIsle(basarili.kartlar, olay({ otomatik: adim({ hata_asama: "stage", hata: "x" }) }), 2);
    expect(bozuk.kartlar[0]!.otomatik?.hata).toBe(true);
  });

  it("gives a message and no card when the project does not notify, unless a step failed", () => {
    const r = olayiIsle([], olay({ bildirim: false, otomatik: adim({ commit: "0123456789" }) }), 1);
    expect(r).toEqual({ kartlar: [], mesaj: "Git (hr): Committed 0123456", hata: false });
    expect(olayiIsle([], olay({ bildirim: false }), 1)).toEqual({ kartlar: [], mesaj: null, hata: false });
    expect(olayiIsle([], olay({ bildirim: false, otomatik: adim({ hata_asama: "push", hata: "remote-yok" }) }), 1).kartlar).toHaveLength(1);
  });

  it("offers commit and push only to a project that commits and pushes, when the card did not commit", () => {
    const kart = olayiIsle([], olay({ otomatik: adim({ stage_edilen: ["HR/PACKAGE/A.sql"] }) }), 1).kartlar[0]!;
    const oto = { otomatik_commit: true, otomatik_push: true };
    expect(commitPushVar(kart, oto)).toBe(true);
    expect(commitPushVar(kart, { otomatik_commit: true })).toBe(false);
    expect(commitPushVar({ ...kart, otomatik: { metin: "", hata: false, commitEdildi: true } }, oto)).toBe(false);
  });

  it("commits only the card's own files that the working tree lists, and counts what the user staged besides", () => {
    const kart = olayiIsle([], olay({ objeler: [A, B, A], toplam: 3 }), 1).kartlar[0]!;
    const durum = (yol: string, staged = false) => ({ yol, durum: "degisti" as const, staged });
    expect(kartCommitPlani(kart, [durum("HR/VIEW/B.sql"), durum("notes.txt"), durum("HR/PACKAGE/OTHER.sql")])).toEqual({
      yollar: ["HR/VIEW/B.sql"],
      baskaStaged: 0,
    });
    expect(kartCommitPlani(kart, [durum("HR/VIEW/B.sql", true), durum("notes.txt", true)])).toEqual({ yollar: ["HR/VIEW/B.sql"], baskaStaged: 1 });
    expect(kartCommitPlani(kart, [durum("notes.txt")])).toEqual({ yollar: [], baskaStaged: 0 });
  });
});
