// SQL files between disk and editor: reading, saving in the file's own encoding, the dialog commands over the
// scripted dialogs, and the files waiting for the main window.
#include "worksheet/dosya.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <future>

#include <nlohmann/json.hpp>

#include "ortak/dil.h"
#include "ortak/dosya_oku.h"
#include "kabuk/sahte/diyalog_sahte.h"
#include "komut/komut_yonlendirici.h"
#include "yardim/taze_surec.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using json = nlohmann::json;
using kabuk::DosyaFiltresi;
using kabuk::Yanit;
using kabuk::sahte::DiyalogTuru;
using test_yardim::GeciciDizin;
using test_yardim::oku;
using test_yardim::yaz;

std::string b(std::initializer_list<int> baytlar) {
  std::string s;
  for (int x : baytlar) s.push_back(static_cast<char>(x));
  return s;
}

const DosyaFiltresi SQL_FILTRESI{"SQL files", {"sql", "pks", "pkb", "pls", "prc", "txt"}};

// An application on the fake back end with the program's bodies, the pending-file state and scripted dialogs.
struct Ortam {
  kabuk::sahte::SahteArka* arka = nullptr;
  std::shared_ptr<kabuk::sahte::SahteDiyaloglar> diyalog = std::make_shared<kabuk::sahte::SahteDiyaloglar>();
  std::unique_ptr<kabuk::Uygulama> u;
  GeciciDizin g;

  Ortam() {
    auto a = std::make_unique<kabuk::sahte::SahteArka>();
    arka = a.get();
    kabuk::Kurucu k;
    k.komutlar(komut::yonlendirici(komut::program_govdeleri()));
    k.yonet(std::make_shared<dosya::BekleyenDosyalar>());
    k.yonet<kabuk::Diyaloglar>(diyalog);
    kabuk::Yapilandirma y;
    y.urun_adi = "Tallowbracken";
    y.kimlik = test_yardim::KIMLIK;
    u = k.insa(std::move(y), std::move(a), {"tallowbracken"});
    EXPECT_TRUE(u->pencere_olustur({.etiket = "main"}).has_value());
  }

  Yanit gonder(const std::string& ad, const json& arg = json::object()) {
    auto f = arka->komut_gonder("main", ad, arg.dump());
    for (int i = 0; i < 2500 && f.wait_for(2ms) != std::future_status::ready; ++i) arka->pompala();
    if (f.wait_for(0ms) != std::future_status::ready) return {false, "no answer"};
    return f.get();
  }
  // The reply as JSON; fails the test when the command failed.
  json basarili(const std::string& ad, const json& arg = json::object()) {
    Yanit y = gonder(ad, arg);
    EXPECT_TRUE(y.basarili) << ad << ": " << y.metin;
    return y.basarili ? json::parse(y.metin) : json();
  }
  int olay_sayisi(std::string_view ad) const {
    int n = 0;
    for (const auto& o : arka->olaylar())
      if (o.olay == ad && o.hedef == "main") ++n;
    return n;
  }
};

// ---- reading ---------------------------------------------------------------------------------------------------

TEST(SqlDosyasiOku, RecordOfADecodedFileAndTheSystemsTextOnFailure) {
  GeciciDizin g;
  auto p = g / "paket.pkb";
  yaz(p, b({0xFF, 0xFE, 0x30, 0x01, 0x41, 0x00}));
  auto r = dosya::sql_dosyasi_oku(p);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(*r, (json{{"yol", p.string()}, {"ad", "paket.pkb"}, {"icerik", "İA"}}));

  EXPECT_EQ(dosya::sql_dosyasi_oku(g / "yok.sql"), hata("No such file or directory (os error 2)"));
  EXPECT_EQ(dosya::sql_dosyasi_oku(g.yol()), hata("Is a directory (os error 21)"));

  // Path bytes that are not UTF-8 come back as U+FFFD; the extension is not looked at.
  auto garip = g / "k\xFF.bin";
  yaz(garip, "x");
  r = dosya::sql_dosyasi_oku(garip);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ((*r)["ad"], "k\uFFFD.bin");
  EXPECT_EQ((*r)["yol"], (g.yol().string() + "/k\uFFFD.bin"));
}

