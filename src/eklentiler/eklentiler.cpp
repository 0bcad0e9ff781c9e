#include "eklentiler/eklentiler.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <tuple>
#include <nlohmann/json.hpp>

#include "eklentiler/indirme.h"
#include "eklentiler/kum_havuzu.h"
#include "eklentiler/magaza.h"
#include "kabuk/kabuk.h"
#include "komut/komut_yonlendirici.h"
#include "oracle/baglantilar.h"
#include "oracle/oturumlar.h"
#include "ortak/dil.h"
#include "ortak/dosya_oku.h"
#include "ortak/http_istemci.h"
#include "ortak/json_oku.h"
#include "ortak/ozet.h"
#include "ortak/utf8.h"
#include "ortak/veri_deposu.h"
#include "ortak/veri_dizini.h"

extern char** environ;

namespace eklentiler {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

std::mutex SAGLIK_KILIDI;
SaglikAyari SAGLIK;
std::atomic<std::int64_t> YAZMA_SURESI{10000};

// The output relay's bounds: a line as long as the sidecar's, nesting as deep as the page's decoder takes, and
// what may go to the page per second.
constexpr std::size_t CIKTI_SATIRI = 64 * 1024;
// A manifest is a few hundred bytes; anything near this is not one.
constexpr std::size_t MANIFEST_SINIRI = 1u << 20;
constexpr int CIKTI_DERINLIGI = 512;
constexpr std::size_t CIKTI_SANIYE_BAYT = 4u << 20;
constexpr std::size_t CIKTI_SANIYE_OLAY = 2000;

std::string os_hatasi(int e) { return dosya_oku::sistem_hatasi(e); }

// ---- manifest reading

json_oku::Alan metin_alani(std::string_view ad, std::string& hedef, bool zorunlu) {
  return json_oku::alan(ad, hedef, zorunlu);
}

json_oku::Alan secimli_basliklar(std::string_view ad, std::optional<MetinCiftleri>& hedef) {
  return {ad, false, [&hedef](const json& d) -> Sonuc<void> {
            if (d.is_null()) {
              hedef.reset();
              return {};
            }
            if (!d.is_object()) return hata(json_oku::tur_hatasi(d, "a map"));
            MetinCiftleri c;
            for (const auto& [a, v] : d.items()) {
              auto m = json_oku::metin(v);
              if (!m) return hata(m.error());
              c.emplace_back(a, std::move(*m));
            }
            hedef = std::move(c);
            return {};
          }};
}

bool duz_ad_mi(std::string_view ad) {
  return !ad.empty() && ad != "." && ad.find("..") == std::string_view::npos &&
         ad.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

bool ozet_mi(std::string_view s) {
  return s.size() == 64 && std::all_of(s.begin(), s.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
         });
}

Sonuc<LlmSunucuTanimi> llm_oku(const json& d) {
  LlmSunucuTanimi t;
  std::uint64_t port = 0;
  json_oku::Alan alanlar[] = {
      metin_alani("binary", t.binary, true),
      json_oku::alan("args", t.args),
      {"port", true,
       [&port](const json& v) -> Sonuc<void> {
         auto n = json_oku::u64(v);
         if (!n) return hata(n.error());
         if (*n > 65535) return hata(fmt::format("invalid value: integer `{}`, expected u16", *n));
         port = *n;
         return {};
       }},
      metin_alani("model_dosyasi", t.model_dosyasi, true),
      json_oku::alan("model_url", t.model_url),
      secimli_basliklar("model_url_basliklar", t.model_url_basliklar),
      json_oku::alan("model_sha256", t.model_sha256),
  };
  if (auto r = json_oku::kayit(d, "struct LlmSunucuTanimi", alanlar); !r) return hata(r.error());
  // The model file is a plain name inside the plugin folder.
  if (!duz_ad_mi(t.model_dosyasi)) return hata(fmt::format("invalid value: `model_dosyasi` {}", json(t.model_dosyasi).dump()));
  if (t.model_sha256 && !ozet_mi(*t.model_sha256))
    return hata(fmt::format("invalid value: `model_sha256` {}, expected 64 hexadecimal digits", json(*t.model_sha256).dump()));
  t.port = static_cast<std::uint16_t>(port);
  return t;
}

Sonuc<EklentiManifest> manifest_coz(const json& d) {
  EklentiManifest m;
  m.protokol = varsayilan_protokol();
  json_oku::Alan alanlar[] = {
      metin_alani("id", m.id, true),
      metin_alani("ad", m.ad, true),
      metin_alani("surum", m.surum, true),
      metin_alani("giris_noktasi", m.giris_noktasi, true),
      metin_alani("protokol", m.protokol, false),
      json_oku::alan("izinler", m.izinler),
      json_oku::alan("args", m.args),
      {"sekme", false, [&m](const json& v) -> Sonuc<void> {
         m.sekme_json = v.dump();
         return {};
       }},
      {"llm_sunucu", false, [&m](const json& v) -> Sonuc<void> {
         if (v.is_null()) {
           m.llm_sunucu.reset();
           return {};
         }
         auto t = llm_oku(v);
         if (!t) return hata(t.error());
         m.llm_sunucu = std::move(*t);
         return {};
       }},
      json_oku::alan("geribildirim_url", m.geribildirim_url),
      secimli_basliklar("geribildirim_basliklar", m.geribildirim_basliklar),
  };
  if (auto r = json_oku::kayit(d, "struct EklentiManifest", alanlar); !r) return hata(r.error());
  return m;
}

// Line and column (both from 1) of the value's last character: where a reader that reached the end of the record
// stands when it finds a member missing.
std::string konum(std::string_view metin) {
  std::size_t son = metin.find_last_not_of(" \t\r\n");
  if (son == std::string_view::npos) son = 0;
  std::size_t satir = 1, sutun = 1;
  for (std::size_t i = 0; i < son && i < metin.size(); ++i) {
    if (metin[i] == '\n') {
      ++satir;
      sutun = 1;
    } else {
      ++sutun;
    }
  }
  return fmt::format(" at line {} column {}", satir, sutun);
}

// ---- approvals

Sonuc<json> onaylar_oku(const fs::path& yol) {
  std::error_code ec;
  if (!fs::exists(yol, ec)) return json::object();
  auto metin = dosya_oku::baytlari_oku(yol, 4u << 20);
  if (!metin) return hata(metin.error());
  auto j = json_oku::ayristir(*metin);
  if (!j) return hata(fmt::format("{}: {}", dosya_oku::yol_metni(yol), j.error()));
  if (!j->is_object()) return json::object();
  return std::move(*j);
}

// The approvals, their bindings and the full-rights approvals: one store, so a change of one sees the others as
// it left them.
veri_deposu::Depo ONAY_DEPOSU;
using OnayAdimi = veri_deposu::Depo::Adim;

using OnayHaritasi = std::map<std::string, std::optional<std::string>>;

bool onay_zamani_mi(std::string_view z) {
  static constexpr std::string_view DESEN = "0000-00-00T00:00:00Z";
  if (z.size() != DESEN.size()) return false;
  for (std::size_t i = 0; i < z.size(); ++i)
    if (DESEN[i] == '0' ? (z[i] < '0' || z[i] > '9') : z[i] != DESEN[i]) return false;
  return true;
}

// One plugin's approvals, connection → time; the older list form and an unreadable time give no time.
OnayHaritasi eklenti_onaylari(const json& deger) {
  OnayHaritasi m;
  if (deger.is_array()) {
    for (const auto& b : deger)
      if (b.is_string()) m.emplace(b.get<std::string>(), std::nullopt);
  } else if (deger.is_object()) {
    for (const auto& [ad, z] : deger.items()) {
      std::optional<std::string> zaman;
      if (z.is_string() && onay_zamani_mi(z.get_ref<const std::string&>())) zaman = z.get<std::string>();
      m[ad] = std::move(zaman);
    }
  }
  return m;
}

std::string onay_zamani_simdi() {
  std::time_t t = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char metin[32];
  std::strftime(metin, sizeof metin, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return metin;
}

// ---- processes

struct Baslatilan {
  std::unique_ptr<Surec> surec;
  int stdin_fd = -1;
  int stdout_fd = -1;
};

// Where processes started for plugins are recorded, so the next start ends what a killed core left.
fs::path surec_kaydi(kabuk::Uygulama& u) {
  auto d = veri_dizini::veri_dizini(u);
  return d ? *d / std::string(SUREC_KAYDI) : fs::path();
}

// The permissions that need the network: a database connection, the network itself.
bool ag_gerekir(const EklentiManifest& m) {
  return std::any_of(m.izinler.begin(), m.izinler.end(),
                     [](const std::string& i) { return i == VERITABANI_IZNI || i == AG_IZNI; });
}

// The environment a plugin's programs get: nothing of the user's session (no bus address, runtime folder, display,
// tokens), only a search path, a language, a home that is the plugin's own folder, and what the core hands it.
std::vector<std::string> eklenti_ortami(const fs::path& klasor, const std::vector<std::string>& ek) {
  std::vector<std::string> o = {"PATH=/usr/local/bin:/usr/bin:/bin", "LANG=C.UTF-8", "TMPDIR=/tmp",
                                "HOME=" + klasor.string(), "PWD=" + klasor.string()};
  o.insert(o.end(), ek.begin(), ek.end());
  return o;
}

struct SurecAyari {
  bool ag = false;
  bool girdi = false;
  bool cikti = false;
  std::vector<std::string> ortam;
};

// Starts one of a plugin's programs: in the sandbox, or with full rights where the user accepted that. The error
// is the system's text.
Sonuc<Baslatilan> spawn(kabuk::Uygulama& u, const fs::path& klasor, const EklentiManifest& m, const std::string& program,
                        const std::vector<std::string>& args, const SurecAyari& sa) {
  auto yol = calistirilacak_yol(klasor, program);
  if (!yol) return hata(yol.error());
  std::error_code ec;
  fs::path gercek = fs::canonical(klasor, ec);  // the sandbox shows the folder at its real path
  if (ec) return hata(os_hatasi(ec.value()));
  kum_havuzu::Ayar a;
  a.klasor = gercek;
  a.program = *yol;
  a.args = args;
  a.ortam = eklenti_ortami(gercek, sa.ortam);
  a.ag = sa.ag;
  a.girdi_borusu = sa.girdi;
  a.cikti_borusu = sa.cikti;
  a.kayit = surec_kaydi(u);
  if (!kum_havuzu::kullanilabilir()) {
    if (!tam_yetki_onayli_mi(u, m.id)) return hata(dil::tp("eklenti.tam-yetki-gerek", {m.id}));
    a.korumasiz = true;
  }
  auto b = kum_havuzu::baslat(a);
  if (!b) return hata(b.error());
  Baslatilan r;
  r.surec = std::make_unique<Surec>(b->pid, a.kayit, b->ic_pid);
  r.stdin_fd = b->stdin_fd;
  r.stdout_fd = b->stdout_fd;
  return r;
}

Sonuc<Baslatilan> baslat_surec(kabuk::Uygulama& u, const fs::path& klasor, const EklentiManifest& m,
                               const std::vector<std::string>& ortam) {
  ::signal(SIGPIPE, SIG_IGN);  // a plugin that closed its input gives EPIPE, not the end of the program
  SurecAyari sa{ag_gerekir(m) || m.llm_sunucu.has_value(), true, true, ortam};
  auto b = spawn(u, klasor, m, m.giris_noktasi, m.args, sa);
  if (!b) {
    if (b.error() == dil::tp("eklenti.tam-yetki-gerek", {m.id})) return hata(b.error());
    return hata(fmt::format("eklenti başlatılamadı ({}): {}", m.id, b.error()));
  }
  if (b->stdin_fd < 0) {
    b->surec->oldur();
    return hata("eklenti stdin açılamadı");
  }
  if (b->stdout_fd < 0) {
    b->surec->oldur();
    ::close(b->stdin_fd);
    return hata("eklenti stdout açılamadı");
  }
  return b;
}

// Something already answers on 127.0.0.1:port.
bool port_dolu(std::uint16_t port) {
  int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool dolu = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return dolu;
}

std::string cikis_metni(int st) {
  if (WIFEXITED(st)) return std::to_string(WEXITSTATUS(st));
  if (WIFSIGNALED(st)) return fmt::format("sinyal {}", WTERMSIG(st));
  return std::to_string(st);
}

struct BaslatIc {
  Baslatilan eklenti;
  std::unique_ptr<Surec> llm;
};

Sonuc<BaslatIc> eklenti_baslat_ic(kabuk::Uygulama& u, const fs::path& klasor, const EklentiManifest& m,
                                  const std::shared_ptr<bool>& vazgec, std::mutex& kilit) {
  if (!m.llm_sunucu) {
    auto b = baslat_surec(u, klasor, m, {});
    if (!b) return hata(b.error());
    return BaslatIc{std::move(*b), nullptr};
  }
  const auto& l = *m.llm_sunucu;
  fs::path model = klasor / l.model_dosyasi;
  if (indirme::hedef_indiriliyor_mu(model))
    return hata("model henüz indiriliyor; indirme tamamlanmadan eklenti başlatılamaz");
  if (indirme::hedef_duraklatilmis_mi(model))
    return hata("model indirmesi duraklatıldı; devam ettirilmeden eklenti başlatılamaz");
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(model, ec)))
    return hata(fmt::format("model dosyası eksik ({}); önce eklenti_model_indir çağrılmalı", l.model_dosyasi));
  // A server of someone else's on the port would pass the health check in place of ours.
  if (port_dolu(l.port)) return hata(dil::tp("eklenti.port-dolu", {std::to_string(l.port)}));
  // The core checks its health on 127.0.0.1 from outside, so the model server shares the network.
  auto s = spawn(u, klasor, m, l.binary, l.args, SurecAyari{true, false, false, {}});
  if (!s) {
    if (s.error() == dil::tp("eklenti.tam-yetki-gerek", {m.id})) return hata(s.error());
    return hata("LLM sunucusu başlatılamadı: " + s.error());
  }
  std::unique_ptr<Surec> sunucu = std::move(s->surec);

