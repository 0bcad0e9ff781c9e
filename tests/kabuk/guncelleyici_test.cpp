// The updater against a loopback HTTP server and a key pair made by minisign in the test: which feed offers what,
// signatures that must be refused with nothing installed, archives with paths that lead out, and the folder swap
// with a rename that fails.
#include "kabuk/guncelleyici.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <numeric>
#include <sstream>
#include <thread>

#include "ortak/dil.h"
#include "yardim/tar_yardim.h"

namespace fs = std::filesystem;
using namespace guncelleyici;
using test_yardim::tar_girdisi;

namespace {

// A file that cannot be opened reads as an empty string, so a missing program file shows up as a
// failed comparison, not as an exception.
std::string oku(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The temporary stream is closed at the end of the statement, so the content is complete before
// tar, minisign or a child process reads it.
void yaz(const fs::path& p, std::string_view icerik) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << icerik;
}

// Gives the raw status of std::system: 0 means that the shell ran the command and it exited with
// 0. The shell also handles the quotes and redirections in the callers' strings.
int calistir(const std::string& komut) { return std::system(komut.c_str()); }

// posix_spawn passes on just the environment it is given, so cocuk_baslat copies the parent's
// entries from here.
extern "C" char** environ;

// The updater's child program (tests/kabuk/guncelleyici_cocuk.cpp) with extra environment entries.
pid_t cocuk_baslat(const std::vector<std::string>& argumanlar, const std::vector<std::string>& ek_ortam = {}) {
  std::vector<std::string> arg{TALBR_GUNCELLEYICI_COCUK};
  arg.insert(arg.end(), argumanlar.begin(), argumanlar.end());
  // The extra entries go in front of the inherited ones. Nothing is filtered, so a name present in
  // both is passed twice.
  std::vector<std::string> ortam(ek_ortam);
  for (char** e = environ; *e; ++e) ortam.emplace_back(*e);
  std::vector<char*> av, ev;
  // The pointers lead into the strings of `arg` and `ortam`, so both vectors must be complete by
  // now: growing one later would move its strings. posix_spawn finds the end of each list by the
  // null pointer.
  for (auto& a : arg) av.push_back(a.data());
  for (auto& e : ortam) ev.push_back(e.data());
  av.push_back(nullptr);
  ev.push_back(nullptr);
  pid_t pid = 0;
  EXPECT_EQ(::posix_spawn(&pid, av[0], nullptr, nullptr, av.data(), ev.data()), 0);
  return pid;
}

// Returns the raw wait status, to be read with WIFEXITED, WIFSIGNALED and the like. Waiting also
// removes the zombie.
int cocuk_bekle(pid_t pid) {
  int durum = 0;
  EXPECT_EQ(::waitpid(pid, &durum, 0), pid);
  return durum;
}

// The names in `klasor` that start with `onek`.
std::vector<std::string> adlar(const fs::path& klasor, std::string_view onek) {
  std::vector<std::string> a;
  for (auto& e : fs::directory_iterator(klasor))
    if (e.path().filename().string().starts_with(onek)) a.push_back(e.path().filename().string());
  // Directory order is unspecified; sorting lets callers compare with a fixed list.
  std::sort(a.begin(), a.end());
  return a;
}

// Base64 with padding, as the updater takes keys and signatures. The casts to unsigned char
// matter: a negative char would spread its sign bits over the whole value. "M" (0x4D) gives
// indexes 19 and 16, so "TQ==".
std::string b64(std::string_view s) {
  static const char* A = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string o;
  std::size_t i = 0;
  // Written as i + 2 < size, because size - 2 would wrap round for inputs shorter than two bytes.
  for (; i + 2 < s.size(); i += 3) {
    unsigned v = (unsigned char)s[i] << 16 | (unsigned char)s[i + 1] << 8 | (unsigned char)s[i + 2];
    o += {A[v >> 18], A[(v >> 12) & 63], A[(v >> 6) & 63], A[v & 63]};
  }
  if (s.size() - i == 1) {
    unsigned v = (unsigned char)s[i] << 16;
    o += {A[v >> 18], A[(v >> 12) & 63], '=', '='};
  } else if (s.size() - i == 2) {
    unsigned v = (unsigned char)s[i] << 16 | (unsigned char)s[i + 1] << 8;
    o += {A[v >> 18], A[(v >> 12) & 63], A[(v >> 6) & 63], '='};
  }
  return o;
}

// The entries are ready-made tar records, so a test can put paths and link targets into an archive
// just as it wants them.
void tar_gz_yaz(const fs::path& yol, const std::vector<std::string>& girdiler) {
  std::string t;
  for (auto& g : girdiler) t += g;
  // Two zero blocks of 512 bytes mark the end of a tar archive.
  t.append(1024, '\0');
  gzFile g = gzopen(yol.c_str(), "wb");
  gzwrite(g, t.data(), static_cast<unsigned>(t.size()));
  gzclose(g);
}

// An HTTP server on a thread of its own, answering from `dosyalar`. The map has no lock, so change
// it between requests, not during one. The handlers hold `this`, so the object must stay where it
// was built.
struct Sunucu {
  httplib::Server s;
  int port = 0;
  std::thread t;
  std::map<std::string, std::string> dosyalar;
  std::atomic<int> paket_istegi{0};
  // "/yavas.tar.gz" announces 20 MB, sends 1 MB and then holds until the server goes.
  std::mutex m;
  std::condition_variable cv;
  bool birak = false;
  Sunucu() {
    // httplib tries handlers in the order they were added; after the catch-all below, this route
    // would not be reached.
    s.Get("/yavas.tar.gz", [this](const httplib::Request&, httplib::Response& y) {
      y.set_content_provider(20u << 20, "application/octet-stream", [this](std::size_t konum, std::size_t, httplib::DataSink& sink) {
        // The provider is called again until the announced length is sent. The call at offset 0
        // delivers the first megabyte; the next one blocks, so the client stays in the middle of
        // its download.
        if (konum == 0) {
          std::string parca(1u << 20, 'x');
          return sink.write(parca.data(), parca.size());
        }
        std::unique_lock l(m);
        // The predicate covers a release that comes before the wait starts. Returning false then
        // breaks off the response.
        cv.wait(l, [this] { return birak; });
        return false;
      });
    });
    s.Get(R"(/(.*))", [this](const httplib::Request& r, httplib::Response& y) {
      // Counts package downloads, so a test can prove that a refusal came before the download.
      if (r.path == "/paket.tar.gz") ++paket_istegi;
      auto it = dosyalar.find(r.path);
      // A path without an entry is a 404, which is how tests make a feed address fail.
      if (it == dosyalar.end()) {
        y.status = 404;
        return;
      }
      y.set_content(it->second, "application/octet-stream");
    });
    // The port is known as soon as it is bound, before the thread listens, so adres() can be used
    // once the constructor is done.
    port = s.bind_to_any_port("127.0.0.1");
    t = std::thread([this] { s.listen_after_bind(); });
    while (!s.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Sunucu() {
    {
      // The blocked handler must be released before stop() and join(): the listening thread waits
      // for its running handlers, and join would hang. Setting the flag under the lock keeps the
      // wake-up from being missed.
      std::lock_guard l(m);
      birak = true;
    }
    cv.notify_all();
    s.stop();
    t.join();
  }
  std::string adres(const std::string& yol) const { return "http://127.0.0.1:" + std::to_string(port) + yol; }
};

// Each test gets a fresh server, key pair and installed program. The program folder lies directly
// in `kok`, so work folders that the updater makes beside it also land there, where the tests look
// for them.
class Guncelleyici : public ::testing::Test {
 protected:
  fs::path kok;
  Sunucu sunucu;
  Ayar ayar;
  fs::path kurulu;

  void SetUp() override {
    // The error texts are compared in English, and the language is a global that another test may
    // have changed.
    dil::TURKCE = false;
    // An array, not a literal: mkdtemp writes the chosen name over the X's.
    char sablon[] = "/tmp/talbr-guncelleme-XXXXXX";
    kok = ::mkdtemp(sablon);
    // -W makes a key without a password, so that signing does not stop to ask for one.
    ASSERT_EQ(calistir("minisign -G -W -p " + (kok / "k.pub").string() + " -s " + (kok / "k.key").string() + " >/dev/null"), 0);
    // The order counts: the platform's own feed is asked first, the general one after it.
    ayar.adresler = {sunucu.adres("/update/{{target}}-{{arch}}/latest.json"), sunucu.adres("/update/latest.json")};
    // The whole public key file is encoded, its comment line included, not just the key line.
    ayar.acik_anahtar = b64(oku(kok / "k.pub"));
    ayar.yerel_http = true;
    ayar.mevcut_surum = "0.18.8";
    kurulu = kok / "program";
    yaz(kurulu / "tallowbracken", "old");
    yaz(kurulu / "sidecar-paket/index.mjs", "old sidecar");
  }
  void TearDown() override { fs::remove_all(kok); }

  // A package of the new program folder, signed with `anahtar` (the test's own key unless another is given).
  // `yorum` is the signature's trusted comment; empty leaves minisign's own.
  std::string paket(const std::string& ek_minisign = "", const fs::path& anahtar = {},
                    const std::string& yorum = "tallowbracken 0.18.9") {
    fs::path icerik = kok / "yeni-icerik";
    yaz(icerik / "tallowbracken", "new");
    yaz(icerik / "sidecar-paket/index.mjs", "new sidecar");
    fs::path p = kok / "paket.tar.gz";
    // Package and signature are rebuilt under the same names on each call, so the files on disk
    // belong to the last call. If signing fails, the returned signature is empty, not an old one.
    fs::remove(p);
    fs::remove(kok / "paket.tar.gz.minisig");
    // Packing "." gives entries that begin with "./", the root folder among them, so the unpacker
    // has to accept a root entry that is a folder.
    EXPECT_EQ(calistir("tar czf " + p.string() + " -C " + icerik.string() + " ."), 0);
    fs::path k = anahtar.empty() ? kok / "k.key" : anahtar;
    EXPECT_EQ(calistir("minisign -S -s " + k.string() + " -m " + p.string() + (yorum.empty() ? "" : " -t '" + yorum + "'") + " " + ek_minisign +
                       " >/dev/null"),
              0);
    return oku(kok / "paket.tar.gz.minisig");
  }

  // Call it after paket(): the package is read from disk here. What is served is a copy, so a test
  // can damage it without touching the file.
  void akis_ver(const std::string& surum, const std::string& imza, const std::string& yol = "/update/latest.json") {
    nlohmann::json j = {{"version", surum},
                        {"notes", "Fixes"},
                        {"pub_date", "2026-12-01T00:00:00Z"},
                        {"platforms", {{"linux-x86_64", {{"url", sunucu.adres("/paket.tar.gz")}, {"signature", b64(imza)}}}}}};
    sunucu.dosyalar[yol] = j.dump();
    sunucu.dosyalar["/paket.tar.gz"] = oku(kok / "paket.tar.gz");
  }

  // For tests that need an offer. Without one it records a failure and returns an empty Teklif, so
  // that no empty optional is dereferenced.
  Teklif teklif() {
    auto t = kontrol(ayar);
    EXPECT_TRUE(t.has_value()) << (t ? "" : t.error());
    EXPECT_TRUE(t && t->has_value());
    return t && *t ? **t : Teklif{};
  }

  // Nothing but the old program where it was: no new files, no work folders beside it.
  void dokunulmamis() {
    EXPECT_EQ(oku(kurulu / "tallowbracken"), "old");
    EXPECT_EQ(oku(kurulu / "sidecar-paket/index.mjs"), "old sidecar");
    for (auto& e : fs::directory_iterator(kok)) EXPECT_EQ(e.path().filename().string().find(".program."), std::string::npos) << e.path();
  }
};

}  // namespace

TEST(GuncelleyiciSurum, ComparesSemanticVersions) {
  // Numbers compare as numbers: 0.18.10 is above 0.18.9 and beta.11 above beta.2. A pre-release is
  // below its release, a word ranks above a number, and build data does not count. A leading "v"
  // is accepted. Two parts, a leading zero or an empty pre-release are no version and give
  // nullopt, which is different from 0, "equal".
  struct {
    const char* a;
    const char* b;
    std::optional<int> beklenen;
  } durumlar[] = {
      {"0.18.9", "0.18.8", 1},  {"0.18.8", "0.18.8", 0},     {"0.18.10", "0.18.9", 1}, {"v1.0.0", "0.99.99", 1},
      {"1.0.0-beta.2", "1.0.0", -1}, {"1.0.0-beta.11", "1.0.0-beta.2", 1}, {"1.0.0-alpha", "1.0.0-1", 1},
      {"1.0.0+build.5", "1.0.0", 0}, {"1.0", "1.0.0", std::nullopt}, {"01.0.0", "1.0.0", std::nullopt},
      {"1.0.0-", "1.0.0", std::nullopt},
  };
  for (auto& d : durumlar) EXPECT_EQ(surum_karsilastir(d.a, d.b), d.beklenen) << d.a << " vs " << d.b;
  EXPECT_EQ(adres_doldur("https://x/update/{{target}}-{{arch}}/latest.json"), "https://x/update/linux-x86_64/latest.json");
}

TEST(GuncelleyiciIlerleme, FewerEventsWithTheSameSum) {
  using T = Ilerleme::Tur;
  for (std::optional<std::uint64_t> boyut : {std::optional<std::uint64_t>(1000), std::optional<std::uint64_t>()}) {
    std::vector<Ilerleme> giden;
    auto bildir = seyrelt([&](const Ilerleme& i) { giden.push_back(i); });
    bildir({T::Basladi, boyut, 0});
    // With a known size of 1,000, pieces of 3 bytes add up to 3, 6 and 9, below the step of 10;
    // the fourth makes 12 and is sent. 100 pieces thus become 25 events of 12 bytes.
    for (int i = 0; i < 100; ++i) bildir({T::Ilerledi, std::nullopt, 3});
    bildir({T::Bitti, std::nullopt, 0});
    std::vector<std::uint64_t> parcalar;
    for (auto& g : giden)
      if (g.tur == T::Ilerledi) parcalar.push_back(g.parca);
    EXPECT_EQ(giden.front().tur, T::Basladi);
    EXPECT_EQ(giden.back().tur, T::Bitti);
    // A receiver adds the pieces up, so thinning must hold bytes back and not lose them: what is
    // still pending goes out before Bitti.
    EXPECT_EQ(std::accumulate(parcalar.begin(), parcalar.end(), std::uint64_t{0}), 300u);
    if (boyut) EXPECT_EQ(parcalar, std::vector<std::uint64_t>(25, 12));  // a hundredth of 1,000 is 10 bytes
    else EXPECT_EQ(parcalar, (std::vector<std::uint64_t>{3, 297}));     // the first at once, the rest at the end
  }
}

TEST_F(Guncelleyici, OffersOnlyANewerVersionFromTheFirstAddressThatAnswers) {
  auto imza = paket();
  // The platform's address answers nothing; the general feed names the running version.
  akis_ver("0.18.8", imza);
  auto t = kontrol(ayar);
  ASSERT_TRUE(t.has_value()) << t.error();
  // Two layers: the outer value says that a feed answered, the empty inner one that it has nothing
  // newer. That is not an error.
  EXPECT_FALSE(t->has_value());

  // The general feed still names 0.18.8, so getting 0.18.9 shows that the platform's feed is used
  // as soon as it answers.
  akis_ver("0.18.9", imza, "/update/linux-x86_64/latest.json");
  auto t2 = teklif();
  EXPECT_EQ(t2.surum, "0.18.9");
  EXPECT_EQ(t2.notlar, "Fixes");

  sunucu.dosyalar.clear();
  auto yok = kontrol(ayar);
  ASSERT_FALSE(yok.has_value());
  EXPECT_NE(yok.error().find("HTTP status 404"), std::string::npos) << yok.error();
}

TEST_F(Guncelleyici, PlainHttpOnlyToTheLoopbackHostAndOnlyWhenAllowed) {
  // The addresses still point to the loopback server; without the permission even that host is
  // refused over plain HTTP.
  ayar.yerel_http = false;
  auto t = kontrol(ayar);
  ASSERT_FALSE(t.has_value());
  EXPECT_NE(t.error().find("not an HTTPS address"), std::string::npos) << t.error();
  ayar.yerel_http = true;
  // Now the permission is on, but the host is not loopback. The expected text shows that the
  // address itself is refused, not a failed name lookup.
  ayar.adresler = {"http://example.invalid/latest.json"};
  auto t2 = kontrol(ayar);
  ASSERT_FALSE(t2.has_value());
  EXPECT_NE(t2.error().find("not an HTTPS address"), std::string::npos) << t2.error();
}

TEST_F(Guncelleyici, InstallsASignedPackageWithProgress) {
  for (std::string bicim : {"", "-l"}) {  // pre-hashed and legacy signatures
    SCOPED_TRACE(bicim.empty() ? "pre-hashed" : "legacy");
    // The first round has installed the new program, so the old one is laid out again. The extra
    // file proves that the folder is swapped whole, not unpacked over the old one.
    fs::remove_all(kurulu);
    yaz(kurulu / "tallowbracken", "old");
    yaz(kurulu / "eski-dosya", "gone after the update");
    akis_ver("0.18.9", paket(bicim));
    std::vector<Ilerleme> olaylar;
    auto s = indir_ve_kur(ayar, teklif(), kurulu, [&](const Ilerleme& i) { olaylar.push_back(i); });
    ASSERT_TRUE(s.has_value()) << s.error();
    EXPECT_EQ(oku(kurulu / "tallowbracken"), "new");
    EXPECT_EQ(oku(kurulu / "sidecar-paket/index.mjs"), "new sidecar");
    EXPECT_FALSE(fs::exists(kurulu / "eski-dosya"));
    ASSERT_GE(olaylar.size(), 3u);
    EXPECT_EQ(olaylar.front().tur, Ilerleme::Tur::Basladi);
    EXPECT_EQ(olaylar.front().toplam, fs::file_size(kok / "paket.tar.gz"));
    EXPECT_EQ(olaylar.back().tur, Ilerleme::Tur::Bitti);
    // The sum runs over all events, so it would also catch bytes reported twice, or the total
    // repeated as a piece in the first or last event.
    std::uint64_t toplam = 0;
    for (auto& o : olaylar) toplam += o.parca;
    EXPECT_EQ(toplam, fs::file_size(kok / "paket.tar.gz"));
    // Only the new folder is left beside it.
    std::vector<std::string> adlar;
    for (auto& e : fs::directory_iterator(kok)) adlar.push_back(e.path().filename().string());
    EXPECT_EQ(std::count_if(adlar.begin(), adlar.end(), [](auto& a) { return a.starts_with(".program"); }), 0);
  }
}

TEST_F(Guncelleyici, RefusesWhatTheSignatureDoesNotCoverAndInstallsNothing) {
  // Another key pair's signature over the same package.
  ASSERT_EQ(calistir("minisign -G -W -p " + (kok / "b.pub").string() + " -s " + (kok / "b.key").string() + " >/dev/null"), 0);
  std::string baska = paket("", kok / "b.key");
  // Made after the other key's signature, so that it fits the package now on disk, which akis_ver
  // serves.
  auto imza = paket();
  std::string yorumlu = imza;
  // Both texts are 20 characters long, so just the version changes. The signature over the comment
  // stays as it was and no longer fits.
  yorumlu.replace(yorumlu.find("tallowbracken 0.18.9"), 20, "tallowbracken 9.99.9");

  struct {
    const char* ad;
    std::string imza;
    bool bozuk_paket;
    const char* hata;
  } durumlar[] = {
      {"tampered package", imza, true, "does not match its signature"},
      {"another key", baska, false, "signed with another key"},
      {"edited trusted comment", yorumlu, false, "trusted comment was altered"},
      {"not a signature", "hello", false, "not a minisign signature"},
  };
  for (auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    // Reads the package from disk again in each round, so the damage done in the first case does
    // not reach the later ones.
    akis_ver("0.18.9", d.imza);
    if (d.bozuk_paket) {
      auto& p = sunucu.dosyalar["/paket.tar.gz"];
      // Flips bits in the middle byte. The length stays the same, so the signature has to notice
      // the change, not a size check.
      p[p.size() / 2] ^= 0x5a;
    }
    auto s = indir_ve_kur(ayar, teklif(), kurulu, {});
    ASSERT_FALSE(s.has_value());
    EXPECT_NE(s.error().find(d.hata), std::string::npos) << s.error();
    EXPECT_NE(s.error().find("nothing was installed"), std::string::npos) << s.error();
    dokunulmamis();
  }
}

TEST_F(Guncelleyici, RefusesAPackageWhoseSignedVersionIsNotTheOfferedNewerOneBeforeDownloadingIt) {
  // The feed is not signed, so its version is just a claim; the signed trusted comment decides. It
  // must read as the program's name followed by a version, agree with the feed, and be newer than
  // the running 0.18.8. The release candidate 0.18.8-rc.1 ranks below 0.18.8 and fails as well.
  struct {
    const char* ad;
    std::string yorum;   // the signed trusted comment
    std::string teklif;  // the version the (unsigned) feed names
    const char* hata;
  } durumlar[] = {
      {"an older package offered as a newer one", "tallowbracken 0.17.0", "99.0.0",
       "signed as version 0.17.0, but the feed offers version 99.0.0"},
      {"the running version", "tallowbracken 0.18.8", "0.18.8", "not newer than the running version 0.18.8"},
      {"an older version, offered as it is", "tallowbracken 0.17.0", "0.17.0", "not newer than the running version 0.18.8"},
      {"a pre-release of the running version", "tallowbracken 0.18.8-rc.1", "0.18.8-rc.1", "not newer than the running"},
      {"minisign's own comment", "", "0.18.9", "names no version"},
      {"no version after the name", "tallowbracken latest", "0.18.9", "names no version"},
      {"another program's name", "otherprogram 0.18.9", "0.18.9", "names no version"},
  };
  for (auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    auto imza = paket("", {}, d.yorum);
    akis_ver(d.teklif, imza);
    sunucu.paket_istegi = 0;
    // The offer is put together by hand, because kontrol() would not offer a version that is not
    // newer, and the install step has to refuse these by itself.
    Teklif t{d.teklif, "", "", sunucu.adres("/paket.tar.gz"), b64(imza)};
    auto s = indir_ve_kur(ayar, t, kurulu, {});
    ASSERT_FALSE(s.has_value());
    EXPECT_NE(s.error().find(d.hata), std::string::npos) << s.error();
    EXPECT_NE(s.error().find("nothing was installed"), std::string::npos) << s.error();
    // The signature comes with the offer, so its comment is checked before the package is
    // requested.
    EXPECT_EQ(sunucu.paket_istegi, 0);
    dokunulmamis();
  }
  // The same version with a "v" in the feed is the same version.
  akis_ver("v0.18.9", paket());
  auto s = indir_ve_kur(ayar, teklif(), kurulu, {});
  ASSERT_TRUE(s.has_value()) << s.error();
  EXPECT_EQ(oku(kurulu / "tallowbracken"), "new");

  // The language is global, so it is set back right after this one check. The arguments are the
  // signed comment, the offered version and the running one.
  dil::TURKCE = true;
  EXPECT_NE(surum_denetle("tallowbracken 0.17.0", "99.0.0", "0.18.8").error().find("akış 99.0.0 sürümünü sunuyor"),
            std::string::npos);
  dil::TURKCE = false;
}

TEST_F(Guncelleyici, RefusesArchivesThatLeadOutOfTheFolder) {
  // Counting ".." in the text is not enough. With d leading to ".", the target d/d/d/../../..
  // looks level but ends three folders above the root. In the chain, a/p leads back to the root
  // and so does b; b/../x is then outside. In the re-pointed case l is fine while d leads to a,
  // since a/x/../.. is the root; once d leads to ".", the same l ends one above. So links must be
  // judged by the final state of the archive, and the error names l, not d.
  struct {
    const char* ad;
    std::vector<std::string> girdiler;
    const char* hata;
  } durumlar[] = {
      {"dot-dot", {tar_girdisi("tallowbracken", '0', "x"), tar_girdisi("../x", '0', "evil")}, "path ../x"},
      {"dot-dot inside", {tar_girdisi("a/../../x", '0', "evil")}, "path a/../../x"},
      {"absolute", {tar_girdisi("/tmp/x", '0', "evil")}, "path /tmp/x"},
      {"link out", {tar_girdisi("lib/l", '2', "", "../../etc")}, "link lib/l"},
      {"absolute link", {tar_girdisi("l", '2', "", "/etc")}, "link l"},
      {"through a link", {tar_girdisi("l", '2', "", "."), tar_girdisi("l/x", '0', "y")}, "link l/x"},
      // Links are followed through the links already made, as the kernel would.
      {"through a link to the root", {tar_girdisi("d", '2', "", "."), tar_girdisi("l", '2', "", "d/d/d/../../..")}, "link l"},
      {"through a chain of links",
       {tar_girdisi("a/", '5'), tar_girdisi("a/p", '2', "", ".."), tar_girdisi("b", '2', "", "a/p/a/p/a/p"),
        tar_girdisi("l", '2', "", "b/../x")},
       "link l"},
      {"a link loop", {tar_girdisi("a", '2', "", "b"), tar_girdisi("b", '2', "", "a"), tar_girdisi("c", '2', "", "a/x")}, "link c"},
      // A later link can change where an earlier one leads.
      {"a link re-pointed",
       {tar_girdisi("a/", '5'), tar_girdisi("d", '2', "", "a"), tar_girdisi("l", '2', "", "d/x/../.."),
        tar_girdisi("d", '2', "", ".")},
       "link l"},
      {"a link made before the one it goes through", {tar_girdisi("l", '2', "", "x/.."), tar_girdisi("x", '2', "", ".")}, "link l"},
      // The root itself is never replaced.
      {"the root as a link", {tar_girdisi("./", '2', "", "."), tar_girdisi("x", '0', "evil")}, "would replace the program folder"},
      {"the root as a link, unslashed", {tar_girdisi(".", '2', "", "sub")}, "would replace the program folder"},
      {"the root as a file, dotted", {tar_girdisi("./.", '0', "evil")}, "would replace the program folder"},
      {"hard link", {tar_girdisi("h", '1', "", "tallowbracken")}, "neither a file"},
      {"fifo", {tar_girdisi("f", '6')}, "neither a file"},
      {"device", {tar_girdisi("d", '3')}, "neither a file"},
  };
  for (auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    fs::path arsiv = kok / "kotu.tar.gz";
    tar_gz_yaz(arsiv, d.girdiler);
    fs::path hedef = kok / "acilan";
    auto s = tar_gz_ac(arsiv, hedef);
    // `acilan` lies directly in `kok`, so "../x" would land here.
    EXPECT_FALSE(fs::exists(kok / "x"));
    std::error_code ec;
    // Cleared in any case, so that one failing row does not make the next ones fail too.
    fs::remove(kok / "x", ec);
    if (s.has_value()) {
      ADD_FAILURE() << "unpacked";
      // remove() takes away a link itself and fails on a folder with content, which remove_all
      // then deletes.
      fs::remove(hedef, ec);  // a link, when the root was replaced
      fs::remove_all(hedef, ec);
      continue;
    }
    EXPECT_NE(s.error().find(d.hata), std::string::npos) << s.error();
    // symlink_status does not follow links; plain exists() would report a dangling link left at
    // the target as absent.
    EXPECT_FALSE(fs::exists(fs::symlink_status(hedef)));
  }
  // A link that stays inside is kept.
  fs::path arsiv = kok / "iyi.tar.gz";
  // The link targets contain ".." and other links but end inside. d goes through c to lib, up to
  // the root and down to bin/a. lib has no entry of its own, so the unpacker must create it for
  // lib/b.
  tar_gz_yaz(arsiv, {tar_girdisi("./", '5'), tar_girdisi("bin/", '5'), tar_girdisi("bin/a", '0', "a"),
                     tar_girdisi("lib/b", '2', "", "../bin/a"), tar_girdisi("c", '2', "", "lib"),
                     tar_girdisi("d", '2', "", "c/../bin/./a")});
  auto iyi = tar_gz_ac(arsiv, kok / "iyi");
  ASSERT_TRUE(iyi.has_value()) << iyi.error();
  EXPECT_EQ(oku(kok / "iyi/lib/b"), "a");
  EXPECT_EQ(oku(kok / "iyi/c/b"), "a");
  EXPECT_EQ(oku(kok / "iyi/d"), "a");
  EXPECT_FALSE(fs::is_symlink(kok / "iyi"));
}

TEST_F(Guncelleyici, AFailedRenamePutsTheOldFolderBack) {
  fs::path yeni = kok / ".is/yeni";
  yaz(yeni / "tallowbracken", "new");
  int n = 0;
  // On a file system without the one-step exchange: the new folder's rename fails; the first (old aside) and
  // third (back) go through.
  auto s = klasor_degistir(
      kurulu, yeni,
      [&](const fs::path& a, const fs::path& b) {
        // The step functions return 0 or an errno value. Call 1 moves the old folder aside, call 2
        // would bring the new one in and fails, call 3 puts the old one back.
        if (++n == 2) return EXDEV;
        return ::rename(a.c_str(), b.c_str()) == 0 ? 0 : errno;
      },
      [](const fs::path&, const fs::path&) { return EINVAL; });
  ASSERT_FALSE(s.has_value());
  EXPECT_NE(s.error().find("installed program was left as it was"), std::string::npos) << s.error();
  // Exactly three calls: the failed rename is not tried again.
  EXPECT_EQ(n, 3);
  EXPECT_EQ(oku(kurulu / "tallowbracken"), "old");

  // A folder that cannot be written is refused before anything is downloaded.
  if (::geteuid() != 0) {
    ::chmod(kok.c_str(), 0555);
    akis_ver("0.18.9", paket());
    auto r = indir_ve_kur(ayar, teklif(), kurulu, {});
    ::chmod(kok.c_str(), 0755);
    ASSERT_FALSE(r.has_value());
    EXPECT_NE(r.error().find("cannot be replaced"), std::string::npos) << r.error();
  }
}

TEST_F(Guncelleyici, AKillAtAnyRenameOfTheSwapLeavesOneWholeProgramAfterTheNextStart) {
  fs::path yeni_kaynak = kok / "yeni-kaynak";
  // `cagri` is the number of the rename call to cut and `an` the side of it: "once" before,
  // "sonra" after. Without the exchange the refused attempt is call 1, so the two plain renames
  // are 2 and 3. The new program counts as installed once it stands in its place; killed between
  // the two renames, the child leaves no folder there, and the mend brings the old one back.
  struct {
    const char* ad;
    bool takas_yok;  // the file system has no one-step exchange
    int cagri;
    const char* an;
    const char* beklenen;
  } durumlar[] = {
      {"before the exchange", false, 1, "once", "old"},
      {"after the exchange", false, 1, "sonra", "new"},
      {"no exchange: before the first rename", true, 2, "once", "old"},
      {"no exchange: between the two renames", true, 2, "sonra", "old"},
      {"no exchange: before the second rename", true, 3, "once", "old"},
      {"no exchange: after the second rename", true, 3, "sonra", "new"},
  };
  for (auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    fs::remove_all(kurulu);
    yaz(kurulu / "tallowbracken", "old");
    yaz(kurulu / "sidecar-paket/index.mjs", "old sidecar");
    yaz(yeni_kaynak / "tallowbracken", "new");
    yaz(yeni_kaynak / "sidecar-paket/index.mjs", "new sidecar");
    std::vector<std::string> ortam{std::string("LD_PRELOAD=") + TALBR_YENIDEN_ADLANDIR_KESICI,
                                   "TALBR_KES_CAGRI=" + std::to_string(d.cagri), std::string("TALBR_KES_AN=") + d.an};
    if (d.takas_yok) ortam.push_back("TALBR_TAKAS_YOK=1");
    int durum = cocuk_bekle(cocuk_baslat({"degistir", kurulu.string(), yeni_kaynak.string()}, ortam));
    // Any other ending means that the cut did not happen at that call, and the case would prove
    // nothing.
    ASSERT_TRUE(WIFSIGNALED(durum) && WTERMSIG(durum) == SIGKILL) << "the child was not killed at that rename: " << durum;

    // The next start, in a process of its own.
    int onar = cocuk_bekle(cocuk_baslat({"onar", kurulu.string()}));
    ASSERT_TRUE(WIFEXITED(onar) && WEXITSTATUS(onar) == 0) << onar;
    EXPECT_EQ(oku(kurulu / "tallowbracken"), d.beklenen);
    // Both files are compared, so a mix of old and new would be noticed.
    EXPECT_EQ(oku(kurulu / "sidecar-paket/index.mjs"), std::string(d.beklenen) + " sidecar");
    EXPECT_EQ(adlar(kok, ".program"), std::vector<std::string>{});
  }
}

TEST_F(Guncelleyici, WorkFoldersOfKilledDownloadsAreSweptAtStartAndALiveOneIsKept) {
  auto imza = b64(paket());
  // Starts a child on the slow download and returns its pid once bytes have arrived. The signature
  // is genuine and names 0.18.9, as the version check comes before the download.
  auto indiren = [&] {
    pid_t pid = cocuk_baslat({"indir", kurulu.string(), sunucu.adres("/yavas.tar.gz"), ayar.acik_anahtar, imza, "0.18.9"});
    // Wait until it is downloading into its own work folder.
    std::string onek = ".program.guncelleme-" + std::to_string(pid) + "-";
    for (auto son = std::chrono::steady_clock::now() + std::chrono::seconds(60);;) {
      bool var = false;
      for (auto& a : adlar(kok, onek)) {
        std::error_code ec;
        // On an error file_size returns the largest value, which is also above 0, so `ec` has to
        // be checked too.
        if (fs::file_size(kok / a / "paket.tar.gz", ec) > 0 && !ec) var = true;
      }
      if (var) break;
      int durum = 0;
      // WNOHANG returns 0 while the child runs; getting its pid means that it ended without being
      // killed.
      if (::waitpid(pid, &durum, WNOHANG) == pid) {
        ADD_FAILURE() << "the download ended on its own: " << durum;
        return pid;
      }
      if (std::chrono::steady_clock::now() > son) {
        ADD_FAILURE() << "no work folder for " << pid;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return pid;
  };
  for (int i = 0; i < 4; ++i) {
    pid_t pid = indiren();
    ::kill(pid, SIGKILL);
    cocuk_bekle(pid);
  }
  // Four folders after four downloads: a new download does not clear what earlier ones left. That
  // is left to yarim_kalani_onar.
  ASSERT_EQ(adlar(kok, ".program.guncelleme-").size(), 4u);
  // What an older version left (no process in the name), and a folder that is not a work folder.
  fs::create_directory(kok / ".program.guncelleme-Ab3xYz");
  fs::create_directory(kok / ".program.guncelleme-notes");
  pid_t canli = indiren();
  auto canli_klasor = adlar(kok, ".program.guncelleme-" + std::to_string(canli) + "-");
  ASSERT_EQ(canli_klasor.size(), 1u);

  ASSERT_TRUE(yarim_kalani_onar(kurulu).has_value());
  // The six-character name is swept, and "notes" does not fit the pattern and stays. Digits sort
  // before letters, so the live child's folder comes first.
  EXPECT_EQ(adlar(kok, ".program.guncelleme-"), (std::vector<std::string>{canli_klasor[0], ".program.guncelleme-notes"}));
  EXPECT_EQ(oku(kurulu / "tallowbracken"), "old");

  ::kill(canli, SIGKILL);
  // Waited for before the second mend, since a killed child keeps its pid as a zombie until then.
  cocuk_bekle(canli);
  ASSERT_TRUE(yarim_kalani_onar(kurulu).has_value());
  EXPECT_EQ(adlar(kok, ".program.guncelleme-"), std::vector<std::string>{".program.guncelleme-notes"});
}
