/*
 * Asks for a folder and writes the tables of ObjectCode there through WriteDosTableSet. The
 * constructor builds the controls and ties the buttons to their handlers; ObjectCode has to be set
 * before the first button is clicked.
 */
#include "services/dos_export_window.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "model/work_files.h"
#include "platform/files.h"
#include "platform/text.h"
#include "toolkit/dialogs.h"
#include "toolkit/qtext.h"

TForm23* Form23 = nullptr;

TForm23::TForm23(QWidget* parent) : TForm(parent) {
  SetCaption("Экспорт данных в ДОС-формат"_w);
  Label1 = new QLabel(ToQ("Куда поместить"_w));
  DirectoryEdit1 = new TDirectoryEdit;
  DirectoryEdit1->SetText("C:\\BruskR1\\REZ");
  RadioGroup1 = new TRadioGroup("Уровень"_w, {"область (республика, край)"_w, "лесхоз"_w});
  Button1 = new QPushButton(ToQ("Выполнить"_w));
  Button2 = new QPushButton(ToQ("Выход"_w));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(DirectoryEdit1);
  layout->addWidget(RadioGroup1);
  layout->addLayout(buttons);
  resize(360, 220);

  connect(Button1, &QPushButton::clicked, this, &TForm23::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm23::Button2Click);
}

void TForm23::Button1Click() {
  // Read at each click, so a folder edited between two exports takes effect.
  TargetDir = DirectoryEdit1->Text();
  // The folder must already exist: it is not created here, and without it no table is written.
  if (files::DirectoryExists(TargetDir))
    WriteDosTableSet(TargetDir, ObjectCode);
  else
    dialogs::ShowMessage("Директория "_w + TargetDir);
}

void TForm23::Button2Click() { Close(); }
