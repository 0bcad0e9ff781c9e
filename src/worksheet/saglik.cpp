/*
 * Checks the local SQLite database by really using it: the data folder is created if needed, the
 * file opened, a row inserted, the rows counted and the transaction committed. Any failing step
 * returns its error text at once, and the owning handles then close the statement and the
 * connection. A timing line and the success message are produced only after the commit.
 */
#include "worksheet/saglik.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>

#include <fmt/format.h>

#include "ortak/dil.h"
#include "ortak/dosya_oku.h"
#include "ortak/dosya_yaz.h"
#include "komut/komut_yonlendirici.h"
#include "ortak/olcum.h"
#include "ortak/veri_dizini.h"

namespace saglik {

namespace {

// Closing also rolls back an open transaction, so an early return after BEGIN leaves no row
// behind. A null handle is accepted.
struct DbKapat {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbKapat>;

struct SorguBitir {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

}  // namespace

Sonuc<std::string> db_ping(kabuk::Uygulama& u) {
  auto bas = std::chrono::steady_clock::now();
  auto dizin = veri_dizini::veri_dizini(u);
  if (!dizin) return hata(dizin.error());
  std::error_code ec;
  std::filesystem::create_directories(*dizin, ec);
  if (ec) return hata(dosya_oku::sistem_hatasi(ec.value()));

  std::filesystem::path yol = *dizin / std::string(DB_ADI);
  dosya_yaz::ozel_dosya_hazirla(yol);
  sqlite3* ham = nullptr;
  // The connection never leaves this call, so SQLite's own per-connection mutex is switched off.
  int rc = sqlite3_open_v2(yol.c_str(), &ham,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  // Owned before the result is tested, because SQLite usually hands out a handle even when opening
  // fails, and it must still be closed. Without a handle, the message comes from the result code.
  Db db(ham);
  if (rc != SQLITE_OK) return hata(db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc));
  sqlite3_busy_timeout(db.get(), 5000);  // two checks at once wait for each other's lock

  // The insert and the count are one transaction, so two checks at once each count their own row.
  char* ileti = nullptr;
  // IMMEDIATE takes the write lock at the start, so the wait for another writer happens here and
  // not halfway through the transaction.
  rc = sqlite3_exec(db.get(),
                    "BEGIN IMMEDIATE;"
                    "CREATE TABLE IF NOT EXISTS ping (ts TEXT NOT NULL);"
                    "INSERT INTO ping (ts) VALUES (datetime('now'));",
                    nullptr, nullptr, &ileti);
  if (rc != SQLITE_OK) {
    // The message is copied before SQLite's buffer is freed; freeing null is harmless.
    std::string m = ileti ? ileti : sqlite3_errmsg(db.get());
    sqlite3_free(ileti);
    return hata(std::move(m));
  }

  sqlite3_stmt* ham_sorgu = nullptr;
  if (sqlite3_prepare_v2(db.get(), "SELECT count(*) FROM ping", -1, &ham_sorgu, nullptr) != SQLITE_OK)
    return hata(sqlite3_errmsg(db.get()));
  std::unique_ptr<sqlite3_stmt, SorguBitir> sorgu(ham_sorgu);
  if (sqlite3_step(sorgu.get()) != SQLITE_ROW) return hata(sqlite3_errmsg(db.get()));
  std::int64_t sayi = sqlite3_column_int64(sorgu.get(), 0);
  // The statement is finalised before the commit and before the explicit close below;
  // `sqlite3_close_v2` would otherwise keep the connection alive until the statement went away.
  sorgu.reset();
  if (sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return hata(sqlite3_errmsg(db.get()));

  // Covers everything from the folder lookup to the commit, including any wait for a lock, but not
  // the closing.
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bas).count();
  olcum::kaydet_ms(u, "db_ping", ms, fmt::format("kayit={}", sayi));
  db.reset();
  return dil::tp("cekirdek.sqlite-saglam", {std::to_string(sayi), yol.string()});
}

void komutlari_kaydet(komut::Kayit& k) {
  k.govde("db_ping", [](komut::Cagri& c) { return db_ping(c.u); });
}

}  // namespace saglik
