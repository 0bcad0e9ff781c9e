/*
 * Runs the resumable downloader against small scripted HTTP servers and checks what ends up on
 * disk, which headers were sent and which progress calls arrived. A test usually starts a server
 * from a lambda, calls devam_ettir_indir on the fixture's target, then compares the target, its
 * part file and its pause marker. The result is an error text or a bool, where true means the
 * download was paused and false that it finished. The last test needs no server and drives the
 * progress throttle with a hand-moved clock.
 */
#include "eklentiler/indirme.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <future>
#include <nlohmann/json.hpp>

#include "ortak/dosya_oku.h"
#include "yardim/http_sunucu.h"
#include "yardim/taze_surec.h"

namespace {

namespace fs = std::filesystem;
using yardim::HttpBaglanti;
using yardim::HttpIstek;
using yardim::HttpSunucu;

// The pattern 7*i mod 26 repeats after 26 bytes, so i / 251 shifts it by one letter per 251 bytes:
// index 251 gives 'q' where the plain pattern would give 'p'. Data joined at a wrong offset
// therefore shows up in a comparison. Only lowercase letters occur.
std::string veri(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
  return s;
}

using test_yardim::yaz;
// An unreadable file becomes "<yok>", so a comparison fails with a visible value instead of an
// exception.
std::string oku(const fs::path& p) { return dosya_oku::baytlari_oku(p).value_or("<yok>"); }

// Serves `icerik` honouring "Range: bytes=N-" with 206 (or 416 past the end).
void aralikli(const std::string& icerik, const HttpIstek& r, HttpBaglanti& b) {
  auto aralik = r.baslik("Range");
  if (!aralik) {
    b.cevap(200, icerik);
    return;
  }
  // Skips the six characters of "bytes=", and stoul stops at the dash: "bytes=70000-" gives 70000.
  std::size_t n = std::stoul(aralik->substr(6));
  // Also covers empty content, so substr below stays in range and size() - 1 cannot wrap around.
  if (n >= icerik.size()) {
    b.cevap(416, "", {{"Content-Range", "bytes */" + std::to_string(icerik.size())}});
    return;
  }
  b.cevap(206, std::string_view(icerik).substr(n),
          {{"Content-Range", fmt::format("bytes {}-{}/{}", n, icerik.size() - 1, icerik.size())}});
}

struct Kayit {
  std::mutex k;
  std::vector<std::pair<std::uint64_t, std::optional<std::uint64_t>>> cagrilar;
  // The returned callback holds a pointer to this object, so the Kayit must outlive the download.
  // Appends take the lock; the tests read cagrilar without it, once the download has returned.
  indirme::Ilerleme fn() {
    return [this](std::uint64_t a, std::optional<std::uint64_t> t) {
      std::lock_guard l(k);
      cagrilar.emplace_back(a, t);
    };
  }
};

// hedef is built from d, so d must stay declared first. The "alt" directory does not exist yet;
// tests that plant files beforehand create it themselves.
struct IndirmeTest : ::testing::Test {
  test_yardim::GeciciDizin d;
  fs::path hedef = d / "alt" / "model.gguf";
};

TEST_F(IndirmeTest, ADroppedConnectionResumesWithRangeAndOnlyTheWholeFileAppears) {
  std::string icerik = veri(200000);
  std::atomic<int> sayac{0};
  HttpSunucu s([&](const HttpIstek& r, HttpBaglanti& b) {
    // Only the first request gets the broken answer: 200000 bytes announced, 70000 sent. Later
    // ones go to aralikli.
    if (sayac++ == 0) {
      b.bas(200, {{"Content-Length", std::to_string(icerik.size())}, {"ETag", "\"v1\""}});
      b.yaz(std::string_view(icerik).substr(0, 70000));  // then the connection drops
      return;
    }
    aralikli(icerik, r, b);
  });
  Kayit k;
  auto r = indirme::devam_ettir_indir(s.adres("/m"), hedef, {{"X-Bir", "1"}}, k.fn());
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "indirme eksik kaldı: 70000/200000 bayt (bağlantı koptu, devam ettirilebilir)");
  EXPECT_FALSE(fs::exists(hedef)) << "a partial file must never stand under the target's name";
  EXPECT_EQ(fs::file_size(indirme::parca_yolu(hedef)), 70000u);

