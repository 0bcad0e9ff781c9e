// Connection definitions, their file, the password operations over the in-memory store and the main-session
// registry. The real Secret Service is exercised by anahtarlik_test under a private keyring.
#include "ortak/dizinler.h"
#include "oracle/baglantilar.h"

#include <atomic>
#include <csignal>
#include <future>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ortak/dil.h"
#include "kabuk/sahte/sahte.h"
#include "yardim/bagli_yardim.h"
#include "komut/komut_yonlendirici.h"
#include "yardim/taze_surec.h"

namespace fs = std::filesystem;
using json = nlohmann::json;
using namespace test_yardim;
using baglantilar::BaglantiTanim;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// The result passes the save checks as it stands, having a name, a host and a service. A test then
// changes just the field it is about.
BaglantiTanim tanim(std::string ad, std::string tur = "servis") {
  BaglantiTanim t;
  t.ad = std::move(ad);
  t.host = "db1";
  t.port = 1521;
  t.servis = "ORCL";
  t.kullanici = "hr";
  t.tip = "test";
  t.baglanti_turu = std::move(tur);
  return t;
}

// Keeps the list's order, so comparing the result also checks the position of the definitions.
std::vector<std::string> adlar(const std::vector<BaglantiTanim>& l) {
  std::vector<std::string> r;
  for (const auto& t : l) r.push_back(t.ad);
  return r;
}

// A store that refuses every write, as a locked collection does.
class KilitliDepo : public baglantilar::BellekDeposu {
 public:
  // The store layer puts its own prefix before this text; see the depot test below for the full
  // message.
  Sonuc<void> kaydet(const baglantilar::Giris&, std::string_view) override {
    return hata("Cannot create an item in a locked collection");
  }
};

// A temporary data folder, English texts, a fresh in-memory store and an empty registry.
class Ortak : public ::testing::Test {
 protected:
  // The language, the data folder, the password store and the registry are shared by the whole
  // process, so what an earlier test left behind has to be replaced here.
  void SetUp() override {
    dil::TURKCE = false;
    veri_kokunu_ayarla(kok.yol());
    baglantilar::sifre_deposu_ayarla(depo);
    // The map is shared between threads and is touched under its lock.
    std::lock_guard l(baglantilar::analar().kilit);
    baglantilar::analar().harita.clear();
  }
  // Tests without this fixture may run next in the same process, so the language and the store are
  // put back to neutral ones.
  void TearDown() override {
    dil::TURKCE = false;
    baglantilar::sifre_deposu_ayarla(std::make_shared<baglantilar::BellekDeposu>());
  }
  fs::path dosya() const { return kok.yol() / KIMLIK / "baglantilar.json"; }
  // Turns every failure into "no password". A test that cares about the reason calls sifre_al
  // itself and compares the error.
  std::optional<std::string> sifre(std::string_view hesap) {
    auto s = baglantilar::sifre_al(hesap);
    return s ? std::optional<std::string>(*s) : std::nullopt;
  }
  // Passing `eski` makes the save a rename from that name; without it the definition is added, or
  // replaces the one with its own name.
  Sonuc<std::vector<BaglantiTanim>> kaydet(BaglantiTanim t, std::optional<std::string> sifre = std::nullopt,
                                           std::optional<std::string> eski = std::nullopt) {
    return baglantilar::baglanti_kaydet(*u, std::move(t), std::move(sifre), std::move(eski));
  }

  // Members are destroyed in reverse order, so the temporary folder, declared first, outlives the
  // application object and the store.
  GeciciDizin kok;
  std::unique_ptr<kabuk::Uygulama> u = uygulama();
  std::shared_ptr<baglantilar::BellekDeposu> depo = std::make_shared<baglantilar::BellekDeposu>();
};

// ---- the record's JSON form ------------------------------------------------------------------------------------

