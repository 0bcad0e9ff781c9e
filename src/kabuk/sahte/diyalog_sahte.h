#pragma once
// Scripted dialogs for tests: each call takes the next answer the test queued (a path, a cancel or an error) and
// records what it was asked. A call with nothing queued fails with a text that names the missing answer.
#include <deque>
#include <mutex>

#include "kabuk/diyalog.h"

namespace kabuk::sahte {

enum class DiyalogTuru { Ac, Kaydet, Klasor };

struct SorulanDiyalog {
  DiyalogTuru tur = DiyalogTuru::Ac;
  std::vector<DosyaFiltresi> filtreler;
  std::string onerilen_ad;
  std::optional<std::filesystem::path> baslangic;
};

class SahteDiyaloglar final : public Diyaloglar {
 public:
  DiyalogCevabi dosya_ac(Uygulama& u, const AcmaIstegi& istek) override;
  DiyalogCevabi dosya_kaydet(Uygulama& u, const KaydetmeIstegi& istek) override;
  DiyalogCevabi klasor_sec(Uygulama& u) override;

  // ---- for tests ----
  void sec(std::filesystem::path yol);  // the user picks this path
  void iptal();                         // the user cancels
  void hata_ver(std::string metin);     // the dialog layer fails
  std::vector<SorulanDiyalog> sorulanlar() const;
  std::size_t kalan_cevap() const;

 private:
  DiyalogCevabi cevap(SorulanDiyalog s);
  mutable std::mutex kilit_;
  std::deque<DiyalogCevabi> cevaplar_;
  std::vector<SorulanDiyalog> sorulanlar_;
};

}  // namespace kabuk::sahte
