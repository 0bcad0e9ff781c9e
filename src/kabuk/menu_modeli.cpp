/*
 * Works on the menu tree as plain data: it finds items by index path, checks ids, plays a choice
 * by id and translates accelerator texts for GTK. Walks go down through `ogeler` only under an
 * AltMenu, so children attached to another kind of item are ignored. Nothing here keeps state or
 * locks; a returned item pointer leads into the caller's own vectors and holds only while those
 * are not rebuilt.
 */
#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

#include "kabuk/menu.h"
#include "ortak/ascii.h"

namespace kabuk {

namespace {

// One walk for the const and the mutable overload of `menu_ogesi`. For {2, 0, 5} it starts at
// `menuler[2]`, steps to its `ogeler[0]` and from there to `ogeler[5]`.
template <class Cubuk, class Oge>
Oge* ogeye_in(Cubuk& m, const MenuYolu& yol) {
  // An empty path names no item; the bar itself is not one.
  if (yol.empty() || yol[0] >= m.menuler.size()) return nullptr;
  Oge* o = &m.menuler[yol[0]];
  for (std::size_t i = 1; i < yol.size(); ++i) {
    // Kind and range are checked before each step down, so a path that runs on past a plain item
    // gives null.
    if (o->tur != MenuTuru::AltMenu || yol[i] >= o->ogeler.size()) return nullptr;
    o = &o->ogeler[yol[i]];
  }
  return o;
}

// Printable keys whose GTK name is a word.
constexpr std::array<std::pair<char, const char*>, 30> NOKTALAMA = {{
    {',', "comma"},        {'.', "period"},      {'/', "slash"},       {';', "semicolon"},  {'\'', "apostrophe"},
    {'[', "bracketleft"},  {']', "bracketright"}, {'\\', "backslash"}, {'-', "minus"},      {'=', "equal"},
    {'+', "plus"},         {'`', "grave"},       {'*', "asterisk"},    {'~', "asciitilde"}, {'!', "exclam"},
    {'@', "at"},           {'#', "numbersign"},  {'$', "dollar"},      {'%', "percent"},    {'^', "asciicircum"},
    {'&', "ampersand"},    {'(', "parenleft"},   {')', "parenright"},  {'_', "underscore"}, {'{', "braceleft"},
    {'}', "braceright"},   {'|', "bar"},         {':', "colon"},       {'"', "quotedbl"},   {'?', "question"},
}};

// Named keys, by their lower-case name as accelerator texts write them.
constexpr std::array<std::pair<const char*, const char*>, 23> ADLI_TUSLAR = {{
    {"enter", "Return"},   {"return", "Return"},    {"escape", "Escape"},     {"esc", "Escape"},
    {"tab", "Tab"},        {"space", "space"},      {"backspace", "BackSpace"}, {"delete", "Delete"},
    {"del", "Delete"},     {"insert", "Insert"},    {"home", "Home"},         {"end", "End"},
    {"pageup", "Page_Up"}, {"pagedown", "Page_Down"}, {"up", "Up"},           {"down", "Down"},
    {"left", "Left"},      {"right", "Right"},      {"arrowup", "Up"},        {"arrowdown", "Down"},
    {"arrowleft", "Left"}, {"arrowright", "Right"}, {"plus", "plus"},
}};

// Tries a single character first, then function keys, then named keys. Matching ignores case.
std::optional<std::string> tus_adi(std::string_view tus) {
  if (tus.size() == 1) {
    unsigned char c = static_cast<unsigned char>(tus[0]);
    // The cast to unsigned char matters: `isalnum` is undefined for negative values. Letters come
    // out in lower case, "T" as "t", because Shift is written as a modifier.
    if (std::isalnum(c)) return std::string(1, ascii::kucuk(static_cast<char>(c)));
    for (auto& [k, ad] : NOKTALAMA)
      if (k == tus[0]) return std::string(ad);
    return std::nullopt;
  }
  std::string k = ascii::kucuk(tus);
  // At most three characters means at most two digits, so `stoi` cannot overflow. "f5" gives "F5",
  // while "f0" and "f25" are refused by the range below.
  if (k.size() >= 2 && k.size() <= 3 && k[0] == 'f' && std::all_of(k.begin() + 1, k.end(), ::isdigit)) {
    int n = std::stoi(k.substr(1));
    if (n >= 1 && n <= 24) return "F" + std::to_string(n);
    return std::nullopt;
  }
  for (auto& [ad, gtk] : ADLI_TUSLAR)
    if (k == ad) return std::string(gtk);
  return std::nullopt;
}

}  // namespace

const MenuOgesi* menu_ogesi(const MenuCubugu& m, const MenuYolu& yol) {
  return ogeye_in<const MenuCubugu, const MenuOgesi>(m, yol);
}
MenuOgesi* menu_ogesi(MenuCubugu& m, const MenuYolu& yol) { return ogeye_in<MenuCubugu, MenuOgesi>(m, yol); }

namespace {
// Depth-first, so the first offender in item order is the one reported. An empty id or a leading
// "-" is refused as well, and the title is quoted because the id may be empty. Repeated ids pass.
std::optional<std::string> ogeler_hatasi(const std::vector<MenuOgesi>& ogeler) {
  for (const auto& o : ogeler) {
    if (o.tur == MenuTuru::Madde || o.tur == MenuTuru::Isaret) {
      bool gecerli = !o.id.empty() && o.id.front() != '-' &&
                     std::all_of(o.id.begin(), o.id.end(), [](char c) {
                       return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
                     });
      if (!gecerli) return "menu item \"" + o.baslik + "\" has the id \"" + o.id + "\", which is not a lower-case ASCII id";
    } else if (o.tur == MenuTuru::AltMenu) {
      if (auto h = ogeler_hatasi(o.ogeler)) return h;
    }
  }
  return std::nullopt;
}
}  // namespace

std::optional<std::string> menu_hatasi(const MenuCubugu& m) { return ogeler_hatasi(m.menuler); }

namespace {
// Returns the first match even when it is disabled, so `menu_secimi` reports that item instead of
// moving on to a later one with the same id.
MenuOgesi* ilk_secilebilir(std::vector<MenuOgesi>& ogeler, std::string_view id) {
  for (auto& o : ogeler) {
    if ((o.tur == MenuTuru::Madde || o.tur == MenuTuru::Isaret) && o.id == id) return &o;
    if (o.tur == MenuTuru::AltMenu)
      if (auto* b = ilk_secilebilir(o.ogeler, id)) return b;
  }
  return nullptr;
}
}  // namespace

Sonuc<void> menu_secimi(MenuCubugu& m, std::string_view id) {
  MenuOgesi* o = nullptr;
  // The search starts below the top-level entries; an entry of the bar itself cannot be chosen.
  for (auto& alt : m.menuler)
    if ((o = ilk_secilebilir(alt.ogeler, id))) break;
  if (!o) return hata("no menu item " + std::string(id));
  if (!o->etkin) return hata("menu item " + std::string(id) + " is disabled");
  if (o->tur == MenuTuru::Isaret) o->isaretli = !o->isaretli;
  return {};
}

std::optional<std::string> gtk_hizlandiricisi(std::string_view metin) {
  // The key "+" itself is written as the last part after a separating "+" ("CmdOrCtrl++").
  std::vector<std::string_view> parcalar;
  std::size_t bas = 0;
  // The `<=` lets a text ending in a separator yield an empty last part: "Ctrl+" splits into
  // "Ctrl" and "", which is refused below.
  while (bas <= metin.size()) {
    std::size_t son = metin.find('+', bas);
    // In "CmdOrCtrl++" the first "+" is at 9, so `bas` becomes 10; the next "+" is at 10 and is
    // the last character, so it becomes the key. A lone "+" takes the same branch.
    if (son == bas && son + 1 == metin.size()) {  // a trailing "+" after a separator: the plus key
      parcalar.push_back(metin.substr(son));
      break;
    }
    if (son == std::string_view::npos) son = metin.size();
    parcalar.push_back(metin.substr(bas, son - bas));
    // After the last part this is one past the size, which ends the loop.
    bas = son + 1;
  }
  if (parcalar.empty() || parcalar.back().empty()) return std::nullopt;
  std::string onek;
  // All parts but the last are modifiers: "CmdOrCtrl+Shift+T" builds "<Primary><Shift>" and then
  // adds "t". An empty part in the middle, as in "Ctrl++T", matches no modifier and refuses the
  // whole text.
  for (std::size_t i = 0; i + 1 < parcalar.size(); ++i) {
    std::string m = ascii::kucuk(parcalar[i]);
    if (m == "cmdorctrl" || m == "commandorcontrol" || m == "cmd" || m == "command" || m == "ctrl" ||
        m == "control")
      onek += "<Primary>";
    else if (m == "shift")
      onek += "<Shift>";
    else if (m == "alt" || m == "option")
      onek += "<Alt>";
    else if (m == "super" || m == "meta")
      onek += "<Super>";
    else
      return std::nullopt;
  }
  auto tus = tus_adi(parcalar.back());
  if (!tus) return std::nullopt;
  return onek + *tus;
}

}  // namespace kabuk
