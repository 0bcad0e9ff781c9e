/*
 * Carries noticed object changes from a per-project queue to git and then to the windows.
 * degisiklik_biriktir queues under the project's `kilit` and starts a worker if none runs; the
 * worker swaps the batch out and passes it as JSON to the queued emitter. The emitter from
 * arka_plan_kapanisi turns the objects back into paths, runs otomatik_git_islemleri under
 * OTOMATIK_KILIDI, records the commit's hashes and sends the event on with the outcome. The flag
 * `bekleyen_isci` is read and changed only under `kilit`, which keeps it to one worker per
 * project.
 */
#include "git/arka_plan.h"

#include <git2.h>
#include <pthread.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <system_error>

#include <fmt/format.h>

#include "git/calisma.h"
#include "git/dal.h"
#include "git/hata.h"
#include "git/izlenen.h"
#include "git/tutucu.h"
#include "kabuk/kabuk.h"
#include "ortak/dil.h"
#include "ortak/olcum.h"
#include "ortak/utf8.h"

namespace git {

using json = nlohmann::json;
using Saat = std::chrono::steady_clock;

namespace {

// Serialises the automatic steps of every project. Never held together with the registry's lock (`KAYIT_DEPOSU`).
std::mutex OTOMATIK_KILIDI;

// The project's one waiting worker: sleeps until the quiet period after the latest change has passed, delivers
// what gathered, and ends when nothing came in meanwhile.
void bekle_ve_teslim_et(kabuk::Uygulama& u, std::shared_ptr<ProjeBiriktirici> a, std::string proje,
                        std::chrono::milliseconds gecikme) {
  // Linux allows 15 characters in a thread name; this one has 14.
  pthread_setname_np(pthread_self(), "git-degisiklik");
  for (;;) {
    std::vector<ObjeUclusu> alinan;
    ArkaPlanYayici yayici;
    {
      std::unique_lock l(a->kilit);
      const auto simdi = Saat::now();
      // Read anew each round, so a later change moves the target: with a 2500 ms delay, changes at
      // 0 and 2000 ms go out together at about 4500 ms.
      const auto hedef = a->son_degisiklik + gecikme;
      if (simdi < hedef) {
        // The lock is released before sleeping, so that new changes can be queued meanwhile.
        l.unlock();
        // Rounded up, so a remainder under a millisecond does not become a zero sleep and a busy
        // loop.
        const auto kalan = std::chrono::ceil<std::chrono::milliseconds>(hedef - simdi);
        // Sleeps at most 100 ms at a time. When uyu() returns false the worker ends without
        // delivering, and the queue keeps its entries.
        if (!u.uyu(std::min(kalan, std::chrono::milliseconds(100)))) {
          std::lock_guard k(a->kilit);
          a->bekleyen_isci = false;
          return;
        }
        continue;
      }
      // The empty check and the flag change share one lock. A change queued before it is seen
      // here; one queued after it finds the flag false and starts a new worker.
      if (a->bekleyenler.empty()) {
        a->bekleyen_isci = false;
        return;
      }
      alinan.swap(a->bekleyenler);
      yayici = a->yayici;
    }
    // Called without the lock because the emitter may do slow git work. The flag stays true
    // meanwhile, so changes arriving now wait for this worker's next round.
    if (yayici) (*yayici)("git-degisiklik", degisiklik_yuku(proje, alinan));
  }
}

// Takes the result by value and adds the failed stage, so what earlier steps achieved, such as a
// finished commit, stays in it.
OtomatikSonuc basarisiz(OtomatikSonuc s, std::string asama, std::string metin) {
  s.hata_asama = std::move(asama);
  s.hata = std::move(metin);
  return s;
}

// Index entries outside the batch: files somebody staged by hand.
Sonuc<std::size_t> baska_staged(const std::filesystem::path& klasor, const std::vector<std::string>& yollar) {
  kutuphane_hazirla();
  git_repository* r = nullptr;
  if (int e = git_repository_open(&r, klasor.c_str()); e < 0) return hata(kutuphane_metni(e));
  Depo depo(r);
  git_status_list* l = nullptr;
  if (int e = git_status_list_new(&l, r, nullptr); e < 0) return hata(kutuphane_metni(e));
  DurumListesi liste(l);
  const std::set<std::string_view> kume(yollar.begin(), yollar.end());
  constexpr unsigned INDEKS = GIT_STATUS_INDEX_NEW | GIT_STATUS_INDEX_MODIFIED | GIT_STATUS_INDEX_DELETED |
                              GIT_STATUS_INDEX_RENAMED | GIT_STATUS_INDEX_TYPECHANGE;
  std::size_t n = 0;
  for (std::size_t i = 0, son = git_status_list_entrycount(l); i < son; ++i) {
    const git_status_entry* e = git_status_byindex(l, i);
    // Entries changed only in the working tree are not staged and do not count.
    if (!(e->status & INDEKS)) continue;
    const char* yol = durum_yolu(e);
    if (!yol || !utf8::gecerli(yol) || kume.contains(yol)) continue;
    ++n;
  }
  return n;
}

}  // namespace

void degisiklik_biriktir(kabuk::Uygulama& u, const std::shared_ptr<ProjeBiriktirici>& a, std::string_view proje,
                         std::string_view owner, std::string_view tip, std::string_view ad, ArkaPlanYayici yayici,
                         std::chrono::milliseconds gecikme) {
  std::lock_guard l(a->kilit);
  ObjeUclusu t{std::string(owner), std::string(tip), std::string(ad)};
  if (std::find(a->bekleyenler.begin(), a->bekleyenler.end(), t) == a->bekleyenler.end())
    a->bekleyenler.push_back(std::move(t));
  // A duplicate triple is not queued again, but it still raises this counter and restarts the
  // quiet period.
  a->nesil.fetch_add(1);
  a->son_degisiklik = Saat::now();
  a->yayici = std::move(yayici);
  if (a->bekleyen_isci) return;
  // Set before the start and taken back if the thread cannot be started; otherwise later changes
  // would wait for a worker that does not exist.
  a->bekleyen_isci = true;
  try {
    // The thread owns a copy of the project name, since the view may not outlive this call, and
    // its shared pointer keeps the queue alive.
    if (!u.iplik_baslat([&u, a, p = std::string(proje), gecikme] { bekle_ve_teslim_et(u, a, p, gecikme); }))
      a->bekleyen_isci = false;
  } catch (const std::system_error&) {
    a->bekleyen_isci = false;
  }
}

// arka_plan_kapanisi reads these keys back by name, so both must change together.
json degisiklik_yuku(std::string_view proje, const std::vector<ObjeUclusu>& v) {
  json objeler = json::array();
  for (const auto& t : v) objeler.push_back({{"ad", t.ad}, {"owner", t.owner}, {"tip", t.tip}});
  return {{"degisen_objeler", std::move(objeler)}, {"proje_id", proje}, {"toplam_sayi", v.size()}};
}

json otomatik_json(const OtomatikSonuc& s) {
  // An empty optional becomes null, so the keys are present in every result.
  auto secimli = [](const std::optional<std::string>& o) { return o ? json(*o) : json(nullptr); };
  return {{"stage_edilen", s.stage_edilen},
          {"commit", secimli(s.commit)},
          {"push_edildi", s.push_edildi},
          {"hata_asama", secimli(s.hata_asama)},
          {"hata", secimli(s.hata)}};
}

std::optional<OtomatikSonuc> otomatik_git_islemleri(const GitProje& p, const std::vector<std::string>& yollar,
                                                   std::string_view mesaj) {
  if (!p.otomatik_stage) return std::nullopt;
  const std::filesystem::path klasor(p.klasor_yolu);
  OtomatikSonuc s;
  auto durum = durum_oku(klasor);
  if (!durum) return basarisiz(s, "stage", durum.error());
  // These views point into `durum`, which must live as long as the set.
  std::set<std::string_view> degisen;
  for (const auto& d : *durum) degisen.insert(d.yol);
  std::vector<std::string> kalan;
  for (const auto& y : yollar)
    if (degisen.contains(y)) kalan.push_back(y);
  // No result at all, rather than an empty one, tells the emitter that nothing was done.
  if (kalan.empty()) return std::nullopt;
  if (auto r = stage_dosyalar(klasor, kalan); !r) return basarisiz(s, "stage", r.error());
  s.stage_edilen = std::move(kalan);

  if (!p.otomatik_commit) return s;
  // commit_dosyalar commits the whole index, so files staged by hand would slip into the automatic
  // commit. With two of them the step stops with "baska-staged:2", and the batch stays staged.
  auto baska = baska_staged(klasor, s.stage_edilen);
  if (!baska) return basarisiz(s, "commit", baska.error());
  if (*baska != 0) return basarisiz(s, "commit", fmt::format("baska-staged:{}", *baska));
  auto c = commit_dosyalar(klasor, s.stage_edilen, mesaj);
  if (!c) return basarisiz(s, "commit", c.error());
  s.commit = *c;

  if (!p.otomatik_push) return s;
  if (!uzak_var(p)) return basarisiz(s, "push", "remote-yok");
  // When the push fails, the result still carries the commit's hash.
  if (auto r = push_dene(klasor, *p.remote_url, p.auth, p.ad); !r) return basarisiz(s, "push", r.error());
  s.push_edildi = true;
  return s;
}

std::string otomatik_commit_mesaji(const std::vector<ObjeUclusu>& v) {
  // One object is named as "HR.EMP"; a larger batch gives only its count.
  if (v.size() == 1) return dil::tp("git.oto-commit-tek", {v[0].owner + "." + v[0].ad});
  return dil::tp("git.oto-commit-cok", {std::to_string(v.size())});
}

// The returned function holds `u` by reference, so the application object must outlive it.
ArkaPlanYayici arka_plan_kapanisi(kabuk::Uygulama& u) {
  return std::make_shared<const std::function<void(std::string_view, const json&)>>(
      [&u](std::string_view olay, const json& yuk) {
        if (olay != "git-degisiklik") {
          (void)u.yay(olay, yuk.dump());
          return;
        }
        // A missing key, a value that is not a string or an entry that is not an object gives
        // empty text instead of an exception.
        auto metin = [](const json& o, const char* k) {
          auto it = o.is_object() ? o.find(k) : o.end();
          return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        const std::string proje_id = metin(yuk, "proje_id");
        auto p = proje_bul(u, proje_id);
        if (!p) return;  // gone since the change: nothing to run, nobody to tell
        std::vector<ObjeUclusu> objeler;
        std::vector<std::string> yollar;
        if (auto it = yuk.find("degisen_objeler"); it != yuk.end() && it->is_array())
          for (const json& o : *it) {
            objeler.push_back({metin(o, "owner"), metin(o, "tip"), metin(o, "ad")});
            yollar.push_back(goreli_yol(objeler.back().owner, objeler.back().tip, objeler.back().ad));
          }

        std::optional<OtomatikSonuc> s;
        {
          // The lock covers only the git steps and is released before proje_yamala touches the
          // registry.
          std::lock_guard l(OTOMATIK_KILIDI);
          s = otomatik_git_islemleri(*p, yollar, otomatik_commit_mesaji(objeler));
        }
        // The commit stands whatever becomes of the registry's record of it.
        if (s && s->commit)
          (void)proje_yamala(u, proje_id,
                             [&](GitProje& g) { tracked_git_hashlerini_commit_sonrasi_guncelle(g, s->stage_edilen); });
        if (s && s->hata) olcum::kaydet_ms(u, "git_otomatik_hatasi", 0, fmt::format("{}: {}", proje_id, *s->hata));
        // With notices off, the event is still sent when the automatic steps gave a result,
        // whether success or failure.
        if (!p->bildirim && !s) return;
        json y = yuk;
        y["bildirim"] = p->bildirim;
        y["otomatik"] = s ? otomatik_json(*s) : json(nullptr);
        (void)u.yay("git-degisiklik", y.dump());
      });
}

}  // namespace git
