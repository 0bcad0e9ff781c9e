// The palette: the four-level score, the order of hits, the per-connection cache and the command.
#include "indeks/palet.h"

#include <set>

#include "yardim/indeks_yardim.h"

using namespace indeks_test;

namespace {

PaletOnbellek liste(const std::vector<std::tuple<std::string, std::string, std::string>>& v) {
  PaletOnbellek o;
  std::int64_t id = 1;
  for (const auto& [owner, ad, tip] : v) o.ekle({id++, owner, ad, tip, "VALID"});
  return o;
}

std::vector<std::string> adlar(const PaletOnbellek& o, const std::vector<palet::Isabet>& v) {
  std::vector<std::string> r;
  for (const auto& i : v) r.push_back(std::string(o.owner(i.sira)) + "." + std::string(o.ad(i.sira)));
  return r;
}

}  // namespace

TEST(PaletSkor, TheRankingTable) {
  struct D {
    std::string aranan, ad;
    std::optional<int> skor;
  };
  for (const auto& d : {
           D{"ORD", "ORDERS", 0},
           D{"ORD", "CUSTOMER_ORDER_API", 1},
           D{"ORD", "CUST_RECORD_DATA", 3},
           D{"CUS ORD", "CUSTOMER_ORDER_API", 2},
           D{"CUS ORD", "CUSTOMER_INFO", std::nullopt},
           D{"ord", "ORDERS", 0},                     // the input is upper-cased
           D{"ORD", "orders", std::nullopt},          // a quoted lower-case name is never found by letters
           D{"ORD CUS", "CUSTOMER_ORDER_API", 2},     // token order does not matter
           D{"API CUSTOMER", "CUSTOMER_ORDER_API", 2},  // the first part counts
           D{"A A", "ORDER_API", 2},                  // one part serves both tokens
           D{"A A", "BANANA", std::nullopt},
           D{"CUSTOMER ORDER", "CUSTOMERORDER", std::nullopt},  // more tokens: only score 2 exists
           D{"ORDER_API", "CUSTOMER_ORDER_API", 3},   // no part holds an underscore
           D{"ORDER_API", "ORDER_API_X", 0},
           D{"XYZ", "CUSTOMER_ORDER_API", std::nullopt},
           D{"  ord\t", "ORDERS", 0},
           D{"straße", "STRASSE_TAB", 0},             // full upper-casing
           D{"cus\u00a0ord", "CUSTOMER_ORDER_API", 2},
       }) {
    auto p = palet::parcala(d.aranan);
    EXPECT_EQ(palet::skor(d.ad, p), d.skor) << d.aranan << " / " << d.ad;
  }
  EXPECT_TRUE(palet::parcala(" \t ").empty());
  EXPECT_EQ(palet::parcala(" a  b "), (std::vector<std::string>{"A", "B"}));
}

TEST(PaletSirala, ScoreThenLengthThenBytesThenListOrder) {
  auto o = liste({{"HR", "CUST_RECORD_DATA", "TABLE"},
                  {"HR", "CUSTOMER_ORDER_API", "PACKAGE"},
                  {"B", "ORDERS", "PACKAGE"},
                  {"A", "ORDERS", "PACKAGE"},
                  {"HR", "ORDERS", "PACKAGE BODY"},
                  {"HR", "ORDER", "TABLE"},
                  {"HR", "ORDERZ", "TABLE"},
                  {"HR", "X_ORD", "VIEW"}});
  auto p = palet::parcala("ord");
  EXPECT_EQ(adlar(o, palet::sirala(o, p, std::nullopt)),
            (std::vector<std::string>{"HR.ORDER", "B.ORDERS", "A.ORDERS", "HR.ORDERS", "HR.ORDERZ", "HR.X_ORD",
                                      "HR.CUSTOMER_ORDER_API", "HR.CUST_RECORD_DATA"}));
  // Only that type; "PACKAGE BODY" is another type.
  EXPECT_EQ(adlar(o, palet::sirala(o, p, "PACKAGE")),
            (std::vector<std::string>{"B.ORDERS", "A.ORDERS", "HR.CUSTOMER_ORDER_API"}));
  EXPECT_EQ(palet::sirala(o, p, std::nullopt)[0].skor, 0);
}

