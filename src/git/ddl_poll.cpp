/*
 * Keeps the files of tracked Oracle objects in step with the database. A loop per project reloads
 * the settings, asks for the objects' last DDL times, reads the source of those that moved, and
 * decides by content hashes whether the file may be written or a conflict must wait. It works on a
 * copy of the records, merges the changes back into the stored project, and only then hands the
 * affected objects to the accumulator. The check after a compile makes the same decision for one
 * object across the matching projects. Queries on a connection share one session, guarded by one
 * mutex.
 */
#include "git/ddl_poll.h"

#include <pthread.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <mutex>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "git/anahtarli_kilit.h"
#include "git/arka_plan.h"
#include "git/hata.h"
#include "kabuk/kabuk.h"
#include "kaynak/kaynak.h"
#include "oracle/oturumlar.h"
#include "oracle/satir_metni.h"
#include "oracle/sidecar.h"
#include "ortak/ascii.h"
#include "ortak/dil.h"
#include "ortak/dosya_oku.h"
#include "ortak/olcum.h"
#include "ortak/utf8.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace git {

namespace git_poll_oturum_kilidi {

// The lock of one connection's "::git-poll" session; made on first use, kept for the run.
std::shared_ptr<std::mutex> al(std::string_view baglanti) {
  static AnahtarliKilit kilitler;
  return kilitler.al(baglanti);
}

}  // namespace git_poll_oturum_kilidi

