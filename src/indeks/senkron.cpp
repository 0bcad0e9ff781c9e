/*
 * Rebuilds a connection's local object index from the Oracle catalogue and refreshes single
 * objects in it. A rebuild goes from senkron_baslat to calis, which pages rows into its own
 * database handle, commits, rebuilds the full-text tables and then swaps a fresh handle into the
 * shared Indeks. A refresh goes through tazele, which writes through that shared handle under
 * Indeks::kilit. The two meet in SURENLER: kuyruga_al parks a refresh while its index is being
 * rebuilt, and SenkronKilidi::birak hands the parked ones to yeniden_oyna. Names must be released
 * before that replay starts.
 */
#include "indeks/senkron.h"

#include "oracle/oturumlar.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <limits>
#include <system_error>
#include <thread>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "ortak/dil.h"
#include "indeks/indeks.h"
#include "komut/komut_yonlendirici.h"
#include "ortak/olcum.h"
#include "indeks/palet.h"
#include "oracle/sidecar.h"

using nlohmann::json;

namespace senkron {

// Running synchronisations are listed by name as given, waiting refreshes by index key. Two names
// can share a key, so code that asks about an index has to translate the names first.
Surenler SURENLER;

// ---- seams ------------------------------------------------------------------------------------------------

Kapi ana_oturum_kapisi(kabuk::Uygulama& u) {
  Kapi k;
  // The Kapi refers to state held by u, and copies of it wait in Bekleyen entries, so u must
  // outlive them too.
  k.cagri = sidecar::rpc_cagrisi(u.durum<sidecar::SidecarDurum>(), sidecar::VARSAYILAN_SURE);
  // A dropped main session is reopened once, guarded by the registry like every named session.
  k.yeniden_ac = [&u](const std::string& ad) -> Sonuc<void> {
    auto r = baglantilar::oturum_ac_yayli(u, u.durum<sidecar::SidecarDurum>(), ad, ad, true);
    if (!r) return hata(r.error());
    return {};
  };
  return k;
}

namespace {
// Atomic because the check is installed from one place and read by whichever thread finishes a
// refresh.
std::atomic<GitKontrolIsi> GIT_KONTROL_ISI{nullptr};
}  // namespace

void git_kontrol_isi_ayarla(GitKontrolIsi is) { GIT_KONTROL_ISI.store(is); }

GitKontrolu git_kontrolu(kabuk::Uygulama& u) {
  return [&u](const std::string& b, const std::string& o, const std::string& t, const std::string& a) {
    // Read at call time, not when the GitKontrolu is made, so one created before the installation
    // still finds the check. The strings are then copied into the thread, since the references end
    // with this call.
    GitKontrolIsi is = GIT_KONTROL_ISI.load();
    if (!is) return;
    // A thread the application joins at its end, so that a late check never outlives it.
    try {
      (void)u.iplik_baslat([&u, is, b, o, t, a] { is(u, b, o, t, a); });
    } catch (const std::system_error& e) {
      // A thread that cannot be started costs the Git check, not the refresh that asked for it:
      // the failure is logged and the caller goes on.
      olcum::kaydet_ms(u, "git_arkaplan_hatasi", 0, fmt::format("{}.{}: {}", o, a, e.what()));
    }
  };
}

// ---- cell readers -----------------------------------------------------------------------------------------

std::int64_t sayi(const json& v) {
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    std::string_view g = s;
    bool eksi = false;
    // The sign is taken off by hand because std::from_chars does not accept a leading '+': "+42"
    // is parsed as "42".
    if (!g.empty() && (g.front() == '+' || g.front() == '-')) {
      eksi = g.front() == '-';
      g.remove_prefix(1);
    }
    // A lone sign, a blank, "1.5" or "1e3" ends here as 0.
    if (g.empty() || !std::all_of(g.begin(), g.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
    // Parsed with the sign so that the smallest value fits.
    std::string isaretli = (eksi ? "-" : "") + std::string(g);
    std::int64_t r = 0;
    auto [p, ec] = std::from_chars(isaretli.data(), isaretli.data() + isaretli.size(), r);
    // Digits beyond the range give 0 as well: "-9223372036854775808" fits, "9223372036854775808"
    // does not.
    if (ec != std::errc() || p != isaretli.data() + isaretli.size()) return 0;
    return r;
  }
  // Must come before the integer test, which is true for unsigned values too; there a value from
  // 2^63 upwards would turn negative instead of 0.
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    return u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) ? 0 : static_cast<std::int64_t>(u);
  }
  if (v.is_number_integer()) return v.get<std::int64_t>();
  return 0;
}

