#include "oracle/sidecar.h"

#include <pthread.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <iterator>
#include <map>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "ortak/dizinler.h"
#include "ortak/dil.h"
#include "ortak/hazir_uye.h"
#include "kabuk/kabuk.h"
#include "ortak/olcum.h"
#include "ortak/surec.h"
#include "oracle/satir_metni.h"
#include "oracle/sidecar_surucu.h"
#include "oracle/worksheet_zaman_asimi.h"

extern char** environ;

namespace fs = std::filesystem;
using nlohmann::json;

namespace sidecar {

namespace {

// How a caller wants its reply read: as one value; with the result's rows as ready text (answers that pass them on
// unchanged); or as the line itself (benchmarks: what reading costs beside receiving).
enum class Okuma { Deger, SatirMetni, Ham };

// One waiting caller: the reply reader fills it, or clears it when the child's output ends.
struct Bekleyen {
  explicit Bekleyen(Okuma o = Okuma::Deger) : okuma(o) {}
  const Okuma okuma;  // fixed before the entry is in the table: the reader reads it without taking `m`
  std::mutex m;
  std::condition_variable cv;
  bool bitti = false;
  std::optional<json> yanit;
  std::optional<std::string> satirlar;  // Okuma::SatirMetni: the result's rows as text, taken out of `yanit`
  std::string ham;                      // Okuma::Ham: the line
};

struct BekleyenTablo {
  std::mutex m;
  std::map<std::uint64_t, std::shared_ptr<Bekleyen>> girdiler;
  std::atomic<bool> kapandi = false;  // the reply reader has ended

  void hepsini_birak() {
    std::map<std::uint64_t, std::shared_ptr<Bekleyen>> eski;
    {
      std::lock_guard l(m);
      eski.swap(girdiler);
    }
    for (auto& [_, b] : eski) {
      std::lock_guard l(b->m);
      b->bitti = true;
      b->cv.notify_all();
    }
  }
};

void kapat_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

std::mutex BETIK_KILIT;
std::optional<fs::path> BETIK_YOLU;

std::mutex LOG_KILIT;
std::optional<fs::path> LOG_DIZINI;

std::atomic<std::int64_t> YOKLAMA_MS{5000};
std::atomic<std::size_t> SATIR_SINIRI{std::size_t{512} << 20};

// The longest error line kept: the rest of a longer one is dropped, so that a child writing without line ends
// costs neither memory nor the log's rotation.
constexpr std::size_t HATA_SATIRI_SINIRI = 64 * 1024;

// Reads lines through an 8 KiB buffer and hands each to `satir`; ends at end of stream or a read error. Only the
// bytes just read are searched for the line's end. A line longer than `sinir` is handed on cut (at a character's
// start) with a mark, and the rest of it up to its line end is skipped.
void satirlari_oku(int fd, std::size_t sinir, const std::function<void(std::string&)>& satir) {
  std::string birikim;
  bool atla = false;
  char tampon[8192];
  auto kes = [&] {
    std::size_t n = sinir;
    while (n > 0 && (static_cast<unsigned char>(birikim[n]) & 0xC0) == 0x80) --n;
    birikim.resize(n);
    birikim += dil::tp("sidecar.satir-kesildi", {std::to_string(sinir / 1024)});
    satir(birikim);
    birikim.clear();
    atla = true;
  };
  while (true) {
    ssize_t n = ::read(fd, tampon, sizeof tampon);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    const char* p = tampon;
    const char* son = tampon + n;
    while (p < son) {
      const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(son - p)));
      const char* bit = nl ? nl : son;
      if (!atla) {
        birikim.append(p, static_cast<std::size_t>(std::min<std::ptrdiff_t>(bit - p, static_cast<std::ptrdiff_t>(sinir + 1 - birikim.size()))));
        if (birikim.size() > sinir) kes();
      }
      if (!nl) break;
      if (!atla) {
        if (!birikim.empty() && birikim.back() == '\r') birikim.pop_back();
        satir(birikim);
        birikim.clear();
      }
      atla = false;
      p = nl + 1;
    }
  }
  if (!birikim.empty()) satir(birikim);
}

std::string yerel_zaman_ms() {
  auto simdi = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(simdi);
  std::tm tm{};
  localtime_r(&t, &tm);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(simdi.time_since_epoch()).count() % 1000;
  char b[32];
  std::strftime(b, sizeof b, "%Y-%m-%d %H:%M:%S", &tm);
  return fmt::format("{}.{:03}", b, ms);
}

std::string sure_metni(Sure sure) {
  if (!sure) return dil::metin("sidecar.yanit-yok-suresiz");
  auto sn = std::chrono::duration_cast<std::chrono::duration<double>>(*sure).count();
  return dil::tp("sidecar.yanit-yok", {fmt::format("{:g}", sn)});
}

}  // namespace

// The running sidecar: the child, its request pipe and the table its reply reader fills. Shared by the callers
// that are writing to it or waiting for it, so that replacing it under the state lock never pulls it from under them.
struct Ic {
  // Lock order: the state lock before `surec`. A probe that finds the child hung ends it under `surec` alone.
  std::mutex surec;
  pid_t pid = -1;  // -1 once reaped; read and written under `surec`
  int yaz = -1;    // the child's standard input, non-blocking
  std::timed_mutex yazma;  // one request line at a time, so that lines never interleave
  std::shared_ptr<BekleyenTablo> tablo = std::make_shared<BekleyenTablo>();
  std::atomic<std::uint64_t> son_id = 0;
  std::atomic<bool> yoklaniyor = false;  // one probe at a time, however many calls timed out

  ~Ic() { kapat_fd(yaz); }
};

SidecarDurum::SidecarDurum() = default;
namespace {
void oldur(Ic& ic);
}

