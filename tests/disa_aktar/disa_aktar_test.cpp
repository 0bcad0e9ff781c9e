// The streamed XLSX workbook and the result export commands: the archive's byte layout, the worksheet XML cell by
// cell, the number decision, escaping and cutting; the cursor on the worksheet's or the export session against the
// fake sidecar's call log; the one file session with its refusals, cancel and failed chunk. Workbooks are read
// back by openpyxl and checked by `unzip -t` and Python's zipfile.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <regex>
#include <thread>

#include <fmt/format.h>

#include "disa_aktar/arsiv_yardim.h"
#include "disa_aktar/disa_aktar.h"
#include "oracle/sidecar.h"
#include "yardim/bagli_yardim.h"
#include "yardim/surec.h"

using namespace disa_aktar;
using namespace arsiv_yardim;
using oturum_yardim::Bagli;
using oturum_yardim::Sahne;

namespace {

// Name under which the worksheet is looked up in the archive. It is also compared with the fifth
// entry's name, so the writer must use exactly this path.
constexpr std::string_view SAYFA = "xl/worksheets/sheet1.xml";
// Put around the expected rows, this and SONEK give the whole worksheet part. The tests compare it
// as a string, so a change in attribute order or white space counts as a difference even where the
// XML means the same.
const std::string ONEK =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
const std::string SONEK = "</sheetData></worksheet>";

// Builds the expected text cell with the program's own xml_kacis, so a wrong escape would appear
// on both sides of a comparison and go unseen here. The XmlKacis test pins the escapes against
// literals for that reason.
std::string metin_hucre(const std::string& ref, std::string_view metin) {
  return fmt::format(R"(<c r="{}" t="inlineStr"><is><t xml:space="preserve">{}</t></is></c>)", ref, xml_kacis(metin));
}
// A cell without a t attribute is a number to a spreadsheet reader. The text goes in unescaped,
// because the tests pass only digits, signs, points and exponents.
std::string sayi_hucre(const std::string& ref, std::string_view metin) {
  return fmt::format(R"(<c r="{}"><v>{}</v></c>)", ref, metin);
}

// A whole session: the given chunks into a fresh file, finished.
struct Kitap {
  // Must stay declared before yol, whose initialiser builds the path from it. Members are
  // initialised in declaration order.
  test_yardim::GeciciDizin g;
  fs::path yol = g / "k.xlsx";
  DisaAktarimOturumu::Bitis bitis;
  // Failures are thrown, since the ASSERT macros return from the function and cannot be used in a
  // constructor. GoogleTest reports the exception as a failure of the test that built the
  // workbook.
  Kitap(std::vector<std::string> kolonlar, const std::vector<json>& parcalar, std::vector<std::string> tipler = {}) {
    auto o = DisaAktarimOturumu::baslat(yol, std::move(kolonlar));
    if (!o) throw std::runtime_error(o.error());
    // Types are set after the start and before the first chunk. The header row is written as text
    // whatever the types are, so only data cells depend on them. The list may be shorter than the
    // columns.
    o->tipler() = std::move(tipler);
    for (const auto& p : parcalar)
      if (auto r = o->parca_ekle(p); !r) throw std::runtime_error(r.error());
    // Finishing takes the session as an rvalue: it is used up here and o must not be used
    // afterwards.
    auto b = std::move(*o).bitir();
    if (!b) throw std::runtime_error(b.error());
    bitis = *b;
  }
  std::string xml() const { return Arsiv(yol).veri(SAYFA); }
  // The data rows' XML, after the header row.
  std::string govde() const {
    // The first "</row>" closes the header. Column names are escaped, so a name cannot contain
    // that tag itself, and the 6 added is the tag's length. The closing SONEK is cut off the end,
    // which leaves the data rows alone.
    std::string x = xml();
    std::size_t bas = x.find("</row>") + 6;
    return x.substr(bas, x.size() - SONEK.size() - bas);
  }
};

TEST(XlsxOturumu, ArsivDuzeniVeSayfaXml) {
  Kitap k({"ID", "AD"},
          {json::array({{{"ID", 1}, {"AD", "a"}}, {{"ID", 2}, {"AD", "b"}}, {{"ID", 3}, {"AD", "c"}}})});
  // Counts after each chunk: a second session with an empty chunk in between.
  {
    // Row numbers and the running total have to carry on from one chunk to the next. An empty
    // chunk must move neither of them.
    test_yardim::GeciciDizin g;
    auto o = DisaAktarimOturumu::baslat(g / "s.xlsx", {"N"});
    ASSERT_TRUE(o);
    // The returned value is the total so far, not the size of the chunk, so the same three rows
    // give 3 the first time and 6 the second.
    EXPECT_EQ(o->parca_ekle(json::array()), 0u);
    json uc = json::array({{{"N", 1}}, {{"N", 2}}, {{"N", 3}}});
    EXPECT_EQ(o->parca_ekle(uc), 3u);
    EXPECT_EQ(o->parca_ekle(json::array()), 3u);
    EXPECT_EQ(o->parca_ekle(uc), 6u);
    auto b = std::move(*o).bitir();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->satir_sayisi, 6u);
    std::string x = Arsiv(g / "s.xlsx").veri(SAYFA);
    // The seam between the two chunks. The header takes row 1, so data row n lies in sheet row n +
    // 1: the first chunk ends at row 4 with the value 3, and the second begins at row 5 with the
    // value 1.
    EXPECT_NE(x.find(R"(<row r="4"><c r="A4"><v>3</v></c></row><row r="5"><c r="A5"><v>1</v></c></row>)"),
              std::string::npos);
    // Six data rows end at sheet row 7, and the closing tags follow at once. Nothing is written
    // after the last row.
    EXPECT_NE(x.find(R"(<row r="7"><c r="A7"><v>3</v></c></row>)" + SONEK), std::string::npos);
  }

  EXPECT_EQ(k.bitis.satir_sayisi, 3u);
  EXPECT_EQ(k.bitis.yol, k.yol);
  EXPECT_EQ(k.xml(), ONEK + "<row r=\"1\">" + metin_hucre("A1", "ID") + metin_hucre("B1", "AD") + "</row>" +
                         "<row r=\"2\">" + sayi_hucre("A2", "1") + metin_hucre("B2", "a") + "</row>" +
                         "<row r=\"3\">" + sayi_hucre("A3", "2") + metin_hucre("B3", "b") + "</row>" +
                         "<row r=\"4\">" + sayi_hucre("A4", "3") + metin_hucre("B4", "c") + "</row>" + SONEK);

