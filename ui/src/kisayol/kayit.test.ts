import { afterEach, describe, expect, it, vi } from "vitest";
import { eylemKoruyucuOlustur, katmanAcikMi, kisayolKaydiOlustur } from "./kayit";

afterEach(() => {
  document.body.innerHTML = "";
  vi.restoreAllMocks();
});

describe("eylemCalistir", () => {
  it("runs a key press and its menu echo once, but repeats from one source and after 300 ms", () => {
    let simdi = 0;
    const calistir = eylemKoruyucuOlustur(() => simdi);
    let n = 0;
    const artir = () => n++;
    const adimlar: [number, "menu" | "klavye", boolean][] = [
      [0, "klavye", true],
      [120, "menu", false],  // the accelerator's echo
      [130, "menu", true],   // the menu twice in a row
      [500, "klavye", true],
      [799, "menu", false],
      [1100, "klavye", true], // 301 ms after the menu: a new press
    ];
    for (const [t, kaynak, kosar] of adimlar) {
      simdi = t;
      expect(calistir(kaynak, "kaydet", artir), `${t} ${kaynak}`).toBe(kosar);
    }
    expect(n).toBe(4);
    simdi = 1150;
    expect(calistir("menu", "bul", artir)).toBe(true);  // another action is not held back
  });
});

describe("the registry", () => {
  it("replaces a binding with a warning and undoes a temporary one only while it holds", () => {
    const uyari = vi.spyOn(console, "warn").mockImplementation(() => {});
    const k = kisayolKaydiOlustur(() => false);
    const cagrilar: string[] = [];
    expect(k.kaydet("f9", () => cagrilar.push("statement"))).toBe(true);
    const geri = k.gecici("f9", () => cagrilar.push("devam"));
    k.calistir("f9");
    geri();
    k.calistir("f9");
    expect(cagrilar).toEqual(["devam", "statement"]);
    expect(k.kaydet("f9", () => cagrilar.push("yeni"))).toBe(false);
    expect(uyari).toHaveBeenCalledWith("[kisayol] çakışma: f9 yeniden tanımlandı");
    const geri2 = k.gecici("f9", () => cagrilar.push("gecici"));
    k.kaydet("f9", () => cagrilar.push("son"));
    geri2();  // the combination no longer holds the temporary handler: nothing changes
    k.calistir("f9");
    expect(cagrilar.at(-1)).toBe("son");
    k.sil("f9");
    expect(k.calistir("f9")).toBe(false);
  });

  it("runs only the zoom keys while an overlay is open", () => {
    let katman = true;
    const k = kisayolKaydiOlustur(() => katman);
    const calisan: string[] = [];
    for (const kombo of ["cmd+t", "cmd+=", "cmd+0"]) k.kaydet(kombo, () => calisan.push(kombo));
    expect(k.calistir("cmd+t")).toBe(false);
    expect(k.calistir("cmd+=")).toBe(true);
    katman = false;
    expect(k.calistir("cmd+t")).toBe(true);
    expect(calisan).toEqual(["cmd+=", "cmd+t"]);
  });

  it("sees an overlay while its backdrop is rendered", () => {
    expect(katmanAcikMi(document)).toBe(false);
    document.body.innerHTML = `<div id="kap" style="display:none"><div class="palet-fon"></div></div>`;
    expect(katmanAcikMi(document)).toBe(false);
    document.getElementById("kap")!.style.display = "block";
    expect(katmanAcikMi(document)).toBe(true);
  });
});
