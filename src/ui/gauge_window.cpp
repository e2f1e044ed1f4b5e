/*
 * Builds a form that stacks a gauge of at least 100 by 100 pixels over two captioned labels, the
 * form being their Qt parent.
 */
#include "ui/gauge_window.h"

#include <QLabel>
#include <QVBoxLayout>

#include "toolkit/controls.h"

TForm7* Form7 = nullptr;

TForm7::TForm7(QWidget* parent)
    : TForm(parent), Gauge1(new TGauge(this)), Label1(new QLabel("Label1", this)), Label2(new QLabel("Label2", this)) {
  SetCaption("Form7");
  Gauge1->setMinimumSize(100, 100);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Gauge1);
  layout->addWidget(Label1);
  layout->addWidget(Label2);
}
