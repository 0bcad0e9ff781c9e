#pragma once
// Small UTF-8 helpers for texts that come from files and other processes.
#include <string>
#include <string_view>

namespace utf8 {

bool gecerli(std::string_view s);
// Every ill-formed sequence (each maximal ill-formed part) becomes U+FFFD; valid text comes back unchanged.
std::string onar(std::string_view s);
// Unicode white space removed at both ends; `s` must be valid UTF-8.
std::string_view bosluk_kirp(std::string_view s);
// Unicode white space removed at the end only; `s` must be valid UTF-8.
std::string_view sag_kirp(std::string_view s);

}  // namespace utf8
