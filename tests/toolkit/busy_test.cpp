/*
 * Runs busy::RunWorking on a small set of windows and looks at them before, during and after the
 * work. A zero timer does the looking in the middle, and an atomic flag holds the work until the
 * look is over. The windows must be locked meanwhile and then return to the state the fixture gave
 * them, and an exception thrown by the work must reach the caller.
 */
#include "toolkit/busy.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "support/qt_events.h"

namespace {

// A window with a busy text and two buttons, one of them disabled, beside another window.
struct Windows {
  Windows() {
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* w : std::initializer_list<QWidget*>{enabled, indicator, disabled}) layout->addWidget(w);
    indicator->setReadOnly(true);
    // One button is disabled beforehand, so that a restore which simply enabled everything would
    // be noticed.
    disabled->setEnabled(false);
    other.show();
    window.show();
    window.activateWindow();
    enabled->setFocus();
    Settle();
  }
  QWidget window;
  QLineEdit* indicator = new QLineEdit("working", &window);
  QPushButton* enabled = new QPushButton("enabled", &window);
  QPushButton* disabled = new QPushButton("disabled", &window);
  QPushButton other{"other"};
};

TEST(BusyTest, TheWorkRunsBesideTheEventLoopAndEverythingComesBackAsItWas) {
  Windows w;
  std::atomic<bool> looked = false;
  // This is queued before RunWorking blocks, so it can only fire from the event loop that runs
  // during the work.
  QTimer::singleShot(0, &w.window, [&] {
    EXPECT_TRUE(w.indicator->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), nullptr);  // the keys go nowhere, not into the indicator
    EXPECT_FALSE(w.enabled->isEnabled());
    EXPECT_FALSE(w.disabled->isEnabled());
    EXPECT_FALSE(w.other.isEnabled());
    EXPECT_FALSE(w.window.close());
    looked = true;
    looked.notify_one();
  });
  std::vector<int> steps;
  busy::RunWorking(w.indicator, [&] {
    looked.wait(false);  // the event loop runs while the work waits
    // The steps are appended on the UI thread, so the vector needs no lock, and all three are in
    // it when RunWorking returns.
    for (int i = 1; i <= 3; ++i) busy::OnUiThread([&steps, i] { steps.push_back(i); });
  });
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(w.enabled->isEnabled());
  EXPECT_FALSE(w.disabled->isEnabled());
  EXPECT_TRUE(w.other.isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), w.enabled);
  EXPECT_TRUE(w.window.close());
}

TEST(BusyTest, AnErrorOfTheWorkIsRaisedOnTheUiThread) {
  Windows w;
  const std::thread::id ui = std::this_thread::get_id();
  try {
    busy::RunWorking(w.indicator, [] { throw std::runtime_error("Disk full"); });
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Disk full");
    EXPECT_EQ(std::this_thread::get_id(), ui);
  }
  EXPECT_TRUE(w.enabled->isEnabled());
}

}  // namespace
