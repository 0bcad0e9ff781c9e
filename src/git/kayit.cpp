/*
 * Keeps the git projects as one JSON registry: strict reading, writing, a cache of the parsed
 * records, migration of older projects, and the handling of remote URLs. A read goes from the
 * file's stat to the shared cache or the parser, then copies the records and moves passwords found
 * in URLs to the keychain; the migrating reads also fill tracked lists from the index and save the
 * result. The parser walks the text a second time, because the parsed value no longer shows
 * repeated keys or positions. A read followed by a write belongs inside one
 * `KAYIT_DEPOSU.degistir`, and the `Adim` it hands out must be passed on to `yaz`.
 */
#include "git/kayit.h"

#include <git2.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <span>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "git/hata.h"
#include "indeks/indeks.h"
#include "kabuk/kabuk.h"
#include "oracle/baglantilar.h"
#include "ortak/dil.h"
#include "ortak/dosya_oku.h"
#include "ortak/json_oku.h"
#include "ortak/utf8.h"
#include "ortak/veri_dizini.h"

namespace fs = std::filesystem;
using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

namespace git {

// The writes of the registry here go through this one object, which is what ties a read and the
// write after it into one change.
veri_deposu::Depo KAYIT_DEPOSU;

namespace {

// An unset text is written as null, so its key stays in the object.
ojson secimli(const std::optional<std::string>& s) { return s ? ojson(*s) : ojson(nullptr); }

// ---- reading context ---------------------------------------------------------------------------------------------

// What the registry's text adds to a plain JSON value: the keys each object names twice (by JSON pointer), and
// the pointer of the record that failed, so that the error can say where it is.
struct Baglam {
  // Null when a single value is read without its text; repeated keys are then not looked for.
  const std::map<std::string, std::vector<std::string>>* yinelenen = nullptr;
  // Set by the innermost record that fails.
  std::optional<std::string> hata_yolu;
};

// The record that fails first keeps its place: a failure at "/2/auth" passes through the project
// reader, which calls this again with "/2", and the pointer stays "/2/auth". `T` has to be named
// by the caller because the message alone does not tell the result type.
template <class T>
Sonuc<T> basarisiz(Baglam& b, const std::string& yol, std::string metin) {
  if (!b.hata_yolu) b.hata_yolu = yol;
  return hata(std::move(metin));
}

// The first key of `kendi` that the object at `yol` names twice.
std::optional<std::string> kendi_yinelenen(const Baglam& b, const std::string& yol,
                                           std::span<const std::string_view> kendi) {
  if (!b.yinelenen) return std::nullopt;
  auto it = b.yinelenen->find(yol);
  if (it == b.yinelenen->end()) return std::nullopt;
  // Repeated keys outside `kendi` are passed over, so they cause no error here.
  for (const auto& k : it->second)
    if (std::find(kendi.begin(), kendi.end(), k) != kendi.end()) return k;
  return std::nullopt;
}

std::string alan_hatasi(std::string_view ad, std::string_view neden) { return fmt::format("field `{}`: {}", ad, neden); }

// A key's reader whose errors name the key.
json_oku::Alan adli(json_oku::Alan a) {
  // The old reader and a copy of the name move into the new reader, which therefore does not
  // depend on the argument. The readers built here hold references to their targets, so a field
  // table must be used while the record it fills is alive.
  auto oku = std::move(a.oku);
  std::string ad(a.ad);
  a.oku = [oku = std::move(oku), ad](const json& d) -> Sonuc<void> {
    auto r = oku(d);
    if (!r) return hata(alan_hatasi(ad, r.error()));
    return {};
  };
  return a;
}

json_oku::Alan secimli_metin(std::string_view ad, std::optional<std::string>& hedef) {
  return adli({ad, false, [&hedef](const json& d) -> Sonuc<void> {
                 // Null clears the target and a text sets it; another type is an error that leaves
                 // the target as it was.
                 if (d.is_null()) {
                   hedef.reset();
                   return {};
                 }
                 if (!d.is_string()) return hata(json_oku::tur_hatasi(d, "a string or null"));
                 hedef = d.get<std::string>();
                 return {};
               }});
}

json_oku::Alan u32_alani(std::string_view ad, std::uint32_t& hedef) {
  return adli({ad, false, [&hedef](const json& d) -> Sonuc<void> {
                 // The target is assigned after the conversion has succeeded, so a bad number
                 // leaves its value alone.
                 auto v = json_oku::u32(d);
                 if (!v) return hata(v.error());
                 hedef = *v;
                 return {};
               }});
}

json_oku::Alan secimli_u32(std::string_view ad, std::optional<std::uint32_t>& hedef) {
  return adli({ad, false, [&hedef](const json& d) -> Sonuc<void> {
                 // Null stands for "not set" here, which is how `proje_json` writes an empty
                 // interval.
                 if (d.is_null()) {
                   hedef.reset();
                   return {};
                 }
                 auto v = json_oku::u32(d);
                 if (!v) return hata(v.error());
                 hedef = *v;
                 return {};
               }});
}

// The key lists serve the search for repeated keys. A field added to a reader must be added to its
// list too, or its repetition goes unnoticed.
constexpr std::string_view AUTH_ANAHTARLARI_SSH[] = {"yontem", "kullanici", "ozel_anahtar_yolu",
                                                                         "genel_anahtar_yolu"};
constexpr std::string_view AUTH_ANAHTARLARI_KULLANICI[] = {"yontem", "kullanici"};
constexpr std::string_view AUTH_ANAHTARLARI_YALIN[] = {"yontem"};
// The same ten keys as the field table in `tracked_oku_ic`.
constexpr std::string_view TRACKED_ANAHTARLARI[] = {
    "owner",           "tip",           "ad",        "repo_yolu", "son_bilinen_db_hash", "son_bilinen_git_hash",
    "last_ddl_time", "bekleyen_db_hash", "head_hash_farkli", "etkin"};
// The same fifteen keys as the field table in `proje_oku_ic`.
constexpr std::string_view PROJE_ANAHTARLARI[] = {
    "ad",          "baglanti",         "klasor_yolu",    "remote_url",      "owner_listesi",
    "auth",        "tracked_objects",  "otomatik_senkron", "bildirim",      "otomatik_stage",
    "otomatik_commit", "otomatik_push", "ddl_poll_araligi_dk", "surum",     "son_bilinen_head_oid"};

Sonuc<GitAuthYontemi> auth_oku_ic(const json& j, Baglam& b, const std::string& yol) {
  using R = GitAuthYontemi;
  if (!j.is_object())
    return basarisiz<R>(b, yol, json_oku::tur_hatasi(j, "internally tagged enum GitAuthYontemi"));
  // "yontem" is read first, since its value decides which keys count and which alternative is
  // built.
  auto it = j.find("yontem");
  if (it == j.end()) return basarisiz<R>(b, yol, "missing field `yontem`");
  if (!it->is_string()) return basarisiz<R>(b, yol, json_oku::tur_hatasi(*it, "variant identifier"));
  const std::string& y = it->get_ref<const std::string&>();
  auto oku = [&](std::span<const std::string_view> kendi, std::string_view kayit_adi,
                 std::vector<json_oku::Alan> alanlar) -> Sonuc<void> {
    // Repetition is checked before the values, so a key given twice is reported as such even when
    // its value is wrong as well. The field readers then fill the caller's local variables by
    // reference.
    if (auto k = kendi_yinelenen(b, yol, kendi)) return basarisiz<void>(b, yol, fmt::format("duplicate field `{}`", *k));
    if (auto r = json_oku::kayit(j, kayit_adi, alanlar); !r) return basarisiz<void>(b, yol, r.error());
    return {};
  };
  if (y == "ssh_anahtar_dosyasi") {
    SshAnahtarDosyasi a;
    auto r = oku(AUTH_ANAHTARLARI_SSH, "struct variant GitAuthYontemi::SshAnahtarDosyasi",
                 {adli(json_oku::alan("kullanici", a.kullanici, true)),
                  adli(json_oku::alan("ozel_anahtar_yolu", a.ozel_anahtar_yolu, true)),
                  secimli_metin("genel_anahtar_yolu", a.genel_anahtar_yolu)});
    if (!r) return hata(r.error());
    return a;
  }
  // Both methods consist of a user alone and differ in the type returned. No password is read
  // here.
  if (y == "ssh_agent" || y == "https_kullanici_sifre") {
    std::string kullanici;
    auto r = oku(AUTH_ANAHTARLARI_KULLANICI,
                 y == "ssh_agent" ? "struct variant GitAuthYontemi::SshAgent"
                                  : "struct variant GitAuthYontemi::HttpsKullaniciSifre",
                 {adli(json_oku::alan("kullanici", kullanici, true))});
    if (!r) return hata(r.error());
    if (y == "ssh_agent") return SshAgent{std::move(kullanici)};
    return HttpsKullaniciSifre{std::move(kullanici)};
  }
  if (y == "credential_helper") {
    // No fields beyond the tag, so the call serves to check the object.
    if (auto r = oku(AUTH_ANAHTARLARI_YALIN, "unit variant GitAuthYontemi::CredentialHelper", {}); !r)
      return hata(r.error());
    return CredentialHelper{};
  }
  return basarisiz<R>(b, yol,
                      fmt::format("unknown variant `{}`, expected one of `ssh_anahtar_dosyasi`, `ssh_agent`, "
                                  "`https_kullanici_sifre`, `credential_helper`",
                                  utf8::onar(y)));
}

Sonuc<GitTrackedObject> tracked_oku_ic(const json& j, Baglam& b, const std::string& yol) {
  using R = GitTrackedObject;
  // The parsed object holds one entry per key, so a repetition can be learned only from the walk
  // over the text, found by the same pointer `yol`.
  if (auto k = kendi_yinelenen(b, yol, TRACKED_ANAHTARLARI))
    return basarisiz<R>(b, yol, fmt::format("duplicate field `{}`", *k));
  GitTrackedObject t;
  const json_oku::Alan alanlar[] = {
      adli(json_oku::alan("owner", t.owner, true)),
      adli(json_oku::alan("tip", t.tip, true)),
      adli(json_oku::alan("ad", t.ad, true)),
      adli(json_oku::alan("repo_yolu", t.repo_yolu, true)),
      secimli_metin("son_bilinen_db_hash", t.son_bilinen_db_hash),
      secimli_metin("son_bilinen_git_hash", t.son_bilinen_git_hash),
      secimli_metin("last_ddl_time", t.last_ddl_time),
      secimli_metin("bekleyen_db_hash", t.bekleyen_db_hash),
      secimli_metin("head_hash_farkli", t.head_hash_farkli),
      adli(json_oku::alan("etkin", t.etkin)),
  };
  if (auto r = json_oku::kayit(j, "struct GitTrackedObject", alanlar); !r) return basarisiz<R>(b, yol, r.error());
  return t;
}

Sonuc<GitProje> proje_oku_ic(const json& j, Baglam& b, const std::string& yol) {
  using R = GitProje;
  if (auto k = kendi_yinelenen(b, yol, PROJE_ANAHTARLARI))
    return basarisiz<R>(b, yol, fmt::format("duplicate field `{}`", *k));
  GitProje p;
  const json_oku::Alan alanlar[] = {
      adli(json_oku::alan("ad", p.ad, true)),
      adli(json_oku::alan("baglanti", p.baglanti, true)),
      adli(json_oku::alan("klasor_yolu", p.klasor_yolu, true)),
      secimli_metin("remote_url", p.remote_url),
      adli(json_oku::alan("owner_listesi", p.owner_listesi, true)),
      {"auth", false,
       [&](const json& d) -> Sonuc<void> {
         // The pointer must be spelled as `Tarayici` spells it, or neither repeated keys nor the
         // position of the failure would be found.
         auto a = auth_oku_ic(d, b, yol + "/auth");
         if (!a) return hata(alan_hatasi("auth", a.error()));
         p.auth = std::move(*a);
         return {};
       }},
      {"tracked_objects", false,
       [&](const json& d) -> Sonuc<void> {
         // The nested readers add the field name themselves instead of going through `adli`,
         // because an element's error also carries its number.
         if (!d.is_array()) return hata(alan_hatasi("tracked_objects", json_oku::tur_hatasi(d, "a sequence")));
         std::vector<GitTrackedObject> v;
         v.reserve(d.size());
         for (std::size_t i = 0; i < d.size(); ++i) {
           auto t = tracked_oku_ic(d[i], b, fmt::format("{}/tracked_objects/{}", yol, i));
           if (!t) return hata(fmt::format("field `tracked_objects`: element {}: {}", i, t.error()));
           v.push_back(std::move(*t));
         }
         // The list is handed over after all elements have been read, so a bad element leaves no
         // half-filled list in the project.
         p.tracked_objects = std::move(v);
         return {};
       }},
      adli(json_oku::alan("otomatik_senkron", p.otomatik_senkron)),
      adli(json_oku::alan("bildirim", p.bildirim)),
      adli(json_oku::alan("otomatik_stage", p.otomatik_stage)),
      adli(json_oku::alan("otomatik_commit", p.otomatik_commit)),
      adli(json_oku::alan("otomatik_push", p.otomatik_push)),
      secimli_u32("ddl_poll_araligi_dk", p.ddl_poll_araligi_dk),
      u32_alani("surum", p.surum),
      secimli_metin("son_bilinen_head_oid", p.son_bilinen_head_oid),
  };
  // When a nested record failed, its pointer is already noted and `yol` does not replace it.
  if (auto r = json_oku::kayit(j, "struct GitProje", alanlar); !r) return basarisiz<R>(b, yol, r.error());
  return p;
}

// ---- the registry's text: repeated keys and places -----------------------------------------------------------

// A walk over text that already parsed as JSON: the keys each object names twice and where each container
// starts, by JSON pointer. Deep containers (below the records) are skipped without recursion.
class Tarayici {
 public:
  // Keeps a view, so the text must outlive the walk. The text must be valid JSON: the walk steps
  // over colons, commas and closing brackets without checking them.
  explicit Tarayici(std::string_view s) : s_(s) {}
  std::map<std::string, std::vector<std::string>> yinelenen;
  // The offset of the opening bracket; plain values get no entry.
  std::map<std::string, std::size_t> konum;

