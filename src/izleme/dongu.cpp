/*
 * Runs the sampling loop of one connection on the calling thread until the flag is raised or the
 * clock says to end. A good sample is stored, with metrics on some rounds, and its cost sets the
 * next interval; a failed one doubles the interval. The counters in Sayaclar are shared: the loop
 * publishes its progress there and reads its settings from there on each round, so a changed
 * setting takes effect while it runs.
 */
#include "izleme/dongu.h"

#include <algorithm>
#include <limits>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace izleme {

namespace {

double ms_arasi(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

std::uint64_t us(double ms) { return ms <= 0 ? 0 : static_cast<std::uint64_t>(ms * 1000.0); }

// Stops at the largest value instead of wrapping round to a small one.
std::uint64_t iki_kat(std::uint64_t a) {
  return a > std::numeric_limits<std::uint64_t>::max() / 2 ? std::numeric_limits<std::uint64_t>::max() : a * 2;
}

}  // namespace

Saat Saat::gercek() {
  return {[] { return std::chrono::steady_clock::now(); },
          [] {
            return static_cast<std::int64_t>(
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                    .count());
          },
          [](std::chrono::milliseconds sure, DurBayragi& dur) {
            // The answer is not needed, because the loop tests the flag itself after each step.
            dur.bekle(sure);
            return true;
          }};
}

// Above the budget the interval doubles, below half of it the interval halves, and between the two
// it stays, which keeps the pace from swinging. With a = 10000 and b = 5000 the budget is 200 ms:
// a cost of 250 gives 20000, 150 keeps 10000 and 80 gives 5000.
std::uint64_t aralik_uyarla(std::uint64_t a, std::uint64_t b, double ms) {
  const double butce = butce_ms(a);
  if (ms > butce) return std::max(std::min(iki_kat(a), TAVAN_ARALIK_MS), b);
  if (a > b && ms < butce * 0.5) return std::max(a / 2, b);
  return a;
}

std::uint64_t geri_cekil(std::uint64_t a, std::uint64_t b) { return std::max(std::min(iki_kat(a), TAVAN_ARALIK_MS), b); }

namespace {

// The size bound after the age one: the oldest samples go first; the space left is kept for the status.
void sinirla(SQLite::Database& db, const std::string& baglanti, Sayaclar& s, const LogIslevi& log) {
  if (auto r = boyut_sinirla(db, baglanti, s.boyut_mb.load() * 1024 * 1024); !r)
    log("izleme_budama_hatasi", 0, fmt::format("{} {}", baglanti, r.error()));
  else if (*r > 0)
    log("izleme_boyut_budama", 0, fmt::format("{} silinen={}", baglanti, *r));
  // If the size cannot be read, the last known figure stays.
  if (auto b = kullanilan_bayt(db, baglanti)) s.kullanilan_bayt.store(*b);
}

}  // namespace

// The shared pointers keep the counters and the flag alive after the registry has dropped its
// entry.
void dongu(std::string baglanti, std::filesystem::path yol, std::shared_ptr<Sayaclar> sayac,
           std::shared_ptr<DurBayragi> dur, LogIslevi log, OrnekIslevi ornek, std::optional<MetrikIslevi> metrik,
           Saat saat) {
  Sayaclar& s = *sayac;
  auto db = dosyadan_ac(yol);
  if (!db) {
    log("izleme_depo_hatasi", 0, fmt::format("{} {}", baglanti, db.error()));
    s.son_hata_yaz(db.error());
    dur->kaldir();
    return;
  }
  (void)buda(**db, s.saklama_gun.load(), saat.unix_sn());
  sinirla(**db, baglanti, s, log);

  bool kapaniyor = false;
  while (!dur->kalkti()) {
    const auto t0 = saat.simdi();
    auto satirlar = ornek();
    const std::uint64_t b = s.temel_aralik_ms.load();
    if (!satirlar) {
      s.hatali.fetch_add(1);
      s.kopuk.store(true);
      s.son_hata_yaz(satirlar.error());
      const std::uint64_t a = s.aralik_ms.load();
      const std::uint64_t iki = std::min(iki_kat(a), TAVAN_ARALIK_MS);
      // With a base of 5 s, failures in a row give 10, 20, 40 s and so on up to the ceiling. The
      // interval is stored before the backoff flag, the order Sayaclar::json relies on.
      s.aralik_ms.store(std::max(iki, b));
      s.backoff.store(iki > b);
      log("izleme_hata", 0, fmt::format("{} {}", baglanti, satirlar.error()));
    } else {
      // At least 1, since it is the divisor below.
      const std::uint64_t k = std::max<std::uint64_t>(s.metrik_her.load(), 1);
      const std::uint64_t once = s.ornek.load();
      Metrikler metrikler;
      // Only good samples are counted, so the first one brings metrics and a failed one does not
      // shift the rhythm.
      if (metrik && once % k == 0) {
        const auto m0 = saat.simdi();
        auto m = (*metrik)();
        const double mms = ms_arasi(m0, saat.simdi());
        s.metrik_sure_us.store(us(mms));
        const double butce = butce_ms(s.aralik_ms.load());
        std::uint64_t yeni = k;
        // Metrics have their own pace. With an interval of 10 s the budget is 200 ms: over 100 ms
        // makes them one sample rarer, under 50 ms one sample more frequent.
        if (mms > butce * 0.5) yeni = std::min(k + 1, EN_COK_METRIK_HER);
        else if (mms < butce * 0.25) yeni = std::max<std::uint64_t>(k - 1, 1);
        if (yeni != k) {
          s.metrik_her.store(yeni);
          log("izleme_metrik_kadans", mms, fmt::format("{} her={}", baglanti, yeni));
        }
        // A failed metric query leaves the metrics empty, and the sample is still stored.
        if (!m) {
          s.metrik_hatali.fetch_add(1);
          log("izleme_metrik_hata", 0, fmt::format("{} {}", baglanti, m.error()));
        } else {
          metrikler = std::move(*m);
        }
      }
      // Includes the metric query, so costly metrics slow the sampling too.
      const double sure = ms_arasi(t0, saat.simdi());
      const std::size_t n = satirlar->is_array() ? satirlar->size() : 0;
      const std::uint64_t sayi = s.ornek.fetch_add(1) + 1;
      s.satir.fetch_add(n);
      s.son_sure_us.store(us(sure));
      s.toplam_sure_us.fetch_add(us(sure));
      s.kopuk.store(false);
      // Cleared before the write, so that a write error recorded below remains visible.
      s.son_hata_yaz(std::nullopt);
      if (auto w = ornek_yaz(**db, baglanti, saat.unix_sn(), *satirlar, metrikler, sure); !w) {
        log("izleme_yazma_hatasi", 0, fmt::format("{} {}", baglanti, w.error()));
        s.son_hata_yaz(w.error());
      }
      const std::uint64_t a = aralik_uyarla(s.aralik_ms.load(), b, sure);
      s.aralik_ms.store(a);
      s.backoff.store(a > b);
      log("izleme_ornek", sure, fmt::format("{} satir={} aralik={}ms", baglanti, n, a));
      if (sayi % BUDAMA_HER == 0) {
        if (auto r = buda(**db, s.saklama_gun.load(), saat.unix_sn()))
          log("izleme_budama", 0, fmt::format("{} silinen={}", baglanti, *r));
        else
          log("izleme_budama_hatasi", 0, fmt::format("{} {}", baglanti, r.error()));
        sinirla(**db, baglanti, s, log);
      }
    }
    // The pause, in steps, re-reading the interval after each; a raised flag ends it at once.
    for (std::uint64_t uyunan = 0; !dur->kalkti() && uyunan < s.aralik_ms.load();
         uyunan += static_cast<std::uint64_t>(UYKU_ADIMI.count())) {
      // False means the application is closing; the flag may not be raised then, so the outer loop
      // has to be left separately.
      if (!saat.uyu(UYKU_ADIMI, *dur)) {
        kapaniyor = true;
        break;
      }
    }
    if (kapaniyor) break;
  }
  log("izleme_durdu", 0, fmt::format("{} ornek={}", baglanti, s.ornek.load()));
}

}  // namespace izleme
