// The few Node modules the workbook test uses to hand its file to Python, and the build's configuration to draw the
// first view (the front end has no Node types).
declare module "node:child_process" {
  export function execFileSync(komut: string, argumanlar: string[], secenek?: { encoding?: "utf8"; maxBuffer?: number }): string;
  export function execFile(
    komut: string,
    argumanlar: string[],
    secenek: { cwd?: string; env?: Record<string, string | undefined>; maxBuffer?: number },
    bitti: (hata: Error | null, cikti: string, hatalar: string) => void,
  ): void;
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
declare const process: { env: Record<string, string | undefined>; cwd(): string; execPath: string };
