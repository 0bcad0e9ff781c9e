// One export job over the fake sidecar into a temporary run folder: DDL scripts, a streamed table in every data
// format (the workbook read back by openpyxl), live progress, pause and cancel, the statement a data job builds,
// its failures, and the DDL preview.
#include <algorithm>
#include <chrono>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "disa_aktar/arsiv_yardim.h"
#include "export/export_ad.h"
#include "export/export_bicim.h"
#include "export/export_ddl.h"
#include "export/export_oturum.h"
#include "yardim/export_yardim.h"
#include "yardim/surucu_hatalari.h"

using namespace export_kosu;
using export_yardim::ddl_hatasi;
using export_yardim::ddl_kurali;
using export_yardim::ExportSahne;
using export_yardim::hata_kurali;
using export_yardim::kural;
using export_yardim::satirlar;
using json = nlohmann::json;
namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// The fake returns this text for T as the server would after TO_CHAR, so it must keep the shape of
// the YYYY-MM-DD HH24:MI:SS mask that the job puts in its query and in the written files.
constexpr const char* TARIH = "2024-01-02 03:04:05";

json sutun(const char* ad, const char* tip) { return {{"COLUMN_NAME", ad}, {"DATA_TYPE", tip}, {"NULLABLE", "Y"}}; }

// Each rule helper answers one dictionary query, picked out by a fragment of its SQL. Rewording
// that query in the exporter without changing the fragment here leaves it without its canned
// reply.
json sutun_kurali(json sutunlar) { return kural({{"sql", "FROM all_tab_columns"}}, satirlar(std::move(sutunlar))); }
json pk_kurali(json adlar) {
  json r = json::array();
  for (const auto& a : adlar) r.push_back({{"COLUMN_NAME", a}});
  return kural({{"sql", "constraint_type = 'P'"}}, satirlar(r));
}
// N may be text or a number. buyuk_tablo passes it as text, so the job has to turn it into a
// number before it can serve as an estimate.
json tahmin_kurali(json n) { return kural({{"sql", "FROM all_tables"}}, satirlar(json::array({{{"N", std::move(n)}}}))); }
// The fake builds the n rows itself from the template, putting the row number, counted from 1, in
// place of {i}: row 7 is 7, "ad 7" and the fixed date. Large tables thus need no row list in the
// rule.
json uretim(std::uint64_t n) {
  return {{"metod", "sorgulaAkisli"},
          {"uret",
           {{"satirSayisi", n},
            {"kolonlar", {"ID", "AD", "T"}},
            {"tipler", {"NUMBER", "VARCHAR2", "DATE"}},
            {"sablon", {{"ID", "{i}"}, {"AD", "ad {i}"}, {"T", TARIH}}}}}};
}
// The table BIG: ID (key), AD, T and a LONG column that is never exported.
json buyuk_tablo(std::uint64_t n) {
  return json::array({sutun_kurali(json::array({sutun("ID", "NUMBER"), sutun("AD", "VARCHAR2"), sutun("T", "DATE"),
                                                sutun("L", "LONG")})),
                      pk_kurali({"ID"}), tahmin_kurali(std::to_string(n)), uretim(n)});
}

Is veri_isi(std::string ad = "BIG") { return {"HR", std::move(ad), "TABLE", 13, Asama::Veri}; }

// Removes everything up to and including the first newline. Text without a newline comes back
// whole, because npos + 1 wraps to 0.
std::string satir_dusur(const std::string& s) { return s.substr(s.find('\n') + 1); }

// The folder must stay declared before the progress handle: members are initialised in declaration
// order and the handle is built from the folder's path. Destruction runs the other way round, so
// the handle goes before its folder.
struct Kosu {
  test_yardim::GeciciDizin dizin;
  IlerlemeTutamaci ilerleme = IlerlemeTutamaci::yeni(1, dizin.yol());
  // Adds the live row under the job's key. Tests that read satir() afterwards call this before
  // is_kos.
  void calisiyor(const Is& is) { ilerleme.satir_guncelle({.is = is_anahtari(is), .durum = "kosuyor"}); }
  // Looks the job up in a fresh snapshot and returns a copy, so a test can poll it while the job
  // runs on another thread. Gives nullopt when no row has the job's key.
  std::optional<IsSatiri> satir(const Is& is) const {
    for (const auto& s : ilerleme.anlik().satirlar)
      if (s.is == is_anahtari(is)) return s;
    return std::nullopt;
  }
  // Where a run is expected to put its file. DDL jobs pass no format, while data jobs name one
  // because each format has a path of its own.
  fs::path yol(const ExportAyarlari& a, const Is& is, std::optional<std::string_view> bicim = std::nullopt) const {
    return dizin.yol() / goreli_yol(a.cikti, is, bicim);
  }
};