TEST(UzantiDestekli, CaseInsensitiveLastExtensionOnly) {
  const std::pair<const char*, bool> durumlar[] = {
      {"/a/b.sql", true},   {"x.SQL", true},     {"x.PkB", true},   {"x.txt", true},   {"x.pks", true},
      {"x.pls", true},      {"x.prc", true},     {"a.b.sql", true}, {"x.sql.bak", false}, {".sql", false},
      {"x.", false},        {"README", false},   {"x.docx", false}, {"/a.sql/", false}, {"x.sqll", false},
      {"dir.sql/x", false},
  };
  for (auto [yol, beklenen] : durumlar) EXPECT_EQ(dosya::uzanti_destekli(yol), beklenen) << yol;
}

// ---- saving ----------------------------------------------------------------------------------------------------

TEST(DosyaKaydet, KeepsTheEncodingOfTheFileOnDisk) {
  Ortam o;
  struct Durum {
    const char* ad;
    std::optional<std::string> eski;  // nothing: a new file
    std::string metin;
    std::string beklenen;
    bool utf8e = false;
  };
  const std::vector<Durum> durumlar = {
      {"le.sql", b({0xFF, 0xFE, 0x78, 0x00}), "İA", b({0xFF, 0xFE, 0x30, 0x01, 0x41, 0x00})},
      {"be.sql", b({0xFE, 0xFF, 0x00, 0x78}), "İA", b({0xFE, 0xFF, 0x01, 0x30, 0x00, 0x41})},
      {"bom.sql", b({0xEF, 0xBB, 0xBF, 0x78}), "ş", b({0xEF, 0xBB, 0xBF, 0xC5, 0x9F})},
      {"cp.sql", b({0xFE, 0x69}), "İstanbul", b({0xDD, 0x73, 0x74, 0x61, 0x6E, 0x62, 0x75, 0x6C})},
      // A character the code page cannot hold turns the whole file into plain UTF-8, and the reply says so.
      {"cp-ok.sql", b({0xFE, 0x69}), "ş→", "ş→", true},
      {"utf8.sql", "eski", "İ", "İ"},
      {"yeni.sql", std::nullopt, "İ", "İ"},
      {"bos.sql", "", "ş", "ş"},
  };
  for (const auto& d : durumlar) {
    auto p = o.g / d.ad;
    if (d.eski) yaz(p, *d.eski);
    json r = o.basarili("dosya_kaydet", {{"icerik", d.metin}, {"yol", p.string()}});
    json beklenen = {{"yol", p.string()}, {"ad", d.ad}};
    if (d.utf8e) beklenen["utf8eCevrildi"] = true;
    EXPECT_EQ(r, beklenen) << d.ad;
    EXPECT_EQ(oku(p), d.beklenen) << d.ad;
  }
  EXPECT_TRUE(o.diyalog->sorulanlar().empty());  // a given path needs no dialog

  // Saved again, the UTF-8 file from the fallback stays UTF-8.
  json r = o.basarili("dosya_kaydet", {{"icerik", "İ"}, {"yol", (o.g / "cp-ok.sql").string()}});
  EXPECT_FALSE(r.contains("utf8eCevrildi"));
  EXPECT_EQ(oku(o.g / "cp-ok.sql"), "İ");
}

TEST(DosyaKaydet, KeepsModeAndLinkAndLeavesNoTemporaryFile) {
  Ortam o;
  auto p = o.g / "kip.sql";
  yaz(p, b({0xFF, 0xFE}));
  fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  auto bag = o.g / "bag.sql";
  fs::create_symlink(p, bag);

  o.basarili("dosya_kaydet", {{"icerik", "A"}, {"yol", bag.string()}});
  EXPECT_TRUE(fs::is_symlink(bag));
  EXPECT_EQ(oku(p), b({0xFF, 0xFE, 0x41, 0x00}));
  EXPECT_EQ(fs::status(p).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  int dosya_sayisi = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(o.g.yol())) ++dosya_sayisi;
  EXPECT_EQ(dosya_sayisi, 2);

  Yanit y = o.gonder("dosya_kaydet", {{"icerik", "A"}, {"yol", (o.g / "yok" / "x.sql").string()}});
  EXPECT_FALSE(y.basarili);
  EXPECT_TRUE(y.metin.starts_with("could not write: ")) << y.metin;
}

