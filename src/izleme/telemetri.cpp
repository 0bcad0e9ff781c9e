/*
 * Keeps samples of session activity in a local SQLite database and holds its size down. Each
 * sample is a parent row whose id ties its session and metric rows to it, all written in one
 * transaction. JSON cells pass through two conversion rules first, and a cell that fits neither
 * becomes NULL. Two kinds of pruning work on the same tables, one by age over all connections and
 * one by estimated bytes for a single connection. Both delete children before parents, since the
 * parent rows are what identify the children.
 */
#include "izleme/telemetri.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <mutex>
#include <system_error>

#include <SQLiteCpp/SQLiteCpp.h>
#include <nlohmann/json.hpp>

#include "ortak/sqlite_acilis.h"
#include "ortak/utf8.h"
#include "ortak/veri_dizini.h"

namespace izleme {

using json = nlohmann::json;

namespace {

// Can run at every opening because of IF NOT EXISTS. The child tables declare no foreign key, so
// SQLite removes nothing by itself and each delete must cover all three tables. AUTOINCREMENT
// never hands out an old id again, which the size pruning relies on when it takes id order as age.
constexpr const char* SEMA =
    "CREATE TABLE IF NOT EXISTS telemetri_ornek ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, baglanti TEXT NOT NULL, zaman INTEGER NOT NULL, "
    "aktif INTEGER NOT NULL, bloklu INTEGER NOT NULL, sure_ms REAL NOT NULL);"
    "CREATE INDEX IF NOT EXISTS ix_telemetri_ornek ON telemetri_ornek(baglanti, zaman);"
    "CREATE TABLE IF NOT EXISTS telemetri_oturum ("
    "ornek_id INTEGER NOT NULL, sid INTEGER, serial_no INTEGER, kullanici TEXT, makine TEXT, program TEXT, "
    "modul TEXT, sql_id TEXT, sinif TEXT, olay TEXT, bloklayan INTEGER, bekleme_sn INTEGER);"
    "CREATE INDEX IF NOT EXISTS ix_telemetri_oturum ON telemetri_oturum(ornek_id);"
    "CREATE TABLE IF NOT EXISTS telemetri_metrik (ornek_id INTEGER NOT NULL, ad TEXT NOT NULL, deger REAL NOT NULL);"
    "CREATE INDEX IF NOT EXISTS ix_telemetri_metrik ON telemetri_metrik(ornek_id);";

// Makes a missing key, a null cell and a row that is not an object look alike. The reference
// points into `satir` or at the static null, so it must not outlive the row.
const json& hucre(const json& satir, const char* anahtar) {
  static const json YOK;
  if (!satir.is_object()) return YOK;
  auto it = satir.find(anahtar);
  return it == satir.end() ? YOK : *it;
}

// NULL has to be bound explicitly: resetting a statement keeps its bindings, so a skipped one
// would repeat the previous session's value.
void bagla_tam(SQLite::Statement& s, int sira, const std::optional<std::int64_t>& v) {
  if (v) s.bind(sira, static_cast<std::int64_t>(*v));
  else s.bind(sira);
}
// The bind copies the text, which matters because callers pass a temporary that is gone before the
// statement runs.
void bagla_metin(SQLite::Statement& s, int sira, const std::optional<std::string>& v) {
  if (v) s.bind(sira, *v);
  else s.bind(sira);
}

}  // namespace

// An empty string becomes NULL, so the table has one form for "no value". The number 12 becomes
// "12", while true, arrays and objects give nothing.
std::optional<std::string> metin(const json& v) {
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    if (s.empty()) return std::nullopt;
    return s;
  }
  if (v.is_number()) return v.dump();
  return std::nullopt;
}