  Arsiv a(k.yol);
  // Fatal on a mismatch, because the lines below index the entries directly.
  ASSERT_EQ(a.sayi, 5);
  struct Beklenen {
    const char* ad;
    std::uint32_t ofset, boyut;
  };
  // Each offset is the one before plus a 30 byte local header, the name and the data. The first
  // name has 19 characters, so 0 + 30 + 19 + 557 = 606; then 606 + 30 + 11 + 295 = 942. The fourth
  // part ends at 1270 + 30 + 26 + 296 = 1622, where the worksheet's header begins. A changed byte
  // in one part moves everything behind it.
  const Beklenen sabit[] = {{"[Content_Types].xml", 0, 557},
                            {"_rels/.rels", 606, 295},
                            {"xl/workbook.xml", 942, 283},
                            {"xl/_rels/workbook.xml.rels", 1270, 296}};
  for (int i = 0; i < 4; ++i) {
    const Girdi& g = a.girdiler[i];
    EXPECT_EQ(g.ad, sabit[i].ad);
    EXPECT_EQ(g.ofset, sabit[i].ofset) << g.ad;
    EXPECT_EQ(g.ham, sabit[i].boyut) << g.ad;
    // Method 0 means stored, so the compressed and the raw size are equal. These parts are known
    // in full before they are written, which lets their local headers carry the sizes with no flag
    // set.
    EXPECT_EQ(g.sikisik, sabit[i].boyut) << g.ad;
    EXPECT_EQ(g.yontem, 0) << g.ad;
    EXPECT_EQ(g.bayrak, 0) << g.ad;
    EXPECT_EQ(g.crc, crc32_hesapla(a.veri(g))) << g.ad;
  }
  const Girdi& s = a.girdiler[4];
  EXPECT_EQ(s.ad, SAYFA);
  // The data starts at 1622 + 30 + 24 = 1676, the name having 24 characters. A local header with
  // an extra field would push it further.
  EXPECT_EQ(s.ofset, 1622u);
  EXPECT_EQ(s.veri_ofseti, 1676u);
  EXPECT_EQ(s.yontem, 8);
  // Method 8 is deflate. Bit 3 (0x0008) tells a reader that checksum and sizes come after the
  // data, which a streaming writer needs since it does not know them when it writes the header.
  // The directory and the local header must agree on it.
  EXPECT_EQ(s.bayrak, 0x0008);
  EXPECT_EQ(s.yerel_bayrak, 0x0008);
  // The local header carries no checksum or sizes; the data descriptor after the data does.
  EXPECT_EQ(oku32(a.baytlar, 1622 + 14), 0u);
  EXPECT_EQ(oku32(a.baytlar, 1622 + 18), 0u);
  EXPECT_EQ(oku32(a.baytlar, 1622 + 22), 0u);
  // The descriptor begins where the compressed data ends and takes 16 bytes: signature, checksum,
  // compressed size and raw size, four bytes each.
  const std::size_t dt = 1676 + s.sikisik;
  EXPECT_EQ(oku32(a.baytlar, dt), 0x08074B50u);
  EXPECT_EQ(oku32(a.baytlar, dt + 4), s.crc);
  EXPECT_EQ(oku32(a.baytlar, dt + 8), s.sikisik);
  EXPECT_EQ(oku32(a.baytlar, dt + 12), s.ham);
  // The checksum is over the raw XML, not over the compressed bytes.
  EXPECT_EQ(s.crc, crc32_hesapla(k.xml()));
  // No gap between the descriptor's 16 bytes and the directory.
  EXPECT_EQ(a.dizin_ofseti, dt + 16);
  // Five directory records of 46 bytes make 230, and the five names have 19 + 11 + 15 + 26 + 24 =
  // 95 characters, which gives 325. An extra field or a comment on an entry would change it.
  EXPECT_EQ(a.dizin_boyutu, 325u);
  gecerli(k.yol);
}

TEST(XlsxOturumu, SayiKarari) {
  // One case of the table becomes one column of a single row, so the whole decision is tested with
  // one workbook.
  struct Durum {
    std::string tip;  // "" no type
    json deger;
    bool sayi;
    std::string metin;  // as written (before escaping)
  };
  // With a type, the name decides first: trimmed and without regard to case it must equal a
  // numeric name, so "NUMBER(10,2)" and three blanks both give text. Under a numeric name a
  // leading point gets its zero, and the zero stays even where the result is no number ("."
  // becomes the text "0."). With an empty type the value decides: JSON numbers are numbers,
  // strings must match the strict pattern without a repair (".5" stays text), and booleans, arrays
  // and objects are written as JSON text. Leading zeros such as "00123" stay text, or they would
  // be lost.
  const std::vector<Durum> tablo = {
      {"number ", ".5", true, "0.5"},
      {"number ", "-.5", true, "-0.5"},
      {"number ", "1e5", true, "1e5"},
      {"number ", "00123", false, "00123"},
      {"number ", "1.", false, "1."},
      {"number ", "+1", false, "+1"},
      {"number ", " 1", false, " 1"},
      {"number ", ".", false, "0."},
      {"number ", "-.", false, "-0."},
      {"NUMBER", "-", false, "-"},
      {" Float", "1E-7", true, "1E-7"},
      {"INTEGER", "12", true, "12"},
      {"binary_float", "-.5e3", true, "-0.5e3"},
      {"BINARY_DOUBLE", "-0", true, "-0"},
      {"NUMBER(10,2)", "12", false, "12"},
      {"VARCHAR2", "123", false, "123"},
      {"VARCHAR2", 7, false, "7"},
      {"   ", "123", false, "123"},
      {"", "123", true, "123"},
      {"", ".5", false, ".5"},
      {"", "01", false, "01"},
      {"", "1e", false, "1e"},
      {"", "1.5E+10", true, "1.5E+10"},
      {"", "12 ", false, "12 "},
      {"", "1,5", false, "1,5"},
      {"", "\xD9\xA1", false, "\xD9\xA1"},  // a digit outside ASCII
      {"", true, false, "true"},
      {"", false, false, "false"},
      {"", 2.5, true, "2.5"},
      {"", -42, true, "-42"},
      {"", json(18446744073709551615ull), true, "18446744073709551615"},
      {"", json::array({1, "a"}), false, R"([1,"a"])"},
      {"", json{{"a", 1}}, false, R"({"a":1})"},
  };
  std::vector<std::string> kolonlar, tipler;
  json satir = json::object();
  for (std::size_t i = 0; i < tablo.size(); ++i) {
    kolonlar.push_back(fmt::format("K{}", i));
    tipler.push_back(tablo[i].tip);
    satir[kolonlar.back()] = tablo[i].deger;
  }
  // A type list shorter than the columns must count as "no type" for the rest, and must not be
  // read past its end.
  tipler.pop_back();  // the last column has no entry at all
  Kitap k(kolonlar, {json::array({satir})}, tipler);
  std::string x = k.govde();
  for (std::size_t i = 0; i < tablo.size(); ++i) {
    // Case i is column i of sheet row 2. The table has more than 26 cases, so the references run
    // past Z2 into AA2 and on.
    std::string ref = kolon_harfleri(i) + "2";
    // The reference is part of the searched text, so a right value in the wrong column does not
    // match.
    std::string beklenen = tablo[i].sayi ? sayi_hucre(ref, tablo[i].metin) : metin_hucre(ref, tablo[i].metin);
    EXPECT_NE(x.find(beklenen), std::string::npos) << "'" << tablo[i].tip << "' " << tablo[i].deger.dump();
  }
}

TEST(XlsxOturumu, EksikNullIkiliVeKolonsuz) {
  // The rows in turn: a missing column and an unknown key; a null and a key that differs only in
  // case; a value that is not an object; binary cells with a good, a missing and a negative size;
  // a fractional size, and an object whose __ikili is false.
  Kitap k({"A", "B", "C"},
          {json::array({{{"A", 1}, {"C", "c"}, {"Z", "ignored"}},
                        {{"A", nullptr}, {"B", "b"}, {"a", "case"}},
                        "not a row",
                        {{"A", {{"__ikili", true}, {"boyut", 12}, {"hex", "00"}}},
                         {"B", {{"__ikili", true}}},
                         {"C", {{"__ikili", true}, {"boyut", -1}}}},
                        {{"A", {{"__ikili", true}, {"boyut", 1.5}}}, {"B", {{"__ikili", false}, {"boyut", 3}}}}})});
  // A missing or null value leaves its cell out instead of writing an empty one. The row that is
  // no object still takes its number, as an empty row 4, so later rows keep their places. A size
  // that is missing, negative or fractional reads as 0, and with __ikili false the object is plain
  // JSON text.
  EXPECT_EQ(k.govde(), "<row r=\"2\">" + sayi_hucre("A2", "1") + metin_hucre("C2", "c") + "</row>" +
                           "<row r=\"3\">" + metin_hucre("B3", "b") + "</row>" + "<row r=\"4\"></row>" +
                           "<row r=\"5\">" + metin_hucre("A5", "[BLOB, 12 bayt]") + metin_hucre("B5", "[BLOB, 0 bayt]") +
                           metin_hucre("C5", "[BLOB, 0 bayt]") + "</row>" + "<row r=\"6\">" +
                           metin_hucre("A6", "[BLOB, 0 bayt]") + metin_hucre("B6", R"({"__ikili":false,"boyut":3})") +
                           "</row>");

  // Without columns the rows are still written and counted, and the key X has no column to go to.
  Kitap bos({}, {json::array({json::object(), {{"X", 1}}})});
  EXPECT_EQ(bos.xml(), ONEK + "<row r=\"1\"></row><row r=\"2\"></row><row r=\"3\"></row>" + SONEK);
  EXPECT_EQ(bos.bitis.satir_sayisi, 2u);
  gecerli(bos.yol);
}