namespace {

// The braces receive bind placeholders, not values. The time is turned into text in a fixed
// format, so a change shows as a plain string difference. Oracle upper-cases the unquoted names,
// so the columns are read back as "DDL", "OBJECT_NAME" and so on.
constexpr std::string_view GRUP_SQL =
    "SELECT object_type, object_name, TO_CHAR(last_ddl_time,'YYYY-MM-DD HH24:MI:SS') ddl FROM all_objects "
    "WHERE owner = :o AND object_type IN ({})";
constexpr std::string_view PARCA_SQL =
    "SELECT owner, object_type, object_name, TO_CHAR(last_ddl_time,'YYYY-MM-DD HH24:MI:SS') ddl FROM all_objects "
    "WHERE {}";

// A row's cell as text: "" for a missing cell or one that is not text.
std::string_view hucre(const json& satir, const char* ad) {
  // The returned view points into the row's own string and must not outlive the row.
  if (!satir.is_object()) return {};
  auto it = satir.find(ad);
  return it != satir.end() && it->is_string() ? std::string_view(it->get_ref<const std::string&>()) : std::string_view();
}

std::string_view hucre(const json* h) {
  return h && h->is_string() ? std::string_view(h->get_ref<const std::string&>()) : std::string_view();
}

// The cells named `adlar` of every row, handed to `satir` in order, read as row objects would read them (a name
// given twice reads its last column).
template <std::size_t N, class Alici>
void izgara_satirlari(const sidecar::SatirIzgarasi& iz, const std::array<const char*, N>& adlar, Alici&& satir) {
  // Column places are worked out once per result, so the row loop needs no name comparison. A
  // column that is absent gives an empty view in each row.
  std::array<std::optional<std::size_t>, N> yer;
  for (std::size_t k = 0; k < N; ++k)
    for (std::size_t i = 0; i < iz.kolonlar.size(); ++i)
      if (iz.kolonlar[i] == adlar[k]) yer[k] = i;
  std::array<std::string_view, N> h;
  for (std::size_t s = 0; s < iz.satir; ++s) {
    for (std::size_t k = 0; k < N; ++k) h[k] = yer[k] ? hucre(&iz.hucre(s, *yer[k])) : std::string_view();
    satir(h);
  }
}

// One query on the session, under the connection's lock: the session is opened when the sidecar does not list it.
// The cells named `adlar` of each row go to `satir`; a reply in the plain array form is read straight into `iz`
// (kept by the caller from one query to the next), with no row objects.
template <std::size_t N, class Alici>
Sonuc<void> poll_sorgusu(kabuk::Uygulama& u, std::mutex& kilit, std::string_view baglanti, const std::string& oturum,
                         const std::string& sql, json degiskenler, std::size_t max_satir, sidecar::SatirIzgarasi& iz,
                         const std::array<const char*, N>& adlar, Alici&& satir) {
  std::string yanit;
  {
    // The lock spans the check, the opening and the query, so two threads cannot both find the
    // session closed and open it. Parsing happens after the block, on the copied reply, so a large
    // result does not hold up the session's other users.
    std::lock_guard l(kilit);
    auto& d = u.durum<sidecar::SidecarDurum>();
    auto durum = sidecar::cagri_sureli(d, "durum", json::object());
    if (!durum) return hata(durum.error());
    // A status reply in an unexpected form counts as not open, which leads to an open attempt, not
    // a failure.
    bool acik = false;
    if (durum->is_object())
      if (auto it = durum->find("baglantilar"); it != durum->end() && it->is_array())
        acik = std::find(it->begin(), it->end(), json(oturum)) != it->end();
    if (!acik)
      if (auto a = baglantilar::oturum_ac_yayli(u, d, baglanti, oturum, false); !a) return hata(a.error());
    auto r = sidecar::cagri_ham(d, "sorgula",
                                {{"ad", oturum},
                                 {"sql", sql},
                                 {"degiskenler", std::move(degiskenler)},
                                 {"maxSatir", max_satir},
                                 {"tampon", 5000}});
    if (!r) return hata(r.error());
    yanit = std::move(*r);
  }
  if (auto y = sidecar::yanit_satiri_izgarali_oku(yanit, iz)) {
    // The grid reader only takes the reply apart; an error reported inside the reply surfaces
    // here, before any row is handed on.
    if (auto c = sidecar::yanit_coz(std::move(*y)); !c) return hata(c.error());
    izgara_satirlari(iz, adlar, satir);
    return {};
  }
  // Any other form is read as the reply reader reads it.
  auto y = sidecar::yanit_satiri_oku(yanit);
  if (!y) return hata(dil::metin("sidecar.yanit-okunamadi"));
  auto r = sidecar::yanit_coz(std::move(*y));
  if (!r) return hata(r.error());
  // A good reply without an array of rows counts as zero rows, not as an error.
  if (r->is_object())
    if (auto it = r->find("satirlar"); it != r->end() && it->is_array()) {
      std::array<std::string_view, N> h;
      for (const json& s : *it) {
        for (std::size_t k = 0; k < N; ++k) h[k] = hucre(s, adlar[k]);
        satir(h);
      }
    }
  return {};
}

// Owner and name are compared without regard to ASCII case, the type exactly. A disabled record
// does not match.
bool esler(const GitTrackedObject& t, std::string_view owner, std::string_view tip, std::string_view ad) {
  return t.etkin && ascii::esit_harfsiz(t.owner, owner) && t.tip == tip && ascii::esit_harfsiz(t.ad, ad);
}

// Loop errors go into the measurement records with a duration of 0, as there is no caller to
// return them to.
void poll_hatasi(kabuk::Uygulama& u, std::string_view proje, std::string_view metin) {
  olcum::kaydet_ms(u, "git_ddl_poll_hatasi", 0, fmt::format("{}: {}", proje, metin));
}

void arkaplan_hatasi(kabuk::Uygulama& u, std::string_view kim, std::string_view metin) {
  olcum::kaydet_ms(u, "git_arkaplan_hatasi", 0, fmt::format("{}: {}", kim, metin));
}

// Hands each object to the project's accumulator when the project wants to hear of changes.
void teslim_et(kabuk::Uygulama& u, const GitProje& p, const std::vector<ObjeUclusu>& v, const ArkaPlanYayici& y) {
  // Either setting is enough: automatic staging needs the changes even when notifications are off.
  if (v.empty() || !(p.bildirim || p.otomatik_stage)) return;
  auto a = u.durum<GitArkaPlanDurum>().biriktirici_al(p.ad);
  for (const auto& t : v) degisiklik_biriktir(u, a, p.ad, t.owner, t.tip, t.ad, y);
}

}  // namespace

