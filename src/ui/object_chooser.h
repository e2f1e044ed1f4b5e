// The object chooser TForm14 ("Список"): a list of object lines with "Ок" and "Отмена".
// No command fills or shows it; its handlers work as designed when it is shown.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/form.h"

class QListWidget;
class QPushButton;

class TForm14 : public TForm {
  Q_OBJECT

 public:
  explicit TForm14(QWidget* parent = nullptr);

  void FormActivate() override;
  void ListBox1Click();
  void Button1Click();  // "Ок"
  void Button2Click();  // "Отмена"

  std::uint8_t Chosen = 0;
  std::string ObjectCode;
  std::string ObjectName;

  QListWidget* ListBox1;
  QPushButton* Button1;
  QPushButton* Button2;
};

extern TForm14* Form14;
