#include "toolkit/errors.h"

#include "toolkit/desktop_setup.h"
#include "toolkit/dialogs.h"

namespace errors {

std::string ErrorBoxText(const std::exception& e) {
  std::string text = e.what();
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text.push_back('.');
  return text;
}

void ShowCurrentException() {
  try {
    throw;
  } catch (const std::exception& e) {
    dialogs::ShowErrorBox(ErrorBoxText(e));
  } catch (...) {
    dialogs::ShowErrorBox("Exception.");
  }
}

}  // namespace errors

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  desktop::LoadRussianQtTranslations(*this);
  desktop::SubstituteWindowsFonts();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  errors::Guarded([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}
