import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import {
  anahtarlikMetniUyarla,
  arayuzDili,
  arayuzMetin,
  arayuzYereli,
  kisayolMetniUyarla,
  metindenDegerler,
  objeTipiAdi,
  onekliMetin,
  sayiMetni,
  sureMetni,
  yarimCeviriler,
} from "./metin";

const dil = (d: string) => ayarlariGuncelle({ dil: d as "en" });
const platform = (p: string) => vi.spyOn(navigator, "platform", "get").mockReturnValue(p);
const webview = (l: string) => vi.spyOn(navigator, "language", "get").mockReturnValue(l);

beforeEach(() => ayarlariGuncelle({ ...VARSAYILAN }));
afterEach(() => vi.restoreAllMocks());

describe("arayuzDili", () => {
  it.each([
    ["sistem", "tr-TR", "tr"],
    ["sistem", "TR", "tr"],
    ["sistem", "de-DE", "en"],
    ["sistem", "", "en"],
    ["en", "tr-TR", "en"],
    ["tr", "en-US", "tr"],
    ["xx", "tr", "tr"],
  ])("setting %s with the webview in %j gives %s", (ayar, l, beklenen) => {
    webview(l);
    dil(ayar);
    expect(arayuzDili()).toBe(beklenen);
    expect(arayuzYereli()).toBe(beklenen === "tr" ? "tr-TR" : "en-US");
  });
});

describe("arayuzMetin", () => {
  it.each([
    ["en", "ustbar.kapat-baglanti", ["ORCL"], "Close ORCL"],
    ["tr", "ustbar.kapat-baglanti", ["ORCL"], "ORCL bağlantısını kapat"],
    ["en", "ustbar.kapat-baglanti", [], "Close {0}"],
    ["en", "ustbar.kapat-baglanti", [null], "Close {0}"],
    ["en", "ustbar.kapat-baglanti", [undefined, "x"], "Close {0}"],
    ["en", "alt.durak-ozet", ["{1}", 7], "{1} stop(s) · total 7"],
    ["en", "alt.durak-ozet", [3], "3 stop(s) · total {1}"],
    ["en", "mesaj.zoom", [0], "Zoom: 0%"],
    ["tr", "mesaj.zoom", [125], "Yakınlaştırma: %125"],
    ["en", "yok.boyle-anahtar", [], "yok.boyle-anahtar"],
    ["tr", "yok.boyle-anahtar", ["x"], "yok.boyle-anahtar"],
    ["en", "constructor", [], "constructor"],
    ["en", "ortak.kaydet", ["fazla"], "Save"],
  ])("%s %s %j", (d, anahtar, degerler, beklenen) => {
    dil(d);
    expect(arayuzMetin(anahtar, ...degerler)).toBe(beklenen);
  });

  it("shows Ctrl instead of the key glyphs off macOS, and keeps them on macOS", () => {
    platform("Linux x86_64");
    expect(arayuzMetin("ayar.profil-plsqldev")).toBe("PL/SQL Developer compatible (F8 run · Shift+F8 script)");
    platform("MacIntel");
    expect(arayuzMetin("ayar.profil-plsqldev")).toBe("PL/SQL Developer compatible (F8 run · ⇧F8 script)");
  });

  it("names this platform's keyring", () => {
    platform("Linux x86_64");
    expect(arayuzMetin("git.form-sir-not")).toBe("Stored in the system keyring, never in the project file.");
    dil("tr");
    expect(arayuzMetin("git.form-sir-not")).toBe("sistem anahtarlığına kaydedilir, proje dosyasına asla yazılmaz.");
  });
});

describe("kisayolMetniUyarla", () => {
  it.each([
    ["⌘⇧M", "Ctrl+Shift+M"],
    ["⇧F8", "Shift+F8"],
    ["Find / Replace (⌘F · ⌥⌘F)", "Find / Replace (Ctrl+F · Ctrl+H)"],
    ["⌥⇧⌃K", "Ctrl+Alt+Shift+K"],
    ["⌘↩ or ⌘↵", "Ctrl+Enter or Ctrl+Enter"],
    ["zoom ⌘− / ⌘+", "zoom Ctrl+- / Ctrl++"],
    ["⌘click", "Ctrl+click"],
    ["(⌘)", "(Ctrl)"],
    ["⌘, ⌘;", "Ctrl, Ctrl;"],
    ["⌘·x", "Ctrl·x"],
    ["no glyphs here", "no glyphs here"],
  ])("%s → %s", (metin, beklenen) => {
    expect(kisayolMetniUyarla(metin, "Linux x86_64")).toBe(beklenen);
  });

  it.each(["MacIntel", "iPhone", "iPad", "iPod touch", "macintosh"])("leaves texts alone on %s", (p) => {
    expect(kisayolMetniUyarla("⌘⇧M", p)).toBe("⌘⇧M");
  });
});

