// The hierarchical profiler's run and capability against the fake sidecar's call log.
#include "izleme/profiler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ortak/dil.h"
#include "yardim/bagli_yardim.h"

using json = nlohmann::json;
using oturum_yardim::Bagli;
using Ozet = std::vector<std::string>;
using ::testing::HasSubstr;

namespace {

// The keys of `cevap` are merged into the top level of the rule, beside `metod` and `eslesme`, so
// one helper serves replies with `sonuc`, `hata` or `iptalBekle`. A key of the same name in
// `cevap` would replace the one set here.
json kural(std::string metod, json eslesme, json cevap) {
  json k = {{"metod", std::move(metod)}, {"eslesme", std::move(eslesme)}};
  k.update(cevap);
  return k;
}

json tablolar(std::initializer_list<const char*> adlar) {
  // Starts as an explicit array, so an empty list of names gives `satirlar: []` and not null; the
  // case without profiler tables relies on it.
  json s = json::array();
  for (auto a : adlar) s.push_back({{"TABLE_NAME", a}});
  return {{"sonuc", {{"satirlar", s}}}};
}

// What ran on the profiler session, in order.
Ozet akis(const oturum_yardim::Sahne& s) {
  Ozet v;
  for (const auto& c : s.cagrilar()) {
    const json& p = c["params"];
    // Calls without object parameters are passed over first, as `value` throws on anything but an
    // object. The name check then drops calls made on other sessions.
    if (!p.is_object() || p.value("ad", "") != "HR::profil") continue;
    const std::string m = c["metod"];
    if (m == "plsql") {
      const std::string sql = p["sql"];
      // The first marker found names the call, and text with none of them counts as BLOCK. A
      // test's own block must therefore not contain a marker: `BEGIN api.run; END;` becomes BLOCK.
      const char* ad = sql.find("CREATE_TABLES") != std::string::npos     ? "CREATE_TABLES"
                       : sql.find("START_PROFILING") != std::string::npos ? "START"
                       : sql.find("STOP_PROFILING") != std::string::npos  ? "STOP"
                       : sql.find("ANALYZE") != std::string::npos         ? "ANALYZE"
                                                                          : "BLOCK";
      v.push_back(ad);
    } else if (m == "sorgula") {
      const std::string sql = p["sql"];
      v.push_back(sql.starts_with("SELECT table_name") ? "TABLES"
                  : sql.find("COUNT(*) FROM DBMSHP") != std::string::npos ? "ROWS"
                  : sql.find("dbmshp_function_info") != std::string::npos ? "TREE"
                                                                          : "CAPABILITY");
    } else if (m != "durum" && m != "baglan" && m != "kapat" && m != "nlsAyarla") {
      // Session housekeeping is left out, while other methods are listed under their own name.
      // That is how `gerial` and `iptal` get into the expected sequences, and an unforeseen call
      // breaks the comparison.
      v.push_back(m);
    }
  }
  return v;
}

const json DORT = tablolar({"DBMSHP_RUNS", "DBMSHP_TRACE_DATA", "DBMSHP_FUNCTION_INFO", "DBMSHP_PARENT_CHILD_INFO"});
// `SELF_US` and `TOTAL_US` are text in the first row and numbers in the second, so the test sees
// whether values pass through with their type intact.
const json AGAC = json::array({{{"ID", 3}, {"UST", 0}, {"AD", "__plsql_vm"}, {"SELF_US", "5"}, {"TOTAL_US", "900"}},
                               {{"ID", 4}, {"UST", 3}, {"AD", "HR.API.RUN"}, {"SELF_US", 895}, {"TOTAL_US", 895}}});

TEST(ProfilKos, SiraKimliklerVeAgac) {
  Bagli b(json{{"kurallar", json::array({kural("sorgula", {{"sql", "^SELECT table_name"}}, DORT),
                                         // The trace id at the top level of the reply, not under ciktilar.
                                         kural("plsql", {{"sql", "START_PROFILING"}}, {{"sonuc", {{"ciktilar", {{"tid", nullptr}}}, {"tid", 77}}}}),
                                         kural("plsql", {{"sql", "ANALYZE"}}, {{"sonuc", {{"ciktilar", {{"runid", 12}}}}}}),
                                         kural("sorgula", {{"sql", "dbmshp_function_info"}}, {{"sonuc", {{"satirlar", AGAC}}}})})}});
  auto r = profiler::profil_kos(*b.s.u, b.s.d, "HR", "BEGIN api.run; END;");
  ASSERT_TRUE(r) << r.error();
  // STOP and the rollback come before ANALYZE, so the block's own changes are undone before the
  // run is analysed and read.
  EXPECT_EQ(akis(b.s), (Ozet{"TABLES", "START", "BLOCK", "STOP", "gerial", "ANALYZE", "TREE"}));
  auto p = b.s.parametreler("plsql");
  // The PL/SQL calls are indexed in the order sent: 0 START, 1 the block, 2 STOP, 3 ANALYZE.
  EXPECT_EQ(p[0]["ciktilar"], (json{{"tid", "sayi"}}));
  EXPECT_EQ(p[1]["sql"], "BEGIN api.run; END;");
  // 77 is the number from the top level of the START reply, taken because `ciktilar.tid` was null
  // there.
  EXPECT_EQ(p[3]["girdiler"], (json{{"tid", 77}}));
  EXPECT_EQ(p[3]["ciktilar"], (json{{"runid", "sayi"}}));
  EXPECT_THAT(b.s.parametreler("sorgula").back()["sql"].get<std::string>(), HasSubstr("WHERE f.runid = 12 ORDER BY"));
  EXPECT_EQ(b.s.parametreler("sorgula").back()["maxSatir"], 500);
  EXPECT_EQ((*r)["runid"], 12);
  EXPECT_EQ((*r)["satirlar"].dump(), AGAC.dump());
  EXPECT_EQ((*r)["geriAlindi"], true);
  // Key order is part of the result. These keys are not in alphabetical order, so an object type
  // that sorts its keys would fail here.
  std::vector<std::string> anahtarlar;
  for (auto& [k, _] : r->items()) anahtarlar.push_back(k);
  EXPECT_EQ(anahtarlar, (std::vector<std::string>{"runid", "satirlar", "sureMs", "geriAlindi"}));
  EXPECT_THAT(b.s.olcum_logu(), HasSubstr("| profil_kos | "));

  // A string under `ciktilar` is not accepted as an id, so the number 6 at the top level wins over
  // "5". A fraction or a missing key gives 0.
  EXPECT_EQ(profiler::kimlik_oku(json{{"ciktilar", {{"x", "5"}}}, {"x", 6}}, "x"), 6);
  EXPECT_EQ(profiler::kimlik_oku(json{{"ciktilar", {{"x", 1.5}}}}, "x"), 0);
  EXPECT_EQ(profiler::kimlik_oku(json::object(), "x"), 0);
}

TEST(ProfilKos, HataliBlokDurdurGeriAlAnalizYok) {
  {
    Bagli b(json{{"kurallar", json::array({kural("sorgula", {{"sql", "^SELECT table_name"}}, DORT),
                                           kural("plsql", {{"sql", "^BEGIN boom"}}, {{"hata", "ORA-06550: line 1"}})})}});
    auto r = profiler::profil_kos(*b.s.u, b.s.d, "HR", "BEGIN boom; END;");
    EXPECT_EQ(r.error(), "ORA-06550: line 1");
    EXPECT_EQ(akis(b.s), (Ozet{"TABLES", "START", "BLOCK", "STOP", "gerial"}));
    EXPECT_THAT(b.s.olcum_logu(), ::testing::Not(HasSubstr("profil_kos")));
  }
  {
    // A block still running when the wait ends is cancelled before stop and rollback.
    Bagli b(json{{"kurallar", json::array({kural("sorgula", {{"sql", "^SELECT table_name"}}, DORT),
                                           kural("plsql", {{"sql", "^BEGIN slow"}}, {{"iptalBekle", true}})})}});
    auto r = profiler::profil_kos_sureli(*b.s.u, b.s.d, "HR", "BEGIN slow; END;", std::chrono::milliseconds(300));
    ASSERT_FALSE(r);
    EXPECT_EQ(akis(b.s), (Ozet{"TABLES", "START", "BLOCK", "iptal", "STOP", "gerial"}));
  }
  {
    Bagli b(json{{"kurallar", json::array({kural("sorgula", {{"sql", "^SELECT table_name"}}, DORT),
                                           kural("plsql", {{"sql", "START_PROFILING"}}, {{"hata", "ORA-06550: DBMS_HPROF"}}),
                                           kural("gerial", json::object(), {{"hata", "x"}})})}});
    EXPECT_EQ(profiler::profil_kos(*b.s.u, b.s.d, "HR", "BEGIN NULL; END;").error(), "ORA-06550: DBMS_HPROF");
    // With START refused, the block is not run and neither STOP nor `gerial` is sent, so the rule
    // that makes `gerial` fail is not reached.
    EXPECT_EQ(akis(b.s), (Ozet{"TABLES", "START"}));
  }
}

TEST(ProfilKos, TablolarYalnizBoskenYenidenKurulur) {
  {
    // No profiler table yet: made, then the run goes on.
    Bagli b(json{{"kurallar", json::array({kural("sorgula", {{"sql", "^SELECT table_name"}}, tablolar({}))})}});
    ASSERT_TRUE(profiler::profil_kos(*b.s.u, b.s.d, "HR", "BEGIN NULL; END;"));
    auto a = akis(b.s);
    EXPECT_EQ(Ozet(a.begin(), a.begin() + 3), (Ozet{"TABLES", "CREATE_TABLES", "START"}));
  }
  {
    // Three of four, all empty: forced.
    Bagli b(json{{"kurallar", json::array({kural("sorgula", {{"sql", "^SELECT table_name"}},
                                                 tablolar({"DBMSHP_RUNS", "DBMSHP_FUNCTION_INFO", "DBMSHP_PARENT_CHILD_INFO"})),
                                           kural("sorgula", {{"sql", "COUNT"}}, {{"sonuc", {{"satirlar", {{{"N", "0"}}}}}}})})}});
    // The count arrives as the text "0" here and as the number 2 in the next case; both forms have
    // to be read.
    ASSERT_TRUE(profiler::profil_kos(*b.s.u, b.s.d, "HR", "BEGIN NULL; END;"));
    auto a = akis(b.s);
    EXPECT_EQ(Ozet(a.begin(), a.begin() + 4), (Ozet{"TABLES", "ROWS", "CREATE_TABLES", "START"}));
    // Index 1 is the second query, after the table lookup. Each subquery stops at one row, so the
    // sum is at most 3 and is zero just when all three tables are empty. The absent
    // DBMSHP_TRACE_DATA cannot be named, as Oracle would reject the whole statement.
    EXPECT_EQ(b.s.parametreler("sorgula")[1]["sql"],
              "SELECT (SELECT COUNT(*) FROM DBMSHP_RUNS WHERE ROWNUM = 1) + (SELECT COUNT(*) FROM DBMSHP_FUNCTION_INFO "
              "WHERE ROWNUM = 1) + (SELECT COUNT(*) FROM DBMSHP_PARENT_CHILD_INFO WHERE ROWNUM = 1) n FROM dual");
  }
  {
    // Three of four holding earlier runs: kept, and the missing table is named.
    Bagli b(json{{"kurallar", json::array({kural("sorgula", {{"sql", "^SELECT table_name"}},
                                                 tablolar({"DBMSHP_RUNS", "DBMSHP_FUNCTION_INFO", "DBMSHP_PARENT_CHILD_INFO"})),
                                           kural("sorgula", {{"sql", "COUNT"}}, {{"sonuc", {{"satirlar", {{{"N", 2}}}}}}})})}});
    auto r = profiler::profil_kos(*b.s.u, b.s.d, "HR", "BEGIN NULL; END;");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), dil::tp("profiler.tablo-eksik", {"DBMSHP_TRACE_DATA"}));
    EXPECT_EQ(akis(b.s), (Ozet{"TABLES", "ROWS"}));
  }
}

