#pragma once
// The command table as data: every command the front end may call, its argument keys in reading order with their
// types, where it runs and which subsystem owns it. The router, the shell's operation table and the front end's
// generated list (ui/src/kabuk/komut-tablosu.ts) are all read from here.
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ortak/sonuc.h"

namespace komut {

enum class Calisir { Gui, Runtime };

enum class Tur {
  Metin,       // text
  Tam,         // int: a signed 64-bit integer
  Dogal,       // uint: a non-negative 64-bit integer
  Gercel,      // real: any number
  Mantik,      // bool
  Json,        // any value, unchanged
  Liste,       // list of the element type
  NesneMetin,  // object of text
  Kayit,       // a named record, read by its owner's reader
};

struct Arguman {
  std::string anahtar;
  Tur tur = Tur::Json;
  Tur oge = Tur::Json;  // element type of a list
  std::string kayit;    // record name, for a record or a list of records
  bool secimli = false;
};

struct Komut {
  std::string ad;
  Calisir calisir = Calisir::Runtime;
  int alt_sistem = 0;
  std::vector<Arguman> argumanlar;
  std::vector<std::string> durumlar;  // shared states the router hands the body (documentation and checks)
  bool pencere = false;               // the body receives the calling window
  std::size_t sira = 0;               // position in its table
};

// One row as written in the source: arguments as "key:type key:type?", where type is text, int, uint, real, bool,
// json, [X] (list of X), {text} (object of text) or a record name with "::"; a trailing "?" marks it optional.
struct Satir {
  const char* ad;
  Calisir calisir;
  int alt_sistem;
  const char* argumanlar;
  const char* durumlar;  // blank-separated state type names
  bool pencere;
};

class Tablo {
 public:
  // Fails with a text naming the row when a row does not parse or a name repeats.
  static Sonuc<Tablo> olustur(std::span<const Satir> satirlar);

  Tablo(Tablo&&) = default;
  Tablo& operator=(Tablo&&) = default;
  Tablo(const Tablo&) = delete;
  Tablo& operator=(const Tablo&) = delete;

  // Exact, whole-name, case-sensitive.
  const Komut* bul(std::string_view ad) const;
  const std::vector<Komut>& komutlar() const { return komutlar_; }
  std::size_t en_kisa() const { return en_kisa_; }
  std::size_t en_uzun() const { return en_uzun_; }

 private:
  Tablo() = default;
  struct Ozet {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<Komut> komutlar_;
  std::unordered_map<std::string, std::size_t, Ozet, std::equal_to<>> dizin_;
  std::size_t en_kisa_ = 0;
  std::size_t en_uzun_ = 0;
};

// The program's own 220 commands.
const Tablo& komut_tablosu();

// A type as the table writes it ("text", "[json]", "int?" ...).
std::string tur_yazisi(const Arguman& a);

// The front end's generated module: the program's commands and the shell operations granted to its windows.
std::string ts_modulu(const Tablo& komutlar, const Tablo& kabuk_islemleri,
                      const std::function<bool(const Komut&)>& kabuk_izinli);

}  // namespace komut