  SaglikAyari ayar;
  {
    std::lock_guard k(SAGLIK_KILIDI);
    ayar = SAGLIK;
  }
  http_istemci::Istek saglik;
  saglik.url = fmt::format("http://127.0.0.1:{}/health", l.port);
  saglik.toplam_sure = ayar.istek;
  saglik.baglanti_suresi = saglik.bas_suresi = ayar.istek;
  saglik.azami_yonlendirme = 0;
  auto basla = std::chrono::steady_clock::now();
  while (true) {
    if (auto b = sunucu->bitti_mi(); b && *b)
      return hata(dil::tp("eklenti.sunucu-bitti", {cikis_metni(sunucu->cikis_durumu().value_or(0))}));
    auto a = http_istemci::gonder(saglik, [](const http_istemci::Yanit&) { return false; }, {});
    bool hazir = a.yanit && a.yanit->durum >= 200 && a.yanit->durum < 300;
    if (hazir) {
      // The answer may have come from the port just as our server died.
      if (auto b = sunucu->bitti_mi(); b && *b)
        return hata(dil::tp("eklenti.sunucu-bitti", {cikis_metni(sunucu->cikis_durumu().value_or(0))}));
      break;
    }
    bool iptal;
    {
      std::lock_guard k(kilit);
      iptal = *vazgec;
    }
    if (iptal) {
      sunucu->oldur();
      return hata("eklenti başlatma durduruldu");
    }
    if (std::chrono::steady_clock::now() - basla >= ayar.sinir) {
      sunucu->oldur();
      return hata("LLM sunucusu zaman aşımında hazır olmadı (90 sn)");
    }
    if (!u.uyu(ayar.aralik)) {
      sunucu->oldur();
      return hata("eklenti başlatma durduruldu");
    }
  }
  auto b = baslat_surec(u, klasor, m, {fmt::format("TALBRTUNE_SERVER=http://127.0.0.1:{}", l.port)});
  if (!b) {
    sunucu->oldur();
    return hata(b.error());
  }
  return BaslatIc{std::move(*b), std::move(sunucu)};
}

