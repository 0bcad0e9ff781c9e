import { cleanup, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur } from "../cagri/sahte-kabuk";
import { GitSayfasi } from "./GitSayfasi";
import { projeListesiOku, type DurumOzeti } from "./model";

const DURUM = [
  { yol: "SCOTT/PACKAGE/PKG.SQL", durum: "degisti", staged: false },
  { yol: "a/b.sql", durum: "yeni", staged: false },
];

beforeEach(() => {
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  cagriDurumunuSifirla();
  sahteKabukKur("main", (cmd) => {
    if (cmd === "git_durum") return DURUM;
    if (cmd === "git_dal_bilgisi") return { aktif: "main" };
    if (cmd === "git_durum_detay" || cmd === "git_izlenen_listesi") return [];
    return null;
  });
});
afterEach(() => {
  cleanup();
  sahteKabukKaldir();
});

const ozet = (o: Partial<DurumOzeti>): DurumOzeti => ({ degisen_sayisi: 2, ileride: 0, geride: 0, fetch_hata: null, ...o });

function ac(remote: string | null, oz: DurumOzeti) {
  const projeler = projeListesiOku([{ ad: "P", baglanti: "HR", klasor_yolu: "/r", remote_url: remote }]);
  render(
    <GitSayfasi
      projeler={projeler}
      ozetler={{ P: oz }}
      ozetTazele={() => Promise.resolve(oz)}
      gorunur
      onMesaj={() => {}}
      onObjeAc={() => {}}
    />,
  );
}
const dugme = (ad: string) => screen.getByRole("button", { name: ad }) as HTMLButtonElement;

describe("Git page", () => {
  it("without a remote, Fetch, Pull, Push and Commit & Push are off and say why", async () => {
    ac(null, ozet({}));
    await screen.findByText("PKG");
    for (const ad of ["Fetch", "Pull", "Push", "Commit & Push"]) {
      expect(dugme(ad).disabled, ad).toBe(true);
      expect(dugme(ad).title, ad).toBe("This project has no remote URL — add one in Git Settings.");
    }
  });

  it("Push is on after a fetch error even with nothing ahead, and off with nothing to push otherwise", async () => {
    ac("file:///bare", ozet({ fetch_hata: "git-e-ag:failed to connect; class=Net (12)" }));
    await screen.findByText("PKG");
    expect(dugme("Push").disabled).toBe(false);
    expect(screen.getByText("The remote could not be reached — check the network, the VPN and the remote URL.").title).toBe(
      "git-e-ag:failed to connect; class=Net (12)",
    );
    cleanup();
    ac("file:///bare", ozet({}));
    await screen.findByText("PKG");
    expect(dugme("Push").disabled).toBe(true);
    expect(dugme("Push").title).toBe("Nothing to push.");
    cleanup();
    ac("file:///bare", ozet({ ileride: 2, geride: 1 }));
    await screen.findByText("2 commit(s) not pushed, 1 commit(s) not pulled from remote.");
    expect(dugme("Push").disabled).toBe(false);
  });

  it("a three-part path is an object with its owner and type; any other path stays a path", async () => {
    ac(null, ozet({}));
    const obje = (await screen.findByText("PKG")).closest("[data-git-yol]")!;
    expect(obje.getAttribute("data-git-yol")).toBe("SCOTT/PACKAGE/PKG.SQL");
    expect(obje.textContent).toContain("SCOTT · PACKAGE");
    const yol = screen.getByText("a/b.sql").closest("[data-git-yol]")!;
    expect(yol.querySelector(".git-satir-alt")).toBeNull();
    await waitFor(() => expect(screen.getByText("CHANGES (2)")).toBeTruthy());
  });
});
