#pragma once

// Where this build's source tree lies (development builds find the sidecar there, tests their data files). The
// paths are written into one generated file of the build folder, so no other object file depends on where the
// clone is and a second clone's build is served from the compiler cache.
namespace dizinler {

extern const char* const KAYNAK;         // the source tree
extern const char* const SAHTE_SIDECAR;  // the test scenario sidecar's entry script

}  // namespace dizinler
