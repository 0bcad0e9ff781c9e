// The sidecar call layer against the scripted stand-in: ids, restarts, time-outs, cancels, lost reply streams,
// error mapping, the driver environment, the log file and the front end's rpc door.
#include "ortak/dizinler.h"
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "uygulama/context.h"
#include "ortak/dil.h"
#include "ortak/hazir_uye.h"
#include "kabuk/sahte/sahte.h"
#include "uygulama/lib.h"
#include "oracle/sidecar.h"
#include "oracle/sidecar_surucu.h"
#include "yardim/taze_surec.h"
#include "oracle/worksheet_zaman_asimi.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

namespace {

// One stand-in per test: its scenario, its call log, and the state that owns the child.
struct Sahne {
  test_yardim::GeciciDizin dizin;
  fs::path kayit = dizin / "cagrilar.jsonl";
  sidecar::SidecarDurum durum;

  explicit Sahne(const json& senaryo = json::object()) {
    const char* betik = std::getenv("TALBR_SAHTE_SIDECAR");
    sidecar::betik_yolu_ayarla(fs::path(betik ? betik : dizinler::SAHTE_SIDECAR));
    ::setenv("TALBR_SAHTE_SENARYO_JSON", senaryo.dump().c_str(), 1);
    ::setenv("TALBR_SAHTE_KAYIT", kayit.c_str(), 1);
    ::setenv("TALBR_SAHTE_ORTAM", (dizin / "ortam.jsonl").c_str(), 1);
  }
  ~Sahne() { sidecar::kapat(durum); }

  Sonuc<json> cagir(std::string_view metod, json params = json::object(), sidecar::Sure sure = 10s) {
    return sidecar::cagri_sureli(durum, metod, params, sure);
  }
  std::vector<json> cagrilar() const {
    std::vector<json> v;
    std::ifstream f(kayit);
    for (std::string s; std::getline(f, s);)
      if (!s.empty()) v.push_back(json::parse(s));
    return v;
  }
  std::vector<json> ortamlar() const {
    std::vector<json> v;
    std::ifstream f(dizin / "ortam.jsonl");
    for (std::string s; std::getline(f, s);)
      if (!s.empty()) v.push_back(json::parse(s));
    return v;
  }
};

std::vector<std::uint64_t> idler(const std::vector<json>& cagrilar) {
  std::vector<std::uint64_t> v;
  for (const auto& c : cagrilar) v.push_back(c["id"].get<std::uint64_t>());
  return v;
}

bool bekle_ki(const std::function<bool()>& kosul, std::chrono::milliseconds en_fazla = 10s) {
  auto son = std::chrono::steady_clock::now() + en_fazla;
  while (std::chrono::steady_clock::now() < son) {
    if (kosul()) return true;
    std::this_thread::sleep_for(10ms);
  }
  return kosul();
}

// Whether the child's standard input holds as many bytes as the pipe can: a writer with more to send is blocked.
bool boru_dolu(long pid) {
  int fd = ::open(fmt::format("/proc/{}/fd/0", pid).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  int icinde = 0;
  const int kap = ::fcntl(fd, F_GETPIPE_SZ);
  const bool dolu = ::ioctl(fd, FIONREAD, &icinde) == 0 && kap > 0 && icinde >= kap;
  ::close(fd);
  return dolu;
}

}  // namespace

TEST(SidecarCagri, IdsStartAtOneAfterEveryStart) {
  Sahne s(json{{"surecler", json::array({{{"olumCagrisi", 3}}, json::object()})}});
  EXPECT_TRUE(s.cagir("ping"));
  EXPECT_TRUE(s.cagir("durum"));
  auto olen = s.cagir("ping");  // the third request kills the first child
  ASSERT_FALSE(olen);
  EXPECT_EQ(olen.error(), dil::metin("sidecar.yanit-yok-suresiz"));
  auto r = s.cagir("ping");
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ((*r)["surum"], "sahte");
  EXPECT_EQ(idler(s.cagrilar()), (std::vector<std::uint64_t>{1, 2, 3, 1}));
  // Requests go out as one compact line with their members in key order.
  std::ifstream f(s.kayit);
  std::string ilk;
  std::getline(f, ilk);
  EXPECT_EQ(ilk, R"({"id":1,"metod":"ping","params":{}})");
}

TEST(SidecarCagri, DeathReleasesEveryWaitingCallAndTheNextCallRestarts) {
  Sahne s(json{{"surecler", json::array({{{"kurallar", json::array({{{"metod", "sorgula"}, {"yanitYok", true}},
                                                                     {{"metod", "ping"}, {"cik", 1}}})}},
                                         json::object()})}});
  std::vector<std::future<Sonuc<json>>> bekleyenler;
  for (int i = 0; i < 3; ++i)
    bekleyenler.push_back(std::async(std::launch::async, [&] { return s.cagir("sorgula", {{"ad", "A"}}, std::nullopt); }));
  ASSERT_TRUE(bekle_ki([&] { return s.cagrilar().size() == 3; }));
  EXPECT_FALSE(s.cagir("ping"));  // the child exits on this one
  for (auto& b : bekleyenler) {
    ASSERT_EQ(b.wait_for(10s), std::future_status::ready);
    auto r = b.get();
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), dil::metin("sidecar.yanit-yok-suresiz"));
  }
  auto r = s.cagir("sorgula", {{"ad", "A"}});
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(s.cagrilar().back()["id"], 1);
}

