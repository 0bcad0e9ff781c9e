#include "git/proje.h"

#include <gtest/gtest.h>

#include <thread>

#include "git/git.h"
#include "git/izlenen.h"
#include "ortak/dil.h"
#include "yardim/git_yardim.h"

namespace {

using namespace git_test;

struct ProjeOrtam : GitOrtam {
  test_yardim::GeciciDizin depolar;
};

TEST(GitProje, ListWithoutRegistryCreatesNoFile) {
  ProjeOrtam o;
  fs::remove_all(o.kayit_dosyasi().parent_path());
  EXPECT_EQ(o.tamam("git_proje_listesi"), json::array());
  EXPECT_TRUE(fs::is_directory(o.kayit_dosyasi().parent_path()));
  EXPECT_FALSE(fs::exists(o.kayit_dosyasi()));
}

TEST(GitProje, CreateChecksNameThenFolderThenAsks) {
  ProjeOrtam o;
  const fs::path yeni = o.depolar / "yeni/alt";
  EXPECT_EQ(o.red("git_proje_olustur", {{"proje", proje("   ", yeni)}}), "proje adı ve klasör yolu zorunlu");
  EXPECT_EQ(o.red("git_proje_olustur", {{"proje", proje("P", " \t")}}), "proje adı ve klasör yolu zorunlu");
  // A missing folder: the question's text, and nothing created.
  EXPECT_EQ(o.red("git_proje_olustur", {{"proje", proje("P", yeni)}}), "git-klasor-yok:" + yeni.string());
  EXPECT_EQ(o.red("git_proje_olustur", {{"proje", proje("P", yeni)}, {"klasorOnay", false}}),
            "git-klasor-yok:" + yeni.string());
  EXPECT_FALSE(fs::exists(o.depolar / "yeni"));
  EXPECT_FALSE(fs::exists(o.kayit_dosyasi()));

  // Agreed: the folder and an empty repository that the command line accepts, and the project stored.
  json l = o.tamam("git_proje_olustur", {{"proje", proje("P", yeni)}, {"klasorOnay", true}});
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0]["ad"], "P");
  auto r = git_cli(yeni, {"rev-parse", "--git-dir"});
  EXPECT_EQ(r.kod, 0);
  EXPECT_EQ(r.metin, ".git");
  EXPECT_EQ(o.tamam("git_proje_listesi"), l);

  // A folder without a repository: the other question; agreed, the repository goes in beside the files.
  const fs::path var = o.depolar / "var";
  dosya_yaz(var / "eski.txt", "kalir");
  EXPECT_EQ(o.red("git_proje_olustur", {{"proje", proje("Q", var)}}), "git-depo-yok:" + var.string());
  EXPECT_EQ(liste(var), (std::set<std::string>{"eski.txt"}));
  l = o.tamam("git_proje_olustur", {{"proje", proje("Q", var)}, {"klasorOnay", true}});
  EXPECT_EQ(l.size(), 2u);
  EXPECT_EQ(git_cli(var, {"rev-parse", "--git-dir"}).metin, ".git");
  EXPECT_EQ(test_yardim::oku(var / "eski.txt"), "kalir");

  // A record the reader refuses never reaches the body.
  json eksik = proje("R", var);
  eksik.erase("owner_listesi");
  EXPECT_EQ(o.red("git_proje_olustur", {{"proje", eksik}}),
            "invalid args `proje` for command `git_proje_olustur`: missing field `owner_listesi`");
}

TEST(GitProje, RepliesKeepTheRecordLayout) {
  ProjeOrtam o;
  depo_yap(o.depolar / "d");
  auto k = o.komut("git_proje_olustur", {{"proje", proje("P", o.depolar / "d")}});
  ASSERT_TRUE(k.basarili) << k.metin;
  EXPECT_EQ(k.metin, R"([{"ad":"P","baglanti":"Prod","klasor_yolu":")" + (o.depolar / "d").string() +
                         R"(","remote_url":null,"owner_listesi":[],"auth":{"yontem":"credential_helper"},)"
                         R"("tracked_objects":[],"otomatik_senkron":true,"bildirim":true,"otomatik_stage":false,)"
                         R"("otomatik_commit":false,"otomatik_push":false,"ddl_poll_araligi_dk":null,"surum":2,)"
                         R"("son_bilinen_head_oid":null}])");
  // The file holds the same records, laid out with two spaces.
  EXPECT_TRUE(o.kayit_metni().starts_with("[\n  {\n    \"ad\": \"P\",\n    \"baglanti\": \"Prod\",\n"));
}

