// One application object for the window tests, created before the first test unless
// another part of the suite has made one already.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "toolkit/errors.h"

namespace {

class WindowsApplication : public ::testing::Environment {
 public:
  void SetUp() override {
    if (QCoreApplication::instance() == nullptr) app_ = std::make_unique<TApplication>(argc_, argv_);
  }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[16] = "windows_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<TApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WindowsApplication);

}  // namespace
