/*
 * Checks how an export names its files and folders and how it finds files that are already there.
 * Patterns are filled in first, then the name gets a suffix for its phase, format or part, and a
 * category folder in the folder layout. The later tests build real folders and check numbering,
 * the conflict report and the collection of finished files against them. The part naming is shared
 * ground: the conflict report treats a first part as the file itself.
 */
#include "export/export_ad.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "ortak/duzenli_ifade.h"
#include "yardim/taze_surec.h"

namespace fs = std::filesystem;
using namespace export_kosu;
using test_yardim::GeciciDizin;

namespace {

// Writes one byte in spite of its name. The tests look at whether a file exists, not at its
// content, and missing parent folders are created.
void bos_dosya(const fs::path& p) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << "x";
}

Is is_(std::string owner, std::string ad, std::string tip, std::uint32_t kategori, Asama asama) {
  return {std::move(owner), std::move(ad), std::move(tip), kategori, asama};
}

// Five jobs for the same table, differing in category and phase. They have to end up under
// different names even when they share one folder.
const Is EMP_DDL = is_("HR", "EMPLOYEES", "TABLE", 3, Asama::Ddl);
const Is EMP_CONS = is_("HR", "EMPLOYEES", "TABLE", 4, Asama::Constraint);
const Is EMP_IDX = is_("HR", "EMPLOYEES", "TABLE", 5, Asama::Index);
const Is EMP_FK = is_("HR", "EMPLOYEES", "TABLE", 12, Asama::RefConstraint);
const Is EMP_VERI = is_("HR", "EMPLOYEES", "TABLE", 13, Asama::Veri);

CiktiAyar cikti(std::string duzen, std::string kalip = "{sema}.{obje}.sql") {
  CiktiAyar c;
  c.duzen = std::move(duzen);
  c.adKalibi = std::move(kalip);
  return c;
}

// In the connection name a space, dot, colon, slash, backslash or tab becomes an underscore, while
// letters such as Ü or 日 and the digit-like ² stay. A slash in the pattern itself is kept and
// makes a sub-folder. Placeholders are matched by exact case.
TEST(ExportAd, KlasorAdiBaglantiVeTarihle) {
  struct Durum {
    const char* kalip;
    const char* baglanti;
    const char* beklenen;
  } durumlar[] = {
      {"{baglanti}_{tarih}", "Prod DB/1", "Prod_DB_1_2026-01-31_0905"},
      {"{baglanti}_{tarih}", "Üretim-2", "Üretim-2_2026-01-31_0905"},
      {"{baglanti}", "a_b.c:d\\e\tf", "a_b_c_d_e_f"},
      {"{baglanti}", "x²·ş", "x²_ş"},
      {"{baglanti}", "日本語", "日本語"},
      {"sabit-ad", "HR", "sabit-ad"},
      {"{baglanti}/{baglanti}", "a b", "a_b/a_b"},
      // A name that looks like a placeholder loses its braces first.
      {"{baglanti}", "{tarih}", "_tarih_"},
      {"{tarih}-{TARIH}", "x", "2026-01-31_0905-{TARIH}"},
  };
  // The third argument replaces the clock, so the expected names can be written out.
  for (const auto& c : durumlar)
    EXPECT_EQ(alt_klasor_adi(c.kalip, c.baglanti, "2026-01-31_0905"), c.beklenen) << c.baglanti;

  // Ill-formed UTF-8 is one replacement character, which is not a letter.
  EXPECT_EQ(klasor_karakterleri("a\xff" "b"), "a_b");

  // Without a third argument the name uses the current local time. The day is read before the name
  // is built, so a run across midnight can differ by one day, which is dealt with below.
  std::time_t t = std::time(nullptr);
  std::tm yerel{};
  localtime_r(&t, &yerel);
  // The date takes 10 characters and the closing zero, so 16 are enough for these years.
  char gun[16];
  std::strftime(gun, sizeof gun, "%Y-%m-%d", &yerel);
  const std::string ad = alt_klasor_adi("{baglanti}_{tarih}", "HR");
  // The pattern fixes the whole shape, "HR_", the date, an underscore and four digits for the
  // time. The comparison below then needs to check the day alone.
  auto bicim = duzenli_ifade::Desen::derle(R"(^HR_\d{4}-\d{2}-\d{2}_\d{4}$)");
  ASSERT_TRUE(bicim.has_value());
  auto uyar = bicim->ara(ad);
  ASSERT_TRUE(uyar.has_value());
  EXPECT_TRUE(uyar->has_value()) << ad;
  // Unless the day turned between the two readings of the clock.
  if (ad.substr(3, 10) != gun) {
    std::time_t t2 = std::time(nullptr);
    localtime_r(&t2, &yerel);
    std::strftime(gun, sizeof gun, "%Y-%m-%d", &yerel);
  }
  // The 10 characters after "HR_" are the date.
  EXPECT_EQ(ad.substr(3, 10), gun);
}

