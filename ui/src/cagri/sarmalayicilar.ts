// One wrapper per core command the front end sends, named as the command in lower camel case. Arguments are
// positional and go under the keys the router reads; the argument types are checked against the core's command
// table, and an optional argument left out is sent as null.
import { ayarlar } from "../ayarlar/depo";
import { taban64Coz, taban64Kodla } from "../kabuk/taban64";
import { ddlHedefleri } from "./ddl-hedefleri";
import { aktifBaglantiAdi, aktifKullaniciAdiGetir, gonder } from "./komut";

// For commands whose result means nothing once they have succeeded.
const bos = (p: Promise<unknown>): Promise<void> => p.then(() => undefined);

// `dilAyarla` is beside `komutCagir`, since it drives the language gate.

// Shell: windows, menus, native shortcuts, timing log, session-wide settings

export function anaPencereyiOneGetir<T = unknown>(): Promise<T> {
  return gonder("ana_pencereyi_one_getir", {}) as Promise<T>;
}
export function baglantiPencereAc<T = unknown>(istek: unknown): Promise<T> {
  return gonder("baglanti_pencere_ac", { istek }) as Promise<T>;
}
export function baglantiPencereBaslangic<T = unknown>(): Promise<T> {
  return gonder("baglanti_pencere_baslangic", {}) as Promise<T>;
}
export function derlemeAyarla<T = unknown>(
  uyarilar: string,
  optimizasyon: number,
  plscope: string,
  debugBilgisi?: boolean | null,
): Promise<T> {
  return gonder("derleme_ayarla", { uyarilar, optimizasyon, plscope, debugBilgisi }) as Promise<T>;
}

export function ekPencereAc<T = unknown>(etiket: string, istek: unknown): Promise<T> {
  return gonder("ek_pencere_ac", { etiket, istek }) as Promise<T>;
}
export function menuBekleyenAl<T = unknown>(): Promise<T> {
  return gonder("menu_bekleyen_al", {}) as Promise<T>;
}
export function ekPencereBaslangic<T = unknown>(): Promise<T> {
  return gonder("ek_pencere_baslangic", {}) as Promise<T>;
}

export function menuMaddeEtkin<T = unknown>(id: string, etkin: boolean): Promise<T> {
  return gonder("menu_madde_etkin", { id, etkin }) as Promise<T>;
}
export function nativeKisayollariGuncelle<T = unknown>(harita: Readonly<Record<string, string>>): Promise<T> {
  return gonder("native_kisayollari_guncelle", { harita }) as Promise<T>;
}
export function nlsAyarla<T = unknown>(tarih: string, zaman: string): Promise<T> {
  return gonder("nls_ayarla", { tarih, zaman }) as Promise<T>;
}
export function olcumKaydet(olay: string, sureMs: number, detay: string): Promise<void> {
  return bos(gonder("olcum_kaydet", { olay, sureMs, detay }));
}
export function panelMenuIsaretle<T = unknown>(id: string, acik: boolean): Promise<T> {
  return gonder("panel_menu_isaretle", { id, acik }) as Promise<T>;
}
export function surucuAyarla<T = unknown>(modu: string, dizin: string): Promise<T> {
  return gonder("surucu_ayarla", { modu, dizin }) as Promise<T>;
}
export function wsPencereAc<T = unknown>(wsId: number, baslik: string, istek: unknown): Promise<T> {
  return gonder("ws_pencere_ac", { wsId, baslik, istek }) as Promise<T>;
}
export function wsPencereleriKapat<T = unknown>(): Promise<T> {
  return gonder("ws_pencereleri_kapat", {}) as Promise<T>;
}

// Connections

export function baglantiAc<T = unknown>(ad: string, yeniSifre?: string | null): Promise<T> {
  return gonder("baglanti_ac", { ad, yeniSifre }) as Promise<T>;
}
export function baglantiKapat(ad: string): Promise<void> {
  return bos(gonder("baglanti_kapat", { ad }));
}
// The definition goes as the user typed it, blank user included: the form decides whether that is allowed.
export function baglantiKaydet<T = unknown>(tanim: unknown, sifre?: string | null, eskiAd?: string | null): Promise<T> {
  return gonder("baglanti_kaydet", { tanim, sifre, eskiAd }) as Promise<T>;
}
export function baglantiListesi<T = unknown>(): Promise<T> {
  return gonder("baglanti_listesi", {}) as Promise<T>;
}
export function baglantiSifreDegistir<T = unknown>(ad: string, eskiSifre: string, yeniSifre: string): Promise<T> {
  return gonder("baglanti_sifre_degistir", { ad, eskiSifre, yeniSifre }) as Promise<T>;
}
export function baglantiSil<T = unknown>(ad: string): Promise<T> {
  return gonder("baglanti_sil", { ad }) as Promise<T>;
}
export function baglantiTestEt<T = unknown>(tanim: unknown, sifre?: string | null): Promise<T> {
  return gonder("baglanti_test_et", { tanim, sifre }) as Promise<T>;
}
export function oracleRpc<T = unknown>(metod: string, params: unknown = {}): Promise<T> {
  return gonder("oracle_rpc", { metod, params }) as Promise<T>;
}

// The whole content of a binary cell whose reply carried only a handle.
export async function ikiliTamOku(token: string): Promise<Uint8Array> {
  const yanit = await oracleRpc<{ taban64?: unknown }>("ikiliTamOku", { token });
  if (typeof yanit?.taban64 !== "string") throw "ikiliTamOku: the reply holds no base64 content";
  return taban64Coz(yanit.taban64);
}
export function tnsTakmaAdlar<T = unknown>(yol?: string | null): Promise<T> {
  return gonder("tns_takma_adlar", { yol }) as Promise<T>;
}

// Worksheet, history, files

