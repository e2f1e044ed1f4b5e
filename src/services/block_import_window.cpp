/*
 * Converts one object's block files into a single work file. The file dialog supplies the folder
 * and object code, the radio group the extension prefix and year step, and the spin edit the two
 * year digits. Each of these handlers ends in ShowWorkFileName, which joins the parts into the
 * name shown in Edit1. Button1Click then reads the block files into the shared working set and
 * writes that set under the name in Edit1.
 */
#include "services/block_import_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "model/settings.h"
#include "model/work_files.h"
#include "platform/date_time.h"
#include "platform/files.h"
#include "platform/text.h"
#include "toolkit/qtext.h"

TForm20* Form20 = nullptr;

namespace {

constexpr int kFirstYear = 1999;
constexpr int kLastYear = 2020;
// These values are positions in the item list given to RadioGroup1, so they must follow its order.
constexpr int kFiveYearly = 0;  // items of "Учет"
constexpr int kYearly = 1;

}  // namespace

TForm20::TForm20(QWidget* parent) : TForm(parent) {
  SetCaption("Импорт данных "_w);
  Label1 = new QLabel(ToQ("Найти объект"_w));
  FilenameEdit1 = new TFilenameEdit;
  FilenameEdit1->SetFilter(" файлы (??????00.001)|??????00.001"_w);
  FilenameEdit1->SetInitialDir("C:\\BruskR1\\REZ");
  Edit1 = new QLineEdit;
  Label2 = new QLabel(ToQ("Год учета"_w));
  SpinEdit1 = new TSpinEdit;
  SpinEdit1->SetRange(kFirstYear, kLastYear);
  RadioGroup1 = new TRadioGroup("Учет"_w, {"пятилетний"_w, "годовой"_w});
  Button1 = new QPushButton(ToQ("Загрузить и преобразовать в WIN-формат"_w));
  Button2 = new QPushButton(ToQ("Отмена"_w));

  auto* year = new QHBoxLayout;
  year->addWidget(Label2);
  year->addWidget(SpinEdit1);
  year->addWidget(RadioGroup1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(FilenameEdit1);
  layout->addWidget(Edit1);
  layout->addLayout(year);
  layout->addLayout(buttons);
  resize(420, 240);

  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  SpinEdit1->OnChange = [this] { SpinEdit1Change(); };
  FilenameEdit1->OnAfterDialog = [this](std::string& name, bool& action) {
    FilenameEdit1AfterDialog(name, action);
  };
  connect(Button1, &QPushButton::clicked, this, &TForm20::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm20::Button2Click);
}

void TForm20::FormCreate() {
  ProgramDir = ::ProgramDir;
  RadioGroup1->SetItemIndex(kYearly);
  ExtPrefix = ".0";
  // A current year outside the range is moved to the nearer limit, so 2024 becomes 2020.
  SpinEdit1->SetValue(std::clamp(datetime::Now().year, kFirstYear, kLastYear));
  ShowWorkFileName();
}

void TForm20::RadioGroup1Click() {
  const bool yearly = RadioGroup1->ItemIndex() == kYearly;
  YearStep = yearly ? 1 : 5;
  ExtPrefix = yearly ? ".0" : ".p";
  SpinEdit1->SetIncrement(YearStep);
  ShowWorkFileName();
}

void TForm20::SpinEdit1Change() {
  const std::string year = std::to_string(SpinEdit1->Value());
  // Pads the year with zeros to four digits and takes the third and fourth: 2007 gives "07".
  // Taking the maximum with 4 first keeps the unsigned subtraction from wrapping on a longer
  // number.
  YearYY = text::Copy(std::string(std::max<std::size_t>(4, year.size()) - year.size(), '0') + year, 3, 2);
  ShowWorkFileName();
}

void TForm20::FilenameEdit1AfterDialog(std::string& name, bool& action) {
  // A cancelled dialog leaves the previous folder and object code in force.
  if (!action) return;
  ImportDir = files::ExtractFileDir(name) + PathDelim;
  ObjectCode = text::Copy(files::ExtractFileName(name), 1, 8);
  ShowWorkFileName();
}

void TForm20::Button1Click() {
  // Edit1 can be edited, so a name typed by hand is the one used.
  const std::string workFileName = FromQ(Edit1->text());
  CheckFileCode(workFileName);
  CheckFileCode(ObjectCode);
  // The path goes without an extension, and ImportDir already ends in a separator. Reading has to
  // come before WriteWorkFile, which is given only the target path.
  ReadDosTableSet(BlockCount, ImportDir + ObjectCode);
  WriteWorkFile(files::JoinPath(files::JoinPath(ProgramDir, "REZ"), workFileName));
}

void TForm20::Button2Click() { Close(); }

// Code "12345600" for 2007 gives "12345600.007" yearly and "12345600.p07" five-yearly. This
// replaces anything typed into Edit1.
void TForm20::ShowWorkFileName() { Edit1->setText(ToQ(ObjectCode + ExtPrefix + YearYY)); }
