#include "ortak/json_oku.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace {

TEST(JsonOku, YinelenenAnahtar) {
  // The usual reading keeps the later value; the strict one refuses the text, at any depth.
  auto gevsek = json_oku::ayristir(R"({"a":1,"a":2})");
  ASSERT_TRUE(gevsek.has_value()) << gevsek.error();
  EXPECT_EQ((*gevsek)["a"], 2);

  auto ic = json_oku::ayristir(R"({"x":{"a":1,"a":2}})", json_oku::Yinelenen::Reddet);
  ASSERT_FALSE(ic.has_value());
  EXPECT_EQ(ic.error(), "duplicate field `a`");
  EXPECT_FALSE(json_oku::ayristir(R"({"a":1,"a":2})", json_oku::Yinelenen::Reddet).has_value());

  // The same key in sibling or nested objects is not a repeat.
  auto kardes = json_oku::ayristir(R"({"a":{"a":1},"b":[{"a":1},{"a":2}]})", json_oku::Yinelenen::Reddet);
  EXPECT_TRUE(kardes.has_value()) << kardes.error();

  EXPECT_FALSE(json_oku::ayristir("{", json_oku::Yinelenen::Reddet).has_value());
  auto bos = json_oku::ayristir("");
  ASSERT_FALSE(bos.has_value());
  EXPECT_EQ(bos.error().rfind("parse error at line 1", 0), 0u) << bos.error();
}

// An optional text: null empties it, an absent key leaves the default, any other type is refused by name.
TEST(JsonOku, SecimliMetin) {
  struct Durum {
    const char* girdi;
    std::optional<std::string> beklenen;
    const char* hata;
  };
  const Durum durumlar[] = {
      {R"({"m":"x"})", "x", nullptr},
      {R"({"m":""})", "", nullptr},
      {R"({"m":null})", std::nullopt, nullptr},
      {R"({"n":1})", "varsayilan", nullptr},
      {R"(["y"])", "y", nullptr},
      {R"({"m":5})", {}, "invalid type: integer `5`, expected a string or null"},
      {R"({"m":[]})", {}, "invalid type: sequence, expected a string or null"},
      {R"({"m":false})", {}, "invalid type: boolean `false`, expected a string or null"},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.girdi);
    std::optional<std::string> m = "varsayilan";
    const json_oku::Alan alanlar[] = {json_oku::alan("m", m)};
    auto r = json_oku::kayit(json::parse(d.girdi), "struct S", alanlar);
    if (d.hata) {
      ASSERT_FALSE(r);
      EXPECT_EQ(r.error(), d.hata);
    } else {
      ASSERT_TRUE(r) << r.error();
      EXPECT_EQ(m, d.beklenen);
    }
  }
  EXPECT_EQ(json_oku::secimli_metin(json(nullptr)).value(), std::nullopt);
  EXPECT_EQ(json_oku::secimli_metin(json("a")).value(), "a");
}

TEST(JsonOku, TurHatalari) {
  struct Durum {
    const char* girdi;
    const char* beklenen;
  };
  const Durum metinler[] = {
      {"null", "invalid type: null, expected a string"},
      {"true", "invalid type: boolean `true`, expected a string"},
      {"5", "invalid type: integer `5`, expected a string"},
      {"-3", "invalid type: integer `-3`, expected a string"},
      {"1.5", "invalid type: floating point `1.5`, expected a string"},
      {"2.0", "invalid type: floating point `2.0`, expected a string"},
      {"[]", "invalid type: sequence, expected a string"},
      {"{}", "invalid type: map, expected a string"},
  };
  for (const auto& d : metinler) {
    auto v = json_oku::metin(json::parse(d.girdi));
    ASSERT_FALSE(v.has_value()) << d.girdi;
    EXPECT_EQ(v.error(), d.beklenen);
  }
  EXPECT_EQ(json_oku::mantiksal(json("x")).error(), "invalid type: string \"x\", expected a boolean");
  EXPECT_EQ(json_oku::metin_listesi(json("x")).error(), "invalid type: string \"x\", expected a sequence");
  EXPECT_EQ(json_oku::metin_listesi(json::parse(R"(["a",null])")).error(), "invalid type: null, expected a string");
}

TEST(JsonOku, DogalSayilar) {
  EXPECT_EQ(json_oku::u64(json::parse("18446744073709551615")).value(), 18446744073709551615ULL);
  EXPECT_EQ(json_oku::u64(json::parse("0")).value(), 0u);
  EXPECT_EQ(json_oku::u64(json::parse("-1")).error(), "invalid value: integer `-1`, expected u64");
  EXPECT_EQ(json_oku::u64(json::parse("1.5")).error(), "invalid type: floating point `1.5`, expected u64");
  EXPECT_EQ(json_oku::u64(json::parse(R"("12")")).error(), "invalid type: string \"12\", expected u64");
  EXPECT_FALSE(json_oku::u32(json::parse("4294967296")).has_value());
  EXPECT_EQ(json_oku::u32(json::parse("4294967295")).value(), 4294967295u);
  // A number built in memory is held signed.
  EXPECT_EQ(json_oku::u32(json(7)).value(), 7u);
  EXPECT_EQ(json_oku::u64(json(7)).value(), 7u);
  EXPECT_EQ(json_oku::u32(json(-7)).error(), "invalid value: integer `-7`, expected u32");
}

