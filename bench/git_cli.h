#pragma once
// The `git` command line for the Git benchmarks: makes their repositories and is the contender they are measured
// against. Output is dropped; the exit code, or -1 when git could not be run.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace bench_git {

inline int calistir(const std::filesystem::path& dizin, std::vector<std::string> arg) {
  arg.insert(arg.begin(), {"git", "-C", dizin.string()});
  posix_spawn_file_actions_t a;
  posix_spawn_file_actions_init(&a);
  posix_spawn_file_actions_addopen(&a, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&a, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> v;
  for (auto& s : arg) v.push_back(s.data());
  v.push_back(nullptr);
  pid_t pid = 0;
  int e = posix_spawnp(&pid, "git", &a, nullptr, v.data(), environ);
  posix_spawn_file_actions_destroy(&a);
  if (e != 0) return -1;
  int st = 0;
  while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

}  // namespace bench_git
