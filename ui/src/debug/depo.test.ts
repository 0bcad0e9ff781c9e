import { describe, expect, it, vi } from "vitest";
import { SURUCU } from "../hata/surucu-test-ortami";
import { breakpointlariOku, varlikSorgulari, type Breakpoint } from "./breakpoints";
import { gorunenDegiskenler } from "./gorunen-degiskenler";
import { DebugDeposu, durakEkle, DURAK_SINIRI, type DebugCagrilari, type DurakRaporu } from "./depo";

const US = "\u001f";

function bellekDepo(bozuk = false): Storage {
  const m = new Map<string, string>();
  return {
    getItem: (k) => m.get(k) ?? null,
    setItem: (k, v) => {
      if (bozuk) throw new Error("QuotaExceededError");
      m.set(k, v);
    },
    removeItem: (k) => void m.delete(k),
    clear: () => m.clear(),
    key: () => null,
    get length() {
      return m.size;
    },
  };
}

// A call that the test answers by hand, to see what is out while it is out.
function elle<T = unknown>() {
  let coz!: (x: T) => void;
  let red!: (e: unknown) => void;
  const p = new Promise<T>((a, b) => {
    coz = a;
    red = b;
  });
  return { p, coz, red };
}

const durdu = (satir: number, ad: string | null = "PKG") => ({
  durum: "Durdu",
  konum: { owner: ad ? "HR" : null, ad, namespace: 2, satir, derinlik: 1, sebepAdi: "breakpoint" },
});

function kur(ek: Partial<DebugCagrilari> = {}, depo: Storage = bellekDepo(), simdi: () => number = Date.now) {
  const cagri: DebugCagrilari = {
    yetenek: vi.fn(async () => ({ dbmsDebug: true, debugConnectSession: true, eksikler: [] })),
    baslat: vi.fn(async () => durdu(5)),
    adim: vi.fn(async () => durdu(6)),
    yigin: vi.fn(async () => [{ no: 1, program: "HR.PKG", satir: 5 }]),
    degerler: vi.fn(async (_b: string, adlar: readonly string[]) => adlar.map((a) => [a, "1", 0])),
    degerAta: vi.fn(async () => null),
    cikti: vi.fn(async () => []),
    durdur: vi.fn(async () => null),
    hepsiniDurdur: vi.fn(async () => 0),
    geriDerle: vi.fn(async () => []),
    bpEkle: vi.fn(async () => ({ no: 41 })),
    bpSil: vi.fn(async () => null),
    rapor: vi.fn(async (_b: string, _sql: string) => [{ OWNER: "HR", OBJECT_TYPE: "PACKAGE BODY", OBJECT_NAME: "PKG" }]),
    tanimBul: vi.fn(async () => [{ owner: "HR", tip: "PACKAGE BODY", ad: "PKG" }]),
    kaynakGetir: vi.fn(async () => ({ icerik: "" })),
    ...ek,
  };
  const mesajlar: string[] = [];
  const cikti: string[] = [];
  const d = new DebugDeposu(cagri, { mesaj: (m) => mesajlar.push(m), ciktiEkle: (s) => cikti.push(...s), kaynakAc: () => {} }, depo, simdi);
  return { d, cagri, mesajlar, cikti };
}

const istek = { blok: "begin hr.pkg.p; end;", ilkSatirdaDur: true, zamanAsimiSn: 60, otomatik: false, wsId: 1, derlemeOnayi: [], derlemeRed: [] };

