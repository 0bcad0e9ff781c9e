/*
 * Checks how a libgit2 failure becomes the program's own error text. A table feeds code, class and
 * message to git_hata and compares the whole result, a real failing library call does the same
 * through siniflanmis, and depo_hazir is tried on folders that are, are not or lie inside a
 * repository. The texts share one shape: an optional prefix naming the kind of error, the message,
 * then class and code where they say something.
 */
#include "git/hata.h"

#include <git2.h>

#include <gtest/gtest.h>

#include "yardim/git_yardim.h"

namespace {

using namespace git_test;

// One row of the table: kod, sinif and mesaj go in, and beklenen is the complete text that must
// come out.
struct Durum {
  int kod;
  int sinif;
  std::string mesaj;
  std::string beklenen;
};

TEST(GitHata, ClassifiedTextsByRuleOrder) {
  // The rules overlap, so their order matters. Code -16 with "Unable to open private key file"
  // gives git-e-anahtar-yok although -16 alone gives git-e-kimlik: the message is tried before
  // that code. In the second row class 12 would suggest a network error, but -11 decides first;
  // the result is prefix, "x", then both parts. Code -1 is the general failure and adds no code
  // part.
  const std::vector<Durum> durumlar = {
      // Codes that decide alone, whatever the class and message.
      {-11, 0, "cannot push non-fastforwardable reference",
       "git-e-push-geride:cannot push non-fastforwardable reference; code=NotFastForward (-11)"},
      {-11, 12, "x", "git-e-push-geride:x; class=Net (12); code=NotFastForward (-11)"},
      {-13, 20, "1 conflict prevents checkout",
       "git-e-cakisma:1 conflict prevents checkout; class=Checkout (20); code=Conflict (-13)"},
      {-14, 10, "failed to lock file '.git/index.lock' for writing",
       "git-e-kilitli:failed to lock file '.git/index.lock' for writing; class=Index (10); code=Locked (-14)"},
      {-17, 16, "the SSL certificate is invalid",
       "git-e-host-anahtari:the SSL certificate is invalid; class=Ssl (16); code=Certificate (-17)"},
      // Exists and InvalidSpec count only for references.
      {-4, 4, "a reference with that name already exists",
       "git-e-dal-var:a reference with that name already exists; class=Reference (4); code=Exists (-4)"},
      {-4, 2, "failed to make directory", "failed to make directory; class=Os (2); code=Exists (-4)"},
      {-12, 4, "the given reference name 'refs/heads/a..b' is not valid",
       "git-e-dal-adi:the given reference name 'refs/heads/a..b' is not valid; class=Reference (4); "
       "code=InvalidSpec (-12)"},
      {-1, 4, "the given reference name 'refs/heads/x y' is not valid",
       "git-e-dal-adi:the given reference name 'refs/heads/x y' is not valid; class=Reference (4)"},
      // Message families; the test ignores ASCII case, the answer keeps the message's own.
      {-1, 23, "Unable to exchange encryption keys", "git-e-ssh-algoritma:Unable to exchange encryption keys; class=Ssh (23)"},
      {-16, 23, "Failed to authenticate SSH session: Unable to open private key file",
       "git-e-anahtar-yok:Failed to authenticate SSH session: Unable to open private key file; class=Ssh (23); "
       "code=Auth (-16)"},
      {-16, 26, "rejected", "git-e-kimlik:rejected; class=Callback (26); code=Auth (-16)"},
      {-1, 34, "unexpected http status code: 401", "git-e-kimlik:unexpected http status code: 401; class=Http (34)"},
      {-1, 34, "unexpected http status code: 403", "git-e-kimlik:unexpected http status code: 403; class=Http (34)"},
      {-1, 34, "unexpected http status code: 404",
       "git-e-uzak-depo-yok:unexpected http status code: 404; class=Http (34)"},
      {-1, 34, "SSL error: certificate verify failed",
       "git-e-host-anahtari:SSL error: certificate verify failed; class=Http (34)"},
      {-1, 6, "could not find repository at '/x'", "git-e-uzak-depo-yok:could not find repository at '/x'; class=Repository (6)"},
      {-1, 12, "Connection Refused", "git-e-ag:Connection Refused; class=Net (12)"},
      {-37, 12, "operation timed out", "git-e-ag:operation timed out; class=Net (12); code=Timeout (-37)"},
      {-1, 23, "Failed to start SSH session: reset", "git-e-ag:Failed to start SSH session: reset; class=Ssh (23)"},
      // Network phrases count for Os, Net, Ssh and Http only.
      {-1, 7, "Connection Refused", "Connection Refused; class=Config (7)"},
      // No prefix: the library text alone, parts only for known classes and specific codes.
      {-1, 0, "plain message", "plain message"},
      {-1, 99, "odd class", "odd class"},
      {-30, 3, "internal", "internal; class=Invalid (3)"},
      {-36, 6, "repository path '/x' is not owned by current user",
       "repository path '/x' is not owned by current user; class=Repository (6); code=Owner (-36)"},
      // The program's own text handed through the library comes back alone; only exact lower case counts.
      {-16, 26, "git-e-kimlik:the server rejected the credentials for ssh://h/r",
       "git-e-kimlik:the server rejected the credentials for ssh://h/r"},
      {-1, 0, "GIT-E-KIMLIK:x", "GIT-E-KIMLIK:x"},
  };
  for (const auto& d : durumlar) {
    EXPECT_EQ(git::git_hata({d.kod, d.sinif, d.mesaj}), d.beklenen) << d.mesaj;
  }
  // With no matching rule there is no kind at all, which is how git_hata knows to add no prefix.
  EXPECT_EQ(git::git_hata_turu({-1, 0, "plain"}), std::nullopt);
}

TEST(GitHata, RealLibraryFailureIsClassified) {
  test_yardim::GeciciDizin kok;
  depo_yap(kok.yol());
  dosya_yaz(kok / "a.txt", "a");
  commit_et(kok.yol());
  // libgit2 must be initialised before its first call, and this test calls it directly.
  git::kutuphane_hazirla();
  git_repository* r = nullptr;
  ASSERT_EQ(git_repository_open(&r, kok.yol().c_str()), 0);
  git_object* bas = nullptr;
  ASSERT_EQ(git_revparse_single(&bas, r, "HEAD"), 0);
  git_reference* dal = nullptr;
  // The current branch surely exists, so creating it again with force 0 must fail with
  // GIT_EEXISTS. Its name is asked for because it depends on how the repository was set up.
  const std::string aktif = git_cli(kok.yol(), {"rev-parse", "--abbrev-ref", "HEAD"}).metin;
  int e = git_branch_create(&dal, r, aktif.c_str(), reinterpret_cast<git_commit*>(bas), 0);
  ASSERT_EQ(e, GIT_EEXISTS);
  // Only the code is passed; class and message come from libgit2's last error. Another library
  // call in between could replace that error, so this follows the failure at once.
  std::string metin = git::siniflanmis(e);
  EXPECT_TRUE(metin.starts_with("git-e-dal-var:")) << metin;
  // Both ends of the text are compared, but not the library's own wording between them.
  EXPECT_TRUE(metin.ends_with("; class=Reference (4); code=Exists (-4)")) << metin;
  // Objects are freed before the repository they belong to. The failed call produced no branch, so
  // dal needs no free.
  git_object_free(bas);
  git_repository_free(r);
}

TEST(GitHata, DepoHazirOnlyAtTheRepositoryItself) {
  test_yardim::GeciciDizin kok;
  const fs::path depo = kok / "depo";
  depo_yap(depo);
  fs::create_directories(depo / "alt");
  fs::create_directories(kok / "bos");
  dosya_yaz(kok / "dosya", "x");

  EXPECT_TRUE(git::depo_hazir(depo));
  // The .git folder counts as the repository too.
  EXPECT_TRUE(git::depo_hazir(depo / ".git"));
  // A path that does not exist gets git-klasor-yok; one that exists without being a repository
  // gets git-depo-yok, and that includes a plain file.
  EXPECT_EQ(git::depo_hazir(kok / "yok").error(), "git-klasor-yok:" + (kok / "yok").string());
  EXPECT_EQ(git::depo_hazir(kok / "bos").error(), "git-depo-yok:" + (kok / "bos").string());
  EXPECT_EQ(git::depo_hazir(kok / "dosya").error(), "git-depo-yok:" + (kok / "dosya").string());
  // Parent folders are not searched.
  EXPECT_EQ(git::depo_hazir(depo / "alt").error(), "git-depo-yok:" + (depo / "alt").string());
  // A path that is not UTF-8 is shown with replacement characters.
  EXPECT_EQ(git::depo_hazir(kok / "\xff").error(), "git-klasor-yok:" + kok.yol().string() + "/\xEF\xBF\xBD");
}

}  // namespace