export function baglantiIceAktarDosyasiAc<T = unknown>(): Promise<T> {
  return gonder("baglanti_ice_aktar_dosyasi_ac", {}) as Promise<T>;
}
export function bekleyenDosyalariAl<T = unknown>(): Promise<T> {
  return gonder("bekleyen_dosyalari_al", {}) as Promise<T>;
}
export function dbPing<T = unknown>(): Promise<T> {
  return gonder("db_ping", {}) as Promise<T>;
}
export function dbaEylem<T = unknown>(baglanti: string, sql: string): Promise<T> {
  return gonder("dba_eylem", { baglanti, sql }) as Promise<T>;
}
// After a successful statement the index refreshes its targets in the background, one after another; a failed
// refresh only leaves that object as the last synchronisation saw it.
export async function ddlCalistir<T = unknown>(baglanti: string, sql: string): Promise<T> {
  const sonuc = (await gonder("ddl_calistir", { baglanti, sql })) as T;
  const owner = (aktifKullaniciAdiGetir() ?? "").toLocaleUpperCase("en-US");
  void (async () => {
    for (const h of ddlHedefleri(sql, owner)) {
      if (!h.owner) continue;
      try {
        await gonder("indeks_obje_tazele", { baglanti, owner: h.owner, ad: h.ad });
      } catch {
        // ignored: see above
      }
    }
  })();
  return sonuc;
}
export function dosyaAc<T = unknown>(): Promise<T> {
  return gonder("dosya_ac", {}) as Promise<T>;
}
export function dosyaKaydet<T = unknown>(icerik: string, yol?: string | null, onerilenAd?: string | null): Promise<T> {
  return gonder("dosya_kaydet", { icerik, yol, onerilenAd }) as Promise<T>;
}
export function dosyaKaydetIkili<T = unknown>(baytlar: Uint8Array, onerilenAd: string): Promise<T> {
  return gonder("dosya_kaydet_ikili", { icerikB64: taban64Kodla(baytlar), onerilenAd }) as Promise<T>;
}
export function dosyaYoluSor<T = unknown>(onerilenAd: string): Promise<T> {
  return gonder("dosya_yolu_sor", { onerilenAd }) as Promise<T>;
}
export function gecmisListesi<T = unknown>(baglanti: string, aranan?: string | null): Promise<T> {
  return gonder("gecmis_listesi", { baglanti, aranan }) as Promise<T>;
}
export function gecmisTemizle(baglanti: string): Promise<void> {
  return bos(gonder("gecmis_temizle", { baglanti }));
}
export interface IslemDurumu {
  islemli: string[];
  kopuk: string[];
}

const ISLEM_DURUMU_SURESI_MS = 3000;

const metinListesi = (x: unknown): string[] => (Array.isArray(x) ? x.filter((s) => typeof s === "string") : []);

// Which sessions hold an open transaction or lost their connection; null when the core failed or did not answer
// within 3 s, so a caller can tell "none" from "not known".
export function islemDurumuYanit(onek: string): Promise<IslemDurumu | null> {
  return new Promise<IslemDurumu | null>((coz) => {
    const zaman = setTimeout(() => coz(null), ISLEM_DURUMU_SURESI_MS);
    gonder("islemli_oturumlar", { onek }).then(
      (y) => {
        clearTimeout(zaman);
        const r = (y ?? {}) as { islemli?: unknown; kopuk?: unknown };
        coz({ islemli: metinListesi(r.islemli), kopuk: metinListesi(r.kopuk) });
      },
      () => {
        clearTimeout(zaman);
        coz(null);
      },
    );
  });
}

// The same, never failing: a slow or failed answer counts as none, so a quit or a reload is never held up by the
// core.
export async function islemDurumu(onek: string): Promise<IslemDurumu> {
  return (await islemDurumuYanit(onek)) ?? { islemli: [], kopuk: [] };
}

export async function islemliOturumlar(onek: string): Promise<string[]> {
  return (await islemDurumu(onek)).islemli;
}
export function nesneVarMi<T = unknown>(
  baglanti: string,
  owner: string | null | undefined,
  ad: string,
  tip: string,
): Promise<T> {
  return gonder("nesne_var_mi", { baglanti, owner, ad, tip }) as Promise<T>;
}
export function raporTanimlariDosyasiAc<T = unknown>(): Promise<T> {
  return gonder("rapor_ice_aktar_dosyasi_ac", {}) as Promise<T>;
}
export function veriDosyasiAc<T = unknown>(): Promise<T> {
  return gonder("veri_dosyasi_ac", {}) as Promise<T>;
}
export function veriIceAktar<T = unknown>(baglanti: string, sql: string, satirlar: unknown): Promise<T> {
  return gonder("veri_ice_aktar", { baglanti, sql, satirlar }) as Promise<T>;
}
export const WS_MAX_SATIR = 5000;

export function wsCalistir<T = unknown>(
  baglanti: string,
  ws: number,
  sql: string,
  degiskenler: unknown,
  onayli = false,
): Promise<T> {
  const a = ayarlar();
  return gonder("ws_calistir", {
    baglanti,
    ws,
    sql,
    degiskenler,
    maxSatir: WS_MAX_SATIR,
    ilk: a.ilkSayfaSatir,
    tampon: a.fetchTampon,
    onayli,
  }) as Promise<T>;
}
export function wsCommit(baglanti: string, ws: number): Promise<void> {
  return bos(gonder("ws_commit", { baglanti, ws }));
}
export function wsDevam<T = unknown>(baglanti: string, ws: number, adet: number): Promise<T> {
  return gonder("ws_devam", { baglanti, ws, adet }) as Promise<T>;
}
export function wsIptal<T = unknown>(baglanti: string, ws: number): Promise<T> {
  return gonder("ws_iptal", { baglanti, ws }) as Promise<T>;
}
export function wsKapat(baglanti: string, ws: number): Promise<void> {
  return bos(gonder("ws_kapat", { baglanti, ws }));
}
export function wsRollback(baglanti: string, ws: number): Promise<void> {
  return bos(gonder("ws_rollback", { baglanti, ws }));
}

// Object index

