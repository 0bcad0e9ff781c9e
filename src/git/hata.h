#pragma once
// Git failures as texts: the library's own message with its class and code named, and in front of it, for the
// failures the front end explains in its own words, a category prefix ("git-e-kimlik:" ...). The prefixes are
// the shared vocabulary of komut/hata_turleri.h, which the front end's reader is generated from. Also the check that a project folder holds a repository.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "komut/hata_turleri.h"
#include "ortak/sonuc.h"

namespace git {

// What the prefixes are; the texts of the folder check and the empty branch are built from the same words.
inline constexpr std::string_view ONEK_KLASOR_YOK = hata_turleri::GIT_KLASOR_YOK;
inline constexpr std::string_view ONEK_DEPO_YOK = hata_turleri::GIT_DEPO_YOK;

// One libgit2 failure: the failing call's (negative) return value, the class of the library's last error and
// its message.
struct KutuphaneHatasi {
  int kod = -1;
  int sinif = 0;
  std::string mesaj;
};

// Makes sure the library is initialised; every call into libgit2 in this program comes after it.
void kutuphane_hazirla();

// The failure of a call that returned `kod`, from the library's last error on this thread.
KutuphaneHatasi son_hata(int kod);

// The message, then "; class={name} ({n})" for the classes 1 to 34, then "; code={name} ({n})" for the specific
// codes.
std::string kutuphane_metni(const KutuphaneHatasi& h);
// The category prefix of a failure, or nothing.
std::optional<std::string_view> git_hata_turu(const KutuphaneHatasi& h);
// The classified text: the prefix (when there is one) and the library text; a message that already starts with
// "git-e-" is the program's own text handed through the library and comes back alone.
std::string git_hata(KutuphaneHatasi h);
// `git_hata(son_hata(kod))`, and `kutuphane_metni(son_hata(kod))`.
std::string siniflanmis(int kod);
std::string kutuphane_metni(int kod);

// Success when a repository opens at the folder itself (its top or its ".git"; parent folders are not
// searched); else "git-klasor-yok:" + path when the folder cannot be looked at, "git-depo-yok:" + path otherwise.
Sonuc<void> depo_hazir(const std::filesystem::path& klasor);

}  // namespace git
