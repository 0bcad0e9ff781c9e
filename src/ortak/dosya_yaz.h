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

}  // namespace dosya_yaz
