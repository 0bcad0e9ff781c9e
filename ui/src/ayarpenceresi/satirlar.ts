// The rows of the settings window by category and group, and the rules that do not need the page: what a row
// matches in a search, whether it differs from its default, how a typed number is committed and how a captured
// key becomes an override.
import { arayuzMetin, arayuzYereli, sayiMetni } from "../dil/metin";
import {
  DEBUG_ADIM_EYLEMLERI,
  KISAYOL_EYLEMLERI,
  SABIT_KOMBOLAR,
  kisayolGorunumu,
  kisayolHaritasi,
  type KisayolEylemi,
} from "../kisayol/harita";
import { ZOOM_SECENEKLERI } from "../tema/zoom";
import { macMi } from "../ayarlar/platform";
import { VARSAYILAN, VARSAYILAN_FONT, type AyarKaydi } from "../ayarlar/kayit";

export type AyarAnahtari = Exclude<keyof AyarKaydi, "kisayolOzel">;
type Metin = () => string;

export interface Secenek {
  deger: string | number;
  etiket: Metin;
}

export type Kontrol =
  | { tur: "anahtar" }
  | { tur: "sayi"; min: number; max: number; adim: number; birim?: Metin }
  | { tur: "metin"; mono?: boolean }
  | { tur: "secim"; secenekler: readonly Secenek[]; sayisal?: boolean }
  | { tur: "vurgu" }
  | { tur: "tema" }
  | { tur: "zoom" }
  | { tur: "sabit"; metin: string }
  | { tur: "metadata" }
  | { tur: "kisayol"; eylem: KisayolEylemi }
  | { tur: "sabit-kisayol"; kombo: () => string };

export interface Satir {
  id: string;
  anahtar?: AyarAnahtari;
  etiket: Metin;
  rozet?: { metin: Metin; uyari?: boolean };
  ipucu?: Metin;
  // Matched by the search, never shown.
  ara?: Metin;
  kontrol: Kontrol;
}

export interface Grup {
  baslik: Metin;
  satirlar: readonly Satir[];
}

export interface Kategori {
  id: string;
  etiket: Metin;
  baslik: Metin;
  ikon: string;
  aciklama: Metin;
  not?: Metin;
  gruplar: readonly Grup[];
}

const m =
  (anahtar: string, ...degerler: unknown[]): Metin =>
  () =>
    arayuzMetin(anahtar, ...degerler);
const duz =
  (metin: string): Metin =>
  () =>
    metin;
const sec = (deger: string | number, etiket: Metin): Secenek => ({ deger, etiket });

const satir = (anahtar: AyarAnahtari, etiket: Metin, kontrol: Kontrol, ek: Partial<Satir> = {}): Satir => ({
  id: anahtar,
  anahtar,
  etiket,
  kontrol,
  ...ek,
});
const anahtar = { tur: "anahtar" } as const;
const sayi = (min: number, max: number, birim?: Metin, adim = 1): Kontrol => ({ tur: "sayi", min, max, adim, birim });
const secim = (secenekler: readonly Secenek[], sayisal = false): Kontrol => ({ tur: "secim", secenekler, sayisal });

export const VURGU_RENKLERI: readonly { deger: AyarKaydi["vurguRengi"]; renk: string; etiket: string }[] = [
  { deger: "amber", renk: "#f4b544", etiket: "ayar.vurgu-amber" },
  { deger: "mavi", renk: "#0a84ff", etiket: "ayar.vurgu-mavi" },
  { deger: "yesil", renk: "#30d158", etiket: "ayar.vurgu-yesil" },
  { deger: "mor", renk: "#bf5af2", etiket: "ayar.vurgu-mor" },
];

export const FONT_AILELERI: readonly Secenek[] = [
  sec(VARSAYILAN_FONT, m("ayar.font-varsayilan")),
  sec("Consolas, ui-monospace, SF Mono, Menlo, monospace", duz("Consolas")),
  sec("Menlo, ui-monospace, SF Mono, Consolas, monospace", duz("Menlo")),
  sec("Cascadia Code, Consolas, ui-monospace, SF Mono, Menlo, monospace", duz("Cascadia Code")),
  sec("JetBrains Mono, ui-monospace, SF Mono, Consolas, Menlo, monospace", duz("JetBrains Mono")),
  sec("Fira Code, ui-monospace, SF Mono, Consolas, Menlo, monospace", duz("Fira Code")),
  sec("Source Code Pro, ui-monospace, SF Mono, Consolas, Menlo, monospace", duz("Source Code Pro")),
  sec("Courier New, monospace", duz("Courier New")),
];

