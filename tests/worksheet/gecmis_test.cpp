// The query history on real SQLite files in a temporary data folder: schema upgrade, the per-connection cap,
// search, failures, password masking against case tables and random passwords, and the two commands through the
// router.
#include "ortak/dizinler.h"
#include "worksheet/gecmis.h"

#include <cstdio>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <cstdlib>
#include <random>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "yardim/bagli_yardim.h"
#include "komut/komut_yonlendirici.h"
#include "ortak/olcum.h"
#include "yardim/taze_surec.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace test_yardim;

namespace {

class Gecmis : public ::testing::Test {
 protected:
  void SetUp() override {
    veri_kokunu_ayarla(kok.yol());
    u = uygulama();
  }
  fs::path dosya() const { return kok.yol() / KIMLIK / "gecmis.db"; }
  std::int64_t sayi(const std::string& baglanti) {
    SQLite::Database db(dosya().string());
    SQLite::Statement s(db, "SELECT COUNT(*) FROM gecmis WHERE baglanti = ?");
    s.bind(1, baglanti);
    s.executeStep();
    return s.getColumn(0).getInt64();
  }
  std::vector<gecmis::GecmisSatiri> liste(const std::string& baglanti, std::optional<std::string> aranan = {}) {
    auto r = gecmis::gecmis_listesi(*u, baglanti,
                                    aranan ? std::optional<std::string_view>(*aranan) : std::nullopt);
    EXPECT_TRUE(r) << r.error();
    return r ? *r : std::vector<gecmis::GecmisSatiri>{};
  }
  void ekle(const std::string& baglanti, const std::string& sql) {
    gecmis::ekle_durumlu(*u, baglanti, sql, "basarili", std::nullopt, 1.5);
  }

  GeciciDizin kok;
  std::unique_ptr<kabuk::Uygulama> u;
};

std::vector<std::string> kolonlar(const fs::path& dosya) {
  SQLite::Database db(dosya.string());
  SQLite::Statement s(db, "SELECT name FROM pragma_table_info('gecmis') ORDER BY cid");
  std::vector<std::string> v;
  while (s.executeStep()) v.push_back(s.getColumn(0).getString());
  return v;
}

}  // namespace

TEST_F(Gecmis, IlkAcilisDosyayiVeTabloyuKurar) {
  EXPECT_FALSE(fs::exists(dosya()));
  auto db = gecmis::ac(*u);
  ASSERT_TRUE(db) << db.error();
  db->reset();
  EXPECT_THAT(kolonlar(dosya()), ::testing::ElementsAre("id", "baglanti", "sql_metin", "sure_ms", "zaman", "durum", "hata"));

  ekle("A", "select 1 from dual");
  auto l = liste("A");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].sql_metin, "select 1 from dual");
  EXPECT_DOUBLE_EQ(l[0].sure_ms, 1.5);
  EXPECT_EQ(l[0].durum, "basarili");
  EXPECT_EQ(l[0].hata, std::nullopt);
  EXPECT_THAT(l[0].zaman, ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}"));
  EXPECT_EQ(gecmis::satir_json(l[0]).dump(),
            R"({"id":)" + std::to_string(l[0].id) + R"(,"sql_metin":"select 1 from dual","sure_ms":1.5,"zaman":")" +
                l[0].zaman + R"(","durum":"basarili","hata":null})");
}

TEST_F(Gecmis, EskiDosyaEksikKolonlariKazanir) {
  fs::create_directories(dosya().parent_path());
  {
    // The first version's file: no durum, no hata.
    SQLite::Database db(dosya().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(
        "CREATE TABLE gecmis (id INTEGER PRIMARY KEY AUTOINCREMENT, baglanti TEXT NOT NULL, sql_metin TEXT NOT NULL,"
        " sure_ms REAL NOT NULL, zaman TEXT NOT NULL DEFAULT (datetime('now', 'localtime')))");
    db.exec("INSERT INTO gecmis (baglanti, sql_metin, sure_ms, zaman) VALUES ('A', 'select eski from t', 7, '2020-01-02 03:04:05')");
  }
  ASSERT_TRUE(gecmis::ac(*u));
  EXPECT_THAT(kolonlar(dosya()), ::testing::ElementsAre("id", "baglanti", "sql_metin", "sure_ms", "zaman", "durum", "hata"));
  auto l = liste("A");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].sql_metin, "select eski from t");
  EXPECT_EQ(l[0].zaman, "2020-01-02 03:04:05");
  EXPECT_EQ(l[0].durum, "basarili");
  EXPECT_EQ(l[0].hata, std::nullopt);

  // Opening again changes nothing.
  auto sema = [&] {
    SQLite::Database db(dosya().string());
    return db.execAndGet("SELECT sql FROM sqlite_master WHERE name = 'gecmis'").getString();
  };
  std::string once = sema();
  ASSERT_TRUE(gecmis::ac(*u));
  EXPECT_EQ(sema(), once);
  EXPECT_EQ(liste("A").size(), 1u);
}

