// The window's local storage, or null where the page may not use it (a test without a window, storage refused).
export function yerelDepo(): Storage | null {
  try {
    return typeof window === "undefined" ? null : window.localStorage;
  } catch {
    return null;
  }
}

// A stored JSON list: an unreadable value or one that is not a list reads as empty.
export function saklananListe(ham: string | null): unknown[] {
  try {
    const deger: unknown = JSON.parse(ham ?? "[]");
    return Array.isArray(deger) ? deger : [];
  } catch {
    return [];
  }
}
