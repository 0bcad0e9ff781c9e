// The one spawner against real programs: what the child is given (arguments as they are, its environment, folder,
// pipes, descriptors, group) and the wait and kill that go with it.
#include "ortak/surec.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <thread>

namespace {

std::string hepsini_oku(int fd) {
  std::string r;
  char b[4096];
  for (ssize_t n; (n = ::read(fd, b, sizeof b)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    r.append(b, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return r;
}

// Runs to its end with its standard output read; the exit status beside it.
std::pair<std::string, std::optional<int>> calistir(surec::Ayar a) {
  a.cikti = surec::Akis::Boru;
  auto c = surec::baslat(a);
  if (!c) return {"errno " + std::to_string(c.error()), std::nullopt};
  std::string o = hepsini_oku(c->cikti);
  return {o, surec::bekle(c->pid)};
}

TEST(Surec, ArgumentsEnvironmentAndFolderAsGiven) {
  surec::Ayar a;
  // No shell between: what a shell would expand or split reaches the program as it is.
  a.argv = {"printf", "%s|", "a b", "$(id)", "x;y", "*"};
  EXPECT_EQ(calistir(a), std::make_pair(std::string("a b|$(id)|x;y|*|"), std::optional<int>(0)));

  a.argv = {"/usr/bin/env"};
  a.ortam = std::vector<std::string>{"A=1", "B=iki"};
  EXPECT_EQ(calistir(a).first, "A=1\nB=iki\n");

  a = {};
  a.argv = {"pwd"};
  a.klasor = "/usr";
  EXPECT_EQ(calistir(a).first, "/usr\n");

  a.argv = {"sh", "-c", "exit 3"};
  EXPECT_EQ(calistir(a).second, 3);
  a.argv = {"sh", "-c", "kill -TERM $$"};
  EXPECT_EQ(calistir(a).second, 128 + SIGTERM);
}

TEST(Surec, AProgramThatCannotStartIsAnErrorNotAChild) {
  surec::Ayar a;
  a.argv = {"talbr-olmayan-program-adi"};
  auto c = surec::baslat(a);
  ASSERT_FALSE(c);
  EXPECT_EQ(c.error(), ENOENT);
  a.argv = {"/usr"};  // there, but not a program
  c = surec::baslat(a);
  ASSERT_FALSE(c);
  EXPECT_EQ(c.error(), EACCES);
  a.argv = {"true"};
  a.klasor = "/talbr-olmayan-klasor";
  c = surec::baslat(a);
  ASSERT_FALSE(c);
  EXPECT_EQ(c.error(), ENOENT);
  EXPECT_FALSE(surec::baslat({}));
}

TEST(Surec, PipesBothWaysAndNullForTheRest) {
  surec::Ayar a;
  a.argv = {"sh", "-c", "read x; echo \"out:$x\"; echo \"err:$x\" >&2; cat /dev/stdin"};
  a.girdi = a.cikti = a.hatalar = surec::Akis::Boru;
  auto c = surec::baslat(a);
  ASSERT_TRUE(c);
  ASSERT_EQ(::write(c->girdi, "merhaba\n", 8), 8);
  ::close(c->girdi);
  EXPECT_EQ(hepsini_oku(c->cikti), "out:merhaba\n");
  EXPECT_EQ(hepsini_oku(c->hatalar), "err:merhaba\n");
  EXPECT_EQ(surec::bekle(c->pid), 0);

  // /dev/null in: the child reads its end at once and never waits on our terminal.
  a = {};
  a.argv = {"cat"};
  a.girdi = surec::Akis::Bos;
  EXPECT_EQ(calistir(a), std::make_pair(std::string(), std::optional<int>(0)));
}

TEST(Surec, OnlyTheStandardThreeAndTheHandedOnDescriptorReachTheChild) {
  // Two descriptors of ours without close-on-exec, at numbers a child would otherwise keep.
  int acik = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(acik, 0);
  const int sizan = ::fcntl(acik, F_DUPFD, 40);
  const int verilen = ::fcntl(acik, F_DUPFD, 50);
  ASSERT_GE(sizan, 40);
  ASSERT_GE(verilen, 50);
  surec::Ayar a;
  // The shell's own descriptors are above 9; 0-9 are what it was given.
  a.argv = {"sh", "-c", "for f in 0 1 2 3 4 5 6 7 8 9 40 41 50 51; do [ -e /proc/$$/fd/$f ] && printf '%s ' $f; done"};
  EXPECT_EQ(calistir(a).first, "0 1 2 ");
  a.ek_fd = verilen;
  EXPECT_EQ(calistir(a).first, "0 1 2 4 ");
  ::close(acik);
  ::close(sizan);
  ::close(verilen);
}

TEST(Surec, OwnGroupBoundedWaitAndKill) {
  surec::Ayar a;
  a.argv = {"cat"};
  a.girdi = surec::Akis::Boru;
  a.kendi_grubu = true;
  auto c = surec::baslat(a);
  ASSERT_TRUE(c);
  EXPECT_EQ(::getpgid(c->pid), c->pid);
  // Blocked on its input: the bounded wait gives up and the child is left running.
  EXPECT_EQ(surec::bekle(c->pid, std::chrono::milliseconds(20)), std::nullopt);
  EXPECT_EQ(::kill(c->pid, 0), 0);
  ::close(c->girdi);
  EXPECT_EQ(surec::bekle(c->pid, std::chrono::seconds(30)), 0);

  // A group's kill ends what the child started too.
  a.argv = {"sh", "-c", "sleep 300 & echo $!; wait"};
  a.girdi = surec::Akis::Miras;
  a.cikti = surec::Akis::Boru;
  c = surec::baslat(a);
  ASSERT_TRUE(c);
  std::string torun;
  char ch;
  while (::read(c->cikti, &ch, 1) == 1 && ch != '\n') torun += ch;
  ::close(c->cikti);
  const pid_t t = std::stoi(torun);
  surec::oldur(c->pid, true);
  EXPECT_EQ(::waitpid(c->pid, nullptr, WNOHANG), -1);  // reaped already
  // The grandchild is not ours to reap: the kill has reached it once it is gone or a zombie (a test that never
  // gets there ends at the suite's time-out).
  for (;; std::this_thread::yield()) {
    std::string durum;
    FILE* f = std::fopen(("/proc/" + std::to_string(t) + "/stat").c_str(), "r");
    if (!f) break;
    char b[512] = {};
    std::size_t n = std::fread(b, 1, sizeof b - 1, f);
    std::fclose(f);
    durum.assign(b, n);
    auto k = durum.rfind(')');
    if (k != std::string::npos && k + 2 < durum.size() && (durum[k + 2] == 'Z' || durum[k + 2] == 'X')) break;
  }
}

}  // namespace
