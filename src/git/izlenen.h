#pragma once
// Tracked objects: where an object's file lives in the project folder (and the one check every writer of a
// project file goes through), the file writer, the content hash that compares database and file texts, the hash
// of a file in HEAD, and the search, add, remove and list commands.
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "git/kayit.h"
#include "indeks/agac.h"
#include "ortak/sonuc.h"

namespace SQLite {
class Database;
}
struct Indeks;

namespace git {

// "{owner}/{tip}/{ad}.sql": the file's path inside the repository.
std::string goreli_yol(std::string_view owner, std::string_view tip, std::string_view ad);
// The folder and that path joined with "/" as text (the `repo_yolu` form), invalid UTF-8 replaced. Pure.
std::string dosya_hedefi(std::string_view klasor, std::string_view owner, std::string_view tip, std::string_view ad);

// The place of a "/"-separated relative path inside the project folder. Every part must be a plain name (not
// empty, ".", ".." or ".git"), the path holds no NUL, and no part that exists may be a link that leads out of
// the folder, into its ".git", or nowhere. Otherwise "gitdosya.yol-gecersiz" with the path as given. Every
// write into a project folder goes through here. With `son_kendisi` the last part may be a link of any kind:
// for work on the entry itself (delete, rename, stage, revert), which never follows it.
Sonuc<std::filesystem::path> proje_ici_yol(const std::filesystem::path& klasor, std::string_view goreli,
                                           bool son_kendisi = false);
// "gitdosya.yol-gecersiz" naming the path as given (a NUL shown as a space, invalid UTF-8 replaced).
std::string gecersiz_yol_metni(std::string_view goreli);

// The checked place of a tracked object's file: owner, type and name must each pass `proje_ici_yol` before
// ".sql" is added (so a name "." or ".git" is refused too); the error names "{owner}/{tip}/{ad}.sql".
Sonuc<std::filesystem::path> izlenen_dosyasi(const std::filesystem::path& klasor, std::string_view owner,
                                             std::string_view tip, std::string_view ad);

// Writes `metin` as the object's whole file (missing folders created), then records its hash in
// `son_bilinen_db_hash` and clears `bekleyen_db_hash`. The path comes from the folder and the three names, not
// from `repo_yolu`. A failure leaves the record as it was.
Sonuc<void> tracked_dosya_yaz(const std::filesystem::path& klasor, GitTrackedObject& t, std::string_view metin);

// The list with a new record for the triple appended, unchanged when the triple is already in it.
std::vector<GitTrackedObject> tracked_ekle(std::vector<GitTrackedObject> v, std::string_view klasor,
                                           std::string_view owner, std::string_view tip, std::string_view ad);
// Every record of the triple removed; the others keep their order.
void tracked_kaldir(std::vector<GitTrackedObject>& v, std::string_view owner, std::string_view tip,
                    std::string_view ad);
// Whether the index holds the object (exact names); any failure is "no".
bool obje_var_mi(SQLite::Database& db, std::string_view owner, std::string_view tip, std::string_view ad);

// CR LF and CR become LF, every line and the whole text lose their trailing Unicode white space.
std::string icerik_normalize(std::string_view metin);
// MD5 of the normalised text, 32 lower-case hexadecimal characters.
std::string icerik_hash(std::string_view metin);
// The bytes of the blob at a repository path in HEAD's tree; nothing without HEAD, entry or blob.
std::optional<std::string> head_blob_baytlari(git_repository* depo, std::string_view yol);
// The content hash of the object's file in HEAD; nothing on any failure.
std::optional<std::string> head_dosya_hash(const std::filesystem::path& klasor, std::string_view owner,
                                           std::string_view tip, std::string_view ad);

using TrackedAnahtar = std::tuple<std::string, std::string, std::string>;
// (owner, tip, ad) → position; a triple held twice maps to its last position.
std::map<TrackedAnahtar, std::size_t> tracked_dizini(const std::vector<GitTrackedObject>& v);
// After a commit of `yollar` (repository paths): each tracked object whose file is among them gets the hash of
// its working file as `son_bilinen_git_hash`, or none when the file cannot be read. Runs inside a change of the
// registry (`proje_yamala`).
void tracked_git_hashlerini_commit_sonrasi_guncelle(GitProje& p, const std::vector<std::string>& yollar);

// ---- commands ----------------------------------------------------------------------------------------------

// The index's name search, then only the hits of that exact type and owner when a filter is given.
Sonuc<std::vector<agac::AramaSatir>> git_izlenen_ara(kabuk::Uygulama& u, Indeks& d,
                                                     std::optional<std::string_view> baglanti,
                                                     std::string_view aranan,
                                                     const std::optional<std::string>& tip_filtre,
                                                     const std::optional<std::string>& owner_filtre);
// One change of the registry: the object must be in the connection's index and its file place inside the folder.
// Answers the project's tracked list after the change. No file is written.
Sonuc<std::vector<GitTrackedObject>> git_izlenen_ekle(kabuk::Uygulama& u, std::string_view proje_ad,
                                                      std::string_view owner, std::string_view tip,
                                                      std::string_view ad);
// One change of the registry; the object's file stays.
Sonuc<std::vector<GitTrackedObject>> git_izlenen_kaldir(kabuk::Uygulama& u, std::string_view proje_ad,
                                                        std::string_view owner, std::string_view tip,
                                                        std::string_view ad);
Sonuc<std::vector<GitTrackedObject>> git_izlenen_listesi(kabuk::Uygulama& u, std::string_view proje_ad);

}  // namespace git
