// The one interface for every message box, question and common dialog of the program
// (colour, file, folder, print, printer setup). Texts are Windows-1251. Tests put a
// ScriptedDialogs in place of the real dialogs to record each message and answer it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dialogs {

// Custom: a box without an icon (the plain message box).
enum class MsgType { Information, Warning, Error, Confirmation, Custom };
enum class MsgButtons { Ok, YesNo };
// The button of a Yes/No box that Enter presses (a box with OK alone has only OK).
enum class MsgDefault { Yes, No };
// Cancel: the box was closed by its close button instead of a button.
enum class MsgResult { Ok, Yes, No, Cancel };

struct Message {
  MsgType type = MsgType::Information;
  std::string text;
  MsgButtons buttons = MsgButtons::Ok;
  std::string caption;
  MsgDefault defaultButton = MsgDefault::Yes;
  bool operator==(const Message&) const = default;
};

// A browse dialog for a file: its title, starting folder and filter in the design's form
// ("description|mask|description|mask", masks separated by ';').
struct FileRequest {
  std::string title;
  std::string initialDir;
  std::string filter;
  bool operator==(const FileRequest&) const = default;
};

// A colour as the design stores it: 0x00BBGGRR, or a system colour (see colors.h).
using ColorValue = std::int32_t;

class DialogProvider {
 public:
  virtual ~DialogProvider() = default;
  virtual MsgResult ShowMessage(const Message& message) = 0;
  virtual std::optional<ColorValue> ChooseColor(ColorValue initial) = 0;
  virtual std::optional<std::string> OpenFileName(const FileRequest& request) = 0;
  virtual std::optional<std::string> ChooseFolder(std::string_view initialDir) = 0;
  // True when the operator confirmed the dialog.
  virtual bool PrintDialog() = 0;
  virtual bool PrinterSetupDialog() = 0;
};

// The standard message dialog, with the caption of its type ("Информация", "Предупреждение",
// "Ошибка", "Подтверждение"; the application's title for Custom).
MsgResult MessageDlg(std::string_view text, MsgType type, MsgButtons buttons,
                     MsgDefault defaultButton = MsgDefault::Yes);
// The plain message box: the text and OK, no icon, the application's title as caption.
void ShowMessage(std::string_view text);
// The standard error box: the text, an error icon, OK, and the application's title as caption.
void ShowErrorBox(std::string_view text);

std::optional<ColorValue> ChooseColor(ColorValue initial);
// The chosen file's path, or nullopt when the dialog was cancelled.
std::optional<std::string> OpenFileName(const FileRequest& request);
std::optional<std::string> ChooseFolder(std::string_view initialDir);
bool PrintDialog();
bool PrinterSetupDialog();

// The application's title (the caption of the standard error box).
std::string ApplicationTitle();

// Puts a provider in place of the real dialogs; nullptr restores them. The provider is not owned.
void SetProvider(DialogProvider* provider);

}  // namespace dialogs
