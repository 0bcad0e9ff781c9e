import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { SON_ANAHTARI } from "../depolar/son-acilanlar";
import { SQL_ANALIZI } from "./analiz";
import { bostaDenetle, bostaKaydet } from "../depolar/bosta";
import { WorksheetDenetcisi, type CagriKatmani, type IslemDurumuYaniti } from "./denetci";

const US = "\u001f";

interface Kurulum {
  metin: string;
  imlec?: number;
  secim?: { bas: number; son: number } | null;
  yanit?: (sql: string) => unknown;
  islem?: () => Promise<IslemDurumuYaniti | null>;
}

function kur(k: Kurulum) {
  const calisan: { sql: string; degiskenler: unknown; onayli: boolean }[] = [];
  const mesajlar: string[] = [];
  const cikti: string[] = [];
  const cagri: CagriKatmani = {
    wsCalistir: vi.fn(async (_b, _w, sql: string, degiskenler: unknown, onayli: boolean) => {
      calisan.push({ sql, degiskenler, onayli });
      const r = k.yanit?.(sql);
      if (typeof r === "string") throw r;
      return r ?? { kolonlar: [], satirlar: [], bitti: true, sureMs: 1 };
    }),
    wsDevam: vi.fn(async () => ({ satirlar: [{ N: 2 }], bitti: true })),
    wsIptal: vi.fn(async () => ({})),
    wsCommit: vi.fn(async () => {}),
    wsRollback: vi.fn(async () => {}),
    islemDurumuYanit: vi.fn(k.islem ?? (async () => ({ islemli: [], kopuk: [] }))),
    olcumKaydet: vi.fn(async () => {}),
    indeksObjeTazele: vi.fn(async () => ({})),
    agacOwnerlar: vi.fn(async () => []),
    tabloOlcu: vi.fn(async () => Promise.reject("tablo_olcu: not available in this build")),
    uzunIsBaslat: vi.fn(async () => ({})),
  };
  const d = new WorksheetDenetcisi({
    ws: 1,
    baglam: () => ({ baglanti: "HR", acik: true, prod: false, kullanici: "hr", kimlikKul: "HR", baslik: "Worksheet 1", oneri: null }),
    metin: () => k.metin,
    secim: () => k.secim ?? null,
    imlec: () => k.imlec ?? 0,
    mesaj: (m) => mesajlar.push(m),
    cikti: (l) => cikti.push(...l),
    cagri,
    analiz: SQL_ANALIZI,
  });
  return { d, cagri, calisan, mesajlar, cikti };
}

// Runs until the run has asked its first question, or ended.
async function bekle(d: WorksheetDenetcisi) {
  for (let i = 0; i < 20 && !d.durum.diyalog; i++) await Promise.resolve();
}

beforeEach(() => {
  localStorage.clear();
  ayarlariGuncelle({ ...VARSAYILAN });
});
afterEach(() => vi.useRealTimers());

