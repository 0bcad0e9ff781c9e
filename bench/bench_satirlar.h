#pragma once
// The rows the export benchmarks share: 10 columns of a customer table as the sidecar sends them, 20 pages of
// 5,000 distinct rows used over again up to the run's total (1,000,000, or TALBR_BENCH_SATIR for a smoke run).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

extern char** environ;

namespace bench_satirlar {

using json = nlohmann::json;

constexpr std::size_t SAYFA = 5000;
constexpr std::size_t AYRI_SAYFA = 20;

inline std::uint64_t toplam_satir() {
  const char* v = std::getenv("TALBR_BENCH_SATIR");
  return v && *v ? std::strtoull(v, nullptr, 10) : 1000000;
}

// Column names and their Oracle types.
inline const std::vector<std::pair<const char*, const char*>> SUTUNLAR = {
    {"ID", "NUMBER"},       {"AD", "VARCHAR2"},    {"SEHIR", "VARCHAR2"},     {"TUTAR", "NUMBER"},
    {"ORAN", "NUMBER"},     {"DOGUM", "DATE"},     {"KAYIT", "TIMESTAMP(6)"}, {"DURUM", "CHAR"},
    {"NOTLAR", "VARCHAR2"}, {"KOD", "RAW"},
};

inline json satir(std::size_t i) {
  static const char* SEHIRLER[] = {"İstanbul", "Ankara", "İzmir", "Bursa", "Eskişehir", "Muğla"};
  json r = json::object();
  r["ID"] = i;
  r["AD"] = fmt::format("Müşteri {}", i);
  r["SEHIR"] = SEHIRLER[i % 6];
  r["TUTAR"] = fmt::format("{}.{:02}", (i * 7919) % 1000000, i % 100);
  r["ORAN"] = static_cast<double>(i % 1000) / 8.0;
  r["DOGUM"] = fmt::format("19{:02}-{:02}-{:02} 00:00:00", 50 + i % 50, 1 + i % 12, 1 + i % 28);
  r["KAYIT"] = fmt::format("2024-03-{:02} 10:20:30.{:06}", 1 + i % 28, i % 1000000);
  r["DURUM"] = i % 3 ? "A" : "P";
  r["NOTLAR"] = i % 10 == 0 ? json() : json(i % 7 == 0 ? fmt::format("\"özel\", not {}", i) : fmt::format("not {}", i));
  r["KOD"] = {{"__ikili", true}, {"boyut", 8}, {"hex", fmt::format("{:016X}", i * 0x9E3779B97F4A7C15ull)}};
  return r;
}

// The distinct pages, each row passed through `donustur`.
template <class F>
std::vector<json> ayri_sayfalar(F&& donustur) {
  std::vector<json> v;
  for (std::size_t p = 0; p < AYRI_SAYFA; ++p) {
    json s = json::array();
    for (std::size_t i = 0; i < SAYFA; ++i) s.push_back(donustur(satir(p * SAYFA + i + 1)));
    v.push_back(std::move(s));
  }
  return v;
}

// The pages of a run of `toplam` rows, the last one cut to what is left.
template <class F>
void sayfalar(const std::vector<json>& ayri, std::uint64_t toplam, F&& f) {
  std::uint64_t kalan = toplam;
  for (std::size_t p = 0; kalan > 0; ++p) {
    const json& s = ayri[p % ayri.size()];
    if (kalan >= s.size()) {
      f(s);
      kalan -= s.size();
    } else {
      f(json(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(kalan)));
      kalan = 0;
    }
  }
}

// Rows/s, bytes/s and the output's size in MB.
inline void sonuc(benchmark::State& st, std::uint64_t satir_sayisi, std::uint64_t bayt) {
  st.SetBytesProcessed(static_cast<std::int64_t>(bayt) * st.iterations());
  st.counters["satir/s"] =
      benchmark::Counter(static_cast<double>(satir_sayisi) * st.iterations(), benchmark::Counter::kIsRate);
  st.counters["MB"] = static_cast<double>(bayt) / 1e6;
}

// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:").
inline std::uint64_t durum_kb(std::string_view alan) {
  std::ifstream f("/proc/self/status");
  for (std::string s; std::getline(f, s);)
    if (s.starts_with(alan)) return std::strtoull(s.c_str() + alan.size(), nullptr, 10);
  return 0;
}

// Runs a program with its standard output into `cikti`; the wall time of the run. False when it could not start
// or did not end with 0.
inline bool calistir_surec(std::vector<std::string> arg, const std::filesystem::path& cikti, double& saniye) {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, cikti.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> v;
  for (auto& s : arg) v.push_back(s.data());
  v.push_back(nullptr);
  const auto bas = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int e = posix_spawnp(&pid, v[0], &fa, nullptr, v.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  int durum = 0;
  if (e != 0 || waitpid(pid, &durum, 0) < 0 || !WIFEXITED(durum) || WEXITSTATUS(durum) != 0) return false;
  saniye = std::chrono::duration<double>(std::chrono::steady_clock::now() - bas).count();
  return true;
}

}  // namespace bench_satirlar
