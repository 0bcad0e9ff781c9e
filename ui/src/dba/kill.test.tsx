import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { Katman } from "../ortak/Katman";
import { DbaDenetcisi, type DbaCagrilari } from "./denetci";
import { KillDiyalogu } from "./KillDiyalogu";
import { OturumlarBolumu } from "./OturumlarBolumu";
import { killEtkin, killHedefi, tamSayi, tutanSatiri } from "./kill";

beforeEach(() => ayarlariGuncelle({ ...VARSAYILAN, dil: "en" }));
afterEach(cleanup);

describe("which rows may be killed", () => {
  it.each([
    [{ SID: 12, SERIAL_NO: 345 }, { sid: 12, serial: 345 }],
    [{ SID: "12", SERIAL_NO: " 345 " }, { sid: 12, serial: 345 }],
    [{ SID: 12.5, SERIAL_NO: 345 }, null],
    [{ SID: "12,3' IMMEDIATE", SERIAL_NO: 1 }, null],
    [{ SID: 12, SERIAL_NO: null }, null],
    [{ SID: "", SERIAL_NO: 1 }, null],
  ])("%j → %j", (satir, beklenen) => {
    const h = killHedefi(satir);
    expect(h === null ? null : { sid: h.sid, serial: h.serial }).toEqual(beklenen);
  });

  it("a wait's holder maps onto a session row", () => {
    const h = killHedefi(tutanSatiri({ B_SID: 55, B_SERIAL: 9, B_USER: "APP", B_MACHINE: "h", B_PROGRAM: "p", B_STATUS: "INACTIVE" }));
    expect(h).toEqual({ sid: 55, serial: 9, kullanici: "APP", makine: "h", program: "p", olay: "INACTIVE" });
    expect(tamSayi(9007199254740993)).toBeNull();
  });
});

describe("the Kill button", () => {
  it.each([
    ["12", false, false, true],
    ["  12 ", false, false, true],
    ["345", false, false, false],
    ["1", false, false, false],
    ["12", true, false, false],
    ["12", true, true, true],
    ["", true, true, false],
  ])("typed %j, production %s, box %s → %s", (yazilan, prod, kutu, beklenen) => {
    expect(killEtkin(yazilan, 12, prod, kutu)).toBe(beklenen);
  });

  it("the dialog: enabled only after the SID is typed (and on production the box ticked), IMMEDIATE by default", () => {
    const onOnay = vi.fn();
    const onVazgec = vi.fn();
    const hedef = killHedefi({ SID: 12, SERIAL_NO: 345, USERNAME: "APP", MACHINE: "m1", PROGRAM: "sqlplus", EVENT: "enq: TX" })!;
    render(<KillDiyalogu hedef={hedef} prod onOnay={onOnay} onVazgec={onVazgec} />);
    expect(screen.getByRole("dialog", { name: "Kill session" }).textContent).toContain("12,345 · APP@m1");
    const kill = screen.getByRole("button", { name: "Kill" }) as HTMLButtonElement;
    const kutu = screen.getByLabelText("Type the SID to confirm (12)");
    expect(document.activeElement).toBe(kutu);
    fireEvent.change(kutu, { target: { value: "345" } });
    expect(kill.disabled).toBe(true);
    fireEvent.change(kutu, { target: { value: " 12 " } });
    expect(kill.disabled).toBe(true);
    fireEvent.click(screen.getByLabelText(/PRODUCTION environment/));
    expect(kill.disabled).toBe(false);
    fireEvent.click(screen.getByLabelText("IMMEDIATE"));
    fireEvent.click(kill);
    expect(onOnay).toHaveBeenCalledWith(false);
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    expect(onVazgec).toHaveBeenCalledTimes(1);
  });
});

describe("the DBA action confirmation", () => {
  it("on production Confirm waits for the box; elsewhere it is on at once; Cancel calls nothing", async () => {
    const { EylemOnayi } = await import("./EylemOnayi");
    const onOnay = vi.fn();
    const onVazgec = vi.fn();
    const { unmount } = render(<EylemOnayi baslik="Compile invalid objects" detay="2 object(s)" prod onOnay={onOnay} onVazgec={onVazgec} />);
    const onayla = screen.getByRole("button", { name: "Confirm" }) as HTMLButtonElement;
    expect(onayla.disabled).toBe(true);
    fireEvent.click(screen.getByLabelText("I know this is a PROD environment and accept the consequences"));
    fireEvent.click(onayla);
    expect(onOnay).toHaveBeenCalledTimes(1);
    unmount();
    render(<EylemOnayi baslik="x" detay="y" prod={false} onOnay={onOnay} onVazgec={onVazgec} />);
    expect((screen.getByRole("button", { name: "Confirm" }) as HTMLButtonElement).disabled).toBe(false);
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    expect(onVazgec).toHaveBeenCalledTimes(1);
    expect(onOnay).toHaveBeenCalledTimes(1);
  });
});

describe("the session list's menu", () => {
  // The page under an overlay opened before the menu: Escape closes the menu alone, the next one the overlay.
  it("is an overlay: Escape closes it before what lies under it, a press outside closes it", () => {
    const d = new DbaDenetcisi({} as DbaCagrilari);
    const durum = { ...d.anlik(), veriler: { oturumlar: [{ SID: 12, SERIAL_NO: 345, USERNAME: "APP", STATUS: "ACTIVE" }] } };
    const onVazgec = vi.fn();
    render(
      <Katman baslik="alt" onVazgec={onVazgec}>
        <OturumlarBolumu d={d} durum={durum} arama="" prod={false} onMesaj={() => {}} />
      </Katman>,
    );
    const menuyuAc = () => fireEvent.contextMenu(screen.getByText("12,345"));
    menuyuAc();
    expect(screen.getByRole("menu")).toBeTruthy();
    fireEvent.keyDown(window, { key: "Escape" });
    expect(screen.queryByRole("menu")).toBeNull();
    expect(onVazgec).not.toHaveBeenCalled();
    menuyuAc();
    fireEvent.mouseDown(screen.getByRole("menuitem"));
    expect(screen.getByRole("menu")).toBeTruthy();
    fireEvent.mouseDown(document.body);
    expect(screen.queryByRole("menu")).toBeNull();
    fireEvent.keyDown(window, { key: "Escape" });
    expect(onVazgec).toHaveBeenCalledTimes(1);
  });
});
