/*
 * Fetches the vendor's catalog, downloads a package on a background thread and opens it only after
 * its SHA-256 matches the catalog's. No entry is kept between commands: work on an id starts with
 * a fresh read of the catalog, so the address, file name and digest are those the server gives at
 * that moment. The download command returns once its thread has started; progress and the outcome
 * then travel as events under a name built from the id. Installing does not rely on the download's
 * verdict but hashes the file again, through the same classification the download used.
 */
#include "eklentiler/magaza.h"

#include <fmt/format.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

#include "eklentiler/eklentiler.h"
#include "eklentiler/indirme.h"
#include "kabuk/kabuk.h"
#include "ortak/ascii.h"
#include "ortak/dil.h"
#include "ortak/dosya_oku.h"
#include "ortak/json_oku.h"
#include "ortak/veri_dizini.h"

namespace magaza {

namespace fs = std::filesystem;
using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

namespace {

constexpr std::size_t KATALOG_SINIRI = 64u << 20;

Sonuc<KatalogGirdisi> girdi_oku(const json& d) {
  KatalogGirdisi g;
  json_oku::Alan alanlar[] = {
      json_oku::alan("id", g.id, true),
      json_oku::alan("ad", g.ad, true),
      json_oku::alan("surum", g.surum, true),
      json_oku::alan("aciklama", g.aciklama),
      json_oku::alan("indirme_url", g.indirme_url, true),
      json_oku::alan("dosya_adi", g.dosya_adi, true),
      {"boyut_mb", false,
       [&g](const json& v) -> Sonuc<void> {
         // An explicit null leaves the entry without a size, and paket_siniri then falls back to
         // its fixed limit.
         if (v.is_null()) {
           g.boyut_mb.reset();
           return {};
         }
         // Whole numbers pass as well as fractions; a string such as "12" is a type error, which
         // fails the entry and with it the whole catalog.
         if (!v.is_number()) return hata(json_oku::tur_hatasi(v, "f64"));
         g.boyut_mb = v.get<double>();
         return {};
       }},
      json_oku::alan("platform", g.platform),
      json_oku::alan("sha256", g.sha256),
      json_oku::alan("aciklama_tr", g.aciklama_tr),
      json_oku::alan("yayinci", g.yayinci),
  };
  if (auto r = json_oku::kayit(d, "struct KatalogGirdisi", alanlar); !r) return hata(r.error());
  return g;
}

ojson secimli(const std::optional<std::string>& s) { return s ? ojson(*s) : ojson(nullptr); }

std::string kucuk_kirpik(std::string_view s) { return ascii::kucuk(ascii::kirp(s)); }

std::string tutmuyor_metni(const Dogrulama& d) {
  std::string m = dil::metin("magaza.ozet-tutmuyor");
  auto degistir = [&](std::string_view yer, const std::string& deger) {
    for (std::size_t i; (i = m.find(yer)) != std::string::npos;) m.replace(i, yer.size(), deger);
  };
  degistir("{0}", d.beklenen);
  degistir("{1}", d.gelen);
  return m;
}

// A package stops at the size its catalogue entry gives, with a margin for a rounded figure (5 % and 1 MiB); an
// entry without a size is held to PAKET_SINIRI.
constexpr std::uint64_t PAKET_SINIRI = 4ull << 30;
// For 100 MB: 104857600 bytes, times 1.05 is 110100480, plus 1 MiB gives 111149056. A size of 0
// still allows 1 MiB.
std::uint64_t paket_siniri(const KatalogGirdisi& g) {
  // Written as !(x >= 0) so that NaN is caught along with negative sizes. The upper bound keeps
  // the conversion to an integer below well within 64 bits.
  if (!g.boyut_mb || !(*g.boyut_mb >= 0) || *g.boyut_mb > 1e6) return PAKET_SINIRI;
  double bayt = *g.boyut_mb * 1048576.0;
  return static_cast<std::uint64_t>(bayt * 1.05) + (1u << 20);
}

struct PaketYolu {
  KatalogGirdisi girdi;
  fs::path yol;
};

// Finds where a package's file belongs without checking that it exists. The file name comes from
// the server, so guvenli_alt_yol has to accept it under the download folder first; indirme_isi
// builds its path the same way, which is why a later install finds the downloaded file.
Sonuc<PaketYolu> paket_yolu(kabuk::Uygulama& u, std::string_view id) {
  auto g = katalog_girdisi(u, id);
  if (!g) return hata(g.error());
  auto k = indirilenler_dizini(u);
  if (!k) return hata(k.error());
  auto y = eklentiler::guvenli_alt_yol(*k, g->dosya_adi);
  if (!y) return hata(y.error());
  return PaketYolu{std::move(*g), std::move(*y)};
}

// Body of the download thread. Nobody waits for a return value, so each return is preceded by one
// closing event: verified, unverifiable (the catalog has no digest) or error. The progress events
// go out under the same name.
void indirme_isi(kabuk::Uygulama& u, const std::string& olay, const std::string& id, const fs::path& klasor) {
  auto hata_gonder = [&](const std::string& metin) {
    ojson j;
    j["ev"] = "indirme-hata";
    j["error"] = eklentiler::arayuz_metni(metin);
    (void)u.yay(olay, j.dump(-1, ' ', false, ojson::error_handler_t::replace));
  };
  auto g = katalog_girdisi(u, id);
  if (!g) return hata_gonder(g.error());
  auto yol = eklentiler::guvenli_alt_yol(klasor, g->dosya_adi);
  if (!yol) return hata_gonder(yol.error());
  auto istek = magaza_istegi(u, g->indirme_url);
  if (!istek) return hata_gonder(istek.error());
  istek->iptal = indirme::uygulama_bitiyor(u);
  istek->yalniz_https = true;
  // No digest is handed over, so the finished file reaches its target name before it is checked.
  // The check is made below instead, because the events and the mismatch text need the computed
  // digest.
  auto r = indirme::devam_ettir_indir(std::move(*istek), *yol, indirme::ilerleme_bildirici(u, olay),
                                      indirme::Sinirlar{paket_siniri(*g), std::nullopt});
  if (!r) return hata_gonder(r.error());
  // A true result means the download stopped at a pause marker. The file is then incomplete and
  // must not go on to the digest check.
  if (*r) return hata_gonder("beklenmeyen durum: mağaza indirmesi duraklatıldı (desteklenmiyor)");
  std::string dosya = dosya_oku::yol_metni(*yol);
  auto d = ozet_sinifla(*yol, g->sha256);
  if (!d) return hata_gonder(d.error());
  ojson j;
  switch (d->tur) {
    case Dogrulama::Tur::Dogrulandi:
      j["ev"] = "indirme-dogrulandi";
      j["dosya"] = dosya;
      j["sha256"] = d->gelen;
      j["imza"] = imza_bilgisi(*yol);
      break;
    case Dogrulama::Tur::OzetYok:
      j["ev"] = "indirme-dogrulanamadi";
      j["dosya"] = dosya;
      j["sha256"] = d->gelen;
      break;
    case Dogrulama::Tur::Tutmuyor: {
      std::error_code ec;
      // The file already stands under its final name, so a mismatch has to remove it here; a
      // failed removal is ignored and the mismatch is still reported.
      fs::remove(*yol, ec);
      return hata_gonder(tutmuyor_metni(*d));
    }
  }
  (void)u.yay(olay, j.dump(-1, ' ', false, ojson::error_handler_t::replace));
}

}  // namespace

// ordered_json keeps the keys in the order they are assigned, so moving a line changes the output.
// Invalid UTF-8 is replaced, since the default handler would throw from dump.
std::string girdi_json(const KatalogGirdisi& g) {
  ojson j;
  j["id"] = g.id;
  j["ad"] = g.ad;
  j["surum"] = g.surum;
  j["aciklama"] = g.aciklama;
  j["indirme_url"] = g.indirme_url;
  j["dosya_adi"] = g.dosya_adi;
  j["boyut_mb"] = g.boyut_mb ? ojson(*g.boyut_mb) : ojson(nullptr);
  j["platform"] = g.platform;
  j["sha256"] = secimli(g.sha256);
  j["aciklama_tr"] = secimli(g.aciklama_tr);
  j["yayinci"] = secimli(g.yayinci);
  return j.dump(-1, ' ', false, ojson::error_handler_t::replace);
}

Sonuc<std::vector<KatalogGirdisi>> katalog_coz(std::string_view metin) {
  auto j = json_oku::ayristir(metin, json_oku::Yinelenen::Reddet);
  if (!j) return hata(j.error());
  return json_oku::liste<KatalogGirdisi>(*j, girdi_oku);
}

Sonuc<http_istemci::Istek> magaza_istegi(kabuk::Uygulama& u, std::string url) {
  auto a = satici::ayar(u);
  if (!a) return hata(a.error());
  return satici::istek(*a, std::move(url));
}

// Sets its own time limits over whatever the request carried. The status is noted as soon as the
// head arrives, and a status outside 200-299 refuses the body, so an error page is never parsed as
// a catalog.
Sonuc<std::vector<KatalogGirdisi>> katalog_getir_ic(http_istemci::Istek istek) {
  using namespace std::chrono_literals;
  istek.baglanti_suresi = istek.bas_suresi = 10s;
  istek.okuma_suresi = 10s;
  istek.govde_suresi = 10s;
  std::optional<long> durum;
  std::string govde;
  bool tasti = false;
  auto a = http_istemci::gonder(
      istek,
      [&](const http_istemci::Yanit& y) {
        durum = y.durum;
        return y.durum >= 200 && y.durum <= 299;
      },
      [&](std::string_view p) {
        // Tested before appending, so the buffer cannot pass 64 MiB (67108864 bytes): with
        // 67108860 held, a piece of 4 bytes fits and one of 5 ends the transfer.
        if (govde.size() + p.size() > KATALOG_SINIRI) {
          tasti = true;
          return false;
        }
        govde.append(p);
        return true;
      });
  // The order of these tests picks the message. No status means no answer came; the status and
  // size tests precede the transfer's own result because those two stops are made by the callbacks
  // above and deserve their own text.
  if (!durum) return hata("mağaza kataloğu alınamadı: " + a.hata);
  if (*durum < 200 || *durum > 299) return hata(fmt::format("mağaza kataloğu isteği başarısız: HTTP {}", *durum));
  if (tasti) return hata("mağaza kataloğu geçersiz: katalog çok büyük");
  if (a.son != http_istemci::Son::Tamam) return hata("mağaza kataloğu geçersiz: " + a.hata);
  auto k = katalog_coz(govde);
  if (!k) return hata("mağaza kataloğu geçersiz: " + k.error());
  return k;
}

// Costs one request per call. When an id occurs twice the first entry wins.
Sonuc<KatalogGirdisi> katalog_girdisi(kabuk::Uygulama& u, std::string_view id) {
  auto a = satici::ayar(u);
  if (!a) return hata(a.error());
  auto k = katalog_getir_ic(satici::istek(*a, a->taban_adres + std::string(KATALOG_YOLU)));
  if (!k) return hata(k.error());
  for (auto& g : *k)
    if (g.id == id) return std::move(g);
  return hata(fmt::format("katalogda yok: {}", id));
}

Sonuc<fs::path> indirilenler_dizini(kabuk::Uygulama& u) {
  auto d = veri_dizini::veri_dizini(u);
  if (!d) return hata(d.error());
  fs::path k = *d / INDIRME_KLASORU;
  std::error_code ec;
  fs::create_directories(k, ec);
  if (ec) return hata(dosya_oku::sistem_hatasi(ec.value()));
  return k;
}

Sonuc<Dogrulama> ozet_sinifla(const fs::path& yol, const std::optional<std::string>& beklenen) {
  // Only a regular file, opened without blocking: a FIFO or a device left under the package's name holds nothing.
  int fd = ::open(yol.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return hata(fmt::format("{}: {}", dosya_oku::yol_metni(yol), dosya_oku::sistem_hatasi(errno)));
  struct Kapat {
    int fd;
    ~Kapat() { ::close(fd); }
  } kapat{fd};
  struct stat st{};
  // Asked of the open descriptor, not the path, so the type check and the hash below concern the
  // same file even if the name is replaced in between.
  if (::fstat(fd, &st) != 0) return hata(dosya_oku::sistem_hatasi(errno));
  if (!S_ISREG(st.st_mode)) return hata(dil::tp("dosya.duzenli-degil", {dosya_oku::yol_metni(yol)}));
  auto ozet = indirme::sha256_hex(fd);
  if (!ozet) return hata(ozet.error());
  const std::string& hex = *ozet;
  if (!beklenen) return Dogrulama{Dogrulama::Tur::OzetYok, hex, {}};
  // The computed digest is lower-case, so the catalog's is trimmed and lower-cased before
  // comparing: " AB12... " equals "ab12...". One made only of blanks counts as absent, not as a
  // mismatch.
  std::string b = kucuk_kirpik(*beklenen);
  if (b.empty()) return Dogrulama{Dogrulama::Tur::OzetYok, hex, {}};
  if (b == hex) return Dogrulama{Dogrulama::Tur::Dogrulandi, hex, {}};
  return Dogrulama{Dogrulama::Tur::Tutmuyor, hex, b};
}

// This platform has no signature assessment of package files; the digest check stands alone.
std::string imza_bilgisi(const fs::path&) { return dil::metin("magaza.imza-yok"); }

// Calls `baslat` for a matching digest alone. A missing digest is refused but the file stays; a
// differing one deletes it.
Sonuc<void> dogrulayip_kur(const fs::path& yol, const std::optional<std::string>& beklenen, const Baslatici& baslat) {
  auto d = ozet_sinifla(yol, beklenen);
  if (!d) return hata(d.error());
  switch (d->tur) {
    case Dogrulama::Tur::Dogrulandi: return baslat(yol);
    case Dogrulama::Tur::OzetYok: return hata(dil::metin("magaza.ozet-yok"));
    case Dogrulama::Tur::Tutmuyor: {
      std::error_code ec;
      fs::remove(yol, ec);
      return hata(tutmuyor_metni(*d));
    }
  }
  return hata("beklenmeyen doğrulama sonucu");
}

Sonuc<void> kur_baslat(kabuk::Uygulama& u, const fs::path& yol) {
  if (auto r = u.yol_ac(yol.string()); !r) return hata("installer başlatılamadı: " + r.error());
  return {};
}

Sonuc<std::string> magaza_katalog_getir(kabuk::Uygulama& u) {
  auto a = satici::ayar(u);
  if (!a) return hata(a.error());
  auto k = katalog_getir_ic(satici::istek(*a, a->taban_adres + std::string(KATALOG_YOLU)));
  if (!k) return hata(k.error());
  std::string s = "[";
  for (std::size_t i = 0; i < k->size(); ++i) {
    if (i) s += ",";
    s += girdi_json((*k)[i]);
  }
  return s + "]";
}

// Success means only that the thread started. The folder is prepared here so that its failure
// reaches the caller directly instead of as an event.
Sonuc<void> magaza_indir(kabuk::Uygulama& u, std::string_view id) {
  auto k = indirilenler_dizini(u);
  if (!k) return hata(k.error());
  std::string olay = fmt::format("magaza://{}/ilerleme", id);
  bool basladi = false;
  try {
    // The id is copied into the closure, since the caller's view may be gone before the thread
    // reads it. A thread the system can't create throws; false means the application is closing.
    basladi = u.iplik_baslat([&u, olay, id = std::string(id), k = *k] { indirme_isi(u, olay, id, k); });
  } catch (const std::system_error& e) {
    return hata(fmt::format("indirme başlatılamadı: {}", e.what()));
  }
  if (!basladi) return hata("indirme başlatılamadı: uygulama kapanıyor");
  return {};
}

Sonuc<void> magaza_kur(kabuk::Uygulama& u, std::string_view id) {
  auto p = paket_yolu(u, id);
  if (!p) return hata(p.error());
  return dogrulayip_kur(p->yol, p->girdi.sha256, [&u](const fs::path& y) { return kur_baslat(u, y); });
}

Sonuc<void> magaza_klasorde_goster(kabuk::Uygulama& u, std::string_view id) {
  auto p = paket_yolu(u, id);
  if (!p) return hata(p.error());
  return u.klasorde_goster(p->yol.string());
}

}  // namespace magaza
