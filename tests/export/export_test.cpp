// The export window's core: the scope counted from a real index file, starting, pausing and cancelling runs over
// the fake sidecar through the program's router, the run history over crafted run logs, profiles, the DDL
// preview and the file-conflict count.
#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <set>
#include <thread>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unicode/uloc.h>

#include "export/export.h"
#include "export/export_ad.h"
#include "export/export_calistir.h"
#include "indeks/indeks.h"
#include "kabuk/sahte/sahte.h"
#include "oracle/baglantilar.h"
#include "ortak/olcum.h"
#include "uygulama/context.h"
#include "uygulama/lib.h"
#include "yardim/indeks_yardim.h"
#include "yardim/oturum_yardim.h"
#include "yardim/surec.h"

using namespace export_;
using json = nlohmann::json;
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

using indeks_test::Obje;

// Opens the index file at yol with the program's own opener and writes the given objects into it.
// Scope tests keep the returned handle and query it directly; Ortam::indeks drops it, because the
// commands open the same file by themselves.
std::shared_ptr<SQLite::Database> indeks_olustur(const fs::path& yol, const std::vector<Obje>& objeler) {
  auto db = indeks::ac(yol);
  EXPECT_TRUE(db.has_value());
  indeks_test::objeler_yaz(**db, objeler);
  return *db;
}

// The names come in near pairs so that a wrong match shows: EMP, EMPS and EMPLOYEES for wildcards,
// emp_hist for case, SYS_C0012345 against sys_c001 and SYSTEM_LOG for system names. P1 is both a
// package and its body, and SCOTT.DEPT must stay out of scopes limited to HR. An added row changes
// the expected lists below.
std::vector<Obje> sabit_objeler() {
  std::vector<Obje> v;
  for (const char* t : {"EMP", "EMPLOYEES", "emp_hist", "EMPS", "STRASSE", "INVOICE", "SYS_C0012345", "BIN$abc",
                        "SYSTEM_LOG", "sys_c001"})
    v.push_back({"HR", t, "TABLE"});
  // The one row with a status of its own; the other rows leave that field at Obje's default, which
  // the "only valid" case accepts.
  v.push_back({"HR", "BOZUK", "TABLE", "INVALID"});
  for (auto [ad, tip] : std::vector<std::pair<const char*, const char*>>{
           {"V1", "VIEW"}, {"MV1", "MATERIALIZED VIEW"}, {"S1", "SEQUENCE"}, {"P1", "PACKAGE"},
           {"P1", "PACKAGE BODY"}, {"PR1", "PROCEDURE"}, {"F1", "FUNCTION"}, {"TY1", "TYPE"}, {"TR1", "TRIGGER"},
           {"SY1", "SYNONYM"}, {"IX1", "INDEX"}, {"DL1", "DATABASE LINK"}, {"J1", "JOB"}, {"SC1", "SCHEDULE"},
           {"PG1", "PROGRAM"}})
    v.push_back({"HR", ad, tip});
  v.push_back({"SCOTT", "DEPT", "TABLE"});
  return v;
}

// Writes the samples as name:type in the order sayim gave them, so a comparison checks order as
// well. The type is the one sayim reports: the SCHEDULE row SC1 comes back as "SC1:JOB".
std::vector<std::string> adlar(const SayimSonucu& s) {
  std::vector<std::string> r;
  for (const auto& o : s.ornekler) r.push_back(o.ad + ":" + o.tip);
  return r;
}

// A scope over schema HR with the other switches at their defaults. dahil and haric are
// comma-separated pattern lists, and an empty one filters nothing.
Kapsam kapsam(std::vector<std::string> tipler, std::string dahil = "", std::string haric = "") {
  Kapsam k;
  k.semalar = {"HR"};
  k.tipler = std::move(tipler);
  k.dahil = std::move(dahil);
  k.haric = std::move(haric);
  return k;
}

}  // namespace

// ---- scope --------------------------------------------------------------------------------------------------

TEST(ExportKapsam, TablodakiDurumlar) {
  test_yardim::GeciciDizin d;
  auto db = indeks_olustur(d / "i.db", sabit_objeler());
  // Names stand in byte order: "$" sorts before letters, "SYST" before "SYS_" because T is below
  // the underscore, and lower case comes after all capitals. Across types the lists go by type
  // first, then by name.
  const std::vector<std::string> tablolar = {"BIN$abc:TABLE", "BOZUK:TABLE", "EMP:TABLE", "EMPLOYEES:TABLE",
                                             "EMPS:TABLE",    "INVOICE:TABLE", "STRASSE:TABLE", "SYSTEM_LOG:TABLE",
                                             "SYS_C0012345:TABLE", "emp_hist:TABLE", "sys_c001:TABLE"};
  struct Durum {
    const char* ad;
    Kapsam k;
    std::vector<std::string> beklenen;
  };
  // The exclusions leave BIN$abc, SYSTEM_LOG, SYS_C0012345 and sys_c001. sistemHaric then drops
  // BIN$abc and SYS_C0012345; sys_c001 survives since its prefix is lower case, and SYSTEM_LOG
  // since it has no underscore after SYS.
  Kapsam sistem = kapsam({"TABLE"}, "", "EMP%,INV%,STR%,BOZ%");
  sistem.sistemHaric = true;
  // Both names match the pattern, so EMP alone can remain only if the status filter removed BOZUK.
  Kapsam gecerli = kapsam({"TABLE"}, "BOZUK,EMP");
  gecerli.yalnizValid = true;
  // With no schema and no type, the picked objects are the whole scope. X.Y is not in the index
  // and is still expected, which shows that picked objects are taken as given and not looked up.
  Kapsam secili = kapsam({});
  secili.semalar = {};
  secili.seciliObjeler = {{"HR", "P1", "PACKAGE BODY"}, {"X", "Y", "TABLE"}};
  // Each row gives a label, a scope and the exact samples expected. As an example of the matching,
  // "EMP_" asks for exactly one more character: EMPS fits, EMP has none and EMPLOYEES has six. In
  // the exclude row, "EMP%" first finds four tables, then "%S" takes EMPLOYEES and EMPS away
  // again.
  const Durum durumlar[] = {
      {"GRANT alone: eight object types", kapsam({"GRANT"}),
       {"F1:FUNCTION", "MV1:MATERIALIZED VIEW", "P1:PACKAGE", "PR1:PROCEDURE", "S1:SEQUENCE", "BIN$abc:TABLE",
        "BOZUK:TABLE", "EMP:TABLE", "EMPLOYEES:TABLE", "EMPS:TABLE", "INVOICE:TABLE", "STRASSE:TABLE",
        "SYSTEM_LOG:TABLE", "SYS_C0012345:TABLE", "emp_hist:TABLE", "sys_c001:TABLE", "TY1:TYPE", "V1:VIEW"}},
      {"GRANT beside TABLE adds nothing", kapsam({"TABLE", "GRANT"}), tablolar},
      {"COMMENT alone: tables, views, materialized views", kapsam({"COMMENT"}),
       [&] {
         // Built in code because the shared table list has to sit between the two view types:
         // MATERIALIZED VIEW, TABLE, VIEW is their sorted order.
         auto v = std::vector<std::string>{"MV1:MATERIALIZED VIEW"};
         v.insert(v.end(), tablolar.begin(), tablolar.end());
         v.push_back("V1:VIEW");
         return v;
       }()},
      {"JOB: three index types", kapsam({"JOB"}), {"J1:JOB", "PG1:JOB", "SC1:JOB"}},
      {"DB LINK", kapsam({"DB LINK"}), {"DL1:DB LINK"}},
      {"LIKE emp%", kapsam({"TABLE"}, "emp%"), {"EMP:TABLE", "EMPLOYEES:TABLE", "EMPS:TABLE", "emp_hist:TABLE"}},
      {"LIKE EMP_", kapsam({"TABLE"}, "EMP_"), {"EMPS:TABLE"}},
      {"sharp s matches double S", kapsam({"TABLE"}, "straße"), {"STRASSE:TABLE"}},
      {"commas and blanks: no pattern", kapsam({"TABLE"}, " , ,"), tablolar},
      {"re: alone keeps every name", kapsam({"TABLE"}, "re:"), tablolar},
      {"re: is caseless and unanchored", kapsam({"TABLE"}, "re:loy"), {"EMPLOYEES:TABLE"}},
      {"re: with a blank after the colon", kapsam({"TABLE"}, "re: loy"), {}},
      {"exclude wins", kapsam({"TABLE"}, "EMP%", "%S"), {"EMP:TABLE", "emp_hist:TABLE"}},
      {"system names, case-sensitive prefixes", sistem, {"SYSTEM_LOG:TABLE", "sys_c001:TABLE"}},
      {"only valid", gecerli, {"EMP:TABLE"}},
      {"selected objects only, untranslated", secili, {"P1:PACKAGE BODY", "Y:TABLE"}},
  };
  for (const auto& c : durumlar) {
    auto s = sayim(*db, c.k, ORNEK_SINIRI);
    ASSERT_TRUE(s.has_value()) << c.ad << ": " << s.error();
    EXPECT_EQ(adlar(*s), c.beklenen) << c.ad;
    // The total may be compared with the sample length only because these lists are far shorter
    // than ORNEK_SINIRI; above that limit the two figures part.
    EXPECT_EQ(s->toplam, c.beklenen.size()) << c.ad;
  }

  // Invalid objects count in both invalid figures unless only valid ones are asked for.
  auto s = sayim(*db, kapsam({"TABLE", "JOB"}, "BOZUK,EMP,J1"), ORNEK_SINIRI);
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->invalid, 1u);
  // The three patterns find J1, EMP and BOZUK. The JOB group gets 1 object and 0 invalid, the
  // TABLE group 2 and 1, and their invalid figures add up to the 1 above.
  EXPECT_THAT(s->gruplar, ElementsAre(SayimGrubu{"HR", "JOB", 1, 0}, SayimGrubu{"HR", "TABLE", 2, 1}));
  auto sc = sayim(*db, secili, ORNEK_SINIRI);
  // The picked PACKAGE BODY is grouped under an empty type, although its sample keeps the type as
  // picked. TABLE reads the same in both places.
  EXPECT_THAT(sc->gruplar, ElementsAre(SayimGrubu{"HR", "", 1, 0}, SayimGrubu{"X", "TABLE", 1, 0}));

  // A regular expression is cut at a comma: its first half does not compile, and include errors come first.
  auto e = sayim(*db, kapsam({"TABLE"}, "re:(a,b)", "re:["), ORNEK_SINIRI);
  ASSERT_FALSE(e.has_value());
  EXPECT_THAT(e.error(), StartsWith("re: "));
  // "re:(a,b)" splits into "re:(a" and "b)". The error must equal that of the first piece compiled
  // alone, which also proves that the bad exclude pattern "re:[" was not the one reported.
  EXPECT_EQ(e.error(), Kalip::derle("re:(a").error());
  // With no include pattern in the way, a bad exclude pattern fails the count by itself.
  EXPECT_FALSE(sayim(*db, kapsam({"TABLE"}, "", "re:["), ORNEK_SINIRI).has_value());
}

