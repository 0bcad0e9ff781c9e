#pragma once
// Compiling on behalf of the user: the connection's own compile session ("{}::derle", apart from the main and
// worksheet sessions so that its settings never reach them), the four settings statements, running a statement
// as if the object's owner were the current schema, and the commands `kaynak_derle`, `toplu_derle` and
// `invalid_listesi`.
#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "oracle/oturum_ayarlari.h"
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

namespace derle {

inline constexpr std::size_t ILK_HATA_SINIRI = 50;

// Called after every single-object compile that did not fail (connection, owner, type, name as received), once
// the index holds the new source; it returns at once and does its work on a thread of its own. Empty when
// nothing listens. The Git integration plugs in through `senkron::git_kontrolu`.
using GitKontrolu = std::function<void(const std::string& baglanti, const std::string& owner, const std::string& tip,
                                       const std::string& ad)>;

// A name as the dictionary holds it. Names from the dictionary ("EMP", or "emp" and "Emp" from a quoted CREATE)
// are kept as they are; a name in double quotes loses them (a doubled quote inside is one). Nothing is folded:
// what the user typed unquoted is upper-cased where it is read from the text (`derleme_hedefi`).
std::string sozluk_adi(std::string_view ad);

// The session name, or an error: the "durum" call's, "kaynak.derleme-suruyor" while the session runs a call, or
// the open's.
Sonuc<std::string> oturum_garantile(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti);

// PLSQL_WARNINGS, PLSQL_OPTIMIZE_LEVEL, PLSCOPE_SETTINGS, PLSQL_DEBUG, in that order.
std::vector<std::string> derleme_oturum_sql(const DerlemeAyari& a);
// Sends the four statements on the session; their outcomes are ignored.
void ayarlari_gonder(sidecar::SidecarDurum& d, std::string_view oturum);

// Switches CURRENT_SCHEMA to `owner` (a dictionary name, see `sozluk_adi`), runs `sql` (30 min), switches back.
Sonuc<nlohmann::json> sahip_semasinda_calistir(sidecar::SidecarDurum& d, std::string_view oturum,
                                               std::string_view owner, std::string_view sql);

// Whether a compile reply means "created with compilation errors": the reply's flag, or ORA-24344 in the message
// (only the part before U+001F, after which the statement offset follows).
bool derleme_uyarisi_mi(const Sonuc<nlohmann::json>& r);

// {durum, hatalar}
Sonuc<nlohmann::json> kaynak_derle(kabuk::Uygulama& u, sidecar::SidecarDurum& d, const GitKontrolu& git,
                                   const std::string& baglanti, const std::string& owner, const std::string& tip,
                                   const std::string& obje, const std::string& kaynak);

// Types ALTER … COMPILE accepts.
bool derlenebilir_tip_mi(std::string_view tip);
// The ALTER … COMPILE statement of one item (names as the dictionary holds them); none for another type.
std::optional<std::string> toplu_derleme_sql(std::string_view owner, std::string_view ad, std::string_view tip);

struct TopluOge {
  std::string owner, ad, tip;
};
using Anahtar = std::tuple<std::string, std::string, std::string>;
// Positions of the failed items: a recorded message, else (when verified) still invalid, else a compile warning.
std::vector<std::size_t> toplu_sonuc_hesapla(const std::vector<TopluOge>& ogeler,
                                             const std::vector<std::optional<std::string>>& mesajlar,
                                             const std::vector<bool>& uyarili,
                                             const std::optional<std::set<Anahtar>>& hala_invalid);

// {basarili, toplam, basarisiz, dogrulandi}
Sonuc<nlohmann::json> toplu_derle(kabuk::Uygulama& u, sidecar::SidecarDurum& d, const std::string& baglanti,
                                  const std::vector<nlohmann::json>& objeler);
// The invalid objects (at most 500), of one owner when given.
Sonuc<nlohmann::json> invalid_listesi(kabuk::Uygulama& u, sidecar::SidecarDurum& d, const std::string& baglanti,
                                      const std::optional<std::string>& owner);

// Bodies of `kaynak_derle`, `toplu_derle` and `invalid_listesi`.
void komutlari_kaydet(komut::Kayit& k);

}  // namespace derle
