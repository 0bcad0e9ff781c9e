import { beforeEach, describe, expect, it } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { arayuzMetin } from "../dil/metin";
import {
  aciklamasizMetin,
  hataAciklamasi,
  hataAilesi,
  hataAyristir,
  hataKodu,
  hataMetni,
  hataNeYapmali,
  kodAciklamasi,
  yardimAdresi,
} from "./aciklama";
import { SURUCU } from "./surucu-test-ortami";

const US = "\u001f";
const ORA942 = "The table or view does not exist, or you have no privilege on it.";
const ORA6550 = "PL/SQL compilation error — see the lines below.";
const PLS201 = arayuzMetin("ora.PLS-00201");
const NJS123 = "The statement exceeded the query timeout and was stopped.";
const NJS123_NE = "Raise the query timeout in Settings or run the statement in the background (long jobs).";
const AILE = {
  baglanti: "The connection to the database could not be made or was lost.",
  surucu: "The Oracle driver could not process the request.",
  plsql: "PL/SQL compilation error.",
  oracle: "Oracle rejected the operation.",
};

beforeEach(() => ayarlariGuncelle({ ...VARSAYILAN, dil: "en" }));

describe("hataKodu", () => {
  it.each([
    ["ORA-00942: table or view does not exist", "ORA-00942"],
    ["failed (PLS-00103) here", "PLS-00103"],
    ["NJS-500: lost", "NJS-500"],
    ["DPI-1080: closed", "DPI-1080"],
    ["first ORA-00001 then ORA-00942", "ORA-00001"],
    ["ORA-0094: four digits", null],
    ["ORA-009421 six digits", null],
    ["xORA-00942 glued to a letter", null],
    ["ORA-00942x glued after", null],
    ["NJS-12 too short", null],
    ["NJS-12345 too long", null],
    ["no code at all", null],
  ])("%j → %s", (metin, kod) => expect(hataKodu(metin)).toBe(kod));
});

describe("hataAilesi and the fallbacks", () => {
  it.each([
    ["NJS-500", "baglanti"],
    ["NJS-599", "baglanti"],
    ["NJS-510", "baglanti"],
    ["NJS-5001", "surucu"],
    ["DPI-1080", "baglanti"],
    ["DPI-1047", "surucu"],
    ["ORA-00028", "baglanti"],
    ["ORA-03113", "baglanti"],
    ["ORA-03135", "baglanti"],
    ["ORA-12345", "baglanti"],
    ["ORA-12899", "baglanti"],
    ["ORA-13000", "oracle"],
    ["ORA-20001", "oracle"],
    ["PLS-00999", "plsql"],
    ["NJS-040", "surucu"],
  ] as const)("%s is of the %s family", (kod, aile) => expect(hataAilesi(kod)).toBe(aile));

  it.each([
    ["ORA-12345", AILE.baglanti],
    ["ORA-20001", AILE.oracle],
    ["PLS-00999", AILE.plsql],
    ["NJS-040", AILE.surucu],
    ["NJS-599", AILE.baglanti],
    ["NJS-510", arayuzMetin("ora.NJS-510")],
    ["ORA-00942", ORA942],
    ["ORA-12899", arayuzMetin("ora.ORA-12899")],
  ])("%s is explained as %j", (kod, metin) => expect(hataAciklamasi(kod)).toBe(metin));

  it("tells a code without a text of its own by null, and advises by family", () => {
    expect(kodAciklamasi("ORA-20001")).toBeNull();
    expect(kodAciklamasi("ORA-00942")).toBe(ORA942);
    expect(hataNeYapmali("ORA-00942")).toBe(arayuzMetin("ora-ne.ORA-00942"));
    expect(hataNeYapmali("PLS-00201")).toBe(arayuzMetin("hata.ne-plsql"));
    expect(hataNeYapmali("DPI-1080")).toBe(arayuzMetin("hata.ne-baglanti"));
  });

  it("follows the UI language", () => {
    ayarlariGuncelle({ dil: "tr" });
    expect(hataAciklamasi("ORA-00942")).toBe("Tablo ya da görünüm yok, ya da üzerinde yetkin yok.");
    expect(hataAciklamasi("ORA-20001")).toBe("Oracle işlemi reddetti.");
  });
});

