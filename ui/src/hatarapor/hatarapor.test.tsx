// The error report's front end: the form a context starts, sizes and labels, the core's error keys, the input the
// main window gathers, the start from the main window and from others, and the dialog's states against a scripted
// core.
import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk } from "../cagri/sahte-kabuk";
import { HATA_BILDIR_AC, baslatmaDurumunuSifirla, hataBaglamiSaglayici, hataBildirBaslat, raporGirdisiKur } from "./baslat";
import { HataBildirDugmesi } from "./HataBildirDugmesi";
import { HataBildirPenceresi } from "./HataBildirGorunumu";
import { boyutMetni, ilkForm, karakterKes, onizlemeMetni, parcaEtiketi, raporHataMetni, secim, type Parca } from "./model";

let kabuk: SahteKabuk;
let yanit: (cmd: string, args: Record<string, unknown> | null) => unknown;

beforeEach(() => {
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  yanit = () => null;
  kabuk = sahteKabukKur("main", (c, a) => yanit(c, a));
  localStorage.clear();
  window.__jsHatalari = [];
});
afterEach(() => {
  cleanup();
  sahteKabukKaldir();
  cagriDurumunuSifirla();
  baslatmaDurumunuSifirla();
  vi.restoreAllMocks();
});

const p = (kimlik: string, boyut = 10, tur = "metin", icerik = "x"): Parca => ({ kimlik, ad: `${kimlik}.txt`, tur, icerik, boyut });

describe("the report's model", () => {
  it("takes the title from the first non-blank line of the context, cut to 160 characters; the context is what happened", () => {
    const f = ilkForm("\n  \n  ORA-00942: table or view does not exist  \nmore", null);
    expect(f.baslik).toBe("ORA-00942: table or view does not exist");
    expect(f.gerceklesen).toBe("\n  \n  ORA-00942: table or view does not exist  \nmore");
    expect(f.onem).toBe("orta");
    expect(ilkForm("x".repeat(200), null).baslik).toHaveLength(160);
    expect(ilkForm(null, "a@b.c")).toMatchObject({ baslik: "", gerceklesen: "", e_posta: "a@b.c" });
    // Characters, not UTF-16 halves.
    expect(karakterKes("😀😀😀", 2)).toBe("😀😀");
  });

  it("writes sizes in B, KB and MB with one decimal", () => {
    expect([1023, 1536, 1_048_576, 0].map(boyutMetni)).toEqual(["1023 B", "1.5 KB", "1.0 MB", "0 B"]);
  });

  it("labels a part by its kind, every worksheet alike, and by its name when the table has no label", () => {
    expect(parcaEtiketi(p("ws-12"))).toBe("Worksheet SQL");
    expect(parcaEtiketi(p("olcum-log"))).toBe("Application log");
    expect(parcaEtiketi(p("bilinmeyen"))).toBe("bilinmeyen.txt");
  });

  it("counts the ticked parts and flags a total above 10 MiB", () => {
    const parcalar = Array.from({ length: 10 }, (_, i) => p(`k${i}`, 2_000_000));
    const hepsi = secim(parcalar, new Set());
    expect(hepsi).toMatchObject({ toplam: 20_000_000, fazla: true });
    const hic = secim(parcalar, new Set(parcalar.map((x) => x.kimlik)));
    expect(hic).toMatchObject({ secili: [], toplam: 0, fazla: false });
  });

  it("cuts a long preview with the note, and looks the core's keys up with their argument", () => {
    const uzun = "a".repeat(200_001);
    expect(onizlemeMetni(uzun)).toBe(`${"a".repeat(200_000)}\n… (preview truncated; the full file is in the report)`);
    expect(onizlemeMetni("kisa")).toBe("kisa");
    expect(raporHataMetni("hatarapor.hata.reddedildi\u001fno such path")).toBe("The server rejected the report (no such path).");
    expect(raporHataMetni("Error: hatarapor.hata.cok-buyuk")).toMatch(/^The report is larger than 10 MB/);
    expect(raporHataMetni("Permission denied (os error 13)")).toBe("Permission denied (os error 13)");
  });
});

