#include "worksheet/gecmis.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "komut/komut_yonlendirici.h"
#include "ortak/dosya_yaz.h"
#include "ortak/maske.h"
#include "ortak/utf8.h"
#include "ortak/veri_dizini.h"

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;

namespace gecmis {

namespace {

constexpr const char* TABLO_OLUSTUR =
    "CREATE TABLE IF NOT EXISTS gecmis (\n"
    "            id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "            baglanti TEXT NOT NULL,\n"
    "            sql_metin TEXT NOT NULL,\n"
    "            sure_ms REAL NOT NULL,\n"
    "            zaman TEXT NOT NULL DEFAULT (datetime('now', 'localtime')))";

// Columns added after the first version; on a file that has them the statement fails and changes nothing.
constexpr const char* EK_KOLONLAR[] = {
    "ALTER TABLE gecmis ADD COLUMN durum TEXT NOT NULL DEFAULT 'basarili'",
    "ALTER TABLE gecmis ADD COLUMN hata TEXT",
};

constexpr const char* EKLE = "INSERT INTO gecmis (baglanti, sql_metin, sure_ms, durum, hata) VALUES (?1, ?2, ?3, ?4, ?5)";
constexpr const char* BUDA =
    "DELETE FROM gecmis WHERE baglanti = ?1 AND id NOT IN\n"
    "            (SELECT id FROM gecmis WHERE baglanti = ?1 ORDER BY id DESC LIMIT 1000)";
constexpr const char* LISTELE =
    "SELECT id, sql_metin, sure_ms, zaman, durum, hata FROM gecmis\n"
    "              WHERE baglanti = ?1 AND sql_metin LIKE ?2 ESCAPE '\\'\n"
    "              ORDER BY id DESC LIMIT 200";
constexpr const char* TEMIZLE = "DELETE FROM gecmis WHERE baglanti = ?1";

}  // namespace

// ---- the file --------------------------------------------------------------------------------------------------

Sonuc<std::unique_ptr<SQLite::Database>> ac(kabuk::Uygulama& u) {
  auto dizin = veri_dizini::veri_dizini(u);
  if (!dizin) return hata(dizin.error());
  std::error_code ec;
  fs::create_directories(*dizin, ec);
  if (ec) return hata(ec.message());
  dosya_yaz::ozel_dosya_hazirla(*dizin / std::string(DOSYA_ADI));
  try {
    auto db = std::make_unique<SQLite::Database>((*dizin / std::string(DOSYA_ADI)).string(),
                                                 SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, 5000);
    sqlite3_extended_result_codes(db->getHandle(), 1);
    // A write-ahead log synced at checkpoints only: a commit is one append, with no sync and no journal to unlink
    // on the statement's path. What was committed survives a crash of the program (the log is in the system's
    // cache and is replayed at the next open); only a crash of the whole machine can take the newest rows.
    db->exec("PRAGMA journal_mode=WAL");
    db->exec("PRAGMA synchronous=NORMAL");
    db->exec(TABLO_OLUSTUR);
    for (const char* k : EK_KOLONLAR) db->tryExec(k);
    return db;
  } catch (const std::exception& e) {
    return hata(e.what());
  }
}

// ---- the one open connection -----------------------------------------------------------------------------------

namespace {

// The history is written after every statement a worksheet runs: the file stays open between them instead of
// being opened, set up and closed each time. One connection for the process, used under its lock; it is opened
// again when the data folder's file is another one (moved, deleted, a new data folder) or in a forked child, which
// must not use its parent's connection.
struct Paylasilan {
  std::mutex kilit;
  std::unique_ptr<SQLite::Database> db;
  std::string yol;
  dev_t aygit = 0;
  ino_t dugum = 0;
  pid_t surec = 0;
};

Paylasilan& paylasilan() {
  static auto* p = new Paylasilan;  // never destroyed: a thread may still record while the program exits
  return *p;
}

// Runs `is` on the shared connection. A connection that failed is closed, so that the next call opens the file
// again rather than keep a broken handle.
template <typename T>
Sonuc<T> paylasilanla(kabuk::Uygulama& u, const std::function<Sonuc<T>(SQLite::Database&)>& is) {
  auto dizin = veri_dizini::veri_dizini(u);
  if (!dizin) return hata(dizin.error());
  const std::string yol = (*dizin / std::string(DOSYA_ADI)).string();
  auto& p = paylasilan();
  std::lock_guard kilit(p.kilit);
  if (p.db && p.surec != ::getpid()) {
    (void)p.db.release();  // the parent's handle: closing it here would touch the parent's locks
  }
  struct stat st{};
  if (p.db && (p.yol != yol || ::stat(yol.c_str(), &st) != 0 || st.st_dev != p.aygit || st.st_ino != p.dugum))
    p.db.reset();
  if (!p.db) {
    auto db = ac(u);
    if (!db) return hata(db.error());
    if (::stat(yol.c_str(), &st) != 0) return hata("the history file is gone");
    p.db = std::move(*db);
    p.yol = yol;
    p.aygit = st.st_dev;
    p.dugum = st.st_ino;
    p.surec = ::getpid();
  }
  try {
    auto r = is(*p.db);
    if (!r) p.db.reset();
    return r;
  } catch (const std::exception& e) {
    p.db.reset();
    return hata(e.what());
  }
}

}  // namespace

// ---- recording -------------------------------------------------------------------------------------------------

void ekle_durumlu(kabuk::Uygulama& u, std::string_view baglanti, std::string_view sql, std::string_view durum,
                  std::optional<std::string_view> hata_metni, double sure_ms) {
  try {
    const std::string maskeli = sifreyi_maskele(sql);
    (void)paylasilanla<bool>(u, [&](SQLite::Database& db) -> Sonuc<bool> {
    // The line and the pruning are one commit.
    SQLite::Transaction islem(db);
    try {
      SQLite::Statement ekle(db, EKLE);
      ekle.bind(1, std::string(baglanti));
      ekle.bind(2, maskeli);
      ekle.bind(3, sure_ms);
      ekle.bind(4, std::string(durum));
      if (hata_metni)
        ekle.bind(5, sifreyi_maskele(*hata_metni));
      else
        ekle.bind(5);
      ekle.exec();
    } catch (const std::exception&) {
    }
    try {
      SQLite::Statement buda(db, BUDA);
      buda.bind(1, std::string(baglanti));
      buda.exec();
    } catch (const std::exception&) {
    }
    islem.commit();
    return true;
    });
  } catch (...) {
    // The history never changes the statement's own answer.
  }
}

void hata_ekle(kabuk::Uygulama& u, std::string_view baglanti, std::string_view sql, std::string_view hata_metni,
               double sure_ms) {
  const std::string_view durum = hata_metni.find("ORA-01013") != std::string_view::npos ? "iptal" : "hata";
  std::string_view satir = hata_metni.substr(0, hata_metni.find('\n'));
  if (satir.size() < hata_metni.size() && satir.ends_with('\r')) satir.remove_suffix(1);
  const std::string onarilmis = utf8::onar(satir);
  std::size_t i = 0;
  for (std::size_t n = 0; n < HATA_SINIRI && i < onarilmis.size(); ++n) utf8::oku(onarilmis, i);
  ekle_durumlu(u, baglanti, sql, durum, std::string_view(onarilmis).substr(0, i), sure_ms);
}

// ---- reading and clearing --------------------------------------------------------------------------------------

ordered_json satir_json(const GecmisSatiri& s) {
  ordered_json j;
  j["id"] = s.id;
  j["sql_metin"] = s.sql_metin;
  j["sure_ms"] = s.sure_ms;
  j["zaman"] = s.zaman;
  j["durum"] = s.durum;
  j["hata"] = s.hata ? ordered_json(*s.hata) : ordered_json(nullptr);
  return j;
}

Sonuc<std::vector<GecmisSatiri>> gecmis_listesi(kabuk::Uygulama& u, std::string_view baglanti,
                                                std::optional<std::string_view> aranan) {
  // The user's "%", "_" and backslash are literal: an unescaped backslash would swallow the character after it,
  // and a search for a Windows path would find nothing.
  std::string desen = "%";
  for (char c : aranan.value_or("")) {
    if (c == '%' || c == '_' || c == '\\') desen += '\\';
    desen += c;
  }
  desen += '%';
  return paylasilanla<std::vector<GecmisSatiri>>(u, [&](SQLite::Database& db) -> Sonuc<std::vector<GecmisSatiri>> {
    SQLite::Statement sorgu(db, LISTELE);
    sorgu.bind(1, std::string(baglanti));
    sorgu.bind(2, desen);
    std::vector<GecmisSatiri> satirlar;
    while (sorgu.executeStep()) {
      auto tur = [&](int k) { return sorgu.getColumn(k).getType(); };
      // A row written by hand or by a broken build is left out rather than failing the whole list.
      if (tur(0) != SQLITE_INTEGER || tur(1) != SQLITE_TEXT || (tur(2) != SQLITE_FLOAT && tur(2) != SQLITE_INTEGER) ||
          tur(3) != SQLITE_TEXT || tur(4) != SQLITE_TEXT || (tur(5) != SQLITE_TEXT && tur(5) != SQLITE_NULL))
        continue;
      GecmisSatiri s;
      s.id = sorgu.getColumn(0).getInt64();
      s.sql_metin = sorgu.getColumn(1).getString();
      s.sure_ms = sorgu.getColumn(2).getDouble();
      s.zaman = sorgu.getColumn(3).getString();
      s.durum = sorgu.getColumn(4).getString();
      if (tur(5) == SQLITE_TEXT) s.hata = sorgu.getColumn(5).getString();
      satirlar.push_back(std::move(s));
    }
    return satirlar;
  });
}

Sonuc<void> gecmis_temizle(kabuk::Uygulama& u, std::string_view baglanti) {
  auto r = paylasilanla<bool>(u, [&](SQLite::Database& db) -> Sonuc<bool> {
    SQLite::Statement sil(db, TEMIZLE);
    sil.bind(1, std::string(baglanti));
    sil.exec();
    return true;
  });
  if (!r) return hata(r.error());
  return {};
}

// ---- password masking ------------------------------------------------------------------------------------------

std::string sifreyi_maskele(std::string_view metin) { return maske::maskele(metin, maske::Hedef::Gecmis); }

// ---- commands --------------------------------------------------------------------------------------------------

void komutlari_kaydet(komut::Kayit& k) {
  k.govde("gecmis_listesi", [](komut::Cagri& c) -> Sonuc<json> {
    auto aranan = c.secimli<std::string>("aranan");
    auto r = gecmis_listesi(c.u, c.al<std::string>("baglanti"),
                            aranan ? std::optional<std::string_view>(*aranan) : std::nullopt);
    if (!r) return hata(r.error());
    ordered_json dizi = ordered_json::array();
    for (const auto& s : *r) dizi.push_back(satir_json(s));
    return json::parse(dizi.dump());
  });
  k.govde("gecmis_temizle", [](komut::Cagri& c) { return gecmis_temizle(c.u, c.al<std::string>("baglanti")); });
}

}  // namespace gecmis
