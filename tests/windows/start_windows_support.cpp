/*
 * A 5 ms timer polls for the active modal window and passes it to the action registered for its
 * caption, so a test blocked in a modal loop still gets its answer. Drive letters are mapped
 * through environment variables, which the destructor puts back.
 */
#include "start_windows_support.h"

#include <QApplication>
#include <QRadioButton>
#include <cstdlib>

#include "model/settings.h"
#include "platform/files.h"
#include "toolkit/controls.h"
#include "toolkit/path_edits.h"
#include "toolkit/qtext.h"

ModalOperator::ModalOperator() {
  timer_.setInterval(5);
  QObject::connect(&timer_, &QTimer::timeout, this, &ModalOperator::Look);
  timer_.start();
}

void ModalOperator::Look() {
  QWidget* modal = QApplication::activeModalWidget();
  // A handled window is skipped while it stays visible, and a reused one counts again if a tick
  // has seen another modal window or it hidden but still active.
  if (modal == nullptr || (modal == handled_ && modal->isVisible())) return;
  // Set before the action runs, because ticks can arrive inside an event loop that the action
  // starts.
  handled_ = modal;
  const std::string caption = FromQ(modal->windowTitle());
  shown.push_back(caption);
  const auto action = actions_.find(caption);
  if (action != actions_.end()) action->second(modal);
  else modal->close();
}

ScopedDrive::ScopedDrive(char letter, const std::string& folder) : variable_(std::string("GLRDYN_DRIVE_") + letter) {
  if (const char* value = std::getenv(variable_.c_str())) {
    // Tells a variable that was set but empty from one that was not set, which the destructor must
    // remove instead.
    hadPrevious_ = true;
    previous_ = value;
  }
  ::setenv(variable_.c_str(), files::SystemPath(folder).c_str(), 1);
}

ScopedDrive::~ScopedDrive() {
  if (hadPrevious_) ::setenv(variable_.c_str(), previous_.c_str(), 1);
  else ::unsetenv(variable_.c_str());
}

std::string SettingsRecordBytes(const std::string& path) {
  SaveSettings(path);
  return files::ReadFileBytes(path);
}

void ClickRadioItem(TRadioGroup* group, int index) { group->findChildren<QRadioButton*>().at(index)->click(); }

QColor BoxColor(const TPathEdit* box) { return box->Edit()->palette().color(QPalette::Base); }
