#pragma once
// Password masking, one module for every text that must not show a secret. A log line is read, never run, so the
// log hides every value of a password key and everything that looks like a login. A history row is run again, so
// there the statement stays as written and only the secret is replaced, inside the literals of dynamic SQL too.
#include <string>
#include <string_view>

namespace maske {

enum class Hedef {
  Gunluk,  // the timing log and the other logs: secrets become ***
  Gecmis,  // the query history: the statement still runs, a secret becomes '***'
};

// The text with the rules of `hedef` applied. Pure; any thread. Ill-formed UTF-8 comes back as U+FFFD; a text
// that cannot be masked comes back as "***".
std::string maskele(std::string_view metin, Hedef hedef);

}  // namespace maske
