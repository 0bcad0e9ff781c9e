// Downloads and the plugin relay. A file of TALBR_BENCH_INDIRME_MB megabytes (200 by default) served from the
// loopback test server, fetched by the resumable download and, in the same run, by `curl -o` (a process of its
// own, wall time); then the relay's lines per second from a node plugin that writes TALBR_BENCH_ROLE_SATIR lines
// (200,000 by default) as fast as it can.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "eklentiler/eklentiler.h"
#include "eklentiler/indirme.h"
#include "kabuk/kabuk.h"
#include "kabuk/sahte/sahte.h"
#include "../tests/yardim/http_sunucu.h"

namespace fs = std::filesystem;

namespace {

std::size_t ortam(const char* ad, std::size_t varsayilan) {
  const char* d = std::getenv(ad);
  return d ? static_cast<std::size_t>(std::atoll(d)) : varsayilan;
}

struct Sunucu {
  std::size_t boyut = ortam("TALBR_BENCH_INDIRME_MB", 200) << 20;
  std::string blok = std::string(1 << 20, 'v');
  fs::path kok;
  yardim::HttpSunucu s{[this](const yardim::HttpIstek&, yardim::HttpBaglanti& b) {
    b.bas(200, {{"Content-Length", std::to_string(boyut)}});
    for (std::size_t n = 0; n < boyut; n += blok.size())
      if (!b.yaz(std::string_view(blok).substr(0, std::min(blok.size(), boyut - n)))) return;
  }};
  Sunucu() {
    char sablon[] = "/tmp/talbr-indirme-bench-XXXXXX";
    kok = ::mkdtemp(sablon);
  }
  ~Sunucu() { fs::remove_all(kok); }
};

Sunucu& sunucu() {
  static Sunucu s;
  return s;
}

void devam_ettir_indir(benchmark::State& st) {
  auto& s = sunucu();
  fs::path hedef = s.kok / "dosya";
  for (auto _ : st) {
    fs::remove(hedef);
    auto r = indirme::devam_ettir_indir(s.s.adres("/dosya"), hedef, {}, [](std::uint64_t, std::optional<std::uint64_t>) {});
    if (!r) st.SkipWithError(r.error().c_str());
  }
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * s.boyut));
}

void curl_o(benchmark::State& st) {
  auto& s = sunucu();
  std::string komut = "curl -s -o " + (s.kok / "curl").string() + " " + s.s.adres("/dosya");
  for (auto _ : st)
    if (std::system(komut.c_str()) != 0) st.SkipWithError("curl -o failed");
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * s.boyut));
}

// The relay: from the start to the closing event, every line relayed.
// A plug-in names a system interpreter by its whole path (a bare name is never looked up on the search path).
std::string node_yolu() {
  const char* p = std::getenv("PATH");
  std::string yollar = p ? p : "/usr/bin";
  for (std::size_t bas = 0; bas <= yollar.size();) {
    std::size_t son = yollar.find(':', bas);
    if (son == std::string::npos) son = yollar.size();
    std::error_code ec;
    fs::path aday = fs::canonical(fs::path(yollar.substr(bas, son - bas)) / "node", ec);
    if (!ec && ::access(aday.c_str(), X_OK) == 0) return aday.string();
    bas = son + 1;
  }
  return "/usr/bin/node";
}

void role(benchmark::State& st) {
  std::size_t satir = ortam("TALBR_BENCH_ROLE_SATIR", 200000);
  char sablon[] = "/tmp/talbr-role-bench-XXXXXX";
  fs::path kok = ::mkdtemp(sablon);
  ::setenv("XDG_DATA_HOME", kok.c_str(), 1);
  kabuk::Yapilandirma y;
  y.urun_adi = "Tallowbracken";
  y.kimlik = "com.ondrevik.tallowbracken";
  auto arka_sahip = std::make_unique<kabuk::sahte::SahteArka>();
  auto* arka = arka_sahip.get();
  auto u = kabuk::Kurucu{}.insa(std::move(y), std::move(arka_sahip), {});
  fs::path klasor = *eklentiler::eklentiler_dizini(*u) / "hizli";
  fs::create_directories(klasor);
  std::ofstream(klasor / "eklenti.json")
      << R"({"id":"hizli","ad":"Hızlı","surum":"1","giris_noktasi":")" << node_yolu() << R"(","args":["e.mjs")" << ","
      << '"' << satir << '"' << "]}";
  std::ofstream(klasor / "e.mjs") << R"JS(
const n = Number(process.argv[2]);
const parca = [];
for (let i = 0; i < n; i++) {
  parca.push(JSON.stringify({ ev: 'step', id: 1, text: 'adım ' + i }));
  if (parca.length === 1000 || i === n - 1) { process.stdout.write(parca.join('\n') + '\n'); parca.length = 0; }
}
)JS";
  for (auto _ : st) {
    arka->olaylari_temizle();
    eklentiler::EklentilerDurum d;
    auto r = eklentiler::eklenti_baslat(*u, d, "hizli");
    if (!r) {
      st.SkipWithError(r.error().c_str());
      break;
    }
    while (true) {
      auto o = arka->olaylar();
      if (!o.empty() && o.back().yuk == R"({"ev":"surec-bitti"})") {
        if (o.size() != satir + 1) st.SkipWithError("lines lost");
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  st.counters["satir/sn"] = benchmark::Counter(static_cast<double>(st.iterations() * satir), benchmark::Counter::kIsRate);
  u.reset();
  fs::remove_all(kok);
}

BENCHMARK(devam_ettir_indir)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(curl_o)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(role)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
