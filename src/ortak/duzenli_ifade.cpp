/*
 * Compiles patterns with PCRE2 and turns its raw offsets and error codes into match objects and
 * translated texts. A search sets up an `Arama`, which holds the match buffer and the caps; single
 * searches call it once, while `gez` drives it across a whole text for `hepsi` and the replacing
 * methods. `EslesmeKurucu` copies the offsets out, so a match survives the next search, yet it
 * still points into the searched text and into the pattern's name table and must not outlive
 * either.
 */
#include "ortak/duzenli_ifade.h"

#include <charconv>

// Must come before the include: the header needs the unit width, and 8 makes all lengths and
// offsets count bytes.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "ortak/dil.h"

namespace duzenli_ifade {

namespace {

constexpr std::size_t YOK = static_cast<std::size_t>(-1);

// The free function is part of the type, so no pointer has to be given one when it is made.
template <class T, void (*F)(T*)>
struct Silici {
  void operator()(T* p) const { F(p); }
};
using VeriPtr = std::unique_ptr<pcre2_match_data, Silici<pcre2_match_data, pcre2_match_data_free>>;
using BaglamPtr = std::unique_ptr<pcre2_match_context, Silici<pcre2_match_context, pcre2_match_context_free>>;
using YiginPtr = std::unique_ptr<pcre2_jit_stack, Silici<pcre2_jit_stack, pcre2_jit_stack_free>>;
using DerlemePtr = std::unique_ptr<pcre2_compile_context, Silici<pcre2_compile_context, pcre2_compile_context_free>>;

std::string pcre2_mesaji(int kod) {
  PCRE2_UCHAR tampon[256];
  int n = pcre2_get_error_message(kod, tampon, sizeof tampon);
  // Negative for a code PCRE2 does not know or a text too long for the buffer; the bare number
  // then stands in.
  if (n < 0) return std::to_string(kod);
  return std::string(reinterpret_cast<const char*>(tampon), static_cast<std::size_t>(n));
}

std::size_t karakter_sayisi(std::string_view s) {
  std::size_t n = 0;
  // Skips UTF-8 continuation bytes (10xxxxxx): "şa" has three bytes and counts as two.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// ASCII only and independent of the locale. `kacir` and `sablon_uygula` both rely on this set, so
// a change here alters escaping and template names alike.
bool ad_karakteri(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

struct Desen::Ic {
  pcre2_code* kod = nullptr;
  Secenek secenek;
  bool jit = false;
  std::size_t grup_sayisi = 0;
  // One name may appear with several numbers. Matches keep a pointer to this list; it survives a
  // move of the `Desen`, because the `Ic` itself stays where it is on the heap.
  std::vector<std::pair<std::string, std::size_t>> adlar;
  ~Ic() { pcre2_code_free(kod); }
};

// Declared ahead of `Arama`, which calls it, and outside the unnamed namespace, because the header
// names it as a friend of `Eslesme`.
struct EslesmeKurucu {
  static Eslesme kur(std::string_view metin, const pcre2_match_data* veri, const Desen::Ic& d);
};

namespace {

// The machine stack JIT uses by default (32 KiB) is too small for long alternations over large texts; the larger
// one is reserved, not filled, until a search needs it. Mapping and unmapping 16 MiB costs far more than a search of
// a short text, so each thread keeps one for all its searches: a search holds it only inside pcre2_match, so
// searches nested in a caller's callback never share it at once.
pcre2_jit_stack* jit_yigini() {
  // Null when the stack cannot be made; the search then runs on PCRE2's default one.
  thread_local const YiginPtr yigin(pcre2_jit_stack_create(32 * 1024, 16 * 1024 * 1024, nullptr));
  return yigin.get();
}

// One pass over a text: the match data and the caps, made once and reused for every search of it.
class Arama {
 public:
  // The buffer is sized for the pattern's groups. A failed allocation shows only in `esles`, since
  // a constructor has no result to return.
  explicit Arama(const Desen::Ic& d) : d_(d), veri_(pcre2_match_data_create_from_pattern(d.kod, nullptr)) {
    if (d.secenek.eslesme_siniri || d.secenek.bellek_siniri_kib || d.jit) {
      baglam_.reset(pcre2_match_context_create(nullptr));
      if (baglam_) {
        if (d.secenek.eslesme_siniri) pcre2_set_match_limit(baglam_.get(), d.secenek.eslesme_siniri);
        if (d.secenek.bellek_siniri_kib) pcre2_set_heap_limit(baglam_.get(), d.secenek.bellek_siniri_kib);
        if (d.jit)
          if (pcre2_jit_stack* y = jit_yigini()) pcre2_jit_stack_assign(baglam_.get(), nullptr, y);
      }
    }
  }

  // true: a match, its offsets in `ovector`; false: none.
  Sonuc<bool> esles(std::string_view metin, std::size_t bas, std::uint32_t bayraklar) {
    if (!veri_) return hata(dil::tp("duzenli.hata", {"no memory"}));
    // The text is checked for UTF-8 once, not again on every search of the same pass.
    if (denetlendi_) bayraklar |= PCRE2_NO_UTF_CHECK;
    int rc = pcre2_match(d_.kod, reinterpret_cast<PCRE2_SPTR>(metin.data()), metin.size(), bas, bayraklar,
                         veri_.get(), baglam_.get());
    // Holds for one text only: an `Arama` given a second text would skip its check.
    denetlendi_ = true;
    if (rc == PCRE2_ERROR_NOMATCH) return false;
    if (rc == PCRE2_ERROR_MATCHLIMIT) return hata(dil::tp("duzenli.sinir"));
    if (rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT || rc == PCRE2_ERROR_JIT_STACKLIMIT ||
        rc == PCRE2_ERROR_NOMEMORY)
      return hata(dil::tp("duzenli.bellek"));
    // The UTF-8 error codes are negative and run downwards from ERR1 to ERR21, hence the
    // reversed-looking bounds.
    if (rc <= PCRE2_ERROR_UTF8_ERR1 && rc >= PCRE2_ERROR_UTF8_ERR21) {
      denetlendi_ = false;
      return hata(dil::tp("duzenli.utf8", {pcre2_mesaji(rc)}));
    }
    if (rc < 0) return hata(dil::tp("duzenli.hata", {pcre2_mesaji(rc)}));
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(veri_.get());
    // "\K" inside a lookahead can put the start behind the end. Such a match is refused, because
    // the lengths computed from it would wrap around.
    if (ov[0] > ov[1]) return hata(dil::tp("duzenli.hata", {"\\K"}));
    return true;
  }

  Eslesme eslesme(std::string_view metin) const { return EslesmeKurucu::kur(metin, veri_.get(), d_); }

 private:
  const Desen::Ic& d_;
  VeriPtr veri_;
  BaglamPtr baglam_;
  bool denetlendi_ = false;
};

// Every non-overlapping match, left to right. After an empty match the next search may not be empty at the same
// place; when nothing else matches there, the search moves on by one character.
Sonuc<void> gez(const Desen::Ic& d, std::string_view metin, const std::function<void(const Eslesme&)>& her) {
  Arama a(d);
  std::size_t konum = 0;
  bool bos_sonrasi = false;
  // The end of the text is a valid place too, for an empty match. "a*" over "baac" gives 0-0, 1-3,
  // 3-3 and 4-4: after each empty match the anchored retry finds nothing, and the search steps on
  // or, at the end, stops.
  while (konum <= metin.size()) {
    std::uint32_t bayrak = bos_sonrasi ? (PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED) : 0;
    auto r = a.esles(metin, konum, bayrak);
    if (!r) return hata(std::move(r.error()));
    if (!*r) {
      if (!bos_sonrasi) break;
      bos_sonrasi = false;
      if (konum >= metin.size()) break;
      // Moves past the whole character. Later searches skip the UTF-8 check, and PCRE2 then
      // requires a start offset on a character boundary.
      ++konum;
      while (konum < metin.size() && (static_cast<unsigned char>(metin[konum]) & 0xC0) == 0x80) ++konum;
      continue;
    }
    Eslesme e = a.eslesme(metin);
    her(e);
    konum = e.bitis();
    bos_sonrasi = e.baslangic() == e.bitis();
  }
  return {};
}

}  // namespace

Eslesme EslesmeKurucu::kur(std::string_view metin, const pcre2_match_data* veri, const Desen::Ic& d) {
  Eslesme e;
  const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(const_cast<pcre2_match_data*>(veri));
  std::uint32_t n = pcre2_get_ovector_count(const_cast<pcre2_match_data*>(veri));
  e.metin_ = metin;
  e.adlar_ = &d.adlar;
  e.araliklar_.reserve(d.grup_sayisi + 1);
  for (std::size_t i = 0; i <= d.grup_sayisi; ++i) {
    // A group that took no part is kept as a `YOK` pair, so the index in the list always equals
    // the group number.
    if (i < n && ov[2 * i] != PCRE2_UNSET)
      e.araliklar_.emplace_back(ov[2 * i], ov[2 * i + 1]);
    else
      e.araliklar_.emplace_back(YOK, YOK);
  }
  return e;
}

std::optional<std::string_view> Eslesme::grup_varsa(std::size_t no) const {
  // A group that matched the empty string is not the same as one that took no part: the first
  // gives an empty view, the second nothing.
  if (no >= araliklar_.size() || araliklar_[no].first == YOK) return std::nullopt;
  return metin_.substr(araliklar_[no].first, araliklar_[no].second - araliklar_[no].first);
}

std::optional<std::string_view> Eslesme::grup_varsa(std::string_view ad) const {
  if (!adlar_) return std::nullopt;
  // A repeated name is tried number by number. With "(?J)(?<x>a)|(?<x>b)" over "b", group 1 took
  // no part, so group 2 answers.
  for (const auto& [a, no] : *adlar_)
    if (a == ad)
      if (auto g = grup_varsa(no)) return g;
  return std::nullopt;
}

Desen::Desen(std::unique_ptr<Ic> ic) : ic_(std::move(ic)) {}
Desen::Desen(Desen&&) noexcept = default;
Desen& Desen::operator=(Desen&&) noexcept = default;
// The special members are defined here because destroying the `unique_ptr` needs the complete
// `Ic`, which the header only declares.
Desen::~Desen() = default;

Sonuc<Desen> Desen::derle(std::string_view desen, Secenek secenek) {
  DerlemePtr baglam(pcre2_compile_context_create(nullptr));
  if (!baglam) return hata(dil::tp("duzenli.hata", {"no memory"}));
  // Line feed alone ends a line, whatever PCRE2 was built with; "\R" still knows every line end.
  pcre2_set_newline(baglam.get(), PCRE2_NEWLINE_LF);
  std::uint32_t bayrak = PCRE2_UTF | PCRE2_UCP | PCRE2_NEVER_BACKSLASH_C;  // \C could split a character
  if (secenek.cok_satir) bayrak |= PCRE2_MULTILINE;
  if (secenek.harf_duyarsiz) bayrak |= PCRE2_CASELESS;
  int hata_kodu = 0;
  PCRE2_SIZE konum = 0;
  pcre2_code* kod = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(desen.data()), desen.size(), bayrak, &hata_kodu,
                                  &konum, baglam.get());
  if (!kod) {
    // PCRE2 gives the error place in bytes, the message wants characters: for "ş(" the offset 3 is
    // reported as 2.
    std::string_view once = desen.substr(0, std::min<std::size_t>(konum, desen.size()));
    return hata(dil::tp("duzenli.gecersiz", {pcre2_mesaji(hata_kodu), std::to_string(karakter_sayisi(once))}));
  }
  auto ic = std::make_unique<Ic>();
  ic->kod = kod;
  ic->secenek = secenek;
  // A failure here is no error; the pattern then runs in PCRE2's interpreter.
  ic->jit = pcre2_jit_compile(kod, PCRE2_JIT_COMPLETE) == 0;
  std::uint32_t gruplar = 0, ad_sayisi = 0, girdi = 0;
  PCRE2_SPTR tablo = nullptr;
  pcre2_pattern_info(kod, PCRE2_INFO_CAPTURECOUNT, &gruplar);
  pcre2_pattern_info(kod, PCRE2_INFO_NAMECOUNT, &ad_sayisi);
  pcre2_pattern_info(kod, PCRE2_INFO_NAMEENTRYSIZE, &girdi);
  pcre2_pattern_info(kod, PCRE2_INFO_NAMETABLE, &tablo);
  ic->grup_sayisi = gruplar;
  for (std::uint32_t i = 0; i < ad_sayisi && tablo; ++i) {
    // Each entry is the group number in two bytes, high byte first, then the name ended by a zero:
    // the bytes 1 and 4 mean group 260.
    const unsigned char* g = tablo + static_cast<std::size_t>(i) * girdi;
    std::size_t no = (static_cast<std::size_t>(g[0]) << 8) | g[1];
    ic->adlar.emplace_back(reinterpret_cast<const char*>(g + 2), no);
  }
  return Desen(std::move(ic));
}

std::string Desen::kacir(std::string_view metin) {
  std::string r;
  r.reserve(metin.size() * 2);
  for (char c : metin) {
    auto u = static_cast<unsigned char>(c);
    // Before ASCII punctuation or a space a backslash always means the character itself: "a.b"
    // becomes "a\.b". Before letters and digits it could create an escape such as "\d", so they
    // stay bare, as do bytes outside printable ASCII.
    if (u >= 0x20 && u < 0x7F && !ad_karakteri(c)) r += '\\';
    r += c;
  }
  return r;
}

Sonuc<std::optional<Eslesme>> Desen::ara(std::string_view metin, std::size_t baslangic) const {
  // A start past the end counts as no match instead of reaching PCRE2, which would report a bad
  // offset.
  if (baslangic > metin.size()) return std::optional<Eslesme>{};
  Arama a(*ic_);
  auto r = a.esles(metin, baslangic, 0);
  if (!r) return hata(std::move(r.error()));
  if (!*r) return std::optional<Eslesme>{};
  return std::optional<Eslesme>{a.eslesme(metin)};
}

Sonuc<std::optional<Eslesme>> Desen::burada(std::string_view metin, std::size_t konum, bool denetli) const {
  if (konum > metin.size()) return std::optional<Eslesme>{};
  Arama a(*ic_);
  // With `denetli` even the first search goes unchecked. PCRE2's behaviour is undefined if the
  // text is then not valid UTF-8 or `konum` lies inside a character.
  auto r = a.esles(metin, konum, PCRE2_ANCHORED | (denetli ? PCRE2_NO_UTF_CHECK : 0u));
  if (!r) return hata(std::move(r.error()));
  if (!*r) return std::optional<Eslesme>{};
  return std::optional<Eslesme>{a.eslesme(metin)};
}

Sonuc<std::vector<Eslesme>> Desen::hepsi(std::string_view metin) const {
  std::vector<Eslesme> v;
  if (auto r = gez(*ic_, metin, [&](const Eslesme& e) { v.push_back(e); }); !r) return hata(std::move(r.error()));
  return v;
}

Sonuc<std::string> Desen::degistir(std::string_view metin, std::string_view sablon) const {
  return degistir_islev(metin, [&](const Eslesme& e) { return sablon_uygula(sablon, e); });
}

Sonuc<std::string> Desen::degistir_islev(std::string_view metin,
                                         const std::function<std::string(const Eslesme&)>& yerine) const {
  std::string cikti;
  cikti.reserve(metin.size());
  // End of the last match, up to which the text is already in the output. For "\d+" replaced by
  // "#" in "a1b22", the rounds append "a#" and "b#", and the tail is empty.
  std::size_t son = 0;
  auto r = gez(*ic_, metin, [&](const Eslesme& e) {
    cikti.append(metin.substr(son, e.baslangic() - son));
    cikti += yerine(e);
    son = e.bitis();
  });
  if (!r) return hata(std::move(r.error()));
  cikti.append(metin.substr(son));
  return cikti;
}

std::size_t Desen::grup_sayisi() const { return ic_->grup_sayisi; }

std::vector<std::size_t> Desen::grup_nolari(std::string_view ad) const {
  std::vector<std::size_t> v;
  for (const auto& [a, no] : ic_->adlar)
    if (a == ad) v.push_back(no);
  return v;
}

bool Desen::jit_mi() const { return ic_->jit; }

std::string sablon_uygula(std::string_view sablon, const Eslesme& e) {
  // All digits means a number, so "007" is group 7; one too large for `size_t` gives nothing.
  // Anything else is looked up as a name.
  auto grup = [&](std::string_view ad) -> std::string_view {
    bool sayi = !ad.empty();
    for (char c : ad) sayi = sayi && c >= '0' && c <= '9';
    if (!sayi) return e.grup_varsa(ad).value_or(std::string_view{});
    std::size_t no = 0;
    auto [p, ec] = std::from_chars(ad.data(), ad.data() + ad.size(), no);
    if (ec != std::errc{} || p != ad.data() + ad.size()) return {};
    return e.grup(no);
  };
  std::string r;
  r.reserve(sablon.size());
  std::size_t i = 0;
  while (i < sablon.size()) {
    char c = sablon[i];
    if (c != '$' || i + 1 >= sablon.size()) {
      r += c;
      ++i;
      continue;
    }
    char s = sablon[i + 1];
    if (s == '$') {
      r += '$';
      i += 2;
      continue;
    }
    if (s == '{') {
      std::size_t kapa = sablon.find('}', i + 2);
      if (kapa == std::string_view::npos || kapa == i + 2) {
        // Only the "$" is copied here; the "{" and what follows go through the loop again as
        // ordinary template text.
        r += '$';
        ++i;
        continue;
      }
      r += grup(sablon.substr(i + 2, kapa - i - 2));
      i = kapa + 1;
      continue;
    }
    // The run is greedy: "$1a" asks for a group named "1a", not for group 1 followed by "a", which
    // has to be written "${1}a".
    std::size_t j = i + 1;
    while (j < sablon.size() && ad_karakteri(sablon[j])) ++j;
    if (j == i + 1) {
      r += '$';
      ++i;
      continue;
    }
    r += grup(sablon.substr(i + 1, j - i - 1));
    i = j;
  }
  return r;
}

}  // namespace duzenli_ifade