TEST(PaletSirala, AtMostFiftyAndTheBestOnes) {
  PaletOnbellek o;
  for (int i = 0; i < 120; ++i) o.ekle({i, "HR", fmt::format("T_{:03}", 119 - i), "TABLE", "VALID"});
  o.ekle({500, "HR", "T", "TABLE", "VALID"});
  auto p = palet::parcala("t");
  auto v = palet::sirala(o, p, std::nullopt);
  ASSERT_EQ(v.size(), 50u);
  EXPECT_EQ(o.ad(v[0].sira), "T");
  EXPECT_EQ(o.ad(v[1].sira), "T_000");
  EXPECT_EQ(o.ad(v[49].sira), "T_048");
}

// A list long enough for the scan to be shared among threads answers as one pass over it would: every hit's
// position in order, and the best fifty by the ranking's order, with or without candidates to narrow.
TEST(PaletSirala, ASharedScanAnswersAsOnePass) {
  PaletOnbellek o;
  const char* parcalar[] = {"CUSTOMER", "ORDER", "CUST", "LINE", "API", "ORD", "C", "X", "ACCOUNT", "INV"};
  const int N = 300000;
  for (int i = 0; i < N; ++i) {
    unsigned x = static_cast<unsigned>(i) * 2654435761u;
    o.ekle({i, fmt::format("APP{}", x % 7),
            fmt::format("{}_{}_{}", parcalar[(x >> 3) % 10], parcalar[(x >> 7) % 10], x % 1000),
            i % 3 ? "TABLE" : "VIEW", "VALID"});
  }
  auto tek_gecis = [&](const std::vector<std::string>& p, std::optional<std::string> tip,
                       const std::vector<std::uint32_t>* adaylar) {
    std::vector<palet::Isabet> v;
    auto bak = [&](std::size_t i) {
      if (tip && o.tip(i) != *tip) return;
      if (auto s = palet::skor(o.ad(i), p)) v.push_back({i, *s});
    };
    if (adaylar)
      for (auto i : *adaylar) bak(i);
    else
      for (std::size_t i = 0; i < o.boyut(); ++i) bak(i);
    std::vector<std::uint32_t> sira;
    for (const auto& h : v) sira.push_back(static_cast<std::uint32_t>(h.sira));
    std::stable_sort(v.begin(), v.end(), [&](const palet::Isabet& a, const palet::Isabet& b) {
      if (a.skor != b.skor) return a.skor < b.skor;
      if (o.ad(a.sira).size() != o.ad(b.sira).size()) return o.ad(a.sira).size() < o.ad(b.sira).size();
      return o.ad(a.sira) < o.ad(b.sira);
    });
    if (v.size() > palet::EN_FAZLA) v.resize(palet::EN_FAZLA);
    return std::pair{v, sira};
  };
  auto siralar = [](const std::vector<palet::Isabet>& v) {
    std::vector<std::size_t> r;
    for (const auto& h : v) r.push_back(h.sira);
    return r;
  };
  std::vector<std::uint32_t> c_hepsi;
  ASSERT_EQ(palet::sirala(o, palet::parcala("c"), std::nullopt, palet::EN_FAZLA, nullptr, &c_hepsi).size(), 50u);
  ASSERT_GT(c_hepsi.size(), 1u << 17);
  struct Durum {
    const char* aranan;
    std::optional<std::string> tip;
    bool daralt;
  };
  for (const auto& d : std::vector<Durum>{{"c", {}, false}, {"ord", {}, false}, {"cus o", "VIEW", false},
                                          {"x_c", {}, false}, {"cust", {}, true}, {"ca", "TABLE", true}}) {
    SCOPED_TRACE(d.aranan);
    const auto p = palet::parcala(d.aranan);
    std::vector<std::uint32_t> hepsi;
    auto v = palet::sirala(o, p, d.tip, palet::EN_FAZLA, d.daralt ? &c_hepsi : nullptr, &hepsi);
    auto [beklenen, beklenen_sira] = tek_gecis(p, d.tip, d.daralt ? &c_hepsi : nullptr);
    EXPECT_EQ(siralar(v), siralar(beklenen));
    EXPECT_TRUE(hepsi == beklenen_sira);
    EXPECT_FALSE(v.empty());
  }
}