TEST(XlsxOturumu, KolonHarfleri) {
  // Indexes count from 0 and there is no zero digit: 0 to 25 take one letter and the next 26 * 26
  // = 676 take two, so 701 is ZZ and 702 is AAA. 16383 is XFD, the last column a worksheet can
  // have.
  const std::pair<std::uint64_t, const char*> tablo[] = {{0, "A"},   {1, "B"},     {25, "Z"},     {26, "AA"},
                                                         {51, "AZ"}, {52, "BA"},   {701, "ZZ"},   {702, "AAA"},
                                                         {16383, "XFD"}};
  for (auto [i, h] : tablo) EXPECT_EQ(kolon_harfleri(i), h) << i;
  Kitap k({"A", "B", "C"}, {json::array({json::object(), json::object(), json::object(), {{"C", "x"}}})});
  // The fourth data row has only its third column. The cell's letter comes from the column's
  // place, not from how many cells the row has so far, or this would be A5.
  EXPECT_NE(k.govde().find(metin_hucre("C5", "x")), std::string::npos);
}

TEST(XlsxOturumu, XmlKacis) {
  // CR is written as _x000D_ because an XML parser turns a bare CR into LF. Control characters,
  // U+FFFE and U+FFFF are not allowed in XML 1.0 and take the same form, while 0x7F and U+FFFD are
  // allowed and stay. Text that already looks like _xHHHH_ has its first underscore escaped, or a
  // reader would decode it. With fewer than four hex digits it is left alone. The strings with
  // control bytes give their length because a NUL would end the literal early.
  const std::pair<std::string, std::string> tablo[] = {
      {R"(a&b<c>d"e'f)", "a&amp;b&lt;c&gt;d&quot;e'f"},
      {"tab\tLF\nCR\r", "tab\tLF\nCR_x000D_"},
      {"a\r\nb", "a_x000D_\nb"},
      {std::string("a\x01" "b\x1F" "c\x7F", 6), "a_x0001_b_x001F_c\x7F"},
      {std::string("\0", 1), "_x0000_"},
      {"_x0041_", "_x005F_x0041_"},
      {"x_x00aF_y", "x_x005F_x00aF_y"},
      {"_x004G_ _x12_ _x_ _", "_x004G_ _x12_ _x_ _"},
      {"\xEF\xBF\xBF\xEF\xBF\xBE\xEF\xBF\xBD", "_xFFFF__xFFFE_\xEF\xBF\xBD"},
      {"ŞĞÜİ ışık", "ŞĞÜİ ışık"},
  };
  for (const auto& [girdi, beklenen] : tablo) EXPECT_EQ(xml_kacis(girdi), beklenen) << girdi;
  // Returns the cells alone, without the row element around them, and escapes the names as it does
  // data.
  EXPECT_EQ(baslik_satiri_xml({"A&B", "x"}), metin_hucre("A1", "A&B") + metin_hucre("B1", "x"));
}

// The reading rule of the format: _xHHHH_ is the character it names.
std::string ooxml_coz(const std::string& s) {
  // Static, so the pattern is compiled once and not for each cell.
  static const std::regex d("_x([0-9A-Fa-f]{4})_");
  std::string o;
  auto son = s.cbegin();
  // Matches do not overlap, which is what undoes the escaped underscore. In "_x005F_x0041_" the
  // first match is "_x005F_" and gives "_"; what is left, "x0041_", has no leading underscore and
  // is copied as it is, so the result is "_x0041_".
  for (std::sregex_iterator it(s.begin(), s.end(), d), bit; it != bit; ++it) {
    o.append(son, (*it)[0].first);
    unsigned kod = std::stoul((*it)[1].str(), nullptr, 16);
    // Codes below 0x80 are one byte in UTF-8. Another code, except U+FFFF, becomes "?", which
    // fails the comparison instead of passing as something plausible.
    if (kod < 0x80) o.push_back(static_cast<char>(kod));
    else o += kod == 0xFFFF ? "\xEF\xBF\xBF" : "?";
    son = (*it)[0].second;
  }
  // The text after the last match, or the whole string when nothing matched.
  o.append(son, s.cend());
  return o;
}

TEST(XlsxOturumu, OpenpyxlOkur) {
  // Text that a writer or a reader might change: control characters, a literal escape form, markup
  // characters, tab and LF, and both kinds of line end with CR.
  const std::vector<std::string> zor = {std::string("zil\x07 ve \x1B[0m", 12), "_x0041_ aynen", "a & <b> \"c\"",
                                        "satır\tsekme\nyeni", "CR\rCRLF\r\nson"};
  json satirlar = json::array();
  for (std::size_t i = 0; i < zor.size(); ++i)
    satirlar.push_back({{"N", i + 1}, {"T", zor[i]}, {"F", "-.25"}, {"BOS", nullptr}, {"B", true}});
  // Six columns but types for the first three only. The last column has no value in the rows, and
  // its name needs escaping.
  Kitap k({"N", "T", "F", "BOS", "B", "Başlık & <x>"}, {satirlar}, {"NUMBER", "VARCHAR2", "NUMBER"});
  json o = openpyxl_oku(k.yol);
  ASSERT_TRUE(o.is_object());
  EXPECT_EQ(o["sayfalar"], json{"Sheet1"});
  const json& r = o["satirlar"];
  // Fatal, because the loop indexes rows up to zor.size(). The one extra row is the header.
  ASSERT_EQ(r.size(), zor.size() + 1);
  EXPECT_EQ(r[0], json::parse(R"([["s","N"],["s","T"],["s","F"],["s","BOS"],["s","B"],["s","Başlık & <x>"]])"));
  for (std::size_t i = 0; i < zor.size(); ++i) {
    const json& s = r[i + 1];
    // A braced json list is an array here, since its two elements are not pairs themselves. The
    // parentheses keep the comma inside one macro argument.
    EXPECT_EQ(s[0], (json{"n", i + 1}));
    ASSERT_EQ(s[1][0], "s");
    // openpyxl leaves _xHHHH_ in inline strings as it reads them; decoded, each is the text that went in.
    EXPECT_EQ(ooxml_coz(s[1][1].get<std::string>()), zor[i]);
    EXPECT_EQ(s[2], (json{"n", -0.25}));
    EXPECT_TRUE(s[3].is_null());
    EXPECT_EQ(s[4], (json{"s", "true"}));
  }
  gecerli(k.yol);

  // No data rows: the header alone, still a workbook.
  Kitap bos({"X"}, {});
  EXPECT_EQ(bos.bitis.satir_sayisi, 0u);
  EXPECT_EQ(openpyxl_oku(bos.yol)["satirlar"], json::parse(R"([[["s","X"]]])"));
  gecerli(bos.yol);
}

TEST(XlsxOturumu, UzunMetinKesilirVeSayilir) {
  // 40,000 characters in 80,000 bytes. The two byte letter shows whether the limit of 32,767
  // counts characters or bytes.
  std::string uzun;
  for (int i = 0; i < 40000; ++i) uzun += "ş";
  const std::string rakamlar(40000, '7');
  std::string tam;
  // Exactly at the limit: it must come out whole and must not be counted as cut.
  for (int i = 0; i < 32767; ++i) tam += "ğ";
  const std::string uzun_ad(40000, 'K');
  Kitap k({"T", "N", "U", uzun_ad},
          {json::array({{{"T", uzun}, {"N", rakamlar}, {"U", tam}, {uzun_ad, "k"}}, {{"T", uzun}}})},
          {"VARCHAR2", "NUMBER"});
  // T and N in the first row and T in the second. U is exactly at the limit, and the overlong
  // column name does not count.
  EXPECT_EQ(k.bitis.kesilen, 3u);
  std::string kesik = uzun.substr(0, 2 * 32767);  // two bytes a character: no character split
  std::string x = k.xml();
  // The cut number stays a number cell, with 32,767 digits, so the cut does not change the
  // decision between number and text.
  EXPECT_NE(x.find(metin_hucre("A2", kesik) + sayi_hucre("B2", std::string(32767, '7')) + metin_hucre("C2", tam)),
            std::string::npos);
  EXPECT_NE(x.find(metin_hucre("A3", kesik)), std::string::npos);
  EXPECT_NE(x.find(metin_hucre("D1", uzun_ad)), std::string::npos);  // names are never cut
  // A reader takes the cut text (openpyxl cannot turn 32,767 digits into an integer, so the text alone).
  Kitap t({"T"}, {json::array({{{"T", uzun}}})});
  EXPECT_EQ(openpyxl_oku(t.yol)["satirlar"][1][0], (json{"s", kesik}));
}

TEST(XlsxOturumu, IptalVeHatalar) {
  test_yardim::GeciciDizin g;
  auto o = DisaAktarimOturumu::baslat(g / "i.xlsx", {"A"});
  ASSERT_TRUE(o);
  ASSERT_TRUE(o->parca_ekle(json::array({{{"A", 1}}})));
  // The session itself writes straight to the path it is given. The commands further down are what
  // keep the user's file untouched until the end.
  EXPECT_TRUE(fs::exists(g / "i.xlsx"));
  // Cancelling uses up the session and removes the file, with the rows already in it.
  std::move(*o).iptal();
  EXPECT_FALSE(fs::exists(g / "i.xlsx"));

  // The folder is missing and is not created. The error is the system's own text without the path.
  auto yok = DisaAktarimOturumu::baslat(g / "yok" / "i.xlsx", {"A"});
  ASSERT_FALSE(yok);
  EXPECT_EQ(yok.error(), "No such file or directory");

  // An existing file is truncated.
  test_yardim::yaz(g / "var.xlsx", std::string(100000, 'x'));
  // A workbook with the same column and no rows, to compare the truncated file with.
  Kitap k({"A"}, {});
  // The old content is longer than the new workbook. Without truncation its tail would stay behind
  // the archive, and the end record would not be in the last 22 bytes.
  auto v = DisaAktarimOturumu::baslat(g / "var.xlsx", {"A"});
  ASSERT_TRUE(v);
  ASSERT_TRUE(std::move(*v).bitir());
  // The two were begun apart and may carry entry times a two-second step apart.
  EXPECT_TRUE(arsiv_yardim::Arsiv(g / "var.xlsx").zamansiz() == arsiv_yardim::Arsiv(k.yol).zamansiz());
}

// ---- the commands ----

const json AKIS_SENARYO = {
    {"kurallar",
     json::array({
         {{"metod", "sorgulaAkisli"},
          {"eslesme", {{"sql", "buyuk_tablo"}}},
          {"uret",
           {{"satirSayisi", 12001},
            {"kolonlar", {"ID", "AD", "TUTAR", "NOTU", "ORAN", "KOD"}},
            {"tipler", {"NUMBER", "VARCHAR2", "NUMBER", "VARCHAR2", "NUMBER", "VARCHAR2"}},
            {"sablon",
             {{"ID", "{i}"}, {"AD", "satır {i} & <x>"}, {"TUTAR", ".{i}"}, {"NOTU", nullptr}, {"ORAN", "-.5"},
              {"KOD", "{i}"}}}}}},
         {{"metod", "sorgula"}, {"eslesme", {{"sql", "tutan"}}},
          {"bekle", {{"metod", "sorgulaAkisli"}, {"eslesme", {{"ad", "::disaAktar$"}}}}}},
         {{"metod", "sorgulaAkisli"}, {"eslesme", {{"sql", "olmayan"}}}, {"hata", "ORA-00942: table or view does not exist"}},
     })}};

// Parses the reply only when the command succeeded, as an error text is not JSON and the parse
// would throw. A failure is recorded and null comes back, so the test runs on.
json basarili(const kabuk::Yanit& y) {
  EXPECT_TRUE(y.basarili) << y.metin;
  return y.basarili ? json::parse(y.metin) : json();
}

TEST(DisaAktarKomutlari, AkisYonlendiriciUzerinden12001Satir) {
  Bagli b(AKIS_SENARYO);
  oturum_yardim::Yonlendirici y;
  // The worksheet session must be open before the export starts, or the query would go to a
  // session of its own and ayniOturum would be false.
  ASSERT_TRUE(sidecar::cagri_sureli(*y.durum, "baglan", {{"ad", "HR::ws1"}, {"kullanici", "hr"}}));
  test_yardim::GeciciDizin g;
  const std::string yol = (g / "sonuc.xlsx").string();

  // The start already returns the first batch along with the columns and types. The file can
  // therefore only be started after the query.
  json r = basarili(y.gonder("disa_aktar_sorgu_baslat",
                             {{"baglanti", "HR"}, {"sql", "select * from buyuk_tablo"}, {"oturum", "HR::ws1"}}));
  ASSERT_EQ(r["ayniOturum"], true);
  const json oturum = "HR::ws1";
  basarili(y.gonder("disa_aktar_baslat", {{"yol", yol}, {"kolonlar", r["kolonlar"]}, {"tipler", r["tipler"]}}));
  std::vector<std::uint64_t> sayilar;
  // Rows are written before the end is tested, because the batch that reports bitti can still
  // carry rows: here the last one has 2,001.
  for (;;) {
    if (!r["satirlar"].empty())
      sayilar.push_back(basarili(y.gonder("disa_aktar_parca", {{"satirlar", r["satirlar"]}})).get<std::uint64_t>());
    if (r["bitti"] == true) break;
    r = basarili(y.gonder("disa_aktar_sorgu_devam", {{"baglanti", "HR"}, {"oturum", oturum}}));
  }
  json bitis = basarili(y.gonder("disa_aktar_bitir", json::object()));
  basarili(y.gonder("disa_aktar_sorgu_kapat", {{"baglanti", "HR"}, {"oturum", oturum}}));
  // Running totals after each batch: 5,000, 10,000, and then 12,001.
  EXPECT_EQ(sayilar, (std::vector<std::uint64_t>{5000, 10000, 12001}));
  EXPECT_EQ(bitis, (json{{"satirSayisi", 12001}, {"yol", yol}, {"kesilen", 0}}));

  // The cursor ran in the worksheet session under its own stream name.
  EXPECT_EQ(b.s.parametreler("sorgulaAkisli"),
            (std::vector<json>{{{"ad", "HR::ws1"}, {"sql", "select * from buyuk_tablo"}, {"ilk", 5000},
                                {"tampon", 5000}, {"akis", "disaAktar"}}}));
  // One start and two reads cover the 12,001 rows: 5,000 + 5,000 + 2,001. The short batch ends the
  // cursor, with no further read to find out that it is empty.
  EXPECT_EQ(b.s.parametreler("devamOku"),
            (std::vector<json>(2, {{"ad", "HR::ws1"}, {"adet", 5000}, {"akis", "disaAktar"}})));
  EXPECT_EQ(b.s.parametreler("akisKapat"), (std::vector<json>{{{"ad", "HR::ws1"}, {"akis", "disaAktar"}}}));
  // The worksheet session belongs to the user. The export closes its stream there and must never
  // close the session.
  EXPECT_TRUE(b.s.parametreler("kapat").empty());

  Arsiv a(yol);
  // The parts before the sheet do not depend on the columns or the rows, so these two numbers are
  // the same as for the three row workbook.
  EXPECT_EQ(a.girdiler.at(4).veri_ofseti, 1676u);
  EXPECT_EQ(a.dizin_boyutu, 325u);
  gecerli(yol);
  json o = openpyxl_oku(yol);
  const json& s = o["satirlar"];
  ASSERT_EQ(s.size(), 12002u);
  EXPECT_EQ(s[0], json::parse(R"([["s","ID"],["s","AD"],["s","TUTAR"],["s","NOTU"],["s","ORAN"],["s","KOD"]])"));
  for (std::size_t i = 1; i <= 12001; ++i) {
    // The null among the pairs keeps this list an array; a list made up of string-keyed pairs
    // alone would become an object. TUTAR is ".{i}", so row 10 reads ".10" and comes back as 0.1.
    // KOD has the same digits as ID but a text type, so it stays text.
    const json beklenen = {{"n", i}, {"s", fmt::format("satır {} & <x>", i)}, {"n", std::stod(fmt::format("0.{}", i))},
                           nullptr, {"n", -0.5}, {"s", std::to_string(i)}};
    // Stops at the first wrong row, as one fault would otherwise be reported thousands of times.
    if (s[i] != beklenen) {
      ADD_FAILURE() << "row " << i + 1 << ": " << s[i].dump() << " != " << beklenen.dump();
      break;
    }
  }
  // No temporary file is left beside the workbook.
  EXPECT_EQ(std::distance(fs::directory_iterator(g.yol()), fs::directory_iterator()), 1);
}

// The whole query streamed inside the core: one call, the same cursor calls as the chunked commands, the progress
// to the calling window, and the same workbook byte for byte as the chunks the page would have sent.
TEST(DisaAktarKomutlari, TumuCekirdekteAkarParcalarlaAyniKitap) {
  Bagli b(AKIS_SENARYO);
  oturum_yardim::Yonlendirici y;
  ASSERT_TRUE(sidecar::cagri_sureli(*y.durum, "baglan", {{"ad", "HR::ws1"}, {"kullanici", "hr"}}));
  test_yardim::GeciciDizin g;
  const std::string yol = (g / "tumu.xlsx").string();
  const json istek = {{"baglanti", "HR"}, {"sql", "select * from buyuk_tablo"}, {"oturum", "HR::ws1"}};

  // The request is copied before the path is added, because the chunked run below sends it again
  // without one.
  json ek = istek;
  ek["yol"] = yol;
  json r = basarili(y.gonder("disa_aktar_tumu", ek));
  EXPECT_EQ(r, (json{{"satirSayisi", 12001}, {"yol", yol}, {"kesilen", 0}, {"eksikIkili", 0}, {"ayniOturum", true}}));
  std::vector<json> ilerleme;
  // Progress starts with 0 before the first rows, then gives the running total after each batch.
  // Each event also tells whether the worksheet session is used.
  for (const auto& o : y.arka->olaylar())
    if (o.olay == "disa-aktar-ilerleme") {
      EXPECT_EQ(o.hedef, "main");
      ilerleme.push_back(json::parse(o.yuk));
    }
  EXPECT_EQ(ilerleme, (std::vector<json>{{{"satir", 0}, {"ayniOturum", true}},
                                         {{"satir", 5000}, {"ayniOturum", true}},
                                         {{"satir", 10000}, {"ayniOturum", true}},
                                         {{"satir", 12001}, {"ayniOturum", true}}}));
  // Checked before the chunked run below, which adds calls of the same kind to this log.
  EXPECT_EQ(b.s.parametreler("sorgulaAkisli"),
            (std::vector<json>{{{"ad", "HR::ws1"}, {"sql", "select * from buyuk_tablo"}, {"ilk", 5000},
                                {"tampon", 5000}, {"akis", "disaAktar"}}}));
  EXPECT_EQ(b.s.parametreler("devamOku"),
            (std::vector<json>(2, {{"ad", "HR::ws1"}, {"adet", 5000}, {"akis", "disaAktar"}})));
  EXPECT_EQ(b.s.parametreler("akisKapat"), (std::vector<json>{{{"ad", "HR::ws1"}, {"akis", "disaAktar"}}}));
  gecerli(yol);

  // The chunked commands over the same cursor, as the page drove them.
  const std::string parcali = (g / "parcali.xlsx").string();
  json c = basarili(y.gonder("disa_aktar_sorgu_baslat", istek));
  basarili(y.gonder("disa_aktar_baslat", {{"yol", parcali}, {"kolonlar", c["kolonlar"]}, {"tipler", c["tipler"]}}));
  for (;;) {
    if (!c["satirlar"].empty()) basarili(y.gonder("disa_aktar_parca", {{"satirlar", c["satirlar"]}}));
    if (c["bitti"] == true) break;
    c = basarili(y.gonder("disa_aktar_sorgu_devam", {{"baglanti", "HR"}, {"oturum", "HR::ws1"}}));
  }
  basarili(y.gonder("disa_aktar_bitir", json::object()));
  basarili(y.gonder("disa_aktar_sorgu_kapat", {{"baglanti", "HR"}, {"oturum", "HR::ws1"}}));
  // Each workbook's entries carry the time it was begun: the two may lie on either side of a two-second tick.
  EXPECT_TRUE(arsiv_yardim::Arsiv(yol).zamansiz() == arsiv_yardim::Arsiv(parcali).zamansiz());
  // The two workbooks and nothing else: neither way leaves a temporary file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(g.yol()), fs::directory_iterator()), 2);

  // The path rule holds for it as for the chunked start.
  ek["yol"] = "../x.xlsx";
  auto ret = y.gonder("disa_aktar_tumu", ek);
  EXPECT_FALSE(ret.basarili);
  EXPECT_EQ(ret.metin, "cannot save to ../x.xlsx: the path must be absolute and must not contain a NUL character");
}

// Cancelled between batches: the target the user had stays, no temporary file, the export session is closed and
// at most the batch read ahead is fetched. While it streams, no other export starts; a failed query leaves no
// file either.
TEST(DisaAktarKomutlari, TumuIptalRetVeHata) {
  Bagli b(AKIS_SENARYO);
  auto& d = b.s.d;
  test_yardim::GeciciDizin g;
  DisaAktarimDurum s;
  const fs::path hedef = g / "rapor.xlsx";
  test_yardim::yaz(hedef, "önceki dosya");
  std::vector<std::pair<std::uint64_t, bool>> duyulan;
  // No worksheet session is given, so the query runs in the export session and the callback hears
  // false each time.
  auto r = disa_aktar_tumu(*b.s.u, d, s, hedef, "HR", "select * from buyuk_tablo", std::nullopt,
                           [&](std::uint64_t satir, bool ayni) {
                             duyulan.emplace_back(satir, ayni);
                             // Acts on the call after the first batch only: the calls for 0 rows
                             // just note the progress.
                             if (satir != 5000) return;
                             // The running export holds the one place there is, so a chunked
                             // export is refused as well.
                             EXPECT_EQ(disa_aktar_baslat(s, g / "x.xlsx", {"A"}, std::nullopt).error(), ZATEN_SURUYOR);
                             // Cancelled from inside the callback, on a state that is in use at
                             // that moment. The export stops before it reports another batch, so
                             // 10,000 is never heard.
                             disa_aktar_iptal(s);
                           });
  ASSERT_TRUE(r) << r.error();
  // A cancel is a success with its own result, not an error.
  EXPECT_EQ(*r, (json{{"iptal", true}}));
  EXPECT_EQ(duyulan, (std::vector<std::pair<std::uint64_t, bool>>{{0, false}, {5000, false}}));
  EXPECT_EQ(test_yardim::oku(hedef), "önceki dosya");
  EXPECT_EQ(std::distance(fs::directory_iterator(g.yol()), fs::directory_iterator()), 1);
  EXPECT_LE(b.s.parametreler("devamOku").size(), 1u);  // read one batch ahead at most
  EXPECT_EQ(b.s.ozet().back(), "kapat HR::disaAktar");

  // Free again: the next one runs to the end and replaces the target.
  auto t = disa_aktar_tumu(*b.s.u, d, s, hedef, "HR", "select * from buyuk_tablo", std::nullopt, nullptr);
  // The same state is used again, so the earlier cancel must not carry over and stop this run.
  ASSERT_TRUE(t) << t.error();
  EXPECT_EQ((*t)["satirSayisi"], 12001);
  EXPECT_EQ((*t)["ayniOturum"], false);
  gecerli(hedef);

  auto h = disa_aktar_tumu(*b.s.u, d, s, g / "yok.xlsx", "HR", "select * from olmayan", std::nullopt, nullptr);
  ASSERT_FALSE(h);
  EXPECT_EQ(h.error(), "ORA-00942: table or view does not exist");
  // The failed query leaves no file, and its session is closed all the same.
  EXPECT_FALSE(fs::exists(g / "yok.xlsx"));
  EXPECT_EQ(b.s.ozet().back(), "kapat HR::disaAktar");

  // Counted before the refused call, to show that the refusal comes before a query is sent.
  const auto sorgu_sayisi = b.s.parametreler("sorgulaAkisli").size();
  // The other way round: an open chunked export keeps the one-call export out.
  ASSERT_TRUE(disa_aktar_baslat(s, g / "parcali.xlsx", {"A"}, std::nullopt));
  auto z = disa_aktar_tumu(*b.s.u, d, s, g / "z.xlsx", "HR", "select * from buyuk_tablo", std::nullopt, nullptr);
  ASSERT_FALSE(z);
  EXPECT_EQ(z.error(), ZATEN_SURUYOR);
  EXPECT_EQ(b.s.parametreler("sorgulaAkisli").size(), sorgu_sayisi);
  disa_aktar_iptal(s);
  // Only the finished workbook is left; the cancelled chunked export took its temporary file with
  // it.
  EXPECT_EQ(std::distance(fs::directory_iterator(g.yol()), fs::directory_iterator()), 1);
}

// Binary cells are written as the hex of their whole content: whole, from their base64, fetched by token, and
// the part that came when the token no longer holds them (counted). Rows as arrays and as objects alike.
TEST(DisaAktarKomutlari, TumuIkiliHucrelerTamHex) {
  // One column for each way to get the content: TAM is whole as hex and only changes to upper
  // case, TABAN is decoded from its base64, TOKEN is fetched with t1, and GITMIS has a token that
  // no rule answers, so the hex that came with it is used.
  const json kurallar = json::array({
      {{"metod", "sorgulaAkisli"},
       {"uret",
        {{"satirSayisi", 3},
         {"kolonlar", {"TAM", "TABAN", "TOKEN", "GITMIS", "N"}},
         {"tipler", {"RAW", "RAW", "BLOB", "BLOB", "NUMBER"}},
         {"sablon",
          {{"TAM", {{"__ikili", true}, {"boyut", 2}, {"hex", "0a1b"}}},
           {"TABAN", {{"__ikili", true}, {"boyut", 3}, {"hex", "0A"}, {"kesildi", true}, {"taban64", "CgsM"}}},
           {"TOKEN", {{"__ikili", true}, {"boyut", 4}, {"hex", "DE"}, {"kesildi", true}, {"token", "t1"}}},
           {"GITMIS", {{"__ikili", true}, {"boyut", 4}, {"hex", "ab"}, {"kesildi", true}, {"token", "yok"}}},
           {"N", "{i}"}}}}}},
      {{"metod", "ikiliTamOku"}, {"eslesme", {{"token", "^t1$"}}}, {"sonuc", {{"taban64", "3q2+7w=="}, {"boyut", 4}}}},
  });
  // The fake sidecar can send rows in either shape, and the binary cells have to be found and
  // replaced in both.
  for (bool nesneler : {false, true}) {
    SCOPED_TRACE(nesneler ? "rows as objects" : "rows as arrays");
    Bagli b(json{{"kurallar", kurallar}, {"satirNesneleri", nesneler}});
    test_yardim::GeciciDizin g;
    DisaAktarimDurum s;
    auto r = disa_aktar_tumu(*b.s.u, b.s.d, s, g / "ikili.xlsx", "HR", "select * from ikili", std::nullopt, nullptr);
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ((*r)["satirSayisi"], 3);
    // One for each row: only GITMIS falls back to its partial content.
    EXPECT_EQ((*r)["eksikIkili"], 3);
    json o = openpyxl_oku(g / "ikili.xlsx");
    ASSERT_EQ(o["satirlar"].size(), 4u);
    for (int i = 1; i <= 3; ++i)
      EXPECT_EQ(o["satirlar"][i], json::parse(fmt::format(
                                      R"([["s","0A1B"],["s","0A0B0C"],["s","DEADBEEF"],["s","AB"],["n",{}]])", i)));
    // Three rows with two tokens each. A token that failed in one row is asked for again in the
    // next.
    EXPECT_EQ(b.s.parametreler("ikiliTamOku").size(), 6u);
  }
}

TEST(DisaAktarKomutlari, AyniOturumYalnizAcikVeBosWorksheetOturumunda) {
  Bagli b(AKIS_SENARYO);
  auto& d = b.s.d;
  // This session is open but belongs to another connection, so the refusal below rests on the name
  // and not on a closed session.
  ASSERT_TRUE(sidecar::cagri_sureli(d, "baglan", {{"ad", "X::ws1"}, {"kullanici", "hr"}}));
  // Not a worksheet session of this connection, or none: no question to the sidecar either.
  EXPECT_FALSE(ws_oturumu_kullanilir(d, "HR", std::nullopt));
  EXPECT_FALSE(ws_oturumu_kullanilir(d, "HR", "X::ws1"));
  EXPECT_FALSE(ws_oturumu_kullanilir(d, "HR", "HR::dba"));
  EXPECT_TRUE(b.s.parametreler("durum").empty());
  EXPECT_FALSE(ws_oturumu_kullanilir(d, "HR", "HR::ws1"));  // not open
  ASSERT_TRUE(sidecar::cagri_sureli(d, "baglan", {{"ad", "HR::ws1"}, {"kullanici", "hr"}}));
  EXPECT_TRUE(ws_oturumu_kullanilir(d, "HR", "HR::ws1"));
  EXPECT_FALSE(ws_oturumu_kullanilir(d, "HR", "HR::ws2"));

  // Busy: a call held in the worksheet session until the export's query arrives in its own session.
  std::thread tutan([&] { (void)sidecar::cagri_sureli(d, "sorgula", {{"ad", "HR::ws1"}, {"sql", "tutan"}}); });
  // Waits until the held call has reached the sidecar. Without it the export might ask first and
  // find the worksheet session idle.
  ASSERT_TRUE(b.s.cagri_bekle([](const json& c) { return c["metod"] == "sorgula"; }));
  auto r = disa_aktar_sorgu_baslat(*b.s.u, d, "HR", "select 1 from buyuk_tablo", std::string("HR::ws1"));
  // The scenario releases the held call only when a streamed query arrives in the export session,
  // so the join also shows that the export did not wait for the worksheet. It comes before the
  // checks because a fatal one would leave the test with the thread still joinable, which ends the
  // process.
  tutan.join();
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ((*r)["ayniOturum"], false);
  // No stream name here: the export has this session to itself, while in a worksheet session the
  // name keeps its cursor apart from the user's.
  EXPECT_EQ(b.s.parametreler("sorgulaAkisli").back(),
            (json{{"ad", "HR::disaAktar"}, {"sql", "select 1 from buyuk_tablo"}, {"ilk", 5000}, {"tampon", 5000}}));

  // Without a worksheet session: the export session, opened anew.
  auto z = disa_aktar_sorgu_baslat(*b.s.u, d, "HR", "select 2 from buyuk_tablo", std::nullopt);
  ASSERT_TRUE(z) << z.error();
  EXPECT_EQ((*z)["ayniOturum"], false);
  auto o = b.s.ozet();
  // The session is closed first, even though it may still be open from the query before, so each
  // export begins with a new one.
  EXPECT_THAT(std::vector<std::string>(o.end() - 3, o.end()),
              ::testing::ElementsAre("kapat HR::disaAktar", "baglan HR::disaAktar", "sorgulaAkisli HR::disaAktar"));
}

TEST(DisaAktarKomutlari, BasarisizSorguYalnizAyriOturumuKapatir) {
  Bagli b(AKIS_SENARYO);
  auto& d = b.s.d;
  auto r = disa_aktar_sorgu_baslat(*b.s.u, d, "HR", "select * from olmayan", std::nullopt);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "ORA-00942: table or view does not exist");
  auto o = b.s.ozet();
  // The export session was opened for this query alone, so a failure closes it at once and the
  // caller has nothing to clean up.
  EXPECT_THAT(std::vector<std::string>(o.end() - 2, o.end()),
              ::testing::ElementsAre("sorgulaAkisli HR::disaAktar", "kapat HR::disaAktar"));

  ASSERT_TRUE(sidecar::cagri_sureli(d, "baglan", {{"ad", "HR::ws1"}, {"kullanici", "hr"}}));
  auto w = disa_aktar_sorgu_baslat(*b.s.u, d, "HR", "select * from olmayan", std::string("HR::ws1"));
  ASSERT_FALSE(w);
  EXPECT_EQ(w.error(), "ORA-00942: table or view does not exist");
  // In the worksheet session the failed query is the last call: no close follows, and the user's
  // session stays open.
  EXPECT_EQ(b.s.ozet().back(), "sorgulaAkisli HR::ws1");

  // The export session cannot be opened without the connection's main session: nothing is queried.
  Sahne s(AKIS_SENARYO);
  // The connection is defined and has a password, but its main session has not been opened.
  s.tanimlar({oturum_yardim::tanim("HR")}, {{"HR", "pw"}});
  auto k = disa_aktar_sorgu_baslat(*s.u, s.d, "HR", "select * from buyuk_tablo", std::nullopt);
  ASSERT_FALSE(k);
  EXPECT_EQ(k.error(), dil::tp("ws.baglanti-kapali", {"HR"}));
  EXPECT_TRUE(s.parametreler("sorgulaAkisli").empty());
}