struct Cift {
  std::string a = "varsayilan";
  std::string b;
};

Sonuc<Cift> cift_oku(const json& d, bool b_zorunlu) {
  Cift c;
  const json_oku::Alan alanlar[] = {json_oku::alan("a", c.a), json_oku::alan("b", c.b, b_zorunlu)};
  if (auto s = json_oku::kayit(d, "struct Cift", alanlar); !s) return hata(s.error());
  return c;
}

TEST(JsonOku, Kayit) {
  // Object: unknown keys skipped whatever their value, names case-sensitive, missing ones left alone.
  auto c = cift_oku(json::parse(R"({"b":"x","B":null,"z":[1,{}]})"), false);
  ASSERT_TRUE(c.has_value()) << c.error();
  EXPECT_EQ(c->a, "varsayilan");
  EXPECT_EQ(c->b, "x");

  EXPECT_EQ(cift_oku(json::parse(R"({"a":"x"})"), true).error(), "missing field `b`");
  EXPECT_EQ(cift_oku(json::parse(R"({"a":null})"), false).error(), "invalid type: null, expected a string");

  // Array: values in key order.
  c = cift_oku(json::parse(R"(["p"])"), false);
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->a, "p");
  EXPECT_EQ(c->b, "");
  EXPECT_EQ(cift_oku(json::parse(R"(["p"])"), true).error(), "invalid length 1, expected struct Cift with 2 elements");
  EXPECT_EQ(cift_oku(json::parse(R"(["p","q","r"])"), false).error(),
            "invalid length 3, expected fewer elements in array");

  EXPECT_EQ(cift_oku(json("x"), false).error(), "invalid type: string \"x\", expected struct Cift");
  EXPECT_EQ(cift_oku(json(nullptr), false).error(), "invalid type: null, expected struct Cift");
}

}  // namespace

namespace {
std::string ic_ice(std::size_t n, std::string_view ic = "1") {
  return std::string(n, '[') + std::string(ic) + std::string(n, ']');
}
}  // namespace

// Values come out as the library builds them; containers past the limit are cut to null without any recursion,
// and the path of the first names where it was.
TEST(JsonOku, DerinlikSiniri) {
  struct D {
    std::string metin;
    std::size_t sinir;
    std::optional<std::vector<std::string>> kesilen;
  };
  const D durumlar[] = {
      {R"({"a":[1,{"b":"c"}],"d":null})", 3, std::nullopt},
      {ic_ice(3), 3, std::nullopt},
      {ic_ice(4), 3, std::vector<std::string>{"0", "0", "0"}},
      {R"({"a":1,"b":[2,3,{"c":[[4]]}]})", 3, std::vector<std::string>{"b", "2", "c"}},
  };
  for (const auto& d : durumlar) {
    auto r = json_oku::ayristir_sinirli(d.metin, d.sinir);
    ASSERT_TRUE(r) << d.metin << ": " << r.error();
    EXPECT_EQ(r->kesilen, d.kesilen) << d.metin;
    if (!d.kesilen) { EXPECT_EQ(r->deger, nlohmann::json::parse(d.metin)) << d.metin; }
  }
  const std::string mesaj = R"({"args":{"payload":)" + ic_ice(600) + R"(},"cmd":"x"})";
  // The message with a 600-deep argument: the cut is inside `payload` of `args`, and `cmd` after it still arrives.
  auto m = json_oku::ayristir_sinirli(mesaj, 514);
  ASSERT_TRUE(m && m->kesilen);
  ASSERT_GE(m->kesilen->size(), 2u);
  EXPECT_EQ((*m->kesilen)[0], "args");
  EXPECT_EQ((*m->kesilen)[1], "payload");
  EXPECT_EQ(m->deger["cmd"], "x");
  // A hundred thousand levels: cut at 512, the rest skipped, nothing built past the limit.
  auto cok = json_oku::ayristir_sinirli(ic_ice(100000), 512);
  ASSERT_TRUE(cok && cok->kesilen);
  EXPECT_EQ(cok->kesilen->size(), 512u);
  const nlohmann::json* p = &cok->deger;
  std::size_t derinlik = 0;
  while (p->is_array() && !p->empty()) {
    p = &(*p)[0];
    ++derinlik;
  }
  EXPECT_EQ(derinlik, 512u);
  EXPECT_TRUE(p->is_null());
  // Not JSON: the parser's message without its library tag.
  auto bozuk = json_oku::ayristir_sinirli("[1,", 10);
  ASSERT_FALSE(bozuk);
  EXPECT_EQ(bozuk.error().find("[json.exception"), std::string::npos) << bozuk.error();
}
