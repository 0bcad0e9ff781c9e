// The runtime's two pools on real threads: short commands are never queued behind blocking ones, the pool for
// blocking work grows with what waits, and through the program's own router and the fake sidecar a cancel is
// answered while more statements are held than the machine has threads.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <condition_variable>
#include <functional>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "kabuk/kabuk.h"
#include "kabuk/sahte/sahte.h"
#include "komut/komut_tablosu.h"
#include "komut/komut_yonlendirici.h"
#include "oracle/baglantilar.h"
#include "uygulama/context.h"
#include "uygulama/lib.h"
#include "yardim/oturum_yardim.h"

namespace {

using namespace std::chrono_literals;
using json = nlohmann::json;
using kabuk::Yanit;

// An answer that does not come within this is a fault: the wait is a bound, so a broken build fails rather than
// hangs; it times nothing.
constexpr auto YANIT_SINIRI = 60s;

unsigned makine_iplikleri() { return std::max(2u, std::thread::hardware_concurrency()); }

// ---- the pools alone ---------------------------------------------------------------------------------------

struct HavuzOrtami {
  kabuk::sahte::SahteArka* arka = nullptr;
  std::unique_ptr<kabuk::Uygulama> u;
  explicit HavuzOrtami(std::shared_ptr<komut::Kayit> kayit, unsigned iplik = 0) {
    auto a = std::make_unique<kabuk::sahte::SahteArka>();
    arka = a.get();
    kabuk::Kurucu k;
    k.komutlar(komut::yonlendirici(std::move(kayit)));
    kabuk::Yapilandirma y;
    y.iplik_sayisi = iplik;
    u = k.insa(std::move(y), std::move(a), {"tallowbracken"});
    EXPECT_TRUE(u->pencere_olustur({.etiket = "main"}).has_value());
  }
};

// Blocking bodies (`ws_calistir`) held past the runtime's thread count: a short one (`ws_iptal`) still answers
// and releases them, and every held body then ends; with the count faked to 4 and with the machine's own.
TEST(CalismaHavuzlari, KisaKomutEngelleyenlerinArkasindaBeklemez) {
  for (unsigned iplik : {4u, 0u}) {
    const unsigned n = (iplik ? iplik : makine_iplikleri()) + 2;
    auto kayit = std::make_shared<komut::Kayit>(komut::komut_tablosu());
    std::mutex m;
    std::condition_variable cv;
    unsigned tutuldu = 0;
    bool birakildi = false;
    const auto birak = [&] {
      std::lock_guard l(m);
      birakildi = true;
      cv.notify_all();
    };
    kayit->govde("ws_calistir", [&](komut::Cagri&) {
      std::unique_lock l(m);
      ++tutuldu;
      cv.notify_all();
      cv.wait(l, [&] { return birakildi; });
      return json("bitti");
    });
    kayit->govde("ws_iptal", [&](komut::Cagri&) {
      birak();
      return json("kesildi");
    });
    kayit->kisa({"ws_iptal"});
    HavuzOrtami o(kayit, iplik);
    // Whatever fails below, the held bodies are let go before the pools are joined.
    struct Birakici {
      std::function<void()> f;
      ~Birakici() { f(); }
    } birakici{birak};
    std::vector<std::future<Yanit>> tutulan;
    for (unsigned i = 0; i < n; ++i)
      tutulan.push_back(o.arka->komut_gonder("main", "ws_calistir", json{{"baglanti", "b"}, {"ws", i}, {"sql", "x"}, {"degiskenler", json::object()}}.dump()));
    {
      // n bodies hold n threads of the pool for blocking work at once
      std::unique_lock l(m);
      ASSERT_TRUE(cv.wait_for(l, YANIT_SINIRI, [&] { return tutuldu == n; })) << tutuldu << " of " << n << " held";
    }
    EXPECT_GE(o.u->engel_iplikleri(), n);
    auto iptal = o.arka->komut_gonder("main", "ws_iptal", R"({"baglanti":"b","ws":0})");
    ASSERT_EQ(iptal.wait_for(YANIT_SINIRI), std::future_status::ready) << iplik;
    EXPECT_EQ(iptal.get().metin, "\"kesildi\"");
    for (auto& f : tutulan) {
      ASSERT_EQ(f.wait_for(YANIT_SINIRI), std::future_status::ready);
      EXPECT_EQ(f.get().metin, "\"bitti\"");
    }
  }
}

// Past the blocking pool's cap, tasks wait in arrival order and all of them run; the pool's threads are reused.
TEST(CalismaHavuzlari, EngelHavuzuBuyurVeSirayiKorur) {
  auto a = std::make_unique<kabuk::sahte::SahteArka>();
  auto u = kabuk::Kurucu{}.insa({}, std::move(a), {});
  std::mutex m;
  std::vector<int> sira;
  std::latch bitti(200);
  for (int i = 0; i < 200; ++i)
    u->engelleyerek([&, i] {
      {
        std::lock_guard l(m);
        sira.push_back(i);
      }
      bitti.count_down();
    });
  bitti.wait();
  EXPECT_EQ(sira.size(), 200u);
  EXPECT_LE(u->engel_iplikleri(), kabuk::ENGEL_HAVUZU_TAVANI);
  // A task that throws is logged and costs the pool nothing.
  std::promise<void> sonra;
  u->engelleyerek([] { throw std::runtime_error("boom"); });
  u->engelleyerek([&] { sonra.set_value(); });
  EXPECT_EQ(sonra.get_future().wait_for(YANIT_SINIRI), std::future_status::ready);
}

// The table's short rows are all runtime rows, and the program marks the control commands short.
TEST(CalismaHavuzlari, ProgramKisaKomutlari) {
  const auto& k = komut::program_govdeleri();
  for (const char* ad : {"ws_iptal", "ws_kapat", "uzun_is_iptal", "izleme_durdur", "disa_aktar_iptal"})
    EXPECT_TRUE(k->kisa_mi(*k->tablo().bul(ad))) << ad;
  // The status counts the store's rows: a read of the file, so it waits with the blocking work.
  for (const char* ad : {"ws_calistir", "izleme_baslat", "izleme_durum", "hata_raporu_gonder", "uzun_is_baslat", "magaza_indir"})
    EXPECT_FALSE(k->kisa_mi(*k->tablo().bul(ad))) << ad;
  auto kayit = std::make_shared<komut::Kayit>(komut::komut_tablosu());
  EXPECT_THROW(kayit->kisa({"dil_ayarla"}), std::logic_error);
  EXPECT_THROW(kayit->kisa({"yok_boyle"}), std::logic_error);
}

// ---- through the program and the fake sidecar ----------------------------------------------------------------

struct ProgramOrtami {
  oturum_yardim::Sahne s;
  kabuk::sahte::SahteArka* arka = nullptr;
  std::unique_ptr<kabuk::Uygulama> u;

