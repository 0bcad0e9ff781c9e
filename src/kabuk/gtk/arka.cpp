// The GTK back end: the application object, the event loop, the GUI thread's queue, run events and quitting.
#include "kabuk/gtk/arka.h"

#include <glib-unix.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "kabuk/gtk/gtk.h"
#include "kabuk/kanal.h"
#include "uygulama/yetki.h"

namespace kabuk::gtk {

namespace {

gboolean is_calistir(gpointer veri) {
  korumali("a GUI task", [&] { (*static_cast<std::function<void()>*>(veri))(); });
  return G_SOURCE_REMOVE;
}

void is_sil(gpointer veri) { delete static_cast<std::function<void()>*>(veri); }

// Without a session bus there is nobody to hand a second launch to: run as a plain single process.
bool oturum_yolu_var() {
  GError* e = nullptr;
  GDBusConnection* b = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &e);
  if (!b) {
    g_clear_error(&e);
    return false;
  }
  g_object_unref(b);
  return true;
}

std::string yol_dizgisi(const char* s) { return s ? s : ""; }

bool gpu_var() {
  std::error_code ec;
  for (const auto& g : std::filesystem::directory_iterator("/dev/dri", ec))
    if (g.path().filename().string().starts_with("renderD")) return true;
  return false;
}

}  // namespace

bool iz_acik() {
  static const bool acik = [] {
    const char* iz = std::getenv("TALBR_KABUK_IZ");
    return iz && *iz && std::string_view(iz) != "0";
  }();
  return acik;
}

std::unique_ptr<Arka> arka_olustur(int argc, char** argv) { return std::make_unique<GtkArka>(argc, argv); }

GtkArka::GtkArka(int argc, char** argv) : gui_(std::this_thread::get_id()) {
  for (int i = 0; i < argc; ++i) argv_.emplace_back(argv[i] ? argv[i] : "");
}

GtkArka::~GtkArka() {
  if (ayarlar_) g_object_unref(ayarlar_);
  if (baglam_) g_object_unref(baglam_);
  if (uyg_) g_object_unref(uyg_);
}

void GtkArka::iz(const std::string& satir) const {
  if (iz_acik()) std::fprintf(stderr, "[kabuk-iz] %s\n", satir.c_str());
}

// ---- threads ---------------------------------------------------------------------------------------------------

bool GtkArka::gui_ipliginde() const { return std::this_thread::get_id() == gui_; }

bool GtkArka::kuyruga(std::function<void()> is) {
  std::lock_guard l(kilit_);
  if (kapandi_) return false;
  // Always queued (never run on the caller's thread, as g_main_context_invoke would when the loop is not yet
  // running), at default priority so that redraws do not starve it.
  g_idle_add_full(G_PRIORITY_DEFAULT, is_calistir, new std::function<void()>(std::move(is)), is_sil);
  return true;
}

void GtkArka::gui_da(std::function<void()> is) {
  if (!kuyruga(std::move(is))) iz("GUI task dropped: the loop has ended");
}

template <class F>
std::invoke_result_t<F> GtkArka::gui_bekle(F f) {
  using R = std::invoke_result_t<F>;
  if (gui_ipliginde()) {
    if (!gtk_hazir_) return hata("the window system is not started");
    return f();
  }
  auto soz = std::make_shared<std::promise<R>>();
  auto gelecek = soz->get_future();
  bool kuyrukta = kuyruga([this, f = std::move(f), soz]() mutable {
    try {
      if (!gtk_hazir_) soz->set_value(hata("the window system is not started"));
      else soz->set_value(f());
    } catch (const std::exception& e) {
      soz->set_value(hata(std::string("window operation failed: ") + e.what()));
    }
  });
  if (!kuyrukta) return hata("the application is shutting down");
  return gelecek.get();
}

// ---- run events ------------------------------------------------------------------------------------------------

void GtkArka::olay_ver(CalismaOlayi& o) {
  if (cikiyor_ || !uygulama_) return;
  korumali("a run-event handler", [&] { uygulama_->olay(o); });
}

void GtkArka::pencere_yok_edildi(const PencereP& p) {
  {
    std::lock_guard l(kilit_);
    auto it = pencereler_.find(p->etiket);
    if (it != pencereler_.end() && it->second == p) pencereler_.erase(it);
  }
  iz("destroyed " + p->etiket);
  if (cikiyor_) return;
  // Reported once the destruction is over, never from inside GTK's destroy signal.
  ++bekleyen_yok_olaylari_;
  std::string etiket = p->etiket;
  gui_da([this, etiket] {
    --bekleyen_yok_olaylari_;
    CalismaOlayi o = OlayPencereYokEdildi{etiket};
    olay_ver(o);
    son_pencere_denetimi();
  });
}

