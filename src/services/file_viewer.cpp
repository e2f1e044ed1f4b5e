/*
 * Shows text in a word-wrapped memo under a menu whose one item closes the window.
 */
#include "services/file_viewer.h"

#include <QVBoxLayout>

#include "platform/text.h"

TForm25* Form25 = nullptr;

TForm25::TForm25(QWidget* parent) : TForm(parent) {
  SetCaption("Form25");
  resize(501, 597);

  MainMenu1 = new QMenuBar(this);
  N2 = AddMenuItem(MainMenu1, "Выход"_w);

  Memo1 = new TMemo(this);
  Memo1->SetWordWrap(true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Stands there until the code that opens the window sets other lines.
  Memo1->SetLines({"Memo1"});

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Makes the layout reserve the menu's height above the memo.
  layout->setMenuBar(MainMenu1);
  layout->addWidget(Memo1);

  N2->OnClick = [this] { N2Click(); };
}

void TForm25::N2Click() { Close(); }
