import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk } from "../cagri/sahte-kabuk";
import { onizlemeMaskesi } from "./OnizlemeKutusu";
import { ifadeleriCalistir, YarimKalanCalisma } from "./calistir";
import { OnayliIfadeDiyalogu } from "./OnayliIfadeDiyalogu";
import { UzunIslemCubugu, type UzunIslemCagrilari } from "./UzunIslemCubugu";

let kabuk: SahteKabuk;
let cevap: (cmd: string, args: Record<string, unknown>) => unknown;
beforeEach(() => {
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  cagriDurumunuSifirla();
  cevap = () => "done";
  kabuk = sahteKabukKur("main", (cmd, args) => cevap(cmd, args as Record<string, unknown>));
});
afterEach(() => {
  cleanup();
  sahteKabukKaldir();
  vi.useRealTimers();
});

const komutlar = () => kabuk.komutlar().map((c) => c.cmd);

describe("the long-operation bar", () => {
  it("asks for the DDL session's SID after 800 ms, polls every 1200 ms skipping while a poll is out, keeps vanished rows at 100 %", async () => {
    vi.useFakeTimers();
    const sidBul = vi.fn(async () => ({ sid: 77 }));
    let bitir: ((x: unknown) => void) | null = null;
    const longops = vi.fn(
      () =>
        new Promise<unknown>((c) => {
          bitir = c;
        }),
    );
    const cagri: UzunIslemCagrilari = { sidBul, longops };
    const { rerender } = render(<UzunIslemCubugu calisiyor baglanti="HR" cagri={cagri} />);
    await act(async () => vi.advanceTimersByTime(799));
    expect(sidBul).not.toHaveBeenCalled();
    await act(async () => vi.advanceTimersByTime(1));
    expect(sidBul).toHaveBeenCalledWith("HR", "HR::ddl");
    expect(longops).toHaveBeenCalledTimes(1);
    // The first poll is still out: the tick is skipped.
    await act(async () => vi.advanceTimersByTime(1200));
    expect(longops).toHaveBeenCalledTimes(1);
    await act(async () => bitir!([{ OPNAME: "Index Build", TARGET: "HR.T", YUZDE: 40, TIME_REMAINING: 12 }]));
    expect(screen.getByRole("status").textContent).toContain("Index Build — HR.T");
    expect(screen.getByRole("status").textContent).toContain("%40 · 12 s left");
    await act(async () => vi.advanceTimersByTime(1200));
    expect(longops).toHaveBeenCalledTimes(2);
    await act(async () => bitir!([]));
    expect(screen.getByRole("status").textContent).toContain("%100 · 0 s left");
    rerender(<UzunIslemCubugu calisiyor={false} baglanti="HR" cagri={cagri} />);
    expect(screen.queryByRole("status")).toBeNull();
    await act(async () => vi.advanceTimersByTime(5000));
    expect(longops).toHaveBeenCalledTimes(2);
  });

  it("shows nothing when the SID look-up fails", async () => {
    vi.useFakeTimers();
    const longops = vi.fn(async () => []);
    render(<UzunIslemCubugu calisiyor baglanti="HR" cagri={{ sidBul: async () => Promise.reject(new Error("x")), longops }} />);
    await act(async () => vi.advanceTimersByTime(5000));
    expect(longops).not.toHaveBeenCalled();
    expect(screen.queryByRole("status")).toBeNull();
  });
});

