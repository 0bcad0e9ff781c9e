// The debugger's records and their JSON forms, the registry, the process-wide start marks, the small readers every
// debugger operation shares, the trace and the session helpers.
#include "debugger/debug.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "kabuk/kabuk.h"
#include "oracle/oturumlar.h"
#include "oracle/sidecar.h"
#include "ortak/harf.h"
#include "ortak/json_oku.h"
#include "ortak/sql_tirnak.h"
#include "ortak/utf8.h"

namespace debug {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

// ---- the registry -------------------------------------------------------------------------------------------

Sonuc<std::shared_ptr<DebugOturumu>> oturum_al(DebugDurum& d, std::string_view baglanti) {
  // The shared_ptr is copied while the lock is held, so the caller's session stays alive even if
  // kaydet puts another one in its place afterwards.
  std::lock_guard l(d.kilit);
  auto it = d.oturumlar.find(std::string(baglanti));
  if (it == d.oturumlar.end()) return hata(std::string(OTURUM_YOK));
  return it->second;
}

// A finished session stays in the registry, so finding an entry is not enough: one whose snapshot
// is Bitti counts as over. anlik() runs with the registry lock held.
bool debug_suruyor(DebugDurum& d, std::string_view baglanti) {
  std::lock_guard l(d.kilit);
  auto it = d.oturumlar.find(std::string(baglanti));
  return it != d.oturumlar.end() && !std::holds_alternative<Bitti>(it->second->anlik());
}

void kaydet(DebugDurum& d, std::string_view baglanti, std::shared_ptr<DebugOturumu> o) {
  std::shared_ptr<DebugOturumu> eski;  // released after the lock
  std::lock_guard l(d.kilit);
  // For a connection without an entry, operator[] creates an empty pointer, so eski stays null and
  // nothing is released.
  auto& yer = d.oturumlar[std::string(baglanti)];
  eski = std::move(yer);
  yer = std::move(o);
}

// Testing and setting happen under one lock, so of two simultaneous starts on a connection just
// one gets true. That caller has to call baslama_birak on every way out, or later starts keep
// getting false.
bool baslama_isaretle(DebugDurum& d, std::string_view baglanti) {
  std::lock_guard l(d.kilit);
  return d.baslayanlar.emplace(baglanti).second;
}

// Erases the mark whoever set it, so a caller that got false from baslama_isaretle must not call
// this. Erasing an absent mark does nothing.
void baslama_birak(DebugDurum& d, std::string_view baglanti) {
  std::lock_guard l(d.kilit);
  d.baslayanlar.erase(std::string(baglanti));
}

bool basliyor_mu(DebugDurum& d, std::string_view baglanti) {
  std::lock_guard l(d.kilit);
  return d.baslayanlar.contains(std::string(baglanti));
}

namespace {

// Cancel requests by connection name, kept apart from DebugDurum with a lock of their own. The
// transparent comparator lets iptal_al search with a string_view without building a string.
struct IptalKumesi {
  std::mutex kilit;
  std::set<std::string, std::less<>> adlar;
};
// The static local is built on first use, which C++ makes thread-safe, and is the one instance for
// the whole process.
IptalKumesi& baslat_iptal() {
  static IptalKumesi k;
  return k;
}

struct HazirHaritasi {
  std::mutex kilit;
  std::map<std::string, std::chrono::steady_clock::time_point, std::less<>> harita;
};
HazirHaritasi& hazirlar() {
  static HazirHaritasi h;
  return h;
}

}  // namespace

// Names form a set, so marking twice before iptal_al runs still yields a single true. The mark
// stays until it is taken, even when no start is under way.
void iptal_isaretle(std::string_view baglanti) {
  auto& k = baslat_iptal();
  std::lock_guard l(k.kilit);
  k.adlar.emplace(baglanti);
}

// Taking the mark also removes it, so one request cancels one start and does not leak into the
// next.
bool iptal_al(std::string_view baglanti) {
  auto& k = baslat_iptal();
  std::lock_guard l(k.kilit);
  auto it = k.adlar.find(baglanti);
  if (it == k.adlar.end()) return false;
  k.adlar.erase(it);
  return true;
}

// The latest time wins: insert_or_assign overwrites a mark that was not yet taken, where emplace
// would keep the old one.
void hazir_isaretle(std::string_view baglanti, std::chrono::steady_clock::time_point an) {
  auto& h = hazirlar();
  std::lock_guard l(h.kilit);
  h.harita.insert_or_assign(std::string(baglanti), an);
}

std::optional<std::chrono::steady_clock::time_point> hazir_al(std::string_view baglanti) {
  auto& h = hazirlar();
  std::lock_guard l(h.kilit);
  auto it = h.harita.find(baglanti);
  if (it == h.harita.end()) return std::nullopt;
  // Copied out before the erase, which invalidates the iterator.
  auto an = it->second;
  h.harita.erase(it);
  return an;
}

// ---- JSON forms ---------------------------------------------------------------------------------------------

ojson konum_json(const Konum& k) {
  ojson j = ojson::object();
  j["owner"] = k.owner;
  j["ad"] = k.ad;
  j["namespace"] = k.namespace_;
  j["satir"] = k.satir;
  j["derinlik"] = k.derinlik;
  j["sebep"] = k.sebep;
  j["sebepAdi"] = k.sebep_adi;
  // An empty breakpoint is written as an explicit null, while kosulKararsiz below is left out
  // altogether unless it is true. Readers must handle both forms.
  j["breakpoint"] = k.breakpoint ? ojson(*k.breakpoint) : ojson(nullptr);
  j["gecenMs"] = k.gecen_ms;
  if (k.kosul_kararsiz) j["kosulKararsiz"] = true;
  return j;
}

ojson durum_json(const Durum& d) {
  ojson j = ojson::object();
  if (std::holds_alternative<Hazir>(d)) {
    j["durum"] = "Hazir";
  } else if (std::holds_alternative<Kosuyor>(d)) {
    j["durum"] = "Kosuyor";
  } else if (const auto* dd = std::get_if<Durdu>(&d)) {
    j["durum"] = "Durdu";
    j["konum"] = konum_json(dd->konum);
  } else {
    // Whatever is not one of the three states above is taken to be Bitti. A new alternative in the
    // variant needs its own branch, or std::get throws std::bad_variant_access here.
    const auto& b = std::get<Bitti>(d);
    j["durum"] = "Bitti";
    j["hata"] = b.hata ? ojson(*b.hata) : ojson(nullptr);
    j["sureMs"] = b.sure_ms;
  }
  return j;
}

// Uses the same key names that breakpoint_oku reads, so a key renamed here must be renamed there
// too.
ojson breakpoint_json(const Breakpoint& b) {
  ojson j = ojson::object();
  j["owner"] = b.owner;
  j["ad"] = b.ad;
  j["tip"] = b.tip;
  j["satir"] = b.satir;
  j["kosul"] = b.kosul;
  j["etkin"] = b.etkin;
  j["no"] = b.no ? ojson(*b.no) : ojson(nullptr);
  return j;
}

ojson derleme_birimi_json(const DerlemeBirimi& b) {
  ojson j = ojson::object();
  j["owner"] = b.owner;
  j["ad"] = b.ad;
  j["tip"] = b.tip;
  j["plsqlDebug"] = b.plsql_debug;
  j["opt"] = b.opt;
  j["baskaSema"] = b.baska_sema;
  return j;
}

// Identifies a unit by all three parts, since a package and its body share owner and name:
// HR.PKG.PACKAGE and HR.PKG.PACKAGE BODY are different keys.
std::string birim_anahtari(const DerlemeBirimi& b) { return fmt::format("{}.{}.{}", b.owner, b.ad, b.tip); }

ojson cerceve_json(const Cerceve& c) {
  ojson j = ojson::object();
  j["no"] = c.no;
  j["program"] = c.program;
  j["satir"] = c.satir;
  return j;
}

// ---- readers ------------------------------------------------------------------------------------------------

namespace {

Sonuc<std::int64_t> i64_oku(const json& d) {
  if (d.is_number_integer()) {
    // nlohmann reports unsigned values as integers too, and get<int64_t> would wrap a large one to
    // a negative number. 9223372036854775808 is therefore refused, while 9223372036854775807
    // passes.
    if (d.is_number_unsigned() && d.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
      return hata(fmt::format("invalid value: integer `{}`, expected i64", d.get<std::uint64_t>()));
    return d.get<std::int64_t>();
  }
  return hata(json_oku::tur_hatasi(d, "i64"));
}

// The reader keeps a reference to hedef, so the field description must not outlive it. The target
// is written only after a successful read.
json_oku::Alan i64_alani(std::string_view ad, std::int64_t& hedef, bool zorunlu) {
  return {ad, zorunlu, [&hedef](const json& d) -> Sonuc<void> {
            auto v = i64_oku(d);
            if (!v) return hata(std::move(v.error()));
            hedef = *v;
            return {};
          }};
}

json_oku::Alan secimli_i64_alani(std::string_view ad, std::optional<std::int64_t>& hedef) {
  return {ad, false, [&hedef](const json& d) -> Sonuc<void> {
            // An explicit null clears the target, whereas i64_alani treats null as a type error.
            if (d.is_null()) {
              hedef.reset();
              return {};
            }
            auto v = i64_oku(d);
            if (!v) return hata(std::move(v.error()));
            hedef = *v;
            return {};
          }};
}

}  // namespace

Sonuc<Breakpoint> breakpoint_oku(const json& j) {
  Breakpoint b;
  // The entries refer to members of b, so json_oku::kayit fills b in place and b has to be
  // declared first.
  const json_oku::Alan alanlar[] = {
      json_oku::alan("owner", b.owner, true), json_oku::alan("ad", b.ad, true),
      json_oku::alan("tip", b.tip, true),     i64_alani("satir", b.satir, true),
      json_oku::alan("kosul", b.kosul),       json_oku::alan("etkin", b.etkin),
      secimli_i64_alani("no", b.no),
  };
  if (auto r = json_oku::kayit(j, "struct Breakpoint", alanlar); !r) return hata(std::move(r.error()));
  return b;
}

Sonuc<BaslatIstegi> baslat_istegi_oku(const json& j) {
  BaslatIstegi b;
  const json_oku::Alan alanlar[] = {
      json_oku::alan("blok", b.blok, true),
      {"breakpoints", false,
       [&b](const json& d) -> Sonuc<void> {
         auto v = json_oku::liste<Breakpoint>(d, [](const json& e) { return breakpoint_oku(e); });
         if (!v) return hata(std::move(v.error()));
         b.breakpoints = std::move(*v);
         return {};
       }},
      json_oku::alan("ilkSatirdaDur", b.ilk_satirda_dur),
      secimli_i64_alani("zamanAsimiSn", b.zaman_asimi_sn),
      json_oku::alan("derlemeOnayi", b.derleme_onayi),
      json_oku::alan("derlemeRed", b.derleme_red),
      {"bindler", false,
       [&b](const json& d) -> Sonuc<void> {
         // A null counts as no binds at all. For an object, the pairs come out sorted by name,
         // because nlohmann::json does not keep the written order.
         if (d.is_null()) return {};
         if (!d.is_object()) return hata(std::string("invalid type: `bindler` must be an object"));
         for (const auto& [ad, v] : d.items()) {
           // Text, numbers and null are kept as JSON values; a boolean, array or object refuses
           // the whole request with the bind's name in the message.
           if (!v.is_string() && !v.is_number() && !v.is_null())
             return hata(fmt::format("invalid type: bind `{}` must be a text or a number", ad));
           b.bindler.emplace_back(ad, v);
         }
         return {};
       }},
  };
  if (auto r = json_oku::kayit(j, "struct BaslatIstegi", alanlar); !r) return hata(std::move(r.error()));
  return b;
}

Sonuc<BaslatIstegi> baslat_istegi_coz(std::string_view metin) {
  auto j = json_oku::ayristir(metin, json_oku::Yinelenen::Reddet);
  if (!j) return hata(std::move(j.error()));
  return baslat_istegi_oku(*j);
}

// A request can shorten the wait but not extend it past 60 seconds: nothing given is 60, 2 becomes
// 5, 30 stays 30 and 600 becomes 60. Zero and negative values also become 5.
std::int64_t bekleme_saniyesi(std::optional<std::int64_t> zaman_asimi_sn) {
  if (!zaman_asimi_sn) return 60;
  return std::clamp<std::int64_t>(*zaman_asimi_sn, 5, 60);
}

// Takes the request by value and moves its parts out, so a caller that passes an rvalue copies no
// block or list. The time-out is the one value changed on the way.
BaslatGirdisi girdi_kur(BaslatIstegi istek) {
  BaslatGirdisi g;
  g.blok = std::move(istek.blok);
  g.breakpoints = std::move(istek.breakpoints);
  g.derleme_onayi = std::move(istek.derleme_onayi);
  g.derleme_red = std::move(istek.derleme_red);
  g.ilk_satirda_dur = istek.ilk_satirda_dur;
  g.bekleme_sn = bekleme_saniyesi(istek.zaman_asimi_sn);
  g.bindler = std::move(istek.bindler);
  return g;
}

Sonuc<DerlemeBirimi> derleme_birimi_oku(const json& j) {
  DerlemeBirimi b;
  const json_oku::Alan alanlar[] = {
      json_oku::alan("owner", b.owner, true),
      json_oku::alan("ad", b.ad, true),
      json_oku::alan("tip", b.tip, true),
      json_oku::alan("plsqlDebug", b.plsql_debug, true),
      i64_alani("opt", b.opt, true),
      json_oku::alan("baskaSema", b.baska_sema),
  };
  if (auto r = json_oku::kayit(j, "struct DerlemeBirimi", alanlar); !r) return hata(std::move(r.error()));
  return b;
}

// ---- small readers ------------------------------------------------------------------------------------------

std::int64_t sayi(const json& nesne, std::string_view anahtar) {
  // A lenient reader: a missing key, a wrong type, a fraction or an out-of-range number all give
  // 0, so callers cannot tell these from a real 0. Integers written as text are accepted.
  if (!nesne.is_object()) return 0;
  auto it = nesne.find(anahtar);
  if (it == nesne.end()) return 0;
  const json& v = *it;
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    return u > static_cast<std::uint64_t>(INT64_MAX) ? 0 : static_cast<std::int64_t>(u);
  }
  if (v.is_number_integer()) return v.get<std::int64_t>();
  if (!v.is_string()) return 0;
  const std::string& s = v.get_ref<const std::string&>();
  std::size_t i = 0;
  bool eksi = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) eksi = s[i++] == '-';
  if (i == s.size()) return 0;
  // Accumulated as a negative number so that the smallest value fits.
  std::int64_t n = 0;
  for (; i < s.size(); ++i) {
    // One foreign character voids the whole text, blanks and decimal points included: "12.5" gives
    // 0, not 12.
    if (s[i] < '0' || s[i] > '9') return 0;
    int r = s[i] - '0';
    // Tests before multiplying, since signed overflow is undefined. With n at -922337203685477580,
    // digit 8 gives a limit of -922337203685477580 and passes, landing exactly on the minimum;
    // digit 9 gives -922337203685477579, so n is below it and the result is 0.
    if (n < (std::numeric_limits<std::int64_t>::min() + r) / 10) return 0;
    n = n * 10 - r;
  }
  if (!eksi) {
    // The minimum has no positive counterpart, so "9223372036854775808" gives 0, while the same
    // digits with a minus sign are returned as they are.
    if (n == std::numeric_limits<std::int64_t>::min()) return 0;
    return -n;
  }
  return n;
}

