// Reading a reply's rows straight into the text of their row objects: the answer text a page gets must read back as
// exactly the value the ordinary reader builds, for every cell the pipe can carry, and every line that reader refuses
// or fails must be refused or failed alike.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "oracle/satir_metni.h"
#include "oracle/sidecar.h"
#include "ortak/dil.h"
#include "ortak/hazir_uye.h"

using nlohmann::json;

namespace {

// The page's answer text for a reply line read the ordinary way: the result written as the router writes it.
std::optional<std::string> eski_metin(std::string_view satir) {
  // Keeps two kinds of failure apart: nullopt is a line that cannot be read at all, while "hata: "
  // marks a readable reply that `yanit_coz` turned into an error.
  auto y = sidecar::yanit_satiri_oku(satir);
  if (!y) return std::nullopt;
  auto r = sidecar::yanit_coz(std::move(*y));
  if (!r) return "hata: " + r.error();
  // With the replace handler, a byte sequence that is not valid UTF-8 is written as U+FFFD; the
  // default handler would throw.
  return r->dump(-1, ' ', false, json::error_handler_t::replace);
}

struct Okunan {
  std::string metin;
  bool hazir;  // the rows came as ready text
};

// The counterpart of `eski_metin`. The reader hands back the reply and, where it could, the rows
// as finished text; `Nesne` then joins the two under "satirlar". If the rows did not come as text,
// they are already inside the reply.
std::optional<Okunan> yeni_metin(std::string_view satir) {
  auto y = sidecar::yanit_satiri_metinli_oku(satir);
  if (!y) return std::nullopt;
  auto r = sidecar::yanit_coz(std::move(y->yanit));
  // An error reply has no object to join rows to, so its text is returned directly, in the same
  // "hata: " form as on the ordinary path.
  if (!r) return Okunan{"hata: " + r.error(), y->satirlar.has_value()};
  const bool hazir = y->satirlar.has_value();
  hazir_uye::Nesne n{std::move(*r), "satirlar", std::move(y->satirlar)};
  return Okunan{n.yaz(), hazir};
}

std::string satir(std::string_view sonuc) { return R"({"id":7,"sonuc":)" + std::string(sonuc) + "}"; }

// Three columns, one row of the given cells.
std::string hucreler(std::string_view h) {
  // The cells are spliced in raw and not checked, so a broken cell breaks the whole line, which
  // the unreadable cases rely on. For example, `1,2,3` becomes the single row [[1,2,3]].
  return satir(R"({"kolonlar":["A","B","C"],"satirKolonlari":["A","B","C"],"satirDizileri":[[)" + std::string(h) +
               "]],\"bitti\":true}");
}

// Hazir: the rows come as ready text. Olagan: the line is readable, but its rows are left to the
// ordinary reader. Okunmaz: both readers must refuse the line.
enum class Yol { Hazir, Olagan, Okunmaz };

TEST(SatirMetni, TheAnswerReadsBackAsTheOrdinaryReadersValue) {
  struct Durum {
    std::string ad;
    std::string satir;
    Yol yol;
  };
  // Numbers decide many of the cases. 18446744073709551615 is the largest unsigned 64-bit value,
  // and -9223372036854775809 is one below the smallest signed one, so it is read as a double.
  // 1e-400 underflows to zero and is readable, but 1e400 overflows and makes the line unreadable.
  // An integer `-0` is read as 0 and written back as "0", so copying its text would change the
  // answer.
  const std::vector<Durum> durumlar = {
      {"plain cells", hucreler(R"("x",1,2.5)"), Yol::Hazir},
      {"escapes", hucreler(R"("a\"b\\c\/d","\b\f\n\r\t","\u0041\u00e7\u20AC\u0000")"), Yol::Hazir},
      {"unicode", hucreler(R"("\ud83d\ude00","😀 çğışöü","\u2028")"), Yol::Hazir},
      {"numbers", hucreler(R"(1e5,-1.5E-3,1E+2)"), Yol::Hazir},
      {"wide numbers", hucreler(R"(123456789012345678901234567890,18446744073709551615,-9223372036854775809)"),
       Yol::Hazir},
      {"tiny and negative zero float", hucreler(R"(1e-400,-0.0,0.1000000000000000055511151231257827)"), Yol::Hazir},
      {"null and truth", hucreler("null,true,false"), Yol::Hazir},
      {"binary and nested cells",
       hucreler(R"({"__ikili":true,"boyut":3,"hex":"ABCDEF","kesildi":false},[1,[2,{"a":[]}]],{})"), Yol::Hazir},
      {"white space everywhere",
       R"( { "id" : 7 , "sonuc" : { "satirKolonlari" : [ "A" , "B" ] , "satirDizileri" : [ [ 1 , "x" ] , [ [ ] , { } ] ] , "bitti" : false } } )",
       Yol::Hazir},
      {"empty result", satir(R"({"kolonlar":[],"satirKolonlari":["A"],"satirDizileri":[],"bitti":true})"), Yol::Hazir},
      {"no columns", satir(R"({"satirKolonlari":[],"satirDizileri":[[],[]]})"), Yol::Hazir},
      {"a name twice keeps its last cell", satir(R"({"satirKolonlari":["A","B","A"],"satirDizileri":[[1,2,3]]})"),
       Yol::Hazir},
      {"names to escape", satir(R"({"satirKolonlari":["a\"b","ç","\u0001","Z"],"satirDizileri":[[1,2,3,4]]})"),
       Yol::Hazir},
      {"members beside the rows",
       satir(R"({"bolgeAdli":"Europe/Istanbul","uyari":{"derleme":true},"satirKolonlari":["A"],)"
             R"("satirDizileri":[["x"]],"sureMs":12,"zzz":[1]})"),
       Yol::Hazir},
      {"many rows", [] {
         std::string s = R"({"satirKolonlari":["N","S"],"satirDizileri":[)";
         // The comma goes before each row but the first, giving [0,"s 0"],[1,"s 1"] and so on up
         // to 4999.
         for (int i = 0; i < 5000; ++i)
           s += (i ? ",[" : "[") + std::to_string(i) + ",\"s " + std::to_string(i) + "\"]";
         return satir(s + "]}");
       }(),
       Yol::Hazir},
      // What the ordinary reader rebuilds or writes differently is left to it.
      {"out of range", hucreler(R"(1e400,-1e309,1)"), Yol::Okunmaz},
      {"long integer out of range", hucreler(std::string(400, '9') + ",1,2"), Yol::Okunmaz},
      {"near the largest double", hucreler(R"(1e305,-17976931348623157e292,1)"), Yol::Olagan},
      {"negative zero", hucreler(R"(-0,0,1)"), Yol::Olagan},
      {"rows in a cell", hucreler(R"({"satirKolonlari":["X"],"satirDizileri":[[1]]},1,2)"), Yol::Olagan},
      {"escaped key", satir(R"({"satirKolonlari":["A"],"satir\u0044izileri":[[1]]})"), Yol::Olagan},
      {"escaped key in a cell", hucreler(R"({"a\u0062":1},1,2)"), Yol::Olagan},
      {"rows and their object form", satir(R"({"satirlar":[],"satirKolonlari":["A"],"satirDizileri":[[1]]})"),
       Yol::Olagan},
      {"deep cell", hucreler(std::string(300, '[') + std::string(300, ']') + ",1,2"), Yol::Olagan},
      {"rows in the reply, not its result", R"({"id":7,"satirKolonlari":["A"],"satirDizileri":[[1]],"sonuc":{}})",
       Yol::Olagan},
      {"an error reply", R"({"id":7,"hata":"ORA-00942: table or view does not exist","ofset":14})", Yol::Olagan},
      {"rows that do not fit their names", satir(R"({"satirKolonlari":["A","B"],"satirDizileri":[[1]]})"),
       Yol::Olagan},
      {"a row too long", satir(R"({"satirKolonlari":["A"],"satirDizileri":[[1,2]]})"), Yol::Olagan},
      {"a row that is not an array", satir(R"({"satirKolonlari":["A"],"satirDizileri":[{"A":1}]})"), Yol::Olagan},
      {"rows before their names", satir(R"({"satirDizileri":[[1]],"satirKolonlari":["A"]})"), Yol::Olagan},
      {"a name that is not text", satir(R"({"satirKolonlari":[1],"satirDizileri":[[1]]})"), Yol::Olagan},
      // Lines the ordinary reader cannot read at all.
      {"lone surrogate", hucreler(R"("\ud800",1,2)"), Yol::Okunmaz},
      {"lone low surrogate", hucreler(R"("\udc00x",1,2)"), Yol::Okunmaz},
      {"invalid UTF-8", hucreler("\"\xff\",1,2"), Yol::Okunmaz},
      {"overlong UTF-8", hucreler("\"\xc0\xaf\",1,2"), Yol::Okunmaz},
      {"encoded surrogate", hucreler("\"\xed\xa0\x80\",1,2"), Yol::Okunmaz},
      {"cut UTF-8", hucreler("\"\xe2\x82\",1,2"), Yol::Okunmaz},
      {"control byte", hucreler("\"a\x01\",1,2"), Yol::Okunmaz},
      {"bad escape", hucreler(R"("\x",1,2)"), Yol::Okunmaz},
      {"bad numbers", hucreler(R"(01,1.,2)"), Yol::Okunmaz},
      {"bare minus", hucreler(R"(-,1,2)"), Yol::Okunmaz},
      {"text after the reply", hucreler("1,2,3") + " x", Yol::Okunmaz},
      {"unclosed", satir(R"({"satirKolonlari":["A"],"satirDizileri":[[1])"), Yol::Okunmaz},
      {"a trailing comma", hucreler("1,2,3,"), Yol::Okunmaz},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    auto eski = eski_metin(d.satir);
    auto yeni = yeni_metin(d.satir);
    // Both readers have to refuse. The loop moves on here because neither optional holds a value
    // to look into.
    if (d.yol == Yol::Okunmaz) {
      EXPECT_FALSE(eski);
      EXPECT_FALSE(yeni);
      continue;
    }
    ASSERT_TRUE(eski);
    ASSERT_TRUE(yeni);
    EXPECT_EQ(yeni->hazir, d.yol == Yol::Hazir);
    // An error text is not JSON, so it is compared as it stands and must not reach the parse
    // below.
    if (eski->starts_with("hata: ")) {
      EXPECT_EQ(yeni->metin, *eski);
      continue;
    }
    // Parsing without exceptions gives a discarded value on bad text, so a failure shows the
    // offending text instead of ending the test with a throw.
    auto a = json::parse(yeni->metin, nullptr, false);
    ASSERT_FALSE(a.is_discarded()) << yeni->metin;
    // Values are compared, not texts, because ready text may spell a value differently: 1e5 in the
    // line is written as 100000.0 by the ordinary path.
    EXPECT_EQ(a, json::parse(*eski)) << yeni->metin;
    // Read back the same way, the text is the one the ordinary path writes.
    EXPECT_EQ(a.dump(), json::parse(*eski).dump());
    // Rows left to the ordinary reader are also written the ordinary way, so here the two texts
    // must match byte for byte.
    if (d.yol == Yol::Olagan) {
      EXPECT_EQ(yeni->metin, *eski);
    }
  }
}

