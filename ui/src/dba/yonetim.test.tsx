import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk } from "../cagri/sahte-kabuk";
import { DbaSayfasi } from "./DbaSayfasi";
import { KullanicilarBolumu } from "./KullanicilarBolumu";
import { RedoUndoBolumu } from "./RedoUndoBolumu";
import { RmanBolumu } from "./RmanBolumu";
import { ResourceManagerBolumu } from "./ResourceManagerBolumu";

// A name with a quote and a blank at its end, as the dictionary may hold it.
const GARIP = 'App "X" ';
const KULLANICILAR = {
  kullanicilar: [
    { USERNAME: "HR", ACCOUNT_STATUS: "OPEN", PROFILE: "DEFAULT", DEFAULT_TABLESPACE: "USERS", TEMPORARY_TABLESPACE: "TEMP" },
    { USERNAME: GARIP, ACCOUNT_STATUS: "EXPIRED & LOCKED", PROFILE: "APP", KILIT_TARIHI: "2026-11-01" },
  ],
  profiller: [{ PROFILE: "DEFAULT", RESOURCE_NAME: "FAILED_LOGIN_ATTEMPTS", RESOURCE_TYPE: "PASSWORD", LIMIT: "10" }],
};

let k: SahteKabuk;
let ddlHatasi: string | null = null;
beforeEach(() => {
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  cagriDurumunuSifirla();
  ddlHatasi = null;
  k = sahteKabukKur("main", (cmd) => {
    if (cmd === "ddl_calistir") {
      if (ddlHatasi) throw ddlHatasi;
      return "ALTER USER executed (4 ms)";
    }
    return null;
  });
});
afterEach(() => {
  cleanup();
  sahteKabukKaldir();
});

const ddlCagrilari = () => k.komutlar().filter((g) => g.cmd === "ddl_calistir").map((g) => g.args);
const satir = (ad: string) => document.querySelector(`.dba-k tr[data-kullanici='${ad.replaceAll("'", "\\'")}']`)!;
const onizleme = () => document.querySelector(".onizleme-metin")!.textContent;

function kullanicilar(prod = false) {
  const mesaj = vi.fn();
  const yenile = vi.fn();
  render(<KullanicilarBolumu veri={KULLANICILAR} baglanti="HR" prod={prod} onMesaj={mesaj} onYenile={yenile} />);
  return { mesaj, yenile };
}

