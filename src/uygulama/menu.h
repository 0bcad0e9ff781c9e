#pragma once

// The native menu bar: its fixed tree in the current UI language, the handler that turns a selection into an
// event for the front end, and the three commands through which the front end keeps the live menu in step with
// its own state. The core never acts on an item itself; what an id does is the front end's business.
#include <chrono>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "kabuk/kabuk.h"
#include "ortak/sonuc.h"

namespace komut {
class Kayit;
}

namespace menu {

// The ten panels that both the View and the Window menus list, in their order.
inline constexpr const char* PANELLER[] = {"baglantilar", "dba",       "son",         "favori", "sorgular",
                                           "worksheets",  "yerimleri", "breakpoints", "isler",  "git"};
// The object types of File › New, in their order.
inline constexpr const char* YENI_TURLERI[] = {"table",   "view",     "mview",   "sequence", "synonym",  "index",
                                               "type",    "procedure", "function", "package", "trigger", "dblink",
                                               "job",     "directory", "user",    "role"};

inline constexpr std::string_view ISARET_YOK = "menude isaretlenebilir madde yok: ";

// The whole tree with its About metadata, titles looked up in the current language (`dil::TURKCE`), in the
// initial state: everything enabled except the sixteen New-type items, nothing checked, the built-in
// accelerators.
kabuk::MenuCubugu menu_olustur(kabuk::Uygulama& u);

// Builds the tree and installs it in place of the menu before; on failure the old menu stays.
Sonuc<void> menu_kur(kabuk::Uygulama& u);

// Set-up: installs the menu, registers the selection handler and lets a language change rebuild the menu.
Sonuc<void> acilista_kur(kabuk::Uygulama& u);

// The selection handler: "ws-menu-secim" {etiket, id} to every window when a worksheet window has the focus,
// else "menu-secim" with the id. From a language change until the main window's page asks for them (or
// `BEKLETME_SURESI` passed) the main window's choices are held: its page is reloading and would miss the event.
void secim_isle(kabuk::Uygulama& u, std::string_view id);
inline constexpr std::chrono::seconds BEKLETME_SURESI{30};

// Command `menu_bekleyen_al`: the choices held since the language change, oldest first; holding ends.
nlohmann::json menu_bekleyen_al();

// Commands. Each answers null, or the platform's error text (and panel_menu_isaretle its own when no check item
// carries the id). With no menu installed they do nothing.
Sonuc<nlohmann::json> menu_madde_etkin(kabuk::Uygulama& u, std::string_view id, bool etkin);
Sonuc<nlohmann::json> panel_menu_isaretle(kabuk::Uygulama& u, std::string_view id, bool acik);
nlohmann::json native_kisayollari_guncelle(kabuk::Uygulama& u, const std::map<std::string, std::string>& harita);

void komutlari_kaydet(komut::Kayit& k);

}  // namespace menu
