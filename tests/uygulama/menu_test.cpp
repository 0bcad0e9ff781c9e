// The native menu: the built tree in both languages, its installation at set-up and on a language switch, the
// selection handler, and the three menu commands through the real router, against the fake shell's live menu.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "uygulama/context.h"
#include "ortak/dil.h"
#include "kabuk/menu.h"
#include "kabuk/sahte/sahte.h"
#include "uygulama/lib.h"
#include "uygulama/menu.h"
#include "yardim/pencere_ortami.h"
#include "yardim/taze_surec.h"

namespace {

using json = nlohmann::json;
using kabuk::MenuCubugu;
using kabuk::MenuOgesi;
using kabuk::MenuTuru;
using kabuk::PlatformMaddesi;
using pencere_ortami::Ortam;

// One row of the tree as the tables give it: depth (0 for the bar's menus), kind, id, both titles, the
// accelerator and the enabled flag.
struct Satir {
  int derinlik;
  // One of "madde", "isaret", "ayirici", "menu" or "platform:" with the item's name. dok() writes
  // the same words, and the comparison is on the text.
  std::string tur;
  std::string id;
  std::string en;
  std::string tr;
  std::string kisayol;
  bool etkin;
};

// The tree is written flat, parents before children, in the order the user sees. A row belongs to
// the nearest row above it whose depth is one less: "yeni-worksheet" at depth 2 lies in "New" at
// depth 1, which lies in "File" at depth 0. Order counts, because the rows are compared one by one
// with what dok() prints. The disabled rows are the object types under "New", which start out
// disabled and are switched on by menu_madde_etkin. The panels appear twice, under View and under
// Window, with ids that differ by the prefix "gorunum-".
const std::vector<Satir> AGAC = {
    {0, "menu", "", "Tallowbracken", "Tallowbracken", "", true},
    {1, "platform:Hakkinda", "", "About Tallowbracken", "Tallowbracken Hakkında", "", true},
    {1, "madde", "guncelle-kontrol", "Check for Updates…", "Güncellemeleri Kontrol Et…", "", true},
    {1, "ayirici", "", "", "", "", true},
    {1, "madde", "ayarlar", "Settings…", "Ayarlar…", "CmdOrCtrl+,", true},
    {1, "ayirici", "", "", "", "", true},
    {1, "platform:Servisler", "", "Services", "Servisler", "", true},
    {1, "ayirici", "", "", "", "", true},
    {1, "platform:Gizle", "", "Hide Tallowbracken", "Tallowbracken'i Gizle", "", true},
    {1, "platform:DigerleriniGizle", "", "Hide Others", "Diğerlerini Gizle", "", true},
    {1, "ayirici", "", "", "", "", true},
    {1, "madde", "cik", "Quit Tallowbracken", "Tallowbracken'den Çık", "CmdOrCtrl+Q", true},
    {0, "menu", "", "File", "Dosya", "", true},
    {1, "menu", "", "New", "Yeni", "", true},
    {2, "madde", "yeni-worksheet", "New Worksheet", "Yeni Worksheet", "CmdOrCtrl+T", true},
    {2, "ayirici", "", "", "", "", true},
    {2, "madde", "yeni-table", "TABLE…", "Tablo (TABLE)…", "", false},
    {2, "madde", "yeni-view", "VIEW…", "Görünüm (VIEW)…", "", false},
    {2, "madde", "yeni-mview", "MATERIALIZED VIEW…", "Materyalize görünüm (MATERIALIZED VIEW)…", "", false},
    {2, "madde", "yeni-sequence", "SEQUENCE…", "Sıra (SEQUENCE)…", "", false},
    {2, "madde", "yeni-synonym", "SYNONYM…", "Eş anlamlı (SYNONYM)…", "", false},
    {2, "madde", "yeni-index", "INDEX…", "İndeks (INDEX)…", "", false},
    {2, "madde", "yeni-type", "TYPE…", "Tip (TYPE)…", "", false},
    {2, "madde", "yeni-procedure", "PROCEDURE…", "Prosedür (PROCEDURE)…", "", false},
    {2, "madde", "yeni-function", "FUNCTION…", "Fonksiyon (FUNCTION)…", "", false},
    {2, "madde", "yeni-package", "PACKAGE…", "Paket (PACKAGE)…", "", false},
    {2, "madde", "yeni-trigger", "TRIGGER…", "Tetikleyici (TRIGGER)…", "", false},
    {2, "madde", "yeni-dblink", "DATABASE LINK…", "Veritabanı linki (DATABASE LINK)…", "", false},
    {2, "madde", "yeni-job", "JOB…", "İş (JOB)…", "", false},
    {2, "madde", "yeni-directory", "DIRECTORY…", "Dizin (DIRECTORY)…", "", false},
    {2, "madde", "yeni-user", "USER…", "Kullanıcı (USER)…", "", false},
    {2, "madde", "yeni-role", "ROLE…", "Rol (ROLE)…", "", false},
    {1, "madde", "dosya-ac", "Open…", "Aç…", "CmdOrCtrl+O", true},
    {1, "madde", "kaydet", "Save", "Kaydet", "CmdOrCtrl+S", true},
    {1, "ayirici", "", "", "", "", true},
    {1, "madde", "sekme-kapat", "Close Tab", "Sekmeyi Kapat", "CmdOrCtrl+W", true},
    {1, "madde", "sekme-digerleri-kapat", "Close Other Tabs", "Diğer Sekmeleri Kapat", "", true},
    {1, "madde", "sekme-tumu-kapat", "Close All Tabs", "Tüm Sekmeleri Kapat", "", true},
    {1, "madde", "sekme-geri-ac", "Reopen Closed Tab", "Kapatılan Sekmeyi Geri Aç", "CmdOrCtrl+Shift+T", true},
    {0, "menu", "", "Edit", "Düzen", "", true},
    {1, "platform:GeriAl", "", "Undo", "Geri Al", "", true},
    {1, "platform:Yinele", "", "Redo", "Yinele", "", true},
    {1, "ayirici", "", "", "", "", true},
    {1, "platform:Kes", "", "Cut", "Kes", "", true},
    {1, "platform:Kopyala", "", "Copy", "Kopyala", "", true},
    {1, "platform:Yapistir", "", "Paste", "Yapıştır", "", true},
    {1, "platform:TumunuSec", "", "Select All", "Tümünü Seç", "", true},
    {1, "ayirici", "", "", "", "", true},
    {1, "madde", "bul", "Find…", "Bul…", "CmdOrCtrl+F", true},
    {1, "madde", "degistir", "Replace…", "Değiştir…", "", true},
    {1, "madde", "satira-git", "Go to Line…", "Satıra Git…", "CmdOrCtrl+G", true},
    {1, "madde", "bicimlendir", "Format SQL", "SQL'i Biçimlendir", "", true},
    {1, "ayirici", "", "", "", "", true},
    {1, "madde", "yer-imi", "Toggle Bookmark", "Yer İmi Ekle/Kaldır", "CmdOrCtrl+F2", true},
    {1, "madde", "yer-imi-sonraki", "Next Bookmark", "Sonraki Yer İmi", "F2", true},
    {1, "madde", "yer-imi-onceki", "Previous Bookmark", "Önceki Yer İmi", "Shift+F2", true},
    {0, "menu", "", "View", "Görünüm", "", true},
    {1, "isaret", "gorunum-panel-baglantilar", "Connections", "Bağlantılar", "", true},
    {1, "isaret", "gorunum-panel-dba", "DBA Navigator", "DBA Gezgini", "", true},
    {1, "isaret", "gorunum-panel-son", "Recent", "Son Açılanlar", "", true},
    {1, "isaret", "gorunum-panel-favori", "Favorites", "Favoriler", "", true},
    {1, "isaret", "gorunum-panel-sorgular", "Saved Queries", "Kayıtlı Sorgular", "", true},
    {1, "isaret", "gorunum-panel-worksheets", "Worksheets", "Worksheet'ler", "", true},
    {1, "isaret", "gorunum-panel-yerimleri", "Bookmarks", "Yer İmleri", "", true},
    {1, "isaret", "gorunum-panel-breakpoints", "Breakpoints", "Breakpoint'ler", "", true},
    {1, "isaret", "gorunum-panel-isler", "Long Operations", "Uzun İşlemler", "", true},
    {1, "isaret", "gorunum-panel-git", "Git Folder", "Git Klasörü", "", true},
    {1, "ayirici", "", "", "", "", true},
    {1, "madde", "sekme-bol", "Toggle Split", "Bölmeyi Aç/Kapat", "", true},
    {1, "madde", "editor-buyut", "Maximise Editor/Result", "Editörü/Sonucu Büyüt", "CmdOrCtrl+Shift+M", true},
    {1, "ayirici", "", "", "", "", true},
    {1, "madde", "onceki-sekme", "Previous Tab", "Önceki Sekme", "", true},
    {1, "madde", "sonraki-sekme", "Next Tab", "Sonraki Sekme", "", true},
    {1, "ayirici", "", "", "", "", true},
    {1, "madde", "tema-degistir", "Toggle Theme", "Temayı Değiştir", "", true},
    {0, "menu", "", "Window", "Pencere", "", true},
    {1, "isaret", "panel-baglantilar", "Connections", "Bağlantılar", "", true},
    {1, "isaret", "panel-dba", "DBA Navigator", "DBA Gezgini", "", true},
    {1, "isaret", "panel-son", "Recent", "Son Açılanlar", "", true},
    {1, "isaret", "panel-favori", "Favorites", "Favoriler", "", true},
    {1, "isaret", "panel-sorgular", "Saved Queries", "Kayıtlı Sorgular", "", true},
    {1, "isaret", "panel-worksheets", "Worksheets", "Worksheet'ler", "", true},
    {1, "isaret", "panel-yerimleri", "Bookmarks", "Yer İmleri", "", true},
    {1, "isaret", "panel-breakpoints", "Breakpoints", "Breakpoint'ler", "", true},
    {1, "isaret", "panel-isler", "Long Operations", "Uzun İşlemler", "", true},
    {1, "isaret", "panel-git", "Git Folder", "Git Klasörü", "", true},
    {1, "ayirici", "", "", "", "", true},
    {1, "madde", "sol-panel", "Object Panel", "Obje Paneli", "CmdOrCtrl+B", true},
    {1, "madde", "alt-panel", "Bottom Panel", "Alt Panel", "CmdOrCtrl+J", true},
    {1, "ayirici", "", "", "", "", true},
    {1, "madde", "ws-ayir", "Move Worksheet to New Window", "Worksheet'i Ayrı Pencereye Al", "", true},
    {0, "menu", "", "Run", "Çalıştır", "", true},
    {1, "madde", "calistir-statement", "Run Statement", "İfadeyi Çalıştır", "F9", true},
    {1, "madde", "calistir-script", "Run as Script", "Betiği Çalıştır (Script)", "F5", true},
    {1, "madde", "plan", "Explain Plan", "Çalışma Planı (Explain Plan)", "F10", true},
    {1, "madde", "iptal", "Cancel Running Query", "Çalışan Sorguyu İptal Et", "", true},
    {1, "ayirici", "", "", "", "", true},
    {1, "madde", "debug", "Debug…", "Debug…", "", true},
    {1, "madde", "tuning", "SQL Tuning Advisor…", "SQL Tuning Advisor…", "", true},
    {1, "ayirici", "", "", "", "", true},
    {1, "madde", "commit", "Commit", "Commit", "", true},
    {1, "madde", "rollback", "Rollback", "Rollback", "", true},
    {0, "menu", "", "Data", "Veri", "", true},
    {1, "madde", "aktar-csv", "Export as CSV…", "CSV Olarak Dışa Aktar…", "", true},
    {1, "madde", "aktar-xlsx", "Export as Excel…", "Excel Olarak Dışa Aktar…", "", true},
    {1, "madde", "aktar-json", "Export as JSON…", "JSON Olarak Dışa Aktar…", "", true},
    {1, "madde", "aktar-insert", "Export as INSERT Script…", "INSERT Script'i Olarak Dışa Aktar…", "", true},
    {1, "ayirici", "", "", "", "", true},
    {1, "madde", "aktar-tumu", "Export All Rows…", "Tüm Satırları Dışa Aktar…", "", true},
    {1, "ayirici", "", "", "", "", true},
    {1, "madde", "disa-aktar", "Export Wizard…", "Dışa Aktarma Sihirbazı…", "CmdOrCtrl+Shift+E", true},
    {0, "menu", "", "Database", "Veritabanı", "", true},
    {1, "madde", "baglantilar", "Connections…", "Bağlantılar…", "", true},
    {1, "madde", "baglanti-kapat", "Close Connection", "Bağlantıyı Kapat", "", true},
    {1, "ayirici", "", "", "", "", true},
    {1, "madde", "dba", "DBA Panels", "DBA Panelleri", "", true},
    {1, "madde", "gecmis", "Query History", "Sorgu Geçmişi", "", true},
    {1, "madde", "palet", "Quick Search", "Hızlı Arama", "CmdOrCtrl+P", true},
    {0, "menu", "", "Tools", "Araçlar", "", true},
    {1, "madde", "git", "Git", "Git", "", true},
    {1, "madde", "eklentiler", "Plugins", "Eklentiler", "", true},
    {0, "menu", "", "Help", "Yardım", "", true},
    {1, "madde", "kisayollar", "Keyboard Shortcuts…", "Klavye Kısayolları…", "", true},
    {1, "madde", "hata-bildir", "Report a Bug…", "Hata bildir…", "", true},
    {1, "ayirici", "", "", "", "", true},
    {1, "platform:Hakkinda", "", "About Tallowbracken", "Tallowbracken Hakkında", "", true},
};

const char* platform_adi(PlatformMaddesi p) {
  // There is no default case, so a compiler that checks enum switches can point out a new platform
  // item that has no name here. The names must match the part after "platform:" in AGAC.
  switch (p) {
    case PlatformMaddesi::Hakkinda: return "Hakkinda";
    case PlatformMaddesi::Servisler: return "Servisler";
    case PlatformMaddesi::Gizle: return "Gizle";
    case PlatformMaddesi::DigerleriniGizle: return "DigerleriniGizle";
    case PlatformMaddesi::GeriAl: return "GeriAl";
    case PlatformMaddesi::Yinele: return "Yinele";
    case PlatformMaddesi::Kes: return "Kes";
    case PlatformMaddesi::Kopyala: return "Kopyala";
    case PlatformMaddesi::Yapistir: return "Yapistir";
    case PlatformMaddesi::TumunuSec: return "TumunuSec";
  }
  // Reached only by a value outside the cases above; the "?" then shows up as a differing row.
  return "?";
}

// One line per item: depth, kind, id, title, accelerator, and the flags that differ from an enabled, unchecked
// item.
void dok(const std::vector<MenuOgesi>& ogeler, int derinlik, std::vector<std::string>& satirlar) {
  for (const auto& o : ogeler) {
    std::string tur;
    switch (o.tur) {
      case MenuTuru::Madde: tur = "madde"; break;
      case MenuTuru::Isaret: tur = "isaret"; break;
      case MenuTuru::Ayirici: tur = "ayirici"; break;
      case MenuTuru::AltMenu: tur = "menu"; break;
      case MenuTuru::Platform: tur = std::string("platform:") + platform_adi(o.platform); break;
    }
    // Save in English reads: 1 madde [kaydet] "Save" <CmdOrCtrl+S>. A disabled item gets "
    // disabled" at the end, and a ticked one " checked" after that. beklenen() has to build
    // exactly the same text.
    satirlar.push_back(fmt::format("{} {} [{}] \"{}\" <{}>{}{}", derinlik, tur, o.id, o.baslik, o.kisayol,
                                   o.etkin ? "" : " disabled", o.isaretli ? " checked" : ""));
    // The children follow directly after their parent, one level deeper, which gives the same flat
    // order as AGAC.
    if (o.tur == MenuTuru::AltMenu) dok(o.ogeler, derinlik + 1, satirlar);
  }
}
std::vector<std::string> dok(const MenuCubugu& m) {
  std::vector<std::string> v;
  // The menus of the bar are level 0, as in the tables.
  dok(m.menuler, 0, v);
  return v;
}
// The table has no column for ticks, so these lines describe a menu with nothing ticked.
// beklenen_degisik() adds the ticks where a test expects them.
std::vector<std::string> beklenen(bool turkce, const std::vector<Satir>& agac = AGAC) {
  std::vector<std::string> v;
  for (const auto& s : agac)
    v.push_back(fmt::format("{} {} [{}] \"{}\" <{}>{}", s.derinlik, s.tur, s.id, turkce ? s.tr : s.en, s.kisayol,
                            s.etkin ? "" : " disabled"));
  return v;
}

// The tables as the fake's live menu should read after some changes: `degis` edits the rows.
std::vector<std::string> beklenen_degisik(const std::function<void(std::vector<Satir>&)>& degis,
                                          const std::vector<std::string>& isaretli = {}) {
  // The edits go into a copy. AGAC is shared by all the tests and stays as it is.
  auto agac = AGAC;
  degis(agac);
  // The titles are the English ones, so a test that compares against this must have built its menu
  // with dil::TURKCE false.
  auto v = beklenen(false, agac);
  // Line i of the text was made from row i of the table, so one index serves both. The tick is
  // added only to rows of kind "isaret", whatever ids the caller lists.
  for (std::size_t i = 0; i < agac.size(); ++i)
    if (std::ranges::find(isaretli, agac[i].id) != isaretli.end() && agac[i].tur == "isaret") v[i] += " checked";
  return v;
}
// The reference points into the vector passed in, so the caller edits that table in place.
Satir& satir(std::vector<Satir>& agac, std::string_view id) {
  for (auto& s : agac)
    if (s.id == id) return s;
  // A mistyped id in a test stops it here instead of quietly leaving the table unedited.
  throw std::logic_error("no row " + std::string(id));
}

// Lines that differ, for a readable failure.
void ayni(const std::vector<std::string>& gercek, const std::vector<std::string>& istenen) {
  // The sizes must agree before the loop, which uses one index for both lists. A fatal failure
  // leaves only this helper, and the calling test carries on.
  ASSERT_EQ(gercek.size(), istenen.size());
  for (std::size_t i = 0; i < gercek.size(); ++i) EXPECT_EQ(gercek[i], istenen[i]) << "row " << i;
}

// Remembers the language at the point of declaration and puts it back on every way out, including
// the early return of a failed ASSERT. It therefore has to be declared before the test sets
// dil::TURKCE.
struct DilKoru {
  bool eski = dil::TURKCE.load();
  ~DilKoru() { dil::TURKCE = eski; }
};

// The pieces are joined into one string without anything between them, so the space at the end of
// each piece is part of the expected text. The whole text is compared, both as the credits and as
// the description.
const std::string NOT_EN =
    "Third-party components: GTK (LGPL-2.1-or-later), WebKitGTK (LGPL-2.1 / BSD-2-Clause), React (MIT), Monaco "
    "Editor (MIT), node-oracledb (Apache-2.0 / UPL-1.0), Node.js (MIT). License texts are published by the "
    "respective projects.";
const std::string NOT_TR =
    "Üçüncü taraf bileşenler: GTK (LGPL-2.1-or-later), WebKitGTK (LGPL-2.1 / BSD-2-Clause), React (MIT), Monaco "
    "Editor (MIT), node-oracledb (Apache-2.0 / UPL-1.0), Node.js (MIT). Lisans metinleri ilgili projelerde "
    "yayımlanmıştır.";

// The program's application on the fake shell with the menu installed as set-up installs it.
struct MenuOrtami : Ortam {
  // The base class has already built the application when this body runs. The menu is installed by
  // calling the set-up step directly, not through hazir(), so the fake's installation count is 1
  // when a test begins.
  MenuOrtami() {
    auto r = menu::acilista_kur(*u);
    // This has to be EXPECT: gtest's fatal assertions return from the function and cannot be used
    // in a constructor.
    EXPECT_TRUE(r) << (r ? "" : r.error());
  }
  // Returns a copy of the menu as it stands now. A test has to call it again after each command to
  // see the change.
  MenuCubugu canli() {
    auto m = arka->menu();
    // Throwing gives a clear failure where reading an empty optional would be undefined.
    if (!m) throw std::logic_error("no menu installed");
    return *m;
  }
};

}  // namespace

