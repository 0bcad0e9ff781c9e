import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk } from "../cagri/sahte-kabuk";
import type { SihirbazOrtak } from "./ortak";
import { GrantSihirbazi, KisitSihirbazi, TriggerSihirbazi } from "./TabloSihirbazlari";
import { YeniObjeSihirbazi } from "./YeniObjeSihirbazi";

let kabuk: SahteKabuk;
let cevap: (cmd: string, args: Record<string, unknown>) => unknown;
beforeEach(() => {
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  cagriDurumunuSifirla();
  cevap = () => null;
  kabuk = sahteKabukKur("main", (cmd, args) => cevap(cmd, args as Record<string, unknown>));
});
afterEach(() => {
  cleanup();
  sahteKabukKaldir();
  vi.useRealTimers();
});

const ortak = (p: Partial<SihirbazOrtak> = {}): SihirbazOrtak => ({
  baglanti: "HR",
  prod: false,
  owner: "HR",
  ownerlar: ["HR", "APP"],
  onKapat: vi.fn(),
  onBitti: vi.fn(),
  onAc: vi.fn(),
  ...p,
});
const onizleme = () => document.querySelector(".onizleme-metin")!.textContent;
const yaz = (ad: string, deger: string) => fireEvent.change(document.querySelector(`[name="${ad}"]`)!, { target: { value: deger } });
const bekle = (ms = 0) => act(async () => new Promise((c) => setTimeout(c, ms)));

