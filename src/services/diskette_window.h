// TForm12 "Запись  на дискету": writes the accounting year's work files of REZ into the
// folder REZ of a chosen drive, as one archive when the archiver lies in the program
// folder, else as plain copies.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <set>
#include <string>

#include "toolkit/controls.h"
#include "toolkit/form.h"

class TForm12 : public TForm {
  Q_OBJECT

 public:
  explicit TForm12(QWidget* parent = nullptr);

  void FormCreate() override;
  void FormActivate() override;
  void DriveComboBox1Change();
  void CheckBox2Click();
  void CheckBox3Click();
  void Button1Click();  // "Запись"
  void Button2Click();  // "Выход"
  void UpdateWriteButton();

  TDriveComboBox* DriveComboBox1;
  QLineEdit* Edit1;
  QFrame* Panel1;
  QLabel* StaticText1;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox3;
  QPushButton* Button1;
  QPushButton* Button2;
  TAnimate* Animate1;
  QLineEdit* Edit2;

  std::string ProgramDir;
  std::string WorkFileExt;
  std::set<int> LevelSelection;  // 2: "по области(краю, респ.)", 3: "по лесничествам"

 private:
  // The drive the write goes to: the selected item's letter, A when none is selected.
  char TargetDrive() const;
};

extern TForm12* Form12;
