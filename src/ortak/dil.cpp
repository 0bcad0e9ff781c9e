/*
 * Keeps the program's texts in two languages and switches between them while it runs. The table is
 * sorted and checked at compile time; lookups search it by key and choose the string by the flag
 * `TURKCE`, so a switch shows at the next lookup without a reload. `baslangicta_yukle` sets the
 * flag from the saved file; `dil_ayarla` changes it, saves it and asks the registered hook for a
 * new menu. The hook is guarded by a mutex, while the flag is atomic and the built strings stay
 * constant.
 */
#include "ortak/dil.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "ortak/dosya_oku.h"
#include "ortak/dosya_yaz.h"
#include "ortak/utf8.h"
#include "ortak/veri_dizini.h"

namespace dil {

std::atomic<bool> TURKCE{false};

namespace {

struct Satir {
  std::string_view anahtar;
  std::string_view ing;
  std::string_view tr;
};

constexpr Satir HAM[] = {
#include "ortak/dil_metinler.inc"
};

constexpr std::size_t N = std::size(HAM);

// Sorted here so that the included list may stand in any order; the binary search in `bul` and the
// duplicate check depend on it.
constexpr auto TABLO = [] {
  std::array<Satir, N> t{};
  std::ranges::copy(HAM, t.begin());
  std::ranges::sort(t, {}, &Satir::anahtar);
  return t;
}();

// `bul` turns away keys outside these bounds before searching, so a longer key in the table needs
// a larger bound here.
constexpr std::size_t EN_KISA = 7, EN_UZUN = 29;

constexpr bool anahtar_bicimi_dogru(std::string_view a) {
  if (a.size() < EN_KISA || a.size() > EN_UZUN) return false;
  auto nokta = a.find('.');
  if (nokta == 0 || nokta == std::string_view::npos || nokta + 1 == a.size()) return false;
  if (a.find('.', nokta + 1) != std::string_view::npos) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    bool harf = c >= 'a' && c <= 'z', rakam = c >= '0' && c <= '9';
    if (i != nokta && !harf && !rakam && c != '-') return false;
  }
  return true;
}

constexpr bool tablo_dogru() {
  for (std::size_t i = 0; i < N; ++i) {
    if (!anahtar_bicimi_dogru(TABLO[i].anahtar)) return false;
    // In a sorted table equal keys are neighbours, so comparing each with the one before finds
    // every duplicate.
    if (i > 0 && TABLO[i - 1].anahtar == TABLO[i].anahtar) return false;
  }
  return true;
}
static_assert(tablo_dogru(), "text table: every key is family.name in lower case, 7 to 29 bytes, and unique");

// Lookups hand out references: the texts are made into strings once, on first use, and never change.
struct Metinler {
  // Both lists follow the order of `TABLO`, so the index from `bul` fits either.
  std::vector<std::string> ing, tr;
  std::string eksik{EKSIK};
  Metinler() {
    ing.reserve(N);
    tr.reserve(N);
    for (const auto& s : TABLO) {
      ing.emplace_back(s.ing);
      tr.emplace_back(s.tr);
    }
  }
};

// The function-local static is built once even when several threads ask first at the same time.
const Metinler& metinler() {
  static const Metinler m;
  return m;
}

std::optional<std::size_t> bul(std::string_view anahtar) {
  if (anahtar.size() < EN_KISA || anahtar.size() > EN_UZUN) return std::nullopt;
  auto it = std::ranges::lower_bound(TABLO, anahtar, {}, &Satir::anahtar);
  // `lower_bound` gives the first key not less than the one sought, which may be a different key.
  if (it == TABLO.end() || it->anahtar != anahtar) return std::nullopt;
  return static_cast<std::size_t>(it - TABLO.begin());
}

// Fills a copy of the text, one index after the other. A value that itself contains a later
// placeholder gets that one filled too: "{0}" with the values "{1}" and "x" becomes "x".
template <class Dizi>
std::string doldur(std::string_view anahtar, const Dizi& degerler) {
  std::string s = metin(anahtar, TURKCE.load(std::memory_order_relaxed));
  for (std::size_t i = 0; i < std::size(degerler); ++i) {
    std::string yer = "{" + std::to_string(i) + "}";
    std::string_view deger = degerler[i];
    // The value's own text is never searched again for this index, only by the later ones.
    for (std::size_t p = s.find(yer); p != std::string::npos; p = s.find(yer, p + deger.size())) s.replace(p, yer.size(), deger);
  }
  return s;
}

std::mutex KANCA_KILIDI;
MenuKancasi KANCA;

}  // namespace