describe("hataMetni", () => {
  it.each([
    ["a leading Error: goes, the explanation is added", "Error: ORA-00942: table or view does not exist",
      `ORA-00942: table or view does not exist — ${ORA942}`],
    ["neither a help link nor the tail is shown",
      `ORA-00942: table or view does not exist Help: https://docs.oracle.com/error-help/db/ora-00942/${US}17`,
      `ORA-00942: table or view does not exist — ${ORA942}`],
    ["a help link in any case, with the blanks before it", "NJS-040: closed   help:  HTTP://x.example/a?b=1 after",
      `NJS-040: closed after — ${AILE.surucu}`],
    ["indeks-yok", "indeks-yok", arayuzMetin("hata.indeks-yok")],
    ["indeks-yok with a tail", `Error: indeks-yok${US}x`, arayuzMetin("hata.indeks-yok")],
    ["NJS-123 gets its explanation and its advice", "NJS-123: call timeout of 5000 ms exceeded",
      `NJS-123: call timeout of 5000 ms exceeded — ${NJS123} ${NJS123_NE}`],
    ["ORA-00942 gets no advice here", "ORA-00942: x", `ORA-00942: x — ${ORA942}`],
    ["a family fallback", "ORA-20001: business rule", `ORA-20001: business rule — ${AILE.oracle}`],
    ["DPI-1080 is a connection error", "DPI-1080: connection was closed by ORA-%d",
      `DPI-1080: connection was closed by ORA-%d — ${arayuzMetin("ora.DPI-1080")}`],
    ["text already explained stays as it is", `ORA-00942: x — ${ORA942}`, `ORA-00942: x — ${ORA942}`],
    ["no code: unchanged but trimmed", "  something broke \n", "something broke"],
    ["a KOPMA tail", `commit failed${US}KOPMA`, "commit failed"],
    ["a command this build lacks shows the feature, not the command's name",
      `Not available in this build yet: Monitoring and performance analysis.${US}plan_al: not available in this build`,
      "Not available in this build yet: Monitoring and performance analysis."],
    ["an empty text", "", ""],
  ])("%s", (_ad, girdi, beklenen) => expect(hataMetni(girdi)).toBe(beklenen));

  it.each([
    ["an Error object", new Error("ORA-01017: invalid username/password"),
      `ORA-01017: invalid username/password — ${arayuzMetin("ora.ORA-01017")}`],
    ["an object with a message", { message: "plain" }, "plain"],
    ["a number", 42, "42"],
    ["null", null, "null"],
  ])("accepts %s", (_ad, girdi, beklenen) => expect(hataMetni(girdi)).toBe(beklenen));

  it("applying it twice changes nothing", () => {
    for (const m of ["NJS-123: x", "ORA-00942: y", "PLS-00103: z", "ORA-12345: w"]) {
      expect(hataMetni(hataMetni(m))).toBe(hataMetni(m));
    }
  });
});

describe("hataAyristir", () => {
  const durumlar: [string, string, Partial<ReturnType<typeof hataAyristir>>][] = [
    [
      "ORA-06550 with PLS-00201 on its second line",
      "ORA-06550: line 1, column 7:\nPLS-00201: identifier 'FOO' must be declared\nORA-06550: line 1, column 7:\nPL/SQL: Statement ignored",
      {
        kod: "ORA-06550",
        ilkSatir: "ORA-06550: line 1, column 7:",
        aciklama: `${ORA6550} PLS-00201: ${PLS201}`,
        neYapmali: arayuzMetin("hata.ne-plsql"),
        teknik: "PLS-00201: identifier 'FOO' must be declared\nORA-06550: line 1, column 7:\nPL/SQL: Statement ignored",
        yardimUrl: "https://docs.oracle.com/error-help/db/ora-06550/",
      },
    ],
    [
      "ORA-06550 whose PLS code has no text: family advice of the PLS code, explanation alone",
      "ORA-06550: line 2, column 1:\nPLS-00999: something",
      { aciklama: ORA6550, neYapmali: arayuzMetin("hata.ne-plsql") },
    ],
    [
      "a text completed by hataMetni is not explained twice",
      hataMetni("Error: ORA-00942: table or view does not exist"),
      {
        kod: "ORA-00942",
        ilkSatir: "ORA-00942: table or view does not exist",
        aciklama: ORA942,
        neYapmali: arayuzMetin("ora-ne.ORA-00942"),
        teknik: "",
      },
    ],
    [
      "nor is NJS-123, whose advice hataMetni added too",
      hataMetni("NJS-123: call timeout of 1 ms exceeded"),
      { kod: "NJS-123", ilkSatir: "NJS-123: call timeout of 1 ms exceeded", aciklama: NJS123, neYapmali: NJS123_NE },
    ],
    [
      "the help line gives the address and is never a message line",
      "ORA-00942: gone\r\n\r\n  Help: https://docs.oracle.com/error-help/db/ora-00942/  \nmore",
      { ilkSatir: "ORA-00942: gone", teknik: "more", yardimUrl: "https://docs.oracle.com/error-help/db/ora-00942/" },
    ],
    [
      "the code is taken from the first line only",
      "something failed\nORA-00942: x",
      { kod: null, ilkSatir: "something failed", aciklama: null, neYapmali: null, teknik: "ORA-00942: x", yardimUrl: null },
    ],
    [
      "a help line without any code",
      "Help: https://example.org/x\nplain",
      { kod: null, ilkSatir: "plain", yardimUrl: "https://example.org/x" },
    ],
    ["no code", "Error:   it broke", { kod: null, ilkSatir: "it broke", aciklama: null, teknik: "", yardimUrl: null }],
    ["nothing", "", { kod: null, ilkSatir: "", teknik: "", yardimUrl: null }],
    [
      "the family explains a code without text, and a tail is never read",
      `ORA-12345: listener${US}12`,
      { kod: "ORA-12345", aciklama: AILE.baglanti, neYapmali: arayuzMetin("hata.ne-baglanti"), ilkSatir: "ORA-12345: listener" },
    ],
  ];
  it.each(durumlar)("%s", (_ad, girdi, beklenen) => expect(hataAyristir(girdi)).toMatchObject(beklenen));
});