TEST(PaletAra, CacheIsLoadedOnceAndDroppedOnChange) {
  Ortam o;
  auto& p = o.u->durum<Palet>();
  auto& d = o.u->durum<Indeks>();

  auto r = palet::palet_ara(*o.u, p, d, "Prod", "ord", std::nullopt);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "indeks-yok");
  EXPECT_TRUE(p.baglantilar.empty());

  auto db = indeks::ac(o.dosya("Prod"));
  auto idler = objeler_yaz(**db, {{"HR", "CUSTOMER_ORDER_API", "PACKAGE"}, {"HR", "ORDERS", "TABLE"}});
  (*db)->exec("UPDATE objects SET status = 'INVALID' WHERE name = 'ORDERS'");

  // An empty search primes the cache.
  r = palet::palet_ara(*o.u, p, d, " Prod ", "  ", std::nullopt);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(*r, json::array());
  ASSERT_TRUE(p.baglantilar.contains("Prod"));
  auto log = o.log_satirlari("palet_onbellek");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("| kayit=2 baglanti=Prod"), std::string::npos) << log[0];

  auto k = o.komut("palet_ara", {{"baglanti", "Prod"}, {"aranan", "ord"}});
  ASSERT_TRUE(k.basarili) << k.metin;
  EXPECT_EQ(json::parse(k.metin),
            json::parse(fmt::format(R"([{{"id":{},"owner":"HR","tip":"TABLE","ad":"ORDERS","durum":"INVALID","skor":0}},
                                        {{"id":{},"owner":"HR","tip":"PACKAGE","ad":"CUSTOMER_ORDER_API","durum":"VALID","skor":1}}])",
                                    idler[1], idler[0])));

  // The copy answers until it is dropped; then the next search loads again.
  objeler_yaz(**db, {{"HR", "ORD", "VIEW"}});
  k = o.komut("palet_ara", {{"baglanti", "Prod"}, {"aranan", "ord"}, {"tip", nullptr}});
  EXPECT_EQ(json::parse(k.metin).size(), 2u);
  palet::dusur(p, "Prod");
  k = o.komut("palet_ara", {{"baglanti", "Prod"}, {"aranan", "ord"}, {"tip", "VIEW"}});
  ASSERT_TRUE(k.basarili) << k.metin;
  ASSERT_EQ(json::parse(k.metin).size(), 1u);
  EXPECT_EQ(json::parse(k.metin)[0]["ad"], "ORD");
  EXPECT_EQ(o.log_satirlari("palet_onbellek").size(), 2u);

  // The default index is a key of its own.
  k = o.komut("palet_ara", {{"aranan", "ord"}});
  EXPECT_FALSE(k.basarili);
  EXPECT_EQ(k.metin, "indeks-yok");
}

TEST(PaletAra, ASearchKeepsTheListItHoldsWhenItIsDropped) {
  Ortam o;
  auto& p = o.u->durum<Palet>();
  auto& d = o.u->durum<Indeks>();
  auto db = indeks::ac(o.dosya(""));
  objeler_yaz(**db, {{"HR", "ORDERS", "TABLE"}});
  auto l = palet::onbellek(*o.u, p, d, std::nullopt);
  ASSERT_TRUE(l);
  palet::dusur(p, "");
  EXPECT_EQ((*l)->boyut(), 1u);  // still whole for the search that holds it
  EXPECT_FALSE(p.baglantilar.contains(""));
}

