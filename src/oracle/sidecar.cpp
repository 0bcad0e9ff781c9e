#include "oracle/sidecar.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "ortak/dil.h"
#include "kabuk/kabuk.h"
#include "ortak/olcum.h"
#include "oracle/sidecar_surucu.h"
#include "oracle/worksheet_zaman_asimi.h"

extern char** environ;

namespace fs = std::filesystem;
using nlohmann::json;

namespace sidecar {

namespace {

// One waiting caller: the reply reader fills it, or clears it when the child's output ends.
struct Bekleyen {
  std::mutex m;
  std::condition_variable cv;
  bool bitti = false;
  std::optional<json> yanit;
};

struct BekleyenTablo {
  std::mutex m;
  std::map<std::uint64_t, std::shared_ptr<Bekleyen>> girdiler;
  std::atomic<bool> kapandi = false;  // the reply reader has ended

  void hepsini_birak() {
    std::map<std::uint64_t, std::shared_ptr<Bekleyen>> eski;
    {
      std::lock_guard l(m);
      eski.swap(girdiler);
    }
    for (auto& [_, b] : eski) {
      std::lock_guard l(b->m);
      b->bitti = true;
      b->cv.notify_all();
    }
  }
};

void kapat_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

std::mutex BETIK_KILIT;
std::optional<fs::path> BETIK_YOLU;

std::mutex LOG_KILIT;
std::optional<fs::path> LOG_DIZINI;

// Reads lines through an 8 KiB buffer and hands each to `satir`; ends at end of stream or a read error.
void satirlari_oku(int fd, const std::function<void(std::string&)>& satir) {
  std::string birikim;
  char tampon[8192];
  while (true) {
    ssize_t n = ::read(fd, tampon, sizeof tampon);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    birikim.append(tampon, static_cast<std::size_t>(n));
    std::size_t bas = 0;
    for (std::size_t i; (i = birikim.find('\n', bas)) != std::string::npos; bas = i + 1) {
      std::string s = birikim.substr(bas, i - bas);
      if (!s.empty() && s.back() == '\r') s.pop_back();
      satir(s);
    }
    birikim.erase(0, bas);
  }
  if (!birikim.empty()) satir(birikim);
}

std::string yerel_zaman_ms() {
  auto simdi = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(simdi);
  std::tm tm{};
  localtime_r(&t, &tm);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(simdi.time_since_epoch()).count() % 1000;
  char b[32];
  std::strftime(b, sizeof b, "%Y-%m-%d %H:%M:%S", &tm);
  return fmt::format("{}.{:03}", b, ms);
}

std::string sure_metni(Sure sure) {
  if (!sure) return dil::metin("sidecar.yanit-yok-suresiz");
  auto sn = std::chrono::duration_cast<std::chrono::duration<double>>(*sure).count();
  return dil::tp("sidecar.yanit-yok", {fmt::format("{:g}", sn)});
}

}  // namespace

// The running sidecar: the child, its request pipe and the table its reply reader fills.
struct Ic {
  pid_t pid = -1;
  int yaz = -1;  // the child's standard input
  std::shared_ptr<BekleyenTablo> tablo = std::make_shared<BekleyenTablo>();
  std::uint64_t son_id = 0;

