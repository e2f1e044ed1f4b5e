// The About box TAboutBox ("О программе"): the product's name and its version.
#pragma once

#include "toolkit/form.h"

class QLabel;
class QPushButton;

class TAboutBox : public TForm {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent = nullptr);

  void FormCreate() override;

  QLabel* ProgramIcon;
  QLabel* ProductName;
  QLabel* Label1;  // the version
  QPushButton* OKButton;
};

extern TAboutBox* AboutBox;
