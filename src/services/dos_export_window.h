// TForm23 "Экспорт данных в ДОС-формат": writes the working set as the eleven per-block
// files of the current object into a chosen folder.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <string>

#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/path_edits.h"

class TForm23 : public TForm {
  Q_OBJECT

 public:
  explicit TForm23(QWidget* parent = nullptr);

  void Button1Click();  // "Выполнить"
  void Button2Click();  // "Выход"

  QLabel* Label1;
  TDirectoryEdit* DirectoryEdit1;
  TRadioGroup* RadioGroup1;  // "Уровень", which nothing reads
  QPushButton* Button1;
  QPushButton* Button2;

  std::string ObjectCode;  // the current object's code, set by the opener
  std::string TargetDir;
};

extern TForm23* Form23;
