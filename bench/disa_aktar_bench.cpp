// The streamed XLSX export: 1,000,000 rows of 10 columns (binary cells as the hex text the front end sends)
// written chunk by chunk through the result export session: rows/s, MB/s and file size, beside
// python3-xlsxwriter in constant_memory mode writing the same rows in the same run (its writing time only).
// Peak RSS growth while exporting a tenth of the rows and all of them shows that memory stays flat.
// "Export all" as its dialog drives it: every row of a cursor streamed by the core from a child sidecar's reply
// lines into the workbook (`Tumu`), beside the session alone on the same rows, alternated in pairs in the same
// run (`TumuOrani`, goal at most 1.5); `TumuSayfaYolu` is the core's share of the earlier route, where each batch
// went to the page as an answer and came back as a chunk (the page's own work not counted).
// TALBR_BENCH_SATIR scales the total down for a quick smoke run.
#include "ortak/dizinler.h"
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <chrono>
#include <string>

#include "bench_satirlar.h"
#include "disa_aktar/disa_aktar.h"
#include "kabuk/sahte/sahte.h"
#include "oracle/sidecar.h"
#include "uygulama/context.h"
#include "uygulama/lib.h"

extern char** environ;

namespace fs = std::filesystem;
using json = nlohmann::json;
using namespace bench_satirlar;

namespace {

struct Veri {
  fs::path dizin;
  std::vector<json> sayfalar;
  std::vector<std::string> kolonlar, tipler;
  fs::path jsonl;  // the distinct rows for the Python writer
};

Veri& veri() {
  static Veri* v = [] {
    auto* d = new Veri;
    std::string sablon = (fs::temp_directory_path() / "talbr-bench-XXXXXX").string();
    if (!::mkdtemp(sablon.data())) std::abort();
    d->dizin = sablon;
    d->sayfalar = ayri_sayfalar([](json r) {
      r["KOD"] = r["KOD"]["hex"];
      return r;
    });
    for (auto [ad, tip] : SUTUNLAR) {
      d->kolonlar.push_back(ad);
      d->tipler.push_back(tip);
    }
    // The cells as the session types them: numbers where it writes number cells, texts, nulls.
    d->jsonl = d->dizin / "satirlar.jsonl";
    std::ofstream f(d->jsonl);
    f << json(d->kolonlar).dump() << '\n';
    for (const auto& s : d->sayfalar)
      for (const auto& r : s) {
        json a = json::array();
        for (const auto& k : d->kolonlar) a.push_back(k == "TUTAR" ? json(std::stod(r[k].get<std::string>())) : r[k]);
        f << a.dump() << '\n';
      }
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(veri().dizin, ec);
    });
    return d;
  }();
  return *v;
}

// Writes `n` rows into `yol`; false with the error set on the benchmark.
bool disa_aktar(benchmark::State& st, const fs::path& yol, std::uint64_t n) {
  const Veri& v = veri();
  auto o = disa_aktar::DisaAktarimOturumu::baslat(yol, v.kolonlar);
  if (!o) {
    st.SkipWithError(o.error().c_str());
    return false;
  }
  o->tipler() = v.tipler;
  bool tamam = true;
  sayfalar(v.sayfalar, n, [&](const json& s) { tamam = tamam && o->parca_ekle(s).has_value(); });
  auto b = std::move(*o).bitir();
  if (!tamam || !b) {
    st.SkipWithError("export failed");
    return false;
  }
  return true;
}

void Xlsx(benchmark::State& st) {
  veri();
  fs::path yol = veri().dizin / "disa_aktar.xlsx";
  for (auto _ : st)
    if (!disa_aktar(st, yol, toplam_satir())) return;
  sonuc(st, toplam_satir(), fs::file_size(yol));
}

