#pragma once
// The command palette: every object of a connection's index kept in memory and ranked by name on each keystroke.
// The copy is loaded on first use and dropped whenever the index changes.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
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

// One object as the index holds it; what `PaletOnbellek::ekle` takes.
struct PaletKayit {
  std::int64_t id = 0;
  std::string owner;
  std::string name;
  std::string type;
  std::string status;
};

// In the order the load query returned the rows, until `on_eleme_kur` puts them in name length order (rows of one
// length keep that order, so equal names keep it, which is all the ranking's last key asks). Never changed once
// stored. Owners, types and statuses repeat across a million rows: each is kept once and rows hold its number;
// names live only in `adlar`, end to end, so that the scan of every keystroke reads one block of memory.
struct PaletOnbellek {
  struct Satir {
    std::int64_t id = 0;
    std::uint32_t owner = 0, type = 0, status = 0;
  };
  std::vector<Satir> satirlar;
  std::vector<std::string> metinler;  // the texts that rows refer to by number
  std::string adlar;
  std::vector<std::uint32_t> ad_sonlari;
  // One bit per byte value (modulo 64) a name holds: a token with a byte the name lacks cannot match it.
  std::vector<std::uint64_t> maskeler;

  void ayir(std::size_t satir, std::size_t ad_bayti);
  void ekle(std::int64_t id, std::string_view owner, std::string_view name, std::string_view type,
            std::string_view status);
  void ekle(const PaletKayit& k) { ekle(k.id, k.owner, k.name, k.type, k.status); }
  std::size_t boyut() const { return satirlar.size(); }
  std::string_view ad(std::size_t i) const {
    std::uint32_t bas = i == 0 ? 0 : ad_sonlari[i - 1];
    return std::string_view(adlar).substr(bas, ad_sonlari[i] - bas);
  }
  std::string_view owner(std::size_t i) const { return metinler[satirlar[i].owner]; }
  std::string_view tip(std::size_t i) const { return metinler[satirlar[i].type]; }
  std::string_view durum(std::size_t i) const { return metinler[satirlar[i].status]; }
  // The number of a text, or nothing when no row refers to it.
  std::optional<std::uint32_t> metin_no(std::string_view m) const;

  // The prefilter, built once every row is in (`on_eleme_kur`, which puts the rows in name length order): for the
  // first byte, the first two and the first three bytes (six bits of each) of a part (a name's start or what
  // follows an underscore) the rows having such a part, ascending. A token that must start a part is looked for
  // only among its key's rows, and a scan in list order stops as soon as no later (longer) name can enter the best
  // hits.
  std::vector<std::uint32_t> onek_baslari;  // ONEK_ANAHTARI + 1 bounds into `onek_satirlari`
  std::vector<std::uint32_t> onek_satirlari;
  static constexpr std::size_t ONEK_ANAHTARI = 256 + 65536 + (1u << 18);
  void on_eleme_kur();
  bool on_eleme_var() const { return on_eleme_kuruldu_; }
  // Rows among which are all whose parts start with the token (those with a part of the token's key), or
  // nothing without a prefilter.
  std::span<const std::uint32_t> onek_adaylari(std::string_view token) const;