// The loaded list answers at once; a copy with the prefilter takes its place in the background, holding the same
// rows and giving the same answers.
TEST(PaletAra, APrefilteredCopyTakesTheLoadedListsPlace) {
  Ortam o;
  auto& p = o.u->durum<Palet>();
  auto& d = o.u->durum<Indeks>();
  auto db = indeks::ac(o.dosya(""));
  objeler_yaz(**db, {{"HR", "CUSTOMER_ORDER_API", "PACKAGE"}, {"HR", "ORDERS", "TABLE"}, {"SALES", "ORD", "VIEW"}});
  auto once = palet::palet_ara(*o.u, p, d, std::nullopt, "ord", std::nullopt);
  ASSERT_TRUE(once) << once.error();
  auto elemeli = [&]() -> std::shared_ptr<const PaletOnbellek> {
    std::lock_guard l(p.kilit);
    auto it = p.baglantilar.find("");
    return it != p.baglantilar.end() && it->second->on_eleme_var() ? it->second : nullptr;
  };
  const auto sinir = std::chrono::steady_clock::now() + 10s;
  while (!elemeli() && std::chrono::steady_clock::now() < sinir) std::this_thread::yield();
  auto l = elemeli();
  ASSERT_TRUE(l);
  EXPECT_EQ(l->boyut(), 3u);
  EXPECT_EQ(o.log_satirlari("palet_onbellek").size(), 1u);
  {
    std::lock_guard k(p.kilit);
    p.onceki.clear();  // so that the copy's prefilter answers, not the answer kept
  }
  auto sonra = palet::palet_ara(*o.u, p, d, std::nullopt, "ord", std::nullopt);
  ASSERT_TRUE(sonra) << sonra.error();
  EXPECT_EQ(*sonra, *once);
  EXPECT_EQ(o.log_satirlari("palet_onbellek").size(), 1u);
}

TEST(PaletDaralt, WhichTextsOnlyNarrow) {
  struct D {
    const char *eski, *yeni;
    bool daraltir;
  };
  for (const auto& d : {D{"c", "cu", true}, D{"cus", "cus", true}, D{"cus", "cus o", true}, D{"cus o", "cus or", true},
                        D{"cus ord", "cus", false}, D{"cus", "cas", false}, D{"cus o", "cusx o", false},
                        D{"a_b", "a_b c", true}, D{"", "c", false}, D{"cus", " cus ", true}}) {
    EXPECT_EQ(palet::daraltir(palet::parcala(d.eski), palet::parcala(d.yeni)), d.daraltir) << d.eski << " → " << d.yeni;
  }
}

// Typing on scores only the last hits; every answer is the one a full scan of the list gives, whatever was typed
// before (a longer text, a shorter one, another type, a dropped list).
TEST(PaletDaralt, EveryKeystrokeAnswersAsAFullScan) {
  Ortam o;
  auto& p = o.u->durum<Palet>();
  auto& d = o.u->durum<Indeks>();
  auto db = indeks::ac(o.dosya("Prod"));
  std::vector<Obje> v;
  const char* parcalar[] = {"CUSTOMER", "ORDER", "CUST", "LINE", "API", "ORD", "C", "X"};
  const char* tipler[] = {"TABLE", "PACKAGE", "VIEW"};
  for (int i = 0; i < 600; ++i)
    v.push_back({"HR", fmt::format("{}_{}_{}", parcalar[i % 8], parcalar[(i / 8) % 8], i), tipler[i % 3]});
  objeler_yaz(**db, v);

  struct Adim {
    const char* aranan;
    std::optional<std::string> tip;
  };
  const std::vector<Adim> adimlar = {{"c", {}},     {"cu", {}},     {"cus", {}},        {"cus o", {}},
                                     {"cus or", {}}, {"cus", {}},    {"cust", "TABLE"},  {"cust_", "TABLE"},
                                     {"cust_l", {}}, {"x", {}},      {"x_c", {}},        {"x c", {}}};
  for (std::size_t i = 0; i < adimlar.size(); ++i) {
    if (i == 9) palet::dusur(p, "Prod");
    const auto& a = adimlar[i];
    auto r = palet::palet_ara(*o.u, p, d, "Prod", a.aranan, a.tip);
    ASSERT_TRUE(r) << r.error();
    auto liste = palet::onbellek(*o.u, p, d, "Prod");
    json tam = json::array();
    for (const auto& h : palet::sirala(**liste, palet::parcala(a.aranan), a.tip))
      tam.push_back((*liste)->ad(h.sira));
    json bulunan = json::array();
    for (const auto& h : *r) bulunan.push_back(h["ad"]);
    EXPECT_EQ(bulunan, tam) << a.aranan;
    EXPECT_FALSE(tam.empty()) << a.aranan;
  }
}

