/*
 * Checks the settings that are kept for the whole process: date formats, compile settings, driver
 * mode and the worksheet query timeout. Each setter replaces what its reader returns afterwards,
 * so a value written by one test is still there in the next. The defaults are therefore checked in
 * a fresh process, and the other tests write a value before they read it. The rest covers how
 * error texts are recognised as timeouts and how the compile settings behave under concurrent
 * reads.
 */
#include "oracle/oturum_ayarlari.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "oracle/sidecar_surucu.h"
#include "yardim/taze_surec.h"
#include "oracle/worksheet_zaman_asimi.h"

using namespace test_yardim;

namespace {

// Nothing has been pushed yet only in a process of its own.
TEST(OturumAyarlari, IlkGondermedenOnceVarsayilanlar) {
  taze_surecte([] {
    auto n = nls_bicimleri();
    GEREK(n.tarih == "YYYY-MM-DD HH24:MI:SS");
    GEREK(n.zaman == "YYYY-MM-DD HH24:MI:SS.FF3");
    auto d = derleme_ayarlari();
    GEREK(d.uyarilar == "ENABLE:ALL" && d.optimizasyon == 2 && d.plscope == "IDENTIFIERS:NONE" && !d.debug_bilgisi);
    auto s = sidecar::surucu_oku();
    // An empty mode occurs only before the first surucu_ayarla call, which stores "thin" even when
    // given an empty text.
    GEREK(s.modu.empty() && s.dizin.empty());
    GEREK(worksheet::SORGU_ZAMAN_ASIMI_MS.load() == 0);
  });
}

TEST(OturumAyarlari, NlsDegerlerAynenSaklanir) {
  auto r = nls_ayarla("DD.MM.YYYY", " hh24:mi ");
  ASSERT_TRUE(r);
  // Success carries a JSON null as its value, not an empty result.
  EXPECT_TRUE(r->is_null());
  EXPECT_EQ(nls_bicimleri().tarih, "DD.MM.YYYY");
  EXPECT_EQ(nls_bicimleri().zaman, " hh24:mi ");
  // Empty texts are values too, not a way back to the defaults.
  ASSERT_TRUE(nls_ayarla("", ""));
  EXPECT_EQ(nls_bicimleri().tarih, "");
  EXPECT_EQ(nls_bicimleri().zaman, "");
}

TEST(OturumAyarlari, DerlemeAyari) {
  ASSERT_TRUE(derleme_ayarla("DISABLE:ALL", 3, "IDENTIFIERS:ALL", true));
  EXPECT_EQ(derleme_ayarlari(), (DerlemeAyari{"DISABLE:ALL", 3, "IDENTIFIERS:ALL", true}));
  // Without debugBilgisi the record says false; the rest is replaced as a whole.
  ASSERT_TRUE(derleme_ayarla("ENABLE:SEVERE", -1, "", std::nullopt));
  // The optimisation level is stored without a range check, so -1 comes back as -1.
  EXPECT_EQ(derleme_ayarlari(), (DerlemeAyari{"ENABLE:SEVERE", -1, "", false}));
}

TEST(OturumAyarlari, SurucuModu) {
  struct Durum {
    std::string modu, dizin, beklenen;
  };
  // Only the exact text "thick" selects that mode; another case or a stray space gives "thin". The
  // directory is kept untouched in both modes, spaces included.
  for (const auto& d : std::vector<Durum>{{"thick", "/opt/ic", "thick"},
                                          {"THICK", "/opt/ic", "thin"},
                                          {" thick", "", "thin"},
                                          {"thick ", "x", "thin"},
                                          {"", "", "thin"},
                                          {"thin", " /yol ", "thin"}}) {
    ASSERT_TRUE(surucu_ayarla(d.modu, d.dizin));
    auto s = sidecar::surucu_oku();
    EXPECT_EQ(s.modu, d.beklenen) << "'" << d.modu << "'";
    EXPECT_EQ(s.dizin, d.dizin);
  }
}

TEST(OturumAyarlari, ZamanAsimiMi) {
  struct Durum {
    std::string metin;
    bool beklenen;
  };
  // "call timeout" matches in any case but only with a single space. The ORA-01013 row matches
  // without those words, while the same code in lower case does not.
  for (const auto& d : std::vector<Durum>{{"NJS-123: call timeout of 5000 ms exceeded", true},
                                          {"DPI-1067: call timeout of 30000 ms exceeded with ORA-3156", true},
                                          {"ORA-01013: user requested cancel of current operation", true},
                                          {"sorgu: CALL TimeOut", true},
                                          {"dpi-1067 ora-01013 njs-123", false},
                                          {"call  timeout", false},
                                          {"ORA-00942: table or view does not exist", false},
                                          {"", false}})
    EXPECT_EQ(zaman_asimi_mi(d.metin), d.beklenen) << d.metin;
}

// Readers on other threads see either the old or the new value, never a torn one.
TEST(OturumAyarlari, EszamanliOkumaYazma) {
  // Written before the readers start; otherwise they could see the previous test's settings and
  // count them as torn.
  derleme_ayarla(std::string(300, 'b'), 2, "B", false);
  std::atomic<bool> dur{false};
  std::atomic<int> bozuk{0};
  std::vector<std::thread> okuyucular;
  for (int i = 0; i < 4; ++i)
    okuyucular.emplace_back([&] {
      while (!dur) {
        auto d = derleme_ayarlari();
        // The two records differ in every field, and in text length (200 against 300), so a
        // mixture equals neither.
        bool a = d == DerlemeAyari{std::string(200, 'a'), 1, "A", true};
        bool b = d == DerlemeAyari{std::string(300, 'b'), 2, "B", false};
        if (!a && !b) ++bozuk;
      }
    });
  for (int n = 0; n < 5000; ++n) {
    if (n % 2)
      derleme_ayarla(std::string(200, 'a'), 1, "A", true);
    else
      derleme_ayarla(std::string(300, 'b'), 2, "B", false);
  }
  // Must come before the joins, since the readers loop until it is set.
  dur = true;
  for (auto& t : okuyucular) t.join();
  EXPECT_EQ(bozuk, 0);
}

}  // namespace
