// Stepping a paused run: the CONTINUE loop, the end of the run, and the breakpoint conditions, which the core
// evaluates itself (a small language of comparisons and NULL tests joined by AND and OR).
#include <charconv>
#include <cmath>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "debugger/debug.h"
#include "ortak/olcum.h"

namespace debug {

using json = nlohmann::json;

namespace {

std::uint64_t ms_beri(std::chrono::steady_clock::time_point t0) {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count());
}

bool kosul_boslugu(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view kosul_kirp(std::string_view s) {
  while (!s.empty() && kosul_boslugu(s.front())) s.remove_prefix(1);
  while (!s.empty() && kosul_boslugu(s.back())) s.remove_suffix(1);
  return s;
}

std::string ascii_buyuk(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return r;
}

bool harf_mi(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool rakam_mi(char c) { return c >= '0' && c <= '9'; }

// Decimal notation (sign, fraction, exponent) or inf, infinity, nan in any case; no blanks.
std::optional<double> kosul_sayisi(std::string_view s) {
  std::string_view g = s;
  if (!g.empty() && (g.front() == '+' || g.front() == '-')) g.remove_prefix(1);
  const std::string b = ascii_buyuk(g);
  if (b != "INF" && b != "INFINITY" && b != "NAN") {
    std::size_t i = 0, rakam = 0;
    while (i < g.size() && rakam_mi(g[i])) ++i, ++rakam;
    if (i < g.size() && g[i] == '.') {
      ++i;
      while (i < g.size() && rakam_mi(g[i])) ++i, ++rakam;
    }
    if (rakam == 0) return std::nullopt;
    if (i < g.size() && (g[i] == 'e' || g[i] == 'E')) {
      ++i;
      if (i < g.size() && (g[i] == '+' || g[i] == '-')) ++i;
      std::size_t us = 0;
      while (i < g.size() && rakam_mi(g[i])) ++i, ++us;
      if (us == 0) return std::nullopt;
    }
    if (i != g.size()) return std::nullopt;
  }
  double d = 0;
  auto [p, e] = std::from_chars(g.data(), g.data() + g.size(), d);
  if (e == std::errc::result_out_of_range) d = HUGE_VAL;
  else if (e != std::errc() || p != g.data() + g.size()) return std::nullopt;
  return !s.empty() && s.front() == '-' ? -d : d;
}

enum class Baglac { Yok, Ve, Veya };

}  // namespace

std::string adim_bayraklari(std::string_view mod) {
  if (mod == "gir") return fmt::format("{} + {}", "SYS.DBMS_DEBUG.BREAK_NEXT_LINE", "SYS.DBMS_DEBUG.BREAK_ANY_CALL");
  if (mod == "atla") return "SYS.DBMS_DEBUG.BREAK_NEXT_LINE";
  if (mod == "cik") return "SYS.DBMS_DEBUG.BREAK_ANY_RETURN";
  return "0";
}

std::vector<std::string> kosul_adlari(std::string_view k) {
  static const char* const SOZCUKLER[] = {"OR", "IS", "AND", "NOT", "NULL", "TRUE", "FALSE"};
  std::vector<std::string> adlar;
  std::set<std::string> gorulen;
  for (std::size_t i = 0; i < k.size();) {
    char c = k[i];
    if (c == '\'') {
      std::size_t son = k.find('\'', i + 1);
      i = son == std::string_view::npos ? k.size() : son + 1;
    } else if (harf_mi(c) || c == '_') {
      std::size_t j = i + 1;
      while (j < k.size() && (harf_mi(k[j]) || rakam_mi(k[j]) || k[j] == '_' || k[j] == '#' || k[j] == '$')) ++j;
      std::string ad(k.substr(i, j - i));
      std::string b = ascii_buyuk(ad);
      i = j;
      if (std::find(std::begin(SOZCUKLER), std::end(SOZCUKLER), b) != std::end(SOZCUKLER)) continue;
      if (gorulen.insert(b).second) adlar.push_back(std::move(ad));
    } else {
      ++i;
    }
  }
  return adlar;
}

std::optional<std::string> deger_coz(std::string_view taraf, const KosulDegerleri& degerler) {
  taraf = kosul_kirp(taraf);
  if (taraf.size() >= 2 && taraf.front() == '\'' && taraf.back() == '\'')
    return std::string(taraf.substr(1, taraf.size() - 2));
  if (kosul_sayisi(taraf)) return std::string(taraf);
  auto it = degerler.find(ascii_buyuk(taraf));
  if (it == degerler.end() || !it->second) return std::nullopt;
  std::string_view v = *it->second;
  while (!v.empty() && v.front() == '\'') v.remove_prefix(1);
  while (!v.empty() && v.back() == '\'') v.remove_suffix(1);
  return std::string(v);
}

namespace {

std::optional<bool> parca_degeri(std::string_view parca, const KosulDegerleri& degerler) {
  parca = kosul_kirp(parca);
  const std::string b = ascii_buyuk(parca);
  auto bos_mu = [&](std::string_view ad) {
    if (degerler.empty()) return true;
    auto it = degerler.find(std::string(kosul_kirp(ad)));
    return it == degerler.end() || !it->second || *it->second == "NULL";
  };
  constexpr std::string_view DEGIL_BOS = " IS NOT NULL", BOS = " IS NULL";
  if (b.size() >= DEGIL_BOS.size() && b.ends_with(DEGIL_BOS))
    return !bos_mu(std::string_view(b).substr(0, b.size() - DEGIL_BOS.size()));
  if (b.size() >= BOS.size() && b.ends_with(BOS)) return bos_mu(std::string_view(b).substr(0, b.size() - BOS.size()));
  static const std::string_view ISLECLER[] = {"<=", ">=", "!=", "<>", "=", "<", ">"};
  std::string_view islec;
  std::size_t yer = std::string_view::npos;
  for (auto i : ISLECLER)
    if ((yer = parca.find(i)) != std::string_view::npos) {
      islec = i;
      break;
    }
  if (islec.empty()) return std::nullopt;
  auto sol = deger_coz(parca.substr(0, yer), degerler);
  auto sag = deger_coz(parca.substr(yer + islec.size()), degerler);
  if (!sol || !sag) return std::nullopt;
  const bool esit_degil = islec == "!=" || islec == "<>";
  // A quoted literal is a text, whatever its digits: '10' < '9' holds.
  auto tirnakli = [](std::string_view t) {
    t = kosul_kirp(t);
    return t.size() >= 2 && t.front() == '\'' && t.back() == '\'';
  };
  const bool metin_var = tirnakli(parca.substr(0, yer)) || tirnakli(parca.substr(yer + islec.size()));
  auto sa = kosul_sayisi(*sol), sb = kosul_sayisi(*sag);
  if (sa && sb && !metin_var) {
    double x = *sa, y = *sb;
    if (std::isnan(x) || std::isnan(y)) return esit_degil;
    if (islec == "=") return x == y;
    if (esit_degil) return x != y;
    if (islec == "<") return x < y;
    if (islec == "<=") return x <= y;
    if (islec == ">") return x > y;
    return x >= y;
  }
  const int k = sol->compare(*sag);
  if (islec == "=") return k == 0;
  if (esit_degil) return k != 0;
  if (islec == "<") return k < 0;
  if (islec == "<=") return k <= 0;
  if (islec == ">") return k > 0;
  return k >= 0;
}

}  // namespace

std::optional<bool> kosul_sonucu(std::string_view k, const KosulDegerleri& degerler) {
  std::vector<std::pair<std::string_view, Baglac>> parcalar;  // each piece with the connector before it
  Baglac onceki = Baglac::Yok;
  std::size_t bas = 0;
  for (std::size_t i = 0; i < k.size();) {
    if (k[i] == '\'') {
      std::size_t son = k.find('\'', i + 1);
      i = son == std::string_view::npos ? k.size() : son + 1;
      continue;
    }
    const std::string kalan = ascii_buyuk(k.substr(i, 5));
    if (kalan.starts_with(" AND ")) {
      parcalar.emplace_back(k.substr(bas, i - bas), onceki);
      onceki = Baglac::Ve;
      i += 5;
      bas = i;
    } else if (kalan.starts_with(" OR ")) {
      parcalar.emplace_back(k.substr(bas, i - bas), onceki);
      onceki = Baglac::Veya;
      i += 4;
      bas = i;
    } else {
      ++i;
    }
  }
  parcalar.emplace_back(k.substr(bas), onceki);

  std::optional<bool> zincir, toplam;
  bool karar_yok = false;
  for (const auto& [parca, baglac] : parcalar) {
    auto d = parca_degeri(parca, degerler);
    if (!d) {
      karar_yok = true;
      continue;
    }
    if (baglac == Baglac::Ve) {
      zincir = zincir.value_or(false) ? *d : false;
    } else if (baglac == Baglac::Veya) {
      toplam = toplam.value_or(false) || zincir.value_or(false);
      zincir = *d;
    } else {
      zincir = *d;
    }
  }
  if (karar_yok) return std::nullopt;
  return toplam ? (*toplam || zincir.value_or(false)) : zincir.value_or(false);
}

std::optional<bool> DebugOturumu::kosul_dogru_mu(std::string_view kosul) const {
  KosulDegerleri degerler;
  const auto adlar = kosul_adlari(kosul);
  if (!adlar.empty()) {
    auto okunan = this->degerler(adlar, 0);
    if (!okunan) {
      iz(fmt::format("koşul değerleri okunamadı: {}", okunan.error()));
      return std::nullopt;
    }
    for (auto& d : *okunan) {
      std::optional<std::string> v;
      if (d.kod == 0) v = std::move(d.deger);
      degerler[ascii_buyuk(d.ad)] = std::move(v);
    }
  }
  auto r = kosul_sonucu(kosul, degerler);
  if (!r) iz(fmt::format("koşul değerlendirilemedi: {}", kosul));
  return r;
}

Sonuc<Durum> DebugOturumu::adim_ic(std::string bayraklar) {
  const auto t0 = std::chrono::steady_clock::now();
  durum_yaz(Kosuyor{});
  for (;;) {
    Durum s = anlik();
    if (std::holds_alternative<Bitti>(s)) return s;
    iz(fmt::format("continue {}", bayraklar));
    auto r = plsql(debug_oturum_adi, devam_sql(bayraklar), cikti_semasi(), 0);
    if (!r) {
      s = anlik();
      if (std::holds_alternative<Bitti>(s)) return s;
      return hata(std::move(r.error()));
    }
    const std::int64_t kod = sayi(*r, "r");
    iz(fmt::format("continue → {}", kod));
    if (kod == 31) {
      // The debug session's own wait ran out: a stop request ends the step here, otherwise the run goes on.
      if (durdur_istegi.load()) return Durum(Kosuyor{});
      bayraklar = "0";
      continue;
    }
    if (kod != 0) return hata(fmt::format("CONTINUE {}", kod));
    const std::int64_t bitti = sayi(*r, "bitti");
    Konum k = konum_cikar(*r);
    if (bitti != 0 || k.sebep == 11 || k.sebep == 15 || k.sebep == 25) return bitir(ms_beri(baslangic));
    if (k.sebep == 3 && k.breakpoint) {
      auto kosul = this->kosul(*k.breakpoint);
      if (kosul && !kosul_kirp(*kosul).empty()) {
        auto dogru = kosul_dogru_mu(*kosul);
        if (dogru && !*dogru) {
          bayraklar = "0";
          continue;
        }
      }
    }
    k.gecen_ms = ms_beri(t0);
    Durum d = Durdu{std::move(k)};
    durum_yaz(d);
    return d;
  }
}

Sonuc<Durum> DebugOturumu::adim(std::string bayraklar) {
  auto r = adim_ic(std::move(bayraklar));
  if (!r) return r;
  auto* b = std::get_if<Bitti>(&*r);
  if (!b || b->hata) return r;
  // The target's runner stores its outcome right after the block returns; its error names why the run ended.
  for (int i = 0;; ++i) {
    if (auto h = hedef_sonucu()) {
      if (!h->basarili) b->hata = h->metin;
      break;
    }
    if (i == 80) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  durum_yaz(*b);
  return r;
}

Sonuc<Durum> debug_adim(kabuk::Uygulama& u, DebugDurum& d, std::string_view baglanti, std::string_view mod) {
  auto o = oturum_al(d, baglanti);
  if (!o) return hata(std::move(o.error()));
  const auto t0 = std::chrono::steady_clock::now();
  auto r = (*o)->adim(adim_bayraklari(mod));
  if (!r) return r;
  olcum::kaydet_ms(u, "debug_adim",
                   std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(), mod);
  if (std::holds_alternative<Bitti>(*r)) (*o)->kapat();
  return r;
}

}  // namespace debug
