// The hints window TForm26: fixed set-up hints, shown by the main window at its activation
// while "Не показывать в дальнейшем это окно" is not ticked (the main window reads the box).
#pragma once

#include "toolkit/form.h"

class QCheckBox;
class QPushButton;
class TMemo;

class TForm26 : public TForm {
  Q_OBJECT

 public:
  explicit TForm26(QWidget* parent = nullptr);

  void Button1Click();  // "Закрыть"

  TMemo* RichEdit1;
  QCheckBox* CheckBox1;
  QPushButton* Button1;
};

extern TForm26* Form26;
