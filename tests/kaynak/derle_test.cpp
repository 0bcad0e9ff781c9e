// Compile reports: the statement head read into a compile target, and the error and status queries sent for it,
// against a recording call and against the fake sidecar's call log.
#include "ortak/dizinler.h"
#include "kaynak/derle.h"

#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "yardim/taze_surec.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using Hedef = std::optional<derle::DerlemeHedefi>;

// The brace list in the body fills the target by position, so the arguments must keep the order
// verb, type, lookup types, owner, name. An owner of nullopt means the statement wrote no schema;
// the report tests below show that this is what triggers the session schema query.
derle::DerlemeHedefi hedef(std::string fiil, std::string tip, std::vector<std::string> aramalar,
                           std::optional<std::string> owner, std::string ad) {
  return {std::move(fiil), std::move(tip), std::move(aramalar), std::move(owner), std::move(ad)};
}

// Joins n copies of s and gives an empty string for n of zero or less. It lets a row put a token
// at an exact position, which the token limit cases depend on.
std::string tekrar(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

}  // namespace

// Feeds whole statements, not bare heads, to the parser: text after the name, such as a procedure
// body or a select, must not change the target. Modifiers between CREATE and the type
// (EDITIONABLE, NO FORCE, EDITIONING) are skipped, and rows expecting nullopt stand for heads that
// yield no target at all.
TEST(DerlemeHedefi, BasJetonlariTablosu) {
  // The third member of a target lists the dictionary types to look up and can be wider than the
  // type itself. A plain ALTER PACKAGE p COMPILE gives type PACKAGE but looks up PACKAGE and
  // PACKAGE BODY; adding BODY or SPECIFICATION narrows it to one. Unquoted names are upper-cased
  // beyond ASCII too, so straße becomes STRASSE. In the limit rows CREATE OR REPLACE is 3 tokens,
  // 11 NO make 14, PACKAGE is the 15th and p the 16th; a twelfth NO pushes p to 17.
  const std::pair<std::string, Hedef> durumlar[] = {
      {"create or replace package body hr.emp_api is\n  procedure p is begin null; end;\nend;",
       hedef("create", "PACKAGE BODY", {"PACKAGE BODY"}, "HR", "EMP_API")},
      {"-- the API\n/* body\n */ create or replace package body hr.emp_api is",
       hedef("create", "PACKAGE BODY", {"PACKAGE BODY"}, "HR", "EMP_API")},
      {"Create Or Replace Package Body Hr . Emp_Api As",
       hedef("create", "PACKAGE BODY", {"PACKAGE BODY"}, "HR", "EMP_API")},
      {"CREATE OR REPLACE EDITIONABLE PACKAGE x AS", hedef("create", "PACKAGE", {"PACKAGE"}, std::nullopt, "X")},
      {"CREATE OR REPLACE NO FORCE VIEW x AS SELECT 1 n FROM dual", hedef("create", "VIEW", {"VIEW"}, std::nullopt, "X")},
      {"CREATE OR REPLACE FORCE EDITIONING VIEW x AS", hedef("create", "VIEW", {"VIEW"}, std::nullopt, "X")},
      {"create noneditionable trigger hr.trg before insert on t", hedef("create", "TRIGGER", {"TRIGGER"}, "HR", "TRG")},
      {"create type body t as member function f return number is", hedef("create", "TYPE BODY", {"TYPE BODY"}, std::nullopt, "T")},
      {"create type t as object (n number)", hedef("create", "TYPE", {"TYPE"}, std::nullopt, "T")},
      {"create function if not exists f return number", hedef("create", "FUNCTION", {"FUNCTION"}, std::nullopt, "F")},
      // Quoted names keep their case; a doubled quote stands for one.
      {"CREATE PROCEDURE \"Mixed\" IS", hedef("create", "PROCEDURE", {"PROCEDURE"}, std::nullopt, "Mixed")},
      {"create procedure \"Sch\".\"a\"\"b\" is", hedef("create", "PROCEDURE", {"PROCEDURE"}, "Sch", "a\"b")},
      {"create procedure \"\" is", hedef("create", "PROCEDURE", {"PROCEDURE"}, std::nullopt, "")},
      {"create procedure şube_p is", hedef("create", "PROCEDURE", {"PROCEDURE"}, std::nullopt, "ŞUBE_P")},
      {"create procedure straße is", hedef("create", "PROCEDURE", {"PROCEDURE"}, std::nullopt, "STRASSE")},
      // ALTER … COMPILE and its qualifiers.
      {"ALTER PACKAGE p COMPILE", hedef("alter", "PACKAGE", {"PACKAGE", "PACKAGE BODY"}, std::nullopt, "P")},
      {"alter package hr.p compile body reuse settings", hedef("alter", "PACKAGE BODY", {"PACKAGE BODY"}, "HR", "P")},
      {"ALTER PACKAGE p COMPILE SPECIFICATION", hedef("alter", "PACKAGE", {"PACKAGE"}, std::nullopt, "P")},
      {"alter type t compile", hedef("alter", "TYPE", {"TYPE", "TYPE BODY"}, std::nullopt, "T")},
      {"alter type t compile body", hedef("alter", "TYPE BODY", {"TYPE BODY"}, std::nullopt, "T")},
      {"ALTER VIEW v COMPILE", hedef("alter", "VIEW", {"VIEW"}, std::nullopt, "V")},
      {"alter trigger hr.\"Trg\" compile debug", hedef("alter", "TRIGGER", {"TRIGGER"}, "HR", "Trg")},
      // Not recognised.
      {"ALTER VIEW v", std::nullopt},
      {"alter view v recompile", std::nullopt},
      {"ALTER TABLE t COMPILE", std::nullopt},
      {"CREATE TABLE t (n number)", std::nullopt},
      {"CREATE JAVA SOURCE NAMED j AS", std::nullopt},
      {"BEGIN p; END;", std::nullopt},
      {"CREATE PACKAGE a.", std::nullopt},
      {"CREATE PACKAGE a.1b", std::nullopt},
      {"create procedure 1abc is", std::nullopt},
      {"create \"PACKAGE\" x", std::nullopt},
      {"create or replace", std::nullopt},
      {"", std::nullopt},
      {"-- only a comment", std::nullopt},
      {"-- a comment without a line break create package p", std::nullopt},
      {"/* unclosed create package p", std::nullopt},
      // Only the first 16 tokens count: the name as the 16th is read, as the 17th it is not.
      {"CREATE OR REPLACE" + tekrar(" NO", 11) + " PACKAGE p", hedef("create", "PACKAGE", {"PACKAGE"}, std::nullopt, "P")},
      {"CREATE OR REPLACE" + tekrar(" NO", 12) + " PACKAGE p", std::nullopt},
  };
  for (const auto& [metin, beklenen] : durumlar) {
    auto h = derle::derleme_hedefi(metin);
    // Presence is compared before content, and with EXPECT, so a row that is wrongly recognised or
    // wrongly refused is reported with its text while the remaining rows still run.
    EXPECT_EQ(h.has_value(), beklenen.has_value()) << metin;
    // Both sides must hold a value before they are dereferenced; rows that expect nullopt end with
    // the presence check.
    if (h && beklenen) {
      EXPECT_EQ(*h, *beklenen) << metin;
    }
  }
}

