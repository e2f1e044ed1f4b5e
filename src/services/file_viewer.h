// The file viewer: shows a text file that the main menu loads (the sampling log or the
// settings file); it can only be closed.
#pragma once

#include <QMenuBar>

#include "toolkit/controls.h"
#include "toolkit/form.h"

class TForm25 : public TForm {
  Q_OBJECT

 public:
  explicit TForm25(QWidget* parent = nullptr);

  void N2Click();  // "Выход"

  TMemo* Memo1 = nullptr;
  QMenuBar* MainMenu1 = nullptr;
  TMenuItem* N2 = nullptr;
};

extern TForm25* Form25;