  r = indirme::devam_ettir_indir(s.adres("/m"), hedef, {{"X-Bir", "1"}}, k.fn());
  ASSERT_TRUE(r) << r.error();
  EXPECT_FALSE(*r);
  EXPECT_EQ(oku(hedef), icerik);
  EXPECT_FALSE(fs::exists(indirme::parca_yolu(hedef)));
  auto ist = s.istekler();
  ASSERT_EQ(ist.size(), 2u);
  EXPECT_FALSE(ist[0].baslik("Range"));
  EXPECT_EQ(ist[1].baslik("Range"), "bytes=70000-");
  // The ETag of the broken answer comes back as If-Range, which by HTTP rules makes the server
  // send the whole file if it has changed since.
  EXPECT_EQ(ist[1].baslik("If-Range"), "\"v1\"");
  EXPECT_EQ(ist[1].baslik("X-Bir"), "1");
  ASSERT_FALSE(k.cagrilar.empty());
  EXPECT_EQ(k.cagrilar.back(), std::make_pair(std::uint64_t{200000}, std::optional<std::uint64_t>(200000)));
  EXPECT_GT(k.cagrilar.front().first, 0u);
}

TEST_F(IndirmeTest, A416WithTheFilesSizeFinishesWithoutABody) {
  std::string icerik = veri(5000);
  HttpSunucu s([&](const HttpIstek& r, HttpBaglanti& b) { aralikli(icerik, r, b); });
  fs::create_directories(hedef.parent_path());
  yaz(hedef, icerik);
  // A complete file already under the target's name plus a pause marker: the request asks from
  // byte 5000, the 416 reports a size of 5000, and the match counts as finished.
  yaz(indirme::duraklatma_isareti_yolu(hedef), "");
  Kayit k;
  auto r = indirme::devam_ettir_indir(s.adres("/m"), hedef, {}, k.fn());
  ASSERT_TRUE(r) << r.error();
  EXPECT_FALSE(*r);
  EXPECT_EQ(s.istekler().at(0).baslik("Range"), "bytes=5000-");
  // Compares the whole list, so exactly one progress call is allowed.
  EXPECT_EQ(k.cagrilar, (decltype(k.cagrilar){{5000, 5000}}));
  EXPECT_EQ(oku(hedef), icerik);
  EXPECT_FALSE(fs::exists(indirme::duraklatma_isareti_yolu(hedef)));
  EXPECT_EQ(indirme::duraklatma_isareti_yolu(hedef).filename(), "model.gguf.duraklatildi");
}

TEST_F(IndirmeTest, ServersThatIgnoreOrMisplaceTheRangeRestartTheFile) {
  std::string icerik = veri(30000);
  struct Durum {
    const char* ad;
    std::function<void(const HttpIstek&, HttpBaglanti&)> betik;
    // Its length is also the expected number of requests: {true, false} means a ranged request
    // followed by a fresh one without Range.
    std::vector<bool> range_var;  // per request
  };
  std::vector<Durum> durumlar = {
      {"200 to a Range request", [&](const HttpIstek&, HttpBaglanti& b) { b.cevap(200, icerik); }, {true}},
      {"206 from another offset",
       [&](const HttpIstek& r, HttpBaglanti& b) {
         if (r.baslik("Range"))
           b.cevap(206, std::string_view(icerik).substr(10),
                   {{"Content-Range", fmt::format("bytes 10-{}/{}", icerik.size() - 1, icerik.size())}});
         else
           b.cevap(200, icerik);
       },
       {true, false}},
      {"416 of another size",
       [&](const HttpIstek& r, HttpBaglanti& b) {
         if (r.baslik("Range")) b.cevap(416, "", {{"Content-Range", "bytes */999999"}});
         else b.cevap(200, icerik);
       },
       {true, false}},
  };
  for (auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    HttpSunucu s(d.betik);
    fs::create_directories(hedef.parent_path());
    // The server data has no 'Z', so any byte kept from this part file breaks the content check.
    yaz(indirme::parca_yolu(hedef), std::string(1234, 'Z'));  // what an earlier attempt left
    yaz(indirme::dogrulayici_yolu(hedef), "\"v0\"");
    Kayit k;
    auto r = indirme::devam_ettir_indir(s.adres("/m"), hedef, {}, k.fn());
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(oku(hedef), icerik);
    auto ist = s.istekler();
    ASSERT_EQ(ist.size(), d.range_var.size());
    for (std::size_t i = 0; i < ist.size(); ++i) EXPECT_EQ(ist[i].baslik("Range").has_value(), d.range_var[i]) << i;
    ASSERT_FALSE(k.cagrilar.empty());
    // Counting must restart with the file: carrying the 1234 old bytes along could push the count
    // to 31234.
    EXPECT_LT(k.cagrilar.front().first, 30000u + 1);
    EXPECT_EQ(k.cagrilar.back().first, 30000u);
    // Without this the next case would find a finished target as well as the planted part file.
    fs::remove(hedef);
  }
}