void GtkArka::son_pencere_denetimi() {
  if (cikiyor_ || bekleyen_yok_olaylari_ > 0) return;
  {
    std::lock_guard l(kilit_);
    if (!pencereler_.empty()) return;
  }
  iz("last window closed");
  sistem_cikis_istegi();
}

bool GtkArka::sistem_cikis_istegi() {
  if (cikiyor_) return false;
  CalismaOlayi o = OlayCikisIstendi{std::nullopt};
  olay_ver(o);
  if (std::get<OlayCikisIstendi>(o).tutuldu) {
    iz("quit request held");
    return true;
  }
  bitis(0);
  return false;
}

void GtkArka::bitis(int kod) {
  if (cikiyor_) return;
  // The commands a page sent before the quit run before it, in their order, as they did when each ran on arrival.
  komutlari_bosalt();
  if (cikiyor_) return;  // one of them ended the run
  CalismaOlayi o = OlayCikis{kod};
  olay_ver(o);
  cikiyor_ = true;
  kod_ = kod;
  iz(fmt::format("exit {}", kod));
  if (uyg_) g_application_quit(G_APPLICATION(uyg_));
}

Sonuc<void> GtkArka::yol_ac(std::string_view yol) { return yetki::sistemde_ac(std::string(yol)); }
Sonuc<void> GtkArka::klasorde_goster(std::string_view yol) { return yetki::sistemde_goster(std::string(yol)); }

void GtkArka::cikis(int kod) {
  auto is = [this, kod] {
    if (cikiyor_) return;
    CalismaOlayi o = OlayCikisIstendi{kod};
    olay_ver(o);  // carries a code: never held, whatever the handler says
    bitis(kod);
  };
  if (gui_ipliginde()) is();
  else gui_da(is);
}

void GtkArka::oturum_bitiyor() {
  // Held: the front end checks for unfinished work; keep the session from ending under it meanwhile.
  if (sistem_cikis_istegi() && !engellendi_ && uyg_) {
    gtk_application_inhibit(uyg_, nullptr, GTK_APPLICATION_INHIBIT_LOGOUT, "Unfinished work is being checked");
    engellendi_ = true;
  }
}

// ---- the application -------------------------------------------------------------------------------------------

namespace {
#include "kabuk/gtk/pencere_ikonu.inc"

// Every window shows the program's icon unless it sets one of its own.
void pencere_ikonunu_ayarla() {
  GdkPixbuf* p = gdk_pixbuf_new_from_data(PENCERE_IKONU, GDK_COLORSPACE_RGB, TRUE, 8, 32, 32, 32 * 4, nullptr, nullptr);
  gtk_window_set_default_icon(p);
  g_object_unref(p);
}
}  // namespace

