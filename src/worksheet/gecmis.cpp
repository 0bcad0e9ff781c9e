#include "worksheet/gecmis.h"

#include <algorithm>
#include <filesystem>

#include <SQLiteCpp/SQLiteCpp.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "komut/komut_yonlendirici.h"
#include "ortak/olcum.h"
#include "worksheet/tehlike.h"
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
  try {
    auto db = std::make_unique<SQLite::Database>((*dizin / std::string(DOSYA_ADI)).string(),
                                                 SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, 5000);
    sqlite3_extended_result_codes(db->getHandle(), 1);
    db->exec(TABLO_OLUSTUR);
    for (const char* k : EK_KOLONLAR) db->tryExec(k);
    return db;
  } catch (const std::exception& e) {
    return hata(e.what());
  }
}

// ---- recording -------------------------------------------------------------------------------------------------

void ekle_durumlu(kabuk::Uygulama& u, std::string_view baglanti, std::string_view sql, std::string_view durum,
                  std::optional<std::string_view> hata_metni, double sure_ms) {
  try {
    auto db = ac(u);
    if (!db) return;
    const std::string maskeli = sifreyi_maskele(sql);
    try {
      SQLite::Statement ekle(**db, EKLE);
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
      SQLite::Statement buda(**db, BUDA);
      buda.bind(1, std::string(baglanti));
      buda.exec();
    } catch (const std::exception&) {
    }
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
  for (std::size_t n = 0; n < HATA_SINIRI && i < onarilmis.size(); ++n) tehlike::oku(onarilmis, i);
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
  auto db = ac(u);
  if (!db) return hata(db.error());
  // The user's "%", "_" and backslash are literal: an unescaped backslash would swallow the character after it,
  // and a search for a Windows path would find nothing.
  std::string desen = "%";
  for (char c : aranan.value_or("")) {
    if (c == '%' || c == '_' || c == '\\') desen += '\\';
    desen += c;
  }
  desen += '%';
  try {
    SQLite::Statement sorgu(**db, LISTELE);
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
  } catch (const std::exception& e) {
    return hata(e.what());
  }
}

Sonuc<void> gecmis_temizle(kabuk::Uygulama& u, std::string_view baglanti) {
  auto db = ac(u);
  if (!db) return hata(db.error());
  try {
    SQLite::Statement sil(**db, TEMIZLE);
    sil.bind(1, std::string(baglanti));
    sil.exec();
    return {};
  } catch (const std::exception& e) {
    return hata(e.what());
  }
}

// ---- password masking ------------------------------------------------------------------------------------------

namespace {

char ascii_kucuk(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether `s` at `i` holds the word `sozcuk` (ASCII, any case) with no word character after it.
bool sozcuk_burada(std::string_view s, std::size_t i, std::string_view sozcuk) {
  if (s.size() - std::min(i, s.size()) < sozcuk.size()) return false;
  for (std::size_t k = 0; k < sozcuk.size(); ++k)
    if (ascii_kucuk(s[i + k]) != sozcuk[k]) return false;
  std::size_t j = i + sozcuk.size();
  return j >= s.size() || !tehlike::sozcuk_harfi_mi(tehlike::oku(s, j));
}

bool onunde_sozcuk_harfi(std::string_view s, std::size_t i) {
  if (i == 0) return false;
  std::size_t bas = i - 1;
  while (bas > 0 && (static_cast<unsigned char>(s[bas]) & 0xC0) == 0x80) --bas;
  return tehlike::sozcuk_harfi_mi(tehlike::oku(s, bas));
}

std::size_t bosluk_gec(std::string_view s, std::size_t i) {
  while (i < s.size()) {
    std::size_t j = i;
    if (!tehlike::bosluk_mu(tehlike::oku(s, j))) break;
    i = j;
  }
  return i;
}

// The end of the password that starts at `i` (== i: there is none).
std::size_t sifre_sonu(std::string_view s, std::size_t i) {
  if (i >= s.size()) return i;
  const char c = s[i];
  if (c == '"' || c == '\'') {
    for (std::size_t j = i + 1; j < s.size(); ++j) {
      if (s[j] != c) continue;
      if (j + 1 < s.size() && s[j + 1] == c) {
        ++j;  // a doubled quote belongs to the password
        continue;
      }
      return j + 1;
    }
    return s.size();
  }
  std::size_t j = i;
  while (j < s.size()) {
    if (s[j] == ';' || s[j] == ',' || s[j] == ')') break;
    std::size_t k = j;
    if (tehlike::bosluk_mu(tehlike::oku(s, k))) break;
    j = k;
  }
  return j;
}

// "identified", white space, "by", as whole words, at or after `i`: [start, end after "by").
std::optional<std::pair<std::size_t, std::size_t>> yan_tumce_bul(std::string_view s, std::size_t i) {
  constexpr std::string_view ILK = "identified";
  for (;; ++i) {
    // An ASCII-lower-case search keeps the positions of the text.
    while (i < s.size() && ascii_kucuk(s[i]) != 'i') ++i;
    if (i >= s.size()) return std::nullopt;
    if (onunde_sozcuk_harfi(s, i) || !sozcuk_burada(s, i, ILK)) continue;
    std::size_t j = i + ILK.size();
    std::size_t k = bosluk_gec(s, j);
    if (k == j || !sozcuk_burada(s, k, "by")) continue;
    return std::pair{i, k + 2};
  }
}

}  // namespace

std::string sifreyi_maskele(std::string_view girdi) {
  constexpr std::string_view YILDIZ = "'***'";
  const std::string s = utf8::onar(girdi);
  std::string cikti;
  std::string duz;  // text outside the clauses: it gets the timing log's rules
  auto duz_yaz = [&] {
    if (!duz.empty()) cikti += olcum::maskele(duz);
    duz.clear();
  };
  std::size_t i = 0;
  while (auto y = yan_tumce_bul(s, i)) {
    duz.append(s, i, y->first - i);
    duz_yaz();
    std::size_t j = bosluk_gec(s, y->second);
    cikti.append(s, y->first, j - y->first);
    // IDENTIFIED BY VALUES 'hash': the word stays, the hash goes.
    if (sozcuk_burada(s, j, "values")) {
      std::size_t k = bosluk_gec(s, j + 6);
      if (k > j + 6 && sifre_sonu(s, k) > k) {
        cikti.append(s, j, k - j);
        j = k;
      }
    }
    std::size_t son = sifre_sonu(s, j);
    if (son == j) {
      i = j;  // nothing to hide ("identified by;"): go on from that character
      continue;
    }
    cikti += YILDIZ;
    i = son;
    // ALTER USER … IDENTIFIED BY new REPLACE old: the old password is hidden too.
    std::size_t r = bosluk_gec(s, i);
    if (r > i && sozcuk_burada(s, r, "replace")) {
      std::size_t k = bosluk_gec(s, r + 7);
      std::size_t eski_son = sifre_sonu(s, k);
      if (k > r + 7 && eski_son > k) {
        cikti.append(s, i, k - i);
        cikti += YILDIZ;
        i = eski_son;
      }
    }
  }
  duz.append(s, i, std::string::npos);
  duz_yaz();
  return cikti;
}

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
