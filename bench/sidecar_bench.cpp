// The sidecar pipe: round trips of an empty call with parallel callers, rows per second of a streamed result, with
// the scripted stand-in as the other end (so the figures are the core's and the pipe's, not Oracle's), and one
// very long reply line (TALBR_BENCH_SATIR_MB, 100 by default): its time and the peak memory it cost against its size,
// beside the same bytes handed back unread, and the reader's own step beside a plain copy.
#include "ortak/dizinler.h"
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <unistd.h>
#include <string>

#include <nlohmann/json.hpp>

#include "oracle/sidecar.h"

using nlohmann::json;

namespace {

sidecar::SidecarDurum& durum() {
  static sidecar::SidecarDurum* d = [] {
    sidecar::betik_yolu_ayarla(std::filesystem::path(dizinler::SAHTE_SIDECAR));
    json senaryo = {{"kurallar", json::array({{{"metod", "sorgulaAkisli"},
                                               {"uret", {{"satirSayisi", 100000},
                                                         {"kolonlar", {"ID", "AD", "TUTAR"}},
                                                         {"sablon", {{"ID", "{i}"}, {"AD", "satir {i}"}, {"TUTAR", 12.5}}}}}}})}};
    ::setenv("TALBR_SAHTE_SENARYO_JSON", senaryo.dump().c_str(), 1);
    ::unsetenv("TALBR_SAHTE_KAYIT");
    return new sidecar::SidecarDurum();
  }();
  return *d;
}

void BosCagri(benchmark::State& st) {
  auto& d = durum();
  for (auto _ : st) {
    auto r = sidecar::cagri_sureli(d, "ping", json::object());
    if (!r) st.SkipWithError(r.error().c_str());
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BosCagri)->Threads(1)->Threads(8)->UseRealTime();

void AkisliSatirlar(benchmark::State& st) {
  auto& d = durum();
  std::int64_t satir = 0;
  for (auto _ : st) {
    auto r = sidecar::cagri_sureli(d, "sorgulaAkisli", {{"ad", "B"}, {"sql", "select * from buyuk"}, {"ilk", 5000}, {"tampon", 5000}});
    if (!r) {
      st.SkipWithError(r.error().c_str());
      break;
    }
    satir += static_cast<std::int64_t>((*r)["satirlar"].size());
    bool bitti = (*r)["bitti"].get<bool>();
    while (!bitti) {
      auto p = sidecar::cagri_sureli(d, "devamOku", {{"ad", "B"}, {"adet", 5000}});
      if (!p) {
        st.SkipWithError(p.error().c_str());
        break;
      }
      satir += static_cast<std::int64_t>((*p)["satirlar"].size());
      bitti = (*p)["bitti"].get<bool>();
    }
  }
  st.counters["satir/sn"] = benchmark::Counter(static_cast<double>(satir), benchmark::Counter::kIsRate);
}
BENCHMARK(AkisliSatirlar)->Unit(benchmark::kMillisecond)->UseRealTime();

// A call with a 1 s limit to a child that reads and never answers: how long after its limit the caller hears of it
// (the probe that follows a time-out runs behind the answer).
void GecYanit(benchmark::State& st) {
  const char* eski = std::getenv("TALBR_SAHTE_SENARYO_JSON");
  const std::string onceki = eski ? eski : "";
  json senaryo = {{"kurallar", json::array({{{"yanitYok", true}}})}};
  ::setenv("TALBR_SAHTE_SENARYO_JSON", senaryo.dump().c_str(), 1);
  sidecar::betik_yolu_ayarla(std::filesystem::path(dizinler::SAHTE_SIDECAR));
  sidecar::SidecarDurum d;
  const auto sinir = std::chrono::seconds(1);
  double gec_ms = 0;
  for (auto _ : st) {
    auto bas = std::chrono::steady_clock::now();
    auto r = sidecar::cagri_sureli(d, "sorgula", {{"ad", "A"}}, sinir);
    gec_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bas - sinir).count();
    if (r) st.SkipWithError("a silent child answered");
  }
  st.counters["limitten_sonra_ms"] = gec_ms;
  sidecar::kapat(d);
  if (eski) ::setenv("TALBR_SAHTE_SENARYO_JSON", onceki.c_str(), 1);
  else ::unsetenv("TALBR_SAHTE_SENARYO_JSON");
}
BENCHMARK(GecYanit)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The process's peak resident size so far, in bytes.
double tepe_bellek() {
  std::ifstream f("/proc/self/status");
  for (std::string s; std::getline(f, s);)
    if (s.starts_with("VmHWM:")) return std::stod(s.substr(6)) * 1024;
  return 0;
}

std::size_t uzun_satir_boyu() {
  const char* mb = std::getenv("TALBR_BENCH_SATIR_MB");
  return static_cast<std::size_t>(mb ? std::atol(mb) : 100) << 20;
}

// The long reply line: one string of the asked size, as a whole BLOB read gives it.
std::string uzun_satir(std::size_t boy) {
  std::string s = R"({"id":1,"sonuc":{"taban64":")";
  s.append(boy, 'x');
  s += "\"}}";
  return s;
}