TEST(SatirMetni, RowsThatDoNotFitFailWithTheRowFormError) {
  // In both lines the first row fits and the second does not: one is too short, the other is no
  // array. The misfit thus shows up after a good row has been read, and that row must not turn
  // into a partial answer.
  for (std::string_view s : {R"({"satirKolonlari":["A","B"],"satirDizileri":[["x",1],["y"]]})",
                             R"({"satirKolonlari":["A"],"satirDizileri":[["x"],"y"]})"}) {
    auto y = yeni_metin(satir(s));
    ASSERT_TRUE(y) << s;
    // The message is built with an empty parameter and compared as a prefix, which leaves the
    // detail at its end open.
    EXPECT_TRUE(y->metin.starts_with("hata: " + dil::tp("sidecar.satir-bicimi", {""}))) << y->metin;
  }
}

// A ready member is written at its sorted place, as if it were an ordinary key of the object, so
// the text matches what dumping the full object would give.
TEST(HazirUye, TheReadyMemberTakesItsPlaceAmongTheKeys) {
  struct Durum {
    json govde;
    std::string beklenen;
  };
  // "satirlar" falls between "bitti" and "zaman". A member of that name already in the body is
  // replaced, not written twice. The lone byte 0xFF comes out as EF BF BD, the UTF-8 form of
  // U+FFFD.
  const std::vector<Durum> durumlar = {
      {json::object(), R"({"satirlar":[{"A":1}]})"},
      {{{"bitti", true}, {"zaman", 1}}, R"({"bitti":true,"satirlar":[{"A":1}],"zaman":1})"},
      {{{"satirlar", "eski"}, {"a", 1}}, R"({"a":1,"satirlar":[{"A":1}]})"},
      {{{"t", std::string("\xff")}}, "{\"satirlar\":[{\"A\":1}],\"t\":\"\xEF\xBF\xBD\"}"},
  };
  for (const auto& d : durumlar) {
    hazir_uye::Nesne n{d.govde, "satirlar", R"([{"A":1}])"};
    EXPECT_EQ(n.yaz(), d.beklenen);
  }
  // Without ready text the body's own "satirlar" stays, here an empty array. Invalid bytes must be
  // replaced on this route too.
  hazir_uye::Nesne yok{{{"satirlar", json::array()}, {"b", std::string("\xff")}}, "satirlar", std::nullopt};
  EXPECT_EQ(yok.yaz(), "{\"b\":\"\xEF\xBF\xBD\",\"satirlar\":[]}");
}

}  // namespace