// Splits the keys by owner. An owner with at least DDL_PARCA keys is asked by owner and type in
// one query; the keys of smaller owners are pooled and named one by one, at most DDL_PARCA to a
// query. Groups appear in the order their owners first occur.
DdlSorguPlani ddl_sorgu_plani(const std::vector<TrackedAnahtar>& anahtarlar) {
  // The views point into the caller's keys, which outlive these local maps.
  std::map<std::string_view, std::size_t> sayi;
  for (const auto& k : anahtarlar) ++sayi[std::get<0>(k)];
  DdlSorguPlani p;
  std::map<std::string_view, std::size_t> grup_yeri;
  std::vector<TrackedAnahtar> tekil;
  for (const auto& k : anahtarlar) {
    const std::string& owner = std::get<0>(k);
    if (sayi[owner] < DDL_PARCA) {
      tekil.push_back(k);
      continue;
    }
    // The current size is the index the new group is about to take; for an owner already present
    // emplace keeps the old index.
    auto [it, yeni] = grup_yeri.emplace(owner, p.gruplar.size());
    if (yeni) p.gruplar.push_back({owner, {}});
    auto& tipler = p.gruplar[it->second].tipler;
    if (std::find(tipler.begin(), tipler.end(), std::get<1>(k)) == tipler.end()) tipler.push_back(std::get<1>(k));
  }
  // Cuts the pooled keys into slices: 2 * DDL_PARCA + 1 keys make three, the last with a single
  // key.
  for (std::size_t i = 0; i < tekil.size(); i += DDL_PARCA)
    p.parcalar.emplace_back(tekil.begin() + static_cast<std::ptrdiff_t>(i),
                            tekil.begin() + static_cast<std::ptrdiff_t>(std::min(tekil.size(), i + DDL_PARCA)));
  return p;
}

// Mixes the three parts one after another, so their order affects the result. It takes views,
// which lets a table be searched without building strings.
std::size_t DdlAnahtarOzeti::operator()(
    const std::tuple<std::string_view, std::string_view, std::string_view>& k) const noexcept {
  const std::hash<std::string_view> h;
  std::size_t r = h(std::get<0>(k));
  r ^= h(std::get<1>(k)) + 0x9e3779b97f4a7c15ULL + (r << 6) + (r >> 2);
  r ^= h(std::get<2>(k)) + 0x9e3779b97f4a7c15ULL + (r << 6) + (r >> 2);
  return r;
}

// Null when the object has no entry. The pointer leads into `m` and is good only while that entry
// exists.
const std::string* ddl_zamani_bul(const DdlZamanlari& m, std::string_view owner, std::string_view tip,
                                  std::string_view ad) {
  auto it = m.find(std::tuple<std::string_view, std::string_view, std::string_view>(owner, tip, ad));
  return it == m.end() ? nullptr : &it->second;
}

// Disabled objects are left out and the order is kept; ddl_poll_tur_ic relies on both when it
// pairs times with records by position.
std::vector<TrackedAnahtar> ddl_anahtarlari(const std::vector<GitTrackedObject>& v) {
  std::vector<TrackedAnahtar> r;
  for (const auto& t : v)
    if (t.etkin) r.emplace_back(t.owner, t.tip, t.ad);
  return r;
}

