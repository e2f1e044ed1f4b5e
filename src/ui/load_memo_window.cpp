/*
 * Builds a form with a two-item menu bar above a memo.
 */
#include "ui/load_memo_window.h"

#include <QMenuBar>
#include <QVBoxLayout>

#include "platform/text.h"
#include "toolkit/controls.h"

TForm16* Form16 = nullptr;

TForm16::TForm16(QWidget* parent)
    : TForm(parent),
      MainMenu1(new QMenuBar(this)),
      N1(AddMenuItem(MainMenu1, "Грузить"_w)),
      N2(AddMenuItem(MainMenu1, "Выход"_w)),
      Memo1(new TMemo(this)) {
  SetCaption("Form16");
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(MainMenu1);
  layout->addWidget(Memo1);
}