// In the flat layout the insert script is called ".data.sql", because the table's DDL script
// already has the plain ".sql" name; in folders the two are apart and need no such suffix. A
// format that is unknown or written in another case, like "CSV", gives ".txt". Category 77 has no
// folder of its own and lands in "13_data".
TEST(ExportAd, GoreliYolKatmanaVeAsamayaGore) {
  struct Durum {
    Is is;
    // No value means that the job was given no format, which for a data job yields ".sql".
    std::optional<std::string> bicim;
    const char* klasorlu;
    const char* duz;
  } durumlar[] = {
      {EMP_DDL, {}, "03_tables/HR.EMPLOYEES.sql", "HR.EMPLOYEES.sql"},
      {EMP_CONS, {}, "04_constraints/HR.EMPLOYEES.constraints.sql", "HR.EMPLOYEES.constraints.sql"},
      {EMP_IDX, {}, "05_indexes/HR.EMPLOYEES.indexes.sql", "HR.EMPLOYEES.indexes.sql"},
      {EMP_FK, {}, "12_ref_constraints/HR.EMPLOYEES.fk.sql", "HR.EMPLOYEES.fk.sql"},
      {EMP_VERI, "insert", "13_data/HR.EMPLOYEES.sql", "HR.EMPLOYEES.data.sql"},
      {EMP_VERI, "csv", "13_data/HR.EMPLOYEES.csv", "HR.EMPLOYEES.csv"},
      {EMP_VERI, "sqlldr", "13_data/HR.EMPLOYEES.ctl", "HR.EMPLOYEES.ctl"},
      {EMP_VERI, "xlsx", "13_data/HR.EMPLOYEES.xlsx", "HR.EMPLOYEES.xlsx"},
      {EMP_VERI, "json", "13_data/HR.EMPLOYEES.json", "HR.EMPLOYEES.json"},
      {EMP_VERI, "parquet", "13_data/HR.EMPLOYEES.txt", "HR.EMPLOYEES.txt"},
      {EMP_VERI, "CSV", "13_data/HR.EMPLOYEES.txt", "HR.EMPLOYEES.txt"},
      {EMP_VERI, {}, "13_data/HR.EMPLOYEES.sql", "HR.EMPLOYEES.sql"},
      {is_("HR", "a/b:c\\d e", "VIEW", 6, Asama::Ddl), {}, "06_views/HR.a_b_c_d e.sql", "HR.a_b_c_d e.sql"},
      // A body beside its declaring part: names of their own.
      {is_("HR", "P", "PACKAGE", 9, Asama::Ddl), {}, "09_code/HR.P.sql", "HR.P.sql"},
      {is_("HR", "P", "PACKAGE BODY", 9, Asama::Ddl), {}, "09_code/HR.P.body.sql", "HR.P.body.sql"},
      {is_("HR", "T", "TYPE BODY", 9, Asama::Ddl), {}, "09_code/HR.T.body.sql", "HR.T.body.sql"},
      {is_("HR", "X", "ODD", 77, Asama::Ddl), {}, "13_data/HR.X.sql", "HR.X.sql"},
  };
  for (const auto& c : durumlar) {
    // The view points into the row's own string, so it stays valid for the checks below.
    std::optional<std::string_view> b;
    if (c.bicim) b = *c.bicim;
    EXPECT_EQ(goreli_yol(cikti("tip-klasorleri"), c.is, b).generic_string(), c.klasorlu) << c.klasorlu;
    EXPECT_EQ(goreli_yol(cikti("obje-basina"), c.is, b).generic_string(), c.duz) << c.klasorlu;
    // Only the exact value puts files into folders.
    EXPECT_EQ(goreli_yol(cikti("tek"), c.is, b), goreli_yol(cikti("Tip-Klasorleri"), c.is, b));
    // An unknown layout name behaves as the flat layout, so a misspelt setting still gives usable
    // paths.
    EXPECT_EQ(goreli_yol(cikti("tek"), c.is, b).generic_string(), c.duz);
  }
}