// Strings are read more widely than JSON numbers: " +12.9 " gives 12 and "-3.7" gives -3, but
// "12abc" gives nothing and so does the JSON number 3.5.
std::optional<std::int64_t> tam(const json& v) {
  if (v.is_number_integer()) {
    if (v.is_number_unsigned()) {
      const auto n = v.get<std::uint64_t>();
      if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
      return static_cast<std::int64_t>(n);
    }
    return v.get<std::int64_t>();
  }
  if (!v.is_string()) return std::nullopt;
  std::string_view s = utf8::bosluk_kirp(v.get_ref<const std::string&>());
  // std::from_chars accepts neither leading white space nor a plus sign, so both are removed
  // first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  double d = 0;
  auto [son, ec] = std::from_chars(s.data(), s.data() + s.size(), d, std::chars_format::general);
  // Out of range still reads as ±inf or 0 below; anything left unread is not a number.
  if (son != s.data() + s.size()) return std::nullopt;
  if (ec == std::errc::result_out_of_range) {
    // from_chars leaves `d` unset here: decide by the sign and the exponent's direction.
    const bool eksi = s.front() == '-';
    const auto e = s.find_first_of("eE");
    const bool kucuk = e != std::string_view::npos && s.substr(e + 1).starts_with('-');
    // "1e-400" is too small for a double and reads as 0; "1e400" goes on to the largest integer
    // and "-1e400" to the smallest.
    if (kucuk) return 0;
    return eksi ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
  }
  if (ec != std::errc()) return std::nullopt;
  if (std::isnan(d)) return 0;
  d = std::trunc(d);
  // As a double this literal rounds up to 2^63, one above the largest integer. The comparison must
  // therefore be >=, since casting 2^63 itself would be undefined. "inf" also ends here.
  if (d >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
  if (d <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(d);
}

Sonuc<std::filesystem::path> telemetri_yolu(kabuk::Uygulama& u) {
  auto dizin = veri_dizini::veri_dizini(u);
  if (!dizin) return hata(dizin.error());
  std::error_code ec;
  std::filesystem::create_directories(*dizin, ec);
  if (ec) return hata(ec.message());
  return *dizin / std::string(TELEMETRI_DOSYASI);
}

Sonuc<std::unique_ptr<SQLite::Database>> dosyadan_ac(const std::filesystem::path& yol) {
  // The sampler writes the file while the monitoring view reads it, each with its own connection.
  std::lock_guard l(sqlite_acilis::kilit());
  try {
    auto db = std::make_unique<SQLite::Database>(yol.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE |
                                                                   SQLite::OPEN_URI | SQLite::OPEN_NOMUTEX,
                                                 5000);
    // WAL mode is stored in the file, but synchronous belongs to the connection and has to be set
    // at each opening.
    db->exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
    db->exec(SEMA);
    return db;
  } catch (const std::exception& e) {
    return hata(e.what());
  }
}

Sonuc<std::int64_t> ornek_yaz(SQLite::Database& db, std::string_view baglanti, std::int64_t zaman,
                              const json& satirlar, const Metrikler& metrikler, double sure_ms) {
  static const json BOS = json::array();
  const json& liste = satirlar.is_array() ? satirlar : BOS;
  std::int64_t bloklu = 0;
  // A session counts as blocked when BLOKLAYAN reads as an integer. The list is walked before the
  // transaction because the parent row, written first, already carries the total.
  for (const auto& s : liste)
    if (tam(hucre(s, "BLOKLAYAN"))) ++bloklu;
  try {
    // Rolls back in its destructor unless committed, so an exception from any insert below removes
    // the whole sample.
    SQLite::Transaction islem(db, SQLite::TransactionBehavior::DEFERRED);
    SQLite::Statement o(db,
                        "INSERT INTO telemetri_ornek (baglanti, zaman, aktif, bloklu, sure_ms) "
                        "VALUES (?1, ?2, ?3, ?4, ?5)");
    o.bind(1, std::string(baglanti));
    o.bind(2, static_cast<std::int64_t>(zaman));
    // Must equal the number of session rows written below, because the size estimate uses aktif +
    // 1 as the sample's row count without looking at telemetri_oturum.
    o.bind(3, static_cast<std::int64_t>(liste.size()));
    o.bind(4, static_cast<std::int64_t>(bloklu));
    o.bind(5, sure_ms);
    o.exec();
    // Read right after the parent insert: the session and metric inserts would replace the last
    // row id with their own.
    const std::int64_t id = db.getLastInsertRowid();
    if (!liste.empty()) {
      SQLite::Statement s(db,
                          "INSERT INTO telemetri_oturum (ornek_id, sid, serial_no, kullanici, makine, program, modul, "
                          "sql_id, sinif, olay, bloklayan, bekleme_sn) "
                          "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
      for (const auto& r : liste) {
        s.bind(1, static_cast<std::int64_t>(id));
        bagla_tam(s, 2, tam(hucre(r, "SID")));
        bagla_tam(s, 3, tam(hucre(r, "SERIAL_NO")));
        bagla_metin(s, 4, metin(hucre(r, "USERNAME")));
        bagla_metin(s, 5, metin(hucre(r, "MACHINE")));
        bagla_metin(s, 6, metin(hucre(r, "PROGRAM")));
        bagla_metin(s, 7, metin(hucre(r, "MODUL")));
        bagla_metin(s, 8, metin(hucre(r, "SQL_ID")));
        bagla_metin(s, 9, metin(hucre(r, "SINIF")));
        bagla_metin(s, 10, metin(hucre(r, "OLAY")));
        bagla_tam(s, 11, tam(hucre(r, "BLOKLAYAN")));
        bagla_tam(s, 12, tam(hucre(r, "BEKLEME_SN")));
        s.exec();
        // A statement that has run must be reset before new values can be bound to it.
        s.reset();
      }
    }
    if (!metrikler.empty()) {
      SQLite::Statement m(db, "INSERT INTO telemetri_metrik (ornek_id, ad, deger) VALUES (?1, ?2, ?3)");
      for (const auto& [ad, deger] : metrikler) {
        m.bind(1, static_cast<std::int64_t>(id));
        m.bind(2, ad);
        m.bind(3, deger);
        m.exec();
        m.reset();
      }
    }
    islem.commit();
    return id;
  } catch (const std::exception& e) {
    return hata(e.what());
  }
}

Sonuc<std::int64_t> buda(SQLite::Database& db, std::int64_t gun, std::int64_t simdi) {
  // Times are in seconds. With gun 7 and simdi 1000000 the limit is 1000000 - 604800 = 395200, and
  // a sample at exactly 395200 stays. A gun of 0 or less counts as 1, so a bad setting cannot
  // clear the history.
  const std::int64_t esik = simdi - std::max<std::int64_t>(gun, 1) * 86400;
  static constexpr const char* SILMELER[] = {
      "DELETE FROM telemetri_metrik WHERE ornek_id IN (SELECT id FROM telemetri_ornek WHERE zaman < ?1)",
      "DELETE FROM telemetri_oturum WHERE ornek_id IN (SELECT id FROM telemetri_ornek WHERE zaman < ?1)",
      "DELETE FROM telemetri_ornek WHERE zaman < ?1"};
  std::int64_t son = 0;
  try {
    for (const char* sql : SILMELER) {
      SQLite::Statement s(db, sql);
      s.bind(1, static_cast<std::int64_t>(esik));
      // Overwritten by each delete; the last one removes the parents, so the result counts samples
      // and not child rows.
      son = s.exec();
    }
  } catch (const std::exception& e) {
    return hata(e.what());
  }
  return son;
}

namespace {

struct Agirlik {
  std::int64_t canli = 0;   // bytes of the pages in use
  std::int64_t hepsi = 0;   // rows of every connection
  std::int64_t bunun = 0;   // rows of this one
};

// A sample weighs its own row and its session rows; metrics are a few rows per sample and ride along.
Agirlik agirlik(SQLite::Database& db, std::string_view baglanti) {
  Agirlik a;
  const auto tek = [&](const char* sql) {
    SQLite::Statement s(db, sql);
    s.executeStep();
    return s.getColumn(0).getInt64();
  };
  // Free pages are left out because deleting rows does not by itself shrink the file. With 1000
  // pages, 200 of them free, at 4096 bytes each, 3276800 bytes are in use.
  a.canli = (tek("PRAGMA page_count") - tek("PRAGMA freelist_count")) * tek("PRAGMA page_size");
  // SUM over no rows is NULL; COALESCE makes it 0 for an empty table.
  a.hepsi = tek("SELECT COALESCE(SUM(aktif + 1), 0) FROM telemetri_ornek");
  SQLite::Statement s(db, "SELECT COALESCE(SUM(aktif + 1), 0) FROM telemetri_ornek WHERE baglanti = ?1");
  s.bind(1, std::string(baglanti));
  s.executeStep();
  a.bunun = s.getColumn(0).getInt64();
  return a;
}

// An estimate that assumes equally large rows: 3276800 bytes with 250 of 1000 rows gives 819200.
// The product is formed in long double because it could overflow 64 bits.
std::int64_t pay(const Agirlik& a) {
  if (a.hepsi <= 0) return 0;
  return static_cast<std::int64_t>(static_cast<long double>(a.canli) * a.bunun / a.hepsi);
}

}  // namespace

Sonuc<std::int64_t> kullanilan_bayt(SQLite::Database& db, std::string_view baglanti) {
  try {
    return pay(agirlik(db, baglanti));
  } catch (const std::exception& e) {
    return hata(e.what());
  }
}

Sonuc<std::int64_t> boyut_sinirla(SQLite::Database& db, std::string_view baglanti, std::int64_t sinir_bayt) {
  try {
    const Agirlik a = agirlik(db, baglanti);
    const std::int64_t kullanilan = pay(a);
    // Rows of this connection are also part of `hepsi`, so passing this check means the division
    // below is not by zero.
    if (kullanilan <= sinir_bayt || a.bunun <= 0) return 0;
    // The rows to let go, at the file's bytes per row, down to nine tenths of the bound.
    const long double satir_basi = static_cast<long double>(a.canli) / a.hepsi;
    // At 70000000 bytes for 100000 rows, a row weighs 700 bytes. A connection with 25000 rows uses
    // 17500000; with a bound of 16000000 the target is 14400000, and 3100000 / 700 = 4428.6
    // becomes 4429 rows.
    const auto fazla = static_cast<std::int64_t>((kullanilan - sinir_bayt * 0.9L) / satir_basi) + 1;
    // Adds up row weights from the oldest sample and picks the first where the sum reaches
    // `fazla`. With weights 10, 5 and 8 and 12 rows to drop, the sums are 10, 15 and 23, so the
    // second sample's id is taken and 15 rows go.
    SQLite::Statement esik(db,
                           "SELECT id FROM (SELECT id, SUM(aktif + 1) OVER (ORDER BY id) AS k "
                           "FROM telemetri_ornek WHERE baglanti = ?1) WHERE k >= ?2 ORDER BY k LIMIT 1");
    esik.bind(1, std::string(baglanti));
    esik.bind(2, static_cast<std::int64_t>(fazla));
    std::int64_t son_id = 0;
    if (esik.executeStep()) {
      son_id = esik.getColumn(0).getInt64();
    } else {
      // Reached when all the connection's rows together are fewer than `fazla`, as with a bound of
      // 0: every sample up to the newest goes.
      SQLite::Statement en(db, "SELECT MAX(id) FROM telemetri_ornek WHERE baglanti = ?1");
      en.bind(1, std::string(baglanti));
      en.executeStep();
      son_id = en.getColumn(0).getInt64();
    }
    // Ends the read this statement still holds open, so the write transaction below does not start
    // on top of an old snapshot.
    esik.reset();
    // Ids rise as samples are written: the oldest are those up to the one found, whatever the clock did.
    static constexpr const char* SILMELER[] = {
        "DELETE FROM telemetri_metrik WHERE ornek_id IN "
        "(SELECT id FROM telemetri_ornek WHERE baglanti = ?1 AND id <= ?2)",
        "DELETE FROM telemetri_oturum WHERE ornek_id IN "
        "(SELECT id FROM telemetri_ornek WHERE baglanti = ?1 AND id <= ?2)",
        "DELETE FROM telemetri_ornek WHERE baglanti = ?1 AND id <= ?2"};
    // IMMEDIATE takes the write lock before the first delete, waiting for another writer up to the
    // connection's busy timeout. A failure in any delete undoes all three.
    SQLite::Transaction islem(db, SQLite::TransactionBehavior::IMMEDIATE);
    std::int64_t silinen = 0;
    for (const char* sql : SILMELER) {
      SQLite::Statement s(db, sql);
      s.bind(1, std::string(baglanti));
      s.bind(2, static_cast<std::int64_t>(son_id));
      silinen = s.exec();
    }
    islem.commit();
    return silinen;
  } catch (const std::exception& e) {
    return hata(e.what());
  }
}

}  // namespace izleme
