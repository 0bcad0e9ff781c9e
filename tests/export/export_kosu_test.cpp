/*
 * Exercises an export run from its settings to its on-disk log. Settings go from JSON into
 * ExportAyarlari and back to compact text, and a digest of that text is taken over the parts that
 * shape the output. plan_olustur turns selected objects plus settings into ordered jobs, each with
 * a category number and a text key. Keys of that same form are what the run log stores, so
 * finished and failed jobs can be recorded by key and read back. A progress handle, whose copies
 * share one state, carries counters, pause and cancel between threads. The log tests work in
 * temporary folders and also cover unreadable logs and paths that leave the run folder.
 */
#include "ortak/dizinler.h"
#include "export/export_kosu.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "ortak/json_oku.h"
#include "yardim/taze_surec.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace export_kosu;

namespace {

// Binary mode keeps the bytes as stored, so results can be compared exactly. A file that can't be
// opened gives an empty string and no error, which is why a caller that needs content must check
// for that.
std::string dosya_oku(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Creates missing parent folders first and replaces the content of an existing file, so one path
// can be rewritten in a loop.
void dosya_yaz(const fs::path& p, std::string_view s) {
  fs::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary);
  f << s;
}

// json::parse throws on malformed text, so this helper suits inputs that are valid JSON; the
// errors it returns come from the settings reader.
Sonuc<ExportAyarlari> oku(std::string_view metin) { return ayarlar_oku(json::parse(metin)); }

// ---- settings

TEST(ExportAyarlari, VarsayilanKaydinAltinBaytlari) {
  const std::string altin =
      dosya_oku(fs::path(dizinler::KAYNAK) / "tests/veri/export_varsayilan_ayarlar.json");
  // An unreadable golden file would otherwise show up as a confusing text mismatch on the next
  // check.
  ASSERT_FALSE(altin.empty());
  EXPECT_EQ(kompakt(ExportAyarlari{}), altin);
  auto geri = oku(altin);
  ASSERT_TRUE(geri.has_value()) << geri.error();
  EXPECT_EQ(*geri, ExportAyarlari{});
  // An empty object is a complete record: each missing section takes its defaults.
  auto bos = oku("{}");
  ASSERT_TRUE(bos.has_value());
  EXPECT_EQ(*bos, ExportAyarlari{});
}

TEST(ExportAyarlari, DoluKayitGidipGelir) {
  ExportAyarlari a;
  a.kapsam.semalar = {"HR", "ŞEMA"};
  a.kapsam.seciliObjeler = {{"HR", "EMP", "TABLE"}};
  a.kapsam.dahil = "a\"b\\c\n\x01";
  a.ddl.kurallar = {{"TABLE", "re:(x)", "$1$$", "not"}};
  a.veri.bicimler = {"csv", "json"};
  // The largest 64-bit unsigned value, 2^64 - 1. A round trip through a double or a signed integer
  // would change it.
  a.veri.satirLimiti = 18446744073709551615ULL;
  a.cikti.zip = true;
  const std::string metin = kompakt(a);
  EXPECT_EQ(metin.find(' '), std::string::npos);
  EXPECT_NE(metin.find(R"("dahil":"a\"b\\c\n\u0001")"), std::string::npos) << metin;
  EXPECT_NE(metin.find("ŞEMA"), std::string::npos);
  // The raw string uses the delimiter ~ because the text itself contains )" after re:(x, which
  // would end a plain raw string early.
  EXPECT_NE(metin.find(R"~("kurallar":[{"tip":"TABLE","bul":"re:(x)","degistir":"$1$$","not":"not"}])~"),
            std::string::npos);
  auto geri = oku(metin);
  ASSERT_TRUE(geri.has_value()) << geri.error();
  EXPECT_EQ(*geri, a);

  // The value form sorts the keys of every level and reads back the same.
  json d = json_degeri(a);
  EXPECT_EQ(d.dump().substr(0, 10), R"({"cikti":{)");
  EXPECT_EQ(ayarlar_oku(d).value(), a);
}

TEST(ExportAyarlari, OkumaKurallari) {
  // A key the scope does not define, or spelled with another case, is skipped and does not come back.
  auto a = oku(R"({"kapsam":{"bagimlilar":true,"SistemHaric":true,"dahil":"A%"}})");
  ASSERT_TRUE(a.has_value()) << a.error();
  EXPECT_FALSE(a->kapsam.sistemHaric);
  EXPECT_EQ(a->kapsam.dahil, "A%");
  // The first letter is left off so that either spelling of the key is caught. The field
  // bagimlilikSirasi doesn't match, since it differs from the searched text after "agimlil".
  EXPECT_EQ(kompakt(*a).find("agimlilar"), std::string::npos);

  // The later of two equal keys wins.
  a = ayarlar_oku(json_oku::ayristir(R"({"kapsam":{"yalnizValid":true,"yalnizValid":false}})").value());
  ASSERT_TRUE(a.has_value());
  EXPECT_FALSE(a->kapsam.yalnizValid);

  // Arrays hold values in key order.
  a = oku(R"([{"semalar":["HR"]}])");
  // The outer array stands for ExportAyarlari and its first element for kapsam. The sections after
  // it are absent and fall back to their defaults, as the ddl check shows.
  ASSERT_TRUE(a.has_value()) << a.error();
  EXPECT_EQ(a->kapsam.semalar, std::vector<std::string>{"HR"});
  EXPECT_EQ(a->ddl, DdlAyar{});
  // Positional form of a selected object: owner, then name, then type.
  auto o = secili_obje_oku(json::parse(R"(["HR","EMP","TABLE"])"));
  ASSERT_TRUE(o.has_value());
  EXPECT_EQ(*o, (SeciliObje{"HR", "EMP", "TABLE"}));
  o = secili_obje_oku(json::parse(R"({"owner":"HR","ad":"EMP","tip":"VIEW","fazla":1})"));
  ASSERT_TRUE(o.has_value());

  // A section given in part keeps the defaults of its other fields.
  auto v = oku(R"({"veri":{"dahil":false}})");
  ASSERT_TRUE(v.has_value());
  VeriAyar beklenen;
  beklenen.dahil = false;
  EXPECT_EQ(v->veri, beklenen);
}

TEST(ExportAyarlari, OkumaHatalari) {
  struct Durum {
    const char* girdi;
    const char* hata;
  };
  // Each input is paired with the exact error text. A negative number for an unsigned field is an
  // invalid value, while 1.5 or "100" is an invalid type, so numbers in strings are not converted.
  // Sections may be left out of an array, but five elements are too many for ExportAyarlari, and a
  // selected object needs all three of its fields in either form.
  const Durum durumlar[] = {
      {R"({"kapsam":{"dahil":null}})", "invalid type: null, expected a string"},
      {R"({"kapsam":{"semalar":"HR"}})", "invalid type: string \"HR\", expected a sequence"},
      {R"({"kapsam":{"seciliObjeler":[{"owner":"HR","ad":"EMP"}]}})", "missing field `tip`"},
      {R"({"kapsam":{"seciliObjeler":[["HR","EMP"]]}})", "invalid length 2, expected struct SeciliObje with 3 elements"},
      {R"([{},{},{},{},{}])", "invalid length 5, expected fewer elements in array"},
      {R"("x")", "invalid type: string \"x\", expected struct ExportAyarlari"},
      {R"({"kapsam":1})", "invalid type: integer `1`, expected struct Kapsam"},
      {R"({"ddl":{"kurallar":[{"tip":false}]}})", "invalid type: boolean `false`, expected a string"},
      {R"({"ddl":{"kurallar":{"tip":"x"}}})", "invalid type: map, expected a sequence"},
      {R"({"veri":{"commitSikligi":-1}})", "invalid value: integer `-1`, expected u64"},
      {R"({"veri":{"commitSikligi":1.5}})", "invalid type: floating point `1.5`, expected u64"},
      {R"({"veri":{"commitSikligi":"100"}})", "invalid type: string \"100\", expected u64"},
      {R"({"veri":{"csvBaslik":null}})", "invalid type: null, expected a boolean"},
      {R"({"veri":true})", "invalid type: boolean `true`, expected struct VeriAyar"},
      {R"({"cikti":[]  ,"ddl":null})", "invalid type: null, expected struct DdlAyar"},
      {R"({"cikti":"c"})", "invalid type: string \"c\", expected struct CiktiAyar"},
  };
  for (const auto& d : durumlar) {
    auto a = oku(d.girdi);
    ASSERT_FALSE(a.has_value()) << d.girdi;
    EXPECT_EQ(a.error(), d.hata) << d.girdi;
  }
  EXPECT_EQ(kapsam_oku(json(nullptr)).error(), "invalid type: null, expected struct Kapsam");
}

TEST(ExportAyarlari, MevcutDosyaKipi) {
  // Only explicit answers overwrite or number; "sor" and unknown values never destroy a file.
  EXPECT_EQ(mevcut_dosya_kipi("uzerine"), MevcutDosya::Uzerine);
  EXPECT_EQ(mevcut_dosya_kipi("numarala"), MevcutDosya::Numarala);
  // Matching is exact and case-sensitive: "Uzerine" with a capital letter falls back to skipping,
  // as does the empty string.
  for (const char* d : {"atla", "sor", "", "Uzerine", "overwrite"}) EXPECT_EQ(mevcut_dosya_kipi(d), MevcutDosya::Atla) << d;
}

// The digest must stay equal when a change affects how or where a run works, and must differ when
// the change affects what it produces. Moving a field between the two lists below changes which
// runs count as having the same settings.
TEST(ExportAyarlari, AyarOzeti) {
  const ExportAyarlari temel;
  const std::string ozet = ayar_ozeti(temel);
  // 64 bits written as hex take 16 digits, leading zeros included.
  EXPECT_EQ(ozet.size(), 16u);
  EXPECT_EQ(ozet.find_first_not_of("0123456789abcdef"), std::string::npos);

  using Degisim = void (*)(ExportAyarlari&);
  // Parallelism, buffer size, target folders and the action after finishing leave the digest
  // alone.
  const Degisim ayni[] = {
      [](ExportAyarlari& a) { a.cikti.paralel = 8; },     [](ExportAyarlari& a) { a.cikti.tampon = 100; },
      [](ExportAyarlari& a) { a.cikti.dizin = "/tmp/x"; }, [](ExportAyarlari& a) { a.cikti.altKlasor = "k"; },
      [](ExportAyarlari& a) { a.cikti.bitince = "yok"; },
  };
  for (auto d : ayni) {
    ExportAyarlari a = temel;
    d(a);
    EXPECT_EQ(ayar_ozeti(a), ozet);
  }
  // The order or content of formats, the split size, the scope and the handling of existing files
  // are all part of the digest.
  const Degisim farkli[] = {
      [](ExportAyarlari& a) { a.veri.bicimler = {"insert", "csv"}; },
      [](ExportAyarlari& a) { a.veri.xlsxTipli = false; },
      [](ExportAyarlari& a) { a.cikti.bolmeMb = 11; },
      [](ExportAyarlari& a) { a.ddl.varsayilanlar = false; },
      [](ExportAyarlari& a) { a.kapsam.tipler = {"TABLE"}; },
      [](ExportAyarlari& a) { a.cikti.mevcutDosya = "atla"; },
  };
  for (auto d : farkli) {
    ExportAyarlari a = temel;
    d(a);
    EXPECT_NE(ayar_ozeti(a), ozet);
  }
  // FNV-1a 64 of the cleared compact text, checked against the published algorithm step by step.
  ExportAyarlari k = temel;
  // Reproduces the text that is hashed: these fields are emptied or zeroed, not left out, so their
  // keys still appear in the compact text.
  k.cikti.altKlasor.clear();
  k.cikti.bitince.clear();
  k.cikti.paralel = 0;
  k.cikti.tampon = 0;
  std::uint64_t h = 14695981039346656037ULL;
  // XOR comes before the multiplication, which is what makes this FNV-1a and not FNV-1. The byte
  // must be unsigned, or values above 0x7F would be sign-extended into the upper bits; the product
  // is meant to wrap modulo 2^64.
  for (unsigned char c : kompakt(k)) h = (h ^ c) * 1099511628211ULL;
  // Sixteen hex digits and the terminating null.
  char beklenen[17];
  std::snprintf(beklenen, sizeof beklenen, "%016llx", static_cast<unsigned long long>(h));
  EXPECT_EQ(ozet, beklenen);
}

// ---- job plan

struct PlanSatiri {
  // Job key as owner, name, type and stage joined by dots, for example HR.EMP.TABLE.Ddl.
  std::string anahtar;
  std::uint32_t kategori;
};

// Reduces each job to its key and category, so expected plans can be written as short lists.
std::vector<PlanSatiri> ozet(const std::vector<Is>& plan) {
  std::vector<PlanSatiri> s;
  for (const auto& i : plan) s.push_back({is_anahtari(i), i.kategori});
  return s;
}

// Compares position by position, so order counts as much as content. The size assertion protects
// the indexing below; it leaves this helper but not the calling test.
void esit(const std::vector<Is>& plan, const std::vector<PlanSatiri>& beklenen) {
  auto p = ozet(plan);
  ASSERT_EQ(p.size(), beklenen.size());
  for (std::size_t i = 0; i < p.size(); ++i) {
    EXPECT_EQ(p[i].anahtar, beklenen[i].anahtar) << i;
    EXPECT_EQ(p[i].kategori, beklenen[i].kategori) << i;
  }
}

// Under default settings a table splits into five jobs. Foreign keys have category 12, well after
// tables, constraints and indexes, because the table they refer to must already exist when the
// script is run.
TEST(Plan, TabloBesIs) {
  esit(plan_olustur({{"HR", "EMP", "TABLE"}}, ExportAyarlari{}),
       {{"HR.EMP.TABLE.Ddl", 3},
        {"HR.EMP.TABLE.Constraint", 4},
        {"HR.EMP.TABLE.Index", 5},
        {"HR.EMP.TABLE.RefConstraint", 12},
        {"HR.EMP.TABLE.Veri", 13}});
  EXPECT_TRUE(plan_olustur({}, ExportAyarlari{}).empty());
}

TEST(Plan, AyarlaraGoreIsler) {
  const std::vector<SeciliObje> tablo{{"HR", "T", "TABLE"}};
  struct Durum {
    void (*ayarla)(ExportAyarlari&);
    std::vector<SeciliObje> objeler;
    std::vector<PlanSatiri> beklenen;
  };
  // With ddl.dahil off, tables and materialized views still get a data job while a plain view gets
  // nothing. In the last case, types without a category of their own, including "view" in lower
  // case, land in category 9.
  const Durum durumlar[] = {
      {[](ExportAyarlari& a) {
         // "icinde" puts constraints inside the table's own DDL, so the Constraint job goes away,
         // yet foreign keys keep their separate job.
         a.ddl.constraintler = "icinde";
         a.veri.dahil = false;
       },
       tablo,
       {{"HR.T.TABLE.Ddl", 3}, {"HR.T.TABLE.Index", 5}, {"HR.T.TABLE.RefConstraint", 12}}},
      {[](ExportAyarlari& a) {
         // "yok" removes foreign keys as well as the other constraints, and indexes set to
         // "icinde" need no job of their own.
         a.ddl.constraintler = "yok";
         a.ddl.indexler = "icinde";
         a.veri.dahil = false;
       },
       tablo,
       {{"HR.T.TABLE.Ddl", 3}}},
      {[](ExportAyarlari& a) { a.ddl.dahil = false; },
       {{"HR", "T", "TABLE"}, {"HR", "V", "VIEW"}, {"HR", "M", "MATERIALIZED VIEW"}},
       {{"HR.M.MATERIALIZED VIEW.Veri", 13}, {"HR.T.TABLE.Veri", 13}}},
      {[](ExportAyarlari& a) {
         // GRANT in the scope gives the view a Ddl job even though DDL is off and VIEW isn't
         // listed. The table's own type is listed, so it follows the DDL switch and keeps just its
         // data job.
         a.kapsam.tipler = {"GRANT", "TABLE"};
         a.ddl.dahil = false;
       },
       {{"HR", "V", "VIEW"}, {"HR", "T", "TABLE"}},
       {{"HR.V.VIEW.Ddl", 6}, {"HR.T.TABLE.Veri", 13}}},
      {[](ExportAyarlari& a) {
         // The type name is compared with its case: "grant" doesn't count as GRANT and the plan is
         // empty.
         a.kapsam.tipler = {"grant"};
         a.ddl.dahil = false;
       },
       {{"HR", "V", "VIEW"}},
       {}},
      {[](ExportAyarlari& a) { a.veri.dahil = false; },
       {{"HR", "L", "DB LINK"},
        {"HR", "P", "PACKAGE BODY"},
        {"HR", "P", "PACKAGE"},
        {"HR", "I", "INDEX"},
        {"HR", "S", "SEQUENCE"},
        {"HR", "X", "view"}},
       {{"HR.S.SEQUENCE.Ddl", 1},
        {"HR.L.DB LINK.Ddl", 2},
        {"HR.I.INDEX.Ddl", 9},
        {"HR.P.PACKAGE BODY.Ddl", 9},
        {"HR.P.PACKAGE.Ddl", 9},
        {"HR.X.view.Ddl", 9}}},
  };
  for (const auto& d : durumlar) {
    ExportAyarlari a;
    d.ayarla(a);
    esit(plan_olustur(d.objeler, a), d.beklenen);
  }
}

TEST(Plan, Siralama) {
  const std::vector<SeciliObje> objeler{
      {"B", "T", "TABLE"}, {"B", "S", "SEQUENCE"}, {"A", "T", "TABLE"}, {"A", "S", "SEQUENCE"}};
  ExportAyarlari a;
  a.ddl.constraintler = "yok";
  a.ddl.indexler = "yok";
  a.veri.dahil = false;
  esit(plan_olustur(objeler, a),
       {{"A.S.SEQUENCE.Ddl", 1}, {"B.S.SEQUENCE.Ddl", 1}, {"A.T.TABLE.Ddl", 3}, {"B.T.TABLE.Ddl", 3}});
  // Without dependency order the owner leads the sort, so all of A's jobs come before B's. With
  // it, the category leads and both sequences precede both tables.
  a.cikti.bagimlilikSirasi = false;
  esit(plan_olustur(objeler, a),
       {{"A.S.SEQUENCE.Ddl", 1}, {"A.T.TABLE.Ddl", 3}, {"B.S.SEQUENCE.Ddl", 1}, {"B.T.TABLE.Ddl", 3}});

  // Bytes, unsigned, prefix first, no case folding.
  auto p = plan_olustur({{"Hr", "X", "VIEW"}, {"HR2", "X", "VIEW"}, {"\xC3\x87", "X", "VIEW"}, {"HR", "X", "VIEW"}}, a);
  std::vector<std::string> sahipler;
  for (const auto& i : p) sahipler.push_back(i.owner);
  // HR2 precedes Hr because 'R' (0x52) is below 'r' (0x72). The name starting with 0xC3 goes last;
  // compared as signed chars it would be negative and come first.
  EXPECT_EQ(sahipler, (std::vector<std::string>{"HR", "HR2", "Hr", "\xC3\x87"}));
}

TEST(Plan, KategoriKlasorleri) {
  EXPECT_EQ(kategori_klasoru(1), "01_sequences");
  EXPECT_EQ(kategori_klasoru(9), "09_code");
  EXPECT_EQ(kategori_klasoru(12), "12_ref_constraints");
  EXPECT_EQ(kategori_klasoru(13), "13_data");
  // Numbers outside the known categories fall back to the data folder.
  EXPECT_EQ(kategori_klasoru(0), "13_data");
  EXPECT_EQ(kategori_klasoru(77), "13_data");
}

// ---- progress handle

IsSatiri satir(std::string is, std::string durum = "kosuyor") {
  // Fields not set here keep their defaults. The default state "kosuyor" matters to callers,
  // because live updates are applied to running rows and ignored for finished ones.
  IsSatiri s;
  s.is = std::move(is);
  s.durum = std::move(durum);
  return s;
}

TEST(Ilerleme, YeniTutamac) {
  // The literal is split because "\xffb" would be read as one hex escape. A lone 0xFF is not valid
  // UTF-8, so the snapshot shows U+FFFD (EF BF BD) in its place.
  auto t = IlerlemeTutamaci::yeni(7, fs::path("/tmp/a\xff" "b"));
  auto s1 = t.anlik();
  EXPECT_EQ(s1.toplam, 7u);
  EXPECT_EQ(s1.dizin, "/tmp/a\xEF\xBF\xBD" "b");
  EXPECT_FALSE(s1.hata.has_value());
  EXPECT_FALSE(s1.bitti || s1.iptal || s1.duraklatildi);
  EXPECT_TRUE(s1.satirlar.empty() && s1.notlar.empty());
  // Elapsed time is counted in milliseconds while the run is open; the pause lets the strict
  // comparison below see it grow.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GT(t.anlik().sureMs, s1.sureMs);
  // The snapshot keeps its declared key order, "toplam" before "biten", unlike the sorted keys of
  // the settings value.
  EXPECT_EQ(json_degeri(s1).dump().substr(0, 20), R"({"toplam":7,"biten":)");

  t.bitir_hata("baglanti yok");
  auto s2 = t.anlik();
  EXPECT_TRUE(s2.bitti);
  EXPECT_EQ(s2.hata, "baglanti yok");
  // Ending with an error records no duration, so the running clock gives way to 0.
  EXPECT_EQ(s2.sureMs, 0u);
}

TEST(Ilerleme, SatirSiniriVeYerinde) {
  auto t = IlerlemeTutamaci::yeni(0, "/x");
  // One row more than the limit of 200: new rows go to the front and the oldest, is0, drops off
  // the end.
  for (int i = 0; i < 201; ++i) t.satir_guncelle(satir("is" + std::to_string(i)));
  auto s = t.anlik();
  ASSERT_EQ(s.satirlar.size(), 200u);
  EXPECT_EQ(s.satirlar.front().is, "is200");
  EXPECT_EQ(s.satirlar.back().is, "is1");

  t.satir_guncelle(satir("is100", "tamam"));
  s = t.anlik();
  ASSERT_EQ(s.satirlar.size(), 200u);
  // With is200 at index 0, is100 sits at index 200 - 100 = 100. An update to a known name changes
  // the row where it stands and doesn't move it to the front.
  EXPECT_EQ(s.satirlar[100].is, "is100");
  EXPECT_EQ(s.satirlar[100].durum, "tamam");
}

TEST(Ilerleme, CanliBaytlar) {
  auto t = IlerlemeTutamaci::yeni(2, "/x");
  t.satir_guncelle(satir("a"));
  t.satir_guncelle(satir("b", "tamam"));
  // Arguments are the job, rows so far, bytes so far and estimated rows.
  t.is_canli("a", 10, 500, 99);
  t.is_canli("a", 20, 300, 98);  // fewer bytes than before: bytes stay, rows and estimate follow
  t.is_canli("b", 1, 1000, 1);   // not running: ignored
  t.is_canli("c", 1, 1000, 1);
  // The total row count comes from this counter and not from is_canli, so the test has to raise it
  // by hand.
  t.ic().satir_sayaci += 20;
  auto s = t.anlik();
  EXPECT_EQ(s.bayt, 500u);
  EXPECT_EQ(s.satir, 20u);
  EXPECT_EQ(s.satirlar[1].is, "a");
  EXPECT_EQ(s.satirlar[1].bayt, 500u);
  EXPECT_EQ(s.satirlar[1].satir, 20u);
  EXPECT_EQ(s.satirlar[1].tahmini, 98u);

  // The row holds 500 bytes but the shared counter just 100. A plain unsigned subtraction would
  // wrap to a huge number.
  t.ic().canli_bayt = 100;  // less than the row's bytes: stops at 0
  t.is_canli_bitir("a");
  EXPECT_EQ(t.ic().canli_bayt.load(), 0u);

  // Arguments are failed, skipped, bytes and files. Failed and skipped jobs count as finished too,
  // hence 3 finished, 1 failed and 1 skipped.
  t.is_bitti(false, false, 500, 3);
  t.is_bitti(true, false, 0, 0);
  t.is_bitti(false, true, 0, 0);
  s = t.anlik();
  EXPECT_EQ(s.biten, 3u);
  EXPECT_EQ(s.hatali, 1u);
  EXPECT_EQ(s.atlanan, 1u);
  EXPECT_EQ(s.dosyaSayisi, 3u);
  // The live bytes of "a" were taken back before its final 500 were added, so the sum is 500 and
  // not 1000.
  EXPECT_EQ(s.bayt, 500u);
  // Sets the number of files outright, replacing the 3 added up so far.
  t.dosya_sayisi_ayarla(1);
  t.not_ekle("n1");
  t.not_ekle("n2");
  // No error, and a fixed duration that later snapshots report in place of the running clock.
  t.bitir(std::nullopt, 1234);
  s = t.anlik();
  EXPECT_EQ(s.dosyaSayisi, 1u);
  EXPECT_EQ(s.notlar, (std::vector<std::string>{"n1", "n2"}));
  EXPECT_TRUE(s.bitti);
  EXPECT_EQ(s.sureMs, 1234u);
}

TEST(Ilerleme, DuraklatVeIptalIsciyeUlasir) {
  auto t = IlerlemeTutamaci::yeni(100, "/x");
  std::atomic<int> alinan{0};
  std::atomic<bool> durdu{false};
  // Must come before the thread starts, or the worker could take an item before the pause holds.
  t.duraklat(true);
  // The handle is captured by value, yet pause and cancel reach the worker because copies share
  // their state. The two atomics are captured by reference and stay valid as the thread is joined
  // within this scope.
  std::thread isci([t, &alinan, &durdu] {
    // Blocks while paused, and returns true once the run is cancelled.
    while (!t.bekle_iptal_mi()) {
      ++alinan;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    durdu = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(alinan.load(), 0);  // paused from the start
  t.duraklat(false);
  // Polls for up to 200 x 10 ms = 2 s, so a slow machine gets time and a fast one doesn't wait.
  for (int i = 0; i < 200 && alinan.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_GT(alinan.load(), 0);
  t.duraklat(true);
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  t.iptal_et();  // cancel while paused releases the waiting worker
  isci.join();
  EXPECT_TRUE(durdu.load());
  auto s = t.anlik();
  EXPECT_TRUE(s.iptal);
  // Cancelling also ends the pause, although duraklat(false) wasn't called again.
  EXPECT_FALSE(s.duraklatildi);
}

// ---- run log

std::string fmt_anahtar(std::size_t i) { return "HR.T" + std::to_string(i) + ".TABLE.Veri"; }

// A log of an unfinished run: bitis stays unset, so it must be written as null.
Gunluk ornek_gunluk() {
  Gunluk g;
  g.ayarOzeti = ayar_ozeti(ExportAyarlari{});
  g.baglanti = "üretim";
  g.baslangic = "2025-01-31 14:05:09";
  g.toplam = 3;
  g.biten = {"HR.EMP.TABLE.Ddl"};
  g.hatalar = {{"HR.EMP.TABLE.Veri", "ORA-00942"}};
  g.dosyalar = {"03_tables/HR.EMP.sql"};
  g.ayarlar = json_degeri(ExportAyarlari{});
  return g;
}

TEST(Gunluk, YazOku) {
  test_yardim::GeciciDizin d;
  Gunluk g = ornek_gunluk();
  ASSERT_TRUE(gunluk_yaz(d.yol(), g).has_value());
  const std::string metin = dosya_oku(d / "_kosu.json");
  // Fixes the start of the file: two-space indent, the digest first, and non-ASCII text as plain
  // UTF-8 without escapes.
  const std::string bas = "{\n  \"ayarOzeti\": \"" + g.ayarOzeti + "\",\n  \"baglanti\": \"üretim\",\n";
  EXPECT_EQ(metin.substr(0, bas.size()), bas);
  EXPECT_NE(metin.back(), '\n');
  EXPECT_NE(metin.find("\"bitis\": null,\n  \"toplam\": 3"), std::string::npos);
  // Keys inside the embedded settings are sorted, while the log's own fields keep a fixed order.
  EXPECT_NE(metin.find("\"ayarlar\": {\n    \"cikti\": {"), std::string::npos);
  EXPECT_FALSE(fs::exists(d / "_kosu.json.part"));
  // The log is the folder's single entry, so no temporary file is left under another name either.
  EXPECT_EQ(std::distance(fs::directory_iterator(d.yol()), fs::directory_iterator()), 1);

  auto geri = gunluk_oku(d.yol());
  ASSERT_TRUE(geri.has_value());
  EXPECT_EQ(*geri, g);
  EXPECT_EQ(ayarlar_oku(geri->ayarlar).value(), ExportAyarlari{});

  // A second write has to replace the existing file.
  g.bitis = "2025-01-31 14:06:00";
  ASSERT_TRUE(gunluk_yaz(d.yol(), g).has_value());
  EXPECT_EQ(gunluk_oku(d.yol())->bitis, g.bitis);
}

TEST(Gunluk, OkunamayanGunlukler) {
  test_yardim::GeciciDizin d;
  EXPECT_FALSE(gunluk_oku(d.yol()).has_value());  // no file

  // An empty object is a valid log with default values, which differs from having no log at all.
  dosya_yaz(d / "_kosu.json", "{}");
  auto bos = gunluk_oku(d.yol());
  ASSERT_TRUE(bos.has_value());
  EXPECT_EQ(*bos, Gunluk{});
  EXPECT_TRUE(bos->ayarlar.is_null());

  // A log is read more strictly than settings: repeated keys are refused here, at the top level
  // and inside an error entry, where settings let the later one win. Wrong types, a missing field,
  // a negative total, a non-object and cut-off text are refused as well.
  const char* bozuklar[] = {
      R"({"toplam":1,"toplam":2})",
      R"({"hatalar":[{"is":"a","hata":"x","hata":"y"}]})",
      R"({"hatalar":[{"is":"a"}]})",
      R"({"toplam":-1})",
      R"({"bitis":5})",
      R"({"biten":[1]})",
      R"({"ayarlar":"x"})",
      R"([])",
      R"({"baglanti":)",
  };
  for (const char* b : bozuklar) {
    dosya_yaz(d / "_kosu.json", b);
    EXPECT_FALSE(gunluk_oku(d.yol()).has_value()) << b;
  }
  // Unknown keys are skipped and the rest is still read.
  dosya_yaz(d / "_kosu.json", R"({"fazla":[1,2],"toplam":4})");
  EXPECT_EQ(gunluk_oku(d.yol())->toplam, 4u);
}

TEST(Gunluk, YazilamayincaEskisiKalir) {
  test_yardim::GeciciDizin d;
  ASSERT_TRUE(gunluk_yaz(d.yol(), ornek_gunluk()).has_value());
  const std::string eski = dosya_oku(d / "_kosu.json");
  fs::create_directory(d / "_kosu.json.part");  // the temporary name is taken by a folder
  Gunluk yeni = ornek_gunluk();
  yeni.toplam = 99;
  auto s = gunluk_yaz(d.yol(), yeni);
  ASSERT_FALSE(s.has_value());
  EXPECT_FALSE(s.error().empty());
  EXPECT_EQ(dosya_oku(d / "_kosu.json"), eski);
  // A missing run folder is an error; the writer doesn't create it.
  EXPECT_FALSE(gunluk_yaz(d / "yok", yeni).has_value());
}

TEST(Gunluk, DosyalarKosuKlasorununIcinde) {
  test_yardim::GeciciDizin d;
  const fs::path kosu = d / "kosu";
  fs::create_directories(kosu / "03_tables");
  fs::create_directories(d / "disari");
  Gunluk g;
  // An absolute path below the run folder is stored relative to it; a relative path is taken as
  // already starting there.
  EXPECT_TRUE(dosya_ekle(g, kosu, kosu / "03_tables" / "HR.EMP.sql"));
  EXPECT_TRUE(dosya_ekle(g, kosu, "13_data/HR.EMP.csv"));
  EXPECT_FALSE(dosya_ekle(g, kosu, d / "disari" / "x.sql"));
  // The path begins with the run folder but ".." leads out of it, so comparing prefixes as text
  // would not be enough.
  EXPECT_FALSE(dosya_ekle(g, kosu, kosu / ".." / "x.sql"));
  EXPECT_FALSE(dosya_ekle(g, kosu, kosu));
  EXPECT_EQ(g.dosyalar, (std::vector<std::string>{"03_tables/HR.EMP.sql", "13_data/HR.EMP.csv"}));

  // An edited or foreign log may list anything; only what stays inside the run folder is acted on.
  fs::create_directory_symlink(d / "disari", kosu / "baglanti");
  // "baglanti/x.sql" looks local but its link leads to the outside folder, so it is dropped. The
  // empty entry and "." mean the run folder itself and are dropped too, while
  // "13_data/./HR.EMP.csv" is kept in its shortened form.
  g.dosyalar = {"03_tables/HR.EMP.sql", "/etc/passwd", "../disari/x.sql", "03_tables/../../disari/x.sql",
                "baglanti/x.sql", "", ".", "13_data/./HR.EMP.csv"};
  auto yollar = gunluk_dosyalari(kosu, g);
  EXPECT_EQ(yollar, (std::vector<fs::path>{kosu / "03_tables/HR.EMP.sql", kosu / "13_data/HR.EMP.csv"}));
}

TEST(Gunluk, IslerKaydedilir) {
  test_yardim::GeciciDizin d;
  Gunluk g;
  g.toplam = 60;
  is_hatasi_kaydet(g, "HR.T0.TABLE.Veri", "ORA-1");
  // A second failure of the same job replaces the first text, so a job has one error entry.
  is_hatasi_kaydet(g, "HR.T0.TABLE.Veri", "ORA-2");
  is_hatasi_kaydet(g, "HR.X.TABLE.Veri", "ORA-3");
  EXPECT_EQ(g.hatalar, (std::vector<GunlukHata>{{"HR.T0.TABLE.Veri", "ORA-2"}, {"HR.X.TABLE.Veri", "ORA-3"}}));

  // A run of 60 jobs writes after the 25th and the 50th; a crash after job 55 leaves 50 listed.
  std::vector<std::size_t> yazilan;
  for (std::size_t i = 0; i < 55; ++i) {
    // Returns true when the log is due to be written; writing is left to the caller. The second
    // path lies outside the run folder and is not recorded, which is why 50 jobs give 50 files.
    if (is_bitti_kaydet(g, d.yol(), fmt_anahtar(i), {d / "03_tables" / (std::to_string(i) + ".sql"), "/baska/x.sql"})) {
      yazilan.push_back(i + 1);
      ASSERT_TRUE(gunluk_yaz(d.yol(), g).has_value());
    }
  }
  EXPECT_EQ(yazilan, (std::vector<std::size_t>{25, 50}));
  auto okunan = gunluk_oku(d.yol());
  ASSERT_TRUE(okunan.has_value());
  EXPECT_EQ(okunan->biten.size(), 50u);
  EXPECT_EQ(okunan->dosyalar.size(), 50u);
  EXPECT_EQ(okunan->dosyalar.front(), "03_tables/0.sql");
  // T0 failed earlier but has finished since, which removed its error. HR.X didn't finish, so its
  // error stays.
  EXPECT_EQ(okunan->hatalar, (std::vector<GunlukHata>{{"HR.X.TABLE.Veri", "ORA-3"}}));
}

}  // namespace
