/*
 * Runs the year dialog around one lookup: a change of year, drive, check box or suffix goes
 * through UpdateNsiDir, which derives YearYY from the year box, looks for the NSI folder under
 * DriveRoot and enables "Ок" only when it exists. DirectoryEdit1Change judges a folder put into
 * the box by the same two-digit year. FormCreate has to come first, as it fills ProgramDir and
 * DriveRoot, from which the paths are built. "Ок" then hands years and database folders to the
 * other windows, opens them in turn and ends the program.
 */
#include "ui/year_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/settings.h"
#include "platform/date_time.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/text.h"
#include "toolkit/colors.h"
#include "toolkit/controls.h"
#include "toolkit/dialogs.h"
#include "toolkit/path_edits.h"
#include "toolkit/qtext.h"
#include "ui/first_run_window.h"
#include "ui/main_window.h"
#include "ui/whats_new_window.h"
#include "ui/year_window_rules.h"

// The default; FormActivate replaces it with TestForm's suffix once that window exists.
std::string BaseSuffix = "_11";
TForm3* Form3 = nullptr;

namespace {

// Positions in RadioGroup2's item list, so they must follow the order of its "C:" and "D:".
constexpr int kDriveC = 0;
constexpr int kDriveD = 1;

std::string OldNsiMessage() {
  return "В связи с изменением имени спр. slv_Org настройка по НСИ Sylvar прежних лет не проходит! Если сильно "
         "надо -сделайте копию  Sylvar и переименуйте  slv_Org.dbf в slv_Org_11.dbf. ПРИ РАБОТЕ С БД Sylvar12_11 "
         "ВСЁ КАК ОБЫЧНО!!!"_w;
}

std::string ChosenDriveRoot(int itemIndex, const std::string& current) {
  if (itemIndex == kDriveC) return "C:/";
  if (itemIndex == kDriveD) return "D:/";
  return current;
}

}  // namespace

