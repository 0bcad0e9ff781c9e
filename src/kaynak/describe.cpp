/*
 * Reads table, column and sequence metadata from Oracle's dictionary views and hands it on as
 * JSON. Each SQL text below binds the same pair, `:o` for the owner and `:n` for the name, so the
 * single helper `sorgula` can send them all. The table describe runs its queries one after another
 * and gathers the rows under fixed keys. The column list asks the local index first, queries
 * Oracle with the index lock released, then takes the lock again to store the rows. The command
 * bodies at the end only unpack arguments and call these functions.
 */
#include "kaynak/describe.h"

#include <chrono>
#include <mutex>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "indeks/agac.h"
#include "indeks/indeks.h"
#include "kabuk/kabuk.h"
#include "komut/komut_yonlendirici.h"
#include "ortak/harf.h"
#include "ortak/olcum.h"
#include "oracle/oturumlar.h"
#include "oracle/sidecar.h"
#include "ortak/utf8.h"

using nlohmann::json;

namespace describe {

namespace {

using Saat = std::chrono::steady_clock;

// The steady clock keeps a change of the system time from bending the measured duration.
double gecen_ms(Saat::time_point bas) { return std::chrono::duration<double, std::milli>(Saat::now() - bas).count(); }

constexpr const char* KOLONLAR_SQL =
    "SELECT column_name, data_type, data_length, char_length, char_used,\n"
    "                data_precision, data_scale, nullable, data_default\n"
    "           FROM all_tab_columns WHERE owner = :o AND table_name = :n ORDER BY column_id";

// The type filter takes primary keys (P), unique keys (U), foreign keys (R) and checks (C), and
// the DECODE lists them in that order. The two subqueries name the referenced table and its
// columns, so they are null unless the row is a foreign key. They read `r_constraint_name`, which
// is why that column stands in the GROUP BY without being selected. The condition comes from the
// `_vc` column because Oracle cannot group by the LONG one.
constexpr const char* KISITLAR_SQL =
    "SELECT c.constraint_name, c.constraint_type, c.status, c.validated, c.generated,\n"
    "                c.r_owner, c.delete_rule, c.index_name, c.search_condition_vc kosul,\n"
    "                (SELECT r.table_name FROM all_constraints r WHERE r.owner = c.r_owner AND r.constraint_name = "
    "c.r_constraint_name) r_tablo,\n"
    "                (SELECT LISTAGG(rc.column_name, ', ') WITHIN GROUP (ORDER BY rc.position)\n"
    "                   FROM all_cons_columns rc WHERE rc.owner = c.r_owner AND rc.constraint_name = "
    "c.r_constraint_name) r_kolonlar,\n"
    "                LISTAGG(cc.column_name, ', ') WITHIN GROUP (ORDER BY cc.position) kolonlar\n"
    "           FROM all_constraints c LEFT JOIN all_cons_columns cc\n"
    "                ON cc.owner = c.owner AND cc.constraint_name = c.constraint_name\n"
    "          WHERE c.owner = :o AND c.table_name = :n AND c.constraint_type IN ('P','U','R','C')\n"
    "          GROUP BY c.constraint_name, c.constraint_type, c.status, c.validated, c.generated,\n"
    "                   c.r_owner, c.delete_rule, c.index_name, c.search_condition_vc, c.r_constraint_name\n"
    "          ORDER BY DECODE(c.constraint_type,'P',0,'U',1,'R',2,3), c.constraint_name";

// Filters on the table's owner and joins on the index's own owner, since an index may live in
// another schema than its table. LISTAGG follows `column_position`, as the order of the columns
// matters in a composite index.
constexpr const char* INDEKSLER_SQL =
    "SELECT i.owner index_owner, i.index_name, i.uniqueness, i.status, i.tablespace_name,\n"
    "                LISTAGG(ic.column_name, ', ') WITHIN GROUP (ORDER BY ic.column_position) kolonlar\n"
    "           FROM all_indexes i JOIN all_ind_columns ic\n"
    "                ON ic.index_owner = i.owner AND ic.index_name = i.index_name\n"
    "          WHERE i.table_owner = :o AND i.table_name = :n\n"
    "          GROUP BY i.owner, i.index_name, i.uniqueness, i.status, i.tablespace_name\n"
    "          ORDER BY i.index_name";

// As with indexes, the filter is the owner of the table; the trigger's own owner may differ and is
// returned as `trigger_owner`.
constexpr const char* TRIGGERLAR_SQL =
    "SELECT owner trigger_owner, trigger_name, trigger_type, triggering_event, status\n"
    "           FROM all_triggers WHERE table_owner = :o AND table_name = :n\n"
    "          ORDER BY trigger_name";

// One row per grantee with the privileges joined: INSERT and SELECT granted to one user arrive as
// "INSERT, SELECT". The list ends after 200 grantees.
constexpr const char* GRANTLAR_SQL =
    "SELECT grantee, LISTAGG(privilege, ', ') WITHIN GROUP (ORDER BY privilege) yetkiler\n"
    "           FROM all_tab_privs WHERE table_schema = :o AND table_name = :n\n"
    "          GROUP BY grantee ORDER BY grantee FETCH FIRST 200 ROWS ONLY";

// The view also has rows for partitions and subpartitions; the `object_type` filter leaves the row
// of the whole table.
constexpr const char* ISTATISTIK_SQL =
    "SELECT num_rows, blocks, avg_row_len, to_char(last_analyzed,'YYYY-MM-DD HH24:MI') last_analyzed\n"
    "           FROM all_tab_statistics WHERE owner = :o AND table_name = :n AND object_type = 'TABLE'";

// The current user's segments only: another owner's table has no row here.
constexpr const char* SEGMENT_SQL =
    "SELECT ROUND(SUM(bytes) / 1048576, 1) mb, COUNT(*) segment_sayisi\n"
    "           FROM user_segments WHERE segment_name = :n AND USER = :o\n"
    "          HAVING SUM(bytes) IS NOT NULL";

// Gives no row for a table that is not partitioned, and `describe_getir` relies on that to decide
// whether to list partitions.
constexpr const char* PARTITION_OZET_SQL =
    "SELECT pt.partitioning_type, pt.subpartitioning_type, pt.partition_count,\n"
    "                (SELECT LISTAGG(k.column_name, ', ') WITHIN GROUP (ORDER BY k.column_position)\n"
    "                   FROM all_part_key_columns k\n"
    "                  WHERE k.owner = pt.owner AND k.name = pt.table_name AND k.object_type = 'TABLE') anahtar\n"
    "           FROM all_part_tables pt WHERE pt.owner = :o AND pt.table_name = :n";

// `alt_sayi` counts the subpartitions of each partition and is 0 when it has none.
constexpr const char* PARTITIONLAR_SQL =
    "SELECT p.partition_position, p.partition_name, p.high_value, p.tablespace_name, p.num_rows,\n"
    "                    (SELECT count(*) FROM all_tab_subpartitions sp\n"
    "                      WHERE sp.table_owner = p.table_owner AND sp.table_name = p.table_name\n"
    "                        AND sp.partition_name = p.partition_name) alt_sayi\n"
    "               FROM all_tab_partitions p WHERE p.table_owner = :o AND p.table_name = :n\n"
    "              ORDER BY p.partition_position";

// These rows are what `kolonlar_getir` stores in the column cache. After a change to the selected
// columns, entries already cached keep the old shape until the object's DDL time moves.
constexpr const char* KOLON_LISTESI_SQL =
    "SELECT column_name, data_type, char_length, char_used,\n"
    "                    data_precision, data_scale, nullable\n"
    "               FROM all_tab_columns WHERE owner = :o AND table_name = :n ORDER BY column_id";

constexpr const char* SEQUENCE_SQL =
    "SELECT min_value, max_value, increment_by, cycle_flag, order_flag, cache_size, last_number\n"
    "               FROM all_sequences WHERE sequence_owner = :o AND sequence_name = :n";

}  // namespace

// Without a separator `find` gives npos and the whole text is kept. With one, "ORA-00942", U+001F,
// "17" becomes "ORA-00942".
std::string mesaj(const std::string& hata_metni) { return hata_metni.substr(0, hata_metni.find('\x1f')); }

Sonuc<json> sorgula(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti, std::string_view sql,
                    std::string_view owner, std::string_view ad) {
  json p = json::object();
  p["ad"] = baglantilar::ana_oturum_adi(baglanti);
  p["sql"] = std::string(sql);
  // Sent as binds and never pasted into the SQL, so quotes or odd characters in a name cannot
  // alter the statement.
  p["degiskenler"] = {{"o", std::string(owner)}, {"n", std::string(ad)}};
  p["maxSatir"] = EN_FAZLA_SATIR;
  p["tampon"] = TAMPON;
  auto r = baglantilar::ana_cagri(u, d, baglanti, "sorgula", p);
  if (!r) return hata(std::move(r.error()));
  if (r->is_object())
    if (auto it = r->find("satirlar"); it != r->end()) return *it;
  // A reply without a row list is not an error here. `ilk_satir` turns this null into null again,
  // so single-row callers see it as "no row".
  return json(nullptr);
}

json ilk_satir(const json& satirlar) {
  if (satirlar.is_array() && !satirlar.empty()) return satirlar[0];
  return json(nullptr);
}

// Names are compared exactly as given, so they must be in the dictionary's own case: `emp` does
// not find a table stored as `EMP`. The queries run in sequence, and the first failure other than
// that of the constraints ends the call and drops what was already read.
Sonuc<json> describe_getir(kabuk::Uygulama& u, sidecar::SidecarDurum& d, const std::string& baglanti,
                           const std::string& owner, const std::string& ad) {
  const auto bas = Saat::now();
  // Captures by reference, which is fine as long as the lambda stays inside this call.
  auto q = [&](const char* sql) { return sorgula(u, d, baglanti, sql, owner, ad); };
  json sonuc = json::object();
  json hatalar = json::object();

  auto kolonlar = q(KOLONLAR_SQL);
  if (!kolonlar) return hata(std::move(kolonlar.error()));
  sonuc["kolonlar"] = std::move(*kolonlar);

  if (auto kisitlar = q(KISITLAR_SQL)) {
    sonuc["kisitlar"] = std::move(*kisitlar);
  } else {
    // The tabs must be able to tell a failed read from a table without constraints.
    sonuc["kisitlar"] = json::array();
    hatalar["kisitlar"] = mesaj(kisitlar.error());
  }

  // Queries whose whole row list goes into the result. The first member of each pair is the JSON
  // key the view reads.
  const std::pair<const char*, const char*> listeler[] = {
      {"indeksler", INDEKSLER_SQL}, {"triggerlar", TRIGGERLAR_SQL}, {"grantlar", GRANTLAR_SQL}};
  for (auto [anahtar, sql] : listeler) {
    auto r = q(sql);
    if (!r) return hata(std::move(r.error()));
    sonuc[anahtar] = std::move(*r);
  }
  // Queries of at most one row, stored as that row or as null. A null `segment`, for example, is
  // the normal answer for a table of another owner.
  const std::pair<const char*, const char*> tekler[] = {
      {"istatistik", ISTATISTIK_SQL}, {"segment", SEGMENT_SQL}, {"partitionOzet", PARTITION_OZET_SQL}};
  for (auto [anahtar, sql] : tekler) {
    auto r = q(sql);
    if (!r) return hata(std::move(r.error()));
    sonuc[anahtar] = ilk_satir(*r);
  }

  // The key was filled by the loop above, so this must stay after it. A null summary means an
  // unpartitioned table, which gets an empty list and saves a query.
  if (sonuc["partitionOzet"].is_null()) {
    sonuc["partitionlar"] = json::array();
  } else {
    auto r = q(PARTITIONLAR_SQL);
    if (!r) return hata(std::move(r.error()));
    sonuc["partitionlar"] = std::move(*r);
  }

  // Reached only when the describe succeeds, so failed calls leave no measurement; a failed
  // constraint query still counts as success.
  olcum::kaydet_ms(u, "describe", gecen_ms(bas), fmt::format("{}.{}", owner, ad));
  if (!hatalar.empty()) sonuc["hatalar"] = std::move(hatalar);
  return sonuc;
}

std::string ad_duzelt(std::string_view ad) {
  // `s` is a view into this string, so the string has to stay alive until the upper-casing is
  // done.
  const std::string gecerli = utf8::onar(ad);
  // Blanks go before quotes, so blanks inside the quotes survive: ` "emp" ` gives `EMP`, while `"
  // emp"` gives ` EMP` with its blank. Quotes in the middle of the text are kept.
  std::string_view s = utf8::bosluk_kirp(gecerli);
  while (!s.empty() && s.front() == '"') s.remove_prefix(1);
  while (!s.empty() && s.back() == '"') s.remove_suffix(1);
  return harf::buyuk(s);
}

Sonuc<json> kolonlar_getir(kabuk::Uygulama& u, sidecar::SidecarDurum& d, Indeks& ix, const std::string& baglanti,
                           const std::optional<std::string>& owner, const std::string& tablo) {
  const std::string ad = ad_duzelt(tablo);
  std::optional<std::string> sahip;
  // An owner made only of blanks or quotes counts as not given, and the name is then resolved
  // without one.
  if (owner)
    if (std::string s = ad_duzelt(*owner); !s.empty()) sahip = std::move(s);
  const std::string anahtar = indeks::indeks_anahtari(baglanti);

  // Declared outside the locked block because the query and the write-back need the resolved place
  // after the lock is gone.
  indeks::TabloYeri yer;
  {
    std::lock_guard l(ix.kilit);
    auto it = ix.acik.find(anahtar);
    if (it == ix.acik.end() || !it->second) return hata(std::string("indeks yok"));
    auto bulunan = indeks::tablo_coz(*it->second, sahip ? std::optional<std::string_view>(*sahip) : std::nullopt, ad);
    // An unresolved name is a successful null, distinct from the error above for a connection
    // without an open index.
    if (!bulunan) return json(nullptr);
    yer = std::move(*bulunan);
    if (auto metin = indeks::kolon_cache_oku(*it->second, yer.owner, yer.ad, yer.ddl_zamani)) {
      json kolonlar = json::parse(*metin, nullptr, false);
      if (kolonlar.is_discarded()) kolonlar = json::array();
      return json{{"owner", yer.owner}, {"tablo", yer.ad}, {"kolonlar", std::move(kolonlar)}};
    }
  }

  // Asks with the owner and name the index resolved, not with the caller's text, because the owner
  // may have been left out.
  auto kolonlar = sorgula(u, d, baglanti, KOLON_LISTESI_SQL, yer.owner, yer.ad);
  if (!kolonlar) return hata(std::move(kolonlar.error()));
  {
    std::lock_guard l(ix.kilit);
    // Looked up again rather than reusing the earlier iterator: while the lock was free, another
    // thread may have closed or replaced this index.
    auto it = ix.acik.find(anahtar);
    // A failed write only costs the next call a query.
    if (it != ix.acik.end() && it->second)
      (void)indeks::kolon_cache_yaz(*it->second, yer.owner, yer.ad, yer.ddl_zamani, kolonlar->dump());
  }
  // The rows are moved out only here, after `dump` has made the text for the cache.
  return json{{"owner", yer.owner}, {"tablo", yer.ad}, {"kolonlar", std::move(*kolonlar)}};
}

Sonuc<json> sequence_getir(kabuk::Uygulama& u, sidecar::SidecarDurum& d, const std::string& baglanti,
                           const std::string& owner, const std::string& ad) {
  const auto bas = Saat::now();
  auto r = sorgula(u, d, baglanti, SEQUENCE_SQL, owner, ad);
  if (!r) return hata(std::move(r.error()));
  olcum::kaydet_ms(u, "sequence_getir", gecen_ms(bas), fmt::format("{}.{}", owner, ad));
  // No matching row is a success with null, so the caller must check for it.
  return ilk_satir(*r);
}

void komutlari_kaydet(komut::Kayit& k) {
  using komut::Cagri;
  k.govde("describe_getir", [](Cagri& c) {
    return describe_getir(c.u, c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"),
                          c.al<std::string>("owner"), c.al<std::string>("ad"));
  });
  // Only `owner` is optional here; a missing one reaches `kolonlar_getir` as an empty optional.
  k.govde("kolonlar_getir", [](Cagri& c) {
    return kolonlar_getir(c.u, c.durum<sidecar::SidecarDurum>(), c.durum<Indeks>(), c.al<std::string>("baglanti"),
                          c.secimli<std::string>("owner"), c.al<std::string>("tablo"));
  });
  k.govde("sequence_getir", [](Cagri& c) {
    return sequence_getir(c.u, c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"),
                          c.al<std::string>("owner"), c.al<std::string>("ad"));
  });
}

}  // namespace describe
