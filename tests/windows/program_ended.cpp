#include "program_ended.h"

#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "platform/files.h"
#include "platform/text.h"
#include "support/waiting_file.h"
#include "toolkit/busy.h"

namespace {

const std::string kFolderMark = "program folder of the ended program: ";

WaitingFile* g_held = nullptr;

void ReleaseTheHeldFile() { g_held->ReleaseAndWaitForTheReader(); }

}  // namespace

// A child that re-runs the test: the program's windows paint with Qt's threads, which a child
// forked at the statement would lack. The child is not checked for leaks: exit() leaves the
// application standing with what Qt's libraries hold, as in the program.
ProgramEnded::ProgramEnded(const ScopedProgramDir& dir)
    : dir_(dir), previousStyle_(GTEST_FLAG_GET(death_test_style)) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const char* asan = std::getenv("ASAN_OPTIONS");
  if (asan != nullptr) previousAsan_ = asan;
  ::setenv("ASAN_OPTIONS", (previousAsan_.value_or("") + ":detect_leaks=0").c_str(), 1);
}

ProgramEnded::~ProgramEnded() {
  if (previousAsan_)
    ::setenv("ASAN_OPTIONS", previousAsan_->c_str(), 1);
  else
    ::unsetenv("ASAN_OPTIONS");
  GTEST_FLAG_SET(death_test_style, previousStyle_);
  if (!childDir_.empty()) RemoveTestFolder(childDir_);
}

void ProgramEnded::During(const std::function<void()>& command) const {
  std::fprintf(stderr, "%s%s\n", kFolderMark.c_str(), dir_.FsPath().c_str());
  QTimer exitOnceWorking;
  QObject::connect(&exitOnceWorking, &QTimer::timeout, [] {
    if (!busy::Working()) return;
    // Registered the latest, the release runs first: before the program's own exit handlers.
    if (g_held != nullptr) std::atexit(ReleaseTheHeldFile);
    std::exit(1);
  });
  exitOnceWorking.start(0);
  command();
}

void ProgramEnded::During(const std::string& path, const std::function<void()>& command) const {
  const std::string bytes = files::ReadFileBytes(path);
  files::DeleteFile(path);
  WaitingFile held(path, bytes);
  g_held = &held;
  During(command);
  g_held = nullptr;
}

testing::Matcher<const std::string&> ProgramEnded::Report() {
  const auto notesFolder = [this](const std::string& err) {
    const std::size_t mark = err.find(kFolderMark);
    if (mark == std::string::npos) return false;
    const std::size_t start = mark + kFolderMark.size();
    childDir_ = err.substr(start, err.find('\n', start) - start);
    return true;
  };
  return testing::AllOf(testing::Truly(notesFolder), testing::Not(testing::HasSubstr("Sanitizer")));
}

std::string ProgramEnded::File(const std::string& path) const {
  const std::filesystem::path relative =
      std::filesystem::path(text::Cp1251ToUtf8(path)).lexically_relative(dir_.FsPath());
  return text::Utf8ToCp1251((childDir_ / relative).string());
}