TForm3::TForm3(QWidget* parent)
    : TForm(parent),
      CheckBox1(new QCheckBox(ToQ("БД и НСИ на текущем диске "_w), this)),
      RadioGroup2(new TRadioGroup("Выбрать диск"_w, {"C:", "D:"}, 2, this)),
      Label1(new QLabel(ToQ("ГОД"_w), this)),
      SpinEdit1(new TSpinEdit(this)),
      Label2(new QLabel(ToQ("НСИ ТОМРИ"_w), this)),
      DirectoryEdit1(new TDirectoryEdit(this)),
      Edit1(new QLineEdit(this)),
      Button1(new QPushButton(ToQ("Ок"_w), this)),
      Button2(new QPushButton(ToQ("Отмена"_w), this)) {
  SetCaption("Год учета"_w);
  setWindowFlag(Qt::WindowStaysOnTopHint);
  SpinEdit1->SetRange(year_rules::kFirstYear, year_rules::kLastYear);
  SpinEdit1->SetValue(2013);
  DirectoryEdit1->SetTypingAllowed(false);
  DirectoryEdit1->setMinimumWidth(300);
  Edit1->setReadOnly(true);
  // The notice and the drive choice come and go; the window keeps its layout meanwhile.
  for (QWidget* w : std::initializer_list<QWidget*>{Edit1, RadioGroup2}) {
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
  }
  SetDefaultButton(Button1);

  auto* layout = new QGridLayout(this);
  layout->addWidget(CheckBox1, 0, 0, 1, 2);
  layout->addWidget(RadioGroup2, 1, 0, 1, 2);
  layout->addWidget(Label1, 2, 0);
  layout->addWidget(SpinEdit1, 2, 1);
  layout->addWidget(Label2, 3, 0);
  layout->addWidget(DirectoryEdit1, 3, 1);
  layout->addWidget(Edit1, 4, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  layout->addLayout(buttons, 5, 0, 1, 2);

  // Attached after the initial values above, so setting those runs no handler while DriveRoot is
  // still empty.
  SpinEdit1->OnChange = [this] { SpinEdit1Change(); };
  SpinEdit1->OnExit = [this] { SpinEdit1Exit(); };
  DirectoryEdit1->OnChange = [this] { DirectoryEdit1Change(); };
  RadioGroup2->OnClick = [this] { RadioGroup2Click(); };
  connect(CheckBox1, &QCheckBox::toggled, this, &TForm3::CheckBox1Click);
  connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
}

void TForm3::FormCreate() {
  RadioGroup2->show();
  RadioGroup2->SetItemIndex(kDriveC);
  ProgramDir = files::GetCurrentDir();
  DriveRoot = drives::DriveRoot(ProgramDir);
  const char letter = drives::DriveLetter(ProgramDir);
  // A drive past D, such as E:, has no item: the group is disabled and DriveRoot keeps the
  // program's own drive.
  if (letter > 'D') RadioGroup2->setEnabled(false);
  else if (letter == 'D') RadioGroup2->SetItemIndex(kDriveD);
  Edit1->hide();
  SpinEdit1->SetValue(year_rules::StartYear(datetime::Now()));
  UpdateNsiDir();
}

// The suffix is part of the folder name, so each activation looks the folder up again.
void TForm3::FormActivate() {
  BaseSuffix = TestForm != nullptr ? TestForm->BaseSuffix : "_11";
  UpdateNsiDir();
}

std::string TForm3::FindNsiDir(const std::string& yy) const {
  const std::string folder = year_rules::NsiFolder(DriveRoot, yy, BaseSuffix);
  return files::DirectoryExists(folder) ? folder : std::string();
}

void TForm3::UpdateNsiDir() {
  // Comes before the box is filled, because DirectoryEdit1Change compares the box's text with
  // YearYY.
  YearYY = year_rules::TwoDigitYear(SpinEdit1->Value());
  NsiDir = FindNsiDir(YearYY);
  if (!NsiDir.empty()) {
    DirectoryEdit1->SetColor(vcl::clWindow);
    DirectoryEdit1->SetInitialDir(NsiDir);
    Button1->setEnabled(true);
    DirectoryEdit1->SetText(NsiDir);
  } else {
    DirectoryEdit1->SetColor(vcl::clYellow);
    Button1->setEnabled(false);
    DirectoryEdit1->SetText("НСИ не найдена"_w);
  }
}

// For 2013 this sets "2013" and "2012" and returns "12"; YearYY is left to UpdateNsiDir.
std::string TForm3::SetYearStrings() {
  const int year = SpinEdit1->Value();
  YearText = std::to_string(year);
  PrevYearText = std::to_string(year - 1);
  return year_rules::TwoDigitYear(PrevYearText);
}

// A year being typed is noticed once it is complete, not at its first digits.
void TForm3::SpinEdit1Change() {
  // A changed text counts as a new year, so the notice may come again.
  oldNsiNoticed_ = false;
  if (year_rules::IsCompleteYear(SpinEdit1->Text())) NoticeOldNsiYear();
  UpdateNsiDir();
}

// Also covers a text that never reached four digits; oldNsiNoticed_ stops a second notice for the
// same text.
void TForm3::SpinEdit1Exit() { NoticeOldNsiYear(); }

void TForm3::NoticeOldNsiYear() {
  if (oldNsiNoticed_ || SpinEdit1->Value() > year_rules::kLastOldNsiYear) return;
  // Set before the dialog opens: if that takes the focus from the year box, SpinEdit1Exit gets
  // here again and must find the notice given.
  oldNsiNoticed_ = true;
  dialogs::MessageDlg(OldNsiMessage(), dialogs::MsgType::Information, dialogs::MsgButtons::Ok);
}

// With YearYY "13", an existing folder whose path holds "NSI13" passes; another year's folder or a
// missing one brings up the notice and blocks "Ок".
void TForm3::DirectoryEdit1Change() {
  if (year_rules::NsiFolderFits(DirectoryEdit1->Text(), YearYY)) {
    DirectoryEdit1->SetColor(vcl::clWindow);
    Button1->setEnabled(true);
    Edit1->hide();
  } else {
    Edit1->setText(ToQ("год не соответствует заданному"_w));
    Edit1->show();
    DirectoryEdit1->SetColor(vcl::clYellow);
    Button1->setEnabled(false);
  }
}

void TForm3::CheckBox1Click() {
  const bool current = CheckBox1->isChecked();
  DriveRoot = current ? drives::DriveRoot(ProgramDir) : ChosenDriveRoot(RadioGroup2->ItemIndex(), DriveRoot);
  RadioGroup2->setVisible(!current);
  if (TestForm != nullptr) TestForm->UseCurrentDrive = current ? 1 : 0;
  UpdateNsiDir();
}

void TForm3::RadioGroup2Click() {
  DriveRoot = ChosenDriveRoot(RadioGroup2->ItemIndex(), DriveRoot);
  UpdateNsiDir();
}

void TForm3::Button1Click() {
  // Only the previous year is derived here; YearYY still comes from the last UpdateNsiDir.
  PrevYearYY = SetYearStrings();
  TestForm->PrevYearYY = PrevYearYY;
  TestForm->YearYY = YearYY;
  hide();
  Form1->Year = SpinEdit1->Value();
  // With a settings file the folders go straight into Settings; without one they are offered in
  // the first-run window's boxes, and the main window opens only if that window leaves Accepted at
  // 1. For 2013 on C: with the suffix "_11" the folders are "C:/Sylvar12_11" and "C:/Sylvar13_11".
  if (files::FileExists(Form1->SettingsPath)) {
    Settings.BaseDir1 = year_rules::BaseFolder(DriveRoot, PrevYearYY, BaseSuffix);
    Settings.BaseDir2 = year_rules::BaseFolder(DriveRoot, YearYY, BaseSuffix);
    if (!Form28->CheckBox1->isChecked()) ShowWhatsNew();
    Form1->ShowModal();
  } else {
    TestForm->DirectoryEdit1->SetText(year_rules::BaseFolder(DriveRoot, PrevYearYY, BaseSuffix));
    TestForm->DirectoryEdit2->SetText(year_rules::BaseFolder(DriveRoot, YearYY, BaseSuffix));
    TestForm->ShowModal();
    if (TestForm->Accepted == 1) Form1->ShowModal();
  }
  // Both paths end here, also when the first-run window was not accepted.
  EndProgram();
}

// A what's-new text that cannot be read is reported in the error box; the start then goes
// on to the main window without it.
void TForm3::ShowWhatsNew() {
  const bool loaded = errors::Guarded([this] {
    Form28->RichEdit1->Clear();
    Form28->RichEdit1->LoadFromFile(files::JoinPath(ProgramDir, "readme.txt"));
  });
  if (loaded) Form28->ShowModal();
}

void TForm3::Button2Click() { Close(); }

// The window may be hidden already, where a close request would not end the dialog; done()
// ends it either way, which ends the program.
void TForm3::EndProgram() { done(QDialog::Rejected); }