// A line nested deeper than the page's decoder takes; counted without parsing it.
bool cok_derin(std::string_view s) {
  int derinlik = 0;
  bool dizgi = false, kacis = false;
  for (char c : s) {
    if (dizgi) {
      if (kacis) kacis = false;
      else if (c == '\\') kacis = true;
      else if (c == '"') dizgi = false;
    } else if (c == '"') {
      dizgi = true;
    } else if (c == '[' || c == '{') {
      if (++derinlik > CIKTI_DERINLIGI) return true;
    } else if (c == ']' || c == '}') {
      --derinlik;
    }
  }
  return false;
}

bool ayrilmis_olay_mi(const json& j) {
  if (!j.is_object()) return false;
  auto it = j.find("ev");
  if (it == j.end() || !it->is_string()) return false;
  const auto& e = it->get_ref<const std::string&>();
  return std::find(std::begin(AYRILMIS_OLAYLAR), std::end(AYRILMIS_OLAYLAR), e) != std::end(AYRILMIS_OLAYLAR);
}

// The output relay: every line that is one JSON value goes out as the plugin's event; then "surec-bitti". Invalid
// UTF-8 is replaced, so one bad line costs only itself. A line longer than CIKTI_SATIRI is dropped whole, one
// nested deeper than CIKTI_DERINLIGI too, and so is a line that takes one of the host's event names. What goes to
// the page is bounded per second; beyond it the relay stops reading, so the plugin waits on its own pipe.
void cikti_oku(kabuk::Uygulama& u, std::string olay, int fd) {
  std::string tampon;
  std::size_t aranan = 0;  // bytes of `tampon` already searched for a line feed
  bool atla = false;       // inside a line that grew past the limit: dropped up to its line feed
  char parca[8192];
  auto pencere = std::chrono::steady_clock::now();
  std::size_t bayt = 0, adet = 0;
  bool bitiyor = false;
  auto satir_isle = [&](std::string_view s) {
    if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
    if (s.size() > CIKTI_SATIRI || cok_derin(s)) return;
    std::string metin = utf8::gecerli(s) ? std::string(s) : utf8::onar(s);
    json j = json::parse(metin, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || ayrilmis_olay_mi(j)) return;
    std::string yuk = j.dump(-1, ' ', false, json::error_handler_t::replace);
    auto simdi = std::chrono::steady_clock::now();
    if (simdi - pencere >= std::chrono::seconds(1)) {
      pencere = simdi;
      bayt = adet = 0;
    }
    if (bayt + yuk.size() > CIKTI_SANIYE_BAYT || adet + 1 > CIKTI_SANIYE_OLAY) {
      auto bekle = std::chrono::duration_cast<std::chrono::milliseconds>(pencere + std::chrono::seconds(1) - simdi);
      if (!u.uyu(std::max(bekle, std::chrono::milliseconds(1)))) bitiyor = true;
      pencere = std::chrono::steady_clock::now();
      bayt = adet = 0;
    }
    bayt += yuk.size();
    ++adet;
    (void)u.yay(olay, yuk);
  };
  while (!bitiyor) {
    pollfd p{fd, POLLIN, 0};
    int r = ::poll(&p, 1, 200);
    if (r < 0 && errno != EINTR) break;
    if (r <= 0) {
      if (!u.uyu(std::chrono::milliseconds(0))) break;
      continue;
    }
    ssize_t n = ::read(fd, parca, sizeof parca);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    tampon.append(parca, static_cast<std::size_t>(n));
    std::size_t bas = 0;
    for (std::size_t lf; !bitiyor && (lf = tampon.find('\n', std::max(bas, aranan))) != std::string::npos; bas = lf + 1) {
      if (!atla) satir_isle(std::string_view(tampon).substr(bas, lf - bas));
      atla = false;
    }
    tampon.erase(0, bas);
    aranan = tampon.size();
    if (tampon.size() > CIKTI_SATIRI) {
      atla = true;
      tampon.clear();
      aranan = 0;
    }
  }
  if (!tampon.empty() && !atla && !bitiyor) satir_isle(tampon);
  ::close(fd);
  (void)u.yay(olay, R"({"ev":"surec-bitti"})");
}

Sonuc<fs::path> eklenti_klasoru(kabuk::Uygulama& u, std::string_view id) {
  auto d = eklentiler_dizini(u);
  if (!d) return hata(d.error());
  return guvenli_alt_yol(*d, id);
}

Sonuc<fs::path> model_yolu(kabuk::Uygulama& u, std::string_view id, std::string_view dosya_adi) {
  auto k = eklenti_klasoru(u, id);
  if (!k) return hata(k.error());
  return guvenli_alt_yol(*k, dosya_adi);
}

std::optional<std::uint64_t> boyut(const fs::path& p) {
  std::error_code ec;
  auto s = fs::status(p, ec);
  if (ec || !fs::exists(s)) return std::nullopt;
  auto n = fs::is_regular_file(s) ? fs::file_size(p, ec) : 0;
  return ec ? 0 : n;
}

bool var_mi(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

}  // namespace

// ---- records

Surec::~Surec() {
  if (!durum_ && pid_ > 0) oldur();
}

std::optional<bool> Surec::bitti_mi() {
  if (durum_) return true;
  // Looked at without reaping first: what it left in its group is ended while its id is still ours.
  siginfo_t bilgi{};
  if (::waitid(P_PID, static_cast<id_t>(pid_), &bilgi, WEXITED | WNOHANG | WNOWAIT) != 0) return std::nullopt;
  if (bilgi.si_pid != pid_) return false;
  ::kill(-pid_, SIGKILL);
  int st = 0;
  pid_t r;
  while ((r = ::waitpid(pid_, &st, 0)) < 0 && errno == EINTR) {
  }
  if (r != pid_) return std::nullopt;
  durum_ = st;
  bitti();
  return true;
}

