// A death test that ends the program as a lost display connection ends it: Qt's platform
// plugin calls exit(1) from inside the event loop, here while the long work of a command runs
// and waits for a file. GoogleTest runs the ending in a child process that goes through the
// test afresh in a program folder of its own; this names the files there for the test and
// removes that folder afterwards.
//   ProgramEnded ended(dir_);
//   EXPECT_EXIT(ended.During(file, command), testing::ExitedWithCode(1), ended.Report());
//   ... files::ReadFileBytes(ended.File(path)) ...
#pragma once

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "support/program_dir.h"

class ProgramEnded {
 public:
  explicit ProgramEnded(const ScopedProgramDir& dir);
  ~ProgramEnded();
  ProgramEnded(const ProgramEnded&) = delete;
  ProgramEnded& operator=(const ProgramEnded&) = delete;

  // In the child: runs command and ends the process with exit(1) from the event loop once the
  // command's work runs.
  void During(const std::function<void()>& command) const;
  // The same with the file at path (Windows-1251) held on a waiting file of its bytes, let go
  // only when the exit has begun, so that the exit meets the work waiting for it.
  void During(const std::string& path, const std::function<void()>& command) const;
  // Matches the child's standard error when it holds no report of a sanitizer; notes the
  // child's program folder from it.
  testing::Matcher<const std::string&> Report();
  // The child's file in the place of a file of the test's program folder (Windows-1251).
  std::string File(const std::string& path) const;

 private:
  const ScopedProgramDir& dir_;
  std::filesystem::path childDir_;
  std::string previousStyle_;
  std::optional<std::string> previousAsan_;
};
