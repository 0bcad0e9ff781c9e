#pragma once
// A real process for a test: spawned with pipes (no shell), its exit code and output gathered.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

}  // namespace test_yardim