// Tests the tokenizer on its own. Each token is its text plus a flag for whether it was quoted;
// the flag is what lets the parser refuse \"PACKAGE\" in quotes as a keyword while accepting it
// bare.
TEST(DerlemeHedefi, Jetonlar) {
  using J = derle::BasJetonu;
  // The block comment separates create from the quoted name without leaving a token. The doubled
  // quote inside \"A\"\"b\" becomes one quote, the unquoted x$#1 is upper-cased as one word, and
  // the line comment ends at the line break, so the bracket after it counts. The last quote is
  // never closed: its token runs to the end of the text, keeps its case and is still flagged as
  // quoted.
  EXPECT_THAT(derle::bas_jetonlari("create/*x*/\"A\"\"b\" .x$#1;--z\n(\"açık"),
              ::testing::ElementsAre(J{"CREATE", false}, J{"A\"b", true}, J{".", false}, J{"X$#1", false},
                                     J{";", false}, J{"(", false}, J{"açık", true}));
  // The three bytes are the UTF-8 form of the euro sign. It is not a letter, so it ends the word
  // A, and it must come out as one token holding the whole character, not as three broken single
  // bytes.
  EXPECT_THAT(derle::bas_jetonlari("a\xe2\x82\xac"), ::testing::ElementsAre(J{"A", false}, J{"\xe2\x82\xac", false}));
  // Forty words go in and 16 tokens come out: reading stops at the limit, so a long package body
  // costs no more than its head.
  EXPECT_EQ(derle::bas_jetonlari(tekrar("x ", 40)).size(), 16u);
}

// ---- the report, through a recording call ----------------------------------------------------------------------

