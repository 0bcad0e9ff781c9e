import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { arayuzMetin } from "../dil/metin";
import { BildirimYigini } from "./BildirimYigini";
import {
  anaMesajlar,
  bildirimDinle,
  bildirimDurumunuSifirla,
  bildirimGoster,
  bildirimKapat,
  bildirimler,
  mesajEkle,
  mesajKancalariniAyarla,
  MesajListesi,
  mesajSeviyesi,
  sonDurumMesaji,
} from "./depo";

beforeEach(() => {
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  bildirimDurumunuSifirla();
  localStorage.clear();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("bildirimGoster", () => {
  it("merges the same text and level into one card with a new id and a count", () => {
    const ilk = bildirimGoster({ seviye: "hata", metin: "boom" });
    bildirimGoster({ seviye: "bilgi", metin: "boom" });
    let son = ilk;
    for (let i = 0; i < 3; i++) son = bildirimGoster({ seviye: "hata", metin: "boom" });
    const liste = bildirimler();
    expect(liste.map((k) => [k.seviye, k.adet])).toEqual([
      ["hata", 4],
      ["bilgi", 1],
    ]);
    expect(liste[0]!.id).toBe(son);
    expect(son).toBeGreaterThan(ilk);
    expect(liste[0]!.sureMs).toBe(10_000);
    expect(liste[1]!.sureMs).toBe(5_000);
  });

  it("keeps the last three cards; a merge keeps the old action unless a new one is given", () => {
    const a = { etiket: "A", yap: () => {} };
    const b = { etiket: "B", yap: () => {} };
    for (const m of ["1", "2", "3", "4"]) bildirimGoster({ seviye: "bilgi", metin: m, eylem: a, sureMs: 50 });
    expect(bildirimler().map((k) => k.metin)).toEqual(["2", "3", "4"]);
    bildirimGoster({ seviye: "bilgi", metin: "3" });
    expect(bildirimler()[1]!.eylem).toBe(a);
    expect(bildirimler()[1]!.sureMs).toBe(50);
    bildirimGoster({ seviye: "bilgi", metin: "3", eylem: b });
    expect(bildirimler()[1]!.eylem).toBe(b);
  });

  it("closing an unknown id notifies nobody", () => {
    const d = vi.fn();
    const id = bildirimGoster({ seviye: "bilgi", metin: "x" });
    bildirimDinle(d);
    bildirimKapat(id + 100);
    expect(d).not.toHaveBeenCalled();
    bildirimKapat(id);
    expect(d).toHaveBeenCalledTimes(1);
    expect(bildirimler()).toEqual([]);
  });
});

describe("BildirimYigini", () => {
  it("renders nothing while empty; error cards are alerts with Details, the others status", () => {
    const ayrinti = vi.fn();
    const { container } = render(<BildirimYigini onAyrinti={ayrinti} />);
    expect(container.innerHTML).toBe("");
    const yap = vi.fn();
    act(() => {
      bildirimGoster({ seviye: "bilgi", metin: "saved", eylem: { etiket: "Reopen", yap } });
      bildirimGoster({ seviye: "hata", metin: "ORA-1" });
      bildirimGoster({ seviye: "hata", metin: "ORA-1" });
    });
    const durum = screen.getByRole("status");
    const uyari = screen.getByRole("alert");
    expect(uyari.textContent).toContain("×2");
    expect([...durum.querySelectorAll("button")].map((b) => b.textContent)).toEqual(["Reopen", "Close"]);
    expect([...uyari.querySelectorAll("button")].map((b) => b.textContent)).toEqual(["Details", "Close"]);
    fireEvent.click(screen.getByText("Reopen"));
    expect(yap).toHaveBeenCalledOnce();
    fireEvent.click(screen.getByText("Details"));
    expect(ayrinti).toHaveBeenCalledOnce();
    expect(bildirimler()).toEqual([]);
  });

  it("a card goes after its time; the pointer holds it and leaving starts a full time again", () => {
    vi.useFakeTimers();
    render(<BildirimYigini onAyrinti={() => {}} />);
    act(() => void bildirimGoster({ seviye: "bilgi", metin: "note" }));
    act(() => void vi.advanceTimersByTime(4000));
    fireEvent.mouseEnter(screen.getByRole("status"));
    act(() => void vi.advanceTimersByTime(20_000));
    expect(screen.getByRole("status")).toBeTruthy();
    fireEvent.mouseLeave(screen.getByRole("status"));
    act(() => void vi.advanceTimersByTime(4999));
    expect(screen.queryByRole("status")).toBeTruthy();
    act(() => void vi.advanceTimersByTime(1));
    expect(screen.queryByRole("status")).toBeNull();
  });

  it("a merged card gets a fresh full time", () => {
    vi.useFakeTimers();
    render(<BildirimYigini onAyrinti={() => {}} />);
    act(() => void bildirimGoster({ seviye: "hata", metin: "e" }));
    act(() => void vi.advanceTimersByTime(9000));
    act(() => void bildirimGoster({ seviye: "hata", metin: "e" }));
    act(() => void vi.advanceTimersByTime(9000));
    expect(screen.getByRole("alert").textContent).toContain("×2");
    act(() => void vi.advanceTimersByTime(1000));
    expect(screen.queryByRole("alert")).toBeNull();
  });
});

describe("mesajSeviyesi", () => {
  it.each([
    ["ORA-00942: x", "hata"],
    ["njs-5 lost", "hata"],
    ["DPI-", "bilgi"],
    ["Errors: 3", "hata"],
    ["derleme hatası", "hata"],
    ["İşlem BAŞARISIZ", "hata"],
    ["Upload failed", "hata"],
    ["UPLOAD FAILED", "hata"],
    ["KAPATILMADI", "hata"],
    ["oturum kapatılmadı", "hata"],
    ["Not Connected", "hata"],
    ["Sync finished", "bilgi"],
    ["", "bilgi"],
  ])("%j is %s", (m, s) => expect(mesajSeviyesi(m)).toBe(s));
});

describe("mesajEkle", () => {
  it("an error goes to the list, raises a card and opens the bottom panel; information goes to the status bar", () => {
    const durum = vi.fn();
    const altPanel = vi.fn();
    mesajKancalariniAyarla({ durum, altPaneliAc: altPanel });
    mesajEkle(arayuzMetin("mesaj.senkron-hatasi", "NJS-503"));
    mesajEkle(arayuzMetin("mesaj.senkron-bitti", 10, 2));
    expect(anaMesajlar.liste.map((m) => m.seviye)).toEqual(["hata", "bilgi"]);
    expect(bildirimler().map((k) => [k.seviye, k.metin])).toEqual([["hata", "Sync error: NJS-503"]]);
    expect(altPanel).toHaveBeenCalledOnce();
    expect(durum).toHaveBeenCalledWith("Sync finished: 10 objects, 2 s");
  });

  it("a status text is not listed; a given kind wins over the words", () => {
    mesajEkle("working…", "durum");
    mesajEkle("error words but a warning", "uyari");
    expect(sonDurumMesaji()).toBe("error words but a warning");
    expect(anaMesajlar.liste.map((m) => [m.metin, m.seviye])).toEqual([["error words but a warning", "uyari"]]);
    expect(bildirimler()).toEqual([]);
  });

  it("without the layout, an error remembers the bottom panel's content as open", () => {
    mesajEkle("failed");
    expect(localStorage.getItem("altpanel-icerik")).toBe("1");
  });
});

describe("MesajListesi", () => {
  it("counts consecutive repeats, starts anew after another message, and keeps the newest", () => {
    let t = 100;
    const l = new MesajListesi(3, () => t++);
    l.ekle("a", "bilgi");
    l.ekle("a", "bilgi");
    l.ekle("a", "hata");
    l.ekle("b", "bilgi");
    l.ekle("a", "bilgi");
    expect(l.liste.map((m) => [m.metin, m.seviye, m.adet])).toEqual([
      ["a", "hata", 1],
      ["b", "bilgi", 1],
      ["a", "bilgi", 1],
    ]);
    const ilk = new MesajListesi(10, () => t++);
    ilk.ekle("x", "bilgi");
    ilk.ekle("x", "bilgi");
    expect(ilk.liste[0]).toMatchObject({ adet: 2, zaman: 106 });
  });

  it("a detached window's list drops status texts and shows no cards", () => {
    const l = new MesajListesi(500);
    l.yerelEkle("busy", "durum");
    l.yerelEkle("ORA-00001: unique");
    expect(l.liste.map((m) => m.seviye)).toEqual(["hata"]);
    expect(bildirimler()).toEqual([]);
  });
});