namespace {

using AnahtarGorunumu = std::tuple<std::string_view, std::string_view, std::string_view>;

// Every row of the planned queries, in the order they come: `al(grup, owner, tip, ad, ddl)`. For a row read by
// owner and type the owner is the group's as asked (`grup` set); the row may name an object nobody asked for.
template <class Alici>
Sonuc<void> ddl_satirlari(kabuk::Uygulama& u, std::string_view baglanti, const std::vector<TrackedAnahtar>& anahtarlar,
                          Alici&& al) {
  const std::string oturum = baglantilar::oturum_adi(baglantilar::sablon::GIT_POLL, baglanti);
  // The mutex is fetched once but locked per query inside poll_sorgusu, so other work on the
  // session can run between two queries.
  auto kilit = git_poll_oturum_kilidi::al(baglanti);
  const auto plan = ddl_sorgu_plani(anahtarlar);
  // Reused from query to query. The views given to `al` point into the current reply, so a
  // receiver must copy what it keeps.
  sidecar::SatirIzgarasi iz;

  for (const auto& g : plan.gruplar) {
    json binds = {{"o", g.owner}};
    std::string yerler;
    // Two types give "IN (:t0, :t1)" with binds t0 and t1, so the type names themselves never
    // enter the SQL text.
    for (std::size_t i = 0; i < g.tipler.size(); ++i) {
      yerler += fmt::format("{}:t{}", i ? ", " : "", i);
      binds[fmt::format("t{}", i)] = g.tipler[i];
    }
    // The query does not select the owner, so the group's own is passed along with each row.
    auto s = poll_sorgusu(u, *kilit, baglanti, oturum, fmt::format(fmt::runtime(GRUP_SQL), yerler), std::move(binds), 0,
                          iz, std::array{"OBJECT_TYPE", "OBJECT_NAME", "DDL"},
                          [&](const auto& h) { al(true, std::string_view(g.owner), h[0], h[1], h[2]); });
    // Rows from earlier queries have already been handed over at this point; both callers drop
    // their partial result on failure.
    if (!s) return hata(s.error());
  }

  for (const auto& parca : plan.parcalar) {
    json binds = json::object();
    std::string kosul;
    for (std::size_t i = 0; i < parca.size(); ++i) {
      // Two keys give "(... :o0 ... :t0 ... :n0) OR (... :o1 ... :t1 ... :n1)", one set of
      // numbered binds per key.
      kosul += fmt::format("{}(owner = :o{i} AND object_type = :t{i} AND object_name = :n{i})", i ? " OR " : "",
                           fmt::arg("i", i));
      binds[fmt::format("o{}", i)] = std::get<0>(parca[i]);
      binds[fmt::format("t{}", i)] = std::get<1>(parca[i]);
      binds[fmt::format("n{}", i)] = std::get<2>(parca[i]);
    }
    auto s = poll_sorgusu(u, *kilit, baglanti, oturum, fmt::format(fmt::runtime(PARCA_SQL), kosul), std::move(binds),
                          parca.size(), iz, std::array{"OWNER", "OBJECT_TYPE", "OBJECT_NAME", "DDL"},
                          [&](const auto& h) { al(false, h[0], h[1], h[2], h[3]); });
    if (!s) return hata(s.error());
  }
  return {};
}

}  // namespace

Sonuc<DdlZamanlari> last_ddl_time_toplu(kabuk::Uygulama& u, std::string_view baglanti,
                                        const std::vector<TrackedAnahtar>& anahtarlar) {
  // A row read by owner and type counts only when its (type, name) was asked for.
  std::unordered_set<AnahtarGorunumu, DdlAnahtarOzeti, std::equal_to<>> sorulan;
  sorulan.reserve(anahtarlar.size());
  for (const auto& k : anahtarlar) sorulan.emplace(std::get<0>(k), std::get<1>(k), std::get<2>(k));
  DdlZamanlari m;
  m.reserve(anahtarlar.size());
  auto r = ddl_satirlari(u, baglanti, anahtarlar,
                         [&](bool grup, std::string_view o, std::string_view t, std::string_view a, std::string_view z) {
                           // Without this check a group query would fill the map with the owner's
                           // other objects of the same type. Rows of the other queries were asked
                           // for by name and need no check.
                           if (grup && !sorulan.contains(AnahtarGorunumu(o, t, a))) return;
                           m.insert_or_assign(TrackedAnahtar(o, t, a), std::string(z));
                         });
  if (!r) return hata(r.error());
  return m;
}

// The result has one slot per key in the same order; a slot stays empty when no row came back for
// its key. Repeated keys each get the value.
Sonuc<std::vector<std::optional<std::string>>> last_ddl_time_sirali(kabuk::Uygulama& u, std::string_view baglanti,
                                                                    const std::vector<TrackedAnahtar>& anahtarlar) {
  // Each key's first position, and from there to the next position of the same key.
  constexpr std::size_t YOK = static_cast<std::size_t>(-1);
  std::unordered_map<AnahtarGorunumu, std::size_t, DdlAnahtarOzeti, std::equal_to<>> ilk;
  ilk.reserve(anahtarlar.size());
  std::vector<std::size_t> sonraki(anahtarlar.size(), YOK);
  // Running backwards makes each chain ascend. For keys X, Y, X: position 2 becomes X's first, 1
  // becomes Y's, then 0 takes over X and links to 2. A row for X thus fills slots 0 and 2. The
  // decrement inside the condition keeps the unsigned index right for an empty list.
  for (std::size_t i = anahtarlar.size(); i-- > 0;) {
    const auto& k = anahtarlar[i];
    auto [it, yeni] = ilk.try_emplace(AnahtarGorunumu(std::get<0>(k), std::get<1>(k), std::get<2>(k)), i);
    if (!yeni) sonraki[i] = std::exchange(it->second, i);
  }
  std::vector<std::optional<std::string>> v(anahtarlar.size());
  auto r = ddl_satirlari(u, baglanti, anahtarlar,
                         [&](bool, std::string_view o, std::string_view t, std::string_view a, std::string_view z) {
                           auto it = ilk.find(AnahtarGorunumu(o, t, a));
                           // Group queries also return objects that were not asked for; they are
                           // dropped here.
                           if (it == ilk.end()) return;
                           for (std::size_t i = it->second; i != YOK; i = sonraki[i]) v[i].emplace(z);
                         });
  if (!r) return hata(r.error());
  return v;
}

