// The reconciliation window "Увязка": settles the row imbalances of the table shown or of
// all tables into the chosen cause column, clears that column, zeroes the cells closed for
// entry and forces the signs.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QToolButton>
#include <cstdint>

#include "toolkit/form.h"

class TForm18 : public TForm {
  Q_OBJECT

 public:
  explicit TForm18(QWidget* parent = nullptr);

  void FormCreate() override;
  void FormActivate() override;

  void ComboBox1Change();
  void SpeedButton1Click();  // "=": reconcile the current table
  void SpeedButton3Click();  // "=5": reconcile all tables
  void SpeedButton2Click();  // "Х": clear the chosen column
  void SpeedButton4Click();  // "X0": zero the cells closed for entry
  void SpeedButton5Click();  // "K5": force the signs

  QLabel* Label1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QToolButton* SpeedButton3 = nullptr;
  QToolButton* SpeedButton5 = nullptr;
  QToolButton* SpeedButton2 = nullptr;
  QToolButton* SpeedButton4 = nullptr;

  // The table type (1..6) the single-table buttons work on; the main window keeps it.
  std::int32_t CurrentTableType = 0;

 protected:
  // FormActivate runs at every activation of this window, also when the focus comes from
  // the main window, so that returning to the main window never refreshes it over the
  // reconciled tables.
  bool event(QEvent* e) override;
  // However the window closes, the reconciliation ends as its status-bar switch ends it.
  void closeEvent(QCloseEvent* e) override;

 private:
  // After every button: the tables changed, the grid shows the model again.
  void ShowChangedTables();
};

extern TForm18* Form18;
