/*
 * Implements the calls of the workbook engine as thin handles over a parsed package. Opening a
 * file builds a workbook, which the application owns and makes active; sheets and cells are small
 * values that refer back to it and reach the package's sheet data by number. Text is Windows-1251
 * outside and UTF-8 inside, so it is converted on each cell read and write. Quit destroys the
 * workbooks, after which sheet and cell handles must not be used.
 */
#include "platform/workbook.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/files.h"
#include "platform/locale_info.h"
#include "platform/text.h"
#include "platform/workbook_package.h"

extern char** environ;

namespace {

// Opens a file in the desktop's default viewer: xdg-open started without a shell, in a
// session of its own, reading nothing; the program does not wait for it.
void ShowInDefaultViewer(const std::string& path) {
  const std::string systemPath = files::SystemPath(path);
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_init(&attributes);
  // The viewer gets its own session, so signals sent to this program's terminal group do not reach
  // it.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  char program[] = "xdg-open";
  char* argv[] = {program, const_cast<char*>(systemPath.c_str()), nullptr};
  pid_t pid = 0;
  const int started = posix_spawnp(&pid, program, &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // A detached thread waits for the child, so it does not stay behind as a zombie while the caller
  // goes on at once.
  if (started == 0) std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace

std::string ExcelCell::Text() const {
  return text::Utf8ToCp1251(sheet_.Read(row_, column_, DecimalSeparator()));
}

ExcelCell& ExcelCell::operator=(std::string_view value) {
  sheet_.Write(row_, column_, text::Cp1251ToUtf8(value), DecimalSeparator());
  return *this;
}

// Both levels are set, because ActiveSheet of the application goes through the active workbook
// first.
void ExcelWorksheet::Activate() {
  book_.activeSheet_ = index_;
  book_.app_.active_ = &book_;
}

ExcelCell ExcelWorksheet::Cells(int row, int column) { return ExcelCell(book_.package_->SheetData(index_), row, column); }

int ExcelWorksheet::LastUsedRow() { return book_.package_->SheetData(index_).LastUsedRow(); }

std::string ExcelWorksheet::Name() const {
  return text::Utf8ToCp1251(book_.package_->SheetInfo(index_).name);
}

ExcelWorkbook::ExcelWorkbook(ExcelApplication& app, std::string path)
    : app_(app), package_(std::make_unique<Package>(path, app.lastRead_)) {
  if (package_->content->sheets.empty()) throw EOleException("Workbook " + path + " has no worksheet");
}

// Defined here, where Package is a complete type, as the unique_ptr needs to delete it.
ExcelWorkbook::~ExcelWorkbook() = default;

int ExcelWorkbook::WorksheetCount() const { return static_cast<int>(package_->content->sheets.size()); }

ExcelWorksheet ExcelWorkbook::WorkSheets(int index) {
  if (index < 1 || index > WorksheetCount())
    throw EOleException("Workbook " + package_->path + " has no worksheet " + std::to_string(index));
  return ExcelWorksheet(*this, index);
}

ExcelWorksheet ExcelWorkbook::ActiveSheet() { return ExcelWorksheet(*this, activeSheet_); }

void ExcelWorkbook::SaveAs(std::string_view path) {
  // The bytes are built before the file is touched, so a failure here leaves the target as it was.
  const std::string bytes = package_->SavedBytes();
  try {
    files::WriteFileAtomic(path, bytes);
  } catch (const EInOutError& e) {
    throw EOleException("Cannot save workbook as " + std::string(path) + ": " + e.what());
  }
  package_->path = path;
  if (app_.Visible()) ShowInDefaultViewer(package_->path);
}

ExcelWorkbook& ExcelWorkbooks::Open(std::string_view path) {
  if (app_.quit_) throw EOleException("The workbook application has quit");
  // If the constructor throws, nothing is added and the active workbook stays the same. The
  // unique_ptr keeps earlier workbooks at their addresses when the vector grows.
  open_.push_back(std::make_unique<ExcelWorkbook>(app_, std::string(path)));
  app_.active_ = open_.back().get();
  return *app_.active_;
}

ExcelWorkbook& ExcelApplication::ActiveWorkbook() {
  if (quit_) throw EOleException("The workbook application has quit");
  if (active_ == nullptr) throw EOleException("No workbook is open");
  return *active_;
}

void ExcelApplication::Quit() {
  active_ = nullptr;
  workbooks_.open_.clear();
  quit_ = true;
}

std::unique_ptr<ExcelApplication> CreateExcelApplication() { return std::make_unique<ExcelApplication>(); }