// The cast turns the signed result of std::count into the unsigned type that the tests compare
// with literals such as 0u.
std::size_t sayi(const std::vector<std::string>& v, std::string_view s) {
  return static_cast<std::size_t>(std::count(v.begin(), v.end(), s));
}

}  // namespace

TEST(VeriIsi, BesBicimAkisliTablo) {
  // Deliberately no multiple of 100 or 1000, so the last batch, the last INSERT ALL block and the
  // last commit interval are all partly filled: rows 12301 to 12345 make a block of 45.
  constexpr std::uint64_t N = 12345;
  ExportSahne e(json{{"kurallar", buyuk_tablo(N)}});
  ExportAyarlari a;
  a.veri.bicimler = {"insert", "csv", "json", "sqlldr", "xlsx"};
  a.cikti.tampon = 50;
  Kosu k;
  const Is is = veri_isi();
  k.calisiyor(is);
  auto r = is_kos(e.o, is, a, k.dizin.yol(), "PROD", k.ilerleme, {});
  ASSERT_TRUE(r) << r.error();

  std::string insert, csv = "\xEF\xBB\xBFID,AD,T\n", js = "[\n", dat;
  for (std::uint64_t i = 1; i <= N; ++i) {
    // A block opens at rows 1, 101, 201 and so on, and closes at each hundredth row or at the last
    // one. That gives 124 blocks for 12345 rows.
    if (i % 100 == 1) insert += "INSERT ALL\n";
    insert += fmt::format("  INTO \"HR\".\"BIG\" (\"ID\", \"AD\", \"T\") VALUES ({0}, 'ad {0}', TO_DATE('{1}','YYYY-MM-DD "
                          "HH24:MI:SS'))\n",
                          i, TARIH);
    if (i % 100 == 0 || i == N) insert += "SELECT 1 FROM dual;\n";
    // The commit comes after the block has been closed, since 1000 is a multiple of 100. Twelve
    // commits fall inside the loop, and the one added after it covers rows 12001 to 12345.
    if (i % 1000 == 0) insert += "COMMIT;\n";
    csv += fmt::format("{0},ad {0},{1}\n", i, TARIH);
    // Keys are in alphabetical order (AD, ID, T), not in column order, as nlohmann::json sorts
    // object keys by default. The separator goes in front of each row but the first, so no comma
    // is left before the closing bracket.
    js += fmt::format("{0}  {{\"AD\":\"ad {1}\",\"ID\":{1},\"T\":\"{2}\"}}", i > 1 ? ",\n" : "", i, TARIH);
    // Every field ends with the bar, the last one included, so a line has three bars for three
    // columns.
    dat += fmt::format("{0}|ad {0}|{1}|\n", i, TARIH);
  }
  insert += "COMMIT;\n";
  js += "\n]\n";

  const fs::path sql = k.yol(a, is, "insert"), cs = k.yol(a, is, "csv"), jsn = k.yol(a, is, "json"),
                 ctl = k.yol(a, is, "sqlldr"), xl = k.yol(a, is, "xlsx");
  // sqlldr yields two files: the path for the format is the control file, and the data file sits
  // beside it with the extension .dat. The result lists the data file first.
  fs::path dt = ctl;
  dt.replace_extension(".dat");
  EXPECT_THAT(r->dosyalar, ElementsAre(sql, cs, jsn, dt, ctl, xl));
  const std::string yazilan = test_yardim::oku(sql);
  EXPECT_THAT(yazilan, ::testing::StartsWith("-- Tallowbracken "));
  // The first two lines of the header comment are dropped; the blank line after them and the whole
  // script are compared exactly.
  EXPECT_EQ(satir_dusur(satir_dusur(yazilan)), "\n" + insert);
  EXPECT_EQ(test_yardim::oku(cs), csv);
  EXPECT_EQ(test_yardim::oku(jsn), js);
  EXPECT_EQ(test_yardim::oku(dt), dat);
  const std::string kontrol = test_yardim::oku(ctl);
  EXPECT_THAT(kontrol, HasSubstr("INFILE '" + dt.filename().string() + "'"));
  EXPECT_THAT(kontrol, HasSubstr("APPEND INTO TABLE \"HR\".\"BIG\""));
  EXPECT_THAT(kontrol, HasSubstr("\"T\" DATE 'YYYY-MM-DD HH24:MI:SS'"));

  json x = arsiv_yardim::openpyxl_oku(xl);
  // Row 0 is the heading, so sheet row i holds table row i, and the checks below can use i both as
  // index and as expected ID.
  ASSERT_EQ(x["satirlar"].size(), N + 1);
  EXPECT_EQ(x["satirlar"][0], json::parse(R"([["s","ID"],["s","AD"],["s","T"]])"));
  // First, middle and last row stand for the whole sheet. ID must arrive as a numeric cell, while
  // the date stays text.
  for (std::uint64_t i : {std::uint64_t{1}, std::uint64_t{5000}, N})
    EXPECT_EQ(x["satirlar"][i], json::array({json::array({"n", i}), json::array({"s", fmt::format("ad {}", i)}), json::array({"s", TARIH})})) << i;
  // The temporary name must be gone once the workbook has its final one.
  EXPECT_FALSE(fs::exists(xl.string() + ".part"));

  // The result counts the table's rows once, however many formats were written. The live row
  // further down counts them per format, 5 * 12345 = 61725.
  EXPECT_EQ(r->satir, N);
  // The byte total covers all six files, so the .dat and .ctl of sqlldr both count.
  std::uint64_t toplam = 0;
  for (const auto& d : r->dosyalar) toplam += fs::file_size(d);
  EXPECT_EQ(r->bayt, toplam);
  EXPECT_THAT(r->notlar, ElementsAre("sütunlar atlandı: L"));

  // Batches of 100 (tampon 50 is raised to the floor), one stream per format.
  auto akis = e.s.parametreler("sorgulaAkisli");
  ASSERT_EQ(akis.size(), 5u);
  for (const auto& p : akis) {
    EXPECT_EQ(p["ilk"], 100);
    EXPECT_EQ(p["tampon"], 100);
    EXPECT_EQ(p["degiskenler"], json::object());
    // The date is turned into text by the server and keeps its column name through the alias. L is
    // missing from the select list, and the rows are ordered by the key.
    EXPECT_EQ(p["sql"],
              "SELECT \"ID\", \"AD\", TO_CHAR(\"T\",'YYYY-MM-DD HH24:MI:SS') \"T\" FROM \"HR\".\"BIG\" ORDER BY \"ID\"");
  }
  auto devam = e.s.parametreler("devamOku");
  // 12345 rows in hundreds are 124 batches. The first comes with the reply that opens the stream,
  // which leaves 123 continuation calls for each of the five formats.
  EXPECT_EQ(devam.size(), 5u * 123u);
  EXPECT_TRUE(std::all_of(devam.begin(), devam.end(), [](const json& p) { return p == json{{"ad", "HR::export1"}, {"adet", 100}}; }));
  // A stream read to its end needs no close call; the cancel and failure tests show that an
  // unfinished one gets it.
  EXPECT_EQ(sayi(e.metodlar(), "akisKapat"), 0u);

  auto s = k.satir(is);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->satir, 5 * N);
  // The estimate is the dictionary's row count times the number of formats, so progress reaches
  // exactly 100 percent here.
  EXPECT_EQ(s->tahmini, 5 * N);
  EXPECT_EQ(s->bayt, toplam - fs::file_size(xl));  // the workbook counts once finished
  EXPECT_EQ(k.ilerleme.anlik().satir, 5 * N);
}