// A one-line child that answers every request with the long line, for the time it takes to reach its caller: read
// as a value, or handed back as the line (the same bytes through the same pipe, nothing read from them).
void uzun_satir_turu(benchmark::State& st, bool ham) {
  const std::size_t boy = uzun_satir_boyu();
  auto dizin = std::filesystem::temp_directory_path() / ("talbr-uzun-satir-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dizin);
  auto betik = dizin / "uzun.mjs";
  std::ofstream(betik) << "import readline from 'node:readline';\n"
                          "const dolgu = 'x'.repeat(Number(process.env.TALBR_BENCH_BOY));\n"
                          "readline.createInterface({ input: process.stdin }).on('line', (l) => {\n"
                          "  const { id, metod } = JSON.parse(l);\n"
                          "  if (metod === 'ping') process.stdout.write(`{\"id\":${id},\"sonuc\":{}}\\n`);\n"
                          "  else process.stdout.write(`{\"id\":${id},\"sonuc\":{\"taban64\":\"${dolgu}\"}}\\n`);\n"
                          "});\n";
  ::setenv("TALBR_BENCH_BOY", std::to_string(boy).c_str(), 1);
  sidecar::betik_yolu_ayarla(betik);
  sidecar::SidecarDurum d;
  if (!sidecar::cagri_sureli(d, "ping", json::object())) st.SkipWithError("the child did not start");
  double once = tepe_bellek();
  for (auto _ : st) {
    if (ham) {
      auto r = sidecar::cagri_ham(d, "ikiliTamOku", {{"token", "t"}});
      if (!r || r->size() < boy) st.SkipWithError("the long line did not arrive whole");
      benchmark::DoNotOptimize(r);
    } else {
      auto r = sidecar::cagri_sureli(d, "ikiliTamOku", {{"token", "t"}});
      if (!r || (*r)["taban64"].get_ref<const std::string&>().size() != boy) st.SkipWithError("the long line did not arrive whole");
      benchmark::DoNotOptimize(r);
    }
  }
  st.counters["MB"] = static_cast<double>(boy >> 20);
  // The process's peak is reached once: only the first, reading run shows what a line costs.
  if (!ham) {
    st.counters["tepe_bellek/satir"] = (tepe_bellek() - once) / static_cast<double>(boy);
    st.SetLabel("goal at 100 MB: < 2000 ms, tepe_bellek/satir < 3");
  }
  sidecar::kapat(d);
  sidecar::betik_yolu_ayarla(std::filesystem::path(dizinler::SAHTE_SIDECAR));
  std::filesystem::remove_all(dizin);
}

void UzunSatir(benchmark::State& st) { uzun_satir_turu(st, false); }
BENCHMARK(UzunSatir)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
void UzunSatirHam(benchmark::State& st) { uzun_satir_turu(st, true); }
BENCHMARK(UzunSatirHam)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reader's own step on the same line in memory, beside a plain copy of its bytes.
void UzunSatirOku(benchmark::State& st) {
  const std::string satir = uzun_satir(uzun_satir_boyu());
  for (auto _ : st) {
    auto j = sidecar::yanit_satiri_oku(satir);
    if (!j) st.SkipWithError("the line did not read");
    benchmark::DoNotOptimize(j);
  }
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * satir.size()));
}
BENCHMARK(UzunSatirOku)->Unit(benchmark::kMillisecond)->UseRealTime();

void UzunSatirKopya(benchmark::State& st) {
  const std::string satir = uzun_satir(uzun_satir_boyu());
  for (auto _ : st) {
    std::string kopya(satir);
    benchmark::DoNotOptimize(kopya.data());
  }
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * satir.size()));
}
BENCHMARK(UzunSatirKopya)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
