/*
 * Holds the application core between the command handlers and a windowing back end. A Kurucu
 * collects callbacks and states and is moved into an Uygulama, which connects the back end and
 * starts two thread pools. The back end then drives it: calistir hands over control, hazir opens
 * the configured windows and runs the setup step, and komut routes page commands to a handler.
 * Window, event and menu requests go the other way, straight to the back end. Work leaves the
 * caller's thread through the general pool, the blocking pool or a thread of its own, and the
 * destructor waits for all three.
 */
#include <algorithm>
#include <cstdio>
#include <deque>
#include <cstdlib>
#include <exception>
#include <thread>

#include <asio/post.hpp>
#include <asio/thread_pool.hpp>
#include <fmt/format.h>

#include "kabuk/kabuk.h"

namespace kabuk {

// The general pool, with a fixed number of threads. A task that blocks here holds one of them for
// its whole duration, so waiting work belongs in EngelHavuzu.
class IsHavuzu {
 public:
  explicit IsHavuzu(std::size_t n) : havuz_(n) {}
  // join lets the tasks already posted finish before the pool goes; nothing is cancelled, so a
  // task that never returns would hang the shutdown.
  ~IsHavuzu() { havuz_.join(); }
  void gonder(std::function<void()> is) {
    asio::post(havuz_, [is = std::move(is)] { gorev_calistir(is); });
  }

  // Both pools run their tasks through this. An exception that left a task would otherwise escape
  // a pool thread and end the process; here it is printed and the thread goes on to its next task.
  static void gorev_calistir(const std::function<void()>& is) {
    try {
      is();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "[kabuk] a runtime task failed: %s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "[kabuk] a runtime task failed with an unknown error\n");
    }
  }

 private:
  asio::thread_pool havuz_;
};

// The pool for blocking work: a task gets an idle thread or a new one, so a statement that waits for the server
// never keeps another command waiting. Threads left idle for a while end; past the cap, tasks wait in order.
class EngelHavuzu {
 public:
  // With a cap of 0 no thread could ever start and queued tasks would wait forever, so 0 becomes
  // 1.
  explicit EngelHavuzu(std::size_t tavan) : tavan_(std::max<std::size_t>(1, tavan)) {}
  ~EngelHavuzu() {
    std::vector<std::thread> iplikler;
    {
      std::unique_lock l(kilit_);
      bitiyor_ = true;
      kosul_.notify_all();
      // Queued work still runs: every task answers someone.
      bos_kosul_.wait(l, [&] { return kuyruk_.empty() && calisan_ == 0; });
      // The threads are moved out so that they can be joined without the lock: each one needs the
      // lock once more to leave dongu, and joining while holding it would deadlock.
      iplikler.swap(iplikler_);
    }
    kosul_.notify_all();
    for (auto& t : iplikler)
      if (t.joinable()) t.join();
  }

  // Queues the task first and then decides who runs it, all under one hold of the lock. It throws
  // only when no thread exists and none can be started; in that case the task has been taken out
  // again and will not run.
  void gonder(std::function<void()> is) {
    std::lock_guard l(kilit_);
    kuyruk_.push_back(std::move(is));
    // bosta_ still counts a thread that was notified but has not woken yet, so it is compared with
    // the whole queue and not with zero. With one idle thread, a first task gives 1 >= 1 and wakes
    // it; a second task arriving before it wakes gives 1 >= 2, which is false, and a new thread is
    // started.
    if (bosta_ >= kuyruk_.size()) {
      kosul_.notify_one();
      return;
    }
    // At the cap the task simply stays queued. No notification is needed, because a busy thread
    // checks the queue before it sleeps again.
    if (canli_ < tavan_) {
      // Ended threads are collected only here, just before a new one is added, so iplikler_ does
      // not grow with every burst of work.
      bitenleri_topla();
      // Counted before the thread exists, since the new thread lowers the count itself when it
      // leaves; a failed start takes it back below.
      ++canli_;
      try {
        iplikler_.emplace_back([this] { dongu(); });
      } catch (...) {
        --canli_;
        // No thread to be had: the task waits for a running one, or, with none, is refused to its caller.
        if (canli_ == 0) {
          // The lock has been held since the push, so the last entry is still this caller's task.
          kuyruk_.pop_back();
          throw;
        }
      }
    }
  }

