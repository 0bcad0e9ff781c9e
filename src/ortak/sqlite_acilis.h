#pragma once
// Files that several connections of this process open (an index, the telemetry file): the set-up of a file, its
// switch to WAL and its schema, goes one connection at a time. Switching a new file to WAL while another
// connection of ours is opening it fails at once with "database is locked", without the busy wait.
#include <mutex>

namespace sqlite_acilis {

inline std::mutex& kilit() {
  static std::mutex m;
  return m;
}

}  // namespace sqlite_acilis
