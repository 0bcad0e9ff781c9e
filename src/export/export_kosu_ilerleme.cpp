// The progress handle of an export run.
#include <thread>

#include "export/export_kosu.h"
#include "ortak/utf8.h"

namespace export_kosu {

namespace {

// Shares the state of one export run between the threads that do the work and those that show it.
// Rows and job counts sit behind one mutex, while byte counts, the row counter and the pause and
// cancel flags are atomics that anlik merges into its copy. A running job reports through
// is_canli; at its end is_canli_bitir takes its live bytes out and is_bitti adds the final ones.
std::uint64_t gecen_ms(std::chrono::steady_clock::time_point bas) {
  auto d = std::chrono::steady_clock::now() - bas;
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}

// Call with kilit held and drop the pointer before releasing it: satir_guncelle inserts into the
// same vector and moves its rows.
IsSatiri* calisan_satir(Ilerleme& i, std::string_view is) {
  for (auto& s : i.satirlar)
    if (s.is == is && s.durum == "kosuyor") return &s;
  return nullptr;
}

}  // namespace

nlohmann::ordered_json json_degeri(const IsSatiri& s) {
  return {{"is", s.is},         {"obje", s.obje},     {"asama", s.asama},   {"durum", s.durum},
          {"satir", s.satir},   {"bayt", s.bayt},     {"sureMs", s.sureMs}, {"oturum", s.oturum},
          {"not", s.not_},      {"tahmini", s.tahmini}};
}

nlohmann::ordered_json json_degeri(const Ilerleme& i) {
  nlohmann::ordered_json satirlar = nlohmann::ordered_json::array();
  for (const auto& s : i.satirlar) satirlar.push_back(json_degeri(s));
  nlohmann::ordered_json o = nlohmann::ordered_json::object();
  o["toplam"] = i.toplam;
  o["biten"] = i.biten;
  o["hatali"] = i.hatali;
  o["atlanan"] = i.atlanan;
  o["satir"] = i.satir;
  o["bayt"] = i.bayt;
  o["sureMs"] = i.sureMs;
  o["bitti"] = i.bitti;
  o["iptal"] = i.iptal;
  o["dizin"] = i.dizin;
  o["hata"] = i.hata ? nlohmann::ordered_json(*i.hata) : nlohmann::ordered_json(nullptr);
  o["satirlar"] = std::move(satirlar);
  o["dosyaSayisi"] = i.dosyaSayisi;
  o["notlar"] = i.notlar;
  o["duraklatildi"] = i.duraklatildi;
  return o;
}

IlerlemeTutamaci IlerlemeTutamaci::yeni(std::uint64_t toplam, const std::filesystem::path& dizin) {
  auto ic = std::make_shared<IlerlemeIc>();
  ic->ilerleme.toplam = toplam;
  // A path is raw bytes, while nlohmann's dump throws by default on text that isn't UTF-8.
  ic->ilerleme.dizin = utf8::onar(dizin.native());
  return IlerlemeTutamaci(std::move(ic));
}

Ilerleme IlerlemeTutamaci::anlik() const {
  Ilerleme k;
  {
    std::lock_guard kilit(ic_->kilit);
    k = ic_->ilerleme;
  }
  // Read after the lock is released, so these values may be slightly newer than the copied rows.
  k.satir = ic_->satir_sayaci.load(std::memory_order_relaxed);
  k.bayt = ic_->biten_bayt.load(std::memory_order_relaxed) + ic_->canli_bayt.load(std::memory_order_relaxed);
  k.iptal = ic_->iptal.load(std::memory_order_relaxed);
  k.duraklatildi = ic_->duraklatildi.load(std::memory_order_relaxed);
  // Measured afresh while the run goes on; once bitti is set, the stored value stands.
  if (!k.bitti) k.sureMs = gecen_ms(ic_->baslangic_ani);
  return k;
}

void IlerlemeTutamaci::bitir_hata(std::string hata) {
  std::lock_guard kilit(ic_->kilit);
  ic_->ilerleme.bitti = true;
  ic_->ilerleme.hata = std::move(hata);
}

void IlerlemeTutamaci::bitir(std::optional<std::string> hata, std::uint64_t sure_ms) {
  std::lock_guard kilit(ic_->kilit);
  ic_->ilerleme.bitti = true;
  ic_->ilerleme.hata = std::move(hata);
  ic_->ilerleme.sureMs = sure_ms;
}

void IlerlemeTutamaci::satir_guncelle(IsSatiri satir) {
  std::lock_guard kilit(ic_->kilit);
  auto& satirlar = ic_->ilerleme.satirlar;
  for (auto& s : satirlar) {
    if (s.is == satir.is) {
      s = std::move(satir);
      return;
    }
  }
  // New rows go in front, so the cut drops those inserted earliest. An updated row keeps its
  // place.
  satirlar.insert(satirlar.begin(), std::move(satir));
  if (satirlar.size() > SATIR_SINIRI) satirlar.resize(SATIR_SINIRI);
}

void IlerlemeTutamaci::is_canli(std::string_view is, std::uint64_t satir, std::uint64_t bayt, std::uint64_t tahmini) {
  std::lock_guard kilit(ic_->kilit);
  IsSatiri* s = calisan_satir(ic_->ilerleme, is);
  if (!s) return;
  // Only growth is added: reports of 100, 250 and 200 bytes add 100, 150 and 0, and the row stays
  // at 250.
  if (bayt >= s->bayt) ic_->canli_bayt.fetch_add(bayt - s->bayt, std::memory_order_relaxed);
  s->satir = satir;
  s->bayt = std::max(s->bayt, bayt);
  s->tahmini = tahmini;
}

void IlerlemeTutamaci::is_canli_bitir(std::string_view is) {
  std::lock_guard kilit(ic_->kilit);
  IsSatiri* s = calisan_satir(ic_->ilerleme, is);
  if (!s) return;
  // Must run while the row still says "kosuyor", or the row isn't found and its bytes count twice
  // once is_bitti adds the final ones. A failed exchange reloads eski and tries again. The result
  // stops at 0: 500 less 200 gives 300, 100 less 200 gives 0.
  std::uint64_t eski = ic_->canli_bayt.load(std::memory_order_relaxed);
  while (!ic_->canli_bayt.compare_exchange_weak(eski, eski > s->bayt ? eski - s->bayt : 0,
                                                 std::memory_order_relaxed)) {
  }
}

void IlerlemeTutamaci::is_bitti(bool basarisiz, bool atlandi, std::uint64_t bayt, std::uint64_t dosya) {
  {
    std::lock_guard kilit(ic_->kilit);
    auto& i = ic_->ilerleme;
    // biten includes failed and skipped jobs: three jobs with one failed and one skipped give 3, 1
    // and 1.
    ++i.biten;
    if (basarisiz) ++i.hatali;
    if (atlandi) ++i.atlanan;
    i.dosyaSayisi += dosya;
  }
  ic_->biten_bayt.fetch_add(bayt, std::memory_order_relaxed);
}

void IlerlemeTutamaci::dosya_sayisi_ayarla(std::uint64_t sayi) {
  std::lock_guard kilit(ic_->kilit);
  // Replaces the sum that is_bitti has built up.
  ic_->ilerleme.dosyaSayisi = sayi;
}

void IlerlemeTutamaci::not_ekle(std::string not_) {
  std::lock_guard kilit(ic_->kilit);
  ic_->ilerleme.notlar.push_back(std::move(not_));
}

void IlerlemeTutamaci::iptal_et() {
  ic_->iptal.store(true, std::memory_order_relaxed);
  ic_->duraklatildi.store(false, std::memory_order_relaxed);
}

void IlerlemeTutamaci::duraklat(bool evet) { ic_->duraklatildi.store(evet, std::memory_order_relaxed); }

bool IlerlemeTutamaci::bekle_iptal_mi() const {
  // Looks again every 200 ms while paused. A cancel ends the wait even when duraklat(true) comes
  // after it.
  while (ic_->duraklatildi.load(std::memory_order_relaxed) && !ic_->iptal.load(std::memory_order_relaxed))
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  return ic_->iptal.load(std::memory_order_relaxed);
}

}  // namespace export_kosu
