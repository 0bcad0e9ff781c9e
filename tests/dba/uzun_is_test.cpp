// Background jobs against the fake sidecar: numbering, the job thread's call sequence (query rows kept, DML
// committed before the session closes, cancel, removal while running, a lost connection, the ONLINE check), the
// server check's answers, and the statement rules.
#include "dba/uzun_is.h"

#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ortak/dil.h"
#include "yardim/bagli_yardim.h"
#include "yardim/surucu_hatalari.h"

using json = nlohmann::json;
using oturum_yardim::Bagli;
using oturum_yardim::Sahne;
using oturum_yardim::tanim;
using Ozet = std::vector<std::string>;
using ::testing::HasSubstr;

namespace {

json senaryo(json kurallar) { return {{"kurallar", std::move(kurallar)}}; }

// Waits until the job thread of `oturum` has sent its `kapat` (everything else of the job is done by then): the
// second one, the first clears the name before the session is opened.
bool kapandi(const Sahne& s, const std::string& oturum) {
  return s.cagri_bekle([&](const json&) {
    int n = 0;
    for (const auto& c : s.cagrilar()) n += c["metod"] == "kapat" && c["params"]["ad"] == oturum;
    return n >= 2;
  });
}

uzun_is::IsKaydi kayit(uzun_is::UzunIsDurum& t, std::int64_t id) {
  std::lock_guard l(t.kilit);
  return t.isler.at(id);
}

std::size_t sira(const Ozet& o, const std::string& s) {
  auto it = std::find(o.begin(), o.end(), s);
  return it == o.end() ? o.size() : static_cast<std::size_t>(it - o.begin());
}

std::size_t son_sira(const Ozet& o, const std::string& s) {
  auto it = std::find(o.rbegin(), o.rend(), s);
  return it == o.rend() ? 0 : static_cast<std::size_t>(o.rend() - it - 1);
}

std::size_t say(const Ozet& o, const std::string& s) { return static_cast<std::size_t>(std::count(o.begin(), o.end(), s)); }

// ---- statement rules -----------------------------------------------------------------------------------------

TEST(UzunIsKurallar, SorguMu) {
  const std::pair<const char*, bool> durumlar[] = {
      {"\n\n  -- note\n  select * from t", true},
      {"/* a */ WITH x AS (SELECT 1 FROM dual) SELECT * FROM x", true},
      {"/* a */ /* b */\n-- c\nSeLeCt 1 from dual", true},
      {"(select 1 from dual)", false},
      {"/* never closed select 1 from dual", false},
      {"", false},
      {"   ", false},
      {"-- only a comment", false},
      {"UPDATE t SET a = 1", false},
      {"selectx", false},
      {"s", false},
  };
  for (const auto& [sql, beklenen] : durumlar) EXPECT_EQ(uzun_is::sorgu_mu(sql), beklenen) << sql;
}

TEST(UzunIsKurallar, EtiketBoslukVeUzunluk) {
  EXPECT_EQ(uzun_is::etiket("  UPDATE\t\temp\n\n SET  x = 1  \n"), "UPDATE emp SET x = 1");
  EXPECT_EQ(uzun_is::etiket(std::string(200, 'a')), std::string(60, 'a'));
  // Characters, not bytes.
  std::string tr;
  for (int i = 0; i < 70; ++i) tr += "ş";
  std::string beklenen;
  for (int i = 0; i < 60; ++i) beklenen += "ş";
  EXPECT_EQ(uzun_is::etiket(tr), beklenen);
}

TEST(UzunIsKurallar, OnlineHedefi) {
  using H = uzun_is::OnlineHedef;
  const std::pair<const char*, std::optional<H>> durumlar[] = {
      {"alter index hr.emp_ix rebuild online", H{"EMP_IX", "HR"}},
      {"CREATE INDEX emp_ix ON emp(a) ONLINE", H{"EMP_IX", std::nullopt}},
      {"create unique index \"Hr\" . \"My Ix\" on emp(a)\n tablespace x\n online parallel 8", H{"My Ix", "Hr"}},
      {"CREATE BITMAP INDEX \"a.b\" ON emp(a) ONLINE", H{"a.b", std::nullopt}},
      {"  \n create index s.ix on s.t(a)", std::nullopt},
      {"ALTER INDEX hr.emp_ix REBUILD", std::nullopt},
      {"ALTER TABLE emp MOVE ONLINE", std::nullopt},
      {"select 'create index x on t(a) online' from dual", std::nullopt},
  };
  for (const auto& [sql, beklenen] : durumlar) EXPECT_EQ(uzun_is::online_indeks_hedefi(sql), beklenen) << sql;
  EXPECT_EQ(uzun_is::tanimlayici("  emp_Ix "), "EMP_IX");
  EXPECT_EQ(uzun_is::tanimlayici("\"Emp Ix\""), "Emp Ix");
  EXPECT_EQ(uzun_is::tanimlayici("\""), "\"");
}

// ---- the job thread ------------------------------------------------------------------------------------------

// The first job is 1; a failed session open uses a number up; a query keeps 1000 of its 5000 rows and says it was
// cut; the finish event carries the kept count.
TEST(UzunIsIplik, NumaralarVeSorguSonucu) {
  uzun_is::UzunIsDurum t;  // outlives the scene, whose application joins the job threads
  Bagli b(senaryo({
      {{"metod", "baglan"}, {"kez", 1}, {"eslesme", {{"ad", "^HR::is2$"}}}, {"hata", surucu_hatasi::SIFRE_YANLIS}},
      {{"metod", "sorgula"},
       {"eslesme", {{"sql", "big_table"}}},
       {"uret", {{"satirSayisi", 5000}, {"kolonlar", {"ID", "AD"}}, {"tipler", {"NUMBER", "VARCHAR2"}}}}},
  }));
  auto& s = b.s;
  uzun_is::SAYAC = 1;

  auto bir = uzun_is::uzun_is_baslat(*s.u, s.d, t, "HR", "select 1 from dual");
  ASSERT_TRUE(bir) << bir.error();
  EXPECT_EQ(*bir, 1);
  ASSERT_TRUE(kapandi(s, "HR::is1"));

  auto iki = uzun_is::uzun_is_baslat(*s.u, s.d, t, "HR", "select 2 from dual");
  ASSERT_FALSE(iki);
  EXPECT_THAT(iki.error(), HasSubstr("ORA-01017"));

  auto uc = uzun_is::uzun_is_baslat(*s.u, s.d, t, "HR", "  select *\n  from   big_table");
  ASSERT_TRUE(uc) << uc.error();
  EXPECT_EQ(*uc, 3);
  ASSERT_TRUE(kapandi(s, "HR::is3"));

  const auto k = kayit(t, 3);
  EXPECT_EQ(k.durum, uzun_is::IsDurumu::Bitti);
  EXPECT_EQ(k.satir, 1000);
  ASSERT_TRUE(k.sonuc);
  EXPECT_EQ((*k.sonuc)["satirlar"].size(), 1000u);
  EXPECT_EQ((*k.sonuc)["bitti"], false);
  EXPECT_EQ((*k.sonuc)["kolonlar"], (json{"ID", "AD"}));
  EXPECT_EQ(uzun_is::uzun_is_sonuc(t, 3), *k.sonuc);
  EXPECT_TRUE(uzun_is::uzun_is_sonuc(t, 2).is_null());
  EXPECT_EQ(s.parametreler("sorgula").back(), (json{{"ad", "HR::is3"}, {"sql", "  select *\n  from   big_table"},
                                                    {"degiskenler", json::object()}, {"maxSatir", 1000}}));
  // A query is never committed.
  EXPECT_EQ(say(s.ozet(), "tamamla HR::is3"), 0u);

  ASSERT_TRUE(s.cagri_bekle([&](const json&) { return s.olaylar("uzun-is-bitti").size() == 2; }));
  const json olay = json::parse(s.olaylar("uzun-is-bitti").back().yuk);
  EXPECT_EQ(olay["id"], 3);
  EXPECT_EQ(olay["satir"], 1000);
  EXPECT_EQ(olay["etiket"], "select * from big_table");
  EXPECT_EQ(olay["sonucVar"], true);

  // The list, newest first, with the record's keys in order.
  const auto liste = uzun_is::uzun_isler(t);
  ASSERT_EQ(liste.size(), 2u);
  EXPECT_GE(liste[0]["baslangicMs"].get<std::int64_t>(), liste[1]["baslangicMs"].get<std::int64_t>());
  std::vector<std::string> anahtarlar;
  for (const auto& [a, _] : liste[0].items()) anahtarlar.push_back(a);
  EXPECT_EQ(anahtarlar, (std::vector<std::string>{"id", "baglanti", "sql", "durum", "baslangicMs", "sureMs", "hata",
                                                  "satir", "uyari", "sunucu", "sonucVar"}));
  EXPECT_EQ(liste[0]["durum"], "bitti");
  EXPECT_THAT(s.olcum_logu(), HasSubstr(" | uzun_is | "));
}

// A statement that is not a query is committed before its session is closed; a failed commit fails the job.
TEST(UzunIsIplik, DmlKapatmadanOnceTamamlanir) {
  uzun_is::UzunIsDurum t;  // outlives the scene, whose application joins the job threads
  Bagli b(senaryo({
      {{"metod", "sorgula"}, {"eslesme", {{"sql", "^UPDATE"}}}, {"sonuc", {{"etkilenen", 12}}}},
      {{"metod", "tamamla"}, {"eslesme", {{"ad", "^HR::is2$"}}}, {"hata", "ORA-02091: transaction rolled back"}},
  }));
  auto& s = b.s;
  uzun_is::SAYAC = 1;
  ASSERT_TRUE(uzun_is::uzun_is_baslat(*s.u, s.d, t, "HR", "UPDATE emp SET sal = sal * 2"));
  ASSERT_TRUE(kapandi(s, "HR::is1"));
  const Ozet o = s.ozet();
  EXPECT_LT(sira(o, "sorgula HR::is1"), sira(o, "tamamla HR::is1"));
  EXPECT_LT(sira(o, "tamamla HR::is1"), o.size());
  EXPECT_EQ(s.parametreler("sorgula").back()["maxSatir"], 1);
  auto k = kayit(t, 1);
  EXPECT_EQ(k.durum, uzun_is::IsDurumu::Bitti);
  EXPECT_EQ(k.satir, 12);
  EXPECT_FALSE(k.sonuc);
  ASSERT_EQ(s.olaylar("uzun-is-bitti").size(), 1u);
  const json olay = json::parse(s.olaylar("uzun-is-bitti")[0].yuk);
  EXPECT_EQ(olay["satir"], 12);
  EXPECT_EQ(olay["sonucVar"], false);

  ASSERT_TRUE(uzun_is::uzun_is_baslat(*s.u, s.d, t, "HR", "UPDATE emp SET sal = 0"));
  ASSERT_TRUE(kapandi(s, "HR::is2"));
  k = kayit(t, 2);
  EXPECT_EQ(k.durum, uzun_is::IsDurumu::Hata);
  EXPECT_THAT(k.hata.value_or(""), HasSubstr("ORA-02091"));
  EXPECT_EQ(s.olaylar("uzun-is-bitti").size(), 1u);
}

// The order of the close behind the commit, on its own: the log lists the commit first.
TEST(UzunIsIplik, TamamlaKapattanOnce) {
  uzun_is::UzunIsDurum t;  // outlives the scene, whose application joins the job threads
  Bagli b(senaryo({{{"metod", "sorgula"}, {"eslesme", {{"sql", "^DELETE"}}}, {"sonuc", {{"etkilenen", 3}}}}}));
  auto& s = b.s;
  uzun_is::SAYAC = 1;
  ASSERT_TRUE(uzun_is::uzun_is_baslat(*s.u, s.d, t, "HR", "DELETE FROM emp"));
  ASSERT_TRUE(kapandi(s, "HR::is1"));
  Ozet son;
  for (const auto& x : s.ozet())
    if (x.ends_with("HR::is1")) son.push_back(x);
  EXPECT_EQ(son, (Ozet{"kapat HR::is1", "baglan HR::is1", "sorgula HR::is1", "tamamla HR::is1", "kapat HR::is1"}));
}

// A cancelled ONLINE index build: two cancels send one `iptal`; the job stays cancelled with the driver's error,
// runs the ONLINE check on its own session before closing it, and reports the half-built index once.
TEST(UzunIsIplik, IptalEdilenOnlineIndeks) {
  uzun_is::UzunIsDurum t;  // outlives the scene, whose application joins the job threads
  Bagli b(senaryo({
      {{"metod", "sorgula"}, {"eslesme", {{"sql", "(?i)^create index"}}}, {"iptalBekle", true}},
      {{"metod", "onlineIndeksIzi"}, {"sonuc", {{"var", true}, {"owner", "HR"}, {"onlineBayrak", true}}}},
  }));
  auto& s = b.s;
  uzun_is::SAYAC = 1;
  const std::string sql = "create index emp_ix on emp(ename) online";
  auto id = uzun_is::uzun_is_baslat(*s.u, s.d, t, "HR", sql);
  ASSERT_TRUE(id) << id.error();
  // The command answered while the statement is held.
  EXPECT_EQ(kayit(t, 1).durum, uzun_is::IsDurumu::Kosuyor);
  EXPECT_EQ(uzun_is::uzun_isler(t)[0]["durum"], "kosuyor");
  ASSERT_TRUE(s.cagri_bekle([](const json& c) { return c["metod"] == "sorgula" && c["params"]["ad"] == "HR::is1"; }));
  EXPECT_FALSE(uzun_is::uzun_is_sil(t, 1));
  EXPECT_EQ(uzun_is::uzun_is_sil(t, 1).error(), dil::metin("is.kosan-silinmez"));

  uzun_is::uzun_is_iptal(s.d, t, 1);
  uzun_is::uzun_is_iptal(s.d, t, 1);
  ASSERT_TRUE(kapandi(s, "HR::is1"));
  const Ozet o = s.ozet();
  EXPECT_EQ(say(o, "iptal HR::is1"), 1u);
  EXPECT_LT(sira(o, "onlineIndeksIzi HR::is1"), o.size());
  EXPECT_LT(sira(o, "onlineIndeksIzi HR::is1"), son_sira(o, "kapat HR::is1"));
  EXPECT_EQ(s.parametreler("onlineIndeksIzi")[0], (json{{"ad", "HR::is1"}, {"owner", nullptr}, {"indeks", "EMP_IX"}}));
  EXPECT_EQ(say(o, "tamamla HR::is1"), 0u);

  const auto k = kayit(t, 1);
  EXPECT_EQ(k.durum, uzun_is::IsDurumu::Iptal);
  EXPECT_THAT(k.hata.value_or(""), HasSubstr("ORA-01013"));
  const std::string uyari = dil::tp("is.online-iz-kesin", {"HR.EMP_IX"});
  EXPECT_EQ(k.uyari, uyari);
  const auto mesajlar = s.olaylar("uzun-is-mesaj");
  ASSERT_EQ(mesajlar.size(), 1u);
  EXPECT_EQ(json::parse(mesajlar[0].yuk)["mesaj"], dil::tp("is.mesaj", {uzun_is::etiket(sql), uyari}));
  EXPECT_TRUE(s.olaylar("uzun-is-bitti").empty());
  // Cancelling a stopped job sends nothing more.
  uzun_is::uzun_is_iptal(s.d, t, 1);
  uzun_is::uzun_is_iptal(s.d, t, 99);
  EXPECT_EQ(say(s.ozet(), "iptal HR::is1"), 1u);
  EXPECT_TRUE(uzun_is::uzun_is_sil(t, 1));
  EXPECT_TRUE(uzun_is::uzun_is_sil(t, 99));
  EXPECT_TRUE(uzun_is::uzun_isler(t).empty());
}

// A job cancelled and removed before its statement returns: no event, the session still closes.
TEST(UzunIsIplik, KosarkenSilinenIzBirakmaz) {
  uzun_is::UzunIsDurum t;  // outlives the scene, whose application joins the job threads
  Bagli b(senaryo({{{"metod", "sorgula"}, {"eslesme", {{"sql", "^select"}}}, {"bekle", {{"metod", "ping"}}},
                    {"sonuc", {{"kolonlar", {"N"}}, {"satirlar", {{{"N", 1}}}}, {"bitti", true}}}}}));
  auto& s = b.s;
  uzun_is::SAYAC = 1;
  ASSERT_TRUE(uzun_is::uzun_is_baslat(*s.u, s.d, t, "HR", "select * from t"));
  ASSERT_TRUE(s.cagri_bekle([](const json& c) { return c["metod"] == "sorgula"; }));
  uzun_is::uzun_is_iptal(s.d, t, 1);
  EXPECT_TRUE(uzun_is::uzun_is_sil(t, 1));
  ASSERT_TRUE(sidecar::cagri_sureli(s.d, "ping", json::object(), std::chrono::seconds(10)));
  ASSERT_TRUE(kapandi(s, "HR::is1"));
  EXPECT_TRUE(s.olaylar("uzun-is-bitti").empty());
  EXPECT_TRUE(s.olaylar("uzun-is-mesaj").empty());
  EXPECT_TRUE(uzun_is::uzun_isler(t).empty());
}

// A lost connection: "kopuk", the lost-connection message, and no ONLINE check.
TEST(UzunIsIplik, KopanBaglanti) {
  uzun_is::UzunIsDurum t;  // outlives the scene, whose application joins the job threads
  Bagli b(senaryo({{{"metod", "sorgula"}, {"hata", surucu_hatasi::KOPTU}}}));
  auto& s = b.s;
  uzun_is::SAYAC = 1;
  const std::string sql = "ALTER INDEX hr.emp_ix REBUILD ONLINE";
  ASSERT_TRUE(uzun_is::uzun_is_baslat(*s.u, s.d, t, "HR", sql));
  ASSERT_TRUE(kapandi(s, "HR::is1"));
  const auto k = kayit(t, 1);
  EXPECT_EQ(k.durum, uzun_is::IsDurumu::Kopuk);
  EXPECT_EQ(k.hata.value_or(""), surucu_hatasi::KOPTU);
  EXPECT_FALSE(k.uyari);
  EXPECT_TRUE(s.parametreler("onlineIndeksIzi").empty());
  const auto m = s.olaylar("uzun-is-mesaj");
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(json::parse(m[0].yuk)["mesaj"], dil::tp("is.kopuk-mesaj", {uzun_is::etiket(sql)}));
}

// A failed statement that is no lost connection: "hata", and the ONLINE check of a rebuild (the index is gone).
TEST(UzunIsIplik, HataliIfade) {
  uzun_is::UzunIsDurum t;  // outlives the scene, whose application joins the job threads
  Bagli b(senaryo({{{"metod", "sorgula"}, {"hata", "ORA-01652: unable to extend temp segment"}}}));
  auto& s = b.s;
  uzun_is::SAYAC = 1;
  ASSERT_TRUE(uzun_is::uzun_is_baslat(*s.u, s.d, t, "HR", "ALTER INDEX hr.emp_ix REBUILD ONLINE"));
  ASSERT_TRUE(kapandi(s, "HR::is1"));
  const auto k = kayit(t, 1);
  EXPECT_EQ(k.durum, uzun_is::IsDurumu::Hata);
  EXPECT_THAT(k.hata.value_or(""), HasSubstr("ORA-01652"));
  ASSERT_EQ(s.parametreler("onlineIndeksIzi").size(), 1u);
  EXPECT_EQ(s.parametreler("onlineIndeksIzi")[0], (json{{"ad", "HR::is1"}, {"owner", "HR"}, {"indeks", "EMP_IX"}}));
  EXPECT_FALSE(k.uyari);
  EXPECT_TRUE(s.olaylar("uzun-is-mesaj").empty());
}

// At exit the sidecar is stopped under a running job: its thread ends without another call, so nothing starts the
// sidecar again (the call log would show a second start's lines).
TEST(UzunIsIplik, CikistaSidecarYenidenBaslamaz) {
  uzun_is::UzunIsDurum t;  // outlives the scene, whose application joins the job threads
  Bagli b(senaryo({{{"metod", "sorgula"}, {"eslesme", {{"sql", "^select"}}}, {"bekle", {{"metod", "ping"}}}}}));
  auto& s = b.s;
  uzun_is::SAYAC = 1;
  ASSERT_TRUE(uzun_is::uzun_is_baslat(*s.u, s.d, t, "HR", "select * from t"));
  ASSERT_TRUE(s.cagri_bekle([](const json& c) { return c["metod"] == "sorgula"; }));
  const std::size_t once = s.cagrilar().size();
  uzun_is::hepsini_birak(t);
  sidecar::kapat(s.d);
  s.u.reset();  // joins the job thread
  EXPECT_EQ(s.cagrilar().size(), once);
  EXPECT_FALSE(sidecar::cocuk_pid(s.d).has_value());
  EXPECT_EQ(kayit(t, 1).durum, uzun_is::IsDurumu::Kosuyor);
}

// A job asked for while the program goes down gets no thread: its record ends failed with the reason, and the
// session opened for it is closed again.
TEST(UzunIsIplik, IpligiBaslamayanIsHatayaDuserVeOturumunuKapatir) {
  uzun_is::UzunIsDurum t;
  Bagli b(senaryo(json::array()));
  auto& s = b.s;
  uzun_is::SAYAC = 1;
  kabuk::Uygulama* u = s.u.get();
  std::optional<Sonuc<std::int64_t>> r;
  ASSERT_TRUE(u->iplik_baslat([&] {
    // `uyu` answers false once the application is being destroyed; threads are refused from then on.
    while (u->uyu(std::chrono::seconds(1))) {
    }
    r = uzun_is::uzun_is_baslat(*u, s.d, t, "HR", "select * from t");
  }));
  s.u.reset();  // joins the thread above, which asked for the job meanwhile
  ASSERT_TRUE(r.has_value());
  ASSERT_TRUE(*r) << r->error();
  EXPECT_EQ(**r, 1);
  const auto k = kayit(t, 1);
  EXPECT_EQ(k.durum, uzun_is::IsDurumu::Hata);
  EXPECT_EQ(k.hata, dil::metin("is.kapaniyor"));
  Ozet o;
  for (const auto& c : s.cagrilar())
    if (c["params"].value("ad", "") == "HR::is1") o.push_back(c["metod"].get<std::string>());
  ASSERT_FALSE(o.empty());
  EXPECT_EQ(o.back(), "kapat");
  EXPECT_EQ(say(o, "sorgula"), 0u);
}

TEST(UzunIsIplik, BagliOlmayanBaglanti) {
  Sahne s;
  uzun_is::UzunIsDurum t;
  auto r = uzun_is::uzun_is_baslat(*s.u, s.d, t, "YOK", "select 1 from dual");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), dil::tp("ws.baglanti-kapali", {"YOK"}));
  EXPECT_TRUE(s.cagrilar().empty());
  EXPECT_TRUE(t.isler.empty());
}