describe("anahtarlikMetniUyarla", () => {
  it.each([
    ["Linux x86_64", "Keychain'e kaydedilir; Keychain", "sistem anahtarlığına kaydedilir; the system keyring"],
    [
      "Win32",
      "Keychain'e kaydedilir; Keychain",
      "Windows Kimlik Bilgisi Yöneticisi'ne kaydedilir; Windows Credential Manager",
    ],
    ["MacIntel", "Keychain'e", "Keychain'e"],
    ["Linux", "no store named", "no store named"],
  ])("on %s", (p, metin, beklenen) => {
    expect(anahtarlikMetniUyarla(metin, p)).toBe(beklenen);
  });
});

describe("sureMetni", () => {
  it.each([
    [-3, "0 s"],
    [0, "0 s"],
    [44.4, "44 s"],
    [59.6, "1 min"],
    [125, "2 min 5 s"],
    [599, "9 min 59 s"],
    [605, "10 min"],
    [3600, "1 h"],
    [3660, "1 h 1 min"],
    [86399, "23 h 59 min"],
    [90000, "1 d 1 h"],
    [86400 * 10 + 5 * 3600, "10 d"],
    [86400 * 1234, "1,234 d"],
    [Number.NaN, "0 s"],
  ])("%d s in English is %s", (sn, beklenen) => {
    expect(sureMetni(sn)).toBe(beklenen);
  });

  it("uses the Turkish units and number marks", () => {
    dil("tr");
    expect(sureMetni(125)).toBe("2 dk 5 sn");
    expect(sureMetni(86400 * 1234)).toBe("1.234 g");
    expect(sayiMetni(1234.5)).toBe("1.234,5");
  });
});

describe("objeTipiAdi and onekliMetin", () => {
  it.each([
    ["tr", "PACKAGE BODY", "Paket gövdesi (PACKAGE BODY)"],
    ["en", "PACKAGE BODY", "PACKAGE BODY"],
    ["tr", "QUEUE", "QUEUE"],
    ["en", "QUEUE", "QUEUE"],
  ])("objeTipiAdi in %s of %s", (d, tip, beklenen) => {
    dil(d);
    expect(objeTipiAdi(tip)).toBe(beklenen);
  });

  it("onekliMetin takes the key's text, or the value itself when there is none", () => {
    dil("tr");
    expect(onekliMetin("kategori", "Storage")).toBe(arayuzMetin("kategori.Storage"));
    expect(onekliMetin("kategori", "Kendi raporlarım")).toBe("Kendi raporlarım");
  });
});

describe("metindenDegerler", () => {
  it.each([
    ["sidecar.baglanti-yok", "bağlantı yok: DEV1", ["DEV1"]],
    ["sidecar.baglanti-yok", "not connected: DEV 1", ["DEV 1"]],
    ["sidecar.baglanti-kapatildi", "not connected: DEV1 (closed)", ["DEV1"]],
    ["sidecar.baglanti-kapatildi", "bağlantı yok: DEV1", null],
    ["sidecar.baglanti-yok", "not connected: ", null],
    ["sidecar.baglanti-yok", "ORA-12541: no listener", null],
    ["alt.durak-ozet", "12 stop(s) · total 3 s", ["12", "3 s"]],
    ["ustbar.kapat-baglanti", "Close A\nB", ["A\nB"]],
    ["ortak.kaydet", "Kaydet", []],
    ["yok.anahtar", "x", null],
  ])("%s on %j", (anahtar, mesaj, beklenen) => {
    expect(metindenDegerler(anahtar, mesaj)).toEqual(beklenen);
  });

  it("matches both languages whatever the UI language", () => {
    dil("en");
    expect(metindenDegerler("ustbar.kapat-baglanti", "ORCL bağlantısını kapat")).toEqual(["ORCL"]);
  });
});

it("finds no untranslated entries in the table", () => {
  expect(yarimCeviriler()).toEqual([]);
});