  // Counts running and idle threads alike, but not those that have left their loop and only wait
  // to be joined.
  std::size_t canli() {
    std::lock_guard l(kilit_);
    return canli_;
  }

 private:
  // The life of one blocking thread: wait for a task, run it without the lock, repeat. It leaves
  // when BOSTA_OMUR passes without work or when the pool is ending and the queue is empty; the
  // counters change only under the lock.
  void dongu() {
    std::unique_lock l(kilit_);
    for (;;) {
      ++bosta_;
      // wait_for returns the value of the condition, not whether time ran out, so a thread whose
      // ten seconds end just as a task arrives still takes that task.
      bool var = kosul_.wait_for(l, BOSTA_OMUR, [&] { return !kuyruk_.empty() || bitiyor_; });
      --bosta_;
      // The queue is looked at before bitiyor_, so during shutdown the remaining tasks are still
      // taken.
      if (kuyruk_.empty()) {
        if (var && !bitiyor_) continue;
        break;
      }
      auto is = std::move(kuyruk_.front());
      kuyruk_.pop_front();
      // Raised in the same hold of the lock that empties the queue. Otherwise the destructor could
      // see an empty queue and no running task while this one had yet to start.
      ++calisan_;
      l.unlock();
      // The task and whatever it captured are also released before the lock is taken again, so a
      // destructor among the captures may call gonder without deadlocking.
      IsHavuzu::gorev_calistir(is);
      is = nullptr;
      l.lock();
      --calisan_;
      if (bitiyor_ && kuyruk_.empty() && calisan_ == 0) bos_kosul_.notify_all();
    }
    --canli_;
    // A thread cannot join itself, so it leaves its id for bitenleri_topla; if the pool ends
    // first, the destructor joins it.
    biten_.push_back(std::this_thread::get_id());
    if (bitiyor_) bos_kosul_.notify_all();
  }

  // Joins the threads that ended on their idle time; called with the lock held.
  void bitenleri_topla() {
    if (biten_.empty()) return;
    std::erase_if(iplikler_, [&](std::thread& t) {
      // The id is looked up before the join, because a joined std::thread no longer has one. The
      // entry is also removed from biten_, since the system may give the same id to a later
      // thread.
      auto it = std::find(biten_.begin(), biten_.end(), t.get_id());
      if (it == biten_.end()) return false;
      biten_.erase(it);
      t.join();  // it has left its loop and only returns now
      return true;
    });
  }