// Codes are DBMS_DEBUG's reason values as devam_sql returns them in :sebep. An unlisted code gives
// "?", and konum_cikar keeps the number beside the text.
std::string_view sebep_adi(std::int64_t sebep) {
  switch (sebep) {
    case 0: return "none";
    case 2: return "interpreter_starting";
    case 3: return "breakpoint";
    case 6: return "enter";
    case 7: return "return";
    case 8: return "finish";
    case 9: return "line";
    case 10: return "exception";
    case 11: return "interpreter_exiting";
    case 15: return "exit";
    case 16: return "handler";
    case 17: return "timeout";
    case 20: return "instantiate";
    case 21: return "abort";
    case 25: return "knl_exit";
    default: return "?";
  }
}

// Reads the outputs named in cikti_semasi, except r and bitti, which callers must check
// themselves. Missing or null texts become empty strings and missing numbers 0.
Konum konum_cikar(const json& c) {
  auto metin_uye = [&](const char* a) -> std::string {
    if (!c.is_object()) return {};
    auto it = c.find(a);
    return it != c.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  Konum k;
  k.owner = metin_uye("owner");
  k.ad = metin_uye("prog");
  k.namespace_ = sayi(c, "ns");
  k.satir = sayi(c, "satir");
  k.derinlik = sayi(c, "derinlik");
  k.sebep = sayi(c, "sebep");
  k.sebep_adi = std::string(sebep_adi(k.sebep));
  // Zero, which sayi also gives for a missing value, means the stop belongs to no breakpoint, so
  // the field stays empty.
  if (auto bp = sayi(c, "bp"); bp > 0) k.breakpoint = bp;
  return k;
}

// The keys must match the bind names in devam_sql one for one, without the colon. A list made up
// of pairs that start with a string becomes a JSON object in nlohmann, not an array.
json cikti_semasi() {
  return {{"r", "sayi"},       {"satir", "sayi"}, {"prog", "metin"}, {"owner", "metin"}, {"ns", "sayi"},
          {"derinlik", "sayi"}, {"sebep", "sayi"}, {"bp", "sayi"},    {"bitti", "sayi"}};
}

// All three arguments go into the PL/SQL unescaped, so they must be code built by the caller, not
// user text. ek_degiskenler follows the declarations and ek_govde runs after the binds are set, so
// both can use ri and r; each must end its own statements with a semicolon.
std::string devam_sql(std::string_view bayraklar, std::string_view ek_degiskenler, std::string_view ek_govde) {
  return fmt::format(
      "DECLARE ri SYS.DBMS_DEBUG.RUNTIME_INFO; r BINARY_INTEGER;{}\n"
      "BEGIN\n"
      "  r := SYS.DBMS_DEBUG.CONTINUE(ri, {}, {});\n"
      "  :r := r; :satir := ri.line#; :prog := ri.program.name; :owner := ri.program.owner; "
      ":ns := ri.program.namespace; :derinlik := ri.stackdepth; :sebep := ri.reason; :bp := ri.breakpoint; "
      ":bitti := ri.terminated;\n"
      "{}END;",
      ek_degiskenler, bayraklar,
      "SYS.DBMS_DEBUG.INFO_GETLINEINFO + SYS.DBMS_DEBUG.INFO_GETSTACKDEPTH + SYS.DBMS_DEBUG.INFO_GETBREAKPOINT",
      ek_govde);
}

Sonuc<std::string> tanitici(std::string_view ad) {
  // Quoting cannot rescue these names: Oracle allows neither a double quote nor a NUL inside a
  // quoted identifier, and a quote would end the name early and turn the rest into SQL.
  if (ad.empty() || ad.find('"') != std::string_view::npos || ad.find('\0') != std::string_view::npos)
    return hata(fmt::format("geçersiz ad: {}", ad));
  return sql_tirnak::ad(ad);
}

std::string buyuk(std::string_view metin) { return harf::buyuk(metin); }

// Gives the DBMS_DEBUG namespace number for a unit type, ignoring case. Package and type
// specifications, procedures, functions and unknown types all fall through to 1.
std::int64_t ad_alani(std::string_view tip) {
  const std::string b = buyuk(tip);
  if (b == "CURSOR") return 0;
  if (b == "PACKAGE BODY" || b == "TYPE BODY") return 2;
  if (b == "TRIGGER") return 3;
  return 1;
}

// ---- the trace ----------------------------------------------------------------------------------------------

void iz(std::string_view mesaj) {
  // The variable only has to exist; even an empty value turns the trace on.
  if (!std::getenv("TALBR_DEBUG_IZ")) return;
  // The clock starts at the first traced message, not at program start, so the times are offsets
  // from that message.
  static const auto T0 = std::chrono::steady_clock::now();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - T0).count();
  std::string satir = fmt::format("[debug +{}ms] {}\n", ms, mesaj);
  std::fwrite(satir.data(), 1, satir.size(), stderr);
  std::fflush(stderr);
}