TEST(ExportKapsam, BuyukHarfIslemYerelindenBagimsiz) {
  // Under a Turkish locale, a plain upper-casing turns "i" into a dotted capital I and "invoice%" misses INVOICE.
  ::setenv("LANG", "tr_TR.UTF-8", 1);
  // ICU holds one default locale for the whole process, so this call reaches beyond the test; the
  // locale is set to en_US at the end for the tests that run after it. The error code must start
  // as U_ZERO_ERROR, because ICU functions do nothing when handed a failure.
  UErrorCode e = U_ZERO_ERROR;
  uloc_setDefault("tr_TR", &e);
  ASSERT_TRUE(U_SUCCESS(e));
  test_yardim::GeciciDizin d;
  auto db = indeks_olustur(d / "i.db", sabit_objeler());
  auto s = sayim(*db, kapsam({"TABLE"}, "invoice%,straße"), ORNEK_SINIRI);
  ASSERT_TRUE(s.has_value());
  EXPECT_THAT(adlar(*s), ElementsAre("INVOICE:TABLE", "STRASSE:TABLE"));
  EXPECT_EQ(buyuk_harfler("ißi"), U"ISSI");
  e = U_ZERO_ERROR;
  uloc_setDefault("en_US", &e);
  ::unsetenv("LANG");
}

// Checks the pattern matcher without an index. Matching runs on upper-cased text, so lengths are
// counted after folding: "ß" is "SS" by then, which "_" misses and "__" matches. A backslash is an
// ordinary character and escapes nothing.
TEST(ExportKapsam, LikeEslesmesi) {
  struct Durum {
    const char* kalip;
    const char* ad;
    bool beklenen;
  };
  const std::string uzun(5000, 'A');
  const std::string cok_yuzde = "%A%A%A%A%A%A%A%A%A%A%A%B";  // never matches a run of A, tried every way
  const Durum durumlar[] = {
      {"%", "", true},         {"%", "ANY", true},    {"_", "", false},        {"A_C", "ABC", true},
      {"A_C", "AC", false},    {"%C", "ABC", true},   {"A%C%E", "ABXCYE", true}, {"A%C%E", "ABXCY", false},
      {"%%_", "X", true},      {"a\\b", "A\\B", true}, {"Ü%", "über", true},   {"_", "ß", false},
      {"__", "ß", true},
  };
  for (const auto& c : durumlar) {
    auto k = Kalip::derle(c.kalip);
    ASSERT_TRUE(k.has_value()) << c.kalip;
    EXPECT_EQ(*k->eslesir(c.ad), c.beklenen) << c.kalip << " / " << c.ad;
  }
  // A matcher that tried each way of sharing 5000 letters among the percent signs would
  // practically never finish. No time is measured here; such a matcher would show as a test that
  // hangs. The next line adds the missing B, so the same pattern has to succeed.
  EXPECT_FALSE(*Kalip::derle(cok_yuzde)->eslesir(uzun));
  EXPECT_TRUE(*Kalip::derle(cok_yuzde)->eslesir(uzun + "B"));
  // Neighbouring literal characters are kept as one upper-cased piece, "ab" becoming "AB", while a
  // wildcard is a piece of its own with empty text.
  EXPECT_THAT(Kalip::derle("ab%_c")->parcalar(),
              ElementsAre(LikeParca{LikeParca::Tur::Metin, U"AB"}, LikeParca{LikeParca::Tur::Hepsi, U""},
                          LikeParca{LikeParca::Tur::Tek, U""}, LikeParca{LikeParca::Tur::Metin, U"C"}));
}

TEST(ExportKapsam, OrnekUcYuzdeKesilirToplamHepsiniSayar) {
  test_yardim::GeciciDizin d;
  std::vector<Obje> v;
  // T000 to T349: 50 objects more than the sample holds. Zero padding keeps number order and name
  // order the same.
  for (int i = 0; i < 350; ++i) v.push_back({"HR", fmt::format("T{:03}", i), "TABLE"});
  auto db = indeks_olustur(d / "i.db", v);
  auto s = sayim(*db, kapsam({"TABLE"}), ORNEK_SINIRI);
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->ornekler.size(), 300u);
  EXPECT_EQ(s->toplam, 350u);
  EXPECT_EQ(s->gruplar.at(0).adet, 350u);
  // liste takes no limit, so it has to return the objects that the sample leaves out.
  EXPECT_EQ(liste(*db, kapsam({"TABLE"}))->size(), 350u);
  auto sm = semalar(*db);
  EXPECT_THAT(*sm, ElementsAre(Sema{"HR", 350}));
}

// ---- paths --------------------------------------------------------------------------------------------------