void Surec::bitti() {
  if (!kayit_.empty()) kum_havuzu::kayittan_sil(kayit_, pid_);
}

// The sandbox's first process, only while ours still runs: it is our child's child, so while its parent lives no
// one else can reap it and its id cannot be another process's. Once ours has ended, the sandbox has too.
void Surec::ici_oldur() {
  if (ic_pid_ <= 1) return;
  siginfo_t bilgi{};
  if (::waitid(P_PID, static_cast<id_t>(pid_), &bilgi, WEXITED | WNOHANG | WNOWAIT) != 0 || bilgi.si_pid == pid_) return;
  ::kill(ic_pid_, SIGKILL);
}

void Surec::oldur() {
  if (durum_) return;
  ici_oldur();
  // Its group: what it started goes with it (the sandbox's processes die with the sandbox anyway).
  ::kill(-pid_, SIGKILL);
  ::kill(pid_, SIGKILL);
  int st = 0;
  pid_t r;
  while ((r = ::waitpid(pid_, &st, 0)) < 0 && errno == EINTR) {
  }
  durum_ = r == pid_ ? st : -1;
  bitti();
}

Girdi::~Girdi() {
  if (fd >= 0) ::close(fd);
}

SurecIc::~SurecIc() {
  if (surec) surec->oldur();
  if (llm_surec) llm_surec->oldur();
}

EklentilerDurum::~EklentilerDurum() {
  for (auto& [id, s] : calisan) surec_ic_kapat(std::move(s));
}

void surec_ic_kapat(std::unique_ptr<SurecIc> s) {
  if (!s) return;
  if (s->surec) s->surec->oldur();
  if (s->llm_surec) s->llm_surec->oldur();
  s.reset();
}

void yazma_suresi_ver(std::chrono::milliseconds sure) { YAZMA_SURESI.store(sure.count()); }

void saglik_ayari_ver(SaglikAyari a) {
  std::lock_guard k(SAGLIK_KILIDI);
  SAGLIK = a;
}

// ---- folders, names, manifests

Sonuc<fs::path> eklentiler_dizini(kabuk::Uygulama& u) {
  auto d = veri_dizini::veri_dizini(u);
  if (!d) return hata(d.error());
  fs::path k = *d / "eklentiler";
  std::error_code ec;
  fs::create_directories(k, ec);
  if (ec) return hata(os_hatasi(ec.value()));
  return k;
}

Sonuc<fs::path> guvenli_alt_yol(const fs::path& taban, std::string_view ad) {
  if (ad.empty() || ad == "." || ad.find("..") != std::string_view::npos ||
      ad.find_first_of("/\\:") != std::string_view::npos || ad.find('\0') != std::string_view::npos)
    return hata(std::string(GECERSIZ_AD));
  fs::path yol = taban / fs::path(std::string(ad));
  std::error_code e1, e2;
  fs::path kt = fs::canonical(taban, e1);
  fs::path ky = fs::canonical(yol, e2);
  if (e1 || e2) {
    // Not there yet; but a link that points nowhere may still be made to point outside: refuse it now.
    std::error_code e3;
    if (fs::is_symlink(fs::symlink_status(yol, e3))) return hata(std::string(GECERSIZ_AD));
    return yol;
  }
  auto ti = kt.begin(), yi = ky.begin();
  for (; ti != kt.end(); ++ti, ++yi)
    if (yi == ky.end() || *ti != *yi) return hata(std::string(GECERSIZ_AD));
  if (yi == ky.end()) return hata(std::string(GECERSIZ_AD));  // the base itself
  return yol;
}

Sonuc<fs::path> calistirilacak_yol(const fs::path& klasor, const std::string& program) {
  auto disarida = [&] { return hata(dil::tp("eklenti.program-disarida", {program})); };
  if (program.empty() || program.find('\0') != std::string::npos) return disarida();
  fs::path p(program);
  std::error_code ec;
  if (p.is_absolute()) {
    // An interpreter of the system's (read-only in the sandbox too); nothing of the user's.
    fs::path k = fs::canonical(p, ec);
    if (ec || !fs::is_regular_file(k, ec)) return disarida();
    std::string m = k.string();
    if (!m.starts_with("/usr/") && !m.starts_with("/opt/")) return disarida();
    return k;
  }
  // Inside the plugin folder, never through the search path, never out of it.
  for (const auto& c : p)
    if (c == "..") return disarida();
  fs::path kk = fs::canonical(klasor, ec);
  if (ec) return disarida();
  fs::path k = fs::canonical(klasor / p, ec);
  if (ec || !fs::is_regular_file(k, ec)) return disarida();
  auto ti = kk.begin(), yi = k.begin();
  for (; ti != kk.end(); ++ti, ++yi)
    if (yi == k.end() || *ti != *yi) return disarida();
  return k;
}

std::string varsayilan_protokol() { return "json-lines-v1"; }

Sonuc<EklentiManifest> manifest_oku(const fs::path& klasor) {
  auto metin = dosya_oku::baytlari_oku(klasor / "eklenti.json", MANIFEST_SINIRI);
  if (!metin) return hata("eklenti.json okunamadı: " + metin.error());
  auto j = json_oku::ayristir(*metin, json_oku::Yinelenen::Reddet);
  if (!j) {
    std::string neden = j.error();
    if (neden.find("line") == std::string::npos) neden += konum(*metin);
    return hata("eklenti.json geçersiz: " + neden);
  }
  auto m = manifest_coz(*j);
  if (!m) return hata("eklenti.json geçersiz: " + m.error() + konum(*metin));
  return m;
}

json manifest_json(const EklentiManifest& m) {
  auto ciftler = [](const std::optional<MetinCiftleri>& c) -> json {
    if (!c) return nullptr;
    json o = json::object();
    for (const auto& [a, d] : *c) o[a] = d;
    return o;
  };
  json j = {
      {"id", m.id},
      {"ad", m.ad},
      {"surum", m.surum},
      {"giris_noktasi", m.giris_noktasi},
      {"protokol", m.protokol},
      {"izinler", m.izinler},
      {"args", m.args},
      {"sekme", json::parse(m.sekme_json, nullptr, false)},
      {"llm_sunucu", nullptr},
      {"geribildirim_url", m.geribildirim_url ? json(*m.geribildirim_url) : json(nullptr)},
      {"geribildirim_basliklar", ciftler(m.geribildirim_basliklar)},
  };
  if (m.llm_sunucu) {
    const auto& l = *m.llm_sunucu;
    j["llm_sunucu"] = {{"binary", l.binary},
                       {"args", l.args},
                       {"port", l.port},
                       {"model_dosyasi", l.model_dosyasi},
                       {"model_url", l.model_url ? json(*l.model_url) : json(nullptr)},
                       {"model_url_basliklar", ciftler(l.model_url_basliklar)},
                       {"model_sha256", l.model_sha256 ? json(*l.model_sha256) : json(nullptr)}};
  }
  return j;
}

// ---- approvals

// What an approval is bound to: the connection's definition (where and as whom it connects), not its name. A
// connection deleted and saved again elsewhere, or as another user, is another connection.
std::optional<std::string> baglanti_izi(kabuk::Uygulama& u, std::string_view baglanti) {
  auto t = baglantilar::tanim_bul(u, baglanti);
  if (!t) return std::nullopt;
  auto j = baglantilar::tanim_json(*t);
  j.erase("grup");
  j.erase("tip");
  std::string m = j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return ozet::sha256_hex(m);
}

