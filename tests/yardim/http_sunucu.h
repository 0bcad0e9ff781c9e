/*
 * Listens on a loopback socket and hands parsed requests to a callback that writes the raw reply.
 * An accept thread polls the listening socket and starts a thread for each connection, which reads
 * the header block and body, records the request, then runs the callback with the request and a
 * writer on the same socket. The request list and the thread list are shared under one mutex, and
 * a condition variable wakes tests that wait for a number of requests. Destruction joins the
 * connection threads, so a callback held at a gate must be released first.
 */
#pragma once
// A small HTTP/1.1 server on 127.0.0.1 with a random port, for tests and benchmarks: each request goes to the
// test's script, which writes the reply itself (so it can drop the connection part-way, stall, or answer with any
// status), and every request is recorded. One thread per connection; connections are closed after one reply.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace yardim {

struct HttpIstek {
  std::string yontem, yol;
  std::vector<std::pair<std::string, std::string>> basliklar;
  std::string govde;
  // Names compare without regard to case; the first match wins when a header is repeated, and an
  // absent one gives nullopt.
  std::optional<std::string> baslik(std::string_view ad) const {
    for (auto& [a, d] : basliklar)
      if (a.size() == ad.size() && std::equal(a.begin(), a.end(), ad.begin(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
          }))
        return d;
    return std::nullopt;
  }
};

// The reply side of one connection.
class HttpBaglanti {
 public:
  explicit HttpBaglanti(int fd) : fd_(fd) {}
  // False once the peer is gone.
  bool yaz(std::string_view v) {
    while (!v.empty()) {
      // send may take only part of the data, hence the loop; MSG_NOSIGNAL turns a vanished peer
      // into an error return instead of a SIGPIPE that would end the test process.
      ssize_t n = ::send(fd_, v.data(), v.size(), MSG_NOSIGNAL);
      if (n <= 0) return false;
      v.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }
  // Status line and headers; Content-Length is the caller's to give (or leave out).
  bool bas(int durum, const std::vector<std::pair<std::string, std::string>>& basliklar = {}) {
    std::string s = "HTTP/1.1 " + std::to_string(durum) + " X\r\nConnection: close\r\n";
    for (auto& [a, d] : basliklar) s += a + ": " + d + "\r\n";
    return yaz(s + "\r\n");
  }
  // A whole reply with its length.
  bool cevap(int durum, std::string_view govde, std::vector<std::pair<std::string, std::string>> basliklar = {}) {
    basliklar.emplace_back("Content-Length", std::to_string(govde.size()));
    return bas(durum, basliklar) && yaz(govde);
  }

 private:
  int fd_;
};

// A gate a script waits at until the test opens it.
class Kapi {
 public:
  void ac() {
    std::lock_guard l(k_);
    acik_ = true;
    c_.notify_all();
  }
  void bekle() {
    std::unique_lock l(k_);
    // The flag is checked under the lock, so opening the gate before anyone waits is not lost; it
    // stays open for later callers.
    c_.wait(l, [&] { return acik_; });
  }

 private:
  std::mutex k_;
  std::condition_variable c_;
  bool acik_ = false;
};

class HttpSunucu {
 public:
  using Betik = std::function<void(const HttpIstek&, HttpBaglanti&)>;

  explicit HttpSunucu(Betik betik) : betik_(std::move(betik)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int bir = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &bir, sizeof bir);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname reads back below.
    a.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 64);
    socklen_t n = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
    port_ = ntohs(a.sin_port);
    dinleyici_ = std::thread([this] { dinle(); });
  }
  ~HttpSunucu() {
    bitti_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    // The accept thread ends first, so no connection thread can be added after the list is taken.
    dinleyici_.join();
    std::vector<std::thread> t;
    {
      std::lock_guard l(k_);
      t.swap(baglantilar_);
    }
    // Joined without holding k_, because a connection thread still needs that mutex to record its
    // request.
    for (auto& x : t) x.join();
    ::close(fd_);
  }

  int port() const { return port_; }
  std::string adres(std::string_view yol = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(yol);
  }
  std::vector<HttpIstek> istekler() {
    std::lock_guard l(k_);
    return istekler_;
  }
  // Waits until `n` requests have arrived.
  void istek_bekle(std::size_t n) {
    std::unique_lock l(k_);
    c_.wait(l, [&] { return istekler_.size() >= n; });
  }

 private:
  void dinle() {
    while (!bitti_) {
      pollfd p{fd_, POLLIN, 0};
      // The 200 ms timeout makes the loop look at bitti_ again even when nobody connects.
      if (::poll(&p, 1, 200) <= 0) continue;
      int b = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (b < 0) continue;
      std::lock_guard l(k_);
      baglantilar_.emplace_back([this, b] { hizmet(b); });
    }
  }

  void hizmet(int b) {
    std::string veri;
    char tampon[8192];
    std::size_t son = std::string::npos;
    while ((son = veri.find("\r\n\r\n")) == std::string::npos) {
      ssize_t n = ::recv(b, tampon, sizeof tampon, 0);
      if (n <= 0) {
        ::close(b);
        return;
      }
      veri.append(tampon, static_cast<std::size_t>(n));
    }
    HttpIstek i;
    std::string_view bas(veri.data(), son);
    auto satir_sonu = bas.find("\r\n");
    std::string_view ilk = bas.substr(0, satir_sonu);
    auto b1 = ilk.find(' '), b2 = ilk.rfind(' ');
    i.yontem = std::string(ilk.substr(0, b1));
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 2 characters from index
    // 4.
    i.yol = std::string(ilk.substr(b1 + 1, b2 - b1 - 1));
    bas.remove_prefix(satir_sonu == std::string_view::npos ? bas.size() : satir_sonu + 2);
    while (!bas.empty()) {
      auto s = bas.find("\r\n");
      std::string_view satir = bas.substr(0, s);
      if (auto k = satir.find(':'); k != std::string_view::npos) {
        std::string_view d = satir.substr(k + 1);
        while (!d.empty() && d.front() == ' ') d.remove_prefix(1);
        i.basliklar.emplace_back(std::string(satir.substr(0, k)), std::string(d));
      }
      // The header block was cut before its blank line, so the last header has no line end of its
      // own.
      if (s == std::string_view::npos) break;
      bas.remove_prefix(s + 2);
    }
    // The reads above may already have taken in body bytes; with a length of 10 and 4 bytes here,
    // the loop below waits for 6 more.
    i.govde = veri.substr(son + 4);
    if (auto u = i.baslik("Content-Length")) {
      std::size_t n = std::stoul(*u);
      while (i.govde.size() < n) {
        ssize_t r = ::recv(b, tampon, sizeof tampon, 0);
        // A peer that stops early leaves a short body, and the request is still recorded and
        // answered.
        if (r <= 0) break;
        i.govde.append(tampon, static_cast<std::size_t>(r));
      }
    }
    {
      std::lock_guard l(k_);
      // Recorded before the callback runs, so istek_bekle can return while the reply is still
      // unwritten.
      istekler_.push_back(i);
      c_.notify_all();
    }
    HttpBaglanti h(b);
    // Runs without the lock, so a stalled callback does not hold up other connections; returning
    // from it ends the connection.
    betik_(i, h);
    ::shutdown(b, SHUT_WR);
    ::close(b);
  }

  Betik betik_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> bitti_{false};
  std::thread dinleyici_;
  std::mutex k_;
  std::condition_variable c_;
  std::vector<std::thread> baglantilar_;
  std::vector<HttpIstek> istekler_;
};

}  // namespace yardim
