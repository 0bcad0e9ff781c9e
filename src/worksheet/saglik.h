#pragma once
// The core's health check: proves that the local SQLite database in the data folder can be created, written and
// read ("tallowbracken.db", table `ping`, one row per successful check). Touches no Oracle database.
#include <string>
#include <string_view>

#include "ortak/sonuc.h"

namespace kabuk {
class Uygulama;
}
namespace komut {
class Kayit;
}

namespace saglik {

inline constexpr std::string_view DB_ADI = "tallowbracken.db";

// Command `db_ping`: appends a row, counts the rows, writes the timing line "db_ping" and answers with
// "cekirdek.sqlite-saglam" (count, path). Errors are the data folder's, the operating system's or SQLite's text.
// Opens and closes its own connection on every call; any thread.
Sonuc<std::string> db_ping(kabuk::Uygulama& u);

void komutlari_kaydet(komut::Kayit& k);

}  // namespace saglik