TEST(baglantiTanim, OkuyucuAlanlariVeHatalari) {
  // The optional fields hold values other than their defaults, so the round trip at the end would
  // notice a field that was dropped and filled in again.
  const json tam = {{"ad", "A"},         {"host", "h"}, {"port", 1521},        {"servis", "S"},
                    {"kullanici", "u"},  {"tip", "prod"}, {"rol", "sysdba"}, {"baglanti_turu", "sid"},
                    {"tns_yol", "/t"},   {"grup", "g"}};
  struct Durum {
    const char* ad;
    std::function<void(json&)> degistir;
    const char* hata;  // nullptr: reads
  };
  // Six fields are required and the other four may be missing. The port is checked for its type
  // first and then its range: 65535 reads, while 65536 and -1 are refused with the value in the
  // text. With two fields missing, the error names the one that comes first in the record.
  const Durum durumlar[] = {
      {"all ten", [](json&) {}, nullptr},
      {"missing ad", [](json& j) { j.erase("ad"); }, "missing field `ad`"},
      {"missing host", [](json& j) { j.erase("host"); }, "missing field `host`"},
      {"missing port", [](json& j) { j.erase("port"); }, "missing field `port`"},
      {"missing servis", [](json& j) { j.erase("servis"); }, "missing field `servis`"},
      {"missing kullanici", [](json& j) { j.erase("kullanici"); }, "missing field `kullanici`"},
      {"missing tip", [](json& j) { j.erase("tip"); }, "missing field `tip`"},
      {"first missing in field order", [](json& j) { j.erase("tip"); j.erase("host"); }, "missing field `host`"},
      {"host null", [](json& j) { j["host"] = nullptr; }, "field `host`: invalid type: null, expected a string"},
      {"port text", [](json& j) { j["port"] = "1521"; },
       "field `port`: invalid type: string, expected an integer from 0 to 65535"},
      {"port fraction", [](json& j) { j["port"] = 1521.5; },
       "field `port`: invalid type: number, expected an integer from 0 to 65535"},
      {"port negative", [](json& j) { j["port"] = -1; },
       "field `port`: invalid value: integer `-1`, expected an integer from 0 to 65535"},
      {"port too big", [](json& j) { j["port"] = 65536; },
       "field `port`: invalid value: integer `65536`, expected an integer from 0 to 65535"},
      {"port 0 and 65535", [](json& j) { j["port"] = 65535; }, nullptr},
      {"rol number", [](json& j) { j["rol"] = 1; }, "field `rol`: invalid type: number, expected a string"},
      {"grup list", [](json& j) { j["grup"] = json::array(); },
       "field `grup`: invalid type: sequence, expected a string or null"},
      {"other keys ignored", [](json& j) { j["renk"] = "mavi"; j["sifre"] = 1; }, nullptr},
  };
  for (const auto& d : durumlar) {
    // Each case edits its own copy, so changes do not add up from row to row.
    json j = tam;
    d.degistir(j);
    auto r = baglantilar::tanim_oku(j);
    if (d.hata) {
      ASSERT_FALSE(r) << d.ad;
      EXPECT_EQ(r.error(), d.hata) << d.ad;
    } else {
      // The streamed text is evaluated only when the check fails, so error() is not called on a
      // result that holds a value.
      EXPECT_TRUE(r) << d.ad << ": " << r.error();
    }
  }
  EXPECT_FALSE(baglantilar::tanim_oku(json::array()));

  json eksik = tam;
  // Three optional keys are absent and the fourth is null. Missing text fields get their defaults,
  // and the two nullable ones end up empty.
  for (const char* k : {"rol", "baglanti_turu", "tns_yol"}) eksik.erase(k);
  eksik["grup"] = nullptr;
  auto r = baglantilar::tanim_oku(eksik);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r->rol, "normal");
  EXPECT_EQ(r->baglanti_turu, "servis");
  EXPECT_EQ(r->tns_yol, std::nullopt);
  EXPECT_EQ(r->grup, std::nullopt);
  // The written form carries all ten keys in field order; it reads back to the same record.
  auto tam_r = *baglantilar::tanim_oku(tam);
  // Compared as text because the key order matters: the plain JSON type would sort the keys and
  // put baglanti_turu second.
  EXPECT_EQ(baglantilar::tanim_json(*r).dump(),
            R"({"ad":"A","host":"h","port":1521,"servis":"S","kullanici":"u","tip":"prod","rol":"normal",)"
            R"("baglanti_turu":"servis","tns_yol":null,"grup":null})");
  // Converting to the plain JSON type loses the field order, which shows that reading does not
  // depend on it.
  EXPECT_EQ(*baglantilar::tanim_oku(json(baglantilar::tanim_json(tam_r))), tam_r);
}

// A blank user, whether empty or just spaces and tabs, becomes the default. Any other text is kept
// as typed, so " hr " keeps its blanks.
TEST(baglantiTanim, KullaniciVarsayilani) {
  for (auto [verilen, beklenen] : std::vector<std::pair<std::string, std::string>>{
           {"", "ZEDEZU"}, {"  \t", "ZEDEZU"}, {" hr ", " hr "}, {"hr", "hr"}}) {
    auto t = tanim("A");
    t.kullanici = verilen;
    EXPECT_EQ(t.kullanici_varsayilanli().kullanici, beklenen) << "'" << verilen << "'";
  }
}

// One definition is changed step by step, so fields set for an earlier kind stay in place for the
// later ones.
TEST(baglantiTanim, BaglantiDizesi) {
  auto t = tanim("A");
  t.host = "db";
  t.servis = "ORCL";
  EXPECT_EQ(*baglantilar::baglanti_dizesi(t), "db:1521/ORCL");
  // An unknown kind falls back to the host:port/service form.
  t.baglanti_turu = "bilinmeyen";
  EXPECT_EQ(*baglantilar::baglanti_dizesi(t), "db:1521/ORCL");
  t.baglanti_turu = "sid";
  EXPECT_EQ(*baglantilar::baglanti_dizesi(t),
            "(DESCRIPTION=(ADDRESS=(PROTOCOL=TCP)(HOST=db)(PORT=1521))(CONNECT_DATA=(SID=ORCL)))");
  t.baglanti_turu = "servis";
  t.host = " db ";  // inserted as stored
  EXPECT_EQ(*baglantilar::baglanti_dizesi(t), " db :1521/ORCL");
  t.baglanti_turu = "ozel";
  t.servis = "  db:1521/ORCL?connect_timeout=5 \n";
  // The custom string is trimmed and used alone; the host " db " and the port left from the
  // previous step do not appear in it.
  EXPECT_EQ(*baglantilar::baglanti_dizesi(t), "db:1521/ORCL?connect_timeout=5");

  GeciciDizin d;
  // One entry carries two aliases and is spread over lines with blanks in it, so finding "yedek"
  // needs the second name of the list, and the result shows the blanks taken out.
  yaz(d / "tnsnames.ora", "orcl.world, yedek =\n  (DESCRIPTION = (ADDRESS = (HOST = h1)(PORT = 1))\n"
                          "   (CONNECT_DATA = (SERVICE_NAME = s)))\n");
  t.baglanti_turu = "tnsnames";
  t.tns_yol = d.yol().string();  // a folder: its tnsnames.ora
  t.servis = " yedek ";
  EXPECT_EQ(*baglantilar::baglanti_dizesi(t), "(DESCRIPTION=(ADDRESS=(HOST=h1)(PORT=1))(CONNECT_DATA=(SERVICE_NAME=s)))");
  t.servis = "yok";
  // This test has no fixture that sets the language, and the error text below depends on it.
  dil::TURKCE = false;
  // The path in the error is the tnsnames.ora inside the folder, though the definition names just
  // the folder.
  EXPECT_EQ(baglantilar::baglanti_dizesi(t).error(),
            "alias 'yok' is not in " + (d.yol() / "tnsnames.ora").string());
}