std::string metin(const json& v) {
  if (v.is_null()) return {};
  if (v.is_string()) return v.get<std::string>();
  return v.dump();
}

// ---- guard set --------------------------------------------------------------------------------------------

namespace {

// Callers hold SURENLER.kilit.
bool suruyor_kilitli(std::string_view anahtar) {
  // A scan, because the set holds names and the question is about a key.
  for (const std::string& ad : SURENLER.adlar)
    if (indeks::indeks_anahtari(ad) == anahtar) return true;
  return false;
}

}  // namespace

// Refuses a name already listed, but not a second name with the same index key. The constructor is
// private, so a SenkronKilidi starts from a successful insert.
std::optional<SenkronKilidi> SenkronKilidi::al(std::string ad) {
  std::lock_guard l(SURENLER.kilit);
  if (!SURENLER.adlar.insert(ad).second) return std::nullopt;
  return SenkronKilidi(std::move(ad));
}

// A moved-from optional still counts as filled, so the reset is essential. In al the temporary is
// destroyed after the move while SURENLER.kilit is still held; with ad_ filled, its destructor
// would lock that mutex a second time and remove the name just taken.
SenkronKilidi::SenkronKilidi(SenkronKilidi&& o) noexcept : ad_(std::move(o.ad_)) { o.ad_.reset(); }

SenkronKilidi::~SenkronKilidi() {
  // Empty after a move or after birak. In the second case another run may have taken the same name
  // since, and it must not be erased here.
  if (!ad_) return;
  std::lock_guard l(SURENLER.kilit);
  SURENLER.adlar.erase(*ad_);
}

std::vector<Bekleyen> SenkronKilidi::birak() {
  std::vector<Bekleyen> r;
  if (!ad_) return r;
  // Removing the name and taking the queue are one step under the lock. A refresh arriving at this
  // moment either is queued before it and handed back, or sees no run and goes to the database
  // itself.
  std::lock_guard l(SURENLER.kilit);
  SURENLER.adlar.erase(*ad_);
  std::string anahtar = indeks::indeks_anahtari(*ad_);
  ad_.reset();
  if (suruyor_kilitli(anahtar)) return r;
  if (auto it = SURENLER.bekleyenler.find(anahtar); it != SURENLER.bekleyenler.end()) {
    r = std::move(it->second);
    SURENLER.bekleyenler.erase(it);
  }
  return r;
}

bool suruyor_mu(std::string_view anahtar) {
  std::lock_guard l(SURENLER.kilit);
  return suruyor_kilitli(anahtar);
}

