/*
 * Checks the command table's rows and the path of a call through the router: the name is matched,
 * the arguments are decoded, the body runs on its thread and the answer text goes back. The table
 * tests need no application. Most router tests register lambdas as bodies in a Kayit, build an
 * application on the fake back end around it, then send commands as JSON text and compare the
 * Yanit that arrives through a future. GUI-thread work sent from another thread waits until the
 * test pumps the back end, so waiting goes through bekle rather than a bare get. Tests that bring
 * their own bodies register them before the application is built.
 */
#include "ortak/dizinler.h"
#include "komut/komut_yonlendirici.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "kabuk/sahte/sahte.h"
#include "komut/komut_tablosu.h"
#include "ortak/dil.h"
#include "uygulama/yetki.h"
#include "yardim/uretilen.h"

namespace {

using namespace std::chrono_literals;
using komut::Cagri;
using komut::json;
using komut::Kayit;
using kabuk::Yanit;

// Waits for an answer, running the GUI-thread work queued meanwhile.
Yanit bekle(kabuk::sahte::SahteArka& arka, std::future<Yanit>& f) {
  // The wait comes before the pump in each round, so an answer that is already there returns
  // without running queued work. An answer that never comes costs 2500 rounds of 2 ms, about five
  // seconds plus the pumped work.
  for (int i = 0; i < 2500 && f.wait_for(2ms) != std::future_status::ready; ++i) arka.pompala();
  EXPECT_EQ(f.wait_for(0ms), std::future_status::ready) << "no answer";
  // get() would block forever on an unanswered future, so a timeout yields a failed Yanit and the
  // caller's own comparisons report it.
  return f.wait_for(0ms) == std::future_status::ready ? f.get() : Yanit{false, "no answer"};
}

// An application on the fake back end whose program commands go to `kayit`.
struct Ortam {
  // Not owned: it points at the back end that was moved into the application, so it must not be
  // used after u is gone.
  kabuk::sahte::SahteArka* arka = nullptr;
  std::unique_ptr<kabuk::Uygulama> u;

  // The raw pointer is taken before the unique_ptr is moved into insa, because a is empty
  // afterwards. The checks here are EXPECT and not ASSERT, since a fatal assertion returns from
  // its function and cannot be used in a constructor.
  explicit Ortam(std::shared_ptr<const Kayit> kayit) {
    auto a = std::make_unique<kabuk::sahte::SahteArka>();
    arka = a.get();
    kabuk::Kurucu k;
    k.komutlar(komut::yonlendirici(std::move(kayit)));
    kabuk::Yapilandirma y;
    y.urun_adi = "Tallowbracken";
    u = k.insa(std::move(y), std::move(a), {"tallowbracken"});
    // gonder sends from "main" unless told otherwise, so that window is opened here.
    EXPECT_TRUE(u->pencere_olustur({.etiket = "main"}).has_value());
  }

