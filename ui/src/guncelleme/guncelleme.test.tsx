// The update check's outcomes, the progress figure, the release notes and the dialog's behaviour while installing
// and after a failure, against a scripted updater.
import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk } from "../cagri/sahte-kabuk";
import {
  GuncelPenceresi,
  GuncellemePenceresi,
  guncellemeDenetle,
  guncellemeKontrolEt,
  ilerlemeSayaci,
  notBloklari,
} from ".";

let kabuk: SahteKabuk;
let yanit: (cmd: string) => unknown;

beforeEach(() => {
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  yanit = () => null;
  kabuk = sahteKabukKur("main", (cmd) => yanit(cmd));
});
afterEach(() => {
  cleanup();
  sahteKabukKaldir();
  cagriDurumunuSifirla();
});

describe("the progress figure", () => {
  it("gives 40, 80, 99 for 400, 400, 200 of 1,000 bytes, then 100; an unknown size gives 0 until the end", () => {
    for (const [boyut, beklenen] of [
      [1000, [40, 80, 99, 100]],
      [null, [0, 0, 0, 100]],
    ] as const) {
      const l: number[] = [];
      const say = ilerlemeSayaci((n) => l.push(n));
      say({ event: "Started", data: { contentLength: boyut } });
      for (const n of [400, 400, 200]) say({ event: "Progress", data: { chunkLength: n } });
      say({ event: "Finished" });
      expect(l).toEqual(beklenen);
    }
  });
});

describe("release notes", () => {
  it("turn a plain line, two list lines and another plain line into a paragraph, a two-item list and a paragraph", () => {
    expect(notBloklari("Faster grids\n- fixed export\n  * new theme  \n\nThanks!")).toEqual([
      { tur: "paragraf", metin: "Faster grids" },
      { tur: "liste", maddeler: ["fixed export", "new theme"] },
      { tur: "paragraf", metin: "Thanks!" },
    ]);
    expect(notBloklari("-not a list item\n**bold**")).toEqual([
      { tur: "paragraf", metin: "-not a list item" },
      { tur: "paragraf", metin: "**bold**" },
    ]);
  });
});

describe("the check", () => {
  it("is silent at start unless there is an offer; asked by the user it says up to date or reports the failure", async () => {
    const h = { teklif: vi.fn(), guncel: vi.fn(), mesaj: vi.fn() };
    await guncellemeDenetle(false, h);
    await guncellemeDenetle(true, h);
    expect(h.guncel).toHaveBeenCalledTimes(1);
    yanit = (cmd) => {
      if (cmd === "plugin:updater|check") throw "https://x/update/latest.json could not be reached: timeout";
      return null;
    };
    await guncellemeDenetle(false, h);
    await guncellemeDenetle(true, h);
    expect(h.mesaj.mock.calls).toEqual([
      ["Could not check for updates: https://x/update/latest.json could not be reached: timeout"],
    ]);
    yanit = (cmd) => (cmd === "plugin:updater|check" ? { version: "0.18.9", body: "" } : null);
    await guncellemeDenetle(false, h);
    expect(h.teklif.mock.calls[0]![0].version).toBe("0.18.9");
    expect(h.guncel).toHaveBeenCalledTimes(1);
  });
});

describe("the update dialog", () => {
  it("shows the progress, ignores Escape and the background while installing, then the error above the buttons", async () => {
    let bitir: (hata: string | null) => void = () => {};
    yanit = (cmd) => {
      if (cmd === "plugin:updater|check") return { version: "0.18.9", body: "" };
      if (cmd === "plugin:updater|download_and_install")
        return new Promise((coz, red) => {
          bitir = (h) => (h ? red(h) : coz(null));
        });
      return null;
    };
    const teklif = (await guncellemeKontrolEt())!;
    const kapat = vi.fn();
    render(<GuncellemePenceresi teklif={teklif} onKapat={kapat} />);
    expect(screen.getByRole("dialog").textContent).toBe("Update available: v0.18.9×Download and installLater");

    fireEvent.click(screen.getByRole("button", { name: "Download and install" }));
    await waitFor(() => expect(kabuk.giden.some((g) => g.cmd === "plugin:updater|download_and_install")).toBe(true));
    act(() => {
      kabuk.olay("guncelleme-ilerleme", { event: "Started", data: { contentLength: 1000 } });
      kabuk.olay("guncelleme-ilerleme", { event: "Progress", data: { chunkLength: 400 } });
      // another window's forgery does not move the figure
      kabuk.olay("guncelleme-ilerleme", { event: "Progress", data: { chunkLength: 600 } }, "ayarlar");
    });
    expect(screen.getByRole("status").textContent).toBe("Installing… 40%");
    fireEvent.keyDown(window, { key: "Escape" });
    fireEvent.mouseDown(document.querySelector(".guncelleme-fon")!);
    expect(kapat).not.toHaveBeenCalled();
    expect((screen.getByRole("button", { name: "Close" }) as HTMLButtonElement).disabled).toBe(true);

    await act(async () => bitir("the update package does not match its signature; nothing was installed"));
    const hata = await screen.findByRole("alert");
    expect(hata.textContent).toBe("the update package does not match its signature; nothing was installed");
    expect(hata.compareDocumentPosition(screen.getByRole("button", { name: "Download and install" }))).toBe(
      Node.DOCUMENT_POSITION_FOLLOWING,
    );
    expect(kabuk.giden.some((g) => g.cmd === "plugin:process|restart")).toBe(false);

    // Trying again clears the error; a completed install asks for the restart.
    fireEvent.click(screen.getByRole("button", { name: "Download and install" }));
    expect(screen.queryByRole("alert")).toBeNull();
    await waitFor(() => expect(kabuk.giden.filter((g) => g.cmd === "plugin:updater|download_and_install")).toHaveLength(2));
    await act(async () => bitir(null));
    await waitFor(() => expect(kabuk.giden.some((g) => g.cmd === "plugin:process|restart")).toBe(true));

    fireEvent.keyDown(window, { key: "Escape" });
    expect(kapat).not.toHaveBeenCalled();
  });

  it("up to date names the program's version and closes on OK", () => {
    const kapat = vi.fn();
    render(<GuncelPenceresi onKapat={kapat} />);
    expect(screen.getByRole("dialog").textContent).toContain("Tallowbracken 0.18.8 is the latest version.");
    fireEvent.click(screen.getByRole("button", { name: "OK" }));
    expect(kapat).toHaveBeenCalledTimes(1);
  });
});
