#pragma once
// The object index: one local SQLite file per connection mirroring its catalogue (objects, synonyms), a cache of
// object sources and one of table column lists. This module owns the file (name, place, settings, schema and its
// migrations), the registry of open connections, and the routines that read and rewrite single objects.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ortak/sonuc.h"
#include "ortak/veri_dizini.h"

namespace SQLite {
class Database;
}
namespace kabuk {
class Uygulama;
}
namespace komut {
class Kayit;
}

// The open object index of each connection, keyed by the index key (the connection name, trimmed). Users hold
// the lock for the whole of each read or write on a registered connection; entries are added or replaced, never
// removed. Lock order: `Palet` may be held while this is taken, never the reverse.
struct Indeks {
  std::mutex kilit;
  std::map<std::string, std::shared_ptr<SQLite::Database>> acik;
  // Moves on with every source search; a search whose number is no longer the newest stops (see kaynak_ara).
  std::atomic<std::uint64_t> kaynak_ara_nesli{0};
};

namespace indeks {

inline constexpr int SURUM = 5;
inline constexpr int MESGUL_MS = 5000;
// What readers get for a connection that was never synchronised.
inline constexpr std::string_view YOK = "indeks-yok";

// The connection name trimmed at both ends; no name gives "".
std::string indeks_anahtari(std::optional<std::string_view> ad);
// "indeks.db" for a blank name, else "indeks-{}.db" with every character that is not a Unicode letter or number
// or '-' replaced by '_'.
inline std::string dosya_adi(std::string_view baglanti) { return veri_dizini::indeks_dosya_adi(baglanti); }
// The index file's path in the data folder, which is created first (its failure is the system's text).
Sonuc<std::filesystem::path> indeks_dosyasi(kabuk::Uygulama& u, std::string_view baglanti);

// Opens (creating when missing) and migrates to the current version; the error is SQLite's message.
Sonuc<std::shared_ptr<SQLite::Database>> ac(const std::filesystem::path& yol);
// PRAGMA user_version of an open connection.
Sonuc<int> surum(SQLite::Database& db);

// Opens and registers the index of an existing file for readers; returns its key, "indeks-yok" when no file.
Sonuc<std::string> indeks_hazirla_ic(kabuk::Uygulama& u, Indeks& d, std::optional<std::string_view> ad);

// Runs `is` on the connection registered under the key, holding the state's lock throughout. Nothing registered
// is "indeks-yok".
template <class T>
Sonuc<T> kayitlida(Indeks& d, const std::string& anahtar, const std::function<Sonuc<T>(SQLite::Database&)>& is) {
  std::lock_guard l(d.kilit);
  auto it = d.acik.find(anahtar);
  if (it == d.acik.end() || !it->second) return hata(std::string(YOK));
  return is(*it->second);
}

struct Istatistik {
  std::int64_t obje = 0;
  std::int64_t kaynak = 0;
  std::int64_t kaynak_satiri = 0;  // each source counts its line feeds plus one
};
Sonuc<Istatistik> istatistik(SQLite::Database& db);

// Command `indeks_istatistik`: the text {"obje":N,"kaynakliPaket":M}, or {"obje":0} when there is no file.
Sonuc<std::string> indeks_istatistik(kabuk::Uygulama& u, std::optional<std::string_view> baglanti);

// Fills an empty default index with generated objects (the synthetic generator, supplied by its module).
using Uretici = std::function<Sonuc<void>(SQLite::Database&)>;
// The generator `indeks_hazirla` uses for the default index; empty until the generator's module provides one.
Uretici varsayilan_uretici(kabuk::Uygulama& u);
// Command `indeks_hazirla`: registers an existing index and answers {"obje":N} as text; for the empty key a
// missing or empty file is first filled by `uret` (when given).
Sonuc<std::string> indeks_hazirla(kabuk::Uygulama& u, Indeks& d, std::optional<std::string_view> baglanti,
                                  const Uretici& uret);

// ---- single objects ----------------------------------------------------------------------------------------

// One object of an owner and name as the database reports it now.
struct GuncelObje {
  std::string tip;
  std::string durum;
  std::string ldt;  // 'YYYY-MM-DD HH24:MI:SS', or empty
  std::int64_t obj_id = 0;
};

// Replaces every row of (owner, name) by `guncel` in one transaction; their cached sources and the name's column
// cache go. A failure leaves the index unchanged.
Sonuc<void> obje_tazele(SQLite::Database& db, std::string_view owner, std::string_view ad,
                        const std::vector<GuncelObje>& guncel);

struct TabloYeri {
  std::string owner;
  std::string ad;
  std::string ddl_zamani;
  bool operator==(const TabloYeri&) const = default;
};
// A table, view or materialized view by name, directly or through a synonym (private before public). With an
// owner the answer is never absent: what is not found comes back as given with an empty DDL time.
std::optional<TabloYeri> tablo_coz(SQLite::Database& db, std::optional<std::string_view> owner, std::string_view ad);

// The column list cached for a table at that DDL time; any failure reads as no entry.
std::optional<std::string> kolon_cache_oku(SQLite::Database& db, std::string_view owner, std::string_view tablo,
                                           std::string_view ddl_zamani);
Sonuc<void> kolon_cache_yaz(SQLite::Database& db, std::string_view owner, std::string_view tablo,
                            std::string_view ddl_zamani, std::string_view veri);

// Bodies of `indeks_istatistik` and `indeks_hazirla`.
void komutlari_kaydet(komut::Kayit& k);

}  // namespace indeks