  // Sends and then pumps until the answer is in. Tests about timing or thread order call
  // arka->komut_gonder themselves, because this would hide whether a command was answered before
  // any pumping.
  Yanit gonder(std::string ad, std::string arg = "{}", std::string pencere = "main") {
    auto f = arka->komut_gonder(std::move(pencere), std::move(ad), std::move(arg));
    return bitir(f);
  }
  Yanit bitir(std::future<Yanit>& f) { return bekle(*arka, f); }
};

// A new Kayit for each caller, over the program's table but without bodies, so what one test
// registers does not reach another.
std::shared_ptr<Kayit> program_tablosunda() { return std::make_shared<Kayit>(komut::komut_tablosu()); }

// Polls without pumping, so it tells whether the answer came without further GUI-thread work.
bool hazir(std::future<Yanit>& f) { return f.wait_for(0ms) == std::future_status::ready; }

// ---- the table -------------------------------------------------------------------------------------------------

TEST(KomutTablosu, SayilarUzunluklarVeAltSistemler) {
  // A new row changes several numbers here together: the total, the count for its thread and the
  // count for its subsystem, and also the shortest or longest length if its name sets a new limit.
  const auto& t = komut::komut_tablosu();
  ASSERT_EQ(t.komutlar().size(), 227u);
  std::size_t gui = 0;
  std::map<int, int> alt;
  for (const auto& k : t.komutlar()) {
    // The comparison adds 1 for a GUI-thread row and 0 for another.
    gui += k.calisir == komut::Calisir::Gui;
    ++alt[k.alt_sistem];
    EXPECT_GE(k.ad.size(), 6u) << k.ad;
    EXPECT_LE(k.ad.size(), 29u) << k.ad;
    // Compares addresses: bul must return the row inside the table, not a copy. Two rows of one
    // name would fail too, as one lookup cannot return both.
    EXPECT_EQ(t.bul(k.ad), &k);
  }
  // The monitoring store's reads and its clear run on the pool: a 6-hour window, or the counts of a week's
  // store, cost more than a frame.
  EXPECT_EQ(gui, 53u);
  EXPECT_EQ(t.komutlar().size() - gui, 174u);
  // Subsystem number to row count. The counts add up to the 227 rows, and comparing whole maps
  // also catches a row under a number not listed, such as 2 or 7.
  std::map<int, int> beklenen{{1, 17}, {3, 9}, {4, 22}, {5, 13}, {6, 12}, {8, 26},
                              {9, 40}, {10, 32}, {11, 19}, {12, 17}, {13, 20}};
  EXPECT_EQ(alt, beklenen);
  // The length limits the table reports must match the real extremes, which the loop above holds
  // between 6 and 29.
  EXPECT_EQ(t.en_kisa(), 6u);
  EXPECT_EQ(t.en_uzun(), 29u);
}

TEST(KomutTablosu, OrnekSatirlarVeRouterinVerdikleri) {
  const auto& t = komut::komut_tablosu();
  struct Durum {
    const char* ad;
    std::vector<std::string> turler;  // "key:type" in reading order
    komut::Calisir calisir;
  };
  // In the type notation a trailing ? marks an optional key, [t] a list of t and {t} an object
  // whose member values are t. A name with :: is a record type that needs a reader of its own.
  const Durum durumlar[] = {
      {"ws_calistir",
       {"baglanti:text", "ws:int", "sql:text", "degiskenler:json", "maxSatir:int?", "ilk:int?", "tampon:int?",
        "onayli:bool?"},
       komut::Calisir::Runtime},
      {"derleme_ayarla", {"uyarilar:text", "optimizasyon:int", "plscope:text", "debugBilgisi:bool?"},
       komut::Calisir::Gui},
      {"baglanti_kaydet", {"tanim:baglantilar::BaglantiTanim", "sifre:text?", "eskiAd:text?"}, komut::Calisir::Gui},
      {"debug_geri_derle", {"baglanti:text", "birimler:[debug::DerlemeBirimi]"}, komut::Calisir::Runtime},
      {"eklenti_model_indir", {"id:text", "url:text", "dosyaAdi:text", "basliklar:{text}?"}, komut::Calisir::Runtime},
      {"indeks_olustur", {"seed:uint", "obje:uint", "kaynakliPaket:uint"}, komut::Calisir::Runtime},
      {"olcum_kaydet", {"olay:text", "sureMs:real", "detay:text"}, komut::Calisir::Gui},
      {"toplu_derle", {"baglanti:text", "objeler:[json]"}, komut::Calisir::Runtime},
      {"ekran_goruntusu", {}, komut::Calisir::Runtime},
  };
  for (const auto& d : durumlar) {
    const komut::Komut* k = t.bul(d.ad);
    ASSERT_NE(k, nullptr) << d.ad;
    // Rebuilt as key:type in the row's order. The order matters because arguments are read in it,
    // and the first unreadable one decides the error text.
    std::vector<std::string> turler;
    for (const auto& a : k->argumanlar) turler.push_back(a.anahtar + ":" + komut::tur_yazisi(a));
    EXPECT_EQ(turler, d.turler) << d.ad;
    EXPECT_EQ(k->calisir, d.calisir) << d.ad;
  }
  // Values the router supplies, not the page.
  std::map<std::string, std::vector<std::string>> durumlu;
  std::vector<std::string> pencereli;
  for (const auto& k : t.komutlar()) {
    // Only rows that declare state are collected, so the comparison below also proves that the
    // remaining rows declare none.
    if (!k.durumlar.empty()) durumlu[k.ad] = k.durumlar;
    if (k.pencere) pencereli.push_back(k.ad);
  }
  std::map<std::string, std::vector<std::string>> beklenen{
      {"agac_ara", {"Indeks"}},
      {"palet_ara", {"Indeks", "Palet"}},
      {"dba_tablespace", {"Indeks"}},
      {"bekleyen_dosyalari_al", {"dosya::BekleyenDosyalar"}},
      {"eklenti_baslat", {"eklentiler::EklentilerDurum"}},
      {"eklenti_cagri", {"eklentiler::EklentilerDurum"}},
      {"eklenti_durdur", {"eklentiler::EklentilerDurum"}},
      {"eklenti_kaldir", {"eklentiler::EklentilerDurum"}},
      {"eklenti_listele", {"eklentiler::EklentilerDurum"}}};
  EXPECT_EQ(durumlu, beklenen);
  // This is a vector, so the two names must also stand in this order in the table.
  EXPECT_EQ(pencereli, (std::vector<std::string>{"ek_pencere_baslangic", "ekran_goruntusu"}));
}

TEST(KomutTablosu, BozukSatirlarReddedilir) {
  using komut::Satir;
  // Rows that must make Tablo::olustur return an error instead of a table. In the nested list,
  // taking one pair of brackets off [[text]] leaves [text], which is not an element type, and the
  // message names that remainder.
  struct Durum {
    std::vector<Satir> satirlar;
    const char* hata;
  };
  const auto G = komut::Calisir::Gui;
  const Durum durumlar[] = {
      {{{"iki_kez", G, 1, "", "", false}, {"iki_kez", G, 1, "", "", false}}, "command table: iki_kez twice"},
      {{{"tur_yok", G, 1, "a:text b", "", false}}, "command table row tur_yok: `b` has no type"},
      {{{"bilinmez", G, 1, "a:string", "", false}}, "command table row bilinmez: unknown type `string`"},
      {{{"ic_ice", G, 1, "a:[[text]]", "", false}}, "command table row ic_ice: unknown type `[text]`"},
      {{{"anahtar2", G, 1, "a:text a:int", "", false}}, "command table row anahtar2: key a twice"},
  };
  for (const auto& d : durumlar) {
    auto r = komut::Tablo::olustur(d.satirlar);
    ASSERT_FALSE(r.has_value()) << d.hata;
    EXPECT_EQ(r.error(), d.hata);
  }
}

// The front end's list is generated from the same rows; this keeps the checked-in file in step with them.
TEST(KomutTablosu, OnYuzListesiTablodanUretilmis) {
  const std::string yol = "ui/src/kabuk/komut-tablosu.ts";
  // The module is built from the command table, the shell's own table and the answer to whether
  // the window "main" may call a command. A change to any of these inputs can therefore call for a
  // regenerated file.
  std::string uretilen = komut::ts_modulu(komut::komut_tablosu(), yetki::kabuk_tablosu(),
                                          [](const komut::Komut& k) { return yetki::izinli_mi(k.ad, "main"); });
  // Compared inside EXPECT_TRUE so that a mismatch prints the short hint and not two whole files,
  // as EXPECT_EQ would.
  EXPECT_TRUE(test_yardim::uretilen_dosya(yol, uretilen) == uretilen)
      << yol << " differs from the command table; rewrite it with TALBR_KOMUT_TABLOSU_YAZ=1 and this test";
  // Comments read as written: an apostrophe stays one.
  EXPECT_NE(uretilen.find("// The program's own commands, by name"), std::string::npos);
  // If apostrophes were turned into double quotes, "program's own" would read program"s own and
  // contain this sequence.
  EXPECT_EQ(uretilen.find("\"s "), std::string::npos);
  // Every command of the table is in the file, by name and keys.
  for (const auto& k : komut::komut_tablosu().komutlar()) {
    // The line break, indent and opening brace tie the match to the command's own entry, so a
    // longer name or a mention in a comment does not count.
    EXPECT_NE(uretilen.find("\n  " + k.ad + ": {\n"), std::string::npos) << k.ad;
    for (const auto& a : k.argumanlar)
      EXPECT_NE(uretilen.find("anahtar: \"" + a.anahtar + "\""), std::string::npos) << k.ad << " " << a.anahtar;
  }
}

TEST(KomutTablosu, ProgramGovdeleriKablolanir) {
  // A wiring fault (a name outside the table, a second body) would throw here.
  const auto& k = komut::program_govdeleri();
  ASSERT_NE(k, nullptr);
  // An empty list means that no record type the table declares is left without a reader to decode
  // it.
  EXPECT_EQ(k->eksik_okuyucular(), std::vector<std::string>{});
}

TEST(KomutTablosu, KablolamaHatalari) {
  // A local Kayit, so the body added for dil_ayarla does not touch the program's own wiring.
  Kayit k(komut::komut_tablosu());
  // Wiring mistakes throw when the body is registered, not when the command is called: first a
  // name the table lacks, then a second body for a name that already has one.
  EXPECT_THROW(k.govde("yok_boyle_komut", [](Cagri&) {}), std::logic_error);
  k.govde("dil_ayarla", [](Cagri&) {});
  EXPECT_THROW(k.govde("dil_ayarla", [](Cagri&) {}), std::logic_error);
}

// ---- matching and argument texts -------------------------------------------------------------------------------

TEST(KomutYonlendirici, HataMetinleriVeGovdeCalismaz) {
  auto kayit = program_tablosunda();
  // Atomic because runtime bodies count from another thread. It is declared before the
  // application, so it outlives the bodies that hold a reference to it.
  std::atomic<int> calisti{0};
  for (const char* ad : {"ws_calistir", "ws_iptal", "ws_commit", "dil_ayarla", "db_ping"})
    kayit->govde(ad, [&](Cagri&) { ++calisti; });
  Ortam o(kayit);

  struct Durum {
    const char* ad;
    const char* arg;
    const char* metin;
  };
  // A null metin marks a call that must succeed. The unknown names cover a wrong case, a trailing
  // space, ws_ip with 5 characters (below the table's shortest, 6) and a 29-character name that
  // fits the longest length but matches no row.
  const Durum durumlar[] = {
      {"ws_calistir", R"({"baglanti":"b","sql":"select 1 from dual","degiskenler":{}})",
       "command ws_calistir missing required key ws"},
      {"ws_iptal", R"({"baglanti":"b","ws":"3"})",
       "invalid args `ws` for command `ws_iptal`: invalid type: string \"3\", expected a signed 64-bit integer"},
      // The first key that cannot be read ends the call, in the table's order.
      {"ws_iptal", R"({"ws":1.5})", "command ws_iptal missing required key baglanti"},
      {"ws_commit", R"({"baglanti":null,"ws":1})",
       "invalid args `baglanti` for command `ws_commit`: invalid type: null, expected a string"},
      {"Ws_calistir", "{}", "Command Ws_calistir not found"},
      {"ws_calistir ", "{}", "Command ws_calistir  not found"},
      {"WS_IPTAL", "{}", "Command WS_IPTAL not found"},
      {"ws_ip", "{}", "Command ws_ip not found"},
      {"", "{}", "Command  not found"},
      {"git_dosya_yeniden_adlandir_x", "{}", "Command git_dosya_yeniden_adlandir_x not found"},
      {"git_dosya_yeniden_adlandirxxx", "{}", "Command git_dosya_yeniden_adlandirxxx not found"},
      {"ws_commit", R"({"baglanti":"b","ws":2})", nullptr},
  };
  for (const auto& d : durumlar) {
    Yanit y = o.gonder(d.ad, d.arg);
    if (!d.metin) {
      EXPECT_TRUE(y.basarili) << d.ad << ": " << y.metin;
      continue;
    }
    EXPECT_FALSE(y.basarili) << d.ad;
    EXPECT_EQ(y.metin, d.metin) << d.ad << " " << d.arg;
  }
  // Of the twelve calls only the last one reaches a body. The refused ones must leave the counter
  // alone.
  EXPECT_EQ(calisti.load(), 1);

  // A bytes payload names the first key; a command without keys does not care.
  auto hf = o.arka->ham_komut_gonder("main", "ws_iptal", "\x01\x02");
  // The body of ws_iptal must not run here, which the final count of 2 confirms: one from the loop
  // and one from db_ping.
  Yanit y = o.bitir(hf);
  EXPECT_EQ(y.metin, "command ws_iptal expected a value for key baglanti but the IPC call used a bytes payload");
  auto f = o.arka->ham_komut_gonder("main", "db_ping", "\x01");
  EXPECT_TRUE(o.bitir(f).basarili);
  EXPECT_EQ(calisti.load(), 2);
}

TEST(KomutYonlendirici, SecimliAnahtarlarVeFazlaUyeler) {
  auto kayit = program_tablosunda();
  // Echoes what it decoded, with "yok" standing for an optional key that has no value, so one
  // comparison covers the whole call.
  kayit->govde("ws_calistir", [](Cagri& c) {
    json j;
    j["baglanti"] = c.al<std::string>("baglanti");
    j["ws"] = c.al<std::int64_t>("ws");
    j["degiskenler"] = c.al<json>("degiskenler");
    for (const char* k : {"maxSatir", "ilk", "tampon"}) {
      // An absent key and an explicit null both give an empty optional, while 0 and false remain
      // real values. In the second row ilk stays 0, but maxSatir, sent as null, becomes "yok".
      auto v = c.secimli<std::int64_t>(k);
      j[k] = v ? json(*v) : json("yok");
    }
    auto onayli = c.secimli<bool>("onayli");
    j["onayli"] = onayli ? json(*onayli) : json("yok");
    return j;
  });
  Ortam o(kayit);
  struct Durum {
    const char* arg;
    const char* sonuc;
  };
  // A required json key accepts null as its value, unlike a text key. Extra members are ignored,
  // and keys are matched by case: "WS":"x" neither replaces ws nor causes an error. The last row
  // carries the lowest signed 64-bit integer through unchanged.
  const Durum durumlar[] = {
      {R"({"baglanti":"HR","ws":7,"sql":"x","degiskenler":[1]})",
       R"({"baglanti":"HR","degiskenler":[1],"ilk":"yok","maxSatir":"yok","onayli":"yok","tampon":"yok","ws":7})"},
      {R"({"baglanti":"HR","ws":7,"sql":"x","degiskenler":null,"maxSatir":null,"ilk":0,"tampon":null,"onayli":false,
           "fazla":{"a":1},"WS":"x"})",
       R"({"baglanti":"HR","degiskenler":null,"ilk":0,"maxSatir":"yok","onayli":false,"tampon":"yok","ws":7})"},
      {R"({"baglanti":"HR","ws":-9223372036854775808,"sql":"","degiskenler":{},"maxSatir":5000})",
       R"({"baglanti":"HR","degiskenler":{},"ilk":"yok","maxSatir":5000,"onayli":"yok","tampon":"yok","ws":-9223372036854775808})"},
  };
  for (const auto& d : durumlar) {
    Yanit y = o.gonder("ws_calistir", d.arg);
    EXPECT_TRUE(y.basarili) << y.metin;
    // Parsed on both sides, so spacing and member order do not matter.
    EXPECT_EQ(json::parse(y.metin), json::parse(d.sonuc));
  }
}

