#include "uygulama/yetki.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include <fmt/format.h>

#include "komut/komut_tablosu.h"
#include "komut/komut_yonlendirici.h"
#include "ortak/surec.h"

extern char** environ;

namespace yetki {

using komut::Calisir;
using komut::json;

bool glob_eslesir(std::string_view desen, std::string_view metin) {
  // Iterative match with one back-track point: the last "*" seen.
  std::size_t d = 0, m = 0, yildiz = std::string_view::npos, geri = 0;
  while (m < metin.size()) {
    if (d < desen.size() && desen[d] == '*') {
      yildiz = d++;
      geri = m;
    } else if (d < desen.size() && desen[d] == metin[m]) {
      ++d;
      ++m;
    } else if (yildiz != std::string_view::npos) {
      d = yildiz + 1;
      m = ++geri;
    } else {
      return false;
    }
  }
  while (d < desen.size() && desen[d] == '*') ++d;
  return d == desen.size();
}

bool url_kapsamda_mi(std::string_view url) {
  for (auto desen : ACICI_KAPSAMI)
    if (glob_eslesir(desen, url)) return true;
  return false;
}

// ---- the operations, the manifests and the capability ------------------------------------------------------------

namespace {

constexpr Calisir G = Calisir::Gui;
constexpr Calisir R = Calisir::Runtime;

// One operation of a family's manifest: the permission that allows it ("default" = the family's default set).
struct Islem {
  std::string_view aile;
  std::string_view izin;
  std::string_view ad;
  Calisir calisir;
  const char* argumanlar;
};

// Window operations act on the calling window unless `label` names another. Keys as the page side sends them.
constexpr Islem ISLEMLER[] = {
    {"core:app", "default", "version", G, ""},
    {"core:app", "default", "name", G, ""},
    {"core:app", "default", "shell_version", G, ""},
    {"core:app", "default", "identifier", G, ""},
    {"core:app", "default", "bundle_type", G, ""},
    {"core:app", "default", "supports_multiple_windows", G, ""},
    {"core:app", "default", "register_listener", G, ""},
    {"core:app", "default", "remove_listener", G, ""},

    {"core:event", "default", "listen", G, "event:text handler:uint"},
    {"core:event", "default", "unlisten", G, "event:text eventId:uint"},
    {"core:event", "default", "emit", G, "event:text payload:json?"},
    {"core:event", "default", "emit_to", G, "target:text event:text payload:json?"},

    {"core:image", "default", "new", G, ""},
    {"core:image", "default", "from_bytes", G, ""},
    {"core:image", "default", "from_path", G, ""},
    {"core:image", "default", "rgba", G, ""},
    {"core:image", "default", "size", G, ""},

    {"core:menu", "default", "new", G, ""},
    {"core:menu", "default", "append", G, ""},
    {"core:menu", "default", "prepend", G, ""},
    {"core:menu", "default", "insert", G, ""},
    {"core:menu", "default", "remove", G, ""},
    {"core:menu", "default", "remove_at", G, ""},
    {"core:menu", "default", "items", G, ""},
    {"core:menu", "default", "get", G, ""},
    {"core:menu", "default", "popup", G, ""},
    {"core:menu", "default", "create_default", G, ""},
    {"core:menu", "default", "set_as_app_menu", G, ""},
    {"core:menu", "default", "set_as_window_menu", G, ""},
    {"core:menu", "default", "set_as_windows_menu", G, ""},
    {"core:menu", "default", "set_as_help_menu", G, ""},
    {"core:menu", "default", "text", G, ""},
    {"core:menu", "default", "set_text", G, ""},
    {"core:menu", "default", "is_enabled", G, ""},
    {"core:menu", "default", "set_enabled", G, ""},
    {"core:menu", "default", "set_accelerator", G, ""},
    {"core:menu", "default", "is_checked", G, ""},
    {"core:menu", "default", "set_checked", G, ""},
    {"core:menu", "default", "set_icon", G, ""},

    {"core:path", "default", "resolve_directory", G, ""},
    {"core:path", "default", "resolve", G, ""},
    {"core:path", "default", "normalize", G, ""},
    {"core:path", "default", "join", G, ""},
    {"core:path", "default", "dirname", G, ""},
    {"core:path", "default", "extname", G, ""},
    {"core:path", "default", "basename", G, ""},
    {"core:path", "default", "is_absolute", G, ""},

    {"core:resources", "default", "close", G, ""},

    {"core:tray", "default", "new", G, ""},
    {"core:tray", "default", "get_by_id", G, ""},
    {"core:tray", "default", "remove_by_id", G, ""},
    {"core:tray", "default", "set_icon", G, ""},
    {"core:tray", "default", "set_menu", G, ""},
    {"core:tray", "default", "set_tooltip", G, ""},
    {"core:tray", "default", "set_title", G, ""},
    {"core:tray", "default", "set_visible", G, ""},
    {"core:tray", "default", "set_temp_dir_path", G, ""},
    {"core:tray", "default", "set_icon_as_template", G, ""},
    {"core:tray", "default", "set_show_menu_on_left_click", G, ""},
    {"core:tray", "default", "rect", G, ""},

    {"core:webview", "default", "webviews", G, ""},
    {"core:webview", "default", "webview_position", G, ""},
    {"core:webview", "default", "webview_size", G, ""},
    {"core:webview", "default", "toggle_devtools", G, ""},

    // The window family's default set: read-only queries of window state.
    {"core:window", "default", "windows", G, ""},
    {"core:window", "default", "scale_factor", G, ""},
    {"core:window", "default", "inner_position", G, ""},
    {"core:window", "default", "outer_position", G, ""},
    {"core:window", "default", "inner_size", G, ""},
    {"core:window", "default", "outer_size", G, ""},
    {"core:window", "default", "is_fullscreen", G, ""},
    {"core:window", "default", "is_minimized", G, ""},
    {"core:window", "default", "is_maximized", G, ""},
    {"core:window", "default", "is_focused", G, ""},
    {"core:window", "default", "is_decorated", G, ""},
    {"core:window", "default", "is_resizable", G, ""},
    {"core:window", "default", "is_maximizable", G, ""},
    {"core:window", "default", "is_minimizable", G, ""},
    {"core:window", "default", "is_closable", G, ""},
    {"core:window", "default", "is_visible", G, "label:text?"},
    {"core:window", "default", "is_enabled", G, ""},
    {"core:window", "default", "title", G, ""},
    {"core:window", "default", "current_monitor", G, ""},
    {"core:window", "default", "primary_monitor", G, ""},
    {"core:window", "default", "monitor_from_point", G, ""},
    {"core:window", "default", "available_monitors", G, ""},
    {"core:window", "default", "cursor_position", G, ""},
    {"core:window", "default", "theme", G, ""},
    {"core:window", "default", "is_always_on_top", G, ""},
    {"core:window", "default", "is_on_all_workspaces", G, ""},
    {"core:window", "default", "is_skip_taskbar", G, ""},
    {"core:window", "default", "label", G, ""},
    // Changing operations, each behind its own permission.
    {"core:window", "allow-show", "show", G, "label:text?"},
    {"core:window", "allow-set-focus", "set_focus", G, "label:text?"},
    {"core:window", "allow-set-title", "set_title", G, "label:text? value:text"},
    {"core:window", "allow-close", "close", G, "label:text?"},
    {"core:window", "allow-destroy", "destroy", G, "label:text?"},
    {"core:window", "allow-hide", "hide", G, "label:text?"},
    {"core:window", "allow-minimize", "minimize", G, "label:text?"},
    {"core:window", "allow-unminimize", "unminimize", G, "label:text?"},
    {"core:window", "allow-center", "center", G, "label:text?"},
    {"core:window", "allow-set-always-on-top", "set_always_on_top", G, "label:text? value:bool"},

    {"opener", "default", "open_url", R, "url:text"},
    {"opener", "default", "reveal_item_in_dir", R, "path:text"},

    {"process", "default", "exit", G, "code:int?"},
    {"process", "default", "restart", G, ""},

    // The updater module supplies these bodies and their keys.
    {"updater", "default", "check", R, ""},
    {"updater", "default", "download", R, ""},
    {"updater", "default", "install", R, ""},
    {"updater", "default", "download_and_install", R, ""},

    {"dialog", "default", "open", R, ""},
    {"dialog", "default", "save", R, ""},
    {"dialog", "default", "message", R, ""},
    {"dialog", "default", "ask", R, ""},
    {"dialog", "default", "confirm", R, ""},
};

// The capability of every window of the program. "core:default" names the default sets of the nine core families.
// The dialog plug-in gets nothing: every file and folder dialog is a core command.
constexpr std::string_view YETKILER[] = {
    "core:default",
    "core:window:allow-show",
    "core:window:allow-set-focus",
    "core:window:allow-set-title",
    "core:window:allow-close",
    "core:window:allow-destroy",
    "opener:default",
    "process:default",
    "updater:default",
};

std::string tam_ad(const Islem& i) {
  std::string_view eklenti = i.aile.starts_with("core:") ? i.aile.substr(5) : i.aile;
  return fmt::format("plugin:{}|{}", eklenti, i.ad);
}

bool verildi_mi(const Islem& i) {
  for (auto y : YETKILER) {
    if (y == fmt::format("{}:{}", i.aile, i.izin)) return true;
    if (y == "core:default" && i.izin == "default" && i.aile.starts_with("core:")) return true;
  }
  return false;
}

}  // namespace

const std::map<std::string, std::vector<IzinGirdisi>, std::less<>>& cozulmus_tablo() {
  static const auto t = [] {
    std::map<std::string, std::vector<IzinGirdisi>, std::less<>> m;
    for (const auto& i : ISLEMLER) {
      if (!verildi_mi(i)) continue;
      IzinGirdisi g;
      g.yerel_sayfalar = true;
      // Ending or relaunching the program is the main window's to ask (it asks about unsaved work first); from
      // a worksheet or an auxiliary window it would end every other window's work unasked.
      if (i.aile == "process") g.pencereler = {"main"};
      else g.pencereler.assign(PENCERE_DESENLERI.begin(), PENCERE_DESENLERI.end());
      m[tam_ad(i)].push_back(std::move(g));
    }
    return m;
  }();
  return t;
}

bool izinli_mi(std::string_view komut, std::string_view pencere, std::string_view webview, bool yerel) {
  const auto& t = cozulmus_tablo();
  auto it = t.find(komut);
  if (it == t.end()) return false;
  for (const auto& g : it->second) {
    if (g.yerel_sayfalar && !yerel) continue;
    for (const auto& d : g.pencereler)
      if (glob_eslesir(d, pencere)) return true;
    if (!webview.empty())
      for (const auto& d : g.webviewler)
        if (glob_eslesir(d, webview)) return true;
  }
  return false;
}

const komut::Tablo& kabuk_tablosu() {
  static const std::vector<std::string> adlar = [] {
    std::vector<std::string> v;
    for (const auto& i : ISLEMLER) v.push_back(tam_ad(i));
    return v;
  }();
  static const komut::Tablo t = [] {
    std::vector<komut::Satir> satirlar;
    for (std::size_t n = 0; n < std::size(ISLEMLER); ++n)
      satirlar.push_back({adlar[n].c_str(), ISLEMLER[n].calisir, 1, ISLEMLER[n].argumanlar, "", false});
    auto r = komut::Tablo::olustur(satirlar);
    if (!r) {
      std::fprintf(stderr, "%s\n", r.error().c_str());
      std::abort();
    }
    return std::move(*r);
  }();
  return t;
}

// ---- processes -------------------------------------------------------------------------------------------------

namespace {

std::mutex ayar_kilidi;
AciciAyari& ayar_ref() {
  static AciciAyari a;
  return a;
}

// Started without a shell; the child gets no descriptor of ours beyond the standard three.
Sonuc<pid_t> baslat(const std::vector<std::string>& argv, bool sessiz) {
  if (argv.empty()) return hata("no program to start");
  surec::Ayar s;
  s.argv = argv;
  if (sessiz) s.girdi = s.cikti = surec::Akis::Bos;
  auto c = surec::baslat(s);
  if (!c) return hata(fmt::format("could not start {}: {}", argv[0], std::strerror(c.error())));
  return c->pid;
}

// The exit status within `sure`, or nothing while the child still runs (it is then reaped in the background).
std::optional<int> bekle(pid_t pid, std::chrono::milliseconds sure) {
  if (auto st = surec::bekle(pid, sure)) return st;
  std::thread([pid] { surec::bekle(pid); }).detach();
  return std::nullopt;
}

// Hands one absolute path or URL to the system's opener.
Sonuc<void> ac(const std::string& hedef) {
  // Never let the opener read the target as an option of its own.
  if (hedef.empty() || hedef.front() == '-') return hata(fmt::format("refusing to open `{}`", hedef));
  auto argv = acici_ayari().ac;
  argv.push_back(hedef);
  auto pid = baslat(argv, true);
  if (!pid) return hata(pid.error());
  // The opener may stay for as long as the program it started; a quick failure is still reported.
  auto st = bekle(*pid, std::chrono::milliseconds(1500));
  if (st && *st != 0) return hata(fmt::format("{} could not open {} (exit status {})", argv[0], hedef, *st));
  return {};
}

std::string dosya_adresi(const std::string& yol) {
  std::string s = "file://";
  for (unsigned char c : yol) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
        c == '.' || c == '_' || c == '~')
      s += static_cast<char>(c);
    else
      s += fmt::format("%{:02X}", c);
  }
  return s;
}