TEST(PaletDaralt, WhichTextsAreCoveredByAnEarlierOne) {
  struct D {
    const char *eski, *yeni;
    bool kapsar;
  };
  for (const auto& d : {D{"c", "cu", true}, D{"cus", "cus o", true}, D{"cus o", "cusx o", true},
                        D{"cus", "cxus", true}, D{"cuo", "cxorap", false}, D{"or", "xorap", true},
                        D{"cus", "o cus", true}, D{"o cus", "cus or", true}, D{"cus ord", "cus", false},
                        D{"cus o", "cuso", false}, D{"cus", "cas", false}, D{"ord cus", "cus", false},
                        D{"a_b", "xa_yb", true}, D{"", "c", false}, D{"c", "", false}}) {
    EXPECT_EQ(palet::kapsar(palet::parcala(d.eski), palet::parcala(d.yeni)), d.kapsar) << d.eski << " → " << d.yeni;
  }
}

// Texts taken back, changed in the middle, reordered and typed on, over lists that share hits: every answer is
// the full scan's, whichever earlier search's hits it scored.
TEST(PaletDaralt, TextsChangedInTheMiddleAnswerAsAFullScan) {
  Ortam o;
  auto& p = o.u->durum<Palet>();
  auto& d = o.u->durum<Indeks>();
  auto db = indeks::ac(o.dosya("Prod"));
  std::vector<Obje> v;
  const char* parcalar[] = {"CUSTOMER", "ORDER", "CXORAP", "LINE", "API", "ORD", "C", "X_ORAP", "OCUS"};
  const char* tipler[] = {"TABLE", "PACKAGE", "VIEW"};
  for (int i = 0; i < 810; ++i)
    v.push_back({"HR", fmt::format("{}_{}_{}", parcalar[i % 9], parcalar[(i / 9) % 9], i), tipler[i % 3]});
  objeler_yaz(**db, v);
  const std::vector<std::string> metinler = {"c",    "cu",     "cu c",   "cuo",    "cuorap", "cxorap", "xorap", "or",  "o",  "ord",
                                             "ordr", "ord cus", "cus ord", "cus o", "o cus", "cus", "cxus", "c ap",
                                             "ap",   "xorap",  "x_o",    "x_",     "ocus", "c"};
  for (const auto& m : metinler) {
    auto r = palet::palet_ara(*o.u, p, d, "Prod", m, std::nullopt);
    ASSERT_TRUE(r) << r.error();
    auto liste = palet::onbellek(*o.u, p, d, "Prod");
    json tam = json::array();
    for (const auto& h : palet::sirala(**liste, palet::parcala(m), std::nullopt))
      tam.push_back({(*liste)->ad(h.sira), h.skor});
    json bulunan = json::array();
    for (const auto& h : *r) bulunan.push_back({h["ad"], h["skor"]});
    EXPECT_EQ(bulunan, tam) << m;
  }
}