// Each declared type against values that fit and values that do not, on a table of its own.
TEST(KomutYonlendirici, TurlerinCozulmesi) {
  using komut::Satir;
  const auto R = komut::Calisir::Runtime;
  static const std::vector<Satir> satirlar = {
      {"tam_al", R, 1, "v:int", "", false},          {"dogal_al", R, 1, "v:uint", "", false},
      {"gercel_al", R, 1, "v:real", "", false},      {"mantik_al", R, 1, "v:bool", "", false},
      {"metin_al", R, 1, "v:text", "", false},       {"liste_al", R, 1, "v:[text]", "", false},
      {"nesne_al", R, 1, "v:{text}", "", false},     {"json_al", R, 1, "v:json", "", false},
      {"kayit_al", R, 1, "v:test::Nokta", "", false}, {"kayitlar_al", R, 1, "v:[test::Nokta]", "", false},
  };
  static const komut::Tablo tablo = *komut::Tablo::olustur(satirlar);
  struct Nokta {
    std::int64_t x;
  };
  auto kayit = std::make_shared<Kayit>(tablo);
  // Runs only once the value is known to be an object: [1] is refused with "expected an object
  // (test::Nokta)" before this reader could say that x is missing. For a list it runs per element,
  // and its message gets the prefix "element 1: " with a zero-based index.
  kayit->okuyucu<Nokta>("test::Nokta", [](const json& j) -> Sonuc<Nokta> {
    if (!j.contains("x") || !j["x"].is_number_integer()) return hata("member x is missing");
    return Nokta{j["x"].get<std::int64_t>()};
  });
  kayit->govde("tam_al", [](Cagri& c) { return c.al<std::int64_t>("v"); });
  kayit->govde("dogal_al", [](Cagri& c) { return c.al<std::uint64_t>("v"); });
  kayit->govde("gercel_al", [](Cagri& c) { return c.al<double>("v"); });
  kayit->govde("mantik_al", [](Cagri& c) { return c.al<bool>("v"); });
  kayit->govde("metin_al", [](Cagri& c) { return c.al<std::string>("v"); });
  kayit->govde("liste_al", [](Cagri& c) { return c.al<std::vector<std::string>>("v").size(); });
  kayit->govde("nesne_al", [](Cagri& c) { return c.al<std::map<std::string, std::string>>("v"); });
  kayit->govde("json_al", [](Cagri& c) { return c.al<json>("v"); });
  kayit->govde("kayit_al", [](Cagri& c) { return c.al<Nokta>("v").x; });
  // back() needs a non-empty list, so a row for this command must send at least one element if it
  // is to succeed.
  kayit->govde("kayitlar_al", [](Cagri& c) { return c.al<std::vector<Nokta>>("v").back().x; });
  Ortam o(kayit);

  struct Durum {
    const char* ad;
    const char* deger;
    const char* sonuc;  // the answer's text, or the decoder's message after "invalid args ...: "
    bool basarili;
  };
  // The numbers sit on the limits: 9223372036854775807 fits a signed integer and one more is an
  // invalid value, not an invalid type. A whole number is accepted as real and comes back as 2.0,
  // but a quoted number is not converted, nor is 0 taken as a boolean.
  const Durum durumlar[] = {
      {"tam_al", "-5", "-5", true},
      {"tam_al", "9223372036854775807", "9223372036854775807", true},
      {"tam_al", "9223372036854775808", "invalid value: integer `9223372036854775808`, expected a signed 64-bit integer", false},
      {"tam_al", "1.5", "invalid type: floating point `1.5`, expected a signed 64-bit integer", false},
      {"tam_al", "true", "invalid type: boolean `true`, expected a signed 64-bit integer", false},
      {"dogal_al", "18446744073709551615", "18446744073709551615", true},
      {"dogal_al", "-1", "invalid value: integer `-1`, expected a non-negative 64-bit integer", false},
      {"gercel_al", "2", "2.0", true},
      {"gercel_al", "2.5", "2.5", true},
      {"gercel_al", "\"2.5\"", "invalid type: string \"2.5\", expected a number", false},
      {"mantik_al", "false", "false", true},
      {"mantik_al", "0", "invalid type: integer `0`, expected a boolean", false},
      {"metin_al", "\"çğü\"", "\"çğü\"", true},
      {"metin_al", "[]", "invalid type: a list, expected a string", false},
      {"liste_al", "[\"a\",\"b\"]", "2", true},
      {"liste_al", "[\"a\",1]", "element 1: invalid type: integer `1`, expected a string", false},
      {"liste_al", "{}", "invalid type: an object, expected a list", false},
      {"nesne_al", R"({"a":"b"})", R"({"a":"b"})", true},
      {"nesne_al", R"({"a":1})", "member `a`: invalid type: integer `1`, expected a string", false},
      {"json_al", "null", "null", true},
      {"json_al", R"([1,{"a":null}])", R"([1,{"a":null}])", true},
      {"kayit_al", R"({"x":4})", "4", true},
      {"kayit_al", R"({"y":4})", "member x is missing", false},
      {"kayit_al", "[1]", "invalid type: a list, expected an object (test::Nokta)", false},
      {"kayitlar_al", R"([{"x":1},{"x":9}])", "9", true},
      {"kayitlar_al", R"([{"x":1},{}])", "element 1: member x is missing", false},
  };
  for (const auto& d : durumlar) {
    Yanit y = o.gonder(d.ad, std::string(R"({"v":)") + d.deger + "}");
    EXPECT_EQ(y.basarili, d.basarili) << d.ad << " " << d.deger << ": " << y.metin;
    // On failure the decoder's message is wrapped with the key and command. For tam_al with 1.5
    // the text starts "invalid args `v` for command `tam_al`: invalid type: floating point".
    std::string beklenen =
        d.basarili ? d.sonuc : std::string("invalid args `v` for command `") + d.ad + "`: " + d.sonuc;
    EXPECT_EQ(y.metin, beklenen) << d.ad << " " << d.deger;
  }
}

