#include "ui/settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "database/forms/org_table_window.h"
#include "model/settings.h"
#include "platform/files.h"
#include "platform/text.h"
#include "toolkit/controls.h"
#include "toolkit/dialogs.h"
#include "toolkit/qtext.h"
#include "ui/settings_dialog_rules.h"

TForm4* Form4 = nullptr;

namespace {

constexpr int kSubjectUnits = 1;   // "субъектов РФ"
constexpr int kAllForestries = 1;  // "для всех лесничеств"

// The list starts hidden to match its box, which starts unticked; the box's click handler shows
// it.
QComboBox* MakeList(QWidget* parent, const std::vector<std::string>& items) {
  auto* list = new QComboBox(parent);
  list->setMinimumWidth(320);
  for (const std::string& item : items) list->addItem(ToQ(item));
  // The lists come and go with their boxes; the dialog keeps its size meanwhile.
  QSizePolicy policy = list->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  list->setSizePolicy(policy);
  list->hide();
  return list;
}

QCheckBox* MakeBox(const std::string& caption, QWidget* parent) {
  return new QCheckBox(ToQ(caption), parent);
}

}  // namespace

TForm4::TForm4(QWidget* parent)
    : TForm(parent),
      GroupBox1(new QGroupBox(ToQ("Используемые уровни"_w), this)),
      CheckBox1(MakeBox("Россия"_w, GroupBox1)),
      CheckBox2(MakeBox("Федеральный округ"_w, GroupBox1)),
      CheckBox3(MakeBox("область, край, респ."_w, GroupBox1)),
      CheckBox4(MakeBox("лесничество"_w, GroupBox1)),
      ComboBox4(MakeList(
          GroupBox1, {"11. Российская Федерация"_w, "61. Нечерноземная зона"_w, "62. Бассейн озера Байкал"_w,
                      "64. Европейско-Уральская часть РФ"_w, "67. Многолесные районы"_w,
                      "72. Азиатская часть РФ"_w, "85. РФ. Зона БАМ"_w, "", "", "", ""})),
      ComboBox1(MakeList(GroupBox1,
                         {"41. Центральный"_w, "42. Северо-Западный"_w, "43. Южный"_w, "44. Приволжский"_w,
                          "45. Уральский"_w, "46. Сибирский"_w, "47. Дальневосточный"_w})),
      ComboBox2(MakeList(GroupBox1, {})),
      ComboBox3(MakeList(GroupBox1, {})),
      RadioGroup1(new TRadioGroup("Свод выполняется в размерности"_w,
                                  {"сводимых объектов"_w, "субъектов РФ"_w}, 1, this)),
      RadioGroup2(new TRadioGroup("Выборка из БД ТОМРИ выполняется"_w,
                                  {"для текущего лесничества"_w, "для всех лесничеств"_w}, 1, this)),
      CheckBox9(MakeBox("Автосохранение при вводе"_w, this)),
      CheckBox5(MakeBox("Свод по управлению (НЕТ)"_w, this)),
      CheckBox8(MakeBox("автоархивирование REZ-файлов "_w, this)),
      CheckBox6(MakeBox("Сохранить текущую настройку в файле конфигурации"_w, this)),
      Button1(new QPushButton(ToQ("Применить"_w), this)),
      Button2(new QPushButton(ToQ("Отмена"_w), this)) {
  SetCaption("Настройка программы"_w);
  CheckBox8->setToolTip(ToQ("При выходе из программы все измененные файлы\nбудут добавлены в архив"_w));

  auto* levels = new QGridLayout(GroupBox1);
  const std::pair<QCheckBox*, QComboBox*> rows[] = {
      {CheckBox1, ComboBox4}, {CheckBox2, ComboBox1}, {CheckBox3, ComboBox2}, {CheckBox4, ComboBox3}};
  for (int r = 0; r < 4; ++r) {
    levels->addWidget(rows[r].first, r, 0);
    levels->addWidget(rows[r].second, r, 1);
    levels->setRowMinimumHeight(r, 28);
  }
  levels->setColumnMinimumWidth(1, 340);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupBox1);
  auto* groups = new QHBoxLayout;
  groups->addWidget(RadioGroup1);
  groups->addWidget(RadioGroup2);
  layout->addLayout(groups);
  for (QCheckBox* box : {CheckBox9, CheckBox5, CheckBox8, CheckBox6}) layout->addWidget(box);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  layout->addLayout(buttons);

  connect(CheckBox1, &QCheckBox::toggled, this, &TForm4::CheckBox1Click);
  connect(CheckBox2, &QCheckBox::toggled, this, &TForm4::CheckBox2Click);
  connect(CheckBox3, &QCheckBox::toggled, this, &TForm4::CheckBox3Click);
  connect(CheckBox4, &QCheckBox::toggled, this, &TForm4::CheckBox4Click);
  connect(CheckBox5, &QCheckBox::toggled, this, &TForm4::CheckBox5Click);
  connect(ComboBox2, &QComboBox::activated, this, &TForm4::ComboBox2Change);
  connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm4::Button2Click);
}