describe("the open-transaction flag after a run", () => {
  it.each([
    ["a failed check keeps the flag the UPDATE set", "update emp set sal = 1 where id = 1", async () => null, true],
    ["a late check (no answer in time) keeps it too", "update emp set sal = 1 where id = 1", async () => null, true],
    ["an answer without the session clears it", "update emp set sal = 1 where id = 1", async () => ({ islemli: [], kopuk: [] }), false],
    ["a CREATE TABLE sets it until the check clears it", "create table t (n number)", async () => ({ islemli: [], kopuk: [] }), false],
    ["a CREATE TABLE whose check fails stays open", "create table t (n number)", async () => null, true],
    ["a plain SELECT never sets it", "select * from emp", async () => null, false],
    ["a SELECT … FOR UPDATE sets it", "select * from emp for update", async () => null, true],
    ["the exact session counts, not one it is a prefix of", "update emp set sal = 1 where id = 1", async () => ({ islemli: ["HR::ws12"], kopuk: [] }), false],
  ])("%s", async (_, sql, islem, beklenen) => {
    const { d } = kur({ metin: sql, islem });
    await d.calistir("statement");
    expect(d.durum.islemAcik).toBe(beklenen);
  });

  it("keeps the session with uncommitted DML from the idle closer when the check fails", async () => {
    ayarlariGuncelle({ bostaOturumDk: 10 });
    const { d } = kur({ metin: "update emp set sal = 1 where id = 1", islem: async () => null });
    await d.calistir("statement");
    const kapat = vi.fn(async () => {});
    const birak = bostaKaydet({ baslik: () => "Worksheet 1", bilgi: () => d.bostaBilgisi(), kapat });
    try {
      expect(await bostaDenetle(d.sonKosu + 11 * 60_000)).toEqual([]);
      expect(kapat).not.toHaveBeenCalled();
      // Once committed, the idle session goes; with the setting at 0 nothing ever goes.
      await d.bitir("commit");
      ayarlariGuncelle({ bostaOturumDk: 0 });
      expect(await bostaDenetle(d.sonKosu + 11 * 60_000)).toEqual([]);
      ayarlariGuncelle({ bostaOturumDk: 10 });
      expect(await bostaDenetle(d.sonKosu + 9 * 60_000)).toEqual([]);
      expect(await bostaDenetle(d.sonKosu + 11 * 60_000)).toEqual(["Worksheet 1"]);
      expect(kapat).toHaveBeenCalledTimes(1);
    } finally {
      birak();
    }
  });

  it("shows the lost-session banner when the session went since a DML run, and marks that change rolled back", async () => {
    const { d } = kur({
      metin: "update emp set sal = 1 where id = 1",
      yanit: () => ({ kolonlar: [], etkilenen: 3, bitti: true }),
      islem: async () => ({ islemli: [], kopuk: ["HR::ws1"] }),
    });
    await d.calistir("statement");
    expect(d.durum.kopma).toMatch(/session was lost/);
    expect(d.durum.islemAcik).toBe(false);
    expect(d.durum.sonuclar[0]!.geriAlindi).toBe(true);
  });
});

describe("command lines of a script", () => {
  it("are never sent: the supported ones run here, the others are named as skipped, and no statement is lost", async () => {
    const metin = [
      "REM set-up of the demo; it's short",
      "whenever sqlerror exit sql.sqlcode",
      "spool /tmp/demo.log",
      "prompt Step: create the table",
      "create table demo (id number);",
      "SET SERVEROUTPUT ON",
      "exec dbms_output.put_line('x')",
      "show errors",
      "@@more.sql",
      "select count(*) from demo;",
      "exit",
    ].join("\n");
    const { d, calisan, mesajlar, cikti } = kur({ metin });
    await d.calistir("script");
    // No bind dialog for "Step:", nothing asked at all.
    expect(d.durum.diyalog).toBeNull();
    expect(calisan.map((c) => c.sql)).toEqual([
      "create table demo (id number)",
      "BEGIN\n  dbms_output.put_line('x');\nEND;",
      "select count(*) from demo",
    ]);
    expect(cikti).toEqual(["Step: create the table"]);
    expect(mesajlar).toEqual([
      "WHENEVER is not supported in the worksheet — skipped",
      "SPOOL is not supported in the worksheet — skipped",
      "DBMS_OUTPUT is shown",
      "SHOW is not supported in the worksheet — skipped",
      "@@ is not supported in the worksheet — skipped",
      "EXIT is not supported in the worksheet — skipped",
    ]);
  });

  it("a substitution variable in a prompt is asked for; one in a remark or a DOCUMENT block is not", async () => {
    const { d } = kur({ metin: "rem uses &old\nDOC\nR&D's notes\n#\nprompt Schema &owner\nselect 1 from dual;" });
    void d.calistir("script");
    await bekle(d);
    const diyalog = d.durum.diyalog as { tur: string; satirlar: { ad: string; tur: string }[] } | null;
    expect(diyalog?.tur).toBe("bind");
    expect(diyalog?.satirlar.map((r) => [r.tur, r.ad])).toEqual([["ikame", "owner"]]);
  });
});