void GtkArka::baslangic() {
  // GTK is initialised by GtkApplication's own start-up, which runs before this handler.
  gtk_hazir_ = true;
  pencere_ikonunu_ayarla();
  // Our own hold: the loop ends when we say so (exit, or a quit request that nobody holds), not when GTK's window
  // count drops to zero.
  g_application_hold(G_APPLICATION(uyg_));

  const auto& y = uygulama_->yapilandirma();
  std::string veri, onbellek;
  if (auto d = uygulama_veri_dizini(y.kimlik)) veri = (*d / "webview").string();
  onbellek = (std::filesystem::path(g_get_user_cache_dir()) / y.kimlik / "webview").string();
  WebKitWebsiteDataManager* yonetici;
  if (veri.empty()) {
    std::fprintf(stderr, "[kabuk] the data folder is not known; web storage will not persist\n");
    yonetici = webkit_website_data_manager_new_ephemeral();
  } else {
    yonetici = webkit_website_data_manager_new("base-data-directory", veri.c_str(), "base-cache-directory",
                                               onbellek.c_str(), nullptr);
  }
  baglam_ = webkit_web_context_new_with_website_data_manager(yonetici);
  g_object_unref(yonetici);

  webkit_web_context_register_uri_scheme(
      baglam_, "talbr",
      [](WebKitURISchemeRequest* r, gpointer a) { static_cast<GtkArka*>(a)->sayfa_istegi(r); }, this, nullptr);
  WebKitSecurityManager* g = webkit_web_context_get_security_manager(baglam_);
  // Secure: module scripts, workers and secure-context APIs; CORS-enabled: fetches between its own pages.
  webkit_security_manager_register_uri_scheme_as_secure(g, "talbr");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(g, "talbr");

  ayarlar_ = webkit_settings_new();
  webkit_settings_set_enable_javascript(ayarlar_, TRUE);
  webkit_settings_set_enable_back_forward_navigation_gestures(ayarlar_, FALSE);
  webkit_settings_set_javascript_can_access_clipboard(ayarlar_, TRUE);
#ifdef TALBR_GELISTIRME
  webkit_settings_set_enable_developer_extras(ayarlar_, TRUE);
#endif
  if (const char* k = std::getenv("TALBR_WEBVIEW_KONSOL"); k && *k && std::string_view(k) != "0")
    webkit_settings_set_enable_write_console_messages_to_stdout(ayarlar_, TRUE);
  // Without a GPU (no render node: a virtual machine, a remote or virtual display) the views' compositing would
  // run on GL emulated by the CPU, which takes seconds to draw a new window's first frame under load; drawing
  // without compositing shows it in well under one.
  if (!gpu_var()) webkit_settings_set_hardware_acceleration_policy(ayarlar_, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);

  auto sinyal = +[](gpointer a) -> gboolean {
    static_cast<GtkArka*>(a)->cikis(0);
    return G_SOURCE_CONTINUE;
  };
  // A terminal's Ctrl+C, a kill or a hang-up: a clean exit that stops the sidecar, never a held quit.
  for (int n : {SIGTERM, SIGINT, SIGHUP}) sinyaller_.push_back(g_unix_signal_add(n, sinyal, this));
}

void GtkArka::hazirla() {
  if (hazirlandi_) return;
  hazirlandi_ = true;
  korumali("start-up", [&] { uygulama_->hazir(); });
  if (const auto& h = uygulama_->kurulum_hatasi()) {
    std::fprintf(stderr, "Failed to setup app: %s\n", h->c_str());
    cikiyor_ = true;
    kod_ = 1;
    g_application_quit(G_APPLICATION(uyg_));
    return;
  }
  iz("ready");
}

void GtkArka::komut_satiri(GApplicationCommandLine* satir) {
  hazirla();
  // Our own launch: its arguments are the application's already. A second launch: the first instance takes its
  // files; the second ends with status 0 once this returns.
  if (!g_application_command_line_get_is_remote(satir)) return;
  int n = 0;
  gchar** av = g_application_command_line_get_arguments(satir, &n);
  std::vector<std::string> argumanlar;
  for (int i = 0; i < n; ++i) argumanlar.emplace_back(av[i]);
  g_strfreev(av);
  std::string cwd = yol_dizgisi(g_application_command_line_get_cwd(satir));
  iz(fmt::format("second launch: {} argument(s) from {}", argumanlar.size(), cwd));
  if (cikiyor_) return;
  korumali("the second-launch hand-off", [&] { uygulama_->ikinci_acilis(std::move(argumanlar), std::move(cwd)); });
}

void GtkArka::dosyalar_acildi(GFile** dosyalar, int n) {
  hazirla();
  OlayDosyalarAcildi o;
  for (int i = 0; i < n; ++i) {
    gchar* u = g_file_get_uri(dosyalar[i]);
    if (u) o.adresler.emplace_back(u);
    g_free(u);
  }
  iz(fmt::format("files opened: {}", o.adresler.size()));
  CalismaOlayi c = std::move(o);
  olay_ver(c);
}

