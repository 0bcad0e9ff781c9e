// The lazily loaded editor: an empty place until the engine arrives, the same editor across later renders, and an
// editor shown after the load drawn in its first frame. Each test takes the wrapper afresh, with nothing loaded.
import { act, cleanup, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, expect, it, vi } from "vitest";
import type { KodEditoruOzellikleri } from "./KodEditoru";

const sayac = vi.hoisted(() => ({ baglanma: 0 }));
// The editor stands in as a paragraph that counts its mounts.
vi.mock("./KodEditoru", () => ({
  default: function SahteEditor({ icerik }: { icerik: string }) {
    const [n] = useState(() => ++sayac.baglanma);
    return <p data-testid="editor">{`${icerik} mount ${n}`}</p>;
  },
}));

const oz = (icerik: string) => ({ icerik }) as unknown as KodEditoruOzellikleri;
const tembel = () => import("./TembelEditor");

beforeEach(() => {
  vi.resetModules();
  sayac.baglanma = 0;
});
afterEach(cleanup);

it("shows the empty place until the engine arrives, then keeps the same editor across renders", async () => {
  const { default: TembelKodEditoru } = await tembel();
  const r = render(<TembelKodEditoru {...oz("a")} />);
  expect(screen.getByTestId("editor-yukleniyor")).toBeTruthy();
  expect((await screen.findByTestId("editor")).textContent).toBe("a mount 1");
  r.rerender(<TembelKodEditoru {...oz("b")} />);
  await act(async () => {});
  expect(screen.getByTestId("editor").textContent).toBe("b mount 1");
});

it("draws an editor shown after the load (ahead of it, or by another editor) in its first frame", async () => {
  const { default: TembelKodEditoru, editorYukle } = await tembel();
  await editorYukle();
  const r = render(<TembelKodEditoru {...oz("a")} />);
  expect(screen.queryByTestId("editor-yukleniyor")).toBeNull();
  expect(screen.getByTestId("editor").textContent).toBe("a mount 1");
  r.rerender(<TembelKodEditoru {...oz("b")} />);
  expect(screen.getByTestId("editor").textContent).toBe("b mount 1");
});
