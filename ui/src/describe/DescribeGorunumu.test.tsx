import { act, cleanup, configure, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk, type Yanitlayici } from "../cagri/sahte-kabuk";
import { DescribeGorunumu, type DescribeOzellikleri } from "./DescribeGorunumu";

// The waits are for events; on a busy machine they may take longer than the library's default second.
configure({ asyncUtilTimeout: 5000 });

let kabuk: SahteKabuk;
const kur = (y: Yanitlayici) => {
  kabuk = sahteKabukKur("main", y);
};
beforeEach(() => {
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  cagriDurumunuSifirla();
});
afterEach(() => {
  cleanup();
  sahteKabukKaldir();
});

const EMP = {
  kolonlar: [{ COLUMN_NAME: "EMPNO", DATA_TYPE: "NUMBER", DATA_PRECISION: 4, DATA_SCALE: 0, NULLABLE: "N" }],
  kisitlar: [],
  indeksler: [],
  triggerlar: [],
  grantlar: [],
  partitionlar: [],
  istatistik: null,
  segment: null,
  partitionOzet: null,
};

function goster(x: Partial<DescribeOzellikleri> = {}) {
  const onMesaj = vi.fn();
  const oz: DescribeOzellikleri = {
    owner: "HR",
    ad: "EMP",
    baglanti: "HR",
    prod: false,
    onMesaj,
    onObjeAc: vi.fn(),
    wsId: 3,
    hedefSekme: null,
    istekNo: 1,
    ...x,
  };
  const r = render(<DescribeGorunumu {...oz} />);
  return { ...r, onMesaj, yeniden: (y: Partial<DescribeOzellikleri>) => r.rerender(<DescribeGorunumu {...oz} {...y} />) };
}
const cagrilar = (cmd: string) => kabuk.komutlar().filter((k) => k.cmd === cmd);

describe("describe view", () => {
  it("applies only the answer to the latest request: a late answer for another connection is dropped", async () => {
    const bekleyen = new Map<string, (v: unknown) => void>();
    kur((cmd, a) => (cmd === "describe_getir" ? new Promise((coz) => bekleyen.set(String(a?.baglanti), coz)) : null));
    const { yeniden } = goster({ baglanti: "TEST" });
    await waitFor(() => expect(bekleyen.has("TEST")).toBe(true));
    yeniden({ baglanti: "PROD" });
    await waitFor(() => expect(bekleyen.has("PROD")).toBe(true));
    await act(async () => bekleyen.get("PROD")!({ ...EMP, kolonlar: [{ COLUMN_NAME: "PROD_COL", DATA_TYPE: "DATE", DATA_LENGTH: 7 }] }));
    await screen.findByText("PROD_COL");
    await act(async () => bekleyen.get("TEST")!({ ...EMP, kolonlar: [{ COLUMN_NAME: "TEST_COL", DATA_TYPE: "DATE" }] }));
    expect(screen.queryByText("TEST_COL")).toBeNull();
    expect(screen.getByText("PROD_COL")).toBeTruthy();
  });

  it("a dropped table refreshes its index entry and says so; no connection asks for one", async () => {
    kur((cmd) => {
      if (cmd === "describe_getir") throw "ORA-04043: object HR.EMP does not exist";
      return null;
    });
    const { onMesaj, unmount } = goster();
    await screen.findByText("HR.EMP does not exist in the database (any more) — the object list was refreshed.");
    expect(cagrilar("indeks_obje_tazele")[0]?.args).toEqual({ baglanti: "HR", owner: "HR", ad: "EMP" });
    expect(onMesaj).toHaveBeenCalledWith("HR.EMP does not exist in the database (any more) — the object list was refreshed.", "hata");
    unmount();
    goster({ baglanti: null });
    expect(screen.getByText("Describe needs a connection")).toBeTruthy();
  });

  it("a failed constraint read shows its error in the keys and checks tabs, not their empty texts", async () => {
    kur((cmd) => (cmd === "describe_getir" ? { ...EMP, hatalar: { kisitlar: "ORA-01031: insufficient privileges" } } : null));
    goster();
    await screen.findByText("EMPNO");
    fireEvent.click(screen.getByRole("tab", { name: /Keys/ }));
    expect(screen.getByText(/ORA-01031: insufficient privileges/)).toBeTruthy();
    expect(screen.queryByText("No primary, unique or foreign keys")).toBeNull();
    fireEvent.click(screen.getByRole("tab", { name: /Checks/ }));
    expect(screen.getByText(/ORA-01031/)).toBeTruthy();
  });

  it("the DDL tab fetches once; a failed DDL part shows the DDL error and cannot be copied", async () => {
    kur((cmd) => {
      if (cmd === "describe_getir") return EMP;
      if (cmd === "ddl_al") return { ddl: "", ek: "", grantlar: [], hatalar: { ddl: "ORA-31603: object not found" } };
      return null;
    });
    const { onMesaj } = goster();
    await screen.findByText("EMPNO");
    fireEvent.click(screen.getByRole("tab", { name: "DDL" }));
    await screen.findByText(/Could not fetch DDL: ORA-31603/);
    expect(onMesaj).toHaveBeenCalledWith(expect.stringMatching(/^Could not fetch DDL: ORA-31603/), "hata");
    expect(screen.queryByRole("button", { name: "Copy DDL" })).toBeNull();
    fireEvent.click(screen.getByRole("tab", { name: /Columns/ }));
    fireEvent.click(screen.getByRole("tab", { name: "DDL" }));
    expect(cagrilar("ddl_al")).toHaveLength(1);
  });

  it("the dependencies target loads the lists on opening and shows the call's failure", async () => {
    kur((cmd) => {
      if (cmd === "describe_getir") return EMP;
      if (cmd === "dba_bagimlilik") throw "dba_bagimlilik: not available in this build";
      return null;
    });
    goster({ hedefSekme: "bagimliliklar" });
    await screen.findByText("Could not fetch dependencies: dba_bagimlilik: not available in this build");
    expect(screen.getByRole("tab", { name: /Dependencies/ }).getAttribute("aria-selected")).toBe("true");
  });

  it("the table-gone strip follows the index event for this table", async () => {
    kur((cmd) => (cmd === "describe_getir" ? EMP : null));
    goster();
    await screen.findByText("EMPNO");
    const yay = (v: boolean, owner = "hr") =>
      act(() => {
        window.dispatchEvent(new CustomEvent("talbr-indeks-degisti", { detail: { owner, ad: "EMP", baglanti: "HR", var: v } }));
      });
    yay(false, "SCOTT");
    expect(screen.queryByText(/no longer exists/)).toBeNull();
    yay(false);
    expect(screen.getByText("HR.EMP no longer exists in the database (dropped). The details below are from before.")).toBeTruthy();
    expect(screen.getByText("EMPNO")).toBeTruthy();
    yay(true);
    expect(screen.queryByText(/no longer exists/)).toBeNull();
  });
});
