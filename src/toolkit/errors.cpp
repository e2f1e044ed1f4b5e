#include "toolkit/errors.h"

#include "toolkit/dialogs.h"

namespace errors {

std::string ErrorBoxText(const std::exception& e) {
  std::string text = e.what();
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text.push_back('.');
  return text;
}

std::string CurrentExceptionText() {
  try {
    throw;
  } catch (const std::exception& e) {
    return ErrorBoxText(e);
  } catch (...) {
    return "Exception.";
  }
}

void ShowCurrentException() { dialogs::ShowErrorBox(CurrentExceptionText()); }

}  // namespace errors

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  errors::Guarded([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}
