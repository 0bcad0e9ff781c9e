// The export file writer on real files in a temporary folder: code pages, byte-order marks, line ends, parts
// split at the boundaries the formatter marks, ".part" names, cancel, and the header comment.
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "export/export_bicim.h"
#include "yardim/taze_surec.h"

namespace fs = std::filesystem;
using json = nlohmann::json;
using namespace export_kosu;

namespace {

using test_yardim::oku;

// Folders are listed as well as files. Directory iteration has no fixed order, so the names are
// sorted; the exact comparisons in the tests then also catch a leftover ".part" file.
std::vector<std::string> dosyalar(const fs::path& d) {
  std::vector<std::string> r;
  for (const auto& e : fs::recursive_directory_iterator(d)) r.push_back(fs::relative(e.path(), d).string());
  std::sort(r.begin(), r.end());
  return r;
}

// With `mb` left at 0 there is no splitting, even when `ac` gets true as its third argument: the
// text goes to the target name plus ".part", without a part number.
CiktiAyar cikti(std::string kodlama = "UTF-8", std::string satir_sonu = "LF", std::uint64_t mb = 0) {
  CiktiAyar c;
  c.kodlama = std::move(kodlama);
  c.satirSonu = std::move(satir_sonu);
  c.bolmeMb = mb;
  return c;
}

std::string hex(std::string_view b) {
  std::string r;
  // The unsigned type matters: as a signed char, a byte such as FE would be negative and `c >> 4`
  // would index before the table.
  for (unsigned char c : b) {
    static const char* H = "0123456789ABCDEF";
    if (!r.empty()) r.push_back(' ');
    r.push_back(H[c >> 4]);
    r.push_back(H[c & 15]);
  }
  return r;
}

// A page of whole statements: each boundary stands after one.
Sayfa deyimler(const std::vector<std::string>& d) {
  Sayfa s;
  for (const auto& x : d) {
    s.metin += x;
    // A boundary is the byte offset just past a statement, counted in the UTF-8 text before any
    // code page is applied.
    s.sinirlar.push_back(s.metin.size());
  }
  return s;
}

// Builds a statement of exactly `bayt` bytes: 23 of opening text, the filler, and 4 of closing
// text, so 100000 gives 99973 filler bytes. `bayt` must be at least 27, since the unsigned
// subtraction would wrap below that.
std::string deyim(std::size_t bayt, char dolgu) {
  std::string s = "INSERT INTO t VALUES ('";
  s += std::string(bayt - s.size() - 4, dolgu);
  return s + "');\n";
}

constexpr std::size_t MIB = 1048576;

TEST(KodSayfasi, TurkceTablolar) {
  struct Durum {
    const char* kodlama;
    const char* metin;
    const char* baytlar;
  };
  // A character the code page lacks becomes one 3F, however many UTF-8 bytes it had, while
  // malformed input gives one 3F per bad byte: the cut-off E2 82 ends as 3F 3F. The lower-case
  // names in the last rows match no code page, so the text passes through as UTF-8 and no mark is
  // added.
  const Durum durumlar[] = {
      {"ISO-8859-9", "Ğğİış Şç€", "D0 F0 DD FD FE 20 DE E7 3F"},
      {"Windows-1254", "Ğğİış Şç€", "D0 F0 DD FD FE 20 DE E7 80"},
      {"Windows-1254", "‚„…–—‘’“”•™", "82 84 85 96 97 91 92 93 94 95 99"},
      {"ISO-8859-9", "‚„…–—‘’“”", "3F 3F 3F 3F 3F 3F 3F 3F 3F"},
      // ISO-8859-9 keeps every character below U+0100 at its own value, C1 controls and the six Latin letters
      // the Turkish ones replaced included; the Windows code page has no place for those letters.
      {"ISO-8859-9", "\xC2\x85ÐÝÞðýþÇÖÜçöü", "85 D0 DD DE F0 FD FE C7 D6 DC E7 F6 FC"},
      {"Windows-1254", "ÐÝÞðýþÇÖÜçöü", "3F 3F 3F 3F 3F 3F C7 D6 DC E7 F6 FC"},
      {"Windows-1254", "a\xE4\xB8\xAD\xF0\x9F\x98\x80z", "61 3F 3F 7A"},
      {"ISO-8859-9", "a\xFF\xC3z\xE2\x82", "61 3F 3F 7A 3F 3F"},
      {"UTF-8", "ş€", "C5 9F E2 82 AC"},
      {"utf-8-bom", "ş", "C5 9F"},
      {"windows-1254", "ş", "C5 9F"},
  };
  for (const auto& d : durumlar) {
    std::string o;
    kod_sayfasina_ekle(d.kodlama, d.metin, o);
    EXPECT_EQ(hex(o), d.baytlar) << d.kodlama << " " << d.metin;
  }
}

TEST(DosyaYazici, BolmeYokkenHedefAdinaPartIleYazar) {
  test_yardim::GeciciDizin d;
  fs::path hedef = d / "13_data/HR.EMP.sql";
  // The limit of 10 has no effect because the third argument is false: the temporary file carries
  // the plain target name, not "_001".
  auto y = DosyaYazici::ac(hedef, cikti("UTF-8", "LF", 10), false);
  ASSERT_TRUE(y) << y.error();
  EXPECT_TRUE(fs::is_directory(d / "13_data"));
  EXPECT_TRUE(dosyalar(d / "13_data").empty());  // nothing is opened before the first text
  ASSERT_TRUE(y->yaz("INSERT 1;\n"));
  EXPECT_EQ(dosyalar(d / "13_data"), (std::vector<std::string>{"HR.EMP.sql.part"}));
  ASSERT_TRUE(y->yaz("INSERT 2;\n"));
  // `bitir` renames the ".part" file to its final name, so a file under the target name is a
  // finished one.
  auto s = y->bitir();
  ASSERT_TRUE(s) << s.error();
  EXPECT_EQ(s->parcalar, (std::vector<fs::path>{hedef}));
  EXPECT_EQ(s->bayt, 20u);
  EXPECT_EQ(dosyalar(d / "13_data"), (std::vector<std::string>{"HR.EMP.sql"}));
  EXPECT_EQ(oku(hedef), "INSERT 1;\nINSERT 2;\n");
}

TEST(DosyaYazici, BirMibBolmeUcParca) {
  test_yardim::GeciciDizin d;
  fs::path hedef = d / "HR.EMP.sql";
  auto y = DosyaYazici::ac(hedef, cikti("UTF-8", "LF", 1), true);
  ASSERT_TRUE(y);
  // 1048576 * 6 / 10 is 629145 bytes. One statement fits in a part but two make 1258290, so each
  // of the three needs its own.
  std::size_t alti = MIB * 6 / 10;
  // The first cut falls inside this page and the second between two `yaz` calls, so the size of
  // the open part has to carry over from call to call.
  ASSERT_TRUE(y->yaz(deyimler({deyim(alti, 'a'), deyim(alti, 'b')})));
  ASSERT_TRUE(y->yaz(deyimler({deyim(alti, 'c')})));
  auto s = y->bitir();
  ASSERT_TRUE(s) << s.error();
  EXPECT_EQ(s->parcalar,
            (std::vector<fs::path>{d / "HR.EMP_001.sql", d / "HR.EMP_002.sql", d / "HR.EMP_003.sql"}));
  EXPECT_EQ(dosyalar(d.yol()), (std::vector<std::string>{"HR.EMP_001.sql", "HR.EMP_002.sql", "HR.EMP_003.sql"}));
  EXPECT_EQ(oku(d / "HR.EMP_001.sql"), deyim(alti, 'a'));
  EXPECT_EQ(oku(d / "HR.EMP_002.sql"), deyim(alti, 'b'));
  EXPECT_EQ(oku(d / "HR.EMP_003.sql"), deyim(alti, 'c'));
  EXPECT_EQ(s->bayt, 3 * alti);
}

TEST(DosyaYazici, TekParcaHedefAdinaTasinir) {
  test_yardim::GeciciDizin d;
  auto y = DosyaYazici::ac(d / "HR.EMP.sql", cikti("UTF-8", "LF", 1), true);
  ASSERT_TRUE(y);
  ASSERT_TRUE(y->yaz(deyimler({deyim(MIB / 2, 'a')})));
  // Until `bitir` nobody knows whether a second part will follow, so the first is numbered from
  // the start and loses its number only if it stays alone.
  EXPECT_EQ(dosyalar(d.yol()), (std::vector<std::string>{"HR.EMP_001.sql.part"}));
  auto s = y->bitir();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->parcalar, (std::vector<fs::path>{d / "HR.EMP.sql"}));
  EXPECT_EQ(dosyalar(d.yol()), (std::vector<std::string>{"HR.EMP.sql"}));
}

