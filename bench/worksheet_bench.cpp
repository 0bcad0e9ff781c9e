// Worksheet runs through the scripted stand-in: time to the first page of 500 rows × 20 columns (guard, session
// check, streamed query, DBMS_OUTPUT, history and timing lines included) and time per further page of 500 rows.
// The figures are the core's and the pipe's, not Oracle's. Beside them, a raw copy of the first page's reply bytes
// as the stand-in writes them (the floor any reading of that reply stands on).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "oracle/baglantilar.h"
#include "kabuk/sahte/sahte.h"
#include "oracle/sidecar.h"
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
    y->kok = std::filesystem::temp_directory_path() / ("talbr-ws-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(y->kok);
    for (const char* ad : {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
      ::setenv(ad, y->kok.c_str(), 1);
    sidecar::betik_yolu_ayarla(std::filesystem::path(TALBR_SAHTE_SIDECAR_YOLU));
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
    baglantilar::sifre_deposu_ayarla(std::make_shared<baglantilar::BellekDeposu>());
    kabuk::Yapilandirma a;
    a.urun_adi = "Tallowbracken";
    a.kimlik = "com.ondrevik.tallowbracken";
    y->u = kabuk::Kurucu{}.insa(std::move(a), std::make_unique<kabuk::sahte::SahteArka>(), {});
    baglantilar::BaglantiTanim t;
    t.ad = "B";
    t.host = "db1";
    t.port = 1521;
    t.servis = "ORCL";
    t.kullanici = "hr";
    t.tip = "test";
    if (auto r = baglantilar::yaz(*y->u, {t}); !r) std::abort();
    baglantilar::ana_kaydet("B", json{{"db", {{"DB", "SAHTE"}, {"KUL", "HR"}}}}, "pw");
    return y;
  }();
  return *o;
}

// Argument 1: the same first page with every row sent as an object that repeats the column names.
void IlkSayfa(benchmark::State& st) {
  auto& o = ortam();
  const bool nesne = st.range(0) != 0;
  for (auto _ : st) {
    auto r = worksheet::ws_calistir(*o.u, nesne ? o.d_nesne : o.d, "B", nesne ? 3 : 1, "select * from buyuk_tablo",
                                    json::object(), 500, 1000, false);
    if (!r) {
      st.SkipWithError(r.error().c_str());
      break;
    }
    benchmark::DoNotOptimize(r);
  }
  st.counters["satir"] = 500;
}
BENCHMARK(IlkSayfa)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// The core's own reading of that line (parse and row objects), without the pipe and the stand-in; argument 1 reads
// the earlier form with the names in every row.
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

void DevamSayfasi(benchmark::State& st) {
  auto& o = ortam();
  auto r = worksheet::ws_calistir(*o.u, o.d, "B", 2, "select * from buyuk_tablo", json::object(), 500, 1000, false);
  if (!r) {
    st.SkipWithError(r.error().c_str());
    return;
  }
  for (auto _ : st) {
    auto p = worksheet::ws_devam(o.d, "B", 2, 500);
    if (!p || (*p)["bitti"] == true) {
      st.SkipWithError(p ? "the generated result ran out" : p.error().c_str());
      break;
    }
    benchmark::DoNotOptimize(p);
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
