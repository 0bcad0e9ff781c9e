/*
 * Carries out an exchange as a loop of single libcurl transfers, one per redirect hop. Each pass
 * parses the address again, decides which headers that origin may receive and runs the transfer
 * with three callbacks sharing one per-hop state. The header callback tells interim and redirect
 * answers from the final head, the body callback hands chunks on, and the progress callback
 * watches cancellation and time limits. A callback that aborts first records its reason in the
 * state, and the loop turns that reason into the result once the transfer returns.
 */
#include "ortak/http_istemci.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <mutex>

#include "ortak/ascii.h"

namespace http_istemci {

namespace {

using Saat = std::chrono::steady_clock;

// libcurl's global setup has to come before its other calls; the once flag keeps two threads from
// running it together.
void kuresel_hazirla() {
  static std::once_flag bayrak;
  std::call_once(bayrak, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct UrlParca {
  std::string sema, host, port;
};

std::optional<UrlParca> coz(std::string_view url) {
  kuresel_hazirla();
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(curl_url(), curl_url_cleanup);
  if (!u || curl_url_set(u.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK) return std::nullopt;
  auto parca = [&](CURLUPart p, unsigned bayrak) -> std::optional<std::string> {
    char* s = nullptr;
    // The text handed out by `curl_url_get` belongs to the caller, so it is copied and then
    // released with `curl_free`.
    if (curl_url_get(u.get(), p, &s, bayrak) != CURLUE_OK || !s) return std::nullopt;
    std::string r = s;
    curl_free(s);
    return r;
  };
  auto sema = parca(CURLUPART_SCHEME, 0);
  auto host = parca(CURLUPART_HOST, 0);
  auto port = parca(CURLUPART_PORT, CURLU_DEFAULT_PORT);
  if (!sema || !host || !port) return std::nullopt;
  return UrlParca{ascii::kucuk(*sema), ascii::kucuk(*host), *port};
}

// Expects the lower-case host from `coz`; libcurl returns an IPv6 host with its brackets, hence
// "[::1]".
bool yerel(const UrlParca& p) { return p.host == "127.0.0.1" || p.host == "localhost" || p.host == "[::1]"; }


struct CurlSil {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListeSil {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// One hop's state, shared with libcurl's callbacks.
struct Atlama {
  // The first five members are filled by position in `gonder`, so their order matters. The
  // pointers borrow its arguments, which outlive the transfer.
  const Istek* istek;
  const BasIsleyici* bas;
  const ParcaIsleyici* parca;
  CURL* c = nullptr;
  std::string url;
  Basliklar satirlar;
  bool yonlendirme = false;  // this hop's answer is a redirect: its body is dropped
  bool bas_geldi = false;
  bool bas_reddedildi = false;
  bool durduruldu = false;
  bool iptal = false;
  // Which time limit `ilerleme` saw exceeded; Yok while none was.
  enum class Sure { Yok, Bas, Okuma, Govde } sure = Sure::Yok;
  Saat::time_point basla = Saat::now();
  Saat::time_point bas_ani;
  Saat::time_point son_okuma;
  std::optional<Yanit> yanit;
};

std::string kirp(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return std::string(s);
}

// Receives one header line at a time, line ending included. Returning anything but `n` makes
// libcurl abort the transfer.
std::size_t baslik_geldi(char* p, std::size_t, std::size_t n, void* v) {
  auto* a = static_cast<Atlama*>(v);
  std::string_view satir(p, n);
  // A status line opens a new head, so lines collected from an interim answer before it are
  // dropped.
  if (satir.starts_with("HTTP/")) {
    a->satirlar.clear();
    return n;
  }
  if (satir != "\r\n" && satir != "\n") {
    if (auto iki = satir.find(':'); iki != std::string_view::npos)
      a->satirlar.emplace_back(kirp(satir.substr(0, iki)), kirp(satir.substr(iki + 1)));
    return n;
  }
  long kod = 0;
  curl_easy_getinfo(a->c, CURLINFO_RESPONSE_CODE, &kod);
  if (kod >= 100 && kod < 200) return n;  // an interim answer; the real head follows
  // A 3xx without a Location, such as a plain 304, has nowhere to go and is passed on as a final
  // answer.
  bool yer = std::any_of(a->satirlar.begin(), a->satirlar.end(),
                         [](const auto& b) { return ascii::esit_harfsiz(b.first, "Location") && !b.second.empty(); });
  if (kod >= 300 && kod < 400 && yer && a->istek->yonlendirmeyi_izle) {
    a->yonlendirme = true;
    return n;
  }
  a->bas_geldi = true;
  // Both body clocks start at the head, so a body that never sends its first byte still runs into
  // the read limit.
  a->bas_ani = a->son_okuma = Saat::now();
  a->yanit = Yanit{kod, std::move(a->satirlar), a->url};
  a->satirlar.clear();
  // Returning 0 makes libcurl report an error; the flag lets `gonder` recognise it as the caller's
  // choice and answer Tamam.
  if (*a->bas && !(*a->bas)(*a->yanit)) {
    a->bas_reddedildi = true;
    return 0;
  }
  return n;
}

std::size_t govde_geldi(char* p, std::size_t, std::size_t n, void* v) {
  auto* a = static_cast<Atlama*>(v);
  // A redirect's body is swallowed but counted as taken, so the transfer ends with CURLE_OK, which
  // `gonder` requires before following.
  if (a->yonlendirme || !a->bas_geldi) return n;
  a->son_okuma = Saat::now();
  if (a->istek->iptal && a->istek->iptal()) {
    a->iptal = true;
    return CURL_WRITEFUNC_ERROR;
  }
  if (*a->parca && !(*a->parca)(std::string_view(p, n))) {
    a->durduruldu = true;
    return CURL_WRITEFUNC_ERROR;
  }
  return n;
}

// libcurl calls this regularly even when no data moves, which is what lets a silent connection be
// timed. A non-zero return aborts the transfer.
int ilerleme(void* v, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* a = static_cast<Atlama*>(v);
  auto simdi = Saat::now();
  if (a->istek->iptal && a->istek->iptal()) {
    a->iptal = true;
    return 1;
  }
  if (!a->bas_geldi) {
    // On a redirect hop `bas_geldi` stays false, so the flag is tested as well: its head has come,
    // and the head limit no longer applies.
    if (!a->yonlendirme && simdi - a->basla > a->istek->bas_suresi) {
      a->sure = Atlama::Sure::Bas;
      return 1;
    }
    return 0;
  }
  if (simdi - a->son_okuma > a->istek->okuma_suresi) {
    a->sure = Atlama::Sure::Okuma;
    return 1;
  }
  if (a->istek->govde_suresi && simdi - a->bas_ani > *a->istek->govde_suresi) {
    a->sure = Atlama::Sure::Govde;
    return 1;
  }
  return 0;
}

// Rounds up for the messages: 1500 ms reads as 2 and 200 ms as 1, not 0.
long long sn(std::chrono::milliseconds m) { return (m.count() + 999) / 1000; }

}  // namespace

std::optional<std::string> Yanit::baslik(std::string_view ad) const {
  for (const auto& [a, d] : basliklar)
    if (ascii::esit_harfsiz(a, ad)) return d;
  return std::nullopt;
}

// The whole value must be digits that fit 64 bits: "12x", "-1" and "12, 12" all give nothing.
std::optional<std::uint64_t> Yanit::icerik_uzunlugu() const {
  auto d = baslik("Content-Length");
  if (!d || d->empty()) return std::nullopt;
  std::uint64_t n = 0;
  auto [p, ec] = std::from_chars(d->data(), d->data() + d->size(), n);
  if (ec != std::errc{} || p != d->data() + d->size()) return std::nullopt;
  return n;
}

std::string koken(std::string_view url) {
  auto p = coz(url);
  if (!p || (p->sema != "http" && p->sema != "https")) return {};
  return p->sema + "://" + p->host + ":" + p->port;
}

bool yerel_host_mu(std::string_view url) {
  auto p = coz(url);
  return p && yerel(*p);
}

Aktarim gonder(const Istek& istek, const BasIsleyici& bas, const ParcaIsleyici& parca) {
  kuresel_hazirla();
  std::unique_ptr<CURL, CurlSil> c(curl_easy_init());
  if (!c) return {Son::IstekHatasi, std::nullopt, "curl_easy_init başarısız"};
  std::string url = istek.url;
  bool post = istek.yontem == "POST";
  static const std::string BOS;
  const std::string& g = istek.govde ? *istek.govde : BOS;  // libcurl reads it during the transfer
  auto basla = Saat::now();
  const std::string ilk_koken = koken(istek.url);
  for (int atlama = 0;; ++atlama) {
    // Repeated for each hop, since a redirect target has to pass the same scheme checks as the
    // first address.
    auto p = coz(url);
    if (!p || (p->sema != "http" && p->sema != "https"))
      return {Son::IstekHatasi, std::nullopt, fmt::format("geçersiz adres: {}", url)};
    if (istek.yalniz_https && p->sema == "http" && !yerel(*p))
      return {Son::IstekHatasi, std::nullopt, fmt::format("https olmayan adres reddedildi: {}", url)};
    bool gizli = !istek.gizli_basliklar.empty() && !istek.gizli_koken.empty() &&
                 (p->sema == "https" || yerel(*p)) && koken(url) == istek.gizli_koken;

    std::unique_ptr<curl_slist, ListeSil> liste;
    auto ekle = [&](const std::string& ad, const std::string& deger) -> bool {
      // A name or value that would split the header line is refused rather than sent.
      if (ad.empty() || ad.find_first_of(":\r\n \t") != std::string::npos ||
          deger.find_first_of("\r\n") != std::string::npos)
        return false;
      // libcurl takes "Ad;" as a header with an empty value, while "Ad:" would remove the header
      // instead.
      std::string satir = deger.empty() ? ad + ";" : ad + ": " + deger;
      // On failure the old list is still owned by `liste`. On success the result contains the old
      // nodes, so ownership is released first; a plain reset would free them.
      curl_slist* yeni = curl_slist_append(liste.get(), satir.c_str());
      if (!yeni) return false;
      liste.release();
      liste.reset(yeni);
      return true;
    };
    // Ordinary headers also stay with the origin of the first address; a hop elsewhere goes
    // without them, and a later hop back gets them again.
    if (koken(url) == ilk_koken)
      for (const auto& [a, d] : istek.basliklar)
        if (!ekle(a, d)) return {Son::IstekHatasi, std::nullopt, fmt::format("geçersiz başlık: {}", a)};
    if (gizli)
      for (const auto& [a, d] : istek.gizli_basliklar)
        if (!ekle(a, d)) return {Son::IstekHatasi, std::nullopt, fmt::format("geçersiz başlık: {}", a)};
    if (post) {  // no 100-continue round trip
      curl_slist* yeni = curl_slist_append(liste.get(), "Expect:");
      if (yeni) {
        liste.release();
        liste.reset(yeni);
      }
    }

    Atlama a{&istek, &bas, &parca, c.get(), url};
    a.basla = Saat::now();
    char hata_tamponu[CURL_ERROR_SIZE] = "";
    // Clears the previous hop's options, such as POST, but keeps open connections for reuse. Every
    // option therefore has to be set again below.
    curl_easy_reset(c.get());
    CURL* h = c.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects must come back to this loop; followed inside libcurl they would skip the origin
    // and https checks.
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // Loopback addresses are reached directly even when the environment names a proxy.
    curl_easy_setopt(h, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    // Connecting is part of waiting for the head, so the shorter limit applies: 30000 and 5000
    // give 5000.
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::min(istek.baglanti_suresi, istek.bas_suresi).count()));
    // The total runs from the first hop, so each hop gets what is left. With 10000 allowed and
    // 10200 used, -200 is raised to 1, because 0 would mean no limit to libcurl.
    if (istek.toplam_sure) {
      auto kalan = *istek.toplam_sure - std::chrono::duration_cast<std::chrono::milliseconds>(Saat::now() - basla);
      curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, std::max<long>(1, static_cast<long>(kalan.count())));
    }
    curl_easy_setopt(h, CURLOPT_BUFFERSIZE, static_cast<long>(istek.tampon));
    curl_easy_setopt(h, CURLOPT_USERAGENT, istek.kullanici_araci.c_str());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, hata_tamponu);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, liste.get());
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, baslik_geldi);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &a);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, govde_geldi);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &a);
    // Without this libcurl does not call the progress callback, and neither the limits nor `iptal`
    // would be checked there.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, ilerleme);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &a);
    if (post) {
      curl_easy_setopt(h, CURLOPT_POST, 1L);
      // The explicit size lets the body contain zero bytes; the pointer set next is not copied, so
      // `g` has to live through the transfer.
      curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(g.size()));
      curl_easy_setopt(h, CURLOPT_POSTFIELDS, g.data());
    }
    CURLcode r = curl_easy_perform(h);
    auto metin = [&] { return std::string(*hata_tamponu ? hata_tamponu : curl_easy_strerror(r)); };

    // An abort from a callback also leaves an error in `r`, so the recorded reasons are looked at
    // before it.
    if (a.bas_reddedildi) return {Son::Tamam, std::move(a.yanit), {}};
    if (a.durduruldu) return {Son::Durduruldu, std::move(a.yanit), "aktarım durduruldu"};
    if (a.iptal) return {Son::Durduruldu, std::move(a.yanit), "aktarım iptal edildi"};
    switch (a.sure) {
      case Atlama::Sure::Bas:
        return {Son::IstekHatasi, std::nullopt,
                fmt::format("zaman aşımı: {} sn içinde yanıt gelmedi", sn(istek.bas_suresi))};
      case Atlama::Sure::Okuma:
        return {Son::AkisHatasi, std::move(a.yanit),
                fmt::format("okuma zaman aşımı: {} sn veri gelmedi", sn(istek.okuma_suresi))};
      case Atlama::Sure::Govde:
        return {Son::AkisHatasi, std::move(a.yanit),
                fmt::format("zaman aşımı: gövde {} sn içinde gelmedi", sn(*istek.govde_suresi))};
      case Atlama::Sure::Yok:
        break;
    }
    if (r == CURLE_OK && a.yonlendirme) {
      // `atlama` counts from 0: with a limit of 10, ten redirects are followed and the eleventh
      // fails; a limit of 0 refuses the first.
      if (atlama >= istek.azami_yonlendirme)
        return {Son::IstekHatasi, std::nullopt, fmt::format("çok fazla yönlendirme (en çok {})", istek.azami_yonlendirme)};
      char* yer = nullptr;
      // libcurl resolves a relative Location against the current address. The text belongs to the
      // handle, so it is copied into `url` before the next reset.
      curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &yer);
      long kod = 0;
      curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &kod);
      if (!yer || !*yer) return {Son::IstekHatasi, std::nullopt, fmt::format("yönlendirme adresi çözülemedi: {}", url)};
      url = yer;
      if (post && kod != 307 && kod != 308) post = false;  // 301, 302 and 303 continue as GET without the body
      continue;
    }
    if (r == CURLE_OK) {
      if (!a.bas_geldi) return {Son::IstekHatasi, std::nullopt, "yanıt başlığı gelmedi"};
      return {Son::Tamam, std::move(a.yanit), {}};
    }
    // The head divides the failures: before it the request failed and there is no answer to
    // return, after it the answer goes back with the error.
    if (!a.bas_geldi) return {Son::IstekHatasi, std::nullopt, metin()};
    if (r == CURLE_PARTIAL_FILE) return {Son::Eksik, std::move(a.yanit), metin()};
    return {Son::AkisHatasi, std::move(a.yanit), metin()};
  }
}

TamYanit al(const Istek& istek, std::size_t sinir) {
  TamYanit t;
  t.aktarim = gonder(istek, {}, [&](std::string_view p) {
    // A chunk that would pass the limit is dropped whole: with a limit of 100 and 60 bytes held, a
    // chunk of 50 leaves `govde` at 60. Exactly 100 bytes still fit.
    if (t.govde.size() + p.size() > sinir) {
      t.tasti = true;
      return false;
    }
    t.govde.append(p);
    return true;
  });
  return t;
}

}  // namespace http_istemci