export function agacAra<T = unknown>(aranan: string, baglanti?: string | null): Promise<T> {
  return gonder("agac_ara", { baglanti: baglanti ?? aktifBaglantiAdi(), aranan }) as Promise<T>;
}
export function agacAraToplam<T = unknown>(aranan: string, baglanti?: string | null): Promise<T> {
  return gonder("agac_ara_toplam", { baglanti: baglanti ?? aktifBaglantiAdi(), aranan }) as Promise<T>;
}
export function agacObjeler<T = unknown>(
  owner: string,
  tip: string,
  offset: number,
  limit: number,
  baglanti?: string | null,
  favoriler: readonly string[] = [],
): Promise<T> {
  return gonder("agac_objeler", {
    baglanti: baglanti ?? aktifBaglantiAdi(),
    owner,
    tip,
    offset,
    limit,
    favoriler,
  }) as Promise<T>;
}
export function agacOwnerlar<T = unknown>(baglanti?: string | null): Promise<T> {
  return gonder("agac_ownerlar", { baglanti: baglanti ?? aktifBaglantiAdi() }) as Promise<T>;
}
// The tree's display order of object types; others follow alphabetically.
export const AGAC_TIP_SIRASI = [
  "TABLE",
  "VIEW",
  "PACKAGE",
  "PACKAGE BODY",
  "PROCEDURE",
  "FUNCTION",
  "TRIGGER",
  "SEQUENCE",
  "INDEX",
  "TYPE",
  "SYNONYM",
  "MATERIALIZED VIEW",
];

export interface TipOzeti {
  tip: string;
  [alan: string]: unknown;
}

export async function agacTipler(owner: string, baglanti?: string | null): Promise<TipOzeti[]> {
  const satirlar = (await gonder("agac_tipler", { baglanti: baglanti ?? aktifBaglantiAdi(), owner })) as TipOzeti[];
  const sira = (t: string) => {
    const i = AGAC_TIP_SIRASI.indexOf(t);
    return i < 0 ? AGAC_TIP_SIRASI.length : i;
  };
  return [...satirlar].sort((a, b) => {
    const fark = sira(a.tip) - sira(b.tip);
    if (fark !== 0) return fark;
    return a.tip < b.tip ? -1 : a.tip > b.tip ? 1 : 0;
  });
}
export function indeksHazirla(baglanti?: string | null): Promise<void> {
  return bos(gonder("indeks_hazirla", { baglanti: baglanti ?? aktifBaglantiAdi() }));
}

export function indeksObjeTazele<T = unknown>(baglanti: string, owner: string, ad: string): Promise<T> {
  return gonder("indeks_obje_tazele", { baglanti, owner, ad }) as Promise<T>;
}

export function kaynakAra<T = unknown>(aranan: string, baglanti?: string | null): Promise<T> {
  return gonder("kaynak_ara", { baglanti: baglanti ?? aktifBaglantiAdi(), aranan }) as Promise<T>;
}
// The database search is slow and broad: nothing is asked without a connection or for fewer than 3 characters.
export async function kaynakAraDb<T = unknown>(aranan: string, baglanti?: string | null): Promise<T[]> {
  const bag = baglanti ?? aktifBaglantiAdi();
  if (!bag || aranan.trim().length < 3) return [];
  return (await gonder("kaynak_ara_db", { baglanti: bag, aranan })) as T[];
}
export function paletAra<T = unknown>(aranan: string, tip?: string | null, baglanti?: string | null): Promise<T> {
  return gonder("palet_ara", { baglanti: baglanti ?? aktifBaglantiAdi(), aranan, tip }) as Promise<T>;
}
export function senkronBaslat<T = unknown>(ad: string): Promise<T> {
  return gonder("senkron_baslat", { ad }) as Promise<T>;
}

// Source, compile, describe

export function aqKuyruklar<T = unknown>(baglanti: string): Promise<T> {
  return gonder("aq_kuyruklar", { baglanti }) as Promise<T>;
}
export function ddlAl<T = unknown>(baglanti: string, owner: string, tip: string, obje: string): Promise<T> {
  return gonder("ddl_al", { baglanti, owner, tip, obje }) as Promise<T>;
}
export function describeGetir<T = unknown>(baglanti: string, owner: string, ad: string): Promise<T> {
  return gonder("describe_getir", { baglanti, owner, ad }) as Promise<T>;
}
export function invalidListesi<T = unknown>(baglanti: string, owner?: string | null): Promise<T> {
  return gonder("invalid_listesi", { baglanti, owner }) as Promise<T>;
}
export function kaynakDerle<T = unknown>(
  baglanti: string,
  owner: string,
  tip: string,
  obje: string,
  kaynak: string,
): Promise<T> {
  return gonder("kaynak_derle", { baglanti, owner, tip, obje, kaynak }) as Promise<T>;
}
export function kaynakGetir<T = unknown>(
  baglanti: string | null | undefined,
  owner: string,
  tip: string,
  obje: string,
): Promise<T> {
  return gonder("kaynak_getir", { baglanti, owner, tip, obje }) as Promise<T>;
}
export function kaynakGetirTaze<T = unknown>(
  baglanti: string | null | undefined,
  owner: string,
  tip: string,
  obje: string,
): Promise<T> {
  return gonder("kaynak_getir_taze", { baglanti, owner, tip, obje }) as Promise<T>;
}
export function kolonlarGetir<T = unknown>(
  owner: string | null | undefined,
  tablo: string,
  baglanti?: string | null,
): Promise<T> {
  // With neither a connection nor a default one the core refuses the call with its missing-argument text.
  const bag = (baglanti ?? aktifBaglantiAdi()) as string;
  return gonder("kolonlar_getir", { baglanti: bag, owner, tablo }) as Promise<T>;
}
export function parametreler<T = unknown>(baglanti: string): Promise<T> {
  return gonder("parametreler", { baglanti }) as Promise<T>;
}
export function sequenceGetir<T = unknown>(baglanti: string, owner: string, ad: string): Promise<T> {
  return gonder("sequence_getir", { baglanti, owner, ad }) as Promise<T>;
}
export function tanimBul<T = unknown>(kelime: string, baglanti?: string | null): Promise<T> {
  return gonder("tanim_bul", { baglanti: baglanti ?? aktifBaglantiAdi(), kelime }) as Promise<T>;
}
export function topluDerle<T = unknown>(baglanti: string, objeler: readonly unknown[]): Promise<T> {
  return gonder("toplu_derle", { baglanti, objeler }) as Promise<T>;
}

