// The connection actions of the main window: select or open (with the confirmations for production connections
// and confirming groups), close and reconnect (after the open-transaction check), group connect, the reopen
// after a reload, the list replaced from outside, and the index synchronisation. The frame hands in its state,
// the core calls and its dialogs, so the flow can be followed without a page.
import type { MesajTuru } from "../bildirim/depo";
import { arayuzMetin } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import type { BaglantiKaydi } from "../sekme/arayuz";
import { baglantiAdresi } from "../solpanel/baglanti-listesi";
import type { BaglantiDurumu, BaglantiOlayi } from "./baglantiDurumu";
import { baglandiMesaji, senkronBittiMesaji, yanittanKimlik } from "./mesajlar";
import { prodMu } from "../solpanel/secici";

export interface OnayIstegi {
  baslik?: string;
  mesaj: string;
  dugmeler: { id: string; etiket: string; tur?: "birincil" | "tehlike" }[];
}

export interface BaglantiCagrilari {
  baglantiAc(ad: string, yeniSifre: string | null): Promise<unknown>;
  baglantiKapat(ad: string): Promise<unknown>;
  baglantiKaydet(tanim: unknown, sifre: string | null, eskiAd: string | null): Promise<unknown>;
  islemliOturumlar(onek: string): Promise<string[]>;
  baglantiPencereAc(istek: unknown): Promise<unknown>;
  senkronBaslat(ad: string): Promise<unknown>;
  olcumKaydet(olay: string, ms: number, detay: string): Promise<unknown>;
}

export interface BaglantiOrtami {
  durum(): BaglantiDurumu;
  dagit(o: BaglantiOlayi): void;
  // Resolves with the id of the chosen button, or null for Cancel.
  onay(i: OnayIstegi): Promise<string | null>;
  mesaj(metin: string, seviye?: MesajTuru): void;
  cagri: BaglantiCagrilari;
  otomatikSenkron(): boolean;
  sonBaglantiYaz(ad: string): void;
  grupOnayIster(grup: string): boolean;
  // How many worksheet tabs (detached ones included) use the connection.
  worksheetSayisi(ad: string): number;
  dil(): "tr" | "en";
  simdi(): number;
  // A synchronisation that the front end started has finished: the index views reload.
  senkronBitti?(ad: string): void;
  // The window's last timing.
  sonIslem(ms: number): void;
}

export const ISLEM_SORU_SURESI_MS = 3000;
const sessiz = (p: Promise<unknown>) => void p.catch(() => {});

export interface BaglantiEylemleri {
  sec(ad: string | null, yeniSifre?: string | null): Promise<string | null>;
  ac(ad: string, yeniSifre?: string | null): Promise<string | null>;
  kapat(ad: string): Promise<boolean>;
  yenile(ad: string): Promise<boolean>;
  sil(ad: string, silici: (ad: string) => Promise<unknown>): Promise<boolean>;
  grupBaglan(grup: string): Promise<void>;
  yenidenAc(slot: unknown): Promise<void>;
  listeDegisti(liste: BaglantiKaydi[]): Promise<void>;
  senkronla(ad: string): void;
  senkronSuruyor(ad?: string): boolean;
  yoneticiAc(secim?: string | null, eylem?: string | null, hata?: string | null): void;
}

