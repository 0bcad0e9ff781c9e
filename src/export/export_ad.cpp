/*
 * Turns the jobs of an export plan into folder and file names, and compares such names with what
 * is on disk. A name starts as the user's pattern, has its placeholders filled, gets a suffix for
 * the job's stage or data format and is then stripped of path separators; the relative path adds
 * the category folder or the flat layout's own ending. Building and recognising the numbered parts
 * of a split file follow one scheme and must change together. The functions keep no state between
 * calls apart from one compiled expression, and only the numbering, conflict and collecting
 * functions read the disk.
 */
#include "export/export_ad.h"

#include <cctype>
#include <ctime>
#include <system_error>

#include <fmt/format.h>

#include "ortak/duzenli_ifade.h"
#include "ortak/utf8.h"

namespace export_kosu {

namespace {

namespace fs = std::filesystem;

// Stem and extension of a name as text, split at its last "."; no "." gives the whole name and no extension.
std::pair<std::string_view, std::string_view> kok_uzanti(std::string_view ad) {
  // "HR.EMP.sql" gives "HR.EMP" and "sql". Both results are views into the argument and live only
  // as long as it does.
  std::size_t n = ad.rfind('.');
  if (n == std::string_view::npos) return {ad, {}};
  return {ad.substr(0, n), ad.substr(n + 1)};
}

// The same for a relative path as text: only the file name's dot counts.
std::pair<std::string_view, std::string_view> yol_kok_uzanti(std::string_view yol) {
  std::size_t ad_basi = yol.rfind('/');
  ad_basi = ad_basi == std::string_view::npos ? 0 : ad_basi + 1;
  std::size_t n = yol.rfind('.');
  // A dot in a folder name is not an extension: "v1.2/EMP" comes back whole.
  if (n == std::string_view::npos || n < ad_basi) return {yol, {}};
  return {yol.substr(0, n), yol.substr(n + 1)};
}

// A lookup that fails, for example for lack of permission, counts as not existing instead of
// throwing.
bool var_mi(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

}  // namespace

std::string hepsini_degistir(std::string_view s, std::string_view aranan, std::string_view yerine) {
  // An empty search text would match at every position without moving forward, so the loop would
  // never end.
  if (aranan.empty()) return std::string(s);
  std::string r;
  std::size_t i = 0;
  // The search goes on behind each match in the original text, so inserted text is not searched
  // again: "a" to "aa" turns "ba" into "baa".
  for (std::size_t k; (k = s.find(aranan, i)) != std::string_view::npos; i = k + aranan.size()) {
    r.append(s.substr(i, k - i));
    r.append(yerine);
  }
  r.append(s.substr(i));
  return r;
}

// "HR@PROD 1" becomes "HR_PROD_1". The expression is compiled once, on the first call.
std::string klasor_karakterleri(std::string_view ad) {
  // Each match is exactly one character, so the name keeps its length in characters.
  static const auto DESEN = duzenli_ifade::Desen::derle(R"([^\p{Alphabetic}\p{N}\-])");
  std::string onarilmis = utf8::onar(ad);
  if (DESEN) {
    if (auto r = DESEN->degistir(onarilmis, "_")) return std::move(*r);
  }
  // Not reached with a sound PCRE2 build; ASCII letters and digits still survive.
  std::string r;
  for (char c : onarilmis) {
    auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up are kept, because replacing single ones would break multi-byte UTF-8
    // characters.
    r += (std::isalnum(u) || c == '-' || u >= 0x80) ? c : '_';
  }
  return r;
}

// Milder than klasor_karakterleri: spaces, "$" and "#" stay, but a name can no longer open a
// folder of its own, so "A/B" becomes "A_B".
std::string dosya_karakterleri(std::string_view ad) {
  std::string r(ad);
  for (char& c : r)
    if (c == '/' || c == ':' || c == '\\') c = '_';
  return r;
}

// The connection name is cleaned before it goes in, so its braces become "_" and a "{tarih}"
// inside it is not filled by the second step.
std::string alt_klasor_adi(std::string_view kalip, std::string_view baglanti, std::string_view tarih) {
  std::string r = hepsini_degistir(kalip, "{baglanti}", klasor_karakterleri(baglanti));
  return hepsini_degistir(r, "{tarih}", tarih);
}

std::string alt_klasor_adi(std::string_view kalip, std::string_view baglanti) {
  std::time_t simdi = std::time(nullptr);
  std::tm yerel{};
  localtime_r(&simdi, &yerel);
  char tampon[32];
  // Local time to the minute, 15 characters long, so fills within the same minute give the same
  // name.
  std::size_t n = std::strftime(tampon, sizeof tampon, "%Y-%m-%d_%H%M", &yerel);
  return alt_klasor_adi(kalip, baglanti, std::string_view(tampon, n));
}

// The result may be a view of `bicim` itself, so the caller's text must outlive it. Formats not
// named here get "txt".
std::string_view bicim_uzantisi(std::string_view bicim) {
  if (bicim == "csv" || bicim == "xlsx" || bicim == "json") return bicim;
  if (bicim == "insert") return "sql";
  if (bicim == "sqlldr") return "ctl";
  return "txt";
}

// With the pattern "{sema}.{obje}.sql", table HR.EMP gives "HR.EMP.sql" for its DDL,
// "HR.EMP.constraints.sql" for its constraints and "HR.EMP.csv" for CSV data. Data without a
// format keeps the pattern's own name.
std::string dosya_adi(const CiktiAyar& c, const Is& is, std::optional<std::string_view> bicim) {
  std::string tip = is.tip;
  for (char& ch : tip)
    if (ch == ' ') ch = '_';
  std::string ad = hepsini_degistir(c.adKalibi, "{sema}", is.owner);
  ad = hepsini_degistir(ad, "{obje}", is.ad);
  ad = hepsini_degistir(ad, "{tip}", tip);
  ad = hepsini_degistir(ad, "{no}", fmt::format("{:02}", is.kategori));
  std::string kok(kok_uzanti(ad).first);
  switch (is.asama) {
    case Asama::Ddl:
      // A body shares its declaring part's name unless the pattern names the type: it keeps the pattern's extension
      // behind a ".body" of its own, so both files stand and the load script calls each once.
      if ((is.tip == "PACKAGE BODY" || is.tip == "TYPE BODY") && c.adKalibi.find("{tip}") == std::string::npos) {
        const std::size_t nokta = ad.rfind('.');
        // "HR.PKG.sql" becomes "HR.PKG.body.sql".
        ad = nokta == std::string::npos ? ad + ".body" : ad.insert(nokta, ".body");
      }
      break;
    case Asama::Constraint: ad = kok + ".constraints.sql"; break;
    case Asama::Index: ad = kok + ".indexes.sql"; break;
    case Asama::RefConstraint: ad = kok + ".fk.sql"; break;
    case Asama::Veri:
      if (bicim) ad = fmt::format("{}.{}", kok, bicim_uzantisi(*bicim));
      break;
  }
  // Cleaning comes last, so separators written in the pattern itself are replaced as well.
  return dosya_karakterleri(ad);
}

fs::path goreli_yol(const CiktiAyar& c, const Is& is, std::optional<std::string_view> bicim) {
  std::string ad = dosya_adi(c, is, bicim);
  if (c.duzen == "tip-klasorleri") return fs::path(std::string(kategori_klasoru(is.kategori))) / ad;
  // In the flat layout INSERT data would get the same "HR.EMP.sql" as the table's DDL, so it
  // becomes "HR.EMP.data.sql".
  if (is.asama == Asama::Veri && bicim && *bicim == "insert") {
    if (ad.ends_with(".sql")) ad.resize(ad.size() - 4);
    ad += ".data.sql";
  }
  return fs::path(ad);
}

std::string yol_metni(const fs::path& p) {
  std::string s = utf8::onar(p.generic_string());
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

// If "EMP.csv" exists the result is "EMP (2).csv", then "EMP (3).csv" and so on. When all numbers
// up to 999 are taken, the existing path itself comes back. The name is only looked up, not
// reserved.
fs::path numarali_ad(const fs::path& yol, std::string_view mevcut_dosya) {
  if (mevcut_dosya != "numarala" || !var_mi(yol)) return yol;
  std::string kok = utf8::onar(yol.stem().string());
  std::string uzanti = yol.extension().string();
  for (int n = 2; n <= 999; ++n) {
    fs::path aday = yol;
    aday.replace_filename(fmt::format("{} ({}){}", kok, n, uzanti));
    if (!var_mi(aday)) return aday;
  }
  return yol;
}

bool parca_mi(std::string_view aday, std::string_view hedef) {
  auto [kok, uzanti] = yol_kok_uzanti(hedef);
  const std::size_t bas = kok.size() + 1, son = uzanti.size() + 1;
  // For "HR.EMP.csv" the stem has 6 characters, so a part must have 7 + 3 + 4 = 14, as
  // "HR.EMP_001.csv" does. This test comes first because it keeps the index accesses below in
  // range.
  if (aday.size() != bas + 3 + son) return false;
  if (!aday.starts_with(kok) || aday[kok.size()] != '_') return false;
  if (aday[bas + 3] != '.' || !aday.ends_with(uzanti)) return false;
  for (std::size_t i = bas; i < bas + 3; ++i)
    if (aday[i] < '0' || aday[i] > '9') return false;
  return true;
}

// Counterpart of parca_mi, which accepts exactly three digits, so `no` must stay below 1000 for
// the part to be recognised.
std::string parca_adi(std::string_view hedef, unsigned no) {
  auto [kok, uzanti] = yol_kok_uzanti(hedef);
  return fmt::format("{}_{:03}.{}", kok, no, uzanti);
}

Cakisma cakisan_dosyalar(const fs::path& kosu_dizini, const std::vector<Is>& plan, const ExportAyarlari& ayarlar,
                         std::size_t en_cok_ornek) {
  Cakisma c;
  std::error_code ec;
  if (!fs::is_directory(kosu_dizini, ec)) return c;
  auto dene = [&](const fs::path& goreli) {
    fs::path ilk_parca = goreli;
    ilk_parca.replace_filename(goreli.stem().string() + "_001" + goreli.extension().string());
    // A target counts once, whether the whole file, its first part or both are there.
    if (!var_mi(kosu_dizini / goreli) && !var_mi(kosu_dizini / ilk_parca)) return;
    ++c.sayi;
    if (c.ornekler.size() < en_cok_ornek) c.ornekler.push_back(yol_metni(goreli));
  };
  for (const auto& is : plan) {
    if (is.asama != Asama::Veri) {
      dene(goreli_yol(ayarlar.cikti, is));
      continue;
    }
    // A data job writes one file per format, so with csv and json a single job can count twice.
    for (const auto& b : ayarlar.veri.bicimler) dene(goreli_yol(ayarlar.cikti, is, b));
  }
  return c;
}

// `kok` stays the same through the recursion, so the names are relative to the top folder. Entries
// are appended in directory order, and those found before an error remain in `liste`.
Sonuc<void> topla(const fs::path& kok, const fs::path& klasor, std::vector<ToplananDosya>& liste) {
  auto sistem_hatasi = [](const fs::path& p, const std::error_code& ec) {
    return hata(fmt::format("{}: {}", utf8::onar(p.string()), ec.message()));
  };
  std::error_code ec;
  fs::directory_iterator it(klasor, ec);
  if (ec) return sistem_hatasi(klasor, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path& p = it->path();
    // The entry's own status, without following links: a link to a folder is skipped below, so a
    // link cycle cannot trap the recursion.
    fs::file_status durum = it->symlink_status(ec);
    if (ec) return sistem_hatasi(p, ec);
    if (fs::is_directory(durum)) {
      if (auto r = topla(kok, p, liste); !r) return r;
      continue;
    }
    if (fs::is_symlink(durum)) {
      std::error_code ec2;
      if (fs::is_directory(fs::status(p, ec2))) continue;
    }
    if (p.extension() == ".part") continue;
    // The text is repaired for display and may differ from the real name, so the path itself is
    // kept beside it.
    liste.push_back({yol_metni(p.lexically_relative(kok)), p});
  }
  // A failed step to the next entry also ends the loop; without this test a half-read folder would
  // pass as complete.
  if (ec) return sistem_hatasi(klasor, ec);
  return {};
}

}  // namespace export_kosu
