import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { tembelGorunum } from "./tembel";

// A load the test settles by hand.
function elleYukleme() {
  const denemeler: { coz: (b: (p: { ad: string }) => React.ReactNode) => void; reddet: (e: unknown) => void }[] = [];
  const yukle = () =>
    new Promise<(p: { ad: string }) => React.ReactNode>((coz, reddet) => denemeler.push({ coz, reddet }));
  return { yukle, denemeler };
}

const Gorunum = ({ ad }: { ad: string }) => <p>view of {ad}</p>;

beforeEach(() => ayarlariGuncelle({ ...VARSAYILAN, dil: "en" }));
afterEach(cleanup);

it("says it is loading until the view arrives, then shows the view with its properties", async () => {
  const { yukle, denemeler } = elleYukleme();
  const T = tembelGorunum(yukle);
  render(<T ad="x" />);
  expect(screen.getByRole("status").textContent).toBe("Loading…");
  await act(async () => denemeler[0]!.coz(Gorunum));
  expect(await screen.findByText("view of x")).toBeTruthy();
  expect(screen.queryByRole("status")).toBeNull();
  // One load for every place that shows it.
  render(<T ad="y" />);
  expect(screen.getByText("view of y")).toBeTruthy();
  expect(denemeler).toHaveLength(1);
});

it("shows why a load failed in the view's place, over the window for a dialog, and loads again on request", async () => {
  const { yukle, denemeler } = elleYukleme();
  const T = tembelGorunum(yukle, { katman: true });
  render(
    <main>
      <T ad="x" />
      <p>rest of the window</p>
    </main>,
  );
  expect(screen.getByRole("status").closest(".tembel-katman")).toBeTruthy();
  await act(async () => denemeler[0]!.reddet(new TypeError("Importing a module script failed.")));
  const uyari = await screen.findByRole("alert");
  expect(uyari.textContent).toContain("Importing a module script failed.");
  expect(uyari.closest(".tembel-katman")).toBeTruthy();
  expect(screen.getByText("rest of the window")).toBeTruthy();
  fireEvent.click(screen.getByRole("button"));
  expect(denemeler).toHaveLength(2);
  expect(screen.getByRole("status")).toBeTruthy();
  await act(async () => denemeler[1]!.coz(Gorunum));
  expect(await screen.findByText("view of x")).toBeTruthy();
});

it("starts a load ahead of the first show and shares it", async () => {
  const { yukle, denemeler } = elleYukleme();
  const T = tembelGorunum(yukle);
  const hazir = T.hazirla();
  expect(T.hazirla()).toBe(hazir);
  denemeler[0]!.coz(Gorunum);
  await hazir;
  render(<T ad="z" />);
  expect(screen.getByText("view of z")).toBeTruthy();
});

it("loads ahead only the views the main window may show", async () => {
  const { tembelleriHazirla } = await import("./tembel");
  const ana = elleYukleme();
  const baska = elleYukleme();
  tembelGorunum(ana.yukle);
  tembelGorunum(baska.yukle, { onceden: false });
  const bitti = tembelleriHazirla();
  await vi.waitFor(() => expect(ana.denemeler.length).toBeGreaterThan(0));
  ana.denemeler.forEach((d) => d.coz(Gorunum));
  await bitti;
  expect(baska.denemeler).toHaveLength(0);
});