TEST(VeriIsi, DuraklatilincaPartiSonundaBekler) {
  ExportSahne e(json{{"kurallar", buyuk_tablo(1000)}});
  ExportAyarlari a;
  a.veri.bicimler = {"csv"};
  a.cikti.tampon = 100;
  Kosu k;
  const Is is = veri_isi();
  k.calisiyor(is);
  // Pausing before the thread starts makes the stop predictable: the job writes the batch that
  // came with the opening reply and then holds before asking for another.
  k.ilerleme.duraklat(true);
  // Starts as an error, so a run that never assigns its result cannot pass for a success. The
  // thread writes r by reference, so it is read only after join.
  Sonuc<IsSonucu> r = hata("başlamadı");
  std::thread t([&] { r = is_kos(e.o, is, a, k.dizin.yol(), "PROD", k.ilerleme, {}); });

  // Held after the first batch, its live row shows what it wrote so far.
  auto son = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Polls until the first 100 rows show up. The deadline ends the loop if they never do, and the
  // assertion after it then reports the failure.
  while (!(k.satir(is) && k.satir(is)->satir == 100) && std::chrono::steady_clock::now() < son)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  auto s = k.satir(is);
  ASSERT_TRUE(s && s->satir == 100);
  EXPECT_GT(s->bayt, 0u);
  EXPECT_EQ(s->tahmini, 1000u);
  // Leaves the paused job time to go on wrongly; still no continuation may have been requested.
  std::this_thread::sleep_for(std::chrono::milliseconds(450));
  EXPECT_EQ(sayi(e.metodlar(), "devamOku"), 0u);

  k.ilerleme.duraklat(false);
  // Seeing the first continuation proves that lifting the pause wakes the job, before join waits
  // for the remaining batches.
  ASSERT_TRUE(e.s.cagri_bekle([](const json& c) { return c["metod"] == "devamOku"; }));
  t.join();
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r->satir, 1000u);
}