  void tara() { deger("", 0); }

 private:
  // The list is depth 0, a project 1, its "tracked_objects" 2, a record in it 3 and that record's
  // values 4. Containers down to depth 5 are walked and deeper ones skipped.
  static constexpr int EN_DERIN = 5;
  std::string_view s_;
  std::size_t i_ = 0;

  void bosluk() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
  }
  std::string_view dize() {
    // Starts on the opening quote. A backslash takes the next character with it, so an escaped
    // quote does not end the string. The returned view includes both quotes, which lets the JSON
    // parser decode it.
    std::size_t bas = i_++;
    while (i_ < s_.size() && s_[i_] != '"') i_ += s_[i_] == '\\' ? 2 : 1;
    ++i_;
    return s_.substr(bas, i_ - bas);
  }
  void atla() {
    // Both kinds of brackets share one counter, which is enough for valid JSON. Strings are passed
    // over whole: in [{"a":"]"}] the bracket inside the string is not counted, and the depth runs
    // 1, 2, 1, 0.
    int derinlik = 0;
    do {
      char c = s_[i_];
      if (c == '"') {
        dize();
        // Goes to the loop's condition, which still holds because the walk began on an opening
        // bracket.
        continue;
      }
      if (c == '{' || c == '[') ++derinlik;
      if (c == '}' || c == ']') --derinlik;
      ++i_;
    } while (derinlik > 0 && i_ < s_.size());
  }
  // The escapes of JSON Pointer: the key "a/b" becomes "a~1b" and "~" becomes "~0". Without them a
  // slash in a key would look like another level.
  static std::string isaretci_parcasi(std::string_view k) {
    std::string r;
    for (char c : k) {
      if (c == '~') r += "~0";
      else if (c == '/') r += "~1";
      else r += c;
    }
    return r;
  }
  void deger(const std::string& yol, int derinlik) {
    bosluk();
    if (i_ >= s_.size()) return;
    char c = s_[i_];
    if ((c == '{' || c == '[') && derinlik > EN_DERIN) {
      atla();
      return;
    }
    if (c == '{') {
      // Notes where the object starts and steps past its brace. For a repeated key the later
      // container overwrites the place of the earlier one.
      konum[yol] = i_++;
      std::vector<std::string> gorulen;
      bosluk();
      if (s_[i_] == '}') {
        ++i_;
        return;
      }
      for (;;) {
        bosluk();
        std::string k = json::parse(dize()).get<std::string>();
        // A key given three times is listed twice; the readers report the first listed key that is
        // theirs.
        if (std::find(gorulen.begin(), gorulen.end(), k) != gorulen.end()) yinelenen[yol].push_back(k);
        else gorulen.push_back(k);
        bosluk();
        ++i_;  // ':'
        deger(yol + "/" + isaretci_parcasi(k), derinlik + 1);
        bosluk();
        // Takes either the comma or the closing brace, so the position is past the object on
        // return.
        if (s_[i_++] != ',') return;  // '}'
      }
    }
    if (c == '[') {
      konum[yol] = i_++;
      bosluk();
      if (s_[i_] == ']') {
        ++i_;
        return;
      }
      for (std::size_t n = 0;; ++n) {
        // Array elements are named by their index, as in "/0/tracked_objects/3", the form
        // `proje_oku_ic` builds.
        deger(yol + "/" + std::to_string(n), derinlik + 1);
        bosluk();
        if (s_[i_++] != ',') return;  // ']'
      }
    }
    if (c == '"') {
      dize();
      return;
    }
    while (i_ < s_.size() && !std::strchr(",]} \t\n\r", s_[i_])) ++i_;
  }
};

std::string yer(std::string_view metin, std::size_t ofset) {
  std::size_t satir = 1, sutun = 1;
  for (std::size_t i = 0; i < ofset && i < metin.size(); ++i) {
    if (metin[i] == '\n') {
      ++satir;
      sutun = 1;
    } else {
      ++sutun;
    }
  }
  return fmt::format("at line {} column {}", satir, sutun);
}

Sonuc<std::string> dosya_metni(const fs::path& yol) {
  auto b = dosya_oku::baytlari_oku(yol);
  if (!b) return hata(b.error());
  // Refused, not repaired: replaced characters would otherwise be saved with the next write of the
  // list.
  if (!utf8::gecerli(*b)) return hata("stream did not contain valid UTF-8");
  return b;
}

std::string bozuk(std::string_view neden) { return fmt::format("git_projeler.json bozuk: {}", neden); }

}  // namespace