describe("commit and rollback", () => {
  it("a commit lost with its session shows the banner, rolls back the counter and marks the DML tabs", async () => {
    const { d, cagri } = kur({
      metin: "update emp set sal = 1 where id = 1;\nselect 1 from dual;",
      yanit: (sql) => (sql.startsWith("update") ? { kolonlar: [], etkilenen: 4, bitti: true } : undefined),
      islem: async () => null,
    });
    await d.calistir("script");
    expect(d.durum.satirSayaci).toBe(4);
    vi.mocked(cagri.wsCommit).mockRejectedValueOnce(`The session was lost — … (ORA-03113)${US}KOPMA`);
    await d.bitir("commit");
    expect(d.durum.kopma).toBe("The session was lost — … (ORA-03113)");
    expect(d.durum.geriAlindiRozet).toBe(true);
    expect([d.durum.islemAcik, d.durum.satirSayaci]).toEqual([false, 0]);
    expect(d.durum.sonuclar.map((t) => !!t.geriAlindi)).toEqual([true, false]);
  });

  it("another commit error keeps the flag as the session reports it", async () => {
    const { d, cagri, mesajlar } = kur({ metin: "update emp set sal = 1 where id = 1", islem: async () => null });
    await d.calistir("statement");
    vi.mocked(cagri.wsCommit).mockRejectedValueOnce("ORA-02091: transaction rolled back");
    vi.mocked(cagri.islemDurumuYanit).mockResolvedValueOnce({ islemli: ["HR::ws1"], kopuk: [] });
    await d.bitir("commit");
    expect(d.durum.kopma).toBeNull();
    expect(d.durum.islemAcik).toBe(true);
    expect(mesajlar.at(-1)).toMatch(/^Commit error: ORA-02091/);
  });
});

describe("the Recent list", () => {
  const son = () => JSON.parse(localStorage.getItem(SON_ANAHTARI) ?? "[]") as { sql: string }[];
  it("takes statements in, but none that the history's masking would change", async () => {
    const { d } = kur({ metin: "" });
    for (const sql of ["select 1 from dual", "alter user scott identified by tiger", 'create user x identified by "S3cret!"']) {
      (d.o as { metin: () => string }).metin = () => sql;
      const kosu = d.calistir("statement");
      await bekle(d);
      if (d.durum.diyalog) d.diyalogCevapla({ tur: "onay", tamam: true });
      await kosu;
    }
    expect(son().map((g) => g.sql)).toEqual(["select 1 from dual"]);
    expect(localStorage.getItem(SON_ANAHTARI)).not.toMatch(/tiger|S3cret/);
  });
});

