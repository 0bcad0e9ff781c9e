/*
 * Starts a child process with fork and exec, waits for it and kills it. baslat does all work that
 * allocates memory before the fork; a report pipe then tells the parent whether the exec
 * succeeded. A child it returns must be reaped once, by bekle returning a status or by oldur, and
 * a wait that timed out leaves it unreaped. Once reaped, its number may pass to another process
 * and must not be used again.
 */
#include "ortak/surec.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern char** environ;

namespace surec {

Boru::~Boru() {
  for (int f : fd)
    if (f >= 0) ::close(f);
}

namespace {

// A bare name is looked up in PATH here, before the fork: the child then only calls execve.
std::optional<std::string> program_yolu(const std::string& ad) {
  if (ad.find('/') != std::string::npos) return ad;
  const char* p = std::getenv("PATH");
  std::string_view yol = p && *p ? p : "/usr/local/bin:/usr/bin:/bin";
  // The bound is inclusive so that an empty last entry counts: a PATH of "/bin:" is tried as /bin
  // and then as the current folder.
  for (std::size_t bas = 0; bas <= yol.size();) {
    std::size_t son = yol.find(':', bas);
    if (son == std::string_view::npos) son = yol.size();
    std::string aday(yol.substr(bas, son - bas));
    aday = (aday.empty() ? std::string(".") : aday) + "/" + ad;
    if (::access(aday.c_str(), X_OK) == 0) {
      struct stat s{};
      if (::stat(aday.c_str(), &s) == 0 && S_ISREG(s.st_mode)) return aday;
    }
    bas = son + 1;
  }
  return std::nullopt;
}

// The pointers lead into the strings of v, which must stay alive and unchanged until the exec.
std::vector<char*> isaretciler(std::vector<std::string>& v) {
  std::vector<char*> p;
  for (auto& s : v) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

// Exit code 3 gives 3; an end by SIGKILL (9) gives 137, the same as a plain exit with 137.
int durum(int st) { return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + (WIFSIGNALED(st) ? WTERMSIG(st) : 0); }

}  // namespace

std::expected<Cocuk, int> baslat(const Ayar& a) {
  if (a.argv.empty()) return std::unexpected(EINVAL);
  auto program = program_yolu(a.argv[0]);
  if (!program) return std::unexpected(ENOENT);
  std::vector<std::string> argv_m = a.argv, env_m;
  if (a.ortam) {
    env_m = *a.ortam;
  } else {
    for (char** e = environ; e && *e; ++e) env_m.emplace_back(*e);
  }
  auto argv = isaretciler(argv_m);
  auto envp = isaretciler(env_m);
  const std::string klasor = a.klasor ? a.klasor->string() : std::string();

  Boru girdi, cikti, hatalar, bildirim;
  if (a.girdi == Akis::Boru && ::pipe2(girdi.fd, O_CLOEXEC) != 0) return std::unexpected(errno);
  if (a.cikti == Akis::Boru && ::pipe2(cikti.fd, O_CLOEXEC) != 0) return std::unexpected(errno);
  if (a.hatalar == Akis::Boru && ::pipe2(hatalar.fd, O_CLOEXEC) != 0) return std::unexpected(errno);
  // The child writes the errno of a failed step here; the exec closes it, so an empty read means started.
  if (::pipe2(bildirim.fd, O_CLOEXEC) != 0) return std::unexpected(errno);
  Boru bos;
  if (a.girdi == Akis::Bos && (bos.fd[0] = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) < 0) return std::unexpected(errno);
  if ((a.cikti == Akis::Bos || a.hatalar == Akis::Bos) &&
      (bos.fd[1] = ::open("/dev/null", O_WRONLY | O_CLOEXEC)) < 0)
    return std::unexpected(errno);
  const int hedefler[3] = {a.girdi == Akis::Boru ? girdi.fd[0] : a.girdi == Akis::Bos ? bos.fd[0] : -1,
                           a.cikti == Akis::Boru ? cikti.fd[1] : a.cikti == Akis::Bos ? bos.fd[1] : -1,
                           a.hatalar == Akis::Boru ? hatalar.fd[1] : a.hatalar == Akis::Bos ? bos.fd[1] : -1};
  const pid_t ana = ::getpid();
  int bf = bildirim.fd[1];
  int ek = a.ek_fd;

  pid_t pid = ::fork();
  if (pid < 0) return std::unexpected(errno);
  if (pid == 0) {
    // Async-signal-safe calls only from here on: the parent may have had other threads.
    auto bitir = [&](int e) {
      ssize_t n = ::write(bf, &e, sizeof e);
      (void)n;
      ::_exit(127);
    };
    if (a.kendi_grubu) ::setpgid(0, 0);
    if (a.ebeveynle_olsun) {
      // The death signal covers only a parent that dies after this call, so the parent's number is
      // compared next.
      if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) bitir(errno);
      if (::getppid() != ana) ::_exit(127);  // the parent is already gone
    }
    for (int i = 0; i < 3; ++i)
      if (hedefler[i] >= 0 && ::dup2(hedefler[i], i) < 0) bitir(errno);
    // Only 0, 1, 2, the report pipe (as 3, closed by the exec) and the handed-on descriptor (as 4) stay.
    if (bf != 3) {
      // The report pipe is about to take 3, so a handed-on 3 first moves to 5 or above. The pipe
      // moves before 4 is filled, since it may itself sit there.
      if (ek == 3) ek = ::fcntl(ek, F_DUPFD_CLOEXEC, 5);
      if (::dup3(bf, 3, O_CLOEXEC) < 0) bitir(errno);
      bf = 3;
    }
    if (ek >= 0) {
      if (ek != 4 && ::dup2(ek, 4) < 0) bitir(errno);
      // Already in place, so no copy is made and the close-on-exec flag has to be cleared by hand.
      if (ek == 4 && ::fcntl(4, F_SETFD, 0) != 0) bitir(errno);
      ::close_range(5, ~0U, 0);
    } else {
      ::close_range(4, ~0U, 0);
    }
    // The exec comes after this, so a relative program path is resolved from the new folder.
    if (!klasor.empty() && ::chdir(klasor.c_str()) != 0) bitir(errno);
    sigset_t bos_kume;
    sigemptyset(&bos_kume);
    ::sigprocmask(SIG_SETMASK, &bos_kume, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    ::execve(program->c_str(), argv.data(), envp.data());
    bitir(errno);
  }
  ::close(bildirim.al(1));
  // Our copy of the write end is closed by now; were it still open, this read would never see the
  // end of the pipe after a good exec.
  int e = 0;
  ssize_t n;
  while ((n = ::read(bildirim.fd[0], &e, sizeof e)) < 0 && errno == EINTR) {
  }
  // An error number came, so the child is exiting with 127; it is reaped here because the caller
  // gets no pid.
  if (n > 0) {
    int st;
    while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    return std::unexpected(e);
  }
  Cocuk c;
  c.pid = pid;
  // The ends left in the Boru objects close on return. If we kept the write end of an output pipe,
  // its reader would never see the end.
  if (a.girdi == Akis::Boru) c.girdi = girdi.al(1);
  if (a.cikti == Akis::Boru) c.cikti = cikti.al(0);
  if (a.hatalar == Akis::Boru) c.hatalar = hatalar.al(0);
  return c;
}

std::optional<int> bekle(pid_t pid, std::optional<std::chrono::milliseconds> sure) {
  int st = 0;
  if (!sure) {
    while (::waitpid(pid, &st, 0) < 0)
      if (errno != EINTR) return -1;
    return durum(st);
  }
  // A descriptor of the process, readable once it ends: the wait needs no polling.
  const int pfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  const auto son = std::chrono::steady_clock::now() + *sure;
  // The child is asked before the clock, so a limit of 0 still reaps one that has already ended.
  for (;;) {
    pid_t r = ::waitpid(pid, &st, WNOHANG);
    if (r == pid) {
      if (pfd >= 0) ::close(pfd);
      return durum(st);
    }
    if (r < 0 && errno != EINTR) {
      if (pfd >= 0) ::close(pfd);
      return -1;
    }
    const auto kalan = std::chrono::duration_cast<std::chrono::milliseconds>(son - std::chrono::steady_clock::now());
    if (kalan.count() <= 0) break;
    if (pfd >= 0) {
      pollfd p{pfd, POLLIN, 0};
      ::poll(&p, 1, static_cast<int>(kalan.count()));
    } else {
      // Without pidfd (an old kernel): a short sleep between questions.
      ::poll(nullptr, 0, static_cast<int>(std::min<std::int64_t>(kalan.count(), 10)));
    }
  }
  if (pfd >= 0) ::close(pfd);
  return std::nullopt;
}

void oldur(pid_t pid, bool grup) {
  // kill(0) would hit our own process group, and kill(-1) every process we may signal.
  if (pid <= 0) return;
  if (grup) ::kill(-pid, SIGKILL);
  ::kill(pid, SIGKILL);
  int st;
  while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace surec
