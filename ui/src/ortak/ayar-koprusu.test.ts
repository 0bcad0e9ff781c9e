import { describe, expect, it, vi } from "vitest";
import { ayarDeposuOlustur } from "../ayarlar/depo";
import { ayarKoprusuBagla, KOPRU_OLAYI, type KopruIletisi } from "./ayar-koprusu";

// Windows sharing one storage; a global event reaches every window, its sender included, a moment later.
function uygulama() {
  const harita = new Map<string, string>();
  const depolama = {
    getItem: (k: string) => harita.get(k) ?? null,
    setItem: (k: string, v: string) => void harita.set(k, v),
  } as Storage;
  const dinleyiciler = new Set<{ ad: string; isleyici: (y: unknown) => void }>();
  const giden: KopruIletisi[] = [];
  let yayBozuk = false;
  // `kendiDepolamasi`: a window whose copy of the storage has not yet seen the others' writes (another process's
  // copy is updated in the background, later than a message may arrive).
  const pencere = (kaynak: string, kendiDepolamasi?: Storage) => {
    const depo = ayarDeposuOlustur({ depolama: () => kendiDepolamasi ?? depolama, kok: () => null });
    const hedef = new EventTarget();
    const birak = ayarKoprusuBagla({
      depo,
      pencere: hedef,
      kaynak,
      yay: (ad, yuk) => {
        if (yayBozuk) return Promise.reject("shell gone");
        giden.push(yuk as KopruIletisi);
        // An echo would go on for ever; the assertions see the flood instead.
        if (giden.length > 20) return Promise.resolve();
        const kopya = JSON.parse(JSON.stringify(yuk)) as unknown;
        queueMicrotask(() => dinleyiciler.forEach((d) => d.ad === ad && d.isleyici(kopya)));
        return Promise.resolve();
      },
      dinle: (ad, isleyici) => {
        const d = { ad, isleyici };
        dinleyiciler.add(d);
        return () => dinleyiciler.delete(d);
      },
    });
    return { depo, hedef, birak };
  };
  const teslimEt = (yuk: unknown) => dinleyiciler.forEach((d) => d.ad === KOPRU_OLAYI && d.isleyici(yuk));
  return { pencere, giden, teslimEt, bozYay: () => (yayBozuk = true) };
}
const bekle = () => new Promise((c) => setTimeout(c, 0));

describe("the settings bridge", () => {
  it("carries a change with its record to the other window, which takes it and sends nothing back", async () => {
    const u = uygulama();
    const ayar = u.pencere("ayar");
    const ana = u.pencere("ana");
    const anaGordu = vi.fn();
    ana.depo.dinle(anaGordu);
    ayar.depo.guncelle({ koyuStil: "neon" });
    await bekle();
    expect(u.giden).toEqual([{ tur: "ayarlar", kaynak: "ayar", kayit: ayar.depo.ayarlar() }]);
    expect(ana.depo.ayarlar().koyuStil).toBe("neon");
    expect(anaGordu).toHaveBeenCalledOnce();
  });

  it("gives the other window the new record even while its copy of the storage still holds the old one", async () => {
    const u = uygulama();
    const eskiKopya = { getItem: () => JSON.stringify({ izlemeLisansliKatman: false }), setItem: () => {} } as unknown as Storage;
    const ayar = u.pencere("ayar");
    const ana = u.pencere("ana", eskiKopya);
    const anaGordu = vi.fn();
    ana.depo.dinle(anaGordu);
    ayar.depo.guncelle({ izlemeLisansliKatman: true });
    await bekle();
    expect(ana.depo.ayarlar().izlemeLisansliKatman).toBe(true);
    expect(anaGordu.mock.calls.map(([k]) => (k as { izlemeLisansliKatman: boolean }).izlemeLisansliKatman)).toEqual([true]);
    // A record that is not one changes nothing.
    for (const kayit of [null, "x", [1], 5]) u.teslimEt({ tur: "ayarlar", kaynak: "baska", kayit });
    expect(anaGordu).toHaveBeenCalledOnce();
  });

  it("repeats theme and zoom events in the other windows, once, without echo", async () => {
    const u = uygulama();
    const ws = u.pencere("ws-1");
    const ana = u.pencere("ana");
    const anaZoom = vi.fn();
    const wsZoom = vi.fn();
    ana.hedef.addEventListener("talbr-zoom", (e) => anaZoom((e as CustomEvent).detail));
    ws.hedef.addEventListener("talbr-zoom", wsZoom);
    // A listener that answers the repeated event with another carried event must not start a loop.
    ana.hedef.addEventListener("talbr-zoom", () => ana.hedef.dispatchEvent(new Event("talbr-zoom-degisti")));
    ws.hedef.dispatchEvent(new CustomEvent("talbr-zoom", { detail: 120 }));
    await bekle();
    expect(anaZoom.mock.calls).toEqual([[120]]);
    expect(wsZoom).toHaveBeenCalledOnce();
    expect(u.giden).toEqual([{ tur: "olay", ad: "talbr-zoom", detay: 120, kaynak: "ws-1" }]);
  });

  it("repeats an event without detail as a plain event", async () => {
    const u = uygulama();
    const a = u.pencere("a");
    const b = u.pencere("b");
    const gelen: Event[] = [];
    b.hedef.addEventListener("talbr-tema-modu", (e) => gelen.push(e));
    a.hedef.dispatchEvent(new Event("talbr-tema-modu"));
    await bekle();
    expect(u.giden[0]).toMatchObject({ detay: null });
    expect(gelen).toHaveLength(1);
    expect(gelen[0]).not.toBeInstanceOf(CustomEvent);
  });

  it("ignores its own messages, a failed send, and messages that are not objects", async () => {
    const u = uygulama();
    const a = u.pencere("a");
    const aGordu = vi.fn();
    a.depo.dinle(aGordu);
    a.depo.guncelle({ dil: "tr" });
    await bekle();
    expect(aGordu).toHaveBeenCalledOnce();
    for (const bozuk of [null, "ayarlar", 5, { tur: "olay" }]) u.teslimEt(bozuk);
    expect(aGordu).toHaveBeenCalledOnce();
    u.bozYay();
    expect(() => a.depo.guncelle({ dil: "en" })).not.toThrow();
    await bekle();
    expect(a.depo.ayarlar().dil).toBe("en");
  });

  it("stops carrying once released", async () => {
    const u = uygulama();
    const a = u.pencere("a");
    u.pencere("b");
    a.birak();
    a.depo.guncelle({ dil: "tr" });
    a.hedef.dispatchEvent(new Event("talbr-zoom"));
    await bekle();
    expect(u.giden).toEqual([]);
  });

  it("uses one global event name", () => {
    expect(KOPRU_OLAYI).toBe("talbr-ayar-koprusu");
  });
});
