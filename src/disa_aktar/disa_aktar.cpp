// The XLSX workbook written while rows stream in: four fixed parts stored, the worksheet as one raw DEFLATE
// stream with a data descriptor, then the directory. Memory stays at one chunk's XML and the compressor's buffers.
#include "disa_aktar/disa_aktar.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <zlib.h>

#include "oracle/satir_metni.h"
#include "ortak/ascii.h"

namespace disa_aktar {

using json = nlohmann::json;

namespace {

constexpr std::size_t CIKTI_TAMPONU = 32 * 1024;
constexpr std::size_t EN_UZUN_METIN = 32767;  // characters a cell may hold

constexpr std::string_view BILDIRIM = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";

struct Parca {
  std::string_view ad;
  std::string_view icerik;
};

constexpr std::string_view ICERIK_TURLERI =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(</Types>)";
constexpr std::string_view PAKET_ILISKILERI =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";
constexpr std::string_view CALISMA_KITABI =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>)";
constexpr std::string_view KITAP_ILISKILERI =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(</Relationships>)";

constexpr Parca SABIT_PARCALAR[] = {
    {"[Content_Types].xml", ICERIK_TURLERI},
    {"_rels/.rels", PAKET_ILISKILERI},
    {"xl/workbook.xml", CALISMA_KITABI},
    {"xl/_rels/workbook.xml.rels", KITAP_ILISKILERI},
};
constexpr std::string_view SAYFA_ADI = "xl/worksheets/sheet1.xml";
constexpr std::string_view SAYFA_ONEKI =
    R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
constexpr std::string_view SAYFA_SONEKI = "</sheetData></worksheet>";

bool hex_mi(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Bytes that need a look: the four entities, "_", C0 controls and 0xEF (the lead byte of U+FFFE and U+FFFF).
// CR is among them: a reader's XML parser turns a raw CR (or CR LF) into LF.
constexpr auto DIKKAT = [] {
  std::array<bool, 256> t{};
  for (int c = 0; c < 0x20; ++c) t[c] = c != '\t' && c != '\n';
  for (char c : std::string_view("&<>\"_\xEF")) t[static_cast<unsigned char>(c)] = true;
  return t;
}();

void xml_kacis_ekle(std::string& o, std::string_view s) {
  std::size_t bas = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (!DIKKAT[c]) continue;
    std::string_view yerine;
    std::size_t atla = 1;
    char kod[8];
    switch (c) {
      case '&': yerine = "&amp;"; break;
      case '<': yerine = "&lt;"; break;
      case '>': yerine = "&gt;"; break;
      case '"': yerine = "&quot;"; break;
      case '_':
        // A literal _xHHHH_ would read back as the character it names.
        if (i + 6 < s.size() && s[i + 1] == 'x' && hex_mi(s[i + 2]) && hex_mi(s[i + 3]) && hex_mi(s[i + 4]) &&
            hex_mi(s[i + 5]) && s[i + 6] == '_')
          yerine = "_x005F_";
        break;
      case 0xEF:
        if (i + 2 < s.size() && s[i + 1] == '\xBF' && (s[i + 2] == '\xBE' || s[i + 2] == '\xBF')) {
          yerine = s[i + 2] == '\xBE' ? "_xFFFE_" : "_xFFFF_";
          atla = 3;
        }
        break;
      default: {
        auto n = fmt::format_to_n(kod, sizeof kod, "_x{:04X}_", static_cast<unsigned>(c));
        yerine = std::string_view(kod, n.size);
      }
    }
    if (yerine.empty()) continue;
    o.append(s.substr(bas, i - bas));
    o.append(yerine);
    i += atla - 1;
    bas = i + 1;
  }
  o.append(s.substr(bas));
}

// Oracle's numeric types, after trimming and upper-casing the type name.
bool sayisal_tip(std::string_view tip) {
  const std::string b = ascii::buyuk(ascii::kirp(tip));
  return b == "NUMBER" || b == "FLOAT" || b == "INTEGER" || b == "BINARY_FLOAT" || b == "BINARY_DOUBLE";
}

bool rakam(char c) { return c >= '0' && c <= '9'; }

// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)? over the whole text.
bool sayi_deseni(std::string_view s) {
  std::size_t i = 0, n = s.size();
  if (i < n && s[i] == '-') ++i;
  if (i >= n || !rakam(s[i])) return false;
  if (s[i] == '0') ++i;
  else
    while (i < n && rakam(s[i])) ++i;
  if (i < n && s[i] == '.') {
    ++i;
    if (i >= n || !rakam(s[i])) return false;
    while (i < n && rakam(s[i])) ++i;
  }
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    if (i >= n || !rakam(s[i])) return false;
    while (i < n && rakam(s[i])) ++i;
  }
  return i == n;
}