namespace {

// The reply a grid read gives, with its rows put back as row objects (a name given twice keeps its last cell).
std::optional<json> izgaradan(std::string_view satir, sidecar::SatirIzgarasi& iz) {
  // The grid belongs to the caller and is filled in place, so it can be reused from one reply to
  // the next. On nullopt the line is left to the ordinary reader, and the grid's contents are not
  // looked at.
  auto y = sidecar::yanit_satiri_izgarali_oku(satir, iz);
  if (!y) return std::nullopt;
  json satirlar = json::array();
  // `iz.satir` is the row count of this read. Going by it keeps cells from an earlier, longer
  // batch out of the result.
  for (std::size_t r = 0; r < iz.satir; ++r) {
    json o = json::object();
    for (std::size_t k = 0; k < iz.kolonlar.size(); ++k) o[iz.kolonlar[k]] = iz.hucre(r, k);
    satirlar.push_back(std::move(o));
  }
  (*y)["sonuc"]["satirlar"] = std::move(satirlar);
  return y;
}

}  // namespace

TEST(SatirIzgarasi, CellsReadBackAsTheOrdinaryReadersValueWhateverTheGridHeldBefore) {
  struct Durum {
    std::string ad;
    std::string satir;
    bool izgarada;  // false: left to the ordinary reader
  };
  // The grid takes less than the text reader does. An 18-digit integer is accepted and the
  // 19-digit 1234567890123456789 is not; 4.9e-324 is accepted, but 1e-400, which underflows to
  // zero, is not. The cases with fewer members, a repeated member or swapped kinds are there to
  // expose leftovers from a cell's previous value.
  const std::vector<Durum> durumlar = {
      {"plain cells", hucreler(R"("x",1,2.5)"), true},
      {"escapes", hucreler(R"("a\"b\\c\/d","\b\f\n\r\t","\u0041\u00e7\u20AC\u0000")"), true},
      {"unicode", hucreler(R"("\ud83d\ude00","😀 çğışöü","\u2028")"), true},
      {"numbers", hucreler(R"(1e5,-1.5E-3,1E+2)"), true},
      {"integers of both kinds", hucreler(R"(-123456789012345678,123456789012345678,0)"), true},
      {"negative zero float and a long fraction", hucreler(R"(4.9e-324,-0.0,0.1000000000000000055511151231257827)"), true},
      {"a float that underflows", hucreler(R"(1e-400,1,2)"), false},
      {"null and truth", hucreler("null,true,false"), true},
      {"binary and nested cells",
       hucreler(R"({"__ikili":true,"boyut":3,"hex":"ABCDEF","kesildi":false},[1,[2,{"a":[]}]],{})"), true},
      {"fewer members and elements than before", hucreler(R"({"hex":"AB"},[7],{"a":{"b":1}})"), true},
      {"a member twice", hucreler(R"({"a":1,"a":2},{"b":[1,2],"b":"x"},"")"), true},
      {"kinds swapped", hucreler(R"([{"x":1}],"s",{"__ikili":true})"), true},
      {"white space everywhere",
       R"( { "id" : 7 , "sonuc" : { "satirKolonlari" : [ "A" , "B" ] , "satirDizileri" : [ [ 1 , "x" ] , [ [ ] , { } ] ] , "bitti" : false } } )",
       true},
      {"empty result", satir(R"({"kolonlar":[],"satirKolonlari":["A"],"satirDizileri":[],"bitti":true})"), true},
      {"no columns", satir(R"({"satirKolonlari":[],"satirDizileri":[[],[]]})"), true},
      {"a name twice keeps its last cell", satir(R"({"satirKolonlari":["A","B","A"],"satirDizileri":[[1,2,3]]})"),
       true},
      {"members beside the rows",
       satir(R"({"bolgeAdli":"Europe/Istanbul","uyari":{"derleme":true},"satirKolonlari":["A"],)"
             R"("satirDizileri":[["x"]],"sureMs":12,"zzz":[1]})"),
       true},
      {"wide integers", hucreler(R"(1234567890123456789,18446744073709551615,-9223372036854775809)"), false},
      {"negative zero", hucreler(R"(-0,0,1)"), false},
      {"escaped key in a cell", hucreler(R"({"a\u0062":1},1,2)"), false},
      {"rows in a cell", hucreler(R"({"satirKolonlari":["X"],"satirDizileri":[[1]]},1,2)"), false},
      {"an error reply", R"({"id":7,"hata":"ORA-00942: table or view does not exist","ofset":14})", false},
      {"rows that do not fit their names", satir(R"({"satirKolonlari":["A","B"],"satirDizileri":[[1]]})"), false},
      {"a row too long", satir(R"({"satirKolonlari":["A"],"satirDizileri":[[1,2]]})"), false},
      {"invalid UTF-8", hucreler("\"\xff\",1,2"), false},
      {"unclosed", satir(R"({"satirKolonlari":["A"],"satirDizileri":[[1])"), false},
  };
  // Every line is read into a grid that holds each of the others' cells first, and into a fresh one.
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    // Read once per line: the expected value does not depend on the grid, so the same result
    // serves all grids below.
    auto eski = sidecar::yanit_satiri_oku(d.satir);
    // The first grid stays untouched and is the fresh one. The loop adds one more for each line in
    // the table, the line under test included.
    std::vector<sidecar::SatirIzgarasi> izgaralar(1);
    for (const auto& onceki : durumlar) {
      // The result is dropped on purpose. A refused line may have filled part of the grid before
      // it was given up, and such a grid has to be reusable as well.
      izgaralar.emplace_back();
      (void)sidecar::yanit_satiri_izgarali_oku(onceki.satir, izgaralar.back());
    }
    for (auto& iz : izgaralar) {
      auto yeni = izgaradan(d.satir, iz);
      // Whether a line is taken must depend on the line alone, so the answer has to be the same
      // for all of these grids.
      ASSERT_EQ(yeni.has_value(), d.izgarada);
      if (!yeni) continue;
      ASSERT_TRUE(eski);
      EXPECT_EQ(*yeni, *eski);
      // The written form is compared too, because it separates an integer from an equal float,
      // which the value comparison above does not.
      EXPECT_EQ(yeni->dump(), eski->dump());
    }
  }
}

