// The Connections panel's state apart from its view: the search, the collapsed groups and their colours and
// confirmations (kept in the window's store), the trees folded by hand, the keyboard's item, the closed arrow's
// hint, the open menu, and what a key does. The frame's hand-outs come in as calls; the view subscribes and draws.
import { arayuzDili } from "../dil/metin";
import { DurumKaynagi } from "../ortak/durum-kaynagi";
import type { BaglantiKaydi } from "../sekme/arayuz";
import {
  adListesindeDegistir,
  adListesiOku,
  ayniOge,
  DEPO_GRUP_KAPALI,
  DEPO_GRUP_ONAYI,
  gruplariKur,
  klavyeSirasi,
  renkleriOku,
  renkYaz,
  type BaglantiGrubu,
  type PanelOgesi,
} from "./baglanti-listesi";
import { yazarakBul, YAZARAK_BUL_BASLANGIC, type YazarakBulDurumu } from "./secici";

export type PanelMenusuDurumu =
  | { tur: "bos"; x: number; y: number }
  | { tur: "baglanti"; ad: string; x: number; y: number }
  | { tur: "grup"; grup: string; x: number; y: number };

export interface PanelCagrilari {
  depo: Storage | null;
  // The connection chosen from the keyboard (Enter on a row, or on a search with one match).
  sec(ad: string): void;
  // A group's colour or confirmation changed: every view of the window reads them again.
  grupDegisti(): void;
  simdi(): number;
}

export interface PanelDurumu {
  aramaAcik: boolean;
  aranan: string;
  kapali: string[];
  renkler: Record<string, number>;
  onayli: string[];
  katli: ReadonlySet<string>;
  odak: PanelOgesi | null;
  ipucu: string | null;
  menu: PanelMenusuDurumu | null;
}

export interface PanelGorunumu {
  aramaVar: boolean;
  gruplar: BaglantiGrubu[];
  kapaliKume: ReadonlySet<string>;
  // The rows the arrows walk, groups and connections, in the order drawn.
  sira: PanelOgesi[];
  listelenenler: { tur: "baglanti"; ad: string }[];
}

export function panelGorunumu(g: Pick<PanelDurumu, "aramaAcik" | "aranan" | "kapali">, baglantilar: readonly BaglantiKaydi[]): PanelGorunumu {
  const aramaVar = g.aramaAcik && g.aranan.trim() !== "";
  const gruplar = gruplariKur(baglantilar, g.aramaAcik ? g.aranan : "", arayuzDili());
  const kapaliKume = new Set(g.kapali);
  const sira = klavyeSirasi(gruplar, kapaliKume, aramaVar);
  const listelenenler = sira.filter((o): o is { tur: "baglanti"; ad: string } => o.tur === "baglanti");
  return { aramaVar, gruplar, kapaliKume, sira, listelenenler };
}

export interface Tus {
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
  altKey: boolean;
}

export class BaglantiPaneliDenetcisi extends DurumKaynagi<PanelDurumu> {
  private yazarak: YazarakBulDurumu = YAZARAK_BUL_BASLANGIC;

  constructor(private readonly c: PanelCagrilari) {
    super({
      aramaAcik: false,
      aranan: "",
      kapali: adListesiOku(c.depo, DEPO_GRUP_KAPALI),
      renkler: renkleriOku(c.depo),
      onayli: adListesiOku(c.depo, DEPO_GRUP_ONAYI),
      katli: new Set(),
      odak: null,
      ipucu: null,
      menu: null,
    });
  }

  // ---- search ----
  aramaAc(): void {
    this.guncelle({ aramaAcik: true });
  }

  aramaYaz(aranan: string): void {
    this.guncelle({ aranan });
  }

  aramayiKapat(): void {
    this.guncelle({ aramaAcik: false, aranan: "" });
  }

  // Down or Enter in the search field: the list takes the keyboard on its first match; Enter on the only match
  // of a search connects it.
  aramadanListeye(enter: boolean, v: PanelGorunumu): void {
    const ilk = v.listelenenler[0] ?? null;
    this.odakla(ilk);
    if (enter && v.aramaVar && v.listelenenler.length === 1 && ilk) this.c.sec(ilk.ad);
  }

  // ---- groups and trees ----
  grupKatla(grup: string, kapat?: boolean): void {
    const simdi = this.g.kapali.includes(grup);
    if (kapat !== undefined && kapat === simdi) return;
    this.guncelle({ kapali: adListesindeDegistir(this.c.depo, DEPO_GRUP_KAPALI, grup) });
  }

  // A closed connection's arrow only says how to open it.
  okTikla(ad: string, acik: boolean): void {
    if (!acik) {
      this.guncelle({ ipucu: ad });
      return;
    }
    const y = new Set(this.g.katli);
    if (y.has(ad)) y.delete(ad);
    else y.add(ad);
    this.guncelle({ katli: y });
  }

  ipucuKapat(): void {
    this.guncelle({ ipucu: null });
  }

  // The store changed, here or in another view of this window.
  grupOku(): void {
    this.guncelle({ renkler: renkleriOku(this.c.depo), onayli: adListesiOku(this.c.depo, DEPO_GRUP_ONAYI) });
  }

  grupRengiYaz(grup: string, renk: number | null): void {
    renkYaz(this.c.depo, grup, renk);
    this.c.grupDegisti();
    this.menuyuKapat();
  }

  grupOnayiDegistir(grup: string): void {
    adListesindeDegistir(this.c.depo, DEPO_GRUP_ONAYI, grup);
    this.c.grupDegisti();
    this.menuyuKapat();
  }

  // ---- the keyboard's item and the menu ----
  odakla(odak: PanelOgesi | null): void {
    this.guncelle({ odak });
  }

  menuAc(menu: PanelMenusuDurumu): void {
    this.guncelle({ menu });
  }

  menuyuKapat = (): void => {
    this.guncelle({ menu: null });
  };

  // A key on the list itself; true when it was used (the view then keeps it from the page).
  listeTusu(e: Tus, v: PanelGorunumu): boolean {
    const { sira } = v;
    const i = sira.findIndex((o) => ayniOge(o, this.g.odak));
    const o = i >= 0 ? sira[i]! : null;
    if (e.key === "ArrowDown" || e.key === "ArrowUp") {
      if (sira.length === 0) return true;
      const j = e.key === "ArrowDown" ? (i < 0 ? 0 : Math.min(i + 1, sira.length - 1)) : i < 0 ? 0 : Math.max(i - 1, 0);
      this.odakla(sira[j]!);
      return true;
    }
    if (e.key === "Enter") {
      if (!o) return false;
      if (o.tur === "grup") this.grupKatla(o.grup);
      else this.c.sec(o.ad);
      return true;
    }
    if ((e.key === "ArrowRight" || e.key === "ArrowLeft") && o?.tur === "grup") {
      this.grupKatla(o.grup, e.key === "ArrowLeft");
      return true;
    }
    if (e.key.length === 1 && !e.ctrlKey && !e.metaKey && !e.altKey) {
      const adlar = sira.map((x) => (x.tur === "baglanti" ? x.ad : null));
      const r = yazarakBul(this.yazarak, e.key, this.c.simdi(), adlar, i);
      this.yazarak = r.durum;
      if (r.indeks === null) return false;
      this.odakla(sira[r.indeks]!);
      return true;
    }
    return false;
  }
}