// ---- sessions -----------------------------------------------------------------------------------------------

std::string hedef_adi(std::string_view baglanti) {
  // The target session and the debugger session that steers it use different templates, so one
  // connection can hold both under separate names.
  return baglantilar::oturum_adi(baglantilar::sablon::DBG_HEDEF, baglanti);
}
std::string debug_adi(std::string_view baglanti) {
  return baglantilar::oturum_adi(baglantilar::sablon::DBG, baglanti);
}

RpcCagrisi rpc_kur(kabuk::Uygulama& u) {
  return std::make_shared<const RpcIslev>([&u](std::string_view metod, const json& params) -> Sonuc<json> {
    // Looked up at each call instead of captured, so a missing sidecar state becomes an error
    // result. u itself is captured by reference and must outlive the returned function.
    auto* s = u.bul<sidecar::SidecarDurum>();
    if (!s) return hata(std::string("state not managed: sidecar::SidecarDurum"));
    return sidecar::cagri_sureli(*s, metod, params, std::nullopt);
  });
}

Sonuc<std::vector<std::string>> acik_oturumlar(sidecar::SidecarDurum& d) {
  auto r = sidecar::cagri_sureli(d, "durum", json::object(), sidecar::VARSAYILAN_SURE);
  if (!r) return hata(std::move(r.error()));
  std::vector<std::string> adlar;
  // An answer of another shape gives an empty list rather than an error, so an empty result does
  // not prove that no session is open.
  if (r->is_object())
    if (auto it = r->find("baglantilar"); it != r->end() && it->is_array())
      for (const auto& a : *it)
        if (a.is_string()) adlar.push_back(a.get<std::string>());
  return adlar;
}