describe("visible variables at a stop", () => {
  const kaynak = [
    "CREATE OR REPLACE PACKAGE BODY pkg AS", //  1
    "  PROCEDURE p(a_id IN NUMBER, b_ad VARCHAR2 DEFAULT nvl(x, 1)) IS", //  2
    "    v_sayac NUMBER := 0; -- counts", //  3
    "    /* c_gizli NUMBER; */ c_sabit CONSTANT NUMBER := 1;", //  4
    "    CURSOR c IS SELECT 1 FROM dual;", //  5
    "  BEGIN", //  6
    "    FOR i IN 1..3 LOOP", //  7
    "      NULL;", //  8
    "    END LOOP;", //  9
    "    FOR j IN 1..3 LOOP", // 10
    "      v_sayac := v_sayac + j;", // 11
    "    END LOOP;", // 12
    "  END p;", // 13
    "END pkg;", // 14
  ].join("\n");
  it.each([
    ["inside the second loop: parameters, declarations, the open loop's variable", 11, ["a_id", "b_ad", "v_sayac", "c_sabit", "j"]],
    ["after both loops closed: no loop variable", 13, ["a_id", "b_ad", "v_sayac", "c_sabit"]],
    ["inside the first loop", 8, ["a_id", "b_ad", "v_sayac", "c_sabit", "i"]],
    ["on the header line: only the parameters", 2, ["a_id", "b_ad"]],
  ])("%s", (_ad, satir, beklenen) => {
    expect(gorunenDegiskenler(kaynak, satir)).toEqual(beklenen);
  });
  it("an anonymous block reads from DECLARE; a commented-out declaration and a declaration below the stop are not read", () => {
    const blok = ["DECLARE", "  x NUMBER := 1; -- y NUMBER", "  /* z DATE; */", "BEGIN", "  x := 2;", "END;"].join("\n");
    expect(gorunenDegiskenler(blok, 5)).toEqual(["x"]);
    expect(gorunenDegiskenler("BEGIN\n  NULL;\nEND;", 2)).toEqual([]);
    expect(gorunenDegiskenler(blok, 99)).toEqual(["x"]);
  });
});

