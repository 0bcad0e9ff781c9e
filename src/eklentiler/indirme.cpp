/*
 * Downloads a file over HTTP so that it can be paused and resumed, and lets the target change only
 * by renaming a whole part file over it. The public entry registers the target and its pause flag,
 * runs up to three requests, then unregisters them and updates the pause marker. Each request
 * takes its offset from the files on disk, judges the response head in one callback, writes the
 * body in another, and settles the outcome once the transfer has ended. The part file, its stored
 * validator and the marker lie next to the target. A throttled progress reporter and a small JSON
 * POST share the same HTTP client.
 */
#include "eklentiler/indirme.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "kabuk/kabuk.h"
#include "ortak/ascii.h"
#include "ortak/dosya_oku.h"
#include "ortak/dosya_yaz.h"
#include "ortak/ozet.h"

namespace indirme {

namespace fs = std::filesystem;

namespace {

// Targets being downloaded by this process. Paths compare by spelling, so starting, pausing and
// querying must use the same form of a path.
struct Aktifler {
  std::mutex kilit;
  std::set<fs::path> hedefler;
};
// The pause flag of each running download, found by its target; setting one from another thread is
// how a pause reaches the transfer.
struct Bayraklar {
  std::mutex kilit;
  std::map<fs::path, std::shared_ptr<std::atomic<bool>>> harita;
};

Aktifler& aktif_indirmeler() {
  static Aktifler a;
  return a;
}
Bayraklar& duraklama_bayraklari() {
  static Bayraklar b;
  return b;
}

std::string os_hatasi(int e) { return dosya_oku::sistem_hatasi(e); }

// None when the path is missing or its status cannot be read; 0 when it is no regular file or its
// size cannot be read. An empty part file therefore still counts as present, and the target is not
// consulted for an offset.
std::optional<std::uint64_t> boyut(const fs::path& p) {
  std::error_code ec;
  auto s = fs::status(p, ec);
  if (ec || !fs::exists(s)) return std::nullopt;
  if (!fs::is_regular_file(s)) return 0;
  auto n = fs::file_size(p, ec);
  return ec ? std::optional<std::uint64_t>(0) : std::optional<std::uint64_t>(n);
}

// Does not follow a symbolic link, so a dangling one counts as present.
bool var_mi(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// "bytes 10-99/100" → (10, 100); "bytes */100" → (none, 100). The total is none when it is "*", does not parse,
// or the header holds anything but visible ASCII and tabs.
struct AralikBasligi {
  std::optional<std::uint64_t> baslangic;
  std::optional<std::uint64_t> toplam;
};
AralikBasligi aralik_coz(const std::optional<std::string>& baslik) {
  AralikBasligi a;
  if (!baslik) return a;
  for (unsigned char c : *baslik)
    if (c != '\t' && (c < 0x20 || c > 0x7e)) return a;
  auto sayi = [](std::string_view s) -> std::optional<std::uint64_t> {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    std::uint64_t n = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // The whole text must be digits: "10x", an empty text and a number beyond 64 bits all give
    // none.
    if (s.empty() || ec != std::errc{} || p != s.data() + s.size()) return std::nullopt;
    return n;
  };
  std::string_view b = *baslik;
  auto egik = b.rfind('/');
  if (egik == std::string_view::npos) return a;
  a.toplam = sayi(b.substr(egik + 1));
  std::string_view aralik = b.substr(0, egik);
  if (auto bosluk = aralik.find(' '); bosluk != std::string_view::npos) aralik.remove_prefix(bosluk + 1);
  if (auto tire = aralik.find('-'); tire != std::string_view::npos) a.baslangic = sayi(aralik.substr(0, tire));
  return a;
}

// Flushes the directory holding `p`, since a rename is a change to the directory and not to the
// file. A bare file name has an empty parent, which stands for the current directory.
Sonuc<void> klasoru_esitle(const fs::path& p) {
  fs::path k = p.parent_path();
  if (k.empty()) k = ".";
  int fd = ::open(k.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return hata(os_hatasi(errno));
  ::fsync(fd);
  ::close(fd);
  return {};
}

// Owns one descriptor, -1 meaning none. Code that closes it early must set it back to -1, and it
// must not be copied, or the number would be closed twice.
struct Dosya {
  int fd = -1;
  ~Dosya() {
    if (fd >= 0) ::close(fd);
  }
};

enum class Tur { Bitti, Duraklatildi, Yeniden };

constexpr std::string_view BOYUT_YOK =
    "sunucu boyut bilgisi vermedi (Content-Length/Content-Range yok) — indirme bütünlüğü doğrulanamadı";

// Opens the part file anew because the download's own descriptor is write-only; the digest has to
// cover bytes from earlier sessions too. A symbolic link in its place is refused.
Sonuc<std::string> dosya_ozeti(const fs::path& yol) {
  int fd = ::open(yol.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return hata(os_hatasi(errno));
  Dosya f{fd};
  return sha256_hex(fd);
}

}  // namespace

// Hashes from the descriptor's current position to its end, 64 KiB at a time, and leaves closing
// it to the caller.
Sonuc<std::string> sha256_hex(int fd) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> c(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!c || EVP_DigestInit_ex(c.get(), EVP_sha256(), nullptr) != 1) return hata("SHA-256 hazırlanamadı");
  std::vector<char> tampon(1 << 16);
  for (;;) {
    ssize_t n = ::read(fd, tampon.data(), tampon.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return hata(os_hatasi(errno));
    if (n == 0) break;
    EVP_DigestUpdate(c.get(), tampon.data(), static_cast<std::size_t>(n));
  }
  unsigned char ozet[EVP_MAX_MD_SIZE];
  unsigned int uzunluk = 0;
  EVP_DigestFinal_ex(c.get(), ozet, &uzunluk);
  return ozet::hex({ozet, uzunluk});
}

namespace {

// One request. Yeniden: start again from zero without Range.
Sonuc<Tur> bir_tur(const http_istemci::Istek& sablon, const fs::path& hedef, const fs::path& parca, bool taze,
                   const std::atomic<bool>& duraklat, const Ilerleme& ilerleme, const Sinirlar& sinirlar) {
  fs::path etiket_yolu = dogrulayici_yolu(hedef);
  // Where to continue from: the part file, else a target that is already whole (a 416 then ends at once).
  std::uint64_t ofset = 0;
  // True when the offset is the target's own size because no part file exists; nothing may then be
  // appended.
  bool hedeften = false;
  if (!taze) {
    if (auto n = boyut(parca)) ofset = *n;
    else if (auto m = boyut(hedef)) {
      ofset = *m;
      hedeften = ofset > 0;
    }
  }
  // A part file continues only from the answer it began with; without that answer's validator it starts over.
  std::optional<std::string> etiket;
  if (ofset > 0 && !hedeften) {
    auto e = dosya_oku::baytlari_oku(etiket_yolu, 4096);
    // The stored text goes into a request header, so one with a line break is not used.
    if (e && !e->empty() && e->find_first_of("\r\n") == std::string::npos) etiket = *e;
    else ofset = 0;
  }
  http_istemci::Istek istek = sablon;
  // A part file of 1000 bytes asks for "bytes=1000-". If-Range makes the server send the whole
  // file with 200 when the validator no longer matches, and the branch for 200 then truncates the
  // part file.
  if (ofset > 0) {
    istek.basliklar.emplace_back("Range", fmt::format("bytes={}-", ofset));
    if (etiket) istek.basliklar.emplace_back("If-Range", *etiket);
  }

  Dosya f;
  // Bytes of the file held so far, resumed ones included, so it compares directly with `toplam`,
  // the size of the whole file.
  std::uint64_t konum = 0;
  std::optional<std::uint64_t> toplam;
  std::optional<std::string> bas_hatasi;  // a failure decided at the head
  std::optional<Tur> bas_sonu;            // the head alone decided the outcome
  int yazma_hatasi = 0;
  bool duraklandi = false;
  bool parca_tamam = false;  // a 416 said the part file already holds the whole file

  // Judges the response head and returns true only when the body should be received. By then the
  // part file is open and `toplam` is set. Every refusal leaves its reason in one of the outer
  // variables, which are read after the transfer.
  auto bas = [&](const http_istemci::Yanit& y) -> bool {
    long d = y.durum;
    if (d == 206 && ofset > 0) {
      auto a = aralik_coz(y.baslik("Content-Range"));
      if (a.baslangic != ofset) {  // a range from elsewhere would splice two files together
        bas_sonu = Tur::Yeniden;
        return false;
      }
      if (hedeften) {
        // The file it would continue is one that was whole: the server's is another now, fetched afresh.
        bas_sonu = Tur::Yeniden;
        return false;
      }
      // No O_CREAT: the part file measured above must still be there, and O_APPEND puts the new
      // bytes after the old ones.
      f.fd = ::open(parca.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
      if (f.fd < 0) {
        bas_hatasi = os_hatasi(errno);
        return false;
      }
      konum = ofset;
      toplam = a.toplam;
      if (!toplam) {
        bas_hatasi = std::string(BOYUT_YOK);
        return false;
      }
    } else if (d >= 200 && d < 300) {
      toplam = y.icerik_uzunlugu();
      // Without a length nothing says the file is whole: refused before a byte is written.
      if (!toplam) {
        bas_hatasi = std::string(BOYUT_YOK);
        return false;
      }
      std::error_code ec;
      if (!parca.parent_path().empty()) fs::create_directories(parca.parent_path(), ec);
      if (ec) {
        bas_hatasi = os_hatasi(ec.value());
        return false;
      }
      // Truncates, because this body starts at byte zero and older bytes may belong to another
      // version. The mode given here applies only to a newly created file, hence the fchmod for
      // one that already existed.
      f.fd = ::open(parca.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
      if (f.fd < 0) {
        bas_hatasi = os_hatasi(errno);
        return false;
      }
      ::fchmod(f.fd, 0600);
      konum = 0;
      // The validator a resume will send; a weak ETag cannot be used with If-Range, Last-Modified then serves.
      std::optional<std::string> yeni;
      if (auto e = y.baslik("ETag"); e && !e->empty() && !e->starts_with("W/")) yeni = *e;
      else if (auto l = y.baslik("Last-Modified"); l && !l->empty()) yeni = *l;
      // With no usable validator the old one has to go: kept, it would describe bytes that were
      // just truncated. The next attempt then starts from zero.
      std::error_code ec2;
      if (yeni) (void)dosya_yaz::atomik_yaz(etiket_yolu, *yeni, 0600);
      else fs::remove(etiket_yolu, ec2);
    } else if (d == 416 && ofset > 0) {
      auto a = aralik_coz(y.baslik("Content-Range"));
      if (a.toplam == ofset) {
        parca_tamam = !hedeften;
        konum = ofset;
        bas_sonu = Tur::Bitti;
      } else {
        std::error_code ec;
        fs::remove(parca, ec);
        if (ec) {
          bas_hatasi = os_hatasi(ec.value());
          return false;
        }
        bas_sonu = Tur::Yeniden;
      }
      return false;
    } else {
      bas_hatasi = fmt::format("indirme başarısız: HTTP {}", d);
      return false;
    }
    // Refuses an oversized file by its announced total, before any of this body is written.
    if (sinirlar.azami_boyut && toplam && *toplam > *sinirlar.azami_boyut) {
      bas_hatasi = fmt::format("indirme katalogdaki boyutu aştı (en çok {} bayt); durduruldu ve silindi", *sinirlar.azami_boyut);
      return false;
    }
    if (duraklat.load(std::memory_order_acquire)) {
      duraklandi = true;
      return false;
    }
    return true;
  };
  bool tasti = false;
  // Writes one piece of the body, checking for a pause first. The limits are tested before
  // writing, so a piece that would overrun is not written even in part. `toplam` can be
  // dereferenced because the head callback lets a body through only with a total.
  auto parca_geldi = [&](std::string_view p) -> bool {
    if (duraklat.load(std::memory_order_acquire)) {
      duraklandi = true;
      return false;
    }
    // More than the answer announced, or than the caller allows: not the file that was asked for.
    if (konum + p.size() > *toplam || (sinirlar.azami_boyut && konum + p.size() > *sinirlar.azami_boyut)) {
      tasti = true;
      return false;
    }
    // A write may take fewer bytes than offered. `konum` advances by what was really written, so
    // it still matches the file when a later write fails.
    while (!p.empty()) {
      ssize_t n = ::write(f.fd, p.data(), p.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        yazma_hatasi = errno;
        return false;
      }
      p.remove_prefix(static_cast<std::size_t>(n));
      konum += static_cast<std::uint64_t>(n);
    }
    if (ilerleme) ilerleme(konum, toplam);
    return true;
  };

  auto a = http_istemci::gonder(istek, bas, parca_geldi);
  // Removes the part file together with its validator, so the next attempt starts from zero.
  auto sil = [&] {
    std::error_code ec;
    fs::remove(parca, ec);
    fs::remove(etiket_yolu, ec);
  };
  if (bas_hatasi) {
    // Recognises the size refusal by the opening words of its message, so this text and the one in
    // the head callback must change together. After other head failures the files stay for a later
    // resume.
    if (bas_hatasi->starts_with("indirme katalogdaki boyutu")) sil();
    return hata(*bas_hatasi);
  }
  if (tasti) {
    ::close(f.fd);
    // Keeps the destructor from closing the same number again.
    f.fd = -1;
    sil();
    if (sinirlar.azami_boyut)
      return hata(fmt::format("indirme katalogdaki boyutu aştı (en çok {} bayt); durduruldu ve silindi", *sinirlar.azami_boyut));
    return hata(fmt::format("indirme eksik kaldı: {}/{} bayt (bağlantı koptu, devam ettirilebilir)", konum, *toplam));
  }
  // The part file, whole: checked against its digest, then it becomes the target.
  auto yerine_koy = [&]() -> Sonuc<Tur> {
    if (sinirlar.sha256) {
      auto o = dosya_ozeti(parca);
      if (!o) return hata(o.error());
      // The expected digest may be given in capitals; it is lowered before the comparison.
      std::string b = ascii::kucuk(*sinirlar.sha256);
      if (*o != b) {
        sil();
        return hata(fmt::format("model dosyasının SHA-256 özeti manifestle tutmuyor (beklenen {}, gelen {}); dosya silindi", b, *o));
      }
    }
    // Both paths share a directory, so the rename replaces the target in one step and readers see
    // either the old file or the whole new one. If it fails, the part file stays.
    if (::rename(parca.c_str(), hedef.c_str()) != 0) return hata(os_hatasi(errno));
    std::error_code ec;
    fs::remove(etiket_yolu, ec);
    (void)klasoru_esitle(hedef);
    return Tur::Bitti;
  };
  // The 416 case: a whole part file still has to pass the digest check and become the target,
  // while a target that was already whole stays as it is. Progress is reported as complete either
  // way.
  if (bas_sonu == Tur::Bitti && (parca_tamam || ofset > 0)) {
    if (parca_tamam)
      if (auto r = yerine_koy(); !r) return r;
    if (ilerleme) ilerleme(ofset, ofset);
    return Tur::Bitti;
  }
  if (bas_sonu) return *bas_sonu;
  // A pause keeps the part file and its validator, which the next call continues from.
  if (duraklandi) return Tur::Duraklatildi;
  if (yazma_hatasi) return hata(fmt::format("diske yazılamadı: {}", os_hatasi(yazma_hatasi)));
  using http_istemci::Son;
  // Reached only when no callback gave a reason of its own. A complete and a short body both go on
  // to the byte count below, which decides.
  switch (a.son) {
    case Son::IstekHatasi: return hata(fmt::format("indirme isteği başarısız: {}", a.hata));
    case Son::AkisHatasi: return hata(fmt::format("indirme akışı koptu: {}", a.hata));
    case Son::Durduruldu: return hata(fmt::format("indirme akışı koptu: {}", a.hata));
    case Son::Tamam:
    case Son::Eksik: break;
  }
  // The end of the body.
  if (!toplam) return hata(std::string(BOYUT_YOK));
  // The part file is kept: after 400 of 1000 bytes the next call asks for "bytes=400-", provided a
  // validator was stored.
  if (konum != *toplam)
    return hata(fmt::format("indirme eksik kaldı: {}/{} bayt (bağlantı koptu, devam ettirilebilir)", konum, *toplam));
  // The data must reach the disk before the rename; otherwise a crash could leave the target's
  // name on incomplete contents.
  if (::fsync(f.fd) != 0) return hata(fmt::format("diske yazılamadı: {}", os_hatasi(errno)));
  ::close(f.fd);
  f.fd = -1;
  return yerine_koy();
}

// Repeats the request while a round asks for a restart. Returns true when paused and false when
// the target is in place.
Sonuc<bool> devam_ettir_indir_ic(const http_istemci::Istek& istek, const fs::path& hedef,
                                 const std::atomic<bool>& duraklat, const Ilerleme& ilerleme, const Sinirlar& sinirlar) {
  fs::path parca = parca_yolu(hedef);
  bool taze = false;
  // A restart from zero happens at most twice (a wrong range, then a 416 of another size); a server that keeps
  // answering so is not followed further.
  for (int tur = 0; tur < 3; ++tur) {
    auto r = bir_tur(istek, hedef, parca, taze, duraklat, ilerleme, sinirlar);
    if (!r) return hata(r.error());
    switch (*r) {
      case Tur::Bitti: return false;
      case Tur::Duraklatildi: return true;
      case Tur::Yeniden:
        // Stays set for the remaining rounds, so they ignore what is on disk and send no Range.
        taze = true;
        break;
    }
  }
  return hata("indirme başarısız: sunucu istenen aralığı vermedi");
}

}  // namespace

// Appends to the full name instead of replacing the extension: "model.bin" gives
// "model.bin.duraklatildi".
fs::path duraklatma_isareti_yolu(const fs::path& hedef) {
  fs::path p = hedef;
  p += ".duraklatildi";
  return p;
}

fs::path parca_yolu(const fs::path& hedef) {
  fs::path p = hedef;
  p += ".part";
  return p;
}

fs::path dogrulayici_yolu(const fs::path& hedef) {
  fs::path p = hedef;
  p += ".part.etiket";
  return p;
}

// Runs one download per target at a time and blocks until it ends; a second call for the same
// target fails at once. The result is true for a pause, false for a finished file, or an error.
Sonuc<bool> devam_ettir_indir(http_istemci::Istek istek, const fs::path& hedef, const Ilerleme& ilerleme,
                              const Sinirlar& sinirlar) {
  auto bayrak = std::make_shared<std::atomic<bool>>(false);
  {
    auto& a = aktif_indirmeler();
    std::lock_guard l(a.kilit);
    if (a.hedefler.contains(hedef))
      return hata(fmt::format(
          "bu dosya zaten indiriliyor, aynı hedefe eşzamanlı ikinci indirme reddedildi: {}", dosya_oku::yol_metni(hedef)));
    {
      // The flag is entered while the target list is still locked, so whoever sees the target as
      // active can also find its flag. This is the one place holding both locks; code that needs
      // both must take them in this order.
      auto& b = duraklama_bayraklari();
      std::lock_guard lb(b.kilit);
      b.harita[hedef] = bayrak;
    }
    a.hedefler.insert(hedef);
  }
  auto r = devam_ettir_indir_ic(istek, hedef, *bayrak, ilerleme, sinirlar);
  {
    auto& a = aktif_indirmeler();
    std::lock_guard l(a.kilit);
    a.hedefler.erase(hedef);
  }
  {
    auto& b = duraklama_bayraklari();
    std::lock_guard l(b.kilit);
    b.harita.erase(hedef);
  }
  fs::path isaret = duraklatma_isareti_yolu(hedef);
  // A pause leaves an empty marker file and a finished download removes it. After an error the
  // marker stays as it was.
  if (r && *r) {
    int fd = ::open(isaret.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) ::close(fd);
  } else if (r) {
    std::error_code ec;
    fs::remove(isaret, ec);
  }
  return r;
}

Sonuc<bool> devam_ettir_indir(const std::string& url, const fs::path& hedef, const Basliklar& basliklar,
                              const Ilerleme& ilerleme) {
  http_istemci::Istek i;
  i.url = url;
  i.basliklar = basliklar;
  return devam_ettir_indir(std::move(i), hedef, ilerleme);
}

// Only asks for the pause and returns without waiting. The transfer notices at the next response
// head or piece of body, so it may run on for a while. False means no download of this target is
// registered.
bool indirme_duraklat(const fs::path& hedef) {
  auto& b = duraklama_bayraklari();
  std::lock_guard l(b.kilit);
  auto it = b.harita.find(hedef);
  if (it == b.harita.end()) return false;
  it->second->store(true, std::memory_order_seq_cst);
  return true;
}

bool hedef_indiriliyor_mu(const fs::path& hedef) {
  auto& a = aktif_indirmeler();
  std::lock_guard l(a.kilit);
  return a.hedefler.contains(hedef);
}

// Rests on the marker file and not on memory, so the answer survives a restart of the program.
bool hedef_duraklatilmis_mi(const fs::path& hedef) { return var_mi(duraklatma_isareti_yolu(hedef)); }

// Turns progress calls into JSON events, at most one per ILERLEME_ARALIGI; calls in between are
// dropped, not queued. `saat` can be supplied to control the time, and an empty one means the
// steady clock.
Ilerleme ilerleme_bildirici(std::function<void(const std::string&)> yay, Saat saat) {
  if (!saat) saat = [] { return std::chrono::steady_clock::now(); };
  struct Durum {
    std::mutex kilit;
    std::chrono::steady_clock::time_point son;
  };
  // Shared, because a std::function may be copied and the copies must keep one common time of last
  // report.
  auto d = std::make_shared<Durum>();
  // Set one second back so that the first call is not held up, as long as the interval is no
  // longer than that.
  d->son = saat() - std::chrono::seconds(1);
  return [d, yay = std::move(yay), saat = std::move(saat)](std::uint64_t alinan, std::optional<std::uint64_t> toplam) {
    // Held during `yay` as well, so `yay` must not call the same reporter again.
    std::lock_guard l(d->kilit);
    auto simdi = saat();
    if (simdi - d->son < ILERLEME_ARALIGI) return;
    d->son = simdi;
    nlohmann::ordered_json j;
    j["alinan"] = alinan;
    j["ev"] = "indirme-ilerleme";
    // An unknown total is sent as null, so the key is present in each event.
    j["toplam"] = toplam ? nlohmann::ordered_json(*toplam) : nlohmann::ordered_json(nullptr);
    yay(j.dump());
  };
}

// Keeps a reference to `u`, which must outlive the returned reporter.
Ilerleme ilerleme_bildirici(kabuk::Uygulama& u, std::string olay) {
  return ilerleme_bildirici([&u, olay = std::move(olay)](const std::string& yuk) { (void)u.yay(olay, yuk); });
}

Sonuc<void> gonder_json(const std::string& url, const Basliklar& basliklar, const nlohmann::json& govde) {
  http_istemci::Istek i;
  i.yontem = "POST";
  i.url = url;
  // Invalid UTF-8 is replaced by U+FFFD; the default handler would throw.
  i.govde = govde.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  i.basliklar.emplace_back("Content-Type", "application/json");
  for (const auto& b : basliklar) i.basliklar.push_back(b);
  i.toplam_sure = std::chrono::seconds(30);
  i.yalniz_https = true;  // the headers may carry an Authorization
  // Stops at the response head because only the status matters. The client may then report a
  // stopped transfer, so success is judged by whether a head arrived and by its status.
  auto a = http_istemci::gonder(i, [](const http_istemci::Yanit&) { return false; }, {});
  if (!a.yanit) return hata("gönderim isteği başarısız: " + a.hata);
  if (a.yanit->durum < 200 || a.yanit->durum > 299) return hata(fmt::format("gönderim reddedildi: HTTP {}", a.yanit->durum));
  return {};
}

// A zero-length `uyu` serves as a poll, its false answer being read as the application ending. The
// returned function refers to `u` and must not outlive it.
std::function<bool()> uygulama_bitiyor(kabuk::Uygulama& u) {
  return [&u] { return !u.uyu(std::chrono::milliseconds(0)); };
}

}  // namespace indirme
