import { cleanup, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../../ayarlar";

const dalYaniti = vi.hoisted(() => ({ deger: {} as unknown }));
vi.mock("../../cagri/sarmalayicilar", async (asil) => ({
  ...(await asil<typeof import("../../cagri/sarmalayicilar")>()),
  gitDalBilgisiYenile: vi.fn(async () => dalYaniti.deger),
}));

import { GitAyarlari } from "./GitAyarlari";

const PROJE = { ad: "P", baglanti: "HR", klasor_yolu: "/r", remote_url: "https://h/r.git", auth: { tur: "yok" }, tracked_objects: [] };

function ac() {
  return render(
    <GitAyarlari
      baslangicProje="P"
      aktifBaglanti={null}
      projeler={[PROJE]}
      baglantilar={[]}
      onProjeler={() => {}}
      onDurumTazele={() => {}}
      onMesaj={() => {}}
      onKapat={() => {}}
    />,
  );
}

beforeEach(() => ayarlariGuncelle({ ...VARSAYILAN, dil: "en" }));
afterEach(cleanup);

describe("Git settings window branch lists", () => {
  it("a failed fetch before the lists shows in the banner, the last fetched lists stay", async () => {
    dalYaniti.deger = { aktif: "main", dallar: ["main"], yalniz_uzak_dallar: [], fetch_hata: "failed to connect to h: Connection refused" };
    ac();
    const bant = await screen.findByRole("alert");
    expect(bant.textContent).toContain("Fetch failed: ");
    expect(bant.textContent).toContain("Connection refused");
  });

  it("a fetch that worked shows no banner", async () => {
    dalYaniti.deger = { aktif: "main", dallar: ["main", "dev"], yalniz_uzak_dallar: [], fetch_hata: null };
    const { container } = ac();
    await waitFor(() => expect(container.textContent).toContain("dev"));
    expect(screen.queryByRole("alert")).toBeNull();
  });
});
