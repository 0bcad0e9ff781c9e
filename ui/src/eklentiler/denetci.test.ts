import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { aciklamaSec, EklentilerDenetcisi, ilerlemeYuzdesi, type EklentilerCagrilari } from "./denetci";

const MODELLI = { id: "ayar", ad: "Ayar", surum: "1.0", calisiyor: false, llm_sunucu: { model_dosyasi: "m.gguf", model_url: "http://x/m", model_url_basliklar: null } };
const YALIN = { id: "yalin", ad: "Yalın", surum: "0.1", calisiyor: true, llm_sunucu: null };

function kur(ek: Partial<EklentilerCagrilari> = {}) {
  const olaylar = new Map<string, (y: unknown) => void>();
  const bildirilen: string[] = [];
  const taban = {
    listele: vi.fn(async () => [MODELLI, YALIN]),
    modelDurumu: vi.fn(async (): Promise<unknown> => ({ var: false, boyut: null, indiriliyor: false, duraklatilmis: false })),
    modelIndir: vi.fn(async () => null),
    modelDuraklat: vi.fn(async () => null),
    kaldir: vi.fn(async () => null),
    tamYetkiOnayla: vi.fn(async () => null),
    katalog: vi.fn(async () => [{ id: "s1", ad: "Paket", surum: "2", aciklama: "en", aciklama_tr: "tr", boyut_mb: 12.6, yayinci: "" }]),
    magazaIndir: vi.fn(async () => null),
    kur: vi.fn(async () => null),
    klasordeGoster: vi.fn(async () => null),
    eklentiOlay: vi.fn((id: string, f: (y: unknown) => void) => {
      olaylar.set(`e:${id}`, f);
      return () => olaylar.delete(`e:${id}`);
    }),
    magazaOlay: vi.fn((id: string, f: (y: unknown) => void) => {
      olaylar.set(`m:${id}`, f);
      return () => olaylar.delete(`m:${id}`);
    }),
    hataMetni: (e: unknown) => String(e instanceof Error ? e.message : e),
    bildir: (m: string) => void bildirilen.push(m),
    metin: (k: string, ...a: unknown[]) => `${k}(${a.join(",")})`,
  };
  const c = { ...taban, ...ek } as typeof taban;
  const d = new EklentilerDenetcisi(c);
  const yay = (kanal: string, y: unknown) => olaylar.get(kanal)?.(y);
  return { d, c, yay, bildirilen, olaylar };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("the installed view", () => {
  it("lists at once and every 4 s until the tab closes", async () => {
    const { d, c } = kur();
    d.ac();
    await vi.advanceTimersByTimeAsync(0);
    expect(d.durum.eklentiler.map((e) => e.id)).toEqual(["ayar", "yalin"]);
    await vi.advanceTimersByTimeAsync(8000);
    expect(c.listele).toHaveBeenCalledTimes(3);
    d.kapat();
    await vi.advanceTimersByTimeAsync(8000);
    expect(c.listele).toHaveBeenCalledTimes(3);
  });

  it("a plugin without a model server asks no model status; a failed status counts as no model", async () => {
    const { d, c } = kur({ modelDurumu: vi.fn(async () => Promise.reject(new Error("yok"))) });
    d.ac();
    await vi.advanceTimersByTimeAsync(0);
    d.sec("yalin");
    expect(c.modelDurumu).not.toHaveBeenCalled();
    d.sec("ayar");
    await vi.advanceTimersByTimeAsync(0);
    expect(d.durum.modelDurumu).toEqual({ var: false, boyut: null });
  });

  it("a download shows its progress, pauses, and the other plugins' download stays off meanwhile", async () => {
    const { d, c, yay, olaylar } = kur();
    d.ac();
    await vi.advanceTimersByTimeAsync(0);
    d.sec("ayar");
    await d.modelIndir();
    expect(c.modelIndir).toHaveBeenCalledWith("ayar", "http://x/m", "m.gguf", null);
    yay("e:ayar", { ev: "indirme-ilerleme", alinan: 50, toplam: 200 });
    expect(d.durum.modelIlerleme).toEqual({ alinan: 50, toplam: 200 });
    yay("e:ayar", { ev: "step", text: "the plugin's own output" });
    expect(d.durum.modelIndirme?.id).toBe("ayar");
    // At most one download: a second one is not started.
    await d.modelIndir();
    expect(c.modelIndir).toHaveBeenCalledTimes(1);
    const p = d.duraklat();
    expect(d.durum.duraklatiliyor).toBe(true);
    await p;
    expect(c.modelDuraklat).toHaveBeenCalledWith("ayar", "m.gguf");
    // The pause stays acknowledged until the download stops, which waits for its next chunk.
    expect(d.durum.duraklatiliyor).toBe(true);
    yay("e:ayar", { ev: "indirme-ilerleme", alinan: 60, toplam: 200 });
    expect(d.durum.duraklatiliyor).toBe(true);
    c.modelDurumu.mockResolvedValue({ var: false, boyut: 50, indiriliyor: false, duraklatilmis: true });
    yay("e:ayar", { ev: "indirme-duraklatildi" });
    await vi.advanceTimersByTimeAsync(0);
    expect(d.durum.modelIndirme).toBeNull();
    expect(d.durum.duraklatiliyor).toBe(false);
    expect(d.durum.modelDurumu?.duraklatilmis).toBe(true);
    expect(olaylar.has("e:ayar")).toBe(false);
  });

  it("the 3 s poll ends a download whose events were missed", async () => {
    const { d, c } = kur();
    d.ac();
    await vi.advanceTimersByTimeAsync(0);
    d.sec("ayar");
    await d.modelIndir();
    c.modelDurumu.mockResolvedValue({ var: true, boyut: 9, indiriliyor: false, duraklatilmis: false });
    await vi.advanceTimersByTimeAsync(3000);
    expect(d.durum.modelIndirme).toBeNull();
    expect(d.durum.modelDurumu?.var).toBe(true);
  });

  it("a download error shows with its text and leaves nothing ready", async () => {
    const { d, yay, bildirilen } = kur();
    d.ac();
    await vi.advanceTimersByTimeAsync(0);
    d.sec("ayar");
    await d.modelIndir();
    yay("e:ayar", { ev: "indirme-hata", error: "HTTP 404" });
    await vi.advanceTimersByTimeAsync(0);
    expect(bildirilen).toEqual(["eklentiler.indirme-hata(HTTP 404)"]);
    expect(d.durum.modelHata).toEqual({ id: "ayar", metin: "eklentiler.indirme-hata(HTTP 404)" });
    expect(d.durum.modelIndirme).toBeNull();
    expect(d.durum.modelDurumu?.var).toBe(false);
  });

  it("removing the selected plugin clears the detail; a failed removal keeps the dialog open", async () => {
    const { d, c, bildirilen } = kur();
    d.ac();
    await vi.advanceTimersByTimeAsync(0);
    d.sec("yalin");
    d.kaldirSor("yalin");
    c.kaldir.mockRejectedValueOnce(new Error("meşgul"));
    await d.kaldir();
    expect(d.durum.kaldirilacak).toBe("yalin");
    expect(bildirilen).toEqual(["meşgul"]);
    await d.kaldir();
    expect(d.durum.kaldirilacak).toBeNull();
    expect(d.durum.secili).toBeNull();
    expect(c.kaldir).toHaveBeenCalledWith("yalin");
  });
});

describe("the store view", () => {
  it("loads the catalog once per tab; a failed load keeps the last good one and is tried again", async () => {
    const { d, c } = kur();
    d.gorunumSec("magaza");
    await vi.advanceTimersByTimeAsync(0);
    d.gorunumSec("kurulu");
    d.gorunumSec("magaza");
    expect(c.katalog).toHaveBeenCalledTimes(1);

    const k = kur({ katalog: vi.fn(async () => Promise.reject(new Error("Store is not configured"))) });
    k.d.gorunumSec("magaza");
    await vi.advanceTimersByTimeAsync(0);
    expect(k.d.durum.katalogHata).toBe("Store is not configured");
    k.d.gorunumSec("kurulu");
    k.d.gorunumSec("magaza");
    expect(k.c.katalog).toHaveBeenCalledTimes(2);
  });

  it("the install is offered only after a verified download; an unverified one only in its folder", async () => {
    const { d, c, yay } = kur();
    d.gorunumSec("magaza");
    await vi.advanceTimersByTimeAsync(0);
    d.girdiSec("s1");
    await d.magazaIndir();
    yay("m:s1", { ev: "indirme-ilerleme", alinan: 1, toplam: 0 });
    expect(ilerlemeYuzdesi(d.durum.magazaIlerleme)).toBeNull();
    yay("m:s1", { ev: "indirme-dogrulanamadi", dosya: "/d/p.run", sha256: "ab" });
    expect(d.durum.karar).toEqual({ dogrulandi: false, sha256: "ab", imza: "" });
    d.kurDiyaloguAc(true);
    expect(d.durum.kurDiyalogu).toBe(false);
    await d.kur();
    expect(c.kur).not.toHaveBeenCalled();

    await d.magazaIndir();
    yay("m:s1", { ev: "indirme-dogrulandi", dosya: "/d/p.run", sha256: "cd", imza: "imzasız" });
    d.kurDiyaloguAc(true);
    expect(d.durum.kurDiyalogu).toBe(true);
    await d.kur();
    expect(d.durum.kurulum).toEqual({ tamam: true });
    expect(d.durum.kurDiyalogu).toBe(false);
  });

  it("after switching entries an earlier download's final event is not shown", async () => {
    const { d, yay, olaylar } = kur();
    d.girdiSec("s1");
    await d.magazaIndir();
    d.girdiSec("s2");
    d.girdiSec("s1");
    expect(d.durum.indiriliyor).toBe(false);
    expect(olaylar.has("m:s2")).toBe(false);
    yay("m:s2", { ev: "indirme-dogrulandi", dosya: "x" });
    expect(d.durum.paketDosyasi).toBeNull();
  });

  it("the description follows the UI language; a failed install shows its text", async () => {
    expect(aciklamaSec({ id: "a", ad: "", surum: "", aciklama: "en", aciklama_tr: "tr" }, true)).toBe("tr");
    expect(aciklamaSec({ id: "a", ad: "", surum: "", aciklama: "en", aciklama_tr: "" }, true)).toBe("en");
    expect(aciklamaSec({ id: "a", ad: "", surum: "", aciklama: "en", aciklama_tr: "tr" }, false)).toBe("en");
    const { d, yay } = kur({ kur: vi.fn(async () => Promise.reject(new Error("noexec"))) });
    d.girdiSec("s1");
    yay("m:s1", { ev: "indirme-dogrulandi", dosya: "/d/p.run", sha256: "cd" });
    await d.kur();
    expect(d.durum.kurulum).toEqual({ hata: "noexec" });
  });
});
