/*
 * Turns libgit2 failures into error texts. A failed call's number goes to son_hata, which adds the
 * library's last message and class; kutuphane_metni renders these with their names, and git_hata
 * puts the recognised kind in front. The library keeps its last error per thread, so the
 * conversion has to run on the failing thread before another libgit2 call. Library start-up and
 * the check that a folder opens as a repository live here as well.
 */
#include "git/hata.h"

#include <git2.h>
#include <sys/stat.h>

#include <array>
#include <initializer_list>
#include <mutex>

#include <fmt/format.h>

#include "komut/hata_turleri.h"
#include "ortak/ascii.h"
#include "ortak/dosya_oku.h"

namespace git {

namespace {

// libgit2's error classes by number (index 0 unused).
constexpr std::array<std::string_view, 35> SINIFLAR = {
    "",         "NoMemory",  "Os",       "Invalid",    "Reference", "Zlib",      "Repository", "Config",
    "Regex",    "Odb",       "Index",    "Object",     "Net",       "Tag",       "Tree",       "Indexer",
    "Ssl",      "Submodule", "Thread",   "Stash",      "Checkout",  "FetchHead", "Merge",      "Ssh",
    "Filter",   "Revert",    "Callback", "CherryPick", "Describe",  "Rebase",    "Filesystem", "Patch",
    "Worktree", "Sha1",      "Http"};

// These values are positions in SINIFLAR and have to stay in step with it: 12 is "Net", 23 is
// "Ssh".
constexpr int SINIF_OS = 2, SINIF_REFERENCE = 4, SINIF_NET = 12, SINIF_SSH = 23, SINIF_HTTP = 34;

// The specific codes; the generic -1 and the internal -25 to -32 have no name here.
std::string_view kod_adi(int kod) {
  switch (kod) {
    case -3: return "NotFound";
    case -4: return "Exists";
    case -5: return "Ambiguous";
    case -6: return "BufSize";
    case -7: return "User";
    case -8: return "BareRepo";
    case -9: return "UnbornBranch";
    case -10: return "Unmerged";
    case -11: return "NotFastForward";
    case -12: return "InvalidSpec";
    case -13: return "Conflict";
    case -14: return "Locked";
    case -15: return "Modified";
    case -16: return "Auth";
    case -17: return "Certificate";
    case -18: return "Applied";
    case -19: return "Peel";
    case -20: return "Eof";
    case -21: return "Invalid";
    case -22: return "Uncommitted";
    case -23: return "Directory";
    case -24: return "MergeConflict";
    case -33: return "HashsumMismatch";
    case -34: return "IndexDirty";
    case -35: return "ApplyFail";
    case -36: return "Owner";
    case -37: return "Timeout";
    default: return "";
  }
}

// The search is case-sensitive, so the text must already be lower-cased and the phrases written in
// lower case.
bool herhangi(const std::string& k, std::initializer_list<std::string_view> ifadeler) {
  for (auto i : ifadeler)
    if (k.find(i) != std::string::npos) return true;
  return false;
}

}  // namespace

void kutuphane_hazirla() {
  static std::once_flag bir;
  // Threads arriving during the first call wait until initialisation has finished, so none goes on
  // with an unready library.
  std::call_once(bir, [] { git_libgit2_init(); });
}

KutuphaneHatasi son_hata(int kod) {
  KutuphaneHatasi h;
  h.kod = kod;
  // Class and message are copied, since the library may overwrite its own record on the next
  // failure. Without a message the class keeps its default and a fixed text is used.
  if (const git_error* e = git_error_last(); e && e->message) {
    h.sinif = e->klass;
    h.mesaj = e->message;
  } else {
    h.mesaj = "unknown libgit2 error";
  }
  return h;
}

std::string kutuphane_metni(const KutuphaneHatasi& h) {
  std::string s = h.mesaj;
  // The range test guards the table lookup; a class outside it adds nothing. Message "x" with
  // class 4 and code -4 becomes "x; class=Reference (4); code=Exists (-4)".
  if (h.sinif >= 1 && h.sinif < static_cast<int>(SINIFLAR.size()))
    s += fmt::format("; class={} ({})", SINIFLAR[static_cast<std::size_t>(h.sinif)], h.sinif);
  if (auto ad = kod_adi(h.kod); !ad.empty()) s += fmt::format("; code={} ({})", ad, h.kod);
  return s;
}

std::optional<std::string_view> git_hata_turu(const KutuphaneHatasi& h) {
  // Codes are tried before message texts because they do not depend on wording. Where a code
  // counts only with the reference class, any other class falls through to the phrases below.
  switch (h.kod) {
    case GIT_EEXISTS:
      if (h.sinif == SINIF_REFERENCE) return hata_turleri::GIT_DAL_VAR;
      break;
    case GIT_ENONFASTFORWARD: return hata_turleri::GIT_PUSH_GERIDE;
    case GIT_EINVALIDSPEC:
      if (h.sinif == SINIF_REFERENCE) return hata_turleri::GIT_DAL_ADI;
      break;
    case GIT_ECONFLICT: return hata_turleri::GIT_CAKISMA;
    case GIT_ELOCKED: return hata_turleri::GIT_KILITLI;
    case GIT_ECERTIFICATE: return hata_turleri::GIT_HOST_ANAHTARI;
    default: break;
  }
  const std::string k = ascii::kucuk(h.mesaj);
  if (herhangi(k, {"hostkey preference", "requested method(s) are not currently supported",
                   "unable to exchange encryption keys"}))
    return hata_turleri::GIT_SSH_ALGORITMA;
  if (herhangi(k, {"unable to open private key file"})) return hata_turleri::GIT_ANAHTAR_YOK;
  // Tested after the algorithm and key-file phrases, which name a more exact cause; placed
  // earlier, this code would hide them behind the general authentication kind.
  if (h.kod == GIT_EAUTH) return hata_turleri::GIT_KIMLIK;
  if (herhangi(k, {"authentication replays", "failed to authenticate ssh session",
                   "username/publickey combination invalid", "unable to extract public key from private key",
                   "authentication required", "failed to acquire username/password", "status code: 401",
                   "status code: 403"}))
    return hata_turleri::GIT_KIMLIK;
  if (herhangi(k, {"invalid or unknown remote ssh hostkey", "hostkey mismatch", "certificate"}))
    return hata_turleri::GIT_HOST_ANAHTARI;
  if (herhangi(k, {"could not find repository", "status code: 404", "repository not found",
                   "does not appear to be a git repository", "not a git repository", "failed to resolve path"}))
    return hata_turleri::GIT_UZAK_DEPO_YOK;
  // Phrases such as "timed out" count as a network failure only from these classes; from another
  // class the same words are not taken as one.
  const bool ag_sinifi =
      h.sinif == SINIF_OS || h.sinif == SINIF_NET || h.sinif == SINIF_SSH || h.sinif == SINIF_HTTP;
  if (ag_sinifi && herhangi(k, {"failed to resolve address", "could not resolve host",
                                "server name or address could not be resolved", "failed to connect",
                                "connection refused", "timed out", "network is unreachable", "failed to send request",
                                "failed to start ssh session", "connection reset"}))
    return hata_turleri::GIT_AG;
  if (herhangi(k, {"conflict prevents checkout", "conflicts prevent checkout"})) return hata_turleri::GIT_CAKISMA;
  // Two separate fragments are looked for because the rejected name stands between them in the
  // message.
  if (k.find("reference name") != std::string::npos && k.find("is not valid") != std::string::npos)
    return hata_turleri::GIT_DAL_ADI;
  return std::nullopt;
}

std::string git_hata(KutuphaneHatasi h) {
  // A text that already starts with the prefix is returned as it is, so passing it through again
  // adds neither a second kind nor another class and code.
  if (h.mesaj.starts_with(hata_turleri::GIT_ONEKI)) return std::move(h.mesaj);
  std::string s(git_hata_turu(h).value_or(""));
  return s + kutuphane_metni(h);
}

std::string siniflanmis(int kod) { return git_hata(son_hata(kod)); }
std::string kutuphane_metni(int kod) { return kutuphane_metni(son_hata(kod)); }

Sonuc<void> depo_hazir(const std::filesystem::path& klasor) {
  kutuphane_hazirla();
  git_repository* r = nullptr;
  if (git_repository_open(&r, klasor.c_str()) == 0) {
    // Only whether the folder opens matters, so the handle is released at once.
    git_repository_free(r);
    return {};
  }
  struct stat st{};
  // Reached only after opening failed: stat then tells a folder that cannot be reached from one
  // that is there but does not open as a repository.
  if (::stat(klasor.c_str(), &st) != 0) return hata(std::string(ONEK_KLASOR_YOK) + dosya_oku::yol_metni(klasor));
  return hata(std::string(ONEK_DEPO_YOK) + dosya_oku::yol_metni(klasor));
}

}  // namespace git
