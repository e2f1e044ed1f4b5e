// What the copy to diskette does without a widget: the text shown for a drive's type,
// the plain copy of the year's work files and the archiver's parameter line.
#pragma once

#include <string>
#include <string_view>

#include "platform/drives.h"

namespace diskette {

// The text of a drive type ("съемный диск", ...); empty for a value outside the table.
std::string DriveTypeText(drives::DriveKind kind);
// Whether the copy may go to a drive of that type (not to a CD or DVD).
bool CanWriteTo(drives::DriveKind kind);

// d + ":" + PathDelim + "REZ": the folder on the target drive.
std::string TargetFolder(char drive);
// Creates the target folder when it is missing; a drive that cannot take it raises the
// run-time I/O error.
void EnsureTargetFolder(char drive);

// Copies every ordinary file of source whose name ends with ext (not folders, not hidden
// files) into target, byte for byte, creating or overwriting each; in the order of the
// folder listing. A failed read or write raises the run-time I/O error.
void CopyWorkFiles(std::string_view source, std::string_view target, std::string_view ext);

// The archiver's parameter line: add (a) to the archive named after the object in the
// drive's REZ folder every work file of the year in rezDir. Each path is quoted, so a
// blank in a folder name does not split it.
std::string ArchiverParameters(char drive, std::string_view objectCode, std::string_view rezDir,
                               std::string_view workFileExt);

}  // namespace diskette
