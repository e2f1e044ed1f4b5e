/*
 * Answers dialogs without showing them: a call first records its request, then takes the front of
 * its answer queue or, when that is empty, a fallback. The request lists keep the details, while
 * the dialogs list keeps the order in which the different common dialogs were opened.
 */
#include "toolkit/scripted_dialogs.h"

namespace dialogs {

MsgResult ScriptedDialogs::ShowMessage(const Message& message) {
  messages.push_back(message);
  return Take(answers_, message.buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult::Cancel);
}

std::optional<ColorValue> ScriptedDialogs::ChooseColor(ColorValue initial) {
  dialogs.push_back(DialogKind::Color);
  colorRequests.push_back(initial);
  return Take(colors_, std::optional<ColorValue>());
}

std::optional<std::string> ScriptedDialogs::OpenFileName(const FileRequest& request) {
  dialogs.push_back(DialogKind::OpenFile);
  fileRequests.push_back(request);
  return Take(names_, std::optional<std::string>());
}

std::optional<std::string> ScriptedDialogs::ChooseFolder(std::string_view initialDir) {
  dialogs.push_back(DialogKind::Folder);
  folderRequests.emplace_back(initialDir);
  return Take(folders_, std::optional<std::string>());
}

bool ScriptedDialogs::PrintDialog() {
  dialogs.push_back(DialogKind::Print);
  // Both print dialogs draw from prints_, so answers must be queued in the order in which the two
  // will open.
  return Take(prints_, false);
}

bool ScriptedDialogs::PrinterSetupDialog() {
  dialogs.push_back(DialogKind::PrinterSetup);
  return Take(prints_, false);
}

}  // namespace dialogs
