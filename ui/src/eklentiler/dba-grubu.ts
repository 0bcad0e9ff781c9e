// The DBA page's plug-in group: the installed plugins read at once and every 4 s while the page exists, started
// and stopped from the page. A plugin whose model server's model is not ready cannot start; the reason is one of
// three texts.
import type { KuruluEklenti } from "./denetci";
import { DurumKaynagi } from "../ortak/durum-kaynagi";

export interface DbaEklentiCagrilari {
  listele(): Promise<unknown>;
  baslat(id: string): Promise<unknown>;
  durdur(id: string): Promise<unknown>;
  hataMetni(e: unknown): string;
  mesaj(metin: string): void;
}

export interface DbaEklentiDurumu {
  liste: KuruluEklenti[];
  baslatiliyor: ReadonlySet<string>;
}

// Why a stopped plugin cannot start yet, or null when it can.
export function baslatmaEngeli(e: KuruluEklenti): string | null {
  if (e.korumali === false && !e.tam_yetki_onayli) return "eklentiler.tam-yetki-gerek-dba";
  if (!e.llm_sunucu || e.model_hazir) return null;
  if (e.model_indiriliyor) return "eklentiler.model-indiriliyor-dba";
  if (e.model_duraklatilmis) return "eklentiler.model-duraklatildi-dba";
  return "eklentiler.model-eksik-dba";
}

export function baslatilabilir(e: KuruluEklenti, g: DbaEklentiDurumu): boolean {
  return !e.calisiyor && !e.baslatiliyor && !g.baslatiliyor.has(e.id) && baslatmaEngeli(e) === null;
}

export class DbaEklentiGrubu extends DurumKaynagi<DbaEklentiDurumu> {
  private zamanlayici: ReturnType<typeof setInterval> | undefined;

  constructor(private c: DbaEklentiCagrilari) {
    super({ liste: [], baslatiliyor: new Set() });
  }

  ac(): void {
    void this.listele();
    clearInterval(this.zamanlayici);
    this.zamanlayici = setInterval(() => void this.listele(), 4000);
  }
  kapat(): void {
    clearInterval(this.zamanlayici);
    this.zamanlayici = undefined;
  }

  // A failed poll keeps the last list; the next one may succeed.
  async listele(): Promise<void> {
    try {
      const y = await this.c.listele();
      if (Array.isArray(y)) this.guncelle({ liste: y as KuruluEklenti[] });
    } catch {
      // kept quiet: the poll runs every 4 s
    }
  }

  async baslat(id: string): Promise<void> {
    const e = this.g.liste.find((x) => x.id === id);
    if (!e || !baslatilabilir(e, this.g)) return;
    this.guncelle({ baslatiliyor: new Set([...this.g.baslatiliyor, id]) });
    try {
      await this.c.baslat(id);
    } catch (err) {
      this.c.mesaj(this.c.hataMetni(err));
    } finally {
      const s = new Set(this.g.baslatiliyor);
      s.delete(id);
      this.guncelle({ baslatiliyor: s });
      await this.listele();
    }
  }

  async durdur(id: string): Promise<void> {
    try {
      await this.c.durdur(id);
    } catch (err) {
      this.c.mesaj(this.c.hataMetni(err));
    } finally {
      await this.listele();
    }
  }
}