TEST(baglantiTanim, PozitifSayiVeDoluMetin) {
  // A number counts if it is a JSON integer above zero; 5.0 is refused although it is whole. Text
  // is trimmed, may have one plus sign and leading zeros, and must otherwise be digits: " 42 "
  // gives 42 and "007" gives 7. The largest 64-bit value is accepted and the next one overflows to
  // no value.
  const std::pair<json, std::optional<std::uint64_t>> sayilar[] = {
      {5, 5},
      {0, std::nullopt},
      {-3, std::nullopt},
      {2.5, std::nullopt},
      {5.0, std::nullopt},
      {" 42 ", 42},
      {"+7", 7},
      {"007", 7},
      {"18446744073709551615", UINT64_MAX},
      {"18446744073709551616", std::nullopt},
      {"-7", std::nullopt},
      {"+", std::nullopt},
      {"", std::nullopt},
      {"4a", std::nullopt},
      {"0", std::nullopt},
      {"+-1", std::nullopt},
      {nullptr, std::nullopt},
      {true, std::nullopt},
  };
  for (const auto& [j, beklenen] : sayilar) EXPECT_EQ(baglantilar::pozitif_sayi(j), beklenen) << j.dump();

  // Integers become their decimal text and strings are trimmed. A blank string, null, a boolean, a
  // list or an object gives no value, so a caller never receives an empty text from these.
  const std::pair<json, std::optional<std::string>> metinler[] = {
      {42, "42"},    {-1, "-1"},           {" abc ", "abc"},          {"  ", std::nullopt},
      {nullptr, std::nullopt}, {true, std::nullopt}, {json::array({1}), std::nullopt},
      {json::object(), std::nullopt},
  };
  for (const auto& [j, beklenen] : metinler) EXPECT_EQ(baglantilar::dolu_metin(j), beklenen) << j.dump();
}

// ---- the file --------------------------------------------------------------------------------------------------

TEST_F(Ortak, baglantiDosyasiOkuma) {
  // A missing file is an empty list and not an error, and reading does not create the file.
  auto bos = baglantilar::oku(*u);
  ASSERT_TRUE(bos) << bos.error();
  EXPECT_TRUE(bos->empty());
  EXPECT_FALSE(fs::exists(dosya()));
  EXPECT_TRUE(fs::is_directory(dosya().parent_path()));  // the folder is made on the way

  // The first record has its keys out of order, an unknown key with an object in it, a blank user
  // and no optional field, and must still load. The second sets the optional fields.
  yaz(dosya(), R"([
 {"tip":"prod","kullanici":"  ","servis":"S","port":1,"host":"","ad":"eski","fazla":{"x":1}},
 {"ad":"B","host":"h","port":2,"servis":"S","kullanici":"u","tip":"t","rol":"sysdba","baglanti_turu":"sid",
  "tns_yol":null,"grup":"G"}
])");
  auto l = baglantilar::oku(*u);
  ASSERT_TRUE(l) << l.error();
  ASSERT_EQ(l->size(), 2u);
  EXPECT_EQ((*l)[0].kullanici, "ZEDEZU");
  EXPECT_EQ((*l)[0].rol, "normal");
  EXPECT_EQ((*l)[0].baglanti_turu, "servis");
  EXPECT_EQ((*l)[1].grup, "G");
  EXPECT_EQ(baglantilar::tanim_tipi(*u, "eski"), "prod");
  EXPECT_EQ(baglantilar::tanim_tipi(*u, "B"), "t");
  // Names are matched with their case. A name that is not in a readable list has no kind, which
  // differs from the "prod" given below for a file that cannot be read.
  EXPECT_EQ(baglantilar::tanim_tipi(*u, "b"), std::nullopt);

  // The expected texts are prefixes, since the parser adds its own detail after the position.
  // Duplicate keys are refused at any depth, even inside an ignored field as with `k` in `x`; a
  // plain parse would keep one of the two without a word. The encoding is checked before parsing,
  // so that error lacks the file name.
  const std::pair<const char*, const char*> bozuklar[] = {
      {"", "baglantilar.json bozuk: parse error at line 1, column 1"},
      {"{}", "baglantilar.json bozuk: invalid type: object, expected a list of connection definitions"},
      {R"([{"ad":"A","ad":"B","host":"","port":1,"servis":"s","kullanici":"","tip":""}])",
       "baglantilar.json bozuk: duplicate field `ad`"},
      {R"([{"ad":"A","host":"","port":1,"servis":"s","kullanici":"","tip":"","x":{"k":1,"k":2}}])",
       "baglantilar.json bozuk: duplicate field `k`"},
      {R"([{"ad":"A","port":1,"servis":"s","kullanici":"","tip":""}])",
       "baglantilar.json bozuk: element 0: missing field `host`"},
      {"[1]", "baglantilar.json bozuk: element 0: invalid type: number"},
      {"\xff[]", "stream did not contain valid UTF-8"},
  };
  for (auto [icerik, hata] : bozuklar) {
    yaz(dosya(), icerik);
    auto r = baglantilar::oku(*u);
    ASSERT_FALSE(r) << icerik;
    EXPECT_THAT(r.error(), StartsWith(hata)) << icerik;
    // A file that cannot be read counts as production; the save and delete leave it as it is.
    EXPECT_EQ(baglantilar::tanim_tipi(*u, "A"), "prod") << icerik;
    // Saving and deleting read the list first and give up when that fails. Otherwise they would
    // replace a damaged file with a list that lacks its definitions.
    EXPECT_FALSE(kaydet(tanim("A")));
    EXPECT_FALSE(baglantilar::baglanti_sil(*u, "A"));
    EXPECT_EQ(oku(dosya()), icerik);
  }
}

