// The error report: masking, collection from the front end's input and the log files, the archive as outside ZIP
// tools read it, the upload's request and the server's answers, and the save and screenshot commands through the
// router.
#include "eklentiler/hata_raporu.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <random>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "disa_aktar/arsiv_yardim.h"
#include "kabuk/sahte/diyalog_sahte.h"
#include "komut/komut_yonlendirici.h"
#include "oracle/sidecar.h"
#include "ortak/base64.h"
#include "ortak/dizinler.h"
#include "ortak/maske.h"
#include "ortak/olcum.h"
#include "ortak/veri_dizini.h"
#include "worksheet/gecmis.h"
#include "yardim/pompa.h"
#include "yardim/http_sunucu.h"
#include "yardim/taze_surec.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using json = nlohmann::json;
using hata_raporu::Form;
using hata_raporu::Parca;
using test_yardim::GeciciDizin;

// A 1×1 PNG.
const std::string PNG_B64 =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";

std::string dosya_oku(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}
void dosya_yaz(const fs::path& p, std::string_view s) {
  std::ofstream f(p, std::ios::binary);
  f << s;
}

std::vector<std::string> kimlikler(const std::vector<Parca>& v) {
  std::vector<std::string> k;
  for (const auto& p : v) k.push_back(p.kimlik);
  return k;
}

const Parca* bul(const std::vector<Parca>& v, std::string_view kimlik) {
  for (const auto& p : v)
    if (p.kimlik == kimlik) return &p;
  return nullptr;
}

// ---- masking ----

std::string maskele(std::string_view metin) { return maske::maskele(metin, maske::Hedef::Rapor); }

TEST(Maskeleme, HerKuralinDurumlari) {
  struct Durum {
    const char* girdi;
    const char* beklenen;
  };
  const Durum durumlar[] = {
      // IDENTIFIED BY, with VALUES, quoted passwords losing their quotes.
      {"ALTER USER scott IDENTIFIED BY tiger;", "ALTER USER scott IDENTIFIED BY ***;"},
      {"create user a identified by values 'S:ABC123';", "create user a identified by values ***;"},
      {"CREATE USER b IDENTIFIED BY \"Gizli Parola\"", "CREATE USER b IDENTIFIED BY ***"},
      // user/password@target; CONNECT without "@" falls to the SQL*Plus rule.
      {"sqlplus scott/tiger@orcl", "sqlplus scott/***@orcl"},
      {"CONNECT scott/tiger", "CONNECT scott/***"},
      {"connect scott/tiger@db", "connect scott/***@db"},
      // URL user information: the password goes, the user name stays (as in the logs).
      {"see https://ali:s3cr3t@git.example.com/x.git", "see https://ali:***@git.example.com/x.git"},
      // Bearer and Basic: eight characters go, seven stay; after an Authorization header any length goes.
      {"Authorization: Bearer abcdefgh", "Authorization: Bearer ***"},
      {"sent Bearer abcdefg", "sent Bearer abcdefg"},
      {"Authorization: Bearer abcdefg", "Authorization: Bearer ***"},
      {"basic   dXNlcjpwYXNz", "basic   ***"},
      // Tokens by prefix.
      {"t=ghp_abcdefgh12345678 ", "t=ghp_*** "},
      {"glpat-ABCDEFGH1234 and xoxb-12345678-abc", "glpat-*** and xoxb-***"},
      {"AKIAIOSFODNN7EXAMPLE", "AKIA***"},
      {"sk-proj1234567890", "sk-***"},
      // key=value up to the separator, which stays.
      {"user=a;password=hunter2;host=x", "user=a;password=***;host=x"},
      {"db_pwd: abc, next", "db_pwd: ***, next"},
      {"?api_key=XYZ&x=1", "?api_key=***&x=1"},
      {"{sifre => 'gizli'}", "{sifre => '***'}"},
      {"şifre:=deneme)", "şifre:=***"},
  };
  for (const auto& d : durumlar) EXPECT_EQ(maskele(d.girdi), d.beklenen) << d.girdi;
}

// The shared case table: a report masks as the logs do, so a row's "gunluk" holds for every text part, and no
// row's secret is left.
TEST(Maskeleme, OrtakTablo) {
  std::ifstream f(std::string(dizinler::KAYNAK) + "/tests/veri/sifre_maskesi_durumlari.json");
  const json t = json::parse(f);
  std::size_t n = 0;
  for (const auto& d : t.at("durumlar")) {
    const std::string girdi = d.at("girdi");
    const Parca p = hata_raporu::metin_parca("baglam", "hata-baglami.txt", girdi);
    if (d.contains("gunluk")) {
      ++n;
      EXPECT_EQ(p.icerik, d.at("gunluk").get<std::string>()) << d.at("ad");
    }
    for (const std::string sir : d.value("sirlar", json::array())) {
      EXPECT_EQ(p.icerik.find(sir), std::string::npos) << sir << " in " << d.at("ad");
      // Inside a JSON part too, as a value and under a key of its own.
      const std::string j = hata_raporu::json_parca("arayuz", "arayuz.json", {{"not", girdi}, {"liste", {girdi}}}).icerik;
      EXPECT_EQ(j.find(sir), std::string::npos) << sir << " in " << d.at("ad") << " as JSON";
    }
  }
  EXPECT_GE(n, 19u);
}

TEST(Maskeleme, EslesmeyenMetinBaytBaytAyniKalir) {
  const std::string metin = "SELECT * FROM dual -- çğüşöı\n\ttab and emoji 😀 and a/b@ without password\n";
  // "a/b@" is a connect string to the rule; the rest of the text is left alone.
  const std::string temiz = "SELECT 1 FROM dual WHERE ad = 'Ümit' -- 😀\n\t\r\nson";
  EXPECT_EQ(maskele(temiz), temiz);
  auto p = hata_raporu::metin_parca("x", "x.txt", temiz);
  EXPECT_EQ(p.icerik, temiz);
  EXPECT_EQ(p.boyut, temiz.size());
  EXPECT_NE(maskele(metin), metin);
}

TEST(Maskeleme, JsonParcalariGecerliJsonKalir) {
  const json baglanti = {{"ad", "prod"},
                         {"sifre", "gizli\"li"},
                         {"ayar", {{"token", 12345}, {"aciklama", "user=x;password=y"}}},
                         {"liste", {{{"api_key", "k1"}}, "Bearer abcdefghij"}},
                         {"passwords", {"a", "b"}}};
  auto p = hata_raporu::json_parca("baglanti", "baglanti.json", baglanti);
  auto geri = json::parse(p.icerik);  // throws when the masking broke it
  EXPECT_EQ(geri["sifre"], "***");
  EXPECT_EQ(geri["ad"], "prod");
  EXPECT_EQ(geri["ayar"]["token"], "***");
  EXPECT_EQ(geri["ayar"]["aciklama"], "user=x;password=***");
  EXPECT_EQ(geri["liste"][0]["api_key"], "***");
  EXPECT_EQ(geri["liste"][1], "Bearer ***");
  // A container under a secret key is walked, not replaced, so the part keeps its shape; what it holds goes.
  EXPECT_EQ(geri["passwords"], json::array({"***", "***"}));
  // Keys sorted, two-space indentation.
  EXPECT_EQ(p.icerik.substr(0, 12), "{\n  \"ad\": \"p");
  EXPECT_EQ(p.boyut, p.icerik.size());
  // The text rules alone would have dropped the quotes.
  EXPECT_FALSE(json::accept(maskele(baglanti.dump(2))));
}

