#pragma once
// Background jobs: one long statement on a session of its own ("<connection>::is<n>"), run on an owned thread with
// no time-out, kept in a table shared by every window, and reported to the windows by two events:
// "uzun-is-mesaj" {mesaj} for each message a job collected (a lost connection, a half-built ONLINE index) and
// "uzun-is-bitti" {id, satir, sureMs, etiket, sonucVar} for a job that ended done. Jobs live in memory only.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "ortak/sonuc.h"

namespace kabuk {
class Uygulama;
}
namespace komut {
class Kayit;
}
namespace sidecar {
struct SidecarDurum;
}

namespace uzun_is {

enum class IsDurumu { Kosuyor, Bitti, Hata, Iptal, Kopuk, Bekliyor };

// "kosuyor", "bitti", "hata", "iptal", "kopuk", "bekliyor".
std::string_view durum_metni(IsDurumu d);

struct IsKaydi {
  std::int64_t id = 0;
  std::string baglanti;
  std::string sql;
  IsDurumu durum = IsDurumu::Kosuyor;
  std::int64_t baslangic_ms = 0;
  std::int64_t sure_ms = 0;
  std::optional<std::string> hata;
  std::optional<std::int64_t> satir;
  std::optional<std::string> uyari;
  std::optional<std::string> sunucu;
  // The kept result of a query {kolonlar, tipler, satirlar, bitti}: shared and never changed, so copying a record
  // never copies its rows.
  std::shared_ptr<const nlohmann::json> sonuc;
};

// {id, baglanti, sql, durum, baslangicMs, sureMs, hata, satir, uyari, sunucu, sonucVar}, in this order.
nlohmann::ordered_json kayit_json(const IsKaydi& k);

// The job table.
struct UzunIsDurum {
  std::mutex kilit;
  std::unordered_map<std::int64_t, IsKaydi> isler;
  // Set before the sidecar is stopped at exit: a job thread whose call that stop ends sends nothing more, so
  // nothing starts the sidecar again.
  std::atomic<bool> bitiyor{false};
  // Per connection: job threads that hold a session now, and the cap the latest start gave. Jobs past the cap
  // wait, in the order they were started, without a session.
  std::unordered_map<std::string, std::size_t> kosan;
  std::unordered_map<std::string, std::size_t> sinir;
};

// Jobs that run at once on one connection when the start names no cap; a start may name 1 to EN_FAZLA_SINIR.
inline constexpr std::size_t VARSAYILAN_SINIR = 4;
inline constexpr std::size_t EN_FAZLA_SINIR = 64;

// The program is going down: job threads stop talking to the sidecar.
void hepsini_birak(UzunIsDurum& t);

// The next job number; the first job of a run is 1 and numbers are never reused within a run.
inline std::atomic<std::int64_t> SAYAC{1};

// Rows kept of a query; any other statement asks for one.
inline constexpr std::int64_t SORGU_SATIRI = 1000;

// Whether the statement is a query: after leading blanks and closed comments it starts with SELECT or WITH.
bool sorgu_mu(std::string_view sql);

// The statement with every whitespace run made one space, trimmed, cut to 60 characters.
std::string etiket(std::string_view sql);

// One identifier as written in a statement, in its dictionary form: a double-quoted one without its quotes and
// with its case, any other upper-cased.
std::string tanimlayici(std::string_view ad);

struct OnlineHedef {
  std::string indeks;
  std::optional<std::string> owner;
  bool operator==(const OnlineHedef&) const = default;
};
// The index of a CREATE INDEX … ONLINE or ALTER INDEX … REBUILD … ONLINE statement; nothing for any other.
std::optional<OnlineHedef> online_indeks_hedefi(std::string_view sql);

// The warning about a half-built ONLINE index the statement may have left behind, asked on `oturum`; nothing when
// the statement builds no ONLINE index, the index is gone, or anything on the way fails (after one reopening).
std::optional<std::string> online_iz_denetle(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                             std::string_view oturum, std::string_view sql);

// ---- commands ---------------------------------------------------------------------------------------------

// Below the connection's cap (`sinir`, VARSAYILAN_SINIR when not given): opens the job's session, records the job
// running and starts its thread. At the cap: records the job waiting, to start when a running one of its connection
// ends. Answers the job number at once.
Sonuc<std::int64_t> uzun_is_baslat(kabuk::Uygulama& u, sidecar::SidecarDurum& d, UzunIsDurum& t,
                                   std::string_view baglanti, std::string_view sql,
                                   std::optional<std::uint64_t> sinir = std::nullopt);
// Every job, newest start first.
nlohmann::ordered_json uzun_isler(UzunIsDurum& t);
// A copy of the kept result, or null.
nlohmann::json uzun_is_sonuc(UzunIsDurum& t, std::int64_t id);
// Marks a running job cancelled and sends `iptal` to its session; a waiting one is cancelled and never starts;
// anything else is left alone.
void uzun_is_iptal(sidecar::SidecarDurum& d, UzunIsDurum& t, std::int64_t id);
// Removes a job that is neither running nor waiting ("is.kosan-silinmez" for one that is); an unknown number is no error.
Sonuc<void> uzun_is_sil(UzunIsDurum& t, std::int64_t id);
// Looks the job's session up in v$session on the connection's DBA session and stores the answer in `sunucu`.
Sonuc<std::string> uzun_is_denetle(kabuk::Uygulama& u, sidecar::SidecarDurum& d, UzunIsDurum& t, std::int64_t id);

void komutlari_kaydet(komut::Kayit& k);

}  // namespace uzun_is