const zoomIpucu = () =>
  arayuzMetin("ayar.olcek-ipucu", ["cmd+=", "cmd+-", "cmd+0"].map((k) => kisayolGorunumu(k)).join(" / "));

// Fixed rows show macOS glyphs only on macOS.
function glifleriYaz(metin: string): string {
  if (macMi()) return metin;
  return metin.replace(/⌘/g, "Ctrl+").replace(/⌃/g, "Ctrl+").replace(/⇧/g, "Shift+").replace(/⌥/g, "Alt+").replace(/−/g, "-");
}

const KISAYOL_GRUPLARI: readonly (readonly [string, readonly KisayolEylemi[]])[] = [
  ["ayar.grup-calistirma", ["statement", "script", "plan", "debug"]],
  ["ayar.grup-debug", ["debugDevam", "debugAtla", "debugGir", "debugCik", "debugDurdur"]],
  ["ayar.grup-worksheet", ["yeniWorksheet", "ac", "kaydet", "sekmeKapat", "sekmeGeriAc", "disaAktar"]],
  ["ayar.grup-duzen", ["bul", "degistir", "bicimlendir", "yerImi", "yerImiSonraki", "yerImiOnceki"]],
  ["ayar.grup-gezinme", ["palet", "solPanel", "altPanel", "buyut", "satiraGit", "geri", "ileri", "ayarlar"]],
  ["ayar.grup-yardim", ["hataBildir"]],
];

export const eylemEtiketi = (eylem: KisayolEylemi): string =>
  arayuzMetin(KISAYOL_EYLEMLERI.find((e) => e.eylem === eylem)?.etiket ?? eylem);

const sabitKisayol = (id: string, kombo: () => string, etiket: Metin): Satir => ({
  id,
  etiket,
  kontrol: { tur: "sabit-kisayol", kombo },
  ara: () => glifleriYaz(kombo()),
});