TEST_F(Gecmis, BaglantiBasinaBinSatirKalir) {
  for (int i = 0; i < 3; ++i) ekle("B", "select b" + std::to_string(i) + " from dual");
  for (int i = 1; i <= 1001; ++i) ekle("A", "select " + std::to_string(i) + " from dual");
  EXPECT_EQ(sayi("A"), 1000);
  EXPECT_EQ(sayi("B"), 3);

  auto l = liste("A");
  ASSERT_EQ(l.size(), 200u);  // a listing without a search text: the 200 newest
  EXPECT_EQ(l.front().sql_metin, "select 1001 from dual");
  EXPECT_EQ(l.back().sql_metin, "select 802 from dual");
  for (std::size_t i = 1; i < l.size(); ++i) EXPECT_GT(l[i - 1].id, l[i].id);
  EXPECT_TRUE(liste("A", "select 1 from").empty());  // the oldest one is gone
  EXPECT_EQ(liste("A", "select 2 from").size(), 1u);
  EXPECT_EQ(liste("A", "").size(), 200u);
}

TEST_F(Gecmis, AramaJokerleriHarfiyenVeBuyukKucukHarfsiz) {
  ekle("A", "select * from t where ad like 'a%b'");
  ekle("A", "select * from t where ad like 'axb'");
  ekle("A", "select * from user_tables");
  ekle("A", "select * from userxtables");
  ekle("A", "select 'c:\\dir' from dual");
  ekle("B", "select * from user_tables");

  auto metinler = [&](const std::string& aranan) {
    std::vector<std::string> v;
    for (const auto& s : liste("A", aranan)) v.push_back(s.sql_metin);
    return v;
  };
  EXPECT_THAT(metinler("a%b"), ::testing::ElementsAre("select * from t where ad like 'a%b'"));
  EXPECT_THAT(metinler("user_"), ::testing::ElementsAre("select * from user_tables"));
  EXPECT_EQ(metinler("USER_TABLES"), metinler("user_tables"));
  EXPECT_EQ(metinler("SELECT").size(), 5u);
  EXPECT_THAT(metinler("c:\\d"), ::testing::ElementsAre("select 'c:\\dir' from dual"));
  EXPECT_TRUE(metinler("yok").empty());
}

TEST_F(Gecmis, HataSatirlari) {
  gecmis::hata_ekle(*u, "A", "select * from uzun", "ORA-01013: user requested cancel of current operation", 0);
  gecmis::hata_ekle(*u, "A", "select * from t", "ORA-00942: table or view does not exist\x1f" "14", 0);
  gecmis::hata_ekle(*u, "A", "begin p; end;", "ORA-06550: line 1, column 7:\r\nPLS-00201: ORA-01013 later\n", 0);
  gecmis::hata_ekle(*u, "A", "select 1", "", 0);
  gecmis::hata_ekle(*u, "A", "create user x identified by sifre1",
                    "ORA-01920: user name 'X' conflicts, identified by sifre1", 0);
  std::string uzun;
  for (int i = 0; i < 600; ++i) uzun += "ş";
  gecmis::hata_ekle(*u, "A", "select 2", uzun + "\nikinci", 0);

  auto l = liste("A");
  ASSERT_EQ(l.size(), 6u);
  std::vector<std::pair<std::string, std::optional<std::string>>> gorulen;
  for (auto it = l.rbegin(); it != l.rend(); ++it) gorulen.emplace_back(it->durum, it->hata);
  std::string kesik;
  for (int i = 0; i < 500; ++i) kesik += "ş";
  using P = std::pair<std::string, std::optional<std::string>>;
  EXPECT_THAT(gorulen, ::testing::ElementsAre(
                           P{"iptal", "ORA-01013: user requested cancel of current operation"},
                           P{"hata", "ORA-00942: table or view does not exist\x1f" "14"},
                           P{"iptal", "ORA-06550: line 1, column 7:"},  // the cancel code anywhere counts
                           P{"hata", ""},
                           P{"hata", "ORA-01920: user name 'X' conflicts, identified by '***'"},
                           P{"hata", kesik}));
  EXPECT_EQ(l[1].sql_metin, "create user x identified by '***'");
  EXPECT_DOUBLE_EQ(l[1].sure_ms, 0);
}

