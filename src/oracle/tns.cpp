/*
 * Turns an alias from a tnsnames.ora file into the connect descriptor behind it, and lists a
 * file's aliases with a short host:port/service text. `coz` and `tns_takma_adlar` take the same
 * path: `dosya_bul` picks the file, `oku` loads it within a size limit, `ayristir` cuts the text
 * into entries. Nothing is cached, so each call searches and reads the disk again. Failures travel
 * up as texts in `Sonuc`; the parser reports none and passes over what it cannot use.
 */
#include "oracle/tns.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "ortak/ascii.h"
#include "ortak/dil.h"
#include "ortak/utf8.h"

namespace fs = std::filesystem;

namespace tns {

namespace {

using ascii::bosluk;
using ascii::buyuk;
using ascii::kirp;

// The value is copied because a later change to the environment may invalidate the pointer from
// `getenv`.
std::optional<std::string> ortam(const char* ad) {
  const char* v = std::getenv(ad);
  if (!v) return std::nullopt;
  return std::string(v);
}

std::optional<std::string> ev() {
  if (auto h = ortam("HOME")) return h;
  return ortam("USERPROFILE");
}

bool duzenli_dosya(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// Only a regular file of a sensible size: a page may name any path, and a device or a FIFO would never end.
// Checked on the opened file itself, so a path swapped after the search changes nothing.
constexpr off_t EN_BUYUK_DOSYA = off_t{16} << 20;

Sonuc<std::string> oku(const fs::path& p) {
  auto okunamadi = [&](std::string_view neden) { return hata(fmt::format("{} okunamadı: {}", p.string(), neden)); };
  // O_NONBLOCK lets the open return at once on a FIFO without a writer, so that the check below
  // can refuse it; O_NOCTTY keeps a terminal from becoming the controlling one.
  int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return okunamadi(std::strerror(errno));
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return okunamadi("not a regular file");
  }
  if (st.st_size > EN_BUYUK_DOSYA) {
    ::close(fd);
    return okunamadi("larger than 16 MiB");
  }
  std::string s;
  char tampon[65536];
  while (true) {
    ssize_t n = ::read(fd, tampon, sizeof tampon);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // `close` may overwrite errno, so the read's own code is kept first.
      int e = errno;
      ::close(fd);
      return okunamadi(std::strerror(e));
    }
    if (n == 0) break;
    s.append(tampon, static_cast<std::size_t>(n));
    if (static_cast<off_t>(s.size()) > EN_BUYUK_DOSYA) {  // a file that grows while it is read
      ::close(fd);
      return okunamadi("larger than 16 MiB");
    }
  }
  ::close(fd);
  if (!utf8::gecerli(s)) return okunamadi("stream did not contain valid UTF-8");
  return s;
}

}  // namespace

Sonuc<fs::path> dosya_bul(std::optional<std::string_view> yol) {
  // A given path is binding: when it leads to no file the call fails and the usual places are not
  // tried. Absent or blank text starts the search instead.
  if (yol && !kirp(*yol).empty()) {
    std::string y(kirp(*yol));
    if (y.starts_with("~/"))
      if (auto h = ev()) y = (fs::path(*h) / y.substr(2)).string();
    fs::path p(y);
    std::error_code ec;
    if (fs::is_directory(p, ec)) p /= "tnsnames.ora";
    if (duzenli_dosya(p)) return p;
    return hata(dil::tp("tns.bulunamadi", {p.string()}));
  }
  std::vector<fs::path> adaylar;
  if (auto t = ortam("TNS_ADMIN")) adaylar.push_back(fs::path(*t) / "tnsnames.ora");
  if (auto o = ortam("ORACLE_HOME")) adaylar.push_back(fs::path(*o) / "network" / "admin" / "tnsnames.ora");
  if (auto h = ev()) {
    adaylar.push_back(fs::path(*h) / "tnsnames.ora");
    adaylar.push_back(fs::path(*h) / ".tnsnames.ora");
  }
  for (const auto& a : adaylar)
    if (duzenli_dosya(a)) return a;
  return hata(dil::metin("tns.aranan-yerlerde-yok"));
}

