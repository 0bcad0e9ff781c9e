#include "indeks/palet.h"

#include <glib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "indeks/indeks.h"
#include "komut/komut_yonlendirici.h"
#include "ortak/harf.h"
#include "ortak/olcum.h"
#include "ortak/utf8.h"

using nlohmann::json;

namespace {

// One bit per byte value modulo 64.
std::uint64_t palet_bayt_maskesi(std::string_view s) {
  std::uint64_t m = 0;
  for (unsigned char c : s) m |= std::uint64_t{1} << (c & 63);
  return m;
}

}  // namespace

void PaletOnbellek::ayir(std::size_t satir, std::size_t ad_bayti) {
  satirlar.reserve(satir);
  ad_sonlari.reserve(satir);
  maskeler.reserve(satir);
  adlar.reserve(ad_bayti);
}

std::uint32_t PaletOnbellek::numara(std::string_view m) {
  if (auto it = numaralar_.find(m); it != numaralar_.end()) return it->second;
  const auto n = static_cast<std::uint32_t>(metinler.size());
  metinler.emplace_back(m);
  numaralar_.emplace(std::string(m), n);
  return n;
}

std::uint32_t PaletOnbellek::numara(std::string_view m, std::uint32_t& son) {
  if (son != UINT32_MAX && metinler[son] == m) return son;
  return son = numara(m);
}

std::optional<std::uint32_t> PaletOnbellek::metin_no(std::string_view m) const {
  if (auto it = numaralar_.find(m); it != numaralar_.end()) return it->second;
  return std::nullopt;
}

void PaletOnbellek::ekle(std::int64_t id, std::string_view owner, std::string_view name, std::string_view type,
                         std::string_view status) {
  on_eleme_kuruldu_ = false;
  satirlar.push_back({id, numara(owner, son_owner_), numara(type, son_type_), numara(status, son_status_)});
  adlar += name;
  ad_sonlari.push_back(static_cast<std::uint32_t>(adlar.size()));
  maskeler.push_back(palet_bayt_maskesi(name));
}

namespace {

// The prefilter's keys of the part of `ad` that starts at `b`: its first byte, its first two bytes after the 256
// one-byte keys, and its first three bytes, six bits of each (as the byte mask), after those.
template <class F>
void onek_anahtarlari(std::string_view ad, std::size_t b, F&& f) {
  const auto c = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(ad[i])); };
  f(c(b));
  if (b + 1 < ad.size()) f(256 + (c(b) << 8 | c(b + 1)));
  if (b + 2 < ad.size()) f(256 + 65536 + ((c(b) & 63) << 12 | (c(b + 1) & 63) << 6 | (c(b + 2) & 63)));
}

// The keys of every part of a name; a key may come more than once.
template <class F>
void ad_anahtarlari(std::string_view ad, F&& f) {
  if (ad.empty()) return;
  onek_anahtarlari(ad, 0, f);
  for (std::size_t i = ad.find('_'); i != std::string_view::npos && i + 1 < ad.size(); i = ad.find('_', i + 1))
    onek_anahtarlari(ad, i + 1, f);
}

// The key of a (non-empty) token: that of its first three bytes, or of all of a shorter one.
std::uint32_t onek_anahtari(std::string_view t) {
  std::uint32_t r = 0;
  onek_anahtarlari(t.substr(0, 3), 0, [&](std::uint32_t k) { r = k; });
  return r;
}

}  // namespace

