// The AWR/ADDM section's state, kept by the DBA page so that it survives a visit to another section: the snapshot
// list loaded once per connection, the selected range and format, the report being produced and the one shown.
// A connection change clears it all; an answer that arrives for an earlier connection is dropped.
import { arayuzMetin } from "../dil/metin";
import { aralikSayilari, dugmelerKapali, snaplariOku, varsayilanAralik, type AwrBicim, type AwrRaporu, type AwrSnap, type AwrTur } from "./awr";
import { DurumKaynagi } from "../ortak/durum-kaynagi";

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

const ilkDurum = (): AwrDurumu => ({ baglanti: null, bicim: "html", ...BOS, snaplar: [] });

export class AwrDenetcisi extends DurumKaynagi<AwrDurumu> {
  // Bumped by a connection change: what was asked before it answers into nothing.
  private nesil = 0;

  constructor(private c: AwrCagrilari) {
    super(ilkDurum());
  }

  baglantiAyarla(b: string | null): void {
    if (b === this.g.baglanti) return;
    this.nesil++;
    this.guncelle({ baglanti: b, ...BOS, snaplar: [] });
  }

  async snapYukle(): Promise<void> {
    const b = this.g.baglanti;
    if (!b || this.g.yukleniyor || this.g.yuklendi) return;
    const n = this.nesil;
    this.guncelle({ yukleniyor: true, hata: null });
    try {
      const y = await this.c.snapshotlar(b);
      if (n !== this.nesil) return;
      const snaplar = snaplariOku(y);
      const secim = this.g.bit === "" ? varsayilanAralik(snaplar) : null;
      this.guncelle({ snaplar, yuklendi: true, yukleniyor: false, ...(secim ?? {}) });
    } catch (e) {
      if (n !== this.nesil) return;
      this.guncelle({ yukleniyor: false, hata: arayuzMetin("dba.awr-hata", this.c.hataMetni(e)) });
    }
  }

  basSec(id: string): void {
    this.guncelle({ bas: id });
  }
  bitSec(id: string): void {
    this.guncelle({ bit: id });
  }
  bicimSec(b: AwrBicim): void {
    this.guncelle({ bicim: b });
  }

  // The AWR report in the chosen format, or the ADDM report, which is always text.
  async uret(tur: AwrTur): Promise<void> {
    const b = this.g.baglanti;
    const { bas, bit } = this.g;
    const s = aralikSayilari(bas, bit);
    if (!b || !s || dugmelerKapali(this.g)) return;
    const bicim: AwrBicim = tur === "awr" ? this.g.bicim : "metin";
    const n = this.nesil;
    this.guncelle({ uretilen: tur, hata: null });
    try {
      const y = tur === "awr" ? await this.c.awrRapor(b, s.bas, s.bit, bicim) : await this.c.addmRapor(b, s.bas, s.bit);
      if (n !== this.nesil) return;
      const metin = typeof y === "string" ? y : "";
      this.guncelle({ rapor: { metin, tur, bicim, bas, bit, zaman: this.c.simdi() } });
    } catch (e) {
      if (n !== this.nesil) return;
      this.guncelle({ hata: arayuzMetin("dba.awr-hata", this.c.hataMetni(e)) });
    } finally {
      if (n === this.nesil) this.guncelle({ uretilen: null });
    }
  }
}