int GtkArka::calistir(Uygulama& u) {
  uygulama_ = &u;
  std::string kimlik = u.yapilandirma().kimlik;
  if (!g_application_id_is_valid(kimlik.c_str())) {
    std::fprintf(stderr, "the application identifier `%s` is not valid\n", kimlik.c_str());
    return 1;
  }
  auto bayraklar = GApplicationFlags(G_APPLICATION_HANDLES_COMMAND_LINE | G_APPLICATION_HANDLES_OPEN);
  if (!oturum_yolu_var()) {
    iz("no session bus: running as a separate instance");
    bayraklar = GApplicationFlags(bayraklar | G_APPLICATION_NON_UNIQUE);
  }
  uyg_ = gtk_application_new(kimlik.c_str(), bayraklar);
  g_object_set(uyg_, "register-session", TRUE, nullptr);

  g_signal_connect(uyg_, "startup", G_CALLBACK(+[](GApplication*, gpointer a) {
                     korumali("start-up", [&] { static_cast<GtkArka*>(a)->baslangic(); });
                   }),
                   this);
  g_signal_connect(uyg_, "activate", G_CALLBACK(+[](GApplication*, gpointer a) {
                     static_cast<GtkArka*>(a)->hazirla();
                   }),
                   this);
  g_signal_connect(uyg_, "command-line", G_CALLBACK(+[](GApplication*, GApplicationCommandLine* s, gpointer a) -> int {
                     static_cast<GtkArka*>(a)->komut_satiri(s);
                     return 0;
                   }),
                   this);
  g_signal_connect(uyg_, "open", G_CALLBACK(+[](GApplication*, GFile** d, int n, const char*, gpointer a) {
                     static_cast<GtkArka*>(a)->dosyalar_acildi(d, n);
                   }),
                   this);
  g_signal_connect(uyg_, "query-end", G_CALLBACK(+[](GtkApplication*, gpointer a) {
                     static_cast<GtkArka*>(a)->oturum_bitiyor();
                   }),
                   this);

  GError* e = nullptr;
  if (!g_application_register(G_APPLICATION(uyg_), nullptr, &e)) {
    // The bus is there but the guard cannot use it: start as an instance of our own rather than not at all.
    std::fprintf(stderr, "[kabuk] single-instance guard unavailable (%s); running as a separate instance\n",
                 e ? e->message : "unknown error");
    g_clear_error(&e);
    g_application_set_flags(G_APPLICATION(uyg_), GApplicationFlags(bayraklar | G_APPLICATION_NON_UNIQUE));
    if (!g_application_register(G_APPLICATION(uyg_), nullptr, &e)) {
      std::fprintf(stderr, "the application could not start: %s\n", e ? e->message : "unknown error");
      g_clear_error(&e);
      return 1;
    }
  }
  bool uzak = g_application_get_is_remote(G_APPLICATION(uyg_));
  if (uzak) iz("handing the command line to the running instance");

  std::vector<char*> av;
  for (auto& s : argv_) av.push_back(s.data());
  av.push_back(nullptr);
  int durum = g_application_run(G_APPLICATION(uyg_), static_cast<int>(argv_.size()), av.data());
  if (uzak) return durum;

  kapat_ve_bosalt();
  return kod_;
}

void GtkArka::kapat_ve_bosalt() {
  {
    std::lock_guard l(kilit_);
    kapandi_ = true;
  }
  cikiyor_ = true;
  for (guint k : sinyaller_) g_source_remove(k);  // they point at this object, which the application outlives
  sinyaller_.clear();
  std::vector<PencereP> kalan;
  {
    std::lock_guard l(kilit_);
    for (auto& [_, p] : pencereler_) kalan.push_back(p);
  }
  for (auto& p : kalan)
    if (p->pencere) gtk_widget_destroy(p->pencere);
  // Work queued before the loop ended still runs, so that no caller waits for an answer forever.
  for (int i = 0; i < 10000 && g_main_context_iteration(nullptr, FALSE); ++i) {
  }
  if (komut_kaynagi_) g_source_remove(komut_kaynagi_);
  komut_kaynagi_ = 0;
  bekleyen_komutlar_.clear();
}

// ---- windows ---------------------------------------------------------------------------------------------------

namespace {
// A page that never draws its first view (its script failed) holds the menu no longer than the core waits before
// it shows such a window itself.
constexpr guint ILK_GORUNUM_SINIRI_MS = 4000;
}  // namespace

void GtkArka::ilk_gorunum_bekle(const PencereP& p) {
  if (p->ilk_gorunum_bekleniyor) return;
  p->ilk_gorunum_bekleniyor = true;
  ++ilk_gorunum_bekleyen_;
  using Zayif = std::weak_ptr<Pencere>;
  g_timeout_add_full(
      G_PRIORITY_DEFAULT, ILK_GORUNUM_SINIRI_MS,
      +[](gpointer v) -> gboolean {
        if (auto p = static_cast<Zayif*>(v)->lock()) p->arka->ilk_gorunum_geldi(*p);
        return G_SOURCE_REMOVE;
      },
      new Zayif(p), +[](gpointer v) { delete static_cast<Zayif*>(v); });
}

