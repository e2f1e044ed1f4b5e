// TForm21 "Экспорт данных": the operator picks table rows into a list; "Получить" takes the
// last picked row into the chosen-rows sets. It writes nothing.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <array>
#include <bitset>
#include <string>

#include "model/table_types.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"

class TForm21 : public TForm {
  Q_OBJECT

 public:
  explicit TForm21(QWidget* parent = nullptr);

  void FormCreate() override;
  void SpinEdit1Change();
  void Button3Click();  // "Добавить строку"
  void Button4Click();  // "Удалить строку"
  void Button5Click();  // "Очистить список"
  void Button1Click();  // "Получить"
  void Button2Click();  // "Отмена"

  QLabel* Label1;
  TSpinEdit* SpinEdit1;  // the table type, 1 to 6
  QLineEdit* Edit1;      // the table's title
  QLabel* Label2;
  QListWidget* ListBox1;  // the rows of the table
  QLabel* Label3;
  QListWidget* ListBox2;  // the chosen rows
  QPushButton* Button3;
  QPushButton* Button4;
  QPushButton* Button5;
  QPushButton* Button1;
  QPushButton* Button2;
  TRadioGroup* RadioGroup1;  // "Уровень", which nothing reads
  QCheckBox* CheckBox1;      // "Добавлять строку итогов", which nothing reads

  // Rows taken by "Получить", one set per table type 1 to 6 (index type - 1).
  std::array<std::bitset<256>, TableTypeCount> ChosenRows;

 private:
  void ShowTable(int type);
};

extern TForm21* Form21;

// The chosen-rows line of a row: "Табл. " + type + " строка (" + row in two characters + ")"
// followed by the row's list line.
std::string ChosenRowLine(int type, int row, const std::string& rowLine);
