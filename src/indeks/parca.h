#pragma once
// The source search's snippet, `kaynak_parca(kaynak_fts, kolon, ac, kapa, uc, belirtec)`, a full-text function
// with the arguments of the engine's own snippet(): it picks its window the same way (each hit's window scored by
// the query's phrases, a bonus for a window that starts a sentence, hits marked, cut text as the ellipsis), but
// only among the hits in the first `YAKIN` tokens from the row's first hit, and it reads the text only up to
// there. A large body thus costs the text before its first hit, not two whole passes and a score of every hit
// against every other. Where the body ends within that reach the answer is the engine's snippet to the byte.
#include <cstdint>
#include <functional>
#include <string_view>

#include "ortak/sonuc.h"

struct sqlite3;

namespace parca {

inline constexpr std::string_view FONKSIYON = "kaynak_parca";
inline constexpr int YAKIN = 256;

// Registers the function on a connection (once per connection; again replaces it).
Sonuc<void> kaydet(sqlite3* db);

// While one lives, statements on the connection (through its progress handler) and the function's text scan on
// this thread stop with SQLITE_INTERRUPT as soon as `dur` answers true; it is asked every thousand virtual-machine
// steps and every few thousand tokens.
class Durdurucu {
 public:
  Durdurucu(sqlite3* db, std::function<bool()> dur);
  ~Durdurucu();
  Durdurucu(const Durdurucu&) = delete;
  Durdurucu& operator=(const Durdurucu&) = delete;

 private:
  static int sor(void* p);
  sqlite3* db_;
  std::function<bool()> dur_;
  const std::function<bool()>* onceki_;
};

}  // namespace parca
