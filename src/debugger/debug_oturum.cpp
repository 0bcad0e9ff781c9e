// A run's calls on its sessions: the PL/SQL call, the stack, values and assignment, breakpoints, the optimisation
// note, stopping and closing; and the capability row.
#include <charconv>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "debugger/debug.h"
#include "ortak/sql_tirnak.h"

namespace debug {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

namespace {

constexpr std::int64_t OKUMA_SURESI_MS = 30000;
constexpr std::int64_t KAPATMA_SURESI_MS = 15000;
constexpr std::int64_t DURDURMA_SURESI_MS = 5000;
constexpr std::size_t EN_FAZLA_DEGER = 120;

std::uint64_t gecen_ms(std::chrono::steady_clock::time_point t0) {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count());
}

// A decimal integer with an optional sign, in the signed 64-bit range.
std::optional<std::int64_t> ondalik_tam(std::string_view s) {
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && s.front() == '-') return std::nullopt;
  }
  if (s.empty()) return std::nullopt;
  std::int64_t n = 0;
  auto [p, e] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (e != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return n;
}

std::string_view sondaki_iki_nokta(std::string_view s) {
  while (!s.empty() && s.back() == ':') s.remove_suffix(1);
  return s;
}

std::string hucre_metni(const json& satir, const char* ad) {
  if (!satir.is_object()) return {};
  auto it = satir.find(ad);
  return it != satir.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The optimisation level of a settings row: a number or a decimal text; anything else counts as 2.
std::int64_t seviye(const json& satir) {
  if (satir.is_object())
    if (auto it = satir.find("PLSQL_OPTIMIZE_LEVEL"); it != satir.end()) {
      if (it->is_number_unsigned())
        return it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : it->get<std::int64_t>();
      if (it->is_number_integer()) return it->get<std::int64_t>();
      if (it->is_string())
        if (auto n = ondalik_tam(it->get_ref<const std::string&>())) return *n;
    }
  return 2;
}

}  // namespace

// ---- the run record -----------------------------------------------------------------------------------------

DebugOturumu::DebugOturumu(std::string debug_oturum_adi_, std::string hedef_oturum_adi_, RpcCagrisi rpc_)
    : debug_oturum_adi(std::move(debug_oturum_adi_)),
      hedef_oturum_adi(std::move(hedef_oturum_adi_)),
      baslangic(std::chrono::steady_clock::now()),
      rpc(std::move(rpc_)) {}

Durum DebugOturumu::anlik() const {
  std::lock_guard l(durum_kilit_);
  return durum_;
}

void DebugOturumu::durum_yaz(Durum d) {
  std::lock_guard l(durum_kilit_);
  durum_ = std::move(d);
}

Durum DebugOturumu::bitir(std::uint64_t sure_ms, std::optional<std::string> hata) {
  std::lock_guard l(durum_kilit_);
  if (!std::holds_alternative<Bitti>(durum_)) durum_ = Bitti{std::move(hata), sure_ms};
  return durum_;
}

bool DebugOturumu::kosmaya_gec() {
  std::lock_guard l(durum_kilit_);
  if (std::holds_alternative<Bitti>(durum_)) return false;
  durum_ = Kosuyor{};
  return true;
}

std::optional<HedefSonucu> DebugOturumu::hedef_sonucu() const {
  std::lock_guard l(hedef_kilit_);
  return hedef_sonucu_;
}

void DebugOturumu::hedef_sonucu_yaz(HedefSonucu s) {
  std::lock_guard l(hedef_kilit_);
  hedef_sonucu_ = std::move(s);
}

std::vector<std::string> DebugOturumu::cikti() const {
  std::lock_guard l(cikti_kilit_);
  return cikti_satirlari_;
}

void DebugOturumu::cikti_yaz(std::vector<std::string> satirlar) {
  std::lock_guard l(cikti_kilit_);
  cikti_satirlari_ = std::move(satirlar);
}

std::vector<Breakpoint> DebugOturumu::breakpointler() const {
  std::lock_guard l(bp_kilit_);
  return breakpointler_;
}

std::optional<std::string> DebugOturumu::kosul(std::int64_t no) const {
  std::lock_guard l(bp_kilit_);
  for (const auto& b : breakpointler_)
    if (b.no == no) return b.kosul;
  return std::nullopt;
}