// ---- bodies and answers ----------------------------------------------------------------------------------------

struct OrnekDurum {
  // The body of agac_ara adds 1, so the answer 42 shows that it read this managed object.
  int n = 41;
};

TEST(KomutYonlendirici, GovdeSonuclariHatalariVeYerlesikDegerler) {
  auto kayit = program_tablosunda();
  // A GUI-thread body and a runtime body that die by a fault still answer.
  kayit->govde("dil_ayarla", [](Cagri& c) -> Sonuc<void> {
    if (c.al<std::string>("dil") == "xx") throw std::runtime_error("boom");
    return {};
  });
  kayit->govde("ws_commit", [](Cagri& c) -> Sonuc<json> {
    if (c.al<std::int64_t>("ws") == 0) throw std::out_of_range("no worksheet 0");
    // Not derived from std::exception, so there is no message to pass on and the answer says
    // "unknown exception".
    if (c.al<std::int64_t>("ws") == 1) throw 7;
    // The literal is split because a hex escape takes as many hex digits as follow: in
    // "\x1fdetail" the d and e would become part of the character. An error returned this way
    // reaches the page unchanged, without the "internal error" prefix that exceptions get.
    return hata("ORA-01013: user requested cancel\x1f" "detail");
  });
  kayit->govde("ek_pencere_baslangic", [](Cagri& c) {
    return json{{"pencere", c.pencere()}, {"gui", c.u.gui_ipliginde()}};
  });
  // The same body as the one above on a runtime row, so the two answers differ only in the gui
  // flag.
  kayit->govde("ekran_goruntusu", [](Cagri& c) {
    return json{{"pencere", c.pencere()}, {"gui", c.u.gui_ipliginde()}};
  });
  kayit->govde("agac_ara", [](Cagri& c) { return c.durum<OrnekDurum>().n + 1; });
  // No int is handed to yonet, so the state lookup fails and the call must answer with an error
  // that names the missing type.
  kayit->govde("palet_ara", [](Cagri& c) { return c.durum<int>(); });
  // Neither byte is valid UTF-8, and JSON text must be. Each one is replaced by U+FFFD, the bytes
  // EF BF BD, so the answer starts with two of them and the call still succeeds.
  kayit->govde("nls_ayarla", [](Cagri& c) { return std::string("\xff\xfe bozuk"); });
  auto a = std::make_unique<kabuk::sahte::SahteArka>();
  auto* arka = a.get();
  kabuk::Kurucu k;
  k.komutlar(komut::yonlendirici(kayit)).yonet(std::make_shared<OrnekDurum>());
  auto u = k.insa({}, std::move(a), {"tallowbracken"});
  // A label other than "main" shows that c.pencere() gives the calling window and not a default.
  ASSERT_TRUE(u->pencere_olustur({.etiket = "ws-12"}).has_value());
  auto al = [&](std::string ad, std::string arg) {
    auto f = arka->komut_gonder("ws-12", std::move(ad), std::move(arg));
    return bekle(*arka, f);
  };

  struct Durum {
    const char* ad;
    const char* arg;
    bool basarili;
    std::string metin;
  };
  const Durum durumlar[] = {
      {"dil_ayarla", R"({"dil":"tr"})", true, "null"},
      {"dil_ayarla", R"({"dil":"xx"})", false, "internal error in dil_ayarla: boom"},
      {"ws_commit", R"({"baglanti":"b","ws":0})", false, "internal error in ws_commit: no worksheet 0"},
      {"ws_commit", R"({"baglanti":"b","ws":1})", false, "internal error in ws_commit: unknown exception"},
      {"ws_commit", R"({"baglanti":"b","ws":2})", false, "ORA-01013: user requested cancel\x1f" "detail"},
      {"ek_pencere_baslangic", "{}", true, R"({"gui":true,"pencere":"ws-12"})"},
      {"ekran_goruntusu", "{}", true, R"({"gui":false,"pencere":"ws-12"})"},
      {"agac_ara", R"({"aranan":"EMP"})", true, "42"},
      {"palet_ara", R"({"aranan":"EMP"})", false,
       "state not managed for field `int` on command `palet_ara`. You must call `.manage()` before using this command"},
      {"nls_ayarla", R"({"tarih":"a","zaman":"b"})", true, "\"\xEF\xBF\xBD\xEF\xBF\xBD bozuk\""},
      {"ws_rollback", R"({"baglanti":"b","ws":2})", false,
       "Not available in this build yet: SQL worksheet.\x1fws_rollback: not available in this build"},
      // Arguments are read before the missing body is noticed.
      {"ws_rollback", R"({"baglanti":"b"})", false, "command ws_rollback missing required key ws"},
  };
  for (const auto& d : durumlar) {
    Yanit y = al(d.ad, d.arg);
    EXPECT_EQ(y.basarili, d.basarili) << d.ad << " " << d.arg;
    EXPECT_EQ(y.metin, d.metin) << d.ad << " " << d.arg;
  }
}