export const KATEGORILER: readonly Kategori[] = [
  {
    id: "gorunum",
    etiket: m("ayar.gorunum"),
    baslik: m("ayar.gorunum"),
    ikon: "gunes",
    aciklama: m("ayar.gorunum-aciklama"),
    gruplar: [
      {
        baslik: m("ayar.grup-arayuz"),
        satirlar: [
          satir(
            "dil",
            m("ayar.dil"),
            secim([sec("sistem", m("ayar.dil-sistem")), sec("en", duz("English")), sec("tr", duz("Türkçe"))]),
            { rozet: { metin: m("ayar.rozet-yeniden-yukleme") }, ara: duz("language") },
          ),
          satir("vurguRengi", m("ayar.vurgu"), { tur: "vurgu" }, {
            ara: () => VURGU_RENKLERI.map((v) => arayuzMetin(v.etiket) + " accent").join(" "),
          }),
          { id: "tema", etiket: m("ayar.tema-modu"), kontrol: { tur: "tema" }, ipucu: m("ayar.tema-modu-ipucu"), ara: duz("theme mode dark light") },
          { id: "zoom", etiket: m("ayar.olcek"), kontrol: { tur: "zoom" }, ipucu: zoomIpucu, ara: duz("zoom scale") },
          satir(
            "koyuStil",
            m("ayar.koyu-stil"),
            secim([
              sec("tallowbracken", duz("Tallowbracken")),
              sec("neon", duz("Neon 🌸")),
              sec("monokai", duz("Monokai")),
              sec("solarized", duz("Solarized")),
            ]),
            { ipucu: m("ayar.koyu-stil-ipucu"), ara: duz("neon monokai solarized") },
          ),
          satir(
            "aracCubuguStili",
            m("ayar.arac-cubugu"),
            secim([sec("etiketli", m("ayar.arac-cubugu-etiketli")), sec("ikon", m("ayar.arac-cubugu-ikon"))]),
            { ipucu: m("ayar.arac-cubugu-ipucu"), ara: duz("toolbar labels icons") },
          ),
        ],
      },
      { baslik: m("ayar.grup-yazi"), satirlar: [satir("editorFontBoyu", m("ayar.font"), sayi(10, 18, duz("px"), 0.5))] },
    ],
  },
  {
    id: "editor",
    etiket: m("ayar.editor"),
    baslik: m("ayar.editor"),
    ikon: "bicimlendir",
    aciklama: m("ayar.editor-aciklama"),
    gruplar: [
      {
        baslik: m("ayar.grup-gorunum"),
        satirlar: [
          satir("editorFontAilesi", m("ayar.editor-font-ailesi"), secim(FONT_AILELERI)),
          satir("editorSatirNumarasi", m("ayar.editor-satir-no"), anahtar),
          satir("editorMinimap", m("ayar.editor-minimap"), anahtar, { ipucu: m("ayar.buyuk-dosya-notu") }),
          satir("editorSagKenar", m("ayar.editor-sag-kenar"), sayi(0, 300, m("ayar.editor-sag-kenar-ipucu"))),
          satir("editorBosluklar", m("ayar.editor-bosluklar"), anahtar),
        ],
      },
      {
        baslik: m("ayar.grup-davranis"),
        satirlar: [
          satir("editorSozcukKaydir", m("ayar.editor-kaydir"), anahtar),
          satir("editorParantezEsle", m("ayar.editor-parantez"), anahtar),
          satir("editorKatlama", m("ayar.editor-katlama"), anahtar),
          satir("editorGirinti", m("ayar.editor-girinti"), sayi(1, 8, m("ayar.editor-girinti-ipucu"))),
          satir("editorOneriGecikmeMs", m("ayar.editor-oneri"), sayi(0, 2000, m("ayar.editor-oneri-ipucu"))),
        ],
      },
    ],
  },
  {
    id: "veri",
    etiket: m("ayar.veri"),
    baslik: m("ayar.veri"),
    ikon: "tablo",
    aciklama: m("ayar.veri-aciklama"),
    gruplar: [
      {
        baslik: m("ayar.grup-bicim"),
        satirlar: [
          satir("tarihFormati", m("ayar.tarih"), { tur: "metin", mono: true }, { ara: duz("NLS_DATE_FORMAT") }),
          satir("zamanDamgasiFormati", m("ayar.zaman-damgasi"), { tur: "metin", mono: true }, {
            ara: duz("NLS_TIMESTAMP_FORMAT"),
          }),
          satir("sayiBicimi", m("ayar.sayi-bicimi"), secim([sec("yerel", m("ayar.sayi-yerel")), sec("ham", m("ayar.sayi-ham"))]), {
            ipucu: m("ayar.sayi-bicimi-ipucu"),
          }),
        ],
      },
      {
        baslik: m("ayar.grup-sonuc"),
        satirlar: [
          satir("ilkSayfaSatir", m("ayar.ilk-sayfa"), sayi(50, 5000, m("ortak.satir"), 50)),
          satir("fetchTampon", m("ayar.tampon"), sayi(100, 10000, m("ortak.satir"), 100), {
            ipucu: m("ayar.tampon-ipucu"),
            ara: duz("prefetch fetchArraySize"),
          }),
          satir("bosDegerGoster", m("ayar.null-goster", "(null)"), anahtar),
        ],
      },
    ],
  },
  {
    id: "aktarma",
    etiket: m("ayar.aktarma"),
    baslik: m("ayar.aktarma"),
    ikon: "yukle",
    aciklama: m("ayar.aktarma-aciklama"),
    gruplar: [
      {
        baslik: m("ayar.grup-csv"),
        satirlar: [
          satir(
            "aktarAyrac",
            m("ayar.aktar-ayrac"),
            secim([
              sec("otomatik", m("ayar.aktar-ayrac-oto")),
              sec(",", duz(",")),
              sec(";", duz(";")),
              sec("tab", m("ayar.aktar-ayrac-tab")),
              sec("|", duz("|")),
            ]),
            { ara: duz("delimiter") },
          ),
          satir("aktarBaslikSatiri", m("ayar.aktar-baslik"), anahtar),
          satir(
            "aktarSarmalayici",
            m("ayar.aktar-sarmalayici"),
            secim([sec('"', duz('"')), sec("'", duz("'")), sec("yok", m("ayar.aktar-sarmalayici-yok"))]),
          ),
          satir("aktarSatirSonu", m("ayar.aktar-satir-sonu"), secim([sec("lf", duz("LF (Unix)")), sec("crlf", duz("CRLF (Windows)"))])),
        ],
      },
      {
        baslik: m("ayar.grup-excel"),
        satirlar: [
          satir("aktarXlsxSayfaAdi", m("ayar.aktar-xlsx-sayfa"), { tur: "metin" }, { ipucu: m("ayar.aktar-xlsx-sayfa-ipucu") }),
        ],
      },
    ],
  },
  {
    id: "ice-aktarma",
    etiket: m("ayar.ice-aktarma"),
    baslik: m("ayar.ice-aktarma"),
    ikon: "dosya-ac",
    aciklama: m("ayar.ice-aktarma-aciklama"),
    gruplar: [
      {
        baslik: m("ayar.grup-dosya"),
        satirlar: [
          satir(
            "iceAktarKodlama",
            m("ayar.ice-kodlama"),
            secim([sec("utf-8", duz("UTF-8")), sec("windows-1254", duz("Windows-1254")), sec("iso-8859-1", duz("ISO-8859-1"))]),
            { ipucu: m("ayar.ice-kodlama-ipucu"), ara: duz("encoding utf-8 windows-1254") },
          ),
          satir(
            "iceAktarOndalik",
            m("ayar.ice-ondalik"),
            secim([
              sec("otomatik", m("import.ondalik-otomatik")),
              sec(",", m("import.ondalik-virgul")),
              sec(".", m("import.ondalik-nokta")),
            ]),
            { ipucu: m("ayar.ice-ondalik-ipucu"), ara: duz("decimal separator comma point") },
          ),
          satir("iceAktarOnizlemeSatir", m("ayar.ice-onizleme"), sayi(1, 100, m("ortak.satir"))),
        ],
      },
      {
        baslik: m("ayar.grup-sqldev"),
        satirlar: [
          satir("sqlDevParola", m("ayar.sqldev-parola"), secim([sec("sor", m("ayar.sqldev-parola-sor")), sec("atla", m("ayar.sqldev-parola-atla"))]), {
            ipucu: m("ayar.sqldev-parola-ipucu"),
            ara: duz("SQL Developer connections.xml password"),
          }),
          satir("sqlDevOrtam", m("ayar.sqldev-ortam"), secim([sec("dev", duz("DEV")), sec("test", duz("TEST")), sec("prod", duz("PROD"))]), {
            ipucu: m("ayar.sqldev-ortam-ipucu"),
          }),
        ],
      },
    ],
  },
  {
    id: "plsql",
    etiket: m("ayar.plsql"),
    baslik: m("ayar.plsql"),
    ikon: "paket",
    aciklama: m("ayar.plsql-aciklama"),
    not: m("ayar.plsql-not"),
    gruplar: [
      {
        baslik: m("ayar.grup-derleme"),
        satirlar: [
          satir(
            "plsqlUyarilar",
            m("ayar.plsql-uyarilar"),
            secim([
              sec("hepsi", m("ayar.plsql-uyari-hepsi")),
              sec("severe", duz("SEVERE")),
              sec("performance", duz("PERFORMANCE")),
              sec("informational", duz("INFORMATIONAL")),
              sec("kapali", m("ayar.plsql-uyari-kapali")),
            ]),
            { ara: duz("PLSQL_WARNINGS") },
          ),
          satir("plsqlOptimizasyon", m("ayar.plsql-opt"), secim([0, 1, 2, 3].map((n) => sec(n, duz(String(n)))), true), {
            ipucu: m("ayar.plsql-opt-ipucu"),
            ara: duz("PLSQL_OPTIMIZE_LEVEL"),
          }),
          satir("plsqlDebugBilgisi", m("ayar.plsql-debug"), anahtar, { ipucu: m("ayar.plsql-debug-ipucu"), ara: duz("PLSQL_DEBUG") }),
          satir("plscope", m("ayar.plscope"), secim([sec("kapali", m("ayar.plscope-kapali")), sec("hepsi", m("ayar.plscope-hepsi"))]), {
            ipucu: m("ayar.plscope-ipucu"),
            ara: duz("PLSCOPE_SETTINGS PLScope"),
          }),
        ],
      },
    ],
  },
  {
    id: "davranis",
    etiket: m("ayar.davranis"),
    baslik: m("ayar.davranis"),
    ikon: "ayarlar",
    aciklama: m("ayar.davranis-aciklama"),
    gruplar: [
      {
        baslik: m("ayar.grup-klavye"),
        satirlar: [
          satir(
            "kisayolProfili",
            m("ayar.kisayol-profili"),
            secim([sec("tallowbracken", m("ayar.profil-talbr")), sec("plsqldev", m("ayar.profil-plsqldev"))]),
          ),
          satir("otomatikBuyukHarf", m("ayar.buyuk-harf"), anahtar),
        ],
      },
      {
        baslik: m("ayar.grup-acilis"),
        satirlar: [satir("oturumGeriYukle", m("ayar.oturum-geri-yukle"), anahtar, { ipucu: m("ayar.oturum-geri-yukle-ipucu") })],
      },
      {
        baslik: m("ayar.grup-islem"),
        satirlar: [
          satir("otomatikCommit", m("ayar.oto-commit"), anahtar, {
            ipucu: m("ayar.oto-commit-ipucu"),
            rozet: { metin: m("ayar.rozet-onerilmez"), uyari: true },
            ara: m("ayar.oto-commit-not"),
          }),
          satir("bostaOturumDk", m("ayar.bosta"), sayi(0, 120, m("ayar.bosta-ipucu"))),
          satir("sorguZamanAsimiSn", m("ayar.zamanasimi"), sayi(0, 86400, m("ayar.zamanasimi-ipucu")), { ara: duz("timeout") }),
          satir("arkaPlanIsSiniri", m("ayar.arka-plan-sinir"), sayi(1, 64, m("ayar.arka-plan-sinir-birim")), {
            ipucu: m("ayar.arka-plan-sinir-ipucu"),
          }),
        ],
      },
      {
        baslik: m("ayar.grup-tanilama"),
        satirlar: [
          satir("gelistiriciModu", m("ayar.dev-modu"), anahtar, { ipucu: m("ayar.dev-modu-not") }),
          {
            id: "olcum",
            etiket: m("ayar.olcum-gunlugu"),
            ipucu: m("ayar.olcum-gunlugu-not"),
            ara: duz("log olcum.log privacy gizlilik parola password"),
            kontrol: { tur: "sabit", metin: "olcum.log · 5 MB × 4" },
          },
        ],
      },
    ],
  },
  {
    id: "metadata",
    etiket: m("ayar.metadata"),
    baslik: m("ayar.metadata"),
    ikon: "yenile",
    aciklama: m("ayar.metadata-aciklama"),
    gruplar: [
      {
        baslik: m("ayar.grup-senkron"),
        satirlar: [
          satir("otomatikSenkron", m("ayar.oto-senkron"), anahtar),
          satir(
            "senkronAralikDk",
            m("ayar.senkron-aralik"),
            secim([sec(0, m("ayar.senkron-aralik-kapali")), ...[15, 30, 60].map((n) => sec(n, m("ayar.senkron-aralik-dk", n)))], true),
            { ipucu: m("ayar.senkron-aralik-ipucu") },
          ),
          { id: "metadata-simdi", etiket: m("ayar.metadata-simdi"), kontrol: { tur: "metadata" }, ara: duz("resync") },
        ],
      },
    ],
  },
  {
    id: "izleme",
    etiket: m("ayar.izleme"),
    baslik: m("ayar.izleme"),
    ikon: "izleme",
    aciklama: m("ayar.izleme-aciklama"),
    not: m("ayar.izleme-not"),
    gruplar: [
      {
        baslik: m("ayar.grup-ornekleme"),
        satirlar: [
          satir("izlemeAralikSn", m("ayar.izleme-aralik"), sayi(2, 3600, m("ortak.sn")), { ipucu: m("ayar.izleme-aralik-ipucu", "50") }),
          satir("izlemeSaklamaGun", m("ayar.izleme-saklama"), sayi(1, 365), { ipucu: m("ayar.izleme-saklama-ipucu") }),
          satir("izlemeBoyutMb", m("ayar.izleme-boyut"), sayi(8, 4096, duz("MB")), { ipucu: m("ayar.izleme-boyut-ipucu") }),
        ],
      },
      {
        baslik: m("ayar.grup-lisans"),
        satirlar: [
          satir("izlemeLisansliKatman", m("ayar.izleme-lisans"), anahtar, {
            ipucu: m("ayar.izleme-lisans-not"),
            ara: duz("diagnostics tuning pack ash awr"),
          }),
        ],
      },
    ],
  },
  // Its one section is the list of the plugins' connection approvals (EklentiOnaylari), read from the core.
  {
    id: "eklentiler",
    etiket: m("ayar.eklentiler"),
    baslik: m("ayar.eklentiler"),
    ikon: "eklenti",
    aciklama: m("ayar.eklentiler-aciklama"),
    gruplar: [],
  },
  {
    id: "kisayollar",
    etiket: m("ayar.kisayollar-kisa"),
    baslik: m("ayar.kisayollar"),
    ikon: "anahtar",
    aciklama: m("ayar.kisayollar-aciklama"),
    gruplar: [
      ...KISAYOL_GRUPLARI.map(([baslik, eylemler]) => ({
        baslik: m(baslik),
        satirlar: eylemler.map(
          (eylem): Satir => ({ id: "kisayol:" + eylem, etiket: () => eylemEtiketi(eylem), kontrol: { tur: "kisayol", eylem } }),
        ),
      })),
      {
        baslik: m("ayar.grup-sabit-kisayollar"),
        satirlar: [
          sabitKisayol("sabit:yorum", () => "⌘/", m("editor.yorum-satir")),
          sabitKisayol("sabit:tab", () => (macMi() ? "⌃⇧M" : "Ctrl+M"), m("kisayol.sabit-tab-odak")),
          sabitKisayol("sabit:zoom", () => "⌘=  ⌘−  ⌘0", m("kisayol.sabit-zoom")),
        ],
      },
    ],
  },
];

