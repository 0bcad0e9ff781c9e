#pragma once
// A registry file of the data folder (connections, Git projects, export profiles, plugin approvals, the vendor
// setting) and the one lock of its changes. Readers take no lock: every write replaces the file in one atomic step, so a reader sees the old or
// the new file. A change (read, edit, write back) runs inside `degistir`, and a write inside a change needs the
// change's token, so no caller has to remember which lock to hold.
#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

#include <sys/types.h>

#include "ortak/sonuc.h"

namespace veri_deposu {

class Depo {
 public:
  // A change under way: the store's lock is held while this lives.
  class Adim {
   public:
    Adim(const Adim&) = delete;
    Adim& operator=(const Adim&) = delete;

   private:
    friend class Depo;
    explicit Adim(const Depo& d) : depo_(d) {}
    const Depo& depo_;
  };

  Depo() = default;
  Depo(const Depo&) = delete;
  Depo& operator=(const Depo&) = delete;

  // Runs `is(adim)` with the lock held and returns what it returns. Not re-entrant: a change never starts
  // another change of the same store.
  template <class F>
  decltype(auto) degistir(F&& is) {
    std::lock_guard l(kilit_);
    const Adim a(*this);
    return std::forward<F>(is)(a);
  }

  // Replaces the file at `yol` in one atomic step, inside a change of this store; `kip` as `dosya_yaz::atomik_yaz`
  // takes it.
  Sonuc<void> yaz(const Adim& adim, const std::filesystem::path& yol, std::string_view metin,
                  std::optional<mode_t> kip = std::nullopt) const;
  // The same as a change of its own.
  Sonuc<void> yaz(const std::filesystem::path& yol, std::string_view metin, std::optional<mode_t> kip = std::nullopt);

 private:
  std::mutex kilit_;
};

}  // namespace veri_deposu
