/*
 * Plays a window shell in memory: windows are map entries, and requests, events and opened paths
 * are recorded for tests to read. `gui_da` queues jobs, `pompala` runs them, and `calistir`
 * repeats that until `cikis` sets an exit code. `kilit_` guards the shared state and `kosul_`
 * wakes the waiting loops; jobs and calls into the application run with `kilit_` released, so they
 * can use this object again. `uygulama_` must be set before a command is sent, as the command
 * helpers dereference it.
 */
#include "kabuk/sahte/sahte.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace kabuk::sahte {

// The constructing thread is remembered as the GUI thread, which `gui_ipliginde` compares against.
SahteArka::SahteArka() : gui_(std::this_thread::get_id()) {}

// `hazir` runs before the loop starts; if setup failed, the result is 1 and no queued job is run
// here.
int SahteArka::calistir(Uygulama& u) {
  u.hazir();
  if (u.kurulum_hatasi()) {
    std::fprintf(stderr, "Failed to setup app: %s\n", u.kurulum_hatasi()->c_str());
    return 1;
  }
  while (true) {
    // Pumping comes before the exit check, so jobs queued ahead of the exit still run. The lock
    // below is taken anew on each turn and is gone again before the next pumping.
    pompala();
    std::unique_lock l(kilit_);
    if (cikis_) return *cikis_;
    // The predicate is tested before sleeping, so a job or exit that arrived just after pumping is
    // not missed.
    kosul_.wait(l, [&] { return !kuyruk_.empty() || cikis_; });
  }
}

void SahteArka::gui_da(std::function<void()> is) {
  {
    std::lock_guard l(kilit_);
    kuyruk_.push_back(std::move(is));
  }
  kosul_.notify_all();
}

bool SahteArka::gui_ipliginde() const { return std::this_thread::get_id() == gui_; }

// Takes one job at a time and runs it unlocked. Jobs queued by a running job are handled in the
// same call, so a job that always queues another would keep this from returning.
void SahteArka::pompala() {
  while (true) {
    std::function<void()> is;
    {
      std::lock_guard l(kilit_);
      if (kuyruk_.empty()) return;
      is = std::move(kuyruk_.front());
      kuyruk_.pop_front();
    }
    is();
  }
}

// Waits for a job, not for an exit: `cikis` wakes the wait, but with an empty queue it goes on
// until the time is up and gives false.
bool SahteArka::bekle_ve_pompala(std::chrono::milliseconds sure) {
  {
    std::unique_lock l(kilit_);
    if (!kosul_.wait_for(l, sure, [&] { return !kuyruk_.empty(); })) return false;
  }
  pompala();
  return true;
}

Sonuc<void> SahteArka::pencere_olustur(const PencereAyari& ayar) {
  std::lock_guard l(kilit_);
  if (pencereler_.contains(ayar.etiket)) return hata(fmt::format("a window with label `{}` already exists", ayar.etiket));
  SahtePencere p;
  p.ayar = ayar;
  p.gorunur = ayar.gorunur;
  // A window created hidden does not get the focus, even when the settings ask for it.
  p.odakli = ayar.gorunur && ayar.odaklan;
  p.baslik = ayar.baslik;
  p.ustte = ayar.ustte;
  pencereler_.emplace(ayar.etiket, std::move(p));
  return {};
}

Sonuc<void> SahteArka::pencere_istegi(std::string_view etiket, const PencereIstegi& istek) {
  bool yok_edildi = false;
  {
    std::lock_guard l(kilit_);
    // Failures come before the recording below, so `istekler` lists only requests that reached an
    // existing window.
    if (std::ranges::find(bozuk_, etiket) != bozuk_.end()) return hata("the webview does not answer");
    auto it = pencereler_.find(etiket);
    if (it == pencereler_.end()) return hata(fmt::format("window not found: {}", etiket));
    istekler_.emplace_back(std::string(etiket), istek.islem);
    auto& p = it->second;
    switch (istek.islem) {
      case PencereIslem::Goster: p.gorunur = true; break;
      case PencereIslem::Gizle: p.gorunur = false; p.odakli = false; break;
      case PencereIslem::Odakla: p.odakli = true; break;
      case PencereIslem::SimgedenCikar: p.simge = false; break;
      case PencereIslem::SimgeyeKucult: p.simge = true; break;
      case PencereIslem::UstteTut: p.ustte = istek.bayrak; break;
      case PencereIslem::Baslik: p.baslik = istek.metin; break;
      case PencereIslem::Ortala: break;
      case PencereIslem::YokEt:
      case PencereIslem::Kapat:
        // Erasing ends the life of `p` and `it`, so the rest of the work is left to the flag,
        // outside the lock.
        pencereler_.erase(it);
        yok_edildi = true;
        break;
    }
  }
  if (yok_edildi) {
    // As a real shell does, the destruction is reported as a run event once the request has been carried out.
    std::string e(etiket);
    // Queued, so the event arrives at the next pumping, when the window is already gone from the
    // map. The label is captured as a string because the caller's view may have ended by then.
    gui_da([this, e] {
      if (!uygulama_) return;
      CalismaOlayi o = OlayPencereYokEdildi{e};
      uygulama_->olay(o);
    });
  }
  return {};
}

void SahteArka::pencereyi_kapat_kullanici(std::string_view etiket) {
  (void)pencere_istegi(etiket, {PencereIslem::YokEt});
}

