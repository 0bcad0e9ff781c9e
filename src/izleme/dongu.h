#pragma once
// The body of a sampler thread: sample, metrics every n-th time, store, adapt the pace to what sampling costs,
// prune every 60 samples, and stop at the flag.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "izleme/izleme.h"
#include "izleme/telemetri.h"
#include "ortak/sonuc.h"

namespace izleme {

inline constexpr std::chrono::milliseconds UYKU_ADIMI{200};
inline constexpr std::uint64_t TAVAN_ARALIK_MS = 300'000;
inline constexpr std::uint64_t EN_COK_METRIK_HER = 6;
inline constexpr std::uint64_t BUDAMA_HER = 60;

using LogIslevi = std::function<void(std::string_view etiket, double ms, std::string_view detay)>;
using OrnekIslevi = std::function<Sonuc<nlohmann::json>()>;
using MetrikIslevi = std::function<Sonuc<Metrikler>()>;

// The loop's clock and sleep, so tests can run it on virtual time. `uyu` sleeps one step (waking early when the
// flag is raised) and answers false when the thread must end anyway (the application is going down).
struct Saat {
  std::function<std::chrono::steady_clock::time_point()> simdi;
  std::function<std::int64_t()> unix_sn;
  std::function<bool(std::chrono::milliseconds, DurBayragi&)> uyu;
  static Saat gercek();
};

// The interval after a sample of cost `ms` (from `a`, never below the base `b`, never above the ceiling unless
// the base is).
std::uint64_t aralik_uyarla(std::uint64_t a, std::uint64_t b, double ms);
// The interval after a failed sample.
std::uint64_t geri_cekil(std::uint64_t a, std::uint64_t b);

void dongu(std::string baglanti, std::filesystem::path yol, std::shared_ptr<Sayaclar> sayac,
           std::shared_ptr<DurBayragi> dur, LogIslevi log, OrnekIslevi ornek, std::optional<MetrikIslevi> metrik,
           Saat saat = Saat::gercek());

}  // namespace izleme