TEST(MenuAgaci, BothLanguagesReadAsTheTables) {
  DilKoru k;
  // One application serves both rounds, so menu_olustur has to read the language at each call and
  // cannot rely on what it was when the application was built.
  auto u = test_yardim::uygulama();
  for (bool turkce : {false, true}) {
    SCOPED_TRACE(turkce ? "Turkish" : "English");
    dil::TURKCE = turkce;
    MenuCubugu m = menu::menu_olustur(*u);
    ayni(dok(m), beklenen(turkce));
    EXPECT_EQ(m.hakkinda.ad, "Tallowbracken");
    // The version is written out here and again in the About check further down, so both have to
    // follow when the program's version changes.
    EXPECT_EQ(m.hakkinda.surum, "0.18.8");
    EXPECT_EQ(m.hakkinda.emegi_gecenler, turkce ? NOT_TR : NOT_EN);
    EXPECT_EQ(m.hakkinda.aciklama, m.hakkinda.emegi_gecenler);
  }
}

TEST(MenuAgaci, IdsAreUniqueAndAcceptedByTheShell) {
  auto u = test_yardim::uygulama();
  MenuCubugu m = menu::menu_olustur(*u);
  std::set<std::string> idler;
  int n = 0;
  // A std::function is needed because the lambda calls itself by name, which a plain auto lambda
  // cannot do while it is being defined.
  std::function<void(const std::vector<MenuOgesi>&)> gez = [&](const std::vector<MenuOgesi>& ogeler) {
    for (auto& o : ogeler) {
      if (!o.id.empty()) {
        ++n;
        // insert reports false in `second` when the id is already in the set. Menu commands find
        // their items by id, so a repeated one would be ambiguous.
        EXPECT_TRUE(idler.insert(o.id).second) << o.id;
      }
      gez(o.ogeler);
    }
  };
  gez(m.menuler);
  // This equals the number of rows in AGAC that have an id. An item added to or taken from the
  // menu changes the table and this number together.
  EXPECT_EQ(n, 84);
  // An empty answer means the shell's own check finds nothing to refuse, so the real menu passes
  // the rule that the next test breaks on purpose.
  EXPECT_EQ(kabuk::menu_hatasi(m), std::nullopt);
  for (auto& o : m.menuler)
    for (auto& k : o.ogeler)
      if (!k.kisayol.empty()) {
        EXPECT_TRUE(kabuk::gtk_hizlandiricisi(k.kisayol)) << k.kisayol;
      }
}

