#pragma once
// The schema export engine's records and bookkeeping: the settings of a run, its plan of jobs, the progress
// handle shared by the run's threads, and the run log "_kosu.json" kept in the run folder.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "ortak/sonuc.h"

namespace export_kosu {

// Whether `s` is one of the names in `v`.
inline bool iceriyor(const std::vector<std::string>& v, std::string_view s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// The engine's wall clock, read for header comments and run log times; tests fix it so that two runs write the
// same bytes. An empty function restores the system clock.
std::time_t saat();
void saat_ayarla(std::function<std::time_t()> saat);

// ---- settings

struct SeciliObje {
  std::string owner;
  std::string ad;
  std::string tip;
  bool operator==(const SeciliObje&) const = default;
};

struct Kapsam {
  std::vector<std::string> semalar;
  std::vector<std::string> tipler;
  std::string dahil;
  std::string haric;
  bool sistemHaric = false;
  bool yalnizValid = false;
  std::vector<SeciliObje> seciliObjeler;
  bool operator==(const Kapsam&) const = default;
};

struct Kural {
  std::string tip;
  std::string bul;
  std::string degistir;
  std::string not_;  // JSON key "not"
  bool operator==(const Kural&) const = default;
};

struct DdlAyar {
  bool dahil = true;
  std::string drop = "yok";
  bool orReplace = true;
  std::string sonlandirici = ";";
  bool pretty = true;
  std::string semaAdi = "kaynak";
  std::string hedefSema;
  std::string uzunlukSemantigi = "kaynak";
  bool varsayilanlar = true;
  bool gorunmezSutunlar = true;
  bool storage = false;
  std::string tablespace = "kaynak";
  std::string tablespaceEsleme;
  bool segment = false;
  bool bolumleme = true;
  std::string constraintler = "ayri";
  bool fkSona = true;
  std::string indexler = "ayri";
  bool triggerlar = true;
  bool grantlar = true;
  bool yorumlar = true;
  std::string sequenceBaslangic = "guncel";
  bool istatistik = false;
  std::vector<Kural> kurallar;
  std::string dosyaBasi;
  std::string dosyaSonu;
  bool operator==(const DdlAyar&) const = default;
};

struct VeriAyar {
  bool dahil = true;
  std::vector<std::string> bicimler{"insert"};
  std::string insertTuru = "all";
  std::uint64_t commitSikligi = 1000;
  std::uint64_t satirLimiti = 0;
  std::string siralama = "pk";
  std::string whereFiltresi;
  std::string tarihBicimi = "to_date";
  std::string nullGosterimi = "bos";
  std::string ondalik = ".";
  std::string lob = "satir-ici";
  std::uint64_t lobSinirKb = 32;
  std::string csvAyirici = ",";
  bool csvBaslik = true;
  bool csvTirnak = false;
  bool csvBom = true;
  std::string xlsxDuzen = "obje-basina";
  bool xlsxTipli = true;
  std::string jsonBicimi = "dizi";
  bool operator==(const VeriAyar&) const = default;
};

struct CiktiAyar {
  std::string dizin;
  std::string altKlasor = "{baglanti}_{tarih}";
  std::string mevcutDosya = "sor";
  bool zip = false;
  std::string duzen = "tip-klasorleri";
  std::string adKalibi = "{sema}.{obje}.sql";
  bool bagimlilikSirasi = true;
  bool anaBetik = true;
  bool baslikYorumu = true;
  std::string kodlama = "UTF-8";
  std::string satirSonu = "LF";
  std::uint64_t bolmeMb = 10;
  std::uint64_t paralel = 4;
  std::uint64_t tampon = 5000;
  std::string hataOlursa = "devam";
  bool devamEt = true;
  std::string bitince = "klasor";
  bool operator==(const CiktiAyar&) const = default;
};

// The records are plain values: a copy is a deep copy, `{}` is the default record.
struct ExportAyarlari {
  Kapsam kapsam;
  DdlAyar ddl;
  VeriAyar veri;
  CiktiAyar cikti;
  bool operator==(const ExportAyarlari&) const = default;
};

// Reading from an already parsed JSON value (an object, or an array of the values in key order).
Sonuc<ExportAyarlari> ayarlar_oku(const nlohmann::json& d);
Sonuc<Kapsam> kapsam_oku(const nlohmann::json& d);
Sonuc<SeciliObje> secili_obje_oku(const nlohmann::json& d);

// Compact text with the keys in declared order: the bytes the settings fingerprint is taken of.
std::string kompakt(const ExportAyarlari& a);
std::string kompakt(const Kapsam& k);
std::string kompakt(const SeciliObje& o);
// The JSON value form; its objects keep their keys sorted.
nlohmann::json json_degeri(const ExportAyarlari& a);

// What a job does when its output file exists. Only "uzerine" overwrites and only "numarala" numbers; "sor"
// (which the export window should have replaced by an answer) and any unknown value skip, so that stored
// settings never destroy files nobody agreed to lose.
enum class MevcutDosya { Atla, Uzerine, Numarala };
MevcutDosya mevcut_dosya_kipi(std::string_view deger);

// ---- job plan

enum class Asama { Ddl, Constraint, Index, RefConstraint, Veri };
std::string_view asama_adi(Asama a);

struct Is {
  std::string owner;
  std::string ad;
  std::string tip;
  std::uint32_t kategori = 9;
  Asama asama = Asama::Ddl;
  bool operator==(const Is&) const = default;
};

// "owner.ad.tip.Asama", the job's name in the run log and the progress rows.
std::string is_anahtari(const Is& i);
// The category's folder: "01_sequences" .. "12_ref_constraints", every other number "13_data".
std::string_view kategori_klasoru(std::uint32_t kategori);
// The export's own spelling of an object type: the index's "DATABASE LINK" is "DB LINK", its scheduler objects
// "SCHEDULE" and "PROGRAM" are "JOB" (all fetched through PROCOBJ).
std::string_view export_tipi(std::string_view tip);
std::uint32_t tip_kategorisi(std::string_view tip);

std::vector<Is> plan_olustur(const std::vector<SeciliObje>& objeler, const ExportAyarlari& ayarlar);

// ---- progress handle

struct IsSatiri {
  std::string is;
  std::string obje;
  std::string asama;
  std::string durum;
  std::uint64_t satir = 0;
  std::uint64_t bayt = 0;
  std::uint64_t sureMs = 0;
  std::uint32_t oturum = 0;
  std::string not_;  // JSON key "not"
  std::uint64_t tahmini = 0;
  bool operator==(const IsSatiri&) const = default;
};

struct Ilerleme {
  std::uint64_t toplam = 0;
  std::uint64_t biten = 0;
  std::uint64_t hatali = 0;
  std::uint64_t atlanan = 0;
  std::uint64_t satir = 0;
  std::uint64_t bayt = 0;
  std::uint64_t sureMs = 0;
  bool bitti = false;
  bool iptal = false;
  std::string dizin;
  std::optional<std::string> hata;
  std::vector<IsSatiri> satirlar;
  std::uint64_t dosyaSayisi = 0;
  std::vector<std::string> notlar;
  bool duraklatildi = false;
};

nlohmann::ordered_json json_degeri(const IsSatiri& s);
nlohmann::ordered_json json_degeri(const Ilerleme& i);

inline constexpr std::size_t SATIR_SINIRI = 200;

struct IlerlemeIc {
  std::chrono::steady_clock::time_point baslangic_ani = std::chrono::steady_clock::now();
  std::mutex kilit;
  Ilerleme ilerleme;  // guarded by `kilit`; its satir, bayt, iptal and duraklatildi stay unused here
  std::atomic<std::uint64_t> satir_sayaci{0};
  std::atomic<std::uint64_t> biten_bayt{0};
  std::atomic<std::uint64_t> canli_bayt{0};
  std::atomic<bool> iptal{false};
  std::atomic<bool> duraklatildi{false};
};

// One run's shared progress: every copy points at the same state.
class IlerlemeTutamaci {
 public:
  static IlerlemeTutamaci yeni(std::uint64_t toplam, const std::filesystem::path& dizin);

  Ilerleme anlik() const;
  void bitir_hata(std::string hata);
  // The run driver's last step: ended, with the run's error (or none) and its duration.
  void bitir(std::optional<std::string> hata, std::uint64_t sure_ms);
  void satir_guncelle(IsSatiri satir);
  void is_canli(std::string_view is, std::uint64_t satir, std::uint64_t bayt, std::uint64_t tahmini);
  void is_canli_bitir(std::string_view is);
  void is_bitti(bool basarisiz, bool atlandi, std::uint64_t bayt, std::uint64_t dosya);
  void dosya_sayisi_ayarla(std::uint64_t sayi);
  void not_ekle(std::string not_);

  void iptal_et();
  void duraklat(bool evet);
  // Waits while paused and not cancelled, checking every 200 ms; true when the run is cancelled.
  bool bekle_iptal_mi() const;

  IlerlemeIc& ic() const { return *ic_; }

 private:
  explicit IlerlemeTutamaci(std::shared_ptr<IlerlemeIc> ic) : ic_(std::move(ic)) {}
  std::shared_ptr<IlerlemeIc> ic_;
};

// ---- run log

inline constexpr std::string_view GUNLUK_ADI = "_kosu.json";

struct GunlukHata {
  std::string is;
  std::string hata;
  bool operator==(const GunlukHata&) const = default;
};

struct Gunluk {
  std::string ayarOzeti;
  std::string baglanti;
  std::string baslangic;
  std::optional<std::string> bitis;
  std::uint64_t toplam = 0;
  std::vector<std::string> biten;
  std::vector<GunlukHata> hatalar;
  // Paths relative to the run folder; see `dosya_ekle` and `gunluk_dosyalari`.
  std::vector<std::string> dosyalar;
  nlohmann::json ayarlar;  // null when absent
  bool operator==(const Gunluk&) const = default;
};

// One error of the log as the log and the runs list write it: {"is", "hata"}.
nlohmann::ordered_json hata_json(const GunlukHata& h);
std::string gunluk_metni(const Gunluk& g);
Sonuc<void> gunluk_yaz(const std::filesystem::path& kosu_dizini, const Gunluk& g);
std::optional<Gunluk> gunluk_oku(const std::filesystem::path& kosu_dizini);

// Records a written file as a path relative to the run folder. A file outside the folder is not recorded
// (false): whatever the log lists may later be counted or deleted as part of the run.
bool dosya_ekle(Gunluk& g, const std::filesystem::path& kosu_dizini, const std::filesystem::path& dosya);
// A listed path as a full path, only when it is relative, free of "..", and resolves inside the run folder
// (links included); anything else, as from an edited or foreign log, gives nothing.
std::optional<std::filesystem::path> gunluk_dosya_yolu(const std::filesystem::path& kosu_dizini,
                                                      std::string_view listelenen);
// Every listed file that passes `gunluk_dosya_yolu`, in list order.
std::vector<std::filesystem::path> gunluk_dosyalari(const std::filesystem::path& kosu_dizini, const Gunluk& g);

// A finished job: its key joins `biten`, an open failure of the same key is dropped, its files inside the run
// folder are listed. True when the log is due to be written (every 25th finished job).
inline constexpr std::size_t GUNLUK_YAZMA_ARALIGI = 25;
bool is_bitti_kaydet(Gunluk& g, const std::filesystem::path& kosu_dizini, std::string anahtar,
                     const std::vector<std::filesystem::path>& dosyalar);
// A failed job: one open failure per key, the latest error text.
void is_hatasi_kaydet(Gunluk& g, std::string anahtar, std::string hata);

// FNV-1a 64 of the compact settings with dizin, altKlasor, bitince, paralel and tampon cleared; 16 hex digits.
std::string ayar_ozeti(const ExportAyarlari& a);

}  // namespace export_kosu
