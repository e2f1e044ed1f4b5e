#include "services/work_file_restore.h"

#include "model/work_files.h"
#include "platform/files.h"

namespace {

std::string Chars(std::string_view s, std::size_t from, std::size_t count) {
  return from < s.size() ? std::string(s.substr(from, count)) : std::string();
}

// The folder part of a path with its separator, or empty for a bare name.
std::string FolderOf(std::string_view path) {
  const std::size_t sep = path.find_last_of("/\\");
  return sep == std::string_view::npos ? std::string() : std::string(path.substr(0, sep + 1));
}

// The extension from the last '.' of the name, or empty.
std::string ExtensionOf(std::string_view path) {
  const std::string name(path.substr(FolderOf(path).size()));
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

}  // namespace

RestoreFiles RestoreFilesOf(std::string_view objectText, std::string_view savedPath) {
  const std::string code = Chars(objectText, 0, 8);
  CheckFileCode(code);
  const std::string folder = FolderOf(savedPath);
  const std::string ext = ExtensionOf(savedPath);
  return {folder + code + ext, folder + "~" + Chars(code, 1, 7) + ext, folder + Chars(code, 2, 6) + ext};
}

RestoreResult RestoreWorkFile(std::string_view objectText, std::string_view savedPath) {
  if (!files::FileExists(savedPath)) return RestoreResult::SavedVersionMissing;
  const RestoreFiles f = RestoreFilesOf(objectText, savedPath);
  if (!files::FileExists(f.WorkFile)) files::RaiseIoError(ioFileNotFound);
  if (files::FileExists(f.Backup)) files::DeleteFile(f.Backup);
  if (!files::RenameFile(f.WorkFile, f.Backup)) files::RaiseIoError(ioAccessDenied);
  try {
    files::WriteFileAtomic(f.WorkFile, files::ReadFileBytes(f.Saved));
  } catch (const EInOutError&) {
    files::RenameFile(f.Backup, f.WorkFile);
    throw;
  }
  return RestoreResult::Restored;
}