// A FIFO or a link to a device left where the connections file (or the language file beside it) should be: the
// reading answers at once, with a clear error (the language falls back), instead of waiting on the FIFO for good
// or reading a device without end; nothing is written over it.
TEST_F(Ortak, baglantiDosyasiYerindeFifoYaDaAygit) {
  // Nothing has read the list yet in this test, so the folder that reading would make has to be
  // created by hand.
  fs::create_directories(dosya().parent_path());
  const fs::path dil_dosyasi = dosya().parent_path() / std::string(dil::DOSYA_ADI);
  for (const char* tur : {"fifo", "aygit"}) {
    for (const fs::path& yol : {dosya(), dil_dosyasi}) {
      std::error_code ec;
      // The error is ignored because the first round has nothing to remove. In later rounds this
      // removes the FIFO or the link itself, not the device the link points to.
      fs::remove(yol, ec);
      if (std::string(tur) == "fifo")
        ASSERT_EQ(::mkfifo(yol.c_str(), 0600), 0);
      else
        fs::create_symlink("/dev/zero", yol);
    }
    // The reading runs on a second thread so that this one can put a limit on the wait.
    auto r = std::async(std::launch::async, [&] { return baglantilar::oku(*u); });
    ASSERT_EQ(r.wait_for(std::chrono::seconds(30)), std::future_status::ready) << tur << ": the reading hangs";
    auto l = r.get();
    ASSERT_FALSE(l) << tur;
    EXPECT_FALSE(l.error().empty());
    // The language file is a FIFO or a device link too, and its reader must come back without a
    // value instead of blocking.
    EXPECT_EQ(dil::diskten_oku(dosya().parent_path()), std::nullopt) << tur;
    EXPECT_FALSE(kaydet(tanim("A"))) << tur;  // an unreadable file is never written over
  }
}

// save, rename (the password moves), delete: the file byte for byte.
TEST_F(Ortak, baglantiSenaryosuAltinDosya) {
  // Four definitions are saved, one of each kind, and two of them have a password. A rename and a
  // delete follow, and the resulting file is compared with a stored one.
  auto a = tanim("Prod DB");
  a.host = "db1.example";
  a.kullanici = "app";
  a.tip = "prod";
  a.grup = "Üretim";
  ASSERT_TRUE(kaydet(a, "s3cret"));
  auto b = tanim("rapor", "ozel");
  b.host = "";
  b.port = 0;
  // The surrounding blanks would be trimmed when a connect string is built, and the save must
  // accept them as they are.
  b.servis = "  tcps://db2:2484/RPT?wallet_location=/w  ";
  b.kullanici = " ";
  ASSERT_TRUE(kaydet(b));
  auto c = tanim("yerel", "sid");
  c.host = "localhost";
  c.port = 1522;
  c.servis = "XE";
  c.kullanici = "sys";
  c.tip = "dev";
  c.rol = "sysdba";
  ASSERT_TRUE(kaydet(c, "x"));
  auto d = tanim("tns", "tnsnames");
  d.host = "";
  d.servis = "ORCLPDB";
  d.tns_yol = "/etc/oracle";
  ASSERT_TRUE(kaydet(d));
  // Two registry entries, one for the connection that is renamed and one for the connection that
  // is deleted, since both operations must drop the entry of the old name.
  baglantilar::ana_kaydet("Prod DB", json{{"db", {{"DB", "orcl"}}}}, "s3cret");
  baglantilar::ana_kaydet("rapor", json::object(), "p");

  a.ad = "Prod DB 2";
  auto r = kaydet(a, std::nullopt, "Prod DB");
  ASSERT_TRUE(r) << r.error();
  // The renamed definition keeps its place at the front instead of moving to the end.
  EXPECT_EQ(adlar(*r), (std::vector<std::string>{"Prod DB 2", "rapor", "yerel", "tns"}));
  EXPECT_EQ(sifre("Prod DB 2"), "s3cret");
  EXPECT_EQ(sifre("Prod DB"), std::nullopt);
  EXPECT_FALSE(baglantilar::ana("Prod DB"));

  r = baglantilar::baglanti_sil(*u, "rapor");
  ASSERT_TRUE(r) << r.error();
  EXPECT_FALSE(baglantilar::ana("rapor"));
  // The two items left are the passwords of "Prod DB 2" and "yerel"; the other definitions were
  // saved without one.
  EXPECT_EQ(depo->oge_sayisi(), 2u);

  // The comparison is byte for byte, so a change in key order, indentation or the way non-ASCII
  // text such as "Üretim" is written shows up here.
  EXPECT_EQ(oku(dosya()), oku(fs::path(dizinler::KAYNAK) / "tests/veri/baglantilar-senaryo.json"));
  auto l = baglantilar::oku(*u);
  ASSERT_TRUE(l);
  // What the delete returned is the same list that a fresh read of the file gives.
  EXPECT_EQ(*l, *r);
}

