#pragma once
// The core's one way to start a child process: arguments as a list (no shell between), the program looked up in
// this process's PATH when it is a bare name, every descriptor of ours closed in the child but its standard three
// (and one handed on as descriptor 4), pipes where asked, its own environment, its own process group, death with
// the starting thread, signals at their defaults; and the bounded wait and the kill that go with it.
#include <sys/types.h>

#include <chrono>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace surec {

// Where one of the child's standard descriptors goes: ours, /dev/null, or a pipe to the caller.
enum class Akis { Miras, Bos, Boru };

struct Ayar {
  std::vector<std::string> argv;                  // argv[0]: a path, or a name looked up in PATH
  std::optional<std::vector<std::string>> ortam;  // "AD=deger" entries; nothing: this process's own
  Akis girdi = Akis::Miras;
  Akis cikti = Akis::Miras;
  Akis hatalar = Akis::Miras;
  std::optional<std::filesystem::path> klasor;  // its working folder
  bool kendi_grubu = false;                     // a process group of its own, so a kill of -pid ends all of it
  bool ebeveynle_olsun = false;                 // killed when the thread that started it ends
  int ek_fd = -1;                               // handed to the child as its descriptor 4
};

// Two descriptors (a pipe's ends) closed with it; `al` takes one out of its care.
struct Boru {
  int fd[2] = {-1, -1};
  Boru() = default;
  Boru(const Boru&) = delete;
  Boru& operator=(const Boru&) = delete;
  ~Boru();
  int al(int i) {
    const int f = fd[i];
    fd[i] = -1;
    return f;
  }
};

// The caller owns the pipe ends: ours of stdin (written), stdout and stderr (read); -1 where no pipe was asked.
struct Cocuk {
  pid_t pid = -1;
  int girdi = -1;
  int cikti = -1;
  int hatalar = -1;
};

// The child, or the errno of the step that failed (the program's exec included: a missing program is ENOENT
// here, never a child that exits 127).
std::expected<Cocuk, int> baslat(const Ayar& a);

// The exit status (128 + the signal for a child a signal ended) once it ends, within `sure` when one is given;
// nothing while it still runs after that. -1 when the wait itself failed.
std::optional<int> bekle(pid_t pid, std::optional<std::chrono::milliseconds> sure = std::nullopt);

// SIGKILL to the child (to its process group too when `grup`), then reaped.
void oldur(pid_t pid, bool grup = false);

}  // namespace surec