TEST_F(Gecmis, VeriKlasoruYoksa) {
  veri_kokunu_kaldir();
  auto yeni = uygulama();
  gecmis::ekle_durumlu(*yeni, "A", "select 1", "basarili", std::nullopt, 1);  // silently nothing
  auto l = gecmis::gecmis_listesi(*yeni, "A", std::nullopt);
  ASSERT_FALSE(l);
  EXPECT_FALSE(l.error().empty());
  EXPECT_FALSE(gecmis::gecmis_temizle(*yeni, "A"));
}

TEST_F(Gecmis, KlasorYerineDosyaVarsa) {
  fs::create_directories(kok.yol());
  yaz(kok.yol() / KIMLIK, "a file where the folder should be");
  auto l = gecmis::gecmis_listesi(*u, "A", std::nullopt);
  ASSERT_FALSE(l);
  EXPECT_FALSE(l.error().empty());
  gecmis::ekle_durumlu(*u, "A", "select 1", "basarili", std::nullopt, 1);
  EXPECT_EQ(oku(kok.yol() / KIMLIK), "a file where the folder should be");
}

TEST_F(Gecmis, BozukDosyaHataMetniVerir) {
  yaz(dosya(), std::string(4096, 'x'));
  auto l = gecmis::gecmis_listesi(*u, "A", std::nullopt);
  ASSERT_FALSE(l);
  EXPECT_THAT(l.error(), ::testing::HasSubstr("not a database"));
  gecmis::ekle_durumlu(*u, "A", "select 1", "basarili", std::nullopt, 1);  // swallowed
}

TEST_F(Gecmis, OkunamayanSatirAtlanir) {
  ekle("A", "select 1");
  {
    SQLite::Database db(dosya().string(), SQLite::OPEN_READWRITE);
    db.exec("INSERT INTO gecmis (baglanti, sql_metin, sure_ms, durum) VALUES ('A', 'select 2', 'not a number', 'basarili')");
  }
  ekle("A", "select 3");
  auto l = liste("A");
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].sql_metin, "select 3");
  EXPECT_EQ(l[1].sql_metin, "select 1");
}

