/*
 * Fills an object index with invented rows that all come from one stream of pseudo-random numbers.
 * uret first inserts the objects and remembers the first packages it meets, then writes a body for
 * each of those through paket_govdesi, which goes on drawing from the same stream. indeks_olustur
 * wraps this for the command: it drops the open connection, deletes the index files, opens a new
 * one, generates, and answers counts, size and time as JSON. A draw that is added, removed or
 * moved shifts everything drawn after it.
 */
#include "indeks/sentetik.h"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <unordered_set>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>

#include "indeks/indeks.h"
#include "komut/komut_yonlendirici.h"
#include "ortak/ascii.h"
#include "ortak/olcum.h"
#include "indeks/palet.h"

namespace fs = std::filesystem;

namespace sentetik {

namespace {

constexpr const char* ISIMLER[] = {
    "CUSTOMER", "ORDER",       "INVENTORY",   "PART",        "SHOP",       "WORK",       "PURCHASE",
    "SUPPLIER", "INVOICE",     "PAYMENT",     "ACCOUNT",     "VOUCHER",    "LEDGER",     "PROJECT",
    "ACTIVITY", "RESOURCE",    "EMPLOYEE",    "PERSON",      "COMPANY",    "SITE",       "WAREHOUSE",
    "LOCATION", "SERIAL",      "LOT",         "BATCH",       "CONFIG",     "CHARACTERISTIC", "STRUCTURE",
    "ROUTING",  "OPERATION",   "TOOL",        "EQUIPMENT",   "OBJECT",     "DOCUMENT",   "REVISION",
    "TITLE",    "ISSUE",       "CASE",        "TASK",        "QUOTATION",  "AGREEMENT",  "CONTRACT",
    "DELIVERY", "SHIPMENT",    "TRANSPORT",   "MANIFEST",    "RECEIPT",    "RETURN",     "MATERIAL",
    "REQUISITION", "ALLOCATION", "RESERVATION", "DEMAND",    "SUPPLY",     "FORECAST",   "PLAN",
    "SCHEDULE", "CALENDAR",    "PERIOD",      "STATISTIC",   "HISTORY",    "TRANSACTION", "BALANCE",
    "CURRENCY", "RATE",        "TAX",         "DISCOUNT",    "PRICE",      "LIST",       "GROUP",
    "CLASS",    "CATEGORY",    "STATUS",      "STATE",       "EVENT",      "QUEUE",      "MESSAGE",
    "ERROR",    "LOG",         "AUDIT",       "USER",        "ROLE",       "PERMISSION", "PROFILE",
    "SETTING",  "PARAMETER",   "TEMPLATE",    "REPORT",      "PRINTOUT",
};
// The draws below write 89 as a literal. A list of another length needs those calls changed too,
// since a shorter one would be read past its end.
static_assert(std::size(ISIMLER) == 89);

// The order is part of the output: changing it changes every generated index.
constexpr const char* OWNERLAR[] = {
    "ZEDEZU",    "IFSINFO",   "ORDER_LIB", "INVENT_LIB", "PURCH_LIB", "SHPORD_LIB", "ACCRUL_LIB", "PROJ_LIB",
    "PERSON_LIB", "MFGSTD_LIB", "DOCMAN_LIB", "EQUIP_LIB", "INVOIC_LIB", "PAYLED_LIB", "ORDER_GW",  "INVENT_GW",
    "PURCH_GW",  "EDI_GW",    "PRINT_GW",  "B2B_GW",    "MSG_GW",    "ORDER_USR", "INVENT_USR", "REPORT_USR",
    "BATCH_USR", "INTEG_USR", "MOBILE_USR", "CONNECT_USR", "APP10_USR", "SRV1_USR",
};
// uret gives the first two owners fixed shares and reaches the other 28 through 2 + cek(28), so
// this count and that literal belong together.
static_assert(std::size(OWNERLAR) == 30);

struct Tip {
  int ust;  // p below this picks the row
  const char* ad;
  const char* ek;
};
// The bounds are cumulative out of 100, so a row's share is its bound less the one before: TABLE
// gets 55 - 30 = 25 percent, TRIGGER 1. They must rise and end at 100.
constexpr Tip TIPLER[] = {
    {30, "PACKAGE", "_API"}, {55, "TABLE", "_TAB"},   {75, "VIEW", "_UIV"},      {90, "SYNONYM", ""},
    {94, "INDEX", "_IX"},    {97, "SEQUENCE", "_SEQ"}, {99, "FUNCTION", ""},     {100, "TRIGGER", "_TRG"},
};

// Takes the first row whose bound lies above p: 54 gives TABLE, 55 gives VIEW.
const Tip& tip_sec(std::uint64_t p) {
  for (const Tip& t : TIPLER)
    if (p < static_cast<std::uint64_t>(t.ust)) return t;
  // Reached only for p of 100 or more, which a draw from cek(100) cannot give.
  return TIPLER[std::size(TIPLER) - 1];
}

// A package chosen to get a body, carried from the object loop to the source loop with the row id
// it was given.
struct Paket {
  std::int64_t id;
  std::string ad;
};

}  // namespace

// hedef is a target, not an exact length. The header, the closing line and 13 lines a procedure
// give 3 + 13k lines: a target of 60 gives 5 procedures and 68 lines, 50000 gives 50001. A target
// of 4 or less gives no procedure at all.
std::string paket_govdesi(Uretec& r, std::string_view paket, std::uint64_t hedef) {
  std::vector<std::string> satirlar;
  satirlar.reserve(hedef + 16);
  satirlar.push_back(fmt::format("CREATE OR REPLACE PACKAGE BODY {} IS", paket));
  satirlar.push_back(fmt::format("-- {}: sentetik gövde (Tallowbracken test evreni)", paket));
  for (std::uint64_t k = 1; satirlar.size() + 2 < hedef; ++k) {
    // Each draw has its own statement because C++ leaves the order of evaluating call arguments
    // open; drawn inside the format calls, the text could differ between compilers.
    const char* a = ISIMLER[r.cek(89)];
    const char* b = ISIMLER[r.cek(89)];
    std::uint64_t sayi = r.cek(10000);
    std::uint64_t gun = r.cek(90) + 1;
    // Thirteen lines a procedure: a blank one parts it from what comes before.
    satirlar.emplace_back();
    satirlar.push_back(fmt::format("   PROCEDURE Islem_{}__ (attr_ IN OUT VARCHAR2, deger_ IN NUMBER) IS", k));
    satirlar.push_back(fmt::format("      sayi_ NUMBER := {};", sayi));
    satirlar.push_back("   BEGIN");
    satirlar.push_back("      General_SYS.Init_Method(lu_name_, 'Islem', TRUE);");
    // The table name is made from two freshly drawn words, so it need not match an object that
    // uret inserted.
    satirlar.push_back(
        fmt::format("      SELECT count(*) INTO sayi_ FROM {}", ascii::kucuk(fmt::format("{}_{}_TAB", a, b))));
    satirlar.push_back(fmt::format("       WHERE rowversion > SYSDATE - {};", gun));
    satirlar.push_back("      IF sayi_ = 0 THEN");
    satirlar.push_back(
        fmt::format("         Error_SYS.Record_General(lu_name_, 'NOTFOUND{}: Record not found :P1', deger_);", k));
    satirlar.push_back("      END IF;");
    satirlar.push_back("      Client_SYS.Clear_Attr(attr_);");
    satirlar.push_back("      Client_SYS.Add_To_Attr('SAYI', sayi_, attr_);");
    satirlar.push_back(fmt::format("   END Islem_{}__;", k));
  }
  satirlar.push_back(fmt::format("END {};", paket));
  // The length is added up first so that a body of 50,000 lines is built in one allocation.
  std::size_t uzunluk = 0;
  for (const auto& s : satirlar) uzunluk += s.size() + 1;
  std::string metin;
  metin.reserve(uzunluk);
  for (std::size_t i = 0; i < satirlar.size(); ++i) {
    if (i) metin += '\n';
    metin += satirlar[i];
  }
  return metin;
}

Sonuc<Sayilar> uret(SQLite::Database& db, std::uint64_t tohum, std::uint64_t obje, std::uint64_t kaynakli_paket) {
  Uretec r(tohum);
  std::vector<Paket> paketler;
  try {
    SQLite::Transaction t(db);  // rolled back by its destructor when anything below throws
    {
      SQLite::Statement ekle(
          db, "INSERT INTO objects (owner, name, type, status, last_ddl_time) VALUES (?1, ?2, ?3, ?4, ?5)");
      // Holds the keys accepted in this call only; rows already in the database are not looked at.
      std::unordered_set<std::string> goruldu;
      goruldu.reserve(obje);
      // The set grows only with a new key, so this counts rows, not attempts. obje must stay below
      // the number of different owner, name and type combinations.
      while (goruldu.size() < obje) {
        const Tip& tip = tip_sec(r.cek(100));
        std::uint64_t q = r.cek(100);
        // 55 percent go to the first owner, 10 to the second and 35 are spread over the rest. The
        // extra draw happens only in the last case, so rows use different numbers of draws.
        const char* owner = q < 55 ? OWNERLAR[0] : q < 65 ? OWNERLAR[1] : OWNERLAR[2 + r.cek(28)];
        const char* i1 = ISIMLER[r.cek(89)];
        const char* i2 = ISIMLER[r.cek(89)];
        std::string ad;
        // The two low bits give one word in a quarter of the cases, two words in half and three in
        // a quarter. i2 has been drawn even where the name leaves it out.
        switch (r.adim() & 3) {
          case 0: ad = i1; break;
          case 1:
          case 2: ad = fmt::format("{}_{}", i1, i2); break;
          default: ad = fmt::format("{}_{}_{}", i1, i2, ISIMLER[r.cek(89)]); break;
        }
        ad += tip.ek;
        // The separator occurs in none of the three parts, so different parts cannot run together
        // into the same key.
        std::string anahtar = fmt::format("{}\x1f{}\x1f{}", owner, ad, tip.ad);
        // A repeated key is dropped before its status and date are drawn, and the loop tries
        // again.
        if (!goruldu.insert(std::move(anahtar)).second) continue;
        const char* durum = r.cek(100) < 2 ? "INVALID" : "VALID";
        std::uint64_t yil = r.cek(7);
        std::uint64_t ay = r.cek(12) + 1;
        // Days stop at 28, so the date exists in every month. Years run from 2020 to 2026.
        std::uint64_t gun = r.cek(28) + 1;
        std::uint64_t saat = r.cek(24);
        std::uint64_t dakika = r.cek(60);
        std::string zaman = fmt::format("20{:02}-{:02}-{:02} {:02}:{:02}:00", 20 + yil, ay, gun, saat, dakika);
        // SQLite refuses new values on a statement that has been stepped and not reset.
        ekle.reset();
        ekle.bind(1, owner);
        ekle.bind(2, ad);
        ekle.bind(3, tip.ad);
        ekle.bind(4, durum);
        ekle.bind(5, zaman);
        ekle.exec();
        // The row id must be read before the next insert replaces it. Fewer packages than asked
        // for simply means fewer bodies.
        if (std::string_view(tip.ad) == "PACKAGE" && paketler.size() < kaynakli_paket)
          paketler.push_back({db.getLastInsertRowid(), std::move(ad)});
      }
    }
    {
      SQLite::Statement ekle(db, "INSERT INTO kaynaklar (obj_id, icerik) VALUES (?1, ?2)");
      for (std::size_t i = 0; i < paketler.size(); ++i) {
        // The first DEV_PAKET packages take no draw for their length; the others aim at 60 to 539
        // lines.
        std::uint64_t hedef = i < DEV_PAKET ? 50000 : 60 + r.cek(480);
        std::string metin = paket_govdesi(r, paketler[i].ad, hedef);
        ekle.reset();
        ekle.bind(1, paketler[i].id);
        // SQLite reads the text straight from metin, which must therefore stay alive and unchanged
        // until exec is done.
        ekle.bindNoCopy(2, metin);
        ekle.exec();
      }
    }
    t.commit();
  } catch (const std::exception& e) {
    return hata(std::string(e.what()));
  }
  // This runs after the commit, so a failure here answers an error while the inserted rows stay.
  try {
    db.exec(
        "INSERT INTO ad_fts(ad_fts) VALUES('rebuild');\n"
        "         INSERT INTO kaynak_fts(kaynak_fts) VALUES('rebuild');");
  } catch (const std::exception& e) {
    return hata(std::string(e.what()));
  }
  Sayilar s;
  s.kaynakli_paket = paketler.size();
  // The large bodies go to the first packages, so with 3 packages all 3 are large.
  s.dev_paket = std::min<std::uint64_t>(paketler.size(), DEV_PAKET);
  return s;
}

Sonuc<std::string> indeks_olustur(kabuk::Uygulama& u, Indeks& d, std::uint64_t tohum, std::uint64_t obje,
                                  std::uint64_t kaynakli_paket) {
  auto yol = indeks::indeks_dosyasi(u, "");
  if (!yol) return hata(yol.error());
  {
    // A registered connection would keep writing into the unlinked file: drop it before the file goes.
    std::lock_guard l(d.kilit);
    d.acik.erase(std::string());
    std::error_code ec;
    // The error code is not examined, so a run with no earlier index goes on normally.
    fs::remove(*yol, ec);
    fs::path p = *yol;
    // These are SQLite's companion files of the old database and must not be left beside a new
    // one. The names fit as long as the index file ends in .db.
    fs::remove(fs::path(p).replace_extension("db-wal"), ec);
    fs::remove(fs::path(p).replace_extension("db-shm"), ec);
  }
  // The palette's copy lists the removed objects under their old ids; like a synchronisation, drop it.
  if (auto* p = u.bul<Palet>()) palet::dusur(*p, std::string());
  // The measured time covers opening, generating and the statistics, but not the removal above.
  auto basla = std::chrono::steady_clock::now();
  auto db = indeks::ac(*yol);
  if (!db) return hata(db.error());
  auto s = uret(**db, tohum, obje, kaynakli_paket);
  if (!s) return hata(s.error());
  auto ist = indeks::istatistik(**db);
  if (!ist) return hata(ist.error());
  std::error_code ec;
  auto bayt = fs::file_size(*yol, ec);
  double mb = ec ? 0.0 : static_cast<double>(bayt) / 1'000'000.0;
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - basla).count();
  olcum::kaydet_ms(u, "sentetik_uret", ms, fmt::format("obje={} kaynak={} boyut={:.1f}MB", ist->obje, ist->kaynak, mb));
  // The object and line counts are read back from the index, the package counts come from the
  // generator. A file size that cannot be read shows as 0.0.
  return fmt::format(R"({{"obje":{},"kaynakliPaket":{},"devPaket":{},"kaynakSatiri":{},"boyutMb":{:.1f},"sureMs":{:.0f}}})",
                     ist->obje, s->kaynakli_paket, s->dev_paket, ist->kaynak_satiri, mb, ms);
}

void komutlari_kaydet(komut::Kayit& k) {
  k.govde("indeks_olustur", [](komut::Cagri& c) {
    return indeks_olustur(c.u, c.durum<Indeks>(), c.al<std::uint64_t>("seed"), c.al<std::uint64_t>("obje"),
                          c.al<std::uint64_t>("kaynakliPaket"));
  });
}

}  // namespace sentetik
