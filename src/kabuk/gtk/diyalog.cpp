// Native file dialogs on GtkFileChooserNative (the desktop portal when one is in use, GTK's own chooser
// otherwise). Commands ask from the runtime's worker pool; the dialog is built and answered on the GUI thread and
// the worker waits for the answer.
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "kabuk/diyalog.h"
#include "kabuk/gtk/arka.h"
#include "ortak/ascii.h"

namespace kabuk::gtk {

namespace {

enum class Tur { Ac, Kaydet, Klasor };

struct Istek {
  Tur tur = Tur::Ac;
  std::vector<DosyaFiltresi> filtreler;
  std::string onerilen_ad;
  std::optional<std::filesystem::path> baslangic;
};

// Answers the waiting worker once. Destroyed without an answer (the GUI task was dropped because the loop had
// ended, or the dialog went away unanswered) it answers for the dialog, so nobody waits forever.
class Soz {
 public:
  explicit Soz(std::shared_ptr<std::promise<DiyalogCevabi>> p) : p_(std::move(p)) {}
  Soz(const Soz&) = delete;
  Soz& operator=(const Soz&) = delete;
  ~Soz() { ver(hata("the application is shutting down")); }
  void ver(DiyalogCevabi c) {
    if (verildi_) return;
    verildi_ = true;
    p_->set_value(std::move(c));
  }