// The file stays open between statements (a write-ahead log, synced at checkpoints): a program killed while it
// records keeps every row it had committed, and the file opens whole. A child records rows one after another and
// says each one's number once its commit returned; it is killed at a point that moves from round to round.
TEST_F(Gecmis, OldurulenYaziciIslenmisSatirlariKaybetmez) {
  ekle("A", "select 0 from dual");  // the parent holds the connection too, as the program's other threads would
  std::mt19937 rastgele(17);
  int beklenen = 1;
  for (int tur = 0; tur < 100; ++tur) {
    int boru[2];
    ASSERT_EQ(::pipe(boru), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(boru[0]);
      for (int i = 1;; ++i) {
        gecmis::ekle_durumlu(*u, "A", "select " + std::to_string(beklenen + i - 1) + " from dual", "basarili",
                             std::nullopt, 1);
        if (::write(boru[1], &i, sizeof i) != sizeof i) ::_exit(1);
      }
    }
    ::close(boru[1]);
    const int hedef = std::uniform_int_distribution<int>(1, 6)(rastgele);
    int son = 0;
    for (int n; son < hedef && ::read(boru[0], &n, sizeof n) == sizeof n;) son = n;
    ::kill(pid, SIGKILL);
    int st = 0;
    ::waitpid(pid, &st, 0);
    ::close(boru[0]);
    ASSERT_EQ(son, hedef);

    SQLite::Database db(dosya().string());
    EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
    // Every row whose commit had returned is there, and the rows are whole and in order: the child runs on past
    // what the parent read, so the kill lands in the middle of a commit as often as between two.
    SQLite::Statement s(db, "SELECT sql_metin FROM gecmis WHERE baglanti = 'A' ORDER BY id");
    std::vector<std::string> metinler;
    while (s.executeStep()) metinler.push_back(s.getColumn(0).getString());
    // A connection keeps its newest 1000 rows: a child that ran far past the parent's read before the kill (a busy
    // machine) pushes the first ones out, and only the cap may have.
    ASSERT_FALSE(metinler.empty());
    int ilk = -1;
    ASSERT_EQ(std::sscanf(metinler[0].c_str(), "select %d from dual", &ilk), 1) << metinler[0];
    if (ilk > 0) ASSERT_EQ(metinler.size(), 1000u) << "round " << tur;
    ASSERT_GE(ilk + static_cast<int>(metinler.size()), beklenen + son) << "round " << tur;
    for (std::size_t i = 0; i < metinler.size(); ++i)
      ASSERT_EQ(metinler[i], "select " + std::to_string(ilk + static_cast<int>(i)) + " from dual") << "round " << tur;
    beklenen = ilk + static_cast<int>(metinler.size());
  }
  // The parent's own connection still writes after all that.
  ekle("A", "select son from dual");
  EXPECT_EQ(liste("A").front().sql_metin, "select son from dual");
}

TEST_F(Gecmis, TemizleYalnizBirBaglantiyi) {
  ekle("A", "select 1");
  ekle("A", "select 2");
  ekle("B", "select 3");
  ASSERT_TRUE(gecmis::gecmis_temizle(*u, "A"));
  EXPECT_TRUE(liste("A").empty());
  EXPECT_EQ(liste("B").size(), 1u);
}

// ---- password masking ------------------------------------------------------------------------------------------

// Statements and the row the history must keep of them (tests/veri/sifre_maskesi_durumlari.json); the front end's
// copy of the masking is held to the same table.
json ortak_tablo() {
  std::ifstream f(std::string(dizinler::KAYNAK) + "/tests/veri/sifre_maskesi_durumlari.json");
  return json::parse(f);
}

TEST(GecmisMaske, OrtakTablo) {
  const json t = ortak_tablo();
  ASSERT_GT(t.at("durumlar").size(), 50u);
  for (const auto& d : t.at("durumlar")) {
    const std::string girdi = d.at("girdi"), beklenen = d.at("beklenen");
    EXPECT_EQ(gecmis::sifreyi_maskele(girdi), beklenen) << d.at("ad").get<std::string>();
    EXPECT_EQ(gecmis::sifreyi_maskele(beklenen), beklenen) << "twice: " << d.at("ad").get<std::string>();
    for (const std::string sir : d.value("sirlar", json::array()))
      EXPECT_EQ(gecmis::sifreyi_maskele(girdi).find(sir), std::string::npos) << sir << " in " << d.at("ad");
  }
}

// Rules of the core beyond the shared table: literals given to a name like a password, JSON members, URLs with a
// user part. Each row names the secrets that must be gone from the stored row.
struct MaskeDurumu {
  const char* ad;
  std::string girdi;
  std::string beklenen;
  std::vector<std::string> sirlar;
};

