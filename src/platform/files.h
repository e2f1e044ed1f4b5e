// The program's file access: every open, read, write and close of its own files goes
// through here. Paths are Windows-1251 text joined with PathDelim; they become the file
// system's UTF-8 (with any drive letter mapped) at each system call. Failures raise
// EInOutError with the run-time library's text.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

inline constexpr char PathDelim = '/';

// Run-time I/O error codes and their texts ("File not found", "File access denied", ...).
enum IoErrorCode : int {
  ioFileNotFound = 2,
  ioPathNotFound = 3,
  ioTooManyOpenFiles = 4,
  ioAccessDenied = 5,
  ioInvalidFileName = 123,
  ioReadBeyondEnd = 100,
  ioDiskFull = 101,
  ioFileNotOpen = 103,
  ioInvalidNumericInput = 106,
};

class EInOutError : public std::runtime_error {
 public:
  EInOutError(int code, const std::string& message) : std::runtime_error(message), ErrorCode(code) {}
  int ErrorCode;
};

// Raised by the stream that loads a dBase table whole: "Cannot open file ...".
class EFOpenError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace files {

// The run-time library's text of an I/O error code.
std::string IoErrorText(int code);
[[noreturn]] void RaiseIoError(int code);
// Raises the error that matches a failed system call's errno.
[[noreturn]] void RaiseFromErrno(int err);

// The file system's path (UTF-8, drive letter mapped, '\' taken as a separator).
std::string SystemPath(std::string_view path);

// Path helpers on Windows-1251 text; both '/' and '\' count as separators.
std::string JoinPath(std::string_view folder, std::string_view name);
std::string ExtractFileName(std::string_view path);
std::string ExtractFileDir(std::string_view path);
std::string ExtractFileExt(std::string_view path);  // with the dot, or empty
std::string ChangeFileExt(std::string_view path, std::string_view ext);

bool FileExists(std::string_view path);
bool DirectoryExists(std::string_view path);
// Size in bytes, or -1 when the file does not exist.
std::int64_t FileSize(std::string_view path);
// The file's modification time as seconds since the epoch, or -1.
std::int64_t FileAge(std::string_view path);

// Operating-system calls that report success instead of raising, as their callers decide.
bool CreateDir(std::string_view path);
bool ForceDirectories(std::string_view path);
bool DeleteFile(std::string_view path);
bool RemoveDir(std::string_view path);
bool RenameFile(std::string_view from, std::string_view to);
bool CopyFile(std::string_view from, std::string_view to, bool failIfExists);

// Names (not paths) of the files in a folder that match a pattern with '*' and '?',
// compared without regard to case, sorted by name. A missing folder gives none.
std::vector<std::string> FindFiles(std::string_view folder, std::string_view pattern);
// Names of the subfolders of a folder, sorted.
std::vector<std::string> FindFolders(std::string_view folder);
bool MatchesMask(std::string_view name, std::string_view pattern);

// The whole content of a file. Raises EInOutError when it cannot be opened or read.
std::string ReadFileBytes(std::string_view path);

// Writes a file safely: into a temporary file in the target's folder, then renamed over
// the target. A failed write leaves any old file byte for byte and raises EInOutError.
// A target that exists without write permission fails with "File access denied". Saves of
// one file from several processes do not fail each other; the last to finish stands.
void WriteFileAtomic(std::string_view path, std::string_view bytes);

// Appends to a file, creating it when missing (logs).
void AppendToFile(std::string_view path, std::string_view bytes);

// Fault injection for tests: the n-th following write (1 = the next) fails with "Disk full".
// 0 switches it off.
void FailNthWriteForTesting(int n);

// The current folder (Windows-1251 text), as the program reads its program folder at start.
std::string GetCurrentDir();

}  // namespace files

// A text file read as the run-time library reads text: integers may be preceded by blanks
// and line ends, the rest of their line is skipped; a string takes its line, or at most
// its declared length.
class TextReader {
 public:
  explicit TextReader(std::string content) : data_(std::move(content)) {}
  static TextReader Open(std::string_view path) { return TextReader(files::ReadFileBytes(path)); }

  bool Eof() const { return pos_ >= data_.size(); }
  bool EndOfLine() const;
  // True when what was read so far ends with a line feed, the end of a CR LF or LF line.
  bool AfterLineFeed() const { return pos_ > 0 && data_[pos_ - 1] == '\n'; }
  // SeekEof(f): skips blanks and line ends; true when nothing else follows.
  bool SeekEof();
  // Read(f, n): a signed decimal integer after blanks and line ends; 0 at the end of the file.
  // A token that is not an integer raises "Invalid numeric input".
  std::int64_t ReadInteger();
  // Readln(f, n).
  std::int64_t ReadIntegerLine();
  // Readln(f, s): the rest of the line, at most maxLength characters; the line end is skipped.
  std::string ReadLine(std::size_t maxLength = std::string::npos);
  void SkipLine();

 private:
  std::string data_;
  std::size_t pos_ = 0;
};

// A text file written as lines ending in CR LF and saved atomically.
class TextWriter {
 public:
  void WriteLine(std::string_view line);
  void Write(std::string_view text) { data_.append(text); }
  template <typename Int>
  void WriteNumberLine(Int n) {
    WriteLine(std::to_string(n));
  }
  const std::string& Content() const { return data_; }
  void SaveTo(std::string_view path) const { files::WriteFileAtomic(path, data_); }

 private:
  std::string data_;
};
