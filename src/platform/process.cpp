/*
 * Turns a parameter line into an argument vector and runs a program with it, without a shell. Both
 * starters prepare their strings before fork; the child then redirects its standard streams and
 * calls exec, while the parent learns the outcome from a close-on-exec pipe. RunProgramAndWait
 * forks once and collects the exit code, whereas StartProgram forks twice and waits only for the
 * short-lived middle process. FindProgram is a separate lookup whose result can be passed to
 * either.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/files.h"
#include "platform/text.h"

namespace process {

std::string QuoteArgument(std::string_view argument) {
  if (argument.find('"') != std::string_view::npos)
    throw EInOutError(ioInvalidFileName, "Недопустимое имя файла: "_w + std::string(argument));
  std::size_t trailing = 0;
  while (trailing < argument.size() && argument[argument.size() - 1 - trailing] == '\\') ++trailing;
  return "\"" + std::string(argument) + std::string(trailing, '\\') + "\"";
}

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> args;
  std::string current;
  // Kept apart from current being empty, so that "" yields an empty argument while a run of blanks
  // yields none.
  bool inArgument = false;
  bool inQuotes = false;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (!inQuotes && (c == ' ' || c == '\t')) {
      if (inArgument) args.push_back(std::move(current));
      current.clear();
      inArgument = false;
      ++i;
      continue;
    }
    inArgument = true;
    if (c == '\\') {
      std::size_t end = i;
      while (end < line.size() && line[end] == '\\') ++end;
      const std::size_t count = end - i;
      // Three backslashes and a quote give one backslash and a literal quote, which is consumed
      // here. After an even count the quote is left at end, and the next turn treats it as a
      // delimiter.
      if (end < line.size() && line[end] == '"') {
        current.append(count / 2, '\\');
        if (count % 2 == 1) {
          current.push_back('"');
          ++end;
        }
      } else {
        current.append(count, '\\');
      }
      i = end;
    } else if (c == '"') {
      if (inQuotes && i + 1 < line.size() && line[i + 1] == '"') {
        current.push_back('"');
        i += 2;
      } else {
        inQuotes = !inQuotes;
        ++i;
      }
    } else {
      current.push_back(c);
      ++i;
    }
  }
  if (inArgument) args.push_back(std::move(current));
  return args;
}

namespace {

// What the child needs, prepared before fork so that the child calls only
// async-signal-safe functions.
struct PreparedStart {
  std::string path;
  std::vector<std::string> args;
  // Points into the strings of args and ends with a null pointer, as execv requires; a copy of the
  // struct would still point into the original's strings.
  std::vector<char*> argv;
};

PreparedStart Prepare(std::string_view program, std::string_view parameters) {
  PreparedStart p{files::SystemPath(program), {}, {}};
  p.args.push_back(p.path);
  for (const std::string& arg : SplitCommandLine(parameters)) p.args.push_back(files::SystemPath(arg));
  // Pointers are taken only once args is complete, since growth could move the strings and leave
  // them dangling.
  for (std::string& arg : p.args) p.argv.push_back(arg.data());
  p.argv.push_back(nullptr);
  return p;
}

// In the child: standard input and output on /dev/null, then the program. A failed exec
// writes its errno to the report pipe.
[[noreturn]] void ExecHidden(const PreparedStart& p, int reportFd) {
  const int in = ::open("/dev/null", O_RDONLY);
  const int out = ::open("/dev/null", O_WRONLY);
  if (in >= 0) ::dup2(in, 0);
  if (out >= 0) {
    ::dup2(out, 1);
    ::dup2(out, 2);
  }
  ::execv(p.path.c_str(), p.argv.data());
  // Reached only when execv fails; errno is saved before write can change it.
  const int err = errno;
  [[maybe_unused]] const ssize_t n = ::write(reportFd, &err, sizeof err);
  ::_exit(127);
}

// Reads the report pipe: true when the program's exec succeeded (the pipe closed empty).
bool ExecSucceeded(int readFd) {
  // A successful exec closes the child's write end, so read returns 0; a failed one delivers an
  // errno value. The caller must close its own write end first, or this read would never see the
  // end.
  int err = 0;
  ssize_t n;
  do {
    n = ::read(readFd, &err, sizeof err);
  } while (n < 0 && errno == EINTR);
  ::close(readFd);
  return n == 0;
}

// Repeats the wait when a signal interrupts it. A process killed by a signal has no exit code and
// gives -1.
int WaitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

bool StartProgram(std::string_view program, std::string_view parameters) {
  const PreparedStart p = Prepare(program, parameters);
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  // The program runs as a grandchild whose parent ends at once, so nobody has to wait for it.
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(report[0]);
    const pid_t grandchild = ::fork();
    if (grandchild == 0) ExecHidden(p, report[1]);
    ::_exit(grandchild < 0 ? 1 : 0);
  }
  ::close(report[1]);
  if (child < 0) {
    ::close(report[0]);
    return false;
  }
  const bool forked = WaitFor(child) == 0;
  // A failed second fork also leaves the pipe empty, which looks like success to ExecSucceeded;
  // the middle process's exit code 1 tells the two apart.
  return ExecSucceeded(report[0]) && forked;
}

int RunProgramAndWait(std::string_view program, std::string_view parameters) {
  const PreparedStart p = Prepare(program, parameters);
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(report[0]);
    ExecHidden(p, report[1]);
  }
  ::close(report[1]);
  if (child < 0) {
    ::close(report[0]);
    return -1;
  }
  const bool started = ExecSucceeded(report[0]);
  // Waits even after a failed exec, so that the child does not remain a zombie; its code 127 is
  // then replaced by -1.
  const int code = WaitFor(child);
  return started ? code : -1;
}

namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  const std::string system = files::SystemPath(path);
  // The regular-file test matters because folders usually carry execute permission too.
  return ::stat(system.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(system.c_str(), X_OK) == 0;
}

}  // namespace

std::string FindProgram(std::string_view programDir, std::string_view name) {
  for (const std::string& candidate : {std::string(name) + ".exe", std::string(name)}) {
    const std::string path = files::JoinPath(programDir, candidate);
    if (IsExecutableFile(path)) return path;
  }
  const char* searchPath = std::getenv("PATH");
  std::string_view rest = searchPath != nullptr ? searchPath : "";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (folder.empty()) continue;
    const std::string path = files::JoinPath(text::Utf8ToCp1251(folder), name);
    if (IsExecutableFile(path)) return path;
  }
  return std::string();
}

}  // namespace process