describe("the collection input", () => {
  it("keeps worksheets with text, the provider's context, the last 50 script errors and the interface facts", () => {
    localStorage.setItem(
      "acik-worksheetler",
      JSON.stringify([
        { baslik: "Q", icerik: "select 1", baglanti: "HR" },
        { baslik: "Bos", icerik: "   " },
        { tur: "kaynak", baslik: "PKG", icerik: "body" },
        { tur: "worksheet", icerik: "x" },
      ]),
    );
    window.__jsHatalari = Array.from({ length: 60 }, (_, i) => `error: ${i}`);
    const birak = hataBaglamiSaglayici(() => ({
      mesajlar: ["m (×3)"],
      baglanti: { ad: "HR" },
      arayuz: { aktif_baglanti: "HR", baglanti_sayisi: 2 },
    }));
    const g = raporGirdisiKur({ baglam: "b", ekran: null });
    expect(g.worksheetler).toEqual([
      { baslik: "Q", icerik: "select 1", baglanti: "HR" },
      { baslik: "Worksheet", icerik: "x", baglanti: null },
    ]);
    expect(g.mesajlar).toEqual(["m (×3)"]);
    expect(g.baglanti).toEqual({ ad: "HR" });
    expect(g.js_hatalari).toHaveLength(50);
    expect(g.js_hatalari[0]).toBe("error: 10");
    expect(g.arayuz).toMatchObject({ aktif_baglanti: "HR", baglanti_sayisi: 2, uygulama_acik: true });
    expect(g.arayuz.ekran_boyutu).toMatch(/^\d+x\d+$/);
    birak();
    const yok = raporGirdisiKur({ baglam: null, ekran: null });
    expect(yok).toMatchObject({ mesajlar: [], baglanti: null, arayuz: { uygulama_acik: false } });
  });
});

describe("starting a report", () => {
  it("in another window asks the main window, in the main window opens one report at a time", async () => {
    sahteKabukKaldir();
    kabuk = sahteKabukKur("ws-3", (c, a) => yanit(c, a));
    hataBildirBaslat("ORA-1");
    await waitFor(() => expect(kabuk.giden.some((g) => g.cmd === "plugin:event|emit")).toBe(true));
    expect(kabuk.giden.find((g) => g.cmd === "plugin:event|emit")?.args).toMatchObject({
      event: "hata-bildir-iste",
      payload: { baglam: "ORA-1" },
    });

    sahteKabukKaldir();
    kabuk = sahteKabukKur("main", (c, a) => yanit(c, a));
    // The core declines, and the page's own rendering is out of reach in this document: no screenshot.
    yanit = (c) => {
      if (c === "ekran_goruntusu") throw "desteklenmiyor";
      return null;
    };
    vi.spyOn(console, "warn").mockImplementation(() => {});
    const acilanlar: unknown[] = [];
    const dinle = (e: Event) => acilanlar.push((e as CustomEvent).detail);
    window.addEventListener(HATA_BILDIR_AC, dinle);
    hataBildirBaslat("ilk");
    hataBildirBaslat("ikinci");
    await waitFor(() => expect(acilanlar).toHaveLength(1), { timeout: 12_000 });
    expect(acilanlar[0]).toEqual({ baglam: "ilk", ekran: expect.toSatisfy((x: unknown) => x === null || String(x).startsWith("data:image/png")) });
    window.removeEventListener(HATA_BILDIR_AC, dinle);
  }, 15_000);

  it("the button does not pass its click on", () => {
    const alttaki = vi.fn();
    sahteKabukKaldir();
    kabuk = sahteKabukKur("export", (c, a) => yanit(c, a));
    render(
      <div onClick={alttaki}>
        <HataBildirDugmesi baglam="x" />
      </div>,
    );
    const d = screen.getByRole("button", { name: "Report" });
    expect(d.getAttribute("title")).toBe("Report this error to Brunvale");
    expect(d.className).toContain("kucuk");
    fireEvent.click(d);
    expect(alttaki).not.toHaveBeenCalled();
  });
});

