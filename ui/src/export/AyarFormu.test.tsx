import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it } from "vitest";
import { varsayilanAyarlar, type ExportAyarlari } from "./ayarlar";
import { AyarFormu, bicimDegistir } from "./AyarFormu";
import type { FormBolumu } from "./form";

let son: ExportAyarlari = varsayilanAyarlar();
function Sahne({ bolum }: { bolum: FormBolumu }) {
  const [a, setA] = useState(varsayilanAyarlar);
  son = a;
  return (
    <AyarFormu
      bolum={bolum}
      ayarlar={a}
      degistir={(b, alan, v) => setA((x) => ({ ...x, [b]: { ...x[b], [alan]: v } }))}
      dizinSec={() => {}}
    />
  );
}

afterEach(cleanup);

describe("the settings form", () => {
  it.each([
    ["0", 1],
    ["9", 8],
    ["", 1],
    ["3", 3],
  ])("typing %j into the parallel sessions shows %d", (girdi, beklenen) => {
    render(<Sahne bolum="cikti" />);
    const alan = screen.getByLabelText("Parallel sessions") as HTMLInputElement;
    fireEvent.change(alan, { target: { value: girdi } });
    expect(alan.value).toBe(String(beklenen));
    expect(son.cikti.paralel).toBe(beklenen);
  });

  it.each([
    ["veri", "Inline LOB limit", "LOB columns", "Skip", "Inline"],
    ["ddl", "Target schema", "Schema names", "Rename", "Leave out"],
    ["ddl", "Tablespace mapping", "Tablespaces", "Remap", "As in source"],
  ] as const)("in %s, %s is enabled only by its condition", (bolum, alan, grup, ac, kapa) => {
    render(<Sahne bolum={bolum} />);
    const denetim = () => screen.getByLabelText(alan) as HTMLInputElement;
    const dugme = (m: string) => Array.from(screen.getByRole("group", { name: grup }).querySelectorAll("button")).find((b) => b.textContent === m)!;
    const basta = denetim().disabled;
    fireEvent.click(dugme(ac));
    expect(denetim().disabled).toBe(alan === "Inline LOB limit");
    fireEvent.click(dugme(kapa));
    expect(denetim().disabled).toBe(alan !== "Inline LOB limit");
    expect(basta).toBe(alan !== "Inline LOB limit");
  });

  it("shows a reset button only while a value differs from its default, and it puts the default back", () => {
    render(<Sahne bolum="ddl" />);
    expect(screen.queryAllByTitle("Back to default")).toHaveLength(0);
    fireEvent.click(screen.getByLabelText("Storage clauses"));
    const geri = screen.getAllByTitle("Back to default");
    expect(geri).toHaveLength(1);
    fireEvent.click(geri[0]!);
    expect(son.ddl.storage).toBe(false);
    expect(screen.queryAllByTitle("Back to default")).toHaveLength(0);
  });

  it("adds rules with an empty find text and keeps them while editing", () => {
    render(<Sahne bolum="ddl" />);
    fireEvent.click(screen.getByText("+ Add rule"));
    fireEvent.click(screen.getByText("+ Add rule"));
    expect(son.ddl.kurallar).toEqual([
      { tip: "hepsi", bul: "", degistir: "", not: "" },
      { tip: "hepsi", bul: "", degistir: "", not: "" },
    ]);
    fireEvent.change(screen.getAllByLabelText("Find")[1]!, { target: { value: "USERS" } });
    expect(son.ddl.kurallar[1]!.bul).toBe("USERS");
  });

  it("leaves INSERT when every data format is unchecked; checking adds at the end", () => {
    expect(bicimDegistir(["insert"], "insert", false)).toEqual(["insert"]);
    expect(bicimDegistir(["csv", "insert"], "json", true)).toEqual(["csv", "insert", "json"]);
    expect(bicimDegistir(["csv"], "csv", false)).toEqual(["insert"]);
  });
});