// The byte length of the first `en_fazla` characters (code points) of UTF-8 text.
std::size_t karakter_siniri(std::string_view s, std::size_t en_fazla) {
  if (s.size() <= en_fazla) return s.size();
  std::size_t sayi = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    if (sayi == en_fazla) return i;
    ++sayi;
  }
  return s.size();
}

enum class KolonTuru : char { Tipsiz, Sayisal, Metinsel };

}  // namespace

std::string xml_kacis(std::string_view metin) {
  std::string o;
  o.reserve(metin.size());
  xml_kacis_ekle(o, metin);
  return o;
}

std::string kolon_harfleri(std::uint64_t i) {
  std::string r;
  for (std::int64_t k = static_cast<std::int64_t>(i); k >= 0; k = k / 26 - 1) r.insert(r.begin(), 'A' + k % 26);
  return r;
}

std::string baslik_satiri_xml(const std::vector<std::string>& kolonlar) {
  std::string o;
  for (std::size_t i = 0; i < kolonlar.size(); ++i) {
    o += "<c r=\"";
    o += kolon_harfleri(i);
    o += "1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">";
    xml_kacis_ekle(o, kolonlar[i]);
    o += "</t></is></c>";
  }
  return o;
}

struct DisaAktarimOturumu::Ic {
  SayacYazici yazici;
  std::uint32_t zaman = dos_zamani_simdi();  // every entry of the workbook carries the time it was begun
  std::filesystem::path yol;
  z_stream z{};
  bool z_acik = false;
  std::string cikti;
  std::vector<std::string> merkez_kayitlari;
  std::vector<std::string> kolonlar;
  std::vector<std::string> harfler;
  std::vector<std::string> tipler;
  std::uint64_t konum = 0;
  std::uint64_t sayfa_ofseti = 0;
  std::uint64_t ham_boyut = 0;
  std::uint32_t crc = 0;
  std::uint64_t satir = 1;
  std::uint16_t girdi_sayisi = 0;
  std::uint64_t kesilen = 0;
  std::string xml;  // the chunk being built; its capacity is kept for the next one
  std::vector<KolonTuru> turler;

  explicit Ic(TamponluDosya d) : yazici{std::move(d)} {}
  void turleri_kur();
  template <class F>
  Sonuc<std::uint64_t> satirlari_yaz(std::size_t adet, F&& hucre_al);
  Ic(const Ic&) = delete;
  Ic& operator=(const Ic&) = delete;
  ~Ic() {
    if (z_acik) ::deflateEnd(&z);
  }

  // Checksums and compresses worksheet bytes; `son` ends the stream.
  Sonuc<void> sayfaya(std::string_view veri, bool son) {
    crc = crc32_hesapla(veri, crc);
    ham_boyut += veri.size();
    do {
      std::size_t parca = std::min<std::size_t>(veri.size(), 1u << 30);
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(veri.data()));
      z.avail_in = static_cast<uInt>(parca);
      veri.remove_prefix(parca);
      int kip = son && veri.empty() ? Z_FINISH : Z_NO_FLUSH;
      for (;;) {
        z.next_out = reinterpret_cast<Bytef*>(cikti.data());
        z.avail_out = static_cast<uInt>(cikti.size());
        int r = ::deflate(&z, kip);
        if (r == Z_STREAM_ERROR) return hata(z.msg ? z.msg : "deflate");
        std::size_t n = cikti.size() - z.avail_out;
        if (n > 0)
          if (auto y = yazici.yaz(std::string_view(cikti.data(), n)); !y) return y;
        if (kip == Z_FINISH ? r == Z_STREAM_END : z.avail_out != 0) break;
      }
    } while (!veri.empty());
    return {};
  }

  void hucre_basi(std::size_t i, std::string_view satir_no) {
    xml += "<c r=\"";
    xml += harfler[i];
    xml += satir_no;
  }

  void metin_hucresi(std::size_t i, std::string_view satir_no, std::string_view metin) {
    hucre_basi(i, satir_no);
    xml += "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">";
    xml_kacis_ekle(xml, metin);
    xml += "</t></is></c>";
  }

  void hucre(std::size_t i, std::string_view satir_no, const json& h) {
    if (h.is_object()) {
      auto ik = h.find("__ikili");
      if (ik != h.end() && ik->is_boolean() && ik->get<bool>()) {
        std::uint64_t boyut = 0;
        if (auto b = h.find("boyut"); b != h.end()) {
          if (b->is_number_unsigned()) boyut = b->get<std::uint64_t>();
          else if (b->is_number_integer() && b->get<std::int64_t>() >= 0) boyut = b->get<std::uint64_t>();
        }
        char t[48];
        auto n = fmt::format_to_n(t, sizeof t, "[BLOB, {} bayt]", boyut);
        metin_hucresi(i, satir_no, std::string_view(t, n.size));
        return;
      }
    }
    std::string tutucu;
    std::string_view metin;
    if (h.is_string()) metin = h.get_ref<const std::string&>();
    else if (h.is_boolean()) metin = h.get<bool>() ? "true" : "false";
    else if (h.is_number_unsigned()) metin = tutucu = fmt::format("{}", h.get<std::uint64_t>());
    else if (h.is_number_integer()) metin = tutucu = fmt::format("{}", h.get<std::int64_t>());
    else metin = tutucu = h.dump();

    if (std::size_t k = karakter_siniri(metin, EN_UZUN_METIN); k < metin.size()) {
      metin = metin.substr(0, k);
      ++kesilen;
    }
    bool sayi = false;
    switch (turler[i]) {
      case KolonTuru::Tipsiz: sayi = sayi_deseni(metin); break;
      case KolonTuru::Metinsel: break;
      case KolonTuru::Sayisal:
        // Oracle leaves the zero off a fraction: ".5", "-.5".
        if (metin.size() >= 2 && metin.starts_with("-.")) {
          tutucu = "-0" + std::string(metin.substr(1));
          metin = tutucu;
        } else if (metin.starts_with(".")) {
          tutucu = "0" + std::string(metin);
          metin = tutucu;
        }
        sayi = sayi_deseni(metin);
        break;
    }
    if (!sayi) return metin_hucresi(i, satir_no, metin);
    hucre_basi(i, satir_no);
    xml += "\"><v>";
    xml += metin;
    xml += "</v></c>";
  }
};