TEST(DisaAktarKomutlari, DevamVeKapatOturumaGore) {
  Bagli b(AKIS_SENARYO);
  auto& d = b.s.d;
  // The session name given by the caller picks the path: a worksheet session is read under the
  // stream name, and without one the export session is read with no name. Whether the session is
  // open is not checked here; HR::ws3 was never opened in this test.
  ASSERT_TRUE(disa_aktar_sorgu_devam(d, "HR", std::string("HR::ws3")));
  ASSERT_TRUE(disa_aktar_sorgu_devam(d, "HR", std::nullopt));
  disa_aktar_sorgu_kapat(d, "HR", std::string("HR::ws3"));
  disa_aktar_sorgu_kapat(d, "HR", std::nullopt);
  EXPECT_EQ(b.s.parametreler("devamOku"),
            (std::vector<json>{{{"ad", "HR::ws3"}, {"adet", 5000}, {"akis", "disaAktar"}},
                               {{"ad", "HR::disaAktar"}, {"adet", 5000}}}));
  // Closing follows the same split: in a worksheet session only the stream ends, while the export
  // session is closed as a whole.
  EXPECT_EQ(b.s.parametreler("akisKapat"), (std::vector<json>{{{"ad", "HR::ws3"}, {"akis", "disaAktar"}}}));
  EXPECT_EQ(b.s.parametreler("kapat"), (std::vector<json>{{{"ad", "HR::disaAktar"}}}));
}

