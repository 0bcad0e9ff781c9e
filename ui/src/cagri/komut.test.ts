import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { bolgeAdliMi, cagriDurumunuSifirla, dilAyarla, komutCagir } from "./komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk } from "./sahte-kabuk";

let kabuk: SahteKabuk;

beforeEach(() => {
  cagriDurumunuSifirla();
  kabuk = sahteKabukKur();
});
afterEach(() => {
  vi.useRealTimers();
  sahteKabukKaldir();
});

describe("komutCagir", () => {
  it("resolves with the core's result and rejects with its error text unchanged", async () => {
    kabuk.yanitlayici = (cmd) => {
      if (cmd === "kotu") throw "Command kotu not found";
      return { tamam: true };
    };
    await expect(komutCagir("iyi", { a: 1 })).resolves.toEqual({ tamam: true });
    await expect(komutCagir("kotu")).rejects.toBe("Command kotu not found");
    expect(kabuk.komutlar().map((g) => [g.cmd, g.args])).toEqual([
      ["iyi", { a: 1 }],
      ["kotu", null],
    ]);
  });
});

describe("time-zone region marks", () => {
  const satirlar = () => [{ T: 1 }, { T: 2 }, { T: 3 }, { T: 4 }, { T: 5 }];

  it.each([
    ["a pair marks its cell", [[1, "T"]], [[1, "T"]]],
    ["a row past the end marks nothing", [[7, "T"]], []],
    ["an element that is not an array is skipped", ["1,T", 3, null], []],
    ["an element without a column name is skipped", [[1]], []],
    [
      "a bad index is skipped, the good pair beside it still counts",
      [
        ["x", "T"],
        [-1, "T"],
        [2, "T"],
      ],
      [[2, "T"]],
    ],
    [
      "two columns of one row",
      [
        [0, "A"],
        [0, "B"],
      ],
      [
        [0, "A"],
        [0, "B"],
      ],
    ],
  ])("%s", async (_, bolgeAdli, isaretli) => {
    kabuk.yanitlayici = () => ({ satirlar: satirlar(), bolgeAdli });
    const sonuc = (await komutCagir("ws_calistir")) as { satirlar: Record<string, unknown>[] };
    const bulunan = sonuc.satirlar.flatMap((s, i) =>
      ["T", "A", "B"].filter((k) => bolgeAdliMi(s, k)).map((k) => [i, k]),
    );
    expect(bulunan).toEqual(isaretli);
  });

  it("leaves a result alone unless both lists are arrays", async () => {
    kabuk.yanitlayici = () => ({ satirlar: { 0: {} }, bolgeAdli: [[0, "T"]] });
    const sonuc = (await komutCagir("x")) as { satirlar: Record<string, unknown> };
    expect(bolgeAdliMi(sonuc.satirlar[0], "T")).toBe(false);
  });

  it("keeps the marks hidden: a copy loses them, JSON and the column list never show them", async () => {
    kabuk.yanitlayici = () => ({ satirlar: [{ T: "2024-01-01" }], bolgeAdli: [[0, "T"]] });
    const {
      satirlar: [satir],
    } = (await komutCagir("x")) as { satirlar: Record<string, unknown>[] };
    expect(bolgeAdliMi(satir, "T")).toBe(true);
    expect(Object.keys(satir!)).toEqual(["T"]);
    expect(JSON.stringify(satir)).toBe('{"T":"2024-01-01"}');
    expect(bolgeAdliMi({ ...satir }, "T")).toBe(false);
  });

  it.each([[null], [undefined], ["x"], [5], [[]], [{}]])("answers false for a row that is not marked (%j)", (satir) => {
    expect(bolgeAdliMi(satir, "T")).toBe(false);
  });
});

describe("language gate", () => {
  // dil_ayarla answers only when the test says so; everything else at once.
  function dilBekletir() {
    const bekleyen: ((ok: boolean) => void)[] = [];
    kabuk.yanitlayici = (cmd) =>
      cmd === "dil_ayarla"
        ? new Promise((coz, reddet) => bekleyen.push((ok) => (ok ? coz(null) : reddet("dil hatasi"))))
        : "ok";
    return bekleyen;
  }
  const gonderilen = () => kabuk.komutlar().map((g) => g.cmd);

  it("holds other commands until dil_ayarla settles", async () => {
    vi.useFakeTimers();
    const bekleyen = dilBekletir();
    const dil = dilAyarla("tr");
    const diger = komutCagir("baglanti_listesi");
    await vi.advanceTimersByTimeAsync(1000);
    expect(gonderilen()).toEqual(["dil_ayarla"]);
    bekleyen[0]!(false);
    await expect(dil).rejects.toBe("dil hatasi");
    await expect(diger).resolves.toBe("ok");
    expect(gonderilen()).toEqual(["dil_ayarla", "baglanti_listesi"]);
  });

  it("lets them go after 2 s when dil_ayarla hangs, and never holds dil_ayarla itself", async () => {
    vi.useFakeTimers();
    dilBekletir();
    void dilAyarla("tr");
    const diger = komutCagir("baglanti_listesi");
    await vi.advanceTimersByTimeAsync(1000);
    void dilAyarla("en");
    await vi.advanceTimersByTimeAsync(0);
    expect(gonderilen()).toEqual(["dil_ayarla", "dil_ayarla"]);
    await vi.advanceTimersByTimeAsync(999);
    expect(gonderilen()).toHaveLength(2);
    // The waiting call waits for the gate it found, not for the second dil_ayarla.
    await vi.advanceTimersByTimeAsync(1);
    await expect(diger).resolves.toBe("ok");
    // A new call waits for the second gate, which ends 2 s after the second dil_ayarla.
    const sonraki = komutCagir("db_ping");
    await vi.advanceTimersByTimeAsync(999);
    expect(gonderilen()).not.toContain("db_ping");
    await vi.advanceTimersByTimeAsync(1);
    await expect(sonraki).resolves.toBe("ok");
  });

  it("is open before the first dilAyarla", async () => {
    await expect(komutCagir("db_ping")).resolves.toBeNull();
  });
});
