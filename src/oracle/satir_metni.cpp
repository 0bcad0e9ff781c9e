#include "oracle/satir_metni.h"

#include <charconv>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "oracle/sidecar.h"
#include "ortak/utf8.h"

namespace sidecar {

using nlohmann::json;

namespace {

constexpr std::string_view KOLONLAR = "satirKolonlari";
constexpr std::string_view DIZILER = "satirDizileri";
constexpr std::string_view SATIRLAR = "satirlar";
// Deeper cells are left to the ordinary reader, which does not recurse.
constexpr int EN_DERIN = 200;

int onaltilik(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A strict JSON scanner over one line: it accepts no more than the program's JSON reader accepts (RFC 8259 text,
// well-formed UTF-8, \u escapes whose surrogates pair up, numbers within the double range) and builds nothing. A
// cell it accepts reads back as the same value the JSON reader builds from it; it refuses on purpose "-0" (which
// that reader writes back as 0) and numbers near the edge of the range, which it does not weigh exactly.
class Tarayici {
 public:
  explicit Tarayici(std::string_view s) : bas_(s.data()), p_(s.data()), son_(s.data() + s.size()) {}

  const char* yer() const { return p_; }
  std::size_t konum() const { return static_cast<std::size_t>(p_ - bas_); }
  bool bitti() const { return p_ == son_; }
  char bak() const { return p_ < son_ ? *p_ : '\0'; }
  bool al(char c) {
    if (p_ < son_ && *p_ == c) {
      ++p_;
      return true;
    }
    return false;
  }

  [[gnu::always_inline]] void bosluk() {
    if (p_ < son_ && static_cast<unsigned char>(*p_) > ' ') return;
    while (p_ < son_ && static_cast<unsigned char>(*p_) <= ' ' &&
           (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t'))
      ++p_;
  }

  // At a '"': the string, validated; `kacisli` tells whether it had escapes.
  bool dizgi(bool& kacisli) {
    kacisli = false;
    if (!al('"')) return false;
    while (true) {
      // Eight plain bytes at a time: no quote, backslash, control byte or non-ASCII byte among them.
      while (son_ - p_ >= 8) {
        std::uint64_t v;
        std::memcpy(&v, p_, 8);
        constexpr std::uint64_t BIR = 0x0101010101010101ULL, UST = 0x8080808080808080ULL;
        const std::uint64_t tirnak = v ^ (BIR * '"'), ters = v ^ (BIR * '\\');
        const std::uint64_t ozel = (((v - BIR * 0x20) & ~v) | ((tirnak - BIR) & ~tirnak) | ((ters - BIR) & ~ters) | v) & UST;
        if (ozel) {
          // The lowest marked byte is the first one to look at (a mark above a real one may be false, never below).
          p_ += __builtin_ctzll(ozel) / 8;
          break;
        }
        p_ += 8;
      }
      if (p_ == son_) return false;
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        ++p_;
        return true;
      }
      if (c == '\\') {
        kacisli = true;
        if (!kacis()) return false;
      } else if (c < 0x20) {
        return false;
      } else if (c < 0x80) {
        ++p_;
      } else if (!utf8()) {
        return false;
      }
    }
  }

  bool sayi() {
    const char* b = p_;
    const bool eksi = al('-');
    std::int64_t tam = 0;  // digits of the integer part after its leading zero, if any
    if (al('0')) {
    } else if (rakam()) {
      while (rakam()) ++tam, ++p_;
    } else {
      return false;
    }
    bool duz = true;
    if (al('.')) {
      duz = false;
      if (!rakam()) return false;
      while (rakam()) ++p_;
    }
    std::int64_t us = 0;
    if (bak() == 'e' || bak() == 'E') {
      duz = false;
      ++p_;
      bool us_eksi = false;
      if (!al('+')) us_eksi = al('-');
      if (!rakam()) return false;
      while (rakam()) {
        if (us < 100000) us = us * 10 + (*p_ - '0');
        ++p_;
      }
      if (us_eksi) us = -us;
    }
    if (duz && eksi && p_ - b == 2) return false;  // "-0"
    return tam + us < 300;                         // well inside the double range
  }

  // One value of any kind. Inside it a key written with escapes, or one that names a row member (a row form the
  // ordinary reader would rebuild), is refused.
  bool deger(int derinlik) {
    if (derinlik > EN_DERIN) return false;
    bosluk();
    bool kacisli;
    switch (bak()) {
      case '"': return dizgi(kacisli);
      case '{': {
        ++p_;
        bosluk();
        if (al('}')) return true;
        while (true) {
          bosluk();
          const char* k = p_;
          if (!dizgi(kacisli) || kacisli) return false;
          std::string_view ad(k + 1, static_cast<std::size_t>(p_ - k - 2));
          if (ad == KOLONLAR || ad == DIZILER) return false;
          bosluk();
          if (!al(':') || !deger(derinlik + 1)) return false;
          bosluk();
          if (al('}')) return true;
          if (!al(',')) return false;
        }
      }
      case '[': {
        ++p_;
        bosluk();
        if (al(']')) return true;
        while (true) {
          if (!deger(derinlik + 1)) return false;
          bosluk();
          if (al(']')) return true;
          if (!al(',')) return false;
        }
      }
      case 't': return kelime("true");
      case 'f': return kelime("false");
      case 'n': return kelime("null");
      default: return sayi();
    }
  }

 private:
  bool rakam() const { return p_ < son_ && *p_ >= '0' && *p_ <= '9'; }
  bool kelime(std::string_view k) {
    if (static_cast<std::size_t>(son_ - p_) < k.size() || std::memcmp(p_, k.data(), k.size()) != 0) return false;
    p_ += k.size();
    return true;
  }
  // After a backslash: \uXXXX yields the unit, -1 when malformed.
  long birim() {
    if (son_ - p_ < 6 || p_[0] != '\\' || p_[1] != 'u') return -1;
    long v = 0;
    for (int i = 2; i < 6; ++i) {
      int h = onaltilik(p_[i]);
      if (h < 0) return -1;
      v = v * 16 + h;
    }
    p_ += 6;
    return v;
  }
  bool kacis() {
    if (son_ - p_ < 2) return false;
    switch (p_[1]) {
      case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't': p_ += 2; return true;
      case 'u': {
        long u = birim();
        if (u < 0 || (u >= 0xDC00 && u <= 0xDFFF)) return false;
        if (u >= 0xD800 && u <= 0xDBFF) {
          long alt = birim();
          return alt >= 0xDC00 && alt <= 0xDFFF;
        }
        return true;
      }
      default: return false;
    }
  }
  // One multi-byte sequence, well-formed (no overlong form, no surrogate, nothing above U+10FFFF).
  bool utf8() {
    const auto* q = reinterpret_cast<const unsigned char*>(p_);
    const auto kalan = son_ - p_;
    auto devam = [&](int i, unsigned char alt = 0x80, unsigned char ust = 0xBF) {
      return i < kalan && q[i] >= alt && q[i] <= ust;
    };
    const unsigned char c = q[0];
    int n;
    if (c >= 0xC2 && c <= 0xDF) n = devam(1) ? 2 : 0;
    else if (c == 0xE0) n = devam(1, 0xA0) && devam(2) ? 3 : 0;
    else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) n = devam(1) && devam(2) ? 3 : 0;
    else if (c == 0xED) n = devam(1, 0x80, 0x9F) && devam(2) ? 3 : 0;
    else if (c == 0xF0) n = devam(1, 0x90) && devam(2) && devam(3) ? 4 : 0;
    else if (c >= 0xF1 && c <= 0xF3) n = devam(1) && devam(2) && devam(3) ? 4 : 0;
    else if (c == 0xF4) n = devam(1, 0x80, 0x8F) && devam(2) && devam(3) ? 4 : 0;
    else n = 0;
    p_ += n;
    return n != 0;
  }

  const char* bas_;
  const char* p_;
  const char* son_;
};

// Most cells and names are a few bytes long: copied with fixed-size moves that stay within both spans.
[[gnu::always_inline]] inline char* kopyala(char* q, const char* s, std::size_t n) {
  if (n >= 8 && n <= 16) {
    std::memcpy(q, s, 8);
    std::memcpy(q + n - 8, s + n - 8, 8);
  } else if (n >= 4 && n < 8) {
    std::memcpy(q, s, 4);
    std::memcpy(q + n - 4, s + n - 4, 4);
  } else if (n < 4) {
    for (std::size_t i = 0; i < n; ++i) q[i] = s[i];
  } else {
    std::memcpy(q, s, n);
  }
  return q + n;
}

// A key of the reply or its result: plain text only (an escaped key might spell a member read specially).
std::optional<std::string_view> duz_anahtar(Tarayici& t) {
  t.bosluk();
  const char* k = t.yer();
  bool kacisli;
  if (!t.dizgi(kacisli) || kacisli) return std::nullopt;
  std::string_view ad(k + 1, static_cast<std::size_t>(t.yer() - k - 2));
  t.bosluk();
  if (!t.al(':')) return std::nullopt;
  t.bosluk();
  return ad;
}

// The rows at `t`, as text of row objects keyed by `adlar`.
bool satirlari_yaz(Tarayici& t, const std::vector<std::string>& adlar, std::string& cikti, std::size_t kalan_bayt) {
  // Each name in key order with the position of its last cell, and the text written before that cell.
  std::map<std::string, std::size_t> son_yeri;
  for (std::size_t i = 0; i < adlar.size(); ++i) son_yeri[adlar[i]] = i;
  std::vector<std::pair<std::string, std::size_t>> sira;
  for (const auto& [ad, i] : son_yeri) {
    std::string on(1, sira.empty() ? '{' : ',');
    on.append(json(ad).dump());
    on += ':';
    sira.emplace_back(std::move(on), i);
  }
  const std::size_t n = adlar.size();
  std::vector<std::string_view> hucreler(n);
  std::size_t onler = 3;  // a row's text besides its cells: the names, braces and commas, at most
  for (const auto& [on, i] : sira) onler += on.size();

  if (!t.al('[')) return false;
  cikti += '[';
  t.bosluk();
  if (t.al(']')) {
    cikti += ']';
    return true;
  }
  const std::size_t bas = t.konum();
  for (std::size_t satir = 0;; ++satir) {
    t.bosluk();
    if (!t.al('[')) return false;
    std::size_t k = 0;
    t.bosluk();
    if (!t.al(']')) {
      while (true) {
        if (k == n) return false;
        t.bosluk();
        const char* h = t.yer();
        bool kacisli;
        const char c = t.bak();
        if (!(c == '"' ? t.dizgi(kacisli) : (c == '-' || (c >= '0' && c <= '9')) ? t.sayi() : t.deger(1)))
          return false;
        hucreler[k++] = std::string_view(h, static_cast<std::size_t>(t.yer() - h));
        t.bosluk();
        if (t.al(']')) break;
        if (!t.al(',')) return false;
      }
    }
    if (k != n) return false;
    std::size_t boy = onler;
    for (const auto& h : hucreler) boy += h.size();
    const std::size_t eski = cikti.size();
    // The size handed to the writer may be the new capacity rather than the size asked for: only `eski` counts.
    cikti.resize_and_overwrite(eski + boy, [&](char* b, std::size_t) {
      char* q = b + eski;
      if (satir) *q++ = ',';
      if (sira.empty()) *q++ = '{';
      for (const auto& [on, i] : sira) {
        q = kopyala(q, on.data(), on.size());
        q = kopyala(q, hucreler[i].data(), hucreler[i].size());
      }
      *q++ = '}';
      return static_cast<std::size_t>(q - b);
    });
    if (satir == 0) {
      // The first row tells how the rest will grow.
      const auto okunan = static_cast<double>(std::max<std::size_t>(1, t.konum() - bas));
      const double kalan = static_cast<double>(kalan_bayt - t.konum());
      cikti.reserve(cikti.size() + static_cast<std::size_t>(static_cast<double>(cikti.size()) / okunan * kalan * 1.05) + 64);
    }
    t.bosluk();
    if (t.al(']')) break;
    if (!t.al(',')) return false;
  }
  cikti += ']';
  return true;
}

char32_t birim_oku(std::string_view s) {
  char32_t v = 0;
  for (int i = 0; i < 4; ++i) v = v * 16 + static_cast<char32_t>(onaltilik(s[static_cast<std::size_t>(i)]));
  return v;
}

// The value of a string's text between its quotes, already validated (escapes well-formed, surrogates paired).
std::string kacislari_coz(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t j = s.find('\\', i);
    if (j == std::string_view::npos) {
      r.append(s.substr(i));
      break;
    }
    r.append(s.substr(i, j - i));
    const char c = s[j + 1];
    i = j + 2;
    switch (c) {
      case 'b': r += '\b'; break;
      case 'f': r += '\f'; break;
      case 'n': r += '\n'; break;
      case 'r': r += '\r'; break;
      case 't': r += '\t'; break;
      case 'u': {
        char32_t u = birim_oku(s.substr(j + 2));
        i = j + 6;
        if (u >= 0xD800 && u <= 0xDBFF) {
          u = 0x10000 + ((u - 0xD800) << 10) + (birim_oku(s.substr(j + 8)) - 0xDC00);
          i = j + 12;
        }
        utf8::ekle(r, u);
        break;
      }
      default: r += c;  // '"', '\\', '/'
    }
  }
  return r;
}

// ---- rows into cells kept from one batch to the next

// The value at `t` into `yer`, reusing what `yer` already holds where the kind matches (a text's buffer, an
// object's members by name, an array's elements), so that batch after batch of alike rows allocates nothing.
// Refuses what the scanner refuses in a cell, and integers it does not read exactly by hand (the caller then
// leaves the line to the ordinary reader).
bool hucre_kur(Tarayici& t, json& yer, int derinlik) {
  if (derinlik > EN_DERIN) return false;
  t.bosluk();
  const char* h = t.yer();
  switch (t.bak()) {
    case '"': {
      bool kacisli;
      if (!t.dizgi(kacisli)) return false;
      if (kacisli) {
        json k = json::parse(h, t.yer(), nullptr, false);
        if (!k.is_string()) return false;
        yer = std::move(k);
        return true;
      }
      std::string_view ic(h + 1, static_cast<std::size_t>(t.yer() - h - 2));
      if (yer.is_string())
        yer.get_ref<std::string&>().assign(ic);
      else
        yer = std::string(ic);
      return true;
    }
    case '{': {
      t.al('{');
      if (!yer.is_object()) yer = json::object();
      auto& o = yer.get_ref<json::object_t&>();
      // Members seen in this value; others left from the previous one go at the end.
      std::size_t gorulen = 0;
      thread_local std::vector<const json*> goruldu;
      const std::size_t taban = goruldu.size();
      t.bosluk();
      if (!t.al('}')) {
        while (true) {
          t.bosluk();
          const char* k = t.yer();
          bool kacisli;
          if (!t.dizgi(kacisli) || kacisli) return goruldu.resize(taban), false;
          std::string_view ad(k + 1, static_cast<std::size_t>(t.yer() - k - 2));
          if (ad == KOLONLAR || ad == DIZILER) return goruldu.resize(taban), false;
          t.bosluk();
          if (!t.al(':')) return goruldu.resize(taban), false;
          auto it = o.find(ad);
          if (it == o.end()) it = o.emplace(std::string(ad), json()).first;
          const json* d = &it->second;
          if (std::find(goruldu.begin() + static_cast<std::ptrdiff_t>(taban), goruldu.end(), d) == goruldu.end()) {
            goruldu.push_back(d);
            ++gorulen;
          }
          if (!hucre_kur(t, it->second, derinlik + 1)) return goruldu.resize(taban), false;
          t.bosluk();
          if (t.al('}')) break;
          if (!t.al(',')) return goruldu.resize(taban), false;
        }
      }
      if (gorulen != o.size()) {
        const auto bas = goruldu.begin() + static_cast<std::ptrdiff_t>(taban);
        std::erase_if(o, [&](const auto& u) { return std::find(bas, goruldu.end(), &u.second) == goruldu.end(); });
      }
      goruldu.resize(taban);
      return true;
    }
    case '[': {
      t.al('[');
      if (!yer.is_array()) yer = json::array();
      auto& a = yer.get_ref<json::array_t&>();
      std::size_t n = 0;
      t.bosluk();
      if (!t.al(']')) {
        while (true) {
          if (n == a.size()) a.emplace_back();
          if (!hucre_kur(t, a[n++], derinlik + 1)) return false;
          t.bosluk();
          if (t.al(']')) break;
          if (!t.al(',')) return false;
        }
      }
      a.resize(n);
      return true;
    }
    case 't':
    case 'f':
    case 'n':
      if (!t.deger(derinlik)) return false;
      if (*h == 'n') yer = nullptr;
      else yer = *h == 't';
      return true;
    default: {
      if (!t.sayi()) return false;
      std::string_view m(h, static_cast<std::size_t>(t.yer() - h));
      if (m.find_first_of(".eE") != std::string_view::npos) {
        double d = 0;
        auto [son, e] = std::from_chars(m.data(), m.data() + m.size(), d);
        if (e != std::errc() || son != m.data() + m.size()) return false;
        yer = d;
        return true;
      }
      // Up to 18 digits fit both integer kinds: the reader makes a non-negative one unsigned.
      const bool eksi = m.front() == '-';
      std::string_view rakamlar = eksi ? m.substr(1) : m;
      if (rakamlar.size() > 18) return false;
      std::uint64_t v = 0;
      for (char c : rakamlar) v = v * 10 + static_cast<std::uint64_t>(c - '0');
      if (eksi)
        yer = -static_cast<std::int64_t>(v);
      else
        yer = v;
      return true;
    }
  }
}

bool izgaraya_oku(Tarayici& t, const std::vector<std::string>& adlar, SatirIzgarasi& iz) {
  iz.kolonlar = adlar;
  iz.satir = 0;
  const std::size_t n = adlar.size();
  if (!t.al('[')) return false;
  t.bosluk();
  if (t.al(']')) return true;
  for (;;) {
    t.bosluk();
    if (!t.al('[')) return false;
    const std::size_t bas = iz.satir * n;
    if (iz.hucreler.size() < bas + n) iz.hucreler.resize(bas + n);
    std::size_t k = 0;
    t.bosluk();
    if (!t.al(']')) {
      while (true) {
        if (k == n || !hucre_kur(t, iz.hucreler[bas + k], 1)) return false;
        ++k;
        t.bosluk();
        if (t.al(']')) break;
        if (!t.al(',')) return false;
      }
    }
    if (k != n) return false;
    ++iz.satir;
    t.bosluk();
    if (t.al(']')) return true;
    if (!t.al(',')) return false;
  }
}

// The line without its result's two row members; `satirlari_oku(t, adlar)` reads the rows at `t`.
template <class Okuyucu>
std::optional<std::string> satir_uyelerini_ayir(std::string_view satir, Okuyucu&& satirlari_oku) {
  Tarayici t(satir);
  t.bosluk();
  if (!t.al('{')) return std::nullopt;
  t.bosluk();
  if (t.al('}')) return std::nullopt;

  std::size_t sonuc_bas = 0, sonuc_son = 0;  // the result object's span in the line
  std::string sonuc_kalan;                   // the result object without the row members
  bool sonuc_var = false, satir_var = false;
  while (true) {
    auto ad = duz_anahtar(t);
    if (!ad) return std::nullopt;
    if (*ad != "sonuc" || t.bak() != '{') {
      if (*ad == "sonuc" || !t.deger(0)) return std::nullopt;
    } else {
      if (sonuc_var) return std::nullopt;
      sonuc_var = true;
      sonuc_bas = t.konum();
      t.al('{');
      sonuc_kalan.assign(1, '{');
      std::optional<std::vector<std::string>> adlar;
      t.bosluk();
      if (!t.al('}')) {
        while (true) {
          t.bosluk();
          const std::size_t uye_bas = t.konum();
          auto uye = duz_anahtar(t);
          if (!uye || *uye == SATIRLAR) return std::nullopt;
          const std::size_t deger_bas = t.konum();
          if (*uye == DIZILER) {
            if (!adlar || satir_var) return std::nullopt;
            satir_var = true;
            if (!satirlari_oku(t, *adlar)) return std::nullopt;
          } else {
            if (!t.deger(0)) return std::nullopt;
            std::string_view deger = satir.substr(deger_bas, t.konum() - deger_bas);
            if (*uye == KOLONLAR) {
              if (adlar) return std::nullopt;
              json k = json::parse(deger, nullptr, false);
              if (!k.is_array()) return std::nullopt;
              adlar.emplace();
              for (auto& a : k) {
                if (!a.is_string()) return std::nullopt;
                adlar->push_back(std::move(a.get_ref<std::string&>()));
              }
            } else {
              if (sonuc_kalan.size() > 1) sonuc_kalan += ',';
              sonuc_kalan += satir.substr(uye_bas, t.konum() - uye_bas);
            }
          }
          t.bosluk();
          if (t.al('}')) break;
          if (!t.al(',')) return std::nullopt;
        }
      }
      sonuc_kalan += '}';
      sonuc_son = t.konum();
    }
    t.bosluk();
    if (t.al('}')) break;
    if (!t.al(',')) return std::nullopt;
  }
  t.bosluk();
  if (!t.bitti() || !satir_var) return std::nullopt;
  std::string kalan;
  kalan.reserve(satir.size() - (sonuc_son - sonuc_bas) + sonuc_kalan.size());
  kalan += satir.substr(0, sonuc_bas);
  kalan += sonuc_kalan;
  kalan += satir.substr(sonuc_son);
  return kalan;
}


}  // namespace

std::optional<UzunDizgiler> uzun_dizgileri_ayir(std::string_view satir, std::size_t esik) {
  struct Yer {
    std::size_t bas, son;  // the opening quote; past the closing one
    bool kacisli;
    std::size_t sira;
  };
  std::vector<Yer> yerler;
  std::size_t sira = 0;
  const char* const b = satir.data();
  const char* const son = b + satir.size();
  // Outside strings a quote only ever opens one, so the scan jumps from string to string.
  for (const char* p = b;;) {
    const char* q = static_cast<const char*>(std::memchr(p, '"', static_cast<std::size_t>(son - p)));
    if (!q) break;
    Tarayici t(std::string_view(q, static_cast<std::size_t>(son - q)));
    bool kacisli;
    if (!t.dizgi(kacisli)) return std::nullopt;
    p = t.yer();
    t.bosluk();
    if (t.bak() == ':') continue;  // a key
    if (static_cast<std::size_t>(p - q) - 2 >= esik)
      yerler.push_back({static_cast<std::size_t>(q - b), static_cast<std::size_t>(p - b), kacisli, sira});
    ++sira;
  }
  if (yerler.empty()) return std::nullopt;
  UzunDizgiler r;
  std::size_t kalan = satir.size();
  for (const auto& y : yerler) kalan -= y.son - y.bas - 2;
  r.kalan.reserve(kalan);
  std::size_t once = 0;
  for (const auto& y : yerler) {
    r.kalan.append(satir.substr(once, y.bas + 1 - once));
    r.kalan += '"';
    once = y.son;
    std::string_view ic = satir.substr(y.bas + 1, y.son - y.bas - 2);
    r.dizgiler.emplace_back(y.sira, y.kacisli ? kacislari_coz(ic) : std::string(ic));
  }
  r.kalan.append(satir.substr(once));
  return r;
}

std::optional<AyrilmisSatirlar> satirlari_ayir(std::string_view satir) {
  AyrilmisSatirlar r;
  auto kalan = satir_uyelerini_ayir(satir, [&](Tarayici& t, const std::vector<std::string>& adlar) {
    return satirlari_yaz(t, adlar, r.satirlar, satir.size());
  });
  if (!kalan) return std::nullopt;
  r.kalan = std::move(*kalan);
  return r;
}

std::optional<json> yanit_satiri_izgarali_oku(std::string_view satir, SatirIzgarasi& izgara) {
  auto kalan = satir_uyelerini_ayir(
      satir, [&](Tarayici& t, const std::vector<std::string>& adlar) { return izgaraya_oku(t, adlar, izgara); });
  if (!kalan) return std::nullopt;
  return yanit_satiri_oku(*kalan);
}

}  // namespace sidecar