describe("the report dialog", () => {
  const PARCALAR = [
    { kimlik: "sistem", ad: "sistem.json", tur: "metin", icerik: "{}", boyut: 1536 },
    { kimlik: "ws-1", ad: "worksheetler/01-Q.sql", tur: "metin", icerik: "-- Q · -\nIDENTIFIED BY ***", boyut: 1023 },
  ];

  function ac(onKapat = vi.fn()) {
    render(<HataBildirPenceresi olay={{ baglam: "ORA-00942: x", ekran: null }} girdi={{ baglam: "ORA-00942: x" }} ePosta={null} onKapat={onKapat} />);
    return onKapat;
  }

  it("collects, counts what stays ticked, previews, and sends only the ticked parts", async () => {
    let gonderilen: Record<string, unknown> | null = null;
    yanit = (c, a) => {
      if (c === "hata_raporu_topla") return PARCALAR;
      if (c === "hata_raporu_gonder") {
        gonderilen = a;
        return { id: 77, boyut: 500 };
      }
      return null;
    };
    ac();
    expect(screen.getByText("Collecting attachments…")).toBeTruthy();
    await screen.findByText("2 of 2 selected · 2.5 KB");
    expect(kabuk.komutlar().find((g) => g.cmd === "hata_raporu_topla")?.args).toEqual({ girdi: { baglam: "ORA-00942: x" } });
    expect((screen.getByLabelText(/^Title/) as HTMLInputElement).value).toBe("ORA-00942: x");

    fireEvent.click(screen.getAllByRole("button", { name: "Preview" })[1]!);
    expect(screen.getByText(/IDENTIFIED BY \*\*\*/)).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Hide" }));

    fireEvent.click(screen.getAllByRole("checkbox")[0]!);
    await screen.findByText("1 of 2 selected · 1023 B");
    fireEvent.click(screen.getByRole("button", { name: "Send report" }));
    await screen.findByText("Report sent. Report number: #77");
    expect(gonderilen!.parcalar).toEqual([PARCALAR[1]]);
    expect(gonderilen!.form).toMatchObject({ baslik: "ORA-00942: x", onem: "orta", gerceklesen: "ORA-00942: x" });
    await waitFor(() => expect(document.activeElement?.textContent).toBe("Close"));
  });

  it("a failed send shows the key's text and the ZIP path; a second send is refused while one runs; Escape waits", async () => {
    let bitir: ((v: unknown) => void) | null = null;
    let kaydetme = 0;
    yanit = (c) => {
      if (c === "hata_raporu_topla") return PARCALAR;
      if (c === "hata_raporu_gonder") return new Promise((_, r) => (bitir = r));
      if (c === "hata_raporu_kaydet") {
        kaydetme++;
        return "/tmp/r.zip";
      }
      return null;
    };
    const kapat = ac();
    await screen.findByText("2 of 2 selected · 2.5 KB");
    expect(screen.queryByRole("button", { name: "Save as ZIP" })).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Send report" }));
    await screen.findByRole("button", { name: "Sending…" });
    expect((screen.getByRole("button", { name: "Sending…" }) as HTMLButtonElement).disabled).toBe(true);
    fireEvent.keyDown(window, { key: "Escape" });
    expect(kapat).not.toHaveBeenCalled();
    await act(async () => bitir!("hatarapor.hata.reddedildi\u001fbad"));
    await screen.findByText("The server rejected the report (bad).");
    fireEvent.click(screen.getByRole("button", { name: "Save as ZIP" }));
    await screen.findByText(/^Saved: \/tmp\/r\.zip\./);
    expect(kaydetme).toBe(1);
    expect(screen.getByText("The server rejected the report (bad).")).toBeTruthy();
    fireEvent.keyDown(window, { key: "Escape" });
    expect(kapat).toHaveBeenCalledTimes(1);
  });

  it("the screenshot starts unticked; ticking it shows the picture with its not-masked line; a send failure stands outside the scrolled form", async () => {
    const PNG = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";
    let gonderilen: Record<string, unknown> | null = null;
    yanit = (c, a) => {
      if (c === "hata_raporu_topla") return [...PARCALAR, { kimlik: "ekran", ad: "ekran.png", tur: "png", icerik: PNG, boyut: 70 }];
      if (c === "hata_raporu_gonder") {
        gonderilen = a;
        throw "hatarapor.hata.baska-adres\u001fhttps://elsewhere.example:443";
      }
      return null;
    };
    ac();
    await screen.findByText("2 of 3 selected · 2.5 KB");
    const kutu = () => screen.getAllByRole("checkbox")[2] as HTMLInputElement;
    expect(kutu().checked).toBe(false);
    expect(document.querySelector("img.hata-rapor-onizleme")).toBeNull();
    expect(screen.getByText(/^The report contains SQL and logs; .* masked in the text parts\.$/)).toBeTruthy();

    fireEvent.click(kutu());
    await screen.findByText("3 of 3 selected · 2.6 KB");
    const img = document.querySelector("figure.hata-rapor-resim img") as HTMLImageElement;
    expect(img.src).toBe(`data:image/png;base64,${PNG}`);
    expect(screen.getByText(/^The screenshot is not masked: /)).toBeTruthy();

    fireEvent.click(screen.getByRole("button", { name: "Send report" }));
    const hata = await screen.findByText("The report server sent the report on to another address (https://elsewhere.example:443); it was not sent there.");
    expect((gonderilen!.parcalar as { kimlik: string }[]).map((p) => p.kimlik)).toEqual(["sistem", "ws-1", "ekran"]);
    expect(hata.closest(".hata-rapor-govde")).toBeNull();
    expect(hata.closest(".hata-rapor-sonuc")?.nextElementSibling?.className).toBe("hata-rapor-alt");
  });

  it("in Turkish, a redirect the core refused is told in Turkish above the buttons", async () => {
    ayarlariGuncelle({ ...VARSAYILAN, dil: "tr" });
    yanit = (c) => {
      if (c === "hata_raporu_topla") return PARCALAR;
      if (c === "hata_raporu_gonder") throw "hatarapor.hata.yonlendirildi\u001f303";
      return null;
    };
    ac();
    await screen.findByText("2/2 seçili · 2.5 KB");
    fireEvent.click(screen.getByRole("button", { name: "Raporu gönder" }));
    const hata = await screen.findByText("Rapor sunucusu rapor numarası yerine bir yönlendirmeyle (303) yanıt verdi; rapor ulaşmamış olabilir.");
    expect(hata.closest(".hata-rapor-sonuc")).not.toBeNull();
    expect(screen.getByRole("button", { name: "ZIP olarak kaydet" })).toBeTruthy();
  });

  it("a failed collection leaves an empty list with its error, and a blank title keeps Send disabled", async () => {
    yanit = (c) => {
      if (c === "hata_raporu_topla") throw "invalid args `girdi` for command `hata_raporu_topla`: bad";
      return null;
    };
    ac();
    await screen.findByText("0 of 0 selected · 0 B");
    expect(screen.getByRole("alert").textContent).toContain("invalid args");
    const baslik = screen.getByLabelText(/^Title/) as HTMLInputElement;
    expect(baslik.maxLength).toBe(200);
    fireEvent.change(baslik, { target: { value: "   " } });
    expect((screen.getByRole("button", { name: "Send report" }) as HTMLButtonElement).disabled).toBe(true);
  });
});
