#pragma once
// The export window's side of the core: the current run and the window's opening request, starting, pausing and
// cancelling a run, the scope counted from the local object index, the run history with its resume offer and
// deletion, profiles, one object's DDL preview and the files a run would overwrite.
// (`export` is a C++ keyword, hence the trailing underscore of the namespace.)
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "export/export_kosu.h"
#include "ortak/sonuc.h"
#include "ortak/veri_deposu.h"

namespace kabuk {
class Uygulama;
}
namespace SQLite {
class Database;
}
namespace komut {
class Kayit;
}
namespace duzenli_ifade {
class Desen;
}

namespace export_ {

using export_kosu::ExportAyarlari;
using export_kosu::Kapsam;
using export_kosu::SeciliObje;

// Short refusals the window turns into texts of its own (all but "kosu-degil").
inline constexpr std::string_view DIZIN_YOK = "dizin-yok";
inline constexpr std::string_view KOSU_SURUYOR = "kosu-suruyor";
inline constexpr std::string_view PLAN_BOS = "plan-bos";
inline constexpr std::string_view INDEKS_YOK = "indeks-yok";
inline constexpr std::string_view KOSU_DEGIL = "kosu-degil";

// ---- current run, window request ---------------------------------------------------------------------------

struct KosuKaydi {
  std::filesystem::path dizin;
  export_kosu::IlerlemeTutamaci ilerleme;
};

struct ExportDurum {
  std::mutex kilit;
  std::optional<KosuKaydi> kayit;  // the current run, or the last one after it ended
  // A start between its running check and its record: a second start is refused meanwhile.
  bool hazirlaniyor = false;
  // Run threads still going (they outlive the run's end by its timing line).
  unsigned iplik = 0;
  std::condition_variable iplik_bitti;
};

// The last opening request of the export window, as JSON text.
struct ExportPencereIstek {
  std::mutex kilit;
  std::optional<std::string> istek;
};

// Every sidecar call of the export window's work: 120 s each.
inline constexpr std::chrono::seconds CAGRI_SURESI{120};
std::shared_ptr<const std::function<Sonuc<nlohmann::json>(std::string_view, const nlohmann::json&)>> cagri_islevi(
    kabuk::Uygulama& u);
// Nothing but Unicode white space.
bool bos_mu(std::string_view s);

// ---- paths and settings of a run ---------------------------------------------------------------------------

// A leading "~/" becomes $HOME; anything else (a lone "~", "~user/", no HOME) stays as it is.
std::string dizin_genislet(std::string_view metin);
// The folder a new run writes into: `altKlasor` filled, or the base folder itself when it is blank. Not created.
std::filesystem::path yeni_kosu_dizini(std::string_view taban, const ExportAyarlari& ayarlar, std::string_view baglanti);
// The run log's settings when they read, else the given ones.
ExportAyarlari devam_ayarlari(const ExportAyarlari& ayarlar, const nlohmann::json& gunluk_ayarlari);

// ---- run control -------------------------------------------------------------------------------------------

// Checks, prepares and starts a run on a thread of its own; answers {"dizin"} once the thread runs.
Sonuc<nlohmann::ordered_json> export_baslat(kabuk::Uygulama& u, const std::string& baglanti,
                                           const nlohmann::json& ayarlar, const std::optional<std::string>& devam_dizini);
// The current run's progress snapshot, or null before the first start.
nlohmann::ordered_json export_durum(ExportDurum& d);
void export_duraklat(ExportDurum& d, bool durum);
void export_iptal(ExportDurum& d);
// Waits until no run thread is left (true) or the time is up.
bool iplikleri_bekle(ExportDurum& d, std::chrono::milliseconds en_fazla);

// A run's unfinished files are ".part" files in its folder and its category folders. While a run writes, a record
// in the data folder ("export-kosulari/{pid}-{n}", holding the run folder) names it; the run removes it when it
// ends. At start the ".part" files of every record whose process is gone (a kill) are removed, then the record.
inline constexpr std::string_view KOSU_KAYITLARI = "export-kosulari";
Sonuc<std::filesystem::path> kosu_kaydi_ac(kabuk::Uygulama& u, const std::filesystem::path& kosu_dizini);
void kosu_kaydi_kapat(const std::filesystem::path& kayit);
// The number of ".part" files removed.
std::size_t yarim_kosulari_temizle(kabuk::Uygulama& u);

// ---- scope from the object index ---------------------------------------------------------------------------

// Its own connection to the connection's index file; "indeks-yok" when there is no file.
Sonuc<std::shared_ptr<SQLite::Database>> indeks_ac(kabuk::Uygulama& u, std::string_view baglanti);

struct LikeParca {
  enum class Tur { Metin, Hepsi, Tek };  // a literal run, "%", "_"
  Tur tur = Tur::Metin;
  std::u32string metin;  // upper-cased
  bool operator==(const LikeParca&) const = default;
};

// Upper case by Unicode's full, locale-independent mapping ("ß" → "SS"), as characters. Ill-formed UTF-8
// becomes U+FFFD.
std::u32string buyuk_harfler(std::string_view metin);

// Whether the pieces match the whole sequence, in time proportional to text length × pattern length at worst.
bool like_eslesir(const std::vector<LikeParca>& parcalar, std::u32string_view ad);

class Kalip {
 public:
  // "re:…" a caseless regular expression (unanchored search); anything else a LIKE pattern.
  static Sonuc<Kalip> derle(std::string_view parca);
  // A regular expression that reaches its work cap fails with "re: " and the reason.
  Sonuc<bool> eslesir(std::string_view ad) const;
  // The same with the name's upper-case characters already at hand (LIKE patterns use them).
  Sonuc<bool> eslesir(std::string_view ad, std::u32string_view buyuk) const;
  bool like_mi() const { return !desen_; }
  const std::vector<LikeParca>& parcalar() const { return parcalar_; }