TEST(MenuAgaci, TheShellRefusesAnItemWithoutAUsableId) {
  auto u = test_yardim::uygulama();
  // The cast is unchecked and holds only because test_yardim::uygulama() builds on the fake shell.
  auto& arka = static_cast<kabuk::sahte::SahteArka&>(u->arka());
  MenuCubugu m = menu::menu_olustur(*u);
  ASSERT_TRUE(u->menu_kur(m));
  // The refused ids include a capital letter, a space, a leading dash and a letter outside ASCII.
  for (std::string id : {"", "Kaydet", "kay det", "-x", "kaydet\xc3\xbc"}) {
    // Each round starts from a fresh copy of the good menu, so exactly one id is wrong at a time.
    MenuCubugu bozuk = m;
    bozuk.menuler[1].ogeler[2].id = id;  // File › Save
    auto r = u->menu_kur(bozuk);
    ASSERT_FALSE(r) << id;
    // The message has to name the item by its title, since the id is the very thing that cannot be
    // used.
    EXPECT_NE(r.error().find("Save"), std::string::npos) << r.error();
  }
  // Only the first, good installation was counted. A refusal comes before anything is replaced, so
  // the old menu is still whole.
  EXPECT_EQ(arka.menu_kurma_sayisi(), 1);
  EXPECT_EQ(arka.menu()->menuler[1].ogeler[2].id, "kaydet");  // the menu before stays
}