TEST_F(Ortak, baglantiKaydetKurallari) {
  // These two exist before the table runs, so that its rows have names to collide with.
  ASSERT_TRUE(kaydet(tanim("var")));
  ASSERT_TRUE(kaydet(tanim("Prod DB")));
  struct Durum {
    const char* ad;
    const char* tur;
    const char* host;
    const char* servis;
    const char* eski;
    const char* hata;  // nullptr: saved
  };
  const char* SIFRELI =
      "servis dizesinde şifre gibi görünen bir metin tespit edildi (kullanici/sifre@… deseni) — şifreyi ayrı şifre "
      "alanına gir, servis dizesine yazma";
  // The rows run in order against one file, and later rows rely on earlier ones: "n" is saved by
  // the unknown-kind row and then serves as the old name in a rename to "var". The password
  // pattern needs a "/" with text before it and an "@" after it, so "scott/tiger@db" is refused
  // while "user@h:1/s" passes. Index file names are compared after replacement: "Prod DB",
  // "Prod_DB" and "Prod.DB" all give indeks-Prod_DB.db.
  const Durum durumlar[] = {
      {"", "servis", "h", "S", nullptr, "name, host and service/SID are required"},
      {" ", "sid", "h", "S", nullptr, "name, host and service/SID are required"},
      {"n", "servis", "h", " \t", nullptr, "name, host and service/SID are required"},
      {"n", "servis", "  ", "S", nullptr, "name, host and service/SID are required"},
      {"n", "sid", "", "S", nullptr, "name, host and service/SID are required"},
      {"n", "bilinmeyen", "", "S", nullptr, nullptr},  // other kinds need no host
      {"n2", "tnsnames", "", "ALIAS", nullptr, nullptr},
      {"n", "tnsnames", "", " ", nullptr, "name and TNS alias are required"},
      {"n", "ozel", "", "", nullptr, "name and connect string are required"},
      {"o1", "ozel", "", "scott/tiger@db", nullptr, SIFRELI},
      {"o1", "ozel", "", "hr/x@//h:1/s", nullptr, SIFRELI},
      {"o2", "ozel", "", "tcps://h:2484/s?wallet=/w", nullptr, nullptr},  // no "@"
      {"o3", "ozel", "", "h:1521/s", nullptr, nullptr},
      {"o4", "ozel", "", "@h/s", nullptr, nullptr},           // "@" first
      {"o5", "ozel", "", "user@h:1/s", nullptr, nullptr},     // no "/" before the "@"
      // Names that would collide with another connection's keys.
      {"a::is1", "servis", "h", "S", nullptr, "A connection name cannot contain '::' ('a::is1')"},
      {"var", "servis", "h", "S", "n", "A connection named 'var' already exists — choose another name"},
      {"Prod_DB", "servis", "h", "S", nullptr,
       "'Prod_DB' would share the object index file indeks-Prod_DB.db with the connection 'Prod DB' — choose "
       "another name"},
      {" var", "servis", "h", "S", nullptr,
       "' var' would share the object index file indeks-var.db with the connection 'var' — choose another name"},
      {"var", "servis", "h2", "S", nullptr, nullptr},  // an edit under its own name
      {"var", "servis", "h3", "S", " ", nullptr},      // a blank old name is no rename
      {"var", "servis", "h4", "S", "var", nullptr},
      {"Prod.DB", "servis", "h", "S", "Prod DB", nullptr},  // renaming onto its own index file
  };
  for (const auto& d : durumlar) {
    auto t = tanim(d.ad, d.tur);
    t.host = d.host;
    t.servis = d.servis;
    // Keeps an absent old name apart from a blank one; the table has rows for both.
    auto eski = d.eski ? std::optional<std::string>(d.eski) : std::nullopt;
    std::string once = oku(dosya());
    std::size_t sayi = depo->oge_sayisi();
    // A password goes along in every row, so a refused save that had already stored it under a new
    // name would show in the item count.
    auto r = kaydet(t, "yeni", eski);
    if (d.hata) {
      ASSERT_FALSE(r) << d.ad << " " << d.servis;
      EXPECT_EQ(r.error(), d.hata) << d.ad << " " << d.servis;
      EXPECT_EQ(oku(dosya()), once) << d.ad;
      EXPECT_EQ(depo->oge_sayisi(), sayi) << d.ad;
    } else {
      EXPECT_TRUE(r) << d.ad << " " << d.servis << ": " << r.error();
    }
  }
  auto l = *baglantilar::oku(*u);
  // "Prod.DB" took the place of "Prod DB", and the accepted new names follow in the order they
  // were saved. The refused ones, such as "o1", left nothing.
  EXPECT_EQ(adlar(l), (std::vector<std::string>{"var", "Prod.DB", "n", "n2", "o2", "o3", "o4", "o5"}));
  // Three rows edited "var" in turn with h2, h3 and h4, and the last one stands.
  EXPECT_EQ(l[0].host, "h4");

  dil::TURKCE = true;
  auto t = tanim("n", "tnsnames");
  t.servis = "";
  EXPECT_EQ(kaydet(t).error(), "ad ve TNS takma adı zorunlu");
  t = tanim("o9", "ozel");
  t.servis = "a/b@c";
  EXPECT_EQ(kaydet(t).error(), SIFRELI);  // the same text in both languages

  // A file that already holds such names still loads, and they can be edited under their own name.
  yaz(dosya(), R"([{"ad":"x::is","host":"h","port":1,"servis":"s","kullanici":"","tip":""},
 {"ad":"a b","host":"h","port":1,"servis":"s","kullanici":"","tip":""},
 {"ad":"a_b","host":"h","port":1,"servis":"s","kullanici":"","tip":""}])");
  // The "::" rule and the shared index file, here that of "a b" and "a_b", are checked for new
  // names and not for a name the file already has.
  EXPECT_TRUE(kaydet(tanim("x::is")));
  EXPECT_TRUE(kaydet(tanim("a b")));
}