Sonuc<std::string> meta_oturumu(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti) {
  std::string ad = baglantilar::oturum_adi(baglantilar::sablon::META, baglanti);
  // The session is the connection's shared one: the common ensure step opens it once however many ask at once.
  auto r = baglantilar::oturum_garanti(u, d, baglanti, ad);
  if (!r) return hata(std::move(r.error()));
  return ad;
}

std::vector<Sonuc<void>> oturumlari_ac(const std::vector<std::string>& adlar, const Acici& acici) {
  // Sized in full before any thread starts, so the elements never move and each thread writes its
  // own slot without a lock. Results keep the order of adlar.
  std::vector<Sonuc<void>> sonuclar(adlar.size(), hata(std::string("oturum açılışı düştü")));
  {
    // The inner block ends the jthreads, whose destructors join, before sonuclar is returned.
    // Without it the vector could be handed back while threads still write to it.
    std::vector<std::jthread> iplikler;
    iplikler.reserve(adlar.size());
    for (std::size_t i = 0; i < adlar.size(); ++i) {
      iplikler.emplace_back([&, i] {
        try {
          // acici runs on several threads at once and has to allow that.
          sonuclar[i] = acici(adlar[i]);
        } catch (...) {
          // An exception that left the thread function would call std::terminate, so it becomes a
          // failed result for this session alone.
          sonuclar[i] = hata(std::string("oturum açılışı düştü"));
        }
      });
    }
  }
  return sonuclar;
}

}  // namespace debug
