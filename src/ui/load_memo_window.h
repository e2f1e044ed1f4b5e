// TForm16: a memo under a menu of two items, "Грузить" and "Выход", neither of which does
// anything. The window is created at start and never shown.
#pragma once

#include "toolkit/form.h"

class QMenuBar;
class TMemo;
class TMenuItem;

class TForm16 : public TForm {
  Q_OBJECT

 public:
  explicit TForm16(QWidget* parent = nullptr);

  QMenuBar* MainMenu1;
  TMenuItem* N1;  // "Грузить"
  TMenuItem* N2;  // "Выход"
  TMemo* Memo1;
};

extern TForm16* Form16;