export const VARSAYILAN_KATEGORI = "gorunum";

export const kategoriBul = (id: string | null | undefined): Kategori =>
  KATEGORILER.find((k) => k.id === id) ?? KATEGORILER[0]!;

// The text a fixed shortcut row shows.
export const sabitKisayolMetni = (kombo: () => string): string => glifleriYaz(kombo());

export const etkinHarita = (a: AyarKaydi) => kisayolHaritasi(a.kisayolProfili, a.kisayolOzel);
export const profilHaritasi = (a: AyarKaydi) => kisayolHaritasi(a.kisayolProfili);

export function ozelMi(a: AyarKaydi, eylem: KisayolEylemi): boolean {
  const k = a.kisayolOzel?.[eylem];
  return typeof k === "string" && k !== "";
}

// Differs from its default; the language never counts, an action row counts while it is overridden.
export function degismisMi(s: Satir, a: AyarKaydi): boolean {
  if (s.kontrol.tur === "kisayol") return ozelMi(a, s.kontrol.eylem);
  if (!s.anahtar || s.anahtar === "dil") return false;
  return JSON.stringify(a[s.anahtar]) !== JSON.stringify(VARSAYILAN[s.anahtar]);
}

export const kategoriDegisimSayisi = (k: Kategori, a: AyarKaydi): number =>
  k.gruplar.reduce((n, g) => n + g.satirlar.filter((s) => degismisMi(s, a)).length, 0);

