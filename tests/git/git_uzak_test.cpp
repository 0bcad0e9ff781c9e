// The credentials callback as libgit2 calls it (the keychain in memory), the credential helper of the user's
// configuration, the form check and the commit identity.
#include "git/uzak.h"

#include <git2/sys/credential.h>
#include <gmock/gmock.h>

#include "git/hata.h"
#include "kabuk/sahte/diyalog_sahte.h"
#include "yardim/git_yardim.h"

namespace {

using namespace git_test;

// On failure just `kod` and `mesaj` are filled; on success `tur` is, with the user name and
// password as far as that credential type carries them.
struct Cevap {
  int kod = 0;
  std::string mesaj;
  int tur = 0;
  std::string kullanici, sifre;
};

// One request of libgit2 to the callback.
Cevap iste(git::UzakGeriCagri& g, const char* url, const char* url_kullanici, unsigned turler) {
  git_credential* c = nullptr;
  Cevap r;
  r.kod = g.cb.credentials(&c, url, url_kullanici, turler, g.cb.payload);
  // The text is fetched directly after the failing call, because libgit2 keeps one last error per
  // thread and a later call could replace it.
  if (r.kod < 0) {
    r.mesaj = git::git_hata(git::son_hata(r.kod));
    return r;
  }
  r.tur = static_cast<int>(c->credtype);
  if (c->credtype == GIT_CREDENTIAL_USERPASS_PLAINTEXT) {
    // The cast is valid because libgit2's credential structs begin with the common
    // `git_credential` part; `credtype` must be checked first to pick the right struct.
    auto* u = reinterpret_cast<git_credential_userpass_plaintext*>(c);
    r.kullanici = u->username;
    r.sifre = u->password;
  } else if (c->credtype == GIT_CREDENTIAL_USERNAME) {
    r.kullanici = reinterpret_cast<git_credential_username*>(c)->username;
  }
  // Freed through its own function pointer, after the strings have been copied into the result.
  c->free(c);
  return r;
}

// Offers password and SSH key together, so the configured method has to choose the one it can
// serve.
constexpr unsigned HEPSI = GIT_CREDENTIAL_USERPASS_PLAINTEXT | GIT_CREDENTIAL_SSH_KEY;

TEST(GitUzak, OneRealAttemptPerOperation) {
  GitOrtam o;
  git::kutuphane_hazirla();
  ASSERT_TRUE(git::git_auth_sifre_kaydet("P", "gizli"));

  // The method's user name wins over the URL's; asking for it is no attempt.
  git::UzakGeriCagri agent("P", git::SshAgent{"deploy"});
  // With SSH, libgit2 may ask for the user name on its own before it asks for a key. The URL says
  // git and the method says deploy; deploy is the answer.
  auto r = iste(agent, "ssh://git@h/r.git", "git", GIT_CREDENTIAL_USERNAME);
  EXPECT_EQ(r.tur, GIT_CREDENTIAL_USERNAME);
  EXPECT_EQ(r.kullanici, "deploy");
  git::UzakGeriCagri anahtar("P", git::SshAnahtarDosyasi{"", "/yok/id_ed25519", std::nullopt});
  // An empty user name in the method falls back to the one in the URL.
  EXPECT_EQ(iste(anahtar, "ssh://git@h/r.git", "git", GIT_CREDENTIAL_USERNAME).kullanici, "git");
  EXPECT_EQ(anahtar.deneme, 0u);
  // The missing key file is reported by its path here, before a credential is handed to libgit2.
  EXPECT_EQ(iste(anahtar, "ssh://git@h/r.git", "git", GIT_CREDENTIAL_SSH_KEY).mesaj, "git-e-anahtar-yok:/yok/id_ed25519");

  git::UzakGeriCagri https("P", git::HttpsKullaniciSifre{"u"});
  // The secret was stored under the project name P, and the callback finds it by that name.
  r = iste(https, "https://h/r.git", nullptr, HEPSI);
  EXPECT_EQ(r.tur, GIT_CREDENTIAL_USERPASS_PLAINTEXT);
  EXPECT_EQ(r.kullanici, "u");
  EXPECT_EQ(r.sifre, "gizli");
  // libgit2 asks again when the server has refused the first answer. Returning GIT_EAUTH ends the
  // operation; repeating the same password would go round in circles. The attempt is counted in
  // the object, so a new operation needs a new one.
  r = iste(https, "https://h/r.git", nullptr, HEPSI);
  EXPECT_EQ(r.kod, GIT_EAUTH);
  EXPECT_EQ(r.mesaj, "git-e-kimlik:the server rejected the credentials for https://h/r.git");

  // No secret, or an empty one: nothing is sent.
  for (const char* sir : std::initializer_list<const char*>{"", nullptr}) {
    if (sir) { ASSERT_TRUE(git::git_auth_sifre_kaydet("Q", sir)); }
    git::UzakGeriCagri g("Q", git::HttpsKullaniciSifre{"u"});
    EXPECT_EQ(iste(g, "https://h/r.git", nullptr, HEPSI).mesaj, "git-e-sir-yok:no password/token stored for user 'u'");
  }
}

TEST(GitUzak, CredentialHelperOfTheUsersConfiguration) {
  GitOrtam o;
  git::kutuphane_hazirla();
  test_yardim::GeciciDizin ev;
  // Copied into a string before `setenv`, which may invalidate the pointer that `getenv` returned.
  const std::string eski = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("HOME", ev.yol().c_str(), 1);
  // The script answers `get` and exits quietly for other verbs. It reads the request up to the
  // blank line before replying, so the writing side does not meet a closed pipe.
  dosya_yaz(ev / "yardimci.sh",
            "#!/bin/sh\n[ \"$1\" = get ] || exit 0\nwhile read l && [ -n \"$l\" ]; do :; done\n"
            "echo username=yardimci\necho password=sifre\n");
  // The helper is started as a program through its absolute path, so it needs the execute bit.
  fs::permissions(ev / "yardimci.sh", fs::perms::owner_all);
  dosya_yaz(ev / ".gitconfig", "[credential]\n\thelper = " + (ev / "yardimci.sh").string() + "\n");

  git::UzakGeriCagri g("P", git::CredentialHelper{});
  auto r = iste(g, "https://h/r.git", nullptr, HEPSI);
  EXPECT_EQ(r.kullanici, "yardimci");
  EXPECT_EQ(r.sifre, "sifre");
  // A line break in the URL would speak to the helper in the URL's words.
  EXPECT_EQ(git::yardimcidan_al("https://h/r.git\nusername=x", std::nullopt), std::nullopt);
  dosya_yaz(ev / ".gitconfig", "");
  // A fresh callback, since `g` has already used its attempt.
  git::UzakGeriCagri bos("P", git::CredentialHelper{});
  EXPECT_THAT(iste(bos, "https://h/r.git", nullptr, HEPSI).mesaj,
              ::testing::StartsWith("git-e-kimlik:failed to acquire username/password from local configuration"));
  ::setenv("HOME", eski.c_str(), 1);
}

TEST(GitUzak, FormCheckAndIdentity) {
  GitOrtam o;
  test_yardim::GeciciDizin alan;
  // The content is no real key: the form check looks for a file and does not parse it.
  dosya_yaz(alan / "id_rsa", "anahtar");
  ASSERT_TRUE(git::git_auth_sifre_kaydet("P", "s"));
  ASSERT_TRUE(git::git_auth_sifre_kaydet(" P ", ""));
  auto bak = [&](json arg) { return o.tamam("git_form_denetle", arg); };
  // The key answer has three states: null when no path was given, true for a file, false when the
  // path is not one. The secret answer is false even when no project is named.
  EXPECT_EQ(bak(json::object()), (json{{"anahtar_var", nullptr}, {"sir_var", false}}));
  // Blanks count as not given, so the key answer is null and not false.
  EXPECT_EQ(bak({{"ozelAnahtarYolu", "  "}, {"projeAd", " "}}), (json{{"anahtar_var", nullptr}, {"sir_var", false}}));
  EXPECT_EQ(bak({{"ozelAnahtarYolu", " " + (alan / "id_rsa").string()}, {"projeAd", " P "}}),
            (json{{"anahtar_var", true}, {"sir_var", true}}));
  // The folder exists, yet it is no key file, hence false.
  EXPECT_EQ(bak({{"ozelAnahtarYolu", alan.yol().string()}, {"projeAd", "Q"}}), (json{{"anahtar_var", false}, {"sir_var", false}}));

  depo_yap(alan / "d");
  o.tamam("git_proje_olustur", {{"proje", proje("D", alan / "d")}});
  o.tamam("git_kimlik_ayarla", {{"projeAd", "D"}, {"ad", "Ayşe Yılmaz"}, {"eposta", "ayse@example.com"}});
  // Read back by git itself with `--local`, so a value from the user's global configuration cannot
  // satisfy the check.
  EXPECT_EQ(git_cli(alan / "d", {"config", "--local", "user.name"}).metin, "Ayşe Yılmaz");
  EXPECT_EQ(git_cli(alan / "d", {"config", "--local", "user.email"}).metin, "ayse@example.com");
  EXPECT_EQ(git::push_red_metni("refs/heads/main", "protected branch hook declined"),
            "git-e-push-red:refs/heads/main: protected branch hook declined");
  // A reason containing "fetch first", in whatever case, is classed as being behind the remote and
  // gets its own prefix; the hook's refusal above keeps the general one.
  EXPECT_EQ(git::push_red_metni("refs/heads/main", "Updates were rejected (FETCH FIRST)"),
            "git-e-push-geride:refs/heads/main: Updates were rejected (FETCH FIRST)");
}

}  // namespace