TEST(VeriIsi, IptalUcuncuCsvPartisinde) {
  const json sutunlar = json::array({sutun("ID", "NUMBER")});
  // A reply of 100 rows numbered from bas. bitti tells the job whether the stream ends with this
  // batch.
  auto parti = [](int bas, bool bitti) {
    json s = json::array();
    for (int i = bas; i < bas + 100; ++i) s.push_back({{"ID", i}});
    return json{{"kolonlar", json::array({"ID"})}, {"satirlar", s}, {"bitti", bitti}};
  };
  // This reply is held back until a ping arrives, which lets the test cancel while the job is
  // waiting for its third CSV batch.
  json ucuncu = kural(json::object(), parti(201, false), "devamOku");
  ucuncu["bekle"] = {{"metod", "ping"}};
  json birinci_insert = kural(json::object(), parti(1, true), "sorgulaAkisli");
  // Used once, so the first stream (insert) ends after 100 rows and the second (csv) falls through
  // to the unfinished reply. The same device gives the first continuation rows 101 to 200 and
  // leaves the held rule for the next.
  birinci_insert["kez"] = 1;
  json ikinci = kural(json::object(), parti(101, false), "devamOku");
  ikinci["kez"] = 1;
  ExportSahne e(json{{"kurallar", json::array({sutun_kurali(sutunlar), birinci_insert,
                                               kural(json::object(), parti(1, false), "sorgulaAkisli"), ikinci,
                                               ucuncu})}});
  ExportAyarlari a;
  a.veri.bicimler = {"insert", "csv"};
  a.cikti.tampon = 100;
  Kosu k;
  const Is is = veri_isi("T");
  k.calisiyor(is);
  Sonuc<IsSonucu> r = hata("başlamadı");
  std::thread t([&] { r = is_kos(e.o, is, a, k.dizin.yol(), "PROD", k.ilerleme, {}); });
  // Two continuation calls mean the third CSV batch has been requested and its reply is pending,
  // so the cancel lands at a known point.
  ASSERT_TRUE(e.s.cagri_bekle([&](const json&) { return sayi(e.metodlar(), "devamOku") == 2; }));
  k.ilerleme.iptal_et();
  ASSERT_TRUE((*e.o.cagri)("ping", json::object()));  // lets the held third batch through
  t.join();
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "iptal");
  const fs::path csv = k.yol(a, is, "csv");
  // Cancelling removes the half-written CSV under both its names, but the insert file finished
  // before it stays.
  EXPECT_FALSE(fs::exists(csv));
  EXPECT_FALSE(fs::exists(csv.string() + ".part"));
  EXPECT_TRUE(fs::exists(k.yol(a, is, "insert")));
  auto m = e.metodlar();
  // The CSV stream still had rows, so the job must close it on the way out, after the ping.
  EXPECT_EQ(m.back(), "akisKapat");
  EXPECT_EQ(k.satir(is)->satir, 400u);  // 100 insert rows, then three CSV batches
}

