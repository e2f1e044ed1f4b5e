// The standard error box at every event boundary: an exception raised in a handler ends
// that handler, its text is shown in the standard error box, and the program goes on.
#pragma once

#include <QApplication>
#include <exception>
#include <string>
#include <utility>

namespace errors {

// The text the standard error box shows for an exception: its message (Windows-1251)
// with a full stop added when it does not end in one (or in another character up to '.').
std::string ErrorBoxText(const std::exception& e);
// The standard error box's text for the exception being handled (call inside a catch).
std::string CurrentExceptionText();
// Shows the standard error box for the exception being handled (call inside a catch).
void ShowCurrentException();

// Runs a handler; an exception it raises is shown in the standard error box.
// Returns whether the handler ran to its end.
template <typename Handler>
bool Guarded(Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
    return true;
  } catch (...) {
    ShowCurrentException();
    return false;
  }
}

}  // namespace errors

// The application object: it loads Qt's Russian translations and the font substitutions
// (desktop_setup.h), and every event it delivers is guarded, so that no exception crosses
// the event loop. Handlers should still be wired through TForm::connect (or errors::Guarded),
// which catches before the exception reaches the toolkit's own code. A menu shortcut comes
// before the focused control, as in the toolkit the windows were designed for.
class TApplication : public QApplication {
 public:
  TApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};
