#pragma once
// Result export: the program's own ZIP records and writer, the streamed XLSX workbook session, and the commands
// that move every row of a query from a sidecar cursor into one workbook file, one export at a time.
//
// Every size and offset of a record lives in 32 bits (no ZIP64): whatever passes 4 GiB fails with SINIR_4GB.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ortak/sonuc.h"

namespace kabuk {
class Uygulama;
}
namespace komut {
class Kayit;
}
namespace sidecar {
struct SidecarDurum;
struct SatirIzgarasi;
}

namespace disa_aktar {

inline constexpr std::string_view SINIR_4GB = "Dışa aktarılan dosya 4GB sınırını aştı, satır sayısını azaltın";
inline constexpr std::string_view DOSYA_SINIRI = "zip: 65535 dosya sınırı";
inline constexpr std::string_view ZATEN_SURUYOR = "Bir dışa aktarma zaten sürüyor";
inline constexpr std::string_view OTURUM_YOK = "dışa aktarma oturumu yok";

// ---- records ---------------------------------------------------------------------------------------------

inline constexpr std::uint16_t BAYRAK_TANIMLAYICI = 0x0008;  // sizes follow the data in a data descriptor
inline constexpr std::uint16_t BAYRAK_UTF8 = 0x0800;         // the name is UTF-8
inline constexpr std::uint16_t YONTEM_SAKLA = 0;
inline constexpr std::uint16_t YONTEM_DEFLATE = 8;

// The ZIP checksum; `onceki` continues an earlier run (0 to start).
std::uint32_t crc32_hesapla(std::string_view veri, std::uint32_t onceki = 0);

// The value as 32 bits, or SINIR_4GB from 2^32 on.
Sonuc<std::uint32_t> u32_sinir(std::uint64_t deger);

// A local time as the records carry it: the DOS date in the high 16 bits, the DOS time (two-second steps) in the
// low ones; years before 1980 (which the format cannot hold) give 1980-01-01 00:00.
std::uint32_t dos_zamani(std::time_t t);
// Now, as `dos_zamani` gives it.
std::uint32_t dos_zamani_simdi();

// Record builders. A name holding a byte of 0x80 or more gets BAYRAK_UTF8 on top of `bayrak`, so readers do not
// take it for CP437; ASCII names get exactly `bayrak`. `zaman` is the entry's time (`dos_zamani`).
std::string yerel_baslik_yontem(std::string_view ad, std::uint32_t crc, std::uint32_t boyut, std::uint16_t bayrak,
                                std::uint16_t yontem, std::uint32_t zaman = dos_zamani_simdi());
std::string merkez_girdi_yontem(std::string_view ad, std::uint32_t crc, std::uint32_t sikisik, std::uint32_t ham,
                                std::uint32_t ofset, std::uint16_t bayrak, std::uint16_t yontem,
                                std::uint32_t zaman = dos_zamani_simdi());
std::string veri_tanimlayici(std::uint32_t crc, std::uint32_t sikisik, std::uint32_t ham);
std::string son_kayit(std::uint16_t girdi_sayisi, std::uint32_t dizin_boyutu, std::uint32_t dizin_ofseti);

// ---- writers ---------------------------------------------------------------------------------------------

// A file written through an 8 KiB buffer. Created (or truncated) with 0666 less the umask. Errors are the
// operating system's own texts. Dropped without `kapat`, it closes the file and loses what the buffer held.
class TamponluDosya {
 public:
  static Sonuc<TamponluDosya> olustur(const std::filesystem::path& yol);
  TamponluDosya(TamponluDosya&& o) noexcept;
  TamponluDosya& operator=(TamponluDosya&& o) noexcept;
  TamponluDosya(const TamponluDosya&) = delete;
  TamponluDosya& operator=(const TamponluDosya&) = delete;
  ~TamponluDosya();

  Sonuc<void> yaz(std::string_view baytlar);
  Sonuc<void> bosalt();
  // Flushes, brings the data to the disk and closes.
  Sonuc<void> kapat();

 private:
  TamponluDosya() = default;
  int fd_ = -1;
  std::string tampon_;
};

// Counts what it hands on: between the compressor and the file, `sayac` ends as the compressed size.
struct SayacYazici {
  TamponluDosya dosya;
  std::uint64_t sayac = 0;
  Sonuc<void> yaz(std::string_view baytlar);
};

// An archive of stored entries: `olustur`, `girdi` per entry, `bitir`. A writer dropped without `bitir` leaves a
// file without a directory; after a failure it is not used again and nothing is deleted.
class ZipYazici {
 public:
  static Sonuc<ZipYazici> olustur(const std::filesystem::path& yol);
  Sonuc<void> girdi(std::string_view ad, std::string_view veri);
  // The same for a file's bytes, read in pieces and never held whole.
  Sonuc<void> girdi_dosyadan(std::string_view ad, const std::filesystem::path& yol);
  Sonuc<void> bitir() &&;

 private:
  explicit ZipYazici(TamponluDosya d) : dosya_(std::move(d)) {}
  TamponluDosya dosya_;
  std::uint32_t zaman_ = dos_zamani_simdi();  // the archive's entries carry the time it was begun
  std::vector<std::string> merkez_kayitlari_;
  std::uint64_t konum_ = 0;
};

// ---- the XLSX workbook ------------------------------------------------------------------------------------

// The text escaped for worksheet XML: & < > " as entities; C0 control characters other than tab, LF and CR, and
// U+FFFE, U+FFFF (none of which XML allows) as _xHHHH_; the "_" of a literal _xHHHH_ as _x005F_ so it reads back
// as written.
std::string xml_kacis(std::string_view metin);
// The header cells of every column, in order: always inline text, never cut.
std::string baslik_satiri_xml(const std::vector<std::string>& kolonlar);
// Bijective base 26: 0 "A", 25 "Z", 26 "AA".
std::string kolon_harfleri(std::uint64_t i);

// One workbook file written chunk by chunk: `baslat`, any number of `parca_ekle`, then `bitir` or `iptal`, which
// consume it. Movable between threads; one owner at a time. After `parca_ekle` failed only `iptal` is called.
class DisaAktarimOturumu {
 public:
  struct Ic;

