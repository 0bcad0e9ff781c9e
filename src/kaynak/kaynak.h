#pragma once
// Object sources for the editor and the Git mirror: the text of one stored object from the connection's local
// index when it holds it, else from the data dictionary (shaped into a runnable CREATE where the dictionary keeps
// no source) and written back; and go-to-definition candidates from the index alone.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ortak/sonuc.h"

struct Indeks;
namespace SQLite {
class Database;
}
namespace kabuk {
class Uygulama;
}
namespace komut {
class Kayit;
}

namespace kaynak {

// Lines of one unit the dictionary query accepts; one more is asked for so that a longer unit is noticed
// instead of being cut (an edited and recompiled cut text would drop the rest of the unit).
inline constexpr std::int64_t EN_FAZLA_SATIR = 200000;
inline constexpr std::int64_t TAMPON = 5000;

struct KaynakSonucu {
  std::string icerik;
  std::string nereden;  // "cache" or "db"
  std::uint64_t sure_ms = 0;
};
// {icerik, nereden, sure_ms}
nlohmann::json json_yap(const KaynakSonucu& s);

// The fetch, blocking; run it on a worker thread (the commands run on the pool, the Git threads call it
// directly). `taze` skips the cache. Reaches the database through the connection's main session only.
Sonuc<KaynakSonucu> kaynak_getir_ic(kabuk::Uygulama& u, std::optional<std::string> baglanti, const std::string& owner,
                                    const std::string& tip, const std::string& obje, bool taze);
Sonuc<KaynakSonucu> kaynak_getir(kabuk::Uygulama& u, std::optional<std::string> baglanti, const std::string& owner,
                                 const std::string& tip, const std::string& obje);
Sonuc<KaynakSonucu> kaynak_getir_taze(kabuk::Uygulama& u, std::optional<std::string> baglanti,
                                      const std::string& owner, const std::string& tip, const std::string& obje);

// The local id of (owner, type, name); any failure is none.
std::optional<std::int64_t> obj_id_bul(SQLite::Database& db, std::string_view owner, std::string_view tip,
                                       std::string_view obje);

// Replaces the stored source of object `id` and its full-text entry in one transaction; on any error nothing
// is changed and the error is SQLite's text.
Sonuc<void> kaynak_yaz(SQLite::Database& db, std::int64_t id, std::string_view icerik);
// The same three statements inside a transaction the caller holds (and rolls back on an error).
Sonuc<void> kaynak_yaz_islemde(SQLite::Database& db, std::int64_t id, std::string_view icerik);

// The CACHE clause of a sequence from its CACHE_SIZE text.
std::string cache_ifadesi(std::string_view cache_size);

// The text built from a dictionary reply for that type (no database access; `satirlar` as the sidecar sent it).
Sonuc<std::string> icerik_kur(const std::string& owner, const std::string& tip, const std::string& obje,
                              const nlohmann::json& satirlar);
// The "sorgula" parameters of the dictionary read for that type, on session `ad`.
nlohmann::json sorgu_parametreleri(std::string_view ad, const std::string& owner, const std::string& tip,
                                   const std::string& obje);

// ---- go-to-definition ---------------------------------------------------------------------------------------

struct TanimAdayi {
  std::string owner;
  std::string tip;
  std::string ad;
  bool operator==(const TanimAdayi&) const = default;
};
// [{owner, tip, ad}, ...]
nlohmann::json json_yap(const std::vector<TanimAdayi>& v);

// Up to five objects of the (upper-case) name, best first; synonyms are never candidates.
Sonuc<std::vector<TanimAdayi>> adaylari_bul(SQLite::Database& db, std::string_view ad);
// The word normalised, then its candidates, following a synonym when no object carries the name.
Sonuc<std::vector<TanimAdayi>> tanim_bul(Indeks& ix, std::optional<std::string_view> baglanti,
                                         std::string_view kelime);

// Bodies of `kaynak_getir`, `kaynak_getir_taze` and `tanim_bul`.
void komutlari_kaydet(komut::Kayit& k);

}  // namespace kaynak
