#pragma once
// Monitoring samplers per connection: the registry with its start claim, the counters every status answer is built
// from, the stop flag, and the start, the stop and the stop of every sampler at exit.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "izleme/telemetri.h"
#include "ortak/sonuc.h"

namespace kabuk {
class Uygulama;
}
namespace komut {
class Kayit;
}

namespace izleme {

inline constexpr std::uint64_t VARSAYILAN_ARALIK_SN = 10;
inline constexpr std::uint64_t EN_AZ_ARALIK_SN = 2;
inline constexpr std::uint64_t EN_COK_ARALIK_SN = 3600;
inline constexpr std::int64_t VARSAYILAN_SAKLAMA_GUN = 7;
inline constexpr std::int64_t EN_AZ_SAKLAMA_GUN = 1;
inline constexpr std::int64_t EN_COK_SAKLAMA_GUN = 365;

// The counters of one sampler. Numbers are read and written without a lock (a status may mix two adjacent
// samples); the last error has its own mutex.
struct Sayaclar {
  std::atomic<std::uint64_t> temel_aralik_ms{VARSAYILAN_ARALIK_SN * 1000};
  std::atomic<std::int64_t> saklama_gun{VARSAYILAN_SAKLAMA_GUN};
  std::atomic<std::int64_t> boyut_mb{VARSAYILAN_BOYUT_MB};
  std::atomic<std::int64_t> kullanilan_bayt{0};  // what the connection's samples held at the last pruning
  std::atomic<std::int64_t> baslangic{0};
  std::atomic<std::uint64_t> aralik_ms{VARSAYILAN_ARALIK_SN * 1000};
  std::atomic<std::uint64_t> ornek{0};
  std::atomic<std::uint64_t> satir{0};
  std::atomic<std::uint64_t> hatali{0};
  std::atomic<std::uint64_t> metrik_hatali{0};
  std::atomic<std::uint64_t> metrik_her{1};
  std::atomic<std::uint64_t> metrik_sure_us{0};
  std::atomic<std::uint64_t> son_sure_us{0};
  std::atomic<std::uint64_t> toplam_sure_us{0};
  std::atomic<bool> backoff{false};
  std::atomic<bool> kopuk{false};

  void son_hata_yaz(std::optional<std::string> h);
  std::optional<std::string> son_hata() const;

  // The status object of this sampler.
  nlohmann::json json(std::string_view baglanti) const;

 private:
  mutable std::mutex hata_kilit_;
  std::optional<std::string> son_hata_;
};

// The cost budget of an interval: 2 % of it, never below 100 ms nor above 1 s.
double butce_ms(std::uint64_t aralik_ms);

// The only channel from the registry to a sampler thread. Raising it also wakes the thread's sleep at once.
class DurBayragi {
 public:
  void kaldir();
  bool kalkti() const { return b_.load(); }
  // Waits up to `sure` or until the flag is raised; whether it is raised.
  bool bekle(std::chrono::milliseconds sure);

 private:
  std::atomic<bool> b_{false};
  std::mutex m_;
  std::condition_variable cv_;
};

// A running sampler: its stop flag and its counters, shared by the registry, its thread and its start.
struct Kayit {
  std::shared_ptr<DurBayragi> dur;
  std::shared_ptr<Sayaclar> sayac;
};
// Empty while a start holds the claim and is still at work.
using KayitYuvasi = std::optional<Kayit>;

struct IzlemeDurum {
  std::mutex kilit;  // guards `yuvalar` only; never held across a sidecar, database or thread call
  std::map<std::string, KayitYuvasi, std::less<>> yuvalar;
  std::atomic<bool> paketler_lisansli{false};
};

// The claim: taken, or the running sampler's status object, or the text that another start is at work.
struct IddiaAlindi {};
Sonuc<std::variant<IddiaAlindi, nlohmann::json>> baslatma_hakkini_iddia_et(IzlemeDurum& d, std::string_view baglanti);
// Drops an unfinished claim; a running sampler's slot stays.
void baslatma_geri_al(IzlemeDurum& d, std::string_view baglanti);

// `izleme_baslat`: the status object of the sampler now running (an already running one's, arguments ignored).
Sonuc<nlohmann::json> izleme_baslat(kabuk::Uygulama& u, std::string_view baglanti, std::optional<std::uint64_t> aralik_sn,
                                    std::optional<std::int64_t> saklama_gun,
                                    std::optional<std::int64_t> boyut_mb = std::nullopt);
// `izleme_durdur`: {baglanti, kaydediyor: false}; closes the "::izle" session in every case.
Sonuc<nlohmann::json> izleme_durdur(kabuk::Uygulama& u, std::string_view baglanti);

// At exit: every slot taken out, every running sampler told to stop; waits for none.
void hepsini_durdur(IzlemeDurum& d);

// Clamped start arguments (absent: 10 s, 7 days).
std::uint64_t aralik_ms_sec(std::optional<std::uint64_t> aralik_sn);
std::int64_t saklama_gun_sec(std::optional<std::int64_t> gun);
std::int64_t boyut_mb_sec(std::optional<std::int64_t> mb);

// The thread name "izleme-<connection>", cut to Linux's 15 bytes without splitting a UTF-8 character.
std::string iplik_adi(std::string_view baglanti);

void komutlari_kaydet(komut::Kayit& k);

}  // namespace izleme