SidecarDurum::~SidecarDurum() {
  // A state dropped with a child still running (tests build and drop applications) takes the child with it.
  if (ic) oldur(*ic);
}

void yoklama_suresi_ayarla(std::chrono::milliseconds sure) { YOKLAMA_MS = sure.count(); }
void satir_siniri_ayarla(std::size_t bayt) { SATIR_SINIRI = bayt; }
std::size_t satir_siniri() { return SATIR_SINIRI; }

bool log_dizini_ayarla(fs::path dizin) {
  std::lock_guard l(LOG_KILIT);
  if (LOG_DIZINI) return false;
  LOG_DIZINI = std::move(dizin);
  return true;
}

std::optional<fs::path> log_dizini() {
  std::lock_guard l(LOG_KILIT);
  return LOG_DIZINI;
}

void betik_yolu_ayarla(std::optional<fs::path> yol) {
  std::lock_guard l(BETIK_KILIT);
  BETIK_YOLU = std::move(yol);
}

std::optional<fs::path> exe_dizini() {
  std::error_code ec;
  auto p = fs::read_symlink("/proc/self/exe", ec);
  if (ec || !p.has_parent_path()) return std::nullopt;
  return p.parent_path();
}

namespace {

// The script: beside the executable; in development builds also the source tree. Never the current folder or
// the home folder: a script placed there would receive every password sent to `baglan`.
Sonuc<fs::path> betik_bul() {
  std::vector<fs::path> adaylar;
  {
    std::lock_guard l(BETIK_KILIT);
    if (BETIK_YOLU) adaylar.push_back(*BETIK_YOLU);
  }
  if (adaylar.empty()) {
    if (auto d = exe_dizini()) adaylar.push_back(*d / "sidecar-paket" / "index.mjs");
#ifdef TALBR_GELISTIRME
    adaylar.push_back(fs::path(dizinler::KAYNAK) / "sidecar" / "index.mjs");
#endif
  }
  for (const auto& a : adaylar) {
    std::error_code ec;
    (void)fs::status(a, ec);
    if (ec || !fs::exists(a, ec)) continue;
    auto k = fs::canonical(a, ec);
    if (ec) return hata(ec.message());
    return k;
  }
  return hata(dil::metin("sidecar.betik-yok"));
}

std::string node_bul() {
  if (auto d = exe_dizini()) {
    std::error_code ec;
    if (fs::exists(*d / "node", ec)) return (*d / "node").string();
  }
  std::error_code ec;
  if (fs::exists("/usr/bin/node", ec)) return "/usr/bin/node";
  return "node";
}

// How the caller waiting for `id` wants its reply read (nobody waiting: as a value, to be dropped).
Okuma okuma_bul(BekleyenTablo& tablo, std::optional<std::uint64_t> id) {
  if (!id) return Okuma::Deger;
  std::lock_guard l(tablo.m);
  auto g = tablo.girdiler.find(*id);
  return g == tablo.girdiler.end() ? Okuma::Deger : g->second->okuma;
}

// Hands a reply to the caller that waits for its id; replies nobody waits for are dropped.
void teslim_et(BekleyenTablo& tablo, std::uint64_t id, json yanit, std::optional<std::string> satirlar = std::nullopt,
               std::string ham = {}) {
  std::shared_ptr<Bekleyen> b;
  {
    std::lock_guard l(tablo.m);
    auto g = tablo.girdiler.find(id);
    if (g == tablo.girdiler.end()) return;
    b = std::move(g->second);
    tablo.girdiler.erase(g);
  }
  std::lock_guard l(b->m);
  b->yanit = std::move(yanit);
  b->satirlar = std::move(satirlar);
  b->ham = std::move(ham);
  b->bitti = true;
  b->cv.notify_all();
}

// Builds a reply while it is parsed. Result rows come as arrays of cells (`satirDizileri`) under column names
// given once, earlier in the same object (`satirKolonlari`); they are built straight into the row objects of that
// object's `satirlar`, as the rest of the program reads them, without an array form in between.
class YanitKurucu {
 public:
  // `uzun`: the line's long strings, taken out of the text being parsed, put back in their places.
  explicit YanitKurucu(std::vector<std::pair<std::size_t, std::string>>* uzun = nullptr) : uzun_(uzun) {}
  bool null() { return deger(json(nullptr)); }
  bool boolean(bool b) { return deger(json(b)); }
  bool number_integer(json::number_integer_t n) { return deger(json(n)); }
  bool number_unsigned(json::number_unsigned_t n) { return deger(json(n)); }
  bool number_float(json::number_float_t n, const json::string_t&) { return deger(json(n)); }
  bool string(json::string_t& s) {
    if (uzun_ && uzun_sira_ < uzun_->size() && (*uzun_)[uzun_sira_].first == dizgi_sira_) s = std::move((*uzun_)[uzun_sira_++].second);
    ++dizgi_sira_;
    if (!yigin_.empty() && yigin_.back().tur == Tur::Kolonlar) {
      yigin_.back().sahip->kolonlar->push_back(std::move(s));
      return true;
    }
    return deger(json(std::move(s)));
  }
  bool binary(json::binary_t& b) { return deger(json::binary(std::move(b))); }
  bool start_object(std::size_t) {
    if (yigin_.size() >= DERINLIK_SINIRI) return cok_derin();
    return ac(json::value_t::object, Tur::Nesne);
  }
  bool start_array(std::size_t) {
    if (yigin_.size() >= DERINLIK_SINIRI) return cok_derin();
    if (bekleyen_ == Bekleyen::Kolonlar) {
      bekleyen_ = Bekleyen::Yok;
      Kat& sahip = yigin_.back();
      sahip.kolonlar.emplace();
      yigin_.push_back({nullptr, Tur::Kolonlar, &sahip});
      return true;
    }
    if (bekleyen_ == Bekleyen::Satirlar) {
      bekleyen_ = Bekleyen::Yok;
      return ac(json::value_t::array, Tur::Satirlar);
    }
    if (!yigin_.empty() && yigin_.back().tur == Tur::Satirlar) {
      Kat& satirlar = yigin_.back();
      satirlar.d->push_back(json::object());
      yigin_.push_back({&satirlar.d->back(), Tur::Satir, satirlar.sahip});
      return true;
    }
    return ac(json::value_t::array, Tur::Dizi);
  }
  bool key(json::string_t& k) {
    Kat& f = yigin_.back();
    if (k == "satirKolonlari") {
      bekleyen_ = Bekleyen::Kolonlar;
    } else if (k == "satirDizileri") {
      if (!f.kolonlar) return hatali("rows before their column names");
      uye_ = &(*f.d)["satirlar"];
      bekleyen_ = Bekleyen::Satirlar;
    } else {
      uye_ = &(*f.d)[std::move(k)];
    }
    return true;
  }
  bool end_object() { return kapa(); }
  bool end_array() {
    Kat& f = yigin_.back();
    if (f.tur == Tur::Satir && f.sira != f.sahip->kolonlar->size())
      return hatali(fmt::format("a row of {} values for {} columns", f.sira, f.sahip->kolonlar->size()));
    return kapa();
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

  json& sonuc() { return kok_; }
  // Set when the text was JSON the program does not take: rows that do not fit their names, or nesting too deep.
  const std::string& bicim_hatasi() const { return hata_; }

  // As deep as the page's own messages may go: a reply's value is copied and written out recursively on its way to
  // the page, and a deeper one would overflow the stack there.
  static constexpr std::size_t DERINLIK_SINIRI = 512;

 private:
  enum class Tur { Nesne, Dizi, Kolonlar, Satirlar, Satir };
  enum class Bekleyen { Yok, Kolonlar, Satirlar };
  struct Kat {
    json* d;
    Tur tur;
    struct Kat* sahip = nullptr;  // rows and names: the object that holds the names
    std::size_t sira = 0;         // a row: the next cell's column
    std::optional<std::vector<std::string>> kolonlar;  // an object: the names its rows are read by
  };

  bool hatali(std::string neden) {
    hata_ = dil::tp("sidecar.satir-bicimi", {std::move(neden)});
    return false;
  }
  bool cok_derin() {
    hata_ = dil::tp("sidecar.yanit-cok-derin", {std::to_string(DERINLIK_SINIRI)});
    return false;
  }
  // The slot a new value takes in the innermost open container.
  json* yer() {
    if (yigin_.empty()) return &kok_;
    Kat& f = yigin_.back();
    switch (f.tur) {
      case Tur::Nesne: return uye_;
      case Tur::Dizi: return &f.d->emplace_back();
      case Tur::Satir:
        if (f.sira >= f.sahip->kolonlar->size())
          return hatali(fmt::format("a row longer than its {} columns", f.sahip->kolonlar->size())), nullptr;
        return &(*f.d)[(*f.sahip->kolonlar)[f.sira++]];
      case Tur::Kolonlar: return hatali("a column name that is not a string"), nullptr;
      case Tur::Satirlar: return hatali("a row that is not an array"), nullptr;
    }
    return nullptr;
  }
  bool deger(json&& v) {
    if (bekleyen_ != Bekleyen::Yok) return hatali("column names or rows that are not arrays");
    json* y = yer();
    if (!y) return false;
    *y = std::move(v);
    return true;
  }
  bool ac(json::value_t tur, Tur kat) {
    if (bekleyen_ != Bekleyen::Yok) return hatali("column names or rows that are not arrays");
    json* y = yer();
    if (!y) return false;
    *y = json(tur);
    Kat* sahip = kat == Tur::Satirlar ? &yigin_.back() : nullptr;
    yigin_.push_back({y, kat, sahip});
    return true;
  }
  bool kapa() {
    yigin_.pop_back();
    return true;
  }

  std::vector<std::pair<std::size_t, std::string>>* uzun_;
  std::size_t uzun_sira_ = 0;   // the next long string
  std::size_t dizgi_sira_ = 0;  // value strings seen
  json kok_;
  std::deque<Kat> yigin_;  // open containers, outermost first; a deque, so the names' holder stays in place
  json* uye_ = nullptr;
  Bekleyen bekleyen_ = Bekleyen::Yok;
  std::string hata_;
};

// A reply line as its object; a line that is JSON whose rows do not fit their names fails the call it answers
// (`id`, read from the line's start before parsing) instead of leaving it waiting.
template <class Gezgin>
std::optional<json> yanit_ayristir(Gezgin bas, Gezgin son, std::optional<std::uint64_t> id,
                                   std::vector<std::pair<std::size_t, std::string>>* uzun = nullptr) {
  YanitKurucu k(uzun);
  if (!json::sax_parse(bas, son, &k)) {
    if (k.bicim_hatasi().empty() || !id) return std::nullopt;
    return json{{"id", *id}, {"hata", k.bicim_hatasi()}};
  }
  json& j = k.sonuc();
  if (!j.is_object()) return std::nullopt;
  auto it = j.find("id");
  if (it == j.end() || !it->is_number_unsigned()) return std::nullopt;
  return std::move(j);
}
std::optional<json> yanit_ayristir(std::string_view s);

// Walks a long line for the parser and gives the pages it has passed back to the system (they read as zeros
// afterwards), so that the text and the value built from it are never both in memory whole.
class BirakanGezgin {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;
  static constexpr std::ptrdiff_t ADIM = std::ptrdiff_t{8} << 20;

