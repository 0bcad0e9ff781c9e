#pragma once
// A real process for a test: spawned with pipes (no shell), its exit code and output gathered.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace test_yardim {

struct Cikti {
  int kod = -1;  // -1: not started or not ended normally
  std::string metin;
};

// The program is found on PATH. `hata_da`: standard error goes into `metin` too, else it is dropped.
inline Cikti calistir(std::vector<std::string> arg, bool hata_da = true) {
  std::vector<char*> v;
  for (auto& a : arg) v.push_back(a.data());
  v.push_back(nullptr);
  int boru[2];
  if (::pipe(boru) != 0) return {};
  posix_spawn_file_actions_t e;
  posix_spawn_file_actions_init(&e);
  posix_spawn_file_actions_adddup2(&e, boru[1], 1);
  if (hata_da) posix_spawn_file_actions_adddup2(&e, boru[1], 2);
  else posix_spawn_file_actions_addopen(&e, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&e, boru[0]);
  posix_spawn_file_actions_addclose(&e, boru[1]);
  pid_t pid = -1;
  int r = posix_spawnp(&pid, v[0], &e, nullptr, v.data(), environ);
  posix_spawn_file_actions_destroy(&e);
  ::close(boru[1]);
  Cikti c;
  char t[65536];
  for (ssize_t n; (n = ::read(boru[0], t, sizeof t)) > 0;) c.metin.append(t, static_cast<std::size_t>(n));
  ::close(boru[0]);
  if (r != 0) return c;
  int durum = 0;
  ::waitpid(pid, &durum, 0);
  c.kod = WIFEXITED(durum) ? WEXITSTATUS(durum) : -1;
  return c;
}

// A child process that does `is`, says so, and is then killed with SIGKILL in the middle of whatever it holds
// open; reaped before this returns. The child's pid (gone by then); -1 when the child did not get that far.
inline pid_t yaptir_ve_oldur(const std::function<void()>& is) {
  int boru[2];
  if (::pipe(boru) != 0) return -1;
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(boru[0]);
    is();
    char c = 'x';
    (void)!::write(boru[1], &c, 1);
    for (;;) ::pause();
  }
  ::close(boru[1]);
  char c = 0;
  const bool yapti = pid > 0 && ::read(boru[0], &c, 1) == 1;
  ::close(boru[0]);
  if (pid > 0) {
    ::kill(pid, SIGKILL);
    int st = 0;
    ::waitpid(pid, &st, 0);
  }
  return yapti ? pid : -1;
}

}  // namespace test_yardim
