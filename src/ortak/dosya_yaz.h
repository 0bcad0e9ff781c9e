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
// read-write for everyone as narrowed by the process's file-creation mask. The folder must exist.
Sonuc<void> atomik_yaz(const std::filesystem::path& hedef, std::string_view icerik,
                       std::optional<mode_t> kip = std::nullopt);

// The same steps for a file written piece by piece: an empty temporary file beside `hedef` (its bits as above),
// to be filled, synced and closed by the caller, then moved over `hedef` with `yerine_koy`.
Sonuc<std::filesystem::path> gecici_olustur(const std::filesystem::path& hedef,
                                            std::optional<mode_t> kip = std::nullopt);
// Renames `gecici` over `hedef` and syncs the folder; on a failed rename `gecici` is removed.
Sonuc<void> yerine_koy(const std::filesystem::path& gecici, const std::filesystem::path& hedef);

}  // namespace dosya_yaz
