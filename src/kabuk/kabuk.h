#pragma once
// The application shell: windows by label, events to windows, the command channel, run events, the registry of
// shared state, the runtime's worker pool and the application's folders. Modules talk to this layer only; the
// back ends (GTK, the browser host, the in-process fake) stand behind `Arka`.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "kabuk/menu.h"
#include "ortak/sonuc.h"

namespace kabuk {

// ---- configuration ---------------------------------------------------------------------------------------------

struct PencereAyari {
  std::string etiket;
  std::string sayfa = "index.html";  // a path of the embedded files, possibly with a query
  std::string baslik;
  double genislik = 800;
  double yukseklik = 600;
  std::optional<std::pair<double, double>> en_kucuk;
  bool gorunur = true;
  bool odaklan = true;
  bool boyutlanabilir = true;
  bool dosya_birakma = false;  // drops become run events for the core instead of reaching the page
  bool ustte = false;
  // A window created hidden that the shell shows as soon as its page paints for the first time (the page tells
  // its background then, so the window never shows an unpainted view). The GTK back end only.
  bool ilk_boyamada_goster = false;
};

// A file of the embedded front end, ready to be served.
struct GomuluDosya {
  std::string icerik;
  std::string tur;  // content type
};
using DosyaSaglayici = std::function<std::optional<GomuluDosya>(std::string_view yol)>;

// What the shell is built with: identity, declared windows, embedded files.
struct Yapilandirma {
  std::string urun_adi;
  std::string surum;
  std::string kimlik;
  std::vector<PencereAyari> pencereler;
  DosyaSaglayici dosyalar;
  // The hardware thread count the runtime's pool is sized by; 0 is the machine's own (tests set a smaller one).
  unsigned iplik_sayisi = 0;
};

// ---- run events ------------------------------------------------------------------------------------------------

struct OlayHazir {};
struct OlayDosyalarAcildi {
  std::vector<std::string> adresler;  // URLs handed over by the system
};
struct OlayDosyaBirakildi {
  std::string pencere;
  std::vector<std::string> yollar;
};
struct OlayPencereYokEdildi {
  std::string pencere;
};
struct OlayCikisIstendi {
  std::optional<int> kod;  // present when the front end exits or relaunches on purpose
  bool tutuldu = false;    // set by the handler to keep the application running
  void tut() { tutuldu = true; }
};
struct OlayCikis {
  int kod = 0;
};
using CalismaOlayi =
    std::variant<OlayHazir, OlayDosyalarAcildi, OlayDosyaBirakildi, OlayPencereYokEdildi, OlayCikisIstendi, OlayCikis>;

// ---- command channel -------------------------------------------------------------------------------------------

struct Yanit {
  bool basarili = false;
  std::string metin;  // the result as JSON text, or the error text
};

struct KomutCagrisi {
  std::string ad;
  std::shared_ptr<const nlohmann::json> argumanlar;  // always an object when the page sent JSON
  std::optional<std::string> ham;                    // a raw byte payload in place of JSON arguments
  std::string pencere;                               // label of the calling window
  std::function<void(Yanit)> yanitla;                // the answer channel to the calling webview; used once
};

class Uygulama;

// ---- window operations -----------------------------------------------------------------------------------------

enum class PencereIslem { Goster, Gizle, Odakla, SimgedenCikar, SimgeyeKucult, YokEt, Kapat, UstteTut, Baslik, Ortala };

struct PencereIstegi {
  PencereIslem islem;
  bool bayrak = false;  // UstteTut
  std::string metin;    // Baslik
};

// ---- back end --------------------------------------------------------------------------------------------------

class Arka {
 public:
  virtual ~Arka() = default;
  // Called once by the application that owns this back end.
  virtual void baglan(Uygulama& u) { uygulama_ = &u; }
  // Runs the event loop until exit; returns the process's exit code. Calls `hazir` once the loop is ready.
  virtual int calistir(Uygulama& u) = 0;
  virtual void gui_da(std::function<void()> is) = 0;
  virtual bool gui_ipliginde() const = 0;
  virtual Sonuc<void> pencere_olustur(const PencereAyari& ayar) = 0;
  virtual Sonuc<void> pencere_istegi(std::string_view etiket, const PencereIstegi& istek) = 0;
  virtual Sonuc<bool> gorunur_mu(std::string_view etiket) = 0;
  virtual std::vector<std::string> pencereler() = 0;
  // hedef empty: every window. gonderen: the label of the window that sent the event, handed to the page's
  // listeners; empty for the core's own events.
  virtual Sonuc<void> yay(std::string_view hedef, std::string_view olay, std::string_view yuk_json,
                          std::string_view gonderen = {}) = 0;
  // The front end or the updater asked to leave with a code (a quit request that is never held).
  virtual void cikis(int kod) = 0;