Sonuc<json> DebugOturumu::plsql(std::string_view oturum, std::string_view sql, const json& ciktilar,
                                std::int64_t zaman_asimi_ms) const {
  json p = {{"ad", oturum},
            {"sql", sql},
            {"girdiler", json::object()},
            {"ciktilar", ciktilar.is_null() ? json::object() : ciktilar},
            {"zamanAsimiMs", zaman_asimi_ms}};
  auto r = (*rpc)("plsql", p);
  if (!r) return hata(std::move(r.error()));
  if (r->is_object())
    if (auto it = r->find("ciktilar"); it != r->end()) return std::move(*it);
  return json(nullptr);
}

// ---- stack, values, assignment ------------------------------------------------------------------------------

namespace {

// The backtrace as text, one frame a line: the declarations and the statements, so that a step's block can run
// them too.
constexpr std::string_view YIGIN_DEGISKENLERI = "bt SYS.DBMS_DEBUG.BACKTRACE_TABLE; l VARCHAR2(32767); i BINARY_INTEGER;";
constexpr std::string_view YIGIN_GOVDESI =
    "  SYS.DBMS_DEBUG.PRINT_BACKTRACE(bt);\n"
    "  i := bt.FIRST;\n"
    "  WHILE i IS NOT NULL LOOP\n"
    "    l := l || i || ': ' || NVL(bt(i).owner, '') || '.' || NVL(bt(i).name, '__anonymous_block') || ' ' || "
    "NVL(bt(i).line#, 0) || CHR(10);\n"
    "    i := bt.NEXT(i);\n"
    "  END LOOP;\n"
    "  :l := l;\n";
const std::string yigin_sql_metni = fmt::format("DECLARE {}\nBEGIN\n{}END;", YIGIN_DEGISKENLERI, YIGIN_GOVDESI);

constexpr std::string_view DEGER_DEGISKENLERI = "v VARCHAR2(32767); rc BINARY_INTEGER;";

// Each name's value into :v{i} and its code into :c{i}; a name that raises gives -1 and the error text.
std::string degerler_govdesi(const std::vector<std::string>& adlar, std::int64_t cerceve) {
  std::string s;
  for (std::size_t i = 0; i < adlar.size() && i < EN_FAZLA_DEGER; ++i) {
    s += fmt::format(
        "  BEGIN rc := SYS.DBMS_DEBUG.GET_VALUE({}, {}, v, NULL); EXCEPTION WHEN OTHERS THEN rc := -1; v := SQLERRM; "
        "END;\n",
        sql_tirnak::metin(buyuk(adlar[i])), cerceve);
    s += fmt::format("  :v{} := v; :c{} := rc;\n", i, i);
  }
  return s;
}

json degerler_ciktilari(const std::vector<std::string>& adlar) {
  json ciktilar = json::object();
  for (std::size_t i = 0; i < std::min(adlar.size(), EN_FAZLA_DEGER); ++i) {
    ciktilar[fmt::format("v{}", i)] = "metin";
    ciktilar[fmt::format("c{}", i)] = "sayi";
  }
  return ciktilar;
}

std::vector<DegerOkuma> degerleri_al(const json& ciktilar, const std::vector<std::string>& adlar) {
  const std::size_t n = std::min(adlar.size(), EN_FAZLA_DEGER);
  std::vector<DegerOkuma> v;
  v.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::string va = fmt::format("v{}", i);
    v.push_back({adlar[i], hucre_metni(ciktilar, va.c_str()), sayi(ciktilar, fmt::format("c{}", i))});
  }
  return v;
}

}  // namespace

const std::string_view YIGIN_SQL = yigin_sql_metni;