// A part's name says whether it is read as JSON: a ".json" part that parses keeps its structure, one that does not
// parse and any other part go through the text rules, and the report's text rules are the logs'.
TEST(Maskeleme, RaporParcasiAdinaGoreOkunur) {
  const std::string j = R"({"sifre":"tiger","not":"user=a;password=b"})";
  EXPECT_EQ(maske::rapor_parcasi(j, true), "{\n  \"not\": \"user=a;password=***\",\n  \"sifre\": \"***\"\n}");
  EXPECT_EQ(maske::rapor_parcasi(j, false), maske::maskele(j, maske::Hedef::Gunluk));
  const std::string bozuk = R"({"sifre":"tiger", password=hunter2)";
  EXPECT_EQ(maske::rapor_parcasi(bozuk, true), maske::maskele(bozuk, maske::Hedef::Gunluk));
  EXPECT_EQ(maske::rapor_parcasi(bozuk, true).find("hunter2"), std::string::npos);
  std::ifstream f(std::string(dizinler::KAYNAK) + "/tests/veri/sifre_maskesi_durumlari.json");
  for (const auto& d : json::parse(f).at("durumlar")) {
    const std::string girdi = d.at("girdi");
    EXPECT_EQ(maskele(girdi), maske::maskele(girdi, maske::Hedef::Gunluk)) << d.at("ad");
  }
}

// ---- collection ----

struct Toplama : ::testing::Test {
  GeciciDizin g;
  hata_raporu::ToplaGirdi oku(const json& j) {
    auto r = hata_raporu::topla_girdi_oku(j);
    EXPECT_TRUE(r.has_value()) << r.error();
    return r ? *r : hata_raporu::ToplaGirdi{};
  }
};

TEST_F(Toplama, BosGirdiVeLoglar) {
  const json sistem = hata_raporu::sistem_bilgisi();
  EXPECT_EQ(kimlikler(hata_raporu::topla_ic(std::nullopt, sistem, oku(json::object()))),
            std::vector<std::string>{"sistem"});
  dosya_yaz(g.yol() / "olcum.log", "a | b | 1 | password=x\n");
  dosya_yaz(g.yol() / "sidecar.log", "hata\n");
  auto v = hata_raporu::topla_ic(g.yol(), sistem, oku(json::object()));
  EXPECT_EQ(kimlikler(v), (std::vector<std::string>{"sistem", "olcum-log", "sidecar-log"}));
  EXPECT_EQ(v[1].ad, "loglar/olcum.log");
  EXPECT_EQ(v[1].icerik, "a | b | 1 | password=***\n");
  // An empty log gives no part.
  dosya_yaz(g.yol() / "sidecar.log", "");
  EXPECT_EQ(kimlikler(hata_raporu::topla_ic(g.yol(), sistem, oku(json::object()))),
            (std::vector<std::string>{"sistem", "olcum-log"}));
}

TEST_F(Toplama, ParcalarSiradaVeSinirlarinda) {
  json ws = json::array();
  ws.push_back({{"baslik", "Sorgu 1 (yedek)"}, {"icerik", "ALTER USER x IDENTIFIED BY secret"}, {"baglanti", "prod"}});
  ws.push_back({{"baslik", "Rapor"}, {"icerik", ""}, {"baglanti", nullptr}});
  ws.push_back({{"baslik", " ?! "}, {"icerik", "x"}});
  for (int i = 4; i <= 10; ++i) ws.push_back({{"baslik", "w"}, {"icerik", "y"}});
  json mesajlar = json::array();
  for (int i = 1; i <= 2500; ++i) mesajlar.push_back("m" + std::to_string(i));
  const json girdi = {{"worksheetler", ws},
                      {"mesajlar", mesajlar},
                      {"baglam", "\n\nORA-00942: table or view does not exist"},
                      {"baglanti", {{"ad", "prod"}, {"kullanici", "scott"}}},
                      {"ekran", "data:image/png;base64," + PNG_B64},
                      {"js_hatalari", {"error: a", "unhandledrejection: b"}},
                      {"arayuz", {{"z", 1}, {"a", 2}}}};
  auto v = hata_raporu::topla_ic(std::nullopt, hata_raporu::sistem_bilgisi(), oku(girdi));
  std::vector<std::string> beklenen{"sistem", "baglanti", "baglam"};
  for (int i = 1; i <= 10; ++i) beklenen.push_back("ws-" + std::to_string(i));
  for (auto k : {"mesajlar", "js-hatalari", "arayuz", "ekran"}) beklenen.push_back(k);
  ASSERT_EQ(kimlikler(v), beklenen);

  EXPECT_EQ(bul(v, "baglam")->icerik, "\n\nORA-00942: table or view does not exist");
  EXPECT_EQ(bul(v, "ws-1")->ad, "worksheetler/01-Sorgu_1__yedek_.sql");
  EXPECT_EQ(bul(v, "ws-1")->icerik, "-- Sorgu 1 (yedek) · prod\nALTER USER x IDENTIFIED BY ***");
  EXPECT_EQ(bul(v, "ws-2")->icerik, "-- Rapor · -\n");
  EXPECT_EQ(bul(v, "ws-3")->ad, "worksheetler/03-worksheet.sql");
  EXPECT_EQ(bul(v, "ws-10")->ad, "worksheetler/10-w.sql");
  const std::string& m = bul(v, "mesajlar")->icerik;
  EXPECT_TRUE(m.starts_with("m501\nm502\n")) << m.substr(0, 20);
  EXPECT_TRUE(m.ends_with("\nm2500"));
  EXPECT_EQ(bul(v, "js-hatalari")->icerik, "error: a\n\nunhandledrejection: b");
  EXPECT_EQ(bul(v, "arayuz")->icerik, "{\n  \"a\": 2,\n  \"z\": 1\n}");
  const Parca* e = bul(v, "ekran");
  EXPECT_EQ(e->tur, "png");
  EXPECT_EQ(e->icerik, PNG_B64);
  EXPECT_EQ(e->boyut, base64::coz(PNG_B64)->size());
  for (const auto& p : v) {
    if (p.tur == "metin") EXPECT_EQ(p.boyut, p.icerik.size()) << p.kimlik;
  }
}

