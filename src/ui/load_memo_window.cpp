#include "ui/load_memo_window.h"

#include <QMenuBar>
#include <QVBoxLayout>

#include "platform/text.h"
#include "toolkit/controls.h"

TForm16* Form16 = nullptr;

TForm16::TForm16(QWidget* parent)
    : TForm(parent),
      MainMenu1(new QMenuBar(this)),
      N1(new TMenuItem("Грузить"_w, MainMenu1)),
      N2(new TMenuItem("Выход"_w, MainMenu1)),
      Memo1(new TMemo(this)) {
  SetCaption("Form16");
  MainMenu1->addAction(N1);
  MainMenu1->addAction(N2);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(MainMenu1);
  layout->addWidget(Memo1);
}
