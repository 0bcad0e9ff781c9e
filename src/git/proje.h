#pragma once
// The life of a Git project: list, create or update (with its folder and an empty repository once the user
// agrees), delete, and open its folder in the file manager.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "git/kayit.h"
#include "ortak/sonuc.h"

namespace git {

// On an edit: the stored tracked objects stay whatever the caller sent; a changed folder forgets what was known
// of the old repository (HEAD and the repository-side hashes), else the stored HEAD is kept.
void duzenlemede_izlenenleri_koru(GitProje& yeni, const GitProje& eski);
// A repository at the folder itself is enough. Else, without `onay`, "git-klasor-yok:" or "git-depo-yok:" with
// the path (the front end asks the user); with it, the folder (and parents) and an empty repository are made.
Sonuc<void> proje_klasoru_hazirla(const std::filesystem::path& klasor, bool onay);
// A present, non-blank URL stays; else the URL of the repository's "origin" when there is one; else `url`.
std::optional<std::string> origin_benimse(const std::filesystem::path& klasor, std::optional<std::string> url);

// `git_proje_olustur`: the registry as written.
Sonuc<std::vector<GitProje>> git_proje_olustur(kabuk::Uygulama& u, GitProje proje, bool onay);
// Removes every project of that name with its poller and its keychain secret; the folder stays. The registry
// after the removal.
Sonuc<std::vector<GitProje>> git_proje_sil(kabuk::Uygulama& u, std::string_view ad);
// Opens the project's folder with the system's opener.
Sonuc<void> git_klasor_ac(kabuk::Uygulama& u, std::string_view proje_ad);

}  // namespace git
