/*
 * Packs the year's work files into a time-stamped archive by starting the outside program arj.
 * ArchiveRezFiles leads the way: it offers to thin out the old archives, checks that the archiver
 * and the folder are there, stores the stamp and starts the program. The small functions before it
 * build the names and the parameter line, and WorkFilesFingerprint tells whether the work files
 * have changed.
 */
#include "services/rez_archive.h"

#include <functional>

#include "model/settings.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/text.h"
#include "toolkit/dialogs.h"

namespace rez_archive {

namespace {

// Asks about the old archives and deletes the first ones on Yes; a failed deletion is
// not reported.
void OfferToDeleteOldArchives(std::string_view programDir) {
  const std::string folder = ArchiveFolder(programDir);
  const std::vector<std::string> doomed = ArchivesToDelete(files::FindFiles(folder, "*.arj"));
  if (doomed.empty()) return;
  const std::string question = "Многовато файлов в архиве "_w + folder + PathDelim + "Надо бы почистить!!!"_w;
  if (dialogs::MessageDlg(question, dialogs::MsgType::Confirmation, dialogs::MsgButtons::YesNo) !=
      dialogs::MsgResult::Yes)
    return;
  for (const std::string& name : doomed) files::DeleteFile(files::JoinPath(folder, name));
}

}  // namespace

std::string ArchiveFolder(std::string_view programDir) { return files::JoinPath(programDir, "ARH"); }

std::string Stamp(const datetime::DateTime& now) { return datetime::FormatDateTime("yymmddhhnnss", now); }

// "240315101530" gives "15101530": year and month are dropped, which leaves eight characters. A
// stamp of fewer than four characters makes substr throw.
std::string ArchiveName(std::string_view stamp) { return std::string(stamp.substr(4)); }

std::vector<std::string> ArchivesToDelete(const std::vector<std::string>& listed) {
  // This test also keeps the next line in range, since ArchivesDeleted (7) is less than
  // ArchivesBeforeQuestion (10). With 11 archives listed the first 7 go and 4 stay; with 10 none
  // go. Which ones come first depends on the order of the list passed in.
  if (listed.size() <= ArchivesBeforeQuestion) return {};
  return {listed.begin(), listed.begin() + ArchivesDeleted};
}

std::string ArchiverParameters(std::string_view programDir, std::string_view archiveName,
                               std::string_view rezDir, std::string_view workFileExt) {
  const std::string archive = files::JoinPath(ArchiveFolder(programDir), archiveName);
  const std::string workFiles = files::JoinPath(rezDir, "*" + std::string(workFileExt));
  return " a -e  " + process::QuoteArgument(archive) + " " + process::QuoteArgument(workFiles);
}

bool ArchiveRezFiles(std::string_view programDir, std::string_view workFileExt) {
  OfferToDeleteOldArchives(programDir);
  // Taken after the question has been answered, so the time spent in the dialog does not make the
  // stamp old.
  const std::string stamp = Stamp(datetime::Now());
  const std::string archiver = process::FindProgram(programDir, "arj");
  if (archiver.empty()) {
    dialogs::MessageDlg("Не найден архиватор arj.exe в "_w + std::string(programDir),
                        dialogs::MsgType::Information, dialogs::MsgButtons::Ok);
    return false;
  }
  if (!files::DirectoryExists(ArchiveFolder(programDir))) {
    dialogs::MessageDlg("Не создана папка архива ARH в "_w + std::string(programDir), dialogs::MsgType::Error,
                        dialogs::MsgButtons::Ok);
    return false;
  }
  // Reached only when both checks have passed; a missing archiver or folder leaves the previous
  // stamp in place.
  Settings.LastArchiveStamp = stamp;
  return process::StartProgram(
      archiver, ArchiverParameters(programDir, ArchiveName(stamp), Settings.RezDir, workFileExt));
}

std::size_t WorkFilesFingerprint(std::string_view rezDir, std::string_view workFileExt) {
  std::string digests;
  for (const std::string& name : files::FindFiles(rezDir, "*" + std::string(workFileExt))) {
    const std::string content = files::ReadFileBytes(files::JoinPath(rezDir, name));
    // The zero characters keep a name and the number after it from running into their neighbours.
    // The result depends on the order of the files, and std::hash need not give the same values in
    // another run of the program, so compare fingerprints within one run only.
    digests += name + '\0' + std::to_string(std::hash<std::string>{}(content)) + '\0';
  }
  return std::hash<std::string>{}(digests);
}

}  // namespace rez_archive
