#pragma once
// The native menu bar as plain data: what the program builds and hands to the shell, and what a back end reports
// back as its live state. Items are addressed by their path of indices from the bar, so that a walk over a copy
// of the tree can change exactly the item it found.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ortak/sonuc.h"

namespace kabuk {

enum class MenuTuru {
  Madde,     // a command: its selection reaches the program's handler with its id
  Isaret,    // a check item: flips its mark, then reaches the handler with its id
  Platform,  // behaviour supplied by the platform; never reaches the handler
  Ayirici,
  AltMenu,
};

// What a platform item does. A back end leaves out the ones its platform has no counterpart for.
enum class PlatformMaddesi { Hakkinda, Servisler, Gizle, DigerleriniGizle, GeriAl, Yinele, Kes, Kopyala, Yapistir, TumunuSec };

struct MenuOgesi {
  MenuTuru tur = MenuTuru::Madde;
  std::string id;       // Madde, Isaret; empty for the other kinds
  std::string baslik;   // the text shown
  bool etkin = true;
  bool isaretli = false;                          // Isaret
  std::string kisayol;                            // Madde: "CmdOrCtrl+Shift+T", "F9", empty for none
  PlatformMaddesi platform = PlatformMaddesi::Hakkinda;  // Platform
  std::vector<MenuOgesi> ogeler;                  // AltMenu
};

// What the platform's About panel shows.
struct HakkindaBilgisi {
  std::string ad;
  std::string surum;
  std::string emegi_gecenler;  // credits
  std::string aciklama;        // comments
};

struct MenuCubugu {
  std::vector<MenuOgesi> menuler;  // the top-level submenus, in order
  HakkindaBilgisi hakkinda;
};

// Indices from the bar down to one item: {2, 0, 5} is the sixth item of the first entry of the third menu.
using MenuYolu = std::vector<std::size_t>;

// The item at `yol`, or nothing when the path leads nowhere.
const MenuOgesi* menu_ogesi(const MenuCubugu& m, const MenuYolu& yol);
MenuOgesi* menu_ogesi(MenuCubugu& m, const MenuYolu& yol);

// What every back end checks before it installs a menu: each Madde and Isaret has an id made of ASCII lower-case
// letters, digits and "-" (ids name the platform's actions). The error names the first offending item.
std::optional<std::string> menu_hatasi(const MenuCubugu& m);

// The user's choice of the first Madde or Isaret with this id (depth-first, in item order), as a menu plays it:
// a disabled item cannot be chosen, a check item flips its mark. The error says why nothing was chosen; on
// success the caller hands the id to `Uygulama::menu_secildi`.
Sonuc<void> menu_secimi(MenuCubugu& m, std::string_view id);

// An accelerator text ("CmdOrCtrl+Shift+T", "Shift+F2", "CmdOrCtrl+,") in GTK's syntax ("<Primary><Shift>t",
// "<Shift>F2", "<Primary>comma"); nothing when the text cannot be read (an unknown modifier or key, no key).
std::optional<std::string> gtk_hizlandiricisi(std::string_view metin);

}  // namespace kabuk