  // ---- native menu bar (kabuk/menu.h), on the GUI thread; a selection goes to `Uygulama::menu_secildi` ----
  // Installs `menu` as the application's menu bar in place of the one before. A shell without a native menu
  // bar has nothing to install: it succeeds and keeps no menu.
  virtual Sonuc<void> menu_kur(const MenuCubugu& menu) { return {}; }
  // A copy of the installed menu with its current states, or nothing when none is installed.
  virtual std::optional<MenuCubugu> menu() { return std::nullopt; }
  // The state of the item at `yol` (a Madde for the enabled flag and the accelerator, an Isaret for the mark).
  // An accelerator text the platform cannot read leaves the item without one.
  virtual Sonuc<void> menu_etkin_ayarla(const MenuYolu& yol, bool etkin) { return hata("no native menu bar"); }
  virtual Sonuc<void> menu_isaret_ayarla(const MenuYolu& yol, bool isaretli) { return hata("no native menu bar"); }
  virtual Sonuc<void> menu_kisayol_ayarla(const MenuYolu& yol, std::string_view kisayol) {
    return hata("no native menu bar");
  }
  // Whether the window has the keyboard focus.
  virtual Sonuc<bool> odakli_mu(std::string_view etiket) { return hata("the shell cannot tell the focused window"); }
  // The platform's About panel with these fields (the ones it has no place for are not shown).
  virtual Sonuc<void> hakkinda_goster(const HakkindaBilgisi& bilgi) { return hata("no About panel in this shell"); }
  // The system's opener (the file manager for a folder) with one absolute path; waits for no program it starts.
  // Reached through `Uygulama::yol_ac`, which has checked the path.
  virtual Sonuc<void> yol_ac(std::string_view yol) { return hata("no opener in this shell"); }
  // The file manager with the item selected in its folder (or the parent folder opened); never opens the item.
  // Reached through `Uygulama::klasorde_goster`, which has checked the path.
  virtual Sonuc<void> klasorde_goster(std::string_view yol) { return hata("no file manager in this shell"); }

 protected:
  Uygulama* uygulama_ = nullptr;
};

// ---- plug-ins and builder --------------------------------------------------------------------------------------

enum class Eklenti { TekOrnek, Acici, Diyaloglar, Guncelleyici, Surec };

using IkinciAcilis = std::function<void(Uygulama&, std::vector<std::string> argumanlar, std::string calisma_dizini)>;
using KurulumAdimi = std::function<Sonuc<void>(Uygulama&)>;
using OlayIsleyici = std::function<void(Uygulama&, CalismaOlayi&)>;
// Returns false when the command is not one of its own.
using KomutIsleyici = std::function<bool(Uygulama&, KomutCagrisi&)>;

class Kurucu {
 public:
  Kurucu& eklenti(Eklenti e);
  Kurucu& tek_ornek(IkinciAcilis geri_cagri);
  Kurucu& sayfa_yukleme(std::function<void(Uygulama&, std::string_view etiket)> kanca);
  Kurucu& kurulum(KurulumAdimi adim);
  Kurucu& komutlar(KomutIsleyici isleyici);
  Kurucu& kabuk_komutlari(KomutIsleyici isleyici);  // "plugin:" operations, after the permission check
  template <class T>
  Kurucu& yonet(std::shared_ptr<T> durum) {
    durumlar_.push_back({std::type_index(typeid(T)), std::move(durum)});
    return *this;
  }
  std::unique_ptr<Uygulama> insa(Yapilandirma ayar, std::unique_ptr<Arka> arka, std::vector<std::string> argumanlar);

