// One export of the grid's visible rows: binary cells resolved, the file built, the save dialog asked. The
// outcome comes back as a status for the grid and the worksheet's messages; nothing here touches the page.
import { arayuzMetin } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import { csvYaz, type CsvAyari } from "./csv";
import { ikilileriCoz, type IkiliGetirici } from "./ikili";
import { insertYaz, type InsertAyari } from "./insert";
import { jsonYaz } from "./json";
import { onerilenAd } from "./ad";
import { xlsxYaz } from "./xlsx";

export type DosyaTuru = "csv" | "xlsx" | "json" | "insert";

export interface AktarilacakVeri {
  kolonlar: readonly string[];
  tipler: readonly (string | undefined)[];
  satirlar: readonly Record<string, unknown>[];
  // The base of the suggested name (the editable table, else the single table of the query).
  ad: string | null;
  // The INSERT script's target table, as typed in its dialog.
  tablo?: string;
}

export interface KaydedilenDosya {
  ad: string;
  yol: string;
}

export interface AktarimOrtami {
  ayar: CsvAyari & InsertAyari & { aktarXlsxSayfaAdi: string };
  kaydetMetin(icerik: string, onerilenAd: string): Promise<KaydedilenDosya | null>;
  kaydetIkili(baytlar: Uint8Array, onerilenAd: string): Promise<KaydedilenDosya | null>;
  getir: IkiliGetirici;
  simdi?: Date;
}

export interface AktarimSonucu {
  durum: "tamam" | "iptal" | "hata";
  // The grid's status line.
  metin: string;
  // How long the status stays, in ms.
  sure: number;
  // The worksheet's message (the full path on success), absent after a cancel.
  mesaj?: string;
}

const UZANTI: Record<DosyaTuru, string> = { csv: "csv", xlsx: "xlsx", json: "json", insert: "sql" };

export async function dosyayaAktar(tur: DosyaTuru, v: AktarilacakVeri, o: AktarimOrtami): Promise<AktarimSonucu> {
  try {
    // A value that only came in part is fetched whole; one that cannot be is written with the part that came and
    // counted in the outcome, as the whole-result export does.
    const { hexler, eksik } = await ikilileriCoz(v.satirlar, v.kolonlar, o.getir);
    const veri = { kolonlar: v.kolonlar, tipler: v.tipler, satirlar: v.satirlar, ikiliHex: hexler };
    const ad = onerilenAd(v.ad, UZANTI[tur], o.simdi);
    let kesilen = 0;
    let uzunHam = 0;
    let kayit: KaydedilenDosya | null;
    if (tur === "xlsx") {
      const x = xlsxYaz(veri, o.ayar.aktarXlsxSayfaAdi);
      kesilen = x.kesilen;
      kayit = await o.kaydetIkili(x.baytlar, ad);
    } else {
      let metin: string;
      if (tur === "csv") metin = csvYaz(veri, o.ayar);
      else if (tur === "json") metin = jsonYaz(veri);
      else {
        const r = insertYaz(veri, v.tablo ?? "", o.ayar);
        metin = r.metin;
        uzunHam = r.atlananUzunHam;
      }
      kayit = await o.kaydetMetin(metin, ad);
    }
    if (!kayit) return { durum: "iptal", metin: arayuzMetin("grid.aktar-iptal"), sure: 3000 };
    // What the file lacks is said with the outcome, never left out of it.
    const notlar: string[] = [];
    if (kesilen > 0) notlar.push(arayuzMetin("grid.aktar-xlsx-kesildi", kayit.ad, kesilen));
    if (eksik > 0) notlar.push(arayuzMetin("grid.aktar-ikili-eksik", eksik));
    if (uzunHam > 0) notlar.push(arayuzMetin("grid.aktar-uzun-ham", uzunHam));
    if (notlar.length === 0)
      return { durum: "tamam", metin: arayuzMetin("grid.aktar-tamam", kayit.ad), sure: 3000, mesaj: arayuzMetin("grid.aktar-tamam", kayit.yol) };
    const ek = (kesilen > 0 ? notlar : [arayuzMetin("grid.aktar-tamam", kayit.ad), ...notlar]).join(" · ");
    return { durum: "tamam", metin: ek, sure: 6000, mesaj: `${arayuzMetin("grid.aktar-tamam", kayit.yol)} · ${notlar.join(" · ")}` };
  } catch (e) {
    const m = arayuzMetin("grid.aktar-hata", hataMetni(e));
    return { durum: "hata", metin: m, sure: 8000, mesaj: m };
  }
}