Sonuc<void> klasorde_goster(const std::string& yol) {
  namespace fs = std::filesystem;
  fs::path p(yol);
  if (!p.is_absolute()) return hata(fmt::format("the path to reveal must be absolute: {}", yol));
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(p, ec))) return hata(fmt::format("there is no file or folder at {}", yol));
  // The file manager selects the item when it offers the interface; the quoted URL has no quote or comma of its own.
  auto argv = acici_ayari().dbus;
  for (const char* s : {"call", "--session", "--timeout", "5", "--dest", "org.freedesktop.FileManager1",
                        "--object-path", "/org/freedesktop/FileManager1", "--method",
                        "org.freedesktop.FileManager1.ShowItems"})
    argv.emplace_back(s);
  argv.push_back(fmt::format("['{}']", dosya_adresi(p.lexically_normal().string())));
  argv.emplace_back("");
  if (auto pid = baslat(argv, true)) {
    auto st = bekle(*pid, std::chrono::seconds(7));
    if (st && *st == 0) return {};
  }
  return ac(p.lexically_normal().parent_path().string());
}

std::atomic<bool> yeniden_baslat{false};
std::once_flag cikista_kaydi;

std::string calisan_program() {
  char b[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", b, sizeof b - 1);
  if (n <= 0) return {};
  std::string s(b, static_cast<std::size_t>(n));
  // A program replaced by an update shows its old file as deleted; the path now names the new one.
  if (s.ends_with(" (deleted)")) s.resize(s.size() - 10);
  return s;
}

void cikista_baslat() {
  if (!yeniden_baslat.exchange(false)) return;
  auto argv = acici_ayari().yeniden_baslat;
  if (argv.empty()) {
    auto p = calisan_program();
    if (p.empty()) {
      std::fprintf(stderr, "[yetki] relaunch: the running program's path is not known\n");
      return;
    }
    argv.push_back(p);
  }
  if (auto r = baslat(argv, false); !r) std::fprintf(stderr, "[yetki] relaunch: %s\n", r.error().c_str());
}

}  // namespace