std::vector<Cerceve> yigin_coz(std::string_view metin) {
  std::vector<Cerceve> cerceveler;
  std::size_t bas = 0;
  while (bas <= metin.size()) {
    std::size_t son = metin.find('\n', bas);
    if (son == std::string_view::npos) son = metin.size();
    std::string_view satir = metin.substr(bas, son - bas);
    bas = son + 1;
    if (!satir.empty() && satir.back() == '\r') satir.remove_suffix(1);
    auto bosluk = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (!satir.empty() && bosluk(satir.front())) satir.remove_prefix(1);
    while (!satir.empty() && bosluk(satir.back())) satir.remove_suffix(1);
    while (!satir.empty() && satir.front() == '(') satir.remove_prefix(1);
    std::string temiz;
    for (char c : satir)
      if (c != ')') temiz.push_back(c);
    std::vector<std::string_view> sozler;
    std::string_view t = temiz;
    for (std::size_t i = 0; i < t.size();) {
      while (i < t.size() && bosluk(t[i])) ++i;
      std::size_t j = i;
      while (j < t.size() && !bosluk(t[j])) ++j;
      if (j > i) sozler.push_back(t.substr(i, j - i));
      i = j;
    }
    if (sozler.size() < 2) continue;
    auto satir_no = ondalik_tam(sondaki_iki_nokta(sozler.back()));
    if (!satir_no) continue;
    Cerceve c;
    c.satir = *satir_no;
    const auto sira = static_cast<std::int64_t>(cerceveler.size()) + 1;
    if (sozler.size() == 2) {
      c.program = std::string(sozler[0]);
      c.no = sira;
    } else {
      c.no = ondalik_tam(sondaki_iki_nokta(sozler[0])).value_or(sira);
      for (std::size_t i = 1; i + 1 < sozler.size(); ++i) {
        if (i > 1) c.program += ' ';
        c.program += sozler[i];
      }
    }
    cerceveler.push_back(std::move(c));
    if (son == metin.size()) break;
  }
  return cerceveler;
}

Sonuc<std::vector<Cerceve>> DebugOturumu::yigin() const {
  auto r = plsql(debug_oturum_adi, YIGIN_SQL, json{{"l", "metin"}}, OKUMA_SURESI_MS);
  if (!r) return hata(std::move(r.error()));
  std::string l = hucre_metni(*r, "l");
  return yigin_coz(l);
}

std::string degerler_sql(const std::vector<std::string>& adlar, std::int64_t cerceve) {
  return fmt::format("DECLARE {}\nBEGIN\n{}END;", DEGER_DEGISKENLERI, degerler_govdesi(adlar, cerceve));
}

Sonuc<std::vector<DegerOkuma>> DebugOturumu::degerler(const std::vector<std::string>& adlar,
                                                      std::int64_t cerceve) const {
  if (adlar.empty()) return std::vector<DegerOkuma>{};
  auto r = plsql(debug_oturum_adi, degerler_sql(adlar, cerceve), degerler_ciktilari(adlar), OKUMA_SURESI_MS);
  if (!r) return hata(std::move(r.error()));
  return degerleri_al(*r, adlar);
}

// At a stop (the call answered 0 and the run goes on), the reads run in a block of their own: their failure
// leaves :okundu unset and the step as it is.
std::string okumali_devam_sql(std::string_view bayraklar, const std::vector<std::string>& adlar) {
  std::string govde = fmt::format(
      "  IF r = 0 AND ri.terminated = 0 THEN\n  BEGIN\n{}{}  :okundu := 1;\n"
      "  EXCEPTION WHEN OTHERS THEN NULL;\n  END;\n  END IF;\n",
      YIGIN_GOVDESI, degerler_govdesi(adlar, 0));
  return devam_sql(bayraklar, fmt::format(" {} {}", YIGIN_DEGISKENLERI, DEGER_DEGISKENLERI), govde);
}

json okumali_cikti_semasi(const std::vector<std::string>& adlar) {
  json c = cikti_semasi();
  c["l"] = "metin";
  c["okundu"] = "sayi";
  c.update(degerler_ciktilari(adlar));
  return c;
}

bool okumayi_al(const json& ciktilar, DurakOkumasi& okuma) {
  if (sayi(ciktilar, "okundu") != 1) return false;
  okuma.yigin = yigin_coz(hucre_metni(ciktilar, "l"));
  okuma.degerler = degerleri_al(ciktilar, okuma.adlar);
  return true;
}

std::string deger_ata_sql(std::string_view ad, std::string_view ifade, std::int64_t cerceve) {
  // The expression is the user's own PL/SQL (running it is the job); it travels as one text literal.
  return fmt::format("BEGIN :r := SYS.DBMS_DEBUG.SET_VALUE({}, {}); END;", cerceve,
                     sql_tirnak::metin(fmt::format("{} := {};", buyuk(ad), ifade)));
}

Sonuc<void> DebugOturumu::deger_ata(std::string_view ad, std::string_view ifade, std::int64_t cerceve) const {
  auto r = plsql(debug_oturum_adi, deger_ata_sql(ad, ifade, cerceve), json{{"r", "sayi"}}, OKUMA_SURESI_MS);
  if (!r) return hata(std::move(r.error()));
  if (auto kod = sayi(*r, "r"); kod != 0) return hata(fmt::format("SET_VALUE {}", kod));
  return {};
}

