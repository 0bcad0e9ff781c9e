#pragma once
// Regular expressions of the program: PCRE2 compiled with UTF and Unicode properties (\w, \d, \s, \b and case
// folding are Unicode-aware), JIT-compiled where the machine allows it, line feed as the only newline. Patterns the
// user wrote get a cap on the work of one search, so a pattern that backtracks without end stops with an error
// text instead of holding a worker thread. A compiled pattern is read-only and may be shared by threads.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ortak/sonuc.h"

namespace duzenli_ifade {

// The caps for user-written patterns. The step cap counts per starting position: far above what an ordinary
// pattern needs there, reached in a few milliseconds by one that backtracks without end. The memory cap bounds
// the backtracking store of one search (a single match of some hundred thousand characters through an
// alternation still fits).
inline constexpr std::uint32_t KULLANICI_ESLESME_SINIRI = 1'000'000;
inline constexpr std::uint32_t KULLANICI_BELLEK_SINIRI_KIB = 64 * 1024;

struct Secenek {
  bool cok_satir = false;  // "^" and "$" also match at line starts and ends
  // Caps on one search; 0 leaves PCRE2's own (generous) default. JIT-compiled code always has a 16 MiB stack.
  std::uint32_t eslesme_siniri = 0;
  std::uint32_t bellek_siniri_kib = 0;
  bool harf_duyarsiz = false;  // letters match regardless of case (Unicode case folding)
};

// Options for a pattern the user wrote.
inline constexpr Secenek kullanici(bool cok_satir = false, bool harf_duyarsiz = false) {
  return Secenek{cok_satir, KULLANICI_ESLESME_SINIRI, KULLANICI_BELLEK_SINIRI_KIB, harf_duyarsiz};
}

class Desen;
struct EslesmeKurucu;

// One match inside the text it was found in (the text must outlive it). Offsets are bytes.
class Eslesme {
 public:
  std::size_t baslangic() const { return araliklar_[0].first; }
  std::size_t bitis() const { return araliklar_[0].second; }
  // Group 0 is the whole match. A group that does not exist or took no part gives nothing.
  std::optional<std::string_view> grup_varsa(std::size_t no) const;
  std::string_view grup(std::size_t no) const { return grup_varsa(no).value_or(std::string_view{}); }
  // By name: the first group of that name that took part.
  std::optional<std::string_view> grup_varsa(std::string_view ad) const;

 private:
  friend struct EslesmeKurucu;
  std::string_view metin_;
  std::vector<std::pair<std::size_t, std::size_t>> araliklar_;  // npos for a group that took no part
  const std::vector<std::pair<std::string, std::size_t>>* adlar_ = nullptr;  // the pattern's named groups
};

class Desen {
 public:
  // An error text names PCRE2's reason and the character position in the pattern.
  static Sonuc<Desen> derle(std::string_view desen, Secenek secenek = {});
  // A pattern that matches `metin` itself, exactly and case-sensitively.
  static std::string kacir(std::string_view metin);

  Desen(Desen&&) noexcept;
  Desen& operator=(Desen&&) noexcept;
  ~Desen();

  // The first match that starts at or after byte `baslangic`. Fails for text that is not UTF-8 or a reached cap.
  Sonuc<std::optional<Eslesme>> ara(std::string_view metin, std::size_t baslangic = 0) const;
  // The match that starts exactly at byte `konum`, if one does. `denetli`: the caller vouches that the text is
  // UTF-8, so that many such searches of one long text do not each check all of it again.
  Sonuc<std::optional<Eslesme>> burada(std::string_view metin, std::size_t konum, bool denetli = false) const;
  // Every non-overlapping match, left to right. An empty match never repeats at the place of the one before.
  Sonuc<std::vector<Eslesme>> hepsi(std::string_view metin) const;
  // Every match replaced by the template (see `sablon_uygula`). On failure nothing of the text has changed.
  Sonuc<std::string> degistir(std::string_view metin, std::string_view sablon) const;
  // Every match replaced by what `yerine` makes of it.
  Sonuc<std::string> degistir_islev(std::string_view metin,
                                    const std::function<std::string(const Eslesme&)>& yerine) const;

  std::size_t grup_sayisi() const;  // capture groups, without group 0
  std::vector<std::size_t> grup_nolari(std::string_view ad) const;
  bool jit_mi() const;

  struct Ic;  // the compiled code and what was learnt of it; opaque outside the module

 private:
  explicit Desen(std::unique_ptr<Ic> ic);
  std::unique_ptr<Ic> ic_;
};

// A replacement template for one match: "$" followed by the longest run of ASCII letters, digits and "_", or
// "${...}", names a group by number (all digits) or by name, "$0" being the whole match; a group that does not
// exist or took no part gives nothing. "$$" is one "$"; a "$" that names nothing ("$-", "${" left open, "${}", a
// "$" at the end) stays as written.
std::string sablon_uygula(std::string_view sablon, const Eslesme& e);

}  // namespace duzenli_ifade