TEST_F(Ortak, baglantiKaydetSifreleri) {
  ASSERT_TRUE(kaydet(tanim("A"), "pa"));
  EXPECT_EQ(sifre("A"), "pa");
  ASSERT_TRUE(kaydet(tanim("A"), ""));  // an empty password is no password
  EXPECT_EQ(sifre("A"), "pa");
  // An old name equal to the new one is no rename, so the password is not moved and, above all,
  // not deleted as the old entry.
  ASSERT_TRUE(kaydet(tanim("A"), std::nullopt, "A"));
  EXPECT_EQ(sifre("A"), "pa");
  baglantilar::ana_kaydet("A", json::object(), "pa");
  ASSERT_TRUE(kaydet(tanim("A"), "pb"));  // a plain save leaves the session record alone
  EXPECT_TRUE(baglantilar::ana("A"));

  // A rename with a new password stores that one and drops the old entry.
  ASSERT_TRUE(kaydet(tanim("B"), "pc", "A"));
  // The password given with the rename wins over the "pa" stored under the old name.
  EXPECT_EQ(sifre("B"), "pc");
  EXPECT_EQ(sifre("A"), std::nullopt);
  EXPECT_FALSE(baglantilar::ana("A"));
  // A rename of a definition without a stored password moves nothing and still succeeds.
  ASSERT_TRUE(kaydet(tanim("C")));
  ASSERT_TRUE(kaydet(tanim("D"), std::nullopt, "C"));
  EXPECT_EQ(sifre("D"), std::nullopt);
  // A rename from a name that is not in the file appends the definition.
  ASSERT_TRUE(kaydet(tanim("E"), std::nullopt, "hayalet"));
  // A became B and C became D in their own places, and E was added at the end.
  EXPECT_EQ(adlar(*baglantilar::oku(*u)), (std::vector<std::string>{"B", "D", "E"}));

  // Deleting removes every definition of that name and its entry; an unknown name rewrites the same list.
  yaz(dosya(), R"([{"ad":"B","host":"h","port":1,"servis":"s","kullanici":"","tip":""},
 {"ad":"D","host":"h","port":1,"servis":"s","kullanici":"","tip":""},
 {"ad":"B","host":"h2","port":1,"servis":"s","kullanici":"","tip":""}])");
  // The file above was written by hand with B in it twice, which saving would not produce; the
  // delete takes out both.
  auto r = baglantilar::baglanti_sil(*u, "B");
  ASSERT_TRUE(r);
  EXPECT_EQ(adlar(*r), std::vector<std::string>{"D"});
  EXPECT_EQ(sifre("B"), std::nullopt);
  r = baglantilar::baglanti_sil(*u, "yok");
  ASSERT_TRUE(r);
  EXPECT_EQ(adlar(*r), std::vector<std::string>{"D"});
}

// The password is stored before the file is written, so a store that refuses stops the save while
// the old list is still in place.
TEST_F(Ortak, baglantiKaydetDepoYazamazsaDosyaDegismez) {
  ASSERT_TRUE(kaydet(tanim("A"), "pa"));
  const std::string once = oku(dosya());
  auto kilitli = std::make_shared<KilitliDepo>();
  baglantilar::sifre_deposu_ayarla(kilitli);
  auto r = kaydet(tanim("N"), "pw");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "Could not write to system credential store: Cannot create an item in a locked collection");
  EXPECT_EQ(oku(dosya()), once);
  // Without a password a save does not touch the store.
  EXPECT_TRUE(kaydet(tanim("N")));
}

// The file write fails after the password was stored: the store is put back as it was.
TEST_F(Ortak, baglantiKaydetYazamazsaSifreGeriAlinir) {
  // Two stored passwords, one for each case below that starts from an existing entry: a rename and
  // a password change.
  ASSERT_TRUE(kaydet(tanim("A"), "pa"));
  ASSERT_TRUE(kaydet(tanim("K"), "pk"));
  const std::string once = oku(dosya());

  // Files may not grow beyond a few bytes: the atomic write fails, reading still works.
  std::signal(SIGXFSZ, SIG_IGN);
  // Going over the file size limit raises SIGXFSZ, which would end the process. With the signal
  // ignored the write returns an error instead, and that is the failure this test wants.
  rlimit eski{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &eski), 0);
  rlimit dar = eski;
  // Just the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again afterwards. Sixteen bytes are too few for any list with a definition in it.
  dar.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &dar), 0);
  // Three saves fail in turn, each needing a different way back: the password copied to B has to
  // go and A's has to stay, K's new password has to give way to "pk", and Y's first password has
  // to disappear.
  auto ad_degis = kaydet(tanim("B"), std::nullopt, "A");
  auto yeni_sifre = kaydet(tanim("K"), "yeni");
  auto yeni = kaydet(tanim("Y"), "py");
  // The limit goes back before the results are examined. It applies to the whole process, so a
  // check that ended the test early would otherwise leave it in force for the tests that follow.
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &eski), 0);

  for (const auto* r : {&ad_degis, &yeni_sifre, &yeni}) {
    ASSERT_FALSE(*r);
    EXPECT_THAT(r->error(), HasSubstr("baglantilar.json"));
  }
  EXPECT_EQ(oku(dosya()), once);
  EXPECT_EQ(sifre("A"), "pa");
  EXPECT_EQ(sifre("B"), std::nullopt);
  EXPECT_EQ(sifre("K"), "pk");
  EXPECT_EQ(sifre("Y"), std::nullopt);
  // A and K are the two items from the start, so no leftover entry remains from the failed saves.
  EXPECT_EQ(depo->oge_sayisi(), 2u);
}