TEST_F(Toplama, DosyaAdlari) {
  EXPECT_EQ(hata_raporu::dosya_adi("Sorgu 1 (yedek)"), "Sorgu_1__yedek_");
  EXPECT_EQ(hata_raporu::dosya_adi("   ...!?"), "worksheet");
  EXPECT_EQ(hata_raporu::dosya_adi(""), "worksheet");
  EXPECT_EQ(hata_raporu::dosya_adi("_a_"), "_a_");
  EXPECT_EQ(hata_raporu::dosya_adi("Çalışan-listesi"), "Çalışan-listesi");
  EXPECT_EQ(hata_raporu::dosya_adi(std::string(60, 'a')), std::string(48, 'a'));
  // Characters, not bytes.
  std::string ss;
  for (int i = 0; i < 60; ++i) ss += "ş";
  std::string kirk_sekiz;
  for (int i = 0; i < 48; ++i) kirk_sekiz += "ş";
  EXPECT_EQ(hata_raporu::dosya_adi(ss), kirk_sekiz);
  // The hundredth worksheet is numbered 100.
  json ws = json::array();
  for (int i = 0; i < 100; ++i) ws.push_back({{"baslik", "q"}, {"icerik", "s"}});
  auto v = hata_raporu::topla_ic(std::nullopt, json::object(), oku({{"worksheetler", ws}}));
  EXPECT_EQ(bul(v, "ws-100")->ad, "worksheetler/100-q.sql");
}

TEST_F(Toplama, LogKuyrugu3MiBSinirinda) {
  const std::size_t S = hata_raporu::KUYRUK_SINIRI;
  // Exactly 3 MiB: taken whole, its first line included.
  std::string tam = "ilk satir\n" + std::string(S - 10 - 1, 'x') + "\n";
  ASSERT_EQ(tam.size(), S);
  dosya_yaz(g.yol() / "olcum.log", tam);
  auto k = hata_raporu::log_kuyrugu(g.yol() / "olcum.log");
  ASSERT_TRUE(k);
  EXPECT_EQ(*k, tam);
  // One byte more: the tail starts inside the first line, which is dropped.
  dosya_yaz(g.yol() / "olcum.log", "0" + tam);
  k = hata_raporu::log_kuyrugu(g.yol() / "olcum.log");
  ASSERT_TRUE(k);
  EXPECT_EQ(*k, std::string(S - 10 - 1, 'x') + "\n");
  // Invalid UTF-8 is replaced; a missing file gives nothing.
  dosya_yaz(g.yol() / "sidecar.log", "a\xff" "b\n");
  EXPECT_EQ(*hata_raporu::log_kuyrugu(g.yol() / "sidecar.log"), "a\xEF\xBF\xBD" "b\n");
  EXPECT_FALSE(hata_raporu::log_kuyrugu(g.yol() / "yok.log"));
}

TEST_F(Toplama, EkranGoruntusuDenetimi) {
  auto bare = hata_raporu::ekran_coz(PNG_B64);
  auto url = hata_raporu::ekran_coz("data:image/png;base64," + PNG_B64 + "\n");
  ASSERT_TRUE(bare && url);
  EXPECT_EQ(bare->base64, url->base64);
  EXPECT_EQ(bare->boyut, url->boyut);
  // JPEG, missing padding, too short, not base64.
  EXPECT_FALSE(hata_raporu::ekran_coz(base64::kodla("\xFF\xD8\xFF\xE0\x00\x10JFIF")));
  EXPECT_FALSE(hata_raporu::ekran_coz(PNG_B64.substr(0, PNG_B64.size() - 2)));
  EXPECT_FALSE(hata_raporu::ekran_coz(base64::kodla("\x89PN")));
  EXPECT_FALSE(hata_raporu::ekran_coz("data:image/png;base64,%%%%"));
}

TEST_F(Toplama, BozukGirdiOkuyucununMetniyleReddedilir) {
  auto r = hata_raporu::topla_girdi_oku({{"worksheetler", {"metin"}}});
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().find("expected"), std::string::npos) << r.error();
  // Null lists and texts read as none.
  auto n = hata_raporu::topla_girdi_oku({{"mesajlar", nullptr}, {"baglam", nullptr}, {"worksheetler", nullptr}});
  ASSERT_TRUE(n) << n.error();
  auto p = hata_raporu::parca_oku({{"kimlik", "a"}, {"ad", "a"}, {"tur", "metin"}, {"icerik", ""}});
  ASSERT_FALSE(p);
  EXPECT_EQ(p.error(), "missing field `boyut`");
  auto f = hata_raporu::form_oku({{"aciklama", "x"}});
  ASSERT_FALSE(f);
  EXPECT_EQ(f.error(), "missing field `baslik`");
}

TEST(SistemBilgisi, CalisanSistemdenGelir) {
  json s = hata_raporu::sistem_bilgisi();
  EXPECT_EQ(s["surum"], TALBR_SURUM);
  EXPECT_EQ(s["platform"], "linux");
  EXPECT_EQ(s["mimari"], "x86_64");
  EXPECT_FALSE(s["os_surum"].get<std::string>().empty());
  // RFC 3339 with its offset.
  const std::string z = s["zaman"];
  EXPECT_EQ(z[4], '-');
  EXPECT_EQ(z[10], 'T');
  auto isaret = z.find_last_of("+-");
  ASSERT_NE(isaret, std::string::npos);
  EXPECT_EQ(z.size() - isaret, 6u) << z;
}

// ---- archive ----

struct Arsiv : ::testing::Test {
  GeciciDizin g;
  std::tm an{};
  void SetUp() override {
    an.tm_year = 2026 - 1900;
    an.tm_mon = 2;
    an.tm_mday = 4;
    an.tm_hour = 9;
    an.tm_min = 5;
    an.tm_sec = 31;
  }
  fs::path yaz(const std::string& zip, const char* ad = "r.zip") {
    fs::path p = g.yol() / ad;
    dosya_yaz(p, zip);
    return p;
  }
};