// ---- breakpoints --------------------------------------------------------------------------------------------

std::string breakpoint_sql(const Breakpoint& bp) {
  return fmt::format(
      "DECLARE pi SYS.DBMS_DEBUG.PROGRAM_INFO; bpn BINARY_INTEGER; r BINARY_INTEGER;\n"
      "BEGIN\n"
      "  pi.namespace := {}; pi.name := {}; pi.owner := {}; pi.dblink := NULL;\n"
      "  r := SYS.DBMS_DEBUG.SET_BREAKPOINT(pi, {}, bpn);\n"
      "  :r := r; :bpn := bpn;\n"
      "END;",
      ad_alani(bp.tip), sql_tirnak::metin(buyuk(bp.ad)), sql_tirnak::metin(buyuk(bp.owner)), bp.satir);
}

Sonuc<Breakpoint> DebugOturumu::breakpoint_ekle(Breakpoint bp) {
  auto r = plsql(debug_oturum_adi, breakpoint_sql(bp), json{{"r", "sayi"}, {"bpn", "sayi"}}, OKUMA_SURESI_MS);
  if (!r) return hata(std::move(r.error()));
  const std::int64_t kod = sayi(*r, "r");
  if (kod != 0) return hata(fmt::format("SET_BREAKPOINT {}{}", kod, kod == 28 ? " — obje DEBUG ile derlenmemiş" : ""));
  bp.no = sayi(*r, "bpn");
  std::lock_guard l(bp_kilit_);
  breakpointler_.push_back(bp);
  return bp;
}

Sonuc<void> DebugOturumu::breakpoint_sil(std::int64_t no) {
  auto r = plsql(debug_oturum_adi, fmt::format("BEGIN :r := SYS.DBMS_DEBUG.DELETE_BREAKPOINT({}); END;", no),
                 json{{"r", "sayi"}}, OKUMA_SURESI_MS);
  if (!r) return hata(std::move(r.error()));
  // A breakpoint the session does not know is as good as deleted; any other refusal leaves it set, and its
  // entry stays so that its condition is still applied.
  const std::int64_t kod = sayi(*r, "r");
  if (kod != 0 && kod != BREAKPOINT_YOK_KODU) return hata(fmt::format("DELETE_BREAKPOINT {}", kod));
  std::lock_guard l(bp_kilit_);
  std::erase_if(breakpointler_, [no](const Breakpoint& b) { return b.no == no; });
  return {};
}

std::string DebugOturumu::optimize_uyarisi(const std::vector<Breakpoint>& bps) const {
  if (bps.empty()) return {};
  // Every unit under its own owner.
  std::string ciftler;
  for (const auto& b : bps) {
    if (!ciftler.empty()) ciftler += ',';
    ciftler += fmt::format("({},{})", sql_tirnak::metin(buyuk(b.owner)), sql_tirnak::metin(buyuk(b.ad)));
  }
  const std::string sql = fmt::format(
      "SELECT name, type, plsql_debug, plsql_optimize_level FROM all_plsql_object_settings WHERE (owner, name) IN "
      "({})",
      ciftler);
  auto r = (*rpc)("sorgula", json{{"ad", debug_oturum_adi}, {"sql", sql}, {"degiskenler", json::object()},
                                  {"maxSatir", 20}});
  if (!r || !r->is_object()) return {};
  auto it = r->find("satirlar");
  if (it == r->end() || !it->is_array()) return {};
  std::string bulgular;
  for (const auto& satir : *it) {
    const std::string debug_isareti = buyuk(hucre_metni(satir, "PLSQL_DEBUG"));
    const std::int64_t sev = seviye(satir);
    if (debug_isareti == "TRUE" && sev <= 1) continue;
    if (!bulgular.empty()) bulgular += " · ";
    bulgular += fmt::format("{} ({}): DEBUG={}, OPTIMIZE={}", hucre_metni(satir, "NAME"), hucre_metni(satir, "TYPE"),
                            debug_isareti, sev);
  }
  if (bulgular.empty()) return {};
  return fmt::format(
      " — {} · düzeltmek için: ALTER PACKAGE <ad> COMPILE BODY PLSQL_OPTIMIZE_LEVEL=1 PLSQL_DEBUG=TRUE REUSE SETTINGS",
      bulgular);
}

// ---- stopping and closing -----------------------------------------------------------------------------------