namespace {

// Stands in for the sidecar: it notes each request and answers from a table, so a test can check
// the queries sent as well as the report made from the replies.
struct Kayitci {
  // Kept in the order the calls arrive, failed ones included, because the tests address the
  // queries by index.
  std::vector<json> cagrilar;
  // Replies by a word in the SQL: "CURRENT_SCHEMA", "all_errors", "all_objects"; a missing entry fails the call.
  std::map<std::string, Sonuc<json>> yanitlar;
  // The returned call holds a pointer to this object, so the recorder has to outlive it and must
  // not be moved in between. The tests keep k as a local variable and pass the call straight on.
  sidecar::RpcCagrisi cagri() {
    return [this](std::string_view metod, const json& params) -> Sonuc<json> {
      // Recorded before a reply is looked up, so a call that is about to fail is still counted.
      cagrilar.push_back({{"metod", metod}, {"params", params}});
      const std::string sql = params.value("sql", "");
      // The first key found in the SQL decides, in the map's sorted order. That is unambiguous as
      // long as a query contains just one of the keys.
      for (const auto& [anahtar, yanit] : yanitlar)
        if (sql.find(anahtar) != std::string::npos) return yanit;
      return hata("ORA-00942: table or view does not exist");
    };
  }
};

// Builds a finished reply around the rows. The column list stays empty, since the report takes its
// values from the row objects by name.
json satirlar(json s) { return {{"kolonlar", json::array()}, {"satirlar", std::move(s)}, {"bitti", true}}; }
// Makes one row as the error query returns it. Attribute and line vary so that a test can tell
// rows apart and choose between error and warning; the other members are fixed.
json hata_satiri(std::string attr, int line = 3) {
  return {{"TYPE", "PACKAGE BODY"}, {"LINE", line}, {"POSITION", 5}, {"ATTRIBUTE", std::move(attr)}, {"TEXT", "PLS-00103"}};
}

}  // namespace

// The statement names no schema, so the report has to ask the session first and then use the
// answer as owner in both dictionary queries. That makes three calls in a fixed order: schema,
// errors, status.
TEST(DerlemeAyrintisi, SemaOturumdanVeHatalar) {
  Kayitci k;
  k.yanitlar["CURRENT_SCHEMA"] = satirlar(json::array({{{"S", "APP"}}}));
  k.yanitlar["all_errors"] = satirlar(json::array({hata_satiri("ERROR"), hata_satiri("WARNING", 9)}));
  k.yanitlar["all_objects"] = satirlar(json::array({{{"S", "INVALID"}}}));
  json r = derle::derleme_ayrintisi(k.cagri(), "HR::ws7", "CREATE OR REPLACE PACKAGE BODY emp_api IS");

  EXPECT_EQ(r, (json{{"tip", "PACKAGE BODY"},
                     {"owner", "APP"},
                     {"ad", "EMP_API"},
                     {"kip", "create"},
                     {"durum", "INVALID"},
                     {"hataVar", true},
                     {"hatalar", json::array({hata_satiri("ERROR"), hata_satiri("WARNING", 9)})}}));
  // ASSERT rather than EXPECT, because the lines below index the three entries and would read past
  // the end of a shorter log.
  ASSERT_EQ(k.cagrilar.size(), 3u);
  // The SQL has two type placeholders whatever the target is. With a single lookup type both get
  // the same value, which leaves the IN list with the same meaning.
  const json baglar{{"o", "APP"}, {"n", "EMP_API"}, {"t1", "PACKAGE BODY"}, {"t2", "PACKAGE BODY"}};
  EXPECT_EQ(k.cagrilar[0], (json{{"metod", "sorgula"},
                                 {"params",
                                  {{"ad", "HR::ws7"},
                                   {"sql", "SELECT SYS_CONTEXT('USERENV','CURRENT_SCHEMA') s FROM dual"},
                                   {"degiskenler", json::object()},
                                   {"maxSatir", 1}}}}));
  EXPECT_EQ(k.cagrilar[1]["params"],
            (json{{"ad", "HR::ws7"},
                  {"sql",
                   "SELECT type, line, position, attribute, text FROM all_errors WHERE owner = :o AND name = :n AND "
                   "type IN (:t1, :t2) ORDER BY type, sequence"},
                  {"degiskenler", baglar},
                  {"maxSatir", 200}}));
  // MIN(status) folds up to two objects into one row. INVALID sorts before VALID, so if the
  // package is VALID and its body INVALID the answer is INVALID; one broken half is enough.
  EXPECT_EQ(k.cagrilar[2]["params"],
            (json{{"ad", "HR::ws7"},
                  {"sql",
                   "SELECT MIN(status) s FROM all_objects WHERE owner = :o AND object_name = :n AND object_type IN "
                   "(:t1, :t2)"},
                  {"degiskenler", baglar},
                  {"maxSatir", 1}}));
}