// A newer search stops the one still waiting or scanning: that one answers the cancel text, the newer the rows.
TEST(PaletAra, ANewerSearchStopsTheOlder) {
  Ortam o;
  auto& p = o.u->durum<Palet>();
  auto& d = o.u->durum<Indeks>();
  auto db = indeks::ac(o.dosya(""));
  objeler_yaz(**db, {{"HR", "ORDERS", "TABLE"}, {"HR", "ORDER_LINES", "TABLE"}});
  std::optional<Sonuc<json>> eski;
  std::thread t;
  {
    std::unique_lock kilit(p.kilit);  // the older search waits for the list
    t = std::thread([&] { eski = palet::palet_ara(*o.u, p, d, std::nullopt, "ord", std::nullopt); });
    while (p.nesil.load() == 0) std::this_thread::yield();
    ++p.nesil;  // what a newer keystroke does first
  }
  t.join();
  ASSERT_TRUE(eski.has_value());
  ASSERT_FALSE(eski->has_value());
  EXPECT_EQ(eski->error(), palet::IPTAL);
  auto yeni = palet::palet_ara(*o.u, p, d, std::nullopt, "ord", std::nullopt);
  ASSERT_TRUE(yeni) << yeni.error();
  EXPECT_EQ(yeni->size(), 2u);
  // A scan told to stop gives nothing, whatever it had found.
  PaletOnbellek l;
  for (int i = 0; i < 100000; ++i) l.ekle({i, "HR", fmt::format("ORD_{}", i), "TABLE", "VALID"});
  int sorulan = 0;
  auto r = palet::sirala_durdurulur(l, palet::parcala("ord"), std::nullopt, 50, nullptr, nullptr,
                                    [&] { return ++sorulan > 1; });
  EXPECT_FALSE(r.has_value());
  EXPECT_GE(sorulan, 2);
}

// Owners, types and statuses are kept once; the type filter finds rows by them, an unknown type finds none.
TEST(PaletAra, SharedTextsAndTheTypeFilter) {
  PaletOnbellek l = liste({{"HR", "ORDERS", "TABLE"}, {"SALES", "ORDERS", "VIEW"}, {"HR", "ORD_API", "PACKAGE"}});
  EXPECT_EQ(l.metinler.size(), 6u);  // HR, TABLE, VALID, SALES, VIEW, PACKAGE
  EXPECT_EQ(l.owner(1), "SALES");
  EXPECT_EQ(l.tip(2), "PACKAGE");
  EXPECT_EQ(l.durum(0), "VALID");
  EXPECT_EQ(adlar(l, palet::sirala(l, palet::parcala("ord"), "VIEW")), std::vector<std::string>{"SALES.ORDERS"});
  EXPECT_TRUE(palet::sirala(l, palet::parcala("ord"), "TRIGGER").empty());
}

