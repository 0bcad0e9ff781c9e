/*
 * Runs long SQL statements in the background, one thread and one Oracle session per job, with a
 * cap on running jobs for each connection. Starting a job records it and either takes a slot or
 * leaves it waiting; the job thread runs the statement, commits if needed, writes the outcome to
 * the record, sends events, closes the session and passes its slot to the oldest waiting job.
 * Records, slot counts and caps are shared under t.kilit, which is released before calls to the
 * database side. Cancelling marks the record first and interrupts the statement second, and the
 * thread reads that mark to decide on commit and final state. Failed ONLINE index statements are
 * also checked for what they left behind.
 */
#include "dba/uzun_is.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <system_error>

#include <fmt/format.h>

#include "izleme/yakalama.h"
#include "kabuk/kabuk.h"
#include "komut/komut_yonlendirici.h"
#include "oracle/baglantilar.h"
#include "oracle/oturumlar.h"
#include "oracle/sidecar.h"
#include "ortak/ascii.h"
#include "ortak/dil.h"
#include "ortak/duzenli_ifade.h"
#include "ortak/olcum.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace uzun_is {

namespace {

using ascii::bosluk;
using ascii::buyuk;
using ascii::kirp;

// Finds the job's session by client identifier, which has to equal the name is_oturumu builds. The
// aliases come back in upper case, hence SID, DURUM, OLAY and SURE in uzun_is_denetle.
constexpr std::string_view DENETIM_SQL =
    "SELECT sid, status AS durum, event AS olay, last_call_et AS sure FROM v$session WHERE client_identifier = :ci";
// The limit for the short calls around a job, such as commit, cancel and checks. The job's own
// statement runs without one.
constexpr auto YAN_SURE = std::chrono::seconds(120);

// Wall-clock time, used for start stamps; the job thread measures its duration on the steady clock
// instead. A time before 1970 counts as 0.
std::int64_t duvar_ms() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  return ms < 0 ? 0 : static_cast<std::int64_t>(ms);
}

// The name follows from connection and job id alone, so cancelling and checking can rebuild it
// without it being stored in the record.
std::string is_oturumu(std::string_view baglanti, std::int64_t id) {
  return baglantilar::oturum_adi(baglantilar::sablon::IS, baglanti, static_cast<std::uint64_t>(id));
}

// Text is returned without quotes and a number as its digits, so 42 and "42" read the same.
// Missing and null cells give an empty string.
std::string hucre(const json& satir, const char* ad) {
  if (!satir.is_object()) return {};
  auto it = satir.find(ad);
  if (it == satir.end() || it->is_null()) return {};
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}

