// The what's-new window TForm28: shows the installation's "readme.txt" at start. Closing it
// with "Не показывать в дальнейшем это окно" ticked keeps it (and the hints) away from then on.
#pragma once

#include "toolkit/form.h"

class QCheckBox;
class QPushButton;
class TMemo;

class TForm28 : public TForm {
  Q_OBJECT

 public:
  explicit TForm28(QWidget* parent = nullptr);

  void FormCreate() override;
  void Button1Click();  // "Закрыть"

  TMemo* RichEdit1;  // the year window loads "readme.txt" into it
  QCheckBox* CheckBox1;
  QPushButton* Button1;

 protected:
  void done(int result) override;
};

extern TForm28* Form28;
