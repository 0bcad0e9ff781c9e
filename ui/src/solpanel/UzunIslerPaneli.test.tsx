import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { SURUCU } from "../hata/surucu-test-ortami";
import { IslerDenetcisi } from "./isler-denetci";
import UzunIslerPaneli from "./UzunIslerPaneli";
import type { IsKaydi } from "./uzun-isler";

const is = (id: number, durum: IsKaydi["durum"], ek: Partial<IsKaydi> = {}): IsKaydi => ({
  id,
  baglanti: "HR",
  sql: "update emp set sal = 1",
  durum,
  baslangicMs: 1000 - id,
  sureMs: 4000,
  hata: null,
  satir: null,
  uyari: null,
  sunucu: null,
  sonucVar: false,
  ...ek,
});

let liste: IsKaydi[];
let mesajlar: [string, string | undefined][];
const cagri = {
  uzunIsler: vi.fn(async () => liste),
  uzunIsIptal: vi.fn(async () => null),
  uzunIsSil: vi.fn(async () => null),
  uzunIsDenetle: vi.fn(async (): Promise<unknown> => "There is no session for this job in Oracle"),
};
const bekle = () => act(() => new Promise((c) => setTimeout(c, 0)));
const satir = (id: number) => document.querySelector<HTMLElement>(`.is-satiri[data-is="${id}"]`)!;

function ciz() {
  const d = new IslerDenetcisi({ cagri, mesaj: (m, t) => mesajlar.push([m, t]), zamanla: () => () => {} });
  render(<UzunIslerPaneli d={d} />);
  return d;
}

beforeEach(() => {
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  mesajlar = [];
  for (const f of Object.values(cagri)) f.mockClear();
});
afterEach(cleanup);

describe("the Long operations panel", () => {
  it("shows an empty list's text", async () => {
    liste = [];
    ciz();
    await bekle();
    expect(screen.getByText(/No background jobs/)).toBeTruthy();
  });

  it("draws each state's row with its buttons, notes and warning", async () => {
    liste = [
      is(5, "kosuyor", { sql: 'create index "HR"."IX" on "HR"."EMP"(a) online' }),
      is(4, "hata", { hata: "ORA-01652: unable to extend temp segment by 128 in tablespace TEMP\nmore" }),
      is(3, "kopuk", { uyari: "The interrupted ONLINE index job left an unfinished entry" }),
      is(2, "bitti", { sql: "select * from emp", satir: 1000, sonucVar: true }),
      is(1, "iptal"),
    ];
    ciz();
    await bekle();
    expect(satir(5).querySelector(".is-etiket")!.textContent).toBe("CREATE INDEX IX · EMP");
    expect(satir(5).querySelector(".is-alt")!.textContent).toMatch(/^running · \d+ (sn|dk|sa)/);
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    expect(cagri.uzunIsIptal).toHaveBeenCalledWith(5);

    expect(satir(4).querySelector(".is-alt")!.textContent).toBe("failed · 4 sn");
    expect(satir(4).querySelector(".is-hata-ozet")!.textContent).toContain("ORA-01652");
    fireEvent.keyDown(satir(4), { key: "Enter" });
    expect(mesajlar[0]![0]).toMatch(/^Background job failed \(UPDATE emp\): .*ORA-01652/);

    expect(satir(3).querySelector(".is-not")!.textContent).toMatch(/may still be running in Oracle/);
    expect(satir(3).querySelector(".is-uyari")!.textContent).toBe("⚠ The interrupted ONLINE index job left an unfinished entry");
    fireEvent.click(satir(3).querySelector("button")!);
    await bekle();
    expect(cagri.uzunIsDenetle).toHaveBeenCalledWith(3);
    expect(mesajlar[1]![0]).toBe("Background job (UPDATE emp): There is no session for this job in Oracle");

    expect(satir(2).querySelector(".is-alt")!.textContent).toBe("done · 4 sn · 1000 rows");
    fireEvent.click(satir(1).querySelector<HTMLButtonElement>(".is-sil")!);
    expect(cagri.uzunIsSil).toHaveBeenCalledWith(1);
    expect(screen.getByRole("button", { name: "Clear finished" })).toBeTruthy();
  });

  it("a failed check shows its error in the check message", async () => {
    liste = [is(7, "kopuk")];
    cagri.uzunIsDenetle.mockImplementationOnce(async () => Promise.reject(SURUCU.reddedildi));
    ciz();
    await bekle();
    fireEvent.click(satir(7).querySelector("button")!);
    await bekle();
    expect(mesajlar[0]![0]).toMatch(/^Background job \(UPDATE emp\): NJS-503: connection to host db1 port 1521 could not be established/);
  });
});
