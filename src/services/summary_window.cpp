/*
 * Drives the summing of forestry work files into one result object. The main window calls
 * SetUpFromMainWindow, then activation fills the result box and the forestry list. Choosing a
 * result fixes ResultPath, agreeing or ticking by hand frees the start button, and the run passes
 * the ticked lines through the three steps in summary_rules. ResultReady decides whether the run
 * writes a file, and the protocol goes to Form13's memo, so Form13 must exist by then.
 */
#include "services/summary_window.h"

#include <QGridLayout>
#include <algorithm>
#include <optional>

#include "model/settings.h"
#include "model/table_store.h"
#include "model/work_files.h"
#include "platform/text.h"
#include "services/protocol_window.h"
#include "services/summary_window_rules.h"
#include "toolkit/dialogs.h"
#include "toolkit/qtext.h"

TFormSvod* FormSvod = nullptr;

namespace {

void AddProtocolLine(const std::string& line) { Form13->Memo1->Add(line); }

}  // namespace

TFormSvod::TFormSvod(QWidget* parent) : TForm(parent) {
  SetCaption("Свод таблиц"_w);
  Label5 = new QLabel(ToQ("ВНИМАНИЕ: объект сводится "_w));
  Label6 = new QLabel;
  Label7 = new QLabel;
  Label7->setStyleSheet("color: navy; font-weight: bold;");
  CheckBox4 = new QCheckBox(ToQ("Использовать сохр. файлы"_w));
  CheckBox4->setChecked(true);
  CheckBox1 = new QCheckBox(ToQ("при отсутствии одного из файлов - ОСТАНОВИТЬ свод"_w));
  CheckBox1->setEnabled(false);
  Label4 = new QLabel(ToQ("Список лесничеств"_w));
  CheckListBox1 = new TCheckListBox;
  SpeedButton1 = new QToolButton;
  SpeedButton1->setText(ToQ("Согласовать"_w));
  Label1 = new QLabel(ToQ("Результат  свода - объект"_w));
  ComboBox1 = new QComboBox;
  Label3 = new QLabel(ToQ("находящийся в каталоге"_w));
  Edit2 = new QLineEdit;
  Edit2->setReadOnly(true);
  Button3 = new QPushButton(ToQ("Просмотреть протокол свода"_w));
  Button1 = new QPushButton(ToQ("Начать свод"_w));
  Button2 = new QPushButton(ToQ("Выход"_w));

  auto* layout = new QGridLayout(this);
  layout->addWidget(Label5, 0, 0);
  layout->addWidget(Label6, 0, 1);
  layout->addWidget(Label7, 1, 0, 1, 2);
  layout->addWidget(CheckBox4, 2, 0, 1, 2);
  layout->addWidget(CheckBox1, 3, 0, 1, 2);
  layout->addWidget(Label4, 4, 0);
  layout->addWidget(SpeedButton1, 4, 1, Qt::AlignRight);
  layout->addWidget(CheckListBox1, 5, 0, 1, 2);
  layout->addWidget(Label1, 6, 0, 1, 2);
  layout->addWidget(ComboBox1, 7, 0, 1, 2);
  layout->addWidget(Label3, 8, 0, 1, 2);
  layout->addWidget(Edit2, 9, 0, 1, 2);
  layout->addWidget(Button3, 10, 0, 1, 2);
  layout->addWidget(Button1, 11, 0);
  layout->addWidget(Button2, 11, 1);
  resize(420, 520);

  // The activated signal comes only from the operator's choice. Filling the box in FormActivate
  // therefore neither sets ResultReady nor disables the start button.
  connect(ComboBox1, &QComboBox::activated, this, &TFormSvod::ComboBox1Change);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFormSvod::SpeedButton1Click);
  connect(CheckListBox1, &QListWidget::itemClicked, this, &TFormSvod::CheckListBox1Click);
  CheckListBox1->OnClickCheck = [this] { CheckListBox1ClickCheck(); };
  connect(Button1, &QPushButton::clicked, this, &TFormSvod::Button1Click);
  connect(Button3, &QPushButton::clicked, this, &TFormSvod::Button3Click);
  connect(Button2, &QPushButton::clicked, this, &TFormSvod::Button2Click);
}

void TFormSvod::FormCreate() { Button3->setEnabled(false); }

