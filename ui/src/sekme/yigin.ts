// The reopen stack of closed worksheets and the navigation history of object opens, both for the life of the page.

export interface KapatilanWorksheet {
  baslik: string;
  icerik: string;
  baglanti: string | null;
  yol: string | null;
}

export const GERI_ACMA_SINIRI = 50;

// Newest on top; past the limit the oldest goes.
export class GeriAcmaYigini {
  private liste: KapatilanWorksheet[] = [];
  constructor(private readonly sinir = GERI_ACMA_SINIRI) {}
  it(k: KapatilanWorksheet): void {
    this.liste.push(k);
    if (this.liste.length > this.sinir) this.liste.splice(0, this.liste.length - this.sinir);
  }
  al(): KapatilanWorksheet | null {
    return this.liste.pop() ?? null;
  }
  get boy(): number {
    return this.liste.length;
  }
}

// Object opens in order with a current position. A new open goes right after the position and drops what was
// ahead of it; back and forward only move the position.
export class GezinmeGecmisi<T> {
  private liste: T[] = [];
  private konum = -1;
  ekle(g: T): void {
    this.liste.splice(this.konum + 1);
    this.liste.push(g);
    this.konum = this.liste.length - 1;
  }
  geri(): T | null {
    if (this.konum <= 0) return null;
    return this.liste[--this.konum] ?? null;
  }
  ileri(): T | null {
    if (this.konum >= this.liste.length - 1) return null;
    return this.liste[++this.konum] ?? null;
  }
  get girdiler(): readonly T[] {
    return this.liste;
  }
}
