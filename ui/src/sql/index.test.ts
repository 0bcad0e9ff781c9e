import { expect, it } from "vitest";
import { ddlHedefleri as tekKopya } from "../cagri/ddl-hedefleri";
import { ddlHedefleri } from ".";

it("DDL targets come from the one copy the call layer uses", () => {
  expect(ddlHedefleri).toBe(tekKopya);
  expect(ddlHedefleri("DROP TABLE hr.t", "SCOTT")).toEqual([{ owner: "HR", ad: "T" }]);
  expect(ddlHedefleri("CREATE PUBLIC SYNONYM s FOR x", "SCOTT")).toEqual([{ owner: "PUBLIC", ad: "S" }]);
  expect(ddlHedefleri("rename a to b", "SCOTT")).toEqual([
    { owner: "SCOTT", ad: "A" },
    { owner: "SCOTT", ad: "B" },
  ]);
  expect(ddlHedefleri('CREATE VIEW "Mixed" AS SELECT 1 x FROM dual', "SCOTT")).toEqual([{ owner: "SCOTT", ad: "Mixed" }]);
  expect(ddlHedefleri("SELECT 1 FROM dual", "SCOTT")).toEqual([]);
});
