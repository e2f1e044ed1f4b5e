/*
 * Lets the operator browse the rows of one table type at a time and gather them as text lines in a
 * second list. Changing the type refills the row list through ShowTable, and adding a row turns it
 * into a line built by ChosenRowLine. That line is the only place where the type and row number
 * are kept, so Button1Click cuts both back out by character position and sets a bit in ChosenRows.
 * The line format and those positions therefore have to change together.
 */
#include "services/block_export_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "database/sampling.h"
#include "platform/text.h"
#include "toolkit/qtext.h"

TForm21* Form21 = nullptr;

// "Табл. " takes 6 characters, so a one-digit type stands at character 7; " строка (" takes 9
// more, so the row number stands at 17 and 18. Type 3 with row 5 starts "Табл. 3 строка ( 5)", the
// number padded with a blank to hold its place.
std::string ChosenRowLine(int type, int row, const std::string& rowLine) {
  std::string number = std::to_string(row);
  if (number.size() < 2) number.insert(0, 2 - number.size(), ' ');
  return "Табл. "_w + std::to_string(type) + " строка ("_w + number + ")" + rowLine;
}

TForm21::TForm21(QWidget* parent) : TForm(parent) {
  SetCaption("Экспорт данных"_w);
  Label1 = new QLabel(ToQ("Таблица "_w));
  SpinEdit1 = new TSpinEdit;
  SpinEdit1->SetRange(1, TableTypeCount);
  Edit1 = new QLineEdit;
  Edit1->setReadOnly(true);
  Label2 = new QLabel(ToQ("Выбрать строку"_w));
  ListBox1 = new QListWidget;
  Label3 = new QLabel(ToQ("Список выборки"_w));
  ListBox2 = new QListWidget;
  Button3 = new QPushButton(ToQ("Добавить строку"_w));
  Button4 = new QPushButton(ToQ("Удалить строку"_w));
  Button5 = new QPushButton(ToQ("Очистить список"_w));
  Button1 = new QPushButton(ToQ("Получить"_w));
  Button2 = new QPushButton(ToQ("Отмена"_w));
  RadioGroup1 = new TRadioGroup("Уровень"_w, {"область"_w, "лесхозы"_w});
  RadioGroup1->SetItemIndex(1);
  CheckBox1 = new QCheckBox(ToQ("Добавлять строку итогов"_w));

  auto* table = new QHBoxLayout;
  table->addWidget(Label1);
  table->addWidget(SpinEdit1);
  table->addWidget(Edit1, 1);
  auto* lists = new QGridLayout;
  lists->addWidget(Label2, 0, 0);
  lists->addWidget(ListBox1, 1, 0);
  lists->addWidget(Label3, 0, 1);
  lists->addWidget(ListBox2, 1, 1);
  auto* listButtons = new QHBoxLayout;
  for (QPushButton* b : {Button3, Button4, Button5}) listButtons->addWidget(b);
  auto* options = new QHBoxLayout;
  options->addWidget(RadioGroup1);
  options->addWidget(CheckBox1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(table);
  layout->addLayout(lists, 1);
  layout->addLayout(listButtons);
  layout->addLayout(options);
  layout->addLayout(buttons);
  resize(720, 420);

  // Connected only after the widgets exist: ShowTable fills ListBox1 and Edit1, which are created
  // later than the SetRange call on the spin edit.
  SpinEdit1->OnChange = [this] { SpinEdit1Change(); };
  connect(Button3, &QPushButton::clicked, this, &TForm21::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TForm21::Button4Click);
  connect(Button5, &QPushButton::clicked, this, &TForm21::Button5Click);
  connect(Button1, &QPushButton::clicked, this, &TForm21::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm21::Button2Click);
}

void TForm21::FormCreate() {
  SpinEdit1->SetValue(1);
  // Called directly, so the list is filled even if setting the value raises no change.
  ShowTable(1);
}

void TForm21::SpinEdit1Change() { ShowTable(SpinEdit1->Value()); }

void TForm21::Button3Click() {
  const int row = ListBox1->currentRow();
  if (row < 0) return;
  // The list counts rows from 0, the line from 1. Adding the same row twice gives two lines.
  ListBox2->addItem(ToQ(ChosenRowLine(SpinEdit1->Value(), row + 1, FromQ(ListBox1->item(row)->text()))));
}

void TForm21::Button4Click() {
  const int row = ListBox2->currentRow();
  // takeItem hands the item over to the caller, so it has to be deleted here.
  if (row >= 0) delete ListBox2->takeItem(row);
}

void TForm21::Button5Click() { ListBox2->clear(); }

void TForm21::Button1Click() {
  // Earlier choices are dropped first, so an empty list leaves every set empty.
  for (auto& rows : ChosenRows) rows.reset();
  if (ListBox2->count() == 0) return;
  const std::string line = FromQ(ListBox2->item(ListBox2->count() - 1)->text());
  const int type = NumberOfText(text::Copy(line, 7, 1));
  const int row = NumberOfText(text::Copy(line, 17, 2));
  // The bit index is the row number as printed, counted from 1, while the set index is type - 1:
  // type 3 with row 5 sets bit 5 of ChosenRows[2].
  if (IsTableType(type) && row >= 0 && row < 256) ChosenRows[type - 1].set(row);
}

void TForm21::Button2Click() { Close(); }

void TForm21::ShowTable(int type) {
  ListBox1->clear();
  if (!IsTableType(type)) return;
  for (const RowHeading& heading : RowHeadingsOf(type))
    ListBox1->addItem(ToQ(heading.Code + " " + heading.Name));
  std::string title = TableTitleOf(type);
  if (type == 2) title += " (площади)"_w;
  if (type == 6) title += " (запасы)"_w;
  Edit1->setText(ToQ(title));
}
