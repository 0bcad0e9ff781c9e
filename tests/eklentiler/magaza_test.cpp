/*
 * Runs the extension store against a local HTTP server: reading the catalogue, downloading a
 * package with a digest check, and installing it. The fixture's server answers from katalog,
 * katalog_durumu and paket, which a test changes under the lock k before the request that should
 * see them. A download reports through events recorded by the fake back end, so a test starts it
 * and then waits in son_olay for the closing event. Each test calls ayarla before it needs the
 * store, because the address and the token come from there.
 */
#include "eklentiler/magaza.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <thread>

#include "eklentiler/indirme.h"
#include "kabuk/sahte/sahte.h"
#include "oracle/baglantilar.h"
#include "ortak/ascii.h"
#include "ortak/dil.h"
#include "yardim/eklenti_yardim.h"
#include "yardim/http_sunucu.h"
#include "yardim/taze_surec.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using namespace std::chrono_literals;

constexpr const char* JETON = "00112233445566778899aabbccddeeff";

using eklenti_test::sha;

// The order of the members matters. The server is declared last and so is destroyed first, while
// paket, k and katalog, which its handler reaches through this, still exist. The temporary folder
// kok comes first and outlives the application that works in it.
struct MagazaTest : ::testing::Test {
  test_yardim::GeciciDizin kok;
  std::unique_ptr<kabuk::Uygulama> u;
  kabuk::sahte::SahteArka* arka = nullptr;
  std::string paket = std::string(300000, 'p') + "son";
  std::mutex k;
  json katalog = json::array();
  int katalog_durumu = 200;
  std::unique_ptr<yardim::HttpSunucu> sunucu;

  // The data root and the password store are put in place before the application is created. The
  // pointer arka is borrowed from u and is valid as long as u lives.
  MagazaTest() {
    dil::TURKCE = false;
    test_yardim::veri_kokunu_ayarla(kok.yol());
    baglantilar::sifre_deposu_ayarla(std::make_shared<baglantilar::BellekDeposu>());
    u = test_yardim::uygulama();
    arka = dynamic_cast<kabuk::sahte::SahteArka*>(&u->arka());
    sunucu = std::make_unique<yardim::HttpSunucu>([this](const yardim::HttpIstek& r, yardim::HttpBaglanti& b) {
      // The token is checked before the path, so a request without it gets 403 even for an address
      // that does not exist.
      if (r.baslik("X-Tallowbracken-Magaza") != JETON) {
        b.cevap(403, "jeton yok");
        return;
      }
      // The lock is held while the answer is built, so a test that swaps the catalogue cannot
      // change it halfway through dump().
      std::lock_guard l(k);
      if (r.yol == "/api/eklentiler/katalog.json") b.cevap(katalog_durumu, katalog.dump());
      else if (r.yol == "/paket") b.cevap(200, paket);
      else b.cevap(404, "");
    });
  }
  // Kept apart from the constructor, so a test can look at the unconfigured state first, as the
  // catalogue test does.
  void ayarla() { ASSERT_TRUE(satici::ayarla(*u, sunucu->adres(""), JETON)); }
  void katalog_ver(json j) {
    std::lock_guard l(k);
    katalog = std::move(j);
  }
  // The digest is taken as JSON rather than as a string, so a test can pass null, an empty text or
  // a value of the wrong type.
  json girdi(std::string id, json sha256, std::string dosya = "paket.deb") {
    return {{"id", id}, {"ad", "Paket"}, {"surum", "1.2"}, {"indirme_url", sunucu->adres("/paket")},
            {"dosya_adi", dosya}, {"sha256", sha256}};
  }
  std::vector<json> olaylar(const std::string& id) {
    std::vector<json> v;
    for (auto& o : arka->olaylar())
      if (o.olay == "magaza://" + id + "/ilerleme") v.push_back(json::parse(o.yuk));
    return v;
  }
  // The download's closing event (polling the recorded events, at most a minute).
  json son_olay(const std::string& id) {
    // The search starts from the first recorded event on each round, so a second download of the
    // same id in one test would get the closing event of the first. Use a fresh id for each
    // download.
    auto son = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < son) {
      for (auto& e : olaylar(id))
        if (e["ev"] != "indirme-ilerleme") return e;
      std::this_thread::sleep_for(5ms);
    }
    // After a timeout the result is a JSON null, whose "ev" reads as null, so the caller's
    // comparison fails with a message.
    return nullptr;
  }
  fs::path klasor() { return *magaza::indirilenler_dizini(*u); }
};