void PaletOnbellek::on_eleme_kur() {
  const std::size_t n = satirlar.size();
  // Rows by name length: a counting sort keeps the order within a length.
  auto uzunluk = [&](std::size_t i) { return ad_sonlari[i] - (i == 0 ? 0 : ad_sonlari[i - 1]); };
  std::vector<std::uint32_t> sayac;
  bool sirali = true;
  for (std::size_t i = 0; i < n; ++i) {
    const auto u = uzunluk(i);
    if (u + 2 > sayac.size()) sayac.resize(u + 2, 0);
    ++sayac[u + 1];
    sirali = sirali && (i == 0 || uzunluk(i - 1) <= u);
  }
  if (!sirali) {
    for (std::size_t u = 1; u < sayac.size(); ++u) sayac[u] += sayac[u - 1];
    std::vector<std::uint32_t> sira(n);
    for (std::size_t i = 0; i < n; ++i) sira[sayac[uzunluk(i)]++] = static_cast<std::uint32_t>(i);
    std::vector<Satir> s(n);
    std::string a;
    a.reserve(adlar.size());
    std::vector<std::uint32_t> sonlar(n);
    std::vector<std::uint64_t> m(n);
    for (std::size_t j = 0; j < n; ++j) {
      const std::uint32_t i = sira[j];
      s[j] = satirlar[i];
      a += ad(i);
      sonlar[j] = static_cast<std::uint32_t>(a.size());
      m[j] = maskeler[i];
    }
    satirlar = std::move(s);
    adlar = std::move(a);
    ad_sonlari = std::move(sonlar);
    maskeler = std::move(m);
  }

  // Each key once a row: the last row counted for each key.
  onek_baslari.assign(ONEK_ANAHTARI + 1, 0);
  std::vector<std::uint32_t> son(ONEK_ANAHTARI, UINT32_MAX);
  for (std::size_t i = 0; i < n; ++i)
    ad_anahtarlari(ad(i), [&](std::uint32_t k) {
      if (son[k] != i) {
        ++onek_baslari[k + 1];
        son[k] = static_cast<std::uint32_t>(i);
      }
    });
  for (std::size_t k = 1; k <= ONEK_ANAHTARI; ++k) onek_baslari[k] += onek_baslari[k - 1];
  onek_satirlari.resize(onek_baslari.back());
  std::vector<std::uint32_t> yer(onek_baslari.begin(), onek_baslari.end() - 1);
  std::fill(son.begin(), son.end(), UINT32_MAX);
  for (std::size_t i = 0; i < n; ++i)
    ad_anahtarlari(ad(i), [&](std::uint32_t k) {
      if (son[k] != i) onek_satirlari[yer[k]++] = son[k] = static_cast<std::uint32_t>(i);
    });
  on_eleme_kuruldu_ = true;
}

std::span<const std::uint32_t> PaletOnbellek::onek_adaylari(std::string_view token) const {
  if (!on_eleme_kuruldu_ || token.empty()) return {};
  const auto a = onek_anahtari(token);
  return std::span<const std::uint32_t>(onek_satirlari).subspan(onek_baslari[a], onek_baslari[a + 1] - onek_baslari[a]);
}

