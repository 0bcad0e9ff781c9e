#pragma once
// Waiting for a command's answer from the in-process back end while its GUI queue is pumped.
#include <chrono>
#include <future>

#include "kabuk/sahte/sahte.h"

namespace test_yardim {

// The answer once it is there. A call still unanswered after two minutes is a hang, not a slow machine: it
// answers "no answer" rather than blocking the test for good.
inline kabuk::Yanit pompalayarak_bekle(kabuk::sahte::SahteArka& arka, std::future<kabuk::Yanit>& f) {
  const auto son = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (f.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready) {
    if (std::chrono::steady_clock::now() > son) return {false, "no answer"};
    arka.pompala();
  }
  return f.get();
}

}  // namespace test_yardim