void GtkArka::ilk_gorunum_geldi(Pencere& p, OncekiGorunum onceki) {
  if (!p.ilk_gorunum_bekleniyor) return;
  p.ilk_gorunum_bekleniyor = false;
  iz("window " + p.etiket + ": first view drawn" +
     (onceki == OncekiGorunum::son          ? " over the last start's"
      : onceki == OncekiGorunum::varsayilan ? " over the build's first view"
                                            : ""));
  if (--ilk_gorunum_bekleyen_ > 0) return;
  std::vector<std::string> secimler;
  secimler.swap(bekleyen_secimler_);
  if (secimler.empty() || cikiyor_) return;
  iz(fmt::format("{} menu selection(s) held for the first view go on", secimler.size()));
  if (auto* u = uygulama())
    for (const auto& id : secimler) korumali("the menu handler", [&] { u->menu_secildi(id); });
}

PencereP GtkArka::bul(std::string_view etiket) {
  std::lock_guard l(kilit_);
  auto it = pencereler_.find(etiket);
  return it == pencereler_.end() ? nullptr : it->second;
}

Sonuc<void> GtkArka::pencere_olustur(const PencereAyari& ayar) {
  return gui_bekle([this, ayar] { return pencere_olustur_gui(ayar); });
}

Sonuc<void> GtkArka::pencere_olustur_gui(const PencereAyari& ayar) {
  if (ayar.etiket.empty()) return hata("a window needs a label");
  if (bul(ayar.etiket)) return hata(fmt::format("a window with label `{}` already exists", ayar.etiket));
  if (cikiyor_) return hata("the application is shutting down");
  PencereP p = pencere_kur(*this, uyg_, baglam_, ayarlar_, ayar);
  {
    std::lock_guard l(kilit_);
    pencereler_.emplace(ayar.etiket, p);
  }
  iz(fmt::format("created {} ({})", ayar.etiket, ayar.gorunur ? "shown" : "hidden"));
  return {};
}

Sonuc<void> GtkArka::pencere_istegi(std::string_view etiket, const PencereIstegi& istek) {
  return gui_bekle([this, e = std::string(etiket), istek] { return pencere_istegi_gui(e, istek); });
}

Sonuc<void> GtkArka::pencere_istegi_gui(std::string_view etiket, const PencereIstegi& istek) {
  PencereP p = bul(etiket);
  if (!p || !p->pencere) return hata(fmt::format("window not found: {}", etiket));
  pencere_islemi(*p, istek);
  return {};
}

Sonuc<bool> GtkArka::gorunur_mu(std::string_view etiket) {
  return gui_bekle([this, e = std::string(etiket)]() -> Sonuc<bool> {
    PencereP p = bul(e);
    if (!p || !p->pencere) return hata(fmt::format("window not found: {}", e));
    return static_cast<bool>(gtk_widget_get_visible(p->pencere));
  });
}

std::vector<std::string> GtkArka::pencereler() {
  std::lock_guard l(kilit_);
  std::vector<std::string> v;
  v.reserve(pencereler_.size());
  for (auto& [k, _] : pencereler_) v.push_back(k);
  return v;
}

// ---- events and answers ----------------------------------------------------------------------------------------

Sonuc<void> GtkArka::yay(std::string_view hedef, std::string_view olay, std::string_view yuk_json,
                         std::string_view gonderen) {
  std::vector<PencereP> hedefler;
  {
    std::lock_guard l(kilit_);
    if (hedef.empty()) {
      for (auto& [_, p] : pencereler_) hedefler.push_back(p);
    } else {
      auto it = pencereler_.find(hedef);
      if (it == pencereler_.end()) return hata(fmt::format("window not found: {}", hedef));
      hedefler.push_back(it->second);
    }
  }
  iz(fmt::format("emit {} to {}", olay, hedef.empty() ? "*" : hedef));
  std::string ad(olay);
  std::string yuk = yuk_json.empty() ? "null" : std::string(yuk_json);
  std::string g(gonderen);
  // Queued even on the GUI thread, so that events and answers reach a page in the order they were produced.
  if (!kuyruga([hedefler = std::move(hedefler), ad = std::move(ad), yuk = std::move(yuk), g = std::move(g)] {
        for (auto& p : hedefler) {
          if (!p->gorunum) continue;
          GVariantBuilder b;
          g_variant_builder_init(&b, G_VARIANT_TYPE("a{sv}"));
          g_variant_builder_add(&b, "{sv}", "n", g_variant_new_string(ad.c_str()));
          g_variant_builder_add(&b, "{sv}", "p", g_variant_new_string(yuk.c_str()));
          g_variant_builder_add(&b, "{sv}", "g", g_variant_new_string(g.c_str()));
          js_cagir(p->gorunum, kanal::OLAY_GOVDESI, g_variant_builder_end(&b));
        }
      }))
    return hata("the application is shutting down");
  return {};
}

