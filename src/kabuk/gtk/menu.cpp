// The GTK back end's native menu: GtkApplication's menu bar as a GMenu, one application action per item ("app.m.<id>"),
// accelerators through the application's accelerator table, and the About panel.
#include <map>
#include <set>

#include <fmt/format.h>

#include "kabuk/gtk/arka.h"
#include "kabuk/kanal.h"

namespace kabuk::gtk {

namespace {

// Platform items that have a counterpart here; Services, Hide and Hide Others are macOS's own and left out.
struct PlatformEylemi {
  PlatformMaddesi madde;
  const char* eylem;
  const char* duzenleme;  // the webview's editing command, for the Edit items
  const char* hizlandirici;  // shown only: the key itself goes to the page, which handles it natively
};
constexpr PlatformEylemi PLATFORM_EYLEMLERI[] = {
    {PlatformMaddesi::Hakkinda, "hakkinda", nullptr, nullptr},
    {PlatformMaddesi::GeriAl, "duzen-geri-al", WEBKIT_EDITING_COMMAND_UNDO, "<Primary>z"},
    {PlatformMaddesi::Yinele, "duzen-yinele", WEBKIT_EDITING_COMMAND_REDO, "<Primary><Shift>z"},
    {PlatformMaddesi::Kes, "duzen-kes", WEBKIT_EDITING_COMMAND_CUT, "<Primary>x"},
    {PlatformMaddesi::Kopyala, "duzen-kopyala", WEBKIT_EDITING_COMMAND_COPY, "<Primary>c"},
    {PlatformMaddesi::Yapistir, "duzen-yapistir", WEBKIT_EDITING_COMMAND_PASTE, "<Primary>v"},
    {PlatformMaddesi::TumunuSec, "duzen-tumunu-sec", WEBKIT_EDITING_COMMAND_SELECT_ALL, "<Primary>a"},
};

const PlatformEylemi* platform_eylemi(PlatformMaddesi m) {
  for (const auto& p : PLATFORM_EYLEMLERI)
    if (p.madde == m) return &p;
  return nullptr;
}

// Menu labels read "_" as a mnemonic mark.
std::string etiket_metni(std::string_view s) {
  std::string r;
  for (char c : s) {
    if (c == '_') r += '_';
    r += c;
  }
  return r;
}

void hizlandirici_ayarla(GtkApplication* uyg, const std::string& eylem, const std::optional<std::string>& h) {
  std::string ad = "app." + eylem;
  const char* liste[] = {h ? h->c_str() : nullptr, nullptr};
  gtk_application_set_accels_for_action(uyg, ad.c_str(), liste);
}

// A text GTK's own parser takes, or nothing.
std::optional<std::string> okunur_hizlandirici(std::string_view metin) {
  if (metin.empty()) return std::nullopt;
  auto h = gtk_hizlandiricisi(metin);
  if (!h) return std::nullopt;
  guint tus = 0;
  GdkModifierType kip{};
  gtk_accelerator_parse(h->c_str(), &tus, &kip);
  if (tus == 0) return std::nullopt;
  return h;
}

GdkPixbuf* gomulu_ikon(const Yapilandirma& y) {
  if (!y.dosyalar) return nullptr;
  std::optional<GomuluDosya> d;
  korumali("the icon lookup", [&] { d = y.dosyalar("/ikon.svg"); });
  if (!d) return nullptr;
  GdkPixbufLoader* yukleyici = gdk_pixbuf_loader_new();
  gdk_pixbuf_loader_set_size(yukleyici, 96, 96);
  GdkPixbuf* p = nullptr;
  bool tamam = gdk_pixbuf_loader_write(yukleyici, reinterpret_cast<const guchar*>(d->icerik.data()), d->icerik.size(), nullptr);
  if (gdk_pixbuf_loader_close(yukleyici, nullptr) && tamam) p = gdk_pixbuf_loader_get_pixbuf(yukleyici);
  if (p) g_object_ref(p);
  g_object_unref(yukleyici);
  return p;
}

}  // namespace

// The installed menu: the live model, the bar, and where each item sits.
struct MenuGtk {
  struct Yer {
    GMenu* bolum = nullptr;  // the section that holds the item
    int sira = 0;
    std::string eylem;  // action name without "app."
  };

