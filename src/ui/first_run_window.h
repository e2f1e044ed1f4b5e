// The first-run window TTestForm: at every start it creates the working folders REZ, TXT
// and ARH of the program folder; on a first run (no settings file yet) the year window
// shows it so that the operator confirms the two yearly database folders.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TDirectoryEdit;
class TRadioGroup;

class TTestForm : public TForm {
  Q_OBJECT

 public:
  explicit TTestForm(QWidget* parent = nullptr);

  void FormCreate() override;
  void FormActivate() override;

  // The database folder of two-digit year yy on the program folder's drive when it
  // exists, else "".
  std::string FindBaseDir(const std::string& yy) const;

  void DirectoryEdit1Change();
  void DirectoryEdit2Change();
  void Button1Click();  // "Далее"
  void Button2Click();  // "Отмена"

  std::string BaseSuffix;
  std::string ProgramDir;
  std::string PrevYearYY;
  std::string YearYY;
  std::uint8_t UseCurrentDrive = 0;
  std::uint8_t Accepted = 0;

  QLineEdit* Edit1;
  QLabel* Label1;
  QLabel* Label2;
  TRadioGroup* RadioGroup1;
  QLabel* StaticText1;
  QLabel* Label3;
  TDirectoryEdit* DirectoryEdit1;
  QLabel* Label4;
  TDirectoryEdit* DirectoryEdit2;
  QPushButton* Button1;
  QPushButton* Button2;

 private:
  void ShowFoundBaseDir(TDirectoryEdit* box, const std::string& yy);
};

extern TTestForm* TestForm;