// The approvals' bindings, kept beside them: {plugin: {connection: fingerprint}}.
fs::path izler_yolu(const fs::path& veri) { return veri / "eklenti-onay-izleri.json"; }

Sonuc<void> iz_yaz(const OnayAdimi& a, const fs::path& veri, std::string_view id, std::string_view baglanti,
                   const std::optional<std::string>& iz) {
  fs::path yol = izler_yolu(veri);
  auto j = onaylar_oku(yol);
  if (!j) j = json::object();
  json& e = (*j)[std::string(id)];
  if (!e.is_object()) e = json::object();
  if (iz) e[std::string(baglanti)] = *iz;
  else e.erase(std::string(baglanti));
  if (e.empty()) j->erase(std::string(id));
  return ONAY_DEPOSU.yaz(a, yol, j->dump(2) + "\n", 0600);
}

bool baglanti_onayli_mi(kabuk::Uygulama& u, std::string_view id, std::string_view baglanti) {
  auto d = veri_dizini::veri_dizini(u);
  if (!d) return false;
  auto iz = baglanti_izi(u, baglanti);
  return ONAY_DEPOSU.degistir([&](const OnayAdimi& a) {
    auto j = onaylar_oku(*d / ONAY_DOSYASI);
    if (!j) return false;
    auto it = j->find(std::string(id));
    if (it == j->end() || !eklenti_onaylari(*it).contains(std::string(baglanti))) return false;
    auto izler = onaylar_oku(izler_yolu(*d));
    const json* kayitli = nullptr;
    if (izler && izler->contains(std::string(id)) && (*izler)[std::string(id)].is_object()) {
      const json& e = (*izler)[std::string(id)];
      if (auto b = e.find(std::string(baglanti)); b != e.end() && b->is_string()) kayitli = &*b;
    }
    if (kayitli) return iz && kayitli->get_ref<const std::string&>() == *iz;
    // An approval from before bindings were kept: bound to the connection it first reaches.
    if (!iz) return false;
    return iz_yaz(a, *d, id, baglanti, iz).has_value();
  });
}

Sonuc<void> baglanti_onayla(kabuk::Uygulama& u, std::string_view id, std::string_view baglanti, bool onay) {
  auto k = eklenti_klasoru(u, id);
  if (!k) return hata(k.error());
  // Only a plugin that is installed can be approved (revoking needs none).
  if (onay)
    if (auto m = manifest_oku(*k); !m) return hata(dil::tp("eklenti.kurulu-degil", {id}));
  auto d = veri_dizini::veri_dizini(u);
  if (!d) return hata(d.error());
  std::optional<std::string> iz = onay ? baglanti_izi(u, baglanti) : std::nullopt;
  return ONAY_DEPOSU.degistir([&](const OnayAdimi& a) -> Sonuc<void> {
    fs::path yol = *d / ONAY_DOSYASI;
    auto j = onaylar_oku(yol);
    if (!j) return hata(j.error());
    std::string anahtar(id);
    OnayHaritasi m;
    if (auto it = j->find(anahtar); it != j->end()) m = eklenti_onaylari(*it);
    // The binding first when approving, the approval first when revoking: a write cut in between never leaves an
    // approval bound to nothing that a stranger's connection could claim.
    if (onay)
      if (auto r = iz_yaz(a, *d, id, baglanti, iz ? iz : std::optional<std::string>()); !r) return r;
    if (onay)
      m[std::string(baglanti)] = onay_zamani_simdi();
    else if (m.erase(std::string(baglanti)) == 0 && !j->contains(anahtar))
      return iz_yaz(a, *d, id, baglanti, std::nullopt);
    if (m.empty()) {
      j->erase(anahtar);
    } else {
      json yeni = json::object();
      for (const auto& [ad, z] : m) yeni[ad] = z ? json(*z) : json(nullptr);
      (*j)[anahtar] = std::move(yeni);
    }
    if (auto r = ONAY_DEPOSU.yaz(a, yol, j->dump(2) + "\n"); !r) return r;
    if (!onay) return iz_yaz(a, *d, id, baglanti, std::nullopt);
    return {};
  });
}

// Every approval of one plugin, as its removal leaves none behind.
Sonuc<void> onaylari_sil(kabuk::Uygulama& u, std::string_view id, std::string_view dosya) {
  auto d = veri_dizini::veri_dizini(u);
  if (!d) return hata(d.error());
  return ONAY_DEPOSU.degistir([&](const OnayAdimi& a) -> Sonuc<void> {
    fs::path yol = *d / std::string(dosya);
    auto j = onaylar_oku(yol);
    if (!j) return hata(j.error());
    if (j->erase(std::string(id)) == 0) return {};
    return ONAY_DEPOSU.yaz(a, yol, j->dump(2) + "\n");
  });
}

Sonuc<std::vector<BaglantiOnayi>> baglanti_onaylari(kabuk::Uygulama& u) {
  auto d = veri_dizini::veri_dizini(u);
  if (!d) return hata(d.error());
  auto j = onaylar_oku(*d / ONAY_DOSYASI);
  if (!j) return hata(j.error());
  std::vector<BaglantiOnayi> liste;
  for (const auto& [eklenti, deger] : j->items())
    for (auto& [baglanti, zaman] : eklenti_onaylari(deger)) liste.push_back({eklenti, baglanti, std::move(zaman)});
  // The file's reader keeps its keys in byte order already; sorting here keeps the promise whatever it does.
  std::stable_sort(liste.begin(), liste.end(), [](const BaglantiOnayi& a, const BaglantiOnayi& b) {
    return std::tie(a.eklenti, a.baglanti) < std::tie(b.eklenti, b.baglanti);
  });
  return liste;
}

// ---- full rights where the sandbox cannot run

bool tam_yetki_onayli_mi(kabuk::Uygulama& u, std::string_view id) {
  auto d = veri_dizini::veri_dizini(u);
  if (!d) return false;
  auto j = onaylar_oku(*d / TAM_YETKI_DOSYASI);
  return j && j->contains(std::string(id));
}

Sonuc<void> tam_yetki_onayla(kabuk::Uygulama& u, std::string_view id) {
  auto k = eklenti_klasoru(u, id);
  if (!k) return hata(k.error());
  if (auto m = manifest_oku(*k); !m) return hata(m.error());  // only a plugin that is installed
  auto d = veri_dizini::veri_dizini(u);
  if (!d) return hata(d.error());
  return ONAY_DEPOSU.degistir([&](const OnayAdimi& a) -> Sonuc<void> {
    fs::path yol = *d / TAM_YETKI_DOSYASI;
    auto j = onaylar_oku(yol);
    if (!j) return hata(j.error());
    (*j)[std::string(id)] = onay_zamani_simdi();
    return ONAY_DEPOSU.yaz(a, yol, j->dump(2) + "\n", 0600);
  });
}

void kalanlari_bitir(kabuk::Uygulama& u) {
  if (auto k = surec_kaydi(u); !k.empty()) kum_havuzu::kalanlari_bitir(k);
}

// ---- commands

