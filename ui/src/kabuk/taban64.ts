// Standard padded base64 both ways, the one pair every layer uses: the shell's raw payloads, binary cells, files
// read by the core and the import file's passwords.

// Built in slices so large payloads do not overflow the argument list.
export function taban64Kodla(baytlar: Uint8Array): string {
  let ikili = "";
  const DILIM = 32768;
  for (let i = 0; i < baytlar.length; i += DILIM) {
    ikili += String.fromCharCode(...baytlar.subarray(i, i + DILIM));
  }
  return btoa(ikili);
}

// Throws on text that is not base64 (atob's own error).
export function taban64Coz(metin: string): Uint8Array<ArrayBuffer> {
  const ikili = atob(metin);
  const baytlar = new Uint8Array(ikili.length);
  for (let i = 0; i < ikili.length; i++) baytlar[i] = ikili.charCodeAt(i);
  return baytlar;
}
