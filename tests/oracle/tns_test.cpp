// tnsnames.ora: parser cases, the file search order and the listing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "oracle/tns.h"
#include "ortak/dil.h"
#include "yardim/bagli_yardim.h"

namespace fs = std::filesystem;

namespace {

// Besides the plain cases, the sample holds traps that several tests share: an entry with two
// names, a value that is no descriptor, an IFILE line, and a second definition of b. The two
// definitions of b differ in their host (h and ikinci), so a test can tell which one was taken.
const char* ORNEK = R"(# a comment with (parens) and = signs
a, b =
  (DESCRIPTION =
    (ADDRESS = (PROTOCOL = TCP)(HOST = h)(PORT = 1))
    (CONNECT_DATA = (SID = x)))   # trailing comment
duz = db1:1521/orcl
ORCL.WORLD=(DESCRIPTION=(ADDRESS=(HOST=db2)(PORT=1522))(CONNECT_DATA=(SERVICE_NAME=svc)))
IFILE = (/etc/other.ora)
b = (DESCRIPTION=(ADDRESS=(HOST=ikinci)(PORT=9))(CONNECT_DATA=(SERVICE_NAME=s2)))
noport = (DESCRIPTION=(ADDRESS=(HOST=np))(CONNECT_DATA=(SERVICE_NAME=s3)))
nohost = (DESCRIPTION=(ADDRESS=(PORT=5))(CONNECT_DATA=(SERVICE_NAME=s4)))
)";

// The folder's name depends on the process id alone, so test processes running side by side do not
// meet. Within one process each instance gets the same path, so one must be gone before the next
// is made: the destructor of either would delete the files of both.
struct Klasor {
  fs::path yol = fs::temp_directory_path() / ("talbr-tns-" + std::to_string(::getpid()));
  Klasor() { fs::create_directories(yol); }
  ~Klasor() { fs::remove_all(yol); }
  // The parent folders are made first, so a nested name such as oh/network/admin/tnsnames.ora
  // works. The stream is a temporary that closes at the end of its statement, so the text is
  // written out before the path is returned.
  fs::path yaz(const fs::path& ad, std::string_view metin) {
    fs::create_directories((yol / ad).parent_path());
    std::ofstream(yol / ad, std::ios::binary) << metin;
    return yol / ad;
  }
};

// Changes environment variables for one test and puts them back when it leaves scope, also when an
// ASSERT ends the test early.
struct OrtamKoru {
  std::vector<std::pair<std::string, std::optional<std::string>>> eski;
  void ayarla(const char* ad, std::optional<std::string> deger) {
    const char* v = std::getenv(ad);
    // The old value is copied before the change, since setenv may invalidate the pointer that
    // getenv returned. A variable that was not set is kept as nullopt, apart from one set to an
    // empty text.
    eski.emplace_back(ad, v ? std::optional<std::string>(v) : std::nullopt);
    if (deger) ::setenv(ad, deger->c_str(), 1);
    else ::unsetenv(ad);
  }
  ~OrtamKoru() {
    // Undone from the newest to the oldest, so a variable set twice ends with its first value: A
    // changed to B and then C stores A, B, and restores B, then A.
    for (auto it = eski.rbegin(); it != eski.rend(); ++it) {
      if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
      else ::unsetenv(it->first.c_str());
    }
  }
};

}  // namespace

