// The debugger's records, readers and shared helpers; a paused run's stack, values, assignment, output, state,
// breakpoints, stopping and the capability check, through the router and the fake sidecar's scripted debugger.
#include "debugger/debug.h"

#include <atomic>
#include <condition_variable>
#include <regex>
#include <spawn.h>
#include <sys/wait.h>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <thread>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "komut/komut_yonlendirici.h"
#include "oracle/oturumlar.h"
#include "oracle/sidecar.h"
#include "ortak/dosya_yaz.h"
#include "ortak/veri_dizini.h"
#include "yardim/bagli_yardim.h"
#include "yardim/surucu_hatalari.h"

namespace {

using namespace oturum_yardim;
using ::testing::HasSubstr;
using V = std::vector<std::string>;
using ojson = nlohmann::ordered_json;

// A connected HR, and the program's router with the sidecar and the debugger's state on the in-process back end.
struct DebugSahne {
  // Declared first, so it is built before the other members and destroyed after them. The
  // destructor's body runs before any member goes, so the sidecar is shut while everything it was
  // opened with still exists.
  Bagli b;
  std::shared_ptr<sidecar::SidecarDurum> sd = std::make_shared<sidecar::SidecarDurum>();
  std::shared_ptr<debug::DebugDurum> dd = std::make_shared<debug::DebugDurum>();
  // Does not own the back end: ownership moves into insa, and this pointer is kept so that the
  // tests can send commands, pump the loop and read the events.
  kabuk::sahte::SahteArka* arka = nullptr;
  std::unique_ptr<kabuk::Uygulama> u;

  // `veri_koku`: a data folder shared with another process, in place of the scene's own.
  explicit DebugSahne(const json& senaryo = json::object(), const std::filesystem::path& veri_koku = {}) : b(senaryo) {
    if (!veri_koku.empty()) test_yardim::veri_kokunu_ayarla(veri_koku);
    auto arka_sahip = std::make_unique<kabuk::sahte::SahteArka>();
    // Has to be taken before the std::move into insa below, after which arka_sahip is empty.
    arka = arka_sahip.get();
    kabuk::Kurucu k;
    k.komutlar(komut::yonlendirici(komut::program_govdeleri()));
    // Both state objects are handed over as shared pointers and kept by the scene too. A test can
    // therefore prepare or inspect the very records that the command handlers work on.
    k.yonet(sd);
    k.yonet(dd);
    kabuk::Yapilandirma y;
    y.urun_adi = "Tallowbracken";
    y.kimlik = test_yardim::KIMLIK;
    u = k.insa(std::move(y), std::move(arka_sahip), {"tallowbracken"});
    if (!u->pencere_olustur({.etiket = "main"}).has_value()) throw std::runtime_error("no window");
  }
  ~DebugSahne() { sidecar::kapat(*sd); }

  kabuk::Yanit gonder(const char* ad, const json& arg) {
    auto f = arka->komut_gonder("main", ad, arg.dump());
    // The loop is pumped by the waiting thread itself, so work that a command hands back to it can
    // run while the command is out. The bound is 10000 rounds of 2 ms, about 20 seconds.
    for (int i = 0; i < 10000 && f.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready; ++i)
      arka->pompala();
    return f.get();
  }
  // A refused command fails the test without ending it, and the caller gets null JSON. The
  // comparison that follows then fails as well, and the message already printed names the command
  // and its error text.
  json tamam(const char* ad, const json& arg) {
    auto y = gonder(ad, arg);
    EXPECT_TRUE(y.basarili) << ad << ": " << y.metin;
    return y.basarili ? json::parse(y.metin) : json();
  }

  // A run of the connection paused in the debugger, as a start leaves it.
  std::shared_ptr<debug::DebugOturumu> durmus_kosu(const std::string& baglanti, debug::Durum d = debug::Durdu{}) {
    // No start command runs here and nothing goes to the sidecar: the object gets its two session
    // names and its state, and is filed under the connection. The returned pointer is shared with
    // the registry, so a test can still read the run's final state after a command has removed the
    // entry.
    auto o = std::make_shared<debug::DebugOturumu>(debug::debug_adi(baglanti), debug::hedef_adi(baglanti),
                                                   debug::rpc_kur(*u));
    o->durum_yaz(std::move(d));
    debug::kaydet(*dd, baglanti, o);
    return o;
  }

  // The parameters of the plsql calls in the order they were received. Tests take back() as the
  // latest call, and compare sizes before and after to prove that nothing was sent.
  std::vector<json> plsqller() const { return b.s.parametreler("plsql"); }
};

// The scripted debugger: stopped in HR.PKG line 12, called from the debugged block's line 3.
json durakli_senaryo(json ek = json::object()) {
  // The values cover three outcomes: X reads normally, O'NEIL needs its quote doubled in SQL, and
  // BOZUK answers code -1 with an error text in place of a value. A name not listed here is
  // answered with code 3. The frame without owner and name is the anonymous block.
  json d = {{"duraklar",
             {{{"owner", "HR"},
               {"ad", "PKG"},
               {"ns", 2},
               {"satir", 12},
               {"derinlik", 2},
               {"sebep", 9},
               {"yigin", {{"HR", "PKG", 12}, {nullptr, nullptr, 3}}},
               {"degerler", {{"X", "3"}, {"O'NEIL", "'ok'"}, {"BOZUK", {{"kod", -1}, {"deger", "ORA-06502"}}}}}}}}};
  // The merge is shallow: a key in `ek` replaces the whole value of that name. Passing `atamaKodu`
  // adds to the scenario, while passing `duraklar` would replace the stop above altogether.
  d.update(ek);
  return json{{"debug", d}};
}

}  // namespace

// First in the file: when the binary runs as a whole, this is the process's first traced line.
TEST(DebugIz, BosDegerleAcikYoklugundaSessiz) {
  ::unsetenv("TALBR_DEBUG_IZ");
  // Each capture has to be closed by GetCapturedStderr before the next one begins, so the silent
  // case and the tracing case are captured separately.
  testing::internal::CaptureStderr();
  debug::iz("görünmez");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  ::setenv("TALBR_DEBUG_IZ", "", 1);
  // The variable now exists with an empty value, and that is enough to switch tracing on: its
  // presence counts, not its content.
  testing::internal::CaptureStderr();
  debug::iz("ilk satır");
  debug::iz("ikinci");
  const std::string cikti = testing::internal::GetCapturedStderr();
  ::unsetenv("TALBR_DEBUG_IZ");
  // Times are relative to the first traced line, which therefore reads exactly +0ms. The second
  // line may carry any number, so only its shape is checked by the pattern below.
  EXPECT_THAT(cikti, testing::StartsWith("[debug +0ms] ilk satır\n"));
  EXPECT_TRUE(std::regex_match(cikti, std::regex("\\[debug \\+0ms\\] ilk satır\n\\[debug \\+[0-9]+ms\\] ikinci\n")))
      << cikti;
}

// Each table row is one input with its expected outcome: an empty `hata` means the reader accepts
// it, anything else must occur in the error text. The accepted rows used again after each loop are
// picked by index, so inserting a row above them means changing those indexes.
TEST(DebugKayitlari, OkuyucularVarsayilanlarVeHatalar) {
  struct Durum {
    const char* ad;
    std::string metin;   // the record as JSON text
    std::string hata;    // empty: accepted
  };
  // A breakpoint comes as an object or as a positional array. Owner, name, type and line are
  // required; condition, enabled flag and number may be left off the end, so arrays of four to
  // seven are valid. Wrong types are refused, never converted: the text "12" is no line, and null
  // is no condition.
  const Durum breakpointler[] = {
      {"object, defaults", R"({"owner":"hr","ad":"Pkg","tip":"package body","satir":12,"x":[1]})", ""},
      {"array of four", R"(["hr","Pkg","package body",12])", ""},
      {"array of seven", R"(["hr","Pkg","package body",12,"x > 5",false,7])", ""},
      {"missing line", R"({"owner":"hr","ad":"Pkg","tip":"package body"})", "missing field `satir`"},
      {"array of three", R"(["hr","Pkg","package body"])", "invalid length 3, expected struct Breakpoint with 7 elements"},
      {"array of eight", R"(["hr","Pkg","b",1,"",true,null,0])", "invalid length 8, expected fewer elements in array"},
      {"null condition", R"({"owner":"hr","ad":"Pkg","tip":"b","satir":1,"kosul":null})", "invalid type: null"},
      {"text line", R"({"owner":"hr","ad":"Pkg","tip":"b","satir":"12"})", "invalid type: string"},
      {"fractional no", R"({"owner":"hr","ad":"Pkg","tip":"b","satir":1,"no":1.5})", "invalid type: floating point"},
  };
  for (const auto& d : breakpointler) {
    auto r = debug::breakpoint_oku(json::parse(d.metin));
    if (d.hata.empty()) {
      ASSERT_TRUE(r) << d.ad << ": " << r.error();
    } else {
      ASSERT_FALSE(r) << d.ad;
      EXPECT_THAT(r.error(), HasSubstr(d.hata)) << d.ad;
    }
  }
  // The first row shows the defaults: empty condition, enabled, no number. The owner, name and
  // type come back in the case they were given, so folding to upper case is left to the code that
  // builds SQL, and the unknown key `x` is dropped.
  auto bp = debug::breakpoint_oku(json::parse(breakpointler[0].metin));
  EXPECT_EQ(debug::breakpoint_json(*bp).dump(),
            R"({"owner":"hr","ad":"Pkg","tip":"package body","satir":12,"kosul":"","etkin":true,"no":null})");
  auto yedi = debug::breakpoint_oku(json::parse(breakpointler[2].metin));
  EXPECT_EQ(yedi->kosul, "x > 5");
  EXPECT_FALSE(yedi->etkin);
  EXPECT_EQ(yedi->no, 7);

  // In the array form only the block is required. The row of six shows the order: block,
  // breakpoints, first-line flag, wait in seconds, then the approved unit keys. Bind values come
  // last, as an object whose values may be texts or numbers.
  const Durum istekler[] = {
      {"object", R"({"blok":"BEGIN p; END;","ilkSatirdaDur":true,"zamanAsimiSn":null,"breakpoints":[["hr","P","PROCEDURE",3]]})", ""},
      {"array of one", R"(["BEGIN NULL; END;"])", ""},
      {"array of six", R"(["b",[],false,45,["HR.P.PROCEDURE"],[]])", ""},
      {"array of seven", R"(["b",[],false,45,[],[],{"p_id":1,"P_AD":"x"}])", ""},
      {"array of eight", R"(["b",[],false,45,[],[],{},1])", "invalid length 8, expected fewer elements in array"},
      {"bind neither text nor number", R"({"blok":"b","bindler":{"x":[1]}})", "bind `x` must be a text or a number"},
      {"missing block", R"({"breakpoints":[]})", "missing field `blok`"},
      {"duplicate key", R"({"blok":"a","ilkSatirdaDur":true,"ilkSatirdaDur":false})", "duplicate field `ilkSatirdaDur`"},
      {"bad breakpoint", R"({"blok":"a","breakpoints":[{"owner":"HR"}]})", "missing field `ad`"},
      {"flag as text", R"({"blok":"a","ilkSatirdaDur":"evet"})", "invalid type: string"},
  };
  for (const auto& d : istekler) {
    // The request goes in as raw text, not as a parsed object. Parsing first would keep just one
    // of the two `ilkSatirdaDur` keys, and the duplicate could no longer be reported.
    auto r = debug::baslat_istegi_coz(d.metin);
    if (d.hata.empty()) {
      ASSERT_TRUE(r) << d.ad << ": " << r.error();
    } else {
      ASSERT_FALSE(r) << d.ad;
      EXPECT_THAT(r.error(), HasSubstr(d.hata)) << d.ad;
    }
  }
  // An explicit null for the wait counts as no value at all, and the breakpoint inside the object
  // is accepted in its array form: the reader for single breakpoints applies here too.
  auto ist = debug::baslat_istegi_coz(istekler[0].metin);
  EXPECT_TRUE(ist->ilk_satirda_dur);
  EXPECT_FALSE(ist->zaman_asimi_sn);
  ASSERT_EQ(ist->breakpoints.size(), 1u);
  EXPECT_EQ(ist->breakpoints[0].satir, 3);
  auto alti = debug::baslat_istegi_coz(istekler[2].metin);
  EXPECT_EQ(alti->zaman_asimi_sn, 45);
  EXPECT_EQ(alti->derleme_onayi, V{"HR.P.PROCEDURE"});

  // The first five fields are required in both forms, because compiling a unit back needs its
  // earlier debug flag and optimize level. The sixth, `baskaSema`, may be missing and then reads
  // as false.
  const Durum birimler[] = {
      {"object", R"({"owner":"HR","ad":"P","tip":"PROCEDURE","plsqlDebug":false,"opt":2})", ""},
      {"array of five", R"(["HR","P","PROCEDURE",true,1])", ""},
      {"array of four", R"(["HR","P","PROCEDURE",true])", "invalid length 4"},
      {"array of seven", R"(["HR","P","PROCEDURE",true,1,false,0])", "invalid length 7"},
      {"missing opt", R"({"owner":"HR","ad":"P","tip":"PROCEDURE","plsqlDebug":false})", "missing field `opt`"},
  };
  for (const auto& d : birimler) {
    auto r = debug::derleme_birimi_oku(json::parse(d.metin));
    if (d.hata.empty()) {
      ASSERT_TRUE(r) << d.ad << ": " << r.error();
    } else {
      ASSERT_FALSE(r) << d.ad;
      EXPECT_THAT(r.error(), HasSubstr(d.hata)) << d.ad;
    }
  }
  auto birim = debug::derleme_birimi_oku(json::parse(birimler[0].metin));
  EXPECT_EQ(debug::derleme_birimi_json(*birim).dump(),
            R"({"owner":"HR","ad":"P","tip":"PROCEDURE","plsqlDebug":false,"opt":2,"baskaSema":false})");
  // Owner, name and type joined by dots. This is the key that a start request lists in
  // `derlemeOnayi` and `derlemeRed`, so its form is part of the contract with the front end.
  EXPECT_EQ(debug::birim_anahtari(*birim), "HR.P.PROCEDURE");
}