 private:
  std::shared_ptr<std::promise<DiyalogCevabi>> p_;
  bool verildi_ = false;
};
using SozP = std::shared_ptr<Soz>;

bool ascii_harf(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// "*.sql" that also matches "X.SQL": GTK 3's patterns are case-sensitive. Pattern characters stand for themselves.
std::string desen(const std::string& uzanti) {
  if (uzanti == "*") return "*";
  std::string d = "*.";
  for (char c : uzanti) {
    if (ascii_harf(c)) {
      const char k = ascii::kucuk(c), b = ascii::buyuk(c);
      d += '[';
      d += k;
      d += b;
      d += ']';
    } else if (c == '*' || c == '?' || c == '[' || c == ']' || c == '\\') {
      d += '[';
      d += c;
      d += ']';
    } else {
      d += c;
    }
  }
  return d;
}

class GtkDiyaloglar final : public Diyaloglar {
 public:
  ~GtkDiyaloglar() override {
    if (uyg_ && kapanis_sinyali_) g_signal_handler_disconnect(uyg_, kapanis_sinyali_);
  }
  DiyalogCevabi dosya_ac(Uygulama& u, const AcmaIstegi& istek) override {
    return goster(u, {Tur::Ac, istek.filtreler, {}, istek.baslangic});
  }
  DiyalogCevabi dosya_kaydet(Uygulama& u, const KaydetmeIstegi& istek) override {
    return goster(u, {Tur::Kaydet, istek.filtreler, istek.onerilen_ad});
  }
  DiyalogCevabi klasor_sec(Uygulama& u) override { return goster(u, {Tur::Klasor, {}, {}}); }

 private:
  struct Acik {
    GtkFileChooserNative* diyalog;
    SozP soz;
  };

  DiyalogCevabi goster(Uygulama& u, Istek istek) {
    auto p = std::make_shared<std::promise<DiyalogCevabi>>();
    auto gelecek = p->get_future();
    auto soz = std::make_shared<Soz>(std::move(p));
    if (u.gui_ipliginde()) {
      // Not the intended caller, but the loop must keep turning for the dialog to be answered.
      goster_gui(std::move(soz), istek);
      while (gelecek.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        g_main_context_iteration(nullptr, TRUE);
      return gelecek.get();
    }
    // Only the queued task holds the answer, so a task dropped by a loop that has ended still answers.
    u.gui_da([this, soz = std::move(soz), istek = std::move(istek)]() mutable { goster_gui(std::move(soz), istek); });
    while (gelecek.wait_for(std::chrono::milliseconds(200)) != std::future_status::ready)
      if (!u.uyu(std::chrono::milliseconds(0))) return hata("the application is shutting down");
    return gelecek.get();
  }

  // ---- GUI thread only ----

  void goster_gui(SozP soz, const Istek& istek) {
    GApplication* a = g_application_get_default();
    if (a && GTK_IS_APPLICATION(a) && !uyg_) {
      uyg_ = a;
      kapanis_sinyali_ = g_signal_connect(a, "shutdown", G_CALLBACK(+[](GApplication*, gpointer p) {
                                            static_cast<GtkDiyaloglar*>(p)->kapaniyor();
                                          }),
                                          this);
    }
    // After the loop: a dialog shown now would outlive the toolkit's windows.
    if (kapandi_) {
      soz->ver(hata("the application is shutting down"));
      return;
    }

    GtkWindow* ust = uyg_ ? gtk_application_get_active_window(GTK_APPLICATION(uyg_)) : nullptr;
    GtkFileChooserAction eylem = istek.tur == Tur::Ac       ? GTK_FILE_CHOOSER_ACTION_OPEN
                                 : istek.tur == Tur::Kaydet ? GTK_FILE_CHOOSER_ACTION_SAVE
                                                            : GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER;
    GtkFileChooserNative* d = gtk_file_chooser_native_new(nullptr, ust, eylem, nullptr, nullptr);
    GtkFileChooser* fc = GTK_FILE_CHOOSER(d);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(d), TRUE);
    GtkFileFilter* ilk = nullptr;
    for (const auto& f : istek.filtreler) {
      GtkFileFilter* g = gtk_file_filter_new();
      gtk_file_filter_set_name(g, f.ad.c_str());
      for (const auto& u : f.uzantilar) gtk_file_filter_add_pattern(g, desen(u).c_str());
      gtk_file_chooser_add_filter(fc, g);
      if (!ilk) ilk = g;
    }
    if (ilk) gtk_file_chooser_set_filter(fc, ilk);
    if (istek.baslangic) gtk_file_chooser_set_current_folder(fc, istek.baslangic->c_str());
    if (istek.tur == Tur::Kaydet) {
      gtk_file_chooser_set_do_overwrite_confirmation(fc, TRUE);
      gtk_file_chooser_set_current_name(fc, istek.onerilen_ad.c_str());
    }
    acik_.push_back({d, std::move(soz)});
    g_signal_connect(d, "response", G_CALLBACK(+[](GtkNativeDialog* d, gint cevap, gpointer p) {
                       static_cast<GtkDiyaloglar*>(p)->yanit_geldi(d, cevap);
                     }),
                     this);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(d));
  }

  void yanit_geldi(GtkNativeDialog* d, gint cevap) {
    auto it = std::find_if(acik_.begin(), acik_.end(), [&](const Acik& a) { return GTK_NATIVE_DIALOG(a.diyalog) == d; });
    if (it == acik_.end()) return;  // already answered (a second response, or the application going down)
    SozP soz = std::move(it->soz);
    acik_.erase(it);
    korumali("a file dialog's answer", [&] {
      if (cevap != GTK_RESPONSE_ACCEPT) {
        soz->ver(std::optional<std::filesystem::path>());
      } else if (char* ad = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(d))) {
        soz->ver(std::optional<std::filesystem::path>(std::filesystem::path(ad)));
        g_free(ad);
      } else {
        char* uri = gtk_file_chooser_get_uri(GTK_FILE_CHOOSER(d));
        soz->ver(hata(fmt::format("the chosen location is not a local path: {}", uri ? uri : "(none)")));
        g_free(uri);
      }
    });
    g_object_unref(d);  // the reference taken when the dialog was made
  }

  // The loop has ended: answer the open dialogs and take them down while the toolkit is still there.
  void kapaniyor() {
    kapandi_ = true;
    auto acik = std::move(acik_);
    acik_.clear();
    for (auto& a : acik) {
      a.soz->ver(hata("the application is shutting down"));
      gtk_native_dialog_destroy(GTK_NATIVE_DIALOG(a.diyalog));
      g_object_unref(a.diyalog);
    }
  }

  std::vector<Acik> acik_;
  bool kapandi_ = false;
  GApplication* uyg_ = nullptr;
  gulong kapanis_sinyali_ = 0;
};

}  // namespace

std::shared_ptr<Diyaloglar> diyaloglar_olustur() { return std::make_shared<GtkDiyaloglar>(); }

}  // namespace kabuk::gtk
