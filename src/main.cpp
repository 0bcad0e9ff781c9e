#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "kabuk/diyalog.h"
#include "kabuk/gtk/gtk.h"
#include "uygulama/lib.h"

namespace {

bool ortamda(const char* ad) {
  const char* d = std::getenv(ad);
  return d && *d;
}

// Without a session bus GLib would start one over X11, and GTK the accessibility bus with it; both outlive the
// program. With no bus to find, none is started: the program then runs as a plain single process.
void oturum_yolu_yoksa_baslatma() {
  if (ortamda("DBUS_SESSION_BUS_ADDRESS")) return;
  if (const char* r = std::getenv("XDG_RUNTIME_DIR"); r && *r) {
    struct stat st{};
    if (::stat((std::string(r) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) return;
  }
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  ::setenv("NO_AT_BRIDGE", "1", 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (!ortamda("DISPLAY") && !ortamda("WAYLAND_DISPLAY")) {
    std::fprintf(stderr, "Tallowbracken needs a graphical session: neither DISPLAY nor WAYLAND_DISPLAY is set.\n");
    return 1;
  }
  oturum_yolu_yoksa_baslatma();
  return lib::run(
      std::vector<std::string>(argv, argv + argc), [&] { return kabuk::gtk::arka_olustur(argc, argv); },
      [](kabuk::Kurucu& k) { k.yonet(kabuk::gtk::diyaloglar_olustur()); });
}
