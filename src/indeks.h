#pragma once
// The open object index of each connection, keyed by the index key (the connection name, trimmed).
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace SQLite {
class Database;
}

struct Indeks {
  std::mutex kilit;
  std::map<std::string, std::shared_ptr<SQLite::Database>> acik;
};
