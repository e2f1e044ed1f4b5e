#include "services/protocol_window.h"

#include <QHideEvent>
#include <QVBoxLayout>

#include "platform/text.h"
#include "services/protocol_print.h"
#include "services/protocol_printer.h"
#include "toolkit/memo_lines.h"
#include "toolkit/qtext.h"

TForm13* Form13 = nullptr;

TForm13::TForm13(QWidget* parent) : TForm(parent) {
  SetCaption("Протокол ошибок"_w);
  setWindowFlag(Qt::WindowStaysOnTopHint);
  resize(544, 375);

  MainMenu1 = new QMenuBar(this);
  N1 = MainMenu1->addAction(ToQ("Печать"_w));
  N3 = MainMenu1->addAction(ToQ("Очистить список"_w));
  N2 = MainMenu1->addAction(ToQ("Выход"_w));

  Memo1 = new QPlainTextEdit(this);
  QFont font("Courier New");
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(11);
  Memo1->setFont(font);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setPlainText("Memo1");

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setMenuBar(MainMenu1);
  layout->addWidget(Memo1);

  connect(N1, &QAction::triggered, this, &TForm13::N1Click);
  connect(N3, &QAction::triggered, this, &TForm13::N3Click);
  connect(N2, &QAction::triggered, this, &TForm13::N2Click);
}

void TForm13::ShowWithCaption(std::string_view caption) {
  if (!formerCaption_) formerCaption_ = Caption();
  SetCaption(caption);
  Show();
}

void TForm13::N1Click() {
  std::unique_ptr<ProtocolPrinter> holder;
  PrintProtocol(MemoLines(Memo1), Portrait == 1, ProtocolPrinterInUse(holder));
}

void TForm13::N3Click() { Memo1->clear(); }

void TForm13::N2Click() { Close(); }

void TForm13::hideEvent(QHideEvent* e) {
  TForm::hideEvent(e);
  if (!e->spontaneous() && formerCaption_) {
    SetCaption(*formerCaption_);
    formerCaption_.reset();
  }
}