 private:
  struct Ozet {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::uint32_t, Ozet, std::equal_to<>> numaralar_;
  // Each column's text in the row before: rows of one owner, type or status come in runs, and a run's texts are
  // compared, not hashed.
  std::uint32_t son_owner_ = UINT32_MAX, son_type_ = UINT32_MAX, son_status_ = UINT32_MAX;
  bool on_eleme_kuruldu_ = false;
  std::uint32_t numara(std::string_view m);
  std::uint32_t numara(std::string_view m, std::uint32_t& son);
};

namespace palet {
struct Isabet {
  std::size_t sira;  // position in the cached list
  int skor;
};
}  // namespace palet

// A recent search of an index key: every hit's list position (ascending, or none when the search stopped before it
// saw them all), for a later keystroke to narrow, and
// its answer, for the same text typed again (taking keys back gives texts typed a moment ago).
struct PaletOnceki {
  std::shared_ptr<const PaletOnbellek> liste;
  std::optional<std::string> tip;
  std::vector<std::string> parcalar;
  std::shared_ptr<const std::vector<std::uint32_t>> siralar;
  std::vector<palet::Isabet> ilkler;
};

// Index key → the complete list of that index at load time. Lock order: this before `Indeks`.
struct Palet {
  // Each search is newer than the one still scanning: that one stops and answers `palet::IPTAL`.
  std::atomic<std::uint64_t> nesil{0};
  std::mutex kilit;
  std::map<std::string, std::shared_ptr<PaletOnbellek>> baglantilar;
  // Newest first; `palet::GECMIS` searches at most, fewer when their hits pass `palet::GECMIS_SIRA` positions.
  std::map<std::string, std::deque<PaletOnceki>> onceki;
};

namespace palet {

inline constexpr std::size_t EN_FAZLA = 50;
inline constexpr std::size_t GECMIS = 16;
inline constexpr std::size_t GECMIS_SIRA = 4u << 20;
// The answer of a search that a newer one stopped.
inline constexpr std::string_view IPTAL = "palet-ara-iptal";

// The text typed → upper-case tokens split at white space (none for a blank text).
std::vector<std::string> parcala(std::string_view aranan);

// 0: one token that starts the name; 1: one token that starts a later part (parts are the pieces between
// underscores); 2: two or more tokens, each starting some part; 3: one token whose bytes occur in the name in
// order. Nothing when the name does not match.
std::optional<int> skor(std::string_view ad, std::span<const std::string> parcalar);

// The best `en_fazla` hits by score, then name length in bytes, then name bytes; equal hits keep list order.
// With `adaylar` (list positions, ascending) only those are scored; `tumu` receives every hit's position.
std::vector<Isabet> sirala(const PaletOnbellek& o, std::span<const std::string> parcalar,
                           std::optional<std::string_view> tip, std::size_t en_fazla = EN_FAZLA,
                           const std::vector<std::uint32_t>* adaylar = nullptr,
                           std::vector<std::uint32_t>* tumu = nullptr);
// The same, stopping (nothing) as soon as `dur` says so; it is asked every few thousand rows.
std::optional<std::vector<Isabet>> sirala_durdurulur(const PaletOnbellek& o, std::span<const std::string> parcalar,
                                                     std::optional<std::string_view> tip, std::size_t en_fazla,
                                                     const std::vector<std::uint32_t>* adaylar,
                                                     std::vector<std::uint32_t>* tumu,
                                                     const std::function<bool()>& dur);

// The same answer from the list's prefilter (which it must have): only the rows a hit can be among are scored,
// in name length order, until no later row can enter the best hits. `tumu` receives every hit's position
// (ascending) when the search had to see them all, else nothing.
std::optional<std::vector<Isabet>> on_elemeli_sirala(const PaletOnbellek& o, std::span<const std::string> parcalar,
                                                     std::optional<std::string_view> tip, std::size_t en_fazla,
                                                     std::optional<std::vector<std::uint32_t>>* tumu,
                                                     const std::function<bool()>& dur);

// Whether every name that matches `yeni` matches `eski` too: the same tokens with the last one extended and maybe
// more after it (what typing on at the end of the text gives).
bool daraltir(std::span<const std::string> eski, std::span<const std::string> yeni);
// The same question answered wider, from what a match is: one token matches a name exactly when its bytes occur
// in the name in order, and each of two or more tokens starts a part. So every name matching `yeni` matches
// `eski` when `eski` is one token whose bytes occur in order in one of `yeni`'s tokens, or two or more tokens each
// starting one of `yeni`'s (two or more) tokens. Covers texts changed in the middle or taken back as well as texts
// typed on.
bool kapsar(std::span<const std::string> eski, std::span<const std::string> yeni);

// The cached list of a connection, loaded from its index when missing (timed as "palet_onbellek"); a copy with the
// prefilter replaces it once built in the background (timed as "palet_on_eleme").
Sonuc<std::shared_ptr<const PaletOnbellek>> onbellek(kabuk::Uygulama& u, Palet& p, Indeks& d,
                                                     std::optional<std::string_view> baglanti);

// Command `palet_ara`: at most 50 rows {id, owner, tip, ad, durum, skor}, best first. Runs off the GUI thread;
// a newer call stops this one (`IPTAL`).
Sonuc<nlohmann::json> palet_ara(kabuk::Uygulama& u, Palet& p, Indeks& d, std::optional<std::string_view> baglanti,
                                std::string_view aranan, std::optional<std::string_view> tip);

// Forgets the list of an index key (and its last search), so the next search loads it again.
void dusur(Palet& p, const std::string& anahtar);

// Body of `palet_ara`.
void komutlari_kaydet(komut::Kayit& k);

}  // namespace palet
