// Where the mode and the zoom are kept and announced: this window's local storage and the window itself. Tests
// hand in their own.
export interface PencereOrtami {
  depolama(): Storage | null;
  pencere(): Window | null;
}

export const varsayilanOrtam: PencereOrtami = {
  depolama: () => {
    try {
      return typeof window === "undefined" ? null : window.localStorage;
    } catch {
      return null;
    }
  },
  pencere: () => (typeof window === "undefined" ? null : window),
};