TEST(DosyaYazici, SinirdanBuyukDeyimBolunmez) {
  test_yardim::GeciciDizin d;
  auto y = DosyaYazici::ac(d / "T.sql", cikti("UTF-8", "LF", 1), true);
  ASSERT_TRUE(y);
  // The large statement does not fit behind the first, so it opens a part of its own and goes over
  // the limit there; the small one after it must start a third part rather than extend an
  // oversized one.
  ASSERT_TRUE(y->yaz(deyimler({"SELECT 1;\n", deyim(5 * MIB, 'x'), "SELECT 2;\n"})));
  auto s = y->bitir();
  ASSERT_TRUE(s);
  ASSERT_EQ(s->parcalar.size(), 3u);
  EXPECT_EQ(oku(s->parcalar[0]), "SELECT 1;\n");
  EXPECT_EQ(oku(s->parcalar[1]).size(), 5 * MIB);
  EXPECT_EQ(oku(s->parcalar[2]), "SELECT 2;\n");
}

// A string literal whose lines end in ";" or are a lone "/" is one statement: only the marked boundaries cut.
TEST(DosyaYazici, YalnizIsaretliSinirlardanBoler) {
  test_yardim::GeciciDizin d;
  auto y = DosyaYazici::ac(d / "T.sql", cikti("UTF-8", "LF", 1), true);
  ASSERT_TRUE(y);
  // This leaves 100 bytes free in the first part. The next statement has 339 bytes, but its lines
  // up to "iki;" take only 35, so a writer that cut at line ends would put them into the first
  // part and fail the comparison.
  std::string dolgu = deyim(MIB - 100, 'a');
  std::string cok_satirli = "INSERT INTO t VALUES ('bir;\n/\niki;\n" + std::string(300, 'b') + "');\n";
  ASSERT_TRUE(y->yaz(deyimler({dolgu, cok_satirli})));
  auto s = y->bitir();
  ASSERT_TRUE(s);
  ASSERT_EQ(s->parcalar.size(), 2u);
  EXPECT_EQ(oku(s->parcalar[0]), dolgu);
  EXPECT_EQ(oku(s->parcalar[1]), cok_satirli);

  // Plain text carries no boundary until one is marked; text after the last one waits for `bitir`.
  auto z = DosyaYazici::ac(d / "U.sql", cikti("UTF-8", "LF", 1), true);
  ASSERT_TRUE(z);
  std::string ilk = deyim(100000, 'a');
  ASSERT_TRUE(z->yaz(ilk));
  ASSERT_TRUE(z->yaz("x;\n"));
  ASSERT_TRUE(z->yaz(std::string(200, 'y')));
  // `file_size` throws for a missing file, so this also shows that the part was opened by the
  // first text, although none of the 100203 bytes has reached it.
  EXPECT_EQ(fs::file_size(d / "U_001.sql.part"), 0u);  // no statement ended: all of it is still held
  ASSERT_TRUE(z->sinir());
  // The total is 1048779 bytes, 203 over the limit, and still one part is expected. The tail has
  // no boundary after it and is smaller than the limit, so it is held until `bitir` and joins the
  // open part.
  ASSERT_TRUE(z->yaz(std::string(MIB - 100000, 's')));
  auto t = z->bitir();
  ASSERT_TRUE(t);
  ASSERT_EQ(t->parcalar.size(), 1u);
  EXPECT_EQ(oku(d / "U.sql"), ilk + "x;\n" + std::string(200, 'y') + std::string(MIB - 100000, 's'));
}