TEST(ExportYol, DizinGenisletVeKosuDizini) {
  // The pointer from getenv may go stale at the next setenv, so the value is copied before HOME is
  // changed.
  const char* eski = std::getenv("HOME");
  std::string eski_home = eski ? eski : "";
  ::setenv("HOME", "/Users/a", 1);
  EXPECT_EQ(dizin_genislet("~/exports"), "/Users/a/exports");
  EXPECT_EQ(dizin_genislet("~/"), "/Users/a/");
  // Only a leading "~/" is expanded. A bare "~" and another user's "~bob" stay as written, as do
  // relative and empty paths.
  for (const char* ayni : {"~", "~bob/x", "exports", ""}) EXPECT_EQ(dizin_genislet(ayni), ayni);
  ::unsetenv("HOME");
  // With no HOME there is nothing to put in place of the tilde, so the text comes back unchanged.
  EXPECT_EQ(dizin_genislet("~/exports"), "~/exports");
  ::setenv("HOME", eski_home.c_str(), 1);

  ExportAyarlari a;
  a.cikti.altKlasor = "  ";
  // A sub-folder of blanks counts as none: the run goes straight into the base folder.
  EXPECT_EQ(yeni_kosu_dizini("/b", a, "C"), fs::path("/b"));
  a.cikti.altKlasor = "{baglanti}_x ";
  // The slash in the connection name becomes an underscore, so "C/D" makes one folder instead of
  // two nested ones. The trailing blank stays, which shows that blanks are ignored only when
  // deciding whether the name is empty.
  EXPECT_EQ(yeni_kosu_dizini("/b", a, "C/D"), fs::path("/b/C_D_x "));

  ExportAyarlari b;
  b.cikti.paralel = 7;
  // Settings from a run's log win over the window's when they can be read. An array, or a text
  // where paralel needs a number, gives the window's settings back whole, not a mixture of the
  // two.
  EXPECT_EQ(devam_ayarlari(a, export_kosu::json_degeri(b)), b);
  EXPECT_EQ(devam_ayarlari(a, json::array()), a);
  EXPECT_EQ(devam_ayarlari(a, json{{"cikti", {{"paralel", "x"}}}}), a);
}

// ---- the program's router over the fake sidecar --------------------------------------------------------------

namespace {

// Wraps rows as the sidecar's answer to a finished query; the column list stays empty.
json satirlar(json rows) {
  return {{"kolonlar", json::array()}, {"satirlar", std::move(rows)}, {"bitti", true}, {"sonucVarMi", true}};
}

// Every object's DDL is the same text; dependent DDL does not exist.
json genel_kurallar() {
  // The pattern "get_ddl\\(" does not match a get_dependent_ddl call, since the text before the
  // bracket differs, so the two rules cannot take each other's queries. ORA-31608 is what Oracle
  // reports when an object has no dependent DDL.
  return json::array({
      {{"metod", "sorgula"}, {"eslesme", {{"sql", "get_ddl\\("}}}, {"sonuc", satirlar({{{"DDL", "CREATE OBJECT;\n"}}})}},
      {{"metod", "sorgula"}, {"eslesme", {{"sql", "get_dependent_ddl\\("}}}, {"hata", "ORA-31608: specified object not found"}},
  });
}

// The first DDL fetch waits until a "ping" arrives, so a test can act while the run is surely running.
json tutulan_kurallar() {
  json k = genel_kurallar();
  // Placed at the front so that it takes the first fetch ahead of the general get_ddl rule. "kez"
  // 1 uses it up after that fetch, and later ones get the general answer without waiting.
  k.insert(k.begin(), json{{"metod", "sorgula"},
                       {"eslesme", {{"sql", "get_ddl\\("}}},
                       {"kez", 1},
                       {"bekle", {{"metod", "ping"}}},
                       {"sonuc", satirlar({{{"DDL", "CREATE OBJECT;\n"}}})}});
  return k;
}

// The program as a whole, built over the fake sidecar and a fake window shell. Members are
// destroyed from the bottom up, so the output folder goes first and the scene last; that is why
// the destructor body has to see the run's threads ended before any member goes.
struct Ortam {
  oturum_yardim::Sahne s;
  // Not owned: the program u takes the object over in the constructor, so this pointer is valid
  // only as long as u lives.
  kabuk::sahte::SahteArka* arka = nullptr;
  std::unique_ptr<kabuk::Uygulama> u;
  test_yardim::GeciciDizin cikti;

  // The saved definition of C is written in both cases. With bagli false the connection is not
  // registered as open, which is how a test gets the closed-connection refusal.
  explicit Ortam(json kurallar = genel_kurallar(), bool bagli = true) : s(json{{"kurallar", std::move(kurallar)}}) {
    s.tanimlar({oturum_yardim::tanim("C")}, {{"C", "pw"}});
    if (bagli) baglantilar::ana_kaydet("C", json{{"db", {{"DB", "SAHTE"}, {"KUL", "HR"}}}}, "pw");
    auto a = std::make_unique<kabuk::sahte::SahteArka>();
    // Taken before the move below; afterwards the unique_ptr is empty.
    arka = a.get();
    u = lib::kurucu_hazirla().insa(context::yapilandirma(), std::move(a), {"tallowbracken"});
    EXPECT_TRUE(u->pencere_olustur({.etiket = "main"}).has_value());
  }
  ~Ortam() {
    // Run threads use the sidecar and the output folder, so they are waited for before the sidecar
    // is closed. A test that leaves a run held for good fails here after a minute.
    EXPECT_TRUE(iplikleri_bekle(durum(), 60s));
    sidecar::kapat(u->durum<sidecar::SidecarDurum>());
  }

  ExportDurum& durum() { return u->durum<ExportDurum>(); }

  // Writes to the path the program itself works out for C, so the commands find the index without
  // being given a handle.
  void indeks(const std::vector<Obje>& objeler) { indeks_olustur(*indeks::indeks_dosyasi(*u, "C"), objeler); }

  // Sends a command through the router as the given window and pumps the fake main loop until the
  // answer is there, since a command may need that loop to get on. After 120000 steps of 1 ms, two
  // minutes or more, it returns a failed answer instead of hanging the test run.
  kabuk::Yanit komut(const std::string& ad, const json& arg, const std::string& pencere = "main") {
    auto f = arka->komut_gonder(pencere, ad, arg.dump());
    for (int i = 0; i < 120000 && f.wait_for(0ms) != std::future_status::ready; ++i) arka->bekle_ve_pompala(1ms);
    if (f.wait_for(0ms) != std::future_status::ready) return {false, "no answer"};
    return f.get();
  }
  // For commands that must succeed: a failure is reported with the command's name and text, and
  // null is returned so that the test can go on.
  json tamam(const std::string& ad, const json& arg) {
    auto y = komut(ad, arg);
    EXPECT_TRUE(y.basarili) << ad << ": " << y.metin;
    return y.basarili ? json::parse(y.metin) : json();
  }

  // Row data is off, so runs write DDL only. One worker keeps the figures fixed: a single session
  // named C::export1 and at most one job in hand. An empty alt puts the run straight into the
  // output folder.
  json ayarlar(json kapsam, std::string alt = "kosu") const {
    return {{"kapsam", std::move(kapsam)},
            {"veri", {{"dahil", false}}},
            {"cikti", {{"dizin", cikti.yol().string()}, {"altKlasor", std::move(alt)}, {"paralel", 1}}}};
  }

  // Reads the progress record directly, past the router, so polling it needs no pumping of the
  // main loop.
  json anlik() { return json::parse(export_durum(durum()).dump()); }
  // Polls until the snapshot says "bitti" and returns that same snapshot, not a later one. Call it
  // once a start has been accepted: value needs an object, and before the first run the state is
  // null.
  json bitene_kadar() {
    json a;
    EXPECT_TRUE(indeks_test::bekle_ki([&] { return (a = anlik()).value("bitti", false); }, 60s)) << a.dump();
    return a;
  }
  std::size_t cagri_sayisi() const { return s.cagrilar().size(); }
  // Its answer does not matter; its arrival at the sidecar releases the fetch held by
  // tutulan_kurallar.
  void ping() { (void)sidecar::cagri_sureli(u->durum<sidecar::SidecarDurum>(), "ping", json::object()); }
  // Picks timing lines by the label between the separators, so a label that merely occurs inside a
  // line's text does not count. An unreadable log gives an empty list.
  std::vector<std::string> log_satirlari(const std::string& etiket) {
    std::vector<std::string> r;
    auto l = olcum::log_oku(*u, 100000);
    if (!l) return r;
    for (const auto& x : (*l)["satirlar"])
      if (x.get<std::string>().find(" | " + etiket + " | ") != std::string::npos) r.push_back(x.get<std::string>());
    return r;
  }
};

const json KAPSAM_TABLOLAR = {{"semalar", {"HR"}}, {"tipler", {"TABLE"}}};
const std::vector<Obje> UC_TABLO = {{"HR", "A", "TABLE"}, {"HR", "B", "TABLE"}, {"HR", "C", "TABLE"}};

}  // namespace

