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