namespace palet {

namespace {

// `ad` from `bas` on starts with the (non-empty) token: its first byte is compared before the call, which most
// names fail.
bool burada_baslar(std::string_view ad, std::size_t bas, std::string_view t) {
  return ad.size() - bas >= t.size() && ad[bas] == t[0] &&
         std::memcmp(ad.data() + bas + 1, t.data() + 1, t.size() - 1) == 0;
}

// Whether the part that begins at `bas` starts with the token. A token holding '_' spans parts, so no part
// starts with it.
bool parca_baslar(std::string_view ad, std::size_t bas, std::string_view t) {
  return burada_baslar(ad, bas, t) && t.find('_') == std::string_view::npos;
}

bool sonraki_parca_baslar(std::string_view ad, std::string_view t) {
  if (t.find('_') != std::string_view::npos) return false;
  for (std::size_t i = ad.find('_'); i != std::string_view::npos; i = ad.find('_', i + 1))
    if (burada_baslar(ad, i + 1, t)) return true;
  return false;
}

bool sirali_icerir(std::string_view ad, std::string_view t) {
  std::size_t i = 0;
  for (char c : t) {
    i = ad.find(c, i);
    if (i == std::string_view::npos) return false;
    ++i;
  }
  return true;
}

// The ranking's order; the list position as the last key makes it total, which is what a stable sort would give.
struct Once {
  const PaletOnbellek& o;
  bool operator()(const Isabet& a, const Isabet& b) const {
    if (a.skor != b.skor) return a.skor < b.skor;
    std::string_view x = o.ad(a.sira);
    std::string_view y = o.ad(b.sira);
    if (x.size() != y.size()) return x.size() < y.size();
    if (int c = x.compare(y); c != 0) return c < 0;
    return a.sira < b.sira;
  }
};

// The best `en_fazla` of `v`, in order.
void en_iyiler(const PaletOnbellek& o, std::vector<Isabet>& v, std::size_t en_fazla) {
  if (v.size() > en_fazla) {
    std::partial_sort(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(en_fazla), v.end(), Once{o});
    v.resize(en_fazla);
  } else {
    std::sort(v.begin(), v.end(), Once{o});
  }
}

// Every token's bytes occur in any name it matches, whatever the score.
std::uint64_t gerekli_maske(std::span<const std::string> parcalar) {
  std::uint64_t m = 0;
  for (const auto& t : parcalar) m |= palet_bayt_maskesi(t);
  return m;
}

constexpr std::size_t DUR_ADIMI = 16384;


}  // namespace

std::vector<std::string> parcala(std::string_view aranan) {
  std::string gecerli = utf8::onar(aranan);
  std::string_view kirpik = utf8::bosluk_kirp(gecerli);
  std::vector<std::string> r;
  if (kirpik.empty()) return r;
  const std::string b = harf::buyuk(kirpik);

  const char* p = b.data();
  const char* son = b.data() + b.size();
  std::string parca;
  while (p < son) {
    const char* sonraki = g_utf8_next_char(p);
    if (g_unichar_isspace(g_utf8_get_char(p))) {
      if (!parca.empty()) r.push_back(std::move(parca));
      parca.clear();
    } else {
      parca.append(p, sonraki);
    }
    p = sonraki;
  }
  if (!parca.empty()) r.push_back(std::move(parca));
  return r;
}

std::optional<int> skor(std::string_view ad, std::span<const std::string> parcalar) {
  if (parcalar.empty()) return std::nullopt;
  if (parcalar.size() == 1) {
    std::string_view t = parcalar[0];
    if (burada_baslar(ad, 0, t)) return 0;
    if (sonraki_parca_baslar(ad, t)) return 1;
    if (sirali_icerir(ad, t)) return 3;
    return std::nullopt;
  }
  for (std::string_view t : parcalar)
    if (!parca_baslar(ad, 0, t) && !sonraki_parca_baslar(ad, t)) return std::nullopt;
  return 2;
}

bool daraltir(std::span<const std::string> eski, std::span<const std::string> yeni) {
  if (eski.empty() || yeni.size() < eski.size()) return false;
  for (std::size_t i = 0; i + 1 < eski.size(); ++i)
    if (eski[i] != yeni[i]) return false;
  return yeni[eski.size() - 1].starts_with(eski.back());
}

bool kapsar(std::span<const std::string> eski, std::span<const std::string> yeni) {
  if (eski.empty() || yeni.empty()) return false;
  if (eski.size() == 1)
    return std::any_of(yeni.begin(), yeni.end(), [&](const std::string& t) { return sirali_icerir(t, eski[0]); });
  if (yeni.size() < 2) return false;
  return std::all_of(eski.begin(), eski.end(), [&](const std::string& e) {
    return std::any_of(yeni.begin(), yeni.end(), [&](const std::string& t) { return t.starts_with(e); });
  });
}

std::vector<Isabet> sirala(const PaletOnbellek& o, std::span<const std::string> parcalar,
                           std::optional<std::string_view> tip, std::size_t en_fazla,
                           const std::vector<std::uint32_t>* adaylar, std::vector<std::uint32_t>* tumu) {
  return *sirala_durdurulur(o, parcalar, tip, en_fazla, adaylar, tumu, [] { return false; });
}

std::optional<std::vector<Isabet>> sirala_durdurulur(const PaletOnbellek& o, std::span<const std::string> parcalar,
                                                     std::optional<std::string_view> tip, std::size_t en_fazla,
                                                     const std::vector<std::uint32_t>* adaylar,
                                                     std::vector<std::uint32_t>* tumu,
                                                     const std::function<bool()>& dur) {
  std::vector<Isabet> isabetler;
  if (parcalar.empty()) {
    if (tumu) tumu->clear();
    return isabetler;
  }
  const std::uint64_t gerekli = gerekli_maske(parcalar);
  std::optional<std::uint32_t> tip_no;
  if (tip) {
    tip_no = o.metin_no(*tip);
    if (!tip_no) {
      if (tumu) tumu->clear();
      return isabetler;
    }
  }
  const auto& k = o.satirlar;
  const std::uint64_t* maske = o.maskeler.data();
  // One stretch of the scan: [bas, son) of the candidates (or of the list): its hits' positions in order, then
  // its best hits. False when stopped.
  struct Dilim {
    std::vector<Isabet> isabetler;
    std::vector<std::uint32_t> sira;
    bool durdu = false;
  };
  const std::size_t n = adaylar ? adaylar->size() : k.size();
  auto tara = [&](std::size_t bas, std::size_t son, Dilim& d) {
    d.isabetler.reserve(std::min<std::size_t>(son - bas, 1u << 16));
    for (std::size_t j = bas; j < son; ++j) {
      if ((j - bas) % DUR_ADIMI == DUR_ADIMI - 1 && dur()) {
        d.durdu = true;
        return;
      }
      const std::size_t i = adaylar ? (*adaylar)[j] : j;
      if ((maske[i] & gerekli) != gerekli) continue;
      if (tip_no && k[i].type != *tip_no) continue;
      if (auto s = skor(o.ad(i), parcalar)) d.isabetler.push_back({i, *s});
    }
    if (tumu) {
      d.sira.reserve(d.isabetler.size());
      for (const Isabet& i : d.isabetler) d.sira.push_back(static_cast<std::uint32_t>(i.sira));
    }
    en_iyiler(o, d.isabetler, en_fazla);
  };
  // A long scan is shared among a few threads, each taking one stretch in order.
  constexpr std::size_t PAYLASIM_ESIGI = 1u << 17;
  std::size_t is_sayisi = 1;
  if (n >= PAYLASIM_ESIGI)
    is_sayisi = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
  std::vector<Dilim> dilimler(is_sayisi);
  {
    std::vector<std::thread> isler;
    for (std::size_t t = 1; t < is_sayisi; ++t)
      isler.emplace_back([&, t] { tara(n * t / is_sayisi, n * (t + 1) / is_sayisi, dilimler[t]); });
    tara(0, n / is_sayisi, dilimler[0]);
    for (auto& t : isler) t.join();
  }
  if (dur() || std::any_of(dilimler.begin(), dilimler.end(), [](const Dilim& d) { return d.durdu; }))
    return std::nullopt;
  if (tumu) {
    tumu->clear();
    std::size_t toplam = 0;
    for (const auto& d : dilimler) toplam += d.sira.size();
    tumu->reserve(toplam);
    for (const auto& d : dilimler) tumu->insert(tumu->end(), d.sira.begin(), d.sira.end());
  }
  isabetler = std::move(dilimler[0].isabetler);
  for (std::size_t t = 1; t < is_sayisi; ++t)
    isabetler.insert(isabetler.end(), dilimler[t].isabetler.begin(), dilimler[t].isabetler.end());
  if (is_sayisi > 1) en_iyiler(o, isabetler, en_fazla);
  return std::optional<std::vector<Isabet>>(std::move(isabetler));
}

std::optional<std::vector<Isabet>> on_elemeli_sirala(const PaletOnbellek& o, std::span<const std::string> parcalar,
                                                     std::optional<std::string_view> tip, std::size_t en_fazla,
                                                     std::optional<std::vector<std::uint32_t>>* tumu,
                                                     const std::function<bool()>& dur) {
  std::vector<Isabet> isabetler;
  if (tumu) tumu->reset();
  std::optional<std::uint32_t> tip_no;
  if (tip) tip_no = o.metin_no(*tip);
  if (parcalar.empty() || (tip && !tip_no)) {
    if (tumu) tumu->emplace();
    return isabetler;
  }
  if (en_fazla == 0) return isabetler;
  const std::uint64_t gerekli = gerekli_maske(parcalar);
  const auto& k = o.satirlar;
  const std::uint64_t* maske = o.maskeler.data();
  auto uzunluk = [&](std::uint32_t i) { return o.ad_sonlari[i] - (i == 0 ? 0 : o.ad_sonlari[i - 1]); };
  std::size_t bakilan = 0;
  bool durdu = false;
  auto sor = [&] { return ++bakilan % DUR_ADIMI == 0 && (durdu = dur()); };
  // Rows `satir(0..n)` (ascending, so in name length order), each given to `bak` once it passes the mask and the
  // type, until `yeter` says (at the end of a length) that no longer name can enter the best hits. True when every
  // row was seen.
  auto tara = [&](std::size_t n, auto&& satir, auto&& bak, auto&& yeter) {
    std::uint32_t son_uzunluk = 0;
    for (std::size_t j = 0; j < n; ++j) {
      if (sor()) return false;
      const std::uint32_t i = satir(j);
      if ((maske[i] & gerekli) != gerekli) continue;
      if (const auto u = uzunluk(i); u != son_uzunluk) {
        if (yeter()) return false;
        son_uzunluk = u;
      }
      if (tip_no && k[i].type != *tip_no) continue;
      bak(i);
    }
    return true;
  };
  auto adaylar_tara = [&](std::span<const std::uint32_t> adaylar, auto&& bak, auto&& yeter) {
    return tara(adaylar.size(), [&](std::size_t j) { return adaylar[j]; }, bak, yeter);
  };
  bool hepsi = false;
  if (parcalar.size() > 1) {
    // Each token starts a part of every hit: the fewest rows any token's key has are enough, all scored 2.
    std::span<const std::uint32_t> adaylar = o.onek_adaylari(parcalar[0]);
    for (const auto& t : parcalar.subspan(1))
      if (auto a = o.onek_adaylari(t); a.size() < adaylar.size()) adaylar = a;
    hepsi = adaylar_tara(
        adaylar,
        [&](std::uint32_t i) {
          if (auto s = skor(o.ad(i), parcalar)) isabetler.push_back({i, *s});
        },
        [&] { return isabetler.size() >= en_fazla; });
  } else {
    // Hits scored 0 or 1 start a part with the token: its key's rows hold them all. Once there are enough that
    // start the name, no longer name can rank before them.
    std::size_t sifir = 0;
    bool tam = adaylar_tara(
        o.onek_adaylari(parcalar[0]),
        [&](std::uint32_t i) {
          if (auto s = skor(o.ad(i), parcalar); s && *s <= 1) {
            isabetler.push_back({i, *s});
            sifir += *s == 0;
          }
        },
        [&] { return sifir >= en_fazla; });
    if (durdu) return std::nullopt;
    // Too few of those: the best names whose bytes occur in order fill the rest, the shortest first.
    if (tam && isabetler.size() < en_fazla) {
      const std::size_t gereken = en_fazla - isabetler.size();
      std::size_t uc = 0;
      hepsi = tara(
          k.size(), [](std::size_t j) { return static_cast<std::uint32_t>(j); },
          [&](std::uint32_t i) {
            if (auto s = skor(o.ad(i), parcalar); s && *s == 3) {
              isabetler.push_back({i, *s});
              ++uc;
            }
          },
          [&] { return uc >= gereken; });
    }
  }
  if (durdu || dur()) return std::nullopt;
  if (hepsi && tumu) {
    auto& v = tumu->emplace();
    v.reserve(isabetler.size());
    for (const Isabet& h : isabetler) v.push_back(static_cast<std::uint32_t>(h.sira));
    std::sort(v.begin(), v.end());
  }
  en_iyiler(o, isabetler, en_fazla);
  return std::optional<std::vector<Isabet>>(std::move(isabetler));
}

namespace {

// Rows handed from the thread that steps the query to the one that builds the list, a stretch at a time.
class YuklemeHatti {
 public:
  static constexpr std::size_t PARTI = 4096;
  struct Parti {
    std::size_t satir = 0;
    std::vector<std::int64_t> idler;
    std::string baytlar;              // owner, name, type, status of each row, end to end
    std::vector<std::uint32_t> sonlar;  // where each of those four texts ends in `baytlar`
    void ekle(std::int64_t id, std::initializer_list<std::string_view> metinler) {
      idler.push_back(id);
      for (auto m : metinler) {
        baytlar += m;
        sonlar.push_back(static_cast<std::uint32_t>(baytlar.size()));
      }
      ++satir;
    }
  };