const std::vector<MaskeDurumu>& cekirdek_tablosu() {
  static const std::vector<MaskeDurumu> t = {
      {"named notation with a literal", "begin ws.call(p_user => 'hr', p_password => 'Tq7#pa91'); end;",
       "begin ws.call(p_user => 'hr', p_password => '***'); end;", {"Tq7#pa91"}},
      {"assignment to a field", "l_cfg.password := 'secret';", "l_cfg.password := '***';", {"secret'"}},
      {"declaration with a type", "declare\n  l_pwd varchar2(30) := 'Xy7#kk2m';\nbegin\n  null;\nend;",
       "declare\n  l_pwd varchar2(30) := '***';\nbegin\n  null;\nend;", {"Xy7#kk2m"}},
      {"constant in a q-quoted literal", "c_client_secret constant varchar2(64) := q'[ab'cd#9x]';",
       "c_client_secret constant varchar2(64) := '***';", {"ab'cd#9x"}},
      {"parameter default", "procedure p(p_api_secret in varchar2 default 'tk_81hd', p_n number := 1);",
       "procedure p(p_api_secret in varchar2 default '***', p_n number := 1);", {"tk_81hd"}},
      {"column set in an update", "update app_users set passwd = 'Ab12cd#z' where id = 7",
       "update app_users set passwd = '***' where id = 7", {"Ab12cd#z"}},
      {"a column set after a comma", "update app_users set locked = 'N', u.passwd = 'Ab12cd#z' where id = 7",
       "update app_users set locked = 'N', u.passwd = '***' where id = 7", {"Ab12cd#z"}},
      {"a CASE earlier in the SET list",
       "update app_users set n = case when k = 1 then 'a' else 'b' end, passwd = 'Ab12cd#z'",
       "update app_users set n = case when k = 1 then 'a' else 'b' end, passwd = '***'", {"Ab12cd#z"}},
      {"the SET of a MERGE", "merge into u using s on (u.id = s.id) when matched then update set u.pwd = 'Qm4#x9'",
       "merge into u using s on (u.id = s.id) when matched then update set u.pwd = '***'", {"Qm4#x9"}},
      {"a comparison among a call's arguments", "ok := f(l_n, p_password = 'Ab12cd#z');",
       "ok := f(l_n, p_password = 'Ab12cd#z');", {}},
      {"a comparison after WHERE in an UPDATE", "update u set locked = 'Y' where passwd = 'Ab12cd#z'",
       "update u set locked = 'Y' where passwd = 'Ab12cd#z'", {}},
      {"repeat field of a form", "l_form.sifreTekrar := 'Gz8!qq1w';", "l_form.sifreTekrar := '***';", {"Gz8!qq1w"}},
      {"a comment between the name and the literal", "l_password := /* from vault */ 'Vq93!x';",
       "l_password := /* from vault */ '***';", {"Vq93!x"}},
      {"named notation inside dynamic SQL", "l_sql := 'begin pkg.set(p_password => ''Kz9#1mm''); end;';",
       "l_sql := 'begin pkg.set(p_password => ''***''); end;';", {"Kz9#1mm"}},
      {"named notation whose value is concatenated stays",
       "l_sql := 'begin pkg.set(p_password => ''' || p_pw || '''); end;';",
       "l_sql := 'begin pkg.set(p_password => ''' || p_pw || '''); end;';", {}},
      {"an empty literal is no secret", "l_password := '';", "l_password := '';", {}},
      {"JSON in a literal", R"(l_body := '{"user":"hr","password":"Pw1x#9","sifreTekrar":"Pw1x#9"}';)",
       R"(l_body := '{"user":"hr","password":"***","sifreTekrar":"***"}';)", {"Pw1x#9"}},
      {"JSON text", "{\"sifre\": \"gizli\"} identified by p", "{\"sifre\": \"***\"} identified by '***'", {"gizli"}},
      {"URL with a user part", "l_remote := 'https://bob:S3cr3t7@git.example.com/team/repo.git';",
       "l_remote := 'https://bob:***@git.example.com/team/repo.git';", {"S3cr3t7"}},
      {"connect string in a literal", "l_conn := 'app/Wq81#z@//db.example:1521/pdb1';",
       "l_conn := 'app/***@//db.example:1521/pdb1';", {"Wq81#z"}},
      {"a password-like word in a string is left", "l_label := 'password';", "l_label := 'password';", {}},
      {"comparison with a column", "select * from users where password_hash = l_hash and token_omru = 5",
       "select * from users where password_hash = l_hash and token_omru = 5", {}},
  };
  return t;
}

TEST(GecmisMaske, CekirdekKurallari) {
  for (const auto& d : cekirdek_tablosu()) {
    EXPECT_EQ(gecmis::sifreyi_maskele(d.girdi), d.beklenen) << d.ad;
    EXPECT_EQ(gecmis::sifreyi_maskele(d.beklenen), d.beklenen) << "twice: " << d.ad;
  }
}