TEST_F(Arsiv, DisAraclarOkurRaporJsonIlkYinelenenAdBirKez) {
  const Form form{"Başlık password=x", "açıklama", "", "", "", "", ""};
  const std::vector<Parca> parcalar{
      {"sistem", "sistem.json", "metin", "{\n  \"a\": 1\n}", 12},
      {"ws-1", "worksheetler/01-q.sql", "metin", "-- q · -\nIDENTIFIED BY gizli", 30},
      {"ws-2", "worksheetler/01-q.sql", "metin", "ikinci", 6},
      {"x", "rapor.json", "metin", "sahte dizin", 11},
      {"y", "", "metin", "adsız", 6},
      {"ekran", "ekran.png", "png", PNG_B64, 70},
  };
  auto zip = hata_raporu::zip_uret(form, parcalar, an);
  ASSERT_TRUE(zip) << zip.error();
  fs::path p = yaz(*zip);
  arsiv_yardim::gecerli(p);
  json z = arsiv_yardim::zipfile_denetle(p);
  EXPECT_EQ(z["adlar"], json({"rapor.json", "sistem.json", "worksheetler/01-q.sql", "ekran.png"}));

  test_yardim::Cikti l = test_yardim::calistir({"unzip", "-l", p.string()});
  EXPECT_NE(l.metin.find("2026-03-04 09:05"), std::string::npos) << l.metin;
  EXPECT_EQ(test_yardim::calistir({"unzip", "-p", p.string(), "worksheetler/01-q.sql"}).metin,
            "-- q · -\nIDENTIFIED BY ***");
  EXPECT_EQ(test_yardim::calistir({"unzip", "-p", p.string(), "ekran.png"}).metin, *base64::coz(PNG_B64));
  json dizin = json::parse(test_yardim::calistir({"unzip", "-p", p.string(), "rapor.json"}).metin);
  EXPECT_EQ(dizin["baslik"], "Başlık password=***");
  EXPECT_EQ(dizin["parcalar"].size(), 6u);
  EXPECT_EQ(dizin["parcalar"][2], json({{"ad", "worksheetler/01-q.sql"}, {"boyut", 6}}));
  // Every entry: flagged UTF-8, DEFLATE, and its local header the same as its directory record, name included.
  arsiv_yardim::Arsiv a(p);
  ASSERT_EQ(a.girdiler.size(), 4u);
  std::size_t i = a.dizin_ofseti;
  for (const auto& e : a.girdiler) {
    EXPECT_EQ(e.bayrak, 0x0800);
    EXPECT_EQ(e.yontem, 8);
    EXPECT_EQ(a.baytlar.substr(e.ofset + 4, 26), a.baytlar.substr(i + 6, 26)) << e.ad;
    EXPECT_EQ(a.baytlar.substr(e.ofset + 30, e.ad.size()), e.ad);
    i += 46 + e.ad.size();
  }
}

TEST_F(Arsiv, ParcasizRaporVeBozukPng) {
  auto zip = hata_raporu::zip_uret(Form{"t"}, {}, an);
  ASSERT_TRUE(zip);
  fs::path p = yaz(*zip);
  arsiv_yardim::gecerli(p);
  json dizin = json::parse(test_yardim::calistir({"unzip", "-p", p.string(), "rapor.json"}).metin);
  EXPECT_EQ(dizin["parcalar"], json::array());
  EXPECT_EQ(dizin["onem"], "");

  auto bozuk = hata_raporu::zip_uret(Form{"t"}, {{"ekran", "ekran.png", "png", "kırık", 1}}, an);
  ASSERT_FALSE(bozuk);
  EXPECT_EQ(bozuk.error(), hata_raporu::EK_BOZUK);
}

// An entry name is a plain relative name: one that climbs out, starts at the root or hides a separator refuses
// the archive, and nothing is written.
TEST_F(Arsiv, DuzOlmayanParcaAdiReddedilir) {
  for (const std::string& ad : std::vector<std::string>{"../../../tmp/x.txt", "/etc/abs.txt", "a/../../b", "a//b", "./a", "a/", "a\\..\\b",
                               "a\nb", std::string("a\0b", 3), "\xff.txt"}) {
    auto z = hata_raporu::zip_uret(Form{"t"}, {{"x", ad, "metin", "veri", 4}}, an);
    ASSERT_FALSE(z) << ad;
    EXPECT_EQ(z.error().substr(0, z.error().find('\x1f')), hata_raporu::EK_ADI) << ad;
  }
  for (const std::string& ad : std::vector<std::string>{"a.txt", "loglar/olcum.log", "worksheetler/01-Çalışma_1.sql", "..a/b..", "a b/c"}) {
    auto z = hata_raporu::zip_uret(Form{"t"}, {{"x", ad, "metin", "veri", 4}}, an);
    ASSERT_TRUE(z) << ad << ": " << z.error();
    EXPECT_EQ(arsiv_yardim::zipfile_denetle(yaz(*z))["adlar"], json({"rapor.json", ad})) << ad;
  }
}

// A collected part goes into the archive as the collection gave it out (its text is not masked a second time);
// the same part edited on the way back, as a page could, is masked again.
TEST_F(Arsiv, ToplananMetinBirKezMaskelenir) {
  const Parca p = hata_raporu::metin_parca("baglam", "hata-baglami.txt", "password=hunter2 ok");
  ASSERT_EQ(p.icerik, "password=*** ok");
  Parca duzenli = p;
  duzenli.icerik += " token=abc";
  auto z = hata_raporu::zip_uret(Form{"t"}, {p, {"ws-1", "b.txt", "metin", duzenli.icerik, 1}}, an);
  ASSERT_TRUE(z) << z.error();
  fs::path f = yaz(*z);
  EXPECT_EQ(test_yardim::calistir({"unzip", "-p", f.string(), "hata-baglami.txt"}).metin, "password=*** ok");
  EXPECT_EQ(test_yardim::calistir({"unzip", "-p", f.string(), "b.txt"}).metin, "password=*** ok token=***");
}

TEST_F(Arsiv, JsonParcaArsivdeDeJsonKalir) {
  auto sistem = hata_raporu::json_parca("baglanti", "baglanti.json", {{"sifre", "x"}, {"ad", "y"}});
  auto zip = hata_raporu::zip_uret(Form{"t"}, {sistem}, an);
  ASSERT_TRUE(zip);
  fs::path p = yaz(*zip);
  json b = json::parse(test_yardim::calistir({"unzip", "-p", p.string(), "baglanti.json"}).metin);
  EXPECT_EQ(b, json({{"ad", "y"}, {"sifre", "***"}}));
}