// A statement that outgrows the limit is written as it comes, not held to its end; the parts come out the same.
TEST(DosyaYazici, SinirAsanDeyimBeklemedenYazilir) {
  test_yardim::GeciciDizin d;
  for (const char* kodlama : {"UTF-8", "ISO-8859-9"}) {
    fs::path hedef = d / (std::string(kodlama) + ".json");
    auto y = DosyaYazici::ac(hedef, cikti(kodlama, "LF", 1), true);
    ASSERT_TRUE(y);
    ASSERT_TRUE(y->yaz(deyimler({"kisa;\n"})));
    Sayfa dizi;  // rows of a JSON array: no boundary anywhere
    // Each row is 1 MiB plus 2 bytes, so the unmarked text passes the limit on its own and cannot
    // be held until a boundary arrives.
    for (int i = 0; i < 3; ++i) dizi.metin += std::string(MIB, 'j') + ",\n";
    ASSERT_TRUE(y->yaz(dizi));
    fs::path ikinci = DosyaYazici::parca_yolu(hedef, 2);
    fs::path ikinci_gecici = ikinci;
    // `+=` appends to the name itself; `/` would add a path component instead.
    ikinci_gecici += ".part";
    ASSERT_TRUE(fs::exists(ikinci_gecici)) << kodlama;
    // Up to 64 KiB may still be in memory, so the test asks for most of the text on disk and not
    // all of it.
    EXPECT_GE(fs::file_size(ikinci_gecici), 3 * MIB - 65536);
    // The first boundary after the rows stands behind this text, so it belongs to the same
    // overlong statement and stays in part two. Only the next statement can move on to part three.
    ASSERT_TRUE(y->yaz(deyimler({"son;\n"})));
    ASSERT_TRUE(y->yaz(deyimler({"sonra;\n"})));
    auto s = y->bitir();
    ASSERT_TRUE(s);
    ASSERT_EQ(s->parcalar.size(), 3u) << kodlama;
    EXPECT_EQ(oku(s->parcalar[0]), "kisa;\n");
    EXPECT_EQ(oku(s->parcalar[1]), dizi.metin + "son;\n");
    EXPECT_EQ(oku(s->parcalar[2]), "sonra;\n");
  }

  // A whole file without boundaries stays one file under the target name.
  auto y = DosyaYazici::ac(d / "dizi.json", cikti("UTF-8", "LF", 1), true);
  ASSERT_TRUE(y);
  ASSERT_TRUE(y->yaz(std::string(3 * MIB, 'p')));
  EXPECT_GE(fs::file_size(d / "dizi_001.json.part"), 2 * MIB);
  auto s = y->bitir();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->parcalar, (std::vector<fs::path>{d / "dizi.json"}));
  EXPECT_EQ(fs::file_size(d / "dizi.json"), 3 * MIB);
}