namespace {

// Queues the refresh when a synchronisation of its index runs; false when none runs. A second request for the
// same object adds nothing: the replay asks the database afresh anyway.
bool kuyruga_al(const std::string& anahtar, Bekleyen b) {
  // The test and the insertion share one lock, so the run cannot end between them and leave the
  // entry behind in a queue it has already emptied.
  std::lock_guard l(SURENLER.kilit);
  if (!suruyor_kilitli(anahtar)) return false;
  auto& liste = SURENLER.bekleyenler[anahtar];
  for (Bekleyen& e : liste) {
    if (e.baglanti == b.baglanti && e.owner == b.owner && e.ad == b.ad) {
      // The first entry keeps its own Kapi, but takes over the later request's Git check if it had
      // none.
      if (!e.git) e.git = std::move(b.git);
      return true;
    }
  }
  liste.push_back(std::move(b));
  return true;
}

// ---- the full synchronisation -----------------------------------------------------------------------------

constexpr std::string_view SAYIM_SQL = "SELECT count(*) N FROM all_objects";
// The key is the last object_id read, so objects added or dropped between two pages do not shift
// the following ones, as a row offset would.
constexpr std::string_view SAYFA_SQL =
    "SELECT object_id, owner, object_name, object_type, status, to_char(last_ddl_time,'YYYY-MM-DD HH24:MI:SS') ldt "
    "FROM all_objects WHERE object_id > :son ORDER BY object_id FETCH FIRST 25000 ROWS ONLY";
// Synonyms come in keyset pages too: a single call with a row cap would cut a large catalogue off silently.
// The order is forced to bytes so that it agrees with the key comparison of the next page.
constexpr std::string_view ESANLAM_ILK_SQL =
    "SELECT owner, synonym_name, table_owner, table_name FROM all_synonyms "
    "ORDER BY NLSSORT(owner, 'NLS_SORT=BINARY'), NLSSORT(synonym_name, 'NLS_SORT=BINARY') "
    "FETCH FIRST 25000 ROWS ONLY";
// The 25000 here and SAYFA must stay equal: the synonym loop takes a page shorter than SAYFA for
// the last one, so a smaller number here would end it after the first page. After HR.EMP the next
// page starts with later names of HR, then goes on to the owners after it.
constexpr std::string_view ESANLAM_SONRAKI_SQL =
    "SELECT owner, synonym_name, table_owner, table_name FROM all_synonyms "
    "WHERE owner > :o OR (owner = :o AND synonym_name > :n) "
    "ORDER BY NLSSORT(owner, 'NLS_SORT=BINARY'), NLSSORT(synonym_name, 'NLS_SORT=BINARY') "
    "FETCH FIRST 25000 ROWS ONLY";

void ilerleme_yay(kabuk::Uygulama& u, std::int64_t alinan, std::int64_t toplam, const std::string& ad, bool bitti) {
  json y = {{"alinan", alinan}, {"toplam", toplam}, {"baglanti", ad}};
  if (bitti) y["bitti"] = true;
  (void)u.yay("senkron", y.dump());
}

// The pointer leads into the reply and is valid only as long as that lives. A reply of another
// shape gives null, which callers treat like an answer without rows.
const json* satirlar(const json& sonuc) {
  if (!sonuc.is_object()) return nullptr;
  auto it = sonuc.find("satirlar");
  if (it == sonuc.end() || !it->is_array()) return nullptr;
  return &*it;
}

// A missing column reads as JSON null, thus as "" through metin and 0 through sayi. The static
// value lets a reference be returned in that case too.
const json& hucre(const json& satir, const char* ad) {
  static const json BOS;
  if (!satir.is_object()) return BOS;
  auto it = satir.find(ad);
  return it == satir.end() ? BOS : *it;
}

// A cell bound as its text; a string is bound where it lies, since the reply outlives the insert.
void metin_bagla(SQLite::Statement& s, int i, const json& v) {
  // The other branch needs the copying bind, since the text from metin is a temporary. A null cell
  // is stored as an empty string, not as SQL NULL.
  if (v.is_string())
    s.bindNoCopy(i, v.get_ref<const std::string&>());
  else
    s.bind(i, metin(v));
}

Sonuc<std::int64_t> say(const Kapi& kapi, const std::string& ad) {
  const json p = {{"ad", ad}, {"sql", SAYIM_SQL}, {"maxSatir", 1}};
  auto r = kapi.cagri("sorgula", p);
  // The reopen happens here, before the local index is touched; the page queries of calis have
  // none, and a session lost there ends the run. The count serves the progress events and does not
  // steer the paging.
  if (!r && oturum_kopuk_mu(r.error()) && kapi.yeniden_ac) {
    if (auto a = kapi.yeniden_ac(ad); !a) return hata(a.error());
    r = kapi.cagri("sorgula", p);
  }
  if (!r) return hata(r.error());
  const json* s = satirlar(*r);
  if (!s || s->empty()) return 0;
  return sayi(hucre((*s)[0], "N"));
}

struct IsSonucu {
  std::int64_t alinan = 0;
};

Sonuc<IsSonucu> calis(kabuk::Uygulama& u, const Kapi& kapi, const std::string& ad,
                      std::chrono::steady_clock::time_point baslangic) {
  auto toplam = say(kapi, ad);
  if (!toplam) return hata(toplam.error());

  const std::string anahtar = indeks::indeks_anahtari(ad);
  auto yol = indeks::indeks_dosyasi(u, anahtar);
  if (!yol) return hata(yol.error());
  // A handle of its own, apart from the shared one in Indeks, so Indeks::kilit need not be held
  // during the long remote paging.
  auto db = indeks::ac(*yol);
  if (!db) return hata(db.error());

  IsSonucu is;
  try {
    SQLite::Transaction t(**db);  // rolled back by its destructor on every early return
    (*db)->exec("DELETE FROM kaynaklar");
    (*db)->exec("DELETE FROM objects");
    SQLite::Statement ekle(**db,
                           "INSERT OR REPLACE INTO objects (owner, name, type, status, last_ddl_time, obj_id) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    // Paging ends with an empty page, not a short one: 30000 objects take three calls, with 25000,
    // 5000 and 0 rows.
    std::int64_t son = 0;
    for (;;) {
      auto r = kapi.cagri("sorgula", json{{"ad", ad},
                                          {"sql", SAYFA_SQL},
                                          {"degiskenler", {{"son", son}}},
                                          {"maxSatir", SAYFA},
                                          {"tampon", TAMPON}});
      if (!r) return hata(r.error());
      const json* s = satirlar(*r);
      if (!s || s->empty()) break;
      const std::int64_t onceki = son;
      for (const json& satir : *s) {
        const std::int64_t id = sayi(hucre(satir, "OBJECT_ID"));
        ekle.reset();
        metin_bagla(ekle, 1, hucre(satir, "OWNER"));
        metin_bagla(ekle, 2, hucre(satir, "OBJECT_NAME"));
        metin_bagla(ekle, 3, hucre(satir, "OBJECT_TYPE"));
        metin_bagla(ekle, 4, hucre(satir, "STATUS"));
        metin_bagla(ekle, 5, hucre(satir, "LDT"));
        ekle.bind(6, id);
        ekle.exec();
        // An id that cannot be read counts as 0 and leaves the key alone; if a whole page does so,
        // the check below ends the run and the old rows stay.
        if (id > son) son = id;
      }
      is.alinan += static_cast<std::int64_t>(s->size());
      ilerleme_yay(u, is.alinan, *toplam, ad, false);
      // A page that does not raise the key would be asked for again and again.
      if (son == onceki) return hata(dil::tp("senkron.sayfa-ilerlemedi", {std::to_string(son)}));
    }

    (*db)->exec("DELETE FROM synonyms");
    SQLite::Statement esanlam(**db, "INSERT INTO synonyms (owner, name, hedef_owner, hedef_ad) VALUES (?1, ?2, ?3, ?4)");
    // Empty until the first full page has been stored, which selects the query without a lower
    // bound.
    std::optional<std::pair<std::string, std::string>> anahtar_son;
    for (;;) {
      json p = {{"ad", ad}, {"maxSatir", SAYFA}, {"tampon", TAMPON}};
      if (anahtar_son) {
        p["sql"] = ESANLAM_SONRAKI_SQL;
        p["degiskenler"] = {{"o", anahtar_son->first}, {"n", anahtar_son->second}};
      } else {
        p["sql"] = ESANLAM_ILK_SQL;
      }
      auto r = kapi.cagri("sorgula", p);
      if (!r) return hata(r.error());
      const json* s = satirlar(*r);
      if (!s || s->empty()) break;
      for (const json& satir : *s) {
        esanlam.reset();
        metin_bagla(esanlam, 1, hucre(satir, "OWNER"));
        metin_bagla(esanlam, 2, hucre(satir, "SYNONYM_NAME"));
        metin_bagla(esanlam, 3, hucre(satir, "TABLE_OWNER"));
        metin_bagla(esanlam, 4, hucre(satir, "TABLE_NAME"));
        esanlam.exec();
      }
      // With exactly 25000 synonyms this does not fire; the next call then returns no rows and
      // ends the loop above.
      if (static_cast<std::int64_t>(s->size()) < SAYFA) break;
      const json& sonuncu = s->back();
      std::pair<std::string, std::string> yeni{metin(hucre(sonuncu, "OWNER")), metin(hucre(sonuncu, "SYNONYM_NAME"))};
      // Pairs compare owner first, then name, byte by byte, which matches the binary order of the
      // query. A key that does not grow would fetch the same rows again.
      if (anahtar_son && yeni <= *anahtar_son)
        return hata(dil::tp("senkron.esanlam-ilerlemedi", {yeni.first + "." + yeni.second}));
      anahtar_son = std::move(yeni);
    }
    t.commit();
  } catch (const std::exception& e) {
    return hata(e.what());
  }

  // The full-text tables are rebuilt from the committed rows, so this has to follow the commit. An
  // error here is reported, but the new rows stay.
  try {
    (*db)->exec(
        "INSERT INTO ad_fts(ad_fts) VALUES('rebuild');\n"
        "INSERT INTO kaynak_fts(kaynak_fts) VALUES('rebuild');");
  } catch (const std::exception& e) {
    return hata(e.what());
  }
  // The statements and the transaction ended with their block, so nothing refers to this handle
  // when it closes.
  db->reset();

  Indeks& d = u.durum<Indeks>();
  {
    std::lock_guard l(d.kilit);
    auto yeni = indeks::ac(*yol);
    if (!yeni) return hata(yeni.error());
    // Swapped under the lock that tazele holds while writing, so the old handle is not closed
    // under a running write. If the new one cannot be opened, the old entry remains.
    d.acik[anahtar] = std::move(*yeni);
  }
  palet::dusur(u.durum<Palet>(), anahtar);

  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - baslangic).count();
  olcum::kaydet_ms(u, "senkron_tam", ms, fmt::format("obje={} baglanti={}", is.alinan, ad));
  ilerleme_yay(u, is.alinan, *toplam, ad, true);
  return is;
}

// ---- the refresh of one object ----------------------------------------------------------------------------

constexpr std::string_view TAZELE_SQL =
    "SELECT object_id, object_type, status, to_char(last_ddl_time,'YYYY-MM-DD HH24:MI:SS') ldt FROM all_objects "
    "WHERE owner = :o AND object_name = :n";

// Asks the database first, without a lock, then replaces the index rows under Indeks::kilit. An
// empty answer is no error: the empty list goes to obje_tazele and the event reports "var" as
// false. One name can bring several rows, such as a package and its body, and the Git check runs
// for each type.
Sonuc<void> tazele(kabuk::Uygulama& u, const Kapi& kapi, const GitKontrolu& git, const std::string& baglanti,
                   const std::string& owner, const std::string& ad) {
  auto r = kapi.cagri("sorgula", json{{"ad", baglanti},
                                      {"sql", TAZELE_SQL},
                                      {"degiskenler", {{"o", owner}, {"n", ad}}},
                                      {"maxSatir", 50}});
  if (!r) return hata(r.error());
  std::vector<indeks::GuncelObje> guncel;
  if (const json* s = satirlar(*r)) {
    for (const json& satir : *s)
      guncel.push_back({metin(hucre(satir, "OBJECT_TYPE")), metin(hucre(satir, "STATUS")), metin(hucre(satir, "LDT")),
                        sayi(hucre(satir, "OBJECT_ID"))});
  }

  // The Git checks read the source cache first: they start only once the refreshed rows (and the dropped cached
  // sources) are in the index.
  auto git_kontrolleri = [&] {
    if (git)
      for (const auto& g : guncel) git(baglanti, owner, g.tip, ad);
  };

  const std::string anahtar = indeks::indeks_anahtari(baglanti);
  Indeks& d = u.durum<Indeks>();
  // Starts as success, so a connection whose index is not open skips the write and still gets its
  // Git checks; the event is then left out.
  Sonuc<void> yazildi;
  bool indeks_var = false;
  {
    std::lock_guard l(d.kilit);
    auto it = d.acik.find(anahtar);
    indeks_var = it != d.acik.end() && it->second;
    if (indeks_var) yazildi = indeks::obje_tazele(*it->second, owner, ad, guncel);
  }
  if (!yazildi) {
    // A synchronisation that started meanwhile holds the file: its end replays this refresh, Git checks included.
    if (kuyruga_al(anahtar, Bekleyen{baglanti, owner, ad, kapi, git})) return {};
    return hata(yazildi.error());
  }
  git_kontrolleri();
  if (!indeks_var) return {};
  palet::dusur(u.durum<Palet>(), anahtar);
  json y = {{"baglanti", baglanti}, {"owner", owner}, {"ad", ad}, {"var", !guncel.empty()}};
  (void)u.yay("indeks-degisti", y.dump());
  return {};
}

// Each refresh goes through the Kapi and Git check of its own request, and one that fails does not
// hold up the rest.
void yeniden_oyna(kabuk::Uygulama& u, std::vector<Bekleyen> liste) {
  for (Bekleyen& b : liste) {
    auto r = tazele(u, b.kapi, b.git, b.baglanti, b.owner, b.ad);
    // Its caller was answered long ago; the log is where a failed replay can still be seen.
    if (!r)
      olcum::kaydet_ms(u, "indeks_tazele_hatasi", 0,
                       fmt::format("baglanti={} owner={} ad={} hata={}", b.baglanti, b.owner, b.ad, r.error()));
  }
}

}  // namespace