  GtkArka* arka = nullptr;
  unsigned nesil = 0;
  MenuCubugu model;
  GMenu* cubuk = nullptr;
  std::vector<GMenu*> menuler;  // our references to every section and submenu
  std::map<MenuYolu, Yer> yerler;
  std::set<std::string> eylemler;

  ~MenuGtk() {
    for (GMenu* m : menuler) g_object_unref(m);
    if (cubuk) g_object_unref(cubuk);
  }

  GMenu* yeni_menu() {
    GMenu* m = g_menu_new();
    menuler.push_back(m);
    return m;
  }

  template <class F>
  static std::invoke_result_t<F> gui_da_bekle(GtkArka& a, F f);

  static void eylem_secildi(GSimpleAction* e, GVariant*, gpointer veri);
  static void platform_secildi(GSimpleAction* e, GVariant*, gpointer veri);

  std::string eylem_adi(const std::string& id) {
    std::string ad = "m." + id;
    for (int n = 2; eylemler.contains(ad); ++n) ad = fmt::format("m.{}.{}", id, n);
    eylemler.insert(ad);
    return ad;
  }

  // The item at `yol` of the kind asked for, where it sits, and its action.
  struct Madde {
    MenuOgesi* oge;
    const Yer* yer;
    GSimpleAction* eylem;
  };
  Sonuc<Madde> madde(GtkApplication* uyg, const MenuYolu& yol, MenuTuru tur);

  void ogeleri_kur(GtkApplication* uyg, GMenu* hedef, const std::vector<MenuOgesi>& ogeler, MenuYolu& yol);
  void platform_eylemlerini_kur(GtkApplication* uyg);
};

namespace {

// What an item's action carries to its callback.
struct Secim {
  GtkArka* arka;
  unsigned nesil;
  MenuYolu yol;
  std::string id;
  bool isaret;
};

}  // namespace

template <class F>
std::invoke_result_t<F> MenuGtk::gui_da_bekle(GtkArka& a, F f) {
  using R = std::invoke_result_t<F>;
  if (a.gui_ipliginde()) {
    if (!a.gtk_hazir_) return hata("the window system is not started");
    return f();
  }
  auto soz = std::make_shared<std::promise<R>>();
  auto gelecek = soz->get_future();
  bool kuyrukta = a.kuyruga([&a, f = std::move(f), soz]() mutable {
    if (!a.gtk_hazir_) soz->set_value(hata("the window system is not started"));
    else soz->set_value(f());
  });
  if (!kuyrukta) return hata("the application is shutting down");
  return gelecek.get();
}

void MenuGtk::eylem_secildi(GSimpleAction* e, GVariant*, gpointer veri) {
  auto* s = static_cast<Secim*>(veri);
  GtkArka& a = *s->arka;
  if (s->isaret) {
    // The mark flips before the program hears of the click, as a check item does.
    GVariant* durum = g_action_get_state(G_ACTION(e));
    bool yeni = !(durum && g_variant_get_boolean(durum));
    if (durum) g_variant_unref(durum);
    g_simple_action_set_state(e, g_variant_new_boolean(yeni));
    if (a.menu_ && a.menu_->nesil == s->nesil)
      if (MenuOgesi* o = menu_ogesi(a.menu_->model, s->yol)) o->isaretli = yeni;
  }
  a.iz("menu selection " + s->id);
  if (a.ilk_gorunum_bekleyen_ > 0) {
    a.bekleyen_secimler_.push_back(s->id);
    return;
  }
  if (auto* u = a.uygulama()) korumali("the menu handler", [&] { u->menu_secildi(s->id); });
}

void MenuGtk::platform_secildi(GSimpleAction* e, GVariant*, gpointer veri) {
  auto* a = static_cast<GtkArka*>(veri);
  const char* ad = g_action_get_name(G_ACTION(e));
  a->iz(fmt::format("platform menu item {}", ad));
  if (g_strcmp0(ad, "hakkinda") == 0) {
    if (a->menu_) (void)a->hakkinda_goster(a->menu_->model.hakkinda);
    return;
  }
  GtkWindow* w = gtk_application_get_active_window(a->uyg_);
  GtkWidget* icerik = w && GTK_IS_BIN(w) ? gtk_bin_get_child(GTK_BIN(w)) : nullptr;
  if (!icerik || !WEBKIT_IS_WEB_VIEW(icerik)) return;
  for (const auto& p : PLATFORM_EYLEMLERI) {
    if (!p.duzenleme || g_strcmp0(ad, p.eylem) != 0) continue;
    WebKitWebView* v = WEBKIT_WEB_VIEW(icerik);
    const bool geri = p.madde == PlatformMaddesi::GeriAl;
    if (!geri && p.madde != PlatformMaddesi::Yinele) {
      webkit_web_view_execute_editing_command(v, p.duzenleme);
      return;
    }
    // The code editor keeps its own history, which the webview's command never reaches: the page does undo and
    // redo unless a text field of its own has the focus; then, or when the page does not answer, the webview's.
    GVariantBuilder b;
    g_variant_builder_init(&b, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&b, "{sv}", "k", g_variant_new_string(geri ? "undo" : "redo"));
    webkit_web_view_call_async_javascript_function(
        v, kanal::DUZENLEME_GOVDESI, -1, g_variant_builder_end(&b), nullptr, nullptr, nullptr,
        [](GObject* k, GAsyncResult* r, gpointer komut) {
          GError* e = nullptr;
          JSCValue* s = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(k), r, &e);
          const bool sayfada = s && jsc_value_is_boolean(s) && jsc_value_to_boolean(s);
          if (s) g_object_unref(s);
          g_clear_error(&e);
          if (!sayfada) webkit_web_view_execute_editing_command(WEBKIT_WEB_VIEW(k), static_cast<const char*>(komut));
        },
        const_cast<char*>(p.duzenleme));
    return;
  }
}

