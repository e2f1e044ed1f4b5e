// The main window in a fresh program folder, created as the program's start creates it,
// with scripted answers to its messages, and an operator's hands on its grid.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>

#include "model/settings.h"
#include "support/program_dir.h"
#include "toolkit/scripted_dialogs.h"
#include "ui/main_window.h"
#include "ui/wait_window.h"

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the settings file from the record as the test filled it, then starts afresh.
  void WriteSettingsFile();
  // Creates the main window (and the wait window) as the program's start does.
  void CreateWindow();
  // The first activation, as the year window's "Ок" shows the window for the year.
  void Activate(int year = 2013);

  // The operator makes a cell current, types a text into the in-place editor and presses
  // Enter; returns the text the cell shows afterwards.
  std::string TypeIntoCell(int col, int row, const std::string& text);
  // A press on the status bar at x, a click on the grid in the middle of a cell.
  void PressStatusBar(int x);
  void ClickCell(int col, int row, Qt::MouseButton button = Qt::LeftButton);
  void ChooseTab(int index);
  // Writes a work file of the working set for an object (Windows-1251 code).
  void WriteWorkFileOf(const std::string& code, const std::string& ext = ".013");

  std::string Panel(int index) const;

  ScopedProgramDir dir_;
  dialogs::ScriptedDialogs dialogs_;
  TForm1* form_ = nullptr;
};

// Types one character at a time, as an operator does (Cyrillic included).
void TypeText(QWidget* widget, const std::string& cp1251);
