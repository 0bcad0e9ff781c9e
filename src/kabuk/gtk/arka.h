#pragma once
// Internals of the GTK back end, shared by its sources only.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <deque>
#include <exception>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "kabuk/kabuk.h"

namespace kabuk::gtk {

class GtkArka;
struct MenuGtk;

// Tracing on standard error for the smoke tests (TALBR_KABUK_IZ=1).
bool iz_acik();

// A failure inside a GLib callback must never unwind through C frames.
template <class F>
void korumali(const char* yer, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "[kabuk] %s failed: %s\n", yer, e.what());
  } catch (...) {
    std::fprintf(stderr, "[kabuk] %s failed with an unknown error\n", yer);
  }
}

// What a page showed before its own first view: nothing (its background), the main window's first view as the last
// start drew it, or the one the build drew for a first start.
enum class OncekiGorunum { yok, son, varsayilan };

// One window. Its widgets are touched on the GUI thread only; the record outlives the widgets for as long as an
// answer or a signal still refers to it (the pointers are cleared when the window is destroyed).
struct Pencere {
  GtkArka* arka = nullptr;
  std::string etiket;
  std::string anahtar;  // carried by every message of the top frame (kanal.h)
  GtkWidget* pencere = nullptr;
  WebKitWebView* gorunum = nullptr;
  bool dosya_birakma = false;
  bool ilk_boyamada_goster = false;  // still waiting for the page's first paint to be shown
  bool ilk_gorunum_bekleniyor = false;  // shown with the page's background; its first view not drawn yet
  bool odaklan = true;
  bool surukleme_bizde = false;     // the drag over the view carries files from outside: the core takes it
  bool birakma_bekleniyor = false;  // the drop's file list was asked for
  bool kapatma_soruluyor = false;   // the page is being asked whether it takes a close request over
  unsigned nesil = 0;               // bumped at every page load: answers to an earlier document are dropped
};
using PencereP = std::shared_ptr<Pencere>;

class GtkArka final : public Arka {
 public:
  GtkArka(int argc, char** argv);
  ~GtkArka() override;

  int calistir(Uygulama& u) override;
  void gui_da(std::function<void()> is) override;
  bool gui_ipliginde() const override;
  Sonuc<void> pencere_olustur(const PencereAyari& ayar) override;
  Sonuc<void> pencere_istegi(std::string_view etiket, const PencereIstegi& istek) override;
  Sonuc<bool> gorunur_mu(std::string_view etiket) override;
  std::vector<std::string> pencereler() override;
  Sonuc<void> yay(std::string_view hedef, std::string_view olay, std::string_view yuk_json,
                  std::string_view gonderen) override;
  void cikis(int kod) override;
  Sonuc<void> menu_kur(const MenuCubugu& menu) override;
  std::optional<MenuCubugu> menu() override;
  Sonuc<void> menu_etkin_ayarla(const MenuYolu& yol, bool etkin) override;
  Sonuc<void> menu_isaret_ayarla(const MenuYolu& yol, bool isaretli) override;
  Sonuc<void> menu_kisayol_ayarla(const MenuYolu& yol, std::string_view kisayol) override;
  Sonuc<bool> odakli_mu(std::string_view etiket) override;
  Sonuc<void> hakkinda_goster(const HakkindaBilgisi& bilgi) override;
  Sonuc<void> yol_ac(std::string_view yol) override;
  Sonuc<void> klasorde_goster(std::string_view yol) override;

  // ---- for the GUI-thread callbacks of the back end's sources ----
  Uygulama* uygulama() const { return uygulama_; }
  void olay_ver(CalismaOlayi& o);
  void pencere_yok_edildi(const PencereP& p);
  void mesaj_geldi(const PencereP& p, std::string metin);
  void sayfa_istegi(WebKitURISchemeRequest* istek);
  void komut_satiri(GApplicationCommandLine* satir);
  void dosyalar_acildi(GFile** dosyalar, int n);
  void oturum_bitiyor();
  void hazirla();
  void iz(const std::string& satir) const;
  // A window shown before its page has drawn its first view: menu selections wait for the view (the page's
  // listeners are there once it is drawn), at most ILK_GORUNUM_SINIRI.
  void ilk_gorunum_bekle(const PencereP& p);
  // `onceki`: the picture the page showed before drawing its own first view, if any (a trace only).
  void ilk_gorunum_geldi(Pencere& p, OncekiGorunum onceki = OncekiGorunum::yok);

 private:
  // Runs `f` on the GUI thread and waits for its result; inline when already there.
  template <class F>
  std::invoke_result_t<F> gui_bekle(F f);
  bool kuyruga(std::function<void()> is);  // false once the loop has ended
  void baslangic();
  void bitis(int kod);
  bool sistem_cikis_istegi();  // true when the handler held it
  void son_pencere_denetimi();
  void kapat_ve_bosalt();
  PencereP bul(std::string_view etiket);
  Sonuc<void> pencere_olustur_gui(const PencereAyari& ayar);
  Sonuc<void> pencere_istegi_gui(std::string_view etiket, const PencereIstegi& istek);
  void cevapla(const PencereP& p, unsigned nesil, const nlohmann::json& id, Yanit y);
  static gboolean komut_sirasi(gpointer arka);
  bool sonraki_komut();
  void komutlari_bosalt();  // runs every queued command now, in its order
  friend struct MenuGtk;

  std::vector<std::string> argv_;
  std::thread::id gui_;
  GtkApplication* uyg_ = nullptr;
  WebKitWebContext* baglam_ = nullptr;
  WebKitSettings* ayarlar_ = nullptr;
  bool gtk_hazir_ = false;
  bool hazirlandi_ = false;
  bool cikiyor_ = false;  // the exit event went out: no more run events
  bool engellendi_ = false;
  int kod_ = 0;
  int bekleyen_yok_olaylari_ = 0;
  std::vector<guint> sinyaller_;

  mutable std::mutex kilit_;  // guards pencereler_ (the map; widgets stay GUI-only) and kapandi_
  std::map<std::string, PencereP, std::less<>> pencereler_;
  bool kapandi_ = false;

  std::shared_ptr<MenuGtk> menu_;  // the installed menu bar (menu.cpp); GUI thread only
  int ilk_gorunum_bekleyen_ = 0;                // windows shown whose first view is not drawn yet; GUI thread only
  std::vector<std::string> bekleyen_secimler_;  // menu selections held meanwhile, in their order; GUI thread only
  std::deque<KomutCagrisi> bekleyen_komutlar_;  // the pages' commands not yet run, in their order; GUI thread only
  guint komut_kaynagi_ = 0;                     // the source that runs them, while there are any
};

// Window construction and the per-window callbacks (pencere.cpp).
PencereP pencere_kur(GtkArka& a, GtkApplication* uyg, WebKitWebContext* baglam, WebKitSettings* ayarlar,
                     const PencereAyari& ayar);
void pencere_islemi(Pencere& p, const PencereIstegi& istek);
void js_cagir(WebKitWebView* v, const char* govde, GVariant* argumanlar);
// A page of the program's own: the embedded files under the program's scheme and host.
bool bizim_adres(std::string_view adres);

}  // namespace kabuk::gtk
