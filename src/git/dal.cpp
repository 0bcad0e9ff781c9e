/*
 * Carries out a project's branch and remote work through libgit2 and hands failures back as text
 * instead of throwing. The remote operations first take a lock per folder, then open the
 * repository, bind "origin" to the project's URL and fetch or push with a callback object that
 * must live through the call. Ahead/behind and pull then read the remote-tracking reference that
 * the fetch has just moved, so the fetch has to come first. Creating a branch and bringing in a
 * remote one both end in the same switch, where the files are checked out before HEAD moves.
 * Handles are wrapped in owning types as soon as they are obtained, so early returns free them.
 */
#include "git/dal.h"

#include <git2.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "git/anahtarli_kilit.h"
#include "git/calisma.h"
#include "git/hata.h"
#include "git/tutucu.h"
#include "git/uzak.h"
#include "ortak/utf8.h"

namespace fs = std::filesystem;

namespace git {

namespace {

using ojson = nlohmann::ordered_json;

constexpr std::string_view YEREL_ONEK = "refs/heads/";
constexpr std::string_view HEAD_ADSIZ = "HEAD adsız (henüz commit yok)";

// An empty optional becomes an explicit JSON null, so the key stays in the object. Both arms are
// built as ojson because the conditional needs one common type.
template <class T>
ojson ya_da_null(const std::optional<T>& v) {
  return v ? ojson(*v) : ojson(nullptr);
}

// A repository's work with its remote goes one call at a time: a fetch or a push writes the config (origin's URL),
// FETCH_HEAD and the remote-tracking refs through lock files, and two such calls at once from the program's own
// windows would fail each other with "locked". Another program's lock still fails the call, as it should.
std::unique_lock<std::mutex> uzak_kilidi(const fs::path& klasor) {
  // One table for the whole process; the first call creates it, and C++ makes that initialisation
  // thread-safe.
  static AnahtarliKilit kilitler;
  std::error_code hk;
  // Two spellings of one folder, say through a symlink or with "..", must reach the same mutex. If
  // the path cannot be resolved, the given path is normalised by its text alone.
  auto anahtar = fs::weakly_canonical(klasor, hk);
  // The mutex outlives the lock: the table keeps it for the run.
  return std::unique_lock(*kilitler.al((hk ? klasor : anahtar).lexically_normal().string()));
}

// Library setup precedes the first libgit2 call. git_repository_open does not search parent
// folders, so a plain folder inside some other repository is an error here and does not open the
// outer one.
Sonuc<Depo> ac(const fs::path& klasor) {
  kutuphane_hazirla();
  git_repository* r = nullptr;
  if (int e = git_repository_open(&r, klasor.c_str()); e < 0) return hata(kutuphane_metni(e));
  return Depo(r);
}

// "refs/heads/feature/x" gives "feature/x"; a name without the prefix, such as the "HEAD" of a
// detached checkout, comes back whole.
std::string kisa_ad(std::string_view tam) {
  if (tam.starts_with(YEREL_ONEK)) tam.remove_prefix(YEREL_ONEK.size());
  return std::string(tam);
}

// "origin" set to the project's URL; the caller owns it.
Sonuc<Uzak> origin(git_repository* r, std::string_view url) {
  auto o = origin_ac_veya_olustur(r, url);
  if (!o) return hata(o.error());
  return Uzak(*o);
}

// HEAD's full reference name, or the failure texts of pull and push.
Sonuc<std::string> head_adi(git_repository* r) {
  git_reference* h = nullptr;
  // On a branch without commits this call fails, so callers get the library's text, not
  // HEAD_ADSIZ.
  if (int e = git_repository_head(&h, r); e < 0) return hata(kutuphane_metni(e));
  Referans head(h);
  const char* ad = git_reference_name(h);
  if (!ad || !utf8::gecerli(ad)) return hata(std::string(HEAD_ADSIZ));
  return std::string(ad);
}

// What pull and push start from: the repository, its "origin" at the URL, and HEAD's full name.
struct Hazir {
  // Members are destroyed in reverse order, so the remote is released before the repository it
  // belongs to.
  Depo depo;
  Uzak origin;
  std::string head;
};
Sonuc<Hazir> hazirla(const fs::path& klasor, std::string_view url) {
  auto depo = ac(klasor);
  if (!depo) return hata(depo.error());
  auto o = origin(depo->get(), url);
  if (!o) return hata(o.error());
  auto tam = head_adi(depo->get());
  if (!tam) return hata(tam.error());
  return Hazir{std::move(*depo), std::move(*o), std::move(*tam)};
}

// The list borrows the strings' buffers, so `refspecler` must stay unchanged until the call ends.
// An empty list is valid: libgit2 then uses the refspecs configured for the remote.
Sonuc<void> fetch(git_remote* o, const std::vector<std::string>& refspecler, UzakGeriCagri& g) {
  std::vector<char*> p;
  for (const auto& s : refspecler) p.push_back(const_cast<char*>(s.c_str()));
  git_strarray dizi{p.data(), p.size()};
  git_fetch_options f = GIT_FETCH_OPTIONS_INIT;
  f.callbacks = g.cb;
  if (int e = git_remote_fetch(o, &dizi, &f, nullptr); e < 0) return hata(siniflanmis(e));
  return {};
}

// Checks the commit's tree out without overwriting anything uncommitted, then points HEAD at the branch.
Sonuc<void> gec(git_repository* r, git_object* commit, const std::string& ref) {
  git_checkout_options o = GIT_CHECKOUT_OPTIONS_INIT;
  // SAFE makes libgit2 refuse the checkout when it would overwrite a locally changed file.
  o.checkout_strategy = GIT_CHECKOUT_SAFE;
  if (int e = git_checkout_tree(r, commit, &o); e < 0) return hata(siniflanmis(e));
  // HEAD moves last, so a refused checkout leaves the repository on the branch it was on. Setting
  // it by reference name keeps it attached to the branch; a commit id would detach it.
  if (int e = git_repository_set_head(r, ref.c_str()); e < 0) return hata(kutuphane_metni(e));
  return {};
}

// Peeling follows the reference down to a commit, which is what makes the later casts of the
// result to git_commit valid.
Sonuc<Nesne> commite(git_reference* ref) {
  git_object* o = nullptr;
  if (int e = git_reference_peel(&o, ref, GIT_OBJECT_COMMIT); e < 0) return hata(kutuphane_metni(e));
  return Nesne(o);
}

}  // namespace

ojson ozet_json(const DurumOzet& o) {
  return {{"degisen_sayisi", o.degisen_sayisi},
          {"ileride", ya_da_null(o.ileride)},
          {"geride", ya_da_null(o.geride)},
          {"fetch_hata", ya_da_null(o.fetch_hata)}};
}

// dal_bilgisi leaves `fetch_hata` empty, so the key is null unless a caller fills it in after a
// fetch of its own.
ojson dal_json(const DalBilgisi& d) {
  return {{"aktif", d.aktif},
          {"dallar", d.dallar},
          {"yalniz_uzak_dallar", d.yalniz_uzak_dallar},
          {"fetch_hata", ya_da_null(d.fetch_hata)}};
}

ojson pull_json(const PullSonucu& p) { return {{"degisti", p.degisti}, {"mesaj", p.mesaj}}; }

DurumOzet durum_ozet_hesapla(const GitProje& p) {
  DurumOzet o;
  // The local count is taken first and does not depend on the remote: a failed fetch still returns
  // it, with both ahead and behind left null.
  if (auto d = durum_oku(p.klasor_yolu)) o.degisen_sayisi = d->size();
  if (!uzak_var(p)) return o;
  if (auto s = fetch_ve_ahead_behind(p)) {
    o.ileride = s->first;
    o.geride = s->second;
  } else {
    o.fetch_hata = s.error();
  }
  return o;
}

// The project must have a remote_url, since it is dereferenced below without a check;
// durum_ozet_hesapla asks uzak_var first. The folder's lock is held from here to the return, so
// the counts belong to this call's own fetch.
Sonuc<std::pair<std::uint32_t, std::uint32_t>> fetch_ve_ahead_behind(const GitProje& p) {
  auto sira = uzak_kilidi(p.klasor_yolu);
  auto depo = ac(p.klasor_yolu);
  if (!depo) return hata(depo.error());
  git_repository* r = depo->get();
  {
    git_reference* h = nullptr;
    int e = git_repository_head(&h, r);
    Referans head(h);
    // A branch without commits is caught before any network work. The error is the GIT_DAL_BOS
    // marker followed by the branch name, so HEAD on "refs/heads/main" yields the marker plus
    // "main". Other failures of this read fall through and are reported by head_adi.
    if (e == GIT_EUNBORNBRANCH) {
      std::string dal;
      git_reference* s = nullptr;
      // git_repository_head cannot name an unborn branch, but the raw HEAD reference still holds
      // the name as its symbolic target.
      if (git_reference_lookup(&s, r, "HEAD") == 0) {
        Referans sembol(s);
        if (const char* t = git_reference_symbolic_target(s)) dal = utf8::onar(kisa_ad(t));
      }
      return hata(std::string(hata_turleri::GIT_DAL_BOS) + dal);
    }
  }
  auto o = origin(r, *p.remote_url);
  if (!o) return hata(o.error());
  auto ad = head_adi(r);
  if (!ad) return hata(ad.error());
  const std::string dal = kisa_ad(*ad);
  UzakGeriCagri g(p.ad, p.auth);
  if (auto f = fetch(o->get(), {dal}, g); !f) return hata(f.error());

  // HEAD is read again after the fetch, so the count starts from the local tip as it is now.
  git_reference* h = nullptr;
  if (int e = git_repository_head(&h, r); e < 0) return hata(kutuphane_metni(e));
  Referans head(h);
  const git_oid* yerel = git_reference_target(h);
  if (!yerel) return hata("HEAD hedefsiz");

  git_reference* u = nullptr;
  // Stays empty when the tracking reference is missing or does not lead to a commit; the count
  // then falls to the walk below.
  Nesne uzak_commit;
  if (git_reference_lookup(&u, r, fmt::format("refs/remotes/origin/{}", dal).c_str()) == 0) {
    Referans uzak(u);
    if (auto c = commite(u)) uzak_commit = std::move(*c);
  }
  if (uzak_commit) {
    std::size_t ileri = 0, geri = 0;
    // Ahead counts commits reachable only from the local tip, behind those reachable only from the
    // remote one. With A-B-C locally and A-D on the remote the result is (2, 1).
    if (int e = git_graph_ahead_behind(&ileri, &geri, r, yerel, git_object_id(uzak_commit.get())); e < 0)
      return hata(kutuphane_metni(e));
    return std::pair{static_cast<std::uint32_t>(ileri), static_cast<std::uint32_t>(geri)};
  }
  // Never pushed: every commit of the branch is still to go.
  git_revwalk* w = nullptr;
  if (int e = git_revwalk_new(&w, r); e < 0) return hata(kutuphane_metni(e));
  Yuruyus yuruyus(w);
  if (int e = git_revwalk_push(w, yerel); e < 0) return hata(kutuphane_metni(e));
  // The walk counts each commit reachable from HEAD, those behind merges included: a history of
  // five commits gives (5, 0).
  std::uint32_t n = 0;
  git_oid id;
  while (git_revwalk_next(&id, w) == 0) ++n;
  return std::pair{n, std::uint32_t{0}};
}

Sonuc<void> fetch_tum_dallar(const fs::path& klasor, std::string_view url, const GitAuthYontemi& yontem,
                             std::string_view proje) {
  auto sira = uzak_kilidi(klasor);
  auto depo = ac(klasor);
  if (!depo) return hata(depo.error());
  auto o = origin(depo->get(), url);
  if (!o) return hata(o.error());
  UzakGeriCagri g(std::string(proje), yontem);
  // With no refspecs given, the remote's configured ones apply, which is how branches other than
  // the current one are fetched. HEAD is not read, so this also works before the first commit.
  return fetch(o->get(), {}, g);
}

// Works from references already in the repository, without network or lock; the remote-only list
// is as fresh as the last fetch.
Sonuc<DalBilgisi> dal_bilgisi(const fs::path& klasor) {
  auto depo = ac(klasor);
  if (!depo) return hata(depo.error());
  git_repository* r = depo->get();
  DalBilgisi d;
  {
    git_reference* h = nullptr;
    // `aktif` stays empty when HEAD has no commit yet or its name is not valid UTF-8; a detached
    // HEAD gives "HEAD".
    if (git_repository_head(&h, r) == 0) {
      Referans head(h);
      const char* k = git_reference_shorthand(h);
      if (k && utf8::gecerli(k)) d.aktif = k;
    }
  }
  git_branch_iterator* it = nullptr;
  if (int e = git_branch_iterator_new(&it, r, GIT_BRANCH_LOCAL); e < 0) return hata(kutuphane_metni(e));
  {
    // The inner block ends this iterator's life before `it` is reused for the remote pass.
    DalGezgini gez(it);
    for (;;) {
      git_reference* ref = nullptr;
      git_branch_t tur;
      int e = git_branch_next(&ref, &tur, it);
      if (e == GIT_ITEROVER) break;
      if (e < 0) return hata(kutuphane_metni(e));
      Referans sahip(ref);
      const char* ad = nullptr;
      if (int e2 = git_branch_name(&ad, ref); e2 < 0) return hata(kutuphane_metni(e2));
      if (!utf8::gecerli(ad)) return hata("dal adı UTF-8 değil");
      d.dallar.emplace_back(ad);
    }
  }
  // The remote pass searches this list with binary_search, which needs it sorted.
  std::sort(d.dallar.begin(), d.dallar.end());
  if (int e = git_branch_iterator_new(&it, r, GIT_BRANCH_REMOTE); e < 0) return hata(kutuphane_metni(e));
  DalGezgini gez(it);
  for (;;) {
    git_reference* ref = nullptr;
    git_branch_t tur;
    int e = git_branch_next(&ref, &tur, it);
    if (e == GIT_ITEROVER) break;
    if (e < 0) continue;
    Referans sahip(ref);
    const char* ad = nullptr;
    // A remote name that cannot be read or is not UTF-8 is left out, whereas a bad local name
    // fails the whole call.
    if (git_branch_name(&ad, ref) < 0 || !utf8::gecerli(ad)) continue;
    std::string_view s(ad);
    // Only the first slash separates remote from branch: "origin/feature/x" becomes "feature/x".
    auto bolu = s.find('/');
    if (bolu == std::string_view::npos) continue;
    std::string kisa(s.substr(bolu + 1));
    // "origin/HEAD" is an alias for the remote's default branch, not a branch of its own.
    if (kisa == "HEAD" || std::binary_search(d.dallar.begin(), d.dallar.end(), kisa)) continue;
    d.yalniz_uzak_dallar.push_back(std::move(kisa));
  }
  std::sort(d.yalniz_uzak_dallar.begin(), d.yalniz_uzak_dallar.end());
  // Two remotes may carry the same branch name, which should be listed once. std::unique drops
  // only neighbours, hence the sort before it.
  d.yalniz_uzak_dallar.erase(std::unique(d.yalniz_uzak_dallar.begin(), d.yalniz_uzak_dallar.end()),
                             d.yalniz_uzak_dallar.end());
  return d;
}

Sonuc<PullSonucu> pull_ff(const fs::path& klasor, std::string_view url, const GitAuthYontemi& yontem,
                          std::string_view proje) {
  auto sira = uzak_kilidi(klasor);
  auto h = hazirla(klasor, url);
  if (!h) return hata(h.error());
  git_repository* r = h->depo.get();
  const std::string* tam = &h->head;
  const std::string dal = kisa_ad(*tam);
  UzakGeriCagri g(std::string(proje), yontem);
  if (auto f = fetch(h->origin.get(), {dal}, g); !f) return hata(f.error());

  git_reference* u = nullptr;
  if (git_reference_lookup(&u, r, fmt::format("refs/remotes/origin/{}", dal).c_str()) != 0)
    return hata(fmt::format("remote'ta '{}' dalı bulunamadı — henüz push edilmemiş olabilir", dal));
  Referans uzak(u);
  const git_oid* hedef = git_reference_target(u);
  if (!hedef) return hata("uzak dal hedefsiz");
  git_annotated_commit* ac_ = nullptr;
  if (int e = git_annotated_commit_lookup(&ac_, r, hedef); e < 0) return hata(kutuphane_metni(e));
  NotluCommit notlu(ac_);
  git_merge_analysis_t analiz;
  git_merge_preference_t tercih;
  const git_annotated_commit* dizi[1] = {ac_};
  if (int e = git_merge_analysis(&analiz, &tercih, r, dizi, 1); e < 0) return hata(kutuphane_metni(e));
  // The analysis is a set of bits. Up to date also covers a local branch that is ahead: nothing is
  // missing from it, so nothing is written.
  if (analiz & GIT_MERGE_ANALYSIS_UP_TO_DATE) return PullSonucu{false, "zaten güncel"};
  if (!(analiz & GIT_MERGE_ANALYSIS_FASTFORWARD))
    return hata(
        "yerel ve uzak dallar ayrıştı (diverged) — fast-forward pull uygulanamıyor; harici bir git istemcisiyle "
        "(örn. komut satırı, GitHub Desktop) çözün");

  git_reference* y = nullptr;
  // Looked up by the full name read at the start, so the branch that moves is the one whose name
  // was fetched.
  if (int e = git_reference_lookup(&y, r, tam->c_str()); e < 0) return hata(kutuphane_metni(e));
  Referans yerel(y);
  git_object* c = nullptr;
  if (int e = git_object_lookup(&c, r, hedef, GIT_OBJECT_COMMIT); e < 0) return hata(kutuphane_metni(e));
  Nesne commit(c);
  // The files first: a conflict leaves branch, HEAD and working tree as they were.
  git_checkout_options co = GIT_CHECKOUT_OPTIONS_INIT;
  co.checkout_strategy = GIT_CHECKOUT_SAFE;
  if (int e = git_checkout_tree(r, c, &co); e < 0) return hata(siniflanmis(e));
  git_reference* yeni = nullptr;
  if (int e = git_reference_set_target(&yeni, y, hedef, "fast-forward pull (K-027 Faz4)"); e < 0)
    return hata(kutuphane_metni(e));
  Referans yeni_sahip(yeni);
  if (int e = git_repository_set_head(r, tam->c_str()); e < 0) return hata(kutuphane_metni(e));
  return PullSonucu{true, "fast-forward tamamlandı"};
}

Sonuc<void> push_dene(const fs::path& klasor, std::string_view url, const GitAuthYontemi& yontem,
                      std::string_view proje) {
  auto sira = uzak_kilidi(klasor);
  auto h = hazirla(klasor, url);
  if (!h) return hata(h.error());
  // Both sides carry the same full name, as in "refs/heads/main:refs/heads/main". Without a
  // leading "+" the push is not forced, so a remote branch with commits of its own is not
  // overwritten.
  std::string refspec = fmt::format("{}:{}", h->head, h->head);
  char* p[1] = {refspec.data()};
  git_strarray dizi{p, 1};
  UzakGeriCagri g(std::string(proje), yontem);
  // Must come before `g.cb` is copied into the options, since the copy would not see a later
  // change.
  g.push_durumu_izle();
  git_push_options po = GIT_PUSH_OPTIONS_INIT;
  po.callbacks = g.cb;
  if (int e = git_remote_push(h->origin.get(), &dizi, &po); e < 0) return hata(siniflanmis(e));
  // git_remote_push can succeed although the server turned the reference down; that refusal
  // arrives through the callback and is checked separately.
  if (g.push_red) return hata(*g.push_red);
  return {};
}

Sonuc<void> dal_olustur(const fs::path& klasor, std::string_view dal) {
  auto depo = ac(klasor);
  if (!depo) return hata(depo.error());
  git_repository* r = depo->get();
  git_reference* h = nullptr;
  if (git_repository_head(&h, r) != 0) return hata("henüz hiç commit yok — önce senkronlayıp commit atmalısın");
  Referans head(h);
  auto c = commite(h);
  if (!c) return hata(c.error());
  git_reference* yeni = nullptr;
  const std::string ad(dal);
  // The final 0 means no force: an existing branch of this name is an error and is not moved.
  if (int e = git_branch_create(&yeni, r, ad.c_str(), reinterpret_cast<const git_commit*>(c->get()), 0); e < 0)
    return hata(siniflanmis(e));
  git_reference_free(yeni);
  depo->reset();
  // The new branch points at HEAD's own commit, so the switch finds the same tree and uncommitted
  // edits stay in place.
  return dal_degistir(klasor, dal);
}

Sonuc<void> dal_degistir(const fs::path& klasor, std::string_view dal) {
  auto depo = ac(klasor);
  if (!depo) return hata(depo.error());
  git_repository* r = depo->get();
  // The full name limits the lookup to local branches; a tag or remote branch with the same short
  // name does not match.
  const std::string ref = fmt::format("refs/heads/{}", dal);
  git_reference* b = nullptr;
  if (git_reference_lookup(&b, r, ref.c_str()) != 0) return hata(fmt::format("dal bulunamadı: {}", dal));
  Referans sahip(b);
  auto c = commite(b);
  if (!c) return hata(c.error());
  return gec(r, c->get(), ref);
}

Sonuc<void> dal_uzak_dali_getir_ve_gec(const fs::path& klasor, std::string_view dal) {
  auto depo = ac(klasor);
  if (!depo) return hata(depo.error());
  git_repository* r = depo->get();
  git_reference* u = nullptr;
  // Nothing is fetched here: a branch that exists on the server but has not been fetched yet is
  // reported as not found.
  if (git_reference_lookup(&u, r, fmt::format("refs/remotes/origin/{}", dal).c_str()) != 0)
    return hata(fmt::format("uzak dal bulunamadı: {}", dal));
  Referans uzak(u);
  auto c = commite(u);
  if (!c) return hata(c.error());
  const std::string ad(dal);
  git_reference* yerel = nullptr;
  if (git_branch_lookup(&yerel, r, ad.c_str(), GIT_BRANCH_LOCAL) == 0) {
    git_reference_free(yerel);
    // An existing local branch is switched to as it stands: checking out the remote's tree under the local
    // branch's name would leave changes nobody made.
    depo->reset();
    return dal_degistir(klasor, dal);
  }
  if (int e = git_branch_create(&yerel, r, ad.c_str(), reinterpret_cast<const git_commit*>(c->get()), 0); e < 0)
    return hata(siniflanmis(e));
  Referans yeni(yerel);
  // The upstream is set before the switch and only for a branch made here; an existing local
  // branch keeps its own setting.
  if (int e = git_branch_set_upstream(yerel, fmt::format("origin/{}", dal).c_str()); e < 0)
    return hata(kutuphane_metni(e));
  return gec(r, c->get(), fmt::format("refs/heads/{}", dal));
}

}  // namespace git
