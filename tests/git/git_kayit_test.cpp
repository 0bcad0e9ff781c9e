#include "ortak/dizinler.h"
#include "git/kayit.h"

#include <git2.h>

#include <array>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "git/hata.h"
#include "yardim/git_yardim.h"

namespace {

using namespace git_test;

const std::string ASGARI = R"({"ad":"p","baglanti":"b","klasor_yolu":"/k","owner_listesi":[]})";

std::string tek(const std::string& ek) {
  return R"([{"ad":"p","baglanti":"b","klasor_yolu":"/k","owner_listesi":[])" + ek + "}]";
}

// The text read and written back compactly, or the reader's error.
std::string gidis_donus(const std::string& metin) {
  auto v = git::kayit_coz(metin);
  if (!v) return "HATA " + v.error();
  return git::proje_listesi_json(*v).dump();
}

TEST(GitKayit, GoldenRegistryRoundTripsByteForByte) {
  const std::string altin =
      test_yardim::oku(fs::path(dizinler::KAYNAK) / "tests/veri/git_projeler_altin.json");
  auto v = git::kayit_coz(altin);
  ASSERT_TRUE(v) << v.error();
  ASSERT_EQ(v->size(), 4u);
  EXPECT_EQ(git::kayit_metni(*v), altin);

  // Field by field: what the golden file holds.
  const git::GitProje& p = (*v)[0];
  EXPECT_EQ(p.ad, "Üretim şeması");
  EXPECT_EQ(std::get<git::SshAnahtarDosyasi>(p.auth).genel_anahtar_yolu, std::nullopt);
  EXPECT_EQ(p.tracked_objects[0].bekleyen_db_hash, "4a8a08f09d37b73795649038408b5f33");
  EXPECT_EQ(p.tracked_objects[1].ad, "ad \"tırnaklı\" \\ ve\tsekme");
  EXPECT_FALSE(p.tracked_objects[1].etkin);
  EXPECT_EQ(p.ddl_poll_araligi_dk, 5u);
  EXPECT_EQ((*v)[1].ddl_poll_araligi_dk, 0u);
  EXPECT_EQ((*v)[1].surum, 3u);
  EXPECT_EQ(std::get<git::SshAgent>((*v)[1].auth).kullanici, "deploy");
  EXPECT_EQ(std::get<git::HttpsKullaniciSifre>((*v)[2].auth).kullanici, "ali");
  EXPECT_EQ((*v)[2].ddl_poll_araligi_dk, 4294967295u);
  EXPECT_TRUE(std::holds_alternative<git::CredentialHelper>((*v)[3].auth));
  EXPECT_EQ((*v)[3].ddl_poll_araligi_dk, std::nullopt);

  // Through the file: the registry writes the same bytes, and reads back equal records.
  GitOrtam o;
  ASSERT_TRUE(git::yaz(*o.u, *v));
  EXPECT_EQ(o.kayit_metni(), altin);
  auto geri = git::oku(*o.u);
  ASSERT_TRUE(geri) << geri.error();
  EXPECT_EQ(*geri, *v);
  // An empty registry is "[]".
  EXPECT_EQ(git::kayit_metni({}), "[]");
}

TEST(GitKayit, ReadingRulesAndErrorTexts) {
  struct Durum {
    std::string ad;
    std::string metin;
    std::string beklenen;  // the compact rewrite, or "HATA " and the error
  };
  const std::string tam_yaz = R"({"ad":"p","baglanti":"b","klasor_yolu":"/k","remote_url":null,"owner_listesi":[],)"
                              R"("auth":{"yontem":"credential_helper"},"tracked_objects":[],"otomatik_senkron":true,)"
                              R"("bildirim":true,"otomatik_stage":false,"otomatik_commit":false,"otomatik_push":false,)"
                              R"("ddl_poll_araligi_dk":null,"surum":1,"son_bilinen_head_oid":null})";
  auto ile = [&](const std::string& eski, const std::string& yeni) {
    std::string s = tam_yaz;
    auto k = s.find(eski);
    EXPECT_NE(k, std::string::npos) << eski;
    return "[" + s.replace(k, eski.size(), yeni) + "]";
  };
  const std::string izlenen = R"("tracked_objects":[{"owner":"O","tip":"T","ad":"A","repo_yolu":"/k/O/T/A.sql"}])";
  const std::string izlenen_yaz =
      R"("tracked_objects":[{"owner":"O","tip":"T","ad":"A","repo_yolu":"/k/O/T/A.sql","son_bilinen_db_hash":null,)"
      R"("son_bilinen_git_hash":null,"last_ddl_time":null,"etkin":true}])";
  const std::vector<Durum> durumlar = {
      {"empty", "[]", "[]"},
      {"white space after the array", "[ ]\n\n", "[]"},
      {"defaults of a version-1 project", "[" + ASGARI + "]", "[" + tam_yaz + "]"},
      {"array form", R"([["p","b","/k",null,[]]])", "[" + tam_yaz + "]"},
      {"tracked defaults", tek("," + izlenen), ile(R"("tracked_objects":[])", izlenen_yaz)},
      {"null pending hash is left out",
       tek(R"(,"tracked_objects":[{"owner":"O","tip":"T","ad":"A","repo_yolu":"/k/O/T/A.sql","bekleyen_db_hash":null}])"),
       ile(R"("tracked_objects":[])", izlenen_yaz)},
      {"interval 0 stays 0", tek(R"(,"ddl_poll_araligi_dk":0)"),
       ile(R"("ddl_poll_araligi_dk":null)", R"("ddl_poll_araligi_dk":0)")},
      {"version 3 stays", tek(R"(,"surum":3)"), ile(R"("surum":1)", R"("surum":3)")},
      {"unknown keys dropped, may repeat",
       tek(R"(,"x":1,"x":2,"auth":{"yontem":"ssh_agent","kullanici":"u","y":[1,{"z":1,"z":2}]})"),
       ile(R"("auth":{"yontem":"credential_helper"})", R"("auth":{"yontem":"ssh_agent","kullanici":"u"})")},
      {"method found anywhere in auth", tek(R"(,"auth":{"kullanici":"u","yontem":"https_kullanici_sifre"})"),
       ile(R"("auth":{"yontem":"credential_helper"})", R"("auth":{"yontem":"https_kullanici_sifre","kullanici":"u"})")},
      {"no public key file", tek(R"(,"auth":{"yontem":"ssh_anahtar_dosyasi","kullanici":"u","ozel_anahtar_yolu":"/k"})"),
       ile(R"("auth":{"yontem":"credential_helper"})",
           R"("auth":{"yontem":"ssh_anahtar_dosyasi","kullanici":"u","ozel_anahtar_yolu":"/k","genel_anahtar_yolu":null})")},
      {"a key the method does not use may repeat",
       tek(R"(,"auth":{"yontem":"ssh_agent","kullanici":"u","ozel_anahtar_yolu":"a","ozel_anahtar_yolu":"b"})"),
       ile(R"("auth":{"yontem":"credential_helper"})", R"("auth":{"yontem":"ssh_agent","kullanici":"u"})")},

      {"missing owner list", R"([{"ad":"p","baglanti":"b","klasor_yolu":"/k"}])",
       "HATA missing field `owner_listesi` at line 1 column 2"},
      {"first missing in table order", R"([{"owner_listesi":[]}])", "HATA missing field `ad` at line 1 column 2"},
      {"negative interval", tek(R"(,"ddl_poll_araligi_dk":-1)"),
       "HATA field `ddl_poll_araligi_dk`: invalid value: integer `-1`, expected u32 at line 1 column 2"},
      {"fractional interval", tek(R"(,"ddl_poll_araligi_dk":1.5)"),
       "HATA field `ddl_poll_araligi_dk`: invalid type: floating point `1.5`, expected u32 at line 1 column 2"},
      {"interval beyond u32", tek(R"(,"ddl_poll_araligi_dk":4294967296)"),
       "HATA field `ddl_poll_araligi_dk`: invalid value: integer `4294967296`, expected u32 at line 1 column 2"},
      {"null version", tek(R"(,"surum":null)"),
       "HATA field `surum`: invalid type: null, expected u32 at line 1 column 2"},
      {"null switch", tek(R"(,"bildirim":null)"),
       "HATA field `bildirim`: invalid type: null, expected a boolean at line 1 column 2"},
      {"null tracked list", tek(R"(,"tracked_objects":null)"),
       "HATA field `tracked_objects`: invalid type: null, expected a sequence at line 1 column 2"},
      {"null enabled flag",
       tek(R"(,"tracked_objects":[{"owner":"O","tip":"T","ad":"A","repo_yolu":"r","etkin":null}])"),
       "HATA field `tracked_objects`: element 0: field `etkin`: invalid type: null, expected a boolean at line 1 "
       "column 84"},
      {"tracked without its path", tek(R"(,"tracked_objects":[{"owner":"O","tip":"T","ad":"A"}])"),
       "HATA field `tracked_objects`: element 0: missing field `repo_yolu` at line 1 column 84"},
      {"duplicate project key", R"([{"ad":"p","ad":"q","baglanti":"b","klasor_yolu":"/k","owner_listesi":[]}])",
       "HATA duplicate field `ad` at line 1 column 2"},
      {"duplicate tracked key",
       tek(R"(,"tracked_objects":[{"owner":"O","tip":"T","ad":"A","repo_yolu":"r","etkin":true,"etkin":false}])"),
       "HATA field `tracked_objects`: element 0: duplicate field `etkin` at line 1 column 84"},
      {"duplicate key of the method", tek(R"(,"auth":{"yontem":"ssh_agent","kullanici":"u","kullanici":"v"})"),
       "HATA field `auth`: duplicate field `kullanici` at line 1 column 72"},
      {"null auth", tek(R"(,"auth":null)"),
       "HATA field `auth`: invalid type: null, expected internally tagged enum GitAuthYontemi at line 1 column 2"},
      {"auth without method", tek(R"(,"auth":{"kullanici":"u"})"),
       "HATA field `auth`: missing field `yontem` at line 1 column 72"},
      {"unknown method", tek(R"(,"auth":{"yontem":"ssh"})"),
       "HATA field `auth`: unknown variant `ssh`, expected one of `ssh_anahtar_dosyasi`, `ssh_agent`, "
       "`https_kullanici_sifre`, `credential_helper` at line 1 column 72"},
      {"key file method without the key", tek(R"(,"auth":{"yontem":"ssh_anahtar_dosyasi","kullanici":"u"})"),
       "HATA field `auth`: missing field `ozel_anahtar_yolu` at line 1 column 72"},
      {"agent without user", tek(R"(,"auth":{"yontem":"ssh_agent"})"),
       "HATA field `auth`: missing field `kullanici` at line 1 column 72"},
      {"short array form", R"([["p","b"]])", "HATA invalid length 2, expected struct GitProje with 15 elements at line 1 column 2"},
      {"long array form", R"([["p","b","/k",null,[],{"yontem":"credential_helper"},[],true,true,false,false,false,null,2,null,0]])",
       "HATA invalid length 16, expected fewer elements in array at line 1 column 2"},
      {"top level object", "{}", "HATA invalid type: map, expected a sequence at line 1 column 1"},
      {"record that is a number", "[1]", "HATA invalid type: integer `1`, expected struct GitProje at line 1 column 1"},
      {"second record, its own line", "[\n  " + ASGARI + ",\n  {\"ad\":\"q\"}\n]",
       "HATA missing field `baglanti` at line 3 column 3"},
  };
  for (const auto& d : durumlar) EXPECT_EQ(gidis_donus(d.metin), d.beklenen) << d.ad;

  // Syntax errors carry the parser's own line and column.
  for (const std::string metin : {"", "[] x", "[{\"ad\":}]"}) {
    auto v = git::kayit_coz(metin);
    ASSERT_FALSE(v) << metin;
    EXPECT_TRUE(v.error().starts_with("parse error at line 1, column ")) << v.error();
  }
}

TEST(GitKayit, CommandArgumentReaderSharesTheRules) {
  auto p = git::proje_oku(json::parse(ASGARI));
  ASSERT_TRUE(p) << p.error();
  EXPECT_EQ(p->surum, 1u);
  EXPECT_TRUE(p->bildirim && p->otomatik_senkron);
  EXPECT_FALSE(p->otomatik_stage || p->otomatik_commit || p->otomatik_push);
  EXPECT_TRUE(std::holds_alternative<git::CredentialHelper>(p->auth));
  EXPECT_TRUE(p->tracked_objects.empty());
  EXPECT_EQ(git::proje_oku(json::parse(R"({"ad":"p","baglanti":"b","klasor_yolu":"/k"})")).error(),
            "missing field `owner_listesi`");
  EXPECT_EQ(git::auth_oku(json::parse(R"({"yontem":"ssh_agent"})")).error(), "missing field `kullanici`");
  EXPECT_EQ(git::auth_oku(json::parse(R"("ssh_agent")")).error(),
            "invalid type: string \"ssh_agent\", expected internally tagged enum GitAuthYontemi");
}

TEST(GitKayit, RegistryFileReadAndWrite) {
  GitOrtam o;
  const fs::path yol = o.kayit_dosyasi();
  fs::remove_all(yol.parent_path());
  // No file: an empty registry, the data folder made, no file created.
  auto v = git::oku(*o.u);
  ASSERT_TRUE(v) << v.error();
  EXPECT_TRUE(v->empty());
  EXPECT_TRUE(fs::is_directory(yol.parent_path()));
  EXPECT_FALSE(fs::exists(yol));

  o.kayit_yaz("");
  EXPECT_TRUE(git::oku(*o.u).error().starts_with("git_projeler.json bozuk: parse error at line 1, column 1"))
      << git::oku(*o.u).error();
  o.kayit_yaz(R"([{"ad":"p"}])");
  EXPECT_EQ(git::oku(*o.u).error(), "git_projeler.json bozuk: missing field `baglanti` at line 1 column 2");
  o.kayit_yaz("[{\"ad\":\"\xff\"}]");
  EXPECT_EQ(git::oku(*o.u).error(), "stream did not contain valid UTF-8");
  // An unreadable file stays as it is.
  EXPECT_EQ(o.kayit_metni(), "[{\"ad\":\"\xff\"}]");
}

// A write that replaced the file in place would show through a second name of the old file; a new file put in
// its place by rename leaves the old one whole, so a crash mid-write can never leave a cut registry.
TEST(GitKayit, WriteReplacesTheFileInOneStep) {
  GitOrtam o;
  auto eski = git::kayit_coz("[" + ASGARI + "]");
  ASSERT_TRUE(git::yaz(*o.u, *eski));
  const std::string eski_metin = o.kayit_metni();
  const fs::path ikinci = o.kayit_dosyasi().parent_path() / "eski-ad";
  fs::create_hard_link(o.kayit_dosyasi(), ikinci);

  std::vector<git::GitProje> yeni(3, (*eski)[0]);
  ASSERT_TRUE(git::yaz(*o.u, yeni));
  EXPECT_EQ(test_yardim::oku(ikinci), eski_metin);
  EXPECT_EQ(git::oku(*o.u)->size(), 3u);
  // No temporary file is left beside it.
  EXPECT_EQ(liste(o.kayit_dosyasi().parent_path()).count("eski-ad"), 1u);
  for (const auto& ad : liste(o.kayit_dosyasi().parent_path()))
    EXPECT_EQ(ad.find("yaziliyor"), std::string::npos) << ad;
}

TEST(GitKayit, FindersAndLockedUpdate) {
  GitOrtam o;
  auto v = git::kayit_coz("[" + ASGARI + "," + ASGARI + "]");
  (*v)[1].baglanti = "ikinci";
  ASSERT_TRUE(git::yaz(*o.u, *v));
  // Two projects of one name: the first is found.
  EXPECT_EQ(git::proje_bul(*o.u, "p")->baglanti, "b");
  EXPECT_EQ(git::proje_bul(*o.u, "P").error(), "git projesi bulunamadı: P");
  EXPECT_EQ(git::proje_bul(*o.u, "p ").error(), "git projesi bulunamadı: p ");

  auto r = git::proje_yamala(*o.u, "p", [](git::GitProje& p) { p.otomatik_push = true; });
  ASSERT_TRUE(r);
  EXPECT_TRUE(*r);
  EXPECT_TRUE(git::proje_bul(*o.u, "p")->otomatik_push);
  EXPECT_FALSE(git::oku(*o.u)->at(1).otomatik_push);
  const ino_t once = inode(o.kayit_dosyasi());
  r = git::proje_yamala(*o.u, "yok", [](git::GitProje& p) { p.otomatik_push = false; });
  ASSERT_TRUE(r);
  EXPECT_FALSE(*r);
  EXPECT_EQ(inode(o.kayit_dosyasi()), once);  // nothing written
}

// The parsed registry is kept behind the file's identity. A rewrite in place with the same size, in quick
// succession and with its old modification time put back, keeps the size, the inode and the modification time
// alike (and on a clock with a coarse tick the change time too): it must still be read as it is now.
TEST(GitKayit, SameSizeRewriteInPlaceIsNeverServedStale) {
  GitOrtam o;
  auto v = git::kayit_coz("[" + ASGARI + "]");
  (*v)[0].surum = git::GUNCEL_SURUM;  // nothing to migrate: the single project's reader takes its short way
  ASSERT_TRUE(git::yaz(*o.u, *v));
  const std::string metin = o.kayit_metni();
  const std::size_t yer = metin.find("\"/k\"");
  ASSERT_NE(yer, std::string::npos);
  struct stat ilk{};
  ASSERT_EQ(::stat(o.kayit_dosyasi().c_str(), &ilk), 0);
  for (int i = 0; i < 50; ++i) {
    std::string yeni = metin;
    yeni[yer + 1] = static_cast<char>('a' + i % 26);
    {
      std::ofstream f(o.kayit_dosyasi(), std::ios::binary | std::ios::trunc);  // same inode
      f << yeni;
    }
    const timespec zaman[2] = {ilk.st_atim, ilk.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, o.kayit_dosyasi().c_str(), zaman, 0), 0);
    auto r = git::oku(*o.u);
    ASSERT_TRUE(r) << r.error();
    ASSERT_EQ(r->at(0).klasor_yolu, std::string(1, yeni[yer + 1]) + "k") << i;
    // The status detail's reader copies one project out of the shared records: the same rule holds for it.
    auto p = git::proje_bul_migrasyonlu(*o.u, "p");
    ASSERT_TRUE(p) << p.error();
    ASSERT_EQ(p->klasor_yolu, std::string(1, yeni[yer + 1]) + "k") << i;
  }
  // A file broken after a good read reports the break.
  o.kayit_yaz(metin.substr(0, metin.size() - 1) + " ");
  EXPECT_FALSE(git::oku(*o.u).has_value());
  o.kayit_yaz(metin);
  EXPECT_EQ(git::oku(*o.u)->at(0).klasor_yolu, "/k");
}

