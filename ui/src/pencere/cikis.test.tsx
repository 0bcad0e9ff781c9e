import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk } from "../cagri/sahte-kabuk";
import {
  CikisDiyalogu,
  cikisAkisiniKur,
  cikisDiyalogu,
  cikisEngelleriniTopla,
  cikisIste,
  cikisiSifirla,
  varsayilanCikisOrtami,
  type CikisEngelleri,
  type CikisKaynaklari,
  type CikisOrtami,
  type KirliSekme,
} from "./cikis";

const bekle = async (n = 5) => {
  for (let i = 0; i < n; i++) await new Promise((c) => setTimeout(c, 0));
};
const dosya = (baslik: string, yol: string | null = `/tmp/${baslik}`): KirliSekme => ({ id: baslik, baslik, yol });
const bos: CikisEngelleri = { kosan: 0, islemli: [], dosyalar: [], debug: null };

beforeEach(() => {
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
});

describe("the quit dialog", () => {
  const durumlar: [string, Partial<CikisEngelleri>, string, string[], string[]][] = [
    [
      "an open transaction",
      { islemli: ["ws-1", "ws-2"] },
      "Uncommitted transaction",
      ["There are uncommitted transactions in 2 session(s). Quitting rolls them back."],
      ["Quit anyway (roll back)"],
    ],
    [
      "a running query",
      { kosan: 3 },
      "Query still running",
      ["3 query(ies) are still running. Quitting stops them."],
      ["Quit anyway (stop the query)"],
    ],
    [
      "unsaved files",
      { dosyalar: [dosya("a.sql"), dosya("b.sql")] },
      "Unsaved changes",
      ["Not saved: a.sql, b.sql. Quitting without saving loses these changes."],
      ["Save and quit", "Quit without saving"],
    ],
    [
      "a live debug session",
      { debug: "HR_DEV" },
      "Debug session running",
      ["A debug session is running on HR_DEV. Quitting stops it."],
      ["Quit anyway (stop debugging)"],
    ],
    [
      "all four at once",
      { islemli: ["x"], kosan: 1, dosyalar: [dosya("c.sql")], debug: "PROD" },
      "Uncommitted transaction",
      [
        "Not saved: c.sql. Quitting without saving loses these changes.",
        "A debug session is running on PROD. Quitting stops it.",
        "1 query(ies) are still running. Quitting stops them.",
        "There are uncommitted transactions in 1 session(s). Quitting rolls them back.",
      ],
      ["Save and quit", "Quit anyway (roll back)"],
    ],
    [
      "a query and a file",
      { kosan: 2, dosyalar: [dosya("d.sql")] },
      "Query still running",
      [
        "Not saved: d.sql. Quitting without saving loses these changes.",
        "2 query(ies) are still running. Quitting stops them.",
      ],
      ["Save and quit", "Quit anyway (stop the query)"],
    ],
  ];
  it.each(durumlar)("%s", (_ad, engel, baslik, satirlar, dugmeler) => {
    const m = cikisDiyalogu({ ...bos, ...engel });
    expect(m.baslik).toBe(baslik);
    expect(m.mesaj.split("\n")).toEqual(satirlar);
    expect(m.dugmeler.map((d) => d.etiket)).toEqual(dugmeler);
    expect(m.dugmeler.at(-1)!.tur).toBe("tehlike");
  });

  it("is in Turkish with the Turkish interface", () => {
    ayarlariGuncelle({ dil: "tr" });
    const m = cikisDiyalogu({ ...bos, dosyalar: [dosya("a.sql")], debug: "X" });
    expect(m.baslik).toBe("Kaydedilmemiş değişiklik");
    expect(m.dugmeler.map((d) => d.etiket)).toEqual(["Kaydet ve çık", "Kaydetmeden çık"]);
  });
});

describe("gathering the blockers", () => {
  const kaynak = (o: Partial<CikisKaynaklari>): CikisKaynaklari => ({
    kosanSayisi: () => 0,
    islemliOturumlar: async () => [],
    kirliSekmeler: () => [],
    debugBaglantisi: () => null,
    oturumGeriYukle: () => true,
    ...o,
  });

  it("lists a dirty untitled worksheet only when tab restore is off", async () => {
    const kirliler = () => [dosya("Worksheet 1", null), dosya("rapor.sql")];
    const acik = await cikisEngelleriniTopla(kaynak({ kirliSekmeler: kirliler, oturumGeriYukle: () => true }));
    expect(acik.dosyalar.map((d) => d.baslik)).toEqual(["rapor.sql"]);
    const kapali = await cikisEngelleriniTopla(kaynak({ kirliSekmeler: kirliler, oturumGeriYukle: () => false }));
    expect(kapali.dosyalar.map((d) => d.baslik)).toEqual(["Worksheet 1", "rapor.sql"]);
  });

  it("a failing transaction check counts as none", async () => {
    const e = await cikisEngelleriniTopla(kaynak({ islemliOturumlar: () => Promise.reject("gone") }));
    expect(e).toEqual(bos);
  });
});

