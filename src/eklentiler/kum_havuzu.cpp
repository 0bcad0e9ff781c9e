#include "eklentiler/kum_havuzu.h"

#include <fcntl.h>
#include <poll.h>
#include <fmt/format.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "ortak/dosya_oku.h"
#include "ortak/dosya_yaz.h"
#include "ortak/json_oku.h"

namespace kum_havuzu {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

constexpr const char* BWRAP = "/usr/bin/bwrap";

std::string os_hatasi(int e) { return dosya_oku::sistem_hatasi(e); }

// A child's parent-death signal follows the thread that forked it, not the process: every start is made by one
// thread that lives as long as the program, so a plugin never dies because a worker thread ended.
class Baslatici {
 public:
  static Baslatici& tek() {
    static Baslatici* b = new Baslatici;  // never destroyed: its thread outlives every static
    return *b;
  }
  template <class F>
  auto yap(F f) -> decltype(f()) {
    using R = decltype(f());
    std::packaged_task<R()> is(std::move(f));
    auto gelecek = is.get_future();
    {
      std::lock_guard l(kilit_);
      isler_.emplace_back([&is] { is(); });
    }
    cv_.notify_one();
    return gelecek.get();
  }

 private:
  Baslatici() {
    std::thread([this] {
      for (;;) {
        std::function<void()> is;
        {
          std::unique_lock l(kilit_);
          cv_.wait(l, [&] { return !isler_.empty(); });
          is = std::move(isler_.front());
          isler_.pop_front();
        }
        is();
      }
    }).detach();
  }
  std::mutex kilit_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> isler_;
};

struct Boru {
  int fd[2] = {-1, -1};
  ~Boru() {
    for (int f : fd)
      if (f >= 0) ::close(f);
  }
  int al(int i) {
    int f = fd[i];
    fd[i] = -1;
    return f;
  }
};

std::vector<char*> isaretciler(std::vector<std::string>& v) {
  std::vector<char*> p;
  for (auto& s : v) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

// fork and exec with the child set up by async-signal-safe calls only: its own process group, killed with the
// starting thread, no descriptor of ours but its pipes, signals at their defaults.
// `bilgi_fd`: a descriptor the child gets as its descriptor 4 (-1: none).
Sonuc<Baslatilan> cocuk_baslat(const fs::path& klasor, std::vector<std::string> argv_m, std::vector<std::string> env_m,
                               bool girdi_borusu, bool cikti_borusu, int bilgi_fd = -1) {
  Boru girdi, cikti, hata_borusu;
  if (girdi_borusu && ::pipe2(girdi.fd, O_CLOEXEC) != 0) return hata(os_hatasi(errno));
  if (cikti_borusu && ::pipe2(cikti.fd, O_CLOEXEC) != 0) return hata(os_hatasi(errno));
  if (::pipe2(hata_borusu.fd, O_CLOEXEC) != 0) return hata(os_hatasi(errno));
  int bos = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (bos < 0) return hata(os_hatasi(errno));
  auto argv = isaretciler(argv_m);
  auto envp = isaretciler(env_m);
  std::string klasor_m = klasor.string();
  pid_t ana = ::getpid();
  int hf = hata_borusu.fd[1];
  int gi = girdi_borusu ? girdi.fd[0] : bos;
  int co = cikti_borusu ? cikti.fd[1] : -1;
  pid_t pid = ::fork();
  if (pid < 0) {
    int e = errno;
    ::close(bos);
    return hata(os_hatasi(e));
  }
  if (pid == 0) {
    auto bitir = [&](int e) {
      ssize_t n = ::write(hf, &e, sizeof e);
      (void)n;
      ::_exit(127);
    };
    ::setpgid(0, 0);
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) bitir(errno);
    if (::getppid() != ana) ::_exit(127);  // the core is already gone
    if (::dup2(gi, 0) < 0) bitir(errno);
    if (co >= 0 && ::dup2(co, 1) < 0) bitir(errno);
    // Only 0, 1, 2, the error pipe (closed by the exec) and the information descriptor stay.
    int hedef = 3;
    if (hf != hedef) {
      if (bilgi_fd == hedef) bilgi_fd = ::fcntl(bilgi_fd, F_DUPFD_CLOEXEC, 5);
      if (::dup3(hf, hedef, O_CLOEXEC) < 0) bitir(errno);
      hf = hedef;
    }
    if (bilgi_fd >= 0) {
      if (bilgi_fd != 4 && ::dup2(bilgi_fd, 4) < 0) bitir(errno);
      if (bilgi_fd == 4 && ::fcntl(4, F_SETFD, 0) != 0) bitir(errno);
      ::close_range(5, ~0U, 0);
    } else {
      ::close_range(4, ~0U, 0);
    }
    if (::chdir(klasor_m.c_str()) != 0) bitir(errno);
    sigset_t bos_kume;
    sigemptyset(&bos_kume);
    ::sigprocmask(SIG_SETMASK, &bos_kume, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    ::execve(argv[0], argv.data(), envp.data());
    bitir(errno);
  }
  ::close(bos);
  ::close(hata_borusu.al(1));
  int e = 0;
  ssize_t n;
  while ((n = ::read(hata_borusu.fd[0], &e, sizeof e)) < 0 && errno == EINTR) {
  }
  if (n > 0) {
    int st;
    while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    return hata(os_hatasi(e));
  }
  Baslatilan b;
  b.pid = pid;
  if (girdi_borusu) {
    b.stdin_fd = girdi.al(1);
    ::fcntl(b.stdin_fd, F_SETFL, ::fcntl(b.stdin_fd, F_GETFL) | O_NONBLOCK);
  }
  if (cikti_borusu) b.stdout_fd = cikti.al(0);
  return b;
}

// The system folders, read-only, as links where the system has links (Debian's merged /usr).
void sistem_klasorleri(std::vector<std::string>& a) {
  a.insert(a.end(), {"--ro-bind", "/usr", "/usr"});
  for (const char* k : {"/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"}) {
    std::error_code ec;
    auto s = fs::symlink_status(k, ec);
    if (ec || !fs::exists(s)) continue;
    if (fs::is_symlink(s)) {
      auto hedef = fs::read_symlink(k, ec);
      if (!ec) a.insert(a.end(), {"--symlink", hedef.string(), k});
    } else {
      a.insert(a.end(), {"--ro-bind", k, k});
    }
  }
  // /etc for the loader's cache, certificates, time zones and name resolution; nothing of the user's is there.
  a.insert(a.end(), {"--ro-bind", "/etc", "/etc", "--ro-bind-try", "/run/systemd/resolve", "/run/systemd/resolve"});
}

std::mutex ZORLA_KILIDI;
std::optional<bool> ZORLANAN;

std::mutex KAYIT_KILIDI;

json kayit_oku(const fs::path& kayit) {
  auto m = dosya_oku::baytlari_oku(kayit, 1 << 20);
  if (!m) return json::array();
  auto j = json_oku::ayristir(*m);
  return j && j->is_array() ? *j : json::array();
}

void kayit_yaz(const fs::path& kayit, const json& j) {
  std::error_code ec;
  if (j.empty()) {
    fs::remove(kayit, ec);
    return;
  }
  (void)dosya_yaz::atomik_yaz(kayit, j.dump() + "\n", 0600);
}

}  // namespace

namespace {

// {"child-pid": N} as bubblewrap writes it once the sandbox's first process exists; read for at most 10 s (it comes
// within milliseconds, or not at all when bubblewrap failed first).
pid_t ic_pid_oku(int fd) {
  std::string m;
  const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (m.size() < 4096 && m.find('}') == std::string::npos) {
    const auto kalan = std::chrono::duration_cast<std::chrono::milliseconds>(son - std::chrono::steady_clock::now());
    if (kalan.count() <= 0) break;
    pollfd p{fd, POLLIN, 0};
    const int r = ::poll(&p, 1, static_cast<int>(kalan.count()));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    char t[512];
    const ssize_t n = ::read(fd, t, sizeof t);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    m.append(t, static_cast<std::size_t>(n));
  }
  auto j = json_oku::ayristir(m.substr(0, m.find('}') == std::string::npos ? m.size() : m.find('}') + 1));
  if (!j || !j->is_object() || !j->contains("child-pid") || !(*j)["child-pid"].is_number_integer()) return -1;
  const auto pid = (*j)["child-pid"].get<long long>();
  return pid > 1 ? static_cast<pid_t>(pid) : -1;
}

}  // namespace

Sonuc<Baslatilan> baslat(const Ayar& a) {
  std::vector<std::string> argv;
  if (a.korumasiz) {
    argv.push_back(a.program.string());
  } else {
    argv = {BWRAP, "--die-with-parent", "--new-session", "--unshare-all"};
    if (a.ag) argv.push_back("--share-net");
    sistem_klasorleri(argv);
    argv.insert(argv.end(), {"--proc", "/proc", "--dev", "/dev", "--tmpfs", "/tmp", "--bind", a.klasor.string(),
                             a.klasor.string(), "--chdir", a.klasor.string(), "--", a.program.string()});
  }
  argv.insert(argv.end(), a.args.begin(), a.args.end());
  // bubblewrap tells on its information descriptor which process is the sandbox's first: a stop that comes before
  // the sandbox has tied itself to its parent's death still ends it.
  Boru bilgi;
  if (!a.korumasiz) {
    if (::pipe2(bilgi.fd, O_CLOEXEC) != 0) return hata(os_hatasi(errno));
    argv.insert(argv.begin() + 1, {"--info-fd", "4"});
  }
  auto b = Baslatici::tek().yap([&] {
    return cocuk_baslat(a.klasor, argv, a.ortam, a.girdi_borusu, a.cikti_borusu, a.korumasiz ? -1 : bilgi.fd[1]);
  });
  if (b && !a.korumasiz) {
    ::close(bilgi.al(1));
    b->ic_pid = ic_pid_oku(bilgi.fd[0]);
  }
  if (b && !a.kayit.empty()) kayda_ekle(a.kayit, b->pid);
  return b;
}

bool kullanilabilir() {
  {
    std::lock_guard l(ZORLA_KILIDI);
    if (ZORLANAN) return *ZORLANAN;
  }
  // An administrator (or a test of the acceptance) may switch the sandbox off; every plugin then needs the user's
  // acceptance of full rights.
  if (const char* e = std::getenv("TALBR_KUM_HAVUZU"); e && std::string_view(e) == "kapali") return false;
  static const bool var = [] {
    std::vector<std::string> argv = {BWRAP, "--die-with-parent", "--unshare-all", "--ro-bind", "/", "/", "/bin/true"};
    auto b = Baslatici::tek().yap([&] { return cocuk_baslat("/", argv, {"PATH=/usr/bin:/bin"}, false, false); });
    if (!b) return false;
    int st = 0;
    while (::waitpid(b->pid, &st, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(st) && WEXITSTATUS(st) == 0;
  }();
  return var;
}

void kullanilabilir_zorla(std::optional<bool> deger) {
  std::lock_guard l(ZORLA_KILIDI);
  ZORLANAN = deger;
}

std::optional<std::uint64_t> baslama_ani(pid_t pid) {
  auto m = dosya_oku::baytlari_oku(fmt::format("/proc/{}/stat", pid), 4096);
  if (!m) return std::nullopt;
  // The name in parentheses may hold anything; the fields count from the last ")".
  auto kapa = m->rfind(')');
  if (kapa == std::string::npos) return std::nullopt;
  std::string_view s(*m);
  s.remove_prefix(kapa + 1);
  // Field 3 (state) is the first after ")"; the start time is field 22.
  int alan = 2;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    std::size_t j = i;
    while (j < s.size() && s[j] != ' ') ++j;
    if (j > i && ++alan == 22) {
      std::uint64_t n = 0;
      for (std::size_t k = i; k < j; ++k) {
        if (s[k] < '0' || s[k] > '9') return std::nullopt;
        n = n * 10 + static_cast<std::uint64_t>(s[k] - '0');
      }
      return n;
    }
    i = j;
  }
  return std::nullopt;
}

void kayda_ekle(const fs::path& kayit, pid_t pid) {
  auto t = baslama_ani(pid);
  if (!t) return;
  std::lock_guard l(KAYIT_KILIDI);
  json j = kayit_oku(kayit);
  j.push_back({{"pid", pid}, {"baslama", *t}});
  kayit_yaz(kayit, j);
}

void kayittan_sil(const fs::path& kayit, pid_t pid) {
  std::lock_guard l(KAYIT_KILIDI);
  json j = kayit_oku(kayit);
  json yeni = json::array();
  for (auto& g : j)
    if (!(g.is_object() && g.value("pid", -1) == pid)) yeni.push_back(g);
  if (yeni.size() != j.size()) kayit_yaz(kayit, yeni);
}

void kalanlari_bitir(const fs::path& kayit) {
  std::lock_guard l(KAYIT_KILIDI);
  json j = kayit_oku(kayit);
  for (auto& g : j) {
    if (!g.is_object() || !g.contains("pid") || !g.contains("baslama")) continue;
    if (!g["pid"].is_number_integer() || !g["baslama"].is_number_unsigned()) continue;
    pid_t pid = g["pid"].get<pid_t>();
    if (pid <= 1) continue;
    // An id the system gave to another process since is never touched.
    if (baslama_ani(pid) != g["baslama"].get<std::uint64_t>()) continue;
    if (::getpgid(pid) == pid) ::kill(-pid, SIGKILL);
    ::kill(pid, SIGKILL);
  }
  kayit_yaz(kayit, json::array());
}

}  // namespace kum_havuzu
