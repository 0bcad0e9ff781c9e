#pragma once
// Reaching a project's remote: the credentials callback that makes one real attempt per operation (with the
// pre-check of what the method needs), the keychain secret, the form check, the commit identity and the
// connection test.
#include <git2.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "git/kayit.h"
#include "ortak/sonuc.h"

namespace git {

// The state of one remote operation: who asks, how, how many real attempts so far, and the first refusal a
// push was answered with. Lives as long as the operation; `cb` points into it.
struct UzakGeriCagri {
  std::string proje;
  GitAuthYontemi yontem;
  std::uint32_t deneme = 0;
  std::optional<std::string> push_red;
  git_remote_callbacks cb;
  UzakGeriCagri(std::string proje, GitAuthYontemi yontem);
  UzakGeriCagri(const UzakGeriCagri&) = delete;
  UzakGeriCagri& operator=(const UzakGeriCagri&) = delete;
  // Adds the push-status callback (the first refusal is kept in `push_red`).
  void push_durumu_izle();
};

// A refused reference as the front end reads it: "git-e-push-geride:" when the server wants a fetch first,
// else "git-e-push-red:", then "{ref}: {status}".
std::string push_red_metni(std::string_view ref, std::string_view durum);

// What the method needs before anything is sent: an existing key file, or a non-empty stored secret.
Sonuc<void> kimlik_on_denetim(const GitAuthYontemi& yontem, const std::optional<std::string>& sir);
// The credential the method offers for the URL; the credential helper is asked for "credential_helper".
Sonuc<void> kimlik_olustur(git_credential** cikti, const GitAuthYontemi& yontem, const std::optional<std::string>& sir,
                           std::string_view url, std::optional<std::string_view> url_kullanici);
// The user's Git credential helpers (their default configuration, outside any repository, never prompting)
// for the URL: user name and password, or nothing.
std::optional<std::pair<std::string, std::string>> yardimcidan_al(std::string_view url,
                                                                  std::optional<std::string_view> kullanici);

// Keychain account "git::" + project name, as given.
Sonuc<void> git_auth_sifre_kaydet(std::string_view proje, std::string_view sifre);

struct GitFormDenetim {
  std::optional<bool> anahtar_var;
  bool sir_var = false;
};
GitFormDenetim git_form_denetle(const std::optional<std::string>& proje, const std::optional<std::string>& anahtar);

// The native pickers: a key file (opening in the home folder's ".ssh" when there is one; the home folder is
// USERPROFILE, else HOME) and a project folder. Nothing when cancelled.
Sonuc<std::optional<std::string>> git_anahtar_sec(kabuk::Uygulama& u);
Sonuc<std::optional<std::string>> git_klasor_sec(kabuk::Uygulama& u);

// The repository's own user.name and user.email, as given.
Sonuc<void> kimlik_ayarla(const std::filesystem::path& klasor, std::string_view ad, std::string_view eposta);
// Connects to the URL in the fetch direction with the project's credentials and disconnects; the project folder
// is not opened.
Sonuc<void> uzak_baglanti_testi(std::string_view url, const GitAuthYontemi& yontem, std::string_view proje);

}  // namespace git
