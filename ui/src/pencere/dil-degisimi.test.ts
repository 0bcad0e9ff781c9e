import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlar, ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk } from "../cagri/sahte-kabuk";
import { anaPencereDilDinleyicileriniKur, dilDegistir, type DilOnayi } from "./dil-degisimi";

let kabuk: SahteKabuk;
// The main window and the settings window share the fake shell here: events reach both.
let islemli: string[];
beforeEach(() => {
  cagriDurumunuSifirla();
  ayarlariGuncelle({ ...VARSAYILAN });
  islemli = [];
  kabuk = sahteKabukKur("ayarlar", (cmd) => (cmd === "islemli_oturumlar" ? { islemli, kopuk: [] } : null));
});
afterEach(() => {
  vi.useRealTimers();
  sahteKabukKaldir();
});
const yayilan = () =>
  kabuk.giden.filter((g) => g.cmd === "plugin:event|emit").map((g) => (g.args as { event: string }).event);

function secenekler(cevap: boolean) {
  const onaylar: DilOnayi[] = [];
  const yenile = vi.fn();
  return {
    onaylar,
    yenile,
    s: {
      onayIste: (o: DilOnayi) => {
        onaylar.push(o);
        return Promise.resolve(cevap);
      },
      yenile,
    },
  };
}

describe("switching the language", () => {
  it("does nothing for the language already set", async () => {
    const { s, onaylar, yenile } = secenekler(true);
    await expect(dilDegistir({ dil: "en" }, s)).resolves.toBe(false);
    expect(onaylar).toEqual([]);
    expect(yenile).not.toHaveBeenCalled();
    expect(kabuk.giden).toEqual([]);
  });

  it("with nothing running stores the language and reloads at once, without asking", async () => {
    vi.useFakeTimers();
    const { s, onaylar, yenile } = secenekler(false);
    const sonuc = dilDegistir({ dil: "tr" }, s);
    // The main window does not answer: after 1.5 s that counts as nothing running.
    await vi.advanceTimersByTimeAsync(1500);
    await expect(sonuc).resolves.toBe(true);
    expect(onaylar).toEqual([]);
    expect(ayarlar().dil).toBe("tr");
    expect(yayilan()).toEqual(["ay-durum-sor", "ay-yeniden-yukle"]);
    expect(yenile).toHaveBeenCalledOnce();
    expect(kabuk.komutlar().at(-1)?.args).toEqual({ dil: "tr" });
  });

  // Answers the settings window's question as the window `gonderen` would.
  function cevaplayan(gonderen: string, durum: { kosan: number; debugVar: boolean }) {
    sahteKabukKaldir();
    kabuk = sahteKabukKur("ayarlar", (cmd, args) => {
      if (cmd === "islemli_oturumlar") return { islemli, kopuk: [] };
      const a = args as { event?: string; payload?: { no?: number } } | null;
      if (cmd === "plugin:event|emit" && a?.event === "ay-durum-sor") {
        setTimeout(() => kabuk.olay("ay-durum", { no: a.payload?.no, ...durum }, gonderen), 0);
      }
      return null;
    });
  }

  it("does not take another window's answer for main's", async () => {
    cevaplayan("ws-3", { kosan: 2, debugVar: true });
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const { s, onaylar } = secenekler(false);
    const bitti = dilDegistir({ dil: "tr" }, s);
    await vi.advanceTimersByTimeAsync(1600);
    await bitti;
    // Taken, the answer would have asked first; no answer from main counts as nothing running.
    expect(onaylar).toEqual([]);
    expect(ayarlar().dil).toBe("tr");
  });

  it("warns about what the reload ends and changes nothing when the user closes the warning", async () => {
    islemli = ["A::ws1", "B::ws2"];
    cevaplayan("main", { kosan: 1, debugVar: true });
    const durdur = () => {};
    const { s, onaylar, yenile } = secenekler(false);
    await expect(dilDegistir({ dil: "tr", fetchTampon: 200 }, s)).resolves.toBe(false);
    expect(onaylar).toEqual([
      {
        baslik: "Change language and reload?",
        mesaj: [
          "Changing the language reloads the app. Connections and tabs come back, but worksheet sessions are new:",
          "• 2 session(s) with uncommitted transactions — they cannot be committed after the reload; the changes are LOST",
          "• 1 running query(ies) — STOPPED",
          "• The debug session — ENDED",
          "Worksheet texts and uncompiled source drafts are kept; result grids and output are cleared.",
        ].join("\n"),
        evet: "Change language (reload)",
      },
    ]);
    expect(ayarlar().dil).toBe("en");
    expect(yenile).not.toHaveBeenCalled();
    durdur();
  });

  it("stores all pasted settings once the user agrees, and the main window reloads on request", async () => {
    islemli = ["A::ws1"];
    const anaYenile = vi.fn();
    const durdur = anaPencereDilDinleyicileriniKur(() => ({ kosan: 0, debugVar: false }), anaYenile);
    await new Promise((c) => setTimeout(c, 0));
    const { s, onaylar, yenile } = secenekler(true);
    await expect(dilDegistir({ dil: "tr", fetchTampon: 200 }, s)).resolves.toBe(true);
    expect(onaylar[0]!.mesaj.split("\n")).toHaveLength(3);
    expect(ayarlar()).toMatchObject({ dil: "tr", fetchTampon: 200 });
    expect(yenile).toHaveBeenCalledOnce();
    expect(yayilan()).toEqual(["ay-durum-sor", "ay-durum", "ay-yeniden-yukle"]);
    await new Promise((c) => setTimeout(c, 0));
    expect(anaYenile).toHaveBeenCalledOnce();
    durdur();
  });
});