TEST(DebugKayitlari, BeklemeTaniticiSayiVeSebepler) {
  // The wait is held between 5 and 60 seconds: 0 and -3 become 5, 600 becomes 60, and a missing
  // value gives 60. The bounds themselves pass unchanged.
  const std::pair<std::optional<std::int64_t>, std::int64_t> beklemeler[] = {
      {0, 5}, {-3, 5}, {std::nullopt, 60}, {45, 45}, {600, 60}, {5, 5}, {60, 60}};
  for (auto [girdi, beklenen] : beklemeler)
    EXPECT_EQ(debug::bekleme_saniyesi(girdi), beklenen) << (girdi ? std::to_string(*girdi) : "null");
  // The limit is applied when the run's input is built from the request, so the request itself may
  // still carry 600.
  debug::BaslatIstegi ist;
  ist.zaman_asimi_sn = 600;
  EXPECT_EQ(debug::girdi_kur(ist).bekleme_sn, 60);

  // The name is enclosed in double quotes and keeps its case. A single quote needs no treatment
  // inside a quoted identifier; it is doubled later, when the statement is placed in a text
  // literal.
  EXPECT_EQ(debug::tanitici("Emp"), "\"Emp\"");
  EXPECT_EQ(debug::tanitici("O'NEIL"), "\"O'NEIL\"");
  // The last name is built with an explicit length, since a plain literal would end at its NUL
  // character and test just "A". An empty name, a double quote and a NUL are all refused, and the
  // error repeats the name in full.
  for (std::string kotu : {std::string(), std::string("A\"B"), std::string("A\0B", 3)}) {
    auto r = debug::tanitici(kotu);
    ASSERT_FALSE(r) << kotu;
    EXPECT_EQ(r.error(), "geçersiz ad: " + kotu);
  }

  // Numbers may arrive as JSON integers or as text. Anything that is not a whole number within 64
  // signed bits reads as 0 instead of failing: 4.5, a lone sign, a leading space, true, null and
  // 9223372036854775808, one above the maximum. The minimum, -9223372036854775808, still fits and
  // is kept.
  const json n = {{"arti", "+42"},    {"kesir", "4.5"},  {"eksi", "-"},     {"arti_eksi", "+-1"},
                  {"tam", 7},         {"gercel", 4.5},   {"bos", nullptr},  {"dogru", true},
                  {"buyuk", 18446744073709551615ULL},    {"en_kucuk", "-9223372036854775808"},
                  {"tasma", "9223372036854775808"},      {"negatif", -12}, {"bosluklu", " 1"}};
  const std::pair<const char*, std::int64_t> sayilar[] = {
      {"arti", 42},  {"kesir", 0}, {"eksi", 0},     {"arti_eksi", 0}, {"tam", 7},
      {"gercel", 0}, {"bos", 0},   {"dogru", 0},    {"buyuk", 0},     {"en_kucuk", INT64_MIN},
      {"tasma", 0},  {"negatif", -12}, {"bosluklu", 0}, {"yok", 0}};
  for (auto [a, beklenen] : sayilar) EXPECT_EQ(debug::sayi(n, a), beklenen) << a;
  // A null in place of the whole object also reads as 0, so a caller need not check the answer's
  // shape first.
  EXPECT_EQ(debug::sayi(json(nullptr), "r"), 0);

  // Codes without a name, here 4, 12, 26 and -1, give "?" and no error, so an unexpected reason
  // can still be shown to the user.
  const std::pair<std::int64_t, const char*> sebepler[] = {
      {0, "none"},    {2, "interpreter_starting"}, {3, "breakpoint"}, {4, "?"},  {9, "line"}, {11, "interpreter_exiting"},
      {15, "exit"},   {17, "timeout"},             {21, "abort"},     {25, "knl_exit"},       {26, "?"},
      {-1, "?"},      {12, "?"}};
  for (auto [s, ad] : sebepler) EXPECT_EQ(debug::sebep_adi(s), ad) << s;

  // The row mixes what a real answer may hold: a line as text, a null owner and breakpoint number
  // 0. The text is read as 12, the null becomes an empty owner, and 0 means that no breakpoint was
  // hit, which goes out as null.
  auto k = debug::konum_cikar(json{{"r", 0}, {"satir", "12"}, {"prog", "PKG"}, {"owner", nullptr}, {"ns", 2},
                                   {"derinlik", 2}, {"sebep", 3}, {"bp", 0}});
  EXPECT_EQ(debug::durum_json(debug::Durdu{k}).dump(),
            R"({"durum":"Durdu","konum":{"owner":"","ad":"PKG","namespace":2,"satir":12,"derinlik":2,"sebep":3,)"
            R"("sebepAdi":"breakpoint","breakpoint":null,"gecenMs":0}})");
  EXPECT_EQ(debug::konum_cikar(json{{"bp", 4}}).breakpoint, 4);
  EXPECT_EQ(debug::durum_json(debug::Bitti{std::nullopt, 17}).dump(), R"({"durum":"Bitti","hata":null,"sureMs":17})");
  EXPECT_EQ(debug::durum_json(debug::Kosuyor{}).dump(), R"({"durum":"Kosuyor"})");

  // The type is compared without regard to case but is not trimmed: "trigger" gives 3, while "
  // TRIGGER" with its leading space falls to the default 1. Both kinds of body give 2, and a
  // cursor gives 0.
  const std::pair<const char*, std::int64_t> alanlar[] = {{"package body", 2}, {"Package", 1}, {" TRIGGER", 1},
                                                          {"trigger", 3},      {"TYPE BODY", 2}, {"cursor", 0}, {"", 1}};
  for (auto [tip, kod] : alanlar) EXPECT_EQ(debug::ad_alani(tip), kod) << tip;
  // Upper-casing has to cover the Turkish letters outside ASCII, which take two bytes each in
  // UTF-8. Folding byte by byte would leave them small, and the name would no longer match.
  EXPECT_EQ(debug::buyuk("çöp_ğış"), "ÇÖP_ĞIŞ");
}

TEST(DebugYigin, ArkaIzSatirlariCozulur) {
  using C = debug::Cerceve;
  // Each line splits into index, program name and line number. The anonymous block has no owner,
  // which leaves the dot at the start of its name.
  EXPECT_EQ(debug::yigin_coz("1: HR.PKG 12\n2: .__anonymous_block 3\n"),
            (std::vector<C>{{1, "HR.PKG", 12}, {2, ".__anonymous_block", 3}}));
  // Lines without a line number are dropped; a name and a line alone take the next index.
  EXPECT_EQ(debug::yigin_coz("x\r\n(HR.P 4)\n7: A B C\n3: HR.Q x\n  \n(5:) HR.R +9:\n"),
            (std::vector<C>{{1, "HR.P", 4}, {5, "HR.R", 9}}));
  // A prefix that is not a number gives no index, so the frame takes the next one, 1. The last
  // word is the line and all that stands before it is the name, even with a space inside.
  EXPECT_EQ(debug::yigin_coz("kat: HR.A B 8"), (std::vector<C>{{1, "HR.A B", 8}}));
  EXPECT_TRUE(debug::yigin_coz("").empty());
}

TEST(DebugOturumlari, IkiOturumAyniAndaAcilir) {
  // The fake holds the target's open until the debug session's open arrives: one after the other never gets there.
  json tut = {{"metod", "baglan"},
              {"eslesme", {{"ad", "^HR::dbgHedef$"}}},
              {"bekle", {{"metod", "baglan"}, {"eslesme", {{"ad", "^HR::dbg$"}}}, {"enFazlaMs", 10000}}}};
  DebugSahne s(json{{"kurallar", {tut}}});
  // The opener runs on two threads at once, so both counters are atomic. The first counts the
  // openers now inside the call, the second keeps the highest count seen.
  std::atomic<int> acikta{0};
  std::atomic<int> en_cok{0};
  auto sonuclar = debug::oturumlari_ac({debug::hedef_adi("HR"), debug::debug_adi("HR")}, [&](const std::string& ad) -> Sonuc<void> {
    int n = ++acikta;
    // Raises the maximum without a lock. When another thread changes the value in between, the
    // exchange fails and loads the newer value into `e`; the loop ends as soon as `n` is no longer
    // greater.
    for (int e = en_cok.load(); n > e && !en_cok.compare_exchange_weak(e, n);) {
    }
    auto r = baglantilar::oturum_ac_yayli(*s.u, *s.sd, "HR", ad, true);
    // Counted down only after the open has returned, so the counter covers the whole call and a
    // maximum of 2 proves that the two overlapped.
    --acikta;
    return r ? Sonuc<void>{} : Sonuc<void>(hata(r.error()));
  });
  ASSERT_EQ(sonuclar.size(), 2u);
  EXPECT_TRUE(sonuclar[0]) << sonuclar[0].error();
  EXPECT_TRUE(sonuclar[1]) << sonuclar[1].error();
  EXPECT_EQ(en_cok.load(), 2);
  auto baglanlar = s.b.s.parametreler("baglan");
  ASSERT_EQ(baglanlar.size(), 2u);

  // An opener that throws reads as a crashed opener; the other's outcome stands.
  auto r = debug::oturumlari_ac({"a", "b"}, [](const std::string& ad) -> Sonuc<void> {
    // The exception is thrown on the opener's own thread, where leaving it uncaught would end the
    // process. It has to be caught there and turned into an ordinary error in that name's place;
    // results stand in the order of the names.
    if (ad == "a") throw std::runtime_error("x");
    return hata(std::string("b açılmadı"));
  });
  EXPECT_EQ(r[0].error(), "oturum açılışı düştü");
  EXPECT_EQ(r[1].error(), "b açılmadı");
}

TEST(DebugOturumlari, AcikOturumlarVeMetaOturumu) {
  // Each rule serves one call, in this order. The first answer holds a number among the names,
  // which is skipped; the second has a text where the list should be, which reads as no open
  // sessions.
  DebugSahne s(json{{"kurallar",
                     {{{"metod", "durum"}, {"kez", 1}, {"sonuc", {{"baglantilar", {"HR", 5, "HR::dbg"}}}}},
                      {{"metod", "durum"}, {"kez", 1}, {"sonuc", {{"baglantilar", "yok"}}}}}}});
  EXPECT_EQ(debug::acik_oturumlar(*s.sd), (V{"HR", "HR::dbg"}));
  EXPECT_EQ(debug::acik_oturumlar(*s.sd), V{});
  // The session's name is derived from the connection, HR giving HR::meta, and the caller gets the
  // name to address later calls to.
  auto m = debug::meta_oturumu(*s.u, *s.sd, "HR");
  ASSERT_TRUE(m) << m.error();
  EXPECT_EQ(*m, "HR::meta");
  auto m2 = debug::meta_oturumu(*s.u, *s.sd, "HR");
  ASSERT_TRUE(m2) << m2.error();
  // Opened once; the second ensure finds it open.
  EXPECT_EQ(s.b.s.parametreler("baglan").size(), 1u);
}

TEST(DebugKomutlari, KosusuzBaglanti) {
  DebugSahne s;
  // These commands need a run to act on, and without one they answer with the same fixed code,
  // which callers can compare literally. No arguments here are malformed, so the missing run is
  // the only possible cause.
  for (const auto& [ad, arg] : std::vector<std::pair<const char*, json>>{
           {"debug_yigin", {{"baglanti", "HR"}}},
           {"debug_degerler", {{"baglanti", "HR"}, {"adlar", {"x"}}}},
           {"debug_deger_ata", {{"baglanti", "HR"}, {"ad", "x"}, {"ifade", "1"}}},
           {"debug_breakpoint_ekle", {{"baglanti", "HR"}, {"bp", {{"owner", "HR"}, {"ad", "P"}, {"tip", "PROCEDURE"}, {"satir", 3}}}}},
           {"debug_breakpoint_sil", {{"baglanti", "HR"}, {"no", 1}}}}) {
    auto y = s.gonder(ad, arg);
    EXPECT_FALSE(y.basarili) << ad;
    EXPECT_EQ(y.metin, "debug-oturumu-yok") << ad;
  }
  // The two reading commands treat a missing run as an ordinary state: no output gives an empty
  // list and no state gives null.
  EXPECT_EQ(s.tamam("debug_cikti", {{"baglanti", "HR"}}), json::array());
  EXPECT_EQ(s.tamam("debug_durum", {{"baglanti", "HR"}}), json(nullptr));
  EXPECT_TRUE(s.plsqller().empty());

  // A record the reader refuses never reaches the body.
  s.durmus_kosu("HR");
  // A run was registered just before, so this refusal cannot be the one for a missing run: it
  // comes from reading the record, which has no line.
  auto y = s.gonder("debug_breakpoint_ekle", {{"baglanti", "HR"}, {"bp", {{"owner", "HR"}, {"ad", "P"}, {"tip", "X"}}}});
  EXPECT_FALSE(y.basarili);
  EXPECT_THAT(y.metin, HasSubstr("missing field `satir`"));
  EXPECT_TRUE(s.plsqller().empty());
}