TEST(MenuKurulum, SetUpBuildsInTheSavedLanguage) {
  DilKoru k;
  for (const std::string kayitli : {"tr", "en", ""}) {
    SCOPED_TRACE(kayitli);
    test_yardim::GeciciDizin g;
    // Each round gets its own data folder, so the language file of one round cannot be read by the
    // next.
    test_yardim::veri_kokunu_ayarla(g.yol());
    // The file has to be there before hazir(), which is when the saved language is read.
    if (!kayitli.empty()) test_yardim::yaz(g / test_yardim::KIMLIK / "menu-dili.txt", kayitli);
    // Starting from English means that a Turkish menu can only come from the saved file.
    dil::TURKCE = false;
    auto a = std::make_unique<kabuk::sahte::SahteArka>();
    auto* arka = a.get();
    // This goes through the real builder and hazir(), where MenuOrtami calls the installation step
    // by itself. It shows that set-up does include that step.
    auto u = lib::kurucu_hazirla().insa(context::yapilandirma(), std::move(a), {"tallowbracken"});
    u->hazir();
    // The message is only evaluated when the assertion fails, that is when an error exists, so the
    // dereference is not reached on an empty value.
    ASSERT_FALSE(u->kurulum_hatasi()) << *u->kurulum_hatasi();
    auto m = arka->menu();
    ASSERT_TRUE(m);
    // When no file was written, the language stays as it was set above, so that round expects
    // English like the "en" one.
    ayni(dok(*m), beklenen(kayitli == "tr"));
    // The handler is registered: a selection reaches the windows.
    arka->olaylari_temizle();
    ASSERT_TRUE(arka->menu_sec("kaydet"));
    ASSERT_EQ(arka->olaylar().size(), 1u);
    EXPECT_EQ(arka->olaylar()[0].olay, "menu-secim");
  }
}

