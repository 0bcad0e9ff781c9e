// The DBA page's parameter and queue sections: their filters and markings, pure.
import { hucre, type Satir } from "../cagri/yanit-satirlari";

export const degistirilmisMi = (p: Satir): boolean => hucre(p, "ISDEFAULT").toUpperCase() === "FALSE";

export function parametreSuz(satirlar: readonly Satir[], yalnizSapan: boolean, arama: string): Satir[] {
  const a = arama.trim().toLowerCase();
  return satirlar.filter((p) => (!yalnizSapan || degistirilmisMi(p)) && (a === "" || hucre(p, "NAME").toLowerCase().includes(a)));
}

export const parametreDegeri = (p: Satir): string => hucre(p, "DISPLAY_VALUE") || hucre(p, "VALUE");

const sayi = (v: unknown): number => {
  const n = typeof v === "number" ? v : Number(v);
  return Number.isFinite(n) ? n : 0;
};

export interface KuyrukSatiri {
  owner: string;
  kuyruk: string;
  tip: string;
  istisna: boolean;
  hazir: number;
  bekleyen: number;
  gecmis: number;
  enqDeq: string;
  tikali: boolean;
}

export function kuyrukSatiri(s: Satir): KuyrukSatiri {
  const tip = hucre(s, "QUEUE_TYPE");
  const istisna = tip === "EXCEPTION_QUEUE";
  const hazir = sayi(s.HAZIR);
  const gecmis = sayi(s.SURESI_GECMIS);
  return {
    owner: hucre(s, "OWNER"),
    kuyruk: hucre(s, "KUYRUK"),
    tip,
    istisna,
    hazir,
    bekleyen: sayi(s.BEKLEYEN),
    gecmis,
    enqDeq: `${hucre(s, "ENQUEUE_ENABLED")}/${hucre(s, "DEQUEUE_ENABLED")}`,
    tikali: gecmis > 0 || (istisna && hazir > 0),
  };
}