TEST(DosyaYazici, Utf8BomHerParcadaSayilmaz) {
  test_yardim::GeciciDizin d;
  auto y = DosyaYazici::ac(d / "T.csv", cikti("UTF-8-BOM", "LF", 1), true);
  ASSERT_TRUE(y);
  std::string satir = std::string(MIB * 6 / 10 - 1, 'r') + "\n";
  ASSERT_TRUE(y->yaz(deyimler({satir, satir})));
  auto s = y->bitir();
  ASSERT_TRUE(s);
  ASSERT_EQ(s->parcalar.size(), 2u);
  // The writer puts its mark at the top of each part, since each is a file of its own, but `bayt`
  // below counts the text alone.
  for (const auto& p : s->parcalar) EXPECT_EQ(oku(p), "\xEF\xBB\xBF" + satir) << p;
  EXPECT_EQ(s->bayt, 2 * satir.size());
}

TEST(DosyaYazici, BosDosya) {
  test_yardim::GeciciDizin d;
  for (auto [kodlama, beklenen] : {std::pair{"UTF-8", ""}, std::pair{"UTF-8-BOM", "\xEF\xBB\xBF"}}) {
    for (std::uint64_t mb : {0, 1}) {
      fs::path p = d / (std::string(kodlama) + std::to_string(mb) + ".sql");
      auto y = DosyaYazici::ac(p, cikti(kodlama, "LF", mb), true);
      ASSERT_TRUE(y);
      // Finishing without any text still produces a file under the target name, holding at most
      // the mark, and `bayt` stays 0.
      auto s = y->bitir();
      ASSERT_TRUE(s) << s.error();
      EXPECT_EQ(s->parcalar, (std::vector<fs::path>{p}));
      EXPECT_EQ(s->bayt, 0u);
      EXPECT_EQ(oku(p), beklenen) << p;
    }
  }
  EXPECT_EQ(dosyalar(d.yol()).size(), 4u);
}

