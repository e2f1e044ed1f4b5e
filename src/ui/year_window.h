// The accounting-year window TForm3, the application's main window: the operator picks the
// accounting year and the drive of the yearly forest-fund databases; the window looks up
// the year's reference-data (NSI) folder there. "Ок" hands the year on and opens the
// first-run window or the main window; closing the year window ends the program.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDirectoryEdit;
class TRadioGroup;
class TSpinEdit;

// Suffix of the yearly database and NSI folder names.
extern std::string BaseSuffix;

class TForm3 : public TForm {
  Q_OBJECT

 public:
  explicit TForm3(QWidget* parent = nullptr);

  void FormCreate() override;
  void FormActivate() override;

  void UpdateNsiDir();
  // The NSI folder of two-digit year yy on DriveRoot when it exists, else "".
  std::string FindNsiDir(const std::string& yy) const;
  // Sets YearText and PrevYearText from the year box; returns PrevYearYY.
  std::string SetYearStrings();

  void SpinEdit1Change();
  void SpinEdit1Exit();
  void DirectoryEdit1Change();
  void CheckBox1Click();
  void RadioGroup2Click();
  void Button1Click();  // "Ок"
  void Button2Click();  // "Отмена"

  std::string ProgramDir;
  std::string DriveRoot;  // "C:/" form
  std::string YearYY;
  std::string NsiDir;
  std::string YearText;
  std::string PrevYearText;
  std::string PrevYearYY;
  std::uint8_t TableSetCode = 0;

  QCheckBox* CheckBox1;
  TRadioGroup* RadioGroup2;
  QLabel* Label1;
  TSpinEdit* SpinEdit1;
  QLabel* Label2;
  TDirectoryEdit* DirectoryEdit1;
  QLineEdit* Edit1;
  QPushButton* Button1;
  QPushButton* Button2;

 private:
  // The notice about years up to 2011, once for the year in the box.
  void NoticeOldNsiYear();
  void ShowWhatsNew();
  void EndProgram();
  bool oldNsiNoticed_ = false;  // for the text now in the year box
};

extern TForm3* Form3;
