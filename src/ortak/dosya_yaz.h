#pragma once
// Every write of a user or registry file goes through here: the new content lands in a temporary file in the same
// folder, reaches the disk, and replaces the old file in one rename, so a failed write leaves the old file whole.
#include <filesystem>
#include <optional>
#include <string_view>
#include <sys/types.h>

#include "ortak/sonuc.h"

namespace dosya_yaz {

// `kip`: the permission bits of the new file. Without it an existing file keeps its bits and a new one gets
// read-write for its owner alone inside the private folder (below), else read-write for everyone as narrowed by
// the process's file-creation mask. The folder must exist. Temporary files that killed writers left in the
// folder (of any target's name) are removed first.
Sonuc<void> atomik_yaz(const std::filesystem::path& hedef, std::string_view icerik,
                       std::optional<mode_t> kip = std::nullopt);

// The same steps for a file written piece by piece: an empty temporary file beside `hedef` (its bits as above),
// to be filled, synced and closed by the caller, then moved over `hedef` with `yerine_koy`.
Sonuc<std::filesystem::path> gecici_olustur(const std::filesystem::path& hedef,
                                            std::optional<mode_t> kip = std::nullopt);
// Renames `gecici` over `hedef` and syncs the folder; on a failed rename `gecici` is removed.
Sonuc<void> yerine_koy(const std::filesystem::path& gecici, const std::filesystem::path& hedef);

// The folder whose new files only their owner may read (the data folder; set once at start-up).
void ozel_klasor_ayarla(std::filesystem::path klasor);
bool ozel_mi(const std::filesystem::path& yol);

// Creates `yol` empty and owner-only when it does not exist yet, so that a database opened there next keeps those
// bits (and its journal files take them from it).
void ozel_dosya_hazirla(const std::filesystem::path& yol);

// Removes the temporary files of writers in `klasor` whose process no longer runs (a kill in the middle of a
// write); the number removed.
std::size_t eskileri_temizle(const std::filesystem::path& klasor);

// Not this process, and no process of that number runs any more.
bool olu_mu(pid_t pid);

}  // namespace dosya_yaz