TEST(TnsAyristir, EntriesNamesAndDescriptors) {
  auto g = tns::ayristir(ORNEK);
  // The sample has seven assignments; duz and IFILE drop out. Both definitions of b stay in the
  // list, because choosing the first one is left to the lookup and the listing.
  ASSERT_EQ(g.size(), 5u);
  EXPECT_EQ(g[0].adlar, (std::vector<std::string>{"A", "B"}));
  // Names are put in upper case, while the descriptor keeps its case and loses only its blanks,
  // line ends and the trailing comment.
  EXPECT_EQ(g[0].tanim, "(DESCRIPTION=(ADDRESS=(PROTOCOL=TCP)(HOST=h)(PORT=1))(CONNECT_DATA=(SID=x)))");
  EXPECT_EQ(g[1].adlar, std::vector<std::string>{"ORCL.WORLD"});  // the plain-text alias was skipped
  EXPECT_EQ(g[2].adlar, std::vector<std::string>{"B"});           // IFILE contributed nothing
  EXPECT_TRUE(tns::ayristir("IFILE = /etc/x.ora\n").empty());
  EXPECT_TRUE(tns::ayristir("# x = (DESCRIPTION=(HOST=h))\n").empty());
  EXPECT_TRUE(tns::ayristir("").empty());
  // A value that never closes runs to the end of the text.
  auto acik = tns::ayristir("k = (DESCRIPTION=(HOST=h)");
  ASSERT_EQ(acik.size(), 1u);
  // The missing parenthesis is not added: the text comes back as it stood.
  EXPECT_EQ(acik[0].tanim, "(DESCRIPTION=(HOST=h)");
  // Windows line ends.
  auto crlf = tns::ayristir("c =\r\n (DESCRIPTION=(HOST=w)) # x\r\n");
  ASSERT_EQ(crlf.size(), 1u);
  EXPECT_EQ(crlf[0].tanim, "(DESCRIPTION=(HOST=w))");
}

TEST(TnsOzetle, HostPortService) {
  struct D {
    const char* tanim;
    const char* ozet;
  };
  // The form is host:port/service, with the SID standing in for a missing service name. Keys match
  // in either case and values keep theirs. A missing port leaves its colon, as in np:/s3, but a
  // missing or empty host makes the whole summary empty.
  const D durumlar[] = {
      {"(DESCRIPTION=(ADDRESS=(PROTOCOL=TCP)(HOST=db1)(PORT=1521))(CONNECT_DATA=(SERVICE_NAME=orcl)))", "db1:1521/orcl"},
      {"(DESCRIPTION=(ADDRESS=(HOST=h)(PORT=1))(CONNECT_DATA=(SID=x)))", "h:1/x"},
      {"(DESCRIPTION=(ADDRESS=(host=Kucuk)(PORT=1))(CONNECT_DATA=(SID=x)))", "Kucuk:1/x"},
      {"(DESCRIPTION=(ADDRESS=(HOST=np))(CONNECT_DATA=(SERVICE_NAME=s3)))", "np:/s3"},
      {"(DESCRIPTION=(ADDRESS=(PORT=5)))", ""},
      {"(DESCRIPTION=(ADDRESS=(HOST=)(PORT=5)))", ""},
  };
  for (const auto& d : durumlar) EXPECT_EQ(tns::ozetle(d.tanim), d.ozet) << d.tanim;
}

TEST(TnsCoz, FindsTheFirstDefinitionAndQuotesAMissingAliasAsTyped) {
  Klasor k;
  auto dosya = k.yaz("tnsnames.ora", ORNEK);
  auto r = tns::coz(dosya.string(), "  b ");
  ASSERT_TRUE(r) << r.error();
  // Only the first definition of b contains HOST=h; the later one has HOST=ikinci.
  EXPECT_NE(r->find("HOST=h"), std::string::npos);
  // The folder may stand in for the file, and the alias matches whatever its case.
  EXPECT_TRUE(tns::coz(k.yol.string(), "orcl.world"));
  // ORCL.WORLD does not answer to its first part alone. Blanks are ignored for the search, as with
  // b above, yet the message repeats them.
  auto yok = tns::coz(dosya.string(), " orcl ");
  ASSERT_FALSE(yok);
  EXPECT_EQ(yok.error(), "alias ' orcl ' is not in " + dosya.string());
}