void acici_ayarla(AciciAyari a) {
  std::lock_guard l(ayar_kilidi);
  ayar_ref() = std::move(a);
}

AciciAyari acici_ayari() {
  std::lock_guard l(ayar_kilidi);
  return ayar_ref();
}

Sonuc<void> sistemde_ac(const std::string& hedef) { return ac(hedef); }
Sonuc<void> sistemde_goster(const std::string& yol) { return klasorde_goster(yol); }

bool yeniden_baslatma_bekliyor() { return yeniden_baslat.load(); }
void yeniden_baslatmayi_birak() { yeniden_baslat.store(false); }

// ---- bodies ----------------------------------------------------------------------------------------------------

namespace {

std::string hedef_pencere(const komut::Cagri& c) {
  return c.secimli<std::string>("label").value_or(c.pencere());
}

// A worksheet window must not close the main window (and so the program), nor any window of another family.
Sonuc<std::string> izinli_hedef(const komut::Cagri& c) {
  std::string hedef = hedef_pencere(c);
  if (!pencereye_izinli_mi(c.pencere(), hedef))
    return hata(fmt::format("Command {} not allowed by ACL on window {}", c.komut.ad, hedef));
  return hedef;
}

template <class F>
void pencere_islemi(komut::Kayit& k, std::string_view ad, F f) {
  k.govde(ad, [f](komut::Cagri& c) -> Sonuc<void> {
    auto hedef = izinli_hedef(c);
    if (!hedef) return hata(std::move(hedef.error()));
    return f(c.u, *hedef);
  });
}

}  // namespace

