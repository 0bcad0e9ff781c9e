// The few browser pieces jsdom lacks that the editor touches while it starts. Imported by tests ahead of the
// editor's modules.
const g = globalThis as { CSS?: { escape?: (s: string) => string } };
g.CSS ??= {};
g.CSS.escape ??= (s: string) => s.replace(/[^\w-]/g, (c) => "\\" + c);

if (typeof window !== "undefined") {
  window.matchMedia ??= (sorgu: string) =>
    ({
      matches: false,
      media: sorgu,
      onchange: null,
      addEventListener() {},
      removeEventListener() {},
      addListener() {},
      removeListener() {},
      dispatchEvent: () => false,
    }) as MediaQueryList;
  // jsdom lays nothing out: every element reports one window-sized box, so the editor's layout has room.
  for (const [ad, deger] of [["clientWidth", 1000], ["clientHeight", 600], ["offsetWidth", 1000], ["offsetHeight", 600]] as const) {
    Object.defineProperty(HTMLElement.prototype, ad, { configurable: true, get: () => deger });
  }
  // Nothing to observe either.
  globalThis.ResizeObserver ??= class {
    observe() {}
    unobserve() {}
    disconnect() {}
  };
  // jsdom has no canvas: a 2D context that draws nothing stands in (the minimap paints through one).
  const baglam = new Proxy(
    {
      createImageData: (g: number, y: number) => ({ width: g, height: y, data: new Uint8ClampedArray(g * y * 4) }),
      measureText: (m: string) => ({ width: m.length * 7 }),
      getImageData: (_x: number, _y: number, g: number, y: number) => ({ width: g, height: y, data: new Uint8ClampedArray(g * y * 4) }),
    } as Record<string | symbol, unknown>,
    { get: (h, ad) => (ad in h ? h[ad] : () => undefined), set: () => true },
  );
  HTMLCanvasElement.prototype.getContext = (() => baglam) as unknown as typeof HTMLCanvasElement.prototype.getContext;
}

export {};
