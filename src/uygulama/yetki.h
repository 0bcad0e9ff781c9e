#pragma once
// Window permissions: the one capability of the program's windows, the resolved table of shell operations it
// grants ("plugin:window|show" ...), the ACL check in front of them, the opener's URL scope, and the shell's own
// operation bodies (windows, events, application facts, process exit and relaunch, the opener).
// The program's own commands are checked by window family: the main window may call every one, each other window
// the ones its views use, a window outside the capability none; window operations stay within the caller's family.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kabuk/kabuk.h"

namespace komut {
class Tablo;
class Kayit;
}  // namespace komut

namespace yetki {

// Labels the capability is granted to; "ws-*" stands for the detached worksheet windows.
inline constexpr std::array<std::string_view, 8> PENCERE_DESENLERI = {
    "main", "ayarlar", "baglantilar", "export", "git-ayarlar", "git-izlenen", "hata-bildir", "ws-*"};

// The URLs the opener may hand to the system.
inline constexpr std::array<std::string_view, 4> ACICI_KAPSAMI = {"mailto:*", "tel:*", "http://*", "https://*"};

// "*" matches any run of characters, including none; every other character only itself.
bool glob_eslesir(std::string_view desen, std::string_view metin);

// One entry of a granted operation.
struct IzinGirdisi {
  bool yerel_sayfalar = true;            // granted to the application's own pages only
  std::vector<std::string> pencereler;   // window label patterns
  std::vector<std::string> webviewler;   // webview label patterns (none)
};

// Granted operation (full "plugin:" name) → its entries; built once from the permission manifests and the capability.
const std::map<std::string, std::vector<IzinGirdisi>, std::less<>>& cozulmus_tablo();

// Whether a page in window `pencere` may call shell operation `komut`. Every page of this program is local.
bool izinli_mi(std::string_view komut, std::string_view pencere, std::string_view webview = {}, bool yerel = true);

bool url_kapsamda_mi(std::string_view url);

// Every shell operation our shell knows, granted or not, with its argument keys.
const komut::Tablo& kabuk_tablosu();

// The bodies this module supplies for the shell operations.
void kabuk_islemlerini_kaydet(komut::Kayit& k);

// src/komut_govdeleri.cpp: the shell operations' bodies of every module (this one's, the updater's ...).
void kabuk_govdelerini_bagla(komut::Kayit& k);

// The "plugin:" handler installed with `Kurucu::kabuk_komutlari`: the ACL check, then the operation.
bool kabuk_yonlendirici(kabuk::Uygulama& u, kabuk::KomutCagrisi& c);
// The same over a given set of bodies (tests).
kabuk::KomutIsleyici kabuk_isleyicisi(std::shared_ptr<const komut::Kayit> k);

// ---- window families ----

// The main window, the detached worksheets ("ws-" and digits), and each auxiliary window on its own.
enum class Aile { Ana, Worksheet, Ayarlar, Baglantilar, Export, GitAyarlar, GitIzlenen, HataBildir, Yok };
Aile aile(std::string_view etiket);

// Whether a page in window `pencere` may call the program's command `komut` (a name outside the table: true, so
// that the router answers it as unknown).
bool komut_izinli_mi(std::string_view komut, std::string_view pencere);

// Whether a page in window `pencere` may act on window `hedef`: the main window on any, the others on windows of
// their own family.
bool pencereye_izinli_mi(std::string_view pencere, std::string_view hedef);

// The program commands' handler behind the family check: a refused call is answered "Command {} not allowed by
// ACL" and nothing runs.
kabuk::KomutIsleyici aile_denetimli(kabuk::KomutIsleyici isleyici);

// The programs the opener starts; tests point them at recording scripts.
struct AciciAyari {
  std::vector<std::string> ac = {"xdg-open"};
  std::vector<std::string> dbus = {"gdbus"};
  // A relaunch starts this instead of the running executable when not empty.
  std::vector<std::string> yeniden_baslat;
};
void acici_ayarla(AciciAyari a);
AciciAyari acici_ayari();
// Starts the opener with one absolute path or URL (never one it could read as an option); a quick failure of
// the opener is reported. The shell's real back ends open paths through this.
Sonuc<void> sistemde_ac(const std::string& hedef);
// Shows an absolute path selected in the file manager, else opens its parent folder; never the item itself.
Sonuc<void> sistemde_goster(const std::string& yol);

// Whether a relaunch was asked for; it starts the new process when this one exits.
bool yeniden_baslatma_bekliyor();
void yeniden_baslatmayi_birak();

}  // namespace yetki
