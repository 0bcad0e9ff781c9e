#pragma once
// The PL/SQL debugger: one run per saved connection over two sidecar sessions, "{}::dbgHedef" (the target, which
// runs the user's block) and "{}::dbg" (the debug session, which attaches to the target and drives it through
// SYS.DBMS_DEBUG). The registry of runs, the run record with its state and stop position, the records the command
// router reads, the call function of a run and the small operations every debugger command shares.
//
// Locks: `DebugDurum::kilit` may be held while one lock of a run is taken (a state query), never the other way
// round; a run's own locks (`durum`, target result, output, breakpoints) are never nested and never held across a
// sidecar call.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ortak/sonuc.h"

namespace kabuk {
class Uygulama;
}
namespace sidecar {
struct SidecarDurum;
}
namespace komut {
class Kayit;
}

namespace debug {

struct DebugOturumu;

// ---- the registry -------------------------------------------------------------------------------------------

// Runs by saved connection name, exactly as the command received it. `baslayanlar` marks the connections whose
// start is under way: a second start of such a connection is refused, and releasing the prepared sessions leaves
// them alone, so two overlapping starts (or a release and a start) never close each other's sessions.
struct DebugDurum {
  std::mutex kilit;
  std::map<std::string, std::shared_ptr<DebugOturumu>> oturumlar;
  std::set<std::string> baslayanlar;
};

inline constexpr std::string_view OTURUM_YOK = "debug-oturumu-yok";
inline constexpr std::string_view ZEHIRLI_KILIT = "poisoned lock: another task failed inside";

// The connection's run, or "debug-oturumu-yok".
Sonuc<std::shared_ptr<DebugOturumu>> oturum_al(DebugDurum& d, std::string_view baglanti);
// Whether the connection has a run that has not ended.
bool debug_suruyor(DebugDurum& d, std::string_view baglanti);
// Registers a run for the connection, replacing (and releasing) an earlier one.
void kaydet(DebugDurum& d, std::string_view baglanti, std::shared_ptr<DebugOturumu> o);

// The "starting" mark: false when the connection is already marked (its start is under way).
bool baslama_isaretle(DebugDurum& d, std::string_view baglanti);
void baslama_birak(DebugDurum& d, std::string_view baglanti);
bool basliyor_mu(DebugDurum& d, std::string_view baglanti);

// Starts that a stop cancelled while they were under way (process-wide).
void iptal_isaretle(std::string_view baglanti);
// Removes the mark; true when it was there.
bool iptal_al(std::string_view baglanti);

// Connections whose two debug sessions the preparation opened ahead of a start, with the instant (process-wide).
void hazir_isaretle(std::string_view baglanti, std::chrono::steady_clock::time_point an);
// Removes the entry and answers its instant.
std::optional<std::chrono::steady_clock::time_point> hazir_al(std::string_view baglanti);

// ---- records ------------------------------------------------------------------------------------------------

// Where a paused run stands.
struct Konum {
  std::string owner;
  std::string ad;
  std::int64_t namespace_ = 0;
  std::int64_t satir = 0;
  std::int64_t derinlik = 0;
  std::int64_t sebep = 0;
  std::string sebep_adi;
  std::optional<std::int64_t> breakpoint;
  std::uint64_t gecen_ms = 0;
  // Stopped at a breakpoint whose condition could not be decided (it stops on every hit).
  bool kosul_kararsiz = false;
  bool operator==(const Konum&) const = default;
};

struct Hazir {
  bool operator==(const Hazir&) const = default;
};
struct Kosuyor {
  bool operator==(const Kosuyor&) const = default;
};
struct Durdu {
  Konum konum;
  bool operator==(const Durdu&) const = default;
};
struct Bitti {
  std::optional<std::string> hata;
  std::uint64_t sure_ms = 0;
  bool operator==(const Bitti&) const = default;
};
using Durum = std::variant<Hazir, Kosuyor, Durdu, Bitti>;

// {"durum":"Hazir"}, {"durum":"Kosuyor"}, {"durum":"Durdu","konum":{…}}, {"durum":"Bitti","hata":…,"sureMs":…}.
nlohmann::ordered_json konum_json(const Konum& k);
nlohmann::ordered_json durum_json(const Durum& d);

struct Breakpoint {
  std::string owner;
  std::string ad;
  std::string tip;
  std::int64_t satir = 0;
  std::string kosul;
  bool etkin = true;
  std::optional<std::int64_t> no;
  bool operator==(const Breakpoint&) const = default;
};
// An object by key (unknown keys skipped) or an array of the values in order, the first four required.
Sonuc<Breakpoint> breakpoint_oku(const nlohmann::json& j);
nlohmann::ordered_json breakpoint_json(const Breakpoint& b);

struct BaslatIstegi {
  std::string blok;
  std::vector<Breakpoint> breakpoints;
  bool ilk_satirda_dur = false;
  std::optional<std::int64_t> zaman_asimi_sn;
  std::vector<std::string> derleme_onayi;
  std::vector<std::string> derleme_red;
  // The block's bind values by name, each a text or a number (as the worksheet's run binds them).
  std::vector<std::pair<std::string, nlohmann::json>> bindler;
};
// An object by key ("missing field `blok`") or an array of up to seven values.
Sonuc<BaslatIstegi> baslat_istegi_oku(const nlohmann::json& j);
// The same from text, where a key given twice in one object fails with "duplicate field `{}`".
Sonuc<BaslatIstegi> baslat_istegi_coz(std::string_view metin);

// The start's own form of a request: the wait clamped to 5…60 s (60 when absent).
struct BaslatGirdisi {
  std::string blok;
  std::vector<Breakpoint> breakpoints;
  std::vector<std::string> derleme_onayi;
  std::vector<std::string> derleme_red;
  bool ilk_satirda_dur = false;
  std::int64_t bekleme_sn = 60;
  std::vector<std::pair<std::string, nlohmann::json>> bindler;
};
std::int64_t bekleme_saniyesi(std::optional<std::int64_t> zaman_asimi_sn);
BaslatGirdisi girdi_kur(BaslatIstegi istek);

// A unit that a run may enter, with the settings it had before any debug compile.
struct DerlemeBirimi {
  std::string owner;
  std::string ad;
  std::string tip;
  bool plsql_debug = false;
  std::int64_t opt = 0;
  bool baska_sema = false;
  bool operator==(const DerlemeBirimi&) const = default;
};
Sonuc<DerlemeBirimi> derleme_birimi_oku(const nlohmann::json& j);
nlohmann::ordered_json derleme_birimi_json(const DerlemeBirimi& b);
// "{owner}.{ad}.{tip}" as stored.
std::string birim_anahtari(const DerlemeBirimi& b);

// One stack frame: the backtrace's index, "owner.name" (".__anonymous_block" for the debugged block), the line.
struct Cerceve {
  std::int64_t no = 0;
  std::string program;
  std::int64_t satir = 0;
  bool operator==(const Cerceve&) const = default;
};
nlohmann::ordered_json cerceve_json(const Cerceve& c);

// One value read: the name as asked, the value text, the DBMS_DEBUG code (-1: the read raised).
struct DegerOkuma {
  std::string ad;
  std::string deger;
  std::int64_t kod = 0;
  bool operator==(const DegerOkuma&) const = default;
};

// What a connection's user may do with the debugger.
struct Yetenek {
  bool dbms_debug = false;
  bool dbms_hprof = false;
  bool debug_connect_session = false;
  bool debug_any_procedure = false;
  bool hprof_tablolari = false;
  std::string surum;
  std::vector<std::string> eksikler;
};
// One row of the capability query (an object, or null for none).
Yetenek yetenek_cikar(const nlohmann::json& satir);
nlohmann::ordered_json yetenek_json(const Yetenek& y);
extern const std::string_view YETENEK_SQL;
extern const std::string_view YETENEK_ESKI_SQL;

// ---- small operations ---------------------------------------------------------------------------------------

// A member as a signed 64-bit integer: an integer, or a decimal text with an optional sign; anything else 0.
std::int64_t sayi(const nlohmann::json& nesne, std::string_view anahtar);
// DBMS_DEBUG's name of a stop reason ("?" for the codes it gives no name here).
std::string_view sebep_adi(std::int64_t sebep);
// The stop out of the out-binds of a CONTINUE or SYNCHRONIZE block (`gecen_ms` 0).
Konum konum_cikar(const nlohmann::json& ciktilar);
// The out-binds every block that waits for the target reads.
nlohmann::json cikti_semasi();
// The CONTINUE block with the given break flags; `ek_degiskenler` and `ek_govde` (declarations, and statements run
// after the stop's out-binds are set) make it do more in the same call.
std::string devam_sql(std::string_view bayraklar, std::string_view ek_degiskenler = {}, std::string_view ek_govde = {});
// A quoted Oracle identifier (`sql_tirnak::ad`); "geçersiz ad: {}" for an empty name or one holding `"` or NUL,
// which the debugger refuses rather than quote.
Sonuc<std::string> tanitici(std::string_view ad);
// Full Unicode upper case.
std::string buyuk(std::string_view metin);
// DBMS_DEBUG namespace code of a unit type (upper-cased, compared exactly).
std::int64_t ad_alani(std::string_view tip);

// The trace on standard error, on while TALBR_DEBUG_IZ is present (any value): "[debug +{ms}ms] {mesaj}".
void iz(std::string_view mesaj);

// ---- sessions -----------------------------------------------------------------------------------------------

std::string hedef_adi(std::string_view baglanti);
std::string debug_adi(std::string_view baglanti);

// The call function of a run: a sidecar method and its parameters to the result, with no time-out of its own.
using RpcIslev = std::function<Sonuc<nlohmann::json>(std::string_view metod, const nlohmann::json& params)>;
using RpcCagrisi = std::shared_ptr<const RpcIslev>;
RpcCagrisi rpc_kur(kabuk::Uygulama& u);

// The names of the sidecar's open sessions.
Sonuc<std::vector<std::string>> acik_oturumlar(sidecar::SidecarDurum& d);
// Ensures the connection's metadata session and answers its name.
Sonuc<std::string> meta_oturumu(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti);
// Opens the named sessions at once, one joined thread per name; one outcome per name, in order.
using Acici = std::function<Sonuc<void>(const std::string& oturum)>;
std::vector<Sonuc<void>> oturumlari_ac(const std::vector<std::string>& adlar, const Acici& acici);

// ---- the run ------------------------------------------------------------------------------------------------

// The target block's outcome: its out-binds as JSON text, or its error text.
struct HedefSonucu {
  bool basarili = false;
  std::string metin;
};

// What a stop's panels read, asked for with the step: the names in, the stack and their values out (each none when
// the step's block could not read it; the panels then ask on their own).
struct DurakOkumasi {
  std::vector<std::string> adlar;
  std::optional<std::vector<Cerceve>> yigin;
  std::optional<std::vector<DegerOkuma>> degerler;
};

struct DebugOturumu {
  DebugOturumu(std::string debug_oturum_adi, std::string hedef_oturum_adi, RpcCagrisi rpc);

