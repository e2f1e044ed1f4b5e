#include "services/file_viewer.h"

#include <QVBoxLayout>

#include "platform/text.h"
#include "toolkit/qtext.h"

TForm25* Form25 = nullptr;

TForm25::TForm25(QWidget* parent) : TForm(parent) {
  SetCaption("Form25");
  resize(501, 597);

  MainMenu1 = new QMenuBar(this);
  N2 = MainMenu1->addAction(ToQ("Выход"_w));

  Memo1 = new QPlainTextEdit(this);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setPlainText("Memo1");

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setMenuBar(MainMenu1);
  layout->addWidget(Memo1);

  connect(N2, &QAction::triggered, this, &TForm25::N2Click);
}

void TForm25::N2Click() { Close(); }