// ---- JSON ------------------------------------------------------------------------------------------------------

ojson auth_json(const GitAuthYontemi& a) {
  // The ordered form keeps the keys in the order they are assigned, so the file has a fixed
  // layout.
  ojson j = ojson::object();
  std::visit(
      [&](const auto& y) {
        using T = std::decay_t<decltype(y)>;
        // The tags and keys must stay those that `auth_oku_ic` accepts, or a written project could
        // not be read back.
        if constexpr (std::is_same_v<T, SshAnahtarDosyasi>) {
          j["yontem"] = "ssh_anahtar_dosyasi";
          j["kullanici"] = y.kullanici;
          j["ozel_anahtar_yolu"] = y.ozel_anahtar_yolu;
          j["genel_anahtar_yolu"] = secimli(y.genel_anahtar_yolu);
        } else if constexpr (std::is_same_v<T, SshAgent>) {
          j["yontem"] = "ssh_agent";
          j["kullanici"] = y.kullanici;
        } else if constexpr (std::is_same_v<T, HttpsKullaniciSifre>) {
          j["yontem"] = "https_kullanici_sifre";
          j["kullanici"] = y.kullanici;
        } else {
          // Takes whatever alternative is left, so a new method needs its own branch above or it
          // would be saved under this tag.
          j["yontem"] = "credential_helper";
        }
      },
      a);
  return j;
}

