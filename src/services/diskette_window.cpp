/*
 * Writes the work files to a chosen drive, through an external archiver if one is found, otherwise
 * by plain copying. The drive box and the two level boxes control whether the write button is
 * enabled. Button1Click settles the drive, archiver and parameters first, then does the slow part
 * inside busy::RunWorking while the animation runs. ProgramDir and WorkFileExt must be filled by
 * the opener before writing. The result line stays visible until the window is closed with its
 * exit button.
 */
#include "services/diskette_window.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "model/settings.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/text.h"
#include "services/diskette_window_copy.h"
#include "toolkit/busy.h"
#include "toolkit/dialogs.h"
#include "toolkit/qtext.h"

TForm12* Form12 = nullptr;

namespace {

// A read-only line without a frame, used as a label for status text.
QLineEdit* BorderlessEdit() {
  auto* edit = new QLineEdit(" ");
  edit->setReadOnly(true);
  edit->setFrame(false);
  return edit;
}

}  // namespace

TForm12::TForm12(QWidget* parent) : TForm(parent) {
  SetCaption("Запись  на дискету"_w);
  DriveComboBox1 = new TDriveComboBox;
  Edit1 = BorderlessEdit();
  Edit1->setStyleSheet("background-color: palette(button);");
  Panel1 = new QFrame;
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Raised);
  StaticText1 = new QLabel(ToQ("Двоичные файлы таблиц записки"_w));
  CheckBox2 = new QCheckBox(ToQ("по области(краю, респ.)"_w));
  CheckBox3 = new QCheckBox(ToQ("по лесничествам"_w));
  auto* panelLayout = new QVBoxLayout(Panel1);
  panelLayout->addWidget(StaticText1);
  panelLayout->addWidget(CheckBox2);
  panelLayout->addWidget(CheckBox3);
  Button1 = new QPushButton(ToQ("Запись"_w));
  Button2 = new QPushButton(ToQ("Выход"_w));
  Animate1 = new TAnimate;
  Animate1->hide();
  Edit2 = BorderlessEdit();
  Edit2->hide();

  auto* layout = new QGridLayout(this);
  layout->addWidget(DriveComboBox1, 0, 0);
  layout->addWidget(Edit1, 0, 1);
  layout->addWidget(Panel1, 1, 0, 1, 2);
  layout->addWidget(Animate1, 2, 0, 1, 2);
  layout->addWidget(Edit2, 3, 0, 1, 2);
  layout->addWidget(Button1, 4, 0);
  layout->addWidget(Button2, 4, 1);
  layout->setColumnStretch(0, 1);
  layout->setColumnStretch(1, 1);
  resize(360, 230);

  DriveComboBox1->OnChange = [this] { DriveComboBox1Change(); };
  connect(CheckBox2, &QCheckBox::clicked, this, &TForm12::CheckBox2Click);
  connect(CheckBox3, &QCheckBox::clicked, this, &TForm12::CheckBox3Click);
  connect(Button1, &QPushButton::clicked, this, &TForm12::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm12::Button2Click);
}

void TForm12::FormCreate() {
  LevelSelection.clear();
  CheckBox2->setChecked(true);
  // setChecked does not emit clicked, so the handler is called by hand. After this call
  // LevelSelection holds 2, and after the one for CheckBox3 it holds 2 and 3.
  CheckBox2Click();
  CheckBox3->setChecked(true);
  CheckBox3Click();
}

void TForm12::FormActivate() {
  Button1->setEnabled(true);
  // Index -1 means no selection, for a list without drives; TargetDrive then falls back to A.
  DriveComboBox1->setCurrentIndex(DriveComboBox1->count() > 0 ? 0 : -1);
  // Comes after the selection, so a drive type text set by a change of the index is wiped.
  Edit1->setText(" ");
  UpdateWriteButton();
}

void TForm12::DriveComboBox1Change() {
  // Enabled first, so that going from a drive that cannot be written to one that can gives the
  // button back.
  Button1->setEnabled(true);
  const drives::DriveKind kind = drives::DriveType(TargetDrive());
  Edit1->setText(ToQ(diskette::DriveTypeText(kind)));
  if (!diskette::CanWriteTo(kind)) Button1->setEnabled(false);
}

void TForm12::CheckBox2Click() { UpdateWriteButton(); }

void TForm12::CheckBox3Click() { UpdateWriteButton(); }

// Brings both members in line with the boxes, whichever was clicked. Inserting a present member or
// erasing an absent one changes nothing, so repeated calls do no harm. With neither box ticked the
// set is empty and the button is disabled.
void TForm12::UpdateWriteButton() {
  const auto keep = [this](int member, bool ticked) {
    if (ticked)
      LevelSelection.insert(member);
    else
      LevelSelection.erase(member);
  };
  keep(2, CheckBox2->isChecked());
  keep(3, CheckBox3->isChecked());
  Button1->setEnabled(!LevelSelection.empty());
}

void TForm12::Button1Click() {
  // Read once, so the folder, the archive and the result text all refer to the same drive.
  const char drive = TargetDrive();
  const std::string archiver = process::FindProgram(ProgramDir, "arj");
  if (archiver.empty())
    dialogs::MessageDlg("Не найден архиватор arj.Запись будет произведена без упаковки"_w,
                        dialogs::MsgType::Information, dialogs::MsgButtons::Ok);
  const std::string parameters =
      archiver.empty() ? std::string()
                       : diskette::ArchiverParameters(drive, Settings.ObjectCode, Settings.RezDir, WorkFileExt);
  Animate1->show();
  Animate1->SetActive(true);
  // The job captures the local variables by reference, so RunWorking must not return before the
  // job has ended.
  busy::RunWorking(Animate1, [&] {
    // Done ahead of both branches, since the archive and the plain copies go to the same drive
    // folder.
    diskette::EnsureTargetFolder(drive);
    if (archiver.empty())
      diskette::CopyWorkFiles(Settings.RezDir, diskette::TargetFolder(drive), WorkFileExt);
    else
      process::StartProgram(archiver, parameters);
  });
  Animate1->SetActive(false);
  Animate1->hide();
  Edit2->setText(ToQ("Результат в "_w + diskette::TargetFolder(drive) + PathDelim));
  Edit2->show();
  Button1->setEnabled(false);
}

void TForm12::Button2Click() {
  Animate1->hide();
  // The result is wiped here because FormActivate does not touch Edit2, and a reopened window
  // would still show the old folder.
  Edit2->setText(" ");
  Edit2->hide();
  Close();
}

char TForm12::TargetDrive() const {
  const char letter = DriveComboBox1->Drive();
  // The drive box reports 0 when it has no letter to give.
  return letter != 0 ? letter : 'A';
}