TEST(DosyaYazici, CrlfCrCiftlemez) {
  struct Durum {
    std::vector<std::string> parcalar;
    std::string beklenen;
  };
  // The third case splits a CR LF pair over two calls: the writer has to remember that the last
  // call ended in CR, or the LF would gain a second one. A CR without LF is left alone.
  const Durum durumlar[] = {
      {{"a\nb\n"}, "a\r\nb\r\n"},
      {{"a\r\nb\n"}, "a\r\nb\r\n"},
      {{"a\r", "\nb"}, "a\r\nb"},
      {{"\n\n"}, "\r\n\r\n"},
      {{"a\rb"}, "a\rb"},
  };
  test_yardim::GeciciDizin d;
  int n = 0;
  for (const auto& du : durumlar) {
    for (std::uint64_t mb : {0, 1}) {
      fs::path p = d / ("c" + std::to_string(n++));
      auto y = DosyaYazici::ac(p, cikti("UTF-8", "CRLF", mb), true);
      ASSERT_TRUE(y);
      for (const auto& x : du.parcalar) ASSERT_TRUE(y->yaz(x));
      ASSERT_TRUE(y->bitir());
      EXPECT_EQ(oku(p), du.beklenen) << du.parcalar[0];
    }
  }
  auto y = DosyaYazici::ac(d / "k", cikti("UTF-8", "CRLF"), false);
  EXPECT_EQ(y->kodla("x\r\ny\n"), "x\r\ny\r\n");
  // The setting is matched with its case, so "crlf" leaves the line ends as they are.
  auto lf = DosyaYazici::ac(d / "l", cikti("UTF-8", "crlf"), false);
  EXPECT_EQ(lf->kodla("x\ny\n"), "x\ny\n");
}

// A formatted page keeps its line ends as the formatter wrote them, also under CRLF; only the code page applies.
TEST(DosyaYazici, SayfaSatirSonlarinaDokunulmaz) {
  test_yardim::GeciciDizin d;
  for (std::uint64_t mb : {0, 1}) {
    fs::path p = d / ("s" + std::to_string(mb));
    auto y = DosyaYazici::ac(p, cikti("ISO-8859-9", "CRLF", mb), true);
    ASSERT_TRUE(y);
    // The LF inside the quotes is data, and turning it into CR LF would change the stored value.
    // The first boundary is at byte 9 of the UTF-8 text but at byte 7 of the output, because ş and
    // ı shrink to one byte each.
    ASSERT_TRUE(y->yaz(deyimler({"'ş\nı'\r\n", "x\r\n"})));
    ASSERT_TRUE(y->bitir());
    EXPECT_EQ(hex(oku(p)), "27 FE 0A FD 27 0D 0A 78 0D 0A");
  }
}

