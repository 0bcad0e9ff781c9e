#pragma once
// The worksheet query time-out in milliseconds, 0 meaning no limit: written by the front end's "zamanAsimi" call,
// read whenever a streamed query is sent. One word, no ordering needed.
#include <atomic>
#include <cstdint>

namespace worksheet {

inline std::atomic<std::uint64_t> SORGU_ZAMAN_ASIMI_MS{0};

}  // namespace worksheet