DisaAktarimOturumu::DisaAktarimOturumu(std::unique_ptr<Ic> ic) : ic_(std::move(ic)) {}
DisaAktarimOturumu::DisaAktarimOturumu(DisaAktarimOturumu&&) noexcept = default;
DisaAktarimOturumu& DisaAktarimOturumu::operator=(DisaAktarimOturumu&&) noexcept = default;
DisaAktarimOturumu::~DisaAktarimOturumu() = default;

const std::filesystem::path& DisaAktarimOturumu::yol() const { return ic_->yol; }
std::vector<std::string>& DisaAktarimOturumu::tipler() { return ic_->tipler; }

Sonuc<DisaAktarimOturumu> DisaAktarimOturumu::baslat(const std::filesystem::path& yol,
                                                     std::vector<std::string> kolonlar) {
  auto d = TamponluDosya::olustur(yol);
  if (!d) return hata(d.error());
  auto ic = std::make_unique<Ic>(std::move(*d));
  ic->yol = yol;
  auto& dosya = ic->yazici.dosya;

  for (const Parca& p : SABIT_PARCALAR) {
    std::uint32_t crc = crc32_hesapla(p.icerik);
    auto boyut = u32_sinir(p.icerik.size());
    if (!boyut) return hata(boyut.error());
    auto ofset = u32_sinir(ic->konum);
    if (!ofset) return hata(ofset.error());
    if (auto r = dosya.yaz(yerel_baslik_yontem(p.ad, crc, *boyut, 0, YONTEM_SAKLA, ic->zaman)); !r) return hata(r.error());
    if (auto r = dosya.yaz(p.icerik); !r) return hata(r.error());
    ic->merkez_kayitlari.push_back(merkez_girdi_yontem(p.ad, crc, *boyut, *boyut, *ofset, 0, YONTEM_SAKLA, ic->zaman));
    ic->konum += 30 + p.ad.size() + p.icerik.size();
  }

  ic->sayfa_ofseti = ic->konum;
  std::string baslik = yerel_baslik_yontem(SAYFA_ADI, 0, 0, BAYRAK_TANIMLAYICI, YONTEM_DEFLATE, ic->zaman);
  if (auto r = dosya.yaz(baslik); !r) return hata(r.error());
  ic->konum += baslik.size();

  if (::deflateInit2(&ic->z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return hata("deflateInit2");
  ic->z_acik = true;
  ic->cikti.resize(CIKTI_TAMPONU);

  std::string onek(BILDIRIM);
  onek += SAYFA_ONEKI;
  onek += "<row r=\"1\">";
  onek += baslik_satiri_xml(kolonlar);
  onek += "</row>";
  if (auto r = ic->sayfaya(onek, false); !r) return hata(r.error());

  for (std::size_t i = 0; i < kolonlar.size(); ++i) ic->harfler.push_back(kolon_harfleri(i));
  ic->kolonlar = std::move(kolonlar);
  ic->satir = 1;
  ic->girdi_sayisi = 4;
  return DisaAktarimOturumu(std::move(ic));
}

void DisaAktarimOturumu::Ic::turleri_kur() {
  turler.assign(kolonlar.size(), KolonTuru::Tipsiz);
  for (std::size_t i = 0; i < kolonlar.size() && i < tipler.size(); ++i)
    if (!tipler[i].empty()) turler[i] = sayisal_tip(tipler[i]) ? KolonTuru::Sayisal : KolonTuru::Metinsel;
}

template <class F>
Sonuc<std::uint64_t> DisaAktarimOturumu::Ic::satirlari_yaz(std::size_t adet, F&& hucre_al) {
  turleri_kur();
  xml.clear();
  char no[24];
  for (std::size_t r = 0; r < adet; ++r) {
    ++satir;
    auto n = fmt::format_to_n(no, sizeof no, "{}", satir);
    std::string_view satir_no(no, n.size);
    xml += "<row r=\"";
    xml += satir_no;
    xml += "\">";
    for (std::size_t i = 0; i < kolonlar.size(); ++i) {
      const json* h = hucre_al(r, i);
      if (h && !h->is_null()) hucre(i, satir_no, *h);
    }
    xml += "</row>";
  }
  if (!xml.empty())
    if (auto y = sayfaya(xml, false); !y) return hata(y.error());
  // A large chunk's buffer is not kept for the rest of the run.
  if (xml.capacity() > (64u << 20)) std::string().swap(xml);
  return satir - 1;
}

Sonuc<std::uint64_t> DisaAktarimOturumu::parca_ekle(const json& satirlar) {
  Ic& s = *ic_;
  if (!satirlar.is_array()) return s.satirlari_yaz(0, [](std::size_t, std::size_t) { return nullptr; });
  return s.satirlari_yaz(satirlar.size(), [&](std::size_t r, std::size_t i) -> const json* {
    const json& satir = satirlar[r];
    if (!satir.is_object()) return nullptr;
    auto it = satir.find(s.kolonlar[i]);
    return it == satir.end() ? nullptr : &*it;
  });
}

Sonuc<std::uint64_t> DisaAktarimOturumu::izgaradan_ekle(const sidecar::SatirIzgarasi& izgara) {
  Ic& s = *ic_;
  // Each column of the file takes the grid's cell of its name; a name given twice keeps its last cell, as a row
  // object would.
  constexpr std::size_t YOK = static_cast<std::size_t>(-1);
  std::vector<std::size_t> yer(s.kolonlar.size(), YOK);
  for (std::size_t i = 0; i < s.kolonlar.size(); ++i)
    for (std::size_t j = izgara.kolonlar.size(); j-- > 0;)
      if (izgara.kolonlar[j] == s.kolonlar[i]) {
        yer[i] = j;
        break;
      }
  return s.satirlari_yaz(izgara.satir, [&](std::size_t r, std::size_t i) -> const json* {
    return yer[i] == YOK ? nullptr : &izgara.hucre(r, yer[i]);
  });
}

Sonuc<DisaAktarimOturumu::Bitis> DisaAktarimOturumu::bitir() && {
  std::unique_ptr<Ic> ic = std::move(ic_);
  Ic& s = *ic;
  if (auto r = s.sayfaya(SAYFA_SONEKI, true); !r) return hata(r.error());
  std::uint64_t sikisik = s.yazici.sayac;
  s.konum += sikisik;

  auto ham = u32_sinir(s.ham_boyut);
  auto sik = u32_sinir(sikisik);
  auto ofset = u32_sinir(s.sayfa_ofseti);
  if (!ham || !sik || !ofset) return hata(std::string(SINIR_4GB));
  std::uint32_t crc = s.crc;

  auto& dosya = s.yazici.dosya;
  if (auto r = dosya.yaz(veri_tanimlayici(crc, *sik, *ham)); !r) return hata(r.error());
  s.konum += 16;
  s.merkez_kayitlari.push_back(
      merkez_girdi_yontem(SAYFA_ADI, crc, *sik, *ham, *ofset, BAYRAK_TANIMLAYICI, YONTEM_DEFLATE, s.zaman));
  s.girdi_sayisi += 1;

  auto dizin = u32_sinir(s.konum);
  if (!dizin) return hata(dizin.error());
  std::uint64_t toplam = 0;
  for (const auto& k : s.merkez_kayitlari) {
    if (auto r = dosya.yaz(k); !r) return hata(r.error());
    toplam += k.size();
  }
  auto boyut = u32_sinir(toplam);
  if (!boyut) return hata(boyut.error());
  if (auto r = dosya.yaz(son_kayit(s.girdi_sayisi, *boyut, *dizin)); !r) return hata(r.error());
  if (auto r = dosya.kapat(); !r) return hata(r.error());
  return Bitis{s.yol, s.satir - 1, s.kesilen};
}

void DisaAktarimOturumu::iptal() && {
  std::unique_ptr<Ic> ic = std::move(ic_);
  if (!ic) return;
  std::filesystem::path yol = ic->yol;
  ic.reset();  // closes the file
  ::unlink(yol.c_str());
}

}  // namespace disa_aktar
