#pragma once
// The error report: the parts gathered from the system, the logs and the front end's context, masked; the ZIP
// archive built from the parts the user kept; its upload to the vendor's report service or its save to a file.
//
// Every text that leaves through here passes the masking of `maske` (the logs' rules; JSON parts by their
// structure) once: at collection, or in the archive for a part the collection did not give out as it comes back
// (edited or forged by a page).
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "ortak/sonuc.h"

namespace kabuk {
class Uygulama;
}
namespace komut {
class Kayit;
}

namespace hata_raporu {

using json = nlohmann::json;

inline constexpr std::uint64_t KUYRUK_SINIRI = 3'145'728;       // bytes of a log's tail
inline constexpr std::size_t MESAJ_SINIRI = 2000;               // newest messages kept
inline constexpr std::uint64_t GONDERME_SINIRI = 10'485'760;    // largest archive the upload sends
inline constexpr std::size_t DOSYA_ADI_SINIRI = 48;             // characters of a worksheet's file name
inline constexpr std::string_view ADRES_YOLU = "/api/hata";
inline constexpr std::size_t YANIT_SINIRI = 1'048'576;          // bytes of the server's answer read
inline constexpr std::string_view DESTEKLENMIYOR = "desteklenmiyor";

// Error texts: keys of the front end's text table; a rejection carries the server's reason after U+001F.
inline constexpr std::string_view BASLIK_ZORUNLU = "hatarapor.hata.baslik-zorunlu";
inline constexpr std::string_view EK_BOZUK = "hatarapor.hata.ek-bozuk";
inline constexpr std::string_view EK_ADI = "hatarapor.hata.ek-adi";  // U+001F, then the name refused
inline constexpr std::string_view COK_BUYUK = "hatarapor.hata.cok-buyuk";
inline constexpr std::string_view HIZ_SINIRI = "hatarapor.hata.hiz-siniri";
inline constexpr std::string_view REDDEDILDI = "hatarapor.hata.reddedildi";
inline constexpr std::string_view ULASILAMADI = "hatarapor.hata.ulasilamadi";
// A redirect of the upload: to another origin (U+001F, the origin), or one that would drop the report (U+001F,
// the status).
inline constexpr std::string_view BASKA_ADRES = "hatarapor.hata.baska-adres";
inline constexpr std::string_view YONLENDIRILDI = "hatarapor.hata.yonlendirildi";
inline constexpr int AZAMI_YONLENDIRME = 10;

// ---- records ----------------------------------------------------------------------------------------------------

struct WsGirdi {
  std::optional<std::string> baglanti;
  std::string baslik;
  std::string icerik;
};

// What the front end hands the collection; every key may be missing.
struct ToplaGirdi {
  std::vector<WsGirdi> worksheetler;
  std::vector<std::string> mesajlar;
  std::optional<std::string> baglam;
  json baglanti;  // null: none
  std::optional<std::string> ekran;
  std::vector<std::string> js_hatalari;
  json arayuz;  // null: none
};

// One part of a report. `tur` is "metin" or "png"; `boyut` the masked text's UTF-8 bytes or the decoded PNG's.
struct Parca {
  std::string kimlik;
  std::string ad;
  std::string tur;
  std::string icerik;
  std::uint64_t boyut = 0;
  bool operator==(const Parca&) const = default;
};

// The user's form; only `baslik` must be present.
struct Form {
  std::string baslik;
  std::string aciklama;
  std::string adimlar;
  std::string beklenen;
  std::string gerceklesen;
  std::string onem;
  std::string e_posta;
};

// Readers with the strict JSON reader's texts ("missing field `ad`").
Sonuc<ToplaGirdi> topla_girdi_oku(const json& j);
Sonuc<Parca> parca_oku(const json& j);
Sonuc<Form> form_oku(const json& j);
json parca_json(const Parca& p);

// ---- collection -------------------------------------------------------------------------------------------------

// {surum, platform, mimari, os_surum, zaman} of the running build and system.
json sistem_bilgisi();

// The file-name form of a worksheet title.
std::string dosya_adi(std::string_view baslik);

Parca metin_parca(std::string kimlik, std::string ad, std::string_view metin);
// The value as `maske::rapor_json` prints it.
Parca json_parca(std::string kimlik, std::string ad, const json& deger);

// The last 3 MiB of a log file as text, its cut-off first line dropped; nothing when the file cannot be read.
std::optional<std::string> log_kuyrugu(const std::filesystem::path& dosya);

// A screenshot given as a data URL or bare base64: its trimmed base64 and decoded size, when it is a PNG.
struct Ekran {
  std::string base64;
  std::uint64_t boyut = 0;
};
std::optional<Ekran> ekran_coz(std::string_view metin);

std::vector<Parca> topla_ic(const std::optional<std::filesystem::path>& log_dizini, const json& sistem,
                            const ToplaGirdi& girdi);

// ---- archive and upload -----------------------------------------------------------------------------------------

// The archive: "rapor.json" first, then one entry per part (empty, reserved and repeated names skipped; a name
// that is not a plain relative one refuses the archive), all raw DEFLATE at level 6 stamped with `an` (local time).
Sonuc<std::string> zip_uret(const Form& form, const std::vector<Parca>& parcalar, const std::tm& an);
Sonuc<std::string> zip_uret(const Form& form, const std::vector<Parca>& parcalar);

// The upload's request body.
json govde(const Form& form, const json& sistem, std::string_view zip);

// Where a redirect's Location leads from the address that answered it.
std::string yonlendirme_adresi(std::string_view simdiki, std::string_view yer);

// The server's answer as a report number (a positive integer) or an error text.
Sonuc<std::int64_t> yanit_coz(long durum, std::string_view metin);

// Posts the body to "{taban}/api/hata/gonder" and reads the answer. Redirects are followed only to the same
// origin and only when they keep the POST (307, 308), at most 10.
Sonuc<std::int64_t> gonder_ic(std::string_view taban, const json& govde);

// "tallowbracken-hata-%Y%m%d-%H%M.zip".
std::string onerilen_ad(const std::tm& an);

// The commands.
Sonuc<json> hata_raporu_topla(kabuk::Uygulama& u, const ToplaGirdi& girdi);
Sonuc<json> hata_raporu_kaydet(kabuk::Uygulama& u, const Form& form, const std::vector<Parca>& parcalar);
Sonuc<json> hata_raporu_gonder(kabuk::Uygulama& u, const Form& form, const std::vector<Parca>& parcalar);

void komutlari_kaydet(komut::Kayit& k);

}  // namespace hata_raporu
