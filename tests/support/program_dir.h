// A fresh temporary program folder, made current for one test and removed after it.
#pragma once

#include <filesystem>
#include <string>

// Removes a test's folder with all it holds, also what a test left read-only.
void RemoveTestFolder(const std::filesystem::path& dir);

class ScopedProgramDir {
 public:
  ScopedProgramDir();
  ~ScopedProgramDir();
  ScopedProgramDir(const ScopedProgramDir&) = delete;
  ScopedProgramDir& operator=(const ScopedProgramDir&) = delete;

  // The folder as the program sees it (Windows-1251 text).
  std::string Path() const;
  // A path inside the folder (Windows-1251 text).
  std::string File(const std::string& name) const;
  const std::filesystem::path& FsPath() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::filesystem::path previous_;
};