  BirakanGezgin(const char* p, char** birakilan) : p_(p), birakilan_(birakilan) {}
  reference operator*() const { return *p_; }
  BirakanGezgin& operator++() {
    if (++p_ - *birakilan_ >= ADIM) {
      ::madvise(*birakilan_, static_cast<std::size_t>(ADIM), MADV_DONTNEED);
      *birakilan_ += ADIM;
    }
    return *this;
  }
  BirakanGezgin operator++(int) {
    BirakanGezgin t = *this;
    ++*this;
    return t;
  }
  bool operator==(const BirakanGezgin& o) const { return p_ == o.p_; }
  bool operator!=(const BirakanGezgin& o) const { return p_ != o.p_; }

 private:
  const char* p_;
  char** birakilan_;
};

// The id a reply line starts with ({"id":N,...}, as the sidecar writes it), for a line too long to be read whole.
std::optional<std::uint64_t> bastaki_id(std::string_view s) {
  auto bosluk_gec = [&] {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  };
  auto gec = [&](std::string_view t) {
    bosluk_gec();
    if (!s.starts_with(t)) return false;
    s.remove_prefix(t.size());
    return true;
  };
  if (!gec("{") || !gec("\"id\"") || !gec(":")) return std::nullopt;
  bosluk_gec();
  std::uint64_t id = 0;
  std::size_t n = 0;
  for (; n < s.size() && n < 20 && s[n] >= '0' && s[n] <= '9'; ++n) id = id * 10 + static_cast<std::uint64_t>(s[n] - '0');
  if (n == 0) return std::nullopt;
  return id;
}

// A line this long is looked through for long strings first; a string this long is taken out of it.
constexpr std::size_t UZUN_SATIR = std::size_t{1} << 20;
constexpr std::size_t UZUN_DIZGI = 4096;

// A line as its reply. `esnek`: as for `satir_isle`; only a line without long strings is read that way.
std::optional<json> yanit_oku(std::string_view s, char* esnek, std::optional<std::uint64_t> id) {
  if (s.size() >= UZUN_SATIR)
    if (auto u = uzun_dizgileri_ayir(s, UZUN_DIZGI))
      return yanit_ayristir(std::string_view(u->kalan).begin(), std::string_view(u->kalan).end(), id, &u->dizgiler);
  if (esnek && static_cast<std::ptrdiff_t>(s.size()) > 2 * BirakanGezgin::ADIM) {
    char* birakilan = esnek;
    return yanit_ayristir(BirakanGezgin(s.data(), &birakilan), BirakanGezgin(s.data() + s.size(), &birakilan), id);
  }
  return yanit_ayristir(s.begin(), s.end(), id);
}

std::optional<json> yanit_ayristir(std::string_view s) { return yanit_oku(s, nullptr, bastaki_id(s)); }

// A line whose result carries its rows in the plain array form, with those rows as ready text; the rest is small,
// and the ordinary reader reads it with whatever it holds besides the rows. Nothing for any other line.
std::optional<MetinliYanit> satir_metinli_ayristir(std::string_view s) {
  auto a = satirlari_ayir(s);
  if (!a) return std::nullopt;
  auto j = yanit_ayristir(a->kalan);
  if (!j) return std::nullopt;
  return MetinliYanit{std::move(*j), std::move(a->satirlar)};
}

// Where the line's last whole object starts, read back from the line's end (strings skipped to their opening quote):
// a reply the child wrote after a partial line it never finished ends where the line ends, whatever the fragment
// before it holds. Nothing when the line does not end in an object or its brackets do not close.
std::optional<std::size_t> son_nesne_basi(std::string_view s) {
  std::size_t i = s.size();
  while (i > 0 && (s[i - 1] == ' ' || s[i - 1] == '\t' || s[i - 1] == '\r')) --i;
  if (i == 0 || s[i - 1] != '}') return std::nullopt;
  std::size_t derinlik = 0;
  while (i > 0) {
    const char c = s[--i];
    if (c == '}' || c == ']') {
      ++derinlik;
    } else if (c == '{' || c == '[') {
      if (--derinlik == 0) return c == '{' ? std::optional(i) : std::nullopt;
    } else if (c == '"') {
      // Inside valid JSON text a quote with an odd run of backslashes before it is part of the string.
      while (true) {
        const void* q = ::memrchr(s.data(), '"', i);
        if (!q) return std::nullopt;
        i = static_cast<std::size_t>(static_cast<const char*>(q) - s.data());
        std::size_t k = i;
        while (k > 0 && s[k - 1] == '\\') --k;
        if ((i - k) % 2 == 0) break;
      }
    }
  }
  return std::nullopt;
}

// A reply that did not read: its caller is told at once instead of waiting for its limit (or for ever).
void okunamadi(BekleyenTablo& tablo, std::uint64_t id) {
  teslim_et(tablo, id, json{{"id", id}, {"hata", dil::metin("sidecar.yanit-okunamadi")}});
}

// A raw line is handed over unread, so a fragment with a reply glued after it is told apart first: an object
// start with an id past the line's first byte (outside strings that byte pattern cannot occur) and, to be sure, a
// last whole object that starts there rather than at the line's start.
bool parca_yapismis(std::string_view s) {
  constexpr std::string_view IZ = R"({"id":)";
  if (s.size() < 2 || !::memmem(s.data() + 1, s.size() - 1, IZ.data(), IZ.size())) return false;
  auto b = son_nesne_basi(s);
  return b && *b > 0;
}

// One whole line. A line that does not read fails the call its start names. It may be a partial line the child
// never finished, glued to the reply that followed it: that reply ends where the line ends, so it is found from
// there and not lost with the fragment. `esnek`: the line lies in pages of its own (page-aligned at its start) that
// the parser may give back as it goes, which it does only when the line is one object.
void satir_isle(BekleyenTablo& tablo, std::string_view s, char* esnek = nullptr) {
  if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
  const auto bas_id = bastaki_id(s);
  if (auto id = bas_id) {
    switch (okuma_bul(tablo, id)) {
      case Okuma::Deger: break;
      case Okuma::Ham:
        if (!parca_yapismis(s)) {
          teslim_et(tablo, *id, json{{"id", *id}}, std::nullopt, std::string(s));
          return;
        }
        break;  // a fragment with a reply after it: read below, as any other line
      case Okuma::SatirMetni:
        if (auto m = satir_metinli_ayristir(s)) {
          teslim_et(tablo, *id, std::move(m->yanit), std::move(m->satirlar));
          return;
        }
        break;
    }
  }
  auto teslim = [&](json& j) {
    std::uint64_t id = j["id"].get<std::uint64_t>();
    teslim_et(tablo, id, std::move(j));
  };
  std::optional<std::size_t> son_bas;
  if (esnek && static_cast<std::ptrdiff_t>(s.size()) > 2 * BirakanGezgin::ADIM) {
    // Pages given back cannot be searched again: the line is read in one go only when it is one object.
    son_bas = son_nesne_basi(s);
    if (son_bas == 0)
      if (auto j = yanit_oku(s, esnek, bas_id)) return teslim(*j);
  } else {
    if (auto j = yanit_ayristir(s)) return teslim(*j);
    son_bas = son_nesne_basi(s);
  }
  // The reply at the end goes to its caller by that caller's own reader; it is one object, so this goes no deeper.
  if (son_bas && *son_bas > 0) satir_isle(tablo, s.substr(*son_bas));
  if (bas_id) okunamadi(tablo, *bas_id);
}

// An unfinished reply line. Past 1 MiB it lives in its own mapping that grows in place (mremap), so a long line
// costs its own size in memory and is never copied as it grows.
class SatirTamponu {
 public:
  SatirTamponu() = default;
  SatirTamponu(const SatirTamponu&) = delete;
  SatirTamponu& operator=(const SatirTamponu&) = delete;
  ~SatirTamponu() { birak(); }

