#pragma once
// Keeping tracked objects' files in step with the database without the user asking: the batched last-DDL-time
// query (shared with the status detail), the poll cycle with its write-back of the three fields it owns, the
// polling thread, and the mirror of one object right after a compile or an index refresh.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "git/git.h"
#include "git/izlenen.h"
#include "git/kayit.h"
#include "ortak/sonuc.h"

namespace git {

// Keys of one query at most; an owner with this many keys or more is read by owner and type instead.
inline constexpr std::size_t DDL_PARCA = 400;

// Hashes a key, or the same three texts as views (a lookup then copies nothing).
struct DdlAnahtarOzeti {
  using is_transparent = void;
  std::size_t operator()(const std::tuple<std::string_view, std::string_view, std::string_view>& k) const noexcept;
  std::size_t operator()(const TrackedAnahtar& k) const noexcept {
    return (*this)(std::tuple<std::string_view, std::string_view, std::string_view>(std::get<0>(k), std::get<1>(k),
                                                                                     std::get<2>(k)));
  }
};
// (owner, type, name) → last DDL time "YYYY-MM-DD HH24:MI:SS". Looked up once per tracked object: a hash table,
// found by views (`ddl_zamani_bul`).
using DdlZamanlari = std::unordered_map<TrackedAnahtar, std::string, DdlAnahtarOzeti, std::equal_to<>>;
const std::string* ddl_zamani_bul(const DdlZamanlari& m, std::string_view owner, std::string_view tip,
                                  std::string_view ad);

struct DdlSahipGrubu {
  std::string owner;
  std::vector<std::string> tipler;  // distinct, in order of first appearance
};
struct DdlSorguPlani {
  std::vector<DdlSahipGrubu> gruplar;                  // in order of first appearance
  std::vector<std::vector<TrackedAnahtar>> parcalar;  // the other keys, in list order, DDL_PARCA at most each
};
DdlSorguPlani ddl_sorgu_plani(const std::vector<TrackedAnahtar>& anahtarlar);

// The keys of the enabled objects, in list order, owner and name as stored (the dictionary's spelling).
std::vector<TrackedAnahtar> ddl_anahtarlari(const std::vector<GitTrackedObject>& v);

// Every key's last DDL time that the database has, over the connection's "::git-poll" session (opened when
// missing; one exchange at a time per connection). The first failing query fails the whole call.
Sonuc<DdlZamanlari> last_ddl_time_toplu(kabuk::Uygulama& u, std::string_view baglanti,
                                        const std::vector<TrackedAnahtar>& anahtarlar);
// The same times by the keys' positions: each key's time, or none where the database has none.
Sonuc<std::vector<std::optional<std::string>>> last_ddl_time_sirali(kabuk::Uygulama& u, std::string_view baglanti,
                                                                    const std::vector<TrackedAnahtar>& anahtarlar);

// The content hash of the object's working file; nothing when it cannot be read.
std::optional<std::string> calisma_dosyasi_hash(const std::filesystem::path& klasor, const GitTrackedObject& t);

// Whether the object's file may take the database text of hash `d`: the repository's HEAD version `h` is one the
// program knows (or the same text), and the working file `w` holds no edit of the user's own.
bool db_metni_yazilabilir(const GitTrackedObject& t, const std::optional<std::string>& h, std::string_view d,
                          const std::optional<std::string>& w);

// One poll cycle over the project's tracked objects, changed in place (`tracked` is the project's list). The
// objects to hand on, in list order; the first failure ends the cycle, the objects handled before it keep their
// new state in `tracked`.
Sonuc<std::vector<ObjeUclusu>> ddl_poll_tur_ic(kabuk::Uygulama& u, const GitProje& p,
                                               std::vector<GitTrackedObject>& tracked);
// Copies `last_ddl_time`, `son_bilinen_db_hash` and `bekleyen_db_hash` of the objects that differ from `onceki`
// into a fresh read of the registry. Nothing is written when none differs or the project is gone.
Sonuc<void> poll_geri_yaz(kabuk::Uygulama& u, std::string_view proje, const std::vector<GitTrackedObject>& onceki,
                          const std::vector<GitTrackedObject>& yeni);

// The polling thread's body: a cycle at once, then one every interval (re-read from the registry each time),
// until the flag is set, the project is gone or its interval is 0. An unreadable registry is logged and tried
// again after the last known interval.
void ddl_poll_dongu(kabuk::Uygulama& u, std::string proje, std::shared_ptr<std::atomic<bool>> dur,
                    std::uint32_t aralik_dk);

// The projects on connection `baglanti` that mirror automatically and track the object (owner and name without
// ASCII letter case, type exactly), in registry order.
std::vector<std::size_t> eslesen_tracked_projeler(const std::vector<GitProje>& v, std::string_view baglanti,
                                                  std::string_view owner, std::string_view tip, std::string_view ad);
// Mirrors the object's current source (cache first) into every matching project at once. Reports its failures
// to the timing log only.
void compile_sonrasi_kontrol_et(kabuk::Uygulama& u, const std::string& baglanti, const std::string& owner,
                                const std::string& tip, const std::string& ad);

}  // namespace git