export const sorguMetni = (ham: string): string => ham.trim().toLocaleLowerCase(arayuzYereli());

function satirAramaMetni(s: Satir, a: AyarKaydi): string {
  const parcalar = [s.etiket(), s.ipucu?.() ?? "", s.ara?.() ?? "", s.anahtar ?? ""];
  if (s.kontrol.tur === "kisayol") parcalar.push(etkinHarita(a)[s.kontrol.eylem] ?? "");
  return sorguMetni(parcalar.join(" "));
}

export const satirEslesir = (s: Satir, sorgu: string, a: AyarKaydi): boolean => satirAramaMetni(s, a).includes(sorgu);

export interface AramaSonucu {
  kategori: Kategori;
  gruplar: { grup: Grup; satirlar: Satir[] }[];
}

export function ara(sorgu: string, a: AyarKaydi): AramaSonucu[] {
  const sonuc: AramaSonucu[] = [];
  for (const kategori of KATEGORILER) {
    const gruplar = kategori.gruplar
      .map((grup) => ({ grup, satirlar: grup.satirlar.filter((s) => satirEslesir(s, sorgu, a)) }))
      .filter((g) => g.satirlar.length > 0);
    if (gruplar.length > 0) sonuc.push({ kategori, gruplar });
  }
  return sonuc;
}

