/*
 * Lets the operator pick an object's file, a last year and a number of years, and sums the yearly
 * files into the working tables. Choosing a file sets Folder and ObjectName and enables the
 * summary button; a finished summary enables the protocol button. The year fields follow the spin
 * box through TakeYear, and the result name is put together from them for display.
 */
#include "services/years_summary_window.h"

#include <QGridLayout>
#include <filesystem>

#include "model/table_store.h"
#include "platform/date_time.h"
#include "platform/files.h"
#include "platform/text.h"
#include "services/protocol_window.h"
#include "services/summary_window_rules.h"
#include "toolkit/qtext.h"
#include "ui/year_window_rules.h"

TForm22* Form22 = nullptr;

TForm22::TForm22(QWidget* parent) : TForm(parent) {
  SetCaption("Свод годовых записок"_w);
  Label1 = new QLabel(ToQ("Найти объект "_w));
  FilenameEdit1 = new TFilenameEdit;
  FilenameEdit1->SetFilter(" файлы (??????00.00?)|??????00.00?"_w);
  FilenameEdit1->SetText(" ");
  Label2 = new QLabel(ToQ("результат поместить в "_w));
  Edit1 = new QLineEdit;
  Edit1->setReadOnly(true);
  Label3 = new QLabel(ToQ("Год свода"_w));
  SpinEdit1 = new TSpinEdit;
  SpinEdit1->SetRange(1999, 2020);
  Label4 = new QLabel(ToQ("Суммировать за , лет"_w));
  SpinEdit2 = new TSpinEdit;
  SpinEdit2->SetRange(1, 10);
  SpinEdit2->SetValue(5);
  Button1 = new QPushButton(ToQ("Свод"_w));
  Button2 = new QPushButton(ToQ("Отмена"_w));
  Button3 = new QPushButton(ToQ("Протокол свода"_w));

  auto* layout = new QGridLayout(this);
  layout->addWidget(Label1, 0, 0);
  layout->addWidget(FilenameEdit1, 0, 1, 1, 2);
  layout->addWidget(Label2, 1, 0);
  layout->addWidget(Edit1, 1, 1, 1, 2);
  layout->addWidget(Label3, 2, 0);
  layout->addWidget(SpinEdit1, 2, 1);
  layout->addWidget(Label4, 3, 0);
  layout->addWidget(SpinEdit2, 3, 1);
  layout->addWidget(Button1, 4, 0);
  layout->addWidget(Button2, 4, 1);
  layout->addWidget(Button3, 4, 2);
  resize(460, 200);

  FilenameEdit1->OnAfterDialog = [this](std::string& name, bool& action) { FilenameEdit1AfterDialog(name, action); };
  SpinEdit1->OnChange = [this] { SpinEdit1Change(); };
  connect(Button1, &QPushButton::clicked, this, &TForm22::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm22::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TForm22::Button3Click);
}

void TForm22::FormCreate() {
  // ResultName uses the suffix, so it is set before the name is first shown below.
  ResultSuffix = ".p";
  Folder = text::Utf8ToCp1251(std::filesystem::current_path().string());
  Button1->setEnabled(false);
  Button3->setEnabled(false);
  FilenameEdit1->SetInitialDir(files::JoinPath(Folder, "REZ"));
  SpinEdit1->SetValue(datetime::Now().year);
  // Reads the year back from the control, not from the clock, so the result name agrees with what
  // the box shows.
  TakeYear();
  Edit1->setText(ToQ(ResultName()));
}

void TForm22::FilenameEdit1AfterDialog(std::string& name, bool& action) {
  // When action is false, the earlier folder, object and button states stay as they are.
  if (!action) return;
  // Joining with an empty name leaves a separator at the end, which ShowResultName and
  // AddYearFiles need because they append the file name directly.
  Folder = files::JoinPath(files::ExtractFileDir(name), "");
  // Drops the extension: 12345600.003 gives 12345600, to which AddYearFiles adds the extension of
  // each year.
  ObjectName = files::ExtractFileName(name).substr(0, 8);
  ShowResultName();
  Label1->setText(ToQ("Найден объект"_w));
  Button1->setEnabled(true);
}

void TForm22::SpinEdit1Change() {
  TakeYear();
  ShowResultName();
}

void TForm22::Button1Click() {
  Form13->Memo1->Clear();
  const auto addLine = [](const std::string& line) { Form13->Memo1->Add(line); };
  // Year 2005 with 5 years adds 2005 down to 2001. With 1 year the call returns false, and the
  // working tables are not rebuilt.
  if (!summary_rules::AddYearFiles(Folder, ObjectName, SpinEdit1->Value(), SpinEdit2->Value(), addLine)) return;
  Button3->setEnabled(true);
  // The differences have to be computed after RestoreTables, on the tables it leaves.
  RestoreTables();
  ComputeDifferences();
}

void TForm22::Button3Click() {
  // The text report sets 0 in this shared window, so 1 is set before each showing.
  Form13->Portrait = 1;
  Form13->ShowModal();
}

void TForm22::Button2Click() { Close(); }

void TForm22::TakeYear() {
  YearText = std::to_string(SpinEdit1->Value());
  YearYY = year_rules::TwoDigitYear(SpinEdit1->Value());
}

// Object 12345600 and year 2005 give 12345600.p05.
std::string TForm22::ResultName() const { return ObjectName + ResultSuffix + YearYY; }

void TForm22::ShowResultName() { Edit1->setText(ToQ(Folder + ResultName())); }
