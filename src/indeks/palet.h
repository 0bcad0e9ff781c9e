#pragma once
// The command palette: every object of a connection's index kept in memory and ranked by name on each keystroke.
// The copy is loaded on first use and dropped whenever the index changes.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ortak/sonuc.h"

namespace kabuk {
class Uygulama;
}
namespace komut {
class Kayit;
}
struct Indeks;

struct PaletKayit {
  std::int64_t id = 0;
  std::string owner;
  std::string name;
  std::string type;
  std::string status;
};

// In the order the load query returned the rows; never sorted. Never changed once stored.
struct PaletOnbellek {
  std::vector<PaletKayit> kayitlar;
  // The names once more, end to end, so that the scan of every keystroke reads one block of memory.
  std::string adlar;
  std::vector<std::uint32_t> ad_sonlari;

  void ekle(PaletKayit k) {
    adlar += k.name;
    ad_sonlari.push_back(static_cast<std::uint32_t>(adlar.size()));
    kayitlar.push_back(std::move(k));
  }
  std::string_view ad(std::size_t i) const {
    std::uint32_t bas = i == 0 ? 0 : ad_sonlari[i - 1];
    return std::string_view(adlar).substr(bas, ad_sonlari[i] - bas);
  }
};

// The last search of an index key: every hit's list position (ascending), for the next keystroke to narrow.
struct PaletOnceki {
  std::shared_ptr<const PaletOnbellek> liste;
  std::optional<std::string> tip;
  std::vector<std::string> parcalar;
  std::shared_ptr<const std::vector<std::uint32_t>> siralar;
};

// Index key → the complete list of that index at load time. Lock order: this before `Indeks`.
struct Palet {
  std::mutex kilit;
  std::map<std::string, std::shared_ptr<PaletOnbellek>> baglantilar;
  std::map<std::string, PaletOnceki> onceki;
};

namespace palet {

inline constexpr std::size_t EN_FAZLA = 50;

// The text typed → upper-case tokens split at white space (none for a blank text).
std::vector<std::string> parcala(std::string_view aranan);

// 0: one token that starts the name; 1: one token that starts a later part (parts are the pieces between
// underscores); 2: two or more tokens, each starting some part; 3: one token whose bytes occur in the name in
// order. Nothing when the name does not match.
std::optional<int> skor(std::string_view ad, std::span<const std::string> parcalar);

struct Isabet {
  std::size_t sira;  // position in the cached list
  int skor;
};
// The best `en_fazla` hits by score, then name length in bytes, then name bytes; equal hits keep list order.
// With `adaylar` (list positions, ascending) only those are scored; `tumu` receives every hit's position.
std::vector<Isabet> sirala(const PaletOnbellek& o, std::span<const std::string> parcalar,
                           std::optional<std::string_view> tip, std::size_t en_fazla = EN_FAZLA,
                           const std::vector<std::uint32_t>* adaylar = nullptr,
                           std::vector<std::uint32_t>* tumu = nullptr);

// Whether every name that matches `yeni` matches `eski` too: the same tokens with the last one extended and maybe
// more after it (what typing on at the end of the text gives).
bool daraltir(std::span<const std::string> eski, std::span<const std::string> yeni);

// The cached list of a connection, loaded from its index when missing (timed as "palet_onbellek").
Sonuc<std::shared_ptr<const PaletOnbellek>> onbellek(kabuk::Uygulama& u, Palet& p, Indeks& d,
                                                     std::optional<std::string_view> baglanti);

// Command `palet_ara`: at most 50 rows {id, owner, tip, ad, durum, skor}, best first.
Sonuc<nlohmann::json> palet_ara(kabuk::Uygulama& u, Palet& p, Indeks& d, std::optional<std::string_view> baglanti,
                                std::string_view aranan, std::optional<std::string_view> tip);

// Forgets the list of an index key (and its last search), so the next search loads it again.
void dusur(Palet& p, const std::string& anahtar);

// Body of `palet_ara`.
void komutlari_kaydet(komut::Kayit& k);

}  // namespace palet