// The user reads the feature in the UI language; after the separator the wire keeps the name callers recognise.
TEST(KomutYonlendirici, GovdesizSatirOzelligiKullanicininDilindeAdlandirir) {
  // 42 is a subsystem number the program's table does not use, which brings out the fallback
  // wording "this feature".
  auto r = komut::Tablo::olustur(std::vector<komut::Satir>{{"yeni_komut", komut::Calisir::Runtime, 42, "", "", false}});
  ASSERT_TRUE(r.has_value()) << r.error();
  // Kept in a local for the whole test, because the row pointer taken from it below points into
  // this table.
  const komut::Tablo yabanci = std::move(*r);
  struct Durum {
    const komut::Komut* km;
    bool turkce;
    std::string beklenen;
  };
  const auto& t = komut::komut_tablosu();
  const Durum durumlar[] = {
      {t.bul("plan_al"), false,
       "Not available in this build yet: Monitoring and performance analysis.\x1fplan_al: not available in this build"},
      {t.bul("plan_al"), true, "Bu sürümde henüz yok: İzleme ve performans analizi.\x1fplan_al: not available in this build"},
      {t.bul("debug_yetenek"), true, "Bu sürümde henüz yok: PL/SQL debugger.\x1f" "debug_yetenek: not available in this build"},
      {t.bul("hata_raporu_topla"), false,
       "Not available in this build yet: Plug-ins, store and error reports.\x1fhata_raporu_topla: not available in this build"},
      // A subsystem the text table does not name still reads as a sentence.
      {yabanci.bul("yeni_komut"), false, "Not available in this build yet: this feature.\x1fyeni_komut: not available in this build"},
  };
  // The language is shared by the whole process, so it is saved here and put back at the end for
  // the tests that follow.
  const bool onceki = dil::TURKCE.load();
  for (const auto& d : durumlar) {
    ASSERT_NE(d.km, nullptr);
    dil::TURKCE.store(d.turkce);
    EXPECT_EQ(komut::govdesiz_metin(*d.km), d.beklenen) << d.km->ad << " turkce=" << d.turkce;
  }
  dil::TURKCE.store(onceki);
}