describe("the quit flow", () => {
  let kabuk: SahteKabuk;
  let ortam: CikisOrtami & { cikislar: number; yokEtmeler: number; kirli: KirliSekme[]; kaydet: boolean };
  let birak: () => void;

  beforeEach(() => {
    cagriDurumunuSifirla();
    kabuk = sahteKabukKur("main", (cmd) => (cmd === "islemli_oturumlar" ? { islemli: [], kopuk: [] } : null));
    const o = {
      cikislar: 0,
      yokEtmeler: 0,
      kirli: [] as KirliSekme[],
      kaydet: true,
      kaynaklar: {
        ...varsayilanCikisOrtami().kaynaklar,
        kirliSekmeler: () => o.kirli,
        oturumGeriYukle: () => true,
      },
      kayit: () => ({ kirliSekmeler: () => o.kirli, hepsiniKaydet: async () => o.kaydet }),
      cik: async () => void o.cikislar++,
      pencereyiYokEt: async () => void o.yokEtmeler++,
    };
    ortam = o;
    birak = cikisAkisiniKur(ortam);
  });
  afterEach(() => {
    birak();
    cleanup();
    cikisiSifirla();
    sahteKabukKaldir();
    vi.useRealTimers();
  });

  it("quits at once with only a dirty worksheet that was never saved", async () => {
    ortam.kirli = [dosya("Worksheet 3", null)];
    await cikisIste();
    expect(ortam.cikislar).toBe(1);
  });

  it("the core's quit request asks first; Cancel leaves everything as it was", async () => {
    render(<CikisDiyalogu />);
    ortam.kirli = [dosya("a.sql")];
    await bekle();
    kabuk.olay("cikis-istegi", null);
    await vi.waitFor(() => expect(screen.getByRole("dialog")).toBeTruthy());
    const dugmeler = screen.getAllByRole("button").map((b) => b.textContent);
    expect(dugmeler).toEqual(["Save and quit", "Quit without saving", "Cancel"]);
    expect(document.activeElement?.textContent).toBe("Cancel");
    fireEvent.keyDown(window, { key: "Escape" });
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(ortam.cikislar).toBe(0);
  });

  it("a quit request from another window is not the core's and is ignored", async () => {
    await bekle();
    kabuk.olay("cikis-istegi", null, "ayarlar");
    await bekle();
    expect(ortam.cikislar).toBe(0);
  });

  it("Save and quit exits only when every save succeeded; a cancelled save keeps the program running", async () => {
    render(<CikisDiyalogu />);
    ortam.kirli = [dosya("a.sql")];
    ortam.kaydet = false;
    await act(() => cikisIste());
    fireEvent.click(screen.getByText("Save and quit"));
    await vi.waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(ortam.cikislar).toBe(0);
    ortam.kaydet = true;
    await act(() => cikisIste());
    fireEvent.click(screen.getByText("Save and quit"));
    await vi.waitFor(() => expect(ortam.cikislar).toBe(1));
  });

  it("the window's close request is always held; the window goes only without a blocker", async () => {
    render(<CikisDiyalogu />);
    ortam.kirli = [dosya("b.sql")];
    expect(kabuk.isaret.kapatma_istegi!()).toBe(true);
    await vi.waitFor(() => expect(screen.getByRole("dialog")).toBeTruthy());
    expect(ortam.yokEtmeler).toBe(0);
    fireEvent.click(screen.getByText("Quit without saving"));
    await vi.waitFor(() => expect(ortam.cikislar).toBe(1));
    ortam.kirli = [];
    kabuk.isaret.kapatma_istegi!();
    await vi.waitFor(() => expect(ortam.yokEtmeler).toBe(1));
    expect(kabuk.giden.some((g) => g.cmd === "plugin:window|destroy")).toBe(false);
  });

  it("a transaction check that does not answer within 3 s counts as none", async () => {
    vi.useFakeTimers();
    kabuk.yanitlayici = (cmd) => (cmd === "islemli_oturumlar" ? new Promise(() => {}) : null);
    const sonuc = cikisIste();
    await vi.advanceTimersByTimeAsync(3000);
    await sonuc;
    expect(ortam.cikislar).toBe(1);
  });

  it("the dialog is open at most once", async () => {
    render(<CikisDiyalogu />);
    ortam.kirli = [dosya("a.sql")];
    await act(async () => {
      await Promise.all([cikisIste(), cikisIste()]);
      await cikisIste();
    });
    expect(screen.getAllByRole("dialog")).toHaveLength(1);
  });
});
