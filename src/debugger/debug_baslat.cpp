// Starting a run: the target session prepared for debugging, the approved units recompiled, the debug session
// attached, the user's block launched on its own thread while a waiter sits in SYNCHRONIZE, the breakpoints set
// at the first stop and the run settled where the user wants to begin; and the start command around it (a second
// start refused, warm or fresh sessions, clean-up, a stop that arrives during the start).
#include <condition_variable>
#include <set>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "debugger/debug.h"
#include "kabuk/kabuk.h"
#include "oracle/oturumlar.h"
#include "oracle/sidecar.h"
#include "ortak/ascii.h"
#include "ortak/dil.h"
#include "ortak/olcum.h"
#include "ortak/sql_tirnak.h"

namespace debug {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

namespace {

constexpr std::string_view HAZIRLIK_SQL =
    "BEGIN\n  EXECUTE IMMEDIATE 'ALTER SESSION SET PLSQL_DEBUG = TRUE';\n  EXECUTE IMMEDIATE 'ALTER SESSION SET "
    "PLSQL_OPTIMIZE_LEVEL = 1';\n  DBMS_SESSION.RESET_PACKAGE;\nEND;";
constexpr std::string_view KIMLIK_SQL = "BEGIN DBMS_OUTPUT.ENABLE(NULL); :id := SYS.DBMS_DEBUG.INITIALIZE; END;";
constexpr std::string_view SENKRON_SQL =
    "DECLARE ri SYS.DBMS_DEBUG.RUNTIME_INFO; r BINARY_INTEGER;\nBEGIN\n  r := SYS.DBMS_DEBUG.SYNCHRONIZE(ri, "
    "SYS.DBMS_DEBUG.INFO_GETLINEINFO + SYS.DBMS_DEBUG.INFO_GETSTACKDEPTH + SYS.DBMS_DEBUG.INFO_GETBREAKPOINT);\n  :r := "
    "r; :satir := ri.line#; :prog := ri.program.name; :owner := ri.program.owner; :ns := ri.program.namespace; "
    ":derinlik := ri.stackdepth; :sebep := ri.reason; :bp := ri.breakpoint; :bitti := ri.terminated;\nEND;";
constexpr std::string_view AYRIL_SQL = "BEGIN SYS.DBMS_DEBUG.DETACH_SESSION; END;";
constexpr std::size_t BLOK_SINIRI = 32000;

std::uint64_t baslat_ms(std::chrono::steady_clock::time_point t0) {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count());
}

bool baslat_boslugu(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view baslat_kirp(std::string_view s) {
  while (!s.empty() && baslat_boslugu(s.front())) s.remove_prefix(1);
  while (!s.empty() && baslat_boslugu(s.back())) s.remove_suffix(1);
  return s;
}

// Whether the text opens with the word (any case) followed by something that is not part of a name.
bool sozcukle_baslar(std::string_view s, std::string_view sozcuk) {
  if (s.size() < sozcuk.size()) return false;
  for (std::size_t i = 0; i < sozcuk.size(); ++i)
    if (ascii::buyuk(s[i]) != sozcuk[i]) return false;
  if (s.size() == sozcuk.size()) return true;
  char d = s[sozcuk.size()];
  return !((d >= 'A' && d <= 'Z') || (d >= 'a' && d <= 'z') || (d >= '0' && d <= '9') || d == '_' || d == '$' ||
           d == '#');
}

// The saved connection's name out of a run's session name ("{}::dbg").
std::string baglanti_adi(std::string_view oturum) { return std::string(oturum.substr(0, oturum.rfind("::"))); }

Sonuc<std::vector<json>> bind_degerleri(const BaslatGirdisi& g);

// The waiter's one message to the starting thread.
struct Kanal {
  std::mutex kilit;
  std::condition_variable kosul;
  std::optional<Sonuc<json>> mesaj;
  bool kapali = false;
};

Sonuc<BaslatSonucu> baslat_ic(kabuk::Uygulama& u, const RpcCagrisi& rpc, const std::string& debug_oturum,
                              const std::string& hedef_oturum, const BaslatGirdisi& g,
                              const std::vector<DerlemeBirimi>& onayli, std::vector<DerlemeBirimi>& derlenen) {
  auto kosu = std::make_shared<DebugOturumu>(debug_oturum, hedef_oturum, rpc);

  iz("plsql_debug");
  if (auto r = kosu->plsql(hedef_oturum, HAZIRLIK_SQL, json::object(), 15000); !r) return hata(std::move(r.error()));
  iz("initialize");
  auto ki = kosu->plsql(hedef_oturum, KIMLIK_SQL, json{{"id", "metin"}}, 30000);
  if (!ki) return hata(std::move(ki.error()));
  std::string kimlik;
  if (ki->is_object())
    if (auto it = ki->find("id"); it != ki->end() && it->is_string()) kimlik = std::string(baslat_kirp(it->get<std::string>()));
  if (kimlik.empty()) return hata(dil::metin("debug.oturum-acilmadi"));

  if (!onayli.empty()) {
    (void)(*rpc)("sorgula", json{{"ad", hedef_oturum}, {"sql", "ALTER SESSION SET DDL_LOCK_TIMEOUT = 5"},
                                 {"degiskenler", json::object()}, {"maxSatir", 1}});
    for (const auto& b : onayli) {
      auto sql = derleme_sql(b, true, 1);
      if (!sql) return hata(std::move(sql.error()));
      iz(fmt::format("hedefte debug derleme: {}", *sql));
      // Recorded before the compile: a crash in between still leaves the unit on offer to be compiled back.
      if (gerekli_mi(b))
        if (auto r = derlenen_kaydet(u, baglanti_adi(debug_oturum), {b}); !r)
          iz(fmt::format("derlenen kaydı yazılamadı: {}", r.error()));
      if (auto r = kosu->derle_sinirli(hedef_oturum, *sql, fmt::format("{}.{}", b.owner, b.ad)); !r)
        return hata(std::move(r.error()));
      if (std::find(derlenen.begin(), derlenen.end(), b) == derlenen.end()) derlenen.push_back(b);
    }
    for (const auto& b : govdesi_derlenecekler(onayli)) {
      auto sql = govde_yeniden_sql(b);
      if (!sql) return hata(std::move(sql.error()));
      if (!*sql) continue;
      iz(fmt::format("spec sonrası gövde: {}", **sql));
      if (auto r = kosu->derle_sinirli(hedef_oturum, **sql, fmt::format("{}.{} BODY", b.owner, b.ad)); !r)
        return hata(std::move(r.error()));
    }
  }

  iz(fmt::format("attach {}", kimlik));
  if (auto r = kosu->plsql(debug_oturum,
                           fmt::format("DECLARE t BINARY_INTEGER; BEGIN SYS.DBMS_DEBUG.ATTACH_SESSION({}); t := "
                                       "SYS.DBMS_DEBUG.SET_TIMEOUT({}); END;",
                                       sql_tirnak::metin(kimlik), std::max<std::int64_t>(g.bekleme_sn, 5)),
                           json::object(), 30000);
      !r)
    return hata(std::move(r.error()));
  kosu->durum_yaz(Kosuyor{});
  iz("synchronize");

  // The waiter: owned by the application, so that it is joined at exit (the stopped sidecar ends its call).
  auto kanal = std::make_shared<Kanal>();
  const bool bekleyen = u.iplik_baslat([kosu, kanal, debug_oturum] {
    std::optional<Sonuc<json>> r;
    try {
      r = kosu->plsql(debug_oturum, SENKRON_SQL, cikti_semasi(), 0);
    } catch (...) {
    }
    std::lock_guard l(kanal->kilit);
    kanal->mesaj = std::move(r);
    kanal->kapali = true;
    kanal->kosul.notify_all();
  });
  if (!bekleyen) return hata(std::string("SYNCHRONIZE iş parçacığı düştü"));

  auto blok = blok_hazirla(g.blok);
  if (!blok) return hata(std::move(blok.error()));
  auto bindler = bind_degerleri(g);
  if (!bindler) return hata(std::move(bindler.error()));
  json girdiler = {{"blok", *blok}};
  std::vector<bool> sayilar;
  for (std::size_t i = 0; i < bindler->size(); ++i) {
    girdiler[fmt::format("b{}", i + 1)] = (*bindler)[i];
    sayilar.push_back((*bindler)[i].is_number());
  }

  const auto baslatildi = std::chrono::steady_clock::now();
  const std::string sarmal = sarmalayici_sql(kimlik, sayilar);
  const std::string baglanti = baglanti_adi(debug_oturum);
  const bool hedef_kosuyor = u.iplik_baslat([&u, kosu, rpc, sarmal, girdiler, hedef_oturum, debug_oturum, baglanti] {
    const auto t0 = std::chrono::steady_clock::now();
    auto r = (*rpc)("plsql", json{{"ad", hedef_oturum}, {"sql", sarmal}, {"girdiler", girdiler},
                                  {"ciktilar", {{"sonuc", "metin"}}}, {"zamanAsimiMs", 0}});
    // A call with no time limit that ends unanswered: the sidecar itself went away under the run.
    if (!r && r.error() == dil::metin("sidecar.yanit-yok-suresiz")) r = hata(dil::metin("debug.sidecar-bitti"));
    json sonuc = nullptr;
    if (r && r->is_object())
      if (auto it = r->find("ciktilar"); it != r->end()) sonuc = *it;
    if (r) {
      iz(fmt::format("hedef RPC döndü: {}", sonuc.is_object() && sonuc.contains("sonuc") ? sonuc["sonuc"].dump() : "null"));
    } else {
      iz(fmt::format("hedef RPC döndü: {}", r.error().substr(0, 120)));
    }
    if (auto c = (*rpc)("ciktiOku", json{{"ad", hedef_oturum}})) {
      std::vector<std::string> satirlar;
      if (c->is_object())
        if (auto it = c->find("satirlar"); it != c->end() && it->is_array())
          for (const auto& s : *it) satirlar.push_back(s.is_string() ? s.get<std::string>() : std::string());
      iz(fmt::format("hedef çıktısı: {} satır", satirlar.size()));
      kosu->cikti_yaz(std::move(satirlar));
    }
    kosu->hedef_sonucu_yaz(r ? HedefSonucu{true, sonuc.dump()} : HedefSonucu{false, r.error()});
    const Durum once = kosu->anlik();
    const Bitti son{r ? std::nullopt : std::optional<std::string>(r.error()), baslat_ms(t0)};
    kosu->durum_yaz(son);
    (void)(*rpc)("iptal", json{{"ad", debug_oturum}});
    // Ended while paused, with no step out to report it (the sidecar or the session went away): the main window
    // hears it at once.
    if (std::holds_alternative<Durdu>(once)) {
      ojson y = {{"baglanti", baglanti}, {"durum", durum_json(son)}};
      (void)u.yay_pencereye("main", "debug-bitti", y.dump());
    }
  });
  if (!hedef_kosuyor) return hata(std::string("hedef iş parçacığı başlatılamadı"));

  auto ayril = [&] { (void)kosu->plsql(debug_oturum, AYRIL_SQL, json::object(), 10000); };
  // The block ended before it ever reached the debugger.
  auto erken_bitti = [&](const HedefSonucu& h) -> Sonuc<BaslatSonucu> {
    iz("hedef bitti, SYNCHRONIZE bekleme kesiliyor");
    // A cancel that reaches the debug session before the wait began breaks nothing; the detach would then queue
    // behind that wait. Cancel again until the waiter is done (a few seconds at most).
    for (int i = 0; i < 20; ++i) {
      (void)(*rpc)("iptal", json{{"ad", debug_oturum}});
      std::unique_lock l(kanal->kilit);
      if (kanal->kosul.wait_for(l, std::chrono::milliseconds(150), [&] { return kanal->kapali; })) break;
    }
    ayril();
    if (h.basarili)
      return hata(fmt::format("hedef blok debugger'a ulaşmadan bitti{}",
                              fmt::format(" · birim DEBUG bilgisiyle derlenmemiş ya da PLSQL_OPTIMIZE_LEVEL 1 değil{}",
                                          kosu->optimize_uyarisi(g.breakpoints))));
    return hata(fmt::format("hedef blok debugger'a ulaşmadan bitti{}", fmt::format(" · hedef hatası: {}", h.metin)));
  };
  json v;
  for (;;) {
    std::unique_lock l(kanal->kilit);
    if (!kanal->kosul.wait_for(l, std::chrono::milliseconds(150), [&] { return kanal->kapali; })) {
      l.unlock();
      if (auto h = kosu->hedef_sonucu()) return erken_bitti(*h);
      continue;
    }
    l.unlock();  // the waiter has finished: its message no longer changes
    if (!kanal->mesaj) return hata(std::string("SYNCHRONIZE iş parçacığı düştü"));
    if (!*kanal->mesaj) {
      // The target's runner cancels the wait when the block ends, which may land before the next look at it.
      if (auto h = kosu->hedef_sonucu()) return erken_bitti(*h);
      return hata(kanal->mesaj->error());
    }
    v = **kanal->mesaj;
    break;
  }
  iz(fmt::format("synchronize → {}", v.dump()));
  if (const std::int64_t rc = sayi(v, "r"); rc != 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    auto h = kosu->hedef_sonucu();
    ayril();
    std::string ek;
    if (h && !h->basarili) ek = fmt::format(" · hedef hatası: {}", h->metin);
    else if (!h) ek = " · hedef hâlâ koşuyor/bekliyor";
    else ek = " · hedef blok debugger'ı beklemeden bitti";
    return hata(fmt::format("SYNCHRONIZE {} ({}){}", rc, rc == 31 ? "hedef debugger'a ulaşmadı — zaman aşımı" : "hata", ek));
  }

  BaslatSonucu sonuc;
  sonuc.kosu = kosu;
  for (const auto& b : g.breakpoints) {
    iz(fmt::format("breakpoint {} {}", b.ad, b.satir));
    auto r = kosu->breakpoint_ekle(b);
    iz(fmt::format("breakpoint → {}", r ? fmt::format("#{}", r->no.value_or(0)) : r.error()));
    sonuc.breakpoint_nolari.push_back(r ? r->no : std::nullopt);
  }
  kosu->durum_yaz(Durdu{konum_cikar(v)});

  const std::string gir = fmt::format("{} + {}", "SYS.DBMS_DEBUG.BREAK_NEXT_LINE", "SYS.DBMS_DEBUG.BREAK_ANY_CALL");
  for (int i = 0; i < 12; ++i) {
    Durum s = kosu->anlik();
    const auto* d = std::get_if<Durdu>(&s);
    if (!d) break;
    if (!g.ilk_satirda_dur && d->konum.sebep == 3) break;
    if (g.ilk_satirda_dur && d->konum.sebep == 9 && d->konum.derinlik >= 2) break;
    auto r = kosu->adim(g.ilk_satirda_dur ? gir : "0");
    if (!r) return hata(std::move(r.error()));
  }
  Durum s = kosu->anlik();
  if (auto* d = std::get_if<Durdu>(&s)) {
    d->konum.gecen_ms = baslat_ms(baslatildi);
    kosu->durum_yaz(s);
  } else if (std::holds_alternative<Bitti>(s)) {
    for (int i = 0; i <= 80; ++i) {
      if (auto h = kosu->hedef_sonucu()) {
        if (!h->basarili) {
          ayril();
          return hata(h->metin);
        }
        break;
      }
      if (i < 80) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  return sonuc;
}

}  // namespace

Sonuc<std::string> blok_hazirla(std::string_view blok) {
  std::string_view b = baslat_kirp(blok);
  while (!b.empty() && b.back() == '/') b.remove_suffix(1);
  b = baslat_kirp(b);
  while (!b.empty() && b.back() == ';') b.remove_suffix(1);
  b = baslat_kirp(b);
  std::string s(b);
  s += ';';
  if (s.size() > BLOK_SINIRI) return hata(dil::metin("debug.blok-cok-uzun"));
  // EXECUTE IMMEDIATE runs one PL/SQL block: a bare call or statement is enclosed on its own first line, so the
  // block's line numbers stay the user's.
  if (!sozcukle_baslar(s, "BEGIN") && !sozcukle_baslar(s, "DECLARE") && !s.starts_with("<<"))
    s = "BEGIN " + s + " END;";
  return s;
}

std::vector<std::string> blok_bindleri(std::string_view b) {
  std::vector<std::string> adlar;
  std::set<std::string> gorulen;
  auto ad_harfi = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c == '#' || static_cast<unsigned char>(c) >= 0x80;
  };
  for (std::size_t i = 0; i < b.size(); ++i) {
    const char c = b[i];
    auto atla = [&](std::string_view son, std::size_t bas) {
      const std::size_t e = b.find(son, bas);
      i = e == std::string_view::npos ? b.size() : e + son.size() - 1;
    };
    if (c == '-' && i + 1 < b.size() && b[i + 1] == '-') atla("\n", i + 2);
    else if (c == '/' && i + 1 < b.size() && b[i + 1] == '*') atla("*/", i + 2);
    else if (c == '\'') atla("'", i + 1);  // a doubled quote is two texts side by side: neither holds a bind
    else if (c == '"') atla("\"", i + 1);
    else if (c == ':' && i + 1 < b.size() && b[i + 1] != '=' && ad_harfi(b[i + 1])) {
      std::size_t j = i + 1;
      while (j < b.size() && ad_harfi(b[j])) ++j;
      std::string ad(b.substr(i + 1, j - i - 1));
      if (gorulen.insert(buyuk(ad)).second) adlar.push_back(std::move(ad));
      i = j - 1;
    }
  }
  return adlar;
}

std::string sarmalayici_sql(std::string_view kimlik, const std::vector<bool>& sayilar) {
  // Each bind value sits in a variable of the wrapper and goes to the block IN OUT, so a block that assigns to
  // its bind runs as it would on its own.
  std::string bildirim, kullanim;
  for (std::size_t i = 0; i < sayilar.size(); ++i) {
    bildirim += fmt::format(" talbr_b{0} {1} := :b{0};", i + 1, sayilar[i] ? "NUMBER" : "VARCHAR2(32767)");
    kullanim += fmt::format("{}IN OUT talbr_b{}", i == 0 ? " USING " : ", ", i + 1);
  }
  return fmt::format(
      "DECLARE talbr_blok VARCHAR2(32767) := :blok;{}\nBEGIN /* talbr-debug {} */\n  SYS.DBMS_DEBUG.DEBUG_ON(TRUE, "
      "TRUE);\n  BEGIN\n    EXECUTE IMMEDIATE talbr_blok{};\n  EXCEPTION WHEN OTHERS THEN\n    "
      "SYS.DBMS_DEBUG.DEBUG_OFF;\n    RAISE;\n  END;\n  SYS.DBMS_DEBUG.DEBUG_OFF;\n  :sonuc := 'OK';\nEND;",
      bildirim, kimlik, kullanim);
}

namespace {

// The block's binds with their values, in the block's order; the first bind without a value fails the start.
Sonuc<std::vector<json>> bind_degerleri(const BaslatGirdisi& g) {
  std::vector<json> v;
  for (const auto& ad : blok_bindleri(g.blok)) {
    const std::string b = buyuk(ad);
    auto it = std::find_if(g.bindler.begin(), g.bindler.end(), [&](const auto& x) { return buyuk(x.first) == b; });
    if (it == g.bindler.end()) return hata(dil::tp("debug.bind-eksik", {ad}));
    v.push_back(it->second);
  }
  return v;
}

}  // namespace

Sonuc<BaslatSonucu> baslat_hazir(kabuk::Uygulama& u, const RpcCagrisi& rpc, const std::string& debug_oturum,
                                 const std::string& hedef_oturum, const BaslatGirdisi& g,
                                 const std::vector<DerlemeBirimi>& adaylar) {
  std::vector<DerlemeBirimi> onayli;
  for (const auto& b : adaylar)
    if (kapsar(g.derleme_onayi, b)) onayli.push_back(b);
  std::vector<DerlemeBirimi> derlenen;
  auto r = baslat_ic(u, rpc, debug_oturum, hedef_oturum, g, onayli, derlenen);
  if (r) return r;
  std::string e = std::move(r.error());
  if (e.find("ulaşmadan bitti") != std::string::npos) {
    std::vector<DerlemeBirimi> kararsiz;
    for (const auto& b : adaylar)
      if (!karar_verildi(g, b)) kararsiz.push_back(b);
    if (!kararsiz.empty()) e = derleme_gerekli_hatasi(kararsiz);
  }
  if (!derlenen.empty()) e += std::string(DERLENEN_ISARETI) + birim_listesi_json(derlenen);
  return hata(std::move(e));
}

Sonuc<ojson> debug_baslat(kabuk::Uygulama& u, sidecar::SidecarDurum& s, DebugDurum& d, std::string_view baglanti,
                          BaslatIstegi istek) {
  (void)iptal_al(baglanti);
  {
    // A live run, or a start of the same connection under way, keeps the sessions.
    std::lock_guard l(d.kilit);
    auto it = d.oturumlar.find(std::string(baglanti));
    if ((it != d.oturumlar.end() && !std::holds_alternative<Bitti>(it->second->anlik())) ||
        !d.baslayanlar.emplace(baglanti).second)
      return hata(dil::metin("debug.suruyor"));
  }
  struct Isaret {
    DebugDurum& d;
    std::string b;
    ~Isaret() { baslama_birak(d, b); }
  } isaret{d, std::string(baglanti)};

  const std::string hedef = hedef_adi(baglanti), dbg = debug_adi(baglanti);
  const auto t0 = std::chrono::steady_clock::now();
  auto rpc = rpc_kur(u);
  const BaslatGirdisi g = girdi_kur(std::move(istek));
  if (auto b = bind_degerleri(g); !b) return hata(std::move(b.error()));
  auto meta = meta_oturumu(u, s, baglanti);
  if (!meta) return hata(std::move(meta.error()));
  auto adaylar = hazirlik(rpc, *meta, g);
  if (!adaylar) return hata(std::move(adaylar.error()));

  bool ilik = false;
  if (auto an = hazir_al(baglanti); an && std::chrono::steady_clock::now() - *an < std::chrono::seconds(600))
    if (auto acik = acik_oturumlar(s))
      ilik = std::find(acik->begin(), acik->end(), hedef) != acik->end() &&
             std::find(acik->begin(), acik->end(), dbg) != acik->end();
  iz(fmt::format("yardımcı oturumlar {}", ilik ? "ısınmış (form açılışında açıldı)" : "açılıyor"));
  if (!ilik) {
    auto sonuclar = oturumlari_ac({hedef, dbg}, [&](const std::string& ad) -> Sonuc<void> {
      auto r = baglantilar::oturum_ac_yayli(u, s, baglanti, ad, true);
      if (!r) return hata(std::move(r.error()));
      return {};
    });
    for (const auto& r : sonuclar)
      if (!r) {
        (void)(*rpc)("kapat", json{{"ad", hedef}});
        (void)(*rpc)("kapat", json{{"ad", dbg}});
        return hata(r.error());
      }
  }

  auto r = baslat_hazir(u, rpc, dbg, hedef, g, *adaylar);
  if (!r) {
    for (const std::string* ad : {&hedef, &dbg}) {
      (void)(*rpc)("iptal", json{{"ad", *ad}});
      (void)(*rpc)("kapat", json{{"ad", *ad}});
    }
    if (iptal_al(baglanti)) return hata(dil::metin("debug.baslatma-iptal"));
    return hata(std::move(r.error()));
  }
  if (iptal_al(baglanti)) {
    r->kosu->durdur();
    return hata(dil::metin("debug.baslatma-iptal"));
  }
  olcum::kaydet_ms(u, "debug_baslat", std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(),
                   baglanti);
  ojson cevap = durum_json(r->kosu->anlik());
  ojson nolar = ojson::array();
  for (const auto& n : r->breakpoint_nolari) nolar.push_back(n ? ojson(*n) : ojson(nullptr));
  cevap["breakpointNolari"] = std::move(nolar);
  kaydet(d, baglanti, r->kosu);
  return cevap;
}

}  // namespace debug
