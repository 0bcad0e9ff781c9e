#include "komut/komut_tablosu.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

namespace komut {

namespace {

constexpr Calisir G = Calisir::Gui;
constexpr Calisir R = Calisir::Runtime;

// Keys are in the order the router reads them; the first one that cannot be read ends the call.
constexpr Satir SATIRLAR[] = {
    // 1: Application shell
    {"ana_pencereyi_one_getir", G, 1, "", "", false},
    {"baglanti_pencere_ac", G, 1, "istek:json", "", false},
    {"baglanti_pencere_baslangic", G, 1, "", "", false},
    {"derleme_ayarla", G, 1, "uyarilar:text optimizasyon:int plscope:text debugBilgisi:bool?", "", false},
    {"dil_ayarla", G, 1, "dil:text", "", false},
    {"ek_pencere_ac", G, 1, "etiket:text istek:json", "", false},
    {"ek_pencere_baslangic", G, 1, "", "", true},
    {"log_oku", G, 1, "satirSayisi:uint?", "", false},
    {"menu_bekleyen_al", G, 1, "", "", false},
    {"menu_madde_etkin", G, 1, "id:text etkin:bool", "", false},
    {"native_kisayollari_guncelle", G, 1, "harita:{text}", "", false},
    {"nls_ayarla", G, 1, "tarih:text zaman:text", "", false},
    {"olcum_kaydet", G, 1, "olay:text sureMs:real detay:text", "", false},
    {"panel_menu_isaretle", G, 1, "id:text acik:bool", "", false},
    {"surucu_ayarla", G, 1, "modu:text dizin:text", "", false},
    {"ws_pencere_ac", G, 1, "wsId:int baslik:text istek:json", "", false},
    {"ws_pencereleri_kapat", G, 1, "", "", false},
    // 3: Oracle access
    {"baglanti_ac", R, 3, "ad:text yeniSifre:text?", "", false},
    {"baglanti_kapat", R, 3, "ad:text", "", false},
    {"baglanti_kaydet", G, 3, "tanim:baglantilar::BaglantiTanim sifre:text? eskiAd:text?", "", false},
    {"baglanti_listesi", G, 3, "", "", false},
    {"baglanti_sifre_degistir", R, 3, "ad:text eskiSifre:text yeniSifre:text", "", false},
    {"baglanti_sil", G, 3, "ad:text", "", false},
    {"baglanti_test_et", R, 3, "tanim:baglantilar::BaglantiTanim sifre:text?", "", false},
    {"oracle_rpc", R, 3, "metod:text params:json", "", false},
    {"tns_takma_adlar", R, 3, "yol:text?", "", false},
    // 4: SQL worksheet
    {"baglanti_ice_aktar_dosyasi_ac", R, 4, "", "", false},
    {"bekleyen_dosyalari_al", G, 4, "", "dosya::BekleyenDosyalar", false},
    {"db_ping", R, 4, "", "", false},
    {"dba_eylem", R, 4, "baglanti:text sql:text", "", false},
    {"ddl_calistir", R, 4, "baglanti:text sql:text", "", false},
    {"dosya_ac", R, 4, "", "", false},
    {"dosya_kaydet", R, 4, "icerik:text yol:text? onerilenAd:text?", "", false},
    {"dosya_kaydet_ikili", R, 4, "icerikB64:text onerilenAd:text", "", false},
    {"dosya_yolu_sor", R, 4, "onerilenAd:text", "", false},
    {"gecmis_listesi", G, 4, "baglanti:text aranan:text?", "", false},
    {"gecmis_temizle", G, 4, "baglanti:text", "", false},
    {"islemli_oturumlar", R, 4, "onek:text", "", false},
    {"nesne_var_mi", R, 4, "baglanti:text owner:text? ad:text tip:text", "", false},
    {"rapor_ice_aktar_dosyasi_ac", R, 4, "", "", false},
    {"veri_dosyasi_ac", R, 4, "", "", false},
    {"veri_ice_aktar", R, 4, "baglanti:text sql:text satirlar:json", "", false},
    {"ws_calistir", R, 4, "baglanti:text ws:int sql:text degiskenler:json maxSatir:int? ilk:int? tampon:int? onayli:bool?", "", false},
    {"ws_commit", R, 4, "baglanti:text ws:int", "", false},
    {"ws_devam", R, 4, "baglanti:text ws:int adet:int", "", false},
    {"ws_iptal", R, 4, "baglanti:text ws:int", "", false},
    {"ws_kapat", R, 4, "baglanti:text ws:int", "", false},
    {"ws_rollback", R, 4, "baglanti:text ws:int", "", false},
    // 5: Object index and search
    {"agac_ara", G, 5, "baglanti:text? aranan:text", "Indeks", false},
    {"agac_ara_toplam", G, 5, "baglanti:text? aranan:text", "", false},
    {"agac_objeler", G, 5, "baglanti:text? owner:text tip:text offset:int limit:int favoriler:[text]?", "", false},
    {"agac_ownerlar", G, 5, "baglanti:text?", "", false},
    {"agac_tipler", G, 5, "baglanti:text? owner:text", "", false},
    {"indeks_hazirla", R, 5, "baglanti:text?", "", false},
    {"indeks_istatistik", G, 5, "baglanti:text?", "", false},
    {"indeks_obje_tazele", R, 5, "baglanti:text owner:text ad:text", "", false},
    {"indeks_olustur", R, 5, "seed:uint obje:uint kaynakliPaket:uint", "", false},
    {"kaynak_ara", R, 5, "baglanti:text? aranan:text", "", false},
    {"kaynak_ara_db", R, 5, "baglanti:text aranan:text", "", false},
    {"palet_ara", R, 5, "baglanti:text? aranan:text tip:text?", "Indeks Palet", false},
    {"senkron_baslat", R, 5, "ad:text", "", false},
    // 6: Source, compile and describe
    {"aq_kuyruklar", R, 6, "baglanti:text", "", false},
    {"ddl_al", R, 6, "baglanti:text owner:text tip:text obje:text", "", false},
    {"describe_getir", R, 6, "baglanti:text owner:text ad:text", "", false},
    {"invalid_listesi", R, 6, "baglanti:text owner:text?", "", false},
    {"kaynak_derle", R, 6, "baglanti:text owner:text tip:text obje:text kaynak:text", "", false},
    {"kaynak_getir", R, 6, "baglanti:text? owner:text tip:text obje:text", "", false},
    {"kaynak_getir_taze", R, 6, "baglanti:text? owner:text tip:text obje:text", "", false},
    {"kolonlar_getir", R, 6, "baglanti:text owner:text? tablo:text", "", false},
    {"parametreler", R, 6, "baglanti:text", "", false},
    {"sequence_getir", R, 6, "baglanti:text owner:text ad:text", "", false},
    {"tanim_bul", G, 6, "baglanti:text? kelime:text", "", false},
    {"toplu_derle", R, 6, "baglanti:text objeler:[json]", "", false},
    // 8: Export window and result export
    {"disa_aktar_baslat", R, 8, "yol:text kolonlar:[text] tipler:[text]?", "", false},
    {"disa_aktar_bitir", R, 8, "", "", false},
    {"disa_aktar_iptal", R, 8, "", "", false},
    {"disa_aktar_parca", R, 8, "satirlar:[json]", "", false},
    {"disa_aktar_sorgu_baslat", R, 8, "baglanti:text sql:text oturum:text?", "", false},
    {"disa_aktar_sorgu_devam", R, 8, "baglanti:text oturum:text?", "", false},
    {"disa_aktar_sorgu_kapat", R, 8, "baglanti:text oturum:text?", "", false},
    {"disa_aktar_tumu", R, 8, "yol:text baglanti:text sql:text oturum:text?", "", false},
    {"export_baslat", R, 8, "baglanti:text ayarlar:json devamDizini:text?", "", false},
    {"export_cakisma", R, 8, "baglanti:text ayarlar:json", "", false},
    {"export_ddl_onizleme", R, 8, "baglanti:text ayarlar:json", "", false},
    {"export_devam_bilgisi", G, 8, "baglanti:text ayarlar:json", "", false},
    {"export_dizin_sec", R, 8, "", "", false},
    {"export_duraklat", G, 8, "durum:bool", "", false},
    {"export_durum", G, 8, "", "", false},
    {"export_iptal", G, 8, "", "", false},
    {"export_klasor_ac", G, 8, "yol:text", "", false},
    {"export_kosu_sil", R, 8, "dizin:text", "", false},
    {"export_kosular", R, 8, "dizin:text", "", false},
    {"export_pencere_ac", G, 8, "baglanti:text onceden:json", "", false},
    {"export_pencere_baslangic", G, 8, "", "", false},
    {"export_profil_kaydet", G, 8, "profil:export::Profil", "", false},
    {"export_profil_sil", G, 8, "ad:text", "", false},
    {"export_profiller", G, 8, "", "", false},
    {"export_sayim", R, 8, "baglanti:text kapsam:export::Kapsam", "", false},
    {"export_semalar", R, 8, "baglanti:text", "", false},
    // 9: Git integration
    {"git_anahtar_sec", R, 9, "", "", false},
    {"git_auth_sifre_kaydet", G, 9, "projeAd:text sifre:text", "", false},
    {"git_baglanti_testi", R, 9, "projeAd:text", "", false},
    {"git_commit", R, 9, "projeAd:text dosyaListesi:[text] mesaj:text", "", false},
    {"git_dal_bilgisi", R, 9, "projeAd:text", "", false},
    {"git_dal_bilgisi_yenile", R, 9, "projeAd:text", "", false},
    {"git_dal_degistir", R, 9, "projeAd:text dal:text", "", false},
    {"git_dal_olustur", R, 9, "projeAd:text dal:text", "", false},
    {"git_dal_uzaktan_getir", R, 9, "projeAd:text dal:text", "", false},
    {"git_diff", R, 9, "projeAd:text dosyaYolu:text", "", false},
    {"git_dosya_durumlari", R, 9, "projeAd:text", "", false},
    {"git_dosya_gecmisi", R, 9, "projeAd:text yol:text", "", false},
    {"git_dosya_geri_al", R, 9, "projeAd:text dosyaYolu:text", "", false},
    {"git_dosya_goster", R, 9, "projeAd:text yol:text", "", false},
    {"git_dosya_oku", R, 9, "projeAd:text yol:text", "", false},
    {"git_dosya_olustur", R, 9, "projeAd:text yol:text klasor:bool", "", false},
    {"git_dosya_sil", R, 9, "projeAd:text yol:text", "", false},
    {"git_dosya_yeniden_adlandir", R, 9, "projeAd:text eski:text yeni:text", "", false},
    {"git_durum", R, 9, "projeAd:text", "", false},
    {"git_durum_detay", R, 9, "projeAd:text", "", false},
    {"git_durum_ozet", R, 9, "projeAd:text", "", false},
    {"git_form_denetle", R, 9, "projeAd:text? ozelAnahtarYolu:text?", "", false},
    {"git_izlenen_ara", G, 9, "baglanti:text? aranan:text tipFiltre:text? ownerFiltre:text?", "", false},
    {"git_izlenen_ekle", R, 9, "projeAd:text owner:text tip:text ad:text", "", false},
    {"git_izlenen_kaldir", G, 9, "projeAd:text owner:text tip:text ad:text", "", false},
    {"git_izlenen_listesi", G, 9, "projeAd:text", "", false},
    {"git_izlenen_senkronla_tek", R, 9, "projeAd:text owner:text tip:text ad:text", "", false},
    {"git_kimlik_ayarla", R, 9, "projeAd:text ad:text eposta:text", "", false},
    {"git_klasor_ac", R, 9, "projeAd:text", "", false},
    {"git_klasor_listele", R, 9, "projeAd:text yol:text", "", false},
    {"git_klasor_sec", R, 9, "", "", false},
    {"git_proje_listesi", G, 9, "", "", false},
    {"git_proje_olustur", R, 9, "proje:git::GitProje klasorOnay:bool?", "", false},
    {"git_proje_senkronla", R, 9, "projeAd:text", "", false},
    {"git_proje_sil", G, 9, "ad:text", "", false},
    {"git_pull", R, 9, "projeAd:text", "", false},
    {"git_push", R, 9, "projeAd:text", "", false},
    {"git_stage", R, 9, "projeAd:text yollar:[text]", "", false},
    {"git_tum_dosyalar", R, 9, "projeAd:text", "", false},
    {"git_unstage", R, 9, "projeAd:text yollar:[text]", "", false},
    // 10: DBA tools
    {"bekleme_teshisi", R, 10, "baglanti:text sid:int", "", false},
    {"dba_addm_rapor", R, 10, "baglanti:text baslangicSnap:int bitisSnap:int", "", false},
    {"dba_alert_log", R, 10, "baglanti:text arama:text satir:int", "", false},
    {"dba_audit", R, 10, "baglanti:text arama:text satir:int", "", false},
    {"dba_awr_rapor", R, 10, "baglanti:text baslangicSnap:int bitisSnap:int bicim:text?", "", false},
    {"dba_awr_snapshotlar", R, 10, "baglanti:text", "", false},
    {"dba_bagimlilik", R, 10, "baglanti:text owner:text ad:text", "", false},
    {"dba_geri_getir", R, 10, "baglanti:text owner:text obje:text bin:text? yeniAd:text?", "", false},
    {"dba_job_calismalari", R, 10, "baglanti:text owner:text job:text", "", false},
    {"dba_job_degistir", R, 10, "baglanti:text owner:text job:text etkin:bool", "", false},
    {"dba_joblar", R, 10, "baglanti:text", "", false},
    {"dba_kilitler", R, 10, "baglanti:text", "", false},
    {"dba_kill", R, 10, "baglanti:text sid:int serial:int hemen:bool", "", false},
    {"dba_kullanicilar", R, 10, "baglanti:text", "", false},
    {"dba_longops", R, 10, "baglanti:text sid:int", "", false},
    {"dba_oturum_detay", R, 10, "baglanti:text sid:int", "", false},
    {"dba_oturumlar", R, 10, "baglanti:text yalnizAktif:bool", "", false},
    {"dba_ozet", R, 10, "baglanti:text", "", false},
    {"dba_rapor_calistir", R, 10, "baglanti:text sql:text", "", false},
    {"dba_recyclebin", R, 10, "baglanti:text", "", false},
    {"dba_redo_undo_temp", R, 10, "baglanti:text", "", false},
    {"dba_resource_manager", R, 10, "baglanti:text", "", false},
    {"dba_rman", R, 10, "baglanti:text", "", false},
    {"dba_tablespace", R, 10, "baglanti:text", "Indeks", false},
    {"oturum_sid_bul", R, 10, "baglanti:text oturum:text", "", false},
    {"tablo_olcu", R, 10, "baglanti:text owner:text tablo:text", "", false},
    {"uzun_is_baslat", R, 10, "baglanti:text sql:text enFazla:uint?", "", false},
    {"uzun_is_denetle", R, 10, "id:int", "", false},
    {"uzun_is_iptal", R, 10, "id:int", "", false},
    {"uzun_is_sil", R, 10, "id:int", "", false},
    {"uzun_is_sonuc", R, 10, "id:int", "", false},
    {"uzun_isler", R, 10, "", "", false},
    // 11: Monitoring and performance analysis
    {"gercek_plan", R, 11, "baglanti:text sqlParcasi:text", "", false},
    {"izleme_baslat", R, 11, "baglanti:text aralikSn:uint? saklamaGun:int? boyutMb:int?", "", false},
    {"izleme_durdur", R, 11, "baglanti:text", "", false},
    {"izleme_durum", R, 11, "baglanti:text?", "", false},
    {"izleme_lisans", G, 11, "acik:bool", "", false},
    {"izleme_lisansli_sorgu", R, 11, "baglanti:text tur:text", "", false},
    {"izleme_ozet", R, 11, "baglanti:text dakika:int?", "", false},
    {"izleme_seri", R, 11, "baglanti:text dakika:int?", "", false},
    {"izleme_sql_metni", R, 11, "baglanti:text sqlIdler:[text]", "", false},
    {"izleme_temizle", R, 11, "baglanti:text?", "", false},
    {"izleme_top", R, 11, "baglanti:text bas:int son:int", "", false},
    {"plan_al", R, 11, "baglanti:text sql:text", "", false},
    {"profil_kos", R, 11, "baglanti:text blok:text", "", false},
    {"profil_yetenek", R, 11, "baglanti:text", "", false},
    {"sql_detay", R, 11, "baglanti:text sqlId:text", "", false},
    {"sql_havuzda_ara", R, 11, "baglanti:text arama:text offset:int", "", false},
    {"tuning_kos", R, 11, "baglanti:text sql:text zamanLimitiSn:int?", "", false},
    {"tuning_yetenek", R, 11, "baglanti:text", "", false},
    {"ws_calisma_plani", R, 11, "baglanti:text ws:int sql:text?", "", false},
    // 12: PL/SQL debugger
    {"debug_adim", R, 12, "baglanti:text mod:text adlar:[text]?", "", false},
    {"debug_baslat", R, 12, "baglanti:text istek:debug::BaslatIstegi", "", false},
    {"debug_breakpoint_ekle", R, 12, "baglanti:text bp:debug::Breakpoint", "", false},
    {"debug_breakpoint_sil", R, 12, "baglanti:text no:int", "", false},
    {"debug_cikti", G, 12, "baglanti:text", "", false},
    {"debug_deger_ata", R, 12, "baglanti:text ad:text ifade:text cerceve:int?", "", false},
    {"debug_degerler", R, 12, "baglanti:text adlar:[text] cerceve:int?", "", false},
    {"debug_derlenenler", G, 12, "", "", false},
    {"debug_durdur", R, 12, "baglanti:text", "", false},
    {"debug_durum", G, 12, "baglanti:text", "", false},
    {"debug_geri_derle", R, 12, "baglanti:text birimler:[debug::DerlemeBirimi]", "", false},
    {"debug_hazirla", R, 12, "baglanti:text", "", false},
    {"debug_hazirlik_birak", R, 12, "baglanti:text", "", false},
    {"debug_hepsini_durdur", R, 12, "", "", false},
    {"debug_kosul_denetle", G, 12, "kosul:text", "", false},
    {"debug_yetenek", R, 12, "baglanti:text", "", false},
    {"debug_yigin", R, 12, "baglanti:text", "", false},
    // 13: Plugins, store and error reports
    {"eklenti_baglanti_onayla", R, 13, "id:text baglanti:text onay:bool", "", false},
    {"eklenti_baslat", R, 13, "id:text", "eklentiler::EklentilerDurum", false},
    {"eklenti_cagri", R, 13, "id:text metod:text params:json?", "eklentiler::EklentilerDurum", false},
    {"eklenti_durdur", G, 13, "id:text", "eklentiler::EklentilerDurum", false},
    {"eklenti_geribildirim_gonder", R, 13, "id:text govde:json", "", false},
    {"eklenti_kaldir", R, 13, "id:text", "eklentiler::EklentilerDurum", false},
    {"eklenti_listele", R, 13, "", "eklentiler::EklentilerDurum", false},
    {"eklenti_model_durumu", R, 13, "id:text dosyaAdi:text", "", false},
    {"eklenti_model_indir", R, 13, "id:text url:text dosyaAdi:text basliklar:{text}?", "", false},
    {"eklenti_model_indir_duraklat", G, 13, "id:text dosyaAdi:text", "", false},
    {"eklenti_onaylari_listele", R, 13, "", "", false},
    {"eklenti_tam_yetki_onayla", R, 13, "id:text", "", false},
    {"ekran_goruntusu", R, 13, "", "", true},
    {"hata_raporu_gonder", R, 13, "form:hata_raporu::Form parcalar:[hata_raporu::Parca]", "", false},
    {"hata_raporu_kaydet", R, 13, "form:hata_raporu::Form parcalar:[hata_raporu::Parca]", "", false},
    {"hata_raporu_topla", R, 13, "girdi:hata_raporu::ToplaGirdi", "", false},
    {"magaza_indir", R, 13, "id:text", "", false},
    {"magaza_katalog_getir", R, 13, "", "", false},
    {"magaza_klasorde_goster", R, 13, "id:text", "", false},
    {"magaza_kur", R, 13, "id:text", "", false},
};

bool tanimlayici_mi(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

bool kayit_adi_mi(std::string_view s) {
  auto i = s.find("::");
  if (i == std::string_view::npos) return false;
  while (i != std::string_view::npos) {
    if (!tanimlayici_mi(s.substr(0, i))) return false;
    s.remove_prefix(i + 2);
    i = s.find("::");
  }
  return tanimlayici_mi(s);
}

Sonuc<void> tek_tur(std::string_view t, Tur& tur, std::string& kayit) {
  if (t == "text") tur = Tur::Metin;
  else if (t == "int") tur = Tur::Tam;
  else if (t == "uint") tur = Tur::Dogal;
  else if (t == "real") tur = Tur::Gercel;
  else if (t == "bool") tur = Tur::Mantik;
  else if (t == "json") tur = Tur::Json;
  else if (t == "{text}") tur = Tur::NesneMetin;
  else if (kayit_adi_mi(t)) {
    tur = Tur::Kayit;
    kayit = std::string(t);
  } else {
    return hata(fmt::format("unknown type `{}`", t));
  }
  return {};
}

Sonuc<Arguman> arguman_oku(std::string_view parca) {
  auto iki = parca.find(':');
  if (iki == std::string_view::npos) return hata(fmt::format("`{}` has no type", parca));
  Arguman a;
  a.anahtar = std::string(parca.substr(0, iki));
  if (!tanimlayici_mi(a.anahtar)) return hata(fmt::format("`{}` is not a key", a.anahtar));
  std::string_view t = parca.substr(iki + 1);
  if (t.ends_with('?')) {
    a.secimli = true;
    t.remove_suffix(1);
  }
  if (t.size() > 2 && t.front() == '[' && t.back() == ']') {
    a.tur = Tur::Liste;
    auto r = tek_tur(t.substr(1, t.size() - 2), a.oge, a.kayit);
    if (!r) return hata(r.error());
    return a;
  }
  auto r = tek_tur(t, a.tur, a.kayit);
  if (!r) return hata(r.error());
  return a;
}

std::vector<std::string_view> bosluga_gore(std::string_view s) {
  std::vector<std::string_view> v;
  while (!s.empty()) {
    auto i = s.find(' ');
    if (i != 0) v.push_back(s.substr(0, i));
    if (i == std::string_view::npos) break;
    s.remove_prefix(i + 1);
  }
  return v;
}

std::string_view tek_tur_yazisi(Tur t, const std::string& kayit) {
  switch (t) {
    case Tur::Metin: return "text";
    case Tur::Tam: return "int";
    case Tur::Dogal: return "uint";
    case Tur::Gercel: return "real";
    case Tur::Mantik: return "bool";
    case Tur::Json: return "json";
    case Tur::NesneMetin: return "{text}";
    case Tur::Kayit: return kayit;
    case Tur::Liste: break;
  }
  return "?";
}

}  // namespace

Sonuc<Tablo> Tablo::olustur(std::span<const Satir> satirlar) {
  Tablo t;
  t.en_kisa_ = SIZE_MAX;
  for (const Satir& s : satirlar) {
    Komut k;
    k.ad = s.ad;
    k.calisir = s.calisir;
    k.alt_sistem = s.alt_sistem;
    k.pencere = s.pencere;
    k.sira = t.komutlar_.size();
    for (auto parca : bosluga_gore(s.argumanlar)) {
      auto a = arguman_oku(parca);
      if (!a) return hata(fmt::format("command table row {}: {}", k.ad, a.error()));
      for (const auto& onceki : k.argumanlar)
        if (onceki.anahtar == a->anahtar) return hata(fmt::format("command table row {}: key {} twice", k.ad, a->anahtar));
      k.argumanlar.push_back(std::move(*a));
    }
    for (auto d : bosluga_gore(s.durumlar)) k.durumlar.emplace_back(d);
    if (k.ad.empty()) return hata("command table: a row without a name");
    if (!t.dizin_.emplace(k.ad, k.sira).second) return hata(fmt::format("command table: {} twice", k.ad));
    t.en_kisa_ = std::min(t.en_kisa_, k.ad.size());
    t.en_uzun_ = std::max(t.en_uzun_, k.ad.size());
    t.komutlar_.push_back(std::move(k));
  }
  if (t.komutlar_.empty()) t.en_kisa_ = 0;
  return t;
}

const Komut* Tablo::bul(std::string_view ad) const {
  // Every name has a length within the table's range, so another length is unknown without a lookup.
  if (ad.size() < en_kisa_ || ad.size() > en_uzun_) return nullptr;
  auto it = dizin_.find(ad);
  return it == dizin_.end() ? nullptr : &komutlar_[it->second];
}

const Tablo& komut_tablosu() {
  static const Tablo t = [] {
    auto r = Tablo::olustur(SATIRLAR);
    if (!r) {
      // A fault of the source, caught by the router test before anything ships.
      std::fprintf(stderr, "%s\n", r.error().c_str());
      std::abort();
    }
    return std::move(*r);
  }();
  return t;
}

std::string tur_yazisi(const Arguman& a) {
  std::string s = a.tur == Tur::Liste ? fmt::format("[{}]", tek_tur_yazisi(a.oge, a.kayit))
                                      : std::string(tek_tur_yazisi(a.tur, a.kayit));
  if (a.secimli) s += '?';
  return s;
}

namespace {

std::string ts_tur(Tur t, const std::string& kayit) {
  if (t == Tur::Kayit) return fmt::format("{{ kayit: \"{}\" }}", kayit);
  return fmt::format("\"{}\"", tek_tur_yazisi(t, kayit));
}

void ts_komut(std::string& o, std::string_view anahtar, const Komut& k) {
  o += fmt::format("  {}: {{\n", anahtar);
  if (k.argumanlar.empty()) {
    o += "    arguman: [],\n";
  } else {
    o += "    arguman: [\n";
    for (const auto& a : k.argumanlar) {
      std::string tur = a.tur == Tur::Liste ? fmt::format("{{ liste: {} }}", ts_tur(a.oge, a.kayit)) : ts_tur(a.tur, a.kayit);
      o += fmt::format("      {{ anahtar: \"{}\", tur: {}, secimli: {} }},\n", a.anahtar, tur, a.secimli);
    }
    o += "    ],\n";
  }
  o += fmt::format("    calisir: \"{}\",\n", k.calisir == Calisir::Gui ? "gui" : "runtime");
  o += fmt::format("    altSistem: {},\n", k.alt_sistem);
  o += "  },\n";
}

}  // namespace

std::string ts_modulu(const Tablo& komutlar, const Tablo& kabuk_islemleri,
                      const std::function<bool(const Komut&)>& kabuk_izinli) {
  std::string o;
  o += R"TS(// Generated from the core's command table (src/komut/komut_tablosu.cpp) and shell operation table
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
)TS";
  for (const auto& k : komutlar.komutlar()) ts_komut(o, k.ad, k);
  o += R"TS(} as const satisfies Record<string, KomutTanimi>;

// The shell operations that the windows" capability grants (the rest are refused by the ACL).
export const KABUK_ISLEMLERI = {
)TS";
  for (const auto& k : kabuk_islemleri.komutlar())
    if (kabuk_izinli(k)) ts_komut(o, fmt::format("\"{}\"", k.ad), k);
  o += R"TS(} as const satisfies Record<string, KomutTanimi>;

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
)TS";
  return o;
}

}  // namespace komut