  explicit YuklemeHatti(PaletOnbellek& liste) : liste_(liste), isci_([this] { calis(); }) {}
  ~YuklemeHatti() { (void)bitir(); }

  // A stretch to fill: one the builder is done with, or a new one.
  std::unique_ptr<Parti> bos_parti() {
    std::lock_guard l(kilit_);
    if (bosta_.empty()) {
      auto p = std::make_unique<Parti>();
      p->idler.reserve(PARTI);
      p->sonlar.reserve(PARTI * 4);
      return p;
    }
    auto p = std::move(bosta_.back());
    bosta_.pop_back();
    p->satir = 0;
    p->idler.clear();
    p->baytlar.clear();
    p->sonlar.clear();
    return p;
  }

  // False once the builder failed: stepping on is of no use. At most a few stretches wait, so memory stays small.
  bool gonder(std::unique_ptr<Parti> p) {
    std::unique_lock l(kilit_);
    yer_.wait(l, [&] { return sira_.size() < 4 || hata_; });
    if (hata_) return false;
    sira_.push_back(std::move(p));
    dolu_.notify_one();
    return true;
  }

  // Waits for the builder to take every stretch sent; its failure, if any.
  std::optional<std::string> bitir() {
    if (isci_.joinable()) {
      {
        std::lock_guard l(kilit_);
        son_ = true;
      }
      dolu_.notify_one();
      isci_.join();
    }
    return hata_;
  }

