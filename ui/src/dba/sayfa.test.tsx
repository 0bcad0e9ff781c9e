import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur } from "../cagri/sahte-kabuk";
import { DbaSayfasi } from "./DbaSayfasi";

const YANITLAR: Record<string, unknown> = {
  dba_ozet: {
    instance: [{ DB_NAME: "ORCL", INSTANCE_NAME: "orcl1", HOST_NAME: "h", VERSION: "19", OPEN_MODE: "READ WRITE", DATABASE_ROLE: "PRIMARY", ACILIS: "2026-12-01 06:00", GUN: 15 }],
    sayaclar: [{ OTURUM: 3, AKTIF: 1, BLOKLU: 0, INVALID: 0, BOZUK_JOB: 0, EN_DOLU_TS: 40 }],
    bekleyenler: [],
  },
  dba_oturumlar: [{ SID: 1, SERIAL_NO: 2, USERNAME: "A", STATUS: "ACTIVE", SECONDS_IN_WAIT: 5, BLOCKING_SESSION: null }],
  dba_kilitler: { zincir: [], objeler: [], objelerHata: null },
  dba_tablespace: [{ TABLESPACE_NAME: "USERS", KULLANILAN_MB: 90, TOPLAM_MB: 100, DOLULUK: 90, TREND_MB_GUN: "1.5", TREND_GUN: "2.0" }, { TABLESPACE_NAME: "TOOLS", DOLULUK: 10 }],
  dba_joblar: [
    { OWNER: "HR", JOB_NAME: "NIGHT", ENABLED: "TRUE", STATE: "SCHEDULED", FAILURE_COUNT: 2, GECIKMIS: 1, SUNUCU_DILIM: "+09:00" },
    { OWNER: "HR", JOB_NAME: "OFF", ENABLED: "FALSE", STATE: "DISABLED", FAILURE_COUNT: 0, GECIKMIS: 0 },
  ],
  dba_recyclebin: [{ OWNER: "HR", OBJECT_NAME: "BIN$1", ORIGINAL_NAME: "T", DROPTIME: "2026-12-15:10:00:00", CAN_UNDROP: "YES", MB: 1 }],
  dba_redo_undo_temp: {
    redo: [{ "GROUP#": 1, "SEQUENCE#": 812, MB: 200, MEMBERS: 2, ARCHIVED: "NO", STATUS: "CURRENT" }],
    switchSaatlik: [{ SAAT: "2026-12-16 03", ADET: 4 }],
    undo: [{ BASLANGIC: "2026-12-16 03:50", BITIS: "2026-12-16 04:00", UNDOBLKS: 10, TXNCOUNT: 3, MAXQUERYLEN: 40, SSOLDERRCNT: 1, NOSPACEERRCNT: 0 }],
    temp: [{ TABLESPACE_NAME: "TEMP", TOPLAM_MB: 100, BOS_MB: 10, DOLULUK: 90 }],
  },
  dba_kullanicilar: { kullanicilar: [{ USERNAME: "OLD", ACCOUNT_STATUS: "LOCKED" }], profiller: [{ PROFILE: "DEFAULT", RESOURCE_NAME: "IDLE_TIME", RESOURCE_TYPE: "KERNEL", LIMIT: "UNLIMITED" }] },
  dba_rman: { joblar: [], datafileler: [{ "FILE#": 1, MB: 5, MARKED_CORRUPT: "Y" }] },
  dba_resource_manager: { aktifPlan: [{ NAME: "DAYTIME", IS_TOP_PLAN: "TRUE" }], planlar: [], directifler: [{ PLAN: "DAYTIME", GROUP_OR_SUBPLAN: "OLTP", MGMT_P1: 60 }] },
  dba_audit: [{ ZAMAN: "2026-12-16 03:00:00", USERNAME: "SCOTT", ACTION_NAME: "LOGON", RETURNCODE: 1017 }],
  dba_alert_log: [{ ZAMAN: "2026-12-16 03:00:00", SUNUCU_DILIM: "+09:00", SEVIYE: 2, MESAJ: "ORA-00600" }],
};

beforeEach(() => {
  cagriDurumunuSifirla();
  sahteKabukKur("main", (cmd) => YANITLAR[cmd] ?? null);
});
afterEach(() => {
  cleanup();
  sahteKabukKaldir();
});

describe("the DBA page", () => {
  it.each(["en", "tr"] as const)("every built section draws its texts in %s, none missing", async (dil) => {
    ayarlariGuncelle({ ...VARSAYILAN, dil });
    render(
      <DbaSayfasi aktifMi aktifBaglanti="HR" prodMu kimlik={{ kul: "HR", db: "ORCL" }} ortam="prod" istenenGorunum={null} onMesaj={() => {}} onOlcum={() => {}} />,
    );
    for (const id of ["ozet", "oturumlar", "kilitler", "alert", "raporlar", "tablespace", "joblar", "cop", "redoundo", "kullanicilar", "rman", "resourceManager", "audit"]) {
      await act(async () => fireEvent.click(document.querySelector(`[data-dba-bolum="${id}"]`)!));
      await act(async () => {});
      // A key missing from the table would show as the key itself.
      expect(document.body.textContent, id).not.toMatch(/\b(dba|ortak|ortam|izleme|uygulama|kategori|hazir|bekleme|grid)\.[a-zA-Z]/);
      const ipuclari = [...document.querySelectorAll("[title]")].map((e) => e.getAttribute("title")).join(" ");
      expect(ipuclari, id).not.toMatch(/\b(dba|ortak|uygulama|izleme)\.[a-zA-Z]/);
      expect(document.querySelector(".dba-hata"), id).toBeNull();
    }
    expect(document.body.textContent).toContain(dil === "tr" ? "Canlı sistem" : "Production database");
  });

  it("the icon-only toolbar style shows no short labels; the labelled style starts with all of them", () => {
    ayarlariGuncelle({ ...VARSAYILAN, dil: "en", aracCubuguStili: "ikon" });
    const { unmount } = render(
      <DbaSayfasi aktifMi aktifBaglanti="HR" prodMu={false} kimlik={null} ortam="dev" istenenGorunum={null} onMesaj={() => {}} onOlcum={() => {}} />,
    );
    expect(document.querySelector(".dba-cubuk")!.className).toContain("kisalt-3");
    unmount();
    ayarlariGuncelle({ ...VARSAYILAN, dil: "en", aracCubuguStili: "etiketli" });
    render(<DbaSayfasi aktifMi aktifBaglanti="HR" prodMu={false} kimlik={null} ortam="dev" istenenGorunum={null} onMesaj={() => {}} onOlcum={() => {}} />);
    expect(document.querySelector(".dba-cubuk")!.className).toContain("kisalt-0");
  });

  it("without a connection only the prompt shows", () => {
    ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
    render(<DbaSayfasi aktifMi aktifBaglanti={null} prodMu={false} kimlik={null} ortam="yok" istenenGorunum={null} onMesaj={() => {}} onOlcum={() => {}} />);
    expect(screen.getByText("Pick a connection for the DBA panels")).toBeTruthy();
    expect(document.querySelector(".dba-cubuk")).toBeNull();
  });
});
