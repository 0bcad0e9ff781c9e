/*
 * Runs an HTTP client against small servers inside the test, whose handlers write the answers and
 * whose request logs show what was really sent. One call streams a response, passing the head to a
 * first callback and then the body in pieces to a second; the other gathers the body into a
 * string. Each transfer ends in an outcome code that separates a complete answer from a request
 * that failed, a body that broke off or stalled, and a caller that stopped it. The tests cover
 * redirects, which headers may leave their origin, time-outs and early closes.
 */
#include "ortak/http_istemci.h"

#include <gtest/gtest.h>

#include "yardim/http_sunucu.h"

namespace {

using namespace std::chrono_literals;
using http_istemci::Son;
using yardim::HttpBaglanti;
using yardim::HttpIstek;
using yardim::HttpSunucu;

// Everything but the address keeps its default, which includes the GET method and following
// redirects.
http_istemci::Istek istek(std::string url) {
  http_istemci::Istek i;
  i.url = std::move(url);
  return i;
}

TEST(HttpIstemci, GetSendsHeadersInOrderAndStreamsTheBody) {
  // Larger than the 65,536-byte ceiling checked below, so the body needs at least five callbacks.
  std::string buyuk(300000, 'x');
  HttpSunucu s([&](const HttpIstek&, HttpBaglanti& b) { b.cevap(200, buyuk, {{"X-Yanit", "evet"}}); });
  auto i = istek(s.adres("/dosya"));
  i.basliklar = {{"Range", "bytes=5-"}, {"X-Bir", "1"}};
  std::size_t parca = 0;
  std::string govde;
  std::optional<long> durum;
  auto a = http_istemci::gonder(
      i, [&](const http_istemci::Yanit& y) { durum = y.durum; return true; },
      [&](std::string_view p) {
        ++parca;
        EXPECT_LE(p.size(), 65536u);
        govde.append(p);
        return true;
      });
  ASSERT_EQ(a.son, Son::Tamam) << a.hata;
  EXPECT_EQ(durum, 200);
  EXPECT_EQ(govde, buyuk);
  EXPECT_GT(parca, 1u);
  // The server sent "X-Yanit"; response headers are looked up without regard to case.
  EXPECT_EQ(a.yanit->baslik("x-yanit"), "evet");
  EXPECT_EQ(a.yanit->icerik_uzunlugu(), buyuk.size());
  auto r = s.istekler().at(0);
  EXPECT_EQ(r.yontem, "GET");
  EXPECT_EQ(r.yol, "/dosya");
  EXPECT_EQ(r.baslik("Range"), "bytes=5-");
  EXPECT_EQ(r.baslik("X-Bir"), "1");
}

TEST(HttpIstemci, PostSendsItsBody) {
  HttpSunucu s([](const HttpIstek& r, HttpBaglanti& b) { b.cevap(201, r.govde); });
  auto i = istek(s.adres("/al"));
  i.yontem = "POST";
  i.govde = R"({"a":1})";
  i.basliklar = {{"Content-Type", "application/json"}};
  auto t = http_istemci::al(i, 1 << 20);
  ASSERT_EQ(t.aktarim.son, Son::Tamam) << t.aktarim.hata;
  EXPECT_EQ(t.aktarim.yanit->durum, 201);
  EXPECT_EQ(t.govde, R"({"a":1})");
  auto r = s.istekler().at(0);
  EXPECT_EQ(r.yontem, "POST");
  EXPECT_EQ(r.baslik("Content-Type"), "application/json");
  // The client must not ask the server to approve the body with an Expect header first.
  EXPECT_FALSE(r.baslik("Expect"));
}

TEST(HttpIstemci, FollowsAtMostTenRedirects) {
  // /N redirects to /N-1; /0 answers.
  HttpSunucu s([](const HttpIstek& r, HttpBaglanti& b) {
    int n = std::stoi(r.yol.substr(1));
    if (n == 0) b.cevap(200, "son");
    else b.cevap(302, "", {{"Location", "/" + std::to_string(n - 1)}});
  });
  // From /10 the client makes exactly ten hops to /0, and the response carries that final address.
  // Starting at /11 needs one more, which is a request error and not a 302 handed back.
  auto on = http_istemci::al(istek(s.adres("/10")), 100);
  ASSERT_EQ(on.aktarim.son, Son::Tamam) << on.aktarim.hata;
  EXPECT_EQ(on.govde, "son");
  EXPECT_EQ(on.aktarim.yanit->url, s.adres("/0"));
  auto onbir = http_istemci::al(istek(s.adres("/11")), 100);
  EXPECT_EQ(onbir.aktarim.son, Son::IstekHatasi);
  EXPECT_NE(onbir.aktarim.hata.find("yönlendirme"), std::string::npos);
}

TEST(HttpIstemci, SecretHeaderStaysOnItsOrigin) {
  // Declared before the server whose handler refers to it, so it is destroyed after that one.
  HttpSunucu baska([](const HttpIstek&, HttpBaglanti& b) { b.cevap(200, "baska"); });
  HttpSunucu kendi([&](const HttpIstek& r, HttpBaglanti& b) {
    if (r.yol == "/ic") b.cevap(302, "", {{"Location", "/son"}});
    else if (r.yol == "/dis") b.cevap(302, "", {{"Location", baska.adres("/x")}});
    else b.cevap(200, "kendi");
  });
  auto i = istek(kendi.adres("/ic"));
  i.gizli_basliklar = {{"X-Jeton", "gizli"}};
  // Secret headers travel only to this origin, compared again at each hop: /ic leads to /son on
  // the same server and keeps the token, /dis leads to the other server and loses it.
  i.gizli_koken = http_istemci::koken(kendi.adres());
  ASSERT_EQ(http_istemci::al(i, 100).aktarim.son, Son::Tamam);
  i.url = kendi.adres("/dis");
  auto t = http_istemci::al(i, 100);
  ASSERT_EQ(t.aktarim.son, Son::Tamam) << t.aktarim.hata;
  EXPECT_EQ(t.govde, "baska");
  auto k = kendi.istekler();
  // The three are /ic, /son and /dis; the hop to the other server is counted there.
  ASSERT_EQ(k.size(), 3u);
  for (auto& r : k) EXPECT_EQ(r.baslik("X-Jeton"), "gizli") << r.yol;
  auto b = baska.istekler();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_FALSE(b[0].baslik("X-Jeton"));

  // Another origin from the start gets nothing either.
  i.url = baska.adres("/y");
  ASSERT_EQ(http_istemci::al(i, 100).aktarim.son, Son::Tamam);
  EXPECT_FALSE(baska.istekler().at(1).baslik("X-Jeton"));
}

// The caller's own headers go to the first address's origin only; a caller may also take a redirect as the answer.
TEST(HttpIstemci, CallerHeadersStayAtTheirOriginAndARedirectCanBeTheAnswer) {
  HttpSunucu baska([](const HttpIstek&, HttpBaglanti& b) { b.cevap(200, "baska"); });
  HttpSunucu kendi([&](const HttpIstek& r, HttpBaglanti& b) {
    if (r.yol == "/ic") b.cevap(302, "", {{"Location", "/dis"}});
    else b.cevap(307, "", {{"Location", baska.adres("/x")}});
  });
  auto i = istek(kendi.adres("/ic"));
  // No origin is named for ordinary headers, so that of the first address applies. The path is
  // /ic, /dis, then the other server, which must see neither header, not even the harmless X-Bir.
  i.basliklar = {{"Authorization", "Bearer a"}, {"X-Bir", "1"}};
  auto t = http_istemci::al(i, 100);
  ASSERT_EQ(t.aktarim.son, Son::Tamam) << t.aktarim.hata;
  EXPECT_EQ(t.govde, "baska");
  for (auto& r : kendi.istekler()) EXPECT_EQ(r.baslik("Authorization"), "Bearer a") << r.yol;
  ASSERT_EQ(baska.istekler().size(), 1u);
  EXPECT_FALSE(baska.istekler()[0].baslik("Authorization"));
  EXPECT_FALSE(baska.istekler()[0].baslik("X-Bir"));

  // With following turned off the 302 itself is a successful answer, and its Location is left for
  // the caller to read.
  i.yonlendirmeyi_izle = false;
  t = http_istemci::al(i, 100);
  ASSERT_EQ(t.aktarim.son, Son::Tamam) << t.aktarim.hata;
  ASSERT_TRUE(t.aktarim.yanit);
  EXPECT_EQ(t.aktarim.yanit->durum, 302);
  EXPECT_EQ(t.aktarim.yanit->baslik("Location"), "/dis");
  EXPECT_EQ(baska.istekler().size(), 1u) << "not followed";
}

TEST(HttpIstemci, OriginsAndHttpsOnly) {
  // An origin is scheme, host in lower case and port, with the default port written out, so that
  // equal origins compare equal as text. Anything other than an http or https address gives an
  // empty string.
  EXPECT_EQ(http_istemci::koken("https://Ornek.COM/a/b"), "https://ornek.com:443");
  EXPECT_EQ(http_istemci::koken("http://127.0.0.1:8080/x"), "http://127.0.0.1:8080");
  EXPECT_EQ(http_istemci::koken("ftp://ornek.com/"), "");
  EXPECT_EQ(http_istemci::koken("nonsense"), "");
  // The .invalid domain is reserved and never resolves, so an error that mentions https shows the
  // scheme was refused, not that a name lookup failed.
  auto i = istek("http://ornek.invalid/x");
  i.yalniz_https = true;
  auto a = http_istemci::gonder(i, {}, {});
  EXPECT_EQ(a.son, Son::IstekHatasi);
  EXPECT_NE(a.hata.find("https"), std::string::npos);
  // Refused even without the https-only flag.
  EXPECT_EQ(http_istemci::gonder(istek("file:///etc/passwd"), {}, {}).son, Son::IstekHatasi);
}

TEST(HttpIstemci, TimeOutsBeforeTheHeadAndBetweenReads) {
  // Keeps the handlers waiting so that the connection stays open but silent; a handler that
  // returned would produce an early close instead of a time-out. It is declared before the server
  // because the handler refers to it.
  yardim::Kapi kapi;
  HttpSunucu s([&](const HttpIstek& r, HttpBaglanti& b) {
    if (r.yol == "/govde") {
      b.bas(200, {{"Content-Length", "10"}});
      b.yaz("abc");
    }
    kapi.bekle();
  });
  auto i = istek(s.adres("/bas"));
  i.bas_suresi = 1s;
  auto a = http_istemci::gonder(i, {}, {});
  EXPECT_EQ(a.son, Son::IstekHatasi);
  EXPECT_NE(a.hata.find("zaman aşımı"), std::string::npos) << a.hata;

  i.url = s.adres("/govde");
  // Here the head arrives with three of the ten promised bytes, then nothing. The failure
  // therefore counts as a stream error, and both the response and the bytes already delivered
  // remain available.
  i.okuma_suresi = 1s;
  std::string alinan;
  a = http_istemci::gonder(i, {}, [&](std::string_view p) { alinan.append(p); return true; });
  EXPECT_EQ(a.son, Son::AkisHatasi);
  EXPECT_EQ(alinan, "abc");
  ASSERT_TRUE(a.yanit);
  EXPECT_EQ(a.yanit->durum, 200);
  // Lets the handlers still waiting return before the server goes out of scope.
  kapi.ac();
}

TEST(HttpIstemci, EarlyCloseDecliningAndStopping) {
  HttpSunucu s([](const HttpIstek&, HttpBaglanti& b) {
    // Promises 100 bytes, sends 40 and returns, so the body ends short. That is reported as
    // incomplete, apart from a time-out, after the 40 bytes have been handed over.
    b.bas(200, {{"Content-Length", "100"}});
    b.yaz(std::string(40, 'a'));
  });
  std::string alinan;
  auto a = http_istemci::gonder(istek(s.adres("/")), {}, [&](std::string_view p) { alinan.append(p); return true; });
  EXPECT_EQ(a.son, Son::Eksik);
  EXPECT_EQ(alinan.size(), 40u);

  bool parca_geldi = false;
  // Returning false from the head callback declines the body, which still counts as success.
  // Returning false from the body callback, as further down, is reported as stopped.
  a = http_istemci::gonder(istek(s.adres("/")), [](const http_istemci::Yanit&) { return false; },
                           [&](std::string_view) { parca_geldi = true; return true; });
  EXPECT_EQ(a.son, Son::Tamam);
  EXPECT_FALSE(parca_geldi);

  a = http_istemci::gonder(istek(s.adres("/")), {}, [](std::string_view) { return false; });
  EXPECT_EQ(a.son, Son::Durduruldu);

  // The handler writes nothing, so there is no response head at all and the result is a request
  // error with a message.
  HttpSunucu kapali([](const HttpIstek&, HttpBaglanti&) {});
  a = http_istemci::gonder(istek(kapali.adres("/")), {}, {});
  EXPECT_EQ(a.son, Son::IstekHatasi);
  EXPECT_FALSE(a.hata.empty());
}

}  // namespace
