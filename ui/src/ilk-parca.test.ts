// The first script every window loads carries only what a window's first frame draws. The code editor's engine
// and the views a window opens later load when first needed (editor/TembelEditor.tsx, pencere/tembel.tsx and the
// views' own lazy parts). This walks the static imports from the page's entry and fails with the chain that
// reaches one of them.
import { expect, test } from "vitest";
import { KAYNAKLAR, yuru } from "./aktarim-grafi";

const { onceki, dis, zincir } = yuru("./main.tsx");

test("the entry's static imports never reach the code editor's engine", () => {
  const motor = [...dis].find(([ad]) => ad.startsWith("monaco-editor"));
  expect(motor && zincir(motor[1], motor[0]), motor && zincir(motor[1], motor[0])).toBeUndefined();
  // The walk did reach the frame: a wrong pattern would pass by finding nothing.
  expect(onceki.has("./anapencere/AnaCerceve.tsx")).toBe(true);
  expect(onceki.has("./sekme/SekmeAlani.tsx")).toBe(true);
});

test("the chart library loads with the Instance Viewer, not with the entry", () => {
  const grafik = [...dis].find(([ad]) => ad.startsWith("uplot"));
  expect(grafik && zincir(grafik[1], grafik[0]), grafik && zincir(grafik[1], grafik[0])).toBeUndefined();
});

// The views no window draws in its first frame: tab kinds, the other windows' views, wizards and dialogs.
test.each([
  "./worksheet/WorksheetGorunumu.tsx",
  "./worksheet/AyrikWorksheetGorunumu.tsx",
  "./izgara/SonucIzgarasi.tsx",
  "./plan/PlanPaneli.tsx",
  "./tuning/TuningPaneli.tsx",
  "./describe/DescribeGorunumu.tsx",
  "./kaynak/KaynakGorunumu.tsx",
  "./dba/DbaSayfasi.tsx",
  "./eklentiler/EklentilerSayfasi.tsx",
  "./izleme/InstanceViewer.tsx",
  "./izleme/grafikler.tsx",
  "./git/GitSayfasi.tsx",
  "./git/ayar/GitAyarlari.tsx",
  "./git/IzlenenYonetici.tsx",
  "./export/DisaAktarmaSihirbazi.tsx",
  "./baglantilar/BaglantiYoneticisi.tsx",
  "./ayarpenceresi/AyarlarPaneli.tsx",
  "./sihirbaz/TabloSihirbazlari.tsx",
  "./sihirbaz/YeniObjeSihirbazi.tsx",
  "./sema/OnayliIfadeDiyalogu.tsx",
  "./iceaktar/VeriIceAktarDiyalogu.tsx",
  "./guncelleme/GuncellemePenceresi.tsx",
  "./palet/Palet.tsx",
  "./solpanel/IsSonucPenceresi.tsx",
  "./debug/DebugPanelleri.tsx",
  "./debug/DebugKatmani.tsx",
])("the entry's static imports never reach %s", (gorunum) => {
  expect(gorunum in KAYNAKLAR, `${gorunum} is not a source of the front end`).toBe(true);
  expect(onceki.has(gorunum), zincir(onceki.get(gorunum), gorunum)).toBe(false);
});
