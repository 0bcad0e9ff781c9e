#pragma once
// What the object index tests share: an application with the program's states over a fresh data folder, the
// fake sidecar, and small readers of an index file.
#include "ortak/dizinler.h"
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <openssl/sha.h>

#include "uygulama/context.h"
#include "indeks/indeks.h"
#include "kabuk/sahte/sahte.h"
#include "uygulama/lib.h"
#include "ortak/olcum.h"
#include "oracle/sidecar.h"
#include "yardim/taze_surec.h"

namespace indeks_test {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

// The application as the program builds it (all shared states, the router), its data folder in a temp folder.
struct Ortam {
  test_yardim::GeciciDizin kok;
  kabuk::sahte::SahteArka* arka = nullptr;
  std::unique_ptr<kabuk::Uygulama> u;

  Ortam() {
    test_yardim::veri_kokunu_ayarla(kok.yol());
    ::setenv("XDG_CACHE_HOME", (kok / "cache").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (kok / "config").c_str(), 1);
    auto a = std::make_unique<kabuk::sahte::SahteArka>();
    arka = a.get();
    u = lib::kurucu_hazirla().insa(context::yapilandirma(), std::move(a), {"tallowbracken"});
    kabuk::PencereAyari p;
    p.etiket = "main";
    EXPECT_TRUE(u->pencere_olustur(p).has_value());
  }
  ~Ortam() {
    if (auto* d = u->bul<sidecar::SidecarDurum>()) sidecar::kapat(*d);
  }

  fs::path dosya(const std::string& baglanti = "") { return *indeks::indeks_dosyasi(*u, baglanti); }

  // A command through the program's router, as a page would send it; GUI work is run while waiting.
  kabuk::Yanit komut(const std::string& ad, const json& arg) {
    auto f = arka->komut_gonder("main", ad, arg.dump());
    for (int i = 0; i < 30000 && f.wait_for(1ms) != std::future_status::ready; ++i) arka->pompala();
    if (f.wait_for(0ms) != std::future_status::ready) return {false, "no answer"};
    return f.get();
  }

  // Payloads of the events of that name, in order.
  std::vector<json> olaylar(const std::string& ad) const {
    std::vector<json> r;
    for (const auto& o : arka->olaylar())
      if (o.olay == ad) r.push_back(json::parse(o.yuk));
    return r;
  }

  // Lines of the timing log that carry the label.
  std::vector<std::string> log_satirlari(const std::string& etiket) {
    std::vector<std::string> r;
    auto l = olcum::log_oku(*u, 100000);
    if (!l) return r;
    for (const auto& s : (*l)["satirlar"])
      if (s.get<std::string>().find(" | " + etiket + " | ") != std::string::npos) r.push_back(s.get<std::string>());
    return r;
  }

  std::shared_ptr<SQLite::Database> kayitli(const std::string& anahtar) {
    auto& d = u->durum<Indeks>();
    std::lock_guard l(d.kilit);
    auto it = d.acik.find(anahtar);
    return it == d.acik.end() ? nullptr : it->second;
  }
};

// The fake sidecar with a scenario; its call log is kept in the folder.
struct SahteSidecar {
  test_yardim::GeciciDizin dizin;
  fs::path kayit = dizin / "cagrilar.jsonl";

  explicit SahteSidecar(const json& senaryo) {
    const char* betik = std::getenv("TALBR_SAHTE_SIDECAR");
    sidecar::betik_yolu_ayarla(fs::path(betik ? betik : dizinler::SAHTE_SIDECAR));
    ::setenv("TALBR_SAHTE_SENARYO_JSON", senaryo.dump().c_str(), 1);
    ::setenv("TALBR_SAHTE_KAYIT", kayit.c_str(), 1);
  }
  // The requests' params of one method, in order.
  std::vector<json> cagrilar(const std::string& metod = "sorgula") const {
    std::vector<json> v;
    std::ifstream f(kayit);
    for (std::string s; std::getline(f, s);) {
      if (s.empty()) continue;
      json j = json::parse(s);
      if (j["metod"] == metod) v.push_back(j["params"]);
    }
    return v;
  }
};

inline std::int64_t say(SQLite::Database& db, const std::string& sql) { return db.execAndGet(sql).getInt64(); }

// SHA-256 of every row a query gives, cell texts joined.
inline std::string ozet(SQLite::Database& db, const std::string& sql) {
  SQLite::Statement s(db, sql);
  std::string hepsi;
  while (s.executeStep()) {
    for (int i = 0; i < s.getColumnCount(); ++i) {
      hepsi += s.getColumn(i).isNull() ? std::string("\x01") : s.getColumn(i).getString();
      hepsi += '\x1f';
    }
    hepsi += '\n';
  }
  unsigned char o[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(hepsi.data()), hepsi.size(), o);
  std::string r;
  for (unsigned char c : o) r += fmt::format("{:02x}", c);
  return r;
}

// Everything the synchronisation rewrites, as one digest.
inline std::string icerik_ozeti(SQLite::Database& db) {
  return ozet(db, "SELECT id, owner, name, type, status, last_ddl_time, obj_id FROM objects ORDER BY id") +
         ozet(db, "SELECT owner, name, hedef_owner, hedef_ad FROM synonyms ORDER BY rowid") +
         ozet(db, "SELECT obj_id, icerik FROM kaynaklar ORDER BY obj_id");
}

// The FTS5 check of an external-content table against its content (throws on a mismatch).
inline void fts_tutarli(SQLite::Database& db, const std::string& tablo) {
  db.exec("INSERT INTO " + tablo + "(" + tablo + ", rank) VALUES('integrity-check', 1)");
}

// Writes objects straight into an index (and its name index), as a finished synchronisation leaves them.
struct Obje {
  std::string owner, ad, tip;
  std::string durum = "VALID";
};
inline std::vector<std::int64_t> objeler_yaz(SQLite::Database& db, const std::vector<Obje>& v) {
  std::vector<std::int64_t> idler;
  SQLite::Statement s(db, "INSERT INTO objects (owner, name, type, status, last_ddl_time, obj_id) VALUES (?, ?, ?, ?, '2024-01-01 00:00:00', ?)");
  for (const auto& o : v) {
    s.reset();
    s.bind(1, o.owner);
    s.bind(2, o.ad);
    s.bind(3, o.tip);
    s.bind(4, o.durum);
    s.bind(5, static_cast<std::int64_t>(idler.size() + 1000));
    s.exec();
    idler.push_back(db.getLastInsertRowid());
  }
  db.exec("INSERT INTO ad_fts(ad_fts) VALUES('rebuild')");
  return idler;
}

inline void kaynak_yaz(SQLite::Database& db, std::int64_t id, const std::string& icerik) {
  SQLite::Statement s(db, "INSERT INTO kaynaklar (obj_id, icerik) VALUES (?, ?)");
  s.bind(1, id);
  s.bind(2, icerik);
  s.exec();
  SQLite::Statement f(db, "INSERT INTO kaynak_fts(rowid, icerik) VALUES (?, ?)");
  f.bind(1, id);
  f.bind(2, icerik);
  f.exec();
}

inline bool bekle_ki(const std::function<bool()>& kosul, std::chrono::milliseconds en_fazla = 10s) {
  auto son = std::chrono::steady_clock::now() + en_fazla;
  while (std::chrono::steady_clock::now() < son) {
    if (kosul()) return true;
    std::this_thread::sleep_for(5ms);
  }
  return kosul();
}

}  // namespace indeks_test
