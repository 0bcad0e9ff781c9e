// The run log "_kosu.json" and the settings fingerprint.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <fmt/format.h>

#include "export/export_kosu.h"
#include "ortak/json_oku.h"

namespace export_kosu {

namespace {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;
namespace fs = std::filesystem;

// Keeps the JSON log of an export run in the run's own folder. Callers change a Gunluk through
// is_bitti_kaydet and is_hatasi_kaydet, and gunluk_yaz swaps the new text in whole, so a reader
// meets the old log or the new one. gunluk_oku gives nothing for a log it can't read, and the
// history, resume and delete code in export_ relies on that. File names are stored relative to the
// folder and checked both when added and when turned back into paths.
std::string os_hatasi(const fs::path& yol, int no) { return fmt::format("{}: {}", yol.string(), std::strerror(no)); }

bool hepsini_yaz(int fd, std::string_view s) {
  while (!s.empty()) {
    // write may take fewer bytes than asked, so the loop sends the rest. EINTR means a signal came
    // first, and the same bytes are tried again.
    ssize_t n = ::write(fd, s.data(), s.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    s.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Inside the folder when the relative form neither climbs out nor is absolute.
bool icinde(const fs::path& goreli) {
  // lexically_relative gives an empty path when it finds no relative form, so empty counts as
  // outside.
  if (goreli.empty() || goreli.is_absolute()) return false;
  for (const auto& parca : goreli)
    if (parca == "..") return false;
  return goreli != ".";
}

Sonuc<GunlukHata> hata_oku(const json& d) {
  GunlukHata h;
  const json_oku::Alan alanlar[] = {json_oku::alan("is", h.is, true), json_oku::alan("hata", h.hata, true)};
  if (auto s = json_oku::kayit(d, "struct GunlukHata", alanlar); !s) return hata(s.error());
  return h;
}

}  // namespace

ojson hata_json(const GunlukHata& h) {
  ojson o = ojson::object();
  o["is"] = h.is;
  o["hata"] = h.hata;
  return o;
}

std::string gunluk_metni(const Gunluk& g) {
  ojson hatalar = ojson::array();
  for (const auto& h : g.hatalar) hatalar.push_back(hata_json(h));
  ojson o = ojson::object();
  o["ayarOzeti"] = g.ayarOzeti;
  o["baglanti"] = g.baglanti;
  o["baslangic"] = g.baslangic;
  o["bitis"] = g.bitis ? ojson(*g.bitis) : ojson(nullptr);
  o["toplam"] = g.toplam;
  o["biten"] = g.biten;
  o["hatalar"] = std::move(hatalar);
  o["dosyalar"] = g.dosyalar;
  o["ayarlar"] = ojson(g.ayarlar);
  // Bytes that aren't valid UTF-8 become U+FFFD; the default handler would throw and no log would
  // be written.
  return o.dump(2, ' ', false, ojson::error_handler_t::replace);
}

Sonuc<void> gunluk_yaz(const fs::path& kosu_dizini, const Gunluk& g) {
  const fs::path hedef = kosu_dizini / GUNLUK_ADI;
  fs::path gecici = hedef;
  // Gives "_kosu.json.part" in the same folder, so the rename stays on one file system and
  // replaces the log in one step.
  gecici.replace_extension("json.part");
  const std::string metin = gunluk_metni(g);

  int fd = ::open(gecici.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return hata(os_hatasi(gecici, errno));
  // The data must be on disk before the rename, or a power cut could leave the final name on an
  // empty file. errno is saved because close may change it.
  if (!hepsini_yaz(fd, metin) || ::fsync(fd) != 0) {
    int no = errno;
    ::close(fd);
    return hata(os_hatasi(gecici, no));
  }
  if (::close(fd) != 0) return hata(os_hatasi(gecici, errno));
  if (::rename(gecici.c_str(), hedef.c_str()) != 0) return hata(os_hatasi(hedef, errno));
  // The rename reaches the disk only with the folder's own sync.
  int kfd = ::open(kosu_dizini.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (kfd >= 0) {
    ::fsync(kfd);
    ::close(kfd);
  }
  return {};
}

std::optional<Gunluk> gunluk_oku(const fs::path& kosu_dizini) {
  std::ifstream dosya(kosu_dizini / GUNLUK_ADI, std::ios::binary);
  if (!dosya) return std::nullopt;
  std::ostringstream ss;
  ss << dosya.rdbuf();
  if (dosya.bad()) return std::nullopt;
  auto d = json_oku::ayristir(ss.str(), json_oku::Yinelenen::Reddet);
  if (!d || !d->is_object()) return std::nullopt;

  Gunluk g;
  const json_oku::Alan alanlar[] = {
      json_oku::alan("ayarOzeti", g.ayarOzeti),
      json_oku::alan("baglanti", g.baglanti),
      json_oku::alan("baslangic", g.baslangic),
      {"bitis", false,
       [&](const json& v) -> Sonuc<void> {
         if (v.is_null()) return {};
         auto s = json_oku::metin(v);
         if (!s) return hata(std::move(s.error()));
         g.bitis = std::move(*s);
         return {};
       }},
      json_oku::alan("toplam", g.toplam),
      json_oku::alan("biten", g.biten),
      {"hatalar", false,
       [&](const json& v) -> Sonuc<void> {
         auto s = json_oku::liste<GunlukHata>(v, hata_oku);
         if (!s) return hata(std::move(s.error()));
         g.hatalar = std::move(*s);
         return {};
       }},
      json_oku::alan("dosyalar", g.dosyalar),
      {"ayarlar", false,
       [&](const json& v) -> Sonuc<void> {
         if (!v.is_object() && !v.is_null()) return hata(json_oku::tur_hatasi(v, "a map"));
         g.ayarlar = v;
         return {};
       }},
  };
  if (!json_oku::kayit(*d, "struct Gunluk", alanlar)) return std::nullopt;
  return g;
}

bool dosya_ekle(Gunluk& g, const fs::path& kosu_dizini, const fs::path& dosya) {
  // Works on text alone: for the folder /r/k, /r/k/a/../b.sql gives b.sql, while /r/x.sql gives
  // ../x.sql, which icinde refuses. A relative path is taken as relative to the run folder.
  fs::path goreli = dosya.is_absolute() ? dosya.lexically_normal().lexically_relative(kosu_dizini.lexically_normal())
                                        : dosya.lexically_normal();
  if (!icinde(goreli)) return false;
  g.dosyalar.push_back(goreli.generic_string());
  return true;
}

std::optional<fs::path> gunluk_dosya_yolu(const fs::path& kosu_dizini, std::string_view listelenen) {
  // A NUL would end the name early in system calls, which would then act on another path than the
  // one checked.
  if (listelenen.find('\0') != std::string_view::npos) return std::nullopt;
  const fs::path p(listelenen);
  if (!icinde(p)) return std::nullopt;
  // Links inside the folder may still point out of it: compare where both really lead.
  std::error_code ec;
  const fs::path kok = fs::weakly_canonical(kosu_dizini, ec);
  if (ec) return std::nullopt;
  const fs::path tam = fs::weakly_canonical(kosu_dizini / p, ec);
  if (ec || !icinde(tam.lexically_relative(kok))) return std::nullopt;
  // Keeps the folder as the caller spelled it, because export_kosu_sil takes names relative to
  // that same spelling.
  return kosu_dizini / p.lexically_normal();
}

std::vector<fs::path> gunluk_dosyalari(const fs::path& kosu_dizini, const Gunluk& g) {
  std::vector<fs::path> sonuc;
  for (const auto& d : g.dosyalar)
    if (auto p = gunluk_dosya_yolu(kosu_dizini, d)) sonuc.push_back(std::move(*p));
  return sonuc;
}

bool is_bitti_kaydet(Gunluk& g, const fs::path& kosu_dizini, std::string anahtar,
                     const std::vector<fs::path>& dosyalar) {
  // A job that failed earlier and now succeeds leaves the error list.
  std::erase_if(g.hatalar, [&](const GunlukHata& h) { return h.is == anahtar; });
  // A key is finished once, however often its job ran in this folder.
  if (std::find(g.biten.begin(), g.biten.end(), anahtar) == g.biten.end()) g.biten.push_back(std::move(anahtar));
  for (const auto& d : dosyalar) dosya_ekle(g, kosu_dizini, d);
  // Tells the caller when a write is due: with an interval of 20, at 20, 40 and so on. A repeated
  // key leaves the count unchanged and can give true again.
  return g.biten.size() % GUNLUK_YAZMA_ARALIGI == 0;
}

void is_hatasi_kaydet(Gunluk& g, std::string anahtar, std::string hata) {
  for (auto& h : g.hatalar) {
    if (h.is == anahtar) {
      h.hata = std::move(hata);
      return;
    }
  }
  g.hatalar.push_back({std::move(anahtar), std::move(hata)});
}

std::string ayar_ozeti(const ExportAyarlari& a) {
  ExportAyarlari k = a;
  // The fields reset here stay out of the fingerprint, so devam_ara still matches a run after they
  // change. Touching this list or kompakt's output stops existing logs from matching.
  k.cikti.dizin.clear();
  k.cikti.altKlasor.clear();
  k.cikti.bitince.clear();
  k.cikti.paralel = 0;
  k.cikti.tampon = 0;
  // 64-bit FNV-1a over the compact text, printed with leading zeros because fingerprints are
  // compared as strings.
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (unsigned char c : kompakt(k)) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  return fmt::format("{:016x}", h);
}

}  // namespace export_kosu