// More jobs than the connection's cap (the default one, and one given): the rest wait in order with no session,
// each can be cancelled while it waits and then never starts, and a running job's end starts the oldest waiting.
TEST(UzunIsSinir, FazlasiSirayleBekler) {
  for (std::optional<std::uint64_t> verilen : {std::optional<std::uint64_t>(), std::optional<std::uint64_t>(2)}) {
    uzun_is::UzunIsDurum t;  // outlives the scene, whose application joins the job threads
    Bagli b(senaryo({{{"metod", "sorgula"}, {"eslesme", {{"sql", "uzun"}}}, {"iptalBekle", true}}}));
    auto& s = b.s;
    uzun_is::SAYAC = 1;
    const std::int64_t sinir = static_cast<std::int64_t>(verilen.value_or(uzun_is::VARSAYILAN_SINIR));
    const std::int64_t n = sinir + 3;
    for (std::int64_t i = 1; i <= n; ++i) {
      auto r = uzun_is::uzun_is_baslat(*s.u, s.d, t, "HR", "select * from uzun_tablo", verilen);
      ASSERT_TRUE(r) << r.error();
      EXPECT_EQ(*r, i);
    }
    const auto oturum = [](std::int64_t id) { return "HR::is" + std::to_string(id); };
    const auto sorgulandi = [&](std::int64_t id) {
      return s.cagri_bekle([&](const json& c) { return c["metod"] == "sorgula" && c["params"]["ad"] == oturum(id); });
    };
    const auto durumlar = [&] {
      std::map<std::int64_t, std::string> m;
      for (const auto& k : uzun_is::uzun_isler(t)) m[k["id"].get<std::int64_t>()] = k["durum"].get<std::string>();
      return m;
    };
    for (std::int64_t id = 1; id <= sinir; ++id) ASSERT_TRUE(sorgulandi(id)) << id;
    auto d = durumlar();
    for (std::int64_t id = 1; id <= n; ++id) EXPECT_EQ(d[id], id <= sinir ? "kosuyor" : "bekliyor") << id;
    // Only the running jobs hold a session.
    std::size_t baglan = 0;
    for (const auto& p : s.parametreler("baglan")) baglan += p["ad"].get<std::string>().starts_with("HR::is");
    EXPECT_EQ(baglan, static_cast<std::size_t>(sinir));
    EXPECT_FALSE(uzun_is::uzun_is_sil(t, sinir + 1));  // a waiting job is cancelled, not removed

    uzun_is::uzun_is_iptal(s.d, t, sinir + 2);
    EXPECT_EQ(durumlar()[sinir + 2], "iptal");
    uzun_is::uzun_is_iptal(s.d, t, 1);
    ASSERT_TRUE(sorgulandi(sinir + 1));
    EXPECT_EQ(durumlar()[sinir + 3], "bekliyor");
    uzun_is::uzun_is_iptal(s.d, t, 2);
    ASSERT_TRUE(sorgulandi(sinir + 3));
    for (std::int64_t id = 3; id <= n; ++id) uzun_is::uzun_is_iptal(s.d, t, id);
    for (std::int64_t id = 1; id <= n; ++id)
      if (id != sinir + 2) ASSERT_TRUE(kapandi(s, oturum(id))) << id;
    for (const auto& [id, durum] : durumlar()) EXPECT_EQ(durum, "iptal") << id;
    const Ozet o = s.ozet();
    EXPECT_EQ(say(o, "baglan " + oturum(sinir + 2)), 0u);
    EXPECT_EQ(say(o, "iptal " + oturum(sinir + 2)), 0u);
    // The first waiting job started before the one after it.
    EXPECT_LT(sira(o, "sorgula " + oturum(sinir + 1)), sira(o, "sorgula " + oturum(sinir + 3)));
  }
}

