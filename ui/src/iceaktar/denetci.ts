// The import dialog's work apart from its view: the table's columns read for the mapping, the file picked and
// parsed (a failed pick leaves no file behind), and the one import call. The calls come in; the view keeps the
// user's choices and the checks over the rows, and draws.
import { ayarlar } from "../ayarlar";
import { describeOku } from "../cagri/describe-cevabi";
import { describeGetir, veriDosyasiAc, veriIceAktar } from "../cagri/sarmalayicilar";
import { arayuzMetin, sayiMetni } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import { taban64Coz } from "../kabuk/taban64";
import { DurumKaynagi } from "../ortak/durum-kaynagi";
import { csvCoz } from "./csv";
import { hedefKolonlari, type HedefKolon } from "./donusum";
import { xlsxOku } from "./xlsx";

// The file's bytes as rows: XLSX by its name, anything else as CSV in the configured encoding.
export async function dosyaSatirlari(ad: string, baytlar: Uint8Array, kodlama: string): Promise<string[][]> {
  if (ad.toLowerCase().endsWith(".xlsx")) return xlsxOku(baytlar);
  let cozucu: TextDecoder;
  try {
    cozucu = new TextDecoder(kodlama);
  } catch {
    cozucu = new TextDecoder("utf-8");
  }
  return csvCoz(cozucu.decode(baytlar));
}

export interface IceAktarCagrilari {
  describeGetir(baglanti: string, owner: string, tablo: string): Promise<unknown>;
  veriDosyasiAc(): Promise<{ yol?: string; ad?: string; icerikB64?: string } | null>;
  veriIceAktar(baglanti: string, sql: string, satirlar: (string | null)[][]): Promise<unknown>;
  kodlama(): string;
}

export const ICE_AKTAR_CAGRILARI: IceAktarCagrilari = {
  describeGetir,
  veriDosyasiAc: () => veriDosyasiAc(),
  veriIceAktar,
  kodlama: () => ayarlar().iceAktarKodlama,
};

// What the dialog's owner gives it, read afresh at every use.
export interface IceAktarOrtami {
  baglanti: string | null;
  owner: string;
  tablo: string;
  onKapat(): void;
  onBitti(mesaj: string): void;
}

export interface IceAktarDurumu {
  hedefler: HedefKolon[] | null;
  dosyaAdi: string | null;
  satirlar: string[][] | null;
  // Moves with every file read, so a new file rebuilds the mapping even when its names are the same.
  dosyaNo: number;
  hata: string | null;
  calisiyor: boolean;
}

export class IceAktarDenetcisi extends DurumKaynagi<IceAktarDurumu> {
  constructor(
    private readonly c: IceAktarCagrilari,
    private readonly o: () => IceAktarOrtami,
  ) {
    super({ hedefler: null, dosyaAdi: null, satirlar: null, dosyaNo: 0, hata: null, calisiyor: false });
  }

  // Reads the table's columns; the returned call drops an answer that comes after the table changed.
  hedefleriYukle(): (() => void) | undefined {
    const { baglanti, owner, tablo } = this.o();
    if (!baglanti) return;
    let gecerli = true;
    this.c.describeGetir(baglanti, owner, tablo).then(
      (y) => gecerli && this.guncelle({ hedefler: hedefKolonlari(describeOku(y).kolonlar) }),
      (e: unknown) => gecerli && this.guncelle({ hata: hataMetni(e) }),
    );
    return () => {
      gecerli = false;
    };
  }

  kapat = (): void => {
    if (!this.g.calisiyor) this.o().onKapat();
  };

  // A pick that fails leaves no file behind: Import must never send the rows of the one picked before.
  private secimHatasi(metin: string): void {
    this.guncelle({ hata: metin, dosyaAdi: null, satirlar: null });
  }

  async dosyaSec(): Promise<void> {
    let y: { yol?: string; ad?: string; icerikB64?: string } | null;
    try {
      y = await this.c.veriDosyasiAc();
    } catch (e) {
      this.secimHatasi(hataMetni(e));
      return;
    }
    if (!y) return;
    try {
      const r = await dosyaSatirlari(String(y.ad ?? y.yol ?? ""), taban64Coz(String(y.icerikB64 ?? "")), this.c.kodlama());
      if (r.length === 0) {
        this.secimHatasi(arayuzMetin("import.dosya-bos"));
        return;
      }
      this.guncelle({ hata: null, dosyaAdi: String(y.ad ?? y.yol ?? ""), dosyaNo: this.g.dosyaNo + 1, satirlar: r });
    } catch (e) {
      this.secimHatasi(arayuzMetin("import.cozum-hata", e instanceof Error ? e.message : hataMetni(e)));
    }
  }

  // The rows to send are made inside, so a value that cannot be sent shows as the dialog's error.
  async calistir(sql: string, gidenler: () => (string | null)[][]): Promise<void> {
    const { baglanti, owner, tablo } = this.o();
    if (!baglanti) return;
    this.guncelle({ calisiyor: true, hata: null });
    try {
      const y = (await this.c.veriIceAktar(baglanti, sql, gidenler())) as { eklenen?: number; sureMs?: number } | null;
      this.guncelle({ calisiyor: false });
      this.o().onBitti(arayuzMetin("import.tamam", sayiMetni(Number(y?.eklenen ?? 0)), `${owner}.${tablo}`, Math.round(Number(y?.sureMs ?? 0))));
      this.o().onKapat();
    } catch (e) {
      this.guncelle({ calisiyor: false, hata: hataMetni(e) });
    }
  }
}