// Each step mends one fault and expects the next refusal, which fixes their order: settings of the
// wrong type, blank folder, closed connection, missing index, empty plan. In the first block the
// connection is closed throughout, so "dizin-yok" proves that the folder is checked before the
// connection.
TEST(ExportBaslat, RetlerSirasiyla) {
  {
    Ortam o(genel_kurallar(), false);
    o.indeks(UC_TABLO);
    json a = o.ayarlar(KAPSAM_TABLOLAR);
    EXPECT_THAT(o.komut("export_baslat", {{"baglanti", "C"}, {"ayarlar", {{"cikti", {{"dizin", 5}}}}}}).metin,
                HasSubstr("invalid type"));
    a["cikti"]["dizin"] = "   ";
    EXPECT_EQ(o.komut("export_baslat", {{"baglanti", "C"}, {"ayarlar", a}}).metin, "dizin-yok");
    a["cikti"]["dizin"] = o.cikti.yol().string();
    EXPECT_EQ(o.komut("export_baslat", {{"baglanti", "C"}, {"ayarlar", a}}).metin,
              dil::tp("ws.baglanti-kapali", {"C"}));
  }
  Ortam o;
  json a = o.ayarlar(KAPSAM_TABLOLAR);
  EXPECT_EQ(o.komut("export_baslat", {{"baglanti", "C"}, {"ayarlar", a}}).metin, "indeks-yok");
  o.indeks(UC_TABLO);
  a["kapsam"]["semalar"] = json::array();
  // This folder does not exist yet. An empty plan has to be refused before anything is created on
  // disk.
  a["cikti"]["dizin"] = (o.cikti / "taban").string();
  EXPECT_EQ(o.komut("export_baslat", {{"baglanti", "C"}, {"ayarlar", a}}).metin, "plan-bos");
  EXPECT_FALSE(fs::exists(o.cikti / "taban"));
  EXPECT_TRUE(o.tamam("export_durum", json::object()).is_null());
  // Pause and cancel before any run change nothing.
  o.tamam("export_duraklat", {{"durum", true}});
  o.tamam("export_iptal", json::object());
  EXPECT_TRUE(o.tamam("export_durum", json::object()).is_null());
}

// A run folder is never the program's own data folder nor inside it: a flat run there would write over the
// saved connections. Starting, continuing, listing and deleting refuse it alike, and nothing is created.
TEST(ExportBaslat, VeriKlasoruKosuKlasoruOlamaz) {
  Ortam o;
  o.indeks(UC_TABLO);
  const fs::path veri = o.s.kok / test_yardim::KIMLIK;
  const std::string baglantilar = test_yardim::oku(veri / "baglantilar.json");
  ASSERT_FALSE(baglantilar.empty());
  // The paths in the data folder before the refused commands. The same walk at the end must give
  // the same set, so even an empty folder left behind would be noticed.
  const auto once = [&] {
    std::set<std::string> s;
    for (const auto& e : fs::recursive_directory_iterator(veri)) s.insert(e.path().string());
    return s;
  }();
  const std::string veride = ": it is in the program's own data folder";

  // With an empty sub-folder the run folder is the data folder itself; the next case uses a
  // sub-folder of it that does not exist yet.
  json duz = o.ayarlar(KAPSAM_TABLOLAR, "");
  duz["cikti"]["dizin"] = veri.string();
  EXPECT_EQ(o.komut("export_baslat", {{"baglanti", "C"}, {"ayarlar", duz}}).metin, "cannot use " + veri.string() + veride);
  json alt = o.ayarlar(KAPSAM_TABLOLAR, "export");
  alt["cikti"]["dizin"] = veri.string();
  EXPECT_EQ(o.komut("export_baslat", {{"baglanti", "C"}, {"ayarlar", alt}}).metin,
            "cannot use " + (veri / "export").string() + veride);
  // The settings name an allowed folder here. The refusal comes from devamDizini, so the check
  // covers the folder to be continued and not only the one built from the settings.
  EXPECT_EQ(o.komut("export_baslat", {{"baglanti", "C"}, {"ayarlar", o.ayarlar(KAPSAM_TABLOLAR)},
                                      {"devamDizini", (veri / "logs").string()}}).metin,
            "cannot use " + (veri / "logs").string() + veride);
  // A relative path is refused as well, with a message of its own.
  json goreli = o.ayarlar(KAPSAM_TABLOLAR);
  goreli["cikti"]["dizin"] = "cikti";
  EXPECT_THAT(o.komut("export_baslat", {{"baglanti", "C"}, {"ayarlar", goreli}}).metin,
              HasSubstr("the path must be absolute"));
  EXPECT_EQ(o.komut("export_kosu_sil", {{"dizin", veri.string()}}).metin, "cannot use " + veri.string() + veride);
  EXPECT_EQ(o.komut("export_kosular", {{"dizin", veri.string()}}).metin, "cannot use " + veri.string() + veride);

  EXPECT_TRUE(o.tamam("export_durum", json::object()).is_null());
  EXPECT_EQ(test_yardim::oku(veri / "baglantilar.json"), baglantilar);
  std::set<std::string> sonra;
  for (const auto& e : fs::recursive_directory_iterator(veri)) sonra.insert(e.path().string());
  EXPECT_EQ(sonra, once);
  EXPECT_EQ(o.s.ozet(), std::vector<std::string>{});  // no session was opened for it
}

// A whole run from start to finish: the answer names the folder, the snapshots lead to the end
// state, and the folder then holds the load script and a readable log with an end time. An empty
// devamDizini means a new run.
TEST(ExportBaslat, KosuBitene_KadarIzlenir) {
  Ortam o;
  o.indeks(UC_TABLO);
  json r = o.tamam("export_baslat", {{"baglanti", "C"}, {"ayarlar", o.ayarlar(KAPSAM_TABLOLAR)}, {"devamDizini", ""}});
  EXPECT_EQ(r, json({{"dizin", (o.cikti / "kosu").string()}}));
  json a = o.bitene_kadar();
  EXPECT_TRUE(a["hata"].is_null()) << a.dump();
  EXPECT_GT(a["toplam"].get<int>(), 0);
  EXPECT_EQ(a["biten"], a["toplam"]);
  EXPECT_EQ(a["hatali"], 0);
  EXPECT_TRUE(fs::exists(o.cikti / "kosu" / "_yukle.sql"));
  auto g = export_kosu::gunluk_oku(o.cikti / "kosu");
  ASSERT_TRUE(g.has_value());
  EXPECT_TRUE(g->bitis.has_value());
  EXPECT_EQ(g->baglanti, "C");
  // The worker opened its own session through the connection's opener and closed it.
  auto ozet = o.s.ozet();
  EXPECT_THAT(ozet, ::testing::Contains("baglan C::export1"));
  EXPECT_THAT(ozet, ::testing::Contains("kapat C::export1"));
  // "bitti" can show before the run's thread is through, so the thread is waited for before
  // looking at what it leaves behind: the removed record and the timing line.
  ASSERT_TRUE(iplikleri_bekle(o.durum(), 30s));
  // The ended run took its record out of the data folder.
  EXPECT_TRUE(fs::is_empty(o.s.kok / test_yardim::KIMLIK / std::string(KOSU_KAYITLARI)));
  auto satirlar = o.log_satirlari("export_kosu");
  ASSERT_EQ(satirlar.size(), 1u);
  // The line's count has to agree with the last snapshot. satir=0 follows from row data being off.
  EXPECT_THAT(satirlar[0], HasSubstr(fmt::format("biten={} hatali=0 satir=0 bayt=", a["biten"].get<int>())));

  // Once ended, a new start replaces the record.
  json b = o.ayarlar(KAPSAM_TABLOLAR, "ikinci");
  o.tamam("export_baslat", {{"baglanti", "C"}, {"ayarlar", b}});
  EXPECT_EQ(o.bitene_kadar()["dizin"], (o.cikti / "ikinci").string());
}

