/*
 * Builds the native menu bar as a tree of items, installs it, and carries traffic both ways
 * between that menu and the pages. A choice enters at secim_isle, which emits it with the label of
 * the focused worksheet window, or else holds it while the main page reloads after a language
 * change, or else emits it for the main window. In the other direction, commands find an item by
 * id in a tree taken from the shell and change it through its index path. The held choices are
 * shared state behind one mutex.
 */
#include "uygulama/menu.h"

#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>

#include "uygulama/context.h"
#include "ortak/dil.h"
#include "komut/komut_yonlendirici.h"

namespace menu {

using kabuk::MenuCubugu;
using kabuk::MenuOgesi;
using kabuk::MenuTuru;
using kabuk::MenuYolu;
using kabuk::PlatformMaddesi;
using json = nlohmann::json;

namespace {

// Each title is looked up once, when its item is made.
std::string baslik(std::string_view anahtar) { return dil::metin(anahtar, dil::TURKCE.load(std::memory_order_relaxed)); }

// The id is what the selection handler passes on and what the commands search for; an empty
// kisayol means no shortcut is set here.
MenuOgesi madde(std::string id, std::string_view anahtar, std::string kisayol = {}, bool etkin = true) {
  MenuOgesi o;
  o.tur = MenuTuru::Madde;
  o.id = std::move(id);
  o.baslik = baslik(anahtar);
  o.kisayol = std::move(kisayol);
  o.etkin = etkin;
  return o;
}

MenuOgesi isaret(std::string id, std::string_view anahtar) {
  MenuOgesi o;
  o.tur = MenuTuru::Isaret;
  o.id = std::move(id);
  o.baslik = baslik(anahtar);
  return o;
}

MenuOgesi platform(PlatformMaddesi p, std::string_view anahtar) {
  MenuOgesi o;
  o.tur = MenuTuru::Platform;
  o.platform = p;
  o.baslik = baslik(anahtar);
  return o;
}

MenuOgesi ayirici() {
  MenuOgesi o;
  o.tur = MenuTuru::Ayirici;
  return o;
}

MenuOgesi alt_menu(std::string baslik_metni, std::vector<MenuOgesi> ogeler) {
  MenuOgesi o;
  o.tur = MenuTuru::AltMenu;
  o.baslik = std::move(baslik_metni);
  o.ogeler = std::move(ogeler);
  return o;
}

// The panel check items of View ("gorunum-panel-") and Window ("panel-").
void paneller(std::vector<MenuOgesi>& v, std::string_view onek) {
  // The prefix keeps the two copies of a panel apart while the title is shared: git gives
  // gorunum-panel-git in View and panel-git in Window, both titled by menu.panel-git.
  for (const char* p : PANELLER)
    v.push_back(isaret(std::string(onek) + p, std::string("menu.panel-") + p));
}

// ---- walks over a copy of the live tree ----

// menu_madde_etkin's search: in each submenu of the list, its direct child first, then the submenu's own
// submenus by the same rule. Found: true; the first match ends the search, whatever its kind.
Sonuc<bool> etkin_ara(kabuk::Uygulama& u, const std::vector<MenuOgesi>& liste, MenuYolu& yol, std::string_view id,
                      bool etkin) {
  // yol holds indices from the menu bar down, and i and j count separators too, so they match
  // positions in the tree. For kaydet the walk leaves the application menu without a match, enters
  // File at 1 and finds the item at 2, giving {1, 2}; yeni-table is reached one level deeper as
  // {1, 0, 2}.
  for (std::size_t i = 0; i < liste.size(); ++i) {
    const MenuOgesi& alt = liste[i];
    if (alt.tur != MenuTuru::AltMenu) continue;
    yol.push_back(i);
    for (std::size_t j = 0; j < alt.ogeler.size(); ++j) {
      const MenuOgesi& cocuk = alt.ogeler[j];
      if ((cocuk.tur != MenuTuru::Madde && cocuk.tur != MenuTuru::Isaret) || cocuk.id != id) continue;
      if (cocuk.tur == MenuTuru::Madde) {
        yol.push_back(j);
        auto r = u.menu_etkin_ayarla(yol, etkin);
        if (!r) return hata(r.error());
      }
      return true;
    }
    auto r = etkin_ara(u, alt.ogeler, yol, id, etkin);
    // A failure or a find goes straight up; after a miss the index is taken off again so that the
    // next submenu starts from the same prefix.
    if (!r || *r) return r;
    yol.pop_back();
  }
  return false;
}

// Every check item with the id, depth-first; stops at the first failure. Returns how many were set.
Sonuc<int> isaretle(kabuk::Uygulama& u, const std::vector<MenuOgesi>& liste, MenuYolu& yol, std::string_view id,
                    bool acik) {
  int n = 0;
  for (std::size_t i = 0; i < liste.size(); ++i) {
    const MenuOgesi& o = liste[i];
    yol.push_back(i);
    if (o.tur == MenuTuru::Isaret && o.id == id) {
      // An id may sit on several check items, so the walk goes on after a hit; items set before a
      // failure stay set.
      if (auto r = u.menu_isaret_ayarla(yol, acik); !r) return hata(r.error());
      ++n;
    } else if (o.tur == MenuTuru::AltMenu) {
      auto r = isaretle(u, o.ogeler, yol, id, acik);
      if (!r) return r;
      n += *r;
    }
    yol.pop_back();
  }
  return n;
}

// The first normal item with the id, depth-first in item order.
bool ilk_madde(const std::vector<MenuOgesi>& liste, MenuYolu& yol, std::string_view id) {
  // On true, yol is left holding the full path for the caller; on false it is back as it was on
  // entry. A submenu is searched when its turn comes, so an item inside File › New is met before
  // the later items of File.
  for (std::size_t i = 0; i < liste.size(); ++i) {
    const MenuOgesi& o = liste[i];
    yol.push_back(i);
    if (o.tur == MenuTuru::Madde && o.id == id) return true;
    if (o.tur == MenuTuru::AltMenu && ilk_madde(o.ogeler, yol, id)) return true;
    yol.pop_back();
  }
  return false;
}

// The main window's choices held while its page reloads after a language change; a few at most.
struct Bekletme {
  std::mutex kilit;
  // Empty means nothing is being held; the steady clock keeps the time limit independent of
  // changes to the system time.
  std::optional<std::chrono::steady_clock::time_point> baslangic;
  std::vector<std::string> secimler;
};
Bekletme& bekletme() {
  static Bekletme b;
  return b;
}
// Once eight choices wait, further ones are dropped and the earlier ones stay.
constexpr std::size_t EN_COK_BEKLEYEN = 8;

}  // namespace

MenuCubugu menu_olustur(kabuk::Uygulama&) {
  MenuCubugu m;
  // The About panel's notice is looked up twice: once as credits, once as comments.
  m.hakkinda = {context::URUN_ADI, context::SURUM, baslik("hakkinda.ucuncu-taraf"), baslik("hakkinda.ucuncu-taraf")};

  // The reference a points into uygulama, so it must not be used once uygulama is moved into the
  // bar at the end.
  auto uygulama = alt_menu(context::URUN_ADI, {});
  auto& a = uygulama.ogeler;
  a.push_back(platform(PlatformMaddesi::Hakkinda, "menu.hakkinda"));
  a.push_back(madde("guncelle-kontrol", "menu.guncelle-kontrol"));
  a.push_back(ayirici());
  a.push_back(madde("ayarlar", "menu.ayarlar", "CmdOrCtrl+,"));
  a.push_back(ayirici());
  a.push_back(platform(PlatformMaddesi::Servisler, "menu.servisler"));
  a.push_back(ayirici());
  a.push_back(platform(PlatformMaddesi::Gizle, "menu.gizle"));
  a.push_back(platform(PlatformMaddesi::DigerleriniGizle, "menu.digerlerini-gizle"));
  a.push_back(ayirici());
  a.push_back(madde("cik", "menu.cik", "CmdOrCtrl+Q"));

  std::vector<MenuOgesi> yeni{madde("yeni-worksheet", "menu.yeni-worksheet", "CmdOrCtrl+T"), ayirici()};
  // These start disabled until menu_madde_etkin turns them on; table becomes the id yeni-table
  // with the title key menu.yeni-table.
  for (const char* t : YENI_TURLERI)
    yeni.push_back(madde(std::string("yeni-") + t, std::string("menu.yeni-") + t, {}, false));
  auto yeni_menu = alt_menu(baslik("menu.yeni"), std::move(yeni));

  auto dosya = alt_menu(baslik("menu.dosya"), {});
  dosya.ogeler = {std::move(yeni_menu),
                  madde("dosya-ac", "menu.ac", "CmdOrCtrl+O"),
                  madde("kaydet", "menu.kaydet", "CmdOrCtrl+S"),
                  ayirici(),
                  madde("sekme-kapat", "menu.sekme-kapat", "CmdOrCtrl+W"),
                  madde("sekme-digerleri-kapat", "menu.sekme-digerleri"),
                  madde("sekme-tumu-kapat", "menu.sekme-tumu"),
                  madde("sekme-geri-ac", "menu.sekme-geri-ac", "CmdOrCtrl+Shift+T")};

  auto duzen = alt_menu(baslik("menu.duzen"), {});
  duzen.ogeler = {platform(PlatformMaddesi::GeriAl, "menu.geri-al"),
                  platform(PlatformMaddesi::Yinele, "menu.yinele"),
                  ayirici(),
                  platform(PlatformMaddesi::Kes, "menu.kes"),
                  platform(PlatformMaddesi::Kopyala, "menu.kopyala"),
                  platform(PlatformMaddesi::Yapistir, "menu.yapistir"),
                  platform(PlatformMaddesi::TumunuSec, "menu.tumunu-sec"),
                  ayirici(),
                  madde("bul", "menu.bul", "CmdOrCtrl+F"),
                  madde("degistir", "menu.degistir"),
                  madde("satira-git", "menu.satira-git", "CmdOrCtrl+G"),
                  madde("bicimlendir", "menu.bicimlendir"),
                  ayirici(),
                  madde("yer-imi", "menu.yer-imi", "CmdOrCtrl+F2"),
                  madde("yer-imi-sonraki", "menu.yer-imi-sonraki", "F2"),
                  madde("yer-imi-onceki", "menu.yer-imi-onceki", "Shift+F2")};

  auto gorunum = alt_menu(baslik("menu.gorunum"), {});
  paneller(gorunum.ogeler, "gorunum-panel-");
  // The temporary vector lives as long as the loop and yields non-const items, so they can be
  // moved out of it behind the ten panel items.
  for (auto& o : std::vector<MenuOgesi>{ayirici(), madde("sekme-bol", "menu.sekme-bol"),
                                        madde("editor-buyut", "menu.editor-buyut", "CmdOrCtrl+Shift+M"), ayirici(),
                                        madde("onceki-sekme", "menu.onceki-sekme"),
                                        madde("sonraki-sekme", "menu.sonraki-sekme"), ayirici(),
                                        madde("tema-degistir", "menu.tema")})
    gorunum.ogeler.push_back(std::move(o));

  auto pencere = alt_menu(baslik("menu.pencere"), {});
  paneller(pencere.ogeler, "panel-");
  for (auto& o : std::vector<MenuOgesi>{ayirici(), madde("sol-panel", "menu.obje-paneli", "CmdOrCtrl+B"),
                                        madde("alt-panel", "menu.alt-panel", "CmdOrCtrl+J"), ayirici(),
                                        madde("ws-ayir", "menu.ws-ayir")})
    pencere.ogeler.push_back(std::move(o));

  auto calistir = alt_menu(baslik("menu.calistir"), {});
  calistir.ogeler = {madde("calistir-statement", "menu.calistir-statement", "F9"),
                     madde("calistir-script", "menu.calistir-script", "F5"),
                     madde("plan", "menu.plan", "F10"),
                     madde("iptal", "menu.iptal"),
                     ayirici(),
                     madde("debug", "menu.debug"),
                     madde("tuning", "menu.tuning"),
                     ayirici(),
                     madde("commit", "menu.commit"),
                     madde("rollback", "menu.rollback")};

  auto veri = alt_menu(baslik("menu.veri"), {});
  veri.ogeler = {madde("aktar-csv", "menu.aktar-csv"),
                 madde("aktar-xlsx", "menu.aktar-xlsx"),
                 madde("aktar-json", "menu.aktar-json"),
                 madde("aktar-insert", "menu.aktar-insert"),
                 ayirici(),
                 madde("aktar-tumu", "menu.aktar-tumu"),
                 ayirici(),
                 madde("disa-aktar", "menu.disa-aktar", "CmdOrCtrl+Shift+E")};

  auto veritabani = alt_menu(baslik("menu.veritabani"), {});
  veritabani.ogeler = {madde("baglantilar", "menu.baglantilar"),
                       madde("baglanti-kapat", "menu.baglanti-kapat"),
                       ayirici(),
                       madde("dba", "menu.dba"),
                       madde("gecmis", "menu.gecmis"),
                       madde("palet", "menu.hizli-arama", "CmdOrCtrl+P")};

  auto araclar = alt_menu(baslik("menu.araclar"), {});
  araclar.ogeler = {madde("git", "menu.git"), madde("eklentiler", "menu.eklentiler")};

  auto yardim = alt_menu(baslik("menu.yardim"), {});
  // About is under Help too: that is where it is looked for on Linux; the application menu keeps it for macOS.
  yardim.ogeler = {madde("kisayollar", "menu.kisayollar"), madde("hata-bildir", "menu.hata-bildir"), ayirici(),
                   platform(PlatformMaddesi::Hakkinda, "menu.hakkinda")};

  // This order is the order in the bar and gives the first index of each path; paths are found by
  // walking the tree, so no index is written down in this code.
  m.menuler = {std::move(uygulama), std::move(dosya),  std::move(duzen),      std::move(gorunum),
               std::move(pencere),  std::move(calistir), std::move(veri), std::move(veritabani),
               std::move(araclar),  std::move(yardim)};
  return m;
}

// The tree is made anew in its initial state, so enabled states, check marks and shortcuts applied
// to the earlier menu are not in it and have to be sent again.
Sonuc<void> menu_kur(kabuk::Uygulama& u) { return u.menu_kur(menu_olustur(u)); }

Sonuc<void> acilista_kur(kabuk::Uygulama& u) {
  (void)menu_bekleyen_al();  // a start holds nothing
  dil::menu_kancasi_ayarla({
      .menu_var = [](kabuk::Uygulama& a) { return a.menu().has_value(); },
      .yeniden_kur =
          [](kabuk::Uygulama& a) {
            // A menu there before means a language change: the main window's page reloads next.
            if (a.menu()) {
              // The stamp is written before the rebuild, so a choice from the new menu already
              // finds the holding on. The lock ends with this block and is not held while the menu
              // is installed.
              auto& b = bekletme();
              std::lock_guard l(b.kilit);
              b.baslangic = std::chrono::steady_clock::now();
            }
            return menu_kur(a);
          },
  });
  if (auto r = menu_kur(u); !r) return r;
  u.menu_isleyici_ayarla(secim_isle);
  return {};
}

void secim_isle(kabuk::Uygulama& u, std::string_view id) {
  // The search for a focused worksheet window comes first, so a language change does not hold back
  // choices made there.
  for (const auto& e : u.pencereler()) {
    if (!kabuk::ws_etiketi_mi(e)) continue;
    auto odak = u.odakli_mu(e);  // a failed question counts as not focused
    if (!odak || !*odak) continue;
    nlohmann::ordered_json yuk{{"etiket", e}, {"id", id}};
    (void)u.yay("ws-menu-secim", yuk.dump());
    return;
  }
  {
    auto& b = bekletme();
    std::lock_guard l(b.kilit);
    // With the limit of 30 seconds, a choice 29 seconds after the change is kept for
    // menu_bekleyen_al, while one after 31 seconds finds the time over, discards whatever was held
    // and goes out as an event.
    if (b.baslangic && std::chrono::steady_clock::now() - *b.baslangic < BEKLETME_SURESI) {
      if (b.secimler.size() < EN_COK_BEKLEYEN) b.secimler.emplace_back(id);
      return;
    }
    b.baslangic.reset();
    b.secimler.clear();
  }
  (void)u.yay("menu-secim", json(id).dump());
}

// Copying the list and ending the holding happen under one lock, so a choice made meanwhile is
// either in this answer or sent as an event afterwards. With nothing held the answer is an empty
// array.
json menu_bekleyen_al() {
  auto& b = bekletme();
  std::lock_guard l(b.kilit);
  json r = b.secimler;
  b.baslangic.reset();
  b.secimler.clear();
  return r;
}

Sonuc<json> menu_madde_etkin(kabuk::Uygulama& u, std::string_view id, bool etkin) {
  auto m = u.menu();
  if (!m) return json(nullptr);
  MenuYolu yol;
  // The found flag is not looked at: an id that no item carries also answers null. m has to
  // outlive the call, as the walk reads the tree by reference.
  if (auto r = etkin_ara(u, m->menuler, yol, id, etkin); !r) return hata(r.error());
  return json(nullptr);
}

Sonuc<json> panel_menu_isaretle(kabuk::Uygulama& u, std::string_view id, bool acik) {
  auto m = u.menu();
  if (!m) return json(nullptr);
  MenuYolu yol;
  // The count tells an unknown id from a success, as a walk without a hit is not a failure in
  // itself.
  auto n = isaretle(u, m->menuler, yol, id, acik);
  if (!n) return hata(n.error());
  if (*n == 0) return hata(std::string(ISARET_YOK) + std::string(id));
  return json(nullptr);
}

json native_kisayollari_guncelle(kabuk::Uygulama& u, const std::map<std::string, std::string>& harita) {
  auto m = u.menu();
  if (!m) return nullptr;
  for (const auto& [id, kisayol] : harita) {
    // Each entry needs a fresh path, because a match leaves its indices behind. Ids of check items
    // are not found here and are skipped like unknown ones.
    MenuYolu yol;
    if (!ilk_madde(m->menuler, yol, id)) continue;
    (void)u.menu_kisayol_ayarla(yol, kisayol);  // one entry's failure touches only its own item
  }
  return nullptr;
}

void komutlari_kaydet(komut::Kayit& k) {
  k.govde("menu_bekleyen_al", [](komut::Cagri&) { return menu_bekleyen_al(); });
  k.govde("menu_madde_etkin",
          [](komut::Cagri& c) { return menu_madde_etkin(c.u, c.al<std::string>("id"), c.al<bool>("etkin")); });
  k.govde("panel_menu_isaretle",
          [](komut::Cagri& c) { return panel_menu_isaretle(c.u, c.al<std::string>("id"), c.al<bool>("acik")); });
  k.govde("native_kisayollari_guncelle", [](komut::Cagri& c) {
    return native_kisayollari_guncelle(c.u, c.al<std::map<std::string, std::string>>("harita"));
  });
}

}  // namespace menu
