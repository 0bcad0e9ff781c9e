// The describe tab's controller without a page: each call waits until the test answers it, the tab's owner and the
// clipboard are plain objects, and the messages are recorded.
import { beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { DescribeDenetcisi, type DescribeCagrilari, type DescribeOrtami } from "./denetci";

const EMP = { kolonlar: [{ COLUMN_NAME: "EMPNO", DATA_TYPE: "NUMBER" }], kisitlar: [], indeksler: [], triggerlar: [], grantlar: [], partitionlar: [] };

interface Bekleyen {
  args: unknown[];
  coz(v: unknown): void;
  reddet(e: unknown): void;
}

function kur(ilk: Partial<DescribeOrtami> = {}) {
  const kuyruk = { describe: [] as Bekleyen[], tazele: [] as Bekleyen[], bagimli: [] as Bekleyen[], ddl: [] as Bekleyen[] };
  type Kuyruk = keyof typeof kuyruk;
  const bekle =
    (ad: Kuyruk) =>
    (...args: unknown[]) =>
      new Promise<unknown>((coz, reddet) => kuyruk[ad].push({ args, coz, reddet }));
  // The i-th call of that kind, still waiting for its answer.
  const bekleyen = (ad: Kuyruk, i: number): Bekleyen => {
    const b = kuyruk[ad][i];
    if (!b) throw new Error(`no call ${i} of ${ad}`);
    return b;
  };
  const pano: string[] = [];
  let panoHatasi: unknown = null;
  const c: DescribeCagrilari = {
    describeGetir: vi.fn(bekle("describe")),
    indeksObjeTazele: vi.fn(bekle("tazele")),
    dbaBagimlilik: vi.fn(bekle("bagimli")),
    ddlAl: vi.fn(bekle("ddl")),
    panoYaz: async (m) => {
      if (panoHatasi) throw panoHatasi;
      pano.push(m);
    },
  };
  const mesajlar: [string, string | undefined][] = [];
  const o: DescribeOrtami = { owner: "HR", ad: "EMP", baglanti: "dev", onMesaj: (m, t) => void mesajlar.push([m, t]), ...ilk };
  const d = new DescribeDenetcisi(c, () => o, null);
  return { d, o, c, bekleyen, pano, mesajlar, panoHatasiOlsun: (e: unknown) => void (panoHatasi = e) };
}
beforeEach(() => ayarlariGuncelle({ ...VARSAYILAN, dil: "en" }));

describe("describe controller", () => {
  it("applies only the answer to the latest request; without a connection it says so and asks nothing", async () => {
    const { d, o, c, bekleyen } = kur({ baglanti: null });
    d.describeYukle();
    expect(d.durum.yerine).toMatch(/connection/i);
    expect(c.describeGetir).not.toHaveBeenCalled();

    o.baglanti = "dev";
    d.describeYukle();
    o.ad = "DEPT";
    d.describeYukle();
    expect(d.durum.yerine).toBeNull();
    bekleyen("describe", 1).coz({ ...EMP, kolonlar: [{ COLUMN_NAME: "DEPTNO" }] });
    bekleyen("describe", 0).coz(EMP);
    await vi.waitFor(() => expect(d.durum.sonuc?.kolonlar.map((k) => k.COLUMN_NAME)).toEqual(["DEPTNO"]));
  });

  it.each([
    ["a missing object refreshes the index entry and says it is gone", "ORA-04043: object HR.EMP does not exist", true, /HR\.EMP/],
    ["another failure shows the error as it came", "ORA-01017: invalid username/password", false, /ORA-01017/],
  ])("%s", async (_ad, hata, tazele, desen) => {
    const { d, c, bekleyen, mesajlar } = kur();
    d.describeYukle();
    bekleyen("describe", 0).reddet(hata);
    await vi.waitFor(() => expect(c.indeksObjeTazele).toHaveBeenCalledTimes(tazele ? 1 : 0));
    expect(d.durum.yerine).toMatch(desen);
    expect(d.durum.sonuc).toBeNull();
    expect(mesajlar).toHaveLength(1);
    expect(mesajlar[0]?.[1]).toBe("hata");
  });

  it("asks for the dependencies once while in flight and the DDL once; a change fetches the DDL again and reloads", async () => {
    const { d, c, bekleyen, mesajlar } = kur();
    d.describeYukle();
    d.sec("bagimliliklar");
    d.sec("bagimliliklar");
    expect(c.dbaBagimlilik).toHaveBeenCalledTimes(1);
    expect(d.durum.bagimli.yukleniyor).toBe(true);
    bekleyen("bagimli", 0).reddet("ORA-01031: insufficient privileges");
    await vi.waitFor(() => expect(d.durum.bagimli).toEqual({ liste: null, hata: expect.stringMatching(/ORA-01031/), yukleniyor: false }));
    // After a failure the tab asks again.
    d.sec("bagimliliklar");
    bekleyen("bagimli", 1).coz({ kullananlar: [{ OWNER: "HR", AD: "V", TIP: "VIEW" }], kullandiklari: [] });
    await vi.waitFor(() => expect(d.durum.bagimli.liste?.kullananlar).toHaveLength(1));

    d.sec("ddl");
    expect(d.durum.ddlAliniyor).toBe(true);
    bekleyen("ddl", 0).coz({ ddl: "CREATE TABLE EMP", ek: "" });
    await vi.waitFor(() => expect(d.durum.ddl).not.toBeNull());
    d.sec("kolonlar");
    d.sec("ddl");
    expect(c.ddlAl).toHaveBeenCalledTimes(1);
    expect(d.durum).toMatchObject({ secili: "ddl", ddlAliniyor: false, ddl: { ddl: "CREATE TABLE EMP", hata: null } });

    d.degisti();
    expect(d.durum.ddl).toBeNull();
    expect(d.durum.veriTetik).toBe(1);
    expect(c.describeGetir).toHaveBeenCalledTimes(2);
    d.sec("ddl");
    expect(c.ddlAl).toHaveBeenCalledTimes(2);
    bekleyen("ddl", 1).reddet("ORA-31603: object not found");
    await vi.waitFor(() => expect(d.durum).toMatchObject({ ddl: null, ddlAliniyor: false }));
    expect(mesajlar.at(-1)).toEqual([expect.stringMatching(/ORA-31603/), "hata"]);
  });

  it("copies the DDL with its extra part; a failed DDL or a failed clipboard is reported, never as copied", async () => {
    const { d, bekleyen, pano, mesajlar, panoHatasiOlsun } = kur();
    d.sec("ddl");
    bekleyen("ddl", 0).coz({ ddl: "CREATE TABLE EMP", ek: "GRANT SELECT ON EMP TO X" });
    await vi.waitFor(() => expect(d.durum.ddl).not.toBeNull());
    d.ddlKopyala();
    await vi.waitFor(() => expect(pano).toEqual(["CREATE TABLE EMP\n\nGRANT SELECT ON EMP TO X"]));
    expect(mesajlar.at(-1)?.[1]).toBeUndefined();

    panoHatasiOlsun(new Error("clipboard denied"));
    d.ddlKopyala();
    await vi.waitFor(() => expect(mesajlar.at(-1)).toEqual([expect.stringMatching(/clipboard denied/), "hata"]));

    d.degisti();
    d.sec("ddl");
    bekleyen("ddl", 1).coz({ ddl: "", ek: "", hatalar: { ddl: "ORA-31603: object not found" } });
    await vi.waitFor(() => expect(d.durum.ddl?.hata).toMatch(/ORA-31603/));
    const once = mesajlar.length;
    d.ddlKopyala();
    await vi.waitFor(() => expect(pano).toHaveLength(1));
    expect(mesajlar.slice(once)).toEqual([[expect.stringMatching(/ORA-31603/), "hata"]]);
  });

  it("shows the strip for this table on this connection only", () => {
    const { d } = kur();
    d.indeksOlayi({ owner: "hr", ad: "emp", baglanti: "prod", var: false });
    expect(d.durum.yok).toBe(false);
    d.indeksOlayi({ owner: "HR", ad: "DEPT", var: false });
    expect(d.durum.yok).toBe(false);
    d.indeksOlayi({ owner: "hr", ad: "emp", baglanti: "dev", var: false });
    expect(d.durum.yok).toBe(true);
    d.indeksOlayi({ owner: "HR", ad: "EMP", var: true });
    expect(d.durum.yok).toBe(false);
  });
});
