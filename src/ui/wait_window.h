// The wait window TForm9 shown while a sampling command of the main window runs.
#pragma once

#include "toolkit/form.h"

class QLabel;
class TAnimate;

class TForm9 : public TForm {
  Q_OBJECT

 public:
  explicit TForm9(QWidget* parent = nullptr);

  // Closes the window; the window has no button that calls it.
  void Button1Click();

  QLabel* Label1 = nullptr;
  TAnimate* Animate1 = nullptr;  // runs while the window is shown by WaitWindowShown
};

extern TForm9* Form9;

// Shows the wait window with its animation running for as long as it lives, and closes it
// also when the command that showed it ends with an error.
class WaitWindowShown {
 public:
  WaitWindowShown();
  ~WaitWindowShown();
  WaitWindowShown(const WaitWindowShown&) = delete;
  WaitWindowShown& operator=(const WaitWindowShown&) = delete;
};
