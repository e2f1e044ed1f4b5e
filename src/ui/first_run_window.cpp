/*
 * Makes the working folders when the window is created and lets the operator settle two yearly
 * database folders when it is shown. FormCreate sets the suffix and the program folder that
 * FindBaseDir needs; PrevYearYY, YearYY and UseCurrentDrive must be set before the window is
 * shown. FormActivate then looks for both folders, and text arriving in the boxes enables Button1.
 * The two buttons leave the answer in Accepted and, on acceptance, the paths in Settings.
 */
#include "ui/first_run_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cerrno>

#include "model/settings.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/text.h"
#include "toolkit/colors.h"
#include "toolkit/controls.h"
#include "toolkit/path_edits.h"
#include "toolkit/qtext.h"
#include "ui/year_window_rules.h"

TTestForm* TestForm = nullptr;

namespace {

// Creates each working folder that is missing, in this order; a folder that cannot be
// created raises the run-time error and the later ones are not tried.
void CreateWorkFolders(const std::string& programDir) {
  for (const char* name : {"REZ", "TXT", "ARH"}) {
    const std::string folder = files::JoinPath(programDir, name);
    // CreateDir is not called for a folder that exists. errno is read directly after CreateDir
    // fails, before another call can overwrite it.
    if (!files::DirectoryExists(folder) && !files::CreateDir(folder)) files::RaiseFromErrno(errno);
  }
}

// The operator can fill the box only through its browse button. It starts yellow and takes the
// window colour once ShowFoundBaseDir finds a folder for it.
TDirectoryEdit* MakeFolderBox(QWidget* parent) {
  auto* box = new TDirectoryEdit(parent);
  box->SetTypingAllowed(false);
  box->SetColor(vcl::clYellow);
  box->setMinimumWidth(300);
  return box;
}

}  // namespace

TTestForm::TTestForm(QWidget* parent)
    : TForm(parent),
      Edit1(new QLineEdit(this)),
      Label1(new QLabel(this)),
      Label2(new QLabel(this)),
      RadioGroup1(new TRadioGroup("Провести установку с использованием"_w,
                                  {"настроек по умолчанию"_w, "настройка в ручном режиме"_w}, 1, this)),
      StaticText1(new QLabel(ToQ("Базы ТОМРИ"_w), this)),
      Label3(new QLabel(ToQ("БД 1"_w), this)),
      DirectoryEdit1(MakeFolderBox(this)),
      Label4(new QLabel(ToQ("БД 2"_w), this)),
      DirectoryEdit2(MakeFolderBox(this)),
      Button1(new QPushButton(ToQ("Далее"_w), this)),
      Button2(new QPushButton(ToQ("Отмена"_w), this)) {
  SetCaption("Установка программы Brusk2009"_w);
  Edit1->setReadOnly(true);
  Edit1->setFrame(false);
  QPalette plain = Edit1->palette();
  // Without a frame and with the window's own colour behind it, the read-only field looks like a
  // heading, not an input.
  plain.setColor(QPalette::Base, plain.color(QPalette::Window));
  Edit1->setPalette(plain);
  QFont heading = Edit1->font();
  heading.setBold(true);
  heading.setPointSize(heading.pointSize() + 2);
  Edit1->setFont(heading);

  auto* layout = new QGridLayout(this);
  layout->addWidget(Edit1, 0, 0, 1, 2);
  layout->addWidget(Label1, 1, 0, 1, 2);
  layout->addWidget(Label2, 2, 0, 1, 2);
  layout->addWidget(RadioGroup1, 3, 0, 1, 2);
  layout->addWidget(StaticText1, 4, 0, 1, 2);
  layout->addWidget(Label3, 5, 0);
  layout->addWidget(DirectoryEdit1, 5, 1);
  layout->addWidget(Label4, 6, 0);
  layout->addWidget(DirectoryEdit2, 6, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  layout->addLayout(buttons, 7, 0, 1, 2);

  // These are plain callbacks, not signals; TPathEdit runs them guarded, as connect does for the
  // buttons below.
  DirectoryEdit1->OnChange = [this] { DirectoryEdit1Change(); };
  DirectoryEdit2->OnChange = [this] { DirectoryEdit2Change(); };
  connect(Button1, &QPushButton::clicked, this, &TTestForm::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TTestForm::Button2Click);
}

void TTestForm::FormCreate() {
  BaseSuffix = "_11";
  RadioGroup1->SetItemIndex(0);
  Edit1->setText(ToQ("Первый запуск программы"_w));
  Button1->setEnabled(false);
  // The program folder is whatever directory is current at this moment, so the current directory
  // must not change before the window is created.
  ProgramDir = files::GetCurrentDir();
  // If a folder cannot be created, this raises and the labels below are not cleared; the guard in
  // CreateForm catches it, and the window still exists.
  CreateWorkFolders(ProgramDir);
  Label1->clear();
  Label2->clear();
}

// Needs ProgramDir for the drive and BaseSuffix for the name, so FormCreate must have run first.
std::string TTestForm::FindBaseDir(const std::string& yy) const {
  const std::string folder = year_rules::BaseFolder(drives::DriveRoot(ProgramDir), yy, BaseSuffix);
  return files::DirectoryExists(folder) ? folder : std::string();
}

void TTestForm::ShowFoundBaseDir(TDirectoryEdit* box, const std::string& yy) {
  const std::string folder = FindBaseDir(yy);
  if (folder.empty()) {
    box->SetText("Директория не найдена"_w);
    return;
  }
  Button1->setEnabled(true);
  // The browse dialog prefers the initial folder to the text, so both are set and browsing starts
  // at the folder found.
  box->SetInitialDir(folder);
  box->SetText(folder);
  box->SetColor(vcl::clWindow);
}

void TTestForm::FormActivate() {
  // Closing the browse dialog does not run FormActivate again, so a folder chosen there is not
  // replaced by a new search.
  if (UseCurrentDrive != 1) return;
  ShowFoundBaseDir(DirectoryEdit1, PrevYearYY);
  ShowFoundBaseDir(DirectoryEdit2, YearYY);
}

// Text in one box is enough to enable the button; the other box is not consulted.
void TTestForm::DirectoryEdit1Change() {
  if (!DirectoryEdit1->Text().empty()) Button1->setEnabled(true);
}

void TTestForm::DirectoryEdit2Change() {
  if (!DirectoryEdit2->Text().empty()) Button1->setEnabled(true);
}

void TTestForm::Button1Click() {
  // The answer and both paths are stored before Close, so that code waiting in ShowModal finds
  // them ready when it resumes.
  Accepted = 1;
  Settings.BaseDir1 = DirectoryEdit1->Text();
  Settings.BaseDir2 = DirectoryEdit2->Text();
  Close();
}

void TTestForm::Button2Click() {
  // Clears an acceptance left from an earlier showing of the same window. Settings keeps the
  // folders it had.
  Accepted = 0;
  Close();
}
