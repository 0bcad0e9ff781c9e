/*
 * Checks which window may call which operation, and what the permitted ones then do, by sending
 * calls through an application built on the fake back end. A call enters under a window's label,
 * passes either the family check in front of the program's commands or the shell router, and comes
 * back as a success flag with JSON or error text. Effects are then read from the fake: window
 * state, recorded events and the exit code. The opener settings and the pending relaunch flag live
 * outside the application object, so tests that change them put them back before they end.
 */
#include "uygulama/yetki.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <optional>
#include <sstream>

#include "kabuk/sahte/sahte.h"
#include "komut/komut_tablosu.h"
#include "komut/komut_yonlendirici.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using kabuk::Yanit;

// Tests that must hold for every window walk this list, so a new kind of window is covered by them
// only once its label is added here. ws-3 stands for the worksheet windows.
const char* const PENCERELER[] = {"main", "ayarlar", "baglantilar", "export", "git-ayarlar", "git-izlenen",
                                  "hata-bildir", "ws-3"};

// An application on the fake back end with both handlers installed and a window for every label of `etiketler`.
struct Ortam {
  // Not owned: the application takes the back end over in the constructor, so this pointer is good
  // only while u lives.
  kabuk::sahte::SahteArka* arka = nullptr;
  std::unique_ptr<kabuk::Uygulama> u;

  explicit Ortam(std::vector<std::string> etiketler) {
    auto a = std::make_unique<kabuk::sahte::SahteArka>();
    arka = a.get();
    auto govdeler = std::make_shared<komut::Kayit>(komut::komut_tablosu());
    // Stub bodies do no real work. dil_ayarla returns its argument and the others return their own
    // name, so a successful answer means that the call got past the permission check.
    govdeler->govde("dil_ayarla", [](komut::Cagri& c) { return c.al<std::string>("dil"); });
    for (const char* ad : {"ws_pencereleri_kapat", "ws_calistir", "baglanti_sil", "git_durum", "export_durum",
                        "eklenti_onaylari_listele"})
      govdeler->govde(ad, [](komut::Cagri& c) { return c.komut.ad; });
    kabuk::Kurucu k;
    // The family check wraps the router, so a refused call never reaches a body. Shell operations
    // go through a separate handler that does its own checking.
    k.komutlar(yetki::aile_denetimli(komut::yonlendirici(govdeler))).kabuk_komutlari(yetki::kabuk_yonlendirici);
    kabuk::Yapilandirma y;
    y.urun_adi = "Tallowbracken";
    y.surum = "0.18.8";
    y.kimlik = "com.ondrevik.tallowbracken";
    u = k.insa(std::move(y), std::move(a), {"tallowbracken"});
    // Windows start hidden so that a test can tell whether a show call took effect.
    for (auto& e : etiketler) EXPECT_TRUE(u->pencere_olustur({.etiket = e, .gorunur = false}).has_value()) << e;
  }

  // Sends a call as the given window and pumps the fake's loop until the answer is there. It tries
  // up to 2500 times with a 2 ms wait, about five seconds in all. On timeout it records a failure
  // and returns a failed answer, because get() on an unfinished future would block the whole run.
  Yanit gonder(std::string pencere, std::string ad, std::string arg = "{}") {
    auto f = arka->komut_gonder(std::move(pencere), std::move(ad), std::move(arg));
    for (int i = 0; i < 2500 && f.wait_for(2ms) != std::future_status::ready; ++i) arka->pompala();
    EXPECT_EQ(f.wait_for(0ms), std::future_status::ready) << "no answer";
    return f.wait_for(0ms) == std::future_status::ready ? f.get() : Yanit{false, "no answer"};
  }
};