void TFormSvod::FormActivate() {
  // Follows the units: 1 makes the run sum the left parts too and skip the rounding at its end, 0
  // has the sums rounded.
  SumLeftParts = InObjectUnits == 1 ? 1 : 0;
  Label6->setText(ToQ(InObjectUnits == 1 ? "в размерности лесхозов"_w : "в размерности субъектов РФ"_w));
  Label7->setText(ToQ(InObjectUnits == 1 ? "площадь в га; запас в тыс. м3"_w : "площадь в тыс.га; запас в млн м3"_w));
  std::vector<std::string> subjects;
  AddSubjectLines(subjects);
  ComboBox1->clear();
  for (const std::string& line : subjects) ComboBox1->addItem(ToQ(line));
  // An index outside the list, or an empty list, selects nothing instead of a wrong object.
  ComboBox1->setCurrentIndex(ObjectIndex >= 0 && ObjectIndex < ComboBox1->count() ? ObjectIndex : -1);
  std::vector<std::string> forestries;
  AddForestryLines(forestries);
  CheckListBox1->SetItems(forestries);
  SpeedButton1->setEnabled(true);
  RezDir = Settings.RezDir;
}

// A new result object makes the earlier agreement void: the start button is locked until the
// forestries are agreed again or ticked by hand. From here on a run writes its sums to ResultPath.
void TFormSvod::ComboBox1Change() {
  const std::string path = WorkFilePath(RezDir, LineObjectCode(FromQ(ComboBox1->currentText())), WorkFileExt);
  ResultReady = 1;
  SpeedButton1->setText(ToQ("Согласовать"_w));
  SpeedButton1->setEnabled(true);
  Button1->setEnabled(false);
  ResultPath = path;
}

void TFormSvod::SpeedButton1Click() {
  const auto ticks = summary_rules::AgreedForestries(FromQ(ComboBox1->currentText()), CheckListBox1->Items());
  // No answer means that the chosen line is not a valid result object; ticks and buttons then stay
  // as they are.
  if (!ticks) return;
  SetTicks(*ticks);
  SpeedButton1->setEnabled(false);
  // One ticked forestry is enough to start. With none ticked the error is shown, and the agree
  // button stays off until the list is clicked, another result is chosen or the window is
  // activated again.
  if (std::find(ticks->begin(), ticks->end(), true) != ticks->end()) {
    SpeedButton1->setText(ToQ("Согласовано"_w));
    Button1->setEnabled(true);
  } else {
    dialogs::MessageDlg("Неправильная настройка. Измените конфигурацию"_w, dialogs::MsgType::Error,
                        dialogs::MsgButtons::Ok);
  }
}

// A click anywhere on a list line may have changed the ticks, so agreeing is offered again.
void TFormSvod::CheckListBox1Click() { SpeedButton1->setEnabled(true); }

// Ticking by hand is enough to start, without agreeing first.
void TFormSvod::CheckListBox1ClickCheck() { Button1->setEnabled(true); }

// The three calls must keep this order: the first saves and clears, the second adds the files, the
// third puts the tables back. The checkbox is read once, so the heading in the protocol and the
// choice of files agree. With ResultReady at 0 the run still sums and fills the protocol but
// writes no file.
void TFormSvod::Button1Click() {
  Form13->Memo1->Clear();
  const bool savedVersions = CheckBox4->isChecked();
  summary_rules::StartForestrySummary(InObjectUnits == 1, savedVersions, AddProtocolLine);
  Button3->setEnabled(true);
  RezDir = Settings.RezDir;
  summary_rules::AddForestryFiles(TickedLines(), savedVersions, RezDir, WorkFileExt, AddProtocolLine);
  summary_rules::FinishForestrySummary(ResultReady == 1 ? std::optional(ResultPath) : std::nullopt);
  if (ResultReady == 1) ResultWritten = 1;
}

void TFormSvod::Button3Click() {
  // Selects the portrait layout with the larger font, should the operator print the protocol from
  // that window.
  Form13->Portrait = 1;
  Form13->ShowModal();
}

void TFormSvod::Button2Click() { Close(); }

// Must run before the window is shown, because FormActivate reads the units and the index.
// Clearing ResultReady means that a result chosen in an earlier showing is not written again
// unless it is picked anew.
void TFormSvod::SetUpFromMainWindow(std::uint8_t inObjectUnits, const std::string& workFileExt,
                                    const std::string& rezText, std::int32_t objectIndex) {
  InObjectUnits = inObjectUnits;
  WorkFileExt = workFileExt;
  Edit2->setText(ToQ(rezText));
  ResultReady = 0;
  ResultWritten = 0;
  ObjectIndex = objectIndex;
}

std::vector<std::string> TFormSvod::TickedLines() const {
  std::vector<std::string> lines;
  for (int i = 0; i < CheckListBox1->Count(); ++i)
    if (CheckListBox1->Checked(i)) lines.push_back(CheckListBox1->Item(i));
  return lines;
}

// Needs at least one tick for each list line, as the index is not checked. AgreedForestries meets
// this by returning one entry for each line it is given.
void TFormSvod::SetTicks(const std::vector<bool>& ticks) {
  for (int i = 0; i < CheckListBox1->Count(); ++i) CheckListBox1->SetChecked(i, ticks[i]);
}