TEST(MenuKurulum, AFailedInstallationFailsSetUp) {
  test_yardim::GeciciDizin g;
  test_yardim::veri_kokunu_ayarla(g.yol());
  auto a = std::make_unique<kabuk::sahte::SahteArka>();
  // The failure has to be arranged before the shell is moved into the application, and so before
  // set-up asks for the menu.
  a->menu_kurma_hatasi("the menu bar could not be set");
  auto* arka = a.get();
  auto u = lib::kurucu_hazirla().insa(context::yapilandirma(), std::move(a), {"tallowbracken"});
  u->hazir();
  // hazir() does not throw. It keeps the error for the caller to ask about, with the shell's text
  // unchanged.
  ASSERT_TRUE(u->kurulum_hatasi());
  EXPECT_EQ(*u->kurulum_hatasi(), "the menu bar could not be set");
  EXPECT_FALSE(arka->menu());
}

TEST(MenuKurulum, ALanguageSwitchRebuildsAndDropsTheStatesSetBefore) {
  DilKoru k;
  dil::TURKCE = false;
  MenuOrtami o;
  ASSERT_EQ(o.arka->menu_kurma_sayisi(), 1);
  // These three commands change one state each: an enabled flag, a tick and an accelerator.
  // Together they cover everything a rebuild could carry over.
  ASSERT_TRUE(o.gonder("menu_madde_etkin", {{"id", "yeni-table"}, {"etkin", true}}).basarili);
  ASSERT_TRUE(o.gonder("panel_menu_isaretle", {{"id", "panel-git"}, {"acik", true}}).basarili);
  ASSERT_TRUE(o.gonder("native_kisayollari_guncelle", {{"harita", {{"kaydet", "F3"}}}}).basarili);
  // Makes sure the commands had an effect. Otherwise the comparison after the switch would prove
  // nothing about dropped states.
  ASSERT_NE(dok(o.canli()), beklenen(false));

  auto y = o.gonder("dil_ayarla", {{"dil", "tr"}});
  ASSERT_TRUE(y.basarili) << y.metin;
  EXPECT_EQ(o.arka->menu_kurma_sayisi(), 2);
  // The new menu equals the plain Turkish table: "yeni-table" is disabled again, "panel-git" has
  // no tick and Save has its default accelerator. Whoever set those states has to send them again
  // after a language switch.
  ayni(dok(o.canli()), beklenen(true));

  // The same language again leaves the installed menu alone.
  ASSERT_TRUE(o.gonder("dil_ayarla", {{"dil", "tr"}}).basarili);
  EXPECT_EQ(o.arka->menu_kurma_sayisi(), 2);

  // A rebuild that fails answers its error and keeps the menu before.
  o.arka->menu_kurma_hatasi("the menu bar could not be set");
  y = o.gonder("dil_ayarla", {{"dil", "en"}});
  EXPECT_FALSE(y.basarili);
  EXPECT_EQ(y.metin, "the menu bar could not be set");
  // The Turkish menu is still in place after the failed switch to English, and the count shows
  // that no second installation took place.
  ayni(dok(o.canli()), beklenen(true));
  EXPECT_EQ(o.arka->menu_kurma_sayisi(), 2);
}