TEST(SidecarCagri, ALostReplyStreamEndsTheChildInsteadOfHangingCallers) {
  Sahne s(json{{"surecler", json::array({{{"kurallar", json::array({{{"metod", "sorgula"}, {"yanitYok", true}},
                                                                     {{"metod", "ping"}, {"stdoutKapat", true}}})},
                                          {"girdiBitinceBekle", true}},
                                         json::object()})}});
  // A call without a limit waits for a reply that will never come...
  auto asili = std::async(std::launch::async, [&] { return s.cagir("sorgula", {{"ad", "A"}}, std::nullopt); });
  ASSERT_TRUE(bekle_ki([&] { return s.cagrilar().size() == 1; }));
  auto ilk_pid = sidecar::cocuk_pid(s.durum);
  // ...and the child, still alive, closes its reply stream.
  ASSERT_TRUE(s.cagir("ping"));
  ASSERT_EQ(asili.wait_for(10s), std::future_status::ready);
  EXPECT_FALSE(asili.get());
  auto r = s.cagir("durum");
  ASSERT_TRUE(r) << r.error();
  EXPECT_NE(sidecar::cocuk_pid(s.durum), ilk_pid);
}

TEST(SidecarCagri, GarbageAndUnusableIdsAreSkipped) {
  Sahne s(json{{"kurallar",
                json::array({{{"metod", "sorgula"},
                              {"onceSatirlar", json::array({"not json", {{"hex", "c3 28 ff"}}, {{"json", {{"id", 999}}}}})},
                              {"sonuc", json::array({1, 2})}}})},
               {"acilisSatirlari", json::array({{{"hex", "ff fe"}}})}});
  auto r = s.cagir("sorgula", {{"ad", "A"}});
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(*r, json::array({1, 2}));
  // A reply whose id is the text "1" reaches nobody; the well-formed line after it answers.
  Sahne t(json{{"kurallar", json::array({{{"metod", "durum"},
                                          {"yanit", {{"id", "1"}, {"sonuc", false}}},
                                          {"sonraSatirlar", json::array({{{"json", {{"id", 1}, {"sonuc", true}}}}})}}})}});
  auto d = t.cagir("durum");
  ASSERT_TRUE(d) << d.error();
  EXPECT_EQ(*d, true);
}

TEST(SidecarCagri, ATimeOutNamesItsLimitAndDropsTheLateReply) {
  Sahne s(json{{"kurallar", json::array({{{"metod", "sorgula"}, {"gecikmeMs", 800}, {"sonuc", "gec"}}})}});
  auto r = s.cagir("sorgula", {{"ad", "A"}}, 200ms);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), dil::tp("sidecar.yanit-yok", {"0.2"}));
  EXPECT_NE(r.error().find("0.2"), std::string::npos);
  std::this_thread::sleep_for(900ms);  // the late reply arrives and is dropped
  auto p = s.cagir("ping");
  ASSERT_TRUE(p) << p.error();
  EXPECT_EQ((*p)["surum"], "sahte");
}

// A child that stops reading: the request that fills its pipe fails within its own limit, nothing waits on the
// state behind it (another call, the shut-down), and the next call runs on a new child.
TEST(SidecarCagri, AChildThatStopsReadingCostsOneCallNotEveryCall) {
  Sahne s(json{{"surecler", json::array({{{"kurallar", json::array({{{"metod", "ping"}, {"okumayiBirak", true}}})}},
                                         json::object()})}});
  ASSERT_TRUE(s.cagir("ping"));
  json buyuk = {{"ad", "A"}, {"sql", std::string(1 << 20, 'x')}};
  auto bas = std::chrono::steady_clock::now();
  auto r = s.cagir("sorgula", buyuk, 400ms);
  auto gecen = std::chrono::steady_clock::now() - bas;
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), dil::metin("sidecar.okumuyor"));
  EXPECT_LT(gecen, 1500ms);
  auto p = s.cagir("ping", json::object(), 5s);
  ASSERT_TRUE(p) << p.error();
  EXPECT_EQ(s.ortamlar().back()["surec"], 2) << "a new child answered";
}

TEST(SidecarCagri, AWriteThatBlocksHoldsNeitherOtherCallersNorTheShutDown) {
  Sahne s(json{{"kurallar", json::array({{{"metod", "ping"}, {"okumayiBirak", true}}})}});
  ASSERT_TRUE(s.cagir("ping"));
  // No limit: the write's own deadline is two minutes, far beyond this test.
  auto yazan = std::async(std::launch::async, [&] {
    return s.cagir("sorgula", {{"ad", "A"}, {"sql", std::string(1 << 20, 'x')}}, std::nullopt);
  });
  // The writer is stuck once the child's input pipe is full and its megabyte is not all in.
  auto pid = sidecar::cocuk_pid(s.durum);
  ASSERT_TRUE(pid);
  ASSERT_TRUE(bekle_ki([&] { return boru_dolu(*pid); })) << "the large request never filled the pipe";
  ASSERT_EQ(yazan.wait_for(0s), std::future_status::timeout);
  // Another caller waits for its own limit only, not for the stuck writer.
  const auto sinir = 300ms;
  auto bas = std::chrono::steady_clock::now();
  auto ikinci = s.cagir("durum", json::object(), sinir);
  EXPECT_FALSE(ikinci);
  EXPECT_LT(std::chrono::steady_clock::now() - bas, sinir + 1200ms);
  auto kapanis = std::async(std::launch::async, [&] { sidecar::kapat(s.durum); });
  ASSERT_EQ(kapanis.wait_for(3s), std::future_status::ready) << "the shut-down waited for the stuck write";
  ASSERT_EQ(yazan.wait_for(3s), std::future_status::ready);
  EXPECT_FALSE(yazan.get());
}