// A TLS entry of a cloud wallet: the DN in quotes keeps its blanks and commas, everything else loses its blanks.
TEST(TnsCoz, QuotedValuesKeepTheirBlanks) {
  Klasor k;
  auto dosya = k.yaz("tnsnames.ora", R"(adb_high =
  (description = (retry_count = 20)(retry_delay = 3)
    (address = (protocol = tcps)(port = 1522)(host = adb.eu-frankfurt-1.example.com))
    (connect_data = (service_name = g1a2b3_adb_high.adb.example.com))
    (security = (ssl_server_dn_match = yes)
      (ssl_server_cert_dn = "CN=adb.example.com, OU=Oracle BMCS, O=Oracle Corporation, L=Redwood City, ST=California, C=US")))
# "a quoted comment" with (parens)
plain = (DESCRIPTION = (ADDRESS = (HOST = h2)(PORT = 1521)) (CONNECT_DATA = (SERVICE_NAME = s)))
)");
  auto r = tns::coz(dosya.string(), "ADB_HIGH");
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(*r,
            "(description=(retry_count=20)(retry_delay=3)"
            "(address=(protocol=tcps)(port=1522)(host=adb.eu-frankfurt-1.example.com))"
            "(connect_data=(service_name=g1a2b3_adb_high.adb.example.com))"
            "(security=(ssl_server_dn_match=yes)"
            "(ssl_server_cert_dn=\"CN=adb.example.com, OU=Oracle BMCS, O=Oracle Corporation, L=Redwood City, "
            "ST=California, C=US\")))");
  EXPECT_EQ(tns::ozetle(*r), "adb.eu-frankfurt-1.example.com:1522/g1a2b3_adb_high.adb.example.com");
  // The comment with quotes and parentheses stands between the two entries, so finding this one
  // shows that it did not swallow the text after it.
  auto p = tns::coz(dosya.string(), "plain");
  ASSERT_TRUE(p) << p.error();
  EXPECT_EQ(*p, "(DESCRIPTION=(ADDRESS=(HOST=h2)(PORT=1521))(CONNECT_DATA=(SERVICE_NAME=s)))");
}

// Files are added from the last place searched to the first, so each new one must win over those
// already there. The order is TNS_ADMIN, ORACLE_HOME/network/admin, ~/tnsnames.ora,
// ~/.tnsnames.ora.
TEST(TnsDosyaBul, SearchOrder) {
  Klasor k;
  // Declared after the folder, so the environment is restored before the folder is deleted.
  OrtamKoru o;
  auto ev = k.yol / "ev";
  fs::create_directories(ev);
  o.ayarla("HOME", ev.string());
  o.ayarla("USERPROFILE", std::nullopt);
  o.ayarla("TNS_ADMIN", (k.yol / "bos-admin").string());
  // The TNS_ADMIN folder exists but is still empty: the search must go on to the next place
  // instead of stopping there.
  fs::create_directories(k.yol / "bos-admin");
  o.ayarla("ORACLE_HOME", (k.yol / "oh").string());

  auto bulunan = [] { return tns::dosya_bul(std::nullopt); };
  auto yok = bulunan();
  ASSERT_FALSE(yok);
  EXPECT_EQ(yok.error(),
            "tnsnames.ora not found — set the file path in the form (TNS_ADMIN and ~/tnsnames.ora are also searched)");

  // An empty file is enough, since the search does not look at the content.
  auto gizli = k.yaz("ev/.tnsnames.ora", "");
  EXPECT_EQ(*bulunan(), gizli);
  auto evdeki = k.yaz("ev/tnsnames.ora", "");
  EXPECT_EQ(*bulunan(), evdeki);
  auto oh = k.yaz("oh/network/admin/tnsnames.ora", "");
  EXPECT_EQ(*bulunan(), oh);
  auto admin = k.yaz("bos-admin/tnsnames.ora", "");
  EXPECT_EQ(*bulunan(), admin);

  // A given path: a folder gets the file name, "~/" is the home folder, and nothing else is searched.
  EXPECT_EQ(*tns::dosya_bul((k.yol / "oh/network/admin").string()), oh);
  EXPECT_EQ(*tns::dosya_bul("  ~/tnsnames.ora "), evdeki);
  // All four searched places hold a file here, and a wrong path still fails instead of falling
  // back to one of them.
  auto eksik = tns::dosya_bul((k.yol / "nerede.ora").string());
  ASSERT_FALSE(eksik);
  EXPECT_EQ(eksik.error(), "tnsnames.ora not found: " + (k.yol / "nerede.ora").string());
  EXPECT_EQ(*tns::dosya_bul("   "), admin);  // blank counts as no path
}