// Taken together the rows give the rule for hataVar: it is true when a row carries anything but
// exactly WARNING as its attribute, or when the status is not VALID. Doubt counts as an error, so
// a missing or non-text attribute, a lower-case warning and an unreadable status all set it. A
// failed error query alone does not, as long as the status says VALID.
TEST(DerlemeAyrintisi, HataVarKurali) {
  struct Durum {
    const char* ad;
    json hatalar;             // null: the error query fails
    json durum;               // null: the status query fails; else the S value
    bool hata_var;
  };
  const Durum durumlar[] = {
      {"warnings only, valid", json::array({hata_satiri("WARNING"), hata_satiri("WARNING", 4)}), "VALID", false},
      {"warnings only, invalid", json::array({hata_satiri("WARNING")}), "INVALID", true},
      {"no rows, valid", json::array(), "VALID", false},
      {"an error row, valid", json::array({hata_satiri("ERROR")}), "VALID", true},
      {"a row without attribute", json::array({{{"TYPE", "VIEW"}, {"TEXT", "x"}}}), "VALID", true},
      {"an attribute that is no string", json::array({{{"ATTRIBUTE", 1}}}), "VALID", true},
      {"lower-case warning", json::array({hata_satiri("warning")}), "VALID", true},
      {"status not a string", json::array(), 5, true},
      {"status query fails", json::array(), nullptr, true},
      {"error query fails", nullptr, "VALID", false},
  };
  for (const auto& d : durumlar) {
    Kayitci k;
    // A null case adds no entry, and the recorder fails a call it has no entry for; this is how a
    // failing query is set up here.
    if (!d.hatalar.is_null()) k.yanitlar["all_errors"] = satirlar(d.hatalar);
    if (!d.durum.is_null()) k.yanitlar["all_objects"] = satirlar(json::array({{{"S", d.durum}}}));
    json r = derle::derleme_ayrintisi(k.cagri(), "A::ws1", "alter view hr.v compile");
    EXPECT_EQ(r["hataVar"], d.hata_var) << d.ad;
    // A failed error query still gives an empty list, never null, so a reader of the report can
    // loop over it without a check.
    EXPECT_EQ(r["hatalar"], d.hatalar.is_null() ? json::array() : d.hatalar) << d.ad;
    // A status of another type, such as the 5 in the table, is reported as null and not passed on.
    EXPECT_EQ(r["durum"], d.durum.is_string() ? d.durum : json(nullptr)) << d.ad;
    EXPECT_EQ(k.cagrilar.size(), 2u) << d.ad;  // the owner is written: no schema query
  }
}

// A failed schema query does not stop the report: the errors and status queries still go out,
// which is why three calls are counted. With no status read, hataVar ends up true.
TEST(DerlemeAyrintisi, SemaOkunamazsaBosOwner) {
  Kayitci k;  // every call fails
  json r = derle::derleme_ayrintisi(k.cagri(), "A::ws1", "ALTER PACKAGE p COMPILE");
  EXPECT_EQ(r, (json{{"tip", "PACKAGE"},
                     {"owner", ""},
                     {"ad", "P"},
                     {"kip", "alter"},
                     {"durum", nullptr},
                     {"hataVar", true},
                     {"hatalar", json::array()}}));
  ASSERT_EQ(k.cagrilar.size(), 3u);
  // The report names the type PACKAGE, yet the binds cover the body as well, because a plain ALTER
  // PACKAGE … COMPILE compiles both.
  EXPECT_EQ(k.cagrilar[1]["params"]["degiskenler"],
            (json{{"o", ""}, {"n", "P"}, {"t1", "PACKAGE"}, {"t2", "PACKAGE BODY"}}));
}

// With no target there is nothing to look up, so the call must not be used at all. The report
// keeps its full set of members with nulls, and hataVar is true because nothing showed that the
// statement succeeded.
TEST(DerlemeAyrintisi, TaninmayanBasSorguGondermez) {
  for (const char* metin : {"CREATE TABLE t (n number)", "BEGIN NULL; END;", ""}) {
    Kayitci k;
    json r = derle::derleme_ayrintisi(k.cagri(), "A::ws1", metin);
    EXPECT_EQ(r, (json{{"tip", nullptr},
                       {"owner", nullptr},
                       {"ad", nullptr},
                       {"kip", nullptr},
                       {"durum", nullptr},
                       {"hataVar", true},
                       {"hatalar", json::array()}}))
        << metin;
    EXPECT_TRUE(k.cagrilar.empty()) << metin;
  }
}