Sonuc<bool> SahteArka::gorunur_mu(std::string_view etiket) {
  std::lock_guard l(kilit_);
  if (gorunurluk_basarisiz_) return hata("the window did not answer");
  auto it = pencereler_.find(etiket);
  if (it == pencereler_.end()) return hata(fmt::format("window not found: {}", etiket));
  return it->second.gorunur;
}

std::vector<std::string> SahteArka::pencereler() {
  std::lock_guard l(kilit_);
  std::vector<std::string> v;
  for (auto& [k, _] : pencereler_) v.push_back(k);
  return v;
}

Sonuc<void> SahteArka::yay(std::string_view hedef, std::string_view olay, std::string_view yuk,
                           std::string_view gonderen) {
  std::lock_guard l(kilit_);
  // An empty target skips the window check and is recorded as it stands.
  if (!hedef.empty() && !pencereler_.contains(hedef)) return hata(fmt::format("window not found: {}", hedef));
  olaylar_.push_back({std::string(hedef), std::string(olay), std::string(yuk), std::string(gonderen)});
  return {};
}

// Both events are delivered on the calling thread before the code is stored, so a loop in
// `calistir` on another thread cannot end because of this call while the handlers still run.
void SahteArka::cikis(int kod) {
  if (uygulama_) {
    CalismaOlayi istek = OlayCikisIstendi{kod};
    uygulama_->olay(istek);
    CalismaOlayi son = OlayCikis{kod};
    uygulama_->olay(son);
  }
  {
    std::lock_guard l(kilit_);
    cikis_ = kod;
  }
  kosul_.notify_all();
}

std::optional<SahtePencere> SahteArka::pencere(std::string_view etiket) const {
  std::lock_guard l(kilit_);
  auto it = pencereler_.find(etiket);
  if (it == pencereler_.end()) return std::nullopt;
  return it->second;
}

std::vector<YayilanOlay> SahteArka::olaylar() const {
  std::lock_guard l(kilit_);
  return olaylar_;
}

std::vector<std::pair<std::string, PencereIslem>> SahteArka::istekler() const {
  std::lock_guard l(kilit_);
  return istekler_;
}

// Empties the two records only; windows, opened paths and scripted failures stay.
void SahteArka::olaylari_temizle() {
  std::lock_guard l(kilit_);
  olaylar_.clear();
  istekler_.clear();
}

std::optional<int> SahteArka::cikis_kodu() const {
  std::lock_guard l(kilit_);
  return cikis_;
}

void SahteArka::bozuk_pencere(std::string etiket) {
  std::lock_guard l(kilit_);
  bozuk_.push_back(std::move(etiket));
}

void SahteArka::gorunurluk_sorusu_basarisiz(bool b) {
  std::lock_guard l(kilit_);
  gorunurluk_basarisiz_ = b;
}

namespace {
// Turns the answer callback into a future. The promise and the flag are shared because the
// callback can outlive this call.
std::future<Yanit> gonder(Uygulama& u, KomutCagrisi c) {
  auto soz = std::make_shared<std::promise<Yanit>>();
  auto gelecek = soz->get_future();
  auto kullanildi = std::make_shared<std::atomic<bool>>(false);
  c.yanitla = [soz, kullanildi](Yanit y) {
    // Only the first answer counts; a second `set_value` on the same promise would throw.
    if (!kullanildi->exchange(true)) soz->set_value(std::move(y));
  };
  u.komut(std::move(c));
  return gelecek;
}
}  // namespace

std::future<Yanit> SahteArka::komut_gonder(std::string pencere, std::string ad, std::string arguman_json) {
  KomutCagrisi c;
  c.ad = std::move(ad);
  c.pencere = std::move(pencere);
  // With exceptions off, bad text yields a discarded value, which is replaced by {} below. Valid
  // JSON of another kind, such as an array, is passed on unchanged.
  auto j = nlohmann::json::parse(arguman_json, nullptr, false);
  c.argumanlar = std::make_shared<const nlohmann::json>(j.is_discarded() ? nlohmann::json::object() : j);
  return gonder(*uygulama_, std::move(c));
}

std::future<Yanit> SahteArka::ham_komut_gonder(std::string pencere, std::string ad, std::string ham) {
  KomutCagrisi c;
  c.ad = std::move(ad);
  c.pencere = std::move(pencere);
  // A call with raw bytes still gets an empty object, so a handler can read its arguments without
  // a null check.
  c.argumanlar = std::make_shared<const nlohmann::json>(nlohmann::json::object());
  c.ham = std::move(ham);
  return gonder(*uygulama_, std::move(c));
}

Sonuc<void> SahteArka::yol_ac(std::string_view yol) {
  std::lock_guard l(kilit_);
  // With a failure set, the path is not recorded, here and in `klasorde_goster`.
  if (acici_hatasi_) return hata(*acici_hatasi_);
  acilan_.emplace_back(yol);
  return {};
}

Sonuc<void> SahteArka::klasorde_goster(std::string_view yol) {
  std::lock_guard l(kilit_);
  if (acici_hatasi_) return hata(*acici_hatasi_);
  gosterilen_.emplace_back(yol);
  return {};
}

std::vector<std::string> SahteArka::gosterilen_yollar() const {
  std::lock_guard l(kilit_);
  return gosterilen_;
}

std::vector<std::string> SahteArka::acilan_yollar() const {
  std::lock_guard l(kilit_);
  return acilan_;
}

// Stays in force for every later call until replaced; passing nothing clears it.
void SahteArka::acici_hatasi(std::optional<std::string> metin) {
  std::lock_guard l(kilit_);
  acici_hatasi_ = std::move(metin);
}

}  // namespace kabuk::sahte