describe("aciklamasizMetin", () => {
  it.each([
    [hataMetni("ORA-00942: x"), "ORA-00942: x"],
    [hataMetni("NJS-123: y"), "NJS-123: y"],
    ["ORA-00942: explained elsewhere", "ORA-00942: explained elsewhere"],
    ["no code", "no code"],
  ])("%j → %j", (girdi, beklenen) => expect(aciklamasizMetin(girdi)).toBe(beklenen));
});

describe("what the driver answers when a connect fails or a connection goes", () => {
  // Each connect failure of thin mode, and the entry that explains it in the reply of a connect.
  const baglanirken: [keyof typeof SURUCU, string][] = [
    ["reddedildi", "ora.NJS-503"],
    ["zamanAsimi", "ora.NJS-510"],
    ["kapandi", "ora.baglanirken-NJS-521"],
    ["koptu", "ora.baglanirken-NJS-501"],
    ["servisYok", "ora.NJS-518"],
    ["sidYok", "ora.NJS-519"],
    ["listenerReddetti", "ora.NJS-511"],
    ["bozukPaket", "ora.baglanirken-NJS-509"],
    ["tnsKlasoruYok", "ora.NJS-516"],
    ["aliasYok", "ora.NJS-517"],
    ["tnsDosyasiYok", "ora.NJS-520"],
    ["tls", "ora.NJS-506"],
    ["dizeParametresi", "ora.NJS-512"],
    ["sunucuBulunamadi", "ora.NJS-530"],
    ["sifreYanlis", "ora.ORA-01017"],
    ["sifreDoldu", "ora.ORA-28001"],
  ];
  const ilkSatir = (m: string) => m.split("\n")[0]!;

  it.each(["en", "tr"] as const)("explains each connect failure by its own entry, after the code's line (%s)", (dil) => {
    ayarlariGuncelle({ dil });
    const kopma = arayuzMetin("ora.NJS-500");
    const aile = arayuzMetin("hata.aile-baglanti");
    for (const [ad, anahtar] of baglanirken) {
      const aciklama = arayuzMetin(anahtar);
      expect(aciklama, anahtar).not.toBe(anahtar);
      const metin = hataMetni(SURUCU[ad], { baglanirken: true });
      expect(ilkSatir(metin), ad).toBe(`${ilkSatir(SURUCU[ad])} — ${aciklama}`);
      expect(metin.split("\n").slice(1), ad).toEqual(SURUCU[ad].split("\n").slice(1).filter((s) => !s.startsWith("Help:")));
      expect(metin, ad).not.toContain(kopma);
      expect(aciklama, ad).not.toBe(aile);
    }
  });

  it("reads an accept-and-close at a connect as a connect that failed, and the same text in a session as a lost one", () => {
    expect(hataMetni(SURUCU.kapandi, { baglanirken: true })).toBe(
      "NJS-500: connection to Oracle Database was closed or broken — Could not connect: the server at this host and port " +
        "accepted the connection and closed it at once (it may not be an Oracle listener, it may expect TCPS, or a " +
        "firewall or proxy closed it).\n" +
        "NJS-521: connection to host db1 port 1521 received end-of-file on communication channel. (CONNECTION_ID=yJnBpWXpdFLcEvH6hY0Qyw==)",
    );
    expect(ilkSatir(hataMetni(SURUCU.kapandi))).toBe(
      `NJS-500: connection to Oracle Database was closed or broken — ${arayuzMetin("ora.NJS-500")}`,
    );
    ayarlariGuncelle({ dil: "tr" });
    expect(ilkSatir(hataMetni(SURUCU.kapandi, { baglanirken: true }))).toBe(
      "NJS-500: connection to Oracle Database was closed or broken — Bağlanılamadı: bu sunucu ve porttaki karşı taraf " +
        "bağlantıyı kabul edip hemen kapattı (bir Oracle listener'ı olmayabilir, TCPS bekliyor olabilir ya da bir " +
        "güvenlik duvarı veya proxy kapatmış olabilir).",
    );
    expect(ilkSatir(hataMetni(SURUCU.koptu, { baglanirken: true }))).toMatch(/— Bağlanılamadı: bağlantı kurulurken koptu/);
    expect(hataMetni(SURUCU.bozukPaket)).toBe(`${SURUCU.bozukPaket} — ${arayuzMetin("ora.NJS-509")}`);
    // Without a reason of its own, a closed connection at a connect is still one that never opened.
    expect(hataMetni("NJS-500: connection to Oracle Database was closed or broken", { baglanirken: true })).toBe(
      "NJS-500: connection to Oracle Database was closed or broken — Bağlanılamadı: bağlantı, oturum açma bitmeden kapandı.",
    );
  });

  it("keeps a lost session's wrapped code below the explanation and its help page in the decoded form", () => {
    const metin = hataMetni(SURUCU.oturumSonlandirildi);
    expect(metin).toBe(
      `NJS-500: connection to Oracle Database was closed or broken — ${arayuzMetin("ora.NJS-500")}\nORA-00028: your session has been killed`,
    );
    for (const girdi of [SURUCU.oturumSonlandirildi, metin]) {
      expect(hataAyristir(girdi)).toMatchObject({
        kod: "NJS-500",
        ilkSatir: "NJS-500: connection to Oracle Database was closed or broken",
        aciklama: arayuzMetin("ora.NJS-500"),
        teknik: "ORA-00028: your session has been killed",
        yardimUrl: "https://docs.oracle.com/error-help/db/ora-00028/",
      });
    }
    expect(hataAyristir(hataMetni(SURUCU.listenerReddetti, { baglanirken: true }))).toMatchObject({
      ilkSatir: "NJS-511: connection to listener at host db1 port 1521 was refused. (CONNECTION_ID=o7sJaRo4oWZUgSoPno5gow==)",
      teknik: "Cause: ORA-12519",
      yardimUrl: "https://docs.oracle.com/error-help/db/ora-12519/",
    });
    expect(hataAyristir(SURUCU.reddedildi).yardimUrl).toBe(yardimAdresi("NJS-503"));
  });

  it("gives an error box a connect's explanation and advice when the text is a connect's", () => {
    const baglam = { baglanirken: true };
    for (const girdi of [SURUCU.kapandi, hataMetni(SURUCU.kapandi, baglam)]) {
      expect(hataAyristir(girdi, baglam)).toMatchObject({
        kod: "NJS-500",
        ilkSatir: "NJS-500: connection to Oracle Database was closed or broken",
        aciklama: arayuzMetin("ora.baglanirken-NJS-521"),
        neYapmali: arayuzMetin("hata.ne-baglanirken"),
      });
    }
    // Every connection-family code at a connect gets the connect's advice, a refused log-on keeps its own; in a
    // session the same text is still a lost one.
    expect(hataAyristir(SURUCU.servisYok, baglam).neYapmali).toBe(arayuzMetin("hata.ne-baglanirken"));
    expect(hataAyristir(SURUCU.sifreYanlis, baglam).neYapmali).toBe(hataNeYapmali("ORA-01017"));
    expect(hataAyristir(SURUCU.kapandi)).toMatchObject({
      aciklama: arayuzMetin("ora.NJS-500"),
      neYapmali: arayuzMetin("hata.ne-baglanti"),
    });
  });

  it("takes back what it added, in either context, and adds nothing the second time", () => {
    for (const [ad] of baglanirken) {
      for (const baglam of [{ baglanirken: true }, undefined]) {
        const bir = hataMetni(SURUCU[ad], baglam);
        expect(hataMetni(bir, baglam), ad).toBe(bir);
        expect(hataMetni(bir), ad).toBe(bir);
        expect(aciklamasizMetin(bir), ad).toBe(SURUCU[ad].replace(/\nHelp: \S+$/, ""));
        expect(hataAyristir(bir).ilkSatir, ad).toBe(ilkSatir(SURUCU[ad]));
      }
    }
  });
});