// The first fetch is held at the sidecar, so the run cannot end before the test acts. That makes
// the four starts, the pause and the cancel independent of the machine's speed.
TEST(ExportBaslat, DuraklatYeniCagriYapmazIptalBitirir) {
  Ortam o(tutulan_kurallar());
  o.indeks(UC_TABLO);
  const json a = o.ayarlar(KAPSAM_TABLOLAR);
  // Starts sent together: exactly one runs.
  std::vector<std::future<kabuk::Yanit>> baslar;
  for (int i = 0; i < 4; ++i)
    baslar.push_back(o.arka->komut_gonder("main", "export_baslat", json{{"baglanti", "C"}, {"ayarlar", a}}.dump()));
  // The held run outlasts this loop, so none of the other three starts can find it ended and slip
  // in after it; each must answer "kosu-suruyor".
  int basarili = 0;
  for (auto& f : baslar) {
    while (f.wait_for(1ms) != std::future_status::ready) o.arka->pompala();
    auto y = f.get();
    if (y.basarili) ++basarili;
    else EXPECT_EQ(y.metin, "kosu-suruyor");
  }
  EXPECT_EQ(basarili, 1);
  // Waits until the fetch has reached the sidecar. The pause below then meets a job already in
  // hand, which is allowed to finish.
  ASSERT_TRUE(o.s.cagri_bekle([](const json& c) { return c["params"].value("sql", "").find("get_ddl(") != std::string::npos; }, 30s));

  o.tamam("export_duraklat", {{"durum", true}});
  o.ping();  // the held job finishes; no other starts while paused
  ASSERT_TRUE(indeks_test::bekle_ki([&] { return o.anlik()["biten"].get<int>() >= 1; }, 30s));
  // Counted after the ping and the held job's end, so that neither of them can pass for a new call
  // made during the pause.
  const std::size_t once = o.cagri_sayisi();
  std::this_thread::sleep_for(700ms);  // several of the workers' pause checks
  EXPECT_EQ(o.cagri_sayisi(), once);
  json p = o.anlik();
  EXPECT_TRUE(p["duraklatildi"]);
  EXPECT_FALSE(p["bitti"]);
  EXPECT_EQ(p["biten"], 1);
  EXPECT_EQ(o.komut("export_baslat", {{"baglanti", "C"}, {"ayarlar", a}}).metin, "kosu-suruyor");

  // Cancelling works on a paused run too: it ends with "iptal" as its error, clears the paused
  // flag and leaves jobs undone.
  o.tamam("export_iptal", json::object());
  json s = o.bitene_kadar();
  EXPECT_EQ(s["hata"], "iptal");
  EXPECT_TRUE(s["iptal"]);
  EXPECT_FALSE(s["duraklatildi"]);
  EXPECT_LT(s["biten"].get<int>(), s["toplam"].get<int>());
  EXPECT_THAT(o.s.ozet(), ::testing::Contains("kapat C::export1"));
  // Ended now: its folder can go.
  ASSERT_TRUE(iplikleri_bekle(o.durum(), 30s));
  EXPECT_TRUE(o.komut("export_kosu_sil", {{"dizin", (o.cikti / "kosu").string()}}).basarili);
  EXPECT_FALSE(fs::exists(o.cikti / "kosu"));
}

TEST(ExportBaslat, DevamGunlugunAyarlariniVeBitenleriniAlir) {
  Ortam o;
  o.indeks(UC_TABLO);
  // An earlier run of table A only, with its jobs finished, under settings that differ from the window's.
  json eski = o.ayarlar({{"semalar", {"HR"}}, {"tipler", {"TABLE"}}, {"dahil", "A"}});
  auto okunan = export_kosu::ayarlar_oku(eski);
  ASSERT_TRUE(okunan.has_value());
  const fs::path dizin = o.cikti / "eski";
  fs::create_directories(dizin);
  export_kosu::Gunluk g;
  g.baglanti = "C";
  g.baslangic = "2026-01-01 10:00:00";
  g.ayarOzeti = export_kosu::ayar_ozeti(*okunan);
  g.ayarlar = export_kosu::json_degeri(*okunan);
  // Puts the key of each job planned for table A into the finished list, so nothing is left to do
  // when the run is continued.
  for (const auto& is : export_kosu::plan_olustur({{"HR", "A", "TABLE"}}, *okunan))
    g.biten.push_back(export_kosu::is_anahtari(is));
  ASSERT_TRUE(export_kosu::gunluk_yaz(dizin, g).has_value());
  o.tamam("export_baslat", {{"baglanti", "C"}, {"ayarlar", o.ayarlar(KAPSAM_TABLOLAR)}, {"devamDizini", dizin.string()}});
  json a = o.bitene_kadar();
  // The total equals the jobs of A alone. Under the window's settings B and C would be planned
  // too, so this proves that the log's settings were used. Each planned job is then skipped, and
  // no DDL is fetched.
  EXPECT_EQ(a["toplam"], g.biten.size());
  EXPECT_EQ(a["atlanan"], g.biten.size());
  for (const auto& p : o.s.parametreler("sorgula")) EXPECT_EQ(p.value("sql", "").find("get_ddl("), std::string::npos);
}

TEST(ExportPencere, IkinciAcilisPencereyiOneCikarir) {
  Ortam o;
  o.tamam("export_pencere_ac", {{"baglanti", "C"}, {"onceden", nullptr}});
  // The command may answer before the window exists, so the loop is pumped until it does.
  ASSERT_TRUE(indeks_test::bekle_ki([&] {
    o.arka->pompala();
    return o.u->pencere_var("export");
  }));
  auto p = o.arka->pencere("export");
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->ayar.sayfa, "index.html?pencere=export");
  EXPECT_EQ(p->ayar.genislik, 1060);
  EXPECT_EQ(p->ayar.yukseklik, 760);
  EXPECT_EQ(p->ayar.baslik, "Tallowbracken — Export");
  // The first opening sends no "export-ac" event; the event is for a window that is already there.
  EXPECT_TRUE(o.arka->olaylar().empty() ||
              std::none_of(o.arka->olaylar().begin(), o.arka->olaylar().end(),
                           [](const auto& e) { return e.olay == "export-ac"; }));
  const json ikinci = {{"baglanti", "D"}, {"onceden", {{"cikti", {{"dizin", "/x"}}}}}};
  o.tamam("export_pencere_ac", ikinci);
  std::vector<kabuk::sahte::YayilanOlay> ac;
  for (const auto& e : o.arka->olaylar())
    if (e.olay == "export-ac") ac.push_back(e);
  ASSERT_EQ(ac.size(), 1u);
  EXPECT_EQ(ac[0].hedef, "export");
  // The event carries the whole argument of the second call, connection and earlier settings
  // together.
  EXPECT_EQ(json::parse(ac[0].yuk), ikinci);
  std::vector<kabuk::PencereIslem> islemler;
  for (const auto& [etiket, islem] : o.arka->istekler())
    if (etiket == "export") islemler.push_back(islem);
  // The existing window is restored, raised and focused. Other requests are allowed beside these
  // three.
  EXPECT_THAT(islemler, ::testing::IsSupersetOf({kabuk::PencereIslem::SimgedenCikar, kabuk::PencereIslem::UstteTut,
                                                 kabuk::PencereIslem::Odakla}));
  // The start values a page can ask for are those of the latest opening, not of the one that
  // created the window.
  EXPECT_EQ(o.tamam("export_pencere_baslangic", json::object()), ikinci);
  // Only the main window opens it.
  EXPECT_FALSE(o.komut("export_pencere_ac", ikinci, "export").basarili);
}

// ---- run history, resume, deletion ---------------------------------------------------------------------------

namespace {

// Writes a file of exactly the given size, making its folder first, so that run sizes can be
// checked by adding up.
void dosya(const fs::path& p, std::size_t bayt) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << std::string(bayt, 'x');
}

