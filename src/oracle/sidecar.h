#pragma once
// The sidecar: one Node.js child per process that holds the Oracle sessions. One JSON line per request on its
// standard input, one JSON line per reply on its standard output, matched by id.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "ortak/sonuc.h"

namespace kabuk {
class Uygulama;
}
namespace hazir_uye {
struct Nesne;
}

namespace sidecar {

struct Ic;

// Lock order: this state's lock before the driver setting, the pending-call table or the child's own process lock,
// never after them.
// The lock is held only to look at or replace the child, never while a request is written or a reply awaited.
struct SidecarDurum {
  SidecarDurum();
  ~SidecarDurum();
  std::mutex kilit;
  std::shared_ptr<Ic> ic;  // absent until the first call, after a failed start and after `kapat`
};

using Sure = std::optional<std::chrono::milliseconds>;
inline constexpr std::chrono::milliseconds VARSAYILAN_SURE = std::chrono::seconds(120);

// One request; blocks until the reply, the time-out or the child's end. Never call it on the GUI thread.
// The request is written within the time-out (at most 120 s even without one); a child that does not take it in
// that time is replaced. A time-out is answered at the limit; behind it the child is asked for a `ping` with a short
// limit and replaced when it does not answer either, so that a hung child costs one call, not every call.
Sonuc<nlohmann::json> cagri_sureli(SidecarDurum& d, std::string_view metod, const nlohmann::json& params,
                                   Sure sure = VARSAYILAN_SURE);

// The same call for an answer that passes the result's rows on unchanged: when the reply carries them as arrays
// under their names, the result comes without them and `metin` holds their text as row objects (`satirlar`), read
// straight from the line; otherwise the result is as `cagri_sureli` gives it and `metin` is empty.
Sonuc<hazir_uye::Nesne> cagri_satir_metinli(SidecarDurum& d, std::string_view metod, const nlohmann::json& params,
                                            Sure sure = VARSAYILAN_SURE);

// The same call with the reply line handed back as it came, nothing read from it: for a caller that reads the
// line itself (the export's data jobs, straight into their formatter's cells) and for benchmarks (the cost of
// the call and the pipe alone).
Sonuc<std::string> cagri_ham(SidecarDurum& d, std::string_view metod, const nlohmann::json& params,
                             Sure sure = VARSAYILAN_SURE);

// A reply line's object → the call's result (error codes to texts, the SQL offset after U+001F); the result is
// moved out of the reply, never copied.
Sonuc<nlohmann::json> yanit_coz(nlohmann::json yanit);

// One reply line read as the reply reader reads it (rows carried as arrays become row objects); nothing when the
// line is not a reply. The reader's own step, for benchmarks.
std::optional<nlohmann::json> yanit_satiri_oku(std::string_view satir);

// Whether an error text is the sidecar's "not connected" error, in either language.
bool baglanti_yok_mu(std::string_view metin);
// The sidecar's "not connected" error, or a driver or Oracle code of a lost connection.
bool oturum_kopuk_mu(std::string_view hata_metni);

// Kills and reaps the running sidecar, if any; its waiting callers fail.
void kapat(SidecarDurum& d);

// One line of the child's error output: echoed masked to our standard error and appended to sidecar.log.
void stderr_kaydet(std::string_view satir);

std::optional<std::filesystem::path> exe_dizini();

// The folder for sidecar.log: written once at set-up, when known.
bool log_dizini_ayarla(std::filesystem::path dizin);
std::optional<std::filesystem::path> log_dizini();

// Tests run a scripted stand-in instead of the real program (empty: back to the normal search).
void betik_yolu_ayarla(std::optional<std::filesystem::path> yol);

// The limit of the `ping` sent after a time-out (tests shorten it).
void yoklama_suresi_ayarla(std::chrono::milliseconds sure);
// The longest reply line read; a longer one fails its call with "sidecar.satir-cok-uzun". 512 MiB by default.
void satir_siniri_ayarla(std::size_t bayt);
std::size_t satir_siniri();

// The process id of the running child, for tests and diagnostics.
std::optional<long> cocuk_pid(SidecarDurum& d);

// ---- the front end's direct door and the call function handed to other subsystems ----

// Only "ping", "ikiliTamOku" and "zamanAsimi" pass; every call has the 120 s limit.
Sonuc<nlohmann::json> oracle_rpc(kabuk::Uygulama& u, const std::string& metod, const nlohmann::json& params);

using RpcCagrisi = std::function<Sonuc<nlohmann::json>(std::string_view metod, const nlohmann::json& params)>;
RpcCagrisi rpc_cagrisi(SidecarDurum& d, Sure sure);

}  // namespace sidecar