Sonuc<MenuGtk::Madde> MenuGtk::madde(GtkApplication* uyg, const MenuYolu& yol, MenuTuru tur) {
  auto it = yerler.find(yol);
  MenuOgesi* o = menu_ogesi(model, yol);
  if (it == yerler.end() || !o) return hata("no menu item at this path");
  if (o->tur != tur)
    return hata(fmt::format("the menu item {} is not a {}", o->id, tur == MenuTuru::Isaret ? "check item" : "command"));
  GAction* e = g_action_map_lookup_action(G_ACTION_MAP(uyg), it->second.eylem.c_str());
  if (!e || !G_IS_SIMPLE_ACTION(e)) return hata(fmt::format("the menu item {} has lost its action", o->id));
  return Madde{o, &it->second, G_SIMPLE_ACTION(e)};
}

void MenuGtk::platform_eylemlerini_kur(GtkApplication* uyg) {
  for (const auto& p : PLATFORM_EYLEMLERI) {
    if (!g_action_map_lookup_action(G_ACTION_MAP(uyg), p.eylem)) {
      GSimpleAction* e = g_simple_action_new(p.eylem, nullptr);
      g_signal_connect(e, "activate", G_CALLBACK(platform_secildi), arka);
      g_action_map_add_action(G_ACTION_MAP(uyg), G_ACTION(e));
      g_object_unref(e);
    }
    // Shown in the menu, never bound: Ctrl+C and the rest belong to the page's editor.
    hizlandirici_ayarla(uyg, p.eylem, std::nullopt);
  }
}

