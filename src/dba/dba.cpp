/*
 * Runs Oracle dictionary and v$ queries for the DBA commands and shapes their rows into JSON.
 * Statements reach the sidecar through sorgu_yaniti, which makes sure the session exists, sends
 * the call and writes the timing line. On top of it dba_sorgu_oturumda keeps only the rows,
 * dba_sorgu fixes the session name, and eslenmis swaps privilege errors for a section's own text.
 * Commands of several statements run them one after another and either stop at the first error or
 * treat the later ones as optional. The handlers registered at the end only read arguments and
 * pass them on, and nothing is kept here between calls.
 */
#include "dba/dba.h"

#include <chrono>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "kabuk/kabuk.h"
#include "komut/komut_yonlendirici.h"
#include "oracle/oturumlar.h"
#include "oracle/sidecar.h"
#include "ortak/ascii.h"
#include "ortak/dil.h"
#include "ortak/olcum.h"

using nlohmann::json;

namespace dba {

namespace {

using Saat = std::chrono::steady_clock;

// A command's statement with its privilege error mapped onto the section's key.
Sonuc<json> eslenmis(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                     std::string_view etiket, std::string_view sql, const json& degiskenler,
                     std::string_view anahtar) {
  auto r = dba_sorgu(u, d, baglanti, etiket, sql, degiskenler);
  // Only the two privilege codes are replaced; any other error passes through as it is, so the
  // user still sees its real cause.
  if (!r) return hata(yetkisiz_erisim_cevir(r.error(), anahtar));
  return r;
}

// A text cell under exactly this key; "" for anything else.
std::string metin_hucresi(const json& satir, const char* ad) {
  // The key must match in case, unlike in alan, so callers pass the upper-case column name.
  if (!satir.is_object()) return {};
  auto it = satir.find(ad);
  return it != satir.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The pointer looks into the caller's value and is good only while that value lives unchanged. A
// null reply and an empty array both give nullptr, so callers need one test for "no row".
const json* ilk_satir(const json& satirlar) {
  if (!satirlar.is_array() || satirlar.empty()) return nullptr;
  return &satirlar.front();
}

// Ends inside the WHERE clause so that YALNIZ_AKTIF and then OTURUMLAR_SON can be appended. The
// left join keeps sessions that run no SQL, and child_number = 0 keeps a session from being listed
// once per child cursor.
constexpr std::string_view OTURUMLAR_BAS =
    "SELECT s.sid, s.serial# serial_no, s.username, s.status, s.osuser, s.machine, s.program, s.module, "
    "s.event, s.seconds_in_wait, s.blocking_session, s.sql_id, "
    "to_char(s.logon_time,'YYYY-MM-DD HH24:MI') logon_time, q.sql_text "
    "FROM v$session s LEFT JOIN v$sql q ON q.sql_id = s.sql_id AND q.child_number = 0 "
    "WHERE s.type = 'USER'";
// DECODE gives 0 for ACTIVE and 1 for the rest, so active sessions come first and the longest
// waits lead each group. The cap applies after the sort, so it cuts the least interesting rows.
constexpr std::string_view OTURUMLAR_SON =
    " ORDER BY DECODE(s.status,'ACTIVE',0,1), s.seconds_in_wait DESC NULLS LAST, s.sid FETCH FIRST 500 ROWS ONLY";
// The leading space and AND are needed, as this is glued directly behind the WHERE condition of
// OTURUMLAR_BAS.
constexpr std::string_view YALNIZ_AKTIF = " AND s.status = 'ACTIVE'";

// DECODE turns a total of 0 into NULL, so the percentage becomes NULL instead of failing with a
// division by zero. 250 of 1000 units gives 25.
constexpr std::string_view DETAY_LONGOPS =
    "SELECT opname, target, sofar, totalwork, ROUND(sofar/DECODE(totalwork,0,NULL,totalwork)*100,1) yuzde, "
    "time_remaining FROM v$session_longops WHERE sid = :sid AND sofar <> totalwork "
    "ORDER BY start_time DESC FETCH FIRST 5 ROWS ONLY";
constexpr std::string_view DETAY_STAT =
    "SELECT n.name, s.value FROM v$sesstat s JOIN v$statname n ON n.statistic# = s.statistic# "
    "WHERE s.sid = :sid AND n.name IN ('logical reads','physical reads','session pga memory',"
    "'CPU used by this session','user commits','user rollbacks','execute count','parse count (total)') "
    "ORDER BY n.name";

// Takes both the sessions that wait on another and those they wait on, so a chain can be followed
// from end to end. NULLS FIRST puts the blockers that are not blocked themselves at the top. The
// SQL text subquery must give at most one row, which child_number = 0 takes care of.
constexpr std::string_view KILIT_ZINCIRI =
    "SELECT s.sid, s.serial# serial_no, s.username, s.status, s.event, s.seconds_in_wait, s.blocking_session, "
    "s.machine, s.program, s.module, s.action, "
    "(SELECT sql_text FROM v$sql q WHERE q.sql_id = s.sql_id AND q.child_number = 0) sql_text "
    "FROM v$session s WHERE s.blocking_session IS NOT NULL "
    "OR s.sid IN (SELECT blocking_session FROM v$session WHERE blocking_session IS NOT NULL) "
    "ORDER BY s.blocking_session NULLS FIRST, s.sid";
// The numeric lock mode becomes a readable name; a number outside 0 to 6 is shown as it is.
constexpr std::string_view OBJE_KILITLERI =
    "SELECT lo.session_id sid, o.owner, o.object_name, o.object_type, "
    "DECODE(lo.locked_mode,0,'NONE',1,'NULL',2,'ROW-S',3,'ROW-X',4,'SHARE',5,'S/ROW-X',6,'EXCLUSIVE',"
    "TO_CHAR(lo.locked_mode)) kilit_modu "
    "FROM v$locked_object lo JOIN all_objects o ON o.object_id = lo.object_id "
    "ORDER BY lo.session_id FETCH FIRST 200 ROWS ONLY";
constexpr std::string_view OBJE_KILITLERI_DBA_LOCK =
    "SELECT l.session_id sid, o.owner, o.object_name, o.object_type, l.mode_held kilit_modu "
    "FROM dba_lock l JOIN all_objects o ON o.object_id = TO_NUMBER(l.lock_id1) "
    "WHERE l.lock_type = 'DML' ORDER BY l.session_id FETCH FIRST 200 ROWS ONLY";

constexpr std::string_view SID_BUL =
    "SELECT sid FROM v$session WHERE client_identifier = :ad ORDER BY logon_time DESC FETCH FIRST 1 ROW ONLY";
// A :sid of 0 makes the first half of the condition true for all rows, which switches the session
// filter off.
constexpr std::string_view LONGOPS =
    "SELECT sid, opname, target, sofar, totalwork, ROUND(sofar/DECODE(totalwork,0,NULL,totalwork)*100,1) yuzde, "
    "time_remaining FROM v$session_longops WHERE (:sid = 0 OR sid = :sid) AND sofar <> totalwork "
    "ORDER BY start_time DESC FETCH FIRST 8 ROWS ONLY";

// s is the waiting session and b its blocker; the left join keeps the row, with the b_ columns
// null, when there is no blocker. The first wait parameter is sent as hex text so that it can be
// bound again in the two look-ups below.
constexpr std::string_view BEKLEME =
    "SELECT s.event, s.state, s.seconds_in_wait, s.blocking_session, RAWTOHEX(s.p1raw) handle, "
    "b.sid b_sid, b.serial# b_serial, b.username b_user, b.program b_program, b.module b_module, "
    "b.machine b_machine, b.status b_status, b.last_call_et b_idle "
    "FROM v$session s LEFT JOIN v$session b ON b.sid = s.blocking_session WHERE s.sid = :sid";
// HEXTORAW undoes the RAWTOHEX of BEKLEME, so the address is compared in its raw form.
constexpr std::string_view BEKLEME_OBJE =
    "SELECT owner, name, type FROM v$db_object_cache WHERE addr = HEXTORAW(:h) AND ROWNUM = 1";
// Uses the same b_ column names as BEKLEME, so a holder reads alike from either statement. The
// waiting session has its own entry on the handle and is left out by the :sid condition.
constexpr std::string_view BEKLEME_TUTAN =
    "SELECT s.sid b_sid, s.serial# b_serial, s.username b_user, s.program b_program, s.module b_module, "
    "s.machine b_machine, s.status b_status, s.last_call_et b_idle "
    "FROM dba_kgllock l JOIN v$session s ON s.saddr = l.kgllkuse "
    "WHERE l.kgllkhdl = HEXTORAW(:h) AND s.sid <> :sid FETCH FIRST 5 ROWS ONLY";

// Subtracting two Oracle dates gives days, so gun is the uptime rounded to whole days: 1.6 days
// reads as 2.
constexpr std::string_view OZET_INSTANCE =
    "SELECT i.instance_name, i.host_name, i.version, i.status, "
    "to_char(i.startup_time,'YYYY-MM-DD HH24:MI') acilis, ROUND((SYSDATE - i.startup_time)) gun, "
    "d.name db_name, d.open_mode, d.database_role FROM v$instance i, v$database d";
// One row with a scalar subquery per counter. If the account cannot see one of the views, the
// whole statement fails, not just that counter.
constexpr std::string_view OZET_SAYAC =
    "SELECT (SELECT count(*) FROM v$session WHERE type='USER') oturum, "
    "(SELECT count(*) FROM v$session WHERE type='USER' AND status='ACTIVE') aktif, "
    "(SELECT count(*) FROM v$session WHERE blocking_session IS NOT NULL) bloklu, "
    "(SELECT count(*) FROM all_objects WHERE status='INVALID') invalid, "
    "(SELECT count(*) FROM dba_scheduler_jobs WHERE state='BROKEN') bozuk_job, "
    "(SELECT ROUND(max(used_percent),1) FROM dba_tablespace_usage_metrics) en_dolu_ts FROM dual";
constexpr std::string_view OZET_BEKLEME =
    "SELECT event, count(*) adet FROM v$session WHERE type='USER' AND status='ACTIVE' AND wait_class <> 'Idle' "
    "GROUP BY event ORDER BY count(*) DESC FETCH FIRST 8 ROWS ONLY";

// The two placeholders take the optional filter and the row count, and WHERE 1=1 lets the filter
// start with AND. Times are shifted to the server's own offset, which is also returned: an entry
// of 10:00 +00:00 on a server at +03:00 reads 13:00.
constexpr std::string_view ALERT_LOG =
    "SELECT to_char(originating_timestamp AT TIME ZONE to_char(SYSTIMESTAMP,'TZH:TZM'),'YYYY-MM-DD HH24:MI:SS') "
    "zaman, to_char(SYSTIMESTAMP,'TZH:TZM') sunucu_dilim, message_level seviye, message_type tip, "
    "message_text mesaj FROM v$diag_alert_ext WHERE 1=1 {} ORDER BY originating_timestamp DESC "
    "FETCH FIRST {} ROWS ONLY";
// Both sides are upper-cased, so the search ignores case. dba_alert_log puts the % signs into the
// bound value.
constexpr std::string_view ALERT_FILTRE = "AND UPPER(message_text) LIKE UPPER(:arama)";

}  // namespace

// ---- the frame ----------------------------------------------------------------------------------------------

Sonuc<json> dba_sorgu(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                      std::string_view etiket, std::string_view sql, const json& degiskenler) {
  return dba_sorgu_oturumda(u, d, baglanti, baglantilar::oturum_adi(baglantilar::sablon::DBA, baglanti), etiket,
                            sql, degiskenler);
}

namespace {

// A value as an order-keeping value (objects inside keep the sorted order they have).
nlohmann::ordered_json sirali(const json& v) {
  // Copies recursively, one case per JSON type. Signed, unsigned and floating numbers stay apart
  // because a large integer passed through a double loses digits: 9007199254740993 would come back
  // as 9007199254740992.
  switch (v.type()) {
    case json::value_t::object: {
      nlohmann::ordered_json o = nlohmann::ordered_json::object();
      for (const auto& [k, x] : v.items()) o[k] = sirali(x);
      return o;
    }
    case json::value_t::array: {
      nlohmann::ordered_json a = nlohmann::ordered_json::array();
      for (const auto& x : v) a.push_back(sirali(x));
      return a;
    }
    case json::value_t::string: return v.get_ref<const std::string&>();
    case json::value_t::boolean: return v.get<bool>();
    case json::value_t::number_integer: return v.get<std::int64_t>();
    case json::value_t::number_unsigned: return v.get<std::uint64_t>();
    case json::value_t::number_float: return v.get<double>();
    // Null and the types that have no case above become null.
    default: return nullptr;
  }
}

// The frame's steps with the whole `sorgula` reply as the answer.
Sonuc<json> sorgu_yaniti(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                         std::string_view oturum, std::string_view etiket, std::string_view sql,
                         const json& degiskenler, std::int64_t en_fazla_satir = EN_FAZLA_SATIR) {
  if (auto hazir = baglantilar::oturum_garanti(u, d, baglanti, oturum); !hazir) return hata(hazir.error());
  // The clock starts after the session is ready, so the time spent opening one is not charged to
  // the statement.
  const auto bas = Saat::now();
  auto r = sidecar::cagri_sureli(d, "sorgula",
                                 {{"ad", oturum},
                                  {"sql", sql},
                                  {"degiskenler", degiskenler},
                                  {"maxSatir", en_fazla_satir},
                                  {"tampon", TAMPON}},
                                 sidecar::VARSAYILAN_SURE);
  if (!r) return hata(r.error());
  olcum::kaydet_ms(u, etiket, std::chrono::duration<double, std::milli>(Saat::now() - bas).count(), baglanti);
  return r;
}

}  // namespace

Sonuc<json> dba_sorgu_oturumda(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                               std::string_view oturum, std::string_view etiket, std::string_view sql,
                               const json& degiskenler, std::int64_t en_fazla_satir) {
  auto r = sorgu_yaniti(u, d, baglanti, oturum, etiket, sql, degiskenler, en_fazla_satir);
  if (!r) return r;
  // The rows are moved out of the reply, which is dropped here anyway, to spare a copy of up to
  // thousands of cells.
  if (r->is_object())
    if (auto it = r->find("satirlar"); it != r->end()) return std::move(*it);
  // A reply without rows is not an error; ilk_satir treats this null like an empty result.
  return json(nullptr);
}

std::string yetkisiz_erisim_cevir(const std::string& hata_metni, std::string_view anahtar) {
  // The code is looked for anywhere in the text, so an error with other words in front of it is
  // still recognised.
  if (hata_metni.find("ORA-00942") != std::string::npos || hata_metni.find("ORA-01031") != std::string::npos)
    return dil::metin(anahtar);
  return hata_metni;
}

std::string alan(const json& satir, std::string_view ad) {
  if (!satir.is_object()) return {};
  // A value that is not a string does not end the search; the next spelling is tried. A numeric
  // cell therefore yields "", and callers that may meet one use tam_hucre as well.
  for (const std::string& k : {std::string(ad), ascii::buyuk(ad), ascii::kucuk(ad)})
    if (auto it = satir.find(k); it != satir.end() && it->is_string()) return it->get<std::string>();
  return {};
}

std::optional<std::int64_t> tam_coz(std::string_view s) {
  bool eksi = false;
  // At most one sign is taken off. A second one fails the digit test below, and a sign with
  // nothing behind it is refused.
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    eksi = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  // Accumulated as a negative number, which reaches the type's minimum.
  std::int64_t n = 0;
  // The negative side reaches one further than the positive: -9223372036854775808 fits,
  // +9223372036854775808 does not.
  constexpr std::int64_t EN_AZ = std::numeric_limits<std::int64_t>::min();
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    const int r = c - '0';
    // Checked before the multiplication, since signed overflow is undefined. With n at
    // -922337203685477580 a next digit of 8 still passes and lands exactly on the minimum, while 9
    // is refused.
    if (n < (EN_AZ + r) / 10) return std::nullopt;
    // "42" goes 0, -4, -42 and is turned to 42 at the end.
    n = n * 10 - r;
  }
  if (!eksi) {
    // The minimum has no positive counterpart, so negating it would overflow.
    if (n == EN_AZ) return std::nullopt;
    return -n;
  }
  return n;
}

std::optional<std::int64_t> tam_hucre(const json& satir, std::string_view ad) {
  if (!satir.is_object()) return std::nullopt;
  // Non-empty text settles the answer: "12.5" gives nothing, and no numeric spelling is looked at
  // afterwards.
  if (std::string m = alan(satir, ad); !m.empty()) return tam_coz(m);
  for (const std::string& k : {std::string(ad), ascii::buyuk(ad), ascii::kucuk(ad)}) {
    auto it = satir.find(k);
    if (it == satir.end()) continue;
    // Must come before the is_number_integer test, which is also true for unsigned values; those
    // above the signed maximum would otherwise turn into a wrong number.
    if (it->is_number_unsigned()) {
      const auto v = it->get<std::uint64_t>();
      if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return static_cast<std::int64_t>(v);
      return std::nullopt;
    }
    // A floating-point cell matches neither test and ends as "nothing"; bekleme_teshisi deals with
    // that form itself.
    if (it->is_number_integer()) return it->get<std::int64_t>();
  }
  return std::nullopt;
}

// ---- sessions and locks -----------------------------------------------------------------------------------

Sonuc<json> dba_oturumlar(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                          bool yalniz_aktif) {
  const std::string sql =
      fmt::format("{}{}{}", OTURUMLAR_BAS, yalniz_aktif ? YALNIZ_AKTIF : std::string_view{}, OTURUMLAR_SON);
  return eslenmis(u, d, baglanti, "dba_oturumlar", sql, json::object(), "dba.oturumlar-yetkisiz");
}

Sonuc<json> dba_oturum_detay(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                             std::int64_t sid) {
  const json b = {{"sid", sid}};
  auto longops = eslenmis(u, d, baglanti, "dba_longops", DETAY_LONGOPS, b, "dba.oturum-detay-yetkisiz");
  if (!longops) return longops;
  // Both parts are required: if the statistics fail, the operations already read are dropped and
  // the error is returned.
  auto stat = eslenmis(u, d, baglanti, "dba_oturum_stat", DETAY_STAT, b, "dba.oturum-detay-yetkisiz");
  if (!stat) return stat;
  return json{{"longops", std::move(*longops)}, {"istatistik", std::move(*stat)}};
}

Sonuc<json> dba_kilitler(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti) {
  auto zincir = eslenmis(u, d, baglanti, "dba_kilit_zinciri", KILIT_ZINCIRI, json::object(), "dba.kilitler-yetkisiz");
  if (!zincir) return zincir;
  json objeler = json::array();
  json objeler_hata = nullptr;
  // Goes through dba_sorgu and not eslenmis, because the raw error code decides below whether the
  // second view is tried.
  auto obj = dba_sorgu(u, d, baglanti, "dba_obje_kilitleri", OBJE_KILITLERI, json::object());
  if (obj) {
    objeler = std::move(*obj);
  } else if (const std::string& ilk = obj.error();
             ilk.find("ORA-00942") != std::string::npos || ilk.find("ORA-01031") != std::string::npos) {
    // Only a missing privilege leads to the other view; another kind of error would not be cured
    // by it.
    auto yedek = dba_sorgu(u, d, baglanti, "dba_obje_kilitleri_dba_lock", OBJE_KILITLERI_DBA_LOCK, json::object());
    // When both views fail, the first error is the one explained and the second is dropped.
    if (yedek) objeler = std::move(*yedek);
    else objeler_hata = yetkisiz_erisim_cevir(ilk, "dba.kilitli-objeler-yetkisiz");
  } else {
    // The lock chain is still returned; the raw text travels beside an empty object list.
    objeler_hata = ilk;
  }
  return json{{"zincir", std::move(*zincir)}, {"objeler", std::move(objeler)}, {"objelerHata", std::move(objeler_hata)}};
}

// ---- progress and wait diagnosis --------------------------------------------------------------------------

Sonuc<json> oturum_sid_bul(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                           std::string_view oturum) {
  auto r = dba_sorgu(u, d, baglanti, "dba_oturum_sid_bul", SID_BUL, {{"ad", oturum}});
  if (!r) return r;
  // No matching session, or a SID that cannot be read as a whole number, ends in null and not in
  // an error.
  if (const json* s = ilk_satir(*r))
    if (auto sid = tam_hucre(*s, "SID")) return json(*sid);
  return json(nullptr);
}

Sonuc<json> dba_longops(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti, std::int64_t sid) {
  return eslenmis(u, d, baglanti, "dba_longops_cubuk", LONGOPS, {{"sid", sid}}, "dba.longops-yetkisiz");
}

Sonuc<json> bekleme_teshisi(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                            std::int64_t sid) {
  auto r = dba_sorgu(u, d, baglanti, "bekleme_teshisi", BEKLEME, {{"sid", sid}});
  if (!r) return r;
  const json* satir = ilk_satir(*r);
  // No session with this SID is visible, so the answer has just this one key.
  if (!satir) return json{{"bekliyor", false}};
  const std::string olay = alan(*satir, "event");
  std::string obje;
  json tutanlar = json::array();
  // For library cache waits the first wait parameter is the address of the contested object's
  // handle, so object and holders are looked up by it, and the blocker columns of the first row
  // are not used.
  if (ascii::kucuk(olay).find("library cache") != std::string::npos) {
    const std::string h = alan(*satir, "handle");
    if (!h.empty()) {
      // Both look-ups are extras: if one fails, for want of a privilege for instance, its field
      // stays empty and the diagnosis still succeeds.
      if (auto o = dba_sorgu(u, d, baglanti, "bekleme_teshisi_obje", BEKLEME_OBJE, {{"h", h}}))
        if (const json* os = ilk_satir(*o)) {
          const std::string owner = metin_hucresi(*os, "OWNER"), ad = metin_hucresi(*os, "NAME");
          // Gives "HR.PKG", or just "PKG" when the owner is empty.
          obje = owner.empty() ? ad : fmt::format("{}.{}", owner, ad);
        }
      if (auto t = dba_sorgu(u, d, baglanti, "bekleme_teshisi_tutan", BEKLEME_TUTAN, {{"h", h}, {"sid", sid}});
          t && t->is_array())
        tutanlar = std::move(*t);
    }
  } else if (!alan(*satir, "blocking_session").empty() || tam_hucre(*satir, "blocking_session")) {
    // The row already carries the blocker's b_ columns from the join, so it serves as the holder
    // entry itself. The condition tests text and number because the blocker's SID may arrive as
    // either.
    tutanlar.push_back(*satir);
  }
  std::int64_t saniye = 0;
  // The seconds may come as text, as an integer or as a double; each form is tried in turn, and 0
  // stands when none can be used.
  if (auto s = tam_coz(alan(*satir, "seconds_in_wait"))) {
    saniye = *s;
  } else if (auto it = satir->find("SECONDS_IN_WAIT"); it != satir->end() && it->is_number()) {
    if (it->is_number_integer()) {
      if (auto v = tam_hucre(*satir, "SECONDS_IN_WAIT")) saniye = *v;
    } else {
      // A whole number that came as a double still counts; a fraction or a value out of range does not.
      const double v = it->get<double>();
      // The bounds lie just inside the signed 64-bit range, about 9.22e18, because casting a
      // larger double is undefined. 12.0 gives 12, while 12.5 leaves 0.
      if (v >= -9.2e18 && v <= 9.2e18 && v == std::trunc(v)) saniye = static_cast<std::int64_t>(v);
    }
  }
  return json{{"bekliyor", true},
              {"olay", std::string(ascii::kirp(olay))},
              {"durum", alan(*satir, "state")},
              {"saniye", saniye},
              {"obje", obje},
              {"tutanlar", std::move(tutanlar)}};
}

// ---- kill -------------------------------------------------------------------------------------------------

Sonuc<std::string> dba_kill(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                            std::int64_t sid, std::int64_t serial, bool hemen) {
  // Built only from the two integers the router has checked: nothing typed reaches the statement.
  const std::string sql =
      fmt::format("ALTER SYSTEM KILL SESSION '{},{}'{}", sid, serial, hemen ? " IMMEDIATE" : "");
  // With sid 123, serial 4567 and hemen set, the statement reads ALTER SYSTEM KILL SESSION
  // '123,4567' IMMEDIATE.
  auto r = eslenmis(u, d, baglanti, "dba_kill", sql, json::object(), "dba.kill-yetkisiz");
  if (!r) return hata(r.error());
  // A second record besides the timing line, with a time of 0 and the SID added to the connection
  // name. It comes after the error check, so it marks only kills the server accepted.
  olcum::kaydet_ms(u, "dba_kill_yapildi", 0, fmt::format("{} sid={}", baglanti, sid));
  return dil::tp("dba.kill-tamam", {std::to_string(sid), std::to_string(serial)});
}

// ---- overview, alert log, report --------------------------------------------------------------------------

Sonuc<json> dba_ozet(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti) {
  // The three statements run in order, and the first failure ends the overview without sending the
  // rest.
  auto instance = eslenmis(u, d, baglanti, "dba_ozet_instance", OZET_INSTANCE, json::object(), "dba.ozet-yetkisiz");
  if (!instance) return instance;
  auto sayac = eslenmis(u, d, baglanti, "dba_ozet_sayac", OZET_SAYAC, json::object(), "dba.ozet-yetkisiz");
  if (!sayac) return sayac;
  auto bekleme = eslenmis(u, d, baglanti, "dba_ozet_bekleme", OZET_BEKLEME, json::object(), "dba.ozet-yetkisiz");
  if (!bekleme) return bekleme;
  return json{{"instance", std::move(*instance)}, {"sayaclar", std::move(*sayac)}, {"bekleyenler", std::move(*bekleme)}};
}

Sonuc<json> dba_alert_log(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                          std::string_view arama, std::int64_t satir) {
  // The count goes into the SQL as text and not as a bind, so it is brought into range first: 0
  // becomes 1 and 5000 becomes 2000.
  const std::int64_t adet = satir < 1 ? 1 : satir > EN_FAZLA_SATIR ? EN_FAZLA_SATIR : satir;
  const std::string_view filtre = ascii::kirp(arama);
  json degiskenler = json::object();
  // The bind is added under the same condition as ALERT_FILTRE below; a bind without its
  // placeholder, or the reverse, would make the statement fail. A % or _ typed in the search keeps
  // its LIKE meaning.
  if (!filtre.empty()) degiskenler["arama"] = fmt::format("%{}%", filtre);
  const std::string sql =
      fmt::format(fmt::runtime(ALERT_LOG), filtre.empty() ? std::string_view{} : ALERT_FILTRE, adet);
  return eslenmis(u, d, baglanti, "dba_alert_log", sql, degiskenler, "dba.alert-log-yetkisiz");
}

Sonuc<std::string> rapor_temizle(std::string_view sql) {
  std::string_view s = ascii::kirp(sql);
  while (!s.empty() && s.back() == ';') s.remove_suffix(1);
  // Removes the blanks that stood before the semicolons: " select 1 from dual ;; " ends as "select
  // 1 from dual".
  s = ascii::kirp(s);
  // The upper-case copy serves only the keyword test; the text returned keeps its case, which
  // matters for literals and quoted names.
  const std::string b = ascii::buyuk(s);
  if (!b.starts_with("SELECT") && !b.starts_with("WITH")) return hata(dil::metin("dba.rapor-yalniz-select"));
  return std::string(s);
}

Sonuc<nlohmann::ordered_json> dba_rapor_calistir(kabuk::Uygulama& u, sidecar::SidecarDurum& d,
                                                 std::string_view baglanti, std::string_view sql) {
  auto metin = rapor_temizle(sql);
  if (!metin) return hata(metin.error());
  // Calls sorgu_yaniti directly because the column list is needed besides the rows, and dba_sorgu
  // would drop it.
  auto r = sorgu_yaniti(u, d, baglanti, baglantilar::oturum_adi(baglantilar::sablon::DBA, baglanti), "dba_rapor",
                        *metin, json::object());
  if (!r) return hata(yetkisiz_erisim_cevir(r.error(), "dba.rapor-calistir-yetkisiz"));
  // A report shows its columns in the order the query selects them: each row is rebuilt in the reply's column
  // order (a row object by itself keeps its keys sorted).
  const json* satirlar = r->is_object() && r->contains("satirlar") ? &(*r)["satirlar"] : nullptr;
  // Missing rows give null, and a value that is not an array is passed on converted, with no
  // reordering.
  if (!satirlar || !satirlar->is_array()) return satirlar ? sirali(*satirlar) : nlohmann::ordered_json(nullptr);
  std::vector<std::string> kolonlar;
  if (auto it = r->find("kolonlar"); it != r->end() && it->is_array())
    for (const auto& k : *it)
      if (k.is_string()) kolonlar.push_back(k.get<std::string>());
  nlohmann::ordered_json sonuc = nlohmann::ordered_json::array();
  for (const auto& satir : *satirlar) {
    // A row that is not an object has no column names to order by and is copied as it stands.
    if (!satir.is_object()) {
      sonuc.push_back(sirali(satir));
      continue;
    }
    // With the columns NAME, ID a row stored as ID, NAME is rebuilt as NAME, ID. A column the row
    // lacks is skipped, not filled with null.
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    for (const auto& k : kolonlar)
      if (auto it = satir.find(k); it != satir.end()) o[k] = sirali(*it);
    // Cells whose key is not in the column list follow in sorted order, so none is lost. Without a
    // usable list, this loop alone fills the row.
    for (const auto& [k, v] : satir.items())
      if (!o.contains(k)) o[k] = sirali(v);
    sonuc.push_back(std::move(o));
  }
  return sonuc;
}

// ---- wiring -----------------------------------------------------------------------------------------------

void komutlari_kaydet(komut::Kayit& k) {
  using komut::Cagri;
  // The helper captures nothing, so each handler can hold its own copy; what it returns is a
  // reference to the sidecar state, not a copy.
  const auto sd = [](Cagri& c) -> sidecar::SidecarDurum& { return c.durum<sidecar::SidecarDurum>(); };
  // The command names and argument keys here are what callers send, so renaming one breaks them
  // even though this file still compiles.
  k.govde("dba_oturumlar", [sd](Cagri& c) {
    return dba_oturumlar(c.u, sd(c), c.al<std::string>("baglanti"), c.al<bool>("yalnizAktif"));
  });
  k.govde("dba_oturum_detay", [sd](Cagri& c) {
    return dba_oturum_detay(c.u, sd(c), c.al<std::string>("baglanti"), c.al<std::int64_t>("sid"));
  });
  k.govde("dba_kilitler", [sd](Cagri& c) { return dba_kilitler(c.u, sd(c), c.al<std::string>("baglanti")); });
  k.govde("oturum_sid_bul", [sd](Cagri& c) {
    return oturum_sid_bul(c.u, sd(c), c.al<std::string>("baglanti"), c.al<std::string>("oturum"));
  });
  k.govde("dba_longops", [sd](Cagri& c) {
    return dba_longops(c.u, sd(c), c.al<std::string>("baglanti"), c.al<std::int64_t>("sid"));
  });
  k.govde("bekleme_teshisi", [sd](Cagri& c) {
    return bekleme_teshisi(c.u, sd(c), c.al<std::string>("baglanti"), c.al<std::int64_t>("sid"));
  });
  // sid and serial are read as integers, not text; dba_kill relies on that when it writes them
  // into its statement.
  k.govde("dba_kill", [sd](Cagri& c) {
    return dba_kill(c.u, sd(c), c.al<std::string>("baglanti"), c.al<std::int64_t>("sid"),
                    c.al<std::int64_t>("serial"), c.al<bool>("hemen"));
  });
  k.govde("dba_ozet", [sd](Cagri& c) { return dba_ozet(c.u, sd(c), c.al<std::string>("baglanti")); });
  k.govde("dba_alert_log", [sd](Cagri& c) {
    return dba_alert_log(c.u, sd(c), c.al<std::string>("baglanti"), c.al<std::string>("arama"),
                         c.al<std::int64_t>("satir"));
  });
  k.govde("dba_rapor_calistir", [sd](Cagri& c) {
    return dba_rapor_calistir(c.u, sd(c), c.al<std::string>("baglanti"), c.al<std::string>("sql"));
  });
}

}  // namespace dba
