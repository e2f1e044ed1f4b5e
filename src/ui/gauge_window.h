// The gauge window TForm7 ("Form7"): a pie gauge and two labels. Nothing shows it.
#pragma once

#include "toolkit/form.h"

class QLabel;
class TGauge;

class TForm7 : public TForm {
  Q_OBJECT

 public:
  explicit TForm7(QWidget* parent = nullptr);

  TGauge* Gauge1;
  QLabel* Label1;
  QLabel* Label2;
};

extern TForm7* Form7;