export interface SayiSonucu {
  deger: number;
  // The range warning to show, or null.
  uyari: string | null;
}

const sinirla = (n: number, min: number, max: number) => Math.min(max, Math.max(min, n));

// The pending text of a number field on Enter or leaving it.
// The space the telemetry file holds now, from the monitoring status: the file, then each recording connection's
// share (no file yet holds nothing); null when the status says nothing readable.
export function izlemeAlaniMetni(durum: unknown): string | null {
  if (!durum || typeof durum !== "object") return null;
  const d = durum as { depo?: { boyutBayt?: unknown }; aktifler?: unknown };
  const mb = (b: number) => `${(b / 1048576).toFixed(1)} MB`;
  if (!d.depo || typeof d.depo !== "object") return null;
  const b = d.depo.boyutBayt;
  const dosya = typeof b === "number" && Number.isFinite(b) ? b : 0;
  const paylar = (Array.isArray(d.aktifler) ? d.aktifler : [])
    .map((a) => a as { baglanti?: unknown; kullanilanBayt?: unknown })
    .filter((a) => typeof a.baglanti === "string" && typeof a.kullanilanBayt === "number")
    .map((a) => `${a.baglanti as string} ${mb(a.kullanilanBayt as number)}`);
  const metin = arayuzMetin("ayar.izleme-alan", mb(dosya));
  return paylar.length ? `${metin} (${paylar.join(", ")})` : metin;
}