// Export

export function disaAktarBaslat(
  yol: string,
  kolonlar: readonly string[],
  tipler?: readonly string[] | null,
): Promise<void> {
  return bos(gonder("disa_aktar_baslat", { yol, kolonlar, tipler }));
}
export function disaAktarBitir<T = unknown>(): Promise<T> {
  return gonder("disa_aktar_bitir", {}) as Promise<T>;
}
export function disaAktarIptal(): Promise<void> {
  return bos(gonder("disa_aktar_iptal", {}));
}
export function disaAktarParca<T = unknown>(satirlar: readonly unknown[]): Promise<T> {
  return gonder("disa_aktar_parca", { satirlar }) as Promise<T>;
}
export function disaAktarSorguBaslat<T = unknown>(baglanti: string, sql: string, oturum?: string | null): Promise<T> {
  return gonder("disa_aktar_sorgu_baslat", { baglanti, sql, oturum }) as Promise<T>;
}
export function disaAktarSorguDevam<T = unknown>(baglanti: string, oturum?: string | null): Promise<T> {
  return gonder("disa_aktar_sorgu_devam", { baglanti, oturum }) as Promise<T>;
}
// Every row of `sql` into the XLSX file at `yol`, inside the core; progress comes as "disa-aktar-ilerleme".
export function disaAktarTumu<T = unknown>(yol: string, baglanti: string, sql: string, oturum?: string | null): Promise<T> {
  return gonder("disa_aktar_tumu", { yol, baglanti, sql, oturum }) as Promise<T>;
}
export function disaAktarSorguKapat(baglanti: string, oturum?: string | null): Promise<void> {
  return bos(gonder("disa_aktar_sorgu_kapat", { baglanti, oturum }));
}
export function exportBaslat<T = unknown>(baglanti: string, ayarlar: unknown, devamDizini?: string | null): Promise<T> {
  return gonder("export_baslat", { baglanti, ayarlar, devamDizini }) as Promise<T>;
}
export function exportCakisma<T = unknown>(baglanti: string, ayarlar: unknown): Promise<T> {
  return gonder("export_cakisma", { baglanti, ayarlar }) as Promise<T>;
}
export function exportDdlOnizleme<T = unknown>(baglanti: string, ayarlar: unknown): Promise<T> {
  return gonder("export_ddl_onizleme", { baglanti, ayarlar }) as Promise<T>;
}
export function exportDevamBilgisi<T = unknown>(baglanti: string, ayarlar: unknown): Promise<T> {
  return gonder("export_devam_bilgisi", { baglanti, ayarlar }) as Promise<T>;
}
export function exportDizinSec<T = unknown>(): Promise<T> {
  return gonder("export_dizin_sec", {}) as Promise<T>;
}
export function exportDuraklat<T = unknown>(durum: boolean): Promise<T> {
  return gonder("export_duraklat", { durum }) as Promise<T>;
}
export function exportDurum<T = unknown>(): Promise<T> {
  return gonder("export_durum", {}) as Promise<T>;
}
export function exportIptal<T = unknown>(): Promise<T> {
  return gonder("export_iptal", {}) as Promise<T>;
}
export function exportKlasorAc<T = unknown>(yol: string): Promise<T> {
  return gonder("export_klasor_ac", { yol }) as Promise<T>;
}
export function exportKosuSil<T = unknown>(dizin: string): Promise<T> {
  return gonder("export_kosu_sil", { dizin }) as Promise<T>;
}
export function exportKosular<T = unknown>(dizin: string): Promise<T> {
  return gonder("export_kosular", { dizin }) as Promise<T>;
}
export function exportPencereAc<T = unknown>(baglanti: string, onceden: unknown): Promise<T> {
  return gonder("export_pencere_ac", { baglanti, onceden }) as Promise<T>;
}
export function exportPencereBaslangic<T = unknown>(): Promise<T> {
  return gonder("export_pencere_baslangic", {}) as Promise<T>;
}
export function exportProfilKaydet<T = unknown>(profil: unknown): Promise<T> {
  return gonder("export_profil_kaydet", { profil }) as Promise<T>;
}
export function exportProfilSil<T = unknown>(ad: string): Promise<T> {
  return gonder("export_profil_sil", { ad }) as Promise<T>;
}
export function exportProfiller<T = unknown>(): Promise<T> {
  return gonder("export_profiller", {}) as Promise<T>;
}
export function exportSayim<T = unknown>(baglanti: string, kapsam: unknown): Promise<T> {
  return gonder("export_sayim", { baglanti, kapsam }) as Promise<T>;
}
export function exportSemalar<T = unknown>(baglanti: string): Promise<T> {
  return gonder("export_semalar", { baglanti }) as Promise<T>;
}

// Git