TEST(DerlemeAyrintisi, BicimsizYanitlarVeSinirlar) {
  json cok = json::array();
  for (int i = 0; i < 250; ++i) cok.push_back(hata_satiri("ERROR", i));
  Kayitci k;
  k.yanitlar["CURRENT_SCHEMA"] = json::array();          // not an object
  k.yanitlar["all_errors"] = satirlar(cok);               // more rows than asked for
  k.yanitlar["all_objects"] = satirlar(json::array({5})); // a row that is no object
  json r = derle::derleme_ayrintisi(k.cagri(), "A::ws1", "create function f return number");
  EXPECT_EQ(r["owner"], "");
  ASSERT_EQ(r["hatalar"].size(), 200u);
  EXPECT_EQ(r["hatalar"][199]["LINE"], 199);
  EXPECT_EQ(r["durum"], nullptr);

  // A call that throws is a failed call, not a failed report.
  auto atan = [](std::string_view, const json&) -> Sonuc<json> { throw std::runtime_error("boom"); };
  // No schema is written, so the first thing to throw is the schema query. The exception must not
  // leave the function, and the result is the same as when each call returns an error.
  json r2 = derle::derleme_ayrintisi(atan, "A::ws1", "alter view v compile");
  EXPECT_EQ(r2["hataVar"], true);
  EXPECT_EQ(r2["owner"], "");
}

// ---- against the fake sidecar ----------------------------------------------------------------------------------

namespace {

// Runs the report against a fake sidecar in place of the recorder. Members are initialised in
// declaration order, so dizin must stay above kayit, whose path is built from it.
struct Sahne {
  test_yardim::GeciciDizin dizin;
  fs::path kayit = dizin / "cagrilar.jsonl";
  sidecar::SidecarDurum durum;
  // Process-wide settings are made here, before the first call through durum, so that a sidecar
  // started by that call inherits the scenario and the log path. Existing values are overwritten,
  // which lets one scene follow another in the same process.
  explicit Sahne(const json& senaryo) {
    const char* betik = std::getenv("TALBR_SAHTE_SIDECAR");
    sidecar::betik_yolu_ayarla(fs::path(betik ? betik : dizinler::SAHTE_SIDECAR));
    ::setenv("TALBR_SAHTE_SENARYO_JSON", senaryo.dump().c_str(), 1);
    ::setenv("TALBR_SAHTE_KAYIT", kayit.c_str(), 1);
  }
  // Closes the sidecar while the directory with its log still exists: a destructor's body runs
  // before the members are destroyed.
  ~Sahne() { sidecar::kapat(durum); }
  // Reads the log afresh at each call, one JSON object per line, in the order written. A file that
  // is not there yet gives an empty list, while a line that is not valid JSON throws.
  std::vector<json> cagrilar() const {
    std::vector<json> v;
    std::ifstream f(kayit);
    for (std::string s; std::getline(f, s);)
      if (!s.empty()) v.push_back(json::parse(s));
    return v;
  }
};

}  // namespace