TEST_F(MagazaTest, TheCatalogIsReadWholeOrNotAtAll) {
  EXPECT_EQ(magaza::magaza_katalog_getir(*u).error(), dil::metin("satici.ayarlanmamis"));
  ayarla();
  EXPECT_EQ(magaza::magaza_katalog_getir(*u).value(), "[]");

  // One entry lacks a known member and carries an unknown one: the reader has to fill in the first
  // and drop the second.
  json g = girdi("a", nullptr);
  g.erase("sha256");
  g["gelecek"] = true;
  // Two entries share the id "a", and "B" differs from the later query "b" in case alone. The
  // first "a" is the one found, and "b" is not found.
  katalog_ver({g, girdi("a", "ikinci"), girdi("B", "x")});
  auto kat = magaza::magaza_katalog_getir(*u);
  ASSERT_TRUE(kat) << kat.error();
  // An ordered parse keeps the members in the order of the text. Plain json would sort them by
  // name and hide the order compared below.
  auto j = nlohmann::ordered_json::parse(*kat);
  ASSERT_EQ(j.size(), 3u);
  std::vector<std::string> anahtarlar;
  for (auto& [a, v] : j[0].items()) anahtarlar.push_back(a);
  EXPECT_EQ(anahtarlar, (std::vector<std::string>{"id", "ad", "surum", "aciklama", "indirme_url", "dosya_adi", "boyut_mb",
                                                  "platform", "sha256", "aciklama_tr", "yayinci"}));
  EXPECT_EQ(j[0]["aciklama"], "");
  EXPECT_EQ(j[0]["platform"], nlohmann::ordered_json::array());
  EXPECT_EQ(j[0]["sha256"], nullptr);
  EXPECT_EQ(magaza::katalog_girdisi(*u, "a")->sha256, std::nullopt);  // the first of two
  EXPECT_EQ(magaza::katalog_girdisi(*u, "b").error(), "katalogda yok: b");

  struct Durum {
    const char* ad;
    json katalog;
    int durum;
    std::string hata;
  };
  json dosyasiz = girdi("a", nullptr);
  dosyasiz.erase("dosya_adi");
  json yanlis = girdi("a", 5);
  // One bad entry fails the whole catalogue, even after a good one. The 404 row has a valid empty
  // array as its body, so its error shows that the status is judged before the body.
  for (const auto& d : std::vector<Durum>{{"no file name", {girdi("b", "x"), dosyasiz}, 200, "mağaza kataloğu geçersiz: "},
                                          {"wrong type", {yanlis}, 200, "mağaza kataloğu geçersiz: "},
                                          {"an object", json::object(), 200, "mağaza kataloğu geçersiz: "},
                                          {"404", json::array(), 404, "mağaza kataloğu isteği başarısız: HTTP 404"}}) {
    {
      // The body and the status change under one lock, so the handler cannot answer with the new
      // one and the old other.
      std::lock_guard l(k);
      katalog = d.katalog;
      katalog_durumu = d.durum;
    }
    auto r = magaza::magaza_katalog_getir(*u);
    ASSERT_FALSE(r) << d.ad;
    EXPECT_TRUE(r.error().starts_with(d.hata)) << d.ad << ": " << r.error();
  }
  // The request is built by hand and passed to the inner function, which leaves the settings out
  // of it. Port 1 on the loopback is expected to refuse the connection, which gives the transport
  // error instead of an HTTP status.
  auto kapali = magaza::katalog_getir_ic([] {
    http_istemci::Istek i;
    i.url = "http://127.0.0.1:1/api/eklentiler/katalog.json";
    return i;
  }());
  EXPECT_TRUE(kapali.error().starts_with("mağaza kataloğu alınamadı: ")) << kapali.error();
}