Sonuc<json> eklenti_listele(kabuk::Uygulama& u, EklentilerDurum& d) {
  auto kok = eklentiler_dizini(u);
  if (!kok) return hata(kok.error());
  bool korumali = kum_havuzu::kullanilabilir();
  std::lock_guard l(d.kilit);
  json liste = json::array();
  std::error_code ec;
  fs::directory_iterator it(*kok, ec);
  if (ec) return hata(os_hatasi(ec.value()));
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return hata(os_hatasi(ec.value()));
    std::error_code e2;
    if (!it->is_directory(e2)) continue;
    auto m = manifest_oku(it->path());
    if (!m) continue;
    json g = manifest_json(*m);
    g["calisiyor"] = d.calisan.contains(m->id);
    g["baslatiliyor"] = d.baslatiliyor.contains(m->id);
    // Where the sandbox cannot run, the plugin starts only after the user accepted full rights for it.
    g["korumali"] = korumali;
    g["tam_yetki_onayli"] = !korumali && tam_yetki_onayli_mi(u, m->id);
    if (m->llm_sunucu) {
      fs::path model = it->path() / m->llm_sunucu->model_dosyasi;
      bool indiriliyor = indirme::hedef_indiriliyor_mu(model);
      bool duraklatilmis = !indiriliyor && indirme::hedef_duraklatilmis_mi(model);
      g["model_indiriliyor"] = indiriliyor;
      g["model_duraklatilmis"] = duraklatilmis;
      g["model_hazir"] = var_mi(model) && !indiriliyor && !duraklatilmis;
    }
    liste.push_back(std::move(g));
  }
  return liste;
}

Sonuc<void> eklenti_kaldir(kabuk::Uygulama& u, EklentilerDurum& d, std::string_view id) {
  auto k = eklenti_klasoru(u, id);
  if (!k) return hata(k.error());
  std::unique_lock l(d.kilit);
  if (auto b = d.baslatiliyor.find(std::string(id)); b != d.baslatiliyor.end()) {
    *b->second = true;
    d.baslama_bitti.wait(l, [&] { return !d.baslatiliyor.contains(std::string(id)); });
  }
  if (auto it = d.calisan.find(std::string(id)); it != d.calisan.end()) {
    auto s = std::move(it->second);
    d.calisan.erase(it);
    surec_ic_kapat(std::move(s));
  }
  std::error_code ec;
  if (fs::exists(fs::symlink_status(*k, ec))) {
    fs::remove_all(*k, ec);
    if (ec) return hata("eklenti klasörü silinemedi: " + os_hatasi(ec.value()));
  }
  // The approvals go with the plugin: another one installed later under the same id asks again.
  for (std::string_view f : {ONAY_DOSYASI, std::string_view("eklenti-onay-izleri.json"), TAM_YETKI_DOSYASI})
    if (auto r = onaylari_sil(u, id, f); !r) return r;
  return {};
}

Sonuc<void> eklenti_baslat(kabuk::Uygulama& u, EklentilerDurum& d, std::string_view id_) {
  std::string id(id_);
  auto vazgec = std::make_shared<bool>(false);
  {
    std::unique_lock l(d.kilit);
    // Another start of the same plugin is under way: its outcome decides.
    d.baslama_bitti.wait(l, [&] { return !d.baslatiliyor.contains(id); });
    if (auto it = d.calisan.find(id); it != d.calisan.end()) {
      auto b = it->second->surec->bitti_mi();
      if (!b || !*b) return {};
      auto s = std::move(it->second);
      d.calisan.erase(it);
      surec_ic_kapat(std::move(s));
    }
    d.baslatiliyor[id] = vazgec;
  }
  // The start (and a model server's health wait) runs without the registry lock; the plugin is "starting".
  struct Bitir {
    EklentilerDurum& d;
    const std::string& id;
    ~Bitir() {
      {
        std::lock_guard l(d.kilit);
        d.baslatiliyor.erase(id);
      }
      d.baslama_bitti.notify_all();
    }
  };
  auto sonuc = [&]() -> Sonuc<void> {
    auto k = eklenti_klasoru(u, id);
    if (!k) return hata(k.error());
    auto m = manifest_oku(*k);
    if (!m) return hata(m.error());
    auto b = eklenti_baslat_ic(u, *k, *m, vazgec, d.kilit);
    if (!b) return hata(b.error());
    auto s = std::make_unique<SurecIc>();
    s->surec = std::move(b->eklenti.surec);
    s->llm_surec = std::move(b->llm);
    s->girdi = std::make_shared<Girdi>(b->eklenti.stdin_fd);
    int cikti = b->eklenti.stdout_fd;
    std::lock_guard l(d.kilit);
    if (*vazgec) {
      ::close(cikti);
      surec_ic_kapat(std::move(s));
      return hata("eklenti başlatma durduruldu");
    }
    bool basladi = false;
    try {
      basladi = u.iplik_baslat([&u, olay = fmt::format("eklenti://{}/ilerleme", id), cikti] { cikti_oku(u, olay, cikti); });
    } catch (const std::system_error& e) {
      ::close(cikti);
      surec_ic_kapat(std::move(s));
      return hata(fmt::format("eklenti başlatılamadı ({}): {}", id, e.what()));
    }
    if (!basladi) {
      ::close(cikti);
      surec_ic_kapat(std::move(s));
      return hata("eklenti başlatma durduruldu");
    }
    std::printf("[eklenti] başlatıldı: %s\n", id.c_str());
    std::fflush(stdout);
    d.calisan[id] = std::move(s);
    return {};
  };
  Bitir bitir{d, id};
  return sonuc();
}