describe("a script run", () => {
  it("goes on after a failed statement and marks the error on its line from the offset", async () => {
    const metin = "select 1 from dual;\n\nselect *\n  from yok_tablo;\nselect 3 from dual;";
    const { d, calisan } = kur({ metin, yanit: (sql) => (sql.includes("yok_tablo") ? `ORA-00942: table or view does not exist${US}14` : undefined) });
    await d.calistir("script");
    expect(calisan.map((c) => c.sql)).toEqual(["select 1 from dual", "select *\n  from yok_tablo", "select 3 from dual"]);
    expect(d.durum.sonuclar.map((t) => t.etiket)).toEqual(["1 · select 1 from dual", "2 · select * from yok_tablo", "3 · select 3 from dual"]);
    expect(d.durum.sonuclar[1]!.isaret).toEqual({ satir: 4, kolon: 6, mesaj: "ORA-00942: table or view does not exist" });
    expect(d.durum.isaretler).toHaveLength(1);
  });

  it("runs exactly the statements of a selection", async () => {
    const metin = "select 0 from dual;\nselect 1 from dual; select 2 from dual;\nselect 3 from dual;\nselect 4 from dual;";
    const bas = metin.indexOf("select 1");
    const { d, calisan } = kur({ metin, secim: { bas, son: metin.indexOf("select 4") } });
    await d.calistir("statement");
    expect(calisan.map((c) => c.sql)).toEqual(["select 1 from dual", "select 2 from dual", "select 3 from dual"]);
    expect(d.durum.sonuclar.map((t) => t.etiket[0])).toEqual(["1", "2", "3"]);
  });

  it("shows a MESAJ error in the messages and in its tab, without the marker, and reads call-stack frames", async () => {
    const e = `ORA-06502: x\nORA-06512: at "HR.PAKET", line 12\nORA-06512: at "HR.ANA", line 3${US}MESAJ`;
    const { d, mesajlar } = kur({ metin: "begin hr.ana; end;", yanit: () => e });
    await d.calistir("statement");
    const t = d.durum.sonuclar[0]!;
    expect(t.hata).not.toContain(US);
    expect(mesajlar).toContain(t.hata);
    expect(t.cerceveler).toEqual([
      { owner: "HR", ad: "PAKET", satir: 12 },
      { owner: "HR", ad: "ANA", satir: 3 },
    ]);
  });

  it("marks the tab of a run whose own session could not be opened as a connect's failure", async () => {
    const kapandi = "NJS-500: connection to Oracle Database was closed or broken\nNJS-521: connection to host db1 port 1521 received end-of-file on communication channel.";
    const { d } = kur({ metin: "select 1 from dual;\nselect 2 from dual;", yanit: (sql) => (sql.includes("1") ? `${kapandi}${US}BAGLANIRKEN` : `${kapandi}`) });
    await d.calistir("script");
    const [ilk, ikinci] = d.durum.sonuclar;
    expect(ilk).toMatchObject({ hata: kapandi, baglanirken: true });
    expect(ikinci!.hata).toBe(kapandi);
    expect(ikinci!.baglanirken).toBeUndefined();
  });

  it("drops a page of more rows that arrives after another run started", async () => {
    const { d, cagri } = kur({ metin: "select n from t", yanit: () => ({ kolonlar: ["N"], satirlar: [{ N: 1 }], bitti: false }) });
    await d.calistir("statement");
    const ilk = d.durum.sonuclar[0]!.id;
    let coz: (x: unknown) => void = () => {};
    vi.mocked(cagri.wsDevam).mockReturnValueOnce(new Promise((c) => (coz = c)));
    const sayfa = d.dahaFazla(ilk);
    await d.calistir("statement");
    coz({ satirlar: [{ N: 2 }], bitti: true });
    await sayfa;
    expect(d.durum.sonuclar[0]!.sonuc!.satirlar).toEqual([{ N: 1 }]);
    await d.dahaFazla(d.durum.sonuclar[0]!.id);
    expect(d.durum.sonuclar[0]!.sonuc).toMatchObject({ satirlar: [{ N: 1 }, { N: 2 }], bitti: true });
  });
});