// No value when there is no path for the object or the file cannot be read; db_metni_yazilabilir
// takes that as no user edit in the way. The text passes through utf8::onar first, so the hash is
// not of the raw bytes.
std::optional<std::string> calisma_dosyasi_hash(const fs::path& klasor, const GitTrackedObject& t) {
  auto yol = izlenen_dosyasi(klasor, t.owner, t.tip, t.ad);
  if (!yol) return std::nullopt;
  auto b = dosya_oku::baytlari_oku(*yol);
  if (!b) return std::nullopt;
  return icerik_hash(utf8::onar(*b));
}

// Decides whether the database text may replace the working file, where `h` is the hash of HEAD's
// file, `d` of the database text and `w` of the working file. Both HEAD and the working file must
// be free of changes that a write would bury.
bool db_metni_yazilabilir(const GitTrackedObject& t, const std::optional<std::string>& h, std::string_view d,
                          const std::optional<std::string>& w) {
  // HEAD is no obstacle when it is unknown, missing, as last seen, equal to the text last taken
  // from the database, or already the new text. With last git hash A and last database hash B,
  // HEAD at B passes, as that text came from the database, while HEAD at C passes only if the new
  // text is C too.
  const bool depo_bizde = !t.son_bilinen_git_hash || !h || h == t.son_bilinen_git_hash || !t.son_bilinen_db_hash ||
                          h == t.son_bilinen_db_hash || *h == d;
  if (!depo_bizde) return false;
  // An uncommitted edit of the user's: neither what was last written, nor HEAD's, nor the new text.
  return !w || w == t.son_bilinen_db_hash || w == h || *w == d;
}

// Runs one poll turn, changing `tracked` in place and returning the objects to report, both
// written files and new conflicts. After an error the records handled so far keep their changes,
// and the loop still saves them.
Sonuc<std::vector<ObjeUclusu>> ddl_poll_tur_ic(kabuk::Uygulama& u, const GitProje& p,
                                               std::vector<GitTrackedObject>& tracked) {
  if (auto r = depo_hazir(p.klasor_yolu); !r) return hata(r.error());
  const auto anahtarlar = ddl_anahtarlari(tracked);
  if (anahtarlar.empty()) return std::vector<ObjeUclusu>{};
  auto zamanlar = last_ddl_time_sirali(u, p.baglanti, anahtarlar);
  if (!zamanlar) return hata(zamanlar.error());

  const fs::path klasor(p.klasor_yolu);
  std::vector<ObjeUclusu> bildirilen;
  std::size_t sira = 0;  // the enabled objects' place among the keys
  for (auto& o : tracked) {
    if (!o.etkin) continue;
    // The index must advance for each enabled object before any later `continue`, or the following
    // objects would be paired with another's time.
    const auto& z = (*zamanlar)[sira++];
    // No row came back for the object: its file and record are left alone, so a dropped object
    // does not delete anything.
    if (!z) continue;
    const std::string& t = *z;
    const bool kaydi = o.last_ddl_time != t;
    // Most of the saving is here: with the time unchanged and no conflict waiting, neither HEAD
    // nor the source is read.
    if (!kaydi && !o.bekleyen_db_hash) continue;
    const auto h = head_dosya_hash(klasor, o.owner, o.tip, o.ad);
    if (o.bekleyen_db_hash) {
      // A waiting conflict is looked at again only when something may have moved.
      const bool bak = !o.son_bilinen_git_hash || !h || h == o.son_bilinen_git_hash || !o.son_bilinen_db_hash ||
                       h == o.son_bilinen_db_hash || kaydi || h == o.bekleyen_db_hash;
      if (!bak) continue;
    }
    auto k = kaynak::kaynak_getir_taze(u, p.baglanti, o.owner, o.tip, o.ad);
    if (!k) return hata(k.error());
    const std::string d = icerik_hash(k->icerik);
    // Set only after the source has been read, so a failed read leaves the old time and the object
    // still counts as moved next turn.
    o.last_ddl_time = t;
    // The DDL time also moves when an object is recompiled unchanged. The same text as last
    // recorded means nothing to write, and a waiting conflict is settled.
    if (o.son_bilinen_db_hash == d) {
      o.bekleyen_db_hash.reset();
      continue;
    }
    if (db_metni_yazilabilir(o, h, d, calisma_dosyasi_hash(klasor, o))) {
      if (auto w = tracked_dosya_yaz(klasor, o, k->icerik); !w) return hata(w.error());
      bildirilen.push_back({o.owner, o.tip, o.ad});
      continue;
    }
    // A conflict is reported once per database text: the same hash again stays quiet, a further
    // change in the database is reported anew.
    if (o.bekleyen_db_hash == d) continue;
    o.bekleyen_db_hash = d;
    bildirilen.push_back({o.owner, o.tip, o.ad});
  }
  return bildirilen;
}