// A run log with chosen figures. A finished run differs from an unfinished one only by its end
// time; toplam stays 10 whatever the other counts are, as these tests do not need them to agree.
export_kosu::Gunluk gunluk(std::string baslangic, std::string ozet, std::string baglanti, bool bitti,
                           std::size_t biten, std::size_t hata = 0) {
  export_kosu::Gunluk g;
  g.baslangic = std::move(baslangic);
  g.ayarOzeti = std::move(ozet);
  g.baglanti = std::move(baglanti);
  if (bitti) g.bitis = "2026-02-01 00:00:00";
  g.toplam = 10;
  for (std::size_t i = 0; i < biten; ++i) g.biten.push_back(fmt::format("HR.T{}.TABLE.Ddl", i));
  for (std::size_t i = 0; i < hata; ++i) g.hatalar.push_back({fmt::format("HR.X{}.TABLE.Ddl", i), "ORA-1"});
  g.ayarlar = json::object();
  return g;
}

// The log is part of its run's size, and its length depends on its content, so it is measured
// instead of written down.
std::uint64_t gunluk_boyu(const fs::path& d) { return fs::file_size(d / "_kosu.json"); }

}  // namespace

TEST(ExportKosular, GecmisSiraBoyutVeDevamTeklifi) {
  test_yardim::GeciciDizin t;
  ExportAyarlari a;
  a.cikti.dizin = t.yol().string();
  const std::string ozet = export_kosu::ayar_ozeti(a);
  const fs::path bitmis = t / "bitmis", son = t / "son", eski = t / "eski", baska = t / "baska";
  // The comma expression creates the folder and then passes its path on, since gunluk_yaz is given
  // a folder that exists.
  ASSERT_TRUE(export_kosu::gunluk_yaz((fs::create_directories(bitmis), bitmis),
                                      gunluk("2026-01-03 09:00:00", ozet, "C", true, 10, 120)).has_value());
  ASSERT_TRUE(export_kosu::gunluk_yaz((fs::create_directories(son), son), gunluk("2026-01-02 09:00:00", ozet, "C", false, 2)).has_value());
  ASSERT_TRUE(export_kosu::gunluk_yaz((fs::create_directories(eski), eski), gunluk("2026-01-01 09:00:00", ozet, "C", false, 3)).has_value());
  ASSERT_TRUE(export_kosu::gunluk_yaz((fs::create_directories(baska), baska), gunluk("2026-01-04 09:00:00", ozet, "D", false, 1)).has_value());
  dosya(son / "03_tables" / "HR.T.sql", 1000);
  dosya(t / "kosu-degil" / "x.sql", 5);
  // Creates the folder with an empty log; the next line fills it with broken JSON. Neither this
  // folder nor the one without a log may appear in the list.
  dosya(t / "bozuk" / "_kosu.json", 0);
  std::ofstream(t / "bozuk" / "_kosu.json") << "{";

  auto r = export_kosular(t.yol().string());
  ASSERT_TRUE(r.has_value());
  std::vector<std::string> sira;
  for (const auto& k : *r) sira.push_back(k.ad);
  // Newest start first: 4, 3, 2 and 1 January. The creation order above differs on purpose of the
  // check, so the list cannot simply follow it.
  EXPECT_THAT(sira, ElementsAre("baska", "bitmis", "son", "eski"));
  const KosuOzeti& b = (*r)[1];
  EXPECT_EQ(b.hatali, 120u);
  // Of the 120 errors only 50 are listed, while hatali still gives the full number.
  EXPECT_EQ(b.hatalar.size(), 50u);
  EXPECT_EQ(b.biten, 10u);
  EXPECT_EQ(b.bitis, "2026-02-01 00:00:00");
  EXPECT_TRUE(b.ayarVar);
  EXPECT_EQ((*r)[2].boyutBayt, gunluk_boyu(son) + 1000);
  EXPECT_EQ((*r)[2].bitis, std::nullopt);
  EXPECT_EQ(json_degeri((*r)[2]).dump().substr(0, 8), "{\"dizin\"");

  // The newest unfinished run of these settings and this connection.
  auto d = export_devam_bilgisi("C", export_kosu::json_degeri(a));
  ASSERT_TRUE(d.has_value() && d->has_value());
  // baska started later but belongs to connection D, and bitmis has ended. Of the two left, son
  // began a day after eski.
  EXPECT_EQ((*d)->dizin, son.string());
  EXPECT_EQ((*d)->biten, 2u);
  auto kapali = a;
  // Three ways to get no offer: continuing switched off, a setting that changes the digest, and a
  // connection name that differs only in case.
  kapali.cikti.devamEt = false;
  EXPECT_FALSE(export_devam_bilgisi("C", export_kosu::json_degeri(kapali))->has_value());
  auto farkli = a;
  farkli.ddl.pretty = false;
  EXPECT_FALSE(export_devam_bilgisi("C", export_kosu::json_degeri(farkli))->has_value());
  EXPECT_FALSE(export_devam_bilgisi("c", export_kosu::json_degeri(a))->has_value());

  // A base folder that does not exist is an empty history, not an error.
  EXPECT_TRUE(export_kosular((t / "yok").string())->empty());
}

// A run killed in the middle leaves ".part" files; the next start removes those of runs whose process is gone,
// and nothing else: the finished files stay, and so does a run this process still writes.
TEST(ExportKosular, OldurulenKosununParcalariAcilistaSilinir) {
  // Runs in a process of its own, because it sets the data root and leaves behind a killed
  // process. Checks inside use GEREK in place of the gtest macros.
  test_yardim::taze_surecte([] {
    test_yardim::GeciciDizin kok, cikti;
    test_yardim::veri_kokunu_ayarla(kok.yol());
    auto u = test_yardim::uygulama();
    const fs::path kosu = cikti / "kosu", canli_kosu = cikti / "canli";
    const fs::path tablolar = export_kosu::kategori_klasoru(3);
    // The work is done in another process that is then killed, so its run record names a process
    // that no longer exists. The parts are written after the record is opened, as an interrupted
    // run would leave them.
    pid_t olen = test_yardim::yaptir_ve_oldur([&] {
      if (!kosu_kaydi_ac(*u, kosu)) std::_Exit(3);
      test_yardim::yaz(kosu / "_kosu.json.part", "{");
      test_yardim::yaz(kosu / tablolar / "HR.A.sql.part", "create");
      test_yardim::yaz(kosu / tablolar / "HR.B.sql", "bitti");
      test_yardim::yaz(kosu / "baska" / "HR.C.sql.part", "kullanicinin");
    });
    GEREK(olen > 0);
    // Opened by this process and still open, so its part file has to survive the cleaning.
    auto canli = kosu_kaydi_ac(*u, canli_kosu);
    GEREK(canli.has_value());
    test_yardim::yaz(canli_kosu / tablolar / "HR.D.sql.part", "yaziliyor");

    // Two files: the log's part and HR.A's part. HR.B is finished, HR.C lies outside the run's
    // layout and HR.D belongs to the living run.
    GEREK(yarim_kosulari_temizle(*u) == 2);
    GEREK(!fs::exists(kosu / "_kosu.json.part") && !fs::exists(kosu / tablolar / "HR.A.sql.part"));
    GEREK(test_yardim::oku(kosu / tablolar / "HR.B.sql") == "bitti");
    GEREK(fs::exists(kosu / "baska" / "HR.C.sql.part"));  // not a folder of the run's layout
    GEREK(fs::exists(canli_kosu / tablolar / "HR.D.sql.part"));
    std::vector<fs::path> kayitlar;
    for (const auto& e : fs::directory_iterator(kok / test_yardim::KIMLIK / std::string(KOSU_KAYITLARI)))
      kayitlar.push_back(e.path());
    // The dead run's record goes with its parts, so the second cleaning has nothing left to find.
    GEREK(kayitlar == std::vector<fs::path>{*canli});
    GEREK(yarim_kosulari_temizle(*u) == 0);
    kosu_kaydi_kapat(*canli);
    GEREK(!fs::exists(*canli));
  });
}

TEST(ExportKosular, BaglantiDongusuTakilmaz) {
  test_yardim::GeciciDizin t;
  const fs::path k = t / "kosu";
  fs::create_directories(k / "alt");
  ASSERT_TRUE(export_kosu::gunluk_yaz(k, gunluk("2026-01-01 00:00:00", "o", "C", true, 1)).has_value());
  dosya(k / "alt" / "a.sql", 100);
  // The link's target is relative to alt, so it leads back to the run folder. Together with the
  // links to the base folder this makes several endless paths for a walk that follows links.
  fs::create_directory_symlink("..", k / "alt" / "geri");
  fs::create_directory_symlink(t.yol(), k / "kok");
  fs::create_directory_symlink(".", t / "kendi");
  auto r = export_kosular(t.yol().string());
  ASSERT_TRUE(r.has_value());
  ASSERT_EQ(r->size(), 1u);
  // The link back to the base reaches this run folder again: only its own bytes count, once.
  EXPECT_EQ((*r)[0].boyutBayt, gunluk_boyu(k) + 100);
}

