/*
 * Runs the two readings of the organisation table for the settings dialog Form4 and shows how far
 * they are. Each method hands Reader and CatalogueFile to org_table together with callbacks that
 * drive the progress bar, then passes the returned note to ReportMissingRecords. CatalogueFile
 * must be set before either call.
 */
#include "database/forms/org_table_window.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <vector>

#include "platform/text.h"
#include "toolkit/dialogs.h"
#include "toolkit/qtext.h"
#include "ui/settings_dialog.h"

TForm8* Form8 = nullptr;

TForm8::TForm8(QWidget* parent)
    : TForm(parent), ProgressBar1(new QProgressBar(this)), Label1(new QLabel(this)) {
  SetCaption("Выбираются данные из БД ТОМРИ"_w);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(ProgressBar1);
}

namespace {

// A table that holds fewer records than its header counts was read for those it holds:
// the operator is told.
void ReportMissingRecords(const std::string& note) {
  if (!note.empty()) dialogs::MessageDlg(note, dialogs::MsgType::Warning, dialogs::MsgButtons::Ok);
}

}  // namespace

// The callbacks capture this, so they must not outlive the window.
org_table::Progress TForm8::BarProgress() {
  ProgressBar1->setMinimum(0);
  return {[this](std::int32_t count) { ProgressBar1->setMaximum(count); },
          [this] { ProgressBar1->setValue(ProgressBar1->value() + 1); }};
}

void TForm8::FillSubjectList() {
  std::vector<std::string> lines;
  const std::string note = org_table::FillSubjectList(Reader, CatalogueFile, lines, BarProgress());
  // The combo box is cleared after the reading has returned, so a reading that raises leaves the
  // old list in place.
  Form4->ComboBox2->clear();
  for (const std::string& line : lines) Form4->ComboBox2->addItem(ToQ(line));
  ReportMissingRecords(note);
}

void TForm8::LoadForestryList(std::vector<LSHrec>& forestries) {
  const org_table::Progress progress = BarProgress();
  Label1->setText(ToQ(org_table::LoadingCaption(CatalogueFile)));
  ReportMissingRecords(
      org_table::LoadForestryList(Reader, CatalogueFile, Form4->SubjectCode, forestries, progress));
}
