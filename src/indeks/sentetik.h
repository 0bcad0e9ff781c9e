#pragma once
// The synthetic index generator: an invented ERP-style object catalogue with package bodies, written into an
// object index without any database, so that the tree, the palette and the source search can be loaded and
// measured. The same seed and counts always give the same rows, ids included, in an empty index.
#include <cstdint>
#include <string>
#include <string_view>

#include "ortak/sonuc.h"

namespace SQLite {
class Database;
}
namespace kabuk {
class Uygulama;
}
namespace komut {
class Kayit;
}
struct Indeks;

namespace sentetik {

inline constexpr std::uint64_t VARSAYILAN_TOHUM = 2026;
inline constexpr std::uint64_t VARSAYILAN_OBJE = 200000;
inline constexpr std::uint64_t VARSAYILAN_KAYNAKLI = 20000;
// Packages that get a 50,000-line body, so the search and the editor meet large sources.
inline constexpr std::uint64_t DEV_PAKET = 5;

// xorshift64*; a zero seed would stay zero forever, so it is replaced.
class Uretec {
 public:
  explicit Uretec(std::uint64_t tohum) : s_(tohum == 0 ? 0x9E3779B97F4A7C15ull : tohum) {}
  std::uint64_t adim() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    return s_;
  }
  std::uint64_t cek() { return adim() * 0x2545F4914F6CDD1Dull; }
  std::uint64_t cek(std::uint64_t n) { return cek() % n; }

 private:
  std::uint64_t s_;
};

struct Sayilar {
  std::uint64_t kaynakli_paket = 0;
  std::uint64_t dev_paket = 0;
};

// Fills `db` (exclusive use during the call) in one transaction, then rebuilds both full-text indexes.
Sonuc<Sayilar> uret(SQLite::Database& db, std::uint64_t tohum, std::uint64_t obje, std::uint64_t kaynakli_paket);

// One package body as the generator writes it (lines joined by "\n", none after the last); exposed for tests.
std::string paket_govdesi(Uretec& r, std::string_view paket, std::uint64_t hedef_satir);

// Command `indeks_olustur`: rebuilds the default index file from scratch and answers the JSON text
// {"obje":..,"kaynakliPaket":..,"devPaket":..,"kaynakSatiri":..,"boyutMb":..,"sureMs":..}.
Sonuc<std::string> indeks_olustur(kabuk::Uygulama& u, Indeks& d, std::uint64_t tohum, std::uint64_t obje,
                                  std::uint64_t kaynakli_paket);

void komutlari_kaydet(komut::Kayit& k);

}  // namespace sentetik