  static constexpr auto BOSTA_OMUR = std::chrono::seconds(10);
  const std::size_t tavan_;
  std::mutex kilit_;
  std::condition_variable kosul_;
  std::condition_variable bos_kosul_;
  std::deque<std::function<void()>> kuyruk_;
  std::vector<std::thread> iplikler_;
  std::vector<std::thread::id> biten_;
  std::size_t canli_ = 0;
  std::size_t bosta_ = 0;
  std::size_t calisan_ = 0;
  bool bitiyor_ = false;
};

// ---- builder ---------------------------------------------------------------------------------------------------

Kurucu& Kurucu::eklenti(Eklenti e) {
  eklentiler_.push_back(e);
  return *this;
}
// Registers the plugin and its callback together. The callback setters replace an earlier value,
// while plugins add up.
Kurucu& Kurucu::tek_ornek(IkinciAcilis geri_cagri) {
  eklentiler_.push_back(Eklenti::TekOrnek);
  ikinci_acilis_ = std::move(geri_cagri);
  return *this;
}
Kurucu& Kurucu::sayfa_yukleme(std::function<void(Uygulama&, std::string_view)> kanca) {
  sayfa_yukleme_ = std::move(kanca);
  return *this;
}
Kurucu& Kurucu::kurulum(KurulumAdimi adim) {
  kurulum_ = std::move(adim);
  return *this;
}
Kurucu& Kurucu::komutlar(KomutIsleyici isleyici) {
  komutlar_ = std::move(isleyici);
  return *this;
}
Kurucu& Kurucu::kabuk_komutlari(KomutIsleyici isleyici) {
  kabuk_komutlari_ = std::move(isleyici);
  return *this;
}
// Moves the builder's contents into the application, so a Kurucu builds once and is not to be used
// afterwards.
std::unique_ptr<Uygulama> Kurucu::insa(Yapilandirma ayar, std::unique_ptr<Arka> arka,
                                       std::vector<std::string> argumanlar) {
  return std::make_unique<Uygulama>(std::move(*this), std::move(ayar), std::move(arka), std::move(argumanlar));
}

// ---- application -----------------------------------------------------------------------------------------------

Uygulama::Uygulama(Kurucu k, Yapilandirma ayar, std::unique_ptr<Arka> arka, std::vector<std::string> argumanlar)
    : ayar_(std::move(ayar)),
      arka_(std::move(arka)),
      argumanlar_(std::move(argumanlar)),
      eklentiler_(std::move(k.eklentiler_)),
      ikinci_acilis_(std::move(k.ikinci_acilis_)),
      sayfa_yukleme_(std::move(k.sayfa_yukleme_)),
      kurulum_(std::move(k.kurulum_)),
      komutlar_(std::move(k.komutlar_)),
      kabuk_komutlari_(std::move(k.kabuk_komutlari_)) {
  // States are keyed by their type, so two of the same type could not be told apart; the second
  // one stops construction with a logic_error.
  for (auto& [tur, d] : k.durumlar_) {
    if (!durumlar_.emplace(tur, std::move(d)).second)
      throw std::logic_error(fmt::format("state registered twice: {}", tur.name()));
  }
  // The pools do not exist yet at this point, so a back end must not call arka_planda or
  // engelleyerek from within baglan.
  arka_->baglan(*this);
  // A setting of 0 means the hardware's thread count, which may itself be reported as 0. The pool
  // gets at least two threads: 1 becomes 2, 8 stays 8.
  const unsigned donanim = ayar_.iplik_sayisi ? ayar_.iplik_sayisi : std::thread::hardware_concurrency();
  havuz_ = std::make_unique<IsHavuzu>(std::max(2u, donanim));
  engel_havuzu_ = std::make_unique<EngelHavuzu>(ENGEL_HAVUZU_TAVANI);
}

// The order matters: sleeping threads are woken and joined first, while both pools still take
// their work. The blocking pool drains next, when its last tasks can still call arka_planda, and
// the general pool goes last.
Uygulama::~Uygulama() {
  {
    std::lock_guard l(iplik_kilit_);
    bitiyor_ = true;
  }
  iplik_kosul_.notify_all();
  // Read without the lock, because threads still in uyu need it to wake. The list can no longer
  // change: iplik_baslat refuses once bitiyor_ is set.
  for (auto& i : iplikler_)
    if (i.t.joinable()) i.t.join();
  engel_havuzu_.reset();
  havuz_.reset();
}

// Starts a dedicated thread for long-lived work and first joins those that have finished. Returns
// false, without running the task, once the application is being destroyed.
bool Uygulama::iplik_baslat(std::function<void()> is) {
  std::lock_guard l(iplik_kilit_);
  if (bitiyor_) return false;
  std::erase_if(iplikler_, [](Iplik& i) {
    if (!i.bitti->load()) return false;
    i.t.join();
    return true;
  });
  // Shared by the list entry and the thread, so the flag stays in place when the vector moves its
  // entries.
  auto bitti = std::make_shared<std::atomic<bool>>(false);
  iplikler_.push_back({std::thread([is = std::move(is), bitti] {
                         struct Isaret {
                           std::atomic<bool>& b;
                           ~Isaret() { b.store(true); }
                         } isaret{*bitti};
                         is();
                       }),
                       bitti});
  return true;
}

// An interruptible sleep: true after the full time, false as soon as the application is ending. A
// periodic thread can use it as its loop condition; a plain sleep would hold up the destructor's
// join.
bool Uygulama::uyu(std::chrono::milliseconds sure) {
  std::unique_lock l(iplik_kilit_);
  return !iplik_kosul_.wait_for(l, sure, [&] { return bitiyor_; });
}

int Uygulama::calistir(OlayIsleyici isleyici) {
  olay_isleyici_ = std::move(isleyici);
  return arka_->calistir(*this);
}

// Windows come before the setup step, so that step can already address them. The first failure is
// kept in kurulum_hatasi_ and ends the start: later windows, the setup step and OlayHazir are all
// skipped.
void Uygulama::hazir() {
  for (const auto& p : ayar_.pencereler) {
    if (auto r = arka_->pencere_olustur(p); !r) {
      kurulum_hatasi_ = r.error();
      return;
    }
  }
  if (kurulum_) {
    if (auto r = kurulum_(*this); !r) {
      kurulum_hatasi_ = r.error();
      return;
    }
  }
  CalismaOlayi o = OlayHazir{};
  olay(o);
}

void Uygulama::olay(CalismaOlayi& o) {
  if (olay_isleyici_) olay_isleyici_(*this, o);
}

void Uygulama::komut(KomutCagrisi c) {
  // Copied before the handler sees the call, so an answer can still be sent if the handler moved
  // the original away and then threw.
  auto yanit = c.yanitla;
  try {
    bool kabuk_mu = c.ad.starts_with("plugin:");
    auto& isleyici = kabuk_mu ? kabuk_komutlari_ : komutlar_;
    // A handler that returns true has taken the command over and answers it itself, perhaps later
    // from another thread. False, or no handler at all, leads to the "not found" answer.
    if (isleyici && isleyici(*this, c)) return;
    yanit({false, fmt::format("Command {} not found", c.ad)});
  } catch (const std::exception& e) {
    yanit({false, fmt::format("internal error in {}: {}", c.ad, e.what())});
  }
}

void Uygulama::ikinci_acilis(std::vector<std::string> argumanlar, std::string calisma_dizini) {
  if (!ikinci_acilis_) return;
  // The callback runs on the general pool and not on the back end's calling thread, so the
  // arguments are moved into the task.
  arka_planda([this, a = std::move(argumanlar), d = std::move(calisma_dizini)]() mutable {
    ikinci_acilis_(*this, std::move(a), std::move(d));
  });
}

void Uygulama::sayfa_yuklendi(std::string_view etiket) {
  if (sayfa_yukleme_) sayfa_yukleme_(*this, etiket);
}

Sonuc<void> Uygulama::pencere_olustur(const PencereAyari& ayar) { return arka_->pencere_olustur(ayar); }

bool Uygulama::pencere_var(std::string_view etiket) {
  for (const auto& p : arka_->pencereler())
    if (p == etiket) return true;
  return false;
}

std::vector<std::string> Uygulama::pencereler() { return arka_->pencereler(); }

Sonuc<void> Uygulama::pencere_istegi(std::string_view etiket, const PencereIstegi& istek) {
  return arka_->pencere_istegi(etiket, istek);
}
// These shorthands fill a PencereIstegi with the operation, a flag and a text; only ustte_tut uses
// the flag and only baslik_ayarla the text.
Sonuc<void> Uygulama::goster(std::string_view e) { return pencere_istegi(e, {PencereIslem::Goster}); }
Sonuc<void> Uygulama::gizle(std::string_view e) { return pencere_istegi(e, {PencereIslem::Gizle}); }
Sonuc<void> Uygulama::odakla(std::string_view e) { return pencere_istegi(e, {PencereIslem::Odakla}); }
Sonuc<void> Uygulama::simgeden_cikar(std::string_view e) { return pencere_istegi(e, {PencereIslem::SimgedenCikar}); }
Sonuc<void> Uygulama::yok_et(std::string_view e) { return pencere_istegi(e, {PencereIslem::YokEt}); }
Sonuc<void> Uygulama::kapat(std::string_view e) { return pencere_istegi(e, {PencereIslem::Kapat}); }
Sonuc<void> Uygulama::ustte_tut(std::string_view e, bool ustte) {
  return pencere_istegi(e, {PencereIslem::UstteTut, ustte, {}});
}
Sonuc<void> Uygulama::baslik_ayarla(std::string_view e, std::string baslik) {
  return pencere_istegi(e, {PencereIslem::Baslik, false, std::move(baslik)});
}
Sonuc<bool> Uygulama::gorunur_mu(std::string_view e) { return arka_->gorunur_mu(e); }

Sonuc<void> Uygulama::yay(std::string_view olay, std::string_view yuk, std::string_view gonderen) {
  return arka_->yay("", olay, yuk, gonderen);
}
Sonuc<void> Uygulama::yay_pencereye(std::string_view etiket, std::string_view olay, std::string_view yuk,
                                    std::string_view gonderen) {
  // An empty label would reach the back end as the very call that yay makes, so a missing target
  // must not slip through as an untargeted event.
  if (etiket.empty()) return hata("window label is empty");
  return arka_->yay(etiket, olay, yuk, gonderen);
}

void Uygulama::gui_da(std::function<void()> is) { arka_->gui_da(std::move(is)); }
bool Uygulama::gui_ipliginde() const { return arka_->gui_ipliginde(); }
void Uygulama::arka_planda(std::function<void()> is) { havuz_->gonder(std::move(is)); }
void Uygulama::engelleyerek(std::function<void()> is) { engel_havuzu_->gonder(std::move(is)); }
std::size_t Uygulama::engel_iplikleri() const { return engel_havuzu_->canli(); }
void Uygulama::cik(int kod) { arka_->cikis(kod); }

Sonuc<void> Uygulama::menu_kur(const MenuCubugu& menu) { return arka_->menu_kur(menu); }
std::optional<MenuCubugu> Uygulama::menu() { return arka_->menu(); }
Sonuc<void> Uygulama::menu_etkin_ayarla(const MenuYolu& yol, bool etkin) { return arka_->menu_etkin_ayarla(yol, etkin); }
Sonuc<void> Uygulama::menu_isaret_ayarla(const MenuYolu& yol, bool isaretli) {
  return arka_->menu_isaret_ayarla(yol, isaretli);
}
Sonuc<void> Uygulama::menu_kisayol_ayarla(const MenuYolu& yol, std::string_view kisayol) {
  return arka_->menu_kisayol_ayarla(yol, kisayol);
}
Sonuc<bool> Uygulama::odakli_mu(std::string_view etiket) { return arka_->odakli_mu(etiket); }
Sonuc<void> Uygulama::hakkinda_goster(const HakkindaBilgisi& bilgi) { return arka_->hakkinda_goster(bilgi); }
Sonuc<void> Uygulama::yol_ac(std::string_view yol) {
  // Relative names are refused here, before the back end sees them: "notes.txt" fails,
  // "/tmp/notes.txt" passes.
  if (yol.empty() || yol.front() != '/') return hata(fmt::format("the path to open must be absolute: {}", yol));
  return arka_->yol_ac(yol);
}
Sonuc<void> Uygulama::klasorde_goster(std::string_view yol) {
  if (yol.empty() || yol.front() != '/') return hata(fmt::format("the path to reveal must be absolute: {}", yol));
  return arka_->klasorde_goster(yol);
}

void Uygulama::menu_secildi(std::string_view id) {
  if (menu_isleyici_) menu_isleyici_(*this, id);
}

// ---- folders ---------------------------------------------------------------------------------------------------

namespace {
Sonuc<std::filesystem::path> veri_kok() {
  // A relative XDG_DATA_HOME is ignored, as the XDG rules ask, and the HOME default is used. An
  // empty variable counts as unset.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x && std::filesystem::path(x).is_absolute())
    return std::filesystem::path(x);
  if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local" / "share";
  return hata("the home folder is not known (HOME is not set)");
}
}  // namespace

Sonuc<std::filesystem::path> uygulama_veri_dizini(std::string_view kimlik) {
  auto kok = veri_kok();
  if (!kok) return kok;
  return *kok / std::string(kimlik);
}

Sonuc<std::filesystem::path> uygulama_log_dizini(std::string_view kimlik) {
  auto d = uygulama_veri_dizini(kimlik);
  if (!d) return d;
  return *d / "logs";
}

// True for "ws-" followed by decimal digits only: "ws-12" passes, "ws-" and "ws-1a" do not. The
// size check is needed because the loop would accept an empty rest.
bool ws_etiketi_mi(std::string_view e) {
  if (!e.starts_with("ws-") || e.size() == 3) return false;
  for (char c : e.substr(3))
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace kabuk
