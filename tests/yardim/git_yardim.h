#pragma once
// What the Git tests share: the program's application over a fresh data folder (index helpers included), the
// in-memory keychain, the `git` command line for making and checking real repositories, and small file helpers.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <set>

#include "git/kayit.h"
#include "oracle/baglantilar.h"
#include "yardim/indeks_yardim.h"

extern char** environ;

namespace git_test {

using namespace indeks_test;

struct Cikti {
  int kod = -1;
  std::string metin;  // standard output, trailing line feeds removed
};

// `git` with these arguments in `dizin`, without a shell; standard error is dropped.
inline Cikti git_cli(const fs::path& dizin, std::vector<std::string> argumanlar) {
  argumanlar.insert(argumanlar.begin(), {"git", "-C", dizin.string()});
  std::vector<char*> argv;
  for (auto& a : argumanlar) argv.push_back(a.data());
  argv.push_back(nullptr);
  int boru[2];
  if (::pipe(boru) != 0) return {};
  posix_spawn_file_actions_t e;
  posix_spawn_file_actions_init(&e);
  posix_spawn_file_actions_adddup2(&e, boru[1], 1);
  posix_spawn_file_actions_addopen(&e, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&e, boru[0]);
  pid_t pid = 0;
  int r = posix_spawnp(&pid, "git", &e, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&e);
  ::close(boru[1]);
  Cikti c;
  if (r != 0) {
    ::close(boru[0]);
    return c;
  }
  char tampon[4096];
  for (ssize_t n; (n = ::read(boru[0], tampon, sizeof tampon)) > 0;) c.metin.append(tampon, static_cast<std::size_t>(n));
  ::close(boru[0]);
  int st = 0;
  while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
  }
  c.kod = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  while (!c.metin.empty() && c.metin.back() == '\n') c.metin.pop_back();
  return c;
}

// A repository with an identity of its own, so that commits need nothing from the user's configuration.
inline void depo_yap(const fs::path& dizin) {
  fs::create_directories(dizin);
  ASSERT_EQ(git_cli(dizin, {"init", "-q"}).kod, 0);
  ASSERT_EQ(git_cli(dizin, {"config", "user.name", "Test"}).kod, 0);
  ASSERT_EQ(git_cli(dizin, {"config", "user.email", "test@example.com"}).kod, 0);
}

inline void dosya_yaz(const fs::path& p, const std::string& icerik) {
  fs::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary);
  f << icerik;
}

inline void commit_et(const fs::path& dizin, const std::string& mesaj = "c") {
  ASSERT_EQ(git_cli(dizin, {"add", "-A"}).kod, 0);
  ASSERT_EQ(git_cli(dizin, {"commit", "-q", "-m", mesaj}).kod, 0);
}

// Every entry below a folder (relative paths), to show that nothing appeared where nothing may.
inline std::set<std::string> liste(const fs::path& kok) {
  std::set<std::string> s;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(kok, fs::directory_options::none, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec))
    s.insert(fs::relative(it->path(), kok).string());
  return s;
}

inline ino_t inode(const fs::path& p) {
  struct stat st{};
  return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The application with the keychain in memory.
struct GitOrtam : Ortam {
  std::shared_ptr<baglantilar::BellekDeposu> anahtarlik = std::make_shared<baglantilar::BellekDeposu>();
  GitOrtam() { baglantilar::sifre_deposu_ayarla(anahtarlik); }
  ~GitOrtam() { baglantilar::sifre_deposu_ayarla(std::make_shared<baglantilar::BellekDeposu>()); }

  fs::path kayit_dosyasi() { return *git::dosya_yolu(*u); }
  std::string kayit_metni() { return test_yardim::oku(kayit_dosyasi()); }
  void kayit_yaz(const std::string& metin) { git_test::dosya_yaz(kayit_dosyasi(), metin); }

  // The command's reply parsed; a failure fails the test.
  json tamam(const std::string& ad, const json& arg = json::object()) {
    auto k = komut(ad, arg);
    EXPECT_TRUE(k.basarili) << ad << ": " << k.metin;
    return k.basarili ? json::parse(k.metin) : json();
  }
  // The command's error text; a success fails the test.
  std::string red(const std::string& ad, const json& arg = json::object()) {
    auto k = komut(ad, arg);
    EXPECT_FALSE(k.basarili) << ad << " succeeded: " << k.metin;
    return k.metin;
  }
};

// A project record as the front end sends it.
inline json proje(const std::string& ad, const fs::path& klasor, const std::string& baglanti = "Prod") {
  return {{"ad", ad},          {"baglanti", baglanti},       {"klasor_yolu", klasor.string()},
          {"remote_url", nullptr}, {"owner_listesi", json::array()}, {"tracked_objects", json::array()},
          {"surum", 2}};
}

}  // namespace git_test