void XlsxwriterSabitBellek(benchmark::State& st) {
  veri();
  fs::path yol = veri().dizin / "xlsxwriter.xlsx";
  fs::path betik = fs::path(dizinler::KAYNAK) / "bench" / "disa_aktar_xlsxwriter.py";
  std::vector<std::string> arg = {"/usr/bin/python3", betik.string(), veri().jsonl.string(), yol.string(),
                                  std::to_string(toplam_satir())};
  for (auto _ : st) {
    int boru[2];
    if (::pipe(boru) != 0) std::abort();
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, boru[1], 1);
    posix_spawn_file_actions_addclose(&fa, boru[0]);
    posix_spawn_file_actions_addclose(&fa, boru[1]);
    std::vector<char*> v;
    for (auto& s : arg) v.push_back(s.data());
    v.push_back(nullptr);
    pid_t pid = 0;
    int e = posix_spawn(&pid, v[0], &fa, nullptr, v.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    ::close(boru[1]);
    std::string cikti;
    char t[256];
    for (ssize_t n; (n = ::read(boru[0], t, sizeof t)) > 0;) cikti.append(t, static_cast<std::size_t>(n));
    ::close(boru[0]);
    int durum = 0;
    if (e != 0 || waitpid(pid, &durum, 0) < 0 || !WIFEXITED(durum) || WEXITSTATUS(durum) != 0) {
      st.SkipWithError("python3-xlsxwriter failed (scripts/setup installs it)");
      return;
    }
    st.SetIterationTime(std::stod(cikti));
  }
  sonuc(st, toplam_satir(), fs::file_size(yol));
}

// Peak resident memory while exporting toplam / bolen rows, over what the process held before.
void TepeRss(benchmark::State& st, std::uint64_t bolen) {
  veri();
  const std::uint64_t n = toplam_satir() / bolen;
  fs::path yol = veri().dizin / "rss.xlsx";
  std::uint64_t once = 0, tepe = 0;
  for (auto _ : st) {
    once = durum_kb("VmRSS:");
    std::ofstream("/proc/self/clear_refs") << "5";  // peak back to the current size
    if (!disa_aktar(st, yol, n)) return;
    tepe = durum_kb("VmHWM:");
  }
  st.counters["satir"] = static_cast<double>(n);
  st.counters["tepe_MB"] = static_cast<double>(tepe) / 1024.0;
  st.counters["artis_MB"] = static_cast<double>(tepe > once ? tepe - once : 0) / 1024.0;
}