TEST(ExportKosular, SilmeYalnizKosununDosyalarini) {
  test_yardim::GeciciDizin t;
  ExportDurum d;
  // A run written into the base folder itself, beside the user's file and another run's folder.
  export_kosu::Gunluk g = gunluk("2026-01-01 00:00:00", "o", "C", true, 1);
  // HR.T.sql in the base folder goes because the log lists it. HR.U.sql.part is not listed and
  // goes because it is a part file in a folder of the run's layout.
  g.dosyalar = {"03_tables/HR.T.sql", "HR.T.sql"};
  ASSERT_TRUE(export_kosu::gunluk_yaz(t.yol(), g).has_value());
  dosya(t / "03_tables" / "HR.T.sql", 3);
  dosya(t / "03_tables" / "HR.U.sql.part", 3);
  dosya(t / "HR.T.sql", 3);
  dosya(t / "_yukle.sql", 3);
  dosya(t / "benim-notlarim.txt", 3);
  const fs::path diger = t / "diger";
  fs::create_directories(diger);
  ASSERT_TRUE(export_kosu::gunluk_yaz(diger, gunluk("2026-01-02 00:00:00", "o", "C", false, 1)).has_value());
  dosya(diger / "03_tables" / "HR.V.sql.part", 3);

  ASSERT_TRUE(export_kosu_sil(d, t.yol().string()).has_value());
  EXPECT_TRUE(fs::exists(t / "benim-notlarim.txt"));
  EXPECT_TRUE(fs::exists(diger / "_kosu.json"));
  EXPECT_TRUE(fs::exists(diger / "03_tables" / "HR.V.sql.part"));
  // 03_tables can disappear only once both files in it are gone. With the log deleted too, a
  // second attempt no longer finds a run.
  for (const char* gitti : {"_kosu.json", "_yukle.sql", "HR.T.sql", "03_tables"}) EXPECT_FALSE(fs::exists(t / gitti)) << gitti;
  EXPECT_EQ(export_kosu_sil(d, t.yol().string()).error(), "kosu-degil");

  // A folder holding only the run's files goes whole.
  ASSERT_TRUE(export_kosu_sil(d, diger.string()).has_value());
  EXPECT_FALSE(fs::exists(diger));

  // A log that does not read: not a run, nothing deleted.
  const fs::path bozuk = t / "bozuk";
  dosya(bozuk / "x.sql", 1);
  std::ofstream(bozuk / "_kosu.json") << "{";
  EXPECT_EQ(export_kosu_sil(d, bozuk.string()).error(), "kosu-degil");
  EXPECT_TRUE(fs::exists(bozuk / "x.sql"));

  // The running run's folder, however written, is refused until it ended.
  const fs::path k = t / "kosu";
  fs::create_directories(k);
  ASSERT_TRUE(export_kosu::gunluk_yaz(k, gunluk("2026-01-03 00:00:00", "o", "C", false, 0)).has_value());
  // A running run without a thread: the record and its progress handle are enough for the refusal.
  d.kayit = KosuKaydi{k, export_kosu::IlerlemeTutamaci::yeni(1, k)};
  // The doubled and the trailing slash show that paths are compared by meaning, not as text.
  EXPECT_EQ(export_kosu_sil(d, (t.yol().string() + "//kosu/")).error(), "kosu-suruyor");
  // An end by error is an end as well; the folder may go after it.
  d.kayit->ilerleme.bitir_hata("x");
  EXPECT_TRUE(export_kosu_sil(d, k.string()).has_value());
}

TEST(ExportKlasor, AcVeSec) {
  Ortam o;
  // The file does not exist but its folder does, so the folder is what gets opened.
  const fs::path yok = o.cikti / "yok" / "dosya";
  fs::create_directories(o.cikti / "yok");
  EXPECT_TRUE(o.komut("export_klasor_ac", {{"yol", yok.string()}}).basarili);
  EXPECT_THAT(o.arka->acilan_yollar(), ElementsAre((o.cikti / "yok").string()));
  EXPECT_FALSE(o.komut("export_dizin_sec", json::object()).basarili);  // no dialogs in this build
}

// ---- profiles -----------------------------------------------------------------------------------------------

TEST(ExportProfil, KaydetDegistirSiralaSil) {
  test_yardim::GeciciDizin t;
  const fs::path yol = t / "export-profilleri.json";
  EXPECT_TRUE(profilleri_oku(yol).empty());
  // The name is trimmed before saving. The empty last-use time is filled in as date and minute, 16
  // characters as in "2026-01-01 10:00".
  auto r = profil_kaydet_ic(yol, {"  abc  ", std::nullopt, "", json{{"x", 1}}});
  ASSERT_TRUE(r.has_value()) << r.error();
  ASSERT_EQ(r->size(), 1u);
  EXPECT_EQ((*r)[0].ad, "abc");
  EXPECT_EQ((*r)[0].sonKullanim.size(), 16u);
  r = profil_kaydet_ic(yol, {"Zeta", "C", "2026-01-01 10:00", json{{"y", 2}}});
  // The same name again replaces the entry: the list stays at two and the settings are the new
  // ones.
  r = profil_kaydet_ic(yol, {"abc", "C", "2026-01-02 10:00", json{{"x", 3}}});
  ASSERT_TRUE(r.has_value());
  ASSERT_EQ(r->size(), 2u);
  EXPECT_EQ((*r)[0].ad, "Zeta");  // byte order: capitals first
  EXPECT_EQ((*r)[1].ayarlar, json({{"x", 3}}));
  EXPECT_EQ(profilleri_oku(yol), *r);
  const std::string metin = test_yardim::oku(yol);
  // The file's form is fixed: two-space indent, keys in this order and no newline at the end.
  EXPECT_THAT(metin, StartsWith("[\n  {\n    \"ad\": \"Zeta\",\n    \"baglanti\": \"C\",\n    \"sonKullanim\""));
  EXPECT_NE(metin.back(), '\n');

  EXPECT_EQ(profil_kaydet_ic(yol, {" \t", std::nullopt, "", json()}).error(), "profil adı boş");
  // Names starting with "__son@" are the automatic profiles; they can be saved through the same
  // call, but not deleted.
  EXPECT_EQ(profil_sil_ic(yol, "__son@C").error(), "otomatik profil silinemez");
  EXPECT_EQ(profil_sil_ic(yol, " abc")->size(), 2u);  // not trimmed: nothing removed
  EXPECT_EQ(profil_sil_ic(yol, "abc")->size(), 1u);

  // A missing key reads as null or empty; a file that does not read lists as empty and is never replaced.
  test_yardim::yaz(yol, R"([{"ad":"a","ayarlar":{}}])");
  EXPECT_EQ(profilleri_oku(yol), (std::vector<Profil>{{"a", std::nullopt, "", json::object()}}));
  // In turn: a missing ayarlar, a key given twice, JSON cut short and a byte that is not valid
  // UTF-8. Reading yields an empty list, but saving and deleting must fail, since writing that
  // empty list back would wipe out the user's profiles.
  for (const char* bozuk : {R"([{"ad":"a"}])", R"([{"ad":"a","ad":"b","ayarlar":1}])", "[", "\xff[]"}) {
    test_yardim::yaz(yol, bozuk);
    EXPECT_TRUE(profilleri_oku(yol).empty()) << bozuk;
    auto k = profil_kaydet_ic(yol, {"__son@C", "C", "", json::object()});
    ASSERT_FALSE(k.has_value()) << bozuk;
    EXPECT_THAT(k.error(), HasSubstr(yol.string()));
    EXPECT_FALSE(profil_sil_ic(yol, "a").has_value());
    EXPECT_EQ(test_yardim::oku(yol), bozuk);
  }
}