  bool ekle(std::string_view s) {
    if (boy_ + s.size() > kap_ && !buyut(boy_ + s.size())) return false;
    std::memcpy(p_ + boy_, s.data(), s.size());
    boy_ += s.size();
    return true;
  }
  std::string_view gorunum() const { return {p_, boy_}; }
  char* bas() { return p_; }
  std::size_t boy() const { return boy_; }
  // A large mapping goes back to the system once its line is read.
  void bosalt() {
    boy_ = 0;
    if (kap_ > BUYUK) birak();
  }

 private:
  static constexpr std::size_t BUYUK = std::size_t{4} << 20;
  bool buyut(std::size_t gereken) {
    const std::size_t sayfa = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::size_t yeni = std::max({gereken, kap_ * 2, std::size_t{1} << 20});
    yeni = (yeni + sayfa - 1) / sayfa * sayfa;
    void* q = p_ ? ::mremap(p_, kap_, yeni, MREMAP_MAYMOVE)
                 : ::mmap(nullptr, yeni, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (q == MAP_FAILED) return false;
    p_ = static_cast<char*>(q);
    kap_ = yeni;
    return true;
  }
  void birak() {
    if (p_) ::munmap(p_, kap_);
    p_ = nullptr;
    kap_ = boy_ = 0;
  }
  char* p_ = nullptr;
  std::size_t boy_ = 0;
  std::size_t kap_ = 0;
};

// Reads reply lines; only the bytes just read are searched for a line's end, and a line that fits in one read is
// handled where it lies. A line over the limit fails the call it answers and is skipped to its end.
void yanit_okuyucu(int fd, std::shared_ptr<BekleyenTablo> tablo) {
  // Named for itself: a thread takes its starter's name otherwise.
  pthread_setname_np(pthread_self(), "sidecar-cikti");
  SatirTamponu birikim;
  bool atla = false;
  std::vector<char> tampon(64 * 1024);
  auto cok_uzun = [&](std::string_view bas) {
    std::size_t sinir = SATIR_SINIRI;
    if (auto id = bastaki_id(bas))
      teslim_et(*tablo, *id, json{{"id", *id}, {"hata", dil::tp("sidecar.satir-cok-uzun", {std::to_string(sinir >> 20)})}});
  };

  while (true) {
    ssize_t n = ::read(fd, tampon.data(), tampon.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    std::string_view okunan(tampon.data(), static_cast<std::size_t>(n));
    while (!okunan.empty()) {
      auto nl = okunan.find('\n');
      bool bitti = nl != std::string_view::npos;
      std::string_view parca = okunan.substr(0, nl);
      okunan.remove_prefix(bitti ? nl + 1 : okunan.size());
      if (atla) {
        atla = !bitti;
        continue;
      }
      if (birikim.boy() + parca.size() > SATIR_SINIRI || (!(bitti && birikim.boy() == 0) && !birikim.ekle(parca))) {
        cok_uzun(birikim.boy() ? birikim.gorunum() : parca);
        birikim.bosalt();
        atla = !bitti;
        continue;
      }
      if (!bitti) continue;
      if (birikim.boy() == 0) {
        satir_isle(*tablo, parca);
      } else {
        satir_isle(*tablo, birikim.gorunum(), birikim.bas());
        birikim.bosalt();
      }
    }
  }
  if (birikim.boy() && !atla) satir_isle(*tablo, birikim.gorunum());
  ::close(fd);
  // The reply stream is gone: whatever the child still does, nobody can hear it any more. Every waiting caller is
  // released; the next call sees the mark, ends the child and starts a new one.
  tablo->kapandi = true;
  tablo->hepsini_birak();
}

void hata_okuyucu(int fd) {
  pthread_setname_np(pthread_self(), "sidecar-hata");
  satirlari_oku(fd, HATA_SATIRI_SINIRI, [](std::string& s) { stderr_kaydet(s); });
  ::close(fd);
}

// In thick mode the driver loads libclntsh.so from the Instant Client folder by its full name, but the client's
// own libraries beside it are found only along the loader's search path, which the child reads once at its start.
// Only an absolute folder that the list can hold is put first: a relative entry would be searched from wherever
// the child stands.
void istemci_yolu_ekle(std::vector<std::string>& ortam, const std::string& dizin) {
  if (dizin.empty() || dizin.front() != '/' || dizin.find(':') != std::string::npos) return;
  static constexpr std::string_view AD = "LD_LIBRARY_PATH=";
  for (auto& s : ortam) {
    if (!s.starts_with(AD)) continue;
    const std::string eski = s.substr(AD.size());
    if (eski == dizin || eski.starts_with(dizin + ':')) return;
    s = std::string(AD) + dizin + (eski.empty() ? "" : ":" + eski);
    return;
  }
  ortam.push_back(std::string(AD) + dizin);
}

Sonuc<std::shared_ptr<Ic>> baslat() {
  ::signal(SIGPIPE, SIG_IGN);
  auto betik = betik_bul();
  if (!betik) return hata(betik.error());
  std::string node = node_bul();
  std::printf("%s\n", dil::tp("terminal.sidecar-node", {node}).c_str());

  std::vector<std::string> ortam;
  for (char** e = environ; e && *e; ++e) {
    std::string_view v(*e);
    if (v.starts_with("TALBR_SURUCU_MODU=") || v.starts_with("TALBR_INSTANT_CLIENT=")) continue;
    ortam.emplace_back(v);
  }
  {
    auto [modu, dizin] = surucu_oku();
    if (!modu.empty()) {
      ortam.push_back("TALBR_SURUCU_MODU=" + modu);
      ortam.push_back("TALBR_INSTANT_CLIENT=" + dizin);
      if (modu == "thick") istemci_yolu_ekle(ortam, dizin);
      const std::string& klasor = dizin.empty() ? dil::metin("terminal.sidecar-sistem-yolu") : dizin;
      std::printf("%s\n", dil::tp("terminal.sidecar-surucu", {modu, klasor}).c_str());
    }
  }

  const std::string betik_metni = betik->string();
  surec::Ayar s;
  s.argv = {node, betik_metni};
  s.ortam = std::move(ortam);
  s.girdi = s.cikti = s.hatalar = surec::Akis::Boru;
  auto c = surec::baslat(s);
  if (!c) return hata(dil::tp("sidecar.baslatilamadi", {std::strerror(c.error())}));

  // Written with a deadline: a child that stops reading must not hold its caller for ever.
  ::fcntl(c->girdi, F_SETFL, ::fcntl(c->girdi, F_GETFL) | O_NONBLOCK);
  auto ic = std::make_shared<Ic>();
  ic->pid = c->pid;
  ic->yaz = c->girdi;
  std::thread(hata_okuyucu, c->hatalar).detach();
  std::thread(yanit_okuyucu, c->cikti, ic->tablo).detach();
  std::printf("%s\n", dil::tp("terminal.sidecar-baslatildi", {betik_metni}).c_str());
  std::fflush(stdout);
  return ic;
}

// Kills and reaps the child; under its own lock, so that a reaped id is never signalled again.
void oldur_kilitli(Ic& ic) {
  if (ic.pid <= 0) return;
  surec::oldur(ic.pid);
  ic.pid = -1;
}

void oldur(Ic& ic) {
  std::lock_guard l(ic.surec);
  oldur_kilitli(ic);
}

bool olmus_mu(Ic& ic) {
  std::lock_guard l(ic.surec);
  if (ic.pid <= 0) return true;
  if (ic.tablo->kapandi) {
    oldur_kilitli(ic);
    return true;
  }
  int st = 0;
  pid_t r = ::waitpid(ic.pid, &st, WNOHANG);
  if (r == ic.pid) {
    ic.pid = -1;  // reaped
    return true;
  }
  return false;  // still running, or the question failed: taken as alive
}

using Saat = std::chrono::steady_clock;

// False when the child did not take the whole line before the deadline.
Sonuc<bool> satir_yaz(int fd, std::string_view satir, Saat::time_point son) {
  while (!satir.empty()) {
    ssize_t n = ::write(fd, satir.data(), satir.size());
    if (n > 0) {
      satir.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return hata(dil::tp("sidecar.yazma-hatasi", {std::strerror(errno)}));
    auto kalan = std::chrono::duration_cast<std::chrono::milliseconds>(son - Saat::now()).count();
    if (kalan <= 0) return false;
    pollfd p{fd, POLLOUT, 0};
    int r = ::poll(&p, 1, static_cast<int>(std::min<std::int64_t>(kalan, 1000)));
    if (r < 0 && errno != EINTR) return hata(dil::tp("sidecar.yazma-hatasi", {std::strerror(errno)}));
  }
  return true;
}

}  // namespace

namespace {

// Ends `ic` if it is still the running child: its waiting callers are released, the next call starts a new one.
void degistir(SidecarDurum& d, const std::shared_ptr<Ic>& ic) {
  {
    std::lock_guard l(d.kilit);
    if (d.ic != ic) return;
    std::printf("%s\n", dil::metin("terminal.sidecar-yanitsiz").c_str());
    std::fflush(stdout);
    oldur(*ic);
    d.ic.reset();
  }
  ic->tablo->hepsini_birak();
}

// One request line to `ic`: compact, its members in key order (the program's JSON map is ordered at every depth).
std::string istek_satiri(std::uint64_t id, std::string_view metod, const json& params) {
  json istek = {{"id", id}, {"metod", metod}, {"params", params}};
  return istek.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

// Writes a line within the deadline, one writer at a time: false when the child did not take it whole in time.
Sonuc<bool> istek_yaz(Ic& ic, std::string_view satir, Saat::time_point son) {
  std::unique_lock w(ic.yazma, std::defer_lock);
  if (!w.try_lock_until(son)) return false;
  return satir_yaz(ic.yaz, satir, son);
}

// Ends a hung child from outside the state lock: its waiting callers are released, and the next call sees it gone
// and starts a new one.
void asili_bitir(Ic& ic) {
  {
    std::lock_guard l(ic.surec);
    if (ic.pid <= 0) return;
    std::printf("%s\n", dil::metin("terminal.sidecar-yanitsiz").c_str());
    std::fflush(stdout);
    oldur_kilitli(ic);
  }
  ic.tablo->kapandi = true;
  ic.tablo->hepsini_birak();
}

// After a time-out, behind the caller (already answered): a short `ping` to the same child. A child that still
// reads but answers nothing would cost every later call its whole limit, so one that does not answer the ping in
// time is ended. Holds the child, never the state: it may outlive the state it came from.
void arkada_yokla(std::shared_ptr<Ic> ic) {
  if (ic->yoklaniyor.exchange(true)) return;
  std::thread([ic = std::move(ic)] {
    pthread_setname_np(pthread_self(), "sidecar-yokla");
    const auto son = Saat::now() + std::chrono::milliseconds(YOKLAMA_MS.load());
    auto b = std::make_shared<Bekleyen>();
    const std::uint64_t id = ++ic->son_id;
    {
      std::lock_guard t(ic->tablo->m);
      ic->tablo->girdiler[id] = b;
    }
    bool yanitladi = false;
    auto yazildi = istek_yaz(*ic, istek_satiri(id, "ping", json::object()), son);
    if (yazildi && *yazildi) {
      std::unique_lock l(b->m);
      yanitladi = b->cv.wait_until(l, son, [&] { return b->bitti; }) && b->yanit.has_value();
    }
    {
      std::lock_guard t(ic->tablo->m);
      ic->tablo->girdiler.erase(id);
    }
    if (!yanitladi) asili_bitir(*ic);
    ic->yoklaniyor = false;
  }).detach();
}

Sonuc<std::shared_ptr<Bekleyen>> cagri(SidecarDurum& d, std::string_view metod, const json& params, Sure sure,
                                       Okuma okuma = Okuma::Deger) {
  std::shared_ptr<Bekleyen> b = std::make_shared<Bekleyen>(okuma);
  std::shared_ptr<Ic> ic;
  std::uint64_t id;
  {
    std::lock_guard l(d.kilit);
    if (d.ic && olmus_mu(*d.ic)) {
      std::printf("%s\n", dil::metin("terminal.sidecar-olmus").c_str());
      std::fflush(stdout);
      d.ic.reset();
    }
    if (!d.ic) {
      auto yeni = baslat();
      if (!yeni) return hata(yeni.error());
      d.ic = std::move(*yeni);
    }
    ic = d.ic;
    id = ++ic->son_id;
    std::lock_guard t(ic->tablo->m);
    ic->tablo->girdiler[id] = b;
  }
  auto birak = [&] {
    std::lock_guard t(ic->tablo->m);
    ic->tablo->girdiler.erase(id);  // a late reply finds nobody and is dropped
  };

  // Without a limit the write still has one: a child that takes no request for two minutes is hung.
  auto yazma_sonu = Saat::now() + std::min<std::chrono::milliseconds>(sure.value_or(VARSAYILAN_SURE), VARSAYILAN_SURE);
  {
    Sonuc<bool> yazildi = istek_yaz(*ic, istek_satiri(id, metod, params), yazma_sonu);
    if (!yazildi) {
      birak();
      return hata(yazildi.error());
    }
    if (!*yazildi) {
      // A line may be half written: the child cannot be trusted with another.
      birak();
      degistir(d, ic);
      return hata(dil::metin("sidecar.okumuyor"));
    }
  }

  std::unique_lock l(b->m);
  bool geldi = sure ? b->cv.wait_for(l, *sure, [&] { return b->bitti; }) : (b->cv.wait(l, [&] { return b->bitti; }), true);
  if (!geldi || !b->yanit) {
    l.unlock();
    birak();
    if (!geldi) arkada_yokla(ic);
    return hata(sure_metni(geldi ? std::nullopt : sure));
  }
  return b;
}

}  // namespace

std::optional<json> yanit_satiri_oku(std::string_view satir) { return yanit_ayristir(satir); }

std::optional<MetinliYanit> yanit_satiri_metinli_oku(std::string_view s) {
  if (auto m = satir_metinli_ayristir(s)) return m;
  auto j = yanit_ayristir(s);
  if (!j) return std::nullopt;
  return MetinliYanit{std::move(*j), std::nullopt};
}

Sonuc<json> cagri_sureli(SidecarDurum& d, std::string_view metod, const json& params, Sure sure) {
  auto b = cagri(d, metod, params, sure);
  if (!b) return hata(std::move(b.error()));
  // The result is moved out of the reply: a long one is never held twice.
  return yanit_coz(std::move(*(*b)->yanit));
}

Sonuc<hazir_uye::Nesne> cagri_satir_metinli(SidecarDurum& d, std::string_view metod, const json& params, Sure sure) {
  auto b = cagri(d, metod, params, sure, Okuma::SatirMetni);
  if (!b) return hata(std::move(b.error()));
  auto r = yanit_coz(std::move(*(*b)->yanit));
  if (!r) return hata(std::move(r.error()));
  hazir_uye::Nesne n{std::move(*r), "satirlar", std::move((*b)->satirlar)};
  return n;
}

Sonuc<std::string> cagri_ham(SidecarDurum& d, std::string_view metod, const json& params, Sure sure) {
  auto b = cagri(d, metod, params, sure, Okuma::Ham);
  if (!b) return hata(std::move(b.error()));
  // A line that could not be handed over (over the limit, or a fragment) comes as an error reply, not a line.
  if (const json& y = *(*b)->yanit; y.is_object() && y.contains("hata")) {
    auto r = yanit_coz(std::move(*(*b)->yanit));
    if (!r) return hata(std::move(r.error()));
  }
  return std::move((*b)->ham);
}

Sonuc<json> yanit_coz(json y) {
  auto h = y.find("hata");
  if (h != y.end() && h->is_string()) {
    std::string mesaj = h->get<std::string>();
    auto kod = y.find("kod");
    if (kod != y.end() && kod->is_string()) {
      std::string anahtar = "sidecar." + kod->get<std::string>();
      if (dil::var_mi(anahtar)) {
        std::vector<std::string> dolgu;
        auto p = y.find("param");
        if (p != y.end() && p->is_array())
          for (const auto& e : *p) dolgu.push_back(e.is_string() ? e.get<std::string>() : e.dump());
        mesaj = dil::tp(anahtar, dolgu);
      }
    }
    auto o = y.find("ofset");
    if (o != y.end() && o->is_number_integer()) {
      // A non-negative value above 2^63-1 does not fit a signed offset.
      if (o->is_number_unsigned() && o->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return hata(mesaj);
      mesaj += fmt::format("\x1f{}", o->is_number_unsigned() ? static_cast<std::int64_t>(o->get<std::uint64_t>())
                                                             : o->get<std::int64_t>());
    }
    return hata(mesaj);
  }
  auto s = y.find("sonuc");
  if (s == y.end()) return json(nullptr);
  return std::move(*s);
}

bool baglanti_yok_mu(std::string_view metin) {
  for (bool tr : {false, true}) {
    std::string t = dil::metin("sidecar.baglanti-yok", tr);
    t = t.substr(0, t.find("{0}"));
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.pop_back();
    std::size_t bas = 0;
    while (bas < t.size() && std::isspace(static_cast<unsigned char>(t[bas]))) ++bas;
    t.erase(0, bas);
    if (!t.empty() && metin.find(t) != std::string_view::npos) return true;
  }
  return false;
}

bool oturum_kopuk_mu(std::string_view h) {
  if (baglanti_yok_mu(h)) return true;
  for (std::string_view kod : {"NJS-500", "NJS-003", "DPI-1080", "ORA-03113", "ORA-03114", "ORA-03135", "ORA-02396"})
    if (h.find(kod) != std::string_view::npos) return true;
  return false;
}

void kapat(SidecarDurum& d) {
  std::shared_ptr<Ic> ic;
  {
    std::lock_guard l(d.kilit);
    ic = std::move(d.ic);
    if (ic) oldur(*ic);
  }
  if (ic) ic->tablo->hepsini_birak();
}

std::optional<long> cocuk_pid(SidecarDurum& d) {
  std::lock_guard l(d.kilit);
  if (!d.ic) return std::nullopt;
  std::lock_guard s(d.ic->surec);
  if (d.ic->pid <= 0) return std::nullopt;
  return d.ic->pid;
}

void stderr_kaydet(std::string_view satir) {
  std::string maskeli = olcum::maskele(satir);
  std::fprintf(stderr, "%s\n", maskeli.c_str());
  auto dizin = log_dizini();
  if (!dizin) return;
  std::lock_guard l(LOG_KILIT);  // one writer at a time, so the size check and the rename stay together
  std::error_code ec;
  fs::create_directories(*dizin, ec);
  auto log = *dizin / "sidecar.log";
  auto boyut = fs::file_size(log, ec);
  if (!ec && boyut >= 2097152) fs::rename(log, *dizin / "sidecar.1.log", ec);
  int fd = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  std::string s = yerel_zaman_ms() + " " + maskeli + "\n";
  (void)!::write(fd, s.data(), s.size());
  ::close(fd);
}

Sonuc<json> oracle_rpc(kabuk::Uygulama& u, const std::string& metod, const json& params) {
  static constexpr std::string_view IZINLI[] = {"zamanAsimi", "ikiliTamOku", "ping"};
  bool izinli = false;
  for (auto m : IZINLI) izinli |= metod == m;
  if (!izinli)
    return hata(fmt::format("oracle_rpc: '{}' metodu bu genel köprüden çağrılamaz (izinli: {})", metod,
                            fmt::join(IZINLI, ", ")));
  if (metod == "zamanAsimi") {
    std::uint64_t ms = 0;
    if (params.is_object()) {
      auto it = params.find("ms");
      if (it != params.end() && it->is_number_unsigned()) ms = it->get<std::uint64_t>();
      else if (it != params.end() && it->is_number_integer() && it->get<std::int64_t>() >= 0) ms = it->get<std::uint64_t>();
    }
    worksheet::SORGU_ZAMAN_ASIMI_MS = ms;
  }
  auto bas = std::chrono::steady_clock::now();
  auto r = cagri_sureli(u.durum<SidecarDurum>(), metod, params, VARSAYILAN_SURE);
  double sure_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bas).count();
  olcum::kaydet_ms(u, "rpc_" + metod, sure_ms, r ? "ok" : "hata");
  return r;
}

RpcCagrisi rpc_cagrisi(SidecarDurum& d, Sure sure) {
  return [&d, sure](std::string_view metod, const json& params) { return cagri_sureli(d, metod, params, sure); };
}

}  // namespace sidecar
