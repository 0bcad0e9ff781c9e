#pragma once
// For every enabled tracked object of a project: whether the database and the repository still agree with what
// the project last mirrored. The repository side comes from HEAD (a tree walk only when HEAD or the working tree
// moved), the database side from the batched last-DDL-time query and fresh sources of the objects whose time
// moved; what was learned is kept in the registry.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "git/kayit.h"
#include "ortak/sonuc.h"

struct git_repository;
struct git_tree;

namespace git {

enum class TrackedDurumu { Temiz, DbDegisti, RepoDegisti, Catisma };
std::string_view durum_metni(TrackedDurumu d);  // "temiz", "db_degisti", "repo_degisti", "catisma"

struct TrackedDurumDetay {
  std::string owner;
  std::string tip;
  std::string ad;
  std::string yol;
  TrackedDurumu durum = TrackedDurumu::Temiz;
  std::optional<std::string> db_kontrol_hata;
};
nlohmann::ordered_json durum_detay_json(const std::vector<TrackedDurumDetay>& v);

// path → content hash of every blob of the tree whose repository path is in `yollar`; only the folders on the
// way to those paths are entered.
std::map<std::string, std::string> head_icerik_hashlari(git_repository* depo, git_tree* agac,
                                                        const std::set<std::string>& yollar);

// The repository step: refreshes `son_bilinen_git_hash`, `head_hash_farkli` and `son_bilinen_head_oid` of the
// record; HEAD's hash of each tracked object (by position; none for disabled objects and files HEAD lacks).
Sonuc<std::vector<std::optional<std::string>>> tracked_durumlari_yerel(GitProje& p);

// A database observation: the time, and the hash either agreeing with what was written or waiting.
void db_gozlemini_isle(GitTrackedObject& t, const std::string& ddl_zamani, const std::string& hash);

// `git_durum_detay`: one row per enabled tracked object, in registry order.
Sonuc<std::vector<TrackedDurumDetay>> git_durum_detay_ic(kabuk::Uygulama& u, std::string_view proje);

}  // namespace git