TEST(DerlemeAyrintisi, SahteSidecarPaketGovdesiUyariyla) {
  // The first row has LINE and POSITION as text, the second as numbers. The report is expected to
  // hand both on unchanged, so anyone reading it has to cope with either form.
  const json hatalar = json::array(
      {{{"TYPE", "PACKAGE BODY"}, {"LINE", "12"}, {"POSITION", "7"}, {"ATTRIBUTE", "ERROR"},
        {"TEXT", "PLS-00201: identifier 'X' must be declared"}},
       {{"TYPE", "PACKAGE BODY"}, {"LINE", 3}, {"POSITION", 1}, {"ATTRIBUTE", "WARNING"},
        {"TEXT", "PLW-06002: Unreachable code"}}});
  // The first rule also names the owner bind and the session, with anchored patterns. A report
  // that bound another owner or used another session would not get these error rows, so the rule
  // checks the request as well as answering it.
  Sahne s(json{{"kurallar",
                json::array({{{"metod", "sorgula"},
                              {"eslesme", {{"sql", "all_errors"}, {"degiskenler.o", "^HR$"}, {"ad", "^HR::ws3$"}}},
                              {"sonuc", {{"kolonlar", {"TYPE", "LINE", "POSITION", "ATTRIBUTE", "TEXT"}},
                                         {"satirlar", hatalar},
                                         {"bitti", true}}}},
                             {{"metod", "sorgula"},
                              {"eslesme", {{"sql", "all_objects"}}},
                              {"sonuc", {{"kolonlar", {"S"}}, {"satirlar", {{{"S", "INVALID"}}}}, {"bitti", true}}}}})}});

  // Passes the sidecar state where the earlier tests pass a call. The statements inside the body,
  // and the name repeated after the last END, must not disturb the target read from the head.
  json r = derle::derleme_ayrintisi(s.durum, "HR::ws3",
                                    "create or replace package body hr.emp_api is\n"
                                    "  procedure p is begin x := 1; return; null; end;\nend emp_api;");
  EXPECT_EQ(r["tip"], "PACKAGE BODY");
  EXPECT_EQ(r["owner"], "HR");
  EXPECT_EQ(r["ad"], "EMP_API");
  EXPECT_EQ(r["kip"], "create");
  EXPECT_EQ(r["durum"], "INVALID");
  EXPECT_EQ(r["hataVar"], true);
  EXPECT_EQ(r["hatalar"], hatalar);

  auto c = s.cagrilar();
  ASSERT_EQ(c.size(), 2u);  // the owner is written: no schema query
  const json baglar{{"n", "EMP_API"}, {"o", "HR"}, {"t1", "PACKAGE BODY"}, {"t2", "PACKAGE BODY"}};
  EXPECT_EQ(c[0]["metod"], "sorgula");
  EXPECT_THAT(c[0]["params"]["sql"].get<std::string>(), ::testing::HasSubstr("FROM all_errors"));
  EXPECT_EQ(c[0]["params"]["degiskenler"], baglar);
  EXPECT_EQ(c[0]["params"]["maxSatir"], 200);
  EXPECT_EQ(c[0]["params"]["ad"], "HR::ws3");
  EXPECT_THAT(c[1]["params"]["sql"].get<std::string>(), ::testing::HasSubstr("FROM all_objects"));
  EXPECT_EQ(c[1]["params"]["degiskenler"], baglar);
  EXPECT_EQ(c[1]["params"]["maxSatir"], 1);
}

// Combines three rules in one statement: BODY after COMPILE changes the type to PACKAGE BODY, the
// quoted name keeps its case, and the missing owner is filled from the session schema.
TEST(DerlemeAyrintisi, SahteSidecarAlterCompileBodySemaSorar) {
  Sahne s(json{{"kurallar",
                json::array({{{"metod", "sorgula"},
                              {"eslesme", {{"sql", "CURRENT_SCHEMA"}}},
                              {"sonuc", {{"satirlar", {{{"S", "APP"}}}}, {"bitti", true}}}},
                             {{"metod", "sorgula"},
                              {"eslesme", {{"sql", "all_objects"}}},
                              {"sonuc", {{"satirlar", {{{"S", "VALID"}}}}, {"bitti", true}}}}})}});
  json r = derle::derleme_ayrintisi(s.durum, "APP::ws1", "ALTER PACKAGE \"Emp\" COMPILE BODY");
  EXPECT_EQ(r["tip"], "PACKAGE BODY");
  EXPECT_EQ(r["owner"], "APP");
  EXPECT_EQ(r["ad"], "Emp");
  EXPECT_EQ(r["kip"], "alter");
  EXPECT_EQ(r["durum"], "VALID");
  EXPECT_EQ(r["hataVar"], false);
  EXPECT_EQ(r["hatalar"], json::array());  // the built-in answer: no rows

  auto c = s.cagrilar();
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0]["params"], (json{{"ad", "APP::ws1"},
                                  {"degiskenler", json::object()},
                                  {"maxSatir", 1},
                                  {"sql", "SELECT SYS_CONTEXT('USERENV','CURRENT_SCHEMA') s FROM dual"}}));
  // The errors and status queries follow the schema query and carry the same binds. Both
  // placeholders hold PACKAGE BODY, since COMPILE BODY leaves the specification out of the lookup.
  for (int i : {1, 2})
    EXPECT_EQ(c[i]["params"]["degiskenler"],
              (json{{"n", "Emp"}, {"o", "APP"}, {"t1", "PACKAGE BODY"}, {"t2", "PACKAGE BODY"}}));
}