TEST(DosyaYazici, IptalHerSeyiSiler) {
  test_yardim::GeciciDizin d;
  auto y = DosyaYazici::ac(d / "HR.EMP.sql", cikti("UTF-8", "LF", 1), true);
  ASSERT_TRUE(y);
  std::size_t alti = MIB * 6 / 10;
  ASSERT_TRUE(y->yaz(deyimler({deyim(alti, 'a'), deyim(alti, 'b'), deyim(alti, 'c')})));
  // The first two parts already carry their final names, so `iptal` has to remove finished parts
  // as well as the open ".part" file.
  EXPECT_EQ(dosyalar(d.yol()), (std::vector<std::string>{"HR.EMP_001.sql", "HR.EMP_002.sql", "HR.EMP_003.sql.part"}));
  y->iptal();
  EXPECT_TRUE(dosyalar(d.yol()).empty());
}

TEST(DosyaYazici, BirakilanYaziciPartDosyasiBirakir) {
  test_yardim::GeciciDizin d;
  {
    auto y = DosyaYazici::ac(d / "T.csv", cikti(), true);
    ASSERT_TRUE(y);
    // The writer goes out of scope with neither `bitir` nor `iptal`. Its text must still reach the
    // disk, and the target name must not appear.
    ASSERT_TRUE(y->yaz("a\n"));
  }
  EXPECT_EQ(dosyalar(d.yol()), (std::vector<std::string>{"T.csv.part"}));
  EXPECT_EQ(oku(d / "T.csv.part"), "a\n");
}

TEST(DosyaYazici, Hatalar) {
  test_yardim::GeciciDizin d;
  std::ofstream(d / "dosya") << "x";
  // A regular file stands where a parent folder is needed, so `ac` itself fails while creating the
  // folders.
  auto klasor = DosyaYazici::ac(d / "dosya/alt/T.sql", cikti(), false);
  ASSERT_FALSE(klasor);
  EXPECT_NE(klasor.error().find("dosya"), std::string::npos) << klasor.error();

  // The temporary name is taken by a folder: the error names the temporary path.
  fs::create_directories(d / "T.sql.part");
  auto y = DosyaYazici::ac(d / "T.sql", cikti(), false);
  // `ac` succeeds because the file is opened only at the first text; the error comes from `yaz`.
  ASSERT_TRUE(y);
  auto r = y->yaz("x");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), (d / "T.sql.part").string() + ": Is a directory");
}

TEST(DosyaYazici, ParcaAdlari) {
  // The number goes before the last extension only, so the dot in "HR.EMP" stays. It is padded to
  // three digits and grows beyond them at 1000.
  EXPECT_EQ(DosyaYazici::parca_yolu("a/HR.EMP.sql", 1), fs::path("a/HR.EMP_001.sql"));
  EXPECT_EQ(DosyaYazici::parca_yolu("a/HR.EMP.sql", 12), fs::path("a/HR.EMP_012.sql"));
  EXPECT_EQ(DosyaYazici::parca_yolu("a/HR.EMP.sql", 1000), fs::path("a/HR.EMP_1000.sql"));
  EXPECT_EQ(DosyaYazici::parca_yolu("X", 2), fs::path("X_002"));
}

