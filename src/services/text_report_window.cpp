/*
 * Builds the text report of one object, writes it to disk and shows it in the protocol window,
 * which loads it from the written file. The opener has to fill ProgramDir, the object fields, the
 * year captions and Level before printing. Form13 must exist by then, since both building and
 * showing use it.
 */
#include "services/text_report_window.h"

#include <QGridLayout>

#include "model/work_files.h"
#include "platform/files.h"
#include "platform/text.h"
#include "services/protocol_window.h"
#include "services/text_report.h"
#include "toolkit/dialogs.h"
#include "toolkit/qtext.h"

TForm5* Form5 = nullptr;
std::string ReportPath;

TForm5::TForm5(QWidget* parent) : TForm(parent) {
  SetCaption("Печать в текстовом формате"_w);
  RadioGroup1 = new TRadioGroup("Выбор объектов"_w,
                                {"выбранная таблица"_w, "выбранный объект"_w, "все доступные объекты"_w});
  Label1 = new QLabel(ToQ("Доступные объекты"_w));
  CheckListBox1 = new TCheckListBox;
  Button3 = new QPushButton(ToQ("Настройки принтера"_w));
  Button3->setEnabled(false);
  Button1 = new QPushButton(ToQ("Печатать"_w));
  Button2 = new QPushButton(ToQ("Отмена"_w));

  auto* layout = new QGridLayout(this);
  layout->addWidget(RadioGroup1, 0, 0, 1, 2);
  layout->addWidget(Label1, 1, 0, 1, 2);
  layout->addWidget(CheckListBox1, 2, 0, 1, 2);
  layout->addWidget(Button3, 3, 0, 1, 2);
  layout->addWidget(Button1, 4, 0);
  layout->addWidget(Button2, 4, 1);
  resize(380, 360);

  connect(Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm5::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TForm5::Button3Click);
}

void TForm5::FormCreate() {
  ReportLines.clear();
  // Index 1 is the selected object, the one case BuildTextReport handles; disabling the group
  // keeps it chosen.
  RadioGroup1->SetItemIndex(1);
  RadioGroup1->setEnabled(false);
}

bool TForm5::BuildTextReport() {
  const std::string templatePath = files::JoinPath(ProgramDir, ReportTemplateName);
  if (!files::FileExists(templatePath)) return false;
  // The code becomes the report's file name, so a code that cannot name a file is stopped before
  // anything changes.
  CheckFileCode(ObjectCode);
  ReportLines = BuildReportLines(files::ReadFileBytes(templatePath),
                                 {ObjectCode, ObjectName, YearCaption1, YearCaption2, Level});
  Form13->ExpectedLines = static_cast<std::int32_t>(ReportLines.size());
  ReportPath = files::JoinPath(files::JoinPath(ProgramDir, "TXT"), ObjectCode + ".txt");
  // WriteReportFile takes its target from ReportPath, so the path has to be set first.
  WriteReportFile();
  return true;
}

void TForm5::WriteReportFile() {
  TextWriter out;
  for (const std::string& line : ReportLines) out.WriteLine(line);
  out.SaveTo(ReportPath);
}

void TForm5::Button1Click() {
  Form13->Memo1->Clear();
  // The years summary shows the same window with 1 here, so the value is set again for each
  // report.
  Form13->Portrait = 0;
  if (!BuildTextReport()) {
    dialogs::MessageDlg("Не найден шаблон отчета "_w + files::JoinPath(ProgramDir, ReportTemplateName),
                        dialogs::MsgType::Information, dialogs::MsgButtons::Ok);
    return;
  }
  Form13->Memo1->LoadFromFile(ReportPath);
  // A differing count means the memo does not hold the report as written: with 1200 lines written
  // and 1000 loaded, the error appears instead of a cut report.
  if (Form13->Memo1->Count() == Form13->ExpectedLines)
    Form13->ShowModal();
  else
    dialogs::MessageDlg("memo full", dialogs::MsgType::Error, dialogs::MsgButtons::Ok);
}

void TForm5::Button2Click() { Close(); }

void TForm5::Button3Click() { dialogs::PrinterSetupDialog(); }