TEST(Govde, AlanlarMaskelenirKesilirSiraliYazilir) {
  Form f;
  f.baslik = "  ORA-01017 for scott/tiger@db " + std::string(300, 'x');
  f.aciklama = "token=abc";
  f.e_posta = " a@b.c ";
  f.onem = "";
  std::string uzun;
  for (int i = 0; i < 10'005; ++i) uzun += "ğ";
  f.beklenen = uzun;
  json s = {{"surum", "1.2.3"}, {"platform", "linux"}, {"mimari", 5}, {"os_surum", std::string(130, 'D')}};
  json g = hata_raporu::govde(f, s, "ZIP");
  const std::string baslik = g["baslik"];
  EXPECT_TRUE(baslik.starts_with("ORA-01017 for scott/***@db xx")) << baslik;
  EXPECT_EQ(baslik.size(), 200u);
  EXPECT_EQ(g["aciklama"], "token=***");
  EXPECT_EQ(g["e_posta"], "a@b.c");
  EXPECT_EQ(g["onem"], "orta");
  EXPECT_EQ(g["beklenen"].get<std::string>().size(), 20'000u);  // 10,000 two-byte characters
  EXPECT_TRUE(g["mimari"].is_null());
  EXPECT_EQ(g["os_surum"].get<std::string>().size(), 120u);
  EXPECT_EQ(g["zip"], base64::kodla("ZIP"));
  // Compact, keys in alphabetical order.
  const std::string metin = g.dump();
  EXPECT_TRUE(metin.starts_with("{\"aciklama\":\"token=***\",\"adimlar\":\"\",\"baslik\":")) << metin.substr(0, 60);
}

TEST(Yanit, SunucuCevaplari) {
  struct Durum {
    long kod;
    const char* govde;
    std::optional<std::int64_t> no;
    const char* hata;
  };
  const Durum durumlar[] = {
      {200, R"({"id":4711})", 4711, ""},
      {201, R"({"id":1})", 1, ""},
      // A report number is a positive integer.
      {201, R"({"id":0})", std::nullopt, "hatarapor.hata.ulasilamadi"},
      {200, R"({"id":-5})", std::nullopt, "hatarapor.hata.ulasilamadi"},
      {200, R"({"id":"42"})", std::nullopt, "hatarapor.hata.ulasilamadi"},
      {200, R"({"id":1.5})", std::nullopt, "hatarapor.hata.ulasilamadi"},
      {200, R"({"id":18446744073709551615})", std::nullopt, "hatarapor.hata.ulasilamadi"},
      {200, "<html>ok</html>", std::nullopt, "hatarapor.hata.ulasilamadi"},
      {413, "", std::nullopt, "hatarapor.hata.cok-buyuk"},
      {429, R"({"hata":"x"})", std::nullopt, "hatarapor.hata.hiz-siniri"},
      {404, R"({"hata":"yok böyle yol"})", std::nullopt, "hatarapor.hata.reddedildi\x1fyok böyle yol"},
      {400, "<html><body>Bad</body></html>", std::nullopt, "hatarapor.hata.reddedildi\x1f?"},
      {502, R"({"id":1})", std::nullopt, "hatarapor.hata.ulasilamadi"},
      {302, "", std::nullopt, "hatarapor.hata.ulasilamadi"},
  };
  for (const auto& d : durumlar) {
    auto r = hata_raporu::yanit_coz(d.kod, d.govde);
    if (d.no) {
      ASSERT_TRUE(r) << d.kod << " " << d.govde << ": " << r.error();
      EXPECT_EQ(*r, *d.no);
    } else {
      ASSERT_FALSE(r) << d.kod << " " << d.govde;
      EXPECT_EQ(r.error(), d.hata) << d.kod << " " << d.govde;
    }
  }
}

TEST(OnerilenAd, SaatVeDakikaSifirla) {
  std::tm an{};
  an.tm_year = 2026 - 1900;
  an.tm_mon = 0;
  an.tm_mday = 7;
  an.tm_hour = 9;
  an.tm_min = 5;
  EXPECT_EQ(hata_raporu::onerilen_ad(an), "tallowbracken-hata-20260107-0905.zip");
}

// ---- the commands through the router ----

struct Komutlar : ::testing::Test {
  kabuk::sahte::SahteArka* arka = nullptr;
  std::shared_ptr<kabuk::sahte::SahteDiyaloglar> diyalog = std::make_shared<kabuk::sahte::SahteDiyaloglar>();
  std::unique_ptr<kabuk::Uygulama> u;
  GeciciDizin g;

  void SetUp() override {
    // A data folder of this test's own: ctest runs the cases as processes side by side, and the vendor address
    // is a file of that folder.
    test_yardim::veri_kokunu_ayarla(g.yol());
    auto a = std::make_unique<kabuk::sahte::SahteArka>();
    arka = a.get();
    kabuk::Kurucu k;
    k.komutlar(komut::yonlendirici(komut::program_govdeleri()));
    k.yonet<kabuk::Diyaloglar>(diyalog);
    kabuk::Yapilandirma y;
    y.urun_adi = "Tallowbracken";
    y.kimlik = test_yardim::KIMLIK;
    u = k.insa(std::move(y), std::move(a), {"tallowbracken"});
    ASSERT_TRUE(u->pencere_olustur({.etiket = "main"}).has_value());
    if (auto d = veri_dizini::veri_dizini(*u)) fs::remove(*d / "satici.json");
  }
  void TearDown() override {
    if (auto d = veri_dizini::veri_dizini(*u)) fs::remove(*d / "satici.json");
  }
  kabuk::Yanit gonder(const std::string& ad, const json& arg) {
    auto f = arka->komut_gonder("main", ad, arg.dump());
    return test_yardim::pompalayarak_bekle(*arka, f);
  }
};

TEST_F(Komutlar, ToplaKaydetVeEkranGoruntusu) {
  kabuk::Yanit t = gonder("hata_raporu_topla",
                          {{"girdi", {{"baglam", "x"}, {"worksheetler", {{{"baslik", "A"}, {"icerik", "select 1"}}}}}}});
  ASSERT_TRUE(t.basarili) << t.metin;
  json parcalar = json::parse(t.metin);
  ASSERT_GE(parcalar.size(), 3u);
  EXPECT_EQ(parcalar[0]["kimlik"], "sistem");
  EXPECT_EQ(parcalar[2]["ad"], "worksheetler/01-A.sql");

  // Saved where the dialog says, whole; a cancel writes nothing.
  fs::path hedef = g.yol() / "rapor.zip";
  diyalog->sec(hedef);
  kabuk::Yanit k = gonder("hata_raporu_kaydet", {{"form", {{"baslik", ""}}}, {"parcalar", parcalar}});
  ASSERT_TRUE(k.basarili) << k.metin;
  EXPECT_EQ(json::parse(k.metin), hedef.string());
  arsiv_yardim::gecerli(hedef);
  auto sorulan = diyalog->sorulanlar();
  ASSERT_EQ(sorulan.size(), 1u);
  EXPECT_TRUE(sorulan[0].onerilen_ad.starts_with("tallowbracken-hata-")) << sorulan[0].onerilen_ad;
  EXPECT_EQ(sorulan[0].filtreler, (std::vector<kabuk::DosyaFiltresi>{{"ZIP", {"zip"}}}));
  diyalog->iptal();
  k = gonder("hata_raporu_kaydet", {{"form", {{"baslik", ""}}}, {"parcalar", json::array()}});
  ASSERT_TRUE(k.basarili);
  EXPECT_EQ(k.metin, "null");

  // A write that fails (the chosen name is a folder with files in it) leaves nothing behind in that folder.
  fs::path klasor = g.yol() / "kayitlar";
  fs::create_directories(klasor / "r.zip");
  dosya_yaz(klasor / "r.zip" / "icinde", "x");
  diyalog->sec(klasor / "r.zip");
  k = gonder("hata_raporu_kaydet", {{"form", {{"baslik", ""}}}, {"parcalar", parcalar}});
  EXPECT_FALSE(k.basarili) << k.metin;
  std::vector<std::string> kalan;
  for (const auto& e : fs::directory_iterator(klasor)) kalan.push_back(e.path().filename().string());
  EXPECT_EQ(kalan, std::vector<std::string>{"r.zip"});

  // A part with a missing key is refused with the reader's text.
  kabuk::Yanit eksik = gonder("hata_raporu_kaydet", {{"form", {{"baslik", "t"}}}, {"parcalar", {{{"kimlik", "a"}}}}});
  ASSERT_FALSE(eksik.basarili);
  EXPECT_NE(eksik.metin.find("missing field `ad`"), std::string::npos) << eksik.metin;

  kabuk::Yanit e = gonder("ekran_goruntusu", json::object());
  EXPECT_FALSE(e.basarili);
  EXPECT_EQ(e.metin, "desteklenmiyor");
}

TEST_F(Komutlar, GonderBaslikZorunlu) {
  kabuk::Yanit y = gonder("hata_raporu_gonder", {{"form", {{"baslik", "  \t"}}}, {"parcalar", json::array()}});
  EXPECT_FALSE(y.basarili);
  EXPECT_EQ(y.metin, "hatarapor.hata.baslik-zorunlu");
}

// ---- the upload, against a local server ----

TEST(Gonderim, SunucununHerCevabi) {
  struct Durum {
    int kod;
    std::string govde;
    std::string beklenen;  // "#n" for a report number, else the error text
  };
  const std::vector<Durum> durumlar = {
      {200, R"({"id":815,"x":1})", "#815"},
      {413, "Payload Too Large", "hatarapor.hata.cok-buyuk"},
      {429, R"({"hata":"yavaş"})", "hatarapor.hata.hiz-siniri"},
      {404, R"({"hata":"bilinmeyen yol"})", "hatarapor.hata.reddedildi\x1f" "bilinmeyen yol"},
      {400, "<html><body>400 Bad Request</body></html>", "hatarapor.hata.reddedildi\x1f?"},
      {502, "<html>Bad Gateway</html>", "hatarapor.hata.ulasilamadi"},
      {200, "not json", "hatarapor.hata.ulasilamadi"},
  };
  for (const auto& d : durumlar) {
    yardim::HttpSunucu s([&](const yardim::HttpIstek&, yardim::HttpBaglanti& b) { b.cevap(d.kod, d.govde); });
    auto r = hata_raporu::gonder_ic("http://127.0.0.1:" + std::to_string(s.port()), json{{"baslik", "t"}});
    std::string sonuc = r ? "#" + std::to_string(*r) : r.error();
    EXPECT_EQ(sonuc, d.beklenen) << d.kod << " " << d.govde;
    auto i = s.istekler();
    ASSERT_EQ(i.size(), 1u);
    EXPECT_EQ(i[0].yontem, "POST");
    EXPECT_EQ(i[0].yol, "/api/hata/gonder");
    EXPECT_EQ(i[0].baslik("Content-Type"), "application/json");
    EXPECT_EQ(i[0].baslik("User-Agent"), std::string("Tallowbracken/") + TALBR_SURUM);
    EXPECT_EQ(i[0].govde, R"({"baslik":"t"})");
  }
  // Nobody listening.
  int port = 0;
  { yardim::HttpSunucu s([](const yardim::HttpIstek&, yardim::HttpBaglanti&) {}); port = s.port(); }
  auto r = hata_raporu::gonder_ic("http://127.0.0.1:" + std::to_string(port), json::object());
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), hata_raporu::ULASILAMADI);
}