  const std::string debug_oturum_adi;
  const std::string hedef_oturum_adi;
  const std::chrono::steady_clock::time_point baslangic;
  const RpcCagrisi rpc;
  std::atomic<bool> durdur_istegi{false};

  Durum anlik() const;
  void durum_yaz(Durum d);
  std::optional<HedefSonucu> hedef_sonucu() const;
  void hedef_sonucu_yaz(HedefSonucu s);
  std::vector<std::string> cikti() const;
  void cikti_yaz(std::vector<std::string> satirlar);
  std::vector<Breakpoint> breakpointler() const;
  // The condition of the first breakpoint with that number (none: no such entry).
  std::optional<std::string> kosul(std::int64_t no) const;

  // One PL/SQL block on a session of the run: its out-binds (null when the reply has none) or the error text.
  Sonuc<nlohmann::json> plsql(std::string_view oturum, std::string_view sql, const nlohmann::json& ciktilar,
                              std::int64_t zaman_asimi_ms) const;

  Sonuc<std::vector<Cerceve>> yigin() const;
  // At most the first 120 names are read.
  Sonuc<std::vector<DegerOkuma>> degerler(const std::vector<std::string>& adlar, std::int64_t cerceve) const;
  Sonuc<void> deger_ata(std::string_view ad, std::string_view ifade, std::int64_t cerceve) const;

