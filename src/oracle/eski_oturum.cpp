/*
 * Decides what becomes of a server session that a reconnect left behind, and turns every outcome
 * into one text. eski_oturum_bildir drives it: for a record marked `yetim`, sonuc_metni looks the
 * old SID up through the new session, eski_oturum_karari judges the returned row without any I/O,
 * and oldur sends the kill only on Oldur. Sidecar errors are shortened by hata_ozeti and end up in
 * the same text, which goes to the log, the optional event and the reply. The new session must
 * already be open, since both statements run under its name.
 */
#include "oracle/eski_oturum.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "oracle/baglantilar.h"
#include "ortak/ascii.h"
#include "ortak/dil.h"
#include "kabuk/kabuk.h"
#include "ortak/olcum.h"
#include "oracle/sidecar.h"

using json = nlohmann::json;

namespace baglantilar {

namespace {

constexpr std::size_t OZET_SINIRI = 160;

// A missing key or a non-object gives a shared null value, so callers read nested fields without
// checks of their own. Otherwise the reference points into `j` and must not outlive it.
const json& uye(const json& j, const char* ad) {
  static const json YOK;
  if (!j.is_object()) return YOK;
  auto it = j.find(ad);
  return it == j.end() ? YOK : *it;
}

bool killed_mi(std::string_view s) { return ascii::esit_harfsiz(s, "killed"); }

// At most `n` code points; a cut never splits a sequence.
std::string_view bastan(std::string_view s, std::size_t n) {
  std::size_t sayac = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Continuation bytes (10xxxxxx) are not counted, so a cut can only land on the first byte of a
    // code point. With n = 2, "aşb" counts "a" and the first byte of "ş", skips its second byte
    // and cuts at "b", keeping three bytes.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    if (sayac == n) return s.substr(0, i);
    ++sayac;
  }
  return s;
}

std::string kapatilamadi(std::string_view s, std::string_view neden) {
  return dil::tp("oturum.eski-kapatilamadi", {s, neden});
}

// The kill on the new session and what its outcome means.
std::string oldur(sidecar::SidecarDurum& d, std::string_view oturum, const EskiOturum& eski, const std::string& s) {
  // Both optionals are dereferenced unchecked: sonuc_metni has returned earlier when either is
  // absent.
  json p = {{"ad", oturum}, {"sql", eski_oturum_kill_sql(*eski.sid, *eski.serial)}, {"maxSatir", 1}};
  auto r = sidecar::cagri_sureli(d, "sorgula", p, sidecar::VARSAYILAN_SURE);
  if (r) return dil::tp("oturum.eski-sonlandirildi", {s});
  const std::string& h = r.error();
  // ORA-00031 arrives as an error, but it means the session is marked for kill, so it counts as
  // success. ORA-00030 below means the session ended between the check and the kill.
  if (h.find("ORA-00031") != std::string::npos) return dil::tp("oturum.eski-sonlandirildi", {s});
  if (h.find("ORA-00030") != std::string::npos) return dil::tp("oturum.eski-yok", {s});
  if (h.find("ORA-01031") != std::string::npos) return kapatilamadi(s, dil::metin("oturum.eski-neden-yetki"));
  return kapatilamadi(s, hata_ozeti(h));
}

std::string sonuc_metni(sidecar::SidecarDurum& d, std::string_view oturum, const EskiOturum& eski) {
  if (!eski.sid) return dil::tp("oturum.eski-belirsiz", {"?"});
  const std::string s = eski.sid_metni();
  // A SID is reused by later sessions, so without the serial number nothing can prove which
  // session it names.
  if (!eski.serial) return kapatilamadi(s, dil::metin("oturum.eski-neden-seri"));

  json p = {{"ad", oturum}, {"sql", ESKI_OTURUM_SQL}, {"degiskenler", {{"sid", *eski.sid}}}, {"maxSatir", 5}};
  auto r = sidecar::cagri_sureli(d, "sorgula", p, sidecar::VARSAYILAN_SURE);
  if (!r) return kapatilamadi(s, dil::tp("oturum.eski-neden-vsession", {hata_ozeti(r.error())}));
  const json& satirlar = uye(*r, "satirlar");
  // An empty or non-array `satirlar` becomes a null row, in which every column reads as absent;
  // the decision for that is Yok.
  const json satir = satirlar.is_array() && !satirlar.empty() ? satirlar.front() : json();

  switch (eski_oturum_karari(eski, oturum, satir)) {
    case EskiKarar::Yok: return dil::tp("oturum.eski-yok", {s});
    case EskiKarar::Baska: return dil::tp("oturum.eski-baska", {s});
    case EskiKarar::Kimlik: return kapatilamadi(s, dil::metin("oturum.eski-neden-kimlik"));
    case EskiKarar::BaskaOrnek: return kapatilamadi(s, dil::tp("oturum.eski-neden-rac", {eski.inst.value_or("")}));
    case EskiKarar::Oldur: return oldur(d, oturum, eski, s);
  }
  return kapatilamadi(s, "?");
}

}  // namespace

