import { describe, expect, it, vi } from "vitest";
import { SURUCU } from "../hata/surucu-test-ortami";
import type { BaglantiKaydi } from "../sekme/arayuz";
import { BASLANGIC_DURUMU, baglantiIndirgeyici, type BaglantiDurumu } from "./baglantiDurumu";
import { baglantiEylemleriOlustur, type OnayIstegi } from "./baglantiEylemleri";

const LISTE: BaglantiKaydi[] = [
  { ad: "dev1", tip: "dev", grup: "g" },
  { ad: "canli", tip: "prod", grup: "g", kullanici: "sys", host: "db9", port: 1522, servis: "CANLI", baglanti_turu: "servis" },
  { ad: "test1", tip: "test", grup: "g" },
  { ad: "onayli", tip: "dev", grup: "dikkat", kullanici: "u", servis: "PRODDB", baglanti_turu: "tnsnames" },
];

// The actions over a real reducer; core calls are recorded, dialogs answer from `cevaplar` in turn.
function sahne(
  o: { acik?: string[]; aktif?: string | null; islemli?: string[]; ws?: number; cevaplar?: (string | null)[]; senkron?: boolean } = {},
) {
  let d: BaglantiDurumu = {
    ...BASLANGIC_DURUMU,
    baglantilar: LISTE,
    baglantilarYuklendi: true,
    acikBaglantilar: o.acik ?? [],
    aktifBaglanti: o.aktif ?? null,
  };
  const cagrilar: string[] = [];
  const onaylar: OnayIstegi[] = [];
  const mesajlar: string[] = [];
  const cevaplar = [...(o.cevaplar ?? [])];
  const acHatalari: Record<string, string> = {};
  const bekleyen: Record<string, () => void> = {};
  const e = baglantiEylemleriOlustur({
    durum: () => d,
    dagit: (x) => (d = baglantiIndirgeyici(d, x)),
    onay: async (i) => {
      onaylar.push(i);
      return cevaplar.shift() ?? null;
    },
    mesaj: (m) => mesajlar.push(m),
    cagri: {
      baglantiAc: async (ad) => {
        cagrilar.push(`ac ${ad}`);
        if (ad in bekleyen) await new Promise<void>((c) => (bekleyen[ad] = c));
        if (acHatalari[ad]) throw acHatalari[ad];
        return { db: { DB: "ORCL", KUL: ad.toUpperCase(), SUNUCU: "h", SID: 1 } };
      },
      baglantiKapat: async (ad) => void cagrilar.push(`kapat ${ad}`),
      baglantiKaydet: async () => void cagrilar.push("kaydet"),
      islemliOturumlar: async (onek) => {
        cagrilar.push(`islemli ${onek}`);
        return o.islemli ?? [];
      },
      baglantiPencereAc: async (istek) => void cagrilar.push(`yonetici ${JSON.stringify(istek)}`),
      senkronBaslat: async (ad) => {
        cagrilar.push(`senkron ${ad}`);
        return { obje: 1, sureMs: 1 };
      },
      olcumKaydet: async () => {},
    },
    otomatikSenkron: () => o.senkron ?? false,
    sonBaglantiYaz: (ad) => cagrilar.push(`son ${ad}`),
    grupOnayIster: (g) => g === "dikkat",
    worksheetSayisi: () => o.ws ?? 0,
    dil: () => "en",
    simdi: () => 0,
    sonIslem: (ms) => cagrilar.push(`sure ${ms}`),
  });
  return { e, d: () => d, cagrilar, onaylar, mesajlar, acHatalari, bekleyen };
}