TEST_F(IndirmeTest, APauseBeforeTheFirstReadLeavesTheMarkerAndAResumeClearsIt) {
  std::string icerik = veri(100000);
  yardim::Kapi kapi;
  std::atomic<bool> ilk{true};
  HttpSunucu s([&](const HttpIstek& r, HttpBaglanti& b) {
    // exchange returns true once, so only the first request waits at the gate and the resume is
    // answered directly.
    if (ilk.exchange(false)) kapi.bekle();
    aralikli(icerik, r, b);
  });
  Kayit k;
  auto f = std::async(std::launch::async, [&] { return indirme::devam_ettir_indir(s.adres("/m"), hedef, {}, k.fn()); });
  s.istek_bekle(1);
  EXPECT_TRUE(indirme::hedef_indiriliyor_mu(hedef));
  EXPECT_FALSE(indirme::indirme_duraklat(d / "baska"));
  EXPECT_TRUE(indirme::indirme_duraklat(hedef));
  // The gate has to open before f.get(), or both sides would wait for each other.
  kapi.ac();
  auto r = f.get();
  ASSERT_TRUE(r) << r.error();
  EXPECT_TRUE(*r);
  EXPECT_TRUE(k.cagrilar.empty());
  EXPECT_TRUE(indirme::hedef_duraklatilmis_mi(hedef));
  EXPECT_FALSE(indirme::hedef_indiriliyor_mu(hedef));
  EXPECT_FALSE(fs::exists(hedef));

  r = indirme::devam_ettir_indir(s.adres("/m"), hedef, {}, k.fn());
  ASSERT_TRUE(r) << r.error();
  EXPECT_FALSE(*r);
  EXPECT_EQ(oku(hedef), icerik);
  EXPECT_FALSE(indirme::hedef_duraklatilmis_mi(hedef));
}

TEST_F(IndirmeTest, ASecondDownloadOfTheSameTargetIsRefused) {
  std::string icerik = veri(1000);
  yardim::Kapi kapi;
  HttpSunucu s([&](const HttpIstek&, HttpBaglanti& b) {
    kapi.bekle();
    b.cevap(200, icerik);
  });
  auto f = std::async(std::launch::async, [&] { return indirme::devam_ettir_indir(s.adres("/m"), hedef, {}, {}); });
  s.istek_bekle(1);
  // Runs while the first download is still held at the gate. The single request counted at the end
  // shows the refusal came before any contact with the server.
  auto ikinci = indirme::devam_ettir_indir(s.adres("/m"), hedef, {}, {});
  ASSERT_FALSE(ikinci);
  EXPECT_EQ(ikinci.error(), "bu dosya zaten indiriliyor, aynı hedefe eşzamanlı ikinci indirme reddedildi: " +
                                hedef.string());
  kapi.ac();
  auto r = f.get();
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(oku(hedef), icerik);
  EXPECT_EQ(s.istekler().size(), 1u);
}