ojson tracked_json(const GitTrackedObject& t) {
  ojson j = ojson::object();
  j["owner"] = t.owner;
  j["tip"] = t.tip;
  j["ad"] = t.ad;
  j["repo_yolu"] = t.repo_yolu;
  j["son_bilinen_db_hash"] = secimli(t.son_bilinen_db_hash);
  j["son_bilinen_git_hash"] = secimli(t.son_bilinen_git_hash);
  j["last_ddl_time"] = secimli(t.last_ddl_time);
  // This field and the next are left out when unset, unlike the hashes above, which become null.
  if (t.bekleyen_db_hash) j["bekleyen_db_hash"] = *t.bekleyen_db_hash;
  if (t.head_hash_farkli) j["head_hash_farkli"] = *t.head_hash_farkli;
  j["etkin"] = t.etkin;
  return j;
}

ojson tracked_listesi_json(const std::vector<GitTrackedObject>& v) {
  ojson a = ojson::array();
  for (const auto& t : v) a.push_back(tracked_json(t));
  return a;
}

ojson proje_json(const GitProje& p) {
  ojson j = ojson::object();
  j["ad"] = p.ad;
  j["baglanti"] = p.baglanti;
  j["klasor_yolu"] = p.klasor_yolu;
  j["remote_url"] = secimli(p.remote_url);
  j["owner_listesi"] = p.owner_listesi;
  j["auth"] = auth_json(p.auth);
  j["tracked_objects"] = tracked_listesi_json(p.tracked_objects);
  j["otomatik_senkron"] = p.otomatik_senkron;
  j["bildirim"] = p.bildirim;
  j["otomatik_stage"] = p.otomatik_stage;
  j["otomatik_commit"] = p.otomatik_commit;
  j["otomatik_push"] = p.otomatik_push;
  // The counterpart of `secimli` for a number, which takes texts only.
  j["ddl_poll_araligi_dk"] = p.ddl_poll_araligi_dk ? ojson(*p.ddl_poll_araligi_dk) : ojson(nullptr);
  j["surum"] = p.surum;
  j["son_bilinen_head_oid"] = secimli(p.son_bilinen_head_oid);
  return j;
}

