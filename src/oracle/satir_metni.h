#pragma once
// Reading a reply line whose result carries its rows as arrays (`satirKolonlari`, then `satirDizileri`, in the
// result object) with the rows turned straight into the text of their row objects, for answers that pass the rows
// on to the page unchanged: one validating pass over the line, each cell copied as it came, each name written once
// per row from a text escaped once.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace sidecar {

struct AyrilmisSatirlar {
  std::string kalan;     // the line without the result's two row members, for the ordinary reader
  std::string satirlar;  // `[{"K1":cell,...},...]`: keys in order, a name given twice keeps its last cell
};

// Nothing when the line's result has no rows in that form, or when anything in the line is not the plain case
// (invalid JSON, a row that does not fit its names, a number near the double range's edge or "-0", a row form in a
// cell, a key of the reply or the result written with escapes): the ordinary reader then reads the whole line and
// gives exactly the answer or error it always gave.
std::optional<AyrilmisSatirlar> satirlari_ayir(std::string_view satir);

// A reply line's long strings taken out of it, so that the ordinary reader does not walk them byte by byte: the line
// with each such string emptied (`kalan`), and the strings' values in order, each with its place among the line's
// value strings (keys are not counted), so the reader puts it back where it came from.
struct UzunDizgiler {
  std::string kalan;
  std::vector<std::pair<std::size_t, std::string>> dizgiler;
};
// Nothing when no value string of the line is `esik` bytes long or more, or when a string of the line is not valid
// JSON text (the ordinary reader then reads the whole line and gives its own answer).
std::optional<UzunDizgiler> uzun_dizgileri_ayir(std::string_view satir, std::size_t esik);

// A reply line as the reply reader reads it for such an answer: the reply (as `yanit_satiri_oku` gives it) and,
// when its result carried rows as arrays, their ready text, taken out of the result. Nothing when the line is not
// a reply.
struct MetinliYanit {
  nlohmann::json yanit;
  std::optional<std::string> satirlar;
};
std::optional<MetinliYanit> yanit_satiri_metinli_oku(std::string_view satir);

// Rows carried as arrays, read into cells that a consumer reads in place (the export's formatters): no row
// objects, and the cells' storage is kept from one batch to the next.
struct SatirIzgarasi {
  std::vector<std::string> kolonlar;
  // Row-major, `kolonlar.size()` cells a row; only the first `satir` rows belong to the last line read.
  std::vector<nlohmann::json> hucreler;
  std::size_t satir = 0;

  const nlohmann::json& hucre(std::size_t satir_no, std::size_t kolon) const {
    return hucreler[satir_no * kolonlar.size() + kolon];
  }
};

// A reply line as `yanit_satiri_oku` reads it, its result's rows (carried as arrays) left in `izgara` instead of
// the result. Nothing in the cases `satirlari_ayir` leaves to the ordinary reader, or when a cell holds an
// integer of more than 18 digits: read the line with `yanit_satiri_oku` then. `izgara` is left unspecified
// when nothing is returned.
std::optional<nlohmann::json> yanit_satiri_izgarali_oku(std::string_view satir, SatirIzgarasi& izgara);

}  // namespace sidecar