void kabuk_islemlerini_kaydet(komut::Kayit& k) {
  using kabuk::Uygulama;
  using komut::Cagri;

  k.govde("plugin:app|name", [](Cagri& c) { return c.u.yapilandirma().urun_adi; });
  k.govde("plugin:app|version", [](Cagri& c) { return c.u.yapilandirma().surum; });
  // The shell is part of the program and carries its version.
  k.govde("plugin:app|shell_version", [](Cagri& c) { return c.u.yapilandirma().surum; });
  k.govde("plugin:app|identifier", [](Cagri& c) { return c.u.yapilandirma().kimlik; });
  k.govde("plugin:app|supports_multiple_windows", [](Cagri&) { return true; });

  // Events reach every page and each page dispatches them to its own listeners, so the core keeps no listener
  // table: a listen is admitted (the ACL has run) and answered with the page's handler id.
  k.govde("plugin:event|listen", [](Cagri& c) { return c.al<std::uint64_t>("handler"); });
  k.govde("plugin:event|unlisten", [](Cagri&) {});
  // A page's event carries the caller's label, so receivers can tell which window spoke; a page cannot set it.
  k.govde("plugin:event|emit", [](Cagri& c) {
    auto yuk = c.secimli<json>("payload").value_or(json(nullptr));
    return c.u.yay(c.al<std::string>("event"), yuk.dump(-1, ' ', false, json::error_handler_t::replace),
                   c.pencere());
  });
  k.govde("plugin:event|emit_to", [](Cagri& c) {
    auto yuk = c.secimli<json>("payload").value_or(json(nullptr));
    return c.u.yay_pencereye(c.al<std::string>("target"), c.al<std::string>("event"),
                             yuk.dump(-1, ' ', false, json::error_handler_t::replace), c.pencere());
  });

  k.govde("plugin:window|windows", [](Cagri& c) { return c.u.pencereler(); });
  k.govde("plugin:window|label", [](Cagri& c) { return c.pencere(); });
  k.govde("plugin:window|is_visible", [](Cagri& c) { return c.u.gorunur_mu(hedef_pencere(c)); });
  pencere_islemi(k, "plugin:window|show", [](Uygulama& u, const std::string& e) { return u.goster(e); });
  pencere_islemi(k, "plugin:window|set_focus", [](Uygulama& u, const std::string& e) { return u.odakla(e); });
  pencere_islemi(k, "plugin:window|close", [](Uygulama& u, const std::string& e) { return u.kapat(e); });
  pencere_islemi(k, "plugin:window|destroy", [](Uygulama& u, const std::string& e) { return u.yok_et(e); });
  pencere_islemi(k, "plugin:window|hide", [](Uygulama& u, const std::string& e) { return u.gizle(e); });
  pencere_islemi(k, "plugin:window|unminimize",
                 [](Uygulama& u, const std::string& e) { return u.simgeden_cikar(e); });
  pencere_islemi(k, "plugin:window|minimize", [](Uygulama& u, const std::string& e) {
    return u.pencere_istegi(e, {kabuk::PencereIslem::SimgeyeKucult});
  });
  pencere_islemi(k, "plugin:window|center", [](Uygulama& u, const std::string& e) {
    return u.pencere_istegi(e, {kabuk::PencereIslem::Ortala});
  });
  k.govde("plugin:window|set_title", [](Cagri& c) -> Sonuc<void> {
    auto hedef = izinli_hedef(c);
    if (!hedef) return hata(std::move(hedef.error()));
    return c.u.baslik_ayarla(*hedef, c.al<std::string>("value"));
  });
  k.govde("plugin:window|set_always_on_top", [](Cagri& c) -> Sonuc<void> {
    auto hedef = izinli_hedef(c);
    if (!hedef) return hata(std::move(hedef.error()));
    return c.u.ustte_tut(*hedef, c.al<bool>("value"));
  });

  // The answer goes out first; the exit follows from the GUI thread's queue.
  k.govde("plugin:process|exit", [](Cagri& c) -> Sonuc<void> {
    std::int64_t kod = c.secimli<std::int64_t>("code").value_or(0);
    if (kod < INT_MIN || kod > INT_MAX) return hata(fmt::format("exit code out of range: {}", kod));
    Uygulama* u = &c.u;
    u->gui_da([u, kod] { u->cik(static_cast<int>(kod)); });
    return {};
  });
  // The new process starts once this one has left (its single-instance name released), without arguments.
  k.govde("plugin:process|restart", [](Cagri& c) -> Sonuc<void> {
    std::call_once(cikista_kaydi, [] { std::atexit(cikista_baslat); });
    yeniden_baslat.store(true);
    Uygulama* u = &c.u;
    u->gui_da([u] { u->cik(0); });
    return {};
  });

  k.govde("plugin:opener|open_url", [](Cagri& c) -> Sonuc<void> {
    auto url = c.al<std::string>("url");
    if (!url_kapsamda_mi(url)) return hata(fmt::format("the opener's scope does not allow the URL {}", url));
    return ac(url);
  });
  k.govde("plugin:opener|reveal_item_in_dir", [](Cagri& c) { return klasorde_goster(c.al<std::string>("path")); });
}