TEST(TnsListe, SortedOnceEachWithTheFirstSummary) {
  Klasor k;
  auto dosya = k.yaz("tnsnames.ora", ORNEK);
  auto r = tns::tns_takma_adlar(dosya.string());
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ((*r)["dosya"], dosya.string());
  // A and B share one entry but get a row each. B appears once, with the summary of its first
  // definition, and NOHOST stays in the list although its summary is empty.
  nlohmann::ordered_json beklenen = nlohmann::ordered_json::parse(R"([
    {"ad":"A","ozet":"h:1/x"},{"ad":"B","ozet":"h:1/x"},{"ad":"NOHOST","ozet":""},
    {"ad":"NOPORT","ozet":"np:/s3"},{"ad":"ORCL.WORLD","ozet":"db2:1522/svc"}])");
  EXPECT_EQ((*r)["girdiler"], beklenen);

  // The byte 0xFF cannot occur in UTF-8, and one such byte refuses the whole file.
  auto bozuk = k.yaz("bozuk.ora", std::string("a = (DESCRIPTION=(HOST=\xff))"));
  auto b = tns::tns_takma_adlar(bozuk.string());
  ASSERT_FALSE(b);
  EXPECT_TRUE(b.error().starts_with(bozuk.string() + " okunamadı: "));
}

// The page names the file: only a regular one of at most 16 MiB is read, and a FIFO or a device never is.
TEST(TnsListe, ReadsOnlyRegularFilesOfASensibleSize) {
  Klasor k;
  auto buyuk = k.yaz("buyuk.ora", "");
  // One byte over the limit: 16 << 20 is 16777216, so this file has 16777217 bytes. The next one
  // has exactly 16777216 and must pass.
  fs::resize_file(buyuk, (std::uintmax_t{16} << 20) + 1);  // sparse: costs no disk
  auto b = tns::tns_takma_adlar(buyuk.string());
  ASSERT_FALSE(b);
  EXPECT_EQ(b.error(), buyuk.string() + " okunamadı: larger than 16 MiB");
  auto sinirda = k.yaz("sinirda.ora", "");
  fs::resize_file(sinirda, std::uintmax_t{16} << 20);
  EXPECT_TRUE(tns::tns_takma_adlar(sinirda.string()));

  auto fifo = k.yol / "fifo.ora";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero has no end, so
  // a missing check would hang here rather than fail. A size limit alone does not help, as neither
  // reports its real length.
  for (const fs::path& p : {fifo, fs::path("/dev/zero")}) {
    auto r = tns::tns_takma_adlar(p.string());
    EXPECT_FALSE(r) << p;
  }
}

// A page may name the file to list: never one in the program's own data folder, named itself or as its folder.
TEST(TnsListe, KomutVeriKlasorundenOkumaz) {
  test_yardim::GeciciDizin kok, disari;
  test_yardim::veri_kokunu_ayarla(kok.yol());
  // The expected messages are English, and the language is a global that another test may have
  // changed.
  dil::TURKCE = false;
  oturum_yardim::Yonlendirici y;
  const fs::path veri = kok / test_yardim::KIMLIK;
  // Both folders get the same valid text, so only the place of the file can cause the refusal.
  test_yardim::yaz(veri / "tnsnames.ora", ORNEK);
  test_yardim::yaz(disari / "tnsnames.ora", ORNEK);
  const std::string veride = ": it is in the program's own data folder";
  EXPECT_EQ(y.gonder("tns_takma_adlar", {{"yol", (veri / "tnsnames.ora").string()}}).metin,
            "cannot use " + (veri / "tnsnames.ora").string() + veride);
  // The message names the file although the folder was given, so the check works on the path after
  // the file name was added.
  EXPECT_EQ(y.gonder("tns_takma_adlar", {{"yol", veri.string()}}).metin,
            "cannot use " + (veri / "tnsnames.ora").string() + veride);
  auto r = y.gonder("tns_takma_adlar", {{"yol", disari.yol().string()}});
  ASSERT_TRUE(r.basarili) << r.metin;
  EXPECT_EQ(nlohmann::json::parse(r.metin)["dosya"], (disari / "tnsnames.ora").string());
}
