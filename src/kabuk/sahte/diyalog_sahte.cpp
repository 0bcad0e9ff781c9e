/*
 * Answers dialog requests from a queue the test fills beforehand: `sec`, `iptal` and `hata_ver`
 * add outcomes, and the three dialog calls go through `cevap`, which records the request and takes
 * the oldest outcome. One mutex guards both the queue and the record.
 */
#include "kabuk/sahte/diyalog_sahte.h"

namespace kabuk::sahte {

DiyalogCevabi SahteDiyaloglar::cevap(SorulanDiyalog s) {
  std::lock_guard l(kilit_);
  // Recorded before the queue is checked, so a request that finds no answer still shows up in
  // `sorulanlar`.
  sorulanlar_.push_back(std::move(s));
  if (cevaplar_.empty()) return hata("scripted dialog: no answer queued for this dialog");
  DiyalogCevabi c = std::move(cevaplar_.front());
  cevaplar_.pop_front();
  return c;
}

DiyalogCevabi SahteDiyaloglar::dosya_ac(Uygulama&, const AcmaIstegi& istek) {
  return cevap({DiyalogTuru::Ac, istek.filtreler, {}, istek.baslangic});
}

DiyalogCevabi SahteDiyaloglar::dosya_kaydet(Uygulama&, const KaydetmeIstegi& istek) {
  return cevap({DiyalogTuru::Kaydet, istek.filtreler, istek.onerilen_ad});
}

DiyalogCevabi SahteDiyaloglar::klasor_sec(Uygulama&) { return cevap({DiyalogTuru::Klasor, {}, {}}); }

void SahteDiyaloglar::sec(std::filesystem::path yol) {
  std::lock_guard l(kilit_);
  cevaplar_.emplace_back(std::optional<std::filesystem::path>(std::move(yol)));
}

void SahteDiyaloglar::iptal() {
  std::lock_guard l(kilit_);
  // A cancel is a successful answer holding no path, unlike the error that `hata_ver` queues.
  cevaplar_.emplace_back(std::optional<std::filesystem::path>());
}

void SahteDiyaloglar::hata_ver(std::string metin) {
  std::lock_guard l(kilit_);
  cevaplar_.emplace_back(hata(std::move(metin)));
}

std::vector<SorulanDiyalog> SahteDiyaloglar::sorulanlar() const {
  std::lock_guard l(kilit_);
  return sorulanlar_;
}

std::size_t SahteDiyaloglar::kalan_cevap() const {
  std::lock_guard l(kilit_);
  return cevaplar_.size();
}

}  // namespace kabuk::sahte