 private:
  void calis() {
    for (;;) {
      std::unique_ptr<Parti> p;
      {
        std::unique_lock l(kilit_);
        dolu_.wait(l, [&] { return !sira_.empty() || son_; });
        if (sira_.empty()) return;
        p = std::move(sira_.front());
        sira_.pop_front();
      }
      yer_.notify_one();
      try {
        std::string_view b(p->baytlar);
        std::uint32_t bas = 0;
        auto sonraki = [&](std::size_t k) {
          auto m = b.substr(bas, p->sonlar[k] - bas);
          bas = p->sonlar[k];
          return m;
        };
        for (std::size_t i = 0; i < p->satir; ++i) {
          auto owner = sonraki(4 * i), name = sonraki(4 * i + 1), type = sonraki(4 * i + 2),
               status = sonraki(4 * i + 3);
          liste_.ekle(p->idler[i], owner, name, type, status);
        }
      } catch (const std::exception& e) {
        std::lock_guard l(kilit_);
        hata_ = e.what();
        yer_.notify_all();
        return;
      }
      std::lock_guard l(kilit_);
      bosta_.push_back(std::move(p));
    }
  }

  PaletOnbellek& liste_;
  std::mutex kilit_;
  std::condition_variable dolu_, yer_;
  std::deque<std::unique_ptr<Parti>> sira_;  // guarded by kilit_
  std::vector<std::unique_ptr<Parti>> bosta_;
  bool son_ = false;
  std::optional<std::string> hata_;
  std::thread isci_;  // last: it starts once everything above is in place
};

}  // namespace

Sonuc<std::shared_ptr<const PaletOnbellek>> onbellek(kabuk::Uygulama& u, Palet& p, Indeks& d,
                                                     std::optional<std::string_view> baglanti) {
  const std::string anahtar = indeks::indeks_anahtari(baglanti);
  std::lock_guard l(p.kilit);
  if (auto it = p.baglantilar.find(anahtar); it != p.baglantilar.end()) return it->second;

  auto hazir = indeks::indeks_hazirla_ic(u, d, baglanti);
  if (!hazir) return hata(hazir.error());

  auto liste = std::make_shared<PaletOnbellek>();
  double ms = 0;
  auto yuklendi = indeks::kayitlida<bool>(d, *hazir, [&](SQLite::Database& db) -> Sonuc<bool> {
    auto bas = std::chrono::steady_clock::now();
    try {
      {
        // Summing the names' lengths would read the table twice; a typical name's length does for the block.
        SQLite::Statement n(db, "SELECT count(*) FROM objects");
        if (n.executeStep()) {
          const auto satir = static_cast<std::size_t>(n.getColumn(0).getInt64());
          liste->ayir(satir, satir * 24);
        }
      }
      // Read with the library's own calls: the wrapper's column objects cost a reference count each, five times
      // a row.
      sqlite3_stmt* h = nullptr;
      if (sqlite3_prepare_v2(db.getHandle(), "SELECT id, owner, name, type, status FROM objects", -1, &h, nullptr) !=
          SQLITE_OK)
        return hata(sqlite3_errmsg(db.getHandle()));
      std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> tut(h, sqlite3_finalize);
      auto metin = [h](int i) {
        const auto* m = reinterpret_cast<const char*>(sqlite3_column_text(h, i));
        return m ? std::string_view(m, static_cast<std::size_t>(sqlite3_column_bytes(h, i))) : std::string_view();
      };
      // The library's stepping and the list's building take about as long as each other: this thread steps and
      // copies each stretch of rows out, a helper builds the list from them in the same order.
      YuklemeHatti hat(*liste);
      int rc = SQLITE_OK;
      for (;;) {
        auto parti = hat.bos_parti();
        while (parti->satir < YuklemeHatti::PARTI && (rc = sqlite3_step(h)) == SQLITE_ROW)
          parti->ekle(sqlite3_column_int64(h, 0), {metin(1), metin(2), metin(3), metin(4)});
        const bool bitti = parti->satir < YuklemeHatti::PARTI;
        if (!hat.gonder(std::move(parti)) || bitti) break;
      }
      if (auto e = hat.bitir()) return hata(*e);
      if (rc != SQLITE_DONE) return hata(sqlite3_errmsg(db.getHandle()));
    } catch (const std::exception& e) {
      return hata(e.what());
    }
    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bas).count();
    return true;
  });
  if (!yuklendi) return hata(yuklendi.error());
  olcum::kaydet_ms(u, "palet_onbellek", ms, fmt::format("kayit={} baglanti={}", liste->boyut(), anahtar));
  p.baglantilar[anahtar] = liste;
  // The prefilter costs about as much as the load again: the first keystroke scans the list as loaded, and a copy
  // with the prefilter takes its place once built, unless the list was dropped or loaded again meanwhile.
  std::shared_ptr<const PaletOnbellek> yuklenen = liste;
  u.arka_planda([&u, &p, anahtar, yuklenen] {
    auto guncel = [&] {
      auto it = p.baglantilar.find(anahtar);
      return it != p.baglantilar.end() && it->second == yuklenen ? it : p.baglantilar.end();
    };
    {
      std::lock_guard l(p.kilit);
      if (guncel() == p.baglantilar.end()) return;
    }
    auto bas = std::chrono::steady_clock::now();
    auto elemeli = std::make_shared<PaletOnbellek>(*yuklenen);
    elemeli->on_eleme_kur();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bas).count();
    {
      std::lock_guard l(p.kilit);
      auto it = guncel();
      if (it == p.baglantilar.end()) return;
      it->second = std::move(elemeli);
    }
    olcum::kaydet_ms(u, "palet_on_eleme", ms, fmt::format("kayit={} baglanti={}", yuklenen->boyut(), anahtar));
  });
  return liste;
}