TEST(MenuSecimi, GoesToTheFocusedWorksheetWindowOrToAll) {
  struct Durum {
    std::string odak;                 // the focused window, empty: none
    std::vector<std::string> bozuk;   // windows whose focus question fails
    std::string olay;
    std::string yuk;
  };
  // A window is chosen only if its label is "ws-" with digits alone and it answers that it has the
  // focus. In the last but one row "ws-3" is focused but its question fails, so it counts as not
  // focused and the general event is sent. In the last row the same failure on "ws-3" must not
  // stop the search from finding "ws-12".
  const std::vector<Durum> durumlar = {
      {"ws-3", {}, "ws-menu-secim", R"({"etiket":"ws-3","id":"kaydet"})"},
      {"main", {}, "menu-secim", R"("kaydet")"},
      {"ws-", {}, "menu-secim", R"("kaydet")"},
      {"ws-a1", {}, "menu-secim", R"("kaydet")"},
      {"ws-3x", {}, "menu-secim", R"("kaydet")"},
      {"ayarlar", {}, "menu-secim", R"("kaydet")"},
      {"", {}, "menu-secim", R"("kaydet")"},
      {"ws-3", {"ws-3"}, "menu-secim", R"("kaydet")"},
      {"ws-12", {"ws-3"}, "ws-menu-secim", R"({"etiket":"ws-12","id":"kaydet"})"},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.odak);
    // A new environment for each case, so that the focus and the broken windows of one row do not
    // carry over into the next.
    MenuOrtami o;
    // The lookalike labels are really open in each case, so they are passed over because of their
    // names and not because they are absent.
    for (const char* e : {"ws-3", "ws-12", "ws-", "ws-a1", "ws-3x", "ayarlar"}) o.pencere(e);
    for (const auto& b : d.bozuk) o.arka->odak_sorusu_bozuk(b);
    o.arka->odak_ver(d.odak);
    o.arka->olaylari_temizle();
    ASSERT_TRUE(o.arka->menu_sec("kaydet"));
    auto olaylar = o.arka->olaylar();
    ASSERT_EQ(olaylar.size(), 1u);
    EXPECT_EQ(olaylar[0].hedef, "");  // every window
    // Both kinds of event go to all windows. What tells them apart is the name, and for
    // "ws-menu-secim" the label in the payload, by which a worksheet window can see that the
    // choice is meant for it.
    EXPECT_EQ(olaylar[0].olay, d.olay);
    EXPECT_EQ(olaylar[0].yuk, d.yuk);
  }
}

// After a language change the main window's page reloads: a choice made meanwhile is held until the new page
// asks for it, instead of going out as an event that no page hears.
TEST(MenuSecimi, AChoiceDuringTheReloadAfterALanguageChangeWaitsForTheNewPage) {
  DilKoru k;
  dil::TURKCE = false;
  MenuOrtami o;
  ASSERT_TRUE(o.gonder("dil_ayarla", {{"dil", "en"}}).basarili);  // the same language: nothing held
  o.arka->olaylari_temizle();
  ASSERT_TRUE(o.arka->menu_sec("kisayollar"));
  ASSERT_EQ(o.arka->olaylar().size(), 1u);
  // Nothing was held, so the question is answered with an empty list and not with an error.
  EXPECT_EQ(json::parse(o.gonder("menu_bekleyen_al", json::object()).metin), json::array());

  // This is a real change from English to Turkish, which starts the holding. The call further up
  // named the language already in use and did not.
  ASSERT_TRUE(o.gonder("dil_ayarla", {{"dil", "tr"}}).basarili);
  o.arka->olaylari_temizle();
  ASSERT_TRUE(o.arka->menu_sec("hata-bildir"));
  EXPECT_TRUE(o.arka->olaylar().empty());
  // Fetching does two things: it hands over the held choices as a list of ids, and it ends the
  // holding.
  EXPECT_EQ(json::parse(o.gonder("menu_bekleyen_al", json::object()).metin), json::array({"hata-bildir"}));
  // Asked once: holding ends, the next choice is an event again.
  EXPECT_EQ(json::parse(o.gonder("menu_bekleyen_al", json::object()).metin), json::array());
  ASSERT_TRUE(o.arka->menu_sec("hata-bildir"));
  ASSERT_EQ(o.arka->olaylar().size(), 1u);
  EXPECT_EQ(o.arka->olaylar()[0].yuk, R"("hata-bildir")");
}