// ---- the "plugin:" handler -------------------------------------------------------------------------------------

namespace {
const std::shared_ptr<const komut::Kayit>& kabuk_govdeleri() {
  static const std::shared_ptr<const komut::Kayit> k = [] {
    auto kayit = std::make_shared<komut::Kayit>(kabuk_tablosu());
    kabuk_govdelerini_bagla(*kayit);
    return std::shared_ptr<const komut::Kayit>(std::move(kayit));
  }();
  return k;
}

bool isle(const std::shared_ptr<const komut::Kayit>& k, kabuk::Uygulama& u, kabuk::KomutCagrisi& c) {
  // Our shell has one webview per window, labelled as the window.
  if (!izinli_mi(c.ad, c.pencere, c.pencere)) {
    c.yanitla({false, fmt::format("Command {} not allowed by ACL", c.ad)});
    return true;
  }
  // A granted operation this build has no body for says so, as the program's own commands do: the page can tell a
  // missing feature from a misspelt name.
  return komut::yonlendir(k, komut::Govdesiz::BuSurumdeYok, u, c);
}
}  // namespace

bool kabuk_yonlendirici(kabuk::Uygulama& u, kabuk::KomutCagrisi& c) { return isle(kabuk_govdeleri(), u, c); }

kabuk::KomutIsleyici kabuk_isleyicisi(std::shared_ptr<const komut::Kayit> k) {
  return [k = std::move(k)](kabuk::Uygulama& u, kabuk::KomutCagrisi& c) { return isle(k, u, c); };
}

