// The protocol window "Протокол ошибок": the one window that shows the program's protocols
// and the text report; its openers fill the memo, set the print layout and show it.
#pragma once

#include <QMenuBar>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/printer.h"

class TForm13 : public TForm {
  Q_OBJECT

 public:
  explicit TForm13(QWidget* parent = nullptr);

  // Shows the window modeless under a caption of its own; closing it brings back the
  // caption it had before.
  void ShowWithCaption(std::string_view caption);

  void N1Click();  // "Печать"
  void N3Click();  // "Очистить список"
  void N2Click();  // "Выход"

  TMemo* Memo1 = nullptr;
  QMenuBar* MainMenu1 = nullptr;
  TMenuItem* N1 = nullptr;
  TMenuItem* N3 = nullptr;
  TMenuItem* N2 = nullptr;

  std::uint8_t Portrait = 0;       // 1: portrait with the larger font, 0: landscape
  std::int32_t ExpectedLines = 0;  // kept for the text report

 protected:
  void hideEvent(QHideEvent* e) override;

 private:
  std::optional<std::string> formerCaption_;
};

extern TForm13* Form13;

// Prints lines as LayOutProtocolPrint lays them out, in one print job that is ended also
// when the printer raises an error (the error goes on to the caller).
void PrintProtocol(const std::vector<std::string>& lines, bool portrait, TPrinter& printer);
