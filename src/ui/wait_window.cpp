/*
 * Builds the wait window and ties its display to the life of a WaitWindowShown object. Form9 has
 * to be created before the first such object. Their lives must not overlap, since the end of one
 * closes the window for the other too.
 */
#include "ui/wait_window.h"

#include <QLabel>
#include <QVBoxLayout>

#include "platform/text.h"
#include "toolkit/colors.h"
#include "toolkit/controls.h"
#include "toolkit/qtext.h"
#include "ui/window_position.h"

TForm9* Form9 = nullptr;

TForm9::TForm9(QWidget* parent) : TForm(parent) {
  SetCaption("Выборка из БД ТОМРИ"_w);
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setFixedSize(281, 95);
  Label1 = new QLabel(ToQ("Выполняется ... Ждите"_w), this);
  QFont font = Label1->font();
  font.setBold(true);
  font.setPixelSize(16);
  Label1->setFont(font);
  QPalette palette = Label1->palette();
  palette.setColor(QPalette::WindowText, ToQColor(vcl::clRed));
  Label1->setPalette(palette);
  Label1->setAlignment(Qt::AlignCenter);
  Animate1 = new TAnimate(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(Animate1);
  // Centring comes last, after the fixed size is set.
  CentreOnScreen(this);
}

void TForm9::Button1Click() { Close(); }

WaitWindowShown::WaitWindowShown() {
  Form9->Animate1->SetActive(true);
  Form9->Show();
}

WaitWindowShown::~WaitWindowShown() {
  Form9->Animate1->SetActive(false);
  Form9->Close();
}
