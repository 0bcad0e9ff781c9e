// The debugger's commands on a run: stack, values, assignment, output, state, breakpoints, stopping and the
// capability check; and their wiring to the router with the readers of the debugger's records.
#include <cstdio>
#include <variant>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "debugger/debug.h"
#include "komut/komut_yonlendirici.h"
#include "oracle/sidecar.h"

namespace debug {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

// oturum_al fails when it has no run to give. The shared pointer it returns keeps the run alive
// during the call, even if debug_durdur takes it out of the registry meanwhile. The other commands
// built on oturum_al work the same way.
Sonuc<std::vector<Cerceve>> debug_yigin(DebugDurum& d, std::string_view baglanti) {
  auto o = oturum_al(d, baglanti);
  if (!o) return hata(std::move(o.error()));
  return (*o)->yigin();
}

// The frame number is passed on as given; the command below supplies 0 when the caller names no
// frame.
Sonuc<std::vector<DegerOkuma>> debug_degerler(DebugDurum& d, std::string_view baglanti,
                                               const std::vector<std::string>& adlar, std::int64_t cerceve) {
  auto o = oturum_al(d, baglanti);
  if (!o) return hata(std::move(o.error()));
  return (*o)->degerler(adlar, cerceve);
}

Sonuc<void> debug_deger_ata(DebugDurum& d, std::string_view baglanti, std::string_view ad, std::string_view ifade,
                            std::int64_t cerceve) {
  auto o = oturum_al(d, baglanti);
  if (!o) return hata(std::move(o.error()));
  return (*o)->deger_ata(ad, ifade, cerceve);
}

// Having no registered run is an empty output here, not an error. The registry lock is held while
// the output is fetched, so the run cannot be removed in between.
std::vector<std::string> debug_cikti(DebugDurum& d, std::string_view baglanti) {
  std::lock_guard l(d.kilit);
  auto it = d.oturumlar.find(std::string(baglanti));
  if (it == d.oturumlar.end()) return {};
  return it->second->cikti();
}

// An empty result means that no run is registered, which is different from a run that has ended:
// that one still answers with Bitti.
std::optional<Durum> debug_durum(DebugDurum& d, std::string_view baglanti) {
  std::lock_guard l(d.kilit);
  auto it = d.oturumlar.find(std::string(baglanti));
  if (it == d.oturumlar.end()) return std::nullopt;
  // Works on its own copy, so the error text filled in below goes to the caller and does not alter
  // the run.
  Durum s = it->second->anlik();
  // A step may have stopped waiting for the target's outcome before the target reported its error.
  if (auto* b = std::get_if<Bitti>(&s); b && !b->hata)
    if (auto h = it->second->hedef_sonucu(); h && !h->basarili) b->hata = h->metin;
  return s;
}

// Returns the breakpoint as the run reports it back, which the command passes on to the caller in
// place of the one it sent.
Sonuc<Breakpoint> debug_breakpoint_ekle(DebugDurum& d, std::string_view baglanti, Breakpoint bp) {
  auto o = oturum_al(d, baglanti);
  if (!o) return hata(std::move(o.error()));
  return (*o)->breakpoint_ekle(std::move(bp));
}

Sonuc<void> debug_breakpoint_sil(DebugDurum& d, std::string_view baglanti, std::int64_t no) {
  auto o = oturum_al(d, baglanti);
  if (!o) return hata(std::move(o.error()));
  return (*o)->breakpoint_sil(no);
}

// Covers two situations: a registered run is stopped and removed, while without one a start that
// may be under way is cancelled through its mark and its two sessions.
void debug_durdur(kabuk::Uygulama& u, DebugDurum& d, std::string_view baglanti) {
  // The run is stopped before d.kilit is taken, so the other commands are not held up while it
  // winds down.
  if (auto o = oturum_al(d, baglanti)) {
    (*o)->durdur();
    // Declared before the lock guard and therefore destroyed after it. The run's destructor thus
    // does not execute while d.kilit is held.
    std::shared_ptr<DebugOturumu> birakilan;
    std::lock_guard l(d.kilit);
    // A start that registered a new run meanwhile keeps it.
    if (auto it = d.oturumlar.find(std::string(baglanti)); it != d.oturumlar.end() && it->second == *o) {
      birakilan = std::move(it->second);
      d.oturumlar.erase(it);
    }
    return;
  }
  // No run yet: a start may be under way. It sees the mark when its work is done; its calls out on the two
  // sessions end now.
  iptal_isaretle(baglanti);
  // For each session the call in progress is cancelled first and the session closed next. The
  // results are dropped, since a session may not be open at this point.
  auto rpc = rpc_kur(u);
  for (const std::string& ad : {debug_adi(baglanti), hedef_adi(baglanti)}) {
    (void)(*rpc)("iptal", json{{"ad", ad}});
    (void)(*rpc)("kapat", json{{"ad", ad}});
  }
}

// Stops the runs of all connections and returns how many of them were still going. With three
// registered runs, one of them already ended, all three are cleaned up and the result is 2.
std::uint64_t debug_hepsini_durdur(DebugDurum& d) {
  std::map<std::string, std::shared_ptr<DebugOturumu>> alinan;
  {
    std::lock_guard l(d.kilit);
    // The swap empties the registry in one step under the lock. The slow stopping follows without
    // it, and a run registered meanwhile is not touched.
    alinan.swap(d.oturumlar);
  }
  // A run that had already ended stays readable in the registry; it is cleaned up too, but it was not left
  // running, so it does not count.
  std::uint64_t kosan = 0;
  for (auto& [ad, o] : alinan) {
    // Asked before durdur, because the state after stopping no longer tells whether the run was
    // still going.
    if (!std::holds_alternative<Bitti>(o->anlik())) ++kosan;
    o->durdur();
  }
  if (kosan > 0) {
    std::string satir = fmt::format("[debug] sayfa açılışı: {} sahipsiz debug oturumu durduruldu\n", kosan);
    std::fwrite(satir.data(), 1, satir.size(), stderr);
    std::fflush(stderr);
  }
  return kosan;
}

Sonuc<Yetenek> debug_yetenek(kabuk::Uygulama& u, sidecar::SidecarDurum& s, std::string_view baglanti) {
  auto meta = meta_oturumu(u, s, baglanti);
  if (!meta) return hata(std::move(meta.error()));
  // Both versions of the question go through this helper and ask for a single row.
  auto sor = [&](std::string_view sql) {
    return sidecar::cagri_sureli(
        s, "sorgula", json{{"ad", *meta}, {"sql", sql}, {"degiskenler", json::object()}, {"maxSatir", 1}},
        sidecar::VARSAYILAN_SURE);
  };
  auto r = sor(YETENEK_SQL);
  // 12c and 11g have no version_full (ORA-00904): the same question with `version`.
  if (!r && r.error().find("ORA-00904") != std::string::npos) r = sor(YETENEK_ESKI_SQL);
  if (!r) return hata(std::move(r.error()));
  // Stays null when the answer holds no row; yetenek_cikar then has to form its result from null.
  json satir = nullptr;
  if (r->is_object())
    if (auto it = r->find("satirlar"); it != r->end() && it->is_array() && !it->empty()) satir = (*it)[0];
  return yetenek_cikar(satir);
}

// Joins the router to the functions above. The readers teach it to build the debugger's types from
// JSON, which the bodies rely on when they ask for such an argument. The command and argument
// names are the contract with the caller: renaming one here breaks the calls that use it.
void komutlari_kaydet(komut::Kayit& k) {
  using komut::Cagri;
  k.okuyucu<Breakpoint>("debug::Breakpoint", [](const json& j) { return breakpoint_oku(j); });
  k.okuyucu<BaslatIstegi>("debug::BaslatIstegi", [](const json& j) { return baslat_istegi_oku(j); });
  // Also needed for debug_geri_derle, which takes a whole list of these units.
  k.okuyucu<DerlemeBirimi>("debug::DerlemeBirimi", [](const json& j) { return derleme_birimi_oku(j); });

  k.govde("debug_yigin", [](Cagri& c) -> Sonuc<ojson> {
    auto r = debug_yigin(c.durum<DebugDurum>(), c.al<std::string>("baglanti"));
    if (!r) return hata(std::move(r.error()));
    ojson a = ojson::array();
    for (const auto& f : *r) a.push_back(cerceve_json(f));
    return a;
  });
  k.govde("debug_degerler", [](Cagri& c) -> Sonuc<json> {
    auto r = debug_degerler(c.durum<DebugDurum>(), c.al<std::string>("baglanti"),
                            c.al<std::vector<std::string>>("adlar"), c.secimli<std::int64_t>("cerceve").value_or(0));
    if (!r) return hata(std::move(r.error()));
    json a = json::array();
    // Each value goes out as an array of three, in the order name, value, code; the reader depends
    // on the positions, as there are no keys.
    for (const auto& v : *r) a.push_back(json::array({v.ad, v.deger, v.kod}));
    return a;
  });
  k.govde("debug_deger_ata", [](Cagri& c) {
    return debug_deger_ata(c.durum<DebugDurum>(), c.al<std::string>("baglanti"), c.al<std::string>("ad"),
                           c.al<std::string>("ifade"), c.secimli<std::int64_t>("cerceve").value_or(0));
  });
  k.govde("debug_cikti", [](Cagri& c) {
    return json(debug_cikti(c.durum<DebugDurum>(), c.al<std::string>("baglanti")));
  });
  k.govde("debug_durum", [](Cagri& c) {
    auto s = debug_durum(c.durum<DebugDurum>(), c.al<std::string>("baglanti"));
    // No run becomes JSON null rather than an error, so asking for the state is possible at any
    // time.
    return s ? durum_json(*s) : ojson(nullptr);
  });
  k.govde("debug_breakpoint_ekle", [](Cagri& c) -> Sonuc<ojson> {
    auto r = debug_breakpoint_ekle(c.durum<DebugDurum>(), c.al<std::string>("baglanti"), c.al<Breakpoint>("bp"));
    if (!r) return hata(std::move(r.error()));
    return breakpoint_json(*r);
  });
  k.govde("debug_breakpoint_sil", [](Cagri& c) {
    return debug_breakpoint_sil(c.durum<DebugDurum>(), c.al<std::string>("baglanti"), c.al<std::int64_t>("no"));
  });
  k.govde("debug_durdur", [](Cagri& c) { debug_durdur(c.u, c.durum<DebugDurum>(), c.al<std::string>("baglanti")); });
  k.govde("debug_hepsini_durdur", [](Cagri& c) { return json(debug_hepsini_durdur(c.durum<DebugDurum>())); });
  // The names are passed on as an optional, so leaving them out remains distinct from sending an
  // empty list.
  k.govde("debug_adim", [](Cagri& c) {
    return debug_adim_okumali(c.u, c.durum<DebugDurum>(), c.al<std::string>("baglanti"), c.al<std::string>("mod"),
                              c.secimli<std::vector<std::string>>("adlar"));
  });
  k.govde("debug_kosul_denetle", [](Cagri& c) { return json(kosul_karar_verilir(c.al<std::string>("kosul"))); });
  // Turns the record of units still compiled for debug into one object per connection, with the
  // connection's name and its units. These units have the form that debug_geri_derle takes back.
  k.govde("debug_derlenenler", [](Cagri& c) {
    ojson a = ojson::array();
    for (const auto& [baglanti, birimler] : derlenenler(c.u)) {
      ojson v = ojson::array();
      for (const auto& b : birimler) v.push_back(derleme_birimi_json(b));
      a.push_back(ojson{{"baglanti", baglanti}, {"birimler", std::move(v)}});
    }
    return a;
  });
  k.govde("debug_baslat", [](Cagri& c) {
    return debug_baslat(c.u, c.durum<sidecar::SidecarDurum>(), c.durum<DebugDurum>(), c.al<std::string>("baglanti"),
                        c.al<BaslatIstegi>("istek"));
  });
  k.govde("debug_hazirla", [](Cagri& c) {
    return debug_hazirla(c.u, c.durum<sidecar::SidecarDurum>(), c.durum<DebugDurum>(), c.al<std::string>("baglanti"));
  });
  k.govde("debug_hazirlik_birak", [](Cagri& c) {
    return debug_hazirlik_birak(c.u, c.durum<DebugDurum>(), c.al<std::string>("baglanti"));
  });
  // The returned list holds the messages of units that could not be compiled back, so a successful
  // answer must still be checked for being empty.
  k.govde("debug_geri_derle", [](Cagri& c) -> Sonuc<json> {
    auto r = debug_geri_derle(c.u, c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"),
                              c.al<std::vector<DerlemeBirimi>>("birimler"));
    if (!r) return hata(std::move(r.error()));
    return json(*r);
  });
  k.govde("debug_yetenek", [](Cagri& c) -> Sonuc<ojson> {
    auto r = debug_yetenek(c.u, c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"));
    if (!r) return hata(std::move(r.error()));
    return yetenek_json(*r);
  });
}

}  // namespace debug