namespace {

TEST(GitUzak, KeyAndFolderPickers) {
  test_yardim::GeciciDizin kok;
  test_yardim::veri_kokunu_ayarla(kok.yol());
  // Shared with the application: the test queues the next answer here before a call and reads the
  // recorded questions at the end.
  auto diyalog = std::make_shared<kabuk::sahte::SahteDiyaloglar>();
  auto k = lib::kurucu_hazirla();
  k.yonet<kabuk::Diyaloglar>(diyalog);
  auto u = k.insa(context::yapilandirma(), std::make_unique<kabuk::sahte::SahteArka>(), {"tallowbracken"});
  const std::string ev = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::unsetenv("USERPROFILE");
  ::setenv("HOME", kok.yol().c_str(), 1);

  // No ".ssh" at home: the system's default place; then it opens there.
  diyalog->sec(kok / "id_ed25519");
  EXPECT_EQ(git::git_anahtar_sec(*u).value(), std::optional<std::string>((kok / "id_ed25519").string()));
  fs::create_directories(kok / ".ssh");
  diyalog->iptal();
  // Cancelling is a success with no path, unlike the dialog failure further down, which comes back
  // as an error.
  EXPECT_EQ(git::git_anahtar_sec(*u).value(), std::optional<std::string>());
  diyalog->sec(kok / "depo");
  EXPECT_EQ(git::git_klasor_sec(*u).value(), std::optional<std::string>((kok / "depo").string()));
  diyalog->hata_ver("dialogs are gone");
  EXPECT_EQ(git::git_klasor_sec(*u).error(), "dialogs are gone");
  auto s = diyalog->sorulanlar();
  // Two key dialogs and two folder dialogs; the cancelled and the failed one are recorded as well.
  // The first was asked before `.ssh` existed and has no start folder, the second after, so the
  // folder is looked up per call.
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0].baslangic, std::nullopt);
  EXPECT_EQ(s[1].baslangic, kok / ".ssh");
  EXPECT_EQ(s[2].tur, kabuk::sahte::DiyalogTuru::Klasor);
  ::setenv("HOME", ev.c_str(), 1);
}

}  // namespace