describe("select or open", () => {
  it("an open connection becomes active without a core call", async () => {
    const s = sahne({ acik: ["dev1", "test1"], aktif: "dev1" });
    expect(await s.e.sec("test1")).toBeNull();
    expect(s.d().aktifBaglanti).toBe("test1");
    expect(s.cagrilar).toEqual(["son test1"]);
  });

  it("a second select while the first connect runs is ignored", async () => {
    const s = sahne();
    s.bekleyen.dev1 = () => {};
    const ilk = s.e.sec("dev1");
    await vi.waitFor(() => expect(s.d().baglaniyor).toBe("dev1"));
    expect(await s.e.sec("dev1")).toBeNull();
    s.bekleyen.dev1!();
    expect(await ilk).toBeNull();
    expect(s.cagrilar.filter((c) => c === "ac dev1")).toHaveLength(1);
    expect(s.d().acikBaglantilar).toEqual(["dev1"]);
  });

  it.each([
    { ad: "canli", cevap: null, baglanir: false, satir: "PRODUCTION" },
    { ad: "canli", cevap: "baglan", baglanir: true, satir: "PRODUCTION" },
    { ad: "onayli", cevap: null, baglanir: false, satir: "dikkat" },
    { ad: "onayli", cevap: "baglan", baglanir: true, satir: "dikkat" },
  ])("$ad asks first; answer $cevap", async ({ ad, cevap, baglanir, satir }) => {
    const s = sahne({ cevaplar: [cevap] });
    await s.e.sec(ad);
    expect(s.onaylar).toHaveLength(1);
    expect(s.onaylar[0]!.mesaj).toContain(satir);
    expect(s.onaylar[0]!.mesaj.split("\n").at(-1)).toBe(ad === "canli" ? "sys@db9:1522/CANLI" : "u@PRODDB");
    expect(s.cagrilar.includes(`ac ${ad}`)).toBe(baglanir);
    expect(s.d().acikBaglantilar.includes(ad)).toBe(baglanir);
  });

  it.each([
    { senkron: false, baslar: false, mesaj: true },
    { senkron: true, baslar: true, mesaj: false },
  ])("a connect with automatic sync $senkron: sync started $baslar, the off notice $mesaj", async ({ senkron, baslar, mesaj }) => {
    const s = sahne({ senkron });
    expect(await s.e.sec("dev1")).toBeNull();
    await vi.waitFor(() => expect(s.cagrilar.includes("senkron dev1")).toBe(baslar));
    expect(s.mesajlar.includes("Automatic sync is off (you can enable it in Settings)")).toBe(mesaj);
  });

  it("ORA-28001 keeps the error on the connection and opens the manager on it", async () => {
    const s = sahne({ acik: [] });
    s.acHatalari.dev1 = SURUCU.sifreDoldu;
    const h = await s.e.sec("dev1");
    expect(h).toContain("ORA-28001");
    expect(s.d().baglantiHatalari.dev1).toContain("ORA-28001");
    const yonetici = s.cagrilar.find((c) => c.startsWith("yonetici "));
    expect(JSON.parse(yonetici!.slice(9))).toMatchObject({ secim: "dev1", hata: expect.stringContaining("ORA-28001") });
  });

  it("another error keeps it too, but opens no manager", async () => {
    const s = sahne();
    s.acHatalari.dev1 = SURUCU.sifreYanlis;
    await s.e.sec("dev1");
    expect(s.d().baglantiHatalari.dev1).toContain("ORA-01017");
    expect(s.cagrilar.some((c) => c.startsWith("yonetici"))).toBe(false);
  });

  it("a listener that accepts and closes is a connect that failed, not a lost connection", async () => {
    const s = sahne();
    s.acHatalari.dev1 = SURUCU.kapandi;
    const h = await s.e.sec("dev1");
    const ilk = "NJS-500: connection to Oracle Database was closed or broken — Could not connect: the server at this host and port accepted";
    expect(h).toMatch(new RegExp(`^${ilk}`));
    expect(s.d().baglantiHatalari.dev1).toBe(h);
    expect(s.mesajlar).toContainEqual(`Connection error (dev1): ${h}`);
    expect(h).not.toContain("was lost");
  });
});