// One number and one word, so a column without a type gets both kinds of cell.
const json IKI_SATIR = json::array({{{"A", 1}}, {{"A", "iki"}}});

// The page names the file: the program's one path rule, through the router. Nothing is written where a path is
// refused, and the saved connections stay as they were.
TEST(DisaAktarKomutlari, YolKurali) {
  Bagli b;
  oturum_yardim::Yonlendirici y;
  test_yardim::GeciciDizin g;
  const fs::path veri = b.s.kok / test_yardim::KIMLIK;
  const std::string baglantilar = test_yardim::oku(veri / "baglantilar.json");
  // An empty snapshot would make the later comparison pass without showing anything.
  ASSERT_FALSE(baglantilar.empty());
  // The link lies outside the data folder but leads into it, so the rule has to look at where the
  // path ends and not at how it is written.
  fs::create_symlink(veri / "baglantilar.json", g / "sinsi.xlsx");
  // A relative path would count from the working folder: one of the test's own, so nothing lands elsewhere.
  fs::create_directories(g / "calisma");
  // The working folder belongs to the whole process, so it is kept here and put back before the
  // second half of the test.
  const fs::path eski_calisma = fs::current_path();
  fs::current_path(g / "calisma");
  // The explicit length of 5 keeps the NUL and the four characters after it. Without the check, a
  // C call would stop at the NUL and write b.xlsx.
  const std::string nul = (g / "b.xlsx").string() + std::string("\0.csv", 5);
  const std::string kural = ": the path must be absolute and must not contain a NUL character";
  const std::string veride = ": it is in the program's own data folder";
  const std::vector<std::pair<std::string, std::string>> retler = {
      {"../x.xlsx", "cannot save to ../x.xlsx" + kural},
      {nul, "cannot save to " + (g / "b.xlsx").string() + "\\0.csv" + kural},
      {(veri / "baglantilar.json").string(), "cannot save to " + (veri / "baglantilar.json").string() + veride},
      {(g / "sinsi.xlsx").string(), "cannot save to " + (veri / "baglantilar.json").string() + veride},
  };
  for (const auto& [yol, metin] : retler) {
    auto r = y.gonder("disa_aktar_baslat", {{"yol", yol}, {"kolonlar", {"A"}}});
    EXPECT_FALSE(r.basarili) << yol;
    EXPECT_EQ(r.metin, metin);
    // With no session open, finishing must fail. A success would mean that the refused start had
    // left one behind.
    EXPECT_FALSE(y.gonder("disa_aktar_bitir", json::object()).basarili);  // no session was opened
  }
  EXPECT_EQ(test_yardim::oku(veri / "baglantilar.json"), baglantilar);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(g / "sinsi.xlsx")));
  EXPECT_FALSE(fs::exists(g / "b.xlsx"));
  // Where "../x.xlsx" would have landed, counted from the test's working folder.
  EXPECT_FALSE(fs::exists(g / "x.xlsx"));
  fs::current_path(eski_calisma);

  // A link that points at nothing yet: the workbook is written where it points, and the link stays.
  fs::create_symlink("kitap.xlsx", g / "bag.xlsx");
  basarili(y.gonder("disa_aktar_baslat", {{"yol", (g / "bag.xlsx").string()}, {"kolonlar", {"A"}}}));
  basarili(y.gonder("disa_aktar_parca", {{"satirlar", IKI_SATIR}}));
  json bitis = basarili(y.gonder("disa_aktar_bitir", json::object()));
  // The reported path is the file that was written, not the link the user named. The relative link
  // is resolved from the folder it lies in.
  EXPECT_EQ(bitis["yol"], (g / "kitap.xlsx").string());
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(g / "bag.xlsx")));
  gecerli(g / "kitap.xlsx");
}