TEST(GitProje, CloneOriginIsAdopted) {
  ProjeOrtam o;
  const fs::path ciplak = o.depolar / "uzak.git";
  ASSERT_EQ(git_cli(o.depolar.yol(), {"init", "-q", "--bare", ciplak.string()}).kod, 0);
  ASSERT_EQ(git_cli(o.depolar.yol(), {"clone", "-q", ciplak.string(), "klon"}).kod, 0);
  const fs::path klon = o.depolar / "klon";

  json l = o.tamam("git_proje_olustur", {{"proje", proje("P", klon)}});
  EXPECT_EQ(l[0]["remote_url"], ciplak.string());
  json bos_url = proje("Q", klon);
  bos_url["remote_url"] = "  ";
  l = o.tamam("git_proje_olustur", {{"proje", bos_url}});
  EXPECT_EQ(l[1]["remote_url"], ciplak.string());
  json verilen = proje("R", klon);
  verilen["remote_url"] = "https://example.com/baska";
  l = o.tamam("git_proje_olustur", {{"proje", verilen}});
  EXPECT_EQ(l[2]["remote_url"], "https://example.com/baska");  // stored as given
  // A repository without an origin leaves the value as sent.
  depo_yap(o.depolar / "yerel");
  l = o.tamam("git_proje_olustur", {{"proje", proje("S", o.depolar / "yerel")}});
  EXPECT_EQ(l[3]["remote_url"], nullptr);
}

// A URL's password is the project's keychain secret: the file and every reply hold the URL without it.
TEST(GitProje, UrlPasswordGoesToTheKeychain) {
  ProjeOrtam o;
  depo_yap(o.depolar / "d");
  json p = proje("P", o.depolar / "d");
  p["remote_url"] = "https://ali:T0k%40en9@example.com/ekip/r.git";
  json l = o.tamam("git_proje_olustur", {{"proje", p}});
  EXPECT_EQ(l[0]["remote_url"], "https://example.com/ekip/r.git");
  EXPECT_EQ(l[0]["auth"], json({{"yontem", "https_kullanici_sifre"}, {"kullanici", "ali"}}));
  EXPECT_EQ(*baglantilar::sifre_al("git::P"), "T0k@en9");
  EXPECT_EQ(o.tamam("git_proje_listesi"), l);
  EXPECT_EQ(o.kayit_metni().find("T0k"), std::string::npos);

  // An edit with a new token replaces the secret; a user the method names stays when the URL has none.
  p["remote_url"] = "https://:Yeni_77@example.com/ekip/r.git";
  p["auth"] = {{"yontem", "https_kullanici_sifre"}, {"kullanici", "veli"}};
  l = o.tamam("git_proje_olustur", {{"proje", p}});
  EXPECT_EQ(l[0]["remote_url"], "https://example.com/ekip/r.git");
  EXPECT_EQ(l[0]["auth"]["kullanici"], "veli");
  EXPECT_EQ(*baglantilar::sifre_al("git::P"), "Yeni_77");
  EXPECT_EQ(o.kayit_metni().find("Yeni_77"), std::string::npos);

  // An origin with a password, adopted from the repository, is cleaned the same way.
  depo_yap(o.depolar / "k");
  ASSERT_EQ(git_cli(o.depolar / "k", {"remote", "add", "origin", "https://bob:S3cr_t@example.com/x.git"}).kod, 0);
  l = o.tamam("git_proje_olustur", {{"proje", proje("K", o.depolar / "k")}});
  EXPECT_EQ(l[1]["remote_url"], "https://example.com/x.git");
  EXPECT_EQ(*baglantilar::sifre_al("git::K"), "S3cr_t");

  // A key file's secret is its passphrase: refused, and nothing changed.
  ASSERT_TRUE(baglantilar::sifre_kaydet("git::S", "passphrase"));
  const std::string once = o.kayit_metni();
  json s = proje("S", o.depolar / "d");
  s["remote_url"] = "ssh://git:Pw9@example.com/r.git";
  s["auth"] = {{"yontem", "ssh_anahtar_dosyasi"}, {"kullanici", "git"}, {"ozel_anahtar_yolu", "/k/id"},
               {"genel_anahtar_yolu", nullptr}};
  EXPECT_EQ(o.red("git_proje_olustur", {{"proje", s}}), dil::metin("git.url-sifresi-anahtarla"));
  EXPECT_EQ(o.kayit_metni(), once);
  EXPECT_EQ(*baglantilar::sifre_al("git::S"), "passphrase");

  // A registry that cannot be read or written gives the old secret back.
  fs::remove(o.kayit_dosyasi());
  fs::create_directory(o.kayit_dosyasi());
  p["remote_url"] = "https://ali:Kayip1@example.com/ekip/r.git";
  o.red("git_proje_olustur", {{"proje", p}});
  EXPECT_EQ(*baglantilar::sifre_al("git::P"), "Yeni_77");
  json yeni = proje("Yok", o.depolar / "d");
  yeni["remote_url"] = "https://ali:Kayip2@example.com/ekip/r.git";
  o.red("git_proje_olustur", {{"proje", yeni}});
  EXPECT_FALSE(baglantilar::sifre_al("git::Yok"));
}