TEST(ProfilYetenek, UcTabloVePaket) {
  struct Durum {
    json satir;
    std::string beklenen;
  };
  // The second row has two of three tables, given as text: `tablolar` turns false but `eksikler`
  // stays empty, because that list names the execute privilege and not tables. A null row reads as
  // no package and no tables.
  const std::vector<Durum> tablo = {
      {{{"HPROF", 1}, {"TABLOLAR", 3}}, R"({"hprof":true,"tablolar":true,"eksikler":[]})"},
      {{{"HPROF", "1"}, {"TABLOLAR", "2"}}, R"({"hprof":true,"tablolar":false,"eksikler":[]})"},
      {{{"HPROF", 0}, {"TABLOLAR", 3}}, R"({"hprof":false,"tablolar":true,"eksikler":["EXECUTE ON SYS.DBMS_HPROF"]})"},
      {nullptr, R"({"hprof":false,"tablolar":false,"eksikler":["EXECUTE ON SYS.DBMS_HPROF"]})"},
  };
  for (const auto& t : tablo) EXPECT_EQ(profiler::yetenek_json(profiler::yetenek_cikar(t.satir)).dump(), t.beklenen);

  Bagli b(json{{"kurallar", json::array({kural("sorgula", {{"sql", "DBMS_HPROF"}}, {{"sonuc", {{"satirlar", {{{"HPROF", 1}, {"TABLOLAR", 3}}}}}}})})}});
  auto r = profiler::profil_yetenek(*b.s.u, b.s.d, "HR");
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r->dump(), R"({"hprof":true,"tablolar":true,"eksikler":[]})");
  auto p = b.s.parametreler("sorgula")[0];
  EXPECT_EQ(p["ad"], "HR::profil");
  EXPECT_EQ(p["maxSatir"], 1);
  // Three tables make up the capability count, hence the 3 in the rows above. DBMSHP_TRACE_DATA is
  // not among them; `profil_kos` checks for that one itself.
  EXPECT_THAT(p["sql"].get<std::string>(), HasSubstr("('DBMSHP_RUNS','DBMSHP_FUNCTION_INFO','DBMSHP_PARENT_CHILD_INFO')"));
}

}  // namespace