const std::string& metin(std::string_view anahtar, bool turkce) {
  const Metinler& m = metinler();
  auto i = bul(anahtar);
  if (!i) return m.eksik;
  return turkce ? m.tr[*i] : m.ing[*i];
}

const std::string& metin(std::string_view anahtar) { return metin(anahtar, TURKCE.load(std::memory_order_relaxed)); }

bool var_mi(std::string_view anahtar) { return bul(anahtar).has_value(); }

std::string tp(std::string_view anahtar, std::initializer_list<std::string_view> degerler) {
  return doldur(anahtar, std::span<const std::string_view>(degerler.begin(), degerler.size()));
}
std::string tp(std::string_view anahtar, std::span<const std::string_view> degerler) {
  return doldur(anahtar, degerler);
}
std::string tp(std::string_view anahtar, std::span<const std::string> degerler) { return doldur(anahtar, degerler); }

std::optional<std::string> diskten_oku(const std::filesystem::path& klasor) {
  // Two letters and maybe a line end: anything much longer, or not a regular file, is not a language choice.
  auto icerik = dosya_oku::baytlari_oku(klasor / std::string(DOSYA_ADI), 64);
  if (!icerik || !utf8::gecerli(*icerik)) return std::nullopt;
  std::string_view s = utf8::bosluk_kirp(*icerik);
  if (s == "tr" || s == "en") return std::string(s);
  return std::nullopt;
}

void diske_yaz(const std::filesystem::path& klasor, std::string_view dil) {
  std::error_code ec;
  std::filesystem::create_directories(klasor, ec);
  (void)dosya_yaz::atomik_yaz(klasor / std::string(DOSYA_ADI), dil == "tr" ? "tr" : "en");
}

// Without a data folder or a valid saved word the flag stays as it is.
void baslangicta_yukle(kabuk::Uygulama& u) {
  auto klasor = veri_dizini::veri_dizini(u);
  if (!klasor) return;
  auto d = diskten_oku(*klasor);
  if (d) TURKCE.store(*d == "tr", std::memory_order_relaxed);
}

void menu_kancasi_ayarla(MenuKancasi kanca) {
  std::lock_guard k(KANCA_KILIDI);
  KANCA = std::move(kanca);
}

Sonuc<nlohmann::json> dil_ayarla(kabuk::Uygulama& u, std::string_view dil) {
  bool yeni = dil == "tr";
  bool eski = TURKCE.load(std::memory_order_relaxed);
  // The hook is copied under the lock and called after its release, so a menu build may take long
  // or register a hook itself without a deadlock.
  MenuKancasi kanca;
  {
    std::lock_guard k(KANCA_KILIDI);
    kanca = KANCA;
  }
  // The repeated call with the same language, which every window makes at start, leaves an installed menu alone.
  bool kur = yeni != eski || (kanca.menu_var && !kanca.menu_var(u));
  // The flag is set before the rebuild because the new menu is to be built in the current
  // language.
  TURKCE.store(yeni, std::memory_order_relaxed);
  if (auto klasor = veri_dizini::veri_dizini(u)) diske_yaz(*klasor, dil);
  // Without the menu module's hook there is no native menu to rebuild.
  if (!kur || !kanca.yeniden_kur) return nlohmann::json(nullptr);
  // A failed build is reported, but the switch stays in force and is not rolled back.
  if (auto r = kanca.yeniden_kur(u); !r) return hata(r.error());
  return nlohmann::json(nullptr);
}

}  // namespace dil
