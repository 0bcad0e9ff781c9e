// Remotes and branches on real repositories: a bare remote in a temp folder and two clones of it, every result
// checked with the git command line.
#include "ortak/dizinler.h"
#include "git/dal.h"

#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>

#include <chrono>
#include <csignal>
#include <future>
#include <thread>

#include "git/uzak.h"
#include "oracle/anahtarlik.h"
#include "yardim/surec.h"
#include "yardim/git_yardim.h"

namespace {

using namespace git_test;
using ::testing::HasSubstr;
using ::testing::StartsWith;

struct UzakOrtam : GitOrtam {
  test_yardim::GeciciDizin alan;
  fs::path uzak = alan / "uzak.git";
  fs::path a = alan / "a";
  fs::path b = alan / "b";
  UzakOrtam() {
    EXPECT_EQ(git_cli(alan.yol(), {"init", "-q", "--bare", uzak.string()}).kod, 0);
    klonla(a, "PA");
  }
  void klonla(const fs::path& d, const std::string& ad) {
    EXPECT_EQ(git_cli(alan.yol(), {"clone", "-q", uzak.string(), d.string()}).kod, 0);
    EXPECT_EQ(git_cli(d, {"config", "user.name", "Test"}).kod, 0);
    EXPECT_EQ(git_cli(d, {"config", "user.email", "test@example.com"}).kod, 0);
    tamam("git_proje_olustur", {{"proje", proje(ad, d)}});  // the clone's origin becomes the remote
  }
  std::string head(const fs::path& d, const std::string& ne = "HEAD") { return git_cli(d, {"rev-parse", ne}).metin; }
  std::string uzak_log() { return git_cli(uzak, {"log", "--format=%H", "master"}).metin; }
  void fsck(const fs::path& d) {
    auto f = git_cli(d, {"fsck", "--strict", "--no-dangling"});
    EXPECT_EQ(f.kod, 0) << d;
  }
  json ozet(const std::string& p) { return tamam("git_durum_ozet", {{"projeAd", p}}); }
};

void degistir(const fs::path& d, const std::string& dosya, const std::string& icerik, const std::string& mesaj) {
  dosya_yaz(d / dosya, icerik);
  commit_et(d, mesaj);
}

TEST(GitDal, PushSummaryAndFastForwardPull) {
  UzakOrtam o;
  degistir(o.a, "f.sql", "1\n", "ilk");
  o.tamam("git_push", {{"projeAd", "PA"}});
  EXPECT_EQ(o.uzak_log(), o.head(o.a));
  o.klonla(o.b, "PB");
  EXPECT_EQ(o.ozet("PB"), (json{{"degisen_sayisi", 0}, {"ileride", 0}, {"geride", 0}, {"fetch_hata", nullptr}}));

  // The remote gains two commits, the other clone one of its own.
  degistir(o.a, "f.sql", "2\n", "iki");
  degistir(o.a, "f.sql", "3\n", "uc");
  o.tamam("git_push", {{"projeAd", "PA"}});
  degistir(o.b, "g.sql", "b\n", "b");
  dosya_yaz(o.b / "kirli.sql", "x");
  EXPECT_EQ(o.ozet("PB"), (json{{"degisen_sayisi", 1}, {"ileride", 1}, {"geride", 2}, {"fetch_hata", nullptr}}));
  EXPECT_EQ(o.komut("git_durum_ozet", {{"projeAd", "PB"}}).metin,
            R"({"degisen_sayisi":1,"ileride":1,"geride":2,"fetch_hata":null})");

  // Diverged: no pull, and a push while behind is refused with the remote unchanged.
  const std::string uzakta = o.uzak_log();
  EXPECT_THAT(o.red("git_pull", {{"projeAd", "PB"}}), StartsWith("yerel ve uzak dallar ayrıştı (diverged)"));
  EXPECT_THAT(o.red("git_push", {{"projeAd", "PB"}}), StartsWith("git-e-push-geride:"));
  EXPECT_EQ(o.uzak_log(), uzakta);

  // Behind only: a fast-forward, then nothing to do.
  ASSERT_EQ(git_cli(o.b, {"reset", "-q", "--hard", "HEAD~1"}).kod, 0);
  dosya_yaz(o.b / "kirli.sql", "kalir");
  EXPECT_EQ(o.tamam("git_pull", {{"projeAd", "PB"}}), (json{{"degisti", true}, {"mesaj", "fast-forward tamamlandı"}}));
  EXPECT_EQ(git_cli(o.b, {"log", "--format=%H"}).metin, o.uzak_log());
  EXPECT_EQ(test_yardim::oku(o.b / "f.sql"), "3\n");
  EXPECT_EQ(test_yardim::oku(o.b / "kirli.sql"), "kalir");
  EXPECT_EQ(git_cli(o.b, {"status", "--porcelain"}).metin, "?? kirli.sql");
  EXPECT_EQ(git_cli(o.b, {"rev-parse", "--abbrev-ref", "HEAD"}).metin, "master");
  EXPECT_EQ(o.tamam("git_pull", {{"projeAd", "PB"}}), (json{{"degisti", false}, {"mesaj", "zaten güncel"}}));
  o.fsck(o.b);

  // A pull whose fast-forward would overwrite an uncommitted edit changes nothing.
  degistir(o.a, "f.sql", "4\n", "dort");
  o.tamam("git_push", {{"projeAd", "PA"}});
  dosya_yaz(o.b / "f.sql", "yerel duzenleme\n");
  const std::string once = o.head(o.b);
  EXPECT_THAT(o.red("git_pull", {{"projeAd", "PB"}}), StartsWith("git-e-cakisma:"));
  EXPECT_EQ(o.head(o.b), once);
  EXPECT_EQ(test_yardim::oku(o.b / "f.sql"), "yerel duzenleme\n");
  o.fsck(o.a);
  o.fsck(o.b);
  o.fsck(o.uzak);
}

TEST(GitDal, BranchesCreateSwitchAndFetchFromTheRemote) {
  UzakOrtam o;
  EXPECT_EQ(o.red("git_dal_olustur", {{"projeAd", "PA"}, {"dal", "x"}}),
            "henüz hiç commit yok — önce senkronlayıp commit atmalısın");
  EXPECT_EQ(o.tamam("git_dal_bilgisi", {{"projeAd", "PA"}}),
            (json{{"aktif", ""}, {"dallar", json::array()}, {"yalniz_uzak_dallar", json::array()}, {"fetch_hata", nullptr}}));
  degistir(o.a, "f.sql", "ana\n", "ilk");
  degistir(o.a, "ortak.sql", "ayni\n", "ortak");
  o.tamam("git_push", {{"projeAd", "PA"}});
  o.klonla(o.b, "PB");

  EXPECT_EQ(o.red("git_dal_olustur", {{"projeAd", "yok"}, {"dal", " \t "}}), "dal adı boş olamaz");
  o.tamam("git_dal_olustur", {{"projeAd", "PA"}, {"dal", " ozellik "}});
  EXPECT_EQ(git_cli(o.a, {"rev-parse", "--abbrev-ref", "HEAD"}).metin, "ozellik");
  EXPECT_THAT(o.red("git_dal_olustur", {{"projeAd", "PA"}, {"dal", "master"}}), StartsWith("git-e-dal-var:"));
  EXPECT_THAT(o.red("git_dal_olustur", {{"projeAd", "PA"}, {"dal", "a..b"}}), StartsWith("git-e-dal-adi:"));
  EXPECT_EQ(o.red("git_dal_degistir", {{"projeAd", "PA"}, {"dal", " ozellik "}}), "dal bulunamadı:  ozellik ");
  degistir(o.a, "f.sql", "ozellik\n", "ozellik");
  o.tamam("git_push", {{"projeAd", "PA"}});

  // The refresh fetches every branch; the remote-only one is offered and becomes a local branch with upstream.
  json d = o.tamam("git_dal_bilgisi_yenile", {{"projeAd", "PB"}});
  EXPECT_EQ(d, (json{{"aktif", "master"}, {"dallar", {"master"}}, {"yalniz_uzak_dallar", {"ozellik"}}, {"fetch_hata", nullptr}}));
  EXPECT_EQ(o.red("git_dal_uzaktan_getir", {{"projeAd", "PB"}, {"dal", "yok"}}), "uzak dal bulunamadı: yok");
  o.tamam("git_dal_uzaktan_getir", {{"projeAd", "PB"}, {"dal", "ozellik"}});
  EXPECT_EQ(git_cli(o.b, {"rev-parse", "--abbrev-ref", "HEAD"}).metin, "ozellik");
  EXPECT_EQ(git_cli(o.b, {"rev-parse", "--abbrev-ref", "@{u}"}).metin, "origin/ozellik");
  EXPECT_EQ(test_yardim::oku(o.b / "f.sql"), "ozellik\n");
  EXPECT_EQ(git_cli(o.b, {"status", "--porcelain"}).metin, "");

  // A dirty file the switch would overwrite stops it; an edit the two branches agree on is carried over.
  dosya_yaz(o.b / "f.sql", "kirli\n");
  dosya_yaz(o.b / "ortak.sql", "tasinir\n");
  EXPECT_THAT(o.red("git_dal_degistir", {{"projeAd", "PB"}, {"dal", "master"}}), StartsWith("git-e-cakisma:"));
  EXPECT_EQ(git_cli(o.b, {"rev-parse", "--abbrev-ref", "HEAD"}).metin, "ozellik");
  EXPECT_EQ(test_yardim::oku(o.b / "f.sql"), "kirli\n");
  ASSERT_EQ(git_cli(o.b, {"checkout", "-q", "--", "f.sql"}).kod, 0);
  o.tamam("git_dal_degistir", {{"projeAd", "PB"}, {"dal", "master"}});
  EXPECT_EQ(git_cli(o.b, {"rev-parse", "--abbrev-ref", "HEAD"}).metin, "master");
  EXPECT_EQ(test_yardim::oku(o.b / "f.sql"), "ana\n");
  EXPECT_EQ(test_yardim::oku(o.b / "ortak.sql"), "tasinir\n");

  // Asking for the remote branch again switches to the local one as it stands, with no phantom changes.
  ASSERT_EQ(git_cli(o.b, {"checkout", "-q", "--", "ortak.sql"}).kod, 0);
  ASSERT_EQ(git_cli(o.b, {"branch", "-q", "-f", "ozellik", "master"}).kod, 0);
  o.tamam("git_dal_uzaktan_getir", {{"projeAd", "PB"}, {"dal", "ozellik"}});
  EXPECT_EQ(git_cli(o.b, {"rev-parse", "--abbrev-ref", "HEAD"}).metin, "ozellik");
  EXPECT_EQ(git_cli(o.b, {"status", "--porcelain"}).metin, "");
  o.fsck(o.b);
}

TEST(GitDal, BranchListAndSummaryCases) {
  UzakOrtam o;
  // No commit yet on a project with a remote: nothing is fetched, the branch is named.
  EXPECT_EQ(o.ozet("PA")["fetch_hata"], "git-dal-bos:master");
  degistir(o.a, "f.sql", "1\n", "bir");
  degistir(o.a, "f.sql", "2\n", "iki");
  // Never pushed: all of its history is ahead.
  EXPECT_EQ(o.ozet("PA"), (json{{"degisen_sayisi", 0}, {"ileride", 2}, {"geride", 0}, {"fetch_hata", nullptr}}));

  for (const char* ref : {"refs/remotes/origin/master", "refs/remotes/origin/feature/x", "refs/remotes/upstream/feature/x"})
    ASSERT_EQ(git_cli(o.a, {"update-ref", ref, "HEAD"}).kod, 0);
  ASSERT_EQ(git_cli(o.a, {"symbolic-ref", "refs/remotes/origin/HEAD", "refs/remotes/origin/master"}).kod, 0);
  EXPECT_EQ(o.tamam("git_dal_bilgisi", {{"projeAd", "PA"}})["yalniz_uzak_dallar"], json{"feature/x"});

  // Without a remote, or with a blank one as an emptied settings field leaves it, nothing is fetched and the
  // counts are absent.
  dosya_yaz(o.a / "yeni.sql", "y");
  for (std::optional<std::string> url : {std::optional<std::string>{}, std::optional<std::string>{""},
                                         std::optional<std::string>{" \t "}}) {
    SCOPED_TRACE(url.value_or("(none)"));
    ASSERT_TRUE(git::proje_yamala(*o.u, "PA", [&](git::GitProje& p) { p.remote_url = url; }));
    EXPECT_EQ(o.ozet("PA"), (json{{"degisen_sayisi", 1}, {"ileride", nullptr}, {"geride", nullptr}, {"fetch_hata", nullptr}}));
    EXPECT_EQ(o.tamam("git_dal_bilgisi_yenile", {{"projeAd", "PA"}})["fetch_hata"], nullptr);
    EXPECT_EQ(o.red("git_pull", {{"projeAd", "PA"}}), "proje için remote_url tanımlı değil");
    EXPECT_EQ(o.red("git_push", {{"projeAd", "PA"}}), "proje için remote_url tanımlı değil");
    EXPECT_EQ(o.red("git_baglanti_testi", {{"projeAd", "PA"}}), "proje için remote_url tanımlı değil");
  }

  // An unreachable remote: the refresh still lists the branches and says why it could not fetch.
  ASSERT_TRUE(git::proje_yamala(*o.u, "PA", [&](git::GitProje& p) { p.remote_url = (o.alan / "yok.git").string(); }));
  json d = o.tamam("git_dal_bilgisi_yenile", {{"projeAd", "PA"}});
  EXPECT_EQ(d["dallar"], json{"master"});
  EXPECT_TRUE(d["fetch_hata"].is_string());
  EXPECT_TRUE(o.ozet("PA")["fetch_hata"].is_string());
  EXPECT_FALSE(o.komut("git_baglanti_testi", {{"projeAd", "PA"}}).basarili);
  ASSERT_TRUE(git::proje_yamala(*o.u, "PA", [&](git::GitProje& p) { p.remote_url = o.uzak.string(); }));
  o.tamam("git_baglanti_testi", {{"projeAd", "PA"}});
}

// A window asks for the branch list and the summary of one project at once, and another window its summary: each
// fetches, and none may fail because the other holds the repository's lock files (FETCH_HEAD, the remote-tracking
// refs, the config when origin's URL is set anew).
TEST(GitDal, FetchesOfOneProjectAtOnceAllSucceed) {
  UzakOrtam o;
  degistir(o.a, "f.sql", "0\n", "ilk");
  o.tamam("git_push", {{"projeAd", "PA"}});
  o.klonla(o.b, "PB");
  for (int tur = 0; tur < 30; ++tur) {
    SCOPED_TRACE(tur);
    // Something new to fetch every round, and every other round origin's URL to set.
    degistir(o.a, "f.sql", fmt::format("{}\n", tur + 1), "tur");
    o.tamam("git_push", {{"projeAd", "PA"}});
    ASSERT_TRUE(git::proje_yamala(*o.u, "PB", [&](git::GitProje& p) {
      p.remote_url = tur % 2 ? o.uzak.string() : "file://" + o.uzak.string();
    }));
    std::vector<std::future<kabuk::Yanit>> cevaplar;
    for (const char* ad : {"git_dal_bilgisi_yenile", "git_durum_ozet", "git_dal_bilgisi_yenile", "git_durum_ozet"})
      cevaplar.push_back(o.arka->komut_gonder("main", ad, json{{"projeAd", "PB"}}.dump()));
    for (auto& f : cevaplar) {
      while (f.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) o.arka->pompala();
      auto k = f.get();
      ASSERT_TRUE(k.basarili) << k.metin;
      EXPECT_EQ(json::parse(k.metin)["fetch_hata"], nullptr) << k.metin;
    }
    EXPECT_EQ(o.head(o.b, "origin/master"), o.head(o.a));
  }
  o.fsck(o.b);
}

// `git http-backend` behind basic auth on a loopback port; every Authorization it receives is kept in a file.
struct HttpSunucu {
  test_yardim::GeciciDizin kok;
  fs::path kayit = kok / "yetkiler.txt";
  pid_t pid = -1;
  int port = 0;
  HttpSunucu(const std::string& kullanici, const std::string& sifre) {
    const std::string betik = std::string(dizinler::KAYNAK) + "/tests/yardim/git_http_sunucu.py";
    // Debian's interpreter: a HOME of the test's own must not hide it.
    const std::string python = ::access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
    std::vector<std::string> arg = {python, betik, kok.yol().string(), kullanici, sifre, kayit.string()};
    std::vector<char*> argv;
    for (auto& a : arg) argv.push_back(a.data());
    argv.push_back(nullptr);
    int boru[2];
    if (::pipe(boru) != 0) return;
    posix_spawn_file_actions_t e;
    posix_spawn_file_actions_init(&e);
    posix_spawn_file_actions_adddup2(&e, boru[1], 1);
    posix_spawn_file_actions_addclose(&e, boru[0]);
    if (posix_spawnp(&pid, python.c_str(), &e, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&e);
    ::close(boru[1]);
    std::string satir;
    char c;
    while (pid > 0 && ::read(boru[0], &c, 1) == 1 && c != '\n') satir += c;
    ::close(boru[0]);
    port = satir.empty() ? 0 : std::stoi(satir);
  }
  ~HttpSunucu() {
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
  }
  std::string url(const std::string& depo) { return fmt::format("http://127.0.0.1:{}/{}", port, depo); }
  std::vector<std::string> yetkiler() {
    std::vector<std::string> v;
    std::ifstream f(kayit);
    for (std::string s; std::getline(f, s);) v.push_back(s);
    return v;
  }
};

// Project "P" over a repository with one commit, its remote the server's empty "r.git", user "u" by HTTPS.
void http_projesi(GitOrtam& o, HttpSunucu& h, const fs::path& d) {
  ASSERT_EQ(git_cli(h.kok.yol(), {"init", "-q", "--bare", "r.git"}).kod, 0);
  depo_yap(d);
  degistir(d, "f.sql", "1\n", "ilk");
  o.tamam("git_proje_olustur", {{"proje", proje("P", d)}});
  ASSERT_TRUE(git::proje_yamala(*o.u, "P", [&](git::GitProje& p) {
    p.remote_url = h.url("r.git");
    p.auth = git::HttpsKullaniciSifre{"u"};
  }));
}

TEST(GitDal, HttpPushWithTheStoredSecretAndTheServersRefusal) {
  GitOrtam o;
  HttpSunucu h("u", "dogru");
  ASSERT_GT(h.port, 0) << "the loopback server did not start";
  test_yardim::GeciciDizin alan;
  const fs::path d = alan / "d";
  http_projesi(o, h, d);
  auto uzak_head = [&] { return git_cli(h.kok / "r.git", {"rev-parse", "master"}).metin; };

  // No secret: nothing is sent at all.
  EXPECT_EQ(o.red("git_push", {{"projeAd", "P"}}), "git-e-sir-yok:no password/token stored for user 'u'");
  EXPECT_TRUE(h.yetkiler().empty());
  // A wrong one reaches the server once.
  ASSERT_TRUE(git::git_auth_sifre_kaydet("P", "yanlis"));
  EXPECT_THAT(o.red("git_push", {{"projeAd", "P"}}), StartsWith("git-e-kimlik:"));
  EXPECT_EQ(h.yetkiler(), std::vector<std::string>{"u:yanlis"});
  EXPECT_NE(uzak_head(), git_cli(d, {"rev-parse", "HEAD"}).metin);
  // The stored secret pushes; the connection test passes.
  ASSERT_TRUE(git::git_auth_sifre_kaydet("P", "dogru"));
  o.tamam("git_push", {{"projeAd", "P"}});
  EXPECT_EQ(uzak_head(), git_cli(d, {"rev-parse", "HEAD"}).metin);
  o.tamam("git_baglanti_testi", {{"projeAd", "P"}});
  EXPECT_EQ(o.tamam("git_durum_ozet", {{"projeAd", "P"}})["geride"], 0);

  // The remote's hook refuses the branch: the server's words, after the reference.
  dosya_yaz(h.kok / "r.git/hooks/pre-receive", "#!/bin/sh\necho 'korunan dal' >&2\nexit 1\n");
  fs::permissions(h.kok / "r.git/hooks/pre-receive", fs::perms::owner_all);
  const std::string once = uzak_head();
  degistir(d, "f.sql", "2\n", "iki");
  EXPECT_THAT(o.red("git_push", {{"projeAd", "P"}}), StartsWith("git-e-push-red:refs/heads/master: "));
  EXPECT_EQ(uzak_head(), once);
}

// A token given in the URL signs in from the keychain: the push goes through, and neither the registry nor the
// repository's configuration holds it.
TEST(GitDal, HttpPushWithTheUrlsPasswordMovedToTheKeychain) {
  GitOrtam o;
  HttpSunucu h("u", "T0ken_41");
  ASSERT_GT(h.port, 0) << "the loopback server did not start";
  ASSERT_EQ(git_cli(h.kok.yol(), {"init", "-q", "--bare", "r.git"}).kod, 0);
  test_yardim::GeciciDizin alan;
  const fs::path d = alan / "d";
  depo_yap(d);
  degistir(d, "f.sql", "1\n", "ilk");
  json p = proje("P", d);
  p["remote_url"] = fmt::format("http://u:T0ken_41@127.0.0.1:{}/r.git", h.port);
  json l = o.tamam("git_proje_olustur", {{"proje", p}});
  EXPECT_EQ(l[0]["remote_url"], fmt::format("http://127.0.0.1:{}/r.git", h.port));

  o.tamam("git_push", {{"projeAd", "P"}});
  EXPECT_EQ(git_cli(h.kok / "r.git", {"rev-parse", "master"}).metin, git_cli(d, {"rev-parse", "HEAD"}).metin);
  // Every request of the push signed in with the pair, none with an empty password first.
  const auto yetkiler = h.yetkiler();
  ASSERT_FALSE(yetkiler.empty());
  for (const auto& y : yetkiler) EXPECT_EQ(y, "u:T0ken_41");
  EXPECT_EQ(o.kayit_metni().find("T0ken_41"), std::string::npos);
  EXPECT_EQ(test_yardim::oku(d / ".git/config").find("T0ken_41"), std::string::npos);
}

// Runs only inside the CTest test "git_anahtarlik" (cmake/baglantilar.cmake): a private D-Bus session with an
// unlocked gnome-keyring in a throw-away HOME, so no user's keyring is written.
TEST(GitAnahtarlik, StoredSecretPushesAndIsFoundNowhereElse) {
  const char* e = std::getenv("TALBR_ANAHTARLIK_ENTEGRASYON");
  if (!e || std::string_view(e) != "1") GTEST_SKIP() << "runs only under the CTest test git_anahtarlik";
  GitOrtam o;
  baglantilar::sifre_deposu_ayarla(anahtarlik::gizli_servis());
  const std::string sir = "cok-gizli-9173";
  HttpSunucu h("u", sir);
  ASSERT_GT(h.port, 0);
  test_yardim::GeciciDizin alan;
  const fs::path d = alan / "d";
  http_projesi(o, h, d);

  o.tamam("git_auth_sifre_kaydet", {{"projeAd", "P"}, {"sifre", sir}});
  auto bak = test_yardim::calistir({"secret-tool", "lookup", "service", std::string(baglantilar::SERVIS), "account", "git::P"}, false);
  EXPECT_EQ(bak.metin, sir);
  EXPECT_EQ(o.tamam("git_form_denetle", {{"projeAd", "P"}})["sir_var"], true);
  o.tamam("git_push", {{"projeAd", "P"}});
  EXPECT_EQ(git_cli(h.kok / "r.git", {"rev-parse", "master"}).metin, git_cli(d, {"rev-parse", "HEAD"}).metin);

  // Not in the registry, the timing log or the repository.
  for (const fs::path& kok : {o.kok.yol(), d / ".git"})
    for (const auto& g : fs::recursive_directory_iterator(kok))
      if (g.is_regular_file()) { EXPECT_EQ(test_yardim::oku(g.path()).find(sir), std::string::npos) << g.path(); }
  baglantilar::sifre_deposu_ayarla(std::make_shared<baglantilar::BellekDeposu>());
}

// A free loopback port: bound once by the kernel's choice, then given back.
int bos_port() {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  int port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
    port = ntohs(a.sin_port);
  ::close(s);
  return port;
}

bool baglanir(int port) {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}

// A program run in the background with its output in a file; ended with SIGTERM.
struct ArkaSurec {
  pid_t pid = -1;
  ArkaSurec(std::vector<std::string> arg, const fs::path& cikti) {
    std::vector<char*> v;
    for (auto& a : arg) v.push_back(a.data());
    v.push_back(nullptr);
    posix_spawn_file_actions_t e;
    posix_spawn_file_actions_init(&e);
    posix_spawn_file_actions_addopen(&e, 1, cikti.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&e, 1, 2);
    if (posix_spawnp(&pid, v[0], &e, nullptr, v.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&e);
  }
  bool yasiyor() { return pid > 0 && ::waitpid(pid, nullptr, WNOHANG) == 0; }
  ~ArkaSurec() {
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
  }
};

// sshd on a loopback port for the user running the test, with a host key of its own and the test's client key
// as the only authorised one.
struct SshSunucu {
  test_yardim::GeciciDizin kok;
  fs::path anahtar = kok / "istemci";
  fs::path gunluk = kok / "sshd.log";
  std::string kullanici;
  int port = bos_port();
  std::optional<ArkaSurec> surec;
  SshSunucu() {
    if (passwd* pw = ::getpwuid(::geteuid())) kullanici = pw->pw_name;
    for (const fs::path& f : {kok / "host", anahtar})
      EXPECT_EQ(test_yardim::calistir({"ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", f.string()}).kod, 0);
    fs::copy_file(fs::path(anahtar.string() + ".pub"), kok / "authorized_keys");
    dosya_yaz(kok / "sshd_config", fmt::format("ListenAddress 127.0.0.1\nPort {}\nHostKey {}\nAuthorizedKeysFile {}\n"
                                               "PidFile {}\nStrictModes no\nPasswordAuthentication no\n"
                                               "KbdInteractiveAuthentication no\nPermitRootLogin prohibit-password\n",
                                               port, (kok / "host").string(), (kok / "authorized_keys").string(),
                                               (kok / "sshd.pid").string()));
    std::error_code ec;
    if (::geteuid() == 0) fs::create_directories("/run/sshd", ec);  // sshd's privilege separation folder
    surec.emplace(std::vector<std::string>{"/usr/sbin/sshd", "-D", "-e", "-f", (kok / "sshd_config").string()}, gunluk);
    // Ready once it accepts connections (or gone, and its log says why).
    for (int i = 0; i < 200 && surec->yasiyor() && !baglanir(port); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  bool hazir() { return surec->yasiyor() && baglanir(port); }
  std::string url(const std::string& depo) const {
    return fmt::format("ssh://{}@127.0.0.1:{}{}", kullanici, port, (kok / depo).string());
  }
  // The server's line for known_hosts.
  std::string bilinen_satir() {
    std::string pub = test_yardim::oku(kok / "host.pub");
    pub = pub.substr(0, pub.find_last_of(' '));  // type and key, without the comment
    return fmt::format("[127.0.0.1]:{} {}\n", port, pub);
  }
};

// Runs only inside the CTest test "git_ssh" (cmake/baglantilar.cmake), in a throw-away HOME whose known_hosts the
// test writes.
TEST(GitSsh, KeyFileAndAgentAfterTheHostKeyIsKnown) {
  const char* e = std::getenv("TALBR_SSH_ENTEGRASYON");
  if (!e || std::string_view(e) != "1") GTEST_SKIP() << "runs only under the CTest test git_ssh";
  if (::access("/usr/sbin/sshd", X_OK) != 0) GTEST_SKIP() << "sshd is not installed (package openssh-server)";
  SshSunucu s;
  ASSERT_TRUE(s.hazir()) << "sshd did not start: " << test_yardim::oku(s.gunluk);
  GitOrtam o;
  test_yardim::GeciciDizin alan;
  const fs::path d = alan / "d";
  ASSERT_EQ(git_cli(s.kok.yol(), {"init", "-q", "--bare", "r.git"}).kod, 0);
  depo_yap(d);
  degistir(d, "f.sql", "1\n", "ilk");
  o.tamam("git_proje_olustur", {{"proje", proje("P", d)}});
  ASSERT_TRUE(git::proje_yamala(*o.u, "P", [&](git::GitProje& p) {
    p.remote_url = s.url("r.git");
    p.auth = git::SshAnahtarDosyasi{s.kullanici, s.anahtar.string(), s.anahtar.string() + ".pub"};
  }));
  auto uzak_head = [&] { return git_cli(s.kok / "r.git", {"rev-parse", "master"}).metin; };
  const json p = {{"projeAd", "P"}};

  // The server is not in known_hosts: refused as an unknown host key, nothing pushed.
  EXPECT_THAT(o.red("git_baglanti_testi", p), StartsWith("git-e-host-anahtari:"));
  EXPECT_THAT(o.red("git_push", p), StartsWith("git-e-host-anahtari:"));
  EXPECT_NE(git_cli(s.kok / "r.git", {"rev-parse", "--verify", "-q", "master"}).kod, 0);

  const fs::path bilinen = fs::path(std::getenv("HOME")) / ".ssh" / "known_hosts";
  fs::create_directories(bilinen.parent_path());
  dosya_yaz(bilinen, s.bilinen_satir());

  // The key file.
  o.tamam("git_baglanti_testi", p);
  o.tamam("git_push", p);
  EXPECT_EQ(uzak_head(), git_cli(d, {"rev-parse", "HEAD"}).metin);

  // The agent, holding the same key.
  const fs::path soket = s.kok / "agent.sock";
  ArkaSurec agent({"ssh-agent", "-D", "-a", soket.string()}, s.kok / "agent.log");
  for (int i = 0; i < 200 && !fs::exists(soket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ::setenv("SSH_AUTH_SOCK", soket.c_str(), 1);
  EXPECT_EQ(test_yardim::calistir({"ssh-add", "-q", s.anahtar.string()}).kod, 0);
  ASSERT_TRUE(git::proje_yamala(*o.u, "P", [&](git::GitProje& pr) { pr.auth = git::SshAgent{s.kullanici}; }));
  degistir(d, "f.sql", "2\n", "iki");
  o.tamam("git_push", p);
  EXPECT_EQ(uzak_head(), git_cli(d, {"rev-parse", "HEAD"}).metin);
  ::unsetenv("SSH_AUTH_SOCK");
  EXPECT_EQ(git_cli(s.kok / "r.git", {"fsck", "--strict", "--no-dangling"}).kod, 0);
}

}  // namespace