// A suffix replaces what follows the last dot of the filled-in name, or is appended when there is
// no dot. "HR.EMPLOYEES" therefore becomes "HR.constraints.sql", while "EMPLOYEES" becomes
// "EMPLOYEES.constraints.sql". The number is padded to two digits, 9 to "09", and 123 stays whole.
// Unlike in the folder pattern, a slash here turns into an underscore.
TEST(ExportAd, DosyaAdiKalibi) {
  struct Durum {
    const char* kalip;
    Is is;
    std::optional<std::string> bicim;
    const char* beklenen;
  } durumlar[] = {
      {"{obje}", EMP_DDL, {}, "EMPLOYEES"},
      {"{obje}", EMP_CONS, {}, "EMPLOYEES.constraints.sql"},
      // The last dot of HR.EMPLOYEES is taken for the extension's.
      {"{sema}.{obje}", EMP_DDL, {}, "HR.EMPLOYEES"},
      {"{sema}.{obje}", EMP_CONS, {}, "HR.constraints.sql"},
      {"{tip}-{obje}.sql", is_("HR", "P", "PACKAGE BODY", 9, Asama::Ddl), {}, "PACKAGE_BODY-P.sql"},
      {"{obje}", is_("HR", "P", "PACKAGE BODY", 9, Asama::Ddl), {}, "P.body"},
      {"{no}_{obje}.sql", is_("HR", "P", "PACKAGE", 9, Asama::Ddl), {}, "09_P.sql"},
      {"{no}_{obje}.sql", EMP_VERI, "csv", "13_EMPLOYEES.csv"},
      {"{no}{sema}{sema}.pkg.sql", is_("A", "B", "X", 123, Asama::Ddl), {}, "123AA.pkg.sql"},
      {"{sema}/{obje}.sql", EMP_DDL, {}, "HR_EMPLOYEES.sql"},
      {"{Sema}.{obje}.sql", EMP_DDL, {}, "{Sema}.EMPLOYEES.sql"},
  };
  for (const auto& c : durumlar) {
    std::optional<std::string_view> b;
    if (c.bicim) b = *c.bicim;
    EXPECT_EQ(dosya_adi(cikti("tip-klasorleri", c.kalip), c.is, b), c.beklenen) << c.kalip;
  }
  // Flat layout: an insert script without ".sql" in its name still gets its own name.
  EXPECT_EQ(goreli_yol(cikti("obje-basina", "{obje}"), EMP_VERI, "insert").generic_string(), "EMPLOYEES.data.sql");
  // The format's extension takes the place of the one in the pattern, so ".txt" does not survive.
  EXPECT_EQ(goreli_yol(cikti("obje-basina", "{obje}.txt"), EMP_VERI, "csv").generic_string(), "EMPLOYEES.csv");
}

