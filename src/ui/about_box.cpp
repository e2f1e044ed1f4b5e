/*
 * Builds a small fixed-size window with an icon, the product's name, a version line and an OK
 * button. The constructor lays out the window, but the version label stays empty until FormCreate
 * has run.
 */
#include "ui/about_box.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "model/settings.h"
#include "platform/text.h"
#include "toolkit/qtext.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* parent)
    : TForm(parent),
      ProgramIcon(new QLabel(this)),
      ProductName(new QLabel(ToQ("Получение таблиц \nдинамики форм 1.5,1.9 \nГЛР"_w), this)),
      Label1(new QLabel(this)),
      OKButton(new QPushButton("OK", this)) {
  SetCaption("О программе"_w);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  ProgramIcon->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(64, 64));
  QFont product("Times New Roman", 16);
  product.setItalic(true);
  // The hint makes Qt choose another serif face where the named font is not installed.
  product.setStyleHint(QFont::Serif);
  ProductName->setFont(product);

  auto* panel = new QFrame(this);
  panel->setFrameShape(QFrame::StyledPanel);
  auto* inner = new QGridLayout(panel);
  inner->addWidget(ProgramIcon, 0, 0, 2, 1, Qt::AlignTop);
  inner->addWidget(ProductName, 0, 1);
  inner->addWidget(Label1, 1, 1);
  auto* layout = new QGridLayout(this);
  layout->addWidget(panel, 0, 0);
  layout->addWidget(OKButton, 1, 0, Qt::AlignHCenter);
  SetDefaultButton(OKButton);
  // The clicked signal carries a bool that Close does not take, so CallHandler falls through to
  // the branch that passes the form alone.
  connect(OKButton, &QPushButton::clicked, this, &TForm::Close);
}

void TAboutBox::FormCreate() { Label1->setText(ToQ(ProgramVersion())); }