 private:
  std::shared_ptr<const duzenli_ifade::Desen> desen_;
  std::vector<LikeParca> parcalar_;
  std::u32string duz_;  // the pieces as one sequence, "%" and "_" as values outside Unicode
};

// A comma list: pieces trimmed, blanks dropped, the first pattern that does not compile fails the list.
Sonuc<std::vector<Kalip>> kaliplari_derle(std::string_view metin);

// The user's type name of an index type ("SCHEDULE" → "JOB", "DATABASE LINK" → "DB LINK"), or "".
std::string_view ui_tipi(std::string_view tip);

struct SayimGrubu {
  std::string owner;
  std::string tip;
  std::uint64_t adet = 0;
  std::uint64_t invalid = 0;
  bool operator==(const SayimGrubu&) const = default;
};

struct SayimSonucu {
  std::uint64_t toplam = 0;
  std::uint64_t invalid = 0;
  std::vector<SayimGrubu> gruplar;
  std::vector<SeciliObje> ornekler;
  double sureMs = 0;
};
nlohmann::ordered_json json_degeri(const SayimSonucu& s);

struct Sema {
  std::string owner;
  std::uint64_t adet = 0;
  bool operator==(const Sema&) const = default;
};

Sonuc<SayimSonucu> sayim(SQLite::Database& db, const Kapsam& kapsam, std::uint64_t ornek_siniri);
// The objects of a run: the count's whole sample.
Sonuc<std::vector<SeciliObje>> liste(SQLite::Database& db, const Kapsam& kapsam);
Sonuc<std::vector<Sema>> semalar(SQLite::Database& db);

inline constexpr std::uint64_t ORNEK_SINIRI = 300;
Sonuc<nlohmann::ordered_json> export_sayim(kabuk::Uygulama& u, const std::string& baglanti, const Kapsam& kapsam);
Sonuc<nlohmann::ordered_json> export_semalar(kabuk::Uygulama& u, const std::string& baglanti);

// ---- runs, resume, folders ---------------------------------------------------------------------------------

struct KosuOzeti {
  std::string dizin;
  std::string ad;
  std::string baglanti;
  std::string baslangic;
  std::optional<std::string> bitis;
  std::uint64_t toplam = 0;
  std::uint64_t biten = 0;
  std::uint64_t hatali = 0;
  std::uint64_t boyutBayt = 0;
  bool ayarVar = false;
  std::vector<export_kosu::GunlukHata> hatalar;  // the first 50
};
nlohmann::ordered_json json_degeri(const KosuOzeti& k);

struct DevamBilgisi {
  std::string dizin;
  std::uint64_t biten = 0;
  std::uint64_t toplam = 0;
  std::string baslangic;
  std::uint64_t hatali = 0;
};
nlohmann::ordered_json json_degeri(const DevamBilgisi& d);

// Bytes under the folder, links followed; a folder reached a second time (a link cycle) counts once.
std::uint64_t klasor_boyutu(const std::filesystem::path& klasor);

// Runs under the base folder (and the base folder itself when it is one), newest start first.
Sonuc<std::vector<KosuOzeti>> export_kosular(std::string_view dizin);
// The newest unfinished run with these settings for this connection, when resuming is on.
Sonuc<std::optional<DevamBilgisi>> export_devam_bilgisi(const std::string& baglanti, const nlohmann::json& ayarlar);
// The base folder's subfolders holding an unfinished run with this settings summary for this connection that
// finished at least one job, newest start first.
std::vector<std::pair<std::filesystem::path, export_kosu::Gunluk>> devam_ara(const std::filesystem::path& taban,
                                                                             std::string_view ozet,
                                                                             std::string_view baglanti);
// Deletes a run: the whole folder when everything in it is the run's, else only the run's own files.
Sonuc<void> export_kosu_sil(ExportDurum& d, std::string_view dizin);
Sonuc<std::optional<std::string>> export_dizin_sec(kabuk::Uygulama& u);
Sonuc<void> export_klasor_ac(kabuk::Uygulama& u, std::string_view yol);

// ---- profiles ----------------------------------------------------------------------------------------------

inline constexpr std::string_view PROFIL_DOSYASI = "export-profilleri.json";

struct Profil {
  std::string ad;
  std::optional<std::string> baglanti;
  std::string sonKullanim;
  nlohmann::json ayarlar;
  bool operator==(const Profil&) const = default;
};
Sonuc<Profil> profil_oku(const nlohmann::json& d);
nlohmann::ordered_json json_degeri(const Profil& p);
nlohmann::ordered_json json_degeri(const std::vector<Profil>& liste);

Sonuc<std::filesystem::path> profil_dosyasi(kabuk::Uygulama& u);
// A missing or unreadable file lists as empty.
std::vector<Profil> profilleri_oku(const std::filesystem::path& yol);
// A missing file is an empty list; one that does not read is an error naming it, so that it is never replaced.
Sonuc<std::vector<Profil>> profilleri_oku_yazmak_icin(const std::filesystem::path& yol);
// The profiles file's store: saving and removing a profile are each one change of it.
extern veri_deposu::Depo PROFIL_DEPOSU;
Sonuc<void> profilleri_yaz(const veri_deposu::Depo::Adim& adim, const std::filesystem::path& yol,
                           const std::vector<Profil>& liste);
Sonuc<std::vector<Profil>> profil_kaydet_ic(const std::filesystem::path& yol, Profil profil);
Sonuc<std::vector<Profil>> profil_sil_ic(const std::filesystem::path& yol, const std::string& ad);

// ---- preview and conflicts ---------------------------------------------------------------------------------

struct CakismaBilgisi {
  std::string dizin;
  std::uint64_t sayi = 0;
  std::vector<std::string> ornekler;
};
nlohmann::ordered_json json_degeri(const CakismaBilgisi& c);

inline constexpr std::size_t CAKISMA_ORNEGI = 5;

Sonuc<nlohmann::ordered_json> export_ddl_onizleme(kabuk::Uygulama& u, const std::string& baglanti,
                                                 const nlohmann::json& ayarlar);
Sonuc<CakismaBilgisi> export_cakisma(kabuk::Uygulama& u, const std::string& baglanti, const nlohmann::json& ayarlar);

// Every command of the export window but its opening (src/uygulama/export_pencere.cpp).
void komutlari_kaydet(komut::Kayit& k);

}  // namespace export_