TEST(MenuSecimi, CheckItemsFlipFirstAndPlatformItemsStayWithThePlatform) {
  DilKoru k;
  dil::TURKCE = false;
  MenuOrtami o;
  o.arka->olaylari_temizle();
  // The same panel has an entry under View and another under Window. Each has its own id and its
  // own tick, so both are chosen here and both must flip.
  ASSERT_TRUE(o.arka->menu_sec("gorunum-panel-git"));
  ASSERT_TRUE(o.arka->menu_sec("panel-git"));
  ASSERT_TRUE(o.arka->menu_sec("cik"));
  auto olaylar = o.arka->olaylar();
  ASSERT_EQ(olaylar.size(), 3u);
  EXPECT_EQ(olaylar[0].yuk, R"("gorunum-panel-git")");
  EXPECT_EQ(olaylar[1].yuk, R"("panel-git")");
  EXPECT_EQ(olaylar[2].yuk, R"("cik")");  // Quit is only an id for the front end
  // The shell was not told to exit. Choosing Quit sends the same event as any other item and
  // leaves the decision to the front end.
  EXPECT_FALSE(o.arka->cikis_kodu());
  // The empty function edits no rows: apart from the two ticks the live menu still equals the
  // table.
  ayni(dok(o.canli()), beklenen_degisik([](auto&) {}, {"gorunum-panel-git", "panel-git"}));

  // A disabled item cannot be chosen.
  EXPECT_FALSE(o.arka->menu_sec("yeni-table"));

  o.arka->olaylari_temizle();
  for (auto p : {PlatformMaddesi::Hakkinda, PlatformMaddesi::Kopyala, PlatformMaddesi::TumunuSec,
                 PlatformMaddesi::Servisler})
    ASSERT_TRUE(o.arka->platform_sec(p));
  EXPECT_TRUE(o.arka->olaylar().empty());
  auto h = o.arka->gosterilen_hakkinda();
  // Of the four choices only About opens the panel, hence a single entry.
  ASSERT_EQ(h.size(), 1u);
  EXPECT_EQ(h[0].ad, "Tallowbracken");
  EXPECT_EQ(h[0].surum, "0.18.8");
  EXPECT_EQ(h[0].aciklama, NOT_EN);

  // The About panel follows the language of the last build.
  ASSERT_TRUE(o.gonder("dil_ayarla", {{"dil", "tr"}}).basarili);
  ASSERT_TRUE(o.arka->platform_sec(PlatformMaddesi::Hakkinda));
  h = o.arka->gosterilen_hakkinda();
  // The fake keeps each panel it has shown, in order, so the new one is the second entry.
  ASSERT_EQ(h.size(), 2u);
  EXPECT_EQ(h[1].ad, "Tallowbracken");
  EXPECT_EQ(h[1].aciklama, NOT_TR);
}

TEST(MenuKomutlari, EnablingFindsNormalItemsOnly) {
  DilKoru k;
  dil::TURKCE = false;
  MenuOrtami o;
  for (auto [id, etkin] : std::vector<std::pair<std::string, bool>>{
           {"yeni-table", true}, {"kaydet", false}, {"gorunum-panel-dba", false}, {"yok-boyle", false}}) {
    // The last two ids cannot be switched this way: "gorunum-panel-dba" is a check item and
    // "yok-boyle" does not exist. Both are still answered with success, and the comparison below
    // shows that they changed nothing.
    auto y = o.gonder("menu_madde_etkin", {{"id", id}, {"etkin", etkin}});
    EXPECT_TRUE(y.basarili) << id << ": " << y.metin;
    // The command has no result, which reaches the caller as the JSON text null.
    EXPECT_EQ(y.metin, "null");
  }
  ayni(dok(o.canli()), beklenen_degisik([](auto& a) {
         satir(a, "yeni-table").etkin = true;
         satir(a, "kaydet").etkin = false;
       }));

  // An unknown id is passed over in silence, but a change the platform refuses comes back as an
  // error that names the item.
  o.arka->menu_maddesi_bozuk("kaydet");
  auto y = o.gonder("menu_madde_etkin", {{"id", "kaydet"}, {"etkin", true}});
  EXPECT_FALSE(y.basarili);
  EXPECT_EQ(y.metin, "the menu refused to change item kaydet");
}

TEST(MenuKomutlari, MarkingSetsEveryCheckItemWithTheIdAndNothingElse) {
  DilKoru k;
  dil::TURKCE = false;
  MenuOrtami o;
  auto y = o.gonder("panel_menu_isaretle", {{"id", "panel-git"}, {"acik", true}});
  EXPECT_TRUE(y.basarili) << y.metin;
  EXPECT_EQ(y.metin, "null");
  // The match is on the exact id. The View entry "gorunum-panel-git" stands for the same panel and
  // stays unticked.
  ayni(dok(o.canli()), beklenen_degisik([](auto&) {}, {"panel-git"}));

  // Unlike menu_madde_etkin, this command answers with an error when the id is unknown or belongs
  // to an item that cannot be ticked.
  for (std::string id : {"kaydet", "yok-boyle", "yeni-table", ""}) {
    y = o.gonder("panel_menu_isaretle", {{"id", id}, {"acik", true}});
    EXPECT_FALSE(y.basarili) << id;
    EXPECT_EQ(y.metin, "menude isaretlenebilir madde yok: " + id);
  }
  // The failed calls leave the earlier tick on "panel-git" in place.
  ayni(dok(o.canli()), beklenen_degisik([](auto&) {}, {"panel-git"}));

  y = o.gonder("panel_menu_isaretle", {{"id", "panel-git"}, {"acik", false}});
  EXPECT_TRUE(y.basarili);
  // With the tick taken away the menu is back to the plain table, so marking leaves no other
  // trace.
  ayni(dok(o.canli()), beklenen(false));

  o.arka->menu_maddesi_bozuk("panel-dba");
  y = o.gonder("panel_menu_isaretle", {{"id", "panel-dba"}, {"acik", true}});
  EXPECT_FALSE(y.basarili);
  EXPECT_EQ(y.metin, "the menu refused to change item panel-dba");
}