// Redirects and receipts: the report number comes only from the answer to the POST itself, the report never goes
// to another origin, and a report number is a positive integer.
TEST(Gonderim, YonlendirmeVeMakbuz) {
  yardim::HttpSunucu baska([](const yardim::HttpIstek&, yardim::HttpBaglanti& b) { b.cevap(200, R"({"id":66})"); });
  struct Durum {
    const char* ad;
    int kod;
    std::string yer;      // the Location of the first answer; empty: the first answer is `govde`
    std::string govde;    // what a request that is not the first POST, or the first without a Location, gets
    std::string beklenen; // "#n" for a report number, else the error text
    std::size_t istek;    // requests the server saw
  };
  const std::string baska_koken = "http://127.0.0.1:" + std::to_string(baska.port());
  const std::vector<Durum> durumlar = {
      {"302 to a receipt page", 302, "/makbuz", R"({"id":77})", "hatarapor.hata.yonlendirildi\x1f" "302", 1},
      {"303 to a receipt page", 303, "/makbuz", R"({"id":77})", "hatarapor.hata.yonlendirildi\x1f" "303", 1},
      {"301 to the same path", 301, "/api/hata/gonder", R"({"id":77})", "hatarapor.hata.yonlendirildi\x1f" "301", 1},
      {"307 to another origin", 307, baska_koken + "/api/hata/gonder", "", "hatarapor.hata.baska-adres\x1f" + baska_koken, 1},
      {"302 to another origin", 302, baska_koken + "/x", "", "hatarapor.hata.baska-adres\x1f" + baska_koken, 1},
      {"307 to another scheme", 307, "https://127.0.0.1:1/api/hata/gonder", "", "hatarapor.hata.baska-adres\x1fhttps://127.0.0.1:1", 1},
      {"308 within the origin keeps the POST", 308, "/api/hata/v2/gonder", R"({"id":12})", "#12", 2},
      {"307 relative to the path", 307, "yeni", R"({"id":13})", "#13", 2},
      {"307 without end", 307, "/api/hata/gonder", "", "hatarapor.hata.ulasilamadi", 11},
      {"a negative receipt", 0, "", R"({"id":-5})", "hatarapor.hata.ulasilamadi", 1},
      {"a receipt of zero", 0, "", R"({"id":0})", "hatarapor.hata.ulasilamadi", 1},
      {"the least receipt", 0, "", R"({"id":1})", "#1", 1},
  };
  for (const auto& d : durumlar) {
    std::atomic<int> sayi{0};
    yardim::HttpSunucu s([&](const yardim::HttpIstek&, yardim::HttpBaglanti& b) {
      const int n = sayi++;
      if (d.yer.empty()) b.cevap(200, d.govde);
      else if (n == 0 || d.govde.empty()) b.cevap(d.kod, "", {{"Location", d.yer}});
      else b.cevap(200, d.govde);
    });
    auto r = hata_raporu::gonder_ic("http://127.0.0.1:" + std::to_string(s.port()), json{{"baslik", "t"}});
    EXPECT_EQ(r ? "#" + std::to_string(*r) : r.error(), d.beklenen) << d.ad;
    auto i = s.istekler();
    EXPECT_EQ(i.size(), d.istek) << d.ad;
    for (const auto& x : i) {
      EXPECT_EQ(x.yontem, "POST") << d.ad;
      EXPECT_EQ(x.govde, R"({"baslik":"t"})") << d.ad;
    }
    if (d.istek == 2) EXPECT_EQ(i[1].yol, d.yer.starts_with("/") ? d.yer : "/api/hata/" + d.yer) << d.ad;
  }
  EXPECT_TRUE(baska.istekler().empty()) << "the report reached another origin";
}