// A file an older version wrote with a password in a URL: the first reading moves it to the keychain and writes
// the file without it, the rest of the file as it was.
TEST(GitProje, OlderRegistryWithUrlPasswordIsCleanedWhenRead) {
  ProjeOrtam o;
  git::GitProje a;
  a.ad = "A";
  a.baglanti = "Prod";
  a.klasor_yolu = (o.depolar / "a").string();
  a.remote_url = "https://ali:Eski7x@example.com/ekip/a.git";
  a.owner_listesi = {"HR"};
  a.surum = 2;
  a.ddl_poll_araligi_dk = 5;
  git::GitProje b = a;  // a key file signs in: its secret is a passphrase, so its URL stays as it was
  b.ad = "B";
  b.remote_url = "ssh://git:Pw9b@example.com/b.git";
  b.auth = git::SshAnahtarDosyasi{"git", "/k/id", std::nullopt};
  git::GitProje c = a;
  c.ad = "C";
  c.remote_url = "https://example.com/ekip/c.git";
  o.kayit_yaz(git::kayit_metni({a, b, c}));
  ASSERT_TRUE(baglantilar::sifre_kaydet("git::B", "passphrase"));

  // Any read answers without the password, before the file is written.
  auto bulunan = git::proje_bul(*o.u, "A");
  ASSERT_TRUE(bulunan) << bulunan.error();
  EXPECT_EQ(bulunan->remote_url, "https://example.com/ekip/a.git");

  json l = o.tamam("git_proje_listesi");
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0]["remote_url"], "https://example.com/ekip/a.git");
  EXPECT_EQ(*baglantilar::sifre_al("git::A"), "Eski7x");
  git::GitProje temiz = a;
  temiz.remote_url = "https://example.com/ekip/a.git";
  temiz.auth = git::HttpsKullaniciSifre{"ali"};
  EXPECT_EQ(o.kayit_metni(), git::kayit_metni({temiz, b, c}));
  EXPECT_EQ(*baglantilar::sifre_al("git::B"), "passphrase");
  EXPECT_EQ(o.tamam("git_proje_listesi"), l);
}

