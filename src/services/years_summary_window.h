// TForm22 "Свод годовых записок": adds up the yearly work files of one object over a
// number of years ending with a chosen year into the working tables; writes no file.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/path_edits.h"

class TForm22 : public TForm {
  Q_OBJECT

 public:
  explicit TForm22(QWidget* parent = nullptr);

  void FormCreate() override;
  void FilenameEdit1AfterDialog(std::string& name, bool& action);
  void SpinEdit1Change();
  void Button1Click();  // "Свод"
  void Button3Click();  // "Протокол свода"
  void Button2Click();  // "Отмена"

  QLabel* Label1;
  TFilenameEdit* FilenameEdit1;
  QLabel* Label2;
  QLineEdit* Edit1;
  QLabel* Label3;
  TSpinEdit* SpinEdit1;
  QLabel* Label4;
  TSpinEdit* SpinEdit2;
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button3;

  std::string Folder;      // the object's folder; after a choice it ends with PathDelim
  std::string ObjectName;  // the first 8 characters of the chosen file's name
  std::string YearText;    // four characters
  std::string YearYY;      // characters 3 and 4 of the year
  std::string ResultSuffix;

 private:
  void TakeYear();
  // The object name, ".p" and the two-digit year: alone at creation, after the folder since.
  std::string ResultName() const;
  void ShowResultName();
};

extern TForm22* Form22;