describe("the approved-statement dialog", () => {
  const ac = (p: Partial<Parameters<typeof OnayliIfadeDiyalogu>[0]> = {}) => {
    const onBitti = vi.fn();
    const onKapat = vi.fn();
    render(<OnayliIfadeDiyalogu baslik="T" sql={'ALTER USER "U" IDENTIFIED BY "Gizli1"'} baglanti="HR" prod={false} onBitti={onBitti} onKapat={onKapat} {...p} />);
    return { onBitti, onKapat, calistir: () => screen.getByRole("button", { name: "Run" }) as HTMLButtonElement };
  };

  it("masks the password in the preview, sends it whole, hands the reply on and closes", async () => {
    const { onBitti, onKapat, calistir } = ac();
    expect(document.querySelector(".onizleme-metin")!.textContent).toBe(`ALTER USER "U" IDENTIFIED BY '***'`);
    await act(async () => fireEvent.click(calistir()));
    expect(kabuk.komutlar().find((c) => c.cmd === "ddl_calistir")?.args).toEqual({ baglanti: "HR", sql: 'ALTER USER "U" IDENTIFIED BY "Gizli1"' });
    expect(onBitti).toHaveBeenCalledWith("done");
    expect(onKapat).toHaveBeenCalled();
  });

  it("on production stays off until ticked; a failure shows the card and stays open; dba kind goes through dba_eylem", async () => {
    cevap = (cmd) => {
      if (cmd === "dba_eylem") throw "ORA-01031: insufficient privileges";
      return null;
    };
    const { onKapat, calistir } = ac({ prod: true, tur: "dba", sql: "BEGIN x; END;" });
    expect(calistir().disabled).toBe(true);
    fireEvent.click(screen.getByLabelText(/PRODUCTION/));
    expect(calistir().disabled).toBe(false);
    await act(async () => fireEvent.click(calistir()));
    expect(komutlar()).toContain("dba_eylem");
    expect(document.querySelector(".hata-karti")).not.toBeNull();
    expect(onKapat).not.toHaveBeenCalled();
  });

  it("without a connection says so; a blank input keeps Run off", async () => {
    const onDegis = vi.fn();
    const { calistir } = ac({ baglanti: null, girdi: { etiket: "New name", deger: " ", onDegis } });
    expect(calistir().disabled).toBe(true);
    cleanup();
    const b = ac({ baglanti: null });
    await act(async () => fireEvent.click(b.calistir()));
    expect(screen.getByRole("alert").textContent).toContain("No connection — connect first");
    expect(komutlar()).not.toContain("ddl_calistir");
  });
});

describe("running a statement list", () => {
  it("sends BEGIN blocks as DBA calls and stops at the first failure", async () => {
    cevap = (cmd, a) => {
      if (cmd === "ddl_calistir" && String(a.sql).includes("BODY")) throw "ORA-00900";
      return "ok";
    };
    const hata = await ifadeleriCalistir("HR", ["CREATE PACKAGE p", "BEGIN x; END;", "CREATE PACKAGE BODY p", "CREATE VIEW v"]).catch((e: unknown) => e);
    // What ran, what failed and what never ran travel with the cause.
    expect(hata).toBeInstanceOf(YarimKalanCalisma);
    const y = hata as YarimKalanCalisma;
    expect([y.neden, y.calisan, y.hatali, y.calismayan]).toEqual(["ORA-00900", ["CREATE PACKAGE p", "BEGIN x; END;"], "CREATE PACKAGE BODY p", ["CREATE VIEW v"]]);
    expect(y.message).toMatch(/^ORA-00900/);
    const gonderilen = kabuk.komutlar().filter((c) => c.cmd === "ddl_calistir" || c.cmd === "dba_eylem").map((c) => [c.cmd, (c.args as { sql: string }).sql]);
    expect(gonderilen).toEqual([
      ["ddl_calistir", "CREATE PACKAGE p"],
      ["dba_eylem", "BEGIN x; END;"],
      ["ddl_calistir", "CREATE PACKAGE BODY p"],
    ]);
  });

  it("a failing first statement rejects with its own error: nothing ran", async () => {
    cevap = () => {
      throw "ORA-01031";
    };
    await expect(ifadeleriCalistir("HR", ["CREATE USER u", "GRANT CREATE SESSION TO u"])).rejects.toBe("ORA-01031");
    expect(komutlar().filter((c) => c === "ddl_calistir")).toHaveLength(1);
  });
});

describe("the preview's masking", () => {
  it.each([
    ['CREATE USER "U" IDENTIFIED BY "********"', 'CREATE USER "U" IDENTIFIED BY "********"'],
    ['CREATE USER "U" IDENTIFIED BY "********"\n\nALTER USER x IDENTIFIED BY pw', `CREATE USER "U" IDENTIFIED BY "********"\n\nALTER USER x IDENTIFIED BY '***'`],
    ["ALTER USER x IDENTIFIED BY pw", "ALTER USER x IDENTIFIED BY '***'"],
  ])("%s", (girdi, beklenen) => expect(onizlemeMaskesi(girdi)).toBe(beklenen));
});
