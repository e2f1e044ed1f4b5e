// The archive of the REZ work files: the outside archiver "arj" adds every work file of
// the accounting year to a new archive in the program folder's ARH, named after the time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/date_time.h"

namespace rez_archive {

// ARH holding more archives than this asks whether to delete the oldest ones.
inline constexpr std::size_t ArchivesBeforeQuestion = 10;
inline constexpr std::size_t ArchivesDeleted = 7;

std::string ArchiveFolder(std::string_view programDir);
// "yymmddhhnnss".
std::string Stamp(const datetime::DateTime& now);
// The stamp from its 5th character on: "ddhhnnss".
std::string ArchiveName(std::string_view stamp);
// The archives that Yes to the question deletes: the first ones listed, none when the
// folder does not hold more than ArchivesBeforeQuestion.
std::vector<std::string> ArchivesToDelete(const std::vector<std::string>& listed);
// The archiver's parameter line: add (a), names without folders (-e), the archive, and
// the year's work files of REZ as a wildcard the archiver expands itself. Each path is
// quoted, so a blank in a folder name does not split it into two arguments.
std::string ArchiverParameters(std::string_view programDir, std::string_view archiveName,
                               std::string_view rezDir, std::string_view workFileExt);

// The command: the question about old archives, the checks for the archiver and ARH, the
// stamp in Settings.LastArchiveStamp, and the archiver started without waiting for it.
// Returns whether the archiver was started.
bool ArchiveRezFiles(std::string_view programDir, std::string_view workFileExt);

// A digest of the names and contents of the work files an archive takes, to tell whether
// any of them changed since an archive was made.
std::size_t WorkFilesFingerprint(std::string_view rezDir, std::string_view workFileExt);

}  // namespace rez_archive