TEST(Gonderim, YonlendirmeAdresi) {
  const std::string b = "http://127.0.0.1:8080/api/hata/gonder?x=1";
  EXPECT_EQ(hata_raporu::yonlendirme_adresi(b, "/a"), "http://127.0.0.1:8080/a");
  EXPECT_EQ(hata_raporu::yonlendirme_adresi(b, "v2"), "http://127.0.0.1:8080/api/hata/v2");
  EXPECT_EQ(hata_raporu::yonlendirme_adresi(b, "//evil.example/x"), "http://evil.example/x");
  EXPECT_EQ(hata_raporu::yonlendirme_adresi(b, "HTTPS://evil.example/x"), "HTTPS://evil.example/x");
  EXPECT_EQ(hata_raporu::yonlendirme_adresi("https://h.example", "x"), "https://h.example:443/x");
}

// The planted-secret walk: every secret form planted as an attacker would, in every place a report draws from
// (worksheets, messages, context, script errors, UI state, the connection, the form, the timing log and the sidecar
// log) and in the history. None of the secrets may be left in the saved archive, the upload's body, the history
// database or either log.
TEST_F(Komutlar, GizliBilgiYuruyusu) {
  // Each form with the one secret that must go.
  const std::vector<std::pair<std::string, std::string>> bicimler = {
      {"declare v_pwd varchar2(30) := 'Sir01aQ'; begin null; end;", "Sir01aQ"},
      {"sqlplus sys/Sir02bQ as sysdba", "Sir02bQ"},
      {R"({"pass":"Sir03cQ"})", "Sir03cQ"},
      {R"({"auth":"Sir04dQ"})", "Sir04dQ"},
      {R"({"erisimJetonu":"Sir05eQ"})", "Sir05eQ"},
      {"begin execute immediate 'begin p(password => ''Sir06fQ''); end;'; end;", "Sir06fQ"},
      {R"(conn sys/"Sir07 gQ"@db)", "Sir07 gQ"},
      {"-----BEGIN PRIVATE KEY-----\nSir08hQMIIEvQIBADANBgkqhkiG9w0BAQEFAASC\n-----END PRIVATE KEY-----", "Sir08hQ"},
      {"PWD=Sir09iQ", "Sir09iQ"},
      {"Authorization: Bearer Sir10jQabcdef", "Sir10jQ"},
      {"X-Tallowbracken-Magaza: Sir11kQ0123456789abcdef0123456", "Sir11kQ"},
      {"password=Sir12lQ", "Sir12lQ"},
      {R"(begin execute immediate 'alter user x identified by "Sir13mQ'; end;)", "Sir13mQ"},
      {R"(ALTER USER hr IDENTIFIED BY "Sir14nQ")", "Sir14nQ"},
      {"CONNECT system/Sir15oQ", "Sir15oQ"},
      {"git clone https://ali:Sir16pQ@git.example.com/r.git", "Sir16pQ"},
      {"token ghp_Sir17qQabcdefgh1234", "Sir17qQ"},
      {"Driver={Oracle};UID=hr;PWD=Sir18rQ;", "Sir18rQ"},
      {"X-Api-Key: Sir19sQ", "Sir19sQ"},
  };
  std::string hepsi;
  json mesajlar = json::array(), worksheetler = json::array(), liste = json::array();
  for (const auto& [b, sir] : bicimler) {
    hepsi += b + "\n";
    mesajlar.push_back(b);
    liste.push_back(b);
    worksheetler.push_back({{"baslik", "W"}, {"icerik", b}, {"baglanti", "HR"}});
  }

  // The logs and the history, written through their own writers.
  auto log = kabuk::uygulama_log_dizini(u->yapilandirma().kimlik);
  ASSERT_TRUE(log);
  ASSERT_TRUE(sidecar::log_dizini_ayarla(*log));
  for (const auto& [b, sir] : bicimler) {
    olcum::kaydet_ms(*u, "ws_calistir", 1.5, b);
    sidecar::stderr_kaydet(b);
    gecmis::ekle_durumlu(*u, "HR", b, "hata", b, 2.0);
  }

  const json girdi = {
      {"worksheetler", worksheetler},
      {"mesajlar", mesajlar},
      {"baglam", hepsi},
      {"js_hatalari", liste},
      {"baglanti", {{"ad", "HR"}, {"kullanici", "hr"}, {"pass", "Sir03cQ"}, {"auth", "Sir04dQ"},
                    {"erisimJetonu", "Sir05eQ"}, {"ayar", {{"sifre", {"Sir09iQ", "Sir12lQ"}}}}}},
      {"arayuz", {{"not", hepsi}, {"liste", liste}, {"ic", {{"erisimJetonu", "Sir05eQ"}, {"x", {{"auth", "Sir04dQ"}}}}}}},
  };
  kabuk::Yanit t = gonder("hata_raporu_topla", {{"girdi", girdi}});
  ASSERT_TRUE(t.basarili) << t.metin;
  const json parcalar = json::parse(t.metin);
  std::set<std::string> kimlik;
  for (const auto& p : parcalar) kimlik.insert(p["kimlik"].get<std::string>());
  for (const char* k : {"sistem", "baglanti", "baglam", "ws-1", "ws-19", "mesajlar", "js-hatalari", "arayuz",
                        "olcum-log", "sidecar-log"})
    EXPECT_TRUE(kimlik.contains(k)) << k;

  const json form = {{"baslik", "Walk password=Sir12lQ"}, {"aciklama", hepsi}, {"adimlar", hepsi},
                     {"beklenen", hepsi}, {"gerceklesen", hepsi}, {"onem", "yuksek"}, {"e_posta", "a@b.c"}};
  const fs::path zip = g.yol() / "yuruyus.zip";
  diyalog->sec(zip);
  kabuk::Yanit k = gonder("hata_raporu_kaydet", {{"form", form}, {"parcalar", parcalar}});
  ASSERT_TRUE(k.basarili) << k.metin;
  const std::string arsiv = test_yardim::calistir({"unzip", "-p", zip.string()}).metin;
  ASSERT_NE(arsiv.find("ws_calistir"), std::string::npos) << "the timing log is in the archive";
  auto f = hata_raporu::form_oku(form);
  ASSERT_TRUE(f);
  auto z = hata_raporu::zip_uret(*f, {});
  ASSERT_TRUE(z);
  const std::string govde = hata_raporu::govde(*f, hata_raporu::sistem_bilgisi(), "").dump();

  std::string gecmis_db;
  auto veri = veri_dizini::veri_dizini(*u);
  ASSERT_TRUE(veri);
  for (const auto& e : fs::directory_iterator(*veri))
    if (e.path().filename().string().starts_with(gecmis::DOSYA_ADI)) gecmis_db += dosya_oku(e.path());
  ASSERT_FALSE(gecmis_db.empty());
  const std::string olcum_log = dosya_oku(*log / "olcum.log"), sidecar_log = dosya_oku(*log / "sidecar.log");
  EXPECT_NE(sidecar_log.find("Authorization: Bearer ***"), std::string::npos);

  std::size_t kalan = 0;
  for (const auto& [yer, metin] : std::vector<std::pair<std::string, const std::string*>>{
           {"archive", &arsiv}, {"upload body", &govde}, {"history", &gecmis_db}, {"timing log", &olcum_log},
           {"sidecar log", &sidecar_log}})
    for (const auto& [b, sir] : bicimler)
      if (metin->find(sir) != std::string::npos) {
        ++kalan;
        ADD_FAILURE() << sir << " left in the " << yer << " (planted as: " << b << ")";
      }
  EXPECT_EQ(kalan, 0u);
}

struct Yukleme : Komutlar {
  std::unique_ptr<yardim::HttpSunucu> sunucu;
  std::atomic<int> kod{200};
  void SetUp() override {
    Komutlar::SetUp();
    sunucu = std::make_unique<yardim::HttpSunucu>([this](const yardim::HttpIstek&, yardim::HttpBaglanti& b) {
      b.cevap(kod.load(), kod.load() == 200 ? R"({"id":9001})" : "{}");
    });
    auto d = veri_dizini::veri_dizini(*u);
    ASSERT_TRUE(d) << d.error();
    fs::create_directories(*d);
    dosya_yaz(*d / "satici.json", json{{"taban_adres", "http://127.0.0.1:" + std::to_string(sunucu->port())}}.dump());
  }
  // A screenshot part whose archive comes out exactly `hedef` bytes long.
  json tam_boyutlu(std::uint64_t hedef) {
    std::mt19937 r(7);
    std::string rastgele(hedef, '\0');
    for (auto& c : rastgele) c = static_cast<char>(r());
    std::size_t n = hedef - 600;
    for (int i = 0; i < 40; ++i) {
      std::string png = "\x89PNG" + rastgele.substr(0, n);
      Parca p{"ekran", "ekran.png", "png", base64::kodla(png), png.size()};
      auto z = hata_raporu::zip_uret(Form{"t"}, {p});
      if (!z) return json();
      if (z->size() == hedef) return json::array({hata_raporu::parca_json(p)});
      n = static_cast<std::size_t>(static_cast<std::int64_t>(n) + static_cast<std::int64_t>(hedef) -
                                   static_cast<std::int64_t>(z->size()));
    }
    return json();
  }
};

TEST_F(Yukleme, RaporNumarasiVeBaslikMaskeli) {
  const json form = {{"baslik", "  ORA-01017 logging in as scott/tiger@prod"}, {"onem", "yuksek"}};
  const json parcalar = json::array({hata_raporu::parca_json(hata_raporu::metin_parca("baglam", "hata-baglami.txt", "x"))});
  kabuk::Yanit y = gonder("hata_raporu_gonder", {{"form", form}, {"parcalar", parcalar}});
  ASSERT_TRUE(y.basarili) << y.metin;
  json c = json::parse(y.metin);
  EXPECT_EQ(c["id"], 9001);
  EXPECT_GT(c["boyut"].get<std::uint64_t>(), 100u);
  auto i = sunucu->istekler();
  ASSERT_EQ(i.size(), 1u);
  ASSERT_TRUE(json::accept(i[0].govde)) << "the body as the server got it is not JSON";
  json g = json::parse(i[0].govde);
  EXPECT_EQ(g["baslik"], "ORA-01017 logging in as scott/***@prod");
  EXPECT_EQ(g["onem"], "yuksek");
  EXPECT_EQ(g["platform"], "linux");
  EXPECT_EQ(base64::coz(g["zip"].get<std::string>())->size(), c["boyut"].get<std::uint64_t>());
  // The report number reaches the timing log.
  auto log = kabuk::uygulama_log_dizini(u->yapilandirma().kimlik);
  ASSERT_TRUE(log);
  std::string satirlar = dosya_oku(*log / "olcum.log");
  EXPECT_NE(satirlar.find("hata_raporu_gonder"), std::string::npos) << satirlar;
  EXPECT_NE(satirlar.find(fmt::format("#9001 {} bayt", c["boyut"].get<std::uint64_t>())), std::string::npos);

  kod = 429;
  y = gonder("hata_raporu_gonder", {{"form", form}, {"parcalar", parcalar}});
  EXPECT_FALSE(y.basarili);
  EXPECT_EQ(y.metin, "hatarapor.hata.hiz-siniri");
}

TEST_F(Yukleme, OnMiBGiderBirBaytFazlasiIstektenOnceReddedilir) {
  json tam = tam_boyutlu(hata_raporu::GONDERME_SINIRI);
  ASSERT_TRUE(tam.is_array()) << "no part gives an archive of exactly 10 MiB";
  kabuk::Yanit y = gonder("hata_raporu_gonder", {{"form", {{"baslik", "t"}}}, {"parcalar", tam}});
  ASSERT_TRUE(y.basarili) << y.metin;
  EXPECT_EQ(json::parse(y.metin)["boyut"], hata_raporu::GONDERME_SINIRI);
  EXPECT_EQ(sunucu->istekler().size(), 1u);

  json fazla = tam_boyutlu(hata_raporu::GONDERME_SINIRI + 1);
  ASSERT_TRUE(fazla.is_array());
  y = gonder("hata_raporu_gonder", {{"form", {{"baslik", "t"}}}, {"parcalar", fazla}});
  EXPECT_FALSE(y.basarili);
  EXPECT_EQ(y.metin, "hatarapor.hata.cok-buyuk");
  EXPECT_EQ(sunucu->istekler().size(), 1u);
}

TEST_F(Komutlar, AdresiAyarlanmamisServisAcikcaSoyler) {
  kabuk::Yanit y = gonder("hata_raporu_gonder", {{"form", {{"baslik", "t"}}}, {"parcalar", json::array()}});
  EXPECT_FALSE(y.basarili);
  EXPECT_NE(y.metin.find("not configured"), std::string::npos) << y.metin;
}

}  // namespace