Sonuc<json> palet_ara(kabuk::Uygulama& u, Palet& p, Indeks& d, std::optional<std::string_view> baglanti,
                      std::string_view aranan, std::optional<std::string_view> tip) {
  const std::uint64_t nesil = ++p.nesil;
  auto eski = [&p, nesil] { return p.nesil.load() != nesil; };
  // The list in hand is searched even when a synchronisation drops it meanwhile; the next call reloads.
  auto o = onbellek(u, p, d, baglanti);
  if (!o) return hata(o.error());
  if (eski()) return hata(std::string(IPTAL));
  json r = json::array();
  auto parcalar = parcala(aranan);
  if (parcalar.empty()) return r;
  const std::string anahtar = indeks::indeks_anahtari(baglanti);
  const std::optional<std::string> tip_s = tip ? std::optional<std::string>(*tip) : std::nullopt;
  // The same text as a recent search over the same list and type has its answer; a text whose hits are all hits
  // of some of them (`kapsar`) scores only that one's hits, the fewest there are.
  std::shared_ptr<const std::vector<std::uint32_t>> adaylar;
  std::optional<std::vector<Isabet>> bulunan;
  {
    std::lock_guard l(p.kilit);
    if (auto it = p.onceki.find(anahtar); it != p.onceki.end()) {
      auto& g = it->second;
      for (auto e = g.begin(); e != g.end(); ++e) {
        if (e->liste != *o || e->tip != tip_s) continue;
        if (e->parcalar == parcalar) {
          bulunan = e->ilkler;
          std::rotate(g.begin(), e, std::next(e));
          break;
        }
        if (e->siralar && kapsar(e->parcalar, parcalar) && (!adaylar || e->siralar->size() < adaylar->size()))
          adaylar = e->siralar;
      }
    }
  }
  if (!bulunan) {
    // Without an earlier search's hits to narrow, the prefilter finds the rows to score; it knows every hit (for
    // later keystrokes to narrow) only when it had to see them all.
    std::shared_ptr<std::vector<std::uint32_t>> tumu;
    if (adaylar || !(*o)->on_eleme_var()) {
      tumu = std::make_shared<std::vector<std::uint32_t>>();
      bulunan = sirala_durdurulur(**o, parcalar, tip, EN_FAZLA, adaylar.get(), tumu.get(), eski);
    } else {
      std::optional<std::vector<std::uint32_t>> hepsi;
      bulunan = on_elemeli_sirala(**o, parcalar, tip, EN_FAZLA, &hepsi, eski);
      if (hepsi) tumu = std::make_shared<std::vector<std::uint32_t>>(std::move(*hepsi));
    }
    if (!bulunan) return hata(std::string(IPTAL));
    std::lock_guard l(p.kilit);
    // A synchronisation may have dropped the list meanwhile: then nothing is kept for it.
    if (auto it = p.baglantilar.find(anahtar); it != p.baglantilar.end() && it->second == *o) {
      auto& g = p.onceki[anahtar];
      g.push_front({*o, tip_s, parcalar, std::move(tumu), *bulunan});
      std::size_t toplam = 0, tut = 0;
      for (const auto& e : g) {
        toplam += e.siralar ? e.siralar->size() : 0;
        if (tut > 0 && (tut == GECMIS || toplam > GECMIS_SIRA)) break;
        ++tut;
      }
      g.resize(tut);
    }
  }
  const auto& sirali = *bulunan;
  const PaletOnbellek& l = **o;
  for (const Isabet& i : sirali)
    r.push_back({{"id", l.satirlar[i.sira].id}, {"owner", l.owner(i.sira)}, {"tip", l.tip(i.sira)},
                 {"ad", l.ad(i.sira)}, {"durum", l.durum(i.sira)}, {"skor", i.skor}});
  return r;
}

void dusur(Palet& p, const std::string& anahtar) {
  std::lock_guard l(p.kilit);
  p.baglantilar.erase(anahtar);
  p.onceki.erase(anahtar);
}

void komutlari_kaydet(komut::Kayit& k) {
  k.govde("palet_ara", [](komut::Cagri& c) {
    auto b = c.secimli<std::string>("baglanti");
    auto t = c.secimli<std::string>("tip");
    return palet_ara(c.u, c.durum<Palet>(), c.durum<Indeks>(), b ? std::optional<std::string_view>(*b) : std::nullopt,
                     c.al<std::string>("aranan"), t ? std::optional<std::string_view>(*t) : std::nullopt);
  });
}

}  // namespace palet