// A result export killed half-way leaves its workbook's temporary file beside the target; the next export into
// that folder removes it, and the target the user had stays as it was.
TEST(DisaAktarKomutlari, OldurulenAktarimGeciciDosyasiSonrakindeSilinir) {
  test_yardim::taze_surecte([] {
    test_yardim::GeciciDizin g;
    const fs::path hedef = g / "rapor.xlsx";
    test_yardim::yaz(hedef, "önceki dosya");
    // The callback opens an export and writes rows, then the process is killed, so no normal
    // clean-up runs.
    pid_t olen = test_yardim::yaptir_ve_oldur([&] {
      // Never deleted, so the session is still open after the callback returns and does not remove
      // its file.
      auto* s = new DisaAktarimDurum;  // still open when the kill comes
      if (!disa_aktar_baslat(*s, hedef, {"A"}, std::nullopt) || !disa_aktar_parca(*s, IKI_SATIR)) std::_Exit(3);
    });
    GEREK(olen > 0);
    // The user's file and the temporary one left behind. This makes sure there is something to
    // remove, or the rest would show nothing.
    GEREK(std::distance(fs::directory_iterator(g.yol()), fs::directory_iterator()) == 2);

    DisaAktarimDurum s;
    // Another file name on purpose: the clean-up goes by the folder and not only by the target of
    // the killed export.
    GEREK(disa_aktar_baslat(s, g / "baska.xlsx", {"A"}, std::nullopt).has_value());
    GEREK(disa_aktar_bitir(s).has_value());
    std::set<std::string> kalan;
    for (const auto& e : fs::directory_iterator(g.yol())) kalan.insert(e.path().filename().string());
    GEREK((kalan == std::set<std::string>{"baska.xlsx", "rapor.xlsx"}));
    GEREK(test_yardim::oku(hedef) == "önceki dosya");
  });
}