TEST(SatirIzgarasi, ALongerBatchAfterAShortOneAndBack) {
  // Builds n rows in which `tohum` shifts the first column, so a number left from an earlier batch
  // does not pass for a current one. The third cell alternates between null and an object: n = 2
  // with tohum = 99 gives [99,"s 0",null] and [100,"s 1",{"hex":"0A","boyut":1}].
  auto satirlar = [](int n, int tohum) {
    std::string s = R"({"satirKolonlari":["N","S","K"],"satirDizileri":[)";
    for (int i = 0; i < n; ++i)
      s += (i ? ",[" : "[") + std::to_string(i + tohum) + ",\"s " + std::to_string(i) + "\"," +
           (i % 2 ? R"({"hex":"0A","boyut":1})" : "null") + "]";
    return satir(s + R"(],"bitti":false})");
  };
  sidecar::SatirIzgarasi iz;
  // One grid goes through 3, 5000, 2, 0 and 700 rows: growth, a sharp drop, an empty batch and
  // growth again over cells that were used before.
  for (auto [n, tohum] : {std::pair{3, 0}, {5000, 10}, {2, 99}, {0, 0}, {700, 5}}) {
    SCOPED_TRACE(n);
    const std::string s = satirlar(n, tohum);
    auto yeni = izgaradan(s, iz);
    ASSERT_TRUE(yeni);
    // The count must follow the latest batch, for example 2 right after 5000, even if the grid
    // keeps its storage.
    EXPECT_EQ(iz.satir, static_cast<std::size_t>(n));
    EXPECT_EQ(*yeni, *sidecar::yanit_satiri_oku(s));
  }
}