void DebugOturumu::durdur() {
  durdur_istegi.store(true);
  bool durmustu = false;
  {
    std::lock_guard l(durum_kilit_);
    durmustu = std::holds_alternative<Durdu>(durum_);
    if (!std::holds_alternative<Bitti>(durum_)) durum_ = Bitti{std::string("iptal"), gecen_ms(baslangic)};
  }
  // Clean-up: every call is sent whatever the one before it answered.
  if (durmustu)
    (void)plsql(debug_oturum_adi, devam_sql("SYS.DBMS_DEBUG.ABORT_EXECUTION"), cikti_semasi(), DURDURMA_SURESI_MS);
  for (const std::string* ad : {&debug_oturum_adi, &hedef_oturum_adi}) {
    (void)(*rpc)("iptal", json{{"ad", *ad}});
    (void)(*rpc)("kapat", json{{"ad", *ad}});
  }
}

void DebugOturumu::kapat() {
  (void)plsql(debug_oturum_adi, "BEGIN SYS.DBMS_DEBUG.DETACH_SESSION; END;", json::object(), KAPATMA_SURESI_MS);
  (void)(*rpc)("kapat", json{{"ad", hedef_oturum_adi}});
  (void)(*rpc)("kapat", json{{"ad", debug_oturum_adi}});
}

// ---- capability ---------------------------------------------------------------------------------------------

const std::string_view YETENEK_SQL =
    "SELECT (SELECT count(*) FROM all_objects WHERE owner = 'SYS' AND object_name = 'DBMS_DEBUG' AND object_type = "
    "'PACKAGE') dbg, (SELECT count(*) FROM all_objects WHERE owner = 'SYS' AND object_name = 'DBMS_HPROF' AND "
    "object_type = 'PACKAGE') hprof, (SELECT count(*) FROM session_privs WHERE privilege = 'DEBUG CONNECT SESSION') "
    "dcs, (SELECT count(*) FROM session_privs WHERE privilege = 'DEBUG ANY PROCEDURE') dap, (SELECT count(*) FROM "
    "user_tables WHERE table_name = 'DBMSHP_RUNS') hpt, (SELECT version_full FROM product_component_version WHERE "
    "ROWNUM = 1) surum FROM dual";

// The same before 18c, whose product_component_version has `version` only.
const std::string_view YETENEK_ESKI_SQL =
    "SELECT (SELECT count(*) FROM all_objects WHERE owner = 'SYS' AND object_name = 'DBMS_DEBUG' AND object_type = "
    "'PACKAGE') dbg, (SELECT count(*) FROM all_objects WHERE owner = 'SYS' AND object_name = 'DBMS_HPROF' AND "
    "object_type = 'PACKAGE') hprof, (SELECT count(*) FROM session_privs WHERE privilege = 'DEBUG CONNECT SESSION') "
    "dcs, (SELECT count(*) FROM session_privs WHERE privilege = 'DEBUG ANY PROCEDURE') dap, (SELECT count(*) FROM "
    "user_tables WHERE table_name = 'DBMSHP_RUNS') hpt, (SELECT version FROM product_component_version WHERE "
    "ROWNUM = 1) surum FROM dual";

Yetenek yetenek_cikar(const json& satir) {
  Yetenek y;
  y.dbms_debug = sayi(satir, "DBG") > 0;
  y.dbms_hprof = sayi(satir, "HPROF") > 0;
  y.debug_connect_session = sayi(satir, "DCS") > 0;
  y.debug_any_procedure = sayi(satir, "DAP") > 0;
  y.hprof_tablolari = sayi(satir, "HPT") > 0;
  y.surum = hucre_metni(satir, "SURUM");
  if (!y.dbms_debug) y.eksikler.emplace_back("EXECUTE ON SYS.DBMS_DEBUG");
  if (!y.debug_connect_session) y.eksikler.emplace_back("DEBUG CONNECT SESSION");
  if (!y.dbms_hprof) y.eksikler.emplace_back("EXECUTE ON SYS.DBMS_HPROF");
  return y;
}

ojson yetenek_json(const Yetenek& y) {
  ojson j = ojson::object();
  j["dbmsDebug"] = y.dbms_debug;
  j["dbmsHprof"] = y.dbms_hprof;
  j["debugConnectSession"] = y.debug_connect_session;
  j["debugAnyProcedure"] = y.debug_any_procedure;
  j["hprofTablolari"] = y.hprof_tablolari;
  j["surum"] = y.surum;
  j["eksikler"] = y.eksikler;
  return j;
}

}  // namespace debug