// A path from the page: only an absolute one without NUL; through any chain of links the file at its end is
// written (created when the last link points at nothing yet); never a file of the program's own data folder.
TEST(DosyaKaydet, APathFromThePageIsConfined) {
  Ortam o;
  GeciciDizin ev;
  const char* eski_xdg = std::getenv("XDG_DATA_HOME");
  std::string eski = eski_xdg ? eski_xdg : "";
  ::setenv("XDG_DATA_HOME", ev.yol().c_str(), 1);
  fs::path veri = ev / test_yardim::KIMLIK;
  fs::create_directories(veri);
  yaz(veri / "baglantilar.json", "[]");

  // Refused before anything is touched.
  for (std::string yol : {std::string("../kacak.sql"), std::string("kacak.sql"), (o.g / "a").string() + std::string(1, '\0') + "b.sql"}) {
    Yanit y = o.gonder("dosya_kaydet", {{"icerik", "x"}, {"yol", yol}});
    EXPECT_FALSE(y.basarili) << yol;
    EXPECT_NE(y.metin.find("must be absolute"), std::string::npos) << y.metin;
  }
  EXPECT_FALSE(fs::exists(o.g / "a"));
  EXPECT_FALSE(fs::exists("../kacak.sql"));

  // A dangling link, relative, behind another link: the file it names appears, the links stay links.
  fs::create_directories(o.g / "alt");
  fs::create_symlink("alt/hedef.sql", o.g / "ic.sql");
  fs::create_symlink(o.g / "ic.sql", o.g / "dis.sql");
  json r = o.basarili("dosya_kaydet", {{"icerik", "SELECT 1"}, {"yol", (o.g / "dis.sql").string()}});
  EXPECT_EQ(r["yol"], (o.g / "dis.sql").string());
  EXPECT_TRUE(fs::is_symlink(o.g / "dis.sql"));
  EXPECT_TRUE(fs::is_symlink(o.g / "ic.sql"));
  EXPECT_EQ(oku(o.g / "alt" / "hedef.sql"), "SELECT 1");

  // The data folder, named or reached through a link, is out of reach.
  fs::create_symlink(veri / "baglantilar.json", o.g / "sinsi.sql");
  for (fs::path yol : {veri / "baglantilar.json", veri / "gecmis.db", o.g / "sinsi.sql", veri / "alt" / ".." / "x.json"}) {
    Yanit y = o.gonder("dosya_kaydet", {{"icerik", "ele geçti"}, {"yol", yol.string()}});
    EXPECT_FALSE(y.basarili) << yol;
    EXPECT_NE(y.metin.find("data folder"), std::string::npos) << y.metin;
  }
  EXPECT_EQ(oku(veri / "baglantilar.json"), "[]");
  EXPECT_FALSE(fs::exists(veri / "gecmis.db"));
  if (eski_xdg) ::setenv("XDG_DATA_HOME", eski.c_str(), 1);
  else ::unsetenv("XDG_DATA_HOME");
}

TEST(DosyaKaydet, AFailedWriteLeavesTheOldFileWhole) {
  GeciciDizin g;
  auto p = g / "eski.sql";
  yaz(p, "SELECT 1 FROM dual;");
  // A file-size limit makes the write fail part-way, as a full disk would (even for root).
  auto eski_isaret = std::signal(SIGXFSZ, SIG_IGN);
  rlimit eski{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &eski), 0);
  rlimit sinir = eski;
  sinir.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &sinir), 0);
  auto r = dosya::metin_kaydet(p, std::string(100000, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &eski);
  std::signal(SIGXFSZ, eski_isaret);

  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().starts_with("could not write: ")) << r.error();
  EXPECT_EQ(oku(p), "SELECT 1 FROM dual;");
  int dosya_sayisi = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(g.yol())) ++dosya_sayisi;
  EXPECT_EQ(dosya_sayisi, 1);
}

