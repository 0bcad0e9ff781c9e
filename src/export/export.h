#pragma once
// The running schema export and the pending request for the export window.
// (`export` is a C++ keyword, hence the trailing underscore of the namespace.)
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace export_ {

struct CalisanExport;

struct ExportDurum {
  std::mutex kilit;
  std::shared_ptr<CalisanExport> calisan;
};

// The request the export window picks up when it starts (JSON text).
struct ExportPencereIstek {
  std::mutex kilit;
  std::optional<std::string> istek;
};

}  // namespace export_
