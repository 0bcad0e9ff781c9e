/*
 * Supplies credentials for remote operations, words rejected pushes, tests a connection and serves
 * the project form with its checks and pickers. A remote operation carries a UzakGeriCagri whose
 * callbacks get it back as payload; when libgit2 asks for a login, the secret comes from the
 * keychain, is checked and becomes a credential. Projects without a method of their own fall back
 * to the user's git credential helper. Failures carry a prefix from hata_turleri where the front
 * end has to tell them apart.
 */
#include "git/uzak.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fmt/format.h>

#include "git/hata.h"
#include "kabuk/diyalog.h"
#include "git/tutucu.h"
#include "oracle/baglantilar.h"
#include "ortak/ascii.h"
#include "ortak/dosya_oku.h"
#include "ortak/surec.h"
#include "ortak/utf8.h"

// The process environment, which yardimcidan_al copies in part for its child.
extern char** environ;

namespace fs = std::filesystem;

namespace git {

namespace {

// An error libgit2 passes back from the callback: code Auth, class Callback, the program's own text.
int kimlik_hatasi(const std::string& metin) {
  git_error_set_str(GIT_ERROR_CALLBACK, metin.c_str());
  return GIT_EAUTH;
}

// Empty for the method without a user name of its own, the one served by the credential helper.
std::string_view kullanicisi(const GitAuthYontemi& y) {
  if (auto* a = std::get_if<SshAnahtarDosyasi>(&y)) return a->kullanici;
  if (auto* a = std::get_if<SshAgent>(&y)) return a->kullanici;
  if (auto* a = std::get_if<HttpsKullaniciSifre>(&y)) return a->kullanici;
  return {};
}

// For a key file the secret is its passphrase, for HTTPS the password or token. An agent holds its
// keys itself and the helper brings its own password, so neither needs the keychain.
bool sir_gerekir(const GitAuthYontemi& y) {
  return std::holds_alternative<SshAnahtarDosyasi>(y) || std::holds_alternative<HttpsKullaniciSifre>(y);
}

// Called by libgit2 while connecting, possibly more than once. The first request for a real
// credential raises `deneme` to 1 and goes on; a second raises it to 2 and ends with an error,
// which prevents an endless loop with a wrong password.
int kimlik_cb(git_credential** cikti, const char* url, const char* url_kullanici, unsigned int turler, void* veri) {
  auto& d = *static_cast<UzakGeriCagri*>(veri);
  const std::optional<std::string_view> uk =
      url_kullanici && *url_kullanici ? std::optional<std::string_view>(url_kullanici) : std::nullopt;
  // Over SSH, libgit2 may ask for the name alone first. Answering that does not count as an
  // attempt. The configured name wins over the one in the URL; with neither, the request goes on
  // below.
  if (turler == GIT_CREDENTIAL_USERNAME) {
    std::string_view ad = kullanicisi(d.yontem);
    if (ad.empty() && uk) ad = *uk;
    if (!ad.empty()) return git_credential_username_new(cikti, std::string(ad).c_str());
  }
  // libgit2 asks again only after the server refused: one real attempt per operation.
  if (++d.deneme > 1)
    return kimlik_hatasi(fmt::format("{}the server rejected the credentials for {}", hata_turleri::GIT_KIMLIK, url));
  // Stays empty when the keychain has nothing or cannot be read. The check below turns that into
  // an error for HTTPS, while a key file may have no passphrase.
  std::optional<std::string> sir;
  if (sir_gerekir(d.yontem))
    if (auto s = baglantilar::sifre_al(baglantilar::git_hesabi(d.proje))) sir = std::move(*s);
  if (auto r = kimlik_on_denetim(d.yontem, sir); !r) return kimlik_hatasi(r.error());
  if (auto r = kimlik_olustur(cikti, d.yontem, sir, url, uk); !r) return kimlik_hatasi(r.error());
  return 0;
}

int push_durum_cb(const char* ref, const char* durum, void* veri) {
  auto& d = *static_cast<UzakGeriCagri*>(veri);
  // A null `durum` means the server took the ref. Only the first rejection is kept, and returning
  // 0 lets the remaining refs be reported; the code that pushed reads `push_red` afterwards.
  if (durum && !d.push_red) d.push_red = push_red_metni(utf8::onar(ref ? ref : ""), utf8::onar(durum));
  return 0;
}

// Writes all of `metin` to the descriptor.
bool hepsini_yaz(int fd, std::string_view metin) {
  while (!metin.empty()) {
    // A pipe may take only part of the text, so the rest is sent in the next round; an interrupted
    // call is simply repeated.
    ssize_t n = ::write(fd, metin.data(), metin.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    metin.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The length 3 is given because the list contains a NUL, at which a plain literal would end.
bool satir_sonu_var(std::string_view s) { return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos; }

}  // namespace

std::string push_red_metni(std::string_view ref, std::string_view durum) {
  // Lower case serves the comparison only; the message shows the server's own wording.
  // "non-fast-forward" gets the GIT_PUSH_GERIDE prefix, "pre-receive hook declined" gets
  // GIT_PUSH_RED.
  const std::string k = ascii::kucuk(durum);
  const bool geride = k.find("non-fast-forward") != std::string::npos || k.find("fetch first") != std::string::npos ||
                      k.find("stale info") != std::string::npos;
  return fmt::format("{}{}: {}", geride ? hata_turleri::GIT_PUSH_GERIDE : hata_turleri::GIT_PUSH_RED, ref, durum);
}

// The payload is this object's own address, so it must stay in place until the operation using
// `cb` has ended; a moved or copied one would still point to the old place.
UzakGeriCagri::UzakGeriCagri(std::string p, GitAuthYontemi y) : proje(std::move(p)), yontem(std::move(y)) {
  git_remote_init_callbacks(&cb, GIT_REMOTE_CALLBACKS_VERSION);
  cb.credentials = kimlik_cb;
  cb.payload = this;
}

// To be called before a push: libgit2 reports a ref the server refused through this callback, and
// `push_red` stays empty without it.
void UzakGeriCagri::push_durumu_izle() { cb.push_update_reference = push_durum_cb; }

Sonuc<void> kimlik_on_denetim(const GitAuthYontemi& yontem, const std::optional<std::string>& sir) {
  if (auto* a = std::get_if<SshAnahtarDosyasi>(&yontem)) {
    // stat follows links, so a link to a key file passes, while a folder or a dangling link does
    // not.
    struct stat st{};
    if (::stat(a->ozel_anahtar_yolu.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
      return hata(std::string(hata_turleri::GIT_ANAHTAR_YOK) + utf8::onar(a->ozel_anahtar_yolu));
  }
  // An empty stored secret counts as none. A key file without a secret is let through, as it may
  // be unencrypted.
  if (auto* a = std::get_if<HttpsKullaniciSifre>(&yontem); a && (!sir || sir->empty()))
    return hata(fmt::format("{}no password/token stored for user '{}'", hata_turleri::GIT_SIR_YOK,
                            utf8::onar(a->kullanici)));
  return {};
}

Sonuc<void> kimlik_olustur(git_credential** cikti, const GitAuthYontemi& yontem, const std::optional<std::string>& sir,
                           std::string_view url, std::optional<std::string_view> url_kullanici) {
  int e = 0;
  if (auto* a = std::get_if<SshAnahtarDosyasi>(&yontem)) {
    // The public key path and the passphrase are both optional and go in as null when absent.
    e = git_credential_ssh_key_new(cikti, a->kullanici.c_str(),
                                   a->genel_anahtar_yolu ? a->genel_anahtar_yolu->c_str() : nullptr,
                                   a->ozel_anahtar_yolu.c_str(), sir ? sir->c_str() : nullptr);
  } else if (auto* a = std::get_if<SshAgent>(&yontem)) {
    e = git_credential_ssh_key_from_agent(cikti, a->kullanici.c_str());
  } else if (auto* a = std::get_if<HttpsKullaniciSifre>(&yontem)) {
    e = git_credential_userpass_plaintext_new(cikti, a->kullanici.c_str(), sir ? sir->c_str() : "");
  } else {
    auto y = yardimcidan_al(url, url_kullanici);
    if (!y) return hata("failed to acquire username/password from local configuration");
    e = git_credential_userpass_plaintext_new(cikti, y->first.c_str(), y->second.c_str());
  }
  // libgit2 may have left no message, so the text falls back to a fixed word.
  if (e < 0) return hata(git_error_last() && git_error_last()->message ? git_error_last()->message : "credential");
  return {};
}

std::optional<std::pair<std::string, std::string>> yardimcidan_al(std::string_view url,
                                                                  std::optional<std::string_view> kullanici) {
  // A line break would let the URL add lines of its own to the conversation.
  if (satir_sonu_var(url) || (kullanici && satir_sonu_var(*kullanici))) return std::nullopt;
  // The request in git's credential format: one key=value per line and an empty line as the end,
  // for instance "url=…", "username=ali", "".
  std::string istek = fmt::format("url={}\n", url);
  if (kullanici) istek += fmt::format("username={}\n", *kullanici);
  istek += "\n";

  surec::Ayar s;
  s.argv = {"git", "credential", "fill"};
  s.ortam.emplace();
  // Inherited GIT_ variables, such as GIT_DIR, could tie the child to some repository or change
  // how it asks, so they are left out.
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "GIT_", 4) != 0) s.ortam->emplace_back(*e);
  // Without a terminal prompt, git fails when no helper knows the answer instead of waiting for
  // input nobody can give.
  s.ortam->emplace_back("GIT_TERMINAL_PROMPT=0");
  s.girdi = s.cikti = surec::Akis::Boru;
  s.hatalar = surec::Akis::Bos;
  s.klasor = "/";  // outside any repository: only the user's configuration counts
  auto c = surec::baslat(s);
  if (!c) return std::nullopt;
  // The request goes out whole and the pipe is closed after it, so git sees the end of its input.
  hepsini_yaz(c->girdi, istek);
  ::close(c->girdi);
  std::string yanit;
  char tampon[4096];
  // Read until the child closes its end, and only then wait for it: waiting first could block both
  // sides once the pipe is full.
  for (ssize_t n; (n = ::read(c->cikti, tampon, sizeof tampon)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    yanit.append(tampon, static_cast<std::size_t>(n));
  }
  ::close(c->cikti);
  if (surec::bekle(c->pid) != 0) return std::nullopt;
  std::optional<std::string> ad, sifre;
  for (std::size_t bas = 0; bas < yanit.size();) {
    std::size_t son = yanit.find('\n', bas);
    if (son == std::string::npos) son = yanit.size();
    std::string_view s(yanit.data() + bas, son - bas);
    // Both prefixes are 9 characters long. Only the prefix is cut, so a password that contains "="
    // stays whole.
    if (s.starts_with("username=")) ad = std::string(s.substr(9));
    if (s.starts_with("password=")) sifre = std::string(s.substr(9));
    bas = son + 1;
  }
  if (!ad || !sifre) return std::nullopt;
  return std::pair{std::move(*ad), std::move(*sifre)};
}

Sonuc<void> git_auth_sifre_kaydet(std::string_view proje, std::string_view sifre) {
  return baglantilar::sifre_kaydet(baglantilar::git_hesabi(proje), sifre);
}

GitFormDenetim git_form_denetle(const std::optional<std::string>& proje, const std::optional<std::string>& anahtar) {
  GitFormDenetim d;
  if (anahtar) {
    std::string a(utf8::bosluk_kirp(utf8::onar(*anahtar)));
    if (!a.empty()) {
      struct stat st{};
      // Set only for a non-blank path, so an untouched field stays distinct from a file that is
      // not there.
      d.anahtar_var = ::stat(a.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    }
  }
  if (proje) {
    std::string p(utf8::bosluk_kirp(utf8::onar(*proje)));
    if (!p.empty())
      if (auto s = baglantilar::sifre_al(baglantilar::git_hesabi(p))) d.sir_var = !s->empty();
  }
  return d;
}

namespace {

// Three outcomes: an error, an empty optional for a cancelled dialog, or the chosen path as text.
Sonuc<std::optional<std::string>> yol_metni(kabuk::DiyalogCevabi c) {
  if (!c) return hata(c.error());
  if (!*c) return std::optional<std::string>();
  return std::optional<std::string>(dosya_oku::yol_metni(**c));
}

}  // namespace

Sonuc<std::optional<std::string>> git_anahtar_sec(kabuk::Uygulama& u) {
  auto d = kabuk::diyaloglar(u);
  if (!d) return hata(d.error());
  kabuk::AcmaIstegi istek;
  // The dialog opens in the user's .ssh folder if there is one. The error_code form keeps an
  // unreadable home folder from throwing; the dialog then simply gets no starting folder.
  const char* ev = std::getenv("USERPROFILE");
  if (!ev) ev = std::getenv("HOME");
  std::error_code ec;
  if (ev && *ev && fs::is_directory(fs::path(ev) / ".ssh", ec)) istek.baslangic = fs::path(ev) / ".ssh";
  return yol_metni((*d)->dosya_ac(u, istek));
}

Sonuc<std::optional<std::string>> git_klasor_sec(kabuk::Uygulama& u) {
  auto d = kabuk::diyaloglar(u);
  if (!d) return hata(d.error());
  return yol_metni((*d)->klasor_sec(u));
}

Sonuc<void> kimlik_ayarla(const fs::path& klasor, std::string_view ad, std::string_view eposta) {
  kutuphane_hazirla();
  git_repository* r = nullptr;
  if (int e = git_repository_open(&r, klasor.c_str()); e < 0) return hata(kutuphane_metni(e));
  Depo depo(r);
  git_config* c = nullptr;
  if (int e = git_repository_config(&c, r); e < 0) return hata(kutuphane_metni(e));
  std::unique_ptr<git_config, Serbest<git_config, git_config_free>> ayar(c);
  // Written to the repository's own configuration, the level libgit2 prefers for writes here, so
  // the user's global identity stays as it is.
  if (int e = git_config_set_string(c, "user.name", std::string(ad).c_str()); e < 0) return hata(kutuphane_metni(e));
  if (int e = git_config_set_string(c, "user.email", std::string(eposta).c_str()); e < 0)
    return hata(kutuphane_metni(e));
  return {};
}

Sonuc<void> uzak_baglanti_testi(std::string_view url, const GitAuthYontemi& yontem, std::string_view proje) {
  kutuphane_hazirla();
  const std::string n = remote_url_normalize(url);
  git_remote* r = nullptr;
  // A detached remote needs no repository, so the test depends only on the address and the login.
  if (int e = git_remote_create_detached(&r, n.c_str()); e < 0) return hata(siniflanmis(e));
  Uzak uzak(r);
  UzakGeriCagri g(std::string(proje), yontem);
  // Connecting already runs the login through the callbacks, and no objects are downloaded. `g`
  // has to live until the disconnect, since the callbacks point into it.
  if (int e = git_remote_connect(r, GIT_DIRECTION_FETCH, &g.cb, nullptr, nullptr); e < 0) return hata(siniflanmis(e));
  if (!git_remote_connected(r)) return hata(std::string(hata_turleri::GIT_AG) + "remote connection closed");
  git_remote_disconnect(r);
  return {};
}

}  // namespace git