void MenuGtk::ogeleri_kur(GtkApplication* uyg, GMenu* hedef, const std::vector<MenuOgesi>& ogeler, MenuYolu& yol) {
  // Separators become section boundaries; an empty section (two separators in a row, or one around an item left
  // out) draws nothing.
  GMenu* bolum = yeni_menu();
  auto bolumu_kapat = [&] {
    if (g_menu_model_get_n_items(G_MENU_MODEL(bolum)) > 0) {
      g_menu_append_section(hedef, nullptr, G_MENU_MODEL(bolum));
      bolum = yeni_menu();
    }
  };
  for (std::size_t i = 0; i < ogeler.size(); ++i) {
    const MenuOgesi& o = ogeler[i];
    yol.push_back(i);
    switch (o.tur) {
      case MenuTuru::Ayirici: bolumu_kapat(); break;
      case MenuTuru::AltMenu: {
        GMenu* alt = yeni_menu();
        ogeleri_kur(uyg, alt, o.ogeler, yol);
        g_menu_append_submenu(bolum, etiket_metni(o.baslik).c_str(), G_MENU_MODEL(alt));
        break;
      }
      case MenuTuru::Madde:
      case MenuTuru::Isaret: {
        std::string ad = eylem_adi(o.id);
        bool isaret = o.tur == MenuTuru::Isaret;
        GSimpleAction* e = isaret ? g_simple_action_new_stateful(ad.c_str(), nullptr, g_variant_new_boolean(o.isaretli))
                                  : g_simple_action_new(ad.c_str(), nullptr);
        g_simple_action_set_enabled(e, o.etkin);
        g_signal_connect_data(e, "activate", G_CALLBACK(eylem_secildi), new Secim{arka, nesil, yol, o.id, isaret},
                              [](gpointer v, GClosure*) { delete static_cast<Secim*>(v); }, GConnectFlags(0));
        g_action_map_add_action(G_ACTION_MAP(uyg), G_ACTION(e));
        g_object_unref(e);
        std::string tam = "app." + ad;
        GMenuItem* m = g_menu_item_new(etiket_metni(o.baslik).c_str(), tam.c_str());
        if (!isaret)
          if (auto h = okunur_hizlandirici(o.kisayol)) g_menu_item_set_attribute(m, "accel", "s", h->c_str());
        yerler[yol] = {bolum, g_menu_model_get_n_items(G_MENU_MODEL(bolum)), ad};
        g_menu_append_item(bolum, m);
        g_object_unref(m);
        break;
      }
      case MenuTuru::Platform: {
        const PlatformEylemi* p = platform_eylemi(o.platform);
        if (!p) break;
        std::string tam = std::string("app.") + p->eylem;
        GMenuItem* m = g_menu_item_new(etiket_metni(o.baslik).c_str(), tam.c_str());
        if (p->hizlandirici) g_menu_item_set_attribute(m, "accel", "s", p->hizlandirici);
        g_menu_append_item(bolum, m);
        g_object_unref(m);
        break;
      }
    }
    yol.pop_back();
  }
  bolumu_kapat();
}

Sonuc<void> GtkArka::menu_kur(const MenuCubugu& menu) {
  if (auto h = menu_hatasi(menu)) return hata(*h);
  return MenuGtk::gui_da_bekle(*this, [this, menu]() -> Sonuc<void> {
    static unsigned nesil = 0;
    // The old actions go first: the new ones mostly take the same names.
    if (menu_) {
      for (const auto& ad : menu_->eylemler) {
        hizlandirici_ayarla(uyg_, ad, std::nullopt);
        g_action_map_remove_action(G_ACTION_MAP(uyg_), ad.c_str());
      }
    }
    auto m = std::make_shared<MenuGtk>();
    m->arka = this;
    m->nesil = ++nesil;
    m->model = menu;
    m->cubuk = g_menu_new();
    MenuYolu yol;
    for (std::size_t i = 0; i < menu.menuler.size(); ++i) {
      const MenuOgesi& ust = menu.menuler[i];
      yol.push_back(i);
      if (ust.tur == MenuTuru::AltMenu) {
        GMenu* alt = m->yeni_menu();
        m->ogeleri_kur(uyg_, alt, ust.ogeler, yol);
        g_menu_append_submenu(m->cubuk, etiket_metni(ust.baslik).c_str(), G_MENU_MODEL(alt));
      }
      yol.pop_back();
    }
    m->platform_eylemlerini_kur(uyg_);
    gtk_application_set_menubar(uyg_, G_MENU_MODEL(m->cubuk));
    // Setting the bar may have bound the accelerators it shows; the table below is the one that counts.
    m->platform_eylemlerini_kur(uyg_);
    for (const auto& [y, yer] : m->yerler) {
      const MenuOgesi* o = menu_ogesi(m->model, y);
      hizlandirici_ayarla(uyg_, yer.eylem,
                          o && o->tur == MenuTuru::Madde ? okunur_hizlandirici(o->kisayol) : std::nullopt);
    }
    menu_ = std::move(m);
    iz(fmt::format("menu installed: {} menus, {} items", menu_->model.menuler.size(), menu_->yerler.size()));
    return {};
  });
}

std::optional<MenuCubugu> GtkArka::menu() {
  auto r = MenuGtk::gui_da_bekle(*this, [this]() -> Sonuc<std::optional<MenuCubugu>> {
    if (!menu_) return std::optional<MenuCubugu>();
    return std::optional<MenuCubugu>(menu_->model);
  });
  return r ? *r : std::nullopt;
}

Sonuc<void> GtkArka::menu_etkin_ayarla(const MenuYolu& yol, bool etkin) {
  return MenuGtk::gui_da_bekle(*this, [this, yol, etkin]() -> Sonuc<void> {
    if (!menu_) return hata("no menu is installed");
    auto m = menu_->madde(uyg_, yol, MenuTuru::Madde);
    if (!m) return hata(m.error());
    g_simple_action_set_enabled(m->eylem, etkin);
    m->oge->etkin = etkin;
    return {};
  });
}