  ~Ic() { kapat_fd(yaz); }
};

SidecarDurum::SidecarDurum() = default;
SidecarDurum::~SidecarDurum() {
  // A state dropped with a child still running (tests build and drop applications) takes the child with it.
  if (ic && ic->pid > 0) {
    ::kill(ic->pid, SIGKILL);
    int st;
    ::waitpid(ic->pid, &st, 0);
  }
}

bool log_dizini_ayarla(fs::path dizin) {
  std::lock_guard l(LOG_KILIT);
  if (LOG_DIZINI) return false;
  LOG_DIZINI = std::move(dizin);
  return true;
}

std::optional<fs::path> log_dizini() {
  std::lock_guard l(LOG_KILIT);
  return LOG_DIZINI;
}

void betik_yolu_ayarla(std::optional<fs::path> yol) {
  std::lock_guard l(BETIK_KILIT);
  BETIK_YOLU = std::move(yol);
}

std::optional<fs::path> exe_dizini() {
  std::error_code ec;
  auto p = fs::read_symlink("/proc/self/exe", ec);
  if (ec || !p.has_parent_path()) return std::nullopt;
  return p.parent_path();
}

namespace {

// The script: beside the executable; in development builds also the source tree. Never the current folder or
// the home folder: a script placed there would receive every password sent to `baglan`.
Sonuc<fs::path> betik_bul() {
  std::vector<fs::path> adaylar;
  {
    std::lock_guard l(BETIK_KILIT);
    if (BETIK_YOLU) adaylar.push_back(*BETIK_YOLU);
  }
  if (adaylar.empty()) {
    if (auto d = exe_dizini()) adaylar.push_back(*d / "sidecar-paket" / "index.mjs");
#ifdef TALBR_GELISTIRME
    adaylar.push_back(fs::path(TALBR_KAYNAK_DIZINI) / "sidecar" / "index.mjs");
#endif
  }
  for (const auto& a : adaylar) {
    std::error_code ec;
    (void)fs::status(a, ec);
    if (ec || !fs::exists(a, ec)) continue;
    auto k = fs::canonical(a, ec);
    if (ec) return hata(ec.message());
    return k;
  }
  return hata(dil::metin("sidecar.betik-yok"));
}

std::string node_bul() {
  if (auto d = exe_dizini()) {
    std::error_code ec;
    if (fs::exists(*d / "node", ec)) return (*d / "node").string();
  }
  std::error_code ec;
  if (fs::exists("/usr/bin/node", ec)) return "/usr/bin/node";
  return "node";
}

void yanit_okuyucu(int fd, std::shared_ptr<BekleyenTablo> tablo, pid_t pid) {
  satirlari_oku(fd, [&](std::string& s) {
    auto j = json::parse(s, nullptr, false);  // a line that is not JSON (or not UTF-8) is skipped
    if (j.is_discarded() || !j.is_object()) return;
    auto it = j.find("id");
    if (it == j.end() || !it->is_number_unsigned()) return;
    std::shared_ptr<Bekleyen> b;
    {
      std::lock_guard l(tablo->m);
      auto g = tablo->girdiler.find(it->get<std::uint64_t>());
      if (g == tablo->girdiler.end()) return;
      b = std::move(g->second);
      tablo->girdiler.erase(g);
    }
    std::lock_guard l(b->m);
    b->yanit = std::move(j);
    b->bitti = true;
    b->cv.notify_all();
  });
  ::close(fd);
  // The reply stream is gone: whatever the child still does, nobody can hear it any more. Release every waiting
  // caller and end the child, so the next call sees it dead and starts a new one.
  tablo->kapandi = true;
  tablo->hepsini_birak();
  ::kill(pid, SIGKILL);
}

void hata_okuyucu(int fd) {
  satirlari_oku(fd, [](std::string& s) { stderr_kaydet(s); });
  ::close(fd);
}

Sonuc<std::unique_ptr<Ic>> baslat() {
  ::signal(SIGPIPE, SIG_IGN);
  auto betik = betik_bul();
  if (!betik) return hata(betik.error());
  std::string node = node_bul();
  std::printf("[sidecar] node: %s\n", node.c_str());

  std::vector<std::string> ortam;
  for (char** e = environ; e && *e; ++e) {
    std::string_view v(*e);
    if (v.starts_with("TALBR_SURUCU_MODU=") || v.starts_with("TALBR_INSTANT_CLIENT=")) continue;
    ortam.emplace_back(v);
  }
  {
    auto [modu, dizin] = surucu_oku();
    if (!modu.empty()) {
      ortam.push_back("TALBR_SURUCU_MODU=" + modu);
      ortam.push_back("TALBR_INSTANT_CLIENT=" + dizin);
      std::printf("[sidecar] sürücü modu: %s (%s)\n", modu.c_str(), dizin.empty() ? "sistem yolu" : dizin.c_str());
    }
  }
  std::vector<char*> envp;
  for (auto& s : ortam) envp.push_back(s.data());
  envp.push_back(nullptr);

  int girdi[2], cikti[2], hatalar[2];
  if (::pipe2(girdi, O_CLOEXEC) != 0) return hata(dil::tp("sidecar.baslatilamadi", {std::strerror(errno)}));
  if (::pipe2(cikti, O_CLOEXEC) != 0) {
    ::close(girdi[0]), ::close(girdi[1]);
    return hata(dil::tp("sidecar.baslatilamadi", {std::strerror(errno)}));
  }
  if (::pipe2(hatalar, O_CLOEXEC) != 0) {
    ::close(girdi[0]), ::close(girdi[1]), ::close(cikti[0]), ::close(cikti[1]);
    return hata(dil::tp("sidecar.baslatilamadi", {std::strerror(errno)}));
  }
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, girdi[0], 0);
  posix_spawn_file_actions_adddup2(&fa, cikti[1], 1);
  posix_spawn_file_actions_adddup2(&fa, hatalar[1], 2);
  posix_spawnattr_t at;
  posix_spawnattr_init(&at);
  sigset_t varsayilan;
  sigemptyset(&varsayilan);
  sigaddset(&varsayilan, SIGPIPE);
  posix_spawnattr_setsigdefault(&at, &varsayilan);
  posix_spawnattr_setflags(&at, POSIX_SPAWN_SETSIGDEF);

