import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { KOMUT_TABLOSU, type KomutAdi } from "../kabuk/komut-tablosu";
import { aktifBaglantiAyarla, aktifKullaniciAyarla, cagriDurumunuSifirla, dilAyarla } from "./komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk } from "./sahte-kabuk";
import * as S from "./sarmalayicilar";
import { taban64Coz } from "../kabuk/taban64";

type Fn = (...a: unknown[]) => Promise<unknown>;
// `dilAyarla` sits beside the language gate it drives.
const sarmalayicilar = [...Object.entries(S), ["dilAyarla", dilAyarla]].filter(([, v]) => typeof v === "function") as [
  string,
  Fn,
][];

// Wrappers named otherwise than their command, helpers that send a command of another wrapper, and the commands
// the front end never sends.
const AD_ISTISNALARI: Record<string, KomutAdi> = {
  raporTanimlariDosyasiAc: "rapor_ice_aktar_dosyasi_ac",
  gitBaglantiTestEt: "git_baglanti_testi",
  ekranGoruntusuAl: "ekran_goruntusu",
  islemDurumu: "islemli_oturumlar",
  islemDurumuYanit: "islemli_oturumlar",
};
const EK: Record<string, KomutAdi> = { ikiliTamOku: "oracle_rpc" };
const GONDERILMEYEN = ["indeks_istatistik", "indeks_olustur", "log_oku"];
const YARDIMCI: string[] = [];
// Wrappers whose parameters are not the command's arguments in the table's order (checked one by one below).
const SIRASI_OZEL = new Set([
  "wsCalistir",
  "dosyaKaydetIkili",
  "oracleRpc",
  "ikiliTamOku",
  "ddlCalistir",
  "agacAra",
  "agacAraToplam",
  "agacObjeler",
  "agacOwnerlar",
  "agacTipler",
  "indeksHazirla",
  "kaynakAra",
  "kaynakAraDb",
  "paletAra",
  "kolonlarGetir",
  "tanimBul",
]);

const camel = (k: string) => k.replace(/_([a-z0-9])/g, (_, c: string) => c.toUpperCase());
const tabloAnahtarlari = (k: KomutAdi) => KOMUT_TABLOSU[k].arguman.map((a) => a.anahtar);

let kabuk: SahteKabuk;
beforeEach(() => {
  cagriDurumunuSifirla();
  localStorage.clear();
  ayarlariGuncelle({ ...VARSAYILAN });
  kabuk = sahteKabukKur("main", (cmd) => (cmd === "oracle_rpc" ? { taban64: "AQI=" } : []));
});
afterEach(() => {
  vi.useRealTimers();
  sahteKabukKaldir();
});
const son = () => kabuk.komutlar().at(-1)!;
const bekle = () => new Promise((c) => setTimeout(c, 0));

describe("the wrapper set", () => {
  it("has one wrapper for every command the front end sends, named after it", () => {
    const baskaAdli = ["rapor_ice_aktar_dosyasi_ac", "git_baglanti_testi", "ekran_goruntusu"];
    const komutlar = (Object.keys(KOMUT_TABLOSU) as KomutAdi[]).filter(
      (k) => !k.startsWith("plugin:") && !GONDERILMEYEN.includes(k) && !baskaAdli.includes(k),
    );
    const beklenen = [...komutlar.map(camel), ...Object.keys(AD_ISTISNALARI), ...Object.keys(EK), ...YARDIMCI];
    expect(sarmalayicilar.map(([ad]) => ad).sort()).toEqual(beklenen.sort());
  });

  it("sends each wrapper's own command with exactly the table's argument keys, arguments in order", async () => {
    aktifBaglantiAyarla("VARSAYILAN");
    const hatalar: string[] = [];
    for (const [ad, fn] of sarmalayicilar) {
      if (YARDIMCI.includes(ad)) continue;
      const komut = AD_ISTISNALARI[ad] ?? EK[ad] ?? (ad.replace(/[A-Z]/g, (h) => "_" + h.toLowerCase()) as KomutAdi);
      const degerler =
        ad === "dosyaKaydetIkili" ? [new Uint8Array([1]), "a.bin"] : tabloAnahtarlari(komut).map((_, i) => `d${i}x`);
      const once = kabuk.komutlar().length;
      await fn(...degerler).catch(() => {});
      const giden = kabuk.komutlar().slice(once);
      if (giden[0]?.cmd !== komut) {
        hatalar.push(`${ad}: sent ${giden[0]?.cmd ?? "nothing"}, not ${komut}`);
        continue;
      }
      const args = giden[0].args ?? {};
      if (Object.keys(args).sort().join() !== tabloAnahtarlari(komut).sort().join()) {
        hatalar.push(`${ad}: keys ${Object.keys(args).join()} against ${tabloAnahtarlari(komut).join()}`);
      }
      if (!SIRASI_OZEL.has(ad)) {
        const sirali = tabloAnahtarlari(komut).map((k) => args[k]);
        if (sirali.join() !== degerler.join()) hatalar.push(`${ad}: arguments arrived as ${sirali.join()}`);
      }
    }
    expect(hatalar).toEqual([]);
  });

  it("sends an optional argument the caller left out as null", async () => {
    await S.dosyaKaydet("metin");
    expect(son().args).toEqual({ icerik: "metin", yol: null, onerilenAd: null });
    await S.dbaGeriGetir("B", "HR", "T");
    expect(son().args).toEqual({ baglanti: "B", owner: "HR", obje: "T", bin: null, yeniAd: null });
    await S.oracleRpc("ping");
    expect(son().args).toEqual({ metod: "ping", params: {} });
  });

  it.each([
    ["olcumKaydet", ["a", 1, "b"]],
    ["wsKapat", ["B", 1]],
    ["disaAktarBaslat", ["/t", ["A"]]],
    ["indeksHazirla", []],
  ])("%s resolves with nothing once the command succeeded", async (ad, args) => {
    kabuk.yanitlayici = () => ({ bir: "sey" });
    await expect((S as unknown as Record<string, Fn>)[ad]!(...args)).resolves.toBeUndefined();
  });
});

