/*
 * Runs worksheet statements through the sidecar, each worksheet on its own session, named from the
 * connection and the worksheet number. A run passes the danger guard, makes sure the session is
 * open, sends the statement, then records the outcome in the history and adds compile details and
 * captured output to the reply. When the connection turns out to be lost, the dead session is
 * closed and a new one opened before deciding whether the statement may be repeated. Commit and
 * rollback share one path that never reopens a session. Errors travel as text, some with a marker
 * behind a separator for the receiver to recognise.
 */
#include "worksheet/worksheet.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "oracle/baglantilar.h"
#include "kaynak/derle.h"
#include "ortak/ascii.h"
#include "ortak/dil.h"
#include "ortak/hazir_uye.h"
#include "worksheet/gecmis.h"
#include "komut/komut_yonlendirici.h"
#include "ortak/olcum.h"
#include "oracle/oturum_ayarlari.h"
#include "oracle/oturumlar.h"
#include "oracle/sidecar.h"
#include "worksheet/tehlike.h"

namespace worksheet {

using nlohmann::json;

namespace {

using Saat = std::chrono::steady_clock;

double gecen_ms(Saat::time_point bas) {
  return std::chrono::duration<double, std::milli>(Saat::now() - bas).count();
}

// `mesajsiz` searches for this same separator and marker pair, so the two functions must agree on
// the form.
std::string isaretli(std::string metin, std::string_view isaret) {
  metin += AYIRICI;
  metin += isaret;
  return metin;
}

// The history keeps the text without the plain-message marker (an offset suffix stays).
std::string_view mesajsiz(std::string_view hata) {
  std::string isaret(1, AYIRICI);
  isaret += MESAJ;
  auto i = hata.find(isaret);
  return i == std::string_view::npos ? hata : hata.substr(0, i);
}

bool prod_mu(kabuk::Uygulama& u, std::string_view baglanti) {
  auto tip = baglantilar::tanim_tipi(u, baglanti);
  return tip && *tip == "prod";
}

// Only the first word counts: a SELECT … FOR UPDATE is run again, an UPDATE is not.
bool okuma_mi(std::string_view sql) {
  // The text is not masked here. A query behind a comment or an opening parenthesis does not count
  // as a read, and so is not repeated after a lost connection.
  std::size_t i = 0;
  while (i < sql.size()) {
    std::size_t j = i;
    if (!tehlike::bosluk_mu(tehlike::oku(sql, j))) break;
    i = j;
  }
  const std::string_view bas = sql.substr(i);
  return ascii::basliyor_harfsiz(bas, "select") || ascii::basliyor_harfsiz(bas, "with");
}

std::int64_t sure_ms(const json& r) {
  if (!r.is_object()) return 0;
  auto it = r.find("sureMs");
  if (it == r.end()) return 0;
  // The library's integer test is also true for unsigned numbers, so those are excluded here and
  // range-checked next. A value too large for the signed type gives 0 instead of wrapping to a
  // negative duration, and so does a fraction.
  if (it->is_number_integer() && !it->is_number_unsigned()) return it->get<std::int64_t>();
  if (it->is_number_unsigned() && it->get<std::uint64_t>() <= std::numeric_limits<std::int64_t>::max())
    return static_cast<std::int64_t>(it->get<std::uint64_t>());
  return 0;
}

bool derleme_var(const json& r) {
  if (!r.is_object()) return false;
  auto u = r.find("uyari");
  if (u == r.end() || !u->is_object()) return false;
  auto d = u->find(DERLEME);
  // The type is tested before the read because `get` throws on a mismatch. A missing flag, or one
  // that is not a boolean, counts as false.
  return d != u->end() && d->is_boolean() && d->get<bool>();
}


// A failed close is not reported, since the callers already have the connection error to deal
// with. In that case `yanit` keeps the value it came with.
void kopuk_kapat(sidecar::SidecarDurum& d, std::string_view oturum, json* yanit = nullptr) {
  auto r = sidecar::cagri_sureli(d, "kapat", {{"ad", oturum}, {"kopuk", true}}, sidecar::VARSAYILAN_SURE);
  if (yanit && r) *yanit = std::move(*r);
}

// The session is not ensured first: a newly opened one would have no transaction to finish.
// Success is answered with null whatever the sidecar replied. After a lost connection the session
// is closed, so the sidecar should not go on listing a dead one as open.
Sonuc<json> islem(sidecar::SidecarDurum& d, std::string_view metod, std::string_view baglanti, std::int64_t ws) {
  const std::string oturum = oturum_adi(baglanti, ws);
  auto r = sidecar::cagri_sureli(d, metod, {{"ad", oturum}}, sidecar::VARSAYILAN_SURE);
  if (r) return json(nullptr);
  if (kopma_hatasi(r.error())) kopuk_kapat(d, oturum);
  return hata(islem_hatasi_cevir(r.error()));
}

}  // namespace

std::optional<std::chrono::milliseconds> sorgu_zaman_asimi() {
  const std::uint64_t ms = SORGU_ZAMAN_ASIMI_MS.load(std::memory_order_relaxed);
  // Zero means no limit.
  if (ms == 0) return std::nullopt;
  // The wait turns the limit into a clock point in nanoseconds: a huge setting would overflow into "expired".
  const auto ust = static_cast<std::uint64_t>(EN_UZUN_SURE.count());
  // The margin is taken off the ceiling before the minimum and added back after it, so the sum
  // neither overflows nor passes `EN_UZUN_SURE`. A setting of 5000 gives 5000 plus the margin; a
  // huge one gives exactly the ceiling.
  return std::chrono::milliseconds(static_cast<std::int64_t>(std::min(ms, ust - ZAMAN_ASIMI_PAYI_MS) + ZAMAN_ASIMI_PAYI_MS));
}

std::string oturum_adi(std::string_view baglanti, std::int64_t ws) {
  return baglantilar::ws_oturumu(baglanti, std::to_string(ws));
}

bool kopma_hatasi(std::string_view metin) {
  static constexpr std::array<std::string_view, 11> KODLAR = {
      "NJS-500",   "NJS-501",   "NJS-003",   "ORA-03113", "ORA-03114", "ORA-03135",
      "ORA-01012", "ORA-12537", "ORA-12570", "DPI-1080",  "ORA-00028"};
  // The code may stand anywhere in the text, because the driver can put the server's code on a
  // later line than its own.
  for (auto k : KODLAR)
    if (metin.find(k) != std::string_view::npos) return true;
  return false;
}

// The line of `e` that starts at `bas`, without its line end; `bas` moves past it.
static std::string_view satir_al(std::string_view e, std::size_t& bas) {
  // For "a\r\nb" the first call returns "a" and leaves `bas` at 3, the second returns "b" and
  // leaves it at 4, the size of the text. A carriage return is removed only when a line feed
  // followed it.
  const std::size_t son = e.find('\n', bas);
  std::string_view s = e.substr(bas, son == std::string_view::npos ? std::string_view::npos : son - bas);
  if (son != std::string_view::npos && s.ends_with('\r')) s.remove_suffix(1);
  bas = son == std::string_view::npos ? e.size() : son + 1;
  return s;
}

std::string islem_hatasi_cevir(std::string_view e) {
  if (!kopma_hatasi(e)) return std::string(e);
  std::size_t bas = 0;
  // Given "NJS-500: closed" and, on the next line, "ORA-03113: end of file", the message carries
  // "NJS-500: closed; ORA-03113: end of file". Errors with another beginning contribute their
  // first line alone.
  std::string ilk(satir_al(e, bas));
  // The driver wraps the reason a session ended (the server's ORA code, the socket's end) on the next line under
  // its NJS-500; that line says what happened, so it goes with the first. Its help line does not.
  if (ilk.starts_with("NJS-500") && bas < e.size()) {
    const std::string_view neden = satir_al(e, bas);
    if (!neden.empty() && !neden.starts_with("Help:")) ilk += fmt::format("; {}", neden);
  }
  return isaretli(dil::tp("ws.kopma-geri-alindi", {ilk}), KOPMA);
}

// An empty optional means that the session was already open, or that opening it brought no report
// about an old session. A string is that report, which `ws_calistir` passes on after a reconnect.
Sonuc<std::optional<std::string>> oturum_garantile_yayli(kabuk::Uygulama& u, sidecar::SidecarDurum& d,
                                                         std::string_view baglanti, std::string_view oturum,
                                                         bool bildir, bool baglanirken_isaretle) {
  const bool bagli = baglantilar::ana(baglanti).has_value();
  // Checked before the sidecar is asked, so a session still open under a refused name is not
  // handed out; it is closed instead.
  if (!baglantilar::alt_oturum_izni(bagli, baglanti, oturum)) {
    baglantilar::oturumu_kapat(d, oturum);
    return hata(dil::tp("ws.baglanti-kapali", {baglanti}));
  }
  auto durum = sidecar::cagri_sureli(d, "durum", json::object(), sidecar::VARSAYILAN_SURE);
  if (!durum) return hata(durum.error());
  // A reply of any other shape counts as "not open", and the code goes on to open the session.
  if (durum->is_object()) {
    auto it = durum->find("baglantilar");
    if (it != durum->end() && it->is_array())
      for (const auto& ad : *it)
        if (ad.is_string() && ad.get_ref<const std::string&>() == oturum) return std::optional<std::string>{};
  }

  const auto bas = Saat::now();
  auto acilan = baglantilar::oturum_ac_yayli(u, d, baglanti, oturum, bildir);
  if (!acilan) {
    // An error that already holds the separator has its own marker and must not get a second one.
    if (!baglanirken_isaretle || acilan.error().find(AYIRICI) != std::string::npos) return hata(acilan.error());
    return hata(isaretli(acilan.error(), BAGLANIRKEN));
  }
  (void)sidecar::cagri_sureli(d, "ciktiAc", {{"ad", oturum}}, sidecar::VARSAYILAN_SURE);
  // Sent, like the output switch above, only to a session opened just now, because one already
  // listed returned earlier. Both results are dropped, so a failure in either does not fail the
  // opening.
  const NlsBicimleri nls = nls_bicimleri();
  (void)sidecar::cagri_sureli(d, "nlsAyarla", {{"ad", oturum}, {"tarih", nls.tarih}, {"zaman", nls.zaman}},
                              sidecar::VARSAYILAN_SURE);
  olcum::kaydet_ms(u, "ws_oturum_ac", gecen_ms(bas), oturum);

  if (acilan->is_object()) {
    auto it = acilan->find("eskiOturum");
    if (it != acilan->end() && it->is_string()) return std::optional<std::string>(it->get<std::string>());
  }
  return std::optional<std::string>{};
}

Sonuc<hazir_uye::Nesne> ws_calistir(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                    std::int64_t ws, std::string_view sql, const json& degiskenler,
                                    std::optional<std::int64_t> ilk, std::optional<std::int64_t> tampon, bool onayli) {
  // Stands before any contact with the sidecar, so a refused statement opens no session. Neither
  // this refusal nor a failed session ensure leaves a history entry.
  if (!onayli && !tehlike::onaysiz_kosabilir(sql, prod_mu(u, baglanti))) return hata(dil::metin("ws.onaysiz-tehlikeli"));

  const std::string oturum = oturum_adi(baglanti, ws);
  if (auto g = oturum_garantile_yayli(u, d, baglanti, oturum, true, true); !g) return hata(g.error());

  // Built once because a repeated read sends exactly the same request, under the same limit.
  const json p = {{"ad", oturum},
                  {"sql", sql},
                  {"degiskenler", degiskenler},
                  {"ilk", ilk.value_or(VARSAYILAN_ILK)},
                  {"tampon", tampon.value_or(VARSAYILAN_TAMPON)}};
  const sidecar::Sure sure = sorgu_zaman_asimi();
  auto r = sidecar::cagri_satir_metinli(d, "sorgulaAkisli", p, sure);

  std::optional<json> yeniden;  // the members a successful second run adds
  if (!r && kopma_hatasi(r.error())) {
    const std::string e1 = r.error();
    json kapat_yaniti;
    // The close has to come before the ensure below, which returns early while the sidecar still
    // lists this name. Its reply also yields the old session's id, used when no report about that
    // session arrives.
    kopuk_kapat(d, oturum, &kapat_yaniti);
    const std::string sid = baglantilar::EskiOturum::kapat_yanitindan(kapat_yaniti).sid_metni();

    auto g = oturum_garantile_yayli(u, d, baglanti, oturum, false);
    if (!g) return hata(isaretli(dil::tp("ws.yeniden-baglanilamadi", {g.error(), e1}), MESAJ));
    const std::string rapor = g->has_value() ? **g : dil::tp("oturum.eski-belirsiz", {sid});
    olcum::kaydet_ms(u, "eski_oturum_temizlik", 0, fmt::format("{} {}", oturum, rapor));
    olcum::kaydet_ms(u, "ws_yeniden_baglan", 0, oturum);

    // A statement that is not a read may have taken effect before the connection went, so running
    // it again could apply it twice. The user gets the first error and the old session's report
    // instead. A read is repeated once; if that fails too, its own error is the one returned.
    if (okuma_mi(sql)) {
      r = sidecar::cagri_satir_metinli(d, "sorgulaAkisli", p, sure);
      if (r) yeniden = json{{"yenidenBaglandi", true}, {"eskiSid", sid}, {"eskiOturum", rapor}};
    } else {
      r = std::unexpected(isaretli(dil::tp("ws.tekrar-edilmedi", {e1, rapor}), MESAJ));
    }
  }

  if (!r) {
    // Plain SQL errors, a failed repeat and the refusal to repeat all end here. The caller gets
    // the marker that the history leaves out.
    gecmis::hata_ekle(u, baglanti, sql, mesajsiz(r.error()), 0);
    return hata(r.error());
  }

  // The rows stay the text they were read into; the members beside them are the ones looked at here.
  hazir_uye::Nesne yanit = std::move(*r);
  json& sonuc = yanit.govde;
  if (!sonuc.is_object()) sonuc = json::object();  // a malformed reply still gets its members
  if (yeniden) sonuc.update(*yeniden);
  // The flag sits inside "uyari", while the details go in as a member of the reply itself. They
  // are fetched on the session that ran the statement.
  if (derleme_var(sonuc)) sonuc[DERLEME] = derle::derleme_ayrintisi(d, oturum, sql);
  const auto ms = static_cast<double>(sure_ms(sonuc));
  olcum::kaydet_ms(u, "ws_sorgu", ms, oturum);
  gecmis::ekle_durumlu(u, baglanti, sql, "basarili", std::nullopt, ms);
  // Read after the statement, whose output it collects. If the call fails, "cikti" is left out; if
  // the reply has no "satirlar", it is null. Neither turns a successful run into an error.
  if (auto c = sidecar::cagri_sureli(d, "ciktiOku", {{"ad", oturum}}, sidecar::VARSAYILAN_SURE); c) {
    auto it = c->is_object() ? c->find("satirlar") : c->end();
    sonuc["cikti"] = (c->is_object() && it != c->end()) ? *it : json(nullptr);
  }
  return yanit;
}

Sonuc<hazir_uye::Nesne> ws_devam(sidecar::SidecarDurum& d, std::string_view baglanti, std::int64_t ws,
                                 std::int64_t adet) {
  // Does not ensure the session, since a new one would have no open result to continue. The wait
  // is the ordinary limit, not the user's query time-out.
  return sidecar::cagri_satir_metinli(d, "devamOku", {{"ad", oturum_adi(baglanti, ws)}, {"adet", adet}},
                                      sidecar::VARSAYILAN_SURE);
}

Sonuc<json> ws_iptal(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti, std::int64_t ws) {
  const std::string oturum = oturum_adi(baglanti, ws);
  const auto bas = Saat::now();
  auto r = sidecar::cagri_sureli(d, "iptal", {{"ad", oturum}}, sidecar::VARSAYILAN_SURE);
  if (!r) return r;
  // Copied for the measurement only; the sidecar's reply goes back unchanged. A reply without this
  // member is logged as null.
  json durum = nullptr;
  if (r->is_object())
    if (auto it = r->find("durum"); it != r->end()) durum = *it;
  olcum::kaydet_ms(u, "ws_iptal", gecen_ms(bas), fmt::format("{} {}", oturum, durum.dump()));
  return r;
}

json ws_kapat(sidecar::SidecarDurum& d, std::string_view baglanti, std::int64_t ws) {
  baglantilar::oturumu_kapat(d, oturum_adi(baglanti, ws));
  return nullptr;
}

Sonuc<json> ws_commit(sidecar::SidecarDurum& d, std::string_view baglanti, std::int64_t ws) {
  return islem(d, "tamamla", baglanti, ws);
}

Sonuc<json> ws_rollback(sidecar::SidecarDurum& d, std::string_view baglanti, std::int64_t ws) {
  return islem(d, "gerial", baglanti, ws);
}

Sonuc<json> islemli_oturumlar(sidecar::SidecarDurum& d, std::string_view onek) {
  return sidecar::cagri_sureli(d, "islemliOturumlar", {{"onek", onek}}, sidecar::VARSAYILAN_SURE);
}

void komutlari_kaydet(komut::Kayit& k) {
  using komut::Cagri;
  // A missing "onayli" counts as not confirmed, so the guard applies unless the caller says
  // otherwise. Missing "ilk" and "tampon" get their defaults inside `ws_calistir`.
  k.govde("ws_calistir", [](Cagri& c) {
    return ws_calistir(c.u, c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"),
                       c.al<std::int64_t>("ws"), c.al<std::string>("sql"), c.al<json>("degiskenler"),
                       c.secimli<std::int64_t>("ilk"), c.secimli<std::int64_t>("tampon"),
                       c.secimli<bool>("onayli").value_or(false));
  });
  k.govde("ws_devam", [](Cagri& c) {
    return ws_devam(c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"), c.al<std::int64_t>("ws"),
                    c.al<std::int64_t>("adet"));
  });
  k.govde("ws_iptal", [](Cagri& c) {
    return ws_iptal(c.u, c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"), c.al<std::int64_t>("ws"));
  });
  k.govde("ws_kapat", [](Cagri& c) {
    return ws_kapat(c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"), c.al<std::int64_t>("ws"));
  });
  k.govde("ws_commit", [](Cagri& c) {
    return ws_commit(c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"), c.al<std::int64_t>("ws"));
  });
  k.govde("ws_rollback", [](Cagri& c) {
    return ws_rollback(c.durum<sidecar::SidecarDurum>(), c.al<std::string>("baglanti"), c.al<std::int64_t>("ws"));
  });
  k.govde("islemli_oturumlar", [](Cagri& c) {
    return islemli_oturumlar(c.durum<sidecar::SidecarDurum>(), c.al<std::string>("onek"));
  });
}

}  // namespace worksheet