TEST(GitProje, EditKeepsTrackedStateAndAFolderChangeForgetsTheRepository) {
  ProjeOrtam o;
  depo_yap(o.depolar / "a");
  depo_yap(o.depolar / "b");
  o.tamam("git_proje_olustur", {{"proje", proje("Ilk", o.depolar / "a")}});
  o.tamam("git_proje_olustur", {{"proje", proje("P", o.depolar / "a")}});
  ASSERT_TRUE(git::proje_yamala(*o.u, "P", [&](git::GitProje& p) {
    p.tracked_objects = git::tracked_ekle({}, p.klasor_yolu, "HR", "TYPE", "T");
    auto& t = p.tracked_objects[0];
    t.son_bilinen_db_hash = "db";
    t.son_bilinen_git_hash = "git";
    t.last_ddl_time = "2024-01-01 00:00:00";
    t.bekleyen_db_hash = "bekleyen";
    t.head_hash_farkli = "head";
    t.etkin = false;
    p.son_bilinen_head_oid = "3b18e512dba79e4c8300dd08aeb37f8e728b8dad";
  }));
  const json saklanan = o.tamam("git_proje_listesi")[1];

  // The same folder: a record without tracked objects keeps them all, and HEAD too; the place stays.
  json duzen = proje("P", o.depolar / "a");
  duzen["bildirim"] = false;
  json l = o.tamam("git_proje_olustur", {{"proje", duzen}});
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[1]["ad"], "P");
  EXPECT_EQ(l[1]["bildirim"], false);
  EXPECT_EQ(l[1]["tracked_objects"], saklanan["tracked_objects"]);
  EXPECT_EQ(l[1]["son_bilinen_head_oid"], saklanan["son_bilinen_head_oid"]);

  // Another folder: what was known of the old repository goes, the database side stays.
  l = o.tamam("git_proje_olustur", {{"proje", proje("P", o.depolar / "b")}});
  const json& t = l[1]["tracked_objects"][0];
  EXPECT_EQ(t["son_bilinen_git_hash"], nullptr);
  EXPECT_FALSE(t.contains("head_hash_farkli"));
  EXPECT_EQ(t["son_bilinen_db_hash"], "db");
  EXPECT_EQ(t["bekleyen_db_hash"], "bekleyen");
  EXPECT_EQ(t["last_ddl_time"], "2024-01-01 00:00:00");
  EXPECT_EQ(t["etkin"], false);
  EXPECT_EQ(t["repo_yolu"], (o.depolar / "a").string() + "/HR/TYPE/T.sql");
  EXPECT_EQ(l[1]["son_bilinen_head_oid"], nullptr);
  EXPECT_EQ(l[1]["klasor_yolu"], (o.depolar / "b").string());

  // Another name is another project, with what the record carried.
  json kopya = saklanan;
  kopya["ad"] = "Yeni";
  l = o.tamam("git_proje_olustur", {{"proje", kopya}});
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[2]["tracked_objects"], saklanan["tracked_objects"]);
}

TEST(GitProje, DeleteRemovesEveryNamesakeItsPollerAndItsSecret) {
  ProjeOrtam o;
  depo_yap(o.depolar / "d");
  for (const char* ad : {"A", "B", "C"}) o.tamam("git_proje_olustur", {{"proje", proje(ad, o.depolar / "d")}});
  auto v = git::oku(*o.u);
  v->push_back(v->at(1));  // a second "B"
  ASSERT_TRUE(git::yaz(*o.u, *v));
  ASSERT_TRUE(baglantilar::sifre_kaydet("git::B", "gizli"));
  ASSERT_TRUE(baglantilar::sifre_kaydet("git::C", "baska"));
  ASSERT_TRUE(baglantilar::sifre_kaydet("git::Z", "sahipsiz"));
  auto& arka = o.u->durum<git::GitArkaPlanDurum>();
  auto dur = std::make_shared<std::atomic<bool>>(false);
  {
    std::lock_guard l(arka.poll_kilidi);
    arka.poll_bayraklari["B"] = dur;
  }

  json l = o.tamam("git_proje_sil", {{"ad", "B"}});
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0]["ad"], "A");
  EXPECT_EQ(l[1]["ad"], "C");
  EXPECT_EQ(o.tamam("git_proje_listesi"), l);
  EXPECT_TRUE(dur->load());
  EXPECT_FALSE(arka.poll_bayraklari.contains("B"));
  EXPECT_FALSE(baglantilar::sifre_al("git::B"));
  EXPECT_EQ(*baglantilar::sifre_al("git::C"), "baska");
  EXPECT_TRUE(fs::exists(o.depolar / "d/.git"));  // the folder and repository stay

  // A name that is not registered: the same list, and nothing else touched.
  EXPECT_EQ(o.tamam("git_proje_sil", {{"ad", "Z"}}), l);
  EXPECT_EQ(*baglantilar::sifre_al("git::Z"), "sahipsiz");
}

