// The finish of a run: the load order of the listed SQL files, the load script "_yukle.sql", the single-file
// merge and the run archive. Files are copied in 64 KiB pieces, never held whole.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "disa_aktar/disa_aktar.h"
#include "export/export_ad.h"
#include "export/export_bicim.h"
#include "export/export_calistir.h"
#include "ortak/utf8.h"

namespace export_kosu {

namespace {

namespace fs = std::filesystem;

// Puts the SQL files of a run into load order, writes the scripts that call them, and can join
// them into one file or pack the run folder into a zip. yukleme_sirasi matches the planned jobs to
// the files they produced; yukleme_betigi turns those groups into a script, while
// tek_dosyada_birlestir copies the same groups through ParcaDosyasi. The merge and arsivle both
// build under ".part" names, rename at the end and remove their sources only after that. The merge
// also rewrites the caller's file list, so a list copied before it names files that are gone.
constexpr std::size_t PARCA = 64 * 1024;

std::string egik_duz(std::string s) {
  std::replace(s.begin(), s.end(), '\\', '/');
  return s;
}

// The error number comes in as an argument, so errno is read before the formatting here can change
// it.
std::string sistem(const fs::path& p, int hata_no) {
  return fmt::format("{}: {}", utf8::onar(p.native()), std::strerror(hata_no));
}

// "stem (n).ext" beside `aday`, or a part of it: the names "numarala" gives a job's file.
bool numarali_mi(std::string_view d, std::string_view aday) {
  const std::size_t bolu = aday.rfind('/');
  const std::size_t nokta = aday.rfind('.');
  // A dot right after the last slash belongs to the name and starts no extension: "HR/.x" is all
  // stem.
  const bool uzantili = nokta != std::string_view::npos && (bolu == std::string_view::npos || nokta > bolu + 1);
  const std::string_view kok = uzantili ? aday.substr(0, nokta) : aday;
  const std::string_view uzanti = uzantili ? aday.substr(nokta) : std::string_view();
  if (!d.starts_with(kok) || d.substr(kok.size()).substr(0, 2) != " (") return false;
  std::size_t i = kok.size() + 2, bas = i;
  while (i < d.size() && d[i] >= '0' && d[i] <= '9') ++i;
  // One to three digits and a closing bracket are required, so "EMP (2)" passes while "EMP ()" and
  // "EMP (1000)" do not.
  if (i == bas || i - bas > 3 || i >= d.size() || d[i] != ')') return false;
  // Rebuilds the numbered name from the checked prefix and the extension. For "HR/EMP.sql" and
  // "HR/EMP (2).sql" this gives "HR/EMP (2).sql", an exact match; otherwise `d` may still be a
  // part of that numbered file.
  const std::string numarali = fmt::format("{}{}", d.substr(0, i + 1), uzanti);
  return d == numarali || parca_mi(d, numarali);
}

// DEFINE OFF keeps "&" in the data from being taken as a substitution variable, SQLBLANKLINES lets
// a statement contain empty lines, and CONTINUE carries on after a failed statement.
constexpr std::string_view BASLIK =
    "-- Tallowbracken export \u2014 ana y\u00fckleme beti\u011fi (SQL*Plus / SQLcl: @_yukle.sql)\n"
    "SET DEFINE OFF\nSET SQLBLANKLINES ON\nWHENEVER SQLERROR CONTINUE\n\n";

// A file written through a 64 KiB buffer, as a ".part" until renamed.
class ParcaDosyasi {
 public:
  static Sonuc<ParcaDosyasi> ac(const fs::path& yol) {
    int fd = ::open(yol.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return hata(sistem(yol, errno));
    return ParcaDosyasi(fd, yol);
  }
  // The source is left with -1, so its destructor does not close the descriptor that moved here.
  ParcaDosyasi(ParcaDosyasi&& o) noexcept : fd_(std::exchange(o.fd_, -1)), yol_(std::move(o.yol_)), tampon_(std::move(o.tampon_)) {}
  // The swap hands the old descriptor to `o`, whose destructor closes it.
  ParcaDosyasi& operator=(ParcaDosyasi&& o) noexcept {
    std::swap(fd_, o.fd_);
    yol_ = std::move(o.yol_);
    tampon_ = std::move(o.tampon_);
    return *this;
  }
  // Closes the descriptor but does not write what is still buffered; a file is complete only after
  // kapat() has succeeded.
  ~ParcaDosyasi() {
    if (fd_ >= 0) ::close(fd_);
  }
  // Flushes first when `b` would take the buffer past 64 KiB, which also keeps the bytes in order
  // when a large `b` then bypasses the buffer. With 60 KiB buffered, an 8 KiB text causes a flush
  // and is then buffered alone.
  Sonuc<void> yaz(std::string_view b) {
    if (tampon_.size() + b.size() > PARCA)
      if (auto r = bosalt(); !r) return r;
    if (b.size() >= PARCA) return dogrudan(b);
    tampon_.append(b);
    return {};
  }
  // Flushes, syncs and closes, reporting the first error of the three. The descriptor is closed
  // and set to -1 even when an earlier step failed, so the destructor does not close it again.
  Sonuc<void> kapat() {
    auto r = bosalt();
    if (r && ::fsync(fd_) != 0) r = hata(sistem(yol_, errno));
    if (::close(std::exchange(fd_, -1)) != 0 && r) r = hata(sistem(yol_, errno));
    return r;
  }
  const fs::path& yol() const { return yol_; }

 private:
  ParcaDosyasi(int fd, fs::path yol) : fd_(fd), yol_(std::move(yol)) { tampon_.reserve(PARCA); }
  Sonuc<void> bosalt() {
    auto r = dogrudan(tampon_);
    tampon_.clear();
    return r;
  }
  // write() may take only some of the bytes or be interrupted by a signal, so this goes on with
  // the rest until none are left.
  Sonuc<void> dogrudan(std::string_view b) {
    while (!b.empty()) {
      ssize_t n = ::write(fd_, b.data(), b.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        return hata(sistem(yol_, errno));
      }
      b.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
  }
  int fd_ = -1;
  fs::path yol_;
  std::string tampon_;
};

}  // namespace

std::vector<YuklemeGrubu> yukleme_sirasi(const std::vector<Is>& plan, const ExportAyarlari& a,
                                         const std::vector<std::string>& dosyalar) {
  std::vector<Is> sirali = plan;
  // The category decides first, then owner and name; jobs equal in all three keep their order in
  // the plan.
  std::stable_sort(sirali.begin(), sirali.end(), [](const Is& x, const Is& y) {
    return std::tie(x.kategori, x.owner, x.ad) < std::tie(y.kategori, y.owner, y.ad);
  });
  std::vector<std::string> listelenen;
  listelenen.reserve(dosyalar.size());
  // Listed names and expected names are both brought to forward slashes, otherwise the comparisons
  // in `ekle` would miss files.
  for (const auto& d : dosyalar) listelenen.push_back(egik_duz(d));
  std::vector<YuklemeGrubu> r;
  // Gathers the listed files that belong to one job: the expected name itself, its parts and its
  // numbered variants. A job with no listed file gives no group.
  auto ekle = [&](const Is& is, std::optional<std::string_view> bicim) {
    const std::string aday = egik_duz(yol_metni(goreli_yol(a.cikti, is, bicim)));
    YuklemeGrubu g{is.kategori, {}};
    for (const auto& d : listelenen)
      if (d == aday || parca_mi(d, aday) || numarali_mi(d, aday)) g.dosyalar.push_back(d);
    std::sort(g.dosyalar.begin(), g.dosyalar.end());
    // A file that is listed twice is still called once; unique() needs the sort above.
    g.dosyalar.erase(std::unique(g.dosyalar.begin(), g.dosyalar.end()), g.dosyalar.end());
    if (!g.dosyalar.empty()) r.push_back(std::move(g));
  };
  for (const auto& is : sirali) {
    // A data job has a separate file name per format, and only "insert" enters the load order.
    // Jobs of other stages have one name without a format.
    if (is.asama != Asama::Veri) {
      ekle(is, std::nullopt);
      continue;
    }
    for (const auto& b : a.veri.bicimler)
      if (b == "insert") ekle(is, b);
  }
  return r;
}

// Names made only of plain characters go bare; others are quoted, because a space would end the
// file name: "HR/EMP (2).sql" becomes @@"HR/EMP (2).sql". Bytes from 0x80 up, such as those of
// UTF-8 letters, count as plain.
std::string cagri_satiri(std::string_view goreli) {
  auto duz = [](unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c >= 0x80 ||
           std::string_view("_-./$#+").find(static_cast<char>(c)) != std::string_view::npos;
  };
  if (!goreli.empty() && std::all_of(goreli.begin(), goreli.end(), duz)) return fmt::format("@@{}\n", goreli);
  return fmt::format("@@\"{}\"\n", goreli);
}

std::string yukleme_betigi(const std::vector<YuklemeGrubu>& sira) {
  std::string s(BASLIK);
  std::optional<std::uint32_t> onceki;
  for (const auto& g : sira) {
    // The empty optional differs from any category, so the first group gets its PROMPT too; later
    // ones get it only when the category changes.
    if (onceki != g.kategori) s += fmt::format("\nPROMPT == {}\n", kategori_klasoru(g.kategori));
    onceki = g.kategori;
    for (const auto& d : g.dosyalar) s += cagri_satiri(d);
  }
  return s + "\nCOMMIT;\n";
}

std::string parca_betigi(const std::vector<std::string>& parcalar) {
  std::string s(BASLIK);
  for (const auto& p : parcalar) s += cagri_satiri(p);
  return s + "\nCOMMIT;\n";
}

// Trailing separators are stripped first, so "/out/run/" gives "run". A path without a usable last
// name, such as "/" or "..", gives "export".
std::string taban_adi(const fs::path& dizin) {
  fs::path p = dizin;
  while (!p.empty() && p.filename().empty() && p != p.root_path()) p = p.parent_path();
  const std::string ad = utf8::onar(p.filename().native());
  if (ad.empty() || ad == ".." || ad == "." || utf8::bosluk_kirp(ad).empty()) return "export";
  return ad;
}

Sonuc<std::vector<std::string>> tek_dosyada_birlestir(const std::vector<Is>& plan, const ExportAyarlari& a,
                                                      const fs::path& dizin, std::vector<std::string>& dosyalar) {
  const std::string taban = taban_adi(dizin);
  const std::string birlesik = taban + ".sql";
  struct Girdi {
    std::uint32_t kategori;
    std::string ad;
  };
  std::vector<Girdi> girdiler;
  for (const auto& g : yukleme_sirasi(plan, a, dosyalar))
    for (const auto& d : g.dosyalar)
      if (d != birlesik && !parca_mi(d, birlesik)) girdiler.push_back({g.kategori, d});
  // With nothing to merge, the folder and the caller's list stay as they are.
  if (girdiler.empty()) return std::vector<std::string>{};

  const bool crlf = a.cikti.satirSonu == "CRLF";
  // Encodes only the text added here, with its line ends; the input files are copied byte for
  // byte.
  auto kodla = [&](std::string_view metin) {
    std::string satirli;
    for (char c : metin) {
      if (c == '\n' && crlf) satirli.push_back('\r');
      satirli.push_back(c);
    }
    std::string o;
    kod_sayfasina_ekle(a.cikti.kodlama, satirli, o);
    return o;
  };
  // Limit in bytes: 10 gives 10485760, and 0 means no splitting.
  const std::uint64_t sinir = a.cikti.bolmeMb * 1048576ull;

  std::vector<fs::path> parcalar;  // ".part" paths in order
  std::optional<ParcaDosyasi> acik;
  std::optional<std::uint32_t> kategori;
  std::uint64_t girdi_bayt = 0;
  // Ends the open part with a COMMIT and closes it. It dereferences `acik`, so a part must be
  // open.
  auto kapat = [&]() -> Sonuc<void> {
    if (auto r = acik->yaz(kodla("\nCOMMIT;\n")); !r) return hata(std::move(r.error()));
    auto r = acik->kapat();
    acik.reset();
    return r;
  };
  std::string parca(PARCA, '\0');
  for (const auto& g : girdiler) {
    const fs::path yol = dizin / g.ad;
    int fd = ::open(yol.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return hata(sistem(yol, errno));
    struct Kapat {
      int fd;
      ~Kapat() { ::close(fd); }
    } kapatici{fd};
    // The first piece tells whether a byte-order mark leads; the size decides the part before anything is copied.
    ssize_t n = 0;
    do n = ::read(fd, parca.data(), parca.size());
    while (n < 0 && errno == EINTR);
    if (n < 0) return hata(sistem(yol, errno));
    std::string_view ilk(parca.data(), static_cast<std::size_t>(n));
    std::error_code ec;
    std::uint64_t boyut = fs::file_size(yol, ec);
    if (ec) return hata(fmt::format("{}: {}", utf8::onar(yol.native()), ec.message()));
    // Input marks are dropped, since one in the middle of the merged file would become part of a
    // statement.
    if (ilk.starts_with(utf8::BOM)) {
      ilk.remove_prefix(utf8::BOM.size());
      boyut -= utf8::BOM.size();
    }
    // Splits only between files. With a limit of 1048576, inputs of 600000 and 500000 bytes go to
    // two parts; a single larger input fills a part alone. The header and PROMPT lines are not
    // counted.
    if (acik && sinir != 0 && girdi_bayt > 0 && girdi_bayt + boyut > sinir)
      if (auto r = kapat(); !r) return hata(std::move(r.error()));
    if (!acik) {
      const fs::path p = dizin / (fmt::format("{}_{:03}.sql", taban, parcalar.size() + 1) + ".part");
      auto d = ParcaDosyasi::ac(p);
      if (!d) return hata(std::move(d.error()));
      acik.emplace(std::move(*d));
      parcalar.push_back(p);
      if (a.cikti.kodlama == "UTF-8-BOM")
        if (auto r = acik->yaz(utf8::BOM); !r) return hata(std::move(r.error()));
      if (auto r = acik->yaz(kodla(fmt::format("-- Tallowbracken export - tek dosya (SQL*Plus / SQLcl: @{})\nSET DEFINE "
                                               "OFF\nSET SQLBLANKLINES ON\nWHENEVER SQLERROR CONTINUE\n",
                                               birlesik)));
          !r)
        return hata(std::move(r.error()));
      // Makes the new part repeat the PROMPT of a category that goes on from the part before.
      kategori.reset();
      girdi_bayt = 0;
    }
    if (kategori != g.kategori) {
      if (auto r = acik->yaz(kodla(fmt::format("\nPROMPT == {}\n", kategori_klasoru(g.kategori)))); !r) return hata(std::move(r.error()));
      kategori = g.kategori;
    }
    char son = '\0';
    // `p` points into the shared read buffer. yaz() copies or writes the bytes before returning,
    // so the next read may overwrite them.
    for (std::string_view p = ilk;;) {
      if (!p.empty()) {
        if (auto r = acik->yaz(p); !r) return hata(std::move(r.error()));
        son = p.back();
      }
      do n = ::read(fd, parca.data(), parca.size());
      while (n < 0 && errno == EINTR);
      if (n < 0) return hata(sistem(yol, errno));
      if (n == 0) break;
      p = std::string_view(parca.data(), static_cast<std::size_t>(n));
    }
    // Without this line end, the next file's first line would join this file's last one.
    if (son != '\n')
      if (auto r = acik->yaz(kodla("\n")); !r) return hata(std::move(r.error()));
    girdi_bayt += boyut;
  }
  if (auto r = kapat(); !r) return hata(std::move(r.error()));

  std::vector<std::string> yeni;
  for (std::size_t i = 0; i < parcalar.size(); ++i) {
    // A lone part takes the plain name, "run.sql"; several become "run_001.sql", "run_002.sql" and
    // so on.
    const std::string ad = parcalar.size() == 1 ? birlesik : fmt::format("{}_{:03}.sql", taban, i + 1);
    if (::rename(parcalar[i].c_str(), (dizin / ad).c_str()) != 0) return hata(sistem(dizin / ad, errno));
    yeni.push_back(ad);
  }
  for (const auto& g : girdiler) {
    // An input with the same name as an output has been replaced by the rename, so removing it
    // would delete the result.
    if (std::find(yeni.begin(), yeni.end(), g.ad) != yeni.end()) continue;
    std::error_code ec;
    fs::remove(dizin / g.ad, ec);
  }
  // Drops the merged inputs and names left by an earlier merge before the new ones are added;
  // other entries stay.
  std::erase_if(dosyalar, [&](const std::string& d) {
    const std::string n = egik_duz(d);
    return n == birlesik || parca_mi(n, birlesik) ||
           std::any_of(girdiler.begin(), girdiler.end(), [&](const Girdi& g) { return g.ad == n; });
  });
  dosyalar.insert(dosyalar.end(), yeni.begin(), yeni.end());
  return yeni;
}

Sonuc<fs::path> arsivle(const fs::path& dizin) {
  fs::path kok = dizin;
  while (!kok.empty() && kok.filename().empty() && kok != kok.root_path()) kok = kok.parent_path();
  // For "/out/run/" the archive is "/out/run.zip", beside the folder.
  const fs::path hedef = kok.parent_path() / (taban_adi(dizin) + ".zip");
  const fs::path gecici = hedef.string() + ".part";
  auto yap = [&]() -> Sonuc<void> {
    auto z = disa_aktar::ZipYazici::olustur(gecici);
    if (!z) return hata(std::move(z.error()));
    std::vector<ToplananDosya> liste;
    if (auto t = topla(dizin, dizin, liste); !t) return t;
    // Sorting makes the entry order independent of the order in which the folder was read.
    std::sort(liste.begin(), liste.end(), [](const ToplananDosya& x, const ToplananDosya& y) { return x.goreli < y.goreli; });
    for (const auto& d : liste)
      if (auto g = z->girdi_dosyadan(d.goreli, d.tam); !g) return g;
    if (auto b = std::move(*z).bitir(); !b) return b;
    if (::rename(gecici.c_str(), hedef.c_str()) != 0) return hata(sistem(hedef, errno));
    return {};
  };
  // The writer is local to `yap` and already destroyed here, so the unfinished archive can be
  // removed.
  if (auto r = yap(); !r) {
    std::error_code ec;
    fs::remove(gecici, ec);
    return hata(std::move(r.error()));
  }
  std::error_code ec;
  // The folder goes only after the archive has its final name.
  fs::remove_all(dizin, ec);
  return hedef;
}

}  // namespace export_kosu
