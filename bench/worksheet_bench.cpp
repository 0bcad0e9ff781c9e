// Worksheet runs through the scripted stand-in: time to the first page of 500 rows × 20 columns as the page's answer
// text (guard, session check, streamed query, DBMS_OUTPUT, history and timing lines included) and time per further
// page of 500 rows. The figures are the core's and the pipe's, not Oracle's. Beside them: the query alone (the same
// call, its reply line only received), a raw copy of the first page's reply bytes as the stand-in writes them (into
// a ready buffer and into a fresh one), each other step of a run, and `IlkSayfaHedef`, which alternates the first
// page, the query alone, the fresh copy and the same bytes out of a node child, and sets two goals beside the first
// page: query + 3 × fresh copy, and the page with the stand-in's own share taken out at most 10 × the node copy.
#include "ortak/dizinler.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "bench_ortam.h"
#include "oracle/baglantilar.h"
#include "kabuk/sahte/sahte.h"
#include "oracle/satir_metni.h"
#include "oracle/sidecar.h"
#include "ortak/hazir_uye.h"
#include "worksheet/gecmis.h"
#include "worksheet/worksheet.h"

using nlohmann::json;

namespace {

struct Ortam {
  std::filesystem::path kok;
  std::unique_ptr<kabuk::Uygulama> u;
  sidecar::SidecarDurum d;
  sidecar::SidecarDurum d_nesne;  // a stand-in that sends every row as an object with all its column names
};

json kolonlar() {
  json k = json::array();
  for (int i = 1; i <= 20; ++i) k.push_back("K" + std::to_string(i));
  return k;
}

json sablon() {
  json s = json::object();
  for (int i = 1; i <= 20; ++i) s["K" + std::to_string(i)] = i % 2 ? json("deger {i} sutun") : json("{i}");
  return s;
}

Ortam& ortam() {
  static Ortam* o = [] {
    auto* y = new Ortam();
    y->kok = bench_ortam::ev("talbr-ws-bench");
    sidecar::betik_yolu_ayarla(std::filesystem::path(dizinler::SAHTE_SIDECAR));
    json senaryo = {{"kurallar", json::array({{{"metod", "sorgulaAkisli"},
                                               {"uret", {{"satirSayisi", 1000000},
                                                         {"kolonlar", kolonlar()},
                                                         {"sablon", sablon()}}}}})}};
    ::unsetenv("TALBR_SAHTE_KAYIT");
    // Each child reads its scenario when it starts, at its state's first call.
    senaryo["satirNesneleri"] = true;
    ::setenv("TALBR_SAHTE_SENARYO_JSON", senaryo.dump().c_str(), 1);
    if (!sidecar::cagri_sureli(y->d_nesne, "ping", json::object())) std::abort();
    senaryo.erase("satirNesneleri");
    ::setenv("TALBR_SAHTE_SENARYO_JSON", senaryo.dump().c_str(), 1);
    bench_ortam::bellek_deposu();
    y->u = bench_ortam::uygulama();
    bench_ortam::test_baglantisi(*y->u, "B", false);
    return y;
  }();
  return *o;
}

constexpr const char* SORGU = "select * from buyuk_tablo";

// One first page as the page receives it: the run and its answer's text. Empty on failure.
std::string ilk_sayfa(Ortam& o, bool nesne, std::string* hata = nullptr) {
  auto r = worksheet::ws_calistir(*o.u, nesne ? o.d_nesne : o.d, "B", nesne ? 3 : 1, SORGU, json::object(), 500,
                                  1000, false);
  if (!r) {
    if (hata) *hata = r.error();
    return {};
  }
  return r->yaz();
}

// The query alone: the run's streamed call, its reply line received and handed over as it came.
std::string sorgu_yalniz(Ortam& o) {
  const json p = {{"ad", worksheet::oturum_adi("B", 1)}, {"sql", SORGU}, {"degiskenler", json::object()},
                  {"ilk", 500}, {"tampon", 1000}};
  auto r = sidecar::cagri_ham(o.d, "sorgulaAkisli", p);
  return r ? std::move(*r) : std::string();
}

// Argument 1: the same first page with every row sent as an object that repeats the column names.
void IlkSayfa(benchmark::State& st) {
  auto& o = ortam();
  const bool nesne = st.range(0) != 0;
  for (auto _ : st) {
    std::string hata;
    std::string metin = ilk_sayfa(o, nesne, &hata);
    if (metin.empty()) {
      st.SkipWithError(hata.c_str());
      break;
    }
    benchmark::DoNotOptimize(metin);
  }
  st.counters["satir"] = 500;
}
BENCHMARK(IlkSayfa)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void IlkSayfaSorgu(benchmark::State& st) {
  auto& o = ortam();
  (void)ilk_sayfa(o, false);  // the session is open, as for a run
  for (auto _ : st) {
    std::string satir = sorgu_yalniz(o);
    if (satir.empty()) {
      st.SkipWithError("the query failed");
      break;
    }
    benchmark::DoNotOptimize(satir);
  }
}
BENCHMARK(IlkSayfaSorgu)->Unit(benchmark::kMillisecond)->UseRealTime();

// The run's other steps one by one: the session check, the DBMS_OUTPUT read, the history line.
void IlkSayfaAdimi(benchmark::State& st) {
  auto& o = ortam();
  (void)ilk_sayfa(o, false);
  const std::string oturum = worksheet::oturum_adi("B", 1);
  for (auto _ : st) {
    switch (st.range(0)) {
      case 0: benchmark::DoNotOptimize(sidecar::cagri_sureli(o.d, "durum", json::object())); break;
      case 1: benchmark::DoNotOptimize(sidecar::cagri_sureli(o.d, "ciktiOku", {{"ad", oturum}})); break;
      case 2: gecmis::ekle_durumlu(*o.u, "B", SORGU, "basarili", std::nullopt, 1.0); break;
    }
  }
  st.SetLabel(st.range(0) == 0 ? "durum" : st.range(0) == 1 ? "ciktiOku" : "gecmis");
}
BENCHMARK(IlkSayfaAdimi)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first page's reply line, byte for byte as the stand-in writes it: rows as arrays under the names once (or,
// with `nesne`, as objects that repeat the names, the pipe's earlier form).
std::string ilk_sayfa_satiri(bool nesne = false) {
  nlohmann::ordered_json diziler = nlohmann::ordered_json::array();
  for (int i = 1; i <= 500; ++i) {
    nlohmann::ordered_json d = nlohmann::ordered_json::array();
    for (int k = 1; k <= 20; ++k) {
      if (k % 2) d.push_back("deger " + std::to_string(i) + " sutun");
      else d.push_back(i);
    }
    if (nesne) {
      nlohmann::ordered_json o = nlohmann::ordered_json::object();
      for (int k = 1; k <= 20; ++k) o["K" + std::to_string(k)] = d[k - 1];
      diziler.push_back(std::move(o));
    } else {
      diziler.push_back(std::move(d));
    }
  }
  json tipler = json::array();
  for (int k = 1; k <= 20; ++k) tipler.push_back("VARCHAR2");
  nlohmann::ordered_json sonuc = {{"kolonlar", kolonlar()}, {"tipler", tipler}};
  if (nesne) {
    sonuc["satirlar"] = std::move(diziler);
  } else {
    sonuc["satirKolonlari"] = kolonlar();
    sonuc["satirDizileri"] = std::move(diziler);
  }
  sonuc["bitti"] = false;
  sonuc["sonucVarMi"] = true;
  sonuc["sureMs"] = 0;
  nlohmann::ordered_json y = {{"id", 3}, {"sonuc", std::move(sonuc)}};
  return y.dump() + "\n";
}

// The core's reading of that line into values (parse and row objects), without the pipe and the stand-in; argument 1
// reads the earlier form with the names in every row.
void IlkSayfaOkuma(benchmark::State& st) {
  const std::string satir = ilk_sayfa_satiri(st.range(0) != 0);
  for (auto _ : st) {
    auto y = sidecar::yanit_satiri_oku(std::string_view(satir).substr(0, satir.size() - 1));
    if (!y || (*y)["sonuc"]["satirlar"].size() != 500) {
      st.SkipWithError("the line was not read");
      break;
    }
    benchmark::DoNotOptimize(y);
  }
  st.counters["bayt"] = static_cast<double>(satir.size());
}
BENCHMARK(IlkSayfaOkuma)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The core's whole work on that line as a run does it: the rows read straight into their text, the answer's text
// written around them.
void IlkSayfaMetinliOkuma(benchmark::State& st) {
  const std::string satir = ilk_sayfa_satiri();
  for (auto _ : st) {
    auto y = sidecar::yanit_satiri_metinli_oku(std::string_view(satir).substr(0, satir.size() - 1));
    if (!y || !y->satirlar) {
      st.SkipWithError("the line was not read as text");
      break;
    }
    hazir_uye::Nesne n{std::move(y->yanit["sonuc"]), "satirlar", std::move(y->satirlar)};
    std::string metin = n.yaz();
    benchmark::DoNotOptimize(metin);
  }
  st.counters["bayt"] = static_cast<double>(satir.size());
}
BENCHMARK(IlkSayfaMetinliOkuma)->Unit(benchmark::kMillisecond)->UseRealTime();

void IlkSayfaHamKopya(benchmark::State& st) {
  const std::string satir = ilk_sayfa_satiri();
  std::string hedef(satir.size(), '\0');
  for (auto _ : st) {
    std::memcpy(hedef.data(), satir.data(), satir.size());
    benchmark::DoNotOptimize(hedef.data());
    benchmark::ClobberMemory();
  }
  st.counters["bayt"] = static_cast<double>(satir.size());
}
BENCHMARK(IlkSayfaHamKopya)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same copy into a buffer allocated for it, as any reader of the line must at least make.
std::string taze_kopya(const std::string& satir) {
  std::string hedef(satir.data(), satir.size());
  benchmark::DoNotOptimize(hedef.data());
  benchmark::ClobberMemory();
  return hedef;
}

void IlkSayfaTazeKopya(benchmark::State& st) {
  const std::string satir = ilk_sayfa_satiri();
  for (auto _ : st) benchmark::DoNotOptimize(taze_kopya(satir));
  st.counters["bayt"] = static_cast<double>(satir.size());
}
BENCHMARK(IlkSayfaTazeKopya)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same reply bytes out of a node child, as raw as a pipe gives them: a child that answers each line it reads
// with the first page's line, read back to its end. What the stand-in adds on top of that (making the rows, its own
// JSON) is its share of the query, which the goal leaves out.
class NodeKopya {
 public:
  explicit NodeKopya(const std::string& satir) : boy_(satir.size()) {
    int girdi[2], cikti[2];
    if (::pipe(girdi) != 0 || ::pipe(cikti) != 0) std::abort();
    const std::string betik =
        "const s=Buffer.from(process.env.TALBR_BENCH_SATIR_METNI);let b='';"
        "process.stdin.on('data',d=>{b+=d;let i;while((i=b.indexOf('\\n'))>=0){b=b.slice(i+1);process.stdout.write(s);}});";
    ::setenv("TALBR_BENCH_SATIR_METNI", satir.c_str(), 1);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(girdi[0], 0);
      ::dup2(cikti[1], 1);
      ::close(girdi[1]);
      ::close(cikti[0]);
      ::execlp("node", "node", "-e", betik.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::unsetenv("TALBR_BENCH_SATIR_METNI");
    ::close(girdi[0]);
    ::close(cikti[1]);
    yaz_ = girdi[1];
    oku_ = cikti[0];
    (void)al();  // the child is up and its first answer is out of the way
  }
  ~NodeKopya() {
    ::close(yaz_);
    ::close(oku_);
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  // One request line out, the whole reply line back into a fresh buffer.
  std::size_t al() {
    if (::write(yaz_, "x\n", 2) != 2) return 0;
    std::string hedef(boy_, '\0');
    std::size_t n = 0;
    while (n < boy_) {
      const ssize_t r = ::read(oku_, hedef.data() + n, boy_ - n);
      if (r <= 0) return 0;
      n += static_cast<std::size_t>(r);
    }
    benchmark::DoNotOptimize(hedef.data());
    return n;
  }

 private:
  std::size_t boy_;
  pid_t pid_ = -1;
  int yaz_ = -1, oku_ = -1;
};

// The goal beside the figure, on one machine in one run: rounds of a first page, the query alone and a fresh copy,
// alternated so that load falls on all three alike; each figure is its median.
void IlkSayfaHedef(benchmark::State& st) {
  auto& o = ortam();
  const std::string satir = ilk_sayfa_satiri();
  (void)ilk_sayfa(o, false);
  using Saat = std::chrono::steady_clock;
  std::vector<double> sayfa, sorgu, kopya, node_kopya;
  NodeKopya node(satir);
  auto olc = [](auto&& f) {
    auto bas = Saat::now();
    f();
    return std::chrono::duration<double, std::milli>(Saat::now() - bas).count();
  };
  for (auto _ : st) {
    sayfa.push_back(olc([&] { benchmark::DoNotOptimize(ilk_sayfa(o, false)); }));
    sorgu.push_back(olc([&] { benchmark::DoNotOptimize(sorgu_yalniz(o)); }));
    double k = 0;
    for (int i = 0; i < 100; ++i) k += olc([&] { benchmark::DoNotOptimize(taze_kopya(satir)); });
    kopya.push_back(k / 100);
    node_kopya.push_back(olc([&] { benchmark::DoNotOptimize(node.al()); }));
  }
  auto orta = [](std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  const double s = orta(sayfa), q = orta(sorgu), c = orta(kopya);
  st.counters["ilk_sayfa_ms"] = s;
  st.counters["sorgu_ms"] = q;
  st.counters["kopya_ms"] = c;
  st.counters["hedef_ms"] = q + 3 * c;  // the query plus three fresh copies
  st.counters["fazla_ms"] = s - q;      // what the core adds to the query
  // The page against the raw bytes out of a node child, the stand-in's own share (its query beyond those bytes)
  // taken out: the goal is at most ten times the raw copy.
  const double n = orta(node_kopya);
  st.counters["node_kopya_ms"] = n;
  st.counters["sidecar_payi_ms"] = q - n;
  st.counters["oran_node"] = n > 0 ? (s - (q - n)) / n : 0;
  st.counters["hedef_oran_node"] = 10;
}
BENCHMARK(IlkSayfaHedef)->Iterations(60)->Unit(benchmark::kMillisecond)->UseRealTime();

void DevamSayfasi(benchmark::State& st) {
  auto& o = ortam();
  auto r = worksheet::ws_calistir(*o.u, o.d, "B", 2, "select * from buyuk_tablo", json::object(), 500, 1000, false);
  if (!r) {
    st.SkipWithError(r.error().c_str());
    return;
  }
  for (auto _ : st) {
    auto p = worksheet::ws_devam(o.d, "B", 2, 500);
    if (!p || p->govde["bitti"] == true) {
      st.SkipWithError(p ? "the generated result ran out" : p.error().c_str());
      break;
    }
    std::string metin = p->yaz();
    benchmark::DoNotOptimize(metin);
  }
  st.counters["satir/sn"] = benchmark::Counter(500.0 * static_cast<double>(st.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(DevamSayfasi)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  auto& o = ortam();
  sidecar::kapat(o.d);
  sidecar::kapat(o.d_nesne);
  std::error_code hata;
  std::filesystem::remove_all(o.kok, hata);
  return 0;
}