// Both patterns are compiled on the first call and kept, so the returned reference stays valid.
// C++ makes this initialisation safe when several job threads arrive together.
const duzenli_ifade::Desen& desen(int hangi) {
  // A name of one or two parts, each quoted or plain, with blanks allowed around the dot. It is
  // the sole capturing group, which online_indeks_hedefi reads as group 1.
  static constexpr std::string_view AD =
      R"(((?:"[^"]+"|[A-Za-z][\w$#]*)(?:\s*\.\s*(?:"[^"]+"|[A-Za-z][\w$#]*))?))";
  static const auto derle = [](std::string_view kalip) {
    auto d = duzenli_ifade::Desen::derle(fmt::format(fmt::runtime(kalip), AD));
    // The patterns are fixed, so one that does not compile is a programming error and throws
    // instead of passing for "no match".
    if (!d) throw std::logic_error(d.error());
    return std::move(*d);
  };
  // The flags ignore case and let the dot cross line breaks, so ONLINE may stand on a later line
  // than ON. fmt fills {} with the name pattern, so a counted repeat such as {2} would need
  // doubled braces.
  static const duzenli_ifade::Desen a =
      derle(R"((?is)^\s*CREATE\s+(?:UNIQUE\s+|BITMAP\s+)?INDEX\s+{}\s+ON\b.*\bONLINE\b)");
  static const duzenli_ifade::Desen b = derle(R"((?is)^\s*ALTER\s+INDEX\s+{}\s+REBUILD\b.*\bONLINE\b)");
  return hangi == 0 ? a : b;
}

// `basarili` tells a failed call from an answer that is itself null. An owner missing from the
// statement is sent as null.
json izi_sor(sidecar::SidecarDurum& d, std::string_view oturum, const OnlineHedef& h, bool& basarili) {
  json p = {{"ad", oturum}, {"owner", h.owner ? json(*h.owner) : json(nullptr)}, {"indeks", h.indeks}};
  auto r = sidecar::cagri_sureli(d, "onlineIndeksIzi", p, YAN_SURE);
  basarili = r.has_value();
  return r ? std::move(*r) : json();
}

}  // namespace

// Only raises the flag. Job threads test it between their steps, and a freed slot is then no
// longer handed to a waiting job.
void hepsini_birak(UzunIsDurum& t) { t.bitiyor = true; }

std::string_view durum_metni(IsDurumu d) {
  switch (d) {
    case IsDurumu::Kosuyor: return "kosuyor";
    case IsDurumu::Bitti: return "bitti";
    case IsDurumu::Hata: return "hata";
    case IsDurumu::Iptal: return "iptal";
    case IsDurumu::Kopuk: return "kopuk";
    case IsDurumu::Bekliyor: return "bekliyor";
  }
  // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
  // when a new state is left out.
  return "hata";
}

ordered_json kayit_json(const IsKaydi& k) {
  // An absent optional becomes null instead of a missing key, so the object has the same fields
  // for every job.
  const auto ya = [](const auto& o) { return o ? ordered_json(*o) : ordered_json(nullptr); };
  ordered_json j = ordered_json::object();
  j["id"] = k.id;
  j["baglanti"] = k.baglanti;
  j["sql"] = k.sql;
  j["durum"] = durum_metni(k.durum);
  j["baslangicMs"] = k.baslangic_ms;
  j["sureMs"] = k.sure_ms;
  j["hata"] = ya(k.hata);
  j["satir"] = ya(k.satir);
  j["uyari"] = ya(k.uyari);
  j["sunucu"] = ya(k.sunucu);
  // The rows are not part of the listing. This flag says they exist, and uzun_is_sonuc fetches
  // them.
  j["sonucVar"] = k.sonuc != nullptr;
  return j;
}

bool sorgu_mu(std::string_view s) {
  for (;;) {
    while (!s.empty() && bosluk(s.front())) s.remove_prefix(1);
    // Fewer than two characters cannot open a comment.
    if (s.size() < 2) break;
    if (s.starts_with("--")) {
      auto n = s.find('\n');
      // A comment that does not end swallows the rest, which leaves no word and makes the answer
      // false.
      s = n == std::string_view::npos ? std::string_view{} : s.substr(n + 1);
    } else if (s.starts_with("/*")) {
      auto n = s.find("*/", 2);
      s = n == std::string_view::npos ? std::string_view{} : s.substr(n + 2);
    } else {
      break;
    }
  }
  std::size_t i = 0;
  while (i < s.size() && ((s[i] >= 'a' && s[i] <= 'z') || (s[i] >= 'A' && s[i] <= 'Z'))) ++i;
  const std::string kelime = buyuk(s.substr(0, i));
  return kelime == "SELECT" || kelime == "WITH";
}

// A one-line label for messages and events: runs of white space shrink to one blank, and the text
// is cut to 60 characters.
std::string etiket(std::string_view sql) {
  std::string tek;
  bool bosta = false;
  for (char c : kirp(sql)) {
    if (bosluk(c)) {
      bosta = true;
      continue;
    }
    // The blank is written just before the next visible character, so a run of any length gives
    // one and none is left at the end.
    if (bosta) tek.push_back(' ');
    bosta = false;
    tek.push_back(c);
  }
  // 60 characters: count the bytes that start a UTF-8 sequence.
  std::size_t karakter = 0, i = 0;
  for (; i < tek.size(); ++i) {
    // Continuation bytes look like 10xxxxxx and are passed over. The loop stops at the first byte
    // of character 61, so the cut cannot split a character: 60 letters of two bytes each keep all
    // 120 bytes.
    if ((static_cast<unsigned char>(tek[i]) & 0xC0) != 0x80) {
      if (karakter == 60) break;
      ++karakter;
    }
  }
  tek.resize(i);
  return tek;
}

// Follows Oracle's naming rule: "Ab" in quotes stays Ab, while a plain ab becomes AB. The length
// test keeps a lone quote from counting as both ends.
std::string tanimlayici(std::string_view ad) {
  ad = kirp(ad);
  if (ad.size() >= 2 && ad.front() == '"' && ad.back() == '"') return std::string(ad.substr(1, ad.size() - 2));
  return buyuk(ad);
}

// Returns the index an ONLINE create or rebuild works on, or nothing for other statements. For
// `create index hr."A.B" on t(x) online` the captured name is hr."A.B" and the result is owner HR,
// index A.B.
std::optional<OnlineHedef> online_indeks_hedefi(std::string_view sql) {
  std::optional<std::string> ad;
  for (int i = 0; i < 2 && !ad; ++i) {
    // A pattern that fails while searching is treated like one that does not match.
    auto m = desen(i).ara(sql);
    if (m && *m) ad = std::string((*m)->grup(1));
  }
  if (!ad) return std::nullopt;
  bool tirnakta = false;
  std::size_t nokta = std::string::npos;
  for (std::size_t i = 0; i < ad->size(); ++i) {
    // A dot inside quotes belongs to the name. Only the first one outside them separates owner
    // from index, position 2 in hr."A.B".
    if ((*ad)[i] == '"') tirnakta = !tirnakta;
    else if ((*ad)[i] == '.' && !tirnakta) {
      nokta = i;
      break;
    }
  }
  if (nokta == std::string::npos) return OnlineHedef{tanimlayici(*ad), std::nullopt};
  return OnlineHedef{tanimlayici(std::string_view(*ad).substr(nokta + 1)),
                     tanimlayici(std::string_view(*ad).substr(0, nokta))};
}

// Returns a warning when a failed ONLINE index statement has left traces. An empty result means
// either that there are none or that the question could not be answered.
std::optional<std::string> online_iz_denetle(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                             std::string_view oturum, std::string_view sql) {
  auto h = online_indeks_hedefi(sql);
  if (!h) return std::nullopt;
  bool basarili = false;
  json r = izi_sor(d, oturum, *h, basarili);
  if (!basarili) {
    // The failed job may have left its session unusable, so it is replaced by a fresh one of the
    // same name and the question is asked once more.
    baglantilar::oturumu_kapat(d, oturum);
    if (!baglantilar::oturum_ac_yayli(u, d, baglanti, oturum, true)) return std::nullopt;
    r = izi_sor(d, oturum, *h, basarili);
    if (!basarili) return std::nullopt;
  }
  // `var` must be exactly true; a missing field or another type counts as no trace.
  if (!r.is_object() || r.value("var", json()) != json(true)) return std::nullopt;
  std::optional<std::string> owner = h->owner;
  // The owner in the answer takes precedence and fills the gap when the statement named none.
  if (auto it = r.find("owner"); it != r.end() && it->is_string()) owner = it->get<std::string>();
  const std::string gosterilen = owner ? fmt::format("{}.{}", *owner, h->indeks) : h->indeks;
  // Three outcomes: true gives the certain warning, false gives none, and null or a missing flag
  // gives the one that calls it possible.
  const json bayrak = r.value("onlineBayrak", json());
  if (bayrak == json(true)) return dil::tp("is.online-iz-kesin", {gosterilen});
  if (bayrak == json(false)) return std::nullopt;
  return dil::tp("is.online-iz-olasi", {gosterilen});
}

namespace {

// Declared ahead because the functions form a circle: freeing a slot starts the next job, whose
// thread frees its slot in turn.
void siradakini_baslat(kabuk::Uygulama& u, sidecar::SidecarDurum& d, UzunIsDurum& t, const std::string& baglanti);

// A job thread has let its session go: the slot it held on its connection is free for the next waiting job.
void yer_birak(kabuk::Uygulama& u, sidecar::SidecarDurum& d, UzunIsDurum& t, const std::string& baglanti,
               bool siradaki) {
  {
    std::lock_guard l(t.kilit);
    auto it = t.kosan.find(baglanti);
    // The count is unsigned, so going below zero would wrap to a huge value and block the
    // connection for good.
    if (it != t.kosan.end() && it->second > 0) --it->second;
  }
  // Outside the lock, because siradakini_baslat takes t.kilit itself.
  if (siradaki && !t.bitiyor.load()) siradakini_baslat(u, d, t, baglanti);
}

// The job thread: the statement, the commit of a statement that is not a query, the ONLINE check of a failed one,
// the record's end, the events, the session's close and the timing line.
void is_ipligi(kabuk::Uygulama& u, sidecar::SidecarDurum& d, UzunIsDurum& t, std::string baglanti,
               std::string oturum, std::string sql, std::int64_t id, bool sorgu) {
  const auto bas = std::chrono::steady_clock::now();
  // No time limit, since the statement may run for hours. A statement that is not a query asks for
  // one row at most.
  auto r = sidecar::cagri_sureli(d, "sorgula",
                                 {{"ad", oturum},
                                  {"sql", sql},
                                  {"degiskenler", json::object()},
                                  {"maxSatir", sorgu ? SORGU_SATIRI : 1}},
                                 std::nullopt);
  // At exit the sidecar is stopped, which ends the call: nothing more is sent and nothing restarts it.
  const auto bitiyor = [&] { return t.bitiyor.load() || !u.uyu(std::chrono::milliseconds(0)); };
  // The record keeps its state and no events go out. The slot is released without starting the
  // next job.
  if (bitiyor()) {
    yer_birak(u, d, t, baglanti, false);
    return;
  }

  // The work of a statement that is not a query is committed before the session closes (closing rolls back);
  // a cancelled job's work is not.
  std::optional<std::string> tamamlama_hatasi;
  if (r && !sorgu) {
    bool iptal = false;
    {
      std::lock_guard l(t.kilit);
      auto it = t.isler.find(id);
      // A missing record counts as cancelled. A cancelled job can be deleted while its thread is
      // still finishing, and its work must not be committed then either.
      iptal = it == t.isler.end() || it->second.durum == IsDurumu::Iptal;
    }
    // A failed commit becomes the job's error even though the statement itself succeeded.
    if (!iptal)
      if (auto c = sidecar::cagri_sureli(d, "tamamla", {{"ad", oturum}}, YAN_SURE); !c) tamamlama_hatasi = c.error();
  }
  // Taken after the commit and before the ONLINE check, so the former counts towards the duration
  // and the latter does not.
  const auto gecen = std::chrono::steady_clock::now() - bas;
  // Whole seconds and the remainder are converted separately and cut down to milliseconds: 12.3456
  // seconds give 12000 + 345 = 12345.
  const auto sn = std::chrono::duration_cast<std::chrono::seconds>(gecen);
  const std::int64_t gecen_ms =
      sn.count() * 1000 + std::chrono::duration_cast<std::chrono::nanoseconds>(gecen - sn).count() / 1'000'000;

  // If the statement succeeded, the only possible error is that of the commit.
  std::optional<std::string> hata_metni = r ? tamamlama_hatasi : std::optional<std::string>(r.error());
  const bool kopma = hata_metni && izleme::kopma_hatasi(*hata_metni);
  std::optional<std::string> uyari;
  // Asked only after the statement itself failed and the connection held. After a lost connection
  // there is no session to ask through.
  if (!r && !kopma && !bitiyor()) uyari = online_iz_denetle(u, d, baglanti, oturum, sql);

  const std::string et = etiket(sql);
  // Messages are gathered first and sent once the lock is released, so event delivery does not
  // keep other callers waiting.
  std::vector<std::string> mesajlar;
  if (uyari) mesajlar.push_back(dil::tp("is.mesaj", {std::string_view(et), std::string_view(*uyari)}));
  std::optional<json> bitis;
  {
    std::lock_guard l(t.kilit);
    auto it = t.isler.find(id);
    if (it != t.isler.end()) {
      IsKaydi& k = it->second;
      // Cancelling has already stored a duration up to that moment, so the larger of the two is
      // kept.
      k.sure_ms = std::max(k.sure_ms, gecen_ms);
      k.uyari = uyari;
      if (r && r->is_object()) {
        auto e = r->find("etkilenen");
        // The affected-row count is accepted only as an integer that fits the signed field; an
        // unsigned value beyond that range leaves it empty. For a finished query it is replaced
        // below by the number of rows fetched.
        k.satir = e != r->end() && e->is_number_integer() &&
                          (e->is_number_unsigned() ? e->get<std::uint64_t>() <=
                                                         static_cast<std::uint64_t>(
                                                             std::numeric_limits<std::int64_t>::max())
                                                   : true)
                      ? std::optional<std::int64_t>(e->get<std::int64_t>())
                      : std::nullopt;
      }
      if (hata_metni) {
        if (k.durum != IsDurumu::Iptal && kopma) mesajlar.push_back(dil::tp("is.kopuk-mesaj", {et}));
        // The error text is kept for a cancelled job too, but its state stays cancelled and does
        // not turn into failed.
        k.hata = *hata_metni;
        if (k.durum != IsDurumu::Iptal) k.durum = kopma ? IsDurumu::Kopuk : IsDurumu::Hata;
      } else if (k.durum != IsDurumu::Iptal) {
        if (sorgu) {
          // `bos` stands in when the answer is not an object, and has to outlive the reference
          // bound to it.
          const json bos;
          const json& y = r->is_object() ? *r : bos;
          const auto al = [&](const char* ad) {
            auto i = y.is_object() ? y.find(ad) : y.end();
            return y.is_object() && i != y.end() ? *i : json(nullptr);
          };
          const json satirlar = al("satirlar");
          k.satir = satirlar.is_array() ? static_cast<std::int64_t>(satirlar.size()) : 0;
          const json b = al("bitti");
          // The result is shared and constant, so copying a record for the listing does not copy
          // its rows. Without a usable `bitti` field the result counts as complete.
          k.sonuc = std::make_shared<const json>(json{{"kolonlar", al("kolonlar")},
                                                      {"tipler", al("tipler")},
                                                      {"satirlar", satirlar},
                                                      {"bitti", b.is_boolean() ? b.get<bool>() : true}});
        }
        k.durum = IsDurumu::Bitti;
        // Built under the lock because the record can be deleted as soon as it is finished and the
        // lock is released.
        bitis = json{{"id", k.id},
                     {"satir", k.satir ? json(*k.satir) : json(nullptr)},
                     {"sureMs", k.sure_ms},
                     {"etiket", et},
                     {"sonucVar", k.sonuc != nullptr}};
      }
    }
  }
  for (const auto& m : mesajlar) (void)u.yay("uzun-is-mesaj", json{{"mesaj", m}}.dump());
  if (bitis) (void)u.yay("uzun-is-bitti", bitis->dump());
  // The session is closed before the slot is freed, so a job started next does not add a session
  // beyond the cap.
  if (!bitiyor()) baglantilar::oturumu_kapat(d, oturum);
  olcum::kaydet_ms(u, "uzun_is", static_cast<double>(gecen_ms), fmt::format("is{}", id));
  yer_birak(u, d, t, baglanti, !bitiyor());
}

// Ends a job that could not start (its session or its thread): the record fails with `neden`, the slot is freed.
void baslamadi(kabuk::Uygulama& u, sidecar::SidecarDurum& d, UzunIsDurum& t, const std::string& baglanti,
               std::int64_t id, const std::string& neden) {
  {
    std::lock_guard l(t.kilit);
    // A job cancelled while its session was being opened stays cancelled and takes no error text.
    if (auto it = t.isler.find(id); it != t.isler.end() && it->second.durum != IsDurumu::Iptal) {
      it->second.durum = IsDurumu::Hata;
      it->second.hata = neden;
    }
  }
  yer_birak(u, d, t, baglanti, true);
}

// Starts the thread of a job that holds a slot. `oturum_ac`: the session is opened on the thread (a job that
// waited); otherwise the caller opened it.
bool ipligi_baslat(kabuk::Uygulama& u, sidecar::SidecarDurum& d, UzunIsDurum& t, const std::string& baglanti,
                   const std::string& sql, std::int64_t id, bool oturum_ac, std::string& neden) {
  const std::string oturum = is_oturumu(baglanti, id);
  const bool sorgu = sorgu_mu(sql);
  try {
    // The strings are copied because the thread outlives this call. The application, sidecar and
    // job state are held by reference and must outlive the thread.
    if (u.iplik_baslat([&u, &d, &t, baglanti, oturum, sql, id, sorgu, oturum_ac] {
          if (oturum_ac) {
            if (auto a = baglantilar::oturum_ac_yayli(u, d, baglanti, oturum, true); !a) {
              // Frees the slot as well, which lets the next waiting job try.
              baslamadi(u, d, t, baglanti, id, a.error());
              return;
            }
          }
          is_ipligi(u, d, t, baglanti, oturum, sql, id, sorgu);
        }))
      return true;
    // A refusal without an exception is reported as the application closing down.
    neden = dil::metin("is.kapaniyor");
  } catch (const std::system_error& e) {
    neden = e.what();
  }
  // The slot is still taken at this point; giving it back is up to the caller.
  return false;
}

// The oldest waiting jobs of the connection, while it is below its cap: each takes a slot and its thread.
void siradakini_baslat(kabuk::Uygulama& u, sidecar::SidecarDurum& d, UzunIsDurum& t, const std::string& baglanti) {
  // Repeats until the cap is reached or nobody waits, because a raised cap can make room for
  // several jobs at once.
  for (;;) {
    std::int64_t id = 0;
    std::string sql;
    {
      // Choosing the job, marking it as running and counting the slot happen under one lock, so
      // two threads ending together cannot start the same job.
      std::lock_guard l(t.kilit);
      auto s = t.sinir.find(baglanti);
      const std::size_t sinir = s == t.sinir.end() ? VARSAYILAN_SINIR : s->second;
      std::size_t& kosan = t.kosan[baglanti];
      if (kosan >= sinir) return;
      IsKaydi* en_eski = nullptr;
      // Ids come from a rising counter, so the smallest one is the oldest job.
      for (auto& [_, k] : t.isler)
        if (k.durum == IsDurumu::Bekliyor && k.baglanti == baglanti && (!en_eski || k.id < en_eski->id)) en_eski = &k;
      if (!en_eski) return;
      en_eski->durum = IsDurumu::Kosuyor;
      ++kosan;
      id = en_eski->id;
      sql = en_eski->sql;
    }
    std::string neden;
    // The slot is given back here and not through yer_birak, which would call this function again
    // from within itself. The loop then tries the next waiting job.
    if (!ipligi_baslat(u, d, t, baglanti, sql, id, true, neden)) {
      {
        std::lock_guard l(t.kilit);
        if (auto it = t.isler.find(id); it != t.isler.end()) {
          it->second.durum = IsDurumu::Hata;
          it->second.hata = neden;
        }
        auto it = t.kosan.find(baglanti);
        if (it != t.kosan.end() && it->second > 0) --it->second;
      }
      if (t.bitiyor.load()) return;
    }
  }
}

}  // namespace

Sonuc<std::int64_t> uzun_is_baslat(kabuk::Uygulama& u, sidecar::SidecarDurum& d, UzunIsDurum& t,
                                   std::string_view baglanti, std::string_view sql,
                                   std::optional<std::uint64_t> sinir) {
  // Checked before an id is drawn or anything is recorded, so a refused request leaves no trace.
  if (sinir && (*sinir < 1 || *sinir > EN_FAZLA_SINIR))
    return hata(dil::tp("is.sinir-gecersiz", {std::to_string(*sinir), std::to_string(EN_FAZLA_SINIR)}));
  if (auto g = baglantilar::ana_gerekli(baglanti); !g) return hata(g.error());
  const std::string b(baglanti);
  const std::int64_t id = SAYAC.fetch_add(1);
  bool yer_var = false;
  {
    std::lock_guard l(t.kilit);
    const std::size_t s = sinir ? static_cast<std::size_t>(*sinir) : VARSAYILAN_SINIR;
    // The cap belongs to the connection and is set by each start, also for jobs already waiting. A
    // start without one puts the default back.
    t.sinir[b] = s;
    std::size_t& kosan = t.kosan[b];
    // Jobs that already wait go first, so a start never passes them.
    bool bekleyen = false;
    for (const auto& [_, k] : t.isler) bekleyen = bekleyen || (k.durum == IsDurumu::Bekliyor && k.baglanti == b);
    yer_var = kosan < s && !bekleyen;
    // The slot is reserved together with the record, before the slow session opening, so two
    // starts at once cannot both take the last place.
    if (yer_var) ++kosan;
    IsKaydi k;
    k.id = id;
    k.baglanti = b;
    k.sql = std::string(sql);
    k.baslangic_ms = duvar_ms();
    k.durum = yer_var ? IsDurumu::Kosuyor : IsDurumu::Bekliyor;
    t.isler[id] = std::move(k);
  }
  // A waiting job returns its id at once. Its session is opened later, on its own thread.
  if (!yer_var) return id;
  const std::string oturum = is_oturumu(baglanti, id);
  // Opened by the caller so that a failed logon is returned as an error of the start itself; the
  // record is removed and the reserved slot freed.
  if (auto a = baglantilar::oturum_ac_yayli(u, d, baglanti, oturum, true); !a) {
    {
      std::lock_guard l(t.kilit);
      t.isler.erase(id);
    }
    yer_birak(u, d, t, b, true);
    return hata(a.error());
  }
  // A thread that cannot start leaves no job running: the record ends failed with the system's text and the
  // session is closed.
  std::string neden;
  if (!ipligi_baslat(u, d, t, b, std::string(sql), id, false, neden)) {
    baglantilar::oturumu_kapat(d, oturum);
    baslamadi(u, d, t, b, id, neden);
  }
  // The id is returned even if the thread could not start; the caller learns of that from the
  // record.
  return id;
}

ordered_json uzun_isler(UzunIsDurum& t) {
  // The records are copied under the lock and then sorted and turned into JSON without it, so
  // listing does not hold up the job threads.
  std::vector<IsKaydi> v;
  {
    std::lock_guard l(t.kilit);
    v.reserve(t.isler.size());
    for (const auto& [_, k] : t.isler) v.push_back(k);
  }
  // Newest first. The stable sort keeps jobs with the same millisecond in the order of the
  // container.
  std::stable_sort(v.begin(), v.end(),
                   [](const IsKaydi& a, const IsKaydi& b) { return a.baslangic_ms > b.baslangic_ms; });
  ordered_json a = ordered_json::array();
  for (const auto& k : v) a.push_back(kayit_json(k));
  return a;
}

json uzun_is_sonuc(UzunIsDurum& t, std::int64_t id) {
  std::lock_guard l(t.kilit);
  auto it = t.isler.find(id);
  // Null covers an unknown id, a job that has not finished and a statement that produced no rows
  // to keep. Otherwise the JSON is copied while the lock is held.
  if (it == t.isler.end() || !it->second.sonuc) return nullptr;
  return *it->second.sonuc;
}

void uzun_is_iptal(sidecar::SidecarDurum& d, UzunIsDurum& t, std::int64_t id) {
  std::string baglanti;
  {
    std::lock_guard l(t.kilit);
    auto it = t.isler.find(id);
    if (it == t.isler.end()) return;
    if (it->second.durum == IsDurumu::Bekliyor) {
      // It holds no session yet: it simply never starts.
      it->second.durum = IsDurumu::Iptal;
      return;
    }
    if (it->second.durum != IsDurumu::Kosuyor) return;
    // Marked before the interrupt is sent: the statement may fail at once, and the job thread must
    // then find the mark, or it would record a failure. The slot stays taken until that thread
    // ends.
    it->second.durum = IsDurumu::Iptal;
    // Both times are wall-clock, so a clock set back could give a negative span, which is raised
    // to 0.
    it->second.sure_ms = std::max<std::int64_t>(0, duvar_ms() - it->second.baslangic_ms);
    baglanti = it->second.baglanti;
  }
  (void)sidecar::cagri_sureli(d, "iptal", {{"ad", is_oturumu(baglanti, id)}}, YAN_SURE);
}

Sonuc<void> uzun_is_sil(UzunIsDurum& t, std::int64_t id) {
  std::lock_guard l(t.kilit);
  auto it = t.isler.find(id);
  // Deleting an unknown id succeeds, so repeating the call does no harm.
  if (it == t.isler.end()) return {};
  // A running or waiting job still needs its record for the outcome or its turn, so it has to end
  // or be cancelled first.
  if (it->second.durum == IsDurumu::Kosuyor || it->second.durum == IsDurumu::Bekliyor)
    return hata(dil::metin("is.kosan-silinmez"));
  t.isler.erase(it);
  return {};
}

Sonuc<std::string> uzun_is_denetle(kabuk::Uygulama& u, sidecar::SidecarDurum& d, UzunIsDurum& t, std::int64_t id) {
  std::string baglanti, sql;
  {
    std::lock_guard l(t.kilit);
    auto it = t.isler.find(id);
    if (it == t.isler.end()) return hata(dil::tp("is.sunucu-okunamadi", {"?"}));
    baglanti = it->second.baglanti;
    sql = it->second.sql;
  }
  // The question goes through the connection's DBA session, because the job's own session is
  // occupied by its statement.
  const std::string dba = baglantilar::oturum_adi(baglantilar::sablon::DBA, baglanti);
  if (auto g = baglantilar::oturum_garanti(u, d, baglanti, dba); !g) return hata(g.error());
  auto r = sidecar::cagri_sureli(
      d, "sorgula",
      {{"ad", dba}, {"sql", DENETIM_SQL}, {"degiskenler", {{"ci", is_oturumu(baglanti, id)}}}, {"maxSatir", 5}},
      YAN_SURE);
  std::string cevap;
  if (!r) {
    std::string_view ilk = r.error();
    // Only the first line of the error goes into the message, without the carriage return a
    // Windows line end would leave.
    ilk = ilk.substr(0, ilk.find('\n'));
    if (ilk.ends_with('\r')) ilk.remove_suffix(1);
    cevap = dil::tp("is.sunucu-okunamadi", {ilk});
  } else if (auto s = r->is_object() ? r->find("satirlar") : r->end();
             r->is_object() && s != r->end() && s->is_array() && !s->empty()) {
    const json& satir = s->front();
    const std::string sid = hucre(satir, "SID");
    // ACTIVE means the server is still executing the statement. With another status the session
    // exists but is not working.
    if (buyuk(hucre(satir, "DURUM")) == "ACTIVE")
      cevap = dil::tp("is.sunucu-suruyor", {sid, hucre(satir, "OLAY"), hucre(satir, "SURE")});
    else
      cevap = dil::tp("is.sunucu-bekliyor-degil", {sid});
  } else {
    // No row means the server no longer has a session with the job's identifier.
    cevap = dil::metin("is.sunucu-yok");
  }
  auto uyari = online_iz_denetle(u, d, baglanti, dba, sql);
  {
    std::lock_guard l(t.kilit);
    // Looked up again because the record may have been deleted while the server was being asked.
    // An empty warning leaves an earlier one in place.
    if (auto it = t.isler.find(id); it != t.isler.end()) {
      it->second.sunucu = cevap;
      if (uyari) it->second.uyari = uyari;
    }
  }
  return cevap;
}

void komutlari_kaydet(komut::Kayit& k) {
  using komut::Cagri;
  // The explicit reference types keep these helpers from copying the shared state, whose lock and
  // counters must be the same for every command.
  const auto sd = [](Cagri& c) -> sidecar::SidecarDurum& { return c.durum<sidecar::SidecarDurum>(); };
  const auto td = [](Cagri& c) -> UzunIsDurum& { return c.durum<UzunIsDurum>(); };
  k.govde("uzun_is_baslat", [sd, td](Cagri& c) {
    // Without `enFazla` the default cap applies.
    return uzun_is_baslat(c.u, sd(c), td(c), c.al<std::string>("baglanti"), c.al<std::string>("sql"),
                          c.secimli<std::uint64_t>("enFazla"));
  });
  k.govde("uzun_isler", [td](Cagri& c) { return uzun_isler(td(c)); });
  k.govde("uzun_is_sonuc", [td](Cagri& c) { return uzun_is_sonuc(td(c), c.al<std::int64_t>("id")); });
  k.govde("uzun_is_iptal", [sd, td](Cagri& c) { uzun_is_iptal(sd(c), td(c), c.al<std::int64_t>("id")); });
  k.govde("uzun_is_sil", [td](Cagri& c) { return uzun_is_sil(td(c), c.al<std::int64_t>("id")); });
  k.govde("uzun_is_denetle", [sd, td](Cagri& c) {
    return uzun_is_denetle(c.u, sd(c), td(c), c.al<std::int64_t>("id"));
  });
}

}  // namespace uzun_is