// The prefilter's answer is the full scan's for texts where a key or a stop could go wrong: keys of one or two
// bytes, three-byte keys that share their six bits (UTF-8 beside ASCII), tokens holding '_', '$' or '#',
// empty parts, lower-case names, names as short as the token, texts longer than any name, equal names of several
// owners (their list order), types, and lists cut to one or to more hits than there are.
TEST(PaletOnEleme, AnswersAsTheFullScanOverTheListAsLoaded) {
  const char* parcalar[] = {"CUSTOMER", "ORDER", "CUST", "C", "X", "OR", "ORD$", "A#B", "ŞEHİR", "ÁQ",
                            "CAQ",      "",      "LINE", "API",  "E^E"};
  const char* tipler[] = {"TABLE", "PACKAGE", "VIEW"};
  std::vector<std::tuple<std::int64_t, std::string, std::string, std::string>> satirlar;
  std::int64_t id = 1;
  for (int i = 0; i < 3000; ++i) {
    unsigned x = static_cast<unsigned>(i) * 2654435761u;
    std::string ad = fmt::format("{}_{}", parcalar[(x >> 3) % 15], parcalar[(x >> 9) % 15]);
    if (x % 5 == 0) ad += fmt::format("_{}", i % 97);
    satirlar.emplace_back(id++, fmt::format("APP{}", x % 4), ad, tipler[(x >> 13) % 3]);
  }
  for (const char* ad : {"C", "CU", "ORDERS", "orders", "_", "__C", "C_", "CUSTOMER__ORDER", "ŞEHİR_ORDER",
                         "A#B$C", "ORDER_API", "ORDER_API", "ORDER_API", "X", "CUSTOMER_ORDER_LINE_API_LONGEST_ONE"}) {
    const std::int64_t no = id++;
    satirlar.emplace_back(no, fmt::format("OWN{}", no % 3), ad, "TABLE");
  }

  PaletOnbellek yuklenen, elemeli;
  for (const auto& [i, owner, ad, tip] : satirlar) {
    yuklenen.ekle({i, owner, ad, tip, "VALID"});
    elemeli.ekle({i, owner, ad, tip, "VALID"});
  }
  elemeli.on_eleme_kur();
  ASSERT_TRUE(elemeli.on_eleme_var());
  ASSERT_FALSE(yuklenen.on_eleme_var());

  auto idler = [](const PaletOnbellek& o, const std::vector<palet::Isabet>& v) {
    std::vector<std::pair<std::int64_t, int>> r;
    for (const auto& h : v) r.emplace_back(o.satirlar[h.sira].id, h.skor);
    return r;
  };
  const std::string uzun(300, 'C');
  for (const std::string& aranan : std::vector<std::string>{"c", "x", "o", "cu", "cus", "customer", "cust_o", "order_api", "ord$", "ord$ c", "a#b", "#", "$", "_", "__c",
        "c_", "şehir", "şehir ord", "ŞEH", "şe", "e^e", "áq", "caq", "á", "orders", "ord cus", "or or", "c c c",
        "cuorapi", "cxorap", "line api", "api line", "customer_order_line_api_longest_one", "customer_order_line_api_longest_one_",
        "customerorder", uzun, "cus " + uzun, "zzz", "q"}) {
    const auto p = palet::parcala(aranan);
    for (std::optional<std::string> tip : {std::optional<std::string>(), std::optional<std::string>("VIEW"),
                                          std::optional<std::string>("TRIGGER")}) {
      for (std::size_t en_fazla : {std::size_t{1}, palet::EN_FAZLA, std::size_t{100000}}) {
        SCOPED_TRACE(fmt::format("'{}' tip={} en_fazla={}", aranan, tip.value_or("-"), en_fazla));
        std::vector<std::uint32_t> tum_sira;
        auto beklenen = palet::sirala(yuklenen, p, tip, en_fazla, nullptr, &tum_sira);
        std::optional<std::vector<std::uint32_t>> hepsi;
        auto v = palet::on_elemeli_sirala(elemeli, p, tip, en_fazla, &hepsi, [] { return false; });
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(idler(elemeli, *v), idler(yuklenen, beklenen));
        // Every hit, when the search says it saw them all; it must when there are fewer than asked for.
        if (tum_sira.size() < en_fazla) {
          EXPECT_TRUE(hepsi.has_value());
        }
        if (hepsi) {
          std::set<std::int64_t> a, b;
          for (auto i : *hepsi) a.insert(elemeli.satirlar[i].id);
          for (auto i : tum_sira) b.insert(yuklenen.satirlar[i].id);
          EXPECT_EQ(a, b);
          EXPECT_TRUE(std::is_sorted(hepsi->begin(), hepsi->end()));
        }
      }
    }
  }
  // A prefiltered search told to stop gives nothing either.
  int sorulan = 0;
  PaletOnbellek buyuk;
  for (int i = 0; i < 100000; ++i) buyuk.ekle({i, "HR", fmt::format("X{}", i), "TABLE", "VALID"});
  buyuk.on_eleme_kur();
  EXPECT_FALSE(palet::on_elemeli_sirala(buyuk, palet::parcala("xq"), std::nullopt, 50, nullptr,
                                        [&] { return ++sorulan > 1; })
                   .has_value());
}