// A child that reads but answers nothing: after the time-out a short ping finds it dead to the world, it is
// replaced, and a call without a limit that was waiting on it ends too.
TEST(SidecarCagri, AChildThatNeverAnswersIsReplacedAfterATimeOut) {
  sidecar::yoklama_suresi_ayarla(200ms);
  Sahne s(json{{"surecler", json::array({{{"kurallar", json::array({{{"yanitYok", true}}})}}, json::object()})}});
  auto suresiz = std::async(std::launch::async, [&] {
    return s.cagir("sorgulaAkisli", {{"ad", "HR::ws1"}, {"sql", "select 1 from dual"}}, std::nullopt);
  });
  ASSERT_TRUE(bekle_ki([&] { return s.cagrilar().size() == 1; }));
  auto r = s.cagir("durum", json::object(), 300ms);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), dil::tp("sidecar.yanit-yok", {"0.3"}));
  ASSERT_EQ(suresiz.wait_for(3s), std::future_status::ready) << "the unlimited call outlived its child";
  auto sr = suresiz.get();
  ASSERT_FALSE(sr);
  EXPECT_EQ(sr.error(), dil::metin("sidecar.yanit-yok-suresiz"));
  auto p = s.cagir("ping", json::object(), 5s);
  ASSERT_TRUE(p) << p.error();
  EXPECT_EQ(s.ortamlar().back()["surec"], 2);
  auto log = s.cagrilar();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[2]["metod"], "ping") << "the probe after the time-out";
  sidecar::yoklama_suresi_ayarla(5s);
}

// The caller is answered at its limit; the probe after the time-out runs behind it (here held until a later call,
// far past the limit), and a probe that is answered keeps the child.
TEST(SidecarCagri, ATimeOutIsAnsweredAtItsLimitWhileTheProbeRunsBehindIt) {
  sidecar::yoklama_suresi_ayarla(10s);
  Sahne s(json{{"kurallar", json::array({{{"metod", "sorgula"}, {"yanitYok", true}},
                                         {{"metod", "ping"}, {"kez", 1}, {"bekle", {{"metod", "durum"}}}}})}});
  const auto sinir = 300ms;
  auto bas = std::chrono::steady_clock::now();
  auto r = s.cagir("sorgula", {{"ad", "A"}}, sinir);
  auto gecen = std::chrono::steady_clock::now() - bas;
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), dil::tp("sidecar.yanit-yok", {"0.3"}));
  EXPECT_LT(gecen, sinir + 3s) << "the answer waited for the probe";
  ASSERT_TRUE(bekle_ki([&] {
    auto c = s.cagrilar();
    return c.size() == 2 && c[1]["metod"] == "ping";
  })) << "no probe went out";
  auto d = s.cagir("durum", json::object(), 5s);  // lets the probe's reply go, after its own
  ASSERT_TRUE(d) << d.error();
  auto p = s.cagir("ping", json::object(), 5s);
  ASSERT_TRUE(p) << p.error();
  EXPECT_EQ(s.ortamlar().back()["surec"], 1) << "the child was kept";
  sidecar::yoklama_suresi_ayarla(5s);
}