export function gitAnahtarSec<T = unknown>(): Promise<T> {
  return gonder("git_anahtar_sec", {}) as Promise<T>;
}
export function gitAuthSifreKaydet<T = unknown>(projeAd: string, sifre: string): Promise<T> {
  return gonder("git_auth_sifre_kaydet", { projeAd, sifre }) as Promise<T>;
}
export function gitBaglantiTestEt<T = unknown>(projeAd: string): Promise<T> {
  return gonder("git_baglanti_testi", { projeAd }) as Promise<T>;
}
export function gitCommit<T = unknown>(projeAd: string, dosyaListesi: readonly string[], mesaj: string): Promise<T> {
  return gonder("git_commit", { projeAd, dosyaListesi, mesaj }) as Promise<T>;
}
export function gitDalBilgisi<T = unknown>(projeAd: string): Promise<T> {
  return gonder("git_dal_bilgisi", { projeAd }) as Promise<T>;
}
export function gitDalBilgisiYenile<T = unknown>(projeAd: string): Promise<T> {
  return gonder("git_dal_bilgisi_yenile", { projeAd }) as Promise<T>;
}
export function gitDalDegistir<T = unknown>(projeAd: string, dal: string): Promise<T> {
  return gonder("git_dal_degistir", { projeAd, dal }) as Promise<T>;
}
export function gitDalOlustur<T = unknown>(projeAd: string, dal: string): Promise<T> {
  return gonder("git_dal_olustur", { projeAd, dal }) as Promise<T>;
}
export function gitDalUzaktanGetir<T = unknown>(projeAd: string, dal: string): Promise<T> {
  return gonder("git_dal_uzaktan_getir", { projeAd, dal }) as Promise<T>;
}
export function gitDiff<T = unknown>(projeAd: string, dosyaYolu: string): Promise<T> {
  return gonder("git_diff", { projeAd, dosyaYolu }) as Promise<T>;
}
export function gitDosyaDurumlari<T = unknown>(projeAd: string): Promise<T> {
  return gonder("git_dosya_durumlari", { projeAd }) as Promise<T>;
}
export function gitDosyaGecmisi<T = unknown>(projeAd: string, yol: string): Promise<T> {
  return gonder("git_dosya_gecmisi", { projeAd, yol }) as Promise<T>;
}
export function gitDosyaGeriAl<T = unknown>(projeAd: string, dosyaYolu: string): Promise<T> {
  return gonder("git_dosya_geri_al", { projeAd, dosyaYolu }) as Promise<T>;
}
export function gitDosyaGoster<T = unknown>(projeAd: string, yol: string): Promise<T> {
  return gonder("git_dosya_goster", { projeAd, yol }) as Promise<T>;
}
export function gitDosyaOku<T = unknown>(projeAd: string, yol: string): Promise<T> {
  return gonder("git_dosya_oku", { projeAd, yol }) as Promise<T>;
}
export function gitDosyaOlustur<T = unknown>(projeAd: string, yol: string, klasor: boolean): Promise<T> {
  return gonder("git_dosya_olustur", { projeAd, yol, klasor }) as Promise<T>;
}
export function gitDosyaSil<T = unknown>(projeAd: string, yol: string): Promise<T> {
  return gonder("git_dosya_sil", { projeAd, yol }) as Promise<T>;
}
export function gitDosyaYenidenAdlandir<T = unknown>(projeAd: string, eski: string, yeni: string): Promise<T> {
  return gonder("git_dosya_yeniden_adlandir", { projeAd, eski, yeni }) as Promise<T>;
}
export function gitDurum<T = unknown>(projeAd: string): Promise<T> {
  return gonder("git_durum", { projeAd }) as Promise<T>;
}
export function gitDurumDetay<T = unknown>(projeAd: string): Promise<T> {
  return gonder("git_durum_detay", { projeAd }) as Promise<T>;
}
export function gitDurumOzet<T = unknown>(projeAd: string): Promise<T> {
  return gonder("git_durum_ozet", { projeAd }) as Promise<T>;
}
export function gitFormDenetle<T = unknown>(projeAd?: string | null, ozelAnahtarYolu?: string | null): Promise<T> {
  return gonder("git_form_denetle", { projeAd, ozelAnahtarYolu }) as Promise<T>;
}
export function gitIzlenenAra<T = unknown>(
  baglanti: string | null | undefined,
  aranan: string,
  tipFiltre?: string | null,
  ownerFiltre?: string | null,
): Promise<T> {
  return gonder("git_izlenen_ara", { baglanti, aranan, tipFiltre, ownerFiltre }) as Promise<T>;
}
export function gitIzlenenEkle<T = unknown>(projeAd: string, owner: string, tip: string, ad: string): Promise<T> {
  return gonder("git_izlenen_ekle", { projeAd, owner, tip, ad }) as Promise<T>;
}
export function gitIzlenenKaldir<T = unknown>(projeAd: string, owner: string, tip: string, ad: string): Promise<T> {
  return gonder("git_izlenen_kaldir", { projeAd, owner, tip, ad }) as Promise<T>;
}
export function gitIzlenenListesi<T = unknown>(projeAd: string): Promise<T> {
  return gonder("git_izlenen_listesi", { projeAd }) as Promise<T>;
}
export function gitIzlenenSenkronlaTek<T = unknown>(
  projeAd: string,
  owner: string,
  tip: string,
  ad: string,
): Promise<T> {
  return gonder("git_izlenen_senkronla_tek", { projeAd, owner, tip, ad }) as Promise<T>;
}
export function gitKimlikAyarla<T = unknown>(projeAd: string, ad: string, eposta: string): Promise<T> {
  return gonder("git_kimlik_ayarla", { projeAd, ad, eposta }) as Promise<T>;
}
export function gitKlasorAc<T = unknown>(projeAd: string): Promise<T> {
  return gonder("git_klasor_ac", { projeAd }) as Promise<T>;
}
export function gitKlasorListele<T = unknown>(projeAd: string, yol: string): Promise<T> {
  return gonder("git_klasor_listele", { projeAd, yol }) as Promise<T>;
}
export function gitKlasorSec<T = unknown>(): Promise<T> {
  return gonder("git_klasor_sec", {}) as Promise<T>;
}
export function gitProjeListesi<T = unknown>(): Promise<T> {
  return gonder("git_proje_listesi", {}) as Promise<T>;
}
export function gitProjeOlustur<T = unknown>(proje: unknown, klasorOnay?: boolean | null): Promise<T> {
  return gonder("git_proje_olustur", { proje, klasorOnay }) as Promise<T>;
}
export function gitProjeSenkronla<T = unknown>(projeAd: string): Promise<T> {
  return gonder("git_proje_senkronla", { projeAd }) as Promise<T>;
}
export function gitProjeSil<T = unknown>(ad: string): Promise<T> {
  return gonder("git_proje_sil", { ad }) as Promise<T>;
}
export function gitPull<T = unknown>(projeAd: string): Promise<T> {
  return gonder("git_pull", { projeAd }) as Promise<T>;
}
export function gitPush<T = unknown>(projeAd: string): Promise<T> {
  return gonder("git_push", { projeAd }) as Promise<T>;
}
export function gitStage<T = unknown>(projeAd: string, yollar: readonly string[]): Promise<T> {
  return gonder("git_stage", { projeAd, yollar }) as Promise<T>;
}
export function gitTumDosyalar<T = unknown>(projeAd: string): Promise<T> {
  return gonder("git_tum_dosyalar", { projeAd }) as Promise<T>;
}
export function gitUnstage<T = unknown>(projeAd: string, yollar: readonly string[]): Promise<T> {
  return gonder("git_unstage", { projeAd, yollar }) as Promise<T>;
}

