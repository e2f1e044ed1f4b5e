// The check window "Проверка": runs the checks of the table shown or of all tables, clears
// the discrepancies, shows the check protocol and saves the tables as the saved version.
#pragma once

#include <QCheckBox>
#include <QToolButton>
#include <cstdint>

#include "toolkit/form.h"

class TForm19 : public TForm {
  Q_OBJECT

 public:
  explicit TForm19(QWidget* parent = nullptr);

  void FormCreate() override;

  void SpeedButton1Click();  // "=": check the current table
  void SpeedButton2Click();  // "5=": check all tables and their links
  void SpeedButton3Click();  // "X": clear the discrepancies
  void SpeedButton4Click();  // the check protocol
  void SpeedButton5Click();  // save the tables as the saved version

  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QToolButton* SpeedButton2 = nullptr;
  QToolButton* SpeedButton3 = nullptr;
  QToolButton* SpeedButton4 = nullptr;
  QToolButton* SpeedButton5 = nullptr;

  // The table type (1..6) the single-table button works on; the main window keeps it.
  std::int32_t CurrentTableType = 0;

 protected:
  // However the window closes, the check mode ends as its status-bar switch ends it.
  void closeEvent(QCloseEvent* e) override;
};

extern TForm19* Form19;
