// Generated from the core's command table (src/komut/komut_tablosu.cpp) and shell operation table
// (src/uygulama/yetki.cpp); do not edit by hand. The core's test komut_yonlendirici_test fails when this file and
// the tables differ; to rewrite it: TALBR_KOMUT_TABLOSU_YAZ=1 build/tests/komut_yonlendirici_test --gtest_filter=KomutTablosu.*

export type ArgumanTuru =
  | "text"
  | "int"
  | "uint"
  | "real"
  | "bool"
  | "json"
  | "{text}"
  | { readonly liste: ArgumanTuru }
  | { readonly kayit: string };

export interface ArgumanTanimi {
  readonly anahtar: string;
  readonly tur: ArgumanTuru;
  readonly secimli: boolean;
}

export interface KomutTanimi {
  readonly arguman: readonly ArgumanTanimi[];
  readonly calisir: "gui" | "runtime";
  readonly altSistem: number;
}

// The program's own commands, by name; keys in the order the core reads them.
export const KOMUT_TABLOSU = {
  ana_pencereyi_one_getir: {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  baglanti_pencere_ac: {
    arguman: [
      { anahtar: "istek", tur: "json", secimli: false },
    ],
    calisir: "gui",
    altSistem: 1,
  },
  baglanti_pencere_baslangic: {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  derleme_ayarla: {
    arguman: [
      { anahtar: "uyarilar", tur: "text", secimli: false },
      { anahtar: "optimizasyon", tur: "int", secimli: false },
      { anahtar: "plscope", tur: "text", secimli: false },
      { anahtar: "debugBilgisi", tur: "bool", secimli: true },
    ],
    calisir: "gui",
    altSistem: 1,
  },
  dil_ayarla: {
    arguman: [
      { anahtar: "dil", tur: "text", secimli: false },
    ],
    calisir: "gui",
    altSistem: 1,
  },
  ek_pencere_ac: {
    arguman: [
      { anahtar: "etiket", tur: "text", secimli: false },
      { anahtar: "istek", tur: "json", secimli: false },
    ],
    calisir: "gui",
    altSistem: 1,
  },
  ek_pencere_baslangic: {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  log_oku: {
    arguman: [
      { anahtar: "satirSayisi", tur: "uint", secimli: true },
    ],
    calisir: "gui",
    altSistem: 1,
  },
  menu_bekleyen_al: {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  menu_madde_etkin: {
    arguman: [
      { anahtar: "id", tur: "text", secimli: false },
      { anahtar: "etkin", tur: "bool", secimli: false },
    ],
    calisir: "gui",
    altSistem: 1,
  },
  native_kisayollari_guncelle: {
    arguman: [
      { anahtar: "harita", tur: "{text}", secimli: false },
    ],
    calisir: "gui",
    altSistem: 1,
  },
  nls_ayarla: {
    arguman: [
      { anahtar: "tarih", tur: "text", secimli: false },
      { anahtar: "zaman", tur: "text", secimli: false },
    ],
    calisir: "gui",
    altSistem: 1,
  },
  olcum_kaydet: {
    arguman: [
      { anahtar: "olay", tur: "text", secimli: false },
      { anahtar: "sureMs", tur: "real", secimli: false },
      { anahtar: "detay", tur: "text", secimli: false },
    ],
    calisir: "gui",
    altSistem: 1,
  },
  panel_menu_isaretle: {
    arguman: [
      { anahtar: "id", tur: "text", secimli: false },
      { anahtar: "acik", tur: "bool", secimli: false },
    ],
    calisir: "gui",
    altSistem: 1,
  },
  surucu_ayarla: {
    arguman: [
      { anahtar: "modu", tur: "text", secimli: false },
      { anahtar: "dizin", tur: "text", secimli: false },
    ],
    calisir: "gui",
    altSistem: 1,
  },
  ws_pencere_ac: {
    arguman: [
      { anahtar: "wsId", tur: "int", secimli: false },
      { anahtar: "baslik", tur: "text", secimli: false },
      { anahtar: "istek", tur: "json", secimli: false },
    ],
    calisir: "gui",
    altSistem: 1,
  },
  ws_pencereleri_kapat: {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  baglanti_ac: {
    arguman: [
      { anahtar: "ad", tur: "text", secimli: false },
      { anahtar: "yeniSifre", tur: "text", secimli: true },
    ],
    calisir: "runtime",
    altSistem: 3,
  },
  baglanti_kapat: {
    arguman: [
      { anahtar: "ad", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 3,
  },
  baglanti_kaydet: {
    arguman: [
      { anahtar: "tanim", tur: { kayit: "baglantilar::BaglantiTanim" }, secimli: false },
      { anahtar: "sifre", tur: "text", secimli: true },
      { anahtar: "eskiAd", tur: "text", secimli: true },
    ],
    calisir: "gui",
    altSistem: 3,
  },
  baglanti_listesi: {
    arguman: [],
    calisir: "gui",
    altSistem: 3,
  },
  baglanti_sifre_degistir: {
    arguman: [
      { anahtar: "ad", tur: "text", secimli: false },
      { anahtar: "eskiSifre", tur: "text", secimli: false },
      { anahtar: "yeniSifre", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 3,
  },
  baglanti_sil: {
    arguman: [
      { anahtar: "ad", tur: "text", secimli: false },
    ],
    calisir: "gui",
    altSistem: 3,
  },
  baglanti_test_et: {
    arguman: [
      { anahtar: "tanim", tur: { kayit: "baglantilar::BaglantiTanim" }, secimli: false },
      { anahtar: "sifre", tur: "text", secimli: true },
    ],
    calisir: "runtime",
    altSistem: 3,
  },
  oracle_rpc: {
    arguman: [
      { anahtar: "metod", tur: "text", secimli: false },
      { anahtar: "params", tur: "json", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 3,
  },
  tns_takma_adlar: {
    arguman: [
      { anahtar: "yol", tur: "text", secimli: true },
    ],
    calisir: "runtime",
    altSistem: 3,
  },
  baglanti_ice_aktar_dosyasi_ac: {
    arguman: [],
    calisir: "runtime",
    altSistem: 4,
  },
  bekleyen_dosyalari_al: {
    arguman: [],
    calisir: "gui",
    altSistem: 4,
  },
  db_ping: {
    arguman: [],
    calisir: "runtime",
    altSistem: 4,
  },
  dba_eylem: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "sql", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 4,
  },
  ddl_calistir: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "sql", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 4,
  },
  dosya_ac: {
    arguman: [],
    calisir: "runtime",
    altSistem: 4,
  },
  dosya_kaydet: {
    arguman: [
      { anahtar: "icerik", tur: "text", secimli: false },
      { anahtar: "yol", tur: "text", secimli: true },
      { anahtar: "onerilenAd", tur: "text", secimli: true },
    ],
    calisir: "runtime",
    altSistem: 4,
  },
  dosya_kaydet_ikili: {
    arguman: [
      { anahtar: "icerikB64", tur: "text", secimli: false },
      { anahtar: "onerilenAd", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 4,
  },
  dosya_yolu_sor: {
    arguman: [
      { anahtar: "onerilenAd", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 4,
  },
  gecmis_listesi: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "aranan", tur: "text", secimli: true },
    ],
    calisir: "gui",
    altSistem: 4,
  },
  gecmis_temizle: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
    ],
    calisir: "gui",
    altSistem: 4,
  },
  islemli_oturumlar: {
    arguman: [
      { anahtar: "onek", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 4,
  },
  nesne_var_mi: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "owner", tur: "text", secimli: true },
      { anahtar: "ad", tur: "text", secimli: false },
      { anahtar: "tip", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 4,
  },
  rapor_ice_aktar_dosyasi_ac: {
    arguman: [],
    calisir: "runtime",
    altSistem: 4,
  },
  veri_dosyasi_ac: {
    arguman: [],
    calisir: "runtime",
    altSistem: 4,
  },
  veri_ice_aktar: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "sql", tur: "text", secimli: false },
      { anahtar: "satirlar", tur: "json", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 4,
  },
  ws_calistir: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "ws", tur: "int", secimli: false },
      { anahtar: "sql", tur: "text", secimli: false },
      { anahtar: "degiskenler", tur: "json", secimli: false },
      { anahtar: "maxSatir", tur: "int", secimli: true },
      { anahtar: "ilk", tur: "int", secimli: true },
      { anahtar: "tampon", tur: "int", secimli: true },
      { anahtar: "onayli", tur: "bool", secimli: true },
    ],
    calisir: "runtime",
    altSistem: 4,
  },
  ws_commit: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "ws", tur: "int", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 4,
  },
  ws_devam: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "ws", tur: "int", secimli: false },
      { anahtar: "adet", tur: "int", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 4,
  },
  ws_iptal: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "ws", tur: "int", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 4,
  },
  ws_kapat: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "ws", tur: "int", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 4,
  },
  ws_rollback: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "ws", tur: "int", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 4,
  },
  agac_ara: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: true },
      { anahtar: "aranan", tur: "text", secimli: false },
    ],
    calisir: "gui",
    altSistem: 5,
  },
  agac_ara_toplam: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: true },
      { anahtar: "aranan", tur: "text", secimli: false },
    ],
    calisir: "gui",
    altSistem: 5,
  },
  agac_objeler: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: true },
      { anahtar: "owner", tur: "text", secimli: false },
      { anahtar: "tip", tur: "text", secimli: false },
      { anahtar: "offset", tur: "int", secimli: false },
      { anahtar: "limit", tur: "int", secimli: false },
      { anahtar: "favoriler", tur: { liste: "text" }, secimli: true },
    ],
    calisir: "gui",
    altSistem: 5,
  },
  agac_ownerlar: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: true },
    ],
    calisir: "gui",
    altSistem: 5,
  },
  agac_tipler: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: true },
      { anahtar: "owner", tur: "text", secimli: false },
    ],
    calisir: "gui",
    altSistem: 5,
  },
  indeks_hazirla: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: true },
    ],
    calisir: "runtime",
    altSistem: 5,
  },
  indeks_istatistik: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: true },
    ],
    calisir: "gui",
    altSistem: 5,
  },
  indeks_obje_tazele: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "owner", tur: "text", secimli: false },
      { anahtar: "ad", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 5,
  },
  indeks_olustur: {
    arguman: [
      { anahtar: "seed", tur: "uint", secimli: false },
      { anahtar: "obje", tur: "uint", secimli: false },
      { anahtar: "kaynakliPaket", tur: "uint", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 5,
  },
  kaynak_ara: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: true },
      { anahtar: "aranan", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 5,
  },
  kaynak_ara_db: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "aranan", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 5,
  },
  palet_ara: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: true },
      { anahtar: "aranan", tur: "text", secimli: false },
      { anahtar: "tip", tur: "text", secimli: true },
    ],
    calisir: "runtime",
    altSistem: 5,
  },
  senkron_baslat: {
    arguman: [
      { anahtar: "ad", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 5,
  },
  aq_kuyruklar: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 6,
  },
  ddl_al: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "owner", tur: "text", secimli: false },
      { anahtar: "tip", tur: "text", secimli: false },
      { anahtar: "obje", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 6,
  },
  describe_getir: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "owner", tur: "text", secimli: false },
      { anahtar: "ad", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 6,
  },
  invalid_listesi: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "owner", tur: "text", secimli: true },
    ],
    calisir: "runtime",
    altSistem: 6,
  },
  kaynak_derle: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "owner", tur: "text", secimli: false },
      { anahtar: "tip", tur: "text", secimli: false },
      { anahtar: "obje", tur: "text", secimli: false },
      { anahtar: "kaynak", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 6,
  },
  kaynak_getir: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: true },
      { anahtar: "owner", tur: "text", secimli: false },
      { anahtar: "tip", tur: "text", secimli: false },
      { anahtar: "obje", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 6,
  },
  kaynak_getir_taze: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: true },
      { anahtar: "owner", tur: "text", secimli: false },
      { anahtar: "tip", tur: "text", secimli: false },
      { anahtar: "obje", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 6,
  },
  kolonlar_getir: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "owner", tur: "text", secimli: true },
      { anahtar: "tablo", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 6,
  },
  parametreler: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 6,
  },
  sequence_getir: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "owner", tur: "text", secimli: false },
      { anahtar: "ad", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 6,
  },
  tanim_bul: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: true },
      { anahtar: "kelime", tur: "text", secimli: false },
    ],
    calisir: "gui",
    altSistem: 6,
  },
  toplu_derle: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "objeler", tur: { liste: "json" }, secimli: false },
    ],
    calisir: "runtime",
    altSistem: 6,
  },
  disa_aktar_baslat: {
    arguman: [
      { anahtar: "yol", tur: "text", secimli: false },
      { anahtar: "kolonlar", tur: { liste: "text" }, secimli: false },
      { anahtar: "tipler", tur: { liste: "text" }, secimli: true },
    ],
    calisir: "runtime",
    altSistem: 8,
  },
  disa_aktar_bitir: {
    arguman: [],
    calisir: "runtime",
    altSistem: 8,
  },
  disa_aktar_iptal: {
    arguman: [],
    calisir: "runtime",
    altSistem: 8,
  },
  disa_aktar_parca: {
    arguman: [
      { anahtar: "satirlar", tur: { liste: "json" }, secimli: false },
    ],
    calisir: "runtime",
    altSistem: 8,
  },
  disa_aktar_sorgu_baslat: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "sql", tur: "text", secimli: false },
      { anahtar: "oturum", tur: "text", secimli: true },
    ],
    calisir: "runtime",
    altSistem: 8,
  },
  disa_aktar_sorgu_devam: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "oturum", tur: "text", secimli: true },
    ],
    calisir: "runtime",
    altSistem: 8,
  },
  disa_aktar_sorgu_kapat: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "oturum", tur: "text", secimli: true },
    ],
    calisir: "runtime",
    altSistem: 8,
  },
  disa_aktar_tumu: {
    arguman: [
      { anahtar: "yol", tur: "text", secimli: false },
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "sql", tur: "text", secimli: false },
      { anahtar: "oturum", tur: "text", secimli: true },
    ],
    calisir: "runtime",
    altSistem: 8,
  },
  export_baslat: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "ayarlar", tur: "json", secimli: false },
      { anahtar: "devamDizini", tur: "text", secimli: true },
    ],
    calisir: "runtime",
    altSistem: 8,
  },
  export_cakisma: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "ayarlar", tur: "json", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 8,
  },
  export_ddl_onizleme: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "ayarlar", tur: "json", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 8,
  },
  export_devam_bilgisi: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "ayarlar", tur: "json", secimli: false },
    ],
    calisir: "gui",
    altSistem: 8,
  },
  export_dizin_sec: {
    arguman: [],
    calisir: "runtime",
    altSistem: 8,
  },
  export_duraklat: {
    arguman: [
      { anahtar: "durum", tur: "bool", secimli: false },
    ],
    calisir: "gui",
    altSistem: 8,
  },
  export_durum: {
    arguman: [],
    calisir: "gui",
    altSistem: 8,
  },
  export_iptal: {
    arguman: [],
    calisir: "gui",
    altSistem: 8,
  },
  export_klasor_ac: {
    arguman: [
      { anahtar: "yol", tur: "text", secimli: false },
    ],
    calisir: "gui",
    altSistem: 8,
  },
  export_kosu_sil: {
    arguman: [
      { anahtar: "dizin", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 8,
  },
  export_kosular: {
    arguman: [
      { anahtar: "dizin", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 8,
  },
  export_pencere_ac: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "onceden", tur: "json", secimli: false },
    ],
    calisir: "gui",
    altSistem: 8,
  },
  export_pencere_baslangic: {
    arguman: [],
    calisir: "gui",
    altSistem: 8,
  },
  export_profil_kaydet: {
    arguman: [
      { anahtar: "profil", tur: { kayit: "export::Profil" }, secimli: false },
    ],
    calisir: "gui",
    altSistem: 8,
  },
  export_profil_sil: {
    arguman: [
      { anahtar: "ad", tur: "text", secimli: false },
    ],
    calisir: "gui",
    altSistem: 8,
  },
  export_profiller: {
    arguman: [],
    calisir: "gui",
    altSistem: 8,
  },
  export_sayim: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "kapsam", tur: { kayit: "export::Kapsam" }, secimli: false },
    ],
    calisir: "runtime",
    altSistem: 8,
  },
  export_semalar: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 8,
  },
  git_anahtar_sec: {
    arguman: [],
    calisir: "runtime",
    altSistem: 9,
  },
  git_auth_sifre_kaydet: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
      { anahtar: "sifre", tur: "text", secimli: false },
    ],
    calisir: "gui",
    altSistem: 9,
  },
  git_baglanti_testi: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 9,
  },
  git_commit: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
      { anahtar: "dosyaListesi", tur: { liste: "text" }, secimli: false },
      { anahtar: "mesaj", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 9,
  },
  git_dal_bilgisi: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 9,
  },
  git_dal_bilgisi_yenile: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 9,
  },
  git_dal_degistir: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
      { anahtar: "dal", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 9,
  },
  git_dal_olustur: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
      { anahtar: "dal", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 9,
  },
  git_dal_uzaktan_getir: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
      { anahtar: "dal", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 9,
  },
  git_diff: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
      { anahtar: "dosyaYolu", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 9,
  },
  git_dosya_durumlari: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 9,
  },
  git_dosya_gecmisi: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
      { anahtar: "yol", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 9,
  },
  git_dosya_geri_al: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
      { anahtar: "dosyaYolu", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 9,
  },
  git_dosya_goster: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
      { anahtar: "yol", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 9,
  },
  git_dosya_oku: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
      { anahtar: "yol", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 9,
  },
  git_dosya_olustur: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
      { anahtar: "yol", tur: "text", secimli: false },
      { anahtar: "klasor", tur: "bool", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 9,
  },
  git_dosya_sil: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
      { anahtar: "yol", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 9,
  },
  git_dosya_yeniden_adlandir: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
      { anahtar: "eski", tur: "text", secimli: false },
      { anahtar: "yeni", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 9,
  },
  git_durum: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 9,
  },
  git_durum_detay: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 9,
  },
  git_durum_ozet: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 9,
  },
  git_form_denetle: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: true },
      { anahtar: "ozelAnahtarYolu", tur: "text", secimli: true },
    ],
    calisir: "runtime",
    altSistem: 9,
  },
  git_izlenen_ara: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: true },
      { anahtar: "aranan", tur: "text", secimli: false },
      { anahtar: "tipFiltre", tur: "text", secimli: true },
      { anahtar: "ownerFiltre", tur: "text", secimli: true },
    ],
    calisir: "gui",
    altSistem: 9,
  },
  git_izlenen_ekle: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
      { anahtar: "owner", tur: "text", secimli: false },
      { anahtar: "tip", tur: "text", secimli: false },
      { anahtar: "ad", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 9,
  },
  git_izlenen_kaldir: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
      { anahtar: "owner", tur: "text", secimli: false },
      { anahtar: "tip", tur: "text", secimli: false },
      { anahtar: "ad", tur: "text", secimli: false },
    ],
    calisir: "gui",
    altSistem: 9,
  },
  git_izlenen_listesi: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
    ],
    calisir: "gui",
    altSistem: 9,
  },
  git_izlenen_senkronla_tek: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
      { anahtar: "owner", tur: "text", secimli: false },
      { anahtar: "tip", tur: "text", secimli: false },
      { anahtar: "ad", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 9,
  },
  git_kimlik_ayarla: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
      { anahtar: "ad", tur: "text", secimli: false },
      { anahtar: "eposta", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 9,
  },
  git_klasor_ac: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 9,
  },
  git_klasor_listele: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
      { anahtar: "yol", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 9,
  },
  git_klasor_sec: {
    arguman: [],
    calisir: "runtime",
    altSistem: 9,
  },
  git_proje_listesi: {
    arguman: [],
    calisir: "gui",
    altSistem: 9,
  },
  git_proje_olustur: {
    arguman: [
      { anahtar: "proje", tur: { kayit: "git::GitProje" }, secimli: false },
      { anahtar: "klasorOnay", tur: "bool", secimli: true },
    ],
    calisir: "runtime",
    altSistem: 9,
  },
  git_proje_senkronla: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 9,
  },
  git_proje_sil: {
    arguman: [
      { anahtar: "ad", tur: "text", secimli: false },
    ],
    calisir: "gui",
    altSistem: 9,
  },
  git_pull: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 9,
  },
  git_push: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 9,
  },
  git_stage: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
      { anahtar: "yollar", tur: { liste: "text" }, secimli: false },
    ],
    calisir: "runtime",
    altSistem: 9,
  },
  git_tum_dosyalar: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 9,
  },
  git_unstage: {
    arguman: [
      { anahtar: "projeAd", tur: "text", secimli: false },
      { anahtar: "yollar", tur: { liste: "text" }, secimli: false },
    ],
    calisir: "runtime",
    altSistem: 9,
  },
  bekleme_teshisi: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "sid", tur: "int", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 10,
  },
  dba_addm_rapor: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "baslangicSnap", tur: "int", secimli: false },
      { anahtar: "bitisSnap", tur: "int", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 10,
  },
  dba_alert_log: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "arama", tur: "text", secimli: false },
      { anahtar: "satir", tur: "int", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 10,
  },
  dba_audit: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "arama", tur: "text", secimli: false },
      { anahtar: "satir", tur: "int", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 10,
  },
  dba_awr_rapor: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "baslangicSnap", tur: "int", secimli: false },
      { anahtar: "bitisSnap", tur: "int", secimli: false },
      { anahtar: "bicim", tur: "text", secimli: true },
    ],
    calisir: "runtime",
    altSistem: 10,
  },
  dba_awr_snapshotlar: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 10,
  },
  dba_bagimlilik: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "owner", tur: "text", secimli: false },
      { anahtar: "ad", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 10,
  },
  dba_geri_getir: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "owner", tur: "text", secimli: false },
      { anahtar: "obje", tur: "text", secimli: false },
      { anahtar: "bin", tur: "text", secimli: true },
      { anahtar: "yeniAd", tur: "text", secimli: true },
    ],
    calisir: "runtime",
    altSistem: 10,
  },
  dba_job_calismalari: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "owner", tur: "text", secimli: false },
      { anahtar: "job", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 10,
  },
  dba_job_degistir: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "owner", tur: "text", secimli: false },
      { anahtar: "job", tur: "text", secimli: false },
      { anahtar: "etkin", tur: "bool", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 10,
  },
  dba_joblar: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 10,
  },
  dba_kilitler: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 10,
  },
  dba_kill: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "sid", tur: "int", secimli: false },
      { anahtar: "serial", tur: "int", secimli: false },
      { anahtar: "hemen", tur: "bool", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 10,
  },
  dba_kullanicilar: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 10,
  },
  dba_longops: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "sid", tur: "int", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 10,
  },
  dba_oturum_detay: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "sid", tur: "int", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 10,
  },
  dba_oturumlar: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "yalnizAktif", tur: "bool", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 10,
  },
  dba_ozet: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 10,
  },
  dba_rapor_calistir: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "sql", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 10,
  },
  dba_recyclebin: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 10,
  },
  dba_redo_undo_temp: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 10,
  },
  dba_resource_manager: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 10,
  },
  dba_rman: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 10,
  },
  dba_tablespace: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 10,
  },
  oturum_sid_bul: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "oturum", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 10,
  },
  tablo_olcu: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "owner", tur: "text", secimli: false },
      { anahtar: "tablo", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 10,
  },
  uzun_is_baslat: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "sql", tur: "text", secimli: false },
      { anahtar: "enFazla", tur: "uint", secimli: true },
    ],
    calisir: "runtime",
    altSistem: 10,
  },
  uzun_is_denetle: {
    arguman: [
      { anahtar: "id", tur: "int", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 10,
  },
  uzun_is_iptal: {
    arguman: [
      { anahtar: "id", tur: "int", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 10,
  },
  uzun_is_sil: {
    arguman: [
      { anahtar: "id", tur: "int", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 10,
  },
  uzun_is_sonuc: {
    arguman: [
      { anahtar: "id", tur: "int", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 10,
  },
  uzun_isler: {
    arguman: [],
    calisir: "runtime",
    altSistem: 10,
  },
  gercek_plan: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "sqlParcasi", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 11,
  },
  izleme_baslat: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "aralikSn", tur: "uint", secimli: true },
      { anahtar: "saklamaGun", tur: "int", secimli: true },
      { anahtar: "boyutMb", tur: "int", secimli: true },
    ],
    calisir: "runtime",
    altSistem: 11,
  },
  izleme_durdur: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 11,
  },
  izleme_durum: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: true },
    ],
    calisir: "runtime",
    altSistem: 11,
  },
  izleme_lisans: {
    arguman: [
      { anahtar: "acik", tur: "bool", secimli: false },
    ],
    calisir: "gui",
    altSistem: 11,
  },
  izleme_lisansli_sorgu: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "tur", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 11,
  },
  izleme_ozet: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "dakika", tur: "int", secimli: true },
    ],
    calisir: "runtime",
    altSistem: 11,
  },
  izleme_seri: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "dakika", tur: "int", secimli: true },
    ],
    calisir: "runtime",
    altSistem: 11,
  },
  izleme_sql_metni: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "sqlIdler", tur: { liste: "text" }, secimli: false },
    ],
    calisir: "runtime",
    altSistem: 11,
  },
  izleme_temizle: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: true },
    ],
    calisir: "runtime",
    altSistem: 11,
  },
  izleme_top: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "bas", tur: "int", secimli: false },
      { anahtar: "son", tur: "int", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 11,
  },
  plan_al: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "sql", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 11,
  },
  profil_kos: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "blok", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 11,
  },
  profil_yetenek: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 11,
  },
  sql_detay: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "sqlId", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 11,
  },
  sql_havuzda_ara: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "arama", tur: "text", secimli: false },
      { anahtar: "offset", tur: "int", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 11,
  },
  tuning_kos: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "sql", tur: "text", secimli: false },
      { anahtar: "zamanLimitiSn", tur: "int", secimli: true },
    ],
    calisir: "runtime",
    altSistem: 11,
  },
  tuning_yetenek: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 11,
  },
  ws_calisma_plani: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "ws", tur: "int", secimli: false },
      { anahtar: "sql", tur: "text", secimli: true },
    ],
    calisir: "runtime",
    altSistem: 11,
  },
  debug_adim: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "mod", tur: "text", secimli: false },
      { anahtar: "adlar", tur: { liste: "text" }, secimli: true },
    ],
    calisir: "runtime",
    altSistem: 12,
  },
  debug_baslat: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "istek", tur: { kayit: "debug::BaslatIstegi" }, secimli: false },
    ],
    calisir: "runtime",
    altSistem: 12,
  },
  debug_breakpoint_ekle: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "bp", tur: { kayit: "debug::Breakpoint" }, secimli: false },
    ],
    calisir: "runtime",
    altSistem: 12,
  },
  debug_breakpoint_sil: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "no", tur: "int", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 12,
  },
  debug_cikti: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
    ],
    calisir: "gui",
    altSistem: 12,
  },
  debug_deger_ata: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "ad", tur: "text", secimli: false },
      { anahtar: "ifade", tur: "text", secimli: false },
      { anahtar: "cerceve", tur: "int", secimli: true },
    ],
    calisir: "runtime",
    altSistem: 12,
  },
  debug_degerler: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "adlar", tur: { liste: "text" }, secimli: false },
      { anahtar: "cerceve", tur: "int", secimli: true },
    ],
    calisir: "runtime",
    altSistem: 12,
  },
  debug_derlenenler: {
    arguman: [],
    calisir: "gui",
    altSistem: 12,
  },
  debug_durdur: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 12,
  },
  debug_durum: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
    ],
    calisir: "gui",
    altSistem: 12,
  },
  debug_geri_derle: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "birimler", tur: { liste: { kayit: "debug::DerlemeBirimi" } }, secimli: false },
    ],
    calisir: "runtime",
    altSistem: 12,
  },
  debug_hazirla: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 12,
  },
  debug_hazirlik_birak: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 12,
  },
  debug_hepsini_durdur: {
    arguman: [],
    calisir: "runtime",
    altSistem: 12,
  },
  debug_kosul_denetle: {
    arguman: [
      { anahtar: "kosul", tur: "text", secimli: false },
    ],
    calisir: "gui",
    altSistem: 12,
  },
  debug_yetenek: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 12,
  },
  debug_yigin: {
    arguman: [
      { anahtar: "baglanti", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 12,
  },
  eklenti_baglanti_onayla: {
    arguman: [
      { anahtar: "id", tur: "text", secimli: false },
      { anahtar: "baglanti", tur: "text", secimli: false },
      { anahtar: "onay", tur: "bool", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 13,
  },
  eklenti_baslat: {
    arguman: [
      { anahtar: "id", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 13,
  },
  eklenti_cagri: {
    arguman: [
      { anahtar: "id", tur: "text", secimli: false },
      { anahtar: "metod", tur: "text", secimli: false },
      { anahtar: "params", tur: "json", secimli: true },
    ],
    calisir: "runtime",
    altSistem: 13,
  },
  eklenti_durdur: {
    arguman: [
      { anahtar: "id", tur: "text", secimli: false },
    ],
    calisir: "gui",
    altSistem: 13,
  },
  eklenti_geribildirim_gonder: {
    arguman: [
      { anahtar: "id", tur: "text", secimli: false },
      { anahtar: "govde", tur: "json", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 13,
  },
  eklenti_kaldir: {
    arguman: [
      { anahtar: "id", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 13,
  },
  eklenti_listele: {
    arguman: [],
    calisir: "runtime",
    altSistem: 13,
  },
  eklenti_model_durumu: {
    arguman: [
      { anahtar: "id", tur: "text", secimli: false },
      { anahtar: "dosyaAdi", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 13,
  },
  eklenti_model_indir: {
    arguman: [
      { anahtar: "id", tur: "text", secimli: false },
      { anahtar: "url", tur: "text", secimli: false },
      { anahtar: "dosyaAdi", tur: "text", secimli: false },
      { anahtar: "basliklar", tur: "{text}", secimli: true },
    ],
    calisir: "runtime",
    altSistem: 13,
  },
  eklenti_model_indir_duraklat: {
    arguman: [
      { anahtar: "id", tur: "text", secimli: false },
      { anahtar: "dosyaAdi", tur: "text", secimli: false },
    ],
    calisir: "gui",
    altSistem: 13,
  },
  eklenti_onaylari_listele: {
    arguman: [],
    calisir: "runtime",
    altSistem: 13,
  },
  eklenti_tam_yetki_onayla: {
    arguman: [
      { anahtar: "id", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 13,
  },
  ekran_goruntusu: {
    arguman: [],
    calisir: "runtime",
    altSistem: 13,
  },
  hata_raporu_gonder: {
    arguman: [
      { anahtar: "form", tur: { kayit: "hata_raporu::Form" }, secimli: false },
      { anahtar: "parcalar", tur: { liste: { kayit: "hata_raporu::Parca" } }, secimli: false },
    ],
    calisir: "runtime",
    altSistem: 13,
  },
  hata_raporu_kaydet: {
    arguman: [
      { anahtar: "form", tur: { kayit: "hata_raporu::Form" }, secimli: false },
      { anahtar: "parcalar", tur: { liste: { kayit: "hata_raporu::Parca" } }, secimli: false },
    ],
    calisir: "runtime",
    altSistem: 13,
  },
  hata_raporu_topla: {
    arguman: [
      { anahtar: "girdi", tur: { kayit: "hata_raporu::ToplaGirdi" }, secimli: false },
    ],
    calisir: "runtime",
    altSistem: 13,
  },
  magaza_indir: {
    arguman: [
      { anahtar: "id", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 13,
  },
  magaza_katalog_getir: {
    arguman: [],
    calisir: "runtime",
    altSistem: 13,
  },
  magaza_klasorde_goster: {
    arguman: [
      { anahtar: "id", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 13,
  },
  magaza_kur: {
    arguman: [
      { anahtar: "id", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 13,
  },
} as const satisfies Record<string, KomutTanimi>;

// The shell operations that the windows" capability grants (the rest are refused by the ACL).
export const KABUK_ISLEMLERI = {
  "plugin:app|version": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:app|name": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:app|shell_version": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:app|identifier": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:app|bundle_type": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:app|supports_multiple_windows": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:app|register_listener": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:app|remove_listener": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:event|listen": {
    arguman: [
      { anahtar: "event", tur: "text", secimli: false },
      { anahtar: "handler", tur: "uint", secimli: false },
    ],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:event|unlisten": {
    arguman: [
      { anahtar: "event", tur: "text", secimli: false },
      { anahtar: "eventId", tur: "uint", secimli: false },
    ],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:event|emit": {
    arguman: [
      { anahtar: "event", tur: "text", secimli: false },
      { anahtar: "payload", tur: "json", secimli: true },
    ],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:event|emit_to": {
    arguman: [
      { anahtar: "target", tur: "text", secimli: false },
      { anahtar: "event", tur: "text", secimli: false },
      { anahtar: "payload", tur: "json", secimli: true },
    ],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:image|new": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:image|from_bytes": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:image|from_path": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:image|rgba": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:image|size": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:menu|new": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:menu|append": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:menu|prepend": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:menu|insert": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:menu|remove": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:menu|remove_at": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:menu|items": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:menu|get": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:menu|popup": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:menu|create_default": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:menu|set_as_app_menu": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:menu|set_as_window_menu": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:menu|set_as_windows_menu": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:menu|set_as_help_menu": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:menu|text": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:menu|set_text": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:menu|is_enabled": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:menu|set_enabled": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:menu|set_accelerator": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:menu|is_checked": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:menu|set_checked": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:menu|set_icon": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:path|resolve_directory": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:path|resolve": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:path|normalize": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:path|join": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:path|dirname": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:path|extname": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:path|basename": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:path|is_absolute": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:resources|close": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:tray|new": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:tray|get_by_id": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:tray|remove_by_id": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:tray|set_icon": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:tray|set_menu": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:tray|set_tooltip": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:tray|set_title": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:tray|set_visible": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:tray|set_temp_dir_path": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:tray|set_icon_as_template": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:tray|set_show_menu_on_left_click": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:tray|rect": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:webview|webviews": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:webview|webview_position": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:webview|webview_size": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:webview|toggle_devtools": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|windows": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|scale_factor": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|inner_position": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|outer_position": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|inner_size": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|outer_size": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|is_fullscreen": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|is_minimized": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|is_maximized": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|is_focused": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|is_decorated": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|is_resizable": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|is_maximizable": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|is_minimizable": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|is_closable": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|is_visible": {
    arguman: [
      { anahtar: "label", tur: "text", secimli: true },
    ],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|is_enabled": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|title": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|current_monitor": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|primary_monitor": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|monitor_from_point": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|available_monitors": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|cursor_position": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|theme": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|is_always_on_top": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|is_on_all_workspaces": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|is_skip_taskbar": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|label": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|show": {
    arguman: [
      { anahtar: "label", tur: "text", secimli: true },
    ],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|set_focus": {
    arguman: [
      { anahtar: "label", tur: "text", secimli: true },
    ],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|set_title": {
    arguman: [
      { anahtar: "label", tur: "text", secimli: true },
      { anahtar: "value", tur: "text", secimli: false },
    ],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|close": {
    arguman: [
      { anahtar: "label", tur: "text", secimli: true },
    ],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:window|destroy": {
    arguman: [
      { anahtar: "label", tur: "text", secimli: true },
    ],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:opener|open_url": {
    arguman: [
      { anahtar: "url", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 1,
  },
  "plugin:opener|reveal_item_in_dir": {
    arguman: [
      { anahtar: "path", tur: "text", secimli: false },
    ],
    calisir: "runtime",
    altSistem: 1,
  },
  "plugin:process|exit": {
    arguman: [
      { anahtar: "code", tur: "int", secimli: true },
    ],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:process|restart": {
    arguman: [],
    calisir: "gui",
    altSistem: 1,
  },
  "plugin:updater|check": {
    arguman: [],
    calisir: "runtime",
    altSistem: 1,
  },
  "plugin:updater|download": {
    arguman: [],
    calisir: "runtime",
    altSistem: 1,
  },
  "plugin:updater|install": {
    arguman: [],
    calisir: "runtime",
    altSistem: 1,
  },
  "plugin:updater|download_and_install": {
    arguman: [],
    calisir: "runtime",
    altSistem: 1,
  },
} as const satisfies Record<string, KomutTanimi>;

export type KomutAdi = keyof typeof KOMUT_TABLOSU;
export type KabukIslemi = keyof typeof KABUK_ISLEMLERI;

type Deger<T> = T extends "text"
  ? string
  : T extends "int" | "uint" | "real"
    ? number
    : T extends "bool"
      ? boolean
      : T extends "{text}"
        ? Readonly<Record<string, string>>
        : T extends { readonly liste: infer E }
          ? readonly Deger<E>[]
          : unknown;

type Argumanlar<A extends readonly ArgumanTanimi[]> = {
  [K in A[number] as K["secimli"] extends true ? never : K["anahtar"]]: Deger<K["tur"]>;
} & {
  [K in A[number] as K["secimli"] extends true ? K["anahtar"] : never]?: Deger<K["tur"]> | null;
};

// The argument object of a command: required keys as they are, optional ones may be left out or null.
export type KomutArgumanlari<A extends KomutAdi> = Argumanlar<(typeof KOMUT_TABLOSU)[A]["arguman"]>;
export type KabukArgumanlari<A extends KabukIslemi> = Argumanlar<(typeof KABUK_ISLEMLERI)[A]["arguman"]>;