TEST(KomutYonlendirici, GuiKomutuDonmedenBiterCalismaZamaniKomutuHemenDoner) {
  auto kayit = program_tablosunda();
  std::promise<void> birak;
  // A shared_future can be copied, so the body can hold it by value. The five-second limit in the
  // body lets the test end even if the release never comes.
  auto birakildi = birak.get_future().share();
  kayit->govde("menu_madde_etkin", [](Cagri& c) { return c.u.gui_ipliginde(); });
  kayit->govde("ws_kapat", [birakildi](Cagri& c) {
    birakildi.wait_for(5s);
    return c.u.gui_ipliginde();
  });
  Ortam o(kayit);
  auto gui = o.arka->komut_gonder("main", "menu_madde_etkin", R"({"id":"a","etkin":true})");
  ASSERT_TRUE(hazir(gui));  // answered before the router returned
  EXPECT_EQ(gui.get().metin, "true");
  auto rt = o.arka->komut_gonder("main", "ws_kapat", R"({"baglanti":"b","ws":1})");
  EXPECT_FALSE(hazir(rt));  // the GUI thread is free while it runs
  // Released only after the check above. Earlier, the body could already have finished and the
  // check would depend on timing.
  birak.set_value();
  EXPECT_EQ(o.bitir(rt).metin, "false");
}