TEST(VeriIsi, SecimListesiVeSorgu) {
  // One settings variant with the statement it must produce. not_ is the expected note, empty when
  // there should be none, and parti is the expected batch size, 5000 unless the case sets the
  // buffer.
  struct Durum {
    std::function<void(ExportAyarlari&)> ayar;
    json sutunlar;
    json pk;  // null: the key query fails
    std::string tablo, sql, not_;
    std::uint64_t parti = 5000;
  };
  const json tipler = json::array({sutun("ID", "NUMBER"), sutun("B", "BLOB"), sutun("C", "CLOB"),
                                   sutun("TS", "TIMESTAMP(6)"), sutun("TZ", "TIMESTAMP(6) WITH TIME ZONE"),
                                   sutun("LTZ", "TIMESTAMP(6) WITH LOCAL TIME ZONE"), sutun("R", "LONG RAW")});
  // The first case skips LOBs, trims the filter and puts the row limit outside the sorted query,
  // because ROWNUM beside ORDER BY would cut rows before sorting. In the second the key query
  // fails, which only costs the ordering, and the mixed-case name is kept. The third has a key but
  // turns ordering off.
  const std::vector<Durum> durumlar = {
      {[](ExportAyarlari& a) {
         a.veri.lob = "atla";
         a.veri.whereFiltresi = "  ID > 5 ";
         a.veri.satirLimiti = 10;
       },
       tipler, json::array({"ID"}), "T",
       "SELECT * FROM (SELECT \"ID\", TO_CHAR(\"TS\",'YYYY-MM-DD HH24:MI:SS.FF6') \"TS\", "
       "TO_CHAR(\"TZ\",'YYYY-MM-DD HH24:MI:SS.FF6 TZR') \"TZ\", TO_CHAR(CAST(\"LTZ\" AS TIMESTAMP WITH TIME "
       "ZONE),'YYYY-MM-DD HH24:MI:SS.FF6 TZR') \"LTZ\" FROM \"HR\".\"T\" WHERE ID > 5 ORDER BY \"ID\") WHERE ROWNUM <= 10",
       "sütunlar atlandı: B, C, R"},
      {[](ExportAyarlari& a) { a.cikti.tampon = 100; }, json::array({sutun("ID", "NUMBER"), sutun("B", "BLOB")}),
       nullptr, "Emp", "SELECT \"ID\", \"B\" FROM \"HR\".\"Emp\"", "", 100},
      {[](ExportAyarlari& a) { a.veri.siralama = "yok"; }, json::array({sutun("ID", "NUMBER")}), json::array({"ID"}),
       "T", "SELECT \"ID\" FROM \"HR\".\"T\"", ""},
  };
  for (const auto& d : durumlar) {
    json kurallar = json::array({sutun_kurali(d.sutunlar)});
    kurallar.push_back(d.pk.is_null() ? hata_kurali({{"sql", "constraint_type"}}, "ORA-00942") : pk_kurali(d.pk));
    ExportSahne e(json{{"kurallar", kurallar}});
    ExportAyarlari a;
    a.veri.bicimler = {"csv"};
    d.ayar(a);
    Kosu k;
    auto r = is_kos(e.o, veri_isi(d.tablo), a, k.dizin.yol(), "PROD", k.ilerleme, {});
    ASSERT_TRUE(r) << r.error();
    auto p = e.s.parametreler("sorgulaAkisli");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0]["sql"], d.sql);
    EXPECT_EQ(p[0]["ilk"], d.parti);
    // The first dictionary query passes owner and table as bind values, with the name's case
    // unchanged. The parentheses around the json are needed because the macro would otherwise
    // split its arguments at the commas inside the braces.
    EXPECT_EQ(e.s.parametreler("sorgula")[0]["degiskenler"], (json{{"o", "HR"}, {"n", d.tablo}}));
    EXPECT_EQ(r->notlar, d.not_.empty() ? std::vector<std::string>{} : std::vector<std::string>{d.not_}) << d.sql;
  }
}

// A table none of whose columns is exported has no statement to send (a select list of nothing is ORA-00936): no
// stream, no file, and the note names each column with its type.
TEST(VeriIsi, HerSutunuAtlananTablodaSorguYok) {
  // An empty lob leaves the default setting. LONG, LONG RAW and BFILE are skipped even then, while
  // BLOB, CLOB and NCLOB drop out here through "atla".
  struct Durum {
    std::string lob;
    json sutunlar;
    std::string not_;
  };
  const std::vector<Durum> durumlar = {
      {"", json::array({sutun("L", "LONG"), sutun("R", "LONG RAW"), sutun("F", "BFILE")}),
       "veri yok, her sütun atlandı: L LONG, R LONG RAW, F BFILE"},
      {"atla", json::array({sutun("B", "BLOB"), sutun("C", "CLOB"), sutun("N", "NCLOB"), sutun("L", "LONG")}),
       "veri yok, her sütun atlandı: B BLOB, C CLOB, N NCLOB, L LONG"},
  };
  for (const auto& d : durumlar) {
    ExportSahne e(json{{"kurallar", json::array({sutun_kurali(d.sutunlar), pk_kurali({})})}});
    ExportAyarlari a;
    a.veri.bicimler = {"csv", "insert"};
    if (!d.lob.empty()) a.veri.lob = d.lob;
    Kosu k;
    const Is is = veri_isi("T");
    auto r = is_kos(e.o, is, a, k.dizin.yol(), "PROD", k.ilerleme, {});
    // Having nothing to export counts as success: the job returns zero rows and a note instead of
    // an error.
    ASSERT_TRUE(r) << r.error();
    EXPECT_TRUE(r->dosyalar.empty());
    EXPECT_EQ(r->satir, 0u);
    EXPECT_THAT(r->notlar, ElementsAre(d.not_));
    EXPECT_TRUE(e.s.parametreler("sorgulaAkisli").empty()) << d.not_;
    EXPECT_FALSE(fs::exists(k.yol(a, is, "csv")));
    EXPECT_FALSE(fs::exists(k.yol(a, is, "insert")));
  }
}

