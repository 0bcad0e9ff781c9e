#pragma once
// Failures are values: a result or the user-facing error text.
#include <expected>
#include <string>
#include <utility>

template <class T>
using Sonuc = std::expected<T, std::string>;

inline std::unexpected<std::string> hata(std::string metin) { return std::unexpected<std::string>(std::move(metin)); }
