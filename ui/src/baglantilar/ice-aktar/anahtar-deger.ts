// The key=value connection list: records started by "DisplayName" (and by the file's first key), folders that
// give the groups, and the database text that decides the kind of each connection.
import { VARSAYILAN_KULLANICI, VARSAYILAN_PORT } from "../tanim";
import { ADSIZ, type BulunanGirdi, type OkumaSonucu } from "./girdi";

type Kayit = Map<string, string>;

function kayitlar(metin: string): Kayit[] {
  const sonuc: Kayit[] = [];
  let simdiki: Kayit | null = null;
  for (const satir of metin.replace(/^\uFEFF/, "").split(/\r\n|\n|\r/)) {
    const esit = satir.indexOf("=");
    if (esit <= 0) continue;
    const anahtar = satir.slice(0, esit).trim().toLowerCase();
    const deger = satir.slice(esit + 1).trim();
    if (simdiki === null || anahtar === "displayname") {
      simdiki = new Map();
      sonuc.push(simdiki);
    }
    simdiki.set(anahtar, deger);
  }
  return sonuc;
}

// Parts without blanks, slashes, colons or parentheses.
const P = "[^\\s/:()]+";
const SID_BICIMI = new RegExp(`^(${P}):(\\d+):(${P})$`);
const SERVIS_BICIMI = new RegExp(`^(?://)?(${P})(?::(\\d+))?/(${P})(?::${P})?(?:/${P})?$`);

type Hedef = Pick<BulunanGirdi, "host" | "port" | "servis" | "baglanti_turu">;

export function veritabaniCoz(db: string): Hedef {
  if (db.startsWith("(")) return { host: "", port: VARSAYILAN_PORT, servis: db, baglanti_turu: "ozel" };
  const sid = SID_BICIMI.exec(db);
  if (sid) return { host: sid[1]!, port: Number(sid[2]), servis: sid[3]!, baglanti_turu: "sid" };
  const s = SERVIS_BICIMI.exec(db);
  if (s) return { host: s[1]!, port: s[2] !== undefined ? Number(s[2]) : VARSAYILAN_PORT, servis: s[3]!, baglanti_turu: "servis" };
  return { host: "", port: VARSAYILAN_PORT, servis: db, baglanti_turu: "tnsnames" };
}

const rolu = (x: string | undefined): string => {
  const r = (x ?? "").toLowerCase();
  return r === "sysdba" || r === "sysoper" ? r : "normal";
};

export function anahtarDegerOku(metin: string): OkumaSonucu {
  const liste = kayitlar(metin);
  const klasorMu = (k: Kayit) => k.get("isfolder") === "1";

  // Each folder's path from the top; a loop in the parents ends the path where it closes.
  const klasorler = new Map<string, Kayit>();
  for (const k of liste) if (klasorMu(k) && k.has("number")) klasorler.set(k.get("number")!, k);
  const yol = (no: string | undefined): string | undefined => {
    const adlar: string[] = [];
    const gorulen = new Set<string>();
    let n = no;
    while (n !== undefined && n !== "-1" && !gorulen.has(n)) {
      const k = klasorler.get(n);
      if (!k) break;
      gorulen.add(n);
      adlar.unshift(k.get("displayname") ?? "");
      n = k.get("parent");
    }
    return adlar.length > 0 ? adlar.join(" / ") : undefined;
  };

  const sonuc: OkumaSonucu = { girdiler: [], atlananlar: [] };
  const alinan = new Set<string>();
  for (const k of liste) {
    const klasor = klasorMu(k);
    const db = k.get("database") ?? "";
    if (db === "") {
      if (!klasor) sonuc.atlananlar.push(k.get("displayname") || ADSIZ);
      continue;
    }
    const kullanici = k.get("username") ?? "";
    const gorunen = klasor ? "" : (k.get("displayname") ?? "");
    const taban = gorunen !== "" ? gorunen : `${kullanici || VARSAYILAN_KULLANICI}@${db}`;
    let ad = taban;
    for (let n = 2; alinan.has(ad); n++) ad = `${taban} (${n})`;
    alinan.add(ad);
    const g: BulunanGirdi = { ad, kullanici, ...veritabaniCoz(db), rol: rolu(k.get("connectas")) };
    const grup = klasor ? yol(k.get("number")) : yol(k.get("parent"));
    if (grup !== undefined) g.grup = grup;
    sonuc.girdiler.push(g);
  }
  return sonuc;
}
