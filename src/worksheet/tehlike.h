#pragma once
// The dangerous-statement guard: whether a worksheet statement may run without the user's confirmation. The
// front end keeps its own copy of these rules; both are held to tests/veri/tehlike_durumlari.json.
#include <cstddef>
#include <string>
#include <string_view>

#include "ortak/utf8.h"

namespace tehlike {

enum class Sinif { Okuma, Dml, DmlWheresiz, DdlYikici, DdlDegistir, Yetki, Diger };

// "okuma", "dml", "dml-wheresiz", "ddl-yikici", "ddl-degistir", "yetki", "diger".
std::string_view sinif_adi(Sinif s);

// True when the statement may run unconfirmed; `prod` is the connection's "prod" type. Pure; any thread.
bool onaysiz_kosabilir(std::string_view sql, bool prod);

// The class of one statement. Never fails: ill-formed UTF-8 is read as U+FFFD.
Sinif sinif(std::string_view sql);

// True when a word of `metin` (cut at every character that is not a word character) equals `sozcuk`.
bool sozcuk_var(std::string_view metin, std::string_view sozcuk);

// ---- steps, for the tests and for other SQL readers of the core ----

// Comments, quoted runs and q-quoted literals become blanks (one per character); line feeds stay.
std::string maskele(std::string_view sql);
// Everything inside parentheses, and the parentheses, become blanks (one per character).
std::string ust_duzey(std::string_view metin);

// The character helpers live with the other UTF-8 helpers; SQL readers of the core reach them here too.
using utf8::alfabetik_mi;
using utf8::bosluk_mu;
using utf8::oku;
using utf8::sozcuk_harfi_mi;

}  // namespace tehlike
