/*
 * Creates, edits, deletes and opens projects, keeping four things in step: the folder with its
 * repository, the registry entry, the keychain secret and the DDL poller. Saving runs in a fixed
 * order: check the folder, prepare the repository, adopt its origin, move a password out of the
 * URL, write the registry, restart the poller. Registry changes read, alter and write the list
 * inside one KAYIT_DEPOSU step, and the list written there is what the caller gets back.
 */
#include "git/proje.h"

#include <git2.h>
#include <sys/stat.h>

#include <algorithm>

#include "git/git.h"
#include "git/hata.h"
#include "kabuk/kabuk.h"
#include "oracle/baglantilar.h"
#include "ortak/dosya_oku.h"
#include "ortak/utf8.h"
#include "ortak/yol_denetimi.h"

namespace fs = std::filesystem;

namespace git {

namespace {

// Invalid UTF-8 is repaired first so the trim works on well-formed text; "" and "   " are both
// blank.
bool bos(std::string_view s) { return utf8::bosluk_kirp(utf8::onar(s)).empty(); }

}  // namespace

// The caller then overwrites the stored entry with `yeni`, so whatever is not carried over here is
// lost. Folders are compared as written: "/a" and "/a/" count as a change.
void duzenlemede_izlenenleri_koru(GitProje& yeni, const GitProje& eski) {
  yeni.tracked_objects = eski.tracked_objects;
  if (yeni.klasor_yolu == eski.klasor_yolu) {
    yeni.son_bilinen_head_oid = eski.son_bilinen_head_oid;
    return;
  }
  // The database-side values stay, because they do not depend on which repository the files lie
  // in.
  yeni.son_bilinen_head_oid.reset();
  for (auto& t : yeni.tracked_objects) {
    t.son_bilinen_git_hash.reset();
    t.head_hash_farkli.reset();
  }
}

Sonuc<void> proje_klasoru_hazirla(const fs::path& klasor, bool onay) {
  auto hazir = depo_hazir(klasor);
  // A ready repository returns success here; without consent the error goes out as it is.
  if (hazir || !onay) return hazir;
  std::error_code ec;
  // An existing folder is no error for this call, so a folder that merely lacks a repository takes
  // the same path.
  fs::create_directories(klasor, ec);
  if (ec) return hata(dosya_oku::sistem_hatasi(ec.value()));
  git_repository* r = nullptr;
  if (int e = git_repository_init(&r, klasor.c_str(), 0); e < 0) return hata(kutuphane_metni(e));
  git_repository_free(r);
  return {};
}

std::optional<std::string> origin_benimse(const fs::path& klasor, std::optional<std::string> url) {
  if (url && !bos(*url)) return url;
  kutuphane_hazirla();
  git_repository* r = nullptr;
  if (git_repository_open(&r, klasor.c_str()) != 0) return url;
  git_remote* o = nullptr;
  if (git_remote_lookup(&o, r, "origin") == 0) {
    const char* adres = git_remote_url(o);
    // Copied before the remote is freed, since the pointer belongs to it. An address that is not
    // valid UTF-8 is ignored.
    if (adres && utf8::gecerli(adres)) url = std::string(adres);
    git_remote_free(o);
  }
  git_repository_free(r);
  return url;
}

Sonuc<std::vector<GitProje>> git_proje_olustur(kabuk::Uygulama& u, GitProje proje, bool onay) {
  if (bos(proje.ad) || bos(proje.klasor_yolu)) return hata("proje adı ve klasör yolu zorunlu");
  // Every file command works below this folder: it may neither be nor hold the program's own data folder.
  if (auto k = yol_denetimi::klasor_denetle(u, proje.klasor_yolu); !k) return hata(k.error());
  if (auto r = proje_klasoru_hazirla(proje.klasor_yolu, onay); !r) return hata(r.error());
  // Has to precede the password step below, because the adopted origin may carry a password too.
  proje.remote_url = origin_benimse(proje.klasor_yolu, std::move(proje.remote_url));

  // A password in the URL (given, or in the adopted origin) goes to the keychain, never into the file; the
  // secret it replaces comes back when the registry cannot be written.
  const std::string hesap = baglantilar::git_hesabi(proje.ad);
  // Noted now: once the password is moved out, the URL no longer shows that there was one.
  const bool url_sifreli = proje.remote_url && url_sifresi(*proje.remote_url);
  std::optional<std::string> eski_sir;
  if (url_sifreli)
    if (auto s = baglantilar::sifre_al(hesap)) eski_sir = std::move(*s);
  if (auto r = url_sifresini_tasi(proje); !r) return hata(r.error());
  auto sir_geri = [&] {
    if (!url_sifreli) return;
    if (eski_sir)
      baglantilar::sifre_kaydet(hesap, *eski_sir);
    else
      baglantilar::sifre_sil(hesap);
  };

  std::vector<GitProje> v;
  auto yazildi = KAYIT_DEPOSU.degistir([&](const Adim& a) -> Sonuc<void> {
    auto okunan = oku(u);
    if (!okunan) return hata(okunan.error());
    v = std::move(*okunan);
    auto it = std::find_if(v.begin(), v.end(), [&](const GitProje& p) { return p.ad == proje.ad; });
    if (it != v.end()) {
      // The name is the key, so a project saved under a new name is added as a further entry.
      duzenlemede_izlenenleri_koru(proje, *it);
      *it = proje;
    } else {
      v.push_back(proje);
    }
    return yaz(a, u, v);
  });
  if (!yazildi) {
    sir_geri();
    return hata(yazildi.error());
  }
  // A changed interval takes effect at once.
  auto it = std::find_if(v.begin(), v.end(), [&](const GitProje& p) { return p.ad == proje.ad; });
  ddl_poll_durdur(u, proje.ad);
  if (it != v.end()) ddl_poll_baslat(u, *it);
  return v;
}

Sonuc<std::vector<GitProje>> git_proje_sil(kabuk::Uygulama& u, std::string_view ad) {
  std::size_t silinen = 0;
  std::vector<GitProje> v;
  auto yazildi = KAYIT_DEPOSU.degistir([&](const Adim& a) -> Sonuc<void> {
    auto okunan = oku(u);
    if (!okunan) return hata(okunan.error());
    v = std::move(*okunan);
    silinen = std::erase_if(v, [&](const GitProje& p) { return p.ad == ad; });
    if (auto r = yaz(a, u, v); !r) return r;
    // Reached only after the write succeeded; a failed write leaves the poller running.
    ddl_poll_durdur(u, ad);
    return {};
  });
  if (!yazildi) return hata(yazildi.error());
  // The secret goes with its project: a later project of the same name must not send it to its own remote.
  if (silinen > 0) baglantilar::sifre_sil(baglantilar::git_hesabi(ad));
  return v;
}

Sonuc<void> git_klasor_ac(kabuk::Uygulama& u, std::string_view proje_ad) {
  auto p = proje_bul(u, proje_ad);
  if (!p) return hata(p.error());
  return u.yol_ac(p->klasor_yolu);
}

}  // namespace git