TEST(DosyaKaydet, WithoutAPathAsksWithAFilterChosenByTheSuggestedName) {
  Ortam o;
  struct Durum {
    json arg;
    std::string onerilen;
    DosyaFiltresi filtre;
  };
  const std::vector<Durum> durumlar = {
      {{{"icerik", "x"}}, "sorgu.sql", SQL_FILTRESI},
      {{{"icerik", "x"}, {"yol", ""}}, "sorgu.sql", SQL_FILTRESI},
      {{{"icerik", "x"}, {"yol", nullptr}, {"onerilenAd", "a.csv"}}, "a.csv", {"CSV", {"csv"}}},
      {{{"icerik", "x"}, {"onerilenAd", "A.CSV"}}, "A.CSV", SQL_FILTRESI},
      {{{"icerik", "x"}, {"onerilenAd", "r.json"}}, "r.json", {"JSON", {"json"}}},
  };
  for (std::size_t i = 0; i < durumlar.size(); ++i) {
    const auto& d = durumlar[i];
    auto hedef = o.g / ("hedef" + std::to_string(i));
    o.diyalog->sec(hedef);
    json r = o.basarili("dosya_kaydet", d.arg);
    EXPECT_EQ(r, (json{{"yol", hedef.string()}, {"ad", hedef.filename().string()}}));
    EXPECT_EQ(oku(hedef), "x");
    auto s = o.diyalog->sorulanlar().back();
    EXPECT_EQ(s.tur, DiyalogTuru::Kaydet);
    EXPECT_EQ(s.onerilen_ad, d.onerilen) << d.arg;
    EXPECT_EQ(s.filtreler, std::vector<DosyaFiltresi>{d.filtre}) << d.arg;
  }

  o.diyalog->iptal();
  EXPECT_EQ(o.gonder("dosya_kaydet", {{"icerik", "x"}}).metin, "null");
  o.diyalog->hata_ver("the chosen location is not a local path: sftp://h/x");
  Yanit y = o.gonder("dosya_kaydet", {{"icerik", "x"}});
  EXPECT_FALSE(y.basarili);
  EXPECT_EQ(y.metin, "the chosen location is not a local path: sftp://h/x");
}

TEST(DosyaKaydetIkili, DecodesBeforeTheDialogAndWritesTheBytes) {
  Ortam o;
  Yanit y = o.gonder("dosya_kaydet_ikili", {{"icerikB64", "QUJDR"}, {"onerilenAd", "x.bin"}});
  EXPECT_FALSE(y.basarili);
  EXPECT_EQ(y.metin, "base64: geçersiz uzunluk (son grup 1 karakter)");
  EXPECT_TRUE(o.diyalog->sorulanlar().empty());

  auto hedef = o.g / "rapor.pdf";
  o.diyalog->sec(hedef);
  json r = o.basarili("dosya_kaydet_ikili", {{"icerikB64", "AP8A/w=="}, {"onerilenAd", "rapor.pdf"}});
  EXPECT_EQ(r, (json{{"yol", hedef.string()}, {"ad", "rapor.pdf"}}));
  EXPECT_EQ(oku(hedef), b({0x00, 0xFF, 0x00, 0xFF}));
  auto s = o.diyalog->sorulanlar().back();
  EXPECT_EQ(s.onerilen_ad, "rapor.pdf");
  EXPECT_EQ(s.filtreler, (std::vector<DosyaFiltresi>{{"PDF", {"pdf"}}, {"All files", {"*"}}}));
}

TEST(DosyaYoluSor, OffersTheSuggestedNamesFilterAndWritesNothing) {
  Ortam o;
  auto hedef = o.g / "rapor";
  o.diyalog->sec(hedef);
  EXPECT_EQ(o.basarili("dosya_yolu_sor", {{"onerilenAd", "rapor"}}), json(hedef.string()));
  EXPECT_FALSE(fs::exists(hedef));
  auto s = o.diyalog->sorulanlar().back();
  EXPECT_EQ(s.tur, DiyalogTuru::Kaydet);
  EXPECT_EQ(s.filtreler, (std::vector<DosyaFiltresi>{{"RAPOR", {"rapor"}}}));

  o.diyalog->sec(o.g / "a\xFE.csv");
  EXPECT_EQ(o.basarili("dosya_yolu_sor", {{"onerilenAd", "disa.aktarim.csv"}}),
            json(o.g.yol().string() + "/a\uFFFD.csv"));
  EXPECT_EQ(o.diyalog->sorulanlar().back().filtreler, (std::vector<DosyaFiltresi>{{"CSV", {"csv"}}}));
}