TEST_F(MagazaTest, DownloadVerifiesTheDigestAndReportsTheVerdict) {
  ayarla();
  // The first digest is in capitals with spaces around it and must still match. Null and "" both
  // mean that there is no digest, and the last file name tries to climb out of the download
  // folder.
  katalog_ver({girdi("iyi", "  " + ascii::buyuk(sha(paket)) + " "), girdi("ozetsiz", nullptr, "ozetsiz.deb"),
               girdi("bos", "", "bos.deb"), girdi("kotu", std::string(64, 'a'), "kotu.deb"),
               girdi("kacak", nullptr, "../disari.deb")});

  ASSERT_TRUE(magaza::magaza_indir(*u, "iyi"));
  json e = son_olay("iyi");
  EXPECT_EQ(e["ev"], "indirme-dogrulandi") << e;
  EXPECT_EQ(e["dosya"], (klasor() / "paket.deb").string());
  EXPECT_EQ(e["sha256"], sha(paket));
  EXPECT_EQ(e["imza"], dil::metin("magaza.imza-yok"));
  EXPECT_TRUE(olaylar("iyi").front()["ev"] == "indirme-ilerleme");

  // Without a digest the file is kept, but the closing event says that it could not be verified.
  for (const char* id : {"ozetsiz", "bos"}) {
    ASSERT_TRUE(magaza::magaza_indir(*u, id));
    e = son_olay(id);
    EXPECT_EQ(e["ev"], "indirme-dogrulanamadi") << id << e;
    EXPECT_TRUE(fs::exists(e["dosya"].get<std::string>()));
  }

  ASSERT_TRUE(magaza::magaza_indir(*u, "kotu"));
  e = son_olay("kotu");
  EXPECT_EQ(e["ev"], "indirme-hata");
  // The first placeholder takes the digest the catalogue promised, the second the one computed
  // from the received bytes.
  std::string beklenen = dil::metin("magaza.ozet-tutmuyor");
  beklenen.replace(beklenen.find("{0}"), 3, std::string(64, 'a'));
  beklenen.replace(beklenen.find("{1}"), 3, sha(paket));
  EXPECT_EQ(e["error"], beklenen);
  EXPECT_FALSE(fs::exists(klasor() / "kotu.deb"));
  EXPECT_FALSE(fs::exists(indirme::parca_yolu(klasor() / "kotu.deb")));

  // In the UI's language (English here).
  for (auto [id, hata] : {std::pair{"kacak", dil::metin("eklenti.gecersiz-ad")}, {"yok", dil::tp("magaza.katalogda-yok", {"yok"})}}) {
    // The call itself succeeds even for an unknown id or a refused file name; the failure arrives
    // as an event. Comparing the whole object also shows that the event has no further members.
    ASSERT_TRUE(magaza::magaza_indir(*u, id));
    e = son_olay(id);
    EXPECT_EQ(e, json({{"ev", "indirme-hata"}, {"error", hata}})) << id;
  }
  EXPECT_FALSE(fs::exists(klasor().parent_path() / "disari.deb"));
  // Every store request carried the token (the server refuses one without it).
  for (auto& r : sunucu->istekler()) EXPECT_EQ(r.baslik("X-Tallowbracken-Magaza"), JETON) << r.yol;
}