describe("breakpoint storage and the existence check", () => {
  it("a stored value that is not JSON, or not a list, starts an empty list; bad entries are dropped", () => {
    expect(breakpointlariOku("{nope")).toEqual([]);
    expect(breakpointlariOku('{"a":1}')).toEqual([]);
    expect(breakpointlariOku('[{"ad":"p","satir":"3"},{"owner":"hr","tip":"package body","ad":"pkg","satir":3,"kosul":" x > 1 "}]')).toEqual([
      { owner: "HR", tip: "PACKAGE BODY", ad: "PKG", satir: 3, etkin: true, kosul: "x > 1" },
    ]);
  });
  it("quotes names with their single quotes doubled, and batches 300 units a query", () => {
    const [sql] = varlikSorgulari([{ owner: "O'NEIL", tip: "PROCEDURE", ad: "P", satir: 1 }]);
    expect(sql).toContain("IN (('O''NEIL', 'PROCEDURE', 'P'))");
    const cok: Breakpoint[] = Array.from({ length: 301 }, (_, i) => ({ owner: "HR", tip: "PROCEDURE", ad: `P${i}`, satir: 1 }));
    cok.push({ owner: "HR", tip: "PROCEDURE", ad: "P0", satir: 9 });
    const sorgular = varlikSorgulari(cok);
    expect(sorgular).toHaveLength(2);
    expect(sorgular[1]!.match(/\('/g)).toHaveLength(1);
  });
  it("storage that cannot be written keeps the change in memory", () => {
    const { d } = kur({}, bellekDepo(true));
    d.degistir("hr", "package body", "pkg", 4, "HR");
    expect(d.satirlar("HR", "PACKAGE BODY", "PKG", "HR")).toEqual([{ satir: 4, etkin: true, kosul: "", kararsiz: false }]);
  });
  it("a list written survives a new store on the same storage", () => {
    const depo = bellekDepo();
    kur({}, depo).d.degistir("HR", "PACKAGE BODY", "PKG", 4, null);
    expect(kur({}, depo).d.satirlar("HR", "PACKAGE BODY", "PKG", "ANY")).toEqual([{ satir: 4, etkin: true, kosul: "", kararsiz: false }]);
  });
});

describe("breakpoints and a live run", () => {
  it("toggling a line twice during a run adds it to the run and then removes it by its number", async () => {
    const { d, cagri } = kur();
    await d.baslat("HR", istek);
    d.degistir("HR", "PACKAGE BODY", "PKG", 12, "HR");
    await vi.waitFor(() => expect(cagri.bpEkle).toHaveBeenCalledTimes(1));
    await vi.waitFor(() => expect(d.breakpointNumarasi(d.anlik().breakpoints[0]!)).toBe(41));
    d.degistir("HR", "PACKAGE BODY", "PKG", 12, "HR");
    expect(cagri.bpSil).toHaveBeenCalledWith("HR", 41);
    expect(d.anlik().breakpoints).toEqual([]);
  });
  it("a changed condition removes the breakpoint from the run and adds it again, trimmed", async () => {
    const { d, cagri } = kur({ baslat: vi.fn(async () => ({ ...durdu(5), breakpointNolari: [7, null] })) });
    d.degistir("HR", "PACKAGE BODY", "PKG", 7, "HR");
    d.degistir("HR", "PACKAGE BODY", "PKG", 8, "HR");
    await d.baslat("HR", istek);
    // The numbers are the ones the start reply names, not their places in the list.
    expect(d.breakpointNumarasi(d.anlik().breakpoints[0]!)).toBe(7);
    expect(d.breakpointNumarasi(d.anlik().breakpoints[1]!)).toBeUndefined();
    d.duzelt(d.anlik().breakpoints[0]!, { kosul: "  v_sayac > 4 " });
    expect(cagri.bpSil).toHaveBeenCalledWith("HR", 7);
    expect(cagri.bpEkle).toHaveBeenCalledWith("HR", expect.objectContaining({ kosul: "v_sayac > 4", satir: 7 }));
  });
  it("the start sends the enabled breakpoints of existing units and reports the dropped ones", async () => {
    const { d, cagri, mesajlar } = kur({ rapor: vi.fn(async () => [{ OWNER: "HR", OBJECT_TYPE: "PACKAGE BODY", OBJECT_NAME: "PKG" }]) });
    d.degistir("HR", "PACKAGE BODY", "PKG", 7, "HR");
    d.degistir("HR", "PACKAGE BODY", "GONE", 3, "HR");
    d.degistir("HR", "PACKAGE BODY", "PKG", 9, "HR");
    d.duzelt(d.anlik().breakpoints[2]!, { etkin: false });
    d.degistir("X", "PROCEDURE", "ANY", 2, null);
    await d.baslat("HR", istek);
    const giden = (cagri.baslat as ReturnType<typeof vi.fn>).mock.calls[0]![1] as { breakpoints: Breakpoint[] };
    expect(giden.breakpoints.map((b) => `${b.ad}:${b.satir}`)).toEqual(["PKG:7", "ANY:2"]);
    expect(mesajlar).toContain("Debug: 1 breakpoint(s) skipped: unit not found (HR.GONE)");
  });
});

describe("the run", () => {
  it("three quick step presses while running send one later step with the last mode", async () => {
    const adimlar: ReturnType<typeof elle>[] = [];
    const { d, cagri } = kur({
      adim: vi.fn(() => {
        const e = elle();
        adimlar.push(e);
        return e.p;
      }),
    });
    await d.baslat("HR", istek);
    const ilk = d.adim("atla");
    expect(d.anlik().oturum?.mesgul).toBe(true);
    await d.adim("atla");
    await d.adim("gir");
    await d.adim("cik");
    expect(cagri.adim).toHaveBeenCalledTimes(1);
    adimlar[0]!.coz(durdu(8));
    await vi.waitFor(() => expect(cagri.adim).toHaveBeenCalledTimes(2));
    expect((cagri.adim as ReturnType<typeof vi.fn>).mock.calls[1]?.slice(0, 2)).toEqual(["HR", "cik"]);
    adimlar[1]!.coz({ durum: "Bitti", hata: null, sureMs: 1500 });
    await ilk;
    await vi.waitFor(() => expect(d.anlik().oturum).toBeNull());
  });
  it("a start while a run is live fails with the running text and calls nothing", async () => {
    const { d, cagri } = kur();
    await d.baslat("HR", istek);
    await expect(d.baslat("HR", istek)).rejects.toThrow("A debug session is still running");
    expect(cagri.baslat).toHaveBeenCalledTimes(1);
  });
  it("the end brings the output, the message and the compile-back offer of the approved units", async () => {
    const birim = { owner: "HR", ad: "PKG", tip: "PACKAGE BODY", plsqlDebug: false, opt: 2 };
    const zaten = { owner: "HR", ad: "OK", tip: "PROCEDURE", plsqlDebug: true, opt: 1 };
    const { d, mesajlar, cikti } = kur({ baslat: vi.fn(async () => ({ durum: "Bitti", hata: null, sureMs: 2300 })), cikti: vi.fn(async () => ["merhaba"]) });
    await d.baslat("HR", { ...istek, derlemeOnayi: [birim, zaten] });
    expect(cikti).toEqual(["merhaba"]);
    expect(mesajlar).toContain("Debug: finished (2.3 s)");
    expect(d.anlik().geriDerle).toEqual({ baglanti: "HR", birimler: [birim] });
  });
  it("a start failure with a DERLENEN payload leaves an offer that survives a failed compile-back", async () => {
    const birim = { owner: "HR", ad: "PKG", tip: "PACKAGE BODY", plsqlDebug: false, opt: 2 };
    const { d, mesajlar } = kur({
      baslat: vi.fn(async () => {
        throw new Error(`ORA-04068: state discarded${US}DERLENEN${JSON.stringify([birim])}`);
      }),
      geriDerle: vi.fn(async () => {
        throw new Error(SURUCU.koptu);
      }),
    });
    await expect(d.baslat("HR", istek)).rejects.toThrow(/^ORA-04068: state discarded$/);
    expect(d.anlik().oturum).toBeNull();
    expect(d.anlik().geriDerle?.birimler).toEqual([birim]);
    await d.geriDerle();
    expect(d.anlik().geriDerle?.birimler).toEqual([birim]);
    expect(mesajlar.at(-1)).toMatch(/^Recompiling with previous settings failed: NJS-500: connection to Oracle Database was closed or broken/);
  });
  it("a compile-back that fails for one unit keeps only that unit on offer; a clean one clears it", async () => {
    const pkg = { owner: "HR", ad: "PKG", tip: "PACKAGE BODY", plsqlDebug: false, opt: 2 };
    const proc = { owner: "HR", ad: "P2", tip: "PROCEDURE", plsqlDebug: false, opt: 2 };
    const geriDerle = vi.fn(async () => ["HR.P2: ORA-04021: timeout occurred while waiting to lock object"]);
    const { d, mesajlar } = kur({ baslat: vi.fn(async () => ({ durum: "Bitti", hata: null, sureMs: 10 })), geriDerle });
    await d.baslat("HR", { ...istek, derlemeOnayi: [pkg, proc] });
    await d.geriDerle();
    expect(d.anlik().geriDerle).toEqual({ baglanti: "HR", birimler: [proc] });
    expect(mesajlar.at(-1)).toBe("Recompiling with previous settings failed: HR.P2: ORA-04021: timeout occurred while waiting to lock object");
    geriDerle.mockImplementation(async () => []);
    await d.geriDerle();
    expect(geriDerle).toHaveBeenLastCalledWith("HR", [proc]);
    expect(d.anlik().geriDerle).toBeNull();
    expect(mesajlar.at(-1)).toBe("1 unit(s) recompiled with their previous settings");
  });
  it("a DERLEME payload reaches the caller as the units to approve", async () => {
    const birim = { owner: "HR", ad: "PKG", tip: "PACKAGE BODY", plsqlDebug: false, opt: 2 };
    const { d } = kur({
      baslat: vi.fn(async () => {
        throw new Error(`units need compiling${US}DERLEME${JSON.stringify([birim])}`);
      }),
    });
    await expect(d.baslat("HR", istek)).rejects.toMatchObject({ derleme: [birim] });
  });
  it("stop ends the run with the stopped message", async () => {
    const { d, cagri, mesajlar } = kur();
    await d.baslat("HR", istek);
    await d.durdur();
    expect(cagri.durdur).toHaveBeenCalledWith("HR");
    expect(d.anlik().oturum).toBeNull();
    expect(mesajlar.at(-1)).toMatch(/^Debug: stopped \(/);
  });
  it("watches are read first; an expression is marked, and watches carry over to the next run", async () => {
    const { d } = kur({
      degerler: vi.fn(async (_b: string, adlar: readonly string[]) => adlar.map((a) => (a === "A+1" ? [a, "", -1] : a === "V" ? [a, "", 32] : [a, "", 3]))),
    });
    await d.baslat("HR", istek);
    d.izlemeEkle("a+1");
    d.izlemeEkle("v");
    d.izlemeEkle(" V ");
    await vi.waitFor(() => expect(d.anlik().oturum?.degiskenler.map((r) => [r.ad, r.deger, r.neden ?? null])).toEqual([
      ["A+1", "hata -1", "ifade"],
      ["V", "NULL", null],
    ]));
    await d.durdur();
    await d.baslat("HR", istek);
    expect(d.anlik().oturum?.izlemeler).toEqual(["a+1", "v"]);
  });
});

describe("the stop report", () => {
  it("the 5001st stop is counted but not listed; the end row still is", () => {
    let r: DurakRaporu | null = { baglanti: "HR", wsId: 1, baslangic: 0, duraklar: [], atlanan: 0, bitti: false, hata: null };
    for (let i = 0; i < DURAK_SINIRI + 1; i++) r = durakEkle(r, { owner: "HR", ad: "PKG", namespace: 2, satir: 3, sureMs: 2 });
    r = durakEkle(r, { owner: "", ad: "", namespace: 0, satir: 0, sureMs: 5, bitis: true });
    expect(r!.duraklar).toHaveLength(DURAK_SINIRI + 1);
    expect(r!.atlanan).toBe(1);
    expect(r!.duraklar.at(-1)).toMatchObject({ bitis: true, sira: DURAK_SINIRI + 2, toplamMs: DURAK_SINIRI * 2 + 5 });
  });
  it("an automatic run continues on its own, records each stop and ignores manual steps", async () => {
    const cevaplar = [durdu(9), { durum: "Bitti", hata: null, sureMs: 40 }];
    const { d, cagri } = kur({ adim: vi.fn(async () => cevaplar.shift()) });
    await d.baslat("HR", { ...istek, otomatik: true });
    await vi.waitFor(() => expect(d.anlik().oturum).toBeNull());
    expect((cagri.adim as ReturnType<typeof vi.fn>).mock.calls.map((c) => c[1])).toEqual(["devam", "devam"]);
    expect(d.anlik().durakRaporu?.duraklar.map((r) => (r.bitis ? "son" : r.satir))).toEqual([5, 9, "son"]);
    expect(d.anlik().durakRaporu?.bitti).toBe(true);
    expect((cagri.baslat as ReturnType<typeof vi.fn>).mock.calls[0]![1]).toMatchObject({ ilkSatirdaDur: false });
  });
  it("each row takes the time of the call that reached it; the end row the last step's, not the run's total", async () => {
    let saat = 1000;
    const cevaplar: [number, unknown][] = [
      [30, durdu(9)],
      [7, { durum: "Bitti", hata: null, sureMs: 5000 }],
    ];
    const { d, mesajlar } = kur(
      {
        baslat: vi.fn(async () => {
          saat += 100;
          return durdu(5);
        }),
        adim: vi.fn(async () => {
          const [ms, c] = cevaplar.shift()!;
          saat += ms;
          return c;
        }),
      },
      bellekDepo(),
      () => saat,
    );
    await d.baslat("HR", { ...istek, otomatik: true });
    await vi.waitFor(() => expect(d.anlik().oturum).toBeNull());
    expect(d.anlik().durakRaporu?.duraklar.map((r) => [r.sureMs, r.toplamMs])).toEqual([
      [100, 100],
      [30, 130],
      [7, 137],
    ]);
    expect(mesajlar).toContain("Debug: finished (5.0 s)");
  });
});

describe("one round trip per step, undecidable conditions, records from before", () => {
  const govde = "PACKAGE BODY pkg AS\n  PROCEDURE p(a_id IN NUMBER) IS\n    v_x NUMBER;\n  BEGIN\n    v_x := 1;\n    v_x := 2;\n  END;\nEND;";
  it("a step sends the stop's names and takes the stack and values from its own answer", async () => {
    const { d, cagri } = kur({
      kaynakGetir: vi.fn(async () => ({ icerik: govde })),
      adim: vi.fn(async (_b: string, _m: string, adlar?: readonly string[]) => ({
        ...durdu(6),
        yigin: [{ no: 1, program: "HR.PKG", satir: 6 }],
        degerler: (adlar ?? []).map((a) => [a, "2", 0]),
      })),
    });
    await d.baslat("HR", istek);
    await vi.waitFor(() => expect(d.anlik().oturum?.mesgul).toBe(false));
    const okumalar = (cagri.yigin as ReturnType<typeof vi.fn>).mock.calls.length + (cagri.degerler as ReturnType<typeof vi.fn>).mock.calls.length;
    await d.adim("atla");
    const adim = (cagri.adim as ReturnType<typeof vi.fn>).mock.calls[0]!;
    expect(adim.slice(0, 2)).toEqual(["HR", "atla"]);
    expect(adim[2]).toEqual(["A_ID", "V_X"]);
    // Nothing more was read after the step: its answer carried both panels.
    expect((cagri.yigin as ReturnType<typeof vi.fn>).mock.calls.length + (cagri.degerler as ReturnType<typeof vi.fn>).mock.calls.length).toBe(okumalar);
    expect(d.anlik().oturum?.yigin).toEqual([{ no: 1, program: "HR.PKG", satir: 6 }]);
    expect(d.anlik().oturum?.degiskenler.map((v) => [v.ad, v.deger])).toEqual([["A_ID", "2"], ["V_X", "2"]]);
  });
  it("a condition the debugger cannot decide is marked at once and told once when first met", async () => {
    const kosulDenetle = vi.fn(async (k: string) => !k.includes("MOD("));
    const kararsiz = { ...durdu(5), konum: { ...durdu(5).konum, sebep: 3, breakpoint: 1, kosulKararsiz: true } };
    const { d, mesajlar } = kur({ kosulDenetle, baslat: vi.fn(async () => ({ ...kararsiz, breakpointNolari: [1] })), adim: vi.fn(async () => kararsiz) });
    d.degistir("HR", "PACKAGE BODY", "PKG", 5, "HR");
    d.duzelt(d.anlik().breakpoints[0]!, { kosul: "MOD(i, 2) = 0" });
    d.degistir("HR", "PACKAGE BODY", "PKG", 9, "HR");
    d.duzelt(d.anlik().breakpoints[1]!, { kosul: "i BETWEEN 2 AND 3" });
    await vi.waitFor(() => expect(d.anlik().kararsizKosullar).toEqual({ "MOD(i, 2) = 0": true }));
    expect(d.satirlar("HR", "PACKAGE BODY", "PKG", "HR").map((s) => s.kararsiz)).toEqual([true, false]);
    await d.baslat("HR", istek);
    await vi.waitFor(() => expect(d.anlik().oturum?.mesgul).toBe(false));
    await d.adim("devam");
    await vi.waitFor(() => expect(d.anlik().oturum?.mesgul).toBe(false));
    const bildirim = mesajlar.filter((m) => m.includes("cannot be evaluated"));
    expect(bildirim).toHaveLength(1);
    expect(bildirim[0]).toContain("MOD(i, 2) = 0");
  });
  it("units left compiled for debug by an earlier program are offered at start; an end told by the core ends the run", async () => {
    const birim = { owner: "HR", ad: "PKG", tip: "PACKAGE BODY", plsqlDebug: false, opt: 2 };
    const { d, mesajlar } = kur({ derlenenler: vi.fn(async () => [{ baglanti: "HR", birimler: [birim] }]) });
    await d.sahipsizleriDurdur();
    expect(d.anlik().geriDerle).toEqual({ baglanti: "HR", birimler: [birim] });
    await d.baslat("HR", istek);
    await vi.waitFor(() => expect(d.anlik().oturum?.mesgul).toBe(false));
    d.disaridanBitti("HR", { durum: "Bitti", hata: "the sidecar stopped during the debug run", sureMs: 10 });
    await vi.waitFor(() => expect(d.anlik().oturum).toBeNull());
    expect(mesajlar.at(-1)).toContain("the sidecar stopped during the debug run");
  });
});