// Every case through the real file: what comes back from the listing is the masked statement, with no secret.
TEST_F(Gecmis, SaklananSatirMaskeliVeIfadeAyni) {
  std::vector<std::pair<std::string, std::string>> beklenen;  // (statement, the row expected)
  const json tablo = ortak_tablo();
  for (const auto& d : tablo.at("durumlar")) beklenen.emplace_back(d.at("girdi"), d.at("beklenen"));
  const std::size_t cekirdek_basi = beklenen.size();
  for (const auto& d : cekirdek_tablosu()) beklenen.emplace_back(d.girdi, d.beklenen);
  const std::string paket = oku(fs::path(dizinler::KAYNAK) / "tests/veri/maske_paket_govdesi.sql");
  ASSERT_GT(std::count(paket.begin(), paket.end(), '\n'), 300);
  beklenen.emplace_back(paket, paket);

  for (const auto& [girdi, _] : beklenen) ekle("M", girdi);
  auto l = liste("M");
  ASSERT_EQ(l.size(), beklenen.size());
  std::reverse(l.begin(), l.end());  // oldest first, as recorded
  for (std::size_t i = 0; i < l.size(); ++i) EXPECT_EQ(l[i].sql_metin, beklenen[i].second) << beklenen[i].first;
  for (std::size_t i = 0; i < cekirdek_tablosu().size(); ++i)
    for (const auto& sir : cekirdek_tablosu()[i].sirlar)
      EXPECT_EQ(l[cekirdek_basi + i].sql_metin.find(sir), std::string::npos) << cekirdek_tablosu()[i].ad;
  // The package body, several hundred lines of ordinary code, comes back byte for byte.
  EXPECT_TRUE(l.back().sql_metin == paket);
}

// The leaks that were seen, each with fresh random passwords, through the timing log's file and the history's.
TEST_F(Gecmis, SizintiYokRastgeleSifrelerle) {
  std::random_device rd;
  // TALBR_TEST_TOHUM replays the passwords of a failed run (its seed is in the failure message).
  const char* verilen = std::getenv("TALBR_TEST_TOHUM");
  const unsigned tohum = verilen ? static_cast<unsigned>(std::stoul(verilen)) : rd();
  std::mt19937 r(tohum);
  auto sifre = [&](std::string_view ekler) {
    const std::string harf = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz", rakam = "23456789";
    const std::string kume = harf + rakam + std::string(ekler);
    std::string s(1, harf[r() % harf.size()]);
    const std::size_t n = 9 + r() % 8;
    while (s.size() < n - 1) s += kume[r() % kume.size()];
    return s + rakam[r() % rakam.size()];
  };
  // {pw} and {pw2}: passwords with the given extra characters. `gecmis`: a statement the history keeps too (the
  // log takes every row).
  struct Kalip {
    std::string metin;
    std::string ekler;
    bool gecmis;
  };
  const std::vector<Kalip> kaliplar = {
      {"CONNECT scott/\"{pw} {pw2}\"@db", "!#%^*+-=.", true},
      {"connect scott/\"{pw} {pw2}\"", "!#%^*+-=.", true},
      {"CONNECT scott/{pw}@{pw2}@db", "!#%^*+-=._", true},
      {"scott/{pw}@{pw2}@db", "#$_", true},
      {"conn hr/{pw}", "#$_", true},
      {"ALTER USER hr IDENTIFIED /*c*/ BY {pw}", "#$_", true},
      {"ALTER USER hr IDENTIFIED -- c\n BY {pw} ACCOUNT UNLOCK", "#$_", true},
      {"create user u identified /* a */ -- b\n by \"{pw} {pw2}\" quota 5m on users", "!#%^*+-=.;,)", true},
      {"alter user u identified by {pw} /* new */ replace {pw2}", "#$_", true},
      {"alter user u identified by values 'S:{pw};T:{pw2}'", "", true},
      {"begin execute immediate 'alter user u identified by {pw}'; end;", "#$_", true},
      {"begin ws.call(password => '{pw}'); end;", "!#%^*+-=.;,)@/", true},
      {"l_cfg.password := '{pw}';", "!#%^*+-=.;,)@/", true},
      {"l_passwd varchar2(40) := '{pw}'; l_secret := '{pw2}';", "!#%^*+-=.", true},
      {"g_api_secret := q'[{pw}]'; update t set sifreTekrar = '{pw2}'", "!#%^*+-=.", true},
      {"l_body := '{\"sifreTekrar\":\"{pw}\",\"token\":\"{pw2}\"}';", "!#%^*+-=.;,", true},
      {"passwd={pw} secret: {pw2}", "!#%^*+-.", false},
      {"token={pw}&sifreTekrar={pw2}", "!#%^*+-.", false},
      {"{\"passwd\":\"{pw}\",\"secret\":\"{pw2}\"}", "!#%^*+-=.;,&", false},
  };
  auto koy = [](std::string s, const std::string& ad, const std::string& deger) {
    for (std::size_t p; (p = s.find(ad)) != std::string::npos;) s.replace(p, ad.size(), deger);
    return s;
  };
  std::vector<std::string> sirlar;
  for (int tur = 0; tur < 10; ++tur) {
    for (const auto& k : kaliplar) {
      const std::string a = sifre(k.ekler), b = sifre(k.ekler);
      const std::string metin = koy(koy(k.metin, "{pw}", a), "{pw2}", b);
      sirlar.push_back(a);
      sirlar.push_back(b);
      olcum::kaydet_ms(*u, "ws_sorgu", 1, metin);
      if (k.gecmis) gecmis::hata_ekle(*u, "S", metin, "ORA-01017: " + metin, 0);
    }
  }
  const std::string log = oku(kok.yol() / KIMLIK / "logs" / "olcum.log");
  std::string tarih;
  auto l = liste("S");
  ASSERT_EQ(l.size(), 160u);
  for (const auto& s : l) tarih += s.sql_metin + "\n" + s.hata.value_or("") + "\n";
  for (const auto& sir : sirlar) {
    EXPECT_EQ(log.find(sir), std::string::npos) << "seed " << tohum << ": " << sir << " in the log";
    const std::size_t yer = tarih.find(sir);
    EXPECT_EQ(yer, std::string::npos) << "seed " << tohum << ": " << sir << " in the history, in: "
                                      << tarih.substr(yer < 100 ? 0 : yer - 100, 200);
  }
  // What is left of each statement is the statement: the masks stand where the secrets stood.
  EXPECT_THAT(tarih, ::testing::HasSubstr("CONNECT scott/***@db\n"));
  EXPECT_THAT(tarih, ::testing::HasSubstr("ALTER USER hr IDENTIFIED -- c\n BY '***' ACCOUNT UNLOCK\n"));
  EXPECT_THAT(tarih, ::testing::HasSubstr("begin execute immediate 'alter user u identified by ''***'''; end;\n"));
  EXPECT_THAT(log, ::testing::HasSubstr(" | passwd=*** secret: ***\n"));
}