describe("the questions before a run", () => {
  it("confirms a DELETE without WHERE: Cancel sends nothing, Run sends every statement confirmed", async () => {
    const { d, calisan } = kur({ metin: "select 1 from dual;\ndelete from emp;", });
    let kosu = d.calistir("script");
    await bekle(d);
    expect(d.durum.diyalog).toMatchObject({ tur: "onay", toplam: 2, ogeler: [{ sira: 2, sinif: "dml-wheresiz", duzey: "yikici" }] });
    d.diyalogCevapla({ tur: "onay", tamam: false });
    await kosu;
    expect(calisan).toEqual([]);
    kosu = d.calistir("script");
    await bekle(d);
    d.diyalogCevapla({ tur: "onay", tamam: true });
    await kosu;
    expect(calisan.map((c) => [c.sql, c.onayli])).toEqual([
      ["select 1 from dual", true],
      ["delete from emp", true],
    ]);
  });

  it("asks a bind named in two statements once and hands each statement only its own binds", async () => {
    const { d, calisan } = kur({ metin: "select * from a where id = :id;\nselect * from b where x = :x and id = :id;\nselect &kol from c;" });
    const kosu = d.calistir("script");
    await bekle(d);
    const diyalog = d.durum.diyalog;
    expect(diyalog?.tur).toBe("bind");
    if (diyalog?.tur !== "bind") return;
    expect(diyalog.satirlar.map((s) => `${s.tur}:${s.ad}`)).toEqual(["bind:id", "bind:x", "ikame:kol"]);
    d.diyalogCevapla({
      tur: "bind",
      satirlar: diyalog.satirlar.map((s) => ({ ...s, deger: s.ad === "id" ? "7" : s.ad === "x" ? "12" : "ename", tip: s.ad === "x" ? "sayi" : "metin" })),
    });
    await kosu;
    expect(calisan.map((c) => [c.sql, c.degiskenler])).toEqual([
      ["select * from a where id = :id", { id: "7" }],
      ["select * from b where x = :x and id = :id", { x: 12, id: "7" }],
      ["select ename from c", {}],
    ]);
    // The dialog starts from these values next time.
    expect(JSON.parse(localStorage.getItem("bind-gecmisi")!)).toMatchObject({ id: "7", x: "12", kol: "ename" });
    expect(JSON.parse(localStorage.getItem("bind-tipleri")!)).toEqual({ id: "metin", x: "sayi" });
  });

  it("runs a DDL on a table of unknown size without the estimate dialog", async () => {
    const { d, calisan, cagri } = kur({ metin: "create index i on big_t (a)" });
    await d.calistir("statement");
    expect(cagri.tabloOlcu).toHaveBeenCalledWith("HR", "HR", "BIG_T");
    expect(calisan.map((c) => c.sql)).toEqual(["create index i on big_t (a)"]);
  });

  it("offers ONLINE and PARALLEL for an index on a big table and runs the chosen statement", async () => {
    const { d, calisan, cagri } = kur({ metin: "create index i on big_t (a);" });
    vi.mocked(cagri.tabloOlcu).mockResolvedValueOnce({ mb: 2000, satir: 10 });
    const kosu = d.calistir("statement");
    for (let i = 0; i < 50 && !d.durum.diyalog; i++) await new Promise((c) => setTimeout(c, 0));
    const k = d.durum.diyalog;
    expect(k?.tur).toBe("kestirim");
    if (k?.tur !== "kestirim") return;
    expect(k.kestir(false, 1)).toMatchObject({ uyar: true, tahminSn: 44, oneriler: ["online", "paralel"] });
    d.diyalogCevapla({ tur: "kestirim", secim: "calistir", sql: k.kestir(true, 8).sqlOnerilen });
    await kosu;
    expect(calisan.map((c) => c.sql)).toEqual(["create index i on big_t (a) ONLINE PARALLEL 8"]);
  });

  it("the dialog's Run in background sends the rewritten statement as a job and opens the panel instead of running it", async () => {
    const { d, calisan, cagri, mesajlar } = kur({ metin: "create index i on big_t (a);" });
    const acildi = vi.fn();
    (d.o as { uzunIslerAc?: () => void }).uzunIslerAc = acildi;
    vi.mocked(cagri.tabloOlcu).mockResolvedValueOnce({ mb: 3000, satir: 10 });
    const kosu = d.calistir("statement");
    for (let i = 0; i < 50 && !d.durum.diyalog; i++) await new Promise((c) => setTimeout(c, 0));
    const k = d.durum.diyalog;
    if (k?.tur !== "kestirim") throw new Error("no estimate dialog");
    d.diyalogCevapla({ tur: "kestirim", secim: "arka-plan", sql: k.kestir(true, 1).sqlOnerilen });
    await kosu;
    expect(cagri.uzunIsBaslat).toHaveBeenCalledWith("HR", "create index i on big_t (a) ONLINE");
    expect(calisan).toEqual([]);
    expect(acildi).toHaveBeenCalledTimes(1);
    expect(mesajlar).toContain("Sent to background — follow it under Long operations");
  });
});