Sonuc<json> senkron_baslat(kabuk::Uygulama& u, const Kapi& kapi, const std::string& ad) {
  const auto baslangic = std::chrono::steady_clock::now();
  auto kilit = SenkronKilidi::al(ad);
  if (!kilit) return hata(dil::metin("senkron.zaten-suruyor"));

  Sonuc<IsSonucu> r = hata(std::string());
  // Exceptions become an error value so that control still reaches birak below: the waiting
  // refreshes are replayed after a failed run too.
  try {
    r = calis(u, kapi, ad, baslangic);
  } catch (const std::exception& e) {
    r = hata(e.what());
  }
  // On success calis has sent the closing event itself; a failed run needs one here so that
  // listeners see an end.
  if (!r) ilerleme_yay(u, 0, 0, ad, true);
  // Taken before the replay, so sureMs leaves out the time the queued refreshes need.
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - baslangic);
  // birak runs before the first replay. Were the name still listed, a replay whose write fails
  // would find this very run in kuyruga_al and queue itself again instead of being logged.
  yeniden_oyna(u, kilit->birak());
  if (!r) return hata(r.error());
  return json{{"obje", r->alinan}, {"sureMs", ms.count()}};
}

Sonuc<void> indeks_obje_tazele(kabuk::Uygulama& u, const Kapi& kapi, const GitKontrolu& git,
                               const std::string& baglanti, const std::string& owner, const std::string& ad) {
  // Success can therefore mean "queued"; a later failure of that refresh appears in the log alone.
  // A run that starts just after this test is handled in tazele, when its write fails.
  if (kuyruga_al(indeks::indeks_anahtari(baglanti), Bekleyen{baglanti, owner, ad, kapi, git})) return {};
  return tazele(u, kapi, git, baglanti, owner, ad);
}

void komutlari_kaydet(komut::Kayit& k) {
  k.govde("senkron_baslat", [](komut::Cagri& c) {
    return senkron_baslat(c.u, ana_oturum_kapisi(c.u), c.al<std::string>("ad"));
  });
  // The Kapi and the GitKontrolu made here are temporaries; a refresh that has to wait keeps
  // copies of them in its Bekleyen.
  k.govde("indeks_obje_tazele", [](komut::Cagri& c) {
    return indeks_obje_tazele(c.u, ana_oturum_kapisi(c.u), git_kontrolu(c.u), c.al<std::string>("baglanti"),
                              c.al<std::string>("owner"), c.al<std::string>("ad"));
  });
}

}  // namespace senkron