// DBA

export function beklemeTeshisi<T = unknown>(baglanti: string, sid: number): Promise<T> {
  return gonder("bekleme_teshisi", { baglanti, sid }) as Promise<T>;
}
export function dbaAddmRapor<T = unknown>(baglanti: string, baslangicSnap: number, bitisSnap: number): Promise<T> {
  return gonder("dba_addm_rapor", { baglanti, baslangicSnap, bitisSnap }) as Promise<T>;
}
export function dbaAlertLog<T = unknown>(baglanti: string, arama: string, satir: number): Promise<T> {
  return gonder("dba_alert_log", { baglanti, arama, satir }) as Promise<T>;
}
export function dbaAudit<T = unknown>(baglanti: string, arama: string, satir: number): Promise<T> {
  return gonder("dba_audit", { baglanti, arama, satir }) as Promise<T>;
}
export function dbaAwrRapor<T = unknown>(
  baglanti: string,
  baslangicSnap: number,
  bitisSnap: number,
  bicim?: string | null,
): Promise<T> {
  return gonder("dba_awr_rapor", { baglanti, baslangicSnap, bitisSnap, bicim }) as Promise<T>;
}
export function dbaAwrSnapshotlar<T = unknown>(baglanti: string): Promise<T> {
  return gonder("dba_awr_snapshotlar", { baglanti }) as Promise<T>;
}
export function dbaBagimlilik<T = unknown>(baglanti: string, owner: string, ad: string): Promise<T> {
  return gonder("dba_bagimlilik", { baglanti, owner, ad }) as Promise<T>;
}
export function dbaGeriGetir<T = unknown>(
  baglanti: string,
  owner: string,
  obje: string,
  bin?: string | null,
  yeniAd?: string | null,
): Promise<T> {
  return gonder("dba_geri_getir", { baglanti, owner, obje, bin, yeniAd }) as Promise<T>;
}
export function dbaJobCalismalari<T = unknown>(baglanti: string, owner: string, job: string): Promise<T> {
  return gonder("dba_job_calismalari", { baglanti, owner, job }) as Promise<T>;
}
export function dbaJobDegistir<T = unknown>(baglanti: string, owner: string, job: string, etkin: boolean): Promise<T> {
  return gonder("dba_job_degistir", { baglanti, owner, job, etkin }) as Promise<T>;
}
export function dbaJoblar<T = unknown>(baglanti: string): Promise<T> {
  return gonder("dba_joblar", { baglanti }) as Promise<T>;
}
export function dbaKilitler<T = unknown>(baglanti: string): Promise<T> {
  return gonder("dba_kilitler", { baglanti }) as Promise<T>;
}
export function dbaKill<T = unknown>(baglanti: string, sid: number, serial: number, hemen: boolean): Promise<T> {
  return gonder("dba_kill", { baglanti, sid, serial, hemen }) as Promise<T>;
}
export function dbaKullanicilar<T = unknown>(baglanti: string): Promise<T> {
  return gonder("dba_kullanicilar", { baglanti }) as Promise<T>;
}
export function dbaLongops<T = unknown>(baglanti: string, sid: number): Promise<T> {
  return gonder("dba_longops", { baglanti, sid }) as Promise<T>;
}
export function dbaOturumDetay<T = unknown>(baglanti: string, sid: number): Promise<T> {
  return gonder("dba_oturum_detay", { baglanti, sid }) as Promise<T>;
}
export function dbaOturumlar<T = unknown>(baglanti: string, yalnizAktif: boolean): Promise<T> {
  return gonder("dba_oturumlar", { baglanti, yalnizAktif }) as Promise<T>;
}
export function dbaOzet<T = unknown>(baglanti: string): Promise<T> {
  return gonder("dba_ozet", { baglanti }) as Promise<T>;
}
export function dbaRaporCalistir<T = unknown>(baglanti: string, sql: string): Promise<T> {
  return gonder("dba_rapor_calistir", { baglanti, sql }) as Promise<T>;
}
export function dbaRecyclebin<T = unknown>(baglanti: string): Promise<T> {
  return gonder("dba_recyclebin", { baglanti }) as Promise<T>;
}
export function dbaRedoUndoTemp<T = unknown>(baglanti: string): Promise<T> {
  return gonder("dba_redo_undo_temp", { baglanti }) as Promise<T>;
}
export function dbaResourceManager<T = unknown>(baglanti: string): Promise<T> {
  return gonder("dba_resource_manager", { baglanti }) as Promise<T>;
}
export function dbaRman<T = unknown>(baglanti: string): Promise<T> {
  return gonder("dba_rman", { baglanti }) as Promise<T>;
}
export function dbaTablespace<T = unknown>(baglanti: string): Promise<T> {
  return gonder("dba_tablespace", { baglanti }) as Promise<T>;
}
export function oturumSidBul<T = unknown>(baglanti: string, oturum: string): Promise<T> {
  return gonder("oturum_sid_bul", { baglanti, oturum }) as Promise<T>;
}
export function tabloOlcu<T = unknown>(baglanti: string, owner: string, tablo: string): Promise<T> {
  return gonder("tablo_olcu", { baglanti, owner, tablo }) as Promise<T>;
}
export function uzunIsBaslat<T = unknown>(baglanti: string, sql: string, enFazla: number | null = null): Promise<T> {
  return gonder("uzun_is_baslat", { baglanti, sql, enFazla }) as Promise<T>;
}
export function uzunIsDenetle<T = unknown>(id: number): Promise<T> {
  return gonder("uzun_is_denetle", { id }) as Promise<T>;
}
export function uzunIsIptal<T = unknown>(id: number): Promise<T> {
  return gonder("uzun_is_iptal", { id }) as Promise<T>;
}
export function uzunIsSil<T = unknown>(id: number): Promise<T> {
  return gonder("uzun_is_sil", { id }) as Promise<T>;
}
export function uzunIsSonuc<T = unknown>(id: number): Promise<T> {
  return gonder("uzun_is_sonuc", { id }) as Promise<T>;
}
export function uzunIsler<T = unknown>(): Promise<T> {
  return gonder("uzun_isler", {}) as Promise<T>;
}

