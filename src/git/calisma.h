#pragma once
// The working tree of a project folder: the changed files, staging and unstaging, the commit of chosen paths,
// one file's HEAD and working texts, and the revert of one file. Each call opens the repository at the folder
// itself and frees it before it returns. Every path from the front end passes the project path check first.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ortak/sonuc.h"

struct git_repository;

namespace git {

struct DurumDosya {
  std::string yol;
  std::string durum;  // "yeni", "degisti", "silindi"
  bool staged = false;
  bool operator==(const DurumDosya&) const = default;
};

struct DosyaDiff {
  std::string eski;  // in HEAD
  std::string yeni;  // in the working folder
};

nlohmann::ordered_json durum_json(const std::vector<DurumDosya>& v);
nlohmann::ordered_json diff_json(const DosyaDiff& d);

inline constexpr std::string_view KIMLIK_YOK_METNI =
    "git kullanıcı adı/e-postası ayarlı değil (git config user.name/user.email)";
inline constexpr std::string_view COMMIT_BOS_METNI = "commit için en az bir dosya seçilmeli";

// Index and working tree against HEAD, untracked files one by one; files the ignore rules match are left out,
// so that every listed path can be staged and committed.
Sonuc<std::vector<DurumDosya>> durum_oku(const std::filesystem::path& klasor);
// The same on a repository already open.
Sonuc<std::vector<DurumDosya>> durum_oku(git_repository* depo);
// The same list, sorted by path, read in parts side by side: HEAD against the index on the first handle, the
// working tree split by folders over the others. Every handle is the same repository opened on its own (a
// handle's index is never shared between threads). With fewer than three handles, a small index or a
// case-insensitive one it is `durum_oku` on the first.
Sonuc<std::vector<DurumDosya>> durum_oku_parcali(const std::vector<git_repository*>& depolar);
// Adds each path's entry (a path with nothing on disk stages its deletion); the index is written only after
// the whole list.
Sonuc<void> stage_dosyalar(const std::filesystem::path& klasor, const std::vector<std::string>& yollar);
// Back to HEAD's entries; on an unborn branch the paths leave the index.
Sonuc<void> unstage_dosyalar(const std::filesystem::path& klasor, const std::vector<std::string>& yollar);
// Stages the paths, then commits the whole index on HEAD (a root commit on an unborn branch). The new id.
Sonuc<std::string> commit_dosyalar(const std::filesystem::path& klasor, const std::vector<std::string>& yollar,
                                   std::string_view mesaj);
// HEAD's version over the working file; a path HEAD does not have is deleted from the working folder.
Sonuc<void> dosya_geri_al(const std::filesystem::path& klasor, std::string_view yol);
Sonuc<DosyaDiff> diff_oku(const std::filesystem::path& klasor, std::string_view yol);

}  // namespace git
