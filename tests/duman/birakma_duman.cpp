// Smoke test of file drops under Xvfb: another process drags a file (text/uri-list) onto a window that takes drops
// in the core; the core gets the path as a run event and the page sees no drag event at all.
//
//   talbr_gtk_birakma            the target: a window with file drops on, centred on the screen; starts the source
//   talbr_gtk_birakma kaynak URI the source: a window at the top left that drags URI to the screen's centre, driven
//                                through XTest as a user's mouse would
// Prints one PASS or FAIL line per check; exit 0 when all passed.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "kabuk/gtk/gtk.h"
#include "kabuk/kabuk.h"

namespace {

// ---- the source ------------------------------------------------------------------------------------------------

struct Kaynak {
  std::string uri;
  Display* x = nullptr;
  std::vector<std::function<void()>> adimlar;
  std::size_t sira = 0;
};

void hareket(Kaynak& k, int x, int y) {
  XTestFakeMotionEvent(k.x, -1, x, y, CurrentTime);
  XFlush(k.x);
}

Kaynak k;

void veri_ver(GtkWidget*, GdkDragContext*, GtkSelectionData* sd, guint, guint, gpointer) {
  gchar* uriler[] = {const_cast<gchar*>(k.uri.c_str()), nullptr};
  gtk_selection_data_set_uris(sd, uriler);
}

gboolean bitir(gpointer) {
  gtk_main_quit();
  return G_SOURCE_REMOVE;
}

void surukleme_bitti(GtkWidget*, GdkDragContext*, gpointer) { g_timeout_add(300, bitir, nullptr); }

gboolean adim_at(gpointer) {
  if (k.sira >= k.adimlar.size()) return G_SOURCE_REMOVE;
  k.adimlar[k.sira++]();
  return G_SOURCE_CONTINUE;
}

gboolean eslendi(GtkWidget*, GdkEvent*, gpointer) {
  g_timeout_add(60, adim_at, nullptr);
  return FALSE;
}

int kaynak_kos(const char* uri) {
  gtk_init(nullptr, nullptr);
  k.uri = uri;
  k.x = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  int gen = DisplayWidth(k.x, DefaultScreen(k.x)), yuk = DisplayHeight(k.x, DefaultScreen(k.x));

  GtkWidget* w = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(w), "kaynak");
  gtk_window_move(GTK_WINDOW(w), 0, 0);
  gtk_window_set_default_size(GTK_WINDOW(w), 200, 200);
  GtkWidget* kutu = gtk_event_box_new();
  gtk_container_add(GTK_CONTAINER(w), kutu);
  GtkTargetEntry hedef = {const_cast<char*>("text/uri-list"), 0, 0};
  gtk_drag_source_set(kutu, GDK_BUTTON1_MASK, &hedef, 1, GDK_ACTION_COPY);
  g_signal_connect(kutu, "drag-data-get", G_CALLBACK(veri_ver), nullptr);
  g_signal_connect(kutu, "drag-end", G_CALLBACK(surukleme_bitti), nullptr);

  // A user's drag: press inside the source, move past the drag threshold, glide to the target, rest, release.
  auto bekle = [] {};
  for (int i = 0; i < 8; ++i) k.adimlar.push_back(bekle);
  k.adimlar.push_back([] { hareket(k, 100, 100); });
  k.adimlar.push_back([] {
    XTestFakeButtonEvent(k.x, 1, True, CurrentTime);
    XFlush(k.x);
  });
  for (int d : {105, 115, 130, 150}) k.adimlar.push_back([d] { hareket(k, d, d); });
  const int adim = 15;
  for (int i = 1; i <= adim; ++i)
    k.adimlar.push_back([=] { hareket(k, 150 + (gen / 2 - 150) * i / adim, 150 + (yuk / 2 - 150) * i / adim); });
  for (int i = 0; i < 6; ++i) k.adimlar.push_back([=] { hareket(k, gen / 2 + (i % 2), yuk / 2); });
  k.adimlar.push_back([] {
    XTestFakeButtonEvent(k.x, 1, False, CurrentTime);
    XFlush(k.x);
  });
  g_signal_connect(w, "map-event", G_CALLBACK(eslendi), nullptr);
  // Whatever happens, the source does not outlive the test.
  g_timeout_add_seconds(15, bitir, nullptr);
  gtk_widget_show_all(w);
  gtk_main();
  return 0;
}

// ---- the target ------------------------------------------------------------------------------------------------

const char* const SAYFA = R"HTML(<!doctype html>
<html><head><meta charset="utf-8"><title>birakma</title></head>
<body style="background:#eee;margin:0;height:100vh"><script>
const K = window.__TALBR_KABUK__;
const sayac = {};
for (const t of ['dragenter', 'dragover', 'drop']) {
  document.addEventListener(t, e => { sayac[t] = (sayac[t] || 0) + 1; e.preventDefault(); });
}
let n = 0;
K.yanit = () => {};
K.olay = (ad) => {
  if (ad === 'rapor-iste')
    window.webkit.messageHandlers.ipc.postMessage(JSON.stringify({id: ++n, cmd: 'rapor', args: {sayac, adres: location.href}, anahtar: K.anahtar}));
};
</script></body></html>
)HTML";