TEST(UzunIsSinir, GecersizSinir) {
  uzun_is::UzunIsDurum t;
  Bagli b;
  for (std::uint64_t sinir : {std::uint64_t{0}, uzun_is::EN_FAZLA_SINIR + 1}) {
    auto r = uzun_is::uzun_is_baslat(*b.s.u, b.s.d, t, "HR", "select 1 from dual", sinir);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), dil::tp("is.sinir-gecersiz", {std::to_string(sinir), std::to_string(uzun_is::EN_FAZLA_SINIR)}));
  }
  EXPECT_TRUE(t.isler.empty());
}

// ---- the server check ----------------------------------------------------------------------------------------

TEST(UzunIsDenetle, SunucuCevaplari) {
  struct Durum {
    json kural;
    std::string beklenen;
  };
  const json satir_kural = {{"metod", "sorgula"}, {"eslesme", {{"sql", "v\\$session"}}}};
  const auto satirli = [&](json rows) {
    json k = satir_kural;
    k["sonuc"] = {{"kolonlar", {"SID", "DURUM", "OLAY", "SURE"}}, {"satirlar", std::move(rows)}, {"bitti", true}};
    return k;
  };
  json hatali = satir_kural;
  hatali["hata"] = "ORA-00942: table or view does not exist\r\nHelp: more";
  const Durum durumlar[] = {
      {satirli({{{"SID", 123}, {"DURUM", "ACTIVE"}, {"OLAY", "db file scattered read"}, {"SURE", 45}}}),
       dil::tp("is.sunucu-suruyor", {"123", "db file scattered read", "45"})},
      {satirli({{{"SID", "9"}, {"DURUM", "active"}, {"OLAY", nullptr}, {"SURE", "3"}}}),
       dil::tp("is.sunucu-suruyor", {"9", "", "3"})},
      {satirli({{{"SID", 77}, {"DURUM", "INACTIVE"}, {"OLAY", "SQL*Net"}, {"SURE", 1}}}),
       dil::tp("is.sunucu-bekliyor-degil", {"77"})},
      {satirli(json::array()), dil::metin("is.sunucu-yok")},
      {hatali, dil::tp("is.sunucu-okunamadi", {"ORA-00942: table or view does not exist"})},
  };
  for (const auto& d : durumlar) {
    Sahne s(senaryo({d.kural}));
    s.tanimlar({tanim("PROD")}, {{"PROD", "pw"}});
    baglantilar::ana_kaydet("PROD", json{{"db", {{"DB", "SAHTE"}, {"KUL", "HR"}}}}, "pw");
    uzun_is::UzunIsDurum t;
    uzun_is::IsKaydi k;
    k.id = 7;
    k.baglanti = "PROD";
    k.sql = "UPDATE emp SET a = 1";
    k.durum = uzun_is::IsDurumu::Kopuk;
    k.uyari = "earlier";
    t.isler[7] = k;
    auto r = uzun_is::uzun_is_denetle(*s.u, s.d, t, 7);
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(*r, d.beklenen);
    const auto sonra = kayit(t, 7);
    EXPECT_EQ(sonra.sunucu, d.beklenen);
    EXPECT_EQ(sonra.durum, uzun_is::IsDurumu::Kopuk);
    EXPECT_EQ(sonra.uyari, "earlier");
    json p = s.parametreler("sorgula").back();
    EXPECT_EQ(p["ad"], "PROD::dba");
    EXPECT_EQ(p["degiskenler"], (json{{"ci", "PROD::is7"}}));
    EXPECT_EQ(p["maxSatir"], 5);
    EXPECT_TRUE(s.parametreler("onlineIndeksIzi").empty());
    baglantilar::ana_sil("PROD");
  }
}