TEST(VeriIsi, Hatalar) {
  // Both cases share one run folder, so they use different table names, T and U, to keep their
  // paths apart.
  Kosu k;
  ExportAyarlari a;
  a.veri.bicimler = {"csv"};
  {
    // Without rules the fake supplies no columns, and the job stops with its own message before
    // any stream is opened.
    ExportSahne e;
    auto r = is_kos(e.o, veri_isi("T"), a, k.dizin.yol(), "PROD", k.ilerleme, {});
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "sütun bilgisi alınamadı");
  }
  {
    // A failed continuation closes the stream and leaves the partial file under its temporary name.
    ExportSahne e(json{{"kurallar",
                        json::array({sutun_kurali(json::array({sutun("ID", "NUMBER")})),
                                     kural(json::object(),
                                           json{{"kolonlar", json::array({"ID"})}, {"satirlar", json::array({json{{"ID", 1}}})}, {"bitti", false}},
                                           "sorgulaAkisli"),
                                     hata_kurali(json::object(), surucu_hatasi::KOPTU, "devamOku")})}});
    auto r = is_kos(e.o, veri_isi("U"), a, k.dizin.yol(), "PROD", k.ilerleme, {});
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), surucu_hatasi::KOPTU);
    EXPECT_EQ(e.metodlar().back(), "akisKapat");
    EXPECT_FALSE(fs::exists(k.yol(a, veri_isi("U"), "csv")));
  }
}

TEST(VeriIsi, NullYazilanLoblarNotta) {
  // Longer than the insert writer will put into a statement, so this CLOB becomes NULL, whereas
  // the one-letter value in the second row is written.
  const std::string uzun(40000, 'x');
  // Both BLOBs arrive cut off, marked by kesildi, with boyut giving the full size. Their content
  // is incomplete, so the script gets NULL plus a comment with that size.
  json rows = json::array({{{"ID", 1}, {"B", {{"__ikili", true}, {"boyut", 70000}, {"kesildi", true}}}, {"C", uzun}},
                           {{"ID", 2}, {"B", {{"__ikili", true}, {"boyut", 90000}, {"kesildi", true}}}, {"C", "k"}}});
  ExportSahne e(json{
      {"kurallar",
       json::array({sutun_kurali(json::array({sutun("ID", "NUMBER"), sutun("B", "BLOB"), sutun("C", "CLOB")})),
                    kural(json::object(), json{{"kolonlar", json::array({"ID", "B", "C"})}, {"satirlar", rows}, {"bitti", true}},
                          "sorgulaAkisli")})}});
  ExportAyarlari a;
  a.veri.bicimler = {"insert"};
  Kosu k;
  auto r = is_kos(e.o, veri_isi("L"), a, k.dizin.yol(), "PROD", k.ilerleme, {});
  ASSERT_TRUE(r) << r.error();
  // The note adds up the lost values by type over the whole table: two BLOBs, but one CLOB.
  EXPECT_THAT(r->notlar, ElementsAre("2 BLOB NULL; 1 CLOB NULL"));
  EXPECT_THAT(test_yardim::oku(r->dosyalar.at(0)), HasSubstr("NULL /* BLOB 70000 B */"));
}

TEST(VeriIsi, MevcutDosyaAtlanir) {
  ExportSahne e(json{{"kurallar", buyuk_tablo(3)}});
  ExportAyarlari a;
  a.veri.bicimler = {"insert", "csv"};
  a.cikti.mevcutDosya = "atla";
  Kosu k;
  const Is is = veri_isi();
  const fs::path csv = k.yol(a, is, "csv");
  // The job has not run yet, so the test creates the folder for the existing file itself.
  fs::create_directories(csv.parent_path());
  test_yardim::yaz(csv, "eski");
  auto r = is_kos(e.o, is, a, k.dizin.yol(), "PROD", k.ilerleme, {});
  ASSERT_TRUE(r) << r.error();
  EXPECT_THAT(r->dosyalar, ElementsAre(k.yol(a, is, "insert")));
  // A skipped format leaves its note ahead of the one about columns, and the job still succeeds
  // with the other format.
  EXPECT_THAT(r->notlar, ElementsAre("csv: mevcut, atlandi", "sütunlar atlandı: L"));
  EXPECT_EQ(test_yardim::oku(csv), "eski");
  // Only insert opens a stream; the skipped CSV costs no query.
  EXPECT_EQ(e.s.parametreler("sorgulaAkisli").size(), 1u);
}