  // Creates the file and writes everything up to and including the header row. A failure leaves what it
  // created in place.
  static Sonuc<DisaAktarimOturumu> baslat(const std::filesystem::path& yol, std::vector<std::string> kolonlar);

  DisaAktarimOturumu(DisaAktarimOturumu&&) noexcept;
  DisaAktarimOturumu& operator=(DisaAktarimOturumu&&) noexcept;
  ~DisaAktarimOturumu();

  // A JSON array of row objects keyed by column name. Answers the data rows written since `baslat` in total.
  Sonuc<std::uint64_t> parca_ekle(const nlohmann::json& satirlar);
  // The same for the rows of a reply line read into cells: each column takes the cell of its name.
  Sonuc<std::uint64_t> izgaradan_ekle(const sidecar::SatirIzgarasi& izgara);

  struct Bitis {
    std::filesystem::path yol;
    std::uint64_t satir_sayisi = 0;  // data rows, the header not counted
    std::uint64_t kesilen = 0;       // text cells cut to 32,767 characters
  };
  // Completes and closes the file; a failure leaves the incomplete file in place.
  Sonuc<Bitis> bitir() &&;
  // Closes and deletes the file.
  void iptal() &&;

  const std::filesystem::path& yol() const;
  // Column types in column order, filled by the owner; a column without a non-empty entry has no type.
  std::vector<std::string>& tipler();

 private:
  explicit DisaAktarimOturumu(std::unique_ptr<Ic> ic);
  std::unique_ptr<Ic> ic_;
};

// ---- the result export commands ---------------------------------------------------------------------------

// The one result export of the application. `hedef` is the path the user chose: the session writes a temporary
// file beside it, which replaces the target only once the workbook is complete.
struct DisaAktarimDurum {
  // An export still running at exit leaves no temporary file behind.
  ~DisaAktarimDurum() {
    if (oturum) std::move(*oturum).iptal();
  }
  std::mutex kilit;
  std::optional<DisaAktarimOturumu> oturum;
  std::filesystem::path hedef;
  // A whole query streaming into its file inside `disa_aktar_tumu` (which owns that session), and whether the
  // user asked it to stop.
  bool akista = false;
  bool iptal_istendi = false;
};

// Whether the export query may run in the worksheet session `oturum` of `baglanti`: it names one of its
// worksheet sessions, which the sidecar reports open and not running a call.
bool ws_oturumu_kullanilir(sidecar::SidecarDurum& d, std::string_view baglanti,
                           const std::optional<std::string>& oturum);

Sonuc<nlohmann::json> disa_aktar_sorgu_baslat(kabuk::Uygulama& u, sidecar::SidecarDurum& d, std::string_view baglanti,
                                              std::string_view sql, const std::optional<std::string>& oturum);
Sonuc<nlohmann::json> disa_aktar_sorgu_devam(sidecar::SidecarDurum& d, std::string_view baglanti,
                                             const std::optional<std::string>& oturum);
void disa_aktar_sorgu_kapat(sidecar::SidecarDurum& d, std::string_view baglanti,
                            const std::optional<std::string>& oturum);

Sonuc<void> disa_aktar_baslat(DisaAktarimDurum& s, const std::filesystem::path& yol, std::vector<std::string> kolonlar,
                              std::optional<std::vector<std::string>> tipler);
Sonuc<std::uint64_t> disa_aktar_parca(DisaAktarimDurum& s, const nlohmann::json& satirlar);
// {satirSayisi, yol, kesilen}.
Sonuc<nlohmann::json> disa_aktar_bitir(DisaAktarimDurum& s);
// Stops a chunked session (its file deleted) or asks a streamed one to stop after its current batch.
void disa_aktar_iptal(DisaAktarimDurum& s);

// Every row of `sql` from a cursor (as `disa_aktar_sorgu_baslat` chooses its session) straight into one workbook
// at `hedef`, batch after batch, each reply line read into cells and written, nothing sent to the page. Binary
// cells are written as upper-case hex of their whole content, fetched by token when the reply cut them.
// `ilerleme` hears the rows written so far and whether the worksheet's session runs the query, once when the
// file is open and after each batch. The cursor is closed however it ends; a cancel or a failure leaves no file
// and the target as it was.
// {satirSayisi, yol, kesilen, eksikIkili, ayniOturum}, or {iptal: true} when `disa_aktar_iptal` stopped it.
using IlerlemeBildirimi = std::function<void(std::uint64_t satir, bool ayni_oturum)>;
Sonuc<nlohmann::json> disa_aktar_tumu(kabuk::Uygulama& u, sidecar::SidecarDurum& d, DisaAktarimDurum& s,
                                      const std::filesystem::path& hedef, std::string_view baglanti,
                                      std::string_view sql, const std::optional<std::string>& oturum,
                                      const IlerlemeBildirimi& ilerleme);

// The eight commands.
void komutlari_kaydet(komut::Kayit& k);

}  // namespace disa_aktar