Sonuc<void> GtkArka::menu_isaret_ayarla(const MenuYolu& yol, bool isaretli) {
  return MenuGtk::gui_da_bekle(*this, [this, yol, isaretli]() -> Sonuc<void> {
    if (!menu_) return hata("no menu is installed");
    auto m = menu_->madde(uyg_, yol, MenuTuru::Isaret);
    if (!m) return hata(m.error());
    g_simple_action_set_state(m->eylem, g_variant_new_boolean(isaretli));
    m->oge->isaretli = isaretli;
    return {};
  });
}

Sonuc<void> GtkArka::menu_kisayol_ayarla(const MenuYolu& yol, std::string_view kisayol) {
  return MenuGtk::gui_da_bekle(*this, [this, yol, k = std::string(kisayol)]() -> Sonuc<void> {
    if (!menu_) return hata("no menu is installed");
    auto m = menu_->madde(uyg_, yol, MenuTuru::Madde);
    if (!m) return hata(m.error());
    auto h = okunur_hizlandirici(k);
    // A menu item cannot change in place: the shown accelerator needs a new item at the same position.
    const auto& yer = *m->yer;
    GMenuItem* oge = g_menu_item_new_from_model(G_MENU_MODEL(yer.bolum), yer.sira);
    if (h) g_menu_item_set_attribute(oge, "accel", "s", h->c_str());
    else g_menu_item_set_attribute_value(oge, "accel", nullptr);
    g_menu_remove(yer.bolum, yer.sira);
    g_menu_insert_item(yer.bolum, yer.sira, oge);
    g_object_unref(oge);
    hizlandirici_ayarla(uyg_, yer.eylem, h);
    m->oge->kisayol = h ? k : std::string();
    iz(fmt::format("accelerator of {}: {}", m->oge->id, h ? *h : "none"));
    return {};
  });
}

Sonuc<bool> GtkArka::odakli_mu(std::string_view etiket) {
  return MenuGtk::gui_da_bekle(*this, [this, e = std::string(etiket)]() -> Sonuc<bool> {
    PencereP p = bul(e);
    if (!p || !p->pencere) return hata(fmt::format("window not found: {}", e));
    return static_cast<bool>(gtk_window_is_active(GTK_WINDOW(p->pencere)));
  });
}

Sonuc<void> GtkArka::hakkinda_goster(const HakkindaBilgisi& bilgi) {
  return MenuGtk::gui_da_bekle(*this, [this, bilgi]() -> Sonuc<void> {
    static GtkWidget* acik = nullptr;  // one panel at a time, as the platform's own
    if (acik) {
      gtk_window_present(GTK_WINDOW(acik));
      return {};
    }
    GtkWidget* d = gtk_about_dialog_new();
    GtkAboutDialog* h = GTK_ABOUT_DIALOG(d);
    gtk_about_dialog_set_program_name(h, bilgi.ad.c_str());
    gtk_about_dialog_set_version(h, bilgi.surum.c_str());
    // The panel has one free text, the comments; the credits (the same notice) have no place of their own.
    gtk_about_dialog_set_comments(h, bilgi.aciklama.c_str());
    // The application's own icon: the installed one, else the front end's.
    const auto& y = uygulama_->yapilandirma();
    if (gtk_icon_theme_has_icon(gtk_icon_theme_get_default(), y.kimlik.c_str())) {
      gtk_about_dialog_set_logo_icon_name(h, y.kimlik.c_str());
    } else if (GdkPixbuf* ikon = gomulu_ikon(y)) {
      gtk_about_dialog_set_logo(h, ikon);
      g_object_unref(ikon);
    }
    if (GtkWindow* w = gtk_application_get_active_window(uyg_)) gtk_window_set_transient_for(GTK_WINDOW(d), w);
    gtk_window_set_destroy_with_parent(GTK_WINDOW(d), TRUE);
    acik = d;
    g_object_add_weak_pointer(G_OBJECT(d), reinterpret_cast<gpointer*>(&acik));
    g_signal_connect(d, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    gtk_window_present(GTK_WINDOW(d));
    iz("about panel shown");
    return {};
  });
}

}  // namespace kabuk::gtk