// A live child leaves a line unfinished; the reply it writes next runs into it and still reaches its caller.
TEST(SidecarCagri, APartialLineLosesNoLaterReply) {
  Sahne s(json{{"kurallar", json::array({{{"metod", "sorgula"}, {"kez", 1}, {"yanitYok", true},
                                          {"onceSatirlar", json::array({{{"yarim", R"({"id":1,"sonuc":{"satir)"}}})}}})}});
  auto r = s.cagir("sorgula", {{"ad", "A"}}, 300ms);
  ASSERT_FALSE(r);
  // The probe's reply was the first to run into the fragment; the later ones arrive as usual.
  for (int i = 0; i < 3; ++i) {
    auto d = s.cagir("durum", json::object(), 2s);
    ASSERT_TRUE(d) << d.error();
    EXPECT_TRUE(d->contains("baglantilar"));
  }
  EXPECT_EQ(s.ortamlar().back()["surec"], 1) << "the child was kept";
}

// A reply that does not read fails its own call at once (the call has no limit: it would wait for ever), and a reply
// that ran into an unfinished one on the same line still reaches its caller, whatever the fragment holds.
TEST(SidecarCagri, AnUnreadableReplyFailsItsCallAtOnceAndLosesNoLaterReply) {
  std::string kimlikler = R"({"id":1,"sonuc":[)";
  for (int i = 0; i < 20; ++i) kimlikler += R"({"id":7},)";
  struct Durum {
    const char* ad;
    json cikti;      // written in place of call 1's reply
    bool ardindan;   // a later reply ends the line
  };
  const std::vector<Durum> durumlar = {
      {"invalid UTF-8 in a string", {{"hex", "7b226964223a312c22736f6e7563223a2261ff62227d"}}, false},
      {"a fragment, then another reply", {{"yarim", R"({"id":1,"sonuc":{"satir)"}}, true},
      {"a fragment cut inside a string", {{"yarim", R"({"id":1,"sonuc":{"a":"{\"id\":3,)"}}, true},
      {"a fragment holding twenty ids", {{"yarim", kimlikler}}, true},
  };
  // Each reader on either side of the fragment: the parsed value, or the raw line (export jobs read that).
  for (const auto& d : durumlar)
    for (const bool ham_ilk : {false, true})
      for (const bool ham_ikinci : {false, true}) {
        if (!d.ardindan && ham_ikinci) continue;
        const std::string ad = fmt::format("{} (raw first {}, raw second {})", d.ad, ham_ilk, ham_ikinci);
        Sahne s(json{{"kurallar", json::array({{{"metod", "sorgula"}, {"yanitYok", true},
                                                {"onceSatirlar", json::array({d.cikti})}}})}});
        auto birinci = std::async(std::launch::async, [&]() -> Sonuc<std::string> {
          if (ham_ilk) return sidecar::cagri_ham(s.durum, "sorgula", {{"ad", "A"}}, std::nullopt);
          auto r = s.cagir("sorgula", {{"ad", "A"}}, std::nullopt);
          if (!r) return hata(r.error());
          return r->dump();
        });
        ASSERT_TRUE(bekle_ki([&] { return s.cagrilar().size() == 1; })) << ad;
        if (d.ardindan) {
          if (ham_ikinci) {
            auto ikinci = sidecar::cagri_ham(s.durum, "durum", json::object(), 5s);
            ASSERT_TRUE(ikinci) << ad << ": " << ikinci.error();
            EXPECT_TRUE(json::parse(*ikinci)["sonuc"].contains("baglantilar")) << ad << ": " << *ikinci;
          } else {
            auto ikinci = s.cagir("durum", json::object(), 5s);
            EXPECT_TRUE(ikinci && ikinci->contains("baglantilar")) << ad << ": the reply after the fragment was lost";
          }
        }
        const bool yanitlandi = birinci.wait_for(5s) == std::future_status::ready;
        if (!yanitlandi) sidecar::kapat(s.durum);  // lets the waiting call go before its future is dropped
        ASSERT_TRUE(yanitlandi) << ad << ": the unreadable reply's call still waits";
        auto r = birinci.get();
        if (ham_ilk && !d.ardindan) {
          // A raw reader is handed its line unread; it is its own to refuse.
          ASSERT_TRUE(r) << ad;
        } else {
          ASSERT_FALSE(r) << ad << ": " << *r;
          EXPECT_EQ(r.error(), dil::metin("sidecar.yanit-okunamadi")) << ad;
        }
        auto p = s.cagir("ping", json::object(), 5s);
        ASSERT_TRUE(p) << ad << ": " << p.error();
        EXPECT_EQ(s.ortamlar().back()["surec"], 1) << ad << ": the child was kept";
      }
}

// A reply nested deeper than a page's message may be fails its call (writing it out would recurse that deep); one at
// the limit arrives and writes out. Both readers: the value and the rows as text.
TEST(SidecarCagri, AReplyNestedPastTheLimitFailsItsCall) {
  struct Durum {
    const char* ac;
    const char* ic;  // the innermost value
    const char* kapa;
    int kat;         // containers inside the reply object
    bool kabul;
  };
  const Durum durumlar[] = {
      {"[", "", "]", 511, true},
      {"[", "", "]", 512, false},
      {"[", "", "]", 100000, false},
      {R"({"a":)", "0", "}", 100000, false},
  };
  for (const auto& d : durumlar) {
    auto satir = [&](int id) {
      return json::array({{{"yarim", fmt::format(R"({{"id":{},"sonuc":)", id)}},
                          {{"tekrar", d.ac}, {"kez", d.kat}, {"satirSonu", false}},
                          {{"yarim", d.ic}},
                          {{"tekrar", d.kapa}, {"kez", d.kat}, {"satirSonu", false}},
                          "}"});
    };
    Sahne s(json{{"kurallar", json::array({{{"metod", "sorgula"}, {"kez", 1}, {"yanitYok", true}, {"onceSatirlar", satir(1)}},
                                           {{"metod", "sorgula"}, {"kez", 1}, {"yanitYok", true}, {"onceSatirlar", satir(2)}}})}});
    const std::string ad = fmt::format("{} x {}", d.ac, d.kat);
    auto r = s.cagir("sorgula", {{"ad", "A"}}, 5s);
    auto m = sidecar::cagri_satir_metinli(s.durum, "sorgula", {{"ad", "A"}}, 5s);
    if (d.kabul) {
      ASSERT_TRUE(r) << ad << ": " << r.error();
      EXPECT_EQ(r->dump().size(), static_cast<std::size_t>(2 * d.kat)) << ad;
      ASSERT_TRUE(m) << ad << ": " << m.error();
      EXPECT_EQ(m->yaz().size(), static_cast<std::size_t>(2 * d.kat)) << ad;
    } else {
      ASSERT_FALSE(r) << ad;
      EXPECT_EQ(r.error(), dil::tp("sidecar.yanit-cok-derin", {"512"})) << ad;
      ASSERT_FALSE(m) << ad;
      EXPECT_EQ(m.error(), r.error()) << ad;
    }
    EXPECT_EQ(s.ortamlar().back()["surec"], 1) << ad << ": the child was kept";
  }
}

// Replies spanning many reads arrive whole; one over the line limit fails its own call, and the child goes on.
TEST(SidecarCagri, LongLinesAndTheLineLimit) {
  Sahne s(json{{"kurallar", json::array({{{"metod", "sorgula"},
                                          {"uret", {{"satirSayisi", 60000},
                                                    {"kolonlar", {"N", "AD"}},
                                                    {"sablon", {{"AD", "satır {i} ~~~~~~~~~~~~~~~~"}}}}}}})}});
  auto r = s.cagir("sorgula", {{"ad", "A"}, {"sql", "x"}});
  ASSERT_TRUE(r) << r.error();
  ASSERT_EQ((*r)["satirlar"].size(), 60000u);
  EXPECT_EQ((*r)["satirlar"][59999]["AD"], "satır 60000 ~~~~~~~~~~~~~~~~");
  // The same line with its rows read as text.
  auto m = sidecar::cagri_satir_metinli(s.durum, "sorgula", {{"ad", "A"}, {"sql", "x"}}, 10s);
  ASSERT_TRUE(m) << m.error();
  ASSERT_TRUE(m->metin);
  EXPECT_EQ(json::parse(m->yaz()), *r);
  sidecar::satir_siniri_ayarla(std::size_t{1} << 20);
  auto k = s.cagir("sorgula", {{"ad", "A"}, {"sql", "x"}});
  auto km = sidecar::cagri_satir_metinli(s.durum, "sorgula", {{"ad", "A"}, {"sql", "x"}}, 10s);
  auto kh = sidecar::cagri_ham(s.durum, "sorgula", {{"ad", "A"}, {"sql", "x"}}, 10s);
  sidecar::satir_siniri_ayarla(std::size_t{512} << 20);
  ASSERT_FALSE(k);
  EXPECT_EQ(k.error(), dil::tp("sidecar.satir-cok-uzun", {"1"}));
  ASSERT_FALSE(km);
  EXPECT_EQ(km.error(), k.error());
  // The raw reader is told too, never handed an empty line as its reply.
  ASSERT_FALSE(kh) << "raw reply of " << kh->size() << " bytes";
  EXPECT_EQ(kh.error(), k.error());
  auto p = s.cagir("ping");
  ASSERT_TRUE(p) << p.error();
  EXPECT_EQ(s.ortamlar().back()["surec"], 1);
}

// Rows come over the pipe as arrays under names sent once, and reach the caller as row objects (or, for a caller
// that passes them on, as the same row objects' text); rows that do not fit their names fail their own call at once,
// and the child goes on.
TEST(SidecarCagri, RowArraysAreReadIntoRowObjects) {
  struct Durum {
    std::string sonuc;  // the reply's result as the child writes it
    std::optional<std::string> beklenen;  // the result the caller gets, or nothing when the call fails
  };
  const std::vector<Durum> durumlar = {
      {R"({"kolonlar":["N","AD","J"],"satirlar":[],"satirKolonlari":["N","AD","J"],)"
       R"("satirDizileri":[[1,"a",{"x":[1,2]}],[2,null,[]]],"bitti":true})",
       R"({"bitti":true,"kolonlar":["N","AD","J"],"satirlar":[{"AD":"a","J":{"x":[1,2]},"N":1},{"AD":null,"J":[],"N":2}]})"},
      {R"({"satirKolonlari":[],"satirDizileri":[]})", R"({"satirlar":[]})"},
      // Names and rows at any depth; the names belong to their own object.
      {R"({"ic":{"satirKolonlari":["A"],"satirDizileri":[["x"]]},"satirlar":["düz metin"]})",
       R"({"ic":{"satirlar":[{"A":"x"}]},"satirlar":["düz metin"]})"},
      {R"({"satirKolonlari":["A","B"],"satirDizileri":[["x"]]})", std::nullopt},
      {R"({"satirKolonlari":["A"],"satirDizileri":[["x","y"]]})", std::nullopt},
      {R"({"satirDizileri":[["x"]],"satirKolonlari":["A"]})", std::nullopt},
      {R"({"satirKolonlari":["A"],"satirDizileri":[{"A":"x"}]})", std::nullopt},
      {R"({"satirKolonlari":["A",1],"satirDizileri":[]})", std::nullopt},
      {R"({"satirKolonlari":"A","satirDizileri":[]})", std::nullopt},
  };
  json kurallar = json::array();
  for (std::size_t i = 0; i < durumlar.size(); ++i)
    kurallar.push_back({{"metod", "sorgula"}, {"eslesme", {{"sql", "^select " + std::to_string(i) + " from dual$"}}},
                        {"hamYanit", R"({"id":{id},"sonuc":)" + durumlar[i].sonuc + "}"}});
  Sahne s(json{{"kurallar", kurallar}});
  for (std::size_t i = 0; i < durumlar.size(); ++i) {
    const auto& d = durumlar[i];
    const std::string sql = "select " + std::to_string(i) + " from dual";  // each case's reply is picked by its number
    auto r = s.cagir("sorgula", {{"ad", "A"}, {"sql", sql}}, 5s);
    auto m = sidecar::cagri_satir_metinli(s.durum, "sorgula", {{"ad", "A"}, {"sql", sql}}, 5s);
    if (d.beklenen) {
      ASSERT_TRUE(r) << d.sonuc << ": " << r.error();
      EXPECT_EQ(r->dump(), *d.beklenen) << d.sonuc;
      ASSERT_TRUE(m) << d.sonuc << ": " << m.error();
      EXPECT_EQ(json::parse(m->yaz()).dump(), *d.beklenen) << d.sonuc;
    } else {
      ASSERT_FALSE(r) << d.sonuc;
      EXPECT_TRUE(r.error().starts_with(dil::tp("sidecar.satir-bicimi", {""}))) << d.sonuc << ": " << r.error();
      ASSERT_FALSE(m) << d.sonuc;
      EXPECT_EQ(m.error(), r.error());
    }
  }
  EXPECT_EQ(s.ortamlar().back()["surec"], 1) << "the child was kept";
}

TEST(SidecarCagri, ACancelGoesOutWhileTheQueryWaits) {
  Sahne s(json{{"kurallar", json::array({{{"metod", "sorgulaAkisli"}, {"iptalBekle", true}}})}});
  auto sorgu = std::async(std::launch::async, [&] {
    return s.cagir("sorgulaAkisli", {{"ad", "HR::ws1"}, {"sql", "select * from uzun"}, {"ilk", 500}, {"tampon", 1000}});
  });
  ASSERT_TRUE(bekle_ki([&] { return s.cagrilar().size() == 1; }));
  auto iptal = s.cagir("iptal", {{"ad", "HR::ws1"}});
  ASSERT_TRUE(iptal) << iptal.error();
  ASSERT_EQ(sorgu.wait_for(10s), std::future_status::ready);
  auto r = sorgu.get();
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().find("ORA-01013"), std::string::npos);
}

TEST(SidecarCagri, OutOfOrderRepliesReachTheirCallers) {
  Sahne s(json{{"kurallar", json::array({{{"metod", "sorgula"}, {"bekle", {{"metod", "ping"}}}, {"sonuc", "sorgu"}}})}});
  auto sorgu = std::async(std::launch::async, [&] { return s.cagir("sorgula", {{"ad", "A"}}); });
  ASSERT_TRUE(bekle_ki([&] { return s.cagrilar().size() == 1; }));
  auto p = s.cagir("ping");
  ASSERT_TRUE(p);
  EXPECT_EQ((*p)["surum"], "sahte");
  EXPECT_EQ(*sorgu.get(), "sorgu");
}

// A descriptor of ours that is not close-on-exec (a library's, say) never reaches the child: it holds its three
// pipes and what it opens itself.
TEST(SidecarCagri, TheChildHoldsNoDescriptorOfOurs) {
  Sahne s;
  const fs::path iz = s.dizin / "sizmamali";
  const int fd = ::open(iz.c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(s.cagir("ping"));
  auto pid = sidecar::cocuk_pid(s.durum);
  ASSERT_TRUE(pid);
  std::vector<std::string> hedefler;
  for (const auto& g : fs::directory_iterator(fmt::format("/proc/{}/fd", *pid))) {
    std::error_code ec;
    hedefler.push_back(fs::read_symlink(g.path(), ec).string());
  }
  ::close(fd);
  EXPECT_FALSE(hedefler.empty());
  EXPECT_EQ(std::count(hedefler.begin(), hedefler.end(), iz.string()), 0) << fmt::format("{}", fmt::join(hedefler, " "));
}

TEST(SidecarCagri, MissingScriptAndMissingNode) {
  sidecar::SidecarDurum d;
  sidecar::betik_yolu_ayarla(fs::path("/yok/index.mjs"));
  auto r = sidecar::cagri_sureli(d, "ping", json::object(), 1s);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), dil::metin("sidecar.betik-yok"));
  EXPECT_FALSE(sidecar::cocuk_pid(d));
}

TEST(SidecarCagri, DriverModeReachesTheChildOnlyWhenSet) {
  {
    Sahne s;
    ASSERT_TRUE(s.cagir("ping"));
    auto o = s.ortamlar();
    ASSERT_EQ(o.size(), 1u);
    EXPECT_FALSE(o[0]["ortam"].contains("TALBR_SURUCU_MODU"));
    EXPECT_FALSE(o[0]["ortam"].contains("TALBR_INSTANT_CLIENT"));
  }
  sidecar::SURUCU.ayarla({"thick", ""});
  {
    Sahne s;
    ASSERT_TRUE(s.cagir("ping"));
    auto o = s.ortamlar();
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0]["ortam"]["TALBR_SURUCU_MODU"], "thick");
    EXPECT_EQ(o[0]["ortam"]["TALBR_INSTANT_CLIENT"], "");
  }
  sidecar::SURUCU.ayarla({});
}

// A stand-in child that answers each call with the library search path it was started with (the fake sidecar
// records only the program's own variables).
TEST(SidecarCagri, ThickModePutsTheClientFolderFirstOnTheChildsLibraryPath) {
  test_yardim::GeciciDizin dizin;
  const fs::path betik = dizin / "yol.mjs";
  std::ofstream(betik) << "import { createInterface } from 'node:readline';\n"
                          "createInterface({ input: process.stdin }).on('line', (s) => {\n"
                          "  const { id } = JSON.parse(s);\n"
                          "  const yol = process.env.LD_LIBRARY_PATH ?? null;\n"
                          "  process.stdout.write(JSON.stringify({ id, sonuc: { yol } }) + '\\n');\n"
                          "});\n";
  const char* onceki = std::getenv("LD_LIBRARY_PATH");
  const std::optional<std::string> saklanan = onceki ? std::optional<std::string>(onceki) : std::nullopt;
  const std::string ic = "/opt/oracle/instantclient_23_7";
  struct D {
    std::string ad, modu, klasor;
    std::optional<std::string> mevcut;
    json beklenen;
  };
  const std::vector<D> tablo = {
      {"thick, none before", "thick", ic, std::nullopt, ic},
      {"thick keeps the value before", "thick", ic, "/usr/local/lib:/opt/x", ic + ":/usr/local/lib:/opt/x"},
      {"thick, an empty value before", "thick", ic, "", ic},
      {"thick, already first", "thick", ic, ic + ":/usr/lib", ic + ":/usr/lib"},
      {"thin leaves it", "thin", ic, "/usr/local/lib", "/usr/local/lib"},
      {"thick without a folder", "thick", "", std::nullopt, nullptr},
      {"a relative folder is not searched", "thick", "instantclient", "/usr/local/lib", "/usr/local/lib"},
      {"a folder the list cannot hold", "thick", "/opt/a:b", std::nullopt, nullptr},
  };
  for (const auto& t : tablo) {
    if (t.mevcut) ::setenv("LD_LIBRARY_PATH", t.mevcut->c_str(), 1);
    else ::unsetenv("LD_LIBRARY_PATH");
    sidecar::SURUCU.ayarla({t.modu, t.klasor});
    sidecar::SidecarDurum d;
    sidecar::betik_yolu_ayarla(betik);
    auto r = sidecar::cagri_sureli(d, "ping", json::object(), 10s);
    ASSERT_TRUE(r) << t.ad << ": " << r.error();
    EXPECT_EQ((*r)["yol"], t.beklenen) << t.ad;
    sidecar::kapat(d);
  }
  if (saklanan) ::setenv("LD_LIBRARY_PATH", saklanan->c_str(), 1);
  else ::unsetenv("LD_LIBRARY_PATH");
  sidecar::SURUCU.ayarla({});
}

TEST(SidecarYanit, ErrorMapping) {
  dil::TURKCE = false;
  struct D {
    const char* yanit;
    std::optional<std::string> sonuc;  // JSON text of the result
    std::optional<std::string> hata;
  };
  const std::string u = "\x1f";
  const D durumlar[] = {
      {R"({"id":3})", "null", std::nullopt},
      {R"({"id":3,"sonuc":[1,2]})", "[1,2]", std::nullopt},
      {R"({"id":3,"hata":5,"sonuc":true})", "true", std::nullopt},
      {R"({"id":3,"hata":"raw text","kod":"no-such-code"})", std::nullopt, "raw text"},
      {R"({"id":3,"hata":"x","kod":"zaten-bagli","param":["PROD"]})", std::nullopt, "'PROD' is already connected"},
      {R"({"id":3,"hata":"x","kod":"toplu-satir","param":["boom",5]})", std::nullopt, "boom (row 5)"},
      {R"({"id":3,"hata":"x","kod":"baglanti-yok","param":[null]})", std::nullopt, "not connected: null"},
      {R"({"id":3,"hata":"x","kod":"baglanti-yok","param":"A"})", std::nullopt, "not connected: {0}"},
      {R"({"id":3,"hata":"ORA-00942","ofset":17})", std::nullopt, "ORA-00942" + u + "17"},
      {R"({"id":3,"hata":"ORA-00942","ofset":-1})", std::nullopt, "ORA-00942" + u + "-1"},
      {R"({"id":3,"hata":"ORA-00942","ofset":1.5})", std::nullopt, "ORA-00942"},
      {R"({"id":3,"hata":"ORA-00942","ofset":"17"})", std::nullopt, "ORA-00942"},
      {R"({"id":3,"hata":"ORA-00942","ofset":18446744073709551615})", std::nullopt, "ORA-00942"},
  };
  for (const auto& d : durumlar) {
    auto r = sidecar::yanit_coz(json::parse(d.yanit));
    if (d.sonuc) {
      ASSERT_TRUE(r) << d.yanit;
      EXPECT_EQ(r->dump(), *d.sonuc) << d.yanit;
    } else {
      ASSERT_FALSE(r) << d.yanit;
      EXPECT_EQ(r.error(), *d.hata) << d.yanit;
    }
  }
  dil::TURKCE = true;
  EXPECT_EQ(sidecar::yanit_coz(json::parse(R"({"hata":"x","kod":"zaten-bagli","param":["PROD"]})")).error(),
            "'PROD' zaten bağlı");
  dil::TURKCE = false;
}

// A long line's long strings are taken out before it is parsed and put back in their places: the reply reads as the
// same value as the text itself, whatever the strings hold and wherever they lie; a string that is not valid JSON
// text leaves the line unread, as it always did.
TEST(SidecarYanit, LongStringsReadBackInTheirPlaces) {
  const std::string duz(std::size_t{1} << 20, 'x');
  std::string kacisli;
  while (kacisli.size() < (std::size_t{1} << 20)) kacisli += R"(a\"b\\c\/d\b\f\n\r\t\u00e9\ud83d\ude00 ş€)";
  const std::string uzun_ad(8192, 'k');
  struct Durum {
    const char* ad;
    std::string sonuc;
    std::optional<json> beklenen;  // nothing: json::parse of the line gives it; unset reply: the line is not read
    bool okunur = true;
  };
  const std::vector<Durum> durumlar = {
      {"one plain string", fmt::format(R"({{"taban64":"{}"}})", duz), std::nullopt},
      {"every escape", fmt::format(R"("{}")", kacisli), std::nullopt},
      {"long and short strings, long keys, at every depth",
       fmt::format(R"({{"a":"k","b":[1,"{0}","s",{{"{2}":"{1}","d":[["{0}"]]}},-2.5e3,true,null],"{2}x":"{0}","c":"son"}})",
                   duz, kacisli, uzun_ad),
       std::nullopt},
      {"long names and cells of rows",
       fmt::format(R"({{"satirKolonlari":["A","{0}"],"satirDizileri":[["{1}",1],["s","{1}"]]}})", uzun_ad, duz),
       json{{"satirlar", json::array({{{"A", duz}, {uzun_ad, 1}}, {{"A", "s"}, {uzun_ad, duz}}})}}},
      {"invalid UTF-8 in a long string", "\"" + duz + "\xc3\x28" + duz + "\"", std::nullopt, false},
      {"a lone surrogate in a long string", "\"" + duz + R"(\ud800)" + "\"", std::nullopt, false},
      {"a control byte in a long string", "\"" + duz + "\x01" + "\"", std::nullopt, false},
  };
  for (const auto& d : durumlar) {
    const std::string satir = R"({"id":1,"sonuc":)" + d.sonuc + "}";
    auto r = sidecar::yanit_satiri_oku(satir);
    if (!d.okunur) {
      EXPECT_FALSE(r) << d.ad;
      continue;
    }
    ASSERT_TRUE(r) << d.ad;
    ASSERT_FALSE(r->contains("hata")) << d.ad << ": " << (*r)["hata"];
    const json beklenen = d.beklenen ? *d.beklenen : json::parse(satir)["sonuc"];
    EXPECT_TRUE((*r)["sonuc"] == beklenen) << d.ad;
  }
}

TEST(SidecarYanit, NotConnectedInEitherLanguage) {
  EXPECT_TRUE(sidecar::baglanti_yok_mu("not connected: HR"));
  EXPECT_TRUE(sidecar::baglanti_yok_mu("oops — bağlantı yok: HR (kapatıldı)"));
  EXPECT_TRUE(sidecar::baglanti_yok_mu("prefix not connected: HR::ws1 (closed)"));
  EXPECT_FALSE(sidecar::baglanti_yok_mu("ORA-03113: end-of-file on communication channel"));
  EXPECT_FALSE(sidecar::baglanti_yok_mu("not connected"));
}

TEST(SidecarLog, MovesAsideAtExactlyTwoMebibytes) {
  // The log folder is written once per process; every test here gets a fresh process from CTest.
  test_yardim::GeciciDizin d;
  ASSERT_TRUE(sidecar::log_dizini_ayarla(d.yol()));
  EXPECT_FALSE(sidecar::log_dizini_ayarla("/baska"));
  auto log = d / "sidecar.log";
  auto eski = d / "sidecar.1.log";
  std::ofstream(log, std::ios::binary) << std::string(2097151, 'x');
  sidecar::stderr_kaydet("bir");
  EXPECT_FALSE(fs::exists(eski));
  EXPECT_GT(fs::file_size(log), 2097151u);
  fs::resize_file(log, 2097152);
  sidecar::stderr_kaydet("iki password=gizli");
  ASSERT_TRUE(fs::exists(eski));
  EXPECT_EQ(fs::file_size(eski), 2097152u);
  std::ifstream f(log);
  std::stringstream ss;
  ss << f.rdbuf();
  EXPECT_NE(ss.str().find("iki"), std::string::npos);
  EXPECT_EQ(ss.str().find("gizli"), std::string::npos);
  EXPECT_EQ(ss.str().back(), '\n');
}

// An error line without an end is cut at 64 KiB, at a character's start, with a mark; the rest of it is dropped and
// the next line arrives whole. (A fresh process: the log folder is set once per process.)
TEST(SidecarLog, AnErrorLineIsCutAtItsLimit) {
  test_yardim::taze_surecte([] {
    test_yardim::GeciciDizin d;
    GEREK(sidecar::log_dizini_ayarla(d.yol()));
    // One byte, then two-byte characters: the limit falls inside one of them.
    Sahne s(json{{"kurallar", json::array({{{"metod", "ping"},
                                            {"stderr", json::array({{{"tekrar", "x"}, {"satirSonu", false}},
                                                                    {{"tekrar", "ş"}, {"kez", 4 << 20}},
                                                                    "sonraki satır"})}}})}});
    GEREK(s.cagir("ping"));
    const auto log = d / "sidecar.log";
    GEREK(bekle_ki([&] { return test_yardim::oku(log).find("sonraki satır\n") != std::string::npos; }));
    std::istringstream satirlar(test_yardim::oku(log));
    std::string ilk, ikinci, fazla;
    std::getline(satirlar, ilk);
    std::getline(satirlar, ikinci);
    GEREK(!std::getline(satirlar, fazla));
    const std::string isaret = dil::tp("sidecar.satir-kesildi", {"64"});
    GEREK(ilk.ends_with(isaret));
    const std::string govde = ilk.substr(0, ilk.size() - isaret.size());
    const std::string beklenen = "x" + [] {
      std::string t;
      while (t.size() + 2 <= 64 * 1024 - 1) t += "ş";
      return t;
    }();
    GEREK(govde.ends_with(" " + beklenen));  // after the time stamp
    GEREK(ikinci.ends_with(" sonraki satır"));
  });
}

TEST(OracleRpc, OnlyThreeMethodsPassAndTheTimeOutIsKept) {
  Sahne s;
  auto arka = std::make_unique<kabuk::sahte::SahteArka>();
  auto u = lib::kurucu_hazirla().insa(context::yapilandirma(), std::move(arka), {});
  auto& durum = u->durum<sidecar::SidecarDurum>();

  for (const char* m : {"sorgula", "Ping", "ping "}) {
    auto r = sidecar::oracle_rpc(*u, m, json::object());
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), fmt::format("oracle_rpc: '{}' metodu bu genel köprüden çağrılamaz (izinli: zamanAsimi, "
                                     "ikiliTamOku, ping)",
                                     m));
  }
  EXPECT_FALSE(fs::exists(s.kayit));  // nothing reached the sidecar
  EXPECT_FALSE(sidecar::cocuk_pid(durum));

  struct D {
    json ms;
    std::uint64_t beklenen;
  };
  for (const auto& d : {D{15000, 15000}, D{-5, 0}, D{1.5, 0}, D{"15000", 0}, D{nullptr, 0}}) {
    worksheet::SORGU_ZAMAN_ASIMI_MS = 99;
    auto r = sidecar::oracle_rpc(*u, "zamanAsimi", {{"ms", d.ms}});
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(worksheet::SORGU_ZAMAN_ASIMI_MS.load(), d.beklenen) << d.ms;
  }
  EXPECT_EQ(s.cagrilar().size(), 5u);
  sidecar::kapat(durum);
}