describe("grid edits", () => {
  const KILITLI = {
    kolonlar: ["TALBR$ROWID", "ID", "AD"],
    tipler: ["ROWID", "NUMBER", "VARCHAR2"],
    satirlar: [
      { "TALBR$ROWID": "AAA1", ID: 1, AD: "Ada" },
      { "TALBR$ROWID": "AAA2", ID: 2, AD: "Bob" },
    ],
    bitti: true,
  };

  it("lock re-runs with the row id; a run stopped by a failure keeps what went in applied and only the rest pending", async () => {
    const { d, calisan } = kur({
      metin: "select * from emp e where id > 0",
      yanit: (sql) => {
        if (/^select \* from emp/i.test(sql)) return { ...KILITLI, kolonlar: ["ID", "AD"], satirlar: KILITLI.satirlar.map(({ ID, AD }) => ({ ID, AD })) };
        if (sql.includes("TALBR$ROWID")) return KILITLI;
        if (sql.startsWith("DELETE")) return "ORA-02292: integrity constraint violated - child record found";
        return { kolonlar: [], satirlar: [], bitti: true, etkilenen: 1 };
      },
    });
    await d.calistir("statement");
    const id = d.durum.sonuclar[0]!.id;
    expect(d.durum.sonuclar[0]!.duzenlenebilir).toEqual({ tablo: "emp", sonEk: "e" });
    await d.kilitAc(id);
    expect(calisan.at(-1)).toEqual({ sql: 'SELECT ROWID AS "TALBR$ROWID", e.* from emp e where id > 0\nFOR UPDATE', degiskenler: {}, onayli: true });
    expect(d.durum.islemAcik).toBe(true);

    d.hucreDegistir(id, "AAA1", "AD", "Adaline");
    d.satirEkle(id, [{ ID: "3", AD: "Cem" }]);
    d.satirSil(id, ["AAA2"]);
    d.uygula(id);
    expect(d.durum.duzenDiyalog!.plan.map((a) => a.tur)).toEqual(["update", "insert", "delete"]);
    await expect(d.duzenCalistir()).rejects.toMatch(/ORA-02292/);
    // UPDATE and INSERT went in, the DELETE failed; then the lock query again brings the new row's id.
    expect(calisan.slice(-4).map((c) => c.sql.split("\n")[0])).toEqual([
      "UPDATE emp SET",
      'INSERT INTO emp ("ID", "AD")',
      "DELETE FROM emp",
      'SELECT ROWID AS "TALBR$ROWID", e.* from emp e where id > 0',
    ]);
    expect(d.durum.duzenDiyalog!.uygulanan).toBe(2);
    expect(d.durum.satirSayaci).toBe(2);
    const t = d.durum.sonuclar[0]!;
    expect([...t.duzen!.degisenler.keys()]).toEqual([]);
    expect(t.duzen!.silinenler).toEqual(["AAA2"]);

    // Running again sends only the DELETE.
    const once = calisan.length;
    await expect(d.duzenCalistir()).rejects.toMatch(/ORA-02292/);
    expect(calisan.slice(once).map((c) => c.sql.split("\n")[0])).toEqual(["DELETE FROM emp"]);

    // The rollback takes the row locks with it: with nothing pending, editing ends.
    d.duzenDiyaloguKapat();
    d.duzenVazgec(id);
    await d.bitir("rollback");
    expect(d.durum.sonuclar[0]!.kilitAcik).toBe(false);
  });
});

describe("the lock of a query with binds", () => {
  it("runs the lock's query with the values the statement ran with", async () => {
    const { d, calisan } = kur({ metin: "select * from emp where id = :id", yanit: () => ({ kolonlar: ["ID"], satirlar: [{ ID: 7 }], bitti: true }) });
    const kosu = d.calistir("statement");
    await bekle(d);
    const diyalog = d.durum.diyalog;
    if (diyalog?.tur !== "bind") throw new Error("no bind dialog");
    d.diyalogCevapla({ tur: "bind", satirlar: diyalog.satirlar.map((s) => ({ ...s, deger: "7" })) });
    await kosu;
    await d.kilitAc(d.durum.sonuclar[0]!.id);
    expect(calisan.at(-1)).toEqual({ sql: 'SELECT ROWID AS "TALBR$ROWID", emp.* from emp where id = :id\nFOR UPDATE', degiskenler: { id: "7" }, onayli: true });
  });
});

