// SQL quoting against the case table the front end's twin reads too (tests/veri/sql_tirnak_durumlari.json).
#include "ortak/dizinler.h"
#include "ortak/sql_tirnak.h"

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

json durumlar() {
  std::ifstream f(std::string(dizinler::KAYNAK) + "/tests/veri/sql_tirnak_durumlari.json");
  return json::parse(f);
}

// Oracle's reading: a quoted identifier ends at the next double quote (there is no escape inside one).
bool tek_ad_mi(const std::string& s) {
  return s.size() >= 2 && s.front() == '"' && s.find('"', 1) == s.size() - 1;
}

// A literal ends at a single quote that is not doubled; one literal ends at the text's last byte.
bool tek_metin_mi(const std::string& s) {
  if (s.size() < 2 || s.front() != '\'') return false;
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (s[i] != '\'') continue;
    if (i + 1 < s.size() && s[i + 1] == '\'') ++i;
    else return i == s.size() - 1;
  }
  return false;
}

}  // namespace

TEST(SqlTirnak, AdlarOrtakTablodan) {
  const json t = durumlar();
  ASSERT_GE(t.at("adlar").size(), 10u);
  for (const json& d : t.at("adlar")) {
    SCOPED_TRACE(d.at("ad").get<std::string>());
    const std::string r = sql_tirnak::ad(d.at("girdi").get<std::string>());
    EXPECT_EQ(r, d.at("beklenen").get<std::string>());
    EXPECT_TRUE(tek_ad_mi(r)) << r;
  }
  for (const json& d : t.at("nitelikli")) {
    SCOPED_TRACE(d.at("ad").get<std::string>());
    EXPECT_EQ(sql_tirnak::nitelikli(d.at("owner").get<std::string>(), d.at("girdi").get<std::string>()),
              d.at("beklenen").get<std::string>());
  }
}

TEST(SqlTirnak, MetinlerOrtakTablodan) {
  const json t = durumlar();
  ASSERT_GE(t.at("metinler").size(), 10u);
  for (const json& d : t.at("metinler")) {
    SCOPED_TRACE(d.at("ad").get<std::string>());
    const std::string girdi = d.at("girdi").get<std::string>();
    const std::string r = sql_tirnak::metin(girdi);
    EXPECT_EQ(r, d.at("beklenen").get<std::string>());
    EXPECT_TRUE(tek_metin_mi(r)) << r;
    std::string eklenen = "x=";
    sql_tirnak::metin_ekle(eklenen, girdi);
    EXPECT_EQ(eklenen, "x=" + r);
  }
}

// The table's NUL cases must reach the quoter whole: a reader that stopped at NUL would pass them unseen.
TEST(SqlTirnak, NulTablodaBozulmadanGelir) {
  const json t = durumlar();
  bool ad = false, metin = false;
  for (const json& d : t.at("adlar")) ad |= d.at("girdi").get<std::string>() == std::string("A\0B", 3);
  for (const json& d : t.at("metinler")) metin |= d.at("girdi").get<std::string>() == std::string("a\0b", 3);
  EXPECT_TRUE(ad);
  EXPECT_TRUE(metin);
}
