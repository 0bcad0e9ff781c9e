import { render, screen } from "@testing-library/react";
import { afterEach, expect, it, vi } from "vitest";
import { tasimaAyarla } from "./kabuk";
import type { Tasima } from "./kabuk/tasima";

vi.mock("./editor/Editor", () => ({ default: () => <div data-testid="editor" /> }));
const { default: App } = await import("./App");

afterEach(() => tasimaAyarla(null));

it("shows and then focuses its window once the first view has rendered", async () => {
  const sira: string[] = [];
  let gosterCoz: () => void = () => {};
  const t: Tasima = {
    tur: "sahte",
    pencere: "main",
    gonder: (_id, komut) => {
      sira.push(komut);
      return komut === "plugin:window|show" ? new Promise<void>((c) => (gosterCoz = c)) : Promise.resolve(null);
    },
  };
  tasimaAyarla(t);
  render(<App />);
  expect(screen.getByTestId("editor")).toBeTruthy();
  expect(sira).toEqual(["plugin:window|show"]);
  gosterCoz();
  await vi.waitFor(() => expect(sira).toEqual(["plugin:window|show", "plugin:window|set_focus"]));
});