  Sonuc<Breakpoint> breakpoint_ekle(Breakpoint bp);
  Sonuc<void> breakpoint_sil(std::int64_t no);
  // The note added to "the block ended before reaching the debugger": units of the breakpoints that are not
  // compiled for debug at level 1 or less; empty when none (or the query failed).
  std::string optimize_uyarisi(const std::vector<Breakpoint>& bps) const;

  // One step with the given break flags: continues while a breakpoint's condition is false, and when the run
  // ended waits up to 4 s for the target's outcome to name its error.
  // `okuma`: the stop's stack and the values of its names read in the step's own block, when they could be.
  Sonuc<Durum> adim(std::string bayraklar, DurakOkumasi* okuma = nullptr);
  Sonuc<Durum> adim_ic(std::string bayraklar, DurakOkumasi* okuma = nullptr);
  // A breakpoint condition against the current frame's values; none when it cannot be read or decided.
  std::optional<bool> kosul_dogru_mu(std::string_view kosul) const;

  // The execution block of a compile statement on `oturum`, bounded to 15 s; a time-out names the sessions
  // that hold the unit.
  Sonuc<void> derle_sinirli(std::string_view oturum, std::string_view sql, std::string_view etiket) const;

  // Sets Bitti (`sure_ms`, with the error if any) unless the run has ended already; answers the state.
  Durum bitir(std::uint64_t sure_ms, std::optional<std::string> hata = std::nullopt);
  // Sets Kosuyor unless the run has ended; false when it has.
  bool kosmaya_gec();