TEST_F(IndirmeTest, FailuresLeaveNoTargetAndKeepThePartFile) {
  struct Durum {
    const char* ad;
    std::function<void(HttpBaglanti&)> betik;
    std::string hata;
  };
  std::vector<Durum> durumlar = {
      {"404", [](HttpBaglanti& b) { b.cevap(404, "yok"); }, "indirme başarısız: HTTP 404"},
      {"no length",
       [](HttpBaglanti& b) {
         // No Content-Length is sent, so a complete body cannot be told from a cut one, and the
         // three bytes must not become the target.
         b.bas(200);
         b.yaz("abc");
       },
       "sunucu boyut bilgisi vermedi (Content-Length/Content-Range yok) — indirme bütünlüğü doğrulanamadı"},
  };
  for (auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    HttpSunucu s([&](const HttpIstek&, HttpBaglanti& b) { d.betik(b); });
    auto r = indirme::devam_ettir_indir(s.adres("/m"), hedef, {}, {});
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), d.hata);
    EXPECT_FALSE(fs::exists(hedef));
    EXPECT_FALSE(indirme::hedef_indiriliyor_mu(hedef));
  }
  // This server closes without answering. Only the start of the message is compared, as the rest
  // depends on the underlying error.
  HttpSunucu kapali([](const HttpIstek&, HttpBaglanti&) {});
  auto r = indirme::devam_ettir_indir(kapali.adres("/m"), hedef, {}, {});
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().starts_with("indirme isteği başarısız: ")) << r.error();

  // An empty file announced as such is complete at once.
  HttpSunucu bos([](const HttpIstek&, HttpBaglanti& b) { b.cevap(200, ""); });
  // Clears what the failures above may have left, so the request starts from zero; fs::remove
  // merely returns false if nothing is there.
  fs::remove(indirme::parca_yolu(hedef));
  Kayit k;
  auto e = indirme::devam_ettir_indir(bos.adres("/m"), hedef, {}, k.fn());
  ASSERT_TRUE(e) << e.error();
  EXPECT_EQ(oku(hedef), "");
  EXPECT_TRUE(k.cagrilar.empty());
}

TEST_F(IndirmeTest, APartFileThatIsALinkIsNotFollowed) {
  HttpSunucu s([](const HttpIstek&, HttpBaglanti& b) { b.cevap(200, "yeni icerik"); });
  fs::create_directories(hedef.parent_path());
  yaz(d / "baska", "dokunulmaz");
  // Writing through the link would overwrite "baska", so the download has to fail and leave both
  // that file and the target's name untouched.
  fs::create_symlink(d / "baska", indirme::parca_yolu(hedef));
  auto r = indirme::devam_ettir_indir(s.adres("/m"), hedef, {}, {});
  EXPECT_FALSE(r);
  EXPECT_EQ(oku(d / "baska"), "dokunulmaz");
  EXPECT_FALSE(fs::exists(hedef));
}

TEST(IndirmeIlerleme, AtMostFiveEventsASecondTheFirstAtOnce) {
  auto t0 = std::chrono::steady_clock::time_point(std::chrono::hours(1));
  auto simdi = t0;
  std::vector<std::string> yuk;
  // The clock is passed in and reads simdi by reference, so two seconds pass without sleeping.
  auto b = indirme::ilerleme_bildirici([&](const std::string& s) { yuk.push_back(s); }, [&] { return simdi; });
  // One call every 10 ms over two seconds.
  for (int i = 0; i <= 200; ++i) {
    simdi = t0 + std::chrono::milliseconds(10 * i);
    b(static_cast<std::uint64_t>(i), i % 2 ? std::optional<std::uint64_t>(500) : std::nullopt);
  }
  // Calls pass at i = 0, 20, ..., 200, which is 11 of 201. These are all even, so toplam is null
  // in the payloads, and the second one carries alinan 20.
  ASSERT_EQ(yuk.size(), 11u);  // at 0, 200, ..., 2000 ms
  EXPECT_EQ(yuk[0], R"({"alinan":0,"ev":"indirme-ilerleme","toplam":null})");
  EXPECT_EQ(yuk[1], R"({"alinan":20,"ev":"indirme-ilerleme","toplam":null})");
}

}  // namespace
