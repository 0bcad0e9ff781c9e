#pragma once
// Two calls of one function on two threads that start it at the same moment, for races between connections.
#include <atomic>
#include <future>
#include <thread>
#include <utility>

namespace test_yardim {

// Both results, in the threads' order.
template <class F>
auto ikisi_ayni_anda(F f) {
  std::atomic<int> hazir{0};
  auto is = [&] {
    ++hazir;
    while (hazir.load() < 2) std::this_thread::yield();
    return f();
  };
  auto a = std::async(std::launch::async, is);
  auto b = std::async(std::launch::async, is);
  auto ra = a.get();
  return std::pair{std::move(ra), b.get()};
}

}  // namespace test_yardim
