import { describe, expect, it, vi } from "vitest";
import { BaslatDenetcisi, hizliTuslarsiz, zamanAsimi, type DebugIstegi } from "./baslat";
import type { DebugDeposu } from "./depo";

const birim = { owner: "HR", ad: "PKG", tip: "PACKAGE BODY", plsqlDebug: false, opt: 2 };

function kur(yetenek: unknown, baslat: (...a: unknown[]) => Promise<void>) {
  const mesajlar: string[] = [];
  const depo = {
    anlik: () => ({ oturum: null, yetenekler: yetenek ? { HR: yetenek } : {} }),
    yetenekGetir: vi.fn(async () => null),
    otomatikSecimi: false,
    baslat: vi.fn(baslat),
    mesajVer: (m: string) => mesajlar.push(m),
  } as unknown as DebugDeposu;
  const hazirla = vi.fn(async () => null);
  const birak = vi.fn(async () => null);
  const b = new BaslatDenetcisi(() => depo, hazirla, birak);
  const istek = (ek: Partial<DebugIstegi> = {}): DebugIstegi => ({
    baglanti: "HR",
    acik: true,
    prod: false,
    wsId: 3,
    metin: "  begin hr.pkg.p; end;  ",
    secim: null,
    kosuyor: false,
    ayriPencere: false,
    mesaj: (m) => mesajlar.push(m),
    ...ek,
  });
  return { b, depo, hazirla, birak, mesajlar, istek };
}

const var_ = { dbmsDebug: true, debugConnectSession: true, eksikler: [] };

describe("the start form's rules", () => {
  it.each([
    ["", 60],
    ["0", 60],
    ["abc", 60],
    ["3", 5],
    ["30", 30],
    ["3600", 60],
  ])("time-out %j is taken as %d", (girdi, beklenen) => expect(zamanAsimi(girdi)).toBe(beklenen));

  it.each([
    ["without capability", { dbmsDebug: false, debugConnectSession: true, eksikler: ["DEBUG CONNECT SESSION"] }, {}, "Debugging is unavailable on this database: DEBUG CONNECT SESSION"],
    ["without capability, nothing named", { dbmsDebug: true, debugConnectSession: false, eksikler: [] }, {}, "Debugging is unavailable on this database: DBMS_DEBUG"],
    ["without a connection", var_, { baglanti: null }, "Pick a connection for this worksheet first"],
    ["with the connection closed", var_, { acik: false }, "Pick a connection for this worksheet first"],
  ])("%s the reason is said and nothing is sent", (_ad, yetenek, ek, mesaj) => {
    const { b, depo, hazirla, mesajlar, istek } = kur(yetenek, async () => {});
    b.iste(istek(ek as Partial<DebugIstegi>));
    expect(mesajlar).toHaveLength(1);
    expect(mesajlar[0]).toContain(mesaj);
    expect(b.anlik().form).toBeNull();
    expect(hazirla).not.toHaveBeenCalled();
    expect(depo.baslat).not.toHaveBeenCalled();
  });

  it("the form opens with the trimmed block and prepares; closing it releases the preparation", () => {
    const { b, hazirla, birak, istek } = kur(var_, async () => {});
    b.iste(istek());
    expect(b.anlik().form?.degerler).toMatchObject({ blok: "begin hr.pkg.p; end;", ilkSatirdaDur: true, zamanAsimiSn: "60" });
    expect(hazirla).toHaveBeenCalledWith("HR");
    b.kapat();
    expect(birak).toHaveBeenCalledWith("HR");
  });

  it("a DERLEME rejection opens the approval; confirming with every unit unticked starts with all refused", async () => {
    const { b, depo, birak, istek } = kur(var_, async () => {
      throw Object.assign(new Error("needs compiling"), { derleme: [birim] });
    });
    b.iste(istek());
    const degerler = b.anlik().form!.degerler;
    await b.baslat(degerler);
    expect(b.anlik().onay?.birimler).toEqual([birim]);
    expect(birak).not.toHaveBeenCalled();
    (depo.baslat as ReturnType<typeof vi.fn>).mockImplementation(async () => {});
    await b.baslat(degerler, [], [birim]);
    expect((depo.baslat as ReturnType<typeof vi.fn>).mock.calls[1]![1]).toMatchObject({ derlemeOnayi: [], derlemeRed: [birim] });
    expect(b.anlik().onay).toBeNull();
    expect(birak).not.toHaveBeenCalled();
  });
});

describe("run keys and the native menu", () => {
  it("the accelerators that would take a run key are emptied, the rest kept", () => {
    expect(hizliTuslarsiz({ plan: "F10", "calistir-statement": "F9", debug: "Ctrl+Shift+F9" }, ["f8", "f10", "f11", "shift+f11", "shift+f5"])).toEqual({
      plan: "",
      "calistir-statement": "F9",
      debug: "Ctrl+Shift+F9",
    });
  });
});

describe("the start's binds", () => {
  it("asks the worksheet's bind dialog for the block as edited and sends the values; a cancel sends nothing", async () => {
    const { b, depo, birak, mesajlar, istek } = kur(var_, async () => {});
    const bindSor = vi.fn(async (blok: string): Promise<Record<string, string | number>> => (blok.includes(":p_id") ? { p_id: 7, p_pct: "12.5" } : {}));
    b.iste(istek({ metin: "begin hr.pkg.test(:p_id, :p_pct); end;", bindSor }));
    const degerler = b.anlik().form!.degerler;
    await b.baslat(degerler);
    expect(bindSor).toHaveBeenCalledWith("begin hr.pkg.test(:p_id, :p_pct); end;");
    expect((depo.baslat as ReturnType<typeof vi.fn>).mock.calls[0]![1]).toMatchObject({ bindler: { p_id: 7, p_pct: "12.5" } });

    const iptal = vi.fn(async () => null);
    b.iste(istek({ metin: "begin hr.pkg.test(:p_id); end;", bindSor: iptal }));
    await b.baslat(b.anlik().form!.degerler);
    expect((depo.baslat as ReturnType<typeof vi.fn>).mock.calls).toHaveLength(1);
    expect(mesajlar.at(-1)).toBe("Debug not started: the bind values were not given");
    expect(birak).toHaveBeenCalled();
    expect(b.anlik().basliyor).toBe(false);
  });
});