// A part is the target's name with "_" and exactly three ASCII digits before the extension, in the
// same folder and with the same extension. Two or four digits, a letter or Arabic digits do not
// count, and the target is not a part of itself.
TEST(ExportAd, ParcaDosyasiTanimi) {
  struct Durum {
    const char* aday;
    const char* hedef;
    bool parca;
  } durumlar[] = {
      {"HR.EMPLOYEES_002.sql", "HR.EMPLOYEES.sql", true},
      {"HR.EMPLOYEES_001.sql", "HR.EMPLOYEES.sql", true},
      {"HR.EMPLOYEES_999.sql", "HR.EMPLOYEES.sql", true},
      {"HR.EMPLOYEES_02.sql", "HR.EMPLOYEES.sql", false},
      {"HR.EMPLOYEES_0002.sql", "HR.EMPLOYEES.sql", false},
      {"HR.EMPLOYEES_00a.sql", "HR.EMPLOYEES.sql", false},
      {"HR.EMPLOYEES_٠٠١.sql", "HR.EMPLOYEES.sql", false},
      {"HR.EMPLOYEES-001.sql", "HR.EMPLOYEES.sql", false},
      {"HR.EMPLOYEES_001.csv", "HR.EMPLOYEES.sql", false},
      {"HR.EMPLOYEES.sql", "HR.EMPLOYEES.sql", false},
      {"13_data/HR.T_003.sql", "13_data/HR.T.sql", true},
      {"03_tables/HR.T_003.sql", "13_data/HR.T.sql", false},
      // A target without a dot: its parts would end in a single ".".
      {"X_001.", "X", true},
      {"X_001", "X", false},
      // A dot in a folder name is not the file's.
      {"a.b/X_001.", "a.b/X", true},
      {"a_001.b/X", "a.b/X", false},
      {"", "", false},
  };
  for (const auto& c : durumlar) EXPECT_EQ(parca_mi(c.aday, c.hedef), c.parca) << c.aday << " / " << c.hedef;
  // The number goes before the last dot and is padded to three digits: 1 gives "_001" and 42 gives
  // "_042".
  EXPECT_EQ(parca_adi("13_data/HR.T.sql", 1), "13_data/HR.T_001.sql");
  EXPECT_EQ(parca_adi("HR.T.sql", 42), "HR.T_042.sql");
  // The name that one function builds must be recognised by the other, up to the largest number
  // with three digits.
  for (unsigned n : {1u, 7u, 999u}) EXPECT_TRUE(parca_mi(parca_adi("a/HR.T.csv", n), "a/HR.T.csv")) << n;
}

TEST(ExportAd, NumaraliAdGercekDosyalarla) {
  GeciciDizin d;
  const fs::path emp = d / "HR.EMPLOYEES.sql";
  // Nothing there yet: the path itself, whatever the choice.
  EXPECT_EQ(numarali_ad(emp, "numarala"), emp);
  bos_dosya(emp);
  // Any other choice, an empty one and one in the wrong case included, leaves the path as it is
  // although the file exists.
  for (const char* kip : {"uzerine", "sor", "atla", "", "Numarala"}) EXPECT_EQ(numarali_ad(emp, kip), emp) << kip;
  // Numbering starts at 2, since the existing file stands for the first. The number goes before
  // the extension.
  EXPECT_EQ(numarali_ad(emp, "numarala"), d / "HR.EMPLOYEES (2).sql");
  bos_dosya(d / "HR.EMPLOYEES (2).sql");
  EXPECT_EQ(numarali_ad(emp, "numarala"), d / "HR.EMPLOYEES (3).sql");
  // A gap is reused.
  bos_dosya(d / "HR.EMPLOYEES (4).sql");
  // With 2 and 4 taken the search stops at the first free number, which is 3.
  EXPECT_EQ(numarali_ad(emp, "numarala"), d / "HR.EMPLOYEES (3).sql");

  const fs::path x = d / "alt" / "X";
  bos_dosya(x);
  EXPECT_EQ(numarali_ad(x, "numarala"), d / "alt" / "X (2)");
  // An existing folder counts as taken too.
  fs::create_directories(d / "klasor.d");
  EXPECT_EQ(numarali_ad(d / "klasor.d", "numarala"), d / "klasor (2).d");

  const fs::path dolu = d / "dolu" / "T.csv";
  bos_dosya(dolu);
  // Fills the numbers 2 to 998, so that one free name is left.
  for (int n = 2; n <= 998; ++n) bos_dosya(d / "dolu" / ("T (" + std::to_string(n) + ").csv"));
  EXPECT_EQ(numarali_ad(dolu, "numarala"), d / "dolu" / "T (999).csv");
  bos_dosya(d / "dolu" / "T (999).csv");
  // With 999 taken as well, the search gives up and returns the original path. A caller therefore
  // cannot take the result as proof that the name is free.
  EXPECT_EQ(numarali_ad(dolu, "numarala"), dolu);
}

