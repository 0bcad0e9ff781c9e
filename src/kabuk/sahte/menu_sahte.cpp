// The fake back end's native menu: it keeps the installed model as the live menu, so tests read back exactly the
// states the program set, and it plays the user's choices.
#include <algorithm>
#include <functional>

#include <fmt/format.h>

#include "kabuk/sahte/sahte.h"

namespace kabuk::sahte {

// A scripted failure comes before the id check and is used up by one call. Either refusal leaves
// the earlier menu and the install count as they were.
Sonuc<void> SahteArka::menu_kur(const MenuCubugu& menu) {
  std::lock_guard l(kilit_);
  if (menu_kurma_hatasi_) {
    std::string h = std::move(*menu_kurma_hatasi_);
    // Moving the text out leaves the optional engaged, so without the reset every later install
    // would fail too.
    menu_kurma_hatasi_.reset();
    return hata(std::move(h));
  }
  if (auto h = menu_hatasi(menu)) return hata(*h);
  menu_ = menu;
  ++menu_kurma_;
  return {};
}

std::optional<MenuCubugu> SahteArka::menu() {
  std::lock_guard l(kilit_);
  return menu_;
}

// The caller must hold `kilit_` and use the pointer only while holding it, because it leads into
// `menu_`, which `menu_kur` replaces.
Sonuc<MenuOgesi*> SahteArka::menu_maddesi(const MenuYolu& yol) {
  if (!menu_) return hata("no menu is installed");
  MenuOgesi* o = menu_ogesi(*menu_, yol);
  if (!o) return hata("no menu item at this path");
  if (std::ranges::find(menu_bozuk_, o->id) != menu_bozuk_.end())
    return hata(fmt::format("the menu refused to change item {}", o->id));
  return o;
}

Sonuc<void> SahteArka::menu_etkin_ayarla(const MenuYolu& yol, bool etkin) {
  std::lock_guard l(kilit_);
  auto o = menu_maddesi(yol);
  if (!o) return hata(o.error());
  (*o)->etkin = etkin;
  return {};
}

Sonuc<void> SahteArka::menu_isaret_ayarla(const MenuYolu& yol, bool isaretli) {
  std::lock_guard l(kilit_);
  auto o = menu_maddesi(yol);
  if (!o) return hata(o.error());
  (*o)->isaretli = isaretli;
  return {};
}

Sonuc<void> SahteArka::menu_kisayol_ayarla(const MenuYolu& yol, std::string_view kisayol) {
  std::lock_guard l(kilit_);
  auto o = menu_maddesi(yol);
  if (!o) return hata(o.error());
  // As the GTK menu does: a text that cannot be read leaves no accelerator.
  (*o)->kisayol = gtk_hizlandiricisi(kisayol) ? std::string(kisayol) : std::string();
  return {};
}

Sonuc<bool> SahteArka::odakli_mu(std::string_view etiket) {
  std::lock_guard l(kilit_);
  // Checked before the lookup, so a label marked as broken gives this error even when no such
  // window exists.
  if (std::ranges::find(odak_bozuk_, etiket) != odak_bozuk_.end()) return hata("the window did not answer");
  auto it = pencereler_.find(etiket);
  if (it == pencereler_.end()) return hata(fmt::format("window not found: {}", etiket));
  return it->second.odakli;
}

Sonuc<void> SahteArka::hakkinda_goster(const HakkindaBilgisi& bilgi) {
  std::lock_guard l(kilit_);
  hakkinda_.push_back(bilgi);
  return {};
}

// Plays a choice in two steps: the model changes under the lock, then the application is told with
// the lock released, so that a handler may call back into this class. A check item is already
// flipped when the handler runs.
Sonuc<void> SahteArka::menu_sec(std::string_view id) {
  {
    std::lock_guard l(kilit_);
    if (!menu_) return hata("no menu is installed");
    if (auto r = menu_secimi(*menu_, id); !r) return r;
  }
  if (uygulama_) uygulama_->menu_secildi(id);
  return {};
}

// Looks for the item anywhere below the bar and fails if the menu lacks it. Only `Hakkinda` has a
// visible effect here; the other kinds just succeed.
Sonuc<void> SahteArka::platform_sec(PlatformMaddesi madde) {
  HakkindaBilgisi bilgi;
  {
    std::lock_guard l(kilit_);
    if (!menu_) return hata("no menu is installed");
    bool var = false;
    // Held in a `std::function` so that the lambda can call itself for nested submenus.
    std::function<void(const std::vector<MenuOgesi>&)> ara = [&](const std::vector<MenuOgesi>& ogeler) {
      for (auto& o : ogeler) {
        if (o.tur == MenuTuru::Platform && o.platform == madde) var = true;
        if (o.tur == MenuTuru::AltMenu) ara(o.ogeler);
      }
    };
    for (auto& m : menu_->menuler) ara(m.ogeler);
    if (!var) return hata("the menu has no such platform item");
    // Copied out because `hakkinda_goster` takes `kilit_` itself and so must run after this block
    // has released it.
    bilgi = menu_->hakkinda;
  }
  if (madde == PlatformMaddesi::Hakkinda) return hakkinda_goster(bilgi);
  return {};
}

void SahteArka::odak_ver(std::string_view etiket) {
  std::lock_guard l(kilit_);
  // Marks the named window and clears the rest; an unknown label leaves no window focused.
  for (auto& [e, p] : pencereler_) p.odakli = e == etiket;
}

void SahteArka::odak_sorusu_bozuk(std::string etiket) {
  std::lock_guard l(kilit_);
  odak_bozuk_.push_back(std::move(etiket));
}

// From now on `menu_maddesi` refuses this id, so the setters for enabled state, mark and
// accelerator fail on it. Choosing the item through `menu_sec` still works.
void SahteArka::menu_maddesi_bozuk(std::string id) {
  std::lock_guard l(kilit_);
  menu_bozuk_.push_back(std::move(id));
}

// Applies to the next `menu_kur` call only.
void SahteArka::menu_kurma_hatasi(std::string metin) {
  std::lock_guard l(kilit_);
  menu_kurma_hatasi_ = std::move(metin);
}

// Counts successful installs; refused ones are not included.
int SahteArka::menu_kurma_sayisi() const {
  std::lock_guard l(kilit_);
  return menu_kurma_;
}

std::vector<HakkindaBilgisi> SahteArka::gosterilen_hakkinda() const {
  std::lock_guard l(kilit_);
  return hakkinda_;
}

}  // namespace kabuk::sahte
