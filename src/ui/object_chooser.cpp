/*
 * Lets the operator take one object line: a click on a line enables "Ок", and "Ок" splits the line
 * into code and name for the form's own fields and for Settings alike.
 */
#include "ui/object_chooser.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/settings.h"
#include "platform/text.h"
#include "toolkit/qtext.h"

TForm14* Form14 = nullptr;

TForm14::TForm14(QWidget* parent)
    : TForm(parent),
      ListBox1(new QListWidget(this)),
      Button1(new QPushButton(ToQ("Ок"_w), this)),
      Button2(new QPushButton(ToQ("Отмена"_w), this)) {
  SetCaption("Список"_w);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ListBox1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  layout->addLayout(buttons);
  connect(ListBox1, &QListWidget::itemClicked, this, &TForm14::ListBox1Click);
  connect(Button1, &QPushButton::clicked, this, &TForm14::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm14::Button2Click);
}

// "Ок" goes off even if a row of an earlier opening is still current, so a line has to be clicked
// again.
void TForm14::FormActivate() {
  Button1->setEnabled(false);
  Chosen = 0;
}

void TForm14::ListBox1Click() {
  if (ListBox1->currentRow() >= 0) Button1->setEnabled(true);
}

void TForm14::Button1Click() {
  // Without a current item nothing is stored and Chosen stays 0, but the window closes all the
  // same.
  if (const QListWidgetItem* item = ListBox1->currentItem()) {
    const std::string line = FromQ(item->text());
    ObjectCode = LineObjectCode(line);
    ObjectName = LineObjectName(line);
    Settings.ObjectCode = ObjectCode;
    Settings.ObjectName = ObjectName;
    Chosen = 1;
  }
  Close();
}

void TForm14::Button2Click() { Close(); }