TEST(UzunIsDenetle, BilinmeyenIsVeOnlineUyari) {
  uzun_is::UzunIsDurum t;  // outlives the scene, whose application joins the job threads
  Bagli b(senaryo({{{"metod", "onlineIndeksIzi"}, {"sonuc", {{"var", true}, {"onlineBayrak", nullptr}}}}}));
  auto& s = b.s;
  auto yok = uzun_is::uzun_is_denetle(*s.u, s.d, t, 5);
  ASSERT_FALSE(yok);
  EXPECT_EQ(yok.error(), dil::tp("is.sunucu-okunamadi", {"?"}));
  EXPECT_TRUE(s.cagrilar().empty());

  uzun_is::IsKaydi k;
  k.id = 5;
  k.baglanti = "HR";
  k.sql = "CREATE INDEX \"Ix\" ON emp(a) ONLINE";
  k.durum = uzun_is::IsDurumu::Kopuk;
  t.isler[5] = k;
  auto r = uzun_is::uzun_is_denetle(*s.u, s.d, t, 5);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(*r, dil::metin("is.sunucu-yok"));
  EXPECT_EQ(s.parametreler("onlineIndeksIzi").back(), (json{{"ad", "HR::dba"}, {"owner", nullptr}, {"indeks", "Ix"}}));
  EXPECT_EQ(kayit(t, 5).uyari, dil::tp("is.online-iz-olasi", {"Ix"}));
}

}  // namespace