export function sayiKesinlestir(metin: string, min: number, max: number, yedek: number): SayiSonucu {
  const t = metin.trim().replace(",", ".");
  const okunan = t === "" ? 0 : Number(t);
  const sayiDegil = !Number.isFinite(okunan);
  const ham = sayiDegil ? yedek : okunan;
  const deger = sinirla(ham, min, max);
  const uyarili = t === "" || sayiDegil || deger !== ham;
  return {
    deger,
    uyari: uyarili ? arayuzMetin("ayar.sayi-aralik", sayiMetni(min), sayiMetni(max), sayiMetni(deger)) : null,
  };
}

export const sayiSinirla = sinirla;

// A text that is no number takes the setting's default; the idle time's is never, not ten minutes.
export const sayiYedegi = (anahtar: AyarAnahtari): number =>
  anahtar === "bostaOturumDk" ? 0 : (VARSAYILAN[anahtar] as number);

export type YakalamaSonucu =
  | { tur: "yok-say" }
  | { tur: "bitir" }
  | { tur: "hata"; metin: string }
  | { tur: "yaz"; kisayolOzel: Record<string, string> };

const DEGISTIRICI = new Set(["meta", "control", "shift", "alt"]);

// One key press during the capture of `eylem`'s shortcut.
export function kisayolYakala(
  eylem: KisayolEylemi,
  olay: { key: string; metaKey: boolean; ctrlKey: boolean; shiftKey: boolean; altKey: boolean },
  a: AyarKaydi,
): YakalamaSonucu {
  const tus = olay.key.toLowerCase();
  if (tus === "escape") return { tur: "bitir" };
  if (DEGISTIRICI.has(tus)) return { tur: "yok-say" };
  const on: string[] = [];
  if (olay.metaKey || olay.ctrlKey) on.push("cmd");
  if (olay.shiftKey) on.push("shift");
  if (olay.altKey) on.push("alt");
  const kombo = [...on, tus].join("+");
  if (SABIT_KOMBOLAR.includes(kombo))
    return { tur: "hata", metin: arayuzMetin("ayar.kisayol-cakisma-sabit", kisayolGorunumu(kombo)) };
  const adimMi = (e: KisayolEylemi) => DEBUG_ADIM_EYLEMLERI.includes(e);
  const harita = etkinHarita(a);
  const cakisan = KISAYOL_EYLEMLERI.find(
    ({ eylem: diger }) => diger !== eylem && adimMi(diger) === adimMi(eylem) && harita[diger] === kombo,
  );
  if (cakisan)
    return { tur: "hata", metin: arayuzMetin("ayar.kisayol-cakisma", kisayolGorunumu(kombo), arayuzMetin(cakisan.etiket)) };
  return { tur: "yaz", kisayolOzel: { ...a.kisayolOzel, [eylem]: kombo } };
}

// The options of the zoom select: the fixed steps and the current zoom when it is none of them.
export function zoomSecenekleri(mevcut: number): number[] {
  const l: number[] = [...ZOOM_SECENEKLERI];
  if (!l.includes(mevcut)) l.push(mevcut);
  return l.sort((x, y) => x - y);
}