// ---- the commands through the router ---------------------------------------------------------------------------

TEST_F(Gecmis, Komutlar) {
  oturum_yardim::Yonlendirici yon;
  auto gonder = [&](const char* ad, const json& arg) { return yon.gonder(ad, arg); };
  auto& uy = yon.u;

  gecmis::ekle_durumlu(*uy, "A", "select 1", "basarili", std::nullopt, 2);
  gecmis::hata_ekle(*uy, "A", "select 2", "ORA-00904: bad", 0);
  auto y1 = gonder("gecmis_listesi", {{"baglanti", "A"}, {"aranan", nullptr}});
  ASSERT_TRUE(y1.basarili) << y1.metin;
  json l = json::parse(y1.metin);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0]["sql_metin"], "select 2");
  EXPECT_EQ(l[0]["durum"], "hata");
  EXPECT_EQ(l[0]["hata"], "ORA-00904: bad");
  EXPECT_EQ(l[1]["hata"], nullptr);
  EXPECT_EQ(l[1]["sure_ms"], 2.0);

  auto y2 = gonder("gecmis_listesi", {{"baglanti", "A"}, {"aranan", "2"}});
  ASSERT_TRUE(y2.basarili) << y2.metin;
  EXPECT_EQ(json::parse(y2.metin).size(), 1u);

  auto y3 = gonder("gecmis_temizle", {{"baglanti", "A"}});
  ASSERT_TRUE(y3.basarili) << y3.metin;
  EXPECT_EQ(y3.metin, "null");
  auto y4 = gonder("gecmis_listesi", {{"baglanti", "A"}});
  ASSERT_TRUE(y4.basarili) << y4.metin;
  EXPECT_EQ(y4.metin, "[]");
}