describe("plan tabs", () => {
  it("a plan tab survives the next run, error tabs do not", async () => {
    const k: Kurulum = { metin: "select * from yok", yanit: (sql) => (sql.includes("yok") ? `ORA-00942: table or view does not exist${US}x` : undefined) };
    const { d } = kur(k);
    await d.calistir("statement");
    expect(d.durum.sonuclar.map((t) => t.hata !== undefined)).toEqual([true]);
    k.metin = "select   *\n  from emp where deptno = 10 and job = 'CLERK'";
    expect(d.planSekmesi()).toBe(true);
    const plan = d.durum.sonuclar.at(-1)!;
    expect(plan.plan).toBe(k.metin);
    expect(plan.etiket).toBe("plan · select * from emp where deptno = 1…");
    expect(d.durum.secili).toBe(plan.id);
    await d.calistir("statement");
    expect(d.durum.sonuclar.map((t) => (t.plan !== undefined ? "plan" : t.hata !== undefined ? "hata" : "sonuc"))).toEqual(["plan", "sonuc"]);
    expect(d.durum.sonuclar[0]!.id).toBe(plan.id);
  });

  it("no statement at the cursor gives no tab", () => {
    const { d } = kur({ metin: "   \n  " });
    expect(d.planSekmesi()).toBe(false);
    expect(d.durum.sonuclar).toEqual([]);
  });
});

describe("run in background from the editor", () => {
  it.each([
    ["two statements", "select 1 from dual;\nselect 2 from dual;", { bas: 0, son: 40 }, "Only a single statement"],
    ["a TRUNCATE TABLE", "/* x */ truncate table emp", null, "TRUNCATE/DROP need confirmation"],
    ["a DROP TABLE", "DROP TABLE emp", null, "TRUNCATE/DROP need confirmation"],
    ["a DELETE without WHERE (the guard would ask)", "delete from emp", null, "TRUNCATE/DROP need confirmation"],
    ["nothing at the cursor", "   ", null, "No statement to run"],
  ])("%s is refused before any call", async (_, metin, secim, beklenen) => {
    const { d, cagri, mesajlar } = kur({ metin, secim });
    await d.arkaPlandaKos();
    expect(cagri.uzunIsBaslat).not.toHaveBeenCalled();
    expect(mesajlar.join("\n")).toContain(beklenen);
  });

  it("sends the statement at the cursor, opens the panel and says so", async () => {
    const { d, cagri, mesajlar } = kur({ metin: "select 1 from dual;\n\ncreate index ix on emp(a)", imlec: 25 });
    const acildi = vi.fn();
    (d.o as { uzunIslerAc?: () => void }).uzunIslerAc = acildi;
    await d.arkaPlandaKos();
    expect(cagri.uzunIsBaslat).toHaveBeenCalledWith("HR", "create index ix on emp(a)");
    expect(acildi).toHaveBeenCalledTimes(1);
    expect(mesajlar).toContain("Sent to background — follow it under Long operations");
  });

  it("shows the core's refusal and opens nothing", async () => {
    const { d, cagri, mesajlar } = kur({ metin: "update emp set a = 1 where id = 2" });
    (cagri.uzunIsBaslat as ReturnType<typeof vi.fn>).mockImplementation(async () => Promise.reject("'HR' is not connected — nothing was run. Connect first."));
    const acildi = vi.fn();
    (d.o as { uzunIslerAc?: () => void }).uzunIslerAc = acildi;
    await d.arkaPlandaKos();
    expect(acildi).not.toHaveBeenCalled();
    expect(mesajlar.join("\n")).toContain("is not connected");
  });
});
