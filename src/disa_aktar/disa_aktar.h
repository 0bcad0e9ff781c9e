#pragma once
// The current result-export session, if any.
#include <memory>
#include <mutex>

namespace disa_aktar {

struct AktarimOturumu;

struct DisaAktarimDurum {
  std::mutex kilit;
  std::shared_ptr<AktarimOturumu> oturum;
};

}  // namespace disa_aktar