TEST(DisaAktarKomutlari, TekAktarimVeOturumsuzKomutlar) {
  test_yardim::GeciciDizin g;
  DisaAktarimDurum s;
  // Without a session, writing and finishing give an error, while cancelling simply does nothing.
  EXPECT_EQ(disa_aktar_parca(s, IKI_SATIR).error(), OTURUM_YOK);
  EXPECT_EQ(disa_aktar_bitir(s).error(), OTURUM_YOK);
  disa_aktar_iptal(s);

  ASSERT_TRUE(disa_aktar_baslat(s, g / "bir.xlsx", {"A"}, std::nullopt));
  EXPECT_EQ(disa_aktar_parca(s, IKI_SATIR), 2u);
  // The refused start must leave the running session alone: the next chunk goes on from 2 to 4,
  // and iki.xlsx is never created.
  EXPECT_EQ(disa_aktar_baslat(s, g / "iki.xlsx", {"B"}, std::vector<std::string>{"NUMBER"}).error(), ZATEN_SURUYOR);
  EXPECT_EQ(disa_aktar_parca(s, IKI_SATIR), 4u);
  auto b = disa_aktar_bitir(s);
  ASSERT_TRUE(b) << b.error();
  EXPECT_EQ(*b, (json{{"satirSayisi", 4}, {"yol", (g / "bir.xlsx").string()}, {"kesilen", 0}}));
  // Finishing empties the slot, which allows the next start and makes a second finish an error.
  EXPECT_FALSE(s.oturum);
  EXPECT_EQ(disa_aktar_bitir(s).error(), OTURUM_YOK);
  // Only the first file exists, complete; `tipler` null typed "1" by the pattern.
  EXPECT_EQ(std::distance(fs::directory_iterator(g.yol()), fs::directory_iterator()), 1);
  gecerli(g / "bir.xlsx");
  EXPECT_NE(Arsiv(g / "bir.xlsx").veri(SAYFA).find(sayi_hucre("A2", "1")), std::string::npos);

  // The count of cut cells comes back for the dialog to report.
  ASSERT_TRUE(disa_aktar_baslat(s, g / "uc.xlsx", {"A"}, std::vector<std::string>{"VARCHAR2"}));
  // The first value is over the limit and is cut. The second is a JSON number, which the text type
  // turns into a text cell.
  ASSERT_TRUE(disa_aktar_parca(s, json::array({{{"A", std::string(40000, 'x')}}, {{"A", 5}}})));
  auto k = disa_aktar_bitir(s);
  ASSERT_TRUE(k);
  EXPECT_EQ((*k)["kesilen"], 1);
  EXPECT_NE(Arsiv(g / "uc.xlsx").veri(SAYFA).find(metin_hucre("A3", "5")), std::string::npos);
}

