import { cleanup, render } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import type { Mesaj } from "../bildirim/depo";
import { raporDugmesiniAyarla } from "../hata/rapor";
import AltPanel from "./AltPanel";

const MESAJLAR: Mesaj[] = [
  { id: 1, metin: "Connected: dev1", seviye: "bilgi", zaman: 0, adet: 1 },
  { id: 2, metin: "ORA-00942: table or view does not exist", seviye: "hata", zaman: 0, adet: 2 },
  { id: 3, metin: "Password will expire soon", seviye: "uyari", zaman: 0, adet: 1 },
];

afterEach(() => {
  cleanup();
  raporDugmesiniAyarla(null);
});

// The panel on its Messages list, open, with nothing else to show.
const mesajPaneli = (mesajlar: Mesaj[]) =>
  render(
    <AltPanel
      mesajlar={mesajlar}
      cikti={[]}
      bolum="mesajlar"
      onBolum={() => {}}
      icerikAcik
      onIcerikAcik={() => {}}
      boy={180}
      onBoy={() => {}}
      sonGorulen={0}
      onCiktiTemizle={() => {}}
      onMesaj={() => {}}
    />,
  );

describe("the bottom panel's messages", () => {
  it("give every error, and only an error, the report button with its text", () => {
    ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
    raporDugmesiniAyarla(({ baglam }) => <button className="rapor">{baglam}</button>);
    const { container } = mesajPaneli(MESAJLAR);
    const satirlar = [...container.querySelectorAll(".alt-mesaj")];
    expect(satirlar.map((s) => s.querySelector(".rapor")?.textContent ?? null)).toEqual([
      null,
      "ORA-00942: table or view does not exist",
      null,
    ]);
    expect(satirlar[1]!.textContent).toContain("×2");
  });

  it.each([
    ["en", "12:04:49 AM"],
    ["tr", "00:04:49"],
  ] as const)("show their time in the UI language (%s), not the system's", (dil, beklenen) => {
    ayarlariGuncelle({ ...VARSAYILAN, dil });
    const zaman = new Date(2024, 0, 2, 0, 4, 49).getTime();
    const { container } = mesajPaneli([{ id: 1, metin: "x", seviye: "bilgi", zaman, adet: 1 }]);
    // The en-US form may carry a narrow no-break space before "AM".
    expect(container.querySelector(".alt-mesaj-zaman")!.textContent!.replace(/\s/g, " ")).toBe(beklenen);
  });
});
