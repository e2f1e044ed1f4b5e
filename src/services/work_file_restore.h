// Restore of a work file from its saved version: the work file is kept as a backup named
// with '~' in place of the code's first character, and the saved version is copied in its
// place.
#pragma once

#include <string>
#include <string_view>

enum class RestoreResult { Restored, SavedVersionMissing };

// The files of one restore, all in the saved version's folder.
struct RestoreFiles {
  std::string WorkFile;  // folder + code + ext
  std::string Backup;    // folder + "~" + characters 2 to 8 of the code + ext
  std::string Saved;     // folder + characters 3 to 8 of the code + ext
};

// The files for the object of a selector line (code = characters 1 to 8) and the saved
// version's path (its folder and extension are taken). Raises EInOutError for a code that
// cannot name a file.
RestoreFiles RestoreFilesOf(std::string_view objectText, std::string_view savedPath);

// Restores the object's work file from savedPath. A missing saved version changes nothing.
// A missing work file raises "File not found" before anything changes. When the copy
// fails, the work file is put back from the backup and the error is raised.
RestoreResult RestoreWorkFile(std::string_view objectText, std::string_view savedPath);