TEST(DdlIsi, DosyaBosVeMevcut) {
  const std::string ddl = "\n  CREATE TABLE \"HR\".\"EMP\" (\"ID\" NUMBER);\n";
  ExportSahne e(json{{"kurallar", json::array({ddl_kurali("TABLE", "EMP", ddl), ddl_kurali("VIEW", "V", " \n\t")})}});
  ExportAyarlari a;
  a.ddl.triggerlar = false;
  // The trailing blanks and empty lines check that the prologue is trimmed to a single line end.
  // The epilogue below has none and must gain one.
  a.ddl.dosyaBasi = "SET DEFINE OFF  \n\n";
  a.ddl.dosyaSonu = "EXIT";
  const Is is{"HR", "EMP", "TABLE", 3, Asama::Ddl};
  Kosu k;
  auto r = is_kos(e.o, is, a, k.dizin.yol(), "PROD", k.ilerleme, {});
  ASSERT_TRUE(r) << r.error();
  const fs::path yol = k.yol(a, is);
  ASSERT_THAT(r->dosyalar, ElementsAre(yol));
  std::vector<std::string> notlar;
  const std::string metin = test_yardim::oku(yol);
  EXPECT_THAT(metin, ::testing::StartsWith("-- Tallowbracken "));
  // The expected body comes from ddl_son_islem itself, so this checks only how the file is put
  // together: header, prologue, script, epilogue.
  EXPECT_EQ(satir_dusur(satir_dusur(satir_dusur(metin))),
            "SET DEFINE OFF\n" + ddl_son_islem(ddl, is, a.ddl, {}, notlar) + "EXIT\n");
  EXPECT_EQ(r->bayt, fs::file_size(yol));
  EXPECT_EQ(r->satir, 0u);

  // A script of nothing but white space counts as empty: no file is written, and the job succeeds
  // with a note.
  const Is bos{"HR", "V", "VIEW", 6, Asama::Ddl};
  auto b = is_kos(e.o, bos, a, k.dizin.yol(), "PROD", k.ilerleme, {});
  ASSERT_TRUE(b) << b.error();
  EXPECT_TRUE(b->dosyalar.empty());
  EXPECT_THAT(b->notlar, ElementsAre("bos"));

  a.cikti.mevcutDosya = "atla";
  auto m = is_kos(e.o, is, a, k.dizin.yol(), "PROD", k.ilerleme, {});
  ASSERT_TRUE(m) << m.error();
  EXPECT_TRUE(m->dosyalar.empty());
  EXPECT_THAT(m->notlar, ElementsAre("mevcut, atlandi"));
  EXPECT_EQ(test_yardim::oku(yol), metin);

  // The path is still taken by the first run, so the new file gets the number 2 next to it.
  a.cikti.mevcutDosya = "numarala";
  auto n = is_kos(e.o, is, a, k.dizin.yol(), "PROD", k.ilerleme, {});
  ASSERT_TRUE(n) << n.error();
  EXPECT_THAT(n->dosyalar, ElementsAre(yol.parent_path() / "HR.EMP (2).sql"));

  // An error from the database reaches the caller with its text unchanged.
  ExportSahne h(json{{"kurallar", json::array({ddl_hatasi("TABLE", "ORA-31603: object \"EMP\" not found")})}});
  auto f = is_kos(h.o, is, a, k.dizin.yol(), "PROD", k.ilerleme, {});
  ASSERT_FALSE(f);
  EXPECT_EQ(f.error(), "ORA-31603: object \"EMP\" not found");
}

