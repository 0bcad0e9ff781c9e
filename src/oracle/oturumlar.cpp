/*
 * Builds session names and opens sessions at the sidecar while keeping concurrent callers of one
 * name apart. oturum_garanti asks `durum` and, for a missing name, goes down through
 * oturum_ac_yayli and tek_acilis to oturum_ac_ile_tanim_eski, which sends `kapat` before `baglan`.
 * That `kapat` drops whatever holds the name, so two per-name records guard it: the map of opens
 * in flight and the Garanti lock with its counter. The Garanti lock is held across the sidecar
 * calls, the map locks are not.
 */
#include "oracle/oturumlar.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <map>
#include <memory>
#include <mutex>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "oracle/baglantilar.h"
#include "oracle/oturum_ayarlari.h"
#include "ortak/dil.h"
#include "oracle/sidecar.h"

using json = nlohmann::json;

namespace baglantilar {

namespace {

// Replaces the first "{}" of `s` by `deger`; a text without one stays as it is.
void doldur(std::string& s, std::string_view deger) {
  if (auto k = s.find("{}"); k != std::string::npos) s.replace(k, 2, deger);
}

// ---- one open per session name ----

struct Acilis {
  bool bitti = false;
  bool hatasi_paylasilir = false;  // an error of a deliberate reconnect is no answer to another caller's open
  int bekleyen = 0;
  // Placeholder until the opener stores its outcome; waiters read it only once `bitti` is true.
  Sonuc<json> sonuc = hata(std::string());
};

// One mutex guards the map and the fields of every Acilis in it; one condition variable serves all
// names.
struct Acilislar {
  std::mutex kilit;
  std::condition_variable bitti;
  std::map<std::string, std::shared_ptr<Acilis>, std::less<>> harita;
};

Acilislar& acilislar() {
  static Acilislar a;
  return a;
}

}  // namespace

// ---- session names ----------------------------------------------------------------------------------------

std::string ana_oturum_adi(std::string_view baglanti) { return std::string(baglanti); }

std::string oturum_adi(std::string_view sablon, std::string_view baglanti, std::string_view ek) {
  std::string s(sablon);
  // The connection name goes in first, so a "{}" inside it is never taken for the second slot.
  auto k = s.find("{}");
  if (k == std::string::npos) return s;
  // With "{}::ws{}", a connection named "A{}B" and "7", `bas` is "A{}B" and only "::ws{}" is
  // searched again, giving "A{}B::ws7". A template with one slot ignores `ek`.
  std::string bas = s.substr(0, k) + std::string(baglanti);
  std::string kalan = s.substr(k + 2);
  doldur(kalan, ek);
  return bas + kalan;
}

std::string oturum_adi(std::string_view sablon, std::string_view baglanti, std::uint64_t ek) {
  return oturum_adi(sablon, baglanti, std::to_string(ek));
}

std::string ws_oturumu(std::string_view baglanti, std::string_view worksheet) {
  return oturum_adi(sablon::WS, baglanti, worksheet);
}
std::string is_oturumu(std::string_view baglanti, std::string_view is) { return oturum_adi(sablon::IS, baglanti, is); }
std::string export_oturumu(std::string_view baglanti, std::uint64_t isci) {
  return oturum_adi(sablon::EXPORT, baglanti, isci);
}
std::string test_oturumu(std::string_view baglanti) { return oturum_adi(sablon::TEST, baglanti); }

// ---- one open per session name at a time -----------------------------------------------------------------

Sonuc<json> tek_acilis(std::string_view oturum, Katilim katilim, const std::function<Sonuc<json>()>& ac) {
  // `ac` must not call tek_acilis for the same name: it would find its own entry in the map and
  // wait for itself forever.
  auto& a = acilislar();
  std::unique_lock l(a.kilit);
  // Looked up afresh after each wait, because another waiter may have registered its own open
  // before this one got the lock back.
  for (;;) {
    auto it = a.harita.find(oturum);
    if (it == a.harita.end()) break;
    // An own reference keeps the record alive: the opener erases the map entry before the waiters
    // wake.
    std::shared_ptr<Acilis> suren = it->second;
    ++suren->bekleyen;
    a.bitti.wait(l, [&] { return suren->bitti; });
    --suren->bekleyen;
    // A success is shared whoever opened. If a Sonra open fails, its Paylas waiters loop and open
    // for themselves instead of taking over that error.
    if (katilim == Katilim::Paylas && (suren->sonuc || suren->hatasi_paylasilir)) return suren->sonuc;
    // Otherwise our own open, once nothing else of this name is in flight.
  }
  auto benim = std::make_shared<Acilis>();
  benim->hatasi_paylasilir = katilim == Katilim::Paylas;
  // Registered under the same lock that found the name free, so two callers cannot both become the
  // opener.
  a.harita.emplace(std::string(oturum), benim);
  l.unlock();

  Sonuc<json> r = hata(std::string());
  // Exceptions become errors here because the steps below must run: one that escaped would leave
  // the entry in the map, with its waiters and every later caller of the name stuck.
  try {
    r = ac();
  } catch (const std::exception& e) {
    r = hata(std::string(e.what()));
  } catch (...) {
    r = hata(std::string("unknown failure while opening ") + std::string(oturum));
  }

  l.lock();
  benim->sonuc = r;
  benim->bitti = true;
  a.harita.erase(a.harita.find(oturum));
  l.unlock();
  // Waiters of different names share the condition variable, so all are woken and each tests the
  // flag of its own record.
  a.bitti.notify_all();
  return r;
}

int acilis_bekleyenleri(std::string_view oturum) {
  auto& a = acilislar();
  std::lock_guard l(a.kilit);
  auto it = a.harita.find(oturum);
  return it == a.harita.end() ? 0 : it->second->bekleyen;
}

// ---- ensuring a session -----------------------------------------------------------------------------------

namespace {

// Per session name: the lock of its opener and how many opens it has finished, so a caller can tell whether an
// open completed after its own `durum` was answered.
struct Garanti {
  std::mutex kilit;
  std::atomic<std::uint64_t> acilan{0};
};

// Entries are never removed, so a name keeps the same lock and counter for the life of the
// process. The map lock covers only the lookup, and a slow open of one name does not hold up
// others.
struct GarantiKilitleri {
  std::mutex kilit;
  std::map<std::string, std::shared_ptr<Garanti>, std::less<>> adlar;
};

GarantiKilitleri& garanti_kilitleri() {
  static GarantiKilitleri g;
  return g;
}

std::shared_ptr<Garanti> garanti_kaydi(std::string_view oturum) {
  auto& g = garanti_kilitleri();
  std::lock_guard l(g.kilit);
  auto it = g.adlar.find(oturum);
  if (it == g.adlar.end()) it = g.adlar.emplace(std::string(oturum), std::make_shared<Garanti>()).first;
  return it->second;
}

Sonuc<bool> listede_mi(sidecar::SidecarDurum& d, std::string_view oturum) {
  auto durum = sidecar::cagri_sureli(d, "durum", json::object(), sidecar::VARSAYILAN_SURE);
  if (!durum) return hata(durum.error());
  // A reply of an unexpected shape counts as "not listed", which leads the caller to open; only a
  // failed call is an error.
  if (durum->is_object())
    if (auto it = durum->find("baglantilar"); it != durum->end() && it->is_array())
      for (const auto& ad : *it)
        if (ad.is_string() && ad.get_ref<const std::string&>() == oturum) return true;
  return false;
}

}  // namespace

Sonuc<bool> oturum_garanti(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                           std::string_view oturum) {
  auto g = garanti_kaydi(oturum);
  // Must be read before `durum` is sent. Say it is 0, the answer lacks the name, and another
  // caller then finishes its open: the counter is 1 once we hold the lock, so we ask again and
  // answer false. Read after the answer, it could already be 1 and the finished open would go
  // unnoticed.
  const std::uint64_t once = g->acilan.load();
  auto var = listede_mi(d, oturum);
  if (!var) return hata(var.error());
  if (*var) return false;
  // Missing: one opener of this name at a time. When an open finished since our `durum` was sent, ask again
  // rather than close the session it brought up.
  std::lock_guard l(g->kilit);
  if (g->acilan.load() != once) {
    var = listede_mi(d, oturum);
    if (!var) return hata(var.error());
    if (*var) return false;
  }
  auto r = oturum_ac_yayli(u, d, baglanti, oturum, true);
  if (!r) return hata(r.error());
  const NlsBicimleri nls = nls_bicimleri();
  (void)sidecar::cagri_sureli(d, "nlsAyarla", {{"ad", oturum}, {"tarih", nls.tarih}, {"zaman", nls.zaman}},
                              sidecar::VARSAYILAN_SURE);
  // Counted under the lock and only after a successful open. After a failure the counter stays
  // put, so the next waiter goes straight to an open of its own.
  g->acilan.fetch_add(1);
  return true;
}

// ---- opening ----------------------------------------------------------------------------------------------

void oturumu_kapat(sidecar::SidecarDurum& d, std::string_view oturum) {
  (void)sidecar::cagri_sureli(d, "kapat", json{{"ad", oturum}}, sidecar::VARSAYILAN_SURE);
}

Sonuc<BaglantiTanim> tanim_bul(kabuk::Uygulama& u, std::string_view baglanti) {
  auto liste = oku(u);
  if (!liste) return hata(liste.error());
  for (auto& t : *liste)
    if (t.ad == baglanti) return std::move(t);
  return hata(dil::tp("baglanti.tanim-yok", {baglanti}));
}

Sonuc<std::pair<json, EskiOturum>> oturum_ac_ile_tanim_eski(sidecar::SidecarDurum& d, const BaglantiTanim& tanim,
                                                            std::string_view sifre, std::string_view oturum,
                                                            std::optional<std::string_view> yeni_sifre) {
  // Sent before the connect string is built, so the name ends up closed even when the definition
  // turns out to be unusable.
  oturumu_kapat(d, oturum);
  auto dize = baglanti_dizesi(tanim);
  if (!dize) return hata(dize.error());
  json p = {{"ad", oturum},
            {"kullanici", tanim.kullanici},
            {"sifre", sifre},
            {"baglantiDizesi", *dize},
            {"rol", tanim.rol}};
  if (yeni_sifre) p["yeniSifre"] = *yeni_sifre;
  auto r = sidecar::cagri_sureli(d, "baglan", p, sidecar::VARSAYILAN_SURE);
  if (!r) return hata(r.error());
  EskiOturum eski;
  if (r->is_object()) {
    if (auto it = r->find("eskiOturum"); it != r->end() && it->is_object()) {
      eski = EskiOturum::kapat_yanitindan(*it);
      // The presence of the object is what marks the session as left behind, so the flag is set
      // whatever the object itself says.
      eski.yetim = true;
    }
  }
  return std::pair<json, EskiOturum>(std::move(*r), std::move(eski));
}

Sonuc<json> oturum_ac_yayli(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                            std::string_view oturum, bool bildir) {
  // Read once, so the permission, the password and the identity check all rest on the same
  // registry entry.
  const std::optional<AnaOturum> kayit = ana(baglanti);
  // Checked before joining, so a refused caller neither waits for nor shares an open in flight.
  if (!alt_oturum_izni(kayit.has_value(), baglanti, oturum)) return hata(dil::tp("ws.baglanti-kapali", {baglanti}));

  return tek_acilis(oturum, Katilim::Paylas, [&]() -> Sonuc<json> {
    auto tanim = tanim_bul(u, baglanti);
    if (!tanim) return hata(tanim.error());
    std::string sifre;
    if (kayit) {
      sifre = kayit->sifre;
    } else {
      auto s = sifre_al(baglanti);
      if (!s) return hata(s.error());
      sifre = std::move(*s);
    }
    auto acilan = oturum_ac_ile_tanim_eski(d, *tanim, sifre, oturum);
    if (!acilan) return hata(acilan.error());
    auto& [yanit, eski] = *acilan;

    if (kayit) {
      Kimlik yeni = kimlik_cikar(yanit);
      // An empty registry field is not compared. With HR@ORCL registered and HR@TEST in the reply,
      // `db_farkli` is true, and the new session is closed before the error goes out.
      bool db_farkli = !kayit->db.empty() && kayit->db != yeni.db;
      bool kul_farkli = !kayit->kul.empty() && kayit->kul != yeni.kul;
      if (db_farkli || kul_farkli) {
        oturumu_kapat(d, oturum);
        return hata(dil::tp("ws.kimlik-uyusmuyor", {baglanti, fmt::format("{}@{}", kayit->kul, kayit->db),
                                                    fmt::format("{}@{}", yeni.kul, yeni.db)}));
      }
    }
    // Runs inside the shared open, so callers that joined get the reply with the outcome text
    // already in it and the old session is handled once. It follows the identity check because the
    // lookup and the kill go through the new session.
    eski_oturum_bildir(u, d, oturum, eski, yanit, bildir);
    return std::move(yanit);
  });
}

Sonuc<json> ana_cagri(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti, std::string_view metod,
                      const json& params) {
  const json p = params;
  auto r = sidecar::cagri_sureli(d, metod, p, sidecar::VARSAYILAN_SURE);
  // Only a lost session leads to the retry, and it happens once; `metod` may therefore be sent
  // twice. When the connection is no longer registered, the first error is returned as it is.
  if (r || !sidecar::oturum_kopuk_mu(r.error())) return r;
  if (!ana(baglanti)) return r;
  // A failed reopen shows in the second call's own error.
  (void)oturum_ac_yayli(u, d, baglanti, ana_oturum_adi(baglanti), true);
  return sidecar::cagri_sureli(d, metod, p, sidecar::VARSAYILAN_SURE);
}

Sonuc<json> eklenti_icin_baglanti_detay(kabuk::Uygulama& u, std::string_view baglanti) {
  auto tanim = tanim_bul(u, baglanti);
  if (!tanim) return hata(tanim.error());
  auto sifre = sifre_al(baglanti);
  if (!sifre) return hata(sifre.error());
  auto dize = baglanti_dizesi(*tanim);
  if (!dize) return hata(dize.error());
  // `schema` repeats the login user, and `sysdba` is true only for exactly that role text.
  return json{{"dsn", *dize},
              {"user", tanim->kullanici},
              {"password", *sifre},
              {"schema", tanim->kullanici},
              {"sysdba", tanim->rol == "sysdba"}};
}

}  // namespace baglantilar