  // Aborts a paused target, then cancels and closes the debug session and the target; never fails.
  void durdur();
  // Detaches and closes the sessions of an ended run; never fails.
  void kapat();

 private:
  mutable std::mutex durum_kilit_;
  Durum durum_ = Hazir{};
  mutable std::mutex hedef_kilit_;
  std::optional<HedefSonucu> hedef_sonucu_;
  mutable std::mutex cikti_kilit_;
  std::vector<std::string> cikti_satirlari_;
  mutable std::mutex bp_kilit_;
  std::vector<Breakpoint> breakpointler_;
};

// Texts of the blocks (tests and benchmarks compare against them).
extern const std::string_view YIGIN_SQL;
std::string degerler_sql(const std::vector<std::string>& adlar, std::int64_t cerceve);
// The CONTINUE block that, at a stop, also reads the stack and the values of `adlar` (frame 0), and its out-binds.
std::string okumali_devam_sql(std::string_view bayraklar, const std::vector<std::string>& adlar);
nlohmann::json okumali_cikti_semasi(const std::vector<std::string>& adlar);
// The reads out of that block's out-binds; false when the block did not read them.
bool okumayi_al(const nlohmann::json& ciktilar, DurakOkumasi& okuma);
std::string deger_ata_sql(std::string_view ad, std::string_view ifade, std::int64_t cerceve);
std::string breakpoint_sql(const Breakpoint& bp);
// The stack out of the backtrace text.
std::vector<Cerceve> yigin_coz(std::string_view metin);
// DBMS_DEBUG's code for a breakpoint number it does not know: deleting it counts as done.
inline constexpr std::int64_t BREAKPOINT_YOK_KODU = 13;

// ---- stepping -----------------------------------------------------------------------------------------------

// The break flags of a step mode ("gir", "atla", "cik"; anything else continues).
std::string adim_bayraklari(std::string_view mod);
// The names a condition reads, in order, each once (case-insensitively), keywords left out.
std::vector<std::string> kosul_adlari(std::string_view kosul);
// Values by upper-case name: the text, or none when it could not be read.
using KosulDegerleri = std::map<std::string, std::optional<std::string>>;
// The condition's truth; none when a piece cannot be decided.
std::optional<bool> kosul_sonucu(std::string_view kosul, const KosulDegerleri& degerler);
// Whether the evaluator can decide the condition at all, whatever the values (a condition it cannot decide
// stops on every hit).
bool kosul_karar_verilir(std::string_view kosul);
// One side of a comparison: a quoted text, a number, or a variable's value.
std::optional<std::string> deger_coz(std::string_view taraf, const KosulDegerleri& degerler);

// ---- preparation and recompilation ------------------------------------------------------------------------

// The names a block calls (first 40), keywords and repeats left out.
std::vector<std::string> cagri_adlari(std::string_view blok);
// The candidate query for a request's breakpoints and called names; empty when there is nothing to look up.
std::string aday_sql(const std::vector<Breakpoint>& bps, const std::vector<std::string>& adlar);
// Candidate units of a start (the query's failure is traced and gives none).
std::vector<DerlemeBirimi> derleme_adaylari(const RpcCagrisi& rpc, std::string_view meta, const BaslatGirdisi& g);
// The candidates, or the compile-required error while a unit that needs recompiling is undecided.
Sonuc<std::vector<DerlemeBirimi>> hazirlik(const RpcCagrisi& rpc, std::string_view meta, const BaslatGirdisi& g);
bool gerekli_mi(const DerlemeBirimi& b);
bool kapsar(const std::vector<std::string>& anahtarlar, const DerlemeBirimi& b);
bool karar_verildi(const BaslatGirdisi& g, const DerlemeBirimi& b);
inline constexpr std::string_view DERLEME_ISARETI = "\x1f" "DERLEME";
inline constexpr std::string_view DERLENEN_ISARETI = "\x1f" "DERLENEN";
std::string birim_listesi_json(const std::vector<DerlemeBirimi>& v);
std::string derleme_gerekli_hatasi(const std::vector<DerlemeBirimi>& v);

Sonuc<std::string> derleme_sql(const DerlemeBirimi& b, bool debug_bilgisi, std::int64_t seviye);
Sonuc<std::optional<std::string>> govde_yeniden_sql(const DerlemeBirimi& b);
std::vector<DerlemeBirimi> govdesi_derlenecekler(const std::vector<DerlemeBirimi>& v);
std::string yurutme_blogu(std::string_view sql);
std::string kilit_tutan_mesaji(const nlohmann::json& satir);
extern const std::string_view KILIT_TUTAN_SQL;

// ---- units compiled for debug, recorded in the data folder until they are compiled back -----------------------

// The record: connection name → units (with the settings they had before), as JSON.
Sonuc<void> derlenen_kaydet(kabuk::Uygulama& u, std::string_view baglanti, const std::vector<DerlemeBirimi>& v);
Sonuc<void> derlenen_sil(kabuk::Uygulama& u, std::string_view baglanti, const std::vector<DerlemeBirimi>& v);
// Every recorded connection with its units; a damaged file reads as none.
std::vector<std::pair<std::string, std::vector<DerlemeBirimi>>> derlenenler(kabuk::Uygulama& u);

// ---- the start ------------------------------------------------------------------------------------------------

// The block as the target runs it: trailing "/" and ";" trimmed, one ";" added, and a bare call or statement
// enclosed in BEGIN … END on its first line. Fails with the block-too-long text beyond 32,000 bytes.
Sonuc<std::string> blok_hazirla(std::string_view blok);
// The block's :binds in the order they first appear, each once (case-insensitively).
std::vector<std::string> blok_bindleri(std::string_view blok);
// The wrapper the target runs; the binds' values go in as :b1, :b2, … and reach the block through USING, in the
// order the block names them (`sayilar`: whether each is a number).
std::string sarmalayici_sql(std::string_view kimlik, const std::vector<bool>& sayilar = {});

struct BaslatSonucu {
  std::shared_ptr<DebugOturumu> kosu;
  // The number each breakpoint of the request got, in its order (none: not set).
  std::vector<std::optional<std::int64_t>> breakpoint_nolari;
};
Sonuc<BaslatSonucu> baslat_hazir(kabuk::Uygulama& u, const RpcCagrisi& rpc, const std::string& debug_oturum,
                                 const std::string& hedef_oturum, const BaslatGirdisi& g,
                                 const std::vector<DerlemeBirimi>& adaylar);

// ---- commands -----------------------------------------------------------------------------------------------

Sonuc<std::vector<Cerceve>> debug_yigin(DebugDurum& d, std::string_view baglanti);
Sonuc<std::vector<DegerOkuma>> debug_degerler(DebugDurum& d, std::string_view baglanti,
                                               const std::vector<std::string>& adlar, std::int64_t cerceve);
Sonuc<void> debug_deger_ata(DebugDurum& d, std::string_view baglanti, std::string_view ad, std::string_view ifade,
                            std::int64_t cerceve);
std::vector<std::string> debug_cikti(DebugDurum& d, std::string_view baglanti);
// Null when the connection has no run.
std::optional<Durum> debug_durum(DebugDurum& d, std::string_view baglanti);
Sonuc<Breakpoint> debug_breakpoint_ekle(DebugDurum& d, std::string_view baglanti, Breakpoint bp);
Sonuc<void> debug_breakpoint_sil(DebugDurum& d, std::string_view baglanti, std::int64_t no);
void debug_durdur(kabuk::Uygulama& u, DebugDurum& d, std::string_view baglanti);
// The number of runs stopped.
std::uint64_t debug_hepsini_durdur(DebugDurum& d);
Sonuc<Yetenek> debug_yetenek(kabuk::Uygulama& u, sidecar::SidecarDurum& s, std::string_view baglanti);

Sonuc<Durum> debug_adim(kabuk::Uygulama& u, DebugDurum& d, std::string_view baglanti, std::string_view mod,
                        DurakOkumasi* okuma = nullptr);
// The step, and at its stop the stack and the values of `adlar` read in the same command: the panels need no call
// of their own.
Sonuc<nlohmann::ordered_json> debug_adim_okumali(kabuk::Uygulama& u, DebugDurum& d, std::string_view baglanti,
                                                 std::string_view mod, const std::optional<std::vector<std::string>>& adlar);
// The new run's state with the numbers of the request's breakpoints.
Sonuc<nlohmann::ordered_json> debug_baslat(kabuk::Uygulama& u, sidecar::SidecarDurum& s, DebugDurum& d,
                                           std::string_view baglanti, BaslatIstegi istek);
Sonuc<void> debug_hazirla(kabuk::Uygulama& u, sidecar::SidecarDurum& s, DebugDurum& d, std::string_view baglanti);
Sonuc<void> debug_hazirlik_birak(kabuk::Uygulama& u, DebugDurum& d, std::string_view baglanti);
// One text per unit that failed to compile back.
Sonuc<std::vector<std::string>> debug_geri_derle(kabuk::Uygulama& u, sidecar::SidecarDurum& s,
                                                 std::string_view baglanti, const std::vector<DerlemeBirimi>& v);

void komutlari_kaydet(komut::Kayit& k);

}  // namespace debug
