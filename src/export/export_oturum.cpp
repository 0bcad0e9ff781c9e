// The worker session: plain and streamed queries, the metadata API's session set-up, one job's DDL, and the
// dictionary cache of grants and comments.
#include "export/export_oturum.h"

#include <algorithm>

#include <fmt/format.h>

#include "export/export_bicim.h"
#include "export/export_ddl.h"
#include "kaynak/derle_oturum.h"
#include "ortak/ascii.h"
#include "ortak/dil.h"
#include "ortak/sql_tirnak.h"
#include "ortak/utf8.h"

namespace export_kosu {

namespace {

using ascii::buyuk;

using json = nlohmann::json;

// Fetches DDL and query results for an export through one named database session. transform_kur
// sets the session's metadata options first, since they shape the text that later get_ddl calls
// return. ddl_cek then builds the text of one job from those calls and from a SozlukOnbellek,
// which sozluk_yukle fills beforehand in batches so that grants and comments need no query per
// object. Large results go through akis_ac, akis_devam and akis_kapat, which share the session's
// name and hand back one batch at a time. Errors travel as Sonuc values, and the optional parts of
// a job drop theirs.
std::string hucre(const json& satir, const char* ad) {
  if (!satir.is_object()) return {};
  auto it = satir.find(ad);
  return it != satir.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string nesne_adi(std::string_view owner, std::string_view ad, bool nitelikli) {
  return nitelikli ? sql_tirnak::nitelikli(owner, ad) : sql_tirnak::ad(ad);
}

// Gives PL/SQL literals, because transform_kur puts the value into the block's text instead of
// binding it.
std::string dogru_yanlis(bool b) { return b ? "TRUE" : "FALSE"; }

// The (owner, index) pairs named by `USING INDEX "OWNER"."INDEX"` in constraint DDL, in order of appearance.
std::vector<std::pair<std::string, std::string>> kullanilan_indexler(std::string_view ddl) {
  // For USING INDEX "A"."B" the keyword ends at 11, the quotes are found at 12, 14, 16 and 18, and
  // the result is the pair A and B.
  std::vector<std::pair<std::string, std::string>> r;
  constexpr std::string_view ANAHTAR = "USING INDEX";
  for (std::size_t i = ddl.find(ANAHTAR); i != std::string_view::npos; i = ddl.find(ANAHTAR, i)) {
    // Moving past the keyword before any check lets each continue below search on from here, so
    // the loop always advances.
    i += ANAHTAR.size();
    std::size_t j = i;
    while (j < ddl.size() && (ddl[j] == ' ' || ddl[j] == '\t' || ddl[j] == '\n' || ddl[j] == '\r')) ++j;
    // A clause with no quoted name after the keyword, such as one that goes straight on to storage
    // options, names no index to fetch.
    if (j >= ddl.size() || ddl[j] != '"') continue;
    std::size_t k = ddl.find('"', j + 1);
    if (k == std::string_view::npos) continue;
    if (k + 2 >= ddl.size() || ddl[k + 1] != '.' || ddl[k + 2] != '"') continue;
    std::size_t m = ddl.find('"', k + 3);
    if (m == std::string_view::npos) continue;
    r.emplace_back(std::string(ddl.substr(j + 1, k - j - 1)), std::string(ddl.substr(k + 3, m - k - 3)));
    i = m + 1;
  }
  return r;
}

bool bos_metin(std::string_view s) { return utf8::bosluk_kirp(s).empty(); }

}  // namespace

const json& yanit_satirlari(const json& yanit) {
  // Static, so the returned reference stays valid when there are no rows. Otherwise it points into
  // yanit, and the caller must keep that reply alive while reading.
  static const json BOS = json::array();
  if (!yanit.is_object()) return BOS;
  auto it = yanit.find("satirlar");
  return it != yanit.end() && it->is_array() ? *it : BOS;
}

std::string metadata_tipi(std::string_view tip) {
  tip = export_tipi(tip);
  // Scheduler jobs are procedural objects to dbms_metadata and have no type name of their own
  // there.
  if (tip == "JOB") return "PROCOBJ";
  if (tip == "DB LINK") return "DB_LINK";
  // PACKAGE and TYPE alone would bring the body too, and the body is appended on its own.
  if (tip == "PACKAGE") return "PACKAGE_SPEC";
  if (tip == "TYPE") return "TYPE_SPEC";
  std::string r(tip);
  // The metadata API joins words with underscores: MATERIALIZED VIEW becomes MATERIALIZED_VIEW.
  std::replace(r.begin(), r.end(), ' ', '_');
  return r;
}

// ---- the session

Sonuc<json> Oturum::sorgula(std::string_view sql, const json& degiskenler, std::uint64_t en_cok) const {
  return (*cagri)("sorgula", json{{"ad", ad}, {"sql", sql}, {"degiskenler", degiskenler}, {"maxSatir", en_cok},
                                  {"tampon", 200}});
}

namespace {

// A batch's reply → its parts; the rows are moved out of the reply, never copied.
Sonuc<AkisParcasi> parca_coz(Sonuc<json> r, bool izgarada) {
  // A failed call passes through as an error, while a reply that isn't an object gives a part
  // without rows or columns.
  if (!r) return hata(std::move(r.error()));
  AkisParcasi p;
  p.izgarada = izgarada;
  if (!r->is_object()) return p;
  // With izgarada set, satirlar stays empty because the rows were read into the caller's grid;
  // izgarada tells the caller where to look.
  if (auto it = r->find("satirlar"); !izgarada && it != r->end() && it->is_array()) p.satirlar = std::move(*it);
  if (auto it = r->find("bitti"); it != r->end() && it->is_boolean()) p.bitti = it->get<bool>();
  if (auto it = r->find("kolonlar"); it != r->end()) p.kolonlar = std::move(*it);
  return p;
}

Sonuc<AkisParcasi> akis_cagir(const Oturum& o, std::string_view metod, const json& params,
                              sidecar::SatirIzgarasi& izgara) {
  // Without a raw channel the reply arrives already parsed, so the grid stays unused and the rows
  // come as JSON.
  if (!o.ham) return parca_coz((*o.cagri)(metod, params), false);
  auto satir = (*o.ham)(metod, params);
  if (!satir) return hata(std::move(satir.error()));
  // The grid reader gets the first try at the raw line. If it declines, the same line is read
  // again in the general form, and only when that fails too is it an error.
  if (auto y = sidecar::yanit_satiri_izgarali_oku(*satir, izgara)) return parca_coz(sidecar::yanit_coz(std::move(*y)), true);
  // Any other form is read as the reply reader reads it.
  auto y = sidecar::yanit_satiri_oku(*satir);
  if (!y) return hata(dil::tp("sidecar.satir-bicimi", {"not a reply"}));
  return parca_coz(sidecar::yanit_coz(std::move(*y)), false);
}

}  // namespace

Sonuc<AkisParcasi> Oturum::akis_ac(std::string_view sql, const json& degiskenler, std::uint64_t ilk,
                                  std::uint64_t tampon, sidecar::SatirIzgarasi& izgara) const {
  return akis_cagir(*this, "sorgulaAkisli",
                    json{{"ad", ad}, {"sql", sql}, {"degiskenler", degiskenler}, {"ilk", ilk}, {"tampon", tampon}},
                    izgara);
}

Sonuc<AkisParcasi> Oturum::akis_devam(std::uint64_t adet, sidecar::SatirIzgarasi& izgara) const {
  // Only the session is named, not a stream, so this reads on from whatever akis_ac opened on the
  // same session.
  return akis_cagir(*this, "devamOku", json{{"ad", ad}, {"adet", adet}}, izgara);
}

// The result is dropped: a failed close gives the caller nothing to act on.
void Oturum::akis_kapat() const { (void)(*cagri)("akisKapat", json{{"ad", ad}}); }

void Oturum::transform_kur(const DdlAyar& a) const {
  // Storage and tablespace clauses belong to the segment attributes, so asking for either turns
  // those on as well: with segment and storage false and tablespace "esle", SEGMENT_ATTRIBUTES and
  // TABLESPACE are TRUE and STORAGE is FALSE. Foreign keys stay out of the table's text when
  // fkSona is set, since RefConstraint jobs fetch them separately.
  const std::pair<const char*, bool> ayarlar[] = {
      {"SQLTERMINATOR", a.sonlandirici != "yok"},
      {"PRETTY", a.pretty},
      {"STORAGE", a.storage},
      {"SEGMENT_ATTRIBUTES", a.segment || a.storage || a.tablespace != "yok"},
      {"TABLESPACE", a.tablespace != "yok"},
      {"CONSTRAINTS", a.constraintler == "icinde"},
      {"CONSTRAINTS_AS_ALTER", false},
      {"REF_CONSTRAINTS", !(a.constraintler == "yok" || a.fkSona)},
      {"PARTITIONING", a.bolumleme},
      {"EMIT_SCHEMA", a.semaAdi != "yok"},
      {"OID", false},
  };
  // One block for each parameter, so a refused one doesn't undo the others.
  std::vector<std::string> bloklar;
  for (const auto& [ad_, deger] : ayarlar)
    bloklar.push_back(fmt::format(
        "BEGIN dbms_metadata.set_transform_param(dbms_metadata.session_transform,{},{}); END;",
        sql_tirnak::metin(ad_), dogru_yanlis(deger)));
  if (a.tablespace == "esle") {
    std::string_view kalan = a.tablespaceEsleme;
    // A tablespace name holds no quote: one typed around it ('x') is the user's own quoting and is dropped.
    auto temiz = [](std::string_view s) {
      std::string r = buyuk(utf8::bosluk_kirp(s));
      std::erase(r, '\'');
      return sql_tirnak::metin(r);
    };
    // For "users=data,tmp" the comma is at 10: the first part maps USERS to DATA, and "tmp" has no
    // equals sign and is skipped. With no comma left, substr takes the whole rest and the loop
    // ends after it.
    for (;;) {
      std::size_t v = kalan.find(',');
      std::string_view parca = kalan.substr(0, v);
      if (std::size_t e = parca.find('='); e != std::string_view::npos)
        bloklar.push_back(fmt::format(
            "BEGIN dbms_metadata.set_remap_param(dbms_metadata.session_transform,'REMAP_TABLESPACE',{},{}); "
            "END;",
            temiz(parca.substr(0, e)), temiz(parca.substr(e + 1))));
      if (v == std::string_view::npos) break;
      kalan.remove_prefix(v + 1);
    }
  }
  // Results are ignored on purpose: a parameter the server refuses keeps its earlier value and the
  // set-up goes on.
  for (const auto& b : bloklar) (void)sorgula(b, json::object(), 1);
  (void)(*cagri)("nlsAyarla",
                 json{{"ad", ad}, {"tarih", "YYYY-MM-DD HH24:MI:SS"}, {"zaman", "YYYY-MM-DD HH24:MI:SS.FF6"}});
}

namespace {

Sonuc<std::string> ddl_sorgusu(const Oturum& o, const char* sql, std::string_view tip, std::string_view ad,
                               std::string_view owner) {
  auto r = o.sorgula(sql, json{{"t", tip}, {"n", ad}, {"o", owner}}, 1);
  if (!r) return hata(std::move(r.error()));
  const json& s = yanit_satirlari(*r);
  // Oracle returns the unquoted alias ddl in capitals. No row, or a cell that isn't text, gives an
  // empty string, so callers can tell "nothing there" from a failed query.
  return s.empty() ? std::string() : hucre(s[0], "DDL");
}

}  // namespace

Sonuc<std::string> Oturum::get_ddl(std::string_view tip, std::string_view ad_, std::string_view owner) const {
  // Errors pass through unchanged, so a missing object is a failure here, unlike in
  // get_dependent_ddl.
  return ddl_sorgusu(*this, "SELECT dbms_metadata.get_ddl(:t, :n, :o) ddl FROM dual", tip, ad_, owner);
}

Sonuc<std::string> Oturum::get_dependent_ddl(std::string_view tip, std::string_view ad_, std::string_view owner) const {
  auto r = ddl_sorgusu(*this, "SELECT dbms_metadata.get_dependent_ddl(:t, :n, :o) ddl FROM dual", tip, ad_, owner);
  // Oracle raises these codes when it finds no such object, as for a table without triggers. That
  // is an ordinary case, so it becomes empty text; other errors stay errors.
  if (!r && (r.error().find("ORA-31608") != std::string::npos || r.error().find("ORA-31603") != std::string::npos))
    return std::string();
  return r;
}

Sonuc<std::string> Oturum::index_ddl(std::string_view tablo, std::string_view owner, bool kisit_indexleri_haric) const {
  // LOB indexes are left out because Oracle creates them with their table. With :k = 1 the indexes
  // behind primary and unique constraints are left out too, since they come with the constraints;
  // with :k = 0 that test passes for every index. The order by name keeps the output the same from
  // run to run.
  auto r = sorgula(
      "SELECT i.index_name FROM all_indexes i WHERE i.table_owner = :o AND i.table_name = :t AND i.index_type NOT "
      "LIKE 'LOB%' AND (:k = 0 OR NOT EXISTS (SELECT 1 FROM all_constraints c WHERE c.owner = i.table_owner AND "
      "c.table_name = i.table_name AND c.constraint_type IN ('P','U') AND c.index_name = i.index_name)) ORDER BY "
      "i.index_name",
      json{{"o", owner}, {"t", tablo}, {"k", kisit_indexleri_haric ? 1 : 0}}, 10000);
  if (!r) return hata(std::move(r.error()));
  std::string metin;
  for (const auto& s : yanit_satirlari(*r)) {
    if (!s.is_object() || !s.contains("INDEX_NAME") || !s["INDEX_NAME"].is_string()) continue;
    auto d = get_ddl("INDEX", s["INDEX_NAME"].get<std::string>(), owner);
    // One index that fails discards the text gathered so far, so the caller doesn't get a partial
    // list that looks complete.
    if (!d) return hata(std::move(d.error()));
    metin += *d;
  }
  return metin;
}

Sonuc<std::string> Oturum::ddl_cek(const Is& is, const ExportAyarlari& a, const SozlukOnbellek& sozluk) const {
  const std::string owner = derle::sozluk_adi(is.owner);
  const std::string obje = derle::sozluk_adi(is.ad);
  const std::string_view tip = export_tipi(is.tip);
  const DdlAyar& d = a.ddl;
  const auto& tipler = a.kapsam.tipler;
  const bool nitelikli = d.semaAdi != "yok";
  // When constraints are written at all, their indexes come with them, and index_ddl must not
  // write those a second time.
  const bool kisit_haric = d.constraintler != "yok";
  std::string metin;

  switch (is.asama) {
    case Asama::Constraint: {
      auto k = get_dependent_ddl("CONSTRAINT", obje, owner);
      if (!k) return k;
      // Indexes named by the constraints first, so they exist when the constraints are created.
      for (const auto& [i_owner, i_ad] : kullanilan_indexler(*k))
        if (auto x = get_ddl("INDEX", i_ad, i_owner)) metin += *x;
      // An index that could not be fetched above is passed over, and the constraint text is still
      // written.
      metin += *k;
      return metin;
    }
    case Asama::Index:
      return index_ddl(obje, owner, kisit_haric);
    case Asama::RefConstraint:
      return get_dependent_ddl("REF_CONSTRAINT", obje, owner);
    // Data jobs carry rows, so they have no DDL.
    case Asama::Veri:
      return std::string();
    case Asama::Ddl:
      break;
  }

  // Such a job is answered from the cache alone, without a metadata call. The line break goes in
  // only when both comments and grants have text.
  if (yalniz_sozluk_isi(is, tipler)) {
    if (iceriyor(tipler, "COMMENT")) metin += sozluk.yorum_ddl(owner, obje, nitelikli);
    if (iceriyor(tipler, "GRANT")) {
      std::string g = sozluk.grant_ddl(owner, obje, nitelikli);
      if (!metin.empty() && !g.empty()) metin += '\n';
      metin += g;
    }
    return metin;
  }

  // The object's own DDL is the one part every remaining job needs, so its failure ends the job.
  auto ana = get_ddl(metadata_tipi(tip), obje, owner);
  if (!ana) return ana;
  metin = std::move(*ana);
  if (tip == "PACKAGE" || tip == "TYPE") {
    // No body is no failure: a package or type may have none.
    auto govde = get_ddl(tip == "PACKAGE" ? "PACKAGE_BODY" : "TYPE_BODY", obje, owner);
    if (govde && !bos_metin(*govde)) metin.append("\n").append(*govde);
  }
  if (tip == "TABLE") {
    // Triggers and inline indexes fail the whole job on error, unlike bodies and statistics, whose
    // errors are dropped.
    if (d.triggerlar) {
      auto t = get_dependent_ddl("TRIGGER", obje, owner);
      if (!t) return t;
      metin += *t;
    }
    // Any other value leaves the indexes out of the table's text; Asama::Index jobs fetch them
    // through the same index_ddl.
    if (d.indexler == "icinde") {
      auto x = index_ddl(obje, owner, kisit_haric);
      if (!x) return x;
      metin += *x;
    }
  }
  // Either the setting or COMMENT among the chosen types is enough. sozluk_yukle tests the same
  // pair, so change both together or the cache has nothing to give here.
  if ((d.yorumlar || iceriyor(tipler, "COMMENT")) && (tip == "TABLE" || tip == "VIEW" || tip == "MATERIALIZED VIEW"))
    if (std::string y = sozluk.yorum_ddl(owner, obje, nitelikli); !y.empty()) metin.append("\n").append(y);
  // These four types get no grant text even when grantlar is set.
  if ((d.grantlar || iceriyor(tipler, "GRANT")) && tip != "TRIGGER" && tip != "SYNONYM" && tip != "DB LINK" &&
      tip != "JOB")
    if (std::string g = sozluk.grant_ddl(owner, obje, nitelikli); !g.empty()) metin.append("\n").append(g);
  // Statistics are an extra: if they can't be read, the job still succeeds without them.
  if (d.istatistik && tip == "TABLE")
    if (auto s = get_dependent_ddl("STATISTICS", obje, owner)) metin += *s;
  return metin;
}

// ---- the dictionary cache

Sonuc<SozlukOnbellek> Oturum::sozluk_yukle(const std::vector<ObjeAnahtari>& objeler, bool yetkiler,
                                           bool yorumlar) const {
  SozlukOnbellek c;
  // With neither asked for, no query is sent, and later lookups in the empty cache give empty
  // text.
  if (!yetkiler && !yorumlar) return c;
  std::map<std::string, std::vector<std::string>> sahipler;  // owners ascending, names in their order
  // Names go through sozluk_adi here and again in the lookups, so both sides form the same keys.
  for (const auto& [owner, ad_] : objeler) sahipler[derle::sozluk_adi(owner)].push_back(derle::sozluk_adi(ad_));
  // Keeps within Oracle's long-standing limit of 1000 expressions in an IN list: 2500 names of one
  // owner take three rounds of 1000, 1000 and 500.
  constexpr std::size_t PARCA = 1000;
  for (const auto& [owner, adlar] : sahipler) {
    for (std::size_t bas = 0; bas < adlar.size(); bas += PARCA) {
      std::string liste;
      for (std::size_t i = bas; i < std::min(adlar.size(), bas + PARCA); ++i) {
        if (i > bas) liste += ',';
        // The list's length varies, so names go in as quoted literals, while the owner is bound as
        // :o.
        liste += sql_tirnak::metin(adlar[i]);
      }
      const json bag{{"o", owner}};
      if (yetkiler) {
        // The sort by grantee and privilege fixes the order in which grant_ddl lists privileges,
        // so repeated exports give the same text.
        auto r = sorgula(fmt::format("SELECT table_name, grantee, privilege, grantable FROM all_tab_privs WHERE "
                                     "table_schema = :o AND table_name IN ({}) ORDER BY table_name, grantee, privilege",
                                     liste),
                         bag, 200000);
        if (!r) return hata(std::move(r.error()));
        for (const auto& s : yanit_satirlari(*r))
          c.yetkiler[{owner, hucre(s, "TABLE_NAME")}].push_back(
              {hucre(s, "GRANTEE"), hucre(s, "PRIVILEGE"), hucre(s, "GRANTABLE") == "YES"});
      }
      if (yorumlar) {
        auto r = sorgula(fmt::format("SELECT table_name, comments FROM all_tab_comments WHERE owner = :o AND "
                                     "table_name IN ({}) AND comments IS NOT NULL",
                                     liste),
                         bag, 100000);
        if (!r) return hata(std::move(r.error()));
        // obje is set only for objects that have a comment of their own. One with column comments
        // alone gets its entry from the next query and leaves obje empty.
        for (const auto& s : yanit_satirlari(*r)) c.yorumlar[{owner, hucre(s, "TABLE_NAME")}].obje = hucre(s, "COMMENTS");
        r = sorgula(fmt::format("SELECT table_name, column_name, comments FROM all_col_comments WHERE owner = :o AND "
                                "table_name IN ({}) AND comments IS NOT NULL ORDER BY table_name, column_name",
                                liste),
                    bag, 100000);
        if (!r) return hata(std::move(r.error()));
        for (const auto& s : yanit_satirlari(*r))
          c.yorumlar[{owner, hucre(s, "TABLE_NAME")}].sutunlar.emplace_back(hucre(s, "COLUMN_NAME"),
                                                                            hucre(s, "COMMENTS"));
      }
    }
  }
  return c;
}

Sonuc<SozlukOnbellek> Oturum::sozluk_yukle(const std::vector<ObjeAnahtari>& objeler, const ExportAyarlari& a) const {
  const auto& t = a.kapsam.tipler;
  // These conditions mirror those in ddl_cek. If they drift apart, ddl_cek finds nothing in the
  // cache and leaves the text out without an error.
  return sozluk_yukle(objeler, a.ddl.grantlar || iceriyor(t, "GRANT"), a.ddl.yorumlar || iceriyor(t, "COMMENT"));
}

std::string SozlukOnbellek::grant_ddl(std::string_view owner, std::string_view ad, bool nitelikli) const {
  auto it = yetkiler.find({derle::sozluk_adi(owner), derle::sozluk_adi(ad)});
  if (it == yetkiler.end() || it->second.empty()) return {};
  // WITH GRANT OPTION covers a whole statement, so privileges are grouped by grantee and that
  // flag. If HR holds INSERT and SELECT without it and UPDATE with it, two statements result:
  // GRANT INSERT, SELECT first, then GRANT UPDATE with the option.
  std::map<std::pair<std::string, bool>, std::vector<std::string>> gruplar;
  for (const auto& y : it->second) gruplar[{y.alan, y.verilebilir}].push_back(y.yetki);
  // Takes the names from the stored key, so the statement shows the dictionary's form and not the
  // caller's spelling.
  const std::string ref = nesne_adi(it->first.first, it->first.second, nitelikli);
  std::string r;
  for (const auto& [anahtar, liste] : gruplar)
    r += fmt::format("GRANT {} ON {} TO {}{};\n", fmt::join(liste, ", "), ref, sql_tirnak::ad(anahtar.first),
                     anahtar.second ? " WITH GRANT OPTION" : "");
  return r;
}

std::string SozlukOnbellek::yorum_ddl(std::string_view owner, std::string_view ad, bool nitelikli) const {
  auto it = yorumlar.find({derle::sozluk_adi(owner), derle::sozluk_adi(ad)});
  // No entry means no comments were found or none were loaded, and both give empty text.
  if (it == yorumlar.end()) return {};
  const std::string ref = nesne_adi(it->first.first, it->first.second, nitelikli);
  std::string r;
  // The object's own comment comes first, then the columns in the order loaded, which is by column
  // name.
  if (it->second.obje) r += fmt::format("COMMENT ON TABLE {} IS {};\n", ref, sql_tirnak::metin(*it->second.obje));
  for (const auto& [sutun, yorum] : it->second.sutunlar)
    r += fmt::format("COMMENT ON COLUMN {}.{} IS {};\n", ref, sql_tirnak::ad(sutun), sql_tirnak::metin(yorum));
  return r;
}

}  // namespace export_kosu