export function baglantiEylemleriOlustur(o: BaglantiOrtami): BaglantiEylemleri {
  const suren = new Set<string>();
  const senkronlar = new Set<string>();
  const tanim = (ad: string) => o.durum().baglantilar.find((b) => b.ad === ad);

  const yoneticiAc = (secim: string | null = null, eylem: string | null = null, hata: string | null = null) => {
    o.cagri
      .baglantiPencereAc({ secim, eylem, hata, acik: [...o.durum().acikBaglantilar] })
      .catch((e: unknown) => o.mesaj(hataMetni(e)));
  };

  const senkronla = (ad: string) => {
    if (senkronlar.has(ad)) return;
    senkronlar.add(ad);
    o.mesaj(arayuzMetin("mesaj.senkron-basladi"));
    const bas = o.simdi();
    o.cagri.senkronBaslat(ad).then(
      (y) => {
        senkronlar.delete(ad);
        o.mesaj(senkronBittiMesaji(y, o.dil()));
        const r = typeof y === "object" && y !== null ? (y as { obje?: unknown; sureMs?: unknown }) : {};
        const ms = Number(r.sureMs);
        sessiz(o.cagri.olcumKaydet("senkron_ui", Number.isFinite(ms) ? ms : Math.round(o.simdi() - bas), `obje=${Number(r.obje) || 0}`));
        o.senkronBitti?.(ad);
      },
      (e: unknown) => {
        senkronlar.delete(ad);
        o.mesaj(arayuzMetin("mesaj.senkron-hatasi", hataMetni(e)));
      },
    );
  };

  // The open itself, with no confirmation: one at a time per name.
  const ac = async (ad: string, yeniSifre: string | null = null): Promise<string | null> => {
    if (suren.has(ad)) return null;
    suren.add(ad);
    o.dagit({ tur: "baglaniyor", ad });
    const bas = o.simdi();
    try {
      let yanit: unknown;
      try {
        yanit = await o.cagri.baglantiAc(ad, yeniSifre);
      } catch (e) {
        const ham = typeof e === "string" ? e : e instanceof Error ? e.message : String(e);
        const h = hataMetni(e, { baglanirken: true });
        o.dagit({ tur: "baglanamadi", ad, hata: h });
        o.mesaj(arayuzMetin("mesaj.baglanti-hatasi", ad, h), "hata");
        // An expired password: the manager asks for a new one.
        if (/ORA-28001/.test(ham) || /ORA-28001/.test(h)) yoneticiAc(ad, null, h);
        return h;
      }
      o.dagit({ tur: "baglandi", ad, kimlik: yanittanKimlik(yanit) });
      o.sonBaglantiYaz(ad);
      o.mesaj(baglandiMesaji(ad, yanit));
      const sure = Math.round(o.simdi() - bas);
      o.sonIslem(sure);
      sessiz(o.cagri.olcumKaydet("baglanti_ac_ui", sure, ad));
      if (yeniSifre !== null) {
        const t = tanim(ad);
        if (t)
          o.cagri
            .baglantiKaydet(t, yeniSifre, null)
            .catch((e: unknown) => o.mesaj(arayuzMetin("mesaj.sifre-keychain-hatasi", hataMetni(e)), "hata"));
      }
      const uyari = typeof yanit === "object" && yanit !== null ? (yanit as { uyari?: unknown }).uyari : undefined;
      if (typeof uyari === "string" && uyari) o.mesaj(arayuzMetin("mesaj.sifre-yakinda-doluyor", uyari), "uyari");
      if (o.otomatikSenkron()) senkronla(ad);
      else o.mesaj(arayuzMetin("mesaj.senkron-kapali"), "bilgi");
      return null;
    } finally {
      suren.delete(ad);
    }
  };

  // The confirmation of the connect flow: for a production connection and for a member of a confirming group.
  const baglanmaOnayi = async (t: BaglantiKaydi | undefined, ad: string): Promise<boolean> => {
    const prod = prodMu(t);
    const grup = typeof t?.grup === "string" && t.grup && o.grupOnayIster(t.grup) ? t.grup : null;
    if (!prod && !grup) return true;
    // The account and the database the user is about to reach.
    const hedef = t ? `${typeof t.kullanici === "string" ? t.kullanici : ""}@${baglantiAdresi(t)}` : null;
    const satirlar = [
      prod ? arayuzMetin("baglanma.onay-prod") : null,
      grup ? arayuzMetin("baglanma.onay-grup", grup) : null,
      hedef,
    ];
    const secim = await o.onay({
      baslik: arayuzMetin("baglanma.onay-baslik", ad),
      mesaj: satirlar.filter((s): s is string => s !== null).join("\n"),
      dugmeler: [{ id: "baglan", etiket: arayuzMetin("baglanma.onay-baglan"), tur: prod ? "tehlike" : "birincil" }],
    });
    return secim === "baglan";
  };

  const sec = async (ad: string | null, yeniSifre: string | null = null): Promise<string | null> => {
    if (ad === null) {
      o.dagit({ tur: "aktif", ad: null });
      return null;
    }
    const d = o.durum();
    if (d.acikBaglantilar.includes(ad) && yeniSifre === null) {
      o.dagit({ tur: "aktif", ad });
      o.sonBaglantiYaz(ad);
      return null;
    }
    if (suren.has(ad) || d.baglaniyor === ad) return null;
    if (!(await baglanmaOnayi(tanim(ad), ad))) return null;
    return ac(ad, yeniSifre);
  };

  // Worksheet sessions of the connection with an open transaction ask first; a lost answer counts as none.
  const islemliSayisi = async (ad: string): Promise<number> => {
    const onek = `${ad}::ws`;
    let zaman: ReturnType<typeof setTimeout> | undefined;
    const sure = new Promise<string[]>((coz) => (zaman = setTimeout(() => coz([]), ISLEM_SORU_SURESI_MS)));
    const liste = await Promise.race([o.cagri.islemliOturumlar(onek).catch(() => [] as string[]), sure]);
    clearTimeout(zaman);
    return liste.filter((s) => s.startsWith(onek)).length;
  };

  const kapatmaOnayi = async (ad: string, yenileme: boolean): Promise<boolean> => {
    const n = await islemliSayisi(ad);
    if (n > 0) {
      const secim = await o.onay({
        baslik: arayuzMetin("islem.baslik"),
        mesaj: arayuzMetin(yenileme ? "islem.baglanti-yenile-mesaj" : "islem.baglanti-mesaj", n, ad),
        dugmeler: [{ id: "evet", etiket: arayuzMetin(yenileme ? "islem.yine-yenile" : "islem.yine-kapat"), tur: "tehlike" }],
      });
      return secim === "evet";
    }
    if (yenileme) return true;
    const ws = o.worksheetSayisi(ad);
    if (ws > 0) {
      const secim = await o.onay({
        baslik: arayuzMetin("islem.baglanti-kapat-baslik", ad),
        mesaj: arayuzMetin("islem.baglanti-ws-mesaj", ws, ad),
        dugmeler: [{ id: "evet", etiket: arayuzMetin("islem.baglanti-kapat"), tur: "tehlike" }],
      });
      return secim === "evet";
    }
    return true;
  };

  const kapatHemen = async (ad: string, mesaj = true) => {
    await o.cagri.baglantiKapat(ad).catch(() => {});
    o.dagit({ tur: "kapandi", ad });
    if (mesaj) o.mesaj(arayuzMetin("mesaj.baglanti-kapandi", ad));
  };

  const kapat = async (ad: string): Promise<boolean> => {
    if (!o.durum().acikBaglantilar.includes(ad)) return false;
    if (!(await kapatmaOnayi(ad, false))) return false;
    await kapatHemen(ad);
    return true;
  };

  const yenile = async (ad: string): Promise<boolean> => {
    if (o.durum().acikBaglantilar.includes(ad)) {
      if (!(await kapatmaOnayi(ad, true))) return false;
      await kapatHemen(ad);
    }
    return (await ac(ad)) === null;
  };

  // Deleting a connected connection closes its sessions: the same check as closing comes first.
  const sil = async (ad: string, silici: (ad: string) => Promise<unknown>): Promise<boolean> => {
    const acik = o.durum().acikBaglantilar.includes(ad);
    if (acik && !(await kapatmaOnayi(ad, false))) return false;
    const secim = await o.onay({
      mesaj: arayuzMetin("solpanel.sil-onay", ad),
      dugmeler: [{ id: "sil", etiket: arayuzMetin("by.sil"), tur: "tehlike" }],
    });
    if (secim !== "sil") return false;
    let liste: unknown;
    try {
      liste = await silici(ad);
    } catch (e) {
      o.mesaj(hataMetni(e), "hata");
      return false;
    }
    if (acik) await kapatHemen(ad, false);
    if (Array.isArray(liste)) await listeDegisti(liste as BaglantiKaydi[]);
    return true;
  };

  const grupBaglan = async (grup: string) => {
    const uyeler = o.durum().baglantilar.filter((b) => b.grup === grup);
    const prodlar = uyeler.filter((b) => prodMu(b)).map((b) => b.ad);
    if (prodlar.length > 0) o.mesaj(arayuzMetin("mesaj.grup-prod-atlandi", prodlar.join(", ")), "uyari");
    for (const b of uyeler) {
      if (prodMu(b) || o.durum().acikBaglantilar.includes(b.ad)) continue;
      const h = await ac(b.ad);
      if (h !== null) o.mesaj(arayuzMetin("mesaj.grup-baglanamadi", b.ad, h), "hata");
    }
  };

  // Like a group connect, but a production connection is not skipped: it asks, each one on its own.
  const yenidenAc = async (slot: unknown) => {
    const s = typeof slot === "object" && slot !== null ? (slot as { acik?: unknown; aktif?: unknown }) : {};
    const acik = Array.isArray(s.acik) ? s.acik.filter((x): x is string => typeof x === "string") : [];
    for (const ad of acik) {
      if (!tanim(ad) || o.durum().acikBaglantilar.includes(ad)) continue;
      const h = await sec(ad);
      if (h !== null) o.mesaj(arayuzMetin("mesaj.grup-baglanamadi", ad, h), "hata");
    }
    if (typeof s.aktif === "string" && o.durum().acikBaglantilar.includes(s.aktif)) o.dagit({ tur: "aktif", ad: s.aktif });
  };

  // A connection renamed or deleted in the manager while open: its sessions go, after the transaction check; a
  // declined check keeps them open, so that the work can be committed first.
  const listeDegisti = async (liste: BaglantiKaydi[]) => {
    o.dagit({ tur: "liste", liste });
    const adlar = new Set(liste.map((b) => b.ad));
    for (const ad of [...o.durum().acikBaglantilar]) {
      if (adlar.has(ad)) continue;
      if (!(await kapatmaOnayi(ad, false))) continue;
      o.mesaj(arayuzMetin("mesaj.baglanti-tanimi-gitti", ad), "uyari");
      await kapatHemen(ad, false);
    }
  };

  return {
    sec,
    ac,
    kapat,
    yenile,
    sil,
    grupBaglan,
    yenidenAc,
    listeDegisti,
    senkronla,
    senkronSuruyor: (ad) => (ad === undefined ? senkronlar.size > 0 : senkronlar.has(ad)),
    yoneticiAc,
  };
}