TEST(AcmaKomutlari, ReadWithTheirOwnRulesAndFilters) {
  Ortam o;
  auto cp = o.g / "baglantilar.xml";
  yaz(cp, b({0x3C, 0x61, 0x3E, 0xDD, 0xFE, 0x3C, 0x2F, 0x61, 0x3E}));  // <a>İş</a> in Windows-1254
  auto sql = o.g / "s.SQL";
  yaz(sql, b({0xEF, 0xBB, 0xBF, 0x53}));
  auto veri = o.g / "v.xlsx";
  yaz(veri, b({0x50, 0x4B, 0x03, 0x04, 0x00}));

  o.diyalog->sec(sql);
  EXPECT_EQ(o.basarili("dosya_ac"), (json{{"yol", sql.string()}, {"ad", "s.SQL"}, {"icerik", "S"}}));
  o.diyalog->sec(cp);
  EXPECT_EQ(o.basarili("baglanti_ice_aktar_dosyasi_ac"),
            (json{{"yol", cp.string()}, {"ad", "baglantilar.xml"}, {"icerik", "<a>İş</a>"}}));
  o.diyalog->sec(veri);
  EXPECT_EQ(o.basarili("veri_dosyasi_ac"), (json{{"yol", veri.string()}, {"ad", "v.xlsx"}, {"icerikB64", "UEsDBAA="}}));
  o.diyalog->sec(sql);
  EXPECT_EQ(o.basarili("rapor_ice_aktar_dosyasi_ac")["icerik"], "\uFEFFS");  // no detection: the mark stays

  // A report list is read strictly as UTF-8.
  o.diyalog->sec(cp);
  Yanit y = o.gonder("rapor_ice_aktar_dosyasi_ac");
  EXPECT_FALSE(y.basarili);
  EXPECT_EQ(y.metin, "could not read: " + dosya_oku::sistem_hatasi(EILSEQ));

  auto sorulan = o.diyalog->sorulanlar();
  ASSERT_EQ(sorulan.size(), 5u);
  for (const auto& s : sorulan) EXPECT_EQ(s.tur, DiyalogTuru::Ac);
  EXPECT_EQ(sorulan[0].filtreler, std::vector<DosyaFiltresi>{SQL_FILTRESI});
  EXPECT_EQ(sorulan[1].filtreler,
            (std::vector<DosyaFiltresi>{{"Connection files (XML, JSON, CONNECTIONS)", {"xml", "json", "connections"}}}));
  EXPECT_EQ(sorulan[2].filtreler, (std::vector<DosyaFiltresi>{{"Data files (CSV, Excel)", {"csv", "txt", "xlsx"}}}));
  EXPECT_EQ(sorulan[3].filtreler, (std::vector<DosyaFiltresi>{{"JSON", {"json"}}}));

  // Cancelled: null; unreadable: the read text around the system's.
  for (const char* ad : {"dosya_ac", "baglanti_ice_aktar_dosyasi_ac", "veri_dosyasi_ac", "rapor_ice_aktar_dosyasi_ac"}) {
    o.diyalog->iptal();
    Yanit iptal = o.gonder(ad);
    EXPECT_TRUE(iptal.basarili) << ad;
    EXPECT_EQ(iptal.metin, "null") << ad;
    o.diyalog->sec(o.g / "silindi.sql");
    Yanit yok = o.gonder(ad);
    EXPECT_FALSE(yok.basarili) << ad;
    EXPECT_EQ(yok.metin, "could not read: No such file or directory (os error 2)") << ad;
  }
  o.diyalog->iptal();
  EXPECT_EQ(o.gonder("dosya_yolu_sor", {{"onerilenAd", "a.csv"}}).metin, "null");
  o.diyalog->iptal();
  EXPECT_EQ(o.gonder("dosya_kaydet_ikili", {{"icerikB64", ""}, {"onerilenAd", "a.csv"}}).metin, "null");
  EXPECT_EQ(o.diyalog->kalan_cevap(), 0u);
}

TEST(AcmaKomutlari, TextsInTheLanguageOfTheMoment) {
  Ortam o;
  dil::TURKCE = true;
  o.diyalog->sec(o.g / "yok.sql");
  Yanit y = o.gonder("dosya_ac");
  o.diyalog->sec(o.g / "a.bin");
  o.basarili("dosya_kaydet_ikili", {{"icerikB64", ""}, {"onerilenAd", "a.bin"}});
  dil::TURKCE = false;
  EXPECT_EQ(y.metin, "okunamadı: No such file or directory (os error 2)");
  auto s = o.diyalog->sorulanlar();
  EXPECT_EQ(s[0].filtreler, (std::vector<DosyaFiltresi>{{"SQL dosyaları", SQL_FILTRESI.uzantilar}}));
  EXPECT_EQ(s[1].filtreler[1], (DosyaFiltresi{"Tüm dosyalar", {"*"}}));
}

