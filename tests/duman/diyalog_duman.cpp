// Smoke test of the native file dialogs under Xvfb: the file commands run on a worker and wait while the GTK
// chooser is driven on the GUI thread as a user would (choose a folder and a name, pick a file, cancel); a
// dialog still open when the application leaves answers instead of holding the exit.
//
//   talbr_gtk_diyalog   → exit 0 when every check passed; one PASS or FAIL line per check
#include <gtk/gtk.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "worksheet/dosya.h"
#include "kabuk/diyalog.h"
#include "kabuk/gtk/gtk.h"
#include "kabuk/kabuk.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::atomic<int> BASARISIZ{0};

void denetle(const std::string& ad, bool kosul, const std::string& ayrinti = "") {
  if (kosul) {
    std::printf("PASS %s\n", ad.c_str());
  } else {
    std::printf("FAIL %s: %s\n", ad.c_str(), ayrinti.c_str());
    ++BASARISIZ;
  }
  std::fflush(stdout);
}

std::string oku(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream o;
  o << f.rdbuf();
  return o.str();
}

// What the "user" does with the chooser that is on screen, on the GUI thread every 100 ms: a step may take several
// turns (a folder loads, the chooser checks a name before it lets an answer through), so it runs until its dialog
// is gone; the scenario sets the next step once the command has returned.
using Adim = std::function<void(GtkFileChooserDialog*)>;
std::mutex KILIT;
Adim ADIM;
std::string GORULEN;  // what the step saw, for the report

void adim_ayarla(Adim a) {
  std::lock_guard l(KILIT);
  ADIM = std::move(a);
}

gboolean surucu(gpointer) {
  Adim a;
  {
    std::lock_guard l(KILIT);
    a = ADIM;
  }
  if (!a) return G_SOURCE_CONTINUE;
  GList* hepsi = gtk_window_list_toplevels();
  for (GList* i = hepsi; i; i = i->next) {
    auto* w = GTK_WIDGET(i->data);
    if (!GTK_IS_FILE_CHOOSER_DIALOG(w) || !gtk_widget_get_visible(w)) continue;
    a(GTK_FILE_CHOOSER_DIALOG(w));
    break;
  }
  g_list_free(hepsi);
  return G_SOURCE_CONTINUE;
}

std::string filtre_adlari(GtkFileChooser* fc) {
  std::string r;
  GSList* l = gtk_file_chooser_list_filters(fc);
  for (GSList* i = l; i; i = i->next) r += std::string(r.empty() ? "" : "|") + gtk_file_filter_get_name(GTK_FILE_FILTER(i->data));
  g_slist_free(l);
  return r;
}

bool gosterir(GtkFileChooser* fc, const char* ad) {
  GtkFileFilter* f = gtk_file_chooser_get_filter(fc);
  if (!f) return false;
  GtkFileFilterInfo bilgi{};
  bilgi.contains = GTK_FILE_FILTER_DISPLAY_NAME;
  bilgi.display_name = ad;
  return gtk_file_filter_filter(f, &bilgi);
}