TEST(ExportProfil, Komutlar) {
  Ortam o;
  EXPECT_EQ(o.tamam("export_profiller", json::object()), json::array());
  json l = o.tamam("export_profil_kaydet", {{"profil", {{"ad", "p"}, {"ayarlar", {{"a", 1}}}}}});
  ASSERT_EQ(l.size(), 1u);
  EXPECT_TRUE(l[0]["baglanti"].is_null());
  EXPECT_EQ(o.tamam("export_profil_sil", {{"ad", "p"}}), json::array());
  // ayarlar is required, unlike baglanti, which reads as null when left out.
  EXPECT_FALSE(o.komut("export_profil_kaydet", {{"profil", {{"ad", "p"}}}}).basarili);
}

// ---- preview and conflicts ------------------------------------------------------------------------------------

TEST(ExportOnizleme, IlkTabloOturumAcilirKapanir) {
  Ortam o;
  // The package sorts before the table by schema and by type, so "B.T (TABLE)" can come out only
  // if the preview prefers a table over the first object.
  o.indeks({{"A", "PK", "PACKAGE"}, {"B", "T", "TABLE"}});
  json a = o.ayarlar({{"semalar", {"A", "B"}}, {"tipler", {"PACKAGE", "TABLE"}}});
  json r = o.tamam("export_ddl_onizleme", {{"baglanti", "C"}, {"ayarlar", a}});
  EXPECT_EQ(r["obje"], "B.T (TABLE)");
  EXPECT_THAT(r["ddl"].get<std::string>(), StartsWith("-- 03_tables · 03_tables/B.T.sql\n"));
  EXPECT_THAT(r["ddl"].get<std::string>(), HasSubstr("CREATE OBJECT;"));
  std::vector<std::string> oturum;
  for (const auto& s : o.s.ozet())
    if (s.ends_with("C::expOnizle") && (s.starts_with("baglan") || s.starts_with("kapat")))
      oturum.push_back(s.substr(0, s.find(' ')));
  // The opener clears the name first; the preview closes its session when done.
  EXPECT_THAT(oturum, ElementsAre("kapat", "baglan", "kapat"));

  // An empty scope sends nothing.
  const std::size_t once = o.cagri_sayisi();
  a["kapsam"]["semalar"] = json::array();
  EXPECT_EQ(o.tamam("export_ddl_onizleme", {{"baglanti", "C"}, {"ayarlar", a}}),
            json({{"ddl", ""}, {"obje", nullptr}}));
  // Not even a session is opened for an empty scope.
  EXPECT_EQ(o.cagri_sayisi(), once);
}

TEST(ExportOnizleme, AyniBaglantininOnizlemeleriSirayla) {
  // The first preview's DDL waits for a second open of the preview session (or 1.5 s): overlapping previews
  // would open it under the first, and the first one's close would cut the second.
  json k = genel_kurallar();
  // Previews that run one after the other never bring the awaited second open, so the first one
  // goes on after 1500 ms. Overlapping ones would release it early and leave a different order of
  // opens and closes.
  k.insert(k.begin(), json{{"metod", "sorgula"},
                       {"eslesme", {{"sql", "get_ddl\\("}}},
                       {"kez", 1},
                       {"bekle", {{"metod", "baglan"}, {"eslesme", {{"ad", "^C::expOnizle$"}}}, {"enFazlaMs", 1500}}},
                       {"sonuc", satirlar({{{"DDL", "CREATE OBJECT;\n"}}})}});
  Ortam o(k);
  o.indeks({{"B", "T", "TABLE"}});
  const json arg = {{"baglanti", "C"}, {"ayarlar", o.ayarlar({{"semalar", {"B"}}, {"tipler", {"TABLE"}}})}};
  auto f1 = o.arka->komut_gonder("main", "export_ddl_onizleme", arg.dump());
  // The second preview is sent only once the first is inside its DDL fetch, its session open;
  // otherwise the two might not meet at all.
  ASSERT_TRUE(o.s.cagri_bekle([](const json& c) { return c["params"].value("sql", "").find("get_ddl(") != std::string::npos; }, 30s));
  auto f2 = o.arka->komut_gonder("main", "export_ddl_onizleme", arg.dump());
  // Both answers are collected while the same loop is pumped, so a second command waiting for the
  // first cannot stall the test.
  for (auto* f : {&f1, &f2}) {
    while (f->wait_for(1ms) != std::future_status::ready) o.arka->pompala();
    auto y = f->get();
    EXPECT_TRUE(y.basarili) << y.metin;
  }
  std::vector<std::string> oturum;
  for (const auto& s : o.s.ozet())
    if (s == "baglan C::expOnizle" || s == "kapat C::expOnizle") oturum.push_back(s);
  // One preview after the other: nobody closes the session while the other preview uses it.
  EXPECT_THAT(oturum, ElementsAre("kapat C::expOnizle", "baglan C::expOnizle", "kapat C::expOnizle",
                                  "kapat C::expOnizle", "baglan C::expOnizle", "kapat C::expOnizle"));
}

TEST(ExportCakisma, VarOlanDosyalarSayilir) {
  Ortam o;
  std::vector<Obje> v;
  std::vector<export_kosu::SeciliObje> secili;
  for (int i = 0; i < 12; ++i) {
    v.push_back({"HR", fmt::format("T{:02}", i), "TABLE"});
    secili.push_back({"HR", fmt::format("T{:02}", i), "TABLE"});
  }
  o.indeks(v);
  json a = o.ayarlar(KAPSAM_TABLOLAR, "");
  auto okunan = export_kosu::ayarlar_oku(a);
  ASSERT_TRUE(okunan.has_value());
  // The files are placed where the plan itself would write them, so the count depends on the real
  // path rules. Jobs of other stages get no file here.
  for (const auto& is : export_kosu::plan_olustur(secili, *okunan))
    if (is.asama == export_kosu::Asama::Ddl) dosya(o.cikti / export_kosu::goreli_yol(okunan->cikti, is), 1);
  auto r = nlohmann::ordered_json::parse(o.komut("export_cakisma", {{"baglanti", "C"}, {"ayarlar", a}}).metin);
  EXPECT_EQ(r["dizin"], o.cikti.yol().string());
  EXPECT_EQ(r["sayi"], 12);
  // All 12 files are counted, but only 5 are named as examples.
  EXPECT_EQ(r["ornekler"].size(), 5u);
  EXPECT_EQ(r.begin().key(), "dizin");

  // A run folder that does not exist yet: nothing counted, the index not read.
  a["cikti"]["altKlasor"] = "{baglanti}_{tarih}";
  json y = o.tamam("export_cakisma", {{"baglanti", "YOK"}, {"ayarlar", a}});
  EXPECT_EQ(y["sayi"], 0);
  a["cikti"]["dizin"] = " ";
  EXPECT_EQ(o.komut("export_cakisma", {{"baglanti", "C"}, {"ayarlar", a}}).metin, "dizin-yok");
}

TEST(ExportSayim, KomutVeZamanSatiri) {
  Ortam o;
  EXPECT_EQ(o.komut("export_sayim", {{"baglanti", "C"}, {"kapsam", KAPSAM_TABLOLAR}}).metin, "indeks-yok");
  o.indeks(UC_TABLO);
  auto r = nlohmann::ordered_json::parse(o.komut("export_sayim", {{"baglanti", "C"}, {"kapsam", KAPSAM_TABLOLAR}}).metin);
  EXPECT_EQ(r["toplam"], 3);
  // The answer is parsed as ordered_json because plain json sorts its keys, which would hide the
  // order checked here.
  EXPECT_EQ(std::vector<std::string>({"toplam", "invalid", "gruplar", "ornekler", "sureMs"}),
            [&] {
              std::vector<std::string> v;
              for (auto it = r.begin(); it != r.end(); ++it) v.push_back(it.key());
              return v;
            }());
  auto satir = o.log_satirlari("export_sayim");
  // One line after two calls: the count refused for the missing index wrote none.
  ASSERT_EQ(satir.size(), 1u);
  EXPECT_THAT(satir[0], HasSubstr("C toplam=3"));
  EXPECT_EQ(o.tamam("export_semalar", {{"baglanti", "C"}}), json::parse(R"([{"adet":3,"owner":"HR"}])"));
}
