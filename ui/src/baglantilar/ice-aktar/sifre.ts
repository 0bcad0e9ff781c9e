// Passwords of an imported file, in the exporting tool's "key" mode: Base64 of a 12-byte AES-GCM nonce followed
// by the ciphertext and its tag; the key is PBKDF2-HMAC-SHA-256 of the passphrase with a fixed salt. The
// passphrase and what comes out stay in memory: nothing here logs or stores them.
import { taban64Coz } from "../../kabuk/taban64";
export const TUZ = new Uint8Array([8, 227, 95, 14, 173, 42, 236, 19]);
export const TUR_SAYISI = 5000;
export const NONCE_BOYU = 12;
export const EK_VERI = new TextEncoder().encode("password");

// The key of one passphrase; derived once per import, since the salt does not change between entries.
export async function anahtarTuret(parola: string): Promise<CryptoKey> {
  const ham = await crypto.subtle.importKey("raw", new TextEncoder().encode(parola), "PBKDF2", false, ["deriveKey"]);
  return crypto.subtle.deriveKey(
    { name: "PBKDF2", hash: "SHA-256", salt: TUZ, iterations: TUR_SAYISI },
    ham,
    { name: "AES-GCM", length: 256 },
    false,
    ["decrypt"],
  );
}

function sifreliBaytlar(metin: string): Uint8Array<ArrayBuffer> | null {
  try {
    return taban64Coz(metin.trim());
  } catch {
    return null;
  }
}

// The password, or null for anything that does not decrypt (taken as a wrong passphrase).
export async function sifreCoz(sifreli: string, anahtar: CryptoKey): Promise<string | null> {
  const b = sifreliBaytlar(sifreli);
  if (!b || b.length <= NONCE_BOYU) return null;
  try {
    const acik = await crypto.subtle.decrypt(
      { name: "AES-GCM", iv: b.subarray(0, NONCE_BOYU), additionalData: EK_VERI },
      anahtar,
      b.subarray(NONCE_BOYU),
    );
    return new TextDecoder("utf-8", { fatal: true }).decode(acik);
  } catch {
    return null;
  }
}
