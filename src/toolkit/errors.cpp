/*
 * Turns a caught exception into the text of the error box, and guards event delivery so that a
 * raising handler does not end the program.
 */
#include "toolkit/errors.h"

#include <QKeyEvent>
#include <QWidget>

#include "toolkit/controls.h"
#include "toolkit/desktop_setup.h"
#include "toolkit/dialogs.h"

namespace errors {

std::string ErrorBoxText(const std::exception& e) {
  std::string text = e.what();
  // Cyrillic letters are negative where char is signed; the cast makes them compare above '.'.
  // "Done!" stays, "Why?" becomes "Why?.".
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text.push_back('.');
  return text;
}

std::string CurrentExceptionText() {
  try {
    // Rethrows to learn the type; with no exception being handled this would terminate.
    throw;
  } catch (const std::exception& e) {
    return ErrorBoxText(e);
  } catch (...) {
    return "Exception.";
  }
}

void ShowCurrentException() { dialogs::ShowErrorBox(CurrentExceptionText()); }

}  // namespace errors

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  desktop::LoadRussianQtTranslations(*this);
  desktop::SubstituteWindowsFonts();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  // Left unclaimed by the focused control, the key goes on to the window's shortcuts.
  if (event->type() == QEvent::ShortcutOverride && receiver->isWidgetType() &&
      IsMenuShortcut(static_cast<QWidget*>(receiver)->window(), *static_cast<QKeyEvent*>(event)))
    return false;
  bool handled = false;
  // After an exception the event counts as not handled.
  errors::Guarded([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}
