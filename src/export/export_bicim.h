#pragma once
// Table data as export text, and the file writer every export output goes through.
//
// The formatter turns the sidecar's query rows (JSON objects keyed by upper-case column names) into the text of
// one data format: SQL literals for INSERT and MERGE scripts, CSV fields, JSON values, SQL*Loader data and its
// control file. It hands each page to the writer together with the places where the writer may cut the file,
// so a split never falls inside a statement or a record, whatever the values hold.
//
// The writer owns the bytes: line ends, code page, byte-order mark, size-limited parts, and the rule that no
// file stands under its final name before it is complete (".part" while written, renamed when closed).
//
// Everything here runs on the one worker thread of its job; the value formatters are pure and run anywhere.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "export/export_kosu.h"
#include "ortak/sonuc.h"

namespace sidecar {
struct SatirIzgarasi;
}

namespace export_kosu {

// ---- columns and values

struct Sutun {
  std::string ad;
  std::string tip;  // the data type as the dictionary spells it: VARCHAR2, TIMESTAMP(6) WITH TIME ZONE, ...
  bool operator==(const Sutun&) const = default;
};

// A cell as an Oracle SQL expression for a column of type `tip`.
std::string sql_deger(const nlohmann::json& hucre, std::string_view tip, const VeriAyar& ayar);
// A cell as one CSV field. A binary cell whose whole hexadecimal text came along is written as that text, so RAW
// keys survive; a cut or hex-less one shows as "<BLOB n B>".
std::string csv_deger(const nlohmann::json& hucre, const VeriAyar& ayar, char ayirici);
// A cell as a JSON value; a binary cell becomes {"base64","blob","boyut"}.
nlohmann::json json_deger(const nlohmann::json& hucre);

// A data type sorted by the rules the formatters share (upper-cased, then compared).
enum class VeriTuru { Sayi, Tarih, ZamanTz, Zaman, AralikGun, AralikYil, Clob, Ham, Blob, Diger };
VeriTuru veri_turu(std::string_view tip);

// The separator of `csvAyirici`: "tab", ";" and "|" as named, anything else ",".
char csv_ayirici(std::string_view deger);

// ---- column and row pieces (input order kept)

// Dictionary rows with COLUMN_NAME and DATA_TYPE; a cell that is not text gives an empty text.
std::vector<Sutun> tablo_sutunlari(const nlohmann::json& sozluk_satirlari);
// The COLUMN_NAME texts; rows without a text COLUMN_NAME are skipped.
std::vector<std::string> sutun_adlari(const nlohmann::json& sozluk_satirlari);
std::vector<std::string> adlar(const std::vector<Sutun>& sutunlar);
// The columns named in `secilen`, in table order.
std::vector<Sutun> secili_sutunlar(const std::vector<Sutun>& sutunlar, const std::vector<std::string>& secilen);
std::vector<std::string> tirnakli_adlar(const std::vector<std::string>& adlar);
std::vector<std::string> tirnakli_adlar(const std::vector<Sutun>& sutunlar);
std::vector<std::string> tirnakli_metinler(const std::vector<std::string>& metinler);
// `sql_deger` of each column's cell (a missing key is null).
std::vector<std::string> satir_degerleri(const nlohmann::json& satir, const std::vector<Sutun>& sutunlar,
                                         const VeriAyar& ayar);
// The same, each followed by a blank and the quoted column name (a MERGE source row's select list).
std::vector<std::string> adli_satir_degerleri(const nlohmann::json& satir, const std::vector<Sutun>& sutunlar,
                                              const VeriAyar& ayar);
// t."A" = s."A" for each name (the MERGE update list).
std::vector<std::string> atamalar(const std::vector<std::string>& adlar);
// s."A" for each name (the MERGE insert values).
std::vector<std::string> kaynak_sutunlari(const std::vector<std::string>& adlar);
std::vector<std::string> csv_satiri(const nlohmann::json& satir, const std::vector<Sutun>& sutunlar,
                                    const VeriAyar& ayar, char ayirici);
// (owner, object name) of every `Ddl` job, for loading the dictionary cache of a batch.
std::vector<std::pair<std::string, std::string>> ddl_objeleri(std::span<const Is> kuyruk);

// LOB values an INSERT script carries as NULL comments (over the size limit, or cut short by the sidecar).
struct LobNullSayisi {
  std::uint64_t blob = 0;
  std::uint64_t clob = 0;
};

// ---- pages: text with the places where a file may be cut

struct Sayfa {
  std::string metin;
  // Offsets into `metin`, ascending, each just past a complete statement or record. The writer splits files
  // only there; text after the last one waits for the next boundary. The line ends in `metin` are final (the
  // formatter wrote them for the chosen `satirSonu`), so the writer leaves them alone: a line feed inside a
  // value is data, not a line end.
  std::vector<std::size_t> sinirlar;
};

// One table's formatter for one data format of a data job.
class VeriBicimleyici {
 public:
  // `bicim`: "insert", "csv", "json" or "sqlldr" (any other name yields no text). Owner and table are taken
  // in their dictionary spelling (`derle::sozluk_adi`); `sutunlar` are the formatting columns in table order,
  // `birincil_anahtar` the key columns in key order (may be empty).
  VeriBicimleyici(std::string bicim, const ExportAyarlari& ayarlar, std::string owner, std::string tablo,
                  std::vector<Sutun> sutunlar, std::vector<std::string> birincil_anahtar);