  std::string betik_metni = betik->string();
  std::vector<char*> argv = {node.data(), betik_metni.data(), nullptr};
  pid_t pid = -1;
  int r = ::posix_spawnp(&pid, node.c_str(), &fa, &at, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  posix_spawnattr_destroy(&at);
  ::close(girdi[0]), ::close(cikti[1]), ::close(hatalar[1]);
  if (r != 0) {
    ::close(girdi[1]), ::close(cikti[0]), ::close(hatalar[0]);
    return hata(dil::tp("sidecar.baslatilamadi", {std::strerror(r)}));
  }

  auto ic = std::make_unique<Ic>();
  ic->pid = pid;
  ic->yaz = girdi[1];
  std::thread(hata_okuyucu, hatalar[0]).detach();
  std::thread(yanit_okuyucu, cikti[0], ic->tablo, pid).detach();
  std::printf("[sidecar] başlatıldı: %s\n", betik_metni.c_str());
  std::fflush(stdout);
  return ic;
}

bool olmus_mu(Ic& ic) {
  int st = 0;
  if (ic.tablo->kapandi) {
    ::kill(ic.pid, SIGKILL);
    ::waitpid(ic.pid, &st, 0);
    ic.pid = -1;
    return true;
  }
  pid_t r = ::waitpid(ic.pid, &st, WNOHANG);
  if (r == ic.pid) {
    ic.pid = -1;  // reaped
    return true;
  }
  return false;  // still running, or the question failed: taken as alive
}

Sonuc<void> satir_yaz(int fd, const std::string& satir) {
  std::size_t yazilan = 0;
  while (yazilan < satir.size()) {
    ssize_t n = ::write(fd, satir.data() + yazilan, satir.size() - yazilan);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return hata(dil::tp("sidecar.yazma-hatasi", {std::strerror(errno)}));
    yazilan += static_cast<std::size_t>(n);
  }
  return {};
}

}  // namespace

Sonuc<json> cagri_sureli(SidecarDurum& d, std::string_view metod, const json& params, Sure sure) {
  std::shared_ptr<Bekleyen> b = std::make_shared<Bekleyen>();
  std::shared_ptr<BekleyenTablo> tablo;
  std::uint64_t id;
  {
    std::lock_guard l(d.kilit);
    if (d.ic && olmus_mu(*d.ic)) {
      std::printf("[sidecar] ölmüş, yeniden başlatılıyor\n");
      std::fflush(stdout);
      d.ic.reset();
    }
    if (!d.ic) {
      auto yeni = baslat();
      if (!yeni) return hata(yeni.error());
      d.ic = std::move(*yeni);
    }
    id = ++d.ic->son_id;
    tablo = d.ic->tablo;
    {
      std::lock_guard t(tablo->m);
      tablo->girdiler[id] = b;
    }
    // The program's JSON map is ordered by key at every depth; the request is written that way too.
    json istek = {{"id", id}, {"metod", metod}, {"params", params}};
    std::string satir = json(istek).dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    if (auto w = satir_yaz(d.ic->yaz, satir); !w) {
      std::lock_guard t(tablo->m);
      tablo->girdiler.erase(id);
      return hata(w.error());
    }
  }

  std::unique_lock l(b->m);
  bool geldi = sure ? b->cv.wait_for(l, *sure, [&] { return b->bitti; }) : (b->cv.wait(l, [&] { return b->bitti; }), true);
  if (!geldi || !b->yanit) {
    l.unlock();
    std::lock_guard t(tablo->m);
    tablo->girdiler.erase(id);  // a late reply finds nobody and is dropped
    return hata(sure_metni(geldi ? std::nullopt : sure));
  }
  return yanit_coz(*b->yanit);
}

Sonuc<json> yanit_coz(const json& y) {
  auto h = y.find("hata");
  if (h != y.end() && h->is_string()) {
    std::string mesaj = h->get<std::string>();
    auto kod = y.find("kod");
    if (kod != y.end() && kod->is_string()) {
      std::string anahtar = "sidecar." + kod->get<std::string>();
      if (dil::var_mi(anahtar)) {
        std::vector<std::string> dolgu;
        auto p = y.find("param");
        if (p != y.end() && p->is_array())
          for (const auto& e : *p) dolgu.push_back(e.is_string() ? e.get<std::string>() : e.dump());
        mesaj = dil::tp(anahtar, dolgu);
      }
    }
    auto o = y.find("ofset");
    if (o != y.end() && o->is_number_integer()) {
      // A non-negative value above 2^63-1 does not fit a signed offset.
      if (o->is_number_unsigned() && o->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return hata(mesaj);
      mesaj += fmt::format("\x1f{}", o->is_number_unsigned() ? static_cast<std::int64_t>(o->get<std::uint64_t>())
                                                             : o->get<std::int64_t>());
    }
    return hata(mesaj);
  }
  auto s = y.find("sonuc");
  if (s == y.end()) return json(nullptr);
  return *s;
}

bool baglanti_yok_mu(std::string_view metin) {
  for (bool tr : {false, true}) {
    std::string t = dil::metin("sidecar.baglanti-yok", tr);
    t = t.substr(0, t.find("{0}"));
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.pop_back();
    std::size_t bas = 0;
    while (bas < t.size() && std::isspace(static_cast<unsigned char>(t[bas]))) ++bas;
    t.erase(0, bas);
    if (!t.empty() && metin.find(t) != std::string_view::npos) return true;
  }
  return false;
}

bool oturum_kopuk_mu(std::string_view h) {
  if (baglanti_yok_mu(h)) return true;
  for (std::string_view kod : {"NJS-500", "NJS-003", "DPI-1080", "ORA-03113", "ORA-03114", "ORA-03135", "ORA-02396"})
    if (h.find(kod) != std::string_view::npos) return true;
  return false;
}

void kapat(SidecarDurum& d) {
  std::unique_ptr<Ic> ic;
  {
    std::lock_guard l(d.kilit);
    ic = std::move(d.ic);
    if (ic && ic->pid > 0) {
      ::kill(ic->pid, SIGKILL);
      int st;
      ::waitpid(ic->pid, &st, 0);
      ic->pid = -1;
    }
  }
  if (ic) ic->tablo->hepsini_birak();
}

std::optional<long> cocuk_pid(SidecarDurum& d) {
  std::lock_guard l(d.kilit);
  if (!d.ic || d.ic->pid <= 0) return std::nullopt;
  return d.ic->pid;
}

void stderr_kaydet(std::string_view satir) {
  std::string maskeli = olcum::maskele(satir);
  std::fprintf(stderr, "%s\n", maskeli.c_str());
  auto dizin = log_dizini();
  if (!dizin) return;
  std::lock_guard l(LOG_KILIT);  // one writer at a time, so the size check and the rename stay together
  std::error_code ec;
  fs::create_directories(*dizin, ec);
  auto log = *dizin / "sidecar.log";
  auto boyut = fs::file_size(log, ec);
  if (!ec && boyut >= 2097152) fs::rename(log, *dizin / "sidecar.1.log", ec);
  int fd = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return;
  std::string s = yerel_zaman_ms() + " " + maskeli + "\n";
  (void)!::write(fd, s.data(), s.size());
  ::close(fd);
}

Sonuc<json> oracle_rpc(kabuk::Uygulama& u, const std::string& metod, const json& params) {
  static constexpr std::string_view IZINLI[] = {"zamanAsimi", "ikiliTamOku", "ping"};
  bool izinli = false;
  for (auto m : IZINLI) izinli |= metod == m;
  if (!izinli)
    return hata(fmt::format("oracle_rpc: '{}' metodu bu genel köprüden çağrılamaz (izinli: {})", metod,
                            fmt::join(IZINLI, ", ")));
  if (metod == "zamanAsimi") {
    std::uint64_t ms = 0;
    if (params.is_object()) {
      auto it = params.find("ms");
      if (it != params.end() && it->is_number_unsigned()) ms = it->get<std::uint64_t>();
      else if (it != params.end() && it->is_number_integer() && it->get<std::int64_t>() >= 0) ms = it->get<std::uint64_t>();
    }
    worksheet::SORGU_ZAMAN_ASIMI_MS = ms;
  }
  auto bas = std::chrono::steady_clock::now();
  auto r = cagri_sureli(u.durum<SidecarDurum>(), metod, params, VARSAYILAN_SURE);
  double sure_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bas).count();
  olcum::kaydet_ms(u, "rpc_" + metod, sure_ms, r ? "ok" : "hata");
  return r;
}

RpcCagrisi rpc_cagrisi(SidecarDurum& d, Sure sure) {
  return [&d, sure](std::string_view metod, const json& params) { return cagri_sureli(d, metod, params, sure); };
}

}  // namespace sidecar
