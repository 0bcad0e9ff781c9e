// The few Node modules the workbook test uses to hand its file to Python (the front end has no Node types).
declare module "node:child_process" {
  export function execFileSync(komut: string, argumanlar: string[], secenek?: { encoding?: "utf8"; maxBuffer?: number }): string;
}
declare module "node:fs" {
  export function mkdtempSync(onek: string): string;
  export function readFileSync(yol: string, kodlama: "utf8"): string;
  export function rmSync(yol: string, secenek: { recursive: boolean; force: boolean }): void;
  export function writeFileSync(yol: string, veri: string | Uint8Array): void;
  export function existsSync(yol: string): boolean;
}
declare module "node:os" {
  export function tmpdir(): string;
}
declare module "node:path" {
  const path: { join(...p: string[]): string };
  export default path;
}
declare const process: { env: Record<string, string | undefined>; cwd(): string };