TEST(MenuKomutlari, AcceleratorsOfTheMappedNormalItemsChangeAndNothingElse) {
  DilKoru k;
  dil::TURKCE = false;
  MenuOrtami o;
  // The nested braces make a JSON object that maps ids to accelerators. "panel-git" is a check
  // item and "boyle-bir-madde-yok" does not exist, so both entries are skipped without an error
  // and the others still apply.
  auto y = o.gonder("native_kisayollari_guncelle", {{"harita",
                                                     {{"kaydet", ""},
                                                      {"plan", "CmdOrCtrl+Shift+P"},
                                                      {"panel-git", "F3"},
                                                      {"boyle-bir-madde-yok", "F4"}}}});
  EXPECT_TRUE(y.basarili) << y.metin;
  EXPECT_EQ(y.metin, "null");
  ayni(dok(o.canli()), beklenen_degisik([](auto& a) {
         satir(a, "kaydet").kisayol = "";
         satir(a, "plan").kisayol = "CmdOrCtrl+Shift+P";
       }));

  // A text the menu cannot read leaves that item without an accelerator; the other entries still apply.
  y = o.gonder("native_kisayollari_guncelle",
               {{"harita", {{"bul", "Hyper+K"}, {"degistir", "CmdOrCtrl+H"}, {"yeni-table", "Alt+Shift+N"}}}});
  EXPECT_TRUE(y.basarili);
  // The expected edits pile up over the two calls. "kaydet" and "plan" are not in the second map
  // and keep what the first one gave them. "Hyper" is no known modifier, so "bul" loses its
  // default CmdOrCtrl+F. "yeni-table" gets its accelerator although it is disabled.
  ayni(dok(o.canli()), beklenen_degisik([](auto& a) {
         satir(a, "kaydet").kisayol = "";
         satir(a, "plan").kisayol = "CmdOrCtrl+Shift+P";
         satir(a, "bul").kisayol = "";
         satir(a, "degistir").kisayol = "CmdOrCtrl+H";
         satir(a, "yeni-table").kisayol = "Alt+Shift+N";
       }));

  // A platform failure is not reported and does not stop the other entries.
  o.arka->menu_maddesi_bozuk("degistir");
  y = o.gonder("native_kisayollari_guncelle", {{"harita", {{"degistir", ""}, {"bul", "CmdOrCtrl+F"}}}});
  // This differs from the other two commands, which answer with an error when the platform refuses
  // a change.
  EXPECT_TRUE(y.basarili);
  // Index 2 in the bar is Edit, and counting its separators "bul" is item 8. Only this item is
  // read; the entry for "degistir" was made to fail.
  EXPECT_EQ(o.canli().menuler[2].ogeler[8].kisayol, "CmdOrCtrl+F");
}

TEST(MenuKomutlari, WithoutAMenuTheyDoNothing) {
  Ortam o;  // set-up never ran: no menu
  for (auto [ad, arg] : std::vector<std::pair<std::string, json>>{
           {"menu_madde_etkin", {{"id", "kaydet"}, {"etkin", false}}},
           {"panel_menu_isaretle", {{"id", "kaydet"}, {"acik", true}}},
           {"native_kisayollari_guncelle", {{"harita", {{"kaydet", "F3"}}}}}}) {
    auto y = o.gonder(ad, arg);
    // "kaydet" cannot be ticked, and with a menu installed panel_menu_isaretle refuses it. Success
    // here shows that the command checks for a menu before it looks for the id.
    EXPECT_TRUE(y.basarili) << ad << ": " << y.metin;
    EXPECT_EQ(y.metin, "null");
  }
  // None of the commands may install a menu as a side effect.
  EXPECT_FALSE(o.arka->menu());
}

TEST(MenuKomutlari, ArgumentsOfTheWrongTypeNeverRun) {
  DilKoru k;
  dil::TURKCE = false;
  MenuOrtami o;
  // The cases are a text for a boolean, a missing id, a number for an id, a number for an
  // accelerator, and a list where a map is due. json::array is spelled out in the last one to make
  // sure it is a list.
  for (auto [ad, arg] : std::vector<std::pair<std::string, json>>{
           {"menu_madde_etkin", {{"id", "yeni-table"}, {"etkin", "true"}}},
           {"menu_madde_etkin", {{"etkin", true}}},
           {"panel_menu_isaretle", {{"id", 3}, {"acik", true}}},
           {"native_kisayollari_guncelle", {{"harita", {{"kaydet", 3}}}}},
           {"native_kisayollari_guncelle", {{"harita", json::array({"kaydet"})}}}}) {
    EXPECT_FALSE(o.gonder(ad, arg).basarili) << ad << " " << arg.dump();
  }
  // The arguments are checked before the command runs. In the first case "yeni-table" would
  // otherwise have been enabled, and here it is still disabled.
  ayni(dok(o.canli()), beklenen(false));
}

TEST(Hizlandirici, TextsInGtkSyntax) {
  // Both "CmdOrCtrl" and "Ctrl" become <Primary>, and the modifiers keep the order they were
  // written in. Letters turn lower case, since Shift has its own mark, and punctuation is given by
  // key name, such as comma for ",". The plus sign is both separator and key: "CmdOrCtrl++" means
  // the plus key, while "CmdOrCtrl+" has no key and gives nothing. An unknown modifier, modifiers
  // alone, F25 and a letter outside ASCII give nothing as well.
  const std::vector<std::pair<std::string, std::optional<std::string>>> durumlar = {
      {"CmdOrCtrl+Shift+T", "<Primary><Shift>t"},
      {"CmdOrCtrl+,", "<Primary>comma"},
      {"Shift+F2", "<Shift>F2"},
      {"F10", "F10"},
      {"CmdOrCtrl+F2", "<Primary>F2"},
      {"Shift+Alt+F", "<Shift><Alt>f"},
      {"CmdOrCtrl+[", "<Primary>bracketleft"},
      {"CmdOrCtrl+=", "<Primary>equal"},
      {"CmdOrCtrl++", "<Primary>plus"},
      {"CmdOrCtrl+Shift+Plus", "<Primary><Shift>plus"},
      {"Alt+Arrowleft", "<Alt>Left"},
      {"Ctrl+Shift+7", "<Primary><Shift>7"},
      {"", std::nullopt},
      {"CmdOrCtrl+", std::nullopt},
      {"CmdOrCtrl+Shift", std::nullopt},
      {"Hyper+K", std::nullopt},
      {"F25", std::nullopt},
      {"CmdOrCtrl+\xc3\xbc", std::nullopt},
  };
  // An empty result equals only another empty result, so a refused text cannot pass as some other
  // accelerator.
  for (const auto& [metin, gtk] : durumlar) EXPECT_EQ(kabuk::gtk_hizlandiricisi(metin), gtk) << metin;
}
