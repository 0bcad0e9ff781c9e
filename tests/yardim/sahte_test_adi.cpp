// Names the running test to the fake sidecar: every test program links this, and before each test the name goes
// into TALBR_SAHTE_TEST, which the fake writes beside each request in the suite-wide call log (a child inherits
// it through the core's sidecar start). CTest runs one test per process, so the name a fake starts with is the
// test that started it.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace {

class TestAdiDinleyici : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& t) override {
    // The file from the source root on (the compiler may have it as "../tests/..." or absolute).
    std::string dosya = t.file() ? t.file() : "";
    if (auto i = dosya.rfind("tests/"); i != std::string::npos) dosya.erase(0, i);
    const std::string ad = dosya + ": " + t.test_suite_name() + "." + t.name();
    ::setenv("TALBR_SAHTE_TEST", ad.c_str(), 1);
  }
};

const bool kayitli = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new TestAdiDinleyici);
  return true;
}();

}  // namespace