// A folder of small scripts that stand in for the system's opener and the file manager's bus call.
struct Betikler {
  fs::path dizin;
  Betikler() {
    // mkdtemp overwrites the X characters in place, so it needs a writable buffer rather than a
    // literal.
    std::string sablon = (fs::temp_directory_path() / "talbr-yetki-XXXXXX").string();
    dizin = mkdtemp(sablon.data());
  }
  ~Betikler() {
    // The error_code overload keeps a failed clean-up from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(dizin, ec);
  }
  std::string yaz(const std::string& ad, int cikis) {
    fs::path p = dizin / ad;
    // The script writes each argument on its own line to a .kayit file beside itself, then exits
    // with the given status. Run with one URL, ac leaves that URL and a newline in ac.kayit. The
    // temporary stream closes at the end of this statement, so the script is complete before
    // anything runs it.
    std::ofstream(p) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.kayit\"\nexit " << cikis << "\n";
    ::chmod(p.c_str(), 0755);
    return p.string();
  }
  // An empty result means that the script was not run since its record was last removed. A run
  // without arguments would still leave a newline.
  std::optional<std::string> kayit(const std::string& ad) const {
    std::ifstream f(dizin / (ad + ".kayit"));
    if (!f) return std::nullopt;
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
};

// ---- the resolved table ----------------------------------------------------------------------------------------

TEST(Yetki, CozulmusTabloVerilenIslemler) {
  const auto& t = yetki::cozulmus_tablo();
  EXPECT_EQ(t.size(), 105u);
  std::map<std::string, int> aileler;
  for (const auto& [ad, girdiler] : t) {
    ASSERT_TRUE(ad.starts_with("plugin:")) << ad;
    // Takes the text between the 7 characters of "plugin:" and the bar. In plugin:window|show the
    // bar is at 13, so 6 characters are taken: window.
    aileler[ad.substr(7, ad.find('|') - 7)]++;
    ASSERT_EQ(girdiler.size(), 1u) << ad;
    EXPECT_TRUE(girdiler[0].yerel_sayfalar);
    // Every granted operation is open to the full set of window patterns except the process
    // family, which is tied to main alone.
    const auto hepsi = std::vector<std::string>(yetki::PENCERE_DESENLERI.begin(), yetki::PENCERE_DESENLERI.end());
    EXPECT_EQ(girdiler[0].pencereler, ad.starts_with("plugin:process|") ? std::vector<std::string>{"main"} : hepsi)
        << ad;
    EXPECT_TRUE(girdiler[0].webviewler.empty());
  }
  // These counts add up to the 105 checked above, so granting or removing an operation means
  // changing both numbers.
  std::map<std::string, int> beklenen{{"app", 8},  {"event", 4},   {"image", 5},   {"menu", 22},
                                      {"path", 8}, {"resources", 1}, {"tray", 12}, {"webview", 4},
                                      {"window", 33}, {"opener", 2}, {"process", 2}, {"updater", 4}};
  EXPECT_EQ(aileler, beklenen);
  for (const char* ad : {"plugin:window|show", "plugin:window|set_focus", "plugin:window|set_title",
                         "plugin:window|close", "plugin:window|destroy", "plugin:event|listen",
                         "plugin:opener|open_url", "plugin:process|restart", "plugin:updater|download_and_install"})
    EXPECT_TRUE(t.contains(ad)) << ad;
  for (const char* ad : {"plugin:window|hide", "plugin:window|unminimize", "plugin:dialog|open", "plugin:dialog|save"})
    EXPECT_FALSE(t.contains(ad)) << ad;
}

TEST(Yetki, GlobVeAciciKapsami) {
  struct Durum {
    const char* desen;
    const char* metin;
    bool eslesir;
  };
  // The pattern must cover the whole text, and a star may match nothing, so ws-* accepts a bare
  // ws-. For a*c against abcbc the star has to stretch past the first c, because stopping there
  // would leave "bc" unmatched.
  const Durum durumlar[] = {
      {"ws-*", "ws-3", true},   {"ws-*", "ws-", true},       {"ws-*", "ws3", false}, {"ws-*", "xws-3", false},
      {"main", "main", true},   {"main", "main2", false},    {"main", "mai", false}, {"*", "", true},
      {"a*b*c", "aXbYc", true}, {"a*b*c", "aXbY", false},    {"a*c", "abcbc", true}, {"https://*", "https://", true},
  };
  for (const auto& d : durumlar) EXPECT_EQ(yetki::glob_eslesir(d.desen, d.metin), d.eslesir) << d.desen << " " << d.metin;

  const std::pair<const char*, bool> urller[] = {
      {"https://docs.oracle.com/error-help/db/ora-00942/", true},
      {"http://localhost:8080/x", true},
      {"mailto:dba@example.com", true},
      {"tel:+900000000", true},
      {"file:///etc/passwd", false},
      {"HTTPS://example.com", false},
      {"javascript:alert(1)", false},
      {"-https://x", false},
      {"ftp://example.com", false},
      {"", false},
  };
  for (auto [url, izinli] : urller) EXPECT_EQ(yetki::url_kapsamda_mi(url), izinli) << url;
}

// ---- the ACL in front of the shell operations -------------------------------------------------------------------

TEST(Yetki, BilinmeyenPencereHerIslemiVeKendiKomutunuReddeder) {
  // No window pattern covers the label test, so it stands for a page outside the capability. Main
  // is opened too, so the application has an ordinary window beside it.
  Ortam o({"test", "main"});
  for (const char* ad : {"plugin:window|show", "plugin:window|set_title", "plugin:event|listen", "plugin:app|name",
                         "plugin:process|exit"}) {
    Yanit y = o.gonder("test", ad, R"({"value":"x","event":"e","handler":1})");
    EXPECT_FALSE(y.basarili) << ad;
    EXPECT_EQ(y.metin, std::string("Command ") + ad + " not allowed by ACL");
  }
  // The error text alone would not prove that nothing happened, so the test also checks that the
  // window is still hidden and no exit was asked for.
  EXPECT_FALSE(o.arka->pencere("test")->gorunur);
  EXPECT_FALSE(o.arka->cikis_kodu().has_value());
  // A page outside the capability's windows reaches none of the program's commands either.
  for (const char* ad : {"dil_ayarla", "ws_pencereleri_kapat", "baglanti_sil"}) {
    Yanit kendi = o.gonder("test", ad, R"({"dil":"tr","ad":"PROD"})");
    EXPECT_FALSE(kendi.basarili) << ad;
    EXPECT_EQ(kendi.metin, std::string("Command ") + ad + " not allowed by ACL");
  }
  // An unknown name is reported as not found even to a window that may call nothing. The name is
  // looked up before the permission is judged.
  EXPECT_EQ(o.gonder("test", "yok_boyle").metin, "Command yok_boyle not found");
}

// Each window family reaches what its views use; the main window everything.
TEST(Yetki, KomutlarPencereAilesineGoreCalisir) {
  // The label ws-x fits the glob ws-*, yet it gets no worksheet commands: the family check wants a
  // number after the dash.
  Ortam o({"main", "ws-3", "ayarlar", "baglantilar", "export", "git-ayarlar", "ws-x"});
  struct D {
    const char* pencere;
    const char* komut;
    bool izinli;
  };
  const D durumlar[] = {
      {"main", "ws_pencereleri_kapat", true},  {"main", "baglanti_sil", true},     {"main", "git_durum", true},
      {"ws-3", "ws_calistir", true},           {"ws-3", "dil_ayarla", true},       {"ws-3", "ws_pencereleri_kapat", false},
      {"ws-3", "baglanti_sil", false},         {"ws-3", "git_durum", false},       {"ayarlar", "dil_ayarla", true},
      {"ayarlar", "ws_calistir", false},       {"ayarlar", "baglanti_sil", false}, {"baglantilar", "baglanti_sil", true},
      {"ayarlar", "eklenti_onaylari_listele", true}, {"ws-3", "eklenti_onaylari_listele", false},
      {"baglantilar", "ws_calistir", false},   {"export", "export_durum", true},   {"export", "git_durum", false},
      {"git-ayarlar", "git_durum", true},      {"git-ayarlar", "export_durum", false},
      {"ws-x", "ws_calistir", false},  // not a worksheet's label
  };
  for (const auto& d : durumlar) {
    // One argument object serves all the commands, so a refusal cannot be put down to a missing
    // argument.
    Yanit y = o.gonder(d.pencere, d.komut, R"({"dil":"tr","ad":"PROD","projeAd":"p","baglanti":"b","ws":1,"sql":"x","degiskenler":{}})");
    EXPECT_EQ(y.basarili, d.izinli) << d.pencere << " " << d.komut << ": " << y.metin;
    if (!d.izinli) { EXPECT_EQ(y.metin, std::string("Command ") + d.komut + " not allowed by ACL") << d.pencere; }
  }
}

// A worksheet window may act on itself and on other worksheets, never on the main window or an auxiliary one;
// the main window on any.
TEST(Yetki, PencereIslemleriBaskaAileninPenceresineUygulanmaz) {
  // Two things are checked here: whether the caller may use the operation, and whether it may use
  // it on the target. A failure of the second kind adds "on window" and the target's label to the
  // error.
  Ortam o({"main", "ws-3", "ws-4", "ayarlar"});
  for (const char* islem : {"plugin:window|destroy", "plugin:window|close", "plugin:window|set_title"}) {
    Yanit y = o.gonder("ws-3", islem, R"({"label":"main","value":"x"})");
    EXPECT_FALSE(y.basarili) << islem;
    EXPECT_EQ(y.metin, std::string("Command ") + islem + " not allowed by ACL on window main");
  }
  EXPECT_FALSE(o.gonder("ws-3", "plugin:window|show", R"({"label":"ayarlar"})").basarili);
  EXPECT_FALSE(o.gonder("ayarlar", "plugin:window|destroy", R"({"label":"ws-4"})").basarili);
  // If a destroy or close had got through, main would be missing or an exit code would be set.
  ASSERT_TRUE(o.arka->pencere("main"));
  EXPECT_FALSE(o.arka->cikis_kodu().has_value());
  EXPECT_TRUE(o.gonder("ws-3", "plugin:window|show", R"({"label":"ws-4"})").basarili);
  // ws-4 has to stay open until here, since the calls above use it as a target.
  EXPECT_TRUE(o.gonder("main", "plugin:window|destroy", R"({"label":"ws-4"})").basarili);
  EXPECT_FALSE(o.arka->pencere("ws-4"));
  // Without a label the operation applies to the window that sent it, so an auxiliary window may
  // still destroy itself.
  EXPECT_TRUE(o.gonder("ayarlar", "plugin:window|destroy").basarili) << "its own window";
  EXPECT_FALSE(o.arka->pencere("ayarlar"));
}

TEST(Yetki, CalismaSayfasiPenceresiKendiniGosterirVeBaslikKoyar) {
  Ortam o({"main", "ws-3"});
  Yanit y = o.gonder("ws-3", "plugin:window|show");
  EXPECT_TRUE(y.basarili) << y.metin;
  EXPECT_TRUE(o.arka->pencere("ws-3")->gorunur);
  // A call without a label must act on the sender and not fall back to main.
  EXPECT_FALSE(o.arka->pencere("main")->gorunur);
  y = o.gonder("ws-3", "plugin:window|set_title", R"({"label":"ws-3","value":"HR — rapor.sql"})");
  EXPECT_TRUE(y.basarili) << y.metin;
  EXPECT_EQ(o.arka->pencere("ws-3")->baslik, "HR — rapor.sql");
  EXPECT_EQ(o.gonder("ws-3", "plugin:window|set_focus").metin, "null");
  EXPECT_TRUE(o.arka->pencere("ws-3")->odakli);
  // Answers are JSON text, so a boolean comes back bare and a label comes back inside quotes.
  EXPECT_EQ(o.gonder("ws-3", "plugin:window|is_visible").metin, "true");
  EXPECT_EQ(o.gonder("ws-3", "plugin:window|label").metin, "\"ws-3\"");
  // The answer to listen is the handler number that was passed in, and unlisten gives that same
  // number back as eventId.
  EXPECT_EQ(o.gonder("ws-3", "plugin:event|listen", R"({"event":"wsp-durum","handler":17})").metin, "17");
  EXPECT_TRUE(o.gonder("ws-3", "plugin:event|unlisten", R"({"event":"wsp-durum","eventId":17})").basarili);
  // A window the shell does not know answers with the back end's text.
  y = o.gonder("ws-3", "plugin:window|show", R"({"label":"ws-9"})");
  EXPECT_FALSE(y.basarili);
  EXPECT_EQ(y.metin, "window not found: ws-9");
  // Granted, but not what this build's shell does; and not granted at all.
  EXPECT_EQ(o.gonder("ws-3", "plugin:window|inner_size").metin,
            "Not available in this build yet: Application shell.\x1fplugin:window|inner_size: not available in this build");
  EXPECT_EQ(o.gonder("ws-3", "plugin:window|hide").metin, "Command plugin:window|hide not allowed by ACL");
  // An invented name gets the same answer as an operation that was not granted. This differs from
  // the program's own commands, where an unknown name is reported as not found.
  EXPECT_EQ(o.gonder("ws-3", "plugin:window|fly").metin, "Command plugin:window|fly not allowed by ACL");
  // Argument texts are the router's.
  EXPECT_EQ(o.gonder("ws-3", "plugin:window|set_title", "{}").metin,
            "command plugin:window|set_title missing required key value");
}

// Every operation the capability grants either has a body or says that this build lacks it; none answers as if
// its name were unknown.
TEST(Yetki, VerilenHerIslemYaCalisirYaDaBuSurumdeYokDer) {
  Ortam o({"main"});
  // A second registry is filled with the shell's bodies only to ask which operations have one. The
  // calls themselves go through the application in o.
  komut::Kayit govdeler(yetki::kabuk_tablosu());
  yetki::kabuk_govdelerini_bagla(govdeler);
  int govdesiz = 0;
  for (const auto& [ad, _] : yetki::cozulmus_tablo()) {
    // Each granted name must also be in the shell table, or the grant would point at nothing.
    const komut::Komut* km = yetki::kabuk_tablosu().bul(ad);
    ASSERT_NE(km, nullptr) << ad;
    if (govdeler.govde_bul(*km)) continue;  // the bodies have tests of their own (exit and restart end the run)
    ++govdesiz;
    // Sent from main because it is the one window that is granted everything. With any other, the
    // process operations would fail on permission instead.
    Yanit y = o.gonder("main", ad);
    EXPECT_FALSE(y.basarili) << ad;
    EXPECT_EQ(y.metin, "Not available in this build yet: Application shell.\x1f" + ad + ": not available in this build");
  }
  // Guards against an empty check: if every operation had a body, the loop would have tested
  // nothing.
  EXPECT_GT(govdesiz, 0);
  for (const char* ad : {"plugin:app|name", "plugin:app|version", "plugin:app|identifier"})
    EXPECT_TRUE(o.gonder("main", ad).basarili) << ad;
}

TEST(Yetki, DiyalogEklentisiHicbirPencereyeVerilmez) {
  std::vector<std::string> etiketler(std::begin(PENCERELER), std::end(PENCERELER));
  // The label outside the capability is added so that granted and ungranted windows are shown to
  // get the same refusal.
  etiketler.push_back("test");
  Ortam o(etiketler);
  for (const auto& e : etiketler)
    for (const char* ad : {"plugin:dialog|open", "plugin:dialog|save", "plugin:dialog|message"})
      EXPECT_EQ(o.gonder(e, ad, R"({"multiple":false})").metin, std::string("Command ") + ad + " not allowed by ACL")
          << e;
}

// Receivers act on an event only when the right window sent it, so the label comes from the channel the call
// arrived on, never from the page's arguments.
TEST(Yetki, OlaylarGonderenPencereninEtiketiniTasir) {
  Ortam o({"main", "ayarlar", "ws-3"});
  // The page claims to be x through gonderen, but the recorded sender must still be ayarlar.
  EXPECT_TRUE(o.gonder("ayarlar", "plugin:event|emit", R"({"event":"ay-yeniden-yukle","gonderen":"x"})").basarili);
  EXPECT_TRUE(o.gonder("ws-3", "plugin:event|emit_to", R"({"target":"main","event":"wsp-geri","payload":1})").basarili);
  // Events raised by the application itself carry an empty sender, which sets them apart from
  // those sent by a page.
  ASSERT_TRUE(o.u->yay("indeks-degisti", "{}").has_value());
  ASSERT_TRUE(o.u->yay_pencereye("main", "wsp-kapandi", "\"ws-3\"").has_value());
  auto olaylar = o.arka->olaylar();
  // This has to be an ASSERT, because the lines below index the list.
  ASSERT_EQ(olaylar.size(), 4u);
  EXPECT_EQ(olaylar[0].gonderen, "ayarlar");
  EXPECT_EQ(olaylar[1].gonderen, "ws-3");
  EXPECT_EQ(olaylar[1].hedef, "main");
  EXPECT_EQ(olaylar[2].gonderen, "");
  EXPECT_EQ(olaylar[3].gonderen, "");
}

TEST(Yetki, OlaylarUygulamaBilgisiVeCikis) {
  Ortam o({"main", "ayarlar"});
  EXPECT_TRUE(o.gonder("ayarlar", "plugin:event|emit", R"({"event":"ayarlar-degisti","payload":{"tema":"koyu"}})")
                  .basarili);
  EXPECT_TRUE(o.gonder("ayarlar", "plugin:event|emit_to", R"({"target":"main","event":"hata-bildir-iste"})").basarili);
  auto olaylar = o.arka->olaylar();
  ASSERT_EQ(olaylar.size(), 2u);
  // A plain emit has no target, so the field stays empty; emit_to fills it in. An event sent
  // without a payload is delivered as null.
  EXPECT_EQ(olaylar[0].hedef, "");
  EXPECT_EQ(olaylar[0].olay, "ayarlar-degisti");
  EXPECT_EQ(olaylar[0].yuk, R"({"tema":"koyu"})");
  EXPECT_EQ(olaylar[1].hedef, "main");
  EXPECT_EQ(olaylar[1].yuk, "null");
  EXPECT_EQ(o.gonder("ayarlar", "plugin:event|emit_to", R"({"target":"yok","event":"x"})").metin,
            "window not found: yok");

  // These come from the configuration set in Ortam, wrapped in JSON quotes.
  EXPECT_EQ(o.gonder("main", "plugin:app|name").metin, "\"Tallowbracken\"");
  EXPECT_EQ(o.gonder("main", "plugin:app|version").metin, "\"0.18.8\"");
  EXPECT_EQ(o.gonder("main", "plugin:app|identifier").metin, "\"com.ondrevik.tallowbracken\"");

  // The answer is given before the application leaves.
  auto f = o.arka->komut_gonder("main", "plugin:process|exit", R"({"code":3})");
  // The call is sent directly rather than through gonder, so the test decides when the loop is
  // pumped. The answer must be ready with no pumping, and the exit code must appear only after the
  // pump.
  ASSERT_EQ(f.wait_for(0ms), std::future_status::ready);
  EXPECT_TRUE(f.get().basarili);
  EXPECT_FALSE(o.arka->cikis_kodu().has_value());
  o.arka->pompala();
  EXPECT_EQ(o.arka->cikis_kodu(), 3);
}

// Exit and relaunch end every window's work: only the main window may ask, never a worksheet or an auxiliary
// window, and a refused call leaves the program running.
TEST(Yetki, CikisVeYenidenBaslatmaYalnizAnaPencereden) {
  std::vector<std::string> etiketler(std::begin(PENCERELER), std::end(PENCERELER));
  Ortam o(etiketler);
  for (const auto& e : etiketler) {
    if (e == "main") continue;
    for (const char* ad : {"plugin:process|exit", "plugin:process|restart"})
      EXPECT_EQ(o.gonder(e, ad, R"({"code":0})").metin, std::string("Command ") + ad + " not allowed by ACL") << e;
  }
  // Pumping gives an exit that was wrongly queued the chance to show itself before the checks.
  o.arka->pompala();
  EXPECT_FALSE(o.arka->cikis_kodu().has_value());
  EXPECT_FALSE(yetki::yeniden_baslatma_bekliyor());
}

TEST(Yetki, YenidenBaslatmaCikistaBaslatilir) {
  Ortam o({"main"});
  // The flag is shared by the whole process, so this also shows that no earlier test left it set.
  EXPECT_FALSE(yetki::yeniden_baslatma_bekliyor());
  EXPECT_TRUE(o.gonder("main", "plugin:process|restart").basarili);
  o.arka->pompala();
  // A relaunch leaves with code 0, like an ordinary exit. Only the pending flag tells the two
  // apart.
  EXPECT_EQ(o.arka->cikis_kodu(), 0);
  EXPECT_TRUE(yetki::yeniden_baslatma_bekliyor());
  // This test process must not start itself again when it exits.
  yetki::yeniden_baslatmayi_birak();
  EXPECT_FALSE(yetki::yeniden_baslatma_bekliyor());
}

// ---- the opener ------------------------------------------------------------------------------------------------

TEST(Yetki, AciciKapsamIcindekiAdresiAcarDosyaAdresiniReddeder) {
  // Declared before the application, so the scripts' folder is removed only after the application
  // is gone.
  Betikler b;
  yetki::AciciAyari ayar;
  ayar.ac = {b.yaz("ac", 0)};
  yetki::acici_ayarla(ayar);
  Ortam o({"main", "ws-3"});

  Yanit y = o.gonder("ws-3", "plugin:opener|open_url", R"({"url":"https://docs.oracle.com/error-help/db/ora-00942/"})");
  EXPECT_TRUE(y.basarili) << y.metin;
  EXPECT_EQ(b.kayit("ac"), "https://docs.oracle.com/error-help/db/ora-00942/\n");

  // The record of the first call is removed, so finding none after the refused address proves that
  // the opener was not started.
  fs::remove(b.dizin / "ac.kayit");
  y = o.gonder("ws-3", "plugin:opener|open_url", R"({"url":"file:///etc/passwd"})");
  EXPECT_FALSE(y.basarili);
  EXPECT_EQ(y.metin, "the opener's scope does not allow the URL file:///etc/passwd");
  EXPECT_FALSE(b.kayit("ac").has_value());

  // The opener's own failure reaches the page.
  ayar.ac = {b.yaz("ac-hata", 3)};
  yetki::acici_ayarla(ayar);
  y = o.gonder("main", "plugin:opener|open_url", R"({"url":"mailto:dba@example.com"})");
  EXPECT_FALSE(y.basarili);
  // The text names the program, the address and its exit status, here the 3 given to the script.
  EXPECT_EQ(y.metin, (b.dizin / "ac-hata").string() + " could not open mailto:dba@example.com (exit status 3)");
  // The settings outlive this test while the scripts do not, so they are reset before the folder
  // goes.
  yetki::acici_ayarla({});
}

TEST(Yetki, KlasordeGosterDosyaYoneticisiYoksaUstKlasoruAcar) {
  Betikler b;
  // The space and the two non-ASCII letters make the path differ between its plain and its URL
  // form, so both forms can be checked below.
  fs::create_directories(b.dizin / "ağaç dizin");
  std::ofstream(b.dizin / "ağaç dizin" / "rapor.sql") << "select 1 from dual;\n";
  std::string dosya = (b.dizin / "ağaç dizin" / "rapor.sql").string();

  yetki::AciciAyari ayar;
  ayar.ac = {b.yaz("ac", 0)};
  // Exit status 1 plays a bus call that no file manager answers, which must lead to the fallback.
  ayar.dbus = {b.yaz("dbus-yok", 1)};
  yetki::acici_ayarla(ayar);
  Ortam o({"main"});
  auto arg = [](const std::string& yol) { return komut::json{{"path", yol}}.dump(); };

  Yanit y = o.gonder("main", "plugin:opener|reveal_item_in_dir", arg(dosya));
  EXPECT_TRUE(y.basarili) << y.metin;
  // The fallback opens the parent folder, not the file, and passes it as a plain path. It arrives
  // as one argument despite the space, since the script would write a second argument on a new
  // line.
  EXPECT_EQ(b.kayit("ac"), (b.dizin / "ağaç dizin").string() + "\n");
  auto dbus = b.kayit("dbus-yok");
  ASSERT_TRUE(dbus.has_value());
  EXPECT_NE(dbus->find("org.freedesktop.FileManager1.ShowItems\n"), std::string::npos);
  // The bus call takes a file URL in which each UTF-8 byte outside ASCII is escaped: ğ becomes
  // %C4%9F, ç becomes %C3%A7 and the space %20, while the slashes stay.
  EXPECT_NE(dbus->find("['file://" + b.dizin.string() + "/a%C4%9Fa%C3%A7%20dizin/rapor.sql']\n"), std::string::npos)
      << *dbus;

  // When the file manager answers, nothing else is started.
  fs::remove(b.dizin / "ac.kayit");
  ayar.dbus = {b.yaz("dbus-var", 0)};
  yetki::acici_ayarla(ayar);
  EXPECT_TRUE(o.gonder("main", "plugin:opener|reveal_item_in_dir", arg(dosya)).basarili);
  EXPECT_TRUE(b.kayit("dbus-var").has_value());
  EXPECT_FALSE(b.kayit("ac").has_value());

  // A relative path is refused with its own message, distinct from the one for an absolute path
  // where nothing exists.
  EXPECT_EQ(o.gonder("main", "plugin:opener|reveal_item_in_dir", arg("ağaç dizin/rapor.sql")).metin,
            "the path to reveal must be absolute: ağaç dizin/rapor.sql");
  EXPECT_EQ(o.gonder("main", "plugin:opener|reveal_item_in_dir", arg("/yok/boyle/bir/dosya")).metin,
            "there is no file or folder at /yok/boyle/bir/dosya");
  yetki::acici_ayarla({});
}

// The front end's list holds exactly the granted operations.
TEST(Yetki, OnYuzListesiVerilenIslemleriTasir) {
  // The filter asks on behalf of main because the two process operations are granted to no other
  // window. Another label would leave them out of the list.
  std::string ts = komut::ts_modulu(komut::komut_tablosu(), yetki::kabuk_tablosu(),
                                    [](const komut::Komut& k) { return yetki::izinli_mi(k.ad, "main"); });
  std::size_t n = 0;
  // Each entry is found by its line break, indent and opening quote, and the search moves on by
  // one character after a hit, so each entry is counted once.
  for (std::size_t i = ts.find("\n  \"plugin:"); i != std::string::npos; i = ts.find("\n  \"plugin:", i + 1)) ++n;
  EXPECT_EQ(n, 105u);
  EXPECT_EQ(ts.find("plugin:dialog|"), std::string::npos);
  EXPECT_EQ(ts.find("plugin:window|hide"), std::string::npos);
  // Compares the generated text exactly, indent and line breaks included, so a change of layout in
  // the generator fails here too. The label is optional because it defaults to the sender's
  // window; value is required.
  EXPECT_NE(ts.find(R"(  "plugin:window|set_title": {
    arguman: [
      { anahtar: "label", tur: "text", secimli: true },
      { anahtar: "value", tur: "text", secimli: false },
)"),
            std::string::npos);
}

}  // namespace
