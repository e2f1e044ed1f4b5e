/*
 * Feeds a change file to the import for the forestries ticked in the list. The load button follows
 * the file name: it is enabled only while the name points to an existing file. On loading, the
 * ticked lines become object codes in the shared ChangeLoadCodes, and ImportChangesText receives
 * the folder, file and extension as arguments. The opener has to supply the list lines, RezDir and
 * WorkFileExt beforehand.
 */
#include "services/change_load_window.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "model/import_changes.h"
#include "model/settings.h"
#include "model/table_store.h"
#include "platform/files.h"
#include "platform/text.h"
#include "services/protocol_window.h"
#include "toolkit/qtext.h"

TForm15* Form15 = nullptr;

TForm15::TForm15(QWidget* parent) : TForm(parent) {
  SetCaption("Загрузка изменений"_w);
  Label1 = new QLabel(ToQ("Список лесничеств,\nпо которым вводятся изменения"_w));
  CheckListBox1 = new TCheckListBox;
  Label2 = new QLabel(ToQ("Загружаемый\nтекстовый файл"_w));
  FilenameEdit1 = new TFilenameEdit;
  FilenameEdit1->SetFilter("Файлы изменений (*.ZGT)|*.ZGT"_w);
  FilenameEdit1->SetText(" ");
  Button3 = new QPushButton(ToQ("Просмотреть протокол"_w));
  Button1 = new QPushButton(ToQ("Загрузить"_w));
  Button2 = new QPushButton(ToQ("Отмена"_w));

  auto* layout = new QGridLayout(this);
  layout->addWidget(Label1, 0, 0);
  layout->addWidget(CheckListBox1, 1, 0, 4, 1);
  layout->addWidget(Label2, 0, 1);
  layout->addWidget(FilenameEdit1, 1, 1);
  layout->addWidget(Button3, 2, 1);
  layout->addWidget(Button1, 3, 1);
  layout->addWidget(Button2, 4, 1);
  resize(560, 360);

  FilenameEdit1->OnChange = [this] { FilenameEdit1Change(); };
  connect(Button1, &QPushButton::clicked, this, &TForm15::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm15::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TForm15::Button3Click);
}

void TForm15::FormCreate() { Button1->setEnabled(false); }

// ProgramDir is set from outside after construction, so it is read at each activation and not in
// the constructor.
void TForm15::FormActivate() { FilenameEdit1->SetInitialDir(ProgramDir); }

void TForm15::FilenameEdit1Change() { Button1->setEnabled(files::FileExists(FilenameEdit1->Text())); }

void TForm15::CheckAllForestries() {
  for (int i = 0; i < CheckListBox1->Count(); ++i) CheckListBox1->SetChecked(i, true);
}

void TForm15::Button1Click() {
  // Emptied first, so codes from an earlier load do not take part again. With no line ticked the
  // list stays empty and the import is still called.
  ChangeLoadCodes.clear();
  for (int i = 0; i < CheckListBox1->Count(); ++i)
    if (CheckListBox1->Checked(i)) ChangeLoadCodes.push_back(LineObjectCode(CheckListBox1->Item(i)));
  const std::string fileName = FilenameEdit1->Text();
  // Tested again because the file may have gone since its name was entered.
  if (files::FileExists(fileName)) ImportChangesText(RezDir, fileName, WorkFileExt);
  // Prevents a second click from loading the same file again; the next change of the file name
  // decides the state anew.
  Button1->setEnabled(false);
}

void TForm15::Button3Click() {
  // CheckProtocol is shared with the check window, which clears it before checking all tables.
  Form13->Memo1->SetLines(CheckProtocol);
  Form13->ShowWithCaption("Протокол ввода изменений"_w);
}

void TForm15::Button2Click() { Close(); }
