#pragma once
// Secondary windows opened on behalf of another window: the request store keyed by window label, the four
// auxiliary windows, the thread that builds a window, and bringing a window to the front. Worksheet windows and
// the connections window build on the same pieces.
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "kabuk/kabuk.h"
#include "ortak/sonuc.h"

namespace komut {
class Kayit;
}

namespace ek_pencere {

// The pending request of each window by label, as JSON text. Entries are replaced, never removed: a window that
// reloads its page, or is closed and opened again, asks for its request again.
struct EkPencereIstekleri {
  std::mutex kilit;
  std::map<std::string, std::string> istekler;
};

struct EkPencereTanim {
  std::string_view etiket;
  std::string_view baslik_anahtari;  // key of the title in the core text table
  double genislik;
  double yukseklik;
  double en_az_genislik;
  double en_az_yukseklik;
};

inline constexpr EkPencereTanim EK_PENCERELER[] = {
    {"ayarlar", "ayarlar.pencere", 960, 680, 720, 480},
    {"git-ayarlar", "git-ayarlar.pencere", 780, 720, 600, 480},
    {"git-izlenen", "git-izlenen.pencere", 820, 640, 600, 420},
    {"hata-bildir", "hata-bildir.pencere", 760, 720, 560, 480},
};

// The auxiliary windows' labels, in the order in which they are closed with the main window.
inline constexpr const char* PENCERELER[] = {"ayarlar", "git-ayarlar", "git-izlenen", "hata-bildir"};

// The row of an auxiliary window (exact, case-sensitive label), or null.
const EkPencereTanim* tanim_bul(std::string_view etiket);

// "index.html?pencere={label}": the embedded front end, told which view to mount.
std::string sayfa_adresi(std::string_view etiket);

// Unminimize, show, always-on-top on and off again, focus; each step's failure is ignored.
void pencereyi_one_cikar(kabuk::Uygulama& u, std::string_view etiket);

// Stores a copy of `istek` under `etiket`, replacing the earlier one.
void istek_sakla(EkPencereIstekleri& d, const std::string& etiket, const nlohmann::json& istek);

// ---- building a window -----------------------------------------------------------------------------------------

enum class Gosterim {
  // The page shows its window once its content is ready; the core only steps in when it has not after a while.
  SonraDenetle,
  // The core shows and focuses the window right after creating it.
  Hemen,
};

struct InsaIstegi {
  kabuk::PencereAyari ayar;     // label, page, size and minimum size; any other option keeps the shell's default
  std::string baslik_anahtari;  // when set, the title is this key's text in the language current at build time
  Gosterim gosterim = Gosterim::SonraDenetle;
  std::chrono::milliseconds denetim = std::chrono::seconds(3);  // SonraDenetle: how long the page gets
};

// The building steps on the calling thread: create the window (a failure is one line on standard error), then
// show it as `gosterim` says. Returns once done or once the application is going down.
void pencere_insa_et(kabuk::Uygulama& u, const InsaIstegi& istek);

// The same on a thread of its own; returns at once. The error is for a thread that could not be started.
Sonuc<void> pencere_insa_baslat(kabuk::Uygulama& u, InsaIstegi istek);

// ---- commands --------------------------------------------------------------------------------------------------

// `ek_pencere_ac` {etiket, istek}: stores the request, then raises the open window and sends it "ek-pencere-ac",
// or starts building the window. Answers before the window exists.
Sonuc<void> ek_pencere_ac(kabuk::Uygulama& u, EkPencereIstekleri& d, const std::string& etiket,
                         const nlohmann::json& istek);

// `ek_pencere_baslangic`: the calling window's stored request (it stays stored), or null.
Sonuc<nlohmann::json> ek_pencere_baslangic(EkPencereIstekleri& d, const std::string& pencere);

void komutlari_kaydet(komut::Kayit& k);

}  // namespace ek_pencere