describe("close, reconnect, delete and a vanished definition go through the transaction check", () => {
  it.each([
    { ad: "nothing open in it: closes at once", islemli: [], ws: 0, cevaplar: [], kapanir: true, onay: 0 },
    { ad: "open transaction, declined", islemli: ["dev1::ws1"], ws: 0, cevaplar: [null], kapanir: false, onay: 1 },
    { ad: "open transaction, confirmed", islemli: ["dev1::ws1", "dev1::ws2"], ws: 0, cevaplar: ["evet"], kapanir: true, onay: 1 },
    { ad: "worksheets use it, declined", islemli: [], ws: 2, cevaplar: [null], kapanir: false, onay: 1 },
    { ad: "another connection's sessions do not count", islemli: ["dev10::ws1"], ws: 0, cevaplar: [], kapanir: true, onay: 0 },
  ])("close: $ad", async ({ islemli, ws, cevaplar, kapanir, onay }) => {
    const s = sahne({ acik: ["dev1", "test1"], aktif: "dev1", islemli, ws, cevaplar });
    expect(await s.e.kapat("dev1")).toBe(kapanir);
    expect(s.onaylar).toHaveLength(onay);
    expect(s.cagrilar[0]).toBe("islemli dev1::ws");
    expect(s.cagrilar.includes("kapat dev1")).toBe(kapanir);
    expect(s.d().aktifBaglanti).toBe(kapanir ? "test1" : "dev1");
  });

  it("the transaction dialog names the count and the connection", async () => {
    const s = sahne({ acik: ["dev1"], islemli: ["dev1::ws1", "dev1::ws2"], cevaplar: [null] });
    await s.e.kapat("dev1");
    expect(s.onaylar[0]!.mesaj).toMatch(/2 .*dev1/);
    expect(s.onaylar[0]!.dugmeler[0]).toMatchObject({ etiket: "Close anyway (roll back)", tur: "tehlike" });
  });

  it("reconnect declined keeps the session; confirmed closes and opens again", async () => {
    const s = sahne({ acik: ["dev1"], islemli: ["dev1::ws1"], cevaplar: [null, "evet"] });
    expect(await s.e.yenile("dev1")).toBe(false);
    expect(s.cagrilar.filter((c) => c.startsWith("kapat") || c.startsWith("ac"))).toEqual([]);
    expect(await s.e.yenile("dev1")).toBe(true);
    expect(s.cagrilar.filter((c) => c.startsWith("kapat") || c.startsWith("ac"))).toEqual(["kapat dev1", "ac dev1"]);
    expect(s.onaylar[1]!.dugmeler[0]!.etiket).toBe("Reconnect anyway (roll back)");
  });

  it("deleting a connected connection with a transaction stops at the check", async () => {
    const s = sahne({ acik: ["dev1"], islemli: ["dev1::ws1"], cevaplar: [null] });
    const silici = vi.fn(async () => []);
    expect(await s.e.sil("dev1", silici)).toBe(false);
    expect(silici).not.toHaveBeenCalled();
    expect(s.d().acikBaglantilar).toEqual(["dev1"]);
  });

  it("deleting after both confirmations closes the sessions and takes the new list", async () => {
    const s = sahne({ acik: ["dev1"], islemli: ["dev1::ws1"], cevaplar: ["evet", "sil"] });
    const silici = vi.fn(async () => LISTE.slice(1));
    expect(await s.e.sil("dev1", silici)).toBe(true);
    expect(silici).toHaveBeenCalledWith("dev1");
    expect(s.d().acikBaglantilar).toEqual([]);
    expect(s.d().baglantilar.map((b) => b.ad)).toEqual(["canli", "test1", "onayli"]);
  });

  it("a definition renamed away while open: declined keeps the sessions, confirmed closes them with the message", async () => {
    const s = sahne({ acik: ["dev1", "test1"], islemli: ["dev1::ws1"], cevaplar: [null] });
    await s.e.listeDegisti(LISTE.filter((b) => b.ad !== "dev1"));
    expect(s.d().acikBaglantilar).toEqual(["dev1", "test1"]);
    expect(s.cagrilar.includes("kapat dev1")).toBe(false);

    const t = sahne({ acik: ["dev1", "test1"] });
    await t.e.listeDegisti(LISTE.filter((b) => b.ad !== "dev1"));
    expect(t.d().acikBaglantilar).toEqual(["test1"]);
    expect(t.cagrilar).toContain("kapat dev1");
    expect(t.mesajlar.some((m) => m.startsWith('"dev1" was renamed or deleted'))).toBe(true);
  });
});

describe("group connect and the reopen after a reload", () => {
  it("skips prod members, names them, and opens the others one after the other", async () => {
    const s = sahne();
    await s.e.grupBaglan("g");
    expect(s.cagrilar.filter((c) => c.startsWith("ac "))).toEqual(["ac dev1", "ac test1"]);
    expect(s.mesajlar.some((m) => m.includes("PROD connections were skipped (canli)"))).toBe(true);
    expect(s.onaylar).toHaveLength(0);
    expect(s.d().acikBaglantilar).toEqual(["dev1", "test1"]);
  });

  it("a member that fails is named with its error and the rest still open", async () => {
    const s = sahne();
    s.acHatalari.dev1 = SURUCU.reddedildi;
    await s.e.grupBaglan("g");
    expect(s.mesajlar.some((m) => m.startsWith("dev1: could not connect — NJS-503: connection to host db1 port 1521 could not be established."))).toBe(true);
    expect(s.d().acikBaglantilar).toEqual(["test1"]);
  });

  it.each([
    { cevap: "baglan", acilan: ["ac test1", "ac canli", "ac dev1"] },
    { cevap: null, acilan: ["ac test1", "ac dev1"] },
  ])("reopens the carried connections that are still defined, a PROD one after its question ($cevap)", async ({ cevap, acilan }) => {
    const s = sahne({ cevaplar: [cevap] });
    s.acHatalari.dev1 = SURUCU.reddedildi;
    await s.e.yenidenAc({ acik: ["test1", "gitti", "canli", "dev1"], aktif: "test1" });
    expect(s.cagrilar.filter((c) => c.startsWith("ac "))).toEqual(acilan);
    expect(s.onaylar.map((x) => x.baslik)).toEqual(["Connect to canli?"]);
    expect(s.mesajlar.some((m) => m.startsWith("dev1: could not connect — NJS-503: connection to host db1 port 1521 could not be established."))).toBe(true);
    expect(s.d().aktifBaglanti).toBe("test1");
  });
});