EskiOturum EskiOturum::kapat_yanitindan(const json& j) {
  EskiOturum e;
  e.sid = pozitif_sayi(uye(j, "sid"));
  e.serial = pozitif_sayi(uye(j, "serial"));
  e.inst = dolu_metin(uye(j, "inst"));
  const json& y = uye(j, "yetim");
  e.yetim = y.is_boolean() && y.get<bool>();
  return e;
}

std::string EskiOturum::sid_metni() const { return sid ? std::to_string(*sid) : std::string("?"); }

EskiKarar eski_oturum_karari(const EskiOturum& eski, std::string_view oturum, const json& satir) {
  // The query writes its aliases in lower case without quotes; Oracle folds them to upper case,
  // hence these keys.
  auto benim_inst = dolu_metin(uye(satir, "BENIM_INST"));
  auto ci = dolu_metin(uye(satir, "CI"));
  auto modul = dolu_metin(uye(satir, "MODUL"));
  auto durum = dolu_metin(uye(satir, "DURUM"));
  auto benim_sid = pozitif_sayi(uye(satir, "BENIM_SID"));
  auto sid = pozitif_sayi(uye(satir, "SID"));
  auto serial = pozitif_sayi(uye(satir, "SERIAL"));

  // Must come first: v$session lists only the sessions of its own instance, so on another instance
  // neither a missing nor a matching SID proves anything. When either instance is unknown the
  // check is skipped.
  if (benim_inst && eski.inst && *benim_inst != *eski.inst) return EskiKarar::BaskaOrnek;
  // The new session may have been given the old SID. Without this test the later checks would be
  // judging the session that is asking.
  if (benim_sid && benim_sid == eski.sid) return EskiKarar::Baska;
  if (!sid) return EskiKarar::Yok;
  if (sid != eski.sid) return EskiKarar::Baska;
  // Same SID with another serial is a later session: a record of 57,1201 against a row of 57,1388
  // gives Baska. An absent serial in the row counts as a mismatch.
  if (!serial || serial != eski.serial) return EskiKarar::Baska;
  if (!ci || *ci != oturum) return EskiKarar::Kimlik;
  if (!modul || *modul != MODUL_ADI) return EskiKarar::Kimlik;
  if (durum && killed_mi(*durum)) return EskiKarar::Yok;
  return EskiKarar::Oldur;
}

// The statement takes no bind variables, so the values go into its text; the unsigned parameters
// let only digits in.
std::string eski_oturum_kill_sql(std::uint64_t sid, std::uint64_t serial) {
  return fmt::format("ALTER SYSTEM KILL SESSION '{},{}' IMMEDIATE", sid, serial);
}

std::string hata_ozeti(std::string_view h) {
  if (auto k = h.find("ORA-"); k != std::string_view::npos) {
    // Only the first "ORA-" is tried, and it needs five digits after it: "ORA-01031: insufficient
    // privileges" gives "ORA-01031", while "ORA-12" at the end of the text falls through to the
    // first line.
    std::string_view kod = h.substr(k, 9);
    bool rakam = kod.size() == 9;
    for (std::size_t i = 4; rakam && i < 9; ++i) rakam = kod[i] >= '0' && kod[i] <= '9';
    if (rakam) return std::string(kod);
  }
  std::string_view satir = h.substr(0, h.find('\n'));
  if (h.find('\n') != std::string_view::npos && satir.ends_with('\r')) satir.remove_suffix(1);
  return std::string(bastan(satir, OZET_SINIRI));
}

void eski_oturum_bildir(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view oturum, const EskiOturum& eski,
                        json& yanit, bool bildir) {
  // Erased before the `yetim` test, so the sidecar's raw object never stays in the reply;
  // afterwards the key is either absent or holds the outcome text.
  if (yanit.is_object()) yanit.erase("eskiOturum");
  if (!eski.yetim) return;
  const std::string metin = sonuc_metni(d, oturum, eski);
  olcum::kaydet_ms(u, "eski_oturum_temizlik", 0, fmt::format("{} {}", oturum, metin));
  if (bildir) {
    json yuk = {{"oturum", oturum}, {"mesaj", dil::tp("oturum.yeniden-acildi", {oturum, metin})}};
    (void)u.yay(ESKI_OTURUM_OLAYI, yuk.dump());
  }
  if (yanit.is_object()) yanit["eskiOturum"] = metin;
}

}  // namespace baglantilar