// The child sidecar serving the cursor, and the application its calls go through.
struct Akis {
  std::unique_ptr<kabuk::Uygulama> u;
  sidecar::SidecarDurum d;
  disa_aktar::DisaAktarimDurum s;
  Akis() {
    const Veri& v = veri();
    fs::path sayfalar = v.dizin / "sayfalar.txt";
    {
      std::ofstream f(sayfalar);
      json adlar = json::array(), tipler = json::array();
      for (auto [ad, tip] : SUTUNLAR) adlar.push_back(ad), tipler.push_back(tip);
      f << R"("kolonlar":)" << adlar.dump() << R"(,"tipler":)" << tipler.dump() << '\n';
      for (const auto& p : ayri_sayfalar([](json r) { return r; })) {
        json diziler = json::array();
        for (const auto& r : p) {
          json a = json::array();
          for (auto [ad, tip] : SUTUNLAR) a.push_back(r[ad]);
          diziler.push_back(std::move(a));
        }
        f << R"("satirKolonlari":)" << adlar.dump() << R"(,"satirDizileri":)" << diziler.dump() << '\n';
      }
    }
    for (const char* e : {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
      ::setenv(e, v.dizin.c_str(), 1);
    ::setenv("TALBR_BENCH_SAYFALAR", sayfalar.c_str(), 1);
    ::setenv("TALBR_BENCH_SATIR", std::to_string(toplam_satir()).c_str(), 1);
    sidecar::betik_yolu_ayarla(fs::path(dizinler::KAYNAK) / "bench" / "disa_aktar_tumu.mjs");
    u = lib::kurucu_hazirla().insa(context::yapilandirma(), std::make_unique<kabuk::sahte::SahteArka>(), {});
  }
  ~Akis() { sidecar::kapat(d); }
};

Akis& akis() {
  static Akis* a = new Akis;
  return *a;
}

bool tumu(benchmark::State& st, const fs::path& yol) {
  Akis& a = akis();
  std::uint64_t son = 0;
  auto r = disa_aktar::disa_aktar_tumu(*a.u, a.d, a.s, yol, "B", "select * from musteri", std::string("B::ws1"),
                                       [&](std::uint64_t n, bool) { son = n; });
  if (!r || !r->contains("satirSayisi") || (*r)["satirSayisi"] != toplam_satir() || son != toplam_satir()) {
    st.SkipWithError(r ? ("export all failed: " + r->dump()).c_str() : r.error().c_str());
    return false;
  }
  return true;
}

void Tumu(benchmark::State& st) {
  fs::path yol = veri().dizin / "tumu.xlsx";
  akis();
  for (auto _ : st)
    if (!tumu(st, yol)) return;
  sonuc(st, toplam_satir(), fs::file_size(yol));
}

// The session alone and the whole streamed export, alternated: their ratio beside its goal.
void TumuOrani(benchmark::State& st) {
  fs::path a = veri().dizin / "oran_oturum.xlsx", b = veri().dizin / "oran_tumu.xlsx";
  akis();
  using saat = std::chrono::steady_clock;
  double oturum = 0, tum = 0;
  for (auto _ : st) {
    auto t0 = saat::now();
    if (!disa_aktar(st, a, toplam_satir())) return;
    auto t1 = saat::now();
    if (!tumu(st, b)) return;
    auto t2 = saat::now();
    oturum += std::chrono::duration<double>(t1 - t0).count();
    tum += std::chrono::duration<double>(t2 - t1).count();
  }
  st.counters["oturum_s"] = oturum / static_cast<double>(st.iterations());
  st.counters["tumu_s"] = tum / static_cast<double>(st.iterations());
  st.counters["oran"] = tum / oturum;
  st.SetLabel("goal: oran <= 1.5");
}

// The core's share of the page route: each batch decoded into row objects, written as the answer to the page,
// read back as the page's chunk, binary cells as hex, written.
void TumuSayfaYolu(benchmark::State& st) {
  Akis& a = akis();
  fs::path yol = veri().dizin / "sayfa_yolu.xlsx";
  for (auto _ : st) {
    auto r = disa_aktar::disa_aktar_sorgu_baslat(*a.u, a.d, "B", "select * from musteri", std::string("B::ws1"));
    if (!r) return st.SkipWithError(r.error().c_str());
    std::vector<std::string> kolonlar = (*r)["kolonlar"], tipler = (*r)["tipler"];
    if (!disa_aktar::disa_aktar_baslat(a.s, yol, kolonlar, tipler)) return st.SkipWithError("start failed");
    for (bool ilk = true;; ilk = false) {
      json parca = json::parse(r->dump());
      json& satirlar = parca["satirlar"];
      for (json& s : satirlar)
        for (auto& [k, h] : s.items())
          if (h.is_object()) h = h["hex"];
      if (!satirlar.empty() && !disa_aktar::disa_aktar_parca(a.s, json::parse(satirlar.dump())))
        return st.SkipWithError("chunk failed");
      bool bitti = (*r)["bitti"] == true || (ilk && !r->contains("bitti"));
      if (bitti) break;
      r = disa_aktar::disa_aktar_sorgu_devam(a.d, "B", std::string("B::ws1"));
      if (!r) return st.SkipWithError(r.error().c_str());
    }
    disa_aktar::disa_aktar_sorgu_kapat(a.d, "B", std::string("B::ws1"));
    if (!disa_aktar::disa_aktar_bitir(a.s)) return st.SkipWithError("finish failed");
  }
  sonuc(st, toplam_satir(), fs::file_size(yol));
}

}  // namespace

BENCHMARK(Tumu)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TumuOrani)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TumuSayfaYolu)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Xlsx)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(XlsxwriterSabitBellek)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(TepeRss, onda_bir, 10)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(TepeRss, tam, 1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