TEST(KomutYonlendirici, GuiKomutuOncekiBitinceyeKadarBekler) {
  auto kayit = program_tablosunda();
  // The two bodies should run on one thread, but the lock keeps the log sound if the second one
  // lands on another, which is the case the test must be able to report.
  std::mutex m;
  std::vector<std::string> sira;
  auto yaz = [&](std::string s) {
    std::lock_guard l(m);
    sira.push_back(std::move(s));
  };
  // Filled in only after the application exists. The body holds it by reference and reads it when
  // it runs, so it must be set before the first command is sent.
  kabuk::sahte::SahteArka* arka = nullptr;
  std::future<Yanit> ikinci;
  kayit->govde("panel_menu_isaretle", [&](Cagri&) {
    yaz("birinci basladi");
    // Another window calls a GUI-thread command while this one runs.
    std::thread t([&] { ikinci = arka->komut_gonder("ayarlar", "menu_madde_etkin", R"({"id":"x","etkin":false})"); });
    // After the join ikinci is assigned and can be read on this thread. The join waits for the
    // sending alone, not for the answer.
    t.join();
    // Gives a second command that wrongly runs alongside this one the time to finish and show up
    // in the log as "ikinci bitmisti".
    std::this_thread::sleep_for(30ms);
    yaz(hazir(ikinci) ? "ikinci bitmisti" : "birinci bitti");
  });
  kayit->govde("menu_madde_etkin", [&](Cagri& c) {
    yaz(c.u.gui_ipliginde() ? "ikinci gui ipliginde" : "ikinci baska iplikte");
  });
  Ortam o(kayit);
  arka = o.arka;
  auto birinci = o.arka->komut_gonder("main", "panel_menu_isaretle", R"({"id":"a","acik":true})");
  ASSERT_TRUE(hazir(birinci));
  EXPECT_TRUE(birinci.get().basarili);
  ASSERT_TRUE(ikinci.valid());
  // The first command is over, yet the second still waits in the queue until the GUI thread is
  // pumped.
  EXPECT_FALSE(hazir(ikinci));
  o.arka->pompala();
  ASSERT_TRUE(hazir(ikinci));
  EXPECT_EQ(ikinci.get().metin, "null");
  EXPECT_EQ(sira, (std::vector<std::string>{"birinci basladi", "birinci bitti", "ikinci gui ipliginde"}));
}