describe("wrappers that take the default connection", () => {
  // The arguments without a connection; the connection is the parameter after them.
  it.each([
    ["indeksHazirla", [], {}],
    ["agacOwnerlar", [], {}],
    ["agacTipler", ["HR"], { owner: "HR" }],
    ["agacAra", ["EMP"], { aranan: "EMP" }],
    ["agacAraToplam", ["EMP"], { aranan: "EMP" }],
    ["kolonlarGetir", ["HR", "EMP"], { owner: "HR", tablo: "EMP" }],
    ["tanimBul", ["emp"], { kelime: "emp" }],
    ["paletAra", ["emp", "TABLE"], { aranan: "emp", tip: "TABLE" }],
    ["kaynakAra", ["emp"], { aranan: "emp" }],
    ["kaynakAraDb", ["emp"], { aranan: "emp" }],
    ["agacObjeler", ["HR", "TABLE", 0, 50], { owner: "HR", tip: "TABLE", offset: 0, limit: 50, favoriler: [] }],
  ])("%s", async (ad, args, beklenen) => {
    const fn = (S as unknown as Record<string, Fn>)[ad]!;
    aktifBaglantiAyarla("V");
    await fn(...args);
    expect(son().args).toEqual({ baglanti: "V", ...beklenen });
    await fn(...args, "ACIK");
    expect(son().args).toEqual({ baglanti: "ACIK", ...beklenen });
  });
});

