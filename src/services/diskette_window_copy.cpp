/*
 * Prepares a copy of work files to another drive: names the drive type, rules out optical drives,
 * and makes the folder, the file copies and the archiver's parameters. EnsureTargetFolder and
 * ArchiverParameters both take the path from TargetFolder, so they agree on it. Neither
 * CopyWorkFiles nor ArchiverParameters calls EnsureTargetFolder; the caller does so first when the
 * folder may be missing.
 */
#include "services/diskette_window_copy.h"

#include <cerrno>

#include "model/work_files.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/text.h"

namespace diskette {

std::string DriveTypeText(drives::DriveKind kind) {
  switch (kind) {
    case drives::DriveKind::Unknown:
      return "не поддается оп"_w + "p" + "еделению"_w;  // a Latin p, as the program always showed it
    case drives::DriveKind::NoRoot:
      return "не существует"_w;
    case drives::DriveKind::Removable:
      return "съемный диск"_w;
    case drives::DriveKind::Fixed:
      return "несъемный диск"_w;
    case drives::DriveKind::Network:
      return "сетевой диск"_w;
    case drives::DriveKind::Optical:
      return "CD or DVD - ЗАПИСЬ НЕВОЗМОЖНА"_w;
    case drives::DriveKind::Ram:
      return "виртуальный диск"_w;
  }
  return std::string();
}

bool CanWriteTo(drives::DriveKind kind) { return kind != drives::DriveKind::Optical; }

std::string TargetFolder(char drive) { return std::string(1, drive) + ":" + PathDelim + "REZ"; }

void EnsureTargetFolder(char drive) {
  const std::string folder = TargetFolder(drive);
  if (files::DirectoryExists(folder)) return;
  // Cleared first, so that the code raised on failure cannot be left over from an earlier call.
  errno = 0;
  if (!files::CreateDir(folder)) files::RaiseFromErrno(errno);
}

void CopyWorkFiles(std::string_view source, std::string_view target, std::string_view ext) {
  for (const std::string& name : files::FindFiles(source, "*" + std::string(ext))) {
    if (name.empty() || name[0] == '.') continue;
    // The file is read whole before its write begins, so a failed read leaves an older copy in
    // target as it was. Files copied earlier in the loop stay.
    files::WriteFileAtomic(files::JoinPath(target, name), files::ReadFileBytes(files::JoinPath(source, name)));
  }
}

std::string ArchiverParameters(char drive, std::string_view objectCode, std::string_view rezDir,
                               std::string_view workFileExt) {
  // Has to run before the code becomes part of a path.
  CheckFileCode(objectCode);
  const std::string archive = files::JoinPath(TargetFolder(drive), objectCode);
  const std::string workFiles = files::JoinPath(rezDir, "*" + std::string(workFileExt));
  return " a " + process::QuoteArgument(archive) + " " + process::QuoteArgument(workFiles);
}

}  // namespace diskette
