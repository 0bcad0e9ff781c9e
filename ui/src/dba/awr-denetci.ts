// The AWR/ADDM section's state, kept by the DBA page so that it survives a visit to another section: the snapshot
// list loaded once per connection, the selected range and format, the report being produced and the one shown.
// A connection change clears it all; an answer that arrives for an earlier connection is dropped.
import { arayuzMetin } from "../dil/metin";
import { aralikSayilari, dugmelerKapali, snaplariOku, varsayilanAralik, type AwrBicim, type AwrRaporu, type AwrSnap, type AwrTur } from "./awr";

export interface AwrCagrilari {
  snapshotlar(baglanti: string): Promise<unknown>;
  awrRapor(baglanti: string, bas: number, bit: number, bicim: AwrBicim): Promise<unknown>;
  addmRapor(baglanti: string, bas: number, bit: number): Promise<unknown>;
  hataMetni(e: unknown): string;
  simdi(): number;
}

export interface AwrDurumu {
  baglanti: string | null;
  snaplar: AwrSnap[];
  yuklendi: boolean;
  yukleniyor: boolean;
  hata: string | null;
  bas: string;
  bit: string;
  bicim: AwrBicim;
  uretilen: AwrTur | null;
  rapor: AwrRaporu | null;
}

const BOS = { snaplar: [], yuklendi: false, yukleniyor: false, hata: null, bas: "", bit: "", uretilen: null, rapor: null } as const;

export class AwrDenetcisi {
  private d: AwrDurumu = { baglanti: null, bicim: "html", ...BOS, snaplar: [] };
  private dinleyiciler = new Set<() => void>();
  // Bumped by a connection change: what was asked before it answers into nothing.
  private nesil = 0;

  constructor(private c: AwrCagrilari) {}

  durum = (): AwrDurumu => this.d;
  abone = (f: () => void): (() => void) => {
    this.dinleyiciler.add(f);
    return () => this.dinleyiciler.delete(f);
  };
  private degistir(p: Partial<AwrDurumu>) {
    this.d = { ...this.d, ...p };
    for (const f of this.dinleyiciler) f();
  }

  baglantiAyarla(b: string | null): void {
    if (b === this.d.baglanti) return;
    this.nesil++;
    this.degistir({ baglanti: b, ...BOS, snaplar: [] });
  }

  async snapYukle(): Promise<void> {
    const b = this.d.baglanti;
    if (!b || this.d.yukleniyor || this.d.yuklendi) return;
    const n = this.nesil;
    this.degistir({ yukleniyor: true, hata: null });
    try {
      const y = await this.c.snapshotlar(b);
      if (n !== this.nesil) return;
      const snaplar = snaplariOku(y);
      const secim = this.d.bit === "" ? varsayilanAralik(snaplar) : null;
      this.degistir({ snaplar, yuklendi: true, yukleniyor: false, ...(secim ?? {}) });
    } catch (e) {
      if (n !== this.nesil) return;
      this.degistir({ yukleniyor: false, hata: arayuzMetin("dba.awr-hata", this.c.hataMetni(e)) });
    }
  }

  basSec(id: string): void {
    this.degistir({ bas: id });
  }
  bitSec(id: string): void {
    this.degistir({ bit: id });
  }
  bicimSec(b: AwrBicim): void {
    this.degistir({ bicim: b });
  }

  // The AWR report in the chosen format, or the ADDM report, which is always text.
  async uret(tur: AwrTur): Promise<void> {
    const b = this.d.baglanti;
    const { bas, bit } = this.d;
    const s = aralikSayilari(bas, bit);
    if (!b || !s || dugmelerKapali(this.d)) return;
    const bicim: AwrBicim = tur === "awr" ? this.d.bicim : "metin";
    const n = this.nesil;
    this.degistir({ uretilen: tur, hata: null });
    try {
      const y = tur === "awr" ? await this.c.awrRapor(b, s.bas, s.bit, bicim) : await this.c.addmRapor(b, s.bas, s.bit);
      if (n !== this.nesil) return;
      const metin = typeof y === "string" ? y : "";
      this.degistir({ rapor: { metin, tur, bicim, bas, bit, zaman: this.c.simdi() } });
    } catch (e) {
      if (n !== this.nesil) return;
      this.degistir({ hata: arayuzMetin("dba.awr-hata", this.c.hataMetni(e)) });
    } finally {
      if (n === this.nesil) this.degistir({ uretilen: null });
    }
  }
}
