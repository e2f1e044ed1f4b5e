// Helpers for the tests of the start-up windows: an operator who answers the windows that
// open modally, and drive letters mapped onto test folders.
#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/qt_events.h"

// While it lives, every window that comes up modally is noted by its caption and handled
// as the test said for that caption; a window without a handler is closed.
class TPathEdit;
class TRadioGroup;

class ModalOperator : public QObject {
 public:
  ModalOperator();
  void On(const std::string& caption, std::function<void(QWidget*)> action) { actions_[caption] = std::move(action); }
  std::vector<std::string> shown;  // captions, in order

 private:
  void Look();
  QTimer timer_;
  QPointer<QWidget> handled_;
  std::map<std::string, std::function<void(QWidget*)>> actions_;
};

// Maps drive letter X onto a folder (Windows-1251 path) for one test; restores it after.
class ScopedDrive {
 public:
  ScopedDrive(char letter, const std::string& folder);
  ~ScopedDrive();
  ScopedDrive(const ScopedDrive&) = delete;
  ScopedDrive& operator=(const ScopedDrive&) = delete;

 private:
  std::string variable_;
  std::string previous_;
  bool hadPrevious_ = false;
};

// The whole settings record as its file would hold it (saved to path and read back), so
// that two states of the record compare byte for byte.
std::string SettingsRecordBytes(const std::string& path);

// Clicks item index of a radio group, as an operator would.
void ClickRadioItem(TRadioGroup* group, int index);
// The background colour of a folder or file box.
QColor BoxColor(const TPathEdit* box);