void TForm4::FormCreate() {
  CheckBox1->setEnabled(false);
  CheckBox2->setEnabled(false);
  ComboBox4->setCurrentIndex(0);
  ComboBox1->setCurrentIndex(0);
  RadioGroup1->SetItemIndex(kSubjectUnits);
  RadioGroup2->SetItemIndex(kAllForestries);
  RadioGroup2->setEnabled(false);
  CheckBox9->setChecked(true);
  CheckBox5->setEnabled(false);
  // The box turns from unticked to ticked here, which runs CheckBox5Click and changes the caption
  // from "(НЕТ)" to "(ЕСТЬ)", although the operator cannot use the box.
  CheckBox5->setChecked(true);
  CheckBox8->setChecked(true);
  CheckBox6->setChecked(true);
}

// Built anew at each call, so a changed NsiDir counts from the next reading on.
std::string TForm4::CatalogueFile() const { return NsiDir + PathDelim + "slv_org_11.dbf"; }

void TForm4::CheckBox1Click() { ComboBox4->setVisible(CheckBox1->isChecked()); }

void TForm4::CheckBox2Click() { ComboBox1->setVisible(CheckBox2->isChecked()); }

void TForm4::CheckBox3Click() {
  if (!CheckBox3->isChecked()) {
    ComboBox2->hide();
    return;
  }
  ComboBox2->show();
  Form8->CatalogueFile = CatalogueFile();
  if (!files::FileExists(Form8->CatalogueFile)) {
    dialogs::MessageDlg("Нет файла "_w + Form8->CatalogueFile, dialogs::MsgType::Error,
                        dialogs::MsgButtons::Ok);
    return;
  }
  SubjectCode.clear();
  Form8->FillSubjectList();
  ComboBox2->setCurrentIndex(0);
  SubjectCode = settings_dialog::SubjectCodeOf(FromQ(ComboBox2->currentText()));
}

// The forestries follow the chosen subject: the list of the one before is emptied, and read
// anew while "лесничество" is ticked, so that "Применить" stores a pair that belongs together.
void TForm4::ComboBox2Change() {
  const std::string line = FromQ(ComboBox2->currentText());
  // An empty line counts as no choice: SubjectCode and the forestries stay those of the subject
  // before.
  SubjectChosen = line.empty() ? 0 : 1;
  if (line.empty()) return;
  SubjectCode = settings_dialog::SubjectCodeOf(line);
  if (CheckBox4->isChecked())
    FillForestryList();
  else
    EmptyForestryList(line);
}

void TForm4::CheckBox4Click() {
  if (!CheckBox4->isChecked()) {
    ComboBox3->hide();
    return;
  }
  ComboBox3->show();
  // Otherwise the list appears with whatever it held before.
  if (CheckBox3->isChecked() && SubjectChosen == 1) FillForestryList();
}

void TForm4::EmptyForestryList(const std::string& subjectLine) {
  ComboBox3->clear();
  forestries_.clear();
  forestrySubject_ = settings_dialog::ObjectCodeOf(subjectLine);
}

void TForm4::FillForestryList() {
  EmptyForestryList(FromQ(ComboBox2->currentText()));
  Form8->CatalogueFile = CatalogueFile();
  Form8->LoadForestryList(forestries_);
  std::vector<std::string> lines;
  AddForestryLines(forestries_, lines);
  for (const std::string& line : lines) ComboBox3->addItem(ToQ(line));
  ComboBox3->setCurrentIndex(0);
}

void TForm4::CheckBox5Click() {
  CheckBox5->setText(
      ToQ(CheckBox5->isChecked() ? "Свод по управлению (ЕСТЬ)"_w : "Свод по управлению (НЕТ)"_w));
}

std::string TForm4::ForestrySubject() const {
  // The optional tells "not read or emptied by this dialog yet" from an empty object code, which
  // is a valid tag.
  if (forestrySubject_) return *forestrySubject_;
  return Settings.SubjectList.empty() ? std::string() : Settings.SubjectList.front().Code;
}

// The subject shown may be one that the program selected (the first line, after the subject
// list was read), not chosen: the forestries of another subject are then not stored with it.
void TForm4::Button1Click() {
  if (BeforeApply) BeforeApply();
  const std::string path = ProgramDir + PathDelim + SettingsFileName;
  const std::string line = FromQ(ComboBox2->currentText());
  if (ForestrySubject() != settings_dialog::ObjectCodeOf(line)) EmptyForestryList(line);
  CntrlRecord record = Settings;
  settings_dialog::StoreChoice(
      record, line,
      {CheckBox9->isChecked(), RadioGroup1->ItemIndex() == kSubjectUnits, CheckBox8->isChecked()});
  if (forestrySubject_) record.ForestryList = forestries_;
  Settings = std::move(record);
  Applied = 1;  // the record holds the choice, also when the file cannot be written
  SaveSettings(path);
  Close();
}

void TForm4::Button2Click() { Close(); }
