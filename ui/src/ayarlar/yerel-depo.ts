// The window's local storage, or null where the page may not use it (a test without a window, storage refused).
export function yerelDepo(): Storage | null {
  try {
    return typeof window === "undefined" ? null : window.localStorage;
  } catch {
    return null;
  }
}