TEST(GitProje, SavingRestartsThePoller) {
  ProjeOrtam o;
  depo_yap(o.depolar / "d");
  auto& arka = o.u->durum<git::GitArkaPlanDurum>();
  auto dur = std::make_shared<std::atomic<bool>>(false);
  {
    std::lock_guard l(arka.poll_kilidi);
    arka.poll_bayraklari["P"] = dur;
  }
  o.tamam("git_proje_olustur", {{"proje", proje("P", o.depolar / "d")}});
  EXPECT_TRUE(dur->load());
  EXPECT_FALSE(arka.poll_bayraklari.contains("P"));
  // Accumulators: one shared object per project, made on first use.
  auto b = arka.biriktirici_al("P");
  EXPECT_EQ(arka.biriktirici_al("P"), b);
  EXPECT_NE(arka.biriktirici_al("Q"), b);
  EXPECT_EQ(b->nesil.load(), 0u);
}

TEST(GitProje, OpenFolderHandsTheAbsolutePathToTheOpener) {
  ProjeOrtam o;
  depo_yap(o.depolar / "d");
  o.tamam("git_proje_olustur", {{"proje", proje("P", o.depolar / "d")}});
  EXPECT_EQ(o.tamam("git_klasor_ac", {{"projeAd", "P"}}), nullptr);
  EXPECT_EQ(o.arka->acilan_yollar(), (std::vector<std::string>{(o.depolar / "d").string()}));
  EXPECT_EQ(o.red("git_klasor_ac", {{"projeAd", "Q"}}), "git projesi bulunamadı: Q");

  // A folder stored as a relative path (or one an opener could take for an option) is never handed over.
  ASSERT_TRUE(git::proje_yamala(*o.u, "P", [](git::GitProje& p) { p.klasor_yolu = "-rf"; }));
  EXPECT_EQ(o.red("git_klasor_ac", {{"projeAd", "P"}}), "the path to open must be absolute: -rf");
  EXPECT_EQ(o.arka->acilan_yollar().size(), 1u);
  // The opener's failure is the answer.
  ASSERT_TRUE(git::proje_yamala(*o.u, "P", [&](git::GitProje& p) { p.klasor_yolu = (o.depolar / "d").string(); }));
  o.arka->acici_hatasi("could not start xdg-open: No such file or directory");
  EXPECT_EQ(o.red("git_klasor_ac", {{"projeAd", "P"}}), "could not start xdg-open: No such file or directory");
}

// Version 1 of a project named only its owners; the first listing turns them into tracked objects.
struct GocOrtam : ProjeOrtam {
  GocOrtam() {
    auto db = indeks::ac(dosya("Prod"));
    EXPECT_TRUE(db);
    objeler_yaz(**db, {{"A", "P1", "PROCEDURE"}, {"A", "T1", "TABLE"}, {"B", "K1", "PACKAGE"}, {"C", "F1", "FUNCTION"}});
    kayit_yaz(R"([{"ad":"Eski","baglanti":"Prod","klasor_yolu":"/repo","owner_listesi":["A","B"]},)"
              R"({"ad":"Bos","baglanti":"Prod","klasor_yolu":"/bos","owner_listesi":[],"surum":1},)"
              R"({"ad":"Yeni","baglanti":"Yok","klasor_yolu":"/yeni","owner_listesi":["A"],"surum":2}])");
  }
};