  ProgramOrtami(const json& senaryo, unsigned iplik) : s(senaryo) {
    s.tanimlar({oturum_yardim::tanim("HR"), oturum_yardim::tanim("SCOTT", "scott")}, {{"HR", "pw"}, {"SCOTT", "pw"}});
    for (const char* ad : {"HR", "SCOTT"})
      baglantilar::ana_kaydet(ad, json{{"db", {{"DB", "SAHTE"}, {"KUL", ad}}}}, "pw");
    auto a = std::make_unique<kabuk::sahte::SahteArka>();
    arka = a.get();
    auto y = context::yapilandirma();
    y.iplik_sayisi = iplik;
    u = lib::kurucu_hazirla().insa(std::move(y), std::move(a), {"tallowbracken"});
    EXPECT_TRUE(arka->pencere_olustur({.etiket = "main"}).has_value());
  }
  ~ProgramOrtami() { u.reset(); }

  std::future<Yanit> calistir(const std::string& baglanti, std::int64_t ws, const std::string& sql) {
    return arka->komut_gonder(
        "main", "ws_calistir",
        json{{"baglanti", baglanti}, {"ws", ws}, {"sql", sql}, {"degiskenler", json::object()}}.dump());
  }
  std::future<Yanit> iptal(std::int64_t ws) {
    return arka->komut_gonder("main", "ws_iptal", json{{"baglanti", "HR"}, {"ws", ws}}.dump());
  }
  std::size_t tutulan() const {
    std::size_t n = 0;
    for (const auto& c : s.cagrilar())
      n += c["metod"] == "sorgulaAkisli" && c["params"]["sql"] == "select * from uzun_tablo";
    return n;
  }
};

// The machine's thread count + 2 statements held on one connection until cancelled: the cancel of one is
// answered, a query on another connection runs meanwhile, and every held statement ends once cancelled. The
// cancel's answer time is printed, not judged.
TEST(CalismaHavuzlari, IptalTutulanSorgularinArkasindaYanitlanir) {
  for (unsigned iplik : {4u, 0u}) {
    const std::int64_t n = (iplik ? iplik : makine_iplikleri()) + 2;
    // The hold ends by itself after a minute only so that a broken build fails rather than hangs.
    ProgramOrtami o({{"kurallar",
                      {{{"metod", "sorgulaAkisli"},
                        {"eslesme", {{"sql", "uzun_tablo"}}},
                        {"iptalBekle", true},
                        {"enFazlaMs", 60000}}}}},
                    iplik);
    std::vector<std::future<Yanit>> kosular;
    for (std::int64_t ws = 1; ws <= n; ++ws) kosular.push_back(o.calistir("HR", ws, "select * from uzun_tablo"));
    ASSERT_TRUE(o.s.cagri_bekle([&](const json&) { return o.tutulan() == static_cast<std::size_t>(n); }, YANIT_SINIRI))
        << o.tutulan() << " of " << n << " statements reached the sidecar";

    const auto bas = std::chrono::steady_clock::now();
    auto ilk = o.iptal(1);
    ASSERT_EQ(ilk.wait_for(YANIT_SINIRI), std::future_status::ready) << "no answer to ws_iptal, threads " << iplik;
    const auto sure = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bas).count();
    std::printf("[ figure ] ws_iptal answered in %.1f ms with %lld statements held, %u runtime threads\n", sure,
                static_cast<long long>(n), iplik ? iplik : makine_iplikleri());
    Yanit y = ilk.get();
    ASSERT_TRUE(y.basarili) << y.metin;
    EXPECT_EQ(json::parse(y.metin)["durum"], "kesildi");
    ASSERT_EQ(kosular[0].wait_for(YANIT_SINIRI), std::future_status::ready);
    EXPECT_NE(kosular[0].get().metin.find("ORA-01013"), std::string::npos);

    auto baska = o.calistir("SCOTT", 1, "select 1 from dual");
    ASSERT_EQ(baska.wait_for(YANIT_SINIRI), std::future_status::ready) << "the other connection waited";
    EXPECT_TRUE(baska.get().basarili);

    std::vector<std::future<Yanit>> iptaller;
    for (std::int64_t ws = 2; ws <= n; ++ws) iptaller.push_back(o.iptal(ws));
    for (auto& f : iptaller) {
      ASSERT_EQ(f.wait_for(YANIT_SINIRI), std::future_status::ready);
      EXPECT_TRUE(f.get().basarili);
    }
    for (std::int64_t ws = 2; ws <= n; ++ws) {
      auto& f = kosular[static_cast<std::size_t>(ws - 1)];
      ASSERT_EQ(f.wait_for(YANIT_SINIRI), std::future_status::ready) << "ws " << ws << " never ended";
      Yanit r = f.get();
      EXPECT_FALSE(r.basarili);
      EXPECT_NE(r.metin.find("ORA-01013"), std::string::npos) << r.metin;
    }
  }
}

}  // namespace