TEST(DebugKomutlari, DurmusKosuYiginDegerlerVeAtama) {
  DebugSahne s(durakli_senaryo({{"atamaKodu", 0}}));
  s.durmus_kosu("HR");
  // Another connection's name differing only in case is another key.
  EXPECT_EQ(s.gonder("debug_yigin", {{"baglanti", "hr"}}).metin, "debug-oturumu-yok");

  // Frame 2 came from the scenario as an owner and name of null, and the parser keeps the name
  // that the backtrace prints for it.
  EXPECT_EQ(s.tamam("debug_yigin", {{"baglanti", "HR"}}),
            json::parse(R"([{"no":1,"program":"HR.PKG","satir":12},{"no":2,"program":".__anonymous_block","satir":3}])"));
  auto p = s.plsqller();
  // A single call although two stack commands were sent: the one for "hr" was refused before it
  // reached the sidecar.
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0], (json{{"ad", "HR::dbg"}, {"sql", debug::YIGIN_SQL}, {"girdiler", json::object()},
                        {"ciktilar", {{"l", "metin"}}}, {"zamanAsimiMs", 30000}}));

  // Names are upper-cased for the debugger but answered as they were asked, so the caller can
  // match them to its own list. Each entry carries its own code: BOZUK fails with -1 and its text,
  // the unknown name gives 3, and the others are still read.
  EXPECT_EQ(s.tamam("debug_degerler", {{"baglanti", "HR"}, {"adlar", {"x", "o'neil", "bozuk", "yok"}}, {"cerceve", 1}}),
            json::parse(R"([["x","3",0],["o'neil","'ok'",0],["bozuk","ORA-06502",-1],["yok","",3]])"));
  p = s.plsqller();
  const std::string sql = p.back()["sql"];
  EXPECT_THAT(sql, HasSubstr("GET_VALUE('X', 1, v, NULL)"));
  EXPECT_THAT(sql, HasSubstr("GET_VALUE('O''NEIL', 1, v, NULL)"));
  // Outputs are numbered by position, not named after the variables, whose names may hold
  // characters that a bind cannot. Four names give v0 to v3 and c0 to c3, which are the 8 outputs
  // counted below.
  EXPECT_THAT(sql, HasSubstr("  :v3 := v; :c3 := rc;\nEND;"));
  EXPECT_EQ(p.back()["ciktilar"].size(), 8u);

  // 130 names: the first 120 are read and answered.
  json adlar = json::array();
  // The names start at a0, so the 120th and last one answered is a119. Without `cerceve` the reads
  // use frame 0, as the GET_VALUE text below shows.
  for (int i = 0; i < 130; ++i) adlar.push_back("a" + std::to_string(i));
  auto yuz = s.tamam("debug_degerler", {{"baglanti", "HR"}, {"adlar", adlar}});
  ASSERT_EQ(yuz.size(), 120u);
  EXPECT_EQ(yuz[119][0], "a119");
  const std::string uzun = s.plsqller().back()["sql"];
  EXPECT_THAT(uzun, HasSubstr("GET_VALUE('A119', 0, v, NULL)"));
  EXPECT_THAT(uzun, testing::Not(HasSubstr("'A120'")));

  // No names: nothing is sent.
  const auto once = s.plsqller().size();
  EXPECT_EQ(s.tamam("debug_degerler", {{"baglanti", "HR"}, {"adlar", json::array()}}), json::array());
  EXPECT_EQ(s.plsqller().size(), once);

  // The expression runs as written, enclosed as one text literal.
  EXPECT_EQ(s.tamam("debug_deger_ata", {{"baglanti", "HR"}, {"ad", "v_ad"}, {"ifade", "'O''NEIL' || x"}}), json(nullptr));
  // Each quote of the expression is doubled once more, since the whole assignment travels inside a
  // literal: O''NEIL becomes O''''NEIL. The variable's name is upper-cased and a semicolon is
  // appended, because SET_VALUE takes a complete assignment statement.
  EXPECT_EQ(s.plsqller().back()["sql"],
            "BEGIN :r := SYS.DBMS_DEBUG.SET_VALUE(0, 'V_AD := ''O''''NEIL'' || x;'); END;");
}

TEST(DebugKomutlari, AtamaReddiKoduylaDoner) {
  DebugSahne s(durakli_senaryo({{"atamaKodu", 5}}));
  s.durmus_kosu("HR");
  auto y = s.gonder("debug_deger_ata", {{"baglanti", "HR"}, {"ad", "x"}, {"ifade", "'abc'"}, {"cerceve", 2}});
  EXPECT_FALSE(y.basarili);
  // A non-zero code from SET_VALUE becomes the command's error, made of the call's name and the
  // number. The call itself succeeded in the sidecar, so without reading the code the refusal
  // would go unnoticed.
  EXPECT_EQ(y.metin, "SET_VALUE 5");
  EXPECT_THAT(s.plsqller().back()["sql"].get<std::string>(), HasSubstr("SET_VALUE(2, "));
}

TEST(DebugKomutlari, CiktiVeDurumKosununKaydindan) {
  DebugSahne s;
  auto o = s.durmus_kosu("HR");
  EXPECT_EQ(s.tamam("debug_cikti", {{"baglanti", "HR"}}), json::array());
  EXPECT_EQ(s.tamam("debug_durum", {{"baglanti", "HR"}})["durum"], "Durdu");
  // The target's end, as its runner records it: output, outcome, state.
  o->cikti_yaz({"satır 1", "satır 2"});
  // The target's outcome is stored apart from the state: the state below ends without an error,
  // and the command joins the two when it answers.
  o->hedef_sonucu_yaz({false, "ORA-01476: divisor is equal to zero"});
  o->durum_yaz(debug::Bitti{std::nullopt, 40});
  // Read twice on purpose: asking for the output does not empty it, so a page that is drawn again
  // gets the same lines.
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(s.tamam("debug_cikti", {{"baglanti", "HR"}}), (json{"satır 1", "satır 2"}));
  EXPECT_EQ(s.tamam("debug_durum", {{"baglanti", "HR"}}),
            (json{{"durum", "Bitti"}, {"hata", "ORA-01476: divisor is equal to zero"}, {"sureMs", 40}}));
  // The stored state keeps its own (empty) error.
  EXPECT_FALSE(std::get<debug::Bitti>(o->anlik()).hata);
  // The ended run is still registered and still answers, yet it does not count as live.
  EXPECT_FALSE(debug::debug_suruyor(*s.dd, "HR"));
}

TEST(DebugBreakpoint, EklemeNumaraKodlarVeSilme) {
  // The scripted codes are keyed by object name for setting and by breakpoint number for deleting.
  // That lets each refusal below be chosen by its argument alone.
  DebugSahne s(durakli_senaryo({{"breakpointKodlari", {{"NOPE", 28}, {"KOTU", 12}}}, {"silKodlari", {{"2", 14}, {"9", 13}}}}));
  auto o = s.durmus_kosu("HR");
  // The number 7 given by the caller is ignored: the answer carries 1, the number that
  // SET_BREAKPOINT returned.
  const json bp = {{"owner", "hr"}, {"ad", "O'Neil"}, {"tip", "package body"}, {"satir", 12}, {"no", 7}};
  auto r = s.gonder("debug_breakpoint_ekle", {{"baglanti", "HR"}, {"bp", bp}});
  EXPECT_EQ(r.metin, R"({"owner":"hr","ad":"O'Neil","tip":"package body","satir":12,"kosul":"","etkin":true,"no":1})");
  auto p = s.plsqller();
  // Here the owner and name are upper-cased and the quote is doubled, whereas the answer above
  // keeps the caller's spelling. The namespace 2 comes from the type, "package body".
  EXPECT_EQ(p.back()["sql"],
            "DECLARE pi SYS.DBMS_DEBUG.PROGRAM_INFO; bpn BINARY_INTEGER; r BINARY_INTEGER;\nBEGIN\n"
            "  pi.namespace := 2; pi.name := 'O''NEIL'; pi.owner := 'HR'; pi.dblink := NULL;\n"
            "  r := SYS.DBMS_DEBUG.SET_BREAKPOINT(pi, 12, bpn);\n  :r := r; :bpn := bpn;\nEND;");
  EXPECT_EQ(p.back()["ciktilar"], (json{{"r", "sayi"}, {"bpn", "sayi"}}));
  EXPECT_EQ(p.back()["zamanAsimiMs"], 30000);

  // The same line twice: two entries with two numbers.
  EXPECT_EQ(s.tamam("debug_breakpoint_ekle", {{"baglanti", "HR"}, {"bp", bp}})["no"], 2);
  ASSERT_EQ(o->breakpointler().size(), 2u);

  // Code 28 is the one that gets an explanation in the message, that the object was not compiled
  // for debugging. Code 12 below is reported as the bare number. Neither refusal adds an entry to
  // the run's list.
  auto kod28 = s.gonder("debug_breakpoint_ekle",
                        {{"baglanti", "HR"}, {"bp", {{"owner", "HR"}, {"ad", "nope"}, {"tip", "PROCEDURE"}, {"satir", 1}}}});
  EXPECT_FALSE(kod28.basarili);
  EXPECT_EQ(kod28.metin, "SET_BREAKPOINT 28 — obje DEBUG ile derlenmemiş");
  auto kod12 = s.gonder("debug_breakpoint_ekle",
                        {{"baglanti", "HR"}, {"bp", {{"owner", "HR"}, {"ad", "KOTU"}, {"tip", "PROCEDURE"}, {"satir", 1}}}});
  EXPECT_EQ(kod12.metin, "SET_BREAKPOINT 12");
  EXPECT_EQ(o->breakpointler().size(), 2u);

  // A refused delete keeps the breakpoint and its entry; an unknown number counts as deleted.
  auto red = s.gonder("debug_breakpoint_sil", {{"baglanti", "HR"}, {"no", 2}});
  EXPECT_FALSE(red.basarili);
  EXPECT_EQ(red.metin, "DELETE_BREAKPOINT 14");
  EXPECT_EQ(o->breakpointler().size(), 2u);
  EXPECT_EQ(s.plsqller().back()["sql"], "BEGIN :r := SYS.DBMS_DEBUG.DELETE_BREAKPOINT(2); END;");
  // Code 13 for number 9 is taken as success, because the breakpoint is gone either way; code 14
  // above is a refusal. Deleting is thus repeatable.
  EXPECT_EQ(s.tamam("debug_breakpoint_sil", {{"baglanti", "HR"}, {"no", 9}}), json(nullptr));
  EXPECT_EQ(s.tamam("debug_breakpoint_sil", {{"baglanti", "HR"}, {"no", 1}}), json(nullptr));
  auto kalan = o->breakpointler();
  ASSERT_EQ(kalan.size(), 1u);
  EXPECT_EQ(kalan[0].no, 2);
  // Two answers have to be told apart: an empty text is a known breakpoint without a condition, no
  // value is a number the run does not know.
  EXPECT_EQ(o->kosul(2), "");
  EXPECT_FALSE(o->kosul(1));
}

TEST(DebugBreakpoint, OptimizasyonUyarisiSahipVeAdCiftleriyle) {
  // The fake returns these rows whatever names are asked, so each one tests the filter. A unit
  // passes with debug on, in either case, and level 0 or 1, as number or text. P2 has no level,
  // which counts as 2 and is reported.
  const json satirlar = {
      {{"NAME", "PKG"}, {"TYPE", "PACKAGE"}, {"PLSQL_DEBUG", "TRUE"}, {"PLSQL_OPTIMIZE_LEVEL", 1}},
      {{"NAME", "PKG"}, {"TYPE", "PACKAGE BODY"}, {"PLSQL_DEBUG", "FALSE"}, {"PLSQL_OPTIMIZE_LEVEL", 2}},
      {{"NAME", "P0"}, {"TYPE", "PROCEDURE"}, {"PLSQL_DEBUG", "true"}, {"PLSQL_OPTIMIZE_LEVEL", 0}},
      {{"NAME", "P1"}, {"TYPE", "PROCEDURE"}, {"PLSQL_DEBUG", "TRUE"}, {"PLSQL_OPTIMIZE_LEVEL", "1"}},
      {{"NAME", "P2"}, {"TYPE", "PROCEDURE"}, {"PLSQL_DEBUG", "TRUE"}},
  };
  DebugSahne s(json{{"kurallar", {{{"metod", "sorgula"}, {"eslesme", {{"sql", "all_plsql_object_settings"}}},
                                   {"sonuc", {{"satirlar", satirlar}}}}}}});
  auto o = s.durmus_kosu("HR");
  debug::Breakpoint a{"hr", "pkg", "PACKAGE BODY", 3};
  debug::Breakpoint b{"scott", "O'Neil", "PROCEDURE", 4};
  // Two of the five rows are named: the package body and P2. The PACKAGE row of the same name
  // passes and is left out, so the check goes by name and type together.
  EXPECT_EQ(o->optimize_uyarisi({a, b}),
            " — PKG (PACKAGE BODY): DEBUG=FALSE, OPTIMIZE=2 · P2 (PROCEDURE): DEBUG=TRUE, OPTIMIZE=2 · düzeltmek için: "
            "ALTER PACKAGE <ad> COMPILE BODY PLSQL_OPTIMIZE_LEVEL=1 PLSQL_DEBUG=TRUE REUSE SETTINGS");
  auto p = s.b.s.parametreler("sorgula");
  ASSERT_EQ(p.size(), 1u);
  // Each unit is looked up under its own owner.
  EXPECT_EQ(p[0], (json{{"ad", "HR::dbg"},
                        {"sql", "SELECT name, type, plsql_debug, plsql_optimize_level FROM all_plsql_object_settings "
                                "WHERE (owner, name) IN (('HR','PKG'),('SCOTT','O''NEIL'))"},
                        {"degiskenler", json::object()},
                        {"maxSatir", 20}}));
  // With no breakpoints there is nothing to look up, and the count below shows that no query was
  // sent.
  EXPECT_EQ(o->optimize_uyarisi({}), "");
  EXPECT_EQ(s.b.s.parametreler("sorgula").size(), 1u);
}

TEST(DebugBreakpoint, OptimizasyonUyarisiSorguDusunceBos) {
  DebugSahne s(json{{"kurallar", {{{"metod", "sorgula"}, {"hata", "ORA-00942: table or view does not exist"}}}}});
  auto o = s.durmus_kosu("HR");
  // The text is just a hint added to a message. A failed lookup therefore gives an empty text and
  // no error, and cannot hide the message it belongs to.
  EXPECT_EQ(o->optimize_uyarisi({{"HR", "P", "PROCEDURE", 1}}), "");
}

TEST(DebugDurdur, DurmusKosuSirayla) {
  DebugSahne s(durakli_senaryo());
  auto o = s.durmus_kosu("HR");
  EXPECT_EQ(s.tamam("debug_durdur", {{"baglanti", "HR"}}), json(nullptr));
  // The order matters: the abort has to go out while the debug session is still open. Then each
  // session is cancelled before it is closed, the debug session first and the target after it.
  EXPECT_EQ(s.b.s.ozet(), (V{"plsql HR::dbg", "iptal HR::dbg", "kapat HR::dbg", "iptal HR::dbgHedef", "kapat HR::dbgHedef"}));
  auto p = s.plsqller();
  EXPECT_THAT(p[0]["sql"].get<std::string>(), HasSubstr("SYS.DBMS_DEBUG.CONTINUE(ri, SYS.DBMS_DEBUG.ABORT_EXECUTION, "));
  EXPECT_EQ(p[0]["ciktilar"], debug::cikti_semasi());
  // The abort waits 5 seconds at most, against 30 for the other calls, so a debugger that does not
  // answer cannot hold up the clean-up for long.
  EXPECT_EQ(p[0]["zamanAsimiMs"], 5000);
  auto d = std::get<debug::Bitti>(o->anlik());
  // The run object outlives its registry entry through this test's pointer. It ends with "iptal"
  // as its error, and the command below, finding no entry, answers null.
  EXPECT_EQ(d.hata, "iptal");
  EXPECT_TRUE(o->durdur_istegi.load());
  EXPECT_EQ(s.tamam("debug_durum", {{"baglanti", "HR"}}), json(nullptr));
}

TEST(DebugDurdur, KosanVeBitmisKosulardaIptalYok) {
  // Every clean-up call fails; the stop still completes and sends all of them.
  DebugSahne s(json{{"kurallar", {{{"metod", {"iptal", "kapat"}}, {"hata", "NJS-003: invalid or closed connection"}}}}});
  auto kosan = s.durmus_kosu("HR", debug::Kosuyor{});
  // Called on the object itself, not through the command. No plsql call stands in the list below:
  // the abort is sent only for a paused run.
  kosan->durdur();
  EXPECT_EQ(s.b.s.ozet(), (V{"iptal HR::dbg", "kapat HR::dbg", "iptal HR::dbgHedef", "kapat HR::dbgHedef"}));
  EXPECT_EQ(std::get<debug::Bitti>(kosan->anlik()).hata, "iptal");

  auto bitmis = s.durmus_kosu("HR", debug::Bitti{std::string("ORA-1"), 12});
  EXPECT_EQ(s.tamam("debug_durdur", {{"baglanti", "HR"}}), json(nullptr));
  // A run that has already ended keeps its own error and duration; stopping it must not replace
  // them with "iptal".
  EXPECT_EQ(std::get<debug::Bitti>(bitmis->anlik()), (debug::Bitti{std::string("ORA-1"), 12}));
  // Eight calls in all: four from the running run above and four from this one. An ended run still
  // has its sessions cancelled and closed.
  EXPECT_EQ(s.b.s.ozet().size(), 8u);
  EXPECT_EQ(s.tamam("debug_durum", {{"baglanti", "HR"}}), json(nullptr));
}

TEST(DebugDurdur, KosusuzBaglantiBaslatmayiIptalEder) {
  DebugSahne s;
  (void)debug::iptal_al("HR2");
  // There is no run, but one may be about to start. The command therefore cleans up both session
  // names and leaves a cancel mark under the connection's name.
  EXPECT_EQ(s.tamam("debug_durdur", {{"baglanti", "HR2"}}), json(nullptr));
  EXPECT_EQ(s.b.s.ozet(), (V{"iptal HR2::dbg", "kapat HR2::dbg", "iptal HR2::dbgHedef", "kapat HR2::dbgHedef"}));
  // Taking the mark also clears it, so one stop cancels one start at most. The marks belong to the
  // process and not to a scene, which is why the test takes any leftover before it begins.
  EXPECT_TRUE(debug::iptal_al("HR2"));
  EXPECT_FALSE(debug::iptal_al("HR2"));
}

TEST(DebugDurdur, HepsiniDurdurSayarVeBildirir) {
  DebugSahne s(durakli_senaryo());
  testing::internal::CaptureStderr();
  // With nothing to stop, the command reports 0 and writes no line, so an ordinary page load
  // leaves no trace on stderr.
  EXPECT_EQ(s.tamam("debug_hepsini_durdur", json::object()), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  auto a = s.durmus_kosu("HR");
  auto b = s.durmus_kosu("DEV", debug::Kosuyor{});
  testing::internal::CaptureStderr();
  // One run is paused and the other is running; both count as left over, and both end up removed
  // from the registry with "iptal" as their error.
  EXPECT_EQ(s.tamam("debug_hepsini_durdur", json::object()), 2);
  const std::string hata = testing::internal::GetCapturedStderr();
  EXPECT_EQ(hata, "[debug] sayfa açılışı: 2 sahipsiz debug oturumu durduruldu\n");
  EXPECT_TRUE(s.dd->oturumlar.empty());
  EXPECT_EQ(std::get<debug::Bitti>(a->anlik()).hata, "iptal");
  EXPECT_EQ(std::get<debug::Bitti>(b->anlik()).hata, "iptal");
  // The calls are counted instead of compared as a list, so the test does not depend on which of
  // the two runs is stopped first.
  auto o = s.b.s.ozet();
  // One abort (the paused run), then the four clean-up calls of each run.
  EXPECT_EQ(std::count(o.begin(), o.end(), "plsql HR::dbg"), 1);
  EXPECT_EQ(std::count(o.begin(), o.end(), "kapat DEV::dbgHedef"), 1);
  EXPECT_EQ(std::count(o.begin(), o.end(), "kapat HR::dbgHedef"), 1);

  // A run that had ended before the reload is cleaned up but not counted as left running.
  auto bitmis = s.durmus_kosu("HR", debug::Bitti{std::nullopt, 40});
  testing::internal::CaptureStderr();
  EXPECT_EQ(s.tamam("debug_hepsini_durdur", json::object()), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(s.dd->oturumlar.empty());
}

TEST(DebugYetenek, SatirdanEksikler) {
  struct Durum {
    const char* ad;
    json satir;
    std::string beklenen;
  };
  // Counts above zero mean the right is there, as number or text: "2" is true. Only three entries
  // can make the missing list, which the first row shows: debugAnyProcedure and the profiler
  // tables are false there, yet `eksikler` names just the connect privilege. A null version
  // becomes an empty text.
  const Durum durumlar[] = {
      {"no DEBUG CONNECT SESSION",
       {{"DBG", 1}, {"HPROF", 1}, {"DCS", 0}, {"DAP", 0}, {"HPT", 0}, {"SURUM", "19.21.0.0.0"}},
       R"({"dbmsDebug":true,"dbmsHprof":true,"debugConnectSession":false,"debugAnyProcedure":false,)"
       R"("hprofTablolari":false,"surum":"19.21.0.0.0","eksikler":["DEBUG CONNECT SESSION"]})"},
      {"only the profiler missing, counts as text",
       {{"DBG", "1"}, {"HPROF", "0"}, {"DCS", "2"}, {"DAP", 1}, {"HPT", 1}, {"SURUM", nullptr}},
       R"({"dbmsDebug":true,"dbmsHprof":false,"debugConnectSession":true,"debugAnyProcedure":true,)"
       R"("hprofTablolari":true,"surum":"","eksikler":["EXECUTE ON SYS.DBMS_HPROF"]})"},
  };
  for (const auto& d : durumlar) {
    // A new scene for each row, because the scripted answer is fixed when the scene is built and
    // the calls are counted from zero.
    DebugSahne s(json{{"kurallar", {{{"metod", "sorgula"}, {"eslesme", {{"sql", "session_privs"}}},
                                     {"sonuc", {{"satirlar", {d.satir}}}}}}}});
    auto r = s.gonder("debug_yetenek", {{"baglanti", "HR"}});
    ASSERT_TRUE(r.basarili) << d.ad << ": " << r.metin;
    EXPECT_EQ(r.metin, d.beklenen) << d.ad;
    auto p = s.b.s.parametreler("sorgula");
    ASSERT_EQ(p.size(), 1u);
    // The check runs on the connection's meta session, opened for it on demand, so it needs no
    // debug session. One row holds the whole answer.
    EXPECT_EQ(p[0], (json{{"ad", "HR::meta"}, {"sql", debug::YETENEK_SQL}, {"degiskenler", json::object()},
                          {"maxSatir", 1}}));
    EXPECT_EQ(s.b.s.parametreler("baglan").at(0)["ad"], "HR::meta");
  }
  // No row at all reads as nothing granted, and the missing list then has all three entries.
  auto bos = debug::yetenek_json(debug::yetenek_cikar(json(nullptr)));
  EXPECT_EQ(bos["eksikler"], (json{"EXECUTE ON SYS.DBMS_DEBUG", "DEBUG CONNECT SESSION", "EXECUTE ON SYS.DBMS_HPROF"}));

  // A query that fails is different from one that finds nothing: the error is passed on, since
  // reporting every right as missing would mislead the user.
  DebugSahne s(json{{"kurallar", {{{"metod", "sorgula"}, {"hata", "ORA-01031: insufficient privileges"}}}}});
  auto r = s.gonder("debug_yetenek", {{"baglanti", "HR"}});
  EXPECT_FALSE(r.basarili);
  EXPECT_THAT(r.metin, HasSubstr("ORA-01031"));
}

// Before 18c product_component_version has no version_full: the check asks again for `version`.
TEST(DebugYetenek, VersionFullYoksaVersion) {
  // The rule for version_full has to stand first. The first query also contains session_privs, so
  // the second rule would answer it and the retry would never happen.
  DebugSahne s(json{{"kurallar",
                     {{{"metod", "sorgula"}, {"eslesme", {{"sql", "version_full"}}},
                       {"hata", "ORA-00904: \"VERSION_FULL\": invalid identifier\nHelp: "
                                "https://docs.oracle.com/error-help/db/ora-00904/"}},
                      {{"metod", "sorgula"}, {"eslesme", {{"sql", "session_privs"}}},
                       {"sonuc", {{"satirlar", {{{"DBG", 1}, {"HPROF", 1}, {"DCS", 1}, {"DAP", 0}, {"HPT", 0},
                                                  {"SURUM", "12.2.0.1.0"}}}}}}}}}});
  auto r = s.gonder("debug_yetenek", {{"baglanti", "HR"}});
  ASSERT_TRUE(r.basarili) << r.metin;
  auto j = json::parse(r.metin);
  EXPECT_EQ(j["dbmsDebug"], true);
  EXPECT_EQ(j["debugConnectSession"], true);
  EXPECT_EQ(j["surum"], "12.2.0.1.0");
  auto p = s.b.s.parametreler("sorgula");
  ASSERT_EQ(p.size(), 2u);
  EXPECT_THAT(p[0]["sql"].get<std::string>(), HasSubstr("SELECT version_full FROM product_component_version"));
  EXPECT_THAT(p[1]["sql"].get<std::string>(), HasSubstr("SELECT version FROM product_component_version"));
  // The second query must not mention version_full anywhere, or the same invalid identifier would
  // fail it again.
  EXPECT_EQ(p[1]["sql"].get<std::string>().find("version_full"), std::string::npos);
}

TEST(DebugDurumu, BaslamaIsaretiBaglantiBasina) {
  debug::DebugDurum d;
  // Marking doubles as the test: true means that the caller now owns the start, false that another
  // start of the same connection is under way. Whoever got true has to release the mark, as
  // baslama_birak does below.
  EXPECT_TRUE(debug::baslama_isaretle(d, "HR"));
  EXPECT_FALSE(debug::baslama_isaretle(d, "HR"));
  EXPECT_TRUE(debug::baslama_isaretle(d, "DEV"));
  EXPECT_TRUE(debug::basliyor_mu(d, "HR"));
  debug::baslama_birak(d, "HR");
  EXPECT_FALSE(debug::basliyor_mu(d, "HR"));
  EXPECT_TRUE(debug::baslama_isaretle(d, "HR"));

  auto an = std::chrono::steady_clock::now();
  // The ready mark is filed by name for the whole process, so this test uses a name of its own.
  // Taking it returns the stored time and clears it, which lets prepared sessions be claimed once.
  debug::hazir_isaretle("HZ", an);
  EXPECT_EQ(debug::hazir_al("HZ"), an);
  EXPECT_FALSE(debug::hazir_al("HZ"));
}

// ---- stepping, the start, preparation and recompilation -------------------------------------------------------

namespace {

// A stop that reports breakpoint 1. Tests of conditions must therefore add their breakpoint first,
// so that the fake gives it that number and the run finds the condition. `gecikme` delays the
// answer and so makes the step's duration measurable.
json bp_duragi(std::int64_t satir, json degerler, int gecikme = 0) {
  return {{"owner", "HR"}, {"ad", "PKG"}, {"ns", 2},          {"satir", satir},
          {"derinlik", 2}, {"sebep", 3},  {"bp", 1},          {"degerler", std::move(degerler)},
          {"gecikmeMs", gecikme}};
}

// Returns whole SQL texts in the order they were sent. Callers use the size to count calls of one
// kind and the position to compare the first with the last.
std::vector<std::string> sqller_icinde(const DebugSahne& s, const std::string& parca) {
  std::vector<std::string> v;
  for (const auto& p : s.plsqller())
    if (p["sql"].get<std::string>().find(parca) != std::string::npos) v.push_back(p["sql"]);
  return v;
}

// Whether `v` holds the calls of `beklenen` in that order, others between them allowed.
bool sirayla_var(const V& v, const V& beklenen) {
  // `i` moves on only when the next expected call is met. With {a, b} expected, the calls a, x, b
  // take it to 2 and pass, while b, a stop at 1 and fail.
  std::size_t i = 0;
  for (const auto& c : v)
    if (i < beklenen.size() && c == beklenen[i]) ++i;
  return i == beklenen.size();
}

// A start request as the front end sends it.
json istek(json ek = json::object()) {
  json j = {{"blok", "BEGIN hr.pkg.calis(1); END;"}};
  j.update(ek);
  return j;
}

}  // namespace

TEST(DebugKosul, DegerlendiriciTablosu) {
  // Values are as the debugger prints them: texts keep their quotes. Null appears in two forms, as
  // no value for BOS and as the word NULL for N, and both must satisfy IS NULL.
  const debug::KosulDegerleri d = {{"X", "7"}, {"AD", "'ABC'"}, {"BOS", std::nullopt}, {"N", "NULL"}, {"ON", "10"}};
  struct Durum {
    const char* kosul;
    std::optional<bool> beklenen;
  };
  // AND binds tighter than OR: with x = 7, "x > 5 AND x < 6 OR ad = 'ABC'" is false OR true, so
  // true. Numbers compare as numbers, so 10 < 9 is false, but quoted texts compare as text, where
  // '10' comes before '9'. No value means undecided, as when comparing with NULL.
  const Durum durumlar[] = {
      {"x > 5", true},
      {"X <= 7 AND ad = 'ABC'", true},
      {"x < 5 or ad = 'ABC'", true},
      {"x < 5 OR ad = 'XYZ'", false},
      {"x > 5 AND x < 6 OR ad = 'ABC'", true},
      {"x > 5 AND x < 6", false},
      {"bos IS NULL", true},
      {"n is null", true},
      {"yok IS NULL", true},
      {"x IS NULL", false},
      {"bos IS NOT NULL", false},
      {"x IS NOT NULL", true},
      {"10 < 9", false},
      {"'10' < '9'", true},
      {"on != 10", false},
      {"on <> 11", true},
      {"x = NULL", std::nullopt},
      {"1 = 1", true},
      {"x > 5 OR(ad = 'ABC')", std::nullopt},
      {"bos > 1", std::nullopt},
      {"x", std::nullopt},
      {"nan = nan", false},
      {"nan != nan", true},
      {"'a b' = 'a b' AND 1e3 = 1000", true},
  };
  for (const auto& c : durumlar) EXPECT_EQ(debug::kosul_sonucu(c.kosul, d), c.beklenen) << c.kosul;

  // Forms the evaluator decides besides comparisons, and those it leaves open (they stop on every hit), each
  // also known as such before any value is read.
  const debug::KosulDegerleri i = {{"I", "2"}, {"DONE", "FALSE"}, {"AD", "'SMITH'"}, {"T", "TRUE"}};
  // The AND inside BETWEEN belongs to it: "i BETWEEN 1 AND 3 AND ad = 'SMITH'" has two conditions,
  // not three. A comma within quotes does not split an IN list, LIKE has to match the whole text,
  // so 'S' fails for SMITH, and a bare boolean name stands as a condition.
  const Durum ogrenilen[] = {
      {"(i > 1)", true},
      {"((i > 1)) AND (i < 2)", false},
      {"i BETWEEN 2 AND 3", true},
      {"i between 3 and 4", false},
      {"i NOT BETWEEN 3 AND 4", true},
      {"i BETWEEN 1 AND 3 AND ad = 'SMITH'", true},
      {"i IN (1, 2, 3)", true},
      {"i NOT IN (1, 3)", true},
      {"ad IN ('A,B', 'SMITH')", true},
      {"ad LIKE 'SM%'", true},
      {"ad LIKE '_MIT_'", true},
      {"ad NOT LIKE '%X%'", true},
      {"ad LIKE 'S'", false},
      {"NOT done", true},
      {"not (i > 1)", false},
      {"t", true},
      {"done OR i = 2", true},
      {"MOD(i, 2) = 0", std::nullopt},
      {"i IN (SELECT 1 FROM dual)", std::nullopt},
      {"i BETWEEN 1", std::nullopt},
  };
  for (const auto& c : ogrenilen) {
    EXPECT_EQ(debug::kosul_sonucu(c.kosul, i), c.beklenen) << c.kosul;
    // Decidability is judged from the text alone. In this table it has to agree with the evaluator
    // on each row, so that a user can be told beforehand which conditions will always stop.
    EXPECT_EQ(debug::kosul_karar_verilir(c.kosul), c.beklenen.has_value()) << c.kosul;
  }
  // The literals are compared as string_view, since comparing char pointers would compare
  // addresses. The empty condition counts as decided, as does the plain comparison; the other two
  // do not.
  for (const char* k : {"", "x > 5", "x = NULL", "x > 5 OR(ad = 'ABC')"})
    EXPECT_EQ(debug::kosul_karar_verilir(k), k == std::string_view("") || k == std::string_view("x > 5")) << k;
  // With no values at all, a name is taken as null and not as an error, so IS NULL holds and IS
  // NOT NULL does not.
  EXPECT_TRUE(*debug::kosul_sonucu("bos IS NULL", {}));
  EXPECT_FALSE(*debug::kosul_sonucu("x IS NOT NULL", {}));

  // These are the names whose values have to be read before the condition can be evaluated. Each
  // is listed once, in its first spelling, so X is not added after x. Keywords, texts and TRUE are
  // skipped, and pkg.g_sayac gives both of its parts.
  EXPECT_EQ(debug::kosul_adlari("x > 5 AND X < 9 OR pkg.g_sayac IS NOT NULL AND ad = 'Y z' AND v$a#1 = TRUE"),
            (V{"x", "pkg", "g_sayac", "ad", "v$a#1"}));
  // The outer blanks and quotes go, but a doubled quote inside stays doubled. Names are looked up
  // without regard to case, numbers come back as written, and a null gives no value.
  EXPECT_EQ(debug::deger_coz(" 'it''s' ", d), "it''s");
  EXPECT_EQ(debug::deger_coz("ad", d), "ABC");
  EXPECT_EQ(debug::deger_coz("-1.5e2", d), "-1.5e2");
  EXPECT_FALSE(debug::deger_coz("bos", d));
  // The result is placed in the CONTINUE call as it stands. A mode must match exactly, and
  // anything else, "ATLA" or " atla" included, gives "0", which runs on with no step flag.
  EXPECT_EQ(debug::adim_bayraklari("gir"), "SYS.DBMS_DEBUG.BREAK_NEXT_LINE + SYS.DBMS_DEBUG.BREAK_ANY_CALL");
  EXPECT_EQ(debug::adim_bayraklari("atla"), "SYS.DBMS_DEBUG.BREAK_NEXT_LINE");
  EXPECT_EQ(debug::adim_bayraklari("cik"), "SYS.DBMS_DEBUG.BREAK_ANY_RETURN");
  for (const char* m : {"devam", "", "ATLA", " atla"}) EXPECT_EQ(debug::adim_bayraklari(m), "0") << m;
}

TEST(DebugAdim, YanlisKosulSessizceGecilirSureHepsiniKapsar) {
  // The first entry is where the run already stands; each CONTINUE moves to the next. The
  // condition x > 5 is false for 3 and 4 and true for 7, so one step command sends three CONTINUEs
  // and reports the third stop.
  json duraklar = {{{"owner", "HR"}, {"ad", "PKG"}, {"satir", 10}},
                   bp_duragi(14, {{"X", "3"}}, 40),
                   bp_duragi(14, {{"X", "4"}}, 40),
                   bp_duragi(14, {{"X", "7"}}, 40)};
  DebugSahne s(json{{"debug", {{"duraklar", duraklar}}}});
  auto o = s.durmus_kosu("HR");
  ASSERT_TRUE(o->breakpoint_ekle({"HR", "PKG", "PACKAGE BODY", 14, "x > 5"}));
  auto r = s.tamam("debug_adim", {{"baglanti", "HR"}, {"mod", "devam"}});
  EXPECT_EQ(r["durum"], "Durdu");
  EXPECT_EQ(r["konum"]["breakpoint"], 1);
  // Each of the three stops is delayed by 40 ms, so a time of at least 120 shows that the step's
  // duration includes the stops passed over silently.
  EXPECT_GE(r["konum"]["gecenMs"].get<std::uint64_t>(), 120u);
  EXPECT_EQ(sqller_icinde(s, "SYS.DBMS_DEBUG.CONTINUE(").size(), 3u);
  // The value is read anew at every hit, including the last, since a value kept from an earlier
  // stop would decide the condition wrongly.
  EXPECT_EQ(sqller_icinde(s, "GET_VALUE('X', 0").size(), 3u);
  EXPECT_THAT(s.b.s.olcum_logu(), HasSubstr("debug_adim"));
}

TEST(DebugAdim, KiplerZamanAsimiVeBitis) {
  // The run stands at the first entry. The second answers 31 in place of a stop, and the third is
  // a real stop, so a single step has to send two CONTINUEs to get there.
  json duraklar = {{{"satir", 1}}, {{"r", 31}}, {{"satir", 5}, {"sebep", 9}}};
  DebugSahne s(json{{"debug", {{"duraklar", duraklar}}}});
  auto o = s.durmus_kosu("HR");
  auto r = s.tamam("debug_adim", {{"baglanti", "HR"}, {"mod", "gir"}});
  EXPECT_EQ(r["konum"]["satir"], 5);
  auto devam = sqller_icinde(s, "SYS.DBMS_DEBUG.CONTINUE(");
  ASSERT_EQ(devam.size(), 2u);
  EXPECT_THAT(devam[0], HasSubstr("CONTINUE(ri, SYS.DBMS_DEBUG.BREAK_NEXT_LINE + SYS.DBMS_DEBUG.BREAK_ANY_CALL, "));
  // The debug session's own wait ran out: the step goes on with "0".
  EXPECT_THAT(devam[1], HasSubstr("CONTINUE(ri, 0, "));

  // Past the last stop the run ends; the target's error names it, and the sessions are closed.
  o->hedef_sonucu_yaz({false, "ORA-01476: divisor is equal to zero"});
  r = s.tamam("debug_adim", {{"baglanti", "HR"}, {"mod", "atla"}});
  EXPECT_EQ(r["durum"], "Bitti");
  EXPECT_EQ(r["hata"], "ORA-01476: divisor is equal to zero");
  EXPECT_THAT(sqller_icinde(s, "SYS.DBMS_DEBUG.CONTINUE(").back(), HasSubstr("CONTINUE(ri, SYS.DBMS_DEBUG.BREAK_NEXT_LINE, "));
  auto ozet = s.b.s.ozet();
  // When a run ends by itself the sessions are closed without being cancelled, the target first,
  // and no abort is sent. The order is the reverse of that in a stop.
  EXPECT_EQ(V(ozet.end() - 3, ozet.end()), (V{"plsql HR::dbg", "kapat HR::dbgHedef", "kapat HR::dbg"}));
  // Unlike a stopped run, an ended one stays registered, so its final state can still be asked
  // for.
  EXPECT_EQ(s.tamam("debug_durum", {{"baglanti", "HR"}})["durum"], "Bitti");
}

TEST(DebugBaslat, IlkBreakpointteDururIkinciBaslatmaReddedilirDurdurAbortEder) {
  json duraklar = {{{"sebep", 2}, {"satir", 1}}, bp_duragi(14, json::object())};
  DebugSahne s(json{{"debug", {{"duraklar", duraklar}, {"cikti", {"bir", "iki"}}}}});
  const json bps = {{{"owner", "hr"}, {"ad", "pkg"}, {"tip", "PACKAGE BODY"}, {"satir", 14}},
                    {{"owner", "hr"}, {"ad", "NOPE"}, {"tip", "PROCEDURE"}, {"satir", 2}}};
  auto r = s.gonder("debug_baslat", {{"baglanti", "HR"}, {"istek", istek({{"breakpoints", bps}})}});
  ASSERT_TRUE(r.basarili) << r.metin;
  auto j = json::parse(r.metin);
  EXPECT_EQ(j["durum"], "Durdu");
  EXPECT_EQ(j["konum"]["satir"], 14);
  EXPECT_EQ(j["konum"]["sebep"], 3);
  // Numbers come back in the order of the request, so the caller can match them to its own list by
  // position.
  EXPECT_EQ(j["breakpointNolari"], (json{1, 2}));
  // The block travels as a bind; a bare call would have been enclosed.
  auto hedef = s.b.s.parametreler("plsql");
  // The wrapper block is recognised by a marker in its text. It is sent on the target's session,
  // among the debug session's plsql calls, so its place in the list is not fixed.
  auto sar = std::find_if(hedef.begin(), hedef.end(),
                          [](const json& p) { return p["sql"].get<std::string>().find("talbr-debug") != std::string::npos; });
  ASSERT_NE(sar, hedef.end());
  EXPECT_EQ((*sar)["girdiler"], (json{{"blok", "BEGIN hr.pkg.calis(1); END;"}}));
  EXPECT_EQ((*sar)["ad"], "HR::dbgHedef");
  EXPECT_EQ(sqller_icinde(s, "SET_TIMEOUT(60)").size(), 1u);
  EXPECT_THAT(s.b.s.olcum_logu(), HasSubstr("debug_baslat"));

  // The first run is paused and still live, so a second start on the same connection is refused
  // with the translated text instead of replacing it.
  auto ikinci = s.gonder("debug_baslat", {{"baglanti", "HR"}, {"istek", istek()}});
  EXPECT_FALSE(ikinci.basarili);
  EXPECT_EQ(ikinci.metin, dil::metin("debug.suruyor"));

  // Run to the end: the target's output is kept for the output command.
  auto son = s.tamam("debug_adim", {{"baglanti", "HR"}, {"mod", "devam"}});
  EXPECT_EQ(son["durum"], "Bitti");
  EXPECT_TRUE(son["hata"].is_null());
  EXPECT_EQ(s.tamam("debug_cikti", {{"baglanti", "HR"}}), (json{"bir", "iki"}));
}

TEST(DebugBaslat, AttachSirasindaDurdurmaBaslatmayiIptalEder) {
  DebugSahne s(json{{"debug", {{"duraklar", {{{"satir", 1}}}}, {"tut", {"ATTACH"}}}}});
  // Sent directly and not through gonder, which would wait for an answer that cannot come while
  // the fake holds the attach call.
  auto f = s.arka->komut_gonder("main", "debug_baslat", json{{"baglanti", "HR"}, {"istek", istek()}}.dump());
  // The stop must not go out before the start has reached the attach, or it would test a cancel
  // before the start instead of one in the middle.
  ASSERT_TRUE(s.b.s.cagri_bekle([](const json& c) {
    return c["metod"] == "plsql" && c["params"]["sql"].get<std::string>().find("ATTACH_SESSION") != std::string::npos;
  }));
  EXPECT_EQ(s.tamam("debug_durdur", {{"baglanti", "HR"}}), json(nullptr));
  for (int i = 0; i < 10000 && f.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready; ++i) s.arka->pompala();
  auto y = f.get();
  EXPECT_FALSE(y.basarili);
  EXPECT_EQ(y.metin, dil::metin("debug.baslatma-iptal"));
  // A cancelled start must leave neither a run nor its start mark. A leftover mark would refuse
  // each later start on this connection.
  EXPECT_TRUE(s.dd->oturumlar.empty());
  EXPECT_TRUE(s.dd->baslayanlar.empty());
}

TEST(DebugBaslat, DerlemeOnayiVeDerlenenlerYuku) {
  // A unit needs compiling when debug is off or its level is above 1. ESKI has debug on but level
  // 2 and so qualifies; YARDIM with level 1 does not. The levels come both as number and as text.
  const json satirlar = {
      {{"OWNER", "HR"}, {"NAME", "PKG"}, {"TYPE", "PACKAGE"}, {"PLSQL_DEBUG", "FALSE"}, {"OPT", 2}, {"KUL", "HR"}},
      {{"OWNER", "HR"}, {"NAME", "PKG"}, {"TYPE", "PACKAGE BODY"}, {"PLSQL_DEBUG", "FALSE"}, {"OPT", "2"}, {"KUL", "HR"}},
      {{"OWNER", "HR"}, {"NAME", "YARDIM"}, {"TYPE", "PROCEDURE"}, {"PLSQL_DEBUG", "TRUE"}, {"OPT", 1}, {"KUL", "HR"}},
      {{"OWNER", "HR"}, {"NAME", "ESKI"}, {"TYPE", "FUNCTION"}, {"PLSQL_DEBUG", "TRUE"}, {"OPT", 2}, {"KUL", "HR"}}};
  DebugSahne s(json{{"kurallar", {{{"metod", "sorgula"}, {"eslesme", {{"sql", "all_plsql_object_settings s"}}},
                                   {"sonuc", {{"satirlar", satirlar}}}}}},
                    {"debug", {{"senkron", {{"r", 31}}}}}});
  auto ilk = s.gonder("debug_baslat", {{"baglanti", "HR"}, {"istek", istek()}});
  ASSERT_FALSE(ilk.basarili);
  // The marker literal is split in two because \x1f takes all the hex digits that follow, and D
  // and E are such digits. The JSON begins at 8: one control character and the seven letters of
  // DERLEME.
  ASSERT_TRUE(ilk.metin.starts_with("\x1f" "DERLEME")) << ilk.metin;
  auto liste = json::parse(ilk.metin.substr(8));
  ASSERT_EQ(liste.size(), 2u);  // the package header without a breakpoint is no candidate; YARDIM needs nothing
  EXPECT_EQ(liste[0]["tip"], "PACKAGE BODY");
  EXPECT_EQ(liste[1]["ad"], "ESKI");
  // Compiling changes the user's objects, so nothing at all is executed before the question has
  // been answered.
  EXPECT_TRUE(s.plsqller().empty());

  // Approved: both are compiled for debugging; the start fails later and names them for compiling back.
  auto ikinci = s.gonder("debug_baslat", {{"baglanti", "HR"},
                                          {"istek", istek({{"derlemeOnayi", {"HR.PKG.PACKAGE BODY", "HR.ESKI.FUNCTION"}},
                                                           {"zamanAsimiSn", 5}})}});
  ASSERT_FALSE(ikinci.basarili);
  const auto yer = ikinci.metin.find("\x1f" "DERLENEN");
  ASSERT_NE(yer, std::string::npos) << ikinci.metin;
  EXPECT_THAT(ikinci.metin.substr(0, yer), testing::StartsWith("SYNCHRONIZE 31 (hedef debugger'a ulaşmadı — zaman aşımı)"));
  // The list of compiled units follows the error text after a second marker, one control character
  // plus the eight letters of DERLENEN, hence 9.
  auto derlenen = json::parse(ikinci.metin.substr(yer + 9));
  ASSERT_EQ(derlenen.size(), 2u);
  // The units carry the settings they had before the compile, not the new ones. Compiling back
  // depends on these, and the level that was read as text is a number here.
  EXPECT_EQ(derlenen[0], (json{{"owner", "HR"}, {"ad", "PKG"}, {"tip", "PACKAGE BODY"}, {"plsqlDebug", false},
                               {"opt", 2}, {"baskaSema", false}}));
  auto derle = sqller_icinde(s, " COMPILE ");
  ASSERT_EQ(derle.size(), 2u);
  EXPECT_EQ(derle[0], "BEGIN EXECUTE IMMEDIATE 'ALTER PACKAGE \"HR\".\"PKG\" COMPILE BODY PLSQL_OPTIMIZE_LEVEL=1 "
                      "PLSQL_DEBUG=TRUE REUSE SETTINGS'; END;");
  // The wait of 5 seconds asked for in the request reaches the debugger unchanged, being the
  // lowest value allowed.
  EXPECT_EQ(sqller_icinde(s, "SET_TIMEOUT(5)").size(), 1u);
  // The failed start cleaned up both sessions and registered nothing.
  // (the target's runner, cancelled, also cancels the debug session's wait: its call may fall in between)
  EXPECT_TRUE(sirayla_var(s.b.s.ozet(), {"iptal HR::dbgHedef", "kapat HR::dbgHedef", "iptal HR::dbg", "kapat HR::dbg"}));
  EXPECT_TRUE(s.dd->oturumlar.empty());

  // Both are recorded in the data folder until compiled back, so a crash of the program cannot forget them.
  auto kayit = s.tamam("debug_derlenenler", json::object());
  ASSERT_EQ(kayit.size(), 1u);
  EXPECT_EQ(kayit[0]["baglanti"], "HR");
  EXPECT_EQ(kayit[0]["birimler"], derlenen);
  // The answer lists failures, so an empty list means that each unit was compiled back. Only then
  // does the record in the data folder go, as the next check shows.
  auto geri = s.tamam("debug_geri_derle", {{"baglanti", "HR"}, {"birimler", derlenen}});
  EXPECT_EQ(geri, json::array());
  EXPECT_EQ(s.tamam("debug_derlenenler", json::object()), json::array());
}

TEST(DebugBaslat, UzunBlokVeErkenBitenHedef) {
  DebugSahne s(json{{"debug", {{"hedefErkenBiter", true}}}});
  // The prefix "BEGIN " has 6 characters and " END;" has 5, so the filler brings the block to
  // exactly 32000, which is still accepted. One more character is refused before anything starts.
  std::string uzun = "BEGIN " + std::string(32000 - 6 - 5, 'x') + " END;";
  ASSERT_EQ(debug::blok_hazirla(uzun)->size(), 32000u);
  auto r = s.gonder("debug_baslat", {{"baglanti", "HR"}, {"istek", istek({{"blok", uzun + "x"}})}});
  EXPECT_FALSE(r.basarili);
  EXPECT_EQ(r.metin, dil::metin("debug.blok-cok-uzun"));

  // The scripted target finishes before reaching the debugger. The start must notice this and
  // report it with the likely causes instead of waiting for its timeout.
  r = s.gonder("debug_baslat", {{"baglanti", "HR"}, {"istek", istek()}});
  EXPECT_FALSE(r.basarili);
  EXPECT_EQ(r.metin, "hedef blok debugger'a ulaşmadan bitti · birim DEBUG bilgisiyle derlenmemiş ya da "
                     "PLSQL_OPTIMIZE_LEVEL 1 değil");

  // A bare call loses its trailing semicolons and the slash line and is enclosed in BEGIN and END.
  // Text that is already a block stays as it is, also when it begins with a label, and gets a
  // missing final semicolon. "beginning(1)" merely starts with the same letters and is enclosed.
  EXPECT_EQ(*debug::blok_hazirla("  hr.pkg.calis(1);;\n/\n"), "BEGIN hr.pkg.calis(1); END;");
  EXPECT_EQ(*debug::blok_hazirla("declare x number; begin null; end;"), "declare x number; begin null; end;");
  EXPECT_EQ(*debug::blok_hazirla("<<l>> begin null; end"), "<<l>> begin null; end;");
  EXPECT_EQ(*debug::blok_hazirla("beginning(1)"), "BEGIN beginning(1); END;");
}

TEST(DebugHazirlik, TarayiciVeAdaySorgusu) {
  // A name counts when an opening bracket, a semicolon or a dot and a further name follow. Quoted
  // text is skipped, so 'a(' gives nothing. Blanks before the bracket are allowed but a line break
  // or tab is not, which leaves out p2 here and p below. DBMS_OUTPUT is dropped, though its
  // PUT_LINE stays.
  EXPECT_EQ(debug::cagri_adlari("BEGIN pkg.proc(1); x := f ('a(') ; hr.p2\n(3); DBMS_OUTPUT.put_line('q'); nul;"
                                " x(1); END;"),
            (V{"PKG", "PROC", "F", "HR", "PUT_LINE", "NUL", "X"}));
  EXPECT_EQ(debug::cagri_adlari("a('b.c(1)') p\t(2) q ;"), (V{"A", "Q"}));
  std::string kirk_bir;
  // 41 different names, with p0 repeated after each. Repeats are not counted again, and the list
  // ends at 40 names, so P39 is the last.
  for (int i = 0; i < 41; ++i) kirk_bir += "p" + std::to_string(i) + "(); p0();";
  auto adlar = debug::cagri_adlari(kirk_bir);
  ASSERT_EQ(adlar.size(), 40u);
  EXPECT_EQ(adlar.back(), "P39");

  std::vector<debug::Breakpoint> bps;
  // Of the 25 breakpoints the first 20 enter the query, which ends at P19. Together with the row
  // limit at its end, this keeps the statement's size bounded.
  for (int i = 0; i < 25; ++i) bps.push_back({"hr", "o'p" + std::to_string(i), "PROCEDURE", 1});
  const std::string sql = debug::aday_sql(bps, {"PKG"});
  EXPECT_THAT(sql, HasSubstr("(s.owner, s.name) IN (('HR','O''P0'),"));
  EXPECT_THAT(sql, HasSubstr("('HR','O''P19'))"));
  EXPECT_THAT(sql, testing::Not(HasSubstr("P20")));
  EXPECT_THAT(sql, HasSubstr(" OR (s.name IN ('PKG') AND (s.owner = USER OR s.owner IN ('PKG') OR (s.owner, s.name) IN "
                             "(SELECT table_owner, table_name FROM all_synonyms WHERE owner IN (USER, 'PUBLIC') AND "
                             "synonym_name IN ('PKG'))))"));
  EXPECT_THAT(sql, testing::EndsWith(") ORDER BY s.owner, s.name, s.type FETCH FIRST 40 ROWS ONLY"));
  // With neither breakpoints nor names there is no query. The caller gets an empty text and has
  // nothing to send.
  EXPECT_EQ(debug::aday_sql({}, {}), "");
}

TEST(DebugDerleme, DeyimlerKilitTutanlarVeGeriDerleme) {
  // The level 5 and the quote in the name are chosen for the limits. Levels are held between 0 and
  // 3, so 5 compiles back with 3 and -1 with 0, and the quote is doubled just where the statement
  // goes into a literal.
  debug::DerlemeBirimi b{"HR", "O'P", "PROCEDURE", false, 5};
  EXPECT_EQ(*debug::derleme_sql(b, true, 1), "ALTER PROCEDURE \"HR\".\"O'P\" COMPILE PLSQL_OPTIMIZE_LEVEL=1 PLSQL_DEBUG=TRUE REUSE SETTINGS");
  EXPECT_EQ(*debug::derleme_sql(b, false, b.opt), "ALTER PROCEDURE \"HR\".\"O'P\" COMPILE PLSQL_OPTIMIZE_LEVEL=3 PLSQL_DEBUG=FALSE REUSE SETTINGS");
  EXPECT_THAT(*debug::derleme_sql(b, false, -1), HasSubstr("PLSQL_OPTIMIZE_LEVEL=0 "));
  EXPECT_EQ(debug::yurutme_blogu(*debug::derleme_sql(b, true, 1)),
            "BEGIN EXECUTE IMMEDIATE 'ALTER PROCEDURE \"HR\".\"O''P\" COMPILE PLSQL_OPTIMIZE_LEVEL=1 PLSQL_DEBUG=TRUE REUSE SETTINGS'; END;");
  EXPECT_EQ(debug::derleme_sql({"HR", "T", "TYPE", false, 2}, true, 1).value(),
            "ALTER TYPE \"HR\".\"T\" COMPILE SPECIFICATION PLSQL_OPTIMIZE_LEVEL=1 PLSQL_DEBUG=TRUE REUSE SETTINGS");
  EXPECT_EQ(debug::derleme_sql({"HR", "V", "VIEW", false, 2}, true, 1).error(), "derlenemeyen tür: VIEW");
  EXPECT_EQ(debug::derleme_sql({"HR", "A\"B", "PROCEDURE", false, 2}, true, 1).error(), "geçersiz ad: A\"B");
  // Two layers to unwrap: the outer one may hold an error, the inner one may be empty when the
  // unit has no separate body. A procedure has none, so below just the outer layer is opened.
  EXPECT_EQ(**debug::govde_yeniden_sql({"HR", "PKG", "PACKAGE", false, 2}), "ALTER PACKAGE \"HR\".\"PKG\" COMPILE BODY REUSE SETTINGS");
  EXPECT_FALSE(*debug::govde_yeniden_sql({"HR", "P", "PROCEDURE", false, 2}));
  // A needs no extra step because its body is in the list and will be compiled on its own. B and T
  // are listed without their bodies, so those have to be compiled after them.
  auto gov = debug::govdesi_derlenecekler({{"HR", "A", "PACKAGE", false, 2}, {"HR", "A", "PACKAGE BODY", false, 2},
                                           {"HR", "B", "PACKAGE", false, 2}, {"HR", "T", "TYPE", false, 2}});
  ASSERT_EQ(gov.size(), 2u);
  EXPECT_EQ(gov[0].ad, "B");
  EXPECT_EQ(gov[1].ad, "T");

  // A compile that times out names the sessions holding the unit, with their numbers as read.
  const json tutanlar = {{{"SID", 41}, {"SERI", "977"}, {"PROGRAM", "sqlplus"}, {"EVENT", "library cache pin"}},
                         {{"SID", "52"}, {"SERI", 13}, {"PROGRAM", nullptr}, {"EVENT", "pipe get"}}};
  // Rules are tried in order. The first serves one call and then is spent, so the first compile
  // times out and later ones get the compilation error. The dollar sign is escaped because the
  // match is a pattern.
  DebugSahne s(json{{"kurallar", {{{"metod", "plsql"}, {"eslesme", {{"sql", "ALTER PROCEDURE"}}}, {"kez", 1},
                                   {"hata", "NJS-123: call timeout of 15000 ms exceeded"}},
                                  {{"metod", "plsql"}, {"eslesme", {{"sql", "ALTER PROCEDURE"}}},
                                   {"hata", "ORA-24344: success with compilation error"}},
                                  {{"metod", "sorgula"}, {"eslesme", {{"sql", "v\\$session"}}},
                                   {"sonuc", {{"satirlar", tutanlar}}}}}}});
  auto o = s.durmus_kosu("HR");
  auto r = o->derle_sinirli("HR::dbgHedef", *debug::derleme_sql(b, true, 1), "HR.O'P");
  ASSERT_FALSE(r);
  // The numbers go into the KILL SESSION text whether they were read as number or text, and a
  // missing program shows as "?". The wait event decides the explanation: "pipe get" is named a
  // debug session left half done, anything else a session using the unit.
  EXPECT_EQ(r.error(),
            "HR.O'P derlenemedi: birimi başka oturum tutuyor. SID 41 (sqlplus, library cache pin — birimi kullanan bir "
            "oturum) → ALTER SYSTEM KILL SESSION '41,977' IMMEDIATE · SID 52 (?, pipe get — yarım kalmış bir debug "
            "oturumu) → ALTER SYSTEM KILL SESSION '52,13' IMMEDIATE Oturum kapatılınca debug yeniden başlatılabilir.");
  // The lookup goes over the debug session, not over the target's session, where the compile had
  // just timed out.
  EXPECT_EQ(s.b.s.parametreler("sorgula").back(),
            (json{{"ad", "HR::dbg"}, {"sql", debug::KILIT_TUTAN_SQL}, {"degiskenler", json::object()}, {"maxSatir", 10}}));
  // This failure is no timeout, so the message carries the database's error and does not look for
  // sessions holding the unit.
  auto ikinci = o->derle_sinirli("HR::dbgHedef", *debug::derleme_sql(b, true, 1), "HR.O'P");
  EXPECT_THAT(ikinci.error(), testing::StartsWith("HR.O'P failed to compile for debugging"));
  EXPECT_THAT(ikinci.error(), HasSubstr("ORA-24344"));

  // Compiling back reports each unit and goes on past the ones that fail.
  auto geri = s.tamam("debug_geri_derle",
                      {{"baglanti", "HR"},
                       {"birimler", {{{"owner", "HR"}, {"ad", "O'P"}, {"tip", "PROCEDURE"}, {"plsqlDebug", false}, {"opt", 2}},
                                     {{"owner", "HR"}, {"ad", "V"}, {"tip", "VIEW"}, {"plsqlDebug", false}, {"opt", 2}},
                                     {{"owner", "HR"}, {"ad", "PKG"}, {"tip", "PACKAGE"}, {"plsqlDebug", true}, {"opt", 1}}}}});
  // Only failures are listed, each starting with the unit's owner and name. The view is refused
  // before any SQL is built, and the package after it is still compiled.
  EXPECT_EQ(geri, (json{"HR.O'P: ORA-24344: success with compilation error", "HR.V: derlenemeyen tür: VIEW"}));
  auto son = sqller_icinde(s, "EXECUTE IMMEDIATE");
  // The package stood in the list without its body, so two statements were sent for it: the
  // specification with its old settings, then the body with REUSE SETTINGS.
  EXPECT_EQ(son.back(), "BEGIN EXECUTE IMMEDIATE 'ALTER PACKAGE \"HR\".\"PKG\" COMPILE BODY REUSE SETTINGS'; END;");
  EXPECT_EQ(son[son.size() - 2],
            "BEGIN EXECUTE IMMEDIATE 'ALTER PACKAGE \"HR\".\"PKG\" COMPILE SPECIFICATION PLSQL_OPTIMIZE_LEVEL=1 "
            "PLSQL_DEBUG=TRUE REUSE SETTINGS'; END;");
}

TEST(DebugHazirlik, HazirlaVeBirakOturumlari) {
  // The debug session cannot be opened: both are closed and nothing is marked.
  DebugSahne s(json{{"kurallar", {{{"metod", "baglan"}, {"eslesme", {{"ad", "^HZ1::dbg$"}}}, {"hata", surucu_hatasi::SIFRE_YANLIS}}}}});
  s.b.s.tanimlar({tanim("HR"), tanim("HZ1")}, {{"HR", "pw"}, {"HZ1", "pw"}});
  baglantilar::ana_kaydet("HZ1", json{{"db", {{"DB", "SAHTE"}, {"KUL", "HR"}}}}, "pw");
  auto r = s.gonder("debug_hazirla", {{"baglanti", "HZ1"}});
  EXPECT_FALSE(r.basarili);
  EXPECT_THAT(r.metin, HasSubstr("ORA-01017"));
  // The ready mark is set only when both sessions are open. A mark left by a failed preparation
  // would let a later start claim sessions that do not exist.
  EXPECT_FALSE(debug::hazir_al("HZ1"));
  auto o = s.b.s.ozet();
  EXPECT_EQ(std::count(o.begin(), o.end(), "kapat HZ1::dbgHedef"), 2);  // before its open, and after the failure

  EXPECT_EQ(s.tamam("debug_hazirla", {{"baglanti", "HR"}}), json(nullptr));
  EXPECT_EQ(s.tamam("debug_hazirlik_birak", {{"baglanti", "HR"}}), json(nullptr));
  o = s.b.s.ozet();
  EXPECT_EQ(V(o.end() - 2, o.end()), (V{"kapat HR::dbgHedef", "kapat HR::dbg"}));
  const auto n = s.b.s.ozet().size();
  // The first release took the ready mark, so the second finds none and sends nothing. Releasing
  // twice is therefore harmless.
  EXPECT_EQ(s.tamam("debug_hazirlik_birak", {{"baglanti", "HR"}}), json(nullptr));
  EXPECT_EQ(s.b.s.ozet().size(), n);
  // While a start of the connection is under way the prepared sessions are its own.
  debug::hazir_isaretle("HR", std::chrono::steady_clock::now());
  ASSERT_TRUE(debug::baslama_isaretle(*s.dd, "HR"));
  EXPECT_EQ(s.tamam("debug_hazirlik_birak", {{"baglanti", "HR"}}), json(nullptr));
  EXPECT_EQ(s.b.s.ozet().size(), n);
}

TEST(DebugBaslat, OnayliYenidenBaslatmaDurur) {
  // Both rows report HR as the current user. The unit owned by APP is passed over without a
  // question, so the request has to decide about the HR unit alone.
  const json satirlar = {
      {{"OWNER", "HR"}, {"NAME", "PKG"}, {"TYPE", "PACKAGE BODY"}, {"PLSQL_DEBUG", "FALSE"}, {"OPT", 2}, {"KUL", "HR"}},
      {{"OWNER", "APP"}, {"NAME", "PKG"}, {"TYPE", "PACKAGE BODY"}, {"PLSQL_DEBUG", "FALSE"}, {"OPT", 2}, {"KUL", "HR"}}};
  DebugSahne s(json{{"kurallar", {{{"metod", "sorgula"}, {"eslesme", {{"sql", "all_plsql_object_settings s"}}},
                                   {"sonuc", {{"satirlar", satirlar}}}}}},
                    {"debug", {{"duraklar", {{{"sebep", 2}}, {{"sebep", 9}, {"satir", 4}, {"derinlik", 2}}}}}}});
  // Only the user's own unit is a candidate; refusing it is a decision too.
  auto r = s.gonder("debug_baslat", {{"baglanti", "HR"},
                                     {"istek", istek({{"derlemeRed", {"HR.PKG.PACKAGE BODY"}}, {"ilkSatirdaDur", true}})}});
  ASSERT_TRUE(r.basarili) << r.metin;
  auto j = json::parse(r.metin);
  EXPECT_EQ(j["durum"], "Durdu");
  EXPECT_EQ(j["konum"]["satir"], 4);
  EXPECT_EQ(j["breakpointNolari"], json::array());
  EXPECT_TRUE(sqller_icinde(s, " COMPILE ").empty());
  // Stepping into from the first stop, as the first-line start asks.
  EXPECT_THAT(sqller_icinde(s, "SYS.DBMS_DEBUG.CONTINUE(").at(0), HasSubstr("BREAK_NEXT_LINE + SYS.DBMS_DEBUG.BREAK_ANY_CALL"));
  EXPECT_EQ(s.tamam("debug_durdur", {{"baglanti", "HR"}}), json(nullptr));
  EXPECT_EQ(s.tamam("debug_durum", {{"baglanti", "HR"}}), json(nullptr));
}

TEST(DebugAdim, BitisSebepleri) {
  // Each of these three reasons ends the run even though the call itself answers without an error,
  // so the step must check the reason and not wait for another stop.
  for (int sebep : {11, 15, 25}) {
    DebugSahne s(json{{"debug", {{"duraklar", {{{"satir", 1}}, {{"sebep", sebep}}}}}}});
    auto o = s.durmus_kosu("HR");
    // The outcome says success, so the ended state has no error; only a failed outcome would put
    // its text there.
    o->hedef_sonucu_yaz({true, "{}"});
    auto r = s.tamam("debug_adim", {{"baglanti", "HR"}, {"mod", "devam"}});
    EXPECT_EQ(r["durum"], "Bitti") << sebep;
    EXPECT_TRUE(r["hata"].is_null()) << sebep;
    EXPECT_EQ(s.b.s.ozet().back(), "kapat HR::dbg") << sebep;
  }
}

TEST(DebugAdim, KararsizKosulIsaretliAdimOkumalariCevapta) {
  json duraklar = {{{"owner", "HR"}, {"ad", "PKG"}, {"satir", 10}},
                   bp_duragi(14, {{"I", "3"}}, 0),
                   {{"owner", "HR"}, {"ad", "PKG"}, {"ns", 2}, {"satir", 15}, {"derinlik", 2},
                    {"yigin", {{"HR", "PKG", 15}, {nullptr, nullptr, 7}}}, {"degerler", {{"I", "3"}}}}};
  DebugSahne s(json{{"debug", {{"duraklar", duraklar}}}});
  auto o = s.durmus_kosu("HR");
  // The evaluator cannot decide a function call such as MOD, so the run stops at every hit. With I
  // = 3 the condition would be false, and the stop below is marked undecided to tell the user why
  // it happened.
  ASSERT_TRUE(o->breakpoint_ekle({"HR", "PKG", "PACKAGE BODY", 14, "MOD(i, 2) = 0"}));
  auto r = s.tamam("debug_adim", {{"baglanti", "HR"}, {"mod", "devam"}});
  EXPECT_EQ(r["konum"]["satir"], 14);
  EXPECT_EQ(r["konum"]["kosulKararsiz"], true);
  EXPECT_FALSE(r.contains("yigin"));  // no names asked: no reads
  const auto okuma_once = s.plsqller().size();
  // With the names of the panels: the stack and the values come with the stop.
  r = s.tamam("debug_adim", {{"baglanti", "HR"}, {"mod", "atla"}, {"adlar", {"I", "YOK"}}});
  EXPECT_EQ(r["konum"]["satir"], 15);
  // The mark belongs to a single stop and must not carry over to the next one, which was reached
  // by a step and has no condition.
  EXPECT_FALSE(r["konum"].contains("kosulKararsiz"));
  EXPECT_EQ(r["yigin"], (json{{{"no", 1}, {"program", "HR.PKG"}, {"satir", 15}},
                              {{"no", 2}, {"program", ".__anonymous_block"}, {"satir", 7}}}));
  EXPECT_EQ(r["degerler"], (json{{"I", "3", 0}, {"YOK", "", 3}}));
  // CONTINUE, backtrace and values in one block: one call to the sidecar.
  EXPECT_EQ(s.plsqller().size() - okuma_once, 1u);
  EXPECT_THAT(s.plsqller().back()["sql"].get<std::string>(), HasSubstr("SYS.DBMS_DEBUG.PRINT_BACKTRACE(bt)"));
}

TEST(DebugAdim, AdimBlogununOkumalariYalnizDuraktaVeAlinirsa) {
  const std::vector<std::string> adlar = {"I", "O'NEIL"};
  // Built by the function itself, without a scene: the text is what matters here. Both names go
  // through the same quoting as the separate read command.
  const std::string sql = debug::okumali_devam_sql("0", adlar);
  // The reads run only at a stop, in a block of their own whose failure leaves the step as it is.
  EXPECT_THAT(sql, HasSubstr("IF r = 0 AND ri.terminated = 0 THEN"));
  EXPECT_THAT(sql, HasSubstr("GET_VALUE('O''NEIL', 0, v, NULL)"));
  EXPECT_THAT(sql, HasSubstr(":okundu := 1;\n  EXCEPTION WHEN OTHERS THEN NULL;"));
  // The schema has to name each output that the block writes: the fields of the step, the
  // backtrace, the `okundu` flag and a value and code for each name.
  const json sema = debug::okumali_cikti_semasi(adlar);
  for (const char* k : {"r", "sebep", "l", "okundu", "v0", "c0", "v1", "c1"}) EXPECT_TRUE(sema.contains(k)) << k;

  debug::DurakOkumasi o{adlar, {}, {}};
  // Without the flag the reads did not finish, and neither the stack nor the values are filled in.
  // A partial answer is thus never shown as a complete one.
  EXPECT_FALSE(debug::okumayi_al(json{{"r", 0}, {"l", nullptr}, {"okundu", nullptr}}, o));
  EXPECT_FALSE(o.yigin || o.degerler);
  // With the flag set, both parts are filled. A null value with code 32 is still an answer for its
  // name and reads as an empty text with that code.
  ASSERT_TRUE(debug::okumayi_al(json{{"okundu", 1}, {"l", "1: HR.PKG 15\n"}, {"v0", "3"}, {"c0", 0}, {"v1", nullptr}, {"c1", 32}}, o));
  EXPECT_EQ(o.yigin->size(), 1u);
  EXPECT_EQ(*o.degerler, (std::vector<debug::DegerOkuma>{{"I", "3", 0}, {"O'NEIL", "", 32}}));
}

TEST(DebugBaslat, BindlerUsingIleGiderEksikBindReddedilir) {
  DebugSahne s(json{{"debug", {{"duraklar", {{{"sebep", 2}, {"satir", 1}}}}}}});
  // The block hides two false binds, one in a comment and one in quoted text. The second :p_id is
  // the same bind again, so the list has two names in their first spelling.
  const std::string blok = "BEGIN\n  hr.pkg.test(p_id => :p_id, p_pct => :P_PCT); -- :yorum\n  :p_id := ':x'; END;";
  EXPECT_EQ(debug::blok_bindleri(blok), (V{"p_id", "P_PCT"}));
  auto eksik = s.gonder("debug_baslat", {{"baglanti", "HR"}, {"istek", istek({{"blok", blok}, {"bindler", {{"p_id", 7}}}})}});
  EXPECT_FALSE(eksik.basarili);
  EXPECT_EQ(eksik.metin, dil::tp("debug.bind-eksik", {"P_PCT"}));
  EXPECT_TRUE(s.plsqller().empty());  // refused before anything was sent

  // The values are given under P_ID and p_pct, while the block writes p_id and P_PCT: binds are
  // matched without regard to case.
  auto r = s.gonder("debug_baslat", {{"baglanti", "HR"},
                                     {"istek", istek({{"blok", blok}, {"bindler", {{"P_ID", 7}, {"p_pct", "12.5"}}}})}});
  ASSERT_TRUE(r.basarili) << r.metin;
  auto hedef = s.b.s.parametreler("plsql");
  auto sar = std::find_if(hedef.begin(), hedef.end(),
                          [](const json& p) { return p["sql"].get<std::string>().find("talbr-debug") != std::string::npos; });
  ASSERT_NE(sar, hedef.end());
  // Binds are renamed b1 and b2 by their order in the block. The JSON type picks the declaration:
  // the number 7 becomes NUMBER, and "12.5" stays text.
  EXPECT_EQ((*sar)["girdiler"], (json{{"blok", debug::blok_hazirla(blok).value()}, {"b1", 7}, {"b2", "12.5"}}));
  const std::string sql = (*sar)["sql"];
  EXPECT_THAT(sql, testing::StartsWith("DECLARE talbr_blok VARCHAR2(32767) := :blok; talbr_b1 NUMBER := :b1; "
                                       "talbr_b2 VARCHAR2(32767) := :b2;\nBEGIN"));
  // IN OUT is needed because the block may assign to a bind, as this one does with :p_id. USING
  // has one entry for each different name, which is how EXECUTE IMMEDIATE binds a PL/SQL block.
  EXPECT_THAT(sql, HasSubstr("EXECUTE IMMEDIATE talbr_blok USING IN OUT talbr_b1, IN OUT talbr_b2;"));
  // Without binds the wrapper is as before.
  EXPECT_EQ(debug::sarmalayici_sql("K").find("USING"), std::string::npos);
}

TEST(DebugAdim, SidecarOlurseKosuBiterYeniBaslatmaReddedilmez) {
  // The sidecar dies on a call the test makes while the run is paused.
  json duraklar = {{{"sebep", 2}, {"satir", 1}}, bp_duragi(14, json::object()), bp_duragi(15, json::object())};
  // The rule makes the fake sidecar process exit as soon as a query with this word arrives. The
  // test thus decides the moment itself, with the run paused at its first stop.
  json senaryo = {{"debug", {{"duraklar", duraklar}}},
                  {"kurallar", {{{"metod", "sorgula"}, {"eslesme", {{"sql", "talbr_olum"}}}, {"cik", 1}}}}};
  DebugSahne s(senaryo);
  auto bas = s.gonder("debug_baslat", {{"baglanti", "HR"}, {"istek", istek()}});
  ASSERT_TRUE(bas.basarili) << bas.metin;
  ASSERT_EQ(json::parse(bas.metin)["durum"], "Durdu");
  (void)sidecar::cagri_sureli(*s.sd, "sorgula", json{{"ad", "HR"}, {"sql", "select talbr_olum from dual"}});
  // The run ends on its own (its target's call was cut), with the sidecar's message.
  for (int i = 0; i < 5000; ++i) {
    // Polled because the end is recorded by the target's runner, on its own thread, some time
    // after the call was cut. The assertion after the loop reports the case where it never comes.
    if (s.tamam("debug_durum", {{"baglanti", "HR"}})["durum"] == "Bitti") break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  auto d = s.tamam("debug_durum", {{"baglanti", "HR"}});
  ASSERT_EQ(d["durum"], "Bitti");
  EXPECT_EQ(d["hata"], dil::metin("debug.sidecar-bitti"));
  // The main window hears it at once: no step was out to report it.
  bool duyuruldu = false;
  for (int i = 0; i < 2000 && !duyuruldu; ++i) {
    // Events reach the window list only when the loop is pumped, so each round pumps before it
    // looks. The list is read from the start every time.
    s.arka->pompala();
    for (const auto& o : s.arka->olaylar())
      if (o.olay == "debug-bitti") {
        duyuruldu = true;
        auto y = json::parse(o.yuk);
        EXPECT_EQ(y["baglanti"], "HR");
        EXPECT_EQ(y["durum"]["hata"], dil::metin("debug.sidecar-bitti"));
      }
    if (!duyuruldu) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(duyuruldu);
  // A step does not go to the new sidecar; it reports the end.
  const auto devam_once = sqller_icinde(s, "SYS.DBMS_DEBUG.CONTINUE(").size();
  // The new sidecar process knows nothing of the old debug session. The step has to answer from
  // the recorded end, and the unchanged number of CONTINUE calls proves that it did.
  auto adim = s.tamam("debug_adim", {{"baglanti", "HR"}, {"mod", "atla"}});
  EXPECT_EQ(adim["durum"], "Bitti");
  EXPECT_EQ(sqller_icinde(s, "SYS.DBMS_DEBUG.CONTINUE(").size(), devam_once);
  // And a new start is not refused as if the run were live.
  auto yeni = s.gonder("debug_baslat", {{"baglanti", "HR"}, {"istek", istek()}});
  // Only this one refusal is ruled out. How the new start ends otherwise depends on the script and
  // is not the subject here.
  EXPECT_NE(yeni.metin, dil::metin("debug.suruyor"));
}

// ---- a program killed while a run compiled units for debug ------------------------------------------------------

namespace {

// The scenario of the killed program: two units to compile for debug, each compile slow enough for a kill to land
// before, between or after the record's writes.
json oldurulen_senaryo() {
  // PKG has debug off and ESKI has level 2, so both need compiling. With 30 ms for each compile,
  // the two take about 60 ms, which the delays of the killing test span.
  const json satirlar = {
      {{"OWNER", "HR"}, {"NAME", "PKG"}, {"TYPE", "PACKAGE BODY"}, {"PLSQL_DEBUG", "FALSE"}, {"OPT", 2}, {"KUL", "HR"}},
      {{"OWNER", "HR"}, {"NAME", "ESKI"}, {"TYPE", "FUNCTION"}, {"PLSQL_DEBUG", "TRUE"}, {"OPT", 2}, {"KUL", "HR"}}};
  return json{{"kurallar",
               {{{"metod", "sorgula"}, {"eslesme", {{"sql", "all_plsql_object_settings s"}}}, {"sonuc", {{"satirlar", satirlar}}}},
                {{"metod", "plsql"}, {"eslesme", {{"sql", " COMPILE "}}}, {"gecikmeMs", 30}, {"sonuc", {{"ciktilar", json::object()}}}}}},
              {"debug", {{"duraklar", {{{"sebep", 2}, {"satir", 1}}, bp_duragi(14, json::object())}}}}};
}

}  // namespace

// The child's part: starts a run that compiles both units and stays in it until killed.
TEST(DebugKayit, OldurulenCocuk) {
  // Run by itself this test would never end, so it is skipped unless the parent test has set the
  // variable, whose value is the file to report to.
  const char* bildir = std::getenv("TALBR_DEBUG_OLDURULEN");
  if (!bildir) GTEST_SKIP() << "runs only as the killed program of OldurulenProgramDerleneniUnutmaz";
  DebugSahne s(oldurulen_senaryo());
  // Tells the killer where its data folder is.
  test_yardim::yaz(bildir, veri_dizini::veri_dizini(*s.u).value().string());
  (void)s.gonder("debug_baslat", {{"baglanti", "HR"},
                                  {"istek", istek({{"derlemeOnayi", {"HR.PKG.PACKAGE BODY", "HR.ESKI.FUNCTION"}},
                                                   {"ilkSatirdaDur", true}})}});
  // Never returns, so the process can end only by the parent's signal, which the parent then
  // checks in the exit status.
  for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

TEST(DebugKayit, OldurulenProgramDerleneniUnutmaz) {
  char kendi[4096];
  // readlink writes no terminator, so one byte of the buffer is left free and the NUL is added at
  // position `n` below. The path lets the test start its own binary again, as a separate process.
  const ssize_t n = ::readlink("/proc/self/exe", kendi, sizeof kendi - 1);
  ASSERT_GT(n, 0);
  kendi[n] = '\0';
  // Where the killed program tells its data folder, which the next start then opens.
  test_yardim::GeciciDizin bildirim;
  const auto bildir = bildirim / "dizin";
  int teklif_edilen = 0;
  for (int tur = 0; tur < 20; ++tur) {
    // Removed before each turn, since the path left by the previous child would be taken for the
    // new child's data folder.
    std::filesystem::remove(bildir);
    std::string filtre = "--gtest_filter=DebugKayit.OldurulenCocuk";
    char* arg[] = {kendi, filtre.data(), nullptr};
    std::vector<std::string> ortam_metni;
    for (char** e = environ; *e; ++e) ortam_metni.emplace_back(*e);
    ortam_metni.emplace_back("TALBR_DEBUG_OLDURULEN=" + bildir.string());
    // The pointers are collected only after the last text has been added. Adding to ortam_metni
    // may move its strings, and pointers taken earlier would then be invalid. The list ends with a
    // null pointer, as posix_spawn requires.
    std::vector<char*> ortam;
    for (auto& e : ortam_metni) ortam.push_back(e.data());
    ortam.push_back(nullptr);
    pid_t cocuk = -1;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // The child is a test program too; without this its own report would appear in the middle of
    // the parent's.
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    const int sp = ::posix_spawn(&cocuk, kendi, &fa, nullptr, arg, ortam.data());
    posix_spawn_file_actions_destroy(&fa);
    ASSERT_EQ(sp, 0);
    // Killed once the first unit is on record: at once, or a little later (mid-compile, between the units, while
    // the second is written, after both).
    for (int i = 0; i < 20000 && test_yardim::oku(bildir).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::filesystem::path dizin = test_yardim::oku(bildir);
    const auto kayit = dizin / "debug-derlenenler.json";
    for (int i = 0; i < 20000 && !dizin.empty() && !std::filesystem::exists(kayit); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The child has to be killed before the assertion, which leaves the test at once when it
    // fails. A child still running would otherwise wait forever.
    if (!std::filesystem::exists(kayit)) ::kill(cocuk, SIGKILL);
    ASSERT_TRUE(std::filesystem::exists(kayit)) << "turn " << tur << ": the child recorded nothing";
    // The delay grows by 4 ms each turn, from 0 to 76 ms. With about 60 ms for the two compiles,
    // the kills fall from the first record to after the second.
    std::this_thread::sleep_for(std::chrono::milliseconds(tur * 4));
    ::kill(cocuk, SIGKILL);
    int st = 0;
    ::waitpid(cocuk, &st, 0);
    // Shows that the child was really ended by a signal. A child that had left by itself would
    // have had time to finish its writes, and the turn would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(st)) << "turn " << tur;

    // The next start: leftovers of the killed writer swept, the record whole, its units offered.
    DebugSahne s(json::object(), dizin.parent_path());
    dosya_yaz::eskileri_temizle(dizin);
    // Temporary files carry this mark in their names. None may remain after the sweep, so a write
    // cut off by the kill leaves no debris in the folder.
    for (const auto& e : std::filesystem::directory_iterator(dizin))
      EXPECT_EQ(e.path().filename().string().find(".yaziliyor-"), std::string::npos) << e.path();
    auto r = s.tamam("debug_derlenenler", json::object());
    ASSERT_EQ(r.size(), 1u) << "turn " << tur << ": " << r.dump();
    EXPECT_EQ(r[0]["baglanti"], "HR");
    // One unit or two, depending on when the kill came. The first is certain, since the kill
    // waited for the record to exist, and it must carry its old settings in full.
    ASSERT_GE(r[0]["birimler"].size(), 1u);
    EXPECT_EQ(r[0]["birimler"][0], (json{{"owner", "HR"}, {"ad", "PKG"}, {"tip", "PACKAGE BODY"}, {"plsqlDebug", false},
                                         {"opt", 2}, {"baskaSema", false}}));
    // Summed over the 20 turns, this gives between 20 and 40. The printed total shows how often
    // the second unit had been recorded in time.
    teklif_edilen += static_cast<int>(r[0]["birimler"].size());
    std::error_code ec;
    // The killed child could not remove its own data folder, so the parent does it. The form with
    // an error code is used so that a failed removal does not throw and end the test.
    std::filesystem::remove_all(dizin.parent_path(), ec);
  }
  std::printf("[debug] 20 kills during a debug compile: every next start offered the units (%d offered)\n", teklif_edilen);
}
