// The test double of the dialog interface: records every message and dialog and answers
// as the test scripted it. It is in place while it lives.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/dialogs.h"

namespace dialogs {

enum class DialogKind { Color, OpenFile, Folder, Print, PrinterSetup };

class ScriptedDialogs : public DialogProvider {
 public:
  ScriptedDialogs() { SetProvider(this); }
  ~ScriptedDialogs() override { SetProvider(nullptr); }
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

  // Answers for the following messages, in order. A message without a scripted answer is
  // answered Ok when it has only OK, and Cancel (closed by its close button) when it asks.
  void Answer(MsgResult result) { answers_.push_back(result); }
  // Answers for the following common dialogs, in order; without one a dialog is cancelled.
  void NextColor(std::optional<ColorValue> color) { colors_.push_back(color); }
  void NextFileName(std::optional<std::string> path) { names_.push_back(std::move(path)); }
  void NextFolder(std::optional<std::string> path) { folders_.push_back(std::move(path)); }
  void NextPrintAnswer(bool confirmed) { prints_.push_back(confirmed); }

  // Everything shown so far, in order.
  std::vector<Message> messages;
  std::vector<DialogKind> dialogs;
  std::vector<FileRequest> fileRequests;
  std::vector<std::string> folderRequests;  // the initial folders
  std::vector<ColorValue> colorRequests;    // the colours the colour dialog opened on

  MsgResult ShowMessage(const Message& message) override;
  std::optional<ColorValue> ChooseColor(ColorValue initial) override;
  std::optional<std::string> OpenFileName(const FileRequest& request) override;
  std::optional<std::string> ChooseFolder(std::string_view initialDir) override;
  bool PrintDialog() override;
  bool PrinterSetupDialog() override;

 private:
  template <typename T>
  static T Take(std::deque<T>& queue, T fallback) {
    if (queue.empty()) return fallback;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
  }

  std::deque<MsgResult> answers_;
  std::deque<std::optional<ColorValue>> colors_;
  std::deque<std::optional<std::string>> names_;
  std::deque<std::optional<std::string>> folders_;
  std::deque<bool> prints_;
};

}  // namespace dialogs