void senaryo(kabuk::Uygulama& u, const fs::path& dizin, std::shared_ptr<std::string> kapanis) {
  {
    std::ofstream(dizin / "le.sql", std::ios::binary) << std::string("\xFF\xFE\x78\x00", 4);
  }

  // 1. Save: the chooser offers the suggested name under the SQL filter; the user picks a folder and keeps the name.
  adim_ayarla([dizin](GtkFileChooserDialog* d) {
    auto* fc = GTK_FILE_CHOOSER(d);
    {
      std::lock_guard l(KILIT);
      if (GORULEN.empty()) {
        char* ad = gtk_file_chooser_get_current_name(fc);
        GORULEN = std::string(ad ? ad : "") + " / " + filtre_adlari(fc) + " / " +
                  (gosterir(fc, "X.PKB") ? "X.PKB shown" : "X.PKB hidden") + " / " +
                  (gosterir(fc, "x.docx") ? "x.docx shown" : "x.docx hidden") + " / " +
                  (gtk_file_chooser_get_action(fc) == GTK_FILE_CHOOSER_ACTION_SAVE ? "save" : "not save");
        g_free(ad);
      }
    }
    char* klasor = gtk_file_chooser_get_current_folder(fc);
    bool orada = klasor && dizin == klasor;
    g_free(klasor);
    if (!orada) {
      gtk_file_chooser_set_current_folder(fc, dizin.c_str());
      return;
    }
    gtk_dialog_response(GTK_DIALOG(d), GTK_RESPONSE_ACCEPT);
  });
  auto r = dosya::dosya_kaydet(u, "İA", std::nullopt, std::string("yeni.sql"));
  {
    std::lock_guard l(KILIT);
    denetle("save dialog: suggested name, SQL filter in any case, save mode",
            GORULEN == "yeni.sql / SQL files / X.PKB shown / x.docx hidden / save", GORULEN);
  }
  denetle("save dialog: the chosen path is written as UTF-8",
          r && *r == json{{"yol", (dizin / "yeni.sql").string()}, {"ad", "yeni.sql"}} &&
              oku(dizin / "yeni.sql") == "İA",
          r ? r->dump() : r.error());

  // 2. Open: the user picks an existing UTF-16 file.
  auto hedef = dizin / "le.sql";
  adim_ayarla([hedef](GtkFileChooserDialog* d) {
    auto* fc = GTK_FILE_CHOOSER(d);
    char* secili = gtk_file_chooser_get_filename(fc);
    bool tamam = secili && hedef == secili;
    g_free(secili);
    if (!tamam) {
      gtk_file_chooser_select_filename(fc, hedef.c_str());
      return;
    }
    gtk_dialog_response(GTK_DIALOG(d), GTK_RESPONSE_ACCEPT);
  });
  r = dosya::dosya_ac(u);
  denetle("open dialog: the picked file is read with its encoding",
          r && *r == json{{"yol", hedef.string()}, {"ad", "le.sql"}, {"icerik", "x"}}, r ? r->dump() : r.error());

  // 3. Cancel.
  adim_ayarla([](GtkFileChooserDialog* d) {
    {
      std::lock_guard l(KILIT);
      GORULEN = filtre_adlari(GTK_FILE_CHOOSER(d));
    }
    gtk_dialog_response(GTK_DIALOG(d), GTK_RESPONSE_CANCEL);
  });
  r = dosya::dosya_yolu_sor(u, "rapor");
  {
    std::lock_guard l(KILIT);
    denetle("cancelled dialog answers null; the filter is named after the suggestion",
            r && r->is_null() && GORULEN == "RAPOR", (r ? r->dump() : r.error()) + " " + GORULEN);
  }

  // 4. Folder picker.
  adim_ayarla([dizin](GtkFileChooserDialog* d) {
    auto* fc = GTK_FILE_CHOOSER(d);
    if (gtk_file_chooser_get_action(fc) != GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER) return;
    char* secili = gtk_file_chooser_get_filename(fc);
    bool tamam = secili && dizin == secili;
    g_free(secili);
    if (!tamam) {
      gtk_file_chooser_select_filename(fc, dizin.c_str());
      return;
    }
    gtk_dialog_response(GTK_DIALOG(d), GTK_RESPONSE_ACCEPT);
  });
  auto k = (*kabuk::diyaloglar(u))->klasor_sec(u);
  denetle("folder picker answers the folder", k && *k && **k == dizin,
          k ? (*k ? (*k)->string() : "null") : k.error());

  // 5. A dialog nobody answers while the application leaves.
  adim_ayarla(nullptr);
  u.arka_planda([&u, kapanis] {
    auto c = dosya::dosya_ac(u);
    *kapanis = c ? "answered " + c->dump() : c.error();
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  u.cik(0);
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("GTK_USE_PORTAL", "0", 1);  // GTK's own chooser, which this test can drive
  char sablon[] = "/tmp/talbr-diyalog-XXXXXX";
  if (!::mkdtemp(sablon)) return 2;
  fs::path dizin = sablon;

  kabuk::Yapilandirma y;
  y.urun_adi = "duman";
  y.surum = "0";
  y.kimlik = "com.ondrevik.tallowbracken.diyalog";
  auto kapanis = std::make_shared<std::string>("(not run)");

  kabuk::Kurucu kur;
  kur.yonet(kabuk::gtk::diyaloglar_olustur());
  kur.kurulum([dizin, kapanis](kabuk::Uygulama& u) -> Sonuc<void> {
    g_timeout_add(100, surucu, nullptr);
    u.iplik_baslat([&u, dizin, kapanis] { senaryo(u, dizin, kapanis); });
    u.iplik_baslat([&u] {
      if (!u.uyu(std::chrono::seconds(40))) return;
      denetle("the dialogs were answered in time", false, "no end after 40 s");
      u.cik(2);
    });
    return {};
  });
  auto u = kur.insa(std::move(y), kabuk::gtk::arka_olustur(argc, argv), std::vector<std::string>(argv, argv + argc));
  int kod = u->calistir([](kabuk::Uygulama&, kabuk::CalismaOlayi&) {});
  u.reset();  // waits for the worker that still waits for its dialog
  denetle("an unanswered dialog answers when the application goes", *kapanis == "the application is shutting down",
          *kapanis);
  std::error_code ec;
  fs::remove_all(dizin, ec);
  return kod != 0 || BASARISIZ ? 1 : 0;
}