describe("wrappers that do more than send", () => {
  it("wsCalistir sends the run's row limits from the settings", async () => {
    ayarlariGuncelle({ ilkSayfaSatir: 250, fetchTampon: 3000 });
    await S.wsCalistir("B", 3, "select 1 from dual", { a: 1 });
    expect(son().args).toEqual({
      baglanti: "B",
      ws: 3,
      sql: "select 1 from dual",
      degiskenler: { a: 1 },
      maxSatir: 5000,
      ilk: 250,
      tampon: 3000,
      onayli: false,
    });
    await S.wsCalistir("B", 3, "delete t", {}, true);
    expect(son().args!.onayli).toBe(true);
  });

  it("baglantiKaydet and baglantiTestEt keep a blank user as typed", async () => {
    const tanim = { ad: "X", kullanici: "   ", host: "h" };
    await S.baglantiKaydet(tanim);
    expect(son().args).toEqual({ tanim, sifre: null, eskiAd: null });
    await S.baglantiTestEt({ ...tanim, kullanici: "" }, "pw");
    expect(son().args).toEqual({ tanim: { ...tanim, kullanici: "" }, sifre: "pw" });
  });

  it("agacTipler puts the types in the tree's order, unknown ones after, alphabetically", async () => {
    const tipler = ["QUEUE", "SYNONYM", "MATERIALIZED VIEW", "TABLE", "JOB", "PACKAGE BODY", "PACKAGE", "VIEW"];
    kabuk.yanitlayici = () => tipler.map((tip) => ({ tip, sayi: 1 }));
    const satirlar = await S.agacTipler("HR", "B");
    expect(satirlar.map((s) => s.tip)).toEqual([
      "TABLE",
      "VIEW",
      "PACKAGE",
      "PACKAGE BODY",
      "SYNONYM",
      "MATERIALIZED VIEW",
      "JOB",
      "QUEUE",
    ]);
  });

  it("agacObjeler sends the favourites with every page", async () => {
    await S.agacObjeler("HR", "TABLE", 100, 50, "B", ["HR.EMP"]);
    expect(son().args).toMatchObject({ offset: 100, limit: 50, favoriler: ["HR.EMP"] });
  });

  it.each([
    ["a two-letter search", "ab", "B"],
    ["a search of blanks around two letters", "  ab  ", "B"],
    ["no connection at all", "emp", null],
  ])("kaynakAraDb sends nothing for %s", async (_, aranan, baglanti) => {
    await expect(S.kaynakAraDb(aranan, baglanti)).resolves.toEqual([]);
    expect(kabuk.komutlar()).toEqual([]);
  });

  it.each([
    [[{ SQL_FULLTEXT: "select 1" }, { SQL_FULLTEXT: "x" }], { SQL_FULLTEXT: "select 1" }],
    [[], null],
  ])("sqlDetay gives the first row or null", async (yanit, beklenen) => {
    kabuk.yanitlayici = () => yanit;
    await expect(S.sqlDetay("B", "abc")).resolves.toEqual(beklenen);
  });

  it("islemDurumu reads both lists, and counts a failure or a late answer as none", async () => {
    kabuk.yanitlayici = () => ({ islemli: ["B::ws1"], kopuk: ["C"] });
    await expect(S.islemDurumu("B")).resolves.toEqual({ islemli: ["B::ws1"], kopuk: ["C"] });
    kabuk.yanitlayici = () => ({ islemli: ["B::ws1"] });
    await expect(S.islemliOturumlar("")).resolves.toEqual(["B::ws1"]);
    kabuk.yanitlayici = () => Promise.reject("sidecar yok");
    await expect(S.islemDurumu("")).resolves.toEqual({ islemli: [], kopuk: [] });

    vi.useFakeTimers();
    kabuk.yanitlayici = () => new Promise((c) => setTimeout(() => c({ islemli: ["X"], kopuk: [] }), 3500));
    const durum = S.islemDurumu("");
    const yanit = S.islemDurumuYanit("");
    await vi.advanceTimersByTimeAsync(3000);
    await expect(durum).resolves.toEqual({ islemli: [], kopuk: [] });
    // The answering form tells "not known" from "none".
    await expect(yanit).resolves.toBeNull();
    await vi.advanceTimersByTimeAsync(1000);
    vi.useRealTimers();
    kabuk.yanitlayici = () => Promise.reject("sidecar yok");
    await expect(S.islemDurumuYanit("")).resolves.toBeNull();
  });

  it("dosyaKaydetIkili sends base64 text; ikiliTamOku decodes it", async () => {
    const baytlar = new Uint8Array(70000).map((_, i) => i % 251);
    await S.dosyaKaydetIkili(baytlar, "a.bin");
    const b64 = son().args!.icerikB64 as string;
    expect(taban64Coz(b64)).toEqual(baytlar);
    await expect(S.ikiliTamOku("tok")).resolves.toEqual(new Uint8Array([1, 2]));
    expect(son().args).toEqual({ metod: "ikiliTamOku", params: { token: "tok" } });
    kabuk.yanitlayici = () => ({});
    await expect(S.ikiliTamOku("tok")).rejects.toMatch(/no base64/);
  });

  it("ekranGoruntusuAl gives a PNG data address", async () => {
    kabuk.yanitlayici = () => "iVBORw0";
    await expect(S.ekranGoruntusuAl()).resolves.toBe("data:image/png;base64,iVBORw0");
  });

  it("ddlCalistir refreshes the statement's targets in the index, one by one, ignoring their failures", async () => {
    aktifKullaniciAyarla("scott");
    kabuk.yanitlayici = (cmd, args) => {
      if (cmd === "indeks_obje_tazele" && args?.ad === "A") throw "index busy";
      return cmd === "ddl_calistir" ? { tamam: 1 } : null;
    };
    await expect(S.ddlCalistir("B", 'rename a to "b"')).resolves.toEqual({ tamam: 1 });
    await bekle();
    await bekle();
    expect(kabuk.komutlar().map((g) => [g.cmd, g.args])).toEqual([
      ["ddl_calistir", { baglanti: "B", sql: 'rename a to "b"' }],
      ["indeks_obje_tazele", { baglanti: "B", owner: "SCOTT", ad: "A" }],
      ["indeks_obje_tazele", { baglanti: "B", owner: "SCOTT", ad: "b" }],
    ]);
  });

  it("ddlCalistir without a default user refreshes only qualified targets, and none after a failure", async () => {
    kabuk.yanitlayici = () => null;
    await S.ddlCalistir("B", "drop table emp");
    await S.ddlCalistir("B", "create table hr.dept (id number)");
    await bekle();
    expect(
      kabuk
        .komutlar()
        .filter((g) => g.cmd === "indeks_obje_tazele")
        .map((g) => g.args),
    ).toEqual([{ baglanti: "B", owner: "HR", ad: "DEPT" }]);
    kabuk.yanitlayici = () => Promise.reject("ORA-00942");
    await expect(S.ddlCalistir("B", "drop table hr.x")).rejects.toBe("ORA-00942");
    await bekle();
    expect(kabuk.komutlar().filter((g) => g.cmd === "indeks_obje_tazele")).toHaveLength(1);
  });
});
