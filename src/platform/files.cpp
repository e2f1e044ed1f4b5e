#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <utility>

#include "platform/drives.h"
#include "platform/text.h"

namespace files {

namespace {

// Writes left until the injected failure; 0 or less means none is planned.
int g_failNthWrite = 0;

bool IsSeparator(char ch) { return ch == '/' || ch == '\\'; }

// Counts a write for fault injection; true when this write must fail.
bool InjectedWriteFailure() {
  if (g_failNthWrite <= 0) return false;
  // With 2 planned, the first write brings the counter to 1 and passes, the second brings it to 0
  // and fails; later ones pass again.
  return --g_failNthWrite == 0;
}

void WriteAll(int fd, std::string_view bytes) {
  // Raised before any byte goes out, so one WriteAll counts as one write however many system calls
  // it takes.
  if (InjectedWriteFailure()) RaiseIoError(ioDiskFull);
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may accept fewer bytes than offered, so the loop continues from what was taken.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      RaiseFromErrno(errno);
    }
    done += static_cast<std::size_t>(n);
  }
}

// An open descriptor, closed when it goes; it has one owner at a time.
struct Fd {
  int fd = -1;
  Fd() = default;
  explicit Fd(int descriptor) : fd(descriptor) {}
  Fd(Fd&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
  Fd& operator=(Fd&& other) noexcept {
    std::swap(fd, other.fd);
    return *this;
  }
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// Calls visit with the name (file system text) of every entry of a folder but "." and "..";
// a folder that cannot be read has none.
template <typename Visit>
void ForEachEntry(const std::string& systemFolder, Visit visit) {
  DIR* dir = ::opendir(systemFolder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    // Copied because a later readdir may overwrite the entry.
    const std::string name = entry->d_name;
    if (name != "." && name != "..") visit(name);
  }
  ::closedir(dir);
}

// A save writes into the target's name followed by ".tmp" and a number below this bound.
constexpr std::string_view kTempMark = ".tmp";
constexpr std::uint64_t kTempNumbers = 1000000000;
// The digits of the largest number, 999999999. It must change together with kTempNumbers, or
// leftovers would no longer be recognised.
constexpr std::size_t kTempDigits = 9;

// The names are drawn at random, seeded once in each process: a forked copy of a process
// seeds anew, or it would draw its parent's names and meet its temporaries.
std::string TempPathFor(const std::string& target) {
  static std::mt19937_64 rng;
  static pid_t seededIn = 0;
  if (seededIn != ::getpid()) {
    rng.seed(std::random_device{}());
    seededIn = ::getpid();
  }
  return target + std::string(kTempMark) + std::to_string(rng() % kTempNumbers);
}

// True when name is one that TempPathFor makes for a target named targetName.
bool IsTempNameOf(std::string_view name, std::string_view targetName) {
  // For the target "a.013" the name "a.013.tmp42" fits; "a.013.tmp" lacks the number and
  // "a.013.tmpx" has a letter, so both are left alone.
  if (!name.starts_with(targetName)) return false;
  name.remove_prefix(targetName.size());
  if (!name.starts_with(kTempMark)) return false;
  name.remove_prefix(kTempMark.size());
  return !name.empty() && name.size() <= kTempDigits &&
         std::all_of(name.begin(), name.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// A save holds its temporary locked until it ends, and a killed process loses its locks:
// a temporary that can be locked is left by a save that never finished.
void RemoveIfStray(const std::string& path) {
  Fd f;
  // O_NONBLOCK keeps a pipe of such a name from stalling the open, and O_NOFOLLOW refuses a
  // symbolic link.
  f.fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (f.fd >= 0 && ::flock(f.fd, LOCK_EX | LOCK_NB) == 0) ::unlink(path.c_str());
}

// Locks a save's temporary while the returned descriptor lives, the mark that RemoveIfStray
// looks for; a descriptor of its own keeps the lock across the close before the rename.
Fd HoldAsRunningSave(int fd) {
  (void)::flock(fd, LOCK_EX);
  return Fd(::dup(fd));
}

// The folder part of a file system path ("." for a bare name).
std::string SystemFolderOf(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : target.substr(0, slash);
}

void RemoveStrayTemporaries(const std::string& target) {
  const std::string folder = SystemFolderOf(target);
  // For a bare name rfind gives npos, and npos + 1 wraps to 0, which takes the whole name.
  const std::string targetName = target.substr(target.rfind('/') + 1);
  ForEachEntry(folder, [&](const std::string& name) {
    if (IsTempNameOf(name, targetName)) RemoveIfStray(folder + "/" + name);
  });
}

// Holds an exclusive lock of a folder while the returned descriptor lives; none when the
// folder cannot be opened or locked.
Fd LockFolder(const std::string& folder) {
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.fd >= 0) {
    while (::flock(dir.fd, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  return dir;
}

// A save's temporary file: its path, its descriptor for writing and the descriptor that
// holds it as a running save's.
struct Temporary {
  std::string path;
  Fd file;
  Fd lock;
};

// Removes the target's stray temporaries, then creates and locks a new one. Every save takes
// these steps under its folder's lock, so a clean-up never meets another save's temporary
// between its creation and its lock. A folder that cannot be locked does not stop the save.
Temporary CreateTemporary(const std::string& target) {
  const Fd folderLock = LockFolder(SystemFolderOf(target));
  RemoveStrayTemporaries(target);
  Temporary temp;
  temp.path = TempPathFor(target);
  temp.file = Fd(::open(temp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (temp.file.fd < 0) {
    const int err = errno;
    RaiseFromErrno(err == ENOENT ? ENOTDIR : err);
  }
  temp.lock = HoldAsRunningSave(temp.file.fd);
  return temp;
}

// Syncs a folder so that a rename in it survives a power cut. The saved file is in place
// already when this runs; a folder that cannot be synced does not undo the save.
void SyncFolder(const std::string& folder) {
  Fd dir;
  dir.fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir.fd >= 0) (void)::fsync(dir.fd);
}

}  // namespace

std::string IoErrorText(int code) {
  switch (code) {
    case ioFileNotFound: return "File not found";
    case ioPathNotFound: return "Path not found";
    case ioTooManyOpenFiles: return "Too many open files";
    case ioAccessDenied: return "File access denied";
    case ioInvalidFileName: return "Invalid filename";
    case ioReadBeyondEnd: return "Read beyond end of file";
    case ioDiskFull: return "Disk full";
    case ioFileNotOpen: return "File not open";
    case ioInvalidNumericInput: return "Invalid numeric input";
    default: return "I/O error " + std::to_string(code);
  }
}

void RaiseIoError(int code) { throw EInOutError(code, IoErrorText(code)); }

void RaiseFromErrno(int err) {
  // The cases need no break because RaiseIoError always throws.
  switch (err) {
    case ENOENT: RaiseIoError(ioFileNotFound);
    case ENOTDIR: RaiseIoError(ioPathNotFound);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST: RaiseIoError(ioAccessDenied);
    case ENOSPC:
    case EDQUOT:
    case EFBIG: RaiseIoError(ioDiskFull);
    case EMFILE:
    case ENFILE: RaiseIoError(ioTooManyOpenFiles);
    case ENAMETOOLONG: RaiseIoError(ioInvalidFileName);
    default: throw EInOutError(err, IoErrorText(err));
  }
}

std::string SystemPath(std::string_view path) {
  std::string p(path);
  if (p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]))) {
    const auto folder = drives::DriveFolder(p[0]);
    // An unmapped letter stays as a name that does not exist.
    std::string rest = p.substr(2);
    // With D: at "/mnt/d", "D:\rez" becomes "/mnt/d\rez" here, and "D:rez" gets the missing
    // separator. A root folder is replaced by nothing so that "C:\x" does not start with two
    // separators.
    p = folder ? (*folder == "/" ? "" : *folder) + (rest.empty() || !IsSeparator(rest[0]) ? "/" : "") + rest
               : "/nonexistent-drive-" + p.substr(0, 1) + "/" + rest;
  }
  std::replace(p.begin(), p.end(), '\\', '/');
  // Conversion comes last because the mapped folder is in Windows-1251 like the rest of the path.
  return text::Cp1251ToUtf8(p);
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string out(folder);
  // An empty folder adds no separator, which would turn a relative name into one at the root.
  if (!out.empty() && !IsSeparator(out.back())) out.push_back(PathDelim);
  while (!name.empty() && IsSeparator(name.front())) name.remove_prefix(1);
  out.append(name);
  return out;
}

std::string ExtractFileName(std::string_view path) {
  std::size_t i = path.size();
  while (i > 0 && !IsSeparator(path[i - 1]) && path[i - 1] != ':') --i;
  return std::string(path.substr(i));
}

std::string ExtractFileDir(std::string_view path) {
  std::size_t i = path.size();
  while (i > 0 && !IsSeparator(path[i - 1]) && path[i - 1] != ':') --i;
  // Drops the separator before the name but keeps it where it denotes a root: "D:\rez\a" gives
  // "D:\rez", "D:\a" gives "D:\" and "/a" gives "/".
  if (i > 1 && IsSeparator(path[i - 1]) && path[i - 2] != ':') --i;
  return std::string(path.substr(0, i));
}

std::string ExtractFileExt(std::string_view path) {
  const std::string name = ExtractFileName(path);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string ChangeFileExt(std::string_view path, std::string_view ext) {
  const std::string name = ExtractFileName(path);
  const std::size_t dot = name.rfind('.');
  // The dot is sought in the name alone, so a dot in a folder does not count. In "x.y/ab.013" the
  // cut is 10 - 6 + 2 = 6, leaving "x.y/ab"; without a dot the extension is appended.
  const std::size_t cut = dot == std::string::npos ? path.size() : path.size() - name.size() + dot;
  return std::string(path.substr(0, cut)) + std::string(ext);
}

bool FileExists(std::string_view path) {
  struct stat st {};
  return ::stat(SystemPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(std::string_view path) {
  struct stat st {};
  return ::stat(SystemPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::int64_t FileSize(std::string_view path) {
  struct stat st {};
  if (::stat(SystemPath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return st.st_size;
}

std::int64_t FileAge(std::string_view path) {
  struct stat st {};
  if (::stat(SystemPath(path).c_str(), &st) != 0) return -1;
  // The modification time in seconds since 1970; unlike FileSize this answers for folders too.
  return st.st_mtime;
}

bool CreateDir(std::string_view path) { return ::mkdir(SystemPath(path).c_str(), 0777) == 0; }

bool ForceDirectories(std::string_view path) {
  std::string p = SystemPath(path);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  // Starts at 1 to step over a leading '/', then handles the prefixes in turn: "/a", then "/a/b".
  for (std::size_t i = 1; i <= p.size(); ++i) {
    if (i == p.size() || p[i] == '/') {
      const std::string part = p.substr(0, i);
      struct stat st {};
      if (::stat(part.c_str(), &st) == 0) {
        // EEXIST is accepted because another process may create the folder between the stat and
        // the mkdir.
        if (!S_ISDIR(st.st_mode)) return false;
      } else if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
        return false;
      }
    }
  }
  return true;
}

bool DeleteFile(std::string_view path) { return ::unlink(SystemPath(path).c_str()) == 0; }

bool RemoveDir(std::string_view path) { return ::rmdir(SystemPath(path).c_str()) == 0; }

bool RenameFile(std::string_view from, std::string_view to) {
  // Windows semantics: renaming onto an existing file fails.
  if (FileExists(to) || DirectoryExists(to)) return false;
  return ::rename(SystemPath(from).c_str(), SystemPath(to).c_str()) == 0;
}

bool CopyFile(std::string_view from, std::string_view to, bool failIfExists) {
  if (failIfExists && FileExists(to)) return false;
  try {
    // Copies the content through memory, not the source's permissions. A failure while saving
    // leaves an existing target as it was.
    WriteFileAtomic(to, ReadFileBytes(from));
    return true;
  } catch (const EInOutError&) {
    return false;
  }
}

bool MatchesMask(std::string_view name, std::string_view pattern) {
  // Iterative wildcard match with backtracking to the last '*'.
  const std::string n = text::UpperCase(name);
  const std::string p = text::UpperCase(pattern);
  // i and j walk the name and the pattern; star is the place of the last '*' and mark the name
  // position up to which it has matched.
  std::size_t i = 0, j = 0, star = std::string::npos, mark = 0;
  while (i < n.size()) {
    if (j < p.size() && (p[j] == '?' || p[j] == n[i])) {
      ++i;
      ++j;
    } else if (j < p.size() && p[j] == '*') {
      star = j++;
      mark = i;
    } else if (star != std::string::npos) {
      // Lets the last '*' take one more character and retries. For "AB.013" and "*.01?" it takes
      // "A", then "AB", after which ".01?" fits the rest.
      j = star + 1;
      i = ++mark;
    } else {
      return false;
    }
  }
  while (j < p.size() && p[j] == '*') ++j;
  // "*.*" matches names without a dot too, as on Windows.
  if (j < p.size() && p.substr(j) == ".*") j = p.size();
  return j == p.size();
}

namespace {

std::vector<std::string> ListFolder(std::string_view folder, bool wantFolders) {
  std::vector<std::string> out;
  const std::string sys = SystemPath(folder.empty() ? std::string_view(".") : folder);
  ForEachEntry(sys, [&](const std::string& name) {
    struct stat st {};
    // stat follows symbolic links, so a link to a folder counts as a folder and a broken link is
    // left out.
    if (::stat((sys + "/" + name).c_str(), &st) != 0) return;
    if (S_ISDIR(st.st_mode) == wantFolders) out.push_back(text::Utf8ToCp1251(name));
  });
  // Folder order is arbitrary; sorting by byte value gives callers a repeatable list.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

std::vector<std::string> FindFiles(std::string_view folder, std::string_view pattern) {
  std::vector<std::string> out;
  for (auto& name : ListFolder(folder, false))
    if (MatchesMask(name, pattern)) out.push_back(std::move(name));
  return out;
}

std::vector<std::string> FindFolders(std::string_view folder) { return ListFolder(folder, true); }

std::string ReadFileBytes(std::string_view path) {
  Fd f;
  f.fd = ::open(SystemPath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (f.fd < 0) RaiseFromErrno(errno);
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) RaiseFromErrno(errno);
  // A folder can be opened for reading, so it is refused here before the first read.
  if (S_ISDIR(st.st_mode)) RaiseIoError(ioAccessDenied);
  std::string out;
  // The size is just a hint; the loop reads until the end, so a file that grows meanwhile is still
  // taken in.
  out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = ::read(f.fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      RaiseFromErrno(errno);
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  return out;
}

void WriteFileAtomic(std::string_view path, std::string_view bytes) {
  const std::string target = SystemPath(path);
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && (S_ISDIR(st.st_mode) || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0))
    RaiseIoError(ioAccessDenied);

  Temporary temp = CreateTemporary(target);
  try {
    WriteAll(temp.file.fd, bytes);
    if (::fsync(temp.file.fd) != 0) RaiseFromErrno(errno);
    if (exists) (void)::fchmod(temp.file.fd, st.st_mode & 07777);
    if (::close(std::exchange(temp.file.fd, -1)) != 0) RaiseFromErrno(errno);
    if (::rename(temp.path.c_str(), target.c_str()) != 0) RaiseFromErrno(errno);
  } catch (...) {
    ::unlink(temp.path.c_str());
    throw;
  }
  SyncFolder(SystemFolderOf(target));
}

void AppendToFile(std::string_view path, std::string_view bytes) {
  Fd f;
  // Writes straight to the file, without a temporary; O_APPEND places each write at the current
  // end.
  f.fd = ::open(SystemPath(path).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (f.fd < 0) RaiseFromErrno(errno);
  WriteAll(f.fd, bytes);
}

void FailNthWriteForTesting(int n) { g_failNthWrite = n; }

std::string GetCurrentDir() {
  std::string buffer(4096, '\0');
  if (::getcwd(buffer.data(), buffer.size()) == nullptr) RaiseFromErrno(errno);
  buffer.resize(std::char_traits<char>::length(buffer.c_str()));
  return text::Utf8ToCp1251(buffer);
}

}  // namespace files

bool TextReader::EndOfLine() const { return Eof() || data_[pos_] == '\r' || data_[pos_] == '\n'; }

// The cast keeps Windows-1251 letters, negative in a signed char, from passing as blanks. Line
// ends are skipped as well, so ReadInteger may move on to a later line.
bool TextReader::SeekEof() {
  while (!Eof() && static_cast<unsigned char>(data_[pos_]) <= ' ') ++pos_;
  return Eof();
}

std::int64_t TextReader::ReadInteger() {
  if (SeekEof()) return 0;
  std::size_t end = pos_;
  while (end < data_.size() && static_cast<unsigned char>(data_[end]) > ' ') ++end;
  const std::string token = data_.substr(pos_, end - pos_);
  // Moved before the checks, so a token that raises has already been consumed.
  pos_ = end;
  std::size_t i = 0;
  bool negative = false;
  if (token[i] == '+' || token[i] == '-') negative = token[i++] == '-';
  if (i == token.size()) files::RaiseIoError(ioInvalidNumericInput);
  std::int64_t value = 0;
  for (; i < token.size(); ++i) {
    if (token[i] < '0' || token[i] > '9') files::RaiseIoError(ioInvalidNumericInput);
    value = value * 10 + (token[i] - '0');
    // Tested after each digit, which keeps value far from overflow however long the token is:
    // 4294967295 passes and 4294967296 raises, with the same limit for negative numbers.
    if (value > 0xFFFFFFFFLL) files::RaiseIoError(ioInvalidNumericInput);
  }
  return negative ? -value : value;
}

std::int64_t TextReader::ReadIntegerLine() {
  const std::int64_t v = ReadInteger();
  SkipLine();
  return v;
}

std::string TextReader::ReadLine(std::size_t maxLength) {
  const std::size_t start = pos_;
  while (!EndOfLine()) ++pos_;
  // maxLength shortens the result alone; the rest of a long line is still skipped and does not
  // show up as the next one.
  std::string line = data_.substr(start, std::min(pos_ - start, maxLength));
  SkipLine();
  return line;
}

void TextReader::SkipLine() {
  while (!EndOfLine()) ++pos_;
  // Taking '\r' and then '\n' makes CR LF, a lone LF and a lone CR one line end each.
  if (!Eof() && data_[pos_] == '\r') ++pos_;
  if (!Eof() && data_[pos_] == '\n') ++pos_;
}

void TextWriter::WriteLine(std::string_view line) {
  data_.append(line);
  data_.append("\r\n");
}
