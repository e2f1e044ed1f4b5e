/*
 * Selects the ticked lines whose work files a batch run would read although they are too short,
 * and joins the resulting paths into one message text.
 */
#include "database/forms/batch_sampling_window_rules.h"

#include "model/settings.h"
#include "model/work_files.h"

std::vector<std::string> ShortWorkFilesOf(const std::vector<BatchLine>& lines,
                                          const BatchSamplingOptions& options) {
  std::vector<std::string> paths;
  if (options.OldFormatChanges) return paths;
  for (const BatchLine& line : lines) {
    const std::string code = LineObjectCode(line.Text);
    // Both code checks come before the path is built, so a refused code never reaches
    // BatchWorkFile.
    if (!line.Ticked || !IsSampledCode(code) || !IsSafeFileCode(code)) continue;
    const std::string path = BatchWorkFile(code);
    if (IsShortWorkFile(path)) paths.push_back(path);
  }
  return paths;
}

std::string ShortWorkFilesMessage(const std::vector<std::string>& paths) {
  std::string message;
  for (const std::string& path : paths) message += (message.empty() ? "" : "\n") + ShortWorkFileText(path);
  return message;
}
