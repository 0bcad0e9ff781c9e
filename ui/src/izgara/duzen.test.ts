import { describe, expect, it } from "vitest";
import { BOS_DUZEN, degisiklikSayisi, duzenPlani, hucreDegisimi, planCalistir, satirlarEkle, silmeyeIsaretle, uygulananlariIsle, type Duzen } from "./duzen";

const SATIRLAR = [
  { ID: 1, AD: "Ada", MAAS: null, "TALBR$ROWID": "AAA1" },
  { ID: 2, AD: "Bob", MAAS: 300, "TALBR$ROWID": "AAA2" },
];
const GIRDI = {
  tablo: "EMP",
  kolonlar: ["ID", "AD", "MAAS", "TALBR$ROWID"],
  tipler: ["NUMBER", "VARCHAR2", "NUMBER", "ROWID"],
  satirlar: SATIRLAR,
  ayar: { tarihFormati: "YYYY-MM-DD HH24:MI:SS", zamanDamgasiFormati: "YYYY-MM-DD HH24:MI:SS.FF3" },
};

describe("pending edits", () => {
  it("storing the value a cell had takes the change back; null counts as empty; unknown rows are ignored", () => {
    let d = hucreDegisimi(BOS_DUZEN, SATIRLAR, "AAA2", "MAAS", "400");
    d = hucreDegisimi(d, SATIRLAR, "AAA1", "MAAS", "");
    expect([...d.degisenler.keys()]).toEqual(["AAA2"]);
    d = hucreDegisimi(d, SATIRLAR, "AAA2", "MAAS", "300");
    expect(d.degisenler.size).toBe(0);
    expect(hucreDegisimi(d, SATIRLAR, "NOPE", "AD", "x")).toBe(d);
  });

  it("new rows stay until dropped; deleting a new row drops it, an existing one is marked once", () => {
    let { duzen: d, idler } = satirlarEkle(BOS_DUZEN, [{}, { AD: "Cem", ID: "" }]);
    expect(idler).toEqual(["__yeni:1", "__yeni:2"]);
    d = hucreDegisimi(d, SATIRLAR, "__yeni:1", "AD", "");
    expect(d.degisenler.get("__yeni:1")).toEqual({});
    expect(d.degisenler.get("__yeni:2")).toEqual({ AD: "Cem" });
    d = silmeyeIsaretle(d, ["__yeni:1", "AAA1", "AAA1"]);
    expect([...d.degisenler.keys()]).toEqual(["__yeni:2"]);
    expect(d.silinenler).toEqual(["AAA1"]);
    expect(degisiklikSayisi(d)).toBe(2);
  });

  it("a run that stops part-way keeps the rows and pending edits of what went in, so Apply again runs only the rest", async () => {
    let d: Duzen = hucreDegisimi(BOS_DUZEN, SATIRLAR, "AAA2", "AD", "Bobby");
    d = satirlarEkle(d, [{ ID: "3", AD: "Cem" }]).duzen;
    d = silmeyeIsaretle(d, ["AAA1"]);
    const plan = duzenPlani(d, GIRDI);
    expect(plan.map((a) => a.tur)).toEqual(["update", "insert", "delete"]);
    const giden: string[] = [];
    const r = await planCalistir(plan, 0, async (sql) => {
      giden.push(sql);
      if (sql.startsWith("DELETE")) throw "ORA-02292: integrity constraint violated";
    });
    expect(r).toEqual({ uygulanan: 2, hata: "ORA-02292: integrity constraint violated" });
    const u = uygulananlariIsle(SATIRLAR, d, plan.slice(0, r.uygulanan));
    expect(u.satirlar.map((s) => s.AD)).toEqual(["Ada", "Bobby"]);
    expect({ g: u.guncellenen, e: u.eklenen, s: u.silinen }).toEqual({ g: 1, e: 1, s: 0 });
    // Only the delete is left: no second INSERT of the new row.
    expect(duzenPlani(u.duzen, { ...GIRDI, satirlar: u.satirlar }).map((a) => a.sql)).toEqual([`DELETE FROM EMP\nWHERE ROWID = 'AAA1'`]);
    // The dialog's second attempt starts where the first stopped.
    giden.length = 0;
    expect(await planCalistir(plan, r.uygulanan, async (sql) => void giden.push(sql))).toEqual({ uygulanan: 3, hata: null });
    expect(giden).toEqual([plan[2]!.sql]);
    const son = uygulananlariIsle(u.satirlar, u.duzen, plan.slice(2));
    expect(son.satirlar.map((s) => s.ID)).toEqual([2]);
    expect(son.duzen).toEqual(BOS_DUZEN);
  });

  it("updates come in row order and write an emptied cell as NULL", () => {
    let d = hucreDegisimi(BOS_DUZEN, SATIRLAR, "AAA2", "MAAS", "");
    d = hucreDegisimi(d, SATIRLAR, "AAA1", "AD", "Adaline");
    expect(duzenPlani(d, GIRDI).map((a) => a.id)).toEqual(["AAA1", "AAA2"]);
    const u = uygulananlariIsle(SATIRLAR, d, duzenPlani(d, GIRDI));
    expect(u.satirlar[1]!.MAAS).toBeNull();
  });
});