// ---- window families ------------------------------------------------------------------------------------------

Aile aile(std::string_view e) {
  if (e == "main") return Aile::Ana;
  if (kabuk::ws_etiketi_mi(e)) return Aile::Worksheet;
  if (e == "ayarlar") return Aile::Ayarlar;
  if (e == "baglantilar") return Aile::Baglantilar;
  if (e == "export") return Aile::Export;
  if (e == "git-ayarlar") return Aile::GitAyarlar;
  if (e == "git-izlenen") return Aile::GitIzlenen;
  if (e == "hata-bildir") return Aile::HataBildir;
  return Aile::Yok;
}

namespace {

constexpr unsigned bit(Aile a) { return 1u << static_cast<unsigned>(a); }
constexpr unsigned YARDIMCI = bit(Aile::Ayarlar) | bit(Aile::Baglantilar) | bit(Aile::Export) |
                              bit(Aile::GitAyarlar) | bit(Aile::GitIzlenen) | bit(Aile::HataBildir);
constexpr unsigned HERKES = bit(Aile::Worksheet) | YARDIMCI;
constexpr unsigned WS = bit(Aile::Worksheet);
constexpr unsigned GIT = bit(Aile::GitAyarlar) | bit(Aile::GitIzlenen);

// Beyond the main window, which calls everything: the families whose views use a command (a prefix ends in '*').
// A command found here under no family is the main window's alone.
struct AileSatiri {
  std::string_view ad;
  unsigned aileler;
};
constexpr AileSatiri AILE_TABLOSU[] = {
    // Every window starts the same way and writes timing lines.
    {"dil_ayarla", HERKES},
    {"olcum_kaydet", HERKES},
    {"ek_pencere_baslangic", WS | bit(Aile::Ayarlar) | bit(Aile::GitAyarlar) | bit(Aile::GitIzlenen) | bit(Aile::HataBildir)},
    {"ana_pencereyi_one_getir", HERKES},
    {"baglanti_listesi", WS | bit(Aile::Baglantilar) | bit(Aile::GitAyarlar) | bit(Aile::Export)},
    {"islemli_oturumlar", WS | bit(Aile::Ayarlar)},
    // The settings window lists the plugins' connection approvals and revokes them.
    {"eklenti_onaylari_listele", bit(Aile::Ayarlar)},
    {"eklenti_baglanti_onayla", bit(Aile::Ayarlar)},
    // ... and shows beside the monitoring size bound what the telemetry file holds.
    {"izleme_durum", bit(Aile::Ayarlar)},
    // The connection manager in its own window.
    {"baglanti_pencere_baslangic", bit(Aile::Baglantilar)},
    {"baglanti_kaydet", bit(Aile::Baglantilar)},
    {"baglanti_sil", bit(Aile::Baglantilar)},
    {"baglanti_test_et", bit(Aile::Baglantilar)},
    {"baglanti_sifre_degistir", bit(Aile::Baglantilar)},
    {"baglanti_ice_aktar_dosyasi_ac", bit(Aile::Baglantilar)},
    {"tns_takma_adlar", bit(Aile::Baglantilar)},
    // A detached worksheet: statements, files, history, results and their exports, editor look-ups, plans,
    // tuning, profiling and debugging of its own statements.
    {"ws_calistir", WS},
    {"ws_commit", WS},
    {"ws_devam", WS},
    {"ws_iptal", WS},
    {"ws_kapat", WS},
    {"ws_rollback", WS},
    {"ws_calisma_plani", WS},
    {"ddl_calistir", WS},
    {"dba_eylem", WS},
    {"veri_ice_aktar", WS},
    {"veri_dosyasi_ac", WS},
    {"nesne_var_mi", WS},
    {"db_ping", WS},
    {"oracle_rpc", WS},
    {"dosya_ac", WS},
    {"dosya_kaydet", WS | bit(Aile::Baglantilar)},
    {"dosya_kaydet_ikili", WS},
    {"dosya_yolu_sor", WS},
    {"gecmis_listesi", WS},
    {"gecmis_temizle", WS},
    {"disa_aktar_*", WS},
    {"agac_*", WS | bit(Aile::Export) | GIT},
    {"palet_ara", WS | bit(Aile::Export) | GIT},
    {"kaynak_ara", WS},
    {"kaynak_getir", WS},
    {"kaynak_getir_taze", WS},
    {"kolonlar_getir", WS},
    {"describe_getir", WS},
    {"tanim_bul", WS},
    {"ddl_al", WS},
    {"sequence_getir", WS},
    {"parametreler", WS},
    {"indeks_obje_tazele", WS},
    {"tablo_olcu", WS},
    {"uzun_is_baslat", WS},
    {"plan_al", WS},
    {"gercek_plan", WS},
    {"tuning_*", WS},
    {"profil_*", WS},
    {"debug_*", WS},
    // The export window.
    {"export_*", bit(Aile::Export)},
    // The Git project settings and the tracked objects.
    {"git_*", GIT},
    // The error report.
    {"hata_raporu_*", bit(Aile::HataBildir)},
    {"ekran_goruntusu", bit(Aile::HataBildir)},
};

// The debugger's session-wide stop and the main window's own starts stay with it.
constexpr std::string_view YALNIZ_ANA[] = {"debug_hepsini_durdur", "export_pencere_ac"};

}  // namespace

