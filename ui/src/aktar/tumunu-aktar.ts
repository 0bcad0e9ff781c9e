// Every row of a result's query written into an XLSX file by the core in one call: the page asks for the path,
// shows the progress the core reports and may cancel; the rows never pass through it. The calls come in, so tests
// drive it alone.
import { hataMetni } from "../hata/aciklama";

export interface TumuIlerlemesi {
  satir: number;
  ayniOturum: boolean;
}

export type TumuSonucu =
  | { iptal: true }
  | { iptal?: false; satirSayisi: number; yol: string; kesilen?: number; eksikIkili?: number; ayniOturum?: boolean };

export interface TumunuAktarCagrilari {
  yolSor(onerilenAd: string): Promise<string | null>;
  // Resolves when the core has finished, cancelled or failed; `ilerleme` hears it while it writes.
  aktar(yol: string, baglanti: string, sql: string, oturum: string | null, ilerleme: (i: TumuIlerlemesi) => void): Promise<TumuSonucu>;
  iptal(): Promise<void>;
}

export type TumunuAktarDurumu =
  | { tur: "yol" }
  | { tur: "yaziliyor"; satir: number; ayniOturum: boolean | null }
  | { tur: "bitti"; satir: number; yol: string; ayniOturum: boolean; kesilen: number; eksikIkili: number }
  | { tur: "iptal" }
  | { tur: "hata"; metin: string }
  | { tur: "kapandi" };

export interface TumunuAktarIstegi {
  baglanti: string;
  sql: string;
  oturum: string;
  onerilenAd: string;
}

// `iptal` aborted: the core is asked to stop once it has said it writes (a stop asked before that would find
// nothing to stop), and the export ends as cancelled.
export async function tumunuAktar(
  istek: TumunuAktarIstegi,
  c: TumunuAktarCagrilari,
  iptal: AbortSignal,
  bildir: (d: TumunuAktarDurumu) => void,
): Promise<void> {
  bildir({ tur: "yol" });
  let yol: string | null;
  try {
    yol = await c.yolSor(istek.onerilenAd);
  } catch (e) {
    bildir({ tur: "hata", metin: hataMetni(e) });
    return;
  }
  if (!yol) return bildir({ tur: "kapandi" });
  if (iptal.aborted) return bildir({ tur: "iptal" });
  bildir({ tur: "yaziliyor", satir: 0, ayniOturum: null });
  let yaziyor = false;
  let durdur = false;
  const durdurIste = () => {
    if (durdur) return;
    durdur = true;
    c.iptal().catch(() => {});
  };
  const dinleyici = () => {
    if (yaziyor) durdurIste();
  };
  iptal.addEventListener("abort", dinleyici);
  let ayniOturum: boolean | null = null;
  try {
    const s = await c.aktar(yol, istek.baglanti, istek.sql, istek.oturum, (i) => {
      yaziyor = true;
      ayniOturum = i.ayniOturum;
      if (iptal.aborted) durdurIste();
      else bildir({ tur: "yaziliyor", satir: i.satir, ayniOturum: i.ayniOturum });
    });
    if (s.iptal) bildir({ tur: "iptal" });
    else
      bildir({
        tur: "bitti",
        satir: s.satirSayisi,
        yol: s.yol,
        ayniOturum: s.ayniOturum ?? ayniOturum ?? false,
        kesilen: s.kesilen ?? 0,
        eksikIkili: s.eksikIkili ?? 0,
      });
  } catch (e) {
    bildir({ tur: "hata", metin: hataMetni(e) });
  } finally {
    iptal.removeEventListener("abort", dinleyici);
  }
}