TEST(Diyaloglar, WithoutRegisteredDialogsTheCommandsSaySo) {
  auto a = std::make_unique<kabuk::sahte::SahteArka>();
  auto* arka = a.get();
  kabuk::Kurucu k;
  k.komutlar(komut::yonlendirici(komut::program_govdeleri()));
  auto u = k.insa({}, std::move(a), {});
  auto f = arka->komut_gonder("main", "dosya_ac", "{}");
  for (int i = 0; i < 2500 && f.wait_for(2ms) != std::future_status::ready; ++i) arka->pompala();
  ASSERT_EQ(f.wait_for(0ms), std::future_status::ready);
  Yanit y = f.get();
  EXPECT_FALSE(y.basarili);
  EXPECT_EQ(y.metin, "native dialogs are not available in this build");
}

// ---- files waiting for the main window --------------------------------------------------------------------------

TEST(BekleyenDosyalar, EachPathIsDeliveredOnceInItsForm) {
  Ortam o;
  auto a = o.g / "a.sql";
  yaz(a, b({0xDD}));
  auto buyuk = o.g / "B.SQL";
  yaz(buyuk, "b");
  auto belge = o.g / "x.docx";
  yaz(belge, "d");
  auto silinecek = o.g / "sonra.pkb";
  yaz(silinecek, "s");

  // A launch: the option is dropped, the missing file kept to be reported; a relative argument is resolved
  // against the folder.
  dosya::kuyruga_ekle(*o.u, dosya::komut_satiri_yollari({"tallowbracken", "-psn_0_123", "a.sql", "yok.sql"}, o.g.yol()));
  EXPECT_EQ(o.olay_sayisi("bekleyen-dosyalar"), 1);
  // Drops: unfiltered, duplicates kept.
  dosya::kuyruga_ekle(*o.u, {o.g.yol().string(), belge.string(), buyuk.string(), a.string(), silinecek.string()});
  dosya::kuyruga_ekle(*o.u, {});
  EXPECT_EQ(o.olay_sayisi("bekleyen-dosyalar"), 2);
  fs::remove(silinecek);

  const std::string desteklenmiyor = "this file type cannot be opened (.sql, .pks, .pkb, .pls, .prc, .txt)";
  json beklenen = json::array({
      {{"yol", a.string()}, {"ad", "a.sql"}, {"icerik", "İ"}},
      {{"yol", (o.g / "yok.sql").string()}, {"ad", "yok.sql"}, {"hata", "the file does not exist"}},
      {{"yol", o.g.yol().string()}, {"ad", o.g.yol().filename().string()}, {"hata", desteklenmiyor}},
      {{"yol", belge.string()}, {"ad", "x.docx"}, {"hata", desteklenmiyor}},
      {{"yol", buyuk.string()}, {"ad", "B.SQL"}, {"icerik", "b"}},
      {{"yol", a.string()}, {"ad", "a.sql"}, {"icerik", "İ"}},
      {{"yol", silinecek.string()}, {"ad", "sonra.pkb"}, {"hata", "the file does not exist"}},
  });
  EXPECT_EQ(o.basarili("bekleyen_dosyalari_al"), beklenen);
  EXPECT_EQ(o.basarili("bekleyen_dosyalari_al"), json::array());
}

TEST(BekleyenDosyalar, OverlappingRequestsNeverShareAPath) {
  dosya::BekleyenDosyalar d;
  GeciciDizin g;
  std::vector<std::string> yollar;
  for (int i = 0; i < 200; ++i) yollar.push_back((g / ("f" + std::to_string(i) + ".docx")).string());
  {
    std::lock_guard l(d.kilit);
    d.yollar = yollar;
  }
  auto f1 = std::async(std::launch::async, [&] { return dosya::bekleyen_dosyalari_al(d); });
  auto f2 = std::async(std::launch::async, [&] { return dosya::bekleyen_dosyalari_al(d); });
  json r1 = f1.get(), r2 = f2.get();
  EXPECT_EQ(r1.size() + r2.size(), 200u);
  EXPECT_TRUE(r1.empty() || r2.empty());
}

}  // namespace
