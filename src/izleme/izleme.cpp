/*
 * Starts and stops the sampler threads and keeps the registry of them, one slot per connection. An
 * empty slot is a claim by a start still under way; a filled one holds the stop flag and counters
 * shared with the thread. izleme_baslat claims the slot, starts the thread and fills the slot,
 * while the thread opens its session, probes the metrics and enters dongu. izleme_durdur takes the
 * slot out and raises the flag without waiting for the thread. The registry is read and changed
 * under its lock.
 */
#include "izleme/izleme.h"

#include <pthread.h>

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "izleme/dongu.h"
#include "izleme/lisans.h"
#include "izleme/okuma.h"
#include "izleme/telemetri.h"
#include "izleme/yakalama.h"
#include "kabuk/kabuk.h"
#include "komut/komut_yonlendirici.h"
#include "oracle/oturumlar.h"
#include "oracle/sidecar.h"
#include "ortak/dil.h"
#include "ortak/olcum.h"

namespace izleme {

using json = nlohmann::json;

namespace {

constexpr std::size_t IPLIK_ADI_SINIRI = 15;  // Linux's limit without the terminating zero

std::int64_t simdi_unix() {
  return static_cast<std::int64_t>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

}  // namespace

// ---- counters and the stop flag ------------------------------------------------------------------------------

void Sayaclar::son_hata_yaz(std::optional<std::string> h) {
  // The text cannot be swapped atomically like the counters, so it has a lock of its own; readers
  // get a copy.
  std::lock_guard l(hata_kilit_);
  son_hata_ = std::move(h);
}

std::optional<std::string> Sayaclar::son_hata() const {
  std::lock_guard l(hata_kilit_);
  return son_hata_;
}

// Two percent of the interval, held between 100 and 1000 ms: 10 s gives 200 ms, 5 s or less gives
// 100, 50 s or more gives 1000.
double butce_ms(std::uint64_t aralik_ms) {
  return std::clamp(static_cast<double>(aralik_ms) * 0.02, 100.0, 1000.0);
}

json Sayaclar::json(std::string_view baglanti) const {
  // The sampler writes the count and the interval before the backoff flag: read the flag first, so that a status
  // saying "backed off" shows the interval and count that came with it.
  const bool geri = backoff.load();
  const std::uint64_t n = ornek.load();
  const std::uint64_t a = aralik_ms.load();
  const auto h = son_hata();
  // The type is spelled out in full because inside this member function the plain name json means
  // the function itself. The remaining counters are read one by one while the sampler runs, so
  // they need not all belong to the same moment. n was read once, so the test for zero and the
  // division use the same number.
  nlohmann::json j = {
      {"baglanti", baglanti},
      {"kaydediyor", true},
      {"aralikSn", static_cast<double>(a) / 1000.0},
      {"temelAralikSn", static_cast<double>(temel_aralik_ms.load()) / 1000.0},
      {"saklamaGun", saklama_gun.load()},
      {"boyutMb", boyut_mb.load()},
      {"kullanilanBayt", kullanilan_bayt.load()},
      {"baslangic", baslangic.load()},
      {"ornek", n},
      {"satir", satir.load()},
      {"hata", hatali.load()},
      {"metrikHata", metrik_hatali.load()},
      {"metrikHer", metrik_her.load()},
      {"metrikSureMs", static_cast<double>(metrik_sure_us.load()) / 1000.0},
      {"sonSureMs", static_cast<double>(son_sure_us.load()) / 1000.0},
      {"ortalamaSureMs", n == 0 ? 0.0 : static_cast<double>(toplam_sure_us.load()) / 1000.0 / static_cast<double>(n)},
      {"butceMs", butce_ms(a)},
      {"backoff", geri},
      {"kopuk", kopuk.load()},
  };
  j["sonHata"] = h ? nlohmann::json(*h) : nlohmann::json(nullptr);
  return j;
}

void DurBayragi::kaldir() {
  {
    // Set under the mutex, so a waiter that has just tested the flag but is not yet asleep cannot
    // miss the notification.
    std::lock_guard l(m_);
    b_.store(true);
  }
  cv_.notify_all();
}

// Answers true as soon as the flag is up, also when it was raised before the call, and false after
// the full time. The predicate keeps a spurious wake-up from ending the wait.
bool DurBayragi::bekle(std::chrono::milliseconds sure) {
  std::unique_lock l(m_);
  return cv_.wait_for(l, sure, [&] { return b_.load(); });
}

// ---- registry ----------------------------------------------------------------------------------------------

Sonuc<std::variant<IddiaAlindi, json>> baslatma_hakkini_iddia_et(IzlemeDurum& d, std::string_view baglanti) {
  // Lookup and claim happen under one lock, so of two starts arriving together only one gets the
  // claim.
  std::lock_guard l(d.kilit);
  auto it = d.yuvalar.find(baglanti);
  if (it != d.yuvalar.end()) {
    // A filled slot is a registered sampler: its status is answered in place of a claim.
    if (it->second) return std::variant<IddiaAlindi, json>(it->second->sayac->json(baglanti));
    return hata(fmt::format("{} için izleme zaten başlatılıyor, birazdan tekrar dene", baglanti));
  }
  d.yuvalar.emplace(std::string(baglanti), std::nullopt);
  return std::variant<IddiaAlindi, json>(IddiaAlindi{});
}

// Removes only a slot that is still empty, so a sampler registered in the meantime keeps its
// place, and a slot already gone is no error.
void baslatma_geri_al(IzlemeDurum& d, std::string_view baglanti) {
  std::lock_guard l(d.kilit);
  auto it = d.yuvalar.find(baglanti);
  if (it != d.yuvalar.end() && !it->second) d.yuvalar.erase(it);
}

std::uint64_t aralik_ms_sec(std::optional<std::uint64_t> aralik_sn) {
  if (!aralik_sn) return VARSAYILAN_ARALIK_SN * 1000;
  // Limited while still in seconds, so the multiplication works on a bounded number.
  return std::clamp(*aralik_sn, EN_AZ_ARALIK_SN, EN_COK_ARALIK_SN) * 1000;
}

std::int64_t saklama_gun_sec(std::optional<std::int64_t> gun) {
  if (!gun) return VARSAYILAN_SAKLAMA_GUN;
  return std::clamp(*gun, EN_AZ_SAKLAMA_GUN, EN_COK_SAKLAMA_GUN);
}

std::int64_t boyut_mb_sec(std::optional<std::int64_t> mb) {
  if (!mb) return VARSAYILAN_BOYUT_MB;
  return std::clamp(*mb, EN_AZ_BOYUT_MB, EN_COK_BOYUT_MB);
}

// The prefix takes 7 of the 15 bytes, which leaves 8 for the connection: PRODUCTION becomes
// izleme-PRODUCTI.
std::string iplik_adi(std::string_view baglanti) {
  std::string ad = fmt::format("izleme-{}", baglanti);
  if (ad.size() <= IPLIK_ADI_SINIRI) return ad;
  // ad[n] is the first byte to be cut. If a two-byte character sits at positions 14 and 15, n
  // moves back to 14 and the whole character goes.
  std::size_t n = IPLIK_ADI_SINIRI;
  // Back over continuation bytes to the start of the character that would be split.
  while (n > 0 && (static_cast<unsigned char>(ad[n]) & 0xC0) == 0x80) --n;
  ad.resize(n);
  return ad;
}

// ---- start and stop ------------------------------------------------------------------------------------------

Sonuc<json> izleme_baslat(kabuk::Uygulama& u, std::string_view baglanti, std::optional<std::uint64_t> aralik_sn,
                          std::optional<std::int64_t> saklama_gun, std::optional<std::int64_t> boyut_mb) {
  auto& d = u.durum<IzlemeDurum>();
  auto& sd = u.durum<sidecar::SidecarDurum>();
  auto iddia = baslatma_hakkini_iddia_et(d, baglanti);
  if (!iddia) return hata(iddia.error());
  // Starting a connection that already runs is not an error; the interval, retention and size
  // passed in this call are then ignored.
  if (auto* calisan = std::get_if<json>(&*iddia)) return std::move(*calisan);

  // Every way out before the sampler is registered gives the claim back.
  struct Geri {
    IzlemeDurum& d;
    std::string_view b;
    bool birak = true;
    ~Geri() {
      if (birak) baslatma_geri_al(d, b);
    }
  } geri{d, baglanti};

  // The first sample, the metric probes and the metric query are the thread's first work: the start answers at
  // once, whatever the database or the sidecar take (a sidecar that does not answer would hold it for minutes).
  auto sayac = std::make_shared<Sayaclar>();
  const std::uint64_t aralik = aralik_ms_sec(aralik_sn);
  // Both start equal, which means no backoff; later only the current interval is moved by the
  // loop.
  sayac->temel_aralik_ms.store(aralik);
  sayac->aralik_ms.store(aralik);
  sayac->saklama_gun.store(saklama_gun_sec(saklama_gun));
  sayac->boyut_mb.store(boyut_mb_sec(boyut_mb));
  sayac->baslangic.store(simdi_unix());
  auto dur = std::make_shared<DurBayragi>();

  auto yol = telemetri_yolu(u);
  if (!yol) return hata(yol.error());
  olcum::kaydet_ms(u, "izleme_baslat", 0, std::string(baglanti));

  // The thread outlives this call, so its lambdas hold their own copy of the name, not the
  // caller's view.
  const std::string ad(baglanti);
  // The application is held by reference here and in the lambdas below, so it must outlive the
  // sampler thread.
  LogIslevi log = [&u](std::string_view etiket, double ms, std::string_view detay) {
    olcum::kaydet_ms(u, etiket, ms, detay);
  };
  OrnekIslevi ornek = [&u, &sd, ad] { return ornek_cek(u, sd, ad); };
  Saat saat = Saat::gercek();
  // The application going down ends the pause too, so that joining the thread at exit never waits for it.
  saat.uyu = [&u](std::chrono::milliseconds adim, DurBayragi& b) {
    // A sleep of zero length serves only to ask whether the application is still running.
    if (!u.uyu(std::chrono::milliseconds(0))) return false;
    b.bekle(adim);
    return true;
  };
  // Until the monitoring session opens, the probes would all fail and leave the sampler without metrics for its
  // life: the session comes first, tried again each interval (the status tells why meanwhile). False: the sampler
  // was stopped or the application goes down first.
  auto oturum_bekle = [&u, &sd, ad, log](Sayaclar& s, DurBayragi& dur, Saat& saat) {
    for (;;) {
      if (dur.kalkti()) return false;
      auto g = baglantilar::oturum_garanti(u, sd, ad, izle_oturumu(ad));
      // The disconnected mark and the error are left as they are; the first good sample in dongu
      // clears them.
      if (g) return true;
      s.hatali.fetch_add(1);
      s.kopuk.store(true);
      s.son_hata_yaz(g.error());
      log("izleme_hata", 0, fmt::format("{} {}", ad, g.error()));
      // The interval is still the base one here, since the backoff belongs to dongu. It is re-read
      // after each step, and a raised flag ends the pause.
      for (std::uint64_t uyunan = 0; !dur.kalkti() && uyunan < s.aralik_ms.load();
           uyunan += static_cast<std::uint64_t>(UYKU_ADIMI.count()))
        if (!saat.uyu(UYKU_ADIMI, dur)) return false;
    }
  };
  // Builds the metric query from the parts that passed their probe, so one failing part does not
  // cost the others. If none passed there is no metric function, and dongu samples without
  // metrics.
  auto hazirla = [&sd, ad, log]() -> std::optional<MetrikIslevi> {
    auto yoklama = metrik_parcalari_yokla(sd, ad);
    if (!yoklama.hatalar.empty()) {
      std::string birlesik;
      for (const auto& h : yoklama.hatalar) birlesik += (birlesik.empty() ? "" : " | ") + h;
      log("izleme_metrik_eksik", 0, fmt::format("{} {}", ad, birlesik));
    }
    std::string metrik_sql = metrik_sql_kur(yoklama.gecen);
    if (metrik_sql.empty()) return std::nullopt;
    // The finished query text is kept in the function, so the probes run once per sampler and not
    // at each metric round.
    return MetrikIslevi([&sd, ad, metrik_sql] { return metrik_cek(sd, ad, metrik_sql); });
  };

  try {
    const bool basladi =
        u.iplik_baslat([ad, yol = *yol, sayac, dur, log, ornek, oturum_bekle, hazirla, saat]() mutable {
      const std::string isim = iplik_adi(ad);
      // Linux refuses a longer name outright instead of cutting it, which is why iplik_adi
      // shortens it first.
      pthread_setname_np(pthread_self(), isim.c_str());
      // An exception ends this sampler alone and shows up as its last error and in the log.
      try {
        std::optional<MetrikIslevi> metrik;
        const bool acik = oturum_bekle(*sayac, *dur, saat);
        if (acik) metrik = hazirla();
        // The flag is tested again because a stop may have come in during the probes.
        if (!acik || dur->kalkti()) {
          log("izleme_durdu", 0, fmt::format("{} ornek=0", ad));
          return;
        }
        dongu(ad, std::move(yol), sayac, dur, log, std::move(ornek), std::move(metrik), std::move(saat));
      } catch (const std::exception& e) {
        sayac->son_hata_yaz(e.what());
        log("izleme_hata", 0, fmt::format("{} {}", ad, e.what()));
      }
    });
    // No thread was started; the return lets geri remove the claim, so a later start is not told
    // that one is still under way.
    if (!basladi) return hata(dil::metin("izleme.kapaniyor"));
  } catch (const std::system_error& e) {
    return hata(e.what());
  }

  std::lock_guard l(d.kilit);
  // From here on the slot belongs to a registered sampler, so the destructor must leave it alone.
  geri.birak = false;
  auto it = d.yuvalar.find(baglanti);
  if (it != d.yuvalar.end() && it->second) {
    // A stop and a second start came in while this one worked: that start's sampler stays, this one ends.
    dur->kaldir();
    return it->second->sayac->json(baglanti);
  }
  // Flag and counters are shared with the thread, so a status can be read and a stop signalled
  // while it runs, and either side may let go first.
  d.yuvalar[ad] = Kayit{dur, sayac};
  return sayac->json(baglanti);
}

// Works for a connection without a sampler too: the session is closed and the same answer given.
// The thread is not waited for, and it ends when it next tests its flag.
Sonuc<json> izleme_durdur(kabuk::Uygulama& u, std::string_view baglanti) {
  auto& d = u.durum<IzlemeDurum>();
  KayitYuvasi yuva;
  {
    std::lock_guard l(d.kilit);
    auto it = d.yuvalar.find(baglanti);
    if (it != d.yuvalar.end()) {
      // Moved out so that raising the flag and logging happen after the registry lock is released.
      // A mere claim is removed as well, but it has no flag to raise.
      yuva = std::move(it->second);
      d.yuvalar.erase(it);
    }
  }
  if (yuva) {
    yuva->dur->kaldir();
    // The count at this moment; a sample already under way may still add to it.
    olcum::kaydet_ms(u, "izleme_durdur", 0, fmt::format("{} ornek={}", baglanti, yuva->sayac->ornek.load()));
  }
  (void)sidecar::cagri_sureli(u.durum<sidecar::SidecarDurum>(), "kapat", json{{"ad", izle_oturumu(baglanti)}},
                              sidecar::VARSAYILAN_SURE);
  // The result of closing the session is dropped, so a sidecar error does not turn the stop into a
  // failure.
  return json{{"baglanti", baglanti}, {"kaydediyor", false}};
}

// Only signals: it neither waits for the threads nor closes their sessions. Claims are cleared
// along with the samplers.
void hepsini_durdur(IzlemeDurum& d) {
  std::lock_guard l(d.kilit);
  for (auto& [_, yuva] : d.yuvalar)
    if (yuva) yuva->dur->kaldir();
  d.yuvalar.clear();
}

void komutlari_kaydet(komut::Kayit& k) {
  // Values read with secimli arrive as optionals, and an absent one gets its default in
  // aralik_ms_sec, saklama_gun_sec or boyut_mb_sec.
  k.govde("izleme_baslat", [](komut::Cagri& c) {
    return izleme_baslat(c.u, c.al<std::string>("baglanti"), c.secimli<std::uint64_t>("aralikSn"),
                         c.secimli<std::int64_t>("saklamaGun"), c.secimli<std::int64_t>("boyutMb"));
  });
  k.govde("izleme_durdur", [](komut::Cagri& c) { return izleme_durdur(c.u, c.al<std::string>("baglanti")); });
  k.govde("izleme_durum", [](komut::Cagri& c) {
    // The string stays in a local because the view handed on points into it and must remain valid
    // during the call.
    auto b = c.secimli<std::string>("baglanti");
    return izleme_durum(c.u, b ? std::optional<std::string_view>(*b) : std::nullopt);
  });
  k.govde("izleme_temizle", [](komut::Cagri& c) {
    auto b = c.secimli<std::string>("baglanti");
    return izleme_temizle(c.u, b ? std::optional<std::string_view>(*b) : std::nullopt);
  });
  k.govde("izleme_lisans", [](komut::Cagri& c) { return izleme_lisans(c.u, c.al<bool>("acik")); });
  k.govde("izleme_lisansli_sorgu", [](komut::Cagri& c) {
    return izleme_lisansli_sorgu(c.u, c.al<std::string>("baglanti"), c.al<std::string>("tur"));
  });
  k.govde("izleme_sql_metni", [](komut::Cagri& c) {
    return izleme_sql_metni(c.u, c.al<std::string>("baglanti"), c.al<std::vector<std::string>>("sqlIdler"));
  });
  k.govde("izleme_ozet", [](komut::Cagri& c) {
    return izleme_ozet(c.u, c.al<std::string>("baglanti"), c.secimli<std::int64_t>("dakika"));
  });
  k.govde("izleme_seri", [](komut::Cagri& c) {
    return izleme_seri(c.u, c.al<std::string>("baglanti"), c.secimli<std::int64_t>("dakika"));
  });
  // Unlike the summary and the series, which take an optional number of minutes, this one is given
  // both ends of its time range.
  k.govde("izleme_top", [](komut::Cagri& c) {
    return izleme_top(c.u, c.al<std::string>("baglanti"), c.al<std::int64_t>("bas"), c.al<std::int64_t>("son"));
  });
}

}  // namespace izleme
