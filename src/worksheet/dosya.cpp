/*
 * Opens and saves files for the program's pages through the shell's dialogs, and hands over files
 * queued for the main window. Each command asks for a path, reads or writes the bytes, and answers
 * with a JSON record of path, name and sometimes content; a cancelled dialog gives JSON null, not
 * an error. Queued paths sit in BekleyenDosyalar under its lock: kuyruga_ekle appends and signals
 * the window, and bekleyen_dosyalari_al empties the list and reads the files. The command bodies
 * at the end only unpack arguments and call these functions.
 */
#include "worksheet/dosya.h"

#include <algorithm>
#include <cerrno>

#include <nlohmann/json.hpp>

#include "ortak/ascii.h"
#include "ortak/base64.h"
#include "ortak/dil.h"
#include "ortak/dosya_oku.h"
#include "ortak/dosya_yaz.h"
#include "kabuk/diyalog.h"
#include "kabuk/kabuk.h"
#include "komut/komut_yonlendirici.h"
#include "ortak/utf8.h"
#include "ortak/yol_denetimi.h"

namespace dosya {

namespace fs = std::filesystem;
using json = nlohmann::json;
using dosya_oku::ad_metni;
using dosya_oku::baytlari_oku;
using dosya_oku::sistem_hatasi;
using dosya_oku::yol_metni;

namespace {

// The caller picks the content's key: "icerik" for decoded text, "icerikB64" for raw bytes in
// base64.
json kayit(const fs::path& yol, std::string icerik_uyesi, std::string icerik) {
  return json{{"yol", yol_metni(yol)}, {"ad", ad_metni(yol)}, {std::move(icerik_uyesi), std::move(icerik)}};
}

json kaydetme_sonucu(const fs::path& yol) { return json{{"yol", yol_metni(yol)}, {"ad", ad_metni(yol)}}; }

std::string okunamadi(std::string_view sistem) { return dil::tp("dosya.okunamadi", {sistem}); }

// ---- filters ----

kabuk::DosyaFiltresi sql_filtresi() {
  // Offers the same extensions that uzanti_destekli accepts, so the dialog and the queue agree on
  // what can be opened.
  kabuk::DosyaFiltresi f{dil::metin("dosya.filtre"), {}};
  for (auto u : DESTEKLENEN_UZANTILAR) f.uzantilar.emplace_back(u);
  return f;
}

// Labelled with the suggested name's extension in upper case (the whole name when it has no '.').
kabuk::DosyaFiltresi ad_filtresi(std::string_view onerilen) {
  auto nokta = onerilen.rfind('.');
  std::string uzanti(nokta == std::string_view::npos ? onerilen : onerilen.substr(nokta + 1));
  // The label must be made before uzanti is moved into the list. For "rapor.xlsx" the result is
  // label "XLSX" with extension "xlsx".
  std::string etiket = ascii::buyuk(uzanti);
  return {std::move(etiket), {std::move(uzanti)}};
}

kabuk::DosyaFiltresi tum_dosyalar() { return {dil::metin("dosya.tum-dosyalar"), {"*"}}; }

// The open dialog; nothing when cancelled.
Sonuc<std::optional<fs::path>> ac(kabuk::Uygulama& u, std::vector<kabuk::DosyaFiltresi> filtreler) {
  auto d = kabuk::diyaloglar(u);
  if (!d) return hata(d.error());
  return (*d)->dosya_ac(u, {std::move(filtreler)});
}

// Only asks for the path; writing is left to the caller. Three outcomes must be told apart: an
// error, an empty optional when cancelled, and a chosen path.
Sonuc<std::optional<fs::path>> kaydet(kabuk::Uygulama& u, std::vector<kabuk::DosyaFiltresi> filtreler,
                                      std::string onerilen) {
  auto d = kabuk::diyaloglar(u);
  if (!d) return hata(d.error());
  return (*d)->dosya_kaydet(u, {std::move(filtreler), std::move(onerilen)});
}

// The open commands that read the chosen file as text: open dialog, read, record.
template <class Coz>
Sonuc<json> metin_dosyasi_ac(kabuk::Uygulama& u, std::vector<kabuk::DosyaFiltresi> filtreler, Coz coz) {
  // The outer result carries a dialog failure, the inner optional a cancel, hence two checks
  // before the double dereference.
  auto secilen = ac(u, std::move(filtreler));
  if (!secilen) return hata(secilen.error());
  if (!*secilen) return json(nullptr);
  const fs::path& yol = **secilen;
  auto b = baytlari_oku(yol);
  if (!b) return hata(okunamadi(b.error()));
  // b is deliberately not const: coz may take it by mutable reference and move the buffer out, so
  // b must not be used after this call.
  auto metin = coz(*b);
  if (!metin) return hata(okunamadi(metin.error()));
  return kayit(yol, "icerik", std::move(*metin));
}

}  // namespace

// ---- reading ---------------------------------------------------------------------------------------------------

Sonuc<json> sql_dosyasi_oku(const fs::path& yol) {
  // Passes the bare system error on; bekleyen_dosyalari_al wraps it with okunamadi itself, so
  // wrapping here would double the message.
  auto b = baytlari_oku(yol);
  if (!b) return hata(b.error());
  return kayit(yol, "icerik", metin_coz(*b).metin);
}

// Compares only what follows the last dot, ignoring ASCII case: "A.SQL" is looked up as "sql",
// "yedek.sql.gz" as "gz".
bool uzanti_destekli(const fs::path& yol) {
  std::string ad = yol.filename().native();
  auto nokta = ad.rfind('.');
  // A dot in first place marks a hidden file, not an extension, so a file named just ".sql" is
  // refused.
  if (nokta == std::string::npos || nokta == 0) return false;
  std::string uzanti = ad.substr(nokta + 1);
  uzanti = ascii::kucuk(uzanti);
  for (auto u : DESTEKLENEN_UZANTILAR)
    if (uzanti == u) return true;
  return false;
}

// ---- saving ----------------------------------------------------------------------------------------------------

Sonuc<json> metin_kaydet(const fs::path& hedef, std::string_view icerik) {
  // Reading and writing both use the path that bag_sonu returns, while the answer names hedef, the
  // path the caller knows.
  auto gercek_sonuc = yol_denetimi::bag_sonu(hedef);
  if (!gercek_sonuc) return hata(gercek_sonuc.error());
  const fs::path& gercek = *gercek_sonuc;
  auto eski = baytlari_oku(gercek);
  // Keeps the encoding of the file being overwritten. When there is nothing to read, as with a new
  // file, UTF-8 is used.
  MetinKodlamasi kodlama = eski ? kodlama_bul(*eski) : MetinKodlamasi::Utf8;
  auto baytlar = metin_kodla(icerik, kodlama);
  bool utf8e = false;
  // The text has characters the old encoding can't hold. It is then written as its own UTF-8 bytes
  // instead of losing them, and the answer carries utf8eCevrildi so that the page can tell the
  // user.
  if (!baytlar) {
    baytlar = std::string(icerik);
    utf8e = true;
  }
  if (auto y = dosya_yaz::atomik_yaz(gercek, *baytlar); !y) return hata(y.error());
  json r = kaydetme_sonucu(hedef);
  if (utf8e) r["utf8eCevrildi"] = true;
  return r;
}

// ---- the file dialog commands ----------------------------------------------------------------------------------

Sonuc<json> dosya_ac(kabuk::Uygulama& u) {
  return metin_dosyasi_ac(u, {sql_filtresi()}, [](const std::string& b) -> Sonuc<std::string> {
    return metin_coz(b).metin;
  });
}

// Saves straight to yol when it is given and not empty, else asks with a dialog. Both ways end in
// metin_kaydet, so the existing file's encoding is respected either way.
Sonuc<json> dosya_kaydet(kabuk::Uygulama& u, std::string_view icerik, const std::optional<std::string>& yol,
                         const std::optional<std::string>& onerilen_ad) {
  fs::path hedef;
  if (yol && !yol->empty()) {
    // A page names the file itself here: only a whole path, and never one of the program's own files.
    if (auto d = yol_denetimi::denetle(u, *yol, yol_denetimi::KAYDETME); !d) return hata(d.error());
    hedef = *yol;
  } else {
    std::string ad = onerilen_ad ? *onerilen_ad : "sorgu.sql";
    // The filter follows the suggested name: "rapor.csv" gets the CSV filter, "sorgu.sql" the SQL
    // one. It is chosen before ad is moved into the dialog call.
    kabuk::DosyaFiltresi filtre = ad.ends_with(".csv")    ? kabuk::DosyaFiltresi{"CSV", {"csv"}}
                                  : ad.ends_with(".json") ? kabuk::DosyaFiltresi{"JSON", {"json"}}
                                                          : sql_filtresi();
    auto secilen = kaydet(u, {std::move(filtre)}, std::move(ad));
    if (!secilen) return hata(secilen.error());
    if (!*secilen) return json(nullptr);
    hedef = **secilen;
  }
  return metin_kaydet(hedef, icerik);
}

Sonuc<json> dosya_kaydet_ikili(kabuk::Uygulama& u, std::string_view icerik_b64, std::string_view onerilen_ad) {
  // Decoded before the dialog opens, so malformed base64 fails without asking the user for a path.
  auto baytlar = base64::coz(icerik_b64);
  if (!baytlar) return hata(baytlar.error());
  auto secilen = kaydet(u, {ad_filtresi(onerilen_ad), tum_dosyalar()}, std::string(onerilen_ad));
  if (!secilen) return hata(secilen.error());
  if (!*secilen) return json(nullptr);
  if (auto y = dosya_yaz::atomik_yaz(**secilen, *baytlar); !y) return hata(y.error());
  return kaydetme_sonucu(**secilen);
}

// Answers with the chosen path as a plain JSON string and writes nothing.
Sonuc<json> dosya_yolu_sor(kabuk::Uygulama& u, std::string_view onerilen_ad) {
  auto secilen = kaydet(u, {ad_filtresi(onerilen_ad)}, std::string(onerilen_ad));
  if (!secilen) return hata(secilen.error());
  if (!*secilen) return json(nullptr);
  return json(yol_metni(**secilen));
}

Sonuc<json> veri_dosyasi_ac(kabuk::Uygulama& u) {
  auto secilen = ac(u, {{dil::metin("dosya.veri-filtre"), {"csv", "txt", "xlsx"}}});
  if (!secilen) return hata(secilen.error());
  if (!*secilen) return json(nullptr);
  auto b = baytlari_oku(**secilen);
  if (!b) return hata(okunamadi(b.error()));
  // An xlsx file is binary and JSON strings must be UTF-8, so the bytes travel as base64, for csv
  // and txt too.
  return kayit(**secilen, "icerikB64", base64::kodla(*b));
}

Sonuc<json> baglanti_ice_aktar_dosyasi_ac(kabuk::Uygulama& u) {
  return metin_dosyasi_ac(u, {{dil::metin("dosya.baglanti-filtre"), {"xml", "json", "connections"}}},
                          [](const std::string& b) -> Sonuc<std::string> { return metin_coz(b).metin; });
}

Sonuc<json> rapor_ice_aktar_dosyasi_ac(kabuk::Uygulama& u) {
  return metin_dosyasi_ac(u, {{"JSON", {"json"}}}, [](std::string& b) -> Sonuc<std::string> {
    // Unlike the other text imports, no encoding is detected here: bytes that aren't valid UTF-8
    // are refused with the system's EILSEQ message.
    if (!utf8::gecerli(b)) return hata(sistem_hatasi(EILSEQ));
    return std::move(b);
  });
}

// ---- files waiting for the main window --------------------------------------------------------------------------

void kuyruga_ekle(kabuk::Uygulama& u, const std::vector<std::string>& yollar) {
  if (yollar.empty()) return;
  if (auto* d = u.bul<BekleyenDosyalar>()) {
    // The paths are added before the event goes out, so a page that reacts at once finds them. The
    // lock is released by then, and the event carries no paths.
    std::lock_guard l(d->kilit);
    d->yollar.insert(d->yollar.end(), yollar.begin(), yollar.end());
  }
  (void)u.yay_pencereye("main", "bekleyen-dosyalar", "null");
}

// Turns command line arguments into absolute, normalized paths. With taban "/home/a", the argument
// "../b.sql" becomes "/home/b.sql".
std::vector<std::string> komut_satiri_yollari(const std::vector<std::string>& argumanlar,
                                              const std::filesystem::path& taban) {
  std::vector<std::string> sonuc;
  // Starts at 1 because the first argument is the program's own name.
  for (std::size_t i = 1; i < argumanlar.size(); ++i) {
    const auto& a = argumanlar[i];
    if (a.empty() || a.front() == '-') continue;
    std::filesystem::path p(a);
    if (!p.is_absolute()) p = taban / p;
    std::error_code ec;
    const auto durum = std::filesystem::status(p, ec);
    // Directories and other special files are dropped. A missing path is kept on purpose, since
    // bekleyen_dosyalari_al has an error entry for it and the user learns of a mistyped name.
    if (durum.type() == std::filesystem::file_type::not_found || std::filesystem::is_regular_file(durum))
      sonuc.push_back(p.lexically_normal().string());
  }
  return sonuc;
}

// Answers one entry for each queued path, in queue order. A file that fails gets a "hata" member
// in place of its content and doesn't stop the rest.
json bekleyen_dosyalari_al(BekleyenDosyalar& d) {
  std::vector<std::string> yollar;
  {
    std::lock_guard l(d.kilit);
    // The swap empties the queue in one step, so each path is handed out once, and the slow file
    // reads below run without holding the lock.
    yollar.swap(d.yollar);
  }
  json r = json::array();
  for (const auto& y : yollar) {
    fs::path p(y);
    std::error_code ec;
    // Checked before the extension, so a missing file is reported as missing whatever its name.
    if (fs::status(p, ec).type() == fs::file_type::not_found) {
      r.push_back({{"yol", yol_metni(p)}, {"ad", ad_metni(p)}, {"hata", dil::metin("dosya.yok")}});
      continue;
    }
    if (!uzanti_destekli(p)) {
      r.push_back({{"yol", yol_metni(p)}, {"ad", ad_metni(p)}, {"hata", dil::metin("dosya.desteklenmiyor")}});
      continue;
    }
    auto k = sql_dosyasi_oku(p);
    if (k) r.push_back(std::move(*k));
    else r.push_back({{"yol", yol_metni(p)}, {"ad", ad_metni(p)}, {"hata", okunamadi(k.error())}});
  }
  return r;
}

// The quoted argument names are the keys the pages send. Those read with secimli may be absent and
// arrive as an empty optional.
void komutlari_kaydet(komut::Kayit& k) {
  using komut::Cagri;
  k.govde("dosya_ac", [](Cagri& c) { return dosya_ac(c.u); });
  k.govde("dosya_kaydet", [](Cagri& c) {
    return dosya_kaydet(c.u, c.al<std::string>("icerik"), c.secimli<std::string>("yol"),
                        c.secimli<std::string>("onerilenAd"));
  });
  k.govde("dosya_kaydet_ikili", [](Cagri& c) {
    return dosya_kaydet_ikili(c.u, c.al<std::string>("icerikB64"), c.al<std::string>("onerilenAd"));
  });
  k.govde("dosya_yolu_sor", [](Cagri& c) { return dosya_yolu_sor(c.u, c.al<std::string>("onerilenAd")); });
  k.govde("veri_dosyasi_ac", [](Cagri& c) { return veri_dosyasi_ac(c.u); });
  k.govde("baglanti_ice_aktar_dosyasi_ac", [](Cagri& c) { return baglanti_ice_aktar_dosyasi_ac(c.u); });
  k.govde("rapor_ice_aktar_dosyasi_ac", [](Cagri& c) { return rapor_ice_aktar_dosyasi_ac(c.u); });
  k.govde("bekleyen_dosyalari_al", [](Cagri& c) { return bekleyen_dosyalari_al(c.durum<BekleyenDosyalar>()); });
}

}  // namespace dosya
