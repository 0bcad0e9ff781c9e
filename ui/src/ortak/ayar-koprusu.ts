// Keeps the windows' copies of the settings in step. A message carries the sender's whole record, which the
// receivers take as it is: the shared storage reaches another window's process later than the message may (its
// copy there is updated in the background), so a receiver that read the storage again could read the old record
// and keep it. Theme and zoom changes are window events of their own and travel as such.
import { olayDinle, olayYay } from "../cagri/olaylar";
import { ayarDeposu, type AyarDeposu } from "../ayarlar/depo";

export const KOPRU_OLAYI = "talbr-ayar-koprusu";
export const TASINAN_PENCERE_OLAYLARI = ["talbr-tema-modu", "talbr-zoom", "talbr-zoom-degisti"] as const;

export type KopruIletisi =
  { tur: "ayarlar"; kaynak: string; kayit?: unknown } | { tur: "olay"; ad: string; detay: unknown; kaynak: string };

export interface KopruOrtami {
  depo: AyarDeposu;
  // The window whose in-window events are carried and repeated.
  pencere: EventTarget;
  yay(ad: string, yuk: unknown): Promise<void>;
  dinle(ad: string, isleyici: (yuk: unknown) => void): () => void;
  // This window's source token; a global event also reaches its sender, which must ignore it.
  kaynak: string;
}

export const kaynakCek = (): string => Math.random().toString(36).slice(2);

export function ayarKoprusuBagla(o: KopruOrtami): () => void {
  // Set while an incoming message is applied: what the apply sets off in this window is not sent back.
  let uyguluyor = false;

  const gonder = (ileti: KopruIletisi) => {
    if (uyguluyor) return;
    try {
      o.yay(KOPRU_OLAYI, ileti).catch(() => {});
    } catch {
      // a failed send leaves the others as they were until the next change
    }
  };

  const bitirenler: (() => void)[] = [];
  bitirenler.push(o.depo.dinle((kayit) => gonder({ tur: "ayarlar", kaynak: o.kaynak, kayit })));
  for (const ad of TASINAN_PENCERE_OLAYLARI) {
    const isleyici = (e: Event) => {
      const detay: unknown = e instanceof CustomEvent ? e.detail : undefined;
      gonder({ tur: "olay", ad, detay: detay ?? null, kaynak: o.kaynak });
    };
    o.pencere.addEventListener(ad, isleyici);
    bitirenler.push(() => o.pencere.removeEventListener(ad, isleyici));
  }
  bitirenler.push(
    o.dinle(KOPRU_OLAYI, (yuk) => {
      if (typeof yuk !== "object" || yuk === null) return;
      const ileti = yuk as Partial<{ tur: unknown; ad: unknown; detay: unknown; kaynak: unknown; kayit: unknown }>;
      if (ileti.kaynak === o.kaynak) return;
      uyguluyor = true;
      try {
        if (ileti.tur === "ayarlar") {
          o.depo.kayittanYukle(ileti.kayit);
        } else if (typeof ileti.ad === "string") {
          const detay = ileti.detay ?? null;
          o.pencere.dispatchEvent(detay === null ? new Event(ileti.ad) : new CustomEvent(ileti.ad, { detail: detay }));
        }
      } finally {
        uyguluyor = false;
      }
    }),
  );
  return () => {
    for (const b of bitirenler.splice(0)) b();
  };
}

let kuruldu = false;
const KAYNAK = kaynakCek();

// Installed once per window by the start-up, before the first render; a second call does nothing.
export function ayarKoprusuKur(): void {
  if (kuruldu || typeof window === "undefined") return;
  kuruldu = true;
  ayarKoprusuBagla({
    depo: ayarDeposu,
    pencere: window,
    yay: (ad, yuk) => olayYay(ad, yuk),
    dinle: (ad, isleyici) => olayDinle(ad, isleyici),
    kaynak: KAYNAK,
  });
}