  // Written once after the file is opened: header comment and file head for INSERT scripts, the CSV byte-order
  // mark and header row, the opening bracket of a JSON array. `zaman` replaces the current local time in the
  // header comment (for reproducible files); empty means now.
  Sayfa giris(std::string_view baglanti, const Is& is, std::string_view zaman = {});
  // One batch of rows (a JSON array of row objects).
  Sayfa sayfa(const nlohmann::json& satirlar);
  // The same batch read into a grid (cells in place, columns by name; a missing name is null).
  Sayfa izgara_sayfasi(const sidecar::SatirIzgarasi& izgara);
  // Written before the file is finished.
  Sayfa kapanis();

  // The control file for data written by the "sqlldr" format: one INFILE line per data file, named as the
  // control file should find them (the file names of the parts when the data file was split). It names the
  // data file's character set (the code page of `kodlama`) and the record end the pages write ("|" and the line
  // end), and reads empty fields as NULL and "." as the decimal point, whatever the CSV options say. Plain UTF-8
  // text with line feeds: write it as it is.
  std::string sqlldr_ctl(std::span<const std::string> veri_dosyalari) const;
  std::string sqlldr_ctl(std::string_view veri_dosyasi) const;

  std::uint64_t satir_sayisi() const { return sayac_; }
  const LobNullSayisi& lob_null_sayisi() const { return lob_null_; }

 private:
  void satir_sonu(std::string& s) const { s.append(crlf_ ? "\r\n" : "\n"); }
  // `bul(r)` points `hucreler_` at row r's cells.
  template <class Bul>
  Sayfa sayfa_(std::size_t n, Bul& bul);
  template <class Bul>
  void insert_sayfasi(std::size_t n, Bul& bul, Sayfa& s);
  void commit_gerekirse(std::uint64_t eklenen, Sayfa& s);
  void hucreleri_bul(const nlohmann::json& satir);

  std::string bicim_;
  ExportAyarlari ayarlar_;
  VeriAyar sqlldr_veri_;  // SQL*Loader data: empty field for null and "." decimals, as its control file reads
  bool crlf_;
  char ayirici_;
  std::string owner_;
  std::string tablo_;
  std::string tablo_ref_;
  std::vector<Sutun> sutunlar_;
  std::vector<VeriTuru> turler_;
  std::vector<std::size_t> ad_sirasi_;             // column indices by name
  std::vector<const nlohmann::json*> hucreler_;  // the current row's cell of each column
  std::vector<std::string> pk_;
  std::uint64_t sayac_ = 0;
  LobNullSayisi lob_null_;
  bool ilk_ = true;
  bool son_commit_ = false;  // the last statement written was a COMMIT
};

// ---- the export file writer

// The code page table shared by the writer and the single-file merge: "Windows-1254" by its real table,
// "ISO-8859-9" as below U+0100 with the six Turkish letters in their places; anything else stays UTF-8.
// Characters the code page cannot hold become "?". Line ends are not touched.
void kod_sayfasina_ekle(std::string_view kodlama, std::string_view metin, std::string& cikti);
bool tek_baytli(std::string_view kodlama);

struct YazimSonucu {
  std::vector<std::filesystem::path> parcalar;  // in the order they were closed
  std::uint64_t bayt = 0;                       // encoded bytes, byte-order marks not counted
};

class DosyaYazici {
 public:
  // Creates the target's folder; opens no file yet. `bolunebilir`: whether `bolmeMb` applies to this file.
  static Sonuc<DosyaYazici> ac(const std::filesystem::path& hedef, const CiktiAyar& cikti, bool bolunebilir);

