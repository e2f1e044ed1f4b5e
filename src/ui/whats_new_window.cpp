/*
 * Shows a read-only text with a box for not showing it again; the box starts from
 * Settings.NoStartHints.
 */
#include "ui/whats_new_window.h"

#include <QCheckBox>
#include <QPushButton>

#include "model/settings.h"
#include "platform/text.h"
#include "toolkit/controls.h"
#include "toolkit/qtext.h"
#include "ui/note_window_layout.h"

TForm28* Form28 = nullptr;

TForm28::TForm28(QWidget* parent)
    : TForm(parent),
      RichEdit1(new TMemo(this)),
      CheckBox1(new QCheckBox(ToQ("Не показывать в дальнейшем это окно"_w), this)),
      Button1(new QPushButton(ToQ("Закрыть"_w), this)) {
  SetCaption("Новые возможности программы динамики"_w);
  RichEdit1->setReadOnly(true);
  RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  resize(560, 400);
  LayOutNoteWindow(this, RichEdit1, CheckBox1, Button1);
  connect(Button1, &QPushButton::clicked, this, &TForm28::Button1Click);
}

void TForm28::FormCreate() { CheckBox1->setChecked(Settings.NoStartHints == 1); }

void TForm28::Button1Click() { Close(); }

void TForm28::done(int result) {
  // Closing a QDialog by button or title bar ends in done, so the box is read here and not in
  // Button1Click. An unticked box leaves the setting unchanged.
  if (CheckBox1->isChecked()) Settings.NoStartHints = 1;
  TForm::done(result);
}