TEST_F(MagazaTest, InstallOpensOnlyAVerifiedFile) {
  ayarla();
  katalog_ver({girdi("iyi", sha(paket)), girdi("ozetsiz", nullptr, "ozetsiz.deb"), girdi("hic", sha("x"), "hic.deb")});
  // The packages are written straight into the download folder. The temporary stream closes at the
  // end of its statement, so the bytes are on disk before magaza_kur reads them.
  std::ofstream(klasor() / "paket.deb", std::ios::binary) << paket;
  std::ofstream(klasor() / "ozetsiz.deb", std::ios::binary) << paket;

  ASSERT_TRUE(magaza::magaza_kur(*u, "iyi"));
  EXPECT_EQ(arka->acilan_yollar(), std::vector<std::string>{(klasor() / "paket.deb").string()});
  // This file exists, so the refusal comes from the missing digest alone.
  EXPECT_EQ(magaza::magaza_kur(*u, "ozetsiz").error(), dil::metin("magaza.ozet-yok"));
  auto hic = magaza::magaza_kur(*u, "hic");
  EXPECT_TRUE(hic.error().starts_with((klasor() / "hic.deb").string() + ": ")) << hic.error();
  EXPECT_EQ(arka->acilan_yollar().size(), 1u);
  arka->acici_hatasi("açıcı yok");
  EXPECT_EQ(magaza::magaza_kur(*u, "iyi").error(), "installer başlatılamadı: açıcı yok");
  arka->acici_hatasi(std::nullopt);

  // The starter is called for a verified file only; a mismatch deletes the file.
  std::vector<fs::path> baslatilan;
  auto baslat = [&](const fs::path& p) -> Sonuc<void> {
    baslatilan.push_back(p);
    return {};
  };
  fs::path f = klasor() / "paket.deb";
  EXPECT_TRUE(magaza::dogrulayip_kur(f, sha(paket), baslat));
  EXPECT_FALSE(magaza::dogrulayip_kur(f, std::nullopt, baslat));
  // The mismatch has to be tried last, because it deletes the file that the two calls before it
  // need.
  EXPECT_FALSE(magaza::dogrulayip_kur(f, std::string(64, '0'), baslat));
  EXPECT_EQ(baslatilan, std::vector<fs::path>{f});
  EXPECT_FALSE(fs::exists(f));

  // Showing a package in its folder does not need the file: this one was not downloaded, and its
  // path is still handed over.
  ASSERT_TRUE(magaza::magaza_klasorde_goster(*u, "hic"));
  EXPECT_EQ(arka->gosterilen_yollar(), std::vector<std::string>{(klasor() / "hic.deb").string()});
}

}  // namespace

namespace {

// A package larger than its catalogue entry says stops at that size (with a margin) and leaves nothing behind.
TEST_F(MagazaTest, APackageStopsAtItsCatalogueSize) {
  ayarla();
  {
    std::lock_guard l(k);
    // The package is 3145728 bytes and its digest below is right, so the size is the one thing
    // that can stop it.
    paket = std::string(3u << 20, 'p');
  }
  json g = girdi("iri", sha(paket));
  g["boyut_mb"] = 1;
  katalog_ver({g});
  ASSERT_TRUE(magaza::magaza_indir(*u, "iri"));
  json e = son_olay("iri");
  EXPECT_EQ(e["ev"], "indirme-hata") << e;
  // For 1 MB the limit is 1048576 * 1.05 cut to 1101004, plus 1048576, which makes 2149580 bytes.
  EXPECT_EQ(e["error"], dil::tp("indirme.boyut-asti", {std::to_string(static_cast<std::uint64_t>(1048576 * 1.05) + (1u << 20))}));
  EXPECT_FALSE(fs::exists(klasor() / "paket.deb"));
  EXPECT_FALSE(fs::exists(indirme::parca_yolu(klasor() / "paket.deb")));

  // A FIFO left under the package's name: the install's check answers at once and opens nothing.
  ASSERT_EQ(::mkfifo((klasor() / "paket.deb").c_str(), 0600), 0);
  // Opening a FIFO for reading waits until a writer comes. The install therefore runs on another
  // thread, and the wait of 30 seconds turns such a hang into a failure.
  auto f = std::async(std::launch::async, [&] { return magaza::magaza_kur(*u, "iri"); });
  ASSERT_EQ(f.wait_for(30s), std::future_status::ready);
  auto r = f.get();
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), dil::tp("dosya.duzenli-degil", {(klasor() / "paket.deb").string()}));
}

}  // namespace