ojson proje_listesi_json(const std::vector<GitProje>& v) {
  ojson a = ojson::array();
  for (const auto& p : v) a.push_back(proje_json(p));
  return a;
}

// The three single readers work with an empty context: no search for repeated keys, and errors
// without a position.
Sonuc<GitAuthYontemi> auth_oku(const json& j) {
  Baglam b;
  return auth_oku_ic(j, b, "");
}
Sonuc<GitTrackedObject> tracked_oku(const json& j) {
  Baglam b;
  return tracked_oku_ic(j, b, "");
}
Sonuc<GitProje> proje_oku(const json& j) {
  Baglam b;
  return proje_oku_ic(j, b, "");
}

Sonuc<std::vector<GitProje>> kayit_coz(std::string_view metin) {
  // Must succeed before the walk, which relies on valid JSON.
  auto j = json_oku::ayristir(metin);
  if (!j) return hata(j.error());
  Tarayici t(metin);
  t.tara();
  // Where the record starts; a value that is no object or array is shown by the record around it.
  auto nerede = [&](std::string yol) {
    for (;;) {
      if (auto it = t.konum.find(yol); it != t.konum.end()) return yer(metin, it->second);
      if (yol.empty()) return yer(metin, 0);
      // Drops the last part of the pointer. If "auth" is a plain text, "/0/auth" has no place and
      // the search goes on with "/0". A non-empty pointer starts with "/", so the slash is found.
      yol.erase(yol.rfind('/'));
    }
  };
  if (!j->is_array()) return hata(fmt::format("{} {}", json_oku::tur_hatasi(*j, "a sequence"), nerede("")));
  Baglam b;
  b.yinelenen = &t.yinelenen;
  std::vector<GitProje> v;
  v.reserve(j->size());
  for (std::size_t i = 0; i < j->size(); ++i) {
    // One context serves all projects, since the first failure ends the loop and the pointer it
    // holds belongs to that failure.
    auto p = proje_oku_ic((*j)[i], b, "/" + std::to_string(i));
    if (!p) return hata(fmt::format("{} {}", p.error(), nerede(b.hata_yolu.value_or(""))));
    v.push_back(std::move(*p));
  }
  return v;
}

std::string kayit_metni(const std::vector<GitProje>& v) {
  // Indents by two and writes non-ASCII characters as they are. Invalid UTF-8 is replaced; the
  // library's default would throw.
  return proje_listesi_json(v).dump(2, ' ', false, ojson::error_handler_t::replace);
}

// ---- the registry ----------------------------------------------------------------------------------------------

Sonuc<fs::path> dosya_yolu(kabuk::Uygulama& u) {
  auto d = veri_dizini::veri_dizini(u);
  if (!d) return hata(d.error());
  std::error_code ec;
  // The data folder is created on reads as well, so the path answered has an existing parent.
  fs::create_directories(*d, ec);
  if (ec) return hata(dosya_oku::sistem_hatasi(ec.value()));
  return *d / KAYIT_DOSYASI;
}

