// The state a controller holds for its view: the view subscribes (useSyncExternalStore with `dinle` and `anlik`)
// and draws the snapshot; every change is a new object, so a snapshot never changes under the view.
export class DurumKaynagi<T extends object> {
  private readonly dinleyiciler = new Set<() => void>();

  constructor(protected g: T) {}

  get durum(): T {
    return this.g;
  }

  dinle = (f: () => void): (() => void) => {
    this.dinleyiciler.add(f);
    return () => this.dinleyiciler.delete(f);
  };

  anlik = (): T => this.g;

  protected guncelle(p: Partial<T>): void {
    this.g = { ...this.g, ...p };
    for (const f of [...this.dinleyiciler]) f();
  }
}