struct Durum {
  std::mutex kilit;
  std::vector<std::vector<std::string>> birakmalar;
  std::optional<nlohmann::json> rapor;
  bool basarisiz = false;
};

void denetle(Durum& d, const std::string& ad, bool ok, const std::string& ayrinti = {}) {
  std::printf("%s %s%s%s\n", ok ? "PASS" : "FAIL", ad.c_str(), ok || ayrinti.empty() ? "" : ": ",
              ok ? "" : ayrinti.c_str());
  std::fflush(stdout);
  if (!ok) d.basarisiz = true;
}

int hedef_kos(const char* kendi) {
  auto d = std::make_shared<Durum>();
  std::filesystem::path dosya = std::filesystem::temp_directory_path() / fmt::format("talbr birakma {}.sql", getpid());
  std::ofstream(dosya) << "SELECT 1 FROM dual;\n";
  gchar* uri = g_filename_to_uri(dosya.c_str(), nullptr, nullptr);
  std::string uri_metni = uri ? uri : "";
  g_free(uri);

  kabuk::Yapilandirma y;
  y.urun_adi = "birakma";
  y.surum = "0";
  y.kimlik = "com.ondrevik.tallowbracken.birakma";
  kabuk::PencereAyari p;
  p.etiket = "main";
  p.sayfa = "birakma.html";
  p.baslik = "Birakma";
  p.genislik = 640;
  p.yukseklik = 480;
  p.dosya_birakma = true;
  y.pencereler = {p};
  y.dosyalar = [](std::string_view yol) -> std::optional<kabuk::GomuluDosya> {
    if (yol == "/birakma.html") return kabuk::GomuluDosya{SAYFA, "text/html"};
    return std::nullopt;
  };

  kabuk::Kurucu k;
  k.komutlar([d](kabuk::Uygulama& u, kabuk::KomutCagrisi& c) {
     if (c.ad != "rapor") return false;
     {
       std::lock_guard l(d->kilit);
       d->rapor = *c.argumanlar;
     }
     c.yanitla({true, "null"});
     u.cik(0);
     return true;
   })
      .kurulum([d, kendi, uri_metni](kabuk::Uygulama& u) -> Sonuc<void> {
        (void)u.pencere_istegi("main", {kabuk::PencereIslem::Ortala, false, {}});
        u.iplik_baslat([&u, d, kendi, uri_metni] {
          // The page first, then the source: a drop must not race the page's load.
          if (!u.uyu(std::chrono::milliseconds(800))) return;
          gchar* av[] = {const_cast<gchar*>(kendi), const_cast<gchar*>("kaynak"),
                         const_cast<gchar*>(uri_metni.c_str()), nullptr};
          GError* e = nullptr;
          if (!g_spawn_async(nullptr, av, nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &e)) {
            denetle(*d, "the drag source starts", false, e ? e->message : "");
            g_clear_error(&e);
            u.cik(2);
            return;
          }
          if (!u.uyu(std::chrono::seconds(20))) return;
          denetle(*d, "the drop test finished in time", false, "nothing after 20 s");
          u.cik(2);
        });
        return {};
      });
  std::vector<std::string> av = {kendi};
  char* argv0[] = {const_cast<char*>(kendi), nullptr};
  auto u = k.insa(std::move(y), kabuk::gtk::arka_olustur(1, argv0), av);
  int kod = u->calistir([d](kabuk::Uygulama& u, kabuk::CalismaOlayi& o) {
    auto* b = std::get_if<kabuk::OlayDosyaBirakildi>(&o);
    if (!b) return;
    {
      std::lock_guard l(d->kilit);
      d->birakmalar.push_back(b->yollar);
    }
    // Give the page the time it would need to see the drop, then ask what it saw.
    u.arka_planda([&u] {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      (void)u.yay_pencereye("main", "rapor-iste");
    });
  });
  u.reset();
  std::filesystem::remove(dosya);

  std::lock_guard l(d->kilit);
  denetle(*d, "the drop reached the core once, as the local path",
          d->birakmalar.size() == 1 && d->birakmalar[0] == std::vector<std::string>{dosya.string()},
          fmt::format("{} drop(s)", d->birakmalar.size()));
  denetle(*d, "the page saw no drag event", d->rapor && d->rapor->value("sayac", nlohmann::json::object()).empty(),
          d->rapor ? d->rapor->dump() : "no report");
  denetle(*d, "the page stayed where it was",
          d->rapor && d->rapor->value("adres", "") == "talbr://localhost/birakma.html",
          d->rapor ? d->rapor->dump() : "no report");
  return d->basarisiz || kod != 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::string_view(argv[1]) == "kaynak") return kaynak_kos(argv[2]);
  gchar* kendi = g_file_read_link("/proc/self/exe", nullptr);
  int kod = hedef_kos(kendi ? kendi : argv[0]);
  g_free(kendi);
  return kod;
}