Sonuc<std::uint64_t> eklenti_cagri(kabuk::Uygulama& u, EklentilerDurum& d, std::string_view id_,
                                   std::string_view metod, const json* params) {
  std::string id(id_);
  json p = params ? *params : json(nullptr);
  std::optional<json> conn;
  if (p.is_object() && p.contains("baglanti")) {
    json b = p["baglanti"];
    p.erase("baglanti");
    if (b.is_string()) {
      std::string ad = b.get<std::string>();
      // A connection's password goes only to a plugin that asks for the database and that the user approved for
      // this connection.
      auto k = eklenti_klasoru(u, id);
      if (!k) return hata(k.error());
      auto m = manifest_oku(*k);
      if (!m) return hata(m.error());
      if (std::find(m->izinler.begin(), m->izinler.end(), VERITABANI_IZNI) == m->izinler.end())
        return hata(dil::tp("eklenti.izin-yok", {id}));
      if (!baglanti_onayli_mi(u, id, ad)) return hata(dil::tp("eklenti.onay-yok", {id, ad}));
      auto detay = baglantilar::eklenti_icin_baglanti_detay(u, ad);
      if (!detay) return hata(detay.error());
      conn = std::move(*detay);
    }
  }
  std::uint64_t no;
  std::shared_ptr<Girdi> girdi;
  {
    std::lock_guard l(d.kilit);
    auto it = d.calisan.find(id);
    if (it == d.calisan.end()) return hata("eklenti çalışmıyor, önce başlatılmalı: " + id);
    if (auto b = it->second->surec->bitti_mi(); b && *b) {
      auto s = std::move(it->second);
      d.calisan.erase(it);
      surec_ic_kapat(std::move(s));
      return hata("eklenti çökmüş, yeniden başlatılmalı: " + id);
    }
    no = ++it->second->sayac;
    girdi = it->second->girdi;
  }
  json satir = json::object();
  satir["id"] = no;
  satir["cmd"] = std::string(metod);
  if (p.is_object())
    for (auto& [a, v] : p.items()) satir[a] = v;
  if (conn) satir["conn"] = std::move(*conn);
  // Never logged: it may hold a password.
  std::string metin = satir.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
  // Written outside the registry lock, into a non-blocking pipe, with a bounded wait: a plugin that does not take
  // its input holds up only its own calls, and is stopped once the wait runs out.
  auto sure = std::chrono::milliseconds(YAZMA_SURESI.load());
  auto son = std::chrono::steady_clock::now() + sure;
  bool takildi = false;
  {
    std::unique_lock y(girdi->yazma, std::defer_lock);
    if (!y.try_lock_until(son)) {
      takildi = true;
    } else {
      std::string_view kalan = metin;
      while (!kalan.empty()) {
        ssize_t n = ::write(girdi->fd, kalan.data(), kalan.size());
        if (n > 0) {
          kalan.remove_prefix(static_cast<std::size_t>(n));
          continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) return hata("eklentiye yazılamadı: " + os_hatasi(errno));
        auto simdi = std::chrono::steady_clock::now();
        if (simdi >= son) {
          takildi = true;
          break;
        }
        pollfd pf{girdi->fd, POLLOUT, 0};
        int ms = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(son - simdi).count());
        if (::poll(&pf, 1, std::min(ms, 200)) < 0 && errno != EINTR)
          return hata("eklentiye yazılamadı: " + os_hatasi(errno));
      }
    }
  }
  if (takildi) {
    // A half-written line cannot be taken back: the plugin is stopped, the next start begins afresh.
    std::unique_ptr<SurecIc> s;
    {
      std::lock_guard l(d.kilit);
      if (auto it = d.calisan.find(id); it != d.calisan.end() && it->second->girdi == girdi) {
        s = std::move(it->second);
        d.calisan.erase(it);
      }
    }
    surec_ic_kapat(std::move(s));
    return hata(dil::tp("eklenti.girdi-almadi", {id, std::to_string((sure.count() + 999) / 1000)}));
  }
  return no;
}

Sonuc<void> eklenti_durdur(EklentilerDurum& d, std::string_view id) {
  std::unique_ptr<SurecIc> s;
  {
    std::lock_guard l(d.kilit);
    if (auto b = d.baslatiliyor.find(std::string(id)); b != d.baslatiliyor.end()) *b->second = true;
    if (auto it = d.calisan.find(std::string(id)); it != d.calisan.end()) {
      s = std::move(it->second);
      d.calisan.erase(it);
    }
  }
  surec_ic_kapat(std::move(s));
  return {};
}

Sonuc<void> eklenti_geribildirim_gonder(kabuk::Uygulama& u, std::string_view id, const json& govde) {
  auto k = eklenti_klasoru(u, id);
  if (!k) return hata(k.error());
  auto m = manifest_oku(*k);
  if (!m) return hata(m.error());
  if (!m->geribildirim_url) return hata(fmt::format("eklenti geri bildirim ucu tanımlamamış: {}", id));
  return indirme::gonder_json(*m->geribildirim_url, m->geribildirim_basliklar.value_or(MetinCiftleri{}), govde);
}

