// TForm27 "Восстановление файла": puts the saved version of the current object's work file
// back in place of the work file, keeping the replaced file as a backup.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "toolkit/form.h"

class TForm27 : public TForm {
  Q_OBJECT

 public:
  explicit TForm27(QWidget* parent = nullptr);

  void FormActivate() override;
  void Button1Click();  // "Восстановить"
  void Button2Click();  // "Закрыть окно"

  QLabel* Label1;
  QLineEdit* Edit1;
  QLabel* Label2;
  QLineEdit* Edit2;
  QLabel* Label3;
  QPushButton* Button1;
  QPushButton* Button2;

  std::string ObjectText;  // the selector's line: code, a blank, the name
  std::string SavedPath;   // the object's saved version
};

extern TForm27* Form27;