  const std::vector<Eklenti>& eklentiler() const { return eklentiler_; }

 private:
  friend class Uygulama;
  std::vector<Eklenti> eklentiler_;
  IkinciAcilis ikinci_acilis_;
  std::function<void(Uygulama&, std::string_view)> sayfa_yukleme_;
  KurulumAdimi kurulum_;
  KomutIsleyici komutlar_;
  KomutIsleyici kabuk_komutlari_;
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> durumlar_;
};

// A shared state looked up before it was registered: a fault of the build, never of the user.
struct DurumYok : std::logic_error {
  using std::logic_error::logic_error;
};

class IsHavuzu;
class EngelHavuzu;

// Threads the pool for blocking work may hold at once; past it, blocking tasks wait in order.
inline constexpr std::size_t ENGEL_HAVUZU_TAVANI = 512;

class Uygulama {
 public:
  Uygulama(Kurucu kurucu, Yapilandirma ayar, std::unique_ptr<Arka> arka, std::vector<std::string> argumanlar);
  ~Uygulama();
  Uygulama(const Uygulama&) = delete;
  Uygulama& operator=(const Uygulama&) = delete;

  // Runs the event loop with `isleyici` as the run-event handler; returns the exit code.
  int calistir(OlayIsleyici isleyici);

  // Shared state, registered once by type before the loop starts.
  template <class T>
  T* bul() const {
    auto it = durumlar_.find(std::type_index(typeid(T)));
    return it == durumlar_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  template <class T>
  T& durum() const {
    if (T* d = bul<T>()) return *d;
    throw DurumYok(std::string("state not managed for field: ") + typeid(T).name());
  }

  // Windows, from any thread.
  Sonuc<void> pencere_olustur(const PencereAyari& ayar);
  bool pencere_var(std::string_view etiket);
  std::vector<std::string> pencereler();
  Sonuc<void> goster(std::string_view etiket);
  Sonuc<void> gizle(std::string_view etiket);
  Sonuc<void> odakla(std::string_view etiket);
  Sonuc<void> simgeden_cikar(std::string_view etiket);
  Sonuc<void> yok_et(std::string_view etiket);
  Sonuc<void> kapat(std::string_view etiket);
  Sonuc<void> ustte_tut(std::string_view etiket, bool ustte);
  Sonuc<void> baslik_ayarla(std::string_view etiket, std::string baslik);
  Sonuc<bool> gorunur_mu(std::string_view etiket);
  Sonuc<void> pencere_istegi(std::string_view etiket, const PencereIstegi& istek);

  // Events to every window, or to one. `gonderen` is set only for an event a window sent (its label).
  Sonuc<void> yay(std::string_view olay, std::string_view yuk_json = "null", std::string_view gonderen = {});
  Sonuc<void> yay_pencereye(std::string_view etiket, std::string_view olay, std::string_view yuk_json = "null",
                            std::string_view gonderen = {});

  // Threads: the GUI thread's queue and the runtime's worker pool.
  void gui_da(std::function<void()> is);
  bool gui_ipliginde() const;
  // A task that throws is logged to standard error and never silently lost; callers that must answer someone
  // (the router) wrap their own bodies.
  void arka_planda(std::function<void()> is);
  // A task that may wait for a long time (the database, the network, a process): it runs on a thread of the pool
  // for blocking work, never on one of the runtime's, so short tasks are never queued behind it.
  void engelleyerek(std::function<void()> is);
  // Threads the pool for blocking work holds now (idle ones included).
  std::size_t engel_iplikleri() const;

  // A background thread owned by the application: it must use `uyu` for its waits, which ends early once the
  // application is being destroyed; the destructor joins it. Threads that have ended are joined at the next start,
  // so short-lived ones do not pile up. False (and nothing started) once the application is going down; a refused
  // thread throws `std::system_error`.
  bool iplik_baslat(std::function<void()> is);
  // Sleeps up to `sure`; false when the application is going down.
  bool uyu(std::chrono::milliseconds sure);

  // Leave the application with an exit code (the front end's exit, a relaunch).
  void cik(int kod);

  // Native menu bar, from the GUI thread (see `Arka`).
  Sonuc<void> menu_kur(const MenuCubugu& menu);
  std::optional<MenuCubugu> menu();
  Sonuc<void> menu_etkin_ayarla(const MenuYolu& yol, bool etkin);
  Sonuc<void> menu_isaret_ayarla(const MenuYolu& yol, bool isaretli);
  Sonuc<void> menu_kisayol_ayarla(const MenuYolu& yol, std::string_view kisayol);
  Sonuc<bool> odakli_mu(std::string_view etiket);
  Sonuc<void> hakkinda_goster(const HakkindaBilgisi& bilgi);
  // Opens an absolute path with the system's opener, from any thread; a relative path (or one the opener could
  // read as an option) is refused before anything starts.
  Sonuc<void> yol_ac(std::string_view yol);
  // Reveals an absolute path in the file manager, from any thread; a relative path is refused.
  Sonuc<void> klasorde_goster(std::string_view yol);
  // The program's handler of menu selections (an item's id); set once by set-up, called on the GUI thread.
  using MenuIsleyici = std::function<void(Uygulama&, std::string_view id)>;
  void menu_isleyici_ayarla(MenuIsleyici isleyici) { menu_isleyici_ = std::move(isleyici); }

  const Yapilandirma& yapilandirma() const { return ayar_; }
  const std::vector<std::string>& argumanlar() const { return argumanlar_; }
  const std::vector<Eklenti>& eklentiler() const { return eklentiler_; }
  Arka& arka() { return *arka_; }

  // ---- called by the back ends ----
  void hazir();  // the loop is ready: declared windows, set-up, then the ready event
  void olay(CalismaOlayi& olay);
  void komut(KomutCagrisi cagri);
  void ikinci_acilis(std::vector<std::string> argumanlar, std::string calisma_dizini);
  void sayfa_yuklendi(std::string_view etiket);
  void menu_secildi(std::string_view id);  // a Madde or Isaret was chosen (after an Isaret's mark flipped)
  bool tek_ornek_var() const { return static_cast<bool>(ikinci_acilis_); }
  // For back ends that deliver run events without `calistir` (the fake, the browser host).
  void olay_isleyici_ayarla(OlayIsleyici o) { olay_isleyici_ = std::move(o); }

  // Set when a declared window or the set-up step failed; the back end stops with it.
  const std::optional<std::string>& kurulum_hatasi() const { return kurulum_hatasi_; }

 private:
  Yapilandirma ayar_;
  std::unique_ptr<Arka> arka_;
  std::vector<std::string> argumanlar_;
  std::vector<Eklenti> eklentiler_;
  IkinciAcilis ikinci_acilis_;
  std::function<void(Uygulama&, std::string_view)> sayfa_yukleme_;
  KurulumAdimi kurulum_;
  KomutIsleyici komutlar_;
  KomutIsleyici kabuk_komutlari_;
  OlayIsleyici olay_isleyici_;
  MenuIsleyici menu_isleyici_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> durumlar_;
  std::unique_ptr<IsHavuzu> havuz_;
  std::unique_ptr<EngelHavuzu> engel_havuzu_;
  std::optional<std::string> kurulum_hatasi_;
  std::mutex iplik_kilit_;
  std::condition_variable iplik_kosul_;
  bool bitiyor_ = false;
  struct Iplik {
    std::thread t;
    std::shared_ptr<std::atomic<bool>> bitti;
  };
  std::vector<Iplik> iplikler_;
};

// The application's own folders (XDG data home + identifier; logs below it).
Sonuc<std::filesystem::path> uygulama_veri_dizini(std::string_view kimlik);
Sonuc<std::filesystem::path> uygulama_log_dizini(std::string_view kimlik);

// Whether a label names a detached worksheet window: "ws-" and one or more ASCII digits.
bool ws_etiketi_mi(std::string_view etiket);

}  // namespace kabuk
