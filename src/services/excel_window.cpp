/*
 * Lets the operator check objects and hands them to WriteExcelWorkbooks. SetUpFromMainWindow has
 * to run after FormCreate, which clears Objects, and before FormActivate, which copies Objects
 * into the list box. CodeStart and ExcelApp are globals shared with the output code: the radio
 * buttons set the first, and Button1Click creates and releases the second.
 */
#include "services/excel_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "model/work_files.h"
#include "platform/files.h"
#include "platform/text.h"
#include "services/excel_output_core.h"
#include "toolkit/busy.h"
#include "toolkit/qtext.h"

TForm24* Form24 = nullptr;

TForm24::TForm24(QWidget* parent) : TForm(parent) {
  SetCaption("Запись в книгу Excel"_w);
  Label4 = new QLabel(ToQ("Уровень:   "_w));
  Edit2 = new QLineEdit;
  Edit2->setReadOnly(true);
  Edit2->setStyleSheet("background-color: silver;");
  CheckBox1 = new QCheckBox(ToQ("Вывод визуально"_w));
  RadioGroup1 = new QGroupBox(ToQ(" "));
  RadioGroup1Items = {new QRadioButton(ToQ("сохр. файлы"_w)), new QRadioButton(ToQ("рабочие файлы"_w))};
  // Matches the CodeStart of 1 that FormCreate sets.
  RadioGroup1Items[1]->setChecked(true);
  auto* radioLayout = new QVBoxLayout(RadioGroup1);
  for (QRadioButton* item : RadioGroup1Items) radioLayout->addWidget(item);
  Label1 = new QLabel(ToQ("Список объектов, доступных для вывода"_w));
  CheckListBox1 = new TCheckListBox;
  Button3 = new QPushButton(ToQ("Выделить все"_w));
  Button4 = new QPushButton(ToQ("Снять выделение"_w));
  Edit3 = new QLineEdit(ToQ("Выполняется..."_w));
  Edit3->setReadOnly(true);
  Edit3->setStyleSheet("color: red; font-weight: bold;");
  Edit3->hide();
  Button1 = new QPushButton(ToQ("Заполнение таблиц"_w));
  Label2 = new QLabel(ToQ("Внимание: будут сформированы таблицы в EXCEL\n"
                          "для всех объектов из списка, отмеченных \"галочками\",\n"
                          "если существуют соответствующие файлы в REZ"_w));
  Label3 = new QLabel(ToQ("Результат: подкаталог и имя файла"_w));
  Edit1 = new QLineEdit;
  Button2 = new QPushButton(ToQ("Закрыть окно"_w));

  auto* levelRow = new QHBoxLayout;
  levelRow->addWidget(Label4);
  levelRow->addWidget(Edit2);
  levelRow->addWidget(CheckBox1);
  auto* selectionButtons = new QHBoxLayout;
  selectionButtons->addWidget(Button3);
  selectionButtons->addWidget(Button4);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(levelRow);
  layout->addWidget(RadioGroup1);
  layout->addWidget(Label1);
  layout->addWidget(CheckListBox1);
  layout->addLayout(selectionButtons);
  layout->addWidget(Edit3);
  layout->addWidget(Button1);
  layout->addWidget(Label2);
  layout->addWidget(Label3);
  layout->addWidget(Edit1);
  layout->addWidget(Button2);

  // Qt emits clicked for the operator's clicks and not for setChecked, so choosing an item from
  // code does not run the handler.
  for (QRadioButton* item : RadioGroup1Items) connect(item, &QRadioButton::clicked, this, &TForm24::RadioGroup1Click);
  connect(CheckBox1, &QCheckBox::clicked, this, &TForm24::CheckBox1Click);
  CheckListBox1->OnClickCheck = [this] { CheckListBox1ClickCheck(); };
  connect(Button1, &QPushButton::clicked, this, &TForm24::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm24::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TForm24::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TForm24::Button4Click);
}

void TForm24::FormCreate() {
  // Taken once, so the template, source and result paths of this window keep the same root even if
  // the current folder changes later.
  StartDir = text::Utf8ToCp1251(std::filesystem::current_path().string());
  ExcelApp.reset();
  Objects.clear();
  CodeStart = 1;
}

void TForm24::FormActivate() {
  Edit1->setText(ToQ(files::JoinPath(StartDir, "TXT")));
  CheckListBox1->SetItems(Objects);
  const auto found = std::find(Objects.begin(), Objects.end(), ObjectText);
  // Objects was just copied into the list box, so a position in it is also the line's number
  // there; -1 means that the selector's text is not among the lines.
  SelectedIndex = found == Objects.end() ? -1 : static_cast<std::int32_t>(found - Objects.begin());
  // Has to precede both path calls below, since they cut the file code out of the line at
  // CodeStart.
  UpdateCodeStart();
  SourcePath = SourcePathOf(ObjectText);
  Edit1->setText(ToQ(ResultPathOf(ObjectText)));
  // Only the current object is checked in advance, and only if its source exists. The index test
  // keeps -1 away from SetChecked.
  if (!SourcePath.empty() && files::FileExists(SourcePath) && SelectedIndex >= 0) SetChecked(SelectedIndex, true);
}