// Monitoring, plans, tuning, profiler

export function gercekPlan<T = unknown>(baglanti: string, sqlParcasi: string): Promise<T> {
  return gonder("gercek_plan", { baglanti, sqlParcasi }) as Promise<T>;
}
export function izlemeBaslat<T = unknown>(
  baglanti: string,
  aralikSn?: number | null,
  saklamaGun?: number | null,
  boyutMb?: number | null,
): Promise<T> {
  return gonder("izleme_baslat", { baglanti, aralikSn, saklamaGun, boyutMb: boyutMb ?? null }) as Promise<T>;
}
export function izlemeDurdur(baglanti: string): Promise<void> {
  return bos(gonder("izleme_durdur", { baglanti }));
}
export function izlemeDurum<T = unknown>(baglanti?: string | null): Promise<T> {
  return gonder("izleme_durum", { baglanti }) as Promise<T>;
}
export function izlemeLisans<T = unknown>(acik: boolean): Promise<T> {
  return gonder("izleme_lisans", { acik }) as Promise<T>;
}
export function izlemeLisansliSorgu<T = unknown>(baglanti: string, tur: string): Promise<T> {
  return gonder("izleme_lisansli_sorgu", { baglanti, tur }) as Promise<T>;
}
export function izlemeOzet<T = unknown>(baglanti: string, dakika?: number | null): Promise<T> {
  return gonder("izleme_ozet", { baglanti, dakika }) as Promise<T>;
}
export function izlemeSeri<T = unknown>(baglanti: string, dakika?: number | null): Promise<T> {
  return gonder("izleme_seri", { baglanti, dakika }) as Promise<T>;
}
export function izlemeSqlMetni<T = unknown>(baglanti: string, sqlIdler: readonly string[]): Promise<T> {
  return gonder("izleme_sql_metni", { baglanti, sqlIdler }) as Promise<T>;
}
export function izlemeTemizle<T = unknown>(baglanti?: string | null): Promise<T> {
  return gonder("izleme_temizle", { baglanti }) as Promise<T>;
}
export function izlemeTop<T = unknown>(baglanti: string, bas: number, son: number): Promise<T> {
  return gonder("izleme_top", { baglanti, bas, son }) as Promise<T>;
}
export function planAl<T = unknown>(baglanti: string, sql: string): Promise<T> {
  return gonder("plan_al", { baglanti, sql }) as Promise<T>;
}
export function profilKos<T = unknown>(baglanti: string, blok: string): Promise<T> {
  return gonder("profil_kos", { baglanti, blok }) as Promise<T>;
}
export function profilYetenek<T = unknown>(baglanti: string): Promise<T> {
  return gonder("profil_yetenek", { baglanti }) as Promise<T>;
}
export async function sqlDetay<T = Record<string, unknown>>(baglanti: string, sqlId: string): Promise<T | null> {
  const satirlar = await gonder("sql_detay", { baglanti, sqlId });
  return Array.isArray(satirlar) && satirlar.length > 0 ? (satirlar[0] as T) : null;
}
// A page of the shared-SQL-area search; one with fewer rows than this is the last, and the caller asks for the next
// one at the number of rows it already holds.
export const HAVUZ_SAYFA_BOYUTU = 200;

export function sqlHavuzdaAra<T = unknown>(baglanti: string, arama: string, offset = 0): Promise<T> {
  return gonder("sql_havuzda_ara", { baglanti, arama, offset }) as Promise<T>;
}
export function tuningKos<T = unknown>(baglanti: string, sql: string, zamanLimitiSn?: number | null): Promise<T> {
  return gonder("tuning_kos", { baglanti, sql, zamanLimitiSn }) as Promise<T>;
}
export function tuningYetenek<T = unknown>(baglanti: string): Promise<T> {
  return gonder("tuning_yetenek", { baglanti }) as Promise<T>;
}
export function wsCalismaPlani<T = unknown>(baglanti: string, ws: number, sql?: string | null): Promise<T> {
  return gonder("ws_calisma_plani", { baglanti, ws, sql }) as Promise<T>;
}

// Debugger