TEST(KomutYonlendirici, IkiCalismaZamaniKomutuTersSiradaYanitlar) {
  auto kayit = program_tablosunda();
  std::promise<void> birak;
  auto birakildi = birak.get_future().share();
  kayit->govde("ws_commit", [birakildi](Cagri&) {
    // If the release does not come within five seconds the body answers with another text, so the
    // final comparison fails and the test does not hang.
    if (birakildi.wait_for(5s) != std::future_status::ready) return std::string("timed out");
    return std::string("commit");
  });
  kayit->govde("ws_rollback", [](Cagri&) { return std::string("rollback"); });
  Ortam o(kayit);
  auto ilk = o.arka->komut_gonder("main", "ws_commit", R"({"baglanti":"b","ws":1})");
  auto son = o.arka->komut_gonder("main", "ws_rollback", R"({"baglanti":"b","ws":1})");
  // The later call is awaited while the first body is still held, so it can only be answered if
  // the two do not run one after the other.
  EXPECT_EQ(o.bitir(son).metin, "\"rollback\"");
  EXPECT_FALSE(hazir(ilk));
  birak.set_value();
  EXPECT_EQ(o.bitir(ilk).metin, "\"commit\"");
}

// The program's own router over the whole table: a call without arguments is refused on the first required key,
// in the table's order, before any body could run.
TEST(KomutYonlendirici, ProgramYonlendiricisiIlkZorunluAnahtardaDurur) {
  auto a = std::make_unique<kabuk::sahte::SahteArka>();
  auto* arka = a.get();
  kabuk::Kurucu k;
  // Uses the program's router with its real bodies, so the calls below must be refused while their
  // arguments are being read.
  k.komutlar(komut::komut_yonlendirici);
  auto u = k.insa({}, std::move(a), {"tallowbracken"});
  ASSERT_TRUE(u->pencere_olustur({.etiket = "main"}).has_value());
  // A plain get() without pumping works because an unknown name is answered at once on the calling
  // thread.
  EXPECT_EQ(arka->komut_gonder("main", "yok_boyle", "{}").get().metin, "Command yok_boyle not found");
  int denenen = 0;
  for (const auto& km : komut::komut_tablosu().komutlar()) {
    const komut::Arguman* ilk = nullptr;
    for (const auto& ar : km.argumanlar)
      if (!ar.secimli) {
        ilk = &ar;
        break;
      }
    // A command without a required key would get as far as its real body, so it is left out.
    if (!ilk) continue;
    ++denenen;
    // The unknown member is ignored, so the error must name the first required key. For ws_iptal
    // that is baglanti, not ws.
    auto g = arka->komut_gonder("main", km.ad, R"({"bilinmeyen":1})");
    Yanit y = bekle(*arka, g);
    EXPECT_FALSE(y.basarili);
    EXPECT_EQ(y.metin, "command " + km.ad + " missing required key " + ilk->anahtar);
  }
  // Keeps the loop from passing without testing much: if the table lost its required keys, nearly
  // every row would be skipped.
  EXPECT_GT(denenen, 180);
}

}  // namespace