Sonuc<void> eklenti_model_indir(kabuk::Uygulama& u, std::string_view id, std::string url, std::string_view dosya_adi,
                                const std::map<std::string, std::string>& basliklar) {
  auto hedef = model_yolu(u, id, dosya_adi);
  if (!hedef) return hata(hedef.error());
  std::string olay = fmt::format("eklenti://{}/ilerleme", id);
  indirme::Basliklar b(basliklar.begin(), basliklar.end());
  // The manifest's digest for this file, when it gives one: the download is whole only with it.
  indirme::Sinirlar sinir;
  if (auto k = eklenti_klasoru(u, id))
    if (auto m = manifest_oku(*k); m && m->llm_sunucu && m->llm_sunucu->model_dosyasi == dosya_adi)
      sinir.sha256 = m->llm_sunucu->model_sha256;
  bool basladi = false;
  try {
    basladi = u.iplik_baslat([&u, olay, hedef = *hedef, url = std::move(url), b = std::move(b),
                              dosya = std::string(dosya_adi), sinir]() mutable {
      http_istemci::Istek i;
      i.url = std::move(url);
      i.basliklar = std::move(b);
      i.yalniz_https = true;  // the headers may carry an access token
      i.iptal = indirme::uygulama_bitiyor(u);
      auto r = indirme::devam_ettir_indir(std::move(i), hedef, indirme::ilerleme_bildirici(u, olay), sinir);
      nlohmann::ordered_json j;
      if (!r) {
        j["error"] = arayuz_metni(r.error());
        j["ev"] = "indirme-hata";
      } else if (*r) {
        j["ev"] = "indirme-duraklatildi";
      } else {
        j["dosya"] = dosya;
        j["ev"] = "indirme-tamam";
      }
      (void)u.yay(olay, j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    });
  } catch (const std::system_error& e) {
    return hata(fmt::format("indirme başlatılamadı: {}", e.what()));
  }
  if (!basladi) return hata("indirme başlatılamadı: uygulama kapanıyor");
  return {};
}

Sonuc<bool> eklenti_model_indir_duraklat(kabuk::Uygulama& u, std::string_view id, std::string_view dosya_adi) {
  auto hedef = model_yolu(u, id, dosya_adi);
  if (!hedef) return hata(hedef.error());
  return indirme::indirme_duraklat(*hedef);
}

Sonuc<json> eklenti_model_durumu(kabuk::Uygulama& u, std::string_view id, std::string_view dosya_adi) {
  auto hedef = model_yolu(u, id, dosya_adi);
  if (!hedef) return hata(hedef.error());
  // The size of the whole file, else of what a download has so far.
  auto n = boyut(*hedef);
  if (!n) n = boyut(indirme::parca_yolu(*hedef));
  bool indiriliyor = indirme::hedef_indiriliyor_mu(*hedef);
  bool duraklatilmis = !indiriliyor && indirme::hedef_duraklatilmis_mi(*hedef);
  bool var = var_mi(*hedef) && !indiriliyor && !duraklatilmis;
  return json{{"boyut", n ? json(*n) : json(nullptr)},
              {"duraklatilmis", duraklatilmis},
              {"indiriliyor", indiriliyor},
              {"var", var}};
}

// ---- the core's fixed texts in the UI language

namespace {

// The texts of this subsystem (and of the HTTP client under it) are Turkish sentences where they are made; the
// commands and events hand them to the page in its language. Each is matched against the Turkish form of its key,
// "{n}" standing for an argument, and rebuilt from the key in the UI language, its arguments translated in turn.
constexpr std::string_view CEVRILEN_ANAHTARLAR[] = {
    "eklenti.calismiyor",
    "eklenti.cokmus",
    "eklenti.yazilamadi",
    "eklenti.girdi-almadi",
    "eklenti.baslatilamadi",
    "eklenti.baslatma-durduruldu",
    "eklenti.gecersiz-ad",
    "eklenti.manifest-okunamadi",
    "eklenti.manifest-gecersiz",
    "eklenti.silinemedi",
    "eklenti.model-iniyor",
    "eklenti.model-duraklatildi",
    "eklenti.model-eksik",
    "eklenti.model-ozet-tutmuyor",
    "eklenti.sunucu-baslatilamadi",
    "eklenti.sunucu-zaman-asimi",
    "eklenti.geribildirim-yok",
    "eklenti.gonderim-basarisiz",
    "eklenti.gonderim-reddedildi",
    "eklenti.program-disarida",
    "eklenti.tam-yetki-gerek",
    "eklenti.kurulu-degil",
    "indirme.zaten",
    "indirme.istek-basarisiz",
    "indirme.http",
    "indirme.akis-koptu",
    "indirme.diske-yazilamadi",
    "indirme.eksik",
    "indirme.boyut-yok",
    "indirme.aralik-yok",
    "indirme.boyut-asti",
    "indirme.baslatilamadi",
    "magaza.katalog-alinamadi",
    "magaza.katalog-http",
    "magaza.katalog-gecersiz",
    "magaza.katalogda-yok",
    "magaza.kurulum-baslatilamadi",
    "http.bas-zaman-asimi",
    "http.okuma-zaman-asimi",
    "http.gecersiz-adres",
    "http.https-degil",
    "http.cok-yonlendirme",
    "http.gecersiz-baslik",
    "http.baslik-gelmedi"
};

std::optional<std::vector<std::string>> sablona_uyar(std::string_view metin, std::string_view sablon) {
  // The template as fixed parts between its "{n}" marks.
  std::vector<std::string_view> sabitler;
  for (std::size_t s = 0;;) {
    auto ac = sablon.find('{', s);
    while (ac != std::string_view::npos && !(ac + 2 < sablon.size() && sablon[ac + 2] == '}')) ac = sablon.find('{', ac + 1);
    if (ac == std::string_view::npos) {
      sabitler.push_back(sablon.substr(s));
      break;
    }
    sabitler.push_back(sablon.substr(s, ac - s));
    s = ac + 3;
  }
  if (!metin.starts_with(sabitler.front())) return std::nullopt;
  if (sabitler.size() == 1) return metin == sabitler.front() ? std::optional(std::vector<std::string>{}) : std::nullopt;
  std::vector<std::string> degerler;
  std::size_t m = sabitler.front().size();
  for (std::size_t i = 1; i < sabitler.size(); ++i) {
    std::size_t bitis;
    if (i + 1 == sabitler.size()) {
      if (metin.size() < m + sabitler[i].size() || !metin.ends_with(sabitler[i])) return std::nullopt;
      bitis = metin.size() - sabitler[i].size();
    } else {
      if (sabitler[i].empty()) return std::nullopt;
      bitis = metin.find(sabitler[i], m);
      if (bitis == std::string_view::npos) return std::nullopt;
    }
    degerler.emplace_back(metin.substr(m, bitis - m));
    m = bitis + sabitler[i].size();
  }
  return degerler;
}

}  // namespace

std::string arayuz_metni(std::string_view metin, int derinlik) {
  if (derinlik > 4) return std::string(metin);
  for (std::string_view a : CEVRILEN_ANAHTARLAR) {
    auto d = sablona_uyar(metin, dil::metin(a, true));
    if (!d) continue;
    for (auto& x : *d) x = arayuz_metni(x, derinlik + 1);
    return dil::tp(a, std::span<const std::string>(*d));
  }
  return std::string(metin);
}

// ---- command bodies

namespace {

// Every error reaches the page in its language.
struct Ceviren {
  komut::Kayit& k;
  template <class F>
  Ceviren& govde(std::string_view ad, F f) {
    k.govde(ad, [f = std::move(f)](komut::Cagri& c) mutable {
      auto r = f(c);
      if (!r) return decltype(r)(std::unexpected(arayuz_metni(r.error())));
      return r;
    });
    return *this;
  }
};

}  // namespace

void komutlari_kaydet(komut::Kayit& k_) {
  using komut::Cagri;
  Ceviren k{k_};
  k.govde("eklenti_listele", [](Cagri& c) { return eklenti_listele(c.u, c.durum<EklentilerDurum>()); });
  k.govde("eklenti_kaldir",
          [](Cagri& c) { return eklenti_kaldir(c.u, c.durum<EklentilerDurum>(), c.al<std::string>("id")); });
  k.govde("eklenti_baslat",
          [](Cagri& c) { return eklenti_baslat(c.u, c.durum<EklentilerDurum>(), c.al<std::string>("id")); });
  k.govde("eklenti_cagri", [](Cagri& c) {
    auto p = c.secimli<json>("params");
    return eklenti_cagri(c.u, c.durum<EklentilerDurum>(), c.al<std::string>("id"), c.al<std::string>("metod"),
                         p ? &*p : nullptr);
  });
  k.govde("eklenti_durdur", [](Cagri& c) { return eklenti_durdur(c.durum<EklentilerDurum>(), c.al<std::string>("id")); });
  k.govde("eklenti_geribildirim_gonder", [](Cagri& c) {
    return eklenti_geribildirim_gonder(c.u, c.al<std::string>("id"), c.al<json>("govde"));
  });
  k.govde("eklenti_baglanti_onayla", [](Cagri& c) {
    return baglanti_onayla(c.u, c.al<std::string>("id"), c.al<std::string>("baglanti"), c.al<bool>("onay"));
  });
  k.govde("eklenti_onaylari_listele", [](Cagri& c) -> Sonuc<json> {
    auto l = baglanti_onaylari(c.u);
    if (!l) return hata(l.error());
    json j = json::array();
    for (const auto& o : *l)
      j.push_back({{"eklenti", o.eklenti}, {"baglanti", o.baglanti}, {"zaman", o.zaman ? json(*o.zaman) : json(nullptr)}});
    return j;
  });
  k.govde("eklenti_model_indir", [](Cagri& c) {
    auto b = c.secimli<std::map<std::string, std::string>>("basliklar");
    return eklenti_model_indir(c.u, c.al<std::string>("id"), c.al<std::string>("url"), c.al<std::string>("dosyaAdi"),
                               b ? *b : std::map<std::string, std::string>{});
  });
  k.govde("eklenti_model_indir_duraklat", [](Cagri& c) {
    return eklenti_model_indir_duraklat(c.u, c.al<std::string>("id"), c.al<std::string>("dosyaAdi"));
  });
  k.govde("eklenti_model_durumu", [](Cagri& c) {
    return eklenti_model_durumu(c.u, c.al<std::string>("id"), c.al<std::string>("dosyaAdi"));
  });
  k.govde("eklenti_tam_yetki_onayla", [](Cagri& c) { return tam_yetki_onayla(c.u, c.al<std::string>("id")); });
  k.govde("magaza_katalog_getir", [](Cagri& c) -> Sonuc<nlohmann::ordered_json> {
    auto s = magaza::magaza_katalog_getir(c.u);
    if (!s) return hata(s.error());
    return nlohmann::ordered_json::parse(*s);
  });
  k.govde("magaza_indir", [](Cagri& c) { return magaza::magaza_indir(c.u, c.al<std::string>("id")); });
  k.govde("magaza_kur", [](Cagri& c) { return magaza::magaza_kur(c.u, c.al<std::string>("id")); });
  k.govde("magaza_klasorde_goster",
          [](Cagri& c) { return magaza::magaza_klasorde_goster(c.u, c.al<std::string>("id")); });
}

}  // namespace eklentiler
