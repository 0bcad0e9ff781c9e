import { describe, expect, it } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../../ayarlar";
import { alanDegistir, formdanKayit, formHatalari, kayittanForm, klasorSorusu, sirYokUyarisi, yeniForm } from "./form";

ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });

const kayit = {
  ad: "hr",
  baglanti: "dev",
  klasor_yolu: "/src/hr",
  remote_url: "https://git.example/hr.git",
  owner_listesi: ["HR"],
  tracked_objects: [{ owner: "HR", tip: "PACKAGE", ad: "PKG" }],
  auth: { yontem: "ssh_anahtar_dosyasi", kullanici: "git", ozel_anahtar_yolu: "/k/id", genel_anahtar_yolu: null },
  otomatik_stage: true,
  otomatik_commit: true,
  otomatik_push: true,
  ddl_poll_araligi_dk: 5,
  surum: 2,
  son_bilinen_head_oid: "abc",
};

describe("the project form", () => {
  it("starts a new project on the active connection with the defaults", () => {
    expect(yeniForm("dev")).toMatchObject({ baglanti: "dev", auth: "credential_helper", otoSenkron: true, bildirim: true, otoStage: false, otoCommit: false, otoPush: false, ddlPoll: "" });
    expect(yeniForm(null).baglanti).toBe("");
  });

  it("fills from a record and sends the same record back, with the schemas and tracked objects kept", () => {
    const f = kayittanForm(kayit);
    expect(f).toMatchObject({ ad: "hr", klasor: "/src/hr", kullanici: "git", ozelAnahtar: "/k/id", genelAnahtar: "", sir: "", ddlPoll: "5", otoPush: true });
    expect(formdanKayit({ ...f, ad: " hr ", remote: "  " }, kayit)).toEqual({
      ad: "hr",
      baglanti: "dev",
      klasor_yolu: "/src/hr",
      remote_url: null,
      owner_listesi: ["HR"],
      tracked_objects: [{ owner: "HR", tip: "PACKAGE", ad: "PKG" }],
      auth: { yontem: "ssh_anahtar_dosyasi", kullanici: "git", ozel_anahtar_yolu: "/k/id", genel_anahtar_yolu: null },
      otomatik_senkron: true,
      bildirim: true,
      otomatik_stage: true,
      otomatik_commit: true,
      otomatik_push: true,
      ddl_poll_araligi_dk: 5,
      surum: 2,
    });
  });

  it.each([
    { ad: "absent switches", k: { ad: "a" }, beklenen: { otoSenkron: true, bildirim: true, otoStage: false } },
    { ad: "commit without stage", k: { otomatik_stage: false, otomatik_commit: true, otomatik_push: true }, beklenen: { otoCommit: false, otoPush: false } },
    { ad: "push without commit", k: { otomatik_stage: true, otomatik_push: true }, beklenen: { otoCommit: false, otoPush: false } },
    { ad: "user name of the helper", k: { auth: { yontem: "credential_helper", kullanici: "x" } }, beklenen: { kullanici: "" } },
    { ad: "key paths of the agent", k: { auth: { yontem: "ssh_agent", kullanici: "u", ozel_anahtar_yolu: "/k" } }, beklenen: { kullanici: "u", ozelAnahtar: "" } },
    { ad: "poll of 0", k: { ddl_poll_araligi_dk: 0 }, beklenen: { ddlPoll: "" } },
    { ad: "unknown method", k: { auth: { yontem: "ftp" } }, beklenen: { auth: "credential_helper" } },
  ])("reads a record: $ad", ({ k, beklenen }) => {
    expect(kayittanForm(k)).toMatchObject(beklenen);
  });

  it("sends null for a blank, zero or negative poll and the user name only where the method has one", () => {
    const f = yeniForm("dev");
    for (const ddlPoll of ["", "0", " ", "-3"]) expect(formdanKayit({ ...f, ddlPoll }, null).ddl_poll_araligi_dk).toBeNull();
    expect(formdanKayit({ ...f, ddlPoll: "15" }, null).ddl_poll_araligi_dk).toBe(15);
    expect(formdanKayit({ ...f, kullanici: "u" }, null).auth).toEqual({ yontem: "credential_helper" });
    expect(formdanKayit({ ...f, auth: "https_kullanici_sifre", kullanici: " u " }, null).auth).toEqual({ yontem: "https_kullanici_sifre", kullanici: "u" });
    expect(formdanKayit(f, null)).toMatchObject({ owner_listesi: [], tracked_objects: [], surum: 2 });
  });

  it("turns commit and push off with stage, and push off with commit", () => {
    let f = { ...yeniForm(null), otoStage: true, otoCommit: true, otoPush: true };
    expect(alanDegistir(f, "otoStage", false)).toMatchObject({ otoStage: false, otoCommit: false, otoPush: false });
    expect(alanDegistir(f, "otoCommit", false)).toMatchObject({ otoStage: true, otoCommit: false, otoPush: false });
    f = alanDegistir(yeniForm(null), "otoCommit", true);
    expect(f.otoCommit).toBe(false);
  });

  it("checks the required fields by method", () => {
    expect(Object.keys(formHatalari(yeniForm(null))).sort()).toEqual(["ad", "baglanti", "klasor"]);
    const tam = { ...yeniForm("dev"), ad: "p", klasor: "/p" };
    expect(formHatalari(tam)).toEqual({});
    expect(formHatalari({ ...tam, auth: "ssh_agent" })).toEqual({ kullanici: "A user name is required for this authentication." });
    expect(Object.keys(formHatalari({ ...tam, auth: "ssh_anahtar_dosyasi", kullanici: "g" }))).toEqual(["ozelAnahtar"]);
  });

  it("warns of a missing HTTPS secret unless the edited project has one stored", () => {
    const f = { ...yeniForm("dev"), auth: "https_kullanici_sifre" as const };
    expect(sirYokUyarisi(f, false, false)).toBe(true);
    expect(sirYokUyarisi(f, true, true)).toBe(false);
    expect(sirYokUyarisi(f, false, true)).toBe(true);
    expect(sirYokUyarisi({ ...f, sir: "t" }, false, false)).toBe(false);
    expect(sirYokUyarisi({ ...f, auth: "ssh_agent" }, false, false)).toBe(false);
  });

  it("finds the folder question in a failed save", () => {
    expect(klasorSorusu("git-klasor-yok: /tmp/x y")).toEqual({ tur: "klasor-yok", yol: "/tmp/x y" });
    expect(klasorSorusu("Error: git-depo-yok:/srv/r")).toEqual({ tur: "depo-yok", yol: "/srv/r" });
    expect(klasorSorusu("git-e-kimlik: denied")).toBeNull();
  });
});