describe("the wizards' forms", () => {
  it("a trigger's name follows the table until the user types one; HR.EMPLOYEES is written as typed", async () => {
    render(<TriggerSihirbazi {...ortak({ owner: "APP" })} bilgi={{ kolonlar: ["ID"], triggerlar: ["EMPLOYEES_TRG1"] }} />);
    yaz("tablo", "hr.employees");
    await bekle();
    expect((document.querySelector('[name="ad"]') as HTMLInputElement).value).toBe("EMPLOYEES_TRG2");
    expect(onizleme()).toContain('BEFORE INSERT ON "HR"."EMPLOYEES"');
    expect(onizleme()).toContain('CREATE TRIGGER "APP"."EMPLOYEES_TRG2"');
    yaz("ad", "mine");
    yaz("tablo", "dept");
    await bekle();
    expect((document.querySelector('[name="ad"]') as HTMLInputElement).value).toBe("MINE");
    fireEvent.click(screen.getByLabelText("INSERT"));
    expect(screen.getByText("Choose at least one event")).toBeTruthy();
    expect((screen.getByRole("button", { name: "Create trigger" }) as HTMLButtonElement).disabled).toBe(true);
  });

  it("a foreign key looks the referenced table up 400 ms after the last key and takes its primary key", async () => {
    vi.useFakeTimers();
    cevap = (cmd, a) =>
      cmd === "describe_getir" && a.ad === "DEPT"
        ? { kolonlar: [{ COLUMN_NAME: "ID" }, { COLUMN_NAME: "AD" }], kisitlar: [{ CONSTRAINT_NAME: "DEPT_PK", CONSTRAINT_TYPE: "P", KOLONLAR: "ID" }] }
        : null;
    render(<KisitSihirbazi {...ortak()} tablo="EMP" tur="P" bilgi={{ kolonlar: ["DEPT_ID"], kisitlar: [] }} />);
    expect((document.querySelector('[name="ad"]') as HTMLInputElement).value).toBe("EMP_PK");
    fireEvent.change(document.querySelector('[name="tur"]')!, { target: { value: "R" } });
    await act(async () => vi.advanceTimersByTime(0));
    expect((document.querySelector('[name="ad"]') as HTMLInputElement).value).toBe("EMP_FK1");
    fireEvent.click(screen.getByLabelText("DEPT_ID"));
    yaz("ref-tablo", "de");
    yaz("ref-tablo", "dept");
    await act(async () => vi.advanceTimersByTime(399));
    expect(kabuk.komutlar().filter((c) => c.cmd === "describe_getir")).toHaveLength(0);
    await act(async () => vi.advanceTimersByTime(1));
    await act(async () => vi.advanceTimersByTime(0));
    expect(kabuk.komutlar().filter((c) => c.cmd === "describe_getir").map((c) => c.args)).toEqual([{ baglanti: "HR", owner: "HR", ad: "DEPT" }]);
    expect(onizleme()).toBe('ALTER TABLE "HR"."EMP"\n    ADD CONSTRAINT "EMP_FK1" FOREIGN KEY ("DEPT_ID")\n        REFERENCES "HR"."DEPT" ("ID")');
  });

  it("the grant wizard previews … without grantee; without a connection its button says so; its error is plain text", async () => {
    const { unmount } = render(<GrantSihirbazi {...ortak({ baglanti: null })} tablo="EMP" />);
    expect(onizleme()).toBe('GRANT SELECT ON "HR"."EMP"\n   TO …');
    yaz("grantee", "app");
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Grant" })));
    expect(screen.getByRole("alert").textContent).toBe("No connection — connect first");
    unmount();
    cevap = (cmd) => {
      if (cmd === "ddl_calistir") throw "ORA-01917: user or role 'APP' does not exist";
      return null;
    };
    render(<GrantSihirbazi {...ortak()} tablo="EMP" />);
    yaz("grantee", "app");
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Grant" })));
    expect(document.querySelector(".hata-karti")).toBeNull();
    expect(screen.getByRole("alert").className).toBe("sema-hata-duz");
  });

  it("a password with a double quote builds nothing: the preview and the form say why", () => {
    render(<YeniObjeSihirbazi {...ortak()} tur="user" kullanici="HR" />);
    yaz("ad", "u1");
    yaz("sifre", 'a"b');
    expect(onizleme()).toBe('-- The password must not contain a double quote (")');
    expect(document.querySelector(".sema-engel")!.textContent).toBe('The password must not contain a double quote (")');
    expect((screen.getByRole("button", { name: "Create" }) as HTMLButtonElement).disabled).toBe(true);
  });

  it("a package runs its declaring part first; when it fails the body is not sent", async () => {
    cevap = (cmd) => {
      if (cmd === "ddl_calistir") throw "ORA-06550: line 1";
      return null;
    };
    const o = ortak();
    render(<YeniObjeSihirbazi {...o} tur="package" kullanici="HR" />);
    yaz("ad", "pk");
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Create" })));
    const ddl = kabuk.komutlar().filter((c) => c.cmd === "ddl_calistir");
    expect(ddl).toHaveLength(1);
    expect(String(ddl[0]!.args!.sql)).toMatch(/^CREATE OR REPLACE PACKAGE "HR"\."PK" IS/);
    expect(document.querySelector(".hata-karti")).not.toBeNull();
    expect(o.onKapat).not.toHaveBeenCalled();
  });

  it("a user wizard whose GRANT fails after CREATE USER ran says which statements ran and which did not", async () => {
    cevap = (cmd, a) => {
      if (cmd === "ddl_calistir" && String(a.sql).startsWith("GRANT")) throw "ORA-01031: insufficient privileges";
      return "done";
    };
    const o = ortak();
    render(<YeniObjeSihirbazi {...o} tur="user" kullanici="HR" />);
    yaz("ad", "u1");
    yaz("sifre", "Gizli1");
    fireEvent.click(screen.getByLabelText("CREATE SESSION"));
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Create" })));
    expect(kabuk.komutlar().filter((c) => c.cmd === "ddl_calistir").map((c) => String(c.args!.sql).split(" ")[0])).toEqual(["CREATE", "GRANT"]);
    expect(document.querySelector(".hata-karti")!.textContent).toContain("ORA-01031");
    const rapor = screen.getByRole("status");
    expect(rapor.querySelector("p")!.textContent).toBe("1 of 2 statements ran before one failed; what they changed stays changed:");
    const satirlar = [...rapor.querySelectorAll("li")].map((l) => l.textContent);
    expect(satirlar).toEqual(['Ran CREATE USER "U1" IDENTIFIED BY \'***\'', 'Failed GRANT CREATE SESSION TO "U1"']);
    expect(rapor.textContent).not.toContain("Gizli1");
    expect(o.onKapat).not.toHaveBeenCalled();
    expect(o.onBitti).not.toHaveBeenCalled();
  });

  it("a public synonym asks the existence check with owner PUBLIC", async () => {
    vi.useFakeTimers();
    cevap = (cmd) => (cmd === "nesne_var_mi" ? true : null);
    render(<YeniObjeSihirbazi {...ortak()} tur="synonym" kullanici="HR" />);
    yaz("ad", "syn");
    fireEvent.click(screen.getByLabelText(/PUBLIC/));
    await act(async () => vi.advanceTimersByTime(300));
    await act(async () => vi.advanceTimersByTime(0));
    expect(kabuk.komutlar().filter((c) => c.cmd === "nesne_var_mi").map((c) => c.args)).toEqual([{ baglanti: "HR", owner: "PUBLIC", ad: "SYN", tip: "SYNONYM" }]);
    expect(screen.getByRole("button", { name: "Replace" }).className).toBe("tehlike");
    expect(document.querySelector('[name="owner"]')).toBeNull();
  });
});