describe("users and profiles", () => {
  it("a locked account is marked and has Unlock; every account has Change password", () => {
    kullanicilar();
    const satirlar = [...document.querySelectorAll(".dba-k tbody tr")];
    expect(satirlar.map((s) => s.className)).toEqual(["", "bloklu"]);
    expect(satirlar.map((s) => [...s.querySelectorAll("button")].map((b) => b.textContent))).toEqual([
      ["Change password"],
      ["Unlock", "Change password"],
    ]);
    expect(satirlar[1]!.querySelectorAll("td")[1]!.className).toBe("dba-sorun");
    expect(document.querySelector(".dba-profil tbody td.dba-kalin")!.textContent).toBe("10");
  });

  it("unlock quotes the name as stored, on production only after the acceptance box", async () => {
    const { mesaj, yenile } = kullanicilar(true);
    fireEvent.click(satir(GARIP).querySelector("button")!);
    expect(screen.getByRole("dialog").querySelector("h2")!.textContent).toBe(`Unlock account: ${GARIP}`);
    expect(onizleme()).toBe('ALTER USER "App X " ACCOUNT UNLOCK');
    const calistir = screen.getByRole("button", { name: "Run" }) as HTMLButtonElement;
    expect(calistir.disabled).toBe(true);
    fireEvent.click(screen.getByRole("checkbox"));
    await act(async () => fireEvent.click(calistir));
    expect(ddlCagrilari()).toEqual([{ baglanti: "HR", sql: 'ALTER USER "App X " ACCOUNT UNLOCK' }]);
    expect(mesaj).toHaveBeenCalledWith("ALTER USER executed (4 ms)", "bilgi");
    expect(yenile).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("the password is sent as typed and masked in the preview; blanks at either end and a quote are refused before any call", async () => {
    const { mesaj, yenile } = kullanicilar();
    fireEvent.click(satir("HR").querySelector("button")!);
    const d = screen.getByRole("dialog", { name: "Change password: HR" });
    const giris = screen.getByLabelText("New password") as HTMLInputElement;
    expect(giris.type).toBe("password");
    expect(giris.value).toBe("");
    const calistir = screen.getByRole("button", { name: "Run" }) as HTMLButtonElement;
    expect(calistir.disabled).toBe(true);

    for (const [yazilan, metin] of [
      ["   ", null],
      ["Secret1 ", "must not start or end with a blank"],
      [" Secret1", "must not start or end with a blank"],
      ['Sec"ret1', "must not contain a double quote"],
    ] as const) {
      fireEvent.change(giris, { target: { value: yazilan } });
      expect(calistir.disabled, yazilan).toBe(true);
      const engel = d.querySelector(".sema-engel");
      if (metin === null) expect(engel).toBeNull();
      else expect(engel?.textContent).toContain(metin);
      // Nothing of what was typed shows in the preview.
      expect(onizleme()).toBe(`ALTER USER "HR" IDENTIFIED BY '***'`);
      fireEvent.click(calistir);
    }
    expect(ddlCagrilari()).toEqual([]);

    fireEvent.change(giris, { target: { value: "New pw 1" } });
    expect(d.querySelector(".sema-engel")).toBeNull();
    expect(onizleme()).toBe(`ALTER USER "HR" IDENTIFIED BY '***'`);
    expect(d.textContent).not.toContain("New pw 1");
    await act(async () => fireEvent.click(calistir));
    expect(ddlCagrilari()).toEqual([{ baglanti: "HR", sql: 'ALTER USER "HR" IDENTIFIED BY "New pw 1"' }]);
    expect(mesaj).toHaveBeenCalledWith("ALTER USER executed (4 ms)", "bilgi");
    expect(yenile).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole("dialog")).toBeNull();

    // The next change starts from an empty input.
    fireEvent.click(satir(GARIP).querySelectorAll("button")[1]!);
    expect((screen.getByLabelText("New password") as HTMLInputElement).value).toBe("");
  });

  it("a failed change keeps the dialog open with the error and the typed password; the page is not reloaded", async () => {
    ddlHatasi = "ORA-28003: password verification for the specified password failed";
    const { mesaj, yenile } = kullanicilar();
    fireEvent.click(satir(GARIP).querySelectorAll("button")[1]!);
    const giris = screen.getByLabelText("New password") as HTMLInputElement;
    fireEvent.change(giris, { target: { value: "short" } });
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Run" })));
    expect(ddlCagrilari()).toEqual([{ baglanti: "HR", sql: 'ALTER USER "App X " IDENTIFIED BY "short"' }]);
    expect(screen.getByRole("dialog").textContent).toContain("ORA-28003");
    expect(giris.value).toBe("short");
    expect(mesaj).not.toHaveBeenCalled();
    expect(yenile).not.toHaveBeenCalled();
  });
});

describe("redo, undo, temp, RMAN and Resource Manager", () => {
  it("the current redo group, undo periods with errors and the temp bar at 85.0 / 84.9 are marked", () => {
    const undo = Array.from({ length: 30 }, (_, i) => ({ BASLANGIC: `t${i}`, BITIS: `u${i}`, UNDOBLKS: 1000, SSOLDERRCNT: i === 1 ? 2 : 0, NOSPACEERRCNT: 0 }));
    render(
      <RedoUndoBolumu
        veri={{
          redo: [
            { "GROUP#": 1, STATUS: "INACTIVE", MB: 200 },
            { "GROUP#": 2, STATUS: "CURRENT", MB: 2048 },
          ],
          switchSaatlik: [],
          undo,
          temp: [
            { TABLESPACE_NAME: "TEMP", TOPLAM_MB: 1000, BOS_MB: 150, DOLULUK: 85.0 },
            { TABLESPACE_NAME: "TEMP2", TOPLAM_MB: 1000, BOS_MB: 151, DOLULUK: 84.9 },
          ],
        }}
      />,
    );
    expect([...document.querySelectorAll(".dba-ru-redo tbody tr")].map((s) => s.className)).toEqual(["", "bloklu"]);
    expect(document.querySelectorAll(".dba-ru-redo tbody tr")[1]!.querySelectorAll("td")[2]!.textContent).toBe("2,048 MB");
    expect(screen.getByText("No log switches in the last 24 hours")).toBeTruthy();
    const undoSatirlari = document.querySelectorAll(".dba-ru-undo tbody tr");
    expect(undoSatirlari).toHaveLength(24);
    expect(undoSatirlari[1]!.className).toBe("bloklu");
    expect(undoSatirlari[1]!.querySelectorAll("td")[4]!.textContent).toBe("2 / 0");
    expect(undoSatirlari[0]!.textContent).toContain("t0 → u0");
    const temp = [...document.querySelectorAll(".dba-ru-temp tbody tr")];
    expect(temp.map((s) => s.querySelectorAll(".dba-ts-bar.kritik").length)).toEqual([1, 0]);
    expect(temp.map((s) => s.querySelector(".dba-ts-doluluk > span:last-child")!.className)).toEqual(["dba-sorun", "dba-soluk"]);
    expect(temp[0]!.querySelectorAll("td")[2]!.textContent).toBe("850 MB");
  });

  it("RMAN: jobs that did not complete and corrupt datafiles are marked; empty blocks say so", () => {
    const { unmount } = render(
      <RmanBolumu
        veri={{
          joblar: [
            { SESSION_KEY: 7, STATUS: "COMPLETED", INPUT_MB: 10240, OUTPUT_MB: 2048, DAKIKA: 12.5 },
            { SESSION_KEY: 8, STATUS: "FAILED", INPUT_MB: null, OUTPUT_MB: 0, DAKIKA: 0.4 },
          ],
          datafileler: [
            { "FILE#": 1, MB: 900, INCREMENTAL_LEVEL: 0, MARKED_CORRUPT: "N" },
            { "FILE#": 2, MB: 10, INCREMENTAL_LEVEL: null, MARKED_CORRUPT: "Y" },
          ],
        }}
      />,
    );
    expect([...document.querySelectorAll(".dba-rman-joblar tbody tr")].map((s) => s.className)).toEqual(["", "bloklu"]);
    expect(document.querySelector(".dba-rman-joblar tbody tr")!.textContent).toContain("10,240 MB2,048 MB12.5");
    expect([...document.querySelectorAll(".dba-rman-datafile tbody tr td:last-child")].map((t) => [t.textContent, t.className])).toEqual([
      ["OK", "dba-soluk"],
      ["CORRUPT", "dba-sorun"],
    ]);
    unmount();
    render(<RmanBolumu veri={{ joblar: [], datafileler: [] }} />);
    expect(document.body.textContent).toContain("No RMAN backup job history found");
    expect(document.body.textContent).toContain("No datafile backup record found");
  });

  it("Resource Manager: the top plan is named so, CPU gets a %, a long comment is cut with the whole as tooltip", () => {
    const uzun = "c".repeat(200);
    render(
      <ResourceManagerBolumu
        veri={{
          aktifPlan: [{ NAME: "DAYTIME", IS_TOP_PLAN: "TRUE" }, { NAME: "SUB", IS_TOP_PLAN: "FALSE" }],
          planlar: [{ PLAN: "DAYTIME", MANDATORY: "NO", COMMENTS: uzun }],
          directifler: [
            { PLAN: "DAYTIME", GROUP_OR_SUBPLAN: "OLTP", MGMT_P1: 75, PARALLEL_DEGREE_LIMIT_P1: 4 },
            { PLAN: "DAYTIME", GROUP_OR_SUBPLAN: "OTHER_GROUPS", MGMT_P1: null },
          ],
        }}
      />,
    );
    expect([...document.querySelectorAll(".dba-rm-aktif li")].map((l) => l.textContent)).toEqual(["DAYTIME (top plan)", "SUB"]);
    const yorum = document.querySelector(".dba-rm-planlar tbody td:last-child")!;
    expect(yorum.getAttribute("title")).toBe(uzun);
    expect(yorum.textContent).toHaveLength(80);
    expect([...document.querySelectorAll(".dba-rm-directifler tbody tr")].map((s) => s.querySelectorAll("td")[2]!.textContent)).toEqual(["75%", ""]);
  });

  it("without rows each block says so", () => {
    render(<ResourceManagerBolumu veri={{ aktifPlan: [], planlar: [], directifler: [] }} />);
    expect(document.body.textContent).toContain("No active Resource Manager plan");
    expect(document.body.textContent).toContain("No Resource Manager plan defined");
    expect(document.body.textContent).toContain("No consumer group directive found");
  });
});

describe("auditing on the page", () => {
  it("typing loads nothing; Enter or Search applies the text, the row limit reloads, a failed action is marked", async () => {
    k.yanitlayici = (cmd) => {
      if (cmd === "dba_audit")
        return [
          { ZAMAN: "2026-12-16 03:00:00", USERNAME: "SCOTT", ACTION_NAME: "LOGON", OWNER: null, OBJ_NAME: null, RETURNCODE: 1017, OS_USERNAME: "x", TERMINAL: "pts/1" },
          { ZAMAN: "2026-12-16 02:00:00", USERNAME: "HR", ACTION_NAME: "SELECT", OWNER: "HR", OBJ_NAME: "EMP", RETURNCODE: 0, OS_USERNAME: "y", TERMINAL: "pts/2" },
        ];
      return null;
    };
    render(<DbaSayfasi aktifMi aktifBaglanti="HR" prodMu={false} kimlik={null} ortam="dev" istenenGorunum={{ g: "audit", n: 1 }} onMesaj={() => {}} onOlcum={() => {}} />);
    const audit = () => k.komutlar().filter((g) => g.cmd === "dba_audit").map((g) => g.args);
    await screen.findByText("SCOTT");
    expect(audit()).toEqual([{ baglanti: "HR", arama: "", satir: 200 }]);
    expect([...document.querySelectorAll(".dba-audit tbody tr")].map((s) => [s.className, s.querySelectorAll("td")[3]!.textContent])).toEqual([
      ["bloklu", ""],
      ["", "HR.EMP"],
    ]);
    const ara = screen.getByPlaceholderText("search user / action / object…");
    fireEvent.change(ara, { target: { value: "scott" } });
    await act(async () => {});
    expect(audit()).toHaveLength(1);
    await act(async () => fireEvent.keyDown(ara, { key: "Enter" }));
    expect(audit().at(-1)).toEqual({ baglanti: "HR", arama: "scott", satir: 200 });
    const sinir = screen.getByRole("combobox", { name: "rows" }) as HTMLSelectElement;
    expect([...sinir.options].map((o) => o.textContent)).toEqual(["50 rows", "200 rows", "500 rows", "1000 rows"]);
    await act(async () => fireEvent.change(sinir, { target: { value: "500" } }));
    expect(audit().at(-1)).toEqual({ baglanti: "HR", arama: "scott", satir: 500 });
    fireEvent.change(ara, { target: { value: "hr" } });
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Search" })));
    expect(audit().at(-1)).toEqual({ baglanti: "HR", arama: "hr", satir: 500 });
    expect(audit()).toHaveLength(4);
  });

  it("a failed load empties the section and shows the error line", async () => {
    k.yanitlayici = (cmd) => {
      if (cmd === "dba_rman") throw "You need SELECT on the RMAN views";
      return null;
    };
    render(<DbaSayfasi aktifMi aktifBaglanti="HR" prodMu={false} kimlik={null} ortam="dev" istenenGorunum={{ g: "rman", n: 1 }} onMesaj={() => {}} onOlcum={() => {}} />);
    expect((await screen.findByRole("alert")).textContent).toContain("You need SELECT on the RMAN views");
    expect(document.querySelector(".dba-rman")).toBeNull();
  });
});