TEST(DisaAktarKomutlari, IptalVarOlanDosyayaDokunmaz) {
  test_yardim::GeciciDizin g;
  DisaAktarimDurum s;
  const fs::path hedef = g / "rapor.xlsx";
  test_yardim::yaz(hedef, "önceki dosya");
  // The command writes to a temporary file beside the target, so the user's file keeps its content
  // until the export is finished.
  ASSERT_TRUE(disa_aktar_baslat(s, hedef, {"A"}, std::nullopt));
  ASSERT_TRUE(disa_aktar_parca(s, IKI_SATIR));
  disa_aktar_iptal(s);
  EXPECT_FALSE(s.oturum);
  EXPECT_EQ(test_yardim::oku(hedef), "önceki dosya");
  EXPECT_EQ(std::distance(fs::directory_iterator(g.yol()), fs::directory_iterator()), 1);

  // Finished, the workbook replaces it.
  ASSERT_TRUE(disa_aktar_baslat(s, hedef, {"A"}, std::nullopt));
  // Finished without a chunk: a header alone is a valid workbook and is enough to replace the old
  // file.
  ASSERT_TRUE(disa_aktar_bitir(s));
  gecerli(hedef);
  // The temporary file has become the target, so the folder still holds a single entry.
  EXPECT_EQ(std::distance(fs::directory_iterator(g.yol()), fs::directory_iterator()), 1);

  // The command puts the path in front of the system's text and wraps both in the translated
  // message. The session below it returns the bare text.
  EXPECT_EQ(disa_aktar_baslat(s, g / "yok" / "a.xlsx", {"A"}, std::nullopt).error(),
            dil::tp("dosya.yazilamadi", {(g / "yok" / "a.xlsx").string() + ": No such file or directory"}));
  // A failed start must not hold the slot, or each later export would be refused.
  EXPECT_FALSE(s.oturum);
}

TEST(DisaAktarKomutlari, YazilamayanParcaDosyayiSiler) {
  test_yardim::GeciciDizin g;
  DisaAktarimDurum s;
  const fs::path hedef = g / "buyuk.xlsx";
  // Started before the limit is lowered, so the failure comes from writing the chunk and not from
  // opening the file.
  ASSERT_TRUE(disa_aktar_baslat(s, hedef, {"T"}, std::nullopt));
  // Text that does not compress, more of it than the file may grow: the write fails as on a full disk.
  json satirlar = json::array();
  // A fixed seed makes the text the same in each run, so the size of the output does not vary.
  std::uint64_t x = 88172645463325252ull;
  // 100 cells of 30,000 characters stay below the cut at 32,767. With 75 possible characters each
  // one carries about 6.2 bits, so the 3,000,000 characters need over 2 MB even when deflated,
  // well beyond the limit of 1 MiB.
  for (int r = 0; r < 100; ++r) {
    std::string t;
    for (int i = 0; i < 30000; ++i) {
      x ^= x << 13, x ^= x >> 7, x ^= x << 17;
      t += static_cast<char>('0' + x % 75);
    }
    satirlar.push_back({{"T", t}});
  }
  rlimit eski{};
  ::getrlimit(RLIMIT_FSIZE, &eski);
  // Going over the size limit raises SIGXFSZ, which ends the process by default. Ignored, the
  // write fails with an error that the code can handle.
  auto sinyal = ::signal(SIGXFSZ, SIG_IGN);
  rlimit kisa = eski;
  // Only the soft limit is lowered, because a process without privileges cannot raise its hard
  // limit again.
  kisa.rlim_cur = 1 << 20;
  ::setrlimit(RLIMIT_FSIZE, &kisa);
  // The limit covers this one call and is put back before the checks, so that it cannot disturb
  // other writes of the test process.
  auto r = disa_aktar_parca(s, satirlar);
  ::setrlimit(RLIMIT_FSIZE, &eski);
  ::signal(SIGXFSZ, sinyal);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "File too large");
  // A failed write ends the export: the slot is free and the partial file is gone, so the caller
  // does not have to cancel.
  EXPECT_FALSE(s.oturum);
  EXPECT_TRUE(fs::is_empty(g.yol()));
  EXPECT_EQ(disa_aktar_parca(s, IKI_SATIR).error(), OTURUM_YOK);
}

}  // namespace
