// One application object for the tests of controls and windows, created before the first
// test unless another part of the suite has made one already. An object library, so that
// its environment is linked into every test executable that names it.
#include <gtest/gtest.h>

#include <QApplication>

#include "toolkit/errors.h"

namespace {

class QtTestApplication : public ::testing::Environment {
 public:
  void SetUp() override {
    if (QCoreApplication::instance() == nullptr) app_ = new TApplication(argc_, argv_);
  }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
  }

 private:
  int argc_ = 1;
  char name_[16] = "glrdyn_tests";
  char* argv_[2] = {name_, nullptr};
  // Deleted by TearDown only, not by a destructor at exit: a test that ends the process with
  // exit() leaves the application and its windows standing, as the program's main() does.
  TApplication* app_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new QtTestApplication);

}  // namespace
