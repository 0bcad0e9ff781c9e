#pragma once
// The one HTTP client of the program, over libcurl: GET and POST with extra headers, redirects followed by hand
// (so a secret header never leaves its origin), a time-out for the response head and one between two reads of the
// body, and a body streamed to the caller chunk by chunk. Only http and https are spoken.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace http_istemci {

using Basliklar = std::vector<std::pair<std::string, std::string>>;

struct Istek {
  std::string yontem = "GET";  // "GET" or "POST"
  std::string url;
  Basliklar basliklar;               // sent on every hop, in order
  std::optional<std::string> govde;  // the body of a POST
  // Headers that carry a secret (an access token): sent only on hops whose origin equals `gizli_koken` and that go
  // over https or to the loopback host; a redirect anywhere else drops them.
  Basliklar gizli_basliklar;
  std::string gizli_koken;  // as `koken` gives it
  int azami_yonlendirme = 10;
  // false: a redirect is not followed but answered as it came, its Location among the headers.
  bool yonlendirme_izle = true;
  std::chrono::milliseconds baglanti_suresi{30000};  // connecting
  std::chrono::milliseconds bas_suresi{30000};       // from sending to the response head
  std::chrono::milliseconds okuma_suresi{30000};     // between two reads of the body
  std::optional<std::chrono::milliseconds> govde_suresi;  // the whole body, counted from the head
  std::optional<std::chrono::milliseconds> toplam_sure;   // the whole exchange
  // Only https, except plain http to 127.0.0.1, ::1 or localhost (the tests' servers); checked on every hop.
  bool yalniz_https = false;
  std::string kullanici_araci = "Tallowbracken";
  std::size_t tampon = 65536;  // receive buffer: the largest chunk handed to the caller
  std::function<bool()> iptal;  // polled during the exchange; true ends it
};

struct Yanit {
  long durum = 0;
  Basliklar basliklar;  // of the final response
  std::string url;      // the address that answered
  // The first header of that name, any letter case.
  std::optional<std::string> baslik(std::string_view ad) const;
  std::optional<std::uint64_t> icerik_uzunlugu() const;
};

enum class Son {
  Tamam,       // the head arrived and the body was read to its end (or the caller declined it)
  IstekHatasi, // nothing or no head came back: address, connection, TLS, time-out before the head, bad header
  AkisHatasi,  // the body broke off or a read timed out
  Eksik,       // the connection closed before the announced length
  Durduruldu,  // the caller's chunk handler or `iptal` ended it
};

struct Aktarim {
  Son son = Son::Tamam;
  std::optional<Yanit> yanit;  // present once the final head arrived
  std::string hata;            // the client's description, empty for Tamam
  bool tamam() const { return son == Son::Tamam; }
};

// Called once with the final head; false: the body is not read and the exchange ends as Tamam.
using BasIsleyici = std::function<bool(const Yanit&)>;
// Each chunk of the body; false ends the exchange as Durduruldu.
using ParcaIsleyici = std::function<bool(std::string_view)>;

Aktarim gonder(const Istek& istek, const BasIsleyici& bas, const ParcaIsleyici& parca);

// The whole body in memory, at most `sinir` bytes (more ends the exchange as Durduruldu with `tasti` set).
struct TamYanit {
  Aktarim aktarim;
  std::string govde;
  bool tasti = false;
};
TamYanit al(const Istek& istek, std::size_t sinir);

// "scheme://host:port" in lower case with the default port filled in; empty for an address that does not parse
// or is neither http nor https.
std::string koken(std::string_view url);
bool yerel_host_mu(std::string_view url);

}  // namespace http_istemci
