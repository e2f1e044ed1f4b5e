// TForm10 "Пакетная выборка из БД ТОМРИ": samples the "на 01.01" columns of the ticked
// forestries of the configured subject in one run (database/batch_sampling does the work).
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/path_edits.h"

class TForm10 : public TForm {
  Q_OBJECT

 public:
  explicit TForm10(QWidget* parent = nullptr);

  void FormCreate() override;
  // Ticks every line of the list; the opener calls it after filling the list.
  void CheckAllForestries();
  void CheckBox1Click();
  void Button1Click();  // "Запустить выборку"
  void Button2Click();  // "Выход"
  void Button3Click();  // "Выделить всё": ticks the lines whose work file exists
  void Button4Click();  // "Снять выделение"

  QLabel* Label1;
  TCheckListBox* CheckListBox1;
  QPushButton* Button3;
  QPushButton* Button4;
  TGauge* Gauge1;
  QPushButton* Button1;
  QPushButton* Button2;
  QCheckBox* CheckBox1;
  QLabel* Label2;
  TDirectoryEdit* DirectoryEdit1;
  QLabel* Label3;
  QLabel* Label4;
};

extern TForm10* Form10;
