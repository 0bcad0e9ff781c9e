#pragma once
// Keeping a connection's object index current from the database: the full synchronisation (every object of
// ALL_OBJECTS in keyset pages and every synonym, rewritten in one local transaction, with progress events) and
// the refresh of one owner and name after DDL. A refresh that arrives while a synchronisation of its index runs
// waits in a queue and is replayed once that synchronisation has ended, so the rewrite cannot bring back an
// object dropped meanwhile.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "oracle/sidecar.h"
#include "ortak/sonuc.h"

namespace kabuk {
class Uygulama;
}
namespace komut {
class Kayit;
}

namespace senkron {

inline constexpr std::int64_t SAYFA = 25000;
inline constexpr std::int64_t TAMPON = 5000;

// ---- how the database is reached ---------------------------------------------------------------------------

// A connection's own session (the one named exactly like the connection).
struct Kapi {
  // One sidecar call with the 120 s limit; the parameters name the session in `ad`.
  std::function<Sonuc<nlohmann::json>(std::string_view metod, const nlohmann::json& params)> cagri;
  // Opens that session anew from the saved definition, stale-session handling on. Empty where it cannot be done:
  // a lost session then ends the synchronisation with the call's own error.
  std::function<Sonuc<void>(const std::string& ad)> yeniden_ac;
};
// The door the commands use: the application's sidecar, and the reopen of the sessions module.
Kapi ana_oturum_kapisi(kabuk::Uygulama& u);

// Mirrors one object's new source into the Git projects that track it (baglanti, owner, type, name). Called once
// per object after the index holds the refreshed rows; returns at once, the work runs on a thread of its own and
// reports its own failures.
using GitKontrolu = std::function<void(const std::string& baglanti, const std::string& owner, const std::string& tip,
                                       const std::string& ad)>;
// The Git integration's check (the post-compile mirror). The Git integration sits above the index and installs its
// check at start-up; until it has, the check does nothing.
GitKontrolu git_kontrolu(kabuk::Uygulama& u);
using GitKontrolIsi = void (*)(kabuk::Uygulama& u, const std::string& baglanti, const std::string& owner,
                               const std::string& tip, const std::string& ad);
void git_kontrol_isi_ayarla(GitKontrolIsi is);

// ---- cell readers and the lost-session test ---------------------------------------------------------------

// A decimal string (optional sign) or a JSON integer in the signed 64-bit range; anything else is 0.
std::int64_t sayi(const nlohmann::json& v);
// null → "", a string → itself, anything else → its compact JSON text.
std::string metin(const nlohmann::json& v);
// The sidecar's "not connected" error, or a code of a lost connection.
using sidecar::oturum_kopuk_mu;

// ---- the running synchronisations ---------------------------------------------------------------------------

// A refresh held back until the synchronisation of its index has ended.
struct Bekleyen {
  std::string baglanti;
  std::string owner;
  std::string ad;
  Kapi kapi;
  GitKontrolu git;  // empty when the checks were started already
};

// Names (as given) whose synchronisation runs, and the refreshes waiting per index key. Its lock is held only
// for one insert, removal or queue step, and alone.
struct Surenler {
  std::mutex kilit;
  std::set<std::string> adlar;
  std::map<std::string, std::vector<Bekleyen>> bekleyenler;
};
extern Surenler SURENLER;

// Holds one name in `SURENLER` while it lives.
class SenkronKilidi {
 public:
  // Nothing when the name is held already.
  static std::optional<SenkronKilidi> al(std::string ad);
  SenkronKilidi(SenkronKilidi&& o) noexcept;
  SenkronKilidi& operator=(SenkronKilidi&&) = delete;
  ~SenkronKilidi();
  // Lets the name go and hands back the refreshes queued for its index (none while another synchronisation of
  // the same index still runs: that one replays them).
  std::vector<Bekleyen> birak();

 private:
  explicit SenkronKilidi(std::string ad) : ad_(std::move(ad)) {}
  std::optional<std::string> ad_;
};

// Whether a synchronisation of this index key runs.
bool suruyor_mu(std::string_view anahtar);

// ---- the commands -----------------------------------------------------------------------------------------

// `senkron_baslat` {ad}: the whole rebuild; answers {"obje", "sureMs"}.
Sonuc<nlohmann::json> senkron_baslat(kabuk::Uygulama& u, const Kapi& kapi, const std::string& ad);

// `indeks_obje_tazele` {baglanti, owner, ad}: the rows of one owner and name brought up to date, then
// "indeks-degisti". While a synchronisation of the index runs the refresh is queued and the call answers at once.
Sonuc<void> indeks_obje_tazele(kabuk::Uygulama& u, const Kapi& kapi, const GitKontrolu& git,
                               const std::string& baglanti, const std::string& owner, const std::string& ad);

// Bodies of `senkron_baslat` and `indeks_obje_tazele`.
void komutlari_kaydet(komut::Kayit& k);

}  // namespace senkron
