#pragma once
// The updater: reads the signed feed, downloads the package with progress, checks its minisign signature against
// the configured key before anything is unpacked, unpacks it beside the installed folder and swaps the two by
// rename. No GTK, no window: the caller hands in the settings and a progress callback.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ortak/sonuc.h"

namespace guncelleyici {

inline constexpr std::string_view HEDEF = "linux";
inline constexpr std::string_view MIMARI = "x86_64";

struct Ayar {
  std::vector<std::string> adresler;  // with {{target}} and {{arch}} still in them
  std::string acik_anahtar;           // base64 of the two-line minisign public-key file
  // Plain HTTP only to 127.0.0.1 / localhost (the test host's loopback feed); everything else is HTTPS with the
  // certificate checked.
  bool yerel_http = false;
  std::string mevcut_surum;
};

struct Teklif {
  std::string surum;
  std::string notlar;
  std::string tarih;
  std::string url;
  std::string imza;  // base64 of the .minisig file
};

// "1.2.3" < "1.2.10"; a pre-release ("1.2.3-beta.1") is older than its release. Nothing for a text that is no
// semantic version.
std::optional<int> surum_karsilastir(std::string_view a, std::string_view b);

std::string adres_doldur(std::string_view sablon);

// The offer of the first address that answers with a feed; nothing when that feed's version is not newer; an
// error when no address answers with a feed.
Sonuc<std::optional<Teklif>> kontrol(const Ayar& ayar);
// The same from a feed text already read (the member "platforms" keyed "linux-x86_64").
Sonuc<std::optional<Teklif>> akistan_teklif(std::string_view akis_json, std::string_view mevcut_surum);

struct Ilerleme {
  enum class Tur { Basladi, Ilerledi, Bitti } tur;
  std::optional<std::uint64_t> toplam;  // Basladi: the announced size, if any
  std::uint64_t parca = 0;              // Ilerledi: bytes since the previous event
};
using IlerlemeBildir = std::function<void(const Ilerleme&)>;

// Fewer events for a window to draw: a progress event once a hundredth of the announced size has come in (without
// a size, at most every 100 ms); what arrives in between goes with the next one, the rest before "Finished", so
// the sum of the chunks stays exact.
IlerlemeBildir seyrelt(IlerlemeBildir hedef);

// The public key: its id and the Ed25519 key.
struct AcikAnahtar {
  unsigned char kimlik[8];
  unsigned char anahtar[32];
};
Sonuc<AcikAnahtar> acik_anahtar_coz(std::string_view base64_dosya);

// Checks `dosya` against the minisign signature file text (not base64): the key id, the global signature over the
// trusted comment and the signature over the file (pre-hashed "ED" or legacy "Ed"). The trusted comment, now known
// good.
Sonuc<std::string> imza_dogrula(const std::filesystem::path& dosya, std::string_view imza_metni,
                                const AcikAnahtar& anahtar);
// The trusted comment alone, checked against its global signature (no file needed).
Sonuc<std::string> imza_yorumu(std::string_view imza_metni, const AcikAnahtar& anahtar);

// A package is signed with the trusted comment "tallowbracken <version>".
inline constexpr std::string_view IMZA_ADI = "tallowbracken";
std::optional<std::string> imzali_surum(std::string_view yorum);
// The signed version must be the one the feed offers and newer than the running one.
Sonuc<void> surum_denetle(std::string_view yorum, std::string_view teklif_surum, std::string_view mevcut_surum);

// Unpacks a tar.gz into `hedef` (which must not exist yet). Refuses absolute paths, "..", links that lead out of
// the folder, hard links and special files; nothing partial is left behind on a refusal.
Sonuc<void> tar_gz_ac(const std::filesystem::path& arsiv, const std::filesystem::path& hedef);

// Replaces `kurulu` by `yeni` (a folder on the same file system) in one step: the two are exchanged by
// renameat2(RENAME_EXCHANGE), so a kill at any moment leaves one whole program in place; the old one, now at
// `yeni`, is removed. On a file system without the exchange the old folder is renamed aside to
// `<yeni's folder>/<name>.eski` and the new one takes its name; a failure puts the old one back, and a kill
// between the two renames is mended by `yarim_kalani_onar` at the next start. `yeniden_adlandir` and `degistir`
// stand in for rename(2) and the exchange in tests; an exchange answering EINVAL, ENOSYS or ENOTSUP means the
// file system has none.
using YenidenAdlandir = std::function<int(const std::filesystem::path&, const std::filesystem::path&)>;
Sonuc<void> klasor_degistir(const std::filesystem::path& kurulu, const std::filesystem::path& yeni,
                            const YenidenAdlandir& yeniden_adlandir = {}, const YenidenAdlandir& degistir = {});

// A new work folder beside `kurulu` (so the swap is a rename on one file system), named after this process.
Sonuc<std::filesystem::path> is_klasoru_olustur(const std::filesystem::path& kurulu);

// At start: what an install killed part-way left beside `kurulu`. When `kurulu` is missing and a work folder of a
// process that is gone holds the old program (`<name>.eski`), that goes back; then the work folders of processes
// that are gone are removed. A work folder of a running process is left alone.
Sonuc<void> yarim_kalani_onar(const std::filesystem::path& kurulu);

// Download, verify, unpack beside `kurulu`, swap. The installed folder is untouched unless all checks passed.
Sonuc<void> indir_ve_kur(const Ayar& ayar, const Teklif& teklif, const std::filesystem::path& kurulu,
                         const IlerlemeBildir& bildir);

}  // namespace guncelleyici
