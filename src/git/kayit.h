#pragma once
// Git projects: the three records (project, tracked object, authentication method), their JSON in the registry's
// key order, and the registry `git_projeler.json` in the data folder: read, write, find, the migration of
// version-1 projects from the object index, and the locked read-modify-write of one project. Every write
// replaces the file atomically; a read parses the file again only when it is no longer the one parsed last.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ortak/sonuc.h"
#include "ortak/veri_deposu.h"

namespace kabuk {
class Uygulama;
}
struct git_repository;
struct git_remote;

namespace git {

inline constexpr std::string_view KAYIT_DOSYASI = "git_projeler.json";
// The record layout this version writes; projects below it still describe their objects by owner only.
inline constexpr std::uint32_t GUNCEL_SURUM = 2;
// Object types that a version-1 project tracked, in this order.
inline constexpr std::string_view MIGRASYON_TIPLERI[] = {"PROCEDURE", "FUNCTION", "PACKAGE",
                                                         "PACKAGE BODY", "TRIGGER", "TYPE"};

// ---- records ---------------------------------------------------------------------------------------------------

struct SshAnahtarDosyasi {
  std::string kullanici;
  std::string ozel_anahtar_yolu;
  std::optional<std::string> genel_anahtar_yolu;
  bool operator==(const SshAnahtarDosyasi&) const = default;
};
struct SshAgent {
  std::string kullanici;
  bool operator==(const SshAgent&) const = default;
};
struct HttpsKullaniciSifre {
  std::string kullanici;
  bool operator==(const HttpsKullaniciSifre&) const = default;
};
struct CredentialHelper {
  bool operator==(const CredentialHelper&) const = default;
};
using GitAuthYontemi = std::variant<SshAnahtarDosyasi, SshAgent, HttpsKullaniciSifre, CredentialHelper>;

// Field order is the written key order. Identity inside a project: (owner, tip, ad), byte for byte.
struct GitTrackedObject {
  std::string owner;
  std::string tip;
  std::string ad;
  std::string repo_yolu;
  std::optional<std::string> son_bilinen_db_hash;
  std::optional<std::string> son_bilinen_git_hash;
  std::optional<std::string> last_ddl_time;
  std::optional<std::string> bekleyen_db_hash;  // written only when present
  std::optional<std::string> head_hash_farkli;  // written only when present
  bool etkin = true;
  bool operator==(const GitTrackedObject&) const = default;
};

// Defaults are those of a key missing on reading.
struct GitProje {
  std::string ad;
  std::string baglanti;
  std::string klasor_yolu;
  std::optional<std::string> remote_url;
  std::vector<std::string> owner_listesi;
  GitAuthYontemi auth = CredentialHelper{};
  std::vector<GitTrackedObject> tracked_objects;
  bool otomatik_senkron = true;
  bool bildirim = true;
  bool otomatik_stage = false;
  bool otomatik_commit = false;
  bool otomatik_push = false;
  std::optional<std::uint32_t> ddl_poll_araligi_dk;
  std::uint32_t surum = 1;
  std::optional<std::string> son_bilinen_head_oid;
  bool operator==(const GitProje&) const = default;
};

// Whether the project has a remote to fetch from and push to: a blank URL, as an emptied settings field leaves
// it, is none.
bool uzak_var(const GitProje& p);

// ---- JSON --------------------------------------------------------------------------------------------------------

nlohmann::ordered_json auth_json(const GitAuthYontemi& a);
nlohmann::ordered_json tracked_json(const GitTrackedObject& t);
nlohmann::ordered_json tracked_listesi_json(const std::vector<GitTrackedObject>& v);
nlohmann::ordered_json proje_json(const GitProje& p);
nlohmann::ordered_json proje_listesi_json(const std::vector<GitProje>& v);

// One record from a JSON value (a command argument): required keys, defaults, nulls only for the optional keys,
// u32 ranges; an object, or an array of the values in key order. The error is the reader's text ("missing field
// `ad`", "invalid type: null, expected a boolean", "unknown variant `x`, expected one of ...").
Sonuc<GitAuthYontemi> auth_oku(const nlohmann::json& j);
Sonuc<GitTrackedObject> tracked_oku(const nlohmann::json& j);
Sonuc<GitProje> proje_oku(const nlohmann::json& j);

// The registry's text to records. Besides the rules above, one of a record's own keys given twice fails
// ("duplicate field `ad`"); an unknown key may repeat. Errors name the line and column of the failing record.
Sonuc<std::vector<GitProje>> kayit_coz(std::string_view metin);
// Pretty layout, two spaces, no newline at the end; "[]" for none.
std::string kayit_metni(const std::vector<GitProje>& v);

// ---- the registry ------------------------------------------------------------------------------------------------

// The registry file's store: every read-modify-write of it is one of its changes. Its lock is taken before the
// `Indeks` state lock, never after it, and never together with the automatic-commit lock.
extern veri_deposu::Depo KAYIT_DEPOSU;
using Adim = veri_deposu::Depo::Adim;

// The file's path; the data folder is created first.
Sonuc<std::filesystem::path> dosya_yolu(kabuk::Uygulama& u);
// Every project in file order; no file is an empty registry (and creates none). A file that does not read is
// "git_projeler.json bozuk: {reason}". A URL password an older version kept in the file is moved to the
// keychain on the way (`url_sifresini_tasi`); the file itself is rewritten by the next write, or by
// `oku_migrasyonlu`.
Sonuc<std::vector<GitProje>> oku(kabuk::Uygulama& u);
// Replaces the file in one atomic step, inside a change of `KAYIT_DEPOSU`; without `adim`, as a change of its own.
Sonuc<void> yaz(const Adim& adim, kabuk::Uygulama& u, const std::vector<GitProje>& v);
Sonuc<void> yaz(kabuk::Uygulama& u, const std::vector<GitProje>& v);

// The registry with every project below version 2 given tracked objects from its connection's object index and
// version 2, and every URL password moved to the keychain, written back once when anything changed. The
// write-back is a change of `KAYIT_DEPOSU` on a fresh read; a registry with nothing to migrate is read without it.
Sonuc<std::vector<GitProje>> oku_migrasyonlu(kabuk::Uygulama& u);
// The same inside a change already under way.
Sonuc<std::vector<GitProje>> oku_migrasyonlu(const Adim& adim, kabuk::Uygulama& u);
// One tracked object per (owner, type, name) row, from the project's folder.
std::vector<GitTrackedObject> migrasyon_tracked_objects(std::string_view klasor,
                                                        const std::vector<std::array<std::string, 3>>& satirlar);

// The first project named exactly `ad`; else "git projesi bulunamadı: {ad}".
Sonuc<GitProje> proje_bul(kabuk::Uygulama& u, std::string_view ad);
Sonuc<GitProje> proje_bul_migrasyonlu(kabuk::Uygulama& u, std::string_view ad);
// The folder of the first project named `ad` as the shared records hold it, without copying the project: a
// guess to start work with before `proje_bul_migrasyonlu` answers. Nothing when the records cannot be read.
std::optional<std::string> proje_klasoru_tahmini(kabuk::Uygulama& u, std::string_view ad);
std::string proje_yok_metni(std::string_view ad);

// One change of `KAYIT_DEPOSU`: a fresh read, the change on the first project of that name, the write. False (and no
// write) when there is no such project; a change that yields a value hands it out through its capture.
Sonuc<bool> proje_yamala(kabuk::Uygulama& u, std::string_view ad, const std::function<void(GitProje&)>& degisim);

// ---- a remote URL's password ---------------------------------------------------------------------------------

// A URL whose user part holds a password ("https://user:TOKEN@host/repo.git"), split: the URL as stored and shown
// (without its user part) and the user and password it held, percent-decoded. Nothing when the URL holds no
// password.
struct UrlSifresi {
  std::string url;
  std::string kullanici;
  std::string sifre;
};
std::optional<UrlSifresi> url_sifresi(std::string_view url);
// A project whose remote URL holds a password: the password becomes the project's keychain secret, the project
// signs in with the URL's user and that secret, and the URL keeps neither. False when there was none.
// Refused, with the project left as it was: a project that signs in with a key file (its secret is the key's
// passphrase), or a secret the keychain does not take.
Sonuc<bool> url_sifresini_tasi(GitProje& p);

// Trailing "/" removed; an http:// or https:// address without ".git" gains it.
std::string remote_url_normalize(std::string_view url);
// The repository's "origin", created with the normalised URL or set to it; the caller frees the remote. Errors
// are the library's text.
Sonuc<git_remote*> origin_ac_veya_olustur(git_repository* depo, std::string_view url);

}  // namespace git