// Readers on other threads never see a half-written list.
TEST_F(Ortak, baglantiDosyasiYazilirkenOkunur) {
  // Saved first, and later saves append or replace in place, so this definition stays at index 0
  // for the readers.
  auto p = tanim("P");
  p.tip = "prod";
  ASSERT_TRUE(kaydet(p));
  std::atomic<bool> bitti{false};
  // The readers count what goes wrong and the main thread checks the total once they have ended.
  std::atomic<int> hatali{0};
  std::vector<std::thread> okuyucular;
  for (int i = 0; i < 3; ++i)
    okuyucular.emplace_back([&] {
      while (!bitti) {
        auto l = baglantilar::oku(*u);
        // A torn write would show as a parse error, and a file truncated or missing for a moment
        // as an error or an empty list. A first record that is not the production one is wrong
        // too.
        if (!l || l->empty() || (*l)[0].tip != "prod") ++hatali;
      }
    });
  // The 200 saves cycle through seven names, so the list grows to eight definitions and is then
  // rewritten over and over.
  for (int i = 0; i < 200; ++i) {
    auto t = tanim("dolgu" + std::to_string(i % 7));
    // The group text grows from 200 to 7563 characters, since 200 + 199 * 37 = 7563, so the file
    // keeps changing its size and a partial write would be noticeable.
    t.grup = std::string(static_cast<std::size_t>(200 + i * 37), 'g');
    ASSERT_TRUE(kaydet(t));
  }
  bitti = true;
  for (auto& t : okuyucular) t.join();
  EXPECT_EQ(hatali.load(), 0);
}

// ---- the password operations -----------------------------------------------------------------------------------

TEST_F(Ortak, baglantiSifreIslemleri) {
  ASSERT_TRUE(baglantilar::sifre_kaydet("Prod", "bir"));
  ASSERT_TRUE(baglantilar::sifre_kaydet("Prod", "iki"));
  EXPECT_EQ(sifre("Prod"), "iki");
  // The second save replaced the first; one account holds one item.
  EXPECT_EQ(depo->oge_sayisi(), 1u);
  // Accounts are exact: case, blanks and the Git prefix make other items.
  ASSERT_TRUE(baglantilar::sifre_kaydet("prod", "kucuk"));
  ASSERT_TRUE(baglantilar::sifre_kaydet(" Prod", "bosluklu"));
  ASSERT_TRUE(baglantilar::sifre_kaydet(baglantilar::git_hesabi("Prod"), "git"));
  EXPECT_EQ(baglantilar::git_hesabi("Prod"), "git::Prod");
  EXPECT_EQ(sifre("Prod"), "iki");
  EXPECT_EQ(sifre("prod"), "kucuk");
  EXPECT_EQ(sifre(" Prod"), "bosluklu");
  EXPECT_EQ(sifre("git::Prod"), "git");
  EXPECT_EQ(depo->oge_sayisi(), 4u);

  baglantilar::sifre_sil("Prod");
  baglantilar::sifre_sil("Prod");  // silent when missing
  // An empty account cannot have an entry, and deleting it is as silent as deleting a missing one.
  baglantilar::sifre_sil("");
  EXPECT_EQ(baglantilar::sifre_al("Prod").error(),
            "No password in system credential store for 'Prod' — edit the connection and save the password");
  dil::TURKCE = true;
  EXPECT_EQ(baglantilar::sifre_al("Yok").error(),
            "'Yok' için sistem parola deposunda şifre yok — bağlantıyı düzenleyip şifreyi kaydet");

  // The handle refuses an empty account with the layer's own text, not the missing-password one.
  auto g = baglantilar::giris("");
  // The expected text is taken from the handle itself, so the two checks below compare with
  // whatever the layer says for an empty account.
  ASSERT_FALSE(g);
  EXPECT_EQ(baglantilar::sifre_al("").error(), g.error());
  EXPECT_EQ(baglantilar::sifre_kaydet("", "x").error(), g.error());
  EXPECT_EQ(baglantilar::giris("a")->servis, "com.ondrevik.tallowbracken");
  // Of the four items one was deleted, and the refused save under the empty account added none.
  EXPECT_EQ(depo->oge_sayisi(), 3u);
}

// ---- the main-session registry ---------------------------------------------------------------------------------