TEST(GitProje, FirstListingMigratesOnceFromTheIndex) {
  GocOrtam o;
  const ino_t once = inode(o.kayit_dosyasi());
  json l = o.tamam("git_proje_listesi");
  ASSERT_EQ(l.size(), 3u);
  const json& t = l[0]["tracked_objects"];
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0]["owner"], "A");
  EXPECT_EQ(t[0]["tip"], "PROCEDURE");
  EXPECT_EQ(t[0]["ad"], "P1");
  EXPECT_EQ(t[0]["repo_yolu"], "/repo/A/PROCEDURE/P1.sql");
  EXPECT_EQ(t[0]["etkin"], true);
  EXPECT_EQ(t[1]["ad"], "K1");
  EXPECT_EQ(l[0]["surum"], 2);
  EXPECT_EQ(l[1]["tracked_objects"], json::array());  // no owners: no query, version 2 all the same
  EXPECT_EQ(l[1]["surum"], 2);
  EXPECT_EQ(l[2]["surum"], 2);  // already current: untouched, its index never asked
  const ino_t sonra = inode(o.kayit_dosyasi());
  EXPECT_NE(sonra, once);
  EXPECT_EQ(git::oku(*o.u)->at(0).surum, 2u);

  // The next listing writes nothing.
  EXPECT_EQ(o.tamam("git_proje_listesi"), l);
  EXPECT_EQ(inode(o.kayit_dosyasi()), sonra);
}

TEST(GitProje, MigrationWithoutIndexFailsAndKeepsVersionOne) {
  ProjeOrtam o;
  const std::string metin = R"([{"ad":"Eski","baglanti":"Yok","klasor_yolu":"/repo","owner_listesi":["A"]}])";
  o.kayit_yaz(metin);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(o.red("git_proje_listesi"), "indeks-yok");
    EXPECT_EQ(o.red("git_izlenen_listesi", {{"projeAd", "Eski"}}), "indeks-yok");
  }
  EXPECT_EQ(o.kayit_metni(), metin);
  // The plain readers do not migrate.
  EXPECT_EQ(git::proje_bul(*o.u, "Eski")->surum, 1u);
}

TEST(GitProje, ConcurrentListingSavingAndAddingLoseNothing) {
  GocOrtam o;
  {
    auto db = o.kayitli("Prod");
    if (!db) db = *indeks::ac(o.dosya("Prod"));
    std::vector<Obje> ek;
    for (int i = 0; i < 9; ++i) ek.push_back({"C", "EK" + std::to_string(i), "PACKAGE"});
    objeler_yaz(*db, ek);
  }
  depo_yap(o.depolar / "ortak");
  const std::string ortak = (o.depolar / "ortak").string();
  std::atomic<int> hatalar{0};
  std::vector<std::thread> iplikler;
  for (int t = 0; t < 2; ++t)
    iplikler.emplace_back([&] {
      for (int i = 0; i < 10; ++i)
        if (!git::oku_migrasyonlu(*o.u)) ++hatalar;
    });
  for (int t = 0; t < 3; ++t)
    iplikler.emplace_back([&, t] {
      for (int i = 0; i < 3; ++i) {
        auto p = git::proje_oku(proje("S" + std::to_string(t) + std::to_string(i), ortak));
        if (!p) {
          ADD_FAILURE() << p.error();
          continue;
        }
        if (auto r = git::git_proje_olustur(*o.u, *p, false); !r) ADD_FAILURE() << r.error();
      }
    });
  for (int t = 0; t < 3; ++t)
    iplikler.emplace_back([&, t] {
      for (int i = 0; i < 3; ++i)
        if (!git::git_izlenen_ekle(*o.u, "Eski", "C", "PACKAGE", "EK" + std::to_string(3 * t + i))) ++hatalar;
    });
  for (auto& i : iplikler) i.join();
  EXPECT_EQ(hatalar.load(), 0);

  auto v = git::oku(*o.u);
  ASSERT_TRUE(v) << v.error();
  ASSERT_EQ(v->size(), 12u);
  std::set<std::string> adlar;
  for (const auto& p : *v) adlar.insert(p.ad);
  for (int t = 0; t < 3; ++t)
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(adlar.contains("S" + std::to_string(t) + std::to_string(i)));
  const auto& eski = v->at(0);
  EXPECT_EQ(eski.surum, 2u);
  ASSERT_EQ(eski.tracked_objects.size(), 11u);  // the two migrated, then the nine added
  EXPECT_EQ(eski.tracked_objects[0].ad, "P1");
  EXPECT_EQ(eski.tracked_objects[1].ad, "K1");
  std::set<std::string> ekler;
  for (std::size_t i = 2; i < 11; ++i) ekler.insert(eski.tracked_objects[i].ad);
  EXPECT_EQ(ekler.size(), 9u);
}

}  // namespace