void GtkArka::cevapla(const PencereP& p, unsigned nesil, const nlohmann::json& id, Yanit y) {
  std::string id_metni = id.dump();
  gui_da([wp = std::weak_ptr<Pencere>(p), nesil, id_metni = std::move(id_metni), y = std::move(y)] {
    PencereP p = wp.lock();
    if (!p || !p->gorunum || p->nesil != nesil) return;
    GVariantBuilder b;
    g_variant_builder_init(&b, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&b, "{sv}", "i", g_variant_new_string(id_metni.c_str()));
    g_variant_builder_add(&b, "{sv}", "o", g_variant_new_string(y.basarili ? "1" : "0"));
    g_variant_builder_add(&b, "{sv}", "p", g_variant_new_string(y.metin.c_str()));
    js_cagir(p->gorunum, kanal::YANIT_GOVDESI, g_variant_builder_end(&b));
  });
}

void GtkArka::mesaj_geldi(const PencereP& p, std::string metin) {
  if (!uygulama_ || cikiyor_) return;
  kanal::GelenMesaj m = kanal::coz(metin);
  // Only the top frame of one of the program's own pages holds the window's key; anything else gets no answer.
  const char* adres = p->gorunum ? webkit_web_view_get_uri(p->gorunum) : nullptr;
  if (m.anahtar != p->anahtar || !bizim_adres(adres ? adres : "")) {
    std::fprintf(stderr, "[kabuk] dropped a message to window %s that did not come from its own top frame\n",
                 p->etiket.c_str());
    return;
  }
  iz(fmt::format("message from {}: {}", p->etiket, m.hata ? *m.hata : m.komut));
  unsigned nesil = p->nesil;
  if (m.hata) {
    if (m.id.is_null()) {
      std::fprintf(stderr, "[kabuk] dropped a message from window %s: %s\n", p->etiket.c_str(), m.hata->c_str());
      return;
    }
    cevapla(p, nesil, m.id, Yanit{false, *m.hata});
    return;
  }
  KomutCagrisi c;
  c.ad = std::move(m.komut);
  c.argumanlar = std::move(m.argumanlar);
  c.ham = std::move(m.ham);
  c.pencere = p->etiket;
  auto kullanildi = std::make_shared<std::atomic<bool>>(false);
  c.yanitla = [this, wp = std::weak_ptr<Pencere>(p), nesil, id = std::move(m.id), kullanildi](Yanit y) {
    if (kullanildi->exchange(true)) return;
    PencereP p = wp.lock();
    if (!p) return;
    cevapla(p, nesil, id, std::move(y));
  };
  // Run from a source of its own, one command a turn, below the toolkit's redraw. A page sends a burst of commands
  // (menu states, its listeners, the start's calls) right after it has drawn its first view; run as each message
  // came, they kept the view's new frame off the screen until the last of them was done. The source may run again
  // inside a loop that a command turns itself (a dialog asked for from this thread), as the messages did.
  bekleyen_komutlar_.push_back(std::move(c));
  if (komut_kaynagi_) return;
  GSource* k = g_idle_source_new();
  g_source_set_priority(k, GDK_PRIORITY_REDRAW + 10);
  g_source_set_can_recurse(k, TRUE);
  g_source_set_callback(k, komut_sirasi, this, nullptr);
  komut_kaynagi_ = g_source_attach(k, nullptr);
  g_source_unref(k);
}

// Runs the next queued command; false when there is none to run (or the program is on its way out).
bool GtkArka::sonraki_komut() {
  if (bekleyen_komutlar_.empty() || !uygulama_ || cikiyor_) return false;
  KomutCagrisi c = std::move(bekleyen_komutlar_.front());
  bekleyen_komutlar_.pop_front();
  korumali("a command", [&] { uygulama_->komut(std::move(c)); });
  return true;
}

void GtkArka::komutlari_bosalt() {
  while (sonraki_komut()) {
  }
}

gboolean GtkArka::komut_sirasi(gpointer veri) {
  auto* a = static_cast<GtkArka*>(veri);
  // The next turn runs the next command, or ends the source when none is left.
  if (a->sonraki_komut()) return G_SOURCE_CONTINUE;
  a->bekleyen_komutlar_.clear();
  a->komut_kaynagi_ = 0;
  return G_SOURCE_REMOVE;
}

}  // namespace kabuk::gtk