TEST(DdlOnizleme, DortBolumNotlarVeKosuIleAyni) {
  const json kurallar = json::array(
      {ddl_kurali("TABLE", "EMP", "CREATE TABLE \"HR\".\"EMP\" (\"ID\" NUMBER);\n"),
       ddl_hatasi("TRIGGER", "ORA-31608: specified object of type TRIGGER not found", true),
       ddl_kurali("CONSTRAINT", "EMP", "ALTER TABLE \"HR\".\"EMP\" ADD PRIMARY KEY (\"ID\");\n", true),
       kural({{"sql", "FROM all_indexes"}}, satirlar(json::array({{{"INDEX_NAME", "I1"}}}))),
       ddl_kurali("INDEX", "I1", "CREATE INDEX \"HR\".\"I1\" ON \"HR\".\"EMP\" (\"AD\");\n"),
       ddl_kurali("REF_CONSTRAINT", "EMP", "ALTER TABLE \"HR\".\"EMP\" ADD FOREIGN KEY (\"D\") REFERENCES \"HR\".\"D\";\n",
                  true),
       kural({{"sql", "all_tab_privs"}},
             satirlar(json::array(
                 {{{"TABLE_NAME", "EMP"}, {"GRANTEE", "SCOTT"}, {"PRIVILEGE", "SELECT"}, {"GRANTABLE", "NO"}}})))});
  ExportSahne e(json{{"kurallar", kurallar}});
  ExportAyarlari a;
  // The pattern has an unclosed group and cannot compile. Such a rule must leave a note and let
  // the job go on.
  a.ddl.kurallar = {{"hepsi", "re:(", "x", ""}};
  // With the header comment off, lines starting with "-- " are section headings or notes, which
  // the scan below relies on.
  a.cikti.baslikYorumu = false;
  const auto plan = plan_olustur({{"HR", "EMP", "TABLE"}}, a);
  // Four DDL jobs and one data job; the data job gets no section in the preview.
  ASSERT_EQ(plan.size(), 5u);
  auto r = ddl_onizleme_uret(e.o, "HR", "EMP", plan, a);
  ASSERT_TRUE(r) << r.error();

  // Section headers in plan order, then one identical note per DDL job the broken rule was tried on.
  std::vector<std::string> basliklar, notlar;
  std::size_t bas = 0;
  for (std::size_t lf; (lf = r->find('\n', bas)) != std::string::npos; bas = lf + 1) {
    std::string satir = r->substr(bas, lf - bas);
    // Notes must be tested first, because they also start with the heading prefix "-- ".
    if (satir.starts_with("-- ! ")) notlar.push_back(satir);
    else if (satir.starts_with("-- ")) basliklar.push_back(satir);
  }
  std::vector<std::string> beklenen;
  for (const auto& is : plan)
    if (is.asama != Asama::Veri)
      beklenen.push_back(fmt::format("-- {} \u00b7 {}", kategori_klasoru(is.kategori), yol_metni(goreli_yol(a.cikti, is))));
  EXPECT_EQ(basliklar, beklenen);
  ASSERT_EQ(beklenen.size(), 4u);
  // The expected headings were built with the exporter's own path functions, so the folder names
  // are also checked as literals.
  EXPECT_THAT(beklenen[0], ::testing::StartsWith("-- 03_tables \u00b7 03_tables/"));
  EXPECT_THAT(beklenen[1], ::testing::StartsWith("-- 04_constraints \u00b7 04_constraints/"));
  EXPECT_THAT(beklenen[2], ::testing::StartsWith("-- 05_indexes \u00b7 05_indexes/"));
  EXPECT_THAT(beklenen[3], ::testing::StartsWith("-- 12_ref_constraints \u00b7 12_ref_constraints/"));
  ASSERT_EQ(notlar.size(), 4u);
  EXPECT_THAT(notlar[0], ::testing::StartsWith("-- ! kural 're:(': "));
  EXPECT_TRUE(std::all_of(notlar.begin(), notlar.end(), [&](const std::string& n) { return n == notlar[0]; }));
  // The terminator setting has to be the first SQL sent, since it affects the scripts fetched
  // after it.
  EXPECT_EQ(e.sqller().at(0).find("'SQLTERMINATOR'") != std::string::npos, true);

  // The table's section is the file a run writes for the same job, grants included.
  Kosu k;
  // The grants come from the dictionary loaded here and handed to is_kos; jobs that need none pass
  // an empty one.
  auto sozluk = e.o.sozluk_yukle({{"HR", "EMP"}}, a);
  ASSERT_TRUE(sozluk);
  auto yazilan = is_kos(e.o, plan[0], a, k.dizin.yol(), "PROD", k.ilerleme, *sozluk);
  ASSERT_TRUE(yazilan) << yazilan.error();
  const std::string dosya = test_yardim::oku(yazilan->dosyalar.at(0));
  EXPECT_THAT(dosya, HasSubstr("GRANT SELECT ON \"HR\".\"EMP\" TO \"SCOTT\";"));
  // A section is its heading, a newline, the file's text and one more newline, so the compared
  // length is both sizes plus two.
  EXPECT_EQ(r->substr(0, beklenen[0].size() + 1 + dosya.size() + 1), beklenen[0] + "\n" + dosya + "\n");
}

TEST(DdlOnizleme, YalnizVeriVeIkinciIsHatasi) {
  ExportAyarlari a;
  // With DDL off the plan holds no job to preview, which gives an empty text and not an error.
  a.ddl.dahil = false;
  {
    ExportSahne e;
    auto r = ddl_onizleme_uret(e.o, "HR", "EMP", plan_olustur({{"HR", "EMP", "TABLE"}}, a), a);
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(*r, "");
  }
  a.ddl.dahil = true;
  // The table's script succeeds and the constraint job after it fails. The whole preview then
  // returns that error, and the text already built is not handed out.
  ExportSahne e(json{{"kurallar", json::array({ddl_kurali("TABLE", "EMP", "CREATE TABLE EMP;\n"),
                                               ddl_hatasi("CONSTRAINT", "ORA-01031: insufficient privileges", true)})}});
  auto r = ddl_onizleme_uret(e.o, "HR", "EMP", plan_olustur({{"HR", "EMP", "TABLE"}}, a), a);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "ORA-01031: insufficient privileges");
}
