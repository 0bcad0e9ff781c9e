import { beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { arayuzMetin } from "../dil/metin";
import { aralikGecersiz, aralikSuresi, dugmelerKapali, raporAlani, raporDosyaAdi, saatMetni, snaplariOku, varsayilanAralik, yerelZaman, type AwrRaporu } from "./awr";
import { AWR_CERCEVE_SANDBOX, hedefBul, raporBelgesi } from "./awr-cerceve";
import { AwrDenetcisi, type AwrCagrilari } from "./awr-denetci";

beforeEach(() => ayarlariGuncelle({ ...VARSAYILAN, dil: "en" }));

const SNAPLAR = [
  { SNAP_ID: "125", BASLANGIC: "2026-12-16 12:00", BITIS: "2026-12-16 12:30", DAKIKA: "30" },
  { SNAP_ID: 120, BASLANGIC: "2026-12-16 09:00", BITIS: "2026-12-16 10:00", DAKIKA: 60 },
];

describe("AWR rules", () => {
  it("10:00 → 12:30 is 2 h 30 m; no duration when a time does not parse or the end is not later", () => {
    expect(aralikSuresi("2026-12-16 10:00", "2026-12-16 12:30")).toEqual({ saat: 2, dakika: 30 });
    expect(arayuzMetin("dba.awr-sure", 2, 30)).toBe("Duration: 2h 30m");
    expect(aralikSuresi("2026-12-15 23:50", "2026-12-16 00:05")).toEqual({ saat: 0, dakika: 15 });
    expect(aralikSuresi("2026-12-16 12:30", "2026-12-16 10:00")).toBeNull();
    expect(aralikSuresi("2026-12-16 10:00", "2026-12-16 10:00")).toBeNull();
    expect(aralikSuresi("16.12.2026 10:00", "2026-12-16 12:30")).toBeNull();
    expect(yerelZaman("2026-02-31 10:00")).toBeNull();
    expect(yerelZaman("2026-12-16 10:00")?.getHours()).toBe(10);
  });

  it("the newest snapshot is the end and the one before it the begin; one snapshot is both", () => {
    const s = snaplariOku(SNAPLAR);
    expect(s.map((x) => x.id)).toEqual(["125", "120"]);
    expect(varsayilanAralik(s)).toEqual({ bas: "120", bit: "125" });
    expect(varsayilanAralik(s.slice(0, 1))).toEqual({ bas: "125", bit: "125" });
    expect(varsayilanAralik([])).toBeNull();
    expect(snaplariOku("x")).toEqual([]);
  });

  it("one snapshot disables both buttons; begin ≥ end disables; 120 → 125 enables; so does a report being made", () => {
    expect(dugmelerKapali({ uretilen: null, bas: "125", bit: "125" })).toBe(true);
    expect(aralikGecersiz("125", "125")).toBe(true);
    expect(dugmelerKapali({ uretilen: null, bas: "125", bit: "120" })).toBe(true);
    expect(aralikGecersiz("125", "120")).toBe(true);
    // As numbers, not as text: "99" < "120".
    expect(aralikGecersiz("99", "120")).toBe(false);
    expect(dugmelerKapali({ uretilen: null, bas: "120", bit: "125" })).toBe(false);
    expect(dugmelerKapali({ uretilen: "addm", bas: "120", bit: "125" })).toBe(true);
    expect(dugmelerKapali({ uretilen: null, bas: "", bit: "125" })).toBe(true);
    expect(aralikGecersiz("", "125")).toBe(false);
  });

  it("reports save as awr_120_125.html, awr_120_125.txt and addm_120_125.txt", () => {
    expect(raporDosyaAdi({ tur: "awr", bicim: "html", bas: "120", bit: "125" })).toBe("awr_120_125.html");
    expect(raporDosyaAdi({ tur: "awr", bicim: "metin", bas: "120", bit: "125" })).toBe("awr_120_125.txt");
    expect(raporDosyaAdi({ tur: "addm", bicim: "metin", bas: "120", bit: "125" })).toBe("addm_120_125.txt");
  });

  it("the report area: producing, then the empty list, the error, the report; an empty report is no report", () => {
    const s = snaplariOku(SNAPLAR);
    const r: AwrRaporu = { metin: "<html>x</html>", tur: "awr", bicim: "html", bas: "120", bit: "125", zaman: 0 };
    expect(raporAlani({ uretilen: "awr", yuklendi: true, snaplar: [], hata: "e", rapor: r })).toBe("uretiliyor");
    expect(raporAlani({ uretilen: null, yuklendi: true, snaplar: [], hata: "e", rapor: r })).toBe("snap-yok");
    expect(raporAlani({ uretilen: null, yuklendi: true, snaplar: s, hata: "e", rapor: r })).toBe("hata");
    expect(raporAlani({ uretilen: null, yuklendi: false, snaplar: [], hata: "e", rapor: null })).toBe("bos");
    expect(raporAlani({ uretilen: null, yuklendi: true, snaplar: s, hata: null, rapor: r })).toBe("rapor");
    expect(raporAlani({ uretilen: null, yuklendi: true, snaplar: s, hata: null, rapor: { ...r, metin: " \n" } })).toBe("bos");
    expect(raporAlani({ uretilen: null, yuklendi: true, snaplar: s, hata: null, rapor: null })).toBe("bos");
  });

  it("the production time is 24-hour local", () => {
    expect(saatMetni(new Date(2026, 11, 16, 14, 5, 9).getTime())).toBe("14:05:09");
  });
});

describe("the AWR frame", () => {
  it("has no allow-scripts", () => {
    expect(AWR_CERCEVE_SANDBOX.split(/\s+/)).not.toContain("allow-scripts");
  });

  const RAPOR =
    '<!DOCTYPE html><html><head><base href="https://example.invalid/"><title>AWR</title></head><body>' +
    '<a id="ic" href="#bolum%202"><b>to the section</b></a><a id="ad" href="#isimli">named</a>' +
    '<a id="dis" href="https://example.invalid/x" target="_blank">out</a><a id="goreli" href="rapor2.html">rel</a>' +
    '<a id="js" href="javascript:alert(1)">js</a><map><area id="alan" href="/y"></map>' +
    '<p>text</p><h2 id="bolum 2">Section 2</h2><a name="isimli"></a><a id="bos" href="#yok">none</a></body></html>';
  const hazir = () => new DOMParser().parseFromString(raporBelgesi(RAPOR), "text/html");

  it("#links resolve inside the frame's own document; the element of a name gets that id", () => {
    const doc = hazir();
    expect(raporBelgesi(RAPOR).startsWith("<!DOCTYPE html><html><head><base href=\"about:srcdoc\">")).toBe(true);
    expect(doc.querySelectorAll("base")).toHaveLength(1);
    expect((doc.getElementById("ic") as HTMLAnchorElement).href).toBe("about:srcdoc#bolum%202");
    expect(doc.getElementById("ic")!.getAttribute("href")).toBe("#bolum%202");
    expect(doc.getElementById("ad")!.getAttribute("href")).toBe("#isimli");
    expect(doc.getElementsByName("isimli")[0]!.id).toBe("isimli");
    expect(doc.getElementById("bos")!.getAttribute("href")).toBe("#yok");
    expect(hedefBul(doc, "bolum%202")).toBe(doc.querySelector("h2"));
  });

  it("every other link loses its address and target, so a click on it does nothing", () => {
    const doc = hazir();
    for (const id of ["dis", "goreli", "js", "alan"]) {
      expect(doc.getElementById(id)!.hasAttribute("href"), id).toBe(false);
      expect(doc.getElementById(id)!.hasAttribute("target"), id).toBe(false);
    }
    expect(doc.getElementById("dis")!.textContent).toBe("out");
  });

  it("a report without a doctype stays without one; the text is kept", () => {
    const r = raporBelgesi("<html><body><pre>WORKLOAD REPOSITORY</pre></body></html>");
    expect(r.startsWith("<html>")).toBe(true);
    expect(r).toContain("<pre>WORKLOAD REPOSITORY</pre>");
  });
});

describe("the AWR state", () => {
  const cagrilar = (c: Partial<AwrCagrilari> = {}): AwrCagrilari => ({
    snapshotlar: async () => SNAPLAR,
    awrRapor: async () => "<html><body>AWR</body></html>",
    addmRapor: async () => "ADDM text",
    hataMetni: (e) => String(e),
    simdi: () => 1000,
    ...c,
  });

  it("loads once per connection, preselects, produces the AWR in the chosen format and the ADDM as text", async () => {
    const awr = vi.fn(async () => "<html/>");
    const addm = vi.fn(async () => "ADDM");
    const snap = vi.fn(async () => SNAPLAR);
    const d = new AwrDenetcisi(cagrilar({ snapshotlar: snap, awrRapor: awr, addmRapor: addm }));
    d.baglantiAyarla("HR");
    await d.snapYukle();
    await d.snapYukle();
    expect(snap).toHaveBeenCalledTimes(1);
    expect([d.anlik().bas, d.anlik().bit]).toEqual(["120", "125"]);
    d.bicimSec("metin");
    await d.uret("awr");
    expect(awr).toHaveBeenCalledWith("HR", 120, 125, "metin");
    expect(d.anlik().rapor).toMatchObject({ tur: "awr", bicim: "metin", bas: "120", bit: "125" });
    d.bicimSec("html");
    await d.uret("addm");
    expect(addm).toHaveBeenCalledWith("HR", 120, 125);
    expect(d.anlik().rapor).toMatchObject({ tur: "addm", bicim: "metin", metin: "ADDM" });
    expect(d.anlik().uretilen).toBeNull();
  });

  it("a failure is 'Report failed' with the decoded error; a connection change clears everything and drops late answers", async () => {
    let birak: (v: unknown) => void = () => {};
    const d = new AwrDenetcisi(
      cagrilar({
        snapshotlar: () => Promise.reject("ORA-00942: table or view does not exist"),
      }),
    );
    d.baglantiAyarla("HR");
    await d.snapYukle();
    expect(d.anlik().hata).toBe("Report failed: ORA-00942: table or view does not exist");
    expect(d.anlik().yuklendi).toBe(false);

    const d2 = new AwrDenetcisi(cagrilar({ awrRapor: () => new Promise((c) => (birak = c)) }));
    d2.baglantiAyarla("HR");
    await d2.snapYukle();
    const is = d2.uret("awr");
    expect(d2.anlik().uretilen).toBe("awr");
    d2.baglantiAyarla("PRD");
    birak("<html>late</html>");
    await is;
    expect(d2.anlik()).toMatchObject({ baglanti: "PRD", snaplar: [], yuklendi: false, bas: "", bit: "", rapor: null, uretilen: null, hata: null });
  });
});