namespace {

// The registry as last parsed, kept behind the identity of the file it came from: the strict reader takes far
// longer over a large registry than a stat. Timestamps have the granularity of the kernel's clock tick (or
// coarser, on some file systems), so a file rewritten in place with the same size within one tick of its
// reading keeps its identity: an entry read that soon after the file's change is trusted only while its bytes
// still compare equal, and on the stat alone once a read comes well after the change.
struct DosyaKimligi {
  // Device and inode tell a file that was put in place by a rename from the one before it, even
  // when size and times agree.
  dev_t aygit = 0;
  ino_t dugum = 0;
  off_t boyut = 0;
  // Last modification and last status change. The second also moves when a program sets the first
  // one back.
  timespec degisim{}, durum{};
  bool operator==(const DosyaKimligi& b) const {
    return aygit == b.aygit && dugum == b.dugum && boyut == b.boyut && degisim.tv_sec == b.degisim.tv_sec &&
           degisim.tv_nsec == b.degisim.tv_nsec && durum.tv_sec == b.durum.tv_sec && durum.tv_nsec == b.durum.tv_nsec;
  }
};

struct KayitOnbellegi {
  fs::path yol;
  DosyaKimligi kimlik;
  bool kimlik_yeter = false;  // read long enough after the file's last change
  // Kept whole, so that a file read again can be compared with it and need not be parsed again.
  std::string metin;
  std::shared_ptr<const std::vector<GitProje>> kayit;  // before any URL password was moved; shared by the entries
                                                      // of one text
};

// Beyond the coarsest timestamp granularity of the file systems a data folder lives on.
constexpr std::int64_t GUVENLI_ARA_NS = 2'000'000'000;

std::mutex ONBELLEK_KILIDI;
std::shared_ptr<const KayitOnbellegi> ONBELLEK;  // guarded by ONBELLEK_KILIDI; an entry is never changed

// Hands out its own reference, so a reader's entry stays alive when another thread replaces the
// cached one.
std::shared_ptr<const KayitOnbellegi> onbellek() {
  std::lock_guard k(ONBELLEK_KILIDI);
  return ONBELLEK;
}

// The order must match the fields of `DosyaKimligi`: modification time before status change time.
DosyaKimligi kimlik(const struct stat& st) {
  return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// Widened to 64 bits before the multiplication, so seconds since 1970 fit as nanoseconds.
std::int64_t ns(const timespec& t) { return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

// The registry's records as in the file, from the cache when the file is the one it holds; shared, never changed.
Sonuc<std::shared_ptr<const KayitOnbellegi>> kayit_paylasik(const fs::path& yol, const struct stat& st) {
  // Identity from the caller's stat, taken before the file is read.
  const DosyaKimligi once = kimlik(st);
  auto e = onbellek();
  // The quick way: the same path and identity, and an entry old enough to rely on them, so the
  // file is not opened.
  if (e && e->yol == yol && e->kimlik_yeter && e->kimlik == once) return e;
  // The clock is taken before the bytes, so the age worked out below is that at the start of the
  // read and is not made larger by a slow one.
  timespec simdi{};
  ::clock_gettime(CLOCK_REALTIME, &simdi);
  auto metin = dosya_metni(yol);
  if (!metin) return hata(metin.error());
  struct stat st2{};
  // The second stat shows whether the file was replaced or changed between the caller's stat and
  // the end of the read.
  const bool ayni_dosya = ::stat(yol.c_str(), &st2) == 0 && kimlik(st2) == once;
  auto yeni = std::make_shared<KayitOnbellegi>();
  if (e && e->yol == yol && e->metin == *metin) {
    yeni->kayit = e->kayit;  // the same text (under a newer stamp, or not yet old enough): the same records
  } else {
    auto r = kayit_coz(*metin);
    if (!r) return hata(bozuk(r.error()));
    yeni->kayit = std::make_shared<const std::vector<GitProje>>(std::move(*r));
  }
  yeni->yol = yol;
  yeni->kimlik = once;
  // With a change at 10.0 s, a read at 11.5 s gives 12.0 < 11.5, so the next read compares bytes;
  // a read at 12.5 s is late enough for the stat alone. Both times must pass.
  yeni->kimlik_yeter = ns(once.durum) + GUVENLI_ARA_NS < ns(simdi) && ns(once.degisim) + GUVENLI_ARA_NS < ns(simdi);
  yeni->metin = std::move(*metin);
  // The file changed while it was read: what was read may belong to either identity, so it is not kept.
  if (!ayni_dosya) return std::shared_ptr<const KayitOnbellegi>(std::move(yeni));
  // The lock covers just the exchange of the pointer. Two threads may parse the same file at once;
  // the later one's entry then stays.
  std::lock_guard k(ONBELLEK_KILIDI);
  ONBELLEK = yeni;
  return std::shared_ptr<const KayitOnbellegi>(std::move(yeni));
}

Sonuc<std::vector<GitProje>> kayit_oku(const fs::path& yol, const struct stat& st) {
  auto e = kayit_paylasik(yol, st);
  if (!e) return hata(e.error());
  // A full copy, because callers change the records while the cached ones are shared.
  return *(*e)->kayit;
}

// The registry as read, and whether a URL password was moved out of it (the file still holds it).
Sonuc<std::vector<GitProje>> oku_ic(kabuk::Uygulama& u, bool* tasindi) {
  auto yol = dosya_yolu(u);
  if (!yol) return hata(yol.error());
  struct stat st{};
  // No file yet means an empty registry, not an error.
  if (::stat(yol->c_str(), &st) != 0) return std::vector<GitProje>{};
  auto v = kayit_oku(*yol, st);
  if (!v) return v;
  // A project the move refuses keeps its URL as it was: nothing of it is lost.
  for (auto& p : *v)
    if (auto r = url_sifresini_tasi(p); r && *r && tasindi) *tasindi = true;
  return v;
}

}  // namespace

// Passwords are moved in the answered copies and to the keychain, but the file is not rewritten
// here.
Sonuc<std::vector<GitProje>> oku(kabuk::Uygulama& u) { return oku_ic(u, nullptr); }

Sonuc<void> yaz(const Adim& adim, kabuk::Uygulama& u, const std::vector<GitProje>& v) {
  // The whole list replaces the file's content, so `v` must hold all projects and not just the
  // changed one.
  std::string metin = kayit_metni(v);
  auto yol = dosya_yolu(u);
  if (!yol) return hata(yol.error());
  return KAYIT_DEPOSU.yaz(adim, *yol, metin);
}

// For callers that are not inside a change: it opens one of its own for this single write. What
// the list was read from is not covered by it.
Sonuc<void> yaz(kabuk::Uygulama& u, const std::vector<GitProje>& v) {
  return KAYIT_DEPOSU.degistir([&](const Adim& a) { return yaz(a, u, v); });
}

Sonuc<std::vector<GitProje>> oku_migrasyonlu(kabuk::Uygulama& u) {
  bool tasindi = false;
  auto v = oku_ic(u, &tasindi);
  if (!v) return v;
  // The usual case ends here without opening a change: no password was moved and all projects are
  // current.
  if (!tasindi && std::none_of(v->begin(), v->end(), [](const GitProje& p) { return p.surum < GUNCEL_SURUM; }))
    return v;
  // Reads again inside the change, because the file may have been changed since the first read,
  // whose result is dropped.
  return KAYIT_DEPOSU.degistir([&](const Adim& a) { return oku_migrasyonlu(a, u); });
}

namespace {

Sonuc<std::vector<std::array<std::string, 3>>> migrasyon_satirlari(SQLite::Database& db,
                                                                   const std::vector<std::string>& ownerlar) {
  // Placeholders are numbered across both lists: two owners give "?1,?2" and the types go on from
  // "?3".
  std::string yer_o, yer_t;
  int n = 1;
  for (std::size_t i = 0; i < ownerlar.size(); ++i) yer_o += fmt::format("{}?{}", i ? "," : "", n++);
  for (std::size_t i = 0; i < std::size(MIGRASYON_TIPLERI); ++i) yer_t += fmt::format("{}?{}", i ? "," : "", n++);
  try {
    SQLite::Statement s(db, fmt::format("SELECT owner, type, name FROM objects WHERE owner IN ({}) AND type IN ({}) "
                                        "ORDER BY owner, type, name",
                                        yer_o, yer_t));
    // Binding follows the same order, owners first and then types, or the values would land in the
    // wrong list.
    int i = 1;
    for (const auto& o : ownerlar) s.bind(i++, o);
    for (auto t : MIGRASYON_TIPLERI) s.bind(i++, std::string(t));
    std::vector<std::array<std::string, 3>> v;
    while (s.executeStep())
      v.push_back({s.getColumn(0).getString(), s.getColumn(1).getString(), s.getColumn(2).getString()});
    return v;
  } catch (const std::exception& e) {
    // Reported and not taken as "no rows", since an empty answer would mark the project as
    // migrated with nothing tracked.
    return hata(std::string(e.what()));
  }
}

}  // namespace

Sonuc<std::vector<GitProje>> oku_migrasyonlu(const Adim& adim, kabuk::Uygulama& u) {
  // Also set when `oku_ic` has moved a password, so the cleaned URL is saved even if no project
  // needs migrating.
  bool degisti = false;
  auto v = oku_ic(u, &degisti);
  if (!v) return v;
  for (auto& p : *v) {
    if (p.surum >= GUNCEL_SURUM) continue;
    Indeks* d = u.bul<Indeks>();
    // A failure for one project ends the whole call before the write, so the registry file keeps
    // the old versions and a later read tries again.
    if (!d) return hata("indeks yok");
    auto anahtar = indeks::indeks_hazirla_ic(u, *d, p.baglanti);
    if (!anahtar) return hata(anahtar.error());
    std::vector<std::array<std::string, 3>> satirlar;
    {
      // Held for the query on the shared database, and released before the registry is written.
      std::lock_guard il(d->kilit);
      auto it = d->acik.find(*anahtar);
      if (it == d->acik.end() || !it->second) return hata("indeks yok");
      // A project without owners needs no query and migrates to an empty tracked list.
      if (!p.owner_listesi.empty()) {
        auto r = migrasyon_satirlari(*it->second, p.owner_listesi);
        if (!r) return hata(r.error());
        satirlar = std::move(*r);
      }
    }
    // Replaces the previous tracked list, then the new version number keeps the project from being
    // migrated a second time.
    p.tracked_objects = migrasyon_tracked_objects(p.klasor_yolu, satirlar);
    p.surum = GUNCEL_SURUM;
    degisti = true;
  }
  // One write for all projects changed in this pass.
  if (degisti)
    if (auto r = yaz(adim, u, *v); !r) return hata(r.error());
  return v;
}

std::string proje_yok_metni(std::string_view ad) { return fmt::format("git projesi bulunamadı: {}", ad); }

namespace {

// Takes the list by value, so the project found can be moved out of it. The first one of that name
// wins.
Sonuc<GitProje> ilk(Sonuc<std::vector<GitProje>> v, std::string_view ad) {
  if (!v) return hata(v.error());
  for (auto& p : *v)
    if (p.ad == ad) return std::move(p);
  return hata(proje_yok_metni(ad));
}

}  // namespace

Sonuc<GitProje> proje_bul(kabuk::Uygulama& u, std::string_view ad) { return ilk(oku(u), ad); }
Sonuc<GitProje> proje_bul_migrasyonlu(kabuk::Uygulama& u, std::string_view ad) {
  // A registry of many tracked objects is read for one project on every status: only that project is copied out
  // of the shared records. Anything that reading must change first (a project to migrate, a URL password to move
  // to the keychain) goes the whole way.
  auto yol = dosya_yolu(u);
  if (!yol) return hata(yol.error());
  struct stat st{};
  if (::stat(yol->c_str(), &st) == 0)
    if (auto e = kayit_paylasik(*yol, st)) {
      const auto& v = *(*e)->kayit;
      // All projects must be current, not just the one asked for, because the long way migrates
      // the whole list.
      const bool hepsi_guncel = std::none_of(v.begin(), v.end(), [](const GitProje& p) { return p.surum < GUNCEL_SURUM; });
      for (const auto& p : v)
        if (p.ad == ad && hepsi_guncel && !(p.remote_url && url_sifresi(*p.remote_url))) return p;
    }
  // A missing file, an unreadable one and an unknown name end here too, so their answers come from
  // the ordinary read.
  return ilk(oku_migrasyonlu(u), ad);
}

// Looks at the records as they are in the file: no migration, no keychain and no write. Failures
// and an unknown name both give nothing.
std::optional<std::string> proje_klasoru_tahmini(kabuk::Uygulama& u, std::string_view ad) {
  auto yol = dosya_yolu(u);
  if (!yol) return std::nullopt;
  struct stat st{};
  if (::stat(yol->c_str(), &st) != 0) return std::nullopt;
  auto e = kayit_paylasik(*yol, st);
  if (!e) return std::nullopt;
  for (const auto& p : *(*e)->kayit)
    if (p.ad == ad) return p.klasor_yolu;
  return std::nullopt;
}

Sonuc<bool> proje_yamala(kabuk::Uygulama& u, std::string_view ad, const std::function<void(GitProje&)>& degisim) {
  return KAYIT_DEPOSU.degistir([&](const Adim& a) -> Sonuc<bool> {
    // The plain read: an older project is changed without being migrated. Passwords it moved out
    // of URLs are saved by the write below.
    auto v = oku(u);
    if (!v) return hata(v.error());
    auto it = std::find_if(v->begin(), v->end(), [&](const GitProje& p) { return p.ad == ad; });
    // A project that is gone is answered with false and not as an error, and nothing is written.
    if (it == v->end()) return false;
    degisim(*it);
    if (auto r = yaz(a, u, *v); !r) return hata(r.error());
    return true;
  });
}

std::optional<UrlSifresi> url_sifresi(std::string_view url) {
  const std::size_t sema = url.find("://");
  // Without a scheme in front of "://" there is nothing to take apart, which also covers the short
  // host:path form of SSH.
  if (sema == std::string_view::npos || sema == 0) return std::nullopt;
  for (char c : url.substr(0, sema))
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '.' && c != '-') return std::nullopt;
  const std::size_t bas = sema + 3;
  // The authority ends at the first "/", "?" or "#", or with the text, so an "@" further on in the
  // path is not mistaken for the end of a password.
  const std::size_t son = std::min(url.find_first_of("/?#", bas), url.size());
  const std::string_view yetki = url.substr(bas, son - bas);
  // The last "@" ends the user information, so a password that holds an unescaped "@" stays whole.
  const std::size_t at = yetki.rfind('@');
  if (at == std::string_view::npos) return std::nullopt;
  const std::string_view bilgi = yetki.substr(0, at);
  // The first colon separates user and password; later colons belong to the password. A user alone
  // or an empty password counts as no password.
  const std::size_t iki_nokta = bilgi.find(':');
  if (iki_nokta == std::string_view::npos || iki_nokta + 1 == bilgi.size()) return std::nullopt;
  const std::string_view kullanici = bilgi.substr(0, iki_nokta);
  UrlSifresi r;
  // Joins everything up to and including "://" with what follows the "@", so neither user nor
  // password remains.
  r.url = std::string(url.substr(0, bas)).append(url.substr(bas + at + 1));
  // Both parts are percent-decoded: "u:a%40b" gives the user "u" and the password "a@b".
  r.kullanici = utf8::yuzde_coz(kullanici);
  r.sifre = utf8::yuzde_coz(bilgi.substr(iki_nokta + 1));
  return r;
}

Sonuc<bool> url_sifresini_tasi(GitProje& p) {
  if (!p.remote_url) return false;
  auto s = url_sifresi(*p.remote_url);
  if (!s) return false;
  // The move would replace the sign-in method, so a project that uses a key file is refused
  // instead.
  if (std::holds_alternative<SshAnahtarDosyasi>(p.auth)) return hata(dil::metin("git.url-sifresi-anahtarla"));
  // The keychain comes first: if it fails, the project still has its URL and method, and the
  // password is not lost.
  if (auto r = baglantilar::sifre_kaydet(baglantilar::git_hesabi(p.ad), s->sifre); !r) return hata(r.error());
  // The URL's user and password were what signed in (they go before any method): the same pair, the user named
  // by the method and the password from the keychain. The user leaves the URL too: with a user alone there, the
  // library first tries it with an empty password.
  std::string kullanici = std::move(s->kullanici);
  // A URL with a password but no user takes the user already named by the method, if that is the
  // same method.
  if (auto* a = std::get_if<HttpsKullaniciSifre>(&p.auth); a && kullanici.empty()) kullanici = a->kullanici;
  p.auth = HttpsKullaniciSifre{std::move(kullanici)};
  p.remote_url = std::move(s->url);
  // The project is changed in memory; the caller has to save it, or the file keeps the old URL.
  return true;
}

bool uzak_var(const GitProje& p) {
  // A URL made of white space counts as no remote.
  return p.remote_url && !utf8::bosluk_kirp(utf8::onar(*p.remote_url)).empty();
}

std::string remote_url_normalize(std::string_view url) {
  std::string s(url);
  while (!s.empty() && s.back() == '/') s.pop_back();
  // Trailing slashes are gone by now, so a repository written as "r//" ends as "r.git". Other
  // schemes lose their slashes but get no suffix.
  if (s.size() > 6 && (s.starts_with("http://") || s.starts_with("https://")) && !s.ends_with(".git")) s += ".git";
  return s;
}

// On success the caller owns the remote and has to free it; on failure there is nothing to free.
Sonuc<git_remote*> origin_ac_veya_olustur(git_repository* depo, std::string_view url) {
  kutuphane_hazirla();
  const std::string n = remote_url_normalize(url);
  git_remote* r = nullptr;
  int e = git_remote_lookup(&r, depo, "origin");
  if (e == GIT_ENOTFOUND) {
    e = git_remote_create(&r, depo, "origin", n.c_str());
    if (e < 0) return hata(kutuphane_metni(e));
  } else if (e < 0) {
    return hata(kutuphane_metni(e));
  } else {
    const char* mevcut = git_remote_url(r);
    // The stored URL is compared with the normalised one, and the configuration is written only
    // when they differ.
    if (!mevcut || n != mevcut) {
      e = git_remote_set_url(depo, "origin", n.c_str());
      if (e < 0) {
        // The text is taken before the remote is freed, since it comes from the library's last
        // error, which later calls may change.
        std::string m = kutuphane_metni(e);
        git_remote_free(r);
        return hata(m);
      }
    }
  }
  git_remote_free(r);
  r = nullptr;
  // Looked up again because `git_remote_set_url` changes the configuration and not a remote object
  // that is already loaded.
  e = git_remote_lookup(&r, depo, "origin");
  if (e < 0) return hata(kutuphane_metni(e));
  return r;
}

}  // namespace git