export function debugAdim<T = unknown>(baglanti: string, mod: string, adlar?: readonly string[] | null): Promise<T> {
  return gonder("debug_adim", { baglanti, mod, adlar }) as Promise<T>;
}
export function debugBaslat<T = unknown>(baglanti: string, istek: unknown): Promise<T> {
  return gonder("debug_baslat", { baglanti, istek }) as Promise<T>;
}
export function debugBreakpointEkle<T = unknown>(baglanti: string, bp: unknown): Promise<T> {
  return gonder("debug_breakpoint_ekle", { baglanti, bp }) as Promise<T>;
}
export function debugBreakpointSil<T = unknown>(baglanti: string, no: number): Promise<T> {
  return gonder("debug_breakpoint_sil", { baglanti, no }) as Promise<T>;
}
export function debugCikti<T = unknown>(baglanti: string): Promise<T> {
  return gonder("debug_cikti", { baglanti }) as Promise<T>;
}
export function debugDegerAta<T = unknown>(
  baglanti: string,
  ad: string,
  ifade: string,
  cerceve?: number | null,
): Promise<T> {
  return gonder("debug_deger_ata", { baglanti, ad, ifade, cerceve }) as Promise<T>;
}
export function debugDegerler<T = unknown>(
  baglanti: string,
  adlar: readonly string[],
  cerceve?: number | null,
): Promise<T> {
  return gonder("debug_degerler", { baglanti, adlar, cerceve }) as Promise<T>;
}
export function debugDerlenenler<T = unknown>(): Promise<T> {
  return gonder("debug_derlenenler", {}) as Promise<T>;
}
export function debugDurdur<T = unknown>(baglanti: string): Promise<T> {
  return gonder("debug_durdur", { baglanti }) as Promise<T>;
}
export function debugDurum<T = unknown>(baglanti: string): Promise<T> {
  return gonder("debug_durum", { baglanti }) as Promise<T>;
}
export function debugGeriDerle<T = unknown>(baglanti: string, birimler: readonly unknown[]): Promise<T> {
  return gonder("debug_geri_derle", { baglanti, birimler }) as Promise<T>;
}
export function debugHazirla<T = unknown>(baglanti: string): Promise<T> {
  return gonder("debug_hazirla", { baglanti }) as Promise<T>;
}
export function debugHazirlikBirak<T = unknown>(baglanti: string): Promise<T> {
  return gonder("debug_hazirlik_birak", { baglanti }) as Promise<T>;
}
export function debugHepsiniDurdur<T = unknown>(): Promise<T> {
  return gonder("debug_hepsini_durdur", {}) as Promise<T>;
}
export function debugKosulDenetle<T = unknown>(kosul: string): Promise<T> {
  return gonder("debug_kosul_denetle", { kosul }) as Promise<T>;
}
export function debugYetenek<T = unknown>(baglanti: string): Promise<T> {
  return gonder("debug_yetenek", { baglanti }) as Promise<T>;
}
export function debugYigin<T = unknown>(baglanti: string): Promise<T> {
  return gonder("debug_yigin", { baglanti }) as Promise<T>;
}

// Plug-ins, store, error reports

export function eklentiBaglantiOnayla<T = unknown>(id: string, baglanti: string, onay: boolean): Promise<T> {
  return gonder("eklenti_baglanti_onayla", { id, baglanti, onay }) as Promise<T>;
}
export function eklentiTamYetkiOnayla<T = unknown>(id: string): Promise<T> {
  return gonder("eklenti_tam_yetki_onayla", { id }) as Promise<T>;
}
export function eklentiBaslat<T = unknown>(id: string): Promise<T> {
  return gonder("eklenti_baslat", { id }) as Promise<T>;
}
export function eklentiCagri<T = unknown>(id: string, metod: string, params?: unknown | null): Promise<T> {
  return gonder("eklenti_cagri", { id, metod, params }) as Promise<T>;
}
export function eklentiDurdur<T = unknown>(id: string): Promise<T> {
  return gonder("eklenti_durdur", { id }) as Promise<T>;
}
export function eklentiGeribildirimGonder<T = unknown>(id: string, govde: unknown): Promise<T> {
  return gonder("eklenti_geribildirim_gonder", { id, govde }) as Promise<T>;
}
export function eklentiKaldir<T = unknown>(id: string): Promise<T> {
  return gonder("eklenti_kaldir", { id }) as Promise<T>;
}
export function eklentiListele<T = unknown>(): Promise<T> {
  return gonder("eklenti_listele", {}) as Promise<T>;
}
export function eklentiModelDurumu<T = unknown>(id: string, dosyaAdi: string): Promise<T> {
  return gonder("eklenti_model_durumu", { id, dosyaAdi }) as Promise<T>;
}
export function eklentiModelIndir<T = unknown>(
  id: string,
  url: string,
  dosyaAdi: string,
  basliklar?: Readonly<Record<string, string>> | null,
): Promise<T> {
  return gonder("eklenti_model_indir", { id, url, dosyaAdi, basliklar }) as Promise<T>;
}
export function eklentiModelIndirDuraklat<T = unknown>(id: string, dosyaAdi: string): Promise<T> {
  return gonder("eklenti_model_indir_duraklat", { id, dosyaAdi }) as Promise<T>;
}
export function eklentiOnaylariListele<T = unknown>(): Promise<T> {
  return gonder("eklenti_onaylari_listele", {}) as Promise<T>;
}
export async function ekranGoruntusuAl(): Promise<string> {
  return "data:image/png;base64," + String(await gonder("ekran_goruntusu", {}));
}
export function hataRaporuGonder<T = unknown>(form: unknown, parcalar: readonly unknown[]): Promise<T> {
  return gonder("hata_raporu_gonder", { form, parcalar }) as Promise<T>;
}
export function hataRaporuKaydet<T = unknown>(form: unknown, parcalar: readonly unknown[]): Promise<T> {
  return gonder("hata_raporu_kaydet", { form, parcalar }) as Promise<T>;
}
export function hataRaporuTopla<T = unknown>(girdi: unknown): Promise<T> {
  return gonder("hata_raporu_topla", { girdi }) as Promise<T>;
}
export function magazaIndir<T = unknown>(id: string): Promise<T> {
  return gonder("magaza_indir", { id }) as Promise<T>;
}
export function magazaKatalogGetir<T = unknown>(): Promise<T> {
  return gonder("magaza_katalog_getir", {}) as Promise<T>;
}
export function magazaKlasordeGoster<T = unknown>(id: string): Promise<T> {
  return gonder("magaza_klasorde_goster", { id }) as Promise<T>;
}
export function magazaKur<T = unknown>(id: string): Promise<T> {
  return gonder("magaza_kur", { id }) as Promise<T>;
}
