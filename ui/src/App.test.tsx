import { render, screen } from "@testing-library/react";
import { afterEach, expect, it, vi } from "vitest";
import { tasimaAyarla } from "./kabuk";
import type { Tasima } from "./kabuk/tasima";

vi.mock("./editor/Editor", () => ({ default: () => <div data-testid="editor" /> }));
const { default: App } = await import("./App");

afterEach(() => tasimaAyarla(null));

it("titles, then shows and then focuses the main window once the first view has rendered", async () => {
  const sira: string[] = [];
  let gosterCoz: () => void = () => {};
  let basliklar: unknown[] = [];
  const t: Tasima = {
    tur: "sahte",
    pencere: "main",
    gonder: (_id, komut, args) => {
      if (komut.startsWith("plugin:window|")) sira.push(komut);
      if (komut === "plugin:window|set_title") basliklar = [...basliklar, args?.value];
      return komut === "plugin:window|show" ? new Promise<void>((c) => (gosterCoz = c)) : Promise.resolve(null);
    },
  };
  tasimaAyarla(t);
  render(<App />);
  expect(screen.getByTestId("editor")).toBeTruthy();
  await vi.waitFor(() => expect(sira).toEqual(["plugin:window|set_title", "plugin:window|show"]));
  expect(basliklar).toEqual(["Tallowbracken (0.18.8 2026-12-10)"]);
  gosterCoz();
  await vi.waitFor(() =>
    expect(sira).toEqual(["plugin:window|set_title", "plugin:window|show", "plugin:window|set_focus"]),
  );
});

it("sends the title at once and shows only once it is answered, a refused title too", async () => {
  for (const cevap of ["coz", "reddet"] as const) {
    const { anaGosterimiSifirla } = await import("./pencereler/AnaPencere");
    anaGosterimiSifirla();
    const sira: string[] = [];
    let baslikCevapla: () => void = () => {};
    tasimaAyarla({
      tur: "sahte",
      pencere: "main",
      gonder: (_id, komut) => {
        if (komut.startsWith("plugin:window|")) sira.push(komut);
        if (komut !== "plugin:window|set_title") return Promise.resolve(null);
        return new Promise((c, r) => (baslikCevapla = () => (cevap === "coz" ? c(null) : r(new Error("no title")))));
      },
    });
    vi.useFakeTimers();
    const { unmount } = render(<App />);
    expect(sira).toEqual(["plugin:window|set_title"]);
    // Well past the two frames (and the timer that stands in for them): still waiting for the title.
    await vi.advanceTimersByTimeAsync(2000);
    expect(sira).toEqual(["plugin:window|set_title"]);
    vi.useRealTimers();
    baslikCevapla();
    await vi.waitFor(() =>
      expect(sira).toEqual(["plugin:window|set_title", "plugin:window|show", "plugin:window|set_focus"]),
    );
    unmount();
  }
});