// The shown path follows the choice: for a line starting "12345678" the saved versions use the
// code "345678", the work files "12345678". The checks in the list stay as they are.
void TForm24::RadioGroup1Click() {
  UpdateCodeStart();
  Edit1->setText(ToQ(ResultPathOf(ObjectText)));
}

void TForm24::CheckBox1Click() { ShowExcel = CheckBox1->isChecked() ? 1 : 0; }

// In this class only this handler enables Button1 again after a run. SetChecked does not count as
// a click, so Button3 and Button4 leave it disabled.
void TForm24::CheckListBox1ClickCheck() { Button1->setEnabled(true); }

void TForm24::Button1Click() {
  Edit3->show();
  // Draws the notice at once instead of waiting for the event loop, which the steps below may hold
  // up.
  Edit3->repaint();
  // Has to come before the run, because FillExcelWorkbook copies the unit texts into the sheets.
  SetExcelUnits(Level);
  ExcelApp = CreateExcelApplication();
  if (CheckListBox1->Count() == 0) return;
  std::vector<std::string> lines;
  for (int i = 0; i < CheckListBox1->Count(); ++i)
    if (Checked(i)) lines.push_back(CheckListBox1->Item(i));
  // Lines and settings are gathered from the controls beforehand, so the work itself reads no
  // widget.
  const ExcelRunSettings run{StartDir, Level, WorkFileExt, Year1, Year2, ShowExcel == 1};
  // The work holds references to lines, run and ExcelApp, so RunWorking must not return before it
  // has ended; Excel is closed right after.
  busy::RunWorking(Edit3, [&] {
    WriteExcelWorkbooks(*ExcelApp, lines, run, [this](const std::string& path) {
      // path is captured by value because the string it refers to belongs to one pass of the loop
      // in WriteExcelWorkbooks.
      busy::OnUiThread([this, path] { ShowResultPath(path); });
    });
  });
  ExcelApp->Quit();
  ExcelApp.reset();
  Edit3->hide();
  // Stays disabled until the operator clicks a check, so the same selection is not run twice by
  // accident.
  Button1->setEnabled(false);
}

void TForm24::Button2Click() {
  // A run that ended early can leave ExcelApp set; after a complete one it is already empty.
  if (ExcelApp) {
    ExcelApp->Quit();
    ExcelApp.reset();
  }
  Close();
}

// Sets the check of each line either way, so a line whose source file is missing loses a check it
// had.
void TForm24::Button3Click() {
  for (int i = 0; i < CheckListBox1->Count(); ++i)
    SetChecked(i, ExcelSourceExists(StartDir, CheckListBox1->Item(i), 1, WorkFileExt));
}

void TForm24::Button4Click() {
  for (int i = 0; i < CheckListBox1->Count(); ++i) SetChecked(i, false);
}

void TForm24::SetUpFromMainWindow(std::uint8_t level, const std::string& workFileExt, const std::string& yearCaption1,
                                  const std::string& yearCaption2, const std::vector<std::string>& selectorLines,
                                  const std::string& selectorText) {
  Level = level;
  WorkFileExt = workFileExt;
  // A caption such as "2012 год" gives "2012"; one shorter than four characters is taken whole.
  // Year2 also becomes part of the result file's name.
  Year1 = yearCaption1.substr(0, 4);
  Year2 = yearCaption2.substr(0, 4);
  Edit2->setText(ToQ(level == 1 ? " ЛЕСНИЧЕСТВО"_w : " СВОДЫ"_w));
  Objects = selectorLines;
  ObjectText = selectorText;
}

int TForm24::RadioGroup1ItemIndex() const { return RadioGroup1Items[0]->isChecked() ? 0 : 1; }

bool TForm24::Checked(int i) const { return CheckListBox1->Checked(i); }

void TForm24::SetChecked(int i, bool checked) { CheckListBox1->SetChecked(i, checked); }

void TForm24::UpdateCodeStart() { CodeStart = RadioGroup1ItemIndex() == 0 ? 3 : 1; }

std::string TForm24::SourcePathOf(const std::string& line) const {
  const std::string code = ExcelFileCode(line, CodeStart);
  // Testing the code here yields an empty path for an unusable one, which FormActivate takes as
  // "no source".
  return IsSafeFileCode(code) ? ExcelSourcePath(StartDir, code, WorkFileExt) : std::string();
}

std::string TForm24::ResultPathOf(const std::string& line) const {
  const std::string code = ExcelFileCode(line, CodeStart);
  return IsSafeFileCode(code) ? ExcelResultPath(StartDir, code, Year2) : std::string();
}

void TForm24::ShowResultPath(const std::string& path) {
  Edit1->setText(ToQ(path));
  Edit1->repaint();
}