bool komut_izinli_mi(std::string_view komut, std::string_view pencere) {
  Aile a = aile(pencere);
  if (a == Aile::Ana) return true;
  if (!komut::komut_tablosu().bul(komut)) return true;
  if (a == Aile::Yok) return false;
  for (auto y : YALNIZ_ANA)
    if (komut == y) return false;
  for (const auto& s : AILE_TABLOSU)
    if (s.ad.ends_with('*') ? komut.starts_with(s.ad.substr(0, s.ad.size() - 1)) : komut == s.ad)
      return (s.aileler & bit(a)) != 0;
  return false;
}

bool pencereye_izinli_mi(std::string_view pencere, std::string_view hedef) {
  Aile a = aile(pencere);
  return pencere == hedef || a == Aile::Ana || (a != Aile::Yok && a == aile(hedef));
}

kabuk::KomutIsleyici aile_denetimli(kabuk::KomutIsleyici isleyici) {
  return [isleyici = std::move(isleyici)](kabuk::Uygulama& u, kabuk::KomutCagrisi& c) {
    if (!komut_izinli_mi(c.ad, c.pencere)) {
      c.yanitla({false, fmt::format("Command {} not allowed by ACL", c.ad)});
      return true;
    }
    return isleyici(u, c);
  };
}

}  // namespace yetki