  DosyaYazici(DosyaYazici&& o) noexcept;
  DosyaYazici& operator=(DosyaYazici&& o) noexcept;
  DosyaYazici(const DosyaYazici&) = delete;
  DosyaYazici& operator=(const DosyaYazici&) = delete;
  // A writer dropped without `bitir` or `iptal` closes its file and leaves it under its ".part" name.
  ~DosyaYazici();

  // Plain text (a header, DDL): every line feed is a line end of the file and becomes CR LF with "CRLF"
  // (one that already follows a CR stays as it is). The text continues the current statement: the file is
  // never cut inside it; `sinir` marks where it may be.
  Sonuc<void> yaz(std::string_view metin);
  Sonuc<void> sinir();
  // A formatted page: its line ends are final, its boundaries say where the file may be cut.
  Sonuc<void> yaz(const Sayfa& sayfa);

  // Consumes the writer either way; after an error the parts already closed stay.
  Sonuc<YazimSonucu> bitir();
  // Removes the open part's temporary file and every finished part; never fails.
  void iptal();

  // The bytes of `metin` as `yaz` would write them.
  std::string kodla(std::string_view metin) const;

  const std::filesystem::path& hedef() const { return hedef_; }
  // Encoded bytes written so far (byte-order marks not counted), for live progress.
  std::uint64_t bayt() const { return toplam_; }
  // Where part `n` (from 1) of a split file lies: stem_00n.ext next to the target.
  static std::filesystem::path parca_yolu(const std::filesystem::path& hedef, std::uint32_t n);

 private:
  DosyaYazici() = default;
  Sonuc<void> yeni_parca();
  Sonuc<void> kapat_parca();
  Sonuc<void> ham_yaz(std::string_view baytlar);
  Sonuc<void> tampon_bosalt();
  Sonuc<void> dogrudan_yaz(std::string_view baytlar);
  Sonuc<void> birim_yaz(std::string_view baytlar);
  Sonuc<void> tasma();
  Sonuc<void> birim_sonu();
  void metin_kodla(std::string_view metin, std::string& cikti, bool& son_cr) const;
  void dosyayi_birak();

  std::filesystem::path hedef_;
  std::string kodlama_;
  bool crlf_ = false;
  bool bom_ = false;
  bool tek_bayt_ = false;
  std::uint64_t sinir_bayt_ = 0;
  std::vector<std::filesystem::path> parcalar_;
  std::string bekleyen_;  // encoded bytes since the last boundary, at most about one part (splitting only)
  std::string kodlu_;     // scratch for encoding
  int fd_ = -1;
  std::filesystem::path acik_yol_;
  std::filesystem::path acik_gecici_;
  std::string tampon_;
  std::uint64_t parca_bayt_ = 0;
  std::uint64_t toplam_ = 0;
  std::uint32_t sayac_ = 0;
  bool son_cr_ = false;  // the last character of plain text was a CR
  bool akista_ = false;  // the unfinished statement is being written as it comes (see `tasma`)
  bool bitti_ = false;
};

// The two-line comment (and a blank line) at the top of a generated file. `zaman` as for `giris`.
std::string baslik_yorumu(std::string_view baglanti, const Is& is, const ExportAyarlari& ayarlar,
                          std::string_view zaman = {});

}  // namespace export_kosu
