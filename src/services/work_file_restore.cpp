/*
 * Swaps a saved version in for a work file and keeps the old content as a backup. RestoreFilesOf
 * derives the three paths, and RestoreWorkFile checks, renames and copies in an order that lets
 * the rename be undone.
 */
#include "services/work_file_restore.h"

#include "model/settings.h"
#include "model/work_files.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

// The folder part of a path with its separator, or empty for a bare name.
std::string FolderOf(std::string_view path) {
  const std::size_t sep = path.find_last_of("/\\");
  return sep == std::string_view::npos ? std::string() : std::string(path.substr(0, sep + 1));
}

}  // namespace

RestoreFiles RestoreFilesOf(std::string_view objectText, std::string_view savedPath) {
  const std::string code = LineObjectCode(objectText);
  CheckFileCode(code);
  const std::string folder = FolderOf(savedPath);
  const std::string ext = files::ExtractFileExt(savedPath);
  // Code 12345600 with saved path D/345600.x gives D/12345600.x, D/~2345600.x and D/345600.x.
  return {folder + code + ext, folder + "~" + text::Copy(code, 2, 7) + ext, folder + text::Copy(code, 3, 6) + ext};
}

RestoreResult RestoreWorkFile(std::string_view objectText, std::string_view savedPath) {
  if (!files::FileExists(savedPath)) return RestoreResult::SavedVersionMissing;
  const RestoreFiles f = RestoreFilesOf(objectText, savedPath);
  if (!files::FileExists(f.WorkFile)) files::RaiseIoError(ioFileNotFound);
  // The backup name has to be free for the rename, so just the latest backup is kept.
  if (files::FileExists(f.Backup)) files::DeleteFile(f.Backup);
  if (!files::RenameFile(f.WorkFile, f.Backup)) files::RaiseIoError(ioAccessDenied);
  try {
    files::WriteFileAtomic(f.WorkFile, files::ReadFileBytes(f.Saved));
  } catch (const EInOutError&) {
    // Undoes the rename so that the object has its work file again, then passes the error on.
    files::RenameFile(f.Backup, f.WorkFile);
    throw;
  }
  return RestoreResult::Restored;
}