// Both lists must hold the same records in the same order, as they are compared by position; the
// loop ensures this by copying one from the other.
Sonuc<void> poll_geri_yaz(kabuk::Uygulama& u, std::string_view proje, const std::vector<GitTrackedObject>& onceki,
                          const std::vector<GitTrackedObject>& yeni) {
  std::vector<std::size_t> degisen;
  for (std::size_t i = 0; i < yeni.size() && i < onceki.size(); ++i) {
    const auto &a = onceki[i], &b = yeni[i];
    if (a.son_bilinen_db_hash != b.son_bilinen_db_hash || a.last_ddl_time != b.last_ddl_time ||
        a.bekleyen_db_hash != b.bekleyen_db_hash)
      degisen.push_back(i);
  }
  // Without a difference the stored project is not touched at all, which is the usual outcome of a
  // turn.
  if (degisen.empty()) return {};
  auto r = proje_yamala(u, proje, [&](GitProje& g) {
    const auto dizin = tracked_dizini(g.tracked_objects);
    for (std::size_t i : degisen) {
      const auto& t = yeni[i];
      // The stored list may have changed since the turn began, so records are found by owner, type
      // and name, not by index. One removed in the meantime is skipped and not brought back.
      auto it = dizin.find({t.owner, t.tip, t.ad});
      if (it == dizin.end()) continue;
      auto& hedef = g.tracked_objects[it->second];
      // Only the three fields compared above are carried over; anything else changed in the stored
      // record during the turn survives.
      hedef.son_bilinen_db_hash = t.son_bilinen_db_hash;
      hedef.last_ddl_time = t.last_ddl_time;
      hedef.bekleyen_db_hash = t.bekleyen_db_hash;
    }
  });
  if (!r) return hata(r.error());
  return {};
}

void ddl_poll_dongu(kabuk::Uygulama& u, std::string proje, std::shared_ptr<std::atomic<bool>> dur,
                    std::uint32_t aralik_dk) {
  // Linux allows thread names of at most 15 bytes plus the terminator and rejects longer ones. The
  // prefix takes 13, so project "satis" shows as "git-ddl-poll-sa".
  const std::string iplik_adi = fmt::format("git-ddl-poll-{}", proje).substr(0, 15);
  pthread_setname_np(pthread_self(), iplik_adi.c_str());
  // The passed interval serves only until the settings are first read; after that the stored one
  // is used, and a failed read keeps the last known value.
  std::uint32_t m = aralik_dk;
  for (;;) {
    if (dur->load()) return;
    auto v = oku_migrasyonlu(u);
    if (!v) {
      poll_hatasi(u, proje, v.error());
    } else {
      auto it = std::find_if(v->begin(), v->end(), [&](const GitProje& p) { return p.ad == proje; });
      // The loop ends by itself when the project is gone or its interval is unset or zero. Since
      // this is looked at once per turn, a changed setting takes effect after the current wait.
      if (it == v->end() || !it->ddl_poll_araligi_dk || *it->ddl_poll_araligi_dk == 0) return;
      m = *it->ddl_poll_araligi_dk;
      const auto onceki = it->tracked_objects;
      auto calisan = onceki;
      auto r = ddl_poll_tur_ic(u, *it, calisan);
      if (!r) poll_hatasi(u, proje, r.error());
      // Saved even after a failed turn, so objects finished before the error are not lost. It also
      // comes before delivery, so the records are stored before others hear of the change.
      if (auto w = poll_geri_yaz(u, proje, onceki, calisan); !w) poll_hatasi(u, proje, w.error());
      if (r) teslim_et(u, *it, *r, arka_plan_kapanisi(u));
    }
    // The steady clock keeps the wait right when the system time is changed. The interval runs
    // from the end of the turn, not from its start.
    const auto son = std::chrono::steady_clock::now() + std::chrono::minutes(m);
    while (!dur->load()) {
      const auto simdi = std::chrono::steady_clock::now();
      if (simdi >= son) break;
      // Short sleeps of at most 100 ms let a stop request be noticed soon. Rounding up matters at
      // the end: 0.4 ms left becomes 1 ms, where truncation would give a zero wait and a busy
      // loop.
      const auto kalan = std::chrono::ceil<std::chrono::milliseconds>(son - simdi);
      if (!u.uyu(std::min(kalan, std::chrono::milliseconds(100)))) return;
    }
  }
}