TEST(BaslikYorumu, MetinVeKodlama) {
  ExportAyarlari a;
  a.ddl.constraintler = "satir-ici";
  a.ddl.storage = true;
  a.ddl.grantlar = false;
  a.veri.bicimler = {"insert", "csv", "json"};
  Is is{"HR", "EMP", "TABLE", 3, Asama::Constraint};
  std::string b = baslik_yorumu("Prod ş", is, a, "2026-01-31 09:05");
  EXPECT_EQ(b,
            "-- Tallowbracken 0.18.8 export · Prod ş · 2026-01-31 09:05 · HR.EMP (TABLE / Constraint)\n"
            "-- DDL: constraints=satir-ici storage=true grants=false · veri: insert+csv+json limit=0\n\n");
  std::string simdi = baslik_yorumu("P", is, a);
  // Without a time argument the current time is used. The check looks for a year starting with
  // "20" directly after the connection name, so it holds up to 2099.
  EXPECT_EQ(simdi.find(" · 20"), std::string("-- Tallowbracken 0.18.8 export · P").size()) << simdi;

  test_yardim::GeciciDizin d;
  auto y = DosyaYazici::ac(d / "b.sql", cikti("Windows-1254", "CRLF"), false);
  ASSERT_TRUE(y);
  // The comment is built with plain LF and goes through the text overload of `yaz`, which applies
  // both the CRLF setting and the code page.
  ASSERT_TRUE(y->yaz(b));
  ASSERT_TRUE(y->bitir());
  std::string o = oku(d / "b.sql");
  EXPECT_TRUE(o.starts_with("-- Tallowbracken 0.18.8 export \xB7 Prod \xFE \xB7")) << o;
  EXPECT_TRUE(o.ends_with("limit=0\r\n\r\n"));
}

// The formatter and the writer together: a split CSV has its header and mark only at the top of the first part.
TEST(BicimVeYazici, BolunmusCsvBasligiYalnizIlkParcada) {
  test_yardim::GeciciDizin d;
  ExportAyarlari a;
  a.cikti.bolmeMb = 1;
  VeriBicimleyici b("csv", a, "HR", "T", {{"ID", "NUMBER"}, {"V", "VARCHAR2"}}, {});
  json satirlar = json::array();
  // Each value holds a line break and a semicolon, so it is quoted and spans two lines. A row
  // takes 506 bytes plus its digits; with the 8 bytes of mark and header, the limit falls inside
  // row 2058, and the total of 1528898 bytes needs two parts.
  for (int i = 0; i < 3000; ++i) satirlar.push_back({{"ID", i}, {"V", std::string(500, 'v') + "\n;"}});
  auto y = DosyaYazici::ac(d / "T.csv", a.cikti, true);
  ASSERT_TRUE(y);
  Is is{"HR", "T", "TABLE", 13, Asama::Veri};
  ASSERT_TRUE(y->yaz(b.giris("C", is)));
  ASSERT_TRUE(y->yaz(b.sayfa(satirlar)));
  ASSERT_TRUE(y->yaz(b.kapanis()));
  auto s = y->bitir();
  ASSERT_TRUE(s);
  ASSERT_EQ(s->parcalar.size(), 2u);
  std::string p1 = oku(s->parcalar[0]), p2 = oku(s->parcalar[1]);
  EXPECT_TRUE(p1.starts_with("\xEF\xBB\xBFID,V\n0,\"vvv"));
  // Part two starts directly with a row number, so the mark came with the formatter's text; one
  // added by the writer would stand on both parts.
  EXPECT_TRUE(p2.starts_with("2")) << p2.substr(0, 20);
  EXPECT_EQ(p2.find("ID,V"), std::string::npos);
  EXPECT_LE(p1.size(), MIB);
  // The first part ends with a complete record: its closing quote follows the inner line break and
  // semicolon, which were not taken for a boundary.
  EXPECT_TRUE(p1.ends_with("\n;\"\n"));
  // Here the mark is part of the text, so `bayt` includes its 3 bytes and equals the file sizes.
  EXPECT_EQ(s->bayt, p1.size() + p2.size());
}

}  // namespace
