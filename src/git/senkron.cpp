/*
 * Fetches the database source of tracked objects, writes it to their files and then records the
 * new hashes and DDL times in the registry. The slow work runs on a copy of the project's objects;
 * only afterwards does one registry change carry the results over, matching objects by owner, type
 * and name. The repository must be ready before the first fetch.
 */
#include "git/senkron.h"

#include <algorithm>

#include <fmt/format.h>

#include "git/hata.h"
#include "git/izlenen.h"
#include "kaynak/kaynak.h"

namespace git {

namespace {

// Fetches the object's source fresh and writes it into its file in the copy.
Sonuc<void> yaz_taze(kabuk::Uygulama& u, const GitProje& p, GitTrackedObject& t) {
  auto k = kaynak::kaynak_getir_ic(u, p.baglanti, t.owner, t.tip, t.ad, true);
  if (!k) return hata(k.error());
  return tracked_dosya_yaz(p.klasor_yolu, t, k->icerik);
}

// Copies what a synchronisation owns into the registry's entry of the same object.
void geri_yaz(GitTrackedObject& kayit, const GitTrackedObject& kopya) {
  // Just these three fields are carried over, so other fields changed during the run, such as
  // `etkin`, keep their newer value.
  kayit.son_bilinen_db_hash = kopya.son_bilinen_db_hash;
  kayit.last_ddl_time = kopya.last_ddl_time;
  kayit.bekleyen_db_hash = kopya.bekleyen_db_hash;
}

}  // namespace

std::vector<std::size_t> senkronlanacak_indeksler(const std::vector<GitTrackedObject>& v) {
  std::vector<std::size_t> r;
  for (std::size_t i = 0; i < v.size(); ++i)
    if (v[i].etkin) r.push_back(i);
  return r;
}

Sonuc<std::size_t> git_proje_senkronla(kabuk::Uygulama& u, std::string_view proje_ad) {
  auto p = proje_bul_migrasyonlu(u, proje_ad);
  if (!p) return hata(p.error());
  if (auto r = depo_hazir(p->klasor_yolu); !r) return hata(r.error());
  std::vector<GitTrackedObject> kopya = p->tracked_objects;
  const auto secili = senkronlanacak_indeksler(kopya);
  std::size_t yazilan = 0;
  for (std::size_t i : secili) {
    if (auto r = yaz_taze(u, *p, kopya[i]); !r) return hata(r.error());
    ++yazilan;
  }
  auto y = proje_yamala(u, proje_ad, [&](GitProje& g) {
    // Positions from the copy may no longer fit: if the user removed the first object meanwhile,
    // the one at 2 now sits at 1. An object no longer in the list is skipped, not added back.
    const auto dizin = tracked_dizini(g.tracked_objects);
    for (std::size_t i : secili) {
      const auto& t = kopya[i];
      if (auto it = dizin.find({t.owner, t.tip, t.ad}); it != dizin.end()) geri_yaz(g.tracked_objects[it->second], t);
    }
  });
  if (!y) return hata(y.error());
  return yazilan;
}

Sonuc<GitTrackedObject> git_izlenen_senkronla_tek(kabuk::Uygulama& u, std::string_view proje_ad,
                                                  std::string_view owner, std::string_view tip,
                                                  std::string_view ad) {
  auto p = proje_bul_migrasyonlu(u, proje_ad);
  if (!p) return hata(p.error());
  auto it = std::find_if(p->tracked_objects.begin(), p->tracked_objects.end(), [&](const GitTrackedObject& t) {
    return t.owner == owner && t.tip == tip && t.ad == ad;
  });
  if (it == p->tracked_objects.end()) return hata(fmt::format("obje izlenmiyor: {}.{} ({})", owner, ad, tip));
  if (auto r = depo_hazir(p->klasor_yolu); !r) return hata(r.error());
  GitTrackedObject kopya = *it;
  if (auto r = yaz_taze(u, *p, kopya); !r) return hata(r.error());
  auto y = proje_yamala(u, proje_ad, [&](GitProje& g) {
    for (auto& t : g.tracked_objects)
      if (t.owner == kopya.owner && t.tip == kopya.tip && t.ad == kopya.ad) {
        geri_yaz(t, kopya);
        break;
      }
  });
  if (!y) return hata(y.error());
  // The copy is returned even when the object left the registry during the fetch, since its file
  // was written.
  return kopya;
}

}  // namespace git