TEST(ExportAd, CakisanDosyalar) {
  GeciciDizin d;
  ExportAyarlari a;
  a.cikti.duzen = "obje-basina";
  const std::vector<Is> plan = {EMP_DDL, EMP_CONS, EMP_VERI};

  // A run folder that does not exist, or a plain file in its place, means no conflicts rather than
  // an error.
  EXPECT_EQ(cakisan_dosyalar(d / "yok", plan, a, 5), Cakisma{});
  bos_dosya(d / "dosya");
  EXPECT_EQ(cakisan_dosyalar(d / "dosya", plan, a, 5), Cakisma{});

  const fs::path kosu = d / "kosu";
  fs::create_directories(kosu);
  EXPECT_EQ(cakisan_dosyalar(kosu, plan, a, 5), Cakisma{});
  // Only the first part of a split file is there: the file counts as existing.
  bos_dosya(kosu / "HR.EMPLOYEES_001.sql");
  // The report gives the name of the whole file, not that of the part that was found.
  EXPECT_EQ(cakisan_dosyalar(kosu, plan, a, 5), (Cakisma{1, {"HR.EMPLOYEES.sql"}}));
  // Other parts do not stand for the file.
  fs::remove(kosu / "HR.EMPLOYEES_001.sql");
  // The second part alone is not enough, because the search looks for the file itself or its first
  // part.
  bos_dosya(kosu / "HR.EMPLOYEES_002.sql");
  EXPECT_EQ(cakisan_dosyalar(kosu, plan, a, 5), Cakisma{});

  // A data job counts once per format, in the order of the formats; none without formats.
  bos_dosya(kosu / "HR.EMPLOYEES.csv");
  bos_dosya(kosu / "HR.EMPLOYEES.data_001.sql");
  a.veri.bicimler = {"insert", "csv", "json"};
  // The insert file is found through its first part and the CSV file by its own name, while the
  // JSON file does not exist. The DDL script is still not counted, since only its second part is
  // there.
  EXPECT_EQ(cakisan_dosyalar(kosu, plan, a, 5), (Cakisma{2, {"HR.EMPLOYEES.data.sql", "HR.EMPLOYEES.csv"}}));
  a.veri.bicimler = {};
  // The files on disk are unchanged; without formats the data job has no file to look for.
  EXPECT_EQ(cakisan_dosyalar(kosu, plan, a, 5), Cakisma{});

  // In the folder layout the category folders are part of the path.
  ExportAyarlari k;
  const fs::path kosu2 = d / "kosu2";
  bos_dosya(kosu2 / "04_constraints" / "HR.EMPLOYEES.constraints.sql");
  bos_dosya(kosu2 / "HR.EMPLOYEES.sql");
  // The settings k are left at their defaults, which use the folder layout. The same table's
  // script in the root of the folder is therefore no conflict.
  EXPECT_EQ(cakisan_dosyalar(kosu2, plan, k, 5), (Cakisma{1, {"04_constraints/HR.EMPLOYEES.constraints.sql"}}));
}