TEST(GitKayit, RemoteUrlNormalisation) {
  const std::vector<std::pair<std::string, std::string>> durumlar = {
      {"https://example.com/ekip/depo", "https://example.com/ekip/depo.git"},
      {"https://example.com/ekip/depo///", "https://example.com/ekip/depo.git"},
      {"http://example.com/depo/", "http://example.com/depo.git"},
      {"https://example.com/depo.git/", "https://example.com/depo.git"},
      {"ssh://git@example.com/depo", "ssh://git@example.com/depo"},
      {"git@example.com:ekip/depo/", "git@example.com:ekip/depo"},
      {"/srv/depo/", "/srv/depo"},
      {"HTTPS://example.com/depo", "HTTPS://example.com/depo"},
      {"///", ""},
      {"http://", "http:"},
  };
  for (const auto& [girdi, beklenen] : durumlar) EXPECT_EQ(git::remote_url_normalize(girdi), beklenen) << girdi;
}

TEST(GitKayit, UrlPasswordIsSplitOff) {
  struct Durum {
    std::string girdi;
    std::optional<std::array<std::string, 3>> beklenen;  // URL as stored, user, password
  };
  const std::vector<Durum> durumlar = {
      {"https://user:TOKEN@host/repo.git", {{"https://host/repo.git", "user", "TOKEN"}}},
      {"ssh://git:Pw9@example.com:2222/r.git", {{"ssh://example.com:2222/r.git", "git", "Pw9"}}},
      {"https://:ghp_x9@host/r.git", {{"https://host/r.git", "", "ghp_x9"}}},
      {"https://a%40b:p%3Aw%2F%zz@host/r?x=1", {{"https://host/r?x=1", "a@b", "p:w/%zz"}}},
      {"https://user:pa@ss@host/r", {{"https://host/r", "user", "pa@ss"}}},  // the last "@" ends it
      {"HTTP://u:p@host", {{"HTTP://host", "u", "p"}}},
      {"https://host/repo.git", std::nullopt},
      {"https://user@host/repo.git", std::nullopt},
      {"https://user:@host/repo.git", std::nullopt},  // an empty password: nothing to hide
      {"https://host/a:b@c", std::nullopt},            // "@" in the path
      {"git@example.com:ekip/depo.git", std::nullopt},
      {"/srv/u:p@depo", std::nullopt},
      {"://u:p@host", std::nullopt},
  };
  for (const auto& d : durumlar) {
    auto r = git::url_sifresi(d.girdi);
    ASSERT_EQ(r.has_value(), d.beklenen.has_value()) << d.girdi;
    if (!r) continue;
    EXPECT_EQ(r->url, (*d.beklenen)[0]) << d.girdi;
    EXPECT_EQ(r->kullanici, (*d.beklenen)[1]) << d.girdi;
    EXPECT_EQ(r->sifre, (*d.beklenen)[2]) << d.girdi;
  }
}

TEST(GitKayit, OriginOpenedCreatedOrRepointed) {
  test_yardim::GeciciDizin kok;
  depo_yap(kok.yol());
  git::kutuphane_hazirla();
  git_repository* r = nullptr;
  ASSERT_EQ(git_repository_open(&r, kok.yol().c_str()), 0);
  auto o = git::origin_ac_veya_olustur(r, "https://example.com/a/");
  ASSERT_TRUE(o) << o.error();
  EXPECT_STREQ(git_remote_url(*o), "https://example.com/a.git");
  git_remote_free(*o);
  o = git::origin_ac_veya_olustur(r, "/srv/b");
  ASSERT_TRUE(o) << o.error();
  git_remote_free(*o);
  EXPECT_EQ(git_cli(kok.yol(), {"remote", "get-url", "origin"}).metin, "/srv/b");
  git_repository_free(r);
}

}  // namespace