// Returns positions in `v`, each project at most once. Only projects with otomatik_senkron take
// part, a setting the poll loop does not consult.
std::vector<std::size_t> eslesen_tracked_projeler(const std::vector<GitProje>& v, std::string_view baglanti,
                                                  std::string_view owner, std::string_view tip, std::string_view ad) {
  std::vector<std::size_t> r;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const auto& p = v[i];
    if (p.baglanti != baglanti || !p.otomatik_senkron) continue;
    if (std::any_of(p.tracked_objects.begin(), p.tracked_objects.end(),
                    [&](const GitTrackedObject& t) { return esler(t, owner, tip, ad); }))
      r.push_back(i);
  }
  return r;
}

void compile_sonrasi_kontrol_et(kabuk::Uygulama& u, const std::string& baglanti, const std::string& owner,
                                const std::string& tip, const std::string& ad) {
  const std::string obje = fmt::format("{}.{}", owner, ad);
  auto v = oku_migrasyonlu(u);
  if (!v) return arkaplan_hatasi(u, obje, v.error());
  const auto eslesen = eslesen_tracked_projeler(*v, baglanti, owner, tip, ad);
  if (eslesen.empty()) return;
  // The source is read once and shared by the matching projects, and only after a match is known,
  // so compiling an untracked object costs no source query.
  auto k = kaynak::kaynak_getir(u, baglanti, owner, tip, ad);
  if (!k) return arkaplan_hatasi(u, obje, k.error());
  const std::string d = icerik_hash(k->icerik);
  const auto yayici = arka_plan_kapanisi(u);

  for (std::size_t i : eslesen) {
    // Works on a copy; the stored project is changed only through poll_geri_yaz.
    GitProje p = (*v)[i];
    if (auto r = depo_hazir(p.klasor_yolu); !r) {
      // An unusable repository costs only its own project; the rest are still handled.
      arkaplan_hatasi(u, p.ad, r.error());
      continue;
    }
    const fs::path klasor(p.klasor_yolu);
    const auto onceki = p.tracked_objects;
    std::vector<ObjeUclusu> degisen;
    // More than one record can match, since owner and name are compared without case.
    for (auto& o : p.tracked_objects) {
      if (!esler(o, owner, tip, ad)) continue;
      const auto h = head_dosya_hash(klasor, o.owner, o.tip, o.ad);
      if (db_metni_yazilabilir(o, h, d, calisma_dosyasi_hash(klasor, o))) {
        // A file that cannot be written keeps its record; the next poll cycle tries again.
        if (tracked_dosya_yaz(klasor, o, k->icerik)) degisen.push_back({o.owner, o.tip, o.ad});
        continue;
      }
      if (o.bekleyen_db_hash == d) continue;
      // The file is left as it is and the database text is remembered as waiting. ddl_poll_tur_ic
      // picks the conflict up from this field in a project that is polled.
      o.bekleyen_db_hash = d;
      degisen.push_back({o.owner, o.tip, o.ad});
    }
    if (auto w = poll_geri_yaz(u, p.ad, onceki, p.tracked_objects); !w) return arkaplan_hatasi(u, obje, w.error());
    teslim_et(u, p, degisen, yayici);
  }
}

}  // namespace git
