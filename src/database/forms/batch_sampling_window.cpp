/*
 * Lets the user tick forestries and runs the batch sampling over them. The constructor builds the
 * controls and connects the clicks, and FormCreate sets the starting state. Button1Click hands the
 * list and the options to SampleForestryBatch, which moves the gauge through a callback, and shows
 * its messages only once the batch has returned.
 */
#include "database/forms/batch_sampling_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "database/batch_sampling.h"
#include "database/forms/batch_sampling_window_rules.h"
#include "database/sampling.h"
#include "platform/text.h"
#include "toolkit/dialogs.h"
#include "toolkit/qtext.h"

TForm10* Form10 = nullptr;

TForm10::TForm10(QWidget* parent) : TForm(parent) {
  SetCaption("Пакетная выборка из БД ТОМРИ"_w);
  Label1 = new QLabel(ToQ("Список лесничеств"_w));
  Label1->setStyleSheet("font-size: 13px;");
  CheckListBox1 = new TCheckListBox;
  Button3 = new QPushButton(ToQ("Выделить всё"_w));
  Button3->setToolTip(ToQ("Будут выделены существующие файлы"_w));
  Button4 = new QPushButton(ToQ("Снять выделение"_w));
  Gauge1 = new TGauge;
  Gauge1->setFixedSize(64, 64);
  // Stays hidden until Button1Click shows it for the length of a batch.
  Gauge1->hide();
  Button1 = new QPushButton(ToQ("Запустить выборку"_w));
  Button2 = new QPushButton(ToQ("Выход"_w));
  CheckBox1 = new QCheckBox(ToQ("данные изменений взять из таблиц старого (прошлогоднего) формата"_w));
  Label2 = new QLabel(ToQ("Искать таблицы \nстарого формата в"_w));
  DirectoryEdit1 = new TDirectoryEdit;
  DirectoryEdit1->SetTypingAllowed(false);
  DirectoryEdit1->SetText("C:\\dkolv2012\\REZ");
  DirectoryEdit1->SetInitialDir("C:\\BruskR2\\REZ");
  Label3 = new QLabel(ToQ("Опасное действие!!! \nПрочитайте справку!"_w));
  Label3->setStyleSheet("color: white; background-color: red; font-weight: bold; font-size: 12px;");
  Label4 = new QLabel(ToQ("Данные   ( в правой части таблиц) \nбудут заменены или стерты!"_w));
  Label4->setStyleSheet("color: red;");

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(Button3);
  buttons->addWidget(Button4);
  buttons->addWidget(Gauge1, 0, Qt::AlignHCenter);
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* listAndButtons = new QHBoxLayout;
  // The stretch factor gives extra width to the list, while the buttons keep their column narrow.
  listAndButtons->addWidget(CheckListBox1, 1);
  listAndButtons->addLayout(buttons);
  auto* oldFormat = new QGridLayout;
  oldFormat->addWidget(Label2, 0, 0);
  oldFormat->addWidget(DirectoryEdit1, 0, 1);
  oldFormat->addWidget(Label3, 1, 0);
  oldFormat->addWidget(Label4, 1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addLayout(listAndButtons, 1);
  layout->addWidget(CheckBox1);
  layout->addLayout(oldFormat);
  resize(520, 480);

  // The clicked signal is not emitted by setChecked, so code that sets the box must call
  // CheckBox1Click itself, as FormCreate does.
  connect(CheckBox1, &QCheckBox::clicked, this, &TForm10::CheckBox1Click);
  connect(Button1, &QPushButton::clicked, this, &TForm10::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm10::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TForm10::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TForm10::Button4Click);
}

void TForm10::FormCreate() {
  CheckBox1->setChecked(false);
  CheckBox1Click();
}

// Ticks lines whether or not they have a work file, unlike Button3Click; a line already ticked is
// not set again.
void TForm10::CheckAllForestries() {
  for (int i = 0; i < CheckListBox1->Count(); ++i)
    if (!CheckListBox1->Checked(i)) CheckListBox1->SetChecked(i, true);
}

void TForm10::CheckBox1Click() {
  const bool oldFormat = CheckBox1->isChecked();
  // The folder and the warnings concern only the old layout, so they show only while the box is
  // ticked. The casts give the list one element type, which the loop needs to deduce it.
  for (QWidget* control : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(DirectoryEdit1),
                           static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label4)})
    control->setVisible(oldFormat);
}

void TForm10::Button1Click() {
  std::vector<BatchLine> lines;
  // Unticked lines go in as well, because the callback runs after every line and the gauge range
  // is taken from the whole list.
  for (int i = 0; i < CheckListBox1->Count(); ++i)
    lines.push_back({CheckListBox1->Item(i), CheckListBox1->Checked(i)});
  // The folder is passed even with the box clear; OldFormatChanges decides whether the changes
  // come from it.
  const BatchSamplingOptions options{CheckBox1->isChecked(), DirectoryEdit1->Text()};
  // Worked out before the batch, since the batch writes work files anew; the result is kept for
  // the message at the end.
  const std::vector<std::string> shortFiles = ShortWorkFilesOf(lines, options);
  // Emptied so that the closing message does not repeat problems from an earlier run.
  SampleProblems.clear();
  Gauge1->SetRange(0, std::max(0, CheckListBox1->Count() - 1));  // an empty list keeps a valid range
  Gauge1->SetProgress(0);
  Gauge1->show();
  SampleForestryBatch(lines, options, [this] {
    Gauge1->AddProgress(1);
    // repaint draws at once, whereas update would only queue a paint event for the event loop,
    // which waits until this handler returns.
    Gauge1->repaint();
  });
  Gauge1->hide();
  if (!shortFiles.empty())
    dialogs::MessageDlg(ShortWorkFilesMessage(shortFiles), dialogs::MsgType::Information,
                        dialogs::MsgButtons::Ok);
  if (!SampleProblems.empty())
    dialogs::MessageDlg(SampleProblemsMessage(SampleProblems), dialogs::MsgType::Information,
                        dialogs::MsgButtons::Ok);
}

void TForm10::Button2Click() { Close(); }

void TForm10::Button3Click() {
  // Sets each line either way, so a line ticked by hand loses its tick when its work file does not
  // exist.
  for (int i = 0; i < CheckListBox1->Count(); ++i)
    CheckListBox1->SetChecked(i, BatchWorkFileExists(CheckListBox1->Item(i)));
}

void TForm10::Button4Click() {
  for (int i = 0; i < CheckListBox1->Count(); ++i) CheckListBox1->SetChecked(i, false);
}
