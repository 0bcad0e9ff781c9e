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
#include "ortak/surec.h"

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

using surec::Boru;

// The one spawner, with the sandbox's needs: its own process group, killed with the starting thread, no
// descriptor of ours but its pipes (and `bilgi_fd`, as its descriptor 4; -1: none), signals at their defaults.
Sonuc<Baslatilan> cocuk_baslat(const fs::path& klasor, std::vector<std::string> argv_m, std::vector<std::string> env_m,
                               bool girdi_borusu, bool cikti_borusu, int bilgi_fd = -1) {
  surec::Ayar s;
  s.argv = std::move(argv_m);
  s.ortam = std::move(env_m);
  s.girdi = girdi_borusu ? surec::Akis::Boru : surec::Akis::Bos;
  s.cikti = cikti_borusu ? surec::Akis::Boru : surec::Akis::Miras;
  s.klasor = klasor;
  s.kendi_grubu = true;
  s.ebeveynle_olsun = true;
  s.ek_fd = bilgi_fd;
  auto c = surec::baslat(s);
  if (!c) return hata(os_hatasi(c.error()));
  Baslatilan b;
  b.pid = c->pid;
  if (girdi_borusu) {
    b.stdin_fd = c->girdi;
    ::fcntl(b.stdin_fd, F_SETFL, ::fcntl(b.stdin_fd, F_GETFL) | O_NONBLOCK);
  }
  if (cikti_borusu) b.stdout_fd = c->cikti;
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
    return b && surec::bekle(b->pid) == 0;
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
