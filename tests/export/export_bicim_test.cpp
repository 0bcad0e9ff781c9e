// Export data formatting: cell literals per type and option, CSV and JSON fields, the SQL*Loader control file,
// the row pieces, and whole data files of a 250-row table in every format checked against golden files in
// tests/veri/export_altin/ (TALBR_ALTIN_YAZ=1 rewrites them; read the diff before committing).
#include "ortak/dizinler.h"
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "export/export_bicim.h"
#include "oracle/satir_metni.h"
#include "yardim/taze_surec.h"

namespace fs = std::filesystem;
using json = nlohmann::json;
using namespace export_kosu;

namespace {

using test_yardim::oku;

// The order here is the order of the columns in the output. The types cover number, text, date,
// both kinds of timestamp and binary, each of which takes its own path through the formatter.
const std::vector<Sutun> FIKSTUR_SUTUNLARI = {
    {"ID", "NUMBER"},         {"AD", "VARCHAR2"},       {"NOTLAR", "VARCHAR2"},
    {"TUTAR", "NUMBER"},      {"DOGUM", "DATE"},        {"KAYIT", "TIMESTAMP(6)"},
    {"KAYIT_TZ", "TIMESTAMP(6) WITH TIME ZONE"},        {"ANAHTAR", "RAW"},
    {"ACIKLAMA", "CLOB"},     {"RESIM", "BLOB"},
};

// Makes eight bytes that depend on the row and include 00, FF and a line feed (0A). Row 1 gives
// "01070D00FF1F0A00". A raw line feed or zero byte would break a text format, so the bytes have to
// stay hexadecimal.
std::string hex8(int i) {
  return fmt::format("{:02X}{:02X}{:02X}{:02X}{:02X}{:02X}{:02X}{:02X}", i & 0xFF, (i * 7) & 0xFF, (i * 13) & 0xFF,
                     0, 0xFF, (i * 31) & 0xFF, 0x0A, (i >> 8) & 0xFF);
}

// 250 rows of mixed cells, the way the sidecar sends them: NULLs, quotes, separators and line feeds inside
// values, numbers as text and as JSON numbers, dates and timestamps in the worker session's formats, RAW and
// BLOB cells (some cut short), and a few CLOBs longer than one literal piece.
json fikstur() {
  const char* adlar[] = {"Ayşe Yılmaz", "O'Brien", "Çağrı; Öztürk", "Smith, John", "pipe|name", "\"tırnaklı\"",
                         "Şule İnce", "  boşluklu  "};
  json satirlar = json::array();
  for (int i = 1; i <= 250; ++i) {
    json r = json::object();
    r["ID"] = i;
    r["AD"] = i % 17 == 0 ? json() : json(adlar[i % 8]);
    // The NULL case is tested first, so row 33 is NULL although 33 % 10 is 3. The text with "END;"
    // and "/" on lines of their own looks like the end of a statement and must not be taken for
    // one.
    if (i % 11 == 0)
      r["NOTLAR"] = nullptr;
    else if (i % 10 == 3)
      r["NOTLAR"] = fmt::format("satır bir;\nBEGIN x; END;\n/\nson {}", i);
    else if (i % 10 == 7)
      r["NOTLAR"] = "CR LF\r\niçeride";
    else
      r["NOTLAR"] = fmt::format("not {}", i);
    // The cases are tried in order. Row 13 would be a JSON number but gets the empty text, since
    // 13 % 9 is 4, while row 26 gets the number 325.0. Row 1 falls through to the text "37.01" and
    // row 6 to "-222.06".
    if (i % 9 == 0)
      r["TUTAR"] = nullptr;
    else if (i % 9 == 4)
      r["TUTAR"] = "";
    else if (i % 13 == 0)
      r["TUTAR"] = 12.5 * i;
    else
      r["TUTAR"] = fmt::format("{}{}.{:02}", i % 6 == 0 ? "-" : "", (i * 37) % 100000, i % 100);
    // The day stays between 1 and 28, so the date exists in every month. Row 1 gives "1951-02-02
    // 01:01:00".
    r["DOGUM"] = i % 12 == 0 ? json() : json(fmt::format("19{:02}-{:02}-{:02} {:02}:{:02}:00", 50 + i % 50,
                                                             1 + i % 12, 1 + i % 28, i % 24, i % 60));
    // The fraction does not wrap within the fixture: row 250 gives 308500, and row 1 is padded to
    // "001234".
    r["KAYIT"] = fmt::format("2024-03-{:02} 10:20:30.{:06}", 1 + i % 28, i * 1234 % 1000000);
    r["KAYIT_TZ"] = i % 15 == 0 ? json() : json(fmt::format("2024-03-01 10:20:30.{:06} +03:00", i));
    if (i % 20 == 0)
      r["ANAHTAR"] = nullptr;
    else
      r["ANAHTAR"] = {{"__ikili", true}, {"boyut", 8}, {"hex", hex8(i)}};
    // Applies to rows 83, 166 and 249. The text is at least 3500 bytes long, more than the 3000
    // bytes of one literal piece, so these cells have to be written in several.
    if (i % 83 == 0) {
      std::string uzun;
      while (uzun.size() < 3500) uzun += fmt::format("{} numaralı satırın uzun açıklaması; 'alıntı' ile. ", i);
      r["ACIKLAMA"] = uzun;
    } else {
      r["ACIKLAMA"] = i % 7 == 0 ? json() : json(fmt::format("açıklama {}", i));
    }
    // Every fifth row has a whole value of 4 bytes. The rows after those carry 4 bytes of a value
    // said to be 100000 long and marked as cut, so the formats must not pass them off as the
    // whole.
    if (i % 5 == 0)
      r["RESIM"] = {{"__ikili", true}, {"boyut", 4}, {"hex", "CAFEBABE"}, {"taban64", "yv66vg=="}};
    else if (i % 5 == 1)
      r["RESIM"] = {{"__ikili", true},
                    {"boyut", 100000},
                    {"hex", "FFD8FFE0"},
                    {"taban64", "/9j/4A=="},
                    {"kesildi", true}};
    else
      r["RESIM"] = nullptr;
    satirlar.push_back(r);
  }
  return satirlar;
}

const Is FIKSTUR_ISI{"HR", "CALISAN", "TABLE", 13, Asama::Veri};

// The whole data file of the fixture in one format, as the job runner writes it: preamble, two pages (100 and
// 150 rows), trailer, through the real writer.
std::string dosya_uret(const fs::path& dizin, const std::string& ad, const std::string& bicim,
                       const ExportAyarlari& a, const std::vector<std::string>& pk) {
  json satirlar = fikstur();
  // The pages differ in size and the second starts at row 101, so commit counting and separators
  // have to carry over from one page to the next.
  json ilk(satirlar.begin(), satirlar.begin() + 100), ikinci(satirlar.begin() + 100, satirlar.end());
  // The formatter keeps its state between calls: the preamble comes first, then the pages in
  // order, then the trailer. Each piece is written before the next one is asked for.
  VeriBicimleyici b(bicim, a, "HR", "CALISAN", FIKSTUR_SUTUNLARI, pk);
  auto y = DosyaYazici::ac(dizin / ad, a.cikti, true);
  EXPECT_TRUE(y) << y.error();
  // The time is passed in, so the output does not depend on the clock.
  EXPECT_TRUE(y->yaz(b.giris("PROD", FIKSTUR_ISI, "2026-01-31 09:05")));
  EXPECT_TRUE(y->yaz(b.sayfa(ilk)));
  EXPECT_TRUE(y->yaz(b.sayfa(ikinci)));
  EXPECT_TRUE(y->yaz(b.kapanis()));
  auto s = y->bitir();
  EXPECT_TRUE(s) << s.error();
  EXPECT_EQ(s->parcalar.size(), 1u);
  EXPECT_EQ(b.satir_sayisi(), 250u);
  std::string icerik = oku(dizin / ad);
  // The reported size must be that of the file on disk, after the code page and line ends have
  // been applied.
  EXPECT_EQ(s->bayt, icerik.size());
  return icerik;
}

void altin_karsilastir(const std::string& ad, const std::string& icerik) {
  fs::path altin = fs::path(dizinler::KAYNAK) / "tests/veri/export_altin" / ad;
  const char* yaz = std::getenv("TALBR_ALTIN_YAZ");
  // Only the exact value "1" rewrites the files. In that mode the function returns without
  // comparing, so such a run proves nothing about the content.
  if (yaz && std::string(yaz) == "1") {
    fs::create_directories(altin.parent_path());
    std::ofstream(altin, std::ios::binary) << icerik;
    return;
  }
  ASSERT_TRUE(fs::exists(altin)) << altin << " missing; run with TALBR_ALTIN_YAZ=1";
  // The comparison sits inside EXPECT_TRUE, so a failure prints the file's name instead of two
  // whole files.
  EXPECT_TRUE(oku(altin) == icerik) << ad << " differs from its golden file";
}

// One golden file with the format, key columns and settings that produce it. The settings are
// changed through a plain function pointer, so the lambdas below cannot capture anything.
struct AltinDurum {
  std::string dosya;
  std::string bicim;
  std::vector<std::string> pk;
  void (*ayarla)(ExportAyarlari&);
};
// GoogleTest finds this by the type of its argument and prints the file name for a failing case
// instead of the raw bytes of the structure.
void PrintTo(const AltinDurum& d, std::ostream* o) { *o << d.dosya; }

class AltinDosyalar : public ::testing::TestWithParam<AltinDurum> {};

TEST_P(AltinDosyalar, FiksturunDosyasiAltinIleAyni) {
  const auto& d = GetParam();
  test_yardim::GeciciDizin dizin;
  ExportAyarlari a;
  a.cikti.baslikYorumu = false;  // the header's version and time are checked on their own
  // Applied after the header is turned off, so a case could turn it on again.
  d.ayarla(a);
  altin_karsilastir(d.dosya, dosya_uret(dizin.yol(), d.dosya, d.bicim, a, d.pk));
}

// The sidecar's reply line for a page: names once, rows as arrays (in an order of their own, with a column the
// formatter does not ask for).
std::string yanit_satiri(const json& sayfa) {
  std::vector<std::string> adlar = {"FAZLA"};
  // The names are in reverse order behind an extra first column. The reader has to match cells by
  // name, since matching by position would mix up the columns.
  for (auto it = FIKSTUR_SUTUNLARI.rbegin(); it != FIKSTUR_SUTUNLARI.rend(); ++it) adlar.push_back(it->ad);
  json diziler = json::array();
  for (const auto& r : sayfa) {
    json d = json::array({"yok sayılır"});
    // Looks the cell up in a constant row, where the name has to exist. The fixture writes all ten
    // columns in every row, with null for missing values.
    for (std::size_t k = 1; k < adlar.size(); ++k) d.push_back(r[adlar[k]]);
    diziler.push_back(std::move(d));
  }
  // Names before rows, as the sidecar writes them.
  return R"({"id":1,"sonuc":{"satirKolonlari":)" + json(adlar).dump() + R"(,"satirDizileri":)" + diziler.dump() +
         R"(,"bitti":false}})";
}

// The same file when the pages come as reply lines read into one grid, reused from page to page.
TEST_P(AltinDosyalar, IzgaradanOkunanSayfalarAyniDosyayiVerir) {
  const auto& d = GetParam();
  test_yardim::GeciciDizin dizin;
  ExportAyarlari a;
  a.cikti.baslikYorumu = false;
  d.ayarla(a);
  json satirlar = fikstur();
  VeriBicimleyici b(d.bicim, a, "HR", "CALISAN", FIKSTUR_SUTUNLARI, d.pk);
  auto y = DosyaYazici::ac(dizin.yol() / d.dosya, a.cikti, true);
  ASSERT_TRUE(y) << y.error();
  EXPECT_TRUE(y->yaz(b.giris("PROD", FIKSTUR_ISI, "2026-01-31 09:05")));
  // One grid serves both pages. The second page has 150 rows after 100, so cells left over from
  // the first would show up as wrong values in the file.
  sidecar::SatirIzgarasi iz;
  // The pairs are half-open row ranges, 0 to 100 and 100 to 250, the same split as in dosya_uret.
  for (auto [bas, son] : {std::pair{0, 100}, {100, 250}}) {
    const std::string satir = yanit_satiri(json(satirlar.begin() + bas, satirlar.begin() + son));
    ASSERT_TRUE(sidecar::yanit_satiri_izgarali_oku(satir, iz));
    ASSERT_EQ(iz.satir, static_cast<std::size_t>(son - bas));
    EXPECT_TRUE(y->yaz(b.izgara_sayfasi(iz)));
  }
  EXPECT_TRUE(y->yaz(b.kapanis()));
  auto s = y->bitir();
  ASSERT_TRUE(s) << s.error();
  EXPECT_EQ(b.satir_sayisi(), 250u);
  // The golden file is the same one the page test uses, so the two ways of reading a page cannot
  // drift apart unnoticed.
  altin_karsilastir(d.dosya, oku(dizin.yol() / d.dosya));
}

INSTANTIATE_TEST_SUITE_P(
    Bicimler, AltinDosyalar,
    ::testing::Values(
        AltinDurum{"insert_tek.sql", "insert", {"ID"},
                   [](ExportAyarlari& a) {
                     a.veri.insertTuru = "tek";
                     // With 250 rows this commits after row 100 and row 200 and once more at the
                     // end.
                     a.veri.commitSikligi = 100;
                     a.ddl.dosyaBasi = "SET DEFINE OFF  \n";
                   }},
        AltinDurum{"insert_all.sql", "insert", {"ID"},
                   [](ExportAyarlari& a) {
                     a.veri.insertTuru = "all";
                     // Rows go into groups of at most 100, so the commit falls after the second
                     // group, at row 200.
                     a.veri.commitSikligi = 200;
                   }},
        AltinDurum{"insert_all_iso.sql", "insert", {"ID"},
                   [](ExportAyarlari& a) {
                     a.veri.insertTuru = "all";
                     a.veri.tarihBicimi = "iso";
                     // With this choice BLOB cells are not written inline; a NULL with a comment
                     // about their size stands in their place.
                     a.veri.lob = "harici";
                   }},
        AltinDurum{"merge_pk.sql", "insert", {"ID"}, [](ExportAyarlari& a) { a.veri.insertTuru = "merge"; }},
        AltinDurum{"merge_pk_yok.sql", "insert", {},
                   [](ExportAyarlari& a) {
                     // Without key columns the rows are matched on the columns that can be
                     // compared, which gives a different statement from the case above.
                     a.veri.insertTuru = "merge";
                     a.veri.commitSikligi = 125;
                     a.veri.tarihBicimi = "literal";
                   }},
        AltinDurum{"csv_varsayilan.csv", "csv", {}, [](ExportAyarlari&) {}},
        AltinDurum{"csv_secenekli.csv", "csv", {},
                   [](ExportAyarlari& a) {
                     a.veri.csvAyirici = ";";
                     a.veri.csvTirnak = true;
                     a.veri.nullGosterimi = "NULL";
                     // A decimal comma does not clash with the semicolon set above as the
                     // separator.
                     a.veri.ondalik = ",";
                     a.veri.csvBom = false;
                   }},
        AltinDurum{"csv_tab.csv", "csv", {},
                   [](ExportAyarlari& a) {
                     // The name "tab" is turned into the tab character; the setting does not hold
                     // the character itself.
                     a.veri.csvAyirici = "tab";
                     a.veri.nullGosterimi = "\\N";
                     a.veri.csvBaslik = false;
                   }},
        // Code page and line ends of the writer: CR LF after each record, values' own line feeds kept.
        AltinDurum{"csv_iso_crlf.csv", "csv", {},
                   [](ExportAyarlari& a) {
                     // The formatter builds UTF-8 text and the writer converts it. This code page
                     // holds the Turkish letters of the fixture.
                     a.cikti.kodlama = "ISO-8859-9";
                     a.cikti.satirSonu = "CRLF";
                   }},
        AltinDurum{"json_dizi.json", "json", {}, [](ExportAyarlari&) {}},
        AltinDurum{"ndjson.json", "json", {}, [](ExportAyarlari& a) { a.veri.jsonBicimi = "ndjson"; }},
        // The CSV options must not reach SQL*Loader data.
        AltinDurum{"sqlldr.dat", "sqlldr", {}, [](ExportAyarlari& a) {
                     a.veri.nullGosterimi = "NULL";
                     a.veri.ondalik = ",";
                     a.veri.csvAyirici = ";";
                   }}),
    [](const auto& i) {
      std::string ad = i.param.dosya;
      // GoogleTest takes only letters, digits and underscores in a test name, so the dot before
      // the extension is replaced.
      for (char& c : ad)
        if (c == '.') c = '_';
      return ad;
    });

// The control file is built without any rows. It depends on the columns and the settings alone.
TEST(SqlldrKontrol, FiksturunKontrolDosyasiAltinIleAyni) {
  VeriBicimleyici b("sqlldr", ExportAyarlari{}, "HR", "CALISAN", FIKSTUR_SUTUNLARI, {});
  altin_karsilastir("sqlldr.ctl", b.sqlldr_ctl("HR.CALISAN.dat"));
}

TEST(SqlldrKontrol, BolunmusVeriHerParcaIcinBirInfile) {
  // The control file lists the parts in the order given, each with the same record terminator, so
  // one load reads the whole split table.
  VeriBicimleyici b("sqlldr", ExportAyarlari{}, "HR", "T", {{"ID", "NUMBER"}}, {});
  std::vector<std::string> parcalar = {"T_001.dat", "T_002.dat"};
  EXPECT_EQ(b.sqlldr_ctl(parcalar),
            "OPTIONS (DIRECT=TRUE, ROWS=10000)\nLOAD DATA\nCHARACTERSET UTF8\nINFILE 'T_001.dat' \"str X'7C0A'\"\n"
            "INFILE 'T_002.dat' \"str X'7C0A'\"\nAPPEND INTO TABLE \"HR\".\"T\"\n"
            "FIELDS TERMINATED BY '|' OPTIONALLY ENCLOSED BY '\"'\nTRAILING NULLCOLS\n(\n  \"ID\"\n)\n");
}

TEST(SqlldrKontrol, KayitSonuCizgiVeSatirSonu) {
  ExportAyarlari a;
  a.cikti.satirSonu = "CRLF";
  VeriBicimleyici b("sqlldr", a, "HR", "T", {{"ID", "NUMBER"}}, {});
  // The terminator is written in hexadecimal: 7C is the bar, and 0D0A are the CR and LF that
  // follow it. It has to match what the data rows really end with, which the next check shows.
  EXPECT_NE(b.sqlldr_ctl("T.dat").find("\nINFILE 'T.dat' \"str X'7C0D0A'\"\nAPPEND"), std::string::npos);
  // Line feeds and CR LF pairs inside a value stay inside its record.
  EXPECT_EQ(b.sayfa(json::parse(R"([{"ID":"a\nb"},{"ID":"c\r\nd"}])")).metin, "\"a\nb\"|\r\n\"c\r\nd\"|\r\n");
}

// The loader must read the data in the code page it was written in. The names are matched exactly,
// so "windows-1254" in lower case is treated as UTF-8.
TEST(SqlldrKontrol, KarakterKumesiVeriDosyasininKodlamasi) {
  for (auto [kodlama, kume] : {std::pair{"UTF-8", "UTF8"}, std::pair{"UTF-8-BOM", "UTF8"},
                               std::pair{"ISO-8859-9", "WE8ISO8859P9"}, std::pair{"Windows-1254", "TR8MSWIN1254"},
                               std::pair{"windows-1254", "UTF8"}}) {
    ExportAyarlari a;
    a.cikti.kodlama = kodlama;
    VeriBicimleyici b("sqlldr", a, "HR", "T", {{"ID", "NUMBER"}}, {});
    EXPECT_NE(b.sqlldr_ctl("T.dat").find(std::string("\nCHARACTERSET ") + kume + "\n"), std::string::npos) << kodlama;
  }
}

// A NUMBER column needs no format. The type is recognised in lower case too, and a local time zone
// is handled like a plain one. Fractions use six digits even for TIMESTAMP(3), because the cells
// come in the session's format and not in the column's precision.
TEST(SqlldrKontrol, SutunSatirlariTurunEkiniAlir) {
  VeriBicimleyici b("sqlldr", ExportAyarlari{}, "HR", "T",
                    {{"ID", "NUMBER"}, {"D", "DATE"}, {"T", "TIMESTAMP(6)"}, {"C", "CLOB"},
                     {"Z", "timestamp(3) with local time zone"}},
                    {});
  std::string c = b.sqlldr_ctl("T.dat");
  EXPECT_NE(c.find("(\n  \"ID\",\n  \"D\" DATE 'YYYY-MM-DD HH24:MI:SS',\n  \"T\" TIMESTAMP 'YYYY-MM-DD HH24:MI:SS.FF6',\n"
                   "  \"C\" CHAR(1000000),\n  \"Z\" TIMESTAMP WITH TIME ZONE 'YYYY-MM-DD HH24:MI:SS.FF6 TZR'\n)\n"),
            std::string::npos)
      << c;
}

// ---- single cells

struct SqlDurum {
  const char* hucre;  // JSON text
  const char* tip;
  const char* beklenen;
  // Changes the default settings for one row; null leaves them as they are.
  void (*ayarla)(VeriAyar&) = nullptr;
};

// The JSON type is looked at first: a number stays bare even for a VARCHAR2 column, and true and
// false become 1 and 0. Text in a number column loses its quotes, gets a point for its comma, and
// turns into NULL when empty, while an empty VARCHAR2 stays ''. Only the exact setting "iso"
// writes dates as plain text; "ISO" falls back to TO_DATE. A binary cell that was cut, kept
// external or is too large becomes NULL with its size in a comment.
TEST(SqlDeger, TureVeSecenegeGore) {
  const SqlDurum durumlar[] = {
      {"null", "VARCHAR2", "NULL"},
      {"true", "NUMBER", "1"},
      {"false", "VARCHAR2", "0"},
      {"42", "VARCHAR2", "42"},
      {"-3.25", "NUMBER", "-3.25"},
      {R"("12,5")", "NUMBER", "12.5"},
      {R"("")", "NUMBER", "NULL"},
      {R"("")", "VARCHAR2", "''"},
      {R"("7")", "binary_double", "7"},
      {R"("1e3")", "FLOAT", "1e3"},
      {R"("O'Brien")", "VARCHAR2", "'O''Brien'"},
      {R"("a\nb & ç")", "CHAR", "'a\nb & ç'"},
      {R"("2024-03-01 10:20:30")", "DATE", "TO_DATE('2024-03-01 10:20:30','YYYY-MM-DD HH24:MI:SS')"},
      {R"("2024-03-01 10:20:30")", "DATE", "TIMESTAMP '2024-03-01 10:20:30'",
       [](VeriAyar& a) { a.tarihBicimi = "literal"; }},
      {R"("2024-03-01 10:20:30")", "date", "'2024-03-01 10:20:30'", [](VeriAyar& a) { a.tarihBicimi = "iso"; }},
      {R"("2024-03-01 10:20:30")", "DATE", "TO_DATE('2024-03-01 10:20:30','YYYY-MM-DD HH24:MI:SS')",
       [](VeriAyar& a) { a.tarihBicimi = "ISO"; }},
      {R"("t")", "TIMESTAMP(6) WITH LOCAL TIME ZONE", "TO_TIMESTAMP_TZ('t','YYYY-MM-DD HH24:MI:SS.FF6 TZR')"},
      {R"("t")", "TIMESTAMP(3) WITH TIME ZONE", "TO_TIMESTAMP_TZ('t','YYYY-MM-DD HH24:MI:SS.FF6 TZR')"},
      {R"("t")", "TIMESTAMP(6)", "TO_TIMESTAMP('t','YYYY-MM-DD HH24:MI:SS.FF6')"},
      {R"("t")", "TIMESTAMP(6)", "TIMESTAMP 't'", [](VeriAyar& a) { a.tarihBicimi = "literal"; }},
      {R"("x' || y")", "DATE", "TIMESTAMP 'x'' || y'", [](VeriAyar& a) { a.tarihBicimi = "literal"; }},
      {R"("t")", "TIMESTAMP(6) WITH TIME ZONE", "'t'", [](VeriAyar& a) { a.tarihBicimi = "iso"; }},
      {R"("+02 03:04:05.000000")", "INTERVAL DAY(2) TO SECOND(6)", "TO_DSINTERVAL('+02 03:04:05.000000')"},
      {R"("+01-02")", "INTERVAL YEAR(2) TO MONTH", "TO_YMINTERVAL('+01-02')"},
      {R"("AAAA")", "ROWID", "'AAAA'"},
      {R"("x")", "XMLTYPE", "'x'"},
      {R"({"__ikili":true,"boyut":2,"hex":"0AFF"})", "RAW", "HEXTORAW('0AFF')"},
      {R"({"__ikili":true,"boyut":2,"hex":"0AFF","kesildi":true})", "RAW", "NULL /* BLOB 2 B */"},
      {R"({"__ikili":true,"boyut":2,"hex":"0AFF"})", "BLOB", "NULL /* BLOB 2 B */",
       [](VeriAyar& a) { a.lob = "harici"; }},
      {R"({"__ikili":true,"boyut":1025,"hex":"00"})", "BLOB", "NULL /* BLOB 1025 B */",
       [](VeriAyar& a) { a.lobSinirKb = 1; }},
      {R"({"__ikili":true,"boyut":1024,"hex":"00"})", "BLOB", "HEXTORAW('00')", [](VeriAyar& a) { a.lobSinirKb = 1; }},
      {R"({"__ikili":true,"boyut":-4})", "BLOB", "NULL /* BLOB 0 B */"},
      {R"({"__ikili":false,"boyut":2})", "RAW", R"('{"__ikili":false,"boyut":2}')"},
      {R"([1,"it's"])", "VARCHAR2", R"('[1,"it''s"]')"},
  };
  for (const auto& d : durumlar) {
    // Each row starts from fresh default settings, so a change made by one does not reach the
    // next.
    VeriAyar a;
    if (d.ayarla) d.ayarla(a);
    EXPECT_EQ(sql_deger(json::parse(d.hucre), d.tip, a), d.beklenen) << d.hucre << " as " << d.tip;
  }
}

TEST(SqlDeger, UzunClobParcalaraBolunur) {
  VeriAyar a;
  // A piece holds at most 3000 bytes, so 7000 are split into 3000, 3000 and 1000.
  std::string m = sql_deger(json(std::string(7000, 'x')), "CLOB", a);
  EXPECT_EQ(m, "TO_CLOB('" + std::string(3000, 'x') + "') || TO_CLOB('" + std::string(3000, 'x') +
                   "') || TO_CLOB('" + std::string(1000, 'x') + "')");

  // The 3000th byte falls inside a two-byte letter: the first piece stops before it.
  std::string ic = std::string(2999, 'a') + "ş" + std::string(500, 'b');
  // The letter takes bytes 3000 and 3001. Cutting it in two would leave broken UTF-8 in both
  // pieces, so the first ends at 2999 bytes and the second starts with the whole letter.
  std::string r = sql_deger(json(ic), "NCLOB", a);
  EXPECT_EQ(r, "TO_CLOB('" + std::string(2999, 'a') + "') || TO_CLOB('ş" + std::string(500, 'b') + "')");

  // A quote doubled inside a piece does not move the cut: pieces are cut on the text, then quoted.
  std::string tirnak = std::string(2999, 'q') + "'" + "z";
  // The text has 3001 bytes, and the quote is the 3000th. It stays in the first piece, which grows
  // to 3001 characters once the quote is doubled, and "z" is left for the second.
  EXPECT_EQ(sql_deger(json(tirnak), "CLOB", a), "TO_CLOB('" + std::string(2999, 'q') + "''') || TO_CLOB('z')");
}

TEST(SqlDeger, SatirIciClobSiniri) {
  VeriAyar a;
  // The limit counts in units of 1024 bytes and is inclusive: 1024 bytes are still written, 1025
  // become NULL with a comment. The row is kept in either case.
  a.lobSinirKb = 1;
  EXPECT_EQ(sql_deger(json(std::string(1025, 'c')), "CLOB", a), "NULL /* CLOB sınırı aşıldı */");
  EXPECT_EQ(sql_deger(json(std::string(1024, 'c')), "CLOB", a), "'" + std::string(1024, 'c') + "'");
  a.lob = "harici";  // the limit applies only inline
  EXPECT_EQ(sql_deger(json(std::string(1025, 'c')), "CLOB", a), "'" + std::string(1025, 'c') + "'");
}

struct CsvDurum {
  const char* hucre;
  const char* beklenen;
  void (*ayarla)(VeriAyar&) = nullptr;
  // Passed beside the settings, because csv_deger takes the resolved character and not its name.
  char ayirici = ',';
};

// A field is quoted when it holds the separator, a quote, CR or LF. The decimal comma is put in
// before that check, so 3.75 becomes "3,75" in quotes when the separator is a comma too. Only text
// that is a number as a whole is changed, which leaves "1.2.3" and "v1.2" alone. NULL is written
// without quotes even when quoting is forced, so it can be told from a text that reads the same.
TEST(CsvDeger, SeceneklereGore) {
  const CsvDurum durumlar[] = {
      {"null", ""},
      {"null", "\\N", [](VeriAyar& a) { a.nullGosterimi = "\\N"; }},
      {"null", "NULL", [](VeriAyar& a) {
         a.nullGosterimi = "NULL";
         a.csvTirnak = true;
       }},
      {"null", "", [](VeriAyar& a) { a.nullGosterimi = "null"; }},
      {R"("a;b")", R"("a;b")", nullptr, ';'},
      {R"("a,b")", "a,b", nullptr, ';'},
      {R"("a,b")", R"("a,b")"},
      {R"("say \"hi\"")", R"("say ""hi""")"},
      {R"("x\ny")", "\"x\ny\""},
      {R"("x\ry")", "\"x\ry\""},
      {R"("düz")", R"("düz")", [](VeriAyar& a) { a.csvTirnak = true; }},
      {R"("3.75")", "3,75", [](VeriAyar& a) { a.ondalik = ","; }, ';'},
      {"3.75", "\"3,75\"", [](VeriAyar& a) { a.ondalik = ","; }},
      {R"("1e3")", "1e3", [](VeriAyar& a) { a.ondalik = ","; }},
      {R"("-1.5E-3")", "-1,5E-3", [](VeriAyar& a) { a.ondalik = ","; }, ';'},
      {R"(".5")", ",5", [](VeriAyar& a) { a.ondalik = ","; }, ';'},
      {R"("1.2.3")", "1.2.3", [](VeriAyar& a) { a.ondalik = ","; }, ';'},
      {R"("v1.2")", "v1.2", [](VeriAyar& a) { a.ondalik = ","; }, ';'},
      {R"("3.75")", "3.75"},
      {"true", "true"},
      {"12", "12"},
      {R"([1,2])", R"("[1,2]")"},
      {R"({"a":1})", R"("{""a"":1}")", nullptr, ';'},
      // The whole hexadecimal text of a binary cell is written; a cut one cannot be, and says so.
      {R"({"__ikili":true,"boyut":2,"hex":"0AFF"})", "0AFF"},
      {R"({"__ikili":true,"boyut":9,"hex":"0AFF","kesildi":true})", "<BLOB 9 B>"},
      {R"({"__ikili":true,"boyut":9})", "<BLOB 9 B>"},
      {R"({"__ikili":false,"boyut":3,"hex":"0AFF"})", "<BLOB 3 B>"},
      {R"({"__ikili":true,"boyut":"x"})", "<BLOB 0 B>"},
  };
  for (const auto& d : durumlar) {
    VeriAyar a;
    if (d.ayarla) d.ayarla(a);
    EXPECT_EQ(csv_deger(json::parse(d.hucre), a, d.ayirici), d.beklenen) << d.hucre;
  }
}

// Three characters and the name "tab" are accepted besides the comma. Anything else, "TAB"
// included, quietly becomes a comma.
TEST(CsvAyirici, AdlarVeGeriDonus) {
  EXPECT_EQ(csv_ayirici("tab"), '\t');
  EXPECT_EQ(csv_ayirici(";"), ';');
  EXPECT_EQ(csv_ayirici("|"), '|');
  EXPECT_EQ(csv_ayirici(","), ',');
  EXPECT_EQ(csv_ayirici("x"), ',');
  EXPECT_EQ(csv_ayirici("TAB"), ',');
}

TEST(JsonDeger, IkiliHucreVeDigerleri) {
  // The base64 text is taken over as it came, while the hexadecimal text and the token are left
  // out of the result.
  json ikili = json::parse(R"({"__ikili":true,"boyut":3,"hex":"010203","taban64":"AQID","token":"t"})");
  EXPECT_EQ(json_deger(ikili).dump(), R"({"base64":"AQID","blob":true,"boyut":3})");
  // The member "__ikili" marks a binary cell by being there, even when it is false. This differs
  // from the SQL side, which writes such a cell as plain text.
  EXPECT_EQ(json_deger(json::parse(R"({"__ikili":false})")).dump(), R"({"base64":null,"blob":true,"boyut":null})");
  // A value sent whole as hexadecimal text only keeps its bytes; a cut one has none to give.
  EXPECT_EQ(json_deger(json::parse(R"({"__ikili":true,"boyut":2,"hex":"0aFF"})")).dump(),
            R"({"base64":"Cv8=","blob":true,"boyut":2})");
  // Encoding the two bytes that came would look like a whole value, so the result is null and the
  // size still tells that there was one.
  EXPECT_EQ(json_deger(json::parse(R"({"__ikili":true,"boyut":9,"hex":"0AFF","kesildi":true})")).dump(),
            R"({"base64":null,"blob":true,"boyut":9})");
  for (const char* s : {"null", "1.5", "\"a\"", "[1,null]", R"({"b":1,"a":2})"})
    EXPECT_EQ(json_deger(json::parse(s)), json::parse(s)) << s;
}

// ---- pieces

TEST(Parcalar, SozlukSatirlarindanSutunlar) {
  // The rows have a name that is a number, a missing name and a type that is null, as a faulty
  // dictionary reply might.
  json satirlar = json::parse(R"([{"COLUMN_NAME":"ID","DATA_TYPE":"NUMBER"},{"COLUMN_NAME":5,"DATA_TYPE":"DATE"},
                                  {"DATA_TYPE":"CLOB"},{"COLUMN_NAME":"B","DATA_TYPE":null}])");
  // The first function keeps one entry per row and puts an empty text where a name or type is not
  // text. The second drops such rows, so the two lists do not line up by index.
  EXPECT_EQ(tablo_sutunlari(satirlar),
            (std::vector<Sutun>{{"ID", "NUMBER"}, {"", "DATE"}, {"", "CLOB"}, {"B", ""}}));
  EXPECT_EQ(sutun_adlari(satirlar), (std::vector<std::string>{"ID", "B"}));
}

TEST(Parcalar, ListeKuruculari) {
  std::vector<Sutun> s = {{"ID", "NUMBER"}, {"AD", "VARCHAR2"}, {"D", "DATE"}};
  // The result follows the table's order and not that of the selection, and a name the table does
  // not have is passed over.
  EXPECT_EQ(secili_sutunlar(s, {"D", "ID", "YOK"}), (std::vector<Sutun>{{"ID", "NUMBER"}, {"D", "DATE"}}));
  EXPECT_EQ(tirnakli_adlar(s), (std::vector<std::string>{"\"ID\"", "\"AD\"", "\"D\""}));
  EXPECT_EQ(tirnakli_metinler({"HR", "O'X"}), (std::vector<std::string>{"'HR'", "'O''X'"}));
  // A quote in a name can no longer end it early: the script names one column, whatever the name holds.
  const std::vector<std::string> garip = {"A\" = 1 OR \"B"};
  // Double quotes inside a name are removed, whereas single quotes in a text literal are doubled.
  EXPECT_EQ(tirnakli_adlar(garip), (std::vector<std::string>{"\"A = 1 OR B\""}));
  EXPECT_EQ(atamalar(garip), (std::vector<std::string>{"t.\"A = 1 OR B\" = s.\"A = 1 OR B\""}));
  EXPECT_EQ(kaynak_sutunlari(garip), (std::vector<std::string>{"s.\"A = 1 OR B\""}));
  // The row has no "AD", which has to come out as NULL. The number has a decimal comma, which SQL
  // needs as a point, while the CSV keeps it and quotes it because of the separator.
  json satir = json::parse(R"({"ID":"1,5","D":"2024-01-02 03:04:05"})");
  VeriAyar a;
  a.tarihBicimi = "iso";
  EXPECT_EQ(satir_degerleri(satir, s, a), (std::vector<std::string>{"1.5", "NULL", "'2024-01-02 03:04:05'"}));
  EXPECT_EQ(adli_satir_degerleri(satir, s, a),
            (std::vector<std::string>{"1.5 \"ID\"", "NULL \"AD\"", "'2024-01-02 03:04:05' \"D\""}));
  EXPECT_EQ(atamalar({"A", "B"}), (std::vector<std::string>{"t.\"A\" = s.\"A\"", "t.\"B\" = s.\"B\""}));
  EXPECT_EQ(kaynak_sutunlari({"A"}), (std::vector<std::string>{"s.\"A\""}));
  EXPECT_EQ(csv_satiri(satir, s, a, ','), (std::vector<std::string>{"\"1,5\"", "", "2024-01-02 03:04:05"}));
  std::vector<Is> kuyruk = {{"HR", "T", "TABLE", 3, Asama::Ddl}, {"HR", "T", "TABLE", 13, Asama::Veri},
                            {"HR", "V", "VIEW", 6, Asama::Ddl}, {"HR", "T", "TABLE", 4, Asama::Constraint}};
  // Only jobs of the DDL phase count. The table's data and constraint jobs add no second entry,
  // and the order of the queue is kept.
  EXPECT_EQ(ddl_objeleri(kuyruk), (std::vector<std::pair<std::string, std::string>>{{"HR", "T"}, {"HR", "V"}}));
}

// ---- pages

std::string tum(VeriBicimleyici& b, const std::vector<json>& sayfalar) {
  std::string r = b.giris("C", FIKSTUR_ISI, "2026-01-31 09:05").metin;
  for (const auto& s : sayfalar) r += b.sayfa(s).metin;
  return r + b.kapanis().metin;
}

json sayili_satirlar(int n) {
  json r = json::array();
  for (int i = 1; i <= n; ++i) r.push_back({{"ID", i}});
  return r;
}

std::size_t say(const std::string& s, const std::string& p) {
  // Counts matches that do not overlap, by going on after the end of the last one. The pattern
  // must not be empty, or the search would not move forward.
  std::size_t n = 0;
  for (std::size_t i = s.find(p); i != std::string::npos; i = s.find(p, i + p.size())) ++n;
  return n;
}

TEST(Sayfa, BosTablo) {
  ExportAyarlari a;
  a.cikti.baslikYorumu = false;
  VeriBicimleyici ins("insert", a, "HR", "T", {{"ID", "NUMBER"}}, {});
  // Even without rows the script ends with a COMMIT, and the JSON below is still a valid empty
  // array.
  EXPECT_EQ(tum(ins, {json::array()}), "COMMIT;\n");
  VeriBicimleyici js("json", a, "HR", "T", {{"ID", "NUMBER"}}, {});
  EXPECT_EQ(tum(js, {}), "[\n\n]\n");
  VeriBicimleyici bilinmeyen("parquet", a, "HR", "T", {{"ID", "NUMBER"}}, {});
  // An unknown format writes nothing at all, although the page has rows.
  EXPECT_EQ(tum(bilinmeyen, {sayili_satirlar(3)}), "");
}

TEST(Sayfa, InsertAllGruplariVeCommit) {
  ExportAyarlari a;
  a.cikti.baslikYorumu = false;
  a.veri.commitSikligi = 200;
  VeriBicimleyici b("insert", a, "HR", "T", {{"ID", "NUMBER"}}, {});
  // The 250 rows make groups of 100, 100 and 50.
  std::string t = tum(b, {sayili_satirlar(250)});
  EXPECT_EQ(say(t, "INSERT ALL\n"), 3u);
  EXPECT_EQ(say(t, "  INTO \"HR\".\"T\" (\"ID\") VALUES ("), 250u);
  // COMMIT after the second group (200 rows) and once more at the end.
  auto ikinci = t.find("SELECT 1 FROM dual;\n", t.find("SELECT 1 FROM dual;\n") + 1);
  EXPECT_EQ(t.substr(ikinci, 28), "SELECT 1 FROM dual;\nCOMMIT;\n");
  EXPECT_EQ(say(t, "COMMIT;\n"), 2u);
  EXPECT_TRUE(t.ends_with("VALUES (250)\nSELECT 1 FROM dual;\nCOMMIT;\n"));

  // Groups never span pages: 30 + 130 rows give groups of 30, 100 and 30.
  VeriBicimleyici c("insert", a, "HR", "T", {{"ID", "NUMBER"}}, {});
  json s = sayili_satirlar(160);
  // The first group closes with its page although it has 30 rows, since a page has to be complete
  // text by itself. Row 31 therefore opens a new group.
  std::string u = tum(c, {json(s.begin(), s.begin() + 30), json(s.begin() + 30, s.end())});
  EXPECT_EQ(say(u, "INSERT ALL\n"), 3u);
  EXPECT_NE(u.find("VALUES (30)\nSELECT 1 FROM dual;\nINSERT ALL\n  INTO \"HR\".\"T\" (\"ID\") VALUES (31)"),
            std::string::npos);
}

TEST(Sayfa, CommitSikligiKatindaSonCommitTekrarlanmaz) {
  ExportAyarlari a;
  a.cikti.baslikYorumu = false;
  a.veri.insertTuru = "tek";
  a.veri.commitSikligi = 1000;
  VeriBicimleyici b("insert", a, "HR", "T", {{"ID", "NUMBER"}}, {});
  std::string t = tum(b, {sayili_satirlar(1000)});
  // The commit after row 1000 is also the last one. The trailer has to remember that nothing came
  // after it.
  EXPECT_EQ(say(t, "COMMIT;\n"), 1u);
  EXPECT_TRUE(t.ends_with("VALUES (1000);\nCOMMIT;\n"));

  // A group that passes a multiple commits after it, and the trailer does not commit a second time.
  a.veri.insertTuru = "all";
  a.veri.commitSikligi = 30;
  VeriBicimleyici c("insert", a, "HR", "T", {{"ID", "NUMBER"}}, {});
  // The 100 rows form one group, which passes 30, 60 and 90 in one step. A commit cannot stand
  // inside the statement, so there is one after it and not three.
  std::string u = tum(c, {sayili_satirlar(100)});
  EXPECT_EQ(say(u, "COMMIT;\n"), 1u);

  a.veri.commitSikligi = 0;  // none between rows, one at the end
  VeriBicimleyici d("insert", a, "HR", "T", {{"ID", "NUMBER"}}, {});
  EXPECT_EQ(say(tum(d, {sayili_satirlar(250)}), "COMMIT;\n"), 1u);
}

TEST(Sayfa, MergeAnahtarlari) {
  ExportAyarlari a;
  a.cikti.baslikYorumu = false;
  a.veri.insertTuru = "merge";
  json satir = json::parse(R"([{"ID":1,"AD":"x"}])");

  // The key is the only column, so there is nothing left to update and the UPDATE branch is left
  // out.
  VeriBicimleyici sadece_pk("insert", a, "HR", "T", {{"ID", "NUMBER"}}, {"ID"});
  EXPECT_EQ(sadece_pk.sayfa(sayili_satirlar(1)).metin,
            "MERGE INTO \"HR\".\"T\" t USING (SELECT 1 \"ID\" FROM dual) s ON (t.\"ID\" = s.\"ID\")\n"
            "  WHEN NOT MATCHED THEN INSERT (\"ID\") VALUES (s.\"ID\");\n");

  // Key columns are matched and the others updated. Oracle does not allow a column of the ON
  // clause to be updated.
  VeriBicimleyici pk("insert", a, "HR", "T", {{"ID", "NUMBER"}, {"AD", "VARCHAR2"}}, {"ID"});
  EXPECT_EQ(pk.sayfa(satir).metin,
            "MERGE INTO \"HR\".\"T\" t USING (SELECT 1 \"ID\", 'x' \"AD\" FROM dual) s ON (t.\"ID\" = s.\"ID\")\n"
            "  WHEN MATCHED THEN UPDATE SET t.\"AD\" = s.\"AD\"\n"
            "  WHEN NOT MATCHED THEN INSERT (\"ID\", \"AD\") VALUES (s.\"ID\", s.\"AD\");\n");

  // Without a key every comparable column matches, NULL matching NULL; a CLOB cannot be compared and is
  // updated instead.
  VeriBicimleyici yok("insert", a, "HR", "T", {{"ID", "NUMBER"}, {"AD", "VARCHAR2"}, {"C", "CLOB"}}, {});
  // In SQL NULL = NULL is not true, so without the IS NULL test a row holding NULL would be
  // inserted again on a second run. The row has no "C", which is why the source selects NULL for
  // it.
  EXPECT_EQ(yok.sayfa(satir).metin,
            "MERGE INTO \"HR\".\"T\" t USING (SELECT 1 \"ID\", 'x' \"AD\", NULL \"C\" FROM dual) s ON "
            "((t.\"ID\" = s.\"ID\" OR (t.\"ID\" IS NULL AND s.\"ID\" IS NULL)) AND "
            "(t.\"AD\" = s.\"AD\" OR (t.\"AD\" IS NULL AND s.\"AD\" IS NULL)))\n"
            "  WHEN MATCHED THEN UPDATE SET t.\"C\" = s.\"C\"\n"
            "  WHEN NOT MATCHED THEN INSERT (\"ID\", \"AD\", \"C\") VALUES (s.\"ID\", s.\"AD\", s.\"C\");\n");
}

TEST(Sayfa, CsvAyiricilariVeJsonSirasi) {
  ExportAyarlari a;
  a.veri.csvBom = false;
  json satir = json::parse(R"([{"B":"1","A":null}])");
  a.veri.csvAyirici = "tab";
  VeriBicimleyici tab("csv", a, "HR", "T", {{"B", "NUMBER"}, {"A", "VARCHAR2"}}, {});
  // The null becomes an empty field, so the line ends right after the tab.
  EXPECT_EQ(tum(tab, {satir}), "B\tA\n1\t\n");
  a.veri.csvAyirici = "x";
  VeriBicimleyici x("csv", a, "HR", "T", {{"B", "NUMBER"}, {"A", "VARCHAR2"}}, {});
  EXPECT_EQ(tum(x, {satir}), "B,A\n1,\n");
  a.veri.jsonBicimi = "ndjson";
  VeriBicimleyici js("json", a, "HR", "T", {{"B", "NUMBER"}, {"A", "VARCHAR2"}}, {});
  // Members come out sorted by name, "A" before "B", although the table has them the other way
  // round. CSV keeps the table's order.
  EXPECT_EQ(tum(js, {satir, satir}), "{\"A\":null,\"B\":\"1\"}\n{\"A\":null,\"B\":\"1\"}\n");
  a.veri.jsonBicimi = "dizi";
  VeriBicimleyici dz("json", a, "HR", "T", {{"B", "NUMBER"}, {"A", "VARCHAR2"}}, {});
  // The comma between the two pages shows that the formatter remembers whether it has already
  // written a row.
  EXPECT_EQ(tum(dz, {satir, satir}), "[\n  {\"A\":null,\"B\":\"1\"},\n  {\"A\":null,\"B\":\"1\"}\n]\n");
}

// A missing member is NULL, members that are not columns are passed over, and the order of the columns is the
// table's, not the names'.
TEST(Sayfa, EksikVeFazlaUyeler) {
  ExportAyarlari a;
  a.veri.csvBom = false;
  a.veri.csvBaslik = false;
  a.veri.nullGosterimi = "NULL";
  // The third row is an empty object and the fourth is not an object at all. Both give a full line
  // of NULLs, so the number of lines still matches the number of rows.
  json satirlar = json::parse(R"([{"A":"a","AA":"x","C":"c","Z":"z"},{"B":"b"},{},7])");
  VeriBicimleyici b("csv", a, "HR", "T", {{"C", "VARCHAR2"}, {"B", "VARCHAR2"}, {"A", "VARCHAR2"}}, {});
  EXPECT_EQ(tum(b, {satirlar}), "c,NULL,a\nNULL,b,NULL\nNULL,NULL,NULL\nNULL,NULL,NULL\n");
}

TEST(Sayfa, CsvBaslikAdlari) {
  ExportAyarlari a;
  a.veri.csvBom = false;
  a.veri.csvTirnak = true;  // applies to values, not to the header
  a.veri.ondalik = ",";
  VeriBicimleyici b("csv", a, "HR", "T", {{"ID", "NUMBER"}, {"A,B", "VARCHAR2"}, {"1.5", "VARCHAR2"}}, {});
  // The header is quoted where a name holds the separator, and "1.5" keeps its point because it is
  // a name and not a number.
  EXPECT_EQ(b.giris("C", FIKSTUR_ISI).metin, "ID,\"A,B\",1.5\n");
}

TEST(Sayfa, CsvBomYalnizUtf8Icin) {
  ExportAyarlari a;
  VeriBicimleyici utf8("csv", a, "HR", "T", {{"A", "VARCHAR2"}}, {});
  // The literal is split because the "A" would otherwise be read as part of the last hexadecimal
  // escape.
  EXPECT_EQ(utf8.giris("C", FIKSTUR_ISI).metin, "\xEF\xBB\xBF" "A\n");
  a.cikti.kodlama = "UTF-8-BOM";  // the writer adds the mark itself
  VeriBicimleyici bom("csv", a, "HR", "T", {{"A", "VARCHAR2"}}, {});
  EXPECT_EQ(bom.giris("C", FIKSTUR_ISI).metin, "A\n");
}

TEST(Sayfa, InsertGirisiBaslikVeDosyaBasi) {
  ExportAyarlari a;
  a.veri.bicimler = {"insert", "csv"};
  a.veri.satirLimiti = 10;
  a.ddl.dosyaBasi = "SET DEFINE OFF\n\n  ";
  VeriBicimleyici b("insert", a, "HR", "T", {{"A", "VARCHAR2"}}, {});
  // Trailing line feeds and spaces of the file head are cut off and one line end is put in their
  // place. The comment lines name the job that was passed in, not the table given to the
  // constructor.
  EXPECT_EQ(b.giris("PROD", FIKSTUR_ISI, "2026-01-31 09:05").metin,
            "-- Tallowbracken 0.18.8 export · PROD · 2026-01-31 09:05 · HR.CALISAN (TABLE / Veri)\n"
            "-- DDL: constraints=ayri storage=false grants=true · veri: insert+csv limit=10\n\nSET DEFINE OFF\n");
  a.cikti.satirSonu = "CRLF";
  // A head made of spaces counts as none, so nothing follows the two comment lines and the empty
  // line after them.
  a.ddl.dosyaBasi = "   ";
  VeriBicimleyici c("insert", a, "HR", "T", {{"A", "VARCHAR2"}}, {});
  std::string g = c.giris("PROD", FIKSTUR_ISI, "2026-01-31 09:05").metin;
  EXPECT_EQ(say(g, "\r\n"), 3u);
  // Equal counts mean that each line feed belongs to a CR LF pair.
  EXPECT_EQ(say(g, "\n"), 3u);
}

// The formatter's own line ends follow the setting; line feeds and CR LF pairs inside values stay as they are.
TEST(Sayfa, CrlfYalnizKendiSatirSonlarina) {
  ExportAyarlari a;
  a.cikti.satirSonu = "CRLF";
  a.veri.csvBom = false;
  json satirlar = json::parse(R"([{"A":"x\ny"},{"A":"p\r\nq"}])");
  VeriBicimleyici csv("csv", a, "HR", "T", {{"A", "VARCHAR2"}}, {});
  EXPECT_EQ(tum(csv, {satirlar}), "A\r\n\"x\ny\"\r\n\"p\r\nq\"\r\n");
  a.veri.insertTuru = "tek";
  a.cikti.baslikYorumu = false;
  VeriBicimleyici ins("insert", a, "HR", "T", {{"A", "VARCHAR2"}}, {});
  EXPECT_EQ(tum(ins, {satirlar}),
            "INSERT INTO \"HR\".\"T\" (\"A\") VALUES ('x\ny');\r\nINSERT INTO \"HR\".\"T\" (\"A\") VALUES "
            "('p\r\nq');\r\nCOMMIT;\r\n");
  a.veri.jsonBicimi = "dizi";
  VeriBicimleyici js("json", a, "HR", "T", {{"A", "VARCHAR2"}}, {});
  // JSON escapes the line ends inside values, so the raw ones in the text are the formatter's own.
  EXPECT_EQ(tum(js, {satirlar}), "[\r\n  {\"A\":\"x\\ny\"},\r\n  {\"A\":\"p\\r\\nq\"}\r\n]\r\n");
}

// Boundaries stand only after whole statements and records, never after a line of a value that ends in ";".
TEST(Sayfa, SinirlarYalnizDeyimVeKayitSonunda) {
  ExportAyarlari a;
  a.cikti.baslikYorumu = false;
  a.veri.insertTuru = "tek";
  a.veri.commitSikligi = 2;
  json satirlar = json::parse(R"([{"A":"x;\ny;\n/\n"},{"A":"z"},{"A":"w;\n"}])");
  VeriBicimleyici b("insert", a, "HR", "T", {{"A", "VARCHAR2"}}, {});
  Sayfa s = b.sayfa(satirlar);
  std::vector<std::string> parcalar;
  std::size_t onceki = 0;
  // Each boundary is the offset just after a statement. The pieces between them put together have
  // to give the whole page, which the check on the last offset confirms.
  for (auto k : s.sinirlar) {
    parcalar.push_back(s.metin.substr(onceki, k - onceki));
    onceki = k;
  }
  EXPECT_EQ(onceki, s.metin.size());
  // The COMMIT is a piece of its own, so a file may be split between a row and its commit.
  EXPECT_EQ(parcalar, (std::vector<std::string>{"INSERT INTO \"HR\".\"T\" (\"A\") VALUES ('x;\ny;\n/\n');\n",
                                                "INSERT INTO \"HR\".\"T\" (\"A\") VALUES ('z');\n", "COMMIT;\n",
                                                "INSERT INTO \"HR\".\"T\" (\"A\") VALUES ('w;\n');\n"}));

  VeriBicimleyici c("csv", a, "HR", "T", {{"A", "VARCHAR2"}}, {});
  Sayfa cs = c.sayfa(satirlar);
  // The first record has 8 characters, two quotes and a line end, which makes 11. The next adds 2
  // and the last 6. No header is counted, because giris was not called.
  EXPECT_EQ(cs.sinirlar, (std::vector<std::size_t>{11, 13, 19}));

  a.veri.jsonBicimi = "dizi";
  VeriBicimleyici d("json", a, "HR", "T", {{"A", "VARCHAR2"}}, {});
  // A page of an array offers no place to split, since half an array does not parse.
  EXPECT_TRUE(d.sayfa(satirlar).sinirlar.empty());
}

TEST(Sayfa, SqlldrVerisiCsvSecenekleriniAlmaz) {
  ExportAyarlari a;
  a.veri.nullGosterimi = "NULL";
  a.veri.ondalik = ",";
  a.veri.csvAyirici = ";";
  json satirlar = json::parse(R"([{"A":null,"B":"3.75","C":{"__ikili":true,"boyut":2,"hex":"0AFF"},"D":"a|b",
                                   "E":{"__ikili":true,"boyut":9,"hex":"0AFF","kesildi":true}}])");
  VeriBicimleyici b("sqlldr", a, "HR", "T",
                    {{"A", "VARCHAR2"}, {"B", "NUMBER"}, {"C", "RAW"}, {"D", "VARCHAR2"}, {"E", "BLOB"}}, {});
  // A binary value that did not come whole loads as null instead of as the text "<BLOB 9 B>".
  EXPECT_EQ(tum(b, {satirlar}), "|3.75|0AFF|\"a|b\"||\n");
}

}  // namespace