TEST_F(Ortak, baglantiAnaOturumKaydi) {
  struct Durum {
    bool bagli;
    const char* oturum;
    bool izin;
  };
  // With the main session open any of its sessions is allowed. Without it the name must be the
  // connection, then "::", then text that begins with `is` or `export`. It is a plain prefix test,
  // so "HR::isim" passes as well, while "HRX::is1", "hr::is1" and "HR:is1" fail on the connection
  // name or the separator.
  const Durum durumlar[] = {
      {false, "HR::ws1", false}, {false, "HR::is7", true},      {false, "HR::export2", true},
      {false, "HR::isim", true},  {false, "HR", false},          {false, "HRX::is1", false},
      {false, "hr::is1", false},  {false, "HR:is1", false},      {true, "HR::ws1", true},
      {true, "HR", true},
  };
  for (const auto& d : durumlar)
    EXPECT_EQ(baglantilar::alt_oturum_izni(d.bagli, "HR", d.oturum), d.izin) << d.bagli << " " << d.oturum;

  EXPECT_EQ(baglantilar::ana_gerekli("HR").error(), "'HR' is not connected — nothing was run. Connect first.");
  baglantilar::ana_kaydet("HR", json::parse(R"({"db":{"db":"orcl","KUL":"app_user"}})"), "p1");
  // Saving again under the same name replaces the entry. The upper-case key is preferred, so DB
  // gives PDB1 and not X; KUL is absent here and the lower-case `kul` is used.
  baglantilar::ana_kaydet("HR", json::parse(R"({"db":{"DB":"pdb1","db":"x","kul":"hr"}})"), "p2");
  EXPECT_TRUE(baglantilar::ana_gerekli("HR"));
  EXPECT_FALSE(baglantilar::ana("hr"));
  auto a = baglantilar::ana("HR");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->db, "PDB1");
  EXPECT_EQ(a->kul, "HR");
  EXPECT_EQ(a->sifre, "p2");
  EXPECT_TRUE(baglantilar::ana_sifre_degistir("HR", "p3"));
  // Changing the password of an unknown name reports false and does not create an entry, as the
  // count of one below confirms.
  EXPECT_FALSE(baglantilar::ana_sifre_degistir("yok", "p3"));
  EXPECT_EQ(baglantilar::ana("HR")->sifre, "p3");
  EXPECT_EQ(baglantilar::ana("HR")->db, "PDB1");
  baglantilar::ana_sil("yok");
  EXPECT_EQ(baglantilar::analar().harita.size(), 1u);
  baglantilar::ana_sil("HR");
  EXPECT_FALSE(baglantilar::ana("HR"));

  // Values are put in upper case, non-ASCII letters included: "ışık" becomes "IŞIK". An upper-case
  // key whose value is not text, such as the number 1 or null, is passed over for the lower-case
  // key. A reply without a usable `db` object gives two empty names and no error.
  const std::pair<const char*, std::pair<const char*, const char*>> kimlikler[] = {
      {R"({"db":{"db":"orcl","KUL":"app_user"}})", {"ORCL", "APP_USER"}},
      {R"({"db":{}})", {"", ""}},
      {R"({})", {"", ""}},
      {R"({"db":"ORCL"})", {"", ""}},
      {R"({"db":{"DB":1,"db":"yedek","KUL":null,"kul":"ışık"}})", {"YEDEK", "IŞIK"}},
      {R"([])", {"", ""}},
  };
  for (const auto& [metin, beklenen] : kimlikler) {
    auto k = baglantilar::kimlik_cikar(json::parse(metin));
    EXPECT_EQ(k.db, beklenen.first) << metin;
    EXPECT_EQ(k.kul, beklenen.second) << metin;
  }
}

// ---- the commands through the router ---------------------------------------------------------------------------

TEST_F(Ortak, baglantiKomutlari) {
  // From here on the same operations go through command names and JSON arguments, sharing the
  // fixture's folder and store.
  oturum_yardim::Yonlendirici yon;
  auto gonder = [&](const char* ad, const json& arg) { return yon.gonder(ad, arg); };

  auto y1 = gonder("baglanti_listesi", json::object());
  ASSERT_TRUE(y1.basarili) << y1.metin;
  EXPECT_EQ(y1.metin, "[]");

  // Written out and parsed again to get from ordered JSON to the plain type, whose keys can then
  // be removed and changed for the cases below.
  json t = json::parse(baglantilar::tanim_json(tanim("A")).dump());
  t.erase("rol");
  t["kullanici"] = "";
  auto y2 = gonder("baglanti_kaydet", {{"tanim", t}, {"sifre", "pw"}, {"eskiAd", nullptr}});
  ASSERT_TRUE(y2.basarili) << y2.metin;
  json l = json::parse(y2.metin);
  ASSERT_EQ(l.size(), 1u);
  // The reply shows the list as it will be read: the blank user and the missing role come back
  // filled in.
  EXPECT_EQ(l[0]["kullanici"], "ZEDEZU");
  EXPECT_EQ(l[0]["rol"], "normal");
  EXPECT_EQ(l[0]["tns_yol"], nullptr);
  EXPECT_EQ(sifre("A"), "pw");

  t.erase("host");
  auto y3 = gonder("baglanti_kaydet", {{"tanim", t}});
  EXPECT_FALSE(y3.basarili);
  // The router puts the argument and the command before the reader's own message, so the caller
  // learns which argument was wrong.
  EXPECT_EQ(y3.metin, "invalid args `tanim` for command `baglanti_kaydet`: missing field `host`");

  t["host"] = "h";
  t["ad"] = "B";
  // No password is sent with the rename, so the "pw" found under B below must have been moved from
  // A.
  auto y4 = gonder("baglanti_kaydet", {{"tanim", t}, {"eskiAd", "A"}});
  ASSERT_TRUE(y4.basarili) << y4.metin;
  EXPECT_EQ(json::parse(y4.metin)[0]["ad"], "B");
  EXPECT_EQ(sifre("B"), "pw");

  auto y5 = gonder("baglanti_sil", {{"ad", "B"}});
  ASSERT_TRUE(y5.basarili) << y5.metin;
  EXPECT_EQ(y5.metin, "[]");
  EXPECT_EQ(sifre("B"), std::nullopt);
}

}  // namespace
