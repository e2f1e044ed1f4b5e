// The main window with the check, reconciliation, protocol and file-viewer windows beside
// it, created as the program's start creates them, after the first activation.
#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

#include "main_window_fixture.h"
#include "services/check_window.h"
#include "services/file_viewer.h"
#include "services/protocol_window.h"
#include "services/reconcile_window.h"

class ToolWindowsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    CreateForm(Form13);
    CreateForm(Form18);
    CreateForm(Form19);
    CreateForm(Form25);
  }
  void TearDown() override {
    for (TForm* form : std::initializer_list<TForm*>{Form13, Form18, Form19, Form25}) delete form;
    Form13 = nullptr;
    Form18 = nullptr;
    Form19 = nullptr;
    Form25 = nullptr;
    MainWindowTest::TearDown();
  }
  // The main window shown for the accounting year, as after the year window.
  void Start(int year = 2013) {
    CreateWindow();
    form_->show();
    Activate(year);
  }
  // The same with one subject in the settings file, the current object of the selector.
  void StartWithObject(const std::string& code, const std::string& name, int year = 2013) {
    Settings.Level = 2;
    Settings.SubjectList = {Oblrec{1, code, name}};
    Settings.ObjectCode = code;
    Settings.ObjectName = name;
    WriteSettingsFile();
    Start(year);
  }
  // What the operator does in the next window shown modally, once it is active; then it closes.
  void InModalWindow(TForm* window, std::function<void()> steps) {
    auto* timer = new QTimer(window);
    timer->setInterval(5);
    int tries = 0;
    QObject::connect(timer, &QTimer::timeout, window, [window, steps, timer, tries]() mutable {
      if (QApplication::activeWindow() != window && ++tries < 200) return;
      timer->deleteLater();
      timer->stop();
      steps();
      window->Close();
    });
    timer->start();
  }
};