// Moves from one "(" or "=" to the next. An "=" ends a name list, and a value opening with "(" is
// taken up to its balancing ")". `a, b = (X = 1)` gives one entry with the names A and B and the
// value `(X=1)`.
std::vector<Girdi> ayristir(std::string_view girdi) {
  // Comments go first: everything from a "#" to the end of its line.
  std::string t;
  t.reserve(girdi.size());
  std::size_t bas = 0;
  while (bas <= girdi.size()) {
    std::size_t son = girdi.find('\n', bas);
    std::string_view satir = girdi.substr(bas, son == std::string_view::npos ? std::string_view::npos : son - bas);
    if (!satir.empty() && satir.back() == '\r') satir.remove_suffix(1);
    satir = satir.substr(0, satir.find('#'));
    // Line ends are kept, because a value without a parenthesis is skipped up to the next one.
    if (bas) t.push_back('\n');
    t.append(satir);
    if (son == std::string_view::npos) break;
    bas = son + 1;
  }

  std::vector<Girdi> sonuc;
  std::size_t konum = 0;
  while (konum < t.size()) {
    std::size_t i = t.find_first_of("(=", konum);
    if (i == std::string::npos) break;
    // A parenthesis met before any "=" belongs to no name; the scan resumes behind it and drops
    // what stood before.
    if (t[i] == '(') {
      konum = i + 1;
      continue;
    }
    std::string_view ad_kismi = kirp(std::string_view(t).substr(konum, i - konum));
    std::size_t j = i + 1;
    while (j < t.size() && bosluk(t[j])) ++j;
    if (j >= t.size()) break;
    if (t[j] != '(') {
      std::size_t nl = t.find('\n', j);
      konum = nl == std::string::npos ? t.size() : nl;
      continue;
    }
    std::size_t deger_bas = j, k = j;
    int derinlik = 0;
    // Stays so when the parentheses never balance: the value then runs to the end of the text.
    std::size_t deger_son = t.size();
    while (k < t.size()) {
      if (t[k] == '(') ++derinlik;
      else if (t[k] == ')' && --derinlik == 0) {
        std::size_t m = k + 1;
        while (m < t.size() && bosluk(t[m])) ++m;
        // Another group behind a closed one still belongs to the value, so `(X=1)(Y=2)` stays
        // whole. `k` stops on that "(" so that the next round counts it.
        if (m < t.size() && t[m] == '(') {
          k = m;
          continue;
        }
        deger_son = k + 1;
        break;
      }
      ++k;
    }
    Girdi g;
    // Blanks go, except inside a double-quoted value: a certificate DN must reach the driver as written.
    bool tirnakta = false;
    for (char c : std::string_view(t).substr(deger_bas, deger_son - deger_bas)) {
      if (c == '"') tirnakta = !tirnakta;
      if (tirnakta || c == '"' || !bosluk(c)) g.tanim.push_back(c);
    }
    std::size_t p = 0;
    while (p <= ad_kismi.size()) {
      std::size_t v = ad_kismi.find(',', p);
      auto parca = kirp(ad_kismi.substr(p, v == std::string_view::npos ? std::string_view::npos : v - p));
      std::string a = buyuk(parca);
      // Empty parts, as in `A,,B`, and the name IFILE yield no alias; an entry left without any is
      // dropped below.
      if (!a.empty() && a != "IFILE") g.adlar.push_back(std::move(a));
      if (v == std::string_view::npos) break;
      p = v + 1;
    }
    if (!g.adlar.empty() && !g.tanim.empty()) sonuc.push_back(std::move(g));
    konum = deger_son;
  }
  return sonuc;
}

// Uses the first match of each name, so with several addresses the first host is shown.
// `(ADDRESS=(HOST=db1)(PORT=1521))(CONNECT_DATA=(SID=x))` gives `db1:1521/x`. The search expects a
// text without blanks around "=", as `ayristir` leaves it; without a host the result is empty.
std::string ozetle(std::string_view tanim) {
  // Upper-casing replaces byte for byte, so a position found in `ust` also holds in `tanim`, from
  // which the value is cut in its own spelling.
  std::string ust = buyuk(tanim);
  auto deger = [&](std::string_view ad) -> std::optional<std::string> {
    std::string aranan = "(" + std::string(ad) + "=";
    auto i = ust.find(aranan);
    if (i == std::string::npos) return std::nullopt;
    auto bas = i + aranan.size();
    auto son = tanim.find(')', bas);
    if (son == std::string_view::npos) return std::nullopt;
    return std::string(tanim.substr(bas, son - bas));
  };
  auto host = deger("HOST");
  if (!host || host->empty()) return "";
  auto servis = deger("SERVICE_NAME");
  if (!servis) servis = deger("SID");
  return fmt::format("{}:{}/{}", *host, deger("PORT").value_or(""), servis.value_or(""));
}

Sonuc<std::string> coz(std::optional<std::string_view> yol, std::string_view takma_ad) {
  auto dosya = dosya_bul(yol);
  if (!dosya) return hata(dosya.error());
  auto metin = oku(*dosya);
  if (!metin) return hata(metin.error());
  // Names are stored trimmed and in upper case, so the alias is brought to the same form; the
  // first matching entry in file order wins.
  std::string aranan = buyuk(kirp(takma_ad));
  for (const auto& g : ayristir(*metin))
    if (std::ranges::find(g.adlar, aranan) != g.adlar.end()) return g.tanim;
  return hata(dil::tp("tns.takma-ad-yok", {std::string(takma_ad), dosya->string()}));
}

Sonuc<nlohmann::ordered_json> tns_takma_adlar(std::optional<std::string_view> yol) {
  auto dosya = dosya_bul(yol);
  if (!dosya) return hata(dosya.error());
  auto metin = oku(*dosya);
  if (!metin) return hata(metin.error());
  std::vector<std::pair<std::string, std::string>> liste;
  for (const auto& g : ayristir(*metin)) {
    std::string ozet = ozetle(g.tanim);
    for (const auto& a : g.adlar) liste.emplace_back(a, ozet);
  }
  // The sort must be stable: equal aliases keep their file order, so the skip below keeps the
  // first one, the same entry that `coz` returns.
  std::ranges::stable_sort(liste, {}, &std::pair<std::string, std::string>::first);
  nlohmann::ordered_json girdiler = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < liste.size(); ++i) {
    if (i && liste[i].first == liste[i - 1].first) continue;
    girdiler.push_back({{"ad", liste[i].first}, {"ozet", liste[i].second}});
  }
  return nlohmann::ordered_json{{"dosya", dosya->string()}, {"girdiler", std::move(girdiler)}};
}

}  // namespace tns