TEST(ExportAd, CakismaSayisiOrnekSinirindanBagimsiz) {
  GeciciDizin d;
  ExportAyarlari a;
  a.cikti.duzen = "obje-basina";
  a.veri.dahil = false;
  std::vector<Is> plan;
  for (int i = 0; i < 14; ++i) {
    Is is = is_("HR", "T" + std::to_string(100 + i), "TABLE", 3, Asama::Ddl);
    plan.push_back(is);
    // Jobs 3 and 9 get no file, which leaves 12 conflicts out of 14. The gap at T103 shows that
    // the samples are the first five conflicts in plan order, not the first five jobs.
    if (i != 3 && i != 9) bos_dosya(d / ("HR.T" + std::to_string(100 + i) + ".sql"));
  }
  auto c = cakisan_dosyalar(d.yol(), plan, a, 5);
  EXPECT_EQ(c.sayi, 12u);
  EXPECT_EQ(c.ornekler, (std::vector<std::string>{"HR.T100.sql", "HR.T101.sql", "HR.T102.sql", "HR.T104.sql",
                                                   "HR.T105.sql"}));
  // A limit of 0 empties the samples but leaves the count.
  EXPECT_EQ(cakisan_dosyalar(d.yol(), plan, a, 0), (Cakisma{12, {}}));

  // Two jobs that would write the same file count twice.
  a.cikti.adKalibi = "{sema}.sql";
  // Both jobs now map to "HR.sql", which is not there yet; the files from above no longer match.
  EXPECT_EQ(cakisan_dosyalar(d.yol(), {plan[0], plan[1]}, a, 5), Cakisma{});
  bos_dosya(d / "HR.sql");
  EXPECT_EQ(cakisan_dosyalar(d.yol(), {plan[0], plan[1]}, a, 5), (Cakisma{2, {"HR.sql", "HR.sql"}}));
}

TEST(ExportAd, ToplaPartDosyalariniAtlar) {
  GeciciDizin d;
  const fs::path kok = d / "kosu";
  for (const char* ad : {"_kosu.json", "_kosu.json.part", "_yukle.sql", "03_tables/HR.T.sql", "03_tables/x.sql.part",
                         "03_tables/x.partial", "13_data/part.sql", "13_data/derin/a.csv", "13_data/.part", "bos/"}) {
    // A trailing slash marks a folder to create. The empty folder must not show up in the list.
    if (std::string_view(ad).ends_with('/'))
      fs::create_directories(kok / ad);
    else
      bos_dosya(kok / ad);
  }
  fs::create_directories(d / "dis");
  bos_dosya(d / "dis" / "yabanci.sql");
  // The link points to a folder outside the run. The file behind it must not be collected, so
  // links to folders are not followed.
  fs::create_directory_symlink(d / "dis", kok / "bag");

  // The list starts with an entry to show that topla appends and leaves what is already there.
  std::vector<ToplananDosya> liste{{"onceki", "/x"}};
  auto r = topla(kok, kok, liste);
  ASSERT_TRUE(r.has_value()) << r.error();
  ASSERT_EQ(liste.front().goreli, "onceki");
  std::vector<std::string> goreli;
  for (std::size_t i = 1; i < liste.size(); ++i) {
    goreli.push_back(liste[i].goreli);
    EXPECT_EQ(liste[i].tam, kok / liste[i].goreli);
  }
  // The order of a directory walk is not defined, so the names are sorted before they are
  // compared. Skipped are names whose extension is ".part"; a file called just ".part" has no
  // extension and stays, as does "x.partial".
  std::sort(goreli.begin(), goreli.end());
  EXPECT_EQ(goreli, (std::vector<std::string>{"03_tables/HR.T.sql", "03_tables/x.partial", "13_data/.part",
                                               "13_data/derin/a.csv", "13_data/part.sql", "_kosu.json",
                                               "_yukle.sql"}));

  // A sub-folder lists relative to the root.
  std::vector<ToplananDosya> alt;
  ASSERT_TRUE(topla(kok, kok / "13_data" / "derin", alt).has_value());
  EXPECT_EQ(alt, (std::vector<ToplananDosya>{{"13_data/derin/a.csv", kok / "13_data" / "derin" / "a.csv"}}));

  std::vector<ToplananDosya> yok;
  auto h = topla(kok, kok / "olmayan", yok);
  ASSERT_FALSE(h.has_value());
  // The error has to name the folder and carry the system's own reason.
  EXPECT_NE(h.error().find("olmayan"), std::string::npos) << h.error();
  EXPECT_NE(h.error().find("No such file or directory"), std::string::npos) << h.error();
}

}  // namespace
